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
#include "analysis/design/analysisfilenames.h"
#include "analysis/design/logging.h"
#include "data/dbmemory.h"
#include "maps/geoline.h"
#include "maps/geoobject.h"
#include "maps/geotext.h"
#include "maps/geotof.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QGraphicsLineItem>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QPen>

namespace {
const QLatin1Char nameSeparator('|');
const QLatin1String pictureMarker(".TOF");
const QLatin1String analysisMarker(".ANA");
constexpr int objectSide = 50;
constexpr int removedStatus = 1;
constexpr int notFoundStatus = -1;
constexpr int cannotRemoveStatus = -2;
constexpr int refusedStatus = -99;
constexpr int userErrorStatus = -1;

QString vistrelTitle()
{
    return QCoreApplication::translate("AnalyseToolDesign", "Vistrel");
}
} // namespace

QByteArray AnalyseToolDesignWidget::packed(const QByteArray &data) const
{
    return m_compression != 0 ? qCompress(data, m_compression) : data;
}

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

void AnalyseToolDesignWidget::responseAnalysisObjects(qint16 iCompressie, QByteArray baNames)
{
    if (!m_dataStore || baNames.isEmpty())
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baNames));
    if (text.isEmpty())
        return;
    for (const QString &name : text.split(nameSeparator)) {
        if (name.startsWith(QLatin1String("stored\\"), Qt::CaseInsensitive)) {
            if (analysisfilenames::isStoredAnalysis(name) && !m_analysisNames.contains(name))
                m_analysisNames.append(name);
            continue;
        }
        if (name.isEmpty())
            continue;
        QByteArray bytes;
        if (m_dataStore->isFileCached(name) && m_dataStore->readCachedFile(name, true, bytes))
            receiveFile(name, 0, bytes);
        else
            requestFile(name);
    }
}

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
            QMetaObject::invokeMethod(
                client, [client, ref, fileName] { client->RequestAnalysisEndMarker(ref, fileName); },
                Qt::QueuedConnection);
            return;
        }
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

void AnalyseToolDesignWidget::responseEndAnalysisMarker(QString fileName)
{
    if (fileName.isEmpty() || !m_dataStore || !m_dataStore->isFileCached(fileName))
        return;
    QByteArray data;
    if (!m_dataStore->readCachedFile(fileName, true, data))
        return;
    TofView view(m_registration.client(), m_dataStore, this);
    view.parseTof(data, fileName, 0, nullptr, false);
    std::unique_ptr<tofGroup> group(view.groupItems(true));
    if (!group)
        return;
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString pictureName = dot >= 1 ? fileName.left(dot) : fileName;
    const QSize size(int(group->xr), int(group->yr));
    const QIcon buttonIcon(group->toPixmap(objectSide, objectSide));
    const QIcon fullIcon(group->toPixmap(size.width(), size.height()));
    // A picture sent again renews its button instead of adding a second one.
    int id = m_objectIds.value(pictureName, 0);
    if (id > 0) {
        if (QAbstractButton *button = m_buttonGroup->button(id))
            button->setIcon(buttonIcon);
    } else {
        id = m_objectNames.size() + 2;
        addObjectButton(id, pictureName, buttonIcon);
    }
    m_objectNames.insert(id, pictureName);
    m_objectSizes.insert(id, size);
    m_objectIds.insert(pictureName, id);
    m_objectIcons.insert(id, fullIcon);
}

// Saving

