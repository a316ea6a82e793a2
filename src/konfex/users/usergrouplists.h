// Copyright (c) Vistrel developers
#pragma once
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

/// Readers of the deciphered lists of the user administration: ";"-separated records of
/// "|"-separated fields, without an escape. A record that breaks its field rule is skipped.
/// The texts they read may hold passwords of groups and users' names: nothing here logs them.
namespace konfex::usergrouplists {

/// Answer 167: "reference|name|type|station|...|" per group, in record order. The fields are
/// taken by position, so a record without the "|" after its type, or with an empty name, still
/// keeps its type out of the member stations. Records without a decimal reference are skipped,
/// as are member pieces that are no number.
QVector<GroupDefinition> readGroups(const QString &text);
/// Answer 187 (plain): "number|name" per type, the name being everything after the first "|".
void readGroupTypes(const QString &text, QMap<int, QString> &into);
/// Answer 165: "number|name|description" per action; the number is the key (16 bits), the
/// definition's own number stays 0. Records without a number or a name are skipped.
void readActions(const QString &text, QMap<quint16, PrivilegeDefinition> &into);
/// Answer 185: "number|name|description" per type, without levels, in record order; the
/// number is cut to 16 bits. Records without a number or a name are skipped.
QVector<UserAccountType> readAccountTypes(const QString &text);
/// Answer 278: "type|action,level|..." per type, in record order.
QVector<QPair<quint16, QMap<int, int>>> readAccountLevels(const QString &text);
/// Answer 171: "id|name" per user, in record order; the name is everything after the "|".
QVector<QPair<quint16, QString>> readUserNames(const QString &text);

} // namespace konfex::usergrouplists
