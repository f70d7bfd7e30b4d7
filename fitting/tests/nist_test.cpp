// Fits of the NIST StRD nonlinear regression problems (Statistical Reference Datasets,
// https://www.itl.nist.gov/div898/strd/nls/nls_main.shtml) from both published starting points,
// checked against the certified parameters and residual sum of squares: once through the whole
// fit run with the equation in the script language, once through FitCurve with the model in C++.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fitengine.h"
#include "recording_host.h"

namespace {

// Misra1a and Misra1b share their data: 14 observations of the same adsorption study.
const char* const kMisraData = R"(10.07E0      77.6E0
                               14.73E0     114.9E0
                               17.94E0     141.1E0
                               23.93E0     190.8E0
                               29.61E0     239.9E0
                               35.18E0     289.0E0
                               40.02E0     332.8E0
                               44.82E0     378.4E0
                               50.76E0     434.8E0
                               55.05E0     477.3E0
                               61.01E0     536.8E0
                               66.40E0     593.1E0
                               75.47E0     689.1E0
                               81.78E0     760.0E0)";

using CppModel = double (*)(double x, const double* b);

struct NistProblem {
  const char* name;
  const char* equation;  // the model in the script language
  CppModel model;        // the same model in C++
  std::vector<double> start1, start2, certified;
  double certifiedRss;
  // Digits of agreement (log relative error) every parameter and the residual sum of squares must
  // reach: through the interpreter, whose numbers pass between operations as 15-digit texts, and
  // through FitCurve on doubles.
  double scriptDigits, solverDigits;
  // The observations as the NIST file lists them: "y x" per line.
  const char* observations;
};

