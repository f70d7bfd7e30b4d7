// The data-entry page.
#include "dataentrypage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "clicklabel.h"
#include "clipboard.h"
#include "datastore.h"
#include "griddrawing.h"
#include "gridtable.h"
#include "listdrawing.h"
#include "messagetext.h"
#include "profilecatalog.h"
#include "texttable.h"
#include "translations.h"
#include "uihost.h"

namespace {

// Converts the store's std::string texts to Qt text for the labels and list items.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shown in the name and id labels while the grid holds no stored profile; SaveProfile and
// HasUnsavedChanges compare the id label with it to tell a stored profile from an unsaved table.
constexpr const char* kNoProfile = "--";
// QT_TRANSLATE_NOOP only marks these texts for translation; they are translated where they are
// shown, through Tr with the same context.
constexpr const char* kMsgSelectParameter = QT_TRANSLATE_NOOP("DataEntry", "Selecione uma célula da coluna do parâmetro a excluir.");
constexpr const char* kMsgSelectRow = QT_TRANSLATE_NOOP("DataEntry", "Selecione uma célula da linha a remover.");
constexpr const char* kMsgUnsavedChanges =
    QT_TRANSLATE_NOOP("DataEntry", "Os dados da tabela foram alterados e não foram salvos. Deseja salvá-los como perfil?");

// One step of the grid's history that swaps whole tables.
class TStateCommand : public QUndoCommand {
 public:
  // The before and after states are whole snapshots of the table, both labels and the stored
  // identity, so undoing also brings back a profile the step made the grid forget.
  TStateCommand(TDataEntryPage* page, TDataEntryPage::TGridState before, TDataEntryPage::TGridState after,
                const QString& caption)
      : QUndoCommand(caption), FPage(page), FBefore(std::move(before)), FAfter(std::move(after)) {}
  void undo() override { FPage->ShowState(FBefore); }
  void redo() override { FPage->ShowState(FAfter); }

 private:
  TDataEntryPage* FPage;
  TDataEntryPage::TGridState FBefore, FAfter;
};

// One step of the grid's history that writes some cells.
class TCellsCommand : public QUndoCommand {
 public:
  // Each change names table coordinates (row 0 is the header row, column 0 the row numbers) with
  // the old and the new text.
  TCellsCommand(QTableWidget* grid, std::vector<TDataEntryPage::TCellChange> changes, const QString& caption)
      : QUndoCommand(caption), FGrid(grid), FChanges(std::move(changes)) {}
  void undo() override { Write(false); }
  void redo() override { Write(true); }

 private:
  // Undo and redo show the cells they change. The first redo is the edit itself, made while the
  // user moves on (an editor hands its text over when another cell is clicked): it moves nothing.
  void Write(bool after) {
    // Blocks the grid's signals while the cells are written, so these writes are not reported as
    // fresh edits.
    const QSignalBlocker block(FGrid);
    for (const TDataEntryPage::TCellChange& change : FChanges)
      SetGridCell(FGrid, change.Col, change.Row, after ? change.After : change.Before);
    // PushCells never pushes an empty list, so front() always has an element.
    const TDataEntryPage::TCellChange& first = FChanges.front();
    // Row 0 is the header row, which has no view cell to make current, so a rename moves nothing.
    if (!FFirstWrite && first.Row > 0)
      FGrid->setCurrentCell(ViewRow(FGrid, first.Row), ViewColumn(FGrid, first.Col));
    FFirstWrite = false;
  }
  QTableWidget* FGrid;
  std::vector<TDataEntryPage::TCellChange> FChanges;
  bool FFirstWrite = true;
};

// One more empty row at the end of the grid.
class TAppendRowCommand : public QUndoCommand {
 public:
  // Only the row count changes: undo drops the last row, which, by the stack's order, is the row
  // this command's redo added.
  explicit TAppendRowCommand(QTableWidget* grid) : QUndoCommand(Tr("DataEntry", "Adicionar linha")), FGrid(grid) {}
  void undo() override { FGrid->setRowCount(FGrid->rowCount() - 1); }
  void redo() override { FGrid->setRowCount(FGrid->rowCount() + 1); }

 private:
  QTableWidget* FGrid;
};

// Forwards the grid's key events to the page's key handler.
class TGridKeyFilter : public QObject {
 public:
  explicit TGridKeyFilter(TDataEntryPage* page) : QObject(page), FPage(page) {}
  // Returning true swallows an event the page handled; any other event goes on to the grid as
  // usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return FPage->HandleGridKey(watched, event) || QObject::eventFilter(watched, event);
  }

 private:
  TDataEntryPage* FPage;
};

// The three boxes are read at the moment of each copy or paste, so a changed option applies from
// the next one on.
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
  // An item can stay current after the selection is cleared, so an item that is current but not
  // selected counts as none.
  return item != nullptr && item->isSelected() ? item : nullptr;
}

