// Copyright (c) Vistrel developers
#include "shell/mainareahandler.h"

#include "data/messagekind.h"
#include "data/privileges.h"

#include "data/labelconstants.h"
#include "shell/logging.h"
#include "data/unsentedits.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/stationrefreshflags.h"
#include "net/requestrelay.h"
#include "records/stationxml.h"
#include "stations/groupsingleton.h"
#include "wire/compression.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

namespace konfex {

// The library compiles as one unit: these names differ from its other files' names.
namespace {
constexpr int areaInfoTypeProperties = 6;
constexpr int areaInfoTypeConfiguration = 8;
constexpr int areaRebuildDelayMs = 500;
constexpr int areaStationTableColumns = 12;
constexpr int areaStationTableRowHeight = 20;
constexpr int areaTableNameDigits = 3;
constexpr int areaMinutesPerHour = 60;
// Qt::AlignLeft | Qt::AlignVCenter, as the station tabs' cells have it.
constexpr Qt::Alignment areaCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// The classes closeAllWindows removes, in its order; the station table empties after the
// overviews.
constexpr const char *areaStationWindowClasses[] = {"StationConfigTab", "StationInfoFormTab",
                                                "StationOverview"};
constexpr const char *areaToolWindowClasses[] = {"CSVEditor",   "ConfigStationEditor",
                                             "AutoReportWidget", "CIWEditor",
                                             "UserEditor",  "BlokkeerWidget",
                                             "StationWidget"};

/// Whether the object's class or a base of it has that name, with or without its namespace
/// (the windows of later areas live in the program's namespace).
bool areaIsOfClass(const QObject *object, const char *className)
{
    const QByteArray qualified = QByteArray("::") + className;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QByteArray name = QByteArray::fromRawData(meta->className(),
                                                        int(qstrlen(meta->className())));
        if (name == className || name.endsWith(qualified))
            return true;
    }
    return false;
}

/// Whether the dialog the user works in now belongs to the window.
bool areaHoldsModalDialog(const QWidget *window)
{
    for (const QWidget *widget = QApplication::activeModalWidget(); widget;
         widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

QString areaLatin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

QString areaClockTime(const std::vector<int> &times, size_t index)
{
    if (times.size() <= index)
        return {};
    const int minutes = times[index];
    return QString::asprintf("%02d:%02d", minutes / areaMinutesPerHour, minutes % areaMinutesPerHour);
}
} // namespace

MainAreaHandler::MainAreaHandler(DBMemory *dataStore, QStackedWidget *stack, QObject *mainWindow,
                                 QTableWidget *stationTable, QWidget *parent)
    : QWidget(parent)
    , m_dataStore(dataStore)
    , m_stack(stack)
    , m_mainWindow(mainWindow)
    , m_stationTable(stationTable)
{
    setObjectName(QStringLiteral("MainAreaHandler"));
    m_rebuildTimer.setSingleShot(true);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &MainAreaHandler::runDueRebuilds);
    createContextActions();
    createContextMenu();
    if (m_stationTable)
        m_stationTable->hide();
}

MainAreaHandler::~MainAreaHandler() = default;

void MainAreaHandler::setCreator(const QByteArray &className, WorkAreaWindowCreator creator)
{
    m_creators.insert(className, std::move(creator));
}

void MainAreaHandler::setRequestRelay(RequestRelay *relay)
{
    m_relay = relay;
}

// ---- Looking windows up ----------------------------------------------------------------------

QWidget *MainAreaHandler::findWindow(const char *className, const QString &name) const
{
    if (!m_stack)
        return nullptr;
    const auto matches = [&](QObject *object) {
        return object->isWidgetType() && areaIsOfClass(object, className)
               && object->objectName() == name;
    };
    const QObjectList children = m_stack->children();
    for (QObject *child : children) {
        if (matches(child))
            return static_cast<QWidget *>(child);
    }
    for (QObject *child : children) {
        const QList<QWidget *> descendants = child->findChildren<QWidget *>(name);
        for (QWidget *widget : descendants) {
            if (areaIsOfClass(widget, className))
                return widget;
        }
    }
    return nullptr;
}

WorkAreaWindowSource MainAreaHandler::source(const QString &name) const
{
    WorkAreaWindowSource source;
    source.mainWindow = m_mainWindow;
    source.relay = m_relay;
    source.dataStore = m_dataStore;
    source.workArea = const_cast<MainAreaHandler *>(this);
    source.name = name;
    return source;
}

WorkAreaWindowCalls MainAreaHandler::callsOf(const char *className) const
{
    return m_creators.value(QByteArray(className)).calls;
}

QWidget *MainAreaHandler::createRegistered(const QByteArray &className,
                                           const WorkAreaWindowSource &source)
{
    const auto creator = m_creators.constFind(className);
    if (creator == m_creators.constEnd() || !creator->create) {
        qCDebug(lcKonfexShell) << "no window of class" << className << "is built yet";
        return nullptr;
    }
    return creator->create(source);
}

void MainAreaHandler::addPage(QWidget *window, const QString &name)
{
    window->setObjectName(name);
    m_stack->addWidget(window);
}

void MainAreaHandler::removeWindow(QWidget *window)
{
    if (m_stack)
        m_stack->removeWidget(window);
    delete window;
}

void MainAreaHandler::raiseWindow(const char *className, const QString &name,
                                  const std::function<QWidget *()> &make)
{
    if (!m_stack)
        return;
    QWidget *window = findWindow(className, name);
    if (!window) {
        window = make();
        if (!window)
            return;
        addPage(window, name);
    }
    if (m_stationTable)
        m_stationTable->hide();
    m_stack->setCurrentWidget(window);
}

// ---- The factory -----------------------------------------------------------------------------

void MainAreaHandler::mainScreenFactory(QString stationRef, int infoType)
{
    mainScreenFactory(stationRef, infoType, false);
}

void MainAreaHandler::mainScreenFactory(QString stationRef, int infoType, bool toBeShown)
{
    bool isNumber = false;
    const int number = stationRef.toInt(&isNumber);
    if (isNumber && number >= 1) {
        m_currentStation = stationRef;
        m_lastInfoType = infoType;
        if (!toBeShown) {
            requestStationTags(number);
            return;
        }
        if (infoType == areaInfoTypeProperties) {
            if (m_mainWindow &&
                !m_dataStore->hasPrivilege(privilege::stations, privilege::levelNone))
                createStationPropWindow(stationRef);
        } else if (infoType == areaInfoTypeConfiguration) {
            if (m_dataStore->xmlMode())
                openStationConfigTab(number);
            else
                openStationConfigTab(m_dataStore->station(stationRef));
        }
        return;
    }

    struct Entry
    {
        const QString &label;
        bool needsMainWindow;
        std::function<bool()> blank;
        std::function<void()> open;
        const char *message;
    };
    const auto noRight = [this](int privilege) {
        return [this, privilege] {
            return m_dataStore->hasPrivilege(privilege, konfex::privilege::levelNone);
        };
    };
    const Entry entries[] = {
        {konfexlabels::windowOverview, false, nullptr, [&] { openStationOverview(stationRef); },
         QT_TR_NOOP("Open station overview")},
        {konfexlabels::windowStationList, true, noRight(privilege::stationList),
         [&] {
             if (m_dataStore->xmlMode())
                 createConfigStationEditorWindow(stationRef);
             else
                 createCSVEditorWindow(stationRef);
         },
         QT_TR_NOOP("Open station list")},
        {konfexlabels::windowAutoReport, true, noRight(privilege::autoReport),
         [&] { createAutoReportSettingsWindow(stationRef); },
         QT_TR_NOOP("Open Automatic Report settings")},
        {konfexlabels::windowCiwEditor, true, noRight(privilege::ciw),
         [&] { createCIWEditorWindow(stationRef); }, QT_TR_NOOP("Open ciw editor")},
        {konfexlabels::windowUserEditor, true,
         [this] {
             return !m_dataStore->hasPrivilege(privilege::userSettings, privilege::levelWrite);
         },
         [&] { createUserEditorWindow(stationRef); }, QT_TR_NOOP("Open user settings")},
        {konfexlabels::windowBlockSettings, true, noRight(privilege::blockSettings),
         [&] { createBlockSettingsWindow(stationRef); }, QT_TR_NOOP("Open block settings")},
        {konfexlabels::windowInfo, false, nullptr, [this] { createBlankWindow(); }, nullptr},
    };
    for (const Entry &entry : entries) {
        if (stationRef != entry.label)
            continue;
        if (entry.needsMainWindow && !m_mainWindow)
            return;
        if (entry.blank && entry.blank()) {
            createBlankWindow();
            return;
        }
        entry.open();
        if (entry.message)
            message(tr(entry.message), messagekind::information);
        return;
    }
}

void MainAreaHandler::requestStationTags(int statRef)
{
    if (m_dataStore->xmlMode()) {
        const StationConfiguration &configuration = m_dataStore->configStation(statRef);
        if (configuration.id() != statRef)
            return;
        if (!configuration.tags().empty()) {
            mainScreenFactory(QString::number(statRef), m_lastInfoType, true);
            return;
        }
        closeAllWindows();
        if (m_relay)
            m_relay->requestStationXml(quint16(statRef));
        return;
    }
    if (m_stationTags.contains(quint16(statRef))) {
        mainScreenFactory(QString::number(statRef), m_lastInfoType, true);
        return;
    }
    closeAllWindows();
    if (m_relay)
        m_relay->requestStationTags(quint16(statRef));
}

// ---- Window creation -------------------------------------------------------------------------

void MainAreaHandler::raiseRegistered(const char *className, const QString &name)
{
    raiseWindow(className, name, [&] { return createRegistered(className, source(name)); });
}

void MainAreaHandler::createConfigStationEditorWindow(QString strName)
{
    raiseRegistered("ConfigStationEditor", strName);
}

void MainAreaHandler::createCSVEditorWindow(QString strName)
{
    raiseRegistered("CSVEditor", strName);
}

void MainAreaHandler::createCIWEditorWindow(QString strName)
{
    raiseRegistered("CIWEditor", strName);
}

void MainAreaHandler::createUserEditorWindow(QString strName)
{
    raiseRegistered("UserEditor", strName);
}

void MainAreaHandler::createStationPropWindow(QString strName)
{
    raiseRegistered("StationWidget", strName);
}

void MainAreaHandler::createBlockSettingsWindow(QString strName)
{
    raiseRegistered("BlokkeerWidget", strName);
}

void MainAreaHandler::createAutoReportSettingsWindow(QString strName)
{
    raiseRegistered("AutoReportWidget", strName);
}

void MainAreaHandler::createBlankWindow()
{
    raiseWindow("QWidget", konfexlabels::windowInfo, [this]() -> QWidget * {
        return new QWidget(qobject_cast<QWidget *>(m_mainWindow.data()));
    });
}

void MainAreaHandler::openStationOverview(const QString &name)
{
    raiseRegistered("StationOverview", name);
}

void MainAreaHandler::refreshOverview()
{
    QWidget *overview = findWindow("StationOverview", konfexlabels::windowOverview);
    const WorkAreaWindowCreator creator = m_creators.value("StationOverview");
    if (overview && creator.update)
        creator.update(overview, source(overview->objectName()));
}

int MainAreaHandler::dropStaleStationWindow(const char *className, const QString &name)
{
    StationRefreshFlags *flags = StationRefreshFlags::instance();
    if (!flags->isSet(name))
        return -1;
    int shownTab = -1;
    if (QWidget *window = findWindow(className, name)) {
        // Refreshed in place where the server's data came; dropping it would lose the edits,
        // or pull a dialog the user is working in from under him.
        if (unsentedits::has(window) || areaHoldsModalDialog(window))
            return -1;
        if (const auto currentTab = callsOf(className).currentTab)
            shownTab = currentTab(window);
        removeWindow(window);
    }
    flags->set(name, false);
    return shownTab;
}

void MainAreaHandler::openStationInfoForm(const QString &stationRef)
{
    if (!m_stack)
        return;
    const StationRecord record = m_dataStore->station(stationRef);
    const QString name = QString::number(record.recordNumber());
    m_currentStation = stationRef;
    dropStaleStationWindow("StationInfoFormTab", name);
    raiseWindow("StationInfoFormTab", name, [&] {
        WorkAreaWindowSource from = source(name);
        from.station = &record;
        return createRegistered("StationInfoFormTab", from);
    });
}

QWidget *MainAreaHandler::stationConfigTab(const QString &name,
                                           const std::function<QWidget *()> &make)
{
    const int shownTab = dropStaleStationWindow("StationConfigTab", name);
    if (QWidget *window = findWindow("StationConfigTab", name))
        return window;
    QWidget *window = make();
    if (!window)
        return nullptr;
    addPage(window, name);
    const auto setCurrentTab = callsOf("StationConfigTab").setCurrentTab;
    if (shownTab >= 0 && setCurrentTab)
        setCurrentTab(window, shownTab);
    return window;
}

void MainAreaHandler::openStationConfigTab(const StationRecord &record)
{
    if (!m_stack)
        return;
    const QString name = QString::number(record.recordNumber());
    QWidget *window = stationConfigTab(name, [&] {
        WorkAreaWindowSource from = source(name);
        from.station = &record;
        from.tags = m_stationTags.value(quint16(record.recordNumber()));
        from.telegrams = m_stationTelegrams.value(quint16(record.recordNumber()));
        return createRegistered("StationConfigTab", from);
    });
    if (!window)
        return;
    fillStationTable(record);
    m_stack->setCurrentWidget(window);
}

void MainAreaHandler::openStationConfigTab(int stationRef)
{
    if (!m_stack)
        return;
    const QString name = QString::number(stationRef);
    const StationConfiguration &configuration = m_dataStore->configStation(stationRef);
    QWidget *window = stationConfigTab(name, [&]() -> QWidget * {
        if (configuration.id() != stationRef)
            return nullptr;
        WorkAreaWindowSource from = source(name);
        from.configuration = &configuration;
        return createRegistered("StationConfigTab", from);
    });
    if (!window)
        return;
    // Above the station's tabs whenever they are shown, also those kept for their unsent edits,
    // as in record mode: another page hid it.
    if (configuration.id() == stationRef)
        fillStationTable(configuration);
    m_stack->setCurrentWidget(window);
}

QTableWidgetItem *MainAreaHandler::createTableItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(int(areaCellAlignment));
    return item;
}

