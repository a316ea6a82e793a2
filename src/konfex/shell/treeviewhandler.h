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
/// stations' "|"-separated group paths, the six tool entries, the stations under their folders
/// (found again by their station reference, never by caption) and the "Configuration" entry
/// under each station. In XML configuration mode the stations are station configurations,
/// keyed by their database id. A widget that is never shown; the main window reaches its slots
/// by name.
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

    /// The tool entry of a label ("Overview", "Station List" ...); null when there is none.
    QTreeWidgetItem *toolItem(const QString &label) const;

public slots:
    void ResponseStationList(qint16 iCompressie, qint16 aktie, QByteArray toRecv);
    void buildTreeView();
    void addStations(QString stationRef);
    void editTreeView(QString stationRef);
    void selectItem(QString text);
    void fillStationAddress(qint16 iCompressie, QByteArray toRecv);
    void ResponseStationListXML(qint16 iOneOrAll, qint16 iCompressie, QByteArray stationList);
    void UpsertConfigStationXML(qint16 iCompressie, QByteArray stationList);
    void addConfigStation(int stationRef);

private:
    QTreeWidgetItem *ensureGroupPath(const QString &path);
    void pruneEmptyGroups(const QString &path);
    /// Empties the tree, builds the folders of the paths and adds the tool entries.
    void startTree(QStringList paths);
    void addToolEntries();
    QTreeWidgetItem *addStationItem(const QString &group, int ref, const QString &number,
                                    const QString &name);
    void addFixedChildren(QTreeWidgetItem *station);
    /// Deletes the station's item and the folders that it leaves empty.
    void removeStationItem(int stationRef);
    bool lacksRight(int privilege) const;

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