// The id of a profile item "id|name|colcount-rowcount"; an item without a number throws.
std::int64_t ProfileItemId(const QString& item) { return StoredIdFromText(item.section('|', 0, 0).toStdString()); }

// "Desfazer <step>" or "Refazer <step>" in the running language. A step's caption is a text of the
// program, made in the language of its moment.
void ShowStepText(QAction* action, const char* verb, const QString& step) {
  // The step's caption is retranslated here because the stack keeps it in the language it was made
  // in; an empty step (nothing to undo) shows the verb alone, e.g. "Desfazer" instead of "Desfazer
  // Editar".
  const QString shown = RetranslatedText(step);
  action->setText(shown.isEmpty() ? Tr("DataEntry", verb) : Tr("DataEntry", verb) + " " + shown);
}

QAction* NewAction(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

}  // namespace

// Rebuilds both captions from the stack's current texts; runs at construction and on each language
// change.
void TDataEntryPage::ShowUndoTexts() {
  ShowStepText(undoAction, QT_TRANSLATE_NOOP("DataEntry", "Desfazer"), undoStack->undoText());
  ShowStepText(redoAction, QT_TRANSLATE_NOOP("DataEntry", "Refazer"), undoStack->redoText());
}

void TDataEntryPage::changeEvent(QEvent* event) {
  TPage::changeEvent(event);
  // The stack emits no text signal when the language changes, so the captions are rebuilt here.
  if (event->type() == QEvent::LanguageChange) ShowUndoTexts();
}

