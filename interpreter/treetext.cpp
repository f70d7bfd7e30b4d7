// The tree picture, the deletion-log lines and the lazily written FTreeText.
#include "treetext.h"

#include "ast.h"

namespace {
// ORDER: indexed by TreeLogLine.
constexpr std::string_view kLogLineTexts[] = {
    "NULL\n",          "Operator\n",         "SignExpression\n",    "VariableExpression\n", "IntegerExpression\n",
    "RealExpression\n", "StringExpression\n", "BinaryExpression\n", "CommandList\n",        "IfCommand\n",
    "WhileCommand\n",  "SetCommand\n",       "ExpressionCommand\n", "ViewExpression\n",     "ModelExpression\n",
    "ControlExpression\n", "ExpressionList\n", "Program\n",
};
// This breaks the build when the table and the enum differ in length, which holds only while
// Program stays the last enumerator.
static_assert(sizeof(kLogLineTexts) / sizeof(kLogLineTexts[0]) == static_cast<std::size_t>(TreeLogLine::Program) + 1);
}  // namespace

// The enum value indexes the table directly, so it must be one of the declared enumerators.
std::string_view TreeLogLineText(TreeLogLine line) { return kLogLineTexts[static_cast<std::size_t>(line)]; }

void AppendTreePicture(std::string& out, const AST* root, int depth) {
  struct Pending {
    const AST* node;
    int depth;
  };
  // Each stack entry carries its own depth, so a node's children are drawn one bar deeper than the
  // node, whatever was popped in between.
  std::vector<Pending> stack{{root, depth}};
  while (!stack.empty()) {
    const Pending item = stack.back();
    stack.pop_back();
    const AST* node = item.node;
    // A null child still gets its own line; an IfCommand drawn at depth 0 with no ElsePart gives
    // the line "|NULL" for it.
    if (!node) {
      out.append(static_cast<std::size_t>(item.depth), '|');
      out += "NULL\n";
      continue;
    }
    // Children in picture order; pushed in reverse so that the first one is drawn first.
    const AST* children[3] = {nullptr, nullptr, nullptr};
    int count = 0;
    auto line = [&](std::string_view text, std::string_view tail = {}) {
      out.append(static_cast<std::size_t>(item.depth), '|');
      out += text;
      out += tail;
      out += '\n';
    };
    switch (node->Kind()) {
      case kProgramNode:
        // Assignment rather than append: everything already in out, including lines drawn by this
        // call for earlier nodes, is dropped, and the commands follow at depth + 1.
        out = "Program\n";
        children[count++] = static_cast<const ProgramAST*>(node)->Commands;
        break;
      case kCommandListNode: {
        const auto* n = static_cast<const CommandListAST*>(node);
        line("CommandList");
        // Previous is pushed first so its whole subtree is drawn before this node's Command.
        children[count++] = n->Previous;
        children[count++] = n->Command;
        break;
      }
      case kSetCommandNode: {
        const auto* n = static_cast<const SetCommandAST*>(node);
        line("SetCommand");
        children[count++] = n->Target;
        children[count++] = n->Value;
        break;
      }
      case kTestCommandNode: {
        const auto* n = static_cast<const TestCommandAST*>(node);
        line("IfCommand");
        children[count++] = n->Condition;
        children[count++] = n->ThenPart;
        children[count++] = n->ElsePart;
        break;
      }
      case kRepeatCommandNode: {
        const auto* n = static_cast<const RepeatCommandAST*>(node);
        line("WhileCommand");
        // Unlike IfCommand, the body is drawn above the condition.
        children[count++] = n->Body;
        children[count++] = n->Condition;
        break;
      }
      case kExpressionCommandNode:
        line("ExpressionCommand");
        children[count++] = static_cast<const ExpressionCommandAST*>(node)->Expression;
        break;
      case kEmptyCommandNode:
        line("EmptyCommand");
        break;
      case kBinaryExpressionNode: {
        const auto* n = static_cast<const BinaryExpressionAST*>(node);
        line("BinaryExpression");
        children[count++] = n->Left;
        children[count++] = n->Operator;
        children[count++] = n->Right;
        break;
      }
      case kOperatorNode:
        line("Operator: ", static_cast<const OperatorAST*>(node)->Text);
        break;
      case kSignExpressionNode: {
        const auto* n = static_cast<const SignExpressionAST*>(node);
        line("SignExpression: ", n->Text);
        children[count++] = n->Operand;
        break;
      }
      case kVariableExpressionNode: {
        const auto* n = static_cast<const VariableExpressionAST*>(node);
        line("Variable: ", n->Name);
        children[count++] = n->Index;
        break;
      }
      case kIntegerExpressionNode:
        line("IntegerNumber: ", static_cast<const IntegerExpressionAST*>(node)->Digits);
        break;
      case kRealExpressionNode: {
        const auto* n = static_cast<const RealExpressionAST*>(node);
        // The line helper is not used because the text has three pieces; digits "3" and "14" give
        // "RealNumber: 3.14".
        out.append(static_cast<std::size_t>(item.depth), '|');
        out += "RealNumber: ";
        out += n->IntegerDigits;
        out += '.';
        out += n->FractionDigits;
        out += '\n';
        break;
      }
      case kStringExpressionNode:
        line("String: ", static_cast<const StringExpressionAST*>(node)->Text);
        break;
      case kExpressionListNode: {
        const auto* n = static_cast<const ExpressionListAST*>(node);
        line("ExpressionList");
        children[count++] = n->Left;
        children[count++] = n->Right;
        break;
      }
      case kViewExpressionNode: {
        const auto* n = static_cast<const ViewExpressionAST*>(node);
        line("ViewExpression");
        children[count++] = n->Name;
        children[count++] = n->Part;
        children[count++] = n->Value;
        break;
      }
      case kModelExpressionNode:
        line("ModelExpression");
        children[count++] = static_cast<const ModelExpressionAST*>(node)->Name;
        break;
      case kControlExpressionNode:
        line("ControlExpression");
        children[count++] = static_cast<const ControlExpressionAST*>(node)->Arguments;
        break;
      default:
        // A base-class node: indented like any other, with no line of its own.
        out.append(static_cast<std::size_t>(item.depth), '|');
        break;
    }
    // Children are pushed in reverse. For a BinaryExpression, Right, Operator and Left are pushed
    // in that order, so Left is popped first and its whole subtree is drawn before Operator and
    // Right.
    for (int i = count - 1; i >= 0; --i) stack.push_back({children[i], item.depth + 1});
  }
}

