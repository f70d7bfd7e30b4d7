// What the page tests share: the program started on a throw-away database, and the gestures they
// drive its controls with.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QStringList>
#include <QListWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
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