TDataEntryPage::TDataEntryPage(TUiHost& host, TDataStore& store, TProfileCatalog& profiles, const TListTheme& theme,
                               const std::vector<TColor>& rowGradient, QWidget* parent)
    : TPage("ScrollBox1", QSize(1100, 640), host, parent), FStore(store), FProfiles(profiles) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  auto* left = new QVBoxLayout();
  left->addWidget(Heading(Tr("DataEntry", "Perfis de dados"), content));
  profileList = NewItemList("Perfis", content);
  profileList->setFixedWidth(300);
  left->addWidget(profileList, 1);
  auto* profileCommands = new QHBoxLayout();
  saveProfileLink = NewLink("Label6", Tr("DataEntry", "Salvar Perfil"), content);
  deleteProfileLink = NewLink("Label7", Tr("DataEntry", "Exluir Perfil "), content);
  profileCommands->addWidget(saveProfileLink);
  profileCommands->addSpacing(16);
  profileCommands->addWidget(deleteProfileLink);
  profileCommands->addStretch(1);
  left->addLayout(profileCommands);
  page->addLayout(left);

  auto* right = new QVBoxLayout();
  auto* selected = new QHBoxLayout();
  importLink = NewLink("Label4", Tr("DataEntry", "Importar Dados"), content);
  exportLink = NewLink("Label5", Tr("DataEntry", "Exportar Dados"), content);
  selected->addWidget(Heading(Tr("DataEntry", "Perfil Selecionado:"), content));
  profileNameLabel = NewLabel("Label19", "--", content);
  profileIdLabel = NewLabel("LabelID", "--", content);
  profileIdLabel->setVisible(false);
  selected->addWidget(profileNameLabel);
  selected->addWidget(profileIdLabel);
  selected->addStretch(1);
  right->addLayout(selected);

  auto* commands = new QHBoxLayout();
  commands->setSpacing(18);
  addParameterLink = NewLink("Label2", Tr("DataEntry", "Adicionar Parâmetro"), content);
  removeParameterLink = NewLink("Label3", Tr("DataEntry", "Remover Parâmetro"), content);
  addRowLink = NewLink("Label9", Tr("DataEntry", "Adicionar linha"), content);
  removeRowLink = NewLink("Label10", Tr("DataEntry", "Remover linha"), content);
  clearDataLink = NewLink("Label20", Tr("DataEntry", "Limpar dados"), content);
  for (QLabel* link : std::initializer_list<QLabel*>{addParameterLink, removeParameterLink, addRowLink, removeRowLink,
                                                     clearDataLink})
    commands->addWidget(link);
  commands->addStretch(1);
  right->addLayout(commands);
  // Import and export join the row of the selected profile's name after its stretch, so they sit
  // at its right end.
  selected->addWidget(importLink);
  selected->addSpacing(18);
  selected->addWidget(exportLink);
  right->addWidget(Rule(content));

  dataGrid = NewGrid("DataGrid", 2, 1, content);
  // The parameter names and the row numbers live in the view's own headers, which stay in view
  // while the values scroll.
  dataGrid->setHorizontalHeader(new TGridHeader(Qt::Horizontal, rowGradient, dataGrid));
  dataGrid->setVerticalHeader(new TGridHeader(Qt::Vertical, rowGradient, dataGrid));
  UseFrozenHeaders(dataGrid);
  // A click on a parameter's name renames it.
  dataGrid->horizontalHeader()->setSectionsClickable(true);
  dataGrid->horizontalHeader()->setDefaultSectionSize(170);
  dataGrid->verticalHeader()->setDefaultSectionSize(24);
  dataGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dataGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dataGrid->horizontalHeader()->setHighlightSections(false);
  dataGrid->verticalHeader()->setHighlightSections(false);
  dataGrid->setCornerButtonEnabled(false);
  // Typing over a cell replaces it; a double click or F2 edits its text.
  dataGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  dataGrid->setShowGrid(false);
  dataGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The delegate paints cells with the same gradient as the headers and reports two events: a
  // finished edit and a navigation key pressed inside an editor.
  auto* delegate = new TGridCellDelegate(rowGradient, dataGrid);
  delegate->Commit = [this](int row, int col, const QString& text) {
    // The delegate reports view coordinates; the history works in table coordinates, where row 0
    // and column 0 are the headers.
    const int tableRow = TableRow(dataGrid, row), tableCol = TableColumn(dataGrid, col);
    // The old text is read before the push, because the push's redo writes the new one.
    RunAction([&] { PushCells({{tableRow, tableCol, GridCell(dataGrid, tableCol, tableRow), text}}, Tr("DataEntry", "Editar")); });
  };
  // Tab or Enter pressed inside an editor moves the same way as that key pressed on the grid.
  delegate->Navigate = [this](int key) { RunAction([this, key] { MoveCurrent(key); }); };
  dataGrid->setItemDelegate(delegate);
  ShowGridTable(dataGrid, InitialDataGrid());
  right->addWidget(dataGrid, 1);

  auto* options = new QHBoxLayout();
  copyWithHeaderBox = NewCheck("CheckBox5", Tr("DataEntry", "Copiar com cabeçalho"), content);
  pasteWithHeaderBox = NewCheck("CheckBox6", Tr("DataEntry", "Colar com cabeçalho"), content);
  commaDecimalsBox = NewCheck("CheckBox7", Tr("DataEntry", "Converter para vírgula ao copiar"), content);
  // Checked by default, so copies convert decimals to commas unless the user clears the box.
  commaDecimalsBox->setChecked(true);
  options->addWidget(copyWithHeaderBox);
  options->addWidget(pasteWithHeaderBox);
  options->addWidget(commaDecimalsBox);
  options->addStretch(1);
  right->addLayout(options);
  page->addLayout(right, 1);

  rowMenu = new QMenu(this);
  rowMenu->setObjectName("PopupMenu1");
  insertRowAboveAction = NewAction(rowMenu, "Acima1", Tr("DataEntry", "Acima"));
  insertRowBelowAction = NewAction(rowMenu, "Abaixo1", Tr("DataEntry", "Abaixo"));
  rowMenu->addSeparator();
  addRowsAction = NewAction(rowMenu, "Adicionarvriaslinhas1", Tr("DataEntry", "Adicionar várias linhas..."));

  fileFormatMenu = new QMenu(this);
  fileFormatMenu->setObjectName("PopupMenu2");
  excelAction = NewAction(fileFormatMenu, "Excel1", "Excel");
  csvAction = NewAction(fileFormatMenu, "CSV1", "CSV");

  gridMenu = new QMenu(this);
  gridMenu->setObjectName("PopupMenu4");
  pasteAction = NewAction(gridMenu, "Colardadosdaplanilha1", Tr("DataEntry", "Colar dados da planilha"));
  gridMenu->addSeparator();
  copySelectionAction = NewAction(gridMenu, "Copiartudo1", Tr("DataEntry", "Copiar seleção"));
  copyAllAction = NewAction(gridMenu, "Copiartudo2", Tr("DataEntry", "Copiar tudo"));

  undoStack = new QUndoStack(this);
  gridMenu->addSeparator();
  // Built here rather than by the stack, whose captions keep the words of the language they were
  // made in.
  undoAction = new QAction(gridMenu);
  undoAction->setObjectName("Desfazer1");
  redoAction = new QAction(gridMenu);
  redoAction->setObjectName("Refazer1");
  // Ctrl+Z and Ctrl+Y work wherever the focus is in the page's window; an editor open in a cell
  // keeps them for its own text.
  undoAction->setShortcut(QKeySequence::Undo);
  // Both Ctrl+Y and Ctrl+Shift+Z redo, the same pair HandleGridKey accepts.
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {undoAction, redoAction}) {
    action->setShortcutContext(Qt::WindowShortcut);
    // Added to the page as well as to the menu, so their shortcuts work while the menu is closed.
    addAction(action);
  }
  connect(undoAction, &QAction::triggered, undoStack, &QUndoStack::undo);
  connect(redoAction, &QAction::triggered, undoStack, &QUndoStack::redo);
  // The actions follow the stack: each is disabled while there is nothing to undo or redo.
  connect(undoStack, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  connect(undoStack, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
  // The actions are the context: the stack's last signals while the page is destroyed reach
  // nothing that is gone.
  connect(undoStack, &QUndoStack::undoTextChanged, undoAction,
          [action = undoAction](const QString& step) { ShowStepText(action, QT_TRANSLATE_NOOP("DataEntry", "Desfazer"), step); });
  connect(undoStack, &QUndoStack::redoTextChanged, redoAction,
          [action = redoAction](const QString& step) { ShowStepText(action, QT_TRANSLATE_NOOP("DataEntry", "Refazer"), step); });
  // The stack starts empty and sends no canUndoChanged before its first push, so both actions are
  // disabled here by hand.
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  ShowUndoTexts();
  gridMenu->addAction(undoAction);
  gridMenu->addAction(redoAction);

  for (TClickLabel* link : {addParameterLink, removeParameterLink, saveProfileLink, importLink, exportLink,
                            deleteProfileLink, clearDataLink, addRowLink, removeRowLink})
    MakeLinkLabel(link);
  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  SetOwnerDrawn(profileList);

  // Menu actions run their handlers through RunAction, as the grid keys and header clicks do.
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
  // The clicked section is a view column; onHeaderClicked maps it to a table column.
  connect(dataGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { RunAction([this, column] { onHeaderClicked(column); }); });
  connect(dataGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { gridMenu->popup(dataGrid->viewport()->mapToGlobal(pos)); });
  // One rectangle of cells is selected at a time, as "Copiar seleção" copies a rectangle.
  dataGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The filter is parented to the page, which deletes it along with itself.
  dataGrid->installEventFilter(new TGridKeyFilter(this));
  // Moving to another cell by any way but Tab ends a row typed with Tab.
  connect(dataGrid, &QTableWidget::currentCellChanged, this, [this] {
    if (!FMovingAlongRow) FRowStartColumn = -1;
  });
  // The list is filled only through this slot, which runs on each reload of the catalog, e.g.
  // after a save or delete below calls ReloadLists.
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TDataEntryPage::onProfilesChanged);
}

