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
// without a word, and only running the script would tell. The walk keeps its own stack, since long
// command lists and operator chains make trees thousands of levels tall.
bool HasMissingOperand(const AST* root) {
  std::vector<const AST*> pending{root};
  // An operand that must be there: a hole is a missing operand, anything else is walked.
  auto required = [&pending](const AST* operand) {
    if (operand == nullptr) return true;
    pending.push_back(operand);
    return false;
  };
  while (!pending.empty()) {
    const AST* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    switch (node->Kind()) {
      case kProgramNode:
        pending.push_back(static_cast<const ProgramAST*>(node)->Commands);
        break;
      case kCommandListNode: {
        const auto* n = static_cast<const CommandListAST*>(node);
        pending.push_back(n->Previous);
        pending.push_back(n->Command);
        break;
      }
      case kSetCommandNode: {
        const auto* n = static_cast<const SetCommandAST*>(node);
        pending.push_back(n->Target);
        if (required(n->Value)) return true;
        break;
      }
      case kBinaryExpressionNode: {
        const auto* n = static_cast<const BinaryExpressionAST*>(node);
        if (required(n->Left) || required(n->Right)) return true;
        break;
      }
      case kSignExpressionNode:
        if (required(static_cast<const SignExpressionAST*>(node)->Operand)) return true;
        break;
      case kExpressionListNode: {
        const auto* n = static_cast<const ExpressionListAST*>(node);
        pending.push_back(n->Left);
        pending.push_back(n->Right);
        break;
      }
      case kControlExpressionNode:
        pending.push_back(static_cast<const ControlExpressionAST*>(node)->Arguments);
        break;
      case kVariableExpressionNode:
        pending.push_back(static_cast<const VariableExpressionAST*>(node)->Index);
        break;
      case kExpressionCommandNode:
        pending.push_back(static_cast<const ExpressionCommandAST*>(node)->Expression);
        break;
      case kTestCommandNode: {
        const auto* n = static_cast<const TestCommandAST*>(node);
        pending.push_back(n->Condition);
        pending.push_back(n->ThenPart);
        pending.push_back(n->ElsePart);
        break;
      }
      case kRepeatCommandNode: {
        const auto* n = static_cast<const RepeatCommandAST*>(node);
        pending.push_back(n->Body);
        pending.push_back(n->Condition);
        break;
      }
      default:
        break;
    }
  }
  return false;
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


TEquationReview ReviewEquation(const std::string& equation, const std::vector<std::string>& mappedSymbols,
                               const std::vector<std::string>& /*columnCaptions*/,
                               const std::vector<std::string>& /*expectedParameters*/) {
  TEquationReview review;
  review.SyntaxError = EquationSyntaxProblem(equation);
  if (!review.SyntaxError.empty()) return review;
  TRecordingHost host;
  TActionInterpreter scratch(&host);
  scratch.LoadScript(ModelText(equation));
  ProgramAST* tree = scratch.ParseAndRun();
  scratch.ListVariables(review.Parameters);
  scratch.DeleteTree(tree);
  for (const std::string& symbol : mappedSymbols)
    review.Parameters.erase(std::remove(review.Parameters.begin(), review.Parameters.end(), symbol),
                            review.Parameters.end());
  return review;
}

std::string MappingSymbolProblem(const std::string& symbol) {
  if (symbol.empty()) return {};
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(symbol.front()) || !std::all_of(symbol.begin(), symbol.end(), [&](char c) { return letter(c) || digit(c); }))
    return "'" + symbol + "' não serve de símbolo: use letras, algarismos e '_', começando por uma letra.";
  return {};
}
