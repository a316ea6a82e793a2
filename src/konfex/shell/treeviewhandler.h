// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace konfex {

class DBMemory;

/// Fills the configuration tree from the station list answers: group folders from the
/// stations' "|"-separated group paths, the stations under them (found again by their station
/// reference, never by caption) and the "Configuration" entry under each station. A widget
/// that is never shown; the main window reaches its slots by name.
class TreeViewHandler : public QWidget
{
    Q_OBJECT
public:
    TreeViewHandler(DBMemory *dataStore, QTreeWidget *tree, QObject *mainWindow,
                    QWidget *parent = nullptr);
    ~TreeViewHandler() override;

    void clearTree();
    /// The station's item, found by its reference; null when the tree does not hold it.
    QTreeWidgetItem *stationItem(int stationRef) const;
    /// The group folder of a path, empty names dropped; null when there is none.
    QTreeWidgetItem *groupItem(const QString &path) const;

public slots:
    void ResponseStationList(qint16 iCompressie, qint16 aktie, QByteArray toRecv);
    void buildTreeView();
    void addStations(QString stationRef);
    void selectItem(QString text);

private:
    QTreeWidgetItem *ensureGroupPath(const QString &path);

    DBMemory *m_dataStore;
    QPointer<QTreeWidget> m_tree;
    QPointer<QObject> m_mainWindow;
    /// Normalised group path -> its folder.
    QHash<QString, QTreeWidgetItem *> m_groups;
    // Loaded once: a lookup per item cost more than the rest of the tree.
    QIcon m_groupIcon;
    QIcon m_stationIcon;
    QIcon m_configurationIcon;
};

} // namespace konfex
