// Model evaluation through the interpreter: the composed scripts, the trajectory cache and the
// discovery of an equation's parameters.
#include <algorithm>
#include <cmath>
#include <map>

#include "builtins_impl.h"
#include "fitengine.h"
#include "scriptnumber.h"
#include "value.h"
#include "messagetext.h"

TFitEngine::TFitEngine(TActionInterpreter& interpreter) : FInterpreter(interpreter) {}

double ModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateModel(row, par);
}

double DifferentialModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateDifferentialModel(row, par);
}

double CompiledModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateCompiledModel(row, par);
}

double CompiledDifferentialModelCallback(const double* row, const double* par, void* context) {
  return static_cast<TFitEngine*>(context)->EvaluateCompiledDifferentialModel(row, par);
}

// Builds one script per evaluation: an assignment for each mapped column that has a symbol, then
// one for each fitted parameter, then the equation. For symbols {x, y}, row {2, 5} and one
// parameter a = 3, it reads "x=2 y=5 a=3 " followed by the equation (numbers in ScriptRealNumber's
// form). Parameters come after columns, so a parameter sharing a column's symbol overrides it.
// EquationSymbols must hold at least FitParamCount names.
std::string TFitEngine::ComposeModelScript(const double* row, const double* par) const {
  std::string s;
  // Only as many columns as both the symbol list and the data have; a shorter symbol list leaves
  // the trailing columns unassigned.
  const size_t columns = std::min(MapperSymbols.size(), static_cast<size_t>(DataColumnCount));
  for (size_t i = 0; i < columns; ++i) {
    // A column with an empty symbol is left out of the script rather than assigned to a nameless
    // variable.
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
  // The equation is expected to leave its result in $y; the value comes back as text and is
  // converted here.
  ResultType y = interpreter.ReadVariable("$y", 0);
  try {
    return static_cast<double>(TextToReal(y.Text));
  } catch (const ConversionError&) {
    // A $y that does not read as a number becomes an InterpreterError carrying the text, which the
    // prediction code catches and reports.
    throw InterpreterError(FillText(TranslateText("Fitting", "o modelo não deixou um número em y: '%1'"), {y.Text}), y.Text);
  }
}

}  // namespace

// The script path: the whole composed script is parsed and run for every row and parameter vector,
// and its tree is freed once $y has been read.
double TFitEngine::EvaluateModel(const double* row, const double* par) {
  FInterpreter.LoadScript(ComposeModelScript(row, par));
  ProgramAST* tree = FInterpreter.ParseAndRun();
  double value = ReadModelValue(FInterpreter);
  FInterpreter.DeleteTree(tree);
  return value;
}

// The leading space lets the text be appended right after another assignment, as the integration
// script does after setting $x and $y.
std::string TFitEngine::ComposeParameterText(const double* par) const {
  std::string p = " ";
  for (int k = 0; k < FitParamCount; ++k) p += EquationSymbols[static_cast<size_t>(k)] + "=" + ScriptRealNumber(par[k]) + " ";
  return p;
}

// Builds a classic fourth-order Runge–Kutta loop as a script. Each stage sets $x and $y, the
// parameters P and the equation E, which leaves the right-hand side in $y, then scales it by the
// rate factor $rm. The state starts at x0 + minY and time 0, and rk4th receives each node with its
// four stages.
std::string TFitEngine::ComposeIntegrationScript(double x0, double minY, double dt, int steps,
                                                 const std::string& P, const std::string& E) {
  std::string s;
  // $dt uses ScriptNumber, not ScriptRealNumber, so an integral step keeps its integer form;
  // IntegrateCompiled reproduces the same choice through its dtInteger flag.
  s += "$ry=" + ScriptRealNumber(x0) + "+" + ScriptRealNumber(minY) + " $rt=0 $i=0 $dt=" + ScriptNumber(dt);
  s += " while[$i<" + IntToText(steps) + ",";
  // $rm is read once per step at its middle, after the first stage, and the same factor scales all
  // four stages.
  s += " $x=$rt $y=$ry " + P + E + " $rm=dyn($rt+$dt*0.5) ";
  s += " $k1=$rm*$y";
  s += " $x=$rt+$dt*0.5 $y=$ry+$k1*$dt*0.5" + P + E + " $k2=$rm*$y";
  s += " $x=$rt+$dt*0.5 $y=$ry+$k2*$dt*0.5" + P + E + " $k3=$rm*$y";
  s += " $x=$rt+$dt $y=$ry+$k3*$dt" + P + E + " $k4=$rm*$y";
  s += " rk4th($i,$ry,$rt,$rm,$k1,$k2,$k3,$k4) $i=$i+1";
  // The time is recomputed from the index rather than accumulated, so no rounding builds up over
  // many steps; the state advances by dt times the weighted mean of the four stages.
  s += " $rt=$i*$dt $ry=$ry+$dt*($k1+2*$k2+2*$k3+$k4)/6.0]";
  return s;
}

