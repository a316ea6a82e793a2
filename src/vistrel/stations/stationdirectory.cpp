// Copyright (c) Vistrel developers
#include "stations/stationdirectory.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/tagsubscription.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "records/extrastationinfo.h"
#include "stations/livestatusobjects.h"
#include "stations/stationpicture.h"
#include "stations/treereply.h"

#include <QColor>
#include <QRectF>
#include <QSet>

#include <algorithm>

namespace {
// Turns a tree reply into a tree of folders, stations and pictures, and keeps the alarm state on
// it up to date. The reply first fills the store and yields folder paths and picture lines; then
// folders are made, stations placed, levels sorted and pictures appended, in that order, because
// each step looks up what the earlier ones made. The nodes are owned by their parents, while maps
// from path and station key point into them for quick access. Later, status notices change one
// state per station, and folders keep a running count of the alarmed entries below them, so a
// change touches only the station's entries and their ancestors. Signals frame each change of
// structure for whoever shows the tree.
const char treeUpdateList[] = "Treeview";
constexpr int statusValueLength = 10;
constexpr int itemNumberWidth = 3;
constexpr int rgbParts = 3;
constexpr int opaque = 255;
// Under group rights a station's group text is a list of ids, such as "3~!7" for a station in
// groups 3 and 7.
const QString groupSeparator = QStringLiteral("~!");

// Station texts start with a zero-padded number, so for numbers from 0 to 999 this text order is
// also number order. Upper case sorts before lower case.
bool sortsBefore(const std::unique_ptr<StationDirectory::Node> &left,
                 const std::unique_ptr<StationDirectory::Node> &right)
{
    return QString::compare(left->text, right->text, Qt::CaseSensitive) < 0;
}
} // namespace

