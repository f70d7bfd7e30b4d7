// Reading a global fit's plan: JSON parsed by nlohmann::json, the line of every field found by a
// scan of the text, then each field checked against what the plan may hold.
#include "planfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "datafile.h"
#include "messagetext.h"
#include "utf8.h"
#include "value.h"

namespace {

using Json = nlohmann::json;
// A field's place in the plan: object keys and array positions ("[0]") from the top.
using Path = std::vector<std::string>;

// Writes an array position as a path step, e.g. index 2 becomes "[2]". ReadDatasets and Names
// build their lookups with the same form, so their paths match the ones the scan records.
std::string Element(size_t index) { return "[" + std::to_string(index) + "]"; }

// The line of every key and array element of a JSON text that nlohmann::json has already accepted,
// by path; a key given twice in one object is refused, as the parser would keep only the last.
class FieldLines {
 public:
  // The whole scan runs here, so the text and file references are read only while the constructor
  // runs. Afterwards Line reads only the map. A duplicate key throws PlanError from the
  // constructor.
  FieldLines(const std::string& text, const std::string& file) : FText(text), FFile(file) {
    // Skipping the mark keeps the scan in step with what the parser read. Offsets and lines then
    // count from the first JSON character.
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FAt = 3;  // the parser skips a byte-order mark too
    Value({});
  }
  // Tries the full path and then ever shorter prefixes. For example, {"datasets","[1]","csv"} with
  // no csv key gives the line of datasets[1]. If no prefix is found at all, it gives 1.
  int Line(const Path& path) const {
    for (Path p = path; !p.empty(); p.pop_back())
      if (auto it = FLines.find(p); it != FLines.end()) return it->second;
    return 1;
  }

