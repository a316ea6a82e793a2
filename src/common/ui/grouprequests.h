// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class GroupDefinition;

/// What the group settings dialog asks of its program: the right to change groups, and the
/// three requests, which each program sends to the server its own way. The program tells the
/// dialog what the server confirmed (`GroupSettings::storeGroup`, `forgetGroup`).
class GroupRequests
{
public:
    virtual ~GroupRequests() = default;

    virtual bool mayChangeGroups() const = 0;
    /// A new group: an empty reference.
    virtual void addGroup(const GroupDefinition &group) = 0;
    virtual void changeGroup(const GroupDefinition &group) = 0;
    virtual void removeGroup(const QString &groupRef) = 0;
};
