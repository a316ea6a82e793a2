// Copyright (c) Vistrel developers
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class DashboardWidget;
namespace QtCharts {
class QBarSeries;
class QBarSet;
class QChart;
} // namespace QtCharts

/// Looks into a dashboard the way a user sees it, through its widgets and charts only.
namespace probe {

/// "Alarm overzicht" or "Alarmtype overzicht".
QtCharts::QChart *chart(DashboardWidget *dashboard, const QString &title);
QtCharts::QChart *overview(DashboardWidget *dashboard);
QtCharts::QChart *typeChart(DashboardWidget *dashboard);

/// The chart's one bar series; null when it has none.
QtCharts::QBarSeries *series(QtCharts::QChart *chart);
QStringList setLabels(QtCharts::QChart *chart);
QtCharts::QBarSet *set(QtCharts::QChart *chart, const QString &label);
QList<qreal> values(QtCharts::QChart *chart, const QString &label);
QStringList categories(QtCharts::QChart *chart);
QString categoryTitle(QtCharts::QChart *chart);
/// "title min..max" of the value axis.
QString valueAxis(QtCharts::QChart *chart);

/// Clicks the bar of the set in the category, as the chart reports a click.
void clickBar(QtCharts::QChart *chart, const QString &label, const QString &category);

/// An answer text: the method, "|", then XML with one "row" per entry of `rows`, whose
/// values go into the elements named by `columns`.
QString answer(const QString &method, const QStringList &columns, const QVector<QStringList> &rows);

} // namespace probe
