// The report page.
#include "reportpage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fitresults.h"
#include "gridtable.h"
#include "listdrawing.h"

TReportPage::TReportPage(TUiHost& host, const TFitResults& results, const TListTheme& theme, QWidget* parent)
    : TPage("ScrollBox5", QSize(720, 600), host, parent), FResults(results) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->addWidget(Title(QString::fromUtf8("Relatório"), content));
  parameterList = NewItemList("Parametros", content);
  page->addWidget(parameterList, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  exportExcelButton = new QPushButton("Exportar (Excel)", content);
  exportExcelButton->setObjectName("Button1");
  exportCsvButton = new QPushButton("Exportar (CSV)", content);
  exportCsvButton->setObjectName("Button2");
  buttons->addWidget(exportExcelButton);
  buttons->addWidget(exportCsvButton);
  page->addLayout(buttons);
  resultGrid = NewGrid("ResData", 7, 1, content);
  resultGrid->setVisible(false);

  parameterList->setItemDelegate(new TReportItemDelegate(theme, 34, parameterList));
  SetOwnerDrawn(parameterList);
  connect(exportExcelButton, &QPushButton::clicked, this, [this] { RunAction([this] { onExportExcelClicked(); }); });
  connect(exportCsvButton, &QPushButton::clicked, this, [this] { RunAction([this] { onExportCsvClicked(); }); });
  connect(&results, &TFitResults::cleared, this, &TReportPage::onResultsCleared);
  connect(&results, &TFitResults::added, this, &TReportPage::onResultsAdded);
}

void TReportPage::onResultsCleared() {
  parameterList->clear();
  resultGrid->setRowCount(1);
  resultGrid->setColumnCount(7);
  resultGrid->clearContents();
}

void TReportPage::onResultsAdded(int firstLine) {
  const auto& lines = FResults.Lines();
  for (size_t i = static_cast<size_t>(firstLine); i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(lines[i]), parameterList);
    item->setToolTip(ReportItemToolTip(item->text()));
  }
  const auto& grid = FResults.Grid();
  resultGrid->clearContents();
  resultGrid->setRowCount(static_cast<int>(grid.size()));
  resultGrid->setColumnCount(grid.empty() ? 7 : static_cast<int>(grid[0].size()));
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c)
      if (!grid[r][c].empty())
        SetGridCell(resultGrid, static_cast<int>(c), static_cast<int>(r), QString::fromStdString(grid[r][c]));
}

void TReportPage::onExportExcelClicked() { ExportGridExcel(Host(), resultGrid); }

void TReportPage::onExportCsvClicked() { ExportGridCsv(Host(), resultGrid); }
