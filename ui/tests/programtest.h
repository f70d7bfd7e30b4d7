// What the page tests share: the program started on a throw-away database, and the gestures they
// drive its controls with.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "clicklabel.h"
#include "databasestore.h"
#include "mainwindow.h"
#include "support.h"

// A new scripted host, a test database with each of `sql` run in it, its store and the main window
// on it (which the caller checks for StartupFailed).
inline void StartProgram(std::unique_ptr<TScriptedHost>& host, std::unique_ptr<TTestDatabase>& database,
                         std::unique_ptr<TDatabaseStore>& store, std::unique_ptr<TMainWindow>& form,
                         const std::vector<std::string>& sql) {
  host = std::make_unique<TScriptedHost>();
  database = std::make_unique<TTestDatabase>();
  for (const std::string& text : sql) database->Exec(text);
  store = std::make_unique<TDatabaseStore>();
  form = std::make_unique<TMainWindow>(*host, *store, database->Path());
}

inline void Click(TClickLabel* label) { emit label->clicked(); }

inline void Choose(QComboBox* combo, int index) {
  QVERIFY2(index >= 0, "nothing to choose");
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

inline void Check(QCheckBox* box, bool on) {
  box->setChecked(on);
  emit box->clicked(on);
}

inline void DoubleClick(QListWidget* list, int row) {
  list->setCurrentRow(row);
  emit list->itemDoubleClicked(list->item(row));
}

// The row of a profile list ("pid|name|...") holding profile pid; -1 when none does.
inline int ProfileRow(const QListWidget* list, int pid) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(QString::number(pid) + "|")) return i;
  return -1;
}

// Fails the test when the host showed an error or met a question nobody scripted.
inline void ExpectNoHostErrors(const TScriptedHost& host) {
  QVERIFY2(host.Errors.empty(), host.Errors.empty() ? "" : host.Errors.front().c_str());
  QVERIFY2(host.Unexpected.empty(), host.Unexpected.empty() ? "" : host.Unexpected.front().c_str());
}

// What a page shows, one line per control, in the order of its controls: the choice of each
// combo box and list, the size of each table, the text of each edit box, each tick and the points
// of each chart series. With words, also the texts that carry words of the running language: the
// cells of the tables, the combo boxes' texts and the labels. Without, the lines are the same in
// every language while the page keeps its state.
inline QStringList ShownState(const QWidget* page, bool words) {
  QStringList out;
  for (const QWidget* widget : page->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      out << QString("combo %1: %2 of %3").arg(name).arg(combo->currentIndex()).arg(combo->count());
      if (words) out << "  " + combo->currentText();
    } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
      QStringList selected;
      for (const QListWidgetItem* item : list->selectedItems()) selected << QString::number(list->row(item));
      selected.sort();
      out << QString("list %1: row %2 of %3, selected %4")
                 .arg(name)
                 .arg(list->currentRow())
                 .arg(list->count())
                 .arg(selected.join(','));
      for (int i = 0; words && i < list->count(); ++i) out << "  " + list->item(i)->text();
    } else if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
      out << QString("table %1: %2 x %3").arg(name).arg(table->rowCount()).arg(table->columnCount());
      for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
          const QTableWidgetItem* item = table->item(r, c);
          if (item == nullptr) continue;
          const bool checkable = item->flags().testFlag(Qt::ItemIsUserCheckable);
          if (checkable) out << QString("  %1,%2 ticked %3").arg(r).arg(c).arg(item->checkState() == Qt::Checked);
          if (words && !item->text().isEmpty()) out << QString("  %1,%2 %3").arg(r).arg(c).arg(item->text());
        }
      }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      if (edit->parentWidget() == nullptr || qobject_cast<const QComboBox*>(edit->parentWidget()) == nullptr)
        out << QString("edit %1: %2").arg(name, edit->text());
    } else if (const auto* box = qobject_cast<const QAbstractButton*>(widget)) {
      if (box->isCheckable()) out << QString("tick %1: %2").arg(name).arg(box->isChecked());
    } else if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
      if (words) out << QString("text %1: %2").arg(name, text->toPlainText());
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
      out << QString("text %1: %2").arg(name, plain->toPlainText());
    } else if (const auto* view = qobject_cast<const QChartView*>(widget)) {
      if (words) out << QString("chart %1: %2").arg(name, view->chart()->title());
      for (const QAbstractAxis* axis : view->chart()->axes()) {
        if (words) out << QString("  axis %1").arg(axis->titleText());
        if (const auto* values = qobject_cast<const QValueAxis*>(axis))
          out << QString("  axis %1..%2 shown %3").arg(values->min()).arg(values->max()).arg(axis->isVisible());
      }
      for (QAbstractSeries* series : view->chart()->series()) {
        if (words) out << QString("  series %1").arg(series->name());
        const auto* xy = qobject_cast<const QXYSeries*>(series);
        if (xy == nullptr) continue;
        QStringList points;
        for (const QPointF& p : xy->points()) points << QString("(%1;%2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
        out << QString("chart %1 series %2: %3 %4").arg(name).arg(view->chart()->series().indexOf(series)).arg(xy->isVisible()).arg(points.join(' '));
      }
    } else if (const auto* label = qobject_cast<const QLabel*>(widget); label && words) {
      out << QString("label %1: %2").arg(name, label->text());
    }
  }
  return out;
}

// Fails at the first line that differs, showing both, or on a different count of lines.
inline void ExpectSameLines(const QStringList& now, const QStringList& was) {
  for (int i = 0; i < std::min(now.size(), was.size()); ++i) QCOMPARE(now[i], was[i]);
  QCOMPARE(now.size(), was.size());
}
