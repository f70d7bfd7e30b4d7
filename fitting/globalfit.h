// Global fits: several datasets fitted together to one equation in one Levenberg–Marquardt run on
// their stacked residuals. Each parameter is shared (one value for every dataset) or local (one value
// per dataset). A dataset may carry its own dynamic profile, which the profile equation turns into
// rate factors for dyn; the profile equation's parameters are fitted with the others, the rates
// being recomputed for every trial vector.
#pragma once

#include <optional>
#include <set>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fitengine.h"
#include "prediction.h"

struct TGlobalDataset {
  std::string Name;  // how the report and the messages name the dataset (a profile's name, a file)
  TDataTable Data;
  // The dataset's own dynamic profile: column 0 the time, the other columns take the mapping's
  // symbols by position. Without one, dyn gives 1 for this dataset.
  std::optional<TDataTable> DynamicProfile;
};

struct TGlobalFitRequest {
  std::string Equation;         // as typed; "y'" makes it differential, as in a single fit
  std::string ProfileEquation;  // turns each row of a dataset's dynamic profile into its rate factor
  // The symbol of each column, the same for every dataset (empty: the default symbols). Every
  // dataset must have at least the columns that carry a symbol, the X and the Y column.
  std::vector<std::string> Symbols;
  int XColumn = 0;
  int YColumn = 1;
  std::vector<TGlobalDataset> Datasets;
  // Parameters with one value for all datasets; every other parameter of the two equations has one
  // value per dataset. A name both equations use is one parameter.
  std::set<std::string> Shared;
  // By name, for the shared value and for every dataset's value of a local one; others start at 1.0.
  std::map<std::string, double> StartValues;
  // Start values of a local parameter per dataset (one entry per dataset); they override StartValues.
  std::map<std::string, std::vector<double>> LocalStartValues;
  std::set<std::string> Fixed;                      // held at their start values, in every dataset
  std::map<std::string, TParameterBounds> Bounds;   // apply to every dataset's value of a local one
  // Between two rows of a dynamic profile the rate is that of the earlier row (false), or
  // interpolated linearly between the two (true).
  bool LinearRates = false;
  double IntegrationStep = 0;  // 0 keeps the engine's
  int MaxEvaluations = 0;      // 0: kDefaultEvaluationsPerParameter * (fitted parameters + 1)
  TFitRequest::TStartSearch StartSearch = TFitRequest::TStartSearch::Auto;
};

// One value of the fitted vector.
struct TGlobalParameter {
  std::string Name;
  int Dataset = -1;  // the dataset of a local parameter's value; -1 for a shared parameter
  bool FromProfileEquation = false;  // named only by the profile equation
  double Value = 0;
  double Start = 1;  // the start the reported fit came from (a search's when the fit was searched)
  bool Fixed = false;
  std::optional<double> StdError;
  std::optional<std::pair<double, double>> Ci95;
  bool OnBound = false;  // fitted and ended on one of its bounds: its error and interval do not hold
};

struct TGlobalDatasetResult {
  std::string Name;
  std::vector<TGlobalParameter> Local;  // this dataset's values of the local parameters
  int Rows = 0;
  double MinY = 0;  // of a differential model: min(y) of this dataset, y(0) = x0 + MinY
  double Sse = 0;
  // R², adjusted R² and the mean error of this dataset's rows, counting the shared parameters and
  // this dataset's local ones as fitted.
  TFitStatistics Statistics;
  TInformationCriteria Criteria;
  std::vector<double> X, ObservedY, ModelY, Residuals;  // per data row
  // The model line: the trajectory of a differential model, or one point per data row.
  std::vector<TChartPoint> Curve;
  std::vector<std::pair<double, double>> Rates;  // (time, rate factor) at the solution
};

struct TGlobalFitReport {
  TFitStatus Status = TFitStatus::Ok;
  std::string Error;
  bool IsDifferential = false;
  double IntegrationStep = 0;
  // Every value of the fitted vector, fixed ones included: the shared parameters, then each
  // dataset's local ones. Uncertainty follows this order.
  std::vector<TGlobalParameter> Parameters;
  std::vector<TGlobalParameter> Shared;
  std::vector<TGlobalDatasetResult> Datasets;
  int Rows = 0;         // all datasets' rows
  int FittedCount = 0;  // values fitted (not fixed)
  double Sse = 0;
  TFitStatistics Statistics;  // over the stacked rows
  TInformationCriteria Criteria;
  TParameterUncertainty Uncertainty;
  bool Converged = true;
  bool Searched = false;
  int Evaluations = 0;
  std::vector<std::string> Warnings;
};

// Fits the request's datasets together. The engine gives the interpreter host, the solver settings
// and the integration step; its own state (and any dynamic profile loaded in it) is left as it was.
// Refusals name what is wrong: a shared name neither equation has, a name with per-dataset start
// values that is also shared (local and shared at once), a dataset without the mapping's columns or
// with cells that are not numbers (naming the dataset), bounds that hold no value.
TGlobalFitReport RunGlobalFit(TFitEngine& engine, const TGlobalFitRequest& request,
                              const TFitProgress& progress = {});

// The parameter names of a global fit's equations, without fitting: the equation's (x0 first for a
// differential one), then the profile equation's that the equation lacks. Empty with `error` set
// when an equation does not read.
std::vector<std::string> GlobalParameterNames(TFitEngine& engine, const TGlobalFitRequest& request,
                                              std::string& error);

// Predictions of dataset `dataset` of a global fit: its curve over the span with the bands of the
// fit's covariance (the shared parameters and that dataset's local ones), the reach, and optionally
// under another dynamic profile (prediction.Profile's Data, rated by the request's profile equation
// with the fitted values). The bootstrap resamples every dataset's residuals and refits them all.
TPredictionResult PredictGlobal(TFitEngine& engine, const TGlobalFitRequest& request,
                                const TGlobalFitReport& report, int dataset, const TPredictionRequest& prediction,
                                const TPredictionProgress& progress = {});

// One dataset of a global fit as a single fit's report, for the pages and reports that show single
// fits: Main holds the shared parameters and the dataset's own (in the fitted vector's order, the
// profile equation's after the equation's) with their part of the uncertainty, the dataset's
// statistics, model values and curve; Parametros the equation (with the dataset's name when there
// are several), "@name = value" lines and the three figure lines; ResData the data and model columns.
TFitReport SingleFitReport(const TGlobalFitRequest& request, const TGlobalFitReport& report, int dataset = 0);
