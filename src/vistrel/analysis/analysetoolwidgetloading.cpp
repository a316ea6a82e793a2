// Copyright (c) Vistrel developers
// The player's exchange with the server and its loader: files and their batches, the
// history and alarm requests and answers, the change of period, and building the picture or
// the map once every file is there.
#include "analysis/analysealarm.h"
#include "analysis/analyseperiode.h"
#include "analysis/analysetoolwidget.h"
#include "analysis/analysisfile.h"
#include "analysis/analysisrequests.h"
#include "analysis/logging.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "maps/geoobject.h"
#include "maps/geotof.h"
#include "maps/ovimapwidget.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "pictures/tofview/tofview.h"
#include "shell/displaysettings.h"
#include "ui/prompter.h"
#include "ui_analysetoolwidget.h"
#include "wire/compression.h"

#include <QTimer>

namespace {
constexpr int loaderBlinkMilliseconds = 500;
constexpr int fullPercent = 100;
// QT_TRANSLATE_NOOP marks the text for extraction without translating it; tr() looks it up at each
// use, so the context named here has to stay the class whose tr() is called.
const char *const receivingText = QT_TRANSLATE_NOOP("AnalyseToolWidget", "Receiving analysis data");
constexpr qreal mapDefaultLatitude = 51.774346;
constexpr qreal mapDefaultLongitude = 4.630651;
constexpr qreal mapDefaultZoom = 8.0;
} // namespace

// Stores an arrived file under its upper-case name and decides whether loading can go on. A
// picture or analysis is searched for the files it refers to. Those not cached are requested,
// followed by an end marker, and loading then waits for the markers. The analysis itself, with
// nothing missing, queues loadPicture3 directly.
void AnalyseToolWidget::receiveFile(const QString &fileName, qint16 iCompressie,
                                    const QByteArray &ba)
{
    const QByteArray data = wire::unpackPayload(iCompressie, ba);
    DBMemory &store = *m_dataStore;
    const QString cacheName = fileName.toUpper();
    // Other files refer to nothing that has to be fetched, so storing them is enough; an empty one
    // is not stored.
    if (!analysisfile::isPictureName(fileName) && !analysisfile::isAnalysisName(fileName)) {
        if (!data.isEmpty())
            store.writeCachedFile(cacheName, true, data);
        return;
    }
    // A new copy replaces the cached one, so that a re-saved analysis plays as it is now.
    if (!data.isEmpty() && !store.writeCachedFile(cacheName, true, data))
        qCWarning(lcAnalysisPlayer) << "file" << fileName << "was not cached";
    QStringList missing = referencedFiles(data);
    // The names are compared in upper case because that is how the cache keys are made above; a
    // name kept as written would be requested again although it is there.
    missing.erase(std::remove_if(missing.begin(), missing.end(),
                                 [&store](const QString &name) {
                                     return store.isFileCached(name.toUpper());
                                 }),
                  missing.end());
    if (!missing.isEmpty() && m_client) {
        TcpClient *client = m_client;
        const qint16 ref = m_widgetRef;
        // The call is queued to run in the client's own thread. It captures copies and does not
        // touch this widget, which may be gone by the time it runs.
        QMetaObject::invokeMethod(
            client,
            [client, ref, iCompressie, missing, fileName] {
                for (const QString &name : missing)
                    client->requestAnalyseFile(ref, iCompressie, name);
                // The marker follows the requests for the files, so that its answer can stand for
                // all of them.
                client->RequestEndMarker(ref, fileName);
            },
            Qt::QueuedConnection);
        // Counted as soon as the request is queued. A referenced picture may itself lack files and
        // add a marker of its own, so several can be open at once.
        ++m_outstandingEndMarkers;
        return;
    }
    // A referenced picture that lacks nothing does not start the load by itself; the name is
    // compared without regard to case.
    if (fileName.compare(m_analyseName, Qt::CaseInsensitive) == 0)
        QMetaObject::invokeMethod(this, &AnalyseToolWidget::loadPicture3, Qt::QueuedConnection);
}

