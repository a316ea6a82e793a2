// Copyright (c) Vistrel developers
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "core/clock.h"
#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "rangeslider/doublerangeslider.h"
#include "trend/clickablelabel.h"
#include "trend/savetrenddialog.h"
#include "trend/trendarea.h"
#include "trend/trendwindownames.h"
#include "trend/trendwindowactions.h"
#include "trend/trendwindowperiod.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

namespace {
constexpr int preferredWidth = 600;
constexpr int preferredHeight = 400;
constexpr int smallestWidth = 300;
constexpr int smallestHeight = 200;
constexpr int plotPaneShare = 100;
constexpr int tablePaneShare = 10;
constexpr int firstShownTablePane = 24;
constexpr int slideTickMs = 1000;
constexpr int progressHidden = -1;
const QLatin1String stationGraphMark("GRAPHMODULE");
const QLatin1String miniStationMark("MINISTATION ");
constexpr int stationGraphKeyStart = 12;

} // namespace

TrendWidget::TrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                         bool movingGraph, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TrendWidget>())
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_store(dbMemory)
    , m_mainWindow(parent)
    , m_csv([this](const QString &text, int percent) { updateProgressBar(text, percent); })
    , m_movingGraph(movingGraph)
{
    TrendWindowActions::initResources();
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
    m_stationNr = TrendWindowNames::stationNumber(name);

    setUpSlider();
    setUpButtons();
    m_compression = compressionsetting::of(m_mainWindow, 0);
    if (tcpClient) {
        m_registration->reset(tcpClient, this);
        const qint16 reference = m_registration->widgetRef();
        QMetaObject::invokeMethod(
            tcpClient, [tcpClient, reference] { tcpClient->requestTrendRange(reference); },
            Qt::QueuedConnection);
    }
    buildTable();
    setUpMode(name);
    finishTable();

    connect(m_ui->beginDate, &QDateTimeEdit::dateTimeChanged, this,
            &TrendWidget::beginDateChanged);
    connect(m_ui->endDate, &QDateTimeEdit::dateTimeChanged, this, &TrendWidget::endDateChanged);
    connect(m_ui->beginTime, &QTimeEdit::timeChanged, this, &TrendWidget::beginTimeChanged);
    connect(m_ui->endTime, &QTimeEdit::timeChanged, this, &TrendWidget::endTimeChanged);
    connect(m_ui->deRangeStart, &QDateEdit::dateChanged, this, &TrendWidget::startRangeChanged);
    connect(m_ui->tableWidget, &QTableWidget::cellChanged, this, &TrendWidget::cellChanged);
    m_ui->splitter->setSizes({plotPaneShare, tablePaneShare});
    connect(m_ui->pbSettings, &QPushButton::clicked, this, &TrendWidget::toggleSettingsButton);
}

TrendWidget::~TrendWidget()
{
    // A main window that is closing and deleting its windows has lost its slots already.
    if (namedcall::offers(m_mainWindow, "updateProgressBar(int)"))
        updateProgressBar(QString(), progressHidden);
    closeChildMessageBoxes(this);
    m_registration->reset(); // late answers are dropped by the server link
    clearLegendMarkers();
}

void TrendWidget::setUpSlider()
{
    m_slider = new DoubleRangeSlider(Qt::Horizontal);
    m_slider->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    m_ui->horizontalLayout_5->insertWidget(m_ui->horizontalLayout_5->count() > 0 ? 1 : -1,
                                           m_slider);
    m_slider->setTracking(false);
    connect(m_slider, &DoubleRangeSlider::valuesChanged, this, &TrendWidget::valuesChanged);
    connect(m_slider, &DoubleRangeSlider::sliderReleased, this, &TrendWidget::sliderReleased);

    const TrendWindowPeriod::Controls controls{m_ui->beginDate,    m_ui->beginTime,
                                               m_ui->endDate,      m_ui->endTime,
                                               m_ui->deRangeStart, m_ui->rangeEnd,
                                               m_slider};
    m_period = new TrendWindowPeriod(
        controls,
        [this](QDateTime &begin, QDateTime &end) { return m_trendArea->getPeriod(begin, end); },
        [this](const QDateTime &begin, const QDateTime &end) { showInPlot(begin, end); }, this);
    m_period->setBeginDateMovesSlider(true);
}

