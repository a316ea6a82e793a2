// Copyright (c) Vistrel developers
// The designer's exchanges with the server: the list of analysis objects, the station
// pictures that become object buttons, and saving, loading and removing analyses.
#include "analysis/design/analysetooldesignwidget.h"

#include "ui_analysetooldesign.h"

#include "analysis/design/analysefileremove.h"
#include "analysis/design/analyseitem.h"
#include "analysis/design/analyseload.h"
#include "analysis/design/analysesave.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/logging.h"
#include "data/dbmemory.h"
#include "analysis/analysisfile.h"
#include "analysis/analysisreader.h"
#include "maps/geoobject.h"
#include "maps/geotof.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"
#include "ui/fieldtable.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QGraphicsLineItem>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QPen>

#include <cmath>

namespace {
const QLatin1Char nameSeparator('|');
const QLatin1String pictureMarker(".TOF");
const QLatin1String analysisMarker(".ANA");
// Side in pixels of a button's picture, and also the size of a placed station whose picture is not
// known.
constexpr int objectSide = 50;
constexpr int unscaledPercent = 100;
constexpr int removedStatus = 1;
constexpr int notFoundStatus = -1;
constexpr int cannotRemoveStatus = -2;
constexpr int refusedStatus = -99;
// Belongs to the reply to a save. The same number means "not found" in the reply to a removal, so
// the two sets must not be mixed.
constexpr int userErrorStatus = -1;

QString vistrelTitle()
{
    return QCoreApplication::translate("AnalyseToolDesign", "Vistrel");
}
} // namespace

// Level 0 sends the bytes as they are. The level travels with the payload in sendPayload, since
// the bytes alone do not tell the receiver whether to unpack them.
QByteArray AnalyseToolDesignWidget::packed(const QByteArray &data) const
{
    return m_compression != 0 ? qCompress(data, m_compression) : data;
}

// Packs the data and has the given request run by the client. Nothing is sent without a client or
// with an empty payload, and the caller is not told.
void AnalyseToolDesignWidget::sendPayload(const QByteArray &data, const PayloadRequest &request)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const QByteArray payload = packed(data);
    if (payload.isEmpty())
        return;
    const qint16 ref = m_registration.widgetRef();
    const quint16 userId = m_dataStore ? m_dataStore->userId() : 0;
    const qint16 compression = m_compression;
    // Runs later, in the client's own thread, so everything is captured by value and the widget
    // itself is not used there. With the client as context, the call is dropped if the client is
    // destroyed first.
    QMetaObject::invokeMethod(
        client,
        [client, ref, userId, compression, payload, request] {
            request(*client, ref, userId, compression, payload);
        },
        Qt::QueuedConnection);
}

// Queued to the client in the same way as sendPayload. Requests made one after another are
// therefore carried out in that order, which receiveFile counts on.
void AnalyseToolDesignWidget::requestFile(const QString &name)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 ref = m_registration.widgetRef();
    const qint16 compression = m_compression;
    QMetaObject::invokeMethod(
        client, [client, ref, compression, name] {
            client->requestAnalyseFile(ref, compression, name);
        },
        Qt::QueuedConnection);
}

// Sorts the server's list of names. Those under "stored\" are analyses and are merely listed for
// the dialogs; the others are files, fetched at once from the cache or the server.
void AnalyseToolDesignWidget::responseAnalysisObjects(qint16 iCompressie, QByteArray baNames)
{
    if (!m_dataStore || baNames.isEmpty())
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baNames));
    if (text.isEmpty())
        return;
    for (const QString &name : text.split(nameSeparator)) {
        if (name.startsWith(QLatin1String("stored\\"), Qt::CaseInsensitive)) {
            if (analysisfile::isListedAnalysis(name) && !m_analysisNames.contains(name))
                m_analysisNames.append(name);
            continue;
        }
        if (name.isEmpty())
            continue;
        QByteArray bytes;
        // Cached bytes take the same path as a file from the server, with compression 0 because
        // receiveFile stores them unpacked. A cached file that cannot be read is requested again.
        if (m_dataStore->isFileCached(name) && m_dataStore->readCachedFile(name, true, bytes))
            receiveFile(name, 0, bytes);
        else
            requestFile(name);
    }
}

