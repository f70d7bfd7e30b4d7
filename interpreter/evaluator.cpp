// The evaluator: commands, expressions, operator branches, built-in calls, variables and
// substitution of variables into string literals.
#include <cmath>
#include <cstdint>
#include <limits>

#include "builtins.h"
#include "tactioninterpreter.h"

namespace {

// Given as the result text of a division by zero in the real, integer and text branches alike.
const char* const kDivisionByZeroText = "100000000000000000000";

// Deepest nesting of indexes inside one string literal ('[$x[[$i]]]' is two).
constexpr int kMaxInterpolationDepth = 64;

// Edits in place and resumes after the inserted text. Every caller in this file passes a non-empty
// search text.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// Both tests rely on the token codes of each group being contiguous.
bool IsComparison(int code) { return code >= kTokGreater && code <= kTokNotEqual; }
bool IsArithmetic(int code) { return code >= kTokPlus && code <= kTokDivide; }

const char* BoolText(bool b) { return b ? "true" : "false"; }

// Any code other than the first five is treated as not-equal, so every caller first checks
// IsComparison.
template <typename T>
bool Compare(int code, T a, T b) {
  switch (code) {
    case kTokGreater: return a > b;
    case kTokLess: return a < b;
    case kTokGreaterEqual: return a >= b;
    case kTokLessEqual: return a <= b;
    case kTokEqual: return a == b;
    default: return a != b;  // kTokNotEqual
  }
}

// The arithmetic of the real branch on extended-precision operands, rounded to double.
// Returns false when the right operand of "/" is zero.
bool RealArithmetic(int code, long double a, long double b, double& out) {
  long double r;
  switch (code) {
    case kTokPlus: r = a + b; break;
    case kTokMinus: r = a - b; break;
    case kTokTimes: r = a * b; break;
    // Every code other than the first three divides; callers pass only arithmetic codes.
    default:
      if (b == 0) return false;
      r = a / b;
      break;
  }
  // Can give infinity when the result leaves the double range, and each caller checks for that.
  out = static_cast<double>(r);
  return true;
}

// The text of an aggregate built-in's argument: the node's first text field without its first
// character ("$y" gives "y"). Nodes without a text of their own give the empty text.
std::string AggregateArgumentText(AST* node) {
  std::string text;
  if (!node) return text;
  switch (node->Kind()) {
    case kVariableExpressionNode: text = static_cast<VariableExpressionAST*>(node)->Name; break;
    case kIntegerExpressionNode: text = static_cast<IntegerExpressionAST*>(node)->Digits; break;
    case kRealExpressionNode: text = static_cast<RealExpressionAST*>(node)->IntegerDigits; break;
    case kStringExpressionNode: text = static_cast<StringExpressionAST*>(node)->Text; break;
    case kSignExpressionNode: text = static_cast<SignExpressionAST*>(node)->Text; break;
    default: break;
  }
  // Dropping the first character of an empty text is skipped, so it stays empty.
  return text.empty() ? text : text.substr(1);
}

// Built-in indexes 78 through 81 receive node texts instead of evaluated values (see
// EvaluateCall).
bool IsAggregateBuiltin(int index) { return index >= 78 && index <= 81; }

}  // namespace

// --- variables ---

void TActionInterpreter::SetVariable(const std::string& name, int /*index*/, std::uint8_t type,
                                     const std::string& value) {
  // The index argument is ignored. An existing name has its type and value overwritten in place.
  if (auto found = FVariableIndex.find(name); found != FVariableIndex.end()) {
    VariableType& v = *FVariables[found->second];
    v.Type = type;
    v.Value = value;
    return;
  }
  auto v = std::make_unique<VariableType>();
  v->Name = name;
  v->Type = type;
  v->Value = value;
  // The position is recorded before push_back, so FVariables.size() is exactly the new element's
  // index.
  FVariableIndex.emplace(name, FVariables.size());
  FVariables.push_back(std::move(v));
}

ResultType TActionInterpreter::ReadVariable(const std::string& name, int /*index*/) const {
  if (auto found = FVariableIndex.find(name); found != FVariableIndex.end()) {
    const VariableType& v = *FVariables[found->second];
    return ResultType{v.Value, v.Type};
  }
  // An unknown name comes back as its own text with type none, so interpolating an unset "$x"
  // inserts "$x".
  return ResultType{name, kTypeNone};
}

void TActionInterpreter::ClearVariables() {
  while (!FVariables.empty()) FVariables.pop_back();
  // The index map is cleared too, so no stale position points past the end of FVariables.
  FVariableIndex.clear();
}

