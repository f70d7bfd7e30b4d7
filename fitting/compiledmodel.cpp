// The model compiler: the parser's tree to a flat instruction list, and the instruction loop.
#include "compiledmodel.h"

#include <cfloat>
#include <cstdlib>
#include <map>

#include "builtins.h"
#include "builtins_impl.h"
#include "host.h"
#include "tactioninterpreter.h"

namespace {

// Kept in long double for the long double steps of deg2rad and rad2deg; it becomes a double only
// as pi's constant.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The value the language gives a built-in whose result leaves the double range.
constexpr double kOverflowValue = 1.0e38;

// Each instruction writes its result to Dst and reads up to five operand slots, A to E, in
// argument order.
enum Op : std::uint8_t {
  kMove,
  kNegate,
  kRealAdd,
  kRealSub,
  kRealMul,
  kRealDiv,
  kIntAdd,
  kIntSub,
  kIntMul,
  kIntDiv,
  kExp,
  kLn,
  kLog,
  kCos,
  kSin,
  kTan,
  kAcos,
  kAsin,
  kAtan,
  kCosh,
  kSinh,
  kTanh,
  kSqrt,
  kCeil,
  kFloor,
  kDeg2rad,
  kRad2deg,
  kPow,
  kMod,
  kDyn,
  kSqrwave,
  kSqrwave2,
};

// The built-ins the compiled form covers, by name: the operation, the argument count, and whether the
// result is an integer. pi and the four aggregates become constants and are handled apart.
struct CoveredBuiltin {
  Op Code;
  int Args;
  bool Integer;
};

// log10 is compiled to the same operation as log. Only ceil, floor and mod give integer results,
// which then take integer arithmetic.
const std::map<std::string, CoveredBuiltin>& CoveredBuiltins() {
  static const std::map<std::string, CoveredBuiltin> table = {
      {"exp", {kExp, 1, false}},         {"ln", {kLn, 1, false}},           {"log", {kLog, 1, false}},
      {"cos", {kCos, 1, false}},         {"sin", {kSin, 1, false}},         {"tan", {kTan, 1, false}},
      {"acos", {kAcos, 1, false}},       {"asin", {kAsin, 1, false}},       {"atan", {kAtan, 1, false}},
      {"cosh", {kCosh, 1, false}},       {"sinh", {kSinh, 1, false}},       {"tanh", {kTanh, 1, false}},
      {"sqrt", {kSqrt, 1, false}},       {"ceil", {kCeil, 1, true}},        {"floor", {kFloor, 1, true}},
      {"deg2rad", {kDeg2rad, 1, false}}, {"rad2deg", {kRad2deg, 1, false}}, {"pow", {kPow, 2, false}},
      {"mod", {kMod, 2, true}},          {"dyn", {kDyn, 1, false}},         {"sqrwave", {kSqrwave, 4, false}},
      {"sqrwave2", {kSqrwave2, 5, false}}, {"log10", {kLog, 1, false}},
  };
  return table;
}

// The k-th argument node of a call counted from the right, as the evaluator picks it; nullptr where
// the evaluator would complain about a missing argument.
AST* ArgumentNode(ExpressionListAST* list, int k) {
  // Lists nest to the left: for a list shaped ((a, b), c), k = 0 gives c, k = 1 gives b, and k = 2
  // gives a. For k = 0, a node without a right child yields its left one.
  for (;;) {
    AST* left = list ? list->Left : nullptr;
    AST* right = list ? list->Right : nullptr;
    if (k == 0) return right ? right : left;
    if (k == 1) {
      if (left && left->Kind() != kExpressionListNode) return left;
      if (!left) return nullptr;
      list = static_cast<ExpressionListAST*>(left);
      k = 0;
      continue;
    }
    if (!left || left->Kind() != kExpressionListNode) return nullptr;
    list = static_cast<ExpressionListAST*>(left);
    --k;
  }
}

// Takes the messages of one parse: a script the parser complains about, or refuses, is not compiled.
class TMessageCounter : public TInterpreterHost {
 public:
  // Every message is counted, and both questions are declined, so a parse that needs an answer
  // counts as failed.
  void ShowMessage(const std::string&) override { ++Messages; }
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
  int Messages = 0;
};

// A result the interpreter computes in extended precision and rounds to double: beyond the double
// range it is the overflow value.
inline double Bounded(double r) { return std::isinf(r) ? kOverflowValue : r; }

}  // namespace

