// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>

/// The values of a station's channels (setpoints) by channel type: how they are shown, how
/// they are compared and what goes to the server. A type that is a positive number gives the
/// decimals; "M", "D" and "0" whole numbers; "C" and "T" text cut to the maximum length; "S" a
/// time of day, shown as hh:mm and sent as minutes; "I" a bit pattern, shown in base 2 with the
/// maximum as its width and sent as a decimal number. Numbers are read and written in the C
/// locale, group separators refused ("1,500" is no number); a value from the station that is
/// no number reads as 0, a typed one is kept as typed so that sending refuses it.
namespace channelvalue {

/// The latest time of day in minutes (24:00).
constexpr int minutesPerDay = 1440;

/// The value as the channel list shows it.
QString format(const QString &value, const QString &minimum, const QString &maximum,
               const QString &type);
/// A value the operator typed, for a number type read as every typed decimal is ("3,1" is 3.1,
/// see `fieldcheck::decimalValue`) and written with a point; any other value, and a number
/// that reads two ways ("1,000"), as typed, to be refused when sent.
QString typedValue(const QString &typed, const QString &type);
/// True when a value the operator typed reads for the type, and may be shown by format()
/// without changing what it says (see carryProblem()): a number for the number types, a time
/// "h:m" or minutes for "S", binary digits (leading zeros beyond the width included) or a whole
/// number within the width for "I", a text no longer than the maximum for "C" and "T". One that
/// does not stays as typed, to be refused when sent: never sent as 0, nor cut.
bool readsAs(const QString &typed, const QString &maximum, const QString &type);
/// True when the shown central value equals the shown station value for the type: texts with
/// blank texts counted as "_" for "C" and "T", the values as they are sent for "S" and "I"
/// (minutes, the pattern's number), whole numbers as the doubles they are shown from for "M",
/// "D" and "0", single-precision numbers for the others.
bool sameValue(const QString &central, const QString &station, const QString &type);
/// The shown value as the server keeps it: a bit pattern in decimal, a time of day as minutes
/// from 0 to 1440; other types unchanged.
QString rawValue(const QString &shown, const QString &type);
/// The rule a channel's raw value meets, named `name`: number types and times are numbers
/// within minimum and maximum (a bound that is empty or no number does not limit), texts fit in
/// the maximum length and hold no separator, line break or character outside Latin-1, bit
/// patterns are whole numbers within the width.
fieldcheck::Rule rule(const QString &name, const QString &minimum, const QString &maximum,
                      const QString &type);
/// Why the raw value may not be sent for a channel with these bounds, by rule(); empty when it
/// may.
QString rangeProblem(const QString &raw, const QString &minimum, const QString &maximum,
                     const QString &type);
/// Why a typed value cannot go as typed, naming the value that would go instead; empty when it
/// can. A number type carries single precision (16777217 would go as 16777216), a whole
/// number type a double (9007199254740993 would go as 9007199254740992), a time of day lies
/// from 00:00 to 24:00.
QString carryProblem(const QString &typed, const QString &maximum, const QString &type);

} // namespace channelvalue
