// Copyright (c) Vistrel developers
#include "pictures/tofview/tofwidget.h"

#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "pictures/common/graphpanel.h"
#include "pictures/common/picturepage.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/logging.h"
#include "pictures/tofview/tofview.h"
#include "smarttrend/stationgraphs.h"
#include "stations/stationtoolbar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int hintSide = 180;
constexpr int minimumSide = 50;
constexpr int statusCharacters = 10;
constexpr int stationDigits = 3;
constexpr int noConnection = 0;
constexpr int passiveConnection = 99;
const QChar stationMark = QLatin1Char('#');

QString threeDigits(int number)
{
    return QStringLiteral("%1").arg(number, stationDigits, 10, QLatin1Char('0'));
}

QString comTag(const char *field, int station)
{
    return QStringLiteral("COM.%1.%2").arg(threeDigits(station), QLatin1String(field));
}

/// The lines of a text file, with a carriage return before each line feed taken off.
QStringList textLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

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
    : QWidget(mainWindow)
    , m_dataStore(dataStore)
    , m_mainWindow(mainWindow)
    , m_stationNumber(stationNumber)
    , m_pictureName(pictureName)
    , m_tcpClient(tcpClient)
    , m_registration(std::make_unique<WidgetRegistration>())
    , m_iconSize(std::max(0, iconSize))
    , m_hostView(hostView)
    , m_useSmartTrend(useSmartTrend)
{
    initTofViewResources();
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(0, 0, 0, 0);
    if (tcpClient)
        m_registration->reset(tcpClient, this);
    if (m_dataStore) {
        const int hash = m_pictureName.indexOf(stationMark);
        if (hash >= 0)
            m_stationNumber = m_pictureName.mid(hash + 1).toInt();
        const QString file = fileName();
        QByteArray bytes;
        if (m_dataStore->isFileCached(file) && m_dataStore->readCachedFile(file, true, bytes)) {
            receiveFile(file.toUpper(), bytes);
        } else if (m_tcpClient) {
            const QPointer<TcpClient> client = m_tcpClient;
            const qint16 reference = m_registration->widgetRef();
            const QString name = m_pictureName;
            QMetaObject::invokeMethod(
                client, [client, reference, name] { client->RequestPicture(reference, name); },
                Qt::QueuedConnection);
        }
        if (m_stationNumber > 0)
            createStationStatusObjects(m_stationNumber);
    }
    setFocusPolicy(Qt::StrongFocus);
}