// The tag subscription and the status objects work under the same list name, so both have to be
// released when the tree is emptied.
StationDirectory::StationDirectory(DBMemory *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_root(std::make_unique<Node>())
    , m_statusTags(std::make_unique<TagSubscription>(store, nullptr, QLatin1String(treeUpdateList),
                                                     TagSubscription::OnRelease::KeepSubscribed))
    , m_statusObjects(
          std::make_unique<LiveStatusObjects>(this, store, QLatin1String(treeUpdateList)))
{}

StationDirectory::~StationDirectory()
{
    m_statusObjects->release();
    m_statusTags->release();
}

// The link is used only when a reply with status tags is applied, so it has to be set before
// applyReply for the request to go out. It is held weakly: a link that was destroyed reads as
// null.
void StationDirectory::setLink(TcpClient *link)
{
    m_link = link;
}

// The width is a minimum: 7 and "North" give "007 North", while 1234 keeps its four digits.
// setAlarmState finds stations by comparing with this text, so both sides must build it here.
QString StationDirectory::stationText(int referenceNumber, const QString &name)
{
    return QStringLiteral("%1 ").arg(referenceNumber, itemNumberWidth, 10, QLatin1Char('0')) + name;
}

QVector<const StationDirectory::Node *> StationDirectory::entries(const QString &key) const
{
    QVector<const Node *> found;
    for (Node *entry : m_stationEntries.values(key))
        found.append(entry);
    // The hash hands them out last added first.
    std::reverse(found.begin(), found.end());
    return found;
}

// Without a store, or for a user level of 0 or less, the answer is no, whatever the privilege
// says.
bool StationDirectory::mayOpenPictures() const
{
    return m_store && m_store->userLevel() > 0 &&
           !m_store->hasPrivilege(Privilege::StationPictures, Access::None);
}

// Building.

void StationDirectory::applyReply(const QByteArray &payload)
{
    // Every way out of this method has to emit reset, or a listener would stay in the middle of
    // its reset. Between the two signals the old nodes are destroyed.
    emit aboutToReset();
    // A reply replaces the tree: one that comes without a clear before it would list every
    // station twice.
    clearContents();
    if (!m_store) {
        emit reset();
        return;
    }
    const TreeReply reply = TreeReply::parse(payload);
    QStringList folders;
    QStringList pictureLines;
    readReply(reply, &folders, &pictureLines);

    folders.removeDuplicates();
    folders.sort(Qt::CaseSensitive);
    for (const QString &path : qAsConst(folders))
        addFolder(path);
    // The folders must all exist by now: placing a station only looks a folder up and never makes
    // one.
    const QStringList keys = m_store->stationKeysByReferenceNumber();
    for (const QString &key : keys)
        placeStation(key);
    // Sorting comes before the pictures, so these stay behind the folders and stations of their
    // folder, in the order of the reply.
    sortBelow(m_root.get());
    addPictures(pictureLines);
    // Handed over only now, because placing the stations adds their numbers to the group records.
    m_store->setGroupMap(m_groupRecords);
    emit reset();
}

void StationDirectory::readReply(const TreeReply &reply, QStringList *folders,
                                 QStringList *pictureLines)
{
    for (const QString &name : reply.trendConfigurations)
        m_store->trendConfigurations().add(name);
    // The stations go into the store before the lines are read, since a picture line may belong to
    // one of them and is dropped when that station has no name.
    for (const StationEntry &entry : reply.stations)
        m_store->setStation(entry.number(), entry);
    for (const QString &name : reply.reportConfigurations)
        m_store->reportConfigurations().add(name);
    subscribeStatusTags(reply);

    const int userId = m_store->user().id();
    for (const QString &line : reply.lines) {
        if (TreeReply::isGroupLine(line)) {
            // One group line, even one that does not parse, switches the whole tree to group
            // rights; from then on the group texts of stations are read as ids and not as a folder
            // path.
            m_groupRightsMode = true;
            m_store->setStationGroupRights(true);
            TreeReply::GroupLine group;
            if (!TreeReply::parseGroupLine(line, &group))
                continue;
            GroupRecord record;
            record.id = group.id;
            record.name = group.name;
            record.parentId = group.parentId;
            record.userAccountTypes.insert(userId, group.accountType);
            m_groupRecords.insert(record.id, record);
            continue;
        }
        const TreeReply::PicturePath path = TreeReply::parsePicturePath(line);
        if (path.file.isEmpty())
            continue;
        const QString title = path.title();
        // A picture of a station is kept with the station in the store and gets no node of its
        // own; only pictures of folders go on to pictureLines.
        if (!path.station.isEmpty()) {
            StationEntry &entry = m_store->station(path.station);
            if (!entry.name().isEmpty() && !title.isEmpty())
                entry.appendToFirstList(
                    StationPicture::pathEntry(title, line, entry.numberValue()));
            continue;
        }
        const QString folder = path.folders.join(QLatin1Char('|'));
        if (!folder.isEmpty())
            folders->append(folder);
        // Joined for addPictures to take apart: folder "A|B", title "Map" and line "x,y" give
        // "A|B,Map,x,y". The line comes last because it may hold commas itself.
        if (!title.isEmpty())
            pictureLines->append(folder + QLatin1Char(',') + title + QLatin1Char(',') + line);
    }

    // A second pass, because a station's ids can be resolved only when all group lines have been
    // read. Only groups that hold a station of the store, and their ancestors, get a folder from
    // here.
    const QStringList keys = m_store->stationKeysByReferenceNumber();
    for (const QString &key : keys) {
        const QString groups = m_store->station(key).groups();
        if (!m_groupRightsMode) {
            if (!groups.isEmpty())
                folders->append(groups);
            continue;
        }
        for (const QString &part : groups.split(groupSeparator)) {
            const int id = part.toInt(nullptr, 10);
            const auto record = m_groupRecords.constFind(id);
            if (record == m_groupRecords.cend())
                continue;
            QString path;
            // The path must start empty, as buildGroupPath puts names in front of what is already
            // there. The result is kept by id for placing the stations.
            buildGroupPath(m_groupRecords, *record, path);
            folders->append(path);
            m_groupPathById.insert(id, path);
        }
    }
}

void StationDirectory::subscribeStatusTags(const TreeReply &reply)
{
    if (reply.statusTags.isEmpty())
        return;
    QStringList names;
    for (const TreeReply::StatusTag &tag : reply.statusTags) {
        // The field key stands in for the server's reference until the server answers.
        m_store->processSubscription(tag.name, tag.fieldKey, QStringLiteral("0"));
        names.append(tag.name);
    }
    // The subscription holds the references; the request goes through the link of this reply.
    m_statusTags->subscribe(names);
    // The call is queued, so it runs in the link's own thread, with its own copy of the names.
    // Without a link the tags are still subscribed in the store, but nothing is requested.
    if (TcpClient *link = m_link)
        QMetaObject::invokeMethod(
            link, [link, names] { link->RequestTagRefs(names); }, Qt::QueuedConnection);
}

// Walks the path from the top and makes what is missing. With "A" present, "A|B|C" adds "A|B" and
// then "A|B|C". Blank parts are skipped, so "A||B" is the same folder as "A|B".
void StationDirectory::addFolder(const QString &path)
{
    QString current;
    Node *parent = m_root.get();
    for (const QString &name : path.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        current = current.isEmpty() ? name : current + QLatin1Char('|') + name;
        if (Node *existing = m_folders.value(current)) {
            parent = existing;
            continue;
        }
        auto folder = std::make_unique<Node>();
        folder->text = name;
        folder->path = current;
        folder->parent = parent;
        Node *added = folder.get();
        folder->row = int(parent->children.size());
        parent->children.push_back(std::move(folder));
        // The plain pointer stays valid while siblings are sorted or inserted, because the vector
        // moves only the owning pointers and not the nodes.
        m_folders.insert(current, added);
        parent = added;
    }
}

StationDirectory::Node *StationDirectory::stationParent(const QString &folder) const
{
    // Brought to the same form as the keys of m_folders, which hold no empty parts.
    const QString path = folder.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char('|'));
    if (Node *found = m_folders.value(path))
        return found;
    // An unknown folder: the first folder at the top; the top level itself when there is none,
    // so that the station still shows.
    for (const std::unique_ptr<Node> &child : m_root->children) {
        if (child->kind == Kind::Folder)
            return child.get();
    }
    return m_root.get();
}

