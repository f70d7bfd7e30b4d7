// The secondary models page ("Modelos Secundários"): a stored profile fitted with a library model,
// optionally driven by a dynamic profile whose rates an equation of its own computes. The profile
// equation's parameters are fitted with the model's; in global mode several profiles, each with
// its own dynamic profile, are fitted together with shared and local parameters.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "modelpage.h"

class QLabel;
class QListWidget;
class QTableWidget;
class TGlobalFitPanel;
struct TListTheme;

class TSecondaryModelsPage : public TModelPage {
  Q_OBJECT
 public:
  TSecondaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent);

  QListWidget* profileList = nullptr;
  QLabel* profileNameLabel = nullptr;
  QLabel* profileIdLabel = nullptr;
  QComboBox* modelBox = nullptr;
  QComboBox* dynamicSourceBox = nullptr;
  QCheckBox* dynamicProfileBox = nullptr;
  QComboBox* dynamicEquationBox = nullptr;
  // "Interpolar o perfil linearmente": the rate between two rows of a dynamic profile follows the
  // line between their rates rather than staying at the earlier row's.
  QCheckBox* linearRatesBox = nullptr;
  // Under the chart: how the fit reads the dynamic profile between its rows, and which parameter
  // values gave the rate factors over its points.
  QLabel* profileRuleLabel = nullptr;

  // Global mode: "Ajuste global" makes the profile list multi-select; the datasets table lists the
  // profiles selected, each with its own dynamic profile ("Nenhum" or a profile) in a combo box.
  QCheckBox* globalBox = nullptr;
  QTableWidget* datasetTable = nullptr;
  TGlobalFitPanel* globalPanel = nullptr;
  // The dynamic profile combo box of a datasets table row.
  QComboBox* DatasetProfileBox(int row) const;

 public slots:
  void onProfileDoubleClicked();
  void onModelChosen();
  void onDynamicSourceChosen();
  void onDynamicProfileToggled();
  void onDynamicEquationChosen();
  void onLinearRatesToggled();
  void onParametersEdited();
  void onFitClicked();
  void onProfilesChanged();
  void onSourcesChanged();
  void onLibraryChanged();
  void onGlobalToggled();
  void onProfileSelectionChanged();

 protected:
  int ModelSeries() const override { return 2; }
  int ComparisonSeries() const override { return 3; }
  void ShowProfileChoice(std::int64_t pid, const QString& name) override;
  void ProfileRedrawn() override;
  bool PrepareFit() override;
  QString EquationName() const override;
  void FitSetup(bool searchStart = false) override;
  void RefreshParameters() override;
  void changeEvent(QEvent* event) override;

 public:
  void StartOver() override;

 private:
  // The request of the global fit shown in the results panel, for predictions from its datasets.
  TGlobalFitRequest FGlobalRequest;
  std::vector<std::int64_t> FGlobalIds;  // the stored profile of each of its datasets
  // Loads the rate factors of the dynamic profile with this id; false (after a message) when the
  // profile cannot serve, and then no dynamic profile is left loaded.
  bool PrepareDynamicProfile(std::int64_t pid);
  void DropDynamicProfile();
  // What the "Perfil" series shows: nothing, the profile as it is (no profile equation: the fit does
  // not use it), its rates with the parameter table's start values, or with the fitted values.
  enum class TProfileShown { Nothing, Unrated, StartRates, FittedRates };
  // Draws the dynamic profile's rows on "Perfil" as the fit reads them (held values as steps, or
  // lines between the rows when "Interpolar o perfil linearmente" is checked), with the rate texts
  // over the rows, and says so under the chart.
  void DrawDynamicProfile(const std::vector<TChartPoint>& rows, const QStringList& rates, TProfileShown shown);
  void ShowProfileRule();
  // The profile equation's parameter values the parameter table gives (fixed ones included).
  std::map<std::string, double> TableStartValues() const;
  // The profile equation in use: the chosen one while "Equação de perfil dinâmico" is checked,
  // otherwise empty.
  QString ProfileEquation() const;
  // Whether a single fit goes through the global fit engine: the profile equation has parameters
  // to fit.
  bool FitsThroughEngine() const;
  // The parameter table's rows, fixed ticks and bounds, the weights and the reviews of both
  // equations; false after a message when something cannot serve. `warnings` gets what the user
  // confirmed.
  bool TakeEngineFitSettings(bool reviewProfileEquation, std::vector<std::string>& warnings);
  // A single fit with the profile equation's parameters fitted: one dataset, every parameter
  // shared, shown as the page's single fits are.
  void FitOneThroughEngine(bool searchStart);
  // The global fit of the profiles selected in the list.
  void FitGlobally(bool searchStart);
  // Rebuilds the datasets table from the list's selection, keeping each profile's dynamic profile.
  void RefreshDatasetRows();
  // Widens the page's window when the page no longer fits in it.
  void WidenWindowToFit();
  // Removes the global fit's lines and panel.
  void DropGlobalResults();
  // The source index of a stored profile id; -1 when it is not listed.
  int SourceIndexOf(std::int64_t pid) const;

  // The dynamic profile drawn: its rows ((time, Y) and the rate text), and the request that rated
  // them, kept to rate them again when the parameter table's start values change.
  std::vector<TChartPoint> FProfileRows;
  TProfileShown FProfileShown = TProfileShown::Nothing;
  std::optional<TDynamicProfileRequest> FRatedProfile;

  QWidget* FLeftBox = nullptr;
  QWidget* FSourcePanel = nullptr;   // "Fonte de dados do perfil dinâmico" and its box
  QWidget* FComparePanel = nullptr;  // "Comparar com" and its box
};
