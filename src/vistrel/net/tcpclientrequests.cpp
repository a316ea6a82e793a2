// Copyright (c) Vistrel developers
// The request slots of TcpClient, one per message. Read as a catalogue: each body is the message
// number followed by the fields in wire order, which is not always the parameter order.
#include "net/tcpclient.h"

#include "host/useridsource.h"
#include "net/compressionsetting.h"
#include "link/useradminrequests.h"
#include "wire/framewriter.h"

#include <QVariant>

namespace {

/// A few messages carry this value in a fixed place (where others carry a compression flag);
/// the server expects it and no caller chooses it.
constexpr qint16 fixedMinusOne = -1;

// The field types are deduced from the arguments and passed on unchanged, so a quint16 and a
// qint16 reach the frame writer as different types. Changing a parameter's type in a request below
// therefore changes what is handed over for encoding, even where the values still fit. The message
// number has its own quint16 parameter, so a plain literal converts to it, while a bare literal
// among the fields would go out as an int. An empty pack is allowed and hands over the message
// number alone.
template<typename... Fields>
void send(TcpClient &client, quint16 messageNr, const Fields &...fields)
{
    client.sendFrame(wire::FrameWriter::frame(messageNr, fields...));
}

// Gives plain base-ten text without padding, so 12 becomes "12". Messages 111 and 194 carry their
// iLokRef this way, while the other requests here pass it as a number.
QString decimal(quint16 number)
{
    return QString::number(number);
}

} // namespace

// Nothing is cached: each call asks anew through the client's parent object, so the answer can
// differ between two requests. Only the requests for messages 102 and 103 use it; the others with
// a compression field take its value from their caller.
qint16 TcpClient::compressionSetting() const
{
    return compressionsetting::of(parent(), 0);
}

quint16 TcpClient::loggedOnUserId() const
{
    // The cast gives null both when there is no data store and when the store is not a
    // UserIdSource, so either case yields 0. Callers cannot tell these cases from a store that
    // itself reports 0.
    const auto *store = qobject_cast<UserIdSource *>(dataStore());
    return store ? store->userId() : quint16(0);
}

// Generic senders.

void TcpClient::requestNoParams(quint16 messageNr, qint16 widgetRef)
{
    // "No params" still means one field, the widget reference. A message without any field needs a
    // separate sender, as RequestMissingValue is for 258.
    send(*this, messageNr, widgetRef);
}

// The caller picks the message number and nothing here checks that this number goes with this
// layout. The same holds for the other generic senders, so the caller must know the fields the
// message expects.
void TcpClient::requestQInt(quint16 messageNr, qint16 widgetRef, qint16 iCompressie)
{
    send(*this, messageNr, widgetRef, iCompressie);
}

// The second number is passed as given and is not a compression flag here, unlike in the senders
// around it that share the same type in the same place.
void TcpClient::sendQIntQString(quint16 messageNr, qint16 widgetRef, qint16 iWhat,
                                const QString &toUpdate)
{
    send(*this, messageNr, widgetRef, iWhat, toUpdate);
}

// The flag only travels along with the bytes: nothing in this sender compresses baOut, so the
// caller has to hand over bytes that agree with the flag it passes.
void TcpClient::sendQIntQByteArray(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                                   const QByteArray &baOut)
{
    send(*this, messageNr, widgetRef, iCompressie, baOut);
}

void TcpClient::requestQIntQIntQStringList(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                                           const QStringList &actionList)
{
    send(*this, messageNr, widgetRef, iCompressie, actionList);
}

// Log-on.

void TcpClient::Login(qint16 widgetRef, const QString &name, const QString &password,
                      const QString &versionTag)
{
    // Three strings in a row have the same type, so swapping name, password and version tag would
    // compile without a warning and produce a wrong log-on. They are passed to the frame writer
    // exactly as received.
    send(*this, 101, widgetRef, name, password, versionTag);
}

// Log-on follow-up.

void TcpClient::RequestMissingValue()
{
    // The field pack is empty, so the frame is built from the number alone. With no widget
    // reference in it, the request does not say which window asked.
    send(*this, 258);
}

