// Copyright (c) Vistrel developers
#pragma once
#include "link/serverlink.h"

#include <QAbstractSocket>
#include <QByteArrayList>
#include <QStringList>

class DelayedCalls;
class QTcpSocket;

namespace konfex {

class DBMemory;

/// The configuration program's connection to the server for one log-on: made by the log-on,
/// deleted at the log-off or by the next log-on. It connects as it is made; what windows
/// request while it connects is held and sent once connected, and a request made once the
/// connection has ended is reported to the main window instead of lost. Answers reach, by name
/// and queued in arrival order, the window registered under their widget reference, the data
/// store or the main window (the parent), which also hears UpdateStatusBar(bool) when the
/// connection comes up or ends; connectionEnded tells the request relay.
class TcpClient : public ServerLink
{
    Q_OBJECT
public:
    /// dataStore is not owned and may be null; parent is the main window.
    TcpClient(DBMemory *dataStore, quint16 port, const QString &address, QObject *parent = nullptr);
    ~TcpClient() override;

    /// The store the log-on and station answers fill; null when there is none.
    DBMemory *store() const;
    quint16 serverPort() const { return m_serverPort; }
    QString serverAddress() const { return m_serverAddress; }
    /// True from the start of a connection attempt until the connection has ended.
    bool isConnected() const;
    /// Ends the connection; the main window hears UpdateStatusBar(false).
    void closeConnection();
    /// The periods after which answers call again (the template list after an upload).
    DelayedCalls *delayedCalls() const { return m_delayedCalls; }

    // The request slots. Windows invoke them by name, so each name and each parameter type is
    // fixed: a mismatch fails silently at run time. Every slot writes one frame: the message
    // number, then the widget reference (where the message carries one) and the parameters in
    // the order the slot takes them, unless a note says otherwise. Payloads go out as given:
    // the callers pack them.
public slots:
    /// Connects again to the address and port given at construction.
    void connectToServer();

    // Generic senders: the caller names the message.
    void request3QInts(quint16 messageNr, qint16 widgetRef, qint16 int1, qint16 int2, qint16 int3);
    void requestQIntQString(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                            const QString &fileName);
    void requestQStringListQByteArray(quint16 messageNr, qint16 widgetRef,
                                      const QStringList &actionList, qint16 iCompressie,
                                      const QByteArray &baOut);

    // Log-on (101): name and password come enciphered; they are sent as they are, never logged.
    void Login(qint16 widgetRef, const QString &name, const QString &password,
               const QString &versionTag);

    // Requests of the operator display's kind, kept for the server's interface.
    /// Adds the logged-on user's number (low 16 bits; 0 without a data store).
    void RequestTreeview(qint16 widgetRef);
    void RequestTagRefs(const QStringList &tags);
    /// The file name is not sent.
    void RequestEndMarker(qint16 widgetRef, const QString &fileName);
    /// The user number goes first.
    void sendSetpoint(const QStringList &toSend, quint16 userId);
    void RequestEventList(qint16 widgetRef, const QString &start, const QString &end);
    void RequestAlarmList(qint16 widgetRef);
    void RequestTrendData(qint16 widgetRef, const QString &trendRef, const QString &start,
                          const QString &end);
    /// The station number goes out as decimal text.
    void RequestChannelList(qint16 widgetRef, quint16 iLokRef);
    /// Message 111 too; the station number goes out as decimal text.
    void RequestCloseChannelList(qint16 widgetRef, quint16 iLokRef, const QString &argument);
    void RequestStatusInfo(qint16 widgetRef);
    void unsubcribeTagRefs(const QStringList &tagRefs);
    void RequestStoredChannelList(qint16 widgetRef, quint16 iLokRef, const QString &list);
    void requestToStoreChannelList(qint16 widgetRef, quint16 iLokRef, const QString &saveName,
                                   const QString &toSend);
    void requestUserShapes(qint16 widgetRef, quint16 userId);
    void RequestReport(qint16 widgetRef, quint16 iLokRef, const QString &report,
                       const QString &start, const QString &end);

