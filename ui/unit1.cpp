// The main window: construction, start page, modal page windows, lists and the settings page.
#include "unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <clocale>
#include <exception>

#include "clicklabel.h"
#include "datastore.h"
#include "languages.h"
#include "pictures.h"
#include "tactioninterpreter.h"
#include "uihost.h"

namespace {

// QString::fromStdString reads the bytes as UTF-8, so text from the store keeps its accented
// letters.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each item carries its whole text as a tooltip, since the drawn card clips long lines.
void FillList(QListWidget* list, const std::vector<std::string>& items, QString (*toolTip)(const QString&)) {
  // Clearing first means a reload replaces the items instead of adding a second copy after the
  // first.
  list->clear();
  for (const std::string& text : items) {
    // An item built with the list as its parent is appended to that list, and the list owns and
    // deletes it.
    auto* item = new QListWidgetItem(Q(text), list);
    // The tooltip comes from the caller's function applied to the item's own text, as
    // ProfileItemToolTip or EquationItemToolTip.
    item->setToolTip(toolTip(item->text()));
  }
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
  combo->clear();
  for (const std::string& item : items) combo->addItem(Q(item));
  // Index -1 leaves the box blank, so no entry looks chosen until the user picks one. Because the
  // boxes are connected through activated, this refill starts no handler.
  combo->setCurrentIndex(-1);
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the window keeps the position it already has.
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The window's centre is placed on the centre of the free area. For example, an area of
  // 1920x1040 has its centre at (960,520), so an 800x600 window moves to (560,220).
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace

TForm1::TForm1(TUiHost& host, TDataStore& store, const QString& databasePath, QWidget* parent)
    : QWidget(parent), FHost(host), FStore(store), FDatabasePath(databasePath) {
  // With no path given, the database file is looked for next to the executable.
  if (FDatabasePath.isEmpty()) FDatabasePath = QCoreApplication::applicationDirPath() + "/" + kDatabaseFile;
  // ShowPanelModal hands every page window to FModalRunner. This default blocks in a local event
  // loop until the window closes.
  FModalRunner = [](QDialog& window, QScrollArea*) { window.exec(); };

  setWindowTitle("Parvela");
  setObjectName("Form1");

  // Every number text of the program uses a decimal point, whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  // Qt's own number formatting is set to the C locale as well, so both APIs produce and read the
  // same number texts.
  QLocale::setDefault(QLocale::c());

  // The pages are built first because every later step in the constructor uses the widgets these
  // builders create.
  BuildStartPage();
  BuildDataEntryPage();
  BuildDevelopmentPage();
  BuildPrimaryModelsPage();
  BuildSecondaryModelsPage();
  BuildReportPage();
  BuildSettingsPage();
  BuildHelpPage();
  BuildSyntaxPage();

  for (TClickLabel* link : {Label90, Label97, Label91, Label95, Label93, Label1, Label96, Label2, Label3, Label6,
                            Label4, Label5, Label7, Label20, Label9, Label10, XAxis, YAxis, Label59, Label60,
                            Label68, Label63, Label25, Label26, Label27, Label31, XAxis2, YAxis2, Label49, Label50})
    MakeLinkLabel(link);

  // The interpreter gets the same host, so its dialogs take the same path as the window's.
  Interpreter = std::make_unique<TActionInterpreter>(&FHost);

  // The theme holds pointers to the gradient members, which are still empty here. They are filled
  // below once the delegates exist, because their height comes from a delegate.
  FTheme.ItemGradient = &ItemGradient;
  FTheme.SelectedItemGradient = &SelectedItemGradient;
  FTheme.Icon = Pictures::ProfileItem();
  FTheme.Image14 = Pictures::EquationItem();
  FTheme.Image26 = Pictures::ValueItem();
  // Each delegate is created with its list as QObject parent, so the list deletes it.
  for (QListWidget* list : {Perfis, DataSec, ListBox3}) SetOwnerDrawn(list, new TProfileItemDelegate(FTheme, 50, list));
  for (QListWidget* list : {Eq01, Eq02}) SetOwnerDrawn(list, new TEquationItemDelegate(FTheme, 34, list));
  SetOwnerDrawn(Parametros, new TReportItemDelegate(FTheme, 34, Parametros));

  // The cast holds because SetOwnerDrawn has just given Perfis a TListItemDelegate.
  const int itemHeight = static_cast<TListItemDelegate*>(Perfis->itemDelegate())->ItemHeight();
  // The colour stops are separated by '|', and the gradient is built for one item's height.
  BuildGradient(itemHeight, "#E7E7E7|#FFFFFF|#E7E7E7", ItemGradient);
  BuildGradient(itemHeight, "#EFDD91|#FBEEC2|#EFDD91", SelectedItemGradient);
  // The row gradient follows the grid's default row height rather than the list item height.
  BuildGradient(DataGrid->verticalHeader()->defaultSectionSize(), "#FBFBFB|#E6E6E6", GridRowGradient);

  // StartUp runs only after all widgets and handlers exist. If it fails, it sets FStartupFailed
  // and shows a message, but the constructor still finishes.
  ConnectHandlers();
  StartUp();

  // The start page fills the window, which is exactly as large as the page.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The page size is read before the layout takes over the page, so the window can be resized to
  // exactly that size.
  const QSize startSize = ScrollBox9->size();
  ScrollBox9->move(0, 0);
  layout->addWidget(ScrollBox9);
  ScrollBox9->show();
  resize(startSize);
  CentreOnScreen(this);
}

// The destructor is defined here, where TActionInterpreter is a complete type, so the unique_ptr
// can delete it.
TForm1::~TForm1() = default;

// Every owner-drawn list allows at most one selected item and can take keyboard focus. Uniform
// sizes let the view skip measuring each item.
void TForm1::SetOwnerDrawn(QListWidget* list, TListItemDelegate* delegate) {
  list->setItemDelegate(delegate);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(Qt::StrongFocus);
}

// The database part of the start: connect, then fill every list. A database that cannot be used
// gives one message naming the file, and the caller ends the program.
void TForm1::StartUp() {
  // Only the file path is used for the SQLite connection; host, port, user and password are left
  // empty.
  FStore.SetConnectionParams("", 0, FDatabasePath.toStdString(), "", "", "sqlite-3");
  if (!FStore.ConnectDatabase()) {
    // On a failed connection no list is loaded and they all stay empty.
    FailStartUp(FStore.LastError());
    return;
  }
  // An exception from any load step goes to the same start-up failure message as a failed
  // connection.
  try {
    LoadProfileLists();
    LoadProfileSources();
    // Label20Click is called directly here, not through RunAction, so its exceptions reach the
    // catch below.
    Label20Click();
    LoadEquationLists(Eq01);
    LoadEquationLists(Eq02);
  } catch (const std::exception& e) {
    FailStartUp(e.what());
  }
}

void TForm1::FailStartUp(const std::string& detail) {
  // The flag tells the caller to end the program once the message has been shown.
  FStartupFailed = true;
  std::string text = "Erro de conexão ao banco de dados\n\nArquivo: " + FDatabasePath.toStdString();
  // The detail line is added only when the store or the exception gave some text.
  if (!detail.empty()) text += "\n" + detail;
  text += "\n\nO programa será encerrado.";
  FHost.ShowError(text);
}

// RunAction wraps every user handler so an exception becomes an error box instead of leaving the
// slot. Anything not derived from std::exception gets a generic text.
void TForm1::RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    FHost.ShowError(e.what());
  } catch (...) {
    FHost.ShowError("Erro desconhecido.");
  }
}

