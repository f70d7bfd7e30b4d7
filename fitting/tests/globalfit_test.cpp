// Global fits: shared and local parameters over several datasets, profile-equation parameters
// fitted through the rates they give, agreement with single fits, and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "globalfit.h"
#include "recording_host.h"
#include "value.h"

namespace {

// Rate equation for log N. Growth slows as y climbs above its smallest value toward a. At y =
// min(y) with a = 3 the factor is 1 - 10^-3 = 0.999. Simulate's f computes the same factor, using
// y0 as min(y).
constexpr const char* kEquation = "y' = 1 - pow(10, y - min(y) - a)";
// Rate as a function of the profile's temperature, (b*(T - tmin))^2. Here y is the temperature
// column. At T = 14 with the truth b = 0.03 and tmin = 2 this gives 0.36^2 = 0.1296.
constexpr const char* kProfileEquation = "y = (b*(y - tmin))*(b*(y - tmin))";
// Four steps per hour. The requests pass the same step so the engine integrates on the grid
// Simulate used.
constexpr double kStep = 0.25;

// Seventeen significant digits make the text round-trip to the identical double, so the engine
// reads exactly the simulated values.
std::string Text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Values every fit is expected to recover. Study starts b and tmin elsewhere, at 0.02 and 0.
struct Truth {
  double b = 0.03, tmin = 2;
};

// A temperature history: (time, temperature) every hour.
using History = std::vector<std::pair<double, double>>;

// The rate at time t as dyn reads the points: the last row strictly before t, or linearly between
// the rows around t.
double Rate(const History& history, const Truth& truth, double t, bool linear) {
  // Profile equation evaluated at the truth.
  auto rate = [&](double temperature) { return std::pow(truth.b * (temperature - truth.tmin), 2); };
  // Counts the rows with time strictly below t. On an hourly history at t = 1.125 this gives count
  // = 2.
  size_t count = 0;
  while (count < history.size() && history[count].first < t) ++count;
  // At or before the first row's time there is no earlier row, so the first row's rate is used.
  if (count == 0) return rate(history[0].second);
  // Interpolates between rows count-1 and count. Past the last row count equals the size, so this
  // falls through to the last row's rate. At t = 1.125 it gives r0 + (r1 - r0) * 0.125.
  if (linear && count < history.size()) {
    const auto [x0, r0] = std::make_pair(history[count - 1].first, rate(history[count - 1].second));
    const auto [x1, r1] = std::make_pair(history[count].first, rate(history[count].second));
    return r0 + (r1 - r0) * (t - x0) / (x1 - x0);
  }
  // Step reading: the last row strictly before t, held until the next row's time is passed.
  return rate(history[count - 1].second);
}

// y at whole hours 0 .. hours, integrated as the engine integrates: Runge–Kutta steps of kStep with
// the rate read at each step's middle, from y0 (the smallest value, so x0 = 0).
std::vector<double> Simulate(const History& history, const Truth& truth, double y0, double a, int hours, bool linear) {
  std::vector<double> ys = {y0};
  double y = y0;
  // 1/0.25 gives 4. lround guards against the quotient landing just under a whole number.
  const int perHour = static_cast<int>(std::lround(1 / kStep));
  // y0 stands for min(y) because the curve only rises while y stays below y0 + a.
  auto f = [&](double v) { return 1 - std::pow(10.0, v - y0 - a); };
  for (int i = 0; i < hours * perHour; ++i) {
    // One rate, read at the step's midpoint (t + 0.125), is used for all four stages.
    const double t = i * kStep, rm = Rate(history, truth, t + kStep / 2, linear);
    const double k1 = rm * f(y), k2 = rm * f(y + k1 * kStep / 2), k3 = rm * f(y + k2 * kStep / 2),
                 k4 = rm * f(y + k3 * kStep);
    // Classic fourth-order Runge–Kutta weighting of the four slopes.
    y += kStep * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    // Records y after every fourth step, so 40 hours give 41 values including y0.
    if ((i + 1) % perHour == 0) ys.push_back(y);
  }
  return ys;
}

// Table of whole hours against y, with the time and log N column titles the requests use.
TDataTable Curve(const std::vector<double>& ys) {
  TDataTable table;
  table.Columns = {"Tempo (h)", "log N"};
  for (size_t i = 0; i < ys.size(); ++i) table.Rows.push_back({Text(static_cast<double>(i)), Text(ys[i])});
  return table;
}

// Table of the profile's (time, temperature) rows, passed as a dataset's dynamic profile.
TDataTable Profile(const History& history) {
  TDataTable table;
  table.Columns = {"Tempo (h)", "Temperatura"};
  for (const auto& [t, temperature] : history) table.Rows.push_back({Text(t), Text(temperature)});
  return table;
}

// Rows at hours 0 through hours, giving hours + 1 rows.
History Constant(double temperature, int hours) {
  History h;
  for (int t = 0; t <= hours; ++t) h.emplace_back(t, temperature);
  return h;
}

// Linear from `from` to `to`. Ramp(6, 24, 40) at hour 20 gives 15.
History Ramp(double from, double to, int hours) {
  History h;
  for (int t = 0; t <= hours; ++t) h.emplace_back(t, from + (to - from) * t / hours);
  return h;
}

// Sinusoid with a 24-hour period around the midpoint. Cycle(5, 25, 40) peaks at 25 at hour 6.
History Cycle(double low, double high, int hours) {
  History h;
  for (int t = 0; t <= hours; ++t) h.emplace_back(t, (low + high) / 2 + (high - low) / 2 * std::sin(2 * M_PI * t / 24));
  return h;
}

// Members are built in declaration order: the interpreter needs the host and the engine needs the
// interpreter, so the order must stay.
class GlobalFitTest : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // One dataset with b and tmin fixed at the truth: the fit a single fit makes with those rates.
  static TGlobalFitRequest FixedRatesRequest(const TGlobalDataset& dataset) {
    TGlobalFitRequest request;
    request.Equation = kEquation;
    request.ProfileEquation = kProfileEquation;
    request.Datasets = {dataset};
    // With a single dataset, shared and local coincide. Only x0 and a are free, because b and tmin
    // are fixed.
    request.Shared = {"x0", "a", "b", "tmin"};
    request.StartValues = {{"b", 0.03}, {"tmin", 2}, {"a", 3}, {"x0", 0.1}};
    request.Fixed = {"b", "tmin"};
    request.IntegrationStep = kStep;
    return request;
  }
  // That single fit: the profile's rates loaded with b and tmin written in, then the fit of x0 and a.
  std::pair<TFitRequest, TFitReport> SingleFitWithTrueRates(const TGlobalDataset& dataset) {
    TDynamicProfileRequest profile;
    profile.Data = *dataset.DynamicProfile;
    // The truth written into the equation as numbers, so the engine's loaded rates are exactly the
    // global fit's fixed ones.
    profile.ProfileEquation = "y = (0.03*(y - 2))*(0.03*(y - 2))";
    // Loads the rates the following RunFit integrates with, so it must run first.
    EXPECT_TRUE(engine.PrepareDynamicProfile(profile).Ok);
    TFitRequest single;
    single.Equation = kEquation;
    single.Data = dataset.Data;
    single.StartValues = {{"a", 3}, {"x0", 0.1}};
    single.IntegrationStep = kStep;
    TFitReport report = engine.RunFit(single);
    EXPECT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    return {single, report};
  }

