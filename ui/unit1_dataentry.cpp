// The data-entry page: the data grid and its commands, profiles, the clipboard and file exchange.
// The grid commands themselves live in the data library on a table of texts; the handlers here
// read the grid into such a table, run the command, and show the table again.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTableWidget>

#include <algorithm>

#include "clipboard.h"
#include "csv.h"
#include "datafile.h"
#include "datastore.h"
#include "spreadsheet.h"
#include "texttable.h"
#include "uihost.h"
#include "unit1.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kNoProfile = "--";
constexpr const char* kCsvSaveFilter = "Arquivos CSV|*.csv;";
constexpr const char* kCsvOpenFilter = "Arquivos CSV (.csv)|*.csv";
constexpr const char* kExcelSaveFilter = "Arquivos do excel (.xlsx)|*.xlsx";
constexpr const char* kExcelOpenFilter = "Arquivos do excel (.xls)|*.xls;*.xlsx";
constexpr const char* kMsgSelectParameter = "Selecione uma célula da coluna do parâmetro a excluir.";
constexpr const char* kMsgSelectRow = "Selecione uma célula da linha a remover.";

// Forwards the grid's key events to the page's key handler.
class TGridKeyFilter : public QObject {
 public:
  explicit TGridKeyFilter(TForm1* form) : QObject(form), FForm(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return FForm->ApplicationEvents1Message(watched, event) || QObject::eventFilter(watched, event);
  }

 private:
  TForm1* FForm;
};

ClipboardOptions Options(const QCheckBox* withHeader, const QCheckBox* pasteHeader, const QCheckBox* comma) {
  ClipboardOptions options;
  options.CopyWithHeader = withHeader->isChecked();
  options.PasteWithHeader = pasteHeader->isChecked();
  options.CommaDecimals = comma->isChecked();
  return options;
}

// The selected item of a profile list, or nullptr.
const QListWidgetItem* SelectedItem(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? item : nullptr;
}

// The id of a profile item "id|name|colcount-rowcount"; an item without a number throws.
int ProfileItemId(const QString& item) {
  bool ok = false;
  const int id = item.section('|', 0, 0).toInt(&ok);
  if (!ok) throw std::runtime_error("Item de perfil sem id: " + item.toStdString());
  return id;
}

}  // namespace

// --- the grid as a table of texts ------------------------------------------------------------

TextTable TForm1::GridTable(const QTableWidget* grid) {
  TextTable table(grid->rowCount(), grid->columnCount());
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int col = 0; col < grid->columnCount(); ++col)
      if (const QTableWidgetItem* item = grid->item(row, col)) table.SetCell(row, col, item->text().toStdString());
  return table;
}

void TForm1::ShowGridTable(QTableWidget* grid, const TextTable& table) {
  // Programmatic changes are not edits of the user.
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

void TForm1::ConnectDataEntry() {
  // One rectangle of cells is selected at a time, as "Copiar seleção" copies a rectangle.
  DataGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  DataGrid->installEventFilter(new TGridKeyFilter(this));
}

// --- columns and rows ------------------------------------------------------------------------

void TForm1::Label2Click() {
  std::string name;
  if (!FHost.InputQuery("Informe o nome do parâmetro", "Nome do parâmetro", name)) return;
  TextTable table = GridTable(DataGrid);
  if (AddParameter(table, name)) ShowGridTable(DataGrid, table);
}

void TForm1::Label3Click() {
  TextTable table = GridTable(DataGrid);
  if (!CanRemoveParameter(table)) {
    FHost.ShowMessage(kMsgNeedTwoParameters);
    return;
  }
  // The row-number column is not a parameter: removing it would shift every name onto the
  // wrong values.
  const int col = DataGrid->currentColumn();
  if (col < 1) {
    FHost.ShowMessage(kMsgSelectParameter);
    return;
  }
  if (!FHost.ConfirmYesNo(RemoveParameterQuestion(table, col), "Confirmação de exclusão")) return;
  if (RemoveParameter(table, col)) ShowGridTable(DataGrid, table);
}

void TForm1::Acima1Click() {
  TextTable table = GridTable(DataGrid);
  InsertRowAbove(table, DataGrid->currentRow());
  ShowGridTable(DataGrid, table);
}

void TForm1::Abaixo1Click() {
  TextTable table = GridTable(DataGrid);
  InsertRowBelow(table, DataGrid->currentRow());
  ShowGridTable(DataGrid, table);
}

void TForm1::Adicionarvriaslinhas1Click() {
  std::string answer;
  if (!FHost.InputQuery("Linhas", "Adicionar quantas linha?", answer)) return;
  TextTable table = GridTable(DataGrid);
  const CommandResult result = AddRows(table, answer);
  if (!result.Ok) {
    FHost.ShowMessage(result.Message);
    return;
  }
  ShowGridTable(DataGrid, table);
}

void TForm1::Label10Click() {
  // The header row holds the parameter names and is never removed as a data row.
  const int row = DataGrid->currentRow();
  if (row < 1) {
    FHost.ShowMessage(kMsgSelectRow);
    return;
  }
  TextTable table = GridTable(DataGrid);
  DeleteGridRow(table, row);
  ShowGridTable(DataGrid, table);
}

void TForm1::Label20Click() {
  Label19->setText(kNoProfile);
  TextTable table = GridTable(DataGrid);
  ClearDataGrid(table);
  ShowGridTable(DataGrid, table);
  LabelID->setText(kNoProfile);
  AutoSizeColumns(DataGrid);
}

// --- editing ---------------------------------------------------------------------------------

// A double click opens the in-place editor on a value cell; the first change of a text ends
// in-place editing again, so each further cell needs its own double click.
void TForm1::DataGridDblClick() {
  DataGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  const int row = DataGrid->currentRow();
  const int col = DataGrid->currentColumn();
  if (row < 1 || col < 1) return;
  if (DataGrid->item(row, col) == nullptr) {
    const QSignalBlocker block(DataGrid);
    DataGrid->setItem(row, col, new QTableWidgetItem());
  }
  DataGrid->editItem(DataGrid->item(row, col));
}

void TForm1::DataGridSetEditText() { DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers); }

