// Copyright (c) Vistrel developers
#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

/// The operator display as its windows see it: messages, progress, the modules, pictures and
/// sub-pictures they open, setpoints, the station tree's and the map's part of a station, and
/// the configurations they save. The main window
/// implements it; a window reaches it with `of` on the main window it is handed, and a window
/// handed none (or a stand-in without it) asks nothing of the program.
class DisplayHost
{
public:
    /// The module windows a window opens for one station (by number).
    enum class StationModule {
        AlarmList,
        EventList,
        ChannelList,
        AlarmPriorities,
        AlarmSuspension,
        ExpectedValues,
        StationPortal
    };
    /// The two kinds of picture window, as their closing by name tells them apart.
    enum class PictureKind { Tof, Svg };

    /// The right that setpoints need when the caller names none (privilege 7, write).
    static constexpr int setpointPrivilege = 7;

    virtual ~DisplayHost() = default;

    /// The host behind a window's main window; null for none or one without a host.
    static DisplayHost *of(QObject *mainWindow);
    /// Runs `call` on the host after the event in hand, unless the main window is gone by then.
    template<typename Call>
    static void post(QObject *mainWindow, Call call);

    /// A message box: kind 2 warning, 3 critical, 4 question, else information; one Ok button.
    virtual void showMessage(const QString &text, int kind) = 0;
    /// Shows the progress display with a text; a percentage outside 0..100 ends it.
    virtual void startProgress(const QString &text, int percent) = 0;
    /// Moves the progress display on; a percentage outside 0..100 ends it.
    virtual void updateProgress(int percent) = 0;

    virtual void openForStation(StationModule module, int station) = 0;
    /// The alarm list of all stations.
    virtual void openAlarmList() = 0;
    /// A trend window for a trend item ("" a new, empty trend; "MINISTATION <item>" a mini trend).
    virtual void openTrend(const QString &trendItem) = 0;
    virtual void openReport(const QString &reportItem) = 0;
    /// The blocking window for station keys joined by ";".
    virtual void openBlock(const QString &stations) = 0;
    virtual void openPicture(const QString &picture) = 0;
    /// A picture shown under one name and fetched under another.
    virtual void openExtraPicture(const QString &nameToPresent, const QString &nameToRequest) = 0;
    /// A sub-picture of the picture window `parent`.
    virtual void openSubPicture(const QString &picture, QWidget *parent) = 0;
    virtual void closePictures(PictureKind kind, const QString &picture) = 0;
    /// Carries out a command keyword of a picture menu or click action ("ALARMLIST", "12").
    virtual void runCommand(const QString &keyword, const QString &param) = 0;
    /// Selects the next (or previous) station after `station` in the tree and opens its picture.
    virtual void stepStation(int station, bool forward) = 0;
    /// The station portal page of a building ("bag") id.
    virtual void openPortal(const QString &bagId, const QString &name) = 0;

    /// Sets one tag, after the right (privilege at write level, for the station when above 0),
    /// the acknowledgement text and the bounds; an empty value asks the operator for one.
    virtual void sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                              const QString &min, const QString &max, int privilege,
                              int station) = 0;
    /// Sets a list of items "tag|value".
    virtual void sendSetpoints(const QStringList &items, int privilege, int station) = 0;
    /// Asks for a value, appends the formula, evaluates it and sends the result to `sendTo`.
    virtual void askSetpoint(const QString &sendTo, const QString &formulaToAppend) = 0;
    /// Asks the server to reset a station's connection for the user.
    virtual void resetConnection(quint16 user, qint16 station) = 0;

    /// The station tree has built its stations.
    virtual void treeBuilt() = 0;
    /// Shows a station's details (its number as text) in the station information dock.
    virtual void showStationInfo(const QString &station) = 0;
    /// Centres the overview map on a station.
    virtual void pinPointStation(qint16 station) = 0;
    /// Moves the overview map so that the box (degrees) is in view.
    virtual void ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon) = 0;

    /// Records a trend configuration just saved ("<station>_<rest>").
    virtual void addTrendConfiguration(const QString &name) = 0;
};

Q_DECLARE_INTERFACE(DisplayHost, "vistrel.DisplayHost")

inline DisplayHost *DisplayHost::of(QObject *mainWindow)
{
    return qobject_cast<DisplayHost *>(mainWindow);
}

template<typename Call>
void DisplayHost::post(QObject *mainWindow, Call call)
{
    if (!of(mainWindow))
        return;
    QMetaObject::invokeMethod(
        mainWindow,
        [window = QPointer<QObject>(mainWindow), call] {
            if (DisplayHost *host = of(window.data()))
                call(*host);
        },
        Qt::QueuedConnection);
}
