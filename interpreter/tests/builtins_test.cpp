// Built-ins: result texts, types and messages of scripts that call them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "builtins_impl.h"
#include "recording_host.h"
#include "tactioninterpreter.h"
#include "utf8.h"

namespace {

// One table row: a script that leaves its result in $r, the text $r must then hold, and the
// numeric type code its ResultType must carry.
struct Case {
  const char* script;  // assigns $r
  const char* text;
  std::uint8_t type;
};

// Runs a script on a fresh interpreter and returns $r; the host keeps the messages.
class ScriptRun {
 public:
  // Loads, parses and runs the script, then frees the returned tree before reading $r, so
  // variables outlive the tree. Calling Run again on the same object keeps earlier variables,
  // points and host messages, which several tests below rely on.
  ResultType Run(const std::string& script) {
    in.LoadScript(script);
    in.DeleteTree(in.ParseAndRun());
    return in.ReadVariable("$r", 0);
  }
  // Declared before the interpreter so it is built first and destroyed last, which the
  // constructor's rule that the host outlive the interpreter needs.
  RecordingHost host;
  TActionInterpreter in{&host};
};

// Each case gets its own ScriptRun, so no variable or message of one case can leak into the next.
void ExpectCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    ScriptRun run;
    const ResultType r = run.Run(c.script);
    EXPECT_EQ(r.Text, c.text) << c.script;
    EXPECT_EQ(r.Type, c.type) << c.script;
    // The streamed text after a gtest expectation is built only when it fails, so front() is
    // reached only when Messages is not empty.
    EXPECT_TRUE(run.host.Messages.empty()) << c.script << ": " << run.host.Messages.front();
  }
}

// The cases pin the guards as well as the values: overflow yields the text "1.0e38", ln and log of
// zero or a negative yield "0.0", acos and asin outside [-1, 1] yield the empty text, and pow with
// a negative base yields "0".
TEST(BuiltinMath, ElementaryFunctionsAndTheirGuards) {
  ExpectCases({
      {"$r=exp(0)", "1", 1},
      {"$r=exp(1)", "2.71828182845905", 1},
      {"$r=exp(1000)", "1.0e38", 1},
      {"$r=exp(-1000)", "0", 1},
      {"$r=ln(1)", "0", 1},
      {"$r=ln(0)", "0.0", 1},
      {"$r=ln(-3)", "0.0", 1},
      {"$r=ln(exp(2))", "2", 1},
      {"$r=log(100)", "2", 1},
      {"$r=log(0)", "0.0", 1},
      {"$r=log(-5)", "0.0", 1},
      {"$r=log10(1000)", "3", 1},
      {"$r=log10(0.01)", "-2", 1},
      {"$r=log10(0)", "0.0", 1},
      {"$r=log10(-5)", "0.0", 1},
      {"$r=cos(0)", "1", 1},
      {"$r=sin(0.5)", "0.479425538604203", 1},
      {"$r=tan(1)", "1.5574077246549", 1},
      {"$r=acos(1)", "0", 1},
      {"$r=acos(-1)", "3.14159265358979", 1},
      {"$r=acos(0.5)", "1.0471975511966", 1},
      {"$r=acos(2)", "", 1},
      {"$r=acos(-1.5)", "", 1},
      {"$r=asin(1)", "1.5707963267949", 1},
      {"$r=asin(-2)", "", 1},
      {"$r=atan(1)", "0.785398163397448", 1},
      {"$r=cosh(0)", "1", 1},
      {"$r=cosh(1000)", "1.0e38", 1},
      {"$r=sinh(1000)", "1.0e38", 1},
      {"$r=sinh(-1000)", "1.0e38", 1},
      {"$r=tanh(1000)", "1", 1},
      {"$r=sqrt(2)", "1.4142135623731", 1},
      {"$r=sqrt(0)", "0", 1},
      {"$r=sqrt(-4)", "0", 1},
      {"$r=pi()", "3.14159265358979", 1},
      {"$r=deg2rad(180)", "3.14159265358979", 1},
      {"$r=rad2deg(pi())", "180", 1},
      {"$r=pow(2, 0.5)", "1.4142135623731", 1},
      {"$r=pow(2, 10)", "1024", 1},
      {"$r=pow(0, 2)", "0", 1},
      {"$r=pow(-2, 2)", "0", 1},
      {"$r=pow(10, 400)", "1.0e38", 1},
      {"$r=diff(3)", "", 4},
  });
}

