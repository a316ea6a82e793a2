// Copyright (c) Vistrel developers
#include "editors/stationcolumns.h"

#include "data/rtuidtext.h"
#include "data/stationfieldrules.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"
#include "records/stationconfiguration.h"

#include <QRegularExpression>

namespace konfex {

namespace {

using records::fromLatin1;
using records::toLatin1;

// Translates between a station's configuration and the row of text cells that the station editor
// shows, and checks the result. The column number is the shared key: headers, options, cells and
// rules are all looked up by it. cells() turns a station into texts, and read() writes edited
// texts back, passing each through its column's rule. validate() then checks the station's values,
// such as addresses and times, and collects messages. The RTU ID cell is special, since it also
// carries a protocol-dependent suffix that readRtuId() takes apart again.
constexpr int collectTimeColumns = 3;
constexpr int maxIec104T3 = 86400;
constexpr int maxPort = 65535;

// Indexed by column number, so the order must follow the StationColumns enumeration. An entry left
// out would shift the headers after it and leave a null pointer at the end. The texts are kept
// untranslated here and are translated where they are used.
const char *const headerTexts[StationColumns::ColumnCount] = {
    QT_TRANSLATE_NOOP("ConfigStationEditor", "RTUNAME"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "GROUP"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "PROTOCOL"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "RTU ID"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "SCADA ID"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "TRANSPORT"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "RTU CODE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "CONNECTIONADDRESS"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "BAUDRATE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "DATABITS"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "STOPBITS"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "PARITY"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "HISTDATACOLLECT TIME 1"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "HISTDATACOLLECT TIME 2"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "HISTDATACOLLECT TIME 3"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "INTERVAL"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "OFFSET"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "MAX CONNECTION TIME"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "DEFAULT DC"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "IPADDRESS"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "USERNAME"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "PASSWORD"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "TEMPLATE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "ALARMCODE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "LATITUDE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "LONGITUDE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "INITSTRING"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "BAG_ID"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "STREET"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "ZIPCODE"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "CITY"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "PHOTONAME"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "OVERVIEW TOFNAME"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "IEC104 T3"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "XML EXPORT"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "COMMUNICATION WARNING W1"),
    QT_TRANSLATE_NOOP("ConfigStationEditor", "COMMUNICATION ALARM W1xN"),
};

/// The option a column shows; null for a column of a field.
const char *optionKey(int column)
{
    // cells() and read() ask this before their own switch, so a column listed here is handled
    // entirely as a station option and needs no case there. The strings are the keys under which
    // the station keeps the values.
    switch (column) {
    case StationColumns::RtuCode: return "Code";
    case StationColumns::BaudRate: return "BAUDRATE";
    case StationColumns::DataBits: return "DATABITS";
    case StationColumns::StopBits: return "STOPBITS";
    case StationColumns::Parity: return "PARITY";
    case StationColumns::IpAddress: return "PPP address";
    case StationColumns::UserName: return "PPP user";
    case StationColumns::Password: return "PPP password";
    case StationColumns::AlarmCode: return "Alarmcode";
    case StationColumns::InitString: return "INITSTRING";
    case StationColumns::Iec104T3: return "IEC104T3";
    }
    return nullptr;
}

bool portInRange(const QString &port)
{
    bool ok = false;
    const int value = port.toInt(&ok);
    // The patterns let through up to five digits, so "70000" gets this far and is refused here. An
    // empty or unreadable port leaves ok false.
    return ok && value >= 0 && value <= maxPort;
}

const QString &ipPart()
{
    // One number from 0 to 255, as a single capture group. Four of them make up an address, so a
    // port placed after the address is group 5; another group in here would move it.
    static const QString part = QStringLiteral("([01]?\\d\\d?|2[0-4]\\d|25[0-5])");
    return part;
}

/// The connection address checks: an IPv4 address with or without a port, a port alone, or a
/// phone number. Ports are compared as numbers (the pattern of old let 60036 fail).
QString connectionAddressError(const QString &address)
{
    const bool dot = address.contains(QLatin1Char('.'));
    const bool colon = address.contains(QLatin1Char(':'));
    // arg() replaces every %1, so one call fills in all four parts of the address.
    const QString ip = QStringLiteral("%1\\.%1\\.%1\\.%1").arg(ipPart());
    const QString port = QStringLiteral("(0|[1-9]\\d{0,4})");
    const QString addressError = StationColumns::tr("Error in connection address\n");
    if (dot && colon) {
        static const QRegularExpression pattern(QStringLiteral("^%1:%2$").arg(ip, port));
        const QRegularExpressionMatch match = pattern.match(address);
        return match.hasMatch() && portInRange(match.captured(5)) ? QString() : addressError;
    }
    if (dot) {
        static const QRegularExpression pattern(QStringLiteral("^%1$").arg(ip));
        return pattern.match(address).hasMatch() ? QString() : addressError;
    }
    if (colon) {
        // The colon must come first here: ":8080" passes with 8080 in group 1, while "host:8080"
        // fails.
        static const QRegularExpression pattern(QStringLiteral("^:%1$").arg(port));
        const QRegularExpressionMatch match = pattern.match(address);
        return match.hasMatch() && portInRange(match.captured(1))
                   ? QString()
                   : StationColumns::tr("Error in Phone number\n");
    }
    // Without dot or colon the text is taken as a phone number of 1 to 14 characters. "+31
    // 20-1234567" has exactly 14 and passes; letters are refused.
    static const QRegularExpression phone(QStringLiteral("^[\\+|\\-|,|0-9|\\s]{1,14}$"));
    return phone.match(address).hasMatch() ? QString() : addressError;
}

} // namespace

QString StationColumns::header(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(headerTexts[column])
                                               : QString();
}

QStringList StationColumns::translatedHeaders()
{
    QStringList headers;
    for (const char *text : headerTexts)
        headers << tr(text);
    return headers;
}

int StationColumns::columnOfHeader(const QString &header)
{
    const QString wanted = header.trimmed();
    for (int column = 0; column < ColumnCount; ++column) {
        // Accepts the fixed English text as well as the translated one, so a header is recognised
        // in either form. Surrounding blanks are ignored, but upper and lower case must match. An
        // unknown header gives -1, which callers must check before using it as an index.
        if (wanted == QLatin1String(headerTexts[column]) || wanted == tr(headerTexts[column]))
            return column;
    }
    return -1;
}

QString StationColumns::timeText(int minutes)
{
    constexpr int minutesPerHour = 60;
    // 90 minutes become "01:30" and 5 minutes "00:05".
    return QString::asprintf("%02d:%02d", minutes / minutesPerHour, minutes % minutesPerHour);
}

QString StationColumns::rtuIdText(const StationConfiguration &station)
{
    // The cell is edited, so it holds the password; the view masks it.
    return rtuidtext::text(fromLatin1(station.stationId()), fromLatin1(station.protocol()),
                           fromLatin1(station.option("TYPE")),
                           fromLatin1(station.option("NODENUMBER")),
                           fromLatin1(station.option("PASSWORD")), rtuidtext::Password::Written);
}

// Names the protocols whose suffix is something else, so an unknown or empty protocol counts as
// having a password. MaskedCellDelegate and readRtuId() both rely on this answer: the first to
// hide the suffix, the second to store it.
bool StationColumns::suffixIsPassword(const QString &protocol)
{
    static const QStringList others{QStringLiteral("SMCOMLI"), QStringLiteral("LOGIMAC"),
                                    QStringLiteral("MODBUS"), QStringLiteral("COMLI"),
                                    QStringLiteral("MJKCOMLI")};
    return !others.contains(protocol);
}

// Splits the cell into the station ID and its suffix and stores both. The station's protocol must
// be set beforehand, because it decides which parameter receives the suffix.
void StationColumns::readRtuId(const QString &cell, StationConfiguration &station)
{
    QString text = cell;
    // Removes a bracket pair around the ID: "[12]:502" becomes "12:502", from which the port is
    // then cut, leaving "12".
    if (text.startsWith(QLatin1Char('['))) {
        text.remove(0, 1);
        const int close = text.indexOf(QLatin1Char(']'));
        if (close > 0)
            text.remove(close, 1);
    }
    // A port follows the RTU ID; a ":" after the "/" is the password's own.
    const int colon = text.indexOf(QLatin1Char(':'));
    const int firstSlash = text.indexOf(QLatin1Char('/'));
    // "12:502" loses its port, but in "12/a:b" the colon comes after the slash, so "a:b" stays
    // whole as the suffix. A slash in first position does not count as a separator.
    if (colon > 0 && (firstSlash < 1 || colon < firstSlash))
        text.truncate(colon);
    QString suffix;
    // Searches again because the text may have been shortened. For "12/7" the ID becomes "12" and
    // the suffix "7"; a text starting with "/" is kept whole as the ID.
    if (const int slash = text.indexOf(QLatin1Char('/')); slash > 0) {
        suffix = text.mid(slash + 1);
        text.truncate(slash);
    }
    station.setStationId(toLatin1(text));
    // Without a suffix, the parameters TYPE, PASSWORD and NODENUMBER stay as the station had them.
    if (suffix.isEmpty())
        return;
    const QString protocol = fromLatin1(station.protocol());
    // Must come before the password test and the final branch: suffixIsPassword() is false for
    // SMCOMLI, so its suffix would otherwise end up in NODENUMBER.
    if (protocol == QLatin1String("SMCOMLI"))
        station.setStationParam("TYPE", toLatin1(suffix));
    else if (suffixIsPassword(protocol))
        station.setStationParam("PASSWORD", toLatin1(suffix));
    else
        station.setStationParam("NODENUMBER", toLatin1(suffix));
}

// Builds the row in column order with exactly one text per column, so that a position in the list
// equals the column number. read() depends on the same order.
QStringList StationColumns::cells(const StationConfiguration &s)
{
    QStringList cells;
    cells.reserve(ColumnCount);
    const std::vector<int> &times = s.dataCollectTimes();
    for (int column = 0; column < ColumnCount; ++column) {
        if (const char *key = optionKey(column)) {
            cells << fromLatin1(s.option(key));
            continue;
        }
        switch (column) {
        case RtuName: cells << s.name(); break;
        case Group: cells << s.groupName(); break;
        case ProtocolCode: cells << fromLatin1(s.protocol()); break;
        case RtuId: cells << rtuIdText(s); break;
        case ScadaId: cells << fromLatin1(s.scadaId()); break;
        case TransportCode: cells << fromLatin1(s.communicationDevice()); break;
        case ConnectionAddress: cells << fromLatin1(s.connectionAddress()); break;
        case CollectTime1:
        case CollectTime2:
        case CollectTime3: {
            // Turns the column into a position among the station's times, which needs the three
            // time columns to be numbered consecutively. With two stored times the third cell
            // stays empty.
            const std::size_t index = std::size_t(column - CollectTime1);
            cells << (index < times.size() ? timeText(times[index]) : QString());
            break;
        }
        case Interval: cells << QString::number(s.interval()); break;
        case Offset: cells << QString::number(s.offset()); break;
        case MaxConnectionTime: cells << fromLatin1(s.maxCommunicationTime()); break;
        case DefaultDc: cells << fromLatin1(s.defaultDataCollector()); break;
        case Template: cells << fromLatin1(s.templateName()); break;
        case Latitude: cells << fromLatin1(s.latitude()); break;
        case Longitude: cells << fromLatin1(s.longitude()); break;
        case BagId: cells << fromLatin1(s.bagId()); break;
        case Street: cells << s.address(); break;
        case ZipCode: cells << s.postalCode(); break;
        case City: cells << s.city(); break;
        case PhotoName: cells << s.picture(); break;
        case OverviewTofName: cells << s.overviewTofName(); break;
        case XmlExport: cells << fromLatin1(s.xmlExport()); break;
        case CommunicationWarning: cells << fromLatin1(s.communicationWarning()); break;
        case CommunicationAlarm: cells << fromLatin1(s.communicationAlarm()); break;
        // Even a column without a case adds an empty cell; otherwise the cells after it would move
        // one column to the left.
        default: cells << QString(); break;
        }
    }
    return cells;
}

// Writes the cells back into the station. Fields are changed one by one, so what no column shows
// stays as it was in the station passed in.
void StationColumns::read(const QStringList &cells, StationConfiguration &s,
                          const QStringList &held)
{
    // Typed numbers and times pass their check without the blanks around them and are kept so.
    const auto cell = [&cells, &held](int column) {
        // value() gives an empty text beyond the end of a list, so a short row or no held row is
        // accepted. The rule is fetched with at(), which requires rules() to have an entry for
        // each column.
        return fieldcheck::keptText(rules().at(column), cells.value(column), held.value(column));
    };
    const auto bytes = [&cell](int column) { return toLatin1(cell(column)); };
    // PROTOCOL first: the RTU ID suffix goes where the protocol keeps it.
    s.setProtocol(bytes(ProtocolCode));
    std::vector<int> times;
    for (int column = 0; column < ColumnCount; ++column) {
        // Clearing the cell of an option the station does hold writes an empty value over it,
        // since the second half of the condition is then true.
        if (const char *key = optionKey(column)) {
            // An empty cell of an option the station does not hold keeps it absent.
            if (!cell(column).isEmpty() || !s.option(key).empty())
                s.setStationParam(key, bytes(column));
            continue;
        }
        switch (column) {
        // Kept as typed: a round trip through Latin-1 would turn what it lacks into "?" before
        // the check before sending could see it.
        case RtuName:
            s.setName(cell(column));
            break;
        case Group: s.setGroupName(cell(column)); break;
        case RtuId: readRtuId(cell(column), s); break;
        case ScadaId: s.setScadaId(bytes(column)); break;
        case TransportCode: s.setCommunicationDevice(bytes(column)); break;
        case ConnectionAddress: s.setConnectionAddress(bytes(column)); break;
        case CollectTime1:
        case CollectTime2:
        case CollectTime3:
            // Empty time cells are skipped, so the times close up: with the first and third cells
            // filled, two times are stored, and cells() later shows them in the first and second
            // columns.
            if (!cell(column).isEmpty())
                times.push_back(records::timeTextToMinutes(bytes(column)));
            break;
        // Text that is not a whole number, including an empty cell, gives 0.
        case Interval: s.setInterval(cell(column).trimmed().toInt()); break;
        case Offset: s.setOffset(cell(column).trimmed().toInt()); break;
        case MaxConnectionTime: s.setMaxCommunicationTime(bytes(column)); break;
        case DefaultDc: s.setDefaultDataCollector(bytes(column)); break;
        case Template: s.setTemplateName(bytes(column)); break;
        case Latitude: s.setLatitude(bytes(column)); break;
        case Longitude: s.setLongitude(bytes(column)); break;
        case BagId: s.setBagId(bytes(column)); break;
        case Street: s.setAddress(cell(column)); break;
        case ZipCode: s.setPostalCode(cell(column)); break;
        case City: s.setCity(cell(column)); break;
        case PhotoName: s.setPicture(cell(column)); break;
        case OverviewTofName: s.setOverviewTofName(cell(column)); break;
        case XmlExport: s.setXmlExport(bytes(column)); break;
        case CommunicationWarning: s.setCommunicationWarning(bytes(column)); break;
        case CommunicationAlarm: s.setCommunicationAlarm(bytes(column)); break;
        // PROTOCOL ends up here as well; it was already set before the loop.
        default: break;
        }
    }
    // Stops the build if the time columns are moved apart or their number changes, since cells()
    // computes its index from their distance to CollectTime1.
    static_assert(CollectTime3 - CollectTime1 + 1 == collectTimeColumns, "three time columns");
    // Passed on once after the loop, even when empty, so that clearing all three cells reaches the
    // station.
    s.setDataCollectTimes(times);
}

const QVector<fieldcheck::Rule> &StationColumns::rules()
{
    using fieldcheck::Rule;
    namespace shared = stationfieldrules;
    // Built on the first call and kept for the rest of the run. The column names in the rules are
    // therefore in the language active at that moment, so translations need to be installed before
    // then.
    static const QVector<Rule> table = [] {
        const QStringList names = translatedHeaders();
        QVector<Rule> rules;
        // Each pass must add exactly one rule, because read() picks a rule by column number. A
        // case that added none would give the later columns their neighbour's rule.
        for (int column = 0; column < ColumnCount; ++column) {
            const QString name = names.at(column);
            switch (column) {
            case RtuName: {
                // An empty name removes the station from the list.
                Rule rule = shared::name(name);
                // Changes only this local copy of the shared name rule.
                rule.required = false;
                rules << rule;
                break;
            }
            case Group:
                rules << shared::group(name);
                break;
            case RtuId:
                rules << shared::rtuIdCell(name);
                break;
            case ScadaId:
                rules << shared::scadaId(name);
                break;
            case Password:
                rules << shared::password(name);
                break;
            case InitString:
                rules << shared::initString(name);
                break;
            case BaudRate:
                rules << shared::baudrate(name);
                break;
            case DataBits:
                rules << shared::databits(name);
                break;
            case StopBits:
                rules << shared::stopbits(name);
                break;
            case CollectTime1:
            case CollectTime2:
            case CollectTime3:
                rules << shared::collectTime(name);
                break;
            case Interval:
                rules << shared::interval(name);
                break;
            case MaxConnectionTime:
                rules << shared::maxConnectionTime(name);
                break;
            case Offset:
                rules << shared::offset(name);
                break;
            case Latitude:
                rules << shared::latitude(name);
                break;
            case Longitude:
                rules << shared::longitude(name);
                break;
            default:
                rules << Rule::text(name, -1);
                break;
            }
        }
        return rules;
    }();
    return table;
}

// Appends a message for each problem found and returns true when it added none. The station is not
// changed.
bool StationColumns::validate(const StationConfiguration &s, QStringList &errors,
                              const StationConfiguration *held)
{
    // The list may already hold messages from the caller, so success is judged by growth and not
    // by emptiness.
    const int before = errors.size();
    // Each check passes an accessor for its field; when fieldcheck::typed() answers false, no
    // message is added for that field.
    const auto typed = [held, &s](auto field) { return fieldcheck::typed(s, held, field); };
    const QString address = fromLatin1(s.connectionAddress());
    // An empty address is accepted here, and connectionAddressError() would refuse it.
    if (!address.isEmpty() &&
        typed([](const StationConfiguration &c) { return c.connectionAddress(); })) {
        const QString error = connectionAddressError(address);
        if (!error.isEmpty())
            errors << error;
    }
    if (typed([](const StationConfiguration &c) { return c.name(); })) {
        if (s.name().contains(QLatin1Char('/')))
            errors << tr("Invalid character in Name: ") + QStringLiteral("/\n");
        if (s.name().contains(QLatin1Char('\\')))
            errors << tr("Invalid character in Name: ") + QStringLiteral("\\\n");
    }
    // A missing SCADA ID is accepted while the name is empty too, as an empty name marks a station
    // for removal.
    if (s.scadaId().empty() && !s.name().isEmpty() &&
        typed([](const StationConfiguration &c) { return c.scadaId(); }))
        errors << tr("Scada Id should not be empty") + QLatin1Char('\n');
    // Counts as an error like the others and makes the result false; the group name itself is not
    // shortened here.
    if (s.groupName().size() > stationfieldrules::longestGroupPath &&
        typed([](const StationConfiguration &c) { return c.groupName(); }))
        errors << tr("Groupname too long; will be truncated to 30 characters\n");
    const QString warning = fromLatin1(s.communicationWarning());
    // Both parts need two digits: "01:30" passes and "1:30" does not.
    static const QRegularExpression warningPattern(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
    if (!warning.isEmpty() && !warningPattern.match(warning).hasMatch() &&
        typed([](const StationConfiguration &c) { return c.communicationWarning(); }))
        errors << tr("Error in Communication warning [hh:MM]\n");
    const QString t3 = fromLatin1(s.option("IEC104T3"));
    // The word LOGGER is accepted in any mix of upper and lower case instead of a number.
    if (!t3.isEmpty() && t3.compare(QLatin1String("LOGGER"), Qt::CaseInsensitive) != 0 &&
        typed([](const StationConfiguration &c) { return c.option("IEC104T3"); })) {
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        bool ok = false;
        const int seconds = t3.toInt(&ok);
        // The digit pattern refuses signs and blanks, so "-5" and "+5" fail even though toInt()
        // reads them. ok catches numbers too large for an int, and the limit refuses, for example,
        // 90000.
        if (!digits.match(t3).hasMatch() || !ok || seconds > maxIec104T3)
            errors << tr("Error in IEC104 T3 [LOGGER/0..86400]\n");
    }
    return errors.size() == before;
}

} // namespace konfex
