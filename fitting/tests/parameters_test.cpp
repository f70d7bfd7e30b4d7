// Fixed parameters and bounds: a fixed parameter fits as the constant written into the equation, an
// active bound holds the parameter on it with a warning, an inactive one changes nothing, and
// requests that cannot be honoured are refused with the parameter's name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "equationcheck.h"
#include "fit_samples.h"
#include "fitengine.h"
#include "globalfit.h"
#include "parameterspace.h"
#include "recording_host.h"
#include "value.h"

namespace {

// An infinite bound leaves that side of a parameter open.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A deterministic wobble standing for measurement noise.
double Wobble(double x) { return 0.04 * std::sin(7.3 * x + 0.4) + 0.02 * std::cos(3.1 * x); }

// True values are a = 2.5, b = 0.3 and c = 0.7; several tests expect b near 0.3.
TDataTable Decay() {
  return Sample(Range(0, 0.5, 16), [](double x) { return 2.5 * std::exp(-0.3 * x) + 0.7 + Wobble(x); });
}

// A logistic curve with carrying capacity 10 and rate 0.8, starting at y(0) = 10/(1 + 9) = 1.
TDataTable Logistic() {
  return Sample(Range(0, 1, 10), [](double t) { return 10 / (1 + 9 * std::exp(-0.8 * t)) + Wobble(t); });
}

// Members are built in declaration order, so the host exists before the interpreter and the
// interpreter before the engine. One engine serves every Fit call in a test.
class Parameters : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // StartSearch is Never, so each fit starts from the given or default values.
  // TheStartSearchStaysWithinTheBounds sets Always instead and expects Searched.
  TFitReport Fit(const TDataTable& data, const std::string& equation, std::map<std::string, double> start = {},
                 std::set<std::string> fixed = {}, std::map<std::string, TParameterBounds> bounds = {},
                 const std::string& compare = "") {
    TFitRequest request;
    request.Data = data;
    request.Equation = equation;
    request.StartValues = std::move(start);
    request.Fixed = std::move(fixed);
    request.Bounds = std::move(bounds);
    request.CompareEquation = compare;
    request.ExtendedReport = true;
    request.StartSearch = TFitRequest::TStartSearch::Never;
    return engine.RunFit(request);
  }
};

// Relative difference of a from b; the 1e-300 floor keeps a zero b from dividing by zero. For
// example, 1.0000001 against 1 gives 1e-7.
double Relative(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-300); }

// Returns ParamNames.size() when the name is absent, which is why callers assert the index is
// below the size before using it.
size_t Index(const TFitResult& r, const std::string& name) {
  return static_cast<size_t>(std::find(r.ParamNames.begin(), r.ParamNames.end(), name) - r.ParamNames.begin());
}

// True when a single warning contains both a and b.
bool HasWarningWith(const TFitResult& r, const std::string& a, const std::string& b = "") {
  for (const std::string& w : r.Warnings)
    if (w.find(a) != std::string::npos && w.find(b) != std::string::npos) return true;
  return false;
}

// --- fixed parameters ---

struct FixedCase {
  const char* label;
  // A function, so each case builds its own table.
  TDataTable (*data)();
  const char* equation;  // with the parameter
  const char* name;
  double value;
  const char* written;   // the same equation with the value written in
  // Includes the fixed parameter's value, the value it must be held at.
  std::map<std::string, double> start;
};

