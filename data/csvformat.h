// The forms of CSV files: separator and decimal mark, telling them from a file's first lines,
// and the cell rules that keep a spreadsheet program from running a cell as a formula.
#pragma once

#include <string>
#include <string_view>

#include "texttable.h"

// How a CSV file separates its fields and writes the decimals of its numbers. Decimal is ','
// or '.', or 0 for "cells as they stand": no number is rewritten.
struct CsvFormat {
  char Separator = ';';
  char Decimal = 0;
  bool operator==(const CsvFormat&) const = default;
};

// The two forms spreadsheet programs open directly: a Portuguese one (";" between fields, decimal
// commas) and an English one ("," between fields, decimal points).
inline constexpr CsvFormat kCsvSemicolonComma{';', ','};
inline constexpr CsvFormat kCsvCommaPoint{',', '.'};
// The form of files written by earlier versions and by parvela-fit: ";" and cells as they stand.
inline constexpr CsvFormat kCsvPlain{';', 0};

// The separators an import may use, in the order a tie between them is settled.
inline constexpr char kCsvSeparators[] = {'\t', ';', ','};

// True for the text of a plain number: an optional sign, digits with at most one decimal mark
// ("." or ","), an optional exponent. "-5", "2,95", ".5" and "1E-3" are numbers; "1.234,5",
// "-", "1 000" and "" are not.
bool IsNumberText(std::string_view text);

// The form of a CSV text from its first lines (`head`, a byte-order mark allowed).
// Separator: the one of tab, ";" and "," that splits the first line into most fields while every
// other sampled line has as many; when none is that regular, the one splitting the first line
// into most fields; when no line holds any of them, ";" (the file is one column).
// Decimal: "." for a file separated by ","; otherwise "," when a field of a data line is a
// number with a decimal comma and none with a decimal point, else ".".
CsvFormat DetectCsvFormat(std::string_view head);

// A cell a spreadsheet program would take for a formula: it starts (after any leading "'") with
// "=", "+", "-", "@", a tab or a carriage return and is not a number.
// NeutraliseCsvCell puts one "'" before such a cell; RestoreCsvCell takes exactly that quote
// away again, so RestoreCsvCell(NeutraliseCsvCell(t)) == t for every text t.
std::string NeutraliseCsvCell(const std::string& cell);
std::string RestoreCsvCell(const std::string& cell);

// A cell as it goes into a file of `format`: a number of a data row written with the format's
// decimal mark, and a formula-like text neutralised. `dataRow` is false for the header row.
std::string EncodeCsvCell(const std::string& cell, const CsvFormat& format, bool dataRow);
// A cell as read from a file of `format`: the neutralising quote taken away, and a number of a
// data row with a decimal comma given its decimal point (the grid's decimal mark).
std::string DecodeCsvCell(const std::string& cell, const CsvFormat& format, bool dataRow);
// DecodeCsvCell over every cell of a table read from a file (column 0, the row numbers, aside).
void DecodeCsvTable(TextTable& table, const CsvFormat& format);

// The first lines of a CSV file for telling its form and showing it before an import: at most
// `maxBytes` bytes, cut after the last line feed when the file goes on. Errors name the file.
std::string ReadCsvHead(const std::string& path, std::size_t maxBytes = std::size_t(64) << 10);

// The first rows of a CSV text as an import with `format` would read them: the header row and at
// most `maxRows` data rows. Text the reader refuses gives an empty table and its message in Error.
struct CsvPreview {
  TextTable Rows;
  std::string Error;
};
CsvPreview PreviewCsv(std::string_view head, const CsvFormat& format, int maxRows, const std::string& fileName);
