// The report page ("Relatório"): the lines of the last fit, and the export of its result grid.
#pragma once

#include "pagewidgets.h"

class QListWidget;
class QPushButton;
class QTableWidget;
class TFitResults;
struct TListTheme;

class TReportPage : public TPage {
  Q_OBJECT
 public:
  TReportPage(TUiHost& host, const TFitResults& results, const TListTheme& theme, QWidget* parent);

  QListWidget* parameterList = nullptr;
  QTableWidget* resultGrid = nullptr;  // only exported, never shown
  QPushButton* exportExcelButton = nullptr;
  QPushButton* exportCsvButton = nullptr;

 public slots:
  void onResultsCleared();
  void onResultsAdded(int firstLine);
  void onExportExcelClicked();
  void onExportCsvClicked();

 private:
  const TFitResults& FResults;
};
