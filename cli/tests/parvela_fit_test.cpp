// parvela-fit on CSV files and a database written by the test: report lines, the result grid,
// messages on standard error and exit codes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "clitest.h"
#include "value.h"

namespace {

using namespace clitest;

// An equation's stored parameter table as --start, --fix and --bounds texts.
struct StoredTable {
  // Each field is a comma-separated list in the parameters' stored order, empty when no row
  // contributes to it, e.g. start "a=1,b=0.5", fix "b" and bounds "a=0:" for a lower bound alone.
  std::string start, fix, bounds;
};
// Reads the parametros rows of one equation, chosen by eid, and writes them in the syntax of
// --start, --fix and --bounds, so a test can type the stored table by hand. EXPECT is used instead
// of ASSERT because ASSERT's early return only compiles in a function returning void.
StoredTable ReadTable(const std::string& db, int equationId) {
  StoredTable t;
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // Ordering by position keeps each list in the equation's own parameter order.
  EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT name, start, fixed, lower, upper FROM parametros WHERE eid = ? ORDER BY position",
                               -1, &st, nullptr),
            SQLITE_OK);
  // The one placeholder takes the equation id; sqlite3 numbers its parameters from 1.
  sqlite3_bind_int(st, 1, equationId);
  // A comma goes only between items: adding "a=1" to an empty list gives "a=1", then adding "b=2"
  // gives "a=1,b=2".
  auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
  // A NULL column becomes the empty string and any number goes through RealToText, the same text
  // form the command line reads back. The lambda captures st by reference, so it reads whichever
  // row the loop has just stepped to.
  auto number = [&](int column) {
    return sqlite3_column_type(st, column) == SQLITE_NULL ? std::string() : RealToText(sqlite3_column_double(st, column));
  };
  // One parameter row per step; the loop ends on SQLITE_DONE and on any error code alike.
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // A parameter whose start is NULL is left out of the --start text altogether.
    if (!number(1).empty()) add(t.start, name + "=" + number(1));
    // Any nonzero value in the fixed column counts as fixed, and the name joins the --fix list.
    if (sqlite3_column_int(st, 2) != 0) add(t.fix, name);
    // A NULL side stays empty, which --bounds reads as no limit on that side: lower 3.8 with upper
    // NULL renders as "lag=3.8:". A row with both sides NULL adds nothing.
    if (!number(3).empty() || !number(4).empty()) add(t.bounds, name + "=" + number(3) + ":" + number(4));
  }
  // The statement is finalized before the connection is closed, because sqlite3_close refuses a
  // connection that still has unfinalized statements.
  sqlite3_finalize(st);
  sqlite3_close(raw);
  return t;
}

// Runs one or more semicolon-separated statements on the database file, then closes it. ASSERT is
// allowed here because the function returns void; a failed open ends only this helper, and the
// calling test goes on.
void ExecSql(const std::string& db, const std::string& sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  // sqlite3_errmsg is read while the connection is still open, so a failing statement is reported
  // with its reason.
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
  sqlite3_close(raw);
}

// Fits linear.csv, whose rows follow y = 2 + 0.5 x exactly for x = 0 to 7. Checks both the printed
// report and the semicolon-separated grid that --resdata writes.
TEST_F(ParvelaFitCli, PrintsTheReportAndWritesTheResultGrid) {
  RunResult r = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--resdata", Csv("res.csv")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Today's six lines first, then the standard errors, the further figures and the warnings.
  ASSERT_EQ(r.lines.size(), 13u) << r.out;
  // With two parameters, the standard errors of a and b sit at indexes 6 and 7 and the sum of
  // squares at 8. The last four lines are counted here but not read.
  EXPECT_EQ(r.lines[6].rfind("Erro padrão de a = ", 0), 0u) << r.lines[6];
  EXPECT_EQ(r.lines[7].rfind("Erro padrão de b = ", 0), 0u) << r.lines[7];
  EXPECT_EQ(r.lines[8].rfind("Soma dos quadrados = ", 0), 0u) << r.lines[8];
  // The equation is echoed as typed. The fitted values come back as 2 and 0.5 to within 1e-9.
  EXPECT_EQ(r.lines[0], "y = a + b*x");
  EXPECT_NEAR(ValueOf(r.lines[1], "a"), 2, 1e-9);
  EXPECT_NEAR(ValueOf(r.lines[2], "b"), 0.5, 1e-9);
  // On these exact data the printed R² and adjusted R² must read exactly "1".
  EXPECT_EQ(r.lines[3], "R² = 1");
  EXPECT_EQ(r.lines[4], "R² (Ajustado) = 1");
  EXPECT_EQ(r.lines[5].rfind("Erro Medio = ", 0), 0u);

  // The grid's header pairs a label and its value on the left with X, Y, the model and the
  // residual on the right. The first data row holds x = 0 and y = 2, and "Linhas;8" counts the
  // eight rows of linear.csv.
  const std::string grid = ReadFile(dir / "res.csv");
  EXPECT_EQ(grid.rfind("Dados;Valores;;X;Y;Y (Modelo);Resíduo\nEquação;y = a + b*x;;0;2;", 0), 0u) << grid;
  EXPECT_NE(grid.find("\nLinhas;8;;"), std::string::npos) << grid;
}

TEST_F(ParvelaFitCli, ColumnsSymbolsStartValuesAndComparison) {
  // Column 3 over column 1, mapped to t, w, y: the fit sees y = 10 - t.
  RunResult r = Run({"--csv", Csv("linear.csv"), "--symbols", "t,w,y", "--x", "1", "--y", "3", "--equation",
                     "y = p + q*t", "--start", "p=1E-5,q=-2.5", "--compare", "y = c*t"});
  // y = c*t cannot follow y = 10 - t: its R² is below 0, and the warning sets the exit status.
  ASSERT_EQ(r.exitCode, 4) << r.err;
  EXPECT_NE(r.err.find("aviso: Comparação: R² negativo"), std::string::npos) << r.err;
  // Column 3 holds 10 - i and column 1 holds i, so the fit must find p = 10 and q = -1. The start
  // "p=1E-5" also shows that exponent notation is accepted.
  EXPECT_NEAR(ValueOf(r.lines[1], "p"), 10, 1e-9);
  EXPECT_NEAR(ValueOf(r.lines[2], "q"), -1, 1e-9);
  // The main fit passes through every point: its criteria have no value, and a warning says why
  // before the comparison's lines begin.
  ASSERT_GE(r.lines.size(), 14u + 13u) << r.out;
  // The main report fills indexes 0 to 12. The note about the undefined criteria takes index 13,
  // and the comparison's own report begins at 14 with its equation.
  EXPECT_EQ(r.lines[13].rfind("Aviso: Figuras sem valor (indefinido): AIC, AICc, BIC.", 0), 0u) << r.out;
  EXPECT_EQ(r.lines[14], "y = c*t");
  EXPECT_EQ(r.lines[15].rfind("c = ", 0), 0u);
  // The comparison's negative R² appears twice: as the last report line on standard output and as
  // a prefixed warning on standard error.
  EXPECT_EQ(r.lines.back().rfind("Aviso: R² negativo", 0), 0u) << r.out;
}

