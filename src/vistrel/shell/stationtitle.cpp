// Copyright (c) Vistrel developers
#include "shell/stationtitle.h"

#include "data/stationentry.h"

namespace {
// Builds the texts that name a station, for filters, prefixed labels and picture titles. The
// filter text and the title share one zero-padded form of the reference number.
constexpr int referenceDigits = 3;
constexpr int decimalBase = 10;

QString referenceText(int referenceNumber)
{
    // Pads to a minimum width without cutting: 7 becomes "007", 1234 stays "1234".
    return QStringLiteral("%1").arg(referenceNumber, referenceDigits, decimalBase,
                                    QLatin1Char('0'));
}
} // namespace

namespace stationtitle {

QString filterText(const StationEntry &station)
{
    return referenceText(station.referenceNumber()) + QLatin1Char(' ') + station.name();
}

QString withName(const QString &prefix, const StationEntry &station)
{
    return prefix + station.name();
}

QString pictureTitle(const StationEntry &station, const QString &plainTitle)
{
    const bool present = !station.name().isEmpty();
    // The substitutes belong to the title only; the store's entry stays as it is.
    const QString name = present ? station.name() : QStringLiteral("Unknown");
    const int reference = present ? station.referenceNumber() : 0;
    // Cuts at the first dot, so "Main.v2.pic" gives "main" in the title.
    const int dot = plainTitle.indexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? plainTitle.left(dot) : plainTitle;
    // The three-text arg() fills all places in one pass, so a "%1" inside a station name stays
    // literal.
    return QStringLiteral("%1 - %2 [%3]")
        .arg(referenceText(reference), name.toUpper(), base.toLower());
}

} // namespace stationtitle
