// A model equation compiled once into a flat instruction list over double slots, evaluated per data
// row and parameter vector without text, parsing or allocation.
//
// The compiled form keeps the script language's meaning: integer and real typing (two integers
// divide as integers, 32-bit integer arithmetic wraps), the real branch's rules (division by zero
// gives 1E20, a result beyond the double range gives 0), and every covered built-in's domain rules
// and its value on overflow (1.0e38). Unlike the interpreter it carries full double precision from
// one operation to the next instead of rounding each result to 15 significant digits.
//
// Whatever the interpreter would turn into an error or a non-number (an integer operand outside the
// 32-bit range, a built-in that fails, ...) makes a run report failure; the caller then runs the same
// row through the interpreter, which decides exactly as it always has.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TActionInterpreter;

// Where a variable's value comes from at the start of every run.
struct TModelBinding {
  enum Kind : std::uint8_t {
    Unknown,   // not covered: the equation is refused
    Row,       // row[Index]
    Param,     // par[Index]
    External,  // ext[Index], supplied by the caller (the integration's x and y)
    Fixed,     // Value, set once; the equation may read but not assign it
  };
  Kind Source = Unknown;
  int Index = 0;
  double Value = 1.0;
  bool Integer = false;  // the script type the value has when the run starts
};

class TCompiledModel {
 public:
  // Resolves a variable name (with its leading "$") to its binding.
  using Resolver = std::function<TModelBinding(const std::string& name)>;

  // Parses the script with the interpreter's parser and compiles it; a script the parser complains
  // about (its messages are not shown again) is not compiled. Returns false, with the reason
  // in why, when the script uses anything the compiled form does not cover or resultName cannot be
  // resolved; the model is then empty. Parsing sets the variables the script names to 1, as any run
  // of the script does.
  bool Compile(TActionInterpreter& interpreter, const std::string& script, const std::string& resultName,
               const Resolver& resolve, std::string* why = nullptr);

  bool Ready() const { return FReady; }
  // Whether the result variable holds an integer after a run.
  bool ResultIsInteger() const { return FResultInteger; }
  std::size_t InstructionCount() const { return FCode.size(); }

  // Runs the script on one row. Returns false when the interpreter would have ended the run with an
  // error or left a non-number anywhere; value is then undefined.
  bool Run(const double* row, const double* par, const double* ext, double& value);

 private:
  struct Instruction {
    std::uint8_t Op;
    std::int32_t Dst;
    std::int32_t A, B, C, D, E;
  };
  struct Load {
    std::int32_t Slot;
    TModelBinding::Kind Source;
    std::int32_t Index;
  };

  std::vector<Instruction> FCode;
  std::vector<Load> FLoads;
  std::vector<double> FSlots;  // constants, variables and temporaries
  std::int32_t FResultSlot = -1;
  bool FResultInteger = false;
  bool FReady = false;
  const TActionInterpreter* FInterpreter = nullptr;  // for dyn's points

  friend class TModelCompiler;
};

// --- the real and integer branches of the language's arithmetic, on doubles ---

// "+", "-", "*" of the real branch: a result beyond the double range is 0.
inline double ScriptRealAdd(double a, double b) {
  const double r = a + b;
  return std::isinf(r) ? 0.0 : r;
}
inline double ScriptRealSub(double a, double b) {
  const double r = a - b;
  return std::isinf(r) ? 0.0 : r;
}
inline double ScriptRealMul(double a, double b) {
  const double r = a * b;
  return std::isinf(r) ? 0.0 : r;
}
// "/" of the real branch: division by zero gives 1E20; a NaN operand stays NaN.
inline double ScriptRealDiv(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return a + b;
  if (b == 0) return 1e20;
  const double r = a / b;
  return std::isinf(r) ? 0.0 : r;
}

// Whether an integer-typed value reads back as a 32-bit integer (NaN does not).
inline bool ScriptIntegerValid(double v) { return v >= -2147483648.0 && v <= 2147483647.0 && v == std::trunc(v); }

// The integer branch: 32-bit arithmetic that wraps; division truncates, and by zero gives 1E20 (an
// integer-typed value no integer operation accepts). code: 0 "+", 1 "-", 2 "*", 3 "/". NaN when an
// operand is not a 32-bit integer.
double ScriptIntegerArithmetic(int code, double a, double b);
