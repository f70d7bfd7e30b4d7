// Whole fit runs on synthetic data: recovery of known parameters, the report lines and grid,
// comparison runs, refusals and cancellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "equationcheck.h"
#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

// Reads the result grid row first, then column, though the arguments come as (col, row). `at`
// throws on a missing row or cell, so a short grid fails the test instead of reading past the end.
const std::string& Cell(const TFitReport& report, int col, int row) {
  return report.ResData.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

// The members are built in declaration order: the interpreter takes the host's address and the
// engine takes the interpreter. Reordering them would hand the engine an unconstructed
// interpreter.
class FitRun : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // Every run through this helper asks for the extended report. That is why the tests using it
  // expect the uncertainty lines after the first six and an eighth grid column of residuals.
  TFitReport Fit(const TDataTable& data, const std::string& equation, std::map<std::string, double> start = {},
                 const std::string& compare = "") {
    TFitRequest request;
    request.Data = data;
    request.Equation = equation;
    request.StartValues = std::move(start);
    request.CompareEquation = compare;
    request.ExtendedReport = true;
    return engine.RunFit(request);
  }
};

TEST_F(FitRun, PrimaryModelRecoversKnownParametersAndFillsTheReport) {
  // Twenty exact points at x = 0, 0.5, …, 9.5, with no noise, so the fit can meet the tight
  // tolerances below.
  const auto data = Sample(Range(0, 0.5, 20), [](double x) { return 2.5 * std::exp(0.3 * x); });
  TFitReport report = Fit(data, "y = a*exp(b*x)");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "a"), 2.5, 1e-7);
  EXPECT_NEAR(Param(report.Main, "b"), 0.3, 1e-8);
  EXPECT_EQ(report.Main.ParamNames, (std::vector<std::string>{"a", "b"}));

  // Today's six lines, then the standard errors, the further figures and any warnings.
  const std::vector<std::string> further = UncertaintyLines(report.Main);
  // The extended lines follow the six standard ones. With parameters a and b, the first two extra
  // lines are their standard errors, in that order.
  ASSERT_EQ(report.Parametros.size(), 6u + further.size());
  EXPECT_EQ(std::vector<std::string>(report.Parametros.begin() + 6, report.Parametros.end()), further);
  EXPECT_EQ(further[0].rfind("@Erro padrão de a = ", 0), 0u) << further[0];
  EXPECT_EQ(further[1].rfind("@Erro padrão de b = ", 0), 0u) << further[1];
  EXPECT_EQ(report.Parametros[0], "y = a*exp(b*x)");
  EXPECT_EQ(report.Parametros[1], "@a = " + RealToText(Param(report.Main, "a")));
  EXPECT_EQ(report.Parametros[2], "@b = " + RealToText(Param(report.Main, "b")));
  EXPECT_EQ(report.Parametros[3].rfind("@R² = ", 0), 0u);
  // In UTF-8 the prefix "@R² = " is 7 bytes, because "²" takes two. So substr(7) leaves only the
  // number.
  EXPECT_NEAR(TextToReal(report.Parametros[3].substr(7)), 1, 1e-12);
  EXPECT_EQ(report.Parametros[4].rfind("@R² (Ajustado) = ", 0), 0u);
  EXPECT_EQ(report.Parametros[5].rfind("@Erro Medio = ", 0), 0u);

  // Grid: 7 columns and the residuals, max(m + 1, n + 15) rows.
  ASSERT_EQ(report.ResData.size(), 21u);
  // Twenty data rows and two parameters give max(20 + 1, 2 + 15) = 21 rows. The eight columns are
  // the seven standard ones plus the residuals at index 7.
  ASSERT_EQ(report.ResData[0].size(), 8u);
  EXPECT_EQ(Cell(report, 7, 0), "Resíduo");
  // Row 0 is the header, so grid row 3 holds data point 2 and its residual.
  EXPECT_EQ(Cell(report, 7, 3), RealToText(report.Main.Residuals[2]));
  EXPECT_EQ(Cell(report, 1, 0), "Dados");
  EXPECT_EQ(Cell(report, 6, 0), "Y (Modelo)");
  EXPECT_EQ(Cell(report, 2, 1), "y = a*exp(b*x)");
  EXPECT_EQ(Cell(report, 1, 2), "a");
  EXPECT_EQ(Cell(report, 1, 4), "R²");
  EXPECT_EQ(Cell(report, 1, 8), "Linhas");
  EXPECT_EQ(Cell(report, 2, 8), "20");
  EXPECT_EQ(Cell(report, 1, 9), "X(Max)");
  EXPECT_EQ(Cell(report, 2, 9), "9.5");
  EXPECT_EQ(Cell(report, 2, 10), "0");
  EXPECT_EQ(Cell(report, 2, 12), "95");  // sum of 0, 0.5, ..., 9.5
  // The smallest y is the first point, 2.5·e⁰ = 2.5.
  EXPECT_EQ(Cell(report, 2, 14), "2.5");  // min(y)
  // The last grid row, 20, holds the last point, x = 9.5. Column 4 carries its x and column 6 the
  // model value there.
  EXPECT_EQ(Cell(report, 4, 20), "9.5");
  EXPECT_NEAR(TextToReal(Cell(report, 6, 20)), 2.5 * std::exp(0.3 * 9.5), 1e-6);
  EXPECT_TRUE(Cell(report, 0, 3).empty() && Cell(report, 3, 3).empty());

  // An algebraic model gives one plotted point per data row, unlike the 37 trajectory points of
  // the differential case below.
  ASSERT_EQ(report.Main.Points.size(), 20u);
  EXPECT_DOUBLE_EQ(report.Main.Points[3].X, 1.5);
  // gtest evaluates the streamed message only when the check fails, so front() is called only on a
  // non-empty list.
  EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
}