// A click on a parameter's header offers its name for renaming.
void TForm1::DataGridMouseUp() {
  const int row = DataGrid->currentRow();
  const int col = DataGrid->currentColumn();
  if (!IsParameterHeader(row, col)) return;
  std::string name = GridCell(DataGrid, col, 0).toStdString();
  if (!FHost.InputQuery("Renomear coluna", "Digite o nome da coluna", name)) return;
  TextTable table = GridTable(DataGrid);
  if (RenameParameter(table, col, name)) ShowGridTable(DataGrid, table);
}

// --- clipboard -------------------------------------------------------------------------------

void TForm1::CopySelection() {
  GridRect rect;
  const QList<QTableWidgetSelectionRange> ranges = DataGrid->selectedRanges();
  if (!ranges.isEmpty()) {
    // Ranges of one contiguous selection may come in pieces: copy the rectangle around them.
    rect = {ranges.front().leftColumn(), ranges.front().topRow(), ranges.front().rightColumn(),
            ranges.front().bottomRow()};
    for (const QTableWidgetSelectionRange& range : ranges) {
      rect.Left = std::min(rect.Left, range.leftColumn());
      rect.Top = std::min(rect.Top, range.topRow());
      rect.Right = std::max(rect.Right, range.rightColumn());
      rect.Bottom = std::max(rect.Bottom, range.bottomRow());
    }
  } else if (DataGrid->currentRow() >= 0 && DataGrid->currentColumn() >= 0) {
    rect = {DataGrid->currentColumn(), DataGrid->currentRow(), DataGrid->currentColumn(), DataGrid->currentRow()};
  }
  FHost.SetClipboardText(::CopySelection(GridTable(DataGrid), rect, Options(CheckBox5, CheckBox6, CheckBox7)));
}

void TForm1::CopyAllCells() {
  FHost.SetClipboardText(::CopyAllCells(GridTable(DataGrid), Options(CheckBox5, CheckBox6, CheckBox7)));
}

void TForm1::PasteFromClipboard() {
  TextTable table = GridTable(DataGrid);
  ::PasteFromClipboard(table, FHost.GetClipboardText(), Options(CheckBox5, CheckBox6, CheckBox7));
  ShowGridTable(DataGrid, table);
  // Columns the block added come back with whatever width their section had before.
  AutoSizeColumns(DataGrid);
}

void TForm1::Colardadosdaplanilha1Click() { PasteFromClipboard(); }
void TForm1::Copiartudo1Click() { CopySelection(); }
void TForm1::Copiartudo2Click() { CopyAllCells(); }

// Ctrl+C and Ctrl+V act on the grid only while the page is shown and the grid itself has the
// focus; keys typed into an editor or a box opened from the page are theirs. The key is taken,
// so the grid's own copy of the current cell does not replace the copied block.
bool TForm1::ApplicationEvents1Message(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress || receiver != DataGrid) return false;
  if (!ScrollBox1->isVisible() || !DataGrid->hasFocus()) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (!(key->modifiers() & Qt::ControlModifier)) return false;
  if (key->key() == Qt::Key_C) {
    RunAction([this] { CopySelection(); });
    return true;
  }
  if (key->key() == Qt::Key_V) {
    RunAction([this] { PasteFromClipboard(); });
    return true;
  }
  return false;
}

// --- files -----------------------------------------------------------------------------------

void TForm1::ExportCsv(QTableWidget* grid) {
  std::string fileName;
  if (!FHost.SaveFileDialog(kCsvSaveFilter, fileName) || fileName.empty()) return;
  ::ExportCsv(GridTable(grid), fileName);
  FHost.ShowMessage(kMsgFileSaved);
}

