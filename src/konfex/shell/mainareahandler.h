// Copyright (c) Vistrel developers
#pragma once
#include "shell/workareaforwards.h"
#include "workarea/workareawindows.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;

namespace konfex {

/// What the work area passes up to the program around it: the answers that belong to the
/// configuration tree and to the report on the configuration actions, and its event entries.
/// The work area calls it queued, after the answer in hand.
class WorkAreaHost
{
public:
    virtual ~WorkAreaHost() = default;

    /// An entry of the event list: kind 1 information, 2 warning, 3 error.
    virtual void message(const QString &text, int kind) = 0;
    virtual void fillStationAddress(qint16 compression, const QByteArray &address) = 0;
    virtual void fillStationAddressPhoto(qint16 compression, qint16 stationRef,
                                         const QByteArray &photo) = 0;
    virtual void upsertConfigStationXml(qint16 compression, const QByteArray &stationList) = 0;
    virtual void commandSpocStatus(qint16 compression, const QByteArray &statusList) = 0;
};

/// The work area of the configuration program: the stack of windows beside the configuration
/// tree and the one-row station table above it. It opens every window at most once per class
/// and name, fetches a station's tags and telegrams (or its configuration) before its tabs,
/// rebuilds a station's windows when the tree flags it changed, fills the store from the answers
/// that carry its widget reference and passes the answers of others on to its host. A widget that
/// is never shown; the link delivers its answers by name.
class MainAreaHandler : public QWidget, public WorkAreaWindows, public WorkAreaForwards
{
    Q_OBJECT
public:
    /// What `closeAllWindows` does with a window that reports unsent edits.
    enum class UnsentEdits { Keep, Discard };
    using WizardRunner = konfex::WizardRunner;

    MainAreaHandler(DBMemory *dataStore, QStackedWidget *stack, QObject *mainWindow,
                    QTableWidget *stationTable, QWidget *parent = nullptr);
    ~MainAreaHandler() override;

    void setCreator(const QByteArray &className, WorkAreaWindowCreator creator) override;
    void setWizardRunner(WizardRunner runner) override { m_wizardRunner = std::move(runner); }
    /// The relay its windows send their requests through (not owned).
    void setRequestRelay(RequestRelay *relay);
    /// Where its answers for others and its event entries go (not owned; outlives it).
    void setHost(WorkAreaHost *host) { m_host = host; }

    /// Removes the windows of the work area; the blank page stays.
    void closeAllWindows(UnsentEdits unsent = UnsentEdits::Keep);
    /// The open windows holding unsent edits, by their shown titles.
    QStringList windowsWithUnsentEdits() const;
    /// The name under which the user knows a window of the work area: the tree entry that
    /// opened it ("Block Settings"), or for a station's window the station as the tree names
    /// it, with "Configuration" for its configuration tabs.
    QString shownTitle(const QWidget *window) const;
    /// Forgets the stations' tags and telegrams: the next server has stations of its own.
    void clearStationData();
    /// The server took over a tag list of the station (record mode): its kept tags and
    /// telegrams go and its windows count as changed, so the next open asks the server; open
    /// tabs of the station are refreshed from the server's answer.
    void stationTagsEnrolled(int stationRef);

    void openStationInfoForm(const QString &stationRef);
    void openStationConfigTab(const StationRecord &record);
    void openStationConfigTab(int stationRef);
    void openStationOverview(const QString &name);
    void fillStationTable(const StationRecord &record);
    void fillStationTable(const StationConfiguration &configuration);
    static QTableWidgetItem *createTableItem(const QString &text);
    /// The group texts of the stored stations, each once, in station number order.
    QStringList stationGroups() const;
    /// The window of that class (or a subclass) and object name in the stack; null when none.
    QWidget *findWindow(const char *className, const QString &name) const;

    const QMap<quint16, QList<TagRecord>> &stationTags() const { return m_stationTags; }
    const QMap<quint16, QList<TagRecord>> &stationTelegrams() const { return m_stationTelegrams; }
    QString currentStation() const { return m_currentStation; }
    int lastInfoType() const { return m_lastInfoType; }
    QTableWidget *currentTable() const { return m_currentTable; }
    /// Runs the station form rebuilds whose 500 ms have passed on the clock.
    void runDueRebuilds();
    /// A save of the program changed a list of the user administration on the server: the open
    /// user editors hear of it, after the event in hand.
    void userAdminListSaved(UserAdminList list) override;

public slots:
    void mainScreenFactory(QString stationRef, int infoType, bool toBeShown) override;
    void mainScreenFactory(QString stationRef, int infoType);
    void requestStationTags(int statRef);
    void createConfigStationEditorWindow(QString strName);
    void createCSVEditorWindow(QString strName);
    void createCIWEditorWindow(QString strName);
    void createUserEditorWindow(QString strName);
    void createStationPropWindow(QString strName);
    void createBlockSettingsWindow(QString strName);
    void createAutoReportSettingsWindow(QString strName);
    void createBlankWindow();
    void deleteStationWindows(QString stationRef) override;
    void deleteConfigStationWindows(qint16 stationRef) override;
    void deleteConfigStationWindows(qint16 iStationRef, QString stationId,
                                    QString stationName) override;
    void refreshStationWindow();

