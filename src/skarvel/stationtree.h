// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;
class Station;

/// The dashboard's tree of station groups with a check box on every item. Group items carry
/// their group key as user data: the names from the top down, each followed by "|" except the
/// deepest level of the path that made the node. Station items carry the station number; the
/// item "Main" holds the stations outside any group.
namespace stationtree {

/// Builds the whole tree from the host's map (empty for a null map): the groups sorted by
/// text, then the stations in the order of their item texts. Every item starts checked.
void initStationSelection(QTreeWidget *tree, const QMap<QString, Station> *stations);

/// A station is shown when its name is not empty.
bool isStationValid(const Station &station);

/// Adds the group items of one path that are not there yet.
void addTreeNode(QTreeWidget *tree, const QString &path);

/// Adds the item of one station under the group whose key is its whole path ("Main" when the
/// path is empty); without such a group the station is not shown.
void addTreeNode(QTreeWidget *tree, const Station &station);

/// Gives the item and every descendant the state, in column 0.
void setTreeNodeChecked(QTreeWidgetItem *item, Qt::CheckState state);

/// In tree order, for each item of the subtree (the item itself left out when `skip`) whose
/// state in column 0 is `state`: its user data when it is a leaf with user data, otherwise "0"
/// but only when `state` is partially checked.
QStringList getTreeNodesByCheckedStatus(QTreeWidgetItem *item, Qt::CheckState state, bool skip);

/// After the user changed a node's check state: the node's subtree takes it, and each
/// ancestor becomes checked, unchecked or partially checked by the leaves and partial items
/// below it.
void spreadCheckState(QTreeWidgetItem *node, int column);

} // namespace stationtree
