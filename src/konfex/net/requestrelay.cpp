// Copyright (c) Vistrel developers
#include "net/requestrelay.h"

#include "data/messagekind.h"
#include "data/privileges.h"

#include "net/logging.h"
#include "net/tcpclient.h"

#include "data/dbmemory.h"
#include "wire/compression.h"

namespace konfex {

namespace {

constexpr char pelgrinProgram[] = "PELGRIN";
constexpr char ciwInfoFile[] = "CIWInfo";
constexpr quint16 stationXmlMessage = 371;
/// The station document with its tags, unpacked; the server expects these values.
constexpr qint16 stationXmlWithTags = 1;
constexpr qint16 stationXmlUnpacked = -1;

} // namespace

RequestRelay::RequestRelay(DBMemory &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{}

RequestRelay::~RequestRelay() = default;

void RequestRelay::setLink(TcpClient *link, const Receivers &receivers)
{
    if (link != m_link)
        m_registered.clear();
    m_link = link;
    m_receivers = receivers;
}

TcpClient *RequestRelay::link() const
{
    return m_link;
}

bool RequestRelay::hasPrivilege(int privilege, int level) const
{
    return m_store.hasPrivilege(privilege, level);
}

bool RequestRelay::configurationActionsPending() const
{
    return m_actions.pending && m_actions.pending();
}

void RequestRelay::addOpenConfigurationAction()
{
    if (!m_actions.add)
        return;
    m_actions.add();
    emit pendingActionsChanged();
}

void RequestRelay::restartProgress()
{
    if (m_actions.restartProgress)
        m_actions.restartProgress();
}

void RequestRelay::announceRights()
{
    emit rightsChanged();
}

void RequestRelay::announcePendingActions()
{
    emit pendingActionsChanged();
}

void RequestRelay::message(const QString &text, int kind) const
{
    if (m_messages)
        m_messages(text, kind);
}

// The windows check the right before they send a change; it is checked here again, so that a
// window that forgets does not get through.
bool RequestRelay::mayChange(int privilege, const QString &what) const
{
    if (hasPrivilege(privilege, konfex::privilege::levelWrite))
        return true;
    qCWarning(lcKonfexLink) << "request refused: no write right on privilege" << privilege;
    message(tr("%1 not sent: you have no right to change it.").arg(what), messagekind::error);
    return false;
}

bool RequestRelay::carries(const QString &text, const QString &what) const
{
    // It would reach the server as "?".
    constexpr ushort lastLatin1 = 0xff;
    for (const QChar c : text) {
        if (c.unicode() > lastLatin1) {
            message(tr("%1 not sent: the text holds characters that the server cannot store "
                       "(%2).")
                        .arg(what, QString(c)),
                    messagekind::error);
            return false;
        }
    }
    return true;
}

bool RequestRelay::travels(const QString &text, const QString &what, QByteArray *bytes) const
{
    const int end = text.indexOf(QChar(0));
    const QString sent = end < 0 ? text : text.left(end);
    if (!carries(sent, what))
        return false;
    *bytes = wire::packPayload(m_compression, sent.toLatin1());
    return true;
}

bool RequestRelay::toLink(std::function<void(TcpClient &)> request) const
{
    TcpClient *link = m_link;
    if (!link)
        return false;
    QMetaObject::invokeMethod(
        link, [link, request = std::move(request)] { request(*link); }, Qt::QueuedConnection);
    return true;
}

bool RequestRelay::toReceiver(qint16 widgetRef, std::function<void(TcpClient &)> request) const
{
    if (!m_registered.contains(widgetRef)) {
        qCWarning(lcKonfexLink) << "request dropped: reference" << widgetRef
                                << "is not registered with the link at hand";
        return false;
    }
    return toLink(std::move(request));
}

qint16 RequestRelay::registerReceiver(QObject *receiver)
{
    if (!m_link)
        return 0;
    const qint16 widgetRef = m_link->registerWidget(receiver);
    m_registered.insert(widgetRef);
    return widgetRef;
}

void RequestRelay::unregisterReceiver(qint16 widgetRef)
{
    if (m_link && m_registered.remove(widgetRef))
        m_link->unregisterWidget(widgetRef);
}

bool RequestRelay::requestStationTags(quint16 stationRef)
{
    return toLink([ref = m_receivers.workArea, stationRef](TcpClient &link) {
        link.RequestStationTelegramsList(ref, stationRef, 0);
        link.RequestStationTagList(ref, stationRef, 0);
    });
}

bool RequestRelay::requestStationXml(quint16 stationRef)
{
    return toLink([ref = m_receivers.workArea, stationRef](TcpClient &link) {
        link.request3QInts(stationXmlMessage, ref, qint16(stationRef), stationXmlWithTags,
                           stationXmlUnpacked);
    });
}

bool RequestRelay::deleteStation(quint16 stationRef)
{
    if (!mayChange(privilege::stations, tr("Station deletion")))
        return false;
    if (!toLink([ref = m_receivers.tree, stationRef](TcpClient &link) {
            link.RequestDeleteStation(ref, stationRef);
        }))
        return false;
    addOpenConfigurationAction();
    return true;
}

bool RequestRelay::insertStation(const QString &station)
{
    const QString what = tr("New station");
    QByteArray bytes;
    if (!mayChange(privilege::stations, what) || !travels(station, what, &bytes))
        return false;
    if (!toLink([ref = m_receivers.workArea, level = m_compression, bytes](TcpClient &link) {
            link.RequestInsertStation(ref, level, bytes);
        }))
        return false;
    addOpenConfigurationAction();
    return true;
}

bool RequestRelay::updateStation(const QString &station)
{
    const QString what = tr("Station update");
    QByteArray bytes;
    if (!mayChange(privilege::stations, what) || !travels(station, what, &bytes))
        return false;
    if (!toLink([ref = m_receivers.workArea, level = m_compression, bytes](TcpClient &link) {
            link.RequestUpdateStation(ref, level, bytes);
        }))
        return false;
    addOpenConfigurationAction();
    return true;
}

bool RequestRelay::commandUpdateStation(const QString &stationList)
{
    const QString what = tr("Station list");
    QByteArray bytes;
    if (!mayChange(privilege::stationList, what) || !travels(stationList, what, &bytes))
        return false;
    return toLink([ref = m_receivers.workArea, level = m_compression, bytes](TcpClient &link) {
        link.CommandUpdateStation(ref, level, bytes);
    });
}

bool RequestRelay::sendStationAddress(const QString &address, const QByteArray &photo)
{
    const QString what = tr("Station address");
    QByteArray bytes;
    if (!mayChange(privilege::stations, what) || !travels(address, what, &bytes))
        return false;
    return toLink([ref = m_receivers.workArea, level = m_compression, bytes,
                   packedPhoto = wire::packPayload(m_compression, photo)](TcpClient &link) {
        link.CommandSendStationAddress(ref, level, bytes, packedPhoto);
    });
}

bool RequestRelay::requestPelgrinParam()
{
    return toLink([ref = m_receivers.mainWindow, level = m_compression](TcpClient &link) {
        link.requestProgramParamList(ref, level, QLatin1String(pelgrinProgram));
    });
}

bool RequestRelay::importTagList(qint16 stationRef, quint16 force, const QString &csvTagList)
{
    const QString what = tr("Tag list");
    QByteArray bytes;
    if (!mayChange(privilege::tags, what) || !travels(csvTagList, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, stationRef, force, level = m_compression,
                   bytes](TcpClient &link) {
        link.requestImportTagList(ref, stationRef, force, level, bytes);
    });
}

bool RequestRelay::enrollStations(const QString &stationList)
{
    const QString what = tr("Station list enrolment");
    QByteArray bytes;
    if (!mayChange(privilege::stationList, what) || !travels(stationList, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, user = quint16(m_store.userId()),
                   level = m_compression, bytes](TcpClient &link) {
        link.commandEnrollStation(ref, user, level, bytes);
    });
}

bool RequestRelay::requestCiwInfo()
{
    return toLink([ref = m_receivers.mainWindow, user = quint16(m_store.userId()),
                   level = m_compression](TcpClient &link) {
        link.requestCIWInfo(ref, user, level);
    });
}

bool RequestRelay::saveCiwInfo(const QString &ciwInfo)
{
    const QString what = tr("CIW information");
    QByteArray bytes;
    if (!mayChange(privilege::ciw, what) || !travels(ciwInfo, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, level = m_compression, bytes](TcpClient &link) {
        link.requestSaveCiwInfo(ref, QLatin1String(ciwInfoFile), level, bytes);
    });
}

bool RequestRelay::requestBlocking()
{
    return toLink([ref = m_receivers.mainWindow, level = m_compression](TcpClient &link) {
        link.requestBlokkeer(ref, level);
    });
}

bool RequestRelay::saveBlocking(const QString &rules)
{
    const QString what = tr("Block settings");
    QByteArray bytes;
    if (!mayChange(privilege::blockSettings, what) || !travels(rules, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, level = m_compression, bytes](TcpClient &link) {
        link.requestSaveBlokkeer(ref, level, bytes);
    });
}

bool RequestRelay::requestTemplateList()
{
    return toLink(
        [ref = m_receivers.workArea](TcpClient &link) { link.RequestTemplateList(ref, 0); });
}

bool RequestRelay::exportStationToXml(qint16 stationRef, const QString &fileName,
                                      qint16 whatToExport)
{
    return toLink(
        [ref = m_receivers.mainWindow, stationRef, fileName, whatToExport](TcpClient &link) {
            link.exportStationToXML(ref, stationRef, fileName, whatToExport);
        });
}

bool RequestRelay::requestDgIni(const QString &stationRef)
{
    return toLink([ref = m_receivers.mainWindow, level = m_compression, stationRef](
                      TcpClient &link) { link.requestDgIni(ref, level, stationRef); });
}

bool RequestRelay::saveDgIni(const QString &dgIni, const QString &dbRef)
{
    const QString what = tr("Sub station settings");
    QByteArray bytes;
    if (!mayChange(privilege::stationList, what) || !travels(dgIni, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, level = m_compression, dbRef,
                   bytes](TcpClient &link) { link.requestSaveDgIni(ref, level, dbRef, bytes); });
}

bool RequestRelay::uploadCiwFile(const QString &fileName, QByteArray bytes)
{
    if (!mayChange(privilege::ciw, tr("CIW information")))
        return false;
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return toLink([ref = m_receivers.mainWindow, fileName, level = m_compression,
                   payload = wire::packPayload(m_compression, bytes)](TcpClient &link) {
        link.requestSaveCiwInfo(ref, fileName, level, payload);
    });
}

bool RequestRelay::importStationBackup(const QString &sentName, qint16 position,
                                       quint16 whatToImport, const QByteArray &archive)
{
    if (!mayChange(privilege::stationImport, tr("Station backup")))
        return false;
    return toLink([ref = m_receivers.mainWindow, user = quint16(m_store.userId()), sentName,
                   position, whatToImport, archive](TcpClient &link) {
        link.RequestImportStationBackup(ref, user, sentName, position, whatToImport, 0, archive);
    });
}

bool RequestRelay::sendTemplateFile(const QString &templateName, const QString &fileName,
                                    const QByteArray &archive)
{
    if (!mayChange(privilege::uploadTemplate, tr("Template")))
        return false;
    return toLink([ref = m_receivers.mainWindow, templateName, fileName, archive](
                      TcpClient &link) {
        link.RequestSendTemplateFile(ref, templateName, fileName, 0, archive);
    });
}

bool RequestRelay::requestGroupList(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestGroupList(widgetRef); });
}

