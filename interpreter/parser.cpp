// The recursive-descent parser, the tree picture (DumpTree) and tree deletion (DeleteTree).
#include "tactioninterpreter.h"

#include <string>

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

bool IsCommandStart(int token) { return token >= kTokVariable && token <= kTokWhile; }
}  // namespace

// Counts one more level of parse recursion; false (and the script refused) beyond the bound.
bool TActionInterpreter::EnterNesting() {
  if (FRefused) return false;
  if (++FNesting > kMaxParseNesting) {
    --FNesting;
    RefuseScript("nested more than " + std::to_string(kMaxParseNesting) + " levels deep");
    return false;
  }
  return true;
}

// Stops parsing: one message, then every later token reads as eof and the script does not run.
void TActionInterpreter::RefuseScript(const std::string& why) {
  if (FRefused) return;
  ShowMessage("Error! The script is " + why + "; it was not run.\n\n" + FSource);
  FRefused = true;
  FToken = kTokEof;
  FChar = '\0';
}

ProgramAST* TActionInterpreter::Parse() {
  FNesting = 0;
  NextToken();
  AST* commands = ParseCommandList();
  FTree = new ProgramAST(commands);
  FTreeDepth = 0;
  // The picture is drawn from the tree when FTreeText is read, not on every parse.
  FTreeText.SetPicture(FTree);
  return FTree;
}

ProgramAST* TActionInterpreter::ParseAndRun() {
  Parse();
  if (!FRefused) RunCommand(FTree);
  if (FShowTrees) ShowMessage(FTreeText);
  return FTree;
}

// command-list -> command { command }   (while the current token can start a command)
AST* TActionInterpreter::ParseCommandList() {
  if (!EnterNesting()) return nullptr;
  AST* list = ParseCommand();
  while (IsCommandStart(FToken) && !FRefused) {
    AST* command = ParseCommand();
    list = new CommandListAST(list, command);
  }
  LeaveNesting();
  return list;
}

// command -> assignment | if-command | while-command | expression-command | empty-command
AST* TActionInterpreter::ParseCommand() {
  switch (FToken) {
    case kTokVariable: {
      VariableExpressionAST* target = ParseVariable();
      Expect(kTokAssign);
      AST* value = ParseLogical();
      return new SetCommandAST(target, value);
    }
    case kTokIf: {
      Expect(kTokIf);
      Expect(FToken == kTokOpenBracket ? kTokOpenBracket : kTokOpenParen);
      AST* condition = ParseLogical();
      Expect(kTokComma);
      AST* thenPart = ParseCommandList();
      AST* elsePart;
      if (FToken == kTokComma) {
        Expect(kTokComma);
        elsePart = ParseCommandList();
      } else {
        elsePart = new EmptyCommandAST();
      }
      Expect(FToken == kTokCloseBracket ? kTokCloseBracket : kTokCloseParen);
      return new TestCommandAST(condition, thenPart, elsePart);
    }
    case kTokWhile: {
      Expect(kTokWhile);
      Expect(kTokOpenBracket);
      AST* condition = ParseLogical();
      Expect(kTokComma);
      AST* body = ParseCommandList();
      Expect(kTokCloseBracket);
      return new RepeatCommandAST(body, condition);
    }
    case kTokAt:
    case kTokHash:
    case kTokFunction:
    case kTokBang:
      return new ExpressionCommandAST(ParseLogical());
    case kTokEof:
      return nullptr;
    default:
      NextToken();
      if (FToken == kTokEof) return nullptr;
      ShowMessage("Error! EmptyCommand with token '" + FTokenNames[FToken] + "'\n\n" + FSource);
      return new EmptyCommandAST();
  }
}

// expression -> comparison { ("and" | "or") comparison }
AST* TActionInterpreter::ParseLogical() {
  AST* left = ParseComparison();
  while ((FToken == kTokAnd || FToken == kTokOr) && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParseComparison();
    left = new BinaryExpressionAST(left, op, right);
  }
  return left;
}

