// The main window: construction, start page, modal page windows and the language.
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <clocale>
#include <exception>

#include "clicklabel.h"
#include "databaselocation.h"
#include "dataentrypage.h"
#include "datastore.h"
#include "developmentpage.h"
#include "equationlibrary.h"
#include "fitresults.h"
#include "helppage.h"
#include "languages.h"
#include "pagewidgets.h"
#include "pictures.h"
#include "predictionpanel.h"
#include "primarymodelspage.h"
#include "profilecatalog.h"
#include "reportpage.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "syntaxpage.h"
#include "tactioninterpreter.h"
#include "uihost.h"
#include "messagetext.h"

namespace {

// The window's own texts about its database.
namespace Texts {
// These fragments are joined around a file path and a reason in onDatabaseChosen.
// QT_TRANSLATE_NOOP only marks them for the "TMainWindow" context, and TranslateText looks each
// one up when a message is built, so the language in use at that moment applies.
const char* const CannotUse = QT_TRANSLATE_NOOP("TMainWindow", "Não foi possível usar o banco de dados\n\nArquivo: ");
const char* const StillInUse = QT_TRANSLATE_NOOP("TMainWindow", "\n\nO banco de dados em uso continua sendo ");
const char* const CannotGoBack = QT_TRANSLATE_NOOP("TMainWindow", "Não foi possível voltar ao banco de dados ");
}  // namespace Texts

// Puts the window's centre on the centre of the primary screen's available area. It uses the
// window's current size, so it must run after any resize. For example, an area of 1920x1040 at the
// origin and a 900x580 window give a top-left of (510, 230). With no primary screen the position
// is left alone.
void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

// The modal window of a page. Closing it, by its close button or Escape, asks the page first.
class TPageWindow : public QDialog {
 public:
  // The window does not own the page. FPage is null when the shown scroll area is not a TPage, as
  // the dynamic_cast in ShowPageModal allows, and then closing is never refused.
  TPageWindow(TPage* page, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), FPage(page) {}
  // Escape and the close button both end here. Returning without calling the base keeps the dialog
  // open while the page's MayClose answers no.
  void reject() override {
    if (FPage == nullptr || FPage->MayClose()) QDialog::reject();
  }

 private:
  TPage* FPage;
};

}  // namespace

// Scans every argument after the program name, and a later --db beats an earlier one. For example,
// {prog, "--db", "a.db", "--db=b.db"} gives b.db. A trailing "--db" with nothing after it is
// ignored, and "--db=" gives an empty path, which means no choice was made.
QString DatabasePathFromArguments(const QStringList& arguments) {
  QString path;
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--db" && i + 1 < arguments.size())
      path = arguments[++i];
    else if (arguments[i].startsWith("--db="))
      path = arguments[i].mid(5);
  }
  // The path is made absolute against the working directory at the time of the call. An empty
  // result stays empty so callers can test it.
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// Precedence is the command line first, then the file remembered under kDatabaseSetting if it
// still exists. Otherwise the result is empty, which the TMainWindow constructor takes as "find
// the usual database".
QString DatabasePathToUse(const QStringList& arguments, const QString& settingsFile) {
  const QString given = DatabasePathFromArguments(arguments);
  // With no settings file there is nothing remembered to read, so the command-line result,
  // possibly empty, is final.
  if (!given.isEmpty() || settingsFile.isEmpty()) return given;
  // A file chosen on the settings page and still there; otherwise the usual place.
  const QString chosen = QSettings(settingsFile, QSettings::IniFormat).value(kDatabaseSetting).toString();
  // isFile rejects a directory or a vanished file, so a stale remembered path falls back to the
  // usual place instead of failing start-up.
  return !chosen.isEmpty() && QFileInfo(chosen).isFile() ? QFileInfo(chosen).absoluteFilePath() : QString();
}