// The StRD data and certified values. Each observation block is copied unchanged from the
// dataset's file; the models use "0 - ..." and products where the file writes "-" and "**".
const std::vector<NistProblem>& Problems() {
  static const std::vector<NistProblem> problems = {
      // Misra1a: Misra, D., NIST (1978), dental research monomolecular adsorption. Lower difficulty.
      {"Misra1a", "y = b1*(1-exp(0-b2*x))", [](double x, const double* b) { return b[0] * (1 - std::exp(-b[1] * x)); },
       {500, 0.0001}, {250, 0.0005}, {2.3894212918E+02, 5.5015643181E-04}, 1.2455138894E-01, 7, 8.5,
       kMisraData},
      // Chwirut2: Chwirut, D., NIST (197?), ultrasonic reference block study. Lower difficulty.
      {"Chwirut2", "y = exp(0-b1*x)/(b2+b3*x)",
       [](double x, const double* b) { return std::exp(-b[0] * x) / (b[1] + b[2] * x); }, {0.1, 0.01, 0.02},
       {0.15, 0.008, 0.010}, {1.6657666537E-01, 5.1653291286E-03, 1.2150007096E-02}, 5.1304802941E+02, 6.5, 7.5,
       R"(92.9000E0     0.500E0
          57.1000E0     1.000E0
          31.0500E0     1.750E0
          11.5875E0     3.750E0
           8.0250E0     5.750E0
          63.6000E0     0.875E0
          21.4000E0     2.250E0
          14.2500E0     3.250E0
           8.4750E0     5.250E0
          63.8000E0     0.750E0
          26.8000E0     1.750E0
          16.4625E0     2.750E0
           7.1250E0     4.750E0
          67.3000E0     0.625E0
          41.0000E0     1.250E0
          21.1500E0     2.250E0
           8.1750E0     4.250E0
          81.5000E0      .500E0
          13.1200E0     3.000E0
          59.9000E0      .750E0
          14.6200E0     3.000E0
          32.9000E0     1.500E0
           5.4400E0     6.000E0
          12.5600E0     3.000E0
           5.4400E0     6.000E0
          32.0000E0     1.500E0
          13.9500E0     3.000E0
          75.8000E0      .500E0
          20.0000E0     2.000E0
          10.4200E0     4.000E0
          59.5000E0      .750E0
          21.6700E0     2.000E0
           8.5500E0     5.000E0
          62.0000E0      .750E0
          20.2000E0     2.250E0
           7.7600E0     3.750E0
           3.7500E0     5.750E0
          11.8100E0     3.000E0
          54.7000E0      .750E0
          23.7000E0     2.500E0
          11.5500E0     4.000E0
          61.3000E0      .750E0
          17.7000E0     2.500E0
           8.7400E0     4.000E0
          59.2000E0      .750E0
          16.3000E0     2.500E0
           8.6200E0     4.000E0
          81.0000E0      .500E0
           4.8700E0     6.000E0
          14.6200E0     3.000E0
          81.7000E0      .500E0
          17.1700E0     2.750E0
          81.3000E0      .500E0
          28.9000E0     1.750E0)"},
      // DanWood: Daniel, C. and F. S. Wood (1980), Fitting Equations to Data. Lower difficulty.
      {"DanWood", "y = b1*pow(x, b2)", [](double x, const double* b) { return b[0] * std::pow(x, b[1]); }, {1, 5},
       {0.7, 4}, {7.6886226176E-01, 3.8604055871E+00}, 4.3173084083E-03, 7, 8.5,
       R"(2.138E0        1.309E0
          3.421E0        1.471E0
          3.597E0        1.490E0
          4.340E0        1.565E0
          4.882E0        1.611E0
          5.660E0        1.680E0)"},
      // Misra1b: Misra, D., NIST (1978). Lower difficulty. y = b1*(1-(1+b2*x/2)**(-2)).
      {"Misra1b", "y = b1*(1-1/((1+b2*x*0.5)*(1+b2*x*0.5)))",
       [](double x, const double* b) { return b[0] * (1 - std::pow(1 + b[1] * x / 2, -2)); }, {500, 0.0001},
       {300, 0.0002}, {3.3799746163E+02, 3.9039091287E-04}, 7.5464681533E-02, 6, 8.5,
       kMisraData},
      // Lanczos3: Lanczos, C. (1956), Applied Analysis; generated to 5 digits. Lower difficulty.
      {"Lanczos3", "y = b1*exp(0-b2*x) + b3*exp(0-b4*x) + b5*exp(0-b6*x)",
       [](double x, const double* b) {
         return b[0] * std::exp(-b[1] * x) + b[2] * std::exp(-b[3] * x) + b[4] * std::exp(-b[5] * x);
       },
       {1.2, 0.3, 5.6, 5.5, 6.5, 7.6}, {0.5, 0.7, 3.6, 4.2, 4, 6.3},
       {8.6816414977E-02, 9.5498101505E-01, 8.4400777463E-01, 2.9515951832E+00, 1.5825685901E+00, 4.9863565084E+00},
       1.6117193594E-08, 4, 5,
       R"(2.5134E+00  0.00000E+00
          2.0443E+00  5.00000E-02
          1.6684E+00  1.00000E-01
          1.3664E+00  1.50000E-01
          1.1232E+00  2.00000E-01
          0.9269E+00  2.50000E-01
          0.7679E+00  3.00000E-01
          0.6389E+00  3.50000E-01
          0.5338E+00  4.00000E-01
          0.4479E+00  4.50000E-01
          0.3776E+00  5.00000E-01
          0.3197E+00  5.50000E-01
          0.2720E+00  6.00000E-01
          0.2325E+00  6.50000E-01
          0.1997E+00  7.00000E-01
          0.1723E+00  7.50000E-01
          0.1493E+00  8.00000E-01
          0.1301E+00  8.50000E-01
          0.1138E+00  9.00000E-01
          0.1000E+00  9.50000E-01
          0.0883E+00  1.00000E+00
          0.0783E+00  1.05000E+00
          0.0698E+00  1.10000E+00
          0.0624E+00  1.15000E+00)"},
      // BoxBOD: Box, Hunter and Hunter (1978), Statistics for Experimenters. Higher difficulty.
      {"BoxBOD", "y = b1*(1-exp(0-b2*x))", [](double x, const double* b) { return b[0] * (1 - std::exp(-b[1] * x)); },
       {1, 1}, {100, 0.75}, {2.1380940889E+02, 5.4723748542E-01}, 1.1680088766E+03, 7, 8,
       R"(109E0   1E0
          149E0   2E0
          149E0   3E0
          191E0   5E0
          213E0   7E0
          224E0  10E0)"},
      // Eckerle4: Eckerle, K., NIST (197?), circular interference transmittance. Higher difficulty.
      {"Eckerle4", "y = (b1/b2)*exp(0-0.5*((x-b3)/b2)*((x-b3)/b2))",
       [](double x, const double* b) {
         const double u = (x - b[2]) / b[1];
         return b[0] / b[1] * std::exp(-0.5 * u * u);
       },
       {1, 10, 500}, {1.5, 5, 450}, {1.5543827178E+00, 4.0888321754E+00, 4.5154121844E+02}, 1.4635887487E-03, 8, 8.5,
       R"(0.0001575E0    400.000000E0
          0.0001699E0    405.000000E0
          0.0002350E0    410.000000E0
          0.0003102E0    415.000000E0
          0.0004917E0    420.000000E0
          0.0008710E0    425.000000E0
          0.0017418E0    430.000000E0
          0.0046400E0    435.000000E0
          0.0065895E0    436.500000E0
          0.0097302E0    438.000000E0
          0.0149002E0    439.500000E0
          0.0237310E0    441.000000E0
          0.0401683E0    442.500000E0
          0.0712559E0    444.000000E0
          0.1264458E0    445.500000E0
          0.2073413E0    447.000000E0
          0.2902366E0    448.500000E0
          0.3445623E0    450.000000E0
          0.3698049E0    451.500000E0
          0.3668534E0    453.000000E0
          0.3106727E0    454.500000E0
          0.2078154E0    456.000000E0
          0.1164354E0    457.500000E0
          0.0616764E0    459.000000E0
          0.0337200E0    460.500000E0
          0.0194023E0    462.000000E0
          0.0117831E0    463.500000E0
          0.0074357E0    465.000000E0
          0.0022732E0    470.000000E0
          0.0008800E0    475.000000E0
          0.0004579E0    480.000000E0
          0.0002345E0    485.000000E0
          0.0001586E0    490.000000E0
          0.0001143E0    495.000000E0
          0.0000710E0    500.000000E0)"},
      // MGH09: Kowalik and Osborne (1978); More, Garbow and Hillstrom (1981). Higher difficulty.
      {"MGH09", "y = b1*(x*x+x*b2)/(x*x+x*b3+b4)",
       [](double x, const double* b) { return b[0] * (x * x + x * b[1]) / (x * x + x * b[2] + b[3]); },
       {25, 39, 41.5, 39}, {0.25, 0.39, 0.415, 0.39},
       {1.9280693458E-01, 1.9128232873E-01, 1.2305650693E-01, 1.3606233068E-01}, 3.0750560385E-04, 5.5, 7.5,
       R"(1.957000E-01    4.000000E+00
          1.947000E-01    2.000000E+00
          1.735000E-01    1.000000E+00
          1.600000E-01    5.000000E-01
          8.440000E-02    2.500000E-01
          6.270000E-02    1.670000E-01
          4.560000E-02    1.250000E-01
          3.420000E-02    1.000000E-01
          3.230000E-02    8.330000E-02
          2.350000E-02    7.140000E-02
          2.460000E-02    6.250000E-02)"},
      // Rat42: Ratkowsky, D.A. (1983), Nonlinear Regression Modeling, pasture yield. Higher difficulty.
      {"Rat42", "y = b1/(1+exp(b2-b3*x))", [](double x, const double* b) { return b[0] / (1 + std::exp(b[1] - b[2] * x)); },
       {100, 1, 0.1}, {75, 2.5, 0.07}, {7.2462237576E+01, 2.6180768402E+00, 6.7359200066E-02}, 8.0565229338E+00, 7.5, 7.5,
       R"(8.930E0        9.000E0
         10.800E0       14.000E0
         18.590E0       21.000E0
         22.330E0       28.000E0
         39.350E0       42.000E0
         56.110E0       57.000E0
         61.730E0       63.000E0
         64.620E0       70.000E0
         67.080E0       79.000E0)"},
      // Rat43: Ratkowsky, D.A. (1983), onion bulb dry weight. Higher difficulty.
      {"Rat43", "y = b1/pow(1+exp(b2-b3*x), 1.0/b4)",
       [](double x, const double* b) { return b[0] / std::pow(1 + std::exp(b[1] - b[2] * x), 1 / b[3]); },
       {100, 10, 1, 1}, {700, 5, 0.75, 1.3},
       {6.9964151270E+02, 5.2771253025E+00, 7.5962938329E-01, 1.2792483859E+00}, 8.7864049080E+03, 5.5, 6.5,
       R"(16.08E0     1.0E0
          33.83E0     2.0E0
          65.80E0     3.0E0
          97.20E0     4.0E0
         191.55E0     5.0E0
         326.20E0     6.0E0
         386.87E0     7.0E0
         520.53E0     8.0E0
         590.03E0     9.0E0
         651.92E0    10.0E0
         724.93E0    11.0E0
         699.56E0    12.0E0
         689.96E0    13.0E0
         637.56E0    14.0E0
         717.41E0    15.0E0)"},
      // Thurber: Thurber, R., NIST (197?), semiconductor electron mobility. Higher difficulty.
      {"Thurber", "y = (b1 + b2*x + b3*x*x + b4*x*x*x)/(1 + b5*x + b6*x*x + b7*x*x*x)",
       [](double x, const double* b) {
         return (b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x) / (1 + b[4] * x + b[5] * x * x + b[6] * x * x * x);
       },
       {1000, 1000, 400, 40, 0.7, 0.3, 0.03}, {1300, 1500, 500, 75, 1, 0.4, 0.05},
       {1.2881396800E+03, 1.4910792535E+03, 5.8323836877E+02, 7.5416644291E+01, 9.6629502864E-01, 3.9797285797E-01,
        4.9727297349E-02},
       5.6427082397E+03, 6, 6.5,
       R"(80.574E0      -3.067E0
          84.248E0      -2.981E0
          87.264E0      -2.921E0
          87.195E0      -2.912E0
          89.076E0      -2.840E0
          89.608E0      -2.797E0
          89.868E0      -2.702E0
          90.101E0      -2.699E0
          92.405E0      -2.633E0
          95.854E0      -2.481E0
         100.696E0      -2.363E0
         101.060E0      -2.322E0
         401.672E0      -1.501E0
         390.724E0      -1.460E0
         567.534E0      -1.274E0
         635.316E0      -1.212E0
         733.054E0      -1.100E0
         759.087E0      -1.046E0
         894.206E0      -0.915E0
         990.785E0      -0.714E0
        1090.109E0      -0.566E0
        1080.914E0      -0.545E0
        1122.643E0      -0.400E0
        1178.351E0      -0.309E0
        1260.531E0      -0.109E0
        1273.514E0      -0.103E0
        1288.339E0       0.010E0
        1327.543E0       0.119E0
        1353.863E0       0.377E0
        1414.509E0       0.790E0
        1425.208E0       0.963E0
        1421.384E0       1.006E0
        1442.962E0       1.115E0
        1464.350E0       1.572E0
        1468.705E0       1.841E0
        1447.894E0       2.047E0
        1457.628E0       2.200E0)"},
  };
  return problems;
}

