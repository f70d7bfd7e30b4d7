// Syntax-tree classes of the script language; tree walkers switch on Kind().
#pragma once

#include <string>

// Kind codes returned by Kind(). ORDER: fixed values, shown nowhere but relied on by the walkers.
enum NodeKind : int {
  // No node kind uses the value 2; the codes jump from 1 to 3.
  kOperatorNode = 0,
  kExpressionNode = 1,
  kSignExpressionNode = 3,
  kVariableExpressionNode = 4,
  kIntegerExpressionNode = 5,
  kRealExpressionNode = 6,
  kStringExpressionNode = 7,
  kBinaryExpressionNode = 8,
  kExpressionListNode = 9,
  kCommandNode = 10,
  kEmptyCommandNode = 11,
  kCommandListNode = 12,
  kTestCommandNode = 13,
  kRepeatCommandNode = 14,
  kSetCommandNode = 15,
  kProgramNode = 16,
  kAstNode = 17,
  kExpressionCommandNode = 18,
  kViewExpressionNode = 19,
  kModelExpressionNode = 20,
  kControlExpressionNode = 21,
};

// Children are owned by the tree but freed only by TActionInterpreter::DeleteTree, which also writes
// the deletion log; destructors free nothing.
class AST {
 public:
  virtual ~AST() = default;
  // Each subclass overrides this; a walker that meets 17 is holding a bare AST.
  virtual int Kind() const { return kAstNode; }
  // Longest path from this node down to a leaf, counting this node; bounds the walkers' recursion.
  int Height = 1;

 protected:
  // A null child is skipped, and Height only ever rises, so the order of calls does not matter.
  // For example, a node of Height 1 given children of Height 3 and 2 ends with Height 4. The
  // child's Height must already be final when this runs, because it is copied here and never read
  // again.
  void GrowFrom(const AST* child) {
    if (child && child->Height + 1 > Height) Height = child->Height + 1;
  }
};

// Plain CommandAST and ExpressionAST objects report the generic kinds 10 and 1; subclasses report
// their own.
class CommandAST : public AST {
 public:
  int Kind() const override { return kCommandNode; }
};

class ExpressionAST : public AST {
 public:
  int Kind() const override { return kExpressionNode; }
};

class ProgramAST : public AST {
 public:
  // The root of a parsed script; a null Commands leaves Height at 1.
  explicit ProgramAST(AST* commands) : Commands(commands) { GrowFrom(commands); }
  int Kind() const override { return kProgramNode; }
  AST* Commands;
};

class CommandListAST : public CommandAST {
 public:
  // The list leans left: Previous holds the earlier commands and Command the newest one. A chain
  // of n list nodes whose commands are leaves therefore has Height n + 1, so Height grows with the
  // script's length.
  CommandListAST(AST* previous, AST* command) : Previous(previous), Command(command) {
    GrowFrom(previous);
    GrowFrom(command);
  }
  int Kind() const override { return kCommandListNode; }
  AST* Previous;
  AST* Command;
};

class VariableExpressionAST;

class SetCommandAST : public CommandAST {
 public:
  // Defined out of line at the end of the file because VariableExpressionAST is only declared
  // here, and converting its pointer to AST* for GrowFrom needs the complete class.
  SetCommandAST(VariableExpressionAST* target, AST* value);
  int Kind() const override { return kSetCommandNode; }
  VariableExpressionAST* Target;
  AST* Value;
};

class EmptyCommandAST : public CommandAST {
 public:
  int Kind() const override { return kEmptyCommandNode; }
};

class TestCommandAST : public CommandAST {
 public:
  // Null parts, such as a missing else branch, are skipped by GrowFrom.
  TestCommandAST(AST* condition, AST* thenPart, AST* elsePart)
      : Condition(condition), ThenPart(thenPart), ElsePart(elsePart) {
    GrowFrom(condition);
    GrowFrom(thenPart);
    GrowFrom(elsePart);
  }
  int Kind() const override { return kTestCommandNode; }
  AST* Condition;
  AST* ThenPart;
  AST* ElsePart;
};

class RepeatCommandAST : public CommandAST {
 public:
  // The body comes first in the argument list but Condition first among the members; each argument
  // is stored by name, so the two orders do not clash.
  RepeatCommandAST(AST* body, AST* condition) : Condition(condition), Body(body) {
    GrowFrom(body);
    GrowFrom(condition);
  }
  int Kind() const override { return kRepeatCommandNode; }
  AST* Condition;
  AST* Body;
};

