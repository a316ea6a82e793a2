// Copyright (c) Vistrel developers
#pragma once
#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QVector>

struct ChannelRecord;

/// A station's channel list: its setpoints, in their groups or on their own, with the value the
/// station reports, the value the central system holds (editable) and the value of a stored
/// list or the defaults. A central value that differs from the station's is marked, and so is
/// its group.
class ChannelListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, UnitColumn, StationColumn, CentralColumn, StoredColumn, ColumnCount };
    enum Role {
        TagRole = Qt::UserRole + 1, ///< a channel's tag reference; empty for a group
        TypeRole,                   ///< the channel type
        MinimumRole,
        MaximumRole,
        MarkedRole, ///< the central value (a group: one of its values) differs
    };

    /// One channel: the fields of its record and the three values as shown.
    struct Channel
    {
        QString tagRef;
        QString name;
        QString unit;
        QString description;
        QString type;
        QString minimum;
        QString maximum;
        QString station;
        QString central;
        QString stored;
        bool marked = false;
        /// The central value was typed or taken over here and has not been sent.
        bool unsent = false;
        /// The station's value as the server sent it, which the shown one may round.
        QString stationRaw;
    };

    explicit ChannelListModel(QObject *parent = nullptr);
    ~ChannelListModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    /// The central value of a channel takes the text as typed and `typedIn` follows, for
    /// `check` to format and mark it.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool isEmpty() const { return m_rows.isEmpty(); }
    /// Null for a group or an invalid index.
    const Channel *channel(const QModelIndex &index) const;
    /// The index (column 0) of the channel with the tag reference; invalid when none.
    QModelIndex findChannel(const QString &tagRef) const;
    /// The channels' indexes (column 0), in list order.
    QVector<QModelIndex> channelIndexes() const;

    /// The channels of a first answer, groups made as their names come; replaces the list.
    void build(const QVector<ChannelRecord> &records);
    /// A later answer: the station values, each central value marked against its station value.
    void updateStationValues(const QVector<ChannelRecord> &records);
    /// Formats what was typed into the channel's central value when it reads for the channel,
    /// and marks it against the station value; true when the two are equal.
    bool check(const QModelIndex &channel);
    /// A central value typed or taken over here differs from the station's and was not sent.
    bool hasUnsentValues() const;
    /// The central values went to the server.
    void markSent();
    /// The stored value becomes the central value, marked (or unmarked when they were equal).
    void takeOver(const QModelIndex &channel);
    void takeOverAll();
    /// The name of the stored list in column 4's header.
    void setStoredListName(const QString &name);
    /// Fills column 4 from a stored list text ("tag|raw value" joined by ";"); "No data" shows
    /// "-" for every channel and gives false.
    bool setStoredValues(const QString &text);

    /// The items "tag|raw value" of the channels to send, all or only those whose central value
    /// differs from the station's. False, with why in `refusal`, when a value may not go out.
    bool setpointItems(bool changedOnly, QStringList *items, QString *refusal) const;
    /// The stored list text "tag|raw value;..." of the central values. False, with why in
    /// `refusal`, when a value cannot be stored.
    bool storedListText(QString *text, QString *refusal) const;

signals:
    /// An editor wrote a central value into the channel (index of column 3).
    void typedIn(const QModelIndex &channel);

private:
    /// A top row: a group with its channels, or a channel on its own.
    struct Row
    {
        bool group = false;
        QString name; ///< a group's name
        bool marked = false;
        QVector<Channel> channels; ///< one for a channel on its own
    };
    Channel *channelAt(const QModelIndex &index);
    /// The central value is the station's: the same text, or the same value for the channel
    /// written another way.
    static bool sameAsStation(const Channel &entry);
    /// The value a channel sends or stores: the station's own as the server sent it while the
    /// central value is the station's and nobody changed it (it may hold more decimals than
    /// shown), else the central value as the server keeps it.
    static QString outgoingValue(const Channel &entry);
    /// Marks the central value equal (plain) or different (and its group).
    void mark(const QModelIndex &channel, bool equal);
    /// Unmarks the channel's group when none of its channels differs any more.
    void restoreGroup(int topRow);
    void changedCell(const QModelIndex &index, int column, const QVector<int> &roles);

    QVector<Row> m_rows;
    QString m_storedListName;
};
