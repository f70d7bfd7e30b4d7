// The script interpreter object: lexer and parser state, variables, built-in table and host data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ast.h"
#include "host.h"
#include "treetext.h"
#include "value.h"

// Token codes shared by lexer and parser. ORDER: the display names in FTokenNames follow these codes.
enum TokenCode : int {
  kTokPlus = 0,
  kTokMinus = 1,
  kTokTimes = 2,
  kTokDivide = 3,
  kTokGreater = 4,
  kTokLess = 5,
  kTokGreaterEqual = 6,
  kTokLessEqual = 7,
  kTokEqual = 8,
  kTokNotEqual = 9,
  kTokAnd = 10,
  kTokOr = 11,
  kTokAssign = 12,
  kTokComma = 13,
  kTokPoint = 14,
  kTokColon = 15,
  kTokBar = 16,
  kTokOpenParen = 17,
  kTokCloseParen = 18,
  kTokOpenBracket = 19,
  kTokCloseBracket = 20,
  kTokName = 21,
  kTokNumber = 22,
  kTokString = 23,
  kTokVariable = 24,
  kTokAt = 25,
  kTokHash = 26,
  kTokFunction = 27,
  kTokBang = 28,
  kTokIf = 29,
  kTokWhile = 30,
  kTokEof = 31,
  kTokError = 32,
  kTokenCount = 33,
};

// Deepest nesting the parser accepts (parentheses, signs, calls, bracketed command lists); beyond it a
// script is refused with a syntax message instead of exhausting the stack. Command lists, operator
// chains and argument lists are read, run, drawn and freed in loops, so their length has no bound.
inline constexpr int kMaxParseNesting = 256;
// Kept for callers that bound their own walks of a tree; the parser no longer refuses tall trees
// (a sum of 100,000 terms is 100,000 levels tall), so walkers must not recurse per list element.
inline constexpr int kMaxTreeHeight = 2000;

class TActionInterpreter {
 public:
  // host may not be null; it is not owned and must outlive the interpreter.
  explicit TActionInterpreter(TInterpreterHost* host);
  ~TActionInterpreter();
  TActionInterpreter(const TActionInterpreter&) = delete;
  TActionInterpreter& operator=(const TActionInterpreter&) = delete;

  // --- evaluation cycle ---
  void LoadScript(const std::string& text);
  // Parses the loaded script, keeps the tree in FTree, runs it and returns it (owned by the
  // interpreter). Throws InterpreterError when a conversion outside a built-in fails.
  ProgramAST* ParseAndRun();
  // Parses the loaded script into FTree and draws its picture, without running it.
  ProgramAST* Parse();
  ResultType ReadVariable(const std::string& name, int index) const;
  void SetVariable(const std::string& name, int index, std::uint8_t type, const std::string& value);
  void DumpTree(AST* node);
  void DeleteTree(AST* node);

  // --- evaluator (public for the host and the tests) ---
  void RunCommand(AST* node);
  ResultType Evaluate(AST* node);
  AST* GetArgument(ExpressionListAST* list, int k);
  std::string InterpolateText(const std::string& text);

  // --- function table ---
  int FindFunction(const std::string& name) const;

  // --- host data: points, aggregates, trajectory, variables ---
  void ClearPoints();
  void AddPoint(double x, double y);
  void AddAggregates(const std::string& values, const std::string& name);
  double GetAggregate(const std::string& key);
  void AllocTrajectory(int rows, double step);
  void SetTrajectoryParam(double value);
  // The stored value at time t. Throws InterpreterError when t falls outside the trajectory.
  double TrajectoryValueAt(double t) const;
  void StoreTrajectoryPoint(int index, double y, double t, double rate, double k1, double k2, double k3,
                            double k4);
  void FreeTrajectory();
  void ClearVariables();
  int VariableCount() const;
  void ListVariables(std::vector<std::string>& list) const;

  TInterpreterHost* Host() const { return FForm; }