// log10 is log under a second name: the same value, type, domain guard and failure for any argument.
TEST(BuiltinMath, Log10AgreesWithLogOnEveryKindOfArgument) {
  // Plain numbers, negative zero, a value near overflow, a fraction and texts that do not convert
  // are all compared, so any difference in domain handling between the two names shows up.
  for (const char* argument : {"2", "0.5", "1", "123456.789", "0", "-0.0", "-7", "'abc'", "''", "pi()", "exp(700)",
                               "1/3", "'1e-300'"}) {
    // Two fresh interpreters keep each call's host messages apart, so the message lists can be
    // compared as well as the results.
    ScriptRun viaLog, viaLog10;
    const ResultType expected = viaLog.Run(std::string("$r=log(") + argument + ")");
    const ResultType r = viaLog10.Run(std::string("$r=log10(") + argument + ")");
    EXPECT_EQ(r.Text, expected.Text) << argument;
    EXPECT_EQ(r.Type, expected.Type) << argument;
    EXPECT_EQ(viaLog10.host.Messages, viaLog.host.Messages) << argument;
  }
}

// Type 0 here against type 1 for the other math built-ins; ceil of 1e20 shows how a large integral
// result is written: "1E20".
TEST(BuiltinMath, CeilAndFloorAreIntegerTyped) {
  ExpectCases({
      {"$r=ceil(2.1)", "3", 0},
      {"$r=ceil(-0.5)", "0", 0},
      {"$r=floor(-2.1)", "-3", 0},
      {"$r=floor(7)", "7", 0},
      {"$r=ceil(pow(10, 20))", "1E20", 0},
  });
}

// mod(-7, 3) is -1 and mod(7, -3) is 1, as C's % gives; a zero divisor or a non-integral dividend
// gives the empty text, and 2147483647 is accepted without overflow.
TEST(BuiltinMath, ModTakesTheSignOfTheDividend) {
  ExpectCases({
      {"$r=mod(7, 3)", "1", 0},
      {"$r=mod(-7, 3)", "-1", 0},
      {"$r=mod(7, -3)", "1", 0},
      {"$r=mod(6, 3)", "0", 0},
      {"$r=mod(7, 0)", "", 0},
      {"$r=mod(7.5, 2)", "", 0},
      {"$r=mod(2147483647, 10)", "7", 0},
  });
}

// An argument that does not convert fails the call: the empty text, the built-in's own type.
TEST(BuiltinMath, ArgumentsThatDoNotConvertGiveTheEmptyText) {
  // The empty text keeps each built-in's type code: 0 for ceil, 1 for the rest; '1,5' does not
  // convert, so a comma is not read as a decimal point.
  ExpectCases({
      {"$r=sqrt('abc')", "", 1},
      {"$r=exp('')", "", 1},
      {"$r=pow(2, 'x')", "", 1},
      {"$r=ceil('1,5')", "", 0},
      {"$r=sqrwave(1, 3, 'b', 0.5)", "", 1},
      {"$r=dyn('t')", "", 1},
  });
}

// As the cases read, t divided by the width gives a phase number whose parity picks the level:
// t=1.5 with width 1 is phase 1, odd, so 4; t=-0.5 is phase -1, also odd, so 4; t=-1.5 is phase
// -2, even, so 3. A zero width gives "1.0e38" except at t=0.
TEST(BuiltinMath, SquareWavePhasesStartAtTheirBoundary) {
  ExpectCases({
      {"$r=sqrwave(1, 3, 4, 0)", "3", 1},
      {"$r=sqrwave(1, 3, 4, 0.5)", "3", 1},
      {"$r=sqrwave(1, 3, 4, 0.999)", "3", 1},
      {"$r=sqrwave(1, 3, 4, 1)", "4", 1},
      {"$r=sqrwave(1, 3, 4, 1.5)", "4", 1},
      {"$r=sqrwave(1, 3, 4, 2)", "3", 1},
      {"$r=sqrwave(1, 3, 4, -0.5)", "4", 1},
      {"$r=sqrwave(1, 3, 4, -1.5)", "3", 1},
      {"$r=sqrwave(2.5, 3.5, 4.25, 3)", "4.25", 1},
      {"$r=sqrwave(0, 3, 4, 1)", "1.0e38", 1},
      {"$r=sqrwave(0, 3, 4, 0)", "3", 1},
      // beyond the 32-bit range the parity of the exact phase number still decides
      {"$r=sqrwave(1, 3, 4, pow(2, 40))", "3", 1},
      {"$r=sqrwave(1, 3, 4, pow(2, 40) + 1)", "4", 1},
  });
}

