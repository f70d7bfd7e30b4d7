// The compiled model against the script interpreter: the same values (to 1e-12) and the same
// integer/real type of y, on the language's corner cases, the example library, and random expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "equationcheck.h"
#include "fitengine.h"
#include "randomexpression.h"
#include "recording_host.h"
#include "scriptnumber.h"

namespace {

// y of one evaluation, its type, or the error that stopped it.
struct Outcome {
  bool Failed = false;
  double Value = 0;
  bool Integer = false;
  std::string Error;
};

bool Close(double a, double b, double tolerance = 1e-12) {
  if (a == b) return true;
  return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// An engine set up as a fit sets it up: columns mapped to symbols, the equation's parameters listed,
// and the model compiled.
class ModelPair {
 public:
  ModelPair(const std::string& equation, const std::vector<std::string>& symbols = {"x", "y"})
      : interpreter_(&host_), engine_(interpreter_) {
    engine_.MapperSymbols = symbols;
    engine_.DataColumnCount = static_cast<int>(symbols.size());
    engine_.ModelEquation = equation;
    interpreter_.ClearVariables();
    try {
      engine_.ListModelParams(equation);
    } catch (const InterpreterError&) {
      // An equation that fails where every variable is 1: its names are listed all the same.
      std::vector<std::string> names;
      interpreter_.ListVariables(names);
      for (const std::string& name : names)
        if (std::find(symbols.begin(), symbols.end(), name) == symbols.end()) engine_.EquationSymbols.push_back(name);
    }
    engine_.FitParamCount = static_cast<int>(engine_.EquationSymbols.size());
    compiled_ = engine_.CompileModel(&why_);
  }

  bool Compiled() const { return compiled_; }
  const std::string& Why() const { return why_; }
  const std::vector<std::string>& Params() const { return engine_.EquationSymbols; }
  TActionInterpreter& Interpreter() { return interpreter_; }
  TFitEngine& Engine() { return engine_; }

  Outcome Script(const double* row, const double* par) {
    Outcome o;
    try {
      o.Value = engine_.EvaluateModel(row, par);
      o.Integer = interpreter_.ReadVariable("$y", 0).Type == kTypeInteger;
    } catch (const std::exception& e) {
      o.Failed = true;
      o.Error = e.what();
    }
    return o;
  }

  // Through the engine: the compiled model, or the script for a row it cannot serve.
  Outcome Compiled(const double* row, const double* par) {
    Outcome o;
    if (Direct(row, par, o)) return o;
    try {
      o.Value = engine_.EvaluateCompiledModel(row, par);
      o.Integer = interpreter_.ReadVariable("$y", 0).Type == kTypeInteger;
    } catch (const std::exception& e) {
      o.Failed = true;
      o.Error = e.what();
    }
    return o;
  }

  // The compiled model alone; false where it hands the row to the script.
  bool Direct(const double* row, const double* par, Outcome& o) {
    if (!engine_.ModelCompiled() || !engine_.CompiledModel().Run(row, par, nullptr, o.Value)) return false;
    o.Integer = engine_.CompiledModel().ResultIsInteger();
    return true;
  }

 private:
  RecordingHost host_;
  TActionInterpreter interpreter_;
  TFitEngine engine_;
  bool compiled_ = false;
  std::string why_;
  std::optional<bool> resultInteger_;
};

void ExpectSame(ModelPair& pair, const double* row, const double* par, const std::string& what) {
  const Outcome s = pair.Script(row, par);
  const Outcome c = pair.Compiled(row, par);
  ASSERT_EQ(s.Failed, c.Failed) << what << ": script '" << s.Error << "', compiled '" << c.Error << "'";
  if (s.Failed) {
    EXPECT_EQ(s.Error, c.Error) << what;
    return;
  }
  EXPECT_EQ(s.Integer, c.Integer) << what;
  EXPECT_TRUE(Close(s.Value, c.Value)) << what << ": script " << RealToText(s.Value) << ", compiled "
                                       << RealToText(c.Value);
}

// --- the language's corner cases, each with the value and type the script gives ---

struct Corner {
  const char* Equation;
  double X;
  double Expected;  // NaN: the evaluation fails
  bool Integer;
};

const Corner kCorners[] = {
    {"y = 10/4 + a*0", 1, 2, false},              // integer division inside a real sum
    {"y = 10/4", 1, 2, true},                       // two integer literals divide as integers
    {"y = 10.0/4", 1, 2.5, false},
    {"y = 0 - 7/2", 1, -3, true},                   // truncation towards zero
    {"y = 1/0", 1, 1e20, true},                     // integer division by zero
    {"y = x/0", 2, 1e20, false},                    // real division by zero
    {"y = 2147483647 + 1", 1, -2147483648.0, true}, // 32-bit wrap
    {"y = 65536*65536", 1, 0, true},
    {"y = 1/0 + x", 1, 1e20 + 1, false},            // the integer 1E20 read as a real
    {"y = 1/(2 - ceil(x)) + 1", 2, NAN, false},     // ... but no integer operation takes it
    {"y = -a*x + 1", 2, -3, false},                 // the sign takes the whole sum after it
    {"y = - 2 + 3", 1, -5, true},
    {"y = exp(1000)", 1, 1e38, false},              // overflow of a built-in
    {"y = sinh(0-1000)", 1, 1e38, false},
    {"y = x*exp(700)*exp(700)", 1, 0, false},       // overflow of an operator
    {"y = ln(0-x)", 1, 0, false},                   // domain rules
    {"y = log(0)", 1, 0, false},
    {"y = log10(x)", 1000, 3, false},               // log10 is log under another name
    {"y = log10(x*a)*2", 0.01, -4, false},
    {"y = log10(0-x)", 2, 0, false},
    {"y = sqrt(0-x)", 4, 0, false},
    {"y = pow(0-x, 2)", 2, 0, false},
    {"y = pow(x, 0.5)", 4, 2, false},
    {"y = acos(x)", 2, NAN, false},                 // an invalid operation leaves no number
    {"y = asin(x) + 1", 2, NAN, false},
    {"y = ceil(x)", 2.5, 3, true},
    {"y = floor(0-x)", 2.5, -3, true},
    {"y = ceil(x)/2", 2.5, 1, true},
    {"y = ceil(x*x*100000)/2", 200, NAN, true},  // an integer beyond 32 bits in integer arithmetic
    {"y = ceil(x*x*100000)/2.0", 200, 2000000000, false},
    {"y = mod(7, 3)", 1, 1, true},
    {"y = mod(0-7, 3)", 1, -1, true},
    {"y = mod(x*1, 3)", 8, 2, true},                // a whole computed real passes as an integer
    {"y = mod(x*1, 3)", 8.5, NAN, true},
    {"y = mod(x, 3)", 8, NAN, true},                // but not a value written with a point ("8.0")
    {"y = mod(3.0, 2)", 8, NAN, true},
    {"k = -x y = mod(k, 3)", 8, NAN, true},
    {"y = mod(7, 0)", 1, NAN, true},
    {"y = pi()*x", 1, 3.14159265358979, false},
    {"y = deg2rad(180)+rad2deg(pi())", 1, 3.14159265358979 + 180, false},
    {"y = atan(1)*4", 1, 3.14159265358979, false},
    {"y = sqrwave(2, 1, 5, x)", 3, 5, false},
    {"y = sqrwave(0, 1, 5, x)", 3, 1e38, false},
    {"y = sqrwave2(1, 2, 1, 5, x)", 2, 5, false},
    {"y = max(x) + min(y) + sum(x) + avg(y)", 1, 3 + 10 + 6 + 20, false},
    {"k = a*2 y = k*x", 3, 6, false},               // a temporary, typed by its value
    {"k = 7/2 y = k/2", 3, 1, true},
    {"z = a + b*x", 2, 20, false},                  // y never assigned: the observed value
    {"y = x/2", 3, 1.5, false},                     // a whole measured value is a real
};

TEST(CompiledModel, AgreesWithTheScriptOnTheLanguagesCornerCases) {
  for (const Corner& c : kCorners) {
    SCOPED_TRACE(c.Equation);
    ModelPair pair(c.Equation);
    // The aggregates of a three-row profile x = 1, 2, 3 and y = 10, 20, 30.
    pair.Interpreter().AddAggregates("1|2|3", "x");
    pair.Interpreter().AddAggregates("10|20|30", "y");
    pair.Engine().CompileModel();
    ModelPair& recompiled = pair;
    const double row[] = {c.X, 20};
    const std::vector<double> par(recompiled.Params().size(), 1.0);
    const Outcome s = recompiled.Script(row, par.data());
    const Outcome k = recompiled.Compiled(row, par.data());
    if (std::isnan(c.Expected)) {
      EXPECT_TRUE(s.Failed);
      EXPECT_TRUE(k.Failed);
      EXPECT_EQ(s.Error, k.Error);
      continue;
    }
    ASSERT_FALSE(s.Failed) << s.Error;
    ASSERT_FALSE(k.Failed) << k.Error;
    EXPECT_TRUE(Close(s.Value, c.Expected, 1e-14)) << "script " << RealToText(s.Value);
    EXPECT_TRUE(Close(k.Value, c.Expected, 1e-14)) << "compiled " << RealToText(k.Value);
    EXPECT_EQ(s.Integer, c.Integer);
    EXPECT_EQ(k.Integer, c.Integer);
  }
}

TEST(CompiledModel, LeavesWhatItDoesNotCoverToTheScript) {
  // Comparisons, conditionals, loops, text, other built-ins, aggregates of unbound names.
  for (const char* equation : {"y = a*(x > 1)", "if(x > 1, y = a, y = b)", "k = 0 while[k < 3, k = k + 1] y = a*k",
                               "y = a*length('abc')", "y = a*str(x, 3)", "y = a*max(q)", "y = a + strpos('ab', 'b')"}) {
    ModelPair pair(equation);
    EXPECT_FALSE(pair.Compiled()) << equation;
    const double row[] = {2, 5};
    const std::vector<double> par(pair.Params().size(), 1.5);
    ExpectSame(pair, row, par.data(), equation);
  }
}

TEST(CompiledModel, CompilesALongOperatorChainWithoutRecursion) {
  // A left-deep sum of 5000 terms; the parser may or may not take it, the compiler must not overflow.
  std::string equation = "y = a";
  for (int i = 0; i < 5000; ++i) equation += " + x";
  ModelPair pair(equation);
  const double row[] = {1, 0};
  const double par[] = {2};
  if (pair.Compiled()) {
    double v = pair.Engine().EvaluateCompiledModel(row, par);
    EXPECT_EQ(v, 5002);
  } else {
    EXPECT_FALSE(pair.Why().empty());
  }
}

// --- the example library ---

std::vector<std::string> ExampleEquations() {
  std::ifstream in(PARVELA_EXAMPLES_SQL);
  std::vector<std::string> equations;
  std::string line;
  const std::regex insert(R"(INSERT INTO equacoes\(pid,name,equation\) VALUES\(\d+,'[^']*','(.*)'\);)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, insert)) equations.push_back(m[1]);
  }
  return equations;
}

TEST(CompiledModel, AgreesWithTheScriptOnTheExampleLibrary) {
  const std::vector<std::string> equations = ExampleEquations();
  ASSERT_FALSE(equations.empty()) << PARVELA_EXAMPLES_SQL;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(0.05, 3.0);
  for (const std::string& typed : equations) {
    if (RewriteBrackets(typed).find("y'") != std::string::npos) continue;  // differential: tested apart
    ModelPair pair(ModelText(typed));
    pair.Interpreter().AddAggregates("0.5|1|7", "x");
    pair.Interpreter().AddAggregates("2|3|9", "y");
    ASSERT_TRUE(pair.Engine().CompileModel()) << typed;
    for (int i = 0; i < 50; ++i) {
      // Values with few decimals, written to the script exactly.
      const double row[] = {std::round(value(random) * 1000) / 1000, std::round(value(random) * 1000) / 1000};
      std::vector<double> par;
      for (size_t k = 0; k < pair.Params().size(); ++k) par.push_back(std::round(value(random) * 1000) / 1000);
      ExpectSame(pair, row, par.data(), typed);
    }
  }
}

// --- random expressions over the arithmetic and the numeric built-ins ---

TEST(CompiledModel, AgreesWithTheScriptOnRandomExpressions) {
  std::mt19937 random(20261213);
  int scriptAgreed = 0, referenceOnly = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const double x = (static_cast<int>(random() % 801) - 400) / 64.0;
    const double a = (static_cast<int>(random() % 801) - 400) / 32.0;
    const double b = (static_cast<int>(random() % 401) + 1) / 16.0;
    ExpressionMaker maker([&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }, x, a, b);
    const Generated g = maker.Make(4);
    const std::string equation = "y = " + g.Text;
    SCOPED_TRACE(equation + " at x = " + RealToText(x) + ", a = " + RealToText(a) + ", b = " + RealToText(b));
    ModelPair pair(equation);
    ASSERT_TRUE(pair.Compiled()) << pair.Why();
    // Parameters in the order the equation names them.
    std::vector<double> par;
    for (const std::string& name : pair.Params()) par.push_back(name == "a" ? a : b);
    const double row[] = {x, 0};
    const Outcome s = pair.Script(row, par.data());
    Outcome c;
    const bool direct = pair.Direct(row, par.data(), c);

    // The compiled model is the double-precision reference, failures and types included; where it
    // fails the script decides, and then the fit gets exactly the script's outcome.
    ASSERT_EQ(!direct, g.Failed);
    if (g.Failed) {
      const Outcome viaEngine = pair.Compiled(row, par.data());
      EXPECT_EQ(viaEngine.Failed, s.Failed);
      EXPECT_EQ(viaEngine.Error, s.Error);
      continue;
    }
    EXPECT_EQ(c.Integer, g.Integer);
    EXPECT_TRUE(Close(c.Value, g.Value)) << "compiled " << RealToText(c.Value) << ", reference " << RealToText(g.Value);
    // And the script agrees, except where its rounding of every step to 15 digits moved the result.
    if (s.Failed) {
      ++referenceOnly;
      continue;
    }
    EXPECT_EQ(s.Integer, c.Integer);
    if (Close(s.Value, c.Value)) ++scriptAgreed;
    else ++referenceOnly;
  }
  // Most expressions are well conditioned: the script and the compiled model then agree.
  EXPECT_GT(scriptAgreed, 10 * referenceOnly);
}

}  // namespace

