// The delivered database: parvela-mkdb, the tables, the example profiles and the example equations
// run through the interpreter.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "recording_host.h"
#include "store_fixture.h"
#include "tactioninterpreter.h"
#include "tdatabase.h"
#include "value.h"

namespace {

namespace fs = std::filesystem;

int RunMkdb(const std::string& target, const std::vector<std::string>& sqlFiles) {
  std::string command = std::string("\"") + PARVELA_MKDB + "\" \"" + target + "\"";
  for (const std::string& f : sqlFiles) command += " \"" + f + "\"";
  command += " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DeliveredDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (folder_.Path() / kDatabaseFileName).string();
    ASSERT_EQ(RunMkdb(file_, {PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL}), 0);
    db_.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
    ASSERT_TRUE(db_.ConnectDatabase()) << db_.LastError();
  }
  TempFolder folder_;
  std::string file_;
  TDatabase db_;
};

TEST_F(DeliveredDatabase, HasItsTablesAndTheValueColumns) {
  EXPECT_EQ(RawQuery(file_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            (Rows{{"dados"}, {"equacoes"}, {"parametros"}, {"perfis"}}));
  // Every example model with parameters comes with their start values.
  EXPECT_EQ(RawQuery(file_, "SELECT count(DISTINCT eid) FROM parametros WHERE start IS NOT NULL"), (Rows{{"11"}}));
  EXPECT_GE(db_.ValueColumnCount(), 99);
  EXPECT_FALSE(fs::exists(file_ + ".new"));
}

TEST(Mkdb, LeavesAnExistingFileUntouched) {
  TempFolder folder;
  std::string file = (folder.Path() / kDatabaseFileName).string();
  const std::string mine = "os dados de alguém\n";
  std::ofstream(file, std::ios::binary) << mine;
  EXPECT_EQ(RunMkdb(file, {PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL}), 0);
  EXPECT_EQ(ReadTextFile(file), mine);
}

TEST(Mkdb, FailingSqlLeavesNoFileBehind) {
  TempFolder folder;
  std::string file = (folder.Path() / kDatabaseFileName).string();
  std::string bad = (folder.Path() / "ruim.sql").string();
  std::ofstream(bad) << "INSERT INTO perfis VALUES(1,1,1,'a','b');\n";  // before the schema: no such table
  EXPECT_NE(RunMkdb(file, {bad, PARVELA_SCHEMA_SQL}), 0);
  EXPECT_NE(RunMkdb(file, {PARVELA_SCHEMA_SQL, (folder.Path() / "falta.sql").string()}), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file + ".new"));
}

// The models and parameter values the example profiles were generated from (EXAMPLES.md).
double Gompertz(double t) { return 2.0 + 5.0 * std::exp(-std::exp(0.5 * std::exp(1.0) / 5.0 * (3.0 - t) + 1)); }
double Temperature(double t) { return 15 + 6 * std::sin(2 * M_PI * (t - 6) / 24); }

