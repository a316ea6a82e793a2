// Copyright (c) Vistrel developers
#include "pictures/tof/tofgraph.h"

#include "pictures/common/graphmakers.h"
#include "pictures/common/picturechart.h"

#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
constexpr int fieldsPerHalf = 5;
constexpr int redField = 2;
constexpr int greenField = 3;
constexpr int blueField = 4;
constexpr int minimumField = 8;
constexpr int maximumField = 9;
} // namespace

tofGraph::tofGraph(QObject *serverLink, DBMemory *dataStore, QObject *owner, QWidget *window)
    : tofObject(owner)
    , serverLink(serverLink)
    , dataStore(dataStore)
    , window(window)
{
    kind = GraphKind;
}

tofGraph::tofGraph(QObject *owner)
    : tofObject(owner)
{
    kind = GraphKind;
    // A copy's colours come from its source; until then they are black.
    chartBackgroundColor = Qt::black;
    gridColor = Qt::black;
}

tofGraph::~tofGraph()
{
    delete m_proxy;
}

void tofGraph::replaceChart()
{
    delete m_proxy;
    m_proxy = new QGraphicsProxyWidget;
    m_chart = graphmakers::makePictureChart(serverLink, dataStore);
}

void tofGraph::initialize()
{
    replaceChart();
    if (!m_chart)
        return;
    m_chart->setBackgroundColor(chartBackgroundColor);
    m_chart->setGridColor(gridColor);
    m_chart->setXTickCount(xTickCount);
    m_chart->setYTickCount(yTickCount);
    m_chart->setPeriodDays(period);
    const int left = truncated(xl);
    const int top = truncated(yl);
    const int width = truncated(xr - xl);
    const int height = truncated(yr - yl);
    m_chart->chartWidget()->setGeometry(0, 0, width, height);
    m_proxy->setWidget(m_chart->chartWidget());
    // The view spans the picture from its origin; the margins put the chart on the rectangle.
    // They are set after the last resize, which would stretch the chart over the whole view.
    m_proxy->setGeometry(QRectF(left, top, truncated(xr), truncated(yr)));
    m_chart->setPlotMargins(left, top, left + width - 1, top + height - 1);

    // Each line gets a number of its own: under one shared number every line replaced the
    // one before it, and the chart showed only the last.
    int number = 0;
    for (const QString &entry : qAsConst(lineEntries)) {
        const QStringList all = entry.split(QLatin1Char(','));
        if (all.size() <= fieldsPerHalf)
            continue;
        QStringList fields = all.mid(0, fieldsPerHalf);
        if (all.size() - fieldsPerHalf >= fieldsPerHalf)
            fields += all.mid(fieldsPerHalf, fieldsPerHalf);
        if (fields.first().isEmpty())
            continue;
        const QColor colour(fields.at(redField).toInt(), fields.at(greenField).toInt(),
                            fields.at(blueField).toInt(), 255);
        m_chart->addPictureLine(QLatin1Char('T') + fields.first(), number++,
                                fields.value(minimumField), fields.value(maximumField), colour);
    }
}

void tofGraph::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!visibleState)
        return;
    QPen outline;
    QBrush plain;
    paintTools(outline, plain);
    painter->setPen(outline);
    if (!m_proxy)
        return;
    if (option) {
        m_proxy->paint(painter, option, widget);
        return;
    }
    // Drawn outside a scene (an icon): the embedding item reads the exposed area of an option.
    QStyleOptionGraphicsItem whole;
    whole.exposedRect = m_proxy->boundingRect();
    m_proxy->paint(painter, &whole, widget);
}

void tofGraph::addLineEntry(const QString &entry)
{
    if (!entry.isEmpty())
        lineEntries.append(entry);
}

void tofGraph::copyFrom(const tofGraph &other)
{
    copyCommonFields(other);
    delete m_proxy;
    m_proxy = nullptr;
    m_chart = nullptr;
    if (other.m_chart) {
        replaceChart();
        if (m_chart)
            m_proxy->setWidget(m_chart->chartWidget());
    }
    serverLink = other.serverLink;
    dataStore = other.dataStore;
    window = other.window;
    xTickCount = other.xTickCount;
    yTickCount = other.yTickCount;
    period = other.period;
    chartBackgroundColor = other.chartBackgroundColor;
    gridColor = other.gridColor;
}