void StationDirectory::placeStation(const QString &key)
{
    if (!m_groupRightsMode) {
        addStationToFolder(key);
        return;
    }
    // Has to run before setGroups below, which overwrites the id list that this call reads.
    if (!addToGroups(key))
        return;
    // From here on the store's group text is the path of the station's first group.
    StationEntry &entry = m_store->station(key);
    const auto first =
        m_groupRecords.constFind(entry.groups().section(groupSeparator, 0, 0).toInt(nullptr, 10));
    if (first == m_groupRecords.cend())
        return;
    QString path;
    buildGroupPath(m_groupRecords, *first, path);
    entry.setGroups(path);
}

bool StationDirectory::addStationToFolder(const QString &key)
{
    if (!m_store || key.isEmpty() || m_store->station(key).name().isEmpty())
        return false;
    // Must come before the entry is made: addStationEntry reads the alarm state set here to count
    // the station in its folders.
    followStation(key);
    const QString groups = m_store->station(key).groups();
    addStationEntry(key, groups.isEmpty() ? tr("Main") : groups);
    return true;
}

bool StationDirectory::addToGroups(const QString &key)
{
    if (!m_store || key.isEmpty() || m_store->station(key).name().isEmpty())
        return false;
    followStation(key);
    const QString groups = m_store->station(key).groups();
    const int number = m_store->station(key).numberValue();
    for (const QString &part : groups.split(groupSeparator)) {
        const int id = part.toInt(nullptr, 10);
        // An id without a known path falls back to its own text, which stationParent then treats
        // as a folder name. An empty group text splits into one empty part, so the station still
        // gets one entry, under the default name.
        QString folder = m_groupPathById.value(id, part);
        const auto record = m_groupRecords.find(id);
        if (record != m_groupRecords.end() && record->id > 0)
            record->stations.append(number);
        if (folder.isEmpty())
            folder = tr("Main");
        addStationEntry(key, folder);
    }
    return true;
}

