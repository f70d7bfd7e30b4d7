// The cells of an .xls (BIFF5 or BIFF8) workbook's first worksheet, read from its records.
#pragma once

#include <string>
#include <vector>

struct XlsCell {
  unsigned Row = 0;  // from 0
  unsigned Col = 0;  // from 0
  std::string Text;  // the value as grid text (see sheet_values.h)
};

// The cells of the first worksheet of the workbook whose bytes are `bytes`, in file order:
// numbers (dates by their cell format), texts, shared texts, formula results, booleans and
// error values; blank cells are left out. `path` names the file in errors. Throws DataFileError
// when the compound file or its records are damaged. Nothing is sized from a count the file
// declares: what is read is bounded by the bytes there are.
std::vector<XlsCell> ReadXlsCells(const std::string& bytes, const std::string& path);

// Those cells as rows of texts (see SheetRows), as ReadFirstSheet gives them.
std::vector<std::vector<std::string>> XlsFirstSheetRows(const std::string& bytes, const std::string& path);
