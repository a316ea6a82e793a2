// Copyright (c) Vistrel developers
#include "trend/trendwindow.h"

#include "core/clock.h"
#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "rangeslider/doublerangeslider.h"
#include "trend/colorstylesheet.h"
#include "trend/stationtrendlists.h"
#include "trend/textnumber.h"
#include "trend/trendtablecells.h"
#include "trend/trendwindownames.h"
#include "trend/trendwindowperiod.h"
#include "ui/buttonicons.h"
#include "ui/celleditors.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>
#include <limits>

using namespace trendtablecells;

namespace {
// The preferred and smallest sizes are what sizeHint and minimumSizeHint hand to the layout; the
// graph and the table share the space by other figures, the pane shares below.
constexpr QSize windowPreferredSize(600, 400);
constexpr QSize windowSmallestSize(300, 200);
// QSplitter spreads its real extent by the ratio of the sizes it is given, so 100 to 10 is a
// weight and not a pixel count. On 550 free pixels that gives about 500 to the graph and 50 to the
// table, as far as their minimum sizes allow.
constexpr int graphPaneShare = 100;
constexpr int tablePaneShare = 10;
constexpr int firstShownTablePane = 24;
// One tick is one second, so the slide show's seconds can serve directly as the range of the
// progress bar.
constexpr int slideTickMs = 1000;
constexpr int csvRequestProgress = 10;
constexpr int csvSentProgress = 20;
const QLatin1String stationGraphMark("GRAPHMODULE");
// The trailing blank is part of the mark: "MINISTATION 7" matches, "MINISTATIONS" does not.
const QLatin1String miniStationMark("MINISTATION ");
// The mark has 11 characters, so the key starts at index 12, after one separating character.
// "GRAPHMODULE 0042" yields "0042".
constexpr int stationGraphKeyStart = 12;
} // namespace

// The constructor only stores what it is given; the controls, the slider and the period object
// come with setUp, which must run before the other methods are used. The store may be null and is
// tested before each use here. m_mainWindow keeps the parent of this moment, while the titles go
// to whatever parentWidget() returns later, so the two can differ after reparenting.
TrendWindow::TrendWindow(DBMemory *dbMemory, bool movingGraph, QWidget *parent)
    : QWidget(parent)
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_store(dbMemory)
    , m_mainWindow(parent)
    , m_csv([this](const QString &text, int percent) { updateProgressBar(text, percent); })
    , m_movingGraph(movingGraph)
{
    TrendWindowActions::initResources();
}

TrendWindow::~TrendWindow()
{
    // A main window that is closing and deleting its windows is no host any more.
    if (DisplayHost::of(m_mainWindow))
        updateProgressBar(QString(), requestprogress::done);
    closeChildMessageBoxes(this);
    m_registration->reset(); // late answers are dropped by the server link
}

// Runs once per window: a second call would add another slider and connect the buttons twice, so
// that one click acts two times. The order matters, as each step reads what earlier ones stored,
// and the fields and cells are connected last.
void TrendWindow::setUp(const Controls &controls, TcpClient *tcpClient, const QString &name,
                        const Kind &kind)
{
    // Comes first because the steps below reach the widgets through m_controls.
    m_controls = controls;
    // The autoscale and the graph's own zoom write the range cells while one may be typed in.
    celleditors::keepTypedText(m_controls.table);
    // Must be known before setUpMode, which checks the write privilege for this station number.
    m_stationNr = TrendWindowNames::stationNumber(name);
    setUpSlider(kind);
    setUpButtons();
    if (tcpClient) {
        // The registration has to stand before setUpMode runs, since requestTrendInfo takes both
        // its link and its reference from it. Without a client the window works on with no link,
        // and widgetRef() gives 0.
        m_registration->reset(tcpClient, this);
        const qint16 reference = m_registration->widgetRef();
        // The call is queued on the client, so it runs in the client's own thread and is dropped
        // if the client is deleted first. Only the client pointer and the reference number are
        // captured, so the call does not touch this window even if it has gone by then.
        QMetaObject::invokeMethod(
            tcpClient, [tcpClient, reference] { tcpClient->requestTrendRange(reference); },
            Qt::QueuedConnection);
    }
    // Must come before finishTable, which measures the station selector of row 0 that is created
    // here.
    buildTable();
    setUpMode(name, kind);
    finishTable();

    // Connected only after the table is filled and the mode is set, so that building the window
    // does not reach the change handlers as if the user had typed something.
    connect(m_controls.period.beginDate, &QDateTimeEdit::dateTimeChanged, this,
            &TrendWindow::beginDateChanged);
    connect(m_controls.period.endDate, &QDateTimeEdit::dateTimeChanged, this,
            &TrendWindow::endDateChanged);
    connect(m_controls.period.beginTime, &QTimeEdit::timeChanged, this,
            &TrendWindow::beginTimeChanged);
    connect(m_controls.period.endTime, &QTimeEdit::timeChanged, this, &TrendWindow::endTimeChanged);
    connect(m_controls.period.rangeStart, &QDateEdit::dateChanged, this,
            &TrendWindow::startRangeChanged);
    connect(m_controls.table, &QTableWidget::cellChanged, this, &TrendWindow::cellChanged);
    m_controls.splitter->setSizes({graphPaneShare, tablePaneShare});
    connect(m_controls.settings, &QPushButton::clicked, this, &TrendWindow::toggleSettingsButton);
}

