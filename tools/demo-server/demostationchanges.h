// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

class StationConfiguration;

/// What an enrolment changed in a station, for the server's log: the user's values, never a
/// password.
namespace demostationchanges {

/// The columns in which two station lines of one station differ, "HEADER "old" -> "new"" each,
/// "; "-separated; a password column (or an RTU ID that carries one) only as changed. "added"
/// when there was no line before, "removed" when there is none after, "no change" when equal.
QString ofLines(const QByteArray &before, const QByteArray &after);
/// The tags that differ between two tag lists of one station (the record mode's CSV lines),
/// "tag N: HEADER "old" -> "new", ..." each, "; "-separated; "no change" when equal.
QString ofTagLines(const QByteArray &before, const QByteArray &after);
/// The same for two configurations of the XML configuration mode, with the number of tags
/// added, changed and removed.
QString ofConfigurations(const StationConfiguration *before, const StationConfiguration &after);

} // namespace demostationchanges
