// The languages of the program: which one a locale asks for, and the English texts built into the
// program reaching the engine libraries' messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "batch.h"
#include "csv.h"
#include "datafile.h"
#include "fitengine.h"
#include "host.h"
#include "messagetext.h"
#include "texttable.h"
#include "translations.h"
#include "equationcheck.h"

namespace {

struct LocaleCase {
  const char* LcAll;
  const char* LcMessages;
  const char* Lang;
  TLanguage Expected;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, FirstSetVariableDecides) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(LanguageFromLocale(c.LcAll, c.LcMessages, c.Lang), c.Expected);
}

constexpr auto Pt = TLanguage::Portuguese;
constexpr auto En = TLanguage::English;

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleTest,
    ::testing::Values(LocaleCase{nullptr, nullptr, "pt_BR.UTF-8", Pt}, LocaleCase{nullptr, nullptr, "pt_PT", Pt},
                      LocaleCase{nullptr, nullptr, "en_US.UTF-8", En}, LocaleCase{nullptr, nullptr, "de_DE", En},
                      LocaleCase{nullptr, nullptr, nullptr, En}, LocaleCase{nullptr, nullptr, "C", En},
                      LocaleCase{"", "", "pt_BR", Pt},                  // empty values do not count
                      LocaleCase{"en_GB", "pt_BR", "pt_BR", En},        // LC_ALL first
                      LocaleCase{"pt_BR", nullptr, "en_US", Pt},
                      LocaleCase{nullptr, "pt_BR.UTF-8", "en_US", Pt},  // then LC_MESSAGES
                      LocaleCase{nullptr, "C", "pt_BR", En},
                      LocaleCase{nullptr, nullptr, "PT_BR", En}),       // locale names are case-sensitive
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return "case" + std::to_string(info.index); });

class EnglishTextsTest : public ::testing::Test {
 protected:
  void TearDown() override { UseLanguage(TLanguage::Portuguese); }
};

// The engine's messages come out of the built-in translation in English, with their values filled
// in, and in Portuguese again after switching back.
TEST_F(EnglishTextsTest, EngineMessagesFollowTheLanguage) {
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  TextTable grid = InitialDataGrid();
  EXPECT_EQ(grid.Cell(0, 1), "Parameter X");
  CommandResult result = AddRows(grid, "abc");
  EXPECT_EQ(result.Message, "'abc' is not a valid whole number.");

  const std::string missing = (std::filesystem::temp_directory_path() / "parvela-no-such-dir").string();
  std::filesystem::create_directories(missing);
  try {
    ReadCsvFile(missing);
    ADD_FAILURE() << "a folder was read as a CSV file";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), "The file '" + missing + "' could not be read: it is a folder.");
  }

  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  EXPECT_EQ(AddRows(grid, "abc").Message, "'abc' não é um número inteiro válido.");
  EXPECT_EQ(InitialDataGrid().Cell(0, 1), "Parâmetro X");
  std::filesystem::remove(missing);
}

// The equation review's messages in English: the syntax error keeps its one heading, and a value
// fills its place in the sentence.
TEST_F(EnglishTextsTest, EquationReviewInEnglish) {
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  const std::string problem = EquationSyntaxProblem("y = a +");
  EXPECT_EQ(problem.rfind("Syntax error in the equation 'y = a +'. It was not fitted.\n\nAt character 8: ", 0), 0u)
      << problem;
  EXPECT_EQ(problem.find("Syntax error at character"), std::string::npos) << problem;
  EXPECT_EQ(MappingSymbolProblem("exp"),
            "'exp' cannot be a symbol: it is the name of a function of the equation language.");
  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  EXPECT_EQ(EquationSyntaxProblem("y = a +").rfind("Erro de sintaxe na equação 'y = a +'. Ela não foi ajustada.\n\nNo caractere 8: ", 0), 0u);
}

