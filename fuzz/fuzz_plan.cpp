// Feeds arbitrary text to parvela-fit's plan reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "planfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ReadPlan(std::string(reinterpret_cast<const char*>(data), size), "plano.json", "/nonexistent");
  } catch (const PlanError&) {
  }
  return 0;
}