tofWidget::~tofWidget()
{
    delete m_stationToolbar;
    m_stationToolbar = nullptr;
    if (m_blinkTimer)
        m_blinkTimer->stop();
    delete m_blinkTimer;
    m_blinkTimer = nullptr;
    // Answers that still arrive are dropped from here on.
    m_registration.reset();
    releasePictureTags();
    releaseStatusTags();
    delete m_statusObject;
    delete m_historyObject;
    delete m_availabilityObject;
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

QString tofWidget::fileName() const
{
    const int hash = m_pictureName.indexOf(stationMark);
    return hash >= 0 ? m_pictureName.left(hash) : m_pictureName;
}

void tofWidget::removeSubPicture(const QString &name)
{
    Q_UNUSED(name) // no caller embeds sub-pictures; there is nothing to hide
}

bool tofWidget::forgetSubPicture(const QString &name)
{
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
    const QStringList lines = textLines(QString::fromLatin1(picture));
    for (QString line : lines) {
        const bool namesFile = std::any_of(
            std::begin(fileKeys), std::end(fileKeys),
            [&line](const QLatin1String &key) { return line.contains(key, Qt::CaseInsensitive); });
        if (namesFile) {
            for (const QLatin1String &extension : extensions) {
                if (!line.contains(extension, Qt::CaseInsensitive))
                    continue;
                if (extension == QLatin1String(".WMF") || extension == QLatin1String(".EMF"))
                    line.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
                const int at = line.indexOf(extension == QLatin1String(".WMF") ||
                                                    extension == QLatin1String(".EMF")
                                                ? QLatin1String(".SVG")
                                                : extension,
                                            0, Qt::CaseInsensitive);
                const int equals = line.lastIndexOf(QLatin1Char('='));
                if (equals < at) {
                    const QString name = line.mid(equals + 1).trimmed().toUpper();
                    if (!name.isEmpty() && !containsName(files, name))
                        files.append(name);
                }
                break;
            }
        }
        if (stationNumber > 0 &&
            line.contains(QLatin1String("@SYSTEM.XXX.DG"), Qt::CaseInsensitive) &&
            !containsName(files, stationIni))
            files.append(stationIni);
    }
    return files;
}

void tofWidget::setIconSize(QSize iconSize)
{
    m_iconSize = std::max(0, iconSize.width());
}

void tofWidget::closeMe()
{
    if (m_hostView) {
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
    if (fileName.compare(this->fileName(), Qt::CaseInsensitive) != 0) {
        if (!Qb.isEmpty())
            m_dataStore->writeCachedFile(fileName, true, Qb);
        return;
    }
    if (!Qb.isEmpty() && !m_dataStore->isFileCached(fileName))
        m_dataStore->writeCachedFile(fileName, true, Qb);
    QStringList parts = partFileList(Qb, m_stationNumber);
    parts.erase(
        std::remove_if(parts.begin(), parts.end(),
                       [this](const QString &part) { return m_dataStore->isFileCached(part); }),
        parts.end());
    if (!parts.isEmpty() && m_tcpClient) {
        const QPointer<TcpClient> client = m_tcpClient;
        const qint16 reference = m_registration->widgetRef();
        const QString name = fileName;
        QMetaObject::invokeMethod(
            client,
            [client, reference, parts, name] {
                client->RequestFiles(reference, parts);
                client->RequestEndMarker(reference, name);
            },
            Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(this, &tofWidget::loadPicture3, Qt::QueuedConnection);
}

void tofWidget::loadPicture3()
{
    if (!m_dataStore)
        return;
    QByteArray bytes;
    const QString file = fileName();
    // A second end marker finds the picture built already.
    if (m_view || !m_dataStore->isFileCached(file) ||
        !m_dataStore->readCachedFile(file, true, bytes)) {
        updateConnectionIcon();
        return;
    }
    m_view = new TofView(m_tcpClient.data(), m_dataStore, this);
    QStringList tags;
    m_view->parseTof(bytes, m_pictureName, m_stationNumber, &tags, true);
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
    applyStationIni(tags);
    if (!tags.isEmpty())
        m_dataStore->restoreCachedTagValues(tags);
    m_view->evaluateObjects();
    if (!tags.isEmpty() && m_tcpClient) {
        const QPointer<TcpClient> client = m_tcpClient;
        QMetaObject::invokeMethod(
            client, [client, tags] { client->RequestTagRefs(tags); }, Qt::QueuedConnection);
    }

    const int station = m_stationNumber > 0 ? m_stationNumber : m_view->locationNumber();
    if (station > 0) {
        m_view->setActiveConnection(
            qint16(m_dataStore->station(QString::number(station)).thirdNumber()));
        if (m_stationNumber < 0)
            m_stationNumber = station;
    }
    if (m_stationNumber <= 0 && m_view->locationNumber() > 0)
        createStationStatusObjects(m_view->locationNumber());
    if (m_mainWindow && m_mainWindow->metaObject()->indexOfSignal("updateWidgets1()") >= 0)
        connect(m_mainWindow, SIGNAL(updateWidgets1()), m_view, SLOT(evaluateObjects()));

    delete m_pictureRow;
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

    delete m_blinkTimer;
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, &tofWidget::blinkObjects);
    m_blinkTimer->start(blinkIntervalMs);
    m_view->runOpenActions();
    QTimer::singleShot(settleDelayMs, this, &tofWidget::myUpdate);
    updateConnectionIcon();
}

void tofWidget::applyStationIni(QStringList &tags)
{
    if (m_stationNumber <= 0)
        return;
    const QString ini = QStringLiteral("DG%1.INI").arg(threeDigits(m_stationNumber));
    QByteArray bytes;
    if (!m_dataStore->isFileCached(ini) || !m_dataStore->readCachedFile(ini, true, bytes))
        return;
    const QString prefix = QStringLiteral("SYSTEM.%1.").arg(threeDigits(m_stationNumber));
    const QStringList lines = textLines(QString::fromLatin1(bytes));
    for (const QString &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 1)
            continue;
        const QString tag = prefix + line.left(equals).trimmed();
        if (tags.removeOne(tag))
            m_dataStore->processSubscription(tag, tag, line.mid(equals + 1).trimmed());
    }
}

bool tofWidget::showsStationGraph() const
{
    return m_dataStore && m_dataStore->user().showStationGraph();
}

QString tofWidget::graphName() const
{
    if (!showsStationGraph() || !m_view)
        return {};
    if (m_stationNumber > 0) {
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
    delete m_stationToolbar;
    m_stationToolbar = nullptr;
    if (m_stationNumber > 0) {
        m_stationToolbar = new StationToolbar(m_mainWindow, m_stationNumber, m_pictureName,
                                              m_dataStore, m_iconSize, this);
        m_pictureRow->addWidget(m_stationToolbar);
    }
    delete m_graphPanel;
    m_graphPanel = nullptr;
    const QString name = graphName();
    if (name.isEmpty())
        return;
    m_graphPanel = new GraphPanel(
        this, makeStationGraph(this, m_tcpClient.data(), m_dataStore, name, m_useSmartTrend,
                               m_stationNumber > 0 ? m_stationNumber : 0));
    m_columns->addLayout(m_graphPanel->row());
}

void tofWidget::print()
{
    if (!m_view)
        return;
    QString title = m_pictureName;
    if (m_stationNumber >= 1 && m_dataStore) {
        const StationEntry &entry = m_dataStore->station(QString::number(m_stationNumber));
        title = QString::number(entry.referenceNumber()) + QLatin1Char(' ') + entry.name();
    }
    QWidget *graph = showsStationGraph() && m_graphPanel ? m_graphPanel->graph() : nullptr;
    PicturePage::print(this, title, m_view, graph);
}

void tofWidget::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    GraphPanel::showSaveAnswer(this, fileName, iStatus);
}

void tofWidget::LockPanY(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setLockPanY(b);
}

void tofWidget::LockPanX(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setLockPanX(b);
}

void tofWidget::toggleAutoRefresh(bool b)
{
    if (m_graphPanel)
        m_graphPanel->setAutoRefresh(b);
}

void tofWidget::changeTrendMinMax(int, const QString &, const QString &, bool) {}

void tofWidget::updateRulerValue(int, float) {}

void tofWidget::setNewDates(const QDateTime &, const QDateTime &) {}

void tofWidget::updateRulerValues(int, const QString &, const QString &) {}

void tofWidget::setStationGraphVisible(bool bYesNo)
{
    if (showsStationGraph() && m_graphPanel)
        m_graphPanel->setGraphVisible(bYesNo);
}

void tofWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F5) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_stationNumber > 0 && m_activeAlarms)
        m_activeAlarms(m_stationNumber);
}