// For a tree that already stands: the entry goes straight to its sorted place and is announced,
// whereas addStationToFolder appends and leaves the sorting to the build.
bool StationDirectory::addStation(const QString &key)
{
    if (!m_store || m_store->station(key).name().isEmpty())
        return false;
    followStation(key);
    const QString groups = m_store->station(key).groups();
    const QString folder = groups.isEmpty() ? tr("Main") : groups;
    Node *parent = stationParent(folder);
    auto entry = std::make_unique<Node>();
    const StationEntry &station = m_store->station(key);
    entry->kind = Kind::Station;
    entry->key = key;
    entry->text = stationText(station.referenceNumber(), station.name());
    insertSorted(parent, std::move(entry));
    return true;
}

bool StationDirectory::addStationToGroups(const QString &key)
{
    if (!m_store || m_store->station(key).name().isEmpty())
        return false;
    followStation(key);
    const StationEntry &station = m_store->station(key);
    const QString text = stationText(station.referenceNumber(), station.name());
    for (const QString &part : station.groups().split(groupSeparator)) {
        const int id = part.toInt(nullptr, 10);
        // After a build the group text may already be a path instead of ids. It then reads as id
        // 0, and the text itself is used as the folder.
        QString folder = m_groupPathById.value(id, part);
        const auto record = m_groupRecords.find(id);
        if (record != m_groupRecords.end() && record->id > 0)
            record->stations.append(station.numberValue());
        if (folder.isEmpty())
            folder = tr("Main");
        auto entry = std::make_unique<Node>();
        entry->kind = Kind::Station;
        entry->key = key;
        entry->text = text;
        insertSorted(stationParent(folder), std::move(entry));
    }
    return true;
}

StationDirectory::Node *StationDirectory::insertSorted(Node *parent, std::unique_ptr<Node> node)
{
    const auto at =
        std::upper_bound(parent->children.begin(), parent->children.end(), node, sortsBefore);
    const int row = int(at - parent->children.begin());
    // The row is announced before the children change, and inserted follows only when rows, index
    // and alarm counts are up to date, so a listener never reads a half-made state.
    emit aboutToInsert(parent, row);
    node->parent = parent;
    Node *added = node.get();
    parent->children.insert(parent->children.begin() + row, std::move(node));
    renumber(parent);
    QVector<const Node *> flipped;
    if (added->kind == Kind::Station) {
        m_stationEntries.insert(added->key, added);
        if (m_states.value(added->key).inAlarm)
            countAlarm(added, 1, &flipped);
    }
    emit inserted();
    // Folders that the new station has just put in alarm are reported separately, after the
    // insertion is complete.
    if (!flipped.isEmpty())
        emit changed(flipped);
    return added;
}

void StationDirectory::followStation(const QString &key)
{
    const StationEntry &entry = m_store->station(key);
    StationState &state = m_states[key];
    state.inAlarm = entry.fourthNumber() >= 1;
    // readReply has already added the picture paths to the station's list, so this must not run
    // before it.
    state.hasPictures = entry.firstListCount() > 0;
    const QString fieldTag = entry.fieldTag(QStringLiteral("ALTVTOT"));
    // Without this field the state keeps the alarm value from the store and no status object is
    // followed.
    if (fieldTag.isEmpty())
        return;
    const int number = entry.numberValue();
    const QString tag = TreeReply::statusTagName(number, "ALTVTOT");
    // The tag starts with the total the store already has, so a total of 2 counts as an alarm
    // before the first live value comes.
    m_store->processSubscription(tag, fieldTag, QString::number(entry.fourthNumber()));
    // One object per station, holding one reference, however often the station comes; its
    // place is the station's number.
    m_statusObjects->followValue(key, number, tag, LiveStatusObjects::Value::Number,
                                 statusValueLength);
}

StationDirectory::Node *StationDirectory::addStationEntry(const QString &key, const QString &folder)
{
    const StationEntry &station = m_store->station(key);
    Node *parent = stationParent(folder);
    auto entry = std::make_unique<Node>();
    entry->kind = Kind::Station;
    entry->key = key;
    entry->text = stationText(station.referenceNumber(), station.name());
    entry->parent = parent;
    entry->row = int(parent->children.size());
    Node *added = entry.get();
    parent->children.push_back(std::move(entry));
    m_stationEntries.insert(key, added);
    // No list of flipped folders is needed, since the reset signal at the end of the build covers
    // them all.
    if (m_states.value(key).inAlarm)
        countAlarm(added, 1, nullptr);
    return added;
}

