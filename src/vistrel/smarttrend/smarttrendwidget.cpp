// Copyright (c) Vistrel developers
#include "smarttrendwidget.h"
#include "ui_smarttrendwidget.h"

#include "core/clock.h"
#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "logging.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "rangeslider/doublerangeslider.h"
#include "smarttrend/smarttrendview.h"
#include "trend/savetrenddialog.h"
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
constexpr int chartPaneShare = 100;
constexpr int tablePaneShare = 10;
constexpr int firstShownTablePane = 24;
constexpr int slideTickMs = 1000;
constexpr int csvRequestProgress = 10;
constexpr int csvSentProgress = 20;
constexpr int progressHidden = -1;
constexpr int footerPoints = 6;
const QLatin1String stationGraphMark("GRAPHMODULE");
const QLatin1String miniStationMark("MINISTATION ");
constexpr int stationGraphKeyStart = 12;
const QLatin1String printDateFormat("dd-MM-yyyy HH:mm:ss");

} // namespace

SmartTrendWidget::SmartTrendWidget(TcpClient *tcpClient, DBMemory *dbMemory, const QString &name,
                                   bool movingGraph, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SmartTrendWidget>())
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

    m_view = new SmartTrendView(tcpClient, dbMemory, name, this);
    m_ui->trendLayout->insertWidget(m_ui->trendLayout->count() > 0 ? 1 : 0, m_view);
    m_view->setDigitalLanes(maxTrends, trendFactor);
    m_view->setMovingGraph(movingGraph);

    m_stationNr = TrendWindowNames::stationNumber(name);
    setUpSlider();
    setUpButtons();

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
            &SmartTrendWidget::beginDateChanged);
    connect(m_ui->endDate, &QDateTimeEdit::dateTimeChanged, this,
            &SmartTrendWidget::endDateChanged);
    connect(m_ui->beginTime, &QTimeEdit::timeChanged, this, &SmartTrendWidget::beginTimeChanged);
    connect(m_ui->endTime, &QTimeEdit::timeChanged, this, &SmartTrendWidget::endTimeChanged);
    connect(m_ui->deRangeStart, &QDateEdit::dateChanged, this,
            &SmartTrendWidget::startRangeChanged);
    connect(m_ui->tableWidget, &QTableWidget::cellChanged, this, &SmartTrendWidget::cellChanged);
    m_ui->splitter->setSizes({chartPaneShare, tablePaneShare});
    connect(m_ui->pbSettings, &QPushButton::clicked, this,
            &SmartTrendWidget::toggleSettingsButton);
}

SmartTrendWidget::~SmartTrendWidget()
{
    // A main window that is closing and deleting its windows has lost its slots already.
    if (namedcall::offers(m_mainWindow, "updateProgressBar(int)"))
        updateProgressBar(QString(), progressHidden);
    closeChildMessageBoxes(this);
    m_registration->reset(); // late answers are dropped by the server link
}

void SmartTrendWidget::setUpSlider()
{
    m_slider = new DoubleRangeSlider(Qt::Horizontal);
    m_slider->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    m_ui->horizontalLayout_5->insertWidget(m_ui->horizontalLayout_5->count() > 0 ? 1 : -1,
                                           m_slider);
    m_slider->setTracking(false);
    connect(m_slider, &DoubleRangeSlider::valuesChanged, this, &SmartTrendWidget::valuesChanged);
    connect(m_slider, &DoubleRangeSlider::sliderReleased, this,
            &SmartTrendWidget::sliderReleased);

    const TrendWindowPeriod::Controls controls{m_ui->beginDate, m_ui->beginTime,
                                               m_ui->endDate,   m_ui->endTime,
                                               m_ui->deRangeStart, m_ui->rangeEnd,
                                               m_slider};
    m_period = new TrendWindowPeriod(
        controls, [this](QDateTime &begin, QDateTime &end) { return m_view->getPeriod(begin, end); },
        [this](const QDateTime &begin, const QDateTime &end) { showInView(begin, end); }, this);
}

