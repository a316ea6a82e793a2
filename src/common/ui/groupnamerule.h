// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QList>

class GroupDefinition;

/// A station group's name travels in "|"-separated group texts inside ";"-separated lists that
/// have no escape, so a name holding either separator would be read back as other fields; a
/// line break or a character outside Latin-1 would garble it. The rows of the typed fields of
/// the group dialogs.
namespace groupnamerule {

/// The name field of the new group ("Group Name").
fieldcheck::Rule newGroupName();
/// The name field of a group's properties ("Groupname").
fieldcheck::Rule propertiesName();

/// A typed name as it is sent: without the blanks around it, which would make a second group
/// that looks like the first. A name nobody changed (`stored`) goes back as it is.
QString typedName(const QString &typed, const QString &stored = QString());

/// The line that follows the server's "Error in adding group" and its code: what the dialog can
/// tell of why `refused` was not stored. The server's codes say no more than that it refused, so
/// the line names another group of the same name (blanks and case aside) when `held` has one;
/// empty when the dialog can tell nothing more.
QString refusalReason(const GroupDefinition &refused, const QList<GroupDefinition> &held);

} // namespace groupnamerule
