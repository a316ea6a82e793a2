// Copyright (c) Vistrel developers
#pragma once
#include "host/displayhost.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QToolBar>

class DBMemory;
class QMenu;
class QToolButton;
class tofObject;

/// The vertical bar of one station's commands beside a station picture: its alarm, event and
/// channel lists, trends and mini trends, reports, priorities, suspension and information,
/// stepping to the previous or next station, printing the picture, and connecting,
/// disconnecting, data collection and resetting the station's line. The line buttons follow
/// the station's STAT, AVB and HIST tags through hidden picture objects in the store. Commands
/// reach the main window by slot name; it knows nothing of the shell's classes.
class StationToolbar : public QToolBar
{
    Q_OBJECT
public:
    /// The entries of the bar, in their order; `Trends` is the trend button's default action.
    enum class Entry {
        Connect,
        Disconnect,
        DataCollection,
        AlarmList,
        EventList,
        ChannelList,
        Previous,
        Next,
        Reports,
        Trends,
        AlarmPriorities,
        SuspendAlarms,
        Print,
        ResetConnection,
        Info,
        Count
    };

    /// `stationNumber` below 1 gives an empty bar. `pictureWindow` is the parent and offers
    /// `print()`; `iconSize` in pixels, 0 or less keeps the style's size.
    StationToolbar(QObject *mainWindow, int stationNumber, const QString &pictureName,
                   DBMemory *dataStore, int iconSize, QWidget *pictureWindow);
    ~StationToolbar() override;

    /// Null for an entry the bar does not have (every entry of station 0, Info without the
    /// station's fifth number).
    QAction *action(Entry entry) const;
    QToolButton *trendButton() const { return m_trendButton; }
    QMenu *trendMenu() const { return m_trendMenu; }
    int stationNumber() const { return m_stationNumber; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void connectPressed();
    void disconnectPressed();
    void datacollectionPressed();
    void alarmlistPressed();
    void eventlistPressed();
    void channellistPressed();
    void previousPressed();
    void nextPressed();
    void reportsPressed();
    void trendsPressed();
    void miniTrendsPressed();
    void alarmprioritiesPressed();
    void suspendalarmsPressed();
    void printPressed();
    void resetconnectionPressed();
    void stationinfoPressed();
    /// The store's notice that a status object changed; its place tells which.
    void addToUpdateList(QRectF r);

private:
    QAction *addEntry(Entry entry, const QString &text, const char *icon, const QString &toolTip,
                      void (StationToolbar::*slot)());
    void addTrendButton();
    void addMiniTrends();
    /// `item`: the station number, a blank and "DG" with the mini trend's number.
    void openMiniTrend(const QString &item);
    tofObject *createStatusObject(const char *field, float x, float y);
    /// The right of the user for this station: `write` asks for write level, else any level.
    bool holds(int privilege, bool write) const;
    /// The station's name, else "Vistrel": the title of the two questions.
    QString questionTitle() const;
    bool mayCommand() const;
    /// Tells the user that a command was refused for want of the right.
    void refuse(const QString &text);
    void sendLine(int code, const QString &value, int privilege);
    /// Opens a module for the picture's station, queued.
    void openForStation(DisplayHost::StationModule module);
    void stepStation(bool forward);
    /// The question on closing the picture after Connect while the line is up.
    void askToDisconnect();

    QPointer<QObject> m_mainWindow;
    QPointer<QWidget> m_pictureWindow;
    int m_stationNumber = 0;
    QString m_pictureName;
    QPointer<DBMemory> m_dataStore;
    int m_iconSize = 0;
    QAction *m_actions[int(Entry::Count)] = {};
    QToolButton *m_trendButton = nullptr;
    QMenu *m_trendMenu = nullptr;
    QStringList m_dataCollectionIcons;
    tofObject *m_statObject = nullptr;
    tofObject *m_avbObject = nullptr;
    tofObject *m_histObject = nullptr;
    QStringList m_statusTags;
    int m_statValue = 0;
    int m_avbValue = 0;
    int m_histValue = 0;
    bool m_connectedHere = false;
    bool m_connectable = true;
};
