// Model evaluation: the composed scripts, parameter discovery and the trajectory cache.
#include <gtest/gtest.h>

#include <cmath>

#include "fitengine.h"
#include "recording_host.h"

namespace {

TEST(ModelScripts, PrimaryScriptIsTheWorkedText) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  // Parameter discovery over the worked equation, then the script for row (0.5, 2.1).
  engine.MapperSymbols = {"x", "y"};
  interpreter.ClearVariables();
  engine.ListModelParams("y = a + b*x");
  ASSERT_EQ(engine.EquationSymbols, (std::vector<std::string>{"a", "b"}));
  engine.FitParamCount = 2;
  engine.ModelEquation = "y = a + b*x";
  TDataTable table{{"A", "B"}, {{"0.5", "2.1"}}};
  std::vector<std::vector<double>> rows;
  std::string error;
  ASSERT_TRUE(TableToNumbers(table, rows, error));
  const double par[] = {1, 1};
  engine.DataColumnCount = 2;
  // Parameters are written as reals even when whole; data values as they are.
  EXPECT_EQ(engine.ComposeModelScript(rows[0].data(), par), "x=0.5 y=2.1 a=1.0 b=1.0 y = a + b*x");
  EXPECT_DOUBLE_EQ(engine.EvaluateModel(rows[0].data(), par), 1.5);

  // Negative and tiny values stay numbers of the script: parenthesised, without exponent.
  const double row2[] = {-0.5, 2.1};
  const double par2[] = {1e-5, -2};
  EXPECT_EQ(engine.ComposeModelScript(row2, par2), "x=(-0.5) y=2.1 a=0.00001 b=(-2.0) y = a + b*x");
  EXPECT_DOUBLE_EQ(engine.EvaluateModel(row2, par2), 1e-5 + 1.0);

  // An equation that never assigns y gives back the observed value of the mapped column.
  engine.ModelEquation = "z = a + b*x";
  EXPECT_DOUBLE_EQ(engine.EvaluateModel(rows[0].data(), par), 2.1);

  // Whole parameter values and whole data do not turn the model's divisions into integer ones.
  engine.ModelEquation = "y = a*x/(b+x)";
  const double row3[] = {2, 0};
  const double par3[] = {1, 1};
  EXPECT_NEAR(engine.EvaluateModel(row3, par3), 2.0 / 3.0, 1e-14);
  engine.ModelEquation = "y = a/b";
  const double par4[] = {1, 10};
  EXPECT_NEAR(engine.EvaluateModel(row3, par4), 0.1, 1e-15);
  // A whole measured value is a measurement, not an integer: x/2 at x = 3 is 1.5.
  engine.ModelEquation = "y = x/2 + a*0 + b*0";
  const double row4[] = {3, 0};
  EXPECT_NEAR(engine.EvaluateModel(row4, par3), 1.5, 1e-15);
}

TEST(ModelScripts, IntegrationScriptIsTheWorkedText) {
  const std::string script = TFitEngine::ComposeIntegrationScript(1, 2, 0.25, 17, " x0=1 r=1 ", "y = r*y");
  EXPECT_EQ(script,
            "$ry=1.0+2.0 $rt=0 $i=0 $dt=0.25 while[$i<17, $x=$rt $y=$ry  x0=1 r=1 y = r*y $rm=dyn($rt+$dt*0.5)  $k1=$rm*$y"
            " $x=$rt+$dt*0.5 $y=$ry+$k1*$dt*0.5 x0=1 r=1 y = r*y $k2=$rm*$y"
            " $x=$rt+$dt*0.5 $y=$ry+$k2*$dt*0.5 x0=1 r=1 y = r*y $k3=$rm*$y"
            " $x=$rt+$dt $y=$ry+$k3*$dt x0=1 r=1 y = r*y $k4=$rm*$y"
            " rk4th($i,$ry,$rt,$rm,$k1,$k2,$k3,$k4) $i=$i+1"
            " $rt=$i*$dt $ry=$ry+$dt*($k1+2*$k2+2*$k3+$k4)/6.0]");
  // A negative x0 is not negated together with min(y).
  EXPECT_EQ(TFitEngine::ComposeIntegrationScript(-0.5, 2, 0.25, 5, " ", "y = y").substr(0, 20), "$ry=(-0.5)+2.0 $rt=0");
}

TEST(ModelParams, AreTheNamesFoundWithoutMappedSymbols) {
  struct Case {
    const char* equation;
    std::vector<std::string> symbols;
    std::vector<std::string> names;
  } cases[] = {
      {"y = a + b*x", {"x", "y"}, {"a", "b"}},
      {"y = a*exp(b*x)", {"x", "y"}, {"a", "b"}},
      // A mapped symbol the equation does not use takes nothing away from the parameters.
      {"y = a + b*x", {"x", "y", "z"}, {"a", "b"}},
      {"y = k + c*t", {"t", "y"}, {"k", "c"}},
      {"y = q", {"x", "y"}, {"q"}},
      {"y = x*2", {"x", "y"}, {}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    engine.MapperSymbols = c.symbols;
    interpreter.ClearVariables();
    EXPECT_EQ(engine.CountModelParams(c.equation), static_cast<int>(c.names.size())) << c.equation;
    interpreter.ClearVariables();
    engine.ListModelParams(c.equation);
    EXPECT_EQ(engine.EquationSymbols, c.names) << c.equation;
  }
}

TEST(ModelEvaluation, DifferentialModelIntegratesOncePerParameterVector) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  engine.MapperSymbols = {"x", "y"};
  engine.EquationSymbols = {"x0", "r"};
  engine.FitParamCount = 2;
  engine.ModelEquation = "y = r*y";
  interpreter.AddAggregates("2|3|5|8|9", "y");
  interpreter.AllocTrajectory(5, 0.25);
  ASSERT_EQ(interpreter.FTrajCount, 17);
  engine.TrajectoryCached = false;

  const double par[] = {1, 1};
  const double row[] = {1.0, 0};  // reads slot 4, the value at t = 1.0
  const double first = engine.EvaluateDifferentialModel(row, par);
  // y(0) = x0 + min(y) = 3; each RK4 step of y' = r*y multiplies by the Taylor polynomial of e^(r*dt).
  auto growth = [](double h) { return 1 + h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24; };
  EXPECT_NEAR(first, 3 * std::pow(growth(0.25), 4), 1e-12);
  // Between steps the trajectory is interpolated on its slopes, to about the integrator's accuracy.
  const double between[] = {1.1, 0};
  EXPECT_NEAR(engine.EvaluateDifferentialModel(between, par), 3 * std::exp(1.1), 1e-3);
  EXPECT_DOUBLE_EQ(interpreter.FTrajParam, 1.0);

  // Same vector: answered from the stored trajectory, which is not integrated again.
  interpreter.FTrajValue[8] = -42;
  const double row2[] = {2.0, 0};
  EXPECT_EQ(engine.EvaluateDifferentialModel(row2, par), -42);

  // A changed vector integrates again, with its own start value.
  const double par2[] = {-1, 0.5};
  EXPECT_NEAR(engine.EvaluateDifferentialModel(row2, par2), 1 * std::pow(growth(0.125), 8), 1e-12);
  EXPECT_DOUBLE_EQ(interpreter.FTrajParam, -1.0);
  EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
  interpreter.FreeTrajectory();
}

}  // namespace
