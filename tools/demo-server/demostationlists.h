// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// The demo network's channel lists, communication ports and blocking: what the channel list,
/// the status panel and the blocking window of the operator display ask for. Setpoints on a
/// channel are pending, and every list answer says so, until the station takes them at a step
/// of the network; block commands are carried out at once, with their stamps.
class DemoStationLists
{
public:
    /// One channel list per station of the demo network (numbers 1 to `stations`).
    explicit DemoStationLists(int stations);

    /// Answer 111 to the option "*" (open) or "$" (refresh); empty for any other option, which
    /// closes the list and is not answered.
    QByteArray channelList(int station, const QString &option);
    /// Answer 114: "tag|value" per channel, or "No data" for a list that does not exist.
    QByteArray storedList(int station, const QString &name) const;
    void storeList(int station, const QString &name, const QString &text);
    /// The default values, as the stored list of that name.
    QByteArray defaultList(int station) const;
    /// Answer 112: "port name|port status" per port.
    QStringList ports() const;
    /// Pushed changes "reference|raw|actual|history" of the ports since the last step.
    QStringList stepPorts();
    /// Answer 319 to the (unpacked) text of request 318.
    QByteArray blockData(const QString &request) const;
    /// Carries out the setpoint items "tag|value" that concern channels or block commands.
    void applySetpoints(const QStringList &items, const QDateTime &now);
    /// One step of the network: the stations take the channel values sent to them, once a list
    /// answer has shown them pending (so that the list can tell the send went through), or at
    /// the second step when nobody asked.
    void stepChannels();

private:
    struct Channel
    {
        QString tag;
        QString name;
        QString value; ///< at the station
        QString type;
        QString unit;
        QString minimum;
        QString maximum;
        QString group;
        QString description;
    };
    struct StationLists
    {
        QVector<Channel> channels;
        QMap<QString, QString> pending; ///< channel tag -> value on its way to the station
        bool pendingShown = false;      ///< a list answer has reported the pending send
        int pendingSteps = 0;           ///< steps since the send
        QMap<QString, QString> stored; ///< list name -> list text
    };
    struct Block
    {
        QString method; ///< "MRCBLOK", "SETBLOK" (with RSTBLOK) or empty: none
        bool blocked = false;
        QString sent; ///< stamp of the last command carried out
    };

    QString blockValue(int station, const QString &name) const;
    /// The status texts of the ports at a step of the demo.
    QVector<QString> portStates(int step) const;

    QMap<int, StationLists> m_lists;
    QMap<int, Block> m_blocks;
    QVector<QString> m_portStates;
    int m_step = 0;
};
