// Copyright (c) Vistrel developers
#pragma once
#include "records/userrecorddata.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

namespace konfex {

/// A user account as the configuration program keeps it: the logged-on administrator in the
/// data store, and the users of the user administration. The fields and their text form are the
/// server's (`UserRecordData`, the same as the operator display's); this adds the program's
/// names for some of them and the checks it makes before a record is sent: `validate` keeps
/// ";" out of every text field and "|" out of every list item.
class UserRecord : public UserRecordData
{
    Q_DECLARE_TR_FUNCTIONS(UserRecord)
public:
    /// Appends one line per problem to `errors` and returns true when there was none.
    bool validate(QString &errors) const;
    /// False, with a message, when name and password are equal ignoring case.
    bool checkPasswordDiffersFromName(QString &errors) const;

    /// Compares everything but the authorisation text, the ZRD password and the duty roster
    /// colour.
    bool operator==(const UserRecord &other) const;
    bool operator!=(const UserRecord &other) const { return !(*this == other); }

    /// Mask 0 asks whether the user has no right on the privilege (absent or level 0); any other
    /// mask whether the level holds every bit of it (1 read, 2 write).
    bool hasPrivilege(int id, int mask) const;

    /// References of the user groups, as decimal texts.
    const QStringList &groupList() const { return groupReferences(); }
    /// Skipped when empty or already there (case counts).
    void addGroup(const QString &group) { addGroupReferences({group}); }
    void addGroups(const QStringList &groups) { addGroupReferences(groups); }
    void removeGroup(const QString &group) { removeGroupReference(group); }
    bool hasGroup(const QString &group) const { return hasGroupReference(group); }

    /// 0 or less: the user sees every user group, else only those of `groupList`.
    bool hasNoArea() const { return area() <= 0; }

    // Fields the configuration program carries from the server and back without showing them.
    /// The authorisation text (the role name).
    const QString &carriedTextA() const { return roleName(); }
    void setCarriedTextA(const QString &text) { setRoleName(text); }
    /// The station information positions; "0" stands for empty, in the text.
    const QString &carriedTextB() const { return stationInfoPositions(); }
    void setCarriedTextB(const QString &text) { setStationInfoPositions(text); }
    /// The hidden alarm columns.
    const QString &carriedTextC() const { return hiddenAlarmColumns(); }
    void setCarriedTextC(const QString &text) { setHiddenAlarmColumns(text); }
    /// The hidden event columns.
    const QString &carriedTextD() const { return hiddenEventColumns(); }
    void setCarriedTextD(const QString &text) { setHiddenEventColumns(text); }
    /// The default open action.
    int carriedNumber() const { return defaultOpenAction(); }
    void setCarriedNumber(int number) { setDefaultOpenAction(number); }

private:
    void validateSeparators(QString &errors) const;
};

} // namespace konfex
