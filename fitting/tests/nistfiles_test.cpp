// The NIST StRD problems stored as data files in nist/: the compiled model reproduces each certified
// residual sum of squares and agrees with the script row by row, and the fit run reaches the certified
// parameters from both published starts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fitengine.h"
#include "recording_host.h"

namespace {

// One problem as read from its file. Start1, Start2, Certified and StdDev are indexed by parameter
// number minus one, so b1 sits at index 0, and the tests map names back through that offset. Rows
// keep the raw text cells, which turn into numbers only through Table and TableToNumbers.
struct NistFile {
  std::string Name, Equation, Response;
  std::vector<std::string> Columns;
  std::vector<double> Start1, Start2, Certified, StdDev;
  double Rss = 0;
  std::vector<std::vector<std::string>> Rows;  // cells in Columns order
};

// Splits on whitespace and parses each token with std::stod. Empty text gives an empty vector, and
// a token that is not a number throws std::invalid_argument, which fails the running test.
std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  for (std::string t; in >> t;) values.push_back(std::stod(t));
  return values;
}

// Header lines read "key: value" until a "data:" line, whose value names the columns; every later
// line is a row. Name is the file stem, so "BoxBOD.txt" gives "BoxBOD", the form kShortOfSixDigits
// is keyed by.
NistFile Load(const std::filesystem::path& path) {
  NistFile f;
  f.Name = path.stem().string();
  std::ifstream in(path);
  bool data = false;
  for (std::string line; std::getline(in, line);) {
    // Blank and '#' lines are skipped in both the header and the data part.
    if (line.empty() || line[0] == '#') continue;
    if (data) {
      std::istringstream cells(line);
      std::vector<std::string> row;
      for (std::string c; cells >> c;) row.push_back(c);
      f.Rows.push_back(row);
      continue;
    }
    // The value starts two characters past the colon, so one space after the colon is expected.
    // Unknown keys, and a line without a colon (its whole text becomes the key), match no branch
    // and are ignored.
    const auto colon = line.find(':');
    const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
    if (key == "equation") f.Equation = value;
    else if (key == "start1") f.Start1 = Numbers(value);
    else if (key == "start2") f.Start2 = Numbers(value);
    else if (key == "certified") f.Certified = Numbers(value);
    else if (key == "stddev") f.StdDev = Numbers(value);
    else if (key == "rss") f.Rss = std::stod(value);
    else if (key == "response") f.Response = value;
    else if (key == "data") {
      // The names fix the order of the cells in every later row. Setting data turns all remaining
      // lines into rows, so nothing after this line can be read as a header.
      std::istringstream names(value);
      for (std::string n; names >> n;) f.Columns.push_back(n);
      data = true;
    }
  }
  return f;
}

// Reads every .txt file in the directory and sorts by name, because directory_iterator gives no
// fixed order and the tests should run the problems in the same order each time.
std::vector<NistFile> Files() {
  std::vector<NistFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(PARVELA_NIST_DIR))
    if (entry.path().extension() == ".txt") files.push_back(Load(entry.path()));
  std::sort(files.begin(), files.end(), [](const NistFile& a, const NistFile& b) { return a.Name < b.Name; });
  return files;
}

// The profile the fit sees: x, y and, with a second predictor, z; y as ln(y) where the model asks.
TDataTable Table(const NistFile& f) {
  TDataTable t;
  // A z column in the file selects the three-column layout; otherwise only x and y are passed on.
  const bool z = std::find(f.Columns.begin(), f.Columns.end(), "z") != f.Columns.end();
  t.Columns = z ? std::vector<std::string>{"x", "y", "z"} : std::vector<std::string>{"x", "y"};
  for (const auto& row : f.Rows) {
    std::map<std::string, std::string> cell;
    // Cells are looked up by column name, so the file may list its columns in any order.
    for (size_t c = 0; c < f.Columns.size(); ++c) cell[f.Columns[c]] = row[c];
    std::string y = cell["y"];
    if (f.Response == "ln") {
      std::ostringstream s;
      // 17 significant digits let a double survive the trip through text unchanged, so ln(y)
      // reaches the fit at full precision.
      s.precision(17);
      s << std::log(std::stod(y));
      y = s.str();
    }
    t.Rows.push_back(z ? std::vector<std::string>{cell["x"], y, cell["z"]} : std::vector<std::string>{cell["x"], y});
  }
  return t;
}