  // Three curves under their own histories: b and tmin shared, x0 and a local.
  TGlobalFitRequest Study(bool linear = false) {
    // Each history has 41 hourly rows and drives one dataset.
    const History histories[] = {Constant(14, 40), Ramp(6, 24, 40), Cycle(5, 25, 40)};
    // True a and starting y per dataset. The fits must return these a values and x0 = 0.
    const double as[] = {3.0, 3.5, 2.8}, y0s[] = {2.0, 2.5, 3.0};
    TGlobalFitRequest request;
    request.Equation = kEquation;
    request.ProfileEquation = kProfileEquation;
    request.Shared = {"b", "tmin"};
    // Starts away from the truth, so the shared values have to be found.
    request.StartValues = {{"b", 0.02}, {"tmin", 0}, {"a", 3.2}, {"x0", 0.1}};
    // Lower bound of 0 on a, no upper bound.
    request.Bounds = {{"a", {0, INFINITY}}};
    request.LinearRates = linear;
    request.IntegrationStep = kStep;
    for (int d = 0; d < 3; ++d) {
      TGlobalDataset dataset;
      dataset.Name = "curva " + std::to_string(d + 1);
      // The curve is simulated with the same interpolation the request asks for.
      dataset.Data = Curve(Simulate(histories[d], Truth{}, y0s[d], as[d], 40, linear));
      dataset.DynamicProfile = Profile(histories[d]);
      request.Datasets.push_back(dataset);
    }
    return request;
  }
};

