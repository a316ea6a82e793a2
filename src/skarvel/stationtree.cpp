// Copyright (c) Vistrel developers
#include "stationtree.h"

#include "skarvel/skarvel.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace stationtree {

namespace {

// Builds the check-box tree of station groups and stations and keeps its check states consistent.
// initStationSelection creates the groups and the "Main" item, sorts them, hangs the stations
// under them and then drops a "Main" left without children; the order matters, as a station whose
// group item does not exist yet gets no item. Groups are found by their text plus the key in
// Qt::UserRole, not by position. After a change, spreadCheckState pushes the state down and works
// out the ancestors from what getTreeNodesByCheckedStatus collects.
const QChar pathSeparator = QLatin1Char('|');
const QString mainGroup = QStringLiteral("Main");
constexpr int referenceDigits = 3;

// The item has no parent yet, so the caller has to attach it to the tree or to another item, which
// then owns it.
QTreeWidgetItem *newCheckedItem(const QString &text, const QVariant &userData)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    item->setData(0, Qt::UserRole, userData);
    return item;
}

QString stationText(const Station &station)
{
    // Padding to three digits makes the text order follow the reference number from 0 to 999: 7
    // and "Pump" give "007 Pump", which sorts before "012 Pump".
    return QStringLiteral("%1 %2")
        .arg(station.referenceNumber(), referenceDigits, 10, QLatin1Char('0'))
        .arg(station.name());
}

/// The key of each level of a path: the names from the top down, each followed by "|" except
/// the deepest.
QStringList levelKeys(const QStringList &levels)
{
    // "A|B|C" gives "A|", "A|B|" and "A|B|C". A key thus depends on whether the group ended its
    // path: "A" alone has the key "A", so it is not the item that "A|B" looks for.
    QStringList keys;
    QString key;
    for (int level = 0; level < levels.size(); ++level) {
        key += levels.at(level);
        keys.append(level == levels.size() - 1 ? key : key + pathSeparator);
        key += pathSeparator;
    }
    return keys;
}

/// Items anywhere in the tree with exactly this text, in tree order.
QList<QTreeWidgetItem *> itemsWithText(QTreeWidget *tree, const QString &text)
{
    return tree->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
}

bool hasKey(const QTreeWidgetItem *item, const QString &key)
{
    return item->data(0, Qt::UserRole).toString() == key;
}

QTreeWidgetItem *firstItemWithKey(QTreeWidget *tree, const QString &text, const QString &key)
{
    for (QTreeWidgetItem *item : itemsWithText(tree, text)) {
        if (hasKey(item, key))
            return item;
    }
    return nullptr;
}

QTreeWidgetItem *lastItemWithKey(QTreeWidget *tree, const QString &text, const QString &key)
{
    QTreeWidgetItem *last = nullptr;
    for (QTreeWidgetItem *item : itemsWithText(tree, text)) {
        if (hasKey(item, key))
            last = item;
    }
    return last;
}

QTreeWidgetItem *firstTopLevelItem(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

void initStationGroups(QTreeWidget *tree, const QMap<QString, Station> &stations)
{
    for (const Station &station : stations) {
        if (isStationValid(station) && !station.groups().isEmpty())
            addTreeNode(tree, station.groups());
    }
    // Added before the sort, so "Main" stands among the groups by its text; the stations come
    // later and keep the order in which they are added.
    tree->addTopLevelItem(newCheckedItem(mainGroup, mainGroup));
    tree->sortItems(0, Qt::AscendingOrder);
}

void initStations(QTreeWidget *tree, const QMap<QString, Station> &stations)
{
    // One item per text: a later station with the same text replaces the earlier one.
    QMap<QString, QString> numberByText;
    for (const Station &station : stations) {
        if (isStationValid(station))
            numberByText.insert(stationText(station), QString::number(station.numberValue()));
    }
    for (const QString &number : qAsConst(numberByText))
        addTreeNode(tree, stations.value(number));
}

void removeEmptyMainGroups(QTreeWidget *tree)
{
    // Backwards, so that taking an item out does not shift the ones still to be looked at. The
    // tree gives up ownership of the taken item, hence the delete.
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(0) == mainGroup && item->childCount() == 0)
            delete tree->takeTopLevelItem(i);
    }
}