// Builds the picture or map from the cached analysis, then asks for the history of the tags found
// in it and sets up the alarm list and the blinking.
void AnalyseToolWidget::loadPicture3()
{
    // With two markers open, the first call lowers the count to 1 and returns, the second lowers
    // it to 0 and goes on. With none open, as when the analysis lacked nothing, the call goes
    // straight on.
    if (m_outstandingEndMarkers > 0 && --m_outstandingEndMarkers > 0)
        return;
    // A run after a completed load would read the objects again onto a new map; the first
    // load stands.
    if (m_tofView || m_mapWidget)
        return;
    QByteArray bytes;
    const QString cacheName = m_analyseName.toUpper();
    if (m_dataStore->isFileCached(cacheName) &&
        m_dataStore->readCachedFile(cacheName, true, bytes)) {
        QStringList tags;
        // Cleared before the objects are read, since the request for history and makeAlarmDialog
        // test it afterwards and must not see the state of an earlier analysis.
        m_alarmsOn = false;
        if (analysisfile::isPictureName(m_analyseName))
            buildTofPicture(bytes, tags);
        else if (analysisfile::isAnalysisName(m_analyseName))
            buildMap(bytes, tags);
        tags.removeDuplicates();
        // The request comes after the build because it also sends the station references, which
        // placeObjects collects. Without tags or without a whole period there is nothing to ask
        // for.
        if (!tags.isEmpty() && m_cursor.begin().isValid() && m_cursor.end().isValid())
            requestPeriodHistory(tags);
    }
    makeAlarmDialog();
    restartBlinkTimer();
    // Queued, so that it runs after this method has returned to the event loop.
    if (m_autoFocus)
        QMetaObject::invokeMethod(this, &AnalyseToolWidget::AutoFocusMap, Qt::QueuedConnection);
}

// The parser fills the tag list while it reads, and the objects are evaluated after that, before
// the view goes into the layout.
void AnalyseToolWidget::buildTofPicture(const QByteArray &bytes, QStringList &tags)
{
    m_tofView = new TofView(m_client.data(), m_dataStore.get(), this);
    m_tofView->parseTof(bytes, m_analyseName, 0, &tags, true);
    tags.removeDuplicates();
    m_tofView->evaluateObjects();
    m_ui->tofLayout->addWidget(m_tofView);
}

// Creates the map with default values, reads the objects, applies the view settings and places the
// objects, in that order: the map must exist before anything is placed on it.
void AnalyseToolWidget::buildMap(const QByteArray &bytes, QStringList &tags)
{
    QWidget *mapParent = shell() ? shell() : this;
    m_mapWidget = new OviMapWidget(m_client.data(), m_dataStore.get(), QStringLiteral("nokia"),
                                   true, false, mapDefaultLatitude, mapDefaultLongitude,
                                   mapDefaultZoom, mapParent);
    readObjects(bytes, m_analyseName, 0, &tags);
    tags.removeDuplicates();
    // A centre of 0, 0, as alarmAnalysis writes it, counts as not given: the map keeps the default
    // centre and zoom it was created with, and setUpMap is skipped with its provider and signal
    // connections.
    if (m_centreLatitude != 0.0 && m_centreLongitude != 0.0)
        setUpMap();
    placeObjects();
    m_ui->tofLayout->addWidget(m_mapWidget);
}

