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

// Turns the windows' requests into queued calls on the TcpClient that setLink hands over. A change
// first passes mayChange, its text then passes carries or travels, and toLink or toReceiver posts
// the call; a false return means that nothing was posted. Some requests name a fixed receiver from
// m_receivers, the others a reference that registerReceiver gave out for the link at hand. setLink
// must therefore come first, and after a change of link the windows have to register again before
// they can ask.
constexpr char pelgrinProgram[] = "PELGRIN";
constexpr char ciwInfoFile[] = "CIWInfo";
constexpr quint16 stationXmlMessage = 371;
/// The station document with its tags, unpacked; the server expects these values.
constexpr qint16 stationXmlWithTags = 1;
constexpr qint16 stationXmlUnpacked = -1;
constexpr quint16 templateFileMessage = 377;
constexpr quint16 configurationActionsMessage = 373;
/// The server keeps station links packed at zlib's default level, whatever the ini file says.
constexpr qint16 stationLinkLevel = -1;
/// The backup archives go out as they are read: they are zip files already.
constexpr qint16 archiveUnpacked = 0;
constexpr qint16 loggingToFile = 1;
constexpr qint16 loggingOff = 0;

} // namespace

// The store is held by reference and must outlive the relay: rights and the user number are read
// from it at each request.
RequestRelay::RequestRelay(DBMemory &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{}

RequestRelay::~RequestRelay() = default;

// Called again with the same link, it only replaces the receivers: registrations, the lost state
// and the signal connection stay as they are.
void RequestRelay::setLink(TcpClient *link, const Receivers &receivers)
{
    if (link != m_link) {
        // These references were given out by the old link. Kept, they would let toReceiver send
        // the new link a number it never gave out.
        m_registered.clear();
        // The old client may report its end after the change; still connected, it would mark the
        // new link as lost.
        if (m_link)
            disconnect(m_link, &TcpClient::connectionEnded, this, &RequestRelay::loseLink);
        // Read before m_linkLost is overwritten: windows that were already told of the old link's
        // end are not told a second time.
        const bool lost = !m_linkLost;
        m_link = link;
        m_linkLost = !link;
        // Told after the new link is at hand, so that a window stops waiting on the old one
        // and may ask the new one at once.
        if (lost)
            emit linkLost();
        if (link)
            connect(link, &TcpClient::connectionEnded, this, &RequestRelay::loseLink);
    }
    m_receivers = receivers;
}

// Runs when the client reports its end. The flag keeps linkLost to one signal for a link, whether
// connectionEnded comes twice or setLink replaces the link afterwards. m_link is left as it is, so
// a link at hand does not mean a live connection.
void RequestRelay::loseLink()
{
    if (m_linkLost)
        return;
    m_linkLost = true;
    emit linkLost();
}

TcpClient *RequestRelay::link() const
{
    return m_link;
}

// False both without a link and with one whose connection has ended.
bool RequestRelay::isConnected() const
{
    return m_link && m_link->isConnected();
}

bool RequestRelay::hasPrivilege(int privilege, int level) const
{
    return m_store.hasPrivilege(privilege, level);
}

// Without a callback to ask, nothing counts as pending.
bool RequestRelay::configurationActionsPending() const
{
    return m_actions.pending && m_actions.pending();
}

// deleteStation, insertStation and updateStation call this after toLink has accepted their
// request, so a refused request adds no open action. Without an add callback the signal stays out
// too, as nothing has changed.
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

// Only emits: hasPrivilege asks the store anew each time, so the relay holds no copy of the rights
// that would have to be renewed first.
void RequestRelay::announceRights()
{
    emit rightsChanged();
}

// Emits without adding an action, unlike addOpenConfigurationAction.
void RequestRelay::announcePendingActions()
{
    emit pendingActionsChanged();
}

// Without a message callback the text is dropped; callers still learn of the refusal from the
// false return of the request itself.
void RequestRelay::message(const QString &text, int kind) const
{
    if (m_messages)
        m_messages(text, kind);
}

// The windows check the right before they send a change; it is checked here again, so that a
// window that forgets does not get through.
bool RequestRelay::mayChange(int privilege, const QString &what) const
{
    // The caller's words in what open the refusal, as in "Station update not sent: ...", so they
    // must read as the start of a sentence.
    if (hasPrivilege(privilege, konfex::privilege::levelWrite))
        return true;
    qCWarning(lcKonfexLink) << "request refused: no write right on privilege" << privilege;
    message(tr("%1 not sent: you have no right to change it.").arg(what), messagekind::error);
    return false;
}

// Fetching asks for the write level as well, not for a lower one; only the wording of the refusal
// differs from mayChange.
bool RequestRelay::mayFetch(int privilege, const QString &what) const
{
    if (hasPrivilege(privilege, konfex::privilege::levelWrite))
        return true;
    qCWarning(lcKonfexLink) << "request refused: no write right on privilege" << privilege;
    message(tr("%1 not sent: you have no right to fetch it.").arg(what), messagekind::error);
    return false;
}

// Tests the text before it goes out as Latin-1, stopping at the first character that does not fit
// and naming it. "é" (0xe9) passes, "€" (0x20ac) is refused; a character stored as a surrogate
// pair is refused at its first half. Empty text passes.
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

// Packs at m_compression, so the request that carries the bytes must state that same level.
bool RequestRelay::travels(const QString &text, const QString &what, QByteArray *bytes) const
{
    return travels(text, what, bytes, m_compression);
}

bool RequestRelay::travels(const QString &text, const QString &what, QByteArray *bytes,
                           qint16 level) const
{
    // Text ends at its first null character, and only the part before it is checked and packed:
    // "AB", a null and "€" goes out as "AB" and is not refused for the "€".
    const int end = text.indexOf(QChar(0));
    const QString sent = end < 0 ? text : text.left(end);
    // On refusal the user has already been told and *bytes is left untouched, so callers just
    // return false.
    if (!carries(sent, what))
        return false;
    *bytes = wire::packPayload(level, sent.toLatin1());
    return true;
}

bool RequestRelay::toLink(std::function<void(TcpClient &)> request) const
{
    // A local copy, because the queued call must go to the link that was checked here, even if
    // setLink has put another in m_link by the time it runs.
    TcpClient *link = m_link;
    if (!link)
        return false;
    // No answer would come: a window would wait for it, or show what it sent as under way.
    if (!link->isConnected()) {
        // An ended connection is told to the user, while having no link at all gives a silent
        // false.
        message(tr("Nothing was sent: the connection to the server has ended."),
                messagekind::error);
        return false;
    }
    // With link as the context, the request runs later in the client's own thread, and Qt drops it
    // if the client is destroyed first. True therefore means queued, not sent. Requests must
    // capture their values by copy, since the caller's variables are gone by then.
    QMetaObject::invokeMethod(
        link, [link, request = std::move(request)] { request(*link); }, Qt::QueuedConnection);
    return true;
}

bool RequestRelay::toReceiver(qint16 widgetRef, std::function<void(TcpClient &)> request) const
{
    // A reference from an earlier link, or one already unregistered, stops here; this is logged
    // and not shown to the user.
    if (!m_registered.contains(widgetRef)) {
        qCWarning(lcKonfexLink) << "request dropped: reference" << widgetRef
                                << "is not registered with the link at hand";
        return false;
    }
    return toLink(std::move(request));
}

// Gives the reference under which the receiver's answers come back, good until unregisterReceiver
// or a change of link. Without a link it returns 0 and registers nothing.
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
    // remove is true only while the reference is registered, so a second call for it does not
    // reach the client.
    if (m_link && m_registered.remove(widgetRef))
        m_link->unregisterWidget(widgetRef);
}

