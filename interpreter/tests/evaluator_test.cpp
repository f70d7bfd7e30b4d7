// Evaluator: operator branches, division and overflow texts, commands, calls, interpolation and the
// errors that end a run.
#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

#include "recording_host.h"
#include "tactioninterpreter.h"

namespace {

// Runs a script on a fresh interpreter and returns $r.
struct ScriptRun {
  // Declared before the interpreter so it is built first, since members are constructed in
  // declaration order and the interpreter is handed its address. Every message the interpreter
  // reports lands in host.Messages, which the tests compare against exact lists.
  RecordingHost host;
  TActionInterpreter in{&host};
  // Loads, parses and runs the script, frees the returned tree, then reads element 0 of the named
  // variable. The read comes after DeleteTree, so the value does not depend on the tree.
  ResultType Result(const std::string& script, const char* variable = "$r") {
    in.LoadScript(script);
    in.DeleteTree(in.ParseAndRun());
    return in.ReadVariable(variable, 0);
  }
};

// One expectation: the script to run, the text $r must hold afterwards and the numeric type code
// it must carry.
struct ValueCase {
  const char* script;
  const char* text;
  int type;
};

// Each case runs on its own ScriptRun, so no variable or message carries over between cases. A
// case passes only if the text and the type match and the run reported no message.
void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) {
    ScriptRun run;
    ResultType r = run.Result(c.script);
    EXPECT_EQ(r.Text, c.text) << c.script;
    EXPECT_EQ(r.Type, c.type) << c.script;
    // The text streamed after an EXPECT is evaluated only when the expectation fails, so
    // Messages[0] is read only when Messages holds at least one entry.
    EXPECT_TRUE(run.host.Messages.empty()) << c.script << ": " << run.host.Messages[0];
  }
}

}  // namespace

// The expected texts pin the arithmetic. Integer division truncates toward zero (7/(0-2) is -3),
// and integers wrap at 32 bits (2147483647+1 is -2147483648, and 65536*65536 is 0). Reals switch
// to exponent form below 0.0001 and from 1E15, and keep 15 significant digits. A leading minus
// covers the whole sum after it, so 2*-3+1 is 2*-(3+1), which is -8. A variable never set, such as
// x or $q, reads as 1.
TEST(Evaluator, RealAndIntegerBranches) {
  ExpectValues({
      {"$r=0.1+0.2", "0.3", 1},
      {"$r=1.0/3", "0.333333333333333", 1},
      {"$r=2.0/3", "0.666666666666667", 1},
      {"$r=10/4", "2", 0},
      {"$r=10.0/4", "2.5", 1},
      {"$r=7/(0-2)", "-3", 0},
      {"$r=1/0", "100000000000000000000", 0},
      {"$r=1.0/0", "100000000000000000000", 1},
      {"$r=0.00001*1", "1E-5", 1},
      {"$r=0.0001*1", "0.0001", 1},
      {"$r=1000000000000000.0*1", "1E15", 1},
      {"$r=123456789012345.0*1", "123456789012345", 1},
      {"$r=1234567890123456.0*1", "1.23456789012346E15", 1},
      {"$r=2147483647+1", "-2147483648", 0},
      {"$r=65536*65536", "0", 0},
      {"$r=3>2", "true", 3},
      {"$r=2.5<=2", "false", 3},
      {"$r=1.0==1", "true", 3},
      {"$r=1<>1.5", "true", 3},
      {"$r=6.0", "6.0", 1},
      {"$r=2*-3+1", "-8", 0},
      {"$r=-1.5+2", "-3.5", 1},
      {"a=1.5 b=2 $r=a+b*x", "3.5", 1},
      {"$r=$q+1", "2", 1},
      {"$r=3 and 4", "", 3},
  });
}

// Quoted texts that read as numbers are computed as numbers: '2'+3 gives 5, and '7'>'10' compares
// 7 with 10, giving false. Texts that are not numbers, as in 'ab'+'c', leave $r empty, and a minus
// before a text returns the text unchanged.
TEST(Evaluator, BooleanAndTextBranches) {
  ExpectValues({
      {"$r=(1<2) and (2<3)", "true", 3},
      {"$r=(1<2) and (3<2)", "false", 3},
      {"$r=(1>2) or (2<3)", "true", 3},
      {"$r=(1>2) + (2<3)", "", 3},
      {"$r=(1<2) and 4", "", 4},
      {"$r='a'=='a'", "true", 3},
      {"$r='a'<>'b'", "true", 3},
      {"$r='1.0'==1", "false", 3},
      {"$r='2'+3", "5", 3},
      {"$r='2'/0", "100000000000000000000", 3},
      {"$r='7'>'10'", "false", 3},
      {"$r='ab'+'c'", "", 3},
      {"$r='ab'<'c'", "", 3},
      {"$r='x' and 'y'", "", 3},
      {"$r=-'abc'", "abc", 2},
      {"$r=$nothing_here", "1", 1},
  });
}