// Codes 0 to 3 stand for +, -, * and /. A value that is not a valid script integer makes the
// result NaN, and division by zero gives 1e20. Division truncates toward zero, so -7 / 2 gives -3.
double ScriptIntegerArithmetic(int code, double a, double b) {
  if (!ScriptIntegerValid(a) || !ScriptIntegerValid(b)) return std::nan("");
  const auto x = static_cast<std::int64_t>(a), y = static_cast<std::int64_t>(b);
  std::int64_t r;
  switch (code) {
    case 0: r = x + y; break;
    case 1: r = x - y; break;
    case 2: r = x * y; break;
    default:
      if (y == 0) return 1e20;
      r = x / y;
      break;
  }
  // Keeps the low 32 bits as a signed value, so 2147483647 + 1 gives -2147483648.
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(r)));
}

// --- the compiler ---

class TModelCompiler {
 public:
  // Writes slots, loads and instructions straight into the model. Compile resets the model before
  // use and again when compiling fails.
  TModelCompiler(TCompiledModel& model, TActionInterpreter& interpreter, const TCompiledModel::Resolver& resolve)
      : M(model), In(interpreter), Resolve(resolve) {}

  bool Program(ProgramAST* tree, const std::string& resultName) {
    if (!tree) return Fail("no program");
    // The command list is left-deep: gather it without recursion, then compile in order.
    std::vector<AST*> commands;
    for (AST* node = tree->Commands; node;) {
      if (node->Kind() == kCommandListNode) {
        auto* list = static_cast<CommandListAST*>(node);
        commands.push_back(list->Command);
        node = list->Previous;
      } else {
        commands.push_back(node);
        node = nullptr;
      }
    }
    // The commands were gathered last to first, so they are compiled in reverse to run in program
    // order.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
      if (!Command(*it)) return false;
    // The result variable must have been assigned or be bound by the resolver; otherwise Find
    // records why compiling fails.
    Variable* result = Find(resultName);
    if (!result) return false;
    M.FResultSlot = result->Slot;
    M.FResultInteger = result->Integer;
    return true;
  }

  // Holds the first failure only, since Fail never overwrites a reason already set.
  std::string Why;

 private:
  // Integer and Written describe the value last assigned, in program order; Fixed marks a constant
  // binding.
  struct Variable {
    std::int32_t Slot;
    bool Integer;
    bool Fixed;
    bool Written;  // holds a text with a decimal point: a real literal or a value the fit wrote as one
  };
  struct Operand {
    std::int32_t Slot;
    bool Integer;
    bool Written = false;
  };

  bool Fail(const std::string& why) {
    if (Why.empty()) Why = why;
    return false;
  }

  // Each literal, variable and intermediate result gets a slot of its own, and the slot number is
  // its position in FSlots.
  std::int32_t NewSlot(double value = 0) {
    M.FSlots.push_back(value);
    return static_cast<std::int32_t>(M.FSlots.size() - 1);
  }

  // A variable is bound on first use. A Fixed binding leaves its value as a constant in the slot.
  // Any other binding adds a load, so Run refreshes that slot on every call.
  Variable* Find(const std::string& name) {
    auto it = Vars.find(name);
    if (it != Vars.end()) return &it->second;
    const TModelBinding b = Resolve(name);
    if (b.Source == TModelBinding::Unknown) {
      Fail("variable " + name + " is bound to nothing");
      return nullptr;
    }
    // The fit writes rows and parameters into the script as reals with a decimal point ("8.0").
    const bool written = b.Source == TModelBinding::Row || b.Source == TModelBinding::Param;
    Variable v{NewSlot(b.Value), b.Integer, b.Source == TModelBinding::Fixed, written};
    if (b.Source != TModelBinding::Fixed) M.FLoads.push_back({v.Slot, b.Source, b.Index});
    return &Vars.emplace(name, v).first->second;
  }

  void Emit(Op op, std::int32_t dst, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0,
            std::int32_t e = 0) {
    M.FCode.push_back({op, dst, a, b, c, d, e});
  }

  bool Command(AST* node) {
    if (!node) return true;
    switch (node->Kind()) {
      case kEmptyCommandNode: return true;
      case kExpressionCommandNode: {
        Operand ignored;
        return Expression(static_cast<ExpressionCommandAST*>(node)->Expression, ignored);
      }
      case kSetCommandNode: {
        auto* set = static_cast<SetCommandAST*>(node);
        if (!set->Target || !IndexCovered(set->Target)) return Fail("indexed assignment");
        Operand value;
        if (!Expression(set->Value, value)) return false;
        Variable* target = Find(set->Target->Name);
        if (!target) return false;
        // A fixed variable's slot holds a constant set once, and no assignment is allowed to
        // change it.
        if (target->Fixed) return Fail("assignment to " + set->Target->Name);
        // The value is moved into the variable's own slot because loads and later reads refer to
        // that slot.
        Emit(kMove, target->Slot, value.Slot);
        target->Integer = value.Integer;
        target->Written = value.Written;
        return true;
      }
      default: return Fail("a command other than an assignment");
    }
  }

