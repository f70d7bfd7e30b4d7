// The review of an equation before its fit: where a text fails to read and why, the warnings about
// what it likely gets wrong, the parameters it has, and the symbols a mapping may use.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "equationcheck.h"
#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"

namespace {

// Turns SQL's doubled quotes back into single ones by erasing the first quote of each pair. The
// ++pos then skips the quote that stays, so "a''b" becomes "a'b" and "''''" becomes "''".
std::string Unquoted(std::string sql) {
  for (size_t pos = 0; (pos = sql.find("''", pos)) != std::string::npos; ++pos) sql.erase(pos, 1);
  return sql;
}

// Returns the equation field of each matching insert line in the examples SQL file. A file that is
// missing or unreadable gives an empty list, which the callers' size checks catch.
std::vector<std::string> ExampleEquations() {
  std::ifstream in(PARVELA_EXAMPLES_SQL);
  std::vector<std::string> equations;
  std::string line;
  // The name field allows doubled quotes. The greedy (.*) takes everything up to the final "');",
  // so quotes inside the equation stay doubled until Unquoted removes them.
  const std::regex insert(R"(INSERT INTO equacoes\(pid,name,equation\) VALUES\(\d+,'(?:[^']|'')*','(.*)'\);)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, insert)) equations.push_back(Unquoted(m[1]));
  }
  return equations;
}

// The column captions of every example profile.
std::vector<std::vector<std::string>> ExampleCaptions() {
  std::ifstream in(PARVELA_EXAMPLES_SQL);
  std::vector<std::vector<std::string>> profiles;
  std::string line;
  // The greedy .* before the last quoted field makes the capture the final value of the insert,
  // which holds the captions separated by '|'.
  const std::regex insert(R"(INSERT INTO perfis\(.*\) VALUES\(.*,'((?:[^']|'')*)'\);)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, insert)) continue;
    std::vector<std::string> captions;
    std::stringstream params(Unquoted(m[1]));
    // Splits on '|', so "t|n|Temp" gives three captions; an empty caption between two bars is
    // kept.
    for (std::string caption; std::getline(params, caption, '|');) captions.push_back(caption);
    profiles.push_back(captions);
  }
  return profiles;
}

// The equations the README gives parvela-fit.
std::vector<std::string> ReadmeEquations() {
  std::ifstream in(PARVELA_README);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  std::vector<std::string> equations;
  // Captures the quoted argument of each --equation, --compare or --profile-equation option; an
  // argument containing a double quote is not matched.
  const std::regex option(R"re(--(?:equation|compare|profile-equation) "([^"]*)")re");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), option); it != std::sregex_iterator(); ++it)
    equations.push_back((*it)[1]);
  return equations;
}

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The default mapping: column 1 is x and column 2 is y.
const std::vector<std::string> kXY = {"x", "y"};

TEST(EquationReview, SyntaxErrorsPointAtTheirPlaceAndSayWhatWasExpected) {
  struct Case {
    std::string equation;
    // The position counts bytes of the raw text, tabs and line breaks included, and is compared
    // with SyntaxPosition.
    int position;          // byte offset in the text as typed
    std::string expected;  // a piece of the message
  } cases[] = {
      {"y = 2,0*y", 5, "escreva 2.0 em vez de 2,0"},
      {"y = ((y - 2.0)/23.0", 19, "falta ')' para fechar o '(' do caractere 5"},
      {"y = a*exp(b*x", 13, "falta ')' para fechar a chamada de exp do caractere 7"},
      {"y = a*[x + 1", 12, "falta ')' para fechar o '[' do caractere 7"},
      {"y = a^b", 5, "escreva pow(a, b) em vez de a^b"},
      {"y = c*x^2.5 + d", 7, "escreva pow(x, 2.5) em vez de x^2.5"},
      {"y = (a + x)^2", 11, "pow(base, expoente)"},
      {"Y = y/10.0", 0, "escreva 'y'"},
      {"y = a*Temp", 6, "letras minúsculas (escreva 'temp')"},
      {"y = a + b*x)", 11, "não há '(' aberto"},
      {"y = a + * x", 8, "falta um valor antes de '*'"},
      {"y = a + b*x +", 13, "falta um valor depois de '+', no fim da equação"},
      {"y = a b", 6, "falta um operador"},
      {"y = 1e5*x", 5, "expoente"},
      {"y = 1E-5*x", 5, "expoente"},
      {"y = exp(a, x)", 4, "exp recebe 1 valor, e aqui recebe 2 valores"},
      {"y = pow(x)", 4, "pow recebe 2 valores"},
      {"y = pi*x", 6, "escreva pi()"},
      {"y = a \xE2\x88\x92 b", 6, "escreva '-'"},
      {"y = f(x)", 5, "'f' não é uma função conhecida"},
      {"y = 2.", 6, "falta a parte decimal depois de '2.'"},
      {"y = (a + )", 9, "falta um valor entre '+' e ')'"},
      {"y = a; z = b", 5, "';'"},
      {"12", 0, "'12' não começa um comando"},
      {"", 0, "vazia"},
      {"y = if(x > 1, 2)", 4, "falta um valor entre '='"},
      {"if(x > 1 y = 2)", 9, "falta ',' depois da condição do 'if' do caractere 1"},
      // Offsets count the text as typed: the quote of y', tabs and line breaks the reading drops.
      {"y' = r*y\n*(1 - y/k))", 19, "não há '(' aberto"},
      {"y =\ta +\t* x", 8, "falta um valor antes de '*'"},
      {"y = a +\r\n\r\n", 11, "no fim da equação"},
      // Bytes for the offset, characters for the reader: the two-byte letter counts once.
      {"y = 'µ' + a)", 12, "caractere 12:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const TEquationReview review = ReviewEquation(c.equation, kXY);
    ASSERT_FALSE(review.SyntaxError.empty());
    EXPECT_EQ(review.SyntaxPosition, c.position);
    EXPECT_TRUE(Has(review.SyntaxError, c.expected)) << review.SyntaxError;
    // The text around the place, with the place marked.
    std::string before = c.equation.substr(0, static_cast<size_t>(c.position));
    for (char& ch : before)
      if (ch == '\n' || ch == '\t' || ch == '\r') ch = ' ';
    before = before.substr(before.size() > 12 ? before.size() - 12 : 0);
    EXPECT_TRUE(Has(review.SyntaxError, before + "⟨aqui⟩")) << review.SyntaxError;
    // Terms from the interpreter's own messages must not appear in the message the user sees.
    for (const char* english : {"Error", "Token", "waiting", "EmptyCommand"})
      EXPECT_FALSE(Has(review.SyntaxError, english)) << review.SyntaxError;
    // A text that fails to read gives no parameters and no warnings, so a partial reading is never
    // reported.
    EXPECT_TRUE(review.Parameters.empty());
    EXPECT_TRUE(review.Warnings.empty());
    // The callers of the older check get the same fault, with the equation named.
    const std::string problem = EquationSyntaxProblem(c.equation);
    // The older check's message must begin with this prefix, found at offset 0. The next line
    // requires the text after "Erro de sintaxe no caractere " in the review's message to follow
    // "No caractere " in the older message.
    EXPECT_EQ(problem.rfind("Erro de sintaxe na equação '" + c.equation + "'", 0), 0u) << problem;
    EXPECT_TRUE(Has(problem, "No caractere " + review.SyntaxError.substr(std::string("Erro de sintaxe no caractere ").size())))
        << problem;
  }
}

// What the interpreter makes of a script, read and run in a scratch interpreter.
struct TInterpreterReading {
  bool Messages = false;   // a message while reading or running
  bool StoppedEarly = false;  // the reading ended before the end of the text
};

// Parses in a fresh interpreter and host, so nothing carries over from one text to the next. It
// runs the script only when the reading was clean, and counts messages from both parsing and
// running.
TInterpreterReading InterpreterReading(const std::string& equation) {
  RecordingHost host;
  TActionInterpreter in(&host);
  // A step budget of 10000, since random texts can contain while loops.
  in.FStepBudget = 10000;
  in.LoadScript(ModelText(equation));
  ProgramAST* tree = in.Parse();
  TInterpreterReading reading;
  // The parser stopping before the end-of-text token means part of the text was never read, even
  // when no message was given.
  reading.StoppedEarly = in.FToken != kTokEof;
  reading.Messages = !host.Messages.empty();
  if (!reading.Messages && !reading.StoppedEarly) {
    try {
      in.RunCommand(tree);
    } catch (const InterpreterError&) {
      // A value that does not convert: not a question of reading.
    }
    reading.Messages = !host.Messages.empty();
  }
  // The tree is deleted whether or not it was run.
  in.DeleteTree(tree);
  return reading;
}

// Random texts from pieces of equations, right and wrong. An equation the review accepts reads as a
// whole in the interpreter and runs without a message; one the interpreter complains about or stops
// reading early is refused by the review.
TEST(EquationReview, AgreesWithTheInterpreterOnRandomTexts) {
  // These pieces mix well-formed tokens with ones the language rejects, such as ^, @, # and
  // uppercase Y, so both outcomes occur.
  const std::vector<std::string> pieces = {"y", " = ", "a", "x", " + ", "-", "*", "/", "(", ")", "2", ".", "5", ",",
                                           "exp(", "pow(", "pi()", "if(", "[", "]", " ", "^", "Y", "y'", " and ",
                                           ">", "'s'", "log10(", "k", "\n", "1e3", "0", "while[", "@", "#", "!", "exp", ":", "if[", " or ", "<>", "==", "'", "&", "$", "_x", "pi", "sqrwave(", "=", "mod("};
  // A fixed seed makes all 4000 texts the same on every run, so any failure can be reproduced.
  std::mt19937 random(151);
  int accepted = 0, refused = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    // Seven times in ten the text starts with "y = ", then gets 1 to 9 random pieces.
    std::string equation = random() % 10 < 7 ? "y = " : "";
    const int length = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < length; ++i) equation += pieces[random() % pieces.size()];
    SCOPED_TRACE(equation);
    const TEquationReview review = ReviewEquation(equation, kXY);
    const TInterpreterReading reading = InterpreterReading(equation);
    // An accepted text must read completely and run without a message.
    if (review.SyntaxError.empty()) {
      ++accepted;
      EXPECT_FALSE(reading.Messages);
      EXPECT_FALSE(reading.StoppedEarly);
    } else {
      ++refused;
      // A refused text must still point inside the text or just past its end.
      EXPECT_GE(review.SyntaxPosition, 0);
      EXPECT_LE(review.SyntaxPosition, static_cast<int>(equation.size()));
    }
    // The reverse check: any complaint from the interpreter or early stop must show as a refusal
    // by the review.
    if (reading.Messages || reading.StoppedEarly) EXPECT_FALSE(review.SyntaxError.empty());
  }
  // Both kinds were met, so both directions were checked.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
}

// The sum has 100000 " + b*x" terms. The review must still finish and list a and b once each, in
// order of first appearance.
TEST(EquationReview, LongEquationsAreReadWithoutACallPerTerm) {
  std::string longSum = "y = a";
  for (int i = 0; i < 100000; ++i) longSum += " + b*x";
  const TEquationReview review = ReviewEquation(longSum, kXY);
  EXPECT_EQ(review.SyntaxError, "");
  EXPECT_EQ(review.Parameters, (std::vector<std::string>{"a", "b"}));
  const std::string broken = longSum + " + * x";
  // The appended " + * x" puts '*' 3 bytes before the end, so that is where the fault must be
  // reported.
  EXPECT_EQ(ReviewEquation(broken, kXY).SyntaxPosition, static_cast<int>(broken.size()) - 3);
  // Nesting beyond the interpreter's bound is refused, as the interpreter refuses it.
  const std::string deep = "y = " + std::string(300, '(') + "x" + std::string(300, ')');
  EXPECT_TRUE(Has(ReviewEquation(deep, kXY).SyntaxError, "níveis"));
  EXPECT_TRUE(InterpreterReading(deep).Messages);
}

TEST(EquationReview, WarningsNameTheTrapAndWhatToWriteInstead) {
  struct Case {
    std::string equation;
    std::vector<std::string> symbols;
    std::vector<std::string> captions;
    // Names the caller expects as parameters; a column symbol listed here, such as x, is not
    // warned of as left out of the mapping.
    std::vector<std::string> expected;  // expected parameters
    std::string warning;                // a piece of the one warning; empty for none
  } cases[] = {
      {"y = -k*x + y0", kXY, {}, {}, "-k*x + y0 é lido como -(k*x + y0)"},
      {"y = -k*x + y0", kXY, {}, {}, "escreva (-k*x) + y0"},
      {"y = a*exp(-b*x + c)", kXY, {}, {}, "-b*x + c é lido como -(b*x + c)"},
      {"y = a*-b - c", kXY, {}, {}, "-b - c é lido como -(b - c)"},
      {"y = -(k*x + y0)", kXY, {}, {}, ""},
      {"y = -k*x", kXY, {}, {}, ""},
      {"y = y0 - k*x", kXY, {}, {}, ""},
      {"y = a*x + 1/2", kXY, {}, {}, "1/2 divide dois números inteiros, e o resultado é inteiro (0); escreva 1.0/2"},
      {"y = pow(x, 2/3)", kXY, {}, {}, "2/3 divide"},
      {"y = a*x + 4/2", kXY, {}, {}, ""},
      {"y = a*x + 1.0/2", kXY, {}, {}, ""},
      {"y = a*x/2", kXY, {}, {}, ""},
      {"z = a + b*x", kXY, {}, {}, "não dá valor a y"},
      {"y = a + b*x", {"t", "y"}, {"Tempo", "N"}, {}, "'x' não está no mapeamento: é o símbolo padrão da coluna 1 (Tempo), que está mapeada para 't'"},
      {"y = a + b*x", {"t", "y"}, {"Tempo", "N"}, {"x"}, ""},
      {"y = a*temp", {"x", "y", ""}, {"t", "n", "Temp"}, {}, "'temp' não está no mapeamento: é o nome da coluna 3 (Temp), que está mapeada para nenhum símbolo"},
      {"y = a + b*x", kXY, {"A", "B"}, {}, ""},  // one-letter captions in other letter case are not names
      {"y = a + b*x", {"x", "y", ""}, {"t", "n", "a"}, {}, "'a' não está no mapeamento: é o nome da coluna 3 (a)"},
      {"y = a*max(q)", kXY, {}, {}, "max(q) lê uma coluna mapeada para 'q'"},
      {"y = a*max(x)", kXY, {}, {}, ""},
      {"y' = r*y", {"t", "n"}, {"Tempo", "N"}, {}, ""},  // the integration sets x and y
      {"y = a*y", {"t", "n"}, {"Tempo", "N"}, {}, "'y' não está no mapeamento"},
      {"y = a*t", {"t", "n"}, {"Tempo", "N"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    // Each case must read without error and give either no warning or exactly one warning
    // containing the expected piece.
    const TEquationReview review = ReviewEquation(c.equation, c.symbols, c.captions, c.expected);
    ASSERT_EQ(review.SyntaxError, "");
    if (c.warning.empty()) {
      EXPECT_TRUE(review.Warnings.empty()) << review.Warnings.front();
      continue;
    }
    ASSERT_EQ(review.Warnings.size(), 1u);
    EXPECT_TRUE(Has(review.Warnings[0], c.warning)) << review.Warnings[0];
  }
}

// Every example equation and every README equation is checked against the captions of every
// example profile, with default symbols for that many columns. None may fail to read or give a
// warning.
TEST(EquationReview, NoFalseAlarmsOnTheExampleLibraryOrTheReadme) {
  std::vector<std::string> equations = ExampleEquations();
  const std::vector<std::string> readme = ReadmeEquations();
  // These minimums make sure both files were found and parsed; an empty list would otherwise pass
  // trivially.
  ASSERT_GE(equations.size(), 8u);
  ASSERT_GE(readme.size(), 4u);
  equations.insert(equations.end(), readme.begin(), readme.end());
  const auto profiles = ExampleCaptions();
  ASSERT_FALSE(profiles.empty());
  for (const std::string& equation : equations) {
    for (const auto& captions : profiles) {
      SCOPED_TRACE(equation);
      const TEquationReview review =
          ReviewEquation(equation, DefaultSymbolsFor(static_cast<int>(captions.size())), captions);
      EXPECT_EQ(review.SyntaxError, "");
      EXPECT_TRUE(review.Warnings.empty()) << review.Warnings.front();
    }
  }
}

TEST(EquationReview, ParametersAreTheNamesAFitFits) {
  // In order of first appearance, without mapped symbols and built-ins, nothing run.
  EXPECT_EQ(ReviewEquation("y = b*x + a*exp(x) + b + pi()", kXY).Parameters, (std::vector<std::string>{"b", "a"}));
  // A mapped symbol, t here, is not a parameter, and $c is listed without its '$'.
  EXPECT_EQ(ReviewEquation("y = a*t + $c", {"t", "y"}).Parameters, (std::vector<std::string>{"a", "c"}));
  // For a derivative equation x0 comes first and x is not a parameter; r and k follow in order of
  // appearance.
  EXPECT_EQ(ReviewEquation("y' = r*y*(1 - y/k) + x", {"t", "n"}).Parameters,
            (std::vector<std::string>{"x0", "r", "k"}));
  EXPECT_EQ(ReviewEquation("y = log10(x)*a", kXY).Parameters, (std::vector<std::string>{"a"}));

  // The example library fitted to the example growth curve: the review names the parameters the fit
  // reports, in its order.
  const auto growth = Sample(Range(0, 2, 25), [](double t) { return 2 + 4.5 * std::exp(-std::exp(0.25 * 2.718 / 4.5 * (8 - t) + 1)); });
  for (const std::string& equation : ExampleEquations()) {
    SCOPED_TRACE(equation);
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    const TEquationReview review = ReviewEquation(equation, kXY);
    engine.MapperSymbols = kXY;
    interpreter.ClearVariables();
    engine.ListModelParams(ModelText(equation));
    TFitRequest request;
    request.Data = growth;
    request.Equation = equation;
    // No start search, a cap of 30 evaluations and no result grid: only the reported parameter
    // names and their order matter here.
    request.StartSearch = TFitRequest::TStartSearch::Never;
    request.MaxEvaluations = 30;
    request.BuildResultGrid = false;
    const TFitReport report = engine.RunFit(request);
    // An equation with no parameters must leave the listed symbols empty and be refused by the
    // fit.
    if (review.Parameters.empty()) {
      EXPECT_TRUE(engine.EquationSymbols.empty());
      EXPECT_EQ(report.Status, TFitStatus::Refused);
      continue;
    }
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    EXPECT_EQ(review.Parameters, report.Main.ParamNames);
    // The symbol list of ListModelParams must equal the review's list only for equations with no
    // y' after RewriteBrackets, because the review adds x0 to derivative equations.
    if (RewriteBrackets(equation).find("y'") == std::string::npos) EXPECT_EQ(review.Parameters, engine.EquationSymbols);
  }
}

TEST(EquationReview, MappingSymbolsMustBeNamesOfTheLanguage) {
  for (const char* keyword : {"if", "while", "and", "or"}) {
    // Keywords are refused as language words, builtins as functions, and malformed texts as
    // unusable symbols.
    const std::string problem = MappingSymbolProblem(keyword);
    EXPECT_TRUE(Has(problem, std::string("'") + keyword + "'")) << keyword;
    EXPECT_TRUE(Has(problem, "palavra da linguagem")) << problem;
  }
  for (const char* builtin : {"exp", "ln", "log10", "pi", "max", "dyn", "function", "rk4th"}) {
    const std::string problem = MappingSymbolProblem(builtin);
    EXPECT_TRUE(Has(problem, std::string("'") + builtin + "'")) << builtin;
    EXPECT_TRUE(Has(problem, "função")) << problem;
  }
  for (const char* text : {"1x", "a-b", "X", "tempC", "$x", "a b", "t\xC3\xA9", " x", "y'"}) {
    const std::string problem = MappingSymbolProblem(text);
    EXPECT_TRUE(Has(problem, std::string("'") + text + "' não serve de símbolo")) << text << ": " << problem;
  }
  // The empty string is accepted as no symbol. A name that only contains a keyword or builtin,
  // such as iff or pi2, is also accepted.
  for (const char* good : {"", "x", "t2", "_k", "temp_c", "iff", "pi2", "e"}) EXPECT_EQ(MappingSymbolProblem(good), "") << good;
}

// The traps warned of are fitted as written when the user goes on.
class ReviewedFit : public ::testing::Test {
 protected:
  // Members are built in declaration order, so host exists before the interpreter that takes its
  // address, and the interpreter before the engine built from it.
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  // Start search is off, so each fit runs from the starting values the engine picks and the result
  // shows how the text is read as written.
  TFitReport Fit(const TDataTable& data, const std::string& equation, std::vector<std::string> symbols = {}) {
    TFitRequest request;
    request.Data = data;
    request.Equation = equation;
    request.Symbols = std::move(symbols);
    request.StartSearch = TFitRequest::TStartSearch::Never;
    return engine.RunFit(request);
  }
  static bool Warned(const std::vector<std::string>& warnings, const std::string& piece) {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) { return Has(w, piece); });
  }
};

// The data of y = -(2x + 3) fit exactly with k = 2 and y0 = 3 only if the minus applies to the
// whole sum. The warning must appear in both the report and the main fit, and nothing may reach
// the host.
TEST_F(ReviewedFit, ASignInFrontOfASumFitsTheWholeSumNegated) {
  // Data of y = -(2x + 3): as written, k = 2 and y0 = 3 fit exactly.
  const auto data = Sample(Range(0, 1, 10), [](double x) { return -(2 * x + 3); });
  const TFitReport report = Fit(data, "y = -k*x + y0");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "k"), 2, 1e-8);
  EXPECT_NEAR(Param(report.Main, "y0"), 3, 1e-8);
  EXPECT_TRUE(Warned(report.Warnings, "-k*x + y0 é lido como -(k*x + y0)"));
  EXPECT_TRUE(Warned(report.Main.Warnings, "-k*x + y0 é lido como -(k*x + y0)"));
  EXPECT_TRUE(host.Messages.empty());
}