// ---- The station table -----------------------------------------------------------------------

namespace {
void areaFillTable(QTableWidget *table, const QString &name, const QStringList &cells)
{
    table->setWindowTitle(name);
    table->setObjectName(name);
    table->resizeRowsToContents();
    table->resizeColumnsToContents();
    table->setColumnCount(areaStationTableColumns);
    const QStringList headers = {
        konfexlabels::commPhone,           konfexlabels::commConnection,
        konfexlabels::commTypeStation,     konfexlabels::commBaudrate,
        konfexlabels::commData,            konfexlabels::commStop,
        konfexlabels::commParity,          konfexlabels::commConnectionTime1,
        konfexlabels::commConnectionTime2, MainAreaHandler::tr("Interval"),
        MainAreaHandler::tr("Offset"),     MainAreaHandler::tr("Max. Connect")};
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (table->rowCount() > 0)
        table->removeRow(0);
    table->setRowCount(0);
    table->insertRow(0);
    for (int column = 0; column < areaStationTableColumns; ++column)
        table->setItem(0, column, MainAreaHandler::createTableItem(cells.value(column)));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(areaStationTableRowHeight);
    table->verticalHeader()->hide();
    table->verticalHeader()->setStretchLastSection(true);
    // The form's height of old left the row half hidden under the header and the scroll bar
    // the columns need: the table is as high as its header, its one row and that bar.
    table->setFixedHeight(2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height() +
                          table->rowHeight(0) + table->horizontalScrollBar()->sizeHint().height());
    table->show();
}
} // namespace