void TrendWidget::setUpButtons()
{
    m_ui->rulerButton->setChecked(false);
    connect(m_ui->monthButton, &QPushButton::clicked, this, &TrendWidget::clickedMonthButton);
    connect(m_ui->yearButton, &QPushButton::clicked, this, &TrendWidget::clickedYearButton);
    connect(m_ui->weekButton, &QPushButton::clicked, this, &TrendWidget::clickedWeekButton);
    connect(m_ui->dayButton, &QPushButton::clicked, this, &TrendWidget::clickedDayButton);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &TrendWidget::doRefresh);
    connect(m_ui->rulerButton, &QPushButton::clicked, this, &TrendWidget::toggleRulerButton);
    connect(m_ui->cbReduced, &QCheckBox::clicked, this, &TrendWidget::toggleReducedValues);
    connect(m_ui->cbDatapoints, &QCheckBox::clicked, this, &TrendWidget::toggleDataPoints);
    connect(m_ui->cbShowInvalidData, &QCheckBox::clicked, this, &TrendWidget::toggleInvalidData);
    connect(m_ui->cbShowEvents, &QCheckBox::clicked, this, &TrendWidget::toggleEventBar);

    m_mayWrite =
        m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr);
    if (m_mayWrite) {
        connect(m_ui->saveButton, &QPushButton::clicked, this, &TrendWidget::save);
        connect(m_ui->pbTitle, &QPushButton::clicked, this, &TrendWidget::editTitle);
        connect(m_ui->exportButton, &QPushButton::clicked, this, &TrendWidget::exportTrend);
    } else {
        m_ui->saveButton->setEnabled(false);
        m_ui->pbTitle->setToolTip(QString());
        m_ui->pbTitle->setEnabled(false);
        m_ui->exportButton->setEnabled(false);
    }
    connect(m_ui->printButton, &QPushButton::clicked, this, &TrendWidget::print);

    connect(m_ui->pbZoomIn, &QPushButton::clicked, m_trendArea, &TrendArea::zoomIn);
    connect(m_ui->pbZoomOut, &QPushButton::clicked, m_trendArea, &TrendArea::zoomOut);
    connect(m_ui->pbZoomReset, &QPushButton::clicked, m_trendArea, &TrendArea::zoomReset);
    m_trendArea->setLockPanY(true);
    m_ui->pbGraphLockY->setChecked(true);
    connect(m_ui->pbGraphLockX, &QPushButton::clicked, m_trendArea, &TrendArea::setLockPanX);
    connect(m_ui->pbGraphLockY, &QPushButton::clicked, m_trendArea, &TrendArea::setLockPanY);
}

void TrendWidget::setUpMode(const QString &name)
{
    if (name.isEmpty()) {
        // A new graph starts with today.
        const QDate today = Clock::instance().now().date();
        showInPlot(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)));
        m_ui->pbPrev->hide();
        m_ui->pbPlay->hide();
        m_ui->pbConfig->hide();
        m_ui->pbNext->hide();
        getTrendRefsAndInfo();
        return;
    }
    buildSlideShowList(name);
    m_ui->pbPrev->show();
    m_ui->pbNext->show();
    connect(m_ui->pbNext, &QPushButton::clicked, this, &TrendWidget::nextGraph);
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &TrendWidget::previousGraph);
    m_graphName = name;
    m_saveName = name;
    if (name.startsWith(stationGraphMark)) {
        // Buttons without an action are hidden, as in a new graph.
        m_ui->pbPrev->hide();
        m_ui->pbPlay->hide();
        m_ui->pbNext->hide();
        m_ui->pbConfig->hide();
        const QString key = QString::number(name.mid(stationGraphKeyStart).toInt());
        if (m_store && m_store->hasStation(key)) {
            const StationEntry &station = m_store->station(key);
            if (!station.name().isEmpty() && station.secondListCount() < 1)
                getTrendRefsAndInfo();
        }
        return;
    }
    getTrendRefsAndInfo();
    if (name.startsWith(miniStationMark)) {
        m_ui->pbPlay->hide();
        m_ui->pbConfig->hide();
        return;
    }
    m_slideShow.setSeconds(TrendWindowSlideShow::defaultSeconds);
    m_slideShow.restart();
    m_ui->progressBar->setRange(0, m_slideShow.seconds());
    m_ui->progressBar->setValue(0);
    m_ui->pbPlay->show();
    connect(m_ui->pbPlay, &QPushButton::clicked, this, &TrendWidget::playButton);
    m_ui->pbConfig->show();
    if (m_mayWrite)
        connect(m_ui->pbConfig, &QPushButton::clicked, this, &TrendWidget::showSettings);
    else
        m_ui->pbConfig->setEnabled(false);
    m_slideShowTimer = new QTimer(this);
    connect(m_slideShowTimer, &QTimer::timeout, this, &TrendWidget::graphSlideShow);
}

