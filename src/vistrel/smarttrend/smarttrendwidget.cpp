// Copyright (c) Vistrel developers
#include "smarttrendwidget.h"
#include "ui_smarttrendwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "rangeslider/doublerangeslider.h"
#include "smarttrend/smarttrendview.h"

#include <QPainter>
#include <QPrinter>

namespace {
constexpr int footerPoints = 6;
const QLatin1String printDateFormat("dd-MM-yyyy HH:mm:ss");

} // namespace

SmartTrendWidget::SmartTrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                                   bool movingGraph, QWidget *parent)
    : TrendWindow(dbMemory, movingGraph, parent)
    , m_ui(std::make_unique<Ui::SmartTrendWidget>())
{
    m_ui->setupUi(this);
    m_ui->refreshButton->hide();
    m_ui->progressBar->hide();

    m_view = new SmartTrendView(tcpClient, dbMemory, name, this);
    m_ui->trendLayout->insertWidget(m_ui->trendLayout->count() > 0 ? 1 : 0, m_view);
    m_view->setDigitalLanes(maxTrends, trendFactor);
    m_view->setMovingGraph(movingGraph);
    setUp(controlsOf(*m_ui), tcpClient, name, Kind());
}

SmartTrendWidget::~SmartTrendWidget() = default;

void SmartTrendWidget::setUpGraphButtons()
{
    const bool mayWrite = m_store && m_store->hasPrivilege(Privilege::Trends, Access::Write);
    const bool mayWriteStation =
        m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr);
    allowIf(mayWrite, m_ui->saveButton, &TrendWindow::save);
    // Without the right the title button keeps its place but edits nothing.
    if (mayWriteStation)
        connect(m_ui->pbTitle, &QPushButton::clicked, this, &TrendWindow::editTitle);
    else
        m_ui->pbTitle->setToolTip(QString());
    allowIf(mayWriteStation, m_ui->exportButton, &TrendWindow::exportTrend);

    connect(m_ui->pbZoomIn, &QPushButton::clicked, m_view, &SmartTrendView::zoomIn);
    connect(m_ui->pbZoomOut, &QPushButton::clicked, m_view, &SmartTrendView::zoomOut);
    connect(m_ui->pbZoomReset, &QPushButton::clicked, m_view, &SmartTrendView::zoomReset);
    m_view->setLockPanY(true);
    m_ui->pbGraphLockY->setChecked(true);
    connect(m_ui->pbGraphLockX, &QPushButton::clicked, m_view, &SmartTrendView::setLockPanX);
    connect(m_ui->pbGraphLockY, &QPushButton::clicked, m_view, &SmartTrendView::setLockPanY);
}

// The chart behind the shared window.

QWidget *SmartTrendWidget::graph() const
{
    return m_view;
}

bool SmartTrendWidget::graphPeriod(QDateTime &begin, QDateTime &end) const
{
    return m_view->getPeriod(begin, end);
}

void SmartTrendWidget::setGraphDates(const QDateTime &begin, const QDateTime &end)
{
    m_view->setNewDates(begin, end);
}

void SmartTrendWidget::setGraphRulerVisible(bool visible)
{
    m_view->setRulerVisible(visible);
}

QString SmartTrendWidget::graphTitle() const
{
    return m_view->title();
}

void SmartTrendWidget::setGraphTitle(const QString &title)
{
    m_view->setTitle(title);
}

void SmartTrendWidget::clearGraph()
{
    m_view->clear();
}

void SmartTrendWidget::requestGraph(const QString &name)
{
    m_view->requestTrendConfiguration(name);
}

void SmartTrendWidget::addGraphFile(const QString &fileName, qint16 compression,
                                    const QByteArray &bytes)
{
    m_view->addFile(fileName, compression, bytes);
}

void SmartTrendWidget::saveGraph(const TrendWindowActions::SaveTarget &target)
{
    const double period = m_slider->maximumPosition() - m_slider->minimumPosition();
    m_view->saveTrends(target.name, period);
}

void SmartTrendWidget::setCurveColor(int nr, const QColor &color)
{
    m_view->setTrendColor(nr, color);
}

qint16 SmartTrendWidget::trendInfoCompression() const
{
    return -1;
}

void SmartTrendWidget::toggleReducedValues(bool b)
{
    m_view->setShowReducedValues(b);
}

void SmartTrendWidget::toggleDataPoints(bool b)
{
    m_view->setShowDataPoints(b);
}

// Export.

void SmartTrendWidget::exportTrend()
{
    QDateTime begin;
    QDateTime end;
    m_view->getPeriod(begin, end);
    exportGraph(m_view->trendExportList(), begin, end, compressionsetting::of(m_mainWindow, 0));
}

void SmartTrendWidget::paintExportPage(QPainter &painter, const QPrinter &printer)
{
    m_view->render(&painter);
    printTitle(&painter, printer.width());
}

// Printing.

void SmartTrendWidget::doPrint(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QRect page(0, 0, printer->width(), printer->height());
    const QRect kept = m_view->geometry();
    m_view->setGeometry(page);
    m_view->render(&painter, page, page, Qt::KeepAspectRatio);
    m_view->setGeometry(kept);
    printTitle(&painter, printer->width());
    printFooter(&painter, page);
    painter.end();
}

void SmartTrendWidget::printFooter(QPainter *painter, const QRect &page) const
{
    const QString text =
        tr("Printdate: ") + Clock::instance().now().toString(printDateFormat);
    const QFont font = TrendWindowActions::printFont(footerPoints, QFont::Normal);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QFontMetrics metrics(font, painter->device());
    const int height = metrics.height();
    painter->drawText(QRect(0, page.height() - height, metrics.horizontalAdvance(text), height),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
}
