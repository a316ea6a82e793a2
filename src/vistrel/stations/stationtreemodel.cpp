// Copyright (c) Vistrel developers
#include "stations/stationtreemodel.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
using Kind = StationDirectory::Kind;
using Node = StationDirectory::Node;

constexpr int tintSize = 32;
// The tint is painted first and the icon over it at this opacity, so an opaque pixel ends as 40%
// icon and 60% tint: a channel of 200 over a tint of 100 gives 80 + 60 = 140.
constexpr qreal sourceOpacity = 0.4;

QIcon icon(const char *name)
{
    return QIcon(QLatin1String(name));
}
} // namespace

StationTreeModel::StationTreeModel(const StationDirectory *directory, QObject *parent)
    : QAbstractItemModel(parent)
    , m_directory(directory)
{
    // Model indexes carry raw node pointers, so views must hear of a reset or insertion before the
    // tree changes and again once it is done. Each begin call therefore needs its matching end
    // call.
    connect(directory, &StationDirectory::aboutToReset, this, &StationTreeModel::beginResetModel);
    connect(directory, &StationDirectory::reset, this, &StationTreeModel::endResetModel);
    connect(directory, &StationDirectory::aboutToInsert, this, &StationTreeModel::announceInsert);
    connect(directory, &StationDirectory::inserted, this, &StationTreeModel::endInsertRows);
    connect(directory, &StationDirectory::changed, this, &StationTreeModel::announceChanges);
}

const Node &StationTreeModel::node(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_directory->root();
    return *static_cast<const Node *>(index.internalPointer());
}

// Null and the root both give the invalid index, which is how Qt names the top level. For other
// entries `row` must be the current position among the siblings, or views would address the wrong
// line.
QModelIndex StationTreeModel::indexOf(const Node *entry) const
{
    if (!entry || entry == &m_directory->root())
        return {};
    return createIndex(entry->row, 0, const_cast<Node *>(entry));
}

QModelIndex StationTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Children hang under column 0 alone, and `rowCount` follows the same rule.
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const Node &folder = node(parent);
    if (row >= int(folder.children.size()))
        return {};
    return createIndex(row, 0, folder.children[size_t(row)].get());
}

QModelIndex StationTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // A top-level entry has the root as its parent, which `indexOf` turns into the invalid index
    // views expect there.
    return indexOf(node(child).parent);
}

int StationTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(node(parent).children.size());
}

int StationTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant StationTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node &entry = node(index);
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case Qt::DecorationRole:
        if (entry.kind == Kind::Folder)
            return icon(StationDirectory::holdsAlarm(entry) ? ":/groep_storing" : ":/groep");
        if (entry.kind == Kind::Picture)
            return icon(":/overzicht");
        return stationIcon(m_directory->stationState(entry.key));
    case KindRole:
        return int(entry.kind);
    case StationKeyRole:
        return entry.key;
    case AlarmRole:
        return entry.kind == Kind::Folder ? StationDirectory::holdsAlarm(entry)
                                          : m_directory->stationState(entry.key).inAlarm;
    case FolderPathRole:
        return entry.path;
    case PictureRole:
        return entry.picture;
    }
    return {};
}

Qt::ItemFlags StationTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A disabled entry is still shown but can be neither selected nor activated.
    if (!node(index).enabled)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant StationTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return tr("Station/group");
}

int StationTreeModel::stationOf(const QModelIndex &index)
{
    // A key such as "007" reads as 7. An empty key, or the empty value of an invalid index, does
    // not convert and gives 0.
    return index.data(StationKeyRole).toString().toInt(nullptr, 10);
}

QIcon StationTreeModel::stationIcon(const StationDirectory::StationState &state) const
{
    // Without live state the icon depends on alarm and on whether the station has pictures; the
    // colour is ignored. With live state only alarm and colour count.
    if (!state.live) {
        if (state.inAlarm)
            return icon(state.hasPictures ? ":/station_storing" : ":/station_error_config_error");
        return icon(state.hasPictures ? ":/station_normal" : ":/station_config_error");
    }
    const char *name = state.inAlarm ? ":/station_storing" : ":/station_normal";
    if (state.colour.isEmpty())
        return icon(name);
    // The same colour needs an entry for each base icon, so both make up the key.
    const QString key = QLatin1String(name) + state.colour;
    const auto cached = m_tinted.constFind(key);
    if (cached != m_tinted.cend())
        return *cached;
    QColor tint;
    tint.setNamedColor(state.colour);
    const QIcon tinted = tintIcon(icon(name), tint);
    m_tinted.insert(key, tinted);
    return tinted;
}

QIcon StationTreeModel::tintIcon(const QIcon &source, const QColor &colour)
{
    const QPixmap pixmap = source.pixmap(tintSize, tintSize);
    QPixmap coloured(pixmap.size());
    coloured.fill(colour);
    // Only fully transparent pixels are cut out of the colour layer, so half-transparent edges
    // keep the full tint beneath them.
    coloured.setMask(pixmap.createMaskFromColor(Qt::transparent));

    QImage image(tintSize, tintSize, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels; without this fill they would show around the icon.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted below.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, coloured);
        painter.setOpacity(sourceOpacity);
        painter.drawPixmap(0, 0, pixmap);
    }
    // An icon of its own: a pixmap added to an icon drawn from a vector file would show at
    // its own size only.
    return QIcon(QPixmap::fromImage(image));
}

void StationTreeModel::announceInsert(const Node *parent, int row)
{
    // Qt takes the first and last new row, both inclusive, so one entry passes the same row twice.
    beginInsertRows(indexOf(parent), row, row);
}

void StationTreeModel::announceChanges(const QVector<const Node *> &nodes)
{
    const QVector<int> roles{Qt::DecorationRole, AlarmRole};
    for (const Node *entry : nodes) {
        const QModelIndex changed = indexOf(entry);
        // One signal can cover only rows under a single parent, and these nodes may lie in
        // different folders, so each gets its own.
        emit dataChanged(changed, changed, roles);
    }
}
