// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

/// Stands in for the windows that receive answers, of either program: offers each slot that the
/// display's or the configuration program's catalogue calls, declared as a window would declare
/// it, and records each call as "slotName(argument,...)", or "name:slotName(argument,...)" when
/// the recorder has a name (texts and payloads as Latin-1, lists joined by "+", date-times as
/// "yyyy-MM-dd HH:mm:ss" or "invalid").
class AnswerRecorder : public QObject
{
    Q_OBJECT
public:
    // The log is not owned and is used unchecked at each call, so it must be a real log that
    // outlives the last call to this recorder. The parent owns the recorder in Qt's usual way.
    // Without a name, the entries carry no prefix.
    explicit AnswerRecorder(CallLog *log, QObject *parent = nullptr);
    // The name tells recorders apart when several write to one log. An empty name gives the same
    // entries as the constructor without one, with no lone colon in front.
    AnswerRecorder(CallLog *log, const QString &name, QObject *parent = nullptr);

public slots:
    // Called by both programs' catalogues.
    void buildStatusInfo(qint16 a0, const QStringList &a1) { record("buildStatusInfo", {a0, a1}); }
    // The slot name stands twice, in the declaration and as the literal handed to record(), and
    // nothing compares the two. Rename both together: Qt finds the slot by the declaration, while
    // the log shows the literal.
    void fillStationAddress(qint16 a0, const QByteArray &a1)
    {
        record("fillStationAddress", {a0, a1});
    }
    // An empty payload keeps its place: the values 5, 0 and no bytes give
    // "fillStationAddressPhoto(5,0,)", with the comma still there. An expected text needs that
    // last comma too.
    void fillStationAddressPhoto(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("fillStationAddressPhoto", {a0, a1, a2});
    }
    void responseStationLink(qint16 a0, const QByteArray &a1)
    {
        record("responseStationLink", {a0, a1});
    }
    void buildChannelList(qint16 a0, const QByteArray &a1) { record("buildChannelList", {a0, a1}); }
    // The arguments are recorded in the order of the declaration, whatever their types: 7, "x", -1
    // and the bytes "ab" give "loadStoredChannelList(7,x,-1,ab)". Texts and payloads get no
    // quotes, so the entry does not show which of the two an argument was.
    void loadStoredChannelList(quint16 a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("loadStoredChannelList", {a0, a1, a2, a3});
    }
    void buildAlarmList(qint16 a0, const QByteArray &a1) { record("buildAlarmList", {a0, a1}); }
    void buildEventList(qint16 a0, const QByteArray &a1) { record("buildEventList", {a0, a1}); }
    // Empty braces make an empty argument list; the joined text is then empty and the entry reads
    // "requestEndTrendMarker()", brackets included.
    void requestEndTrendMarker() { record("requestEndTrendMarker", {}); }
    void saveReportFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("saveReportFile", {a0, a1, a2});
    }
    void responseSaveAutoReportSettings(qint16 a0)
    {
        record("responseSaveAutoReportSettings", {a0});
    }
    void receiveTrendData(qint16 a0, const QByteArray &a1) { record("receiveTrendData", {a0, a1}); }
    // Qt compares slot names with regard to case, so the capital R belongs to the name here and in
    // the literal. Other slots of this class start with a small r; making them alike would break
    // calls by name and change the recorded text.
    void ResponseActionList(const QByteArray &a0) { record("ResponseActionList", {a0}); }
    void ResponseGroupList(const QByteArray &a0) { record("ResponseGroupList", {a0}); }
    void ResponseAllUsers(const QByteArray &a0) { record("ResponseAllUsers", {a0}); }
    // The signs of the number types show in the log: 40000 stays 40000 in the unsigned a0, while
    // the same bits in the signed a2 would read -25536.
    void ResponseUpdateUser(quint16 a0, const QString &a1, qint16 a2)
    {
        record("ResponseUpdateUser", {a0, a1, a2});
    }
    void ResponseRemoveUser(quint16 a0, qint16 a1) { record("ResponseRemoveUser", {a0, a1}); }
    // A QString goes into the entry unchanged, with characters beyond Latin-1 too. A payload is
    // read byte by byte instead, so a letter that takes two bytes in UTF-8 shows up as two
    // characters when it arrives as a QByteArray.
    void ResponseOneUser(const QString &a0) { record("ResponseOneUser", {a0}); }
    void ResponseRemoveGroup(const QString &a0, qint16 a1)
    {
        record("ResponseRemoveGroup", {a0, a1});
    }
    void ResponseOneGroup(const QString &a0) { record("ResponseOneGroup", {a0}); }
    void ResponseUserAccountTypes(const QString &a0) { record("ResponseUserAccountTypes", {a0}); }
    void ResponseAllGroupTypes(const QString &a0) { record("ResponseAllGroupTypes", {a0}); }
    void responseAccountPrivileges(const QString &a0) { record("responseAccountPrivileges", {a0}); }
    void responseUpdateAccountType(const QString &a0) { record("responseUpdateAccountType", {a0}); }
    void ResponseUpdateGroup(quint16 a0, const QString &a1, qint16 a2)
    {
        record("ResponseUpdateGroup", {a0, a1, a2});
    }
    // The payload is recorded whole, with no limit or summary, so a large one makes an equally
    // long entry.
    void loadUserShape(quint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("loadUserShape", {a0, a1, a2});
    }
    void responseDatabaseFile(qint16 a0, const QString &a1, const QByteArray &a2)
    {
        record("responseDatabaseFile", {a0, a1, a2});
    }

    // The display's module windows.
    void buildTreeView(qint16 a0, const QByteArray &a1) { record("buildTreeView", {a0, a1}); }
    void buildSmartTreeView(qint16 a0, const QByteArray &a1)
    {
        record("buildSmartTreeView", {a0, a1});
    }
    void responseExtraStationInfo(qint16 a0, const QByteArray &a1)
    {
        record("responseExtraStationInfo", {a0, a1});
    }
    // Here the unsigned number comes first and the signed one second. Calls by name are matched on
    // the parameter types as well as the name, so quint16 and qint16 cannot be exchanged, although
    // small values would look the same in the log.
    void responseSmartStationInfo(quint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseSmartStationInfo", {a0, a1, a2});
    }
    void responseBlockData(qint16 a0, const QByteArray &a1)
    {
        record("responseBlockData", {a0, a1});
    }
    void responseDutyRosterSchedule(qint16 a0, const QByteArray &a1)
    {
        record("responseDutyRosterSchedule", {a0, a1});
    }
    void responseCommunicationInfo(qint16 a0, const QByteArray &a1)
    {
        record("responseCommunicationInfo", {a0, a1});
    }
    void buildSmartAlarmList(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("buildSmartAlarmList", {a0, a1, a2});
    }
    void responseActAlarms(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseActAlarms", {a0, a1, a2});
    }
    void responseAlarmMonitor(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseAlarmMonitor", {a0, a1, a2});
    }
    void responseAlarmBar(qint16 a0, const QByteArray &a1) { record("responseAlarmBar", {a0, a1}); }
    void responseAlarmReport(qint16 a0, const QByteArray &a1)
    {
        record("responseAlarmReport", {a0, a1});
    }
    void responseAlarmPrioDescription(qint16 a0, const QByteArray &a1)
    {
        record("responseAlarmPrioDescription", {a0, a1});
    }
    void responseAlarmPriorities(qint16 a0, const QByteArray &a1)
    {
        record("responseAlarmPriorities", {a0, a1});
    }
    void responseSendAlarmPriorities(const QString &a0)
    {
        record("responseSendAlarmPriorities", {a0});
    }
    void responseAlPrioBuList(qint16 a0, const QByteArray &a1)
    {
        record("responseAlPrioBuList", {a0, a1});
    }
    void responseAlPrioList(qint16 a0, const QByteArray &a1)
    {
        record("responseAlPrioList", {a0, a1});
    }
    void responseAlarmSuspendList(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseAlarmSuspendList", {a0, a1, a2});
    }
    void responseSendAlarmSuspend(qint16 a0, const QByteArray &a1)
    {
        record("responseSendAlarmSuspend", {a0, a1});
    }
    void buildSmartEventList(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("buildSmartEventList", {a0, a1, a2});
    }
    void responseUpdateEventComment(const QString &a0, qint16 a1)
    {
        record("responseUpdateEventComment", {a0, a1});
    }
    // Empty texts keep their places as well: "", "x", 1 and no bytes give
    // "responseAddUserEvent(,x,1,)".
    void responseAddUserEvent(const QString &a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("responseAddUserEvent", {a0, a1, a2, a3});
    }
    void responseSmartEventCategories(qint16 a0, const QByteArray &a1)
    {
        record("responseSmartEventCategories", {a0, a1});
    }
    void responseSaveSmartEventCategory(qint16 a0)
    {
        record("responseSaveSmartEventCategory", {a0});
    }
    void responseLogboekCategories(qint16 a0, const QByteArray &a1)
    {
        record("responseLogboekCategories", {a0, a1});
    }
    void responseLogboek(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseLogboek", {a0, a1, a2});
    }
    // The unsigned a2 stands between two signed numbers, so "k", 1, 40000, -1 and no bytes give
    // "responseSendLogboekEntry(k,1,40000,-1,)".
    void responseSendLogboekEntry(const QString &a0, qint16 a1, quint16 a2, qint16 a3,
                                  const QByteArray &a4)
    {
        record("responseSendLogboekEntry", {a0, a1, a2, a3, a4});
    }
    void responseDeleteLogboekEntry(const QString &a0, const QString &a1, qint16 a2)
    {
        record("responseDeleteLogboekEntry", {a0, a1, a2});
    }
    void responseCommunicationStatus(qint16 a0, const QByteArray &a1)
    {
        record("responseCommunicationStatus", {a0, a1});
    }
    void responseNorloMonitor(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("responseNorloMonitor", {a0, a1, a2});
    }
    void addFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("addFile", {a0, a1, a2});
    }
    // Each moment is written in its own time specification, without a zone and without
    // milliseconds. Two moments at 10:00:00.250 and 10:00:00.900 of one day therefore read alike,
    // and two default-made date-times give "setTrendRange(invalid,invalid)".
    void setTrendRange(const QDateTime &a0, const QDateTime &a1)
    {
        record("setTrendRange", {a0, a1});
    }
    void responseSaveTrendConfiguration(const QString &a0, qint16 a1)
    {
        record("responseSaveTrendConfiguration", {a0, a1});
    }
    void responseTrendCSV(qint16 a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("responseTrendCSV", {a0, a1, a2, a3});
    }
    void receiveSmartTrendData(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("receiveSmartTrendData", {a0, a1, a2});
    }
    void responseTrendRefsAndInfo(qint16 a0, const QByteArray &a1)
    {
        record("responseTrendRefsAndInfo", {a0, a1});
    }
    void ResponseValidation(qint16 a0, const QByteArray &a1)
    {
        record("ResponseValidation", {a0, a1});
    }
    void receiveValidationData(qint16 a0, const QByteArray &a1)
    {
        record("receiveValidationData", {a0, a1});
    }
    void responseUpdateCorrectionData(const QString &a0, qint16 a1)
    {
        record("responseUpdateCorrectionData", {a0, a1});
    }
    void responseUpdateValidationConfig(const QString &a0, qint16 a1)
    {
        record("responseUpdateValidationConfig", {a0, a1});
    }
    void responseBluePrint(qint16 a0, const QByteArray &a1)
    {
        record("responseBluePrint", {a0, a1});
    }
    void responseBluePrintConfig(qint16 a0, const QByteArray &a1)
    {
        record("responseBluePrintConfig", {a0, a1});
    }
    void responseSaveBluePrintConfig(qint16 a0) { record("responseSaveBluePrintConfig", {a0}); }
    void responseStationReportTypeList(qint16 a0, const QByteArray &a1)
    {
        record("responseStationReportTypeList", {a0, a1});
    }
    void responseStationTemplates(qint16 a0, const QByteArray &a1)
    {
        record("responseStationTemplates", {a0, a1});
    }
    void responseReport(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseReport", {a0, a1, a2});
    }
    // The number comes before the text here, while responseReport takes the text first. The order
    // is part of the signature that Qt matches, and it is also the order in the entry: 3 and "x"
    // give "commandReportError(3,x)".
    void commandReportError(qint16 a0, const QString &a1)
    {
        record("commandReportError", {a0, a1});
    }
    void responseStandardReport(qint16 a0, quint16 a1, qint16 a2, const QByteArray &a3)
    {
        record("responseStandardReport", {a0, a1, a2, a3});
    }
    void responseSaveReportConfiguration(const QString &a0, qint16 a1)
    {
        record("responseSaveReportConfiguration", {a0, a1});
    }
    void responseReportConfiguration(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseReportConfiguration", {a0, a1, a2});
    }
    void responseReportCSV(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseReportCSV", {a0, a1, a2});
    }
    void responseAutoReportEntry(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseAutoReportEntry", {a0, a1, a2});
    }
    void ResponseReportXML(qint16 a0, const QByteArray &a1)
    {
        record("ResponseReportXML", {a0, a1});
    }
    void receiveMetaTagData(qint16 a0, const QByteArray &a1)
    {
        record("receiveMetaTagData", {a0, a1});
    }
    void responseSaveAnalyse(const QString &a0, qint16 a1)
    {
        record("responseSaveAnalyse", {a0, a1});
    }
    void responseAnalysisObjects(qint16 a0, const QByteArray &a1)
    {
        record("responseAnalysisObjects", {a0, a1});
    }
    void responseEndAnalysisMarker(const QString &a0) { record("responseEndAnalysisMarker", {a0}); }
    void responseRemoveAnalysis(qint16 a0, const QByteArray &a1)
    {
        record("responseRemoveAnalysis", {a0, a1});
    }
    void responseAnalyseAlarms(qint16 a0, const QByteArray &a1)
    {
        record("responseAnalyseAlarms", {a0, a1});
    }
    void ResponseAllStations(const QByteArray &a0) { record("ResponseAllStations", {a0}); }
    void processMapInfo(qint16 a0, const QByteArray &a1) { record("processMapInfo", {a0, a1}); }
    void responseStationTypes(qint16 a0, const QByteArray &a1)
    {
        record("responseStationTypes", {a0, a1});
    }
    void responseLumaDataInfo(qint16 a0, const QByteArray &a1)
    {
        record("responseLumaDataInfo", {a0, a1});
    }
    void responseLumaDataFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseLumaDataFile", {a0, a1, a2});
    }
    // Nine arguments, six of them payloads, are joined without any mark of where one ends but the
    // comma. With empty texts, 0 and empty payloads the entry is "LeesDatabases(,,0,,,,,,)";
    // counting the commas tells which payload was filled, as long as no payload holds a comma
    // itself.
    void LeesDatabases(const QString &a0, const QString &a1, qint16 a2, const QByteArray &a3,
                       const QByteArray &a4, const QByteArray &a5, const QByteArray &a6,
                       const QByteArray &a7, const QByteArray &a8)
    {
        record("LeesDatabases", {a0, a1, a2, a3, a4, a5, a6, a7, a8});
    }
    void responseSaveDutyRoster(qint16 a0) { record("responseSaveDutyRoster", {a0}); }
    void responseSaveAlrmCode(qint16 a0) { record("responseSaveAlrmCode", {a0}); }
    void responseSaveDGTXT(qint16 a0) { record("responseSaveDGTXT", {a0}); }
    void responseDutyRoster(qint16 a0, const QByteArray &a1)
    {
        record("responseDutyRoster", {a0, a1});
    }
    void responseDutyRosterUsers(qint16 a0, const QByteArray &a1)
    {
        record("responseDutyRosterUsers", {a0, a1});
    }
    void responseSaveAlarmProg(qint16 a0) { record("responseSaveAlarmProg", {a0}); }
    void responseDutyRosterUsersCond(qint16 a0, const QByteArray &a1)
    {
        record("responseDutyRosterUsersCond", {a0, a1});
    }
    void responseAlarmGroupList(qint16 a0, const QByteArray &a1)
    {
        record("responseAlarmGroupList", {a0, a1});
    }
    void responseAlarmAppointmentList(qint16 a0, const QByteArray &a1)
    {
        record("responseAlarmAppointmentList", {a0, a1});
    }
    void responseAlarmAppointmentUpdate(quint16 a0, qint16 a1)
    {
        record("responseAlarmAppointmentUpdate", {a0, a1});
    }
    void commandAlarmAppointmentUpdate(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("commandAlarmAppointmentUpdate", {a0, a1, a2});
    }
    void responseAlarmGroupUpdate(quint16 a0, qint16 a1)
    {
        record("responseAlarmGroupUpdate", {a0, a1});
    }
    void commandAlarmGroupUpdate(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("commandAlarmGroupUpdate", {a0, a1, a2});
    }
    // The overload without a number. "f" and the bytes "ab" give "receiveFile(f,ab)"; both
    // overloads record the same name, so only the arguments tell them apart in the log. Code that
    // takes the address of receiveFile has to choose one, for instance with qOverload.
    void receiveFile(const QString &a0, const QByteArray &a1) { record("receiveFile", {a0, a1}); }
    void loadPicture3() { record("loadPicture3", {}); }
    // The overload with a number between text and payload: "f", 3 and "ab" give
    // "receiveFile(f,3,ab)". The two-argument form with the payload "3,ab" would give the same
    // entry, so a test that must tell them apart needs a payload without commas.
    void receiveFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("receiveFile", {a0, a1, a2});
    }
    void ResponseNewsFlash(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("ResponseNewsFlash", {a0, a1, a2});
    }

    // The configuration program's windows and main window.
    void UpdateStatusBar(bool connected) { record("UpdateStatusBar", {connected}); }
    // The number is a plain int, unlike the qint16 of most slots here, and a call by name must
    // pass an int to match. No box opens, so the caller goes on at once and a test need not close
    // anything; "Saved" and 1 give "Messagebox(Saved,1)".
    void Messagebox(const QString &melding, int iSoort) { record("Messagebox", {melding, iSoort}); }
    // Only the call is noted: no connection is closed and no state changes here. A test that needs
    // the effect as well must bring it about itself.
    void disConnecttcpip() { record("disConnecttcpip", {}); }
    void CheckVersionTag(const QString &a0) { record("CheckVersionTag", {a0}); }
    void setUserPreferences() { record("setUserPreferences", {}); }
    void OpenTreeview() { record("OpenTreeview", {}); }
    void RequestTemplateList() { record("RequestTemplateList", {}); }


    // Its stations.
    void buildTreeView() { record("buildTreeView", {}); }
    void buildStationTags(quint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("buildStationTags", {a0, a1, a2});
    }
    void buildStationTelegrams(quint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("buildStationTelegrams", {a0, a1, a2});
    }
    void ResponseDeleteStation(quint16 a0, qint16 a1) { record("ResponseDeleteStation", {a0, a1}); }
    void ResponseStationList(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("ResponseStationList", {a0, a1, a2});
    }
    void ResponseTemplateList(qint16 a0, const QByteArray &a1)
    {
        record("ResponseTemplateList", {a0, a1});
    }
    // Commas inside a text are not escaped. With 0 in front, the pairs "a,b" and "c", and "a" and
    // "b,c", both give "updateTemplates(0,a,b,c)", so choose sample texts without commas where the
    // split matters.
    void updateTemplates(qint16 a0, const QString &a1, const QString &a2)
    {
        record("updateTemplates", {a0, a1, a2});
    }
    void commandSpocStatus(qint16 a0, const QByteArray &a1)
    {
        record("commandSpocStatus", {a0, a1});
    }
    void responseDgIni(qint16 a0, const QString &a1, const QByteArray &a2)
    {
        record("responseDgIni", {a0, a1, a2});
    }
    void responseSaveDgIni(const QString &a0, qint16 a1) { record("responseSaveDgIni", {a0, a1}); }
    void responseSaveStationLink(quint16 a0, qint16 a1)
    {
        record("responseSaveStationLink", {a0, a1});
    }

    // Its user administration and blocking.
    void responseBlokkeer(qint16 a0, const QByteArray &a1) { record("responseBlokkeer", {a0, a1}); }
    void responseSaveBlokkeer(qint16 a0) { record("responseSaveBlokkeer", {a0}); }

    // Its server programs and files.
    void responseProgramParamList(qint16 a0, const QByteArray &a1, const QString &a2)
    {
        record("responseProgramParamList", {a0, a1, a2});
    }
    void responseLogFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseLogFile", {a0, a1, a2});
    }
    void responseSaveCiwInfo(const QString &a0, qint16 a1)
    {
        record("responseSaveCiwInfo", {a0, a1});
    }
    void responseAutoReportSettings(qint16 a0, const QByteArray &a1)
    {
        record("responseAutoReportSettings", {a0, a1});
    }
    void responseCIWInfo(qint16 a0, const QByteArray &a1) { record("responseCIWInfo", {a0, a1}); }
    void responseDefaultTrends(qint16 a0, const QByteArray &a1)
    {
        record("responseDefaultTrends", {a0, a1});
    }
    void responseSaveDefaultTrends(qint16 a0) { record("responseSaveDefaultTrends", {a0}); }
    void responseTrendMetaTags(qint16 a0, const QByteArray &a1)
    {
        record("responseTrendMetaTags", {a0, a1});
    }
    void responseSaveTrendMetaTags(qint16 a0) { record("responseSaveTrendMetaTags", {a0}); }
    void ResponseExportStationToXML(const QString &a0, const QByteArray &a1)
    {
        record("ResponseExportStationToXML", {a0, a1});
    }
    // The second number follows the payload, so it is found at the end of the entry, after the
    // last comma, even when the payload holds commas: "x", 0, "a,b" and 1 give
    // "ResponseConfigurationBackup(x,0,a,b,1)".
    void ResponseConfigurationBackup(const QString &a0, qint16 a1, const QByteArray &a2, qint16 a3)
    {
        record("ResponseConfigurationBackup", {a0, a1, a2, a3});
    }
    void ResponseImportStationBackup(const QString &a0, qint16 a1, qint16 a2)
    {
        record("ResponseImportStationBackup", {a0, a1, a2});
    }
    void responseDataDump(qint16 a0, const QString &a1) { record("responseDataDump", {a0, a1}); }
    void ResponseSendBackupFile(const QString &a0, qint16 a1)
    {
        record("ResponseSendBackupFile", {a0, a1});
    }

    // Its XML configuration mode.
    void ResponseStationListXML(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("ResponseStationListXML", {a0, a1, a2});
    }
    // The list counts as one argument: 2 with the entries "a" and "b" gives
    // "ResponseTodoList(2,a+b)", and 0 with an empty list gives "ResponseTodoList(0,)". One entry
    // "a+b" reads the same as the two.
    void ResponseTodoList(qint16 a0, const QStringList &a1)
    {
        record("ResponseTodoList", {a0, a1});
    }
    void StatusUpdateStationXML(qint16 a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("StatusUpdateStationXML", {a0, a1, a2, a3});
    }
    void responseTemplateFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseTemplateFile", {a0, a1, a2});
    }
    // The payload is not parsed or tidied: line breaks and indentation stay in the entry, so an
    // expected text must match them exactly.
    void UpsertConfigStationXML(qint16 a0, const QByteArray &a1)
    {
        record("UpsertConfigStationXML", {a0, a1});
    }
    void DeleteConfigStation(quint16 a0, qint16 a1) { record("DeleteConfigStation", {a0, a1}); }

private:
    // Kept out of the slots section, so moc does not offer it to callers. Each braced value
    // becomes a QVariant by its implicit constructors: the 16-bit numbers arrive as int and a bool
    // is shown as "true" or "false". An argument type without such a constructor does not compile;
    // it would need QVariant::fromValue and, unless its toString gives a usable text, a case in
    // shown().
    void record(const char *slot, std::initializer_list<QVariant> arguments);

    // Not owned. Recorders that share one log write into it in the order their slots run; a queued
    // call is therefore noted when it is delivered, not when it was posted.
    CallLog *m_log;
    // Set once by the constructor; empty means that entries have no prefix.
    QString m_name;
};