  // --- lexer state ---
  std::string FSource;
  int FLength = 0;
  int FPos = 0;
  char FChar = '\0';
  char FPrevChar = '\0';
  bool FRecording = false;
  int FToken = kTokEof;
  std::string FTokenText;
  std::string FTokenNames[kTokenCount];

  // --- run limit (tests and fuzzing only) ---
  // When not negative, the number of commands and loop rounds a run may still execute; a run that
  // goes beyond it stops with InterpreterError. The program itself never sets it: a "while" has no
  // cap of its own.
  long long FStepBudget = -1;

  // --- syntax tree ---
  ProgramAST* FTree = nullptr;
  // The picture of the last parsed tree, or the log of the last deletion; reads like a string and is
  // written out only when read (see TTreeText).
  TTreeText FTreeText;
  int FTreeDepth = 0;
  bool FShowTrees = false;

  // --- tables ---
  std::vector<std::unique_ptr<VariableType>> FVariables;
  // Each variable's place in FVariables by name, so that a script of many names reads and writes
  // each in constant time.
  std::unordered_map<std::string, size_t> FVariableIndex;
  std::vector<std::unique_ptr<FunctionType>> FFunctions;
  std::vector<std::string> FFunctionNames;

  // --- host data ---
  TInterpreterHost* FForm = nullptr;
  // Points grow as the host adds them; only the first FPointCount pairs are read.
  std::vector<double> FPointX, FPointY;
  int FPointCount = 0;
  // How dyn reads the points between two of them: the earlier point's value (false), or the value
  // interpolated linearly between the two (true).
  bool FPointLinear = false;
  std::vector<std::string> FAggregates;
  std::vector<double> FTrajK1, FTrajK2, FTrajK3, FTrajK4, FTrajTime, FTrajValue, FTrajRate;
  int FTrajCount = 0;
  double FTrajParam = -1.0;
  double FTrajStep = 0.0;

  // --- lexer (internal, public for tests) ---
  bool NextToken();
  bool Expect(int token);
  void ReportError(const std::string& message, const std::string& tokenName);
  int ReadToken();
  int ScanToken();
  void TakeChar();
  char ReadChar();
  void SkipBlank();
  static bool IsLowerLetter(char c);
  static bool IsDigit(char c);

  // --- parser (internal) ---
  AST* ParseCommandList();
  AST* ParseCommand();
  AST* ParseLogical();
  AST* ParseComparison();
  AST* ParseSum();
  AST* ParseProduct();
  AST* ParsePrimary();
  OperatorAST* ParseOperator();
  AST* ParseNumber();
  AST* ParseString();
  VariableExpressionAST* ParseVariable();
  void IndentTree();

 private:
  void RegisterFunctions();
  void ShowMessage(const std::string& text) const { FForm->ShowMessage(text); }
  ResultType EvaluateBinaryChain(BinaryExpressionAST* node);
  ResultType ApplyBinary(const BinaryExpressionAST* node, const ResultType& left, const ResultType& right);
  void RunCommandList(CommandListAST* node);
  int VariableIndex(AST* index);
  void FreeSubtree(AST* node, int depth);
  void FreeTree(AST* node);
  void IndexFunctionNames();
  ResultType EvaluateCall(ControlExpressionAST* node);
  bool EnterNesting();
  void LeaveNesting() { --FNesting; }
  void RefuseScript(const std::string& why);

  int FNesting = 0;       // current parse recursion depth
  bool FRefused = false;  // the script went beyond the nesting bounds and is not run

  // Scratch stacks of the loops that replace recursion over lists and chains; each user truncates
  // back to where it started, so nested runs share them.
  std::vector<AST*> FListStack;
  std::vector<BinaryExpressionAST*> FChainStack;
  struct FreeStep {
    AST* Node;
    bool Done;  // children freed: free the node and log its line
  };
  std::vector<FreeStep> FFreeStack;

  // Open-addressing hash of FFunctionNames, case-insensitive: slot value is index + 1, 0 when empty.
  std::vector<std::int32_t> FFunctionSlots;
};
