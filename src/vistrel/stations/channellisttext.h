// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

/// One channel of a channel list answer, fields as the server sends them.
struct ChannelRecord
{
    QString tagRef;
    QString name;
    QString value; ///< raw: bit patterns in decimal, times in minutes
    QString type;
    QString unit;
    QString minimum; ///< "16" where the server sends a text beginning with "'"
    QString maximum; ///< likewise
    QString group;   ///< empty: the channel belongs to no group
    QString description;
};

/// The text of a channel list answer (111): four header fields, each ended by ";", then
/// records separated by ";" with fields separated by "|". A record of one field names a stored
/// channel list. A header field is taken only when its ";" does not open the rest of the text;
/// otherwise that field and the ones after it are absent (empty) and the records start there.
class ChannelListText
{
public:
    explicit ChannelListText(const QString &text);

    /// The send state of the list: 0 done, above 0 pending, below 0 failed (below -1000:
    /// failed at channel -1000 - state). Empty when absent.
    const QString &sendState() const { return m_header[sendStateField]; }
    /// Who holds the list open: "1" this client, "2" someone else, else a name. Empty when absent.
    const QString &holder() const { return m_header[holderField]; }
    /// The line state: 1 to 3 connected, 99 connected passively. Empty when absent.
    const QString &connectionState() const { return m_header[connectionField]; }
    /// The names of the stored channel lists, in answer order, empty names left out.
    const QStringList &storedLists() const { return m_storedLists; }
    const QVector<ChannelRecord> &records() const { return m_records; }

private:
    static constexpr int headerFields = 4;
    static constexpr int sendStateField = 1;
    static constexpr int holderField = 2;
    static constexpr int connectionField = 3;

    QString m_header[headerFields];
    QStringList m_storedLists;
    QVector<ChannelRecord> m_records;
};