// Order matters here. The path is settled first, the shared objects come before the pages that
// take references to them, the pages come before the gradients that need their sizes, and StartUp
// and WatchChoices run last. A start-up failure does not throw: it sets FStartupFailed, which main
// reads through StartupFailed.
TMainWindow::TMainWindow(TUiHost& host, TDataStore& store, const QString& databasePath, QWidget* parent)
    : QWidget(parent), FHost(host), FStore(store), FDatabasePath(databasePath) {
  if (FDatabasePath.isEmpty()) {
    // Beside the program in a build folder; in the user's data folder once installed.
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString() + "/";
    // The explicit path is empty because none was given. The location's Error is only kept here,
    // so that StartUp reports it with the same message as every other start-up failure.
    TDatabaseLocation location = LocateDatabase("", programDirectory, UserDataDirectory(),
                                                InstalledExampleDatabase(programDirectory));
    FDatabasePath = QString::fromStdString(location.Path);
    FDatabaseLocationError = location.Error;
  }
  // The default runner is a blocking exec. ShowPageModal always calls the stored runner, so what
  // runs a page window is decided by this member.
  FModalRunner = [](QDialog& window, QScrollArea*) { window.exec(); };

  setWindowTitle("Parvela");
  setObjectName("Form1");

  // Every number text of the program uses a decimal point, whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());

  // The fitter keeps references to the interpreter and the results, so they are created first and,
  // being members, live as long as the window.
  FInterpreter = std::make_unique<TActionInterpreter>(&FHost);
  FProfiles = std::make_unique<TProfileCatalog>(FStore);
  FLibrary = std::make_unique<TEquationLibrary>(FStore);
  FResults = std::make_unique<TFitResults>();
  FFitter = std::make_unique<TModelFitter>(FHost, FStore, *FInterpreter, *FResults, this);

  // FTheme holds pointers to gradient members that are still empty. BuildGradient fills them
  // further down, once the pages exist and the list item height can be read.
  FTheme.ItemGradient = &itemGradient;
  FTheme.SelectedItemGradient = &selectedItemGradient;
  FTheme.Icon = Pictures::ProfileItem();
  FTheme.EquationPicture = Pictures::EquationItem();
  FTheme.ValuePicture = Pictures::ValueItem();

  // This must come before the MakeLinkLabel loop, because it is what sets the link pointers.
  BuildStartPage();
  const TModelPageContext models{FHost, FStore, *FFitter, *FLibrary, *FProfiles};
  dataEntryPage = new TDataEntryPage(FHost, FStore, *FProfiles, FTheme, gridRowGradient, this);
  developmentPage = new TDevelopmentPage(models, FTheme, this);
  primaryPage = new TPrimaryModelsPage(models, FTheme, this);
  secondaryPage = new TSecondaryModelsPage(models, FTheme, this);
  reportPage = new TReportPage(FHost, *FResults, FTheme, this);
  settingsPage = new TSettingsPage(FHost, this);
  settingsPage->ShowDatabasePath(FDatabasePath);
  helpPage = new THelpPage(FHost, this);
  syntaxPage = new TSyntaxPage(FHost, this);

  // The list must match the links created in BuildStartPage's table. A link missing here keeps its
  // plain look.
  for (TClickLabel* link : {dataEntryLink, closeLink, primaryModelsLink, developmentLink, secondaryModelsLink,
                            settingsLink, helpLink})
    MakeLinkLabel(link);

  // This assumes the profile list's delegate is a TListItemDelegate, and its item height sets the
  // height of both item gradients.
  const int itemHeight = static_cast<TListItemDelegate*>(dataEntryPage->profileList->itemDelegate())->ItemHeight();
  BuildGradient(itemHeight, "#E7E7E7|#FFFFFF|#E7E7E7", itemGradient);
  BuildGradient(itemHeight, "#EFDD91|#FBEEC2|#EFDD91", selectedItemGradient);
  BuildGradient(dataEntryPage->dataGrid->verticalHeader()->defaultSectionSize(), "#FBFBFB|#E6E6E6", gridRowGradient);

  // Each page link goes through RunAction, so an exception while a page opens or runs is handed to
  // RunGuarded with the host instead of escaping into Qt's event loop. Close is connected
  // directly.
  auto onClick = [this](TClickLabel* label, void (TMainWindow::*slot)()) {
    connect(label, &TClickLabel::clicked, this, [this, slot] { RunAction([this, slot] { (this->*slot)(); }); });
  };
  onClick(dataEntryLink, &TMainWindow::showDataEntry);
  onClick(primaryModelsLink, &TMainWindow::showPrimaryModels);
  onClick(secondaryModelsLink, &TMainWindow::showSecondaryModels);
  onClick(developmentLink, &TMainWindow::showDevelopment);
  onClick(settingsLink, &TMainWindow::showSettings);
  onClick(helpLink, &TMainWindow::showHelp);
  connect(closeLink, &TClickLabel::clicked, this, &QWidget::close);
  // This is the same wrapping as onClick, but for a page's own request signals. auto lets one
  // helper take signals of different page classes.
  auto onRequest = [this](auto* page, auto signal, void (TMainWindow::*slot)()) {
    connect(page, signal, this, [this, slot] { RunAction([this, slot] { (this->*slot)(); }); });
  };
  onRequest(developmentPage, &TDevelopmentPage::dataEntryRequested, &TMainWindow::showDataEntryForSource);
  onRequest(developmentPage, &TDevelopmentPage::syntaxRequested, &TMainWindow::showSyntax);
  // All three model pages open the one shared report page.
  for (TModelPage* page : std::initializer_list<TModelPage*>{developmentPage, primaryPage, secondaryPage})
    onRequest(page, &TModelPage::reportRequested, &TMainWindow::showReport);
  // The chosen path is captured by value, so the action keeps it after the signal's argument is
  // gone.
  connect(settingsPage, &TSettingsPage::databaseChosen, this,
          [this](const QString& path) { RunAction([this, path] { onDatabaseChosen(path); }); });
  connect(settingsPage, &TSettingsPage::languageChosen, this,
          [this](int index) { RunAction([this, index] { onLanguageChosen(index); }); });

  // StartUp must follow page creation, because ReloadLists resets the data-entry grid.
  // WatchChoices connects to widgets of the model pages.
  StartUp();
  WatchChoices();

  // The start page fills the window, which is exactly as large as the page.
  auto* layout = new QVBoxLayout(this);
  // With no margins, resizing the window to the start page's size makes the page fill it exactly.
  // Centring comes after the resize because CentreOnScreen reads the current size.
  layout->setContentsMargins(0, 0, 0, 0);
  const QSize startSize = startPage->size();
  startPage->move(0, 0);
  layout->addWidget(startPage);
  startPage->show();
  resize(startSize);
  CentreOnScreen(this);
}

