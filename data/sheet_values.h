// How spreadsheet cells that are not plain numbers or texts become grid texts, the same for .xls
// and .xlsx files:
//   - a number shown with a date format:       "2024-01-15"
//   - a number shown with a date and time:     "2024-01-15 10:30:00"
//   - a number shown with a time format only:  "10:30:05"
//   - a boolean:                               "TRUE" or "FALSE"
//   - an error value:                          its code, as "#DIV/0!"
// The forms are the same for both formats, so that they read alike whatever the
// language of the program that wrote the file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class SheetNumberKind { Number, Date, DateTime, Time };

// The kind of a number format, from its built-in id (14 to 22 and 45 to 47 are dates and times)
// or, for other ids, its format code ("dd/mm/yyyy", "[h]:mm", "0.00", ...).
SheetNumberKind NumberFormatKind(int formatId, const std::string& formatCode);

// A cell's number as grid text: the date forms above for date kinds (serial days from 1900, or
// from 1904 when the workbook says so), otherwise SpreadsheetNumberText.
std::string SheetNumberText(double value, SheetNumberKind kind, bool date1904);

std::string SheetBooleanText(bool value);
// The text of a BIFF error code (0x07 is "#DIV/0!"); "#N/A" for an unknown one.
std::string SheetErrorText(int code);

// A sheet's cells gathered into rows: row r, column c at [r][c]; rows may differ in length,
// cells never given are empty texts. What the rows take in memory is counted as they grow,
// gaps included, and a sheet that would take more than ReadMemoryLimit() is refused with
// DataFileError naming the file, before the memory is taken.
class SheetRows {
 public:
  explicit SheetRows(std::string path);
  // Sets a cell; a later value for the same cell replaces the earlier one.
  void Put(std::size_t row, std::size_t col, std::string text);
  std::vector<std::vector<std::string>> Take() { return std::move(rows_); }

 private:
  void Charge(std::size_t bytes);

  std::string path_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t limit_ = 0;
  std::size_t bytes_ = 0;
};