TEST_F(DeliveredDatabase, ExampleProfilesFollowTheirStatedModels) {
  ProfileSources sources = db_.LoadProfileSources();
  ASSERT_EQ(sources.ProfileParams.size(), 4u);
  struct {
    int id;
    std::vector<std::string> names;
    double (*model)(double);
    double noise;
  } cases[] = {
      {std::stoi(sources.ProfileParams[0]), {"Tempo (h)", "Log N (log UFC/g)"}, Gompertz, 0.1},
      {std::stoi(sources.ProfileParams[2]), {"Tempo (h)", "Temperatura (°C)"}, Temperature, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    StoredProfile p = db_.LoadProfile(c.id);
    EXPECT_EQ(p.Table.Names, c.names);
    ASSERT_EQ(p.Table.Rows.size(), 25u);
    double squares = 0;
    for (std::size_t r = 0; r < p.Table.Rows.size(); ++r) {
      double t = 0, v = 0;
      ASSERT_TRUE(ParseCellNumber(p.Table.Rows[r][0], t));
      ASSERT_TRUE(ParseCellNumber(p.Table.Rows[r][1], v));
      // Times run 0, 1, 2, ...: a differential fit integrates over t = 0 ... rows - 1.
      EXPECT_EQ(t, static_cast<double>(r));
      double residual = v - c.model(t);
      EXPECT_LT(std::fabs(residual), 4 * c.noise) << "row " << r + 1;
      squares += residual * residual;
    }
    double rms = std::sqrt(squares / 25);
    EXPECT_GT(rms, 0.4 * c.noise);
    EXPECT_LT(rms, 1.6 * c.noise);
  }
}

// What the fitting code does to an equation before it runs it: brackets become parentheses and
// "y'" becomes "y".
std::string Prepared(std::string equation) {
  for (char& c : equation) {
    if (c == '[' || c == '{') c = '(';
    if (c == ']' || c == '}') c = ')';
  }
  for (std::size_t at; (at = equation.find("y'")) != std::string::npos;) equation.replace(at, 2, "y");
  return equation;
}

struct EquationCase {
  std::vector<std::string> variables;  // every name of the equation, in order of first occurrence
  std::map<std::string, double> values;
  double expected;
};

const double kE = std::exp(1.0);
const double kLn10 = std::log(10.0);

double Baranyi(double x, double y0, double mu, double lag, double a) {
  double at = x + std::log(std::exp(-kLn10 * mu * x) + std::exp(-kLn10 * mu * lag) - std::exp(-kLn10 * mu * (x + lag))) /
                     (kLn10 * mu);
  return y0 + mu * at - std::log10(1 + (std::pow(10, mu * at) - 1) / std::pow(10, a));
}

// Whole-number values on purpose: the script language divides two integers as integers.
const std::map<std::string, EquationCase>& EquationCases() {
  static const std::map<std::string, EquationCase> cases = {
      {"Linear", {{"y", "a", "b", "x"}, {{"x", 3}, {"a", 1.5}, {"b", 2}}, 7.5}},
      {"Gompertz modificado (Zwietering)",
       {{"y", "y0", "a", "mu", "lag", "x"},
        {{"x", 6}, {"y0", 3}, {"a", 5}, {"mu", 1}, {"lag", 4}},
        3 + 5 * std::exp(-std::exp(1 * kE / 5 * (4 - 6) + 1))}},
      {"Logístico modificado (Zwietering)",
       {{"y", "y0", "a", "mu", "lag", "x"},
        {{"x", 6}, {"y0", 3}, {"a", 5}, {"mu", 1}, {"lag", 4}},
        3 + 5 / (1 + std::exp(4.0 * 1 / 5 * (4 - 6) + 2))}},
      {"Baranyi-Roberts (a = ymax - y0)",
       {{"y", "y0", "mu", "x", "lag", "a"},
        {{"x", 10}, {"y0", 3}, {"mu", 0.5}, {"lag", 4}, {"a", 5.5}},
        Baranyi(10, 3, 0.5, 4, 5.5)}},
      {"Inativação log-linear (Bigelow, k = 1/D)", {{"y", "y0", "k", "x"}, {{"x", 3}, {"y0", 7}, {"k", 0.5}}, 5.5}},
      {"Inativação de Weibull (Mafart)",
       {{"y", "y0", "x", "delta", "p"}, {{"x", 3}, {"y0", 7}, {"delta", 2}, {"p", 2}}, 7 - 2.25}},
      {"Crescimento sem fase lag (diferencial, ymax = min(y) + a)",
       {{"y", "mu", "a"}, {{"y", 6}, {"mu", 0.5}, {"a", 5}}, 0.5 * (1 - std::pow(10, 6 - 2 - 5))}},
      {"Fator de temperatura (raiz quadrada, Tmin 2 °C, Tref 25 °C)",
       {{"y"}, {{"y", 14}}, (12.0 / 23) * (12.0 / 23)}},
      {"Ratkowsky (raiz quadrada)", {{"y", "b", "x", "tmin"}, {{"x", 20}, {"b", 0.03}, {"tmin", 2}}, 0.54 * 0.54}},
      // Whole numbers everywhere: the division still divides reals.
      {"Modelo cardinal de temperatura (CTMI, Rosso)",
       {{"y", "muopt", "x", "tmax", "tmin", "topt"},
        {{"x", 30}, {"muopt", 2}, {"tmin", 4}, {"topt", 38}, {"tmax", 46}},
        2.0 * (30 - 46) * (30 - 4) * (30 - 4) / ((38 - 4) * ((38 - 4) * (30.0 - 38) - (38 - 46) * (38 + 4 - 2 * 30.0)))}},
      // In a dynamic fit dyn multiplies the right-hand side by the rate; here it is the bare model.
      {"Crescimento sem fase lag sob perfil dinâmico",
       {{"y", "a"}, {{"y", 6}, {"a", 3}}, 1 - std::pow(10, 6 - 2 - 3)}},
      // The temperature is the dynamic profile's second column, which takes the symbol y.
      {"Taxa de Ratkowsky para perfil de temperatura",
       {{"y", "b", "tmin"}, {{"y", 20}, {"b", 0.03}, {"tmin", 2}}, 0.54 * 0.54}},
  };
  return cases;
}

TEST_F(DeliveredDatabase, ExampleEquationsParseAndNameTheirParameters) {
  EquationLists lists = db_.LoadEquationLists();
  ASSERT_EQ(lists.Names.size(), EquationCases().size());
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  // The fitting code binds the aggregates of every mapped column before it runs an equation.
  interpreter.AddAggregates("2|3.5|7", "y");
  for (std::size_t i = 0; i < lists.Names.size(); ++i) {
    const std::string& item = lists.Items[i];
    std::string equation = item.substr(item.find('|', item.find('|') + 1) + 1);
    SCOPED_TRACE(lists.Names[i] + ": " + equation);
    auto found = EquationCases().find(lists.Names[i]);
    ASSERT_NE(found, EquationCases().end());
    const EquationCase& c = found->second;

    // As the fitting code counts and names parameters: a fresh variable list, one parse and run.
    interpreter.ClearVariables();
    interpreter.LoadScript(Prepared(equation));
    interpreter.DeleteTree(interpreter.ParseAndRun());
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
    host.Messages.clear();
    std::vector<std::string> names;
    interpreter.ListVariables(names);
    EXPECT_EQ(names, c.variables);

    // As a model evaluation: the values first, then the equation, and y read back.
    std::string script;
    for (const auto& [name, value] : c.values) script += name + "=" + RealToText(value) + " ";
    interpreter.LoadScript(script + Prepared(equation));
    interpreter.DeleteTree(interpreter.ParseAndRun());
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
    host.Messages.clear();
    std::string y = interpreter.ReadVariable("$y", 0).Text;
    double value = 0;
    ASSERT_TRUE(ParseCellNumber(y, value)) << y;
    EXPECT_NEAR(value, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
  }
}

}  // namespace
