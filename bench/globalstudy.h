// Synthetic global-fit studies: four growth curves in log10 units, each under its own temperature
// history, from the growth model without lag whose rate follows Ratkowsky's square-root model of
// the temperature:
//   y' = µ(T(t))·(1 − 10^(y − ymax)),  µ(T) = (b·(T − Tmin))²,  y(0) = y0,  ymax = y0 + A.
// The temperature holds the value of the latest profile row until the next one (the step rule of a
// dynamic profile), so the rate is piecewise constant and the curve has the closed form
//   y(t) = ymax − log10(1 + (10^A − 1)·10^(−M(t))),  M(t) = ∫₀ᵗ µ(T(s)) ds,
// which gives the true curve at any time without a numerical integration.
// The studies are made from a seed alone: the same seed gives the same files on every platform.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fitengine.h"
#include "globalfit.h"

// The truth of the rate model, shared by every curve.
inline constexpr double kStudyB = 0.03;    // per hour^(1/2) per °C: µ(20 °C) ≈ 0.29 log10 per hour
inline constexpr double kStudyTmin = 2.0;  // °C
inline constexpr double kStudyNoise = 0.1;  // log10 units, as the example library's curves
inline constexpr int kStudyCurveRows = 20;
inline constexpr int kStudyProfileRows = 200;
// The seed of the study delivered in examples/global.
inline constexpr std::uint32_t kDeliveredStudySeed = 20261213u;
// The integration step (hours) the plan asks for: the engine's default, written out. The engine reads
// a profile's rate at the middle of each step, so with profile rows on the step grid the curve under
// a changing temperature is integrated without lag, and the fit's check of the step passes.
inline constexpr double kStudyPlanStep = 0.25;

struct TStudyCurve {
  std::string History;           // how the temperature changes, in words
  double Y0 = 0, Increase = 0;   // true log10 count at t = 0, and A = ymax − y0
  TDataTable Temperature;        // "Tempo (h)", "Temperatura (°C)": the history as written
  TDataTable Counts;             // "Tempo (h)", "log N": the observed counts as written
  // The history as numbers, read back from the written texts: the truth follows what a fit reads.
  std::vector<double> ProfileTime, ProfileTemperature;
  double Span() const { return ProfileTime.back(); }
  double MinObserved() const;  // min(y) of the counts, which the model's x0 and a are relative to
};

struct TGlobalStudy {
  std::uint32_t Seed = 0;
  std::vector<TStudyCurve> Curves;  // four: 10 °C, 25 °C, a step 8 → 20 °C, a daily cycle 5–25 °C
};

// The study of one seed.
TGlobalStudy MakeGlobalStudy(std::uint32_t seed);

// M(t) = ∫₀ᵗ µ(T(s)) ds over the curve's history with the given rate model.
double CumulativeRate(const TStudyCurve& curve, double b, double tmin, double t);
// The true log10 count at time t (the closed form above, at b = kStudyB and Tmin = kStudyTmin).
double TrueLogCount(const TStudyCurve& curve, double t);
// The time at which the true curve first rises `rise` log10 units above y0, or NaN when the rise
// reaches the maximum or beyond.
double TrueRiseTime(const TStudyCurve& curve, double rise);
// The values the model's local parameters take at the truth: x0 = y0 − min(y), a = ymax − min(y).
double TrueX0(const TStudyCurve& curve);
double TrueA(const TStudyCurve& curve);

// An equation of the example library with its stored parameter table.
struct TLibraryModel {
  std::string Name, Equation;
  std::vector<std::string> Parameters;  // in stored order
  std::map<std::string, double> Start;
  std::set<std::string> Fixed;
  std::map<std::string, TParameterBounds> Bounds;
};

// The library's names of the study's pair: the growth model and its profile equation.
extern const char* const kLibraryGrowthModel;
extern const char* const kLibraryRateModel;

// Reads one equation of the example library, by name, from the SQL texts that make a new database
// (the schema, then the examples), run in an in-memory database. False with `error` set when a
// file cannot be read, the SQL fails or no equation has that name.
bool ReadLibraryModel(const std::string& schemaSqlPath, const std::string& examplesSqlPath, const std::string& name,
                      TLibraryModel& model, std::string& error);

// The global fit of a study: the growth model and its profile equation, b and Tmin shared, the
// growth model's parameters local, from the models' stored starts and bounds.
TGlobalFitRequest GlobalStudyRequest(const TGlobalStudy& study, const TLibraryModel& growth,
                                     const TLibraryModel& rate);

// The file names of curve k (0-based) in a written study.
std::string StudyCountsFile(size_t k);
std::string StudyTemperatureFile(size_t k);
inline constexpr const char* kStudyPlanFile = "plano.json";

// The CSV text of a table as parvela-fit --csv reads it: ";" between cells, the captions first.
std::string StudyCsv(const TDataTable& table);
// The plan of a study's global fit for parvela-fit --plan, with the files named as WriteGlobalStudy
// names them and the integration step kStudyPlanStep.
std::string StudyPlanJson(const TGlobalStudy& study, const TLibraryModel& growth, const TLibraryModel& rate);

// Writes the study's CSV files and its plan into an existing folder, replacing files of the same
// names. False with `error` set when a file cannot be written.
bool WriteGlobalStudy(const TGlobalStudy& study, const TLibraryModel& growth, const TLibraryModel& rate,
                      const std::string& folder, std::string& error);