// Square and curly brackets must give exactly the same parameter values as parentheses. The report
// and grid keep the text as typed.
TEST_F(FitRun, BracketsFitLikeParenthesesAndAreReportedAsTyped) {
  const auto data = Sample(Range(1, 1, 8), [](double x) { return 3 - 0.5 * x + 0.25 * x * x; });
  TFitReport round = Fit(data, "y = a + b*x + c*(x*x)");
  TFitReport square = Fit(data, "y = a + b*x + c*[x*x]");
  TFitReport curly = Fit(data, "y = {a + b*x} + c*[x*x]");
  for (const TFitReport* r : {&round, &square, &curly}) {
    ASSERT_EQ(r->Status, TFitStatus::Ok) << r->Error;
    EXPECT_EQ(r->Main.ParamValues, round.Main.ParamValues);
  }
  EXPECT_NEAR(Param(round.Main, "c"), 0.25, 1e-9);
  EXPECT_EQ(curly.Parametros[0], "y = {a + b*x} + c*[x*x]");
  EXPECT_EQ(Cell(square, 2, 1), "y = a + b*x + c*[x*x]");
}

TEST_F(FitRun, DifferentialModelRecoversLogisticGrowth) {
  // y(t) = k / (1 + (k/y0 - 1) e^(-r t)); y(0) is the smallest value, so x0 comes out near 0.
  const double r = 0.8, k = 10, y0 = 1;
  const auto data = Sample(Range(0, 1, 10), [&](double t) { return k / (1 + (k / y0 - 1) * std::exp(-r * t)); });
  // The start values cover only k and r. The order x0, r, k puts the offset first, then the names
  // in order of appearance in the equation.
  TFitReport report = Fit(data, "y' = r*y*(1-y/k)", {{"k", 8}, {"r", 0.5}});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.Main.IsDifferential);
  EXPECT_EQ(report.Main.ParamNames, (std::vector<std::string>{"x0", "r", "k"}));
  EXPECT_NEAR(Param(report.Main, "r"), r, 2e-3);
  EXPECT_NEAR(Param(report.Main, "k"), k, 2e-3);
  EXPECT_NEAR(Param(report.Main, "x0"), 0, 2e-3);
  EXPECT_EQ(report.Parametros[0], "y' = r*y*(1-y/k)");

  // 37 trajectory slots: 15 columns, the residuals and 38 rows, the trajectory of the reported parameters.
  ASSERT_EQ(report.ResData.size(), 38u);
  // Times 0 to 9 with dt = 0.25 give 9 / 0.25 + 1 = 37 trajectory slots, plus a header row. The
  // fifteen columns are followed by residuals at index 15. Column 8 holds time, 9 the rate, 10 the
  // state and 14 the last stage K4.
  ASSERT_EQ(report.ResData[0].size(), 16u);
  EXPECT_EQ(Cell(report, 15, 0), "Resíduo");
  EXPECT_EQ(Cell(report, 8, 0), "t (dt = 0.25)");
  EXPECT_EQ(Cell(report, 9, 0), "µ(t)");
  EXPECT_EQ(Cell(report, 10, 0), "Y (x0 = " + RealToText(Param(report.Main, "x0")) + ")");
  EXPECT_EQ(Cell(report, 14, 0), "K4");
  EXPECT_EQ(Cell(report, 8, 37), "9");
  EXPECT_EQ(Cell(report, 9, 5), "1");  // no dynamic profile: rate 1
  // The trajectory's end at t = 9 (grid row 37) must equal the model value of data point 9, which
  // sits in grid row 10.
  EXPECT_NEAR(TextToReal(Cell(report, 10, 37)), TextToReal(Cell(report, 6, 10)), 1e-12);
  ASSERT_EQ(report.Main.Points.size(), 37u);
  // The last of the 37 points lies at t = 9, the last observed time.
  EXPECT_DOUBLE_EQ(report.Main.Points[36].X, 9);
  EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
}