QSize TrendWidget::sizeHint() const
{
    return {preferredWidth, preferredHeight};
}

QSize TrendWidget::minimumSizeHint() const
{
    return {smallestWidth, smallestHeight};
}

qint16 TrendWidget::widgetRef() const
{
    return m_registration->client() ? m_registration->widgetRef() : qint16(0);
}

bool TrendWidget::isAllDigits(const QString &text)
{
    return TrendWindowNames::isNumber(text);
}

QString TrendWidget::configurationTitle(const QString &name) const
{
    if (!m_store)
        return name.isEmpty() ? tr("Trends") : tr("Trends") + QLatin1String(" - ") + name;
    return TrendWindowNames::title(name, *m_store);
}

void TrendWidget::buildSlideShowList(const QString &name)
{
    if (!m_store || name.isEmpty())
        return;
    m_graphList = TrendWindowNames::graphList(name, *m_store);
}

// The period.

void TrendWidget::showInPlot(const QDateTime &begin, const QDateTime &end)
{
    QPointer<TrendArea> area = m_trendArea;
    QMetaObject::invokeMethod(
        m_trendArea,
        [area, begin, end] {
            if (area)
                area->setNewDates(begin, end);
        },
        Qt::QueuedConnection);
}

void TrendWidget::showButtonPeriod(int button)
{
    const auto period = TrendWindowPeriod::buttonPeriod(TrendWindowPeriod::Button(button),
                                                        m_movingGraph, Clock::instance().now());
    QMetaObject::invokeMethod(
        this, [this, period] { setNewDates(period.first, period.second); },
        Qt::QueuedConnection);
    showInPlot(period.first, period.second);
}

void TrendWidget::clickedDayButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Day));
}

void TrendWidget::clickedWeekButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Week));
}

void TrendWidget::clickedMonthButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Month));
}

void TrendWidget::clickedYearButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Year));
}

void TrendWidget::setNewDates(const QDateTime &begin, const QDateTime &end)
{
    m_period->setNewDates(begin, end);
}

void TrendWidget::valuesChanged(double dMin, double dMax)
{
    m_period->valuesChanged(dMin, dMax);
}

void TrendWidget::sliderReleased()
{
    m_period->sliderReleased();
}

void TrendWidget::setTrendRange(const QDateTime &startDate, const QDateTime &endDate)
{
    m_period->setTrendRange(startDate, endDate);
}

void TrendWidget::startRangeChanged(const QDate &qdStart)
{
    m_period->startRangeChanged(qdStart);
}

void TrendWidget::beginDateChanged(const QDateTime &qdt)
{
    m_period->beginDateChanged(qdt);
}

void TrendWidget::endDateChanged(const QDateTime &qdt)
{
    m_period->endDateChanged(qdt);
}

void TrendWidget::beginTimeChanged(const QTime &qt)
{
    m_period->beginTimeChanged(qt);
}

void TrendWidget::endTimeChanged(const QTime &qt)
{
    m_period->endTimeChanged(qt);
}

// Display switches, progress and the settings pane.

