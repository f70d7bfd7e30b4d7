// parvela-fit: fits an equation to a stored profile or a CSV file and prints the report lines.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "csv.h"
#include "datafile.h"
#include "fitengine.h"
#include "databaselocation.h"
#include "tdatabase.h"
#include "value.h"

namespace {

const char* const kUsage =
    "uso: parvela-fit [--db ARQUIVO] (--profile ID_OU_NOME | --csv ARQUIVO) --equation TEXTO\n"
    "                 [--symbols x,y,...] [--x N] [--y N] [--start NOME=VALOR,...] [--compare TEXTO]\n"
    "                 [--dynamic-profile ID_OU_NOME | --dynamic-csv ARQUIVO] [--profile-equation TEXTO]\n"
    "                 [--resdata ARQUIVO] [--max-evaluations N] [--step PASSO] [--search | --no-search]\n"
    "                 [--json]\n"
    "saída 0: ajuste convergido sem avisos; 1: erro; 2: uso incorreto; 3: o ajuste parou no limite de\n"
    "avaliações; 4: ajuste convergido com avisos\n";

// A command-line mistake: reported with the usage text and exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Anything else that stops the run: exit code 1.
struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The interpreter's messages go to standard error; there is nobody to answer a question.
class ConsoleHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << "parvela-fit: mensagem: " << text << "\n"; }
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