// Every item is recreated, so the selection and the current item are lost on each reload.
void TDataEntryPage::onProfilesChanged() {
  profileList->clear();
  for (const std::string& text : FProfiles.Items()) {
    auto* item = new QListWidgetItem(Q(text), profileList);
    item->setToolTip(ProfileItemToolTip(item->text()));
  }
}

// --- history ---------------------------------------------------------------------------------

TDataEntryPage::TGridState TDataEntryPage::CurrentState() const {
  // Table, labels and stored identity together form one history snapshot; a profile's id is kept
  // in the hidden id label.
  return {GridTable(dataGrid), profileNameLabel->text(), profileIdLabel->text(), FLoaded};
}

void TDataEntryPage::ShowState(const TGridState& state) {
  // The current cell is kept across the swap, clamped into the new table: a cursor on view row 9
  // over a table of 5 view rows lands on row 4.
  const int row = dataGrid->currentRow(), col = dataGrid->currentColumn();
  ShowGridTable(dataGrid, state.Table);
  profileNameLabel->setText(state.Name);
  profileIdLabel->setText(state.Id);
  FLoaded = state.Loaded;
  // Columns are resized after each swap, since names and values change width.
  AutoSizeColumns(dataGrid);
  if (row >= 0 && col >= 0)
    dataGrid->setCurrentCell(std::min(row, dataGrid->rowCount() - 1), std::min(col, dataGrid->columnCount() - 1));
}

void TDataEntryPage::PushState(TGridState after, const QString& caption) {
  // CurrentState is taken as the before state; QUndoStack::push runs redo at once, which shows the
  // after state.
  undoStack->push(new TStateCommand(this, CurrentState(), std::move(after), caption));
}

void TDataEntryPage::PushCells(std::vector<TCellChange> changes, const QString& caption) {
  // Edits that leave a cell as it was, such as an editor closed without change, add no step.
  std::erase_if(changes, [](const TCellChange& change) { return change.Before == change.After; });
  if (changes.empty()) return;
  undoStack->push(new TCellsCommand(dataGrid, std::move(changes), caption));
}

bool TDataEntryPage::HasUnsavedChanges() const {
  // A clean stack means no step since the last save, load or reset.
  if (undoStack->isClean()) return false;
  // A stored profile with any step since then is unsaved; a table that was never stored counts
  // only when some value cell holds text, so edits that were all cleared again ask nothing.
  if (profileIdLabel->text() != kNoProfile) return true;
  for (int row = 0; row < dataGrid->rowCount(); ++row)
    for (int col = 0; col < dataGrid->columnCount(); ++col)
      if (const QTableWidgetItem* item = dataGrid->item(row, col); item != nullptr && !item->text().isEmpty())
        return true;
  return false;
}

