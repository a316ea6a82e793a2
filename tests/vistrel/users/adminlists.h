// Copyright (c) Vistrel developers
// A user's settings dialog as the user administration opens it: its lists and a stored user.
#pragma once
#include "data/userrecord.h"
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "users/advancedusersettings.h"

#include "testtext.h"

#include <QMap>

/// The lists the user administration hands the dialog.
struct AdminLists
{
    QMap<quint16, UserAccountType> accountTypes;
    QMap<quint16, PrivilegeDefinition> actions;
    QMap<quint16, GroupDefinition> groups;
    QMap<int, QString> groupTypes{{3, s("Ops")}, {6, s("Ops")}, {8, s("Other")}};

    AdminLists()
    {
        UserAccountType type;
        UserAccountType::fromText(type, s("4|Field|Field work|5,2|9,0"));
        accountTypes.insert(4, type);
        for (const char *text : {"1|Alarms|a", "5|Trends|t", "21|Users|u"}) {
            PrivilegeDefinition action;
            PrivilegeDefinition::fromText(action, s(text));
            actions.insert(quint16(action.number()), action);
        }
        for (const char *text : {"5|North|3", "8|South|6|2"}) {
            GroupDefinition group;
            group.fromString(s(text));
            groups.insert(quint16(group.reference().toInt()), group);
        }
    }
};

/// A stored user of account type 4 in group type 8, allowed action 1.
inline UserRecord storedUser()
{
    UserRecord user;
    user.setName(s("jan"));
    user.setAccountType(4);
    user.setArea(8);
    user.setPrivilege(1, 3);
    return user;
}

/// What the dialog writes back into a copy of the record it was given.
inline UserRecord written(AdvancedUserSettings &dialog, const UserRecord &user)
{
    UserRecord copy = user;
    dialog.writeToUser(copy);
    return copy;
}