// Returns a pointer into the list, or null when no parameter has that name.
const TGlobalParameter* Find(const std::vector<TGlobalParameter>& list, const std::string& name) {
  for (const auto& p : list)
    if (p.Name == name) return &p;
  return nullptr;
}

TEST_F(GlobalFitTest, SharedAndLocalParametersComeBackFromCurvesUnderTheirOwnHistories) {
  // Runs the whole check once with step rates and once with linear rates.
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear rates" : "step rates");
    const TGlobalFitRequest request = Study(linear);
    const TGlobalFitReport report = RunGlobalFit(engine, request);
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    EXPECT_TRUE(report.Converged);
    EXPECT_FALSE(report.Searched);  // the fit from the given start passes its checks
    ASSERT_EQ(report.Shared.size(), 2u);
    EXPECT_NEAR(Find(report.Shared, "b")->Value, 0.03, 1e-7);
    EXPECT_NEAR(Find(report.Shared, "tmin")->Value, 2.0, 1e-5);
    EXPECT_TRUE(Find(report.Shared, "b")->FromProfileEquation);
    EXPECT_TRUE(Find(report.Shared, "b")->StdError.has_value());
    const double as[] = {3.0, 3.5, 2.8};
    ASSERT_EQ(report.Datasets.size(), 3u);
    for (size_t d = 0; d < 3; ++d) {
      const TGlobalDatasetResult& dataset = report.Datasets[d];
      EXPECT_EQ(dataset.Name, request.Datasets[d].Name);
      ASSERT_EQ(dataset.Local.size(), 2u);
      EXPECT_NEAR(Find(dataset.Local, "a")->Value, as[d], 1e-6);
      EXPECT_NEAR(Find(dataset.Local, "x0")->Value, 0.0, 1e-6);
      // Hours 0 through 40.
      EXPECT_EQ(dataset.Rows, 41);
      EXPECT_GT(*dataset.Statistics.R2, 0.999999);
      // The rates at the solution are the profile equation's at the fitted values.
      ASSERT_EQ(dataset.Rates.size(), request.Datasets[d].DynamicProfile->Rows.size());
      // Row 7's temperature. On the constant history it is 14, so the expected rate is 0.1296.
      const double temperature = TextToReal(request.Datasets[d].DynamicProfile->Rows[7][1]);
      EXPECT_NEAR(dataset.Rates[7].second, std::pow(0.03 * (temperature - 2), 2), 1e-8);
      // 40 h / 0.25 + 1 = 161 integration points at least.
      EXPECT_GE(dataset.Curve.size(), 161u);
    }
    // Each dataset as a single fit's report: the shared values, then its own.
    const TFitReport third = SingleFitReport(request, report, 2);
    // Shared names come first, then the dataset's locals.
    EXPECT_EQ(third.Main.ParamNames, (std::vector<std::string>{"b", "tmin", "x0", "a"}));
    EXPECT_EQ(third.Main.ParamValues[3], Find(report.Datasets[2].Local, "a")->Value);
    EXPECT_EQ(third.Main.Uncertainty.StdError[3], Find(report.Datasets[2].Local, "a")->StdError);
    EXPECT_EQ(third.Main.Uncertainty.StdError[0], Find(report.Shared, "b")->StdError);
    EXPECT_EQ(third.Parametros.front(), std::string(kEquation) + " [curva 3]");
    EXPECT_EQ(third.Main.ModelY, report.Datasets[2].ModelY);
    // 3 datasets × 41 rows = 123. Parameters: 2 shared + 3 × 2 local = 8, leaving 115 degrees of
    // freedom.
    EXPECT_EQ(report.Rows, 123);
    EXPECT_EQ(report.FittedCount, 8);
    EXPECT_EQ(report.Parameters.size(), 8u);
    EXPECT_EQ(report.Uncertainty.DegreesOfFreedom, 123 - 8);
  }
}