// comparison -> sum { (">" | "<" | ">=" | "<=" | "==" | "<>") sum }
AST* TActionInterpreter::ParseComparison() {
  AST* left = ParseSum();
  while (FToken >= kTokGreater && FToken <= kTokNotEqual && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParseSum();
    left = new BinaryExpressionAST(left, op, right);
  }
  return left;
}

// sum -> product { ("+" | "-") product }
AST* TActionInterpreter::ParseSum() {
  AST* left = ParseProduct();
  while ((FToken == kTokPlus || FToken == kTokMinus) && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParseProduct();
    left = new BinaryExpressionAST(left, op, right);
  }
  return left;
}

// product -> primary { ("*" | "/") primary }
AST* TActionInterpreter::ParseProduct() {
  AST* left = ParsePrimary();
  while ((FToken == kTokTimes || FToken == kTokDivide) && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParsePrimary();
    left = new BinaryExpressionAST(left, op, right);
  }
  return left;
}

OperatorAST* TActionInterpreter::ParseOperator() {
  auto* op = new OperatorAST(FTokenText, FToken);
  NextToken();
  return op;
}

// primary -> ("+" | "-") expression | "(" expression ")" | number-literal | string | variable
//          | view | model | call | "!" function | nothing
AST* TActionInterpreter::ParsePrimary() {
  if (!EnterNesting()) return nullptr;
  AST* result = nullptr;
  // view-name -> function | primary
  auto parseViewName = [this]() -> AST* {
    if (FToken == kTokFunction) {
      AST* name = new StringExpressionAST(FTokenText);
      Expect(kTokFunction);
      return name;
    }
    return ParsePrimary();
  };
  switch (FToken) {
    case kTokPlus:
    case kTokMinus: {
      std::string text = FTokenText;
      int sign = FToken;
      NextToken();
      AST* operand = ParseLogical();
      result = new SignExpressionAST(text, sign, operand);
      break;
    }
    case kTokOpenParen:
      Expect(kTokOpenParen);
      result = ParseLogical();
      Expect(kTokCloseParen);
      break;
    case kTokNumber:
      result = ParseNumber();
      break;
    case kTokString:
      result = ParseString();
      break;
    case kTokVariable: {
      auto* variable = new VariableExpressionAST(FTokenText);
      Expect(kTokVariable);
      variable->SetIndex(new IntegerExpressionAST("0"));
      result = variable;
      break;
    }
    case kTokAt: {
      Expect(kTokAt);
      AST* name = parseViewName();
      AST* part = nullptr;
      AST* value = nullptr;
      if (FToken == kTokColon) {
        Expect(kTokColon);
        part = parseViewName();
      }
      if (FToken == kTokAssign) {
        Expect(kTokAssign);
        value = ParseLogical();
      }
      result = new ViewExpressionAST(name, part, value);
      break;
    }
    case kTokHash: {
      Expect(kTokHash);
      result = new ModelExpressionAST(parseViewName());
      break;
    }
    case kTokFunction: {
      int index = FindFunction(FTokenText);
      Expect(kTokFunction);
      Expect(kTokOpenParen);
      AST* left = ParseLogical();
      AST* right = nullptr;
      while (FToken == kTokComma && !FRefused) {
        Expect(kTokComma);
        right = ParseLogical();
        if (FToken == kTokComma) {
          left = new ExpressionListAST(left, right);
          right = nullptr;  // now held by left
        }
      }
      Expect(kTokCloseParen);
      result = new ControlExpressionAST(new ExpressionListAST(left, right), index);
      break;
    }
    case kTokBang: {
      int index = FindFunction("function");
      Expect(kTokBang);
      AST* name = new StringExpressionAST(FTokenText);
      Expect(kTokFunction);
      result = new ControlExpressionAST(new ExpressionListAST(name, nullptr), index);
      break;
    }
    default:
      break;
  }
  LeaveNesting();
  return result;
}