void MainAreaHandler::fillStationTable(const StationRecord &record)
{
    if (!m_stationTable)
        return;
    areaFillTable(m_stationTable, QString::number(record.recordNumber()),
              {record.phoneNumber(), record.connectionType(), record.protocol(),
               record.baudrate(), record.databits(), record.stopbits(), record.parity(),
               record.connectionTime1(), record.connectionTime2(), record.interval(),
               record.offset(), record.maxConnectionTime()});
}

void MainAreaHandler::fillStationTable(const StationConfiguration &configuration)
{
    if (!m_stationTable)
        return;
    const auto option = [&configuration](const char *key) {
        return areaLatin1(configuration.option(key));
    };
    areaFillTable(m_stationTable, QString::number(configuration.id()),
              {areaLatin1(configuration.connectionAddress()),
               areaLatin1(configuration.communicationDevice()),
               areaLatin1(configuration.protocol()), option("BAUDRATE"), option("DATABITS"),
               option("STOPBITS"), option("PARITY"),
               areaClockTime(configuration.dataCollectTimes(), 0),
               areaClockTime(configuration.dataCollectTimes(), 1),
               QString::number(configuration.interval()), QString::number(configuration.offset()),
               option("MAXCONNECTTIME")});
}

void MainAreaHandler::clearStationTable()
{
    if (!m_stationTable)
        return;
    if (m_stationTable->rowCount() > 0)
        m_stationTable->removeRow(0);
    m_stationTable->hide();
}

