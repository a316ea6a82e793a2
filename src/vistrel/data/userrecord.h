// Copyright (c) Vistrel developers
#pragma once
#include "records/userrecorddata.h"

/// A user account with its privileges and preferences: the logged-on user in the data store,
/// other users in the user administration. The fields and their text form are the server's
/// (`UserRecordData`); this adds the checks the display makes before it sends a record.
class UserRecord : public UserRecordData
{
public:
    /// Appends one line per problem to `errors` and returns true when there was none. Besides
    /// the character checks of each field, no text field may hold ";" and no list item "|".
    bool validate(QString &errors) const;
    /// False, with a message, when name and password are equal ignoring case.
    bool checkPasswordDiffersFromName(QString &errors) const;

    /// Mask 0 asks whether the user has no right on the privilege (absent or level 0); any
    /// other mask whether the level holds every bit of it (1 read, 2 write).
    bool hasPrivilege(int id, int mask) const;

    bool operator==(const UserRecord &other) const { return tied() == other.tied(); }
    bool operator!=(const UserRecord &other) const { return !(*this == other); }
};