TEST_F(Parameters, AFixedParameterFitsAsTheConstantWrittenIn) {
  // length('abc')/3.0 is 1 and length('a') is 1, so the script cases describe the same curve as
  // their plain forms. The differential cases fix k at 10 or 9.5, near the generator's capacity.
  const FixedCase cases[] = {
      {"compiled", Decay, "y = a*exp(0 - b*x) + c", "c", 0.7, "y = a*exp(0 - b*x) + 0.7", {{"a", 2}, {"b", 0.5}, {"c", 0.7}}},
      {"fixed first", Decay, "y = c + a*exp(0 - b*x)", "c", 0.65, "y = 0.65 + a*exp(0 - b*x)", {{"c", 0.65}}},
      {"script", Decay, "y = (a*exp(0 - b*x) + c)*length('abc')/3.0", "c", 0.7,
       "y = (a*exp(0 - b*x) + 0.7)*length('abc')/3.0", {{"c", 0.7}}},
      {"differential", Logistic, "y' = r*y*(1 - y/k)", "k", 10, "y' = r*y*(1 - y/10)", {{"k", 10}, {"r", 0.5}}},
      {"differential, script", Logistic, "y' = r*y*(1 - y/k)*length('a')", "k", 9.5,
       "y' = r*y*(1 - y/9.5)*length('a')", {{"k", 9.5}, {"r", 0.5}}},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The written equation has no such parameter, so its start drops that name.
    std::map<std::string, double> writtenStart = c.start;
    writtenStart.erase(c.name);
    const TFitReport withFixed = Fit(c.data(), c.equation, c.start, {c.name});
    const TFitReport written = Fit(c.data(), c.written, writtenStart);
    ASSERT_EQ(withFixed.Status, TFitStatus::Ok) << withFixed.Error;
    ASSERT_EQ(written.Status, TFitStatus::Ok) << written.Error;
    const TFitResult& f = withFixed.Main;
    const TFitResult& w = written.Main;
    EXPECT_EQ(f.Compiled, w.Compiled);
    // The fixed fit still lists the fixed parameter, hence one more name.
    ASSERT_EQ(f.ParamNames.size(), w.ParamNames.size() + 1);

    const size_t k = Index(f, c.name);
    ASSERT_LT(k, f.ParamNames.size());
    // The value is exactly the given one: a fixed parameter is never moved.
    EXPECT_EQ(f.ParamValues[k], c.value);
    ASSERT_EQ(f.ParamFixed.size(), f.ParamNames.size());
    // Only the fixed parameter is flagged.
    for (size_t j = 0; j < f.ParamNames.size(); ++j) EXPECT_EQ(f.ParamFixed[j], j == k) << f.ParamNames[j];

    // Values agree to 1e-8; standard errors to the looser 1e-5.
    EXPECT_LE(Relative(f.Sse, w.Sse), 1e-8) << f.Sse << " " << w.Sse;
    for (size_t j = 0; j < w.ParamNames.size(); ++j) {
      EXPECT_LE(Relative(Param(f, w.ParamNames[j]), w.ParamValues[j]), 1e-8) << w.ParamNames[j];
      const auto& se = f.Uncertainty.StdError[Index(f, w.ParamNames[j])];
      ASSERT_TRUE(se.has_value() && w.Uncertainty.StdError[j].has_value()) << w.ParamNames[j];
      EXPECT_LE(Relative(*se, *w.Uncertainty.StdError[j]), 1e-5) << w.ParamNames[j];
    }
    // The figures count the fitted parameters only.
    ASSERT_TRUE(f.Statistics.R2Adjusted && w.Statistics.R2Adjusted && f.Statistics.MeanError && w.Statistics.MeanError);
    EXPECT_LE(Relative(*f.Statistics.R2Adjusted, *w.Statistics.R2Adjusted), 1e-8);
    EXPECT_LE(Relative(*f.Statistics.MeanError, *w.Statistics.MeanError), 1e-8);
    ASSERT_TRUE(f.Criteria.Aicc && w.Criteria.Aicc && f.Criteria.Bic && w.Criteria.Bic);
    // AICc and BIC are compared absolutely, since they can sit near zero or be negative, where a
    // relative bound fails.
    EXPECT_LE(std::abs(*f.Criteria.Aicc - *w.Criteria.Aicc), 1e-6);
    EXPECT_LE(std::abs(*f.Criteria.Bic - *w.Criteria.Bic), 1e-6);
    // Equal degrees of freedom: the fixed parameter takes none.
    EXPECT_EQ(f.Uncertainty.DegreesOfFreedom, w.Uncertainty.DegreesOfFreedom);

    // No standard error for the fixed one, and no warning that it never moved.
    EXPECT_FALSE(f.Uncertainty.StdError[k].has_value());
    EXPECT_FALSE(f.Uncertainty.Ci95[k].has_value());
    EXPECT_TRUE(f.Warnings.empty()) << f.Warnings.front();
    const std::vector<std::string>& lines = withFixed.Parametros;
    // The report gives the fixed value in the same text form RealToText produces, and "fixo" in
    // place of its error and interval.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "@" + std::string(c.name) + " = " + RealToText(c.value)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "@Erro padrão de " + std::string(c.name) + " = fixo; IC 95% = fixo"),
              lines.end());
  }
}

