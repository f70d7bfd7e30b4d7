// Feeds arbitrary bytes to the .xls reader as a workbook, and its cells to the sheet's rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "sheet_values.h"
#include "xls_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetReadMemoryLimit(std::size_t(256) << 20);
  try {
    std::vector<XlsCell> cells = ReadXlsCells(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xls");
    SheetRows rows("fuzz.xls");
    for (XlsCell& cell : cells) rows.Put(cell.Row, cell.Col, std::move(cell.Text));
  } catch (const DataFileError&) {
  }
  return 0;
}
