// Copyright (c) Vistrel developers
// The station tree: the live alarm state of stations and folders.
#include "stations/smarttreeview.h"

#include "data/dbmemory.h"
#include "pictures/tof/tofobject.h"
#include "ui_smarttreeview.h"

#include <QBitmap>
#include <QPainter>
#include <QTreeWidgetItem>

namespace {

// Keeps the icons and alarm flags of the station items in the tree widget in step with incoming
// status values. A notice that carries a station's number, or a call with a number and a location
// name, is turned into a set of items; each gets its icon, its tint and an alarm flag kept as item
// data in column 1. From there the change climbs through the parent folders, whose icons follow
// from the flags below them. Once the station types are known, stations go down the same path
// again to pick up their colours.
constexpr int tintSize = 32;
constexpr qreal sourceOpacity = 0.4;
constexpr int rgbParts = 3;
constexpr int opaque = 255;

// Reads the flag that setAlarmState writes; an item it never wrote to reads as 0, so not in alarm.
bool isInAlarm(const QTreeWidgetItem *item)
{
    return item->data(1, Qt::UserRole).toInt() > 0;
}

} // namespace

void SmartTreeView::addToUpdateList(const QRectF &r)
{
    // The notice carries the station's number twice: (12, 12) leads to key "12", while (12, 5)
    // names no station and is dropped.
    if (r.x() != r.y() || !m_store)
        return;
    const QString key = QString::number(int(r.x()));
    const tofObject *object = m_statusObjects.value(key);
    if (!object)
        return;
    const StationEntry &entry = m_store->station(key);
    if (entry.name().isEmpty())
        return;
    const QString colour =
        entry.properties().isEmpty() ? QString() : stationTypeColor(entry.properties().firstKey());
    // Only this station's items: another station may carry the same number and name.
    const bool inAlarm = object->valueText.toInt(nullptr, 10) >= 1;
    for (QTreeWidgetItem *item : m_stationItems.values(key))
        setAlarmState(item, inAlarm, colour);
}

void SmartTreeView::updateTreeViewInfo(int iLokId, const QString &lokatieNaam,
                                       const QString &tagRaw, const QString &colorToUse)
{
    const QString text = itemText(iLokId, lokatieNaam);
    const bool inAlarm = tagRaw.toInt(nullptr, 10) >= 1;
    // The text is the only link here, so stations that share both number and name change together.
    const auto items = m_ui->treeWidget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    for (QTreeWidgetItem *item : items)
        setAlarmState(item, inAlarm, colorToUse);
}

void SmartTreeView::setAlarmState(QTreeWidgetItem *item, bool inAlarm, const QString &colour)
{
    // Loaded anew each time, so that a tint never lies on an earlier one.
    QIcon icon(inAlarm ? QStringLiteral(":/station_storing") : QStringLiteral(":/station_normal"));
    if (!colour.isEmpty()) {
        QColor tint;
        tint.setNamedColor(colour);
        icon = tintIcon(icon, tint);
    }
    item->setIcon(0, icon);
    // Must be written before the folders are visited, because updateGroupIcon counts these flags.
    item->setData(1, Qt::UserRole, inAlarm ? 1 : 0);
    for (QTreeWidgetItem *folder = item->parent(); folder; folder = folder->parent()) {
        // One alarm is enough to mark every folder above. When an alarm ends, another item may
        // still hold the folder in alarm, so the items are counted.
        if (inAlarm)
            folder->setIcon(0, QIcon(QStringLiteral(":/groep_storing")));
        else
            updateGroupIcon(folder);
    }
}

// Counts the items in alarm at any depth and sets the icons of the subfolders on the way. Two
// stations in alarm beside a subfolder with one give 3; when one ends, 2 remain and the alarm icon
// stays. A folder without children keeps its icon.
int SmartTreeView::updateGroupIcon(QTreeWidgetItem *folder)
{
    if (!folder || folder->childCount() == 0)
        return 0;
    int count = 0;
    for (int i = 0; i < folder->childCount(); ++i) {
        QTreeWidgetItem *child = folder->child(i);
        if (isInAlarm(child))
            ++count;
        if (child->childCount() > 0)
            count += updateGroupIcon(child);
    }
    folder->setIcon(
        0, QIcon(count > 0 ? QStringLiteral(":/groep_storing") : QStringLiteral(":/groep")));
    return count;
}

QIcon SmartTreeView::tintIcon(const QIcon &source, const QColor &colour)
{
    const QPixmap pixmap = source.pixmap(tintSize, tintSize);
    QPixmap coloured(pixmap.size());
    coloured.fill(colour);
    coloured.setMask(pixmap.createMaskFromColor(Qt::transparent));

    QImage image(tintSize, tintSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted. The source goes over the tint
        // at 0.4, so its drawing still shows through.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, coloured);
        painter.setOpacity(sourceOpacity);
        painter.drawPixmap(0, 0, pixmap);
    }
    // An icon of its own: a pixmap added to an icon drawn from a vector file would show at
    // its own size only.
    return QIcon(QPixmap::fromImage(image));
}

QString SmartTreeView::stationTypeColor(const QString &type) const
{
    if (!m_store)
        return {};
    const QString text = m_store->mapInfo(type);
    if (text.isEmpty() || !text.contains(QLatin1Char(',')))
        return text;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < rgbParts)
        return text;
    // "255,128,0" becomes "#ff8000"; "300,0,0" is out of range and gives no tint.
    int rgb[rgbParts] = {};
    for (int i = 0; i < rgbParts; ++i) {
        rgb[i] = parts.at(i).toInt(nullptr, 10);
        if (rgb[i] < 0 || rgb[i] > opaque)
            return {};
    }
    return QColor(rgb[0], rgb[1], rgb[2], opaque).name();
}

void SmartTreeView::stationTypesReceived()
{
    if (!m_store)
        return;
    const QStringList keys = m_store->stationKeys();
    for (const QString &key : keys) {
        const int number = m_store->station(key).numberValue();
        // addToUpdateList rebuilds the key from the number, so only keys that read as their
        // station's number can be passed on this way.
        if (key.toInt() == number)
            addToUpdateList(QRectF(number, number, 0, 0));
    }
}
