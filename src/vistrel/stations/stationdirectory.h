// Copyright (c) Vistrel developers
#pragma once
#include "records/grouprecord.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class DBMemory;
class LiveStatusObjects;
class QRectF;
class TagSubscription;
class TcpClient;
class TreeReply;

/// The stations of the station tree in their group folders, with their live alarm state. It
/// applies a tree reply (answer 315) to the data store (stations, configuration names, groups,
/// the pictures of stations), builds the folders with the stations and the pictures of groups,
/// subscribes the status tags of the stations and follows each station's alarm total. It knows
/// nothing of widgets: `StationTreeModel` shows it, and is told of every change.
class StationDirectory : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Folder, Station, Picture };

    /// One entry of the tree. Folders hold the others; the root is a folder without text.
    struct Node
    {
        Kind kind = Kind::Folder;
        QString text;    ///< as shown: a folder's name, "NNN name" or a picture's title
        QString key;     ///< a station's canonical key
        QString path;    ///< a folder's path, names joined by "|"
        QString picture; ///< a picture's path line
        bool enabled = true;
        int alarmedBelow = 0; ///< a folder's station entries in alarm, at any depth
        Node *parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;
    };

    /// The live state of a station, the same for each of its entries.
    struct StationState
    {
        bool inAlarm = false;
        bool hasPictures = false;
        /// The state came from the status tag since the tree was built: the icon then no
        /// longer tells whether the station has pictures.
        bool live = false;
        QString colour; ///< the tint of its type; empty for none
    };

    /// The store is not owned and may go first.
    explicit StationDirectory(DBMemory *store, QObject *parent = nullptr);
    ~StationDirectory() override;

    /// The link through which the status tags are asked for; may be null.
    void setLink(TcpClient *link);

    const Node &root() const { return *m_root; }
    StationState stationState(const QString &key) const { return m_states.value(key); }
    /// True when the folder holds a station entry in alarm at any depth.
    static bool holdsAlarm(const Node &folder) { return folder.alarmedBelow > 0; }
    /// The folder of the path; null when there is none.
    const Node *folder(const QString &path) const { return m_folders.value(path); }
    /// Every entry of the station, in tree order.
    QVector<const Node *> entries(const QString &key) const;
    /// The path of the group with this id under group rights; empty when unknown.
    QString groupPath(int id) const { return m_groupPathById.value(id); }

    /// Fills the store from the reply's payload and builds the tree anew.
    void applyReply(const QByteArray &payload);
    /// Empties the tree and gives every status tag back.
    void clear();
    /// Adds a station of the store under its folder; false when the store has no such station.
    bool addStation(const QString &key);
    /// Adds a station of the store under each of its groups (group rights).
    bool addStationToGroups(const QString &key);
    /// Answer 431 unpacked: the extra number of each station, parts "station;number" joined by
    /// "{}"; parts that do not read are skipped.
    void applyExtraStationInfo(const QString &text);

    /// Sets the alarm state of the stations shown as "NNN name" (reference number and name).
    void setAlarmState(int referenceNumber, const QString &name, bool inAlarm,
                       const QString &colour);
    /// Sets every station's state from its status object and the colour of its type.
    void refreshStates();
    /// The colour text of a station type from the store's map information; empty when none.
    QString stationTypeColor(const QString &type) const;

    /// Puts the names of the group and its ancestors, from the top down and joined with "|",
    /// in front of `path`. Follows parent ids only as long as they lead to unvisited groups.
    static void buildGroupPath(const QMap<int, GroupRecord> &groups, const GroupRecord &group,
                               QString &path);
    /// The reference number in at least three digits, a blank and the name.
    static QString stationText(int referenceNumber, const QString &name);

public slots:
    /// The store's notice that a station's status object changed: x and y name the station.
    void addToUpdateList(const QRectF &area);

signals:
    void aboutToReset();
    void reset();
    void aboutToInsert(const StationDirectory::Node *parent, int row);
    void inserted();
    /// The entries whose text, icon or alarm state changed.
    void changed(const QVector<const StationDirectory::Node *> &nodes);

private:
    void clearContents();
    void readReply(const TreeReply &reply, QStringList *folders, QStringList *pictureLines);
    void subscribeStatusTags(const TreeReply &reply);
    /// Makes the folders of the path ("|"-separated names) that do not exist yet.
    void addFolder(const QString &path);
    /// The folder a station with this folder path goes under; the root when there is none.
    Node *stationParent(const QString &folder) const;
    void placeStation(const QString &key);
    bool addStationToFolder(const QString &key);
    bool addToGroups(const QString &key);
    void followStation(const QString &key);
    Node *addStationEntry(const QString &key, const QString &folder);
    void addPictures(const QStringList &lines);
    /// Inserts at the place the text sorts to among the folder's entries.
    Node *insertSorted(Node *parent, std::unique_ptr<Node> node);
    static void sortBelow(Node *folder);
    static void renumber(Node *folder);
    /// Sets the station's state; tells the entries and the folders whose state changed.
    void applyState(const QString &key, bool inAlarm, const QString &colour);
    void countAlarm(const Node *entry, int step, QVector<const Node *> *flipped);
    bool mayOpenPictures() const;

    QPointer<DBMemory> m_store;
    QPointer<TcpClient> m_link;
    std::unique_ptr<Node> m_root;
    QMap<QString, Node *> m_folders;              ///< folder path -> folder
    QMultiHash<QString, Node *> m_stationEntries; ///< station key -> its entries
    QHash<QString, StationState> m_states;
    std::unique_ptr<TagSubscription> m_statusTags;
    std::unique_ptr<LiveStatusObjects> m_statusObjects;
    bool m_groupRightsMode = false;
    QMap<int, GroupRecord> m_groupRecords;
    QMap<int, QString> m_groupPathById;
};