bool RequestRelay::requestStationTags(quint16 stationRef)
{
    // Both lists are asked for in one queued call, the telegrams before the tags.
    return toLink([ref = m_receivers.workArea, stationRef](TcpClient &link) {
        link.RequestStationTelegramsList(ref, stationRef, 0);
        link.RequestStationTagList(ref, stationRef, 0);
    });
}

bool RequestRelay::requestStationXml(quint16 stationRef)
{
    return toLink([ref = m_receivers.workArea, stationRef](TcpClient &link) {
        // The client takes signed numbers here: a station reference of 40000 goes out as -25536,
        // which has the same 16 bits.
        link.request3QInts(stationXmlMessage, ref, qint16(stationRef), stationXmlWithTags,
                           stationXmlUnpacked);
    });
}

bool RequestRelay::deleteStation(quint16 stationRef)
{
    if (!mayChange(privilege::stations, tr("Station deletion")))
        return false;
    // The answer goes to the tree, not to the work area as with inserting and updating a station.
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
    // The right is tested before the text, so a user without it gets one message and nothing is
    // packed.
    if (!mayChange(privilege::stations, what) || !travels(station, what, &bytes))
        return false;
    // The level is copied in the same call that packed the bytes, so the two still match when the
    // queued request runs, even if m_compression has changed since.
    if (!toLink([ref = m_receivers.workArea, level = m_compression, bytes](TcpClient &link) {
            link.RequestInsertStation(ref, level, bytes);
        }))
        return false;
    addOpenConfigurationAction();
    return true;
}