void TrendWindow::setUpSlider(const Kind &kind)
{
    m_slider = new DoubleRangeSlider(Qt::Horizontal);
    m_slider->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    // The slider becomes the second item of a row that already holds something. In an empty row
    // index 1 would be out of range, and -1 appends instead.
    m_controls.sliderRow->insertWidget(m_controls.sliderRow->count() > 0 ? 1 : -1, m_slider);
    m_slider->setTracking(false);
    connect(m_slider, &DoubleRangeSlider::valuesChanged, this, &TrendWindow::valuesChanged);
    connect(m_slider, &DoubleRangeSlider::sliderReleased, this, &TrendWindow::sliderReleased);

    // The slider is added to a copy of the period controls; the copy in m_controls stays as the
    // caller passed it.
    TrendWindowPeriod::Controls periodControls = m_controls.period;
    periodControls.slider = m_slider;
    // The period object knows the graph only through these two functions: it reads the shown span
    // with graphPeriod and sets a new one with showInGraph. Setting is queued, so a span read
    // straight after it can still be the old one.
    m_period = new TrendWindowPeriod(
        periodControls,
        [this](QDateTime &begin, QDateTime &end) { return graphPeriod(begin, end); },
        [this](const QDateTime &begin, const QDateTime &end) { showInGraph(begin, end); }, this);
    m_period->setBeginDateMovesSlider(kind.beginDateMovesSlider);
}

void TrendWindow::setUpButtons()
{
    m_controls.ruler->setChecked(false);
    connect(m_controls.month, &QPushButton::clicked, this, &TrendWindow::clickedMonthButton);
    connect(m_controls.year, &QPushButton::clicked, this, &TrendWindow::clickedYearButton);
    connect(m_controls.week, &QPushButton::clicked, this, &TrendWindow::clickedWeekButton);
    connect(m_controls.day, &QPushButton::clicked, this, &TrendWindow::clickedDayButton);
    connect(m_controls.refresh, &QPushButton::clicked, this, &TrendWindow::doRefresh);
    // clicked comes from the user's clicks and not from setChecked, so code may set the check
    // state of these buttons and boxes without running the slots.
    connect(m_controls.ruler, &QPushButton::clicked, this, &TrendWindow::toggleRulerButton);
    connect(m_controls.reduced, &QCheckBox::clicked, this, &TrendWindow::toggleReducedValues);
    connect(m_controls.dataPoints, &QCheckBox::clicked, this, &TrendWindow::toggleDataPoints);
    connect(m_controls.printButton, &QPushButton::clicked, this, &TrendWindow::print);
    setUpGraphButtons();
}

// Connects a button only if the user may use it. A refused button is disabled and also remembered,
// because playButton enables a whole list of controls when the show stops and has to shut these
// again.
void TrendWindow::allowIf(bool allowed, QAbstractButton *button, void (TrendWindow::*slot)())
{
    if (allowed) {
        connect(button, &QAbstractButton::clicked, this, slot);
        return;
    }
    button->setEnabled(false);
    m_shutByRights.append(button);
}