TEST_F(Parameters, EveryParameterFixedEvaluatesTheModelWithoutTheSolver) {
  const TDataTable data = Decay();
  // Every parameter fixed at the generator's values.
  const TFitReport report = Fit(data, "y = a*exp(0 - b*x) + c", {{"a", 2.5}, {"b", 0.3}, {"c", 0.7}}, {"a", "b", "c"});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  const TFitResult& r = report.Main;
  EXPECT_EQ(r.ParamValues, (std::vector<double>{2.5, 0.3, 0.7}));
  // No function evaluations: the model is evaluated once, without the solver.
  EXPECT_EQ(r.SolverStatus.nfev, 0);
  EXPECT_TRUE(r.Converged);
  EXPECT_FALSE(r.Searched);
  double sse = 0, mean = 0, sst = 0;
  // Mean of y, needed for the total sum of squares behind R².
  for (const auto& row : data.Rows) mean += TextToReal(row[1]) / static_cast<double>(data.Rows.size());
  for (size_t i = 0; i < data.Rows.size(); ++i) {
    const double x = TextToReal(data.Rows[i][0]), y = TextToReal(data.Rows[i][1]);
    EXPECT_NEAR(r.ModelY[i], 2.5 * std::exp(-0.3 * x) + 0.7, 1e-12);
    sse += (y - r.ModelY[i]) * (y - r.ModelY[i]);
    sst += (y - mean) * (y - mean);
  }
  EXPECT_NEAR(r.Sse, sse, 1e-12);
  // No fitted parameter: the adjusted R² is R² itself, and the mean error divides by m - 2.
  ASSERT_TRUE(r.Statistics.R2 && r.Statistics.R2Adjusted && r.Statistics.MeanError);
  EXPECT_NEAR(*r.Statistics.R2, 1 - sse / sst, 1e-12);
  EXPECT_NEAR(*r.Statistics.R2Adjusted, *r.Statistics.R2, 1e-12);
  EXPECT_NEAR(*r.Statistics.MeanError, std::sqrt(sse / static_cast<double>(data.Rows.size() - 2)), 1e-12);
  // No parameter is fitted, so none has a standard error.
  for (const auto& se : r.Uncertainty.StdError) EXPECT_FALSE(se.has_value());
  EXPECT_TRUE(r.Warnings.empty()) << r.Warnings.front();
}

TEST_F(Parameters, FixedParametersDoNotCountAgainstTheRows) {
  // Two rows lying exactly on y = 1 + 2x.
  const TDataTable two = Sample({0, 1}, [](double x) { return 1 + 2 * x; });
  // Three free parameters cannot be fitted to two rows.
  EXPECT_EQ(Fit(two, "y = a + b*x + c*x*x").Status, TFitStatus::Refused);
  // With c fixed, two free parameters meet two rows, and the fit is the line through both points.
  const TFitReport report = Fit(two, "y = a + b*x + c*x*x", {{"c", 0}}, {"c"});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "a"), 1, 1e-10);
  EXPECT_NEAR(Param(report.Main, "b"), 2, 1e-10);
}