TEST_F(GlobalFitTest, RatesFollowTheInterpolationTheRequestChose) {
  // Curves made with linear rates along a ramp are fitted exactly only when read the same way.
  TGlobalFitRequest request = Study(true);
  // Data made with linear rates but read as steps, so the ramp's rates differ between rows.
  request.LinearRates = false;
  const TGlobalFitReport step = RunGlobalFit(engine, request);
  request.LinearRates = true;
  const TGlobalFitReport linear = RunGlobalFit(engine, request);
  ASSERT_EQ(step.Status, TFitStatus::Ok) << step.Error;
  ASSERT_EQ(linear.Status, TFitStatus::Ok) << linear.Error;
  EXPECT_LT(linear.Sse, 1e-12);
  // Step rates must leave at least 1000 times the linear residual. The floor of 1e-20 keeps the
  // bound positive when the linear Sse is zero.
  EXPECT_GT(step.Sse, 1e3 * std::max(linear.Sse, 1e-20));
}

TEST_F(GlobalFitTest, OneDatasetWithTheProfileParametersFixedIsTheSingleFit) {
  // Dataset 1 is the ramp.
  const TGlobalFitRequest request = FixedRatesRequest(Study().Datasets[1]);
  const TGlobalFitReport global = RunGlobalFit(engine, request);
  ASSERT_EQ(global.Status, TFitStatus::Ok) << global.Error;
  const TFitReport alone = SingleFitWithTrueRates(request.Datasets[0]).second;
  ASSERT_EQ(alone.Status, TFitStatus::Ok);

  // The name order follows the equations, not the Shared list. The index defaults to the single
  // dataset.
  const TFitReport converted = SingleFitReport(request, global);
  ASSERT_EQ(converted.Main.ParamNames, (std::vector<std::string>{"x0", "a", "b", "tmin"}));
  // Only the first two are fitted. b and tmin come back as fixed.
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(converted.Main.ParamValues[k], alone.Main.ParamValues[k], 1e-9) << alone.Main.ParamNames[k];
    // Relative tolerance of 1e-6, plus an absolute 1e-12 in case the error is tiny.
    EXPECT_NEAR(*converted.Main.Uncertainty.StdError[k], *alone.Main.Uncertainty.StdError[k],
                1e-6 * *alone.Main.Uncertainty.StdError[k] + 1e-12);
  }
  EXPECT_TRUE(converted.Main.ParamFixed[2] && converted.Main.ParamFixed[3]);
  EXPECT_NEAR(*converted.Main.Statistics.R2, *alone.Main.Statistics.R2, 1e-12);
  EXPECT_EQ(converted.Parametros.front(), kEquation);
  // The engine's own dynamic profile is untouched by the global fit.
  EXPECT_EQ(interpreter.FPointCount, static_cast<int>(request.Datasets[0].DynamicProfile->Rows.size()));
}