void TcpClient::RequestAccountPrivileges(qint16 widgetRef)
{
    // The frame comes ready-made from useradminrequests, which also holds the message number and
    // field order. This method only puts it on the connection, so a change to the layout belongs
    // there. The other user administration requests that call sendFrame directly work the same
    // way.
    sendFrame(useradminrequests::accountPrivileges(widgetRef));
}

void TcpClient::RequestAlarmPrioDescription(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 312, widgetRef, iCompressie);
}

// Station tree, pictures, files and tags.

void TcpClient::RequestTreeview(qint16 widgetRef)
{
    // The caller supplies only the window. The user and the compression flag are looked up at the
    // moment of sending, so a request made before the data store can name a user goes out with
    // user 0 rather than being held back.
    send(*this, 102, widgetRef, loggedOnUserId(), compressionSetting());
}

// The section call keeps the part before the first "#": "pump.pic#12" is requested as "pump.pic",
// and a name without "#" passes whole. A name that starts with "#" leaves an empty string, which
// is still sent.
void TcpClient::RequestPicture(qint16 widgetRef, const QString &picture)
{
    // What follows "#" addresses a place inside the picture, not a file.
    send(*this, 103, widgetRef, compressionSetting(), picture.section(QLatin1Char('#'), 0, 0));
}

// Sends one message 103 per name, in list order, so an empty list sends nothing and a duplicate is
// requested twice. Names go out whole: a "#" part is not cut off as in RequestPicture, so callers
// must pass plain file names.
void TcpClient::RequestFiles(qint16 widgetRef, const QStringList &files)
{
    // Read once before the loop, so the whole batch carries the same flag and the setting is not
    // looked up again for each file.
    const qint16 compression = compressionSetting();
    for (const QString &file : files)
        send(*this, 103, widgetRef, compression, file);
}

void TcpClient::RequestTagRefs(const QStringList &tags)
{
    // The list is the only field. There is no widget reference, so the request is not tied to one
    // window.
    send(*this, 104, tags);
}

// The string parameter is unnamed and ignored, so whatever a caller passes there has no effect on
// the frame.
void TcpClient::RequestEndMarker(qint16 widgetRef, const QString &)
{
    send(*this, 105, widgetRef);
}

// The user id goes first on the wire although it is the second parameter. It comes from the
// caller, not from loggedOnUserId, and no widget reference is sent.
void TcpClient::sendSetpoint(const QStringList &toSend, quint16 userId)
{
    send(*this, 107, userId, toSend);
}

void TcpClient::unsubcribeTagRefs(const QStringList &tagRefs)
{
    // Has the same single-field layout as RequestTagRefs, so only the message number, 113 instead
    // of 104, distinguishes the two frames.
    send(*this, 113, tagRefs);
}

void TcpClient::requestUserShapes(qint16 widgetRef, quint16 userId)
{
    send(*this, 117, widgetRef, userId);
}

void TcpClient::requestMapInfo(qint16 widgetRef, const QStringList &mapInfoReq)
{
    send(*this, 119, widgetRef, mapInfoReq);
}

// Carries no widget reference. Here iLokRef is signed, whereas most other requests take it as
// quint16, so the types must not be aligned without regard to the wire.
void TcpClient::commandResetConnection(quint16 iUser, qint16 iLokRef)
{
    send(*this, 267, iUser, iLokRef);
}

// User and compression are adjacent 16-bit values that convert into each other silently, so a
// swapped call still compiles. The order here is user, compression, file name.
void TcpClient::requestDatabaseFile(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                                    const QString &fileToFetch)
{
    send(*this, 270, widgetRef, iUserId, iCompressie, fileToFetch);
}

void TcpClient::RequestSmartTreeview(qint16 widgetRef, quint16 iUserId, qint16 iCompressie)
{
    send(*this, 314, widgetRef, iUserId, iCompressie);
}

void TcpClient::RequestNewsFlash(qint16 widgetRef)
{
    send(*this, 359, widgetRef);
}

