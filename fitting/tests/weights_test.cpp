// Weighted least squares: a row of weight k counts as k copies of the row, 1/SE² weights give the
// textbook weighted regression with its standard errors, and weights that are not positive numbers
// are refused with the row and column named.
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

// A fixed, repeatable disturbance added to each test curve, so that no model fits the rows exactly
// and reweighting the rows has to move the estimates.
double Wobble(double x) { return 0.3 * std::sin(5.7 * x + 0.4) + 0.15 * std::cos(2.3 * x); }

// The floor of 1e-300 on the denominator avoids dividing by zero: when b is 0, any a other than 0
// gives a huge ratio, so only an exact match passes.
double Relative(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-300); }

// (x, y, weight) rows with integer weights 1 .. 3, the weight column third.
TDataTable Weighted(const std::vector<double>& xs, double (*f)(double)) {
  TDataTable t{{"Tempo", "Valor", "Peso"}, {}};
  // The weights cycle 1, 2, 3, 1, 2, 3 ... (i = 0 gives 1, i = 1 gives 7 % 3 + 1 = 2, i = 2 gives
  // 14 % 3 + 1 = 3, i = 3 gives 21 % 3 + 1 = 1), which matters because the weight column is passed
  // as index 2.
  for (size_t i = 0; i < xs.size(); ++i)
    t.Rows.push_back({RealToText(xs[i]), RealToText(f(xs[i])), IntToText(int64_t(1 + (i * 7) % 3))});
  return t;
}

// The same rows, each repeated as many times as its weight says.
TDataTable Repeated(const TDataTable& weighted) {
  TDataTable t{weighted.Columns, {}};
  // Each row is pushed as many times as its third cell says, weight cell included, so weights 1,
  // 2, 3, 1 give 7 rows; callers fit this table with no weight column.
  for (const auto& row : weighted.Rows)
    for (int64_t k = 0; k < TextToInt(row[2]); ++k) t.Rows.push_back(row);
  return t;
}

// Members are built in declaration order: the interpreter takes the host's address and the engine
// takes the interpreter, so this order has to stay.
class Weights : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // weightColumn is a zero-based index, with -1 for an unweighted fit; the refusal messages report
  // it one-based, so index 2 appears as "coluna 3".
  TFitReport Fit(const TDataTable& data, const std::string& equation, int weightColumn,
                 std::map<std::string, double> start = {}, bool standardErrors = false,
                 std::map<std::string, TParameterBounds> bounds = {}) {
    TFitRequest request;
    request.Data = data;
    request.Equation = equation;
    request.StartValues = std::move(start);
    request.Bounds = std::move(bounds);
    request.WeightColumn = weightColumn;
    request.WeightsAreStandardErrors = standardErrors;
    request.ExtendedReport = true;
    return engine.RunFit(request);
  }
};

// The same start values and bounds go to the weighted, repeated and plain fits, so any difference
// between them comes only from the rows and weights.
struct RepeatCase {
  const char* label;
  const char* equation;
  double (*f)(double);
  std::vector<double> xs;
  std::map<std::string, double> start;
  std::map<std::string, TParameterBounds> bounds;
};

