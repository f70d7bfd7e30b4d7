// The model development page ("Desenvolver Modelos"): a data source, its mapping of columns to
// symbols, an equation typed or taken from the library, and its fit.
#pragma once

#include "modelpage.h"
#include "tdatabase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;
struct TListTheme;

class TDevelopmentPage : public TModelPage {
  Q_OBJECT
 public:
  TDevelopmentPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent);

  QComboBox* dataSourceBox = nullptr;
  QTableWidget* mappingTable = nullptr;
  QLineEdit* equationEdit = nullptr;
  QListWidget* equationList = nullptr;
  QLabel* libraryEquationIdLabel = nullptr;
  QLabel* libraryEquationNameLabel = nullptr;
  QLabel* mappingHeading = nullptr;
  QLabel* libraryHeading = nullptr;
  QLabel* equationHeading = nullptr;
  TClickLabel* saveEquationLink = nullptr;
  TClickLabel* removeEquationLink = nullptr;
  TClickLabel* addSourceButton = nullptr;
  TClickLabel* syntaxButton = nullptr;

 signals:
  void dataEntryRequested();
  void syntaxRequested();

 public slots:
  void onDataSourceChosen();
  // Loads the library equation selected in the list into the edit box.
  void onEquationDoubleClicked();
  void onFitClicked();
  void onSaveEquationClicked();
  void onRemoveEquationClicked();
  void onLibraryChanged();
  void onSourcesChanged();

 protected:
  void ShowMapping() override;
  bool PrepareFit() override;
  QString EquationName() const override;

 public:
  void StartOver() override;

 private:
  // The set-up takes what the user typed in the edit box and the mapping table.
  void ReadTypedSetup();
  // A symbol typed in the mapping table: refused (the old one shown again) when it cannot serve.
  void OnMappingEdited(QTableWidgetItem* item);
  // The edit box no longer holds a text that came from the library: "--" labels, nothing to
  // overwrite.
  void ForgetLibraryEquation();
  // The library equation last loaded into the edit box, as an overwrite must find it stored.
  StoredIdentity FLoadedEquation;
  // Whether the edit box's whole text was selected before the last edit: typing or pasting over it
  // replaces the loaded text by another one.
  bool FWholeEquationSelected = false;
};