// The trajectory is integrated once per distinct parameter vector, compared value by value. Every
// row evaluated with that vector only interpolates the stored nodes at its time row[0], so a
// residual vector of many rows costs one integration.
double TFitEngine::EvaluateDifferentialModel(const double* row, const double* par) {
  // No cache, or a stored vector of a different length, counts as a change without comparing
  // values.
  bool changed = !TrajectoryCached || FitParamValues.size() != static_cast<size_t>(FitParamCount);
  for (int k = 0; !changed && k < FitParamCount; ++k) changed = par[k] != FitParamValues[static_cast<size_t>(k)];
  if (changed) {
    // The cache is invalid until the integration below has run to its end.
    TrajectoryCached = false;
    // The first parameter is both handed to the interpreter here and used as the starting state in
    // the script.
    FInterpreter.SetTrajectoryParam(par[0]);
    const std::string P = ComposeParameterText(par);
    // The values are stored before the run. If the run throws, TrajectoryCached stays false and
    // the next call integrates again.
    FitParamValues.assign(par, par + FitParamCount);
    const double minY = FInterpreter.GetAggregate("min(y)");
    FInterpreter.LoadScript(
        ComposeIntegrationScript(par[0], minY, IntegrationStep, FInterpreter.FTrajCount, P, ModelEquation));
    ProgramAST* tree = FInterpreter.ParseAndRun();
    FInterpreter.DeleteTree(tree);
    TrajectoryCached = true;
  }
  return TrajectoryValue(row[0]);
}

// Cubic Hermite interpolation between stored nodes, using each node's K1 as its slope. Any case it
// cannot handle goes to the interpreter's TrajectoryValueAt: no nodes, a step that is not positive
// or is NaN, a negative or NaN time, or a time past the last node. For h = 0.5 and t = 1.3: u =
// 2.6, node 2, s = 0.6, weights 0.352, 0.096, 0.648 and -0.144.
double TFitEngine::TrajectoryValue(double t) const {
  const TActionInterpreter& in = FInterpreter;
  // Only nodes present in both the value and slope arrays and within the count are used; a
  // negative count counts as none.
  const size_t stored = std::min({in.FTrajValue.size(), in.FTrajK1.size(), static_cast<size_t>(std::max(in.FTrajCount, 0))});
  const double h = in.FTrajStep;
  if (stored == 0 || !(h > 0) || !(t >= 0)) return in.TrajectoryValueAt(t);  // says what is wrong
  const double u = t / h;
  const double node = std::floor(u);
  // Interpolation needs the next node as well. A time exactly on the last node is answered from it
  // directly; anything further falls back.
  if (!(node < static_cast<double>(stored) - 1)) {
    if (node == static_cast<double>(stored) - 1 && u == node) return in.FTrajValue[stored - 1];
    return in.TrajectoryValueAt(t);
  }
  const auto k = static_cast<size_t>(node);
  const double s = u - node;
  // On a node the stored value is exact and the polynomial is skipped.
  if (s == 0) return in.FTrajValue[k];
  // K1 of a node is the right-hand side there, the trajectory's slope.
  const double y0 = in.FTrajValue[k], y1 = in.FTrajValue[k + 1];
  // Slopes are per unit of time; multiplying by h turns them into slopes per unit of s, which the
  // Hermite basis expects.
  const double d0 = in.FTrajK1[k] * h, d1 = in.FTrajK1[k + 1] * h;
  const double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * y0 + (s3 - 2 * s2 + s) * d0 + (3 * s2 - 2 * s3) * y1 + (s3 - s2) * d1;
}

// The equation is actually run once, so a faulty equation throws here. Every variable the
// interpreter then lists counts as a parameter unless it equals a mapped column symbol, in the
// order ListVariables gives.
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

// The count is the number of names FindParamNames returns, with the same run of the equation.
int TFitEngine::CountModelParams(const std::string& equation) {
  return static_cast<int>(FindParamNames(equation).size());
}

// Replaces EquationSymbols, which ComposeModelScript and CompileModel index by parameter position.
void TFitEngine::ListModelParams(const std::string& equation) { EquationSymbols = FindParamNames(equation); }

// --- the compiled model ---

