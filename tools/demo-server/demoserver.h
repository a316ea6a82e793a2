// Copyright (c) Vistrel developers
#pragma once
#include "demoalarmmonitor.h"
#include "demoalarmpoints.h"
#include "demoalarmregister.h"
#include "democalendar.h"
#include "demosavedanalyses.h"
#include "demographs.h"
#include "demokonfexgroups.h"
#include "demokonfexblocking.h"
#include "demokonfextags.h"
#include "demoeventlog.h"
#include "demokonfexsettings.h"
#include "demokonfexstations.h"
#include "demokonfexxmlstations.h"
#include "demologbook.h"
#include "demonetwork.h"
#include "demopictures.h"
#include "demoquality.h"
#include "demorequest.h"
#include "demoreports.h"
#include "demoroster.h"
#include "demoanalyses.h"
#include "demostationanswers.h"
#include "demostationlines.h"
#include "demostationlists.h"
#include "demotrends.h"
#include "demouseraccounts.h"
#include "demouseradmin.h"
#include "fakeserver.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QTcpSocket;

/// A stand-in for the server for demonstrations on one machine: listens on loopback, logs the
/// demo users on, answers the requests of the log-on road and the station tree, answers tag
/// subscriptions and pushes the changes of its sample network to every logged-on connection.
class DemoServer : public QObject
{
    Q_OBJECT
public:
    /// The operator display's default server port.
    static constexpr quint16 defaultPort = 6178;
    /// How often the sample network moves and its changes are pushed (milliseconds).
    static constexpr int stepIntervalMs = 3000;

    explicit DemoServer(QObject *parent = nullptr);

    /// Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = defaultPort);
    quint16 port() const { return m_server.port(); }
    const DemoNetwork &network() const { return m_network; }
    const DemoAlarmRegister &alarms() const { return m_alarms; }
    const DemoTrends &trends() const { return m_trends; }
    const DemoGraphs &graphs() const { return m_graphs; }
    const DemoReports &reports() const { return m_reports; }
    const DemoAlarmPoints &alarmPoints() const { return m_points; }
    const DemoEventLog &events() const { return m_events; }
    /// The requests of one number received so far, in order: what the windows asked.
    QList<fake::ReceivedRequest> requests(quint16 number) const
    {
        return m_server.requests(number);
    }
    /// The demo users hold the configuration program's rights instead of the operator
    /// display's (call before the first log-on).
    void setConfigurationProgram(bool on);
    /// Moves the network one step and pushes what changed (the timer calls it).
    void step();
    /// Logs on as the server kind with the expected-value and duty roster calendar functions
    /// ("||TARNELDLL" at the end of the version tag).
    void setDllKind(bool dllKind) { m_dllKind = dllKind; }

private:
    /// The payload packed as the request's compression flag asks (a flag outside the
    /// qCompress levels is taken as the default level).
    static QByteArray packedFor(qint16 compression, const QByteArray &plain);
    /// The answer `number` to a request of a widget reference and a compression level: both
    /// again, then `plain` packed at that level.
    static QByteArray packedAnswer(quint16 number, const DemoRequest &request,
                                   const QByteArray &plain);
    /// The same, with `plain` made from the rest of the request (what follows the level).
    static QByteArray
    packedAnswer(quint16 number, const DemoRequest &request,
                 const std::function<QByteArray(DemoRequestReader &rest)> &plainOf);
    /// The answer `number` to a request of a widget reference, a key (a station, a type, a
    /// function) and a compression level: all three again, then the text made from the key and
    /// the rest of the request, packed at that level.
    static QByteArray packedKeyedAnswer(
        quint16 number, const DemoRequest &request,
        const std::function<QByteArray(qint16 key, DemoRequestReader &rest)> &plainOf);
    /// A save request: its widget reference and its payload, unpacked at the level it names
    /// (`unpacked` false when it does not unpack).
    struct PackedSave
    {
        qint16 reference = 0;
        QByteArray payload;
        bool unpacked = false;
    };
    static PackedSave readPackedSave(const DemoRequest &request);
    /// A request naming a stored text: widget reference, name, compression level and, where it
    /// carries one, the text (`unpacked` false when it does not unpack).
    struct NamedText
    {
        qint16 reference = 0;
        QString name;
        qint16 compression = 0;
        QByteArray text;
        bool unpacked = false;
    };
    static NamedText readNamedText(const DemoRequest &request, bool carriesText);
    QString kindTag() const;
    QList<QByteArray> logOn(const DemoRequest &request);
    bool isLoggedOn(const QTcpSocket *connection) const;
    /// The answers of the channel lists, the status panel and blocking.
    void answerStationLists();
    /// Carries out the setpoints of message 107 that the network knows.
    void applySetpoints(const QStringList &items, quint16 userId);
    /// Sends the changes as message 106 to every logged-on connection.
    void pushChanges(const QStringList &changes);
    /// The answers of the station windows: communication overview, monitoring service,
    /// station information and photo, links, duty groups and communication figures.
    void answerStationWindows();
    /// The answers of the alarm list and the alarm bar, and deleting alarms.
    void answerAlarms();
    /// The answers of the trend windows: trend lists, history, validation data, comments.
    void answerTrends();
    /// The answers for saved graphs: loading and saving them by name.
    void answerGraphs();
    /// The answers of the trend windows' period bar and CSV export.
    void answerTrendWindow();
    /// The answers of the alarm priorities, their stored lists and the alarm suspension.
    void answerAlarmPoints();
    /// The answers of the event list: pages, comments, user events and categories.
    void answerEvents();
    /// The answers of the older event list and the logbook window.
    void answerLogbook();
    /// The answers of the TOF picture windows: pictures and the files they name, end markers.
    void answerPictures();
    /// The reset of a station's connection (267, no answer).
    void answerStationLines();
    /// The answers of the alarm monitor and of a station's active alarms.
    void answerAlarmMonitor();
    /// The answers of the report windows: templates, reports, configurations, automatic
    /// report entries and the standard report.
    void answerReports();
    /// The answers of the duty roster window: its tables and the saves it sends.
    void answerRoster();
    void answerCalendar();
    /// The analysis designer's saves and removals.
    void answerAnalysisDesign();
    /// The answers of the validation window and the expected-value windows.
    void answerQuality();
    /// Who sent a correction: the user named by the id in its header ("station|trend|user"),
    /// or the id when no account has it.
    QString correctorName(const QByteArray &header) const;
    /// The answers of the map windows: database files such as the map's legend picture.
    void answerMaps();
    /// The answers of the user administration: groups with roles, users, account types.
    void answerUsers();
    /// The answers of the analysis player: names, files, history and alarms of a period.
    void answerAnalyses();
    /// The answers of the user administration dialog: accounts, groups and their changes.
    void answerUserAccounts();
    /// The configuration program's template list and station lines.
    void answerConfigurationProgram();
    /// The configuration program's station telegrams and tags.
    void answerKonfexStationData();
    /// The station list editor's enrolments (140, 255).
    void answerKonfexStationList();
    /// The widget reference of the connection's last request of that number; 0 when none.
    qint16 lastReference(const QTcpSocket *connection, quint16 number) const;
    /// The configuration program's station window: sub-stations and station links.
    void answerKonfexStationWindow();
    /// The configuration program's station inserts, updates, deletions and addresses.
    void answerKonfexStationChanges();
    /// Answer 160 for every station with a photo.
    QList<QByteArray> konfexStationPhotos(qint16 reference, qint16 compression) const;
    /// The configuration program's tag list enrolments.
    void answerKonfexTags();
    void answerKonfexXmlEnrolment();
    /// The configuration program's CIW list, default trends and trend metatags.
    void answerKonfexLists();
    /// The group and account-type changes of both programs (178, 277, 279).
    void answerKonfexGroups();
    /// The configuration program's alarm-blocking rules and their saves.
    void answerKonfexBlocking();
    /// The configuration program's settings of the server programs and automatic reports.
    void answerKonfexSettings();
    /// The configuration program's server files, template uploads and backup imports.
    void answerKonfexFiles();
    /// The station XML of one station as it stands now, in the configuration mode of the server:
    /// the enrolled configuration, or the record mode's station line and tags; empty for a
    /// station the configuration program does not have.
    QByteArray konfexStationXml(int station) const;
    /// The frames that answer one request.
    using Answer = std::function<QList<QByteArray>(const DemoRequest &)>;
    /// Adds a rule whose answers only a logged-on connection receives.
    void answerLoggedOn(quint16 number, Answer answer);
    /// Adds a rule for every connection, logged on or not.
    void answerAnyone(quint16 number, Answer answer);
    /// Adds the rule; every request it gets is logged with what its answer read of it.
    void answerRequest(quint16 number, bool loggedOnOnly, const Answer &answer);

