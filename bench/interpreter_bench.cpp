// Benchmarks of one model evaluation cycle: load, parse, run, read back, delete.
#include <benchmark/benchmark.h>

#include "tactioninterpreter.h"
#include "quiet_host.h"

namespace {
void BM_LinearModelCycle(benchmark::State& state) {
  QuietHost host;
  TActionInterpreter interpreter(&host);
  const std::string script = "x=2.5 a=1.25 b=0.75 y = a + b*x";
  for (auto _ : state) {
    interpreter.LoadScript(script);
    ProgramAST* tree = interpreter.ParseAndRun();
    benchmark::DoNotOptimize(interpreter.ReadVariable("$y", 0));
    interpreter.DeleteTree(tree);
  }
}
BENCHMARK(BM_LinearModelCycle);

void BM_WhileLoop1000(benchmark::State& state) {
  QuietHost host;
  TActionInterpreter interpreter(&host);
  const std::string script = "$i=0 $s=0.0 while[$i<1000, $s=$s+$i*0.5 $i=$i+1]";
  for (auto _ : state) {
    interpreter.LoadScript(script);
    interpreter.DeleteTree(interpreter.ParseAndRun());
  }
}
BENCHMARK(BM_WhileLoop1000);
}  // namespace
