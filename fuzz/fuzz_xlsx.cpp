// Feeds arbitrary bytes to the .xlsx reader, through a file as the import reads one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "datafile.h"
#include "spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetReadMemoryLimit(std::size_t(256) << 20);
  static const std::string path = "/tmp/parvela_fuzz_xlsx_" + std::to_string(::getpid()) + ".xlsx";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  try {
    ReadXlsxFirstSheet(path);
  } catch (const DataFileError&) {
  }
  return 0;
}
