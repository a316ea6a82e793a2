// Copyright (c) Vistrel developers
#include "alarmchart.h"

#include "reporttable.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTimer>
#include <QValueAxis>

using namespace QtCharts;

namespace alarmchart {

namespace {

// Fills bar charts from report tables. createView makes a chart once, with animations off; show
// then replaces its series and axes for each table, and clear leaves an empty frame.
// animateRebuild comes before the rebuild it is meant for, and a timer that belongs to the chart
// switches the animations off afterwards.
const QString valueTitle = QStringLiteral("Aantal alarmen");
const QString animationsOffTimer = QStringLiteral("animationsOff");
constexpr int animationMarginMs = 100; // lets the last frame land before the switch
constexpr auto theme = QChart::ChartThemeBlueIcy; // the kit's theme number 6

void removeAxes(QChart *chart, Qt::Orientations orientations)
{
    // The list of axes is a copy, so taking axes out of the chart does not disturb the loop.
    for (QAbstractAxis *axis : chart->axes(orientations)) {
        chart->removeAxis(axis);
        delete axis; // a removed axis is ours again
    }
}

QBarCategoryAxis *newCategoryAxis(const QStringList &categories, const Axes &axes)
{
    auto *axis = new QBarCategoryAxis();
    axis->append(categories);
    axis->setTitleText(axes.categoryTitle);
    if (axes.labelAngle != 0)
        axis->setLabelsAngle(axes.labelAngle);
    return axis;
}

} // namespace

QChartView *createView(const QString &title)
{
    auto *chart = new QChart();
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(theme);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void animateRebuild(QChart *chart, int options)
{
    // Found again by its name among the chart's children, so repeated calls share one timer per
    // chart.
    auto *timer = chart->findChild<QTimer *>(animationsOffTimer, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(chart);
        timer->setObjectName(animationsOffTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, chart,
                         [chart] { chart->setAnimationOptions(QChart::NoAnimation); });
    }
    chart->setAnimationOptions(QChart::AnimationOptions(options));
    // Without animations there is nothing to switch off later. Otherwise a duration of 1000 ms,
    // for example, gives a switch after 1100 ms.
    if (options == QChart::NoAnimation)
        timer->stop();
    else
        timer->start(chart->animationDuration() + animationMarginMs); // a later answer restarts it
}

QBarSeries *show(QChart *chart, const ReportTable &table, const Axes &axes,
                 const char *referenceProperty)
{
    auto *series = new QBarSeries();
    for (int key = 0; key < table.keys().size(); ++key) {
        auto *set = new QBarSet(table.keys().at(key));
        // Values go to categories by position, so their order must be that of table.categories().
        set->append(table.values(key).toList());
        // The reference travels with the bar set, so code that holds only the set can read it.
        if (referenceProperty)
            set->setProperty(referenceProperty, table.reference(key));
        series->append(set);
    }
    // This deletes the former series and their bar sets; a pointer returned by an earlier call is
    // invalid from here on.
    chart->removeAllSeries();
    chart->addSeries(series);
    // The value axis is the kit's default for the series; the category axis is ours.
    chart->createDefaultAxes();
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical, series))
        axis->setTitleText(valueTitle);
    // The default axes include a horizontal one, which must go before ours is added, or the chart
    // would carry two.
    removeAxes(chart, Qt::Horizontal);
    QBarCategoryAxis *categories = newCategoryAxis(table.categories(), axes);
    chart->addAxis(categories, Qt::AlignBottom);
    // A series can attach only to an axis that is already in the chart.
    series->attachAxis(categories);
    return series;
}

void clear(QChart *chart, const Axes &axes)
{
    chart->removeAllSeries();
    removeAxes(chart, Qt::Horizontal | Qt::Vertical);
    // Without a series the kit makes no default axes, so both are built by hand here.
    chart->addAxis(newCategoryAxis({}, axes), Qt::AlignBottom);
    auto *values = new QValueAxis();
    values->setRange(0, 1);
    values->setTitleText(valueTitle);
    chart->addAxis(values, Qt::AlignLeft);
}

} // namespace alarmchart
