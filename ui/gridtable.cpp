// Grids as tables of texts, and their file exchange.
#include "gridtable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "csv.h"
#include "csvformat.h"
#include "datafile.h"
#include "messagetext.h"
#include "spreadsheet.h"
#include "texttable.h"
#include "translations.h"
#include "uihost.h"

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The two CSV forms a spreadsheet program opens directly, in the order of kCsvExportForms.
constexpr const char* kCsvSaveFilters[] = {
    QT_TRANSLATE_NOOP("Grid", "CSV com ; e vírgula decimal, para planilhas em português|*.csv"),
    QT_TRANSLATE_NOOP("Grid", "CSV com , e ponto decimal, para planilhas em inglês|*.csv")};
// Entry i here is the form of filter i in kCsvSaveFilters. ExportTableCsv turns the dialog's
// filter index into a form through this array, so the two arrays must keep the same order and
// length.
constexpr CsvFormat kCsvExportForms[] = {kCsvSemicolonComma, kCsvCommaPoint};
// Rows of a CSV file shown before it is imported.
constexpr int kCsvPreviewRows = 20;
constexpr const char* kCsvOpenFilter = QT_TRANSLATE_NOOP("Grid", "Arquivos CSV (.csv)|*.csv");
constexpr const char* kExcelSaveFilter = QT_TRANSLATE_NOOP("Grid", "Arquivos do excel (.xlsx)|*.xlsx");
constexpr const char* kExcelOpenFilter = QT_TRANSLATE_NOOP("Grid", "Arquivos do excel (.xls)|*.xls;*.xlsx");

}  // namespace

// The name of the dynamic Qt property that marks a grid as showing table row 0 and column 0 in its
// headers.
constexpr const char* kFrozenHeaders = "frozenHeaders";

// The conversions below read this mark on every call, so every later read or write of the grid
// goes through the header shift.
void UseFrozenHeaders(QTableWidget* grid) {
  grid->setProperty(kFrozenHeaders, true);
  grid->horizontalHeader()->show();
  grid->verticalHeader()->show();
}

bool HasFrozenHeaders(const QTableWidget* grid) { return grid->property(kFrozenHeaders).toBool(); }

int TableRow(const QTableWidget* grid, int viewRow) {
  // A grid with frozen headers has no widget row for table row 0, so view row 0 is table row 1. A
  // negative view position stays -1. Without the mark, both numberings are the same.
  return viewRow < 0 ? -1 : viewRow + (HasFrozenHeaders(grid) ? 1 : 0);
}
int TableColumn(const QTableWidget* grid, int viewColumn) {
  return viewColumn < 0 ? -1 : viewColumn + (HasFrozenHeaders(grid) ? 1 : 0);
}
// Table row 0 of a frozen grid maps to view row -1, the header.
int ViewRow(const QTableWidget* grid, int tableRow) { return tableRow - (HasFrozenHeaders(grid) ? 1 : 0); }
int ViewColumn(const QTableWidget* grid, int tableColumn) {
  return tableColumn - (HasFrozenHeaders(grid) ? 1 : 0);
}

QString GridCell(const QTableWidget* grid, int col, int row) {
  if (HasFrozenHeaders(grid)) {
    if (row == 0 && col == 0) return QString();
    // Row numbers come from the position itself: table row 3 reads "3". Rows past the grid's row
    // count read as empty.
    if (col == 0) return row <= grid->rowCount() ? QString::number(row) : QString();
    if (row == 0) {
      const QTableWidgetItem* header = grid->horizontalHeaderItem(col - 1);
      return header ? header->text() : QString();
    }
    // Past the header row and the number column, table positions move back by one to reach the
    // widget's own cells.
    --row;
    --col;
  }
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

void SetGridCell(QTableWidget* grid, int col, int row, const QString& text) {
  if (HasFrozenHeaders(grid)) {
    if (col == 0) return;  // the row header numbers the rows itself
    if (row == 0) {
      // A column may have no header item yet, so one is made on the first write.
      if (QTableWidgetItem* header = grid->horizontalHeaderItem(col - 1)) header->setText(text);
      else grid->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
      return;
    }
    --row;
    --col;
  }
  if (QTableWidgetItem* item = grid->item(row, col)) {
    item->setText(text);
  } else {
    // An empty cell has no item until a text is written into it. QTableWidget::setItem hands
    // ownership of the new item to the grid.
    grid->setItem(row, col, new QTableWidgetItem(text));
  }
}

void AutoSizeColumns(QTableWidget* grid) {
  QFont font = grid->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // With first at 1, the loop walks table columns 1 onwards and takes row 0, the header text, into
  // the width. The row-number column is left to the row header.
  const int first = HasFrozenHeaders(grid) ? 1 : 0;
  const int tableRows = grid->rowCount() + first;
  for (int col = first; col < grid->columnCount() + first; ++col) {
    // The width starts at 10 pixels, so an empty column still gets 20 pixels once the margin is
    // added.
    int widest = 10;
    for (int row = 0; row < tableRows; ++row)
      widest = std::max(widest, metrics.horizontalAdvance(GridCell(grid, col, row)));
    grid->setColumnWidth(col - first, widest + 10);
  }
}

TextTable GridTable(const QTableWidget* grid) {
  if (HasFrozenHeaders(grid)) {
    // One extra row and column hold the headers: a frozen grid of 5 rows and 3 columns gives a 6
    // by 4 table whose cell (0,0) stays empty.
    TextTable table(grid->rowCount() + 1, grid->columnCount() + 1);
    for (int col = 0; col < grid->columnCount(); ++col)
      if (const QTableWidgetItem* header = grid->horizontalHeaderItem(col))
        table.SetCell(0, col + 1, header->text().toStdString());
    for (int row = 0; row < grid->rowCount(); ++row) {
      // Row numbers are written from the position, not read from the vertical header.
      table.SetCell(row + 1, 0, std::to_string(row + 1));
      for (int col = 0; col < grid->columnCount(); ++col)
        if (const QTableWidgetItem* item = grid->item(row, col))
          table.SetCell(row + 1, col + 1, item->text().toStdString());
    }
    return table;
  }
  TextTable table(grid->rowCount(), grid->columnCount());
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int col = 0; col < grid->columnCount(); ++col)
      if (const QTableWidgetItem* item = grid->item(row, col)) table.SetCell(row, col, item->text().toStdString());
  return table;
}

