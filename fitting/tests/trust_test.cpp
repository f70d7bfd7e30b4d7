// Fits that used to come back as normal results although they were not: a growth curve from the
// all-ones start, an outlier, a rate profile of 10-20, data around 1e10, a parameter inside ln or
// sqrt of a negative value, sampling every 6 h in a differential model; and the uncertainty figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

bool HasWarning(const TFitResult& r, const std::string& part) {
  for (const std::string& w : r.Warnings)
    if (w.find(part) != std::string::npos) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// A small deterministic noise of about the example library's size (0.05 log units).
double Noise(int i) { return 0.05 * std::sin(12.9898 * (i + 1)); }

// The least-squares line through (x, y): intercept, slope, their standard errors and the sum of squares.
struct Line {
  double a, b, seA, seB, sse;
};
Line LeastSquaresLine(const std::vector<double>& x, const std::vector<double>& y) {
  const double m = static_cast<double>(x.size());
  double mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i] / m, my += y[i] / m;
  double sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
  Line l;
  l.b = sxy / sxx;
  l.a = my - l.b * mx;
  l.sse = 0;
  for (size_t i = 0; i < x.size(); ++i) l.sse += std::pow(y[i] - l.a - l.b * x[i], 2);
  const double s2 = l.sse / (m - 2);
  l.seB = std::sqrt(s2 / sxx);
  l.seA = std::sqrt(s2 * (1 / m + mx * mx / sxx));
  return l;
}

class Trust : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  TFitReport Fit(const TDataTable& data, const std::string& equation,
                 TFitRequest::TStartSearch search = TFitRequest::TStartSearch::Auto) {
    TFitRequest request;
    request.Data = data;
    request.Equation = equation;
    request.StartSearch = search;
    request.ExtendedReport = true;
    return engine.RunFit(request);
  }
};

const char* const kGompertz = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";

TEST_F(Trust, GompertzFromTheAllOnesStartReachesTheCurve) {
  // Ten points, 0 .. 72 h: y0 = 2, a = 5, mu = 0.3 /h, lag = 12 h.
  auto gompertz = [](double x) { return 2 + 5 * std::exp(-std::exp(0.3 * std::exp(1.0) / 5 * (12 - x) + 1)); };
  const std::vector<double> times = Range(0, 8, 10);
  TDataTable data{{"Tempo", "Log N"}, {}};
  for (size_t i = 0; i < times.size(); ++i)
    data.Rows.push_back({RealToText(times[i]), RealToText(gompertz(times[i]) + Noise(static_cast<int>(i)))});

  const TFitReport report = Fit(data, kGompertz);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.Main.Searched);
  EXPECT_NE(report.Main.Start, report.Main.GivenStart);
  ASSERT_TRUE(report.Main.Statistics.R2.has_value());
  EXPECT_GT(*report.Main.Statistics.R2, 0.99) << Joined(report.Parametros);
  EXPECT_NEAR(Param(report.Main, "y0"), 2, 0.15);
  EXPECT_NEAR(Param(report.Main, "a"), 5, 0.2);
  EXPECT_NEAR(Param(report.Main, "mu"), 0.3, 0.05);
  EXPECT_NEAR(Param(report.Main, "lag"), 12, 1.5);
  // The report says the start was searched and from where the best fit came.
  bool line = false;
  for (const auto& l : report.Parametros) line = line || l.rfind("@Valores iniciais = procurados; o melhor ajuste partiu de y0 = ", 0) == 0;
  EXPECT_TRUE(line) << Joined(report.Parametros);

  // Without the search the fit from all ones is not reported as fine.
  const TFitReport plain = Fit(data, kGompertz, TFitRequest::TStartSearch::Never);
  ASSERT_EQ(plain.Status, TFitStatus::Ok) << plain.Error;
  EXPECT_FALSE(plain.Main.Searched);
  if (*plain.Main.Statistics.R2 < 0.99) EXPECT_FALSE(plain.Warnings.empty()) << Joined(plain.Parametros);
}