// Chooses between four cases by the name: empty for a new graph, a station graph, a mini station
// graph, and any other name, which gets the slide show. The first three return early, so the slide
// timer exists in the last case only.
void TrendWindow::setUpMode(const QString &name, const Kind &kind)
{
    if (name.isEmpty()) {
        // A new graph starts with today.
        const QDate today = Clock::instance().now().date();
        // The day runs from 00:00:00 to 23:59:59. m_graphName stays empty here, so the answer to
        // the request below fills the lists without loading a graph.
        showInGraph(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)));
        m_controls.previous->hide();
        m_controls.play->hide();
        m_controls.config->hide();
        m_controls.next->hide();
        requestTrendInfo();
        return;
    }
    // Needed before next and previous can work, as both look up the current name in this list.
    buildGraphList(name);
    m_controls.previous->show();
    m_controls.next->show();
    connect(m_controls.next, &QPushButton::clicked, this, &TrendWindow::nextGraph);
    connect(m_controls.previous, &QPushButton::clicked, this, &TrendWindow::previousGraph);
    // The two names start equal but part later: m_graphName marks the place in the graph list,
    // m_saveName is what the save dialog gets. Saving under a new name changes only m_saveName, so
    // next and previous go on from the same place.
    m_graphName = name;
    m_saveName = name;
    if (name.startsWith(stationGraphMark)) {
        // Buttons without an action are hidden, as in a new graph.
        m_controls.previous->hide();
        m_controls.play->hide();
        m_controls.next->hide();
        if (kind.slideButtonsOnlyForSlides)
            m_controls.config->hide();
        // The detour through a number drops leading zeros: "0042" becomes 42 and then the key
        // "42". Text that is no number gives the key "0".
        const QString key = QString::number(name.mid(stationGraphKeyStart).toInt());
        if (m_store && m_store->hasStation(key)) {
            const StationEntry &station = m_store->station(key);
            // The lists are asked for only while the station has a name and its second list is
            // still empty; a filled list is used as it is.
            if (!station.name().isEmpty() && station.secondListCount() < 1)
                requestTrendInfo();
        }
        return;
    }
    requestTrendInfo();
    if (name.startsWith(miniStationMark)) {
        if (kind.slideButtonsOnlyForSlides) {
            m_controls.play->hide();
            m_controls.config->hide();
        }
        return;
    }
    // The interval is set before the bar reads it: 30 seconds give a range of 0 to 30, one unit
    // for each tick.
    m_slideShow.setSeconds(TrendWindowSlideShow::defaultSeconds);
    m_slideShow.restart();
    m_controls.progressBar->setRange(0, m_slideShow.seconds());
    m_controls.progressBar->setValue(0);
    m_controls.play->show();
    connect(m_controls.play, &QPushButton::clicked, this, &TrendWindow::playButton);
    m_controls.config->show();
    // The settings need the write right on trends for this station. Without a store there is
    // nothing to ask for the right, and the button is disabled as well.
    if (m_store && m_store->hasStationPrivilege(Privilege::Trends, Access::Write, m_stationNr))
        connect(m_controls.config, &QPushButton::clicked, this, &TrendWindow::showSettings);
    else
        m_controls.config->setEnabled(false);
    // The timer is only made ready here; playButton starts and stops it.
    m_slideShowTimer = new QTimer(this);
    connect(m_slideShowTimer, &QTimer::timeout, this, &TrendWindow::graphSlideShow);
}

QSize TrendWindow::sizeHint() const
{
    return windowPreferredSize;
}

QSize TrendWindow::minimumSizeHint() const
{
    return windowSmallestSize;
}

qint16 TrendWindow::widgetRef() const
{
    return m_registration->client() ? m_registration->widgetRef() : qint16(0);
}

bool TrendWindow::isNumber(const QString &text)
{
    return TrendWindowNames::isNumber(text);
}

QString TrendWindow::configurationTitle(const QString &name) const
{
    if (!m_store)
        return name.isEmpty() ? tr("Trends") : tr("Trends") + QLatin1String(" - ") + name;
    return TrendWindowNames::title(name, *m_store);
}

void TrendWindow::buildGraphList(const QString &name)
{
    if (!m_store || name.isEmpty())
        return;
    m_graphList = TrendWindowNames::graphList(name, *m_store);
}

