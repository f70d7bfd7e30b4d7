// The main window: start-up from a database, page windows and their nesting, the refresh after
// data entry, language switching, the settings commands and errors raised by handlers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChartView>
#include <QTextBrowser>
#include <QTextDocument>

#include <functional>
#include <memory>

#include <sqlite3.h>

#include "clicklabel.h"
#include "databasestore.h"
#include "support.h"
#include "tactioninterpreter.h"
#include "tst_suites.h"
#include "dataentrypage.h"
#include "gridtable.h"
#include "profilecatalog.h"
#include "developmentpage.h"
#include "equationlibrary.h"
#include "helppage.h"
#include "mainwindow.h"
#include "reporttext.h"
#include "primarymodelspage.h"
#include "reportpage.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "syntaxpage.h"
#include "translations.h"

namespace {

// Collects the text of each row in order, so a whole list can be compared with one QCOMPARE; an
// empty list gives an empty QStringList.
QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Same as the list overload but for combo boxes; it reads itemText, so a placeholder text shown
// while no item is chosen is not part of the result.
QStringList Items(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// What a page window looked like while it was open.
struct OpenedWindow {
  // Object name of the scroll area that was shown, such as "ScrollBox1" for the data-entry page in
  // the link table below.
  QString Panel;
  // Window title as it was when the runner ran; the link table expects it empty for every page
  // except data entry.
  QString Title;
  // True when the panel had been moved into the dialog, as opposed to still living in the main
  // window.
  bool PanelInWindow = false;
  // Taken with isVisibleTo(&window), which asks whether the panel would be visible within the
  // dialog, so it works even though the recording runner never shows the dialog.
  bool PanelVisible = false;
};

}  // namespace

// init builds a fresh window before every test slot and cleanup takes it down afterwards, so each
// test starts from the same two-profile, two-equation database in Portuguese.
class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  // Stands in for the user: it records errors, messages, confirmations and inputs, and answers
  // dialogs from queued lists such as FileAnswers and ConfirmAnswers.
  std::unique_ptr<TScriptedHost> FHost;
  // The database file the window opens; its Path() is passed to the window and Exec changes it
  // behind the window's back.
  std::unique_ptr<TTestDatabase> FDatabase;
  std::unique_ptr<TDatabaseStore> FStore;
  // The window holds references to *FHost and *FStore, so it has to be destroyed before them;
  // cleanup resets it first for that reason.
  std::unique_ptr<TMainWindow> FForm;
  // One entry per page window run by the recording runner, in the order they ran; cleared each
  // time a form is opened.
  std::vector<OpenedWindow> FOpened;

  // A window over a database with two profiles and two equations, whose page windows are only
  // recorded, never run.
  void OpenForm() {
    // A new host each time, so errors and messages left by an earlier form in the same test do not
    // show up in this one's checks.
    FHost = std::make_unique<TScriptedHost>();
    FDatabase = std::make_unique<TTestDatabase>();
    // The profile lists show these rows as "1|Curva 1|2-3" and the data sources as "2 parâmetros /
    // 3 linhas", so the third value is read as the parameter count and the second as the row
    // count; the last column holds the parameter names split by '|'.
    FDatabase->Exec(
        "INSERT INTO perfis VALUES(1,3,2,'Curva 1','Tempo|Log N');"
        "INSERT INTO perfis VALUES(2,4,3,'Curva 2','A|B|C');"
        "INSERT INTO equacoes VALUES(1,'Linear','y = a + b*x');"
        "INSERT INTO equacoes VALUES(2,'Exp','y = a*exp(b*x)');");
    FStore = std::make_unique<TDatabaseStore>();
    // Start-up happens in the constructor, which is why StartupFailed and the lists can be checked
    // straight after it.
    FForm = std::make_unique<TMainWindow>(*FHost, *FStore, FDatabase->Path());
    FOpened.clear();
    // Replaces the modal loop: a page window is never executed, only recorded while its panel is
    // inside it; the main window moves the panel home after the runner returns.
    FForm->SetModalRunner([this](QDialog& window, QScrollArea* panel) { Record(window, panel); });
  }

  void Record(QDialog& window, QScrollArea* panel) {
    // The state is taken here because after the runner returns the panel is moved back to the main
    // window and hidden.
    FOpened.push_back({panel->objectName(), window.windowTitle(), panel->parentWidget() == &window,
                       panel->isVisibleTo(&window)});
  }

  void ExpectNoDialogs() {
    // The ternary avoids calling front() on an empty vector just to build the failure text.
    QVERIFY2(FHost->Errors.empty(), FHost->Errors.empty() ? "" : FHost->Errors.front().c_str());
    QVERIFY(FHost->Messages.empty());
    // Unexpected collects host calls the script had no answer for; printing the first makes a
    // failure say which one.
    QVERIFY2(FHost->Unexpected.empty(), FHost->Unexpected.empty() ? "" : FHost->Unexpected.front().c_str());
  }