TEST_F(FitRun, NegativeInitialOffsetFits) {
  // Times start at 0.5, so the smallest observation lies above y(0) and x0 = y(0) - min(y) < 0.
  const auto data = Sample(Range(0.5, 0.75, 10), [](double t) { return 2 * std::exp(0.3 * t); });
  TFitReport report = Fit(data, "y' = r*y");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "r"), 0.3, 1e-4);
  // y(0) = 2 and min(y) = 2·e^(0.3·0.5) ≈ 2.324, so x0 ≈ −0.324.
  EXPECT_NEAR(Param(report.Main, "x0"), 2 - 2 * std::exp(0.15), 1e-4);
  EXPECT_LT(Param(report.Main, "x0"), 0);
}

TEST_F(FitRun, SmallStartingAndFittedValuesFit) {
  // Trial values below 0.0001 must reach the script as numbers.
  const auto data = Sample(Range(0, 1, 12), [](double x) { return 3e-5 * x + 7e-6; });
  TFitReport report = Fit(data, "y = a*x + b", {{"a", 1e-5}, {"b", 5e-6}});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  // The tolerance of 1e-12 is far below the values, so a trial value lost on its way to the script
  // would show here.
  EXPECT_NEAR(Param(report.Main, "a"), 3e-5, 1e-12);
  EXPECT_NEAR(Param(report.Main, "b"), 7e-6, 1e-12);
  EXPECT_NEAR(*report.Main.Statistics.R2, 1, 1e-9);
}

TEST_F(FitRun, ComparisonRunLeavesResDataDescribingTheComparison) {
  const auto data = Sample(Range(0, 1, 10), [](double x) { return 1 + 2 * x; });
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a + b*x";
  request.CompareEquation = "y = c*exp(d*x)";
  request.ExtendedReport = true;
  // The series numbers passed in must come back unchanged in ModelSeries and ComparisonSeries.
  request.SeriesIndex = 2;
  request.ComparisonSeriesIndex = 3;
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  ASSERT_TRUE(report.HasComparison);
  EXPECT_EQ(report.ModelSeries, 2);
  EXPECT_EQ(report.ComparisonSeries, 3);
  const size_t mainLines = 6 + UncertaintyLines(report.Main).size();
  // The comparison's six lines and its uncertainty lines follow all of the main equation's lines.
  ASSERT_EQ(report.Parametros.size(), mainLines + 6 + UncertaintyLines(report.Comparison).size());
  EXPECT_EQ(report.Parametros[0], "y = a + b*x");
  EXPECT_EQ(report.Parametros[mainLines], "y = c*exp(d*x)");
  EXPECT_EQ(report.Parametros[mainLines + 1].rfind("@c = ", 0), 0u);
  // After a comparison run, the grid shows the comparison equation and its parameters c and d, not
  // a and b.
  EXPECT_EQ(Cell(report, 2, 1), "y = c*exp(d*x)");
  EXPECT_EQ(Cell(report, 1, 2), "c");
  EXPECT_EQ(Cell(report, 1, 3), "d");
  EXPECT_NEAR(Param(report.Main, "b"), 2, 1e-9);
  EXPECT_EQ(report.Comparison.ModelY.size(), 10u);
  // Grid row 10 is data point 9. The check against Main.ModelY below makes sure this value is not
  // the main model's.
  EXPECT_NEAR(TextToReal(Cell(report, 6, 10)), report.Comparison.ModelY[9], 1e-9);
  EXPECT_NE(report.Comparison.ModelY[9], report.Main.ModelY[9]);
}

