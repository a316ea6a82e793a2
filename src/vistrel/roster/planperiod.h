// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The one rule that every plan dialog of the roster holds its period to: a plan may pass
/// midnight where its dialog has a later day to end on, and may end at midnight, but it never
/// ends before it starts (such a plan would be sent, or would write nothing, without a word).
namespace planperiod {

/// The refusal of a plan whose end, typed in the field `endField`, lies before its start in
/// `startField`.
QString endBeforeStart(const QString &endField, const QString &startField);

} // namespace planperiod
