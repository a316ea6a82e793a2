// Copyright (c) Vistrel developers
#include "stations/stationtoolbar.h"

#include "data/configurationnames.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/picturehandle.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"
#include "ui/qmymessagebox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace {
// Builds the toolbar of a station's picture and keeps its line buttons in step with the station's
// communication state. Status objects follow the tags STAT, AVB and HIST, and `addToUpdateList`
// tells from a position which of them to read before it adjusts the buttons. Presses go the other
// way: line commands leave as setpoints through the main window, while windows, reports and trends
// are opened by calls posted to it. A filter on the picture window asks about a line called up
// from here when the picture closes.
constexpr int stationDigits = 3;
constexpr int statusCharacters = 10;
constexpr int miniTrendCount = 32;
constexpr int lineRequestCode = 12;
constexpr int lineCode18 = 18;
constexpr int historyCode = 22;
constexpr int referenceFactor = 10000;
constexpr int lineUpLast = 98;   ///< STAT 1 to 98: the line is up
constexpr int collectingFrom = 10; ///< HIST above 9: data is being fetched
const char idleIcon[] = ":/vraagtrend";
const char fetchingIcon[] = ":/trendhalen";

QString stationDigitsText(int station)
{
    // Pads with zeros to three digits: 7 becomes "007" and 42 "042". A longer number is kept
    // whole.
    return QStringLiteral("%1").arg(station, stationDigits, 10, QLatin1Char('0'));
}

QString lineReference(int station, int code)
{
    // Station 12 with code 18 gives 12 * 10000 + 18, so "L120018". A code must stay below 10000,
    // or it would run into the range of the next station.
    return QLatin1Char('L') + QString::number(station * referenceFactor + code);
}
} // namespace

// Outside any namespace, as the resource macro asks.
static void initStationToolbarResources()
{
    Q_INIT_RESOURCE(stationtoolbar);
}

