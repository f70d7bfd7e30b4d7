// The primary models page ("Modelos Primários"): a stored profile and a library equation,
// fitted with the profile's columns bound to their default symbols.
#pragma once

#include "modelpage.h"

class QLabel;
class QListWidget;
struct TListTheme;

class TPrimaryModelsPage : public TModelPage {
  Q_OBJECT
 public:
  TPrimaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent);

  QListWidget* profileList = nullptr;
  QListWidget* equationList = nullptr;
  QLabel* profileIdLabel = nullptr;
  QLabel* profileNameLabel = nullptr;
  QLabel* equationIdLabel = nullptr;
  QLabel* equationNameLabel = nullptr;
  QLabel* equationHeading = nullptr;

 public slots:
  void onProfileDoubleClicked();
  void onEquationDoubleClicked();
  void onFitClicked();
  void onProfilesChanged();
  void onLibraryChanged();

 protected:
  void ShowProfileChoice(std::int64_t pid, const QString& name) override;
  bool PrepareFit() override;

 public:
  void StartOver() override;
};