  // The evaluator reads every variable's index (always the literal 0 from the parser) as an integer.
  static bool IndexCovered(VariableExpressionAST* v) {
    if (!v->Index || v->Index->Kind() != kIntegerExpressionNode) return false;
    const std::string& digits = static_cast<IntegerExpressionAST*>(v->Index)->Digits;
    // At most nine digits, so the index always fits an int32.
    return !digits.empty() && digits.size() <= 9;
  }

  // An expression, walked with an explicit stack: operator chains thousands of terms long make
  // left-deep trees of that height.
  bool Expression(AST* root, Operand& out) {
    struct Frame {
      AST* Node;
      int State;
      int Args;
    };
    // Post-order walk: in state 0 a node pushes itself back in state 1 above its operands. In
    // state 1 it takes their operands from the values stack and emits its instruction.
    std::vector<Frame> work{{root, 0, 0}};
    std::vector<Operand> values;
    while (!work.empty()) {
      Frame f = work.back();
      work.pop_back();
      AST* node = f.Node;
      if (!node) return Fail("missing operand");
      switch (node->Kind()) {
        case kIntegerExpressionNode: {
          const std::string& digits = static_cast<IntegerExpressionAST*>(node)->Digits;
          values.push_back({NewSlot(std::strtod(digits.c_str(), nullptr)), true});
          break;
        }
        case kRealExpressionNode: {
          auto* n = static_cast<RealExpressionAST*>(node);
          const std::string text = n->IntegerDigits + "." + n->FractionDigits;
          // Marked as written because the literal is a text with a decimal point, which matters
          // for mod.
          values.push_back({NewSlot(std::strtod(text.c_str(), nullptr)), false, true});
          break;
        }
        case kVariableExpressionNode: {
          auto* n = static_cast<VariableExpressionAST*>(node);
          if (!IndexCovered(n)) return Fail("indexed variable");
          Variable* v = Find(n->Name);
          if (!v) return false;
          values.push_back({v->Slot, v->Integer, v->Written});
          break;
        }
        case kSignExpressionNode: {
          auto* n = static_cast<SignExpressionAST*>(node);
          if (f.State == 0) {
            work.push_back({node, 1, 0});
            work.push_back({n->Operand, 0, 0});
          } else if (n->Sign == kTokMinus) {
            Operand a = values.back();
            values.pop_back();
            const std::int32_t dst = NewSlot();
            Emit(kNegate, dst, a.Slot);
            values.push_back({dst, a.Integer, a.Written});
          }
          break;
        }
        case kBinaryExpressionNode: {
          auto* n = static_cast<BinaryExpressionAST*>(node);
          const int code = n->Operator ? n->Operator->Code : -1;
          // The instruction tables are indexed by code - kTokPlus, so the token codes from
          // kTokPlus to kTokDivide map in that order to add, subtract, multiply and divide.
          if (code < kTokPlus || code > kTokDivide) return Fail("an operator other than + - * /");
          if (f.State == 0) {
            work.push_back({node, 1, 0});
            work.push_back({n->Right, 0, 0});
            // Left is pushed last so it is compiled first, leaving b on top of a in the values
            // stack.
            work.push_back({n->Left, 0, 0});
            break;
          }
          Operand b = values.back();
          values.pop_back();
          Operand a = values.back();
          values.pop_back();
          // Integer arithmetic applies only when both sides are integers: 3 / 2 gives 1, while 3 /
          // 2.0 gives 1.5.
          const bool integer = a.Integer && b.Integer;
          static const Op kReal[] = {kRealAdd, kRealSub, kRealMul, kRealDiv};
          static const Op kInt[] = {kIntAdd, kIntSub, kIntMul, kIntDiv};
          const std::int32_t dst = NewSlot();
          Emit(integer ? kInt[code - kTokPlus] : kReal[code - kTokPlus], dst, a.Slot, b.Slot);
          values.push_back({dst, integer});
          break;
        }
        case kControlExpressionNode: {
          auto* n = static_cast<ControlExpressionAST*>(node);
          if (n->FunctionIndex < 0 || n->FunctionIndex >= kBuiltinCount) return Fail("unknown function");
          const std::string name = kBuiltinTable[n->FunctionIndex].Name;
          const int argc = kBuiltinTable[n->FunctionIndex].ArgCount;
          if (name == "pi") {
            values.push_back({NewSlot(static_cast<double>(kPi)), false});
            break;
          }
          if (name == "max" || name == "min" || name == "sum" || name == "avg") {
            double v;
            // An aggregate is folded into a constant at compile time from the interpreter's table.
            if (!Aggregate(name, ArgumentNode(n->Arguments, 0), v)) return false;
            values.push_back({NewSlot(v), false});
            break;
          }
          auto it = CoveredBuiltins().find(name);
          // Only a built-in the compiled form covers, with the same argument count as the parser's
          // table, can be compiled.
          if (it == CoveredBuiltins().end() || it->second.Args != argc) return Fail("function " + name);
          if (f.State == 0) {
            work.push_back({node, 1, argc});
            // Argument i is the (argc-1-i)-th from the right; pushed so that argument 0 comes first.
            for (int i = argc - 1; i >= 0; --i) {
              AST* argument = ArgumentNode(n->Arguments, argc - 1 - i);
              if (!argument) return Fail("missing argument of " + name);
              work.push_back({argument, 0, 0});
            }
            break;
          }
          std::int32_t slots[5] = {0, 0, 0, 0, 0};
          // Arguments were compiled first to last, so they are popped in reverse into their slots.
          for (int i = argc - 1; i >= 0; --i) {
            // mod reads its arguments' texts as integers: a text with a decimal point never is one.
            if (it->second.Code == kMod && values.back().Written) return Fail("mod of a real written with a point");
            slots[i] = values.back().Slot;
            values.pop_back();
          }
          const std::int32_t dst = NewSlot();
          Emit(it->second.Code, dst, slots[0], slots[1], slots[2], slots[3], slots[4]);
          values.push_back({dst, it->second.Integer});
          break;
        }
        default: return Fail("an expression other than numbers, variables, + - * / and numeric functions");
      }
    }
    if (values.size() != 1) return Fail("malformed expression");
    out = values.back();
    return true;
  }

