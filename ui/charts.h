// The charts of the model pages: building them, and the series operations the pages share.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

#include "fitengine.h"

class QWidget;

QT_BEGIN_NAMESPACE
class QChartView;
class QXYSeries;
QT_END_NAMESPACE

// One series of a chart: the first of a chart is drawn as points, the others as lines. Series
// flagged inactive stay hidden until their "Comparar com" box is checked.
struct TSeriesSpec {
  const char* Title;
  QColor Colour;
  bool Points;
  bool Active;
  bool RightAxis;
};

QChartView* NewChart(const char* name, const QString& title, const std::vector<TSeriesSpec>& specs,
                     const QString& rightAxisTitle, QWidget* parent);

// The series at index, or nullptr.
QXYSeries* SeriesAt(QChartView* view, int index);
// Empties a series and removes the texts drawn over its points.
void ClearSeries(QChartView* view, int index);
void AddPoints(QChartView* view, int index, const std::vector<TChartPoint>& points);
void SetSeriesShown(QChartView* view, int index, bool shown);
// Texts drawn above the points of a series (the dynamic profile's rate factors); visible false
// keeps them stored but hidden.
void SetPointLabels(QXYSeries* series, const QStringList& texts, bool visible);
// Fits each axis to the points of the visible series drawn against it, with round tick values.
void RescaleAxes(QChartView* view);
