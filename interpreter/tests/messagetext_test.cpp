// The engine's translation hook: placeholders filled after translation, and the hook itself.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "messagetext.h"

namespace {

// A template, its values (three at most are passed) and the text FillText must give.
struct FillCase {
  std::string Text;
  std::vector<std::string> Args;
  std::string Expected;
};

class FillTextTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTextTest, FillsEachPlaceholderOnce) {
  const FillCase& c = GetParam();
  std::string out;
  // FillText takes a braced list, so each size needs its own call. Any other count, zero included,
  // passes no values.
  switch (c.Args.size()) {
    case 1: out = FillText(c.Text, {c.Args[0]}); break;
    case 2: out = FillText(c.Text, {c.Args[0], c.Args[1]}); break;
    case 3: out = FillText(c.Text, {c.Args[0], c.Args[1], c.Args[2]}); break;
    default: out = FillText(c.Text, {}); break;
  }
  EXPECT_EQ(out, c.Expected);
}

// "%n" takes the nth value wherever it sits. Inserted values are not scanned again. "%n" without a
// value and a "%" not followed by a placeholder digit stay as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTextTest,
    ::testing::Values(
        FillCase{"O arquivo '%1' está vazio.", {"a.csv"}, "O arquivo 'a.csv' está vazio."},
        // Translations may put the values in another order.
        FillCase{"linha %2 de '%1'", {"a.csv", "7"}, "linha 7 de 'a.csv'"},
        // A value that holds a placeholder is not filled again.
        FillCase{"%1 e %2", {"%2", "x"}, "%2 e x"},
        // The same placeholder twice, a placeholder without a value, and a lone percent sign.
        FillCase{"%1 = %1 (%3) 50%", {"v", "w"}, "v = v (%3) 50%"},
        FillCase{"sem valores %1", {}, "sem valores %1"},
        FillCase{"100% até %1", {"fim"}, "100% até fim"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return "case" + std::to_string(info.index); });

TEST(TranslateTextTest, WithoutTranslatorGivesTheSource) {
  // The translator is global state shared by every test. An empty function makes TranslateText
  // return the source unchanged.
  SetTextTranslator({});
  EXPECT_EQ(TranslateText("Data", "Arquivo salvo com sucesso!"), "Arquivo salvo com sucesso!");
}

TEST(TranslateTextTest, UsesTheInstalledTranslatorWithItsContext) {
  // The translator receives both context and source and answers only for the "Data" context. The
  // translated text keeps "%1", so FillText fills it after translation: here "5" gives "Enter at
  // most 5 rows."
  SetTextTranslator([](const char* context, const char* source) -> std::string {
    if (std::string(context) == "Data" && std::string(source) == "Informe no máximo %1 linhas.")
      return "Enter at most %1 rows.";
    return source;
  });
  EXPECT_EQ(FillText(TranslateText("Data", "Informe no máximo %1 linhas."), {"5"}), "Enter at most 5 rows.");
  // The same source under another context is not matched and comes back as written.
  EXPECT_EQ(TranslateText("Store", "Informe no máximo %1 linhas."), "Informe no máximo %1 linhas.");
  // Clearing the translator shows nothing of it remains; later lookups give the source again.
  SetTextTranslator({});
  EXPECT_EQ(TranslateText("Data", "Informe no máximo %1 linhas."), "Informe no máximo %1 linhas.");
}

// Texts from the user's data stand in messages by their first 80 characters (not bytes) and a mark.
TEST(QuotedTextTest, CutsLongTextsAtEightyCharactersWithAMark) {
  // QuotedText counts UTF-8 characters. Up to 80 characters pass unchanged. A longer text keeps
  // its first 80 characters followed by an ellipsis and the total character count. With 100 copies
  // of "é", that means 160 of the 200 bytes are kept and the count reads 100.
  SetTextTranslator({});
  const std::string eighty(80, 'x');
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";  // é, two bytes each
  std::string firstAccents;
  for (int i = 0; i < 80; ++i) firstAccents += "\xC3\xA9";
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {eighty, eighty},
      {eighty + "y", eighty + "… (cortado: 81 caracteres ao todo)"},
      {eighty + std::string(10000000 - 80, 'z'), eighty + "… (cortado: 10000000 caracteres ao todo)"},
      {accents, firstAccents + "… (cortado: 100 caracteres ao todo)"},
  };
  // On failure the byte size is printed, since the texts themselves can be ten million characters
  // long.
  for (const Case& c : cases) EXPECT_EQ(QuotedText(c.text), c.expected) << c.text.size();
}

TEST(ExceptionTextTest, OutOfMemoryIsASentenceInTheRunningLanguage) {
  SetTextTranslator({});
  // ExceptionText turns std::bad_alloc into a full sentence that goes through TranslateText, with
  // what() filled into its "%1". Any other exception gives its what() text as is.
  const std::bad_alloc outOfMemory;
  EXPECT_EQ(ExceptionText(outOfMemory), std::string("Faltou memória: a operação foi interrompida; feche outros "
                                                     "programas ou use menos dados e tente de novo. (") +
                                             outOfMemory.what() + ")");
  EXPECT_EQ(ExceptionText(std::runtime_error("O arquivo 'a.csv' está vazio.")), "O arquivo 'a.csv' está vazio.");
  // Only the out-of-memory template is translated. This shows the sentence is looked up before
  // what() is filled in.
  SetTextTranslator([](const char*, const char* source) -> std::string {
    return std::string(source) == "Faltou memória: a operação foi interrompida; feche outros programas ou use menos "
                                  "dados e tente de novo. (%1)"
               ? "Memory ran out: the operation was stopped; close other programs or use less data and try again. (%1)"
               : source;
  });
  EXPECT_EQ(ExceptionText(outOfMemory), std::string("Memory ran out: the operation was stopped; close other "
                                                     "programs or use less data and try again. (") +
                                             outOfMemory.what() + ")");
  // The translator is reset so no other test sees this one's translation.
  SetTextTranslator({});
}

}  // namespace
