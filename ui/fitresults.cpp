/*
 * Collects the fits of one report. Clear starts a new report of a given kind and time, each Add
 * appends a fit, and the signals tell the report page what changed.
 */
#include "fitresults.h"

void TFitResults::Clear(TReportKind kind) {
  FLines.clear();
  FGrid.clear();
  FFits.clear();
  FSources.clear();
  FKind = kind;
  FWhen = QDateTime::currentDateTime();
  FGrids.clear();
  FChart = FResidualChart = nullptr;
  emit cleared();
}

void TFitResults::Add(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& grid,
                      const TFitResult& fit, const TReportSource& source) {
  // firstLine is the number of lines already held, e.g. 12, so listeners can show only the
  // appended lines.
  const int first = static_cast<int>(FLines.size());
  FLines.insert(FLines.end(), lines.begin(), lines.end());
  FGrid = grid;
  FFits.push_back(fit);
  FSources.push_back(source);
  FGrids.push_back(grid);
  emit added(first);
}