QString AnalyseToolDesignWidget::analysisText() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("VERSIE=2") + crlf;
    geoObject view;
    view.setCoordinate(m_map->center());
    view.scale = float(m_map->zoomLevel());
    view.text = providerLine();
    if (m_ui->pbShowAlarms->isChecked())
        view.actions.append(QStringLiteral("SHOWALARMLIST"));
    text += view.toText();
    const auto coordinateOf = [this](const QPointF &scenePoint) {
        return m_map->screenPositionToCoordinate(m_map->mapFromScene(scenePoint));
    };
    for (QGraphicsItem *item : m_scene->items()) {
        if (item->type() == AnalyseItem::Type) {
            const auto *object = static_cast<const AnalyseItem *>(item);
            geoTof tof;
            tof.setCoordinate(coordinateOf(object->pos()));
            tof.setTopLeft(coordinateOf(object->pos()));
            tof.setBottomRight(coordinateOf(object->mapToScene(object->boundingRect().bottomRight())));
            tof.fileName = object->pictureName();
            tof.setPictureNumber(object->stationNumber);
            tof.scale = float(object->scale);
            text += tof.toText();
        } else if (item->type() == AnalyseTextItem::Type) {
            const auto *textItem = static_cast<const AnalyseTextItem *>(item);
            geoText shape;
            shape.setTopLeft(coordinateOf(textItem->pos()));
            shape.setBottomRight(coordinateOf(textItem->mapToScene(textItem->boundingRect().bottomRight())));
            shape.lineColor = textItem->defaultTextColor();
            const QFont font = textItem->font();
            shape.fontName = font.family();
            shape.fontSize = font.pointSize();
            shape.bold = font.weight() == QFont::Bold ? 1 : 0;
            shape.italic = font.style() != QFont::StyleNormal ? 1 : 0;
            shape.underlined = font.underline() ? 1 : 0;
            shape.text = textItem->toPlainText();
            text += shape.toText();
        } else if (item->type() == QGraphicsLineItem::Type) {
            const auto *lineItem = static_cast<const QGraphicsLineItem *>(item);
            geoLine shape;
            shape.setTopLeft(coordinateOf(lineItem->mapToScene(lineItem->line().p1())));
            shape.setBottomRight(coordinateOf(lineItem->mapToScene(lineItem->line().p2())));
            shape.lineColor = lineItem->pen().color();
            shape.lineStyle = int(lineItem->pen().style());
            shape.lineWidth = lineItem->pen().width();
            text += shape.toText();
        }
    }
    return text;
}

void AnalyseToolDesignWidget::save()
{
    if (!m_map)
        return;
    QString name;
    QString group;
    {
        AnalyseSave dialog(m_currentFileName, m_dataStore, this);
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        name = dialog.analysisName();
        group = dialog.groupPath();
    }
    if (name.isEmpty())
        return;
    const QString fileName = analysisfilenames::compose(group, name);
    if (m_analysisNames.contains(fileName, Qt::CaseInsensitive)
        && QMyMessageBox::question(this, vistrelTitle(), tr("Do you want to overwrite this file?"),
                                   QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::No)
        return;
    const QByteArray bytes = analysisText().toLatin1();
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    // Cached once the server confirms it (261 with status 1): a refused save must not leave
    // a copy that loads look up first.
    m_pendingSaves.insert(fileName, bytes);
    const QByteArray payload = packed(bytes);
    if (payload.isEmpty())
        return;
    const qint16 ref = m_registration.widgetRef();
    const quint16 userId = m_dataStore ? m_dataStore->userId() : 0;
    const qint16 compression = m_compression;
    QMetaObject::invokeMethod(
        client, [client, ref, userId, fileName, compression, payload] {
            client->requestSaveAnalyse(ref, userId, fileName, compression, payload);
        },
        Qt::QueuedConnection);
}

void AnalyseToolDesignWidget::responseSaveAnalyse(QString fileName, qint16 iStatus)
{
    const QByteArray saved = m_pendingSaves.take(fileName);
    if (iStatus == 1) {
        m_currentFileName = fileName;
        if (!m_analysisNames.contains(fileName, Qt::CaseInsensitive))
            m_analysisNames.append(fileName);
        if (m_dataStore && !saved.isEmpty()) {
            m_dataStore->removeCachedFile(fileName, true);
            m_dataStore->writeCachedFile(fileName, true, saved);
        }
        return;
    }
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

void AnalyseToolDesignWidget::loadAnalysis(const QString &fileName, const QByteArray &data)
{
    if (!m_dataStore->hasFile(fileName))
        m_dataStore->writeCachedFile(fileName, true, data);
    // The objects are read by the player's reader, which this window does not have yet.
    qCWarning(lcAnalysisDesign) << "analysis" << fileName << "kept in the cache; not read";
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
    files.removeAll(QString());
    const QString joined = files.join(nameSeparator);
    TcpClient *client = m_registration.client();
    if (joined.isEmpty() || !client)
        return;
    const QByteArray payload = packed(joined.toLatin1());
    if (payload.isEmpty())
        return;
    const qint16 ref = m_registration.widgetRef();
    const quint16 userId = m_dataStore ? m_dataStore->userId() : 0;
    const qint16 compression = m_compression;
    QMetaObject::invokeMethod(
        client, [client, ref, userId, compression, payload] {
            client->requestRemoveAnalysis(ref, userId, compression, payload);
        },
        Qt::QueuedConnection);
}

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
        if (separator < 1)
            continue;
        const QString name = record.left(separator);
        const int status = record.mid(separator + 1).toInt();
        QString problem;
        if (status == removedStatus) {
            m_analysisNames.removeOne(name);
            if (m_dataStore && m_dataStore->isFileCached(name))
                m_dataStore->removeCachedFile(name, true);
            removed += QLatin1Char('\n') + analysisfilenames::displayName(name);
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