bool TDataEntryPage::ConfirmDiscard() {
  if (!HasUnsavedChanges()) return true;
  switch (Host().AskSaveChanges(Tr("DataEntry", kMsgUnsavedChanges).toStdString())) {
    // Save returns SaveProfile's result, so cancelling the name prompt keeps the grid, just as
    // Cancel would.
    case TSaveChoice::Save: return SaveProfile();
    case TSaveChoice::Discard: return true;
    case TSaveChoice::Cancel: break;
  }
  return false;
}

bool TDataEntryPage::MayClose() {
  // Starts false: if the action does not get as far as the assignment, the page reports that it
  // may not close.
  bool mayClose = false;
  RunAction([this, &mayClose] { mayClose = ConfirmDiscard(); });
  return mayClose;
}

void TDataEntryPage::ForgetStoredProfile(TGridState& state) {
  // Only the snapshot changes; the labels follow when the pushed command shows it.
  state.Name = kNoProfile;
  state.Id = kNoProfile;
  state.Loaded = StoredIdentity();
}

void TDataEntryPage::ResetGrid() {
  ShowState({InitialDataGrid(), kNoProfile, kNoProfile, StoredIdentity()});
  // Clearing the history after the swap makes the empty grid the clean state, with no step to undo
  // back to.
  undoStack->clear();
}

// --- columns and rows ------------------------------------------------------------------------

void TDataEntryPage::onAddParameterClicked() {
  std::string name;
  // A cancelled prompt pushes nothing; AddParameter decides whether the name is accepted, and only
  // an accepted name makes a step.
  if (!Host().InputQuery(Tr("DataEntry", "Informe o nome do parâmetro").toStdString(), Tr("DataEntry", "Nome do parâmetro").toStdString(), name)) return;
  TGridState state = CurrentState();
  if (AddParameter(state.Table, name)) PushState(std::move(state), Tr("DataEntry", "Adicionar parâmetro"));
}

void TDataEntryPage::onRemoveParameterClicked() {
  TGridState state = CurrentState();
  // Checked first, so the message about too few parameters comes before any question about a
  // column.
  if (!CanRemoveParameter(state.Table)) {
    Host().ShowMessage(TranslateText("Data", kMsgNeedTwoParameters));
    return;
  }
  // Column 0 holds the row numbers, so a column below 1 names no parameter.
  const int col = TableColumn(dataGrid, dataGrid->currentColumn());
  if (col < 1) {
    Host().ShowMessage(Tr("DataEntry", kMsgSelectParameter).toStdString());
    return;
  }
  if (!Host().ConfirmYesNo(RemoveParameterQuestion(state.Table, col), Tr("DataEntry", "Confirmação de exclusão").toStdString())) return;
  if (RemoveParameter(state.Table, col)) PushState(std::move(state), Tr("DataEntry", "Remover parâmetro"));
}

void TDataEntryPage::onAddRowClicked() { rowMenu->popup(QCursor::pos()); }

void TDataEntryPage::onInsertRowAbove() {
  TGridState state = CurrentState();
  // The view row is mapped to a table row, where the header row counts as 0.
  InsertRowAbove(state.Table, TableRow(dataGrid, dataGrid->currentRow()));
  PushState(std::move(state), Tr("DataEntry", "Inserir linha"));
}

void TDataEntryPage::onInsertRowBelow() {
  TGridState state = CurrentState();
  InsertRowBelow(state.Table, TableRow(dataGrid, dataGrid->currentRow()));
  PushState(std::move(state), Tr("DataEntry", "Inserir linha"));
}

void TDataEntryPage::onAddRows() {
  std::string answer;
  if (!Host().InputQuery(Tr("DataEntry", "Linhas").toStdString(), Tr("DataEntry", "Adicionar quantas linha?").toStdString(), answer)) return;
  TGridState state = CurrentState();
  // AddRows parses the typed answer; a bad answer shows its message and makes no step.
  const CommandResult result = AddRows(state.Table, answer);
  if (!result.Ok) {
    Host().ShowMessage(result.Message);
    return;
  }
  // The table counts its header row, so an unchanged grid of 10 rows gives 11; adding 5 rows gives
  // 16, which differs and is pushed.
  if (state.Table.RowCount() != dataGrid->rowCount() + 1) PushState(std::move(state), Tr("DataEntry", "Adicionar linhas"));
}

void TDataEntryPage::onRemoveRowClicked() {
  // Table row 0 is the header row, which cannot be removed.
  const int row = TableRow(dataGrid, dataGrid->currentRow());
  if (row < 1) {
    Host().ShowMessage(Tr("DataEntry", kMsgSelectRow).toStdString());
    return;
  }
  TGridState state = CurrentState();
  DeleteGridRow(state.Table, row);
  PushState(std::move(state), Tr("DataEntry", "Remover linha"));
}