// How a start point is known to fail, and why; each fails alike through the interpreter and through
// FitCurve. The checks assert the failure, so a start point that begins to pass has to be moved
// out of this list.
enum class Failure { EvaluationLimit, LocalMinimum };

struct KnownFailure {
  const char* dataset;
  int start;
  Failure how;
  const char* reason;
};

const std::vector<KnownFailure>& KnownFailures() {
  static const std::vector<KnownFailure> failures = {
      {"BoxBOD", 1, Failure::LocalMinimum,
       "the first step takes b2 to about 111, where exp(-b2*x) vanishes for every x >= 1: the model is "
       "the constant b1, b2 has a zero Jacobian column, and lmdif settles on the plateau b1 = mean(y)"},
  };
  return failures;
}

const KnownFailure* FindKnownFailure(const std::string& dataset, int start) {
  for (const auto& f : KnownFailures())
    if (dataset == f.dataset && start == f.start) return &f;
  return nullptr;
}

// The observation cells in file order: (y text, x text) per line.
std::vector<std::pair<std::string, std::string>> ObservationCells(const char* block) {
  std::vector<std::pair<std::string, std::string>> cells;
  std::istringstream in(block);
  std::string y, x;
  while (in >> y >> x) cells.emplace_back(y, x);
  return cells;
}