// Station information, channels and communication.

void TcpClient::RequestChannelList(qint16 widgetRef, quint16 iLokRef, const QString &argument)
{
    // The number is turned into text first, so this message carries two strings after the widget
    // reference. RequestStoredChannelList and RequestDefaultChannelList take the same parameters
    // but send iLokRef as a number; the three bodies are not interchangeable.
    send(*this, 111, widgetRef, decimal(iLokRef), argument);
}

void TcpClient::RequestStatusInfo(qint16 widgetRef)
{
    send(*this, 112, widgetRef);
}

void TcpClient::RequestStoredChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list)
{
    send(*this, 114, widgetRef, iLokRef, list);
}

void TcpClient::RequestDefaultChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list)
{
    send(*this, 238, widgetRef, iLokRef, list);
}

void TcpClient::requestToStoreChannelList(qint16 widgetRef, quint16 iLokRef,
                                          const QString &saveName, const QString &toSend)
{
    // The name to save under precedes the content, and both are strings, so their order is the
    // only thing that tells them apart. The content is one string here, while
    // requestToStoreAlarmPrioList sends a string list in that place.
    send(*this, 115, widgetRef, iLokRef, saveName, toSend);
}

void TcpClient::requestStationInfo(qint16 widgetRef, quint16 iLokNr)
{
    // The fixed value sits between the widget reference and iLokNr, in the place where
    // requestLumaDataInfo sends its compression flag. Leaving it out would shift iLokNr one field
    // forward.
    send(*this, 141, widgetRef, fixedMinusOne, iLokNr);
}

// The last two fields are swapped against the parameters: a call with iLokNr 7 and iCompressie 1
// puts 1 on the wire before 7.
void TcpClient::requestLumaDataInfo(qint16 widgetRef, quint16 iLokNr, qint16 iCompressie)
{
    send(*this, 153, widgetRef, iCompressie, iLokNr);
}

void TcpClient::requestLumaDataFile(qint16 widgetRef, const QString &fileId, qint16 iCompressie)
{
    // Here the flag comes last, after the file id, while requestLumaDataInfo puts it directly
    // after the widget reference. The place of the flag differs per message and cannot be derived
    // from a neighbour.
    send(*this, 155, widgetRef, fileId, iCompressie);
}

void TcpClient::requestCommunicationStatus(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 157, widgetRef, iCompressie);
}

// Both iType and iCompressie are qint16, so only the order keeps them apart: the type goes before
// the flag.
void TcpClient::requestNorloMonitor(qint16 widgetRef, qint16 iType, qint16 iCompressie)
{
    send(*this, 234, widgetRef, iType, iCompressie);
}

void TcpClient::requestSmartStationInfo(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie,
                                        quint16 iWhat)
{
    // The flag stands in the middle and iWhat closes the frame, so iWhat is not in the place it
    // has in sendQIntQString.
    send(*this, 316, widgetRef, iLokRef, iCompressie, iWhat);
}

void TcpClient::requestBlockData(qint16 widgetRef, qint16 iCompressie,
                                 const QByteArray &baBlockData)
{
    send(*this, 318, widgetRef, iCompressie, baBlockData);
}

void TcpClient::requestStationLink(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie)
{
    send(*this, 345, widgetRef, iLokRef, iCompressie);
}

void TcpClient::requestCommunicationInfo(qint16 widgetRef, qint16 iCompressie,
                                         const QStringList &qslFilter)
{
    send(*this, 355, widgetRef, iCompressie, qslFilter);
}

void TcpClient::requestStationTypes(qint16 widgetRef)
{
    send(*this, 357, widgetRef);
}

// Alarms.

void TcpClient::RequestAlarmList(qint16 widgetRef)
{
    send(*this, 109, widgetRef);
}

void TcpClient::SendAlrmCode(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut)
{
    send(*this, 188, widgetRef, iCompressie, baOut);
}

