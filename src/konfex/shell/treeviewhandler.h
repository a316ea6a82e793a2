// Copyright (c) Vistrel developers
#pragma once
#include "shell/treeviewhost.h"

#include <functional>
#include <memory>
#include <optional>
#include <QHash>
#include <QIcon>
#include <QSet>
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
/// under each station. Folders stand in name order above the tool entries and above the
/// stations of their parent; stations in the order of the list (record number in record mode).
/// A station the server sends again keeps its item, its place, its expansion and the selection;
/// only a changed group moves it, to where a fresh build would put it. In XML configuration
/// mode the stations are station configurations, keyed by their database id. A widget that is
/// never shown; the link delivers its answers by name, and it reaches the program around it
/// through its host.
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
    /// Which items were expanded, selected and current, by what each item stands for (a
    /// folder's path, a station's reference, a tool entry's label), so that a rebuilt or moved
    /// item gets its state back.
    struct ViewState
    {
        QSet<QString> expanded;
        QSet<QString> selected;
        QString current;
    };
    ViewState viewState() const;
    void restoreViewState(const ViewState &state);
    /// What the item stands for, the same for the item that replaces it.
    QString itemKey(const QTreeWidgetItem *item) const;
    /// Clears the selection and the current item when either lies in `item` or below, so that
    /// taking it out does not move them onto a neighbour the work area does not show.
    void releaseSelection(const QTreeWidgetItem *item);

    QTreeWidgetItem *ensureGroupPath(const QString &path);
    void pruneEmptyGroups(const QString &path);
    /// Empties the tree, builds the folders of the paths and adds the tool entries.
    void startTree(QStringList paths);
    void addToolEntries();
    /// Adds the station's item, or updates the one it has in place; a station whose group
    /// changed moves to the new folder and takes its expansion and selection along.
    QTreeWidgetItem *placeStationItem(const QString &group, int ref, int rank,
                                      const QString &number, const QString &name);
    /// Where a station of that rank goes among the children of `parent`.
    static int stationIndex(const QTreeWidgetItem *parent, int rank);
    /// The rank of a configuration: its place in the last full list, new ones after it.
    int configurationRank(int stationRef);
    /// Copies of `prototype` (from configurationPrototype()), when given, else made anew.
    void addFixedChildren(QTreeWidgetItem *station, const QTreeWidgetItem *prototype = nullptr);
    /// The filled configuration entry that each station's one copies.
    std::unique_ptr<QTreeWidgetItem> configurationPrototype() const;
    /// The folder a station of `group` goes into, made when missing.
    QTreeWidgetItem *stationParent(const QString &group);
    /// A station's item with its fixed children, not yet in the tree.
    QTreeWidgetItem *newStationItem(int ref, int rank, const QString &number, const QString &name,
                                    const QTreeWidgetItem *configuration = nullptr);
    /// Sets the caption and tool tip of a station's item.
    void labelStationItem(QTreeWidgetItem *item, int ref, const QString &number,
                          const QString &name) const;
    bool lacksRight(int privilege) const;

    void setUpStationCommands();
    /// Deletes a station's item and the folders that it leaves empty.
    void removeStationItem(QTreeWidgetItem *item);
    /// The reference of the station the menu was opened on while the tree still holds it.
    std::optional<int> contextStation() const;
    /// Calls the host after the answer or press in hand is done, or at once.
    enum class HostCall { Queued, Direct };
    void toHost(std::function<void(TreeViewHost &)> call, HostCall when = HostCall::Queued);

    DBMemory *m_dataStore;
    QPointer<QTreeWidget> m_tree;
    TreeViewHost *m_host;
    /// Normalised group path -> its folder.
    QHash<QString, QTreeWidgetItem *> m_groups;
    /// XML configuration mode: a configuration's place in the last full list, by its id.
    QHash<int, int> m_configurationRanks;
    // Loaded once: a lookup per item cost more than the rest of the tree.
    QIcon m_groupIcon;
    QIcon m_stationIcon;
    QIcon m_configurationIcon;
    QVector<QIcon> m_toolIcons; ///< of the entries above the stations, in their order
    /// The station the menu was opened on, by its reference, never by its item: an answer that
    /// arrives while a command's box is open may rebuild the tree and delete every item.
    std::optional<int> m_contextStation;
    QPointer<QMenu> m_contextMenu;
    QAction *m_newStationAction = nullptr;
    QAction *m_deleteStationAction = nullptr;
    QAction *m_exportStationAction = nullptr;
    QAction *m_editStationAction = nullptr;
};

} // namespace konfex