TEST_F(FitRun, StartValuesApplyToWhicheverEquationHasTheName) {
  const auto data = Sample(Range(0, 1, 10), [](double x) { return 1 + 2 * x; });
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a + b*x";
  request.CompareEquation = "y = c*exp(d*x)";
  // b belongs to the main equation and d to the comparison. Both are accepted.
  request.StartValues = {{"b", 1.5}, {"d", 0.1}};
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.HasComparison);

  // A name found in neither equation refuses the whole run, quotes the name and leaves no report
  // lines.
  request.StartValues = {{"b", 1.5}, {"zz", 0.1}};
  report = engine.RunFit(request);
  EXPECT_EQ(report.Status, TFitStatus::Refused);
  EXPECT_NE(report.Error.find("'zz'"), std::string::npos) << report.Error;
  EXPECT_TRUE(report.Parametros.empty());
}

TEST_F(FitRun, RefusesWithAClearMessageAndNoReport) {
  const auto line = Sample(Range(0, 1, 5), [](double x) { return 1 + x; });
  TDataTable text = line;
  // Rows[2] is the third data row and index 1 the second column, "Valor". The message counts both
  // from 1: "linha 3, coluna 2".
  text.Rows[2][1] = "abc";
  struct Case {
    const char* what;
    TDataTable data;
    std::string equation;
    std::map<std::string, double> start;
    const char* message;
  } cases[] = {
      {"no parameter", line, "y = x*2", {}, "não tem parâmetros"},
      {"fewer rows than parameters", Sample({0, 1}, [](double x) { return x; }), "y = a + b*x + c*x*x", {}, "pelo menos 3 linhas"},
      {"non-numeric cell", text, "y = a + b*x", {}, "linha 3, coluna 2 (Valor): 'abc'"},
      {"unknown start", line, "y = a + b*x", {{"q", 2}}, "'q' (parâmetros: a, b)"},
      {"negative time", Sample({-1, 0, 1, 2}, [](double x) { return x + 3; }), "y' = r*y", {}, "Linha 1: o tempo -1"},
      {"empty profile", TDataTable{{"x", "y"}, {}}, "y = a*x", {}, "vazio"},
  };
  // Each refusal must carry its message fragment and leave both the lines and the grid empty.
  for (const auto& c : cases) {
    TFitReport report = Fit(c.data, c.equation, c.start);
    EXPECT_EQ(report.Status, TFitStatus::Refused) << c.what;
    EXPECT_NE(report.Error.find(c.message), std::string::npos) << c.what << ": " << report.Error;
    EXPECT_TRUE(report.Parametros.empty()) << c.what;
    EXPECT_TRUE(report.ResData.empty()) << c.what;
  }
}

TEST_F(FitRun, AxisColumnsOutsideTheProfileAreRefused) {
  TFitRequest request;
  request.Data = Sample(Range(0, 1, 5), [](double x) { return x; });
  request.Equation = "y = a*x";
  // The profile has two columns, so a caption naming column 3 is refused. The message names the
  // allowed range 1 to 2.
  request.YAxisCaption = "3 - Outra";
  TFitReport report = engine.RunFit(request);
  EXPECT_EQ(report.Status, TFitStatus::Refused);
  EXPECT_NE(report.Error.find("entre 1 e 2"), std::string::npos) << report.Error;
  // A caption with no column number before it is refused as well.
  request.YAxisCaption = "Selecione um parâmetro";
  EXPECT_EQ(engine.RunFit(request).Status, TFitStatus::Refused);
}

