// Synthetic global-fit studies: the histories, the closed-form curves, the library's pair of models
// and the written files.
#include "globalstudy.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "value.h"

// Must match a name in the library's equacoes table exactly, since ReadLibraryModel looks it up
// with "name = ?".
const char* const kLibraryGrowthModel = "Crescimento sem fase lag sob perfil dinâmico";
const char* const kLibraryRateModel = "Taxa de Ratkowsky para perfil de temperatura";

namespace {

// Uniform and normal numbers from the raw output of the Mersenne Twister, which the standard fixes
// bit for bit (its distributions it does not): the same seed gives the same study everywhere.
class TStudyRandom {
 public:
  explicit TStudyRandom(std::uint32_t seed) : FEngine(seed) {}
  // Adding 0.5 before dividing by 2^32 keeps the result strictly inside (0, 1). A raw 0 gives
  // 0.5/2^32 and the largest raw value gives 1 − 2^−33, so log(u) in Normal stays finite.
  double Uniform() { return (static_cast<double>(FEngine()) + 0.5) / 4294967296.0; }  // in (0, 1)
  // Box–Muller, keeping only the cosine half. Every call consumes exactly two raw draws, so the
  // sequence of numbers a seed produces depends only on the order of the calls.
  double Normal() {
    const double u = Uniform(), v = Uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
  }

 private:
  std::mt19937 FEngine;
};

// std::round rounds halves away from zero, e.g. Rounded(2.345, 2) multiplies to 234.5 (as far as
// the binary value allows) and returns 2.35.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A number with at most `decimals` decimals, without trailing zeros ("0", "0.25", "99.5").
std::string DecimalText(double value, int decimals) {
  char text[64];
  // Rounding happens before printing and the zeros are stripped afterwards. For example, 0.5 at
  // two decimals prints "0.50" and becomes "0.5", and 24 prints "24.00" and becomes "24". A small
  // negative value prints "-0.00", which is stripped to "-0" and then replaced below.
  std::snprintf(text, sizeof text, "%.*f", decimals, Rounded(value, decimals));
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// A number with exactly `decimals` decimals, as measured values are written ("3.10").
std::string FixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, Rounded(value, decimals));
  return text;
}

double RatkowskyRate(double b, double tmin, double temperature) {
  const double root = b * (temperature - tmin);
  return root * root;
}

// MakeGlobalStudy samples a history's Temperature at kStudyProfileRows evenly spaced times from 0
// to Span.
struct THistory {
  const char* Description;
  double Span;  // hours from the first to the last of the 200 rows
  std::function<double(double)> Temperature;
};

// Spans long enough for every curve to reach its maximum by about two thirds of the way; the rows
// every 0.5, 0.1, 0.25 and 0.25 h.
const std::vector<THistory>& Histories() {
  // The vector is built once, on the first call. Its order sets the curve numbering in the file
  // names and the order in which random draws are consumed, so reordering the entries changes
  // every curve of a seed.
  static const std::vector<THistory> histories = {
      {"10 °C constantes", 99.5, [](double) { return 10.0; }},
      {"25 °C constantes", 19.9, [](double) { return 25.0; }},
      {"degrau de 8 °C para 20 °C em 24 h", 49.75, [](double t) { return t < 24 ? 8.0 : 20.0; }},
      {"ciclo diário entre 5 °C e 25 °C", 49.75, [](double t) { return 15 - 10 * std::cos(2 * M_PI * t / 24); }},
  };
  return histories;
}

}  // namespace

// Reads column 1 of every count row. A table with no rows returns +infinity.
double TStudyCurve::MinObserved() const {
  double least = std::numeric_limits<double>::infinity();
  for (const auto& row : Counts.Rows) least = std::min(least, static_cast<double>(TextToReal(row[1])));
  return least;
}