class ExpressionCommandAST : public CommandAST {
 public:
  explicit ExpressionCommandAST(AST* expression) : Expression(expression) { GrowFrom(expression); }
  int Kind() const override { return kExpressionCommandNode; }
  AST* Expression;
};

class OperatorAST : public AST {
 public:
  // An operator is a leaf of Height 1; Code is kept beside the written Text.
  OperatorAST(std::string text, int code) : Text(std::move(text)), Code(code) {}
  int Kind() const override { return kOperatorNode; }
  std::string Text;
  int Code;
};

class BinaryExpressionAST : public ExpressionAST {
 public:
  // The operator is counted in Height as well, but as a leaf it can raise it to 2 at most.
  BinaryExpressionAST(AST* left, OperatorAST* op, AST* right) : Left(left), Right(right), Operator(op) {
    GrowFrom(left);
    GrowFrom(right);
    GrowFrom(op);
  }
  int Kind() const override { return kBinaryExpressionNode; }
  AST* Left;
  AST* Right;
  OperatorAST* Operator;
};

class StringExpressionAST : public ExpressionAST {
 public:
  explicit StringExpressionAST(std::string text) : Text(std::move(text)) {}
  int Kind() const override { return kStringExpressionNode; }
  std::string Text;
};

class ViewExpressionAST : public ExpressionAST {
 public:
  ViewExpressionAST(AST* name, AST* part, AST* value) : Value(value), Name(name), Part(part) {
    GrowFrom(name);
    GrowFrom(part);
    GrowFrom(value);
  }
  int Kind() const override { return kViewExpressionNode; }
  AST* Value;
  AST* Name;
  AST* Part;
};

class ModelExpressionAST : public ExpressionAST {
 public:
  explicit ModelExpressionAST(AST* name) : Name(name) { GrowFrom(name); }
  int Kind() const override { return kModelExpressionNode; }
  AST* Name;
};

class ExpressionListAST : public ExpressionAST {
 public:
  ExpressionListAST(AST* left, AST* right) : Left(left), Right(right) {
    GrowFrom(left);
    GrowFrom(right);
  }
  int Kind() const override { return kExpressionListNode; }
  AST* Left;
  AST* Right;
};

class ControlExpressionAST : public ExpressionAST {
 public:
  // FunctionIndex is a position in kBuiltinTable, which is why that table's order cannot change.
  ControlExpressionAST(ExpressionListAST* arguments, int functionIndex)
      : Arguments(arguments), FunctionIndex(functionIndex) {
    GrowFrom(arguments);
  }
  int Kind() const override { return kControlExpressionNode; }
  ExpressionListAST* Arguments;
  int FunctionIndex;
};

class IntegerExpressionAST : public ExpressionAST {
 public:
  explicit IntegerExpressionAST(std::string digits) : Digits(std::move(digits)) {}
  int Kind() const override { return kIntegerExpressionNode; }
  std::string Digits;
};

class VariableExpressionAST : public ExpressionAST {
 public:
  explicit VariableExpressionAST(std::string name) : Name(std::move(name)), Index(nullptr) {}
  int Kind() const override { return kVariableExpressionNode; }
  // Height is updated here when the index is attached after construction. A parent built before
  // this call would keep a Height that is too small, so attach the index before the node becomes
  // anyone's child.
  void SetIndex(AST* index) {
    Index = index;
    GrowFrom(index);
  }
  std::string Name;
  AST* Index;
};

class SignExpressionAST : public ExpressionAST {
 public:
  SignExpressionAST(std::string text, int sign, AST* operand)
      : Text(std::move(text)), Sign(sign), Operand(operand) {
    GrowFrom(operand);
  }
  int Kind() const override { return kSignExpressionNode; }
  std::string Text;
  int Sign;
  AST* Operand;
};

class RealExpressionAST : public ExpressionAST {
 public:
  // The digits before and after the point are kept apart as text.
  RealExpressionAST(std::string integerDigits, std::string fractionDigits)
      : IntegerDigits(std::move(integerDigits)), FractionDigits(std::move(fractionDigits)) {}
  int Kind() const override { return kRealExpressionNode; }
  std::string IntegerDigits;
  std::string FractionDigits;
};

inline SetCommandAST::SetCommandAST(VariableExpressionAST* target, AST* value) : Target(target), Value(value) {
  GrowFrom(target);
  GrowFrom(value);
}
