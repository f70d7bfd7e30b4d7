// CSV exchange of the data grid and the result grid: first line the headers, then one line a row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "csvformat.h"
#include "texttable.h"

// The CSV text of a grid: one line per row from row 0, the cells of column 1 on, joined by the
// format's separator, each line ended by a line feed. Each cell goes through EncodeCsvCell (numbers
// in the format's decimal mark, formula-like texts neutralised); a field holding the separator, a
// double quote, a carriage return or a line feed is then written between double quotes with its
// quotes doubled; any other field is written as it stands.
std::string FormatCsv(const TextTable& grid, const CsvFormat& format = kCsvPlain);

// The UTF-8 byte-order mark that starts every exported CSV file.
extern const std::string kUtf8Bom;

// Reads CSV text into a new grid: the first line becomes the header row, every following line
// a data row numbered in column 0. Lines may end in LF or CR LF, the last one also without a
// line end; in a text without any LF, lines end in CR alone (as older Mac programs wrote them),
// while in other texts a CR that is not before an LF is part of its field. Quoted fields may hold ";", doubled quotes and line breaks; a quote inside a field
// that is not at its start is plain text. Rows shorter than the widest get empty cells, and a
// file with the header line only gets one empty data row. Text that is not UTF-8 is read as
// Windows-1252; a UTF-8 byte-order mark is skipped. Errors name `fileName` and the line.
// Fields are split at `separator`; the texts are the file's, not decoded (see DecodeCsvTable).
TextTable ParseCsv(std::string_view text, const std::string& fileName, char separator = ';');

// Reads a CSV file as ParseCsv reads its text, in blocks of `blockSize` bytes: the file is never
// held whole in memory, only the table it holds. Errors name the file.
TextTable ReadCsvFile(const std::string& path, std::size_t blockSize = std::size_t(1) << 20, char separator = ';');

// "Exportar Dados" / "Exportar (CSV)": writes the grid (the data grid or the result grid) to
// `path` with ".csv" appended unless it already ends in it, replacing an existing file. The file
// is UTF-8 and starts with a byte-order mark, so that spreadsheet programs read it as UTF-8.
// Returns the path written. Throws DataFileError when the file cannot be written.
std::string ExportCsv(const TextTable& grid, const std::string& path, const CsvFormat& format = kCsvPlain);

// "Importar Dados" from CSV: replaces the grid with the file's table, read in `format` and its
// cells decoded by DecodeCsvTable. On any error the grid is left as it was and DataFileError says
// what is wrong, naming the file.
void ImportCsv(TextTable& grid, const std::string& path, const CsvFormat& format = kCsvPlain);