// With duration 2 and cycle 3 the first level covers (0, 2] and the second (2, 3], then it
// repeats: t=5.5 is 2.5 into its cycle, so 4. For the far times, 3000002.5 and 30000000002.5 are
// both 2.5 past a multiple of 3, so 4, while 3000000.5 and 30000000001.5 fall 0.5 and 1.5 in, so
// 3.
TEST(BuiltinMath, SquareWave2PhasesOwnTheBoundaryWhereTheyEnd) {
  ExpectCases({
      {"$r=sqrwave2(2, 1, 3, 4, 0)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 0.1)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 2)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 2.5)", "4", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 3)", "4", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 3.1)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 5)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 5.5)", "4", 1},
      {"$r=sqrwave2(2, 1, 3, 4, -1)", "3", 1},
      // a cycle that never advances ends at the first level instead of looping
      {"$r=sqrwave2(0, 0, 3, 4, 5)", "3", 1},
      {"$r=sqrwave2(-1, -2, 3, 4, 5)", "3", 1},
      {"$r=sqrwave2(2, -2, 3, 4, 5)", "3", 1},
      // a negative duration with a positive cycle: the walk still decides
      {"$r=sqrwave2(-1, 3, 3, 4, 1)", "4", 1},
      // far times: at the limit of the plain walk, and beyond it
      {"$r=sqrwave2(2, 1, 3, 4, 3000000.5)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 3000002.5)", "4", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 30000000001.5)", "3", 1},
      {"$r=sqrwave2(2, 1, 3, 4, 30000000002.5)", "4", 1},
  });
}

// Calls SquareWave2 directly with long double arguments; the assertions only check that it returns
// one of the two levels, not which.
TEST(BuiltinMath, SquareWave2WithATinyCycleEnds) {
  // The cycle is far below the resolution of t: only that the call ends with one of the levels counts.
  const long double v = SquareWave2(1e-20L, 1e-20L, 3, 4, 1);
  EXPECT_TRUE(v == 3 || v == 4) << static_cast<double>(v);
  const long double w = SquareWave2(-1, 1.0000000001L, 3, 4, 1e6L);
  EXPECT_TRUE(w == 3 || w == 4) << static_cast<double>(w);
}

// The name is given without its "$"; values above the upper bound go to the lower one, below the
// lower to the upper, values inside stay, and an empty text becomes 1. Every result is integer
// typed.
TEST(BuiltinMath, RangeWrapsAnIntegerVariable) {
  struct RangeCase {
    const char* before;
    const char* after;
  } cases[] = {{"$i=4", "1"}, {"$i=0", "3"}, {"$i=2", "2"}, {"$i=3", "3"}, {"$i=1", "1"}, {"$i=''", "1"}};
  for (const auto& c : cases) {
    ScriptRun run;
    run.Run(std::string(c.before) + " range('i', 1, 3)");
    const ResultType i = run.in.ReadVariable("$i", 0);
    EXPECT_EQ(i.Text, c.after) << c.before;
    EXPECT_EQ(i.Type, 0) << c.before;
  }
}

// $i counts 1, 2, 3, then 4 wraps to 1, over eight rounds, giving "12312312"; range itself returns
// type 4, the code of a call with no value.
TEST(BuiltinMath, RangeKeepsACounterCycling) {
  ScriptRun run;
  run.Run("$s='' $i=0 $n=0 while[$n<8, $i=$i+1 range('i', 1, 3) $s=str($s, $i) $n=$n+1] $r=range('i', 1, 3)");
  EXPECT_EQ(run.in.ReadVariable("$s", 0).Text, "12312312");
  EXPECT_EQ(run.in.ReadVariable("$r", 0).Type, 4);
  EXPECT_TRUE(run.host.Messages.empty());
}

// All three scripts share one interpreter. A variable never set reads back as its own name with
// type 4; a bound that does not convert, or a non-integral value, leaves the variable as it was.
TEST(BuiltinMath, RangeOnAMissingVariableOrBadBoundsChangesNothing) {
  ScriptRun run;
  run.Run("$r=range('q', 1, 3)");
  const ResultType q = run.in.ReadVariable("$q", 0);
  EXPECT_EQ(q.Text, "$q");
  EXPECT_EQ(q.Type, 4);
  run.Run("$i=7 range('i', 'a', 3)");
  EXPECT_EQ(run.in.ReadVariable("$i", 0).Text, "7");
  run.Run("$i=2.5 range('i', 1, 3)");
  EXPECT_EQ(run.in.ReadVariable("$i", 0).Text, "2.5");
}

// With no points dyn returns 1. Over (0,5) and (10,7), dyn(10) is still 5 because only points
// strictly before t count, dyn(10.5) is 7, and any t at or before the first point gives the first
// value.
TEST(BuiltinMath, DynHoldsTheLastPointStrictlyBeforeT) {
  ScriptRun none;
  EXPECT_EQ(none.Run("$r=dyn(5)").Text, "1");

  struct DynCase {
    const char* t;
    const char* value;
  };
  struct PointSet {
    std::vector<std::pair<double, double>> points;
    std::vector<DynCase> cases;
  } sets[] = {
      {{{0, 5}, {10, 7}}, {{"10", "5"}, {"10.5", "7"}, {"0", "5"}, {"-3", "5"}}},
      {{{0, 5}, {0.3, 6}, {10, 7}, {20, 9.5}},
       {{"-1", "5"}, {"0", "5"}, {"0.3", "5"}, {"0.30001", "6"}, {"5", "6"}, {"10", "6"}, {"10.5", "7"},
        {"20", "7"}, {"25", "9.5"}}},
  };
  // Each point set gets a fresh interpreter; its points, added through AddPoint, stay in place for
  // every case run on it.
  for (const auto& set : sets) {
    ScriptRun run;
    for (auto [x, y] : set.points) run.in.AddPoint(x, y);
    for (const auto& c : set.cases) {
      const ResultType r = run.Run(std::string("$r=dyn(") + c.t + ")");
      EXPECT_EQ(r.Text, c.value) << "dyn(" << c.t << ") over " << set.points.size() << " points";
      EXPECT_EQ(r.Type, 1);
    }
  }
}