StationToolbar::StationToolbar(QObject *mainWindow, int stationNumber, const QString &pictureName,
                               DBMemory *dataStore, int iconSize, QWidget *pictureWindow)
    : QToolBar(pictureWindow)
    , m_mainWindow(mainWindow)
    , m_pictureWindow(pictureWindow)
    , m_stationNumber(stationNumber)
    , m_pictureName(pictureName)
    , m_dataStore(dataStore)
    , m_iconSize(iconSize)
{
    initStationToolbarResources();
    // Without a station the toolbar stays empty: no buttons, no status objects and no filter on
    // the picture window. `mayCommand` refuses the same numbers.
    if (m_stationNumber < 1)
        return;
    const QString key = QString::number(m_stationNumber);
    // Connect, Disconnect, Data Collection and Reset Connection all depend on this flag, whatever
    // rights the user holds.
    if (m_dataStore)
        m_connectable = m_dataStore->station(key).extraInfoNumber() > 0;
    // The order counts: `addToUpdateList` takes index 0 for idle and index 1 for fetching.
    m_dataCollectionIcons = QStringList{QString::fromLatin1(idleIcon), QString::fromLatin1(fetchingIcon)};
    setContentsMargins(0, 0, 0, 0);
    setOrientation(Qt::Vertical);
    if (m_iconSize > 0)
        setIconSize(QSize(m_iconSize, m_iconSize));

    addEntry(Entry::Connect, tr("&Connect"), ":/bellen", tr("Connect"),
             &StationToolbar::connectPressed)
        ->setEnabled(m_connectable);
    addEntry(Entry::Disconnect, tr("&Disconnect"), ":/verbreken", tr("Disconnect"),
             &StationToolbar::disconnectPressed)
        ->setEnabled(m_connectable);
    QAction *collection = addEntry(Entry::DataCollection, tr("D&ata Collection"), idleIcon,
                                   tr("Data Collection"), &StationToolbar::datacollectionPressed);
    collection->setCheckable(true);
    // Passing true demands the write level, as this entry sends a command. The lists below pass
    // false and need only that the privilege is not denied.
    collection->setEnabled(holds(int(Privilege::DataCollection), true) && m_connectable);
    addEntry(Entry::AlarmList, tr("A&larmlist"), ":/alarmmodule", tr("Station alarms"),
             &StationToolbar::alarmlistPressed)
        ->setEnabled(holds(int(Privilege::AlarmList), false));
    addEntry(Entry::EventList, tr("&Eventlist"), ":/eventmodule", tr("Station events"),
             &StationToolbar::eventlistPressed)
        ->setEnabled(holds(int(Privilege::EventList), false));
    addEntry(Entry::ChannelList, tr("C&hannellist"), ":/kanaallijstmodule", tr("Station settings"),
             &StationToolbar::channellistPressed)
        ->setEnabled(holds(int(Privilege::ChannelList), false));
    addEntry(Entry::Previous, tr("&Previous"), ":/previous", tr("Go to previous station"),
             &StationToolbar::previousPressed)
        ->setEnabled(holds(int(Privilege::StationPictures), false));
    addEntry(Entry::Next, tr("&Next"), ":/next", tr("Go to next station"),
             &StationToolbar::nextPressed)
        ->setEnabled(holds(int(Privilege::StationPictures), false));
    addEntry(Entry::Reports, tr("&Reports"), ":/rapportmodule", tr("Default station report"),
             &StationToolbar::reportsPressed)
        ->setEnabled(holds(int(Privilege::Reports), false));
    addTrendButton();
    addEntry(Entry::AlarmPriorities, tr("Alarm&priorities"), ":/alarmprioriteit",
             tr("Station alarm priorities"), &StationToolbar::alarmprioritiesPressed)
        ->setEnabled(holds(int(Privilege::AlarmPriorities), false));
    addEntry(Entry::SuspendAlarms, tr("&Suspend Alarms"), ":/suspendalarm",
             tr("Station suspend alarms"), &StationToolbar::suspendalarmsPressed)
        ->setEnabled(holds(int(Privilege::AlarmSuspension), false));
    addEntry(Entry::Print, tr("Print"), ":/afdrukken", tr("Print"), &StationToolbar::printPressed);
    addEntry(Entry::ResetConnection, tr("&Reset Connection"), ":/resetconnection",
             tr("Reset Connection"), &StationToolbar::resetconnectionPressed)
        ->setEnabled(holds(int(Privilege::StationConnection), true) && m_connectable);
    // The other entries are greyed out when they cannot be used; this one is left out altogether
    // when the number is not above 0.
    if (m_dataStore && m_dataStore->station(key).fifthNumber() > 0) {
        addEntry(Entry::Info, tr("&Info"), ":/station_info", tr("Station Info"),
                 &StationToolbar::stationinfoPressed)
            ->setEnabled(holds(int(Privilege::StationPortal), false));
    }

    if (m_dataStore) {
        // The signs of the coordinates tell the objects apart later. For station 12, STAT lies at
        // (12, 12), AVB at (-12, 12) and HIST at (12, -12), so STAT meets y == x and the other two
        // meet y == -x.
        m_statObject = createStatusObject("STAT", m_stationNumber, m_stationNumber);
        m_avbObject = createStatusObject("AVB", -m_stationNumber, m_stationNumber);
        m_histObject = createStatusObject("HIST", m_stationNumber, -m_stationNumber);
    }
    // The question on disconnecting comes when the picture is about to close, not while it is
    // being destroyed.
    if (m_pictureWindow)
        m_pictureWindow->installEventFilter(this);
}

StationToolbar::~StationToolbar()
{
    if (m_dataStore) {
        // Gives back one reference for each that `createStatusObject` added; the two must stay in
        // balance.
        for (QString tag : qAsConst(m_statusTags)) {
            QString reference;
            m_dataStore->releaseTag(tag, reference);
        }
    }
    delete m_statObject;
    delete m_avbObject;
    delete m_histObject;
}

