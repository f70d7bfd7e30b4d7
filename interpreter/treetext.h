// The text picture of a syntax tree and the log of a tree's deletion, written out only when read.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class AST;

// One line of the deletion log. ORDER: TreeLogLineText maps each value to its text.
enum class TreeLogLine : std::uint8_t {
  Null,
  Operator,
  SignExpression,
  VariableExpression,
  IntegerExpression,
  RealExpression,
  StringExpression,
  BinaryExpression,
  CommandList,
  IfCommand,
  WhileCommand,
  SetCommand,
  ExpressionCommand,
  ViewExpression,
  ModelExpression,
  ControlExpression,
  ExpressionList,
  Program,
};

// The log line with its line break ("NULL\n", "Operator\n", ...).
std::string_view TreeLogLineText(TreeLogLine line);

// Appends the picture of the tree rooted at node, its first line indented by depth bars. A ProgramAST
// replaces everything in out with its own line. Walks the tree with a stack of its own, so a long
// command list or operator chain costs no call depth.
void AppendTreePicture(std::string& out, const AST* node, int depth);

// FTreeText of the interpreter: reads and compares like a string. The picture of a freshly parsed tree
// and the deletion log are kept as a reference to the tree and as one byte per log line, and turned
// into text the first time anything reads them; a model evaluated thousands of times per fit then
// never writes them out at all.
class TTreeText {
 public:
  TTreeText() = default;
  TTreeText(const TTreeText&) = delete;
  TTreeText& operator=(const TTreeText&) = delete;

  TTreeText& operator=(std::string text);
  TTreeText& operator+=(std::string_view text);

  // The whole text, written out now if parts of it were pending.
  const std::string& str() const;
  operator const std::string&() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  void clear();
  // The text for in-place appends; pending parts are written out first.
  std::string& Edit();

  // The text becomes the picture of the tree under program, written out when read. The tree must
  // stay as it is until then: whoever frees or changes it first calls Flush or replaces the text.
  void SetPicture(const AST* program);
  bool HasPendingPicture() const { return FPicture != nullptr; }
  // Appends one deletion-log line; costs one byte until the text is read.
  void AppendLogLine(TreeLogLine line) {
    // The log follows the picture: write the picture while its tree still exists.
    if (FPicture) Flush();
    FLog.push_back(line);
  }
  // Writes out whatever is pending.
  void Flush() const;

 private:
  mutable std::string FText;
  mutable const AST* FPicture = nullptr;
  mutable std::vector<TreeLogLine> FLog;
};

bool operator==(const TTreeText& a, std::string_view b);
std::ostream& operator<<(std::ostream& out, const TTreeText& text);