void TcpClient::RequestAlarmPriorities(qint16 widgetRef, qint16 iCompressie, quint16 iLokRef,
                                       const QString &argument)
{
    // As in RequestChannelList, iLokRef travels as text, but here the compression flag comes
    // before it. For iLokRef 12 the fields after the widget reference are the flag, "12" and the
    // argument.
    send(*this, 194, widgetRef, iCompressie, decimal(iLokRef), argument);
}

// The user id is the last parameter but goes before the list on the wire. An empty list is still
// sent; nothing here treats it as a request to do nothing.
void TcpClient::sendAlarmPriorities(qint16 widgetRef, const QStringList &toSend, quint16 userId)
{
    send(*this, 196, widgetRef, userId, toSend);
}

void TcpClient::requestAlarmMonitor(qint16 widgetRef, qint16 iType, const QString &stamp,
                                    qint16 iCompressie)
{
    // The flag follows the stamp, whereas requestNorloMonitor, with the same leading type field,
    // has no stamp between them.
    send(*this, 236, widgetRef, iType, stamp, iCompressie);
}

// In this request iLokNr is signed, unlike in requestStationInfo and requestLumaDataInfo. A caller
// holding a quint16 above 32767 would see it turn negative in the conversion.
void TcpClient::requestAlarmSuspendList(qint16 widgetRef, qint16 iLokNr, qint16 iCompressie)
{
    send(*this, 245, widgetRef, iLokNr, iCompressie);
}

// The compression parameter is unsigned here and in commandDeleteAlarm, while other requests use
// qint16. The frame writer therefore gets a quint16, and a caller's -1 would arrive as 65535.
void TcpClient::requestSendAlarmSuspend(qint16 widgetRef, quint16 iUserId, quint16 iCompressie,
                                        const QByteArray &toSend)
{
    send(*this, 247, widgetRef, iUserId, iCompressie, toSend);
}

void TcpClient::commandDeleteAlarm(qint16 widgetRef, quint16 iUserId, quint16 iCompressie,
                                   const QByteArray &baOut)
{
    send(*this, 276, widgetRef, iUserId, iCompressie, baOut);
}

void TcpClient::CommandSendTestAlarm(const QString &text, const QString &prioriteit,
                                     const QString &alarmcode)
{
    // Three strings without a widget reference. The order text, priority, alarm code is the only
    // thing that tells them apart, so a swapped argument goes unnoticed here.
    send(*this, 281, text, prioriteit, alarmcode);
}

void TcpClient::requestSaveAlarmProg(qint16 widgetRef, qint16 iCompressie,
                                     const QByteArray &baAlarmProg)
{
    send(*this, 284, widgetRef, iCompressie, baAlarmProg);
}

// Function and flag are both qint16 and stand side by side, so a call with the two reversed still
// compiles. RequestSmartEventList, RequestEventAsSmartTrend and RequestSmartTrendData have the
// same layout and differ only in their message number.
void TcpClient::RequestSmartAlarmList(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                      const QStringList &qslFilter)
{
    send(*this, 286, widgetRef, iFunction, iCompressie, qslFilter);
}

void TcpClient::requestActAlarms(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie)
{
    send(*this, 304, widgetRef, iLokRef, iCompressie);
}

void TcpClient::RequestAlarmReport(qint16 widgetRef, qint16 iCompressie,
                                   const QStringList &qslFilter)
{
    send(*this, 321, widgetRef, iCompressie, qslFilter);
}

void TcpClient::requestAlPrioBuList(qint16 widgetRef, quint16 iLokRef)
{
    send(*this, 333, widgetRef, iLokRef);
}

// Adds the list name to the fields of requestAlPrioBuList, which asks without one.
void TcpClient::requestAlPrioBu(qint16 widgetRef, quint16 iLokRef, const QString &list)
{
    send(*this, 335, widgetRef, iLokRef, list);
}

void TcpClient::requestToStoreAlarmPrioList(qint16 widgetRef, quint16 iLokRef,
                                            const QString &saveName, const QStringList &toSend)
{
    send(*this, 337, widgetRef, iLokRef, saveName, toSend);
}