void SmartTrendWidget::setUpButtons()
{
    m_ui->rulerButton->setChecked(false);
    connect(m_ui->monthButton, &QPushButton::clicked, this, &SmartTrendWidget::clickedMonthButton);
    connect(m_ui->yearButton, &QPushButton::clicked, this, &SmartTrendWidget::clickedYearButton);
    connect(m_ui->weekButton, &QPushButton::clicked, this, &SmartTrendWidget::clickedWeekButton);
    connect(m_ui->dayButton, &QPushButton::clicked, this, &SmartTrendWidget::clickedDayButton);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &SmartTrendWidget::doRefresh);
    connect(m_ui->rulerButton, &QPushButton::clicked, this, &SmartTrendWidget::toggleRulerButton);

    const bool mayWrite = m_store && m_store->hasPrivilege(Privilege::Trends, Access::Write);
    const bool mayWriteStation =
        m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr);
    if (mayWrite)
        connect(m_ui->saveButton, &QPushButton::clicked, this, &SmartTrendWidget::save);
    else
        m_ui->saveButton->setEnabled(false);
    connect(m_ui->printButton, &QPushButton::clicked, this, &SmartTrendWidget::print);
    connect(m_ui->cbReduced, &QCheckBox::clicked, this, &SmartTrendWidget::toggleReducedValues);
    connect(m_ui->cbDatapoints, &QCheckBox::clicked, this, &SmartTrendWidget::toggleDataPoints);
    if (mayWriteStation)
        connect(m_ui->pbTitle, &QPushButton::clicked, this, &SmartTrendWidget::editTitle);
    else
        m_ui->pbTitle->setToolTip(QString());
    if (mayWriteStation)
        connect(m_ui->exportButton, &QPushButton::clicked, this, &SmartTrendWidget::exportTrend);
    else
        m_ui->exportButton->setEnabled(false);

    connect(m_ui->pbZoomIn, &QPushButton::clicked, m_view, &SmartTrendView::zoomIn);
    connect(m_ui->pbZoomOut, &QPushButton::clicked, m_view, &SmartTrendView::zoomOut);
    connect(m_ui->pbZoomReset, &QPushButton::clicked, m_view, &SmartTrendView::zoomReset);
    m_view->setLockPanY(true);
    m_ui->pbGraphLockY->setChecked(true);
    connect(m_ui->pbGraphLockX, &QPushButton::clicked, m_view, &SmartTrendView::setLockPanX);
    connect(m_ui->pbGraphLockY, &QPushButton::clicked, m_view, &SmartTrendView::setLockPanY);
}

void SmartTrendWidget::setUpMode(const QString &name)
{
    if (name.isEmpty()) {
        const QDate today = Clock::instance().now().date();
        showInView(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)));
        m_ui->pbPrev->hide();
        m_ui->pbPlay->hide();
        m_ui->pbConfig->hide();
        m_ui->pbNext->hide();
        requestTrendInfo();
        return;
    }
    buildGraphList(name);
    m_ui->pbPrev->show();
    m_ui->pbNext->show();
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &SmartTrendWidget::previousGraph);
    connect(m_ui->pbNext, &QPushButton::clicked, this, &SmartTrendWidget::nextGraph);
    m_trendName = name;
    m_configName = name;
    if (name.startsWith(stationGraphMark)) {
        m_ui->pbPrev->hide();
        m_ui->pbPlay->hide();
        m_ui->pbNext->hide();
        const QString key = QString::number(name.mid(stationGraphKeyStart).toInt());
        if (m_store && m_store->hasStation(key)) {
            const StationEntry &station = m_store->station(key);
            if (!station.name().isEmpty() && station.secondListCount() <= 0)
                requestTrendInfo();
        }
        return;
    }
    requestTrendInfo();
    if (name.startsWith(miniStationMark))
        return;
    m_slideShow.setSeconds(TrendWindowSlideShow::defaultSeconds);
    m_slideShow.restart();
    m_ui->progressBar->setRange(0, m_slideShow.seconds());
    m_ui->progressBar->setValue(0);
    m_ui->pbPlay->show();
    connect(m_ui->pbPlay, &QPushButton::clicked, this, &SmartTrendWidget::playButton);
    m_ui->pbConfig->show();
    if (m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr))
        connect(m_ui->pbConfig, &QPushButton::clicked, this, &SmartTrendWidget::showSettings);
    else
        m_ui->pbConfig->setEnabled(false);
    m_slideShowTimer = new QTimer(this);
    connect(m_slideShowTimer, &QTimer::timeout, this, &SmartTrendWidget::graphSlideShow);
}

QSize SmartTrendWidget::sizeHint() const
{
    return {preferredWidth, preferredHeight};
}

QSize SmartTrendWidget::minimumSizeHint() const
{
    return {smallestWidth, smallestHeight};
}

qint16 SmartTrendWidget::widgetRef() const
{
    return m_registration->client() ? m_registration->widgetRef() : qint16(0);
}

bool SmartTrendWidget::isNumber(const QString &text)
{
    return TrendWindowNames::isNumber(text);
}

QString SmartTrendWidget::configurationTitle(const QString &name) const
{
    if (!m_store)
        return name.isEmpty() ? tr("Trends") : tr("Trends") + QLatin1String(" - ") + name;
    return TrendWindowNames::title(name, *m_store);
}

void SmartTrendWidget::buildGraphList(const QString &name)
{
    if (!m_store || name.isEmpty())
        return;
    m_graphList = TrendWindowNames::graphList(name, *m_store);
}

