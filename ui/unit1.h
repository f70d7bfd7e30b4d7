// The main window: start page, page panels shown in modal windows, the shared lists and the
// interpreter of the whole program.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colours.h"
#include "listdrawing.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTextBrowser;
class TActionInterpreter;
class TClickLabel;
class TDataStore;
class TFitEngine;
class TUiHost;
class QLabel;
class TextTable;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// The database file that lives beside the executable.
inline constexpr const char* kDatabaseFile = "parvela.s3db";

// The window a long fit shows. Step runs after every evaluation of the model over all data rows
// with the count so far and the solver's limit; returning false cancels the fit.
class TFitProgressWindow {
 public:
  virtual ~TFitProgressWindow() = default;
  virtual bool Step(int evaluations, int maxEvaluations) = 0;
};

// The desktop's progress window: after delayMs it shows the evaluation count and a "Cancelar"
// button, and processes events at each step so that the button can be clicked.
std::unique_ptr<TFitProgressWindow> NewFitProgressWindow(QWidget* owner, int delayMs = 500);

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and connects the database. databasePath empty means parvela.s3db in the
  // executable's directory. When the database cannot be used, one message says so and
  // StartupFailed() is true: the caller then ends the program.
  TForm1(TUiHost& host, TDataStore& store, const QString& databasePath = QString(), QWidget* parent = nullptr);
  ~TForm1() override;

  bool StartupFailed() const { return FStartupFailed; }
  TUiHost& Host() const { return FHost; }
  TDataStore& Store() const { return FStore; }
  const QString& DatabasePath() const { return FDatabasePath; }

  // Runs one user action: an error it raises is shown in a message box and ends only that action.
  void RunAction(const std::function<void()>& action);

  // How a page window is run. The default runs its modal loop (exec); tests replace it so that
  // nothing blocks. The panel is already in the window when the runner is called.
  using ModalRunner = std::function<void(QDialog& window, QScrollArea* panel)>;
  void SetModalRunner(ModalRunner runner) { FModalRunner = std::move(runner); }
  // The panels of the page windows that are open, outermost first.
  const std::vector<QScrollArea*>& OpenPanels() const { return FOpenPanels; }

  // Makes the progress window of each fit. The default shows a window with the evaluation count
  // and a "Cancelar" button once a fit has run for half a second; tests replace it.
  using ProgressFactory = std::function<std::unique_ptr<TFitProgressWindow>()>;
  void SetProgressFactory(ProgressFactory factory) { FProgressFactory = std::move(factory); }

  // --- shared objects ---
  std::vector<TColor> SelectedItemGradient;
  std::vector<TColor> ItemGradient;
  std::vector<TColor> GridRowGradient;
  std::vector<std::string> ProfileParams;
  std::vector<std::string> EquationSymbols;
  std::unique_ptr<TActionInterpreter> Interpreter;
  int SourceProfileId = -1;
  int PendingTransfer = 0;

  // --- pages ---
  QScrollArea* ScrollBox1 = nullptr;  // data entry
  QScrollArea* ScrollBox2 = nullptr;  // secondary models
  QScrollArea* ScrollBox3 = nullptr;  // accepted syntax
  QScrollArea* ScrollBox4 = nullptr;  // model development
  QScrollArea* ScrollBox5 = nullptr;  // report
  QScrollArea* ScrollBox6 = nullptr;  // primary models
  QScrollArea* ScrollBox7 = nullptr;  // help
  QScrollArea* ScrollBox8 = nullptr;  // settings
  QScrollArea* ScrollBox9 = nullptr;  // start page

  // --- start page ---
  QWidget* Panel3 = nullptr;
  QWidget* Panel4 = nullptr;
  TClickLabel *Label90 = nullptr, *Label91 = nullptr, *Label93 = nullptr, *Label95 = nullptr, *Label1 = nullptr,
              *Label96 = nullptr, *Label97 = nullptr;
  QLabel *Label44 = nullptr, *Label46 = nullptr;

  // --- data entry ---
  QListWidget* Perfis = nullptr;
  QTableWidget* DataGrid = nullptr;
  QLabel *Label19 = nullptr, *LabelID = nullptr;
  TClickLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
              *Label7 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label20 = nullptr;
  QCheckBox *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr;
  QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu4 = nullptr;
  QAction *Acima1 = nullptr, *Abaixo1 = nullptr, *Adicionarvriaslinhas1 = nullptr;
  QAction *Excel1 = nullptr, *CSV1 = nullptr;
  QAction *Colardadosdaplanilha1 = nullptr, *Copiartudo1 = nullptr, *Copiartudo2 = nullptr;

  // --- model development ("Modelos") ---
  QComboBox* DataSource = nullptr;
  QTableWidget* Mapper = nullptr;
  QLineEdit* Equation = nullptr;
  QListWidget* Eq01 = nullptr;
  QLabel *Eq01ID = nullptr, *Eq01Name = nullptr, *Label12 = nullptr, *Label21 = nullptr, *Label30 = nullptr;
  TClickLabel *XAxis = nullptr, *YAxis = nullptr, *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr,
              *Label31 = nullptr;
  TClickLabel *Image18 = nullptr, *Image22 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QChartView* Chart2 = nullptr;
  QMenu* PopupMenu3 = nullptr;

  // --- primary models ("Primários") ---
  QListWidget* ListBox3 = nullptr;
  QListWidget* Eq02 = nullptr;
  QLabel *Data02ID = nullptr, *Label22 = nullptr, *EqID2 = nullptr, *EqNome2 = nullptr, *Label61 = nullptr;
  TClickLabel *Label59 = nullptr, *Label60 = nullptr, *Label63 = nullptr, *Label68 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QComboBox* ComboBox5 = nullptr;
  QChartView* Chart1 = nullptr;

  // --- secondary models ("Secundário") ---
  QListWidget* DataSec = nullptr;
  QLabel *Label39 = nullptr, *Label40 = nullptr;
  TClickLabel *XAxis2 = nullptr, *YAxis2 = nullptr, *Label49 = nullptr, *Label50 = nullptr;
  QComboBox *EqSec = nullptr, *DataProf = nullptr, *EqProf = nullptr, *ComboBox3 = nullptr;
  QCheckBox *CheckBox4 = nullptr, *CheckBox2 = nullptr;
  QChartView* Chart3 = nullptr;

  // --- report ---
  QListWidget* Parametros = nullptr;
  QTableWidget* ResData = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr;

  // --- settings ---
  QLabel *Label28 = nullptr, *Label29 = nullptr, *Label32 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  TClickLabel *Image17 = nullptr, *Image25 = nullptr;
  QLineEdit* Edit1 = nullptr;

  // --- syntax and help ---
  QLabel *Label15 = nullptr, *Label41 = nullptr, *Label42 = nullptr;
  QTextBrowser* HelpText = nullptr;

  // --- navigation ---
  void ShowPanelModal(QScrollArea* panel);

  // --- model set-up and fitting ---
  TClickLabel* AxisTargetLabel = nullptr;  // the axis label whose click opened PopupMenu3
  TFitEngine& FitEngine();
  void BuildColumnMenu(QMenu* parent, int depth, int clickDepth, const QString& text);
  void ColumnMenuItemClick(QAction* item);
  // Opens PopupMenu3 for an axis label, with the label's column ticked.
  void PopUpColumnMenu(TClickLabel* target);
  void PlotProfileData(int pid, int kind);
  // Loads the rate factors of the dynamic profile with this id; false (after a message) when the
  // profile cannot serve.
  bool PrepareDynamicProfile(const std::string& pid);

  // --- store access and lists ---
  void LoadProfileLists();
  void LoadProfileSources();
  void LoadEquationLists(QListWidget* list);

  // --- grid helpers shared with the data-entry commands ---
  static QString GridCell(const QTableWidget* grid, int col, int row);
  static void SetGridCell(QTableWidget* grid, int col, int row, const QString& text);
  void AutoSizeColumns(QTableWidget* grid);

  // --- data-entry page (unit1_dataentry.cpp) ---
  // The grids hold texts only; every command reads the grid as a table of texts, changes the
  // table and shows it again.
  static TextTable GridTable(const QTableWidget* grid);
  static void ShowGridTable(QTableWidget* grid, const TextTable& table);
  // Clipboard exchange of DataGrid, with the options of CheckBox5, CheckBox6 and CheckBox7.
  void CopySelection();
  void CopyAllCells();
  void PasteFromClipboard();
  // File exchange of DataGrid and ResData through the host's file dialogs.
  void ExportCsv(QTableWidget* grid);
  void ImportCsv(QTableWidget* grid);
  void ExportExcel(QTableWidget* grid);
  void ImportExcel(QTableWidget* grid);
  // Ctrl+C and Ctrl+V reaching DataGrid while the data-entry page is shown; true when the key
  // was taken.
  bool ApplicationEvents1Message(QObject* receiver, QEvent* event);

 public slots:
  // navigation
  void Label90Click();
  void Label91Click();
  void Label93Click();
  void Label95Click();
  void Label1Click();
  void Label96Click();
  void Label97Click();
  void Image14Click();
  void Image22Click();
  void Label31Click();
  void FormResize();
  void FormClose();

  // settings page
  void Image17Click();
  void Image25Click();
  void ComboBox2Change();

  // data entry
  void Label2Click();
  void Label3Click();
  void Label9Click();
  void Label10Click();
  void Label20Click();
  void Acima1Click();
  void Abaixo1Click();
  void Adicionarvriaslinhas1Click();
  void DataGridDblClick();
  void DataGridSetEditText();
  void DataGridMouseUp();
  void Colardadosdaplanilha1Click();
  void Copiartudo1Click();
  void Copiartudo2Click();
  void Label4Click();
  void Label5Click();
  void Excel1Click();
  void CSV1Click();
  void Label6Click();
  void PerfisDblClick();
  void Label7Click();

  // model pages
  void DataSourceChange();
  void ListBox3DblClick();
  void XAxisClick();
  void YAxisClick();
  void Label59Click();
  void Label60Click();
  void XAxis2Click();
  void YAxis2Click();
  void Eq01DblClick();
  void Eq02DblClick();
  void CheckBox1Click();
  void CheckBox3Click();
  void CheckBox2Click();
  void Label25Click();
  void Label26Click();
  void Label27Click();
  void Label63Click();
  void Label49Click();
  void DataSecDblClick();
  void EqSecChange();
  void DataProfChange();
  void CheckBox4Click();
  void EqProfChange();

  // report
  void Button1Click();
  void Button2Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildStartPage();
  void BuildDataEntryPage();
  void BuildDevelopmentPage();
  void BuildPrimaryModelsPage();
  void BuildSecondaryModelsPage();
  void BuildReportPage();
  void BuildSettingsPage();
  void BuildHelpPage();
  void BuildSyntaxPage();
  QScrollArea* NewPanel(const char* name, const QSize& size, QWidget** content);
  TClickLabel* NewLink(const char* name, const QString& caption, QWidget* parent);
  QVBoxLayout* ProfileColumn(QWidget* parent, QWidget*& box, const char* listName, QListWidget*& list,
                             const char* nameName, QLabel*& name, const char* idName, QLabel*& id);
  QHBoxLayout* AxisRow(const char* xName, TClickLabel*& x, const char* yName, TClickLabel*& y, QWidget* parent);
  void AddFitLinks(QHBoxLayout* row, const char* fitName, TClickLabel*& fit, const char* reportName,
                   TClickLabel*& report, QWidget* parent);
  TClickLabel* NewPicture(const char* name, const QPixmap& picture, const QString& hint, QWidget* parent);
  QLabel* NewLabel(const char* name, const QString& caption, QWidget* parent);
  QListWidget* NewItemList(const char* name, QWidget* parent);
  void SetOwnerDrawn(QListWidget* list, TListItemDelegate* delegate);
  void OnClick(TClickLabel* label, void (TForm1::*handler)());
  void ConnectHandlers();
  void ConnectDataEntry();
  void StartUp();
  void FailStartUp(const std::string& detail);
  // model pages
  bool ChooseSource(int index, int kind);
  void FitAndReport(int kind, int seriesIndex, QCheckBox* compare, QComboBox* with, int comparisonSeries);

  TUiHost& FHost;
  TDataStore& FStore;
  QString FDatabasePath;
  bool FStartupFailed = false;
  ModalRunner FModalRunner;
  std::vector<QScrollArea*> FOpenPanels;
  TListTheme FTheme;
  ProgressFactory FProgressFactory;
  std::shared_ptr<TFitEngine> FFitEngine;
  bool FFitting = false;
};
