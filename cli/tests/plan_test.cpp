// parvela-fit --plan: global fits read from a JSON plan, the plan's mistakes refused with their line
// and field, the report in plain text and JSON, and predictions of the datasets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "clitest.h"
#include "value.h"

namespace {

using namespace clitest;

// Tests parvela-fit's --plan mode by writing plans and CSV files into the fixture's folder,
// running the program and checking its exit code, standard error and standard output. SetUp writes
// three CSV files of lines with one slope, LinesPlan builds a plan over them, and RunPlan writes a
// plan to plano.json and prepends --plan to the arguments. Every RunPlan call therefore overwrites
// the same plano.json, so each run reads the plan written just before it. Refusals are checked by
// exit code, an empty standard output and a substring of the message. Fits are checked through the
// JSON report or the whole lines of the plain report, and GrowthStudy adds dynamic-profile curves
// built from known parameters so the fitted values can be compared with them.
class PlanCli : public ParvelaFitCli {
 protected:
  // The base SetUp runs first, since the files below are written under its dir.
  void SetUp() override {
    ParvelaFitCli::SetUp();
    // Three lines with one slope and their own intercepts: y = a_k + 0.5 x, a_k = 1, 2, 3, with a
    // small alternating deviation so the fit has residuals.
    for (int k = 1; k <= 3; ++k) {
      // Columns are separated by ';'; the names Tempo and Valor are the ones a refusal lists when
      // a plan asks for a column the files lack.
      std::string csv = "Tempo;Valor\n";
      // For k = 2 the rows are 1.99, 2.51, 2.99, 3.51 and so on. The eight deviations alternate
      // and sum to zero, so a least-squares line through them has a slope near 0.501 and an
      // intercept near a_k − 0.003. Those errors are inside the 2e-3 and 1e-2 tolerances the tests
      // use.
      for (int i = 0; i < 8; ++i) csv += std::to_string(i) + ";" + RealToText(k + 0.5 * i + (i % 2 ? 0.01 : -0.01)) + "\n";
      // These are the files linha-1.csv to linha-3.csv that LinesPlan refers to by relative name.
      WriteFile(dir / ("linha-" + std::to_string(k) + ".csv"), csv);
    }
  }
  // Writes the plan and runs parvela-fit on it with the further arguments.
  RunResult RunPlan(const std::string& plan, std::vector<std::string> args = {},
                    const std::string& locale = "LANG=pt_BR.UTF-8") {
    // The plan file's name is fixed, so messages in the tests can be matched on "plano.json".
    WriteFile(dir / "plano.json", plan);
    // args is taken by value, so the caller's vector is not changed when --plan is put ahead of
    // its arguments.
    args.insert(args.begin(), {"--plan", Csv("plano.json")});
    // The default locale is Brazilian Portuguese, which is why most expected messages below are in
    // Portuguese.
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
  // Every refusal must begin with the program name followed by this plan path.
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
      {"number beyond a double", LinesPlan(",\n  \"start\": {\"b\": 1e999}"), "o plano não é JSON válido: erro na linha 9, coluna 18"},
      {"byte-order mark", "\xEF\xBB\xBF" + LinesPlan(",\n  \"fixo\": 1"), ", linha 9: campo desconhecido 'fixo'"},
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
      {"deeply nested dataset", "{\"equation\": \"y = a\",\n\"datasets\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}",
       ", linha 2: cada conjunto de dados deve ser um objeto"},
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
    // Each case overwrites plano.json and runs with no further arguments in the Portuguese locale.
    RunResult r = RunPlan(c.plan);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err;
    // rfind with position 0 can only match at the start, so this asserts the message begins with
    // the prefix.
    EXPECT_EQ(r.err.rfind("parvela-fit: " + plan, 0), 0u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    // A refused plan must print nothing on standard output, not even a partial report.
    EXPECT_EQ(r.out, "") << c.what;
  }
  // A file of the plan is looked for beside the plan, and named.
  RunResult missing = RunPlan("{\"equation\": \"y = a\", \"datasets\": [{\"csv\": \"nenhum.csv\"}]}");
  // The message carries the full path under dir, showing the relative name was joined to the
  // plan's folder.
  EXPECT_NE(missing.err.find((dir / "nenhum.csv").string()), std::string::npos) << missing.err;
}

TEST_F(PlanCli, CommandLineMistakesWithAPlan) {
  // The plan is valid and written directly, because Run is used here instead of RunPlan and only
  // the arguments are at fault.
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
    // These mistakes are expected to exit with 2, unlike the plan mistakes above, which exit with
    // 1.
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

TEST_F(PlanCli, ADeviceGivenAsDataOrPlanIsRefusedNamingIt) {
  // /dev/zero never ends: reading it stops at a limit with a message, instead of going on forever.
  const std::string line = "A linha 1 do arquivo '/dev/zero' passa de 16 MB; a leitura foi interrompida.";
  // /dev/zero yields no newline, so readers of CSV data (--csv, csv and dynamic_csv) stop at the
  // per-line limit. The plan, read as one whole stream, stops at the whole-file limit instead.
  const std::string stream = "O arquivo '/dev/zero' não é um arquivo comum e passa de 64 MB; a leitura foi interrompida.";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string plan;
    std::string message;
  } cases[] = {
      {"--csv", {"--csv", "/dev/zero", "--equation", "y = a*x"}, "", line},
      {"the plan", {"--plan", "/dev/zero"}, "", stream},
      {"a dataset's csv", {}, "{\"equation\": \"y = a\", \"datasets\": [{\"csv\": \"/dev/zero\"}]}", line},
      {"a dataset's dynamic_csv", {},
       "{\"equation\": \"y' = a\", \"profile_equation\": \"y = 1\",\n"
       " \"datasets\": [{\"csv\": \"linha-1.csv\", \"dynamic_csv\": \"/dev/zero\"}]}",
       line},
  };
  for (const auto& c : cases) {
    // An empty plan means the case runs its own arguments; otherwise RunPlan runs the plan, and
    // those cases give no arguments.
    RunResult r = c.plan.empty() ? Run(c.args) : RunPlan(c.plan);
    // Only a failure is required here, not a particular exit code.
    EXPECT_NE(r.exitCode, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

TEST_F(PlanCli, ReportAndMistakesInEnglish) {
  RunResult report = RunPlan(LinesPlan(), {}, "LANG=en_US.UTF-8");
  ASSERT_EQ(report.exitCode, 0) << report.err;
  // std::find compares whole lines, so each of these must appear as a complete line of the report,
  // such as "Rows = 8".
  for (const char* line : {"Shared parameters", "Dataset 2: segunda", "Rows = 8", "Global fit", "Rows = 24", "Converged = yes"})
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(), line), report.lines.end()) << line << "\n" << report.out;

  RunResult r = RunPlan("{\n  \"equation\": \"y = a\",\n  \"datasets\": [{\"csv\": \"linha-1.csv\"}],\n  \"shared\": [\"a\"],\n"
                        "  \"local\": [\"a\"]\n}\n",
                        {}, "LANG=en_US.UTF-8");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("plano.json, line 5: 'a' is in both 'local' and 'shared'"), std::string::npos) << r.err;
  RunResult json = RunPlan("{\n  \"equation\": \"y = a\"\n  \"datasets\": []\n}\n", {}, "LANG=en_US.UTF-8");
  EXPECT_NE(json.err.find("plano.json: the plan is not valid JSON: error at line 3, column 12"), std::string::npos) << json.err;
}

// Growth in log10 units without lag under a constant temperature T, from y0 and rising by a at most,
// at the rate (b (T - tmin))²: with u = 10^(y - y0 - a), u' = ln 10 · µ u (1 - u), a logistic curve.
double GrowthAt(double t, double y0, double a, double temperature, double b = 0.03, double tmin = 2) {
  // At T = 20 with the defaults, b (T − tmin) = 0.03 · 18 = 0.54, so mu = 0.2916.
  const double mu = (b * (temperature - tmin)) * (b * (temperature - tmin));
  // u0 = 10^−a makes y(0) = y0 + a + log10(10^−a) = y0, so every curve starts at its y0.
  const double u0 = std::pow(10, -a);
  // This is the closed-form logistic solution at rate ln 10 · mu. As t grows, u tends to 1, so y
  // tends to y0 + a.
  const double u = 1 / (1 + (1 / u0 - 1) * std::exp(-std::log(10.0) * mu * t));
  return y0 + a + std::log10(u);
}

TEST_F(PlanCli, ASharedSlopeIsFittedOnceAndEachInterceptPerDataset) {
  // --json makes standard output a single JSON document that nlohmann can parse whole.
  RunResult r = RunPlan(LinesPlan(), {"--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  // Only b is in "shared", so exactly one parameter object is reported there, not one per dataset.
  ASSERT_EQ(report.at("shared").size(), 1u) << r.out;
  const nlohmann::json& b = report["shared"][0];
  EXPECT_EQ(b.at("name"), "b");
  // The slope in the data is 0.5 plus about 0.00095 from the alternating deviations, well within
  // 2e-3.
  EXPECT_NEAR(b.at("value").get<double>(), 0.5, 2e-3);
  EXPECT_LT(b.at("ci95")[0].get<double>(), 0.5);
  EXPECT_GT(b.at("ci95")[1].get<double>(), 0.5);
  // The parameter objects are those of a single fit.
  for (const char* key : {"name", "value", "std_error", "ci95", "start", "fixed"}) EXPECT_TRUE(b.contains(key)) << key;
  EXPECT_EQ(b.at("fixed"), false);

  ASSERT_EQ(report.at("datasets").size(), 3u) << r.out;
  // Datasets without a "name" are reported under their csv text.
  const char* names[] = {"linha-1.csv", "segunda", "linha-3.csv"};
  for (size_t k = 0; k < 3; ++k) {
    const nlohmann::json& d = report["datasets"][k];
    EXPECT_EQ(d.at("name"), names[k]);
    // Each dataset reports only its local intercept a; b appears once under "shared".
    ASSERT_EQ(d.at("parameters").size(), 1u) << d;
    EXPECT_EQ(d["parameters"][0].at("name"), "a");
    // Intercepts are 1, 2 and 3 by construction, shifted by about 0.003 from the deviations.
    EXPECT_NEAR(d["parameters"][0].at("value").get<double>(), k + 1.0, 1e-2) << d;
    // Each dataset reports statistics of its own 8 rows, while the global statistics below cover
    // all 24.
    EXPECT_EQ(d.at("statistics").at("rows"), 8);
    for (const char* key : {"sse", "r2", "r2_adjusted", "mean_error", "rmse", "aic", "aicc", "bic"})
      EXPECT_TRUE(d["statistics"].contains(key)) << key;
    // Without --predict or --reach, no dataset gets a "prediction" object.
    EXPECT_FALSE(d.contains("prediction"));
  }
  EXPECT_EQ(report.at("statistics").at("rows"), 24);
  EXPECT_GT(report["statistics"].at("r2").get<double>(), 0.999);
  EXPECT_EQ(report.at("converged"), true);
  EXPECT_TRUE(report.at("warnings").is_array());
}

TEST_F(PlanCli, PlainReportGivesTheSharedParametersOnceThenEachDataset) {
  // The start for a gives one value per dataset, three for three; b, being shared, takes a single
  // value.
  RunResult r = RunPlan(LinesPlan(",\n  \"start\": {\"a\": [1, 2, 3], \"b\": 0.4}"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A clean fit writes nothing on standard error, so no warnings arise here.
  EXPECT_EQ(r.err, "");
  // Each entry is a prefix of the report line at the same index, with blank lines between
  // sections.
  const std::vector<std::string> heads = {"y = a + b*x", "", "Parâmetros compartilhados", "b = ", "Erro padrão de b = ", "",
                                          "Conjunto de dados 1: linha-1.csv", "a = ", "Erro padrão de a = ", "R² = ",
                                          "RMSE = ", "AICc = ", "Linhas = 8", "", "Conjunto de dados 2: segunda"};
  ASSERT_GT(r.lines.size(), heads.size()) << r.out;
  for (size_t k = 0; k < heads.size(); ++k) EXPECT_EQ(r.lines[k].rfind(heads[k], 0), 0u) << k << ": " << r.lines[k];
  EXPECT_NEAR(ValueOf(r.lines[3], "b"), 0.5, 2e-3);
  EXPECT_NEAR(ValueOf(r.lines[7], "a"), 1, 1e-2);
  const auto global = std::find(r.lines.begin(), r.lines.end(), "Ajuste global");
  ASSERT_NE(global, r.lines.end()) << r.out;
  const std::vector<std::string> tail = {"R² = ", "R² (Ajustado) = ", "Erro Medio = ", "Soma dos quadrados = ", "RMSE = ",
                                         "AIC = ", "AICc = ", "BIC = ", "Linhas = 24", "Convergiu = sim"};
  // The global block must be the last eleven lines: its heading and these ten, so nothing follows
  // "Convergiu = sim".
  ASSERT_EQ(r.lines.end() - global, static_cast<long>(tail.size()) + 1) << r.out;
  for (size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(global[static_cast<long>(k) + 1].rfind(tail[k], 0), 0u) << global[static_cast<long>(k) + 1];
}

TEST_F(PlanCli, CsvPathsAreRelativeToThePlansFolder) {
  // The plan lives in estudo, one folder below dir, so its relative paths differ from the ones
  // SetUp used.
  fs::create_directories(dir / "estudo" / "dados");
  fs::copy_file(dir / "linha-1.csv", dir / "estudo" / "dados" / "um.csv");
  // The three datasets test a path into a subfolder, one into the parent folder, and an absolute
  // path.
  WriteFile(dir / "estudo" / "plano.json",
            "{\"equation\": \"y = a + b*x\", \"shared\": [\"b\"],\n"
            " \"datasets\": [{\"csv\": \"dados/um.csv\"}, {\"csv\": \"../linha-2.csv\"},\n"
            "              {\"csv\": \"" + (dir / "linha-3.csv").string() + "\"}]}");
  RunResult r = Run({"--plan", (dir / "estudo" / "plano.json").string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  // Reported names are the csv text as written in the plan, not the resolved path.
  EXPECT_EQ(report["datasets"][0]["name"], "dados/um.csv");
  EXPECT_EQ(report["datasets"][1]["name"], "../linha-2.csv");
  // The third dataset is linha-3.csv, read by absolute path, so its intercept is near 3.
  EXPECT_NEAR(report["datasets"][2]["parameters"][0]["value"].get<double>(), 3, 1e-2);
}

TEST_F(PlanCli, NamesAndColumnsTheEquationsCannotServeAreRefused) {
  struct Case {
    const char* what;
    std::string plan;
    const char* message;
  } cases[] = {
      {"shared name no equation has", LinesPlan().replace(LinesPlan().find("[\"b\"]"), 5, "[\"b\",\n    \"k\"]"),
       ", linha 9: 'k' não é parâmetro da equação nem da equação do perfil (parâmetros: a, b)"},
      {"fixed name no equation has", LinesPlan(",\n  \"fixed\": [\"mu\"]"), ", linha 9: 'mu' não é parâmetro"},
      {"start of a name no equation has", LinesPlan(",\n  \"start\": {\"lag\": 2}"), ", linha 9: 'lag' não é parâmetro"},
  };
  for (const auto& c : cases) {
    RunResult r = RunPlan(c.plan);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
  // The second dataset lacks the Y column the plan names: the refusal names it.
  WriteFile(dir / "curta.csv", "Tempo\n0\n1\n2\n");
  RunResult r = RunPlan("{\"equation\": \"y = a + b*x\",\n\"datasets\": [{\"csv\": \"linha-1.csv\"}, {\"csv\": \"curta.csv\", "
                        "\"name\": \"sem valores\"}]}");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  // The refusal names the dataset by its "name" field, not by the file.
  EXPECT_NE(r.err.find("sem valores"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(PlanCli, PredictsEachDatasetOrTheOneChosen) {
  // 0:4:2 asks for x = 0, 2 and 4, hence three points, and only for dataset "segunda".
  RunResult one = RunPlan(LinesPlan(), {"--predict", "0:4:2", "--dataset", "segunda", "--json"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const nlohmann::json report = nlohmann::json::parse(one.out);
  EXPECT_FALSE(report["datasets"][0].contains("prediction"));
  EXPECT_FALSE(report["datasets"][2].contains("prediction"));
  const nlohmann::json& points = report["datasets"][1].at("prediction").at("points");
  ASSERT_EQ(points.size(), 3u);
  // a and b are read back from the report so the expected y can be rebuilt from the fitted values.
  const double a = report["datasets"][1]["parameters"][0]["value"], b = report["shared"][0]["value"];
  for (size_t k = 0; k < 3; ++k) {
    const double x = 2.0 * k;
    // A 1e-9 tolerance requires the prediction to use exactly the reported a and b.
    EXPECT_NEAR(points[k]["y"].get<double>(), a + b * x, 1e-9);
    // Each point's band must strictly enclose its y.
    EXPECT_LT(points[k]["lower"].get<double>(), points[k]["y"].get<double>());
    EXPECT_GT(points[k]["upper"].get<double>(), points[k]["y"].get<double>());
  }
  // By number the same dataset; without --dataset every one, each under its heading.
  RunResult byNumber = RunPlan(LinesPlan(), {"--predict", "0:4:2", "--dataset", "2", "--json"});
  // --dataset 2 must pick the same dataset as the name "segunda", giving an identical prediction
  // object.
  EXPECT_EQ(nlohmann::json::parse(byNumber.out)["datasets"][1]["prediction"], report["datasets"][1]["prediction"]);
  // With a + 0.5 x = 4, the three lines reach 4 near x = 6, 4 and 2, one "Tempo até" line each.
  RunResult all = RunPlan(LinesPlan(), {"--reach", "4"});
  ASSERT_EQ(all.exitCode, 0) << all.err;
  std::vector<std::string> reached;
  for (const std::string& line : all.lines)
    if (line.rfind("Tempo até y = 4: ", 0) == 0) reached.push_back(line);
  EXPECT_EQ(reached.size(), 3u) << all.out;
  EXPECT_NE(std::find(all.lines.begin(), all.lines.end(), "Conjunto de dados 3: linha-3.csv"), all.lines.end());
  RunResult unknown = RunPlan(LinesPlan(), {"--reach", "4", "--dataset", "quarta"});
  // An unknown dataset name is refused with exit 1, and the message lists the datasets by number
  // and name.
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("--dataset: o plano não tem conjunto de dados 'quarta'; conjuntos:\n  1: linha-1.csv\n  2: segunda"),
            std::string::npos)
      << unknown.err;
}

// Datasets that would share a name, two read from one file or two given one name, are told apart
// by their source and number in every output, and --dataset finds each by that name.
TEST_F(PlanCli, DatasetsOfOneNameGetDistinctNames) {
  const std::string plan = "{\n"
                           "  \"equation\": \"y = a + b*x\",\n"
                           "  \"datasets\": [\n"
                           "    {\"csv\": \"linha-1.csv\"},\n"
                           "    {\"csv\": \"linha-1.csv\"},\n"
                           "    {\"csv\": \"linha-2.csv\", \"name\": \"a\"},\n"
                           "    {\"csv\": \"linha-3.csv\", \"name\": \"a\"},\n"
                           "    {\"csv\": \"linha-2.csv\", \"name\": \"b\"}\n"
                           "  ],\n"
                           "  \"shared\": [\"b\"]\n}\n";
  // Unnamed datasets read from one file get the file and their number. Datasets given one name get
  // that name with their file and number. Dataset 5's "b" is unique and stays as given, even
  // though linha-2.csv is used twice and b is also a parameter.
  const std::vector<std::string> expected = {"linha-1.csv [#1]", "linha-1.csv [#2]", "a [linha-2.csv #3]",
                                             "a [linha-3.csv #4]", "b"};
  RunResult json = RunPlan(plan, {"--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  std::vector<std::string> names;
  for (const auto& dataset : report["datasets"]) names.push_back(dataset["name"]);
  EXPECT_EQ(names, expected);
  RunResult plain = RunPlan(plan);
  for (size_t k = 0; k < expected.size(); ++k) {
    // The plain headings carry the same distinct names after each dataset's number.
    const std::string heading = "Conjunto de dados " + std::to_string(k + 1) + ": " + expected[k];
    EXPECT_NE(std::find(plain.lines.begin(), plain.lines.end(), heading), plain.lines.end()) << heading;
  }
  // --dataset accepts the distinct name exactly as reported, brackets included.
  RunResult chosen = RunPlan(plan, {"--reach", "4", "--dataset", "a [linha-3.csv #4]", "--json"});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
  const nlohmann::json predicted = nlohmann::json::parse(chosen.out);
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(predicted["datasets"][k].contains("prediction"), k == 3) << k;
}

// Three curves at 10, 20 and 30 °C, each with its constant temperature profile, and their plan:
// b and tmin shared, x0 and a local, from the library's stored starts and bounds.
class GrowthStudy : public PlanCli {
 protected:
  // The constant temperature, in °C, of each of the three curves.
  static constexpr double kTemperatures[3] = {10, 20, 30};
  // The true a of each curve, the full rise above its starting y.
  static constexpr double kRises[3] = {3.5, 3.2, 3.8};
  // Writes the curve and temperature files as it builds the text, so it must run before the plan
  // is read. Each curve has 13 rows, from t = 0 to 48 every 4, starting at y0 = 2.0, 2.1 and 2.2
  // with b = 0.03 and tmin = 2.
  std::string StudyPlan() {
    std::string datasets;
    for (int k = 0; k < 3; ++k) {
      std::string curve = "t;logN\n";
      for (int t = 0; t <= 48; t += 4)
        curve += std::to_string(t) + ";" + RealToText(GrowthAt(t, 2.0 + 0.1 * k, kRises[k], kTemperatures[k])) + "\n";
      const std::string id = std::to_string(k + 1);
      WriteFile(dir / ("curva-" + id + ".csv"), curve);
      // The temperature file has two rows at 0 and 48 with the same value, so the profile is
      // constant over the whole curve.
      WriteFile(dir / ("temperatura-" + id + ".csv"),
                "t;T\n0;" + RealToText(kTemperatures[k]) + "\n48;" + RealToText(kTemperatures[k]) + "\n");
      // Separators are added before every dataset after the first, so the list has no trailing
      // comma.
      datasets += std::string(k ? ",\n" : "") + "{\"csv\": \"curva-" + id + ".csv\", \"dynamic_csv\": \"temperatura-" + id + ".csv\"}";
    }
    // b starts at its true 0.03 and tmin at 0, two below its true 2. x0 and a, not being shared,
    // are fitted per dataset.
    return "{\"equation\": \"y' = 1 - pow(10, y - min(y) - a)\",\n"
           " \"profile_equation\": \"y = (b*(y - tmin))*(b*(y - tmin))\",\n"
           " \"datasets\": [" + datasets + "],\n"
           " \"shared\": [\"b\", \"tmin\"],\n"
           " \"start\": {\"x0\": 0, \"a\": 3, \"b\": 0.03, \"tmin\": 0},\n"
           " \"bounds\": {\"a\": [0, null], \"b\": [0, null], \"tmin\": [-20, 30]}}";
  }
  // The values of a JSON list of parameter objects, by name.
  static std::map<std::string, double> Values(const nlohmann::json& parameters) {
    std::map<std::string, double> values;
    // If a name appears twice, the later value replaces the earlier one.
    for (const auto& p : parameters) values[p.at("name")] = p.at("value").get<double>();
    return values;
  }
};

TEST_F(GrowthStudy, TminAndBAreRecoveredFromCurvesUnderTheirOwnTemperatures) {
  RunResult r = RunPlan(StudyPlan(), {"--json"});
  // Either exit code 0 or 4 is accepted, and in both cases a JSON report is expected on standard
  // output.
  ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 4) << r.err;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  const auto shared = Values(report.at("shared"));
  // The data were made with b = 0.03 and tmin = 2, so these check that the shared values are
  // recovered.
  EXPECT_NEAR(shared.at("b"), 0.03, 5e-4) << r.out;
  EXPECT_NEAR(shared.at("tmin"), 2, 0.1) << r.out;
  for (size_t k = 0; k < 3; ++k) {
    const auto local = Values(report["datasets"][k].at("parameters"));
    EXPECT_NEAR(local.at("a"), kRises[k], 0.02) << k;
    // Each curve starts at its own minimum, so x0, the start above min(y), should come out near 0.
    EXPECT_NEAR(local.at("x0"), 0, 0.02) << k;
  }
}

TEST_F(GrowthStudy, AWarmerPredictionProfileShortensTheTimeToARise) {
  const std::string plan = StudyPlan();
  // A constant 30 °C that runs to t = 200, beyond the 48 the data cover.
  WriteFile(dir / "quente.csv", "t;T\n0;30\n200;30\n");
  // "+2" asks for a rise of 2 above the start, not for the level 2.
  RunResult own = RunPlan(plan, {"--reach", "+2", "--dataset", "1", "--json"});
  // The extra profile replaces dataset 1's own 10 °C profile for the prediction only.
  RunResult warm = RunPlan(plan, {"--reach", "+2", "--dataset", "1", "--prediction-csv", Csv("quente.csv"), "--json"});
  ASSERT_TRUE(own.exitCode == 0 || own.exitCode == 4) << own.err;
  ASSERT_TRUE(warm.exitCode == 0 || warm.exitCode == 4) << warm.err;
  const nlohmann::json ownReport = nlohmann::json::parse(own.out), warmReport = nlohmann::json::parse(warm.out);
  const nlohmann::json& ownReach = ownReport["datasets"][0].at("prediction").at("reach");
  const nlohmann::json& warmReach = warmReport["datasets"][0].at("prediction").at("reach");
  ASSERT_TRUE(ownReach.at("reached").get<bool>()) << own.out;
  ASSERT_TRUE(warmReach.at("reached").get<bool>()) << warm.out;
  // Under a constant rate µ the rise of 2 over y(0) = min(y) + x0 towards min(y) + a comes at
  // t = -ln((10^(A - 2) - 1)/(10^A - 1)) / (µ ln 10), A = a - x0: the fitted values give both times.
  const auto shared = Values(warmReport["shared"]);
  const auto local = Values(warmReport["datasets"][0]["parameters"]);
  // A is the rise left between the start and the plateau. With the true values it is 3.5 for
  // dataset 1.
  const double rise = local.at("a") - local.at("x0");
  auto timeAt = [&](double temperature) {
    // With the true values this is 0.0576 at 10 °C and 0.7056 at 30 °C, a ratio of 12.25 in rate.
    const double mu = std::pow(shared.at("b") * (temperature - shared.at("tmin")), 2);
    // With A = 3.5, the logarithm term is about 4.64, giving about 35 at 10 °C and about 2.85 at
    // 30 °C.
    return -std::log((std::pow(10, rise - 2) - 1) / (std::pow(10, rise) - 1)) / (mu * std::log(10.0));
  };
  // The tolerance is 1% of the expected time, so it scales with each answer.
  EXPECT_NEAR(ownReach.at("x").get<double>(), timeAt(10), 0.01 * timeAt(10)) << own.out;
  EXPECT_NEAR(warmReach.at("x").get<double>(), timeAt(30), 0.01 * timeAt(30)) << warm.out;
  EXPECT_LT(warmReach["ci95"][0].get<double>(), warmReach["x"].get<double>());
  EXPECT_GT(warmReach["ci95"][1].get<double>(), warmReach["x"].get<double>());
  // The fit is the same whatever the prediction's profile.
  EXPECT_EQ(ownReport["shared"], warmReport["shared"]);

  // A prediction profile needs the plan's profile equation.
  RunResult without = RunPlan(LinesPlan(), {"--reach", "4", "--prediction-csv", Csv("quente.csv")});
  EXPECT_EQ(without.exitCode, 2);
  EXPECT_NE(without.err.find("--prediction-profile e --prediction-csv precisam de 'profile_equation' no plano"),
            std::string::npos)
      << without.err;
}

}  // namespace