TEST_F(FitRun, YAxisCaptionChoosesTheObservedColumn) {
  TDataTable data{{"t", "a", "b"}, {}};
  for (int i = 0; i < 6; ++i) data.Rows.push_back({IntToText(i), IntToText(100 + i), RealToText(0.5 + 3.0 * i)});
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = p + q*x";
  request.XAxisCaption = "1 - t";
  // The number before the dash picks the column. x comes from column 1 and y from column 3,
  // skipping column a.
  request.YAxisCaption = "3 - b";
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "q"), 3, 1e-9);
  // Grid row 2 is data point 1. Its observed y is 0.5 + 3·1 = 3.5 from column b, not 101 from
  // column a.
  EXPECT_EQ(Cell(report, 5, 2), "3.5");
}

TEST_F(FitRun, CancelledFitReturnsNoReport) {
  const auto data = Sample(Range(0, 0.5, 20), [](double x) { return 2.5 * std::exp(0.3 * x); });
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a*exp(b*x)";
  std::vector<int> seen;
  // The callback runs after each evaluation with the count so far and the limit. Returning false
  // stops the run, so it ends at the fourth call.
  TFitReport report = engine.RunFit(request, [&](int evaluations, int limit) {
    seen.push_back(evaluations);
    // For these two parameters the expected limit is three times the default. The three-parameter
    // fit below gets four times.
    EXPECT_EQ(limit, kDefaultEvaluationsPerParameter * 3);
    return evaluations < 4;
  });
  EXPECT_EQ(report.Status, TFitStatus::Cancelled);
  EXPECT_FALSE(report.Error.empty());
  EXPECT_TRUE(report.Parametros.empty());
  EXPECT_TRUE(report.ResData.empty());
  // The calls are counted from 1 with none skipped, and none come after the callback returns
  // false.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FitRun, InterpreterMessageIsShownOncePerRun) {
  // The aggregate is missing on every evaluation (the lookup shows a message and gives 1); the
  // expression still runs.
  const auto data = Sample(Range(0, 1, 8), [](double x) { return 1 + 2 * x; });
  // The missing aggregate adds 1 − 1 = 0. The fit still finds b = 2 while the lookup message is
  // shown.
  TFitReport report = Fit(data, "y = a + b*x + max('q') - 1");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "b"), 2, 1e-9);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0], "Valor não encontrado: max()");
  // A new run shows it again, once.
  Fit(data, "y = a + b*x + max('q') - 1");
  EXPECT_EQ(host.Messages.size(), 2u);
}

TEST_F(FitRun, ModelWithoutANumberInYFails) {
  const auto data = Sample(Range(0, 1, 5), [](double x) { return x; });
  TFitRequest request;
  request.Data = data;
  request.Symbols = {"x", "w"};
  // A quoted text is added to k, so y holds no number. The expected status is Failed, not Refused,
  // and the message quotes the equation.
  request.Equation = "y = 'a' + k";
  TFitReport report = engine.RunFit(request);
  EXPECT_EQ(report.Status, TFitStatus::Failed);
  EXPECT_NE(report.Error.find("y = 'a' + k"), std::string::npos) << report.Error;
  EXPECT_TRUE(report.Parametros.empty());
}

TEST_F(FitRun, DifferentialEquationUsingTimeHasOneParameterPerName) {
  // y' = r*x: x is the time, set by the integration; the parameters are x0 and r.
  const auto data = Sample(Range(0, 1, 6), [](double t) { return 1 + 0.2 * t * t; });
  TFitReport report = Fit(data, "y' = r*x");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_EQ(report.Main.ParamNames, (std::vector<std::string>{"x0", "r"}));
  EXPECT_NEAR(Param(report.Main, "r"), 0.4, 1e-6);
}

}  // namespace

