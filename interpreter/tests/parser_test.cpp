// Parser: tree pictures, syntax messages, deletion logs and the nesting bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"
#include "tactioninterpreter.h"

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\n";
  return s;
}

struct TreeCase {
  const char* script;
  std::string picture;
};

}  // namespace

TEST(Parser, TreePictures) {
  const TreeCase cases[] = {
      {"$y=$a+2",
       Lines({"Program", "|SetCommand", "||Variable: $y", "|||IntegerNumber: 0", "||BinaryExpression", "|||Variable: $a",
              "||||IntegerNumber: 0", "|||Operator: +", "|||IntegerNumber: 2"})},
      {"a=1.5 b=2 $y=a+b*x",
       Lines({"Program", "|CommandList", "||CommandList", "|||SetCommand", "||||Variable: $a", "|||||IntegerNumber: 0",
              "||||RealNumber: 1.5", "|||SetCommand", "||||Variable: $b", "|||||IntegerNumber: 0",
              "||||IntegerNumber: 2", "||SetCommand", "|||Variable: $y", "||||IntegerNumber: 0",
              "|||BinaryExpression", "||||Variable: $a", "|||||IntegerNumber: 0", "||||Operator: +",
              "||||BinaryExpression", "|||||Variable: $b", "||||||IntegerNumber: 0", "|||||Operator: *",
              "|||||Variable: $x", "||||||IntegerNumber: 0"})},
      // A prefix sign takes the whole sum.
      {"$r=-$a+$b",
       Lines({"Program", "|SetCommand", "||Variable: $r", "|||IntegerNumber: 0", "||SignExpression: -",
              "|||BinaryExpression", "||||Variable: $a", "|||||IntegerNumber: 0", "||||Operator: +",
              "||||Variable: $b", "|||||IntegerNumber: 0"})},
      {"$y=2*(3+4)",
       Lines({"Program", "|SetCommand", "||Variable: $y", "|||IntegerNumber: 0", "||BinaryExpression",
              "|||IntegerNumber: 2", "|||Operator: *", "|||BinaryExpression", "||||IntegerNumber: 3",
              "||||Operator: +", "||||IntegerNumber: 4"})},
      {"if($a>1, $b=2)",
       Lines({"Program", "|IfCommand", "||BinaryExpression", "|||Variable: $a", "||||IntegerNumber: 0",
              "|||Operator: >", "|||IntegerNumber: 1", "||SetCommand", "|||Variable: $b", "||||IntegerNumber: 0",
              "|||IntegerNumber: 2", "||EmptyCommand"})},
      {"while[$i<3, $i=$i+1]",
       Lines({"Program", "|WhileCommand", "||SetCommand", "|||Variable: $i", "||||IntegerNumber: 0",
              "|||BinaryExpression", "||||Variable: $i", "|||||IntegerNumber: 0", "||||Operator: +",
              "||||IntegerNumber: 1", "||BinaryExpression", "|||Variable: $i", "||||IntegerNumber: 0",
              "|||Operator: <", "|||IntegerNumber: 3"})},
      {"pi()", Lines({"Program", "|ExpressionCommand", "||ControlExpression", "|||ExpressionList", "||||NULL",
                      "||||NULL"})},
      {"$m=max($y)",
       Lines({"Program", "|SetCommand", "||Variable: $m", "|||IntegerNumber: 0", "||ControlExpression",
              "|||ExpressionList", "||||Variable: $y", "|||||IntegerNumber: 0", "||||NULL"})},
      {"pow(1,2,3)",
       Lines({"Program", "|ExpressionCommand", "||ControlExpression", "|||ExpressionList", "||||ExpressionList",
              "|||||IntegerNumber: 1", "|||||IntegerNumber: 2", "||||IntegerNumber: 3"})},
      {"!exp", Lines({"Program", "|ExpressionCommand", "||ControlExpression", "|||ExpressionList",
                      "||||String: exp", "||||NULL"})},
      {"@exp:$a=1", Lines({"Program", "|ExpressionCommand", "||ViewExpression", "|||String: exp", "|||Variable: $a",
                           "||||IntegerNumber: 0", "|||IntegerNumber: 1"})},
      {"#'m'", Lines({"Program", "|ExpressionCommand", "||ModelExpression", "|||String: m"})},
      {"$s='it&'s &quot;x&quot;'", Lines({"Program", "|SetCommand", "||Variable: $s", "|||IntegerNumber: 0",
                                           "||String: it's \"x\""})},
      {"", Lines({"Program", "|NULL"})},
      {"$a=", Lines({"Program", "|SetCommand", "||Variable: $a", "|||IntegerNumber: 0", "||NULL"})},
      // Exponent notation ends the command list at the "E".
      {"$a=1E-5 $b=2", Lines({"Program", "|SetCommand", "||Variable: $a", "|||IntegerNumber: 0",
                              "||IntegerNumber: 1"})},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    in.LoadScript(c.script);
    in.ParseAndRun();
    EXPECT_EQ(in.FTreeText, c.picture) << c.script;
    EXPECT_EQ(in.FTreeDepth, 0);
    in.DeleteTree(in.FTree);
    EXPECT_EQ(in.FTree, nullptr);
  }
}

