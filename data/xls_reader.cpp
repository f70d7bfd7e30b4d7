// Reading the first worksheet of an .xls (BIFF) workbook into rows of texts.
#include "datafile.h"
#include "sheet_values.h"
#include "spreadsheet.h"
#include "xls_records.h"

std::vector<std::vector<std::string>> XlsFirstSheetRows(const std::string& bytes, const std::string& path) {
  std::vector<XlsCell> cells = ReadXlsCells(bytes, path);
  SheetRows rows(path);
  for (XlsCell& cell : cells) rows.Put(cell.Row, cell.Col, std::move(cell.Text));
  return rows.Take();
}

std::vector<std::vector<std::string>> ReadXlsFirstSheet(const std::string& path) {
  return XlsFirstSheetRows(ReadWholeFile(path), path);
}