bool RequestRelay::requestAllGroupTypes(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestAllGroupTypes(widgetRef); });
}

bool RequestRelay::requestActionList(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestActionList(widgetRef); });
}

bool RequestRelay::requestAllUsers(qint16 widgetRef)
{
    return toReceiver(widgetRef, [widgetRef](TcpClient &link) { link.RequestAllUsers(widgetRef); });
}

bool RequestRelay::requestOneUser(qint16 widgetRef, quint16 userId)
{
    return toReceiver(widgetRef,
                      [widgetRef, userId](TcpClient &link) { link.RequestOneUser(widgetRef, userId); });
}

bool RequestRelay::requestUserAccountTypes(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestUserAccountTypes(widgetRef); });
}

bool RequestRelay::requestAccountPrivileges(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestAccountPrivileges(widgetRef); });
}

bool RequestRelay::requestEndMarker(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestEndTrendMarker(widgetRef); });
}

bool RequestRelay::updateUser(qint16 widgetRef, quint16 action, const QString &user)
{
    const QString what = tr("User");
    if (!mayChange(privilege::userSettings, what) || !carries(user, what))
        return false;
    return toReceiver(widgetRef, [widgetRef, action, user](TcpClient &link) {
        link.RequestUpdateUser(widgetRef, action, user);
    });
}