// Takes the same steps as insertStation; the open action is added when the request is queued,
// without waiting for the server's answer.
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

// Asks for the station list right, where insertStation and updateStation ask for the stations
// right, and adds no open configuration action.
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
    // The photo is binary, so it bypasses travels, which would cut it at its first null byte. It
    // is packed at the same level as the address because the request states one level for both.
    return toLink([ref = m_receivers.workArea, level = m_compression, bytes,
                   packedPhoto = wire::packPayload(m_compression, photo)](TcpClient &link) {
        link.CommandSendStationAddress(ref, level, bytes, packedPhoto);
    });
}

// Asks for one fixed program on behalf of the main window; requestProgramParamList lets a window
// name the program and get the answer itself.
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
    // stationRef and force are passed on as given; the checks above concern the right and the
    // text.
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
    // The user number is read from the store now, not when the queued call runs, so a log-on in
    // between does not change in whose name the request goes. It is narrowed to 16 bits.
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
    // Saves under the fixed file name; uploadCiwFile uses the same client call with a name of the
    // caller's choice.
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

// Saving needs the block settings right and text that fits Latin-1; the rules then go out packed,
// at the level that requestBlocking also states when it asks for them.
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
    // dbRef goes beside the packed settings as a separate text, not inside them.
    return toLink([ref = m_receivers.mainWindow, level = m_compression, dbRef,
                   bytes](TcpClient &link) { link.requestSaveDgIni(ref, level, dbRef, bytes); });
}

bool RequestRelay::uploadCiwFile(const QString &fileName, QByteArray bytes)
{
    if (!mayChange(privilege::ciw, tr("CIW information")))
        return false;
    // File contents end at their first null byte, as texts do in travels: five bytes with a null
    // in third place leave two. The array was taken by value, so the caller's copy keeps its
    // length.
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
    // The archive is handed over as it is: travels would end it at its first null byte, and
    // packPayload is not applied either.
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
    // As with the station backup, the archive's bytes go out unchanged; the right asked for is
    // that of uploading templates.
    return toLink([ref = m_receivers.mainWindow, templateName, fileName, archive](
                      TcpClient &link) {
        link.RequestSendTemplateFile(ref, templateName, fileName, 0, archive);
    });
}

// Like the other requests that take a widgetRef, it needs a reference from registerReceiver first;
// otherwise it returns false and leaves a warning in the log.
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

// Queued calls to one client keep their order, so the marker is asked for after the requests
// posted before it. A window that waits for it as the end of its answers must ask for it last.
bool RequestRelay::requestEndMarker(qint16 widgetRef)
{
    return toReceiver(widgetRef,
                      [widgetRef](TcpClient &link) { link.RequestEndTrendMarker(widgetRef); });
}

