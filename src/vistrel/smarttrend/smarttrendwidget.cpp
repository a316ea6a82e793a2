// Copyright (c) Vistrel developers
#include "smarttrendwidget.h"
#include "ui_smarttrendwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "rangeslider/doublerangeslider.h"
#include "smarttrend/smarttrendview.h"

#include <QPainter>
#include <QPrinter>

namespace {
// Joins the shared trend window to one SmartTrendView. The constructor builds the form, puts the
// chart into it and hands the form's controls to the base window's set-up; the short overrides
// after it pass the window's general actions on to that chart. Export and printing draw the same
// live chart widget, so printing has to borrow its geometry and give it back.
constexpr int footerPoints = 6;
const QLatin1String printDateFormat("dd-MM-yyyy HH:mm:ss");

} // namespace

SmartTrendWidget::SmartTrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                                   bool movingGraph, QWidget *parent)
    : TrendWindowOn(dbMemory, movingGraph, parent)
    , m_ui(std::make_unique<Ui::SmartTrendWidget>())
{
    m_ui->setupUi(this);
    m_ui->refreshButton->hide();
    m_ui->progressBar->hide();

    m_graph = new SmartTrendView(tcpClient, dbMemory, name, this);
    // Position 1 puts the chart directly behind the layout's first item; an empty layout takes it
    // at 0.
    m_ui->trendLayout->insertWidget(m_ui->trendLayout->count() > 0 ? 1 : 0, m_graph);
    // The Digital column passes the same two values to digitalLane, so the chart and the table
    // must agree on them.
    m_graph->setDigitalLanes(maxTrends, trendFactor);
    m_graph->setMovingGraph(movingGraph);
    setUp(controlsOf(*m_ui), tcpClient, name, Kind());
}

// Defined here because destroying m_ui needs the complete Ui class, which the header only
// declares.
SmartTrendWidget::~SmartTrendWidget() = default;

void SmartTrendWidget::setUpGraphButtons()
{
    // Without a store both rights are false. Saving goes by the general right, title and export by
    // the right for this station.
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

    connectZoomAndPanning(controlsOf(*m_ui));
}

// The chart behind the shared window.

void SmartTrendWidget::clearGraph()
{
    m_graph->clear();
}

void SmartTrendWidget::saveGraph(const TrendWindowActions::SaveTarget &target)
{
    // The period is the distance between the slider's two handles, not the position of either.
    const double period = m_slider->maximumPosition() - m_slider->minimumPosition();
    m_graph->saveTrends(target.name, period);
}

void SmartTrendWidget::setCurveColor(int nr, const QColor &color)
{
    m_graph->setTrendColor(nr, color);
}

qint16 SmartTrendWidget::trendInfoCompression() const
{
    return -1;
}

// Export.

void SmartTrendWidget::exportTrend()
{
    QDateTime begin;
    QDateTime end;
    m_graph->getPeriod(begin, end);
    exportGraph(m_graph->trendExportList(), begin, end, compressionsetting::of(m_mainWindow, 0));
}

void SmartTrendWidget::paintExportPage(QPainter &painter, const QPrinter &printer)
{
    m_graph->render(&painter);
    printTitle(&painter, printer.width());
}

// Printing.

void SmartTrendWidget::doPrint(QPrinter *printer)
{
    QPainter painter;
    // A printer that cannot start leaves the chart's geometry untouched.
    if (!painter.begin(printer))
        return;
    const QRect page(0, 0, printer->width(), printer->height());
    const QRect kept = m_graph->geometry();
    // render() takes its source rectangle in viewport coordinates, so the chart must have the
    // page's size while it is drawn; its own geometry comes back straight afterwards.
    m_graph->setGeometry(page);
    m_graph->render(&painter, page, page, Qt::KeepAspectRatio);
    m_graph->setGeometry(kept);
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
    // Measured for the printer, whose resolution differs from the screen's. With a page 3000 high
    // and a line of 50, the text box starts at 2950.
    const QFontMetrics metrics(font, painter->device());
    const int height = metrics.height();
    painter->drawText(QRect(0, page.height() - height, metrics.horizontalAdvance(text), height),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
}