// Log relative error: the number of leading digits on which value and certified agree, at most 15.
double Digits(double value, double certified) {
  if (!std::isfinite(value)) return 0;
  if (value == certified) return 15;
  return std::clamp(-std::log10(std::fabs(value - certified) / std::fabs(certified)), 0.0, 15.0);
}

struct Agreement {
  double worst = 15;  // over the parameters and the residual sum of squares
  double rss = 0;
  std::string detail;
};

Agreement Compare(const NistProblem& p, const std::vector<double>& values, double rss) {
  Agreement a;
  a.rss = rss;
  char buf[96];
  for (size_t k = 0; k < p.certified.size(); ++k) {
    const double d = k < values.size() ? Digits(values[k], p.certified[k]) : 0;
    a.worst = std::min(a.worst, d);
    std::snprintf(buf, sizeof buf, " b%zu=%.10g (%.1f)", k + 1, k < values.size() ? values[k] : NAN, d);
    a.detail += buf;
  }
  const double d = Digits(rss, p.certifiedRss);
  a.worst = std::min(a.worst, d);
  std::snprintf(buf, sizeof buf, " rss=%.10g (%.1f)", rss, d);
  a.detail += buf;
  return a;
}

struct Case {
  size_t problem;
  int start;  // 1 or 2
};

