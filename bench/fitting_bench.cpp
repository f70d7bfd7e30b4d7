// Fit times of the fitting engine on synthetic data; the figures are printed, never asserted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <limits>

#include "batch.h"
#include "fitengine.h"
#include "globalfit.h"
#include "globalstudy.h"
#include "quiet_host.h"
#include "value.h"

namespace {

TDataTable Sample(int rows, double step, const std::function<double(double)>& f) {
  TDataTable t{{"x", "y"}, {}};
  for (int i = 0; i < rows; ++i) t.Rows.push_back({RealToText(i * step), RealToText(f(i * step))});
  return t;
}

void RunFitBenchmark(benchmark::State& state, const TFitRequest& request, const TDynamicProfileRequest* dynamic) {
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  if (dynamic && !engine.PrepareDynamicProfile(*dynamic).Ok) {
    state.SkipWithError("dynamic profile refused");
    return;
  }
  int evaluations = 0;
  for (auto _ : state) {
    TFitReport report = engine.RunFit(request);
    if (report.Status != TFitStatus::Ok) {
      state.SkipWithError(report.Error.c_str());
      return;
    }
    evaluations = report.Main.Evaluations;
    benchmark::DoNotOptimize(report.Main.ParamValues.data());
  }
  state.counters["evaluations"] = evaluations;
  state.counters["rows"] = static_cast<double>(request.Data.Rows.size());
}

void BM_ExponentialFit1000(benchmark::State& state) {
  TFitRequest request;
  request.Data = Sample(1000, 0.005, [](double x) { return 2 * std::exp(0.7 * x); });
  request.Equation = "y = a*exp(b*x)";
  RunFitBenchmark(state, request, nullptr);
}

void BM_SigmoidFit1000(benchmark::State& state) {
  TFitRequest request;
  request.Data = Sample(1000, 0.01, [](double x) { return 5 / (1 + std::exp(1.5 * (4 - x))); });
  request.Equation = "y = a/(1 + exp(b*(c - x)))";
  request.StartValues = {{"a", 4}, {"b", 1}, {"c", 3}};
  RunFitBenchmark(state, request, nullptr);
}

// The same sigmoid with every parameter bounded (each bound inactive at the optimum), and with c fixed
// at its true value: the cost of the solver working through the bounds' transformation.
void BM_SigmoidFit1000Bounded(benchmark::State& state) {
  TFitRequest request;
  request.Data = Sample(1000, 0.01, [](double x) { return 5 / (1 + std::exp(1.5 * (4 - x))); });
  request.Equation = "y = a/(1 + exp(b*(c - x)))";
  request.StartValues = {{"a", 4}, {"b", 1}, {"c", 3}};
  request.Bounds = {{"a", {0, 100}}, {"b", {0, std::numeric_limits<double>::infinity()}}, {"c", {-50, 50}}};
  RunFitBenchmark(state, request, nullptr);
}

void BM_SigmoidFit1000OneFixed(benchmark::State& state) {
  TFitRequest request;
  request.Data = Sample(1000, 0.01, [](double x) { return 5 / (1 + std::exp(1.5 * (4 - x))); });
  request.Equation = "y = a/(1 + exp(b*(c - x)))";
  request.StartValues = {{"a", 4}, {"b", 1}, {"c", 4}};
  request.Fixed = {"c"};
  RunFitBenchmark(state, request, nullptr);
}

TFitRequest LogisticRequest() {
  TFitRequest request;
  const double r = 0.2, k = 10, y0 = 0.5;
  request.Data = Sample(50, 1, [&](double t) { return k / (1 + (k / y0 - 1) * std::exp(-r * t)); });
  request.Equation = "y' = r*y*(1-y/k)";
  request.StartValues = {{"r", 0.3}, {"k", 8}};
  return request;
}

void BM_LogisticDifferentialFit50(benchmark::State& state) { RunFitBenchmark(state, LogisticRequest(), nullptr); }

void BM_LogisticDifferentialFit50Dynamic200(benchmark::State& state) {
  TDynamicProfileRequest dynamic;
  dynamic.Data.Columns = {"t", "T"};
  for (int i = 0; i < 200; ++i) dynamic.Data.Rows.push_back({RealToText(i * 0.25), "20"});
  dynamic.ProfileEquation = "y = y/20.0";
  RunFitBenchmark(state, LogisticRequest(), &dynamic);
}

}  // namespace

