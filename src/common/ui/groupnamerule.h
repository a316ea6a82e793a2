// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

/// A station group's name travels in "|"-separated group texts inside ";"-separated lists that
/// have no escape, so a name holding either separator would be read back as other fields; a
/// line break or a character outside Latin-1 would garble it. The rows of the typed fields of
/// the group dialogs.
namespace groupnamerule {

/// The name field of the new group ("Group Name").
fieldcheck::Rule newGroupName();
/// The name field of a group's properties ("Groupname").
fieldcheck::Rule propertiesName();

} // namespace groupnamerule
