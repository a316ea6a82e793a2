// Copyright (c) Vistrel developers
#include "data/stationrecord.h"

#include "core/fieldcheck.h"
#include "data/rtuidtext.h"
#include "data/stationfieldrules.h"
#include "records/csvline.h"
#include "records/recordtext.h"

#include <QRegularExpression>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum Column {
    RecordNumberColumn,
    NameColumn,
    RtuIdColumn,
    TemplateColumn = 21,
    GroupColumn = 22,
    AlarmCodeColumn = 23,
    LatitudeColumn = 24,
    LongitudeColumn = 25,
    InitStringColumn = 26,
    ColumnCount = 38, // CLOSING_0 follows; it carries no member
};

const QString closing = QStringLiteral("0\r\n");
const QChar comma = QLatin1Char(',');
const QChar doubleQuote = QLatin1Char('"');
constexpr int lowestNodeNumber = 0;
constexpr int highestNodeNumber = 255;
constexpr int highestPort = 65535;
constexpr int longestT3 = 86400;

} // namespace

// A friend of the record, so that the table may name its private members.
struct StationRecordColumns
{
    /// A column of the line: its header in the station list files and the text member it
    /// carries. Quoted columns are also put in double quotes when they hold ";".
    struct TextColumn
    {
        const char *header = nullptr;
        QString StationRecord::*member = nullptr;
        bool quoted = false;
    };

    static const std::array<TextColumn, ColumnCount> &all()
    {
        using R = StationRecord;
        static const std::array<TextColumn, ColumnCount> columns = {{
            {"RECORDNR"},
            {"RTUNAME", &R::m_name, true},
            {"RTU ID"},
            {"RTU CODE", &R::m_rtuCode},
            {"PHONENUMBER", &R::m_phoneNumber, true},
            {"PLC TYPE", &R::m_protocol},
            {"CONNECTION TYPE", &R::m_connectionType},
            {"BAUDRATE", &R::m_baudrate},
            {"DATABITS", &R::m_databits},
            {"STOPBITS", &R::m_stopbits},
            {"PARITY", &R::m_parity},
            {"HISTDATACOLLECT TIME 1", &R::m_connectionTime1},
            {"HISTDATACOLLECT TIME 2", &R::m_connectionTime2},
            {"HISTDATACOLLECT TIME 3", &R::m_connectionTime3},
            {"INTERVAL", &R::m_interval},
            {"OFFSET", &R::m_offset},
            {"MAX CONNECTION TIME", &R::m_maxConnectionTime},
            {"DEFAULT DC", &R::m_defaultDc},
            {"IPADDRESS", &R::m_ipAddress},
            {"USERNAME", &R::m_userName},
            {"PASSWORD", &R::m_password},
            {"TEMPLATE", &R::m_templateName},
            {"GROUP", &R::m_group},
            {"REGION", &R::m_alarmCode},
            {"LATITUDE", &R::m_latitude, true},
            {"LONGITUDE", &R::m_longitude, true},
            {"INITSTRING", &R::m_initString, true},
            {"BAG_ID", &R::m_bagId},
            {"STREET", &R::m_street, true},
            {"ZIPCODE", &R::m_zipCode},
            {"CITY", &R::m_city},
            {"PHOTONAME", &R::m_photoName},
            {"SCADA ID", &R::m_scadaId},
            {"OVERVIEW TOFNAME", &R::m_overviewTofName},
            {"IEC104T3", &R::m_iec104T3},
            {"XMLEXPORT", &R::m_xmlExport},
            {"COMMUNICATION_WARNING", &R::m_communicationWarning},
            {"COMMUNICATION_ALARM", &R::m_communicationAlarm},
        }};
        return columns;
    }
};

namespace {

using TextColumn = StationRecordColumns::TextColumn;

// A quoted column is also quoted when it holds ";", as the server's reader expects; every
// column is quoted, its quotes doubled, when it holds a comma, a quote or a line break, so that
// the list files read back what they hold. Validation keeps such texts off the wire.
QString quotedWhenNeeded(const QString &text, bool quoted)
{
    return records::csvField(text, quoted && text.contains(QLatin1Char(';')));
}

const QString &octet()
{
    static const QString pattern = QStringLiteral(R"(([01]?\d\d?|2[0-4]\d|25[0-5]))");
    return pattern;
}

bool isIpv4Address(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A%1\\.%1\\.%1\\.%1\\z").arg(octet()));
    return pattern.match(text).hasMatch();
}

// A port is a number from 0 to 65535 written without leading zeros.
bool isPort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral(R"(\A(0|[1-9]\d{0,4})\z)"));
    return digits.match(text).hasMatch() && text.toInt() <= highestPort;
}

