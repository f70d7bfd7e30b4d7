// Standard errors, confidence intervals, correlations and information criteria, checked against
// closed forms, NIST's certified standard deviations and a direct log-likelihood.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "uncertainty.h"

namespace {

double Line(const double* row, const double* par, void*) { return par[0] + par[1] * row[0]; }

struct Rows {
  std::vector<std::vector<double>> values;
  std::vector<const double*> pointers;
  explicit Rows(const std::vector<double>& x) {
    for (double v : x) values.push_back({v});
    for (const auto& r : values) pointers.push_back(r.data());
  }
};

// The straight line has closed forms: var(b) = s²/Sxx, var(a) = s²(1/m + x̄²/Sxx),
// cov(a, b) = -s² x̄/Sxx.
TEST(ParameterUncertaintyTest, StraightLineMatchesClosedForms) {
  const std::vector<double> x = {1, 2, 3, 4, 5}, y = {2.1, 3.9, 6.2, 7.8, 10.1};
  Rows rows(x);
  const double m = 5, xMean = 3, sxx = 10;
  double sxy = 0;
  for (size_t i = 0; i < 5; ++i) sxy += (x[i] - xMean) * y[i];
  const double b = sxy / sxx, a = (2.1 + 3.9 + 6.2 + 7.8 + 10.1) / m - b * xMean;
  double sse = 0;
  for (size_t i = 0; i < 5; ++i) sse += std::pow(y[i] - a - b * x[i], 2);
  const double s2 = sse / 3;
  const std::vector<double> par = {a, b};

  auto jacobian = NumericJacobian(2, par.data(), 5, rows.pointers.data(), Line, nullptr);
  TParameterUncertainty u = ParameterUncertainty(jacobian, 5, {"a", "b"}, par, sse);
  EXPECT_TRUE(u.Warnings.empty());
  EXPECT_EQ(u.Rank, 2);
  EXPECT_EQ(u.DegreesOfFreedom, 3);
  ASSERT_TRUE(u.StdError[0] && u.StdError[1]);
  const double seA = std::sqrt(s2 * (1 / m + xMean * xMean / sxx)), seB = std::sqrt(s2 / sxx);
  EXPECT_NEAR(*u.StdError[0], seA, 1e-8 * seA);
  EXPECT_NEAR(*u.StdError[1], seB, 1e-8 * seB);
  // t(0.975, 3) = 3.18244630528371
  ASSERT_TRUE(u.Ci95[1]);
  EXPECT_NEAR(u.Ci95[1]->first, b - 3.18244630528371 * seB, 1e-9);
  EXPECT_NEAR(u.Ci95[1]->second, b + 3.18244630528371 * seB, 1e-9);
  ASSERT_TRUE(u.CorrelationAt(0, 1));
  EXPECT_NEAR(*u.CorrelationAt(0, 1), -s2 * xMean / sxx / (seA * seB), 1e-9);
  EXPECT_NEAR(*u.CorrelationAt(1, 0), *u.CorrelationAt(0, 1), 1e-15);
  EXPECT_DOUBLE_EQ(*u.CorrelationAt(0, 0), 1.0);
}

// NIST StRD Misra1a at its certified solution: the certified standard deviations of the estimates
// are 2.7070075241E+00 and 7.2668688436E-06.
TEST(ParameterUncertaintyTest, MatchesNistCertifiedStandardDeviations) {
  const std::vector<double> x = {77.6,  114.9, 141.1, 190.8, 239.9, 289.0, 332.8,
                                 378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0};
  Rows rows(x);
  const std::vector<double> par = {2.3894212918E+02, 5.5015643181E-04};
  auto model = [](const double* row, const double* b, void*) { return b[0] * (1 - std::exp(-b[1] * row[0])); };
  auto jacobian = NumericJacobian(2, par.data(), 14, rows.pointers.data(), model, nullptr);
  TParameterUncertainty u = ParameterUncertainty(jacobian, 14, {"b1", "b2"}, par, 1.2455138894E-01);
  ASSERT_TRUE(u.StdError[0] && u.StdError[1]);
  EXPECT_NEAR(*u.StdError[0] / 2.7070075241E+00, 1, 1e-6);
  EXPECT_NEAR(*u.StdError[1] / 7.2668688436E-06, 1, 1e-6);
  // Strongly but not hopelessly correlated: no warning.
  EXPECT_TRUE(u.Warnings.empty());
}

// Parameters that the data cannot identify leave every figure undefined, with a warning that says why.
TEST(ParameterUncertaintyTest, UnidentifiableParametersAreUndefinedAndWarned) {
  Rows rows({1, 2, 3, 4, 5, 6});
  const std::vector<double> par = {2, 3};
  struct Case {
    const char* what;
    TModelFunction model;
    int m;
    const char* warning;  // a piece of the expected warning
  } cases[] = {
      {"product a*b", [](const double* r, const double* p, void*) { return p[0] * p[1] * r[0]; }, 6,
       "Jacobiano singular, posto 1 de 2"},
      {"b without influence", [](const double* r, const double* p, void*) { return p[0] * r[0] + 0 * p[1]; }, 6,
       "O parâmetro 'b' não tem influência"},
      {"no degrees of freedom", Line, 2, "Sem graus de liberdade (2 linhas para 2 parâmetros)"},
      {"non-finite derivative", [](const double* r, const double* p, void*) { return std::sqrt(-p[0]) * r[0]; }, 6,
       "não tem derivadas finitas"},
  };
  for (const auto& c : cases) {
    auto jacobian = NumericJacobian(2, par.data(), c.m, rows.pointers.data(), c.model, nullptr);
    TParameterUncertainty u = ParameterUncertainty(jacobian, c.m, {"a", "b"}, par, 1.0);
    EXPECT_FALSE(u.StdError[0] || u.StdError[1] || u.Ci95[0] || u.Ci95[1]) << c.what;
    bool found = false;
    for (const auto& w : u.Warnings) found = found || w.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": " << (u.Warnings.empty() ? "no warning" : u.Warnings[0]);
  }
}

TEST(ParameterUncertaintyTest, WarnsOfNearlyCollinearParameters) {
  // Over x = 100, 101, ..., 109 the intercept and slope of a line are almost interchangeable:
  // their correlation is -x̄/sqrt(x̄² + var(x)) = -104.5/sqrt(104.5² + 8.25) = -0.999622.
  std::vector<double> x;
  for (int i = 0; i < 10; ++i) x.push_back(100 + i);
  Rows rows(x);
  const std::vector<double> par = {1, 2};
  auto jacobian = NumericJacobian(2, par.data(), 10, rows.pointers.data(), Line, nullptr);
  TParameterUncertainty u = ParameterUncertainty(jacobian, 10, {"a", "b"}, par, 1e-5);
  ASSERT_EQ(u.Warnings.size(), 1u);
  EXPECT_NE(u.Warnings[0].find("Os parâmetros 'a' e 'b' têm correlação -0.99962"), std::string::npos) << u.Warnings[0];
  EXPECT_TRUE(u.StdError[0] && u.StdError[1]);  // still computed: the warning says how to read them
}

// The criteria follow the Gaussian log-likelihood at the maximum-likelihood variance sse/m,
// summed here point by point from the normal density.
TEST(InformationCriteriaTest, FollowTheLogLikelihood) {
  const std::vector<double> residuals = {0.3, -0.1, 0.2, -0.4, 0.1, 0.05, -0.15};
  const int m = 7, n = 2;
  double sse = 0;
  for (double r : residuals) sse += r * r;
  boost::math::normal density(0, std::sqrt(sse / m));
  double logL = 0;
  for (double r : residuals) logL += std::log(boost::math::pdf(density, r));
  TInformationCriteria c = InformationCriteria(sse, m, n);
  ASSERT_TRUE(c.Rmse && c.Aic && c.Aicc && c.Bic);
  EXPECT_NEAR(*c.Rmse, std::sqrt(sse / m), 1e-15);
  EXPECT_NEAR(*c.Aic, -2 * logL + 2 * 3, 1e-10);
  EXPECT_NEAR(*c.Aicc, -2 * logL + 2 * 3 + 2.0 * 3 * 4 / (7 - 3 - 1), 1e-10);
  EXPECT_NEAR(*c.Bic, -2 * logL + 3 * std::log(7.0), 1e-10);
}

TEST(InformationCriteriaTest, FiguresWithoutValue) {
  TInformationCriteria noRows = InformationCriteria(1.0, 0, 2);
  EXPECT_FALSE(noRows.Rmse || noRows.Aic || noRows.Aicc || noRows.Bic);
  TInformationCriteria exact = InformationCriteria(0.0, 5, 2);  // a perfect fit has no likelihood maximum
  ASSERT_TRUE(exact.Rmse);
  EXPECT_EQ(*exact.Rmse, 0.0);
  EXPECT_FALSE(exact.Aic || exact.Aicc || exact.Bic);
  TInformationCriteria few = InformationCriteria(1.0, 4, 2);  // m - k - 1 = 0
  EXPECT_TRUE(few.Aic && few.Bic);
  EXPECT_FALSE(few.Aicc);
}

}  // namespace