// number-literal -> number [ "." number ]
AST* TActionInterpreter::ParseNumber() {
  std::string integerDigits = FTokenText;
  std::string fractionDigits;
  NextToken();
  if (FToken == kTokPoint) {
    NextToken();
    fractionDigits = FTokenText;
    Expect(kTokNumber);
  }
  if (!fractionDigits.empty()) return new RealExpressionAST(integerDigits, fractionDigits);
  return new IntegerExpressionAST(integerDigits);
}

AST* TActionInterpreter::ParseString() {
  std::string text = FTokenText;
  text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
  ReplaceAll(text, "&'", "'");
  ReplaceAll(text, "&quot;", "\"");
  AST* node = new StringExpressionAST(text);
  Expect(kTokString);
  return node;
}

VariableExpressionAST* TActionInterpreter::ParseVariable() {
  auto* variable = new VariableExpressionAST(FTokenText);
  Expect(kTokVariable);
  variable->SetIndex(new IntegerExpressionAST("0"));
  return variable;
}

void TActionInterpreter::IndentTree() { FTreeText.Edit().append(static_cast<size_t>(FTreeDepth), '|'); }

// Appends the picture of the tree under node at the current depth; a ProgramAST replaces the text.
void TActionInterpreter::DumpTree(AST* node) { AppendTreePicture(FTreeText.Edit(), node, FTreeDepth); }

// Frees the tree under node and logs one line per node. A program's log replaces FTreeText; a null
// node logs "NULL".
void TActionInterpreter::DeleteTree(AST* node) {
  if (!node) {
    FTreeText.AppendLogLine(TreeLogLine::Null);
    return;
  }
  if (node->Kind() == kProgramNode) {
    auto* n = static_cast<ProgramAST*>(node);
    FTreeText = "Delete Tree:\n\n";  // also drops the pending picture of this tree
    FreeSubtree(n->Commands, 0);
    delete n;
    FTreeText.AppendLogLine(TreeLogLine::Program);
    if (FTree == n) FTree = nullptr;
    if (FShowTrees) ShowMessage(FTreeText);
    return;
  }
  // A pending picture may show this subtree: write it before the nodes go.
  FTreeText.Flush();
  FreeSubtree(node, 0);
}