// Sorts a file by the marker in its name: a picture is stored and turned into a button once its
// parts are there, an analysis is opened, and other files go into the cache as possible parts.
void AnalyseToolDesignWidget::receiveFile(QString fileName, qint16 iCompressie, QByteArray ba)
{
    if (!m_dataStore || ba.isEmpty())
        return;
    const QByteArray data = wire::unpackPayload(iCompressie, ba);
    if (data.isEmpty())
        return;
    if (fileName.contains(pictureMarker, Qt::CaseInsensitive)) {
        if (!m_dataStore->isFileCached(fileName))
            m_dataStore->writeCachedFile(fileName, true, data);
        // A picture can refer to further files. Those already in the cache are dropped from the
        // list, leaving the ones still to be fetched.
        QStringList parts = referencedFiles(data);
        parts.erase(std::remove_if(parts.begin(), parts.end(),
                                   [this](const QString &part) {
                                       return m_dataStore->isFileCached(part);
                                   }),
                    parts.end());
        TcpClient *client = m_registration.client();
        if (!parts.isEmpty() && client) {
            for (const QString &part : qAsConst(parts))
                requestFile(part);
            const qint16 ref = m_registration.widgetRef();
            // Posted after the part requests. Queued calls to one object run in order, so the
            // marker request leaves last, behind the files the picture needs.
            QMetaObject::invokeMethod(
                client, [client, ref, fileName] { client->RequestAnalysisEndMarker(ref, fileName); },
                Qt::QueuedConnection);
            return;
        }
        // Nothing left to fetch, or no client to fetch it with: the end marker is handled locally.
        // It is queued, so the button is made after this call and a running loop over names have
        // finished.
        QMetaObject::invokeMethod(
            this, [this, fileName] { responseEndAnalysisMarker(fileName); }, Qt::QueuedConnection);
        return;
    }
    if (fileName.contains(analysisMarker, Qt::CaseInsensitive)) {
        loadAnalysis(fileName, data);
        return;
    }
    m_dataStore->writeCachedFile(fileName, true, data);
}

// Draws a picture from the cache and makes or renews its object button. The name, size, icon and
// id are kept in maps from which placeLoadedStation takes them when an analysis is opened.
void AnalyseToolDesignWidget::responseEndAnalysisMarker(QString fileName)
{
    if (fileName.isEmpty() || !m_dataStore || !m_dataStore->isFileCached(fileName))
        return;
    QByteArray data;
    if (!m_dataStore->readCachedFile(fileName, true, data))
        return;
    // The view serves only to parse the picture and is gone at the end of the call; the group
    // taken from it is owned and freed here.
    TofView view(m_registration.client(), m_dataStore, this);
    view.parseTof(data, fileName, 0, nullptr, false);
    std::unique_ptr<tofGroup> group(view.groupItems(true));
    if (!group)
        return;
    const int dot = fileName.indexOf(QLatin1Char('.'));
    // Cut at the first dot, so "pump.TOF" becomes "pump". placeLoadedStation cuts in the same way;
    // if the two differed, a loaded station would not find its picture.
    const QString pictureName = dot >= 1 ? fileName.left(dot) : fileName;
    // Saturated: a picture's size is whatever its file says.
    const QSize size(tofObject::truncated(group->xr), tofObject::truncated(group->yr));
    // Two sizes are drawn: a small one for the button and one in the picture's own size for the
    // objects placed on the map.
    const QIcon buttonIcon(group->toPixmap(objectSide, objectSide));
    const QIcon fullIcon(group->toPixmap(size.width(), size.height()));
    // A picture sent again renews its button instead of adding a second one.
    int id = m_objectIds.value(pictureName, 0);
    if (id > 0) {
        if (QAbstractButton *button = m_buttonGroup->button(id))
            button->setIcon(buttonIcon);
    } else {
        // Ids start at 2 and follow the number of known pictures: with three known, the next is 5.
        // 0 must stay unused, because the lookup above returns it for an unknown name.
        id = m_objectNames.size() + 2;
        addObjectButton(id, pictureName, buttonIcon);
    }
    m_objectNames.insert(id, pictureName);
    m_objectSizes.insert(id, size);
    m_objectIds.insert(pictureName, id);
    m_objectIcons.insert(id, fullIcon);
}

// Saving

