// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

/// Stands in for the configuration program's windows and main window at once: offers every slot
/// the configuration program's catalogue calls, declared as a window would declare it, and
/// records each call as "name:slotName(argument,...)" (payloads as Latin-1, lists joined by "+").
class KonfexRecorder : public QObject
{
    Q_OBJECT
public:
    // The log is not owned and has to outlive the recorder. Several recorders may write to the
    // same log, which then shows the order of calls across windows; the name tells whose line it
    // is.
    KonfexRecorder(CallLog *log, const QString &name, QObject *parent = nullptr);

public slots:
    // Main window.
    void UpdateStatusBar(bool connected) { record("UpdateStatusBar", {connected}); }
    void Messagebox(const QString &melding, int iSoort) { record("Messagebox", {melding, iSoort}); }
    // Without arguments the parentheses stay, as in "window:disConnecttcpip()". The call is only
    // written down: the link remains up, so a test can go on after a refused log-on.
    void disConnecttcpip() { record("disConnecttcpip", {}); }
    void CheckVersionTag(const QString &a0) { record("CheckVersionTag", {a0}); }
    void setUserPreferences() { record("setUserPreferences", {}); }
    void OpenTreeview() { record("OpenTreeview", {}); }
    // This asks for the list, while ResponseTemplateList() below receives it. It is called some
    // time after a template upload that succeeded.
    void RequestTemplateList() { record("RequestTemplateList", {}); }