QAction *StationToolbar::action(Entry entry) const
{
    return m_actions[int(entry)];
}

// Makes the action, connects it to its slot and files it under its enum value, where `action`
// finds it. The picture window is the action's parent, not the toolbar; the connection ends as
// soon as either the action or the toolbar is gone. The action is returned so that the caller can
// enable or disable it.
QAction *StationToolbar::addEntry(Entry entry, const QString &text, const char *icon,
                                  const QString &toolTip, void (StationToolbar::*slot)())
{
    auto *action = new QAction(QIcon(QLatin1String(icon)), text, m_pictureWindow.data());
    action->setToolTip(toolTip);
    addAction(action);
    connect(action, &QAction::triggered, this, slot);
    m_actions[int(entry)] = action;
    return action;
}

// Puts the trends behind one button: a click opens the station's default trend, and holding the
// button down opens the menu, which lists that trend first and the mini trends after it.
void StationToolbar::addTrendButton()
{
    m_trendButton = new QToolButton(m_pictureWindow);
    m_trendButton->setPopupMode(QToolButton::DelayedPopup);
    m_trendButton->setToolTip(tr("Station trends"));
    m_trendMenu = new QMenu(tr("&Trends"), m_trendButton);
    const QString name = m_dataStore ? m_dataStore->stationName(m_stationNumber) : QString();
    auto *defaultAction = new QAction(QIcon(QStringLiteral(":/trendmodule")), name, m_trendMenu);
    connect(defaultAction, &QAction::triggered, this, &StationToolbar::trendsPressed);
    m_trendMenu->addAction(defaultAction);
    m_trendButton->setMenu(m_trendMenu);
    m_trendButton->setDefaultAction(defaultAction);
    // `setDefaultAction` gives the button the action's tool tip, here the station name, so the
    // text is set once more after it.
    m_trendButton->setToolTip(tr("Station trends"));
    m_actions[int(Entry::Trends)] = defaultAction;
    addMiniTrends();
    addWidget(m_trendButton);
    m_trendButton->setEnabled(holds(int(Privilege::Trends), false));
}

void StationToolbar::addMiniTrends()
{
    if (!m_dataStore)
        return;
    // For station 7 the references run from "SYSTEM.007.DG1" to "SYSTEM.007.DG32": the station is
    // padded, the counter is not. A reference without a tag is skipped.
    const QString prefix = QStringLiteral("SYSTEM.%1.DG").arg(stationDigitsText(m_stationNumber));
    for (int i = 1; i <= miniTrendCount; ++i) {
        const QString tag = m_dataStore->tagForTagRef(prefix + QString::number(i));
        if (tag.isEmpty())
            continue;
        const QString title = m_dataStore->getTagValue(tag);
        // A value that only repeats its field name, such as "DG3" for number 3, is no title, so
        // that trend gets no menu entry.
        if (title == QLatin1String("DG") + QString::number(i))
            continue;
        auto *entry = new QAction(QIcon(QStringLiteral(":/trendmodule")), title, m_trendMenu);
        entry->setData(QStringLiteral("%1 DG%2").arg(m_stationNumber).arg(i));
        const QString item = entry->data().toString();
        // The text is captured by value, so each entry keeps its own item after the loop has moved
        // on.
        connect(entry, &QAction::triggered, this, [this, item] { openMiniTrend(item); });
        m_trendMenu->addAction(entry);
    }
}