// Over (0,5) and (10,7), t=5 gives 6 and t=2.5 gives 5.5; t=15 lies between (10,9) and (20,1), so
// 9 + (1 - 9) * 0.5 = 5; past the last point the last value holds.
TEST(BuiltinMath, DynInterpolatesLinearlyBetweenPointsWhenAsked) {
  ScriptRun run;
  run.in.FPointLinear = true;
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 5}, {10, 7}, {10, 9}, {20, 1}}) run.in.AddPoint(x, y);
  const std::pair<const char*, const char*> cases[] = {
      {"-1", "5"},  {"0", "5"}, {"5", "6"}, {"2.5", "5.5"},
      // At a repeated time the earlier point ends its segment; past it the later one starts the next.
      {"10", "7"}, {"15", "5"}, {"20", "1"}, {"30", "1"},
  };
  for (auto [t, value] : cases) EXPECT_EQ(run.Run(std::string("$r=dyn(") + t + ")").Text, value) << "dyn(" << t << ")";
  // Back to holding: at t=5 the earlier point (0,5) gives 5 instead of the interpolated 6.
  run.in.FPointLinear = false;
  EXPECT_EQ(run.Run("$r=dyn(5)").Text, "5");
}

// Points are (i, 2i) for i below 300: dyn(250.5) takes the point at 250, giving 500, and dyn(1000)
// takes the last, 299, giving 598. After ClearPoints, dyn answers 1 as with no points, and the
// count starts again from zero.
TEST(BuiltinMath, DynReadsOnlyThePointsAddedSinceClearPoints) {
  ScriptRun run;
  for (int i = 0; i < 300; ++i) run.in.AddPoint(i, 2.0 * i);
  EXPECT_EQ(run.in.FPointCount, 300);
  EXPECT_EQ(run.Run("$r=dyn(250.5)").Text, "500");
  EXPECT_EQ(run.Run("$r=dyn(1000)").Text, "598");
  run.in.ClearPoints();
  EXPECT_EQ(run.Run("$r=dyn(3)").Text, "1");
  run.in.AddPoint(0, 9);
  EXPECT_EQ(run.in.FPointCount, 1);
  EXPECT_EQ(run.Run("$r=dyn(100)").Text, "9");
}

// The aggregate key comes from the argument's name, with or without "$": max(x) and min($x) read
// the same group; avg is float typed.
TEST(BuiltinAggregates, KeysAreBuiltFromTheArgumentName) {
  ScriptRun run;
  run.Run("group_values('1|2|3|4', 'x') $a=max(x) $b=min($x) $c=sum(x) $r=avg(x)");
  EXPECT_EQ(run.in.ReadVariable("$a", 0).Text, "4");
  EXPECT_EQ(run.in.ReadVariable("$b", 0).Text, "1");
  EXPECT_EQ(run.in.ReadVariable("$c", 0).Text, "10");
  const ResultType avg = run.in.ReadVariable("$r", 0);
  EXPECT_EQ(avg.Text, "2.5");
  EXPECT_EQ(avg.Type, 1);
  EXPECT_TRUE(run.host.Messages.empty());
}

// A missing key does not fail the call: the host shows one message naming the call, and the result
// is 1 with float type.
TEST(BuiltinAggregates, AMissingKeyShowsAMessageAndGivesOne) {
  ScriptRun run;
  const ResultType r = run.Run("$r=max(y)");
  EXPECT_EQ(r.Text, "1");
  EXPECT_EQ(r.Type, 1);
  EXPECT_EQ(run.host.Messages, std::vector<std::string>{"Valor não encontrado: max(y)"});
}

// One part that does not convert, an empty one in '1||2' or 'abc', makes the whole call append
// nothing; the call itself returns the empty text with type 4.
TEST(BuiltinAggregates, GroupValuesThatDoNotConvertAppendNothing) {
  ScriptRun run;
  const ResultType r = run.Run("$r=group_values('1||2', 'x')");
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(r.Type, 4);
  EXPECT_TRUE(run.in.FAggregates.empty());
  run.Run("group_values('3|abc', 'x')");
  EXPECT_TRUE(run.in.FAggregates.empty());
}

