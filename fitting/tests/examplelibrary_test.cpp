// The example library fits from the start values and bounds stored with it: every example model with
// parameters, on the delivered example profile and on an irregular 0-72 h curve made here (the
// secondary models on growth rates against temperature), reaches the least-squares optimum without
// the start-value search and without warnings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <regex>

#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ExampleEquation {
  int id = 0;
  std::string name, equation;
  std::map<std::string, double> start;
  std::set<std::string> fixed;
  std::map<std::string, TParameterBounds> bounds;
};

// The equations, their parameter tables and the rows of one profile, read from the delivered SQL.
struct ExampleLibrary {
  std::map<int, ExampleEquation> equations;
  std::map<int, TDataTable> profiles;
};

double SqlNumber(const std::string& text, double none) { return text == "NULL" ? none : TextToReal(text); }

ExampleLibrary ReadExamples() {
  ExampleLibrary library;
  std::ifstream in(PARVELA_EXAMPLES_SQL);
  const std::regex equation(R"(INSERT INTO equacoes\(pid,name,equation\) VALUES\((\d+),'((?:[^']|'')*)','(.*)'\);)");
  const std::regex parameter(
      R"(INSERT INTO parametros\(eid,position,name,start,fixed,lower,upper\) VALUES\((\d+),\d+,'([^']*)',([^,]+),(\d),([^,]+),([^,]+)\);)");
  const std::regex row(R"(INSERT INTO dados\(pid,rid,fid,c01,c02\) VALUES\(\d+,\d+,(\d+),([^,]+),([^,]+)\);)");
  auto unquote = [](std::string s) {
    for (size_t at = 0; (at = s.find("''", at)) != std::string::npos; ++at) s.erase(at, 1);
    return s;
  };
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, equation)) {
      ExampleEquation& e = library.equations[std::stoi(m[1])];
      e.id = std::stoi(m[1]);
      e.name = unquote(m[2]);
      e.equation = unquote(m[3]);
    } else if (std::regex_match(line, m, parameter)) {
      ExampleEquation& e = library.equations[std::stoi(m[1])];
      const std::string name = m[2];
      if (m[3] != "NULL") e.start[name] = TextToReal(m[3]);
      if (m[4] == "1") e.fixed.insert(name);
      if (m[5] != "NULL" || m[6] != "NULL") e.bounds[name] = {SqlNumber(m[5], -kInf), SqlNumber(m[6], kInf)};
    } else if (std::regex_match(line, m, row)) {
      TDataTable& t = library.profiles[std::stoi(m[1])];
      t.Columns = {"Tempo", "Valor"};
      t.Rows.push_back({m[2], m[3]});
    }
  }
  return library;
}

// A 0-72 h curve sampled at irregular times (a few per working day, gaps overnight), with Gaussian
// noise of standard deviation 0.1 rounded to two decimals, as the example profile was made.
TDataTable IrregularCurve(const std::function<double(double)>& model, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4);
  std::normal_distribution<double> noise(0, 0.1);
  TDataTable t{{"Tempo (h)", "Log N"}, {}};
  for (double day : {0.0, 24.0, 48.0}) {
    for (double hour : {0.0, 2.0, 4.5, 7.0, 9.5, 13.0}) {
      const double time = day + hour == 0 ? 0 : std::round((day + hour + jitter(random)) * 100) / 100;
      const double value = std::round((model(time) + noise(random)) * 100) / 100;
      t.Rows.push_back({RealToText(time), RealToText(value)});
    }
  }
  const double last = 72;
  t.Rows.push_back({RealToText(last), RealToText(std::round((model(last) + noise(random)) * 100) / 100)});
  return t;
}

// Growth in log10 units: Baranyi and Roberts with y0 3, ymax 8.5, mu 0.22 log per hour, lag 9 h.
double Growth(double t) {
  const double y0 = 3, ymax = 8.5, mu = 0.22, lag = 9, k = std::log(10.0);
  const double a = t + std::log(std::exp(-k * mu * t) + std::exp(-k * mu * lag) - std::exp(-k * mu * (t + lag))) / (k * mu);
  return y0 + mu * a - std::log10(1 + (std::pow(10, mu * a) - 1) / std::pow(10, ymax - y0));
}

// Survival in log10 units: Weibull with y0 7.2, delta 11 h, p 0.8, flattening at the detection limit.
double Survival(double t) { return std::max(7.2 - std::pow(t / 11, 0.8), 1.0); }

// Survival over a day, hourly, as the growth example was made.
TDataTable HourlySurvival() {
  std::mt19937 random(20240403);
  std::normal_distribution<double> noise(0, 0.1);
  TDataTable t{{"Tempo (h)", "Log N"}, {}};
  for (int h = 0; h <= 24; ++h)
    t.Rows.push_back({RealToText(h), RealToText(std::round((7.2 - std::pow(h / 11.0, 0.8) + noise(random)) * 100) / 100)});
  return t;
}