void PrintTo(const Case& c, std::ostream* os) { *os << Problems()[c.problem].name << " start " << c.start; }

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (size_t i = 0; i < Problems().size(); ++i)
    for (int s : {1, 2}) cases.push_back({i, s});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(Problems()[info.param.problem].name) + "_Start" + std::to_string(info.param.start);
}

class NistStrd : public ::testing::TestWithParam<Case> {
 protected:
  const NistProblem& P() const { return Problems()[GetParam().problem]; }
  const std::vector<double>& Start() const { return GetParam().start == 1 ? P().start1 : P().start2; }
};

void Print(const char* path, const NistProblem& p, int start, const Agreement& a, const lm_status_struct& s) {
  std::printf("[%s] %-8s start %d: %.1f digits, %d evaluations, outcome %d;%s\n", path, p.name, start, a.worst,
              s.nfev, s.outcome, a.detail.c_str());
}

// Checks a fit against the certified values, or, for a known failure, that it fails the way listed.
void CheckOutcome(const NistProblem& p, int start, const Agreement& a, const lm_status_struct& s, double required,
                  const KnownFailure* known) {
  if (!known) {
    EXPECT_TRUE(FitOutcomeConverged(s.outcome)) << FitOutcomeText(s.outcome);
    EXPECT_GE(a.worst, required) << p.name << " start " << start << ":" << a.detail;
    return;
  }
  switch (known->how) {
    case Failure::EvaluationLimit:
      EXPECT_EQ(s.outcome, 5) << known->reason;
      break;
    case Failure::LocalMinimum:
      // Converged, but on a sum of squares clearly above the certified minimum.
      EXPECT_TRUE(FitOutcomeConverged(s.outcome)) << known->reason << ": " << FitOutcomeText(s.outcome);
      EXPECT_GT(a.rss, p.certifiedRss * 1.001) << known->reason << ":" << a.detail;
      break;
  }
}