TEST_F(ParvelaFitCli, DynamicProfileFromCsvScalesTheRate) {
  std::string growth = "t;n\n";
  // The data grow as 3 e^(0.4 t) for t = 0 to 5, and the temperature stays at 12. The profile
  // equation y = y/6 turns this into a constant rate factor of 12/6 = 2, so the fitted r must be
  // 0.4 / 2 = 0.2.
  for (int t = 0; t < 6; ++t) growth += std::to_string(t) + ";" + RealToText(3 * std::exp(0.4 * t)) + "\n";
  WriteFile(dir / "growth.csv", growth);
  WriteFile(dir / "temp.csv", "t;T\n0;12\n10;12\n");
  RunResult r = Run({"--csv", Csv("growth.csv"), "--equation", "y' = r*y", "--dynamic-csv", Csv("temp.csv"),
                     "--profile-equation", "y = y/6.0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A differential report lists x0 before the equation's own parameters, which puts r at index 2.
  EXPECT_EQ(r.lines[1].rfind("x0 = ", 0), 0u) << r.out;
  EXPECT_NEAR(ValueOf(r.lines[2], "r"), 0.2, 1e-4);  // the rate factor 12/6 doubles r
}

TEST_F(ParvelaFitCli, AProfileEquationsOwnParameterIsFittedWithTheEquation) {
  // Exponential growth whose rate is k times the profile's temperature: 0.2 per unit at 12 degrees.
  std::string growth = "t;n\n";
  // Here the data grow as 3 e^(0.2 t) for t = 0 to 7, and the rate is k·12, so k must come out as
  // 0.2/12 ≈ 0.016667. The start k=0.01 begins below that.
  for (int t = 0; t < 8; ++t) growth += std::to_string(t) + ";" + RealToText(3 * std::exp(0.2 * t)) + "\n";
  WriteFile(dir / "growth.csv", growth);
  WriteFile(dir / "temp.csv", "t;T\n0;12\n10;12\n");
  RunResult r = Run({"--csv", Csv("growth.csv"), "--equation", "y' = y", "--dynamic-csv", Csv("temp.csv"),
                     "--profile-equation", "y = k*y", "--start", "k=0.01", "--predict", "0:20:1", "--reach", "+30"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  double k = 0;
  // The loop keeps the last line starting with "k = ". If no such line is printed, k stays 0 and
  // the check below fails.
  for (const std::string& line : r.lines)
    if (line.rfind("k = ", 0) == 0) k = ValueOf(line, "k");
  // k must be 0.2/12 to within 1e-6. The next check looks for "11.98", the first five characters
  // of ln(11)/0.2 ≈ 11.989, so it holds whatever digits the reach line prints after them.
  EXPECT_NEAR(k, 0.2 / 12, 1e-6) << r.out;
  // The prediction runs at the fitted k: y(0) = 3 rises by 30 when e^(0.2 t) = 11.
  EXPECT_NE(r.out.find(RealToText(std::log(11.0) / 0.2).substr(0, 5)), std::string::npos) << r.out;
  // A comparison does not reach that fit: refused rather than fitted with k left at 1.
  r = Run({"--csv", Csv("growth.csv"), "--equation", "y' = y", "--dynamic-csv", Csv("temp.csv"),
           "--profile-equation", "y = k*y", "--compare", "y' = 2*y*q"});
  // Exit 2 makes this a command-line mistake rather than a refused fit, and the message names
  // --compare.
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.err.find("--compare"), std::string::npos) << r.err;
}

TEST_F(ParvelaFitCli, BadInputGivesAMessageAndANonZeroExit) {
  // The second data row after the header holds 'abc' in column y. The non-numeric-cell case
  // expects exactly that row, that column and that caption in the message.
  WriteFile(dir / "text.csv", "x;y\n1;2\n2;abc\n3;4\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {"no equation", {"--csv", Csv("linear.csv")}, 2, "dê exatamente um de --equation e --library-equation"},
      {"no source", {"--equation", "y = a*x"}, 2, "dê --profile, --csv ou --all-profiles"},
      {"unknown option", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--fast"}, 2, "--fast"},
      {"missing file", {"--csv", Csv("none.csv"), "--equation", "y = a*x"}, 1, "none.csv"},
      {"non-numeric cell", {"--csv", Csv("text.csv"), "--equation", "y = a*x"}, 1, "linha 2, coluna 2 (y): 'abc'"},
      {"unknown start", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--start", "k=2"}, 1, "'k'"},
      {"bad start value", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--start", "a=two"}, 2, "'two'"},
      {"symbol count", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--symbols", "x,y"}, 2, "3 colunas"},
      {"symbol is a function", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--symbols", "x,y,exp"}, 2, "'exp'"},
      {"column out of range", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--y", "4"}, 1, "entre 1 e 3"},
      {"refused fit", {"--csv", Csv("linear.csv"), "--equation", "y = 2*x"}, 1, "não tem parâmetros"},
      {"profile equation alone", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--profile-equation", "y = 1"}, 2, "--dynamic-csv"},
      {"missing database", {"--db", Csv("none.s3db"), "--profile", "1", "--equation", "y = a*x"}, 1, "none.s3db"},
      {"budget not a number", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--max-evaluations", "many"}, 2, "'many'"},
      {"budget zero", {"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--max-evaluations", "0"}, 2, "'0'"},
  };
  // Across the table, 2 marks a mistake on the command line itself (an unknown option, a wrong
  // count, a value that does not parse). 1 marks a run refused after its input was read: 'k=2'
  // parses but names a parameter the equation lacks, while 'a=two' does not parse at all.
  for (const auto& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    // No case may print any part of a report before it fails.
    EXPECT_EQ(r.out, "") << c.what;
  }
}

TEST_F(ParvelaFitCli, AFitStoppedAtItsBudgetIsReportedAsNotConvergedWithExitCode3) {
  std::string growth = "x;y\n";
  // The rows follow 5/(1 + e^(1.5 (4 - x))) for x = 0 to 11, so the fit should find a = 5, b = 1.5
  // and c = 4, starting from 4, 1 and 3.
  for (int i = 0; i < 12; ++i) growth += std::to_string(i) + ";" + RealToText(5 / (1 + std::exp(1.5 * (4 - i)))) + "\n";
  WriteFile(dir / "sigmoid.csv", growth);
  const std::vector<std::string> fit = {"--csv", Csv("sigmoid.csv"), "--equation", "y = a/(1 + exp(b*(c - x)))",
                                        "--start", "a=4,b=1,c=3"};
  std::vector<std::string> stopped = fit;
  stopped.insert(stopped.end(), {"--max-evaluations", "5"});
  RunResult r = Run(stopped);
  // Five evaluations cannot converge from these starts. The report is still printed, and the exit
  // status is 3.
  EXPECT_EQ(r.exitCode, 3) << r.err;
  ASSERT_GT(r.lines.size(), 8u) << r.out;
  // With three parameters, the equation, three values and three fit lines fill indexes 0 to 6, so
  // the convergence line takes index 7. In the converged run below, the same index holds a's
  // standard error, because that line is absent.
  EXPECT_EQ(r.lines[7], "Convergência = não: o limite de avaliações foi atingido sem convergência (5 de 5 avaliações)");
  EXPECT_NE(r.err.find("não convergiu"), std::string::npos) << r.err;

  // The default budget is enough: the same fit converges, with the usual lines and no warning.
  RunResult full = Run(fit);
  EXPECT_EQ(full.exitCode, 0) << full.err;
  ASSERT_GT(full.lines.size(), 7u) << full.out;
  EXPECT_EQ(full.lines[7].rfind("Erro padrão de a = ", 0), 0u) << full.out;
  EXPECT_NEAR(ValueOf(full.lines[1], "a"), 5, 1e-9);
  // c sits at index 3, after a and b.
  EXPECT_NEAR(ValueOf(full.lines[3], "c"), 4, 1e-9);
}

TEST_F(ParvelaFitCli, StoredProfileAndTheSameCsvGiveIdenticalReports) {
  // The profile is written with the store's own statements, on the delivered schema.
  const std::string db = (dir / "test.s3db").string();
  std::vector<std::vector<std::string>> rows;
  // Ten rows of y = 1.3 + 0.75 i - 0.02 i² for i = 0 to 9, written both into the database and into
  // curva.csv.
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(i), RealToText(1.3 + 0.75 * i - 0.02 * i * i)});
  std::string sql = ReadFile(PARVELA_SCHEMA_SQL) +
                    "INSERT INTO perfis(pid,rowcount,colcount,name,params) VALUES(1,10,2,'Curva 1','Tempo|Log N');";
  std::string csv = "Tempo;Log N\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    // Every data row has fid 1, equal to the profile's pid, and uses its own number as both pid
    // and rid. c01 and c02 hold the same text that goes into the CSV.
    sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(i + 1) + "," + std::to_string(i + 1) +
           ",1," + rows[i][0] + "," + rows[i][1] + ");";
    csv += rows[i][0] + ";" + rows[i][1] + "\n";
  }
  WriteFile(dir / "curva.csv", csv);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  char* message = nullptr;
  // The error text is copied and freed, and the connection closed, before the ASSERT. A failing
  // ASSERT returns from the test at once and would otherwise skip both.
  const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message);
  const std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(raw);
  ASSERT_EQ(rc, SQLITE_OK) << error;

  const std::string eq = "y = a + b*x + c*x*x";
  RunResult byId = Run({"--db", db, "--profile", "1", "--equation", eq});
  RunResult byName = Run({"--db", db, "--profile", "Curva 1", "--equation", eq});
  RunResult fromCsv = Run({"--csv", Csv("curva.csv"), "--equation", eq});
  ASSERT_EQ(byId.exitCode, 0) << byId.err;
  // Three parameters give 7 + 3 + 5 lines: the 6 + 2 + 5 of the two-parameter report, with one
  // more value line and one more standard-error line.
  EXPECT_EQ(byId.lines.size(), 7u + 3u + 5u);
  // The stored profile by id and by name, and the same rows read as CSV, must give byte-identical
  // standard output.
  EXPECT_EQ(byId.out, fromCsv.out);
  EXPECT_EQ(byName.out, fromCsv.out);
  RunResult unknown = Run({"--db", db, "--profile", "Curva 2", "--equation", eq});
  EXPECT_EQ(unknown.exitCode, 1);
  // An unknown name exits with 1, and standard error lists the existing profiles as "id: name".
  EXPECT_NE(unknown.err.find("1: Curva 1"), std::string::npos) << unknown.err;
}

TEST_F(ParvelaFitCli, JsonReportAndItsExitStatus) {
  // Noisy line: converged, no warning, exit 0; every figure a number.
  std::string noisy = "x;y\n";
  // Nine rows of 1.5 + 0.8 i with a sine wobble of amplitude 0.05. The slope should stay within
  // 0.01 of 0.8, and seven degrees of freedom leave every figure defined.
  for (int i = 0; i < 9; ++i) noisy += std::to_string(i) + ";" + RealToText(1.5 + 0.8 * i + 0.05 * std::sin(12.9898 * (i + 1))) + "\n";
  WriteFile(dir / "noisy.csv", noisy);
  RunResult r = Run({"--csv", Csv("noisy.csv"), "--equation", "y = a + b*x", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["equation"], "y = a + b*x");
  ASSERT_EQ(j["parameters"].size(), 2u);
  EXPECT_EQ(j["parameters"][1]["name"], "b");
  EXPECT_NEAR(j["parameters"][1]["value"].get<double>(), 0.8, 0.01);
  EXPECT_GT(j["parameters"][1]["std_error"].get<double>(), 0);
  // ci95 is a two-element array [low, high] that must bracket the value.
  const double low = j["parameters"][1]["ci95"][0], high = j["parameters"][1]["ci95"][1];
  EXPECT_LT(low, j["parameters"][1]["value"].get<double>());
  EXPECT_GT(high, j["parameters"][1]["value"].get<double>());
  // No --start was given, and the report records 1.0 as b's start.
  EXPECT_EQ(j["parameters"][1]["start"], 1.0);
  for (const char* key : {"sse", "r2", "r2_adjusted", "mean_error", "rmse", "aic", "aicc", "bic"})
    EXPECT_TRUE(j["statistics"][key].is_number()) << key;
  EXPECT_GT(j["evaluations"].get<int>(), 0);
  EXPECT_EQ(j["converged"], true);
  EXPECT_TRUE(j["warnings"].empty());
  // Without --search, the report says "searched": false.
  EXPECT_EQ(j["searched"], false);

  // Two rows for two parameters: no degrees of freedom, figures null, a warning, exit 4.
  WriteFile(dir / "two.csv", "x;y\n1;2\n2;5\n");
  // Two rows for two parameters leave no degrees of freedom. The standard errors, intervals and
  // adjusted R² turn to null, the first warning says why, and the exit status is 4.
  r = Run({"--csv", Csv("two.csv"), "--equation", "y = a + b*x", "--json"});
  ASSERT_EQ(r.exitCode, 4) << r.err;
  const nlohmann::json two = nlohmann::json::parse(r.out);
  EXPECT_TRUE(two["parameters"][0]["std_error"].is_null());
  EXPECT_TRUE(two["parameters"][0]["ci95"].is_null());
  EXPECT_TRUE(two["statistics"]["r2_adjusted"].is_null());
  ASSERT_FALSE(two["warnings"].empty());
  EXPECT_NE(two["warnings"][0].get<std::string>().find("Sem graus de liberdade"), std::string::npos);

  // --search says so and gives the winning start; a budget stop is exit 3 with converged false.
  r = Run({"--csv", Csv("noisy.csv"), "--equation", "y = a + b*x", "--json", "--search"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["searched"], true);
  // The exponential with a budget of 3 stops before it converges. The JSON is still printed, with
  // "converged": false and exit status 3.
  r = Run({"--csv", Csv("noisy.csv"), "--equation", "y = a*exp(b*x)", "--json", "--max-evaluations", "3"});
  ASSERT_EQ(r.exitCode, 3) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["converged"], false);
}

TEST_F(ParvelaFitCli, StepOptionAndSixHourlySampling) {
  std::string growth = "t;n\n";
  // Logistic growth 8/(1 + 7 e^(-0.15 t)) sampled every 6 from 0 to 72 gives 13 rows. It starts at
  // 8/8 = 1, its smallest value, so x0 = 0 begins the integration at y(0) = min(y) = 1.
  for (int t = 0; t <= 72; t += 6) growth += std::to_string(t) + ";" + RealToText(8 / (1 + 7 * std::exp(-0.15 * t))) + "\n";
  WriteFile(dir / "growth6.csv", growth);
  RunResult r = Run({"--csv", Csv("growth6.csv"), "--equation", "y' = r*y*(1-y/k)", "--start", "r=0.1,k=5,x0=0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // r sits at index 2, after x0, and with the default step it comes back as 0.15 to within 1e-5.
  EXPECT_NEAR(ValueOf(r.lines[2], "r"), 0.15, 1e-5) << r.out;
  RunResult coarse = Run({"--csv", Csv("growth6.csv"), "--equation", "y' = r*y*(1-y/k)", "--start", "r=0.1,k=5,x0=0",
                          "--step", "6"});
  // A step of 6, the spacing of the rows, is accepted but warned about with exit 4, and the
  // message names the step.
  EXPECT_EQ(coarse.exitCode, 4) << coarse.err;
  EXPECT_NE(coarse.err.find("passo de integração 6"), std::string::npos) << coarse.err;
  // A zero, a negative and a non-numeric step are all command-line mistakes: exit 2 with the same
  // message.
  for (const char* bad : {"0", "-1", "abc"}) {
    RunResult refused = Run({"--csv", Csv("growth6.csv"), "--equation", "y' = r*y", "--step", bad});
    EXPECT_EQ(refused.exitCode, 2) << bad;
    EXPECT_NE(refused.err.find("--step espera um número positivo"), std::string::npos) << refused.err;
  }
}

TEST_F(ParvelaFitCli, HelpVersionAndListsOfTheDeliveredDatabase) {
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The help must name each option listed here.
  for (const char* option : {"--db", "--profile", "--csv", "--equation", "--library-equation", "--start", "--compare",
                             "--dynamic-profile", "--profile-equation", "--max-evaluations", "--step", "--search",
                             "--no-search", "--json", "--resdata", "--list-profiles", "--list-equations", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_NE(help.out.find("Exemplos:"), std::string::npos);
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The version line begins with the program's name and a space.
  EXPECT_EQ(version.out.rfind("parvela-fit ", 0), 0u) << version.out;

  const std::string db = DeliveredDatabase();
  // Lists the profiles of a database built from the schema and the example library.
  RunResult profiles = Run({"--db", db, "--list-profiles"});
  ASSERT_EQ(profiles.exitCode, 0) << profiles.err;
  // One header line and the two delivered profiles.
  ASSERT_EQ(profiles.lines.size(), 3u) << profiles.out;
  EXPECT_EQ(profiles.lines[0].rfind("id  nome", 0), 0u) << profiles.lines[0];
  // Only the start of the row is checked, including the spacing between id, name and the next two
  // columns.
  EXPECT_EQ(profiles.lines[1].rfind("1   Exemplo: crescimento a 25 °C (Gompertz)  2        25", 0), 0u) << profiles.lines[1];

  RunResult equations = Run({"--db", db, "--list-equations", "--json"});
  ASSERT_EQ(equations.exitCode, 0) << equations.err;
  const auto list = nlohmann::json::parse(equations.out);
  // Twelve library equations in id order; the first is Linear, with id 1.
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list[0]["id"], 1);
  EXPECT_EQ(list[0]["name"], "Linear");
  EXPECT_EQ(list[0]["equation"], "y = a + b*x");
  EXPECT_EQ(list[6]["equation"], "y' = mu*(1 - pow(10, y - min(y) - a))");

  RunResult both = Run({"--db", db, "--list-profiles", "--equation", "y = a"});
  // Listing and fitting in the same run is a command-line mistake.
  EXPECT_EQ(both.exitCode, 2);
}

TEST_F(ParvelaFitCli, LibraryEquationFitsLikeTheTypedOneFromItsStoredStarts) {
  const std::string db = DeliveredDatabase();
  // Selects the library equation by its name.
  RunResult library = Run({"--db", db, "--profile", "1", "--library-equation", "Gompertz modificado (Zwietering)"});
  ASSERT_EQ(library.exitCode, 0) << library.err;
  // The stored table (start values y0 2, a 5, mu 0.5, lag 3, and its bounds) typed on the command line.
  const StoredTable table = ReadTable(db, 2);
  ASSERT_FALSE(table.start.empty());
  std::vector<std::string> typedArgs = {"--db", db, "--profile", "1", "--equation",
                                        "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))", "--start",
                                        table.start};
  // --bounds is added only when some stored row has a bound.
  if (!table.bounds.empty()) typedArgs.insert(typedArgs.end(), {"--bounds", table.bounds});
  RunResult typed = Run(typedArgs);
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  // The library run and the typed run must print byte-identical reports.
  EXPECT_EQ(library.out, typed.out);
  RunResult libraryJson = Run({"--db", db, "--profile", "1", "--library-equation", "Gompertz modificado (Zwietering)",
                               "--json"});
  const auto starts = nlohmann::json::parse(libraryJson.out)["parameters"];
  // The starts follow the order y0, a, mu, lag, so indexes 0 and 3 hold the stored 2 and 3.
  EXPECT_EQ(starts[0]["start"], 2.0);
  EXPECT_EQ(starts[3]["start"], 3.0);
  // By id too, and a start on the command line overrides the stored one.
  RunResult byId = Run({"--db", db, "--profile", "1", "--library-equation", "2", "--start", "lag=2.5", "--json"});
  ASSERT_EQ(byId.exitCode, 0) << byId.err;
  EXPECT_EQ(nlohmann::json::parse(byId.out)["parameters"][3]["start"], 2.5);
  RunResult missing = Run({"--db", db, "--profile", "1", "--library-equation", "Não existe"});
  EXPECT_EQ(missing.exitCode, 1);
  // An unknown name exits with 1, and the message quotes the name.
  EXPECT_NE(missing.err.find("não há equação chamada 'Não existe'"), std::string::npos) << missing.err;
}

TEST_F(ParvelaFitCli, FixedParametersAndBoundsFromTheCommandLine) {
  // y = 3 - 0.5 x with a wobble: unbounded, b is near -0.5.
  std::string falling = "t;v\n";
  // Twelve rows of 3 - 0.5 i plus a sine wobble of amplitude 0.04. The fit is y = a + b*x, so b
  // lands near -0.5 when nothing bounds it.
  for (int i = 0; i < 12; ++i) falling += std::to_string(i) + ";" + RealToText(3 - 0.5 * i + 0.04 * std::sin(7.3 * i)) + "\n";
  WriteFile(dir / "falling.csv", falling);
  const std::vector<std::string> fit = {"--csv", Csv("falling.csv"), "--equation", "y = a + b*x"};
  // Appends the given options after the common CSV and equation arguments and runs the program.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = fit;
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  };

  // b is held at its start of -0.45. The report prints it exactly as given, and its standard-error
  // line says "fixo" for both figures.
  RunResult fixed = with({"--fix", "b", "--start", "b=-0.45"});
  ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
  EXPECT_EQ(fixed.lines[2], "b = -0.45");
  EXPECT_NE(std::find(fixed.lines.begin(), fixed.lines.end(), "Erro padrão de b = fixo; IC 95% = fixo"), fixed.lines.end())
      << fixed.out;
  RunResult fixedJson = with({"--fix", "b", "--start", "b=-0.45", "--json"});
  ASSERT_EQ(fixedJson.exitCode, 0) << fixedJson.err;
  // Each parameter carries a "fixed" flag. Fixed b has a null standard error, and it has no
  // "lower" key because no bound was given.
  const auto fj = nlohmann::json::parse(fixedJson.out)["parameters"];
  EXPECT_EQ(fj[0]["fixed"], false);
  EXPECT_EQ(fj[1]["fixed"], true);
  EXPECT_TRUE(fj[1]["std_error"].is_null());
  EXPECT_FALSE(fj[1].contains("lower"));

  // An active lower bound: b ends on it, with the warning and its exit status.
  RunResult bounded = with({"--bounds", "b=0:", "--json"});
  // b's unbounded optimum, near -0.5, lies below 0, so the bound holds b at exactly 0. The run
  // exits with 4 and a warning naming b. The JSON carries only "lower", because the upper side was
  // left empty, and a has no bound keys at all.
  ASSERT_EQ(bounded.exitCode, 4) << bounded.err;
  const auto bj = nlohmann::json::parse(bounded.out)["parameters"];
  EXPECT_EQ(bj[1]["value"], 0.0);
  EXPECT_EQ(bj[1]["lower"], 0.0);
  EXPECT_FALSE(bj[1].contains("upper"));
  EXPECT_FALSE(bj[0].contains("lower"));
  EXPECT_NE(bounded.err.find("'b' terminou no seu limite inferior"), std::string::npos) << bounded.err;
  // Both sides, the optimum inside: a clean fit.
  RunResult inside = with({"--bounds", "b=-2:5, a = -10:10", "--json"});
  ASSERT_EQ(inside.exitCode, 0) << inside.err;
  const auto ij = nlohmann::json::parse(inside.out)["parameters"];
  EXPECT_NEAR(ij[1]["value"].get<double>(), -0.5, 0.01);
  EXPECT_EQ(ij[1]["lower"], -2.0);
  EXPECT_EQ(ij[1]["upper"], 5.0);
  EXPECT_EQ(ij[0]["lower"], -10.0);

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--bounds", "b"}, "--bounds espera NOME=INFERIOR:SUPERIOR (um lado vazio não limita), não 'b'"},
      {{"--bounds", "b=1"}, "'b=1'"},
      {{"--bounds", "=0:1"}, "'=0:1'"},
      {{"--bounds", "b=0:1:2"}, "'b=0:1:2'"},
      {{"--bounds", "b=zero:1"}, "--bounds: o limite inferior de b não é um número: 'zero'"},
      {{"--bounds", "b=0:nan"}, "--bounds: o limite superior de b não é um número: 'nan'"},
      {{"--bounds", "b=2:1"}, "--bounds: o limite inferior de b é maior que o superior: 'b=2:1'"},
      {{"--bounds", "b=0:1,b=0:2"}, "--bounds dá limites para b mais de uma vez"},
      {{"--fix", "a,,b"}, "--fix espera nomes de parâmetros separados por vírgulas, não 'a,,b'"},
      {{"--fix", "b=1"}, "--fix espera nomes de parâmetros separados por vírgulas, não 'b=1'"},
  };
  // Every such text is a command-line mistake: exit 2 with nothing on standard output.
  for (const Bad& b : bad) {
    RunResult r = with(b.args);
    EXPECT_EQ(r.exitCode, 2) << b.args[1] << ": " << r.err;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A name the equation lacks, or a start outside its bounds, is a refused fit.
  RunResult unknown = with({"--fix", "q"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("'q'"), std::string::npos) << unknown.err;
  // A start of -1 lies outside 0 to 1. The refusal gives the name and the value.
  RunResult outside = with({"--bounds", "b=0:1", "--start", "b=-1"});
  EXPECT_EQ(outside.exitCode, 1);
  EXPECT_NE(outside.err.find("'b' (-1)"), std::string::npos) << outside.err;

  RunResult help = Run({"--help"});
  // The help shows the syntax of both options.
  EXPECT_NE(help.out.find("--fix NOME,..."), std::string::npos);
  EXPECT_NE(help.out.find("--bounds NOME=INF:SUP,..."), std::string::npos);
}

// A parameter that ends on its bound has no standard error or interval that holds: the plain
// report says "no limite", the JSON keeps its fields with nulls and says "on_bound"; a parameter
// inside its bounds keeps its figures.
TEST_F(ParvelaFitCli, AParameterOnItsBoundHasNoInterval) {
  // The same falling data as above, with b bounded below at 0, so b ends on its bound.
  std::string falling = "t;v\n";
  for (int i = 0; i < 12; ++i) falling += std::to_string(i) + ";" + RealToText(3 - 0.5 * i + 0.04 * std::sin(7.3 * i)) + "\n";
  WriteFile(dir / "falling.csv", falling);
  const std::vector<std::string> fit = {"--csv", Csv("falling.csv"), "--equation", "y = a + b*x", "--bounds", "b=0:"};
  RunResult plain = Run(fit);
  ASSERT_EQ(plain.exitCode, 4) << plain.err;
  // The report line of b, which sits on its bound, says "no limite" for both figures.
  EXPECT_NE(std::find(plain.lines.begin(), plain.lines.end(), "Erro padrão de b = no limite; IC 95% = no limite"),
            plain.lines.end())
      << plain.out;
  EXPECT_NE(plain.out.find("Erro padrão de a = "), std::string::npos);
  // a is not on a bound and keeps its numeric standard error.
  EXPECT_EQ(plain.out.find("Erro padrão de a = no limite"), std::string::npos) << plain.out;

  std::vector<std::string> json = fit;
  json.push_back("--json");
  RunResult bounded = Run(json);
  ASSERT_EQ(bounded.exitCode, 4) << bounded.err;
  const auto parameters = nlohmann::json::parse(bounded.out)["parameters"];
  // The JSON keeps std_error and ci95 for b as nulls and marks b "on_bound". a is marked false and
  // keeps a number and an interval array.
  EXPECT_EQ(parameters[1]["on_bound"], true);
  EXPECT_TRUE(parameters[1]["std_error"].is_null());
  EXPECT_TRUE(parameters[1]["ci95"].is_null());
  EXPECT_EQ(parameters[1]["value"], 0.0);
  EXPECT_EQ(parameters[0]["on_bound"], false);
  EXPECT_TRUE(parameters[0]["std_error"].is_number());
  EXPECT_TRUE(parameters[0]["ci95"].is_array());
}

// A differential fit starts its integration from y(0) = x0 + min(y): the reports give y(0) beside
// x0, with x0's standard error and x0's interval moved by min(y); an algebraic fit has none.
TEST_F(ParvelaFitCli, DifferentialReportsGiveYAtZero) {
  // Exponential growth from 3 with a wobble: min(y) = the first value, y(0) near 3, x0 near 0.
  std::string growth = "t;n\n";
  // Eight rows of 3 e^(0.3 t) plus 0.02 sin(5.1 t). Since sin 0 = 0, the t = 0 row is exactly 3,
  // and the curve rises from there, so 3 is min(y).
  for (int t = 0; t < 8; ++t) growth += std::to_string(t) + ";" + RealToText(3 * std::exp(0.3 * t) + 0.02 * std::sin(5.1 * t)) + "\n";
  WriteFile(dir / "growth.csv", growth);
  const double minY = 3;  // the row at t = 0
  RunResult json = Run({"--csv", Csv("growth.csv"), "--equation", "y' = r*y", "--json"});
  // Any status up to 4 is accepted: a report with or without warnings.
  ASSERT_LE(json.exitCode, 4) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  // x0 is the first parameter of a differential fit.
  ASSERT_EQ(j["parameters"][0]["name"], "x0");
  const double x0 = j["parameters"][0]["value"], x0Error = j["parameters"][0]["std_error"];
  const auto& initial = j["initial_value"];
  ASSERT_TRUE(initial.is_object()) << json.out;
  EXPECT_EQ(initial["name"], "y(0)");
  EXPECT_DOUBLE_EQ(initial["min_y"].get<double>(), minY);
  // y(0) is x0 plus min(y) = 3. Its standard error is x0's, unchanged, and each end of its
  // interval is x0's end plus 3; for example, x0 = 0.01 gives y(0) = 3.01.
  EXPECT_DOUBLE_EQ(initial["value"].get<double>(), x0 + minY);
  EXPECT_DOUBLE_EQ(initial["std_error"].get<double>(), x0Error);
  EXPECT_DOUBLE_EQ(initial["ci95"][0].get<double>(), j["parameters"][0]["ci95"][0].get<double>() + minY);
  EXPECT_DOUBLE_EQ(initial["ci95"][1].get<double>(), j["parameters"][0]["ci95"][1].get<double>() + minY);
  EXPECT_NEAR(initial["value"].get<double>(), 3, 0.05);

  RunResult plain = Run({"--csv", Csv("growth.csv"), "--equation", "y' = r*y"});
  ASSERT_LE(plain.exitCode, 4) << plain.err;
  // Finds the plain report line that starts with the formula for y(0).
  const auto line = std::find_if(plain.lines.begin(), plain.lines.end(),
                                 [](const std::string& l) { return l.rfind("y(0) = x0 + min(y) = ", 0) == 0; });
  ASSERT_NE(line, plain.lines.end()) << plain.out;
  // That line shows min(y) in parentheses, followed by y(0)'s standard error.
  EXPECT_NE(line->find("(min(y) = 3); Erro padrão de y(0) = "), std::string::npos) << *line;

  RunResult algebraic = Run({"--csv", Csv("growth.csv"), "--equation", "y = a*exp(b*x)", "--json"});
  // An algebraic equation has no integration start, so "initial_value" is null.
  EXPECT_TRUE(nlohmann::json::parse(algebraic.out)["initial_value"].is_null()) << algebraic.out;
}

TEST_F(ParvelaFitCli, LibraryEquationAppliesItsStoredFixedParametersAndBounds) {
  const std::string db = DeliveredDatabase();
  // Gompertz (equation 2) on profile 1 fits lag near 3.5 h: a stored lower bound of 3.8 is active,
  // and y0 is held at a stored 2.1.
  ExecSql(db, "UPDATE parametros SET fixed = 1, start = 2.1 WHERE eid = 2 AND name = 'y0';"
              "UPDATE parametros SET lower = 3.8, upper = NULL, start = 4 WHERE eid = 2 AND name = 'lag';");
  // Equation 2 is selected by id. The update above fixed y0 at 2.1 and gave lag a lower bound of
  // 3.8, with a start of 4 that satisfies it.
  const std::vector<std::string> base = {"--db", db, "--profile", "1", "--library-equation", "2", "--json"};
  RunResult stored = Run(base);
  // The stored bound is active, so the run exits with 4, and standard error has no "nota:" line.
  ASSERT_EQ(stored.exitCode, 4) << stored.err;
  EXPECT_EQ(stored.err.find("nota:"), std::string::npos) << stored.err;
  const auto sj = nlohmann::json::parse(stored.out)["parameters"];
  EXPECT_EQ(sj[0]["name"], "y0");
  EXPECT_EQ(sj[0]["fixed"], true);
  // y0 stays at the stored 2.1, and lag ends exactly on 3.8, which the JSON also reports as its
  // lower bound.
  EXPECT_EQ(sj[0]["value"], 2.1);
  EXPECT_EQ(sj[3]["name"], "lag");
  EXPECT_EQ(sj[3]["value"], 3.8);
  EXPECT_EQ(sj[3]["lower"], 3.8);
  EXPECT_NE(stored.err.find("'lag' terminou no seu limite inferior"), std::string::npos) << stored.err;

  // The command line's bounds replace the stored ones for lag only; y0 stays fixed.
  std::vector<std::string> freed = base;
  // "lag=0:" replaces the stored bounds of lag only. lag is then free to settle between 3 and 3.8,
  // and the run exits with 0.
  freed.insert(freed.end(), {"--bounds", "lag=0:"});
  RunResult overridden = Run(freed);
  ASSERT_EQ(overridden.exitCode, 0) << overridden.err;
  const auto oj = nlohmann::json::parse(overridden.out)["parameters"];
  EXPECT_EQ(oj[0]["fixed"], true);
  EXPECT_EQ(oj[0]["value"], 2.1);
  EXPECT_EQ(oj[3]["lower"], 0.0);
  EXPECT_GT(oj[3]["value"].get<double>(), 3);
  EXPECT_LT(oj[3]["value"].get<double>(), 3.8);
  // And --fix adds to the stored fixed ones.
  std::vector<std::string> moreFixed = freed;
  // --fix mu, with a start of 0.52, adds mu to the stored fixed y0. a, at index 1, stays free.
  moreFixed.insert(moreFixed.end(), {"--fix", "mu", "--start", "mu=0.52"});
  RunResult both = Run(moreFixed);
  ASSERT_EQ(both.exitCode, 0) << both.err;
  const auto mj = nlohmann::json::parse(both.out)["parameters"];
  EXPECT_EQ(mj[0]["fixed"], true);
  EXPECT_EQ(mj[2]["fixed"], true);
  EXPECT_EQ(mj[2]["value"], 0.52);
  EXPECT_EQ(mj[1]["fixed"], false);
}

TEST_F(ParvelaFitCli, CsvFromStandardInput) {
  const std::string data = ReadFile(dir / "linear.csv");
  // "-" reads the CSV from standard input. The exit status and standard output must match those of
  // the same file given by path.
  RunResult piped = Run({"--csv", "-", "--equation", "y = a + b*x"}, &data);
  RunResult file = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x"});
  EXPECT_EQ(piped.exitCode, file.exitCode);
  EXPECT_EQ(piped.out, file.out);
  ASSERT_FALSE(piped.lines.empty());
  const std::string broken = "t;v\n0;1\n1;\"2\n";
  RunResult bad = Run({"--csv", "-", "--equation", "y = a + b*x"}, &broken);
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("'entrada padrão', linha 3"), std::string::npos) << bad.err;
}



// The messages follow the locale: English unless LC_ALL, LC_MESSAGES or LANG (the first one set)
// asks for Portuguese. The JSON keys and figures and the exit codes do not change with it.
TEST_F(ParvelaFitCli, MessagesFollowTheLocale) {
  // --csv is given a folder, so the read fails with a message in either language and exit 1.
  const std::vector<std::string> folder = {"--csv", dir.string(), "--equation", "y = a*x"};
  const std::string english = "could not be read: it is a folder.";
  const std::string portuguese = "não foi possível ler o arquivo";
  struct Case {
    const char* locale;
    bool inEnglish;
  } cases[] = {
      {"LANG=en_US.UTF-8", true},
      {"LANG=C", true},
      {"", true},  // nothing set
      {"LANG=pt_BR.UTF-8", false},
      {"LANG=pt_PT", false},
      {"LC_ALL=pt_BR.UTF-8 LANG=en_US.UTF-8", false},
      {"LC_ALL=en_US.UTF-8 LANG=pt_BR.UTF-8", true},
      {"LC_MESSAGES=pt_BR.UTF-8 LANG=en_US.UTF-8", false},
      {"LC_MESSAGES=de_DE.UTF-8 LANG=pt_BR.UTF-8", true},
  };
  // The cases show the order of precedence: LC_ALL over LC_MESSAGES over LANG, with the first one
  // set deciding alone. A Portuguese locale, pt_PT included, gives Portuguese. Any other language,
  // German included, or no variable at all, gives English.
  for (const auto& c : cases) {
    // "-u LANG" goes into the env command before the case's settings, so LANG is unset unless the
    // case sets it again. With LC_ALL and LC_MESSAGES already cleared by Run, each case sees only
    // its own variables.
    RunResult r = Run(folder, nullptr, std::string("-u LANG ") + c.locale);
    EXPECT_EQ(r.exitCode, 1) << c.locale << ": " << r.err;
    // Lowercased byte by byte in the test's default C locale, so "Não" at the start of a message
    // still matches "não", and the UTF-8 bytes of ã are left as they are.
    std::string lower = r.err;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (c.inEnglish) {
      EXPECT_NE(r.err.find(english), std::string::npos) << c.locale << ": " << r.err;
    } else {
      EXPECT_NE(lower.find(portuguese), std::string::npos) << c.locale << ": " << r.err;
    }
  }

  // The same fit in both languages: the same JSON keys and figures.
  const std::vector<std::string> fit = {"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--json"};
  RunResult pt = Run(fit);
  RunResult en = Run(fit, nullptr, "LANG=en_US.UTF-8");
  ASSERT_EQ(pt.exitCode, en.exitCode) << en.err;
  // The warnings are translated text, so they are removed. Every other key and figure must be
  // equal in both languages.
  nlohmann::json a = nlohmann::json::parse(pt.out), b = nlohmann::json::parse(en.out);
  a.erase("warnings");
  b.erase("warnings");
  EXPECT_EQ(a, b);

  // Usage errors, the help, the report and its warnings, in English with their exit codes.
  const std::string inEnglish = "LANG=en_US.UTF-8";
  // An unknown option in English exits with 2, printing the message followed by the usage line.
  RunResult usage = Run({"--csv", Csv("linear.csv"), "--equation", "y = a*x", "--fast"}, nullptr, inEnglish);
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.err.find("unknown option: --fast"), std::string::npos) << usage.err;
  EXPECT_NE(usage.err.find("usage: parvela-fit"), std::string::npos) << usage.err;
  RunResult help = Run({"--help"}, nullptr, inEnglish);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Examples:"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Exemplos:"), std::string::npos) << help.out;
  RunResult report = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x"}, nullptr, inEnglish);
  ASSERT_EQ(report.exitCode, 0) << report.err;
  EXPECT_NE(report.out.find("R² (Adjusted) = "), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("Mean Error = "), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("Standard error of a = "), std::string::npos) << report.out;
  // No Portuguese caption may remain in the English report.
  for (const char* portuguese : {"Erro padrão", "Erro Medio", "Ajustado", "Soma dos quadrados"})
    EXPECT_EQ(report.out.find(portuguese), std::string::npos) << portuguese << "\n" << report.out;
  // Two rows for two parameters: a warning, exit 4 as in Portuguese.
  WriteFile(dir / "two.csv", "x;y\n1;2\n2;5\n");
  RunResult warned = Run({"--csv", Csv("two.csv"), "--equation", "y = a + b*x"}, nullptr, inEnglish);
  EXPECT_EQ(warned.exitCode, 4) << warned.err;
  // The English warning carries the prefix "parvela-fit: warning:" and still exits with 4.
  EXPECT_NE(warned.err.find("parvela-fit: warning: No degrees of freedom (2 rows for 2 parameters)"), std::string::npos)
      << warned.err;
  RunResult listing = Run({"--db", DeliveredDatabase(), "--list-profiles"}, nullptr, inEnglish);
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  // The profile list's header is translated too.
  EXPECT_EQ(listing.lines[0].rfind("id  name", 0), 0u) << listing.out;
}

// --- several profiles at once ---

std::vector<std::string> SplitCells(const std::string& line) {
  // Cuts at every ';' and keeps empty cells, a trailing one included: "a;;b;" gives "a", "", "b"
  // and "". A ';' inside a quoted cell is cut as well, which is why refused rows are checked
  // against at least, not exactly, the header's count.
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t semicolon; (semicolon = line.find(';', start)) != std::string::npos; start = semicolon + 1)
    cells.push_back(line.substr(start, semicolon - start));
  cells.push_back(line.substr(start));
  return cells;
}

// Noisy exponential decay, `rows` rows from t = 0, as a CSV file of the fixture's folder.
void WriteDecay(const fs::path& path, double rate, int rows) {
  // Rows of 4 e^(-rate t) + 1 plus 0.05 sin(3.7 t + rate), so files with different rates also
  // differ in their wobble. The third column, w, cycles through 1, 2, 3 as a weight. Two rows are
  // too few for three parameters.
  std::string csv = "t;n;w\n";
  for (int i = 0; i < rows; ++i)
    csv += std::to_string(i) + ";" + RealToText(4 * std::exp(-rate * i) + 1 + 0.05 * std::sin(3.7 * i + rate)) + ";" +
           std::to_string(1 + i % 3) + "\n";
  WriteFile(path, csv);
}

// Three parameters a, k and c, in the order the batch table gives their columns.
const char* const kDecay = "y = a*exp(0 - k*x) + c";

TEST_F(ParvelaFitCli, BatchOfFilesGivesOneTableRowPerFileAsEachFitsAlone) {
  WriteDecay(dir / "slow.csv", 0.2, 12);
  WriteDecay(dir / "fast.csv", 0.6, 12);
  WriteDecay(dir / "short.csv", 0.4, 2);
  // The 'x' sits in the second data row, column n, so this file is refused at that cell.
  WriteFile(dir / "text.csv", "t;n;w\n0;5;1\n1;x;1\n2;3;1\n3;2.5;1\n");
  const std::vector<std::string> files = {"slow.csv", "short.csv", "fast.csv", "text.csv"};
  std::vector<std::string> args = {"--equation", kDecay, "--start", "a=4,k=0.3,c=1"};
  for (const std::string& f : files) args.insert(args.end(), {"--csv", Csv(f)});
  RunResult batch = Run(args);
  // Two of the four files are refused, and the batch reports the worst status among the fits.
  EXPECT_EQ(batch.exitCode, 1) << batch.err;  // the worst of the fits: two are refused
  // One header plus one line for every file, refused files included, in the order the files were
  // given.
  ASSERT_EQ(batch.lines.size(), files.size() + 1) << batch.out;
  const std::vector<std::string> header = SplitCells(batch.lines[0]);
  const std::vector<std::string> expected = {"Perfil", "Id",   "a",    "EP a",      "k",        "EP k",  "c",
                                             "EP c",   "R²",   "RMSE", "AICc",      "Convergiu", "Situação", "Avisos"};
  EXPECT_EQ(header, expected);
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const std::vector<std::string> cells = SplitCells(batch.lines[i + 1]);
    ASSERT_GE(cells.size(), expected.size());
    // For a file, the Profile cell is the path as given, and the Id cell is its 1-based position
    // on the command line.
    EXPECT_EQ(cells[0], Csv(files[i]));
    EXPECT_EQ(cells[1], std::to_string(i + 1));
    // Each file is fitted again on its own. The batch cells must equal that run's figures as
    // RealToText renders them, which shows the batch fits each file independently of the others.
    RunResult alone = Run({"--csv", Csv(files[i]), "--equation", kDecay, "--start", "a=4,k=0.3,c=1", "--json"});
    if (files[i] == "short.csv" || files[i] == "text.csv") {
      EXPECT_EQ(alone.exitCode, 1);
      EXPECT_EQ(cells[12], "recusado");
      EXPECT_EQ(cells[2], "");
      // A refused row leaves its figures empty, says "recusado", and gives the reason in the last
      // cell; standard error names the file too.
      EXPECT_NE(cells[13].find(files[i] == "short.csv" ? "pelo menos 3 linhas" : "linha 2, coluna 2"), std::string::npos)
          << cells[13];
      EXPECT_NE(batch.err.find(Csv(files[i]) + ": ajuste recusado"), std::string::npos) << batch.err;
      continue;
    }
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const auto fit = nlohmann::json::parse(alone.out);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(cells[2 + 2 * k], RealToText(fit["parameters"][k]["value"].get<double>())) << k;
      EXPECT_EQ(cells[3 + 2 * k], RealToText(fit["parameters"][k]["std_error"].get<double>())) << k;
    }
    EXPECT_EQ(cells[8], RealToText(fit["statistics"]["r2"].get<double>()));
    EXPECT_EQ(cells[9], RealToText(fit["statistics"]["rmse"].get<double>()));
    EXPECT_EQ(cells[10], RealToText(fit["statistics"]["aicc"].get<double>()));
    // A fitted row says "sim" under Convergiu and "ok" under Situação.
    EXPECT_EQ(cells[11], "sim");
    EXPECT_EQ(cells[12], "ok");
  }
}

TEST_F(ParvelaFitCli, BatchJsonIsTheArrayOfTheSingleFitObjects) {
  WriteDecay(dir / "slow.csv", 0.2, 12);
  WriteDecay(dir / "fast.csv", 0.6, 12);
  // The middle file does not exist.
  RunResult batch = Run({"--csv", Csv("slow.csv"), "--csv", Csv("missing.csv"), "--csv", Csv("fast.csv"), "--equation",
                         kDecay, "--start", "a=4,k=0.3,c=1", "--bounds", "k=0:", "--json"});
  EXPECT_EQ(batch.exitCode, 1) << batch.err;
  const auto list = nlohmann::json::parse(batch.out);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 3u);
  // The refused entry keeps its place in the array, with its path, status "refused" and a
  // non-empty error.
  EXPECT_EQ(list[1]["file"], Csv("missing.csv"));
  EXPECT_EQ(list[1]["status"], "refused");
  EXPECT_FALSE(list[1]["error"].get<std::string>().empty());
  for (size_t i : {size_t(0), size_t(2)}) {
    const std::string file = i == 0 ? "slow.csv" : "fast.csv";
    RunResult alone = Run({"--csv", Csv(file), "--equation", kDecay, "--start", "a=4,k=0.3,c=1", "--bounds", "k=0:", "--json"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    // Once "file" and "status" are removed, each fitted entry must equal that file's single-fit
    // JSON exactly.
    nlohmann::json entry = list[i];
    EXPECT_EQ(entry["file"], Csv(file));
    EXPECT_EQ(entry["status"], "ok");
    entry.erase("file");
    entry.erase("status");
    EXPECT_EQ(entry, nlohmann::json::parse(alone.out)) << file;
  }
}

TEST_F(ParvelaFitCli, BatchExitStatusIsTheWorstOfTheFits) {
  WriteDecay(dir / "good.csv", 0.3, 12);
  // From the cases below: a refusal (1) outranks both a budget stop (3) and a warning (4), a
  // warning outranks a clean 0, and with no refusal, fits that all stop at the budget give 3.
  WriteDecay(dir / "exact.csv", 0.3, 3);  // as many rows as parameters: fitted, with warnings
  WriteDecay(dir / "short.csv", 0.3, 2);
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> extra;
    int exitCode;
  } cases[] = {
      {{"good.csv", "good.csv"}, {}, 0},
      {{"good.csv", "exact.csv"}, {}, 4},
      {{"exact.csv", "good.csv", "short.csv"}, {}, 1},
      {{"good.csv", "good.csv"}, {"--max-evaluations", "3"}, 3},
      {{"short.csv", "good.csv"}, {"--max-evaluations", "3"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--equation", kDecay, "--start", "a=4,k=0.3,c=1"};
    for (const std::string& f : c.files) args.insert(args.end(), {"--csv", Csv(f)});
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RunResult r = Run(args);
    // Every case has at least two files, so c.files[1] exists.
    EXPECT_EQ(r.exitCode, c.exitCode) << c.files[0] << " " << c.files[1] << ": " << r.err;
    // The table is printed in every case, refused rows included.
    EXPECT_EQ(r.lines.size(), c.files.size() + 1);
  }
}

TEST_F(ParvelaFitCli, AllProfilesKeepsProfilesOfTheSameNameApartById) {
  const std::string db = DeliveredDatabase();
  // A second profile named like the first, holding the first's rows shifted by 1.
  ExecSql(db,
          "INSERT INTO perfis(pid,rowcount,colcount,name,params) SELECT 3,rowcount,colcount,name,params FROM perfis "
          "WHERE pid = 1; INSERT INTO dados(pid,rid,fid,c01,c02) SELECT pid + 1000,rid,3,c01,c02 + 1 FROM dados WHERE "
          "fid = 1;");
  // Profile 3 copies profile 1's counts, name and captions. Its rows copy profile 1's with c02
  // raised by 1, fid 3, and pid moved up by 1000 so that the copied rows' keys stay distinct.
  RunResult r = Run({"--db", db, "--all-profiles", "--equation", "y = a + b*x", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto list = nlohmann::json::parse(r.out);
  // Three profiles in id order: the two delivered ones and the copy.
  ASSERT_EQ(list.size(), 3u);
  const std::string name = "Exemplo: crescimento a 25 °C (Gompertz)";
  const int ids[] = {1, 2, 3};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list[i]["profile"]["id"], ids[i]);
  EXPECT_EQ(list[0]["profile"]["name"], name);
  EXPECT_EQ(list[2]["profile"]["name"], name);
  EXPECT_EQ(list[1]["profile"]["name"], "Exemplo: histórico de temperatura");
  // Raising every y by 1 raises the intercept by 1 and leaves the slope unchanged.
  EXPECT_NEAR(list[2]["parameters"][0]["value"].get<double>(), list[0]["parameters"][0]["value"].get<double>() + 1, 1e-9);
  EXPECT_NEAR(list[2]["parameters"][1]["value"].get<double>(), list[0]["parameters"][1]["value"].get<double>(), 1e-9);
  // By name, the profile is ambiguous; by id, each is its own, and the table names both.
  RunResult byName = Run({"--db", db, "--profile", name, "--profile", "2", "--equation", "y = a + b*x"});
  // The name matches profiles 1 and 3, so that entry is a refused row on standard output, and the
  // batch exits with 1.
  EXPECT_EQ(byName.exitCode, 1);
  EXPECT_NE(byName.out.find("recusado"), std::string::npos) << byName.out;
  RunResult byId = Run({"--db", db, "--profile", "3", "--profile", "1", "--equation", "y = a + b*x"});
  ASSERT_EQ(byId.exitCode, 0) << byId.err;
  ASSERT_EQ(byId.lines.size(), 3u);
  // Given by id, the rows follow the command line's order, 3 then 1, and the Id cell holds the
  // stored profile's id.
  EXPECT_EQ(byId.lines[1].rfind(name + ";3;", 0), 0u) << byId.lines[1];
  EXPECT_EQ(byId.lines[2].rfind(name + ";1;", 0), 0u) << byId.lines[2];
  // Files and stored profiles mix, in the command line's order.
  RunResult mixed = Run({"--db", db, "--csv", Csv("linear.csv"), "--profile", "3", "--equation", "y = a + b*x"});
  ASSERT_EQ(mixed.exitCode, 0) << mixed.err;
  ASSERT_EQ(mixed.lines.size(), 3u);
  // linear.csv comes first, so its Id cell is its position, 1. Its a cell reads 2, the intercept
  // of y = 2 + 0.5 x. The stored profile keeps its own id, 3.
  EXPECT_EQ(mixed.lines[1].rfind(Csv("linear.csv") + ";1;2;", 0), 0u) << mixed.lines[1];
  EXPECT_EQ(mixed.lines[2].rfind(name + ";3;", 0), 0u) << mixed.lines[2];
}

// Profile names that a spreadsheet program would run as formulas reach the batch table with a
// leading quote, so that opening the table runs nothing.
TEST_F(ParvelaFitCli, BatchTableNeutralisesFormulaNames) {
  const std::string db = DeliveredDatabase();
  // Inside the SQL literal each doubled quote stands for one, so the stored names start with '='
  // and with '@'.
  ExecSql(db,
          "UPDATE perfis SET name = '=cmd|'' /C calc''!A0' WHERE pid = 1;"
          "UPDATE perfis SET name = '@SUM(1+1)' WHERE pid = 2;");
  RunResult r = Run({"--db", db, "--profile", "1", "--profile", "2", "--equation", "y = a + b*x"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 3u) << r.out;
  // The table cell gains a leading single quote; the rest of the name is kept as stored.
  EXPECT_EQ(r.lines[1].rfind("'=cmd|' /C calc'!A0;1;", 0), 0u) << r.lines[1];
  EXPECT_EQ(r.lines[2].rfind("'@SUM(1+1);2;", 0), 0u) << r.lines[2];
}

TEST_F(ParvelaFitCli, WeightsByColumnNumberOrCaptionCountAsRepeatedRows) {
  WriteDecay(dir / "weighted.csv", 0.3, 12);
  // The same rows, each written as many times as its weight.
  std::string repeated = "t;n;w\n";
  std::istringstream lines(ReadFile(dir / "weighted.csv"));
  std::string line;
  // Skips the header line, which repeated.csv already has.
  std::getline(lines, line);
  while (std::getline(lines, line))
    for (int64_t k = 0; k < TextToInt(SplitCells(line)[2]); ++k) repeated += line + "\n";
  WriteFile(dir / "repeated.csv", repeated);
  // Returns a null JSON when the run fails, so the is_null check below stops that option's loop.
  auto fit = [&](const std::string& file, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--csv", Csv(file), "--equation", kDecay, "--start", "a=4,k=0.3,c=1", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
  };
  const auto reference = fit("repeated.csv", {});
  const auto plain = fit("weighted.csv", {});
  // The weight column given by number, by caption, and in the "--weights=w" form must all behave
  // alike.
  for (const std::vector<std::string>& option : {std::vector<std::string>{"--weights", "3"},
                                                 std::vector<std::string>{"--weights", "w"},
                                                 std::vector<std::string>{"--weights=w"}}) {
    SCOPED_TRACE(option.back());
    const auto weighted = fit("weighted.csv", option);
    ASSERT_FALSE(weighted.is_null());
    for (size_t k = 0; k < 3; ++k) {
      const double v = weighted["parameters"][k]["value"].get<double>();
      // The weighted fit must match the repeated rows to 1e-8 relative, and it must differ from
      // the unweighted fit by more than 1e-6 relative, so the weights both work and matter.
      EXPECT_NEAR(v, reference["parameters"][k]["value"].get<double>(), 1e-8 * std::abs(v)) << k;
      EXPECT_GT(std::abs(v - plain["parameters"][k]["value"].get<double>()), 1e-6 * std::abs(v)) << k;
    }
    EXPECT_NEAR(weighted["statistics"]["r2"].get<double>(), reference["statistics"]["r2"].get<double>(), 1e-10);
  }

  struct Bad {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } bad[] = {
      {{"--weights", "4"}, 1, "A coluna de pesos (4) deve estar entre 1 e 3"},
      {{"--weights", "peso"}, 1, "--weights: não há coluna chamada 'peso' (colunas: t, n, w)"},
      {{"--weights", "0"}, 2, "--weights espera um número de coluna a partir de 1"},
      {{"--weights", "2"}, 0, ""},  // the n column: positive values, a valid if odd weight
      {{"--weights", "w", "--weights-se", "w"}, 2, "dê no máximo um de --weights e --weights-se"},
  };
  for (const Bad& b : bad) {
    std::vector<std::string> args = {"--csv", Csv("weighted.csv"), "--equation", kDecay, "--start", "a=4,k=0.3,c=1"};
    args.insert(args.end(), b.args.begin(), b.args.end());
    RunResult r = Run(args);
    // A status of 4 counts as 0, because the n-column case may still end with warnings. Its empty
    // message is found at offset 0 in any standard error.
    EXPECT_EQ(r.exitCode == 0 || r.exitCode == 4 ? 0 : r.exitCode, b.exitCode) << b.args[1] << ": " << r.err;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
  }
  // A weight that is not a positive number is refused with its row and column.
  std::string zero = ReadFile(dir / "weighted.csv");
  // Replaces the whole t = 2 row, from just after the newline before "2;" up to its own newline,
  // with "2;3.5;0". The zero weight is then in the third data row and the third column, where the
  // message places it.
  zero.replace(zero.find("\n2;") + 1, zero.find('\n', zero.find("\n2;") + 1) - zero.find("\n2;") - 1, "2;3.5;0");
  WriteFile(dir / "zero.csv", zero);
  RunResult refused = Run({"--csv", Csv("zero.csv"), "--equation", kDecay, "--weights", "w"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Peso inválido na linha 3, coluna 3 (w): '0'"), std::string::npos) << refused.err;
  // --weights-se refuses the same zero, with the same row and column.
  RunResult refusedSe = Run({"--csv", Csv("zero.csv"), "--equation", kDecay, "--weights-se", "3"});
  EXPECT_EQ(refusedSe.exitCode, 1);
  EXPECT_NE(refusedSe.err.find("na linha 3, coluna 3 (w): '0'"), std::string::npos) << refusedSe.err;
}

TEST_F(ParvelaFitCli, BatchCommandLineMistakes) {
  WriteDecay(dir / "a.csv", 0.3, 12);
  const std::string db = DeliveredDatabase();
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--all-profiles", "--csv", Csv("a.csv")}, "--all-profiles já escolhe os perfis"},
      {{"--csv", Csv("a.csv"), "--csv", Csv("a.csv"), "--compare", "y = a*x"}, "--compare serve a um perfil só"},
      {{"--csv", Csv("a.csv"), "--csv", Csv("a.csv"), "--resdata", Csv("r.csv")}, "--resdata serve a um perfil só"},
      {{"--csv", "-", "--csv", "-"}, "--csv - (a entrada padrão) só pode ser dada uma vez"},
      {{"--all-profiles", "--all-profiles"}, "--all-profiles foi dada mais de uma vez"},
      {{}, "dê --profile, --csv ou --all-profiles"},
  };
  for (const Bad& b : bad) {
    // Every case gets --db and an equation first, so only its own options make the mistake; the
    // empty case simply lacks a source.
    std::vector<std::string> args = {"--db", db, "--equation", "y = a + b*x"};
    args.insert(args.end(), b.args.begin(), b.args.end());
    RunResult r = Run(args);
    // Each mistake exits with 2 and prints nothing on standard output.
    EXPECT_EQ(r.exitCode, 2) << b.message << ": " << r.err;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  RunResult help = Run({"--help"});
  // The help names the batch options and has a section for several profiles.
  for (const char* option : {"--all-profiles", "--weights COLUNA", "--weights-se COLUNA", "Vários perfis"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A batch in English: the table's words and the refusals follow the language, the figures do not,
// and the standard errors keep the captions of a results profile ("EP a"), which a later
// --weights-se names the same way in either language.
TEST_F(ParvelaFitCli, BatchTableAndMistakesInEnglish) {
  WriteDecay(dir / "slow.csv", 0.2, 12);
  WriteDecay(dir / "short.csv", 0.4, 2);
  const std::string inEnglish = "LANG=en_US.UTF-8";
  const std::vector<std::string> args = {"--csv",  Csv("slow.csv"), "--csv",   Csv("short.csv"),
                                         "--equation", kDecay,      "--start", "a=4,k=0.3,c=1"};
  // The same batch is run in English and in Portuguese: one file that fits and one that is
  // refused.
  RunResult en = Run(args, nullptr, inEnglish);
  RunResult pt = Run(args);
  EXPECT_EQ(en.exitCode, 1) << en.err;
  EXPECT_EQ(pt.exitCode, 1) << pt.err;
  ASSERT_EQ(en.lines.size(), 3u) << en.out;
  ASSERT_EQ(pt.lines.size(), 3u) << pt.out;
  const std::vector<std::string> header = {"Profile", "Id",   "a",    "EP a",      "k",      "EP k",   "c",
                                           "EP c",    "R²",   "RMSE", "AICc",      "Converged", "Status", "Warnings"};
  EXPECT_EQ(SplitCells(en.lines[0]), header);
  const std::vector<std::string> fitted = SplitCells(en.lines[1]), refused = SplitCells(en.lines[2]);
  ASSERT_EQ(fitted.size(), header.size()) << en.lines[1];
  ASSERT_GE(refused.size(), header.size()) << en.lines[2];  // the quoted reason may hold a ";"
  // The fitted row reads "yes" and "ok". The refused row reads "no" and "refused" and gives the
  // English reason, and standard error repeats it after "fit refused".
  EXPECT_EQ(fitted[11], "yes");
  EXPECT_EQ(fitted[12], "ok");
  EXPECT_EQ(refused[11], "no");
  EXPECT_EQ(refused[12], "refused");
  EXPECT_NE(refused[13].find("At least 3 data rows are needed to fit 3 parameters"), std::string::npos) << refused[13];
  EXPECT_NE(en.err.find("parvela-fit: " + Csv("short.csv") + ": fit refused: At least 3 data rows"), std::string::npos)
      << en.err;
  // The same figures as the Portuguese table, cell by cell.
  const std::vector<std::string> fittedPt = SplitCells(pt.lines[1]);
  ASSERT_EQ(fittedPt.size(), header.size());
  // Cells 0 to 10 (path, id and figures) do not depend on the language.
  for (size_t c = 0; c <= 10; ++c) EXPECT_EQ(fitted[c], fittedPt[c]) << header[c];
  EXPECT_EQ(SplitCells(pt.lines[2])[12], "recusado");

  // A batch's command-line mistake, with the English usage; a weight column one file lacks marks its row.
  RunResult compare = Run({"--csv", Csv("slow.csv"), "--csv", Csv("slow.csv"), "--equation", kDecay, "--compare", "y = a*x"},
                          nullptr, inEnglish);
  // A batch given --compare in English exits with 2. The message comes first, then the usage line,
  // which also names --all-profiles.
  EXPECT_EQ(compare.exitCode, 2);
  EXPECT_NE(compare.err.find("parvela-fit: --compare is for a single profile, not for a batch fit\nusage: parvela-fit"),
            std::string::npos)
      << compare.err;
  EXPECT_NE(compare.err.find("--all-profiles"), std::string::npos) << compare.err;
  // This file has no column w, so --weights w can only refuse it.
  WriteFile(dir / "noweights.csv", "t;n\n0;5\n1;4\n2;3.5\n3;3\n4;2.8\n");
  RunResult weights = Run({"--csv", Csv("slow.csv"), "--csv", Csv("noweights.csv"), "--equation", kDecay, "--start",
                           "a=4,k=0.3,c=1", "--weights", "w"},
                          nullptr, inEnglish);
  // Only that file's row is refused. The batch exits with 1, and the other row stays "ok".
  EXPECT_EQ(weights.exitCode, 1) << weights.err;
  ASSERT_EQ(weights.lines.size(), 3u) << weights.out;
  const std::vector<std::string> missing = SplitCells(weights.lines[2]);
  // Exactly the header's count: this reason holds no ';'.
  ASSERT_EQ(missing.size(), header.size()) << weights.lines[2];
  EXPECT_EQ(missing[12], "refused");
  // A cell starting with "-" that is no number gets the quote that keeps spreadsheets from running it.
  EXPECT_EQ(missing[13], "'--weights: there is no column named 'w' (columns: t, n)");
  EXPECT_EQ(SplitCells(weights.lines[1])[12], "ok") << weights.lines[1];
}

// --- predictions ---

std::vector<std::string> Fields(const std::string& line) {
  // Splitting with getline drops a final empty field, so "1;2;" gives "1" and "2", unlike
  // SplitCells. Here every cell of a prediction row holds a number.
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
  return fields;
}

// Parses with the program's own text-to-number conversion.
double Number(const std::string& text) { return static_cast<double>(TextToReal(text)); }

TEST_F(ParvelaFitCli, PredictsTheDeliveredGrowthCurveWithBandsAndTheTimeToARise) {
  const std::string db = DeliveredDatabase();
  // 0:30:2 gives x = 0, 2, …, 30, sixteen points. "+3" asks when the curve rises 3 above its value
  // at x = 0.
  const std::vector<std::string> args = {"--db", db, "--profile", "1", "--library-equation",
                                         "Gompertz modificado (Zwietering)", "--predict", "0:30:2",
                                         "--prediction-band", "--reach", "+3"};
  RunResult plain = Run(args);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  auto header = std::find(plain.lines.begin(), plain.lines.end(),
                          "x;y;IC 95% inferior;IC 95% superior;IP 95% inferior;IP 95% superior");
  ASSERT_NE(header, plain.lines.end()) << plain.out;
  // The table's title line comes right before its header.
  EXPECT_EQ(*(header - 1), "Previsão (faixas de 95% pelo método delta)");
  std::vector<std::vector<double>> rows;
  // Rows are read until the first empty line or the end of the output.
  for (auto line = header + 1; line != plain.lines.end() && !line->empty(); ++line) {
    std::vector<double> row;
    for (const std::string& f : Fields(*line)) row.push_back(Number(f));
    ASSERT_EQ(row.size(), 6u) << *line;
    rows.push_back(row);
  }
  // Sixteen rows, one per point of 0:30:2.
  ASSERT_EQ(rows.size(), 16u);
  // In every row the confidence band brackets y, and the prediction band lies outside the
  // confidence band on both sides.
  for (const auto& row : rows) {
    EXPECT_LT(row[2], row[1]);
    EXPECT_GT(row[3], row[1]);
    EXPECT_LT(row[4], row[2]);
    EXPECT_GT(row[5], row[3]);
  }

  std::vector<std::string> jsonArgs = args;
  jsonArgs.push_back("--json");
  RunResult json = Run(jsonArgs);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const nlohmann::json out = nlohmann::json::parse(json.out);
  const nlohmann::json& prediction = out.at("prediction");
  EXPECT_EQ(prediction.at("method"), "delta");
  EXPECT_EQ(prediction.at("confidence"), 0.95);
  ASSERT_EQ(prediction.at("points").size(), rows.size());
  // Picks each value by name. Any name other than y0, a and mu goes to lag, the fourth parameter.
  double y0 = 0, a = 0, mu = 0, lag = 0;
  for (const auto& p : out.at("parameters")) {
    const std::string name = p.at("name");
    const double v = p.at("value");
    (name == "y0" ? y0 : name == "a" ? a : name == "mu" ? mu : lag) = v;
  }
  // The same curve, with e computed as exp(1.0). The predicted y must match it to within 1e-9.
  auto gompertz = [&](double x) { return y0 + a * std::exp(-std::exp(mu * std::exp(1.0) / a * (lag - x) + 1)); };
  for (size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& point = prediction.at("points")[i];
    // Point i lies at x = 2i.
    EXPECT_DOUBLE_EQ(point.at("x").get<double>(), 2.0 * i);
    EXPECT_NEAR(point.at("y").get<double>(), gompertz(2.0 * i), 1e-9);
    // The JSON and text figures agree to 1e-12 relative, so the text keeps nearly full precision.
    EXPECT_NEAR(point.at("upper").get<double>(), rows[i][3], 1e-12 * std::abs(rows[i][3]));
    EXPECT_NEAR(point.at("prediction_lower").get<double>(), rows[i][4], 1e-12 * std::abs(rows[i][4]));
  }
  const nlohmann::json& reach = prediction.at("reach");
  EXPECT_TRUE(reach.at("rise").get<bool>());
  EXPECT_TRUE(reach.at("reached").get<bool>());
  // The level is the model's value at 0 plus 3. The curve meets that level at the reported x, and
  // the interval brackets that x.
  EXPECT_NEAR(reach.at("level").get<double>(), gompertz(0) + 3, 1e-9);
  const double x = reach.at("x");
  EXPECT_NEAR(gompertz(x), gompertz(0) + 3, 1e-9);
  EXPECT_LT(reach.at("ci95")[0].get<double>(), x);
  EXPECT_GT(reach.at("ci95")[1].get<double>(), x);
  // The plain report line, built from the JSON's numbers, must appear word for word.
  const std::string line = "Tempo até y = " + RealToText(reach.at("level").get<double>()) + ": " + RealToText(x) +
                           " (IC 95%: " + RealToText(reach.at("ci95")[0].get<double>()) + " a " +
                           RealToText(reach.at("ci95")[1].get<double>()) + ")";
  EXPECT_NE(std::find(plain.lines.begin(), plain.lines.end(), line), plain.lines.end()) << plain.out;
}

TEST_F(ParvelaFitCli, TheBootstrapFollowsItsSeed) {
  const std::string db = DeliveredDatabase();
  auto run = [&](const std::string& bootstrap) {
    return Run({"--db", db, "--profile", "1", "--library-equation", "Gompertz modificado (Zwietering)", "--predict",
                "0:24:6", "--reach", "5", "--bootstrap", bootstrap, "--json"});
  };
  // "40:9" asks for 40 resamples with seed 9.
  RunResult first = run("40:9"), again = run("40:9"), other = run("40:10");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json a = nlohmann::json::parse(first.out).at("prediction");
  const nlohmann::json b = nlohmann::json::parse(again.out).at("prediction");
  const nlohmann::json c = nlohmann::json::parse(other.out).at("prediction");
  EXPECT_EQ(a.at("method"), "bootstrap");
  EXPECT_EQ(a.at("bootstrap").at("seed"), 9);
  EXPECT_EQ(a.at("bootstrap").at("resamples"), 40);
  EXPECT_EQ(a.at("bootstrap").at("failed"), 0);
  // The same seed gives an identical prediction block. Another seed changes the points, but not
  // the reach time itself.
  EXPECT_EQ(a, b);
  EXPECT_NE(a.at("points"), c.at("points"));
  EXPECT_EQ(a.at("reach").at("x"), c.at("reach").at("x"));
}

TEST_F(ParvelaFitCli, ALevelNeverReachedIsSaidSo) {
  // linear.csv: y = 2 + 0.5 x for x = 0 .. 7, so y stays below 5.5.
  RunResult r = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--reach", "100"});
  // Without --predict, the search range is the data's x, 0 to 7, and the message states it.
  EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "A curva não chega a y = 100 entre x = 0 e x = 7"), r.lines.end())
      << r.out << r.err;
  RunResult json = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--reach", "100", "--json"});
  const nlohmann::json reach = nlohmann::json::parse(json.out).at("prediction").at("reach");
  // When the level is not reached, x and its interval are null.
  EXPECT_FALSE(reach.at("reached").get<bool>());
  EXPECT_TRUE(reach.at("x").is_null());
  EXPECT_TRUE(reach.at("ci95").is_null());
  // Within the data the level is found without --predict.
  RunResult found = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--reach", "4", "--json"});
  // 2 + 0.5 · 4 = 4, so level 4 is crossed at x = 4, inside the data.
  EXPECT_NEAR(nlohmann::json::parse(found.out).at("prediction").at("reach").at("x").get<double>(), 4, 1e-9);
}

TEST_F(ParvelaFitCli, AWarmerPredictionProfileShortensTheTime) {
  // The delivered temperature factor ((T - 2)/23)² is 1 at 25 °C and 4 at 48 °C.
  const std::string db = DeliveredDatabase();
  // Constant temperatures of 25 and 48 over 0 to 48.
  WriteFile(dir / "t25.csv", "Tempo;T\n0;25\n48;25\n");
  WriteFile(dir / "t48.csv", "Tempo;T\n0;48\n48;48\n");
  auto run = [&](const std::string& profile) {
    // A step of 0.0625 keeps the integration fine. "+2" asks for the time of a rise of 2.
    std::vector<std::string> args = {"--db", db, "--profile", "1", "--library-equation",
                                      "Crescimento sem fase lag (diferencial, ymax = min(y) + a)", "--dynamic-profile",
                                      "2", "--profile-equation", "y = ((y - 2.0)/23.0)*((y - 2.0)/23.0)", "--step",
                                      "0.0625", "--reach", "+2", "--json"};
    // Without a file, no --prediction-csv is given, and the prediction keeps the profile the fit
    // used.
    if (!profile.empty()) {
      args.push_back("--prediction-csv");
      args.push_back(Csv(profile));
    }
    RunResult r = Run(args);
    // A fit with or without warnings is accepted.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 4) << r.err;
    return nlohmann::json::parse(r.out);
  };
  const nlohmann::json fitted = run(""), at25 = run("t25.csv"), at48 = run("t48.csv");
  // The fit itself is the same whatever profile the prediction uses.
  EXPECT_EQ(fitted.at("parameters"), at25.at("parameters"));
  EXPECT_EQ(fitted.at("parameters"), at48.at("parameters"));
  const double t25 = at25.at("prediction").at("reach").at("x"), t48 = at48.at("prediction").at("reach").at("x");
  const double tFitted = fitted.at("prediction").at("reach").at("x");
  // The daily cycle of 9 to 21 °C is slower than a constant 25 °C.
  EXPECT_GT(tFitted, t25);
  // The factor is 1 at 25 and (46/23)² = 4 at 48, so the rise takes a quarter of the time: t25/t48
  // is 4 to within 4e-3.
  EXPECT_NEAR(t25 / t48, 4, 4e-3);
}

TEST_F(ParvelaFitCli, PredictionCommandLineMistakes) {
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--predict", "0:10:0"}, "O passo da previsão não pode ser 0"},
      {{"--predict", "0:10:-1"}, "o passo deve ser positivo"},
      {{"--predict", "0:10"}, "--predict espera INICIO:FIM:PASSO, não '0:10'"},
      {{"--predict", "0:dez:1"}, "--predict: 'dez' não é um número"},
      {{"--predict", "0:1000000:0.001"}, "o limite é 100000 pontos"},
      {{"--reach", "alto"}, "--reach espera um número"},
      {{"--reach", "+"}, "--reach espera um número"},
      {{"--predict", "0:5:1", "--bootstrap", "0"}, "--bootstrap espera N[:SEMENTE]"},
      {{"--predict", "0:5:1", "--bootstrap", "10:x"}, "a semente deve ser um número inteiro"},
      {{"--prediction-band"}, "--prediction-band precisa de --predict ou --reach"},
      {{"--bootstrap", "10"}, "--bootstrap precisa de --predict ou --reach"},
      {{"--predict", "0:5:1", "--prediction-csv", "p.csv"}, "precisam de --profile-equation"},
      {{"--csv", "other.csv", "--predict", "0:5:1"}, "--predict serve a um perfil só"},
  };
  // 0:1000000:0.001 asks for about a billion points against the limit of 100000. "+" alone holds
  // no number, and 0 resamples is refused. Bands and resampling need something to predict, and a
  // prediction profile needs a profile equation. A second --csv turns the run into a batch, where
  // --predict does not apply.
  for (const Bad& b : bad) {
    std::vector<std::string> args = {"--csv", Csv("linear.csv"), "--equation", "y = a + b*x"};
    args.insert(args.end(), b.args.begin(), b.args.end());
    RunResult r = Run(args);
    // Each is a command-line mistake: exit 2 with nothing on standard output.
    EXPECT_EQ(r.exitCode, 2) << b.message << ": " << r.err;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A prediction profile that cannot be read stops the run before the fit.
  RunResult missing = Run({"--db", DeliveredDatabase(), "--profile", "1", "--equation", "y' = r*y", "--dynamic-profile",
                           "2", "--profile-equation", "y = 1", "--reach", "+1", "--prediction-csv", Csv("none.csv")});
  // Exit 1 with an empty standard output, and the message names the missing file.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("none.csv"), std::string::npos) << missing.err;
  // A differential model cannot be predicted before its integration starts: the fit is reported,
  // the prediction refused.
  RunResult early = Run({"--csv", Csv("linear.csv"), "--equation", "y' = r", "--predict", "-2:5:1"});
  // A prediction from -2 on a differential model exits with 1, and the message carries the prefix
  // "previsão:".
  EXPECT_EQ(early.exitCode, 1);
  EXPECT_NE(early.err.find("parvela-fit: previsão: A integração do modelo diferencial começa no tempo 0"),
            std::string::npos)
      << early.err;
  RunResult help = Run({"--help"});
  // The help shows the syntax of every prediction option.
  for (const char* option : {"--predict INICIO:FIM:PASSO", "--reach +VALOR", "--prediction-band", "--bootstrap N[:SEMENTE]",
                             "--prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A prediction in English: the table's header, its title and the reach line follow the language,
// the figures and the JSON keys do not; a level never reached and a command-line mistake say so in
// English.
TEST_F(ParvelaFitCli, PredictionInEnglish) {
  const std::string db = DeliveredDatabase();
  const std::string inEnglish = "LANG=en_US.UTF-8";
  const std::vector<std::string> args = {"--db", db, "--profile", "1", "--library-equation",
                                         "Gompertz modificado (Zwietering)", "--predict", "0:30:2",
                                         "--prediction-band", "--reach", "+3"};
  // The same prediction in English and in Portuguese, to compare their tables.
  RunResult en = Run(args, nullptr, inEnglish);
  RunResult pt = Run(args);
  ASSERT_EQ(en.exitCode, 0) << en.err;
  ASSERT_EQ(pt.exitCode, 0) << pt.err;
  auto header = std::find(en.lines.begin(), en.lines.end(), "x;y;CI 95% lower;CI 95% upper;PI 95% lower;PI 95% upper");
  ASSERT_NE(header, en.lines.end()) << en.out;
  EXPECT_EQ(*(header - 1), "Prediction (95% bands by the delta method)");
  auto headerPt = std::find(pt.lines.begin(), pt.lines.end(),
                            "x;y;IC 95% inferior;IC 95% superior;IP 95% inferior;IP 95% superior");
  ASSERT_NE(headerPt, pt.lines.end()) << pt.out;
  // The same figures, row by row, up to the reach line.
  ASSERT_EQ(en.lines.end() - header, pt.lines.end() - headerPt) << en.out;
  // Row by row, from the header to the first empty line, both languages print the same figure
  // text.
  for (auto a = header + 1, b = headerPt + 1; a != en.lines.end() && !a->empty(); ++a, ++b) EXPECT_EQ(*a, *b);

  // The lambda copies the arguments and adds --json for one more English run.
  const nlohmann::json reach =
      nlohmann::json::parse(Run([&] { auto j = args; j.push_back("--json"); return j; }(), nullptr, inEnglish).out)
          .at("prediction")
          .at("reach");
  // The English form of the reach line, with the figures from the JSON.
  const std::string line = "Time to y = " + RealToText(reach.at("level").get<double>()) + ": " +
                           RealToText(reach.at("x").get<double>()) + " (95% CI: " +
                           RealToText(reach.at("ci95")[0].get<double>()) + " to " +
                           RealToText(reach.at("ci95")[1].get<double>()) + ")";
  EXPECT_NE(std::find(en.lines.begin(), en.lines.end(), line), en.lines.end()) << en.out;

  // The English wording for a level that is never reached.
  RunResult never = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--reach", "100"}, nullptr, inEnglish);
  EXPECT_NE(std::find(never.lines.begin(), never.lines.end(), "The curve does not reach y = 100 between x = 0 and x = 7"),
            never.lines.end())
      << never.out << never.err;

  // A malformed --predict in English: the message, then the usage line, which shows the option's
  // English syntax.
  RunResult bad = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--predict", "0:10"}, nullptr, inEnglish);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("parvela-fit: --predict expects START:END:STEP, not '0:10'\nusage: parvela-fit"),
            std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find("[--predict START:END:STEP]"), std::string::npos) << bad.err;
  RunResult help = Run({"--help"}, nullptr, inEnglish);
  // The help's prediction section begins with --predict.
  EXPECT_NE(help.out.find("Prediction (of a single profile, or of the datasets of a global fit):\n  --predict START:END:STEP"), std::string::npos) << help.out;
}

}  // namespace

namespace {

using namespace clitest;

// Whether the process catches SIGINT now, as its status in /proc says; nullopt once it has ended.
std::optional<bool> CatchesInterrupt(pid_t pid) {
  // Once the process has been reaped, the file cannot be opened, nothing is read, and the function
  // returns nullopt.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // A zombie's State line holds 'Z': the process has exited but has not been waited for, so its
    // mask no longer matters.
    if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) return std::nullopt;
    // SigCgt is a hexadecimal mask of caught signals, with signal n at bit n - 1. SIGINT, signal
    // 2, is bit 1, so a mask of 2 means SIGINT is caught.
    if (line.rfind("SigCgt:", 0) == 0) return ((std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1) != 0;
  }
  return std::nullopt;
}

// SIGINT stops the run where it is: it waits for its standard input here, so the signal surely
// comes before the fit, and the CSV data is written only once the handler has run.
class InterruptedCli : public ParvelaFitCli {
 protected:
  // Starts the program with a pipe as its standard input and files for its output. It sends SIGINT
  // once the handler is in place, then feeds the CSV and waits for the exit.
  RunResult RunInterrupted(const std::vector<std::string>& args, const std::string& input) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const pid_t pid = fork();
    if (pid == 0) {
      // In the child, the read end becomes standard input. The write end is closed so that end of
      // file arrives once the parent closes its own copy.
      dup2(pipeEnds[0], STDIN_FILENO);
      close(pipeEnds[1]);
      // The same output files and default locale that Run uses.
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
      unsetenv("LC_ALL");
      unsetenv("LC_MESSAGES");
      setenv("LANG", "pt_BR.UTF-8", 1);
      // argv points into args, which outlive the child's call to execv.
      std::vector<char*> argv = {const_cast<char*>(PARVELA_FIT)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(PARVELA_FIT, argv.data());
      // Status 127 is used if execv fails. _exit leaves out the test process's exit handlers in
      // the child.
      _exit(127);
    }
    // The parent keeps only the write end.
    close(pipeEnds[0]);
    RunResult r;
    while (CatchesInterrupt(pid) == std::optional<bool>(false)) sched_yield();
    // The wait above lasts only while SIGINT is not yet caught, so the program must now be
    // catching it, not have ended.
    EXPECT_EQ(CatchesInterrupt(pid), std::optional<bool>(true));
    // The signal arrives while the program waits on its empty standard input, before any fitting.
    kill(pid, SIGINT);
    // The handler is one-shot: once it has run, SIGINT is no longer caught.
    while (CatchesInterrupt(pid) == std::optional<bool>(true)) sched_yield();
    // The bit clears only once the one-shot handler has run, so the data is written after the
    // interruption is recorded. Closing the pipe then gives the end of file.
    EXPECT_EQ(write(pipeEnds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(pipeEnds[1]);
    int status = 0;
    // waitpid reaps the child and yields its exit status.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }
};

TEST_F(InterruptedCli, SigintStopsTheRunWithStatus130AndWritesNoResult) {
  // In every case below, linear.csv is read through standard input.
  const std::string data = ReadFile(dir / "linear.csv");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"single fit with a result table", {"--csv", "-", "--equation", "y = a + b*x", "--resdata", Csv("res.csv")}},
      {"json report", {"--csv", "-", "--equation", "y = a + b*x", "--json"}},
      {"batch", {"--csv", "-", "--csv", Csv("linear.csv"), "--equation", "y = a + b*x"}},
      {"prediction", {"--csv", "-", "--equation", "y = a + b*x", "--predict", "0:10:1", "--bootstrap", "50"}},
  };
  for (const Case& c : cases) {
    RunResult r = RunInterrupted(c.args, data);
    // Every kind of run stops with 130, prints nothing on standard output, says it was
    // interrupted, and creates no result file.
    EXPECT_EQ(r.exitCode, 130) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find("interrompido (SIGINT)"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir / "res.csv")) << c.what;
  }
  // Not interrupted, the same run completes.
  RunResult whole = Run({"--csv", Csv("linear.csv"), "--equation", "y = a + b*x", "--resdata", Csv("res.csv")});
  // The same run uninterrupted ends with 0 or 4.
  EXPECT_EQ(whole.exitCode == 0 || whole.exitCode == 4, true) << whole.err;
  // The uninterrupted run does create res.csv, so its absence above comes from the interruption.
  EXPECT_TRUE(fs::exists(dir / "res.csv"));
}

TEST_F(ParvelaFitCli, QuietIsAFlagOfEveryFit) {
  const std::vector<std::string> fit = {"--csv", Csv("linear.csv"), "--equation", "y = a + b*x"};
  RunResult loud = Run(fit);
  std::vector<std::string> quietArgs = fit;
  quietArgs.push_back("--quiet");
  RunResult quiet = Run(quietArgs);
  // --quiet concerns only the progress lines on standard error, so the exit status and standard
  // output must match the run without it.
  EXPECT_EQ(quiet.exitCode, loud.exitCode) << quiet.err;
  EXPECT_EQ(quiet.out, loud.out);
  struct Case {
    std::vector<std::string> more;
    const char* message;
  } mistakes[] = {
      {{"--quiet=yes"}, "--quiet não leva valor"},
      {{"--quiet", "--quiet"}, "--quiet foi dada mais de uma vez"},
  };
  // A value given to --quiet, or --quiet given twice, is a command-line mistake with exit 2.
  for (const Case& c : mistakes) {
    std::vector<std::string> args = fit;
    args.insert(args.end(), c.more.begin(), c.more.end());
    RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  RunResult help = Run({"--help"});
  // The help names --quiet and the interrupted exit status.
  for (const char* text : {"--quiet", "130"}) EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

// A file that is not there is named, in the language of the messages, whichever way it was given.
TEST_F(ParvelaFitCli, MissingFilesAreNamedInTheRunningLanguage) {
  const std::string missing = Csv("falta.csv");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string locale, message;
  } cases[] = {
      {"single", {"--csv", missing, "--equation", "y = a + b*x"}, "LANG=pt_BR.UTF-8", "o arquivo '" + missing + "' não existe"},
      {"batch", {"--csv", Csv("linear.csv"), "--csv", missing, "--equation", "y = a + b*x"}, "LANG=pt_BR.UTF-8",
       missing + ": ajuste recusado: o arquivo '" + missing + "' não existe"},
      {"batch in English", {"--csv", Csv("linear.csv"), "--csv", missing, "--equation", "y = a + b*x"}, "LANG=C",
       missing + ": fit refused: the file '" + missing + "' does not exist"},
      {"dynamic profile", {"--csv", Csv("linear.csv"), "--equation", "y' = a*y", "--dynamic-csv", missing,
                           "--profile-equation", "y = 1"}, "LANG=C", "the file '" + missing + "' does not exist"},
  };
  // In each case the file is named in the running language with exit 1; "LANG=C" gives English,
  // and in a batch the message follows the path and "ajuste recusado".
  for (const Case& c : cases) {
    RunResult r = Run(c.args, nullptr, c.locale);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.find("VARO"), std::string::npos) << c.what << ": " << r.err;
  }
}

// A cell quoted in a message stands there by its first 80 characters and a mark, however long it is.
TEST_F(ParvelaFitCli, ALongCellIsCutInTheMessage) {
  // 80 'x' followed by a million 'z' make 1000080 characters, which is the total the mark reports.
  const std::string cell = std::string(80, 'x') + std::string(1000000, 'z');
  // The long cell sits in column n of long.csv and in the weight column of longweight.csv.
  WriteFile(dir / "long.csv", "t;n;w\n0;1;1\n1;" + cell + ";1\n2;3;1\n3;4;1\n");
  WriteFile(dir / "longweight.csv", "t;n;w\n0;1;1\n1;2;" + cell + "\n2;3;1\n3;4;1\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string locale, mark;
  } cases[] = {
      {"value", {"--csv", Csv("long.csv"), "--equation", "y = a + b*x"}, "LANG=pt_BR.UTF-8",
       "… (cortado: 1000080 caracteres ao todo)'"},
      {"value in English", {"--csv", Csv("long.csv"), "--equation", "y = a + b*x"}, "LANG=C",
       "… (cut: 1000080 characters in all)'"},
      {"weight", {"--csv", Csv("longweight.csv"), "--equation", "y = a + b*x", "--weights", "3"}, "LANG=pt_BR.UTF-8",
       "… (cortado: 1000080 caracteres ao todo)'"},
      {"batch", {"--csv", Csv("long.csv"), "--csv", Csv("linear.csv"), "--equation", "y = a + b*x"}, "LANG=pt_BR.UTF-8",
       "… (cortado: 1000080 caracteres ao todo)'"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args, nullptr, c.locale);
    EXPECT_EQ(r.exitCode, 1) << c.what;
    // The quoted cell keeps its quote, the 80 'x' and then the mark. Finding no "xz" shows that no
    // 'z' survives the cut, and the whole output stays under 2000 bytes.
    EXPECT_NE(r.err.find("'" + std::string(80, 'x') + c.mark), std::string::npos) << c.what << ": " << r.err.substr(0, 400);
    EXPECT_EQ(r.err.find("xz"), std::string::npos) << c.what;
    EXPECT_LT(r.err.size() + r.out.size(), 2000u) << c.what;
  }
}

// Figures without a value ("indefinido") never pass silently: a warning names them and why, and
// the exit status is 4.
TEST_F(ParvelaFitCli, UndefinedFiguresAreWarnedWithExitStatus4) {
  // Four rows for two parameters leave no degree of freedom for "Erro Medio" (m - p - 2 = 0).
  WriteFile(dir / "four.csv", "x;y\n0;1.1\n1;1.9\n2;3.2\n3;3.9\n");
  // Values of 1e-300 whose squares vanish below the doubles.
  std::string tiny = "x;y\n";
  // 1 + i + (i % 3) gives 1, 3, 5, 4, 6, 8, 7, 9 for i = 0 to 7, each times 1e-300. Their squares
  // fall far below the smallest double, about 4.9e-324.
  for (int i = 0; i < 8; ++i) tiny += std::to_string(i) + ";" + std::to_string(1 + i + (i % 3)) + "e-300\n";
  WriteFile(dir / "tiny.csv", tiny);
  std::string noisy = "x;y\n";
  // ±0.1 alternating around 2 + 0.5 x: eight rows leave every figure defined, so no warning and
  // exit 0.
  for (int i = 0; i < 8; ++i) noisy += std::to_string(i) + ";" + RealToText(2 + 0.5 * i + (i % 2 ? 0.1 : -0.1)) + "\n";
  WriteFile(dir / "noisy.csv", noisy);
  struct Case {
    const char* file;
    int exitCode;
    const char* warning;
    const char* undefinedKey;  // a figure of the JSON report that is null, or none
  } cases[] = {
      {"four.csv", 4, "Figuras sem valor (indefinido): Erro Medio, AICc. Por quê: 4 linhas para 2 parâmetros", "mean_error"},
      {"tiny.csv", 4, "R², R² (Ajustado), AIC, AICc, BIC. Por quê: os números saíram do alcance da precisão dupla", "r2"},
      {"noisy.csv", 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // --no-search keeps each run on the same path, and the JSON run must end with the same status
    // as the plain one.
    RunResult plain = Run({"--csv", Csv(c.file), "--equation", "y = a + b*x", "--no-search"});
    EXPECT_EQ(plain.exitCode, c.exitCode) << c.file << ": " << plain.err;
    RunResult json = Run({"--csv", Csv(c.file), "--equation", "y = a + b*x", "--no-search", "--json"});
    EXPECT_EQ(json.exitCode, c.exitCode) << c.file;
    const auto report = nlohmann::json::parse(json.out);
    // With nothing undefined, the word "indefinido" must not appear, and no statistic may be null.
    if (c.warning == nullptr) {
      EXPECT_EQ(plain.err.find("indefinido"), std::string::npos) << c.file << ": " << plain.err;
      for (const auto& [key, value] : report["statistics"].items()) EXPECT_FALSE(value.is_null()) << c.file << " " << key;
      continue;
    }
    // Otherwise the plain run warns with the prefix and the case's text, that figure is null in
    // the JSON, and the JSON's warnings hold the same text.
    EXPECT_NE(plain.err.find("aviso: Figuras sem valor (indefinido): "), std::string::npos) << c.file << ": " << plain.err;
    EXPECT_NE(plain.err.find(c.warning), std::string::npos) << c.file << ": " << plain.err;
    EXPECT_TRUE(report["statistics"][c.undefinedKey].is_null()) << c.file;
    bool listed = false;
    for (const auto& w : report["warnings"]) listed = listed || w.get<std::string>().find(c.warning) != std::string::npos;
    EXPECT_TRUE(listed) << c.file;
  }
}

}  // namespace
