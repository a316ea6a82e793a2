// Copyright (c) Vistrel developers
#include "demousers.h"

#include "crypto/cipherkeys.h"
#include "data/userrecord.h"

#include <QStringList>

namespace {
// Defines the fixed demo accounts with their privileges and turns an account into the record text
// that a client receives. The privilege maps below are filled during static initialisation, and
// the account table copies them when all() is first called. Call all() or accountLevels() only
// once main is running, since the start-up code of another source file could still find the maps
// empty. The levels are bits: 1 is read, and 3 is read and write together.
constexpr int readWrite = 3;
constexpr int read = 1;
constexpr int administratorType = 1;
constexpr int userType = 2;
constexpr int mechanicType = 3;

// The privileges the display knows (see its privilege list), each at the given level.
QMap<int, int> privileges(std::initializer_list<int> numbers, int level)
{
    QMap<int, int> map;
    for (const int number : numbers)
        map.insert(number, level);
    return map;
}

// Holds the same numbers as the privilege list in demouseraccounts.cpp, so a privilege added there
// needs adding here for the administrator to have it.
const QMap<int, int> everything =
    privileges({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17,
                18, 19, 21, 23, 24, 25, 26, 27, 28, 29, 41, 42, 43, 44, 45, 46},
               readWrite);
const QMap<int, int> operating =
    privileges({1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 25, 26, 27, 28, 41, 43, 44, 45}, readWrite);
const QMap<int, int> servicing = privileges({1, 2, 3, 5, 6, 8, 9, 11, 13, 17, 28}, read);
// These belong to the guest account alone. Its account type is the user type, whose own levels are
// `operating`, so applying the type's levels to a guest widens its rights.
const QMap<int, int> watching = privileges({1, 2, 3, 6, 8, 28}, read);

// The map of the demo network: centre and zoom level.
constexpr double centreLatitude = 51.78;
constexpr double centreLongitude = 4.63;
constexpr int zoomLevel = 11;
constexpr int guestIdleMinutes = 5;
} // namespace

const QVector<DemoUser> &DemoUsers::all()
{
    // The one table of demo accounts; the README lists the same.
    static const QVector<DemoUser> users = {
        {1, QStringLiteral("admin"), QStringLiteral("admin"), 3, administratorType, everything, 0},
        {2, QStringLiteral("operator"), QStringLiteral("operator"), 2, userType, operating, 0},
        {3, QStringLiteral("mechanic"), QStringLiteral("mechanic"), 2, mechanicType, servicing, 0},
        {4, QStringLiteral("guest"), QStringLiteral("guest"), 1, userType, watching,
         guestIdleMinutes},
    };
    // The table is built once and stays for the life of the program, so references to it and the
    // pointers from find() remain valid.
    return users;
}

const DemoUser *DemoUsers::find(const QString &name, const QString &password)
{
    for (const DemoUser &user : all()) {
        if (user.name.compare(name, Qt::CaseInsensitive) == 0 && user.password == password)
            return &user;
    }
    return nullptr;
}

QString DemoUsers::record(const DemoUser &user)
{
    UserRecord record;
    record.setId(user.id);
    record.setReference(QString::number(user.id));
    record.setName(user.name);
    record.setPassword(user.password);
    record.setUserLevel(user.level);
    record.setAccountType(quint16(user.accountType));
    for (auto it = user.privileges.cbegin(); it != user.privileges.cend(); ++it)
        record.setPrivilege(it.key(), it.value());
    giveDemoWindow(record);
    record.setAutoLogOffMinutes(user.autoLogOffMinutes);
    // Follows from the minutes: the guest's 5 turns it on, the other accounts' 0 leaves it off.
    record.setAutoLogOffAfterLastAction(user.autoLogOffMinutes > 0);
    return record.toString();
}

void DemoUsers::giveDemoWindow(UserRecordData &record)
{
    // These four settings are the ones showsNothing() tests, so a record that has been through
    // here no longer counts as showing nothing.
    record.setShowTreeview(1);
    record.setShowStatusInfo(1);
    record.setShowAlarmBar(1);
    record.setShowStationGraph(true);
    record.setLatitude(centreLatitude);
    record.setLongitude(centreLongitude);
    record.setZoomLevel(zoomLevel);
}

bool DemoUsers::showsNothing(const UserRecordData &record)
{
    // One visible part is enough to make this false. The map position and zoom level are not
    // considered.
    return record.showTreeview() == 0 && record.showStatusInfo() == 0 &&
           record.showAlarmBar() == 0 && !record.showStationGraph();
}

DemoUsers::AccountLevels DemoUsers::accountLevels()
{
    return {{administratorType, everything}, {userType, operating}, {mechanicType, servicing}};
}

QString DemoUsers::accountPrivileges(const AccountLevels &levels)
{
    QStringList records;
    for (auto type = levels.cbegin(); type != levels.cend(); ++type) {
        // The type number comes first, then one "privilege,level" field each: the mechanic's
        // record starts "3|1,1|2,1|3,1|5,1". A type without privileges is just its number.
        QStringList fields{QString::number(type.key())};
        for (auto it = type.value().cbegin(); it != type.value().cend(); ++it)
            fields.append(QStringLiteral("%1,%2").arg(it.key()).arg(it.value()));
        records.append(fields.join(QLatin1Char('|')));
    }
    return CipherKeys::cipher(CipherRole::UserAdministration)
        .encryptToString(records.join(QLatin1Char(';')));
}