int TActionInterpreter::VariableCount() const { return static_cast<int>(FVariables.size()); }

void TActionInterpreter::ListVariables(std::vector<std::string>& list) const {
  list.clear();
  // Names are listed in creation order, without their first character ("$y" is listed as "y").
  for (const auto& v : FVariables) list.push_back(v->Name.substr(1));
}

// The index of a variable reference, converted as any index is. The parser always writes the
// integer literal 0 there, which is read without making a value of it first.
int TActionInterpreter::VariableIndex(AST* index) {
  if (index && index->Kind() == kIntegerExpressionNode) return TextToInt(static_cast<IntegerExpressionAST*>(index)->Digits);
  return TextToInt(Evaluate(index).Text);
}

// --- commands ---

void TActionInterpreter::RunCommand(AST* node) {
  if (!node) return;
  // A negative budget means no limit. Otherwise each command takes one step, and a budget of N
  // allows exactly N before the throw.
  if (FStepBudget >= 0 && FStepBudget-- == 0) throw InterpreterError("step budget exhausted", "");
  switch (node->Kind()) {
    case kProgramNode:
      RunCommand(static_cast<ProgramAST*>(node)->Commands);
      break;
    case kCommandListNode:
      RunCommandList(static_cast<CommandListAST*>(node));
      break;
    case kSetCommandNode: {
      auto* n = static_cast<SetCommandAST*>(node);
      ResultType value = Evaluate(n->Value);
      // The value is evaluated before the index, so the right-hand side runs first.
      int index = VariableIndex(n->Target->Index);
      SetVariable(n->Target->Name, index, value.Type, value.Text);
      break;
    }
    case kTestCommandNode: {
      auto* n = static_cast<TestCommandAST*>(node);
      ResultType condition = Evaluate(n->Condition);
      // Only a boolean "true" or "false" picks a branch. Any other result shows a message and runs
      // neither branch.
      if (condition.Type == kTypeBoolean && condition.Text == "true")
        RunCommand(n->ThenPart);
      else if (condition.Type == kTypeBoolean && condition.Text == "false")
        RunCommand(n->ElsePart);
      else
        ShowMessage("TActionInterpreter Error - TestCommandNode Expression Incorrect with result = " + condition.Text);
      break;
    }
    case kRepeatCommandNode: {
      auto* n = static_cast<RepeatCommandAST*>(node);
      const char* const notBoolean = "Comando avaliado incorretamente como booleano";
      ResultType condition = Evaluate(n->Condition);
      // A non-boolean condition shows the message and ends the loop.
      if (condition.Type != kTypeBoolean) ShowMessage(notBoolean);
      while (condition.Type == kTypeBoolean && condition.Text == "true") {
        // Each pass costs a step of its own besides the body's commands, so even an empty body
        // drains the budget.
        if (FStepBudget >= 0 && FStepBudget-- == 0) throw InterpreterError("step budget exhausted", "");
        RunCommand(n->Body);
        condition = Evaluate(n->Condition);
        if (condition.Type != kTypeBoolean) ShowMessage(notBoolean);
      }
      break;
    }
    case kExpressionCommandNode:
      // The value is discarded; only the effects of the built-ins it calls remain.
      Evaluate(static_cast<ExpressionCommandAST*>(node)->Expression);
      break;
    default:
      break;
  }
}

namespace {
// Truncates a scratch stack back to its size at construction, also when a run ends by an exception.
template <typename T>
class StackMark {
 public:
  explicit StackMark(std::vector<T>& stack) : FStack(stack), FSize(stack.size()) {}
  // Restoring the size on every exit leaves entries pushed by nested runs from piling up.
  ~StackMark() { FStack.resize(FSize); }
  StackMark(const StackMark&) = delete;
  StackMark& operator=(const StackMark&) = delete;
  // The first slot of this call's entries. Nested calls push only above it.
  std::size_t Size() const { return FSize; }

 private:
  std::vector<T>& FStack;
  std::size_t FSize;
};
}  // namespace

// A command list is a left-leaning chain (Previous holds every earlier command), so the commands are
// collected down the chain and run from the deepest, in source order, without recursing per command.
// Every list node counts against the step budget as a command does.
void TActionInterpreter::RunCommandList(CommandListAST* node) {
  StackMark<AST*> mark(FListStack);
  AST* first = node;
  while (first && first->Kind() == kCommandListNode) {
    // The first node is skipped because RunCommand already charged it before calling here.
    if (first != node && FStepBudget >= 0 && FStepBudget-- == 0) throw InterpreterError("step budget exhausted", "");
    FListStack.push_back(first);
    first = static_cast<CommandListAST*>(first)->Previous;
  }
  // The deepest Previous is a plain command, or null, which RunCommand ignores.
  RunCommand(first);
  // Walks from the top of the stack down to this call's mark. For ((c1; c2); c3) the stack holds
  // the outer list and then the inner one, so c1, c2 and c3 run in order. Indexes are used because
  // nested lists may reallocate the vector.
  for (std::size_t i = FListStack.size(); i-- > mark.Size();)
    RunCommand(static_cast<CommandListAST*>(FListStack[i])->Command);
}