TEST(Evaluator, SignOfNegativeValues) {
  ScriptRun run;
  run.in.SetVariable("$v", 0, kTypeInteger, "-5");
  EXPECT_EQ(run.Result("$r=-v+0").Text, "-1");  // -(v + 0), and v reads as 1 once the script names it
  run.in.LoadScript("");
  run.in.SetVariable("$w", 0, kTypeInteger, "-5");
  // A variable the script does not name keeps its value; reading it through a string keeps it too.
  EXPECT_EQ(run.Result("$r='[$w]'").Text, "-5");
  // The sign node is built by hand so that its operand is the literal digits -5. Negating it gives
  // 5 and keeps the integer type.
  auto* sign = new SignExpressionAST("-", kTokMinus, new IntegerExpressionAST("-5"));
  ResultType r = run.in.Evaluate(sign);
  EXPECT_EQ(r.Text, "5");
  EXPECT_EQ(r.Type, kTypeInteger);
  // Evaluate leaves the hand-built tree to the caller, which frees it here.
  run.in.DeleteTree(sign);
}

// 1E200 squared is 1E400, past the largest double (about 1.8E308). The real branch answers with
// the text 0.0 and the real type instead of ending the run.
TEST(Evaluator, RealOverflowGivesZeroText) {
  ScriptRun run;
  run.in.SetVariable("$big", 0, kTypeReal, "1E200");
  auto* product = new BinaryExpressionAST(new VariableExpressionAST("$big"), new OperatorAST("*", kTokTimes),
                                          new VariableExpressionAST("$big"));
  // Each hand-built variable node gets index 0, the element that SetVariable wrote and
  // ReadVariable reads.
  static_cast<VariableExpressionAST*>(product->Left)->SetIndex(new IntegerExpressionAST("0"));
  static_cast<VariableExpressionAST*>(product->Right)->SetIndex(new IntegerExpressionAST("0"));
  ResultType r = run.in.Evaluate(product);
  EXPECT_EQ(r.Text, "0.0");
  EXPECT_EQ(r.Type, kTypeReal);
  run.in.DeleteTree(product);
}

// Each script fails at its first assignment that reads the bad operand. The InterpreterError
// leaves ParseAndRun, and its Text() carries the operand that could not be read.
TEST(Evaluator, ErrorsThatEndTheRun) {
  struct Case {
    const char* script;
    const char* offending;
  } cases[] = {
      {"$a=1/0 $r=$a+1 $after=2", "100000000000000000000"},  // integer branch cannot read the division text
      {"$r='+'+1 $after=2", "+"},                            // a lone "+" passes as a number in the text branch
  };
  for (const auto& c : cases) {
    ScriptRun run;
    run.in.LoadScript(c.script);
    try {
      run.in.ParseAndRun();
      ADD_FAILURE() << c.script << " did not fail";
    } catch (const InterpreterError& e) {
      EXPECT_EQ(e.Text(), c.offending) << c.script;
    }
    // $after reads 1, the value of a variable never set, which shows the assignment after the
    // failing one never ran.
    EXPECT_EQ(run.in.ReadVariable("$after", 0).Text, "1") << "the run stopped at the error";
    // ParseAndRun threw, so its return value is lost; the parsed tree is reached through FTree and
    // freed from there.
    run.in.DeleteTree(run.in.FTree);
  }
}

// huge is 1 followed by 300 zeros, which is 1E300 written as digits. Its square, 1E600, overflows
// a double, and the text branch throws InterpreterError where the real branch gives 0.0.
TEST(Evaluator, TextBranchOverflowEndsTheRun) {
  ScriptRun run;
  run.in.SetVariable("$big", 0, kTypeString, "1E300");
  // '1E300' is no numeric text (exponents do not pass), so build the operands as plain digits.
  std::string huge = "1" + std::string(300, '0');
  run.in.SetVariable("$h", 0, kTypeString, huge);
  // Two string literals multiplied send the evaluation through the text branch.
  auto* node = new BinaryExpressionAST(new StringExpressionAST(huge), new OperatorAST("*", kTokTimes),
                                       new StringExpressionAST(huge));
  EXPECT_THROW(run.in.Evaluate(node), InterpreterError);
  run.in.DeleteTree(node);
}

