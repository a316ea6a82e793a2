// Copyright (c) Vistrel developers
// Stations, groups, account types and the privilege checks that use them.
#include "data/dbmemory.h"

#include <QSet>

namespace {

// Width to which reference numbers are zero-padded before they are sorted as text; for 0 to 999
// the text order is then the number order.
constexpr int idDigits = 3;

// What a user who holds nothing is granted: only the deny test holds.
bool noRight(int mask)
{
    return privilegeGranted({}, 0, mask);
}

} // namespace

// Brings a key to the form the entries are stored under: "07" and "7" both give "7". Text that is
// no number, or one too large for 64 bits, is kept as it stands.
QString DBMemory::stationKey(const QString &key)
{
    bool number = false;
    const qlonglong value = key.toLongLong(&number);
    return number ? QString::number(value) : key;
}

// For a known key the caller changes the stored entry itself. Unknown keys share one blank entry,
// reset at each miss, so writes to it reach no station and `hasStation` has to tell the two cases
// apart.
StationEntry &DBMemory::station(const QString &key)
{
    const auto it = m_stationEntries.find(stationKey(key));
    if (it != m_stationEntries.end())
        return it.value();
    // A caller that writes through the empty entry must not leave that in the next answer.
    m_emptyStation = StationEntry();
    return m_emptyStation;
}

void DBMemory::setStation(const QString &key, const StationEntry &entry)
{
    m_stationEntries.insert(stationKey(key), entry);
}

bool DBMemory::hasStation(const QString &key) const
{
    return m_stationEntries.contains(stationKey(key));
}

QString DBMemory::stationName(int number) const
{
    return m_stationEntries.value(QString::number(number)).name();
}

// Takes the first entry whose name matches exactly, case included, and answers with the entry's
// own number rather than its key; a null string means no match.
QString DBMemory::stationNumberByName(const QString &name) const
{
    for (const StationEntry &entry : m_stationEntries) {
        if (entry.name() == name)
            return QString::number(entry.numberValue());
    }
    return {};
}

// `referenceNumber` is written only on a match, so the caller's value survives a false return.
bool DBMemory::findStationByNumber(int number, int &referenceNumber) const
{
    for (const StationEntry &entry : m_stationEntries) {
        if (entry.numberValue() == number) {
            referenceNumber = entry.referenceNumber();
            return true;
        }
    }
    return false;
}

bool DBMemory::findStationBySecondNumber(int referenceNumber, int &number) const
{
    for (const StationEntry &entry : m_stationEntries) {
        if (entry.referenceNumber() == referenceNumber) {
            number = entry.numberValue();
            return true;
        }
    }
    return false;
}

QMap<int, QString> DBMemory::stationNumberMap() const
{
    QMap<int, QString> numbers;
    for (auto it = m_stationEntries.cbegin(); it != m_stationEntries.cend(); ++it)
        numbers.insert(it.key().toInt(), it->name());
    return numbers;
}

QStringList DBMemory::stationKeysByReferenceNumber() const
{
    QStringList sortTexts;
    for (auto it = m_stationEntries.cbegin(); it != m_stationEntries.cend(); ++it) {
        // Reference 12 under key "5" gives "012_5" and reference 3 under key "40" gives "003_40",
        // so "40" comes first. Equal references fall back to the text order of the keys, "10"
        // before "9".
        sortTexts.append(QStringLiteral("%1_%2")
                             .arg(it->referenceNumber(), idDigits, 10, QLatin1Char('0'))
                             .arg(it.key()));
    }
    sortTexts.sort(Qt::CaseSensitive);
    QStringList keys;
    // Cuts at the first underscore, the one placed after the digits, so a key with underscores of
    // its own comes back whole.
    for (const QString &text : qAsConst(sortTexts))
        keys.append(text.mid(text.indexOf(QLatin1Char('_')) + 1));
    return keys;
}

void DBMemory::setStationFieldTag(const QString &key, const QString &field, const QString &tag)
{
    const auto it = m_stationEntries.find(stationKey(key));
    if (it != m_stationEntries.end())
        it->setFieldTag(field, tag);
}

void DBMemory::clearGroups()
{
    // With the flag left on and no groups, `hasStationPrivilege` would find no group for any
    // station and grant as if the user held nothing.
    m_stationGroupRights = false;
    m_groupMap.clear();
}

GroupRecord &DBMemory::findGroupByName(const QByteArray &path)
{
    const QString name = QString::fromLatin1(path);
    for (GroupRecord &group : m_groupMap) {
        if (group.path() == name)
            return group;
    }
    m_emptyGroup = GroupRecord();
    return m_emptyGroup;
}

bool DBMemory::hasPrivilege(int id, int mask) const
{
    if (m_user.userLevel() <= 0)
        return noRight(mask);
    return privilegeGranted(m_user.privileges(), id, mask);
}

// Without group rights, or for a station of 0 or less, the user's own privileges decide. Otherwise
// they play no part: the account type found through the station's group does.
bool DBMemory::hasStationPrivilege(int id, int mask, int station) const
{
    if (m_user.userLevel() <= 0)
        return noRight(mask);
    if (!m_stationGroupRights || station <= 0)
        return privilegeGranted(m_user.privileges(), id, mask);

    // The first group that lists the station decides, even if a later one lists it too.
    const GroupRecord *group = nullptr;
    for (const GroupRecord &candidate : m_groupMap) {
        if (candidate.stations.contains(station)) {
            group = &candidate;
            break;
        }
    }
    if (!group)
        return noRight(mask);

    // The user's account type in the group, else in its ancestors; 0 when none has the user.
    int accountType = 0;
    // Ends the climb if the parent links form a loop. The nearest level that knows the user wins.
    QSet<const GroupRecord *> visited;
    for (const GroupRecord *level = group; level && !visited.contains(level);
         level = level->parent) {
        visited.insert(level);
        const auto it = level->userAccountTypes.constFind(m_user.id());
        if (it != level->userAccountTypes.cend()) {
            accountType = it.value();
            break;
        }
    }
    // Type 0 is looked up like the others, so a user found at no level has no right unless an
    // account type 0 exists.
    const auto type = m_accountTypes.constFind(accountType);
    if (type == m_accountTypes.cend())
        return noRight(mask);
    return privilegeGranted(type->privileges(), id, mask);
}
