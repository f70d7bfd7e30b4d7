// The data-entry page.
#include "dataentrypage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "clicklabel.h"
#include "clipboard.h"
#include "datastore.h"
#include "griddrawing.h"
#include "gridtable.h"
#include "listdrawing.h"
#include "profilecatalog.h"
#include "texttable.h"
#include "uihost.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kNoProfile = "--";
constexpr const char* kMsgSelectParameter = "Selecione uma célula da coluna do parâmetro a excluir.";
constexpr const char* kMsgSelectRow = "Selecione uma célula da linha a remover.";

// Forwards the grid's key events to the page's key handler.
class TGridKeyFilter : public QObject {
 public:
  explicit TGridKeyFilter(TDataEntryPage* page) : QObject(page), FPage(page) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return FPage->HandleGridKey(watched, event) || QObject::eventFilter(watched, event);
  }

 private:
  TDataEntryPage* FPage;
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

QAction* NewAction(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

}  // namespace

TDataEntryPage::TDataEntryPage(TUiHost& host, TDataStore& store, TProfileCatalog& profiles, const TListTheme& theme,
                               const std::vector<TColor>& rowGradient, QWidget* parent)
    : TPage("ScrollBox1", QSize(1100, 640), host, parent), FStore(store), FProfiles(profiles) {
  QWidget* content = Content();
  auto* page = new QHBoxLayout(content);
  page->setContentsMargins(16, 16, 16, 16);
  page->setSpacing(16);

  auto* left = new QVBoxLayout();
  left->addWidget(Heading("Perfis de dados", content));
  profileList = NewItemList("Perfis", content);
  profileList->setFixedWidth(300);
  left->addWidget(profileList, 1);
  auto* profileCommands = new QHBoxLayout();
  saveProfileLink = NewLink("Label6", "Salvar Perfil", content);
  deleteProfileLink = NewLink("Label7", "Exluir Perfil ", content);
  profileCommands->addWidget(saveProfileLink);
  profileCommands->addSpacing(16);
  profileCommands->addWidget(deleteProfileLink);
  profileCommands->addStretch(1);
  left->addLayout(profileCommands);
  page->addLayout(left);

  auto* right = new QVBoxLayout();
  auto* selected = new QHBoxLayout();
  importLink = NewLink("Label4", "Importar Dados", content);
  exportLink = NewLink("Label5", "Exportar Dados", content);
  selected->addWidget(Heading("Perfil Selecionado:", content));
  profileNameLabel = NewLabel("Label19", "--", content);
  profileIdLabel = NewLabel("LabelID", "--", content);
  profileIdLabel->setVisible(false);
  selected->addWidget(profileNameLabel);
  selected->addWidget(profileIdLabel);
  selected->addStretch(1);
  right->addLayout(selected);

  auto* commands = new QHBoxLayout();
  commands->setSpacing(18);
  addParameterLink = NewLink("Label2", QString::fromUtf8("Adicionar Parâmetro"), content);
  removeParameterLink = NewLink("Label3", QString::fromUtf8("Remover Parâmetro"), content);
  addRowLink = NewLink("Label9", "Adicionar linha", content);
  removeRowLink = NewLink("Label10", "Remover linha", content);
  clearDataLink = NewLink("Label20", "Limpar dados", content);
  for (QLabel* link : std::initializer_list<QLabel*>{addParameterLink, removeParameterLink, addRowLink, removeRowLink,
                                                     clearDataLink})
    commands->addWidget(link);
  commands->addStretch(1);
  right->addLayout(commands);
  selected->addWidget(importLink);
  selected->addSpacing(18);
  selected->addWidget(exportLink);
  right->addWidget(Rule(content));

  dataGrid = NewGrid("DataGrid", 3, 2, content);
  dataGrid->horizontalHeader()->hide();
  dataGrid->verticalHeader()->hide();
  dataGrid->horizontalHeader()->setDefaultSectionSize(170);
  dataGrid->verticalHeader()->setDefaultSectionSize(24);
  dataGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dataGrid->setShowGrid(false);
  dataGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  dataGrid->setItemDelegate(new TGridCellDelegate(rowGradient, dataGrid));
  right->addWidget(dataGrid, 1);

  auto* options = new QHBoxLayout();
  copyWithHeaderBox = NewCheck("CheckBox5", QString::fromUtf8("Copiar com cabeçalho"), content);
  pasteWithHeaderBox = NewCheck("CheckBox6", QString::fromUtf8("Colar com cabeçalho"), content);
  commaDecimalsBox = NewCheck("CheckBox7", QString::fromUtf8("Converter para vírgula ao copiar"), content);
  commaDecimalsBox->setChecked(true);
  options->addWidget(copyWithHeaderBox);
  options->addWidget(pasteWithHeaderBox);
  options->addWidget(commaDecimalsBox);
  options->addStretch(1);
  right->addLayout(options);
  page->addLayout(right, 1);

  rowMenu = new QMenu(this);
  rowMenu->setObjectName("PopupMenu1");
  insertRowAboveAction = NewAction(rowMenu, "Acima1", "Acima");
  insertRowBelowAction = NewAction(rowMenu, "Abaixo1", "Abaixo");
  rowMenu->addSeparator();
  addRowsAction = NewAction(rowMenu, "Adicionarvriaslinhas1", QString::fromUtf8("Adicionar várias linhas..."));

  fileFormatMenu = new QMenu(this);
  fileFormatMenu->setObjectName("PopupMenu2");
  excelAction = NewAction(fileFormatMenu, "Excel1", "Excel");
  csvAction = NewAction(fileFormatMenu, "CSV1", "CSV");

  gridMenu = new QMenu(this);
  gridMenu->setObjectName("PopupMenu4");
  pasteAction = NewAction(gridMenu, "Colardadosdaplanilha1", "Colar dados da planilha");
  gridMenu->addSeparator();
  copySelectionAction = NewAction(gridMenu, "Copiartudo1", QString::fromUtf8("Copiar seleção"));
  copyAllAction = NewAction(gridMenu, "Copiartudo2", "Copiar tudo");

  for (TClickLabel* link : {addParameterLink, removeParameterLink, saveProfileLink, importLink, exportLink,
                            deleteProfileLink, clearDataLink, addRowLink, removeRowLink})
    MakeLinkLabel(link);
  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  SetOwnerDrawn(profileList);

  auto act = [this](QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this, [this, handler] { RunAction(handler); });
  };
  OnClick(addParameterLink, [this] { onAddParameterClicked(); });
  OnClick(removeParameterLink, [this] { onRemoveParameterClicked(); });
  OnClick(addRowLink, [this] { onAddRowClicked(); });
  OnClick(removeRowLink, [this] { onRemoveRowClicked(); });
  OnClick(clearDataLink, [this] { onClearDataClicked(); });
  OnClick(importLink, [this] { onImportClicked(); });
  OnClick(exportLink, [this] { onExportClicked(); });
  OnClick(saveProfileLink, [this] { onSaveProfileClicked(); });
  OnClick(deleteProfileLink, [this] { onDeleteProfileClicked(); });
  act(insertRowAboveAction, [this] { onInsertRowAbove(); });
  act(insertRowBelowAction, [this] { onInsertRowBelow(); });
  act(addRowsAction, [this] { onAddRows(); });
  act(excelAction, [this] { onExcelChosen(); });
  act(csvAction, [this] { onCsvChosen(); });
  act(pasteAction, [this] { PasteFromClipboard(); });
  act(copySelectionAction, [this] { CopySelection(); });
  act(copyAllAction, [this] { CopyAllCells(); });
  connect(profileList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onProfileDoubleClicked(); }); });
  connect(dataGrid, &QTableWidget::cellDoubleClicked, this, [this] { RunAction([this] { onGridDoubleClicked(); }); });
  connect(dataGrid, &QTableWidget::itemChanged, this, [this] { RunAction([this] { onGridCellEdited(); }); });
  connect(dataGrid, &QTableWidget::cellClicked, this, [this] { RunAction([this] { onGridClicked(); }); });
  connect(dataGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { gridMenu->popup(dataGrid->viewport()->mapToGlobal(pos)); });
  // One rectangle of cells is selected at a time, as "Copiar seleção" copies a rectangle.
  dataGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  dataGrid->installEventFilter(new TGridKeyFilter(this));
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TDataEntryPage::onProfilesChanged);
}

