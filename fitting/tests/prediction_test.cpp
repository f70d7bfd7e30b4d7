// Predictions from a fit: bands checked against closed forms, the bootstrap, the time to reach a
// level, predictions under another dynamic profile, and refusals.
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "prediction.h"
#include "recording_host.h"
#include "value.h"

namespace {

// Deterministic scatter in [-1, 1].
double Scatter(int i) { return std::sin(12.9898 * i + 78.233) * 0.9 + 0.1 * std::cos(3.1 * i); }

// Formats with %.17g so that each double survives the trip through the text rows unchanged; the
// closed forms below are computed from the same xs and ys, so the fit sees exactly those values.
std::string Text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Builds a two-column table named x and y with one text row per point, sets the start search to
// Never and leaves every other field at its default. xs and ys must have the same length, since
// only xs.size() bounds the loop.
TFitRequest Request(const std::string& equation, const std::vector<double>& xs, const std::vector<double>& ys) {
  TFitRequest request;
  request.Equation = equation;
  request.Data.Columns = {"x", "y"};
  for (size_t i = 0; i < xs.size(); ++i) request.Data.Rows.push_back({Text(xs[i]), Text(ys[i])});
  request.StartSearch = TFitRequest::TStartSearch::Never;
  return request;
}

// Upper 2.5% point of Student's t with dof degrees of freedom, the multiplier of a two-sided 95%
// interval; for 10 degrees of freedom it is about 2.228.
double T975(int dof) { return boost::math::quantile(boost::math::complement(boost::math::students_t(dof), 0.025)); }

// Members are built in declaration order, and each takes the one before it, so the host must come
// before the interpreter and the interpreter before the engine.
class PredictionTest : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // Twelve points of an exponential decay with scatter, and its start values.
  static TFitRequest DecayRequest() {
    // True values a = 5 and k = 0.3 with scatter of at most 0.1; the start values 4 and 0.2 are
    // set away from them so the fit has to move.
    std::vector<double> xs, ys;
    for (int i = 0; i < 12; ++i) {
      xs.push_back(i);
      ys.push_back(5 * std::exp(-0.3 * i) + 0.1 * Scatter(i));
    }
    TFitRequest request = Request("y = a*exp(0 - k*x)", xs, ys);
    request.StartValues = {{"a", 4}, {"k", 0.2}};
    return request;
  }

  TFitResult Fit(const TFitRequest& request) {
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed fit is reported and its Main result is still returned to the caller.
    TFitReport report = engine.RunFit(request);
    EXPECT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    EXPECT_TRUE(report.Main.Converged);
    return report.Main;
  }
};