    // Answers.
    void buildStationTags(quint16 iLokRef, qint16 iCompressie, QByteArray tagList);
    void buildStationTelegrams(quint16 iLokRef, qint16 iCompressie, QByteArray telegramList);
    void ResponseStationListXML(qint16 iOneOrAll, qint16 iCompressie, QByteArray stationList);
    void ResponseTemplateList(qint16 iCompressie, QByteArray toRecv) override;
    void DeleteConfigStation(quint16 iStation, qint16 iStatus);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus) override;

    // Answers for one window of the stack.
    void responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo) override;
    void responseSaveCiwInfo(QString fileName, qint16 iStatus) override;
    void responseBlokkeer(qint16 icompressie, QByteArray baData) override;
    void responseSaveBlokkeer(qint16 iStatus) override;
    void responseDgIni(qint16 icompressie, QString dbRef, QByteArray baData) override;
    void responseSaveDgIni(QString dbRef, qint16 iStatus) override;

    // Relays to the main window.
    void fillStationAddress(qint16 iCompressie, QByteArray toRecv);
    void fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef, QByteArray toRecvPhoto);
    void UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList);
    void commandSpocStatus(qint16 iCompressie, QByteArray statusList);

    // The station list window follows the stations.
    void requestAddStation(QString stationRef) override;
    void requestDeleteStation(QString stationRef);
    void requestRequeryStation(QString stationRef) override;

    void stationWizard(int itemCnt, bool bNewStation, QString stationRef) override;

    // The station table's context menu: declared, never shown.
    void showTableContextMenu(QPoint point);
    void createContextActions();
    void createContextMenu();
    void newTag();
    void showTag();

protected:
    void changeEvent(QEvent *event) override;

private:
    /// Looks the window up, builds it with make when there is none, and shows it.
    void raiseWindow(const char *className, const QString &name,
                     const std::function<QWidget *()> &make);
    QWidget *createRegistered(const QByteArray &className, const WorkAreaWindowSource &source);
    /// A station window whose refresh flag is set is out of date: it goes and the flag is
    /// cleared; one holding unsent edits or an open dialog stays as it is, its flag still
    /// raised. Returns the tab it showed, -1 when none went or its class has no tabs.
    int dropStaleStationWindow(const char *className, const QString &name);
    /// The station's configuration tab: an out-of-date one is made anew on the tab it showed,
    /// a missing one is built with make and added. Null when none could be made.
    QWidget *stationConfigTab(const QString &name, const std::function<QWidget *()> &make);
    /// Hands open tabs of the station the tags and telegrams just received.
    void refreshStationTags(quint16 stationRef);
    /// Drops the station's kept tags and telegrams: its next open asks the server.
    void forgetStationTags(const QString &stationRef);
    /// What the creator of a class registered to pass on to its open windows.
    WorkAreaWindowCalls callsOf(const char *className) const;
    /// Queues the call for every open window of the class, after the answer in hand, like
    /// every answer those windows take.
    void queueToWindowsOf(const char *className, const std::function<void(QWidget *)> &call);
    /// Hands an answer to the open window of that class and name; none there takes nothing.
    void listAnswer(const char *className, const QString &name, qint16 compression,
                    const QByteArray &payload);
    void saveAnswer(const char *className, const QString &name, const QString &fileName,
                    qint16 status);
    /// Raises the window of a class built through the creator table, made when missing.
    void raiseRegistered(const char *className, const QString &name);
    WorkAreaWindowSource source(const QString &name) const;
    void addPage(QWidget *window, const QString &name);
    void removeWindow(QWidget *window);
    /// What goes of a station's windows: its information form alone (a rebuild), or every
    /// window of it (the station is deleted).
    enum class StationWindows { InfoForm, All };
    void removeStationWindows(const QString &infoFormName, const QString &number,
                              const QString &stationName, const QString &deleteRef,
                              StationWindows which = StationWindows::All);
    void removeRecordStationWindows(const QString &stationRef, StationWindows which);
    /// Hands the open station overview the stations of the store as they are now.
    void refreshOverview();
    /// A station was added or changed on the server: every open page whose class takes the
    /// news hears of it at once (the station lists, the station window, the pages that name
    /// stations), so that a page raised again shows what the server holds, not what it was
    /// built with.
    void stationChangedInWindows(const QString &stationRef);
    /// The station table above a station's tabs follows a change of the station it shows.
    void refillStationTable(const QString &stationRef);
    void clearStationTable();
    QWidget *stationListWindow(const char **className) const;
    void message(const QString &text, int kind);
    void toHost(std::function<void(WorkAreaHost &)> call);
    /// The payload as text; false, with an error entry, when it does not unpack.
    bool readPayload(qint16 compression, const QByteArray &payload, const char *what,
                     QString *text);
    void retranslateMenu();

    DBMemory *m_dataStore;
    QPointer<QStackedWidget> m_stack;
    QPointer<QObject> m_mainWindow;
    QPointer<QTableWidget> m_stationTable;
    QPointer<RequestRelay> m_relay;
    WorkAreaHost *m_host = nullptr;
    QMap<QByteArray, WorkAreaWindowCreator> m_creators;
    WizardRunner m_wizardRunner;

    QMap<quint16, QList<TagRecord>> m_stationTags;
    QMap<quint16, QList<TagRecord>> m_stationTelegrams;
    QString m_currentStation;
    int m_lastInfoType = -1;
    QPointer<QTableWidget> m_currentTable;

    QTimer m_rebuildTimer;
    QList<qint64> m_rebuildDeadlines;
    QAction *m_newTagAction = nullptr;
    QAction *m_showTagAction = nullptr;
};

} // namespace konfex
