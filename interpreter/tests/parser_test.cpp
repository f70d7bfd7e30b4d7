// Parser: tree pictures, syntax messages, deletion logs and the nesting bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recording_host.h"
#include "tactioninterpreter.h"

namespace {

// Every line, the last included, ends in "\n", as in the interpreter's pictures.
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
  // In a picture, each node is indented by one "|" per depth, and every variable carries an index
  // child "IntegerNumber: 0". Command lists nest to the left, and "*" sits under "+". An if has
  // condition, then-part and else-part, with EmptyCommand when there is none. A while has body
  // before condition. Call arguments chain leftward in ExpressionLists, with NULL in the empty
  // slots. In strings, "&'" becomes "'" and "&quot;" becomes a double quote.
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
  // A fresh host and interpreter for each case keep pictures and variables apart.
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    in.LoadScript(c.script);
    in.ParseAndRun();
    EXPECT_EQ(in.FTreeText, c.picture) << c.script;
    // Drawing must leave FTreeDepth at 0 so the next picture starts unindented.
    EXPECT_EQ(in.FTreeDepth, 0);
    in.DeleteTree(in.FTree);
    EXPECT_EQ(in.FTree, nullptr);
  }
}

// Parsing goes on after an error, so one script can give several messages in order. Syntax
// messages show the marked source and then the plain source; EmptyCommand messages show only the
// plain source.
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
      {"y = log2(x)", {}},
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

// A stray ")" ends the command list without a message. Commands before it still run, and nothing
// after it is read.
TEST(Parser, BadCommandsStillRun) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$a=1 ) $b=2");
  in.ParseAndRun();
  EXPECT_EQ(in.ReadVariable("$a", 0).Text, "1");
  // Nothing after the ")" is read: $b was never registered.
  EXPECT_EQ(in.ReadVariable("$b", 0).Text, "$b");
  EXPECT_EQ(in.ReadVariable("$b", 0).Type, kTypeNone);

  in.LoadScript("y = log2(x)");
  in.ParseAndRun();
  // This script parses and runs with no message, leaving $y as real "1".
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "1");
  EXPECT_EQ(in.ReadVariable("$y", 0).Type, kTypeReal);
}

// Deletion is post-order: each node's children are logged before the node, after a "Delete Tree:"
// header and a blank line. The log uses class names such as IntegerExpression where the picture
// says IntegerNumber.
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
  // Deleting null writes a "NULL" line and no header, appended to whatever text is already there.
  in.DeleteTree(nullptr);
  EXPECT_EQ(in.FTreeText, "x\nNULL\n");

  in.LoadScript("12+3");
  in.ParseAndRun();
  in.DeleteTree(in.FTree);
  // The empty command is freed without a line of its own.
  EXPECT_EQ(in.FTreeText, "Delete Tree:\n\nProgram\n");
  // Loading the next script deletes nothing twice.
  in.LoadScript("$a=1");
  // The tree was already deleted and FTree is null, so LoadScript logs only "NULL".
  EXPECT_EQ(in.FTreeText, "Delete Tree:\n\nProgram\nNULL\n");
}

TEST(Parser, ViewDeletesValueBeforeNameAndPart) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("@exp:'p'=2");
  in.DeleteTree(in.ParseAndRun());
  // The view's value 2 is freed first, then the name 'p', then the part "exp".
  EXPECT_EQ(in.FTreeText, Lines({"Delete Tree:", "", "IntegerExpression", "StringExpression", "StringExpression",
                                 "ViewExpression", "ExpressionCommand", "Program"}));
}

TEST(Parser, NextLoadScriptFreesAnUndeletedTree) {
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$a=1");
  in.ParseAndRun();
  // LoadScript frees a tree left over from the previous script and logs the deletion as DeleteTree
  // would.
  in.LoadScript("$b=2");
  EXPECT_EQ(in.FTree, nullptr);
  EXPECT_EQ(in.FTreeText, Lines({"Delete Tree:", "", "IntegerExpression", "VariableExpression", "IntegerExpression",
                                 "SetCommand", "Program"}));
}