TEST_F(PredictionTest, DeltaBandsOfAStraightLineAreTheRegressionBands) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 12; ++i) {
    xs.push_back(i * 0.75);
    ys.push_back(2 + 0.5 * xs.back() + 0.3 * Scatter(i));
  }
  // Means, centred sums and the uncentred sum of x² that the two closed forms need.
  const double n = static_cast<double>(xs.size());
  double mx = 0, my = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    mx += xs[i] / n;
    my += ys[i] / n;
  }
  double sxx = 0, sxy = 0, sx2 = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sxx += (xs[i] - mx) * (xs[i] - mx);
    sxy += (xs[i] - mx) * (ys[i] - my);
    sx2 += xs[i] * xs[i];
  }

  struct Case {
    const char* name;
    bool fixIntercept;
  };
  for (const Case& c : {Case{"both fitted", false}, Case{"intercept fixed at 2", true}}) {
    SCOPED_TRACE(c.name);
    TFitRequest request = Request("y = a + b*x", xs, ys);
    request.StartValues = {{"a", 2}, {"b", 1}};
    // Fixing a holds it at its start value 2, so only b is fitted and one degree of freedom is
    // lost instead of two.
    if (c.fixIntercept) request.Fixed = {"a"};
    const TFitResult fit = Fit(request);
    // Closed forms: ordinary least squares, and through a known intercept.
    double a = 2, b = 0, sse = 0;
    if (c.fixIntercept) {
      double s = 0;
      // Least squares through the known intercept 2: b = Σ x(y − 2) / Σ x².
      for (size_t i = 0; i < xs.size(); ++i) s += xs[i] * (ys[i] - 2);
      b = s / sx2;
    } else {
      b = sxy / sxx;
      a = my - b * mx;
    }
    for (size_t i = 0; i < xs.size(); ++i) sse += std::pow(ys[i] - a - b * xs[i], 2);
    // 12 points give 10 degrees of freedom with both parameters fitted and 11 with a fixed.
    const int dof = static_cast<int>(n) - (c.fixIntercept ? 1 : 2);
    const double s2 = sse / dof, t = T975(dof);

    TPredictionRequest prediction;
    // From −3 to 12 in steps of 0.5 is (12 + 3) / 0.5 + 1 = 31 points, both ends included. The
    // span runs past the data's 0 to 8.25, so the check also covers extrapolation.
    prediction.Span = {-3, 12, 0.5};
    prediction.PredictionBand = true;
    const TPredictionResult result = Predict(engine, request, fit, prediction);
    ASSERT_TRUE(result.Ok) << result.Error;
    ASSERT_EQ(result.Points.size(), 31u);
    EXPECT_DOUBLE_EQ(result.Points.back().X, 12);
    for (const TPredictionPoint& point : result.Points) {
      const double x = point.X;
      // With a fixed only b varies, so var(ŷ) = x² s² / Σx². With both fitted it is s²(1/n + (x −
      // x̄)² / Sxx).
      const double var = c.fixIntercept ? s2 * x * x / sx2 : s2 * (1 / n + (x - mx) * (x - mx) / sxx);
      const double y = a + b * x;
      EXPECT_NEAR(point.Y, y, 1e-6) << "x = " << x;
      EXPECT_NEAR(point.Lower, y - t * std::sqrt(var), 1e-6) << "x = " << x;
      EXPECT_NEAR(point.Upper, y + t * std::sqrt(var), 1e-6) << "x = " << x;
      // The prediction band adds s² for the scatter of one new observation.
      EXPECT_NEAR(point.PredictionLower, y - t * std::sqrt(var + s2), 1e-6) << "x = " << x;
      EXPECT_NEAR(point.PredictionUpper, y + t * std::sqrt(var + s2), 1e-6) << "x = " << x;
    }
  }
}

TEST_F(PredictionTest, TheBandNarrowsWithMoreData) {
  // The same 8 observations of a decay, once and repeated 8 times: the fit is the same, JᵀJ and the
  // sum of squares grow 8 times, so the band narrows by sqrt((8·6/62)/8) · t(62)/t(6).
  auto bandWidths = [&](int copies) {
    std::vector<double> xs, ys;
    // Scatter takes i, not c, so every copy repeats the same 8 points exactly and the best fit
    // does not change.
    for (int c = 0; c < copies; ++c)
      for (int i = 0; i < 8; ++i) {
        xs.push_back(10.0 * i / 7);
        ys.push_back(5 * std::exp(-0.3 * xs.back()) + 0.1 * Scatter(i));
      }
    TFitRequest request = Request("y = a*exp(0 - k*x)", xs, ys);
    request.StartValues = {{"a", 4}, {"k", 0.2}};
    const TFitResult fit = Fit(request);
    TPredictionRequest prediction;
    // 0 to 10 in steps of 1 gives 11 points. Only the confidence band is asked for.
    prediction.Span = {0, 10, 1};
    const TPredictionResult result = Predict(engine, request, fit, prediction);
    EXPECT_TRUE(result.Ok) << result.Error;
    std::vector<double> widths;
    for (const TPredictionPoint& p : result.Points) {
      EXPECT_LT(p.Lower, p.Y);
      EXPECT_GT(p.Upper, p.Y);
      widths.push_back(p.Upper - p.Lower);
    }
    return widths;
  };
  const std::vector<double> few = bandWidths(1), many = bandWidths(8);
  ASSERT_EQ(few.size(), 11u);
  ASSERT_EQ(many.size(), few.size());
  // The variance ratio is s²-ratio (8·6/62) times the (JᵀJ)⁻¹ ratio (1/8), about 0.097. Its root,
  // about 0.311, times t(62)/t(6) ≈ 1.999/2.447 gives an expected width ratio near 0.254.
  const double expected = std::sqrt(8.0 * 6 / 62 / 8) * T975(62) / T975(6);
  for (size_t i = 0; i < few.size(); ++i) EXPECT_NEAR(many[i] / few[i], expected, 1e-4) << "point " << i;
}