// The table is shut from the request until responseTrendRefsAndInfo opens it, so that no row is
// edited against lists that are about to change. Without a store the user id is sent as 0.
void TrendWindow::requestTrendInfo()
{
    m_controls.table->setEnabled(false);
    TcpClient *link = m_registration->client();
    if (!link)
        return;
    const quint16 userId = m_store ? m_store->userId() : quint16(0);
    link->requestTrendRefsAndInfo(m_registration->widgetRef(), trendInfoCompression(), userId);
}

void TrendWindow::responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc)
{
    // Any answer opens the table again, an empty one too: else it would stay shut for good.
    m_controls.table->setEnabled(true);
    if (!m_store)
        return;
    // The lists go into the store first. A window with a new graph stops after that, because it
    // has no name to load.
    stationtrendlists::read(iCompressie, baDesc, *m_store);
    if (m_graphName.isEmpty())
        return;
    // The graph loads after the lists, so that its rows find their trends.
    toggleSettingsButton(false);
    QPointer<QWidget> shown = graph();
    // A copy, so the queued call loads the name that was current now, even if m_graphName changes
    // before it runs.
    const QString name = m_graphName;
    QMetaObject::invokeMethod(
        graph(),
        [this, shown, name] {
            if (shown)
                requestGraph(name);
        },
        Qt::QueuedConnection);
}

// The period.

void TrendWindow::showInGraph(const QDateTime &begin, const QDateTime &end)
{
    QPointer<QWidget> shown = graph();
    QMetaObject::invokeMethod(
        graph(),
        [this, shown, begin, end] {
            if (shown)
                setGraphDates(begin, end);
        },
        Qt::QueuedConnection);
}

// Works out the period once and passes the same pair to the fields and to the graph, so the two
// cannot differ by a clock that moved on between them. Both updates are queued and happen after
// the click handler has returned.
void TrendWindow::showButtonPeriod(int button)
{
    const auto period = TrendWindowPeriod::buttonPeriod(TrendWindowPeriod::Button(button),
                                                        m_movingGraph, Clock::instance().now());
    QMetaObject::invokeMethod(
        this, [this, period] { setNewDates(period.first, period.second); },
        Qt::QueuedConnection);
    showInGraph(period.first, period.second);
}

void TrendWindow::clickedDayButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Day));
}

void TrendWindow::clickedWeekButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Week));
}

void TrendWindow::clickedMonthButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Month));
}

void TrendWindow::clickedYearButton()
{
    showButtonPeriod(int(TrendWindowPeriod::Button::Year));
}

// This and the slots below only pass on to m_period, which ties slider, fields and graph together.
// None of them tests the pointer, so they need setUp to have run.
void TrendWindow::setNewDates(const QDateTime &begin, const QDateTime &end)
{
    m_period->setNewDates(begin, end);
}

void TrendWindow::valuesChanged(double dMin, double dMax)
{
    m_period->valuesChanged(dMin, dMax);
}

void TrendWindow::sliderReleased()
{
    m_period->sliderReleased();
}

void TrendWindow::setTrendRange(const QDateTime &startDate, const QDateTime &endDate)
{
    m_period->setTrendRange(startDate, endDate);
}

void TrendWindow::startRangeChanged(const QDate &qdStart)
{
    m_period->startRangeChanged(qdStart);
}

void TrendWindow::beginDateChanged(const QDateTime &qdt)
{
    m_period->beginDateChanged(qdt);
}

void TrendWindow::endDateChanged(const QDateTime &qdt)
{
    m_period->endDateChanged(qdt);
}

void TrendWindow::beginTimeChanged(const QTime &qt)
{
    m_period->beginTimeChanged(qt);
}

void TrendWindow::endTimeChanged(const QTime &qt)
{
    m_period->endTimeChanged(qt);
}

// Display switches, progress and the settings pane.

void TrendWindow::toggleRulerButton(bool b)
{
    QPointer<QWidget> shown = graph();
    QMetaObject::invokeMethod(
        graph(),
        [this, shown, b] {
            if (shown)
                setGraphRulerVisible(b);
        },
        Qt::QueuedConnection);
    rulerToggled(b);
}

// The graph refreshes itself.
void TrendWindow::doRefresh() {}

void TrendWindow::toggleAutoRefresh(bool) {}

// m_splitterState goes in by address and so carries over from one call to the next.
void TrendWindow::toggleSettingsButton(bool b)
{
    TrendWindowActions::toggleSettingsPane(m_controls.splitter, b, &m_splitterState,
                                           firstShownTablePane);
}