void TDataEntryPage::onClearDataClicked() {
  // Asks first, since clearing drops an unsaved table; the clearing is still a step, and undo
  // brings back both the table and the profile it showed.
  if (!ConfirmDiscard()) return;
  TGridState state = CurrentState();
  ClearDataGrid(state.Table);
  ForgetStoredProfile(state);
  PushState(std::move(state), Tr("DataEntry", "Limpar dados"));
}

// --- editing ---------------------------------------------------------------------------------

// A click on a parameter's header offers its name for renaming.
void TDataEntryPage::onHeaderClicked(int column) {
  // The header text is table row 0 of that column and is offered as the starting name.
  const int col = TableColumn(dataGrid, column);
  std::string name = GridCell(dataGrid, col, 0).toStdString();
  if (!Host().InputQuery(Tr("DataEntry", "Renomear coluna").toStdString(), Tr("DataEntry", "Digite o nome da coluna").toStdString(), name)) return;
  // RenameParameter runs on a copy only to accept or refuse the name; the grid changes through a
  // single cell change, so undo brings back the old name.
  TextTable table = GridTable(dataGrid);
  if (RenameParameter(table, col, name))
    PushCells({{0, col, GridCell(dataGrid, col, 0), QString::fromStdString(name)}}, Tr("DataEntry", "Renomear coluna"));
}

void TDataEntryPage::onClearSelectedCells() {
  std::vector<TCellChange> changes;
  for (const QTableWidgetItem* item : dataGrid->selectedItems()) {
    // Empty cells give no change, so deleting over blanks adds no step.
    if (item->text().isEmpty()) continue;
    changes.push_back({TableRow(dataGrid, item->row()), TableColumn(dataGrid, item->column()), item->text(), QString()});
  }
  // Sorted by row, then column, the first change is the top-left cell, which undo and redo make
  // current.
  std::sort(changes.begin(), changes.end(),
            [](const TCellChange& a, const TCellChange& b) { return std::tie(a.Row, a.Col) < std::tie(b.Row, b.Col); });
  PushCells(std::move(changes), Tr("DataEntry", "Apagar"));
}

// Going through the stack makes a row opened by Tab or Enter undoable like any edit.
void TDataEntryPage::AppendRow() { undoStack->push(new TAppendRowCommand(dataGrid)); }

void TDataEntryPage::MoveCurrent(int key) {
  const int rows = dataGrid->rowCount(), cols = dataGrid->columnCount();
  // With no columns there is no cell to move to.
  if (cols == 0) return;
  int row = dataGrid->currentRow(), col = dataGrid->currentColumn();
  int rowStart = -1;
  // Without a current cell, any key starts at the top-left cell.
  if (row < 0 || col < 0) {
    row = 0;
    col = 0;
  } else if (key == Qt::Key_Tab) {
    // The first Tab of a row records the column it leaves as the row's start: a Tab from column 2
    // to 3 keeps 2, and a later Enter goes to column 2 of the next row.
    rowStart = FRowStartColumn < 0 ? col : FRowStartColumn;
    if (++col >= cols) {
      col = 0;
      ++row;
      // Wrapping to the next row ends the row typed with Tab.
      rowStart = -1;
    }
  } else if (key == Qt::Key_Backtab) {
    rowStart = FRowStartColumn;
    if (--col < 0) {
      // Backtab on the first cell of the first row stays where it is.
      if (row == 0) return;
      col = cols - 1;
      --row;
      rowStart = -1;
    }
  } else {
    // Enter ends a row as in a spreadsheet: back to the column where typing along the row with
    // Tab began, or to the first column from the last one; otherwise straight down.
    if (FRowStartColumn >= 0) col = FRowStartColumn;
    else if (col == cols - 1) col = 0;
    ++row;
  }
  // Moving past the last row first appends one through the history.
  if (row >= rows) AppendRow();
  // The flag stops the currentCellChanged handler from clearing FRowStartColumn during this move;
  // the value worked out above is stored afterwards.
  FMovingAlongRow = true;
  dataGrid->setCurrentCell(row, col);
  FMovingAlongRow = false;
  FRowStartColumn = rowStart;
}

// --- clipboard -------------------------------------------------------------------------------

void TDataEntryPage::CopySelection() {
  GridRect rect;
  // Under ContiguousSelection a single rectangle is selected, yet it may arrive as several ranges.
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
    // With nothing selected, only the current cell is copied.
    rect = {dataGrid->currentColumn(), dataGrid->currentRow(), dataGrid->currentColumn(), dataGrid->currentRow()};
  } else {
    return;
  }
  // The selection holds value cells only; the headers come in through the header option.
  rect = {TableColumn(dataGrid, rect.Left), TableRow(dataGrid, rect.Top), TableColumn(dataGrid, rect.Right),
          TableRow(dataGrid, rect.Bottom)};
  Host().SetClipboardText(
      ::CopySelection(GridTable(dataGrid), rect, Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox)));
}