void AnalyseToolWidget::setUpMap()
{
    // A zoom of zero or less is replaced by 1 before it reaches the map.
    if (m_zoom <= 0)
        m_zoom = 1.0f;
    // The map was created with the "nokia" provider, so that one needs at most another map type.
    // Any other provider is set by name, with parameters for the two WMS kinds and an empty map
    // for the rest.
    if (m_mapProvider != QLatin1String("nokia")) {
        QMap<QString, QVariant> parameters;
        const bool wms = m_mapProvider == QLatin1String("wms");
        if (m_displaySettings && (wms || m_mapProvider == QLatin1String("wmsTiled"))) {
            const DisplaySettings &s = *m_displaySettings;
            QString layers = m_mapProviderParameters;
            // The analysis file joins layers with "&", because a comma there separates the
            // provider from its parameter. "a&b" becomes "a,b" again here.
            layers.replace(QLatin1Char('&'), QLatin1Char(','));
            parameters.insert(QStringLiteral("Host"), wms ? s.wmsHost : s.wmstHost);
            parameters.insert(QStringLiteral("SLD"), wms ? s.wmsSld : s.wmstSld);
            parameters.insert(QStringLiteral("SRS"), wms ? s.wmsSrs : s.wmstSrs);
            parameters.insert(QStringLiteral("FORMAT"), wms ? s.wmsFormat : s.wmstFormat);
            parameters.insert(QStringLiteral("Layers"), layers);
            parameters.insert(QStringLiteral("BoundingBox"),
                              wms ? s.wmsBoundingBox : s.wmstBoundingBox);
            parameters.insert(QStringLiteral("Version"), wms ? s.wmsVersion : s.wmstVersion);
            parameters.insert(QStringLiteral("Exceptions"),
                              wms ? s.wmsExceptions : s.wmstExceptions);
            parameters.insert(QStringLiteral("Style"), wms ? s.wmsStyle : s.wmstStyle);
            parameters.insert(QStringLiteral("Service"), wms ? s.wmsService : s.wmstService);
            if (!wms)
                parameters.insert(QStringLiteral("TileMatrixSet"), s.wmstTileMatrixSet);
        }
        m_mapWidget->setMapProvider(m_mapProvider, parameters);
    } else if (m_mapType == analysisfile::SatelliteMapType) {
        m_mapWidget->satelliteMapDay();
    } else if (m_mapType == analysisfile::TerrainMapType) {
        m_mapWidget->terrainMap();
    }
    // Connected before the move at the end, so that a zoom change signalled by that move reaches
    // this widget too.
    connect(m_mapWidget, &OviMapWidget::zoomLevelChanged, this,
            &AnalyseToolWidget::zoomLevelChanged);
    // setChecked does not emit clicked, so this sets the button without calling
    // showNavigationCross, whatever the order of these two statements.
    m_ui->pbShowNavigation->setChecked(true);
    connect(m_ui->pbShowNavigation, &QPushButton::clicked, m_mapWidget,
            &OviMapWidget::showNavigationCross);
    m_mapWidget->moveMapCoords(m_centreLatitude, m_centreLongitude, qreal(m_zoom));
}

// Puts the objects that were read on the map and collects the station numbers for the alarm
// request.
void AnalyseToolWidget::placeObjects()
{
    for (const auto &object : m_objects) {
        // The kind is tested first because static_cast checks nothing itself; the cast is valid
        // for this kind alone.
        if (object->mapKind() == geoObject::TofMapKind)
            m_stationReferences.append(
                QString::number(static_cast<geoTof &>(*object).pictureNumber()));
        // Built anew: the shapes made their map objects when they were created, before the
        // reader gave them text, points and colours.
        object->initialize();
        // An object without a map object stays in the list but is not placed. The map object
        // remains the property of its object, as deleteMapAndObjects relies on.
        if (GeoMapObject *mapObject = object->mapObject())
            m_mapWidget->addMapObject(mapObject);
    }
    m_stationReferences.removeDuplicates();
}

void AnalyseToolWidget::deleteMapAndObjects()
{
    // The objects go first: each frees its own map object, which leaves the map as it goes, so
    // that the map frees only its own. (Handed to the map, those the map never showed were lost.)
    m_objectsByNumber.clear();
    m_objects.clear();
    delete m_mapWidget;
    // loadPicture3 takes a set pointer as a completed load, so it must be null before a new map
    // can be built.
    m_mapWidget = nullptr;
}