// --- expressions ---

ResultType TActionInterpreter::Evaluate(AST* node) {
  ResultType result;
  // The default ResultType is returned after the message.
  if (!node) {
    ShowMessage("NULL NODE");
    return result;
  }
  switch (node->Kind()) {
    case kIntegerExpressionNode:
      return ResultType{static_cast<IntegerExpressionAST*>(node)->Digits, kTypeInteger};
    case kRealExpressionNode: {
      auto* n = static_cast<RealExpressionAST*>(node);
      // The literal is rebuilt from its two digit parts joined by ".".
      return ResultType{n->IntegerDigits + "." + n->FractionDigits, kTypeReal};
    }
    case kStringExpressionNode: {
      std::string text = InterpolateText(static_cast<StringExpressionAST*>(node)->Text);
      // Runs after interpolation, so a backslash-n inside an inserted variable value also becomes
      // a newline.
      ReplaceAll(text, "\\n", "\n");
      return ResultType{text, kTypeString};
    }
    case kVariableExpressionNode: {
      auto* n = static_cast<VariableExpressionAST*>(node);
      int index = VariableIndex(n->Index);
      // The index is computed, but ReadVariable ignores it.
      return ReadVariable(n->Name, index);
    }
    case kSignExpressionNode: {
      auto* n = static_cast<SignExpressionAST*>(node);
      result = Evaluate(n->Operand);
      if (n->Sign == kTokMinus && (result.Type == kTypeInteger || result.Type == kTypeReal)) {
        result.Text = "-" + result.Text;
        // Negating "-5" gives "--5", which becomes "5". Minus leaves booleans and strings
        // unchanged, and plus leaves every operand as it is.
        ReplaceAll(result.Text, "--", "");
      }
      return result;
    }
    case kBinaryExpressionNode:
      return EvaluateBinaryChain(static_cast<BinaryExpressionAST*>(node));
    case kControlExpressionNode:
      return EvaluateCall(static_cast<ControlExpressionAST*>(node));
    default:
      return result;
  }
}

// Every binary level associates to the left, so a long sum or product is a chain down the Left
// operands. The chain is walked in a loop: the leftmost operand first, then each right operand and
// its operator going back up, which is the left-to-right order of evaluating both sides of each node.
ResultType TActionInterpreter::EvaluateBinaryChain(BinaryExpressionAST* node) {
  StackMark<BinaryExpressionAST*> mark(FChainStack);
  AST* leftmost = node;
  while (leftmost && leftmost->Kind() == kBinaryExpressionNode) {
    auto* link = static_cast<BinaryExpressionAST*>(leftmost);
    FChainStack.push_back(link);
    leftmost = link->Left;
  }
  // For "1 - 2 - 3" the stack holds the outer and then the inner link, and the leftmost operand is
  // 1. The inner link gives -1, and the outer one gives -4.
  ResultType value = Evaluate(leftmost);
  for (std::size_t i = FChainStack.size(); i-- > mark.Size();) {
    // The pointer is copied before evaluating Right, because nested chains can push onto
    // FChainStack and reallocate it.
    const BinaryExpressionAST* link = FChainStack[i];
    ResultType right = Evaluate(link->Right);
    value = ApplyBinary(link, value, right);
  }
  return value;
}