TEST_F(GlobalFitTest, ADatasetsPredictionIsTheSingleFitsWhenItIsTheOnlyOne) {
  // Noisy data, so the bands have a width.
  TGlobalDataset dataset = Study().Datasets[1];
  for (size_t r = 0; r < dataset.Data.Rows.size(); ++r)
    dataset.Data.Rows[r][1] = Text(TextToReal(dataset.Data.Rows[r][1]) + 0.05 * std::sin(7.3 * r));
  const TGlobalFitRequest request = FixedRatesRequest(dataset);
  const TGlobalFitReport global = RunGlobalFit(engine, request);
  ASSERT_EQ(global.Status, TFitStatus::Ok) << global.Error;
  const auto [single, alone] = SingleFitWithTrueRates(dataset);
  ASSERT_EQ(alone.Status, TFitStatus::Ok);

  TPredictionRequest prediction;
  prediction.Span = {0, 60, 2.5};
  prediction.PredictionBand = true;
  prediction.Reach = 1.0;
  // Asks for the time at which the curve has risen by Reach = 1 above its start.
  prediction.ReachRise = true;
  const TPredictionResult one = PredictGlobal(engine, request, global, 0, prediction);
  const TPredictionResult other = Predict(engine, single, alone.Main, prediction);
  ASSERT_TRUE(one.Ok) << one.Error;
  ASSERT_TRUE(other.Ok) << other.Error;
  ASSERT_EQ(one.Points.size(), other.Points.size());
  for (size_t i = 0; i < one.Points.size(); ++i) {
    EXPECT_NEAR(one.Points[i].Y, other.Points[i].Y, 1e-8);
    // Compares band widths rather than the bounds themselves.
    EXPECT_NEAR(one.Points[i].Upper - one.Points[i].Lower, other.Points[i].Upper - other.Points[i].Lower, 1e-5);
    EXPECT_NEAR(one.Points[i].PredictionUpper, other.Points[i].PredictionUpper, 1e-5);
  }
  ASSERT_TRUE(one.Reach.Reached && one.Reach.Ci95);
  EXPECT_NEAR(one.Reach.X, other.Reach.X, 1e-6);
  EXPECT_NEAR(one.Reach.Ci95->second, other.Reach.Ci95->second, 1e-4);
}