// ---- Removal and rebuilding ------------------------------------------------------------------

void MainAreaHandler::closeAllWindows(UnsentEdits unsent)
{
    if (!m_stack)
        return;
    const auto closeClass = [&](const char *className) {
        // Guarded: a window deleted first may take a later match with it.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : m_stack->findChildren<QWidget *>())
            windows << window;
        for (const QPointer<QWidget> &window : qAsConst(windows)) {
            if (!window || !areaIsOfClass(window, className))
                continue;
            if (unsent == UnsentEdits::Keep && unsentedits::has(window))
                continue;
            removeWindow(window);
        }
    };
    for (const char *className : areaStationWindowClasses)
        closeClass(className);
    clearStationTable();
    for (const char *className : areaToolWindowClasses)
        closeClass(className);
}

QStringList MainAreaHandler::windowsWithUnsentEdits() const
{
    QStringList names;
    if (!m_stack)
        return names;
    const QList<QWidget *> windows = m_stack->findChildren<QWidget *>();
    for (const QWidget *window : windows) {
        if (unsentedits::has(window))
            names << shownTitle(window);
    }
    return names;
}

QString MainAreaHandler::shownTitle(const QWidget *window) const
{
    // Every page is named by what opened it (addPage): a tool entry's label, or a station's
    // reference. The forms' own titles are names no user sees ("Blokkeerwidget").
    bool isReference = false;
    const int stationRef = window->objectName().toInt(&isReference);
    if (!isReference || !m_dataStore || !m_dataStore->knowsStation(stationRef))
        return window->objectName();
    const QString station = m_dataStore->knownStation(stationRef).caption();
    if (areaIsOfClass(window, "StationConfigTab"))
        return station + QLatin1String(" - ") + konfexlabels::configurationEntry;
    return station;
}

void MainAreaHandler::clearStationData()
{
    m_stationTags.clear();
    m_stationTelegrams.clear();
    // The wizard's group paths were those of this server's stations.
    GroupSingleton::reset();
}

void MainAreaHandler::stationTagsEnrolled(int stationRef)
{
    // In XML configuration mode the server reports the stored configuration itself (379).
    if (m_dataStore->xmlMode() || stationRef <= 0)
        return;
    const QString name = QString::number(stationRef);
    forgetStationTags(name);
    StationRefreshFlags::instance()->set(name, true);
    if (findWindow("StationConfigTab", name) && m_relay)
        m_relay->requestStationTags(quint16(stationRef));
}

