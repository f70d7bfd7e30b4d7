// Grids as tables of texts, and their file exchange.
#include "gridtable.h"

#include <QFontMetrics>
#include <QTableWidget>

#include <algorithm>
#include <string>

#include "csv.h"
#include "datafile.h"
#include "spreadsheet.h"
#include "texttable.h"
#include "uihost.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kCsvSaveFilter = "Arquivos CSV|*.csv;";
constexpr const char* kCsvOpenFilter = "Arquivos CSV (.csv)|*.csv";
constexpr const char* kExcelSaveFilter = "Arquivos do excel (.xlsx)|*.xlsx";
constexpr const char* kExcelOpenFilter = "Arquivos do excel (.xls)|*.xls;*.xlsx";

}  // namespace

QString GridCell(const QTableWidget* grid, int col, int row) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

void SetGridCell(QTableWidget* grid, int col, int row, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, col)) {
    item->setText(text);
  } else {
    grid->setItem(row, col, new QTableWidgetItem(text));
  }
}

void AutoSizeColumns(QTableWidget* grid) {
  QFont font = grid->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  for (int col = 0; col < grid->columnCount(); ++col) {
    int widest = 10;
    for (int row = 0; row < grid->rowCount(); ++row)
      widest = std::max(widest, metrics.horizontalAdvance(GridCell(grid, col, row)));
    grid->setColumnWidth(col, widest + 10);
  }
}

TextTable GridTable(const QTableWidget* grid) {
  TextTable table(grid->rowCount(), grid->columnCount());
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int col = 0; col < grid->columnCount(); ++col)
      if (const QTableWidgetItem* item = grid->item(row, col)) table.SetCell(row, col, item->text().toStdString());
  return table;
}

void ShowGridTable(QTableWidget* grid, const TextTable& table) {
  const QSignalBlocker block(grid);
  grid->setRowCount(table.RowCount());
  grid->setColumnCount(table.ColCount());
  for (int row = 0; row < table.RowCount(); ++row) {
    for (int col = 0; col < table.ColCount(); ++col) {
      const std::string& text = table.Cell(row, col);
      QTableWidgetItem* item = grid->item(row, col);
      if (item == nullptr) {
        if (!text.empty()) grid->setItem(row, col, new QTableWidgetItem(Q(text)));
      } else {
        const QString value = Q(text);
        if (item->text() != value) item->setText(value);
      }
    }
  }
}

void ExportGridCsv(TUiHost& host, const QTableWidget* grid) {
  std::string fileName;
  if (!host.SaveFileDialog(kCsvSaveFilter, fileName) || fileName.empty()) return;
  ::ExportCsv(GridTable(grid), fileName);
  host.ShowMessage(kMsgFileSaved);
}

void ImportGridCsv(TUiHost& host, QTableWidget* grid) {
  std::string fileName;
  if (!host.OpenFileDialog(kCsvOpenFilter, fileName) || fileName.empty()) return;
  TextTable table = GridTable(grid);
  ::ImportCsv(table, fileName);
  ShowGridTable(grid, table);
  AutoSizeColumns(grid);
}

void ExportGridExcel(TUiHost& host, const QTableWidget* grid) {
  std::string fileName;
  if (!host.SaveFileDialog(kExcelSaveFilter, fileName) || fileName.empty()) return;
  ::ExportExcel(GridTable(grid), fileName);
  host.ShowMessage(kMsgFileSaved);
}

void ImportGridExcel(TUiHost& host, QTableWidget* grid) {
  std::string fileName;
  if (!host.OpenFileDialog(kExcelOpenFilter, fileName) || fileName.empty()) return;
  TextTable table = GridTable(grid);
  ::ImportExcel(table, fileName);
  ShowGridTable(grid, table);
  AutoSizeColumns(grid);
}
