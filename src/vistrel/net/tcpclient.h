// Copyright (c) Vistrel developers
#pragma once
#include "host/tagrequests.h"
#include "link/serverlink.h"

#include <QAbstractSocket>

class LogOnUser;
class QTcpSocket;

/// The operator display's one connection to the server: owns the socket, writes every request
/// as one frame, and routes every answer by its widget reference to the window that asked.
/// It never reconnects by itself; its owner reacts to the three connection signals.
class TcpClient : public ServerLink, public TagRequests
{
    Q_OBJECT
    Q_INTERFACES(TagRequests)
public:
    /// dataStore receives the tag answers by slot name and is not owned; parent (the main
    /// window) receives the progress calls and the server's messages.
    explicit TcpClient(QObject *dataStore, QObject *parent = nullptr);
    ~TcpClient() override;

    void connectToServer(const QString &host, quint16 port);
    void disconnectFromServer();
    /// True from the start of a connection attempt until the socket is unconnected again.
    bool isConnected() const;

    /// The record the log-on answer fills; without one every log-on is refused. Not owned.
    void setLogOnUser(LogOnUser *user) { m_logOnUser = user; }
    LogOnUser *logOnUser() const { return m_logOnUser; }
    QString serverAddress() const { return m_serverAddress; }
    quint16 serverPort() const { return m_serverPort; }

    /// Writes one complete frame; dropped when there is no open connection.
    void sendFrame(const QByteArray &frame);

    /// The rest of an accepted log-on, for the window that logged on: asks for the account
    /// privileges (277, queued), lets the window (its `LogOnSteps`) ask for the alarm priority
    /// descriptions (312) and apply the user's preferences, shows "Logged on", lets the window
    /// open its station tree and asks for the missing-value text (258).
    Q_INVOKABLE void ProceedAfterUpdateCheck(QObject *widget);

signals:
    void connectedToServer();
    void disconnectedFromServer();
    void connectionError(QAbstractSocket::SocketError errorcode);

    // The request slots. Windows invoke them by name, so each name and each parameter type is
    // fixed: a mismatch fails silently at run time. Every slot writes one frame, the message
    // number first, then the widget reference (where the message carries one) and the
    // parameters in the order the slot takes them, unless a note says otherwise. Payloads go
    // out as given: the windows build, pack and encipher them.
public slots:
    // Generic senders: the caller names the message.
    void requestNoParams(quint16 messageNr, qint16 widgetRef);
    void requestQInt(quint16 messageNr, qint16 widgetRef, qint16 iCompressie);
    void sendQIntQString(quint16 messageNr, qint16 widgetRef, qint16 iWhat,
                         const QString &toUpdate);
    void sendQIntQByteArray(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                            const QByteArray &baOut);
    void requestQIntQIntQStringList(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                                    const QStringList &actionList);

    // Log-on (101). Name and password come enciphered under the credentials key; the client
    // sends them as they are and never logs them.
    void Login(qint16 widgetRef, const QString &name, const QString &password,
               const QString &versionTag);

    // Log-on follow-up (258, 277, 312). 258 carries no widget reference.
    void RequestMissingValue();
    void RequestAccountPrivileges(qint16 widgetRef);
    void RequestAlarmPrioDescription(qint16 widgetRef, qint16 iCompressie);

    // Station tree, pictures, files and tags (102 to 119, 267, 270, 314, 359).
    /// Adds the logged-on user's id and the compression setting itself.
    void RequestTreeview(qint16 widgetRef);
    /// Adds the compression setting; sends the name up to its first "#".
    void RequestPicture(qint16 widgetRef, const QString &picture);
    /// One 103 frame per file, in list order; nothing for an empty list.
    void RequestFiles(qint16 widgetRef, const QStringList &files);
    void RequestTagRefs(const QStringList &tags) override;
    /// The end marker carries the widget reference only; the name is not sent.
    void RequestEndMarker(qint16 widgetRef, const QString &fileName);
    /// The user id goes first, in the place of a widget reference.
    void sendSetpoint(const QStringList &toSend, quint16 userId);
    void unsubcribeTagRefs(const QStringList &tagRefs) override;
    void requestUserShapes(qint16 widgetRef, quint16 userId);
    void requestMapInfo(qint16 widgetRef, const QStringList &mapInfoReq);
    void commandResetConnection(quint16 iUser, qint16 iLokRef);
    void requestDatabaseFile(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                             const QString &fileToFetch);
    void RequestSmartTreeview(qint16 widgetRef, quint16 iUserId, qint16 iCompressie);
    void RequestNewsFlash(qint16 widgetRef);