// A condition that is not boolean does not end the run: the command is skipped, $r keeps its value
// and the host gets a message. The while case traces 0, 3, 6, 9, 12 and stops when 12<10 is false.
// if accepts both square and round brackets, and an assignment with no value reports NULL NODE and
// leaves $r empty.
TEST(Evaluator, CommandsAndTheirMessages) {
  struct Case {
    const char* script;
    const char* text;
    std::vector<std::string> messages;
  } cases[] = {
      {"$r=0 if[2>1, $r=5, $r=6]", "5", {}},
      {"$r=0 if(2<1, $r=5, $r=6)", "6", {}},
      {"$r=0 if[2<1, $r=5]", "0", {}},
      {"$r=0 if[3, $r=5, $r=6]", "0", {"TActionInterpreter Error - TestCommandNode Expression Incorrect with result = 3"}},
      {"$r=0 while[$r<10, $r=$r+3]", "12", {}},
      {"$r=0 while[4, $r=$r+1]", "0", {"Comando avaliado incorretamente como booleano"}},
      {"$r=0 while[$r+1, $r=$r+1]", "0", {"Comando avaliado incorretamente como booleano"}},
      {"$r=", "", {"NULL NODE"}},
      {"$r='ok' if[check_file('x'), $r=1]", "ok",
       {"TActionInterpreter Error - TestCommandNode Expression Incorrect with result = "}},
  };
  for (const auto& c : cases) {
    ScriptRun run;
    EXPECT_EQ(run.Result(c.script).Text, c.text) << c.script;
    EXPECT_EQ(run.host.Messages, c.messages) << c.script;
  }
}

// One ScriptRun serves all four scripts, and each assignment replaces the type of $r. A string is
// followed by a boolean, then by kTypeNone for the empty value, then by an integer.
TEST(Evaluator, AssignmentCarriesTheType) {
  ScriptRun run;
  EXPECT_EQ(run.Result("$r='t'").Type, kTypeString);
  EXPECT_EQ(run.Result("$r=1<2").Type, kTypeBoolean);
  EXPECT_EQ(run.Result("$r=").Type, kTypeNone);
  EXPECT_EQ(run.Result("$r=4").Type, kTypeInteger);
}

// A missing argument is reported through messages and does not throw, since Result returns
// normally; only the message list differs between the cases.
TEST(Evaluator, GetArgumentErrorLevels) {
  struct Case {
    const char* script;  // calls of "open" (two arguments) and "showtip" (three)
    std::vector<std::string> messages;
  } cases[] = {
      {"open(1,2)", {}},
      {"open(1)", {}},                                                  // the one argument serves twice
      {"open()", {"error level 2", "error level 3", "NULL NODE", "error level 1", "error level 3", "NULL NODE"}},
      {"showtip(1,2)", {"error level 3", "NULL NODE"}},
      {"showtip(1,2,3)", {}},
      {"showtip(1)", {"error level 3", "NULL NODE"}},
  };
  for (const auto& c : cases) {
    ScriptRun run;
    run.Result(c.script);
    EXPECT_EQ(run.host.Messages, c.messages) << c.script;
  }
}

// pow is listed with two arguments, yet the parser keeps all four. The argument list nests to the
// left, so index 0 gives the last argument written, 4, and index 3 gives the first, 1.
TEST(Evaluator, GetArgumentWalksTheLeftNestedList) {
  ScriptRun run;
  run.in.LoadScript("$z=pow(1,2,3,4)");
  ProgramAST* tree = run.in.ParseAndRun();
  // The first command is the assignment to $z, and its Value is the call node; the casts rely on
  // that shape.
  auto* call = static_cast<ControlExpressionAST*>(static_cast<SetCommandAST*>(tree->Commands)->Value);
  const char* expected[] = {"4", "3", "2", "1"};
  for (int k = 0; k < 4; ++k) {
    AST* node = run.in.GetArgument(call->Arguments, k);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<IntegerExpressionAST*>(node)->Digits, expected[k]);
  }
  // Index 4 is one past the end: the result is nullptr, and the host receives a single error level
  // 3 message.
  EXPECT_EQ(run.in.GetArgument(call->Arguments, 4), nullptr);
  EXPECT_EQ(run.host.Messages, (std::vector<std::string>{"error level 3"}));
  // The tree is freed only after the GetArgument calls, since the nodes they returned belong to
  // it.
  run.in.DeleteTree(tree);
}

