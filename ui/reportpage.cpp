// The report page.
#include "reportpage.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "charts.h"
#include "csv.h"
#include "datafile.h"
#include "fitresults.h"
#include "gridtable.h"
#include "languages.h"
#include "listdrawing.h"
#include "messagetext.h"
#include "reportpdf.h"
#include "reporttext.h"
#include "spreadsheet.h"
#include "texttable.h"
#include "translations.h"
#include "uihost.h"
#include "value.h"

namespace {

// Marked for translation only; each use passes it through Tr, so the caption is in the language
// running at that moment, both when looking for an existing residual column and when writing one.
const char* const kResidualCaption = QT_TRANSLATE_NOOP("Report", "Resíduo");

// A fit's result grid with the residual (observed - model) of each data row in a last column, and
// below the grid's label column (column 1) the lines that name where the fit came from.
TextTable GridWithResiduals(const std::vector<std::vector<std::string>>& grid, const TFitResult& fit,
                            const std::vector<std::pair<QString, QString>>& source) {
  // Starts at 3 because the source lines write columns 1 and 2, so the table has those columns
  // even when every grid row is shorter.
  int columns = 3;
  for (const auto& row : grid) columns = std::max(columns, static_cast<int>(row.size()));
  // The residual column is added only when there is a grid and there are residuals, and when the
  // first row does not already hold the caption in the current language, so a grid that already
  // has the column does not get a second one.
  const bool has = !grid.empty() && !fit.Residuals.empty() &&
                   std::find(grid[0].begin(), grid[0].end(), Tr("Report", kResidualCaption).toStdString()) == grid[0].end();
  // The source lines go one row below the last label of column 1.
  int labels = 0;
  // labels ends as one past the last row with a non-empty column 1. If that row is 4, labels is 5
  // and sourceAt is 6, so row 5 stays blank between the labels and the source lines. With no
  // labels, the source lines start at row 1.
  for (size_t r = 0; r < grid.size(); ++r)
    if (grid[r].size() > 1 && !grid[r][1].empty()) labels = static_cast<int>(r) + 1;
  const int sourceAt = labels + 1;
  // Example: a 4-row grid labelled down to row 3 gives sourceAt 5; with 3 source lines, rows =
  // max(1, 4, 8) = 8.
  const int rows = std::max({1, static_cast<int>(grid.size()), sourceAt + static_cast<int>(source.size())});
  TextTable table(rows, columns + (has ? 1 : 0));
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c) table.SetCell(static_cast<int>(r), static_cast<int>(c), grid[r][c]);
  for (size_t i = 0; i < source.size(); ++i) {
    table.SetCell(sourceAt + static_cast<int>(i), 1, source[i].first.toStdString());
    table.SetCell(sourceAt + static_cast<int>(i), 2, source[i].second.toStdString());
  }
  if (has) {
    table.SetCell(0, columns, Tr("Report", kResidualCaption).toStdString());
    // Data rows are the rows 1 .. m, in the order of the fit's residuals.
    for (size_t i = 0; i < fit.Residuals.size() && i + 1 < grid.size(); ++i)
      table.SetCell(static_cast<int>(i) + 1, columns, RealToText(fit.Residuals[i]));
  }
  return table;
}

// A worksheet's name for a dataset: its number, so that every sheet's name differs, and its name,
// without the characters a sheet's name cannot hold, cut to the 31 characters it can have.
QString ExcelSheetName(const QString& dataset, int index) {
  // The 1-based number makes names differ even when datasets share a name. Each of []:*?/\'
  // becomes '_'. Trimming after the cut to 31 drops a trailing space, so index 0 with an empty
  // dataset gives "1".
  QString name = QString::number(index + 1) + " " + dataset;
  for (QChar& c : name)
    if (QString("[]:*?/\\'").contains(c)) c = '_';
  return name.left(31).trimmed();
}

}  // namespace