// One operator on both evaluated operands.
ResultType TActionInterpreter::ApplyBinary(const BinaryExpressionAST* node, const ResultType& left,
                                           const ResultType& right) {
  const int code = node->Operator ? node->Operator->Code : -1;
  const std::uint8_t lt = left.Type, rt = right.Type;
  ResultType result;

  auto isNumber = [](std::uint8_t t) { return t == kTypeInteger || t == kTypeReal; };

  // Chosen when both sides are numbers and at least one is real.
  if (isNumber(lt) && isNumber(rt) && (lt == kTypeReal || rt == kTypeReal)) {
    // Real branch.
    result.Type = IsArithmetic(code) ? kTypeReal : kTypeBoolean;
    long double a = TextToReal(left.Text);
    long double b = TextToReal(right.Text);
    if (IsArithmetic(code)) {
      double r;
      // A quotient by zero gives the fixed text. An overflow becomes "0.0" here, unlike the text
      // branch, which throws: 1e308 * 10.0 gives "0.0".
      if (!RealArithmetic(code, a, b, r))
        result.Text = kDivisionByZeroText;
      else
        result.Text = std::isinf(r) ? "0.0" : RealToText(r);
    } else if (IsComparison(code)) {
      // Operators that are neither arithmetic nor comparison, such as and/or, leave the text empty
      // with boolean type.
      result.Text = BoolText(Compare(code, a, b));
    }
  } else if (lt == kTypeInteger && rt == kTypeInteger) {
    // Integer branch: 32-bit arithmetic that wraps on overflow.
    result.Type = IsArithmetic(code) ? kTypeInteger : kTypeBoolean;
    std::int32_t a = TextToInt(left.Text);
    std::int32_t b = TextToInt(right.Text);
    // Keeps the low 32 bits as two's complement, so 2147483647 + 1 gives -2147483648.
    auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    switch (code) {
      case kTokPlus: result.Text = IntToText(wrap(std::int64_t(a) + b)); break;
      case kTokMinus: result.Text = IntToText(wrap(std::int64_t(a) - b)); break;
      case kTokTimes: result.Text = IntToText(wrap(std::int64_t(a) * b)); break;
      case kTokDivide:
        // Dividing in 64 bits lets -2147483648 / -1 give 2147483648, which then wraps to
        // -2147483648. The quotient truncates toward zero: -7 / 2 gives -3.
        result.Text = b == 0 ? std::string(kDivisionByZeroText) : IntToText(wrap(std::int64_t(a) / b));
        break;
      default:
        if (IsComparison(code)) result.Text = BoolText(Compare(code, a, b));
        break;
    }
  } else if (lt == kTypeBoolean && rt == kTypeBoolean) {
    // Only and/or give a value. Any other operator leaves the boolean text empty.
    result.Type = kTypeBoolean;
    if (code == kTokAnd)
      result.Text = BoolText(left.Text == "true" && right.Text == "true");
    else if (code == kTokOr)
      result.Text = BoolText(left.Text == "true" || right.Text == "true");
  } else if (lt == kTypeString || rt == kTypeString) {
    // Text branch: every result has type 3, the arithmetic ones included.
    result.Type = kTypeBoolean;
    auto unquote = [](std::string& s) {
      // Strips one pair of single quotes around the text. A lone quote becomes empty.
      if (!s.empty() && s.front() == '\'' && s.back() == '\'') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : "";
    };
    std::string a = left.Text, b = right.Text;
    unquote(a);
    unquote(b);
    // Both sides must look like numbers after unquoting, as in '2' + 3.
    bool numeric = (IsIntegerText(a) || IsRealText(a)) && (IsIntegerText(b) || IsRealText(b));
    if (code == kTokEqual) {
      // Equality compares the unquoted texts exactly: '10' = 10 is true, but '1.0' = 1 is false.
      result.Text = BoolText(a == b);
    } else if (code == kTokNotEqual) {
      result.Text = BoolText(a != b);
    } else if (numeric && (IsArithmetic(code) || IsComparison(code))) {
      long double x = TextToReal(a);
      long double y = TextToReal(b);
      if (IsArithmetic(code)) {
        double r;
        if (!RealArithmetic(code, x, y, r)) {
          result.Text = kDivisionByZeroText;
        } else {
          // Unlike the real branch, an overflow throws here, with the text "a op b".
          if (std::isinf(r)) throw FloatOverflowError(a + " " + node->Operator->Text + " " + b);
          result.Text = RealToText(r);
        }
      } else {
        result.Text = BoolText(Compare(code, x, y));
      }
    }
  }
  return result;
}