// --- differential models: the Runge-Kutta integration of the compiled right-hand side ---

struct DifferentialCase {
  const char* Equation;
  double Step;
  bool Dynamic;  // with a temperature-like profile behind dyn(t)
};

const DifferentialCase kDifferentialCases[] = {
    {"y' = r*y", 0.25, false},
    {"y' = r*x*y", 0.25, false},
    {"y' = x/2 + r*y", 0.25, false},  // x is the integer 0 in the first step: 0/2 is an integer division
    {"y' = x/2 + r*y", 1, false},     // a whole step keeps the time an integer: 3/2 is 1
    {"y' = mu*(1 - pow(10, y - min(y) - a))", 0.25, true},
    {"y' = r*y*(1 - y/k) + z*0", 0.5, false},  // z: a mapped column the integration never assigns
};

TEST(CompiledModel, IntegratesTheTrajectoryAsTheScriptDoes) {
  for (const DifferentialCase& c : kDifferentialCases) {
    SCOPED_TRACE(c.Equation);
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    const int rows = 9;
    engine.MapperSymbols = {"x", "y", "z"};
    engine.DataColumnCount = 3;
    engine.DataRowCount = rows;
    interpreter.AddAggregates("0|1|2|3|4|5|6|7|8", "x");
    interpreter.AddAggregates("2|2.1|2.4|3.1|4.4|7|12.3|23.4|49.5", "y");
    if (c.Dynamic)
      for (int i = 0; i < 4; ++i) interpreter.AddPoint(i * 2.5, 0.2 + 0.3 * i);
    engine.IsDifferentialModel = true;
    engine.ModelEquation = ModelText(c.Equation);
    interpreter.ClearVariables();
    engine.ListModelParams(engine.ModelEquation);
    auto& names = engine.EquationSymbols;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == "x" || n == "y" || n == "x0"; }),
                names.end());
    names.insert(names.begin(), "x0");
    engine.FitParamCount = static_cast<int>(names.size());
    engine.IntegrationStep = c.Step;
    interpreter.AllocTrajectory(rows, c.Step);
    ASSERT_TRUE(engine.CompileModel());

    std::vector<double> par(names.size(), 0.3);
    par[0] = 0.1;
    auto trajectory = [&] {
      return std::vector<std::vector<double>>{interpreter.FTrajTime, interpreter.FTrajRate, interpreter.FTrajValue,
                                              interpreter.FTrajK1,   interpreter.FTrajK2,   interpreter.FTrajK3,
                                              interpreter.FTrajK4};
    };
    const double row[] = {5, 0, 0};
    engine.TrajectoryCached = false;
    const double script = engine.EvaluateDifferentialModel(row, par.data());
    const auto scripted = trajectory();
    interpreter.AllocTrajectory(rows, c.Step);
    engine.TrajectoryCached = false;
    const double compiled = engine.EvaluateCompiledDifferentialModel(row, par.data());
    const auto integrated = trajectory();
    EXPECT_TRUE(Close(script, compiled, 1e-11)) << RealToText(script) << " vs " << RealToText(compiled);
    ASSERT_EQ(scripted.size(), integrated.size());
    for (size_t a = 0; a < scripted.size(); ++a) {
      ASSERT_EQ(scripted[a].size(), integrated[a].size());
      ASSERT_FALSE(scripted[a].empty());
      for (size_t i = 0; i < scripted[a].size(); ++i)
        EXPECT_TRUE(Close(scripted[a][i], integrated[a][i], 1e-11))
            << "column " << a << " slot " << i << ": " << RealToText(scripted[a][i]) << " vs "
            << RealToText(integrated[a][i]);
    }
  }
}