TEST_F(Weights, AnIntegerWeightCountsAsRepeatedRows) {
  const RepeatCase cases[] = {
      {"straight line", "y = a + b*x", [](double x) { return 1.5 + 0.8 * x + Wobble(x); }, Range(0, 0.5, 12), {}, {}},
      {"decay", "y = a*exp(0 - k*x) + c", [](double x) { return 4 * std::exp(-0.4 * x) + 1 + Wobble(x); },
       Range(0, 0.7, 14), {{"a", 3}, {"k", 0.3}, {"c", 1}}, {}},
      {"decay, bounded", "y = a*exp(0 - k*x) + c", [](double x) { return 4 * std::exp(-0.4 * x) + 1 + Wobble(x); },
       Range(0, 0.7, 14), {{"a", 3}, {"k", 0.3}, {"c", 1}}, {{"k", {0.01, 5}}}},
      {"script model", "y = a + b*x*length('ab')/2", [](double x) { return 2 - 0.5 * x + Wobble(x); },
       Range(0, 1, 8), {}, {}},
      {"differential", "y' = 0 - k*y", [](double t) { return 5 * std::exp(-0.3 * t) + 0.2 * Wobble(t); },
       Range(0, 1, 8), {{"x0", 5}, {"k", 0.2}}, {}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TDataTable data = Weighted(c.xs, c.f);
    const TFitReport weighted = Fit(data, c.equation, 2, c.start, false, c.bounds);
    const TFitReport repeated = Fit(Repeated(data), c.equation, -1, c.start, false, c.bounds);
    // The unweighted fit of the same rows is the control that shows the weights have an effect at
    // all.
    const TFitReport plain = Fit(data, c.equation, -1, c.start, false, c.bounds);
    ASSERT_EQ(weighted.Status, TFitStatus::Ok) << weighted.Error;
    ASSERT_EQ(repeated.Status, TFitStatus::Ok) << repeated.Error;
    ASSERT_EQ(plain.Status, TFitStatus::Ok) << plain.Error;
    const TFitResult& w = weighted.Main;
    const TFitResult& r = repeated.Main;
    ASSERT_EQ(w.ParamNames, r.ParamNames);
    double moved = 0;
    for (size_t k = 0; k < w.ParamNames.size(); ++k) {
      EXPECT_LE(Relative(w.ParamValues[k], r.ParamValues[k]), 1e-8) << w.ParamNames[k];
      moved = std::max(moved, Relative(w.ParamValues[k], plain.Main.ParamValues[k]));
    }
    // The weights change the answer: the fixture's rows do not all fit alike.
    EXPECT_GT(moved, 1e-4);
    // The weighted sums are the repeated rows' sums.
    EXPECT_LE(Relative(w.Sse, r.Sse), 1e-8);
    // Asserted before the dereferences below, because each figure is optional and may be empty.
    ASSERT_TRUE(w.Statistics.R2 && r.Statistics.R2 && w.Criteria.Rmse && r.Criteria.Rmse);
    EXPECT_LE(Relative(*w.Statistics.R2, *r.Statistics.R2), 1e-8);
    EXPECT_LE(Relative(*w.Criteria.Rmse, *r.Criteria.Rmse), 1e-8);
    // Model values and residuals stay those of the data rows, unweighted.
    ASSERT_EQ(w.ModelY.size(), data.Rows.size());
    // Residuals are y minus the model value for each table row, without weights, even though the
    // fit minimised the weighted sum.
    for (size_t i = 0; i < data.Rows.size(); ++i)
      EXPECT_NEAR(w.Residuals[i], TextToReal(data.Rows[i][1]) - w.ModelY[i], 1e-12);
    EXPECT_EQ(w.Weights.size(), data.Rows.size());
    // The repeated rows were fitted with no weight column, so that report carries no weights.
    EXPECT_TRUE(r.Weights.empty());
  }
}

// y = a + b·x weighted by 1/s²: the closed-form weighted regression, its covariance scaled by the
// weighted residual variance, and t intervals.
TEST_F(Weights, StandardErrorWeightsGiveTheWeightedRegression) {
  const std::vector<double> xs = {5, 10, 15, 20, 25, 30, 35};
  const std::vector<double> ys = {0.21, 0.44, 0.58, 0.86, 1.02, 1.31, 1.39};
  const std::vector<double> se = {0.02, 0.03, 0.05, 0.04, 0.08, 0.1, 0.12};
  TDataTable bySe{{"T", "mu", "EP mu"}, {}};
  TDataTable byWeight{{"T", "mu", "w"}, {}};
  double s = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    // Each point gets the inverse-variance weight, so a 0.02 standard error weighs 2500 and a 0.12
    // one about 69.4.
    const double w = 1 / (se[i] * se[i]);
    bySe.Rows.push_back({RealToText(xs[i]), RealToText(ys[i]), RealToText(se[i])});
    byWeight.Rows.push_back({RealToText(xs[i]), RealToText(ys[i]), RealToText(w)});
    s += w;
    sx += w * xs[i];
    sy += w * ys[i];
    sxx += w * xs[i] * xs[i];
    sxy += w * xs[i] * ys[i];
  }
  // Determinant of the weighted normal equations; a and b below are Cramer's rule on them.
  const double delta = s * sxx - sx * sx;
  const double b = (s * sxy - sx * sy) / delta;
  const double a = (sxx * sy - sx * sxy) / delta;
  double sse = 0, sst = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double w = 1 / (se[i] * se[i]);
    sse += w * (ys[i] - a - b * xs[i]) * (ys[i] - a - b * xs[i]);
    sst += w * (ys[i] - sy / s) * (ys[i] - sy / s);
  }
  const int m = static_cast<int>(xs.size());
  // Seven points with two parameters leave 5 degrees of freedom, and the covariance is scaled by
  // the weighted residual variance.
  const double variance = sse / (m - 2);
  const double seA = std::sqrt(variance * sxx / delta), seB = std::sqrt(variance * s / delta);
  // Upper 2.5% point of Student's t with 5 degrees of freedom, so the interval is b ± t·seB.
  const double t = boost::math::quantile(boost::math::complement(boost::math::students_t(m - 2), 0.025));

  // The standard-error table must be turned into 1/s² weights inside the fit, so both tables have
  // to give identical results.
  for (bool standardErrors : {true, false}) {
    SCOPED_TRACE(standardErrors ? "standard errors" : "weights");
    const TFitReport report = Fit(standardErrors ? bySe : byWeight, "y = a + b*x", 2, {}, standardErrors);
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    const TFitResult& f = report.Main;
    EXPECT_LE(Relative(Param(f, "a"), a), 1e-8);
    EXPECT_LE(Relative(Param(f, "b"), b), 1e-8);
    EXPECT_LE(Relative(f.Sse, sse), 1e-8);
    ASSERT_TRUE(f.Uncertainty.StdError[0] && f.Uncertainty.StdError[1] && f.Uncertainty.Ci95[1]);
    EXPECT_LE(Relative(*f.Uncertainty.StdError[0], seA), 1e-5);
    EXPECT_LE(Relative(*f.Uncertainty.StdError[1], seB), 1e-5);
    EXPECT_LE(Relative(f.Uncertainty.Ci95[1]->first, b - t * seB), 1e-5);
    EXPECT_LE(Relative(f.Uncertainty.Ci95[1]->second, b + t * seB), 1e-5);
    ASSERT_TRUE(f.Statistics.R2 && f.Statistics.MeanError && f.Criteria.Rmse && f.Criteria.Aic);
    EXPECT_LE(Relative(*f.Statistics.R2, 1 - sse / sst), 1e-8);
    // The expected mean error divides by m - 4, which is 3 for these seven rows.
    EXPECT_LE(Relative(*f.Statistics.MeanError, std::sqrt(sse / (m - 4))), 1e-8);
    // RMSE divides the weighted sum by the total weight s, not by the row count, so it stays in
    // the units of y.
    EXPECT_LE(Relative(*f.Criteria.Rmse, std::sqrt(sse / s)), 1e-8);
    double logWeights = 0;
    for (double e : se) logWeights += std::log(1 / (e * e));
    // k = 3 counts a, b and the variance, and the log-likelihood gains half of Σ ln w, hence the
    // subtraction of the summed log weights; this is compared with an absolute tolerance.
    const double aic = m * (std::log(2 * M_PI) + 1 + std::log(sse / m)) - logWeights + 2 * 3;
    EXPECT_LE(std::abs(*f.Criteria.Aic - aic), 1e-6);
  }
}

