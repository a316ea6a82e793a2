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

TrendWidget::TrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                         bool movingGraph, QWidget *parent)
    : TrendWindow(dbMemory, movingGraph, parent)
    , m_ui(std::make_unique<Ui::TrendWidget>())
{
    m_ui->setupUi(this);
    m_ui->refreshButton->hide();
    m_ui->progressBar->hide();
    {
        const QSignalBlocker beginBlocker(m_ui->beginTime);
        const QSignalBlocker endBlocker(m_ui->endTime);
        m_ui->beginTime->setTime(QTime(0, 0));
        m_ui->endTime->setTime(QTime(23, 59, 59));
    }

    m_trendArea = new TrendArea(tcpClient, dbMemory, name, this);
    m_ui->trendLayout->insertWidget(m_ui->trendLayout->count() > 0 ? 1 : 0, m_trendArea);
    m_trendArea->setScaleParameters(maxTrends, trendFactor);
    m_compression = compressionsetting::of(m_mainWindow, 0);
    Kind kind;
    kind.beginDateMovesSlider = true;
    kind.slideButtonsOnlyForSlides = true;
    setUp(controlsOf(*m_ui), tcpClient, name, kind);
}

TrendWidget::~TrendWidget()
{
    clearLegendMarkers();
}

void TrendWidget::setUpGraphButtons()
{
    connect(m_ui->cbShowInvalidData, &QCheckBox::clicked, this, &TrendWidget::toggleInvalidData);
    connect(m_ui->cbShowEvents, &QCheckBox::clicked, this, &TrendWidget::toggleEventBar);

    const bool mayWrite =
        m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr);
    if (!mayWrite)
        m_ui->pbTitle->setToolTip(QString());
    allowIf(mayWrite, m_ui->saveButton, &TrendWindow::save);
    allowIf(mayWrite, m_ui->pbTitle, &TrendWindow::editTitle);
    allowIf(mayWrite, m_ui->exportButton, &TrendWindow::exportTrend);

    connect(m_ui->pbZoomIn, &QPushButton::clicked, m_trendArea, &TrendArea::zoomIn);
    connect(m_ui->pbZoomOut, &QPushButton::clicked, m_trendArea, &TrendArea::zoomOut);
    connect(m_ui->pbZoomReset, &QPushButton::clicked, m_trendArea, &TrendArea::zoomReset);
    m_trendArea->setLockPanY(true);
    m_ui->pbGraphLockY->setChecked(true);
    connect(m_ui->pbGraphLockX, &QPushButton::clicked, m_trendArea, &TrendArea::setLockPanX);
    connect(m_ui->pbGraphLockY, &QPushButton::clicked, m_trendArea, &TrendArea::setLockPanY);
}

// The plot area behind the shared window.

QWidget *TrendWidget::graph() const
{
    return m_trendArea;
}

bool TrendWidget::graphPeriod(QDateTime &begin, QDateTime &end) const
{
    return m_trendArea->getPeriod(begin, end);
}

void TrendWidget::setGraphDates(const QDateTime &begin, const QDateTime &end)
{
    m_trendArea->setNewDates(begin, end);
}

void TrendWidget::setGraphRulerVisible(bool visible)
{
    m_trendArea->setRulerVisible(visible);
}

QString TrendWidget::graphTitle() const
{
    return m_trendArea->title();
}

void TrendWidget::setGraphTitle(const QString &title)
{
    m_trendArea->setTitle(title);
}

void TrendWidget::clearGraph()
{
    clearLegendMarkers();
    m_trendArea->clear();
}

void TrendWidget::requestGraph(const QString &name)
{
    m_trendArea->requestTrendConfiguration(name);
}

void TrendWidget::addGraphFile(const QString &fileName, qint16 compression,
                               const QByteArray &bytes)
{
    m_trendArea->addFile(fileName, compression, bytes);
}

void TrendWidget::saveGraph(const TrendWindowActions::SaveTarget &target)
{
    QDateTime begin;
    QDateTime end;
    m_trendArea->getPeriod(begin, end);
    const qint64 days = qMax<qint64>(begin.daysTo(end), 1);
    m_trendArea->saveTrends(target.name, double(days), target.groupRef);
}

void TrendWidget::setCurveColor(int nr, const QColor &color)
{
    if (Trend *curve = m_trendArea->trendByNr(nr)) {
        curve->setColor(color);
        refreshPlot();
    }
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

void TrendWidget::toggleReducedValues(bool b)
{
    m_trendArea->setShowReducedValues(b);
}

void TrendWidget::toggleDataPoints(bool b)
{
    m_trendArea->setShowDataPoints(b);
}

void TrendWidget::toggleInvalidData(bool b)
{
    m_trendArea->setShowInvalidData(b);
}

void TrendWidget::toggleEventBar(bool b)
{
    m_trendArea->setShowEvents(b);
}

void TrendWidget::getTrendRefsAndInfo()
{
    requestTrendInfo();
}

void TrendWidget::updateRulerValue(int, float) {}

void TrendWidget::resetRulerValue(int) {}

// Printing.

void TrendWidget::doPrint(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    m_trendArea->printGraph(&painter);
    printTitle(&painter, printer->width());
    painter.end();
}