// The pages hold references to the shared objects, which are members: they go first.
TMainWindow::~TMainWindow() {
  // Deleting a QObject takes it out of its parent's children, so the later QWidget destruction
  // does not delete these pages a second time.
  for (QWidget* page : std::initializer_list<QWidget*>{dataEntryPage, developmentPage, primaryPage, secondaryPage,
                                                       reportPage, settingsPage, syntaxPage, helpPage})
    delete page;
}

void TMainWindow::SetProgressFactory(ProgressFactory factory) { FFitter->SetProgressFactory(std::move(factory)); }

// This is called at start, after a database switch, and whenever the data-entry window closes.
// Profile lists and sources are read before the grid is reset, and equations last.
void TMainWindow::ReloadLists() {
  FProfiles->ReloadLists();
  FProfiles->ReloadSources();
  dataEntryPage->ResetGrid();
  FLibrary->Reload();
}

// The database part of the start: connect, then fill every list. A database that cannot be used
// gives one message naming the file, and the caller ends the program.
void TMainWindow::StartUp() {
  // Each step that fails reports through FailStartUp and stops. A stored location error means no
  // file was found to try.
  if (!FDatabaseLocationError.empty()) {
    FailStartUp(FDatabaseLocationError);
    return;
  }
  // Looked at read-only first: a file that is not the program's database is never written to.
  if (const std::string problem = FStore.DatabaseFileProblem(FDatabasePath.toStdString()); !problem.empty()) {
    FailStartUp(problem);
    return;
  }
  // ConnectStore may ask the user whether to open a damaged file read-only. Declining counts as a
  // failure here.
  if (!ConnectStore(FDatabasePath)) {
    FailStartUp(FStore.LastError());
    return;
  }
  try {
    ReloadLists();
  } catch (const std::exception& e) {
    // A reload error ends start-up the same way, with the exception text as the detail.
    FailStartUp(e.what());
  }
}