void MainAreaHandler::forgetStationTags(const QString &stationRef)
{
    bool isNumber = false;
    const uint number = stationRef.toUInt(&isNumber);
    if (!isNumber)
        return;
    m_stationTags.remove(quint16(number));
    m_stationTelegrams.remove(quint16(number));
}

void MainAreaHandler::refreshStationTags(quint16 stationRef)
{
    const QString name = QString::number(stationRef);
    QWidget *tabs = findWindow("StationConfigTab", name);
    const auto stationTags = callsOf("StationConfigTab").stationTags;
    if (!tabs || !stationTags)
        return;
    // In place, so that unsent edits stay; the refresh flag stays too, since a changed station
    // record (its name, its number) still needs the tabs built anew once nothing is unsent.
    stationTags(tabs, m_stationTags.value(stationRef), m_stationTelegrams.value(stationRef));
}

void MainAreaHandler::removeStationWindows(const QString &infoFormName, const QString &number,
                                           const QString &stationName, const QString &deleteRef,
                                           StationWindows which)
{
    if (!m_stack)
        return;
    const QPointer<QWidget> shown = m_stack->currentWidget();
    if (QWidget *form = findWindow("StationInfoFormTab", infoFormName))
        removeWindow(form);
    if (which == StationWindows::All) {
        // A station later added under the number has tags of its own.
        forgetStationTags(deleteRef);
        // A deleted station's properties and configuration stayed in view and could still be
        // edited and sent.
        if (QWidget *properties = findWindow("StationWidget", deleteRef))
            removeWindow(properties);
        if (QWidget *configuration = findWindow("StationConfigTab", infoFormName))
            removeWindow(configuration);
        if (m_stationTable && m_stationTable->objectName() == infoFormName)
            clearStationTable();
    }
    const QString numberText =
        QStringLiteral("%1").arg(number.toInt(), areaTableNameDigits, 10, QLatin1Char('0'));
    for (const QString &label :
         {konfexlabels::pageTags, konfexlabels::pageTelegrams, konfexlabels::pageTrends,
          konfexlabels::pageAlarms, konfexlabels::pageReports, konfexlabels::pageSetpoints}) {
        const QString tableName = QStringLiteral("%1 %2").arg(label, numberText) + stationName;
        m_currentTable = qobject_cast<QTableWidget *>(findWindow("QTableWidget", tableName));
        if (m_currentTable && m_stack->indexOf(m_currentTable) >= 0)
            m_stack->removeWidget(m_currentTable);
    }
    // Rather than whichever page the stack falls back on.
    if (which == StationWindows::All && (!shown || m_stack->indexOf(shown) < 0))
        createBlankWindow();
    requestDeleteStation(deleteRef);
}

void MainAreaHandler::removeRecordStationWindows(const QString &stationRef, StationWindows which)
{
    const StationRecord record = m_dataStore->station(stationRef);
    removeStationWindows(QString::number(record.recordNumber()), record.shownNumber(),
                         record.name(), stationRef, which);
}

void MainAreaHandler::deleteStationWindows(QString stationRef)
{
    removeRecordStationWindows(stationRef, StationWindows::All);
}

void MainAreaHandler::deleteConfigStationWindows(qint16 stationRef)
{
    const StationConfiguration &configuration = m_dataStore->configStation(stationRef);
    const QString number = configuration.scadaId().empty()
                               ? areaLatin1(configuration.stationId())
                               : areaLatin1(configuration.scadaId());
    removeStationWindows(QString::number(stationRef), number, configuration.name(),
                         QString::number(stationRef));
}

void MainAreaHandler::deleteConfigStationWindows(qint16 iStationRef, QString stationId,
                                                 QString stationName)
{
    Q_UNUSED(stationName) // the configuration's own name names the tables
    const StationConfiguration &configuration = m_dataStore->configStation(iStationRef);
    removeStationWindows(QString::number(configuration.id()), stationId, configuration.name(),
                         QString::number(iStationRef));
}

void MainAreaHandler::refreshStationWindow()
{
    const QString station = m_currentStation;
    removeRecordStationWindows(station, StationWindows::InfoForm);
    openStationInfoForm(station);
}

void MainAreaHandler::runDueRebuilds()
{
    const qint64 now = Clock::instance().monotonicMs();
    int due = 0;
    while (!m_rebuildDeadlines.isEmpty() && m_rebuildDeadlines.first() <= now) {
        m_rebuildDeadlines.removeFirst();
        ++due;
    }
    for (int i = 0; i < due; ++i)
        refreshStationWindow();
    if (!m_rebuildDeadlines.isEmpty())
        m_rebuildTimer.start(int(qMax<qint64>(1, m_rebuildDeadlines.first() - now)));
}

// ---- Answers ---------------------------------------------------------------------------------

