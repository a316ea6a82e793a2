// Copyright (c) Vistrel developers
#pragma once
#include "shell/treeviewhost.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace konfex {

class DBMemory;

/// Fills the configuration tree from the station list answers: group folders from the
/// stations' "|"-separated group paths, the six tool entries, the stations under their folders
/// (found again by their station reference, never by caption) and the "Configuration" entry
/// under each station. In XML configuration mode the stations are station configurations,
/// keyed by their database id. A widget that is never shown; the link delivers its answers by
/// name, and it reaches the program around it through its host.
class TreeViewHandler : public QWidget
{
    Q_OBJECT
public:
    /// The host (not owned; may be null) outlives the handler.
    TreeViewHandler(DBMemory *dataStore, QTreeWidget *tree, TreeViewHost *host,
                    QWidget *parent = nullptr);
    ~TreeViewHandler() override;

    void clearTree();
    /// The station's item, found by its reference; null when the tree does not hold it.
    QTreeWidgetItem *stationItem(int stationRef) const;
    /// The group folder of a path, empty names dropped; null when there is none.
    QTreeWidgetItem *groupItem(const QString &path) const;

    /// The tool entry of a label ("Overview", "Station List" ...); null when there is none.
    QTreeWidgetItem *toolItem(const QString &label) const;

    // Station commands (treeviewstationcommands.cpp).
    /// Whether the item is a station's (not a tool entry, a folder or "Configuration").
    bool isStationItem(const QTreeWidgetItem *item) const;
    /// The write right on station changes, for a user who is not limited to no stations.
    bool maySetUpStations() const;
    QMenu *contextMenu() const { return m_contextMenu; }
    QAction *newStationAction() const { return m_newStationAction; }
    QAction *deleteStationAction() const { return m_deleteStationAction; }
    QAction *exportStationAction() const { return m_exportStationAction; }
    QAction *editStationAction() const { return m_editStationAction; }
    /// Sets the menu entries as for a right-click on item; false when no menu would show.
    bool prepareContextMenu(QTreeWidgetItem *item);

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

    // Station commands.
    void showTreeMenu(QTreeWidgetItem *item, int column);
    void showTreeContextMenu(QPoint point);
    void newStation();
    void editStation();
    void deleteStation();
    void exportStationToXml();
    void requestStationTags(int reference);
    void ResponseDeleteStation(quint16 stationRef, qint16 isGelukt);
    void ResponseDeleteConfigStation(quint16 iLokRef, qint16 isGelukt);
    void DeleteConfigStation(quint16 iStation, qint16 iStatus);
    void fillStationAddressPhoto(qint16 iCompressie, qint16 stationRef, QByteArray toRecvPhoto);
    void commandSpocStatus(qint16 iCompressie, QByteArray statusList);
    void ResponseTemplateList(qint16 iCompressie, QByteArray templateList);

    // Station list CSV files (treeviewstationcsv.cpp), reached by name.
    void exportCSVStation();
    void importCSVStation();

private:
    QTreeWidgetItem *ensureGroupPath(const QString &path);
    void pruneEmptyGroups(const QString &path);
    /// Empties the tree, builds the folders of the paths and adds the tool entries.
    void startTree(QStringList paths);
    void addToolEntries();
    QTreeWidgetItem *addStationItem(const QString &group, int ref, const QString &number,
                                    const QString &name);
    /// Copies of `prototype` (from configurationPrototype()), when given, else made anew.
    void addFixedChildren(QTreeWidgetItem *station, const QTreeWidgetItem *prototype = nullptr);
    /// The filled configuration entry that each station's one copies.
    std::unique_ptr<QTreeWidgetItem> configurationPrototype() const;
    /// The folder a station of `group` goes into, made when missing.
    QTreeWidgetItem *stationParent(const QString &group);
    /// A station's item with its fixed children, not yet in the tree.
    QTreeWidgetItem *newStationItem(int ref, const QString &number, const QString &name,
                                    const QTreeWidgetItem *configuration = nullptr);
    /// Deletes the station's item and the folders that it leaves empty.
    void removeStationItem(int stationRef);
    bool lacksRight(int privilege) const;

    void setUpStationCommands();
    void removeStationItem(QTreeWidgetItem *item, const QString &groupPath);
    /// Calls the host after the answer or press in hand is done, or at once.
    enum class HostCall { Queued, Direct };
    void toHost(std::function<void(TreeViewHost &)> call, HostCall when = HostCall::Queued);

    DBMemory *m_dataStore;
    QPointer<QTreeWidget> m_tree;
    TreeViewHost *m_host;
    /// Normalised group path -> its folder.
    QHash<QString, QTreeWidgetItem *> m_groups;
    // Loaded once: a lookup per item cost more than the rest of the tree.
    QIcon m_groupIcon;
    QIcon m_stationIcon;
    QIcon m_configurationIcon;
    QVector<QIcon> m_toolIcons; ///< of the entries above the stations, in their order
    QTreeWidgetItem *m_contextItem = nullptr;
    QPointer<QMenu> m_contextMenu;
    QAction *m_newStationAction = nullptr;
    QAction *m_deleteStationAction = nullptr;
    QAction *m_exportStationAction = nullptr;
    QAction *m_editStationAction = nullptr;
};

} // namespace konfex