void TrendWindow::setIconSize(const QSize &iconSize)
{
    buttonicons::setIconSize({m_controls.saveButton, m_controls.refresh, m_controls.day,
                              m_controls.week, m_controls.month, m_controls.year,
                              m_controls.printButton, m_controls.exportButton, m_controls.zoomIn,
                              m_controls.zoomOut, m_controls.zoomReset},
                             iconSize);
}

// Goes to the main window's progress display and also serves m_csv as its callback.
// m_controls.progressBar is a different bar, used in this class for the seconds of the slide show.
void TrendWindow::updateProgressBar(const QString &text, int percent)
{
    TrendWindowActions::forwardProgress(m_mainWindow, text, percent);
}

void TrendWindow::requestEndTrendMarker()
{
    updateProgressBar(QString(), requestprogress::done);
}

// Saving and loading.

void TrendWindow::save()
{
    // A value still in its cell's editor goes into the graph before the graph is saved.
    celleditors::commitEditing(m_controls.table);
    // Modal: a graph that changed while the dialog stood open would be saved as it then is.
    SaveTrendDialog dialog(m_store, m_saveName, this);
    // The dialog lives on the stack, so m_saveDialog is valid only during this call. Both branches
    // below set it back to null before the dialog goes out of scope, and any new way out must do
    // the same.
    m_saveDialog = &dialog;
    if (Prompter::instance().exec(dialog) == QDialog::Accepted)
        doSaveTrend();
    else
        doNOTSaveTrend();
}

void TrendWindow::doNOTSaveTrend()
{
    m_saveDialog = nullptr;
}

void TrendWindow::doSaveTrend()
{
    if (!m_saveDialog)
        return;
    // The choice is copied out before the pointer is cleared; what follows works on the copy
    // alone.
    const SaveTrendDialog::Choice choice = m_saveDialog->choice();
    m_saveDialog = nullptr;
    const TrendWindowActions::SaveTarget target =
        TrendWindowActions::saveTarget(choice, m_store, this);
    // An empty name means there is no target, and the graph is left unsaved.
    if (!target.name.isEmpty())
        saveGraph(target);
}

// A status above 0 counts as saved and only then do the name and the frame title change. The
// report is made for every status, failures included.
void TrendWindow::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    // The title and name change before the box, which stands until the user closes it.
    if (iStatus > 0) {
        m_saveName = fileName;
        if (QWidget *frame = parentWidget())
            frame->setWindowTitle(configurationTitle(fileName));
    }
    TrendWindowActions::reportSaved(fileName, iStatus, m_mainWindow, m_store, this);
}

// Empties the window before it asks for the new graph: rows, title and curves go at once, the
// request follows through the queue. The plain title set here stands until showLoadedGraph writes
// the one from the graph. An empty name leaves everything as it is.
void TrendWindow::loadConfiguration(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    setWindowTitle(configurationTitle(m_graphName));
    m_graphName = fileName;
    m_saveName = fileName;
    resetRows();
    m_controls.title->setText(tr("Graph"));
    clearGraph();
    QPointer<QWidget> shown = graph();
    QMetaObject::invokeMethod(
        graph(),
        [this, shown, fileName] {
            if (shown)
                requestGraph(fileName);
        },
        Qt::QueuedConnection);
}

// The name and the bytes are captured by value, so they outlive the caller's arguments until the
// queued call runs.
void TrendWindow::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    QPointer<QWidget> shown = graph();
    QMetaObject::invokeMethod(
        graph(),
        [this, shown, fileName, iCompressie, ba] {
            if (shown)
                addGraphFile(fileName, iCompressie, ba);
        },
        Qt::QueuedConnection);
}

void TrendWindow::showLoadedGraph(const QString &fileName, const QDateTime &start,
                                  const QDateTime &end)
{
    if (QWidget *frame = parentWidget())
        frame->setWindowTitle(configurationTitle(fileName));
    m_controls.title->setText(graphTitle());
    {
        // The four fields change one after another, and unblocked each would report a half-changed
        // period. Going from 1-2 March to 5-6 May, the begin would be 5 May while the end still
        // stood at 2 March. The full span goes to setNewDates once, after the blockers are gone.
        const QSignalBlocker beginTime(m_controls.period.beginTime);
        const QSignalBlocker endTime(m_controls.period.endTime);
        const QSignalBlocker beginDate(m_controls.period.beginDate);
        const QSignalBlocker endDate(m_controls.period.endDate);
        m_controls.period.beginTime->setTime(start.time());
        m_controls.period.endTime->setTime(end.time());
        m_controls.period.beginDate->setDate(start.date());
        m_controls.period.endDate->setDate(end.date());
    }
    setNewDates(start, end);
}

