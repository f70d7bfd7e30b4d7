// What the three model pages (development, primary and secondary models) have in common: a
// profile chosen as data, axes picked from its columns in a menu, a chart, and a fit of the
// page's own set-up. Each page keeps its set-up to itself.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "modelfitter.h"
#include "modelsetup.h"
#include "pagewidgets.h"

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QVBoxLayout;
class TClickLabel;
class TDataStore;
class TEquationLibrary;
class TParameterTable;
class TPredictionPanel;
class TProfileCatalog;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// What a model page is given at construction.
struct TModelPageContext {
  TUiHost& Host;
  TDataStore& Store;
  TModelFitter& Fitter;
  TEquationLibrary& Library;
  TProfileCatalog& Profiles;
};

class TModelPage : public TPage {
  Q_OBJECT
 public:
  TModelPage(const char* objectName, const QSize& size, const TModelPageContext& context, QWidget* parent);

  const TModelSetup& Setup() const { return FSetup; }

  // Builds the column menu from a profile's params text "A|B[sub|sub]|C": the items of depth
  // clickDepth are checkable and choose a column.
  void BuildColumnMenu(QMenu* parent, int depth, int clickDepth, const QString& text);

  TClickLabel* xAxisLink = nullptr;
  TClickLabel* yAxisLink = nullptr;
  TClickLabel* fitLink = nullptr;
  TClickLabel* reportLink = nullptr;
  QCheckBox* compareBox = nullptr;
  QComboBox* compareEquationBox = nullptr;
  QChartView* chart = nullptr;
  QChartView* residualChart = nullptr;  // under the chart: residual against x of each fit
  QWidget* chartPanel = nullptr;        // the chart above its residual chart
  QMenu* columnMenu = nullptr;
  TClickLabel* axisTarget = nullptr;  // the axis link whose click opened the column menu
  TParameterTable* parameterTable = nullptr;  // the parameters of the page's equation
  TClickLabel* searchStartLink = nullptr;     // "Buscar valores iniciais"
  QComboBox* weightBox = nullptr;             // "Peso": none, or a column of the chosen profile
  TPredictionPanel* predictionPanel = nullptr;  // predictions from the page's fit, drawn on its chart

  // Forgets the chosen profile, equation and parameter table, as after a switch of database.
  virtual void StartOver();
  // The prediction panel predicts from dataset `dataset` of a global fit from now on (its old
  // prediction goes; an index without a dataset leaves it nothing to predict from). With several
  // datasets the panel offers each, `dataset` first. `storedIds` (by dataset, when given) are the
  // stored profiles the datasets came from: a prediction for one that was deleted since is refused.
  void PredictFromGlobal(const TGlobalFitRequest& fit, const TGlobalFitReport& report, int dataset,
                         const std::vector<std::int64_t>& storedIds = {});

 signals:
  void reportRequested();

 public slots:
  void onXAxisClicked();
  void onYAxisClicked();
  void onCompareToggled();
  // Fits with a search of the start values, and puts the start the fit came from in the table.
  void onSearchStartClicked();

 protected:
  // Lists the weight choices again in the new language.
  void changeEvent(QEvent* event) override;
  // The page's series: where the fitted model and the comparison are drawn.
  virtual int ModelSeries() const { return 1; }
  // The library's name of the equation the page fits; empty when it was typed.
  virtual QString EquationName() const = 0;
  virtual int ComparisonSeries() const { return 2; }
  // Shows the chosen profile's name and id beside the list; pid -1 shows "--".
  virtual void ShowProfileChoice(std::int64_t pid, const QString& name);
  // Shows the mapping of the set-up, where the page has a table for it.
  virtual void ShowMapping() {}
  // Called after the profile was drawn again (new profile or new axis column).
  virtual void ProfileRedrawn() {}