// Makes an object that follows one tag, for station 7 and STAT the tag "COM.007.STAT" with the
// expression "@COM.007.STAT". It is registered under the picture's name, and a reference on the
// tag is taken for the destructor to release. The store is used without a test, so only call this
// when there is one, as the constructor does.
tofObject *StationToolbar::createStatusObject(const char *field, float x, float y)
{
    const QString tag =
        QStringLiteral("COM.%1.%2").arg(stationDigitsText(m_stationNumber), QLatin1String(field));
    const QString expression = QLatin1Char('@') + tag;
    auto *object = new tofObject(this);
    object->setTagName(QString::number(m_stationNumber));
    object->setAltTagName(expression);
    object->alfanumeric = 0;
    object->characters = statusCharacters;
    object->xl = x;
    object->yl = y;
    PictureObjectEvaluator::of(*m_dataStore)
        .registerObjectExpression(m_pictureName, expression, object);
    m_dataStore->addTagReference(tag);
    m_statusTags.append(tag);
    // The value the store has now is the starting value, so the queued step below can set the
    // buttons without waiting for a change.
    object->valueText = m_dataStore->getTagValue(tag);
    const QRectF place(x, y, 0, 0);
    // Queued, because the constructor assigns the returned pointer to its member only after this
    // method ends. A direct call would find that member not yet set to this object. Qt drops the
    // queued call if the toolbar is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, place] { addToUpdateList(place); }, Qt::QueuedConnection);
    return object;
}

bool StationToolbar::holds(int privilege, bool write) const
{
    // Without a store no right counts as held, so the buttons that depend on one are disabled.
    if (!m_dataStore)
        return false;
    if (write)
        return m_dataStore->hasStationPrivilege(privilege, int(Access::Write), m_stationNumber);
    // Mask 0 is the deny test: the user lacks the privilege at every level.
    return !m_dataStore->hasStationPrivilege(privilege, int(Access::None), m_stationNumber);
}

QString StationToolbar::questionTitle() const
{
    const QString name =
        m_dataStore ? m_dataStore->station(QString::number(m_stationNumber)).name() : QString();
    return name.isEmpty() ? QCoreApplication::translate("QObject", "Vistrel") : name;
}

bool StationToolbar::mayCommand() const
{
    return m_mainWindow && m_stationNumber >= 1;
}

void StationToolbar::sendLine(int code, const QString &value, int privilege)
{
    // The main window checks the right again for this station when it sends.
    if (DisplayHost *host = DisplayHost::of(m_mainWindow))
        host->sendSetpoint(lineReference(m_stationNumber, code), value, {}, {}, {}, privilege,
                           m_stationNumber);
}

void StationToolbar::openForStation(DisplayHost::StationModule module)
{
    // The lambda holds copies of the module and the station number, not `this`, so opening the
    // window does not depend on the toolbar still being there.
    if (mayCommand())
        DisplayHost::post(m_mainWindow, [module, station = m_stationNumber](DisplayHost &host) {
            host.openForStation(module, station);
        });
}

void StationToolbar::stepStation(bool forward)
{
    if (mayCommand())
        DisplayHost::post(m_mainWindow, [forward, station = m_stationNumber](DisplayHost &host) {
            // The host gets the current station and the direction; finding the neighbouring
            // station is left to it.
            host.stepStation(station, forward);
        });
}

void StationToolbar::refuse(const QString &text)
{
    QMyMessageBox::warning(this, questionTitle(), text);
}

void StationToolbar::connectPressed()
{
    const int right = int(Privilege::StationConnection);
    if (!mayCommand())
        return;
    // The line buttons stay enabled without the right: a press must be answered.
    if (!holds(right, true)) {
        refuse(tr("You have no right to connect to this station."));
        return;
    }
    sendLine(lineRequestCode, QStringLiteral("1"), right);
    // Remembered for `askToDisconnect`, which asks only about a line called up from this toolbar.
    // It is set once the request is handed over, whether or not the line comes up, so the question
    // also looks at STAT.
    m_connectedHere = true;
}

void StationToolbar::disconnectPressed()
{
    const int right = int(Privilege::StationConnection);
    if (!mayCommand())
        return;
    if (!holds(right, true)) {
        refuse(tr("You have no right to disconnect this station."));
        return;
    }
    // A disconnect withdraws three things, in this order: for station 7 the references L70012,
    // L70018 and L70022 each get "0". The last is the one that `datacollectionPressed` sets to
    // "1", so data collection ends with the line.
    for (const int code : {lineRequestCode, lineCode18, historyCode})
        sendLine(code, QStringLiteral("0"), right);
}

