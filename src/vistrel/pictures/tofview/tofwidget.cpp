// Copyright (c) Vistrel developers
#include "pictures/tofview/tofwidget.h"

#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "pictures/common/graphmakers.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/logging.h"
#include "pictures/tofview/tofview.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Runs one picture window from file to teardown. The picture comes from the cache or the server,
// its missing part files are requested, and `loadPicture3` then builds the view, asks for the tags
// it lacks, lays out the station's toolbar and graph and starts the blinking. The references taken
// while parsing stay in `m_acquiredTags` until the destructor gives them back. The "STAT" status
// record links the station to the window: its value sets the tab's icon and the connection state
// of the view's objects.
constexpr int hintSide = 180;
constexpr int minimumSide = 50;
constexpr int noConnection = 0;
constexpr int passiveConnection = 99;

/// The tags a picture subscribed: not its local ones, not the client's own system tags, and
/// not those whose value the client supplied itself (their reference is their own name). A
/// station's ".DG" tag that its ini file lacks was subscribed, and is given back too.
bool subscribedAtServer(const QString &tag, const QString &reference)
{
    if (reference.isEmpty() || reference == tag || tag.startsWith(QLatin1String("LOCAL")))
        return false;
    return !tag.startsWith(QLatin1String("SYSTEM")) || tag.contains(QLatin1String(".DG"));
}

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}
} // namespace

// Outside any namespace, as the resource macro asks.
static void initTofViewResources()
{
    Q_INIT_RESOURCE(tofview);
}

tofWidget::tofWidget(TcpClient *tcpClient, DBMemory *dataStore, int stationNumber,
                     const QString &pictureName, bool useSmartTrend, QWidget *mainWindow,
                     int iconSize, TofView *hostView)
    : PictureWindow(tcpClient, dataStore, stationNumber, pictureName, mainWindow, iconSize)
    , m_hostView(hostView)
    , m_useSmartTrend(useSmartTrend)
{
    // Resources linked in from a static library are not found until they are initialised like
    // this, and the icon paths used later depend on them.
    initTofViewResources();
    // Closing the widget deletes it, so it has to be created with `new`.
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(0, 0, 0, 0);
    if (m_dataStore) {
        readStationFromName();
        const QString file = pictureFileName();
        QByteArray bytes;
        // A cached picture takes the same way as one from the server, so its part files are
        // checked as well.
        if (m_dataStore->isFileCached(file) && m_dataStore->readCachedFile(file, true, bytes))
            receiveFile(file.toUpper(), bytes);
        else
            requestPicture();
        if (m_stationNumber > 0)
            createStationStatusObjects(m_stationNumber);
    }
    setFocusPolicy(Qt::StrongFocus);
}

tofWidget::~tofWidget()
{
    deleteStationToolbar();
    stopBlinking();
    // Answers that still arrive are dropped from here on.
    m_registration.reset();
    // Comes after the registration is dropped, so no late answer can meet tags that have just been
    // given back.
    releasePictureTags();
    deleteStatusRecords();
    // Deleted here and not left to the base class: the view's close actions look for the main
    // window by casting its window to `tofWidget`, and that cast fails once this destructor has
    // finished.
    delete m_view;
    m_view = nullptr;
    updateProgressBar(QString(), -1);
}

QSize tofWidget::sizeHint() const
{
    return QSize(hintSide, hintSide);
}

QSize tofWidget::minimumSizeHint() const
{
    if (m_hostView && m_view)
        return m_view->size();
    return QSize(minimumSide, minimumSide);
}

QWidget *tofWidget::pictureWidget() const
{
    return m_view;
}

void tofWidget::removeSubPicture(const QString &name)
{
    Q_UNUSED(name) // no caller embeds sub-pictures; there is nothing to hide
}

bool tofWidget::forgetSubPicture(const QString &name)
{
    // Takes out one entry only, so a name listed twice is still known after the first call.
    return m_subPictureNames.removeOne(name);
}

