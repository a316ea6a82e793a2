// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

/// The rules of the texts an operator types or chooses for an event: a user event carries them
/// as fields of a "|"-separated text, and they come back in the event list, whose records end at
/// ";" and whose fields split at "|", with no escape; both travel as Latin-1. The dialogs of both
/// event lists check them from here, so that a text is refused by name instead of coming back
/// altered.
namespace eventfields {

/// The event text: required, one line, at most the server's text column.
fieldcheck::Rule eventText();
/// The category chosen for a user event.
fieldcheck::Rule category();
/// The comment of an event: lines are carried, each checked on its own; no length of its own.
fieldcheck::Rule comment();

} // namespace eventfields