TEST_F(Trust, OneOutlierGivesTheLeastSquaresLine) {
  const std::vector<double> x = {1, 2, 3, 4, 5}, y = {1.1, 2.0, 3e9, 3.9, 5.2};
  TDataTable data{{"x", "y"}, {}};
  for (size_t i = 0; i < x.size(); ++i) data.Rows.push_back({RealToText(x[i]), RealToText(y[i])});
  const Line expected = LeastSquaresLine(x, y);

  const TFitReport report = Fit(data, "y = a + b*x");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "b"), expected.b, 1e-6 * std::abs(expected.b)) << Joined(report.Parametros);
  EXPECT_NEAR(Param(report.Main, "a"), expected.a, 1e-6 * std::abs(expected.a));
  ASSERT_TRUE(report.Main.Statistics.R2.has_value());
  EXPECT_GE(*report.Main.Statistics.R2, 0);
  EXPECT_FALSE(HasWarning(report.Main, "R² negativo"));
}

TEST_F(Trust, NegativeR2IsAWarningThatNeverPassesSilently) {
  // A model that cannot follow the data: the best constant-free curve is worse than the mean.
  const TDataTable data = Sample(Range(0, 1, 8), [](double x) { return 10 - 0.01 * x; });
  const TFitReport report = Fit(data, "y = a*x", TFitRequest::TStartSearch::Never);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  ASSERT_LT(*report.Main.Statistics.R2, 0);
  EXPECT_TRUE(HasWarning(report.Main, "R² negativo")) << Joined(report.Main.Warnings);
  EXPECT_EQ(report.Parametros.back().rfind("@Aviso: ", 0), 0u) << Joined(report.Parametros);
}

TEST_F(Trust, DynamicProfileWithRatesOfTenToTwentyIsFitted) {
  // Rate factor 10 up to t = 36, 20 after: each integration step reads the rate at its middle, so
  // the steps from t = 36 on read 20.
  TDynamicProfileRequest profile;
  profile.Data = {{"t", "T"}, {{"0", "10"}, {"36", "20"}}};
  profile.ProfileEquation = "y = y";
  ASSERT_TRUE(engine.PrepareDynamicProfile(profile).Ok);
  const double mu = 0.005;
  auto integral = [](double t) { return t <= 36 ? 10 * t : 360 + 20 * (t - 36); };
  const TDataTable data = Sample(Range(0, 6, 13), [&](double t) { return 2 * std::exp(mu * integral(t)); });

  const TFitReport report = Fit(data, "y' = mu*y");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "mu"), mu, 1e-6) << Joined(report.Parametros);
  EXPECT_NEAR(Param(report.Main, "x0"), 0, 1e-4);
  EXPECT_GT(*report.Main.Statistics.R2, 0.999999);
  EXPECT_TRUE(report.Main.Searched);
}

TEST_F(Trust, DataAroundTenToTheTenAreFittedOrWarned) {
  const TDataTable data = Sample(Range(0, 1, 12), [](double x) { return 1e10 + 3e8 * x + 1e6 * std::sin(x); });
  std::vector<double> x, y;
  for (const auto& row : data.Rows) x.push_back(TextToReal(row[0])), y.push_back(TextToReal(row[1]));
  const Line expected = LeastSquaresLine(x, y);

  // From all ones the solver alone stops at once: never a normal result.
  const TFitReport plain = Fit(data, "y = a + b*x", TFitRequest::TStartSearch::Never);
  ASSERT_EQ(plain.Status, TFitStatus::Ok) << plain.Error;
  if (std::abs(Param(plain.Main, "b") - expected.b) > 1e-3 * expected.b) EXPECT_FALSE(plain.Warnings.empty());

  const TFitReport report = Fit(data, "y = a + b*x");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "a"), expected.a, 1e-7 * expected.a) << Joined(report.Parametros);
  EXPECT_NEAR(Param(report.Main, "b"), expected.b, 1e-6 * expected.b);
  EXPECT_GT(*report.Main.Statistics.R2, 0.99);
}