bool MainAreaHandler::readPayload(qint16 compression, const QByteArray &payload,
                                  const char *what, QString *text)
{
    bool ok = true;
    const QByteArray bytes = wire::unpackPayload(compression, payload,
                                                 wire::defaultUncompressLimit, &ok);
    if (!ok) {
        qCWarning(lcKonfexShell) << "payload of" << what << "does not unpack," << payload.size()
                                 << "bytes";
        message(
            tr("The %1 from the server could not be unpacked; nothing was changed.").arg(tr(what)),
            messagekind::error);
        return false;
    }
    *text = QString::fromLatin1(bytes);
    return true;
}

void MainAreaHandler::buildStationTags(quint16 iLokRef, qint16 iCompressie, QByteArray tagList)
{
    QString text;
    if (!readPayload(iCompressie, tagList, QT_TR_NOOP("tag list"), &text))
        return;
    QList<TagRecord> tags;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('0')))
            continue;
        TagRecord tag;
        tag.fromCsvLine(line);
        if (tag.recordNumber() > 0)
            tags.append(tag);
    }
    m_stationTags.insert(iLokRef, tags);
    refreshStationTags(iLokRef);
    if (m_lastInfoType == areaInfoTypeConfiguration)
        mainScreenFactory(m_currentStation, areaInfoTypeConfiguration, true);
}

void MainAreaHandler::buildStationTelegrams(quint16 iLokRef, qint16 iCompressie,
                                            QByteArray telegramList)
{
    QString text;
    if (!readPayload(iCompressie, telegramList, QT_TR_NOOP("telegram list"), &text))
        return;
    QList<TagRecord> telegrams;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(','));
        if (fields.value(0).isEmpty())
            continue;
        TagRecord telegram;
        telegram.setTelegramStart(fields.value(0));
        telegram.setTelegramLength(fields.value(1));
        telegram.setTelegramWhen(fields.value(2));
        telegrams.append(telegram);
    }
    // Kept per station: a rebuilt tab of an earlier station still shows its telegrams.
    m_stationTelegrams.insert(iLokRef, telegrams);
}

void MainAreaHandler::ResponseStationListXML(qint16 iOneOrAll, qint16 iCompressie,
                                             QByteArray stationList)
{
    Q_UNUSED(iOneOrAll)
    QString text;
    if (!readPayload(iCompressie, stationList, QT_TR_NOOP("station configurations"), &text))
        return;
    if (!text.isEmpty()) {
        std::vector<StationConfiguration> configurations;
        QString error;
        if (!records::stationsFromXml(configurations, text, &error)) {
            qCWarning(lcKonfexShell) << "station configurations not read:" << error;
            message(tr("The station configurations could not be read: %1").arg(error),
                    messagekind::error);
        }
        for (const StationConfiguration &configuration : configurations)
            m_dataStore->setConfigStation(configuration.id(), configuration);
    }
    if (m_lastInfoType == areaInfoTypeConfiguration)
        mainScreenFactory(m_currentStation, areaInfoTypeConfiguration, true);
}

void MainAreaHandler::ResponseTemplateList(qint16 iCompressie, QByteArray toRecv)
{
    QString text;
    if (!readPayload(iCompressie, toRecv, QT_TR_NOOP("template list"), &text))
        return;
    QMap<QString, QStringList> templates;
    QString key;
    const QStringList groups = text.split(QLatin1Char('|'));
    for (const QString &group : groups) {
        QStringList names;
        const QStringList items = group.split(QLatin1Char(';'));
        for (const QString &item : items) {
            if (item.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                || item.endsWith(QLatin1String(".atf"), Qt::CaseInsensitive))
                names << item.section(QLatin1Char('.'), 0, 0).toUpper();
            else
                key = item;
        }
        QStringList &listed = templates[key.toUpper()];
        listed += names;
        // A template's .csv and .atf file name it once.
        listed.removeDuplicates();
    }
    m_dataStore->setTemplates(templates);
    // The list comes anew after a template upload: the station list's template files may be
    // older than the server's now.
    const char *className = nullptr;
    if (QWidget *list = stationListWindow(&className)) {
        if (const auto changed = callsOf(className).templatesChanged)
            changed(list);
    }
    message(tr("Templates loaded"), messagekind::information);
}

void MainAreaHandler::DeleteConfigStation(quint16 iStation, qint16 iStatus)
{
    // The form goes also when the server reports a failure; the station's other windows, which
    // may hold unsent edits, only when it is gone.
    const StationConfiguration &configuration = m_dataStore->configStation(iStation);
    const QString number = configuration.scadaId().empty() ? areaLatin1(configuration.stationId())
                                                           : areaLatin1(configuration.scadaId());
    removeStationWindows(QString::number(iStation), number, configuration.name(),
                         QString::number(iStation),
                         iStatus > 0 ? StationWindows::All : StationWindows::InfoForm);
}