// Each script nests past the parser's bound, as brackets, signs, ifs, whiles, calls, signed terms
// or views. The whole script must be refused with exactly one message, and none of it may run. $y
// reads "1", not 7 or 5, because lexing re-registered it with 1 and the leading "$y=5" never ran.
TEST(Parser, DeepNestingIsRefusedWithOneMessage) {
  struct Case {
    std::string script;
  } cases[] = {
      {"$y=" + std::string(100000, '(') + "1"},
      {"$y=" + std::string(100000, '-') + "1"},
      {[] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "if[1<2,";
         return s + "$a=2";
       }()},
      {[] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "while[1>2,";
         return s + "$a=2";
       }()},
      {[] {
         std::string s = "$y=";
         for (int i = 0; i < 100000; ++i) s += "exp(";
         return s + "1";
       }()},
      // A sign takes the whole sum after it, so a chain of signed terms nests.
      {[] {
         std::string s = "$y=1";
         for (int i = 0; i < 100000; ++i) s += "+-1";
         return s;
       }()},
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
  // Two hundred nested parentheses stay within the bound: (2)*3 gives 6 with no message.
  in.LoadScript("$y=" + std::string(200, '(') + "2" + std::string(200, ')') + "*3");
  in.DeleteTree(in.ParseAndRun());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "6");
}

TEST(Parser, LongScriptsWithinTheTreeBoundRun) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // 1900 "+1" terms on 0 give 1900.
  std::string sum = "$y=0";
  for (int i = 0; i < 1900; ++i) sum += "+1";
  in.LoadScript(sum);
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.ReadVariable("$y", 0).Text, "1900");

  std::string commands;
  // After 1900 commands the last one to run leaves $n at 1899.
  for (int i = 0; i < 1900; ++i) commands += "$n=" + std::to_string(i) + " ";
  in.LoadScript(commands);
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(in.ReadVariable("$n", 0).Text, "1899");
  EXPECT_TRUE(host.Messages.empty());
}

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string s;
  // Reserving once avoids repeated reallocation when building texts of 100,000 repeats.
  s.reserve(text.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) s += text;
  return s;
}

}  // namespace

// Lists and chains are as long as the script makes them: only nesting is bounded.
TEST(Parser, LongCommandListsAndOperatorChainsRun) {
  // Sums that start from integers stay integer; a start of "0.0" makes the sum real. "and" chains
  // of comparisons give booleans. pow reads its last two arguments, 2 and 3, giving real 8. The
  // loop body runs 3 times, so 3 × 3000 = 9000.
  struct Case {
    std::string script;
    const char* variable;
    std::string text;
    std::uint8_t type;
  } cases[] = {
      {"$n=0" + Repeat(" $n=$n+1", 100000), "$n", "100000", kTypeInteger},
      {"$y=0" + Repeat("+1", 100000), "$y", "100000", kTypeInteger},
      {"$y=100000" + Repeat("-1", 99999), "$y", "1", kTypeInteger},
      {"$y=0.0" + Repeat("+0.25", 100000), "$y", "25000", kTypeReal},
      {"$y=1" + Repeat("*1", 100000) + "+2" + Repeat("/1", 100000), "$y", "3", kTypeInteger},
      {"$y=1<2" + Repeat(" and 2<3", 50000), "$y", "true", kTypeBoolean},
      {"$y=1<2" + Repeat(" and 2<3", 50000) + " and 3<2", "$y", "false", kTypeBoolean},
      // The last two of 100,002 arguments are the ones pow reads.
      {"$y=pow(1" + Repeat(",1", 100000) + ",2,3)", "$y", "8", kTypeReal},
      // A long body of a loop that runs more than once.
      {"$i=0 $s=0 while[$i<3," + Repeat(" $s=$s+1", 3000) + " $i=$i+1]", "$s", "9000", kTypeInteger},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    in.LoadScript(c.script);
    in.DeleteTree(in.ParseAndRun());
    EXPECT_TRUE(host.Messages.empty()) << c.script.substr(0, 40) << ": " << host.Messages.front().substr(0, 80);
    const ResultType value = in.ReadVariable(c.variable, 0);
    EXPECT_EQ(value.Text, c.text) << c.script.substr(0, 40);
    EXPECT_EQ(value.Type, c.type) << c.script.substr(0, 40);
    // DeleteTree of the root leaves FTree null.
    EXPECT_EQ(in.FTree, nullptr);
  }
}