namespace {

// The children of a node in the order the deletion visits them (the picture's order, except that a
// view frees its value first). Returns how many were written to children.
int ChildrenToFree(AST* node, AST* children[3]) {
  int count = 0;
  switch (node->Kind()) {
    case kProgramNode: children[count++] = static_cast<ProgramAST*>(node)->Commands; break;
    case kCommandListNode: {
      auto* n = static_cast<CommandListAST*>(node);
      children[count++] = n->Previous;
      children[count++] = n->Command;
      break;
    }
    case kSetCommandNode: {
      auto* n = static_cast<SetCommandAST*>(node);
      children[count++] = n->Target;
      children[count++] = n->Value;
      break;
    }
    case kTestCommandNode: {
      auto* n = static_cast<TestCommandAST*>(node);
      children[count++] = n->Condition;
      children[count++] = n->ThenPart;
      children[count++] = n->ElsePart;
      break;
    }
    case kRepeatCommandNode: {
      auto* n = static_cast<RepeatCommandAST*>(node);
      children[count++] = n->Body;
      children[count++] = n->Condition;
      break;
    }
    case kExpressionCommandNode: children[count++] = static_cast<ExpressionCommandAST*>(node)->Expression; break;
    case kBinaryExpressionNode: {
      auto* n = static_cast<BinaryExpressionAST*>(node);
      children[count++] = n->Left;
      children[count++] = n->Operator;
      children[count++] = n->Right;
      break;
    }
    case kSignExpressionNode: children[count++] = static_cast<SignExpressionAST*>(node)->Operand; break;
    case kVariableExpressionNode: children[count++] = static_cast<VariableExpressionAST*>(node)->Index; break;
    case kExpressionListNode: {
      auto* n = static_cast<ExpressionListAST*>(node);
      children[count++] = n->Left;
      children[count++] = n->Right;
      break;
    }
    case kViewExpressionNode: {
      auto* n = static_cast<ViewExpressionAST*>(node);
      children[count++] = n->Value;
      children[count++] = n->Name;
      children[count++] = n->Part;
      break;
    }
    case kModelExpressionNode: children[count++] = static_cast<ModelExpressionAST*>(node)->Name; break;
    case kControlExpressionNode: children[count++] = static_cast<ControlExpressionAST*>(node)->Arguments; break;
    default: break;
  }
  return count;
}

// The log line of a freed node; false for nodes that log none (empty commands, base-class nodes).
bool FreedLine(int kind, TreeLogLine& line) {
  switch (kind) {
    case kCommandListNode: line = TreeLogLine::CommandList; return true;
    case kSetCommandNode: line = TreeLogLine::SetCommand; return true;
    case kTestCommandNode: line = TreeLogLine::IfCommand; return true;
    case kRepeatCommandNode: line = TreeLogLine::WhileCommand; return true;
    case kExpressionCommandNode: line = TreeLogLine::ExpressionCommand; return true;
    case kBinaryExpressionNode: line = TreeLogLine::BinaryExpression; return true;
    case kOperatorNode: line = TreeLogLine::Operator; return true;
    case kSignExpressionNode: line = TreeLogLine::SignExpression; return true;
    case kVariableExpressionNode: line = TreeLogLine::VariableExpression; return true;
    case kIntegerExpressionNode: line = TreeLogLine::IntegerExpression; return true;
    case kRealExpressionNode: line = TreeLogLine::RealExpression; return true;
    case kStringExpressionNode: line = TreeLogLine::StringExpression; return true;
    case kExpressionListNode: line = TreeLogLine::ExpressionList; return true;
    case kViewExpressionNode: line = TreeLogLine::ViewExpression; return true;
    case kModelExpressionNode: line = TreeLogLine::ModelExpression; return true;
    case kControlExpressionNode: line = TreeLogLine::ControlExpression; return true;
    case kProgramNode: line = TreeLogLine::Program; return true;
    default: return false;
  }
}

// Call depth up to which FreeSubtree recurses; deeper parts (long lists and chains) go to the loop.
constexpr int kFreeRecursionDepth = 128;

}  // namespace

// Post-order: the children, then the node itself and its log line. An expression list logs a line
// before its children as well. Small trees are freed by plain recursion; below kFreeRecursionDepth
// the rest of the tree goes to FreeTree's loop.
void TActionInterpreter::FreeSubtree(AST* node, int depth) {
  if (!node) {
    FTreeText.AppendLogLine(TreeLogLine::Null);
    return;
  }
  if (depth >= kFreeRecursionDepth) {
    FreeTree(node);
    return;
  }
  const int kind = node->Kind();
  if (kind == kExpressionListNode) FTreeText.AppendLogLine(TreeLogLine::ExpressionList);
  AST* children[3];
  const int count = ChildrenToFree(node, children);
  for (int i = 0; i < count; ++i) FreeSubtree(children[i], depth + 1);
  TreeLogLine line;
  const bool logged = FreedLine(kind, line);
  delete node;
  if (logged) FTreeText.AppendLogLine(line);
}

// The same post-order over an explicit stack, so that no list or chain costs call depth.
void TActionInterpreter::FreeTree(AST* root) {
  const std::size_t base = FFreeStack.size();
  FFreeStack.push_back({root, false});
  while (FFreeStack.size() > base) {
    const FreeStep step = FFreeStack.back();
    FFreeStack.pop_back();
    AST* node = step.Node;
    if (!node) {
      FTreeText.AppendLogLine(TreeLogLine::Null);
      continue;
    }
    const int kind = node->Kind();
    if (step.Done) {
      TreeLogLine line;
      const bool logged = FreedLine(kind, line);
      delete node;
      if (logged) FTreeText.AppendLogLine(line);
      continue;
    }
    if (kind == kExpressionListNode) FTreeText.AppendLogLine(TreeLogLine::ExpressionList);
    AST* children[3];
    const int count = ChildrenToFree(node, children);
    FFreeStack.push_back({node, true});
    for (int i = count - 1; i >= 0; --i) FFreeStack.push_back({children[i], false});
  }
}
