// Copyright (c) Vistrel developers
#include "pictures/common/picturewindow.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "pictures/common/graphpanel.h"
#include "pictures/common/picturepage.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"
#include "stations/stationtoolbar.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

// A named namespace: the library may compile as unity units.
namespace picturewindow {

// Carries what the kinds of picture have in common, while the subclass decides when to load, show
// and evaluate. Requests to the server are queued to the client with copies of their data, whereas
// the data store is called directly. A station number above 0 switches on the station's parts: ini
// values, tool bar, status records, print title and alarms. What is added to the window, such as
// the graph panel and the status records, has its own removing call, which also has to come before
// adding it again.
constexpr int stationDigits = 3;
constexpr int decimal = 10;
constexpr int statusCharacters = 10;
const QChar stationMark = QLatin1Char('#');

} // namespace picturewindow

PictureWindow::PictureWindow(TcpClient *serverLink, DBMemory *dataStore, int stationNumber,
                             const QString &pictureName, QWidget *owner, int iconSize)
    : QWidget(owner)
    , m_dataStore(dataStore)
    , m_owner(owner)
    , m_serverLink(serverLink)
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_stationNumber(stationNumber)
    , m_pictureName(pictureName)
    , m_iconSize(std::max(0, iconSize))
{
    // The requests below carry the reference of this registration; without a link they return
    // before using it.
    if (serverLink)
        m_registration->reset(serverLink, this);
}

PictureWindow::~PictureWindow() = default;

QString PictureWindow::threeDigits(int number)
{
    // Three digits are the least, not the most: 7 gives "007" and 1234 stays "1234".
    return QStringLiteral("%1").arg(number, picturewindow::stationDigits, picturewindow::decimal,
                                    QLatin1Char('0'));
}

QStringList PictureWindow::textLines(const QByteArray &bytes)
{
    // A text that ends in a line feed gives an empty last line, so callers have to bear with empty
    // lines.
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString PictureWindow::pictureFileName() const
{
    const int hash = m_pictureName.indexOf(picturewindow::stationMark);
    return hash >= 0 ? m_pictureName.left(hash) : m_pictureName;
}

void PictureWindow::readStationFromName()
{
    const int hash = m_pictureName.indexOf(picturewindow::stationMark);
    // Text after "#" that is no number gives 0, which counts as no station; a name without "#"
    // keeps the number from the constructor.
    if (hash >= 0)
        m_stationNumber = m_pictureName.mid(hash + 1).toInt();
}

void PictureWindow::requestPicture()
{
    if (!m_serverLink)
        return;
    const QPointer<TcpClient> client = m_serverLink;
    const qint16 reference = m_registration->widgetRef();
    const QString name = m_pictureName;
    // The lambda holds copies and does not touch the window, so the window may be gone when it
    // runs; with the client as context the call is dropped if the client goes first.
    QMetaObject::invokeMethod(
        client, [client, reference, name] { client->RequestPicture(reference, name); },
        Qt::QueuedConnection);
}

void PictureWindow::applyStationIni(QStringList *onlyTags)
{
    if (m_stationNumber <= 0 || !m_dataStore)
        return;
    const QString ini = QStringLiteral("DG%1.INI").arg(threeDigits(m_stationNumber));
    QByteArray bytes;
    if (!m_dataStore->isFileCached(ini) || !m_dataStore->readCachedFile(ini, true, bytes))
        return;
    const QString prefix = QStringLiteral("SYSTEM.%1.").arg(threeDigits(m_stationNumber));
    const QStringList lines = textLines(bytes);
    for (const QString &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        // Passes over lines without "=" and lines with nothing before it.
        if (equals < 1)
            continue;
        // For station 7 the line "LIMIT = 5=6" gives the tag "SYSTEM.007.LIMIT" and the value
        // "5=6", since only the first "=" divides.
        const QString tag = prefix + line.left(equals).trimmed();
        // A tag found is taken off the list, so a key repeated in the file counts once for each
        // time the list holds it, and what remains afterwards are the tags the file did not
        // answer.
        if (onlyTags && !onlyTags->removeOne(tag))
            continue;
        m_dataStore->processSubscription(tag, tag, line.mid(equals + 1).trimmed());
    }
}

void PictureWindow::requestPartFiles(const QStringList &files, const QString &pictureFile)
{
    if (!m_serverLink)
        return;
    const QPointer<TcpClient> client = m_serverLink;
    const qint16 reference = m_registration->widgetRef();
    // Both requests go in one queued call, so nothing can come between them and the marker is
    // asked for after the files.
    QMetaObject::invokeMethod(
        client,
        [client, reference, files, pictureFile] {
            client->RequestFiles(reference, files);
            client->RequestEndMarker(reference, pictureFile);
        },
        Qt::QueuedConnection);
}

void PictureWindow::requestTagRefs(const QStringList &tags)
{
    if (!m_serverLink)
        return;
    const QPointer<TcpClient> client = m_serverLink;
    QMetaObject::invokeMethod(
        client, [client, tags] { client->RequestTagRefs(tags); }, Qt::QueuedConnection);
}

void PictureWindow::unsubscribeTagRefs(const QStringList &references)
{
    if (!m_serverLink)
        return;
    const QPointer<TcpClient> client = m_serverLink;
    QMetaObject::invokeMethod(
        client, [client, references] { client->unsubcribeTagRefs(references); },
        Qt::QueuedConnection);
}

void PictureWindow::startBlinking(int intervalMs)
{
    // Without this a second start would leave two timers calling blinkObjects().
    stopBlinking();
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, &PictureWindow::blinkObjects);
    m_blinkTimer->start(intervalMs);
}