// The switch works all or nothing. The new file is checked, connected and read, and any failure
// reconnects the previous file and reports both files. For example, if the new file connects but
// LoadEquationLists throws, FDatabasePath, the settings and the pages stay as they were.
void TMainWindow::onDatabaseChosen(const QString& path) {
  const QString previous = FDatabasePath;
  auto refuse = [&](const std::string& why) {
    // The message gives the file that was tried, the reason on its own line, and then the file
    // still in use.
    FHost.ShowError(TranslateText("TMainWindow", Texts::CannotUse) + path.toStdString() + "\n" + why + TranslateText("TMainWindow", Texts::StillInUse) + previous.toStdString() + ".");
  };
  if (const std::string problem = FStore.DatabaseFileProblem(path.toStdString()); !problem.empty()) {
    refuse(problem);
    return;
  }
  // This local name hides QObject::connect for the rest of the function.
  auto connect = [this](const QString& file) { return ConnectStore(file); };
  std::string failure;
  if (!connect(path)) {
    failure = FStore.LastError();
  } else {
    try {
      // Read before anything is shown, so that a file that fails leaves the lists as they were.
      FStore.LoadProfileLists();
      FStore.LoadProfileSources();
      FStore.LoadEquationLists();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // If going back also fails, two messages appear: first the one about going back, then the
    // refusal.
    if (!connect(previous)) {
      FHost.ShowError(TranslateText("TMainWindow", Texts::CannotGoBack) + previous.toStdString() + ": " + FStore.LastError());
    }
    refuse(failure);
    return;
  }
  // Only here is the new file committed. Writing it to the settings makes DatabasePathToUse pick
  // it on the next run.
  FDatabasePath = path;
  if (!FSettingsFile.isEmpty()) QSettings(FSettingsFile, QSettings::IniFormat).setValue(kDatabaseSetting, FDatabasePath);
  settingsPage->ShowDatabasePath(FDatabasePath);
  // The model pages start over and the fit results are cleared before the reload, so nothing read
  // from the old database stays on screen.
  for (TModelPage* page : std::initializer_list<TModelPage*>{developmentPage, primaryPage, secondaryPage})
    page->StartOver();
  FResults->Clear();
  ReloadLists();
}

// The first attempt always refuses damage, so a damaged file fails and Damage() describes it. Only
// after the user agrees is the second attempt allowed, and the flag is cleared again afterwards.
// ShowDamageWarning runs in every case, so the title matches the store.
bool TMainWindow::ConnectStore(const QString& file) {
  // Only the file and the "sqlite-3" kind are given; the other parameters are left empty or zero.
  FStore.SetConnectionParams("", 0, file.toStdString(), "", "", "sqlite-3");
  FStore.SetAllowDamaged(false);
  bool connected = FStore.ConnectDatabase();
  // A damaged file is read only when the user says so, and then nothing is written to it.
  if (!connected && !FStore.Damage().empty() &&
      FHost.ConfirmYesNo(FStore.LastError() + "\n\n" +
                             tr("Abrir este banco de dados somente para leitura, mesmo assim? O que for lido dele pode "
                                "estar errado ou incompleto, e nada poderá ser salvo nele.")
                                 .toStdString(),
                         tr("Banco de dados danificado").toStdString())) {
    FStore.SetAllowDamaged(true);
    connected = FStore.ConnectDatabase();
    FStore.SetAllowDamaged(false);
  }
  ShowDamageWarning();
  return connected;
}

// An empty damage text restores the plain title. This runs again on every language change, so the
// title is retranslated.
void TMainWindow::ShowDamageWarning() {
  const std::string damage = FStore.Damage();
  FResults->SetDatabaseDamage(damage);
  setWindowTitle(damage.empty() ? QString("Parvela")
                                : "Parvela - " + tr("banco de dados danificado, somente leitura: %1").arg(QString::fromStdString(damage)));
}

// The window is not closed here. The flag makes main return 1, and the detail gets its own line
// only when it is non-empty.
void TMainWindow::FailStartUp(const std::string& detail) {
  FStartupFailed = true;
  QString text = tr("Erro de conexão ao banco de dados\n\nArquivo: %1").arg(FDatabasePath);
  if (!detail.empty()) text += "\n" + QString::fromStdString(detail);
  text += "\n\n" + tr("O programa será encerrado.");
  FHost.ShowError(text.toStdString());
}

void TMainWindow::RunAction(const std::function<void()>& action) { RunGuarded(FHost, action); }

// --- navigation --------------------------------------------------------------------------

void TMainWindow::ShowPageModal(QScrollArea* page) {
  // The page is reparented into this stack-allocated dialog through the layout. With
  // CustomizeWindowHint, only the listed hints appear, so no maximise button is given.
  TPageWindow window(dynamic_cast<TPage*>(page), this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // A page named "X" gives a window named "WindowX".
  window.setObjectName(QString("Window") + page->objectName());
  window.setSizeGripEnabled(true);
  // A TPage opens at its designed size; any other scroll area opens at its current size.
  const QSize size = dynamic_cast<TPage*>(page) ? dynamic_cast<TPage*>(page)->DesignedSize() : page->size();
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  // The page scrolls below its content's smallest size, but the window does not go below it (nor
  // beyond the screen): every control keeps room to be used.
  QSize smallest = dynamic_cast<TPage*>(page) ? dynamic_cast<TPage*>(page)->Content()->minimumSizeHint() : QSize(320, 240);
  QSize largest = size;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    smallest = smallest.boundedTo(screen->availableGeometry().size() * 9 / 10);
    largest = screen->availableGeometry().size();
  }
  window.setMinimumSize(smallest);
  window.resize(size.expandedTo(smallest).boundedTo(largest));
  // Only the data-entry window gets a title; every other page window has none.
  window.setWindowTitle(page == dataEntryPage ? tr("Entrada de dados - Parvela") : QString());
  // Centring comes first, so a saved geometry, if there is one, overrides it.
  CentreOnScreen(&window);
  // The key is per page object name, in the same Windows group that SetSettingsFile may copy in.
  const QString geometryKey = "Windows/" + page->objectName();
  if (!FSettingsFile.isEmpty()) {
    QSettings settings(FSettingsFile, QSettings::IniFormat);
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  }
  // This runs before the page is shown, and only on the first opening in a run.
  RestoreChoices(page);
  page->show();

  // Whatever happens while the window is open, the page goes back to the main window: a
  // handler's error is reported by its own action and must not leave a page inside a dead window.
  struct Restore {
    TMainWindow* Window;
    QScrollArea* Page;
    ~Restore() {
      Window->FOpenPanels.pop_back();
      Page->hide();
      Page->setParent(Window);
    }
  };
  // FOpenPanels works as a stack: a page opened from inside another page window pushes a further
  // entry, and each Restore pops its own.
  FOpenPanels.push_back(page);
  {
    Restore restore{this, page};
    FModalRunner(window, page);
    if (!FSettingsFile.isEmpty()) {
      QSettings settings(FSettingsFile, QSettings::IniFormat);
      settings.setValue(geometryKey, window.saveGeometry());
    }
    // What was entered or stored on the data-entry page reaches every list.
    if (page == dataEntryPage) ReloadLists();
  }
}

void TMainWindow::showDataEntry() { ShowPageModal(dataEntryPage); }
void TMainWindow::showPrimaryModels() { ShowPageModal(primaryPage); }
void TMainWindow::showSecondaryModels() { ShowPageModal(secondaryPage); }
void TMainWindow::showDevelopment() { ShowPageModal(developmentPage); }
void TMainWindow::showSettings() { ShowPageModal(settingsPage); }
void TMainWindow::showHelp() { ShowPageModal(helpPage); }
void TMainWindow::showSyntax() { ShowPageModal(syntaxPage); }
void TMainWindow::showReport() { ShowPageModal(reportPage); }

// The development page asks for this. The sources are read again after the window closes.
void TMainWindow::showDataEntryForSource() {
  ShowPageModal(dataEntryPage);
  FProfiles->ReloadSources();
}

// Only x changes. For example, a width of 1000 and a panel of 860 give x = 70.
void TMainWindow::CentreStartPanels() {
  for (QWidget* panel : {welcomePanel, startLinksPanel}) panel->move((width() - panel->width()) / 2, panel->y());
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CentreStartPanels();
}

// The gradients that FTheme points to are emptied. The event is always accepted, so closing is
// never refused here.
void TMainWindow::closeEvent(QCloseEvent* event) {
  itemGradient.clear();
  selectedItemGradient.clear();
  gridRowGradient.clear();
  event->accept();
}

// --- language ------------------------------------------------------------------------------

void TMainWindow::onLanguageChosen(int index) {
  if (index < 0) return;
  const TLanguage language = index == 0 ? TLanguage::Portuguese : TLanguage::English;
  if (!SwitchLanguage(language)) throw std::runtime_error(tr("Os textos em inglês não puderam ser carregados.").toStdString());
  // The data-source items carry counts in words of the language: renamed in place, so that what a
  // page has chosen stays chosen.
  if (FProfiles->ReloadSourceTexts()) {
    const std::vector<std::string>& sources = FProfiles->Sources();
    for (QComboBox* combo : {developmentPage->dataSourceBox, secondaryPage->dynamicSourceBox}) {
      if (combo->count() != static_cast<int>(sources.size())) continue;
      for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, QString::fromStdString(sources[size_t(i)]));
    }
    secondaryPage->predictionPanel->SetSourceNames(sources);
  }
  // The language is remembered only after the switch has succeeded.
  if (!FSettingsFile.isEmpty()) {
    QSettings settings(FSettingsFile, QSettings::IniFormat);
    settings.setValue("Language", LanguageCode(language));
  }
}