void ShowGridTable(QTableWidget* grid, const TextTable& table) {
  // The grid's signals are blocked while it fills, so handlers of item changes never see the shown
  // table as a user's edit.
  const QSignalBlocker block(grid);
  const int first = HasFrozenHeaders(grid) ? 1 : 0;
  // A frozen grid leaves out the table's header row and number column. std::max keeps an empty
  // table from giving a negative count.
  grid->setRowCount(std::max(0, table.RowCount() - first));
  grid->setColumnCount(std::max(0, table.ColCount() - first));
  for (int row = 0; row < table.RowCount(); ++row) {
    // Starting at column first means a frozen grid never copies the table's number column; its row
    // header numbers the rows.
    for (int col = first; col < table.ColCount(); ++col) {
      const std::string& text = table.Cell(row, col);
      // SetGridCell takes the table column here, so table column 2 becomes header item 1.
      if (first == 1 && row == 0) {
        SetGridCell(grid, col, 0, Q(text));
        continue;
      }
      QTableWidgetItem* item = grid->item(row - first, col - first);
      if (item == nullptr) {
        // An empty text on a cell without an item creates no item, and an equal text is not set
        // again, so only cells that differ are touched.
        if (!text.empty()) grid->setItem(row - first, col - first, new QTableWidgetItem(Q(text)));
      } else {
        const QString value = Q(text);
        if (item->text() != value) item->setText(value);
      }
    }
  }
}

void ExportTableCsv(TUiHost& host, const TextTable& table) {
  std::vector<std::string> filters;
  for (const char* filter : kCsvSaveFilters) filters.push_back(Tr("Grid", filter).toStdString());
  const CsvFormat last = host.LastCsvExportForm();
  const auto forms = std::size(kCsvExportForms);
  // The position of the last used form in kCsvExportForms. A form that is not found gives the
  // array's length, which falls back to the first form.
  int chosen = static_cast<int>(std::find(kCsvExportForms, kCsvExportForms + forms, last) - kCsvExportForms);
  if (chosen >= static_cast<int>(forms)) chosen = 0;
  std::string fileName;
  if (!host.SaveFileDialogWithTypes(filters, chosen, fileName) || fileName.empty()) return;
  // The index the dialog hands back is checked again before it picks a form, and one outside the
  // two filters falls back to the first form.
  if (chosen < 0 || chosen >= static_cast<int>(forms)) chosen = 0;
  ::ExportCsv(table, fileName, kCsvExportForms[chosen]);
  // The form is remembered only after the file has been written, so a cancelled dialog keeps the
  // earlier choice.
  host.KeepCsvExportForm(kCsvExportForms[chosen]);
  host.ShowMessage(TranslateText("Data", kMsgFileSaved));
}

void ExportGridCsv(TUiHost& host, const QTableWidget* grid) { ExportTableCsv(host, GridTable(grid)); }

bool ImportGridCsv(TUiHost& host, TextTable& table) {
  std::string fileName;
  if (!host.OpenFileDialog(Tr("Grid", kCsvOpenFilter).toStdString(), fileName) || fileName.empty()) return false;
  // Only the file's head is read at first. DetectCsvFormat proposes a form from it, and the
  // preview parses that same head, up to kCsvPreviewRows rows, in whatever form the user picks
  // before the whole file is read.
  const std::string head = ReadCsvHead(fileName);
  CsvFormat format = DetectCsvFormat(head);
  const auto preview = [&](const CsvFormat& shown) { return PreviewCsv(head, shown, kCsvPreviewRows, fileName); };
  if (!host.ChooseCsvImportFormat(fileName, format, preview)) return false;
  ::ImportCsv(table, fileName, format);
  return true;
}

void ExportGridExcel(TUiHost& host, const QTableWidget* grid) {
  std::string fileName;
  if (!host.SaveFileDialog(Tr("Grid", kExcelSaveFilter).toStdString(), fileName) || fileName.empty()) return;
  ::ExportExcel(GridTable(grid), fileName);
  host.ShowMessage(TranslateText("Data", kMsgFileSaved));
}

bool ImportGridExcel(TUiHost& host, TextTable& table) {
  std::string fileName;
  if (!host.OpenFileDialog(Tr("Grid", kExcelOpenFilter).toStdString(), fileName) || fileName.empty()) return false;
  ::ImportExcel(table, fileName);
  return true;
}
