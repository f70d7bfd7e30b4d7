// The main window: the start page, the navigation to the pages (each shown in a modal window),
// the language choice, and the objects the pages share, passed to each page at construction.
#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colours.h"
#include "listdrawing.h"
#include "modelfitter.h"

class QDialog;
class QLabel;
class QScrollArea;
class TActionInterpreter;
class TClickLabel;
class TDataEntryPage;
class TDataStore;
class TDevelopmentPage;
class TEquationLibrary;
class TFitResults;
class THelpPage;
class TPrimaryModelsPage;
class TProfileCatalog;
class TReportPage;
class TSecondaryModelsPage;
class TSettingsPage;
class TSyntaxPage;
class TUiHost;

// The database file named on the command line with "--db FILE" or "--db=FILE" (the last one given),
// as an absolute path; empty when none is named.
QString DatabasePathFromArguments(const QStringList& arguments);
// The settings key of the database file chosen on the settings page.
inline constexpr const char* kDatabaseSetting = "Database";
// The database the program starts with: the --db file when given; otherwise the file last chosen on
// the settings page (remembered in settingsFile) while it still exists; otherwise empty, for the usual
// place.
QString DatabasePathToUse(const QStringList& arguments, const QString& settingsFile);

class TMainWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and connects the database. databasePath empty means the usual place:
  // parvela.s3db beside the executable in a build folder, else in the user's data folder (where
  // the installed examples are copied on first start). When the database cannot be used, one message says so and
  // StartupFailed() is true: the caller then ends the program.
  TMainWindow(TUiHost& host, TDataStore& store, const QString& databasePath = QString(), QWidget* parent = nullptr);
  ~TMainWindow() override;

  bool StartupFailed() const { return FStartupFailed; }
  TUiHost& Host() const { return FHost; }
  TDataStore& Store() const { return FStore; }
  const QString& DatabasePath() const { return FDatabasePath; }

  // Runs one user action: an error it raises is shown in a message box and ends only that action.
  void RunAction(const std::function<void()>& action);

  // How a page window is run. The default runs its modal loop (exec); tests replace it so that
  // nothing blocks. The page is already in the window when the runner is called.
  using ModalRunner = std::function<void(QDialog& window, QScrollArea* page)>;
  void SetModalRunner(ModalRunner runner) { FModalRunner = std::move(runner); }
  // The file (INI) where the program keeps what it remembers between runs: the language, the size
  // and position of the page windows, and the profile and equation last chosen on each page. Empty,
  // the default, remembers nothing. Setting it applies the remembered language.
  void SetSettingsFile(const QString& path);
  const QString& SettingsFile() const { return FSettingsFile; }
  void SetWindowSettingsFile(const QString& path) { SetSettingsFile(path); }
  // The pages of the page windows that are open, outermost first.
  const std::vector<QScrollArea*>& OpenPanels() const { return FOpenPanels; }

  // Makes the progress window of each fit. The default shows a window with the evaluation count
  // and a "Cancelar" button once a fit has run for half a second; tests replace it.
  using ProgressFactory = TModelFitter::ProgressFactory;
  void SetProgressFactory(ProgressFactory factory);

  // --- shared objects ---
  TActionInterpreter& Interpreter() const { return *FInterpreter; }
  TProfileCatalog& Profiles() const { return *FProfiles; }
  TEquationLibrary& Library() const { return *FLibrary; }
  TFitResults& Results() const { return *FResults; }
  TModelFitter& Fitter() const { return *FFitter; }
  std::vector<TColor> selectedItemGradient;
  std::vector<TColor> itemGradient;
  std::vector<TColor> gridRowGradient;

  // --- start page ---
  QScrollArea* startPage = nullptr;
  QWidget* startLinksPanel = nullptr;
  QWidget* welcomePanel = nullptr;
  QLabel* welcomeTitle = nullptr;
  QLabel* welcomeText = nullptr;
  TClickLabel* dataEntryLink = nullptr;
  TClickLabel* primaryModelsLink = nullptr;
  TClickLabel* secondaryModelsLink = nullptr;
  TClickLabel* developmentLink = nullptr;
  TClickLabel* settingsLink = nullptr;
  TClickLabel* helpLink = nullptr;
  TClickLabel* closeLink = nullptr;

  // --- pages ---
  TDataEntryPage* dataEntryPage = nullptr;
  TDevelopmentPage* developmentPage = nullptr;
  TPrimaryModelsPage* primaryPage = nullptr;
  TSecondaryModelsPage* secondaryPage = nullptr;
  TReportPage* reportPage = nullptr;
  TSettingsPage* settingsPage = nullptr;
  TSyntaxPage* syntaxPage = nullptr;
  THelpPage* helpPage = nullptr;

  // Shows a page in a modal window until the window closes.
  void ShowPageModal(QScrollArea* page);

 public slots:
  void showDataEntry();
  void showPrimaryModels();
  void showSecondaryModels();
  void showDevelopment();
  void showSettings();
  void showHelp();
  void showSyntax();
  void showReport();
  // The development page's "add a data source": the data-entry page, then the new sources.
  void showDataEntryForSource();
  // Puts the whole program, open windows included, into a language: 0 Portuguese, 1 English; the
  // choice is remembered in the settings file.
  void onLanguageChosen(int index);
  // Switches to another database file: the lists are read from it and the model pages start over.
  // A file that cannot serve gives a message, and the database in use stays.
  void onDatabaseChosen(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildStartPage();
  void CentreStartPanels();
  // Fills every list of the pages from the store again.
  void ReloadLists();
  void StartUp();
  void FailStartUp(const std::string& detail);
  // Connects the store to file; a damaged file is opened read-only only after the user agrees.
  bool ConnectStore(const QString& file);
  // The window's title says when the database in use is damaged and read-only.
  void ShowDamageWarning();
  // The lists, combo boxes and check boxes of a page whose last choice is remembered.
  std::vector<QWidget*> RememberedChoices(QScrollArea* page) const;
  void WatchChoices();
  void KeepChoice(QWidget* chooser, const QString& itemText);
  void RestoreChoices(QScrollArea* page);

  TUiHost& FHost;
  TDataStore& FStore;
  QString FDatabasePath;
  std::string FDatabaseLocationError;  // why no database file could be chosen
  bool FStartupFailed = false;
  ModalRunner FModalRunner;
  QString FSettingsFile;
  std::vector<QScrollArea*> FOpenPanels;
  QSet<QScrollArea*> FRestoredPages;  // pages whose remembered choices were applied in this run
  TListTheme FTheme;
  std::unique_ptr<TActionInterpreter> FInterpreter;
  std::unique_ptr<TProfileCatalog> FProfiles;
  std::unique_ptr<TEquationLibrary> FLibrary;
  std::unique_ptr<TFitResults> FResults;
  std::unique_ptr<TModelFitter> FFitter;
};
