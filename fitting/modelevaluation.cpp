// Model evaluation through the interpreter: the composed scripts, the trajectory cache and the
// discovery of an equation's parameters.
#include <algorithm>

#include "fitengine.h"
#include "scriptnumber.h"
#include "value.h"

TFitEngine::TFitEngine(TActionInterpreter& interpreter) : FInterpreter(interpreter) {}

double ModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateModel(row, par);
}

double DifferentialModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateDifferentialModel(row, par);
}

std::string TFitEngine::ComposeModelScript(const double* row, const double* par) const {
  std::string s;
  const size_t columns = std::min(MapperSymbols.size(), static_cast<size_t>(DataColumnCount));
  for (size_t i = 0; i < columns; ++i) {
    if (MapperSymbols[i].empty()) continue;
    s += MapperSymbols[i] + "=" + ScriptRealNumber(row[i]) + " ";
  }
  for (int k = 0; k < FitParamCount; ++k) s += EquationSymbols[static_cast<size_t>(k)] + "=" + ScriptRealNumber(par[k]) + " ";
  s += ModelEquation;
  return s;
}

namespace {

// $y of the script just run, as a number.
double ReadModelValue(TActionInterpreter& interpreter) {
  ResultType y = interpreter.ReadVariable("$y", 0);
  try {
    return static_cast<double>(TextToReal(y.Text));
  } catch (const ConversionError&) {
    throw InterpreterError("o modelo não deixou um número em y: '" + y.Text + "'", y.Text);
  }
}

}  // namespace

double TFitEngine::EvaluateModel(const double* row, const double* par) {
  FInterpreter.LoadScript(ComposeModelScript(row, par));
  ProgramAST* tree = FInterpreter.ParseAndRun();
  double value = ReadModelValue(FInterpreter);
  FInterpreter.DeleteTree(tree);
  return value;
}

std::string TFitEngine::ComposeParameterText(const double* par) const {
  std::string p = " ";
  for (int k = 0; k < FitParamCount; ++k) p += EquationSymbols[static_cast<size_t>(k)] + "=" + ScriptRealNumber(par[k]) + " ";
  return p;
}

std::string TFitEngine::ComposeIntegrationScript(double x0, double minY, double dt, int steps,
                                                 const std::string& P, const std::string& E) {
  std::string s;
  s += "$ry=" + ScriptRealNumber(x0) + "+" + ScriptRealNumber(minY) + " $rt=0 $i=0 $dt=" + ScriptNumber(dt);
  s += " while[$i<" + IntToText(steps) + ",";
  s += " $x=$rt $y=$ry " + P + E + " $rm=dyn($rt) ";
  s += " $k1=$rm*$y";
  s += " $x=$rt+$dt*0.5 $y=$ry+$k1*$dt*0.5" + P + E + " $k2=$rm*$y";
  s += " $x=$rt+$dt*0.5 $y=$ry+$k2*$dt*0.5" + P + E + " $k3=$rm*$y";
  s += " $x=$rt+$dt $y=$ry+$k3*$dt" + P + E + " $k4=$rm*$y";
  s += " rk4th($i,$ry,$rt,$rm,$k1,$k2,$k3,$k4) $i=$i+1";
  s += " $rt=$i*$dt $ry=$ry+$dt*($k1+2*$k2+2*$k3+$k4)/6.0]";
  return s;
}

double TFitEngine::EvaluateDifferentialModel(const double* row, const double* par) {
  bool changed = !TrajectoryCached || FitParamValues.size() != static_cast<size_t>(FitParamCount);
  for (int k = 0; !changed && k < FitParamCount; ++k) changed = par[k] != FitParamValues[static_cast<size_t>(k)];
  if (changed) {
    // The cache is invalid until the integration below has run to its end.
    TrajectoryCached = false;
    FInterpreter.SetTrajectoryParam(par[0]);
    const std::string P = ComposeParameterText(par);
    FitParamValues.assign(par, par + FitParamCount);
    const double minY = FInterpreter.GetAggregate("min(y)");
    FInterpreter.LoadScript(
        ComposeIntegrationScript(par[0], minY, IntegrationStep, FInterpreter.FTrajCount, P, ModelEquation));
    ProgramAST* tree = FInterpreter.ParseAndRun();
    FInterpreter.DeleteTree(tree);
    TrajectoryCached = true;
  }
  return FInterpreter.TrajectoryValueAt(row[0]);
}

std::vector<std::string> TFitEngine::FindParamNames(const std::string& equation) {
  std::vector<std::string> names;
  FInterpreter.LoadScript(equation);
  ProgramAST* tree = FInterpreter.ParseAndRun();
  FInterpreter.ListVariables(names);
  FInterpreter.DeleteTree(tree);
  for (const std::string& symbol : MapperSymbols)
    names.erase(std::remove(names.begin(), names.end(), symbol), names.end());
  return names;
}

int TFitEngine::CountModelParams(const std::string& equation) {
  return static_cast<int>(FindParamNames(equation).size());
}

void TFitEngine::ListModelParams(const std::string& equation) { EquationSymbols = FindParamNames(equation); }