QByteArray AnalyseToolDesignWidget::analysisText() const
{
    analysisfile::View view;
    view.centre = m_map->center();
    view.zoom = float(m_map->zoomLevel());
    view.providerLine = providerLine();
    view.showAlarmList = m_ui->pbShowAlarms->isChecked();
    analysisfile::Writer writer(view);
    // The way back from scenePosition: from the scene into the map item, and from there to a
    // coordinate. Positions are stored as places on earth, so they hold at another zoom or window
    // size.
    const auto coordinateOf = [this](const QPointF &scenePoint) {
        return m_map->screenPositionToCoordinate(m_map->mapFromScene(scenePoint));
    };
    // items() gives the topmost object first. loadAnalysis depends on this order to rebuild the
    // stack.
    for (const QGraphicsItem *item : m_scene->items()) {
        switch (item->type()) {
        case AnalyseItem::Type: {
            const auto *object = static_cast<const AnalyseItem *>(item);
            writer.addStation({coordinateOf(object->pos()), object->pictureName(),
                               object->stationNumber, object->scale});
            break;
        }
        case AnalyseTextItem::Type: {
            const auto *text = static_cast<const AnalyseTextItem *>(item);
            writer.addText({coordinateOf(text->pos()), text->defaultTextColor(), text->font(),
                            text->toPlainText()});
            break;
        }
        case QGraphicsLineItem::Type: {
            const auto *line = static_cast<const QGraphicsLineItem *>(item);
            const QPen pen = line->pen();
            // A line's ends are in its own coordinates, which do not change when it is dragged. A
            // line from (0,0) to (10,0) moved by (5,5) has to be saved from (5,5) to (15,5), hence
            // mapToScene.
            writer.addLine({coordinateOf(line->mapToScene(line->line().p1())),
                            coordinateOf(line->mapToScene(line->line().p2())), pen.color(),
                            int(pen.style()), pen.width()});
            break;
        }
        // The map is an item of the scene too and ends up here, as do other items the file has no
        // record for.
        default:
            break;
        }
    }
    return writer.bytes();
}

fieldcheck::Rule AnalyseToolDesignWidget::textRule()
{
    // The file keeps a text on one line, its breaks as blanks, in Latin-1.
    return fieldcheck::Rule::text(tr("Text"), fieldtable::longestText, false, QString());
}

// Returns the reason for the first text that breaks the rule, counted from the top of the stack,
// or an empty string if there is none.
QString AnalyseToolDesignWidget::textRefusal() const
{
    const fieldcheck::Rule rule = textRule();
    for (const QGraphicsItem *item : m_scene->items()) {
        if (item->type() != AnalyseTextItem::Type)
            continue;
        const QString text = static_cast<const AnalyseTextItem *>(item)->toPlainText();
        if (const QString refusal = fieldtable::lineRefusal(rule, text); !refusal.isEmpty())
            return refusal;
    }
    return {};
}

// Asks for a name, writes the analysis and sends it. The name list and the current name change
// later, in responseSaveAnalyse, when the server has confirmed.
void AnalyseToolDesignWidget::save()
{
    if (!m_map)
        return;
    // Checked before the name is asked: a text the file cannot hold would be garbled.
    if (const QString refusal = textRefusal(); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, vistrelTitle(), tr("The analysis was not saved. %1").arg(refusal));
        return;
    }
    QString name;
    QString group;
    {
        // The dialog lives in its own block, so it is gone before the question about overwriting
        // appears.
        AnalyseSave dialog(m_currentFileName, m_dataStore, this);
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        name = dialog.analysisName();
        group = dialog.groupPath();
    }
    if (name.isEmpty())
        return;
    const QString fileName = analysisfile::fileName(group, name);
    // Compared without regard to case, so a name that differs from a listed one in capitals alone
    // still brings up the question.
    if (m_analysisNames.contains(fileName, Qt::CaseInsensitive)
        && QMyMessageBox::question(this, vistrelTitle(), tr("Do you want to overwrite this file?"),
                                   QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::No)
        return;
    const QByteArray bytes = analysisText();
    // Tested before the bytes are set aside: without a client no reply would come to take them out
    // of m_pendingSaves again.
    if (!m_registration.client())
        return;
    // Cached once the server confirms it (261 with status 1): a refused save must not leave
    // a copy that loads look up first.
    m_pendingSaves.insert(fileName, bytes);
    sendPayload(bytes, [fileName](TcpClient &link, qint16 ref, quint16 userId, qint16 level,
                                  const QByteArray &payload) {
        link.requestSaveAnalyse(ref, userId, fileName, level, payload);
    });
}