// --- text ---

TEST(BuiltinText, LengthPositionsAndSubstringsCountCharacters) {
  // Counts are in UTF-8 characters, so 'ação' has length 4. strpos is 1-based and gives 0 for no
  // match or an empty needle. A negative n drops that many characters from the end and ignores the
  // count; a zero or positive n takes count characters from position n, where 0 and 1 both start
  // at the first character.
  ExpectCases({
      {"$r=length('')", "0", 0},
      {"$r=length('abc')", "3", 0},
      {"$r=length('ação')", "4", 0},
      {"$r=strpos('banana', 'an')", "2", 0},
      {"$r=strpos('banana', 'x')", "0", 0},
      {"$r=strpos('banana', '')", "0", 0},
      {"$r=strpos('ação é', 'é')", "6", 0},
      {"$r=delete('abcdef', -2, 0)", "abcd", 2},
      {"$r=delete('abcdef', -2, 99)", "abcd", 2},
      {"$r=delete('ab', -5, 0)", "", 2},
      {"$r=delete('ab', -2, 0)", "", 2},
      {"$r=delete('ação', -1, 0)", "açã", 2},
      // n zero or positive: count characters from position n
      {"$r=delete('abcdef', 2, 3)", "bcd", 2},
      {"$r=delete('abcdef', 0, 2)", "ab", 2},
      {"$r=delete('abcdef', 1, 2)", "ab", 2},
      {"$r=delete('abcdef', 12, 2)", "", 2},  // the position is n's value, not its digit count
      {"$r=delete('abcdef', 5, 10)", "ef", 2},
      {"$r=delete('abcdef', 7, 1)", "", 2},
      {"$r=delete('abcdef', 3, 0)", "", 2},
      {"$r=delete('abcdef', 3, -1)", "", 2},
      {"$r=delete('ação', 2, 2)", "çã", 2},
      {"$r=delete('abcdef', 'x', 1)", "", 2},
      {"$r=delete('abcdef', -2, 'x')", "", 2},
  });
}

// replace is case-sensitive and works left to right without overlap, so 'aaa' gives 'ba'. array(n)
// gives n bars, and the empty text for a negative, non-numeric or very large n. file_ext takes the
// last dot after the last "\", "/" or ":", so a dot inside a folder name is ignored.
TEST(BuiltinText, ReplaceStrArrayFileExt) {
  ExpectCases({
      {"$r=replace('a-b-c', '-', '+')", "a+b+c", 2},
      {"$r=replace('aaa', 'aa', 'b')", "ba", 2},
      {"$r=replace('abc', '', 'x')", "abc", 2},
      {"$r=replace('Abc', 'a', 'x')", "Abc", 2},
      {"$r=replace('ação', 'ç', 'c')", "acão", 2},
      {"$r=str('a', 1)", "a1", 2},
      {"$r=str(1, 2)", "12", 2},
      {"$r=array(3)", "|||", 2},
      {"$r=array(1)", "|", 2},
      {"$r=array(0)", "", 2},
      {"$r=array(-2)", "", 2},
      {"$r=array('x')", "", 2},
      {"$r=array(2147483647)", "", 2},
      {"$r=file_ext('C:\\dados\\perfil.csv')", ".csv", 2},
      {"$r=file_ext('sem extensão')", "", 2},
      {"$r=file_ext('C:\\pasta.v2\\arquivo')", "", 2},
      {"$r=file_ext('/home/pasta.v2/arquivo')", "", 2},
      {"$r=file_ext('dados.tar.gz')", ".gz", 2},
      {"$r=file_ext('C:perfil.txt')", ".txt", 2},
  });
}

// Mapping covers Latin, Greek and Cyrillic letters; ß, × and ÷ are left as they are, and dotted İ
// lowers to plain i. initcap raises the first character, lowers the rest, and leaves a first
// character with no case, such as a digit, alone.
TEST(BuiltinText, LetterCaseIncludingAccentedLetters) {
  ExpectCases({
      {"$r=upper('ação')", "AÇÃO", 2},
      {"$r=lower('AÇÃO')", "ação", 2},
      {"$r=upper('abc123-xyz')", "ABC123-XYZ", 2},
      {"$r=upper('àéîõüñýþ')", "ÀÉÎÕÜÑÝÞ", 2},
      {"$r=lower('ÀÉÎÕÜÑÝÞ')", "àéîõüñýþ", 2},
      {"$r=upper('ÿ')", "Ÿ", 2},
      {"$r=lower('Ÿ')", "ÿ", 2},
      {"$r=upper('łódź ščř ő')", "ŁÓDŹ ŠČŘ Ő", 2},
      {"$r=lower('ŁÓDŹ ŠČŘ Ő ĹĽ')", "łódź ščř ő ĺľ", 2},
      {"$r=lower('İ')", "i", 2},
      {"$r=upper('ı')", "I", 2},
      {"$r=upper('straße ×÷')", "STRAßE ×÷", 2},
      {"$r=upper('αβγ жук')", "ΑΒΓ ЖУК", 2},
      {"$r=initcap('hELLO')", "Hello", 2},
      {"$r=initcap('')", "", 2},
      {"$r=initcap('éDIPO REI')", "Édipo rei", 2},
      {"$r=initcap('çÃO')", "Ção", 2},
      {"$r=initcap('1ABC')", "1abc", 2},
  });
}