void PictureWindow::stopBlinking()
{
    delete m_blinkTimer;
    m_blinkTimer = nullptr;
}

bool PictureWindow::showsStationGraph() const
{
    return m_dataStore && m_dataStore->user().showStationGraph();
}

void PictureWindow::deleteStationToolbar()
{
    delete m_stationToolbar;
    m_stationToolbar = nullptr;
}

void PictureWindow::rebuildStationToolbar(QBoxLayout *row)
{
    // Done before the station is checked, so a picture that no longer has a station loses its old
    // bar too.
    deleteStationToolbar();
    if (m_stationNumber <= 0)
        return;
    m_stationToolbar =
        new StationToolbar(m_owner, m_stationNumber, m_pictureName, m_dataStore, m_iconSize, this);
    row->addWidget(m_stationToolbar);
}

void PictureWindow::addGraphPanel(StationGraph *graph, QBoxLayout *column)
{
    // No trend window registered a maker of station graphs.
    if (!graph)
        return;
    // Overwrites the pointer, so an earlier panel has to be taken out with removeGraphPanel()
    // first.
    m_graphPanel = new GraphPanel(this, graph);
    column->addLayout(m_graphPanel->row());
}

void PictureWindow::removeGraphPanel(QBoxLayout *column)
{
    if (!m_graphPanel)
        return;
    QHBoxLayout *row = m_graphPanel->row();
    QVBoxLayout *buttons = m_graphPanel->buttonColumn();
    // Runs from the end because deleting a button also takes its item out of the layout, which
    // would shift the items still to come. The stretch has no widget, and deleting null does
    // nothing.
    for (int i = buttons->count() - 1; i >= 0; --i)
        delete buttons->itemAt(i)->widget();
    // Goes before the panel, which is still asked for its graph here.
    delete m_graphPanel->graph();
    // Only detaches the row; deleting it afterwards also deletes the button column nested in it.
    column->removeItem(row);
    delete row;
    delete m_graphPanel;
    m_graphPanel = nullptr;
}

void PictureWindow::print()
{
    QWidget *picture = pictureWidget();
    if (!picture)
        return;
    QString title = m_pictureName;
    // A station picture is titled by its station, for example "12 North" for reference number 12
    // and name "North"; others keep the picture name.
    if (m_stationNumber > 0 && m_dataStore) {
        const StationEntry &entry = m_dataStore->station(QString::number(m_stationNumber));
        title = QString::number(entry.referenceNumber()) + QLatin1Char(' ') + entry.name();
    }
    // With the graph switched off for the user the page has no graph band, even if a panel exists,
    // and the picture gets the room.
    QWidget *graph = showsStationGraph() && m_graphPanel ? m_graphPanel->graph() : nullptr;
    PicturePage::print(this, title, picture, graph);
}

void PictureWindow::setIconSize(QSize iconSize)
{
    m_iconSize = std::max(0, iconSize.width());
}