TGlobalStudy MakeGlobalStudy(std::uint32_t seed) {
  TGlobalStudy study;
  study.Seed = seed;
  TStudyRandom random(seed);
  for (const THistory& history : Histories()) {
    TStudyCurve curve;
    curve.History = history.Description;
    // Draws are taken in this order: Y0 in (2.5, 3.5), then Increase in (3, 4), then one normal
    // per count row. Changing this order changes the study a seed gives.
    curve.Y0 = Rounded(2.5 + random.Uniform(), 2);
    curve.Increase = Rounded(3 + random.Uniform(), 2);
    curve.Temperature.Columns = {"Tempo (h)", "Temperatura (°C)"};
    for (int k = 0; k < kStudyProfileRows; ++k) {
      // The row spacing is Span/199. For example, 99.5 h gives 0.5 h steps, 19.9 h gives 0.1 h
      // steps and 49.75 h gives 0.25 h steps.
      const double t = history.Span * k / (kStudyProfileRows - 1);
      curve.Temperature.Rows.push_back({DecimalText(t, 2), FixedText(history.Temperature(t), 1)});
      // The numbers are parsed back from the rounded texts. The truth then uses, for instance, the
      // cycle temperature at one decimal, just as a fit reading the file does.
      curve.ProfileTime.push_back(static_cast<double>(TextToReal(curve.Temperature.Rows.back()[0])));
      curve.ProfileTemperature.push_back(static_cast<double>(TextToReal(curve.Temperature.Rows.back()[1])));
    }
    // The counts at 20 of the profile's times, evenly spread from the first to the last.
    curve.Counts.Columns = {"Tempo (h)", "log N"};
    for (int i = 0; i < kStudyCurveRows; ++i) {
      // Maps count row i to profile row round(i·199/19). For example, i = 0 gives 0, i = 1 gives
      // 10.47 → 10, i = 2 gives 20.95 → 21, and i = 19 gives 199.
      const auto row = static_cast<size_t>(std::lround(static_cast<double>(i) * (kStudyProfileRows - 1) / (kStudyCurveRows - 1)));
      const double t = curve.ProfileTime[row];
      // The time text is copied from the profile row, so each count time matches a temperature
      // time character for character.
      curve.Counts.Rows.push_back({curve.Temperature.Rows[row][0], FixedText(TrueLogCount(curve, t) + kStudyNoise * random.Normal(), 2)});
    }
    study.Curves.push_back(std::move(curve));
  }
  return study;
}

// Each profile row's temperature holds from its time until the next row's time, or until t if that
// comes first. The last row extends to t. The loop stops at the first row at or after t, so t at
// or before the first time gives 0. For example, at a constant 10 °C, M(t) = 0.0576·t.
double CumulativeRate(const TStudyCurve& curve, double b, double tmin, double t) {
  double total = 0;
  const size_t n = curve.ProfileTime.size();
  for (size_t k = 0; k < n && curve.ProfileTime[k] < t; ++k) {
    const double end = k + 1 < n ? std::min(t, curve.ProfileTime[k + 1]) : t;
    total += RatkowskyRate(b, tmin, curve.ProfileTemperature[k]) * (end - curve.ProfileTime[k]);
  }
  return total;
}

double TrueLogCount(const TStudyCurve& curve, double t) {
  const double m = CumulativeRate(curve, kStudyB, kStudyTmin, t);
  // At M = 0 the log term is log10(10^A) = A, so y = Y0. As M grows the term falls toward 0 and y
  // approaches Y0 + Increase.
  return curve.Y0 + curve.Increase - std::log10(1 + (std::pow(10, curve.Increase) - 1) * std::pow(10, -m));
}