void collectByCheckState(QTreeWidgetItem *item, Qt::CheckState state, bool skip, QStringList &found)
{
    if (!skip && item->checkState(0) == state) {
        // A leaf gives its user data, and a group without children is a leaf too. An item with
        // children gives nothing when checked or unchecked, so only leaves decide those two
        // states; when partially checked it gives "0", enough to make the list non-empty.
        const QVariant userData = item->data(0, Qt::UserRole);
        if (userData.isValid() && item->childCount() == 0)
            found.append(userData.toString());
        else if (state == Qt::PartiallyChecked)
            found.append(QStringLiteral("0"));
    }
    for (int i = 0; i < item->childCount(); ++i)
        collectByCheckState(item->child(i), state, false, found);
}

Qt::CheckState stateFromBelow(QTreeWidgetItem *ancestor)
{
    // Only whether each list is empty counts. One checked and one unchecked leaf below give
    // partially checked, and so does a single partial item, whatever the others are; the
    // ancestor's own old state is skipped.
    const bool anyChecked = !getTreeNodesByCheckedStatus(ancestor, Qt::Checked, true).isEmpty();
    const bool anyUnchecked = !getTreeNodesByCheckedStatus(ancestor, Qt::Unchecked, true).isEmpty();
    const bool anyPartial =
        !getTreeNodesByCheckedStatus(ancestor, Qt::PartiallyChecked, true).isEmpty();
    if (!anyChecked && !anyPartial && anyUnchecked)
        return Qt::Unchecked;
    if (!anyUnchecked && !anyPartial && anyChecked)
        return Qt::Checked;
    return Qt::PartiallyChecked;
}

} // namespace

void initStationSelection(QTreeWidget *tree, const QMap<QString, Station> *stations)
{
    tree->setColumnCount(1);
    if (!stations)
        return;
    initStationGroups(tree, *stations);
    initStations(tree, *stations);
    removeEmptyMainGroups(tree);
}

bool isStationValid(const Station &station)
{
    return !station.name().isEmpty();
}

void addTreeNode(QTreeWidget *tree, const QString &path)
{
    const QStringList levels = path.split(pathSeparator, Qt::SkipEmptyParts);
    const QStringList keys = levelKeys(levels);
    QTreeWidgetItem *anchor = nullptr;
    for (int level = 0; level < levels.size(); ++level) {
        // With "A|" already there, "A|B|C" passes level 0 with that item as the anchor; "A|B|" is
        // missing, so B with C below it is built apart and hung under A in one step.
        if (QTreeWidgetItem *found = lastItemWithKey(tree, levels.at(level), keys.at(level))) {
            anchor = found;
            continue;
        }
        // This level is new: it is attached here with every level below it.
        QTreeWidgetItem *top = nullptr;
        QTreeWidgetItem *parent = nullptr;
        for (int below = level; below < levels.size(); ++below) {
            QTreeWidgetItem *item = newCheckedItem(levels.at(below), keys.at(below));
            if (parent)
                parent->addChild(item);
            else
                top = item;
            parent = item;
        }
        if (anchor)
            anchor->addChild(top);
        else
            tree->addTopLevelItem(top);
        return;
    }
}

void addTreeNode(QTreeWidget *tree, const Station &station)
{
    const QString path = station.groups();
    QTreeWidgetItem *group = nullptr;
    if (path.isEmpty()) {
        group = firstTopLevelItem(tree, mainGroup);
    } else {
        // Only the group whose key is the whole path as written takes the station, so a path
        // with an empty level ("A||B") finds none.
        const QStringList levels = path.split(pathSeparator, Qt::SkipEmptyParts);
        if (!levels.isEmpty())
            group = firstItemWithKey(tree, levels.last(), path);
    }
    if (group)
        group->addChild(newCheckedItem(stationText(station), station.numberValue()));
}

void setTreeNodeChecked(QTreeWidgetItem *item, Qt::CheckState state)
{
    item->setCheckState(0, state);
    for (int i = 0; i < item->childCount(); ++i)
        setTreeNodeChecked(item->child(i), state);
}

QStringList getTreeNodesByCheckedStatus(QTreeWidgetItem *item, Qt::CheckState state, bool skip)
{
    QStringList found;
    collectByCheckState(item, state, skip, found);
    return found;
}

void spreadCheckState(QTreeWidgetItem *node, int column)
{
    const Qt::CheckState state = node->checkState(column);
    // A partial state only sums up what lies below, so there is nothing to push down or up.
    if (state == Qt::PartiallyChecked)
        return;
    setTreeNodeChecked(node, state);
    // From the parent upwards: an ancestor that becomes partial counts in the next one's result,
    // so the reverse order would work with old states.
    for (QTreeWidgetItem *ancestor = node->parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setCheckState(column, stateFromBelow(ancestor));
}

} // namespace stationtree
