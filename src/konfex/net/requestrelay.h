// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

namespace konfex {
class DBMemory;
class TcpClient;

/// The one way the configuration windows send their requests: it checks the user's write right
/// where a request changes something, refuses text that Latin-1 cannot carry, packs the payload
/// at the configured level and hands the request to the link, queued, under the reference of
/// whoever receives the answer. Windows are handed the relay and call it directly; they learn
/// changes of the user's rights and of the pending configuration actions from its signals.
class RequestRelay : public QObject
{
    Q_OBJECT
public:
    /// An entry of the event list: kind 1 information, 2 warning, 3 error.
    using MessageSink = std::function<void(const QString &text, int kind)>;
    /// The server's report on the configuration actions, which its owner keeps.
    struct ConfigurationActions
    {
        std::function<bool()> pending;
        std::function<void()> add;
        /// The progress display of the actions starts again from nothing.
        std::function<void()> restartProgress;
    };

    /// The references under which the answers come back.
    struct Receivers
    {
        qint16 mainWindow = 0;
        qint16 tree = 0;
        qint16 workArea = 0;
    };

    /// The store answers the rights and gives the user's number; not owned.
    explicit RequestRelay(DBMemory &store, QObject *parent = nullptr);
    ~RequestRelay() override;

    /// The link of this log-on (not owned; null after the log-off) and its references. The link
    /// it replaces is lost (`linkLost`), unless that was said already.
    void setLink(TcpClient *link, const Receivers &receivers);
    TcpClient *link() const;
    /// A log-on's link is at hand.
    bool hasLink() const { return link() != nullptr; }
    /// A log-on's link is at hand and its connection has not ended.
    bool isConnected() const;
    const Receivers &receivers() const { return m_receivers; }
    /// The level payloads are packed at; 0 packs nothing.
    void setCompression(qint16 level) { m_compression = level; }
    qint16 compression() const { return m_compression; }
    void setMessageSink(MessageSink sink) { m_messages = std::move(sink); }
    void setConfigurationActions(ConfigurationActions actions) { m_actions = std::move(actions); }

    bool hasPrivilege(int privilege, int level) const;
    /// Open configuration actions, or stations whose last action failed.
    bool configurationActionsPending() const;
    /// A configuration action (an enrolment) went out that the server will report on.
    void addOpenConfigurationAction();
    /// Before a list goes out whose processing the progress display follows.
    void restartProgress();
    /// An entry of the event list, for a window that has no other way to the user.
    void report(const QString &text, int kind) const { message(text, kind); }
    /// The owner tells that the user (and so the rights) changed.
    void announceRights();
    /// The owner tells that the server's report on the configuration actions changed.
    void announcePendingActions();

    /// Registers a window that receives its own answers; 0, registering nothing, without a link.
    qint16 registerReceiver(QObject *receiver);
    /// Gives a reference back; one taken from an earlier link went with that link.
    void unregisterReceiver(qint16 widgetRef);

    // The requests; each is true when it went to the link. Those that name a widget reference
    // go only under a reference registered with the link at hand, so that an answer never
    // reaches a window of another log-on.
    /// Telegrams first, then tags, both unpacked: the work area reads them as they come.
    bool requestStationTags(quint16 stationRef);
    /// A station's configuration document, for the work area in XML mode.
    bool requestStationXml(quint16 stationRef);
    bool deleteStation(quint16 stationRef);
    bool insertStation(const QString &station);
    bool updateStation(const QString &station);
    bool commandUpdateStation(const QString &stationList);
    bool sendStationAddress(const QString &address, const QByteArray &photo);
    bool requestPelgrinParam();
    bool importTagList(qint16 stationRef, quint16 force, const QString &csvTagList);
    bool enrollStations(const QString &stationList);
    bool requestCiwInfo();
    bool saveCiwInfo(const QString &ciwInfo);
    bool requestBlocking();
    bool saveBlocking(const QString &rules);
    bool requestTemplateList();
    bool exportStationToXml(qint16 stationRef, const QString &fileName, qint16 whatToExport);
    bool requestDgIni(const QString &stationRef);
    bool saveDgIni(const QString &dgIni, const QString &dbRef);
    /// Uploads the bytes of a CIW file, up to their first NUL, under the file's name.
    bool uploadCiwFile(const QString &fileName, QByteArray bytes);
    /// Uploads a station backup archive into a station position, under the name sent.
    bool importStationBackup(const QString &sentName, qint16 position, quint16 whatToImport,
                             const QByteArray &archive);
    /// Uploads the archive of a template.
    bool sendTemplateFile(const QString &templateName, const QString &fileName,
                          const QByteArray &archive);

    // User administration.
    bool requestGroupList(qint16 widgetRef);
    bool requestAllGroupTypes(qint16 widgetRef);
    bool requestActionList(qint16 widgetRef);
    bool requestAllUsers(qint16 widgetRef);
    bool requestOneUser(qint16 widgetRef, quint16 userId);
    bool requestUserAccountTypes(qint16 widgetRef);
    bool requestAccountPrivileges(qint16 widgetRef);
    /// action 1 adds, 2 changes; `group` is the group's text form.
    bool updateGroup(qint16 widgetRef, quint16 action, const QString &group);
    bool removeGroup(qint16 widgetRef, const QString &groupRef);
    /// action 1 adds, 2 changes; `user` is the record's enciphered text.
    bool updateUser(qint16 widgetRef, quint16 action, const QString &user);
    bool removeUser(qint16 widgetRef, quint16 userId);
    /// action 1 adds, 2 changes, 3 removes; `accountType` is enciphered.
    bool updateAccountType(qint16 widgetRef, qint16 action, const QString &accountType);
    /// The end marker after a run of requests: its answer says that all before it were answered.
    bool requestEndMarker(qint16 widgetRef);

