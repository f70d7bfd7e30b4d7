// The settings page ("Opções e Configurações"): the language, the starting values of the fit
// parameters, the fit precision and the database file in use.
#pragma once

#include "pagewidgets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TClickLabel;
struct TFitSettings;

class TSettingsPage : public TPage {
  Q_OBJECT
 public:
  // The starting values listed here are kept in settings, which every fit reads.
  TSettingsPage(TUiHost& host, TFitSettings& settings, QWidget* parent);

  QLabel* languageHeading = nullptr;
  QLabel* startValuesHeading = nullptr;
  QLabel* precisionHeading = nullptr;
  QComboBox* languageBox = nullptr;
  QListWidget* startValueList = nullptr;
  TClickLabel* addStartValueButton = nullptr;
  TClickLabel* removeStartValueButton = nullptr;
  QLineEdit* precisionEdit = nullptr;
  QLabel* databaseHeading = nullptr;
  QLabel* databasePathLabel = nullptr;

  // Shows the database file the program has open.
  void ShowDatabasePath(const QString& path);

 signals:
  // Index 0 is Portuguese, 1 English.
  void languageChosen(int index);
  // A double click on the starting values.
  void startValueDoubleClicked();

 public slots:
  void onAddStartValueClicked();
  void onRemoveStartValueClicked();

 private:
  void KeepStartValues();

  TFitSettings& FSettings;
};