QStringList tofWidget::partFileList(const QByteArray &picture, int stationNumber)
{
    static const QLatin1String fileKeys[] = {
        QLatin1String("OPMAAKTABEL"), QLatin1String("STRINGTABEL"), QLatin1String("FILENAME")};
    static const QLatin1String extensions[] = {
        QLatin1String(".DVT"),  QLatin1String(".DST"), QLatin1String(".ST"),  QLatin1String(".DS"),
        QLatin1String(".BMP"),  QLatin1String(".WMF"), QLatin1String(".EMF"), QLatin1String(".TXT"),
        QLatin1String(".HTML"), QLatin1String(".SVG")};
    const QString stationIni = QStringLiteral("DG%1.INI").arg(threeDigits(stationNumber));
    QStringList files;
    const QStringList lines = textLines(picture);
    // Each line is a copy, because a metafile's extension is rewritten in it below.
    for (QString line : lines) {
        const bool namesFile = std::any_of(
            std::begin(fileKeys), std::end(fileKeys),
            [&line](const QLatin1String &key) { return line.contains(key, Qt::CaseInsensitive); });
        if (namesFile) {
            for (const QLatin1String &extension : extensions) {
                if (!line.contains(extension, Qt::CaseInsensitive))
                    continue;
                // Metafiles are asked for as SVG: "FILENAME=pump.wmf" becomes "FILENAME=pump.SVG"
                // and ends up in the list as "PUMP.SVG". The position is then searched under the
                // new extension.
                if (extension == QLatin1String(".WMF") || extension == QLatin1String(".EMF"))
                    line.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
                const int at = line.indexOf(extension == QLatin1String(".WMF") ||
                                                    extension == QLatin1String(".EMF")
                                                ? QLatin1String(".SVG")
                                                : extension,
                                            0, Qt::CaseInsensitive);
                const int equals = line.lastIndexOf(QLatin1Char('='));
                // The extension has to follow the last "=", and the name is all the text after
                // that sign. The first extension found ends the search, so a line adds one file at
                // most.
                if (equals < at) {
                    const QString name = line.mid(equals + 1).trimmed().toUpper();
                    if (!name.isEmpty() && !containsName(files, name))
                        files.append(name);
                }
                break;
            }
        }
        // Tested on each line, not just on those that name files. The ini file is listed once,
        // however many lines refer to the station's tags.
        if (stationNumber > 0 &&
            line.contains(QLatin1String("@SYSTEM.XXX.DG"), Qt::CaseInsensitive) &&
            !containsName(files, stationIni))
            files.append(stationIni);
    }
    return files;
}

void tofWidget::closeMe()
{
    if (m_hostView) {
        // The host drops the name first, so it does not go on listing a picture that is about to
        // be deleted.
        if (auto *host = qobject_cast<tofWidget *>(m_hostView->pictureWindow()))
            host->forgetSubPicture(m_pictureName);
    }
    deleteLater();
}

void tofWidget::receiveFile(const QString &fileName, const QByteArray &Qb)
{
    if (!m_dataStore)
        return;
    // Only the picture asked for is the picture; anything else the server sends is a part.
    if (fileName.compare(pictureFileName(), Qt::CaseInsensitive) != 0) {
        // An empty answer is not stored, so the part still counts as missing the next time it is
        // looked up.
        if (!Qb.isEmpty())
            m_dataStore->writeCachedFile(fileName, true, Qb);
        return;
    }
    // A copy already in the cache is kept, which also spares writing back the bytes the
    // constructor has just read from there.
    if (!Qb.isEmpty() && !m_dataStore->isFileCached(fileName))
        m_dataStore->writeCachedFile(fileName, true, Qb);
    QStringList parts = partFileList(Qb, m_stationNumber);
    parts.erase(
        std::remove_if(parts.begin(), parts.end(),
                       [this](const QString &part) { return m_dataStore->isFileCached(part); }),
        parts.end());
    // Without a server link nobody could deliver the missing parts, so the picture is built
    // without them.
    if (!parts.isEmpty() && m_serverLink) {
        requestPartFiles(parts, fileName);
        return;
    }
    // Queued because this can be reached from the constructor; the view is then built only after
    // the widget is complete.
    QMetaObject::invokeMethod(this, &tofWidget::loadPicture3, Qt::QueuedConnection);
}

