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

// Refuses the script when a node built in a loop makes the tree taller than the walkers allow.
AST* TActionInterpreter::BindHeight(AST* node) {
  if (node->Height > kMaxTreeHeight)
    RefuseScript("too long: its syntax tree is more than " + std::to_string(kMaxTreeHeight) + " levels tall");
  return node;
}

ProgramAST* TActionInterpreter::Parse() {
  FNesting = 0;
  NextToken();
  AST* commands = ParseCommandList();
  FTree = new ProgramAST(commands);
  FTreeDepth = 0;
  DumpTree(FTree);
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
    list = BindHeight(new CommandListAST(list, command));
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
    left = BindHeight(new BinaryExpressionAST(left, op, right));
  }
  return left;
}

// comparison -> sum { (">" | "<" | ">=" | "<=" | "==" | "<>") sum }
AST* TActionInterpreter::ParseComparison() {
  AST* left = ParseSum();
  while (FToken >= kTokGreater && FToken <= kTokNotEqual && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParseSum();
    left = BindHeight(new BinaryExpressionAST(left, op, right));
  }
  return left;
}

// sum -> product { ("+" | "-") product }
AST* TActionInterpreter::ParseSum() {
  AST* left = ParseProduct();
  while ((FToken == kTokPlus || FToken == kTokMinus) && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParseProduct();
    left = BindHeight(new BinaryExpressionAST(left, op, right));
  }
  return left;
}