// A Gompertz growth curve like the example library's, 15 irregular times over 0-72 h, fitted from the
// all-ones start: the fit alone, and the fit with the start-value search it triggers.
TFitRequest GrowthCurveRequest(TFitRequest::TStartSearch search) {
  const double times[] = {0, 3.5, 7, 9.2, 14, 18.5, 22, 27.3, 31, 38, 44.5, 50, 57.2, 65, 72};
  TFitRequest request;
  request.Data = {{"t", "y"}, {}};
  int i = 0;
  for (double t : times) {
    const double y = 2.1 + 4.6 * std::exp(-std::exp(0.35 * 2.71828182845905 / 4.6 * (9 - t) + 1)) +
                     0.1 * std::sin(12.9898 * ++i);
    request.Data.Rows.push_back({RealToText(t), RealToText(y)});
  }
  request.Equation = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";
  request.StartSearch = search;
  return request;
}

void BM_GrowthCurveFitAlone(benchmark::State& state) {
  RunFitBenchmark(state, GrowthCurveRequest(TFitRequest::TStartSearch::Never), nullptr);
}

void BM_GrowthCurveFitWithSearch(benchmark::State& state) {
  RunFitBenchmark(state, GrowthCurveRequest(TFitRequest::TStartSearch::Auto), nullptr);
}

// The same curve from the start values and bounds the example library stores with the model.
void BM_GrowthCurveFitStoredStarts(benchmark::State& state) {
  TFitRequest request = GrowthCurveRequest(TFitRequest::TStartSearch::Never);
  const double inf = std::numeric_limits<double>::infinity();
  request.StartValues = {{"y0", 2}, {"a", 5}, {"mu", 0.5}, {"lag", 3}};
  request.Bounds = {{"a", {0, inf}}, {"mu", {0, inf}}, {"lag", {0, inf}}};
  RunFitBenchmark(state, request, nullptr);
}

// A batch of 50 growth curves of 20 rows (rates 0.1-1.08 log/h, lags 1-10 h, a ±0.1 log wobble),
// fitted with the 4-parameter Gompertz model from the library's starts and bounds.
void BM_Batch50Gompertz20Rows(benchmark::State& state) {
  TBatchRequest request;
  request.Settings.Equation = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";
  request.Settings.StartValues = {{"y0", 2}, {"a", 5}, {"mu", 0.5}, {"lag", 3}};
  const double inf = std::numeric_limits<double>::infinity();
  request.Settings.Bounds = {{"a", {0, inf}}, {"mu", {0, inf}}, {"lag", {0, inf}}};
  request.Settings.BuildResultGrid = false;
  for (int p = 0; p < 50; ++p) {
    const double mu = 0.1 + 0.02 * p, lag = 1 + (p % 10);
    const double end = lag + 2 * 5 / mu;
    TDataTable t{{"t", "y"}, {}};
    for (int i = 0; i < 20; ++i) {
      const double x = end * i / 19;
      const double y = 2 + 5 * std::exp(-std::exp(mu * std::exp(1.0) / 5 * (lag - x) + 1)) + 0.1 * std::sin(7.3 * i + p);
      t.Rows.push_back({RealToText(x), RealToText(y)});
    }
    request.Profiles.push_back({"curva " + std::to_string(p + 1), p + 1, t, std::nullopt});
  }
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  int fitted = 0;
  for (auto _ : state) {
    const TBatchResult result = RunBatch(engine, request);
    fitted = 0;
    for (const TBatchRow& row : result.Rows) fitted += row.Status == TFitStatus::Ok;
    benchmark::DoNotOptimize(result.Rows.data());
  }
  state.counters["fitted"] = fitted;
}

// One global fit of the delivered study (examples/global): 4 curves of 20 rows, each under its own
// temperature history of 200 rows, b and Tmin shared, x0 and a per curve, from the library's starts;
// with the engine's integration step (argument 0) or a step of argument/100 hours.
void BM_GlobalFit4Curves20RowsProfiles200(benchmark::State& state) {
  TLibraryModel growth, rate;
  std::string error;
  if (!ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryGrowthModel, growth, error) ||
      !ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, kLibraryRateModel, rate, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TGlobalFitRequest request = GlobalStudyRequest(MakeGlobalStudy(kDeliveredStudySeed), growth, rate);
  request.IntegrationStep = static_cast<double>(state.range(0)) / 100;
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  int evaluations = 0;
  for (auto _ : state) {
    const TGlobalFitReport report = RunGlobalFit(engine, request);
    if (report.Status != TFitStatus::Ok) {
      state.SkipWithError(report.Error.c_str());
      return;
    }
    evaluations = report.Evaluations;
    benchmark::DoNotOptimize(report.Parameters.data());
  }
  state.counters["evaluations"] = evaluations;
}

BENCHMARK(BM_GlobalFit4Curves20RowsProfiles200)->Arg(0)->Arg(5)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch50Gompertz20Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthCurveFitAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthCurveFitWithSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthCurveFitStoredStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExponentialFit1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigmoidFit1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigmoidFit1000Bounded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigmoidFit1000OneFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogisticDifferentialFit50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogisticDifferentialFit50Dynamic200)->Unit(benchmark::kMillisecond);