// Export.

void TrendWindow::exportGraph(const QString &records, const QDateTime &begin,
                              const QDateTime &end, qint16 compression)
{
    if (records.isEmpty()) {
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
        // The file name is noted before the request leaves, so that the answer finds it expected.
        m_csv.expect(fileName);
        TrendWindowActions::requestCsv(link, m_registration->widgetRef(), fileName, compression,
                                       records, begin, end);
        updateProgressBar(TrendWindowCsv::progressText(), csvSentProgress);
        return;
    }
    // The printer is declared before the painter so that it is destroyed after it; a painter must
    // not outlive the device it paints on.
    QPrinter printer(QPrinter::ScreenResolution);
    QPainter painter;
    if (!TrendWindowActions::beginPdf(&printer, &painter, fileName, this))
        return;
    paintExportPage(painter, printer);
    painter.end();
}

void TrendWindow::responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                                   const QByteArray &baFile)
{
    m_csv.answer(iStatus, fileName, iCompressie, baFile, this);
}

// Slide show, title and printing.

void TrendWindow::nextGraph()
{
    const QString next = TrendWindowSlideShow::next(m_graphList, m_graphName);
    if (next.isEmpty())
        return;
    // Set before the call because loadConfiguration builds the window title from m_graphName
    // before it takes over the file name. previousGraph keeps the same order.
    m_graphName = next;
    loadConfiguration(next);
}

void TrendWindow::previousGraph()
{
    const QString previous = TrendWindowSlideShow::previous(m_graphList, m_graphName);
    if (previous.isEmpty())
        return;
    m_graphName = previous;
    loadConfiguration(previous);
}

// Starting and stopping both set the count and the bar back to zero, so a show that is started
// again gives its first graph the full interval. The timer is tested because only windows with a
// slide show have one.
void TrendWindow::playButton(bool play)
{
    m_controls.progressBar->setValue(0);
    m_slideShow.restart();
    if (m_slideShowTimer) {
        if (play)
            m_slideShowTimer->start(slideTickMs);
        else
            m_slideShowTimer->stop();
    }
    const Controls &c = m_controls;
    // The controls that could change the graph are shut while the show runs. The play and config
    // buttons are left out on purpose of use: play has to stay enabled to stop the show.
    for (QWidget *control : std::initializer_list<QWidget *>{c.table,
                                                             c.previous,
                                                             c.next,
                                                             c.period.rangeStart,
                                                             c.period.beginDate,
                                                             c.period.beginTime,
                                                             c.period.endDate,
                                                             c.period.endTime,
                                                             c.title,
                                                             m_slider,
                                                             c.refresh,
                                                             c.day,
                                                             c.week,
                                                             c.month,
                                                             c.year,
                                                             c.ruler,
                                                             c.lockX,
                                                             c.lockY,
                                                             c.zoomReset,
                                                             c.zoomIn,
                                                             c.zoomOut,
                                                             c.saveButton,
                                                             c.exportButton,
                                                             c.printButton})
        control->setEnabled(!play);
    // What the rights shut stays shut when the show stops.
    for (const QPointer<QAbstractButton> &button : qAsConst(m_shutByRights)) {
        if (button)
            button->setEnabled(false);
    }
    m_controls.progressBar->setVisible(play);
}

void TrendWindow::graphSlideShow()
{
    // A tick that still arrives after play was released must not move the show on.
    if (!m_controls.play->isChecked())
        return;
    const bool due = m_slideShow.advance();
    m_controls.progressBar->setValue(m_slideShow.tick());
    // Queued, so the timer's handler returns before the next graph starts to load.
    if (due)
        QMetaObject::invokeMethod(this, &TrendWindow::nextGraph, Qt::QueuedConnection);
}