    fake::FakeServer m_server;
    DemoNetwork m_network;
    qint16 m_konfexTreeRef = 0;
    bool m_configurationProgram = false;
    DemoAlarmRegister m_alarms{m_network};
    DemoAlarmPoints m_points{m_network};
    DemoAlarmMonitor m_monitor{m_alarms, m_points};
    DemoStationAnswers m_stationAnswers{m_network};
    DemoStationLines m_lines{m_network};
    DemoStationLists m_stationLists{int(m_network.stations().size())};
    DemoKonfexStations m_konfexStations{m_network};
    /// The configuration tree's widget reference per connection, where station lines go.
    QHash<const QTcpSocket *, qint16> m_konfexTreeReferences;
    DemoTrends m_trends;
    DemoGraphs m_graphs{m_network};
    DemoEventLog m_events;
    DemoReports m_reports{m_network, m_trends};
    DemoLogbook m_logbook{m_events, m_network};
    DemoPictures m_pictures;
    DemoAnalyses m_analyses{m_network};
    DemoRoster m_roster;
    DemoUserAdmin m_userAdmin;
    DemoUserAccounts m_userAccounts;
    DemoQuality m_quality;
    DemoCalendar m_calendar;
    DemoSavedAnalyses m_savedAnalyses;
    DemoKonfexTags m_konfexTags{m_network};
    /// The XML configuration mode's stations, first as the record mode describes them.
    DemoKonfexXmlStations m_xmlStations{m_network, m_konfexStations, m_konfexTags};
    DemoKonfexBlocking m_konfexBlocking{m_network};
    DemoKonfexSettings m_konfexSettings;
    QTimer m_steps;
    QList<QPointer<QTcpSocket>> m_loggedOn;
    bool m_dllKind = false;
};