// The flag precedes the user id here, the reverse of requestDatabaseFile and RequestSmartTreeview.
// Both are 16-bit, so copying the order of those requests would compile and send the values in
// each other's place.
void TcpClient::RequestAlarmBar(qint16 widgetRef, qint16 iCompressie, quint16 userId)
{
    send(*this, 369, widgetRef, iCompressie, userId);
}

// Events and logbook.

void TcpClient::RequestEventList(qint16 widgetRef, const QString &start, const QString &end)
{
    // Start and end are passed as ready-made strings. Neither their format nor their order is
    // checked, so the caller must supply what the message expects.
    send(*this, 108, widgetRef, start, end);
}

void TcpClient::updateEventComment(qint16 widgetRef, const QString &recNr, const QString &date,
                                   qint16 iCompressie, const QByteArray &baOut)
{
    // The record number travels as a string, as it is received, and together with the date
    // precedes the flag. The flag stays directly before the bytes.
    send(*this, 211, widgetRef, recNr, date, iCompressie, baOut);
}

void TcpClient::RequestLogboek(qint16 widgetRef, quint16 iUserId, const QString &start,
                               const QString &end, qint16 iCompressie)
{
    send(*this, 249, widgetRef, iUserId, start, end, iCompressie);
}

// The longest body in this group. iAction and iCompressie are neighbouring 16-bit values, and
// strRef and stamp neighbouring strings, so each pair depends on its order alone.
void TcpClient::updateLogboekEntry(qint16 widgetRef, quint16 iUserId, const QString &strRef,
                                   const QString &stamp, quint16 iAction, qint16 iCompressie,
                                   const QByteArray &baOut)
{
    send(*this, 251, widgetRef, iUserId, strRef, stamp, iAction, iCompressie, baOut);
}

void TcpClient::deleteLogboekEntry(qint16 widgetRef, quint16 iUser, const QString &strRef,
                                   const QString &stamp)
{
    // Names the entry with the same user, reference and stamp fields as updateLogboekEntry, but
    // stops there: without a payload there is no compression flag either.
    send(*this, 253, widgetRef, iUser, strRef, stamp);
}

void TcpClient::requestAddUserEventComment(qint16 widgetRef, quint16 iUserId, const QString &date,
                                           qint16 iCompressie, const QByteArray &baEvent)
{
    send(*this, 272, widgetRef, iUserId, date, iCompressie, baEvent);
}

void TcpClient::requestLogboekCategories(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 274, widgetRef, iCompressie);
}

void TcpClient::RequestSmartEventList(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                      const QStringList &qslFilter)
{
    send(*this, 282, widgetRef, iFunction, iCompressie, qslFilter);
}

void TcpClient::RequestEventAsSmartTrend(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                         const QStringList &qslFilter)
{
    send(*this, 320, widgetRef, iFunction, iCompressie, qslFilter);
}

void TcpClient::requestSmartEventCategories(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 349, widgetRef, iCompressie);
}

void TcpClient::requestSaveSmartEventCategory(qint16 widgetRef, qint16 iCompressie,
                                              const QByteArray &baOut)
{
    send(*this, 351, widgetRef, iCompressie, baOut);
}

// Trends and measured-data quality.

void TcpClient::RequestTrendData(qint16 widgetRef, const QString &trendRef, const QString &start,
                                 const QString &end)
{
    // The reference and both ends of the period are strings and go out unchecked, in parameter
    // order.
    send(*this, 110, widgetRef, trendRef, start, end);
}

// The window's setTrendRange slot receives the range from message 139, whose two strings are
// turned into date-times before delivery.
void TcpClient::requestTrendRange(qint16 widgetRef)
{
    send(*this, 138, widgetRef);
}

void TcpClient::saveTrendConfiguration(qint16 widgetRef, const QString &fileName,
                                       qint16 iCompressie, const QByteArray &toSend)
{
    // The name comes before the flag, so the flag sits directly before the bytes.
    // requestTrendConfiguration keeps the same start and leaves out the bytes.
    send(*this, 142, widgetRef, fileName, iCompressie, toSend);
}