void TDataEntryPage::CopyAllCells() {
  Host().SetClipboardText(
      ::CopyAllCells(GridTable(dataGrid), Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox)));
}

void TDataEntryPage::PasteFromClipboard() {
  TGridState state = CurrentState();
  ::PasteFromClipboard(state.Table, Host().GetClipboardText(),
                       Options(copyWithHeaderBox, pasteWithHeaderBox, commaDecimalsBox));
  // A paste that changes nothing adds no step.
  if (state.Table != GridTable(dataGrid)) PushState(std::move(state), Tr("DataEntry", "Colar"));
}

// Ctrl+C and Ctrl+V act on the grid only while the page is shown and the grid itself has the
// focus; keys typed into an editor or a box opened from the page are theirs. The key is taken,
// so the grid's own copy of the current cell does not replace the copied block.
bool TDataEntryPage::HandleGridKey(QObject* receiver, QEvent* event) {
  // Only key presses aimed at the grid itself are handled; an open editor is a different receiver.
  if (event->type() != QEvent::KeyPress || receiver != dataGrid) return false;
  if (!isVisible() || !dataGrid->hasFocus()) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Without Ctrl, Tab, Backtab, Enter and Return move, and Delete and Backspace clear the
  // selection; other keys go on to the grid, so typing opens an editor.
  if (!(key->modifiers() & Qt::ControlModifier)) {
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Enter:
      case Qt::Key_Return: {
        const int pressed = key->key();
        RunAction([this, pressed] { MoveCurrent(pressed); });
        return true;
      }
      case Qt::Key_Delete:
      case Qt::Key_Backspace:
        RunAction([this] { onClearSelectedCells(); });
        return true;
      default:
        return false;
    }
  }
  // Ctrl+Z undoes, while Ctrl+Y or Ctrl+Shift+Z redoes, the same keys the actions' shortcuts use.
  if (key->key() == Qt::Key_Z && !(key->modifiers() & Qt::ShiftModifier)) {
    undoStack->undo();
    return true;
  }
  if (key->key() == Qt::Key_Y || (key->key() == Qt::Key_Z && (key->modifiers() & Qt::ShiftModifier))) {
    undoStack->redo();
    return true;
  }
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
  // The chosen transfer is kept until a format is picked from the menu that import and export
  // share.
  pendingTransfer = TFileTransfer::Import;
  fileFormatMenu->popup(QCursor::pos());
}

void TDataEntryPage::onExportClicked() {
  pendingTransfer = TFileTransfer::Export;
  fileFormatMenu->popup(QCursor::pos());
}

void TDataEntryPage::onExcelChosen() {
  // pendingTransfer decides what the same menu item does.
  if (pendingTransfer == TFileTransfer::Export) ExportGridExcel(Host(), dataGrid);
  else if (pendingTransfer == TFileTransfer::Import) ImportOver(ImportGridExcel);
}

void TDataEntryPage::onCsvChosen() {
  if (pendingTransfer == TFileTransfer::Export) ExportGridCsv(Host(), dataGrid);
  else if (pendingTransfer == TFileTransfer::Import) ImportOver(ImportGridCsv);
}

// An import writes over the grid: unsaved typing is offered for saving first. The imported table
// is no stored profile, so the grid forgets the one it showed: a later save asks for a name
// instead of offering to overwrite a profile that is no longer shown.
bool TDataEntryPage::ImportOver(bool (*import)(TUiHost&, TextTable&)) {
  if (!ConfirmDiscard()) return false;
  TGridState state = CurrentState();
  // A cancelled or failed import pushes nothing and leaves the grid as it was.
  if (!import(Host(), state.Table)) return false;
  ForgetStoredProfile(state);
  PushState(std::move(state), Tr("DataEntry", "Importar"));
  return true;
}

// --- profiles --------------------------------------------------------------------------------

void TDataEntryPage::onSaveProfileClicked() { SaveProfile(); }

