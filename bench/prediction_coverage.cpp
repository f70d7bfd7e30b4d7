// How often the 95% confidence band of a prediction holds the true curve, on synthetic growth
// curves: the modified Gompertz model at a constant temperature, and the library's differential
// growth model under a daily temperature cycle (rate factor ((T - 2)/23)²). Each study is one curve
// of 25 hourly rows (0 .. 24 h) with Gaussian noise of 0.1 log units rounded to two decimals, as the
// example library's profiles, from fixed seeds; the fit starts from the library's stored values.
// Prints, per model, the share of (study, time) points whose band holds the true value, and how
// often the interval of the time to a rise of 2 log holds the true time.
// Usage: prediction_coverage [STUDIES] [FIRST_SEED] [BOOTSTRAP_RESAMPLES]
// With BOOTSTRAP_RESAMPLES above 0 the Gompertz studies are also predicted by the bootstrap.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "fitengine.h"
#include "prediction.h"
#include "quiet_host.h"
#include "value.h"

namespace {

constexpr int kRows = 25;
constexpr double kNoise = 0.1;
constexpr double kRise = 2.0;

// Modified Gompertz (Zwietering), the delivered growth profile's values.
constexpr double kY0 = 2.0, kA = 5.0, kMu = 0.5, kLag = 3.0;
const char* const kGompertz = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";
double Gompertz(double t) { return kY0 + kA * std::exp(-std::exp(kMu * std::exp(1.0) / kA * (kLag - t) + 1)); }

// The library's growth model without lag, under the delivered temperature history's cycle.
const char* const kDifferential = "y' = mu*(1 - pow(10, y - min(y) - a))";
const char* const kFactor = "y = ((y - 2.0)/23.0)*((y - 2.0)/23.0)";
constexpr double kDiffMu = 1.2, kDiffA = 5.0;

TDataTable TemperatureHistory() {
  TDataTable t{{"Tempo (h)", "Temperatura"}, {}};
  for (int i = 0; i < kRows; ++i)
    t.Rows.push_back({IntToText(i), RealToText(15 + 6 * std::sin(2 * M_PI * (i - 6) / 24.0))});
  return t;
}

std::string Rounded(double v) { return RealToText(std::round(v * 100) / 100); }

struct Tally {
  long points = 0, covered = 0;
  int studies = 0, failed = 0, reachCovered = 0, reachIntervals = 0;
  double width = 0;
  void Add(const TPredictionResult& r, const std::vector<double>& truth, double trueReach) {
    if (!r.Ok) {
      ++failed;
      return;
    }
    ++studies;
    for (size_t i = 0; i < r.Points.size(); ++i) {
      ++points;
      if (r.Points[i].Lower <= truth[i] && truth[i] <= r.Points[i].Upper) ++covered;
      width += r.Points[i].Upper - r.Points[i].Lower;
    }
    if (r.Reach.Ci95) {
      ++reachIntervals;
      if (r.Reach.Ci95->first <= trueReach && trueReach <= r.Reach.Ci95->second) ++reachCovered;
    }
  }
  void Print(const char* name) const {
    std::printf("%-34s studies %3d (failed %d)  band coverage %6.2f%% of %ld points  mean width %.4f  "
                "reach coverage %d/%d\n",
                name, studies, failed, points ? 100.0 * covered / points : 0.0, points, points ? width / points : 0.0,
                reachCovered, reachIntervals);
  }
};

TFitRequest GompertzRequest() {
  TFitRequest r;
  r.Equation = kGompertz;
  r.StartValues = {{"y0", 2}, {"a", 5}, {"mu", 0.5}, {"lag", 3}};
  r.Bounds = {{"a", {0, INFINITY}}, {"mu", {0, INFINITY}}, {"lag", {0, INFINITY}}};
  r.BuildResultGrid = false;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int studies = argc > 1 ? std::atoi(argv[1]) : 100;
  const unsigned firstSeed = argc > 2 ? static_cast<unsigned>(std::atoll(argv[2])) : 20261213u;
  const int resamples = argc > 3 ? std::atoi(argv[3]) : 0;
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);

  TPredictionRequest prediction;
  prediction.Span = {0, kRows - 1, 1};
  prediction.Reach = kRise;
  prediction.ReachRise = true;

  // Gompertz: the true time to a rise of 2 log by bisection on the closed form.
  double lo = 0, hi = kRows - 1;
  for (int k = 0; k < 200; ++k) ((Gompertz(0.5 * (lo + hi)) < Gompertz(0) + kRise) ? lo : hi) = 0.5 * (lo + hi);
  const double gompertzReach = 0.5 * (lo + hi);
  std::vector<double> gompertzTruth;
  for (int i = 0; i < kRows; ++i) gompertzTruth.push_back(Gompertz(i));