// product -> primary { ("*" | "/") primary }
AST* TActionInterpreter::ParseProduct() {
  AST* left = ParsePrimary();
  while ((FToken == kTokTimes || FToken == kTokDivide) && !FRefused) {
    OperatorAST* op = ParseOperator();
    AST* right = ParsePrimary();
    left = BindHeight(new BinaryExpressionAST(left, op, right));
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
          left = BindHeight(new ExpressionListAST(left, right));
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

void TActionInterpreter::IndentTree() { FTreeText.append(static_cast<size_t>(FTreeDepth), '|'); }

void TActionInterpreter::DumpTree(AST* node) {
  IndentTree();
  ++FTreeDepth;
  if (!node) {
    FTreeText += "NULL\n";
    --FTreeDepth;
    return;
  }
  switch (node->Kind()) {
    case kProgramNode:
      FTreeText = "Program\n";
      DumpTree(static_cast<ProgramAST*>(node)->Commands);
      break;
    case kCommandListNode: {
      auto* n = static_cast<CommandListAST*>(node);
      FTreeText += "CommandList\n";
      DumpTree(n->Previous);
      DumpTree(n->Command);
      break;
    }
    case kSetCommandNode: {
      auto* n = static_cast<SetCommandAST*>(node);
      FTreeText += "SetCommand\n";
      DumpTree(n->Target);
      DumpTree(n->Value);
      break;
    }
    case kTestCommandNode: {
      auto* n = static_cast<TestCommandAST*>(node);
      FTreeText += "IfCommand\n";
      DumpTree(n->Condition);
      DumpTree(n->ThenPart);
      DumpTree(n->ElsePart);
      break;
    }
    case kRepeatCommandNode: {
      auto* n = static_cast<RepeatCommandAST*>(node);
      FTreeText += "WhileCommand\n";
      DumpTree(n->Body);
      DumpTree(n->Condition);
      break;
    }
    case kExpressionCommandNode:
      FTreeText += "ExpressionCommand\n";
      DumpTree(static_cast<ExpressionCommandAST*>(node)->Expression);
      break;
    case kEmptyCommandNode:
      FTreeText += "EmptyCommand\n";
      break;
    case kBinaryExpressionNode: {
      auto* n = static_cast<BinaryExpressionAST*>(node);
      FTreeText += "BinaryExpression\n";
      DumpTree(n->Left);
      DumpTree(n->Operator);
      DumpTree(n->Right);
      break;
    }
    case kOperatorNode:
      FTreeText += "Operator: " + static_cast<OperatorAST*>(node)->Text + "\n";
      break;
    case kSignExpressionNode: {
      auto* n = static_cast<SignExpressionAST*>(node);
      FTreeText += "SignExpression: " + n->Text + "\n";
      DumpTree(n->Operand);
      break;
    }
    case kVariableExpressionNode: {
      auto* n = static_cast<VariableExpressionAST*>(node);
      FTreeText += "Variable: " + n->Name + "\n";
      DumpTree(n->Index);
      break;
    }
    case kIntegerExpressionNode:
      FTreeText += "IntegerNumber: " + static_cast<IntegerExpressionAST*>(node)->Digits + "\n";
      break;
    case kRealExpressionNode: {
      auto* n = static_cast<RealExpressionAST*>(node);
      FTreeText += "RealNumber: " + n->IntegerDigits + "." + n->FractionDigits + "\n";
      break;
    }
    case kStringExpressionNode:
      FTreeText += "String: " + static_cast<StringExpressionAST*>(node)->Text + "\n";
      break;
    case kExpressionListNode: {
      auto* n = static_cast<ExpressionListAST*>(node);
      FTreeText += "ExpressionList\n";
      DumpTree(n->Left);
      DumpTree(n->Right);
      break;
    }
    case kViewExpressionNode: {
      auto* n = static_cast<ViewExpressionAST*>(node);
      FTreeText += "ViewExpression\n";
      DumpTree(n->Name);
      DumpTree(n->Part);
      DumpTree(n->Value);
      break;
    }
    case kModelExpressionNode:
      FTreeText += "ModelExpression\n";
      DumpTree(static_cast<ModelExpressionAST*>(node)->Name);
      break;
    case kControlExpressionNode:
      FTreeText += "ControlExpression\n";
      DumpTree(static_cast<ControlExpressionAST*>(node)->Arguments);
      break;
    default:
      break;
  }
  --FTreeDepth;
}

void TActionInterpreter::DeleteTree(AST* node) {
  if (!node) {
    FTreeText += "NULL\n";
    return;
  }
  const char* line = nullptr;
  switch (node->Kind()) {
    case kProgramNode: {
      auto* n = static_cast<ProgramAST*>(node);
      FTreeText = "Delete Tree:\n\n";
      DeleteTree(n->Commands);
      delete n;
      FTreeText += "Program\n";
      if (FTree == n) FTree = nullptr;
      if (FShowTrees) ShowMessage(FTreeText);
      return;
    }
    case kCommandListNode: {
      auto* n = static_cast<CommandListAST*>(node);
      DeleteTree(n->Previous);
      DeleteTree(n->Command);
      line = "CommandList\n";
      break;
    }
    case kSetCommandNode: {
      auto* n = static_cast<SetCommandAST*>(node);
      DeleteTree(n->Target);
      DeleteTree(n->Value);
      line = "SetCommand\n";
      break;
    }
    case kTestCommandNode: {
      auto* n = static_cast<TestCommandAST*>(node);
      DeleteTree(n->Condition);
      DeleteTree(n->ThenPart);
      DeleteTree(n->ElsePart);
      line = "IfCommand\n";
      break;
    }
    case kRepeatCommandNode: {
      auto* n = static_cast<RepeatCommandAST*>(node);
      DeleteTree(n->Body);
      DeleteTree(n->Condition);
      line = "WhileCommand\n";
      break;
    }
    case kExpressionCommandNode:
      DeleteTree(static_cast<ExpressionCommandAST*>(node)->Expression);
      line = "ExpressionCommand\n";
      break;
    case kEmptyCommandNode:
      break;
    case kBinaryExpressionNode: {
      auto* n = static_cast<BinaryExpressionAST*>(node);
      DeleteTree(n->Left);
      DeleteTree(n->Operator);
      DeleteTree(n->Right);
      line = "BinaryExpression\n";
      break;
    }
    case kOperatorNode:
      line = "Operator\n";
      break;
    case kSignExpressionNode:
      DeleteTree(static_cast<SignExpressionAST*>(node)->Operand);
      line = "SignExpression\n";
      break;
    case kVariableExpressionNode:
      DeleteTree(static_cast<VariableExpressionAST*>(node)->Index);
      line = "VariableExpression\n";
      break;
    case kIntegerExpressionNode:
      line = "IntegerExpression\n";
      break;
    case kRealExpressionNode:
      line = "RealExpression\n";
      break;
    case kStringExpressionNode:
      line = "StringExpression\n";
      break;
    case kExpressionListNode: {
      auto* n = static_cast<ExpressionListAST*>(node);
      FTreeText += "ExpressionList\n";
      DeleteTree(n->Left);
      DeleteTree(n->Right);
      line = "ExpressionList\n";
      break;
    }
    case kViewExpressionNode: {
      auto* n = static_cast<ViewExpressionAST*>(node);
      DeleteTree(n->Value);
      DeleteTree(n->Name);
      DeleteTree(n->Part);
      line = "ViewExpression\n";
      break;
    }
    case kModelExpressionNode:
      DeleteTree(static_cast<ModelExpressionAST*>(node)->Name);
      line = "ModelExpression\n";
      break;
    case kControlExpressionNode:
      DeleteTree(static_cast<ControlExpressionAST*>(node)->Arguments);
      line = "ControlExpression\n";
      break;
    default:
      break;
  }
  delete node;
  if (line) FTreeText += line;
}
