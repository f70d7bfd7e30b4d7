// Peak memory of reading a large numeric CSV file: writes the file (two numeric columns, about
// the size asked for in MB, 200 by default) unless it exists, then reads it as the import does.
// Run under /usr/bin/time -v and read "Maximum resident set size":
//   /usr/bin/time -v build/bench/csv_memory /tmp/parvela-200mb.csv 200
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "csv.h"
#include "datafile.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "/tmp/parvela-csv-memory.csv";
  const double megabytes = argc > 2 ? std::atof(argv[2]) : 200;
  if (!std::filesystem::exists(path)) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      std::perror(path.c_str());
      return 1;
    }
    std::fputs("Tempo;Log N\n", f);
    for (long i = 0; std::ftell(f) < static_cast<long>(megabytes * 1e6); ++i)
      std::fprintf(f, "%.3f;%.11f\n", static_cast<double>(i) / 1000, 1.0 / (i + 3));
    std::fclose(f);
  }
  try {
    const TextTable table = ReadCsvFile(path);
    std::printf("%s: %.1f MB, %d rows, %d columns\n", path.c_str(),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6, table.RowCount(), table.ColCount() - 1);
  } catch (const DataFileError& e) {
    std::printf("%s\n", e.what());
    return 1;
  }
  return 0;
}