    // The requests of windows that receive their own answers.
    /// A station's tag list, at the configured level.
    bool requestStationTagList(qint16 widgetRef, quint16 stationRef);
    /// The links between a station and the stations it pumps to and from.
    bool requestStationLink(qint16 widgetRef, quint16 stationRef);
    /// `description` is the station link's text form.
    bool saveStationLink(qint16 widgetRef, quint16 stationRef, const QString &description);
    /// A station template's document, for the checks of an enrolment.
    bool requestTemplateFile(qint16 widgetRef, const QString &templateName);
    /// The configuration actions of the station editor with the document of the stations.
    bool enrollStationConfigurations(qint16 widgetRef, const QStringList &actions,
                                     const QString &document);
    /// The configuration actions of the tag editor with the document of its station.
    bool enrollTagConfiguration(qint16 widgetRef, const QStringList &actions,
                                const QString &document);
    /// A server program's settings list ("ALARMHANDLER", "COMMUNICATOR" ...).
    bool requestProgramParamList(qint16 widgetRef, const QString &application);
    /// Sends a server program's changed settings as one list update.
    bool updateProgramParamList(qint16 widgetRef, const QString &application,
                                const QString &paramList);
    /// The same for the list the main window asked for (the Pelgrin program's): it goes back at
    /// the level of the answer it edits, not the configured one.
    bool updateProgramParamList(const QString &application, qint16 level, const QString &paramList);
    bool requestAutoReportSettings(qint16 widgetRef);
    /// `entries` are the changed report entries in their "|"-separated text form.
    bool saveAutoReportSettings(qint16 widgetRef, const QString &entries);
    bool requestDefaultTrends(qint16 widgetRef);
    bool saveDefaultTrends(qint16 widgetRef, const QString &trendList);
    bool requestTrendMetaTags(qint16 widgetRef);
    bool saveTrendMetaTags(qint16 widgetRef, const QString &metaTags);
    /// Uploads a station backup archive of the several-stations import under its file name.
    bool sendBackupFile(qint16 widgetRef, const QString &fileName, const QByteArray &archive);

    // The requests of the log-file and import dialogs, whose answers reach the main window.
    /// A day's log file of a type ("TCP", "SQL_act" ...), stamped "yyyyMMddHHmmss".
    bool requestLogFile(const QString &type, const QString &stamp);
    /// A file of the server's database folder by name.
    bool requestDatabaseFile(const QString &fileName);
    bool requestConfigurationBackup();
    /// A data dump by its "key|value" parameter list.
    bool requestDataDump(const QStringList &parameters);
    /// Switches the server's TCP logging to its file, or off.
    bool setServerLogging(bool toFile);
    /// The import list of the several-stations import, after its archives were uploaded.
    bool importStations(const QString &importList);

signals:
    void rightsChanged();
    void pendingActionsChanged();
    /// The link at hand went: its connection ended, or the log-off or a new log-on took it.
    /// No answer to a request sent on it will come; a window that waits for one, or shows
    /// what it sent as under way, stops waiting. Said once per link.
    void linkLost();

private:
    bool mayChange(int privilege, const QString &what) const;
    /// A request the window guards with a write right although it changes nothing on the server
    /// (the fetches of the log-file window); refused like a change.
    bool mayFetch(int privilege, const QString &what) const;
    /// The Latin-1 bytes of text up to its first NUL, packed; false with an event entry when a
    /// character cannot travel.
    bool travels(const QString &text, const QString &what, QByteArray *bytes) const;
    /// The same packed at a level of the request's own.
    bool travels(const QString &text, const QString &what, QByteArray *bytes, qint16 level) const;
    /// False, with an event entry, when a character of text cannot travel as Latin-1.
    bool carries(const QString &text, const QString &what) const;
    /// The 373 request of an editor, checked for the editor's right.
    bool sendConfigurationActions(int privilege, const QString &what, qint16 widgetRef,
                                  const QStringList &actions, const QString &document);
    /// Hands the request to the link, queued; false without a link or once its connection has
    /// ended (said in the event list).
    bool toLink(std::function<void(TcpClient &)> request) const;
    /// The same under a window's own reference; false when the link at hand did not give it.
    bool toReceiver(qint16 widgetRef, std::function<void(TcpClient &)> request) const;
    /// A window's settings fetched, and saved back under its right, at the configured level.
    bool fetchSettings(qint16 widgetRef, void (TcpClient::*fetch)(qint16, qint16));
    bool saveSettings(qint16 widgetRef, int privilege, const QString &what, const QString &text,
                      void (TcpClient::*save)(qint16, qint16, const QByteArray &));
    void message(const QString &text, int kind) const;

    /// Says `linkLost` for the link at hand, once.
    void loseLink();

    DBMemory &m_store;
    QPointer<TcpClient> m_link;
    /// No link is at hand whose loss is still to be said.
    bool m_linkLost = true;
    Receivers m_receivers;
    QSet<qint16> m_registered;
    qint16 m_compression = 0;
    MessageSink m_messages;
    ConfigurationActions m_actions;
};

} // namespace konfex