    // Station information, channels and communication (111 to 157, 234, 238, 316 to 357).
    /// The station number goes out as decimal text.
    void RequestChannelList(qint16 widgetRef, quint16 iLokRef, const QString &argument);
    void RequestStatusInfo(qint16 widgetRef);
    void RequestStoredChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list);
    void RequestDefaultChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list);
    void requestToStoreChannelList(qint16 widgetRef, quint16 iLokRef, const QString &saveName,
                                   const QString &toSend);
    /// Writes -1 before the station number.
    void requestStationInfo(qint16 widgetRef, quint16 iLokNr);
    /// The flag goes before the station number.
    void requestLumaDataInfo(qint16 widgetRef, quint16 iLokNr, qint16 iCompressie);
    void requestLumaDataFile(qint16 widgetRef, const QString &fileId, qint16 iCompressie);
    void requestCommunicationStatus(qint16 widgetRef, qint16 iCompressie);
    void requestNorloMonitor(qint16 widgetRef, qint16 iType, qint16 iCompressie);
    void requestSmartStationInfo(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie,
                                 quint16 iWhat);
    void requestBlockData(qint16 widgetRef, qint16 iCompressie, const QByteArray &baBlockData);
    void requestStationLink(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie);
    void requestCommunicationInfo(qint16 widgetRef, qint16 iCompressie,
                                  const QStringList &qslFilter);
    void requestStationTypes(qint16 widgetRef);

    // Alarms (109, 188 to 196, 236 to 247, 276 to 286, 304, 321, 333 to 337, 369).
    void RequestAlarmList(qint16 widgetRef);
    void SendAlrmCode(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut);
    /// The station number goes out as decimal text.
    void RequestAlarmPriorities(qint16 widgetRef, qint16 iCompressie, quint16 iLokRef,
                                const QString &argument);
    /// The user id goes before the list.
    void sendAlarmPriorities(qint16 widgetRef, const QStringList &toSend, quint16 userId);
    void requestAlarmMonitor(qint16 widgetRef, qint16 iType, const QString &stamp,
                             qint16 iCompressie);
    void requestAlarmSuspendList(qint16 widgetRef, qint16 iLokNr, qint16 iCompressie);
    void requestSendAlarmSuspend(qint16 widgetRef, quint16 iUserId, quint16 iCompressie,
                                 const QByteArray &toSend);
    void commandDeleteAlarm(qint16 widgetRef, quint16 iUserId, quint16 iCompressie,
                            const QByteArray &baOut);
    /// No widget reference.
    void CommandSendTestAlarm(const QString &text, const QString &prioriteit,
                              const QString &alarmcode);
    void requestSaveAlarmProg(qint16 widgetRef, qint16 iCompressie, const QByteArray &baAlarmProg);
    void RequestSmartAlarmList(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                               const QStringList &qslFilter);
    void requestActAlarms(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie);
    void RequestAlarmReport(qint16 widgetRef, qint16 iCompressie, const QStringList &qslFilter);
    void requestAlPrioBuList(qint16 widgetRef, quint16 iLokRef);
    void requestAlPrioBu(qint16 widgetRef, quint16 iLokRef, const QString &list);
    void requestToStoreAlarmPrioList(qint16 widgetRef, quint16 iLokRef, const QString &saveName,
                                     const QStringList &toSend);
    void RequestAlarmBar(qint16 widgetRef, qint16 iCompressie, quint16 userId);

    // Events and logbook (108, 211, 249 to 253, 272, 274, 282, 320, 349, 351).
    void RequestEventList(qint16 widgetRef, const QString &start, const QString &end);
    void updateEventComment(qint16 widgetRef, const QString &recNr, const QString &date,
                            qint16 iCompressie, const QByteArray &baOut);
    void RequestLogboek(qint16 widgetRef, quint16 iUserId, const QString &start, const QString &end,
                        qint16 iCompressie);
    void updateLogboekEntry(qint16 widgetRef, quint16 iUserId, const QString &strRef,
                            const QString &stamp, quint16 iAction, qint16 iCompressie,
                            const QByteArray &baOut);
    void deleteLogboekEntry(qint16 widgetRef, quint16 iUser, const QString &strRef,
                            const QString &stamp);
    void requestAddUserEventComment(qint16 widgetRef, quint16 iUserId, const QString &date,
                                    qint16 iCompressie, const QByteArray &baEvent);
    void requestLogboekCategories(qint16 widgetRef, qint16 iCompressie);
    void RequestSmartEventList(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                               const QStringList &qslFilter);
    void RequestEventAsSmartTrend(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                  const QStringList &qslFilter);
    void requestSmartEventCategories(qint16 widgetRef, qint16 iCompressie);
    void requestSaveSmartEventCategory(qint16 widgetRef, qint16 iCompressie,
                                       const QByteArray &baOut);

    // Trends and measured-data quality (110 to 146, 215, 232, 292, 323, 361 to 367).
    void RequestTrendData(qint16 widgetRef, const QString &trendRef, const QString &start,
                          const QString &end);
    void requestTrendRange(qint16 widgetRef);
    void saveTrendConfiguration(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                                const QByteArray &toSend);
    void requestTrendConfiguration(qint16 widgetRef, const QString &fileName, qint16 iCompressie);
    void removeTrendConfiguration(qint16 widgetRef, const QString &fileName);
    void RequestEndTrendMarker(qint16 widgetRef);
    /// The flag goes before the file name.
    void requestTrendCSV(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                         const QByteArray &trendRefs, const QString &startStamp,
                         const QString &endStamp);
    void RequestSmartTrendData(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                               const QStringList &qslFilter);
    void requestTrendRefsAndInfo(qint16 widgetRef, qint16 iCompressie, quint16 userid);
    void requestValidationParams(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut);
    void RequestValidationData(qint16 widgetRef, qint16 iCompressie, const QStringList &parameters);
    void requestUpdateCorrectionData(qint16 widgetRef, qint16 iCompressie,
                                     const QByteArray &qbData);
    void requestUpdateValidationConfig(qint16 widgetRef, quint16 iUser, qint16 iCompressie,
                                       const QByteArray &baConfig);

    // Reports (118, 149, 151, 198, 200, 209, 223 to 230, 241, 243, 302).
    /// Message 118.
    void RequestReport(qint16 widgetRef, quint16 iLokRef, const QString &report,
                       const QString &start, const QString &end);
    /// Message 200.
    void RequestReport(qint16 widgetRef, const QString &reportParameters);
    void RequestStationReportList(qint16 widgetRef, const QString &language);
    void RequestReportTemplate(qint16 widgetRef, qint16 reportId, const QString &start,
                               const QString &end, qint16 iCompressie, const QByteArray &toSend);
    void RequestStationTemplates(qint16 widgetRef, qint16 iCompressie);
    /// Writes -1 before the station number.
    void RequestStdReport(qint16 widgetRef, quint16 lokRef, qint16 rapportType,
                          const QString &date);
    void saveReportConfiguration(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                                 const QByteArray &baOut);
    void requestReportConfiguration(qint16 widgetRef, const QString &templateName,
                                    qint16 iCompressie);
    void removeReportConfiguration(qint16 widgetRef, const QString &fileName);
    void RequestReportCSV(qint16 widgetRef, const QString &reportParameters);
    void requestSaveAutoReportSettings(qint16 widgetRef, qint16 iCompressie,
                                       const QByteArray &baOut);
    void requestAutoReportEntry(qint16 widgetRef, qint16 iCompressie, const QString &prefix,
                                const QString &type, const QString &fileName);
    void RequestReportXML(qint16 widgetRef, const QString &reportParameters);

    // Analyses (128, 216, 218, 260 to 268, 325).
    /// Writes -1 after the widget reference.
    void requestAnalyseObjecten(qint16 widgetRef);
    void requestAnalyseFile(qint16 widgetRef, qint16 iCompressie, const QString &analyseObject);
    void RequestMetaTagData(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend);
    void requestSaveAnalyse(qint16 widgetRef, quint16 iUserId, const QString &fileName,
                            qint16 iCompressie, const QByteArray &baOut);
    void requestAnalysisObjectNames(qint16 widgetRef, qint16 iWhat, qint16 iCompressie);
    void RequestAnalysisEndMarker(qint16 widgetRef, const QString &fileName);
    void requestRemoveAnalysis(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                               const QByteArray &fileNames);
    void requestAnalyseAlarms(qint16 widgetRef, qint16 iCompressie,
                              const QStringList &qslParameters);

    // User administration and duty roster (126, 162 to 186, 203 to 213, 279, 343, 353).
    /// Message 126; writes -1 before the two stamps.
    void RequestDutyRoster(qint16 widgetRef, const QString &start, const QString &end);
    /// Message 205.
    void RequestDutyRoster(qint16 widgetRef, qint16 iCompressie);
    void SendDutyRoster(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut);
    void RequestActionList(qint16 widgetRef);
    void RequestGroupList_Depricated(qint16 widgetRef);
    void RequestAllStations(qint16 widgetRef);
    void RequestAllUsers(qint16 widgetRef);
    void RequestUpdateUser(qint16 widgetRef, quint16 iAction, const QString &user);
    void RequestRemoveUser(qint16 widgetRef, quint16 userId);
    void RequestOneUser(qint16 widgetRef, quint16 userId);
    void RequestUpdateGroup(qint16 widgetRef, quint16 iAction, const QString &group);
    void RequestRemoveGroup(qint16 widgetRef, const QString &groupRef);
    void RequestOneGroup(qint16 widgetRef, const QString &groupRef);
    void RequestUserAccountTypes(qint16 widgetRef);
    void RequestAllGroupTypes(qint16 widgetRef);
    void RequestSaveDGTXT(qint16 widgetRef, qint16 iCompressie, const QByteArray &baDGTXT);
    void RequestUpdateDutyRoster(qint16 widgetRef, quint16 iAction, qint16 iCompressie,
                                 const QByteArray &toSend);
    void RequestDutyRosterUsers(qint16 widgetRef, qint16 iCompressie);
    void RequestUpdateAccountType(qint16 widgetRef, qint16 iInsertOrUpdate, const QString &toSend);
    void RequestDutyRosterUsersCond(qint16 widgetRef, qint16 iCompressie, qint16 group);
    void requestDutyRosterSchedule(qint16 widgetRef, qint16 iCompressie,
                                   const QStringList &qslFilter);

private slots:
    void connectEvent();
    void disconnectEvent();
    void connectionErrorEvent(QAbstractSocket::SocketError errorcode);
    void stateChangedEvent(QAbstractSocket::SocketState state);
    void updateTableWidget();

private:
    void dropConnection() override;
    void releaseSocket();
    /// The main window's "Compressie" property, -1 to 9; 0 without a parent or a valid value.
    qint16 compressionSetting() const;
    /// The data store's userId(); 0 without a data store or when it offers none.
    quint16 loggedOnUserId() const;

    QTcpSocket *m_socket = nullptr;
    QString m_serverAddress;
    quint16 m_serverPort = 0;
    bool m_endReported = false;
    LogOnUser *m_logOnUser = nullptr;
};