// Only a reference to results is kept, so the results object must outlive the page. Its cleared
// and added signals keep the list, grid and text in step with it.
TReportPage::TReportPage(TUiHost& host, const TFitResults& results, const TListTheme& theme, QWidget* parent)
    : TPage("ScrollBox5", QSize(860, 720), host, parent), FResults(results) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->addWidget(Title(Tr("Report", "Relatório"), content));
  reportText = new QTextBrowser(content);
  reportText->setObjectName("ReportText");
  reportText->setMinimumHeight(220);
  page->addWidget(reportText, 3);
  parameterList = NewItemList("Parametros", content);
  parameterList->setMinimumHeight(120);
  page->addWidget(parameterList, 1);
  auto* buttons = new QHBoxLayout();
  copyButton = new QPushButton(Tr("Report", "Copiar relatório"), content);
  copyButton->setObjectName("CopyReport");
  pdfButton = new QPushButton(Tr("Report", "Salvar PDF"), content);
  pdfButton->setObjectName("SaveReportPdf");
  buttons->addWidget(copyButton);
  buttons->addWidget(pdfButton);
  buttons->addStretch(1);
  exportExcelButton = new QPushButton(Tr("Report", "Exportar (Excel)"), content);
  exportExcelButton->setObjectName("Button1");
  exportCsvButton = new QPushButton(Tr("Report", "Exportar (CSV)"), content);
  exportCsvButton->setObjectName("Button2");
  buttons->addWidget(exportExcelButton);
  buttons->addWidget(exportCsvButton);
  page->addLayout(buttons);
  // Hidden. It holds the shape that onResultsCleared restores, and it is what ExportGrids falls
  // back on when there are no per-fit grids.
  resultGrid = NewGrid("ResData", 7, 1, content);
  resultGrid->setVisible(false);

  parameterList->setItemDelegate(new TReportItemDelegate(theme, 34, parameterList));
  SetOwnerDrawn(parameterList);
  connect(exportExcelButton, &QPushButton::clicked, this, [this] { RunAction([this] { onExportExcelClicked(); }); });
  connect(exportCsvButton, &QPushButton::clicked, this, [this] { RunAction([this] { onExportCsvClicked(); }); });
  connect(copyButton, &QPushButton::clicked, this, [this] { RunAction([this] { onCopyClicked(); }); });
  connect(pdfButton, &QPushButton::clicked, this, [this] { RunAction([this] { onSavePdfClicked(); }); });
  // cleared and added are the only way the page learns of new results; nothing here reads FResults
  // until one of them fires or a button is pressed.
  connect(&results, &TFitResults::cleared, this, &TReportPage::onResultsCleared);
  connect(&results, &TFitResults::added, this, &TReportPage::onResultsAdded);
}

void TReportPage::onResultsCleared() {
  parameterList->clear();
  reportText->clear();
  // Back to the constructor's one row and seven columns, so an export made after a clear writes an
  // empty grid of that shape.
  resultGrid->setRowCount(1);
  resultGrid->setColumnCount(7);
  resultGrid->clearContents();
}

// Only the lines from firstLine on are appended, since the earlier ones are already listed. The
// grid and the report text are rebuilt whole from FResults each time. Example: 5 items shown,
// firstLine 5, 8 lines now gives items 5, 6 and 7.
void TReportPage::onResultsAdded(int firstLine) {
  const auto& lines = FResults.Lines();
  for (size_t i = static_cast<size_t>(firstLine); i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(lines[i]), parameterList);
    item->setToolTip(ReportItemToolTip(item->text()));
  }
  const auto& grid = FResults.Grid();
  resultGrid->clearContents();
  resultGrid->setRowCount(static_cast<int>(grid.size()));
  // The first row sets the column count; an empty grid keeps 7.
  resultGrid->setColumnCount(grid.empty() ? 7 : static_cast<int>(grid[0].size()));
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c)
      if (!grid[r][c].empty())
        SetGridCell(resultGrid, static_cast<int>(c), static_cast<int>(r), QString::fromStdString(grid[r][c]));
  reportText->setHtml(BuildReport(FResults).Html);
}

void TReportPage::changeEvent(QEvent* event) {
  TPage::changeEvent(event);
  // Every other change event gets only the base class handling.
  if (event->type() != QEvent::LanguageChange) return;
  // The words of the lines and of the grid's captions (its first row and its column of names) in
  // the new language; names and figures stay.
  for (int i = 0; i < parameterList->count(); ++i) {
    QListWidgetItem* item = parameterList->item(i);
    // The tooltip is rebuilt from the new text, so it follows the line's new language.
    item->setText(RetranslatedReportLine(item->text()));
    item->setToolTip(ReportItemToolTip(item->text()));
  }
  for (int r = 0; r < resultGrid->rowCount(); ++r) {
    for (int c = 0; c < resultGrid->columnCount(); ++c) {
      QTableWidgetItem* cell = resultGrid->item(r, c);
      // Only the caption row and the name column are retranslated, from the language in use before
      // the switch. Figures and cells without an item are left alone.
      if (cell != nullptr && (r == 0 || c == 1)) cell->setText(RetranslatedText(cell->text(), LanguageBeforeSwitch()));
    }
  }
  // Without fits the report stays empty, as onResultsCleared left it.
  if (!FResults.Fits().empty()) reportText->setHtml(BuildReport(FResults).Html);
}

QString TReportPage::SheetName(size_t index) const {
  // With a model comparison, index 0 is "Modelo" and every other index "Comparativo". Otherwise
  // the dataset's name is used; an index past the sources gives only its number, e.g. "3".
  if (FResults.Kind() == TReportKind::Models) return index == 0 ? Tr("Report", "Modelo") : Tr("Report", "Comparativo");
  const QString name = index < FResults.Sources().size() ? FResults.Sources()[index].Dataset : QString();
  return ExcelSheetName(name, static_cast<int>(index));
}