// Closes a save. The waiting bytes are taken out whatever the status, so a refused version is not
// kept.
void AnalyseToolDesignWidget::responseSaveAnalyse(QString fileName, qint16 iStatus)
{
    const QByteArray saved = m_pendingSaves.take(fileName);
    if (iStatus == 1) {
        m_currentFileName = fileName;
        if (!m_analysisNames.contains(fileName, Qt::CaseInsensitive))
            m_analysisNames.append(fileName);
        // The old copy is removed before the new one is written. With no bytes waiting under this
        // name the cache stays as it is.
        if (m_dataStore && !saved.isEmpty()) {
            m_dataStore->removeCachedFile(fileName, true);
            m_dataStore->writeCachedFile(fileName, true, saved);
        }
        return;
    }
    // Statuses above 1 are passed over without a message; 0 and below are errors.
    if (iStatus > 1)
        return;
    const QString text = iStatus == 0                 ? tr("General error while saving ")
                         : iStatus == userErrorStatus ? tr("User error while saving ")
                                                      : tr("File error while saving ");
    QMyMessageBox::critical(this, vistrelTitle(), text + fileName, QMessageBox::Ok);
    const int index = m_analysisNames.indexOf(fileName);
    if (index >= 0)
        m_analysisNames.removeAt(index);
}

// Loading

void AnalyseToolDesignWidget::load()
{
    QString name;
    {
        AnalyseLoad dialog(m_analysisNames, m_dataStore, this);
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        name = dialog.selectedFile();
    }
    if (name.isEmpty())
        return;
    QByteArray bytes;
    if (m_dataStore && m_dataStore->isFileCached(name)
        && m_dataStore->readCachedFile(name, true, bytes))
        receiveFile(name, 0, bytes);
    else
        requestFile(name);
}

// Replaces the whole scene by the analysis. Objects are placed by coordinate, so the map has to
// exist before them. m_dataStore is used without a test; receiveFile has checked it.
void AnalyseToolDesignWidget::loadAnalysis(const QString &fileName, const QByteArray &data)
{
    if (!m_dataStore->hasFile(fileName))
        m_dataStore->writeCachedFile(fileName, true, data);
    // The map goes first, because clear() deletes the items still in the scene and would leave
    // m_map pointing at a deleted one.
    if (m_map) {
        m_scene->removeItem(m_map);
        delete m_map;
        m_map = nullptr;
    }
    m_scene->clear();
    // Read without a store: the designer places the objects, it does not evaluate them.
    const AnalysisContents contents = readAnalysis(data, fileName, 0, nullptr, nullptr, nullptr);
    m_ui->pbShowAlarms->setChecked(contents.showAlarmList);
    const geoObject &view = *contents.view;
    // The file's own zoom, also where its centre is unset.
    applyProvider(view.text, viewCentre(view), std::trunc(view.scale));
    // Without a map no coordinate can be turned into a position, so the scene stays empty and the
    // current file name keeps its old value.
    if (!m_map)
        return;
    // Saving writes the objects from the top of the stack down: placed from the last one on,
    // they stack as they were saved, and the next save writes them in the same order.
    for (auto it = contents.objects.crbegin(); it != contents.objects.crend(); ++it) {
        const std::unique_ptr<geoObject> &object = *it;
        switch (object->kind) {
        case tofObject::TextKind:
            placeLoadedText(*object);
            break;
        case tofObject::LineKind:
            placeLoadedLine(*object);
            break;
        case tofObject::MapPictureKind:
            placeLoadedStation(static_cast<const geoTof &>(*object));
            break;
        default:
            break;
        }
    }
    m_currentFileName = fileName;
}

// Turns a coordinate into a scene position through the map as it stands now. Centre and zoom must
// be set beforehand, which applyProvider does. Needs a map.
QPointF AnalyseToolDesignWidget::scenePosition(const QGeoCoordinate &coordinate) const
{
    return m_map->mapToScene(m_map->coordinateToScreenPosition(coordinate));
}

void AnalyseToolDesignWidget::placeLoadedText(const geoObject &object)
{
    QFont font(object.fontName);
    // A font accepts only a point size above 0; with none in the file the default size stays.
    if (object.fontSize > 0)
        font.setPointSize(object.fontSize);
    font.setWeight(object.bold > 0 ? QFont::Bold : QFont::Normal);
    font.setItalic(object.italic > 0);
    font.setUnderline(object.underlined > 0);
    m_scene->addText(object.text, scenePosition(object.topLeft()), font, object.lineColor);
}