void MainAreaHandler::queueToWindowsOf(const char *className,
                                       const std::function<void(QWidget *)> &call)
{
    if (!m_stack)
        return;
    const QList<QWidget *> windows = m_stack->findChildren<QWidget *>();
    for (QWidget *window : windows) {
        if (areaIsOfClass(window, className))
            QMetaObject::invokeMethod(
                window, [window, call] { call(window); }, Qt::QueuedConnection);
    }
}

void MainAreaHandler::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    if (const auto userUpdated = callsOf("UserEditor").userUpdated)
        queueToWindowsOf("UserEditor", [userUpdated, iAction, user, iStatus](QWidget *window) {
            userUpdated(window, iAction, user, iStatus);
        });
}

void MainAreaHandler::userAdminListSaved(UserAdminList list)
{
    if (const auto saved = callsOf("UserEditor").userAdminListSaved)
        queueToWindowsOf("UserEditor", [saved, list](QWidget *window) { saved(window, list); });
}

void MainAreaHandler::listAnswer(const char *className, const QString &name, qint16 compression,
                                 const QByteArray &payload)
{
    QWidget *window = findWindow(className, name);
    const auto answer = callsOf(className).listAnswer;
    if (window && answer)
        answer(window, compression, payload);
}

void MainAreaHandler::saveAnswer(const char *className, const QString &name,
                                 const QString &fileName, qint16 status)
{
    QWidget *window = findWindow(className, name);
    const auto answer = callsOf(className).saveAnswer;
    if (window && answer)
        answer(window, fileName, status);
}

void MainAreaHandler::responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo)
{
    listAnswer("CIWEditor", konfexlabels::windowCiwEditor, icompressie, baCIWInfo);
}

void MainAreaHandler::responseSaveCiwInfo(QString fileName, qint16 iStatus)
{
    saveAnswer("CIWEditor", konfexlabels::windowCiwEditor, fileName, iStatus);
}

void MainAreaHandler::responseBlokkeer(qint16 icompressie, QByteArray baData)
{
    listAnswer("BlokkeerWidget", konfexlabels::windowBlockSettings, icompressie, baData);
}

void MainAreaHandler::responseSaveBlokkeer(qint16 iStatus)
{
    saveAnswer("BlokkeerWidget", konfexlabels::windowBlockSettings, QString(), iStatus);
}

void MainAreaHandler::responseDgIni(qint16 icompressie, QString dbRef, QByteArray baData)
{
    listAnswer("StationWidget", dbRef, icompressie, baData);
}

void MainAreaHandler::responseSaveDgIni(QString dbRef, qint16 iStatus)
{
    saveAnswer("StationWidget", dbRef, QString(), iStatus);
}

// ---- Relays ----------------------------------------------------------------------------------

void MainAreaHandler::message(const QString &text, int kind)
{
    toHost([text, kind](WorkAreaHost &host) { host.message(text, kind); });
}

void MainAreaHandler::toHost(std::function<void(WorkAreaHost &)> call)
{
    if (!m_host)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            if (m_host)
                call(*m_host);
        },
        Qt::QueuedConnection);
}

void MainAreaHandler::fillStationAddress(qint16 iCompressie, QByteArray toRecv)
{
    toHost([iCompressie, toRecv](WorkAreaHost &host) {
        host.fillStationAddress(iCompressie, toRecv);
    });
}

void MainAreaHandler::fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef,
                                              QByteArray toRecvPhoto)
{
    toHost([iCompressie, stationRef, toRecvPhoto](WorkAreaHost &host) {
        host.fillStationAddressPhoto(iCompressie, stationRef, toRecvPhoto);
    });
    m_rebuildDeadlines.append(Clock::instance().monotonicMs() + areaRebuildDelayMs);
    if (!m_rebuildTimer.isActive())
        m_rebuildTimer.start(areaRebuildDelayMs);
}

void MainAreaHandler::UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList)
{
    toHost([iCompressie, stationList](WorkAreaHost &host) {
        host.upsertConfigStationXml(iCompressie, stationList);
    });
}

void MainAreaHandler::commandSpocStatus(qint16 iCompressie, QByteArray statusList)
{
    toHost([iCompressie, statusList](WorkAreaHost &host) {
        host.commandSpocStatus(iCompressie, statusList);
    });
}

// ---- The station list window -----------------------------------------------------------------

QWidget *MainAreaHandler::stationListWindow(const char **className) const
{
    for (const char *name : {"CSVEditor", "ConfigStationEditor"}) {
        if (QWidget *window = findWindow(name, konfexlabels::windowStationList)) {
            *className = name;
            return window;
        }
    }
    return nullptr;
}

void MainAreaHandler::stationChangedInWindows(const QString &stationRef)
{
    if (!m_stack)
        return;
    // The pages as they are now: a call may not add or remove one, but the list is taken first.
    QList<QPointer<QWidget>> pages;
    for (int index = 0; index < m_stack->count(); ++index)
        pages << m_stack->widget(index);
    for (const QPointer<QWidget> &page : qAsConst(pages)) {
        for (auto creator = m_creators.cbegin(); creator != m_creators.cend(); ++creator) {
            if (!page || !creator->calls.stationChanged ||
                !areaIsOfClass(page, creator.key().constData()))
                continue;
            creator->calls.stationChanged(page, stationRef);
            break;
        }
    }
}