// The title is rebuilt so its damage text follows the new language. settingsPage is checked
// because the event can arrive before the pages exist.
void TMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) ShowDamageWarning();
  // However the language changed, the settings page shows the one in use.
  if (event->type() == QEvent::LanguageChange && settingsPage != nullptr) {
    const int index = CurrentLanguage() == TLanguage::English ? 1 : 0;
    if (settingsPage->languageBox->currentIndex() != index) {
      // The blocker keeps languageChosen from firing and starting a second switch.
      const QSignalBlocker quiet(settingsPage->languageBox);
      settingsPage->languageBox->setCurrentIndex(index);
    }
  }
}

// --- remembered settings -------------------------------------------------------------------

void TMainWindow::SetSettingsFile(const QString& path) {
  // Clearing FRestoredPages makes every page restore its choices again, this time from the new
  // file.
  FSettingsFile = path;
  FRestoredPages.clear();
  if (path.isEmpty()) return;
  QSettings settings(path, QSettings::IniFormat);
  // The window sizes of earlier versions were kept in windows.ini beside this file.
  if (settings.childGroups().contains("Windows") == false) {
    const QString older = QFileInfo(path).dir().filePath("windows.ini");
    if (QFileInfo(older).absoluteFilePath() != QFileInfo(path).absoluteFilePath() && QFileInfo::exists(older)) {
      QSettings previous(older, QSettings::IniFormat);
      previous.beginGroup("Windows");
      for (const QString& key : previous.childKeys()) settings.setValue("Windows/" + key, previous.value(key));
      previous.endGroup();
    }
  }
  if (settings.contains("Language")) {
    const TLanguage language = LanguageFromCode(settings.value("Language").toString());
    // The result of SwitchLanguage is not checked here. The box is set silently in any case.
    if (language != CurrentLanguage()) SwitchLanguage(language);
    const QSignalBlocker quiet(settingsPage->languageBox);
    settingsPage->languageBox->setCurrentIndex(language == TLanguage::English ? 1 : 0);
  }
}