std::vector<TextTable> TReportPage::ExportGrids() const {
  const auto& grids = FResults.Grids();
  const auto& fits = FResults.Fits();
  // Fallback: with no per-fit grids, or counts that do not match the fits, a single table from the
  // hidden grid, without residuals or source lines.
  if (grids.empty() || grids.size() != fits.size()) return {GridTable(resultGrid)};
  std::vector<TextTable> tables;
  // Built once and copied for each grid, so the dataset line inserted for one part does not carry
  // into the next.
  const std::vector<std::pair<QString, QString>> source = SourceLines(FResults);
  for (size_t i = 0; i < grids.size(); ++i) {
    std::vector<std::pair<QString, QString>> lines = source;
    // A global fit's part names its own dataset first.
    if (FResults.Kind() == TReportKind::Datasets && i < FResults.Sources().size())
      lines.insert(lines.begin(), {Tr("Report", "Conjunto de dados"), FResults.Sources()[i].Dataset});
    tables.push_back(GridWithResiduals(grids[i], fits[i], lines));
  }
  return tables;
}

void TReportPage::onExportExcelClicked() {
  std::string fileName;
  // A cancelled dialog or an empty name writes nothing and shows no message.
  if (!Host().SaveFileDialog(Tr("Report", "Arquivos do excel (.xlsx)|*.xlsx").toStdString(), fileName) || fileName.empty()) return;
  const std::vector<TextTable> grids = ExportGrids();
  // One grid makes a plain workbook; several make one sheet each, named by SheetName.
  if (grids.size() == 1) {
    ::ExportExcel(grids[0], fileName);
  } else {
    std::vector<TExcelSheet> sheets;
    for (size_t i = 0; i < grids.size(); ++i) sheets.push_back({SheetName(i).toStdString(), grids[i]});
    ::ExportExcelSheets(sheets, fileName);
  }
  Host().ShowMessage(TranslateText("Data", kMsgFileSaved));
}

// With a comparison the CSV file holds two blocks, the model's grid then the comparison's,
// apart by an empty line.
void TReportPage::onExportCsvClicked() {
  // ExportGrids returns at least one table, so grids.size() - 1 is never negative. Example: grids
  // of 10 and 8 rows give 10 + 8 + 1 = 19 rows, with the second grid starting at row 11, after
  // blank row 10.
  const std::vector<TextTable> grids = ExportGrids();
  int columns = 0, rows = 0;
  for (const TextTable& grid : grids) {
    columns = std::max(columns, grid.ColCount());
    rows += grid.RowCount();
  }
  TextTable all(rows + static_cast<int>(grids.size()) - 1, columns);
  int at = 0;
  for (const TextTable& grid : grids) {
    for (int r = 0; r < grid.RowCount(); ++r, ++at)
      for (int c = 0; c < grid.ColCount(); ++c) all.SetCell(at, c, grid.Cell(r, c));
    // A blank row after each grid. After the last grid this only moves past the end, and nothing
    // is written there.
    ++at;
  }
  ExportTableCsv(Host(), all);
}

void TReportPage::onCopyClicked() {
  const TReportDocument report = BuildReport(FResults);
  // BuildReport leaves Text empty only when there are no fits.
  if (report.Text.isEmpty()) {
    Host().ShowMessage(Tr("Report", "Ainda não há relatório: ajuste um modelo primeiro.").toStdString());
    return;
  }
  // The plain text and the HTML go to the clipboard together, so a paste target can take either.
  Host().SetClipboardTextAndHtml(report.Text.toStdString(), report.Html.toStdString());
}

// The report's blocks, then the chart of the fit with its residuals.
void TReportPage::onSavePdfClicked() {
  const TReportDocument report = BuildReport(FResults);
  // Html is empty only when there are no fits, as with the copy.
  if (report.Html.isEmpty()) {
    Host().ShowMessage(Tr("Report", "Ainda não há relatório: ajuste um modelo primeiro.").toStdString());
    return;
  }
  std::string chosen;
  if (!Host().SaveFileDialog(Tr("Report", "Documento PDF|*.pdf").toStdString(), chosen) || chosen.empty()) return;
  QString fileName = QString::fromStdString(chosen);
  // A suffix is added only when there is none: "report" becomes "report.pdf", while "report.v2"
  // stays as it is.
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += ".pdf";
  // Throws std::runtime_error when the file cannot be written, and then the saved message is not
  // shown. The page count it returns is not used.
  WriteReportPdf(fileName, report, FResults.Chart(), FResults.ResidualChart());
  Host().ShowMessage(TranslateText("Data", kMsgFileSaved));
}