bool isAddressWithPort(const QString &text)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    return colon > 0 && isIpv4Address(text.left(colon)) && isPort(text.mid(colon + 1));
}

bool isColonAndPort(const QString &text)
{
    return text.startsWith(QLatin1Char(':')) && isPort(text.mid(1));
}

} // namespace

void StationRecord::setNodeNumber(int number)
{
    m_nodeNumber = number < lowestNodeNumber || number > highestNodeNumber ? 0 : number;
}

QString StationRecord::unquote(const QString &text)
{
    return records::unquote(text);
}

QString StationRecord::rtuIdColumn() const
{
    // The column as it came is written back while nothing it holds was changed, so that a
    // suffix the members cannot hold (a node number of 300, a type "x2") survives.
    if (m_rtuIdRead && m_protocol == m_rtuIdProtocol &&
        decodeRtuId(m_rtuIdText, m_protocol) ==
            RtuIdParts{m_plantNumber, m_type, m_nodeNumber, m_stationPassword})
        return m_rtuIdText;
    return rtuidtext::text(m_plantNumber, m_protocol, QString::number(m_type),
                           QString::number(m_nodeNumber), m_stationPassword,
                           rtuidtext::Password::Written);
}

QString StationRecord::templateColumn() const
{
    // The last point: ".pump" gets its extension once, and ".pump.CSV" read back keeps it
    // rather than growing another one on every save.
    const int point = m_templateName.lastIndexOf(QLatin1Char('.'));
    if (m_templateName.isEmpty() || point > 0)
        return m_templateName;
    const bool luma = m_protocol.compare(QLatin1String("LUMA"), Qt::CaseInsensitive) == 0;
    return m_templateName + (luma ? QStringLiteral(".ATF") : QStringLiteral(".CSV"));
}

QString StationRecord::toCsvLine() const
{
    const auto &columns = StationRecordColumns::all();
    QString line;
    for (int index = 0; index < ColumnCount; ++index) {
        const TextColumn &column = columns.at(std::size_t(index));
        if (index == RecordNumberColumn)
            line += QString::number(m_recordNumber);
        else if (index == RtuIdColumn)
            line += quotedWhenNeeded(rtuIdColumn(), false);
        else if (index == TemplateColumn)
            line += quotedWhenNeeded(templateColumn(), false);
        else
            line += quotedWhenNeeded(this->*column.member, column.quoted);
        line += comma;
    }
    return line + closing;
}

QStringList StationRecord::columnTexts() const
{
    const auto &columns = StationRecordColumns::all();
    QStringList texts;
    texts.reserve(ColumnCount);
    for (int index = 0; index < ColumnCount; ++index) {
        const TextColumn &column = columns.at(std::size_t(index));
        if (index == RecordNumberColumn)
            texts.append(QString::number(m_recordNumber));
        else if (index == RtuIdColumn)
            texts.append(rtuIdColumn());
        else
            texts.append(this->*column.member);
    }
    return texts;
}

void StationRecord::setColumnTexts(const QStringList &texts)
{
    const auto &columns = StationRecordColumns::all();
    m_recordNumber = texts.value(RecordNumberColumn).toInt();
    for (int index = 0; index < ColumnCount; ++index) {
        const TextColumn &column = columns.at(std::size_t(index));
        if (column.member)
            this->*column.member = texts.value(index);
    }
    // The suffix of the RTU ID means what the protocol, set above, says it means.
    m_type = 0;
    m_nodeNumber = 0;
    m_stationPassword.clear();
    setRtuIdColumn(texts.value(RtuIdColumn));
}

QString StationRecord::emptyCsvLine() const
{
    return QString::number(m_recordNumber) + QString(ColumnCount, comma) + closing;
}