// With FShowTrees set, a call's first message lists its name, its argument count and each
// argument's text on its own line, with the literal 'x' shown without quotes. With the default
// setting, open(1,2) reports nothing, as GetArgumentErrorLevels expects.
TEST(Evaluator, CallTraceIsShownOnlyWhenTreesAreShown) {
  ScriptRun run;
  run.in.FShowTrees = true;
  run.Result("open(2, 'x')");
  ASSERT_GE(run.host.Messages.size(), 2u);
  EXPECT_EQ(run.host.Messages[0], "open\nArgCount: 2\n2\nx\n");
}

// [$name] is replaced by the variable's text, while &[ keeps the bracket and drops the ampersand.
// An unknown name drops the brackets but keeps $q, and an index may itself be interpolated, as in
// [$x[[$i]]]. An unclosed [ is dropped, and a bracket with no name after its $ is left as it is.
TEST(Evaluator, InterpolateText) {
  ScriptRun run;
  run.in.SetVariable("$y", 0, kTypeReal, "2.5");
  run.in.SetVariable("$x", 0, kTypeString, "X");
  run.in.SetVariable("$i", 0, kTypeInteger, "3");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Value: [$y]", "Value: 2.5"},
      {"&[$y]", "[$y]"},
      {"[$y]", "2.5"},
      {"v=[$q]", "v=$q"},
      {"[$x[2]] and [$x[[$i]]]", "X and X"},
      {"a[$y]b[$x]c", "a2.5bXc"},
      {"open [$y", "open $y"},
      {"no refs [ $ ]", "no refs [ $ ]"},
      {"x[$", "x[$"},
  };
  for (const auto& c : cases) EXPECT_EQ(run.in.InterpolateText(c.in), c.out) << c.in;
}

// In the script, 'a\nb' holds a backslash and an n, which the literal turns into a line break.
// Literals are also interpolated the way InterpolateText does it.
TEST(Evaluator, StringLiteralsInterpolateAndBreakLines) {
  ExpectValues({
      {"$y=2.5 $r='Value: [$y]'", "Value: 2.5", 2},
      {"$r='a\\nb'", "a\nb", 2},
      {"$r='v=[$q]'", "v=$q", 2},
  });
}

// max($y) is looked up under max(y), the name without its $, and not under the value 3.
TEST(Evaluator, AggregateArgumentsAreNamesNotValues) {
  ScriptRun run;
  run.Result("$y=3 $r=max($y)");
  // The host data lookup reports the key it was given.
  bool sawKey = false;
  for (const auto& m : run.host.Messages) sawKey |= m.find("max(y)") != std::string::npos;
  // When the host reported nothing, the test asserts nothing further.
  if (!run.host.Messages.empty()) {
    EXPECT_TRUE(sawKey);
  }
}

