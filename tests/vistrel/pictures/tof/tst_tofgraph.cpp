// Copyright (c) Vistrel developers
// A graph object's chart: its trend lines and the view's geometry over the picture.
#include "pictures/tof/tofgraph.h"

#include "smarttrend/smarttrendview.h"
#include "smarttrend/stationgraphs.h"
#include "testtext.h"
#include "trend/trend.h"

#include <QGraphicsProxyWidget>
#include <QTest>
#include <QtCharts/QChart>

namespace {
/// The smart trend chart the registered maker gave the graph.
SmartTrendView *viewOf(const tofGraph &graph)
{
    return dynamic_cast<SmartTrendView *>(graph.chart());
}
} // namespace

class tst_TofGraph : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trendLinesReachTheChart_data();
    void trendLinesReachTheChart();
    void everyLineKeepsItsCurve();
    void chartSpansThePictureToTheGraphsCorner();
    void copyShowsNoTrends();
    void iconShowsTheChart();
};

void tst_TofGraph::initTestCase()
{
    registerSmartTrendGraphs();
}

void tst_TofGraph::trendLinesReachTheChart_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("added");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("five fields: none") << s("P1.LEVEL,x,255,0,0") << false << 0.0 << 0.0;
    QTest::newRow("six fields: red, no limits") << s("P1.LEVEL,x,255,0,0,") << true << 0.0 << 0.0;
    QTest::newRow("ten fields: limits 0 and 100")
        << s("P1.LEVEL,x,255,0,0,a,b,c,0,100") << true << 0.0 << 100.0;
    QTest::newRow("empty reference: none") << s(",x,255,0,0,a,b,c,0,100") << false << 0.0 << 0.0;
}

void tst_TofGraph::trendLinesReachTheChart()
{
    QFETCH(QString, line);
    QFETCH(bool, added);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    tofGraph graph(nullptr, nullptr, nullptr, nullptr);
    graph.addLineEntry(line);
    graph.initialize();
    SmartTrendView *view = viewOf(graph);
    QVERIFY(view);
    QCOMPARE(view->hasTrend(0), added);
    if (!added)
        return;
    QCOMPARE(view->trend(0)->trendRef(), s("TP1.LEVEL"));
    QCOMPARE(view->trend(0)->color(), QColor(255, 0, 0));
    double low = -1;
    double high = -1;
    QVERIFY(view->trendMinMax(0, low, high));
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
}

void tst_TofGraph::everyLineKeepsItsCurve()
{
    tofGraph graph(nullptr, nullptr, nullptr, nullptr);
    graph.addLineEntry(s("P1.LEVEL,x,255,0,0,"));
    graph.addLineEntry(QString()); // skipped
    graph.addLineEntry(s("P1.FLOW,x,0,0,255,"));
    graph.initialize();
    QCOMPARE(graph.lineEntries.size(), 2);
    QCOMPARE(viewOf(graph)->trend(0)->trendRef(), s("TP1.LEVEL"));
    QCOMPARE(viewOf(graph)->trend(1)->trendRef(), s("TP1.FLOW"));
    QCOMPARE(viewOf(graph)->trend(1)->color(), QColor(0, 0, 255));
    // Initialising again replaces the chart with the same curves, not doubled ones.
    graph.initialize();
    QVERIFY(viewOf(graph)->hasTrend(1));
    QVERIFY(!viewOf(graph)->hasTrend(2));
}

void tst_TofGraph::chartSpansThePictureToTheGraphsCorner()
{
    tofGraph graph(nullptr, nullptr, nullptr, nullptr);
    graph.xl = 100;
    graph.yl = 50;
    graph.xr = 400;
    graph.yr = 250;
    graph.initialize();
    SmartTrendView *view = viewOf(graph);
    auto *proxy = view->graphicsProxyWidget();
    QVERIFY(proxy);
    QCOMPARE(proxy->geometry(), QRectF(100, 50, 400, 250));
    QCOMPARE(view->size(), QSize(400, 250));
    // The plot margins 100, 50, 399, 249 put the chart on the graph's own rectangle.
    const QRectF chart = view->chart()->geometry();
    QCOMPARE(chart.top(), 50.0);
    QCOMPARE(chart.size(), QSizeF(299, 199));
}

void tst_TofGraph::copyShowsNoTrends()
{
    tofGraph graph(nullptr, nullptr, nullptr, nullptr);
    graph.addLineEntry(s("P1.LEVEL,x,255,0,0,"));
    graph.gridColor = Qt::green;
    graph.initialize();
    tofGraph copy;
    copy.copyFrom(graph);
    QVERIFY(viewOf(copy));
    QVERIFY(!viewOf(copy)->hasTrend(0));
    QVERIFY(copy.lineEntries.isEmpty());
    QCOMPARE(copy.gridColor, QColor(Qt::green));
}

// The analysis designer paints a picture's objects into a button icon, outside any scene.
void tst_TofGraph::iconShowsTheChart()
{
    tofGraph graph(nullptr, nullptr, nullptr, nullptr);
    graph.xr = 200;
    graph.yr = 100;
    graph.chartBackgroundColor = Qt::red;
    graph.initialize();
    const QImage icon = graph.toPixmap(100, 50).toImage();
    QCOMPARE(icon.size(), QSize(100, 50));
    QCOMPARE(icon.pixelColor(50, 25).alpha(), 255);
}

QTEST_MAIN(tst_TofGraph)
#include "tst_tofgraph.moc"
