// Writes a synthetic global-fit study into a folder: curva-1.csv .. curva-4.csv (log10 counts),
// temperatura-1.csv .. temperatura-4.csv (their temperature histories) and plano.json (the plan of
// the global fit with the example library's starts and bounds), then prints the truth each curve was
// made from. Without a seed it writes the study delivered in examples/global.
// Usage: parvela-global-examples OUTDIR [SEED]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "globalstudy.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: parvela-global-examples OUTDIR [SEED]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::uint32_t seed = kDeliveredStudySeed;
  if (argc == 3) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || value > 0xffffffffull) {
      std::fprintf(stderr, "parvela-global-examples: the seed must be a whole number from 0 to 4294967295: '%s'\n", argv[2]);
      return 2;
    }
    seed = static_cast<std::uint32_t>(value);
  }
  TLibraryModel growth, rate;
  std::string error;
  if (!ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryGrowthModel, growth, error) ||
      !ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryRateModel, rate, error)) {
    std::fprintf(stderr, "parvela-global-examples: %s\n", error.c_str());
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::fprintf(stderr, "parvela-global-examples: cannot make the folder %s: %s\n", folder.c_str(), made.message().c_str());
    return 1;
  }
  const TGlobalStudy study = MakeGlobalStudy(seed);
  if (!WriteGlobalStudy(study, growth, rate, folder, error)) {
    std::fprintf(stderr, "parvela-global-examples: %s\n", error.c_str());
    return 1;
  }
  std::printf("seed %u; b = %g, Tmin = %g °C, noise sd %g log10\n", seed, kStudyB, kStudyTmin, kStudyNoise);
  std::printf("%-16s %-36s %6s %6s %8s %8s\n", "curve", "temperature", "y0", "A", "x0", "a");
  for (size_t k = 0; k < study.Curves.size(); ++k) {
    const TStudyCurve& c = study.Curves[k];
    std::printf("%-16s %-36s %6.2f %6.2f %8.3f %8.3f\n", StudyCountsFile(k).c_str(), c.History.c_str(), c.Y0,
                c.Increase, TrueX0(c), TrueA(c));
  }
  return 0;
}