// Each byte that does not form a valid UTF-8 sequence is kept as it is and counts as one
// character: a, \xC3, (, \xFF, b, \xE2, \x82 make 7, and Substring's 1-based position 2 with
// length 2 gives "\xC3(".
TEST(BuiltinText, CaseMappingLeavesMalformedBytesAlone) {
  const std::string bad = "a\xC3(\xFF" "b\xE2\x82";
  EXPECT_EQ(utf8::ToUpper(bad), "A\xC3(\xFF" "B\xE2\x82");
  EXPECT_EQ(utf8::CharCount(bad), 7u);
  EXPECT_EQ(utf8::Substring(bad, 2, 2), "\xC3(");
}

// explode with flag 'rs' removes spaces, and with an empty separator does not split. pattern puts
// each comma-separated item, trimmed, in place of every [!]; a range such as a-c or 1-3 expands,
// while mixed case, a descending range, or an end that does not convert gives the empty text.
TEST(BuiltinText, ExplodeAndPattern) {
  ExpectCases({
      {"$r=explode('a; b; c', ';', 'rs')", "a|b|c", 2},
      {"$r=explode('a; b; c', ';', '')", "a| b| c", 2},
      {"$r=explode('a::b::c', '::', '')", "a|b|c", 2},
      {"$r=explode('a b', '', '')", "a b", 2},
      {"$r=explode('a b', '', 'rs')", "ab", 2},
      {"$r=pattern('col[!]', '1-3, x', '+')", "col1+col2+col3+colx", 2},
      {"$r=pattern('[!]', 'a-c', ',')", "a,b,c", 2},
      {"$r=pattern('[!]', 'A-C', '')", "ABC", 2},
      {"$r=pattern('[!]', 'a-C', ',')", "", 2},
      {"$r=pattern('x[!]', '3-1', ',')", "", 2},
      {"$r=pattern('[!]=[!]', 'k', '; ')", "k=k", 2},
      {"$r=pattern('<[!]>', ' p , q ', '')", "<p><q>", 2},
      {"$r=pattern('[!]', 'x-y-z', ',')", "x,y", 2},
      {"$r=pattern('[!]', 'ab-c', ',')", "ab-c", 2},
      {"$r=pattern('[!]', '-5', ',')", "-5", 2},
      {"$r=pattern('[!]', 'a-', ',')", "a-", 2},
      {"$r=pattern('c[!]', '1-x', ',')", "", 2},
      {"$r=pattern('[!]', '2147483646-2147483647', ',')", "2147483646,2147483647", 2},
      {"$r=pattern('[!]', '1-2000000000', '')", "", 2},
      {"$r=pattern('v[!]', '', ',')", "", 2},
  });
}