// Nobody answers the interpreter here.
class SilentHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// Weighted fits and batches refuse in English; the captions of a batch's results table are the
// columns of a stored profile and stay the same in every language.
TEST_F(EnglishTextsTest, WeightAndBatchMessagesInEnglishResultCaptionsUnchanged) {
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  SilentHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  TFitRequest fit;
  fit.Data = TDataTable{{"x", "y", "w"}, {{"1", "2", "1"}, {"2", "4.1", "0"}, {"3", "5.9", "1"}, {"4", "8", "2"}}};
  fit.Equation = "y = a*x";
  fit.StartSearch = TFitRequest::TStartSearch::Never;
  struct Case {
    int column;
    bool standardErrors;
    const char* message;
  } cases[] = {
      {2, false, "Invalid weight at row 2, column 3 (w): '0'; weights must be positive, finite numbers"},
      {2, true, "Invalid standard error for the weight at row 2, column 3 (w): '0'; the weight 1/SE² needs a positive, finite standard error"},
      {5, false, "The weight column (6) must be between 1 and 3"},
  };
  for (const Case& c : cases) {
    fit.WeightColumn = c.column;
    fit.WeightsAreStandardErrors = c.standardErrors;
    const TFitReport report = engine.RunFit(fit);
    EXPECT_EQ(report.Status, TFitStatus::Refused) << c.message;
    EXPECT_NE(report.Error.find(c.message), std::string::npos) << report.Error;
  }

  TBatchRequest batch;
  batch.Settings.Equation = "y = a*x";
  batch.Settings.StartSearch = TFitRequest::TStartSearch::Never;
  const TDataTable line{{"x", "y"}, {{"1", "2"}, {"2", "4.1"}, {"3", "5.9"}}};
  batch.Profiles = {{"first", 1, line, std::nullopt}, {"second", 2, line, std::nullopt}};
  // Cancelled as the second profile is about to start.
  const TBatchResult result = RunBatch(engine, batch, [](int profile, int, int, int) { return profile < 1; });
  ASSERT_EQ(result.Rows.size(), 2u);
  EXPECT_EQ(result.Rows[0].Status, TFitStatus::Ok) << result.Rows[0].Message;
  EXPECT_EQ(result.Rows[1].Status, TFitStatus::Cancelled);
  EXPECT_EQ(result.Rows[1].Message, "Batch cancelled before this profile");
  EXPECT_EQ(BatchResultsTable(result).Columns, (std::vector<std::string>{"Perfil", "a", "EP a"}));
  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  EXPECT_EQ(RunBatch(engine, batch, [](int profile, int, int, int) { return profile < 1; }).Rows[1].Message,
            "Lote cancelado antes deste perfil");
}

// Texts already on screen are turned into the running language, whichever language they are in;
// other texts are left alone.
TEST_F(EnglishTextsTest, RetranslatesShownTexts) {
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  EXPECT_EQ(RetranslatedText(QString::fromUtf8("Adicionar Parâmetro")).toStdString(), "Add Parameter");
  EXPECT_EQ(RetranslatedText("Add Parameter").toStdString(), "Add Parameter");
  EXPECT_EQ(RetranslatedText("Curva 1").toStdString(), "Curva 1");
  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  EXPECT_EQ(RetranslatedText("Add Parameter"), QString::fromUtf8("Adicionar Parâmetro"));
  EXPECT_EQ(RetranslatedText(QString::fromUtf8("Adicionar Parâmetro")), QString::fromUtf8("Adicionar Parâmetro"));
  EXPECT_TRUE(IsProgramText("Add Parameter"));
  EXPECT_FALSE(IsProgramText("Curva 1"));
}

// "Data" is the English of "Dados" and the Portuguese of "Date": a switch reads each shown text in
// the language it was shown in, so a round trip through English gives every text back.
TEST_F(EnglishTextsTest, TextsSpelledAlikeInBothLanguagesSurviveARoundTrip) {
  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  ASSERT_EQ(LanguageBeforeSwitch(), TLanguage::Portuguese);
  const QString dataInEnglish = RetranslatedText("Dados", LanguageBeforeSwitch());
  const QString dateInEnglish = RetranslatedText("Data", LanguageBeforeSwitch());
  EXPECT_EQ(dataInEnglish.toStdString(), "Data");
  EXPECT_EQ(dateInEnglish.toStdString(), "Date");
  ASSERT_TRUE(UseLanguage(TLanguage::Portuguese));
  ASSERT_EQ(LanguageBeforeSwitch(), TLanguage::English);
  EXPECT_EQ(RetranslatedText(dataInEnglish, LanguageBeforeSwitch()), QString("Dados"));
  EXPECT_EQ(RetranslatedText(dateInEnglish, LanguageBeforeSwitch()), QString("Data"));
}

}  // namespace
