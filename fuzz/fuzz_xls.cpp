// Feeds arbitrary bytes to the .xls reader as a workbook, and its cells to the sheet's rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile.h"
#include "xls_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetReadMemoryLimit(std::size_t(256) << 20);
  try {
    XlsFirstSheetRows(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xls");
  } catch (const DataFileError&) {
  }
  return 0;
}
