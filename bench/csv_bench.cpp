// Reading a large CSV file: 1,000,000 rows of two numeric columns (about 22 MB).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "csv.h"

namespace {

// Writes the file once per process and gives its path.
const std::string& LargeCsv() {
  static const std::string path = [] {
    std::string file = (std::filesystem::temp_directory_path() / "parvela-bench-1m.csv").string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("Tempo;Log N\n", f);
    for (long i = 0; i < 1000000; ++i) std::fprintf(f, "%.3f;%.11f\n", static_cast<double>(i) / 1000, 1.0 / (i + 3));
    std::fclose(f);
    return file;
  }();
  return path;
}

void ReadLargeCsv(benchmark::State& state) {
  const std::string& path = LargeCsv();
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  for (auto _ : state) {
    TextTable table = ReadCsvFile(path);
    benchmark::DoNotOptimize(table.RowCount());
  }
}
BENCHMARK(ReadLargeCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