 private:
  // Skips only JSON's four whitespace characters and counts each newline into FLine. Every other
  // step relies on this for its line numbers.
  void Blanks() {
    while (FAt < FText.size() && (FText[FAt] == ' ' || FText[FAt] == '\t' || FText[FAt] == '\r' || FText[FAt] == '\n')) {
      if (FText[FAt] == '\n') ++FLine;
      ++FAt;
    }
  }
  void Value(const Path& path) {
    Blanks();
    // The text can end here only after a truncated value, which the parser would already have
    // refused.
    if (FAt >= FText.size()) return;
    // No field of a plan lies deeper than datasets[k].csv or start.name[k]: deeper values are passed
    // over without recursion, however deeply they nest.
    if (path.size() >= kDeepestField && (FText[FAt] == '{' || FText[FAt] == '[')) {
      // The value is skipped as a whole, and none of its inner keys or elements get a line.
      SkipNested();
      return;
    }
    switch (FText[FAt]) {
      case '{': Object(path); break;
      case '[': Array(path); break;
      case '"': String(); break;
      // Numbers, true, false and null run up to the next delimiter or blank. They hold no newline,
      // so FLine needs no update.
      default:
        while (FAt < FText.size() && std::string(",]} \t\r\n").find(FText[FAt]) == std::string::npos)
          ++FAt;
    }
  }
  // object -> '{' [ string ':' value { ',' string ':' value } ] '}'
  void Object(const Path& path) {
    // Steps over '{'.
    ++FAt;
    Blanks();
    // An empty object records no children.
    if (FAt < FText.size() && FText[FAt] == '}') {
      ++FAt;
      return;
    }
    while (FAt < FText.size()) {
      Blanks();
      // The line is taken before the key is read, so the entry points at the key rather than its
      // value.
      const int line = FLine;
      Path child = path;
      child.push_back(String());
      // The path includes the parent's path, so the same key in two different objects never
      // collides. Only a repeat within one object fails here.
      if (!FLines.emplace(child, line).second)
        throw PlanError(FillText(TranslateText("Cli", "%1, linha %2: o campo '%3' aparece mais de uma vez"),
                                 {FFile, IntToText(line), child.back()}));
      Blanks();
      // Assumes ':' follows the key, which holds because the parser accepted the text.
      ++FAt;  // ':'
      Value(child);
      Blanks();
      // Consumes either ',' or '}'. On ',' the loop reads the next key; on '}' the object is done.
      if (FAt < FText.size() && FText[FAt++] == '}') return;
    }
  }
  // array -> '[' [ value { ',' value } ] ']'
  void Array(const Path& path) {
    ++FAt;
    Blanks();
    if (FAt < FText.size() && FText[FAt] == ']') {
      ++FAt;
      return;
    }
    // Each element's path carries its own index, so these entries never collide.
    for (size_t index = 0; FAt < FText.size(); ++index) {
      Blanks();
      Path child = path;
      child.push_back(Element(index));
      FLines.emplace(child, FLine);
      Value(child);
      Blanks();
      // Consumes ',' or ']', just as Object does with '}'.
      if (FAt < FText.size() && FText[FAt++] == ']') return;
    }
  }
  // Passes over an object or an array with everything in it.
  void SkipNested() {
    // Depth counts open brackets. Strings go through String so that brackets and quotes inside
    // them are not counted; the continue jumps to the loop test with depth still above zero.
    size_t depth = 0;
    do {
      const char c = FText[FAt];
      if (c == '"') {
        String();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      // Valid JSON strings hold no raw newline, so counting newlines outside strings keeps FLine
      // right.
      if (c == '\n') ++FLine;
      ++FAt;
    } while (depth > 0 && FAt < FText.size());
  }

  // A string's decoded text, as the parser decodes keys.
  std::string String() {
    std::string out;
    // Steps over the opening quote.
    ++FAt;
    while (FAt < FText.size() && FText[FAt] != '"') {
      if (FText[FAt] != '\\') {
        out += FText[FAt++];
        continue;
      }
      // A backslash at the very end of the text is treated as an escaped backslash, so the read
      // never passes the end.
      const char c = FAt + 1 < FText.size() ? FText[FAt + 1] : '\\';
      FAt += 2;
      switch (c) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code < 0xDC00 && FText.compare(FAt, 2, "\\u") == 0) {
            FAt += 2;
            code = 0x10000 + ((code - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default: out += c;  // '"', '\\', '/'
      }
    }
    // Steps over the closing quote, leaving FAt on the next character.
    ++FAt;
    return out;
  }
  unsigned Hex4() {
    // Reads exactly four characters as hexadecimal and then moves past them.
    const unsigned code = static_cast<unsigned>(std::stoul(FText.substr(FAt, 4), nullptr, 16));
    FAt += 4;
    return code;
  }
  // Standard UTF-8 encoding by range. For example, 0xE9 becomes 0xC3 0xA9: 0xC0 | (0xE9 >> 6) and
  // 0x80 | (0xE9 & 0x3F).
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Paths of up to three steps get entries, such as datasets, [0], csv or start, name, [k]. A
  // container found at that depth is skipped whole.
  static constexpr size_t kDeepestField = 3;
  const std::string& FText;
  const std::string& FFile;
  // Byte offset of the next character to scan.
  size_t FAt = 0;
  int FLine = 1;
  // One line per recorded path, keyed by the full path from the top.
  std::map<Path, int> FLines;
};

// The checks of one plan's fields, each refusal naming the file, the line and the field.
class PlanReader {
 public:
  // Members are initialized in declaration order, so FFile and FFolder are set before the line
  // scan in FLines runs.
  PlanReader(Json json, const std::string& text, const std::string& file, const std::string& folder)
      : FFile(file), FFolder(folder), FLines(text, file), FJson(std::move(json)) {}

  TPlan Read() {
    TPlan plan;
    plan.File = FFile;
    // This check comes before every other one, so items() and contains() below always work on an
    // object.
    if (!FJson.is_object()) throw PlanError(FillText(TranslateText("Cli", "%1: o plano deve ser um objeto JSON ({ ... })"), {FFile}));
    static const char* const kFields[] = {"equation", "profile_equation", "datasets", "shared", "local", "start", "fixed",
                                          "bounds", "linear_rates", "x_column", "y_column", "step", "symbols"};
    // Each unknown key is refused at its own line, found through the path {key}.
    for (const auto& [key, value] : FJson.items())
      if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields))
        Refuse({key}, TranslateText("Cli", "campo desconhecido '%1'; os campos do plano são equation, profile_equation, "
                                           "datasets, shared, local, start, fixed, bounds, linear_rates, x_column, "
                                           "y_column, step e symbols"),
               key);
    // The two required fields are checked before any field is read.
    if (!FJson.contains("equation")) throw PlanError(FillText(TranslateText("Cli", "%1: falta o campo '%2'"), {FFile, "equation"}));
    if (!FJson.contains("datasets")) throw PlanError(FillText(TranslateText("Cli", "%1: falta o campo '%2'"), {FFile, "datasets"}));
    plan.Equation = Text(FJson["equation"], {"equation"});
    if (FJson.contains("profile_equation")) plan.ProfileEquation = Text(FJson["profile_equation"], {"profile_equation"});
    // Datasets are read first. ReadStart compares list lengths with plan.Datasets, and the dynamic
    // checks refer to the whole plan.
    ReadDatasets(plan);
    plan.Shared = Names(plan, "shared");
    plan.Local = Names(plan, "local");
    // A name may not be both local and shared; the refusal names the first such name the loop
    // meets.
    for (const std::string& name : plan.Local)
      if (plan.Shared.count(name))
        Refuse({"local"}, TranslateText("Cli", "'%1' está em 'local' e em 'shared'; um parâmetro é local ou compartilhado"), name);
    plan.Fixed = Names(plan, "fixed");
    // ReadStart must come after Shared is filled, since it refuses per-dataset starts for shared
    // names.
    ReadStart(plan);
    ReadBounds(plan);
    if (FJson.contains("linear_rates")) {
      if (!FJson["linear_rates"].is_boolean()) Refuse({"linear_rates"}, TranslateText("Cli", "'%1' deve ser true ou false"), "linear_rates");
      plan.LinearRates = FJson["linear_rates"].get<bool>();
    }
    if (FJson.contains("x_column")) plan.XColumn = Column("x_column");
    if (FJson.contains("y_column")) plan.YColumn = Column("y_column");
    if (FJson.contains("step")) {
      const Json& step = FJson["step"];
      // is_number is tested first so that get<double> is safe. A step of 0 or a negative step is
      // refused.
      if (!step.is_number() || !(step.get<double>() > 0) || !std::isfinite(step.get<double>()))
        Refuse({"step"}, TranslateText("Cli", "'%1' deve ser um número positivo (o passo de integração)"), "step");
      plan.Step = step.get<double>();
    }
    if (FJson.contains("symbols")) {
      const Json& symbols = FJson["symbols"];
      bool ok = symbols.is_array() && !symbols.empty();
      for (size_t k = 0; ok && k < symbols.size(); ++k) ok = symbols[k].is_string() && !symbols[k].get<std::string>().empty();
      if (!ok) Refuse({"symbols"}, TranslateText("Cli", "'%1' deve ser uma lista com o símbolo de cada coluna ([\"x\", \"y\", ...])"), "symbols");
      for (const Json& s : symbols) plan.Symbols.push_back(s.get<std::string>());
      plan.SymbolsLine = FLines.Line({"symbols"});
    }
    return plan;
  }