void SmartTrendWidget::requestTrendInfo()
{
    m_ui->tableWidget->setEnabled(false);
    TcpClient *link = m_registration->client();
    if (!link)
        return;
    const quint16 userId = m_store ? quint16(m_store->user().id()) : quint16(0);
    link->requestTrendRefsAndInfo(m_registration->widgetRef(), -1, userId);
}

// The period.

void SmartTrendWidget::showInView(const QDateTime &begin, const QDateTime &end)
{
    QPointer<SmartTrendView> view = m_view;
    QMetaObject::invokeMethod(
        m_view, [view, begin, end] { view->setNewDates(begin, end); }, Qt::QueuedConnection);
}

void SmartTrendWidget::showButtonPeriod(int button)
{
    const auto period = TrendWindowPeriod::buttonPeriod(TrendWindowPeriod::Button(button),
                                                        m_movingGraph, Clock::instance().now());
    QMetaObject::invokeMethod(
        this, [this, period] { setNewDates(period.first, period.second); },
        Qt::QueuedConnection);
    showInView(period.first, period.second);
}

void SmartTrendWidget::clickedDayButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Day));
}

void SmartTrendWidget::clickedWeekButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Week));
}

void SmartTrendWidget::clickedMonthButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Month));
}

void SmartTrendWidget::clickedYearButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Year));
}

void SmartTrendWidget::setNewDates(const QDateTime &begin, const QDateTime &end)
{
    m_period->setNewDates(begin, end);
}

void SmartTrendWidget::valuesChanged(double dMin, double dMax)
{
    m_period->valuesChanged(dMin, dMax);
}

void SmartTrendWidget::sliderReleased()
{
    m_period->sliderReleased();
}

void SmartTrendWidget::setTrendRange(const QDateTime &startDate, const QDateTime &endDate)
{
    m_period->setTrendRange(startDate, endDate);
}

void SmartTrendWidget::startRangeChanged(const QDate &qd)
{
    m_period->startRangeChanged(qd);
}

void SmartTrendWidget::beginDateChanged(const QDateTime &qdt)
{
    m_period->beginDateChanged(qdt);
}

void SmartTrendWidget::endDateChanged(const QDateTime &qdt)
{
    m_period->endDateChanged(qdt);
}

void SmartTrendWidget::beginTimeChanged(const QTime &qt)
{
    m_period->beginTimeChanged(qt);
}

void SmartTrendWidget::endTimeChanged(const QTime &qt)
{
    m_period->endTimeChanged(qt);
}

// View switches, progress and the settings pane.

void SmartTrendWidget::toggleRulerButton(bool b)
{
    QPointer<SmartTrendView> view = m_view;
    QMetaObject::invokeMethod(
        m_view, [view, b] { view->setRulerVisible(b); }, Qt::QueuedConnection);
}

void SmartTrendWidget::toggleReducedValues(bool b)
{
    m_view->setShowReducedValues(b);
}

void SmartTrendWidget::toggleDataPoints(bool b)
{
    m_view->setShowDataPoints(b);
}

void SmartTrendWidget::doRefresh() {}

void SmartTrendWidget::toggleAutoRefresh(bool) {}

void SmartTrendWidget::toggleSettingsButton(bool checked)
{
    TrendWindowActions::toggleSettingsPane(m_ui->splitter, checked, &m_splitterState,
                                           firstShownTablePane);
}

void SmartTrendWidget::setIconSize(const QSize &iconSize)
{
    TrendWindowActions::setIconSize({m_ui->saveButton, m_ui->refreshButton, m_ui->dayButton,
                                     m_ui->weekButton, m_ui->monthButton, m_ui->yearButton,
                                     m_ui->printButton, m_ui->exportButton, m_ui->pbZoomIn,
                                     m_ui->pbZoomOut, m_ui->pbZoomReset},
                                    iconSize);
}

void SmartTrendWidget::updateProgressBar(const QString &text, int percent)
{
    TrendWindowActions::forwardProgress(m_mainWindow, text, percent);
}

void SmartTrendWidget::requestEndTrendMarker()
{
    updateProgressBar(QString(), progressHidden);
}

// Saving and loading.

void SmartTrendWidget::save()
{
    // Modal: a graph that changed while the dialog stood open would be saved as it then is.
    SaveTrendDialog dialog(m_store, m_configName, this);
    m_saveDialog = &dialog;
    if (Prompter::instance().exec(dialog) == QDialog::Accepted)
        doSaveTrend();
    else
        doNOTSaveTrend();
}

void SmartTrendWidget::doNOTSaveTrend()
{
    m_saveDialog = nullptr;
}

