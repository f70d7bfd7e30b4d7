// Warnings for fits that look normal but are not, and the start-value search that mends the
// commonest of them: a start far from the optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "startsearch.h"

namespace {

// Returns true when any warning contains piece as a substring, so a case can match one fragment of
// a longer message; an empty list gives false.
bool Has(const std::vector<std::string>& warnings, const std::string& piece) {
  for (const auto& w : warnings)
    if (w.find(piece) != std::string::npos) return true;
  return false;
}

// The baseline input must give no warning at all: b moves from 1 to -0.3, and c moves only to
// 1.0000001, yet c still counts as moved. Each case then spoils one field of a copy and expects
// exactly that one warning.
TEST(DiagnoseFitTest, EachProblemGivesItsWarning) {
  TFitDiagnosticInput good;
  good.Names = {"a", "b", "c"};
  good.Start = {1, 1, 1};
  good.Values = {2.5, -0.3, 1.0000001};
  good.R2 = 0.98;
  good.ModelY = {1, 2, 3};
  EXPECT_TRUE(DiagnoseFit(good).empty());

  // what labels a failing case in the output, spoil changes one field of the input, and warning is
  // a fragment the single message must contain.
  struct Case {
    const char* what;
    void (*spoil)(TFitDiagnosticInput&);
    const char* warning;
  } cases[] = {
      {"budget", [](TFitDiagnosticInput& d) { d.Converged = false, d.MaxEvaluations = 800; },
       "não convergiu: parou no limite de 800 avaliações"},
      {"one unmoved", [](TFitDiagnosticInput& d) { d.Values[1] = 1; }, "O parâmetro 'b' não saiu do valor inicial"},
      {"all unmoved", [](TFitDiagnosticInput& d) { d.Values = d.Start; },
       "Os parâmetros 'a', 'b' e 'c' não saíram dos valores iniciais"},
      {"negative R²", [](TFitDiagnosticInput& d) { d.R2 = -0.16; }, "R² negativo"},
      {"overflow", [](TFitDiagnosticInput& d) { d.ModelY[1] = 1e38; }, "Na linha 2, o modelo dá um valor de estouro"},
      {"division", [](TFitDiagnosticInput& d) { d.ModelY[2] = -1e20; }, "Na linha 3"},
      {"nan", [](TFitDiagnosticInput& d) { d.ModelY[0] = std::nan(""); }, "Na linha 1"},
  };
  // Rows in the messages count from 1, so ModelY[1] is reported as "linha 2" and ModelY[0] as
  // "linha 1".
  for (const auto& c : cases) {
    // A fresh copy for each case keeps spoils from piling up; without it, "all unmoved" would
    // leave every later case with unmoved parameters and extra warnings.
    TFitDiagnosticInput input = good;
    c.spoil(input);
    auto warnings = DiagnoseFit(input);
    EXPECT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_TRUE(Has(warnings, c.warning)) << c.what << ": " << (warnings.empty() ? "none" : warnings[0]);
  }
}

// The modified Gompertz curve in the form the example library uses.
double Gompertz(const double* row, const double* p, void*) {
  // p: y0, a, mu, lag
  return p[0] + p[1] * std::exp(-std::exp(p[2] * std::exp(1.0) / p[1] * (p[3] - row[0]) + 1));
}

// rows hold each x value in its own vector, pointers holds the addresses of those buffers in the
// form FitCurve takes, y holds the noisy observations and truth holds the parameters that
// generated them.
struct Curve {
  std::vector<std::vector<double>> rows;
  std::vector<const double*> pointers;
  std::vector<double> y, truth;
};

// Growth curves like a lab's: 13 times over 0-72 h, irregular, noise of sd 0.1.
Curve MakeCurve(std::mt19937_64& generator) {
  std::uniform_real_distribution<double> u(0, 1);
  std::normal_distribution<double> noise(0, 0.1);
  Curve c;
  // True parameters are drawn as y0 in [1, 3], a in [3, 7], mu in [0.1, 0.7] and lag in [2, 12].
  c.truth = {1 + 2 * u(generator), 3 + 4 * u(generator), 0.1 + 0.6 * u(generator), 2 + 10 * u(generator)};
  for (int i = 0; i <= 12; ++i) {
    // Time 0 is exact, and time i is 6i shifted by up to ±1, so i = 12 gives a value between 71
    // and 73.
    const double t = i == 0 ? 0 : 6 * i + 2 * (u(generator) - 0.5);
    c.rows.push_back({t});
  }
  // Pointers are taken in a second pass, after every row has been pushed.
  for (const auto& r : c.rows) {
    c.pointers.push_back(r.data());
    c.y.push_back(Gompertz(r.data(), c.truth.data(), nullptr) + noise(generator));
  }
  return c;
}

// Fits from the true parameters and treats the result as the reference optimum; squaring
// status.fnorm gives the sum of squared residuals that the searches are compared with.
double OptimumSse(Curve& c) {
  std::vector<double> p = c.truth;
  lm_status_struct status;
  FitCurve(4, p.data(), 13, c.pointers.data(), c.y.data(), Gompertz, nullptr, lm_control_double, status);
  return status.fnorm * status.fnorm;
}

TEST(StartSearchTest, FindsTheOptimumOfGrowthCurvesFromAllOnes) {
  std::mt19937_64 generator(7);
  int plainFailures = 0, searchFailures = 0;
  const int curves = 20;
  for (int k = 0; k < curves; ++k) {
    Curve c = MakeCurve(generator);
    const double optimum = OptimumSse(c);
    const std::vector<double> ones(4, 1.0);
    std::vector<double> plain = ones;
    lm_status_struct status;
    try {
      FitCurve(4, plain.data(), 13, c.pointers.data(), c.y.data(), Gompertz, nullptr, lm_control_double, status);
      // The comparison is negated, so a NaN norm also counts as a failure; the 1e-6 factor allows
      // rounding above the optimum.
      if (!(status.fnorm * status.fnorm <= optimum * (1 + 1e-6))) ++plainFailures;
    } catch (...) {
      ++plainFailures;
    }
    TStartSearchResult found = SearchStartValues(4, ones.data(), 13, c.pointers.data(), c.y.data(), Gompertz,
                                                 nullptr, lm_control_double);
    ASSERT_TRUE(found.Found);
    // The search counts as a success only if it reaches the reference optimum within the same
    // relative 1e-6.
    if (!(found.Sse <= optimum * (1 + 1e-6))) ++searchFailures;
  }
  EXPECT_GT(plainFailures, curves / 2);  // the all-ones start is hopeless for most curves
  // At most 1 of the 20 curves may miss the optimum when the search is used.
  EXPECT_LE(searchFailures, 1);
}

// The picky model throws for a negative rate, so the search must skip those starts. Two runs from
// the same inputs must also agree in solution, start and evaluation count.
TEST(StartSearchTest, IsDeterministicAndSkipsFailingStarts) {
  std::mt19937_64 generator(11);
  Curve c = MakeCurve(generator);
  // The same curve, but the model refuses a negative rate, as sqrt would.
  auto picky = [](const double* row, const double* p, void* ctx) {
    if (p[2] < 0) throw std::runtime_error("negative rate");
    return Gompertz(row, p, ctx);
  };
  const std::vector<double> ones(4, 1.0);
  auto first = SearchStartValues(4, ones.data(), 13, c.pointers.data(), c.y.data(), picky, nullptr, lm_control_double);
  auto second = SearchStartValues(4, ones.data(), 13, c.pointers.data(), c.y.data(), picky, nullptr, lm_control_double);
  ASSERT_TRUE(first.Found);
  EXPECT_EQ(first.Solution, second.Solution);
  EXPECT_EQ(first.Start, second.Start);
  EXPECT_EQ(first.Evaluations, second.Evaluations);
  // The tolerance is relative to the SSE, for example 1e-6 of an SSE of 0.1 is 1e-7.
  EXPECT_NEAR(first.Sse, OptimumSse(c), 1e-6 * first.Sse);
}

// The callback returns false once done reaches 30, which asks the search to stop. The result must
// be marked cancelled, with at most one evaluation beyond those 30, and the reported total must be
// larger than what was done.
TEST(StartSearchTest, CancelsThroughProgressAndReportsIt) {
  std::mt19937_64 generator(3);
  Curve c = MakeCurve(generator);
  const std::vector<double> ones(4, 1.0);
  int calls = 0, lastTotal = 0;
  auto stopSoon = [&](int done, int total) {
    ++calls;
    lastTotal = total;
    return done < 30;
  };
  auto result = SearchStartValues(4, ones.data(), 13, c.pointers.data(), c.y.data(), Gompertz, nullptr,
                                  lm_control_double, stopSoon);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_LE(result.Evaluations, 31);
  EXPECT_GT(lastTotal, 30);
  // A model that is never finite finds nothing.
  auto broken = [](const double*, const double*, void*) { return std::nan(""); };
  // Every fit from every start gives NaN, so nothing is found; Cancelled stays false because no
  // callback was given.
  auto none = SearchStartValues(4, ones.data(), 13, c.pointers.data(), c.y.data(), broken, nullptr, lm_control_double);
  EXPECT_FALSE(none.Found);
  EXPECT_FALSE(none.Cancelled);
}

}  // namespace