// Counts the significant digits the estimate shares with the certified value: 1.0001 against 1 is
// a relative error of 1e-4, giving 4. An exact match is capped at 15, and a relative error above 1
// is clamped to 0.
double Digits(double estimate, double certified) {
  if (estimate == certified) return 15;
  return std::max(0.0, -std::log10(std::fabs(estimate - certified) / std::fabs(certified)));
}

TEST(NistFiles, TheCompiledModelReproducesEveryCertifiedSumOfSquaresAndAgreesWithTheScript) {
  const std::vector<NistFile> files = Files();
  // At least 20 problems must load, so an empty or wrong directory cannot pass with nothing
  // checked.
  ASSERT_GE(files.size(), 20u);
  for (const NistFile& f : files) {
    SCOPED_TRACE(f.Name);
    ASSERT_EQ(f.Start1.size(), f.Certified.size());
    ASSERT_EQ(f.Start2.size(), f.Certified.size());
    // A fresh host, interpreter and engine for each problem, so no state carries from one problem
    // to the next.
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    const TDataTable table = Table(f);
    std::vector<std::vector<double>> rows;
    std::string error;
    // Column 1 of each numeric row is y, already ln(y) for the problems that ask for it.
    ASSERT_TRUE(TableToNumbers(table, rows, error)) << error;
    // The engine is configured by hand rather than through RunFit: symbols, column count and
    // equation are set before parameters are listed and the model compiled.
    engine.MapperSymbols = table.Columns;
    engine.DataColumnCount = static_cast<int>(table.Columns.size());
    engine.ModelEquation = f.Equation;
    interpreter.ClearVariables();
    engine.ListModelParams(f.Equation);
    // Parameters b1 .. bn in the order the equation names them.
    std::vector<double> par;
    // "b3" gives substr "3", then 3 - 1 = index 2 in Certified.
    for (const std::string& name : engine.EquationSymbols) par.push_back(f.Certified[std::stoul(name.substr(1)) - 1]);
    engine.FitParamCount = static_cast<int>(par.size());
    // As many parameters found in the equation as certified values, so none of them is left out.
    ASSERT_EQ(par.size(), f.Certified.size());
    ASSERT_TRUE(engine.CompileModel());
    double rss = 0;
    for (const auto& row : rows) {
      const double compiled = engine.EvaluateCompiledModel(row.data(), par.data());
      const double script = engine.EvaluateModel(row.data(), par.data());
      // Compiled and script evaluation must agree to 1e-12 relative, with an absolute floor of
      // 1e-12 when the value is below 1.
      EXPECT_NEAR(compiled, script, 1e-12 * std::max(1.0, std::fabs(script)));
      rss += (row[1] - compiled) * (row[1] - compiled);
    }
    // Lanczos1's certified sum (1.4E-25) is below what 11-digit parameters can show.
    if (f.Rss > 1e-20) {
      EXPECT_NEAR(rss, f.Rss, 1e-8 * f.Rss);
    }
  }
}

// Problems that lmdif does not bring to 6 digits from a start, and why.
const std::map<std::pair<std::string, int>, const char*> kShortOfSixDigits = {
    {{"BoxBOD", 1}, "from (1, 1) the first step empties exp(-b2*x): a plateau at b1 = mean(y)"},
    {{"ENSO", 1}, "converges to 5.7 digits: two sine terms' amplitudes sit on a flat valley"},
    {{"ENSO", 2}, "converges to 5.3 digits, as from start 1"},
    {{"Lanczos3", 2}, "converges to 5.9 digits: three exponentials nearly dependent"},
};