    // Stations, tags and templates.
    /// The flag goes before the station number.
    void RequestStationTagList(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie);
    /// The flag goes before the station number.
    void RequestStationTelegramsList(qint16 widgetRef, quint16 iLokRef, qint16 iCompressie);
    void RequestDeleteStation(qint16 widgetRef, quint16 iLokRef);
    void RequestStationList(qint16 widgetRef, qint16 iCompressie);
    void RequestTemplateList(qint16 widgetRef, qint16 iCompressie);
    void RequestInsertStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend);
    void RequestUpdateStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend);
    void CommandUpdateStation(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend);
    void RequestSendTemplateFile(qint16 widgetRef, const QString &templateName,
                                 const QString &fileName, qint16 iCompressie,
                                 const QByteArray &fileData);
    void CommandSendStationAddress(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend,
                                   const QByteArray &toSendFoto);
    void requestImportTagList(qint16 widgetRef, qint16 stationRef, quint16 iForce,
                              qint16 iCompressie, const QByteArray &baToSend);
    void commandEnrollStation(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                              const QByteArray &baToSend);
    void exportStationToXML(qint16 widgetRef, qint16 stationRef, const QString &fileName,
                            qint16 iWhatToExport);
    void requestDgIni(qint16 widgetRef, qint16 iCompressie, const QString &stationRef);
    void requestSaveDgIni(qint16 widgetRef, qint16 iCompressie, const QString &stationRef,
                          const QByteArray &iniData);
    void requestStationLink(qint16 widgetRef, quint16 lokRef, qint16 iCompressie);
    void requestSaveStationLink(qint16 widgetRef, quint16 stationRef, qint16 iCompressie,
                                const QByteArray &baOut);

    // User administration and alarm blocking.
    void RequestActionList(qint16 widgetRef);
    void RequestGroupList(qint16 widgetRef);
    void RequestAllUsers(qint16 widgetRef);
    void RequestUpdateUser(qint16 widgetRef, quint16 iAction, const QString &user);
    void RequestRemoveUser(qint16 widgetRef, quint16 userId);
    void RequestOneUser(qint16 widgetRef, quint16 userId);
    void RequestUpdateGroup(qint16 widgetRef, quint16 iAction, const QString &gebied);
    void RequestRemoveGroup(qint16 widgetRef, const QString &gebiedRef);
    void RequestUserAccountTypes(qint16 widgetRef);
    void RequestAllGroupTypes(qint16 widgetRef);
    void RequestAccountPrivileges(qint16 widgetRef);
    void RequestUpdateAccountType(qint16 widgetRef, qint16 iInsertOrUpdate, const QString &toSend);
    void requestBlokkeer(qint16 widgetRef, qint16 iCompressie);
    void requestSaveBlokkeer(qint16 widgetRef, qint16 iCompressie, const QByteArray &baData);

    // Server programs, files, backups and trends.
    void requestProgramParamList(qint16 widgetRef, qint16 iCompressie, const QString &application);
    void updateProgramParamList(qint16 widgetRef, qint16 iCompressie, const QByteArray &toSend,
                                const QString &application);
    void RequestEndTrendMarker(qint16 widgetRef);
    void requestLogFile(qint16 widgetRef, qint16 iCompressie, const QString &type,
                        const QString &stamp);
    void commandSetLogging(qint16 widgetRef, qint16 iNewLogSetting);
    void requestSaveCiwInfo(qint16 widgetRef, const QString &fileName, qint16 iCompressie,
                            const QByteArray &ciwInfo);
    void requestAutoReportSettings(qint16 widgetRef, qint16 iCompressie);
    void requestSaveAutoReportSettings(qint16 widgetRef, qint16 iCompressie,
                                       const QByteArray &baToSend);
    void requestCIWInfo(qint16 widgetRef, quint16 iUserId, qint16 iCompressie);
    void requestDatabaseFile(qint16 widgetRef, quint16 iUserId, qint16 iCompressie,
                             const QString &fileToFetch);
    void requestDefaultTrends(qint16 widgetRef, qint16 iCompressie);
    void requestSaveDefaultTrendSettings(qint16 widgetRef, qint16 iCompressie,
                                         const QByteArray &baOut);
    void requestTrendMetaTags(qint16 widgetRef, qint16 iCompressie);
    void requestSaveTrendMetaTags(qint16 widgetRef, qint16 iCompressie, const QByteArray &baOut);
    void requestConfigurationBackup(qint16 widgetRef, quint16 iUserId, qint16 iCompressie);
    void RequestImportStationBackup(qint16 widgetRef, quint16 userId, const QString &fileName,
                                    qint16 iLokRef, quint16 iWhatToImport, qint16 iCompressie,
                                    const QByteArray &baOut);
    void requestDataDump(qint16 widgetRef, const QStringList &qslParams);
    void requestSendBackupFile(qint16 widgetRef, quint16 userId, const QString &fileName,
                               qint16 iCompressie, const QByteArray &data);
    void requestImportStation(qint16 widgetRef, quint16 userId, qint16 iCompressie,
                              const QByteArray &data);

signals:
    /// The connection ended (the server closed it, a socket error, a protocol error or
    /// closeConnection); said once per connection.
    void connectionEnded();

private slots:
    void sendRequest();
    void connectionClosedByServer();
    void connectionError(QAbstractSocket::SocketError errorcode);
    void updateTableWidget();

private:
    void dropConnection() override;
    /// Writes one complete frame, holds it while connecting, or reports it as not sent.
    void send(const QByteArray &frame);
    template<typename... Fields>
    void write(quint16 messageNumber, const Fields &...fields);
    void reportNotSent(const QByteArray &frame);
    void announceState(bool connected);

    QTcpSocket *m_socket;
    quint16 m_serverPort;
    QString m_serverAddress;
    QByteArrayList m_held;
    bool m_endReported = false;
    DelayedCalls *m_delayedCalls;
};

} // namespace konfex