void TDataEntryPage::onProfilesChanged() {
  profileList->clear();
  for (const std::string& text : FProfiles.Items()) {
    auto* item = new QListWidgetItem(Q(text), profileList);
    item->setToolTip(ProfileItemToolTip(item->text()));
  }
}

// --- columns and rows ------------------------------------------------------------------------

void TDataEntryPage::onAddParameterClicked() {
  std::string name;
  if (!Host().InputQuery("Informe o nome do parâmetro", "Nome do parâmetro", name)) return;
  TextTable table = GridTable(dataGrid);
  if (AddParameter(table, name)) ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onRemoveParameterClicked() {
  TextTable table = GridTable(dataGrid);
  if (!CanRemoveParameter(table)) {
    Host().ShowMessage(kMsgNeedTwoParameters);
    return;
  }
  // The row-number column is not a parameter: removing it would shift every name onto the
  // wrong values.
  const int col = dataGrid->currentColumn();
  if (col < 1) {
    Host().ShowMessage(kMsgSelectParameter);
    return;
  }
  if (!Host().ConfirmYesNo(RemoveParameterQuestion(table, col), "Confirmação de exclusão")) return;
  if (RemoveParameter(table, col)) ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onAddRowClicked() { rowMenu->popup(QCursor::pos()); }

void TDataEntryPage::onInsertRowAbove() {
  TextTable table = GridTable(dataGrid);
  InsertRowAbove(table, dataGrid->currentRow());
  ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onInsertRowBelow() {
  TextTable table = GridTable(dataGrid);
  InsertRowBelow(table, dataGrid->currentRow());
  ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onAddRows() {
  std::string answer;
  if (!Host().InputQuery("Linhas", "Adicionar quantas linha?", answer)) return;
  TextTable table = GridTable(dataGrid);
  const CommandResult result = AddRows(table, answer);
  if (!result.Ok) {
    Host().ShowMessage(result.Message);
    return;
  }
  ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onRemoveRowClicked() {
  // The header row holds the parameter names and is never removed as a data row.
  const int row = dataGrid->currentRow();
  if (row < 1) {
    Host().ShowMessage(kMsgSelectRow);
    return;
  }
  TextTable table = GridTable(dataGrid);
  DeleteGridRow(table, row);
  ShowGridTable(dataGrid, table);
}

void TDataEntryPage::onClearDataClicked() {
  profileNameLabel->setText(kNoProfile);
  TextTable table = GridTable(dataGrid);
  ClearDataGrid(table);
  ShowGridTable(dataGrid, table);
  profileIdLabel->setText(kNoProfile);
  AutoSizeColumns(dataGrid);
}

// --- editing ---------------------------------------------------------------------------------

// A double click opens the in-place editor on a value cell; the first change of a text ends
// in-place editing again, so each further cell needs its own double click.
void TDataEntryPage::onGridDoubleClicked() {
  dataGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  const int row = dataGrid->currentRow();
  const int col = dataGrid->currentColumn();
  if (row < 1 || col < 1) return;
  if (dataGrid->item(row, col) == nullptr) {
    const QSignalBlocker block(dataGrid);
    dataGrid->setItem(row, col, new QTableWidgetItem());
  }
  dataGrid->editItem(dataGrid->item(row, col));
}

void TDataEntryPage::onGridCellEdited() { dataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers); }

// A click on a parameter's header offers its name for renaming.
void TDataEntryPage::onGridClicked() {
  const int row = dataGrid->currentRow();
  const int col = dataGrid->currentColumn();
  if (!IsParameterHeader(row, col)) return;
  std::string name = GridCell(dataGrid, col, 0).toStdString();
  if (!Host().InputQuery("Renomear coluna", "Digite o nome da coluna", name)) return;
  TextTable table = GridTable(dataGrid);
  if (RenameParameter(table, col, name)) ShowGridTable(dataGrid, table);
}

// --- clipboard -------------------------------------------------------------------------------

void TDataEntryPage::CopySelection() {
  GridRect rect;
  const QList<QTableWidgetSelectionRange> ranges = dataGrid->selectedRanges();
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
  } else if (dataGrid->currentRow() >= 0 && dataGrid->currentColumn() >= 0) {
    rect = {dataGrid->currentColumn(), dataGrid->currentRow(), dataGrid->currentColumn(), dataGrid->currentRow()};
  }
  Host().SetClipboardText(
      ::CopySelection(GridTable(dataGrid), rect, Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox)));
}

void TDataEntryPage::CopyAllCells() {
  Host().SetClipboardText(
      ::CopyAllCells(GridTable(dataGrid), Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox)));
}

void TDataEntryPage::PasteFromClipboard() {
  TextTable table = GridTable(dataGrid);
  ::PasteFromClipboard(table, Host().GetClipboardText(), Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox));
  ShowGridTable(dataGrid, table);
  // Columns the block added come back with whatever width their section had before.
  AutoSizeColumns(dataGrid);
}