// --- bounds ---

struct ActiveCase {
  const char* label;
  TParameterBounds bounds;
  // The bound itself, since the unbounded optimum lies outside the allowed range.
  double expected;  // where b must end
  // The word that must follow "limite " in the warning.
  const char* side;
};

TEST_F(Parameters, AnActiveBoundHoldsTheParameterOnItWithAWarning) {
  // The unbounded optimum has b near -0.5.
  const TDataTable data = Sample(Range(0, 1, 12), [](double x) { return 3 - 0.5 * x + Wobble(x); });
  // With b near -0.5 unbounded, a lower bound of 0 or -0.3 holds b from below, and an upper bound
  // of -0.7 or -0.6 holds it from above.
  const ActiveCase cases[] = {
      {"lower", {0, kInf}, 0, "inferior"},
      {"both, lower active", {-0.3, 2}, -0.3, "inferior"},
      {"upper", {-kInf, -0.7}, -0.7, "superior"},
      {"both, upper active", {-5, -0.6}, -0.6, "superior"},
  };
  for (const ActiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TFitReport bounded = Fit(data, "y = a + b*x", {}, {}, {{"b", c.bounds}});
    ASSERT_EQ(bounded.Status, TFitStatus::Ok) << bounded.Error;
    // Exact equality: the reported value is the bound itself, not a point close to it.
    EXPECT_EQ(Param(bounded.Main, "b"), c.expected);
    EXPECT_TRUE(HasWarningWith(bounded.Main, "'b'", std::string("limite ") + c.side)) << bounded.Main.Warnings.size();
    // The free parameter a gets no bound warning.
    EXPECT_FALSE(HasWarningWith(bounded.Main, "'a'"));
    // a is then the best a for b on the bound.
    const TFitReport onBound = Fit(data, "y = a + b*x", {{"b", c.expected}}, {"b"});
    ASSERT_EQ(onBound.Status, TFitStatus::Ok) << onBound.Error;
    EXPECT_LE(Relative(Param(bounded.Main, "a"), Param(onBound.Main, "a")), 1e-8);
  }
}

TEST_F(Parameters, AnActiveBoundHoldsInADifferentialModel) {
  for (const char* equation : {"y' = r*y*(1 - y/k)", "y' = r*y*(1 - y/k)*length('a')"}) {
    SCOPED_TRACE(equation);
    // The generator's rate is 0.8, so the bound [0, 0.5] holds r at its upper end.
    const TFitReport report = Fit(Logistic(), equation, {{"k", 8}, {"r", 0.3}}, {}, {{"r", {0, 0.5}}});
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    EXPECT_EQ(Param(report.Main, "r"), 0.5);
    EXPECT_TRUE(HasWarningWith(report.Main, "'r'", "limite superior"));
    // k is the best k for r on the bound.
    const TFitReport onBound = Fit(Logistic(), equation, {{"k", 8}, {"r", 0.5}}, {"r"});
    ASSERT_EQ(onBound.Status, TFitStatus::Ok) << onBound.Error;
    // A looser 1e-6 than the algebraic case's 1e-8.
    EXPECT_LE(Relative(Param(report.Main, "k"), Param(onBound.Main, "k")), 1e-6);
  }
}

struct InsideCase {
  const char* label;
  const char* equation;
  std::map<std::string, TParameterBounds> bounds;
};