 private:
  // The message's own %1 is filled with arg, and the result is then wrapped as "file, linha N:
  // ...". Because it never returns, the code after each refusal can assume the check passed.
  [[noreturn]] void Refuse(const Path& path, const std::string& message, const std::string& arg) const {
    throw PlanError(FillText(TranslateText("Cli", "%1, linha %2: %3"),
                             {FFile, IntToText(FLines.Line(path)), FillText(message, {arg})}));
  }

  // A field that must hold a text.
  std::string Text(const Json& value, const Path& path) const {
    // Accepts only a non-empty JSON string and names the field by the last step of its path.
    if (!value.is_string() || value.get<std::string>().empty())
      Refuse(path, TranslateText("Cli", "'%1' deve ser um texto não vazio"), path.back());
    return value.get<std::string>();
  }

  void ReadDatasets(TPlan& plan) {
    const Json& datasets = FJson["datasets"];
    if (!datasets.is_array() || datasets.empty())
      Refuse({"datasets"},
             TranslateText("Cli", "'%1' deve ser uma lista não vazia de conjuntos de dados ({\"csv\": ARQUIVO} ou "
                                  "{\"profile\": ID_OU_NOME})"),
             "datasets");
    // The keys a dataset object may hold; every other key is refused at its own line.
    static const char* const kFields[] = {"csv", "profile", "dynamic_csv", "dynamic_profile", "name"};
    for (size_t k = 0; k < datasets.size(); ++k) {
      const Path at = {"datasets", Element(k)};
      const Json& given = datasets[k];
      if (!given.is_object())
        Refuse(at, TranslateText("Cli", "cada conjunto de dados deve ser um objeto ({\"csv\": ARQUIVO} ou {\"profile\": ID_OU_NOME})"), "");
      for (const auto& [key, value] : given.items())
        if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields))
          Refuse({"datasets", Element(k), key},
                 TranslateText("Cli", "campo desconhecido '%1' num conjunto de dados; os campos de um conjunto são csv, "
                                      "profile, dynamic_csv, dynamic_profile e name"),
                 key);
      // An absent key gives an empty string. A present key must be a non-empty text, or it is
      // refused at datasets[k].key.
      auto field = [&](const char* key) {
        return given.contains(key) ? Text(given[key], {"datasets", Element(k), key}) : std::string();
      };
      // A stored profile by its name, or by its id as a text or a number.
      auto profile = [&](const char* key) {
        // A non-negative integer id such as 42 becomes "42". A negative or fractional number falls
        // through to field and is refused as not a text.
        if (given.contains(key) && given[key].is_number_unsigned()) return std::to_string(given[key].get<std::uint64_t>());
        return field(key);
      };
      TPlanDataset dataset;
      dataset.Line = FLines.Line(at);
      dataset.CsvAsWritten = field("csv");
      dataset.Profile = profile("profile");
      // dynamic_csv is resolved right away, while csv is kept as written and resolved only after
      // the checks below.
      dataset.DynamicCsv = Resolved(field("dynamic_csv"));
      dataset.DynamicProfile = profile("dynamic_profile");
      dataset.Name = field("name");
      // Datasets are numbered from 1 in the messages, so k = 0 is reported as "1".
      if (given.contains("csv") && given.contains("profile"))
        Refuse(at, TranslateText("Cli", "o conjunto de dados %1 tem 'csv' e 'profile'; dê só um"), IntToText(int64_t(k + 1)));
      if (!given.contains("csv") && !given.contains("profile"))
        Refuse(at, TranslateText("Cli", "o conjunto de dados %1 não tem 'csv' nem 'profile'; dê um"), IntToText(int64_t(k + 1)));
      if (given.contains("dynamic_csv") && given.contains("dynamic_profile"))
        Refuse(at, TranslateText("Cli", "o conjunto de dados %1 tem 'dynamic_csv' e 'dynamic_profile'; dê no máximo um"),
               IntToText(int64_t(k + 1)));
      // Giving a dynamic source is allowed only if the plan also has profile_equation.
      if ((given.contains("dynamic_csv") || given.contains("dynamic_profile")) && !FJson.contains("profile_equation"))
        Refuse(at, TranslateText("Cli", "o perfil dinâmico do conjunto de dados %1 precisa de 'profile_equation' no plano"),
               IntToText(int64_t(k + 1)));
      dataset.Csv = Resolved(dataset.CsvAsWritten);
      plan.Datasets.push_back(std::move(dataset));
    }
  }

  // A CSV path of the plan: relative ones start at the plan's folder.
  std::string Resolved(const std::string& path) const {
    // Empty paths, "-", absolute paths and plans with no folder keep the path as given. Otherwise
    // folder "runs" and "a.csv" give "runs/a.csv".
    if (path.empty() || path == "-" || FFolder.empty() || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(FFolder) / path).string();
  }

  // A list of parameter names.
  std::set<std::string> Names(TPlan& plan, const char* key) {
    std::set<std::string> names;
    // An absent list means no names, and an empty list is accepted too.
    if (!FJson.contains(key)) return names;
    const Json& list = FJson[key];
    bool ok = list.is_array();
    for (size_t k = 0; ok && k < list.size(); ++k) ok = list[k].is_string() && !list[k].get<std::string>().empty();
    if (!ok) Refuse({key}, TranslateText("Cli", "'%1' deve ser uma lista de nomes de parâmetros ([\"mu\", ...])"), key);
    for (size_t k = 0; k < list.size(); ++k) {
      // A repeated name is stored once in the set. Every position still passes its line to
      // NameLines through the path {key, "[k]"}.
      names.insert(list[k].get<std::string>());
      plan.NameLines.emplace(list[k].get<std::string>(), FLines.Line({key, Element(k)}));
    }
    return names;
  }

  // start: name -> number, or name -> one number per dataset (a local parameter's starts).
  void ReadStart(TPlan& plan) {
    if (!FJson.contains("start")) return;
    const Json& start = FJson["start"];
    if (!start.is_object())
      Refuse({"start"}, TranslateText("Cli", "'%1' deve ser um objeto de nomes e valores iniciais ({\"mu\": 0.5, ...})"), "start");
    for (const auto& [name, value] : start.items()) {
      const Path at = {"start", name};
      plan.NameLines.emplace(name, FLines.Line(at));
      // A single finite number is a start shared by all datasets; any other value must be a list.
      if (value.is_number() && std::isfinite(value.get<double>())) {
        plan.Start[name] = value.get<double>();
        continue;
      }
      bool ok = value.is_array();
      for (size_t k = 0; ok && k < value.size(); ++k) ok = value[k].is_number() && std::isfinite(value[k].get<double>());
      if (!ok)
        Refuse(at, TranslateText("Cli", "o valor inicial de '%1' deve ser um número, ou uma lista de um número por conjunto de dados"),
               name);
      // The list needs one value per dataset. For example, with 3 datasets, [0.1, 0.2] is refused;
      // the message gives both counts.
      if (value.size() != plan.Datasets.size())
        throw PlanError(FillText(TranslateText("Cli", "%1, linha %2: 'start' dá %3 valores a '%4', mas o plano tem %5 conjuntos de dados"),
                                 {FFile, IntToText(FLines.Line(at)), IntToText(int64_t(value.size())), name,
                                  IntToText(int64_t(plan.Datasets.size()))}));
      if (plan.Shared.count(name))
        Refuse(at, TranslateText("Cli", "'%1' está em 'shared' e tem um valor inicial por conjunto de dados; um parâmetro "
                                        "compartilhado tem um valor só"),
               name);
      // Reached only for names that are not shared and whose list has one finite number per
      // dataset.
      plan.LocalStart[name] = value.get<std::vector<double>>();
    }
  }

  // bounds: name -> [low, high], null for a side without a bound.
  void ReadBounds(TPlan& plan) {
    if (!FJson.contains("bounds")) return;
    const Json& bounds = FJson["bounds"];
    if (!bounds.is_object())
      Refuse({"bounds"}, TranslateText("Cli", "'%1' deve ser um objeto de nomes e limites ({\"mu\": [0, null], ...})"), "bounds");
    for (const auto& [name, value] : bounds.items()) {
      const Path at = {"bounds", name};
      plan.NameLines.emplace(name, FLines.Line(at));
      // Exactly two entries, each null or a finite number; [0] and [0, 1, 2] are refused.
      bool ok = value.is_array() && value.size() == 2;
      for (size_t k = 0; ok && k < 2; ++k)
        ok = value[k].is_null() || (value[k].is_number() && std::isfinite(value[k].get<double>()));
      if (!ok)
        Refuse(at, TranslateText("Cli", "os limites de '%1' devem ser [inferior, superior], com null no lado sem limite"), name);
      TParameterBounds b;
      if (!value[0].is_null()) b.Lower = value[0].get<double>();
      if (!value[1].is_null()) b.Upper = value[1].get<double>();
      // Equal limits pass, while [2, 1] is refused.
      if (b.Lower > b.Upper) Refuse(at, TranslateText("Cli", "o limite inferior de '%1' é maior que o superior"), name);
      plan.Bounds[name] = b;
    }
  }

  // x_column and y_column: a number from 1, or a column's caption.
  TPlanColumn Column(const char* key) {
    const Json& value = FJson[key];
    TPlanColumn column;
    column.Line = FLines.Line({key});
    // A whole number from 1 to 1000000 becomes a 0-based index, so 3 gives Index 2. 0, 2.5 and
    // empty texts are refused.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 1 && value.get<std::int64_t>() <= 1000000)
      column.Index = static_cast<int>(value.get<std::int64_t>() - 1);
    else if (value.is_string() && !value.get<std::string>().empty())
      column.Caption = value.get<std::string>();
    else
      Refuse({key}, TranslateText("Cli", "'%1' deve ser o número de uma coluna, a partir de 1, ou o nome de uma coluna"), key);
    return column;
  }

  std::string FFile, FFolder;
  FieldLines FLines;
  Json FJson;
};

}  // namespace