void TrendWindow::showSettings()
{
    // The bar's range follows the interval only if the dialog reports a change; otherwise it would
    // no longer match the seconds being counted.
    if (TrendWindowActions::askSlideInterval(this, &m_slideShow, m_slideShowTimer))
        m_controls.progressBar->setRange(0, m_slideShow.seconds());
}

// The title is handed over by address, as start text and as result. If the dialog is refused,
// label and graph keep the old title; otherwise both get the new one.
void TrendWindow::editTitle()
{
    QString title = m_controls.title->text();
    if (!TrendWindowActions::askTitle(&title))
        return;
    m_controls.title->setText(title);
    setGraphTitle(title);
}

void TrendWindow::print()
{
    QPrintPreviewDialog preview;
    // The preview asks for its pages whenever it has to draw them anew, so doPrint can run several
    // times for one dialog and must give the same pages each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TrendWindow::doPrint);
    if (QPrinter *printer = preview.printer())
        TrendWindowActions::preparePrinter(printer);
    Prompter::instance().exec(preview);
}

void TrendWindow::printTitle(QPainter *painter, int width) const
{
    TrendWindowActions::printTitle(painter, graphTitle(), width);
}

// The trend table.

void TrendWindow::buildTable()
{
    QTableWidget *table = m_controls.table;
    if (table->columnCount() == 0) {
        table->setColumnCount(ColumnCount);
        // Set only if the table came without columns. The labels follow the order of the column
        // constants, 13 in all, and refuseUnreadNumber reads them back to name the field in its
        // message.
        table->setHorizontalHeaderLabels({tr("Station"), tr("Trend"), tr("Unit"), tr("Min. Y-axis"),
                                          tr("Max. Y-axis"), tr("AutoScale"), tr("Color"),
                                          tr("Ruler"), tr("Show left"), tr("Show right"),
                                          tr("Digital"), tr("Value description"), QString()});
        // The column is hidden and not left out, so the indexes of the columns after it stay the
        // same.
        table->hideColumn(RulerColumn);
    }
    table->setRowCount(maxTrends);
    for (int row = 0; row < maxTrends; ++row) {
        table->setRowHeight(row, rowHeight);
        QComboBox *selector = newStationSelector(m_store, tr("[FIXED VALUE]"));
        // Connected once the selector exists with its entries, so filling it does not count as a
        // selection. The row number is fixed in the lambda, so rows must not be moved, inserted or
        // removed afterwards.
        connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, row] { updateRowAfterStationSelection(row); });
        table->setCellWidget(row, StationColumn, selector);
        table->setItem(row, DescriptionColumn, plainItem());
        table->setItem(row, SpareColumn, plainItem());
    }
}

void TrendWindow::finishTable()
{
    fitHeader(m_controls.table->horizontalHeader());
    // Sized to the items, the column would cut the station names of its selectors short.
    if (QComboBox *selector = stationSelector(0))
        m_controls.table->setColumnWidth(StationColumn, selector->sizeHint().width());
    for (int row = 0; row < maxTrends; ++row) {
        auto *button = new QPushButton;
        // The button's style sheet is where a row's colour is kept: setRowColor writes it and
        // rowColor reads it back. Styling the button in another way would lose the colour.
        button->setStyleSheet(colorStyleSheet(paletteColor(row)));
        connect(button, &QPushButton::clicked, this, [this, row] { doChangeTrendColor(row); });
        m_controls.table->setCellWidget(row, ColorColumn, button);
    }
}

QComboBox *TrendWindow::stationSelector(int row) const
{
    return qobject_cast<QComboBox *>(m_controls.table->cellWidget(row, StationColumn));
}

// Gives null as long as no trend selector has been placed in the row, so callers have to test the
// result.
QComboBox *TrendWindow::trendSelector(int row) const
{
    return qobject_cast<QComboBox *>(m_controls.table->cellWidget(row, TrendColumn));
}

// Takes a selector that is already filled and set: the change signal is connected only here, so
// earlier selections do not reach updateRowAfterTrendSelection. The table then owns the selector.
void TrendWindow::placeTrendSelector(int row, QComboBox *selector)
{
    retireSelector(m_controls.table, row, TrendColumn, this);
    connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, row] { updateRowAfterTrendSelection(row); });
    m_controls.table->setCellWidget(row, TrendColumn, selector);
    fitSelector(m_controls.table, TrendColumn, selector);
}