// Bounds that do not bind at the optimum must leave the fit as it is without them.
TEST_F(Parameters, AnOptimumInsideTheBoundsIsTheUnboundedOne) {
  const InsideCase cases[] = {
      {"both sides", "y = a*exp(0 - b*x) + c", {{"a", {0, 10}}, {"b", {0.01, 3}}, {"c", {-5, 5}}}},
      {"one side each", "y = a*exp(0 - b*x) + c", {{"a", {0, kInf}}, {"b", {-kInf, 5}}, {"c", {0.1, kInf}}}},
      {"some bounded", "y = a*exp(0 - b*x) + c", {{"b", {0, kInf}}}},
      {"script", "y = (a*exp(0 - b*x) + c)*length('abc')/3.0", {{"a", {0, 10}}, {"b", {0, kInf}}}},
  };
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::map<std::string, double> start = {{"a", 2}, {"b", 0.5}, {"c", 1}};
    const TFitReport free = Fit(Decay(), c.equation, start);
    const TFitReport bounded = Fit(Decay(), c.equation, start, {}, c.bounds);
    ASSERT_EQ(free.Status, TFitStatus::Ok) << free.Error;
    ASSERT_EQ(bounded.Status, TFitStatus::Ok) << bounded.Error;
    // Inactive bounds raise no warning.
    EXPECT_TRUE(bounded.Main.Warnings.empty()) << bounded.Main.Warnings.front();
    for (size_t k = 0; k < free.Main.ParamNames.size(); ++k) {
      SCOPED_TRACE(free.Main.ParamNames[k]);
      // Index k is shared by both fits, which list the same equation's parameters in the same
      // order.
      EXPECT_LE(Relative(bounded.Main.ParamValues[k], free.Main.ParamValues[k]), 1e-6);
      ASSERT_TRUE(bounded.Main.Uncertainty.StdError[k] && free.Main.Uncertainty.StdError[k]);
      // Standard errors need only agree to 1e-3, looser than the values.
      EXPECT_LE(Relative(*bounded.Main.Uncertainty.StdError[k], *free.Main.Uncertainty.StdError[k]), 1e-3);
    }
    EXPECT_LE(Relative(bounded.Main.Sse, free.Main.Sse), 1e-9);
  }
}

TEST_F(Parameters, TheStartSearchStaysWithinTheBounds) {
  // From a start far off, the search must find the curve without leaving b's range.
  TFitRequest request;
  request.Data = Decay();
  request.Equation = "y = a*exp(0 - b*x) + c";
  // b starts at 0.05, far from its true 0.3.
  request.StartValues = {{"b", 0.05}};
  request.Bounds = {{"b", {0.01, 0.9}}, {"c", {0, 2}}};
  request.StartSearch = TFitRequest::TStartSearch::Always;
  const TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.Main.Searched);
  EXPECT_NEAR(Param(report.Main, "b"), 0.3, 0.05);
  const size_t b = Index(report.Main, "b"), c = Index(report.Main, "c");
  // Start holds the start the solver actually used after the search, which must lie within the
  // bounds.
  EXPECT_GE(report.Main.Start[b], 0.01);
  EXPECT_LE(report.Main.Start[b], 0.9);
  EXPECT_GE(report.Main.Start[c], 0);
  EXPECT_LE(report.Main.Start[c], 2);

  // A fixed parameter is left out of the search: it stays at its value, in the start and the result.
  request.Fixed = {"c"};
  request.StartValues["c"] = 0.75;
  const TFitReport fixed = engine.RunFit(request);
  ASSERT_EQ(fixed.Status, TFitStatus::Ok) << fixed.Error;
  EXPECT_TRUE(fixed.Main.Searched);
  EXPECT_EQ(Param(fixed.Main, "c"), 0.75);
  EXPECT_EQ(fixed.Main.Start[c], 0.75);
  EXPECT_NEAR(Param(fixed.Main, "b"), 0.3, 0.05);
}