// The cases pin the picture rules: 0 forces a digit, # drops one, "," groups thousands, E+ always
// signs the exponent and E- only when negative, quoted text is copied, and halves round away from
// zero. Up to three ";" sections serve positive, negative and zero values, and a value that rounds
// to zero at the picture's precision uses the zero section or loses its sign.
TEST(BuiltinText, FormatPictures) {
  ExpectCases({
      {"$r=format('0.00', 3.14159)", "3.14", 2},
      {"$r=format('0.0', 2)", "2.0", 2},
      {"$r=format('', 2.5)", "2.5", 2},
      {"$r=format('', 0.1 + 0.2)", "0.3", 2},
      {"$r=format('0', 0.5)", "1", 2},
      {"$r=format('0', -0.5)", "-1", 2},
      {"$r=format('0', 0.4)", "0", 2},
      {"$r=format('0.00', 2.675)", "2.68", 2},
      {"$r=format('0.00', 0.125)", "0.13", 2},
      {"$r=format('0.00', 0.995)", "1.00", 2},
      {"$r=format('000', 7)", "007", 2},
      {"$r=format('0', 1234)", "1234", 2},
      {"$r=format('#', 0)", "", 2},
      {"$r=format('#.##', 0.5)", ".5", 2},
      {"$r=format('0.##', 2)", "2", 2},
      {"$r=format('0.##', 2.1)", "2.1", 2},
      {"$r=format('0.0#', 2.5)", "2.5", 2},
      {"$r=format('0.0#', 2.345)", "2.35", 2},
      {"$r=format('.00', 12.5)", "12.50", 2},
      {"$r=format('#,##0.00', 1234567.891)", "1,234,567.89", 2},
      {"$r=format('#,##0', 999.5)", "1,000", 2},
      {"$r=format('#,##0', 5)", "5", 2},
      {"$r=format('0,000', 5)", "0,005", 2},
      {"$r=format('#,##0', -1234)", "-1,234", 2},
      {"$r=format('0', pow(10, 20))", "100000000000000000000", 2},
      {"$r=format('0.00E+00', 12345)", "1.23E+04", 2},
      {"$r=format('0.00E-00', 12345)", "1.23E04", 2},
      {"$r=format('0.00e-00', 0.00012345)", "1.23e-04", 2},
      {"$r=format('0.00e+0', 0.00012345)", "1.23e-4", 2},
      {"$r=format('0.00E+00', 9.999)", "1.00E+01", 2},
      {"$r=format('00.0E+0', 12345)", "12.3E+3", 2},
      {"$r=format('0.0##E+000', 1500)", "1.5E+003", 2},
      {"$r=format('0.0E+0', 0)", "0.0E+0", 2},
      {"$r=format('0.0E-##', 12345)", "1.2E4", 2},
      {"$r=format('0.0E+0', -250)", "-2.5E+2", 2},
      {"$r=format('0E', 5)", "5E", 2},
      {"$r=format('0.0 &quot;kg&quot;', 2)", "2.0 kg", 2},
      {"$r=format('&'R$ 0&' 0.00', 5)", "R$ 0 5.00", 2},
      {"$r=format('&quot;#0;.&quot;0', 7)", "#0;.7", 2},
      {"$r=format('0%', 50)", "50%", 2},
      {"$r=format('#,##0.00 €', 1234.5)", "1,234.50 €", 2},
      {"$r=format('0.00;(0.00)', -5)", "(5.00)", 2},
      {"$r=format('0.00;(0.00)', 5)", "5.00", 2},
      {"$r=format('0.00;(0.00);&quot;zero&quot;', 0)", "zero", 2},
      {"$r=format('0.00;(0.00);&quot;zero&quot;', 0.001)", "zero", 2},
      {"$r=format('0.00;(0.00);&quot;zero&quot;', -0.001)", "zero", 2},
      {"$r=format('0.00;(0.00)', -0.001)", "0.00", 2},
      {"$r=format('0.00', -0.001)", "0.00", 2},
      {"$r=format('0.0;;&quot;nada&quot;', -2)", "-2.0", 2},
      {"$r=format('0.0;;&quot;nada&quot;', 0)", "nada", 2},
      {"$r=format(';(0)', 3)", "3", 2},
      {"$r=format('0.0', 'abc')", "", 2},
  });
}

// Only 15 significant digits are kept and later places are zero-filled: 1/3 becomes
// 0.333333333333333 followed by zeros, and 123456789012345678 becomes 123456789012346000.
TEST(BuiltinText, FormatKeepsFifteenSignificantDigits) {
  EXPECT_EQ(FormatNumber("0.00000000000000000000", 1.0 / 3.0), "0.33333333333333300000");
  EXPECT_EQ(FormatNumber("0", 123456789012345678.0), "123456789012346000");
  EXPECT_EQ(FormatNumber("0.000", 1e-300), "0.000");
}

// --- dialogs and notifications ---

TEST(BuiltinDialogs, AlertInputAndConfirmGoThroughTheHost) {
  // Input answers are used in order, so the second input is cancelled and gives the empty text
  // with string type. The host records input as title|prompt and confirm as its second argument,
  // then its first. $x is named later in the script, so alert interpolates it as 1 before $x=2
  // runs.
  ScriptRun run;
  run.host.InputAnswers = {"Ana", RecordingHost::kCancel};
  run.host.ConfirmAnswers = {true, false};
  run.Run("$a=alert('Olá [$x]') $x=2 $b=input('Título', 'Nome?') $c=input('T', 'P') "
          "$d=confirm('Apagar?', 'Confirmação') $e=confirm('De novo?', 'C')");
  struct Expect {
    const char* name;
    const char* text;
    std::uint8_t type;
  } expected[] = {{"$a", "", 4}, {"$b", "Ana", 2}, {"$c", "", 2}, {"$d", "true", 3}, {"$e", "false", 3}};
  for (const auto& e : expected) {
    const ResultType v = run.in.ReadVariable(e.name, 0);
    EXPECT_EQ(v.Text, e.text) << e.name;
    EXPECT_EQ(v.Type, e.type) << e.name;
  }
  EXPECT_EQ(run.host.Messages, std::vector<std::string>{"Olá 1"});
  EXPECT_EQ(run.host.Inputs, (std::vector<std::string>{"Título|Nome?", "T|P"}));
  EXPECT_EQ(run.host.Confirms, (std::vector<std::string>{"Confirmação|Apagar?", "C|De novo?"}));
}