double TrueRiseTime(const TStudyCurve& curve, double rise) {
  // The negated comparisons also send a NaN rise to the NaN result.
  if (!(rise > 0) || !(rise < curve.Increase)) return std::numeric_limits<double>::quiet_NaN();
  // y(t) = y0 + rise where M(t) = log10((10^A − 1)/(10^(A − rise) − 1)); M grows piecewise linearly.
  const double target = std::log10((std::pow(10, curve.Increase) - 1) / (std::pow(10, curve.Increase - rise) - 1));
  double total = 0;
  const size_t n = curve.ProfileTime.size();
  for (size_t k = 0; k < n; ++k) {
    const double rate = RatkowskyRate(kStudyB, kStudyTmin, curve.ProfileTemperature[k]);
    // The last row's segment is unbounded, so a positive final rate always reaches any target that
    // earlier rows did not.
    const double length = k + 1 < n ? curve.ProfileTime[k + 1] - curve.ProfileTime[k] : std::numeric_limits<double>::infinity();
    // Within the segment where M crosses the target, the time is found linearly from the segment's
    // start. The rate > 0 test keeps the division away from zero.
    if (rate > 0 && total + rate * length >= target) return curve.ProfileTime[k] + (target - total) / rate;
    total += rate * length;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Both are measured from the lowest observed count, which includes noise, so they differ from one
// seed to the next.
double TrueX0(const TStudyCurve& curve) { return curve.Y0 - curve.MinObserved(); }
double TrueA(const TStudyCurve& curve) { return curve.Y0 + curve.Increase - curve.MinObserved(); }

namespace {

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

bool ReadLibraryModel(const std::string& schemaSqlPath, const std::string& examplesSqlPath, const std::string& name,
                      TLibraryModel& model, std::string& error) {
  std::string schema, examples;
  // The schema's text is read before the examples' text. A failure leaves `error` set by ReadText
  // and `model` untouched.
  if (!ReadText(schemaSqlPath, schema, error) || !ReadText(examplesSqlPath, examples, error)) return false;
  sqlite3* db = nullptr;
  // sqlite3_open can hand back a handle even when it fails, and sqlite3_close releases it. Closing
  // a null handle does nothing.
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    error = "cannot open an in-memory database";
    sqlite3_close(db);
    return false;
  }
  bool ok = true;
  // The schema runs first because the examples insert into its tables. The first failing script
  // stops the loop, and its path is named in `error`.
  for (const std::string* sql : {&schema, &examples}) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql->c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      error = std::string(sql == &schema ? schemaSqlPath : examplesSqlPath) + ": " + (message ? message : "?");
      sqlite3_free(message);
      ok = false;
      break;
    }
  }
  sqlite3_int64 id = 0;
  if (ok) {
    sqlite3_stmt* equation = nullptr;
    sqlite3_prepare_v2(db, "SELECT pid, equation FROM equacoes WHERE name = ?", -1, &equation, nullptr);
    sqlite3_bind_text(equation, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    // Only the first matching row is used. `model` is cleared only once an equation is found.
    if (sqlite3_step(equation) == SQLITE_ROW) {
      id = sqlite3_column_int64(equation, 0);
      model = {};
      model.Name = name;
      model.Equation = reinterpret_cast<const char*>(sqlite3_column_text(equation, 1));
    } else {
      error = "the example library has no equation named '" + name + "'";
      ok = false;
    }
    sqlite3_finalize(equation);
  }
  if (ok) {
    sqlite3_stmt* parameters = nullptr;
    // Ordering by position, with pid breaking ties, gives the stored parameter order that
    // Parameters keeps.
    sqlite3_prepare_v2(db, "SELECT name, start, fixed, lower, upper FROM parametros WHERE eid = ? ORDER BY position, pid",
                       -1, &parameters, nullptr);
    sqlite3_bind_int64(parameters, 1, id);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    while (sqlite3_step(parameters) == SQLITE_ROW) {
      const std::string parameter = reinterpret_cast<const char*>(sqlite3_column_text(parameters, 0));
      model.Parameters.push_back(parameter);
      // A NULL start leaves no entry, so the request and the plan carry no start for that
      // parameter.
      if (sqlite3_column_type(parameters, 1) != SQLITE_NULL) model.Start[parameter] = sqlite3_column_double(parameters, 1);
      if (sqlite3_column_int(parameters, 2) != 0) model.Fixed.insert(parameter);
      const bool lower = sqlite3_column_type(parameters, 3) != SQLITE_NULL;
      const bool upper = sqlite3_column_type(parameters, 4) != SQLITE_NULL;
      // A missing side becomes ±infinity. When both sides are NULL, no bound entry is made.
      if (lower || upper)
        model.Bounds[parameter] = {lower ? sqlite3_column_double(parameters, 3) : -kInf,
                                   upper ? sqlite3_column_double(parameters, 4) : kInf};
    }
    sqlite3_finalize(parameters);
  }
  sqlite3_close(db);
  return ok;
}

TGlobalFitRequest GlobalStudyRequest(const TGlobalStudy& study, const TLibraryModel& growth,
                                     const TLibraryModel& rate) {
  TGlobalFitRequest request;
  request.Equation = growth.Equation;
  request.ProfileEquation = rate.Equation;
  for (size_t k = 0; k < study.Curves.size(); ++k)
    request.Datasets.push_back({StudyCountsFile(k), study.Curves[k].Counts, study.Curves[k].Temperature});
  // Only the rate model's parameters are shared. The growth model's parameters stay local to each
  // curve.
  request.Shared.insert(rate.Parameters.begin(), rate.Parameters.end());
  for (const TLibraryModel* model : {&growth, &rate}) {
    // map::insert keeps an existing key. If both models store the same parameter name, the growth
    // model's value is kept.
    request.StartValues.insert(model->Start.begin(), model->Start.end());
    request.Fixed.insert(model->Fixed.begin(), model->Fixed.end());
    request.Bounds.insert(model->Bounds.begin(), model->Bounds.end());
  }
  return request;
}

std::string StudyCountsFile(size_t k) { return "curva-" + std::to_string(k + 1) + ".csv"; }
std::string StudyTemperatureFile(size_t k) { return "temperatura-" + std::to_string(k + 1) + ".csv"; }

std::string StudyCsv(const TDataTable& table) {
  auto line = [](const std::vector<std::string>& cells) {
    std::string s;
    // Cells are joined as they are. For example, {"0.5", "3.10"} becomes "0.5;3.10\n".
    for (size_t c = 0; c < cells.size(); ++c) s += (c ? ";" : "") + cells[c];
    return s + "\n";
  };
  std::string text = line(table.Columns);
  for (const auto& row : table.Rows) text += line(row);
  return text;
}

std::string StudyPlanJson(const TGlobalStudy& study, const TLibraryModel& growth, const TLibraryModel& rate) {
  // ordered_json keeps keys in insertion order, so the written plan lists equation,
  // profile_equation, datasets, shared, start, bounds, step, then fixed.
  nlohmann::ordered_json plan;
  plan["equation"] = growth.Equation;
  plan["profile_equation"] = rate.Equation;
  plan["datasets"] = nlohmann::ordered_json::array();
  for (size_t k = 0; k < study.Curves.size(); ++k)
    plan["datasets"].push_back({{"csv", StudyCountsFile(k)}, {"dynamic_csv", StudyTemperatureFile(k)}});
  plan["shared"] = rate.Parameters;
  plan["start"] = nlohmann::ordered_json::object();
  plan["bounds"] = nlohmann::ordered_json::object();
  for (const TLibraryModel* model : {&growth, &rate})
    for (const std::string& name : model->Parameters) {
      // Unlike the insert in GlobalStudyRequest, this is an assignment. A name stored by both
      // models ends up with the rate model's value.
      if (auto start = model->Start.find(name); start != model->Start.end()) plan["start"][name] = start->second;
      if (auto bounds = model->Bounds.find(name); bounds != model->Bounds.end()) {
        // JSON has no infinity, so an open side is written as null. For example, bounds {0, ∞}
        // become [0, null].
        auto side = [](double v) { return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr); };
        plan["bounds"][name] = {side(bounds->second.Lower), side(bounds->second.Upper)};
      }
    }
  plan["step"] = kStudyPlanStep;
  std::set<std::string> fixed = growth.Fixed;
  fixed.insert(rate.Fixed.begin(), rate.Fixed.end());
  // The "fixed" key is written only when at least one parameter is fixed.
  if (!fixed.empty()) plan["fixed"] = fixed;
  return plan.dump(2) + "\n";
}

bool WriteGlobalStudy(const TGlobalStudy& study, const TLibraryModel& growth, const TLibraryModel& rate,
                      const std::string& folder, std::string& error) {
  // All texts are built before anything is written. The files are then written in order, and a
  // failure stops at that file, leaving the earlier ones written.
  std::vector<std::pair<std::string, std::string>> files;
  for (size_t k = 0; k < study.Curves.size(); ++k) {
    files.emplace_back(StudyCountsFile(k), StudyCsv(study.Curves[k].Counts));
    files.emplace_back(StudyTemperatureFile(k), StudyCsv(study.Curves[k].Temperature));
  }
  files.emplace_back(kStudyPlanFile, StudyPlanJson(study, growth, rate));
  for (const auto& [name, text] : files) {
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // The stream is checked after close, so a failure to open, write or flush is reported here.
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}