void StationDirectory::sortBelow(Node *folder)
{
    // A stable sort keeps entries with equal text in the order they were added, which for stations
    // is the store's order by reference number.
    std::stable_sort(folder->children.begin(), folder->children.end(), sortsBefore);
    renumber(folder);
    for (const std::unique_ptr<Node> &child : folder->children) {
        if (child->kind == Kind::Folder)
            sortBelow(child.get());
    }
}

// Each node keeps its own row, so every change in the order of a folder's children must be
// followed by this.
void StationDirectory::renumber(Node *folder)
{
    int row = 0;
    for (const std::unique_ptr<Node> &child : folder->children)
        child->row = row++;
}

void StationDirectory::addPictures(const QStringList &lines)
{
    constexpr int pictureLineParts = 3;
    // Decided once for the whole build: a picture keeps this value until the tree is built anew.
    const bool enabled = mayOpenPictures();
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() < pictureLineParts)
            continue;
        // Each folder name of the path is looked for below the one found before it.
        Node *parent = m_root.get();
        for (const QString &segment : parts.at(0).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const auto found =
                std::find_if(parent->children.begin(), parent->children.end(),
                             [&segment](const std::unique_ptr<Node> &child) {
                                 return child->kind == Kind::Folder && child->text == segment;
                             });
            // A name that is not found is passed over and the search goes on from the same folder;
            // a picture with an empty folder part lands at the top level.
            if (found != parent->children.end())
                parent = found->get();
        }
        auto picture = std::make_unique<Node>();
        picture->kind = Kind::Picture;
        picture->text = parts.at(1);
        // Puts the commas of the path line back: "A|B,Map,x,y" gives "x,y".
        picture->picture = parts.mid(2).join(QLatin1Char(','));
        picture->enabled = enabled;
        picture->parent = parent;
        picture->row = int(parent->children.size());
        parent->children.push_back(std::move(picture));
    }
}

void StationDirectory::clear()
{
    emit aboutToReset();
    clearContents();
    emit reset();
}

void StationDirectory::clearContents()
{
    // This destroys all nodes but the root, so both maps that point to them must be emptied along
    // with it. The root's own alarm count needs no reset, because countAlarm leaves the root out.
    m_root->children.clear();
    m_folders.clear();
    m_stationEntries.clear();
    m_states.clear();
    m_statusObjects->release();
    // Also takes the list "Treeview" out of the store. The server keeps sending the tags: the
    // tree asks for them again when it is built anew.
    m_statusTags->release();
    m_groupRightsMode = false;
    m_groupRecords.clear();
    m_groupPathById.clear();
}

void StationDirectory::buildGroupPath(const QMap<int, GroupRecord> &groups,
                                      const GroupRecord &group, QString &path)
{
    QSet<int> visited;
    // With group 3 "Pumps" under group 1 "North", the path goes from empty to "Pumps" and then to
    // "North|Pumps". A parent id below 1 or without a record ends the climb.
    for (const GroupRecord *level = &group; level;) {
        path = path.isEmpty() ? level->name : level->name + QLatin1Char('|') + path;
        visited.insert(level->id);
        const auto parent = groups.constFind(level->parentId);
        // A parent loop ends where it would come back.
        level = level->parentId >= 1 && parent != groups.cend() && !visited.contains(parent->id)
                    ? &parent.value()
                    : nullptr;
    }
}

void StationDirectory::applyExtraStationInfo(const QString &text)
{
    if (!m_store || text.isEmpty())
        return;
    for (const QString &part : text.split(QLatin1String("{}"))) {
        ExtraStationInfo info;
        if (ExtraStationInfo::fromText(info, part) != 1)
            continue;
        StationEntry &entry = m_store->station(QString::number(info.station()));
        // The store's entry is written to only when it has a positive number.
        if (entry.numberValue() > 0)
            entry.setExtraInfoNumber(info.value());
    }
}

