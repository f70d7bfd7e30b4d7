// Batch fits: one equation, with one set of parameter settings, fitted to several data profiles in
// turn, and the results as a table that can be stored as a profile of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fitengine.h"

// One profile of a batch. Names need not be unique: the id tells profiles of the same name apart
// (the store's id, or the position of a file).
struct TBatchProfile {
  std::string Name;
  std::int64_t Id = 0;
  TDataTable Data;
  // This profile's weight column when it differs from the settings' (a column found by caption).
  std::optional<int> WeightColumn;
};

struct TBatchRequest {
  // The equation and every setting of its fit (columns, start values, fixed parameters, bounds,
  // weights, start search ...); its Data and CompareEquation are not used.
  TFitRequest Settings;
  std::vector<TBatchProfile> Profiles;
};

// The outcome of one profile's fit. Status is Ok when the fit gave values (converged or not, with or
// without warnings); otherwise Message says why, and the figures are empty.
struct TBatchRow {
  std::string Name;
  std::int64_t Id = 0;
  TFitStatus Status = TFitStatus::Ok;
  std::string Message;
  std::vector<std::string> ParamNames;
  std::vector<double> ParamValues;
  std::vector<bool> ParamFixed;
  std::vector<std::optional<double>> StdError;
  std::vector<std::optional<std::pair<double, double>>> Ci95;
  std::optional<double> R2, Rmse, Aicc;
  bool Converged = false;
  std::vector<std::string> Warnings;
  // The whole report of the fit (report lines, model line, residuals), for the profile's own chart
  // and report.
  TFitReport Report;
};

struct TBatchResult {
  std::vector<TBatchRow> Rows;  // one per profile, in the request's order
  bool Cancelled = false;       // the rows from the cancelled one on have Status Cancelled
};

// Called before each profile's fit and then as its fit goes (evaluations so far and the budget, 0
// and 0 before it starts); returning false cancels the batch.
using TBatchProgress =
    std::function<bool(int profileIndex, int profileCount, int evaluations, int maxEvaluations)>;

// Fits the request's equation to each profile in turn, each with the start-value search where the
// settings ask for it. A profile that cannot be fitted (empty, too few rows, cells that are not
// numbers, refused settings, a model that fails) gets its status and message, and the batch goes on.
TBatchResult RunBatch(TFitEngine& engine, const TBatchRequest& request, const TBatchProgress& progress = {});

// The captions of the results table: the profile column, then each fitted parameter's value and its
// standard error.
inline constexpr const char* kBatchProfileColumn = "Perfil";
std::string BatchStdErrorCaption(const std::string& parameter);  // "EP mu"

// The batch's results as a data profile: one row per profile fitted with values; the column "Perfil"
// holds the profile's id (a profile holds numbers only, so its name cannot be a cell), then, per
// fitted parameter in the equation's order, its value and its standard error. Fixed parameters, the
// same in every row, have no columns. A standard error without a value leaves its cell empty.
TDataTable BatchResultsTable(const TBatchResult& result);
