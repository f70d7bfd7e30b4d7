// Lexer: token streams, variable registration and the syntax message with its "&" mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"
#include "tactioninterpreter.h"

namespace {

// "code:text" for every token up to and including eof.
std::vector<std::string> Tokens(TActionInterpreter& in, const std::string& script) {
  // LoadScript resets the read position. Each token is then written as its name from FTokenNames,
  // a colon and its text. The loop stops when NextToken fails or reaches eof.
  in.LoadScript(script);
  std::vector<std::string> out;
  while (in.NextToken() && in.FToken != kTokEof) out.push_back(in.FTokenNames[in.FToken] + ":" + in.FTokenText);
  // "eof" is appended unconditionally, so an empty or blank script still gives the one-element
  // list {"eof"}.
  out.push_back("eof");
  return out;
}

// One script with the full token list it must give, "eof" included.
struct LexCase {
  const char* script;
  std::vector<std::string> tokens;
};

}  // namespace

TEST(Lexer, TokenStreams) {
  // The cases pin the lexer's rules: a bare name gets a "$" prefix, a number splits at its point
  // into number "." number, "1e5" is number 1 then variable $e5, capitals such as "E" and "Y" are
  // error tokens, "=<" and "!=" are two one-character tokens, "pi2" and "iff" are variables rather
  // than the keywords "pi" and "if", "&" inside quotes keeps the next quote in the string, and
  // "ab\ncd" is one name because LoadScript drops line breaks.
  const LexCase cases[] = {
      {"a=1.5 b=2 $y=a+b*x",
       {"variable:$a", "=:=", "number:1", ".:.", "number:5", "variable:$b", "=:=", "number:2", "variable:$y", "=:=",
        "variable:$a", "+:+", "variable:$b", "*:*", "variable:$x", "eof"}},
      {" $x=$rt+$dt*0.5",
       {"variable:$x", "=:=", "variable:$rt", "+:+", "variable:$dt", "*:*", "number:0", ".:.", "number:5", "eof"}},
      {" while[$i<36,", {"while:while", "[:[", "variable:$i", "<:<", "number:36", ",:,", "eof"}},
      {"<= <> >= == =< !=", {"<=:<=", "<>:<>", ">=:>=", "==:==", "=:=", "<:<", "!:!", "=:=", "eof"}},
      {" rk4th($i,$ry,$rt,$rm,$k1,$k2,$k3,$k4) $i=$i+1",
       {"function:rk4th", "(:(", "variable:$i", ",:,", "variable:$ry", ",:,", "variable:$rt", ",:,", "variable:$rm",
        ",:,", "variable:$k1", ",:,", "variable:$k2", ",:,", "variable:$k3", ",:,", "variable:$k4", "):)",
        "variable:$i", "=:=", "variable:$i", "+:+", "number:1", "eof"}},
      {"Y=1", {"error:Y", "=:=", "number:1", "eof"}},
      {"$pi pi $if if iff pi2 and or", {"variable:$pi", "function:pi", "variable:$if", "if:if", "variable:$iff",
                                        "variable:$pi2", "and:and", "or:or", "eof"}},
      {"1e5", {"number:1", "variable:$e5", "eof"}},
      {"1E-5", {"number:1", "error:E", "-:-", "number:5", "eof"}},
      {"'it&'s' x", {"string:'it&'s'", "variable:$x", "eof"}},
      {"@#:|]", {"@:@", "#:#", ":::", "|:|", "]:]", "eof"}},
      {"", {"eof"}},
      {"   \t\n ", {"eof"}},
      {"a=1\nb=2", {"variable:$a", "=:=", "number:1", "variable:$b", "=:=", "number:2", "eof"}},
      {"y=2\nx", {"variable:$y", "=:=", "number:2", "variable:$x", "eof"}},
      {"ab\ncd", {"variable:$abcd", "eof"}},
      {"_a1 ; &", {"variable:$_a1", "error:;", "error:&", "eof"}},
  };
  // Each case gets a fresh host and interpreter, so variables registered by one script cannot
  // shift the next. Even error tokens must leave the host with no messages: lexing alone reports
  // nothing.
  for (const auto& c : cases) {
    RecordingHost host;
    TActionInterpreter in(&host);
    EXPECT_EQ(Tokens(in, c.script), c.tokens) << c.script;
    EXPECT_TRUE(host.Messages.empty()) << c.script;
  }
}

TEST(Lexer, UnterminatedStringsRunToTheEnd) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // An "&" before the last quote keeps the string open to the end of the text.
  auto tokens = Tokens(in, "$s='abc&' $t=1");
  // The four entries are $s, "=", the string and eof. Nothing after the quote is tokenized
  // separately.
  ASSERT_EQ(tokens.size(), 4u);
  // The token text runs to the end and also carries a trailing '\0' character, which is why it is
  // appended here.
  EXPECT_EQ(tokens[2], std::string("string:'abc&' $t=1") + '\0');
  EXPECT_TRUE(host.Messages.empty());
}

TEST(Lexer, MultiByteCharactersAreErrorsOutsideStringsAndKeptInside) {
  RecordingHost host;
  TActionInterpreter in(&host);
  auto tokens = Tokens(in, "$s='ação' ç");
  // Six entries: $s, "=", the string, the two error bytes and eof. Inside quotes "ação" is kept
  // byte for byte. Outside quotes, "ç" is two UTF-8 bytes, each its own error token.
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[2], "string:'ação'");
  EXPECT_EQ(tokens[3], "error:\xC3");
  EXPECT_EQ(tokens[4], "error:\xA7");
}

TEST(Lexer, VariablesAreRegisteredWithValueOneInOrderOfAppearance) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // $b exists before the script runs. It keeps its first place in the list, but lexing sets it to
  // real 1 like every newly seen name.
  in.SetVariable("$b", 0, kTypeString, "kept position");
  Tokens(in, "a=1.5 b=2 $y=a+b*x");
  std::vector<std::string> names;
  // ListVariables gives names without the "$" prefix, in registration order.
  in.ListVariables(names);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "y", "x"}));
  for (const char* name : {"$a", "$b", "$y", "$x"}) {
    ResultType v = in.ReadVariable(name, 0);
    EXPECT_EQ(v.Text, "1") << name;
    EXPECT_EQ(v.Type, kTypeReal) << name;
  }
}

TEST(Lexer, ExpectReportsWithTheMarkOnTheLastCharacterRead) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // The parser wants "=" after $b but meets eof. The message has the token, the awaited symbol,
  // the source with "&" before the last character read, and then the plain source.
  in.LoadScript("a=1 $b");
  in.DeleteTree(in.ParseAndRun());
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0], "Error in Token 'eof' - It was waiting for =\n\na=1 $&b\n\na=1 $b");
  EXPECT_EQ(host.Messages[1], "NULL NODE");
}

TEST(Lexer, StateAfterLoadScript) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // LoadScript drops tab, CR and LF, so FSource is "x=1" with length 3. FChar already holds the
  // first character, while FPrevChar is still NUL.
  in.LoadScript("\tx\r\n=1");
  EXPECT_EQ(in.FSource, "x=1");
  EXPECT_EQ(in.FLength, 3);
  EXPECT_EQ(in.FPos, 0);
  EXPECT_EQ(in.FChar, 'x');
  EXPECT_EQ(in.FPrevChar, '\0');
  in.LoadScript("");
  // On an empty script FChar is NUL, and the first NextToken returns false with the token set to
  // eof.
  EXPECT_EQ(in.FChar, '\0');
  EXPECT_FALSE(in.NextToken());
  EXPECT_EQ(in.FToken, kTokEof);
}
