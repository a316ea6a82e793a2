// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QVector>

class UserRecordData;

/// One account of the demo server. Demo data, documented in the README: not a secret of the
/// product.
struct DemoUser
{
    int id = 0;
    QString name;
    QString password;
    int level = 0;
    /// 1 administrator, 2 user, 3 mechanic.
    int accountType = 0;
    /// Privilege number -> level bits (1 read, 2 write).
    QMap<int, int> privileges;
    /// 0: no automatic log-off; else the idle minutes after the last key or mouse press.
    int autoLogOffMinutes = 0;
};

/// The demo server's accounts and account types.
class DemoUsers
{
public:
    static const QVector<DemoUser> &all();
    /// The user with this name and password; null when there is none.
    static const DemoUser *find(const QString &name, const QString &password);
    /// The user's record as the server sends it at log-on: the display's user record text,
    /// enciphered under the settings key.
    static QString record(const DemoUser &user);
    /// Gives the record the window of the demo accounts: station tree, status information,
    /// alarm bar and the Overview at the demo network's centre.
    static void giveDemoWindow(UserRecordData &record);
    /// Whether the record asks for no part of the main window (tree, status information, alarm
    /// bar, Overview): a new record's defaults, under which a user logs on to an empty window.
    static bool showsNothing(const UserRecordData &record);
    /// Account-type number -> privilege number -> level bits.
    using AccountLevels = QMap<int, QMap<int, int>>;
    static AccountLevels accountLevels();
    /// The account types with their privileges as answer 278 carries them ("type|privilege,
    /// level|..." per type), enciphered under the user-administration key.
    static QString accountPrivileges(const AccountLevels &levels = accountLevels());
};