void PictureWindow::setStationGraphVisible(bool bYesNo)
{
    if (showsStationGraph() && m_graphPanel)
        m_graphPanel->setGraphVisible(bYesNo);
}

void PictureWindow::toggleAutoRefresh(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setAutoRefresh(b);
}

void PictureWindow::LockPanY(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setLockPanY(b);
}

void PictureWindow::LockPanX(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setLockPanX(b);
}

void PictureWindow::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    GraphPanel::showSaveAnswer(this, fileName, iStatus);
}

void PictureWindow::updateRulerValue(int, float) {}

void PictureWindow::updateRulerValues(int, const QString &, const QString &) {}

void PictureWindow::changeTrendMinMax(int, const QString &, const QString &, bool) {}

void PictureWindow::setNewDates(const QDateTime &, const QDateTime &) {}

void PictureWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F5) {
        QWidget::keyPressEvent(event);
        return;
    }
    // F5 is taken even when no alarms can be opened, so it does not travel on to the parent.
    event->accept();
    if (m_stationNumber > 0 && m_activeAlarms)
        m_activeAlarms(m_stationNumber);
}

QString PictureWindow::statusTag(const char *field, int station)
{
    return QStringLiteral("COM.%1.%2").arg(threeDigits(station), QLatin1String(field));
}

tofObject *PictureWindow::createStatusRecord(const QString &tag, int station)
{
    auto *record = new tofObject(this);
    // The tag name holds just the station number; the status tag itself is followed through the
    // expression, such as "@COM.007.STAT".
    record->setTagName(QString::number(station));
    const QString expression = QLatin1Char('@') + tag;
    record->setAltTagName(expression);
    record->alfanumeric = 0;
    record->characters = picturewindow::statusCharacters;
    // Uses the store unchecked: createStatusRecords() has made sure that there is one.
    PictureObjectEvaluator::of(*m_dataStore)
        .registerObjectExpression(m_pictureName, expression, record);
    if (m_dataStore->hasTag(tag)) {
        m_dataStore->addTagReference(tag);
        // Only tags that got a reference are noted, so deleteStatusRecords() does not release one
        // that was never taken.
        m_statusTags.append(tag);
    }
    record->valueText = m_dataStore->getTagValue(tag);
    return record;
}

void PictureWindow::createStatusRecords(int station, int recordStation)
{
    // Existing records make a further call do nothing, so a change of station needs
    // deleteStatusRecords() first.
    if (!m_dataStore || station <= 0 || !m_statusRecords.isEmpty())
        return;
    const StationEntry &entry = m_dataStore->station(QString::number(station));
    QVector<const char *> fields;
    if (!entry.fieldTag(QStringLiteral("COMSTAT")).isEmpty())
        fields << "STAT";
    fields << "HIST"
           << "AVB";
    // The tag is built from `station`, while the record carries `recordStation`; the two may
    // differ. The field pointers are kept as they are, which holds because they are string
    // literals.
    for (const char *field : qAsConst(fields))
        m_statusRecords.append({field, createStatusRecord(statusTag(field, station), recordStation)});
}

tofObject *PictureWindow::statusRecord(const char *field) const
{
    for (const auto &record : m_statusRecords) {
        // Compares the text, not the pointer, so the caller may pass its own copy of the field
        // name.
        if (qstrcmp(record.first, field) == 0)
            return record.second;
    }
    return nullptr;
}

void PictureWindow::deleteStatusRecords()
{
    if (m_dataStore) {
        for (QString tag : qAsConst(m_statusTags)) {
            QString reference;
            m_dataStore->releaseTag(tag, reference);
        }
    }
    // Emptied even when the store is already gone, as there is then nothing to give the references
    // back to.
    m_statusTags.clear();
    for (const auto &record : qAsConst(m_statusRecords))
        delete record.second;
    m_statusRecords.clear();
}

void PictureWindow::leaveTab()
{
    if (auto *tab = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Detaches the picture first, since the tab would otherwise delete it as its child. The
        // tab itself goes later, from the event loop, in case one of its own events led here.
        tab->setWidget(nullptr);
        tab->deleteLater();
    }
    setWindowTitle(m_pictureName);
    // No tab looks after the window any more, so closing it has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
}