bool RequestRelay::updateUser(qint16 widgetRef, quint16 action, const QString &user)
{
    const QString what = tr("User");
    // This text goes to the client as a string, not as packed bytes, so carries is enough. It
    // checks the whole text, without the cut at a null character that travels makes.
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

// Account types fall under the same user settings right as users and groups.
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

// The group is named by a text, where removeUser takes a number.
bool RequestRelay::removeGroup(qint16 widgetRef, const QString &groupRef)
{
    if (!mayChange(privilege::userSettings, tr("Group removal")))
        return false;
    return toReceiver(widgetRef, [widgetRef, groupRef](TcpClient &link) {
        link.RequestRemoveGroup(widgetRef, groupRef);
    });
}

// ---- Windows that receive their own answers --------------------------------------------------

bool RequestRelay::requestStationTagList(qint16 widgetRef, quint16 stationRef)
{
    // Unlike requestStationTags, this brings the list to the window that asks, and at
    // m_compression instead of 0.
    return toReceiver(widgetRef, [widgetRef, stationRef, level = m_compression](TcpClient &link) {
        link.RequestStationTagList(widgetRef, stationRef, level);
    });
}

bool RequestRelay::requestStationLink(qint16 widgetRef, quint16 stationRef)
{
    return toReceiver(widgetRef, [widgetRef, stationRef](TcpClient &link) {
        // Asks at the fixed level, not at m_compression, to match how saveStationLink packs the
        // text.
        link.requestStationLink(widgetRef, stationRef, stationLinkLevel);
    });
}

bool RequestRelay::saveStationLink(qint16 widgetRef, quint16 stationRef, const QString &description)
{
    const QString what = tr("Station link");
    QByteArray bytes;
    // The level is given to travels explicitly and must be the one stated in the request below;
    // the shorter travels would pack at m_compression.
    if (!mayChange(privilege::stationList, what) ||
        !travels(description, what, &bytes, stationLinkLevel))
        return false;
    return toReceiver(widgetRef, [widgetRef, stationRef, bytes](TcpClient &link) {
        link.requestSaveStationLink(widgetRef, stationRef, stationLinkLevel, bytes);
    });
}

bool RequestRelay::requestTemplateFile(qint16 widgetRef, const QString &templateName)
{
    return toReceiver(widgetRef, [widgetRef, level = m_compression, templateName](TcpClient &link) {
        link.requestQIntQString(templateFileMessage, widgetRef, level, templateName);
    });
}

// The common path of both enrolments, which differ in the right they need and in the words of a
// refusal. The document goes packed, with the actions beside it as a list of strings. Nothing is
// added to the open configuration actions here.
bool RequestRelay::sendConfigurationActions(int privilege, const QString &what, qint16 widgetRef,
                                            const QStringList &actions, const QString &document)
{
    QByteArray bytes;
    if (!mayChange(privilege, what) || !travels(document, what, &bytes))
        return false;
    return toReceiver(widgetRef,
                      [widgetRef, actions, level = m_compression, bytes](TcpClient &link) {
                          link.requestQStringListQByteArray(configurationActionsMessage, widgetRef,
                                                            actions, level, bytes);
                      });
}

bool RequestRelay::enrollStationConfigurations(qint16 widgetRef, const QStringList &actions,
                                               const QString &document)
{
    return sendConfigurationActions(privilege::stationList, tr("Station enrolment"), widgetRef,
                                    actions, document);
}

bool RequestRelay::enrollTagConfiguration(qint16 widgetRef, const QStringList &actions,
                                          const QString &document)
{
    return sendConfigurationActions(privilege::tags, tr("Tag enrolment"), widgetRef, actions,
                                    document);
}

bool RequestRelay::requestProgramParamList(qint16 widgetRef, const QString &application)
{
    return toReceiver(widgetRef, [widgetRef, level = m_compression, application](TcpClient &link) {
        link.requestProgramParamList(widgetRef, level, application);
    });
}

bool RequestRelay::updateProgramParamList(qint16 widgetRef, const QString &application,
                                          const QString &paramList)
{
    // The program's name is part of the refusal, as in "Settings of PELGRIN not sent: you have no
    // right to change it."
    const QString what = tr("Settings of %1").arg(application);
    QByteArray bytes;
    if (!mayChange(privilege::iniConfigurator, what) || !travels(paramList, what, &bytes))
        return false;
    return toReceiver(widgetRef,
                      [widgetRef, level = m_compression, bytes, application](TcpClient &link) {
                          link.updateProgramParamList(widgetRef, level, bytes, application);
                      });
}

// This overload needs no registered window: the answer goes to the main window. The caller chooses
// the level, which serves both to pack the text and to tell the server how it was packed.
bool RequestRelay::updateProgramParamList(const QString &application, qint16 level,
                                          const QString &paramList)
{
    const QString what = tr("Settings of %1").arg(application);
    QByteArray bytes;
    if (!mayChange(privilege::iniConfigurator, what) || !travels(paramList, what, &bytes, level))
        return false;
    return toLink([ref = m_receivers.mainWindow, level, bytes, application](TcpClient &link) {
        link.updateProgramParamList(ref, level, bytes, application);
    });
}

// The client method to call is passed in, so one body serves each kind of settings. It must take
// the reference first and the level second; both are 16-bit numbers, so the compiler would not
// notice them swapped.
bool RequestRelay::fetchSettings(qint16 widgetRef, void (TcpClient::*fetch)(qint16, qint16))
{
    return toReceiver(widgetRef, [widgetRef, level = m_compression, fetch](TcpClient &link) {
        (link.*fetch)(widgetRef, level);
    });
}

// The counterpart of fetchSettings for saving: right, text and packing are handled here, and save
// must take the reference, the level and the packed bytes in that order. A new kind of settings
// needs only its privilege, its name for refusals and its client method.
bool RequestRelay::saveSettings(qint16 widgetRef, int privilege, const QString &what,
                                const QString &text,
                                void (TcpClient::*save)(qint16, qint16, const QByteArray &))
{
    QByteArray bytes;
    if (!mayChange(privilege, what) || !travels(text, what, &bytes))
        return false;
    return toReceiver(widgetRef, [widgetRef, level = m_compression, bytes, save](TcpClient &link) {
        (link.*save)(widgetRef, level, bytes);
    });
}

bool RequestRelay::requestAutoReportSettings(qint16 widgetRef)
{
    return fetchSettings(widgetRef, &TcpClient::requestAutoReportSettings);
}

bool RequestRelay::saveAutoReportSettings(qint16 widgetRef, const QString &entries)
{
    return saveSettings(widgetRef, privilege::autoReport, tr("Automatic report settings"), entries,
                        &TcpClient::requestSaveAutoReportSettings);
}

bool RequestRelay::requestDefaultTrends(qint16 widgetRef)
{
    return fetchSettings(widgetRef, &TcpClient::requestDefaultTrends);
}

// Default trends and trend metatags share the trend settings right, so a user may save both or
// neither.
bool RequestRelay::saveDefaultTrends(qint16 widgetRef, const QString &trendList)
{
    return saveSettings(widgetRef, privilege::trendSettings, tr("Default trend settings"),
                        trendList, &TcpClient::requestSaveDefaultTrendSettings);
}

bool RequestRelay::requestTrendMetaTags(qint16 widgetRef)
{
    return fetchSettings(widgetRef, &TcpClient::requestTrendMetaTags);
}

bool RequestRelay::saveTrendMetaTags(qint16 widgetRef, const QString &metaTags)
{
    return saveSettings(widgetRef, privilege::trendSettings, tr("Trend metatags"), metaTags,
                        &TcpClient::requestSaveTrendMetaTags);
}

// Needs the same right as importStationBackup, but the answer goes to the window that asks, so its
// reference must be registered.
bool RequestRelay::sendBackupFile(qint16 widgetRef, const QString &fileName,
                                  const QByteArray &archive)
{
    if (!mayChange(privilege::stationImport, tr("Station backup")))
        return false;
    return toReceiver(widgetRef, [widgetRef, user = quint16(m_store.userId()), fileName,
                                  archive](TcpClient &link) {
        link.requestSendBackupFile(widgetRef, user, fileName, archiveUnpacked, archive);
    });
}

// ---- The log-file and import dialogs ------------------------------------------------------

bool RequestRelay::requestLogFile(const QString &type, const QString &stamp)
{
    // One right covers fetching log files, database files, the configuration backup and data
    // dumps.
    if (!mayFetch(privilege::logFileFetch, tr("Log file request")))
        return false;
    return toLink([ref = m_receivers.mainWindow, level = m_compression, type,
                   stamp](TcpClient &link) { link.requestLogFile(ref, level, type, stamp); });
}

bool RequestRelay::requestDatabaseFile(const QString &fileName)
{
    if (!mayFetch(privilege::logFileFetch, tr("File request")))
        return false;
    // The user number and the level are copied now, so later changes to the store or to
    // m_compression do not alter a request already queued.
    return toLink(
        [ref = m_receivers.mainWindow, user = quint16(m_store.userId()), level = m_compression,
         fileName](TcpClient &link) { link.requestDatabaseFile(ref, user, level, fileName); });
}

bool RequestRelay::requestConfigurationBackup()
{
    if (!mayFetch(privilege::logFileFetch, tr("Configuration backup request")))
        return false;
    return toLink([ref = m_receivers.mainWindow, user = quint16(m_store.userId()),
                   level = m_compression](TcpClient &link) {
        link.requestConfigurationBackup(ref, user, level);
    });
}

bool RequestRelay::requestDataDump(const QStringList &parameters)
{
    if (!mayFetch(privilege::logFileFetch, tr("Data dump request")))
        return false;
    // The parameters travel as a plain list of strings, so no level goes with them.
    return toLink([ref = m_receivers.mainWindow, parameters](TcpClient &link) {
        link.requestDataDump(ref, parameters);
    });
}

bool RequestRelay::setServerLogging(bool toFile)
{
    if (!mayChange(privilege::logging, tr("TCP logging setting")))
        return false;
    // True sends 1 and false sends 0.
    return toLink([ref = m_receivers.mainWindow, setting = toFile ? loggingToFile : loggingOff](
                      TcpClient &link) { link.commandSetLogging(ref, setting); });
}

bool RequestRelay::importStations(const QString &importList)
{
    const QString what = tr("Station import list");
    QByteArray bytes;
    // The import list is text, so unlike the backup archives it must fit Latin-1 and is packed,
    // though the same station import right applies.
    if (!mayChange(privilege::stationImport, what) || !travels(importList, what, &bytes))
        return false;
    return toLink([ref = m_receivers.mainWindow, user = quint16(m_store.userId()),
                   level = m_compression,
                   bytes](TcpClient &link) { link.requestImportStation(ref, user, level, bytes); });
}

} // namespace konfex
