// Feeds arbitrary text to the CSV reader, whole and in small blocks through a file; both must
// give the same table or the same error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "csv.h"
#include "datafile.h"

namespace {
std::string Outcome(const auto& read) {
  try {
    TextTable table = read();
    std::string out;
    for (int r = 0; r < table.RowCount(); ++r)
      for (int c = 0; c < table.ColCount(); ++c) out += table.Cell(r, c) + '\x1f';
    return out;
  } catch (const DataFileError& e) {
    return std::string("error ") + e.what();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetReadMemoryLimit(std::size_t(256) << 20);
  static const std::string path = "/tmp/parvela_fuzz_csv_" + std::to_string(::getpid()) + ".csv";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  const std::string whole = Outcome([&] { return ParseCsv(text, path); });
  const std::string blocks = Outcome([&] { return ReadCsvFile(path, 5); });
  if (whole != blocks) std::abort();
  return 0;
}