void TcpClient::requestTrendConfiguration(qint16 widgetRef, const QString &fileName,
                                          qint16 iCompressie)
{
    send(*this, 144, widgetRef, fileName, iCompressie);
}

void TcpClient::removeTrendConfiguration(qint16 widgetRef, const QString &fileName)
{
    send(*this, 146, widgetRef, fileName);
}

// The number 215 is used in both directions: the trend answers also list it, without fields, for
// the marker coming back to the window's requestEndTrendMarker slot.
void TcpClient::RequestEndTrendMarker(qint16 widgetRef)
{
    send(*this, 215, widgetRef);
}

// The flag moves ahead of the file name on the wire, although the parameters have them the other
// way round. The configuration requests above do send the name first, so their order must not be
// copied here.
void TcpClient::requestTrendCSV(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                                const QByteArray &trendRefs, const QString &startStamp,
                                const QString &endStamp)
{
    send(*this, 232, widgetRef, iCompressie, fileName, trendRefs, startStamp, endStamp);
}

void TcpClient::RequestSmartTrendData(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                      const QStringList &qslFilter)
{
    send(*this, 292, widgetRef, iFunction, iCompressie, qslFilter);
}

void TcpClient::requestTrendRefsAndInfo(qint16 widgetRef, qint16 iCompressie, quint16 userid)
{
    // The user id follows the flag, as in RequestAlarmBar. The reply, message 324, is delivered to
    // the window queued.
    send(*this, 323, widgetRef, iCompressie, userid);
}

void TcpClient::requestValidationParams(qint16 widgetRef, qint16 iCompressie,
                                        const QByteArray &baOut)
{
    send(*this, 361, widgetRef, iCompressie, baOut);
}

void TcpClient::RequestValidationData(qint16 widgetRef, qint16 iCompressie,
                                      const QStringList &parameters)
{
    send(*this, 363, widgetRef, iCompressie, parameters);
}

void TcpClient::requestUpdateCorrectionData(qint16 widgetRef, qint16 iCompressie,
                                            const QByteArray &qbData)
{
    send(*this, 365, widgetRef, iCompressie, qbData);
}

// Unlike the other validation and correction requests, this one also names the user, placed before
// the flag.
void TcpClient::requestUpdateValidationConfig(qint16 widgetRef, quint16 iUser, qint16 iCompressie,
                                              const QByteArray &baConfig)
{
    send(*this, 367, widgetRef, iUser, iCompressie, baConfig);
}

// Reports.

void TcpClient::RequestReport(qint16 widgetRef, quint16 iLokRef, const QString &report,
                              const QString &start, const QString &end)
{
    // This overload sends the report and its period as separate fields in message 118. The
    // overload below packs everything into one string and uses message 200, so the arguments of a
    // call decide which message leaves.
    send(*this, 118, widgetRef, iLokRef, report, start, end);
}

void TcpClient::RequestReport(qint16 widgetRef, const QString &reportParameters)
{
    send(*this, 200, widgetRef, reportParameters);
}

void TcpClient::RequestStationReportList(qint16 widgetRef, const QString &language)
{
    send(*this, 149, widgetRef, language);
}

void TcpClient::RequestReportTemplate(qint16 widgetRef, qint16 reportId, const QString &start,
                                      const QString &end, qint16 iCompressie,
                                      const QByteArray &toSend)
{
    // The period lies between the report id and the flag, and the bytes come last. The id is a
    // signed 16-bit value, not a string like the report in message 118.
    send(*this, 151, widgetRef, reportId, start, end, iCompressie, toSend);
}

void TcpClient::RequestStationTemplates(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 198, widgetRef, iCompressie);
}

void TcpClient::RequestStdReport(qint16 widgetRef, quint16 lokRef, qint16 rapportType,
                                 const QString &date)
{
    // The fixed value takes the second place, before lokRef, and must be sent even though no
    // parameter stands for it; otherwise the remaining fields would move up by one.
    send(*this, 209, widgetRef, fixedMinusOne, lokRef, rapportType, date);
}