void StationToolbar::datacollectionPressed()
{
    QAction *collection = action(Entry::DataCollection);
    if (!mayCommand() || !collection)
        return;
    // Data collection cannot be switched off from here.
    if (!collection->isChecked()) {
        // The click has already cleared the check mark, so it is put back and nothing is sent.
        // `setChecked` does not emit `triggered`, so this slot is not entered again.
        collection->setChecked(true);
        return;
    }
    const int right = int(Privilege::DataCollection);
    if (holds(right, true))
        sendLine(historyCode, QStringLiteral("1"), right);
}

void StationToolbar::alarmlistPressed()
{
    openForStation(DisplayHost::StationModule::AlarmList);
}

void StationToolbar::eventlistPressed()
{
    openForStation(DisplayHost::StationModule::EventList);
}

void StationToolbar::channellistPressed()
{
    openForStation(DisplayHost::StationModule::ChannelList);
}

void StationToolbar::previousPressed()
{
    stepStation(false);
}

void StationToolbar::nextPressed()
{
    stepStation(true);
}

void StationToolbar::reportsPressed()
{
    if (!mayCommand() || !m_dataStore)
        return;
    QString name = m_dataStore->defaultReportName(m_stationNumber);
    const QStringList matches = m_dataStore->reportConfigurations().find(name);
    // The first matching configuration replaces the default name; without a match the report is
    // opened under the default name itself.
    if (!matches.isEmpty())
        name = matches.first();
    DisplayHost::post(m_mainWindow, [name](DisplayHost &host) { host.openReport(name); });
}

void StationToolbar::trendsPressed()
{
    if (!mayCommand() || !m_dataStore)
        return;
    DisplayHost::post(m_mainWindow, [item = ConfigurationNames::defaultTrendName(m_stationNumber)](
                                        DisplayHost &host) { host.openTrend(item); });
}

void StationToolbar::miniTrendsPressed()
{
    if (m_trendMenu && m_trendMenu->activeAction())
        openMiniTrend(m_trendMenu->activeAction()->data().toString());
}

void StationToolbar::openMiniTrend(const QString &item)
{
    // The item "7 DG3" opens "MINISTATION 7 DG3". The default trend's action carries no data, so
    // coming from `miniTrendsPressed` it gives an empty item and opens nothing here.
    if (!item.isEmpty())
        DisplayHost::post(m_mainWindow, [trend = QLatin1String("MINISTATION ") + item](
                                            DisplayHost &host) { host.openTrend(trend); });
}

void StationToolbar::alarmprioritiesPressed()
{
    openForStation(DisplayHost::StationModule::AlarmPriorities);
}

void StationToolbar::suspendalarmsPressed()
{
    openForStation(DisplayHost::StationModule::AlarmSuspension);
}

void StationToolbar::printPressed()
{
    if (!mayCommand())
        return;
    // Printing is left to the picture window; a window that is no `PictureHandle` gives a null
    // pointer, and the press does nothing.
    if (auto *picture = qobject_cast<PictureHandle *>(m_pictureWindow.data()))
        picture->print();
}

