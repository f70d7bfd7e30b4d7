// The two-step method on synthetic studies: growth curves at six temperatures in triplicate, their
// rates from Ratkowsky's model, fitted with the Gompertz model in one batch per study, then the
// square-root model fitted to the rates weighted by 1/SE². Prints how often the 95% interval of Tmin
// holds the true value. Usage: two_step_study [STUDIES] [FIRST_SEED]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "batch.h"
#include "fitengine.h"
#include "quiet_host.h"
#include "value.h"

namespace {

constexpr double kB = 0.03, kTmin = 2.0;            // Ratkowsky: sqrt(mu) = b*(T - Tmin), mu in log10/h
constexpr double kY0 = 3.0, kA = 5.0;               // log10 CFU/g at the start, and the increase
constexpr double kNoise = 0.1;                      // log10 units, as the example library's curves
constexpr double kLagTimesRate = 1.2;               // lag·mu: the same physiological state at every T
const double kTemperatures[] = {5, 11, 17, 23, 29, 35};
constexpr int kReplicates = 3, kRows = 20;

const char* const kGompertz = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";
const char* const kRatkowsky = "y = (b*(x - tmin))*(b*(x - tmin))";

double Gompertz(double t, double mu, double lag) {
  return kY0 + kA * std::exp(-std::exp(mu * std::exp(1.0) / kA * (lag - t) + 1));
}

// One curve: kRows times from 0 to the lag plus twice the time the growth takes at its top rate, as
// a lab samples a slow curve less often.
TDataTable Curve(double temperature, std::mt19937& random) {
  const double mu = (kB * (temperature - kTmin)) * (kB * (temperature - kTmin));
  const double lag = kLagTimesRate / mu;
  const double end = lag + 2 * kA / mu;
  std::normal_distribution<double> noise(0, kNoise);
  TDataTable table{{"Tempo (h)", "Log N"}, {}};
  for (int i = 0; i < kRows; ++i) {
    const double t = std::round(end * i / (kRows - 1) * 10) / 10;
    table.Rows.push_back({RealToText(t), RealToText(std::round((Gompertz(t, mu, lag) + noise(random)) * 100) / 100)});
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  const int studies = argc > 1 ? std::atoi(argv[1]) : 100;
  const unsigned firstSeed = argc > 2 ? static_cast<unsigned>(std::atoll(argv[2])) : 20261213u;
  QuietHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);

  int covered = 0, secondaryFitted = 0, curvesFailed = 0;
  std::vector<double> estimates;
  for (int study = 0; study < studies; ++study) {
    std::mt19937 random(firstSeed + static_cast<unsigned>(study));
    TBatchRequest primary;
    primary.Settings.Equation = kGompertz;
    // The library's stored starts and bounds of the Gompertz model.
    primary.Settings.StartValues = {{"y0", 2}, {"a", 5}, {"mu", 0.5}, {"lag", 3}};
    primary.Settings.Bounds = {{"a", {0, INFINITY}}, {"mu", {0, INFINITY}}, {"lag", {0, INFINITY}}};
    primary.Settings.BuildResultGrid = false;
    std::vector<double> temperatures;
    for (double temperature : kTemperatures)
      for (int r = 0; r < kReplicates; ++r) {
        primary.Profiles.push_back({RealToText(temperature) + " °C", static_cast<int64_t>(primary.Profiles.size() + 1),
                                    Curve(temperature, random), std::nullopt});
        temperatures.push_back(temperature);
      }
    const TBatchResult fitted = RunBatch(engine, primary);
    if (std::getenv("TWO_STEP_DEBUG"))
      for (const TBatchRow& row : fitted.Rows) {
        if (row.Status != TFitStatus::Ok) std::printf("%s: %s\n", row.Name.c_str(), row.Message.c_str());
        for (const std::string& w : row.Warnings) {
          std::printf("%s: %s\n", row.Name.c_str(), w.c_str());
          for (size_t k = 0; k < row.ParamValues.size(); ++k)
            std::printf("  %s = %g\n", row.ParamNames[k].c_str(), row.ParamValues[k]);
          std::printf("  R2 = %g searched %d\n", row.R2.value_or(NAN), row.Report.Main.Searched);
        }
      }

    // The results as a profile, with the temperature of each curve beside its rate.
    const TDataTable results = BatchResultsTable(fitted);
    size_t muColumn = 0, seColumn = 0;
    for (size_t c = 0; c < results.Columns.size(); ++c) {
      if (results.Columns[c] == "mu") muColumn = c;
      if (results.Columns[c] == BatchStdErrorCaption("mu")) seColumn = c;
    }
    TFitRequest secondary;
    secondary.Data.Columns = {"T (°C)", "mu", "EP mu"};
    for (const auto& row : results.Rows) {
      const size_t curve = static_cast<size_t>(TextToInt(row[0]) - 1);
      if (row[seColumn].empty()) {
        ++curvesFailed;
        continue;
      }
      secondary.Data.Rows.push_back({RealToText(temperatures[curve]), row[muColumn], row[seColumn]});
    }
    curvesFailed += static_cast<int>(fitted.Rows.size() - results.Rows.size());
    secondary.Equation = kRatkowsky;
    secondary.StartValues = {{"b", 0.03}, {"tmin", 2}};
    secondary.Bounds = {{"b", {0, INFINITY}}, {"tmin", {-20, 30}}};
    secondary.WeightColumn = 2;
    secondary.WeightsAreStandardErrors = true;
    secondary.BuildResultGrid = false;
    const TFitReport rates = engine.RunFit(secondary);
    if (rates.Status != TFitStatus::Ok) {
      std::printf("study %d: secondary fit %s\n", study, rates.Error.c_str());
      continue;
    }
    ++secondaryFitted;
    const auto& names = rates.Main.ParamNames;
    const size_t k = names[0] == "tmin" ? 0 : 1;
    const auto ci = rates.Main.Uncertainty.Ci95[k];
    estimates.push_back(rates.Main.ParamValues[k]);
    if (ci && ci->first <= kTmin && kTmin <= ci->second) ++covered;
  }
  double mean = 0;
  for (double e : estimates) mean += e / static_cast<double>(estimates.size());
  double spread = 0;
  for (double e : estimates) spread += (e - mean) * (e - mean) / static_cast<double>(estimates.size() - 1);
  std::printf("studies: %d (6 temperatures x 3 replicates, %d rows per curve, noise sd %.2f log)\n", studies, kRows,
              kNoise);
  std::printf("primary fits that gave no rate or no standard error: %d of %d\n", curvesFailed,
              studies * 6 * kReplicates);
  std::printf("secondary fits: %d; Tmin = %.3f on average (sd %.3f), true %.1f\n", secondaryFitted, mean,
              std::sqrt(spread), kTmin);
  std::printf("95%% interval of Tmin holds the true value in %d of %d studies (%.0f%%)\n", covered, studies,
              100.0 * covered / studies);
  return 0;
}
