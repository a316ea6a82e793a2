// Copyright (c) Vistrel developers
#include "demostationlists.h"
#include "demoshared.h"

namespace {
// Keeps the channel, port and block state of the demo stations in memory and answers in texts
// joined by ";" and "|". A channel setpoint goes in two stages: applySetpoints puts it in pending,
// and stepChannels moves it into the channel's value, sooner if channelList has reported it in
// between. Block commands change m_blocks at once, for blockData to read back. The ports follow
// m_step, which stepPorts advances.
const QString error = QStringLiteral("ERR");
const QString zero = QStringLiteral("0");
constexpr int modemStates = 4; ///< a modem port goes free, connecting, updating, connected
constexpr int lineConnected = 3;

QString tagOf(int station, int channel)
{
    return QStringLiteral("K%1_%2").arg(station).arg(channel);
}

QString blockReference(int station, const QString &name)
{
    return QStringLiteral("B%1_%2").arg(station).arg(name);
}
} // namespace

DemoStationLists::DemoStationLists(int stations)
{
    for (int n = 1; n <= stations; ++n) {
        StationLists lists;
        const auto add = [&](const char *name, const char *value, const char *type,
                             const char *unit, const char *maximum, const char *group,
                             const char *description) {
            // The tag number comes from the order of the add calls, K1_1 to K1_9 for station 1, so
            // a channel inserted in between renumbers those after it.
            lists.channels.append({tagOf(n, lists.channels.size() + 1), QLatin1String(name),
                                   QLatin1String(value), QLatin1String(type), QLatin1String(unit),
                                   zero, QLatin1String(maximum), QLatin1String(group),
                                   QLatin1String(description)});
        };
        add("Start level pump 1", "1.50", "2", "m", "3", "Levels",
            "Level at which the first pump starts");
        add("Start level pump 2", "1.70", "2", "m", "3", "Levels",
            "Level at which the second pump joins");
        add("Stop level", "0.90", "2", "m", "3", "Levels", "Level at which the pumps stop");
        add("Alarm level", "1.80", "2", "m", "3", "Levels", "");
        add("Pump mode", "1", "M", "", "2", "Pumps", "0 off, 1 automatic, 2 by hand");
        add("Pumps enabled", "3", "I", "", "2", "Pumps", "One bit per pump");
        add("Night tariff from", "1320", "S", "", "1440", "Times", "");
        add("Night tariff until", "420", "S", "", "1440", "Times", "");
        add("Station code", "GEM", "C", "", "8", "", "Code on the station's display");
        QStringList winter;
        for (const Channel &channel : qAsConst(lists.channels))
            winter << channel.tag + QLatin1Char('|') + channel.value;
        // Index 2 is the third channel added, the stop level, and has to follow if the order above
        // changes.
        winter[2] = tagOf(n, 3) + QLatin1String("|0.80"); // a lower stop level in winter
        lists.stored.insert(QStringLiteral("Winter"), winter.join(QLatin1Char(';')));
        m_lists.insert(n, lists);
    }
    // One station of each kind: one block command, block and unblock commands, and none.
    m_blocks.insert(1, {QStringLiteral("MRCBLOK"), false, QString()});
    m_blocks.insert(2, {QStringLiteral("SETBLOK"), true, QString()});
    m_blocks.insert(3, {QStringLiteral("SETBLOK"), false, QString()});
    // Has to come after the lists are filled, since portStates uses their number. The first
    // stepPorts compares with this state.
    m_portStates = portStates(m_step);
}

// Not const, because an answer that reports a pending send also lets the next stepChannels carry
// it out. The values listed are still those at the station.
QByteArray DemoStationLists::channelList(int station, const QString &option)
{
    if (option != QLatin1String("*") && option != QLatin1String("$"))
        return {};
    StationLists &lists = m_lists[station];
    // Field 2 is the send state: 1 while values are on their way to the station.
    const int sendState = lists.pending.isEmpty() ? 0 : 1;
    if (sendState > 0)
        lists.pendingShown = true;
    // Four leading fields, the names of the stored lists, then a record of nine fields per
    // channel: "0;0;1;3;Winter;K1_1|Start level pump 1|1.50|..." at the start.
    QStringList parts{zero, QString::number(sendState), QStringLiteral("1"),
                      QString::number(lineConnected)};
    parts += lists.stored.keys();
    for (const Channel &channel : qAsConst(lists.channels))
        parts << QStringList{channel.tag,     channel.name,  channel.value,
                             channel.type,    channel.unit,  channel.minimum,
                             channel.maximum, channel.group, channel.description}
                     .join(QLatin1Char('|'));
    return parts.join(QLatin1Char(';')).toLatin1();
}

QByteArray DemoStationLists::storedList(int station, const QString &name) const
{
    // constFind adds no entry for an unknown station, which gets the same answer as an unknown
    // name.
    const auto lists = m_lists.constFind(station);
    if (lists == m_lists.cend() || !lists->stored.contains(name))
        return QByteArrayLiteral("No data");
    return lists->stored.value(name).toLatin1();
}

void DemoStationLists::storeList(int station, const QString &name, const QString &text)
{
    if (m_lists.contains(station) && !name.isEmpty())
        m_lists[station].stored.insert(name, text);
}

QByteArray DemoStationLists::defaultList(int station) const
{
    QStringList items;
    for (const Channel &channel : m_lists.value(station).channels)
        items << channel.tag + QLatin1Char('|') + channel.value;
    return items.join(QLatin1Char(';')).toLatin1();
}

QStringList DemoStationLists::ports() const
{
    QStringList items;
    for (int port = 0; port < m_portStates.size(); ++port)
        items << QStringLiteral("C%1|").arg(port + 1) + m_portStates.at(port);
    return items;
}

