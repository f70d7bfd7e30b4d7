// The secondary models page ("Modelos Secundários"): a stored profile fitted with a library model,
// optionally driven by a dynamic profile whose rates an equation of its own computes.
#pragma once

#include "modelpage.h"

class QLabel;
class QListWidget;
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

 public slots:
  void onProfileDoubleClicked();
  void onModelChosen();
  void onDynamicSourceChosen();
  void onDynamicProfileToggled();
  void onDynamicEquationChosen();
  void onFitClicked();
  void onProfilesChanged();
  void onSourcesChanged();
  void onLibraryChanged();

 protected:
  int ModelSeries() const override { return 2; }
  int ComparisonSeries() const override { return 3; }
  void ShowProfileChoice(std::int64_t pid, const QString& name) override;
  void ProfileRedrawn() override;
  bool PrepareFit() override;

 public:
  void StartOver() override;

 private:
  // Loads the rate factors of the dynamic profile with this id; false (after a message) when the
  // profile cannot serve, and then no dynamic profile is left loaded.
  bool PrepareDynamicProfile(std::int64_t pid);
  void DropDynamicProfile();
};
