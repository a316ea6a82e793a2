// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

class GroupDefinition;
class PrivilegeDefinition;
class UserAccountType;

/// Readers of the deciphered list payloads of the user administration: ";"-separated items of
/// "|"-separated fields. An item that breaks its field rule is skipped; a number field that is
/// no number reads as 0. Each reader replaces the entries of the keys it reads.
namespace useradminpayloads {

/// Account-type number -> privilege number -> level bits (1 read, 2 write).
using AccountPrivileges = QMap<quint16, QMap<int, int>>;

/// Privilege definitions (answer 165): "number|name|description", the description being all
/// text after the second "|". The definition's own number stays 0; the key carries it.
void readPrivilegeDefinitions(const QString &text, QMap<quint16, PrivilegeDefinition> &into);
/// Stations (169) and group types (187): "number|name", the name being all text after the "|".
void readNumberedNames(const QString &text, QMap<int, QString> &into);
/// Users (171): "id|name" in list order.
QVector<QPair<quint16, QString>> readUsers(const QString &text);
/// Account types (185): "number|name|description", stored without privilege levels.
void readAccountTypes(const QString &text, QMap<quint16, UserAccountType> &into);
/// Account privileges (278): "type|privilege,level|...". Merged into `into`: pairs of other
/// privileges of a type stay.
void readAccountPrivileges(const QString &text, AccountPrivileges &into);
/// Sets the levels of `privileges` on the account types held; types not held are left out.
void applyAccountPrivileges(const AccountPrivileges &privileges,
                            QMap<quint16, UserAccountType> &accountTypes);
/// Groups (167): "reference|name|type|station|...", where a field counts only when a "|"
/// follows it; the stations are every non-empty piece after the fields taken.
void readGroups(const QString &text, QMap<quint16, GroupDefinition> &into);

} // namespace useradminpayloads