// The picture and the deletion log of a long command list: the last command hangs closest to the
// root, the first one deepest.
TEST(Parser, PictureAndDeletionLogOfALongCommandList) {
  // With count 3, the picture has CommandList at depths 1 and 2. The inner list holds the first
  // two commands at depth 3, and the outer list holds the third command at depth 2. Each later
  // command therefore sits one level closer to the root.
  const int count = 3000;
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript(Repeat("$a=1 ", count));
  in.ParseAndRun();

  auto bars = [](int depth) { return std::string(static_cast<size_t>(depth), '|'); };
  auto command = [&](int depth) {
    return bars(depth) + "SetCommand\n" + bars(depth + 1) + "Variable: $a\n" + bars(depth + 2) +
           "IntegerNumber: 0\n" + bars(depth + 1) + "IntegerNumber: 1\n";
  };
  std::string picture = "Program\n";
  for (int depth = 1; depth < count; ++depth) picture += bars(depth) + "CommandList\n";
  picture += command(count);
  for (int depth = count; depth >= 2; --depth) picture += command(depth);
  // EXPECT_TRUE on == keeps gtest from printing the huge strings on failure.
  EXPECT_TRUE(in.FTreeText == picture);
  EXPECT_EQ(in.FTreeDepth, 0);

  in.DeleteTree(in.FTree);
  const std::string freed = "IntegerExpression\nVariableExpression\nIntegerExpression\nSetCommand\n";
  std::string log = "Delete Tree:\n\n" + freed;
  // Post-order frees the first command, then each later command followed by the list that holds
  // it, and "Program" comes last.
  for (int i = 1; i < count; ++i) log += freed + "CommandList\n";
  log += "Program\n";
  EXPECT_TRUE(in.FTreeText == log);
  EXPECT_EQ(in.FTree, nullptr);
}

// The picture waits for a reader; whatever happens to the tree first, the text read is the one the
// tree had when it was drawn in full at parse time.
TEST(Parser, PictureIsWrittenWhenReadAndBeforeTheTreeChanges) {
  const std::string picture = Lines({"Program", "|SetCommand", "||Variable: $y", "|||IntegerNumber: 0",
                                     "||BinaryExpression", "|||Variable: $a", "||||IntegerNumber: 0",
                                     "|||Operator: +", "|||IntegerNumber: 2"});
  RecordingHost host;
  TActionInterpreter in(&host);
  in.LoadScript("$y=$a+2");
  in.ParseAndRun();
  // FTreeText holds the picture pending; reading it renders the picture, after which nothing is
  // pending.
  EXPECT_TRUE(in.FTreeText.HasPendingPicture()) << "the parse itself draws nothing";
  EXPECT_EQ(in.FTreeText, picture);
  EXPECT_FALSE(in.FTreeText.HasPendingPicture());

  // Freeing a subtree while the picture waits: the picture comes first, then the subtree's log.
  in.LoadScript("$y=$a+2");
  in.ParseAndRun();
  // The script's single command is a set command, so the cast holds.
  auto* set = static_cast<SetCommandAST*>(in.FTree->Commands);
  in.DeleteTree(set->Value);
  // Nulling the freed Value keeps the next LoadScript from freeing it twice.
  set->Value = nullptr;
  // The pending picture is written in full before the subtree's log lines, with no "Delete Tree:"
  // header since the root was not deleted.
  EXPECT_EQ(in.FTreeText, picture + Lines({"IntegerExpression", "VariableExpression", "Operator",
                                           "IntegerExpression", "BinaryExpression"}));

  // An explicit picture of a subtree is appended at the current depth.
  in.LoadScript("$b=3");
  in.ParseAndRun();
  // DumpTree indents by FTreeDepth, so depth 2 adds "||IntegerNumber: 3" after the pending
  // picture.
  in.FTreeDepth = 2;
  in.DumpTree(static_cast<SetCommandAST*>(in.FTree->Commands)->Value);
  in.FTreeDepth = 0;
  EXPECT_EQ(in.FTreeText, Lines({"Program", "|SetCommand", "||Variable: $b", "|||IntegerNumber: 0",
                                 "||IntegerNumber: 3", "||IntegerNumber: 3"}));

  // With trees shown, the picture and the log are shown as they are.
  in.FShowTrees = true;
  in.LoadScript("$c=1");
  host.Messages.clear();
  in.DeleteTree(in.ParseAndRun());
  EXPECT_EQ(host.Messages, (std::vector<std::string>{
                               Lines({"Program", "|SetCommand", "||Variable: $c", "|||IntegerNumber: 0",
                                      "||IntegerNumber: 1"}),
                               Lines({"Delete Tree:", "", "IntegerExpression", "VariableExpression",
                                      "IntegerExpression", "SetCommand", "Program"})}));
}
