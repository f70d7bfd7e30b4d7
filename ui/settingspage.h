// The settings page ("Opções e Configurações"): the language, the fit precision and the database
// file in use, with the choice of another one.
#pragma once

#include "pagewidgets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TClickLabel;

class TSettingsPage : public TPage {
  Q_OBJECT
 public:
  TSettingsPage(TUiHost& host, QWidget* parent);

  QLabel* languageHeading = nullptr;
  QLabel* precisionHeading = nullptr;
  QComboBox* languageBox = nullptr;
  QLineEdit* precisionEdit = nullptr;
  QLabel* databaseHeading = nullptr;
  QLabel* databasePathLabel = nullptr;
  TClickLabel* chooseDatabaseLink = nullptr;

  // Shows the database file the program has open.
  void ShowDatabasePath(const QString& path);

 signals:
  // Index 0 is Portuguese, 1 English.
  void languageChosen(int index);
  // The user chose this file as the database to use.
  void databaseChosen(const QString& path);

 public slots:
  // Asks for another database file in the host's file dialog.
  void onChooseDatabaseClicked();
};
