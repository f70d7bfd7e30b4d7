// Benchmarks of the interpreter: one model evaluation cycle (load, parse, run, read back, delete),
// a loop, the aggregates of a long column and a long script.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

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

// The host binds the aggregates of every mapped column once per fit: a column of 100,000 values.
void BM_AddAggregates100k(benchmark::State& state) {
  QuietHost host;
  TActionInterpreter interpreter(&host);
  std::string values;
  for (int i = 0; i < 100000; ++i) {
    if (i) values += '|';
    values += RealToText(0.5 + 1e-3 * i * i);
  }
  for (auto _ : state) {
    interpreter.AddAggregates("", "");
    interpreter.AddAggregates(values, "x");
  }
  benchmark::DoNotOptimize(interpreter.GetAggregate("avg(x)"));
}
BENCHMARK(BM_AddAggregates100k)->Unit(benchmark::kMillisecond);

// A script of 10,000 assignments in a row: load, parse, run and delete.
void BM_Script10000Commands(benchmark::State& state) {
  QuietHost host;
  TActionInterpreter interpreter(&host);
  std::string script = "$n=0";
  for (int i = 1; i < 10000; ++i) script += " $n=$n+" + std::to_string(i % 7) + ".5";
  for (auto _ : state) {
    interpreter.LoadScript(script);
    interpreter.DeleteTree(interpreter.ParseAndRun());
  }
  benchmark::DoNotOptimize(interpreter.ReadVariable("$n", 0));
}
BENCHMARK(BM_Script10000Commands)->Unit(benchmark::kMillisecond);

// The number texts a fit writes and reads back: 15-digit values of all magnitudes.
std::vector<double> SampleValues() {
  std::vector<double> values;
  for (int i = 0; i < 1000; ++i) values.push_back((i % 2 ? -1.0 : 1.0) * (1.0 + i * 0.7071067811865) * std::pow(10.0, i % 13 - 6));
  return values;
}

void BM_RealToText(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  for (auto _ : state)
    for (double v : values) benchmark::DoNotOptimize(RealToText(v));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_RealToText);

void BM_TextToReal(benchmark::State& state) {
  std::vector<std::string> texts;
  for (double v : SampleValues()) texts.push_back(RealToText(v));
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(TextToReal(t));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_TextToReal);
}  // namespace