TEST(Parser, SyntaxMessagesInOrder) {
  struct Case {
    const char* script;
    std::vector<std::string> messages;
  } cases[] = {
      {"if[$a>1 $b=2]",
       {"Error in Token 'variable' - It was waiting for ,\n\nif[$a>1 $&b=2]\n\nif[$a>1 $b=2]",
        "Error! EmptyCommand with token 'number'\n\nif[$a>1 $b=2]",
        "Error in Token 'number' - It was waiting for )\n\nif[$a>1 $b=&2]\n\nif[$a>1 $b=2]",
        // The condition 1 > 1 is false and the else part is empty: nothing more is shown.
       }},
      {"12+3", {"Error! EmptyCommand with token '+'\n\n12+3"}},
      {"pi=3",
       {"Error in Token '=' - It was waiting for (\n\npi&=3\n\npi=3",
        "Error in Token 'eof' - It was waiting for )\n\npi=&3\n\npi=3"}},
      {"$a=1 ) $b=2", {}},
      {"y = log10(x)", {}},
      {"$x=1.", {"Error in Token 'eof' - It was waiting for number\n\n$x=1&.\n\n$x=1."}},
      {"7", {}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    in.LoadScript(c.script);
    try {
      in.ParseAndRun();
    } catch (const InterpreterError&) {
      // "$x=1." leaves the real literal "1.." which does not convert; only the messages matter here.
    }
    EXPECT_EQ(host.Messages, c.messages) << c.script;
  }
}

TEST(Parser, BadCommandsStillRun) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$a=1 ) $b=2");
  in.ParseAndRun();
  EXPECT_EQ(in.ReadVariable("$a", 0).Text, "1");
  // Nothing after the ")" is read: $b was never registered.
  EXPECT_EQ(in.ReadVariable("$b", 0).Text, "$b");
  EXPECT_EQ(in.ReadVariable("$b", 0).Type, kTypeNone);

  in.LoadScript("y = log10(x)");
  in.ParseAndRun();
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "1");
  EXPECT_EQ(in.ReadVariable("$y", 0).Type, kTypeReal);
}

TEST(Parser, DeletionLog) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$y=close($a)+-2 if[$y>1, $z='a']");
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.FTreeText,
            Lines({"Delete Tree:", "", "IntegerExpression", "VariableExpression", "ExpressionList",
                   "IntegerExpression", "VariableExpression", "NULL", "ExpressionList", "ControlExpression",
                   "Operator", "IntegerExpression", "SignExpression", "BinaryExpression", "SetCommand",
                   "IntegerExpression", "VariableExpression", "Operator", "IntegerExpression", "BinaryExpression",
                   "IntegerExpression", "VariableExpression", "StringExpression", "SetCommand", "IfCommand",
                   "CommandList", "Program"}));
}

TEST(Parser, DeleteTreeOfNullAndOfEmptyCommands) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.FTreeText = "x\n";
  in.DeleteTree(nullptr);
  EXPECT_EQ(in.FTreeText, "x\nNULL\n");

  in.LoadScript("12+3");
  in.ParseAndRun();
  in.DeleteTree(in.FTree);
  // The empty command is freed without a line of its own.
  EXPECT_EQ(in.FTreeText, "Delete Tree:\n\nProgram\n");
  // Loading the next script deletes nothing twice.
  in.LoadScript("$a=1");
  EXPECT_EQ(in.FTreeText, "Delete Tree:\n\nProgram\nNULL\n");
}

TEST(Parser, ViewDeletesValueBeforeNameAndPart) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("@exp:'p'=2");
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.FTreeText, Lines({"Delete Tree:", "", "IntegerExpression", "StringExpression", "StringExpression",
                                 "ViewExpression", "ExpressionCommand", "Program"}));
}

TEST(Parser, NextLoadScriptFreesAnUndeletedTree) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$a=1");
  in.ParseAndRun();
  in.LoadScript("$b=2");
  EXPECT_EQ(in.FTree, nullptr);
  EXPECT_EQ(in.FTreeText, Lines({"Delete Tree:", "", "IntegerExpression", "VariableExpression", "IntegerExpression",
                                 "SetCommand", "Program"}));
}

TEST(Parser, DeepNestingIsRefusedWithOneMessage) {
  struct Case {
    std::string script;
  } cases[] = {
      {"$y=" + std::string(100000, '(') + "1"},
      {"$y=" + std::string(100000, '-') + "1"},
      {"$y=1" + [] {
         std::string s;
         for (int i = 0; i < 50000; ++i) s += "+1";
         return s;
       }()},
      {[] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "$a=1 ";
         return s;
       }()},
      {[] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "if[1<2,";
         return s + "$a=2";
       }()},
      {"$y=pow(" + [] {
         std::string s = "1";
         for (int i = 0; i < 50000; ++i) s += ",1";
         return s;
       }() + ")"},
      {std::string(50000, '@') + "1"},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    in.SetVariable("$y", 0, kTypeInteger, "7");
    in.LoadScript("$y=5 " + c.script);
    in.DeleteTree(in.ParseAndRun());
    ASSERT_EQ(host.Messages.size(), 1u) << c.script.substr(0, 40);
    EXPECT_EQ(host.Messages[0].rfind("Error! The script is ", 0), 0u) << host.Messages[0].substr(0, 80);
    EXPECT_EQ(in.ReadVariable("$y", 0).Text, "1") << "a refused script does not run";
  }
}

TEST(Parser, NestingWithinTheBoundsRuns) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$y=" + std::string(200, '(') + "2" + std::string(200, ')') + "*3");
  in.DeleteTree(in.ParseAndRun());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "6");
}

TEST(Parser, LongScriptsWithinTheTreeBoundRun) {
  RecordingHost host;
  TActionInterpreter in(&host);
  std::string sum = "$y=0";
  for (int i = 0; i < 1900; ++i) sum += "+1";
  in.LoadScript(sum);
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "1900");

  std::string commands;
  for (int i = 0; i < 1900; ++i) commands += "$n=" + std::to_string(i) + " ";
  in.LoadScript(commands);
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.ReadVariable("$n", 0).Text, "1899");
  EXPECT_TRUE(host.Messages.empty());
}
