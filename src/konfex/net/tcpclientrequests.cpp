// Copyright (c) Vistrel developers
// The request slots of the configuration program's link: one frame each, fields in wire order.
#include "net/tcpclient.h"

#include "data/dbmemory.h"
#include "link/useradminrequests.h"
#include "wire/framewriter.h"

namespace konfex {

// Turns each request slot into one frame and hands it to send, which writes, holds or reports it.
// Most slots go through write, which passes the message number and the fields to FrameWriter in
// the order given; the user administration slots take finished frames from useradminrequests
// instead. Swapping two 16-bit arguments therefore changes the frame without a compiler error. No
// slot returns a result: the caller depends on the server's answer or on the message about an
// unsent request. The template is defined here, ahead of its uses, so other source files cannot
// instantiate it.
template<typename... Fields>
void TcpClient::write(quint16 messageNumber, const Fields &...fields)
{
    send(wire::FrameWriter::frame(messageNumber, fields...));
}

// Generic senders.

void TcpClient::request3QInts(quint16 messageNr, qint16 widgetRef, qint16 int1, qint16 int2,
                              qint16 int3)
{
    // The message number is not checked, so the caller must pick a message whose layout is a
    // widget reference and three signed 16-bit numbers.
    write(messageNr, widgetRef, int1, int2, int3);
}

void TcpClient::requestQIntQString(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                                   const QString &fileName)
{
    write(messageNr, widgetRef, iCompressie, fileName);
}

void TcpClient::requestQStringListQByteArray(quint16 messageNr, qint16 widgetRef,
                                             const QStringList &actionList, qint16 iCompressie,
                                             const QByteArray &baOut)
{
    // The list, the flag and the bytes are three separate fields, with the flag between the two
    // payloads.
    write(messageNr, widgetRef, actionList, iCompressie, baOut);
}

// Log-on.

void TcpClient::Login(qint16 widgetRef, const QString &name, const QString &password,
                      const QString &versionTag)
{
    // A log-on requested right after construction finds the socket still connecting, so send holds
    // this frame until the link is up.
    write(101, widgetRef, name, password, versionTag);
}

// Requests of the operator display's kind.

void TcpClient::RequestTreeview(qint16 widgetRef)
{
    const DBMemory *dataStore = store();
    // The cast fixes the field at 16 bits whatever type userId returns: 40000 goes out as -25536,
    // the same bits, and 70000 would keep just 4464.
    write(102, widgetRef, qint16(dataStore ? dataStore->userId() : 0));
}

void TcpClient::RequestTagRefs(const QStringList &tags)
{
    // No widget reference goes out, so the frame does not say which window asked.
    write(104, tags);
}

// The second parameter stays in the signature, unnamed, because callers invoke the slot by its
// name and parameter types.
void TcpClient::RequestEndMarker(qint16 widgetRef, const QString &)
{
    write(105, widgetRef);
}

void TcpClient::sendSetpoint(const QStringList &toSend, quint16 userId)
{
    // No widget reference leads this frame either; the user number takes its place at the front.
    write(107, userId, toSend);
}

void TcpClient::RequestEventList(qint16 widgetRef, const QString &start, const QString &end)
{
    write(108, widgetRef, start, end);
}

void TcpClient::RequestAlarmList(qint16 widgetRef)
{
    write(109, widgetRef);
}

void TcpClient::RequestTrendData(qint16 widgetRef, const QString &trendRef, const QString &start,
                                 const QString &end)
{
    write(110, widgetRef, trendRef, start, end);
}

void TcpClient::RequestChannelList(qint16 widgetRef, quint16 iLokRef)
{
    // Station 12 goes out as the text "12", a string field, whereas RequestStoredChannelList sends
    // the number itself; the two forms cannot be exchanged.
    write(111, widgetRef, QString::number(iLokRef));
}

void TcpClient::RequestCloseChannelList(qint16 widgetRef, quint16 iLokRef, const QString &argument)
{
    // The number is the same as in RequestChannelList, so only the extra string at the end tells
    // the two requests apart.
    write(111, widgetRef, QString::number(iLokRef), argument);
}

void TcpClient::RequestStatusInfo(qint16 widgetRef)
{
    write(112, widgetRef);
}

void TcpClient::unsubcribeTagRefs(const QStringList &tagRefs)
{
    write(113, tagRefs);
}

void TcpClient::RequestStoredChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list)
{
    write(114, widgetRef, iLokRef, list);
}

