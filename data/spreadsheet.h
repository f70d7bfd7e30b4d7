// Spreadsheet exchange of the data grid and the result grid: .xlsx out, .xlsx and .xls in.
#pragma once

#include <string>
#include <vector>

#include "texttable.h"

// "Exportar Dados" / "Exportar (Excel)": writes the grid to an .xlsx workbook at `path`
// (".xlsx" appended unless it already ends in it), replacing an existing file. One worksheet
// "backup"; grid row r goes to worksheet row r + 1 and grid column c (from 1) to worksheet
// column c; below the header row a text that is a number exactly as the program writes it
// (SpreadsheetNumberText) is a number cell, every other value a text cell, so that reading the
// file back gives the same texts; the header row is bold and red; each column is as wide as its
// longest text. Returns the path written; throws DataFileError on failure.
std::string ExportExcel(const TextTable& grid, const std::string& path);

// One worksheet of a workbook: its name (at most 31 characters, none of []:*?/\) and its grid.
struct TExcelSheet {
  std::string Name;
  TextTable Grid;
};
// The same as ExportExcel, with one worksheet per grid, in order; the file is replaced only once
// every sheet was written.
std::string ExportExcelSheets(const std::vector<TExcelSheet>& sheets, const std::string& path);

// Whether a cell text goes to a spreadsheet as a number: it reads as a finite number and is
// written exactly as SpreadsheetNumberText writes that number ("1.5", "-2.5E-7", not "1.50",
// "0001" or " 3"). value receives the number.
bool SpreadsheetNumberCell(const std::string& text, double& value);

// The cells of the first worksheet of an .xlsx or .xls file as texts, row by row from
// worksheet row 1 and column A; rows may differ in length, missing cells are empty texts.
// Numbers read as a user expects them (1.5, 42, 1E-5). The format is told by the file's
// content, not its name. Throws DataFileError naming the file.
std::vector<std::vector<std::string>> ReadFirstSheet(const std::string& path);

// "Importar Dados" from a spreadsheet: the header row is worksheet row 1 up to the first
// blank cell; data rows follow from row 2 up to the first row whose column A is blank, each
// taking as many cells as there are headers. Replaces the grid; a sheet with headers but no
// data rows gives one empty data row. On any error the grid is left as it was and
// DataFileError says what is wrong.
void ImportExcel(TextTable& grid, const std::string& path);

// Readers behind ReadFirstSheet, by format.
std::vector<std::vector<std::string>> ReadXlsxFirstSheet(const std::string& path);
std::vector<std::vector<std::string>> ReadXlsFirstSheet(const std::string& path);

// A spreadsheet number as grid text: at most 15 significant digits (as spreadsheets show
// them), no trailing zeros, exponent form "1E-5" below 0.0001 and from 1E15 on.
std::string SpreadsheetNumberText(double value);