bool StationRecord::fromCsvLine(const QString &line)
{
    QStringList fields = records::splitCsvLine(line);
    for (QString &field : fields)
        field = records::csvFieldText(field);
    bool isNumber = false;
    const int recordNumber = fields.value(RecordNumberColumn).toInt(&isNumber);
    // Without the columns up to GROUP every later column would be read from the wrong place.
    if (!isNumber || fields.size() <= GroupColumn)
        return false;

    const auto &columns = StationRecordColumns::all();
    m_recordNumber = recordNumber;
    QString suffix;
    for (int index = 0; index < fields.size() && index < ColumnCount; ++index) {
        const TextColumn &column = columns.at(std::size_t(index));
        // Latitude and longitude come as a pair.
        if (index == LatitudeColumn && fields.size() <= LongitudeColumn)
            break;
        if (index == RtuIdColumn)
            readRtuId(fields.at(index), &suffix);
        else if (column.member)
            this->*column.member = fields.at(index);
    }
    readSuffix(suffix);
    keepRtuIdText(fields.at(RtuIdColumn));
    return true;
}

void StationRecord::setRtuIdColumn(const QString &column)
{
    QString suffix;
    readRtuId(column, &suffix);
    readSuffix(suffix);
    keepRtuIdText(column);
}

void StationRecord::keepRtuIdText(const QString &column)
{
    m_rtuIdText = column;
    m_rtuIdProtocol = m_protocol;
    m_rtuIdRead = true;
}

// The plant number and the text after the first "/" behind it. A bracketed plant number ends
// at its "]"; a bare one at a ":" that comes before any "/" (a port, dropped). Everything after
// the "/" is the suffix, ":" and "/" included, so that any password the writer puts there
// reads back.
void StationRecord::readRtuId(const QString &column, QString *suffix)
{
    QString text = column.trimmed();
    const QChar slash = QLatin1Char('/');
    if (text.startsWith(QLatin1Char('['))) {
        text.remove(0, 1);
        const int bracket = text.indexOf(QLatin1Char(']'));
        if (bracket > 0) {
            const QString rest = text.mid(bracket + 1);
            if (rest.startsWith(slash) && rest.size() > 1)
                *suffix = rest.mid(1);
            text.truncate(bracket);
        }
        m_plantNumber = text;
        return;
    }
    const int slashAt = text.indexOf(slash);
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon > 0 && (slashAt < 0 || colon < slashAt)) {
        text.truncate(colon);
    } else if (slashAt > 0) {
        *suffix = text.mid(slashAt + 1);
        text.truncate(slashAt);
    }
    m_plantNumber = text;
}

StationRecord::RtuIdParts StationRecord::decodeRtuId(const QString &column, const QString &protocol)
{
    StationRecord decoded;
    decoded.m_protocol = protocol;
    decoded.setRtuIdColumn(column);
    return {decoded.m_plantNumber, decoded.m_type, decoded.m_nodeNumber, decoded.m_stationPassword};
}

// What follows the plant number is the type, the node number or the password, by protocol.
void StationRecord::readSuffix(const QString &suffix)
{
    if (suffix.isEmpty())
        return;
    static const QStringList nodeProtocols = {QStringLiteral("LOGIMAC"), QStringLiteral("MODBUS"),
                                              QStringLiteral("COMLI"), QStringLiteral("MJKCOMLI")};
    if (m_protocol == QLatin1String("SMCOMLI"))
        m_type = suffix.toInt();
    else if (nodeProtocols.contains(m_protocol))
        setNodeNumber(suffix.toInt());
    else
        m_stationPassword = suffix;
}

bool StationRecord::phoneNumberValid() const
{
    bool valid = true;
    if (m_connectionType == QLatin1String("MODEM")) {
        static const QRegularExpression modem(QStringLiteral(R"(\A[\+|\-|,|0-9|\s]{1,14}\z)"));
        valid = m_phoneNumber.isEmpty() || modem.match(m_phoneNumber).hasMatch();
    } else if (m_connectionType == QLatin1String("TCPIP")) {
        if (m_phoneNumber.contains(QLatin1Char('.'))) {
            const bool withPort =
                m_protocol == QLatin1String("LUMA") || m_phoneNumber.contains(QLatin1Char(':'));
            valid = withPort ? isAddressWithPort(m_phoneNumber) : isIpv4Address(m_phoneNumber);
        } else if (!m_phoneNumber.isEmpty()) {
            valid = isColonAndPort(m_phoneNumber);
        }
    }
    return valid;
}