void tofWidget::becomeSeparateWindow()
{
    if (auto *tab = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        tab->setWidget(nullptr);
        tab->deleteLater();
    }
    const QRect picture = m_view->pictureRect();
    setWindowTitle(m_pictureName);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!m_hostView)
        setParent(m_mainWindow, Qt::Window);
    setGeometry(picture.x(), picture.y(), picture.width(), picture.height() + picture.y());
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
    // A main window being destroyed deletes its pictures; it is no main window by then.
    if (!m_mainWindow || m_mainWindow->metaObject()->indexOfSlot("updateProgressBar(int)") < 0)
        return;
    if (text.isEmpty())
        namedcall::invoke(m_mainWindow, "updateProgressBar", Qt::DirectConnection,
                          Q_ARG(int, percent));
    else
        namedcall::invoke(m_mainWindow, "initProgressBar", Qt::DirectConnection,
                          Q_ARG(QString, text), Q_ARG(int, percent));
}

void tofWidget::myUpdate()
{
    const QRect frame = geometry();
    setGeometry(frame.x(), frame.y(), frame.width() + 1, frame.height());
}

void tofWidget::createStationStatusObjects(int station)
{
    if (!m_dataStore || station <= 0)
        return;
    const StationEntry &entry = m_dataStore->station(QString::number(station));
    const float n = float(entry.numberValue());
    if (!entry.fieldTag(QStringLiteral("COMSTAT")).isEmpty() && !m_statusObject)
        m_statusObject = createStatusObject(comTag("STAT", station), n, n, entry.numberValue());
    addToUpdateList(QRectF(n, n, 0, 0));
    if (!m_historyObject)
        m_historyObject = createStatusObject(comTag("HIST", station), n, -n, entry.numberValue());
    addToUpdateList(QRectF(n, -n, 0, 0));
    if (!m_availabilityObject)
        m_availabilityObject =
            createStatusObject(comTag("AVB", station), -n, n, entry.numberValue());
    addToUpdateList(QRectF(-n, n, 0, 0));
}