void TrendWidget::toggleRulerButton(bool b)
{
    QPointer<TrendArea> area = m_trendArea;
    QMetaObject::invokeMethod(
        m_trendArea,
        [area, b] {
            if (area)
                area->setRulerVisible(b);
        },
        Qt::QueuedConnection);
    for (ClickableLabel *marker : qAsConst(m_markers)) {
        if (marker)
            marker->setShowRulerText(b);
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

// The plot area refreshes itself.
void TrendWidget::doRefresh() {}

void TrendWidget::toggleAutoRefresh(bool) {}

void TrendWidget::updateRulerValue(int, float) {}

void TrendWidget::resetRulerValue(int) {}

void TrendWidget::toggleSettingsButton(bool b)
{
    TrendWindowActions::toggleSettingsPane(m_ui->splitter, b, &m_splitterState,
                                           firstShownTablePane);
}

void TrendWidget::setIconSize(const QSize &iconSize)
{
    TrendWindowActions::setIconSize({m_ui->saveButton, m_ui->refreshButton, m_ui->dayButton,
                                     m_ui->weekButton, m_ui->monthButton, m_ui->yearButton,
                                     m_ui->printButton, m_ui->exportButton, m_ui->pbZoomIn,
                                     m_ui->pbZoomOut, m_ui->pbZoomReset},
                                    iconSize);
}

void TrendWidget::updateProgressBar(const QString &text, int percent)
{
    TrendWindowActions::forwardProgress(m_mainWindow, text, percent);
}

void TrendWidget::requestEndTrendMarker()
{
    updateProgressBar(QString(), progressHidden);
}

// Title, slide interval and printing.

void TrendWidget::editTitle()
{
    QString title = m_ui->pbTitle->text();
    if (!TrendWindowActions::askTitle(&title))
        return;
    m_ui->pbTitle->setText(title);
    m_trendArea->setTitle(title);
}

void TrendWidget::showSettings()
{
    if (TrendWindowActions::askSlideInterval(this, &m_slideShow, m_slideShowTimer))
        m_ui->progressBar->setRange(0, m_slideShow.seconds());
}

void TrendWidget::print()
{
    QPrintPreviewDialog preview;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TrendWidget::doPrint);
    if (QPrinter *printer = preview.printer())
        TrendWindowActions::preparePrinter(printer);
    Prompter::instance().exec(preview);
}

void TrendWidget::doPrint(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    m_trendArea->printGraph(&painter);
    printTitle(&painter, printer->width());
    painter.end();
}

void TrendWidget::printTitle(QPainter *painter, int width) const
{
    TrendWindowActions::printTitle(painter, m_trendArea->title(), width);
}

// Slide show.

void TrendWidget::nextGraph()
{
    const QString next = TrendWindowSlideShow::next(m_graphList, m_graphName);
    if (next.isEmpty())
        return;
    m_graphName = next;
    loadConfiguration(next);
}

void TrendWidget::previousGraph()
{
    const QString previous = TrendWindowSlideShow::previous(m_graphList, m_graphName);
    if (previous.isEmpty())
        return;
    m_graphName = previous;
    loadConfiguration(previous);
}

void TrendWidget::playButton(bool play)
{
    m_ui->progressBar->setValue(0);
    m_slideShow.restart();
    if (m_slideShowTimer) {
        if (play)
            m_slideShowTimer->start(slideTickMs);
        else
            m_slideShowTimer->stop();
    }
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->tableWidget, m_ui->pbPrev, m_ui->pbNext, m_ui->deRangeStart, m_ui->beginDate,
             m_ui->beginTime, m_ui->endDate, m_ui->endTime, m_ui->pbTitle, m_slider,
             m_ui->refreshButton, m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
             m_ui->yearButton, m_ui->rulerButton, m_ui->pbGraphLockX, m_ui->pbGraphLockY,
             m_ui->pbZoomReset, m_ui->pbZoomIn, m_ui->pbZoomOut, m_ui->saveButton,
             m_ui->exportButton, m_ui->printButton})
        control->setEnabled(!play);
    // What the rights shut stays shut when the show stops.
    if (!m_mayWrite) {
        for (QWidget *control : {m_ui->saveButton, m_ui->exportButton, m_ui->pbTitle})
            control->setEnabled(false);
    }
    m_ui->progressBar->setVisible(play);
}

void TrendWidget::graphSlideShow()
{
    if (!m_ui->pbPlay->isChecked())
        return;
    const bool due = m_slideShow.advance();
    m_ui->progressBar->setValue(m_slideShow.tick());
    if (due)
        QMetaObject::invokeMethod(this, &TrendWidget::nextGraph, Qt::QueuedConnection);
}
