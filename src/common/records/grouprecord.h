// Copyright (c) Vistrel developers
#pragma once
#include "records/grouprecordpart.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// A station group of the group tree: its place in the tree, its member stations and the
/// account type each user has in it. A plain value: a copy shares the source's `parent` and
/// `children` pointers, which point at records owned by whoever linked them.
struct GroupRecord
{
    int id = 0;
    int parentId = 0; ///< 0 for a top-level group
    QString name;
    int type = 0; ///< carried, not interpreted
    QVector<int> stations;
    QMap<QString, GroupRecordPart1> namedEntries1;
    QMap<QString, GroupRecordPart2> namedEntries2;
    QVector<GroupRecord *> children; ///< not owned
    GroupRecord *parent = nullptr;   ///< not owned
    QMap<int, int> userAccountTypes; ///< user id -> account type id in this group
    /// The fields of the text last read, written back where the group still holds what they
    /// say; empty for a group built here.
    QStringList sentFields;

    /// Reads one "|"-separated group text of the server's group list into `group`, appending
    /// to its stations and merging its maps. Returns 0 when read and -1, leaving the group
    /// unchanged, for a text of fewer than 8 fields.
    static int fromText(GroupRecord &group, const QString &text);
    /// 8 fields, each as it was read while the group still holds what it said, and any pieces
    /// after the eighth that were read; nothing is escaped, so names must hold neither "|"
    /// nor ",".
    static QString toText(const GroupRecord &group);
    /// 0 when id, name, parent id, the user map and the station sets agree, else -1; `type`
    /// and the named entries take no part.
    static int compare(const GroupRecord &first, const GroupRecord &second);

    /// The group's name preceded by those of its ancestors below the topmost one, joined
    /// with "|". Follows `parent` links only, and stops at a link it has already followed.
    QString path() const;
};