// WatchChoices and RestoreChoices both read this one list, so what is saved and what is restored
// stay the same. Other pages remember nothing.
std::vector<QWidget*> TMainWindow::RememberedChoices(QScrollArea* page) const {
  if (page == developmentPage) return {developmentPage->dataSourceBox, developmentPage->equationList};
  if (page == primaryPage) return {primaryPage->profileList, primaryPage->equationList};
  if (page == secondaryPage) return {secondaryPage->profileList, secondaryPage->modelBox, secondaryPage->linearRatesBox};
  return {};
}

// The key is "Choices/" plus the object name, so each remembered widget needs a name that no other
// remembered widget shares.
void TMainWindow::KeepChoice(QWidget* chooser, const QString& itemText) {
  if (FSettingsFile.isEmpty()) return;
  QSettings settings(FSettingsFile, QSettings::IniFormat);
  settings.setValue("Choices/" + chooser->objectName(), itemText);
}

// Lists are watched for double-clicks and combos for activated, which only user picks emit, not
// setCurrentIndex. Check boxes are watched for clicked and saved as "1" or "0".
void TMainWindow::WatchChoices() {
  for (QScrollArea* page : std::initializer_list<QScrollArea*>{developmentPage, primaryPage, secondaryPage}) {
    for (QWidget* chooser : RememberedChoices(page)) {
      if (auto* list = qobject_cast<QListWidget*>(chooser)) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem* item) { KeepChoice(list, item->text()); });
      } else if (auto* combo = qobject_cast<QComboBox*>(chooser)) {
        connect(combo, &QComboBox::activated, this,
                [this, combo](int index) { KeepChoice(combo, combo->itemText(index)); });
      } else if (auto* box = qobject_cast<QCheckBox*>(chooser)) {
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) { KeepChoice(box, on ? "1" : "0"); });
      }
    }
  }
}

