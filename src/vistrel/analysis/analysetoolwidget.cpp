// Copyright (c) Vistrel developers
#include "analysis/analysetoolwidget.h"

#include "analysis/analysealarm.h"
#include "analysis/analysisfile.h"
#include "analysis/analysisreader.h"
#include "analysis/analysisrequests.h"
#include "analysis/analysisresources.h"
#include "analysis/logging.h"
#include "core/timeunits.h"
#include "data/dbmemory.h"
#include "maps/geoobject.h"
#include "maps/ovimapwidget.h"
#include "net/tcpclient.h"
#include "pictures/tofview/tofview.h"
#include "ui/prompter.h"
#include "ui_analysetoolwidget.h"

#include <QCloseEvent>
#include <QGeoRectangle>
#include <QTimer>

namespace {
using timeunits::minutesPerHour;
// Turns play ticks, step buttons and slider moves into positions of one time cursor, and writes
// the values valid at each new position into the player's own data store. Play and the buttons go
// through showPosition, the slider through valueChanged, and both end in applyCurrentTime, which
// also renews the alarm states when they are on. The constructor sets period and interval before
// it connects the controls, then queues the request for the analysis file. The objects made by
// readObjects are registered with the data store, so they must be gone before it is.
constexpr int minutesPerDay = minutesPerHour * timeunits::hoursPerDay;

constexpr int playMilliseconds = 1000;
constexpr int defaultStep = 5;
constexpr int maximumStep = minutesPerDay;
constexpr int defaultInterval = 5;
constexpr int maximumInterval = 60;
// With the default step of 5 minutes, a fast button moves 25 minutes.
constexpr int fastSteps = 5;
constexpr int hourTicksDays = 2;
constexpr int dayTicksDays = 39;
constexpr double maximumLatitude = 90.0;
constexpr double maximumLongitude = 180.0;

const QString rangeFormat = QStringLiteral("dd-MM-yyyy\nHH:mm");
const QString timeStampFormat = QStringLiteral("dd-MM-yyyy HH:mm");
const QString alarmStampFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");
} // namespace

AnalyseToolWidget::AnalyseToolWidget(QObject *tcpClient, const QString &analyseName,
                                     const QDateTime &begin, const QDateTime &end, int step,
                                     int interval, int unused, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AnalyseToolWidget>())
    , m_shell(parent)
    , m_dataStore(std::make_unique<DBMemory>(true))
    , m_analyseName(analyseName)
{
    Q_UNUSED(unused)
    analysisresources::init();
    m_ui->setupUi(this);
    // Closing the window deletes the player, so whoever keeps a pointer to it must guard that
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_client = qobject_cast<TcpClient *>(tcpClient);
    if (m_client)
        m_widgetRef = m_client->registerWidget(this);
    setPeriod(begin, end, step);
    setInterval(interval);

    connect(m_ui->pbFastBack, &QPushButton::clicked, this, &AnalyseToolWidget::fastBackButton);
    connect(m_ui->pbStepBack, &QPushButton::clicked, this, &AnalyseToolWidget::stepBackButton);
    connect(m_ui->pbPlay, &QPushButton::clicked, this, &AnalyseToolWidget::playButton);
    connect(m_ui->pbStepForward, &QPushButton::clicked, this,
            &AnalyseToolWidget::stepForwardButton);
    connect(m_ui->pbFastForward, &QPushButton::clicked, this,
            &AnalyseToolWidget::fastForwardButton);
    connect(m_ui->rangeSlider, &QSlider::valueChanged, this, &AnalyseToolWidget::valueChanged);
    connect(m_ui->pbConfig, &QPushButton::clicked, this, &AnalyseToolWidget::configuration);
    connect(m_ui->pbAlarms, &QPushButton::clicked, this, &AnalyseToolWidget::toggleAlarms);
    m_ui->pbSettings->hide();
    m_ui->pbAlarms->hide();

    m_playTimer = new QTimer(this);
    connect(m_playTimer, &QTimer::timeout, this, &AnalyseToolWidget::updateScene);

    if (!m_analyseName.isEmpty() && m_client) {
        // Without a shell the request carries -1, whereas compression() alone would answer 0.
        const qint16 flag = shell() ? compression() : qint16(-1);
        TcpClient *client = m_client;
        const qint16 ref = m_widgetRef;
        const QString name = m_analyseName;
        // Queued to the client's own thread. Reference, flag and name are copied, so the call
        // needs nothing from the player when it runs.
        QMetaObject::invokeMethod(
            client, [client, ref, flag, name] { client->requestAnalyseFile(ref, flag, name); },
            Qt::QueuedConnection);
    }
}