    // Operator display kind.
    void buildEventList(qint16 a0, const QByteArray &a1) { record("buildEventList", {a0, a1}); }
    void buildAlarmList(qint16 a0, const QByteArray &a1) { record("buildAlarmList", {a0, a1}); }
    void receiveTrendData(qint16 a0, const QByteArray &a1) { record("receiveTrendData", {a0, a1}); }
    void buildChannelList(qint16 a0, const QByteArray &a1) { record("buildChannelList", {a0, a1}); }
    // The list is joined by "+" because "," already separates the arguments: 0 and the list a, b
    // give "buildStatusInfo(0,a+b)".
    void buildStatusInfo(qint16 a0, const QStringList &a1) { record("buildStatusInfo", {a0, a1}); }
    // The first argument is unsigned: 40000 is logged as 40000, where a qint16 would make it
    // negative.
    void loadStoredChannelList(quint16 a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("loadStoredChannelList", {a0, a1, a2, a3});
    }
    void loadUserShape(quint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("loadUserShape", {a0, a1, a2});
    }
    // Answer 118 starts with a quint16 that is not passed on here: 5, "r.csv", 0, "x" arrives as
    // "saveReportFile(r.csv,0,x)".
    void saveReportFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("saveReportFile", {a0, a1, a2});
    }

    // Stations.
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
    // The two numbers arrive in the opposite order to the answer's: 2, 0 on the wire becomes
    // "ResponseStationList(0,2,s)".
    void ResponseStationList(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("ResponseStationList", {a0, a1, a2});
    }
    void ResponseTemplateList(qint16 a0, const QByteArray &a1)
    {
        record("ResponseTemplateList", {a0, a1});
    }
    // The wire order is turned round here: "first", "second", 5 becomes
    // "updateTemplates(5,second,first)".
    void updateTemplates(qint16 a0, const QString &a1, const QString &a2)
    {
        record("updateTemplates", {a0, a1, a2});
    }
    void fillStationAddress(qint16 a0, const QByteArray &a1)
    {
        record("fillStationAddress", {a0, a1});
    }
    // The second argument is the station number; for 0 or -1 the link makes no call.
    void fillStationAddressPhoto(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("fillStationAddressPhoto", {a0, a1, a2});
    }
    void commandSpocStatus(qint16 a0, const QByteArray &a1)
    {
        record("commandSpocStatus", {a0, a1});
    }
    void requestEndTrendMarker() { record("requestEndTrendMarker", {}); }
    void responseDgIni(qint16 a0, const QString &a1, const QByteArray &a2)
    {
        record("responseDgIni", {a0, a1, a2});
    }
    // The text comes first here and the number second, the reverse of responseDgIni() above.
    void responseSaveDgIni(const QString &a0, qint16 a1) { record("responseSaveDgIni", {a0, a1}); }
    void responseStationLink(qint16 a0, const QByteArray &a1)
    {
        record("responseStationLink", {a0, a1});
    }
    void responseSaveStationLink(quint16 a0, qint16 a1)
    {
        record("responseSaveStationLink", {a0, a1});
    }

    // User administration and blocking.
    void ResponseActionList(const QByteArray &a0) { record("ResponseActionList", {a0}); }
    void ResponseGroupList(const QByteArray &a0) { record("ResponseGroupList", {a0}); }
    void ResponseAllUsers(const QByteArray &a0) { record("ResponseAllUsers", {a0}); }
    void ResponseUpdateUser(quint16 a0, const QString &a1, qint16 a2)
    {
        record("ResponseUpdateUser", {a0, a1, a2});
    }
    void ResponseRemoveUser(quint16 a0, qint16 a1) { record("ResponseRemoveUser", {a0, a1}); }
    void ResponseOneUser(const QString &a0) { record("ResponseOneUser", {a0}); }
    void ResponseUpdateGroup(quint16 a0, const QString &a1, qint16 a2)
    {
        record("ResponseUpdateGroup", {a0, a1, a2});
    }
    // The group is named by a text, such as "4", where ResponseRemoveUser() takes a quint16.
    // Exchanging the types would make the lookup by signature fail.
    void ResponseRemoveGroup(const QString &a0, qint16 a1)
    {
        record("ResponseRemoveGroup", {a0, a1});
    }
    void ResponseOneGroup(const QString &a0) { record("ResponseOneGroup", {a0}); }
    void ResponseUserAccountTypes(const QString &a0) { record("ResponseUserAccountTypes", {a0}); }
    void ResponseAllGroupTypes(const QString &a0) { record("ResponseAllGroupTypes", {a0}); }
    void responseAccountPrivileges(const QString &a0) { record("responseAccountPrivileges", {a0}); }
    void responseUpdateAccountType(const QString &a0) { record("responseUpdateAccountType", {a0}); }
    void responseBlokkeer(qint16 a0, const QByteArray &a1) { record("responseBlokkeer", {a0, a1}); }
    void responseSaveBlokkeer(qint16 a0) { record("responseSaveBlokkeer", {a0}); }

    // Server programs and files.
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
    void responseSaveAutoReportSettings(qint16 a0)
    {
        record("responseSaveAutoReportSettings", {a0});
    }
    void responseCIWInfo(qint16 a0, const QByteArray &a1) { record("responseCIWInfo", {a0, a1}); }
    void responseDatabaseFile(qint16 a0, const QString &a1, const QByteArray &a2)
    {
        record("responseDatabaseFile", {a0, a1, a2});
    }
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
    // Two numbers of the same type stand on either side of the payload, so only their position
    // tells them apart in the log: "ResponseConfigurationBackup(b.zip,0,z,1)".
    void ResponseConfigurationBackup(const QString &a0, qint16 a1, const QByteArray &a2, qint16 a3)
    {
        record("ResponseConfigurationBackup", {a0, a1, a2, a3});
    }
    void ResponseImportStationBackup(const QString &a0, qint16 a1, qint16 a2)
    {
        record("ResponseImportStationBackup", {a0, a1, a2});
    }
    void responseDataDump(qint16 a0, const QString &a1) { record("responseDataDump", {a0, a1}); }
    // The answer carries the number before the name; the slot takes them the other way round.
    void ResponseSendBackupFile(const QString &a0, qint16 a1)
    {
        record("ResponseSendBackupFile", {a0, a1});
    }

    // XML configuration mode.
    void ResponseStationListXML(qint16 a0, qint16 a1, const QByteArray &a2)
    {
        record("ResponseStationListXML", {a0, a1, a2});
    }
    void ResponseTodoList(qint16 a0, const QStringList &a1)
    {
        record("ResponseTodoList", {a0, a1});
    }
    // When the answer holds a message, the main window's Messagebox() is called before this slot.
    // Without a message only this call is made.
    void StatusUpdateStationXML(qint16 a0, const QString &a1, qint16 a2, const QByteArray &a3)
    {
        record("StatusUpdateStationXML", {a0, a1, a2, a3});
    }
    // The name comes first here, though the answer has the number in front of it.
    void responseTemplateFile(const QString &a0, qint16 a1, const QByteArray &a2)
    {
        record("responseTemplateFile", {a0, a1, a2});
    }
    void UpsertConfigStationXML(qint16 a0, const QByteArray &a1)
    {
        record("UpsertConfigStationXML", {a0, a1});
    }
    void DeleteConfigStation(quint16 a0, qint16 a1) { record("DeleteConfigStation", {a0, a1}); }

private:
    // Not a slot, so it cannot be reached by name as the methods above can. Each of them passes
    // its own name as text, and that text is what tests compare, so it has to follow any renaming.
    void record(const char *slot, std::initializer_list<QVariant> arguments);

    // Shared with other recorders and owned by the test.
    CallLog *m_log;
    QString m_name;
};