  // Every page panel is back in the main window, hidden, when no page window is open.
  void ExpectPanelsHome() {
    // OpenPanels lists the panels currently shown in page windows; none may be left after the
    // runner returns.
    QVERIFY(FForm->OpenPanels().empty());
    // All eight page panels, each of which must be parented to the main window and hidden again.
    for (QScrollArea* panel : std::initializer_list<QScrollArea*>{FForm->dataEntryPage, FForm->secondaryPage, FForm->syntaxPage, FForm->developmentPage,
                               FForm->reportPage, FForm->primaryPage, FForm->helpPage, FForm->settingsPage}) {
      QCOMPARE(panel->parentWidget(), FForm.get());
      QVERIFY2(panel->isHidden(), qPrintable(panel->objectName()));
    }
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() {
    // The language is global (CurrentLanguage) and outlives the window, so a test that switched to
    // English would otherwise leave the next test in English.
    UseLanguage(TLanguage::Portuguese);
    // Teardown order: the window first, then the store, database and host it refers to.
    FForm.reset();
    FStore.reset();
    FDatabase.reset();
    FHost.reset();
  }

  // A wheel turn over a combo box that has not been clicked into scrolls the page, on every page
  // that has one, and leaves the box's choice alone; a box with the focus takes the turn.
  void wheelOverAnUnfocusedComboBoxScrollsThePage() {
    // Pointers to the member functions that open each page, paired with a name used only in
    // failure messages.
    const std::vector<std::pair<const char*, void (TMainWindow::*)()>> pages = {
        {"development", &TMainWindow::showDevelopment},
        {"primary", &TMainWindow::showPrimaryModels},
        {"secondary", &TMainWindow::showSecondaryModels},
        {"settings", &TMainWindow::showSettings}};
    int boxesTried = 0, boxesScrolled = 0;
    bool focusedBoxTurned = false;
    // Sends one wheel notch at the centre of a widget; an angle delta of -120 on the y axis is one
    // standard notch turned toward the user, which scrolls down and moves a combo box to its next
    // item.
    auto wheel = [](QWidget* target) {
      const QPointF at(target->width() / 2.0, target->height() / 2.0);
      // No pixel delta, no scroll phase and not inverted, so only the angle delta drives the
      // result.
      QWheelEvent turn(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      // sendEvent delivers the event synchronously to the box, so the outcome can be checked on
      // the next line.
      QApplication::sendEvent(target, &turn);
    };
    for (const auto& [name, show] : pages) {
      // The name is copied into the lambda with an init-capture, which works whatever the language
      // standard says about capturing structured bindings.
      FForm->SetModalRunner([&, name = name](QDialog& window, QScrollArea* page) {
        // A small window makes most pages taller than it, so the scroll bar has a range to move
        // in.
        window.resize(420, 260);
        window.show();
        window.activateWindow();
        // Focus changes only take effect in the active window, so the hasFocus checks below would
        // be meaningless without waiting for activation.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QComboBox* box : page->findChildren<QComboBox*>()) {
          // A hidden box can not be under the mouse, so it is skipped.
          if (!box->isVisible()) continue;
          // Moving the focus to the page guarantees the box starts unfocused, as a box the user
          // has not clicked into.
          page->setFocus();
          QVERIFY(!box->hasFocus());
          // Starting from the top means any scroll caused by the wheel shows up as a value above
          // zero.
          page->verticalScrollBar()->setValue(0);
          const int index = box->currentIndex();
          wheel(box);
          // A page that fits its window has nothing to scroll; the box still keeps its choice.
          if (page->verticalScrollBar()->maximum() > 0) {
            // The page must have taken the turn that the unfocused box ignored.
            QVERIFY2(page->verticalScrollBar()->value() > 0, qPrintable(QString(name) + ": " + box->objectName()));
            ++boxesScrolled;
          }
          // Whether the page scrolled or not, the box keeps its choice.
          QCOMPARE(box->currentIndex(), index);
          // A real wheel turn would give a box with the wheel focus policy the focus first.
          QVERIFY2(box->focusPolicy() != Qt::WheelFocus, name);
          ++boxesTried;
          // Done once, on the first box with at least two items: from index 0, with the focus, one
          // notch down must move it to index 1.
          if (box->count() > 1 && !focusedBoxTurned) {
            box->setCurrentIndex(0);
            box->setFocus();
            wheel(box);
            QCOMPARE(box->currentIndex(), 1);
            focusedBoxTurned = true;
          }
        }
        // Hidden again so the next page's window does not open over it.
        window.hide();
      });
      (FForm.get()->*show)();
    }
    // Across the four pages at least two boxes were tried and at least one page actually scrolled,
    // so the loop could not pass by finding nothing.
    QVERIFY(boxesTried >= 2);
    QVERIFY(boxesScrolled >= 1);
    QVERIFY(focusedBoxTurned);
  }

  void startUpFillsTheListsFromTheDatabase() {
    QVERIFY(!FForm->StartupFailed());
    ExpectNoDialogs();
    // Each profile item reads id, name, then parameter count and row count joined by '-'.
    const QStringList profiles{"1|Curva 1|2-3", "2|Curva 2|3-4"};
    QCOMPARE(Items(FForm->dataEntryPage->profileList), profiles);
    QCOMPARE(Items(FForm->primaryPage->profileList), profiles);
    QCOMPARE(Items(FForm->secondaryPage->profileList), profiles);
    // The data sources name the same profiles as "name - parameters / rows" in Portuguese.
    const QStringList sources{QString::fromUtf8("Curva 1 - 2 parâmetros / 3 linhas"),
                              QString::fromUtf8("Curva 2 - 3 parâmetros / 4 linhas")};
    QCOMPARE(Items(FForm->developmentPage->dataSourceBox), sources);
    QCOMPARE(Items(FForm->secondaryPage->dynamicSourceBox), sources);
    // Params holds, for each profile in order, its id followed by its '|'-separated parameter
    // names.
    QCOMPARE(FForm->Profiles().Params(), (std::vector<std::string>{"1", "Tempo|Log N", "2", "A|B|C"}));
    const QStringList equations{"1|Linear|y = a + b*x", "2|Exp|y = a*exp(b*x)"};
    QCOMPARE(Items(FForm->developmentPage->equationList), equations);
    QCOMPARE(Items(FForm->primaryPage->equationList), equations);
    // Loading both equation lists leaves the combo boxes with one item per equation.
    for (QComboBox* combo : {FForm->developmentPage->compareEquationBox, FForm->primaryPage->compareEquationBox, FForm->secondaryPage->dynamicEquationBox, FForm->secondaryPage->modelBox})
      QCOMPARE(Items(combo), (QStringList{"Linear", "Exp"}));
    // A fresh grid carries a default parameter header before any profile is loaded.
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 0), QString::fromUtf8("Parâmetro X"));
    QCOMPARE(FForm->dataEntryPage->dataGrid->rowCount(), 1);  // one data row under the headers
    // The main window keeps its designed size at start-up.
    QCOMPARE(FForm->size(), QSize(900, 580));
    QCOMPARE(FForm->startPage->parentWidget(), FForm.get());
    QCOMPARE(FForm->windowTitle(), QString("Parvela"));
    // Both gradient tables are built at start-up; the close link empties them again, as the last
    // test checks.
    QCOMPARE(FForm->itemGradient.size(), std::size_t(50));
    QCOMPARE(FForm->gridRowGradient.size(), std::size_t(24));
  }

  // The cards clip long names, so every item of the owner-drawn lists shows its whole text on hover.
  void listItemsShowTheirWholeTextAsTooltips() {
    // Tooltips are HTML; QTextDocument turns them into plain text, where a line break comes out as
    // U+2028, so it is replaced with '\n' to compare with ordinary strings.
    auto tip = [](const QListWidgetItem* item) {
      QTextDocument document;
      document.setHtml(item->toolTip());
      return document.toPlainText().replace(QChar::LineSeparator, '\n');
    };
    // The three profile lists share one tooltip format: the name, then counts written out.
    for (QListWidget* list : {FForm->dataEntryPage->profileList, FForm->primaryPage->profileList, FForm->secondaryPage->profileList}) {
      QCOMPARE(tip(list->item(0)), QString::fromUtf8("Curva 1\n2 parâmetros, 3 linhas"));
      QCOMPARE(tip(list->item(1)), QString::fromUtf8("Curva 2\n3 parâmetros, 4 linhas"));
    }
    for (QListWidget* list : {FForm->developmentPage->equationList, FForm->primaryPage->equationList}) {
      QCOMPARE(tip(list->item(0)), QString("Linear\ny = a + b*x"));
      QCOMPARE(tip(list->item(1)), QString("Exp\ny = a*exp(b*x)"));
    }
    // Lists filled again after the data-entry page keep their tooltips, for new items too.
    const QString longName = QString("Perfil de nome longo demais para o cartão da lista, ").repeated(3).trimmed();
    // Written straight into the database, so only the reload after the data-entry window closes
    // can make it appear; the name holds no quote, so the concatenated SQL stays valid.
    FDatabase->Exec("INSERT INTO perfis VALUES(3,1,2,'" + longName.toStdString() + "','A|B');");
    // The recording runner does not run the window, but the reload that follows its close still
    // takes place.
    FForm->showDataEntry();
    QCOMPARE(FForm->dataEntryPage->profileList->count(), 3);
    // Row (3,1,2,...) shows as "2 parâmetros, 1 linhas", the same column order as the start-up
    // rows.
    QCOMPARE(tip(FForm->dataEntryPage->profileList->item(2)), longName + QString::fromUtf8("\n2 parâmetros, 1 linhas"));
    ExpectNoDialogs();
  }

  void databaseFileFromTheCommandLine_data() {
    // Each row gives a whole command line, program name first, and the path expected back; an
    // empty QString means no path was given.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    // Relative paths are expected to be resolved against the current directory.
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{"parvela"} << QString();
    QTest::newRow("absolute") << QStringList{"parvela", "--db", "/data/lab.s3db"} << "/data/lab.s3db";
    QTest::newRow("relative") << QStringList{"parvela", "--db", "lab.s3db"} << here + "/lab.s3db";
    QTest::newRow("joined") << QStringList{"parvela", "--db=/data/lab.s3db"} << "/data/lab.s3db";
    // When --db appears twice the last value wins, and an unrelated option between them is
    // ignored.
    QTest::newRow("the last one") << QStringList{"parvela", "--db", "/a.s3db", "--time-first-window", "--db", "/b.s3db"}
                                  << "/b.s3db";
    // --db as the last argument has no value and gives no path.
    QTest::newRow("without a file") << QStringList{"parvela", "--db"} << QString();
    // The argument after --db is taken as the file name even when it looks like the option itself.
    QTest::newRow("a file named --db") << QStringList{"parvela", "--db", "--db"} << here + "/--db";
  }
  void databaseFileFromTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(DatabasePathFromArguments(arguments), path);
  }

  void databaseChosenOnTheSettingsPageIsRemembered() {
    // The temporary directory and its files are removed when it goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    const QString settings = dir.filePath("parvela.ini");
    // Points the window at a settings file of its own, so the test neither reads nor writes the
    // user's real settings.
    FForm->SetSettingsFile(settings);
    // Nothing chosen yet: the usual place, unless --db says otherwise.
    QCOMPARE(DatabasePathToUse({"parvela"}, settings), QString());
    // A second valid database with one profile, different from the form's own.
    TTestDatabase other;
    other.Exec("INSERT INTO perfis VALUES(1,2,2,'Outro','P|Q');");
    // The next file dialog answers with this path.
    FHost->FileAnswers = {other.Path().toStdString()};
    // Emitting clicked runs the same handler a real click on the link would.
    emit FForm->settingsPage->chooseDatabaseLink->clicked();
    QVERIFY2(FHost->Errors.empty(), FHost->Errors.empty() ? "" : FHost->Errors.front().c_str());
    // The settings page shows the path it now uses.
    QCOMPARE(FForm->settingsPage->databasePathLabel->text(), other.Path());
    // The next start uses it, --db still wins, and a file that has gone is not used.
    QCOMPARE(DatabasePathToUse({"parvela"}, settings), other.Path());
    QCOMPARE(DatabasePathToUse({"parvela", "--db", "/data/lab.s3db"}, settings), QString("/data/lab.s3db"));
    // The file disappears while the setting still names it.
    QVERIFY(QFile::remove(other.Path()));
    QCOMPARE(DatabasePathToUse({"parvela"}, settings), QString());
    // A refused file is not remembered.
    QTemporaryDir elsewhere;
    // A zero-length file, which the window refuses.
    const QString empty = elsewhere.filePath("vazio.s3db");
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FHost->FileAnswers = {empty.toStdString()};
    emit FForm->settingsPage->chooseDatabaseLink->clicked();
    // Exactly one error reports the refused file.
    QCOMPARE(FHost->Errors.size(), size_t(1));
    // The setting still holds the earlier path, even though that file was deleted above: a missing
    // file is skipped when the setting is read, and a refused one is never stored.
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value(kDatabaseSetting).toString(), other.Path());
  }

  void unusableDatabaseEndsWithOneMessage_data() {
    // 0 is a missing file, 1 an empty file, 2 an SQLite file holding only an unrelated table.
    QTest::addColumn<int>("kind");
    QTest::newRow("missing file") << 0;
    QTest::newRow("file without tables") << 1;
    QTest::newRow("another program's database") << 2;
  }
  void unusableDatabaseEndsWithOneMessage() {
    QFETCH(int, kind);
    // A host, store and window of the test's own, so the failure does not touch the fixture's
    // form.
    TScriptedHost host;
    QTemporaryDir dir;
    // Inside an empty temporary directory, so for kind 0 nothing exists at that path.
    const QString path = dir.path() + "/parvela.s3db";
    if (kind == 1) {
      QFile empty(path);
      // Opening for writing creates the file with zero length; it is closed when it leaves scope.
      QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    if (kind == 2) {
      // A valid SQLite database whose only table is not one the program uses.
      sqlite3* db = nullptr;
      QCOMPARE(sqlite3_open(path.toStdString().c_str(), &db), SQLITE_OK);
      QCOMPARE(sqlite3_exec(db, "CREATE TABLE notas(id INTEGER, texto TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    QByteArray before;
    // Snapshot of the file before start-up; for a missing file the open fails and the snapshot
    // stays empty.
    if (QFile file(path); file.open(QIODevice::ReadOnly)) before = file.readAll();
    TDatabaseStore store;
    TMainWindow form(host, store, path);
    // The constructor reports the failure instead of throwing, and exactly one error dialog is
    // shown.
    QVERIFY(form.StartupFailed());
    QCOMPARE(host.Errors.size(), std::size_t(1));
    QVERIFY(host.Messages.empty());
    const QString message = QString::fromStdString(host.Errors.front());
    // The message begins with the connection-error text and names the path that was tried.
    QVERIFY2(message.startsWith(QString::fromUtf8("Erro de conexão ao banco de dados")), qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
    QCOMPARE(QFile::exists(path), kind != 0);  // a missing file is not created
    // Nor is a file that is not the program's database written to.
    if (QFile file(path); file.open(QIODevice::ReadOnly)) QCOMPARE(file.readAll(), before);
  }

  // A damaged file is refused unless the user agrees to read it; then the window says so and the
  // file is never written.
  void damagedDatabaseIsReadOnlyOnlyWhenTheUserAgrees_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("refused") << false;
    QTest::newRow("read-only") << true;
  }
  void damagedDatabaseIsReadOnlyOnlyWhenTheUserAgrees() {
    QFETCH(bool, agree);
    // A database with one profile and many rows in dados, whose index dados_fid_rid is damaged
    // below.
    TTestDatabase database;
    database.Exec("INSERT INTO perfis VALUES(1,2,2,'Curva','x|y');");
    for (int i = 1; i <= 300; ++i)
      database.Exec("INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(i) + "," + std::to_string(i) + ",1," +
                    std::to_string(i) + ",2);");
    // The header of the index's first page overwritten, as a failing disk would leave it.
    QFile file(database.Path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The SQLite file header stores the page size big-endian at bytes 16 and 17; bytes 0x10 and
    // 0x00, for example, give 4096.
    const int pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    sqlite3* raw = nullptr;
    // A separate connection finds the index's root page number in sqlite_master; it is closed
    // before the file is rewritten.
    QCOMPARE(sqlite3_open(database.Path().toStdString().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = 'dados_fid_rid'", -1, &statement, nullptr);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    const int page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    // Pages are numbered from 1, so page p starts at (p-1)*pageSize; page 3 with 4096-byte pages
    // starts at 8192, and its first 64 bytes become 'Z'.
    bytes.replace((page - 1) * pageSize, 64, QByteArray(64, 'Z'));
    // The whole buffer is written back from the start, so only those 64 bytes differ from the file
    // SQLite wrote.
    file.seek(0);
    file.write(bytes);
    file.close();

    TScriptedHost host;
    // The one confirmation the window asks is answered with the row's choice.
    host.ConfirmAnswers = {agree};
    TDatabaseStore store;
    TMainWindow form(host, store, database.Path());
    // Damage leads to exactly one question, whatever the answer.
    QCOMPARE(host.Confirmations.size(), std::size_t(1));
    QCOMPARE(host.Confirmations[0].Caption, std::string("Banco de dados danificado"));
    const QString question = QString::fromStdString(host.Confirmations[0].Message);
    QVERIFY2(question.contains(QString::fromUtf8("está danificado")) && question.contains(".recover"), qPrintable(question));
    // Refusing ends start-up with one error; agreeing opens the file with no error at all.
    QCOMPARE(form.StartupFailed(), !agree);
    QCOMPARE(host.Errors.size(), std::size_t(agree ? 0 : 1));
    if (agree) {
      QVERIFY2(form.windowTitle().contains(QString::fromUtf8("danificado, somente leitura")), qPrintable(form.windowTitle()));
      // The profile table is not on the damaged page, so it still reads back normally.
      QCOMPARE(form.Profiles().Items(), std::vector<std::string>{"1|Curva|2-2"});
      // Every report, copy and export made from it carries the warning in its header.
      QStringList header;
      // SourceLines gives the label and value pairs of the report header; the warning must appear
      // in it exactly once.
      for (const auto& [label, value] : SourceLines(form.Results())) header << label + ": " + value;
      QVERIFY2(header.filter(QString::fromUtf8("Aviso: o banco de dados está danificado")).size() == 1,
               qPrintable(header.join('|')));
    }
    // In both cases the file on disk still equals the damaged bytes, so neither path wrote to it.
    if (QFile again(database.Path()); again.open(QIODevice::ReadOnly)) QCOMPARE(again.readAll(), bytes);
  }

  void startPageLinksOpenTheirPages_data() {
    // Each row gives the object name of a clickable label, the panel it must open and the title
    // that window must have.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("title");
    QTest::newRow("data entry") << "Label90" << "ScrollBox1" << "Entrada de dados - Parvela";
    QTest::newRow("primary models") << "Label91" << "ScrollBox6" << "";
    QTest::newRow("secondary models") << "Label93" << "ScrollBox2" << "";
    QTest::newRow("development") << "Label95" << "ScrollBox4" << "";
    QTest::newRow("settings") << "Label1" << "ScrollBox8" << "";
    QTest::newRow("help") << "Label96" << "ScrollBox7" << "";
    QTest::newRow("syntax picture") << "Image22" << "ScrollBox3" << "";
    QTest::newRow("report from development") << "Label31" << "ScrollBox5" << "";
    QTest::newRow("report from primary models") << "Label68" << "ScrollBox5" << "";
    QTest::newRow("report from secondary models") << "Label50" << "ScrollBox5" << "";
    QTest::newRow("data entry from development") << "Image18" << "ScrollBox1" << "Entrada de dados - Parvela";
  }
  void startPageLinksOpenTheirPages() {
    QFETCH(QString, link);
    QFETCH(QString, panel);
    QFETCH(QString, title);
    // findChild searches all descendants, which reaches labels on the page panels because those
    // are children of the main window while no page window is open.
    auto* label = FForm->findChild<TClickLabel*>(link);
    QVERIFY(label != nullptr);
    emit label->clicked();
    // One click opens one window and no other.
    QCOMPARE(FOpened.size(), std::size_t(1));
    QCOMPARE(FOpened[0].Panel, panel);
    QCOMPARE(FOpened[0].Title, title);
    QVERIFY(FOpened[0].PanelInWindow);
    QVERIFY(FOpened[0].PanelVisible);
    // After the runner returns, every panel is back home and no dialog was raised.
    ExpectPanelsHome();
    ExpectNoDialogs();
  }

  void reportNestsInsideTheDevelopmentWindow() {
    QDialog* outerWindow = nullptr;
    bool outerKeptPanel = false;
    std::vector<QScrollArea*> openDuringInner;
    // The runner is entered twice: the report link clicked inside the development run calls it
    // again for the report panel while the outer call is still on the stack.
    FForm->SetModalRunner([&](QDialog& window, QScrollArea* panel) {
      if (panel == FForm->developmentPage) {
        outerWindow = &window;
        emit FForm->developmentPage->reportLink->clicked();
        // Checked after the inner run has returned: the development panel is still shown in its
        // window, and the report panel has already gone home hidden.
        outerKeptPanel = FForm->developmentPage->parentWidget() == &window && FForm->developmentPage->isVisibleTo(&window) &&
                         FForm->reportPage->parentWidget() == FForm.get() && FForm->reportPage->isHidden();
      } else {
        // While the inner window runs, both panels are open, the outer one first.
        openDuringInner = FForm->OpenPanels();
        QCOMPARE(FForm->developmentPage->parentWidget(), outerWindow);
        // The inner panel sits in its own dialog while the outer panel stays in the outer one.
        QCOMPARE(panel->parentWidget(), &window);
      }
    });
    FForm->showDevelopment();
    // OpenPanels lists the outer panel before the nested one.
    QCOMPARE(openDuringInner, (std::vector<QScrollArea*>{FForm->developmentPage, FForm->reportPage}));
    QVERIFY(outerKeptPanel);
    ExpectPanelsHome();
  }

  void closingDataEntryClearsTheGridAndReloadsTheLists() {
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
      // The user types, loads a name and meanwhile the stored lists change.
      FForm->dataEntryPage->dataGrid->setRowCount(3);
      SetGridCell(FForm->dataEntryPage->dataGrid, 1, 1, "2.5");
      SetGridCell(FForm->dataEntryPage->dataGrid, 1, 0, "Tempo");
      FForm->dataEntryPage->profileNameLabel->setText("Curva 1");
      FForm->dataEntryPage->profileIdLabel->setText("1");
      // The stored lists change while the window is open, as another action could make them
      // change.
      FDatabase->Exec("INSERT INTO perfis VALUES(3,1,2,'Nova','X|Y'); INSERT INTO equacoes VALUES(3,'Quad','y = c');");
    });
    // Closing the data-entry window clears what was typed and reloads every list from the
    // database.
    emit FForm->dataEntryLink->clicked();
    // Back to one row with the default parameter headers, the typed value gone and the name and id
    // labels back to "--".
    QCOMPARE(FForm->dataEntryPage->dataGrid->rowCount(), 1);
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 0), QString::fromUtf8("Parâmetro X"));
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 2, 0), QString::fromUtf8("Parâmetro Y"));
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 0, 1), QString("1"));
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 1), QString());
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("--"));
    QCOMPARE(FForm->dataEntryPage->profileIdLabel->text(), QString("--"));
    for (QListWidget* list : {FForm->dataEntryPage->profileList, FForm->primaryPage->profileList, FForm->secondaryPage->profileList})
      QCOMPARE(list->item(2)->text(), QString("3|Nova|2-1"));
    QCOMPARE(FForm->developmentPage->dataSourceBox->count(), 3);
    QCOMPARE(FForm->developmentPage->equationList->count(), 3);
    QCOMPARE(FForm->primaryPage->equationList->count(), 3);
    // The equation inserted during the window reaches the secondary model box too.
    QCOMPARE(Items(FForm->secondaryPage->modelBox), (QStringList{"Linear", "Exp", "Quad"}));
    ExpectNoDialogs();
  }

  void otherPagesLeaveTheGridAlone() {
    // A grid edit made while another page is open survives: only the data-entry window's close
    // resets the grid.
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) { SetGridCell(FForm->dataEntryPage->dataGrid, 1, 1, "7"); });
    emit FForm->primaryModelsLink->clicked();
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 1), QString("7"));
  }

  void dataEntryFromDevelopmentRefreshesTheSources() {
    // The development window opens data entry from its add-source button; the inner run adds a
    // profile, and after it closes the sources are reloaded while the development window is still
    // open.
    FForm->SetModalRunner([&](QDialog&, QScrollArea* panel) {
      if (panel == FForm->developmentPage) {
        emit FForm->developmentPage->addSourceButton->clicked();
      } else {
        FDatabase->Exec("INSERT INTO perfis VALUES(3,1,2,'Nova','X|Y');");
      }
    });
    emit FForm->developmentLink->clicked();
    QCOMPARE(FForm->developmentPage->dataSourceBox->count(), 3);
    QCOMPARE(FForm->developmentPage->dataSourceBox->itemText(2), QString::fromUtf8("Nova - 2 parâmetros / 1 linhas"));
    // The new profile's parameter names end the Params list.
    QCOMPARE(FForm->Profiles().Params().back(), std::string("X|Y"));
    ExpectPanelsHome();
  }

  void handlerErrorIsShownAndEndsOnlyThatAction() {
    TScriptedHost host;
    // A fake store means the window never opens the path below, so start-up succeeds even though
    // the file does not exist.
    TFakeStore store;
    store.Profiles = {"1|A|2-2"};
    TMainWindow form(host, store, "/nowhere/parvela.s3db");
    QVERIFY(!form.StartupFailed());
    int opened = 0;
    form.SetModalRunner([&](QDialog&, QScrollArea*) { ++opened; });

    // The fake store's loads fail, and the error text is expected to reach the host unchanged.
    store.FailLoads = true;  // the refresh after the data-entry window fails
    emit form.dataEntryLink->clicked();
    QCOMPARE(host.Errors, std::vector<std::string>{"no such table: perfis"});
    // The failing reload still moves the panel home and hides it.
    QVERIFY(form.OpenPanels().empty());
    QCOMPARE(form.dataEntryPage->parentWidget(), &form);
    QVERIFY(form.dataEntryPage->isHidden());

    // The program goes on: the next actions run normally.
    store.FailLoads = false;
    // A second profile shows that the next reload really reads the store again.
    store.Profiles.push_back("2|B|2-2");
    emit form.dataEntryLink->clicked();
    emit form.developmentLink->clicked();
    // The failed run counts as an opened window, followed by two normal ones.
    QCOMPARE(opened, 3);
    // The later actions add no error.
    QCOMPARE(host.Errors.size(), std::size_t(1));
    QCOMPARE(form.dataEntryPage->profileList->count(), 2);
  }

  // The language switch puts the whole running program into English and back at once: the designed
  // captions keep their designed English texts, page contents, window titles and messages follow,
  // and so does a page window that is open when the language changes.
  void languageSwitchTranslatesTheWholeProgram() {
    QCOMPARE(FForm->helpLink->text(), QString::fromUtf8("Ajuda e\nCréditos"));
    QComboBox* sources = FForm->developmentPage->dataSourceBox;
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would.
    sources->setCurrentIndex(1);
    emit sources->activated(1);
    // Inserting a row gives the undo action a named step whose text is translated below.
    FForm->dataEntryPage->onInsertRowBelow();
    QCOMPARE(FForm->dataEntryPage->undoAction->text(), QString("Desfazer Inserir linha"));
    // Index 1 is English in the language box; the switch is queued, hence processEvents.
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), TLanguage::English);
    // The data sources are renamed in place: the chosen one stays chosen.
    QCOMPARE(Items(sources), (QStringList{"Curva 1 - 2 parameters / 3 rows", "Curva 2 - 3 parameters / 4 rows"}));
    QCOMPARE(sources->currentIndex(), 1);
    // Object names of captions on the main window and the pages, with the English text each must
    // show.
    const std::pair<const char*, const char*> english[] = {
        {"Label28", "Language"},
        {"Label32", "Fit Precision"},
        {"Label90", "Load your\nmodel's data"},
        {"Label91", "Static\nModels"},
        {"Label93", "Dynamic\nModels"},
        {"Label95", "Create\nModels"},
        {"Label1", "Options and\nConfiguration"},
        {"Label96", "Help and\nSamples"},
        {"Label97", "Close\nApplication"},
        {"Label44", "Welcome to Parvela"},
        {"Label6", "Save Profile"},
        {"Label4", "Import Data"},
    };
    for (const auto& [name, text] : english)
      QCOMPARE(FForm->findChild<QLabel*>(name)->text(), QString::fromUtf8(text));
    // The welcome text is replaced whole; the loop below checks that none of the listed phrasings
    // appears in it.
    QVERIFY(FForm->welcomeText->text().startsWith("Parvela is a tool for fitting data to mathematical models.\n\n"));
    for (const char* wrong : {"for fit data", "decisions e create", "envirolmental", "pratical", "This params"})
      QVERIFY2(!FForm->welcomeText->text().contains(wrong), wrong);
    QCOMPARE(FForm->reportPage->copyButton->text(), QString("Copy report"));
    // Captions on page panels, which are found through the main window like the rest.
    const std::pair<const char*, const char*> pages[] = {
        {"Label28", "Language"}, {"Label32", "Fit Precision"},
        {"Label27", "Fit Model"}, {"Label31", "General Report"},
    };
    for (const auto& [name, text] : pages) QCOMPARE(FForm->findChild<QLabel*>(name)->text(), QString(text));
    QCOMPARE(FForm->developmentPage->mappingTable->horizontalHeaderItem(1)->text(), QString("Variable"));
    // Fitting with no profile chosen raises a message, which must come in English.
    FForm->primaryPage->onFitClicked();
    QCOMPARE(FHost->Messages.back(), std::string("Select a data profile"));
    FHost->Messages.clear();
    // The undo text is rebuilt with the step name in the new language.
    QCOMPARE(FForm->dataEntryPage->undoAction->text(), QString("Undo Insert row"));
    QCOMPARE(FForm->dataEntryPage->redoAction->text(), QString("Redo"));
    // The help page is regenerated in English, including its list of functions.
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("How to use Parvela"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("exp ln log log10 sqrt"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("Many curves at once: batch fit and secondary model"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("click Batch fit"));
    // A page window opened after the switch gets an English title.
    emit FForm->dataEntryLink->clicked();
    QCOMPARE(FOpened.back().Title, QString("Data entry - Parvela"));
    // Messages are made in the language of the moment, the engine's included.
    FForm->dataEntryPage->onDeleteProfileClicked();
    QCOMPARE(FHost->Messages.back(), std::string("Select a data profile before deleting."));
    FHost->Messages.clear();
    // The grid made again after its window closed has the headers of the language.
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 0), QString("Parameter X"));

    // Back to Portuguese while the data-entry window is open: it changes at once.
    QString whileOpen, titleWhileOpen;
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) {
      FForm->settingsPage->languageBox->setCurrentIndex(0);
      QCoreApplication::processEvents();
      whileOpen = FForm->dataEntryPage->saveProfileLink->text();
      // The title is read after the switch, so it must already be the Portuguese one.
      titleWhileOpen = window.windowTitle();
    });
    FForm->showDataEntry();
    QCOMPARE(whileOpen, QString("Salvar Perfil"));
    QCOMPARE(titleWhileOpen, QString("Entrada de dados - Parvela"));
    // The language stays Portuguese after the window closes.
    QCOMPARE(CurrentLanguage(), TLanguage::Portuguese);
    const std::pair<const char*, const char*> portuguese[] = {
        {"Label28", "Idioma"},
        {"Label32", "Precisão do ajuste"},
        {"Label90", "Importar ou\nDigitar dados"},
        {"Label91", "Modelos\nPrimários"},
        {"Label93", "Modelos\nSecundários"},
        {"Label95", "Desenvolver\nModelos"},
        {"Label1", "Opções e\nConfigurações"},
        {"Label96", "Ajuda e\nCréditos"},
        {"Label97", "Fechar\nPrograma"},
        {"Label44", "Seja bem vindo(a) ao Parvela"},
    };
    for (const auto& [name, text] : portuguese)
      QCOMPARE(FForm->findChild<QLabel*>(name)->text(), QString::fromUtf8(text));
    // The Portuguese welcome text starts with this wording and line breaks.
    QVERIFY(FForm->welcomeText->text().startsWith(QString::fromUtf8(
        "Parvela é uma ferramenta para ajuste de dados a equações.\n\nAtravés dessa ferramenta é possível determinar "
        "os parâmetros\nque")));
    // No line of the welcome text ends with a space before its break.
    QVERIFY(!FForm->welcomeText->text().contains(" \n"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("Como usar o Parvela"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("exp ln log log10 sqrt"));
    QVERIFY(FForm->helpPage->helpText->toPlainText().contains("clique em Ajustar em lote"));
    QCOMPARE(FForm->settingsPage->findChild<QLabel*>("Label28")->text(), QString("Idioma"));
    // The mapping table header follows the language back.
    QCOMPARE(FForm->developmentPage->mappingTable->horizontalHeaderItem(1)->text(), QString::fromUtf8("Variável"));
    FForm->dataEntryPage->onDeleteProfileClicked();
    QCOMPARE(FHost->Messages.back(), std::string("Selecione um perfil de dados antes de excluir."));
    FHost->Messages.clear();
    ExpectNoDialogs();
  }

  // Texts that are data stay as they are whatever the language: an equation and grid columns
  // named like captions keep their names.
  void languageSwitchLeavesDataAlone() {
    // An equation whose name is also a caption-like word.
    FDatabase->Exec("INSERT INTO equacoes VALUES(3,'Modelo','y = a');");
    // Reload makes the equation combos pick it up without reopening any page.
    FForm->Library().Reload();
    // A header cell typed by the user, also a common word.
    SetGridCell(FForm->dataEntryPage->dataGrid, 1, 0, "Valor");
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // After the switch both combos still list the equation by its stored name.
    QVERIFY(Items(FForm->secondaryPage->modelBox).contains("Modelo"));
    QVERIFY(Items(FForm->developmentPage->compareEquationBox).contains("Modelo"));
    // The user's header is not translated.
    QCOMPARE(GridCell(FForm->dataEntryPage->dataGrid, 1, 0), QString("Valor"));
    FForm->settingsPage->languageBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QVERIFY(Items(FForm->secondaryPage->modelBox).contains("Modelo"));
  }

  // What the program remembers between runs: a new main window on the same settings file starts
  // in the language chosen last, and chooses again the profile and equation chosen last on a page.
  // An older windows.ini beside the file gives its window places.
  void settingsSurviveARestart() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("parvela.ini");
    FForm->SetSettingsFile(settings);
    // Switching while the settings file is set makes the choice of language go into it.
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QListWidget* profiles = FForm->primaryPage->profileList;
    QListWidget* equations = FForm->primaryPage->equationList;
    // A double click selects the item first.
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
      // The runner selects the row, then emits the double click, as a real double click would, so
      // the page loads the profile and remembers it.
      profiles->setCurrentRow(1);
      emit profiles->itemDoubleClicked(profiles->item(1));
      equations->setCurrentRow(1);
      emit equations->itemDoubleClicked(equations->item(1));
    });
    FForm->showPrimaryModels();
    // The double click loaded the second profile into the page.
    QCOMPARE(FForm->primaryPage->profileNameLabel->text(), QString("Curva 2"));
    QComboBox* sources = FForm->developmentPage->dataSourceBox;
    // The source chosen on the development page is remembered as well.
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
      sources->setCurrentIndex(1);
      emit sources->activated(1);
    });
    FForm->showDevelopment();

    // Back in Portuguese for the restart: the remembered English must come from the file.
    UseLanguage(TLanguage::Portuguese);
    // A new host, database and window; the database gets the same rows, so remembered ids still
    // point at the same profile and equation.
    OpenForm();
    // Until the settings file is given, the new window is in the language of the moment.
    QCOMPARE(FForm->helpLink->text(), QString::fromUtf8("Ajuda e\nCréditos"));
    // Setting the file applies the remembered language; processEvents lets the queued switch run.
    FForm->SetSettingsFile(settings);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), TLanguage::English);
    QCOMPARE(FForm->helpLink->text(), QString("Help and\nSamples"));
    QCOMPARE(FForm->settingsPage->languageBox->currentIndex(), 1);
    QString profileName;
    int equationRow = -1;
    // Reads what the page chose by itself when it opened.
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
      profileName = FForm->primaryPage->profileNameLabel->text();
      equationRow = FForm->primaryPage->equationList->currentRow();
    });
    FForm->showPrimaryModels();
    QCOMPARE(profileName, QString("Curva 2"));
    QCOMPARE(equationRow, 1);

    // Portuguese is remembered as well; the data source chosen in English is found again.
    FForm->settingsPage->languageBox->setCurrentIndex(0);
    OpenForm();
    FForm->SetSettingsFile(settings);
    QCOMPARE(CurrentLanguage(), TLanguage::Portuguese);
    QCOMPARE(FForm->settingsPage->languageBox->currentIndex(), 0);
    QString source;
    // The source chosen while in English comes back chosen, shown with its Portuguese caption.
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) { source = FForm->developmentPage->dataSourceBox->currentText(); });
    FForm->showDevelopment();
    QCOMPARE(source, QString::fromUtf8("Curva 2 - 3 parâmetros / 4 linhas"));

    // The window places of an older windows.ini move into the settings file.
    QTemporaryDir older;
    OpenForm();
    FForm->SetSettingsFile(older.filePath("windows.ini"));
    QRect placed, restored;
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) {
      // Moves the window by (7,9) and grows it by (11,13), so a restored geometry can not be
      // mistaken for the default one.
      window.setGeometry(QRect(window.geometry().topLeft() + QPoint(7, 9), window.size() + QSize(11, 13)));
      placed = window.geometry();
    });
    FForm->showPrimaryModels();
    OpenForm();
    // A form on parvela.ini in the same directory must find the places saved in windows.ini beside
    // it.
    FForm->SetSettingsFile(older.filePath("parvela.ini"));
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) { restored = window.geometry(); });
    FForm->showPrimaryModels();
    QCOMPARE(restored, placed);
    // After the run the place is stored in parvela.ini under the primary page's panel name.
    QVERIFY(QSettings(older.filePath("parvela.ini"), QSettings::IniFormat).contains("Windows/ScrollBox6"));
    ExpectPanelsHome();
  }

  void interpreterDialogsGoThroughTheHost() {
    // The next input dialog answers "Curva".
    FHost->InputAnswers = {std::string("Curva")};
    // A script that calls alert and input, both of which must go through the host.
    FForm->Interpreter().LoadScript("$a=alert('Ola') $b=input('Titulo', 'Nome?')");
    FForm->Interpreter().ParseAndRun();
    QCOMPARE(FHost->Messages, std::vector<std::string>{"Ola"});
    QCOMPARE(FHost->Inputs.size(), std::size_t(1));
    QCOMPARE(FHost->Inputs[0].Caption, std::string("Titulo"));
    // The input's answer ends up in $b.
    QCOMPARE(FForm->Interpreter().ReadVariable("$b", 0).Text, std::string("Curva"));
  }

  void resizingKeepsTheStartPanelsCentred_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wider") << 1100;
    QTest::newRow("narrower than the panels") << 600;
  }
  void resizingKeepsTheStartPanelsCentred() {
    QFETCH(int, width);
    // Shown so that the resize reaches the layout.
    FForm->show();
    FForm->resize(width, 580);
    QCoreApplication::processEvents();
    QCOMPARE(FForm->width(), width);
    // Each panel sits at (width - panel width) / 2; a 700-pixel panel in a 1100-pixel window would
    // be at 200.
    for (QWidget* panel : {FForm->welcomePanel, FForm->startLinksPanel}) QCOMPARE(panel->x(), (width - panel->width()) / 2);
    // When the window is narrower than the panel, the panel stays centred with a negative x rather
    // than being pinned at the left edge.
    if (width < FForm->welcomePanel->width()) QVERIFY(FForm->welcomePanel->x() < 0);
  }

  // Page windows can be resized: the chart grows with the window, the window does not shrink below
  // what its controls need, and its size and position come back the next time, also in another
  // run (a new main window on the same settings file). Without a settings file nothing is kept.
  void pageWindowsResizeAndRememberTheirPlace() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("windows.ini");
    QSize chartBefore, chartAfter, minimum;
    bool fixed = true;
    QRect placed;
    // Copies run into the runner, because the runner outlives this call and a reference to the
    // parameter would dangle.
    auto open = [&](const std::function<void(QDialog&)>& run) {
      FForm->SetModalRunner([&, run](QDialog& window, QScrollArea*) { run(window); });
      FForm->showPrimaryModels();
    };
    // Window places go to this file, separate from SetSettingsFile.
    FForm->SetWindowSettingsFile(settings);
    open([&](QDialog& window) {
      window.show();
      QCoreApplication::processEvents();
      chartBefore = FForm->primaryPage->chart->size();
      // Equal minimum and maximum sizes would mean the window can not be resized.
      fixed = window.minimumSize() == window.maximumSize();
      minimum = window.minimumSize();
      // From its smallest size to most of the screen.
      window.resize(minimum);
      QCoreApplication::processEvents();
      chartBefore = FForm->primaryPage->chart->size();
      const QRect screen = window.screen()->availableGeometry();
      // Most of the available screen, inset from its edges, so the geometry fits and is not
      // adjusted by the system.
      placed = QRect(screen.topLeft() + QPoint(15, 25), screen.size() - QSize(30, 40));
      window.setGeometry(placed);
      QCoreApplication::processEvents();
      chartAfter = FForm->primaryPage->chart->size();
      // Hiding the window ends the run; its place is saved when it closes.
      window.hide();
    });
    QVERIFY(!fixed);
    // (The offscreen screen is narrower than the page's smallest content: only the height can grow.)
    QVERIFY2(chartAfter.width() >= chartBefore.width() && chartAfter.height() > chartBefore.height() * 3 / 2,
             qPrintable(QString("%1x%2 -> %3x%4").arg(chartBefore.width()).arg(chartBefore.height())
                            .arg(chartAfter.width()).arg(chartAfter.height())));
    // The smallest window still shows the content at its smallest size, without clipping.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The minimum is the content's smallest size, bounded by nine tenths of the screen; on an
    // 800x600 screen the bound would be 720x540.
    QCOMPARE(minimum, FForm->primaryPage->Content()->minimumSizeHint().boundedTo(screen * 9 / 10));
    QVERIFY(minimum.height() > 200);
    // Closing the window wrote the file.
    QVERIFY(QFile::exists(settings));

    // The data grid grows with its window as well.
    QSize gridSmall, gridLarge;
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) {
      window.show();
      // From the smallest size to the place used above.
      window.resize(window.minimumSize());
      QCoreApplication::processEvents();
      gridSmall = FForm->dataEntryPage->dataGrid->size();
      window.setGeometry(placed);
      QCoreApplication::processEvents();
      gridLarge = FForm->dataEntryPage->dataGrid->size();
      window.hide();
    });
    FForm->showDataEntry();
    // Growing the window made the grid taller and no narrower.
    QVERIFY2(gridLarge.height() > gridSmall.height() && gridLarge.width() >= gridSmall.width(),
             qPrintable(QString("%1x%2 -> %3x%4").arg(gridSmall.width()).arg(gridSmall.height())
                            .arg(gridLarge.width()).arg(gridLarge.height())));

    // Another run.
    OpenForm();
    // The same file on a new form brings back the geometry saved above.
    FForm->SetWindowSettingsFile(settings);
    QRect again;
    open([&](QDialog& window) { again = window.geometry(); });
    QCOMPARE(again, placed);
    // Other pages keep their own.
    QSize other;
    // The settings page window is opened with its own size, not the primary page's.
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) { other = window.size(); });
    FForm->showSettings();
    QVERIFY(other != placed.size());

    // No settings file: the designed size.
    OpenForm();
    open([&](QDialog& window) { again = window.geometry(); });
    QVERIFY(again.size() != placed.size());
    ExpectPanelsHome();
    ExpectNoDialogs();
  }

  void linkLabelsLookAndHover() {
    // Object names of every link label on the main window and the pages.
    const char* links[] = {"Label90", "Label97", "Label91", "Label95", "Label93", "Label1", "Label96", "Label2",
                           "Label3",  "Label6",  "Label4",  "Label5",  "Label7",  "Label20", "Label9", "Label10",
                           "XAxis",   "YAxis",   "Label59", "Label60", "Label68", "Label63", "Label25", "Label26",
                           "Label27", "Label31", "XAxis2",  "YAxis2",  "Label49", "Label50"};
    for (const char* name : links) {
      auto* label = FForm->findChild<TClickLabel*>(name);
      QVERIFY2(label != nullptr, name);
      QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
      // Links are drawn in the link colour at rest.
      QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 154, 198));
    }
    // An enter event with local, scene and global positions, sent straight to the link.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(FForm->developmentPage->fitLink, &enter);
    // Hovering changes the text to the hover colour, and leaving restores the link colour.
    QCOMPARE(FForm->developmentPage->fitLink->palette().color(QPalette::WindowText), QColor(255, 158, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(FForm->developmentPage->fitLink, &leave);
    QCOMPARE(FForm->developmentPage->fitLink->palette().color(QPalette::WindowText), QColor(0, 154, 198));
  }

  void designedStatesOfThePageControls() {
    // Decimal commas are on by default; copying and pasting with headers are off.
    QVERIFY(FForm->dataEntryPage->commaDecimalsBox->isChecked());
    QVERIFY(!FForm->dataEntryPage->copyWithHeaderBox->isChecked());
    QVERIFY(!FForm->dataEntryPage->pasteWithHeaderBox->isChecked());
    // The comparison and dynamic equation combos start disabled until their boxes are checked.
    for (QWidget* w : {static_cast<QWidget*>(FForm->developmentPage->compareEquationBox), static_cast<QWidget*>(FForm->primaryPage->compareEquationBox),
                       static_cast<QWidget*>(FForm->secondaryPage->compareEquationBox), static_cast<QWidget*>(FForm->secondaryPage->dynamicEquationBox)})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(FForm->developmentPage->equationEdit->text(), QString("y = a + b*x"));
    QCOMPARE(FForm->settingsPage->precisionEdit->text(), QString("0.00000001"));
    // Index -1 shows the placeholder, as no language has been chosen yet.
    QCOMPARE(FForm->settingsPage->languageBox->currentIndex(), -1);
    QCOMPARE(FForm->settingsPage->languageBox->placeholderText(), QString("Select your language"));
    QCOMPARE(Items(FForm->settingsPage->languageBox), (QStringList{QString::fromUtf8("Português"), "English"}));
    // These id labels are hidden and hold "--" until something is loaded.
    for (QLabel* hidden : {FForm->dataEntryPage->profileIdLabel, FForm->developmentPage->libraryEquationIdLabel, FForm->primaryPage->profileIdLabel, FForm->primaryPage->equationIdLabel, FForm->secondaryPage->profileIdLabel})
      QVERIFY2(hidden->isHidden() && hidden->text() == "--", qPrintable(hidden->objectName()));
    QVERIFY(FForm->reportPage->resultGrid->isHidden());
    QCOMPARE(FForm->developmentPage->mappingTable->horizontalHeaderItem(0)->text(), QString::fromUtf8("Parâmetro"));
    QCOMPARE(FForm->developmentPage->mappingTable->horizontalHeaderItem(1)->text(), QString::fromUtf8("Variável"));
    QCOMPARE(FForm->developmentPage->addSourceButton->toolTip(), QString("Adicionar uma fonte de dados"));
    QCOMPARE(FForm->developmentPage->syntaxButton->toolTip(), QString("Sintaxe aceita"));
    QVERIFY(FForm->syntaxPage->examplesLabel->text().split('\n').contains("max(x), min(y), avg(t), sum(x)"));
    // The kinds and examples labels have the same number of lines, so each line of one pairs with
    // the same line of the other.
    QCOMPARE(FForm->syntaxPage->kindsLabel->text().split('\n').size(), FForm->syntaxPage->examplesLabel->text().split('\n').size());
  }

  void designedCaptionsOfThePageLabels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    // Object names with their designed captions; each pair becomes a row named after the label.
    const std::pair<const char*, const char*> captions[] = {
        {"Label2", "Adicionar Parâmetro"}, {"Label3", "Remover Parâmetro"}, {"Label9", "Adicionar linha"},
        {"Label10", "Remover linha"},      {"Label20", "Limpar dados"},      {"Label6", "Salvar Perfil"},
        {"Label7", "Exluir Perfil "},      {"Label4", "Importar Dados"},     {"Label5", "Exportar Dados"},
        {"Label25", "Salvar Equação"},     {"Label26", "Remover equação"},   {"Label12", "Mapeamento"},
        {"Label21", "Equações"},           {"Label30", "Equações"},          {"Label61", "Equações"},
        {"Label31", "Relatório Geral"},    {"Label68", "Relatório Geral"},   {"Label50", "Relatório Geral"},
        {"Label15", "Sintaxe aceita:"},    {"Label19", "--"},                {"XAxis", "Selecione um parâmetro"},
        {"YAxis2", "Selecione um parâmetro"},
    };
    for (const auto& [label, caption] : captions)
      QTest::newRow(label) << QString(label) << QString::fromUtf8(caption);
  }
  void designedCaptionsOfThePageLabels() {
    QFETCH(QString, label);
    QFETCH(QString, caption);
    const auto* widget = FForm->findChild<QLabel*>(label);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->text(), caption);
  }

  void contextMenusHoldTheirItemsInOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("rows") << "PopupMenu1"
                          << QStringList{"Acima", "Abaixo", "-", QString::fromUtf8("Adicionar várias linhas...")};
    QTest::newRow("formats") << "PopupMenu2" << QStringList{"Excel", "CSV"};
    QTest::newRow("clipboard") << "PopupMenu4"
                               << QStringList{"Colar dados da planilha", "-", QString::fromUtf8("Copiar seleção"),
                                              "Copiar tudo", "-", "Desfazer", "Refazer"};
  }
  void contextMenusHoldTheirItemsInOrder() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    const auto* popup = FForm->findChild<QMenu*>(menu);
    QVERIFY(popup != nullptr);
    QStringList shown;
    // Separators are written as "-" so the expected lists can show them in place.
    for (const QAction* action : popup->actions()) shown << (action->isSeparator() ? QString("-") : action->text());
    QCOMPARE(shown, items);
  }

  void comparisonAndDynamicProfileBoxesEnableTheirCombos() {
    // Each checkbox with the combo it controls; one click enables the combo, the second disables
    // it again.
    for (auto [box, combo] : {std::pair{FForm->developmentPage->compareBox, FForm->developmentPage->compareEquationBox}, std::pair{FForm->primaryPage->compareBox, FForm->primaryPage->compareEquationBox},
                              std::pair{FForm->secondaryPage->compareBox, FForm->secondaryPage->compareEquationBox}, std::pair{FForm->secondaryPage->dynamicProfileBox, FForm->secondaryPage->dynamicEquationBox}}) {
      box->click();
      QVERIFY2(combo->isEnabled(), qPrintable(box->objectName()));
      box->click();
      QVERIFY2(!combo->isEnabled(), qPrintable(box->objectName()));
    }
  }

  void closeLinkClosesTheWindowAndEmptiesTheGradients() {
    FForm->show();
    // The close link hides the main window and empties all three gradient tables.
    emit FForm->closeLink->clicked();
    QVERIFY(!FForm->isVisible());
    QVERIFY(FForm->itemGradient.empty());
    QVERIFY(FForm->selectedItemGradient.empty());
    QVERIFY(FForm->gridRowGradient.empty());
  }
};

// qExec runs every private slot of the class, with init and cleanup around each, and returns the
// number of failed tests, which main adds to its count.
int RunMainWindowTests(int argc, char** argv) {
  TestMainWindow tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_mainwindow.moc"
