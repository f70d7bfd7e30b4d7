// The frame every page is built on, and the small builders of its controls.
#pragma once

#include <QScrollArea>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPixmap;
class QTableWidget;
class TClickLabel;
class TUiHost;

// Runs one user action: an error it raises is shown through the host in a message box and ends only
// that action; no exception crosses Qt's event loop.
void RunGuarded(TUiHost& host, const std::function<void()>& action);

// The row of a selected item in the list, or -1 when none is selected (a current item that is not
// selected counts as none).
int SelectedRow(const QListWidget* list);

// The page's main layout on its content: columns side by side, with the pages' common margins.
QHBoxLayout* PageColumns(QWidget* content);

// A page: a scroll area of a fixed designed size that the main window shows in a modal window.
// Its objectName is the designed name of the panel; its controls live on Content().
class TPage : public QScrollArea {
  Q_OBJECT
 public:
  TPage(const char* objectName, const QSize& size, TUiHost& host, QWidget* parent);

  QWidget* Content() const { return FContent; }
  // The size the page was designed at: its window's first size.
  QSize DesignedSize() const { return FDesignedSize; }
  TUiHost& Host() const { return FHost; }

  // Runs one user action: an error it raises is shown in a message box and ends only that action.
  void RunAction(const std::function<void()>& action);
  // Connects a click of a link or picture to an action run as above.
  void OnClick(TClickLabel* label, std::function<void()> action);
  // Asked before the page's window closes; false keeps it open.
  virtual bool MayClose() { return true; }

 private:
  QWidget* FContent;
  TUiHost& FHost;
  QSize FDesignedSize;
};

// Wheel turns over a combo box that does not have the focus scroll the page or list around it
// instead of changing the box's choice; a box the user clicked into keeps the wheel. One filter on
// the application serves every page; the first page installs it.
void GuardComboBoxWheel();

// The style sheet of a page's content.
extern const char* const kPageStyle;

QLabel* Heading(const QString& text, QWidget* parent);
QLabel* Title(const QString& text, QWidget* parent);
QFrame* Rule(QWidget* parent);
QComboBox* NewCombo(const char* name, QWidget* parent);
QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent);
QTableWidget* NewGrid(const char* name, int cols, int rows, QWidget* parent);
QLabel* NewLabel(const char* name, const QString& caption, QWidget* parent);
QListWidget* NewItemList(const char* name, QWidget* parent);
TClickLabel* NewLink(const char* name, const QString& caption, QWidget* parent);
TClickLabel* NewPicture(const char* name, const QPixmap& picture, const QString& hint, QWidget* parent);
// Owner-drawn single-selection list behaviour for a list with a drawing delegate already set.
void SetOwnerDrawn(QListWidget* list);