TEST_F(PredictionTest, TheBootstrapIsReproducibleWithItsSeedAndAgreesWithTheDeltaMethod) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 20; ++i) {
    xs.push_back(i * 0.5);
    ys.push_back(1 + 0.8 * xs.back() + 0.4 * Scatter(i));
  }
  TFitRequest request = Request("y = a + b*x", xs, ys);
  const TFitResult fit = Fit(request);
  TPredictionRequest prediction;
  prediction.Span = {0, 10, 2};
  prediction.PredictionBand = true;
  // The run without Bootstrap gives the delta-method bands that the resampled ones are compared
  // against.
  const TPredictionResult delta = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(delta.Ok) << delta.Error;

  // 300 resamples. A fixed seed must reproduce the bands bit for bit, hence EXPECT_EQ rather than
  // a tolerance.
  prediction.Bootstrap = 300;
  prediction.Seed = 42;
  const TPredictionResult first = Predict(engine, request, fit, prediction);
  const TPredictionResult again = Predict(engine, request, fit, prediction);
  prediction.Seed = 43;
  const TPredictionResult other = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(first.Ok) << first.Error;
  ASSERT_TRUE(again.Ok && other.Ok);
  EXPECT_TRUE(first.Bootstrap);
  EXPECT_EQ(first.BootstrapFailed, 0);
  bool differs = false;
  for (size_t i = 0; i < first.Points.size(); ++i) {
    const TPredictionPoint &p = first.Points[i], &q = again.Points[i], &d = delta.Points[i];
    EXPECT_EQ(p.Lower, q.Lower);
    EXPECT_EQ(p.Upper, q.Upper);
    EXPECT_EQ(p.PredictionLower, q.PredictionLower);
    differs = differs || p.Lower != other.Points[i].Lower;
    // The central curve is the fit's own prediction, not an average over resamples.
    EXPECT_DOUBLE_EQ(p.Y, d.Y);
    // Percentile bands of a linear model come near the exact ones.
    const double ratio = (p.Upper - p.Lower) / (d.Upper - d.Lower);
    EXPECT_GT(ratio, 0.7) << "x = " << p.X;
    EXPECT_LT(ratio, 1.3) << "x = " << p.X;
    const double predictionRatio = (p.PredictionUpper - p.PredictionLower) / (d.PredictionUpper - d.PredictionLower);
    EXPECT_GT(predictionRatio, 0.7) << "x = " << p.X;
    EXPECT_LT(predictionRatio, 1.3) << "x = " << p.X;
  }
  // Seed 43 must change the lower band at one point or more.
  EXPECT_TRUE(differs) << "another seed gave the same bands";
}

TEST_F(PredictionTest, WeightedBandsAreTheWeightedRegressionBands) {
  // Weighted least squares: C = s² (XᵀWX)⁻¹ with s² = Σ w r² / (n - 2); the prediction band is that
  // of a new observation of weight 1.
  std::vector<double> xs, ys, ws;
  for (int i = 0; i < 10; ++i) {
    xs.push_back(i);
    // Weights cycle 1, 2, 3. The scatter is divided by √w so that the noise variance is
    // proportional to 1/w, as the weighting assumes.
    ws.push_back(1 + (i % 3));
    ys.push_back(1 - 0.4 * i + 0.2 * Scatter(i) / std::sqrt(ws.back()));
  }
  TFitRequest request = Request("y = a + b*x", xs, ys);
  request.Data.Columns.push_back("w");
  for (size_t i = 0; i < xs.size(); ++i) request.Data.Rows[i].push_back(Text(ws[i]));
  // Index 2 is the w column appended above, after x (0) and y (1).
  request.WeightColumn = 2;
  const TFitResult fit = Fit(request);
  double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    s0 += ws[i];
    s1 += ws[i] * xs[i];
    s2 += ws[i] * xs[i] * xs[i];
    t0 += ws[i] * ys[i];
    t1 += ws[i] * xs[i] * ys[i];
  }
  // XᵀWX is [[s0, s1], [s1, s2]]; a and b come from solving the weighted normal equations by
  // Cramer's rule.
  const double det = s0 * s2 - s1 * s1;
  const double a = (s2 * t0 - s1 * t1) / det, b = (s0 * t1 - s1 * t0) / det;
  double sse = 0;
  for (size_t i = 0; i < xs.size(); ++i) sse += ws[i] * std::pow(ys[i] - a - b * xs[i], 2);
  // 10 points less 2 parameters leaves 8 degrees of freedom.
  const double s2r = sse / 8, t = T975(8);

  TPredictionRequest prediction;
  prediction.Span = {-2, 11, 1};
  prediction.PredictionBand = true;
  const TPredictionResult result = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(result.Ok) << result.Error;
  for (const TPredictionPoint& p : result.Points) {
    const double x = p.X;
    // [1 x](XᵀWX)⁻¹[1 x]ᵀ = (s2 − 2x·s1 + x²·s0) / det, scaled by s².
    const double var = s2r * (s2 - 2 * x * s1 + x * x * s0) / det;
    EXPECT_NEAR(p.Y, a + b * x, 1e-6);
    EXPECT_NEAR(p.Upper - p.Y, t * std::sqrt(var), 1e-6) << "x = " << x;
    // Adding s² with no weight divisor is the variance of a new observation of weight 1.
    EXPECT_NEAR(p.PredictionUpper - p.Y, t * std::sqrt(var + s2r), 1e-6) << "x = " << x;
  }
}