void TcpClient::requestToStoreChannelList(qint16 widgetRef, quint16 iLokRef,
                                          const QString &saveName, const QString &toSend)
{
    write(115, widgetRef, iLokRef, saveName, toSend);
}

void TcpClient::requestUserShapes(qint16 widgetRef, quint16 userId)
{
    // The user number comes from the caller here, not from the data store as in RequestTreeview,
    // and stays unsigned.
    write(117, widgetRef, userId);
}

void TcpClient::RequestReport(qint16 widgetRef, quint16 iLokRef, const QString &report,
                              const QString &start, const QString &end)
{
    write(118, widgetRef, iLokRef, report, start, end);
}

// Stations, tags and templates.

void TcpClient::RequestStationTagList(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie)
{
    // Station 7 with flag 1 goes out as 1, then 7. Both are 16-bit numbers, so writing them in the
    // slot's order would compile and keep the frame's length.
    write(120, widgetRef, iCompressie, iLokRef);
}

void TcpClient::RequestStationTelegramsList(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie)
{
    write(121, widgetRef, iCompressie, iLokRef);
}

void TcpClient::RequestDeleteStation(qint16 widgetRef, quint16 iLokRef)
{
    // Nothing here asks for confirmation; a caller that wants one must ask before it invokes the
    // slot.
    write(122, widgetRef, iLokRef);
}

void TcpClient::RequestStationList(qint16 widgetRef, qint16 iCompressie)
{
    write(124, widgetRef, iCompressie);
}

void TcpClient::RequestTemplateList(qint16 widgetRef, qint16 iCompressie)
{
    write(132, widgetRef, iCompressie);
}

void TcpClient::RequestInsertStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend)
{
    // This request, RequestUpdateStation and CommandUpdateStation share one layout and differ only
    // in the number (135, 136, 140), so a wrong number still makes a well-formed frame.
    write(135, widgetRef, iCompressie, toSend);
}

void TcpClient::RequestUpdateStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend)
{
    write(136, widgetRef, iCompressie, toSend);
}

void TcpClient::CommandUpdateStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend)
{
    write(140, widgetRef, iCompressie, toSend);
}

void TcpClient::RequestSendTemplateFile(qint16 widgetRef, const QString &templateName,
                                        const QString &fileName, qint16 iCompressie,
                                        const QByteArray &fileData)
{
    write(147, widgetRef, templateName, fileName, iCompressie, fileData);
}

void TcpClient::CommandSendStationAddress(qint16 widgetRef, qint16 iCompressie,
                                          const QByteArray &toSend, const QByteArray &toSendFoto)
{
    // One flag precedes both byte arrays. They have the same type, so only their order tells the
    // server which one is toSendFoto.
    write(159, widgetRef, iCompressie, toSend, toSendFoto);
}

void TcpClient::requestImportTagList(qint16 widgetRef, qint16 stationRef, quint16 iForce,
                                     qint16 iCompressie, const QByteArray &baToSend)
{
    // Four 16-bit numbers run in a row before the payload, so their order is all that keeps them
    // apart.
    write(161, widgetRef, stationRef, iForce, iCompressie, baToSend);
}

void TcpClient::commandEnrollStation(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                                     const QByteArray &baToSend)
{
    write(255, widgetRef, iUserId, iCompressie, baToSend);
}

void TcpClient::exportStationToXML(qint16 widgetRef, qint16 stationRef, const QString &fileName,
                                   qint16 iWhatToExport)
{
    // The file name separates the station from iWhatToExport, so the place of that last number in
    // the frame depends on the name's length.
    write(306, widgetRef, stationRef, fileName, iWhatToExport);
}