TEST_F(Parameters, StartsAreMovedIntoTheirBounds) {
  const TDataTable data = Decay();
  // Given on the lower bound: moved just inside, so the solver can move it.
  TFitReport onBound = Fit(data, "y = a*exp(0 - b*x) + c", {{"b", 0}}, {}, {{"b", {0, kInf}}});
  ASSERT_EQ(onBound.Status, TFitStatus::Ok) << onBound.Error;
  const size_t b = Index(onBound.Main, "b");
  EXPECT_GT(onBound.Main.GivenStart[b], 0);
  EXPECT_LT(onBound.Main.GivenStart[b], 1e-3);
  EXPECT_NEAR(Param(onBound.Main, "b"), 0.3, 0.05);
  // Not given, and the usual 1 outside the range: the middle of the range.
  TFitReport implicit = Fit(data, "y = a*exp(0 - b*x) + c", {}, {}, {{"b", {0.1, 0.5}}});
  ASSERT_EQ(implicit.Status, TFitStatus::Ok) << implicit.Error;
  // Index b from the first fit applies here as well. The middle of [0.1, 0.5] is 0.3.
  EXPECT_DOUBLE_EQ(implicit.Main.GivenStart[b], 0.3);
  // A range of one value fixes the parameter there.
  TFitReport single = Fit(data, "y = a*exp(0 - b*x) + c", {}, {}, {{"b", {0.25, 0.25}}});
  ASSERT_EQ(single.Status, TFitStatus::Ok) << single.Error;
  EXPECT_EQ(Param(single.Main, "b"), 0.25);
  EXPECT_TRUE(single.Main.ParamFixed[b]);
}

// A parameter held on its bound is flagged, and its report line says "no limite" rather than
// an error and interval that do not hold there; the others keep theirs.
TEST_F(Parameters, AParameterOnItsBoundIsFlaggedAndHasNoInterval) {
  // b's range [0, 0.1] lies below the generator's 0.3, so the fit holds b at the upper end, 0.1.
  const TFitReport report = Fit(Decay(), "y = a*exp(0 - b*x) + c", {{"b", 0.05}}, {}, {{"b", {0.0, 0.1}}});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  const TFitResult& fit = report.Main;
  ASSERT_EQ(fit.ParamOnBound.size(), fit.ParamNames.size());
  // Only b is on a bound; a and c are not.
  for (size_t k = 0; k < fit.ParamNames.size(); ++k) EXPECT_EQ(fit.ParamOnBound[k], fit.ParamNames[k] == "b") << fit.ParamNames[k];
  EXPECT_EQ(Param(fit, "b"), 0.1);
  const std::vector<std::string> lines = UncertaintyLines(fit);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@Erro padrão de b = no limite; IC 95% = no limite"), lines.end());
  // a keeps its own error and interval.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "@Erro padrão de a = no limite; IC 95% = no limite"), lines.end());
  // Inside its bounds nothing is flagged.
  const TFitReport inside = Fit(Decay(), "y = a*exp(0 - b*x) + c", {}, {}, {{"b", {0.0, 2.0}}});
  ASSERT_EQ(inside.Status, TFitStatus::Ok) << inside.Error;
  for (bool onBound : inside.Main.ParamOnBound) EXPECT_FALSE(onBound);
}

// y(0) of a differential fit is x0 + min(y), with x0's standard error and x0's interval moved by
// min(y); an algebraic fit has none.
TEST_F(Parameters, DifferentialFitGivesYAtZero) {
  // 3·exp(0.3t) plus noise: y(0) is 3 + Wobble(0), about 3.036, within the 0.1 tolerance below.
  const TDataTable growth = Sample(Range(0, 1, 8), [](double t) { return 3 * std::exp(0.3 * t) + Wobble(t); });
  double minY = kInf;
  for (const auto& row : growth.Rows) minY = std::min(minY, static_cast<double>(TextToReal(row[1])));
  const TFitReport report = Fit(growth, "y' = r*y");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  const TFitResult& fit = report.Main;
  // A differential fit lists x0 first.
  ASSERT_EQ(fit.ParamNames.at(0), "x0");
  const std::optional<TInitialValue> initial = InitialValue(fit);
  ASSERT_TRUE(initial.has_value());
  EXPECT_EQ(initial->MinY, minY);
  // Exact sums: y(0) and its interval are x0's shifted by min(y), and the standard error is x0's
  // unchanged.
  EXPECT_EQ(initial->Value, fit.ParamValues[0] + minY);
  EXPECT_EQ(initial->StdError, fit.Uncertainty.StdError[0]);
  ASSERT_TRUE(initial->Ci95 && fit.Uncertainty.Ci95[0]);
  EXPECT_EQ(initial->Ci95->first, fit.Uncertainty.Ci95[0]->first + minY);
  EXPECT_EQ(initial->Ci95->second, fit.Uncertainty.Ci95[0]->second + minY);
  EXPECT_NEAR(initial->Value, 3, 0.1);
  const std::vector<std::string> lines = UncertaintyLines(fit);
  // Exactly one report line starts with the y(0) prefix; rfind at position 0 tests for a prefix.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("@y(0) = x0 + min(y) = ", 0) == 0; }),
            1);
  // An algebraic fit has no y(0).
  EXPECT_FALSE(InitialValue(Fit(growth, "y = a*exp(b*x)").Main).has_value());
}