// Ctrl+C and Ctrl+V act on the grid only while the page is shown and the grid itself has the
// focus; keys typed into an editor or a box opened from the page are theirs. The key is taken,
// so the grid's own copy of the current cell does not replace the copied block.
bool TDataEntryPage::HandleGridKey(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress || receiver != dataGrid) return false;
  if (!isVisible() || !dataGrid->hasFocus()) return false;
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

void TDataEntryPage::onImportClicked() {
  pendingTransfer = TFileTransfer::Import;
  fileFormatMenu->popup(QCursor::pos());
}

void TDataEntryPage::onExportClicked() {
  pendingTransfer = TFileTransfer::Export;
  fileFormatMenu->popup(QCursor::pos());
}

void TDataEntryPage::onExcelChosen() {
  if (pendingTransfer == TFileTransfer::Export) ExportGridExcel(Host(), dataGrid);
  else if (pendingTransfer == TFileTransfer::Import) ImportGridExcel(Host(), dataGrid);
}

void TDataEntryPage::onCsvChosen() {
  if (pendingTransfer == TFileTransfer::Export) ExportGridCsv(Host(), dataGrid);
  else if (pendingTransfer == TFileTransfer::Import) ImportGridCsv(Host(), dataGrid);
}

// --- profiles --------------------------------------------------------------------------------