void MainAreaHandler::refillStationTable(const QString &stationRef)
{
    const int number = stationRef.toInt();
    if (!m_stationTable || m_stationTable->rowCount() == 0 ||
        m_stationTable->objectName() != QString::number(number))
        return;
    // Refilled also while another page hides it: the station's tabs, kept for their unsent
    // edits, show it again as it is.
    const bool hidden = m_stationTable->isHidden();
    if (!m_dataStore->xmlMode()) {
        fillStationTable(m_dataStore->station(stationRef));
    } else {
        const StationConfiguration &configuration = m_dataStore->configStation(number);
        if (configuration.id() != number)
            return;
        fillStationTable(configuration);
    }
    m_stationTable->setHidden(hidden);
}

void MainAreaHandler::requestAddStation(QString stationRef)
{
    // Lists kept under the number belonged to a station the server no longer has.
    forgetStationTags(stationRef);
    refreshOverview();
    stationChangedInWindows(stationRef);
}

void MainAreaHandler::requestDeleteStation(QString stationRef)
{
    refreshOverview();
    const char *className = nullptr;
    QWidget *window = stationListWindow(&className);
    if (!window)
        return;
    if (const auto removed = callsOf(className).stationRemoved)
        removed(window, stationRef);
}

void MainAreaHandler::requestRequeryStation(QString stationRef)
{
    // A renamed station kept its old name in the overview.
    refreshOverview();
    const StationRecord record = m_dataStore->station(stationRef);
    // Named by the station's number in either mode; a station the store does not know has none.
    const int number = m_dataStore->knownStation(stationRef.toInt()).recordNumber();
    QWidget *form =
        number > 0 ? findWindow("StationInfoFormTab", QString::number(number)) : nullptr;
    if (form) {
        const WorkAreaWindowCreator creator = m_creators.value("StationInfoFormTab");
        if (creator.update) {
            WorkAreaWindowSource from = source(form->objectName());
            from.station = &record;
            creator.update(form, from);
        }
    }
    // The station lists, the station's own window and the pages that name stations show what
    // the server now holds; each keeps its unsent edits.
    stationChangedInWindows(stationRef);
    refillStationTable(stationRef);
    if (QWidget *tabs = findWindow("StationConfigTab", stationRef)) {
        const WorkAreaWindowCreator creator = m_creators.value("StationConfigTab");
        if (creator.update) {
            WorkAreaWindowSource from = source(stationRef);
            from.configuration = &m_dataStore->configStation(stationRef.toInt());
            creator.update(tabs, from);
        }
    }
}

// ---- The station wizard ----------------------------------------------------------------------

QStringList MainAreaHandler::stationGroups() const
{
    QStringList groups;
    for (const StationRecord &record : m_dataStore->stations()) {
        if (!groups.contains(record.group()))
            groups << record.group();
    }
    return groups;
}

void MainAreaHandler::stationWizard(int itemCnt, bool bNewStation, QString stationRef)
{
    if (!m_wizardRunner) {
        qCDebug(lcKonfexShell) << "no station wizard is built in";
        return;
    }
    StationRecord record;
    StationRecord unedited;
    int number = itemCnt;
    if (!bNewStation) {
        record = m_dataStore->station(stationRef);
        unedited = record;
        number = stationRef.toInt();
    }
    if (!m_wizardRunner(m_dataStore->templates(), record, stationGroups(), number))
        return;
    if (!bNewStation && record == unedited)
        return;
    if (!m_relay)
        return;
    if (bNewStation)
        m_relay->insertStation(record.toCsvLine());
    else
        m_relay->updateStation(record.toCsvLine());
    m_relay->sendStationAddress(QString::number(record.recordNumber()) + QLatin1Char('|') +
                                    record.photoName(),
                                record.photo());
}

// ---- The never shown context menu ------------------------------------------------------------

void MainAreaHandler::showTableContextMenu(QPoint point)
{
    Q_UNUSED(point)
}

void MainAreaHandler::createContextActions()
{
    if (m_newTagAction)
        return;
    m_newTagAction = new QAction(this);
    m_showTagAction = new QAction(this);
    connect(m_newTagAction, &QAction::triggered, this, &MainAreaHandler::newTag);
    connect(m_showTagAction, &QAction::triggered, this, &MainAreaHandler::showTag);
    retranslateMenu();
}

void MainAreaHandler::createContextMenu() {}
void MainAreaHandler::newTag() {}
void MainAreaHandler::showTag() {}

void MainAreaHandler::retranslateMenu()
{
    m_newTagAction->setText(tr("&New tag"));
    m_showTagAction->setText(tr("&Properties"));
}

void MainAreaHandler::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateMenu();
    QWidget::changeEvent(event);
}

} // namespace konfex