void SmartTrendWidget::doSaveTrend()
{
    const double period = m_slider->maximumPosition() - m_slider->minimumPosition();
    if (!m_saveDialog)
        return;
    const SaveTrendDialog::Choice choice = m_saveDialog->choice();
    m_saveDialog = nullptr;
    const QString name = TrendWindowActions::saveTarget(choice, m_store, this).name;
    if (!name.isEmpty())
        m_view->saveTrends(name, period);
}

void SmartTrendWidget::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    // The title and name change before the box, which stands until the user closes it.
    if (iStatus > 0) {
        m_configName = fileName;
        if (QWidget *frame = parentWidget())
            frame->setWindowTitle(configurationTitle(fileName));
    }
    TrendWindowActions::reportSaved(fileName, iStatus, m_mainWindow, m_store, this);
}

void SmartTrendWidget::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    QPointer<SmartTrendView> view = m_view;
    QMetaObject::invokeMethod(
        m_view, [view, fileName, iCompressie, ba] { view->addFile(fileName, iCompressie, ba); },
        Qt::QueuedConnection);
}

void SmartTrendWidget::loadConfiguration(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    setWindowTitle(configurationTitle(m_trendName));
    m_trendName = fileName;
    m_configName = fileName;
    resetRows();
    m_ui->pbTitle->setText(tr("Graph"));
    m_view->clear();
    QPointer<SmartTrendView> view = m_view;
    QMetaObject::invokeMethod(
        m_view, [view, fileName] { view->requestTrendConfiguration(fileName); },
        Qt::QueuedConnection);
}

// Export.

void SmartTrendWidget::exportTrend()
{
    const QString list = m_view->trendExportList();
    if (list.isEmpty()) {
        QMyMessageBox::critical(this, tr("Export trend"), tr("No trends to export"));
        return;
    }
    const QString fileName = TrendWindowActions::askExportFile(this);
    if (fileName.isEmpty())
        return;
    if (TrendWindowActions::isCsvFile(fileName)) {
        TcpClient *link = m_registration->client();
        if (!link)
            return;
        updateProgressBar(TrendWindowCsv::progressText(), csvRequestProgress);
        QDateTime begin;
        QDateTime end;
        m_view->getPeriod(begin, end);
        m_csv.expect(fileName);
        TrendWindowActions::requestCsv(link, m_registration->widgetRef(), fileName,
                                       compressionsetting::of(m_mainWindow, 0), list, begin, end);
        updateProgressBar(TrendWindowCsv::progressText(), csvSentProgress);
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    QPainter painter;
    if (!TrendWindowActions::beginPdf(&printer, &painter, fileName, this))
        return;
    m_view->render(&painter);
    printTitle(&painter, printer.width());
    painter.end();
}

void SmartTrendWidget::responseTrendCSV(qint16 iStatus, const QString &fileName,
                                        qint16 iCompressie, const QByteArray &baFile)
{
    m_csv.answer(iStatus, fileName, iCompressie, baFile, this);
}

// Slide show, title and printing.

void SmartTrendWidget::nextGraph()
{
    const QString next = TrendWindowSlideShow::next(m_graphList, m_trendName);
    if (next.isEmpty())
        return;
    m_trendName = next;
    loadConfiguration(next);
}

void SmartTrendWidget::previousGraph()
{
    const QString previous = TrendWindowSlideShow::previous(m_graphList, m_trendName);
    if (previous.isEmpty())
        return;
    m_trendName = previous;
    loadConfiguration(previous);
}

void SmartTrendWidget::playButton(bool play)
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
    m_ui->progressBar->setVisible(play);
}

void SmartTrendWidget::graphSlideShow()
{
    if (!m_ui->pbPlay->isChecked())
        return;
    const bool due = m_slideShow.advance();
    m_ui->progressBar->setValue(m_slideShow.tick());
    if (due)
        QMetaObject::invokeMethod(this, &SmartTrendWidget::nextGraph, Qt::QueuedConnection);
}

void SmartTrendWidget::showSettings()
{
    if (TrendWindowActions::askSlideInterval(this, &m_slideShow, m_slideShowTimer))
        m_ui->progressBar->setRange(0, m_slideShow.seconds());
}

void SmartTrendWidget::editTitle()
{
    QString title = m_ui->pbTitle->text();
    if (!TrendWindowActions::askTitle(&title))
        return;
    m_ui->pbTitle->setText(title);
    m_view->setTitle(title);
}

void SmartTrendWidget::print()
{
    QPrintPreviewDialog preview;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &SmartTrendWidget::doPrint);
    if (QPrinter *printer = preview.printer())
        TrendWindowActions::preparePrinter(printer);
    Prompter::instance().exec(preview);
}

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

void SmartTrendWidget::printTitle(QPainter *painter, int width) const
{
    TrendWindowActions::printTitle(painter, m_view->title(), width);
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
