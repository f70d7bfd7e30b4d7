// What the page tests share: the program started on a throw-away database, and the gestures they
// drive its controls with.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <cmath>
#include <array>
#include <memory>
#include <utility>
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

// Fails on any message but the warning that a fit through every point (a sum of squares of 0)
// leaves AIC, AICc and BIC without a value, in either language.
inline void ExpectOnlyExactFitWarnings(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    const QString text = QString::fromStdString(message);
    QVERIFY2(text.contains(QString::fromUtf8("Figuras sem valor (indefinido): AIC, AICc, BIC.")) ||
                 text.contains("Figures without a value (undefined): AIC, AICc, BIC."),
             message.c_str());
  }
}

// How far apart two colours look: the CIE76 difference of their CIELAB values (sRGB, D65 white).
// About 2 is just noticeable; colours a legend must tell apart need well over 20.
inline double ColourDifference(const QColor& a, const QColor& b) {
  auto lab = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.redF()), g = linear(c.greenF()), bl = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * bl,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const auto p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// The legend entries a chart shows, each with its colour as it looks on the white legend: the
// marker's fill (a see-through one blended with white), or its line's colour when it has no fill.
inline std::vector<std::pair<QString, QColor>> LegendColours(QChartView* view) {
  std::vector<std::pair<QString, QColor>> out;
  for (QLegendMarker* marker : view->chart()->legend()->markers()) {
    if (!marker->isVisible() || !marker->series()->isVisible()) continue;
    QColor colour = marker->brush().style() != Qt::NoBrush ? marker->brush().color() : marker->pen().color();
    const double alpha = colour.alphaF();
    colour = QColor::fromRgbF(1 - (1 - colour.redF()) * alpha, 1 - (1 - colour.greenF()) * alpha,
                              1 - (1 - colour.blueF()) * alpha);
    out.emplace_back(marker->label(), colour);
  }
  return out;
}

// Fails when two legend entries of the chart look alike.
inline void ExpectDistinctLegendColours(QChartView* view) {
  const auto entries = LegendColours(view);
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const double difference = ColourDifference(entries[i].second, entries[j].second);
      QVERIFY2(difference > 20, qPrintable(QString("'%1' %2 and '%3' %4: %5")
                                               .arg(entries[i].first, entries[i].second.name(), entries[j].first,
                                                    entries[j].second.name())
                                               .arg(difference)));
    }
}

// The legend entries of a page's charts as the page window shows them (a legend is laid out only on
// screen): the page is opened with `show`, and every two entries of each chart must look apart.
// Returns the first chart's entries by label. The window's runner is left to the caller to set again.
inline QStringList ShownLegendChecked(TMainWindow& form, void (TMainWindow::*show)(), const std::vector<QChartView*>& charts) {
  QStringList shown;
  form.SetModalRunner([&](QDialog& window, QScrollArea*) {
    window.show();
    QCoreApplication::processEvents();
    for (const auto& entry : LegendColours(charts.front())) shown << entry.first;
    for (QChartView* chart : charts) ExpectDistinctLegendColours(chart);
    window.hide();
  });
  (form.*show)();
  return shown;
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