void TcpClient::saveReportConfiguration(qint16 widgetRef, const QString &fileName,
                                        qint16 iCompressie, const QByteArray &baOut)
{
    send(*this, 223, widgetRef, fileName, iCompressie, baOut);
}

void TcpClient::requestReportConfiguration(qint16 widgetRef, const QString &templateName,
                                           qint16 iCompressie)
{
    send(*this, 225, widgetRef, templateName, iCompressie);
}

void TcpClient::removeReportConfiguration(qint16 widgetRef, const QString &fileName)
{
    send(*this, 227, widgetRef, fileName);
}

// Has the same fields as the single-string RequestReport and as RequestReportXML. The message
// number, 230 against 200 and 302, is what selects the form of the report.
void TcpClient::RequestReportCSV(qint16 widgetRef, const QString &reportParameters)
{
    send(*this, 230, widgetRef, reportParameters);
}

void TcpClient::requestSaveAutoReportSettings(qint16 widgetRef, qint16 iCompressie,
                                              const QByteArray &baOut)
{
    send(*this, 241, widgetRef, iCompressie, baOut);
}

void TcpClient::requestAutoReportEntry(qint16 widgetRef, qint16 iCompressie, const QString &prefix,
                                       const QString &type, const QString &fileName)
{
    // Prefix, type and file name are three strings after the flag, told apart by their order only.
    send(*this, 243, widgetRef, iCompressie, prefix, type, fileName);
}

void TcpClient::RequestReportXML(qint16 widgetRef, const QString &reportParameters)
{
    send(*this, 302, widgetRef, reportParameters);
}

// Analyses.

void TcpClient::requestAnalyseObjecten(qint16 widgetRef)
{
    // The widget reference is followed by the fixed value, so this frame has two fields although
    // the method takes one parameter.
    send(*this, 128, widgetRef, fixedMinusOne);
}

void TcpClient::requestAnalyseFile(qint16 widgetRef, qint16 iCompressie,
                                   const QString &analyseObject)
{
    // The flag comes before the name here, while requestTrendConfiguration and
    // requestReportConfiguration send the name first.
    send(*this, 216, widgetRef, iCompressie, analyseObject);
}

void TcpClient::RequestMetaTagData(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend)
{
    send(*this, 218, widgetRef, iCompressie, toSend);
}

void TcpClient::requestSaveAnalyse(qint16 widgetRef, quint16 iUserId, const QString &fileName,
                                   qint16 iCompressie, const QByteArray &baOut)
{
    // User and file name both precede the flag, and the bytes close the frame. The user id is the
    // caller's; it is not checked against loggedOnUserId.
    send(*this, 260, widgetRef, iUserId, fileName, iCompressie, baOut);
}

void TcpClient::requestAnalysisObjectNames(qint16 widgetRef, qint16 iWhat, qint16 iCompressie)
{
    send(*this, 264, widgetRef, iWhat, iCompressie);
}

void TcpClient::RequestAnalysisEndMarker(qint16 widgetRef, const QString &fileName)
{
    send(*this, 266, widgetRef, fileName);
}

// The file names come as one byte array, not as a string list, so the caller has to pack them
// before calling.
void TcpClient::requestRemoveAnalysis(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                                      const QByteArray &fileNames)
{
    send(*this, 268, widgetRef, iUserId, iCompressie, fileNames);
}

void TcpClient::requestAnalyseAlarms(qint16 widgetRef, qint16 iCompressie,
                                     const QStringList &qslParameters)
{
    send(*this, 325, widgetRef, iCompressie, qslParameters);
}

// User administration and duty roster.

void TcpClient::RequestDutyRoster(qint16 widgetRef, const QString &start, const QString &end)
{
    // The period overload uses message 126 and puts the fixed value where the other overload,
    // message 205, sends the caller's compression flag. A call with two strings selects this one,
    // a call with one number the other.
    send(*this, 126, widgetRef, fixedMinusOne, start, end);
}

void TcpClient::RequestDutyRoster(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 205, widgetRef, iCompressie);
}