QVector<QString> DemoStationLists::portStates(int step) const
{
    // Each station has the modem for four steps, the first of them free. With four stations, step
    // 6 gives state 2 and station 6 / 4 % 4 + 1 = 2, and step 17 is back at station 1. qMax avoids
    // a modulo by zero when there are no lists.
    const int modem = step % modemStates;
    const int station = step / modemStates % qMax(1, m_lists.size()) + 1;
    return {modem == 0 ? QStringLiteral("0;0;0;0;;Modem 1")
                       : QStringLiteral("0;%1;%2;0;;Modem 1").arg(station).arg(modem),
            // The network port stays with the station it collects history from.
            QStringLiteral("0;1;2;12;;Network")};
}

QStringList DemoStationLists::stepPorts()
{
    // Only a port whose text changed is reported, with that text as both raw and actual value and
    // an empty history. The first call gives "C1|0;1;1;0;;Modem 1|0;1;1;0;;Modem 1|"; the network
    // port's text is constant, so it is never reported.
    const QVector<QString> states = portStates(++m_step);
    QStringList changes;
    for (int port = 0; port < states.size(); ++port) {
        if (m_portStates.at(port) == states.at(port))
            continue;
        m_portStates[port] = states.at(port);
        const QString name = QStringLiteral("C%1").arg(port + 1);
        changes << QStringList{name, states.at(port), states.at(port), QString()}.join(
            QLatin1Char('|'));
    }
    return changes;
}

QString DemoStationLists::blockValue(int station, const QString &name) const
{
    // A station without an entry gets a default Block with an empty method, so both flags are
    // false and every name answers ERR.
    const Block block = m_blocks.value(station);
    const bool single = block.method == QLatin1String("MRCBLOK");
    const bool pair = block.method == QLatin1String("SETBLOK");
    const QString state = block.blocked ? QStringLiteral("1") : zero;
    if (name.startsWith(QLatin1String("MRCBLOK"))) {
        if (!single)
            return error;
        if (name.endsWith(QLatin1String(".WAARDE")))
            return state;
        return name.endsWith(QLatin1String(".STAMPSND")) ? block.sent : zero;
    }
    if (name == QLatin1String("BLOKSTAT"))
        return pair ? state : error;
    if (!pair || name == QLatin1String("TREG_BLK_S_ACT"))
        return error;
    // Block and unblock commands: the sent stamp belongs to the last command of that kind.
    const bool ofLast = name.startsWith(QLatin1String(block.blocked ? "SETBLOK" : "RSTBLOK"));
    // While the station is blocked, SETBLOK.STAMPSND gives the stamp and RSTBLOK.STAMPSND gives 0;
    // unblocking swaps the two.
    return name.endsWith(QLatin1String(".STAMPSND")) && ofLast ? block.sent : zero;
}

// The first record repeats the names; each station then gives its key and, per name, a value and a
// reference. At the start "BLOKSTAT;1|2" gives "BLOKSTAT;1|ERR|B1_BLOKSTAT;2|1|B2_BLOKSTAT".
QByteArray DemoStationLists::blockData(const QString &request) const
{
    const QStringList names = request.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    const QStringList stations =
        request.section(QLatin1Char(';'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList records{names.join(QLatin1Char('|'))};
    for (const QString &key : stations) {
        const int station = key.toInt();
        QStringList fields{key};
        for (const QString &name : names)
            fields << blockValue(station, name) << blockReference(station, name);
        records << fields.join(QLatin1Char('|'));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

void DemoStationLists::applySetpoints(const QStringList &items, const QDateTime &now)
{
    for (const QString &item : items) {
        const QString tag = item.section(QLatin1Char('|'), 0, 0);
        const QString value = item.section(QLatin1Char('|'), 1);
        const int station = tag.mid(1).section(QLatin1Char('_'), 0, 0).toInt();
        if (tag.startsWith(QLatin1Char('K')) && m_lists.contains(station)) {
            StationLists &lists = m_lists[station];
            // Only the first value of a batch resets the wait. One sent while others are pending
            // joins them and keeps their count, and a second value for the same tag replaces the
            // first.
            if (lists.pending.isEmpty()) {
                lists.pendingShown = false;
                lists.pendingSteps = 0;
            }
            lists.pending.insert(tag, value);
            continue;
        }
        if (!tag.startsWith(QLatin1Char('B')) || !m_blocks.contains(station))
            continue;
        const QString name = tag.section(QLatin1Char('_'), 1);
        Block &block = m_blocks[station];
        // MRCBLOK is one command whose value decides; SETBLOK and RSTBLOK decide by their name,
        // and their value is not read.
        if (name == QLatin1String("MRCBLOK"))
            block.blocked = value == QLatin1String("1");
        else if (name == QLatin1String("SETBLOK") || name == QLatin1String("RSTBLOK"))
            block.blocked = name == QLatin1String("SETBLOK");
        else
            continue;
        // Other names have left the loop by now, so they don't disturb the stamp of the last
        // command.
        block.sent = now.toString(demoshared::stampFormat);
    }
}

void DemoStationLists::stepChannels()
{
    constexpr int unseenSteps = 2;
    for (StationLists &lists : m_lists) {
        // The counter runs only while a send is pending and not yet shown: the first such step
        // counts 1 and waits, the second counts 2 and goes on. A send already shown is taken at
        // once, without counting.
        if (lists.pending.isEmpty() || (!lists.pendingShown && ++lists.pendingSteps < unseenSteps))
            continue;
        // Channels without a pending value keep their own. Clearing pending afterwards brings the
        // send state back to 0.
        for (Channel &channel : lists.channels)
            channel.value = lists.pending.value(channel.tag, channel.value);
        lists.pending.clear();
    }
}