QString TrendWindow::cellText(int row, int column) const
{
    const QTableWidgetItem *item = m_controls.table->item(row, column);
    return item ? item->text() : QString();
}

bool TrendWindow::isChecked(int row, int column) const
{
    const QTableWidgetItem *item = m_controls.table->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

// Returns true if the text was refused, after the cell has been set back to the kept value. The
// limits are those of a float, about 3.4e38 either way, although the value is handled as a double.
bool TrendWindow::refuseUnreadNumber(int row, int column, double kept)
{
    QTableWidgetItem *item = m_controls.table->item(row, column);
    const QString text = item ? item->text() : QString();
    const QTableWidgetItem *header = m_controls.table->horizontalHeaderItem(column);
    // Read as every typed decimal is, so that the table and the settings dialog agree.
    constexpr double largest = std::numeric_limits<float>::max();
    const QString refusal = fieldcheck::check(
        fieldcheck::Rule::decimal(header ? header->text() : QString(), -largest, largest, false),
        text.trimmed());
    if (refusal.isEmpty())
        return false;
    {
        // Without the blocker, writing the old value back would emit cellChanged and run the
        // handler again for a change the user did not make. The cell is restored before the
        // warning opens, so it is right while the box stands.
        const QSignalBlocker blocker(m_controls.table);
        item->setText(limitText(kept));
    }
    QMyMessageBox::warning(this, tr("Vistrel"), refusal);
    return true;
}

void TrendWindow::setPlainCells(int row, std::initializer_list<int> columns)
{
    for (const int column : columns)
        m_controls.table->setItem(row, column, plainItem());
}

QColor TrendWindow::rowColor(int row) const
{
    const QWidget *button = m_controls.table->cellWidget(row, ColorColumn);
    const QColor color = button ? colorFromStyleSheet(button->styleSheet()) : QColor();
    // A missing button or a style sheet that holds no readable colour gives red, so callers always
    // get a valid colour.
    return color.isValid() ? color : QColor(Qt::red);
}

void TrendWindow::setRowColor(int row, const QColor &color)
{
    if (QWidget *button = m_controls.table->cellWidget(row, ColorColumn))
        button->setStyleSheet(colorStyleSheet(color));
}

void TrendWindow::clearRows(std::initializer_list<int> plainColumns)
{
    QTableWidget *table = m_controls.table;
    const QSignalBlocker blocker(table);
    for (int row = 0; row < maxTrends; ++row) {
        if (QComboBox *selector = stationSelector(row)) {
            // The table's blocker does not cover the selectors, which are objects of their own.
            // Unblocked, going back to index 0 would run updateRowAfterStationSelection for the
            // row in the middle of clearing it.
            const QSignalBlocker selectorBlocker(selector);
            selector->setCurrentIndex(0);
        }
        if (trendSelector(row)) {
            retireSelector(table, row, TrendColumn, this);
            table->removeCellWidget(row, TrendColumn);
        }
        setPlainCells(row, plainColumns);
    }
}

void TrendWindow::doChangeTrendColor(int iRow)
{
    if (!m_controls.table->cellWidget(iRow, ColorColumn))
        return;
    const QColor color = Prompter::instance().color(rowColor(iRow), this, QString());
    // An invalid colour means that none was chosen, and row and curve keep theirs.
    if (!color.isValid())
        return;
    setRowColor(iRow, color);
    // Curves count from 1 and rows from 0, so row 0 colours curve 1.
    setCurveColor(iRow + 1, color);
}

// Takes limits into the table without treating them as typed: the blocker keeps cellChanged
// silent, so they are not sent back as user input. Trend 1 is row 0. Rows whose cells have no
// items yet are left alone.
void TrendWindow::changeTrendMinMax(int iTrendNr, const QString &szMin, const QString &szMax,
                                    bool bAutoScale)
{
    const int row = iTrendNr - 1;
    QTableWidget *table = m_controls.table;
    const QSignalBlocker blocker(table);
    if (QTableWidgetItem *item = table->item(row, MinColumn))
        item->setText(szMin);
    if (QTableWidgetItem *item = table->item(row, MaxColumn))
        item->setText(szMax);
    if (QTableWidgetItem *item = table->item(row, AutoScaleColumn)) {
        const Qt::CheckState state = bAutoScale ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state)
            item->setCheckState(state);
    }
}
