// Checks that an equation reads as a whole before it is fitted.
#include "equationcheck.h"

#include <algorithm>
#include <vector>

#include "ast.h"
#include "fitengine.h"
#include "tactioninterpreter.h"

namespace {

// Keeps the interpreter's messages instead of showing them.
class TRecordingHost : public TInterpreterHost {
 public:
  std::vector<std::string> Messages;
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// True when an operator or a sign in the tree lacks its operand: the parser leaves a hole there
// without a word, and only running the script would tell.
bool HasMissingOperand(const AST* node) {
  if (node == nullptr) return false;
  auto missing = [](const AST* operand) { return operand == nullptr || HasMissingOperand(operand); };
  switch (node->Kind()) {
    case kProgramNode:
      return HasMissingOperand(static_cast<const ProgramAST*>(node)->Commands);
    case kCommandListNode: {
      const auto* n = static_cast<const CommandListAST*>(node);
      return HasMissingOperand(n->Previous) || HasMissingOperand(n->Command);
    }
    case kSetCommandNode: {
      const auto* n = static_cast<const SetCommandAST*>(node);
      return HasMissingOperand(n->Target) || missing(n->Value);
    }
    case kBinaryExpressionNode: {
      const auto* n = static_cast<const BinaryExpressionAST*>(node);
      return missing(n->Left) || missing(n->Right);
    }
    case kSignExpressionNode:
      return missing(static_cast<const SignExpressionAST*>(node)->Operand);
    case kExpressionListNode: {
      const auto* n = static_cast<const ExpressionListAST*>(node);
      return HasMissingOperand(n->Left) || HasMissingOperand(n->Right);
    }
    case kControlExpressionNode:
      return HasMissingOperand(static_cast<const ControlExpressionAST*>(node)->Arguments);
    case kVariableExpressionNode:
      return HasMissingOperand(static_cast<const VariableExpressionAST*>(node)->Index);
    case kExpressionCommandNode:
      return HasMissingOperand(static_cast<const ExpressionCommandAST*>(node)->Expression);
    case kTestCommandNode: {
      const auto* n = static_cast<const TestCommandAST*>(node);
      return HasMissingOperand(n->Condition) || HasMissingOperand(n->ThenPart) || HasMissingOperand(n->ElsePart);
    }
    case kRepeatCommandNode: {
      const auto* n = static_cast<const RepeatCommandAST*>(node);
      return HasMissingOperand(n->Body) || HasMissingOperand(n->Condition);
    }
    default:
      return false;
  }
}

}  // namespace

std::string ModelText(const std::string& equation) {
  std::string model = RewriteBrackets(equation);
  // Left to right, each written "y'" once: the "y" a replacement leaves does not pair with a following
  // quote, so "y''" becomes "y'" (which then fails to read) rather than "y".
  for (size_t pos = 0; (pos = model.find("y'", pos)) != std::string::npos; ++pos) model.erase(pos + 1, 1);
  return model;
}

std::string EquationSyntaxProblem(const std::string& equation) {
  TRecordingHost host;
  TActionInterpreter scratch(&host);
  scratch.LoadScript(ModelText(equation));
  ProgramAST* tree = scratch.Parse();
  const int stopToken = scratch.FToken;
  const std::string stopText = stopToken >= 0 && stopToken < kTokenCount ? scratch.FTokenNames[stopToken] : std::string();
  const bool hole = HasMissingOperand(tree);
  scratch.DeleteTree(tree);
  std::string problem;
  if (!host.Messages.empty()) {
    problem = host.Messages.front();
  } else if (stopToken != kTokEof) {
    problem = "a leitura parou em '" + stopText + "', que não continua a equação.";
  } else if (hole) {
    problem = "falta um valor ao lado de um operador ou de um sinal (como em 'a + * x' ou num '+' no fim).";
  } else {
    return {};
  }
  std::string text = "Erro de sintaxe na equação '" + equation + "'. Ela não foi ajustada.\n\n" + problem;
  if (std::any_of(equation.begin(), equation.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    text += "\n\nOs nomes das equações são escritos em letras minúsculas.";
  return text;
}

