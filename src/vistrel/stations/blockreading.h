// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

/// What the block values of one station say (answer 319): the method by which it is blocked,
/// its block state and the stamps (yyyyMMddhhmmss) of the last requested and sent block and
/// unblock commands. A value that holds "ERR" means that the station lacks that tag.
struct BlockReading
{
    /// The state shown for the station, with the colour code of its row.
    enum class State { Unchanged, Ready, ToBlocked, ToReady, Blocked };

    /// Reads the station's entries ("<station key>.<block tag name>") of the value map.
    static BlockReading read(const QMap<QString, QString> &values, const QString &station);

    /// The row's block method ("MRCBLOK", "BLOKSTAT", "TREG_BLK_S_ACT"); empty when the
    /// station offers none of them.
    QString method;
    /// False when the station has no usable block command.
    bool available = false;
    bool singleCommand = false; ///< one command (MRCBLOK) blocks and unblocks
    QString value;              ///< the block state: 0 ready, above 0 blocked
    QString blockRequested;
    QString blockSent;
    QString unblockRequested;
    QString unblockSent;

    /// The state the value and the request stamps give.
    State state() const;
    /// The sent stamps joined: a change tells that a command went out since.
    QString sentStamps() const { return blockSent + unblockSent; }
    /// The last sent command's time as "dd-MM-yyyy hh:mm:ss", `timeOut` when it was sent as
    /// requested without an answer, empty when there is no complete stamp.
    QString lastSentText(const QString &timeOut) const;
};