void TDataEntryPage::onSaveProfileClicked() {
  std::string name = profileNameLabel->text().toStdString();
  const QString id = profileIdLabel->text();
  int replaceId = -1;
  bool askName = true;
  if (id != kNoProfile && Host().ConfirmYesNo("Deseja sobrescrever o perfil de dados?", "Confirmação")) {
    replaceId = ProfileItemId(id);
    askName = false;
  }
  if (askName) {
    name.clear();
    if (!Host().InputQuery("Informe um título para o Perfil de dados", "Nome do perfil", name)) return;
    name = TrimText(name);
  }
  if (name.empty()) return;

  const TextTable table = GridTable(dataGrid);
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
  profileNameLabel->setText(Q(name));
  profileIdLabel->setText(QString::number(newId));
  FProfiles.ReloadLists();
  Host().ShowMessage("Dados inseridos com sucesso!");
}

void TDataEntryPage::onProfileDoubleClicked() {
  const QListWidgetItem* item = SelectedItem(profileList);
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
  ShowGridTable(dataGrid, table);
  profileNameLabel->setText(Q(profile.Name));
  profileIdLabel->setText(QString::number(id));
  AutoSizeColumns(dataGrid);
}

void TDataEntryPage::onDeleteProfileClicked() {
  const QListWidgetItem* item = SelectedItem(profileList);
  if (item == nullptr) {
    Host().ShowMessage("Selecione um perfil de dados antes de excluir.");
    return;
  }
  const int id = ProfileItemId(item->text());
  const std::string name = item->text().section('|', 1, 1).toStdString();
  if (!Host().ConfirmYesNo("Deseja excluir o perfil '" + name + "'? Não será possível recuperá-lo.",
                           "Confirmação de exclusão"))
    return;
  FStore.DeleteProfile(id);
  FProfiles.ReloadLists();
  Host().ShowMessage("Dados excluídos com sucesso!");
}