// Makes the alarm list anew and hidden, or hides its button when the analysis has no alarms. The
// old dialog goes first in both cases, so a list from an earlier analysis does not linger.
void AnalyseToolWidget::makeAlarmDialog()
{
    delete m_alarmDialog;
    m_alarmDialog = nullptr;
    if (!m_alarmsOn) {
        m_ui->pbAlarms->hide();
        return;
    }
    m_alarmDialog = new AnalyseAlarm(this);
    m_alarmDialog->hide();
    // The geometry is kept from the start, so there is one to return to before the list has been
    // closed for the first time.
    m_alarmGeometry = m_alarmDialog->geometry();
    m_alarmGeometrySaved = true;
    // Closed by Escape or its title bar, the list is hidden all the same: the button must say
    // so, or its next click only hides what is already hidden.
    connect(m_alarmDialog, &QDialog::finished, this, [this] {
        m_alarmGeometry = m_alarmDialog->geometry();
        m_alarmGeometrySaved = true;
        m_ui->pbAlarms->setChecked(false);
    });
    m_ui->pbAlarms->show();
}

void AnalyseToolWidget::restartBlinkTimer()
{
    // Deleting the old timer takes its connection along, so a repeated load does not make the
    // objects blink at two rhythms.
    delete m_blinkTimer;
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, &AnalyseToolWidget::blinkObjects);
    m_blinkTimer->start(loaderBlinkMilliseconds);
}

// --- History ------------------------------------------------------------------------------

void AnalyseToolWidget::requestPeriodHistory(const QStringList &tags)
{
    DisplayHost::post(
        shell(), [text = tr(receivingText)](DisplayHost &host) { host.startProgress(text, 0); });
    // One answer is expected for each tag; reportProgress turns the count into a percentage.
    m_expectedAnswers = tags.size();
    m_receivedAnswers = 0;
    const qint16 level = compression();
    QByteArray payload = analysisrequests::historyRequest(m_cursor.begin(), m_cursor.end(), tags);
    // The level travels with the payload, so that the receiver knows whether to unpack it; at
    // level 0 the bytes go out as they are.
    if (level != 0)
        payload = qCompress(payload, level);
    if (!m_client)
        return;
    TcpClient *client = m_client;
    const qint16 ref = m_widgetRef;
    // Built here rather than in the queued call, which must not read the widget's members from the
    // client's thread. An empty list means that no alarms are requested.
    const QStringList alarms =
        m_alarmsOn
            ? analysisrequests::alarmRequest(m_cursor.begin(), m_cursor.end(), m_stationReferences)
            : QStringList();
    QMetaObject::invokeMethod(
        client,
        [client, ref, level, payload, alarms] {
            client->RequestMetaTagData(ref, level, payload);
            if (!alarms.isEmpty())
                client->requestAnalyseAlarms(ref, level, alarms);
            // The end marker goes last: requestEndTrendMarker ends the progress and shows the
            // alarm states, which needs the samples and alarms to have arrived.
            client->RequestEndTrendMarker(ref);
        },
        Qt::QueuedConnection);
}

void AnalyseToolWidget::reportProgress()
{
    ++m_receivedAnswers;
    // The expected count is 0 after the end marker, so a late answer neither divides by zero nor
    // brings the progress back.
    if (!shell() || m_expectedAnswers <= 0)
        return;
    // With 3 of 8 answers in, 3 * 100 / 8 is 37.5, which is shown as 37.
    requestprogress::start(shell(), tr(receivingText),
                           int(double(m_receivedAnswers) * fullPercent / m_expectedAnswers));
}