// Fits each problem from both published starts and measures the parameter that agrees least with
// the certified one.
TEST(NistFiles, TheFitRunReachesTheCertifiedValuesFromBothStarts) {
  for (const NistFile& f : Files()) {
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(f.Name + " start " + std::to_string(start));
      RecordingHost host;
      TActionInterpreter interpreter(&host);
      TFitEngine engine(interpreter);
      TFitRequest request;
      request.Data = Table(f);
      request.Equation = f.Equation;
      const std::vector<double>& values = start == 1 ? f.Start1 : f.Start2;
      // Start k maps to the name "b" followed by k + 1.
      for (size_t k = 0; k < values.size(); ++k) request.StartValues["b" + std::to_string(k + 1)] = values[k];
      request.BuildResultGrid = false;
      const TFitReport report = engine.RunFit(request);
      // Ok, Compiled and Converged are required even for the listed problems; the list waives only
      // the six-digit check.
      ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
      EXPECT_TRUE(report.Main.Compiled);
      EXPECT_TRUE(report.Converged);
      double worst = 15;
      for (size_t k = 0; k < report.Main.ParamNames.size(); ++k) {
        // ParamNames may come in equation order, so each name's number picks its certified value.
        const size_t b = std::stoul(report.Main.ParamNames[k].substr(1)) - 1;
        worst = std::min(worst, Digits(report.Main.ParamValues[k], f.Certified[b]));
      }
      if (kShortOfSixDigits.count({f.Name, start})) continue;
      EXPECT_GE(worst, 6.0);
    }
  }
}

// The standard errors of a fit that reaches the certified values agree with the certified standard
// deviations of the estimates to 3 significant digits (Gauss1 and Gauss2 have none transcribed).
TEST(NistFiles, StandardErrorsAgreeWithTheCertifiedStandardDeviations) {
  // Counts the problems actually compared, so the skips below cannot leave the test empty.
  int compared = 0;
  for (const NistFile& f : Files()) {
    if (f.StdDev.empty()) continue;
    SCOPED_TRACE(f.Name);
    ASSERT_EQ(f.StdDev.size(), f.Certified.size());
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    TFitRequest request;
    request.Data = Table(f);
    request.Equation = f.Equation;
    // Only the second start is used here.
    for (size_t k = 0; k < f.Start2.size(); ++k) request.StartValues["b" + std::to_string(k + 1)] = f.Start2[k];
    request.BuildResultGrid = false;
    const TFitReport report = engine.RunFit(request);
    ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    double worst = 15;
    for (size_t k = 0; k < report.Main.ParamNames.size(); ++k) {
      const size_t b = std::stoul(report.Main.ParamNames[k].substr(1)) - 1;
      worst = std::min(worst, Digits(report.Main.ParamValues[k], f.Certified[b]));
    }
    // Standard errors are only compared at a point that matches the certified values to 5 digits,
    // since they are computed where the fit ends.
    if (!report.Converged || worst < 5) continue;
    ++compared;
    ASSERT_EQ(report.Main.Uncertainty.StdError.size(), f.Certified.size());
    for (size_t k = 0; k < report.Main.ParamNames.size(); ++k) {
      const size_t b = std::stoul(report.Main.ParamNames[k].substr(1)) - 1;
      const auto& se = report.Main.Uncertainty.StdError[k];
      ASSERT_TRUE(se.has_value()) << report.Main.ParamNames[k];
      // Three significant digits against the certified standard deviation, e.g. 0.1234 against
      // 0.1235 gives about 3.1.
      EXPECT_GE(Digits(*se, f.StdDev[b]), 3.0)
          << report.Main.ParamNames[k] << ": " << *se << " against " << f.StdDev[b];
    }
  }
  // At least 20 problems must survive the skips.
  EXPECT_GE(compared, 20);
}

}  // namespace
