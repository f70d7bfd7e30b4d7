// The report of the last fit: its lines, as the report page lists them, and the grid it exports.
// The model pages write it; the report page shows it.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

#include "fitengine.h"

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// Where a fit's data and equation came from, as every output of the report names them.
struct TReportSource {
  QString Dataset;       // the profile's name, a plan's dataset name or the file
  QString EquationName;  // the library's name of the equation; empty when it was typed
  // The dynamic profile the fit read and the equation that rated it; empty when it read none.
  QString DynamicProfile;
  // Whether the fit read that profile interpolated linearly between its rows (else held).
  bool LinearRates = false;
};

// What the fits since the last Clear are to one another.
enum class TReportKind {
  Models,    // a model, then the comparison model on the same data
  Datasets,  // one equation fitted to several datasets at once, one fit per dataset
};

class TFitResults : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Removes every line and leaves the empty grid of seven columns; the fits that follow are of
  // `kind`, made now.
  void Clear(TReportKind kind = TReportKind::Models);
  // Appends a fit's lines, its grid, its figures and its source; its grid replaces the grid shown.
  void Add(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& grid,
           const TFitResult& fit = {}, const TReportSource& source = {});

  const std::vector<std::string>& Lines() const { return FLines; }
  const std::vector<std::vector<std::string>>& Grid() const { return FGrid; }
  // Every fit since the last Clear, the model first and then the comparison, with its own grid.
  const std::vector<TFitResult>& Fits() const { return FFits; }
  const std::vector<std::vector<std::vector<std::string>>>& Grids() const { return FGrids; }
  // The source of each fit, in the order of Fits().
  const std::vector<TReportSource>& Sources() const { return FSources; }
  TReportKind Kind() const { return FKind; }
  // When the fits were made (the last Clear).
  const QDateTime& When() const { return FWhen; }
  // The charts the fit was drawn on (none when the fit drew nowhere).
  void SetCharts(QChartView* chart, QChartView* residuals) {
    FChart = chart;
    FResidualChart = residuals;
  }
  QChartView* Chart() const { return FChart; }
  QChartView* ResidualChart() const { return FResidualChart; }
  // What is wrong with the database the fits read from, when it was opened damaged (read-only);
  // empty for a whole one. Every report, copy and export says it.
  void SetDatabaseDamage(const std::string& damage) { FDatabaseDamage = damage; }
  const std::string& DatabaseDamage() const { return FDatabaseDamage; }

 signals:
  void cleared();
  void added(int firstLine);

 private:
  std::vector<std::string> FLines;
  std::vector<std::vector<std::string>> FGrid;
  std::vector<TFitResult> FFits;
  std::vector<TReportSource> FSources;
  TReportKind FKind = TReportKind::Models;
  QDateTime FWhen = QDateTime::currentDateTime();
  QChartView* FChart = nullptr;
  QChartView* FResidualChart = nullptr;
  std::string FDatabaseDamage;
  std::vector<std::vector<std::vector<std::string>>> FGrids;
};
