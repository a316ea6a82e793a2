// Copyright (c) Vistrel developers
#include "trendwindownames.h"

#include "data/dbmemory.h"

#include <QMap>

namespace {
// Takes graph names apart, builds them, and orders them for the slide show. Names are cut at the
// first underscore at a position above 0, and the part before it tells whether a graph belongs to
// a station or a group. title() and graphList() turn that prefix into a label or a set of stations
// through the store they are given. Nothing is kept between calls, so the results follow what the
// store holds at the time.
const QLatin1Char sharedMark('*');
const QLatin1Char prefixSeparator('_');
const QLatin1String groupBarText("{}");
const QLatin1String graphModuleMark("GRAPHMODULE");
// Ten letters that sort a station's default graph ahead of its other graphs.
const QLatin1String defaultGraphSortKey("_AAAAAAAAAA");
constexpr int graphNameDigits = 3;

QString threeDigits(int number)
{
    // Pads to at least three digits: 7 gives 007, while 1234 stays as it is.
    return QStringLiteral("%1").arg(number, graphNameDigits, 10, QLatin1Char('0'));
}
} // namespace

bool TrendWindowNames::isNumber(const QString &text)
{
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts; the second test keeps to 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    return true;
}

QString TrendWindowNames::prefix(const QString &name)
{
    const int separator = name.indexOf(prefixSeparator);
    if (separator <= 0)
        return {};
    QString text = name.left(separator);
    if (text.startsWith(sharedMark))
        text.remove(0, 1);
    return text;
}

int TrendWindowNames::stationNumber(const QString &name)
{
    const QString station = prefix(name);
    // An empty prefix counts as a number here, and its toInt() gives 0, the same result as for a
    // group name.
    return isNumber(station) ? station.toInt() : 0;
}

QString TrendWindowNames::shortName(const QString &name)
{
    const int separator = name.indexOf(prefixSeparator);
    return separator > 0 ? name.mid(separator + 1) : name;
}

QString TrendWindowNames::stationLabel(int referenceNumber, const QString &stationName)
{
    return threeDigits(referenceNumber) + QLatin1Char(' ') + stationName;
}

QString TrendWindowNames::title(const QString &name, const DBMemory &store)
{
    QString text = tr("Trends");
    if (name.isEmpty())
        return text;
    text += QLatin1String(" - ");
    if (name.indexOf(prefixSeparator) <= 0)
        return text + name;
    const QString station = prefix(name);
    QString label;
    if (isNumber(station)) {
        int reference = 0;
        const int number = station.toInt();
        if (store.findStationByNumber(number, reference))
            label = stationLabel(reference, store.stationName(number));
    } else {
        // graphName() writes | as {} and this turns it back, so North{}East is shown as
        // North|East.
        label = QString(station).replace(groupBarText, QLatin1String("|"));
    }
    return text + label + QLatin1String(" [") + shortName(name) + QLatin1Char(']');
}

QString TrendWindowNames::stationPrefix(const QString &stationItem, const DBMemory &store)
{
    if (stationItem.isEmpty())
        return {};
    const int blank = stationItem.indexOf(QLatin1Char(' '));
    // Only the first blank splits, so 012 North Pump gives North Pump. The number in the item is
    // not used; the prefix comes from the lookup by name.
    const QString stationName = blank > 0 ? stationItem.mid(blank + 1) : stationItem;
    return threeDigits(store.stationNumberByName(stationName).toInt());
}

QString TrendWindowNames::graphName(const QString &prefix, const QString &typed, bool allUsers,
                                    bool graphModule)
{
    if (prefix.isEmpty() || typed.isEmpty())
        return {};
    // The typed name and allUsers play no part here beyond the empty test above. With a prefix
    // such as 012 the result has no underscore, so prefix() finds none in it and graphList()
    // leaves it out.
    if (graphModule)
        return graphModuleMark + QLatin1Char(' ') + prefix;
    const QString name = QString(prefix).replace(QLatin1String("|"), groupBarText) +
                         prefixSeparator + typed;
    return allUsers ? sharedMark + name : name;
}

QStringList TrendWindowNames::graphList(const QString &name, const DBMemory &store)
{
    if (name.isEmpty())
        return {};
    // The group under which the graph's stations lie.
    QString base;
    const QString namePrefix = prefix(name);
    // The empty test is needed because isNumber() accepts an empty text. toInt() drops the
    // padding, since stations are looked up by the plain number: 012 becomes 12.
    if (isNumber(namePrefix) && !namePrefix.isEmpty()) {
        const StationEntry station = store.stations().value(QString::number(namePrefix.toInt()));
        if (!station.name().isEmpty())
            base = station.groups();
    } else {
        base = namePrefix;
    }
    if (base.isEmpty())
        return {};

    QStringList groups;
    QStringList keys;
    for (auto it = store.stations().cbegin(); it != store.stations().cend(); ++it) {
        // startsWith() also takes in stations deeper down: base North matches a station whose
        // groups text is North|East.
        if (it->name().isEmpty() || !it->groups().startsWith(base))
            continue;
        if (!groups.contains(it->groups()))
            groups.append(it->groups());
        if (!keys.contains(it.key()))
            keys.append(it.key());
    }

    QStringList names = store.user().trendConfigurations();
    names += store.trendConfigurations().names();
    names.sort();
    // Keyed so that graphs sort by station reference number, then by their short name. A shared
    // graph sorts before the personal one of the same name, which takes its place.
    QMap<QString, QString> byKey;
    for (const QString &graph : qAsConst(names)) {
        const QString bare = graph.startsWith(sharedMark) ? graph.mid(1) : graph;
        const QString station = prefix(bare);
        // With station 12 at reference number 7, *012_Pumps and 012_Pumps both become 007_Pumps.
        // Group graphs, unknown stations and stations without a reference number keep the bare
        // name as key.
        QString key = bare;
        if (!station.isEmpty() && isNumber(station)) {
            const auto entry = store.stations().constFind(QString::number(station.toInt()));
            if (entry != store.stations().cend() && entry->referenceNumber() > 0)
                key = threeDigits(entry->referenceNumber()) + prefixSeparator + shortName(bare);
        }
        byKey.insert(key, graph);
    }
    for (const QString &key : qAsConst(keys)) {
        const StationEntry station = store.stations().value(key);
        const QString digits = threeDigits(key.toInt());
        const QString defaultName = ConfigurationNames::defaultTrendName(key.toInt());
        if (byKey.contains(digits + prefixSeparator + shortName(defaultName)))
            continue;
        const QString order =
            station.referenceNumber() > 0 ? threeDigits(station.referenceNumber()) : digits;
        byKey.insert(order + defaultGraphSortKey, defaultName);
    }

    QStringList list;
    for (const QString &graph : qAsConst(byKey)) {
        // A graph can stand in the map under two keys, as a saved graph and as a station's
        // default; its first place in key order counts.
        if (list.contains(graph))
            continue;
        const QString station = prefix(graph);
        if (station.isEmpty())
            continue;
        // All saved names went into the map, so graphs of stations outside the collected groups
        // drop out here. A group graph must match a whole groups text, in any letter case.
        const bool kept = isNumber(station)
                              ? keys.contains(QString::number(station.toInt()))
                              : groups.contains(station, Qt::CaseInsensitive);
        if (kept)
            list.append(graph);
    }
    return list;
}