  Tally gompertz, gompertzBoot, differential;
  for (int study = 0; study < studies; ++study) {
    std::mt19937 random(firstSeed + static_cast<unsigned>(study));
    std::normal_distribution<double> noise(0, kNoise);
    TFitRequest request = GompertzRequest();
    request.Data.Columns = {"Tempo (h)", "Log N"};
    for (int i = 0; i < kRows; ++i) request.Data.Rows.push_back({IntToText(i), Rounded(Gompertz(i) + noise(random))});
    engine.ClearDynamicProfile();
    TFitReport report = engine.RunFit(request);
    if (report.Status != TFitStatus::Ok) {
      ++gompertz.failed;
      continue;
    }
    gompertz.Add(Predict(engine, request, report.Main, prediction), gompertzTruth, gompertzReach);
    if (resamples > 0) {
      TPredictionRequest boot = prediction;
      boot.Bootstrap = resamples;
      boot.Seed = firstSeed + static_cast<unsigned>(study);
      gompertzBoot.Add(Predict(engine, request, report.Main, boot), gompertzTruth, gompertzReach);
    }
  }
  gompertz.Print("Gompertz, delta method");
  if (resamples > 0) gompertzBoot.Print(("Gompertz, bootstrap " + std::to_string(resamples)).c_str());

  // The differential model: the true curve is the engine's own integration at the true values, on
  // data whose y column is the true start (so min(y) is it, and x0 = 0).
  TDynamicProfileRequest history;
  history.Data = TemperatureHistory();
  history.ProfileEquation = kFactor;
  std::vector<double> truth;
  {
    if (!engine.PrepareDynamicProfile(history).Ok) return 1;
    TFitRequest exact;
    exact.Equation = kDifferential;
    exact.Data.Columns = {"Tempo (h)", "Log N"};
    for (int i = 0; i < kRows; ++i) exact.Data.Rows.push_back({IntToText(i), RealToText(kY0)});
    exact.StartValues = {{"x0", 0}, {"mu", kDiffMu}, {"a", kDiffA}};
    exact.Fixed = {"x0", "mu", "a"};
    TFitReport report = engine.RunFit(exact);
    if (report.Status != TFitStatus::Ok) {
      std::fprintf(stderr, "the true curve could not be computed: %s\n", report.Error.c_str());
      return 1;
    }
    truth = report.Main.ModelY;
  }
  double differentialReach = NAN;
  for (int i = 0; i + 1 < kRows; ++i) {
    if (truth[i + 1] >= kY0 + kRise && truth[i] < kY0 + kRise) {
      // The engine's curve between rows, at the true values, by its own prediction.
      TFitRequest exact;
      exact.Equation = kDifferential;
      exact.Data.Columns = {"Tempo (h)", "Log N"};
      for (int r = 0; r < kRows; ++r) exact.Data.Rows.push_back({IntToText(r), RealToText(kY0)});
      TFitResult fixed;
      fixed.Equation = kDifferential;
      fixed.IsDifferential = true;
      fixed.ParamNames = {"x0", "mu", "a"};
      fixed.ParamValues = {0, kDiffMu, kDiffA};
      fixed.ParamFixed = {true, true, true};
      fixed.IntegrationStep = engine.IntegrationStep;
      fixed.Uncertainty.DegreesOfFreedom = kRows;
      TPredictionRequest find;
      find.Span = {static_cast<double>(i), static_cast<double>(i + 1), 0.5};
      find.Reach = kY0 + kRise;
      const TPredictionResult found = Predict(engine, exact, fixed, find);
      if (found.Ok && found.Reach.Reached) differentialReach = found.Reach.X;
      break;
    }
  }
  for (int study = 0; study < studies; ++study) {
    std::mt19937 random(firstSeed + 100000u + static_cast<unsigned>(study));
    std::normal_distribution<double> noise(0, kNoise);
    TFitRequest request;
    request.Equation = kDifferential;
    request.StartValues = {{"x0", 0}, {"mu", 0.5}, {"a", 5}};
    request.Bounds = {{"mu", {0, INFINITY}}, {"a", {0, INFINITY}}};
    request.BuildResultGrid = false;
    request.Data.Columns = {"Tempo (h)", "Log N"};
    for (int i = 0; i < kRows; ++i) request.Data.Rows.push_back({IntToText(i), Rounded(truth[static_cast<size_t>(i)] + noise(random))});
    TFitReport report = engine.RunFit(request);
    if (report.Status != TFitStatus::Ok) {
      ++differential.failed;
      continue;
    }
    // The rise is counted from the fitted y(0), the truth's from the true start.
    differential.Add(Predict(engine, request, report.Main, prediction), truth, differentialReach);
  }
  differential.Print("Differential, daily cycle, delta");
  std::printf("true time to a rise of %.0f log: Gompertz %.4f h, differential %.4f h\n", kRise, gompertzReach,
              differentialReach);
  return 0;
}
