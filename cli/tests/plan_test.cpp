// parvela-fit --plan: global fits read from a JSON plan, the plan's mistakes refused with their line
// and field, the report in plain text and JSON, and predictions of the datasets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "clitest.h"
#include "value.h"

namespace {

using namespace clitest;

class PlanCli : public ParvelaFitCli {
 protected:
  void SetUp() override {
    ParvelaFitCli::SetUp();
    // Three lines with one slope and their own intercepts: y = a_k + 0.5 x, a_k = 1, 2, 3, with a
    // small alternating deviation so the fit has residuals.
    for (int k = 1; k <= 3; ++k) {
      std::string csv = "Tempo;Valor\n";
      for (int i = 0; i < 8; ++i) csv += std::to_string(i) + ";" + RealToText(k + 0.5 * i + (i % 2 ? 0.01 : -0.01)) + "\n";
      WriteFile(dir / ("linha-" + std::to_string(k) + ".csv"), csv);
    }
  }
  // Writes the plan and runs parvela-fit on it with the further arguments.
  RunResult RunPlan(const std::string& plan, std::vector<std::string> args = {},
                    const std::string& locale = "LANG=pt_BR.UTF-8") {
    WriteFile(dir / "plano.json", plan);
    args.insert(args.begin(), {"--plan", Csv("plano.json")});
    return Run(args, nullptr, locale);
  }
  // The plan of the three lines, with `more` fields added at its end.
  static std::string LinesPlan(const std::string& more = "") {
    return "{\n"
           "  \"equation\": \"y = a + b*x\",\n"
           "  \"datasets\": [\n"
           "    {\"csv\": \"linha-1.csv\"},\n"
           "    {\"csv\": \"linha-2.csv\", \"name\": \"segunda\"},\n"
           "    {\"csv\": \"linha-3.csv\"}\n"
           "  ],\n"
           "  \"shared\": [\"b\"]" +
           more + "\n}\n";
  }
};

TEST_F(PlanCli, MistakesInThePlanAreRefusedWithTheirLineAndField) {
  const std::string plan = Csv("plano.json");
  struct Case {
    const char* what;
    std::string plan;
    const char* message;
  } cases[] = {
      {"trailing comma", "{\n  \"equation\": \"y = a\",\n  \"datasets\": [\n    {\"csv\": \"linha-1.csv\",}\n  ]\n}\n",
       "o plano não é JSON válido: erro na linha 4, coluna 27"},
      {"unclosed object", "{\n  \"equation\": \"y = a\",\n  \"datasets\": [{\"csv\": \"linha-1.csv\"}]\n", "erro na linha 4, coluna 1"},
      {"not an object", "[1, 2]", "o plano deve ser um objeto JSON"},
      {"unknown field", LinesPlan(",\n  \"fixo\": [\"a\"]"), ", linha 9: campo desconhecido 'fixo'"},
      {"unknown dataset field",
       "{\"equation\": \"y = a\",\n\"datasets\": [{\"csv\": \"linha-1.csv\"},\n {\"cvs\": \"linha-2.csv\"}]}",
       ", linha 3: campo desconhecido 'cvs' num conjunto de dados"},
      {"field given twice", "{\"equation\": \"y = a\",\n\"datasets\": [{\"csv\": \"linha-1.csv\"}],\n\"equation\": \"y = b\"}",
       ", linha 3: o campo 'equation' aparece mais de uma vez"},
      {"no equation", "{\"datasets\": [{\"csv\": \"linha-1.csv\"}]}", "falta o campo 'equation'"},
      {"no datasets", "{\"equation\": \"y = a\"}", "falta o campo 'datasets'"},
      {"empty datasets", "{\"equation\": \"y = a\",\n\"datasets\": []}", ", linha 2: 'datasets' deve ser uma lista não vazia"},
      {"equation not a text", "{\"equation\": 3,\n\"datasets\": [{\"csv\": \"linha-1.csv\"}]}",
       ", linha 1: 'equation' deve ser um texto não vazio"},
      {"csv not a text", "{\"equation\": \"y = a\",\n\"datasets\": [\n{\"csv\": 1}]}", ", linha 3: 'csv' deve ser um texto"},
      {"dataset not an object", "{\"equation\": \"y = a\",\n\"datasets\": [\n\"linha-1.csv\"]}",
       ", linha 3: cada conjunto de dados deve ser um objeto"},
      {"shared not a list", LinesPlan().replace(LinesPlan().find("[\"b\"]"), 5, "\"b\""),
       ", linha 8: 'shared' deve ser uma lista de nomes"},
      {"start not a number", LinesPlan(",\n  \"start\": {\"b\": \"meio\"}"), ", linha 9: o valor inicial de 'b' deve ser um número"},
      {"bounds of one side", LinesPlan(",\n  \"bounds\": {\n    \"b\": [0]}"), ", linha 10: os limites de 'b' devem ser [inferior, superior]"},
      {"bounds upside down", LinesPlan(",\n  \"bounds\": {\"b\": [2, 1]}"), ", linha 9: o limite inferior de 'b' é maior que o superior"},
      {"linear_rates not a boolean", LinesPlan(",\n  \"linear_rates\": \"sim\""), ", linha 9: 'linear_rates' deve ser true ou false"},
      {"column zero", LinesPlan(",\n  \"x_column\": 0"), ", linha 9: 'x_column' deve ser o número de uma coluna"},
      {"step not positive", LinesPlan(",\n  \"step\": -1"), ", linha 9: 'step' deve ser um número positivo"},
      {"csv and profile", "{\"equation\": \"y = a\",\n\"datasets\": [{\"csv\": \"linha-1.csv\"},\n{\"csv\": \"linha-2.csv\", \"profile\": 1}]}",
       ", linha 3: o conjunto de dados 2 tem 'csv' e 'profile'; dê só um"},
      {"neither csv nor profile", "{\"equation\": \"y = a\",\n\"datasets\": [\n{\"name\": \"A\"}]}",
       ", linha 3: o conjunto de dados 1 não tem 'csv' nem 'profile'; dê um"},
      {"two dynamic profiles",
       "{\"equation\": \"y' = a\", \"profile_equation\": \"y = 1\",\n\"datasets\": [\n"
       "{\"csv\": \"linha-1.csv\", \"dynamic_csv\": \"t.csv\", \"dynamic_profile\": 2}]}",
       ", linha 3: o conjunto de dados 1 tem 'dynamic_csv' e 'dynamic_profile'"},
      {"dynamic profile without its equation", "{\"equation\": \"y' = a\",\n\"datasets\": [\n{\"csv\": \"linha-1.csv\", \"dynamic_csv\": \"t.csv\"}]}",
       ", linha 3: o perfil dinâmico do conjunto de dados 1 precisa de 'profile_equation'"},
      {"local and shared", LinesPlan(",\n  \"local\": [\"a\",\n    \"b\"]"),
       ", linha 9: 'b' está em 'local' e em 'shared'; um parâmetro é local ou compartilhado"},
      {"shared with a start per dataset", LinesPlan(",\n  \"start\": {\"b\": [1, 2, 3]}"),
       ", linha 9: 'b' está em 'shared' e tem um valor inicial por conjunto de dados"},
      {"starts for too few datasets", LinesPlan(",\n  \"start\": {\"a\": [1, 2]}"),
       ", linha 9: 'start' dá 2 valores a 'a', mas o plano tem 3 conjuntos de dados"},
      {"missing file", "{\"equation\": \"y = a\",\n\"datasets\": [{\"csv\": \"linha-1.csv\"},\n{\"csv\": \"nenhum.csv\"}]}",
       ", linha 3: conjunto de dados 2: "},
      {"caption no dataset has", LinesPlan(",\n  \"y_column\": \"Contagem\""),
       ", linha 9: o conjunto de dados 'linha-1.csv' não tem coluna chamada 'Contagem' (colunas: Tempo, Valor)"},
      {"symbol that is a function", LinesPlan(",\n  \"symbols\": [\"x\", \"exp\"]"), ", linha 9: 'exp' não serve de símbolo"},
  };
  for (const auto& c : cases) {
    RunResult r = RunPlan(c.plan);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.rfind("parvela-fit: " + plan, 0), 0u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
  // A file of the plan is looked for beside the plan, and named.
  RunResult missing = RunPlan("{\"equation\": \"y = a\", \"datasets\": [{\"csv\": \"nenhum.csv\"}]}");
  EXPECT_NE(missing.err.find((dir / "nenhum.csv").string()), std::string::npos) << missing.err;
}

TEST_F(PlanCli, CommandLineMistakesWithAPlan) {
  WriteFile(dir / "plano.json", LinesPlan());
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"data beside the plan", {"--plan", Csv("plano.json"), "--csv", Csv("linear.csv")}, "--profile/--csv não serve com --plan"},
      {"equation beside the plan", {"--plan", Csv("plano.json"), "--equation", "y = a"}, "--equation não serve com --plan"},
      {"step beside the plan", {"--plan", Csv("plano.json"), "--step", "0.1"}, "--step não serve com --plan"},
      {"dataset without a plan", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--dataset", "1"}, "--dataset serve a um ajuste global"},
      {"dataset without a prediction", {"--plan", Csv("plano.json"), "--dataset", "1"}, "--dataset precisa de --predict ou --reach"},
      {"bad span", {"--plan", Csv("plano.json"), "--predict", "0:1"}, "--predict espera INICIO:FIM:PASSO"},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

TEST_F(PlanCli, PlanMistakesInEnglish) {
  RunResult r = RunPlan("{\n  \"equation\": \"y = a\",\n  \"datasets\": [{\"csv\": \"linha-1.csv\"}],\n  \"shared\": [\"a\"],\n"
                        "  \"local\": [\"a\"]\n}\n",
                        {}, "LANG=en_US.UTF-8");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("plano.json, line 5: 'a' is in both 'local' and 'shared'"), std::string::npos) << r.err;
  RunResult json = RunPlan("{\n  \"equation\": \"y = a\"\n  \"datasets\": []\n}\n", {}, "LANG=en_US.UTF-8");
  EXPECT_NE(json.err.find("plano.json: the plan is not valid JSON: error at line 3, column 12"), std::string::npos) << json.err;
}

}  // namespace
