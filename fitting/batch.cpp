// Batch fits of one equation to several profiles, and their results as a profile.
#include "batch.h"

#include <algorithm>

#include "value.h"

namespace {

// Status, name and id are always copied. For a status other than Ok, only the message and the
// report are kept, and the figures stay empty.
TBatchRow FromReport(const TBatchProfile& profile, TFitReport report) {
  TBatchRow row;
  row.Name = profile.Name;
  row.Id = profile.Id;
  row.Status = report.Status;
  if (report.Status != TFitStatus::Ok) {
    row.Message = report.Error;
    row.Report = std::move(report);
    return row;
  }
  const TFitResult& fit = report.Main;
  const size_t n = fit.ParamNames.size();
  row.ParamNames = fit.ParamNames;
  row.ParamValues = fit.ParamValues;
  row.ParamFixed = fit.ParamFixed;
  // ParamFixed is padded with false, and StdError and Ci95 with empty entries, so each has one
  // entry per parameter name. BatchResultsTable indexes ParamFixed and StdError by that position.
  row.ParamFixed.resize(n, false);
  row.StdError = fit.Uncertainty.StdError;
  row.StdError.resize(n);
  row.Ci95 = fit.Uncertainty.Ci95;
  row.Ci95.resize(n);
  row.R2 = fit.Statistics.R2;
  row.Rmse = fit.Criteria.Rmse;
  row.Aicc = fit.Criteria.Aicc;
  row.Converged = report.Converged;
  row.Warnings = report.Warnings;
  // A fit that did not converge and gave no warnings takes the result's own warning instead, so
  // the row still says why.
  if (!row.Converged && row.Warnings.empty() && !fit.Warning.empty()) row.Warnings.push_back(fit.Warning);
  row.Report = std::move(report);
  return row;
}

}  // namespace

// A single fit request is reused for every profile, and its CompareEquation is cleared so no
// comparison fit runs. The callback is asked before each profile with 0, 0. Once it refuses, or a
// fit ends Cancelled, every later profile gets a Cancelled row without being fitted.
TBatchResult RunBatch(TFitEngine& engine, const TBatchRequest& request, const TBatchProgress& progress) {
  TBatchResult result;
  const int count = static_cast<int>(request.Profiles.size());
  TFitRequest fit = request.Settings;
  fit.CompareEquation.clear();
  for (int i = 0; i < count; ++i) {
    const TBatchProfile& profile = request.Profiles[static_cast<size_t>(i)];
    if (!result.Cancelled && progress && !progress(i, count, 0, 0)) result.Cancelled = true;
    if (result.Cancelled) {
      TBatchRow row;
      row.Name = profile.Name;
      row.Id = profile.Id;
      row.Status = TFitStatus::Cancelled;
      row.Message = "Lote cancelado antes deste perfil";
      result.Rows.push_back(std::move(row));
      continue;
    }
    fit.Data = profile.Data;
    // A profile's own weight column replaces the settings' one for this fit only.
    fit.WeightColumn = profile.WeightColumn.value_or(request.Settings.WeightColumn);
    TFitProgress each;
    // The lambda holds progress by reference, which stays valid because the lambda is used only
    // during this RunFit call.
    if (progress) each = [&progress, i, count](int done, int budget) { return progress(i, count, done, budget); };
    TFitReport report = engine.RunFit(fit, each);
    // Clears the copied table so the reused request holds no profile's data between fits.
    fit.Data = TDataTable{};
    if (report.Status == TFitStatus::Cancelled) result.Cancelled = true;
    result.Rows.push_back(FromReport(profile, std::move(report)));
  }
  return result;
}

std::string BatchStdErrorCaption(const std::string& parameter) { return "EP " + parameter; }

// Only the first Ok row sets the parameter columns. A later row lacking one of those names gets
// empty cells for it, and a parameter that row alone has gets no column.
TDataTable BatchResultsTable(const TBatchResult& result) {
  TDataTable table;
  table.Columns.push_back(kBatchProfileColumn);
  // The columns follow the first row fitted: every row of a batch fits the same equation.
  std::vector<std::string> names;
  for (const TBatchRow& row : result.Rows) {
    if (row.Status != TFitStatus::Ok) continue;
    for (size_t k = 0; k < row.ParamNames.size(); ++k) {
      if (row.ParamFixed[k]) continue;
      names.push_back(row.ParamNames[k]);
      table.Columns.push_back(row.ParamNames[k]);
      table.Columns.push_back(BatchStdErrorCaption(row.ParamNames[k]));
    }
    break;
  }
  for (const TBatchRow& row : result.Rows) {
    if (row.Status != TFitStatus::Ok) continue;
    std::vector<std::string> cells = {IntToText(row.Id)};
    for (const std::string& name : names) {
      const auto it = std::find(row.ParamNames.begin(), row.ParamNames.end(), name);
      const auto k = static_cast<size_t>(it - row.ParamNames.begin());
      cells.push_back(it == row.ParamNames.end() ? "" : RealToText(row.ParamValues[k]));
      // A parameter without a standard error leaves the error cell empty while its value is still
      // written.
      cells.push_back(it == row.ParamNames.end() || !row.StdError[k] ? "" : RealToText(*row.StdError[k]));
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}
