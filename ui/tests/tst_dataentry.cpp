// The data-entry page driven through the main window: grid commands, profiles over a test
// database, clipboard and keys, CSV and spreadsheet files, and the report grid's exports.
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QUndoStack>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include "clicklabel.h"
#include "csv.h"
#include "csvformat.h"
#include "databasestore.h"
#include "spreadsheet.h"
#include "support.h"
#include "tdatabase.h"
#include "texttable.h"
#include "uihost.h"
#include "dataentrypage.h"
#include "primarymodelspage.h"
#include "reportpage.h"
#include "secondarymodelspage.h"
#include "gridtable.h"
#include "mainwindow.h"
#include "profilecatalog.h"

namespace {

// Builds a QString from UTF-8 bytes, so the accented Portuguese letters in the expected texts
// compare as the same characters the page produces.
QString U(const char* text) { return QString::fromUtf8(text); }

// The grid as text: rows joined by line feeds, cells by "|", the header row and the row numbers
// included.
QString Show(const QTableWidget* grid) {
  // GridTable puts the view's column names in table row 0 and the row numbers in table column 0,
  // so the corner cell is empty. For example, a grid with columns A and B and one row holding 1
  // and 2 reads as "|A|B\n1|1|2".
  const TextTable table = GridTable(grid);
  QStringList rows;
  for (int r = 0; r < table.RowCount(); ++r) {
    QStringList cells;
    // Cell text is converted as UTF-8, which keeps names such as "Parâmetro X" intact.
    for (int c = 0; c < table.ColCount(); ++c) cells << QString::fromStdString(table.Cell(r, c));
    // A cell whose text holds "|" or a line feed cannot be told apart from the separators in this
    // form. Tests that need such text set the cell with SetGridCell after Fill.
    rows << cells.join('|');
  }
  return rows.join('\n');
}

// Fills a grid from the same text form.
void Fill(QTableWidget* grid, const QString& text) {
  // The first row fixes the column count. For example, "|A|B\n1|a1|b1" gives 2 rows and 3 columns,
  // the leading empty field being the corner.
  const QStringList rows = text.split('\n');
  // Rows are counted from the line feeds and columns from the first line's "|" separators, so the
  // header line decides the table's width.
  TextTable table(static_cast<int>(rows.size()), static_cast<int>(rows.front().split('|').size()));
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split('|');
    for (int c = 0; c < cells.size(); ++c) table.SetCell(r, c, cells[c].toStdString());
  }
  // Row 0 and column 0 of the table end up in the view's own headers, not in its cells. That is
  // why the positions in gridCommands are shifted by one before they reach the view.
  ShowGridTable(grid, table);
}

// Returns the entries' texts in list order, for comparison with the "id|name|columns-rows" strings
// that StoredProfiles gives.
QStringList Items(const QListWidget* list) {
  QStringList out;
  // Reads the entries by index, so the order is the list's display order.
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// A file that cannot be opened yields a marker with its path instead of an empty string, so a
// failing QCOMPARE shows which file was not written.
QString ReadText(const QString& path) {
  QFile file(path);
  // Checks the open only; a file that exists but is empty comes back as an empty string, not as
  // the marker.
  if (!file.open(QIODevice::ReadOnly)) return "<missing " + path + ">";
  // Decodes as UTF-8, matching the accented header names the exports write.
  return QString::fromUtf8(file.readAll());
}

using Command = void (TDataEntryPage::*)();

// The file types of a CSV export's save dialog, as the scripted host records them.
constexpr const char* kCsvFileTypes =
    "CSV com ; e vírgula decimal, para planilhas em português|*.csv || CSV com , e ponto decimal, para planilhas em "
    "inglês|*.csv";

}  // namespace

// Each test slot gets a fresh host, database, store, main window and temporary folder from init,
// and cleanup drops them all. The scripted host answers the page's questions from queues that the
// tests fill before acting. It records what was asked and shown in Inputs, Confirmations,
// Messages, Errors, FileDialogs and Unexpected, and the tests compare against those records.
class TestDataEntry : public QObject {
  Q_OBJECT

 private:
  // Receives the page's input boxes, confirmations, messages, clipboard and file dialogs. Each
  // *Answers queue is consumed in order as the page asks.
  std::unique_ptr<TScriptedHost> FHost;
  // Holds the two profiles that OpenForm inserts. Its Path is handed both to the window and to
  // each Reader connection.
  std::unique_ptr<TTestDatabase> FDatabase;
  // Passed to the main window together with the host; kept alive until after the window is
  // destroyed.
  std::unique_ptr<TDatabaseStore> FStore;
  // The main window under test. Its dataEntryPage, primaryPage, secondaryPage and reportPage are
  // reached directly through its members.
  std::unique_ptr<TMainWindow> FForm;
  // Temporary folder for the CSV and spreadsheet files the tests write or export. Resetting it in
  // cleanup removes the folder with its files.
  std::unique_ptr<QTemporaryDir> FFiles;

  // Dereferences without a check, so it is valid only between init and cleanup.
  TScriptedHost& Host() { return *FHost; }
  // The data-entry grid of the window; view coordinates here are one less than the table positions
  // used by Show, Fill and GridCell.
  QTableWidget* Grid() { return FForm->dataEntryPage->dataGrid; }

  // Profile 1: two columns and three rows; profile 2: three columns, two rows, one NULL value.
  void OpenForm() {
    // The host and the database come before the window, because the window is built from
    // references to the host and store and from the database path.
    FHost = std::make_unique<TScriptedHost>();
    FDatabase = std::make_unique<TTestDatabase>();
    // A perfis row holds id, stored row count, column count, name and the parameter names joined
    // by "|". The list then shows profile 1 as "1|Curva 1|2-3". In dados, fid names the profile,
    // rid the row and c01 onwards the values. Row 2 of profile 2 leaves c02 NULL, which loads as
    // an empty cell.
    FDatabase->Exec(
        "INSERT INTO perfis VALUES(1,3,2,'Curva 1','Tempo|Log N');"
        "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(1,1,1,0,5.2),(2,2,1,1,4.8),(3,3,1,2,4.1);"
        "INSERT INTO perfis VALUES(2,2,3,'Curva 2','A|B|C');"
        "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(4,1,2,1,2,3),(5,2,2,4,NULL,6);");
    // Made before the window, since the window keeps a reference to it.
    FStore = std::make_unique<TDatabaseStore>();
    // The window opens the test database by path, so later writes through FDatabase->Exec reach
    // the same file the page reads.
    FForm = std::make_unique<TMainWindow>(*FHost, *FStore, FDatabase->Path());
    // Modal windows are not run, so showDataEntry returns at once. The page's widgets still
    // respond to emitted signals and triggered actions without being shown.
    FForm->SetModalRunner([](QDialog&, QScrollArea*) {});
    // Each test gets its own empty folder, so entryList in the export tests sees only what that
    // test wrote.
    FFiles = std::make_unique<QTemporaryDir>();
  }

  // A user command as the page runs it: errors end up in Host().Errors.
  void Run(Command command) {
    // Commands run through the page's RunAction, the same wrapper the page uses for user actions.
    TDataEntryPage* page = FForm->dataEntryPage;
    // The lambda copies the page pointer and the member pointer. It calls the member through the
    // pointer-to-member syntax, so any parameterless TDataEntryPage slot can be passed.
    page->RunAction([page, command] { (page->*command)(); });
  }
  // Emits the label's signal directly, so the link's handler runs without the label being visible
  // or receiving a mouse event.
  void Click(TClickLabel* link) { emit link->clicked(); }