// The first time a page opens in a run, what was last chosen on it is chosen again, as the user
// would: the same signal runs the page's own handler. Items that are gone are skipped.
void TMainWindow::RestoreChoices(QScrollArea* page) {
  if (FSettingsFile.isEmpty() || FRestoredPages.contains(page)) return;
  FRestoredPages.insert(page);
  QSettings settings(FSettingsFile, QSettings::IniFormat);
  for (QWidget* chooser : RememberedChoices(page)) {
    const QString key = "Choices/" + chooser->objectName();
    if (!settings.contains(key)) continue;
    const QString text = settings.value(key).toString();
    if (auto* list = qobject_cast<QListWidget*>(chooser)) {
      const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
      if (found.isEmpty()) continue;
      list->setCurrentItem(found.first());
      // The emit reaches the page's handler and also KeepChoice, which writes back the same text.
      emit list->itemDoubleClicked(found.first());
    } else if (auto* combo = qobject_cast<QComboBox*>(chooser)) {
      int index = combo->findText(text, Qt::MatchExactly);
      // A data source remembered in the other language: its profile name before the counts.
      for (int i = 0; index < 0 && text.contains(" - ") && i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (item.contains(" - ") && item.left(item.lastIndexOf(" - ")) == text.left(text.lastIndexOf(" - ")))
          index = i;
      }
      if (index < 0) continue;
      combo->setCurrentIndex(index);
      emit combo->activated(index);
    } else if (auto* box = qobject_cast<QCheckBox*>(chooser)) {
      // setChecked does not emit clicked, so unlike lists and combos, no page handler runs for a
      // check box.
      box->setChecked(text == "1");
    }
  }
}

// --- start page ----------------------------------------------------------------------------