// The host receives the three notification codes in the order the calls run, and hidetip returns
// no value (type 4).
TEST(BuiltinDialogs, OpenCloseAndHidetipNotifyTheHost) {
  ScriptRun run;
  const ResultType r = run.Run("open('a', 'b') close('a') $r=hidetip()");
  EXPECT_EQ(run.host.Notifications, (std::vector<int>{1029, 1028, 1027}));
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(r.Type, 4);
  EXPECT_TRUE(run.host.Messages.empty());
}

// The names that do nothing get arguments that would touch files or run commands if they acted.
TEST(BuiltinNoOps, TouchNoFileRunNothingShowNothing) {
  namespace fs = std::filesystem;
  // The process id keeps concurrent test processes out of each other's folder; remove_all first
  // clears anything a crashed run left behind.
  const fs::path dir = fs::temp_directory_path() / ("parvela_noop_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path keep = dir / "keep.txt";
  std::ofstream(keep) << "kept";
  const std::string made = (dir / "made").string();
  const std::string command = "touch " + (dir / "ran").string();

  // Every table entry bound to BuiltinNothing is called with its own argument count: the first
  // argument is an existing file, the second a path that must stay absent, the rest "1". For
  // execute and system the first is a shell command that would create a file.
  int noOps = 0;
  for (int i = 0; i < kBuiltinCount; ++i) {
    const BuiltinEntry& e = kBuiltinTable[i];
    if (e.Function != BuiltinNothing || std::string(e.Name) == "$$$$$$$") continue;
    ++noOps;
    std::string call = std::string("$r=") + e.Name + "(";
    for (int k = 0; k < e.ArgCount; ++k) {
      std::string arg = k == 0 ? keep.string() : k == 1 ? made : "1";
      if (k == 0 && (std::string(e.Name) == "execute" || std::string(e.Name) == "system")) arg = command;
      call += (k ? ", '" : "'") + arg + "'";
    }
    call += ")";
    ScriptRun run;
    const ResultType r = run.Run(call);
    EXPECT_EQ(r.Text, "") << call;
    EXPECT_EQ(r.Type, 4) << call;
    EXPECT_TRUE(run.host.Messages.empty()) << call;
    EXPECT_TRUE(run.host.Inputs.empty()) << call;
    EXPECT_TRUE(run.host.Confirms.empty()) << call;
    EXPECT_TRUE(run.host.Notifications.empty()) << call;
  }
  // Pins the number of such entries, so adding or removing one makes this test fail until the
  // count is updated.
  EXPECT_EQ(noOps, 36);  // every name that does nothing but the unwritable "$$$$$$$", diff included
  // After every call the folder must still hold only keep.txt, with its first line unchanged.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"keep.txt"});
  std::ifstream in(keep);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "kept");
  fs::remove_all(dir);
}

// A no-op result, empty text with type 4, is not taken as a boolean: neither branch runs, $r stays
// 0, and the host shows the condition message.
TEST(BuiltinNoOps, ANoOpAsConditionIsNotABoolean) {
  ScriptRun run;
  run.Run("$r=0 if[check_file('x'), $r=1, $r=2]");
  EXPECT_EQ(run.in.ReadVariable("$r", 0).Text, "0");
  EXPECT_EQ(run.host.Messages,
            std::vector<std::string>{"TActionInterpreter Error - TestCommandNode Expression Incorrect with result = "});
}

}  // namespace

// One interpreter serves all three scripts, so $h, set once through SetVariable, stays set for
// each of them.
TEST(BuiltinTextLimits, TextsBeyondTheLimitAreRefusedInsteadOfExhaustingMemory) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // Two copies of this text are longer than the limit, and so is doubling every "a" of one copy.
  const std::string half(kMaxBuiltTextLength / 2 + 1, 'a');
  in.SetVariable("$h", 0, kTypeString, half);
  struct Case {
    const char* script;
    const char* text;
  } cases[] = {
      // A string literal reads $h without naming it (a named variable would be reset to 1).
      {"$r=str('[$h]','[$h]')", ""},         // one byte more than the limit
      {"$r=replace('[$h]','a','aa')", ""},  // doubles past the limit
      {"$r=str('a','b')", "ab"},
  };
  // Each refused result is still the empty text with string type; the last case shows that short
  // results work normally after the refusals.
  for (const auto& c : cases) {
    in.LoadScript(c.script);
    in.DeleteTree(in.ParseAndRun());
    ResultType r = in.ReadVariable("$r", 0);
    EXPECT_EQ(r.Text, c.text) << c.script;
    EXPECT_EQ(r.Type, kTypeString) << c.script;
  }
}