  // Runs body while the data-entry window is open, shown and active.
  void WithPageShown(const std::function<void(QDialog&)>& body) {
    // Set only after body finishes, so the QVERIFY2 below fails both when the window never became
    // active and when showDataEntry did not call the runner.
    bool ran = false;
    // The runner captures body and ran by reference. This holds because showDataEntry calls the
    // runner before it returns, as the check after it relies on.
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) {
      window.show();
      window.activateWindow();
      // qWaitForWindowActive gives up after its timeout and returns false. The body is then
      // skipped and ran stays false.
      if (!QTest::qWaitForWindowActive(&window)) return;
      body(window);
      ran = true;
      // Hides the window after the body, so it is not left shown while the rest of the test runs.
      window.hide();
    });
    FForm->showDataEntry();
    // Restores the no-op runner, so a later showDataEntry in the same test does not run the body a
    // second time.
    FForm->SetModalRunner([](QDialog&, QScrollArea*) {});
    QVERIFY2(ran, "the data-entry window did not become active");
  }

  // The list's row index follows its display order: row 0 is profile 1 and row 1 is profile 2,
  // until more profiles are stored.
  void SelectProfile(int row) {
    // Sets the current row and the selection together, so the page finds the profile whichever of
    // the two it reads.
    FForm->dataEntryPage->profileList->setCurrentRow(row);
    // item(row) must exist, so a row past the end of the list would dereference null.
    FForm->dataEntryPage->profileList->item(row)->setSelected(true);
  }

  // A fresh connection to the test database, to see what the page stored.
  std::unique_ptr<TDatabase> Reader() {
    // A separate connection, so the checks read what was written to the file and not what the page
    // holds in memory.
    auto db = std::make_unique<TDatabase>();
    // Opens through the "sqlite-3" driver with an empty host, user and password and port 0; only
    // the file path matters.
    db->SetConnectionParams("", 0, FDatabase->Path().toStdString(), "", "", "sqlite-3");
    // qFatal ends the whole test run, not only the current slot.
    if (!db->ConnectDatabase()) qFatal("cannot open the test database");
    return db;
  }
  // Each entry reads "id|name|columns-rows". For example, "3|Digitado|2-1" is a profile with 2
  // columns and 1 row.
  QStringList StoredProfiles() {
    QStringList out;
    // A new Reader is opened for every call, so the list reflects the file at that moment.
    for (const std::string& item : Reader()->LoadProfileLists()) out << QString::fromStdString(item);
    return out;
  }

  // Qt accepts "/" as the separator on every platform, so the path is joined by hand.
  QString FilePath(const QString& name) const { return FFiles->path() + "/" + name; }
  // Writes raw bytes, so the test controls line ends such as "\r\n" and the absence of a final
  // line end exactly.
  void WriteTestFile(const QString& name, const QByteArray& content) {
    QFile file(FilePath(name));
    // A failing QVERIFY returns only from this helper. The test is marked failed but the caller
    // keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
  }
  // "Importar Dados", "CSV" and the file chosen; unsaved typing, if asked about, is discarded.
  void ImportCsvFile(const QString& name) {
    // Consumed only if the page asks about unsaved data; otherwise the Discard answer stays in the
    // queue.
    Host().SaveAnswers = {TSaveChoice::Discard};
    // The same csvAction both imports and exports, and pendingTransfer decides which.
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
    // The queued path is what the open dialog returns, so no real file dialog appears.
    Host().FileAnswers = {FilePath(name).toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
  }

  void ExpectNoErrors() {
    // The message is built even when the check passes, so the conditional keeps front() away from
    // an empty vector.
    QVERIFY2(Host().Errors.empty(), Host().Errors.empty() ? "" : Host().Errors.front().c_str());
    // Unexpected holds questions the page asked when no answer was queued. For example, the
    // cancelled rename box in clickOnAColumnHeaderRenamesIt is cleared from it by hand.
    QVERIFY2(Host().Unexpected.empty(), Host().Unexpected.empty() ? "" : Host().Unexpected.front().c_str());
  }

 private slots:
  // Runs before every test function and before every data row, so each row starts from the two
  // stored profiles and an empty default grid.
  void init() { OpenForm(); }
  // Tears down in dependency order: the window first, since it refers to the host and the store.
  void cleanup() {
    FForm.reset();
    FStore.reset();
    // Removed after the store and the window, which used its file.
    FDatabase.reset();
    FHost.reset();
    // Last, removing the folder together with any exported files.
    FFiles.reset();
  }

  // --- columns and rows ----------------------------------------------------------------------

  void gridCommands_data() {
    // One row per case. The grid text before and after uses the Show form.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("command");  // index into the command table below
    // row and col are table positions, so row 0 is the header row and col 0 is the row-number
    // column.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Answers go into two queues: "yes" and "no" to confirmations, everything else to input boxes.
    QTest::addColumn<QStringList>("answers");  // input answers, "yes"/"no" for confirmations
    QTest::addColumn<QString>("after");
    // The first message the host showed, or an empty string when none was shown.
    QTest::addColumn<QString>("message");

    // A header row and four data rows in the table form, reused by most cases below.
    const QString five = "|A|B\n1|a1|b1\n2|a2|b2\n3|a3|b3\n4|a4|b4";
    // Table row 3, col 1 becomes view cell (2,0). The empty row takes position 3, pushing a3 and
    // a4 to rows 4 and 5 with their numbers redone.
    QTest::newRow("Acima on row 3 inserts an empty row 3")
        << five << 0 << 3 << 1 << QStringList{} << "|A|B\n1|a1|b1\n2|a2|b2\n3||\n4|a3|b3\n5|a4|b4" << "";
    // Row 0 becomes view row -1, which leaves no current cell, and the new row goes in first.
    QTest::newRow("Acima without a current row inserts at the top")
        << five << 0 << 0 << 1 << QStringList{} << "|A|B\n1||\n2|a1|b1\n3|a2|b2\n4|a3|b3\n5|a4|b4" << "";
    // Row 4 is the last data row, so the empty row is added as row 5 at the end.
    QTest::newRow("Abaixo on the last row appends")
        << five << 1 << 4 << 2 << QStringList{} << five + "\n5||" << "";
    // The answer " 10 " is accepted with its spaces. Three rows plus ten gives thirteen, all new
    // ones empty.
    QTest::newRow("Adicionar 10 linhas to 3 rows gives 13")
        << "|A|B\n1|1|2\n2|3|4\n3|5|6" << 2 << 1 << 1 << QStringList{" 10 "}
        << "|A|B\n1|1|2\n2|3|4\n3|5|6\n4||\n5||\n6||\n7||\n8||\n9||\n10||\n11||\n12||\n13||" << "";
    // A word is refused with a message naming it, and the grid is kept.
    QTest::newRow("Adicionar with a word is refused")
        << five << 2 << 1 << 1 << QStringList{"dez"} << five << U("'dez' não é um número inteiro válido.");
    // A negative count is refused before anything is inserted.
    QTest::newRow("Adicionar with a negative number is refused")
        << five << 2 << 1 << 1 << QStringList{"-3"} << five << U("O número de linhas não pode ser negativo.");
    // A blank answer is taken as no answer: no rows are added and no message is shown.
    QTest::newRow("Adicionar with a blank answer does nothing")
        << five << 2 << 1 << 1 << QStringList{"  "} << five << "";
    // Removing row 2 (a2) moves a3 and a4 up to rows 2 and 3.
    QTest::newRow("Remover linha moves the rows up and renumbers")
        << five << 3 << 2 << 1 << QStringList{} << "|A|B\n1|a1|b1\n2|a3|b3\n3|a4|b4" << "";
    // With a single row the row is kept and emptied, so the grid never has zero rows.
    QTest::newRow("Remover linha on the only row empties it")
        << "|A|B\n1|7|8" << 3 << 1 << 2 << QStringList{} << "|A|B\n1||" << "";
    // With no current cell the page explains instead of removing a row.
    QTest::newRow("Remover linha without a current row removes nothing")
        << five << 3 << 0 << 1 << QStringList{} << five << U("Selecione uma célula da linha a remover.");
    // Names added as parameters are trimmed, so "  Temp C " becomes "Temp C". The new column
    // starts empty.
    QTest::newRow("Adicionar Parâmetro appends a trimmed name")
        << "|A|B\n1|1|2" << 4 << 1 << 1 << QStringList{"  Temp C "} << "|A|B|Temp C\n1|1|2|" << "";
    // A name made only of blanks trims to nothing and adds no column.
    QTest::newRow("Adicionar Parâmetro with blanks does nothing")
        << "|A|B\n1|1|2" << 4 << 1 << 1 << QStringList{"   "} << "|A|B\n1|1|2" << "";
    // Col 2 is view column 1, parameter B. The "yes" confirms, and the columns after it shift
    // left.
    QTest::newRow("Remover Parâmetro B of A,B,C,D leaves A,C,D")
        << "|A|B|C|D\n1|1|2|3|4" << 5 << 1 << 2 << QStringList{"yes"} << "|A|C|D\n1|1|3|4" << "";
    // Answering no keeps the column and its values.
    QTest::newRow("Remover Parâmetro answered No keeps it")
        << "|A|B|C|D\n1|1|2|3|4" << 5 << 1 << 2 << QStringList{"no"} << "|A|B|C|D\n1|1|2|3|4" << "";
    // With only two parameters left the page refuses before asking for confirmation. No
    // confirmation is queued, and ExpectNoErrors would catch an unexpected one.
    QTest::newRow("Remover Parâmetro needs two parameters left")
        << "|A|B\n1|1|2" << 5 << 1 << 2 << QStringList{} << "|A|B\n1|1|2"
        << U("É preciso pelo menos 2 parâmetros (X,Y).");
    // Col 0 becomes view column -1, so there is no current column to remove.
    QTest::newRow("Remover Parâmetro without a current column is refused")
        << "|A|B|C\n1|1|2|3" << 5 << 1 << 0 << QStringList{} << "|A|B|C\n1|1|2|3"
        << U("Selecione uma célula da coluna do parâmetro a excluir.");
    // Row 0 routes to the horizontal header, section 1. The answer " Log N" keeps its leading
    // space, unlike names given when adding a parameter.
    QTest::newRow("a click on a header renames it, untrimmed")
        << "|A|B\n1|1|2" << 6 << 0 << 2 << QStringList{" Log N"} << "|A| Log N\n1|1|2" << "";
    // A click on a data cell asks nothing, as the empty answer list and the check on Unexpected
    // confirm.
    QTest::newRow("a click on a data cell renames nothing")
        << "|A|B\n1|1|2" << 6 << 1 << 2 << QStringList{} << "|A|B\n1|1|2" << "";
    // Col 0 routes to the vertical header, whose clicks do not rename.
    QTest::newRow("a click on a row number renames nothing")
        << "|A|B\n1|1|2" << 6 << 1 << 0 << QStringList{} << "|A|B\n1|1|2" << "";
  }

  void gridCommands() {
    QFETCH(QString, before);
    QFETCH(int, command);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, answers);
    QFETCH(QString, after);
    QFETCH(QString, message);

    // Fill replaces whatever the window started with, so each row begins from its own table.
    Fill(Grid(), before);
    // Positions are those of the table; the header row and the row numbers are no cells of the
    // view, so naming them leaves no current cell.
    Grid()->setCurrentCell(row - 1, col - 1);
    // Splits the answers by kind, keeping the order in which they were given.
    for (const QString& answer : answers) {
      if (answer == "yes" || answer == "no") Host().ConfirmAnswers.push_back(answer == "yes");
      else Host().InputAnswers.push_back(answer.toStdString());
    }
    // The numbers match the "command" column of gridCommands_data.
    switch (command) {
      case 0: FForm->dataEntryPage->insertRowAboveAction->trigger(); break;
      case 1: FForm->dataEntryPage->insertRowBelowAction->trigger(); break;
      case 2: FForm->dataEntryPage->addRowsAction->trigger(); break;
      // Removal and parameter changes are labels (TClickLabel), not actions, so they are reached
      // through Click.
      case 3: Click(FForm->dataEntryPage->removeRowLink); break;
      case 4: Click(FForm->dataEntryPage->addParameterLink); break;
      case 5: Click(FForm->dataEntryPage->removeParameterLink); break;
      case 6:
        // Header sections are view indices, so col 2 (table) becomes section 1.
        if (row == 0) emit Grid()->horizontalHeader()->sectionClicked(col - 1);
        else if (col == 0) emit Grid()->verticalHeader()->sectionClicked(row - 1);
        else emit Grid()->cellClicked(row - 1, col - 1);
        break;
    }
    // Compares the whole grid, including the header names and the renumbered rows.
    QCOMPARE(Show(Grid()), after);
    // Only the first message is compared; cases that expect no message need Messages to be empty.
    QCOMPARE(Host().Messages.empty() ? QString() : QString::fromStdString(Host().Messages.front()), message);
    // Also fails if the page asked something no answer was queued for, since such a question lands
    // in Unexpected.
    ExpectNoErrors();
    // Both answer queues must be emptied, which proves each queued answer was asked for.
    QVERIFY(Host().InputAnswers.empty());
    QVERIFY(Host().ConfirmAnswers.empty());
  }

  void dialogTextsOfTheGridCommands() {
    // A single-row grid whose middle parameter is "Log N", used for every dialog below.
    Fill(Grid(), "|A|Log N|C\n1|1|2|3");
    // View cell (0,1) is in the "Log N" column, so the removal confirmation names that parameter.
    Grid()->setCurrentCell(0, 1);
    // Answering no records the confirmation's texts without removing the column.
    Host().ConfirmAnswers = {false};
    Click(FForm->dataEntryPage->removeParameterLink);
    QCOMPARE(Host().Confirmations.at(0).Message, std::string("Deseja excluir o parâmetro 'Log N'? Não será possível recuperá-lo."));
    QCOMPARE(Host().Confirmations.at(0).Caption, std::string("Confirmação de exclusão"));

    // Three cancelled answers, taken in order by the three boxes opened below.
    Host().InputAnswers = {std::nullopt, std::nullopt, std::nullopt};
    // Adding a parameter asks for its name first.
    Click(FForm->dataEntryPage->addParameterLink);
    // Adding rows asks how many.
    FForm->dataEntryPage->addRowsAction->trigger();
    // Section 1 is "Log N", which becomes the default text of the rename box.
    emit Grid()->horizontalHeader()->sectionClicked(1);
    // Exactly three boxes were opened, one per command.
    QCOMPARE(Host().Inputs.size(), std::size_t(3));
    QCOMPARE(Host().Inputs[0].Caption, std::string("Informe o nome do parâmetro"));
    QCOMPARE(Host().Inputs[0].Prompt, std::string("Nome do parâmetro"));
    QCOMPARE(Host().Inputs[1].Caption, std::string("Linhas"));
    QCOMPARE(Host().Inputs[1].Prompt, std::string("Adicionar quantas linha?"));
    QCOMPARE(Host().Inputs[2].Caption, std::string("Renomear coluna"));
    QCOMPARE(Host().Inputs[2].Prompt, std::string("Digite o nome da coluna"));
    QCOMPARE(Host().Inputs[2].Default, std::string("Log N"));
    // Cancelled boxes change nothing.
    QCOMPARE(Show(Grid()), QString("|A|Log N|C\n1|1|2|3"));
    ExpectNoErrors();
  }

  // Clearing keeps the column count but names only the first two columns. The four-column grid
  // becomes "Parâmetro X", "Parâmetro Y" and two blank headers over one empty row.
  void limparDadosResetsTheGridAndTheProfileLabels() {
    // Two data rows over four parameters, to show that clearing drops rows but not columns.
    Fill(Grid(), "|A|B|C|D\n1|1|2|3|4\n2|5|6|7|8");
    // Sets the labels by hand, to show that clearing resets them to "--".
    FForm->dataEntryPage->profileNameLabel->setText("Curva 1");
    FForm->dataEntryPage->profileIdLabel->setText("1");
    // Nothing was typed into the grid, so no unsaved-data question is queued or expected.
    Click(FForm->dataEntryPage->clearDataLink);
    QCOMPARE(Show(Grid()), U("|Parâmetro X|Parâmetro Y||\n1||||"));
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("--"));
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("--"));
  }

  // --- typing ------------------------------------------------------------------------------

  // Keys go where the user's keys would: to the widget that has the focus, the grid or its editor.
  static void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    // Reads the focus at the moment of the key, so the key goes to the grid or to an open cell
    // editor, as the user's key would.
    QWidget* target = QApplication::focusWidget();
    // A failing QVERIFY returns from Press only; the calling test is marked failed and continues.
    QVERIFY(target != nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // Sends one character at a time, because the first character on a grid cell opens an editor that
  // takes the focus, and later characters must reach that editor.
  static void Type(const QString& text) {
    for (const QChar c : text) {
      // Looked up again for every character, since the focus may have moved to the editor after
      // the previous one.
      QWidget* target = QApplication::focusWidget();
      QVERIFY(target != nullptr);
      QTest::keyClicks(target, QString(c));
    }
  }

  // A table typed from the first cell with Tab between the values: Tab at the end of a row goes
  // on to the first value of the next one, a new row when there is none, and no key is lost.
  void typingRowsWithTab() {
    // The window must be shown and active, or the keys would not reach the grid through the focus.
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      // Starts at view cell (0,0), the first value of the default two-parameter grid.
      grid->setCurrentCell(0, 0);
      // Each value is followed by Tab. After row 3's "2" the cursor sits on its second cell; Tab
      // at the end of rows 1 and 2 has moved on to the next row's first cell.
      for (const char* value : {"0", "5,2", "1", "4,8", "2"}) {
        Type(value);
        Press(Qt::Key_Tab);
      }
      // "4.1" is typed with a point, while the values above use commas; both forms are kept as
      // typed in the grid.
      Type("4.1");
      Press(Qt::Key_Backtab);  // back to the first value of row 3, handing "4.1" over
      QCOMPARE(grid->currentRow(), 2);
      QCOMPARE(grid->currentColumn(), 0);
      // The grid keeps "5,2" and "4,8" exactly as typed.
      QCOMPARE(Show(grid), U("|Parâmetro X|Parâmetro Y\n1|0|5,2\n2|1|4,8\n3|2|4.1"));

      // Tab after the last value opens a row that the save leaves out while it stays empty.
      grid->setCurrentCell(2, 1);
      // Tab after the last cell opens a fourth row, as the next check shows.
      Press(Qt::Key_Tab);
      QCOMPARE(grid->rowCount(), 4);
      // The new profile gets id 3, after the two stored ones.
      Host().InputAnswers = {std::string("Digitado")};
      // No profile is loaded, so saving asks for a name instead of offering to overwrite.
      Click(FForm->dataEntryPage->saveProfileLink);
      QCOMPARE(Host().Messages, std::vector<std::string>{"Dados inseridos com sucesso!"});
      // The empty fourth row is left out, and the decimal commas are stored as points.
      QCOMPARE(Reader()->LoadProfile(3).Table.Rows,
               (std::vector<std::vector<std::string>>{{"0", "5.2"}, {"1", "4.8"}, {"2", "4.1"}}));
    });
    ExpectNoErrors();
  }

  // Typing over a selected cell replaces its text; Enter hands it over and moves down.
  void typingOverACellReplacesItAndEnterMovesDown() {
    // Starts with text in every cell, so the typing below is seen replacing text rather than
    // filling empty cells.
    Fill(Grid(), "|A|B\n1|velho|x\n2|y|z");
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      grid->setCurrentCell(0, 0);
      // Typing over a current cell that is not being edited replaces "velho" with "12".
      Type("12");
      // Return hands the text over and moves down one row, staying in column 0.
      Press(Qt::Key_Return);
      QCOMPARE(grid->currentRow(), 1);
      QCOMPARE(grid->currentColumn(), 0);
      Type("7");
      // Key_Enter on the keypad behaves like Return.
      Press(Qt::Key_Enter);
      // Enter below the last row opens a new row for what comes next.
      QCOMPARE(grid->rowCount(), 3);
      QCOMPARE(grid->currentRow(), 2);
      // A double click edits the text in place, keeping it.
      grid->setCurrentCell(0, 1);
      // Viewport coordinates of the cell's centre, the point where both clicks land.
      const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
      // A double click is a click followed by the second press.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
      // The editor that the double click opened has the focus; a QLineEdit is expected.
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor != nullptr);
      // Moves the cursor to the end without selecting, so "2" is appended to "x" rather than
      // replacing it.
      editor->end(false);
      Type("2");
      Press(Qt::Key_Return);
      // "x" became "x2", and row 3 is the empty row that Enter opened.
      QCOMPARE(Show(grid), QString("|A|B\n1|12|x2\n2|7|z\n3||"));

      // A click on another cell hands the typed text over and leaves that cell current.
      grid->setCurrentCell(0, 0);
      // "5" is typed but not yet handed over when the click comes.
      Type("5");
      const QPoint other = grid->visualRect(grid->model()->index(1, 1)).center();
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other);
      // GridCell takes table column then row, so (1,1) is view cell (0,0). It holds "5", handed
      // over by the click.
      QCOMPARE(GridCell(grid, 1, 1), QString("5"));
      // The clicked view cell (1,1) becomes current.
      QCOMPARE(grid->currentRow(), 1);
      QCOMPARE(grid->currentColumn(), 1);
    });
    ExpectNoErrors();
  }

  // A mouse click on a parameter's name (the column header) offers it for renaming; the answer,
  // unit included, becomes the header, one step of the history.
  void clickOnAColumnHeaderRenamesIt() {
    // Three parameters; the click below lands on the second, "B".
    Fill(Grid(), "|A|B|C\n1|1|2|3");
    WithPageShown([&](QDialog&) {
      QHeaderView* header = Grid()->horizontalHeader();
      // The middle of section 1 in the header's viewport coordinates, found from its position and
      // width.
      const QPoint second(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
      // The answer includes a unit in brackets, which is kept as it is in the header.
      Host().InputAnswers = {std::string("Tempo [h]")};
      // A real mouse click on the header, so the signal path from the header widget to the rename
      // is exercised.
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
      QCOMPARE(Host().Inputs.size(), std::size_t(1));
      QCOMPARE(Host().Inputs[0].Caption, std::string("Renomear coluna"));
      // The box offers the current name "B" as its default.
      QCOMPARE(Host().Inputs[0].Default, std::string("B"));
      QCOMPARE(Show(Grid()), QString("|A|Tempo [h]|C\n1|1|2|3"));
      // A single undo restores "B", so the rename is one history step.
      FForm->dataEntryPage->undoStack->undo();
      QCOMPARE(Show(Grid()), QString("|A|B|C\n1|1|2|3"));
      // A cancelled answer changes nothing.
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
      // A second box was opened, and the cancel left the grid as it was.
      QCOMPARE(Host().Inputs.size(), std::size_t(2));
      QCOMPARE(Show(Grid()), QString("|A|B|C\n1|1|2|3"));
      Host().Unexpected.clear();  // the cancelled input box
    });
    ExpectNoErrors();
  }

  // Enter ends a row as in a spreadsheet: typed along with Tab, it goes back to the column where
  // the row began, one row down; in the last column, to the first column; elsewhere, down.
  void enterAtTheEndOfATypedRow_data() {
    // The column where typing starts; the expected position is a view row and column.
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<QStringList>("keys");  // values typed, "tab" and "enter"
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The Tab run started in column 0, so Enter returns to column 0 one row down.
    QTest::newRow("a whole row with Tab") << 0 << QStringList{"0", "tab", "2.95", "tab", "x", "enter"} << 1 << 0;
    // The run began in column 1, and Enter returns there, not to column 0.
    QTest::newRow("a row begun in the second column") << 1 << QStringList{"2.95", "tab", "x", "enter"} << 1 << 1;
    // Enter in the last column goes to column 0 of the next row.
    QTest::newRow("Enter in the last column") << 2 << QStringList{"x", "enter"} << 1 << 0;
    // Enter without a preceding Tab run just moves down, staying in column 1.
    QTest::newRow("Enter in a middle column") << 1 << QStringList{"2.95", "enter"} << 1 << 1;
    // The click on view (0,0) ends the Tab run that began in column 1. Enter then moves straight
    // down from column 0.
    QTest::newRow("Tab, then a click elsewhere") << 1 << QStringList{"0", "tab", "click", "enter"} << 1 << 0;
    // After the first Enter the second row starts at (1,0). Its Tab run also began in column 0, so
    // the second Enter lands on (2,0), adding rows as needed.
    QTest::newRow("two rows typed") << 0
                                    << QStringList{"0", "tab", "1", "tab", "2", "enter", "3", "tab", "4", "enter"} << 2
                                    << 0;
  }

  void enterAtTheEndOfATypedRow() {
    QFETCH(int, startColumn);
    QFETCH(QStringList, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    // A single empty data row; Enter below it opens the rows the cases move into.
    Fill(Grid(), "|A|B|C\n1|||");
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      grid->setCurrentCell(0, startColumn);
      // "tab", "enter" and "click" are commands; any other string is typed as text.
      for (const QString& key : keys) {
        if (key == "tab") Press(Qt::Key_Tab);
        else if (key == "enter") Press(Qt::Key_Return);
        else if (key == "click") QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        else Type(key);
      }
      QCOMPARE(grid->currentRow(), row);
      QCOMPARE(grid->currentColumn(), column);
    });
    ExpectNoErrors();
  }

  // Ctrl+Z and Ctrl+Y undo and redo the grid's steps wherever the focus is in the data-entry
  // window, not only in the grid.
  void undoAndRedoKeysWorkAnywhereInTheWindow_data() {
    // Selects which widget holds the focus when the keys are pressed.
    QTest::addColumn<int>("focus");
    QTest::newRow("profile list") << 0;
    QTest::newRow("check box") << 1;
    QTest::newRow("grid") << 2;
  }

  void undoAndRedoKeysWorkAnywhereInTheWindow() {
    QFETCH(int, focus);
    // Adding parameter "C" to a two-column grid gives an empty third column.
    const QString before = "|A|B\n1|1|2";
    const QString after = "|A|B|C\n1|1|2|";
    Fill(Grid(), before);
    TDataEntryPage* page = FForm->dataEntryPage;
    WithPageShown([&](QDialog&) {
      Host().InputAnswers = {std::string("C")};
      // The change to undo is made with the focus anywhere, before the focus is moved.
      Click(page->addParameterLink);
      QCOMPARE(Show(Grid()), after);
      // 0 is the profile list, 1 the header check box and 2 the grid.
      QWidget* target = focus == 0 ? static_cast<QWidget*>(page->profileList)
                        : focus == 1 ? static_cast<QWidget*>(page->copyWithHeaderBox)
                                     : static_cast<QWidget*>(Grid());
      target->setFocus();
      // Confirms the focus really moved, so the keys below are tested from that widget.
      QVERIFY(target->hasFocus());
      // Press sends the key to the focus widget, which is not the grid in two of the three rows.
      Press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Show(Grid()), before);
      Press(Qt::Key_Y, Qt::ControlModifier);
      QCOMPARE(Show(Grid()), after);
      Press(Qt::Key_Z, Qt::ControlModifier);
      // Ctrl+Shift+Z is a second redo key: after the undo it brings "C" back.
      Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Show(Grid()), after);
    });
    ExpectNoErrors();
  }

  void deleteAndBackspaceClearTheSelectedCells() {
    // A three-by-three grid so that cleared cells stand out from the kept ones.
    Fill(Grid(), "|A|B|C\n1|1|2|3\n2|4|5|6\n3|7|8|9");
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      grid->setCurrentCell(0, 0);
      // Selects view rows 0 to 1 and columns 0 to 1, a two-by-two block.
      grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
      // Delete empties every selected cell; cells outside the block keep their values.
      Press(Qt::Key_Delete);
      QCOMPARE(Show(grid), QString("|A|B|C\n1|||3\n2|||6\n3|7|8|9"));
      // Clears the selection, so Backspace below acts only on the current cell.
      grid->clearSelection();
      grid->setCurrentCell(2, 2);
      // Backspace on view (2,2) empties "9" without opening an editor.
      Press(Qt::Key_Backspace);
      QCOMPARE(Show(grid), QString("|A|B|C\n1|||3\n2|||6\n3|7|8|"));
      // One step each.
      Press(Qt::Key_Z, Qt::ControlModifier);
      // Two undos restore both clearings, showing each key press was a single step.
      Press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Show(grid), QString("|A|B|C\n1|1|2|3\n2|4|5|6\n3|7|8|9"));
    });
    ExpectNoErrors();
  }

  // Every change of the grid is undone by Ctrl+Z and done again by Ctrl+Y, the profile labels
  // included.
  void undoAndRedoOfEachCommand_data() {
    // command indexes the switch in undoAndRedoOfEachCommand; after is the grid right after it.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("after");
    // All cases start from this grid with view cell (1,1), the value 5, as current.
    const QString before = "|A|B|C\n1|1|2|3\n2|4|5|6";
    // "99" replaces 5 in the current cell.
    QTest::newRow("typing") << 0 << "|A|B|C\n1|1|2|3\n2|4|99|6";
    // The pasted row lands at the top left even though (1,1) is current.
    QTest::newRow("paste") << 1 << "|A|B|C\n1|x|y|3\n2|4|5|6";
    // The empty row goes above current row 2, pushing 4,5,6 down to row 3.
    QTest::newRow("row above") << 2 << "|A|B|C\n1|1|2|3\n2|||\n3|4|5|6";
    // The answer "2" adds two empty rows at the end.
    QTest::newRow("several rows") << 3 << "|A|B|C\n1|1|2|3\n2|4|5|6\n3|||\n4|||";
    // The current row, row 2, is removed.
    QTest::newRow("remove row") << 4 << "|A|B|C\n1|1|2|3";
    // "D" is appended as an empty fourth column.
    QTest::newRow("add parameter") << 5 << "|A|B|C|D\n1|1|2|3|\n2|4|5|6|";
    // The current column is B, so B and its values go.
    QTest::newRow("remove parameter") << 6 << "|A|C\n1|1|3\n2|4|6";
    // Header section 1 (B) is renamed to "Log N".
    QTest::newRow("rename") << 7 << "|A|Log N|C\n1|1|2|3\n2|4|5|6";
    // The imported file replaces the whole grid and its headers.
    QTest::newRow("import") << 8 << "|X|Y\n1|7|8";
    // Clearing keeps three columns, the third with a blank header, and one empty row.
    QTest::newRow("limpar dados") << 9 << U("|Parâmetro X|Parâmetro Y|\n1|||");
    // Delete empties only the current cell, since nothing else is selected.
    QTest::newRow("delete") << 10 << "|A|B|C\n1|1|2|3\n2|4||6";
  }

  void undoAndRedoOfEachCommand() {
    QFETCH(int, command);
    QFETCH(QString, after);
    const QString before = "|A|B|C\n1|1|2|3\n2|4|5|6";
    // novo.csv is written for the import case but created for every row, so each row uses the same
    // setup.
    QFile file(FilePath("novo.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("X;Y\n7;8\n");
    file.close();
    Fill(Grid(), before);
    TDataEntryPage* page = FForm->dataEntryPage;
    // Labels set by hand: import and clearing reset them, and undo must bring them back.
    page->profileNameLabel->setText("Curva 1");
    page->profileIdLabel->setText("1");
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      // View (1,1) is table row 2, column 2, the value 5.
      grid->setCurrentCell(1, 1);
      switch (command) {
        case 0: Type("99"); Press(Qt::Key_Tab); break;
        // The clipboard ends with a line feed, which only ends the row and adds no empty one.
        case 1: Host().Clipboard = "x\ty\n"; Press(Qt::Key_V, Qt::ControlModifier); break;
        case 2: page->insertRowAboveAction->trigger(); break;
        case 3: Host().InputAnswers = {std::string("2")}; page->addRowsAction->trigger(); break;
        case 4: Click(page->removeRowLink); break;
        case 5: Host().InputAnswers = {std::string("D")}; Click(page->addParameterLink); break;
        case 6: Host().ConfirmAnswers = {true}; Click(page->removeParameterLink); break;
        // Emits the header signal directly rather than clicking, so no geometry is needed.
        case 7: Host().InputAnswers = {std::string("Log N")}; emit grid->horizontalHeader()->sectionClicked(1); break;
        case 8:
          // Answers the unsaved-data question in case the page asks before importing.
          Host().SaveAnswers = {TSaveChoice::Discard};
          Host().FileAnswers = {FilePath("novo.csv").toStdString()};
          page->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
          page->csvAction->trigger();
          break;
        // Clearing may also ask about unsaved data, so Discard is queued.
        case 9: Host().SaveAnswers = {TSaveChoice::Discard}; Click(page->clearDataLink); break;
        case 10: Press(Qt::Key_Delete); break;
      }
      // The focus is set back on the grid because a command such as the import may have moved it;
      // the keys below go to the focus widget.
      grid->setFocus();
      QCOMPARE(Show(grid), after);
      Press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Show(grid), before);
      // Undo restores the labels together with the grid, even after commands that reset them to
      // "--".
      QCOMPARE(page->profileIdLabel->text(), QString("1"));
      QCOMPARE(page->profileNameLabel->text(), QString("Curva 1"));
      Press(Qt::Key_Y, Qt::ControlModifier);
      QCOMPARE(Show(grid), after);
      // Undo once more, so that the Ctrl+Shift+Z below is checked as a redo in its own right.
      Press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Show(grid), before);
      Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Show(grid), after);
    });
    ExpectNoErrors();
  }

  // The parameter names and the row numbers are the view's own headers: they stay in view on a
  // long, wide profile, and only the header option copies the names.
  void frozenHeadersStayInViewAndAreNoCells() {
    // 301 table rows and 31 columns: row 0 holds the names P1 to P30, and column 0 is left empty
    // for the row numbers.
    TextTable table(301, 31);
    for (int c = 1; c <= 30; ++c) table.SetCell(0, c, "P" + std::to_string(c));
    // Each value is row × 100 + column, so table row 1, column 2 is "102".
    for (int r = 1; r <= 300; ++r)
      for (int c = 1; c <= 30; ++c) table.SetCell(r, c, std::to_string(r * 100 + c));
    // Shown before the window opens, so the view is built with the whole table.
    ShowGridTable(Grid(), table);
    WithPageShown([&](QDialog&) {
      QTableWidget* grid = Grid();
      // Scrolls to the last cell, view row 299 and column 29.
      grid->scrollToItem(grid->item(299, 29));
      // Lets the scroll and the layout finish before positions are read.
      QCoreApplication::processEvents();
      QVERIFY(grid->horizontalHeader()->isVisible());
      QVERIFY(grid->verticalHeader()->isVisible());
      // The first column and row in view are far from the start, and their headers name them.
      const int firstColumn = grid->columnAt(1);
      const int firstRow = grid->rowAt(1);
      QVERIFY2(firstColumn > 10 && firstRow > 200, qPrintable(QString("%1 %2").arg(firstColumn).arg(firstRow)));
      // The header section at that column's position is the same column, so the header scrolled
      // along with it.
      QCOMPARE(grid->horizontalHeader()->logicalIndexAt(grid->columnViewportPosition(firstColumn) + 1), firstColumn);
      // View column k carries the name "P(k+1)". For example, column 12 is headed "P13".
      QCOMPARE(grid->model()->headerData(firstColumn, Qt::Horizontal).toString(), QString("P%1").arg(firstColumn + 1));
      // Row numbers count from 1, so view row 250 is numbered 251.
      QCOMPARE(grid->model()->headerData(firstRow, Qt::Vertical).toString(), QString::number(firstRow + 1));
      // Grabbing paints the scrolled view; only a non-null picture is required.
      const QImage picture = grid->grab().toImage();
      QVERIFY(!picture.isNull());

      // Selecting everything selects values only.
      FForm->dataEntryPage->commaDecimalsBox->setChecked(false);
      grid->setFocus();
      // selectAll covers the data cells only; the headers are not cells.
      grid->selectAll();
      Press(Qt::Key_C, Qt::ControlModifier);
      const QString plain = QString::fromStdString(Host().Clipboard);
      // The copy starts with the first row's values, 101 and 102, not with names.
      QVERIFY(plain.startsWith("101\t102\t"));
      QVERIFY(!plain.contains("P1"));
      // With the header option checked, the names lead the copied text.
      FForm->dataEntryPage->copyWithHeaderBox->setChecked(true);
      Press(Qt::Key_C, Qt::ControlModifier);
      const QStringList lines = QString::fromStdString(Host().Clipboard).split('\n');
      QVERIFY(lines.at(0).startsWith("P1\tP2\t"));
      QVERIFY(lines.at(1).startsWith("101\t102\t"));
      // "P1\t" appears exactly once, so the names are copied as a single line.
      QCOMPARE(QString::fromStdString(Host().Clipboard).count("P1\t"), 1);
    });
    ExpectNoErrors();
  }

  // --- unsaved changes -------------------------------------------------------------------------

  // Each action that would lose typed data asks first: Salvar stores it as a profile and goes on,
  // Descartar goes on, Cancelar (or a save that does not happen) leaves everything as it was.
  void unsavedTypingIsOfferedForSaving_data() {
    // The comments give the meaning of each index.
    QTest::addColumn<int>("action");  // 0 close the window, 1 Limpar dados, 2 load a profile, 3 import
    QTest::addColumn<int>("answer");  // 0 Salvar, 1 Descartar, 2 Cancelar, 3 Salvar with the name cancelled
    // Row names such as "load, cancelar" combine the two texts.
    const char* actions[] = {"close", "limpar", "load", "import"};
    const char* answers[] = {"salvar", "descartar", "cancelar", "salvar sem nome"};
    // Sixteen rows, every action with every answer.
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        QTest::newRow((std::string(actions[a]) + ", " + answers[b]).c_str()) << a << b;
  }

  void unsavedTypingIsOfferedForSaving() {
    QFETCH(int, action);
    QFETCH(int, answer);
    QFile file(FilePath("novo.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("X;Y\n7;8\n");
    file.close();
    TDataEntryPage* page = FForm->dataEntryPage;
    // The two default parameters with one typed row of 3 and 4.
    const QString typed = U("|Parâmetro X|Parâmetro Y\n1|3|4");
    bool windowStayed = false;
    WithPageShown([&](QDialog& window) {
      QTableWidget* grid = Grid();
      grid->setFocus();
      grid->setCurrentCell(0, 0);
      // "3" goes into view (0,0), then Tab moves to (0,1).
      Type("3");
      Press(Qt::Key_Tab);
      Type("4");
      // Backtab hands "4" over and returns to (0,0), leaving the grid as typed.
      Press(Qt::Key_Backtab);
      QCOMPARE(Show(grid), typed);
      // Answer 3 also chooses Salvar, but the name box is then cancelled below.
      Host().SaveAnswers = {answer == 0 || answer == 3 ? TSaveChoice::Save
                            : answer == 1           ? TSaveChoice::Discard
                                                    : TSaveChoice::Cancel};
      // The name for the saved profile, which gets id 3.
      if (answer == 0) Host().InputAnswers = {std::string("Digitado")};
      // A cancelled name box, which stops both the save and the action.
      if (answer == 3) Host().InputAnswers = {std::nullopt};
      switch (action) {
        // Closing the dialog raises the same question as the other actions.
        case 0: window.close(); break;
        case 1: Click(page->clearDataLink); break;
        case 2:
          SelectProfile(1);
          // Loads profile 2 by double click, the path a user takes.
          emit page->profileList->itemDoubleClicked(page->profileList->item(1));
          break;
        case 3:
          Host().FileAnswers = {FilePath("novo.csv").toStdString()};
          // Import goes through the shared csvAction, with pendingTransfer set to Import.
          page->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
          page->csvAction->trigger();
          break;
      }
      // Read inside the body, before WithPageShown hides the window.
      windowStayed = window.isVisible();
      // Only Salvar with a name and Descartar let the action go ahead.
      const bool wentOn = answer == 0 || answer == 1;
      // Each action asks exactly once.
      QCOMPARE(Host().SaveQuestions.size(), std::size_t(1));
      if (action != 0) {
        // Cancelled actions keep the typing. Otherwise: clearing gives the two default columns,
        // loading gives profile 2 with its NULL as an empty cell, and importing gives novo.csv.
        const QString expected = !wentOn        ? typed
                                 : action == 1 ? U("|Parâmetro X|Parâmetro Y\n1||")
                                 : action == 2 ? QString("|A|B|C\n1|1|2|3\n2|4||6")
                                               : QString("|X|Y\n1|7|8");
        QCOMPARE(Show(grid), expected);
      }
    });
    // Only a close that went on closes the window.
    QCOMPARE(windowStayed, action != 0 || answer == 2 || answer == 3);
    // Profile 3 "Digitado", with 2 columns and 1 row, exists only when the save went through.
    QCOMPARE(StoredProfiles().contains("3|Digitado|2-1"), answer == 0);
    ExpectNoErrors();
    // Every queued answer was taken.
    QVERIFY(Host().SaveAnswers.empty());
    QVERIFY(Host().InputAnswers.empty());
  }

  void nothingTypedAsksNothing() {
    WithPageShown([&](QDialog& window) {
      // Loads, clears, loads again and closes with no typing in between.
      SelectProfile(0);
      emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(0));
      Click(FForm->dataEntryPage->clearDataLink);
      SelectProfile(1);
      emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(1));
      window.close();
      // Nothing was typed, so the close goes through at once.
      QVERIFY(!window.isVisible());
    });
    // None of the four actions asked about unsaved data.
    QVERIFY(Host().SaveQuestions.empty());
    ExpectNoErrors();
  }

  void inactiveRowsAreDrawnReddish() {
    // Row 2 ends in "Inativo" in the last column; row 3 has it in the first column only.
    Fill(Grid(), "|A|B\n1|1|x\n2|2|Inativo\n3|Inativo|y\n4|3|z");
    WithPageShown([&](QDialog&) {
      // The viewport picture as painted, from which cell background colours are read.
      const QImage picture = Grid()->viewport()->grab().toImage();
      auto background = [&](int row) {
        // Rows are counted as in the table, so row 1 is view row 0. Only column 0 is sampled.
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row - 1, 0));
        // A pixel near the cell's top right, away from the text that starts at the left.
        return picture.pixelColor(cell.right() - 4, cell.top() + 3).name();
      };
      // Row 1 is plain white.
      QCOMPARE(background(1), QString("#ffffff"));
      // Row 2 is reddish, because its last column says "Inativo".
      QCOMPARE(background(2), QString("#ffe5e5"));
      // "Inativo" outside the last column does not count.
      QCOMPARE(background(3), QString("#ffffff"));
      // Row 4 is a light grey that differs from the white of rows 1 and 3.
      QCOMPARE(background(4), QString("#f8f8f8"));
    });
  }

  // --- profiles ------------------------------------------------------------------------------

  void saveNewProfileFromPastedTable() {
    // Header row plus two data rows, with CRLF line ends. "Temp|C" carries a "|" in a name, and
    // the values use both decimal forms.
    Host().Clipboard = "Tempo\tTemp|C\tLog N\r\n0\t25\t5,2\r\n1\t25,5\t4.8\r\n";
    // The first pasted line becomes the column names instead of a data row.
    FForm->dataEntryPage->pasteWithHeaderBox->setChecked(true);
    // Pasting into the empty default grid sets three columns to fit the block.
    FForm->dataEntryPage->pasteAction->trigger();
    // The final line feed ends the last row; it opens no empty row that the save would refuse.
    QCOMPARE(Show(Grid()), U("|Tempo|Temp|C|Log N\n1|0|25|5,2\n2|1|25,5|4.8"));

    // The name is trimmed on both ends; the quotes inside it are kept.
    Host().InputAnswers = {std::string("  Ensaio 'A'  ")};
    Click(FForm->dataEntryPage->saveProfileLink);
    ExpectNoErrors();
    QCOMPARE(Host().Inputs.at(0).Caption, std::string("Informe um título para o Perfil de dados"));
    QCOMPARE(Host().Inputs.at(0).Prompt, std::string("Nome do perfil"));
    // No profile is loaded, so the name box offers no default.
    QCOMPARE(Host().Inputs.at(0).Default, std::string());
    // No overwrite is offered, for the same reason.
    QVERIFY(Host().Confirmations.empty());
    QCOMPARE(Host().Messages, std::vector<std::string>{"Dados inseridos com sucesso!"});
    // Profile 3 has 3 columns and 2 rows.
    const QStringList stored{"1|Curva 1|2-3", "2|Curva 2|3-2", "3|Ensaio 'A'|3-2"};
    QCOMPARE(StoredProfiles(), stored);
    // The data-entry list and the primary page's list are both refreshed after the save.
    QCOMPARE(Items(FForm->dataEntryPage->profileList), stored);
    QCOMPARE(Items(FForm->primaryPage->profileList), stored);
    auto db = Reader();
    db->RunQuery("SELECT params FROM perfis WHERE pid = 3");
    // The "|" in "Temp|C" is stored as "/", since the stored names are joined by "|".
    QCOMPARE(db->QueryCell(1, 0), std::string("Tempo|Temp/C|Log N"));
    // The grid now shows the stored profile.
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("Ensaio 'A'"));
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("3"));

    // Loading it back: decimal commas come back as points.
    Click(FForm->dataEntryPage->clearDataLink);
    SelectProfile(2);
    // Profile 3 is the list's third entry, row 2.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(2));
    // The name comes back as "Temp/C", and the commas have become points.
    QCOMPARE(Show(Grid()), U("|Tempo|Temp/C|Log N\n1|0|25|5.2\n2|1|25.5|4.8"));
  }

  void saveAnsweredWithBlanksOrCancelledStoresNothing() {
    Fill(Grid(), "|X|Y\n1|1|2");
    // A blank name for the first save and a cancelled box for the second.
    Host().InputAnswers = {std::string("   "), std::nullopt};
    Click(FForm->dataEntryPage->saveProfileLink);
    Click(FForm->dataEntryPage->saveProfileLink);
    // Neither attempt stored anything; only the two original profiles remain.
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2"}));
    // No success message was shown.
    QVERIFY(Host().Messages.empty());
    ExpectNoErrors();
  }

  void loadByDoubleClick() {
    // A marker, to see whether the null double click changes the labels.
    FForm->dataEntryPage->profileNameLabel->setText("x");
    // A null item is ignored, leaving the label as it was.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(nullptr);  // nothing selected: nothing happens
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("x"));

    SelectProfile(1);
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(1));
    ExpectNoErrors();
    // Profile 2's NULL value shows as an empty cell.
    QCOMPARE(Show(Grid()), QString("|A|B|C\n1|1|2|3\n2|4||6"));
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("Curva 2"));
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("2"));
    // The columns are fitted to their contents.
    QVERIFY(Grid()->columnWidth(0) < 170);
  }

  void overwriteKeepsTheNameAndReplacesTheOldProfile() {
    SelectProfile(0);
    // Loading profile 1 makes the following save an overwrite.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(0));
    // Table column 2, row 1 is the first "Log N" value, changed to "9,5" with a decimal comma.
    SetGridCell(Grid(), 2, 1, "9,5");
    // Yes to the overwrite; no name box is expected.
    Host().ConfirmAnswers = {true};
    Click(FForm->dataEntryPage->saveProfileLink);
    ExpectNoErrors();
    QCOMPARE(Host().Confirmations.at(0).Message, std::string("Sobrescrever o perfil 'Curva 1' (id 1)?"));
    QCOMPARE(Host().Confirmations.at(0).Caption, std::string("Confirmação"));
    QVERIFY(Host().Inputs.empty());
    // Id 1 is gone and the same name is stored under id 3, with 2 columns and 3 rows.
    QCOMPARE(StoredProfiles(), (QStringList{"2|Curva 2|3-2", "3|Curva 1|2-3"}));
    // The label follows the new id, so the next overwrite targets id 3.
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("3"));

    // A second overwrite replaces that copy instead of adding another one, and names it.
    Host().ConfirmAnswers = {true};
    Click(FForm->dataEntryPage->saveProfileLink);
    // The second confirmation names id 3.
    QCOMPARE(Host().Confirmations.at(1).Message, std::string("Sobrescrever o perfil 'Curva 1' (id 3)?"));
    // Still a single "Curva 1", with id 3 in the list.
    QCOMPARE(StoredProfiles(), (QStringList{"2|Curva 2|3-2", "3|Curva 1|2-3"}));
    auto db = Reader();
    db->RunQuery("SELECT c02 FROM dados WHERE fid = 3 ORDER BY rid");
    // The value entered as "9,5" is stored with a point.
    QCOMPARE(db->QueryCell(1, 0), std::string("9.5"));

    // No: the grid is saved as a new profile beside the old one, under a new name.
    Host().ConfirmAnswers = {false};
    Host().InputAnswers = {std::string("Curva 1b")};
    Click(FForm->dataEntryPage->saveProfileLink);
    // The new profile takes id 4, and id 3 is kept.
    QCOMPARE(StoredProfiles(), (QStringList{"2|Curva 2|3-2", "3|Curva 1|2-3", "4|Curva 1b|2-3"}));
    ExpectNoErrors();
  }

  // An import or "Limpar dados" leaves a table that is no stored profile: the labels stop naming
  // the profile loaded before, and Save asks for a name instead of offering to overwrite it.
  void importOrClearForgetsTheLoadedProfile_data() {
    QTest::addColumn<bool>("import");
    QTest::newRow("import") << true;
    QTest::newRow("limpar dados") << false;
  }

  void importOrClearForgetsTheLoadedProfile() {
    QFETCH(bool, import);
    // The file to import, in semicolon form.
    QFile file(FilePath("novo.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("X;Y\n7;8\n");
    file.close();
    TDataEntryPage* page = FForm->dataEntryPage;
    SelectProfile(0);
    // Profile 1 loaded, so the labels name it before the import or clearing.
    emit page->profileList->itemDoubleClicked(page->profileList->item(0));
    QCOMPARE(page->profileNameLabel->text(), QString("Curva 1"));
    QCOMPARE(page->profileIdLabel->text(), QString("1"));
    if (import) {
      // The file is queued before the trigger; the import runs at once.
      Host().FileAnswers = {FilePath("novo.csv").toStdString()};
      page->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
      page->csvAction->trigger();
    } else {
      Click(page->clearDataLink);
      // After clearing, the same values are filled in by hand, so both rows reach the same grid.
      Fill(Grid(), "|X|Y\n1|7|8");
    }
    QCOMPARE(Show(Grid()), QString("|X|Y\n1|7|8"));
    QCOMPARE(page->profileNameLabel->text(), QString("--"));
    // Both labels are reset to "--" in either case.
    QCOMPARE(page->profileIdLabel->text(), QString("--"));

    Host().InputAnswers = {std::string("Nova")};
    Click(page->saveProfileLink);
    ExpectNoErrors();
    // No overwrite is offered, since no stored profile is held.
    QVERIFY(Host().Confirmations.empty());
    // Exactly one box, the name box.
    QCOMPARE(Host().Inputs.size(), std::size_t(1));
    // A new profile 3 "Nova" with 2 columns and 1 row; profiles 1 and 2 are kept.
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2", "3|Nova|2-1"}));
    // Profile 1 was not touched: its third row's Log N is still "4.1".
    QCOMPARE(Reader()->LoadProfile(1).Table.Rows.at(2).at(1), std::string("4.1"));
    QCOMPARE(page->profileNameLabel->text(), QString("Nova"));
    // The labels now name the new profile.
    QCOMPARE(page->profileIdLabel->text(), QString("3"));
  }

  void aNonNumericCellIsRefusedAndNothingIsWritten() {
    SelectProfile(0);
    // Loading profile 1 makes the save an overwrite, confirmed below.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(0));
    // Table column 2, row 2 is the second "Log N" value.
    SetGridCell(Grid(), 2, 2, "abc");
    Host().ConfirmAnswers = {true};
    Click(FForm->dataEntryPage->saveProfileLink);
    QCOMPARE(Host().Errors.size(), std::size_t(1));
    // The message gives the table position and the parameter name, with the text in quotes.
    QCOMPARE(Host().Errors[0], std::string("Valor não numérico na linha 2, coluna 2 (Log N): \"abc\"."));
    QVERIFY(Host().Messages.empty());
    // The overwritten profile is still there, unchanged.
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2"}));
    // Row index 1 is the second row, still holding "4.8".
    QCOMPARE(Reader()->LoadProfile(1).Table.Rows.at(1).at(1), std::string("4.8"));
    // The label still names profile 1.
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("1"));

    // An empty cell is named as such.
    SetGridCell(Grid(), 2, 2, "");
    Host().InputAnswers = {std::string("Nova")};
    // No to the overwrite, so the page asks for a name. The empty cell still stops the save.
    Host().ConfirmAnswers = {false};
    Click(FForm->dataEntryPage->saveProfileLink);
    // An empty cell gets its own message.
    QCOMPARE(Host().Errors.at(1), std::string("Célula vazia na linha 2, coluna 2 (Log N). Todas as células devem ter um número."));
    // Nothing was stored under the name either.
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2"}));
  }

  // The grid remembers which stored profile it holds: an overwrite whose id was deleted and given
  // to another profile of the same name in the meantime is refused and deletes nothing.
  void overwriteOfAReusedIdIsRefused() {
    SelectProfile(1);
    // Profile 2 is loaded; its id and name are then reused behind the page's back.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(1));
    // Deletes profile 2 and stores a new profile under the same id and name, with one row of 7s,
    // without the page knowing.
    FDatabase->Exec(
        "DELETE FROM perfis WHERE pid = 2; DELETE FROM dados WHERE fid = 2;"
        "INSERT INTO perfis VALUES(2,1,3,'Curva 2','A|B|C');"
        "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(4,1,2,7,7,7);");
    // A change to the grid, so there is something to save.
    SetGridCell(Grid(), 2, 2, "5");
    Host().ConfirmAnswers = {true};
    Click(FForm->dataEntryPage->saveProfileLink);
    // Same id and same name, yet the overwrite is refused with one error.
    QCOMPARE(Host().Errors.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(Host().Errors[0]).contains("Curva 2"), Host().Errors[0].c_str());
    QVERIFY(Host().Messages.empty());
    // The profile stored meanwhile is kept, with 3 columns and 1 row.
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-1"}));
    // Its single row of 7s is unchanged.
    QCOMPARE(Reader()->LoadProfile(2).Table.Rows, (std::vector<std::vector<std::string>>{{"7", "7", "7"}}));
  }

  // A stored row count that disagrees with the stored rows is said on loading.
  void loadSaysWhenTheRowCountDisagrees() {
    // The stored row count no longer matches the three stored rows.
    FDatabase->Exec("UPDATE perfis SET rowcount = 5000000 WHERE pid = 1;");
    // Reloads the lists, so the list entry shows the new count.
    FForm->Profiles().ReloadLists();
    SelectProfile(0);
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(0));
    ExpectNoErrors();
    // All three stored rows are loaded despite the count.
    QCOMPARE(Show(Grid()), U("|Tempo|Log N\n1|0|5.2\n2|1|4.8\n3|2|4.1"));
    // The warning read through a fresh connection must be the message the page showed.
    const std::string warning = Reader()->LoadProfile(1).Warning;
    QVERIFY(!warning.empty());
    QCOMPARE(Host().Messages, std::vector<std::string>{warning});
  }

  // Ids beyond 32 bits load, overwrite and delete like any other.
  void profileIdsBeyond32Bits() {
    // Ids past the 32-bit signed limit of 2147483647.
    FDatabase->Exec(
        "INSERT INTO perfis VALUES(3000000000,1,2,'Grande','X|Y');"
        "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(9,1,3000000000,1,2);"
        "INSERT INTO perfis VALUES(3000000001,1,2,'Maior','X|Y');"
        "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(10,1,3000000001,3,4);");
    // The lists pick up the profiles inserted behind the page's back.
    FForm->Profiles().ReloadLists();
    // Entries are sorted by id, so row 2 is 3000000000.
    SelectProfile(2);
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(2));
    ExpectNoErrors();
    // The id appears in the label in full, without truncation.
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("3000000000"));
    QCOMPARE(Show(Grid()), QString("|X|Y\n1|1|2"));
    Host().ConfirmAnswers = {true};
    // The overwrite is confirmed and needs no name.
    Click(FForm->dataEntryPage->saveProfileLink);
    ExpectNoErrors();
    // The new id is one more than the largest stored id, 3000000001.
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("3000000002"));
    QCOMPARE(StoredProfiles(),
             (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2", "3000000001|Maior|2-1", "3000000002|Grande|2-1"}));
    // Row 2 is now 3000000001 "Maior", since 3000000000 was replaced.
    SelectProfile(2);
    Host().ConfirmAnswers = {true};
    // Deleting asks for confirmation, answered yes.
    Click(FForm->dataEntryPage->deleteProfileLink);
    ExpectNoErrors();
    QCOMPARE(StoredProfiles(), (QStringList{"1|Curva 1|2-3", "2|Curva 2|3-2", "3000000002|Grande|2-1"}));
  }

  void deleteAsksAndKeepsTheGrid() {
    // No current row, so there is nothing to delete.
    FForm->dataEntryPage->profileList->setCurrentRow(-1);
    Click(FForm->dataEntryPage->deleteProfileLink);
    // With no selection the page explains and asks nothing.
    QCOMPARE(Host().Messages, std::vector<std::string>{"Selecione um perfil de dados antes de excluir."});
    QVERIFY(Host().Confirmations.empty());

    SelectProfile(0);
    // Loads profile 1, so the check below can see that deletion keeps the grid.
    emit FForm->dataEntryPage->profileList->itemDoubleClicked(FForm->dataEntryPage->profileList->item(0));
    const QString loaded = Show(Grid());
    // The first deletion is declined; the second, below, is confirmed.
    Host().ConfirmAnswers = {false, true};
    Click(FForm->dataEntryPage->deleteProfileLink);
    // The declined deletion kept both profiles.
    QCOMPARE(StoredProfiles().size(), 2);
    // Selects the row again before the second deletion.
    SelectProfile(0);
    Click(FForm->dataEntryPage->deleteProfileLink);
    ExpectNoErrors();
    QCOMPARE(Host().Confirmations.at(0).Message, std::string("Deseja excluir o perfil 'Curva 1'? Não será possível recuperá-lo."));
    QCOMPARE(Host().Confirmations.at(0).Caption, std::string("Confirmação de exclusão"));
    // The success message comes after the deletion.
    QCOMPARE(Host().Messages.back(), std::string("Dados excluídos com sucesso!"));
    QCOMPARE(StoredProfiles(), QStringList{"2|Curva 2|3-2"});
    QCOMPARE(Items(FForm->dataEntryPage->profileList), QStringList{"2|Curva 2|3-2"});
    // The secondary page's list is refreshed too.
    QCOMPARE(Items(FForm->secondaryPage->profileList), QStringList{"2|Curva 2|3-2"});
    auto db = Reader();
    db->RunQuery("SELECT COUNT(*) FROM dados WHERE fid = 1");
    // Profile 1's data rows are deleted with it.
    QCOMPARE(db->QueryCell(1, 0), std::string("0"));
    // The grid and the id label still show the deleted profile.
    QCOMPARE(Show(Grid()), loaded);
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("1"));
  }

  // --- clipboard -----------------------------------------------------------------------------

  void copyWithTheOptions_data() {
    // The three check boxes and actions that shape the copy; clipboard is the exact text expected.
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("clipboard");
    // Only the selected two-by-two block is copied, with commas for points. Each line, the last
    // included, ends with a line feed.
    QTest::newRow("selection, commas") << false << true << false << "1,5\t2\n3\t4,25\n";
    QTest::newRow("selection, points") << false << false << false << "1.5\t2\n3\t4.25\n";
    // The header option adds the names of the selected columns only.
    QTest::newRow("selection with headers") << true << false << false << "A.1\tB\n1.5\t2\n3\t4.25\n";
    // Copying everything includes the header row even with the header option off.
    QTest::newRow("everything, header row always") << false << false << true << "A.1\tB\tC\n1.5\t2\tx\n3\t4.25\ty\n";
    // The comma option also turns the point in the name "A.1" into a comma.
    QTest::newRow("everything, commas") << true << true << true << "A,1\tB\tC\n1,5\t2\tx\n3\t4,25\ty\n";
  }

  void copyWithTheOptions() {
    QFETCH(bool, withHeader);
    QFETCH(bool, comma);
    QFETCH(bool, all);
    QFETCH(QString, clipboard);
    // A header with a point in it, and text in column C.
    Fill(Grid(), "|A.1|B|C\n1|1.5|2|x\n2|3|4.25|y");
    FForm->dataEntryPage->copyWithHeaderBox->setChecked(withHeader);
    FForm->dataEntryPage->commaDecimalsBox->setChecked(comma);
    // Selects view rows 0 to 1 and columns 0 to 1.
    Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    (all ? FForm->dataEntryPage->copyAllAction : FForm->dataEntryPage->copySelectionAction)->trigger();
    QCOMPARE(QString::fromStdString(Host().Clipboard), clipboard);
  }

  void copyAllThenPasteWithHeaderReproducesTheGrid() {
    // Three parameters, two rows, decimal points.
    const QString table = U("|Tempo|Log N|Temp\n1|0|5.2|25\n2|1|4.8|26");
    Fill(Grid(), table);
    // Points, so the copied values match the grid's text exactly.
    FForm->dataEntryPage->commaDecimalsBox->setChecked(false);
    FForm->dataEntryPage->copyAllAction->trigger();
    // Clearing leaves two columns; the paste must add the third.
    Click(FForm->dataEntryPage->clearDataLink);
    // The first line of the copy becomes the header again.
    FForm->dataEntryPage->pasteWithHeaderBox->setChecked(true);
    FForm->dataEntryPage->pasteAction->trigger();
    // The grid comes back exactly, headers and row numbers included.
    QCOMPARE(Show(Grid()), table);
  }

  void pastedColumnsAreWideEnoughForTheirTexts() {
    // A grid of three parameters was shown and cleared; the block pasted then brings the third
    // column back, and every column must show its longest text whole.
    Fill(Grid(), "|A|B|C\n1|1|2|3");
    // Fits the columns to the short names first, so the paste must widen them again.
    AutoSizeColumns(Grid());
    Click(FForm->dataEntryPage->clearDataLink);
    // "Temperatura ambiente" is wider than any earlier text in the third column.
    Host().Clipboard = "Tempo\tLog N\tTemperatura ambiente\r\n0\t2.5\t20\r\n";
    FForm->dataEntryPage->pasteWithHeaderBox->setChecked(true);
    FForm->dataEntryPage->pasteAction->trigger();
    ExpectNoErrors();
    // Three parameters, one view column each.
    QCOMPARE(Grid()->columnCount(), 3);  // three parameters
    // Measured in bold, the widest face used in the check.
    QFont bold = Grid()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Table columns 1 to 3, the view columns 0 to 2.
    for (int col = 1; col < 4; ++col) {
      int widest = 0;
      // Table row 0 is the header, so the names are measured along with the values.
      for (int row = 0; row <= Grid()->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(GridCell(Grid(), col, row)));
      // The view column is one less than the table column.
      QVERIFY2(Grid()->columnWidth(col - 1) >= widest, qPrintable(QString::number(col)));
    }
  }

  void pasteOverwritesFromTheTopLeftAndKeepsTheRest() {
    Fill(Grid(), "|A|B|C\n1|a|b|c\n2|d|e|f\n3|g|h|i");
    // The current cell is view (2,2), yet the paste starts at the top left.
    Grid()->setCurrentCell(2, 2);
    // Two rows without a final line end; the last row is still pasted.
    Host().Clipboard = "1\t2\r\n3\t4";
    FForm->dataEntryPage->pasteAction->trigger();
    // Cells outside the two-by-two block keep their text.
    QCOMPARE(Show(Grid()), QString("|A|B|C\n1|1|2|c\n2|3|4|f\n3|g|h|i"));
  }

  // Ctrl+C and Ctrl+V reach the grid only while the page is shown and the grid has the focus.
  void copyAndPasteKeysNeedTheGridFocus() {
    // A row whose arrival in the grid would be seen in table cell (1,1).
    Host().Clipboard = "7\t8\n";
    // The window is not shown, so the key has no effect.
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);  // page not shown
    // Table (1,1) is view (0,0), still empty.
    QCOMPARE(GridCell(Grid(), 1, 1), QString());

    WithPageShown([&](QDialog& window) {
      QTableWidget* grid = Grid();
      // With the profile list focused, Ctrl+V on the list pastes nothing.
      FForm->dataEntryPage->profileList->setFocus();
      QVERIFY(FForm->dataEntryPage->profileList->hasFocus());
      QTest::keyClick(FForm->dataEntryPage->profileList, Qt::Key_V, Qt::ControlModifier);
      // Even sent straight to the grid, the key has no effect while the grid lacks the focus.
      QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);  // sent to the grid without its focus
      QCOMPARE(GridCell(grid, 1, 1), QString());

      // An input box opened from the page has the keys to itself.
      QDialog box(&window);
      // The line edit is owned by the box and deleted with it.
      auto* answer = new QLineEdit(&box);
      box.show();
      box.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&box));
      answer->setFocus();
      // The paste goes to the box's own edit, not to the grid.
      QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(GridCell(grid, 1, 1), QString());
      box.hide();

      // Back to the data-entry window, waiting until it is active again.
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      grid->setFocus();
      QVERIFY(grid->hasFocus());
      // With the focus on the grid, Ctrl+V pastes "7" and "8" into the first row.
      QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(Show(grid), U("|Parâmetro X|Parâmetro Y\n1|7|8"));

      // Points, so "7" and "8" are copied as they are.
      FForm->dataEntryPage->commaDecimalsBox->setChecked(false);
      grid->setCurrentCell(0, 0);
      grid->clearSelection();
      // Selects both cells of view row 0.
      grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
      // Emptied, so the comparison below shows the copy wrote it.
      Host().Clipboard.clear();
      QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
      // Tab between the cells and a line feed at the end.
      QCOMPARE(Host().Clipboard, std::string("7\t8\n"));
    });
    ExpectNoErrors();
  }

  // --- files ---------------------------------------------------------------------------------

  void exportedFileNamesGetTheExtensionOnlyWhenMissing_data() {
    // The file written is the only one in the folder, so entryList shows its exact name.
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A bare name gets ".csv".
    QTest::newRow("csv, bare name") << false << "dados" << "dados.csv";
    QTest::newRow("csv, with extension") << false << "dados.csv" << "dados.csv";
    // An upper-case ".CSV" counts as the extension, so nothing is added.
    QTest::newRow("csv, other case") << false << "DADOS.CSV" << "DADOS.CSV";
    // Another extension is kept and ".csv" is added after it.
    QTest::newRow("csv, other extension") << false << "dados.txt" << "dados.txt.csv";
    QTest::newRow("xlsx, bare name") << true << "planilha" << "planilha.xlsx";
    QTest::newRow("xlsx, with extension") << true << "planilha.xlsx" << "planilha.xlsx";
    // ".xls" is not taken as a spreadsheet extension here, so ".xlsx" is appended.
    QTest::newRow("xlsx, old extension") << true << "planilha.xls" << "planilha.xls.xlsx";
  }

  void exportedFileNamesGetTheExtensionOnlyWhenMissing() {
    QFETCH(bool, excel);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Fill(Grid(), "|A|B\n1|1|2");
    // Export mode; the same csvAction or excelAction would import otherwise.
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Export;
    Host().FileAnswers = {FilePath(chosen).toStdString()};
    (excel ? FForm->dataEntryPage->excelAction : FForm->dataEntryPage->csvAction)->trigger();
    ExpectNoErrors();
    // Exactly one file, with the expected name.
    QCOMPARE(QDir(FFiles->path()).entryList(QDir::Files), QStringList{written});
    // Each export ends with one success message.
    QCOMPARE(Host().Messages, std::vector<std::string>{"Arquivo salvo com sucesso!"});
  }

  void csvRoundTripThroughTheFormatMenu() {
    // Cells with a semicolon, with quotes, and one empty cell, mixing decimal commas and a point.
    Fill(Grid(), U("|Tempo|Log N|Nota\n1|0|5,2|a;b\n2|1|4,8|diz \"oi\"\n3|2|4.1|"));
    // A cell with a line feed, set after Fill, which would split it as a row.
    SetGridCell(Grid(), 3, 3, "linha 1\nlinha 2");
    const QString table = Show(Grid());
    // The link opens the format menu and sets the mode to Export.
    Click(FForm->dataEntryPage->exportLink);  // "Exportar Dados"
    // Hides the menu that the link opened, so it does not stay open.
    FForm->dataEntryPage->fileFormatMenu->hide();
    QVERIFY(FForm->dataEntryPage->pendingTransfer == TDataEntryPage::TFileTransfer::Export);
    // A bare name, to which ".csv" is added.
    Host().FileAnswers = {FilePath("dados").toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
    ExpectNoErrors();
    // One save dialog, offering both CSV forms.
    QCOMPARE(Host().FileDialogs, std::vector<std::string>{std::string("save: ") + kCsvFileTypes});
    // The form offered first: ";" with decimal commas.
    QCOMPARE(ReadText(FilePath("dados.csv")),
             U("Tempo;Log N;Nota\n0;5,2;\"a;b\"\n1;4,8;\"diz \"\"oi\"\"\"\n2;4,1;\"linha 1\nlinha 2\"\n"));

    // Clears the grid, then sets the labels so that the grid stands for a loaded profile.
    Click(FForm->dataEntryPage->clearDataLink);
    FForm->dataEntryPage->profileNameLabel->setText("Curva 1");
    FForm->dataEntryPage->profileIdLabel->setText("1");
    Host().SaveAnswers = {TSaveChoice::Discard};  // the emptied grid stands for profile 1 now
    // The link sets Import mode, seen in the check below.
    Click(FForm->dataEntryPage->importLink);  // "Importar Dados"
    FForm->dataEntryPage->fileFormatMenu->hide();
    QVERIFY(FForm->dataEntryPage->pendingTransfer == TDataEntryPage::TFileTransfer::Import);
    Host().FileAnswers = {FilePath("dados.csv").toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
    ExpectNoErrors();
    // The open dialog offers only CSV files.
    QCOMPARE(Host().FileDialogs.back(), std::string("open: Arquivos CSV (.csv)|*.csv"));
    // Read back in the form found in the file, its decimal commas become the grid's points.
    QString withPoints = table;
    // Only the commas of numbers change; the multi-line and quoted cells return as they were.
    withPoints.replace("5,2", "5.2").replace("4,8", "4.8");
    QCOMPARE(Show(Grid()), withPoints);
    // The imported table is no stored profile.
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("--"));
  }

  // Files as lab spreadsheets write them: the separator and the decimal mark are found in the file,
  // shown in a preview (the first rows split as they will be read), and may be changed there.
  void csvImportFindsTheFormAndShowsIt_data() {
    QTest::addColumn<QByteArray>("content");
    // Two characters: the separator and the decimal mark.
    QTest::addColumn<QString>("found");      // separator and decimal mark, "t" for tab
    // An empty answer accepts the form found.
    QTest::addColumn<QString>("answer");     // "" takes the form found, "cancel", or a form
    // The preview always shows the form found, even when another form is chosen.
    QTest::addColumn<QString>("previewed");  // the rows the preview showed, in the form found
    QTest::addColumn<QString>("grid");
    // The table expected from each form of the same data.
    const QString tempo = "|Tempo [h]|Log N\n1|0|2.95\n2|1.5|3.10";
    // Commas as separators, points as decimals, CRLF line ends.
    QTest::newRow("English spreadsheet") << QByteArray("Tempo [h],Log N\r\n0,2.95\r\n1.5,3.10\r\n") << ",." << ""
                                         << tempo << tempo;
    // Semicolons and decimal commas; the grid gets points.
    QTest::newRow("Portuguese spreadsheet") << QByteArray("Tempo [h];Log N\r\n0;2,95\r\n1,5;3,10\r\n") << ";," << ""
                                            << tempo << tempo;
    // Tabs as separators.
    QTest::newRow("tab separated") << QByteArray("Tempo [h]\tLog N\n0\t2.95\n1.5\t3.10\n") << "t." << "" << tempo
                                   << tempo;
    // A single column with decimal commas is read as the semicolon form.
    QTest::newRow("one column only") << QByteArray("Log N\n2,95\n3,1\n") << ";," << ""
                                     << "|Log N\n1|2.95\n2|3.1" << "|Log N\n1|2.95\n2|3.1";
    // With ";" chosen, each line stays one cell and the comma is not split, so "0,2.95" becomes a
    // single value.
    QTest::newRow("separator changed in the preview")
        << QByteArray("Tempo [h],Log N\n0,2.95\n") << ",." << ";." << "|Tempo [h]|Log N\n1|0|2.95"
        << "|Tempo [h],Log N\n1|0,2.95";
    // A point as the decimal mark leaves "2,95" as text, since the comma is not taken as a
    // decimal.
    QTest::newRow("decimal mark changed in the preview")
        << QByteArray("A;B\n0;2,95\n") << ";," << ";." << "|A|B\n1|0|2.95" << "|A|B\n1|0|2,95";
    // Cancelling in the preview leaves the grid as filled.
    QTest::newRow("cancelled in the preview") << QByteArray("X,Y\n7,8\n") << ",." << "cancel" << "|X|Y\n1|7|8"
                                              << "|A|B\n1|1|2";
  }

  void csvImportFindsTheFormAndShowsIt() {
    QFETCH(QByteArray, content);
    QFETCH(QString, found);
    QFETCH(QString, answer);
    QFETCH(QString, previewed);
    QFETCH(QString, grid);
    // Turns the two-character form into a CsvFormat, with "t" meaning a tab.
    auto form = [](const QString& text) {
      return CsvFormat{text[0] == 't' ? '\t' : text[0].toLatin1(), text[1].toLatin1()};
    };
    // The file is written in the row's own form before the import.
    WriteTestFile("lab.csv", content);
    Fill(Grid(), "|A|B\n1|1|2");
    // Clears the history, so the filled grid starts without any steps.
    FForm->dataEntryPage->undoStack->clear();
    // nullopt cancels the preview; a given form replaces the one found.
    if (answer == "cancel") Host().CsvFormatAnswers = {std::nullopt};
    else if (!answer.isEmpty()) Host().CsvFormatAnswers = {form(answer)};
    ImportCsvFile("lab.csv");
    ExpectNoErrors();
    // One preview per import.
    QCOMPARE(Host().CsvPreviews.size(), std::size_t(1));
    // The record of the preview the host showed.
    const TScriptedHost::CsvImportPreview& preview = Host().CsvPreviews.front();
    QCOMPARE(preview.FileName, FilePath("lab.csv").toStdString());
    // The form found in the file, before any change made in the preview.
    QVERIFY(preview.Found == form(found));
    // The preview's split of the file raised no error.
    QCOMPARE(QString::fromStdString(preview.Shown.Error), QString());
    // A scratch grid parented to the data grid, used only to build the expected preview table.
    auto* shown = new QTableWidget(Grid());
    Fill(shown, previewed);
    const TextTable expectedPreview = GridTable(shown);
    // Compared as CSV text, so the two tables are compared as plain strings.
    QCOMPARE(QString::fromStdString(FormatCsv(preview.Shown.Rows)), QString::fromStdString(FormatCsv(expectedPreview)));
    // The grid after the import, in the form chosen.
    QCOMPARE(Show(Grid()), grid);
  }

  // Export in either spreadsheet form, picked in the save dialog and offered first next time;
  // text cells that a spreadsheet program would run are neutralised in the file and come back as
  // they were.
  void csvExportFormsAndFormulaCellsRoundTrip_data() {
    // 0 is the semicolon-and-comma form, 1 the comma-and-point form.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    // Cells beginning with "=" or "@" get a leading apostrophe. The HYPERLINK cell is also quoted
    // and its quotes doubled. A number such as "-3,1" is written unchanged.
    QTest::newRow("Portuguese form") << 0
                                     << U("Tempo [h];Log N;Nota\n0;2,95;'=cmd|' /C calc'!A0\n1,5;-3,1;'@SUM(1+1)\n"
                                          "2;4;\"'=HYPERLINK(\"\"http://x.invalid\"\";\"\"y\"\")\"\n");
    // The same cells in the comma-and-point form; the numbers use points.
    QTest::newRow("English form") << 1
                                  << U("Tempo [h],Log N,Nota\n0,2.95,'=cmd|' /C calc'!A0\n1.5,-3.1,'@SUM(1+1)\n"
                                       "2,4,\"'=HYPERLINK(\"\"http://x.invalid\"\";\"\"y\"\")\"\n");
  }

  void csvExportFormsAndFormulaCellsRoundTrip() {
    QFETCH(int, type);
    QFETCH(QString, file);
    // The Nota cells of rows 1 and 3 are empty here and set below.
    Fill(Grid(), U("|Tempo [h]|Log N|Nota\n1|0|2.95|\n2|1.5|-3.1|@SUM(1+1)\n3|2|4|"));
    SetGridCell(Grid(), 3, 1, "=cmd|' /C calc'!A0");  // holds the cell separator of Fill's text
    // A cell with quotes and a semicolon.
    SetGridCell(Grid(), 3, 3, "=HYPERLINK(\"http://x.invalid\";\"y\")");
    // Kept to compare against after the round trip.
    const QString shown = Show(Grid());
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Export;
    Host().FileAnswers = {FilePath("dados").toStdString()};
    // The form picked in the save dialog.
    Host().FileTypeAnswers = {type};
    FForm->dataEntryPage->csvAction->trigger();
    ExpectNoErrors();
    // The first dialog offered form 0 first.
    QCOMPARE(Host().OfferedFileTypes, std::vector<int>{0});
    QCOMPARE(ReadText(FilePath("dados.csv")), file);
    // The picked form is handed to the host to keep for the next export.
    QVERIFY(Host().KeptCsvForm == (type == 0 ? kCsvSemicolonComma : kCsvCommaPoint));

    // The form picked is offered first the next time.
    Host().FileAnswers = {FilePath("outra").toStdString()};
    // No file type is queued now; the form offered first is the one written.
    FForm->dataEntryPage->csvAction->trigger();
    // The second dialog offered the form picked the first time.
    QCOMPARE(Host().OfferedFileTypes, (std::vector<int>{0, type}));
    QCOMPARE(ReadText(FilePath("outra.csv")), file);

    // Imported again, the cells are what they were.
    Click(FForm->dataEntryPage->clearDataLink);
    // The apostrophes added on export are gone after the import.
    ImportCsvFile("dados.csv");
    QCOMPARE(Show(Grid()), shown);
    ExpectNoErrors();
  }

  // Numbers from a lab file survive import, saving as a profile, loading, export in either form
  // and import again.
  void csvDataSurviveSaveAndBothExportForms() {
    // English form, CRLF line ends, and a negative value.
    WriteTestFile("lab.csv", "Tempo [h],Log N\r\n0,2.95\r\n1.5,3.1\r\n24,-0.5\r\n");
    TDataEntryPage* page = FForm->dataEntryPage;
    const QString table = "|Tempo [h]|Log N\n1|0|2.95\n2|1.5|3.1\n3|24|-0.5";
    // Import, then save as a profile called "Lab".
    ImportCsvFile("lab.csv");
    QCOMPARE(Show(Grid()), table);
    Host().InputAnswers = {std::string("Lab")};
    Click(page->saveProfileLink);
    QCOMPARE(Host().Messages, std::vector<std::string>{"Dados inseridos com sucesso!"});
    Click(page->clearDataLink);
    // Finds the new profile's entry by its name between the separators.
    const QList<QListWidgetItem*> saved = page->profileList->findItems("|Lab|", Qt::MatchContains);
    QCOMPARE(saved.size(), 1);
    SelectProfile(page->profileList->row(saved.front()));
    // Loads the selected profile through the page's own slot, wrapped like a user action.
    Run(&TDataEntryPage::onProfileDoubleClicked);
    QCOMPARE(Show(Grid()), table);
    // Writes both forms in turn to "volta.csv", each round overwriting the file.
    for (int type : {0, 1}) {
      page->pendingTransfer = TDataEntryPage::TFileTransfer::Export;
      Host().FileAnswers = {FilePath("volta").toStdString()};
      Host().FileTypeAnswers = {type};
      page->csvAction->trigger();
      // Clearing after loading asks about unsaved data; Discard answers it.
      Host().SaveAnswers = {TSaveChoice::Discard};
      Click(page->clearDataLink);
      // "volta" was given without an extension, so ".csv" was added.
      ImportCsvFile("volta.csv");
      QCOMPARE(Show(Grid()), table);
      // The form found on import is the one that was exported.
      QVERIFY(Host().CsvPreviews.back().Found == (type == 0 ? kCsvSemicolonComma : kCsvCommaPoint));
    }
    ExpectNoErrors();
  }

  void csvImportOfCrLfLinesWithoutAFinalLineEnd() {
    QFile file(FilePath("crlf.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // CRLF line ends and no final line end after the last row.
    file.write("X;Y\r\n1;2\r\n3;4");
    file.close();
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
    Host().FileAnswers = {FilePath("crlf.csv").toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
    ExpectNoErrors();
    // The last row "3;4" is read even without a line end.
    QCOMPARE(Show(Grid()), QString("|X|Y\n1|1|2\n2|3|4"));
  }

  void cancelledOrFailingFileCommandsLeaveTheGrid() {
    const QString table = "|A|B\n1|1|2";
    Fill(Grid(), table);
    // Import mode for all four triggers below.
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
    QFile bad(FilePath("falsa.xlsx"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // A file with the spreadsheet extension that is not a spreadsheet.
    bad.write("isto não é uma planilha");
    bad.close();
    // The answers are taken in order: cancelled CSV, cancelled spreadsheet, a CSV that does not
    // exist, and the false spreadsheet.
    Host().FileAnswers = {std::nullopt, std::nullopt, FilePath("falta.csv").toStdString(),
                          FilePath("falsa.xlsx").toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
    FForm->dataEntryPage->excelAction->trigger();
    FForm->dataEntryPage->csvAction->trigger();
    FForm->dataEntryPage->excelAction->trigger();
    // None of the four changed the grid.
    QCOMPARE(Show(Grid()), table);
    // The cancellations raise no error; the two failing reads raise one each.
    QCOMPARE(Host().Errors.size(), std::size_t(2));
    // The error names the missing file.
    QVERIFY(QString::fromStdString(Host().Errors[0]).contains(FilePath("falta.csv")));
    QVERIFY(QString::fromStdString(Host().Errors[1]).contains(FilePath("falsa.xlsx")));
    QVERIFY(Host().Messages.empty());

    // An export into a folder that does not exist says so and writes nothing.
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Export;
    Host().FileAnswers = {FilePath("nada/dados").toStdString()};
    FForm->dataEntryPage->csvAction->trigger();
    QCOMPARE(Host().Errors.size(), std::size_t(3));
    // The error gives the name with ".csv" added.
    QVERIFY(QString::fromStdString(Host().Errors[2]).contains(FilePath("nada/dados.csv")));
    // No success message after the failure.
    QVERIFY(Host().Messages.empty());
  }

  void spreadsheetRoundTrip() {
    // An accented text and one value with a decimal comma.
    const QString table = U("|Tempo|Log N|Nota\n1|0|5.2|ação\n2|1|4,8|x");
    Fill(Grid(), table);
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Export;
    Host().FileAnswers = {FilePath("planilha").toStdString()};
    // The file is written as "planilha.xlsx".
    FForm->dataEntryPage->excelAction->trigger();
    ExpectNoErrors();
    // The save dialog offers ".xlsx" only.
    QCOMPARE(Host().FileDialogs, std::vector<std::string>{"save: Arquivos do excel (.xlsx)|*.xlsx"});

    Click(FForm->dataEntryPage->clearDataLink);
    FForm->dataEntryPage->pendingTransfer = TDataEntryPage::TFileTransfer::Import;
    Host().FileAnswers = {FilePath("planilha.xlsx").toStdString()};
    // Reads back the spreadsheet just written.
    FForm->dataEntryPage->excelAction->trigger();
    ExpectNoErrors();
    // The open dialog accepts ".xls" and ".xlsx".
    QCOMPARE(Host().FileDialogs.back(), std::string("open: Arquivos do excel (.xls)|*.xls;*.xlsx"));
    // "5.2", "4,8" and "ação" come back as they were; no decimal conversion is made.
    QCOMPARE(Show(Grid()), table);
  }

  // The report's result grid goes out in both formats from its own buttons.
  void resultGridExports() {
    // The report grid has an empty row-number column; its data rows are headed by blanks.
    Fill(FForm->reportPage->resultGrid, U("|Parâmetro|Valor|Erro\n|a|1.0234|0.01\n|b|0.4987|0.002"));
    // The same name for both exports; each gets its own extension.
    Host().FileAnswers = {FilePath("relatorio").toStdString(), FilePath("relatorio").toStdString()};
    // Each button exports directly, with no format menu or mode.
    emit FForm->reportPage->exportCsvButton->clicked();
    emit FForm->reportPage->exportExcelButton->clicked();
    ExpectNoErrors();
    // CSV first, then the spreadsheet, each from its own save dialog.
    QCOMPARE(Host().FileDialogs,
             (std::vector<std::string>{std::string("save: ") + kCsvFileTypes, "save: Arquivos do excel (.xlsx)|*.xlsx"}));
    // The CSV uses ";" and decimal commas, so "1.0234" becomes "1,0234". No row-number column is
    // written.
    QCOMPARE(ReadText(FilePath("relatorio.csv")), U("Parâmetro;Valor;Erro\na;1,0234;0,01\nb;0,4987;0,002\n"));
    // Reads the first sheet of the written spreadsheet back as rows of text.
    const std::vector<std::vector<std::string>> sheet = ReadFirstSheet(FilePath("relatorio.xlsx").toStdString());
    const std::vector<std::vector<std::string>> expected{
        {"Parâmetro", "Valor", "Erro"}, {"a", "1.0234", "0.01"}, {"b", "0.4987", "0.002"}};
    QCOMPARE(sheet, expected);
    // One success message per export.
    QCOMPARE(Host().Messages.size(), std::size_t(2));
  }
};

// Creates the application object and runs every private slot in turn, with init and cleanup around
// each.
QTEST_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
