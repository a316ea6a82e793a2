// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

class DBMemory;

/// The names of saved graphs as both trend windows read and make them: "<prefix>_<name>", the
/// prefix a three-digit station number or a group name with "|" written "{}", "*" in front
/// for a graph shared with all users, "GRAPHMODULE <prefix>" for a station's own graph.
class TrendWindowNames
{
    Q_DECLARE_TR_FUNCTIONS(TrendWindowNames)
public:
    /// True when every character is a decimal digit (also for an empty text).
    static bool isNumber(const QString &text);
    /// The text before the first "_" when that is not the first character, without a leading
    /// "*"; "" when the name has no such "_".
    static QString prefix(const QString &name);
    /// The station number a graph name carries for the rights checks: 12 for 012_Pumps and
    /// *012_Pumps, 0 for Pumps_1 or a name without prefix.
    static int stationNumber(const QString &name);
    /// The part after the first "_" (at a position above 0); the whole name without one.
    static QString shortName(const QString &name);
    /// The window title of a graph: "Trends", or "Trends - 007 North [Pumps]",
    /// "Trends - North|East [Levels]", "Trends - name" for a name without prefix.
    static QString title(const QString &name, const DBMemory &store);
    /// The three-digit prefix of the station a save dialog's station item ("012 Name") names:
    /// its number looked up by name, "000" when the store does not know the name; "" for no
    /// item.
    static QString stationPrefix(const QString &stationItem, const DBMemory &store);
    /// The name a graph is saved under; "" when the typed name or the prefix is empty.
    static QString graphName(const QString &prefix, const QString &typed, bool allUsers,
                             bool graphModule);
    /// The graphs a slide show steps through for the graph shown: the saved graphs of the
    /// stations in the groups under the graph's own group (or of the group the prefix names),
    /// each station's default graph first, stations in reference-number order. Empty without a
    /// name or when it names no group.
    static QStringList graphList(const QString &name, const DBMemory &store);
    /// A station's label in the trend tables and titles: "007 North".
    static QString stationLabel(int referenceNumber, const QString &stationName);
};