// The live state.

void StationDirectory::addToUpdateList(const QRectF &area)
{
    const QString key = m_statusObjects->keyOf(area);
    // Without a status object there is no live value, and the state set by followStation stays as
    // it was.
    const tofObject *object = m_statusObjects->object(key);
    if (!object || !m_store)
        return;
    const StationEntry &entry = m_store->station(key);
    if (entry.name().isEmpty())
        return;
    const QString colour =
        entry.properties().isEmpty() ? QString() : stationTypeColor(entry.properties().firstKey());
    // Text that does not read as a number gives 0 and so no alarm.
    applyState(key, object->valueText.toInt(nullptr, 10) >= 1, colour);
}

void StationDirectory::setAlarmState(int referenceNumber, const QString &name, bool inAlarm,
                                     const QString &colour)
{
    const QString text = stationText(referenceNumber, name);
    // The keys are collected first, each one once: a station in three folders has three entries
    // but needs its state set a single time. Stations that share the text are all set.
    QStringList keys;
    for (auto it = m_stationEntries.cbegin(); it != m_stationEntries.cend(); ++it) {
        if (it.value()->text == text && !keys.contains(it.key()))
            keys.append(it.key());
    }
    for (const QString &key : qAsConst(keys))
        applyState(key, inAlarm, colour);
}

void StationDirectory::refreshStates()
{
    if (!m_store)
        return;
    const QStringList keys = m_store->stationKeys();
    for (const QString &key : keys) {
        // The area is built from the number, so a key that does not read as that number could lead
        // to another station.
        const int number = m_store->station(key).numberValue();
        if (key.toInt() == number)
            addToUpdateList(QRectF(number, number, 0, 0));
    }
}

void StationDirectory::applyState(const QString &key, bool inAlarm, const QString &colour)
{
    // Only stations that followStation has seen have a state; for others nothing is made and
    // nothing is emitted.
    const auto found = m_states.find(key);
    if (found == m_states.end())
        return;
    StationState &state = *found;
    // Compared before the new value is stored, so that the folder counts move only on a real
    // change; repeating the same state must not count it twice.
    const bool flips = state.inAlarm != inAlarm;
    state.inAlarm = inAlarm;
    state.colour = colour;
    state.live = true;
    QVector<const Node *> changedNodes = entries(key);
    if (flips) {
        // Loops over a fresh list, because changedNodes grows inside countAlarm.
        for (const Node *entry : entries(key))
            countAlarm(entry, inAlarm ? 1 : -1, &changedNodes);
    }
    // Sent even when the alarm stays the same, as the colour or the live mark may be new.
    emit changed(changedNodes);
}

// Adds the step to each folder above the entry, without the root. A folder going from 0 to 1 or
// from 1 to 0 flips and is listed; from 1 to 2 it only counts. A station with two entries below
// one folder counts twice there, in both directions.
void StationDirectory::countAlarm(const Node *entry, int step, QVector<const Node *> *flipped)
{
    for (Node *folder = entry->parent; folder && folder != m_root.get(); folder = folder->parent) {
        const bool before = holdsAlarm(*folder);
        folder->alarmedBelow += step;
        if (flipped && before != holdsAlarm(*folder) && !flipped->contains(folder))
            flipped->append(folder);
    }
}

QString StationDirectory::stationTypeColor(const QString &type) const
{
    if (!m_store)
        return {};
    // Text without a comma, or with fewer than three parts, is passed on as it stands, for
    // instance a colour name.
    const QString text = m_store->mapInfo(type);
    if (text.isEmpty() || !text.contains(QLatin1Char(',')))
        return text;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < rgbParts)
        return text;
    // "0,128,255" gives "#0080ff"; parts after the third are ignored, and a value outside 0 to 255
    // gives no colour at all.
    int rgb[rgbParts] = {};
    for (int i = 0; i < rgbParts; ++i) {
        rgb[i] = parts.at(i).toInt(nullptr, 10);
        if (rgb[i] < 0 || rgb[i] > opaque)
            return {};
    }
    return QColor(rgb[0], rgb[1], rgb[2], opaque).name();
}
