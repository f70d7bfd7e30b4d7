// The report of the last fit: its lines, as the report page lists them, and the grid it exports.
// The model pages write it; the report page shows it.
#pragma once

#include <QObject>

#include <string>
#include <vector>

#include "fitengine.h"

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

class TFitResults : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Removes every line and leaves the empty grid of seven columns.
  void Clear();
  // Appends a fit's lines, its grid and its figures; its grid replaces the grid shown.
  void Add(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& grid,
           const TFitResult& fit = {});

  const std::vector<std::string>& Lines() const { return FLines; }
  const std::vector<std::vector<std::string>>& Grid() const { return FGrid; }
  // Every fit since the last Clear, the model first and then the comparison, with its own grid.
  const std::vector<TFitResult>& Fits() const { return FFits; }
  const std::vector<std::vector<std::vector<std::string>>>& Grids() const { return FGrids; }
  // The charts the fit was drawn on (none when the fit drew nowhere).
  void SetCharts(QChartView* chart, QChartView* residuals) {
    FChart = chart;
    FResidualChart = residuals;
  }
  QChartView* Chart() const { return FChart; }
  QChartView* ResidualChart() const { return FResidualChart; }

 signals:
  void cleared();
  void added(int firstLine);

 private:
  std::vector<std::string> FLines;
  std::vector<std::vector<std::string>> FGrid;
  std::vector<TFitResult> FFits;
  QChartView* FChart = nullptr;
  QChartView* FResidualChart = nullptr;
  std::vector<std::vector<std::vector<std::string>>> FGrids;
};
