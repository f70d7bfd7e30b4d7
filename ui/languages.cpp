// The language switch: installs the language, then rewrites the texts already shown. Texts made
// later are made in the new language by the code that makes them.
#include "languages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace {

// Reads one text, puts it into the running language and writes it back only when it changed, so
// texts RetranslatedText returns unchanged (data, names) are never set again. The shown language
// is taken as the one before the switch, which settles texts spelled alike in both languages, so
// UseLanguage must already have run.
template <typename Get, typename Set>
void Retranslate(Get get, Set set) {
  const QString shown = get();
  if (shown.isEmpty()) return;
  const QString text = RetranslatedText(shown, LanguageBeforeSwitch());
  if (text != shown) set(text);
}

// Items and headers are data unless the widget says they are the program's own texts.
bool HoldsData(const QWidget* widget) { return !widget->property("programTexts").toBool(); }

// For an action that opens a submenu, the menu's title is read and set on the menu itself, besides
// the action's caption and tool tip.
void RetranslateAction(QAction* action) {
  Retranslate([action] { return action->text(); }, [action](const QString& t) { action->setText(t); });
  Retranslate([action] { return action->toolTip(); }, [action](const QString& t) { action->setToolTip(t); });
  if (QMenu* menu = action->menu()) {
    Retranslate([menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); });
  }
}

// Horizontal header items get text and tool tip, vertical ones text only; a column or row without
// a header item is skipped.
void RetranslateTableHeaders(QTableWidget* table) {
  for (int c = 0; c < table->columnCount(); ++c) {
    if (QTableWidgetItem* item = table->horizontalHeaderItem(c)) {
      Retranslate([item] { return item->text(); }, [item](const QString& t) { item->setText(t); });
      Retranslate([item] { return item->toolTip(); }, [item](const QString& t) { item->setToolTip(t); });
    }
  }
  for (int r = 0; r < table->rowCount(); ++r) {
    if (QTableWidgetItem* item = table->verticalHeaderItem(r))
      Retranslate([item] { return item->text(); }, [item](const QString& t) { item->setText(t); });
  }
}

// Series names are rewritten along with the chart and axis titles.
void RetranslateChart(QChart* chart) {
  Retranslate([chart] { return chart->title(); }, [chart](const QString& t) { chart->setTitle(t); });
  for (QAbstractAxis* axis : chart->axes())
    Retranslate([axis] { return axis->titleText(); }, [axis](const QString& t) { axis->setTitleText(t); });
  for (QAbstractSeries* series : chart->series())
    Retranslate([series] { return series->name(); }, [series](const QString& t) { series->setName(t); });
}

// Every widget gets its window title, tool tip and status tip rewritten; then only the first type
// in the chain below that the widget casts to decides which other texts follow.
void RetranslateOne(QWidget* widget) {
  Retranslate([widget] { return widget->windowTitle(); }, [widget](const QString& t) { widget->setWindowTitle(t); });
  Retranslate([widget] { return widget->toolTip(); }, [widget](const QString& t) { widget->setToolTip(t); });
  Retranslate([widget] { return widget->statusTip(); }, [widget](const QString& t) { widget->setStatusTip(t); });
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    Retranslate([label] { return label->text(); }, [label](const QString& t) { label->setText(t); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    Retranslate([button] { return button->text(); }, [button](const QString& t) { button->setText(t); });
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    Retranslate([group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); });
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    Retranslate([edit] { return edit->placeholderText(); }, [edit](const QString& t) { edit->setPlaceholderText(t); });
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    Retranslate([text] { return text->placeholderText(); }, [text](const QString& t) { text->setPlaceholderText(t); });
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    Retranslate([rich] { return rich->placeholderText(); }, [rich](const QString& t) { rich->setPlaceholderText(t); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    Retranslate([combo] { return combo->placeholderText(); },
                [combo](const QString& t) { combo->setPlaceholderText(t); });
    // Items are rewritten only when the combo's property programTexts is true; otherwise they
    // count as data, as do table headers and list items below.
    if (!HoldsData(combo)) {
      for (int i = 0; i < combo->count(); ++i)
        Retranslate([combo, i] { return combo->itemText(i); }, [combo, i](const QString& t) { combo->setItemText(i, t); });
    }
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i)
      Retranslate([tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString& t) { tabs->setTabText(i, t); });
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    Retranslate([menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); });
  } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
    if (!HoldsData(table)) RetranslateTableHeaders(table);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (!HoldsData(list)) {
      for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        Retranslate([item] { return item->text(); }, [item](const QString& t) { item->setText(t); });
      }
    }
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    // Tree headers are rewritten whatever programTexts says.
    if (QTreeWidgetItem* header = tree->headerItem()) {
      for (int c = 0; c < header->columnCount(); ++c)
        Retranslate([header, c] { return header->text(c); }, [header, c](const QString& t) { header->setText(c, t); });
    }
  } else if (auto* chartView = qobject_cast<QChartView*>(widget)) {
    if (chartView->chart() != nullptr) RetranslateChart(chartView->chart());
  }
  // The widget's own actions follow; the repaint lets item delegates draw their texts anew in the
  // running language.
  for (QAction* action : widget->actions()) RetranslateAction(action);
  // Texts drawn by item delegates are made at paint time.
  widget->update();
}

}  // namespace

void RetranslateWidget(QWidget* widget) {
  RetranslateOne(widget);
  // findChildren searches the whole tree, and the next loop also reaches actions that are children
  // without being added to any widget.
  for (QWidget* child : widget->findChildren<QWidget*>()) RetranslateOne(child);
  // Menus built once and kept (not widgets' children through actions) are their objects' children.
  for (QAction* action : widget->findChildren<QAction*>()) RetranslateAction(action);
}

// Only the name between the leading '@' and the first " = " is looked up. Example: "@Total = 12"
// gives equals 6, name line.mid(1, 5) = "Total", and the result '@', its translation, then " =
// 12". A line without the '@' or the separator is looked up whole.
QString RetranslatedReportLine(const QString& line) {
  const int equals = static_cast<int>(line.indexOf(" = "));
  if (!line.startsWith('@') || equals < 0) return RetranslatedText(line, LanguageBeforeSwitch());
  return '@' + RetranslatedText(line.mid(1, equals - 1), LanguageBeforeSwitch()) + line.mid(equals);
}

bool SwitchLanguage(TLanguage language) {
  // UseLanguage must come first, since it records the language Retranslate reads as the shown one;
  // when it fails it has changed nothing and no text is touched.
  if (!UseLanguage(language)) return false;
  // allWidgets already lists every widget, so each is handled alone by RetranslateOne, without
  // recursing.
  for (QWidget* widget : QApplication::allWidgets()) RetranslateOne(widget);
  return true;
}
