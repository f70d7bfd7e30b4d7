// Global fits of the secondary models page without its widgets: the engine's request built from
// the page's choices, and the engine's report turned into the texts of the results panel.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

#include "globalfit.h"
#include "tdatabase.h"

// What the page has chosen for a global fit, besides the datasets.
struct TGlobalFitChoices {
  std::string Equation;
  std::string ProfileEquation;       // empty: none
  std::vector<std::string> Symbols;  // the mapping's symbol of each column
  int XColumn = 0;
  int YColumn = 1;
  // The parameter table's rows: start values, fixed parameters and bounds by name.
  std::vector<EquationParameter> Parameters;
  // The parameters of the two equations (GlobalParameterNames): rows of other names are left out,
  // as the table keeps rows of names that left the equations for a while.
  std::vector<std::string> Names;
  // The names ticked "Compartilhado". With one dataset every parameter is shared whatever is ticked.
  std::set<std::string> Shared;
  bool LinearRates = false;
  double IntegrationStep = 0;  // 0: the engine's
  bool SearchStart = false;    // search the start values whatever the fit from the table's gives
};

// The request of a global fit of these datasets (moved in).
TGlobalFitRequest BuildGlobalFitRequest(const TGlobalFitChoices& choices, std::vector<TGlobalDataset> datasets);

// A table of the results panel: its headers, and per row the cell texts with their tool tips
// (empty for none).
struct TGlobalTable {
  QStringList Headers;
  std::vector<QStringList> Rows;
  std::vector<QStringList> ToolTips;
};

// What the results panel shows of a global fit, in the running language.
struct TGlobalResultView {
  // "Parâmetro", "Valor", "EP", "IC 95%": one row per shared parameter.
  TGlobalTable Shared;
  // "Conjunto", then each local parameter with its standard error ("EP name"), "R²", "RMSE",
  // "AICc": one row per dataset.
  TGlobalTable Datasets;
  // The overall figures: datasets, rows, values fitted, evaluations, then on a second line R²,
  // RMSE, AICc and what the search and the convergence say.
  QString Summary;
  QStringList Warnings;
};

TGlobalResultView GlobalResultView(const TGlobalFitReport& report);

// The colour of dataset `index` on the chart: its points and its curve.
QColor GlobalDatasetColour(int index);