  // max, min, sum and avg of a bound column: constants for the whole fit. Only a variable argument
  // names a column; anything else is left to the interpreter.
  bool Aggregate(const std::string& kind, AST* argument, double& value) {
    if (!argument || argument->Kind() != kVariableExpressionNode) return Fail("aggregate of a non-variable");
    const std::string& name = static_cast<VariableExpressionAST*>(argument)->Name;
    // Drops the first character of the variable's name: a variable "cX" under max looks up
    // "max(X)".
    const std::string key = kind + "(" + name.substr(1) + ")";
    // FAggregates alternates keys and value texts. A trailing key without a value is never read.
    for (std::size_t i = 0; i + 1 < In.FAggregates.size(); i += 2) {
      if (In.FAggregates[i] != key) continue;
      try {
        value = static_cast<double>(TextToReal(In.FAggregates[i + 1]));
      } catch (const ConversionError&) {
        return Fail("aggregate " + key);
      }
      return true;
    }
    return Fail("aggregate " + key + " is not bound");
  }

  TCompiledModel& M;
  TActionInterpreter& In;
  const TCompiledModel::Resolver& Resolve;
  std::map<std::string, Variable> Vars;
};

// The interpreter's host is swapped for the counter only while it parses, then put back. Compiling
// needs the whole script consumed and no message from the parser. The tree is deleted on both
// outcomes, and a failure leaves a reset model that is not ready.
bool TCompiledModel::Compile(TActionInterpreter& interpreter, const std::string& script,
                             const std::string& resultName, const Resolver& resolve, std::string* why) {
  *this = TCompiledModel();
  FInterpreter = &interpreter;
  TMessageCounter counter;
  TInterpreterHost* const host = interpreter.FForm;
  interpreter.FForm = &counter;
  interpreter.LoadScript(script);
  ProgramAST* tree = interpreter.Parse();
  interpreter.FForm = host;
  bool ok = interpreter.FToken == kTokEof && counter.Messages == 0;
  TModelCompiler compiler(*this, interpreter, resolve);
  if (ok) ok = compiler.Program(tree, resultName);
  else compiler.Why = "the script does not read as a whole";
  interpreter.DeleteTree(tree);
  if (!ok) {
    if (why) *why = compiler.Why;
    *this = TCompiledModel();
    return false;
  }
  FReady = true;
  return true;
}