void TForm1::OnClick(TClickLabel* label, void (TForm1::*handler)()) {
  // The handler is a member pointer called on this form. Using the form as the connection context
  // ends the connection when the form is destroyed.
  connect(label, &TClickLabel::clicked, this, [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
}

void TForm1::ConnectHandlers() {
  // These four helpers connect menu actions, list double-clicks, combo choices and check-box
  // clicks to handlers through RunAction, just as OnClick does for labels.
  auto act = [this](QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
  };
  auto dbl = [this](QListWidget* list, void (TForm1::*handler)()) {
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
  };
  auto change = [this](QComboBox* combo, void (TForm1::*handler)()) {
    // activated fires only when the user chooses an entry, not when FillCombo or code changes the
    // index.
    connect(combo, &QComboBox::activated, this, [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
  };
  auto check = [this](QCheckBox* box, void (TForm1::*handler)()) {
    // clicked fires only on user interaction, not on setChecked from code, so the handlers do not
    // run when code sets the box.
    connect(box, &QCheckBox::clicked, this, [this, handler] { RunAction([this, handler] { (this->*handler)(); }); });
  };

  // start page
  OnClick(Label90, &TForm1::Label90Click);
  OnClick(Label91, &TForm1::Label91Click);
  OnClick(Label93, &TForm1::Label93Click);
  OnClick(Label95, &TForm1::Label95Click);
  OnClick(Label1, &TForm1::Label1Click);
  OnClick(Label96, &TForm1::Label96Click);
  OnClick(Label97, &TForm1::Label97Click);

  // data entry
  OnClick(Label2, &TForm1::Label2Click);
  OnClick(Label3, &TForm1::Label3Click);
  OnClick(Label9, &TForm1::Label9Click);
  OnClick(Label10, &TForm1::Label10Click);
  OnClick(Label20, &TForm1::Label20Click);
  OnClick(Label4, &TForm1::Label4Click);
  OnClick(Label5, &TForm1::Label5Click);
  OnClick(Label6, &TForm1::Label6Click);
  OnClick(Label7, &TForm1::Label7Click);
  act(Acima1, &TForm1::Acima1Click);
  act(Abaixo1, &TForm1::Abaixo1Click);
  act(Adicionarvriaslinhas1, &TForm1::Adicionarvriaslinhas1Click);
  act(Excel1, &TForm1::Excel1Click);
  act(CSV1, &TForm1::CSV1Click);
  act(Colardadosdaplanilha1, &TForm1::Colardadosdaplanilha1Click);
  act(Copiartudo1, &TForm1::Copiartudo1Click);
  act(Copiartudo2, &TForm1::Copiartudo2Click);
  dbl(Perfis, &TForm1::PerfisDblClick);
  // The cell coordinates are dropped, and DataGridDblClick reads the grid's current state itself.
  connect(DataGrid, &QTableWidget::cellDoubleClicked, this, [this] { RunAction([this] { DataGridDblClick(); }); });
  // itemChanged also fires when code changes a cell's text, for example through SetGridCell, so
  // DataGridSetEditText runs for those changes too.
  connect(DataGrid, &QTableWidget::itemChanged, this, [this] { RunAction([this] { DataGridSetEditText(); }); });
  connect(DataGrid, &QTableWidget::cellClicked, this, [this] { RunAction([this] { DataGridMouseUp(); }); });
  // The position arrives in viewport coordinates and is mapped to screen coordinates for the
  // popup.
  connect(DataGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu4->popup(DataGrid->viewport()->mapToGlobal(pos)); });
  ConnectDataEntry();

  // model pages
  OnClick(Image18, &TForm1::Image14Click);
  OnClick(Image22, &TForm1::Image22Click);
  OnClick(Label31, &TForm1::Label31Click);
  // Label31, Label68 and Label50 all open the same page.
  OnClick(Label68, &TForm1::Label31Click);
  OnClick(Label50, &TForm1::Label31Click);
  OnClick(XAxis, &TForm1::XAxisClick);
  OnClick(YAxis, &TForm1::YAxisClick);
  OnClick(Label59, &TForm1::Label59Click);
  OnClick(Label60, &TForm1::Label60Click);
  OnClick(XAxis2, &TForm1::XAxis2Click);
  OnClick(YAxis2, &TForm1::YAxis2Click);
  OnClick(Label25, &TForm1::Label25Click);
  OnClick(Label26, &TForm1::Label26Click);
  OnClick(Label27, &TForm1::Label27Click);
  OnClick(Label63, &TForm1::Label63Click);
  OnClick(Label49, &TForm1::Label49Click);
  change(DataSource, &TForm1::DataSourceChange);
  change(EqSec, &TForm1::EqSecChange);
  change(DataProf, &TForm1::DataProfChange);
  change(EqProf, &TForm1::EqProfChange);
  dbl(ListBox3, &TForm1::ListBox3DblClick);
  dbl(Eq01, &TForm1::Eq01DblClick);
  dbl(Eq02, &TForm1::Eq02DblClick);
  dbl(DataSec, &TForm1::DataSecDblClick);
  check(CheckBox1, &TForm1::CheckBox1Click);
  check(CheckBox3, &TForm1::CheckBox3Click);
  check(CheckBox2, &TForm1::CheckBox2Click);
  check(CheckBox4, &TForm1::CheckBox4Click);

  // report
  connect(Button1, &QPushButton::clicked, this, [this] { RunAction([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunAction([this] { Button2Click(); }); });

  // settings
  OnClick(Image17, &TForm1::Image17Click);
  OnClick(Image25, &TForm1::Image25Click);
  dbl(ListBox1, &TForm1::Eq01DblClick);
  // Unlike activated, currentIndexChanged also fires when code sets the index, so the captions
  // follow any change to the language box.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { RunAction([this] { ComboBox2Change(); }); });
}

// --- lists -------------------------------------------------------------------------------

void TForm1::LoadProfileLists() {
  const std::vector<std::string> items = FStore.LoadProfileLists();
  // The profile id field is reset to the "--" placeholder because the lists are about to be
  // refilled.
  Data02ID->setText("--");
  // The same profile items fill all three profile lists.
  for (QListWidget* list : {Perfis, ListBox3, DataSec}) FillList(list, items, ProfileItemToolTip);
}

void TForm1::LoadProfileSources() {
  TProfileSourceItems sources = FStore.LoadProfileSources();
  // The parameters are moved out of the result, so the member takes them over without a copy.
  ProfileParams = std::move(sources.ProfileParams);
  FillCombo(DataSource, sources.Items);
  FillCombo(DataProf, sources.Items);
}

void TForm1::LoadEquationLists(QListWidget* list) {
  // Each call reads the equations from the store again. StartUp calls this once per list, so the
  // store is read twice.
  const TEquationItems equations = FStore.LoadEquationLists();
  EqID2->setText("--");
  FillList(list, equations.Items, EquationItemToolTip);
  // The four equation boxes are refilled on every call, whichever list is passed.
  for (QComboBox* combo : {ComboBox1, ComboBox5, EqProf, EqSec}) FillCombo(combo, equations.Names);
}

// --- navigation --------------------------------------------------------------------------

void TForm1::ShowPanelModal(QScrollArea* panel) {
  // CustomizeWindowHint drops the default title-bar buttons, so the window has a title, a system
  // menu, and minimize and close buttons, but no maximize button.
  QDialog window(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The window is named after its page, e.g. a panel "ScrollBox1" gives "WindowScrollBox1".
  window.setObjectName(QString("Window") + panel->objectName());
  const QSize size = panel->size();
  panel->setParent(&window);
  panel->move(0, 0);
  // The window is fixed at the page's size, which was read before the page was moved into it.
  window.setFixedSize(size);
  // Only the data-entry page gets a window title; every other page window has none.
  window.setWindowTitle(panel == ScrollBox1 ? QString("Entrada de dados - Parvela") : QString());
  CentreOnScreen(&window);
  panel->show();

  // Whatever happens while the window is open, the panel goes back to the main window: a
  // handler's error is reported by its own action and must not leave a panel inside a dead window.
  struct Restore {
    TForm1* Form;
    QScrollArea* Panel;
    ~Restore() {
      // FOpenPanels is used as a stack: nested pages close in reverse order, so the panel being
      // restored is always the last one.
      Form->FOpenPanels.pop_back();
      Panel->hide();
      // The panel goes back under the form, hidden, so the form keeps ownership of it and it can
      // be shown again.
      Panel->setParent(Form);
    }
  };
  // FOpenPanels lists the pages currently open in modal windows, with the innermost last.
  FOpenPanels.push_back(panel);
  {
    // restore is declared after window, so it is destroyed first. That moves the panel out before
    // the dialog is destroyed, which would otherwise delete the panel as its child.
    Restore restore{this, panel};
    FModalRunner(window, panel);
    // After the data-entry page closes, every list is reloaded to pick up edits made there. If the
    // modal runner throws, the reload is skipped, but Restore still runs.
    if (panel == ScrollBox1) {
      LoadProfileLists();
      LoadProfileSources();
      Label20Click();
      LoadEquationLists(Eq01);
      LoadEquationLists(Eq02);
    }
  }
}

// Each start-page link opens its page in a modal window.
void TForm1::Label90Click() { ShowPanelModal(ScrollBox1); }
void TForm1::Label91Click() { ShowPanelModal(ScrollBox6); }
void TForm1::Label93Click() { ShowPanelModal(ScrollBox2); }
void TForm1::Label95Click() { ShowPanelModal(ScrollBox4); }
void TForm1::Label1Click() { ShowPanelModal(ScrollBox8); }
void TForm1::Label96Click() { ShowPanelModal(ScrollBox7); }
// close() leads to closeEvent, which clears the cached data.
void TForm1::Label97Click() { close(); }
void TForm1::Image22Click() { ShowPanelModal(ScrollBox3); }
void TForm1::Label31Click() { ShowPanelModal(ScrollBox5); }

void TForm1::Image14Click() {
  ShowPanelModal(ScrollBox1);
  // The profile sources are loaded a second time, after the reload that closing the data-entry
  // page already did.
  LoadProfileSources();
}

void TForm1::FormResize() {
  // Both panels are centred across the width and keep their height position: a 1000-pixel-wide
  // form and a 600-pixel panel give x = 200.
  for (QWidget* panel : {Panel3, Panel4}) panel->move((width() - panel->width()) / 2, panel->y());
}

void TForm1::resizeEvent(QResizeEvent* event) {
  // The base class handles the event first, and then the panels are placed for the new width.
  QWidget::resizeEvent(event);
  FormResize();
}

void TForm1::FormClose() {
  // This releases the gradients and cached lookups; after it, the delegates would paint with empty
  // gradients.
  ItemGradient.clear();
  SelectedItemGradient.clear();
  GridRowGradient.clear();
  ProfileParams.clear();
  EquationSymbols.clear();
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  // The close is always accepted, with no question about unsaved work.
  event->accept();
}

// --- settings page -----------------------------------------------------------------------

void TForm1::Image17Click() {
  std::string value;
  // The prompt numbers the next parameter: with two values already in the list it asks for the 3º.
  const std::string prompt =
      "Qual o valor inicial do " + std::to_string(ListBox1->count() + 1) + "º parâmetro?";
  // If the user cancels, the list stays unchanged.
  if (!FHost.InputQuery("Valor inicial", prompt, value)) return;
  const QString answer = Q(value).trimmed();
  // The answer is trimmed, and a blank or whitespace-only answer adds nothing.
  if (!answer.isEmpty()) ListBox1->addItem(answer);
}

void TForm1::Image25Click() {
  const int row = ListBox1->currentRow();
  // A row is removed only if the current row is also selected. takeItem hands the item back to the
  // caller, so it must be deleted here.
  if (row >= 0 && ListBox1->item(row)->isSelected()) delete ListBox1->takeItem(row);
}

void TForm1::ComboBox2Change() {
  // Index 0 means Portuguese, and any other index, including -1, means English.
  const bool portuguese = ComboBox2->currentIndex() == 0;
  for (const TCaptionEntry& entry : LanguageCaptions()) {
    // Labels are looked up by object name, and a caption whose label does not exist is skipped.
    if (auto* label = findChild<QLabel*>(entry.Label)) label->setText(portuguese ? entry.Portuguese : entry.English);
  }
}

// --- grid helpers ------------------------------------------------------------------------

QString TForm1::GridCell(const QTableWidget* grid, int col, int row) {
  // The arguments are column first, but QTableWidget::item takes row first, so they are swapped
  // here.
  const QTableWidgetItem* item = grid->item(row, col);
  // A cell that never got an item reads as an empty string.
  return item ? item->text() : QString();
}

void TForm1::SetGridCell(QTableWidget* grid, int col, int row, const QString& text) {
  // An existing item keeps its other properties; a missing one is created, and the grid owns it.
  if (QTableWidgetItem* item = grid->item(row, col)) {
    item->setText(text);
  } else {
    grid->setItem(row, col, new QTableWidgetItem(text));
  }
}

void TForm1::AutoSizeColumns(QTableWidget* grid) {
  QFont font = grid->font();
  // Text is measured in bold, so a column is wide enough even for bold cells.
  font.setBold(true);
  const QFontMetrics metrics(font);
  for (int col = 0; col < grid->columnCount(); ++col) {
    // Every column is at least 10 pixels plus a 10-pixel margin, so a column of empty cells ends
    // up 20 pixels wide.
    int widest = 10;
    for (int row = 0; row < grid->rowCount(); ++row)
      widest = std::max(widest, metrics.horizontalAdvance(GridCell(grid, col, row)));
    grid->setColumnWidth(col, widest + 10);
  }
}

// --- data entry --------------------------------------------------------------------------

void TForm1::Label9Click() { PopupMenu1->popup(QCursor::pos()); }

void TForm1::Label4Click() {
  // PendingTransfer records which link opened PopupMenu2: 2 for this one, 1 for Label5.
  PendingTransfer = 2;
  PopupMenu2->popup(QCursor::pos());
}

void TForm1::Label5Click() {
  PendingTransfer = 1;
  PopupMenu2->popup(QCursor::pos());
}

// The other data-entry commands (columns, rows, editing, clipboard, files, profiles):
// unit1_dataentry.cpp.

// --- model pages -------------------------------------------------------------------------

namespace {

void SetComparisonSeries(QChartView* chart, int index, bool active) {
  const QList<QAbstractSeries*> series = chart->chart()->series();
  // A series index beyond the chart's series count is ignored and nothing changes.
  if (index < series.size()) series[index]->setVisible(active);
}

}  // namespace

void TForm1::Eq01DblClick() {
  QListWidgetItem* item = Eq01->currentItem();
  // A double-click does nothing unless the current item is also selected.
  if (item == nullptr || !item->isSelected()) return;
  const TEquationItemParts parts = SplitEquationItem(item->text());
  // Both equation lists write the equation text into the same Equation field, but each fills its
  // own id and name fields.
  Equation->setText(parts.Text);
  Eq01ID->setText(parts.Id);
  Eq01Name->setText(parts.Name);
}

void TForm1::Eq02DblClick() {
  QListWidgetItem* item = Eq02->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  const TEquationItemParts parts = SplitEquationItem(item->text());
  Equation->setText(parts.Text);
  EqID2->setText(parts.Id);
  EqNome2->setText(parts.Name);
}

void TForm1::CheckBox1Click() {
  ComboBox1->setEnabled(CheckBox1->isChecked());
  // The comparison series, index 2 in Chart2, is shown only while its box is enabled, which
  // follows the check box.
  SetComparisonSeries(Chart2, 2, ComboBox1->isEnabled());
}

void TForm1::CheckBox3Click() {
  ComboBox5->setEnabled(CheckBox3->isChecked());
  SetComparisonSeries(Chart1, 2, ComboBox5->isEnabled());
}

void TForm1::CheckBox2Click() {
  ComboBox3->setEnabled(CheckBox2->isChecked());
  // This check box controls series index 3 in Chart3, unlike the other check boxes, which control
  // index 2.
  SetComparisonSeries(Chart3, 3, ComboBox3->isEnabled());
}

void TForm1::CheckBox4Click() {
  EqProf->setEnabled(CheckBox4->isChecked());
  // Unchecking clears the interpreter's points, and checking the box again does not bring them
  // back.
  if (!CheckBox4->isChecked()) Interpreter->ClearPoints();
}

// Data source, axes, fitting, the equation library and the secondary page: unit1_models.cpp.

// --- report ------------------------------------------------------------------------------

// Button1Click and Button2Click export ResData: unit1_dataentry.cpp.
