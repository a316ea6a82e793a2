// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// A station group's name travels in "|"-separated group texts inside ";"-separated lists that
/// have no escape, so a name holding either separator would be read back as other fields.
namespace groupnamerule {

bool isAllowed(const QString &name);
/// The message that says why a name was refused.
QString refusal();

} // namespace groupnamerule