  // Chooses the profile of the data source at index (the catalog's order) under name. Returns
  // false when nothing usable was chosen; the set-up then holds no profile.
  bool ChooseProfile(int index, const QString& name);
  // Draws the set-up's profile on the data series with the chosen axis columns; every other line
  // of the chart goes.
  void PlotProfile();
  // The points of a profile for the chosen axis columns; false after a message when they cannot
  // be read.
  bool ProfilePoints(std::int64_t pid, std::vector<TChartPoint>& points);
  // Opens the column menu for an axis link, with the link's column ticked.
  void PopUpColumnMenu(TClickLabel* target);
  void OnColumnChosen(QAction* item);
  // The fit drawn no longer stands for the page's set-up: its lines and residuals go, and so does
  // what was predicted from it.
  void DropFitLines();
  // Checks the page's selections and reads what the fit takes into the set-up; false after a
  // message when something is missing.
  virtual bool PrepareFit() = 0;
  // Reads the parameter table and the weight choice into the set-up; false after a message when the
  // table has a cell that cannot serve.
  bool TakeFitSettings();
  // Fits the set-up with the table's start values, fixed parameters and bounds and, when a report
  // was written, asks for the report page. With searchStart only the start values are searched, and
  // the best start found goes into the table: nothing is drawn or reported.
  virtual void FitSetup(bool searchStart = false);
  // Puts the start values a search found into the parameter table (fixed rows keep theirs) and
  // says which went in.
  void TakeFoundStart(const std::vector<std::string>& names, const std::vector<double>& starts);
  // The prediction panel under the chart, drawing on it; with profileChoice it offers the data
  // sources as "Outro perfil dinâmico".
  TPredictionPanel* PredictionBlock(const char* name, bool profileChoice);
  // The prediction panel predicts from this fit from now on (its old prediction goes).
  void PredictFrom(const TPredictionSource& source);
  // Reads a data source of the catalog as a dynamic profile rated by this profile equation, for
  // "Outro perfil dinâmico".
  std::function<std::optional<TDynamicProfileRequest>(int, std::string&)> OtherProfileLoader(
      const std::string& profileEquation, const std::vector<std::string>& symbols);
  // Shows the rows of the parameters of the set-up's equation (kept as they are while the equation
  // does not read).
  virtual void RefreshParameters();
  // Takes the parameter table stored with a library equation; the rows follow the set-up's equation.
  void LoadLibraryParameters(std::int64_t equationId);
  // The parameter table with its heading and the "Buscar valores iniciais" link, and under it the
  // choice of the weights.
  QWidget* ParameterBlock(const char* tableName, const char* searchName);
  // Lists the weight choices for the set-up's columns, keeping the chosen column (by caption and
  // kind) when the new profile has it.
  void FillWeightChoices();
  // Reads the weight choice into the set-up.
  void ReadWeightChoice();
  // Chooses the weights by column caption and kind (none when the caption is empty or not listed).
  void ChooseWeight(const QString& caption, bool standardErrors);

  // Builders of the parts every model page shows.
  QHBoxLayout* AxisRow(const char* xName, const char* yName, QWidget* parent);
  void AddFitLinks(QHBoxLayout* row, const char* fitName, const char* reportName, QWidget* parent);
  QChartView* AddChart(const char* name, const QString& title, const std::vector<struct TSeriesSpec>& specs,
                       const QString& rightAxisTitle);
  // The chart of a page with a comparison ("Dados", "Modelo" and "Comparativo" series), and under it
  // the "Comparar com" box with its equation list and the fit links, added to `column`.
  void AddComparisonChart(QVBoxLayout* column, const char* chartName, const char* compareName,
                          const char* compareListName, const char* fitName, const char* reportName);
  // The left column of the primary and secondary pages: the profile list, then the chosen
  // profile's name beside its hidden id.
  QVBoxLayout* ProfileColumn(QWidget*& box, const char* listName, QListWidget*& list, const char* nameName,
                             QLabel*& name, const char* idName, QLabel*& id);
  // Fills a combo box with the library's equation names, nothing chosen.
  void FillEquationNames(QComboBox* combo);
  // Fills a list with the library's equation items.
  void FillEquationList(QListWidget* list);
  void FillProfileList(QListWidget* list);
  void FillSourceNames(QComboBox* combo);
  // After the lists were read again: a chosen profile that is no longer stored leaves the page
  // (its name, columns and chart go); one still stored stays chosen.
  void ForgetProfileGone();
  // The name of a profile item "id|name|colcount-rowcount".
  static QString ProfileItemName(const QString& item);
  // The row of the "Ajustar Modelo" link, built by AddComparisonChart.
  QHBoxLayout* runRow = nullptr;

  TModelSetup FSetup;
  TDataStore& FStore;
  TModelFitter& FFitter;
  TEquationLibrary& FLibrary;
  TProfileCatalog& FProfiles;
};