bool TDataEntryPage::SaveProfile() {
  // The labels tell which profile the grid shows; the id label holds kNoProfile for a table that
  // was never stored.
  std::string name = profileNameLabel->text().toStdString();
  const QString id = profileIdLabel->text();
  StoredIdentity replaced;
  bool askName = true;
  // Declining the overwrite asks for a name and so stores a new profile; with no profile shown,
  // the name is always asked for.
  if (id != kNoProfile &&
      Host().ConfirmYesNo(Tr("DataEntry", "Sobrescrever o perfil '%1' (id %2)?").arg(Q(name), id).toStdString(),
                          Tr("DataEntry", "Confirmação").toStdString())) {
    replaced = FLoaded;
    askName = false;
  }
  if (askName) {
    name.clear();
    if (!Host().InputQuery(Tr("DataEntry", "Informe um título para o Perfil de dados").toStdString(), Tr("DataEntry", "Nome do perfil").toStdString(), name)) return false;
    // Only a typed name is trimmed; the shown name was already stored.
    name = TrimText(name);
  }
  // An empty or blank name saves nothing and returns false.
  if (name.empty()) return false;

  const TextTable table = GridTable(dataGrid);
  TProfileData profile;
  profile.Name = name;
  // Column 0 holds row numbers, so names and values start at column 1.
  for (int col = 1; col < table.ColCount(); ++col) profile.Columns.push_back(table.Cell(0, col));
  // Tab or Enter past the last row opens a new row; rows left wholly empty at the end are not
  // part of the table typed (the store would refuse their empty cells). One row always stays.
  int lastRow = table.RowCount() - 1;
  auto emptyRow = [&table](int row) {
    for (int col = 1; col < table.ColCount(); ++col)
      if (!TrimText(table.Cell(row, col)).empty()) return false;
    return true;
  };
  while (lastRow > 1 && emptyRow(lastRow)) --lastRow;
  for (int row = 1; row <= lastRow; ++row) {
    std::vector<std::string>& cells = profile.Rows.emplace_back();
    for (int col = 1; col < table.ColCount(); ++col) cells.push_back(table.Cell(row, col));
  }
  // Every cell is checked and the profile written in one step: a bad cell leaves the database,
  // an overwritten profile included, as it was. An overwrite of a profile whose id now names
  // another profile is refused.
  FLoaded = FStore.SaveProfile(profile, replaced);
  // The grid now shows the stored profile, so a later save overwrites this copy.
  profileNameLabel->setText(Q(name));
  // The shown id is the one the store returned, which a new profile only gets at this point.
  profileIdLabel->setText(QString::number(FLoaded.Id));
  // The saved table becomes the clean state, so HasUnsavedChanges is false until the next step.
  undoStack->setClean();
  FProfiles.ReloadLists();
  Host().ShowMessage(Tr("DataEntry", "Dados inseridos com sucesso!").toStdString());
  return true;
}

void TDataEntryPage::onProfileDoubleClicked() {
  const QListWidgetItem* item = SelectedItem(profileList);
  if (item == nullptr) return;
  // The id is parsed before the question about unsaved changes, so an item without a number throws
  // before any prompt.
  const std::int64_t id = ProfileItemId(item->text());
  if (!ConfirmDiscard()) return;
  const TProfileData profile = FStore.LoadProfileData(id);

  const int cols = static_cast<int>(profile.Columns.size());
  // One extra row and one extra column hold the header row and the row numbers.
  TextTable table(static_cast<int>(profile.Rows.size()) + 1, cols + 1);
  for (int k = 1; k <= cols; ++k) table.SetCell(0, k, profile.Columns[static_cast<std::size_t>(k - 1)]);
  for (std::size_t r = 0; r < profile.Rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    table.SetCell(row, 0, std::to_string(row));
    const std::vector<std::string>& cells = profile.Rows[r];
    // A stored row shorter than the column list leaves its last cells empty; cells beyond the
    // column list are not shown.
    for (int k = 1; k <= cols && k <= static_cast<int>(cells.size()); ++k)
      table.SetCell(row, k, cells[static_cast<std::size_t>(k - 1)]);
  }
  // The list's id goes to the hidden label, while the identity the store returned is kept for a
  // later overwrite.
  ShowState({std::move(table), Q(profile.Name), QString::number(id), profile.Identity});
  // A loaded profile becomes the clean state, and its loading cannot be undone.
  undoStack->clear();
  if (!profile.Warning.empty()) Host().ShowMessage(profile.Warning);
}

void TDataEntryPage::onDeleteProfileClicked() {
  const QListWidgetItem* item = SelectedItem(profileList);
  if (item == nullptr) {
    Host().ShowMessage(Tr("DataEntry", "Selecione um perfil de dados antes de excluir.").toStdString());
    return;
  }
  const std::int64_t id = ProfileItemId(item->text());
  // The second section of "id|name|colcount-rowcount" is the name, used only in the question.
  const std::string name = item->text().section('|', 1, 1).toStdString();
  if (!Host().ConfirmYesNo(
          Tr("DataEntry", "Deseja excluir o perfil '%1'? Não será possível recuperá-lo.").arg(Q(name)).toStdString(),
          Tr("DataEntry", "Confirmação de exclusão").toStdString()))
    return;
  // Only the store and the profile list change; the grid is not touched.
  FStore.DeleteProfile(id);
  FProfiles.ReloadLists();
  Host().ShowMessage(Tr("DataEntry", "Dados excluídos com sucesso!").toStdString());
}
