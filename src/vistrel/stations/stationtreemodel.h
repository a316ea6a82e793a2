// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationdirectory.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QPointer>

class QColor;

/// The station directory as a tree of one column: folders, stations ("NNN name") and the
/// pictures of groups, with the icons of their live alarm state. A pushed change of a station
/// changes exactly its entries and the folders whose state flips.
class StationTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, ///< StationDirectory::Kind as int
        StationKeyRole,              ///< a station's canonical key; empty for the others
        AlarmRole,                   ///< a station in alarm, a folder holding one
        FolderPathRole,              ///< a folder's path, names joined by "|"
        PictureRole,                 ///< a group picture's path line
    };

    /// The directory is not owned; it must outlive the model.
    explicit StationTreeModel(const StationDirectory *directory, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// The entry of the index; the root for an invalid one.
    const StationDirectory::Node &node(const QModelIndex &index) const;
    QModelIndex indexOf(const StationDirectory::Node *node) const;
    /// The station's number for a station entry; 0 for the others.
    static int stationOf(const QModelIndex &index);

    /// The source drawn at 32 by 32 pixels over a layer of `colour` where it is not
    /// transparent. A new icon, so that every size of it shows the tint.
    static QIcon tintIcon(const QIcon &source, const QColor &colour);

private:
    QIcon stationIcon(const StationDirectory::StationState &state) const;
    void announceInsert(const StationDirectory::Node *parent, int row);
    void announceChanges(const QVector<const StationDirectory::Node *> &nodes);

    const StationDirectory *m_directory;
    /// Tinted icons by alarm state and colour: tinting draws pixmaps.
    mutable QHash<QString, QIcon> m_tinted;
};
