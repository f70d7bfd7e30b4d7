// The compiled model against its double-precision reference and the script interpreter. The first
// byte chooses the input's use: a random expression built from the bytes (its value known exactly,
// so the compiled model must match it), or the bytes themselves as an equation (nothing may crash,
// and where both give a number the script and the compiled model give it the same type).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "answering_host.h"
#include "fitengine.h"
#include "randomexpression.h"

namespace {

// Bytes as choices; past the end every choice is 0.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : D(data), N(size) {}
  int operator()(int n) { return n <= 1 || I >= N ? 0 : D[I++] % n; }

 private:
  const std::uint8_t* D;
  std::size_t N, I = 0;
};

// Says what disagreed, then stops the run so that libFuzzer keeps the input.
[[noreturn]] void Disagree(const std::string& what, const std::string& equation, double got, double want) {
  std::fprintf(stderr, "%s: '%s': %.17g, expected %.17g\n", what.c_str(), equation.c_str(), got, want);
  std::abort();
}

bool Close(double a, double b) { return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > 4096) return 0;
  static AnsweringHost host;
  AnsweringHost* h = &host;
  TActionInterpreter interpreter(h);
  TFitEngine engine(interpreter);
  interpreter.AddAggregates("1|2|3", "x");
  interpreter.AddAggregates("2|4|9", "y");
  for (int i = 0; i < 5; ++i) interpreter.AddPoint(i, 0.5 + i);
  engine.MapperSymbols = {"x", "y"};
  engine.DataColumnCount = 2;

  Choices choices(data + 1, size - 1);
  const double x = (choices(256) - 128) / 16.0, a = (choices(256) - 128) / 8.0, b = (choices(255) + 1) / 32.0;
  Generated reference;
  const bool generated = data[0] % 2 == 0;
  if (generated) {
    ExpressionMaker maker([&](int n) { return choices(n); }, x, a, b);
    reference = maker.Make(5);
    engine.ModelEquation = "y = " + reference.Text;
  } else {
    engine.ModelEquation = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  }
  try {
    engine.ListModelParams(engine.ModelEquation);
  } catch (const InterpreterError&) {
    return 0;
  }
  engine.FitParamCount = static_cast<int>(engine.EquationSymbols.size());
  std::vector<double> par;
  for (const std::string& name : engine.EquationSymbols) par.push_back(name == "a" ? a : name == "b" ? b : 0.75);
  const double row[] = {x, 3};
  if (!engine.CompileModel()) {
    if (generated) Disagree("not compiled", engine.ModelEquation, 0, 0);  // every generated expression is covered
    return 0;
  }
  double value = 0;
  const bool direct = engine.CompiledModel().Run(row, par.data(), nullptr, value);
  if (generated) {
    if (direct == reference.Failed) Disagree("failure", engine.ModelEquation, direct ? value : NAN, reference.Value);
    if (direct && !Close(value, reference.Value)) Disagree("value", engine.ModelEquation, value, reference.Value);
    if (direct && engine.CompiledModel().ResultIsInteger() != reference.Integer)
      Disagree("type", engine.ModelEquation, reference.Integer, engine.CompiledModel().ResultIsInteger());
  }
  if (!direct) return 0;
  try {
    engine.EvaluateModel(row, par.data());
  } catch (const InterpreterError&) {
    return 0;  // the script failed where the compiled model did not: 15-digit rounding can do that
  }
  const bool scriptInteger = interpreter.ReadVariable("$y", 0).Type == kTypeInteger;
  if (scriptInteger != engine.CompiledModel().ResultIsInteger())
    Disagree("script type", engine.ModelEquation, engine.CompiledModel().ResultIsInteger(), scriptInteger);
  return 0;
}
