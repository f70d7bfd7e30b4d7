// The report page ("Relatório"): the report of the last fit with its uncertainty, statistics,
// correlations, warnings and model comparison; its lines; its copy, PDF and result-grid exports.
#pragma once

#include "pagewidgets.h"

class QListWidget;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class TFitResults;
struct TListTheme;
class TextTable;

class TReportPage : public TPage {
  Q_OBJECT
 public:
  TReportPage(TUiHost& host, const TFitResults& results, const TListTheme& theme, QWidget* parent);

  QTextBrowser* reportText = nullptr;
  QListWidget* parameterList = nullptr;
  QTableWidget* resultGrid = nullptr;  // only exported, never shown
  QPushButton* copyButton = nullptr;
  QPushButton* pdfButton = nullptr;
  QPushButton* exportExcelButton = nullptr;
  QPushButton* exportCsvButton = nullptr;

  // The result grids the exports write: one per fitted model (the model, then the comparison),
  // each with the residual of every data row in a last column. Without a fit, the shown grid.
  std::vector<TextTable> ExportGrids() const;
  // The worksheet of a result grid: "Modelo" and "Comparativo", or a global fit's dataset's name.
  QString SheetName(size_t index) const;

 public slots:
  void onResultsCleared();
  void onResultsAdded(int firstLine);
  void onExportExcelClicked();
  void onExportCsvClicked();
  void onCopyClicked();
  void onSavePdfClicked();

 protected:
  // The report is written again in the language of the program.
  void changeEvent(QEvent* event) override;

 private:
  const TFitResults& FResults;
};