// The line has no escape: a double quote in any column, or a comma in a column that is not
// quoted, shifts every later column of the line the server reads.
void StationRecord::validateColumnTexts(QString &errors, const StationRecord *held) const
{
    using R = StationRecord;
    const auto check = [&errors, held, this](QString R::*member, const char *header, bool quoted) {
        if (!fieldcheck::typed(*this, held, member))
            return;
        const QString &text = this->*member;
        if (text.contains(doubleQuote))
            errors += tr("Invalid character \" in %1\n").arg(QLatin1String(header));
        if (!quoted && text.contains(comma))
            errors += tr("Invalid character , in %1\n").arg(QLatin1String(header));
    };
    for (const TextColumn &column : StationRecordColumns::all()) {
        if (column.member)
            check(column.member, column.header, column.quoted);
    }
    check(&R::m_plantNumber, "RTU ID", false);
    check(&R::m_stationPassword, "RTU ID", false);
    // A plant number holding "/", ":" or "]" would come back as another station.
    if (!m_plantNumber.isEmpty() && fieldcheck::typed(*this, held, &R::m_plantNumber) &&
        decodeRtuId(rtuIdColumn(), m_protocol).plantNumber != m_plantNumber)
        errors += tr("Error in RTU ID\n");
}

const fieldcheck::Rule &StationRecord::columnRule(int column)
{
    namespace shared = stationfieldrules;
    using R = StationRecord;
    using Shared = fieldcheck::Rule (*)(const QString &);
    static const std::pair<QString R::*, Shared> sharedColumns[] = {
        {&R::m_name, shared::name},
        {&R::m_group, shared::group},
        {&R::m_scadaId, shared::scadaId},
        {&R::m_password, shared::password},
        {&R::m_initString, shared::initString},
        {&R::m_connectionTime1, shared::collectTime},
        {&R::m_connectionTime2, shared::collectTime},
        {&R::m_connectionTime3, shared::collectTime},
        {&R::m_interval, shared::interval},
        {&R::m_offset, shared::offset},
        {&R::m_maxConnectionTime, shared::maxConnectionTime},
        {&R::m_baudrate, shared::baudrate},
        {&R::m_databits, shared::databits},
        {&R::m_stopbits, shared::stopbits},
        {&R::m_latitude, shared::latitude},
        {&R::m_longitude, shared::longitude},
    };
    // Built once: a table of stations asks per cell.
    static const std::vector<fieldcheck::Rule> rules = [] {
        std::vector<fieldcheck::Rule> table;
        for (int index = 0; index < ColumnCount; ++index) {
            const TextColumn &text = StationRecordColumns::all().at(std::size_t(index));
            const QString header = QLatin1String(text.header);
            // The server hands the other texts on in the trees and lists of every operator
            // display, which split at ";" and "|".
            fieldcheck::Rule rule = index == RtuIdColumn ? shared::rtuIdCell(header)
                                                         : fieldcheck::Rule::text(header, -1);
            for (const auto &[member, sharedRule] : sharedColumns) {
                if (text.member == member)
                    rule = sharedRule(header);
            }
            table.push_back(rule);
        }
        return table;
    }();
    static const fieldcheck::Rule anyText = fieldcheck::Rule::text(QString(), -1);
    return column >= 0 && column < ColumnCount ? rules.at(std::size_t(column)) : anyText;
}

void StationRecord::validateTravelling(QString &errors, const StationRecord *held) const
{
    const auto report = [&errors](const char *header, const QString &problem) {
        if (!problem.isEmpty())
            errors += tr("Error in %1\n").arg(fieldcheck::refusal(QLatin1String(header), problem));
    };
    const auto &columns = StationRecordColumns::all();
    for (int index = 0; index < ColumnCount; ++index) {
        const TextColumn &column = columns.at(std::size_t(index));
        if (!column.member || !fieldcheck::typed(*this, held, column.member))
            continue;
        fieldcheck::Rule rule = columnRule(index);
        if (column.member == &StationRecord::m_name) {
            // A slash or a backslash is told above in the record's own words. A line that keeps
            // its number needs a name; one without a number removes its station.
            rule.forbidden = fieldcheck::separators();
            rule.required = m_recordNumber > 0;
        } else if (column.member == &StationRecord::m_group) {
            rule.longest = -1; // told above
        }
        report(column.header, fieldcheck::problem(rule, this->*column.member));
    }
    using R = StationRecord;
    if (fieldcheck::typed(*this, held, &R::m_plantNumber))
        report("RTU ID", fieldcheck::problem(stationfieldrules::plantNumber({}), m_plantNumber));
    if (fieldcheck::typed(*this, held, &R::m_stationPassword))
        report("RTU ID", fieldcheck::problem(stationfieldrules::password({}), m_stationPassword));
}