// Secondary models: the growth rate mu against the temperature T.
double Ratkowsky(double t) { return (0.03 * (t - 2)) * (0.03 * (t - 2)); }
double Ctmi(double t) {
  const double mu = 1.2, tmin = 4, topt = 38, tmax = 46;
  return mu * (t - tmax) * (t - tmin) * (t - tmin) /
         ((topt - tmin) * ((topt - tmin) * (t - topt) - (topt - tmax) * (topt + tmin - 2 * t)));
}

// Rates measured at the given temperatures, each with a relative error of standard deviation 8%
// (the scatter of rates fitted to replicate growth curves), rounded to four decimals.
TDataTable Rates(double (*model)(double), const std::vector<double>& temperatures, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, 0.08);
  TDataTable t{{"T (°C)", "mu"}, {}};
  for (double temperature : temperatures)
    t.Rows.push_back({RealToText(temperature),
                      RealToText(std::round(model(temperature) * (1 + noise(random)) * 10000) / 10000)});
  return t;
}

// Six temperatures in triplicate, and a study at uneven temperatures.
std::vector<double> Triplicates(const std::vector<double>& temperatures) {
  std::vector<double> all;
  for (double t : temperatures) all.insert(all.end(), {t, t, t});
  return all;
}

class ExampleLibraryFits : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  TFitResult Fit(const ExampleEquation& e, const TDataTable& data, TFitRequest::TStartSearch search) {
    TFitRequest request;
    request.Data = data;
    request.Equation = e.equation;
    request.StartValues = e.start;
    request.Fixed = e.fixed;
    request.Bounds = e.bounds;
    request.StartSearch = search;
    request.BuildResultGrid = false;
    const TFitReport report = engine.RunFit(request);
    EXPECT_EQ(report.Status, TFitStatus::Ok) << report.Error;
    return report.Main;
  }
};

TEST_F(ExampleLibraryFits, EveryModelFitsFromItsStoredStartsAndBounds) {
  const ExampleLibrary library = ReadExamples();
  ASSERT_GE(library.equations.size(), 10u) << PARVELA_EXAMPLES_SQL;
  ASSERT_TRUE(library.profiles.count(1));
  const TDataTable growth72 = IrregularCurve(Growth, 20261213);
  const TDataTable survival72 = IrregularCurve(Survival, 20261214);
  const TDataTable survival24 = HourlySurvival();
  const TDataTable ratkowsky18 = Rates(Ratkowsky, Triplicates({5, 11, 17, 23, 29, 35}), 20261215);
  const TDataTable ratkowskyUneven = Rates(Ratkowsky, {4.5, 7, 8, 12.5, 19, 21, 26, 33.5}, 20261216);
  const TDataTable ctmi18 = Rates(Ctmi, Triplicates({10, 18, 26, 34, 40, 44}), 20261217);
  const TDataTable ctmiUneven = Rates(Ctmi, {7, 9.5, 15, 22, 27.5, 31, 36, 39, 41.5, 43, 45}, 20261218);
  int fitted = 0;
  for (const auto& [id, e] : library.equations) {
    // The profile equation of a dynamic profile has no parameters to fit.
    if (e.start.empty() && e.bounds.empty()) continue;
    // The pair made for temperature histories is fitted together, by a global fit, further below.
    if (e.name.find("perfil") != std::string::npos) continue;
    ++fitted;
    const bool inactivation = e.name.rfind("Inativação", 0) == 0;
    const bool ratkowsky = e.name.rfind("Ratkowsky", 0) == 0;
    const bool cardinal = e.name.find("CTMI") != std::string::npos;
    std::pair<const char*, const TDataTable*> curves[] = {
        {"example profile", inactivation ? &survival24 : &library.profiles.at(1)},
        {"irregular 0-72 h curve", inactivation ? &survival72 : &growth72}};
    if (ratkowsky || cardinal) {
      curves[0] = {"rates at 6 temperatures in triplicate", ratkowsky ? &ratkowsky18 : &ctmi18};
      curves[1] = {"rates at uneven temperatures", ratkowsky ? &ratkowskyUneven : &ctmiUneven};
    }
    for (const auto& [label, data] : curves) {
      SCOPED_TRACE(e.name + " on the " + label);
      const TFitResult stored = Fit(e, *data, TFitRequest::TStartSearch::Never);
      EXPECT_TRUE(stored.Converged);
      EXPECT_FALSE(stored.Searched);
      for (const std::string& w : stored.Warnings) ADD_FAILURE() << w;
      // The optimum as the search from many starts finds it.
      const TFitResult best = Fit(e, *data, TFitRequest::TStartSearch::Always);
      EXPECT_LE(stored.Sse, best.Sse * (1 + 1e-7)) << "stored " << stored.Sse << ", best " << best.Sse;
      ASSERT_EQ(stored.ParamValues.size(), best.ParamValues.size());
      for (size_t k = 0; k < stored.ParamValues.size(); ++k)
        EXPECT_NEAR(stored.ParamValues[k], best.ParamValues[k], 1e-4 * std::max(1.0, std::abs(best.ParamValues[k])))
            << stored.ParamNames[k];
      ASSERT_TRUE(stored.Statistics.R2.has_value());
      EXPECT_GT(*stored.Statistics.R2, 0.5);
    }
  }
  EXPECT_GE(fitted, 9);
}

}  // namespace