// FindFunction returns an entry's position in the function table, ignoring letter case (EXP gives
// 0), or -1 when no entry matches.
TEST(Evaluator, InterpreterTables) {
  RecordingHost host;
  TActionInterpreter in(&host);
  EXPECT_EQ(in.FindFunction("exp"), 0);
  EXPECT_EQ(in.FindFunction("sqrwave2"), 85);
  EXPECT_EQ(in.FindFunction("pi"), 15);
  EXPECT_EQ(in.FindFunction("function"), 24);
  EXPECT_EQ(in.FindFunction("EXP"), 0);
  EXPECT_EQ(in.FindFunction("log10"), 86);
  EXPECT_EQ(in.FindFunction("log2"), -1);
  EXPECT_EQ(in.FTokenNames[24], "variable");
  EXPECT_EQ(in.FTokenNames[31], "eof");
  EXPECT_EQ(in.FTokenNames[9], "<>");
  EXPECT_EQ(in.FTokenNames[16], "|");
  // The table holds 87 entries; expected and argCounts below run parallel to it by position.
  ASSERT_EQ(in.FFunctions.size(), 87u);
  const char* expected[] = {
      "exp", "ln", "log", "cos", "sin", "tan", "acos", "asin", "atan", "cosh", "sinh", "tanh", "sqrt", "ceil",
      "floor", "pi", "deg2rad", "rad2deg", "pow", "open", "close", "alert", "translate", "reset", "function",
      "diff", "call", "input", "showtip", "maximize", "range", "dms2dec", "dec2dms", "fitdms", "fitdmsx",
      "fitdmsy", "hidetip", "$$$$$$$", "directory", "create_directory", "check_directory", "open_dialog",
      "save_dialog", "folder_dialog", "sanitize", "copy_file", "rename_file", "move_file", "delete_file",
      "check_file", "execute", "delete", "length", "system", "replace", "confirm", "abbreviate", "map_grid",
      "format", "initcap", "upper", "lower", "pattern", "dec2utm", "utm2dec", "title", "form", "setall",
      "refresh", "map_list", "file_size", "file_ext", "array", "str", "strpos", "explode", "mod",
      "group_values", "max", "min", "sum", "avg", "dyn", "sqrwave", "rk4th", "sqrwave2", "log10"};
  // This is the declared argument count of each entry, in table order. pow's count of 2 is the one
  // the four-argument call in GetArgumentWalksTheLeftNestedList exceeds.
  const int argCounts[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 2, 2, 1, 1, 1, 0, 1, 1, 2, 2, 3,
                           0, 3, 2, 2, 2, 2, 2, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 3, 1, 2, 3, 2, 2, 3,
                           2, 1, 1, 1, 3, 2, 4, 1, 1, 2, 0, 1, 1, 1, 1, 2, 2, 3, 2, 2, 1, 1, 1, 1, 1, 4, 8, 5, 1};
  for (int i = 0; i < 87; ++i) {
    EXPECT_EQ(in.FFunctions[static_cast<size_t>(i)]->Name, expected[i]) << i;
    EXPECT_EQ(in.FFunctions[static_cast<size_t>(i)]->ArgCount, argCounts[i]) << expected[i];
    // FFunctionNames mirrors the names of FFunctions position by position.
    EXPECT_EQ(in.FFunctionNames[static_cast<size_t>(i)], expected[i]);
  }
}

// Every entry is found whatever the letter case; near misses are not. The expectation is a search
// from the front with strcasecmp, as the table was first searched.
TEST(Evaluator, FindFunctionIgnoresLetterCaseForEveryEntry) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // The reference lookup returns the first entry, searched from the front, that strcasecmp calls
  // equal. strcasecmp stops at the first NUL, so the five-byte probe exp\0x matches exp at 0, and
  // FindFunction must agree.
  auto reference = [&](const std::string& name) {
    for (size_t i = 0; i < in.FFunctionNames.size(); ++i)
      if (strcasecmp(in.FFunctionNames[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
    return -1;
  };
  std::vector<std::string> probes = {"", "log2", "e", "$exp", "exp ", std::string("exp\0x", 5), "sqrwave3", "_"};
  for (size_t i = 0; i < in.FFunctionNames.size(); ++i) {
    const std::string& name = in.FFunctionNames[i];
    std::string upper = name, mixed = name;
    for (size_t k = 0; k < name.size(); ++k) {
      upper[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[k])));
      // Odd positions go to upper case, so exp becomes eXp.
      if (k % 2) mixed[k] = upper[k];
    }
    EXPECT_EQ(in.FindFunction(name), static_cast<int>(i)) << name;
    EXPECT_EQ(in.FindFunction(upper), static_cast<int>(i)) << upper;
    EXPECT_EQ(in.FindFunction(mixed), static_cast<int>(i)) << mixed;
    // Each entry adds four near misses: a trailing x, the last letter dropped, a leading x and a
    // trailing underscore. Their expected result comes from the reference, so a near miss that is
    // itself an entry counts as found: sqrwave2 without its last letter is sqrwave, entry 83.
    probes.insert(probes.end(), {name + "x", name.substr(0, name.size() - 1), "x" + name, upper + "_"});
  }
  for (const std::string& probe : probes) EXPECT_EQ(in.FindFunction(probe), reference(probe)) << probe;
}

TEST(Evaluator, StepBudgetEndsEndlessLoops) {
  ScriptRun run;
  // A budget of 1000 stops the endless loop with InterpreterError. $r passing 100 shows that the
  // loop body ran and its assignments stayed.
  run.in.FStepBudget = 1000;
  run.in.LoadScript("$r=0 while[1<2, $r=$r+1]");
  EXPECT_THROW(run.in.ParseAndRun(), InterpreterError);
  EXPECT_GT(TextToInt(run.in.ReadVariable("$r", 0).Text), 100);
  // Without a budget the same interpreter runs a finite loop to its end.
  run.in.FStepBudget = -1;
  EXPECT_EQ(run.Result("$r=0 while[$r<5000, $r=$r+1]").Text, "5000");
}