struct RefusalCase {
  const char* label;
  const char* cell;     // put in row 3 of the weight column
  bool standardErrors;
  const char* says;
};

// Each case corrupts one weight cell and expects a refusal whose message names that cell.
TEST_F(Weights, WeightsThatAreNotPositiveNumbersAreRefusedWithTheirRow) {
  const RefusalCase cases[] = {
      {"zero", "0", false, "Peso inválido na linha 3, coluna 3 (Peso): '0'"},
      {"negative", "-2", false, "Peso inválido na linha 3, coluna 3 (Peso): '-2'"},
      {"text", "muito", false, "Peso inválido na linha 3, coluna 3 (Peso): 'muito'"},
      {"empty", "", false, "Peso inválido na linha 3, coluna 3 (Peso): ''"},
      {"overflowing", "1e400", false, "Peso inválido na linha 3, coluna 3 (Peso)"},
      {"zero standard error", "0", true, "Erro padrão inválido para o peso na linha 3, coluna 3 (Peso): '0'"},
      {"standard error too small to invert", "1e-200", true, "na linha 3, coluna 3 (Peso)"},
      {"negative standard error", "-0.1", true, "na linha 3, coluna 3 (Peso)"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Six rows; the cell changed is data row index 2, which the messages call "linha 3".
    TDataTable data = Weighted(Range(0, 1, 6), [](double x) { return 1 + x; });
    // "1e400" lies beyond the double range, and "1e-200" squared underflows, so its inverse cannot
    // be formed; for those cases only part of the message is checked.
    data.Rows[2][2] = c.cell;
    const TFitReport report = Fit(data, "y = a + b*x", 2, {}, c.standardErrors);
    EXPECT_EQ(report.Status, TFitStatus::Refused);
    EXPECT_NE(report.Error.find(c.says), std::string::npos) << report.Error;
    // A refused fit reports no parameters.
    EXPECT_TRUE(report.Parametros.empty());
  }
  // Index 3 is past the three columns, and the message gives it one-based, as 4.
  const TFitReport outside = Fit(Weighted(Range(0, 1, 6), [](double x) { return 1 + x; }), "y = a + b*x", 3);
  EXPECT_EQ(outside.Status, TFitStatus::Refused);
  EXPECT_NE(outside.Error.find("coluna de pesos (4) deve estar entre 1 e 3"), std::string::npos) << outside.Error;
}

}  // namespace