struct Options {
  std::optional<std::string> db, profile, csv, equation, symbols, x, y, start, compare, dynamicProfile, dynamicCsv,
      profileEquation, resdata, maxEvaluations, step;
  bool search = false, noSearch = false, json = false;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  const std::map<std::string, std::optional<std::string> Options::*> names = {
      {"--db", &Options::db},
      {"--profile", &Options::profile},
      {"--csv", &Options::csv},
      {"--equation", &Options::equation},
      {"--symbols", &Options::symbols},
      {"--x", &Options::x},
      {"--y", &Options::y},
      {"--start", &Options::start},
      {"--compare", &Options::compare},
      {"--dynamic-profile", &Options::dynamicProfile},
      {"--dynamic-csv", &Options::dynamicCsv},
      {"--profile-equation", &Options::profileEquation},
      {"--resdata", &Options::resdata},
      {"--max-evaluations", &Options::maxEvaluations},
      {"--step", &Options::step},
  };
  const std::map<std::string, bool Options::*> flags = {
      {"--search", &Options::search}, {"--no-search", &Options::noSearch}, {"--json", &Options::json}};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    if (auto flag = flags.find(arg); flag != flags.end()) {
      if (o.*(flag->second)) throw UsageError(arg + " foi dada mais de uma vez");
      o.*(flag->second) = true;
      continue;
    }
    bool hasValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (flags.count(arg)) throw UsageError(arg + " não leva valor");
    auto it = names.find(arg);
    if (it == names.end()) throw UsageError("opção desconhecida: " + arg);
    if (!hasValue) {
      if (i + 1 >= argc) throw UsageError("falta o valor de " + arg);
      value = argv[++i];
    }
    if (o.*(it->second)) throw UsageError(arg + " foi dada mais de uma vez");
    o.*(it->second) = value;
  }
  if (!o.equation) throw UsageError("falta --equation");
  if (o.search && o.noSearch) throw UsageError("dê no máximo um de --search e --no-search");
  if (o.profile.has_value() == o.csv.has_value()) throw UsageError("dê exatamente um de --profile e --csv");
  if (o.dynamicProfile && o.dynamicCsv) throw UsageError("dê no máximo um de --dynamic-profile e --dynamic-csv");
  if ((o.dynamicProfile || o.dynamicCsv) && !o.profileEquation)
    throw UsageError("--dynamic-profile e --dynamic-csv precisam de --profile-equation");
  if (o.profileEquation && !o.dynamicProfile && !o.dynamicCsv)
    throw UsageError("--profile-equation precisa de --dynamic-profile ou --dynamic-csv");
  return o;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
    parts.push_back(a == std::string::npos ? "" : part.substr(a, b - a + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

int ColumnOption(const std::string& option, const std::string& text) {
  try {
    int n = TextToInt(text);
    if (n >= 1) return n - 1;
  } catch (const ConversionError&) {
  }
  throw UsageError(option + " espera um número de coluna a partir de 1, não '" + text + "'");
}

// A profile id: decimal digits, up to the largest 64-bit id.
std::int64_t ProfileId(const std::string& text) {
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) throw RunError("id de perfil inválido: " + text);
  return id;
}

class ProfileSource {
 public:
  explicit ProfileSource(std::optional<std::string> db) : FDb(db ? *db : "") {}

  TDataTable Load(const std::string& idOrName) {
    Connect();
    std::int64_t id = -1;
    if (!idOrName.empty() && idOrName.find_first_not_of("0123456789") == std::string::npos) {
      id = ProfileId(idOrName);
    } else {
      std::vector<std::int64_t> matches;
      std::string known;
      // The store's items are safe to print: a stored name cannot hold a line break, a NUL byte or
      // bytes that are not UTF-8 there.
      for (const std::string& item : FDatabase.LoadProfileLists()) {
        const size_t bar1 = item.find('|'), bar2 = item.find('|', bar1 + 1);
        const std::string name = item.substr(bar1 + 1, bar2 - bar1 - 1);
        known += "\n  " + item.substr(0, bar1) + ": " + name;
        if (name == idOrName) matches.push_back(ProfileId(item.substr(0, bar1)));
      }
      if (matches.empty()) throw RunError("não há perfil chamado '" + idOrName + "' em " + FPath + "; perfis:" + known);
      if (matches.size() > 1) throw RunError("há vários perfis chamados '" + idOrName + "'; dê o número:" + known);
      id = matches[0];
    }
    StoredProfile stored = FDatabase.LoadProfile(id);
    if (!stored.Warning.empty()) std::cerr << "parvela-fit: aviso: " << stored.Warning << "\n";
    return TDataTable{stored.Table.Names, stored.Table.Rows};
  }

 private:
  // The database is located on first use: a fit of a CSV file never touches it.
  void Connect() {
    if (FDatabase.IsConnected()) return;
    TDatabaseLocation location = LocateDatabase(FDb);
    if (!location.Error.empty()) throw RunError(location.Error);
    if (location.Copied) std::cerr << "parvela-fit: o banco de dados de exemplo foi copiado para " << location.Path << "\n";
    FPath = location.Path;
    FDatabase.SetConnectionParams("", 0, FPath, "", "", "sqlite-3");
    if (!FDatabase.ConnectDatabase()) throw RunError(FDatabase.LastError());
  }

  std::string FDb;    // as given by --db; empty for the usual place
  std::string FPath;  // the file in use, once connected
  TDatabase FDatabase;
};

TDataTable LoadCsv(const std::string& path) {
  TextTable grid;
  ImportCsv(grid, path);
  TDataTable table;
  for (int c = 1; c < grid.ColCount(); ++c) table.Columns.push_back(grid.Cell(0, c));
  for (int r = 1; r < grid.RowCount(); ++r) {
    std::vector<std::string> row;
    bool blank = true;
    for (int c = 1; c < grid.ColCount(); ++c) {
      row.push_back(grid.Cell(r, c));
      blank = blank && row.back().find_first_not_of(" \t") == std::string::npos;
    }
    if (!blank) table.Rows.push_back(std::move(row));  // a blank line holds no data row
  }
  if (table.Columns.empty()) throw RunError(path + ": o arquivo não tem colunas");
  return table;
}

std::vector<std::string> Symbols(const Options& o, int columns, TActionInterpreter& interpreter) {
  if (!o.symbols) return DefaultSymbolsFor(columns);
  std::vector<std::string> symbols = SplitList(*o.symbols);
  if (static_cast<int>(symbols.size()) != columns)
    throw UsageError("--symbols dá " + IntToText(int64_t(symbols.size())) + " símbolos, mas os dados têm " +
                     IntToText(columns) + " colunas");
  for (const std::string& s : symbols) {
    bool ok = !s.empty() && (s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z'));
    for (char c : s) ok = ok && (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    ok = ok && s != "and" && s != "or" && s != "if" && s != "while" && interpreter.FindFunction(s) < 0;
    if (!ok)
      throw UsageError("--symbols: '" + s + "' não serve de símbolo (letras minúsculas, algarismos e _, sem ser nome de função)");
  }
  return symbols;
}

std::map<std::string, double> StartValues(const Options& o) {
  std::map<std::string, double> start;
  if (!o.start) return start;
  for (const std::string& item : SplitList(*o.start)) {
    const size_t eq = item.find('=');
    const std::string name = eq == std::string::npos ? "" : item.substr(0, eq);
    if (name.empty()) throw UsageError("--start espera NOME=VALOR, não '" + item + "'");
    try {
      start[name] = static_cast<double>(TextToReal(item.substr(eq + 1)));
    } catch (const ConversionError&) {
      throw UsageError("--start: o valor de " + name + " não é um número: '" + item.substr(eq + 1) + "'");
    }
  }
  return start;
}

nlohmann::ordered_json Figure(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Figure(double value) { return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr); }

// One fitted equation as the JSON report gives it.
nlohmann::ordered_json FitJson(const TFitResult& r) {
  nlohmann::ordered_json fit;
  fit["equation"] = r.Equation;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
  for (size_t k = 0; k < r.ParamNames.size(); ++k) {
    nlohmann::ordered_json p;
    p["name"] = r.ParamNames[k];
    p["value"] = Figure(r.ParamValues[k]);
    const auto& u = r.Uncertainty;
    p["std_error"] = Figure(k < u.StdError.size() ? u.StdError[k] : std::nullopt);
    const auto ci = k < u.Ci95.size() ? u.Ci95[k] : std::nullopt;
    p["ci95"] = ci ? nlohmann::ordered_json::array({Figure(ci->first), Figure(ci->second)}) : nlohmann::ordered_json(nullptr);
    p["start"] = Figure(k < r.Start.size() ? r.Start[k] : NAN);
    parameters.push_back(p);
  }
  fit["parameters"] = parameters;
  fit["statistics"] = {{"sse", Figure(r.Sse)},
                       {"r2", Figure(r.Statistics.R2)},
                       {"r2_adjusted", Figure(r.Statistics.R2Adjusted)},
                       {"mean_error", Figure(r.Statistics.MeanError)},
                       {"rmse", Figure(r.Criteria.Rmse)},
                       {"aic", Figure(r.Criteria.Aic)},
                       {"aicc", Figure(r.Criteria.Aicc)},
                       {"bic", Figure(r.Criteria.Bic)}};
  fit["evaluations"] = r.Evaluations;
  fit["converged"] = r.Converged;
  fit["warnings"] = r.Warnings;
  fit["searched"] = r.Searched;
  return fit;
}

// The report as one JSON object: the main equation's fit, and the comparison's under "comparison".
std::string ReportJson(const TFitReport& report) {
  nlohmann::ordered_json out = FitJson(report.Main);
  if (report.HasComparison) out["comparison"] = FitJson(report.Comparison);
  return out.dump(2);
}

const char* StatusWord(TFitStatus s) {
  switch (s) {
    case TFitStatus::Refused: return "ajuste recusado";
    case TFitStatus::Cancelled: return "ajuste cancelado";
    default: return "ajuste falhou";
  }
}

int Run(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  ConsoleHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  ProfileSource store(o.db);

  TFitRequest request;
  request.Data = o.profile ? store.Load(*o.profile) : LoadCsv(*o.csv);
  const int columns = static_cast<int>(request.Data.Columns.size());
  request.Symbols = Symbols(o, columns, interpreter);
  request.XColumn = o.x ? ColumnOption("--x", *o.x) : 0;
  request.YColumn = o.y ? ColumnOption("--y", *o.y) : 1;
  request.Equation = *o.equation;
  request.StartValues = StartValues(o);
  if (o.compare) request.CompareEquation = *o.compare;
  if (o.maxEvaluations) {
    int n = 0;
    try {
      n = TextToInt(*o.maxEvaluations);
    } catch (const ConversionError&) {
    }
    if (n < 1) throw UsageError("--max-evaluations espera um número inteiro positivo, não '" + *o.maxEvaluations + "'");
    request.MaxEvaluations = n;
  }
  if (o.step) {
    double step = 0;
    try {
      step = static_cast<double>(TextToReal(*o.step));
    } catch (const ConversionError&) {
    }
    if (!(step > 0) || !std::isfinite(step))
      throw UsageError("--step espera um número positivo, não '" + *o.step + "'");
    request.IntegrationStep = step;
  }
  if (o.search) request.StartSearch = TFitRequest::TStartSearch::Always;
  if (o.noSearch) request.StartSearch = TFitRequest::TStartSearch::Never;
  request.BuildResultGrid = o.resdata.has_value();
  request.ExtendedReport = true;

  if (o.profileEquation) {
    TDynamicProfileRequest dynamic;
    dynamic.Data = o.dynamicProfile ? store.Load(*o.dynamicProfile) : LoadCsv(*o.dynamicCsv);
    dynamic.ProfileEquation = *o.profileEquation;
    dynamic.Symbols = request.Symbols;
    dynamic.YColumn = request.YColumn;
    TDynamicProfileResult prepared = engine.PrepareDynamicProfile(dynamic);
    if (!prepared.Ok) throw RunError("perfil dinâmico: " + prepared.Error);
  }

  TFitReport report = engine.RunFit(request);
  request.Data = TDataTable{};  // the report holds what is written from here on
  if (o.json && report.Status == TFitStatus::Ok) {
    std::cout << ReportJson(report) << "\n";
  } else if (!o.json) {
    for (const std::string& line : report.Parametros)
      std::cout << (line.rfind('@', 0) == 0 ? line.substr(1) : line) << "\n";
  }
  std::cout.flush();
  for (const std::string& warning : report.Warnings) std::cerr << "parvela-fit: aviso: " << warning << "\n";
  if (report.Status != TFitStatus::Ok) {
    std::cerr << "parvela-fit: " << StatusWord(report.Status) << ": " << report.Error << "\n";
    return 1;
  }
  if (o.resdata) {
    // A block of rows at a time, each row freed once written: the grid of a large profile is never
    // held twice.
    const int cols = report.ResData.empty() ? 0 : static_cast<int>(report.ResData[0].size());
    constexpr size_t kBlock = 4096;
    std::string content;
    for (size_t first = 0; first < report.ResData.size(); first += kBlock) {
      const size_t end = std::min(report.ResData.size(), first + kBlock);
      TextTable block(static_cast<int>(end - first), cols);
      for (size_t r = first; r < end; ++r) {
        for (size_t c = 0; c < report.ResData[r].size() && static_cast<int>(c) < cols; ++c)
          block.SetCell(static_cast<int>(r - first), static_cast<int>(c), std::move(report.ResData[r][c]));
        std::vector<std::string>().swap(report.ResData[r]);
      }
      content += FormatCsv(block);
    }
    WriteWholeFile(*o.resdata, content);
  }
  if (!report.Converged) {
    std::cerr << "parvela-fit: o ajuste não convergiu: parou no limite de avaliações\n";
    return 3;
  }
  // A fit with any warning never passes as a clean one.
  return report.Warnings.empty() ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "parvela-fit: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    // Store, file and data errors already say what is wrong and where.
    std::cerr << "parvela-fit: " << e.what() << "\n";
    return 1;
  }
}