void TMainWindow::BuildStartPage() {
  // The start page is designed at 900x580, and its panels are placed at fixed positions.
  // CentreStartPanels later recentres them horizontally.
  auto* page = new TPage("ScrollBox9", QSize(900, 580), FHost, this);
  startPage = page;
  QWidget* content = page->Content();
  content->setStyleSheet(QString(kPageStyle) + "QWidget#PageContent { background: white; }");

  startLinksPanel = new QWidget(content);
  startLinksPanel->setObjectName("Panel4");
  startLinksPanel->setGeometry(20, 24, 860, 150);
  auto* links = new QHBoxLayout(startLinksPanel);
  links->setSpacing(4);
  struct LinkSpec {
    TClickLabel** Target;
    const char* Name;
    const char* Caption;
    QPixmap Picture;
  };
  // Each entry writes a created link into the member named by Target, and the caption is
  // translated with tr when the page is built.
  const LinkSpec specs[] = {
      {&dataEntryLink, "Label90", QT_TR_NOOP("Importar ou\nDigitar dados"), Pictures::DataEntry()},
      {&primaryModelsLink, "Label91", QT_TR_NOOP("Modelos\nPrimários"), Pictures::PrimaryModels()},
      {&secondaryModelsLink, "Label93", QT_TR_NOOP("Modelos\nSecundários"), Pictures::SecondaryModels()},
      {&developmentLink, "Label95", QT_TR_NOOP("Desenvolver\nModelos"), Pictures::Development()},
      {&settingsLink, "Label1", QT_TR_NOOP("Opções e\nConfigurações"), Pictures::Settings()},
      {&helpLink, "Label96", QT_TR_NOOP("Ajuda e\nCréditos"), Pictures::Help()},
      {&closeLink, "Label97", QT_TR_NOOP("Fechar\nPrograma"), Pictures::Close()},
  };
  for (const LinkSpec& spec : specs) {
    auto* cell = new QVBoxLayout();
    cell->setSpacing(6);
    auto* picture = NewPicture((std::string(spec.Name) + "Picture").c_str(), spec.Picture, QString(), startLinksPanel);
    *spec.Target = NewLink(spec.Name, tr(spec.Caption), startLinksPanel);
    (*spec.Target)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = (*spec.Target)->font();
    font.setBold(true);
    (*spec.Target)->setFont(font);
    cell->addWidget(picture, 0, Qt::AlignHCenter);
    cell->addWidget(*spec.Target, 1, Qt::AlignHCenter | Qt::AlignTop);
    links->addLayout(cell, 1);
    TClickLabel* link = *spec.Target;
    // A signal-to-signal connection: clicking the picture emits the link's clicked signal, so both
    // open the same page.
    connect(picture, &TClickLabel::clicked, link, &TClickLabel::clicked);
  }

  // This panel sits below the links. Its style applies only to the object named Panel3, so child
  // labels set their own borderless style.
  welcomePanel = new QWidget(content);
  welcomePanel->setObjectName("Panel3");
  welcomePanel->setGeometry(20, 190, 860, 360);
  welcomePanel->setStyleSheet("QWidget#Panel3 { background: #F5F9FB; border: 1px solid #D6E4EC; border-radius: 6px; }");
  auto* welcome = new QHBoxLayout(welcomePanel);
  welcome->setContentsMargins(28, 24, 28, 24);
  welcome->setSpacing(28);
  auto* logo = NewLabel("Image1", QString(), welcomePanel);
  logo->setPixmap(Pictures::Logo(128));
  logo->setStyleSheet("border: none; background: transparent;");
  welcome->addWidget(logo, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  welcomeTitle = NewLabel("Label44", tr("Seja bem vindo(a) ao Parvela"), welcomePanel);
  welcomeTitle->setStyleSheet("border: none; background: transparent; font-size: 17pt; font-weight: bold; color: #007FA3;");
  welcomeText = NewLabel("Label46",
                     tr("Parvela é uma ferramenta para ajuste de dados a equações.\n\nAtravés dessa ferramenta é "
                        "possível determinar os parâmetros\nque melhor se ajustam a uma determinada equação.\n\nEsses "
                        "parâmetros permitem a tomada de decisões e a criação\nde modelos que representam "
                        "matematicamente situações de\ninteresse prático, como modelos ambientais, físicos e "
                        "químicos."),
                     welcomePanel);
  welcomeText->setStyleSheet("border: none; background: transparent; color: #404040; font-size: 11pt;");
  welcomeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  texts->addWidget(welcomeTitle);
  texts->addSpacing(10);
  texts->addWidget(welcomeText, 1);
  welcome->addLayout(texts, 1);
}

