// Copyright (c) Vistrel developers
#include "dashboardprobe.h"

#include <skarvel/skarvel.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QXmlStreamWriter>

using namespace QtCharts;

namespace probe {

// Compares the whole title and returns the first match, or null when no chart view under the
// dashboard has it. The chart still belongs to its view.
QChart *chart(DashboardWidget *dashboard, const QString &title)
{
    for (QChartView *view : dashboard->findChildren<QChartView *>()) {
        if (view->chart()->title() == title)
            return view->chart();
    }
    return nullptr;
}

QChart *overview(DashboardWidget *dashboard)
{
    return chart(dashboard, QStringLiteral("Alarm overzicht"));
}

QChart *typeChart(DashboardWidget *dashboard)
{
    return chart(dashboard, QStringLiteral("Alarmtype overzicht"));
}

// Looks at the first series only and gives null when there is none or it is of another kind. The
// chart itself must not be null.
QBarSeries *series(QChart *chart)
{
    return chart->series().isEmpty() ? nullptr
                                     : qobject_cast<QBarSeries *>(chart->series().first());
}

QStringList setLabels(QChart *chart)
{
    QStringList labels;
    if (QBarSeries *bars = series(chart)) {
        for (QBarSet *barSet : bars->barSets())
            labels.append(barSet->label());
    }
    return labels;
}

// Returns the first set with exactly this label; null covers both a chart without bars and an
// unknown label.
QBarSet *set(QChart *chart, const QString &label)
{
    if (QBarSeries *bars = series(chart)) {
        for (QBarSet *barSet : bars->barSets()) {
            if (barSet->label() == label)
                return barSet;
        }
    }
    return nullptr;
}

// One number per category, in the order of the categories. An unknown label gives an empty list,
// just like a set without values.
QList<qreal> values(QChart *chart, const QString &label)
{
    QList<qreal> found;
    if (QBarSet *barSet = set(chart, label)) {
        for (int i = 0; i < barSet->count(); ++i)
            found.append(barSet->at(i));
    }
    return found;
}

static QBarCategoryAxis *categoryAxis(QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
}

// The marker entry keeps a missing axis apart from an axis without categories, which gives an
// empty list.
QStringList categories(QChart *chart)
{
    QBarCategoryAxis *axis = categoryAxis(chart);
    return axis ? axis->categories() : QStringList{QStringLiteral("(no category axis)")};
}

QString categoryTitle(QChart *chart)
{
    QBarCategoryAxis *axis = categoryAxis(chart);
    return axis ? axis->titleText() : QString();
}

// An axis titled "Aantal" that runs from 0 to 5 reads "Aantal 0..5".
QString valueAxis(QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Vertical);
    auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
    if (!axis)
        return QStringLiteral("(no value axis)");
    return QStringLiteral("%1 %2..%3").arg(axis->titleText()).arg(axis->min()).arg(axis->max());
}

// Emits the series' clicked signal directly, so no mouse event is sent and the chart need not be
// on screen.
void clickBar(QChart *chart, const QString &label, const QString &category)
{
    QBarSeries *bars = series(chart);
    QBarSet *barSet = set(chart, label);
    // Gives -1 for an unknown category. In that case, or without the set, nothing is emitted, and
    // a test notices only that the click had no effect.
    const int index = categories(chart).indexOf(category);
    if (bars && barSet && index >= 0)
        emit bars->clicked(index, barSet);
}

QString answer(const QString &method, const QStringList &columns, const QVector<QStringList> &rows)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("Report"));
    for (const QStringList &row : rows) {
        writer.writeStartElement(QStringLiteral("row"));
        // Stops at the shorter of the two lists: with columns a and b and a row holding one value,
        // only element a is written.
        for (int column = 0; column < columns.size() && column < row.size(); ++column)
            writer.writeTextElement(columns.at(column), row.at(column));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return method + QLatin1Char('|') + xml;
}

} // namespace probe