void TcpClient::SendDutyRoster(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut)
{
    send(*this, 162, widgetRef, iCompressie, baOut);
}

void TcpClient::RequestActionList(qint16 widgetRef)
{
    sendFrame(useradminrequests::actionList(widgetRef));
}

void TcpClient::RequestGroupList_Depricated(qint16 widgetRef)
{
    // The reply may end in the same ResponseGroupList slot as message 414, since the user answers
    // map both 167 and 414 to it.
    sendFrame(useradminrequests::groupList(widgetRef));
}

void TcpClient::RequestAllStations(qint16 widgetRef)
{
    sendFrame(useradminrequests::allStations(widgetRef));
}

void TcpClient::RequestAllUsers(qint16 widgetRef)
{
    sendFrame(useradminrequests::allUsers(widgetRef));
}

void TcpClient::RequestUpdateUser(qint16 widgetRef, quint16 iAction, const QString &user)
{
    // iAction is handed on unexamined, and the user's data travels as one string that the caller
    // has already composed.
    sendFrame(useradminrequests::updateUser(widgetRef, iAction, user));
}

void TcpClient::RequestRemoveUser(qint16 widgetRef, quint16 userId)
{
    sendFrame(useradminrequests::removeUser(widgetRef, userId));
}

void TcpClient::RequestOneUser(qint16 widgetRef, quint16 userId)
{
    sendFrame(useradminrequests::oneUser(widgetRef, userId));
}

void TcpClient::RequestUpdateGroup(qint16 widgetRef, quint16 iAction, const QString &group)
{
    sendFrame(useradminrequests::updateGroup(widgetRef, iAction, group));
}

void TcpClient::RequestRemoveGroup(qint16 widgetRef, const QString &groupRef)
{
    sendFrame(useradminrequests::removeGroup(widgetRef, groupRef));
}

void TcpClient::RequestOneGroup(qint16 widgetRef, const QString &groupRef)
{
    sendFrame(useradminrequests::oneGroup(widgetRef, groupRef));
}

void TcpClient::RequestUserAccountTypes(qint16 widgetRef)
{
    sendFrame(useradminrequests::userAccountTypes(widgetRef));
}

void TcpClient::RequestAllGroupTypes(qint16 widgetRef)
{
    sendFrame(useradminrequests::allGroupTypes(widgetRef));
}

void TcpClient::RequestSaveDGTXT(qint16 widgetRef, qint16 iCompressie, const QByteArray &baDGTXT)
{
    send(*this, 203, widgetRef, iCompressie, baDGTXT);
}

void TcpClient::RequestUpdateDutyRoster(qint16 widgetRef, quint16 iAction, qint16 iCompressie,
                                        const QByteArray &toSend)
{
    // The action precedes the flag. They are an unsigned and a signed 16-bit value, so a swapped
    // call would convert silently and put each in the other's field.
    send(*this, 207, widgetRef, iAction, iCompressie, toSend);
}

void TcpClient::RequestDutyRosterUsers(qint16 widgetRef, qint16 iCompressie)
{
    send(*this, 213, widgetRef, iCompressie);
}

// The insert-or-update choice is signed here, while RequestUpdateUser and RequestUpdateGroup take
// their action as quint16.
void TcpClient::RequestUpdateAccountType(qint16 widgetRef, qint16 iInsertOrUpdate,
                                         const QString &toSend)
{
    sendFrame(useradminrequests::updateAccountType(widgetRef, iInsertOrUpdate, toSend));
}

// Extends the fields of RequestDutyRosterUsers with a group at the end. It is a separate message,
// so the group cannot simply be left out to get the full list.
void TcpClient::RequestDutyRosterUsersCond(qint16 widgetRef, qint16 iCompressie, qint16 group)
{
    send(*this, 343, widgetRef, iCompressie, group);
}

void TcpClient::requestDutyRosterSchedule(qint16 widgetRef, qint16 iCompressie,
                                          const QStringList &qslFilter)
{
    send(*this, 353, widgetRef, iCompressie, qslFilter);
}