// --- refusals ---

struct Refusal {
  const char* label;
  std::map<std::string, double> start;
  std::set<std::string> fixed;
  std::map<std::string, TParameterBounds> bounds;
  // A comparison equation; empty for none.
  std::string compare;
  const char* words;  // the message must name the parameter with these
};

TEST_F(Parameters, SettingsThatCannotHoldAreRefusedNamingTheParameter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Covers crossed bounds, NaN bounds, a range with no finite value, starts outside their bounds
  // (named with the value in parentheses) and names found in no equation, whether or not a
  // comparison equation is given.
  const Refusal cases[] = {
      {"lower above upper", {}, {}, {{"b", {2, 1}}}, "", "'b'"},
      {"NaN lower", {}, {}, {{"b", {nan, 1}}}, "", "'b'"},
      {"NaN upper", {}, {}, {{"b", {0, nan}}}, "", "'b'"},
      {"no value fits", {}, {}, {{"b", {kInf, kInf}}}, "", "'b'"},
      {"start below", {{"b", -1}}, {}, {{"b", {0, kInf}}}, "", "'b' (-1)"},
      {"start above", {{"b", 4}}, {}, {{"b", {0, 3}}}, "", "'b' (4)"},
      {"fixed start outside", {{"c", 9}}, {"c"}, {{"c", {0, 2}}}, "", "'c' (9)"},
      {"fixed name unknown", {}, {"q"}, {}, "", "'q'"},
      {"bounds name unknown", {}, {}, {{"q", {0, 1}}}, "", "'q'"},
      {"fixed name in neither equation", {}, {"q"}, {}, "y = a + b*x", "'q'"},
      {"bounds name in neither equation", {}, {}, {{"q", {0, 1}}}, "y = a + b*x", "'q'"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.label);
    const TFitReport report = Fit(Decay(), "y = a*exp(0 - b*x) + c", c.start, c.fixed, c.bounds, c.compare);
    EXPECT_EQ(report.Status, TFitStatus::Refused);
    EXPECT_NE(report.Error.find(c.words), std::string::npos) << report.Error;
    // A refused fit produces no report lines.
    EXPECT_TRUE(report.Parametros.empty());
  }
}

TEST_F(Parameters, ANameOfTheComparisonEquationOnlyIsAccepted) {
  // q occurs only in the comparison equation, yet fixing it and giving it a start is accepted.
  const TFitReport report =
      Fit(Decay(), "y = a*exp(0 - b*x) + c", {{"q", 0.5}}, {"q"}, {{"a", {0, kInf}}}, "y = a*exp(0 - b*x) + q");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  ASSERT_TRUE(report.HasComparison);
  EXPECT_EQ(Param(report.Comparison, "q"), 0.5);
  // The setting applies to the comparison fit alone; the main fit's c stays free.
  EXPECT_TRUE(report.Comparison.ParamFixed[Index(report.Comparison, "q")]);
  EXPECT_FALSE(report.Main.ParamFixed[Index(report.Main, "c")]);
}