AnalyseToolWidget::~AnalyseToolWidget()
{
    m_playTimer->stop();
    if (m_blinkTimer)
        m_blinkTimer->stop();
    if (m_client)
        m_client->unregisterWidget(m_widgetRef);
    // Must come before the members are destroyed, while the data store still exists.
    deleteMapAndObjects();
    // As a child widget the picture would otherwise be deleted by the QWidget destructor, after
    // the data store it is bound to. The guarded pointer is null if it has already gone, and
    // deleting null does nothing.
    delete m_tofView;
    delete m_alarmDialog;
    // The history store and the data store go with the members, the store last: the objects
    // registered with it are gone by then.
}

OviMapWidget *AnalyseToolWidget::mapWidget() const
{
    return m_mapWidget;
}

TofView *AnalyseToolWidget::tofView() const
{
    return m_tofView;
}

AnalyseAlarm *AnalyseToolWidget::alarmDialog() const
{
    return m_alarmDialog;
}

qint16 AnalyseToolWidget::compression() const
{
    const QWidget *window = shell();
    // A window without the property gives 0 as well, since an invalid variant converts to 0.
    return window ? qint16(window->property("Compressie").toInt()) : qint16(0);
}

void AnalyseToolWidget::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void AnalyseToolWidget::setIconSize(QSize iconSize)
{
    Q_UNUSED(iconSize)
}

void AnalyseToolWidget::applyViewBlock(const geoObject &view)
{
    // The block stores two corners, the rectangle a corner and a size: xl 10 and xr 110 give a
    // width of 100.
    m_viewRect = QRectF(view.xl, view.yl, view.xr - view.xl, view.yr - view.yl);
    // The leading :: is needed, because the member of the same name hides the free function.
    const QGeoCoordinate centre = ::viewCentre(view);
    m_centreLatitude = centre.latitude();
    m_centreLongitude = centre.longitude();
    m_zoom = view.scale;
    // Starts from the present values, so a part that parse does not set keeps what it was.
    analysisfile::Provider provider{m_mapProvider, m_mapProviderParameters, m_mapType};
    provider.parse(view.text);
    m_mapProvider = provider.name;
    m_mapProviderParameters = provider.parameter;
    m_mapType = provider.mapType;
}

QString AnalyseToolWidget::doubleEqualSigns(const QString &text)
{
    // Without the leading :: this would call itself without end.
    return ::doubleEqualSigns(text);
}

void AnalyseToolWidget::viewCentre(double &latitude, double &longitude) const
{
    latitude = m_centreLatitude;
    longitude = m_centreLongitude;
}

QStringList AnalyseToolWidget::referencedFiles(const QByteArray &data)
{
    return analysisrequests::referencedFiles(data);
}

bool AnalyseToolWidget::isValidCoordinate(double latitude, double longitude)
{
    // A zero in either part counts as no position, so (52.1, 0) is refused just like (0, 0). NaN
    // fails the comparisons and is refused too.
    return latitude >= -maximumLatitude && latitude <= maximumLatitude &&
           longitude >= -maximumLongitude && longitude <= maximumLongitude && latitude != 0.0 &&
           longitude != 0.0;
}

// --- Time model ---------------------------------------------------------------------------

void AnalyseToolWidget::setupTimes(int step)
{
    // Works from the begin and end the cursor holds now, not from the dates the player was opened
    // with.
    setPeriod(m_cursor.begin(), m_cursor.end(), step);
}