void TcpClient::requestDgIni(qint16 widgetRef, qint16 iCompressie, const QString &stationRef)
{
    // The station reference is text here and follows the flag; requestStationLink sends it as a
    // number ahead of the flag.
    write(327, widgetRef, iCompressie, stationRef);
}

void TcpClient::requestSaveDgIni(qint16 widgetRef, qint16 iCompressie, const QString &stationRef,
                                 const QByteArray &iniData)
{
    write(329, widgetRef, iCompressie, stationRef, iniData);
}

void TcpClient::requestStationLink(qint16 widgetRef, quint16 lokRef, qint16 iCompressie)
{
    write(345, widgetRef, lokRef, iCompressie);
}

void TcpClient::requestSaveStationLink(qint16 widgetRef, quint16 stationRef, qint16 iCompressie,
                                       const QByteArray &baOut)
{
    write(347, widgetRef, stationRef, iCompressie, baOut);
}

// User administration and alarm blocking.

void TcpClient::RequestActionList(qint16 widgetRef)
{
    // The builder returns the whole frame, so it goes straight to send; passing it through write
    // would wrap it in a second frame.
    send(useradminrequests::actionList(widgetRef));
}

void TcpClient::RequestGroupList(qint16 widgetRef)
{
    send(useradminrequests::groupList(widgetRef));
}

void TcpClient::RequestAllUsers(qint16 widgetRef)
{
    send(useradminrequests::allUsers(widgetRef));
}

void TcpClient::RequestUpdateUser(qint16 widgetRef, quint16 iAction, const QString &user)
{
    // The slot does not look at iAction; the same message serves whatever value the caller gives.
    send(useradminrequests::updateUser(widgetRef, iAction, user));
}

void TcpClient::RequestRemoveUser(qint16 widgetRef, quint16 userId)
{
    send(useradminrequests::removeUser(widgetRef, userId));
}

void TcpClient::RequestOneUser(qint16 widgetRef, quint16 userId)
{
    send(useradminrequests::oneUser(widgetRef, userId));
}

void TcpClient::RequestUpdateGroup(qint16 widgetRef, quint16 iAction, const QString &gebied)
{
    send(useradminrequests::updateGroup(widgetRef, iAction, gebied));
}

void TcpClient::RequestRemoveGroup(qint16 widgetRef, const QString &gebiedRef)
{
    // A group is identified by text, whereas RequestRemoveUser gives a number.
    send(useradminrequests::removeGroup(widgetRef, gebiedRef));
}

void TcpClient::RequestUserAccountTypes(qint16 widgetRef)
{
    send(useradminrequests::userAccountTypes(widgetRef));
}

void TcpClient::RequestAllGroupTypes(qint16 widgetRef)
{
    send(useradminrequests::allGroupTypes(widgetRef));
}

void TcpClient::RequestAccountPrivileges(qint16 widgetRef)
{
    send(useradminrequests::accountPrivileges(widgetRef));
}

void TcpClient::RequestUpdateAccountType(qint16 widgetRef, qint16 iInsertOrUpdate,
                                         const QString &toSend)
{
    send(useradminrequests::updateAccountType(widgetRef, iInsertOrUpdate, toSend));
}

void TcpClient::requestBlokkeer(qint16 widgetRef, qint16 iCompressie)
{
    // The replies responseBlokkeer and responseSaveBlokkeer are listed in userAnswers as 299 and
    // 301, each one above its request number.
    write(298, widgetRef, iCompressie);
}

void TcpClient::requestSaveBlokkeer(qint16 widgetRef, qint16 iCompressie, const QByteArray &baData)
{
    write(300, widgetRef, iCompressie, baData);
}

// Server programs, files, backups and trends.

void TcpClient::requestProgramParamList(qint16 widgetRef, qint16 iCompressie,
                                        const QString &application)
{
    write(190, widgetRef, iCompressie, application);
}

void TcpClient::updateProgramParamList(qint16 widgetRef, qint16 iCompressie,
                                       const QByteArray &toSend, const QString &application)
{
    // The application name follows the payload here, although requestProgramParamList sends it
    // right after the flag.
    write(192, widgetRef, iCompressie, toSend, application);
}