void TForm1::ImportCsv(QTableWidget* grid) {
  std::string fileName;
  if (!FHost.OpenFileDialog(kCsvOpenFilter, fileName) || fileName.empty()) return;
  TextTable table = GridTable(grid);
  ::ImportCsv(table, fileName);
  ShowGridTable(grid, table);
  AutoSizeColumns(grid);
}

void TForm1::ExportExcel(QTableWidget* grid) {
  std::string fileName;
  if (!FHost.SaveFileDialog(kExcelSaveFilter, fileName) || fileName.empty()) return;
  ::ExportExcel(GridTable(grid), fileName);
  FHost.ShowMessage(kMsgFileSaved);
}

void TForm1::ImportExcel(QTableWidget* grid) {
  std::string fileName;
  if (!FHost.OpenFileDialog(kExcelOpenFilter, fileName) || fileName.empty()) return;
  TextTable table = GridTable(grid);
  ::ImportExcel(table, fileName);
  ShowGridTable(grid, table);
  AutoSizeColumns(grid);
}

void TForm1::Excel1Click() {
  if (PendingTransfer == 1) ExportExcel(DataGrid);
  else if (PendingTransfer == 2) ImportExcel(DataGrid);
}

void TForm1::CSV1Click() {
  if (PendingTransfer == 1) ExportCsv(DataGrid);
  else if (PendingTransfer == 2) ImportCsv(DataGrid);
}

void TForm1::Button1Click() { ExportExcel(ResData); }
void TForm1::Button2Click() { ExportCsv(ResData); }

// --- profiles --------------------------------------------------------------------------------

void TForm1::Label6Click() {
  std::string name = Label19->text().toStdString();
  const QString id = LabelID->text();
  int replaceId = -1;
  bool askName = true;
  if (id != kNoProfile && FHost.ConfirmYesNo("Deseja sobrescrever o perfil de dados?", "Confirmação")) {
    replaceId = ProfileItemId(id);
    askName = false;
  }
  if (askName) {
    name.clear();
    if (!FHost.InputQuery("Informe um título para o Perfil de dados", "Nome do perfil", name)) return;
    name = TrimText(name);
  }
  if (name.empty()) return;

  const TextTable table = GridTable(DataGrid);
  TProfileData profile;
  profile.Name = name;
  for (int col = 1; col < table.ColCount(); ++col) profile.Columns.push_back(table.Cell(0, col));
  for (int row = 1; row < table.RowCount(); ++row) {
    std::vector<std::string>& cells = profile.Rows.emplace_back();
    for (int col = 1; col < table.ColCount(); ++col) cells.push_back(table.Cell(row, col));
  }
  // Every cell is checked and the profile written in one step: a bad cell leaves the database,
  // an overwritten profile included, as it was.
  const int newId = FStore.SaveProfile(profile, replaceId);
  // The grid now shows the stored profile, so a later save overwrites this copy.
  Label19->setText(Q(name));
  LabelID->setText(QString::number(newId));
  LoadProfileLists();
  FHost.ShowMessage("Dados inseridos com sucesso!");
}

void TForm1::PerfisDblClick() {
  const QListWidgetItem* item = SelectedItem(Perfis);
  if (item == nullptr) return;
  const int id = ProfileItemId(item->text());
  const TProfileData profile = FStore.LoadProfileData(id);

  const int cols = static_cast<int>(profile.Columns.size());
  TextTable table(static_cast<int>(profile.Rows.size()) + 1, cols + 1);
  for (int k = 1; k <= cols; ++k) table.SetCell(0, k, profile.Columns[static_cast<std::size_t>(k - 1)]);
  for (std::size_t r = 0; r < profile.Rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    table.SetCell(row, 0, std::to_string(row));
    const std::vector<std::string>& cells = profile.Rows[r];
    for (int k = 1; k <= cols && k <= static_cast<int>(cells.size()); ++k)
      table.SetCell(row, k, cells[static_cast<std::size_t>(k - 1)]);
  }
  ShowGridTable(DataGrid, table);
  Label19->setText(Q(profile.Name));
  LabelID->setText(QString::number(id));
  AutoSizeColumns(DataGrid);
}

void TForm1::Label7Click() {
  const QListWidgetItem* item = SelectedItem(Perfis);
  if (item == nullptr) {
    FHost.ShowMessage("Selecione um perfil de dados antes de excluir.");
    return;
  }
  const int id = ProfileItemId(item->text());
  const std::string name = item->text().section('|', 1, 1).toStdString();
  if (!FHost.ConfirmYesNo("Deseja excluir o perfil '" + name + "'? Não será possível recuperá-lo.",
                          "Confirmação de exclusão"))
    return;
  FStore.DeleteProfile(id);
  LoadProfileLists();
  FHost.ShowMessage("Dados excluídos com sucesso!");
}