ResultType TActionInterpreter::EvaluateCall(ControlExpressionAST* node) {
  ResultType result;
  const int index = node->FunctionIndex;
  // An index outside the function list returns the default result without evaluating any
  // arguments.
  if (index < 0 || index >= static_cast<int>(FFunctions.size())) return result;
  const FunctionType& entry = *FFunctions[static_cast<size_t>(index)];
  const int n = entry.ArgCount;
  std::vector<ResultType> args(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // GetArgument counts from the last argument, so with i = 0 giving k = n - 1, args end up in
    // source order.
    AST* argument = GetArgument(node->Arguments, n - 1 - i);
    if (IsAggregateBuiltin(index))
      args[static_cast<size_t>(i)] = ResultType{AggregateArgumentText(argument), kTypeString};
    else
      args[static_cast<size_t>(i)] = Evaluate(argument);
  }
  // The argument trace is a debugging aid: written only when it is shown.
  if (FShowTrees) {
    std::string trace = entry.Name + "\n" + "ArgCount: " + IntToText(n) + "\n";
    for (const ResultType& arg : args) trace += arg.Text + "\n";
    ShowMessage(trace);
  }
  try {
    // The same index is used for FFunctions and kBuiltinTable, so the two tables must list
    // built-ins in the same order.
    kBuiltinTable[index].Function(*this, args, result);
  } catch (const FloatOverflowError&) {
    result.Text = "1.0e38";
  } catch (const std::exception&) {
    // Any other std::exception clears the text but keeps the type the built-in set before it
    // threw.
    result.Text.clear();
  }
  return result;
}

// Arguments form a left-leaning list. For (a, b, c), k = 0 gives c, k = 1 gives b and k = 2 gives
// a. Each missing argument shows messages and gives null.
AST* TActionInterpreter::GetArgument(ExpressionListAST* list, int k) {
  AST* left = list ? list->Left : nullptr;
  AST* right = list ? list->Right : nullptr;
  if (k == 0) {
    if (right) return right;
    if (left) return left;
    ShowMessage("error level 1");
    ShowMessage("error level 3");
    return nullptr;
  }
  if (k == 1) {
    if (left && left->Kind() != kExpressionListNode) return left;
    if (left) return GetArgument(static_cast<ExpressionListAST*>(left), 0);
    ShowMessage("error level 2");
    ShowMessage("error level 3");
    return nullptr;
  }
  if (left && left->Kind() == kExpressionListNode) return GetArgument(static_cast<ExpressionListAST*>(left), k - 1);
  ShowMessage("error level 3");
  return nullptr;
}

// --- string literals ---

std::string TActionInterpreter::InterpolateText(const std::string& text) {
  // Texts without "[$" are returned untouched, so their "&[" is not unescaped either.
  if (text.find("[$") == std::string::npos) return text;
  // Counts nested expansions across recursion. The guard lowers it again on every exit, exceptions
  // included.
  static thread_local int depth = 0;
  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& x) : d(x) { ++d; }
    ~DepthGuard() { --d; }
  } guard(depth);

  const size_t len = text.size();
  std::string out;
  size_t mark = 0;  // copy mark (0-based)
  // Starts at 1 because a "$" needs the "[" before it.
  size_t i = 1;
  while (i + 1 < len) {
    const char twoBack = i >= 2 ? text[i - 2] : text[0];
    // "&[$" is not expanded. The unescape at the end then turns "&[$x]" into "[$x]".
    if (!(text[i] == '$' && text[i - 1] == '[' && twoBack != '&')) {
      ++i;
      continue;
    }
    out.append(text, mark, (i - 1) - mark);
    mark = i;
    // Tracks bracket depth up to the matching "]". The first inner "[" starts the index, and the
    // last non-closing "]" ends it. In "[$a[2]]" the name is "$a" and the index text "2".
    int level = 1;
    size_t indexStart = std::string::npos, indexEnd = std::string::npos;
    size_t j = i + 1;
    for (; j < len; ++j) {
      if (text[j] == '[') {
        ++level;
        if (indexStart == std::string::npos) indexStart = j + 1;
      } else if (text[j] == ']') {
        if (--level == 0) break;
        indexEnd = j;
      }
    }
    if (level != 0) break;  // never closed: copied from the "$" on
    if (indexStart != std::string::npos) {
      std::string indexText =
          indexEnd != std::string::npos && indexEnd >= indexStart ? text.substr(indexStart, indexEnd - indexStart) : "";
      // An index not starting with a digit is expanded first, so "[$x[[$i]]]" reads $i. Beyond
      // kMaxInterpolationDepth the raw text goes to TextToInt.
      if (!(indexText.size() > 0 && IsDigit(indexText[0])) && depth < kMaxInterpolationDepth)
        indexText = InterpolateText(indexText);
      int index = TextToInt(indexText);
      out += ReadVariable(text.substr(i, indexStart - 1 - i), index).Text;
    } else {
      // "[$name]" reads "$name" with index 0.
      out += ReadVariable(text.substr(i, j - i), 0).Text;
    }
    // Resumes right after the closing bracket.
    mark = j + 1;
    i = j + 1;
  }
  if (mark < len) out.append(text, mark, std::string::npos);
  // Applies to the whole output, values inserted from variables included.
  ReplaceAll(out, "&[", "[");
  return out;
}