void TcpClient::RequestEndTrendMarker(qint16 widgetRef)
{
    write(215, widgetRef);
}

void TcpClient::requestLogFile(qint16 widgetRef, qint16 iCompressie, const QString &type,
                               const QString &stamp)
{
    // Both type and stamp are text and pass unchecked, so swapping them would go unnoticed on this
    // side.
    write(220, widgetRef, iCompressie, type, stamp);
}

void TcpClient::commandSetLogging(qint16 widgetRef, qint16 iNewLogSetting)
{
    write(222, widgetRef, iNewLogSetting);
}

void TcpClient::requestSaveCiwInfo(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                                   const QByteArray &ciwInfo)
{
    // The file name goes before the flag; in requestDatabaseFile it goes after it. Each message
    // has its own layout, so the order cannot be carried over from one slot to another.
    write(228, widgetRef, fileName, iCompressie, ciwInfo);
}

void TcpClient::requestAutoReportSettings(qint16 widgetRef, qint16 iCompressie)
{
    write(239, widgetRef, iCompressie);
}

void TcpClient::requestSaveAutoReportSettings(qint16 widgetRef, qint16 iCompressie,
                                              const QByteArray &baToSend)
{
    write(241, widgetRef, iCompressie, baToSend);
}

void TcpClient::requestCIWInfo(qint16 widgetRef, quint16 iUserId, qint16 iCompressie)
{
    // The user number stands before the flag, as in requestConfigurationBackup, which sends the
    // same three fields under 308.
    write(256, widgetRef, iUserId, iCompressie);
}

void TcpClient::requestDatabaseFile(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                                    const QString &fileToFetch)
{
    write(270, widgetRef, iUserId, iCompressie, fileToFetch);
}

void TcpClient::requestDefaultTrends(qint16 widgetRef, qint16 iCompressie)
{
    write(288, widgetRef, iCompressie);
}

void TcpClient::requestSaveDefaultTrendSettings(qint16 widgetRef, qint16 iCompressie,
                                                const QByteArray &baOut)
{
    // The fields are those that requestSaveTrendMetaTags sends under 296, so the message number
    // alone separates the two.
    write(290, widgetRef, iCompressie, baOut);
}

void TcpClient::requestTrendMetaTags(qint16 widgetRef, qint16 iCompressie)
{
    write(294, widgetRef, iCompressie);
}

void TcpClient::requestSaveTrendMetaTags(qint16 widgetRef, qint16 iCompressie,
                                         const QByteArray &baOut)
{
    write(296, widgetRef, iCompressie, baOut);
}

void TcpClient::requestConfigurationBackup(qint16 widgetRef, quint16 iUserId, qint16 iCompressie)
{
    write(308, widgetRef, iUserId, iCompressie);
}

void TcpClient::RequestImportStationBackup(qint16 widgetRef, quint16 userId,
                                           const QString &fileName, qint16 iLokRef,
                                           quint16 iWhatToImport, qint16 iCompressie,
                                           const QByteArray &baOut)
{
    // After the file name come the station (signed), iWhatToImport (unsigned) and the flag, three
    // 16-bit numbers in a row; an exchange among them would still give a frame of the right
    // length.
    write(310, widgetRef, userId, fileName, iLokRef, iWhatToImport, iCompressie, baOut);
}

void TcpClient::requestDataDump(qint16 widgetRef, const QStringList &qslParams)
{
    // The parameters are handed over as one list, so their order within it is up to the caller. An
    // empty list still sends a frame.
    write(338, widgetRef, qslParams);
}

void TcpClient::requestSendBackupFile(qint16 widgetRef, quint16 userId, const QString &fileName,
                                      qint16 iCompressie, const QByteArray &data)
{
    // Unlike RequestImportStationBackup, this carries neither a station reference nor
    // iWhatToImport.
    write(340, widgetRef, userId, fileName, iCompressie, data);
}

void TcpClient::requestImportStation(qint16 widgetRef, quint16 userId, qint16 iCompressie,
                                     const QByteArray &data)
{
    // The layout is that of requestSendBackupFile without the file name.
    write(342, widgetRef, userId, iCompressie, data);
}

} // namespace konfex