void AnalyseToolWidget::setPeriod(const QDateTime &begin, const QDateTime &end, int step)
{
    // A step of 0 or 1441 becomes 5, while 1440, a whole day, is still taken.
    m_cursor.setPeriod(begin, end, step >= 1 && step <= maximumStep ? step : defaultStep);
    // The history takes the step from the cursor, so that both work with the same one.
    m_history.setStep(m_cursor.step());
    m_previousTime = m_cursor.current();
    m_ui->lbRangeStart->setText(m_cursor.begin().toString(rangeFormat));
    m_ui->lbRangeEnd->setText(m_cursor.end().toString(rangeFormat));
    m_ui->lbTimeStamp->setText(m_cursor.current().toString(timeStampFormat));
    // Without the blocker, the new range or value could reach valueChanged, which stops play and
    // applies a time while the period is still being set up.
    const QSignalBlocker blocker(m_ui->rangeSlider);
    m_ui->rangeSlider->setRange(0, m_cursor.range());
    m_ui->rangeSlider->setValue(m_cursor.position());
    // Counts changes of date, not spans of 24 hours: from 23:00 on the 1st to 01:00 on the 4th is
    // 3 days, so the ticks are daily. Beyond 39 days the tick setting is left as it is.
    const qint64 days = m_cursor.begin().daysTo(m_cursor.end());
    if (days <= hourTicksDays) {
        m_ui->rangeSlider->setTickInterval(minutesPerHour);
        m_ui->rangeSlider->setTickPosition(QSlider::TicksBothSides);
    } else if (days <= dayTicksDays) {
        m_ui->rangeSlider->setTickInterval(minutesPerDay);
        m_ui->rangeSlider->setTickPosition(QSlider::TicksBelow);
    }
}

void AnalyseToolWidget::setInterval(int interval)
{
    m_interval = interval >= 1 && interval <= maximumInterval ? interval : defaultInterval;
    m_ui->progressBar->setRange(0, m_interval);
    // Starts the wait afresh, so the next step comes after a full new interval.
    m_tickCounter = 0;
    m_ui->progressBar->setValue(0);
}

void AnalyseToolWidget::playButton(bool b)
{
    m_ui->progressBar->setValue(0);
    m_tickCounter = 0;
    if (b)
        m_playTimer->start(playMilliseconds);
    else
        m_playTimer->stop();
}

void AnalyseToolWidget::stopPlay()
{
    m_ui->progressBar->setValue(0);
    m_tickCounter = 0;
    m_playTimer->stop();
    // setChecked emits toggled but not clicked, so playButton is not called again from here.
    m_ui->pbPlay->setChecked(false);
}

void AnalyseToolWidget::updateScene()
{
    if (!m_ui->pbPlay->isChecked())
        return;
    // With an interval of 5, five ticks fill the bar and the sixth moves the cursor, so at one
    // tick a second a step takes six seconds.
    if (m_tickCounter < m_interval) {
        m_ui->progressBar->setValue(++m_tickCounter);
        return;
    }
    m_tickCounter = 0;
    m_ui->progressBar->setValue(0);
    // Tested after the wait, so the last position stays in view for a full interval before play
    // stops.
    if (m_cursor.atEnd()) {
        stopPlay();
        return;
    }
    m_cursor.moveBy(1);
    showPosition();
}

void AnalyseToolWidget::moveBy(int steps)
{
    // A manual move ends play, as a move of the slider does.
    if (m_ui->pbPlay->isChecked())
        stopPlay();
    if (m_cursor.moveBy(steps))
        showPosition();
}

void AnalyseToolWidget::stepForwardButton()
{
    moveBy(1);
}

void AnalyseToolWidget::stepBackButton()
{
    moveBy(-1);
}

void AnalyseToolWidget::fastForwardButton()
{
    moveBy(fastSteps);
}

void AnalyseToolWidget::fastBackButton()
{
    moveBy(-fastSteps);
}

void AnalyseToolWidget::showPosition()
{
    {
        // An unblocked slider would call valueChanged, which stops play, so playing would end at
        // its first step.
        const QSignalBlocker blocker(m_ui->rangeSlider);
        m_ui->rangeSlider->setValue(m_cursor.position());
    }
    m_ui->lbTimeStamp->setText(m_cursor.current().toString(timeStampFormat));
    applyCurrentTime();
}

void AnalyseToolWidget::valueChanged(int iNewValue)
{
    // Programmatic moves block the signal, so a change arriving here during play comes from the
    // slider itself and takes over from play.
    if (m_ui->pbPlay->isChecked())
        stopPlay();
    m_cursor.moveTo(iNewValue);
    m_ui->lbTimeStamp->setText(m_cursor.current().toString(timeStampFormat));
    applyCurrentTime();
}

void AnalyseToolWidget::applyCurrentTime()
{
    const qint64 now = AnalysisHistory::stampOf(m_cursor.current());
    // A negative stamp marks a time that cannot be looked up; the store then keeps the values it
    // has.
    if (now >= 0) {
        DBMemory *store = m_dataStore.get();
        m_history.forEachValueAt(now, AnalysisHistory::stampOf(m_cursor.begin()),
                                 [store](const QString &tag, const QString &value) {
                                     store->updateTagRef(tag, value, value, value);
                                 });
    }
    if (m_alarmsOn)
        showAlarmStates();
    m_previousTime = m_cursor.current();
}

