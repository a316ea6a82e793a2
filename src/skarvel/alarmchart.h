// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class ReportTable;
namespace QtCharts {
class QBarSeries;
class QChart;
class QChartView;
} // namespace QtCharts

/// The dashboard's bar charts: one bar series per answer, a bar set per key with one value per
/// category, the category axis below and the count on the value axis.
namespace alarmchart {

/// What the axes of one chart show.
struct Axes
{
    QString categoryTitle;
    int labelAngle = 0; ///< 0 keeps the kit's default
};

/// A chart titled `title` in a view (no parent) that owns it: no animations, the kit's theme
/// 6, the legend below.
QtCharts::QChartView *createView(const QString &title);

/// Replaces the chart's series and axes by one series with the bar sets of the table; each set
/// carries its reference under `referenceProperty` when that is not empty. The chart owns the
/// series returned.
QtCharts::QBarSeries *show(QtCharts::QChart *chart, const ReportTable &table, const Axes &axes,
                           const char *referenceProperty = nullptr);

/// Switches the chart's animations to `options` for the rebuild that follows, and off again
/// once they have run. Switched off at once, the kit leaves the bars of a visible chart at the
/// start of their animation, that is invisible.
void animateRebuild(QtCharts::QChart *chart, int options);

/// Drops the chart's series: no categories and a value axis of 0 to 1 remain.
void clear(QtCharts::QChart *chart, const Axes &axes);

} // namespace alarmchart