// This test sits outside the unnamed namespace but still uses the FitRun fixture from the same
// file. The messages are cleared for each case so that any message shown is pinned to that case.
TEST_F(FitRun, EquationsThatDoNotReadAsAWholeAreRefusedBeforeAnythingRuns) {
  const auto data = Sample(Range(0, 1, 10), [](double x) { return 1 + 2 * x; });
  struct Case {
    const char* equation;
    const char* compare;
    const char* reason;  // a piece of the message
  } cases[] = {
      {"y = a + b*(x", "", "falta ')' para fechar o '(' do caractere 11"},
      {"y = a + b*x)", "", "a leitura parou em ')'"},
      {"y = a + * x", "", "falta um valor"},
      {"y = a + b*x +", "", "falta um valor"},
      {"Y = A + B*X", "", "letras minúsculas"},
      {"y'' = r*y", "", "falta '=' depois de 'y'"},  // no second derivatives: one prime is read, the other opens a text
      {"y = a + b*x", "y = a b", "Comparação: "},
  };
  for (const auto& c : cases) {
    host.Messages.clear();
    TFitReport report = Fit(data, c.equation, {}, c.compare);
    EXPECT_EQ(report.Status, TFitStatus::Refused) << c.equation;
    EXPECT_NE(report.Error.find(c.reason), std::string::npos) << c.equation << ": " << report.Error;
    EXPECT_TRUE(report.Parametros.empty()) << c.equation;
    EXPECT_TRUE(host.Messages.empty()) << c.equation << " showed " << host.Messages.front();
  }
  // Brackets and differential equations still read as a whole.
  EXPECT_EQ(EquationSyntaxProblem("y = a + b*[x + {1.0}]"), "");
  EXPECT_EQ(EquationSyntaxProblem("y' = r*y*(1 - y/k)"), "");
  // A sum of 100,000 terms is checked without a call per term, and a hole at its far end is found.
  std::string longSum = "y = a";
  for (int i = 0; i < 100000; ++i) longSum += " + b*x";
  EXPECT_EQ(EquationSyntaxProblem(longSum), "");
  // substr(5) drops the leading "y = a". The checked text is "y = a + * x" followed by the same
  // 100,000 terms.
  EXPECT_NE(EquationSyntaxProblem("y = a + * x" + longSum.substr(5)).find("falta um valor"), std::string::npos);
}

TEST(ModelTextTest, RewritesBracketsAndEachWrittenPrimeOnce) {
  // Every "y'" of the text becomes "y" once, left to right: the "y" left by one replacement does not
  // pair with a quote that follows it.
  const struct {
    const char* equation;
    const char* model;
  } cases[] = {
      {"y' = r*y", "y = r*y"},
      {"y' = [a + b]*{y}", "y = (a + b)*(y)"},
      {"y'' = r*y", "y' = r*y"},
      {"y''' = r", "y'' = r"},
      {"y' = y'*r + y'", "y = y*r + y"},
      {"yy' = a", "yy = a"},
      {"y = a + 'x'", "y = a + 'x'"},
  };
  // ModelText rewrites brackets as parentheses and removes one quote after each "y", as the table
  // shows. Quoted text not after a y stays.
  for (const auto& c : cases) EXPECT_EQ(ModelText(c.equation), c.model) << c.equation;
}