void AnalyseToolDesignWidget::placeLoadedLine(const geoObject &object)
{
    // A style outside Qt's range, from no pen to custom dashes, is drawn solid rather than cast to
    // a value the enum lacks.
    const bool knownStyle = object.lineStyle >= Qt::NoPen && object.lineStyle <= Qt::CustomDashLine;
    auto *line = new QGraphicsLineItem(
        QLineF(scenePosition(object.topLeft()), scenePosition(object.bottomRight())));
    // A negative width becomes 0, which Qt draws as a line one pixel wide. The ends are already
    // scene positions, so the item itself stays at the origin.
    line->setPen(QPen(QBrush(object.lineColor), std::max(object.lineWidth, 0),
                      knownStyle ? Qt::PenStyle(object.lineStyle) : Qt::SolidLine));
    line->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    m_scene->addItem(line);
}

// Places a station with the picture of its object button. A picture not yet known gets id 0 and
// the map symbol at 50 by 50, so the station is still placed and saved again.
void AnalyseToolDesignWidget::placeLoadedStation(const geoTof &object)
{
    QString pictureName = object.fileName;
    const int dot = pictureName.indexOf(QLatin1Char('.'));
    if (dot > 0)
        pictureName.truncate(dot);
    // A picture without a tool yet stands as the map symbol.
    QIcon icon(QStringLiteral(":/kaart"));
    QSize size(objectSide, objectSide);
    const int id = m_objectIds.value(pictureName, 0);
    if (id > 0) {
        icon = m_objectIcons.value(id, icon);
        size = m_objectSizes.value(id, size);
    }
    auto *item = new AnalyseItem(id, icon, size.width(), size.height(), pictureName, m_itemMenu);
    item->setPos(scenePosition(object.coordinate()));
    item->stationNumber = object.pictureNumber();
    item->scale = int(object.scale); // the reader holds it to the percentages offered
    int width = 0;
    int height = 0;
    // At a scale other than 100 the picture is asked for in that size. If none can be made, the
    // item keeps the unscaled picture but still carries its scale, which is saved with it.
    if (item->scale != unscaledPercent && !pictureName.isEmpty() &&
        miniPictureIcon(pictureName, item->scale, icon, width, height))
        item->setPicture(icon, width, height);
    m_scene->addItem(item);
}

// Removing

void AnalyseToolDesignWidget::deleteFile()
{
    if (m_analysisNames.isEmpty())
        return;
    QStringList files;
    {
        AnalyseFileRemove dialog(m_analysisNames, this);
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        files = dialog.checkedFiles();
    }
    // An empty name would put an empty entry between two separators in the joined list.
    files.removeAll(QString());
    const QString joined = files.join(nameSeparator);
    if (joined.isEmpty())
        return;
    sendPayload(joined.toLatin1(), [](TcpClient &link, qint16 ref, quint16 userId, qint16 level,
                                      const QByteArray &payload) {
        link.requestRemoveAnalysis(ref, userId, level, payload);
    });
}

// Reads records of a name and a status. "a.ANA;1|b.ANA;-1" takes a off the list and out of the
// cache, and reports b as not found.
void AnalyseToolDesignWidget::responseRemoveAnalysis(qint16 iCompressie, QByteArray baNames)
{
    if (baNames.isEmpty())
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baNames));
    if (text.isEmpty())
        return;
    QString removed;
    for (const QString &record : text.split(nameSeparator)) {
        const int separator = record.indexOf(QLatin1Char(';'));
        // Skips a record without a semicolon, and one that starts with it and so has no name.
        if (separator < 1)
            continue;
        const QString name = record.left(separator);
        // A status that is no number reads as 0 and is reported as a general error.
        const int status = record.mid(separator + 1).toInt();
        QString problem;
        if (status == removedStatus) {
            m_analysisNames.removeOne(name);
            if (m_dataStore && m_dataStore->isFileCached(name))
                m_dataStore->removeCachedFile(name, true);
            // Successes are gathered into one message at the end, while a failure is shown at once
            // with its own reason.
            removed += QLatin1Char('\n') + analysisfile::displayName(name);
            continue;
        }
        if (status > removedStatus)
            continue;
        if (status == notFoundStatus)
            problem = tr("File not found: ");
        else if (status == cannotRemoveStatus || status == refusedStatus)
            problem = tr("File can't be removed: ");
        else
            problem = tr("General error removing: ");
        QMyMessageBox::critical(this, vistrelTitle(), problem + name, QMessageBox::Ok);
    }
    if (!removed.isEmpty())
        QMyMessageBox::information(this, vistrelTitle(),
                                   tr("Successfully removed the following file(s): ") + removed,
                                   QMessageBox::Ok);
}