void StationToolbar::resetconnectionPressed()
{
    if (m_stationNumber < 1 || !holds(int(Privilege::StationConnection), true))
        return;
    const QPointer<StationToolbar> self(this);
    const auto answer = QMyMessageBox::question(
        this, questionTitle(),
        QCoreApplication::translate("QObject", "Do you want to reset this connection ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // The toolbar or the main window can disappear while the question is open. `self` must be
    // tested first, because reading `m_mainWindow` needs a living toolbar.
    if (!self || answer != QMessageBox::Yes || !m_mainWindow)
        return;
    const quint16 user = m_dataStore ? m_dataStore->userId() : 0;
    DisplayHost::post(m_mainWindow, [user, station = qint16(m_stationNumber)](DisplayHost &host) {
        host.resetConnection(user, station);
    });
}

void StationToolbar::stationinfoPressed()
{
    if (m_dataStore && m_stationNumber >= 1)
        DisplayHost::post(m_mainWindow, [station = m_stationNumber](DisplayHost &host) {
            host.openForStation(DisplayHost::StationModule::StationPortal, station);
        });
}

// Takes only the corner of the rectangle, which names the status object: for station 12, (12, 12)
// runs the STAT step, and both (-12, 12) and (12, -12) run the AVB and HIST steps. The exact
// comparison holds because the coordinates are whole station numbers, which a float represents
// exactly up to 16777216.
void StationToolbar::addToUpdateList(QRectF r)
{
    if (!m_dataStore || m_stationNumber < 1)
        return;
    const qreal x = r.x();
    const qreal y = r.y();
    // The right is asked anew at each update, so a change of rights counts from the next one. It
    // is needed only to enable a button; disabling happens without it.
    const bool mayConnect = holds(int(Privilege::StationConnection), true) && m_connectable;
    if (y == x && m_statObject) {
        m_statValue = m_statObject->valueText.toInt();
        if (QAction *disconnect = action(Entry::Disconnect)) {
            // STAT 0 or 99 disables Disconnect, while 1 to 98 enables it for a connectable station
            // and a user with the write right. Without these the button keeps the state it had.
            if (m_statValue <= 0 || m_statValue > lineUpLast)
                disconnect->setEnabled(false);
            else if (mayConnect)
                disconnect->setEnabled(true);
        }
    }
    // AVB and HIST both lie on the other diagonal: both steps run for either.
    if (y == -x && m_avbObject) {
        m_avbValue = m_avbObject->valueText.toInt();
        if (QAction *connectAction = action(Entry::Connect)) {
            // AVB above 0 disables Connect. A text that is no number converts to 0 and so counts
            // as not above 0.
            if (m_avbValue > 0)
                connectAction->setEnabled(false);
            else if (mayConnect)
                connectAction->setEnabled(true);
        }
    }
    if (x == -y && m_histObject) {
        m_histValue = m_histObject->valueText.toInt();
        if (QAction *collection = action(Entry::DataCollection)) {
            // HIST 0 clears the check mark, 5 sets it with the idle icon, and 10 sets it with the
            // fetching icon. Setting it from here does not emit `triggered`, so a reported state
            // sends no command back to the server.
            collection->setChecked(m_histValue > 0);
            const bool fetching = m_histValue >= collectingFrom;
            collection->setIcon(QIcon(m_dataCollectionIcons.at(fetching ? 1 : 0)));
        }
    }
}

bool StationToolbar::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the close event before the window does, so the toolbar and the window still
    // exist when the question appears. The event is passed on afterwards: the answer decides about
    // the line, not about the closing.
    if (watched == m_pictureWindow && event->type() == QEvent::Close)
        askToDisconnect();
    return QToolBar::eventFilter(watched, event);
}

void StationToolbar::askToDisconnect()
{
    // `m_statValue` is the state from the last STAT step. Outside 1 to 98 the line is not up, so
    // there is nothing to ask, even if it was called from here.
    if (!m_mainWindow || !m_connectedHere || m_statValue < 1 || m_statValue > lineUpLast)
        return;
    const QPointer<StationToolbar> self(this);
    const auto answer = QMyMessageBox::question(
        this, questionTitle(),
        QCoreApplication::translate("QObject", "Do you want to disconnect this connection ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // `self` is tested first, since the toolbar can be gone once the question is answered.
    // `disconnectPressed` then checks the write right again and refuses with a message if it is no
    // longer held.
    if (self && answer == QMessageBox::Yes)
        disconnectPressed();
}