void tofWidget::loadPicture3()
{
    if (!m_dataStore)
        return;
    QByteArray bytes;
    const QString file = pictureFileName();
    // A second end marker finds the picture built already.
    if (m_view || !m_dataStore->isFileCached(file) ||
        !m_dataStore->readCachedFile(file, true, bytes)) {
        updateConnectionIcon();
        return;
    }
    m_view = new TofView(m_serverLink.data(), m_dataStore, this);
    QStringList tags;
    m_view->parseTof(bytes, m_pictureName, m_stationNumber, &tags, true);
    // Kept with its duplicates, one entry per reference taken, so that the destructor releases as
    // often as the parser acquired. Only the working copy is reduced to what must be asked of the
    // server.
    m_acquiredTags = tags;
    tags.removeDuplicates();
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [this](const QString &tag) {
                                  return m_dataStore->hasTagRef(tag) ||
                                         (tag.startsWith(QLatin1String("SYSTEM.")) &&
                                          !tag.contains(QLatin1String(".DG"))) ||
                                         tag.startsWith(QLatin1String("LOCAL."));
                              }),
               tags.end());
    // Gets the list by pointer, so it comes before the two steps that use the remaining tags.
    applyStationIni(&tags);
    if (!tags.isEmpty())
        m_dataStore->restoreCachedTagValues(tags);
    m_view->evaluateObjects();
    if (!tags.isEmpty())
        requestTagRefs(tags);

    // The station asked for wins over the one the picture names.
    const int station = m_stationNumber > 0 ? m_stationNumber : m_view->locationNumber();
    if (station > 0) {
        m_view->setActiveConnection(
            qint16(m_dataStore->station(QString::number(station)).thirdNumber()));
        // Only a negative number takes over the picture's station. A 0 stays, and `graphName` then
        // goes by the picture's location.
        if (m_stationNumber < 0)
            m_stationNumber = station;
    }
    if (m_stationNumber <= 0 && m_view->locationNumber() > 0)
        createStationStatusObjects(m_view->locationNumber());

    delete m_pictureRow;
    // A widget holds one top-level layout, so the column is created once and just its picture row
    // is replaced.
    if (!m_columns) {
        m_columns = new QVBoxLayout(this);
        m_columns->setContentsMargins(0, 0, 0, 0);
        m_columns->setSpacing(0);
    }
    m_pictureRow = new QHBoxLayout;
    m_pictureRow->setContentsMargins(0, 0, 0, 0);
    m_pictureRow->addWidget(m_view);
    m_columns->addLayout(m_pictureRow);
    buildStationParts();

    if (m_view->windowMode() > 0)
        becomeSeparateWindow();

    startBlinking(blinkIntervalMs);
    // Runs once the view is filled, evaluated and in its place, so the actions find a finished
    // picture.
    m_view->runOpenActions();
    QTimer::singleShot(settleDelayMs, this, &tofWidget::myUpdate);
    updateConnectionIcon();
}

QString tofWidget::graphName() const
{
    if (!showsStationGraph() || !m_view)
        return {};
    if (m_stationNumber > 0) {
        // With a station, a separate window goes by the picture's location text and a picture in a
        // tab by the number the store holds for the station. Without one, the location text comes
        // first, then the location number; an empty result means no graph.
        if (m_view->windowMode() > 0)
            return m_view->locationText();
        return threeDigits(m_dataStore->station(QString::number(m_stationNumber)).numberValue());
    }
    if (!m_view->locationText().isEmpty())
        return m_view->locationText();
    return m_view->locationNumber() > 0 ? threeDigits(m_view->locationNumber()) : QString();
}

void tofWidget::buildStationParts()
{
    // The toolbar is rebuilt and the old graph panel removed before a new one is added, so a
    // repeated call leaves no second set.
    rebuildStationToolbar(m_pictureRow);
    removeGraphPanel(m_columns);
    const QString name = graphName();
    if (name.isEmpty())
        return;
    addGraphPanel(graphmakers::makeStationGraph(this, m_serverLink.data(), m_dataStore, name,
                                                m_useSmartTrend,
                                                m_stationNumber > 0 ? m_stationNumber : 0),
                  m_columns);
}

void tofWidget::becomeSeparateWindow()
{
    leaveTab();
    // Read before the view's rectangle is moved to the origin below, which would lose the position
    // the window is to take.
    const QRect picture = m_view->pictureRect();
    if (!m_hostView)
        setParent(m_owner, Qt::Window);
    setGeometry(picture.x(), picture.y(), picture.width(), picture.height() + picture.y());
    // The position now belongs to the window, so the scene starts at 0. The corners are inclusive:
    // a width of 640 is passed as 0 to 639.
    m_view->setPictureRect(0, 0, picture.width() - 1, picture.height() - 1);
    if (!m_hostView)
        show();
}

void tofWidget::blinkObjects()
{
    if (m_view)
        m_view->BlinkObjects();
}