// Pending picture and log are dropped without being written, so the tree may be freed after this
// assignment.
TTreeText& TTreeText::operator=(std::string text) {
  FText = std::move(text);
  FPicture = nullptr;
  FLog.clear();
  return *this;
}

TTreeText& TTreeText::operator+=(std::string_view text) {
  // Edit flushes first, so the appended text lands after the picture and the log lines.
  Edit() += text;
  return *this;
}

const std::string& TTreeText::str() const {
  Flush();
  return FText;
}

// Clearing goes through the assignment, so pending parts are discarded, not written.
void TTreeText::clear() { *this = std::string(); }

std::string& TTreeText::Edit() {
  Flush();
  return FText;
}

// Clearing the text here matters little for a ProgramAST root, whose picture replaces the text
// anyway; the log is dropped so that it cannot precede the picture.
void TTreeText::SetPicture(const AST* program) {
  FText.clear();
  FLog.clear();
  FPicture = program;
}

void TTreeText::Flush() const {
  if (FPicture) {
    const AST* tree = FPicture;
    // The pointer is cleared before drawing, so the picture is drawn at most once even though
    // Flush is reached from every reader.
    FPicture = nullptr;
    AppendTreePicture(FText, tree, 0);
  }
  if (!FLog.empty()) {
    // The picture is written before the log, so log lines always follow it; the log {Operator,
    // Null} appends "Operator\nNULL\n".
    for (TreeLogLine line : FLog) FText += TreeLogLineText(line);
    FLog.clear();
  }
}

// Comparing flushes through str(), so a comparison writes out any pending picture and log.
bool operator==(const TTreeText& a, std::string_view b) { return a.str() == b; }

std::ostream& operator<<(std::ostream& out, const TTreeText& text) { return out << text.str(); }