// Handled as plain trend data, whatever the function. The progress is counted in receiveTrendData,
// so it must not be counted here as well.
void AnalyseToolWidget::receiveSmartTrendData(qint16 iFunction, qint16 iCompressie,
                                              QByteArray trendData)
{
    Q_UNUSED(iFunction)
    receiveTrendData(iCompressie, trendData);
}

// The samples go into the history and not yet into the data store; requestEndTrendMarker puts the
// first values there.
void AnalyseToolWidget::receiveTrendData(qint16 compression, QByteArray trenddata)
{
    reportProgress();
    m_history.addTrendData(wire::unpackPayload(compression, trenddata));
}

// These values bypass the history and go straight into the player's data store.
void AnalyseToolWidget::receiveMetaTagData(qint16 compression, QByteArray tagdata)
{
    reportProgress();
    const auto values = AnalysisHistory::metaTagValues(wire::unpackPayload(compression, tagdata));
    for (const auto &[tag, value] : values)
        m_dataStore->updateTagRef(tag, value, value, value);
}

// Closes the exchange: resets the counts, ends the progress and gives the data store its starting
// values from the history.
void AnalyseToolWidget::requestEndTrendMarker()
{
    m_expectedAnswers = 0;
    m_receivedAnswers = 0;
    DisplayHost::post(shell(),
                      [](DisplayHost &host) { host.updateProgress(requestprogress::done); });
    DBMemory *store = m_dataStore.get();
    // The earliest sample of a tag serves as its starting value, so that the objects have
    // something to show before playing moves on.
    m_history.forEachEarliest([store](const QString &tag, const QString &value) {
        store->updateTagRef(tag, value, value, value);
    });
    if (m_alarmsOn)
        showAlarmStates();
}

void AnalyseToolWidget::responseAnalyseAlarms(qint16 iCompressie, QByteArray baDesc)
{
    const DBMemory *live = m_liveStore;
    m_history.setAlarmEvents(wire::unpackPayload(iCompressie, baDesc),
                             [live](const QString &station) {
                                 // The number is read and written again to match the keys of the
                                 // station list: "007" becomes "7", and text that is not a number
                                 // becomes "0". A station that is not found yields a default
                                 // entry.
                                 const QString key = QString::number(station.toInt());
                                 return live ? live->stations().value(key).name() : QString();
                             });
}

// Lets the user change period, step and interval, and requests the history again when the period
// or step differs.
void AnalyseToolWidget::configuration(bool)
{
    const bool wasPlaying = m_playTimer->isActive();
    // The dialog runs an event loop of its own, in which the timer would otherwise keep moving the
    // analysis on.
    m_playTimer->stop();
    AnalysePeriode dialog(nullptr, false, this);
    dialog.setPeriod(m_cursor.begin(), m_cursor.end());
    dialog.setInterval(m_interval);
    dialog.setStepSize(m_cursor.step());
    if (Prompter::instance().exec(dialog) == QDialog::Accepted) {
        const int step = dialog.stepSize();
        setInterval(dialog.interval());
        QDateTime begin;
        QDateTime end;
        dialog.period(begin, end);
        // The cursor holds whole minutes, so seconds are cut before comparing: 10:05:30 becomes
        // 10:05 and counts as unchanged against a begin of 10:05.
        begin.setTime(QTime(begin.time().hour(), begin.time().minute()));
        end.setTime(QTime(end.time().hour(), end.time().minute()));
        const bool unchanged =
            begin == m_cursor.begin() && end == m_cursor.end() && step == m_cursor.step();
        if (m_cursor.begin().isValid() && m_cursor.end().isValid() && !unchanged) {
            setPeriod(begin, end, step);
            // The tags are taken before the samples are cleared, so that the new request covers
            // the same tags.
            const QStringList tags = m_history.tags();
            m_history.clearSamples();
            requestPeriodHistory(tags);
        }
    }
    // Also reached after a cancelled dialog, so playing resumes either way.
    if (wasPlaying)
        m_playTimer->start();
}