void tofWidget::updateProgressBar(const QString &text, int percent)
{
    // A main window being destroyed deletes its pictures; it is no host by then.
    DisplayHost *host = DisplayHost::of(m_owner);
    if (!host)
        return;
    // An empty text moves a progress display on without renaming it; the destructor passes one
    // with -1.
    if (text.isEmpty())
        host->updateProgress(percent);
    else
        host->startProgress(text, percent);
}

void tofWidget::myUpdate()
{
    const QRect frame = geometry();
    // One pixel more in width is enough for a resize event, which runs the layout again and makes
    // the view refit its picture.
    setGeometry(frame.x(), frame.y(), frame.width() + 1, frame.height());
}

void tofWidget::createStationStatusObjects(int station)
{
    if (!m_dataStore || station <= 0)
        return;
    const int number = m_dataStore->station(QString::number(station)).numberValue();
    createStatusRecords(station, number);
    // The corner tells which status an update reports (see addToUpdateList).
    const float n = float(number);
    // For number 12 the corners are (12, 12) for "STAT", (12, -12) for "HIST" and (-12, 12) for
    // "AVB", so equal coordinates single out "STAT".
    const struct
    {
        const char *field;
        QPointF corner;
    } corners[] = {{"STAT", {n, n}}, {"HIST", {n, -n}}, {"AVB", {-n, n}}};
    for (const auto &status : corners) {
        if (tofObject *record = statusRecord(status.field)) {
            record->xl = status.corner.x();
            record->yl = status.corner.y();
        }
    }
    // Reports the "STAT" corner at once, so view and icon start from the record's present value.
    addToUpdateList(QRectF(n, n, 0, 0));
}

int tofWidget::statusValue() const
{
    const tofObject *status = statusRecord("STAT");
    // A missing record and text that is not a number both give 0, the same as no connection.
    return status ? status->valueText.toInt() : 0;
}

void tofWidget::addToUpdateList(QRectF r)
{
    // Lets through only updates with equal coordinates, the mark of the "STAT" record.
    if (r.x() != r.y() || !statusRecord("STAT") || !m_dataStore)
        return;
    const int station =
        m_stationNumber > 0 ? m_stationNumber : (m_view ? m_view->locationNumber() : 0);
    if (station <= 0 || m_dataStore->station(QString::number(station)).name().isEmpty())
        return;
    if (m_view) {
        m_view->setActiveConnection(qint16(statusValue()));
        // The connection state can change the look of objects anywhere in the picture, so the
        // whole scene is repainted.
        m_view->addToUpdateList(m_view->pictureScene()->sceneRect());
    }
    updateConnectionIcon();
}

void tofWidget::updateConnectionIcon()
{
    QWidget *tab = parentWidget();
    // Only a parent that is a sub-window of a multi-document area carries the icon; a separate or
    // embedded picture has no such tab.
    if (!tab || tab->windowType() != Qt::SubWindow || !statusRecord("STAT"))
        return;
    const int status = statusValue();
    // 0 shows no connection and 99 a passive one; other values, such as 1, count as active.
    m_connectionIcon = status == noConnection        ? QStringLiteral(":/noconnection")
                       : status == passiveConnection ? QStringLiteral(":/statovz_passiveconnection")
                                                     : QStringLiteral(":/statovz_activeconnection");
    tab->setWindowIcon(QIcon(m_connectionIcon));
}

void tofWidget::releasePictureTags()
{
    if (!m_dataStore)
        return;
    QStringList unsubscribe;
    QMap<QString, QString> lastValues;
    for (QString tag : qAsConst(m_acquiredTags)) {
        QString reference;
        QString value;
        // Called once per reference taken. When it returns false, this entry neither ends a
        // subscription nor adds a last value.
        if (!m_dataStore->releaseTagWithValue(tag, reference, value))
            continue;
        if (subscribedAtServer(tag, reference))
            unsubscribe.append(reference);
        lastValues.insert(tag, value);
    }
    m_acquiredTags.clear();
    // A later opening can restore these values before the server has answered.
    if (!lastValues.isEmpty())
        m_dataStore->cacheTagValues(lastValues);
    // Several tags may share one reference, which is to be unsubscribed once.
    unsubscribe.removeDuplicates();
    if (!unsubscribe.isEmpty())
        unsubscribeTagRefs(unsubscribe);
    m_dataStore->removeItemFromUpdateList(m_pictureName);
}