TEST_F(Trust, AParameterInsideLnOrSqrtOfANegativeValueIsNeverReportedAsFitted) {
  // y = 2x + 3 written with sqrt(0 - b) and ln(0 - c): both sit outside their domain at the start 1,
  // where the language gives 0 and the parameter has no influence.
  const TDataTable data = Sample(Range(1, 1, 8), [](double x) { return 2 * x + 3; });
  struct Case {
    const char* equation;
    const char* name;
    double value;
  };
  for (const Case& c : {Case{"y = a*x + sqrt(0 - b)", "b", -9}, Case{"y = a*x + 3*ln(0 - c)", "c", -std::exp(1.0)}}) {
    SCOPED_TRACE(c.equation);
    const TFitReport plain = Fit(data, c.equation, TFitRequest::TStartSearch::Never);
    ASSERT_EQ(plain.Status, TFitStatus::Ok) << plain.Error;
    EXPECT_TRUE(HasWarning(plain.Main, std::string("'") + c.name + "' não tem influência")) << Joined(plain.Warnings);
    EXPECT_TRUE(HasWarning(plain.Main, std::string("'") + c.name + "' não saiu do valor inicial")) << Joined(plain.Warnings);

    const TFitReport searched = Fit(data, c.equation);
    ASSERT_EQ(searched.Status, TFitStatus::Ok) << searched.Error;
    EXPECT_NEAR(Param(searched.Main, c.name), c.value, 1e-6 * std::abs(c.value)) << Joined(searched.Parametros);
    EXPECT_NEAR(Param(searched.Main, "a"), 2, 1e-7);
  }
}

TEST_F(Trust, DifferentialModelSampledEverySixHours) {
  // Logistic growth y' = r*y*(1 - y/k) from y(0) = 1, sampled at 0, 6, ..., 72 h.
  const double r = 0.15, k = 8;
  auto logistic = [&](double t) { return k / (1 + (k - 1) * std::exp(-r * t)); };
  const TDataTable data = Sample(Range(0, 6, 13), logistic);
  TFitRequest request;
  request.Data = data;
  request.Equation = "y' = r*y*(1-y/k)";
  request.StartValues = {{"r", 0.1}, {"k", 5}, {"x0", 0}};
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "r"), r, 1e-5) << Joined(report.Parametros);
  EXPECT_NEAR(Param(report.Main, "k"), k, 1e-4);
  EXPECT_NEAR(Param(report.Main, "x0"), 0, 1e-4);
  EXPECT_FALSE(HasWarning(report.Main, "passo de integração")) << Joined(report.Main.Warnings);
  // The trajectory runs from 0 to the last time, in steps of 0.25.
  ASSERT_EQ(report.Main.Points.size(), 289u);
  EXPECT_DOUBLE_EQ(report.Main.Points.back().X, 72);

  // Times between the steps are read through the interpolation: the same data shifted by 0.1 h.
  TDataTable shifted{{"Tempo", "Valor"}, {}};
  for (double t : Range(0.1, 6, 13)) shifted.Rows.push_back({RealToText(t), RealToText(logistic(t - 0.1))});
  shifted.Rows.insert(shifted.Rows.begin(), {"0", RealToText(logistic(-0.1))});
  request.Data = shifted;
  report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "r"), r, 1e-5) << Joined(report.Parametros);

  // A step far too coarse for the data is said to be so.
  request.Data = data;
  request.IntegrationStep = 6;
  report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(HasWarning(report.Main, "passo de integração 6")) << Joined(report.Main.Warnings);
}