tofObject *tofWidget::createStatusObject(const QString &tag, float x, float y, int station)
{
    auto *object = new tofObject(this);
    object->setTagName(QString::number(station));
    const QString expression = QLatin1Char('@') + tag;
    object->setAltTagName(expression);
    object->alfanumeric = 0;
    object->characters = statusCharacters;
    object->xl = x;
    object->yl = y;
    PictureObjectEvaluator::of(*m_dataStore)
        .registerObjectExpression(m_pictureName, expression, object);
    if (m_dataStore->hasTag(tag)) {
        m_dataStore->addTagReference(tag);
        m_statusTags.append(tag);
    }
    object->valueText = m_dataStore->getTagValue(tag);
    return object;
}

int tofWidget::statusValue() const
{
    return m_statusObject ? m_statusObject->valueText.toInt() : 0;
}

void tofWidget::addToUpdateList(QRectF r)
{
    if (r.x() != r.y() || !m_statusObject || !m_dataStore)
        return;
    const int station =
        m_stationNumber > 0 ? m_stationNumber : (m_view ? m_view->locationNumber() : 0);
    if (station <= 0 || m_dataStore->station(QString::number(station)).name().isEmpty())
        return;
    if (m_view) {
        m_view->setActiveConnection(qint16(statusValue()));
        m_view->addToUpdateList(m_view->pictureScene()->sceneRect());
    }
    updateConnectionIcon();
}

void tofWidget::updateConnectionIcon()
{
    QWidget *tab = parentWidget();
    if (!tab || tab->windowType() != Qt::SubWindow || !m_statusObject)
        return;
    const int status = statusValue();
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
        if (!m_dataStore->releaseTagWithValue(tag, reference, value))
            continue;
        if (subscribedAtServer(tag, reference))
            unsubscribe.append(reference);
        lastValues.insert(tag, value);
    }
    m_acquiredTags.clear();
    if (!lastValues.isEmpty())
        m_dataStore->cacheTagValues(lastValues);
    unsubscribe.removeDuplicates();
    if (!unsubscribe.isEmpty() && m_tcpClient) {
        const QPointer<TcpClient> client = m_tcpClient;
        QMetaObject::invokeMethod(
            client, [client, unsubscribe] { client->unsubcribeTagRefs(unsubscribe); },
            Qt::QueuedConnection);
    }
    m_dataStore->removeItemFromUpdateList(m_pictureName);
}

void tofWidget::releaseStatusTags()
{
    if (!m_dataStore)
        return;
    for (QString tag : qAsConst(m_statusTags)) {
        QString reference;
        m_dataStore->releaseTag(tag, reference);
    }
    m_statusTags.clear();
}