// 1/2 gives the integer 0, so data of y = 2x fit exactly with a = 2.
TEST_F(ReviewedFit, AnIntegerDivisionFitsAsTheIntegerItGives) {
  // 1/2 is 0: data of y = 2x fit exactly with a = 2.
  const auto data = Sample(Range(1, 1, 8), [](double x) { return 2 * x; });
  const TFitReport report = Fit(data, "y = a*x + 1/2");
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(Param(report.Main, "a"), 2, 1e-10);
  EXPECT_TRUE(Warned(report.Warnings, "1/2 divide dois números inteiros"));
}

// The unmapped column x is fitted as a fourth parameter, after a, b and c in order of appearance.
TEST_F(ReviewedFit, AColumnLeftOutOfTheMappingIsWarnedOfAndFittedAsAParameter) {
  const auto data = Sample(Range(0, 1, 8), [](double x) { return 1 + 3 * x; });
  const TFitReport report = Fit(data, "y = a + b*t + c*x", {"t", "y"});
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_EQ(report.Main.ParamNames, (std::vector<std::string>{"a", "b", "c", "x"}));
  EXPECT_TRUE(Warned(report.Warnings, "'x' não está no mapeamento"));
  // A comparison equation is reviewed too, and its warnings say so.
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a + b*x";
  request.CompareEquation = "y = -a*x + b";
  request.StartSearch = TFitRequest::TStartSearch::Never;
  const TFitReport compared = engine.RunFit(request);
  ASSERT_EQ(compared.Status, TFitStatus::Ok) << compared.Error;
  // The comparison equation's warnings go to the comparison and to the report with a "Comparação:
  // " prefix, and not to the main fit.
  EXPECT_TRUE(Warned(compared.Comparison.Warnings, "-a*x + b é lido como"));
  EXPECT_TRUE(Warned(compared.Warnings, "Comparação: -a*x + b é lido como"));
  EXPECT_FALSE(Warned(compared.Main.Warnings, "é lido como"));
}

TEST_F(ReviewedFit, NamesTheUserExpectsAsParametersAreNotSuspected) {
  const auto data = Sample(Range(0, 1, 8), [](double x) { return 1 + 3 * x; });
  TFitRequest request;
  request.Data = data;
  request.Equation = "y = a + b*t + c*x";
  request.Symbols = {"t", "y"};
  // Giving x a start value makes it an expected parameter, which silences the mapping warning.
  request.StartValues = {{"x", 1.0}};
  request.StartSearch = TFitRequest::TStartSearch::Never;
  const TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_FALSE(Warned(report.Warnings, "não está no mapeamento"));
}

}  // namespace
