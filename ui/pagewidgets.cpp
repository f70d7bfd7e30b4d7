// The page frame and the control builders shared by the pages.
#include "pagewidgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include <exception>

#include "clicklabel.h"
#include "errortext.h"
#include "messagetext.h"
#include "translations.h"
#include "uihost.h"

// Selected by the object name "PageContent", which TPage gives its content widget, and by the
// "heading" and "title" properties that Heading and Title set. Because it is set on the content
// widget, it reaches every widget placed on a page.
const char* const kPageStyle =
    "QWidget#PageContent { background: #FAFAFA; }"
    "QLabel[heading=\"true\"] { font-weight: bold; color: #4A4A4A; }"
    "QLabel[title=\"true\"] { font-size: 15pt; font-weight: bold; color: #2F2F2F; }"
    "QListWidget, QTableWidget, QTextBrowser { border: 1px solid #CCCCCC; background: white; }";

namespace {

// The application's filter behind GuardComboBoxWheel.
class TComboWheelGuard : public QObject {
 public:
  using QObject::QObject;
  // Installed on the application, this filter sees the events of every object. Anything that is
  // not a combo box passes through unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (box == nullptr) return false;
    // A box takes the focus from the wheel by default, before any filter sees the turn.
    if (event->type() == QEvent::Polish && box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
    // Only a wheel turn over a box without focus is taken. A focused box still steps through its
    // items with the wheel.
    if (event->type() != QEvent::Wheel || box->hasFocus()) return false;
    // The turn goes to the viewport of the nearest enclosing scroll area, so the page scrolls and
    // the box's choice stays as it is.
    for (QWidget* outer = box->parentWidget(); outer != nullptr; outer = outer->parentWidget()) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(outer)) {
        QCoreApplication::sendEvent(area->viewport(), event);
        break;
      }
    }
    // The event is accepted and consumed even when no scroll area encloses the box, so an
    // unfocused box never changes its value from the wheel.
    event->accept();
    return true;
  }
};

}  // namespace

void GuardComboBoxWheel() {
  constexpr const char* kGuardName = "comboWheelGuard";
  // The guard is found as a direct child of the application with this object name, so a second
  // call installs nothing. Without an application, nothing is installed.
  if (qApp == nullptr || qApp->findChild<TComboWheelGuard*>(kGuardName, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* guard = new TComboWheelGuard(qApp);
  guard->setObjectName(kGuardName);
  qApp->installEventFilter(guard);
}

// Each page calls GuardComboBoxWheel, and the first page constructed installs the guard. The page
// starts hidden and at its designed size.
TPage::TPage(const char* objectName, const QSize& size, TUiHost& host, QWidget* parent)
    : QScrollArea(parent), FContent(new QWidget()), FHost(host), FDesignedSize(size) {
  GuardComboBoxWheel();
  setObjectName(objectName);
  setFrameShape(QFrame::NoFrame);
  // With this setting the content widget follows the width of the scroll area, and scroll bars
  // appear only below the content's minimum size.
  setWidgetResizable(true);
  FContent->setObjectName("PageContent");
  FContent->setStyleSheet(kPageStyle);
  setWidget(FContent);
  resize(size);
  hide();
}

// A list can have a current item that is not selected. That case, like having no current item at
// all, gives -1.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

QHBoxLayout* PageColumns(QWidget* content) {
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(16, 16, 16, 16);
  columns->setSpacing(16);
  return columns;
}

// No exception escapes: a standard exception is shown through the host as its text, and any other
// exception is shown as a generic message.
void RunGuarded(TUiHost& host, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    host.ShowError(ExceptionText(e));
  } catch (...) {
    host.ShowError(Tr("Pages", "Erro desconhecido.").toStdString());
  }
}

void TPage::RunAction(const std::function<void()>& action) { RunGuarded(FHost, action); }

// The action is copied into the connection. An exception thrown on any click reaches the host as
// an error message instead of leaving the slot.
void TPage::OnClick(TClickLabel* label, std::function<void()> action) {
  connect(label, &TClickLabel::clicked, this, [this, action] { RunAction(action); });
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("heading", true);
  return label;
}

QLabel* Title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("title", true);
  return label;
}

QFrame* Rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet("color: #DDDDDD;");
  return line;
}

QComboBox* NewCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setMinimumWidth(160);
  return combo;
}

QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QTableWidget* NewGrid(const char* name, int cols, int rows, QWidget* parent) {
  auto* grid = new QTableWidget(rows, cols, parent);
  grid->setObjectName(name);
  return grid;
}

QLabel* NewLabel(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QListWidget* NewItemList(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

TClickLabel* NewLink(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new TClickLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

TClickLabel* NewPicture(const char* name, const QPixmap& picture, const QString& hint, QWidget* parent) {
  auto* label = new TClickLabel(QString(), parent);
  label->setObjectName(name);
  label->setPixmap(picture);
  label->setToolTip(hint);
  label->setCursor(Qt::PointingHandCursor);
  // The label's size is fixed to the picture's size, so a layout cannot stretch the clickable area
  // beyond the image.
  label->setFixedSize(picture.size());
  return label;
}

// Only one item can be selected at a time, and the list takes focus from both the keyboard and
// clicks.
void SetOwnerDrawn(QListWidget* list) {
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(Qt::StrongFocus);
}