namespace {

// The variables the integration itself keeps; an equation naming one of them is left to the script.
bool IsIntegratorVariable(const std::string& name) {
  // Matched exactly, including the $ prefix.
  static const char* const kNames[] = {"$ry", "$rt", "$i", "$dt", "$rm", "$k1", "$k2", "$k3", "$k4"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// The compiled paths run only on finite parameters; any NaN or infinity sends the evaluation to
// the script.
bool AllFinite(const double* par, int n) {
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(par[k])) return false;
  return true;
}

}  // namespace

// Builds the compiled model from the current engine fields. On any failure FCompiledReady is left
// false, the callers fall back to the script, and `why`, when given, receives the reason.
bool TFitEngine::CompileModel(std::string* why) {
  FCompiledReady = false;
  // Each parameter needs a name to bind to; extra names are ignored.
  if (static_cast<int>(EquationSymbols.size()) < FitParamCount) {
    if (why) *why = "fewer parameter names than parameters";
    return false;
  }
  // The composed script assigns the mapped columns in order, then the parameters: later ones win.
  std::map<std::string, int> columnOf, paramOf;
  // A negative column count counts as zero columns.
  const size_t columns = std::min(MapperSymbols.size(), static_cast<size_t>(std::max(DataColumnCount, 0)));
  for (size_t i = 0; i < columns; ++i)
    if (!MapperSymbols[i].empty()) columnOf["$" + MapperSymbols[i]] = static_cast<int>(i);
  // Parameters are indexed by position, matching par[k] at run time.
  for (int k = 0; k < FitParamCount; ++k) paramOf["$" + EquationSymbols[static_cast<size_t>(k)]] = k;

  if (!IsDifferentialModel) {
    // Parameters are looked up first because the script assigns them after the columns. A name
    // that is neither keeps a default binding.
    auto resolve = [&](const std::string& name) {
      TModelBinding b;
      if (auto p = paramOf.find(name); p != paramOf.end()) {
        b.Source = TModelBinding::Param;
        b.Index = p->second;
      } else if (auto c = columnOf.find(name); c != columnOf.end()) {
        b.Source = TModelBinding::Row;
        b.Index = c->second;
      }
      return b;
    };
    // The compiled model must leave its result in $y, as the script does.
    FCompiledReady = FCompiled.Compile(FInterpreter, ModelEquation, "$y", resolve, why);
    return FCompiledReady;
  }

  // The integration sets x and y before every evaluation of the right-hand side, then the parameters;
  // the other mapped columns are never assigned and keep the 1 the script's reading gives them.
  auto resolver = [&](bool integerX) {
    // Two compilations differ only in whether $x is marked as an integer, since the script's time
    // is an integer before it is first multiplied by a real step.
    return [&, integerX](const std::string& name) {
      TModelBinding b;
      if (IsIntegratorVariable(name)) return b;
      if (name == "$x" || name == "$y") {
        b.Source = TModelBinding::External;
        // Indices 0 and 1 are the two FExternal slots that IntegrateCompiled fills before each
        // run.
        b.Index = name == "$x" ? 0 : 1;
        b.Integer = name == "$x" && integerX;
      } else if (auto p = paramOf.find(name); p != paramOf.end()) {
        b.Source = TModelBinding::Param;
        b.Index = p->second;
      } else if (columnOf.count(name)) {
        b.Source = TModelBinding::Fixed;
        b.Value = 1.0;
      }
      return b;
    };
  };
  // Two slots, for x and y, whose storage IntegrateCompiled hands to each run.
  FExternal.assign(2, 0.0);
  // Both versions must compile. If the first fails, the second is not attempted and `why` keeps
  // the first reason.
  FCompiledReady = FCompiled.Compile(FInterpreter, ModelEquation, "$y", resolver(false), why) &&
                   FCompiledIntegerX.Compile(FInterpreter, ModelEquation, "$y", resolver(true), why);
  return FCompiledReady;
}

double TFitEngine::EvaluateCompiledModel(const double* row, const double* par) {
  double value;
  // Falls back to the script when there is no compiled model, a parameter is not finite, or the
  // compiled run reports failure.
  if (FCompiledReady && AllFinite(par, FitParamCount) && FCompiled.Run(row, par, nullptr, value)) return value;
  return EvaluateModel(row, par);
}

// The integration script's steps, on doubles: each assignment and operator of the script is one
// operation here, with the script's types (the time is an integer until it is first multiplied by a
// real step) and its arithmetic rules.
bool TFitEngine::IntegrateCompiled(const double* par) {
  const std::string stepText = ScriptNumber(IntegrationStep);
  // A step written without a decimal point is integral in the script, so its time arithmetic stays
  // integral as well.
  const bool dtInteger = stepText.find('.') == std::string::npos;
  // dt is read back from its script text so that the compiled steps use exactly the value the
  // script would see.
  const double dt = static_cast<double>(TextToReal(stepText));
  const double minY = FInterpreter.GetAggregate("min(y)");
  const int steps = FInterpreter.FTrajCount;
  // The same starting state as the script: the first parameter plus the minimum of y.
  double ry = ScriptRealAdd(par[0], minY);
  double rt = 0;
  bool rtInteger = true;
  double* ext = FExternal.data();
  // Every right-hand-side evaluation goes through the external slots with no row, since the
  // integration never assigns the data columns.
  auto rhs = [&](bool integerX, double x, double y, double& value) {
    ext[0] = x;
    ext[1] = y;
    return (integerX ? FCompiledIntegerX : FCompiled).Run(nullptr, par, ext, value);
  };
  const double half = ScriptRealMul(dt, 0.5);
  for (int i = 0; i < steps; ++i) {
    double v1, v2, v3, v4;
    // The first stage sees the time in its current type; the middle stages use rt + dt/2, which is
    // always real.
    if (!rhs(rtInteger, rt, ry, v1)) return false;
    // The rate of the whole step is read at its middle: a profile row's rate takes effect from the
    // row's time, not one step later.
    const double rm = DynValue(FInterpreter, ScriptRealAdd(rt, half));
    const double k1 = ScriptRealMul(rm, v1);
    if (!rhs(false, ScriptRealAdd(rt, half), ScriptRealAdd(ry, ScriptRealMul(ScriptRealMul(k1, dt), 0.5)), v2))
      return false;
    const double k2 = ScriptRealMul(rm, v2);
    if (!rhs(false, ScriptRealAdd(rt, half), ScriptRealAdd(ry, ScriptRealMul(ScriptRealMul(k2, dt), 0.5)), v3))
      return false;
    const double k3 = ScriptRealMul(rm, v3);
    // The end of the step stays integral only when both rt and dt are; it then goes through the
    // script's integer arithmetic, otherwise a real sum.
    const bool endInteger = rtInteger && dtInteger;
    const double end = endInteger ? ScriptIntegerArithmetic(0, rt, dt) : ScriptRealAdd(rt, dt);
    if (!rhs(endInteger, end, ScriptRealAdd(ry, ScriptRealMul(k3, dt)), v4)) return false;
    const double k4 = ScriptRealMul(rm, v4);
    // A NaN anywhere aborts before the node is stored, and the caller then redoes the whole
    // integration through the script.
    if (std::isnan(end) || std::isnan(rm + k1 + k2 + k3 + k4 + ry)) return false;
    // Node i holds the state and stages at the start of its step, in the same order the script
    // passes to rk4th.
    FInterpreter.StoreTrajectoryPoint(i, ry, rt, rm, k1, k2, k3, k4);
    if (dtInteger) {
      // Like the script's $rt=$i*$dt: the time comes from the index, in integer arithmetic for an
      // integral step.
      rt = ScriptIntegerArithmetic(2, i + 1, dt);
      if (std::isnan(rt)) return false;
    } else {
      // From here on the time is real, so later first stages use the real compiled version.
      rt = ScriptRealMul(i + 1, dt);
      rtInteger = false;
    }
    const double sum = ScriptRealAdd(ScriptRealAdd(ScriptRealAdd(k1, ScriptRealMul(2, k2)), ScriptRealMul(2, k3)), k4);
    ry = ScriptRealAdd(ry, ScriptRealDiv(ScriptRealMul(dt, sum), 6.0));
  }
  return true;
}

// Shares the parameter cache with EvaluateDifferentialModel. FitParamValues is written only after
// the compiled integration succeeds; on failure the script version runs and, seeing
// TrajectoryCached false, integrates again.
double TFitEngine::EvaluateCompiledDifferentialModel(const double* row, const double* par) {
  if (!FCompiledReady || !AllFinite(par, FitParamCount)) return EvaluateDifferentialModel(row, par);
  bool changed = !TrajectoryCached || FitParamValues.size() != static_cast<size_t>(FitParamCount);
  for (int k = 0; !changed && k < FitParamCount; ++k) changed = par[k] != FitParamValues[static_cast<size_t>(k)];
  if (changed) {
    TrajectoryCached = false;
    FInterpreter.SetTrajectoryParam(par[0]);
    if (!IntegrateCompiled(par)) return EvaluateDifferentialModel(row, par);
    FitParamValues.assign(par, par + FitParamCount);
    TrajectoryCached = true;
  }
  return TrajectoryValue(row[0]);
}