std::string TPlan::Place(int line) const { return FillText(TranslateText("Cli", "%1, linha %2"), {File, IntToText(line)}); }

std::pair<int, int> LineAndColumn(const std::string& text, size_t offset) {
  // Clamping makes an offset of std::string::npos point at the end of the text.
  offset = std::min(offset, text.size());
  int line = 1;
  size_t lineStart = 0;
  for (size_t k = 0; k < offset; ++k)
    if (text[k] == '\n') {
      ++line;
      lineStart = k + 1;
    }
  return {line, static_cast<int>(utf8::CharCount(text.substr(lineStart, offset - lineStart))) + 1};
}

TPlan ReadPlan(const std::string& text, const std::string& file, const std::string& folder) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    size_t offset = 0;
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e)) {
      // byte counts from 1 and points at the character the parser stopped on.
      offset = parse->byte > 0 ? parse->byte - 1 : 0;
    } else {
      // A number beyond a double's range ("number overflow parsing '1e999'"): the message quotes it.
      const std::string message = e.what();
      // The quoted text is searched for in the plan. If it is not found, the offset becomes npos
      // and LineAndColumn reports the end of the text.
      const size_t open = message.find('\''), close = message.rfind('\'');
      if (open != std::string::npos && close > open) offset = text.find(message.substr(open + 1, close - open - 1));
    }
    const auto [line, column] = LineAndColumn(text, offset);
    throw PlanError(FillText(TranslateText("Cli", "%1: o plano não é JSON válido: erro na linha %2, coluna %3"),
                             {file, IntToText(line), IntToText(column)}));
  }
  // The field checks and the line scan run only after a successful parse, since the scan assumes
  // the text is valid JSON.
  return PlanReader(std::move(json), text, file, folder).Read();
}

TPlan ReadPlanFile(const std::string& path) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception& e) {
    // Any read failure is passed on as a PlanError with the same message.
    throw PlanError(e.what());
  }
  // For a bare file name the parent path is empty, so Resolved leaves the CSV paths as written.
  return ReadPlan(text, path, std::filesystem::path(path).parent_path().string());
}