TEST_P(NistStrd, FitRunThroughTheInterpreterReachesTheCertifiedValues) {
  const NistProblem& p = P();
  TFitRequest request;
  request.Data.Columns = {"x", "y"};
  for (const auto& [y, x] : ObservationCells(p.observations)) request.Data.Rows.push_back({x, y});
  request.Equation = p.equation;
  request.StartSearch = TFitRequest::TStartSearch::Never;  // the solver from the given start
  for (size_t k = 0; k < Start().size(); ++k) request.StartValues["b" + std::to_string(k + 1)] = Start()[k];

  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  const TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
  std::vector<std::string> expectedNames;
  for (size_t k = 0; k < p.certified.size(); ++k) expectedNames.push_back("b" + std::to_string(k + 1));
  ASSERT_EQ(report.Main.ParamNames, expectedNames);

  // The sum of squares of the reported model values, as the report's figures are computed.
  const auto cells = ObservationCells(p.observations);
  double rss = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const double r = std::strtod(cells[i].first.c_str(), nullptr) - report.Main.ModelY[i];
    rss += r * r;
  }
  const lm_status_struct& s = report.Main.SolverStatus;
  const Agreement a = Compare(p, report.Main.ParamValues, rss);
  Print("script", p, GetParam().start, a, s);

  const KnownFailure* known = FindKnownFailure(p.name, GetParam().start);
  CheckOutcome(p, GetParam().start, a, s, p.scriptDigits, known);
  // The evaluation limit is reported as a warning, the other outcomes are not.
  bool budgetWarning = false;
  for (const std::string& w : report.Warnings) budgetWarning = budgetWarning || w.find("limite de") != std::string::npos;
  EXPECT_EQ(budgetWarning, s.outcome == 5) << s.outcome;
  if (s.outcome == 5) {
    EXPECT_NE(report.Main.Warning.find("limite de avaliações"), std::string::npos) << report.Main.Warning;
  }
}

// The script equation and the C++ model are the same function: at both start points and at the
// certified solution, every row gives the same value to the precision of the 15-digit arithmetic.
TEST_P(NistStrd, ScriptModelMatchesTheCppModel) {
  const NistProblem& p = P();
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  engine.MapperSymbols = {"x", "y"};
  engine.DataColumnCount = 2;
  interpreter.ClearVariables();
  engine.ListModelParams(p.equation);
  ASSERT_EQ(engine.EquationSymbols.size(), p.certified.size());
  engine.FitParamCount = static_cast<int>(p.certified.size());
  engine.ModelEquation = p.equation;
  for (const std::vector<double>* par : {&Start(), &p.certified}) {
    for (const auto& [yText, xText] : ObservationCells(p.observations)) {
      const double row[] = {std::strtod(xText.c_str(), nullptr), std::strtod(yText.c_str(), nullptr)};
      const double expected = p.model(row[0], par->data());
      EXPECT_NEAR(engine.EvaluateModel(row, par->data()), expected, 1e-12 * std::fabs(expected) + 1e-300)
          << engine.ComposeModelScript(row, par->data());
    }
  }
}

// FitCurve's model: the problem's C++ model at the row's x; context is the NistProblem.
double CallCppModel(const double* row, const double* par, void* context) {
  return static_cast<const NistProblem*>(context)->model(row[0], par);
}

TEST_P(NistStrd, FitCurveWithTheModelInCppReachesTheCertifiedValues) {
  const NistProblem& p = P();
  std::vector<std::vector<double>> rowValues;
  std::vector<double> y;
  for (const auto& [yText, xText] : ObservationCells(p.observations)) {
    rowValues.push_back({std::strtod(xText.c_str(), nullptr), std::strtod(yText.c_str(), nullptr)});
    y.push_back(rowValues.back()[1]);
  }
  std::vector<const double*> rows;
  for (const auto& r : rowValues) rows.push_back(r.data());
  std::vector<double> par = Start();
  lm_status_struct s;
  // The budget a fit gets by default.
  lm_control_struct control = lm_control_double;
  control.maxfev = kDefaultEvaluationsPerParameter * (static_cast<int>(par.size()) + 1);
  FitCurve(static_cast<int>(par.size()), par.data(), static_cast<int>(rows.size()), rows.data(), y.data(), CallCppModel,
           const_cast<NistProblem*>(&p), control, s);
  const Agreement a = Compare(p, par, s.fnorm * s.fnorm);
  Print("c++", p, GetParam().start, a, s);
  CheckOutcome(p, GetParam().start, a, s, p.solverDigits, FindKnownFailure(p.name, GetParam().start));
}

INSTANTIATE_TEST_SUITE_P(Problems, NistStrd, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