TEST_F(PredictionTest, FailedResamplesAreCounted) {
  const TFitRequest request = DecayRequest();
  const TFitResult fit = Fit(request);
  TPredictionRequest prediction;
  prediction.Span = {0, 10, 5};
  prediction.Bootstrap = 20;
  // Refits allowed a single evaluation stop short of a solution: every resample fails.
  TFitRequest starved = request;
  // Only the request handed to Predict is starved, so the central fit keeps its full budget and
  // only the refits of the resamples are limited to one evaluation.
  starved.MaxEvaluations = 1;
  const TPredictionResult none = Predict(engine, starved, fit, prediction);
  EXPECT_FALSE(none.Ok);
  // When none of the 20 resamples succeeds, the prediction is refused, and the count and message
  // report every failure.
  EXPECT_EQ(none.BootstrapFailed, 20);
  EXPECT_NE(none.Error.find("Só 0 das 20 reamostragens"), std::string::npos) << none.Error;
  // With their budget they all succeed, and nothing is said of failures.
  const TPredictionResult all = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(all.Ok) << all.Error;
  EXPECT_EQ(all.BootstrapFailed, 0);
  // No warning when no resample fails.
  EXPECT_TRUE(all.Warnings.empty());
}

TEST_F(PredictionTest, TheBootstrapReportsEachResampleAndStopsWhenCancelled) {
  const TFitRequest request = DecayRequest();
  const TFitResult fit = Fit(request);
  TPredictionRequest prediction;
  prediction.Span = {0, 10, 5};
  prediction.Bootstrap = 6;

  std::vector<int> starts;  // the resample announced before each refit
  int refitSteps = 0;
  // Callback arguments are resample, resamples, evaluations and budget. The test reads a call with
  // budget 0 as the start of a resample and any other call as a refit step. Returning true lets
  // the work go on.
  const TPredictionResult whole = Predict(engine, request, fit, prediction, [&](int resample, int resamples, int evaluations, int budget) {
    EXPECT_EQ(resamples, 6);
    if (budget == 0) starts.push_back(resample);
    else refitSteps += evaluations > 0;
    return true;
  });
  ASSERT_TRUE(whole.Ok) << whole.Error;
  EXPECT_FALSE(whole.Cancelled);
  // Exactly one announcement per resample, in order 0 to 5.
  EXPECT_EQ(starts, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_GT(refitSteps, 0);

  // Stopped before the third resample, and then inside the third one's refit.
  for (bool insideRefit : {false, true}) {
    SCOPED_TRACE(insideRefit ? "inside a refit" : "between resamples");
    int calls = 0;
    const TPredictionResult stopped = Predict(engine, request, fit, prediction, [&](int resample, int, int, int budget) {
      ++calls;
      // Without insideRefit, the announcement of resample 2 returns false. With it, that
      // announcement returns true and the first refit step of resample 2 returns false.
      return resample < 2 || (insideRefit && budget == 0);
    });
    EXPECT_FALSE(stopped.Ok);
    EXPECT_TRUE(stopped.Cancelled);
    // A cancelled prediction returns no points at all, not the part computed before the stop.
    EXPECT_TRUE(stopped.Points.empty());
    EXPECT_EQ(stopped.Error, "Previsão cancelada");
    // Stopping between resamples takes at least the three announcements 0, 1 and 2. Stopping
    // inside a refit takes at least one more call.
    EXPECT_GT(calls, insideRefit ? 3 : 2);
  }
  // The delta method never calls it.
  prediction.Bootstrap = 0;
  bool called = false;
  // The lambda both sets called and returns true, so a call would let the prediction go on but
  // would still be seen.
  EXPECT_TRUE(Predict(engine, request, fit, prediction, [&](int, int, int, int) { return called = true; }).Ok);
  EXPECT_FALSE(called);
}

TEST_F(PredictionTest, TheTimeToReachALevelAndItsInterval) {
  // y = a exp(k x): y reaches L at T = ln(L/a)/k, with dT/da = -1/(a k) and dT/dk = -T/k.
  std::vector<double> xs, ys;
  for (int i = 0; i < 15; ++i) {
    xs.push_back(i);
    ys.push_back(2 * std::exp(0.2 * i) * (1 + 0.03 * Scatter(i)));
  }
  TFitRequest request = Request("y = a*exp(k*x)", xs, ys);
  request.StartValues = {{"a", 1}, {"k", 0.1}};
  const TFitResult fit = Fit(request);
  // Fitted a and k, their standard errors and their correlation feed the delta-method interval for
  // the crossing time.
  const double a = fit.ParamValues[0], k = fit.ParamValues[1];
  const double sa = *fit.Uncertainty.StdError[0], sk = *fit.Uncertainty.StdError[1];
  const double r = *fit.Uncertainty.CorrelationAt(0, 1);
  const double t = T975(fit.Uncertainty.DegreesOfFreedom);

  struct Case {
    const char* name;
    double value;
    bool rise;
    double level;
  };
  // The first case asks for the absolute level 20. The second asks for a rise of 10 above the
  // fitted a, so the level is a + 10.
  for (const Case& c : {Case{"level 20", 20, false, 20}, Case{"rise of 10", 10, true, a + 10}}) {
    SCOPED_TRACE(c.name);
    TPredictionRequest prediction;
    prediction.Span = {0, 20, 0.5};
    prediction.Reach = c.value;
    prediction.ReachRise = c.rise;
    const TPredictionResult result = Predict(engine, request, fit, prediction);
    ASSERT_TRUE(result.Ok) << result.Error;
    ASSERT_TRUE(result.Reach.Reached) << result.Reach.Message;
    EXPECT_NEAR(result.Reach.Level, c.level, 1e-9);
    const double T = std::log(c.level / a) / k;
    EXPECT_NEAR(result.Reach.X, T, 1e-7);
    // For a rise the level moves with a: dT/da = (1/(a+V) - 1/a)/k.
    const double dA = c.rise ? (1 / c.level - 1 / a) / k : -1 / (a * k);
    const double dK = -T / k;
    // Var T = dA²σa² + dK²σk² + 2·dA·dK·r·σa·σk.
    const double se = std::sqrt(dA * dA * sa * sa + dK * dK * sk * sk + 2 * dA * dK * r * sa * sk);
    ASSERT_TRUE(result.Reach.Ci95);
    // The tolerance is relative to se, so it scales with the width of the interval.
    EXPECT_NEAR(result.Reach.Ci95->first, T - t * se, 1e-4 * se);
    EXPECT_NEAR(result.Reach.Ci95->second, T + t * se, 1e-4 * se);

    // Scanned from the other end, the single crossing is the same.
    TPredictionRequest backwards = prediction;
    // The curve rises monotonically, so scanning from 20 down to 0 must find the same single
    // crossing.
    backwards.Span = {20, 0, -0.5};
    const TPredictionResult back = Predict(engine, request, fit, backwards);
    ASSERT_TRUE(back.Ok && back.Reach.Reached) << back.Error << back.Reach.Message;
    EXPECT_NEAR(back.Reach.X, T, 1e-7);

    prediction.Bootstrap = 200;
    prediction.Seed = 7;
    const TPredictionResult boot = Predict(engine, request, fit, prediction);
    ASSERT_TRUE(boot.Ok) << boot.Error;
    ASSERT_TRUE(boot.Reach.Ci95) << boot.Reach.Message;
    // Bootstrapping leaves the crossing point at the fit's own value and changes only its
    // interval.
    EXPECT_DOUBLE_EQ(boot.Reach.X, result.Reach.X);
    EXPECT_LT(boot.Reach.Ci95->first, T);
    EXPECT_GT(boot.Reach.Ci95->second, T);
    const double ratio = (boot.Reach.Ci95->second - boot.Reach.Ci95->first) / (2 * t * se);
    // The percentile interval may differ from the delta one by up to 40% of 2·t·se.
    EXPECT_GT(ratio, 0.6);
    EXPECT_LT(ratio, 1.4);
  }

  // A level the curve never reaches in the span is said so, and the prediction still stands.
  TPredictionRequest unreachable;
  unreachable.Span = {0, 5, 1};
  // With a ≈ 2 and k ≈ 0.2 the curve is near 5.4 at x = 5, far below 1000.
  unreachable.Reach = 1000;
  const TPredictionResult never = Predict(engine, request, fit, unreachable);
  ASSERT_TRUE(never.Ok) << never.Error;
  EXPECT_FALSE(never.Reach.Reached);
  EXPECT_FALSE(never.Reach.Ci95);
  EXPECT_NE(never.Reach.Message.find("não chega a y = 1000 entre x = 0 e x = 5"), std::string::npos)
      << never.Reach.Message;
  // 0 to 5 in steps of 1 still yields its 6 points even though the level is not reached.
  EXPECT_EQ(never.Points.size(), 6u);
}

TEST_F(PredictionTest, AnotherProfileChangesTheDifferentialPrediction) {
  // Fitted under a rate factor of 1; predicted under a factor of 2 the curve grows twice as fast.
  TDynamicProfileRequest fitted;
  // A constant profile column T = 10 at t = 0 and t = 20. By the test's own comment this equation
  // makes the rate factor 1 here and 2 under T = 20.
  fitted.Data = {{"t", "T"}, {{"0", "10"}, {"20", "10"}}};
  fitted.ProfileEquation = "y = y/10.0";
  ASSERT_TRUE(engine.PrepareDynamicProfile(fitted).Ok);
  // The point values the interpreter holds for the fitted profile are copied, so the test can
  // check later that a prediction under another profile puts them back.
  const std::vector<double> fittedRates(interpreter.FPointY.begin(), interpreter.FPointY.begin() + interpreter.FPointCount);

  std::vector<double> xs, ys;
  for (int i = 0; i < 10; ++i) {
    xs.push_back(i);
    ys.push_back(3 * std::exp(0.25 * i) * (1 + 0.02 * Scatter(i)));
  }
  TFitRequest request = Request("y' = r*y", xs, ys);
  request.StartValues = {{"r", 0.2}};
  const TFitResult fit = Fit(request);

  TPredictionRequest prediction;
  prediction.Span = {0, 9, 1};
  prediction.Reach = 10;
  prediction.ReachRise = true;
  const TPredictionResult same = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(same.Ok) << same.Error;
  // Under the fitted profile the prediction at the data's times is the fit's own model line.
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(same.Points[i].Y, fit.ModelY[i], 1e-9 * std::abs(fit.ModelY[i]));
  ASSERT_TRUE(same.Reach.Reached) << same.Reach.Message;

  TDynamicProfileRequest warmer = fitted;
  // A doubled factor doubles the effective rate, so y' = 2r·y gives half the time to reach a
  // level, and the value at x = 4 equals the original one at x = 8.
  warmer.Data.Rows = {{"0", "20"}, {"20", "20"}};
  prediction.Profile = warmer;
  const TPredictionResult faster = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(faster.Ok) << faster.Error;
  ASSERT_TRUE(faster.Reach.Reached) << faster.Reach.Message;
  EXPECT_NEAR(faster.Reach.X, same.Reach.X / 2, 1e-3 * same.Reach.X);
  ASSERT_TRUE(faster.Reach.Ci95 && same.Reach.Ci95);
  // The relative uncertainty of the time stays that of r.
  EXPECT_NEAR((faster.Reach.Ci95->second - faster.Reach.Ci95->first) / faster.Reach.X,
              (same.Reach.Ci95->second - same.Reach.Ci95->first) / same.Reach.X, 1e-3);
  EXPECT_GT(faster.Points[4].Y, same.Points[4].Y);
  EXPECT_NEAR(faster.Points[4].Y, same.Points[8].Y, 1e-3 * same.Points[8].Y);

  // The fitted profile's factors are loaded again.
  ASSERT_EQ(interpreter.FPointCount, static_cast<int>(fittedRates.size()));
  for (size_t i = 0; i < fittedRates.size(); ++i) EXPECT_EQ(interpreter.FPointY[i], fittedRates[i]);

  // A bootstrap under the other profile fits under the fitted one and predicts under the other.
  prediction.Bootstrap = 40;
  const TPredictionResult boot = Predict(engine, request, fit, prediction);
  ASSERT_TRUE(boot.Ok) << boot.Error;
  EXPECT_NEAR(boot.Reach.X, faster.Reach.X, 1e-9);
  ASSERT_TRUE(boot.Reach.Ci95);
  EXPECT_LT(boot.Reach.Ci95->first, faster.Reach.X);
  EXPECT_GT(boot.Reach.Ci95->second, faster.Reach.X);
  EXPECT_LT(boot.Reach.Ci95->second, same.Reach.X);
  // The bootstrap, too, must leave the fitted profile loaded.
  for (size_t i = 0; i < fittedRates.size(); ++i) EXPECT_EQ(interpreter.FPointY[i], fittedRates[i]);
}

TEST_F(PredictionTest, BadRequestsAreRefusedSayingWhatIsWrong) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 8; ++i) {
    xs.push_back(i);
    ys.push_back(1 + 2 * i + 0.1 * Scatter(i));
  }
  const TFitRequest line = Request("y = a + b*x", xs, ys);
  const TFitResult lineFit = Fit(line);
  // A separate differential fit on hand-set rising data serves the case that is refused before
  // time 0.
  TFitRequest growth = Request("y' = r*y", xs, {1, 1.3, 1.7, 2.2, 2.9, 3.7, 4.8, 6.3});
  growth.StartValues = {{"r", 0.2}};
  const TFitResult growthFit = Fit(growth);

  struct Case {
    const char* name;
    bool differential;
    TPredictionSpan span;
    bool otherProfile;
    const char* message;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {
           // The cases cover a zero step, a step pointing away from the end in either direction,
           // 1e9 + 1 points against the stated limit, an infinite end, a differential span
           // starting before 0, and a profile given for a model that is not differential. Each
           // message is matched as a substring.
           Case{"step of 0", false, {0, 10, 0}, false, "O passo da previsão não pode ser 0"},
           Case{"step away from the end", false, {0, 10, -1}, false, "o passo deve ser positivo"},
           Case{"step away downwards", false, {10, 0, 1}, false, "o passo deve ser negativo"},
           Case{"too many points", false, {0, 1e6, 1e-3}, false, "o limite é 100000 pontos"},
           Case{"infinite end", false, {0, inf, 1}, false, "números finitos"},
           Case{"before time 0", true, {-1, 5, 1}, false, "não pode começar em -1"},
           Case{"profile for a primary model", false, {0, 5, 1}, true, "só muda a previsão de um modelo diferencial"},
       }) {
    SCOPED_TRACE(c.name);
    TPredictionRequest prediction;
    prediction.Span = c.span;
    // A minimal profile whose content does not matter, since the model it comes with is not
    // differential.
    if (c.otherProfile) prediction.Profile = TDynamicProfileRequest{{{"t", "T"}, {{"0", "1"}}}, "y = 2", {}, 1, ""};
    const TPredictionResult result =
        c.differential ? Predict(engine, growth, growthFit, prediction) : Predict(engine, line, lineFit, prediction);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Points.empty());
    EXPECT_NE(result.Error.find(c.message), std::string::npos) << result.Error;
  }

  // A downward span is served in its own order.
  TPredictionRequest down;
  // From 4 down to 0 in steps of −2 gives 4, 2 and 0, in that order.
  down.Span = {4, 0, -2};
  const TPredictionResult result = Predict(engine, line, lineFit, down);
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_EQ(result.Points.size(), 3u);
  EXPECT_EQ(result.Points[2].X, 0);
}

}  // namespace