// Refreshes every loaded slot, then runs the instructions in order. A NaN from any instruction
// makes the call return false, even when a later step overwrites it, though the result is still
// stored in value.
bool TCompiledModel::Run(const double* row, const double* par, const double* ext, double& value) {
  double* s = FSlots.data();
  for (const Load& l : FLoads) {
    switch (l.Source) {
      case TModelBinding::Row: s[l.Slot] = row[l.Index]; break;
      case TModelBinding::Param: s[l.Slot] = par[l.Index]; break;
      // Any source other than Row or Param reads from ext.
      default: s[l.Slot] = ext[l.Index]; break;
    }
  }
  bool bad = false;
  for (const Instruction& i : FCode) {
    const double a = s[i.A];
    double r;
    switch (i.Op) {
      case kMove: r = a; break;
      case kNegate: r = -a; break;
      case kRealAdd: r = ScriptRealAdd(a, s[i.B]); break;
      case kRealSub: r = ScriptRealSub(a, s[i.B]); break;
      case kRealMul: r = ScriptRealMul(a, s[i.B]); break;
      case kRealDiv: r = ScriptRealDiv(a, s[i.B]); break;
      case kIntAdd: r = ScriptIntegerArithmetic(0, a, s[i.B]); break;
      case kIntSub: r = ScriptIntegerArithmetic(1, a, s[i.B]); break;
      case kIntMul: r = ScriptIntegerArithmetic(2, a, s[i.B]); break;
      case kIntDiv: r = ScriptIntegerArithmetic(3, a, s[i.B]); break;
      case kExp: r = Bounded(std::exp(a)); break;
      // ln and log of zero or a negative give 0, while NaN passes through as NaN.
      case kLn: r = a > 0 ? std::log(a) : (a == a ? 0.0 : a); break;
      case kLog: r = a > 0 ? std::log10(a) : (a == a ? 0.0 : a); break;
      case kCos: r = std::cos(a); break;
      case kSin: r = std::sin(a); break;
      case kTan: r = Bounded(std::tan(a)); break;
      // The script's arc tangent forms, computed in extended precision, are acos and asin to double
      // precision; in double precision 1 - a*a would lose digits near |a| = 1.
      case kAcos: r = a >= -1 && a <= 1 ? std::acos(a) : std::nan(""); break;
      case kAsin: r = a >= -1 && a <= 1 ? std::asin(a) : std::nan(""); break;
      // atan2(a, 1.0) is the arc tangent of a.
      case kAtan: r = std::atan2(a, 1.0); break;
      case kCosh: r = Bounded(std::cosh(a)); break;
      case kSinh: r = Bounded(std::sinh(a)); break;
      case kTanh: r = std::tanh(a); break;
      case kSqrt: r = a >= 0 ? std::sqrt(a) : (a == a ? 0.0 : a); break;
      case kCeil: r = std::ceil(a); break;
      case kFloor: r = std::floor(a); break;
      // Multiplied in long double and only then rounded to double.
      case kDeg2rad: r = static_cast<double>(a * kPi * (1.0L / 180)); break;
      case kRad2deg: r = Bounded(static_cast<double>(a * (1 / kPi) * 180)); break;
      case kPow: {
        const double b = s[i.B];
        if (a != a || b != b) r = std::nan("");
        else r = a > 0 ? Bounded(std::pow(a, b)) : 0.0;
        break;
      }
      case kMod: {
        const double b = s[i.B];
        if (!ScriptIntegerValid(a) || !ScriptIntegerValid(b) || b == 0) r = std::nan("");
        else r = static_cast<double>(static_cast<std::int64_t>(a) % static_cast<std::int64_t>(b));
        break;
      }
      case kDyn: r = a == a ? DynValue(*FInterpreter, a) : a; break;
      case kSqrwave:
      case kSqrwave2: {
        const double b = s[i.B], c = s[i.C], d = s[i.D], e = i.Op == kSqrwave2 ? s[i.E] : 0.0;
        if (a != a || b != b || c != c || d != d || e != e) {
          r = std::nan("");
          break;
        }
        try {
          const long double v = i.Op == kSqrwave ? SquareWave(a, b, c, d) : SquareWave2(a, b, c, d, e);
          r = Bounded(static_cast<double>(v));
        } catch (const FloatOverflowError&) {
          r = kOverflowValue;
        }
        break;
      }
      default: r = std::nan(""); break;
    }
    bad |= r != r;
    s[i.Dst] = r;
  }
  value = s[FResultSlot];
  return !bad && value == value;
}