namespace {

TEST_F(FitRun, DifferentialModelKeepsTheDigitsOfAStateNearZero) {
  // y' = r*x*y on y = 2*exp(0.05*t*t): y(0) = x0 + min(y) = x0 + 2 must come out near 2 while x0 nears 0,
  // which rounding every step to 15 digits cannot follow (it stopped at x0 = -2, r = 0.9995, R² = 0.60).
  TFitRequest request;
  // y = 2·e^(0.05t²) has y' = 0.1·t·y, so r = 0.1. With min(y) = y(0) = 2, x0 is 0.
  request.Data = Sample(Range(0, 1, 9), [](double t) { return 2 * std::exp(0.05 * t * t); });
  request.Equation = "y' = r*x*y";
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  // The run is expected to use the compiled model.
  EXPECT_TRUE(report.Main.Compiled);
  EXPECT_TRUE(report.Converged);
  EXPECT_NEAR(Param(report.Main, "r"), 0.1, 1e-5);
  EXPECT_NEAR(Param(report.Main, "x0"), 0, 1e-3);
  EXPECT_GT(report.Main.Statistics.R2, 0.999999);
}

TEST_F(FitRun, AFitStoppedAtItsBudgetSaysSoInItsReport) {
  const auto data = Sample(Range(0, 0.5, 20), [](double x) { return 5 / (1 + std::exp(1.5 * (4 - x))); });
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a/(1 + exp(b*(c - x)))";
  request.StartValues = {{"a", 4}, {"b", 1}, {"c", 3}};
  // Six evaluations with no start-value search cannot reach the optimum from these starts.
  request.MaxEvaluations = 6;
  request.StartSearch = TFitRequest::TStartSearch::Never;
  request.ExtendedReport = true;
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_FALSE(report.Converged);
  EXPECT_FALSE(report.Main.Converged);
  EXPECT_EQ(report.Main.MaxEvaluations, 6);
  // The equation, three parameters and three figures, then the convergence line; the warning closes the lines.
  ASSERT_GT(report.Parametros.size(), 8u);
  EXPECT_EQ(report.Parametros[7].rfind("@Convergência = não: ", 0), 0u) << report.Parametros[7];
  EXPECT_FALSE(report.Warnings.empty());
  EXPECT_EQ(report.Parametros.back().rfind("@Aviso: ", 0), 0u) << report.Parametros.back();

  // Without a budget of its own the fit gets the default one, and converges.
  request.MaxEvaluations = 0;
  report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.Converged);
  EXPECT_EQ(report.Main.MaxEvaluations, kDefaultEvaluationsPerParameter * 4);
  EXPECT_EQ(report.Parametros[6].rfind("@Erro Medio = ", 0), 0u);
  // A converged run has no convergence line, so index 7 goes straight to the first standard error.
  EXPECT_EQ(report.Parametros[7].rfind("@Erro padrão de a = ", 0), 0u) << report.Parametros[7];
}

TEST_F(FitRun, AModelLeavingNoNumberInYIsRefusedWithTheSameMessageWhenCompiled) {
  // Compiled, acos(2) leaves no number: the row goes to the script, which says why.
  TFitRequest request;
  request.Data = Sample(Range(0, 0.5, 20), [](double x) { return x; });
  request.Equation = "y = acos(a*x)";
  // At a = 0.1 every a·x lies between 0 and 0.95, inside the domain of acos.
  request.StartValues = {{"a", 0.1}};
  TFitReport report = engine.RunFit(request);
  EXPECT_EQ(report.Status, TFitStatus::Failed);
  EXPECT_NE(report.Error.find("o modelo não deixou um número em y"), std::string::npos) << report.Error;
}

TEST_F(FitRun, TheResultGridCanBeLeftOut) {
  TFitRequest request;
  request.Data = Sample(Range(0, 0.5, 20), [](double x) { return 1 + 2 * x; });
  request.Equation = "y = a + b*x";
  // Turning the grid off leaves ResData empty, while the lines and fitted values are still
  // produced.
  request.BuildResultGrid = false;
  request.ExtendedReport = true;
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_TRUE(report.ResData.empty());
  EXPECT_EQ(report.Parametros.size(), 6u + UncertaintyLines(report.Main).size());
  EXPECT_NEAR(Param(report.Main, "b"), 2, 1e-9);
}

TEST_F(FitRun, TodaysLinesAndGridUnlessTheExtendedReportIsAsked) {
  TFitRequest request;
  // The small sine term keeps the residuals non-zero, so the standard errors have values.
  request.Data = Sample(Range(0, 0.5, 20), [](double x) { return 1 + 2 * x + 0.01 * std::sin(7.0 * x); });
  request.Equation = "y = a + b*x";
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  // Without the extended report, only the six standard lines and seven grid columns are expected.
  EXPECT_EQ(report.Parametros.size(), 6u);
  ASSERT_EQ(report.ResData[0].size(), 7u);
  // The figures are in the result either way.
  ASSERT_EQ(report.Main.Uncertainty.StdError.size(), 2u);
  EXPECT_TRUE(report.Main.Uncertainty.StdError[1].has_value());
  EXPECT_EQ(report.Main.Residuals.size(), 20u);

  request.ExtendedReport = true;
  report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_EQ(report.Parametros.size(), 6u + UncertaintyLines(report.Main).size());
  ASSERT_EQ(report.ResData[0].size(), 8u);
  EXPECT_EQ(report.ResData[0][7], "Resíduo");
}

}  // namespace