// --- the transformation ---

TEST(ParameterSpace, TransformationStaysInsideAndRoundTrips) {
  // Ranges that are half-open either way, narrow, finite and fully open.
  const TParameterBounds ranges[] = {{0, kInf}, {-kInf, 3}, {-2, 5}, {1e-6, 1e-3}, {-kInf, kInf}};
  for (const TParameterBounds& b : ranges) {
    // Solver values from -1e6 to 1e5 must map into the range, extremes included.
    for (double u : {-1e6, -30.0, -1.0, -1e-4, 0.0, 0.3, 2.0, 1e5}) {
      const double x = BoundedValue(u, b);
      EXPECT_GE(x, b.Lower);
      EXPECT_LE(x, b.Upper);
    }
    // Two probes per range: a quarter of the way in (Lower + 0.25 when Upper is infinite), and
    // just under a finite Upper, or 7. For {-2, 5} these are -0.25 and 4.99993. With Lower at
    // -infinity the first is not finite and is skipped.
    for (double x : {b.Lower + 0.25 * (std::isfinite(b.Upper) ? b.Upper - b.Lower : 1.0),
                     std::isfinite(b.Upper) ? b.Upper - 1e-5 * (b.Upper - (std::isfinite(b.Lower) ? b.Lower : 0)) : 7.0}) {
      if (!std::isfinite(x)) continue;
      // SolverValue and BoundedValue must invert each other to 1e-12 relative.
      EXPECT_NEAR(BoundedValue(SolverValue(x, b), b), x, 1e-12 * std::max(1.0, std::abs(x)));
    }
  }
  // A fully open range passes values through unchanged in both directions.
  EXPECT_EQ(SolverValue(4.5, {-kInf, kInf}), 4.5);
  EXPECT_EQ(BoundedValue(4.5, {-kInf, kInf}), 4.5);
}

// Counting, listing and refusing the parameters of a large equation take time in proportion to its
// size: 20,000 parameters are listed in order, and refused for want of rows, by the equation's
// review, the single fit and the global fit alike.
TEST_F(Parameters, AnEquationOfTwentyThousandParametersIsListedAndRefused) {
  constexpr int kCount = 20000;
  // Builds "y = 0 + p0*x + p1*x + …" up to p19999, with the expected names in order.
  std::string equation = "y = 0";
  std::vector<std::string> expected;
  for (int k = 0; k < kCount; ++k) {
    expected.push_back("p" + std::to_string(k));
    equation += " + " + expected.back() + "*x";
  }
  const TDataTable data = Decay();
  EXPECT_EQ(ReviewEquation(equation, {"x", "y"}).Parameters, expected);

  const TFitReport single = Fit(data, equation);
  EXPECT_EQ(single.Status, TFitStatus::Refused);
  // The refusal states the parameter count.
  EXPECT_NE(single.Error.find("20000"), std::string::npos) << single.Error.substr(0, 200);

  TGlobalFitRequest global;
  global.Equation = equation;
  for (const char* name : {"primeiro", "segundo"}) {
    TGlobalDataset dataset;
    dataset.Name = name;
    dataset.Data = data;
    global.Datasets.push_back(dataset);
  }
  // p0 is shared between the two datasets; every other parameter is local to each.
  global.Shared = {"p0"};
  std::string error;
  // The global fit lists the equation's 20,000 names in their order.
  EXPECT_EQ(GlobalParameterNames(engine, global, error), expected) << error;
  const TGlobalFitReport report = RunGlobalFit(engine, global);
  EXPECT_EQ(report.Status, TFitStatus::Refused);
  // One shared value and each dataset's 19,999 local ones.
  EXPECT_NE(report.Error.find("39999"), std::string::npos) << report.Error.substr(0, 200);
}

}  // namespace