bool RequestRelay::removeUser(qint16 widgetRef, quint16 userId)
{
    if (!mayChange(privilege::userSettings, tr("User removal")))
        return false;
    return toReceiver(widgetRef, [widgetRef, userId](TcpClient &link) {
        link.RequestRemoveUser(widgetRef, userId);
    });
}

bool RequestRelay::updateAccountType(qint16 widgetRef, qint16 action, const QString &accountType)
{
    const QString what = tr("Account type");
    if (!mayChange(privilege::userSettings, what) || !carries(accountType, what))
        return false;
    return toReceiver(widgetRef, [widgetRef, action, accountType](TcpClient &link) {
        link.RequestUpdateAccountType(widgetRef, action, accountType);
    });
}

bool RequestRelay::updateGroup(qint16 widgetRef, quint16 action, const QString &group)
{
    const QString what = tr("Group");
    if (!mayChange(privilege::userSettings, what) || !carries(group, what))
        return false;
    return toReceiver(widgetRef, [widgetRef, action, group](TcpClient &link) {
        link.RequestUpdateGroup(widgetRef, action, group);
    });
}

bool RequestRelay::removeGroup(qint16 widgetRef, const QString &groupRef)
{
    if (!mayChange(privilege::userSettings, tr("Group removal")))
        return false;
    return toReceiver(widgetRef, [widgetRef, groupRef](TcpClient &link) {
        link.RequestRemoveGroup(widgetRef, groupRef);
    });
}

} // namespace konfex
