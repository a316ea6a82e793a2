// Copyright (c) Vistrel developers
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "trend/clickablelabel.h"
#include "trend/trend.h"
#include "trend/trendarea.h"

#include <QPainter>
#include <QPrinter>
#include <QSignalBlocker>

// Sets up the trend module window around one plot area and passes the shared window's requests on
// to it: clearing, saving, recolouring, printing. The constructor builds the form first, then the
// plot area inside it, and calls setUp last, because that takes the finished controls. Curves and
// legend markers are separate objects joined by the curve number, so a change of colour has to
// reach both.
TrendWidget::TrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                         bool movingGraph, QWidget *parent)
    : TrendWindowOn(dbMemory, movingGraph, parent)
    , m_ui(std::make_unique<Ui::TrendWidget>())
{
    m_ui->setupUi(this);
    m_ui->refreshButton->hide();
    m_ui->progressBar->hide();
    {
        // Keeps the two time fields silent while the default period, the whole day from 0:00:00 to
        // 23:59:59, is filled in.
        const QSignalBlocker beginBlocker(m_ui->beginTime);
        const QSignalBlocker endBlocker(m_ui->endTime);
        m_ui->beginTime->setTime(QTime(0, 0));
        m_ui->endTime->setTime(QTime(23, 59, 59));
    }

    m_graph = new TrendArea(tcpClient, dbMemory, name, this);
    // Places the plot area second in the layout, or first if the layout is still empty.
    m_ui->trendLayout->insertWidget(m_ui->trendLayout->count() > 0 ? 1 : 0, m_graph);
    m_graph->setScaleParameters(maxTrends, trendFactor);
    m_compression = compressionsetting::of(m_mainWindow, 0);
    Kind kind;
    kind.beginDateMovesSlider = true;
    kind.slideButtonsOnlyForSlides = true;
    setUp(controlsOf(*m_ui), tcpClient, name, kind);
}

TrendWidget::~TrendWidget()
{
    // Needs the grid layout of m_ui, which still exists in the destructor's body and is destroyed
    // after it.
    clearLegendMarkers();
}

void TrendWidget::setUpGraphButtons()
{
    connect(m_ui->cbShowInvalidData, &QCheckBox::clicked, this, &TrendWidget::toggleInvalidData);
    connect(m_ui->cbShowEvents, &QCheckBox::clicked, this, &TrendWidget::toggleEventBar);

    // Without a store there is no write access.
    const bool mayWrite =
        m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr);
    if (!mayWrite)
        m_ui->pbTitle->setToolTip(QString());
    allowIf(mayWrite, m_ui->saveButton, &TrendWindow::save);
    allowIf(mayWrite, m_ui->pbTitle, &TrendWindow::editTitle);
    allowIf(mayWrite, m_ui->exportButton, &TrendWindow::exportTrend);

    connectZoomAndPanning(controlsOf(*m_ui));
}

// The plot area behind the shared window.

void TrendWidget::clearGraph()
{
    clearLegendMarkers();
    m_graph->clear();
}

void TrendWidget::saveGraph(const TrendWindowActions::SaveTarget &target)
{
    QDateTime begin;
    QDateTime end;
    m_graph->getPeriod(begin, end);
    // daysTo counts changes of date, not hours: 0:00 to 23:59 on one day gives 0, which is raised
    // to 1.
    const qint64 days = qMax<qint64>(begin.daysTo(end), 1);
    m_graph->saveTrends(target.name, double(days), target.groupRef);
}

void TrendWidget::setCurveColor(int nr, const QColor &color)
{
    if (Trend *curve = m_graph->trendByNr(nr)) {
        curve->setColor(color);
        refreshPlot();
    }
    // Looked up on its own, since a marker can exist without its curve.
    if (ClickableLabel *marker = m_markers.value(nr))
        marker->setColor(color);
}

qint16 TrendWidget::trendInfoCompression() const
{
    return m_compression;
}

// Display switches.

void TrendWidget::rulerToggled(bool shown)
{
    for (ClickableLabel *marker : qAsConst(m_markers)) {
        if (marker)
            marker->setShowRulerText(shown);
    }
    update();
}

void TrendWidget::toggleInvalidData(bool b)
{
    m_graph->setShowInvalidData(b);
}

void TrendWidget::toggleEventBar(bool b)
{
    m_graph->setShowEvents(b);
}

void TrendWidget::getTrendRefsAndInfo()
{
    requestTrendInfo();
}

// The ruler values of this window go to the legend markers through updateRulerValues, so these two
// overrides have nothing to do.
void TrendWidget::updateRulerValue(int, float) {}

void TrendWidget::resetRulerValue(int) {}

// Printing.

void TrendWidget::doPrint(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    m_graph->printGraph(&painter);
    printTitle(&painter, printer->width());
    painter.end();
}