void AnalyseToolWidget::computeAlarmStates(const QDateTime &time)
{
    m_history.computeAlarmStates(time);
}

void AnalyseToolWidget::showAlarmStates()
{
    if (!m_cursor.current().isValid())
        return;
    // The states are computed before they are read, and also without a dialog, so that
    // alarmStates() matches the current time.
    computeAlarmStates(m_cursor.current());
    if (m_alarmDialog)
        m_alarmDialog->updateAlarms(m_cursor.current().toString(alarmStampFormat),
                                    m_history.alarmStates());
}

// --- Objects, blinking, focus ---------------------------------------------------------------

void AnalyseToolWidget::readObjects(const QByteArray &bytes, const QString &fileName,
                                    int stationNumber, QStringList *tags)
{
    // A player that has objects keeps them; a second file changes neither them nor the view, and
    // `tags` is left untouched.
    if (!m_objects.empty())
        return;
    m_objectsByNumber.clear();
    AnalysisContents contents =
        readAnalysis(bytes, fileName, stationNumber, tags, m_dataStore.get(), this);
    applyViewBlock(*contents.view);
    // The file can switch the alarms on, but a file without the list does not switch them off.
    if (contents.showAlarmList)
        m_alarmsOn = true;
    // Ownership moves here, while the map by number holds plain pointers. Moving the vector does
    // not move the objects, so those pointers stay valid as long as m_objects keeps them.
    m_objects = std::move(contents.objects);
    m_objectsByNumber = contents.objectsByNumber;
}

void AnalyseToolWidget::blinkObjects()
{
    for (geoObject *object : qAsConst(m_objectsByNumber)) {
        // Each object is toggled, but only those that report a change are redrawn.
        if (object->toggleBlink())
            object->refresh();
    }
}

void AnalyseToolWidget::addToUpdateList(QRectF r)
{
    // The rectangle carries an object number rather than an area: (7, 7, 1, 1) refreshes object 7,
    // while (7, 8, 1, 1) is ignored. A number that is not in the map does nothing.
    if (r.x() != r.y() || r.width() != r.height())
        return;
    if (geoObject *object = m_objectsByNumber.value(int(r.x())))
        object->refresh();
}

void AnalyseToolWidget::zoomLevelChanged(qreal zl)
{
    Q_UNUSED(zl)
}

void AnalyseToolWidget::AutoFocusMap()
{
    if (!m_mapWidget)
        return;
    QGeoRectangle box;
    for (const auto &object : m_objects) {
        const QGeoCoordinate centre = object->coordinate();
        if (!isValidCoordinate(centre.latitude(), centre.longitude()))
            continue;
        const QGeoRectangle point(centre, centre);
        if (!point.isValid())
            continue;
        // The box starts invalid, so the first usable point replaces it and later ones widen it.
        box = box.isValid() ? box.united(point) : point;
    }
    // Without a single placed object the map keeps its view.
    if (!box.isValid() || !box.topLeft().isValid() || !box.bottomRight().isValid())
        return;
    m_mapWidget->fitInViewport(box, false);
    // Read after the fit, so that the level shown belongs to the new view.
    m_mapWidget->showZoomLevel(m_mapWidget->zoomLevel());
}

void AnalyseToolWidget::toggleAlarms(bool b)
{
    if (!m_alarmDialog)
        return;
    if (b) {
        m_alarmDialog->show();
        // Nothing is saved until the dialog has been hidden once from here, so the first time it
        // opens at its own place.
        if (m_alarmGeometrySaved)
            m_alarmDialog->setGeometry(m_alarmGeometry);
        return;
    }
    m_alarmGeometry = m_alarmDialog->geometry();
    m_alarmGeometrySaved = true;
    m_alarmDialog->hide();
}

void AnalyseToolWidget::settings(bool b)
{
    Q_UNUSED(b)
    const bool wasPlaying = m_playTimer->isActive();
    // Stopped while the prompt is open, so that the replay does not move on behind it.
    m_playTimer->stop();
    int value = m_interval;
    if (Prompter::instance().integer(this, tr("Settings"), tr("Interval (seconds)"), &value,
                                     1, maximumInterval)) {
        // The ticks already counted stay: after 8 ticks, a new interval of 3 makes the next tick a
        // step.
        m_interval = value;
        m_ui->progressBar->setRange(0, m_interval);
    }
    if (wasPlaying)
        m_playTimer->start(playMilliseconds);
}
