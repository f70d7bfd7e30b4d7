// The data-entry page ("Importar ou Digitar dados"): the data grid and its commands, the stored
// profiles, the clipboard and file exchange. The grid commands themselves live in the data
// library on a table of texts; the handlers here read the grid into such a table, run the
// command, and show the table again.
#pragma once

#include <vector>

#include "colours.h"
#include "pagewidgets.h"

class QAction;
class QCheckBox;
class QEvent;
class QLabel;
class QListWidget;
class QMenu;
class QTableWidget;
class TClickLabel;
class TDataStore;
class TProfileCatalog;
struct TListTheme;

class TDataEntryPage : public TPage {
  Q_OBJECT
 public:
  // rowGradient paints the grid's rows; it belongs to the caller and must outlive the page.
  TDataEntryPage(TUiHost& host, TDataStore& store, TProfileCatalog& profiles, const TListTheme& theme,
                 const std::vector<TColor>& rowGradient, QWidget* parent);

  // What the file-format menu does once a format is chosen.
  enum class TFileTransfer { None = 0, Export = 1, Import = 2 };
  TFileTransfer pendingTransfer = TFileTransfer::None;

  QListWidget* profileList = nullptr;
  QTableWidget* dataGrid = nullptr;
  QLabel* profileNameLabel = nullptr;
  QLabel* profileIdLabel = nullptr;
  TClickLabel* addParameterLink = nullptr;
  TClickLabel* removeParameterLink = nullptr;
  TClickLabel* addRowLink = nullptr;
  TClickLabel* removeRowLink = nullptr;
  TClickLabel* clearDataLink = nullptr;
  TClickLabel* importLink = nullptr;
  TClickLabel* exportLink = nullptr;
  TClickLabel* saveProfileLink = nullptr;
  TClickLabel* deleteProfileLink = nullptr;
  QCheckBox* copyWithHeaderBox = nullptr;
  QCheckBox* pasteWithHeaderBox = nullptr;
  QCheckBox* commaDecimalsBox = nullptr;
  QMenu* rowMenu = nullptr;
  QMenu* fileFormatMenu = nullptr;
  QMenu* gridMenu = nullptr;
  QAction* insertRowAboveAction = nullptr;
  QAction* insertRowBelowAction = nullptr;
  QAction* addRowsAction = nullptr;
  QAction* excelAction = nullptr;
  QAction* csvAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* copyAllAction = nullptr;

  // Clipboard exchange of the grid, with the options of the three boxes under it.
  void CopySelection();
  void CopyAllCells();
  void PasteFromClipboard();
  // Ctrl+C and Ctrl+V reaching the grid while the page is shown; true when the key was taken.
  bool HandleGridKey(QObject* receiver, QEvent* event);

 public slots:
  void onAddParameterClicked();
  void onRemoveParameterClicked();
  void onAddRowClicked();
  void onRemoveRowClicked();
  void onClearDataClicked();
  void onInsertRowAbove();
  void onInsertRowBelow();
  void onAddRows();
  void onGridDoubleClicked();
  void onGridCellEdited();
  void onGridClicked();
  void onImportClicked();
  void onExportClicked();
  void onExcelChosen();
  void onCsvChosen();
  void onSaveProfileClicked();
  void onProfileDoubleClicked();
  void onDeleteProfileClicked();
  void onProfilesChanged();

 private:
  TDataStore& FStore;
  TProfileCatalog& FProfiles;
};