bool StationRecord::validate(QString &errors, const StationRecord *held) const
{
    using R = StationRecord;
    const int lengthBefore = errors.size();
    // The number is checked by the connection type (and, over TCP/IP, the protocol): a type or
    // protocol typed over a stored number blocks only where it makes a good number wrong.
    const bool phoneTyped = fieldcheck::typed(*this, held, &R::m_phoneNumber) ||
                            (fieldcheck::typed(*this, held, &R::m_connectionType, &R::m_protocol) &&
                             held->phoneNumberValid());
    if (phoneTyped && !phoneNumberValid())
        errors += tr("Error in Phone number\n");
    if (fieldcheck::typed(*this, held, &R::m_name)) {
        for (const QChar character : {QLatin1Char('/'), QLatin1Char('\\')}) {
            if (m_name.contains(character))
                errors += tr("Invalid character in Name: ") + character + QLatin1Char('\n');
        }
    }
    if (!m_ipAddress.isEmpty() && !isIpv4Address(m_ipAddress) &&
        fieldcheck::typed(*this, held, &R::m_ipAddress))
        errors += tr("Error in IP Address\n");
    if (m_group.size() > stationfieldrules::longestGroupPath &&
        fieldcheck::typed(*this, held, &R::m_group))
        errors += tr("Groupname too long; will be truncated to 30 characters\n");
    static const QRegularExpression hoursMinutes(QStringLiteral(R"(\A[0-9]{2}:[0-9]{2}\z)"));
    if (!m_communicationWarning.isEmpty() &&
        !hoursMinutes.match(m_communicationWarning).hasMatch() &&
        fieldcheck::typed(*this, held, &R::m_communicationWarning))
        errors += tr("Error in Communication warning [hh:MM]\n");
    validateColumnTexts(errors, held);
    validateTravelling(errors, held);
    if (!m_iec104T3.isEmpty() && m_iec104T3.compare(QLatin1String("LOGGER"), Qt::CaseInsensitive) &&
        fieldcheck::typed(*this, held, &R::m_iec104T3)) {
        static const QRegularExpression digits(QStringLiteral(R"(\A\d{1,5}\z)"));
        if (!digits.match(m_iec104T3).hasMatch() || m_iec104T3.toInt() > longestT3)
            errors += tr("Error in IEC104 T3 [LOGGER/0..86400]\n");
    }
    return errors.size() == lengthBefore;
}

bool StationRecord::operator==(const StationRecord &other) const
{
    const auto tied = [](const StationRecord &r) {
        return std::tie(
            r.m_plantNumber, r.m_name, r.m_group, r.m_protocol, r.m_connectionType, r.m_phoneNumber,
            r.m_templateName, r.m_ipAddress, r.m_userName, r.m_password, r.m_bagId, r.m_scadaId,
            r.m_defaultDc, r.m_stationPassword, r.m_overviewTofName, r.m_baudrate, r.m_databits,
            r.m_stopbits, r.m_parity, r.m_connectionTime1, r.m_connectionTime2, r.m_connectionTime3,
            r.m_interval, r.m_offset, r.m_maxConnectionTime, r.m_rtuCode, r.m_alarmCode,
            r.m_initString, r.m_type, r.m_treeNumber2, r.m_treeNumber1, r.m_recordNumber,
            r.m_nodeNumber, r.m_longitude, r.m_latitude, r.m_treeList1, r.m_treeList2, r.m_iec104T3,
            r.m_xmlExport, r.m_communicationWarning, r.m_communicationAlarm, r.m_street, r.m_city,
            r.m_zipCode, r.m_photoName);
    };
    return tied(*this) == tied(other) && rtuIdColumn() == other.rtuIdColumn();
}