TEST_F(GlobalFitTest, PredictionsOfOneDatasetUseItsOwnValuesAndAnyProfile) {
  TGlobalFitRequest request = Study();
  for (auto& dataset : request.Datasets)
    for (size_t r = 0; r < dataset.Data.Rows.size(); ++r)
      dataset.Data.Rows[r][1] = Text(TextToReal(dataset.Data.Rows[r][1]) + 0.05 * std::cos(5.1 * r + dataset.Name.size()));
  const TGlobalFitReport report = RunGlobalFit(engine, request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;

  TPredictionRequest prediction;
  prediction.Span = {0, 40, 1};
  prediction.Reach = 1.0;
  prediction.ReachRise = true;
  for (int d = 0; d < 3; ++d) {
    const TPredictionResult p = PredictGlobal(engine, request, report, d, prediction);
    ASSERT_TRUE(p.Ok) << p.Error;
    // At the data's times the curve is the dataset's fitted curve, inside its band.
    for (size_t r = 0; r < report.Datasets[d].ModelY.size(); ++r) {
      // The span starts at 0 with step 1, so the first 41 prediction points fall on the data's
      // hours.
      EXPECT_NEAR(p.Points[r].Y, report.Datasets[d].ModelY[r], 1e-9) << "dataset " << d << " row " << r;
      EXPECT_LT(p.Points[r].Lower, p.Points[r].Y);
      EXPECT_GT(p.Points[r].Upper, p.Points[r].Y);
    }
  }
  // The coldest curve under the warmest history rises sooner.
  const TPredictionResult own = PredictGlobal(engine, request, report, 0, prediction);
  // A new profile replaces the dataset's own history for this prediction only.
  prediction.Profile = TDynamicProfileRequest{};
  prediction.Profile->Data = Profile(Constant(25, 40));
  const TPredictionResult warm = PredictGlobal(engine, request, report, 0, prediction);
  ASSERT_TRUE(warm.Ok) << warm.Error;
  ASSERT_TRUE(own.Reach.Reached && warm.Reach.Reached);
  // Constant rates: the time to rise by 1 scales as the inverse of the rate (far from the plateau).
  const double ratio = std::pow((25 - 2.0) / (14 - 2.0), 2);
  EXPECT_NEAR(own.Reach.X / warm.Reach.X, ratio, 0.05 * ratio);

  // The bootstrap refits every dataset, the same way for the same seed.
  TPredictionRequest resampled;
  resampled.Span = {0, 40, 4};
  // 12 resamples with a fixed seed. Identical seeds must give identical bounds, compared exactly.
  resampled.Bootstrap = 12;
  resampled.Seed = 7;
  const TPredictionResult first = PredictGlobal(engine, request, report, 1, resampled);
  const TPredictionResult second = PredictGlobal(engine, request, report, 1, resampled);
  ASSERT_TRUE(first.Ok) << first.Error;
  EXPECT_TRUE(first.Bootstrap);
  for (size_t i = 0; i < first.Points.size(); ++i) EXPECT_EQ(first.Points[i].Lower, second.Points[i].Lower);

  // Only indices 0 to 2 exist. The refusal message must contain the index asked for.
  const TPredictionResult missing = PredictGlobal(engine, request, report, 3, prediction);
  EXPECT_FALSE(missing.Ok);
  EXPECT_NE(missing.Error.find("3"), std::string::npos) << missing.Error;
}

TEST_F(GlobalFitTest, RefusalsNameWhatIsWrong) {
  // Each case mutates a fresh Study request. The refusal message must contain `expected`.
  struct Case {
    const char* what;
    void (*change)(TGlobalFitRequest&);
    const char* expected;
  } cases[] = {
      {"a shared name no equation has", [](TGlobalFitRequest& r) { r.Shared.insert("mu"); }, "'mu'"},
      {"local and shared at once", [](TGlobalFitRequest& r) { r.LocalStartValues["b"] = {1, 1, 1}; }, "'b'"},
      {"local starts of the wrong count", [](TGlobalFitRequest& r) { r.LocalStartValues["a"] = {3, 3}; }, "'a'"},
      {"a dataset without the mapped columns",
       [](TGlobalFitRequest& r) {
         // Leaves only the time column, so the data lack the mapped y column.
         r.Datasets[2].Data.Columns = {"Tempo (h)"};
         for (auto& row : r.Datasets[2].Data.Rows) row.resize(1);
       },
       "'curva 3'"},
      {"a cell that is not a number", [](TGlobalFitRequest& r) { r.Datasets[1].Data.Rows[4][1] = "abc"; }, "'curva 2'"},
      {"a profile without a profile equation", [](TGlobalFitRequest& r) { r.ProfileEquation.clear(); }, "'curva 1'"},
      {"a fixed name the equations lack", [](TGlobalFitRequest& r) { r.Fixed.insert("k"); }, "'k'"},
      {"no datasets", [](TGlobalFitRequest& r) { r.Datasets.clear(); }, "conjuntos de dados"},
      {"an equation that does not read", [](TGlobalFitRequest& r) { r.ProfileEquation = "y = (b*(y - tmin)"; }, "não pode ser lida"},
  };
  for (const Case& c : cases) {
    TGlobalFitRequest request = Study();
    c.change(request);
    const TGlobalFitReport report = RunGlobalFit(engine, request);
    EXPECT_EQ(report.Status, TFitStatus::Refused) << c.what;
    EXPECT_NE(report.Error.find(c.expected), std::string::npos) << c.what << ": " << report.Error;
  }
}

TEST_F(GlobalFitTest, AStepTooCoarseForADatasetIsNamedWithIt) {
  TGlobalFitRequest request = Study();
  // A 4-hour step is coarse against the data's hourly rows. The fit still succeeds but must warn,
  // naming the dataset and the step.
  request.IntegrationStep = 4;
  const TGlobalFitReport report = RunGlobalFit(engine, request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  bool named = false;
  for (const std::string& w : report.Warnings)
    named = named || (w.find("'curva 3'") != std::string::npos && w.find("passo de integração 4") != std::string::npos);
  EXPECT_TRUE(named);
}

TEST_F(GlobalFitTest, ParameterNamesJoinTheProfileEquationsAfterTheEquations) {
  std::string error;
  // Names come from the equation first, then from the profile equation; the names already seen are
  // not repeated.
  const std::vector<std::string> names = GlobalParameterNames(engine, Study(), error);
  EXPECT_EQ(names, (std::vector<std::string>{"x0", "a", "b", "tmin"})) << error;
}

}  // namespace
