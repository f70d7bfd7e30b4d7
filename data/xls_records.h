// Cells of an .xls workbook that freexl does not give: formulas with their cached results, and
// booleans and error values.
#pragma once

#include <string>
#include <vector>

struct XlsExtraCell {
  unsigned Row = 0;  // from 0
  unsigned Col = 0;  // from 0
  bool Formula = false;
  std::string Text;  // the cached result as grid text (see sheet_values.h)
};

// Those cells of the first worksheet, in file order. Throws DataFileError naming the file when
// the compound file or its records are damaged.
std::vector<XlsExtraCell> ReadXlsExtraCells(const std::string& path);