TEST_F(Trust, UncertaintyOfAStraightLineIsTheTextbookOne) {
  const std::vector<double> x = Range(0, 1, 9);
  std::vector<double> y;
  for (size_t i = 0; i < x.size(); ++i) y.push_back(1.5 + 0.8 * x[i] + Noise(static_cast<int>(i)));
  TDataTable data{{"x", "y"}, {}};
  for (size_t i = 0; i < x.size(); ++i) data.Rows.push_back({RealToText(x[i]), RealToText(y[i])});
  const Line expected = LeastSquaresLine(x, y);

  const TFitReport report = Fit(data, "y = a + b*x");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  const TParameterUncertainty& u = report.Main.Uncertainty;
  ASSERT_EQ(u.StdError.size(), 2u);
  ASSERT_TRUE(u.StdError[0] && u.StdError[1]);
  EXPECT_NEAR(*u.StdError[0], expected.seA, 1e-6 * expected.seA);
  EXPECT_NEAR(*u.StdError[1], expected.seB, 1e-6 * expected.seB);
  // t(0.975, 7) = 2.364624251592785.
  ASSERT_TRUE(u.Ci95[1].has_value());
  EXPECT_NEAR(u.Ci95[1]->first, Param(report.Main, "b") - 2.364624251592785 * expected.seB, 1e-9);
  EXPECT_NEAR(report.Main.Sse, expected.sse, 1e-9 * expected.sse);
  ASSERT_TRUE(report.Main.Criteria.Rmse && report.Main.Criteria.Aic && report.Main.Criteria.Bic);
  EXPECT_NEAR(*report.Main.Criteria.Rmse, std::sqrt(expected.sse / 9), 1e-9);
  for (size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(report.Main.Residuals[i], y[i] - report.Main.ModelY[i], 1e-12);
  EXPECT_TRUE(report.Warnings.empty()) << Joined(report.Warnings);
  EXPECT_EQ(report.Parametros[6].rfind("@Erro padrão de a = " + RealToText(*u.StdError[0]) + "; IC 95% = [", 0), 0u)
      << report.Parametros[6];
}

TEST_F(Trust, NoDegreesOfFreedomOrASingularJacobianGiveUndefinedErrors) {
  struct Case {
    const char* what;
    TDataTable data;
    const char* equation;
    const char* warning;
  };
  const Case cases[] = {
      {"as many rows as parameters", Sample({1, 2}, [](double x) { return 3 * x + 1; }), "y = a + b*x",
       "Sem graus de liberdade"},
      {"two parameters as one product", Sample(Range(0, 1, 6), [](double x) { return 6 * x; }), "y = a*b*x",
       "não podem ser distinguidos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFitReport report = Fit(c.data, c.equation);
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    for (const auto& se : report.Main.Uncertainty.StdError) EXPECT_FALSE(se.has_value());
    EXPECT_TRUE(HasWarning(report.Main, c.warning)) << Joined(report.Main.Warnings);
    bool undefined = false;
    for (const auto& l : report.Parametros)
      undefined = undefined || l == "@Erro padrão de a = indefinido; IC 95% = indefinido";
    EXPECT_TRUE(undefined) << Joined(report.Parametros);
  }
}

TEST_F(Trust, ASearchThatFindsNothingBetterKeepsTheStartFitAndItsWarnings) {
  // y = a*x on data the model cannot follow: every start ends on the same line, with R² below 0.
  const TDataTable data = Sample(Range(0, 1, 8), [](double x) { return 10 - 0.01 * x; });
  const TFitReport plain = Fit(data, "y = a*x", TFitRequest::TStartSearch::Never);
  const TFitReport report = Fit(data, "y = a*x");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.Main.Searched);
  EXPECT_EQ(report.Main.Start, report.Main.GivenStart);
  EXPECT_DOUBLE_EQ(Param(report.Main, "a"), Param(plain.Main, "a"));
  EXPECT_TRUE(HasWarning(report.Main, "R² negativo"));
  EXPECT_EQ(report.Parametros.back().rfind("@Aviso: ", 0), 0u);
}

TEST_F(Trust, TheSearchIsCancelledThroughTheProgressCallback) {
  const TDataTable data = Sample(Range(0, 8, 10), [](double x) { return 2 + 5 * std::exp(-std::exp(0.16 * (12 - x) + 1)); });
  TFitRequest request;
  request.Data = data;
  request.Equation = kGompertz;
  request.StartSearch = TFitRequest::TStartSearch::Never;
  const int plain = engine.RunFit(request).Main.SolverStatus.nfev;
  // Past the plain fit's evaluations the callback is the search's, and stopping there cancels the fit.
  request.StartSearch = TFitRequest::TStartSearch::Always;
  int calls = 0, last = 0;
  const TFitReport report = engine.RunFit(request, [&](int done, int) {
    last = done;
    return ++calls < plain + 50;
  });
  EXPECT_EQ(report.Status, TFitStatus::Cancelled);
  EXPECT_EQ(calls, plain + 50);
  EXPECT_GT(last, plain);
}

}  // namespace
