// The data-entry page ("Importar ou Digitar dados"): the data grid and its commands, the stored
// profiles, the clipboard and file exchange. The grid commands themselves live in the data
// library on a table of texts; the handlers here read the grid into such a table, run the
// command, and show the table again. Every change of the grid is a step of its undo history.
#pragma once

#include <QString>

#include <vector>

#include "colours.h"
#include "pagewidgets.h"
#include "tdatabase.h"
#include "texttable.h"

class QAction;
class QCheckBox;
class QEvent;
class QLabel;
class QListWidget;
class QMenu;
class QTableWidget;
class QUndoStack;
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
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  // The grid's history: edits, pastes, row and column commands, imports and "Limpar dados". It is
  // clean while the grid shows what was last loaded, saved or started afresh.
  QUndoStack* undoStack = nullptr;

  // What one step of the history restores: the table and the stored profile it stands for.
  struct TGridState {
    TextTable Table;
    QString Name;
    QString Id;
    StoredIdentity Loaded;
  };
  TGridState CurrentState() const;
  // The state shows no stored profile any more ("--" labels): after an import or "Limpar dados".
  static void ForgetStoredProfile(TGridState& state);
  void ShowState(const TGridState& state);
  // Runs a command that changes the whole table (or the profile labels) as one step of the history.
  void PushState(TGridState after, const QString& caption);
  // Writes cells (table positions) as one step of the history; unchanged cells are left out.
  struct TCellChange {
    int Row, Col;
    QString Before, After;
  };
  void PushCells(std::vector<TCellChange> changes, const QString& caption);

  // True when the grid holds typing that neither came from nor went to the store: the history is
  // not at its clean step, and the grid is not an empty new table.
  bool HasUnsavedChanges() const;
  // Before an action that would lose unsaved typing: asks Salvar / Descartar / Cancelar. True
  // when the action may go on (nothing unsaved, saved, or discarded).
  bool ConfirmDiscard();
  bool MayClose() override;
  // The grid as it starts: the initial table, no stored profile, an empty history.
  void ResetGrid();
  // "Salvar Perfil"; true when the profile was stored.
  bool SaveProfile();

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
  void onHeaderClicked(int column);
  void onClearSelectedCells();
  void onImportClicked();
  void onExportClicked();
  void onExcelChosen();
  void onCsvChosen();
  void onSaveProfileClicked();
  void onProfileDoubleClicked();
  void onDeleteProfileClicked();
  void onProfilesChanged();

 protected:
  // The undo and redo captions follow the language.
  void changeEvent(QEvent* event) override;

 private:
  // "Desfazer <step>" and "Refazer <step>" in the running language.
  void ShowUndoTexts();
  // Moves the current cell as Tab, Shift+Tab and Enter do: right and on to the next row, back,
  // and on to the next row (to the column where the row's Tab run began, or from the last column
  // to the first, else the same column). Moving on from the last row appends a row, so no typing
  // lands nowhere.
  void MoveCurrent(int key);
  void AppendRow();
  bool ImportOver(bool (*import)(TUiHost&, TextTable&));

  TDataStore& FStore;
  TProfileCatalog& FProfiles;
  // The stored profile in the grid, as an overwrite must find it (Id -1 for none).
  StoredIdentity FLoaded;
  // The view column where typing along the current row with Tab began; -1 when the current cell
  // was reached another way.
  int FRowStartColumn = -1;
  bool FMovingAlongRow = false;
};
