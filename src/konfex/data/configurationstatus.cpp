// Copyright (c) Vistrel developers
#include "data/configurationstatus.h"

#include "data/dbmemory.h"
#include "wire/compression.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Status lists from the server become event messages, progress moves and a status per station.
// commandSpocStatus() unpacks and parses a list into m_records, then show() handles the records in
// order and calls the sinks that are set. The station statuses and the open action count outlast a
// list and answer the queries about failed and pending work, until clear() resets them.
const QString failedStatus = QStringLiteral("ERR");
const QString csvTemplates = QStringLiteral("CSV");
const QString lumaProtocol = QStringLiteral("LUMA");
constexpr int fieldsOfARecord = 4;
constexpr int statusField = 4;
constexpr int highestCompletionCode = 7;
// The enrol result of a tag list the server took over.
const QString tagsEnrolledResult = QStringLiteral("6");

// Positions of the four required fields in a record; the status is an optional fifth.
enum Field { StationNumber, Code, Text, Detail };

// The codes after which the server's work on an action is over, failed or done: the bar that
// followed it is completed.
bool endsTheAction(int code)
{
    static const int completions[] = {19, 29, 39};
    // Negative codes and 0 to 7 end the action, as do 19, 29 and 39, while 10, 20 and 30 leave it
    // running.
    return code <= highestCompletionCode ||
           std::find(std::begin(completions), std::end(completions), code) != std::end(completions);
}

} // namespace

ConfigurationStatus::ConfigurationStatus(const konfex::DBMemory &store, EventSink events,
                                         ProgressSink progress)
    : m_store(store)
    , m_events(std::move(events))
    , m_progress(std::move(progress))
{
    // The texts are translated once, here, so a translator installed later does not change them.
    fillStatusTexts();
}

void ConfigurationStatus::fillStatusTexts()
{
    // Keyed by string because enrol results may be letters as well as digits.
    m_enrolResultTexts = {
        {QStringLiteral("0"), tr("No error in STATION parameters. Data enrolled")},
        {QStringLiteral("1"), tr("Master error. No station type")},
        {QStringLiteral("2"), tr("Master error. Stationreference too high or low")},
        {QStringLiteral("6"), tr("No error TAG parameters master. Data enrolled")},
        {QStringLiteral("7"), tr("Master TAG parameters do not exist")},
        {QStringLiteral("A"), tr("Flow data enrolled")},
        {QStringLiteral("B"), tr("Master FLOW parameters do not exist")},
    };
    m_spocCodeTexts = {
        {10, tr("Request to add station received")},
        {20, tr("Request to update station received")},
        {30, tr("Request to remove station received")},
        {-11, tr("No SPOC directory for adding station")},
        {-12, tr("Error message received")},
        {-13, tr("No room in database to add station")},
        {-21, tr("No SPOC directory for updating station")},
        {-22, tr("Errormessage received when updating station")},
        {-31, tr("No SPOC directory for removing station")},
        {-32, tr("Errormessage received when removing station")},
        {3, tr("Station added by GUI")},
        {4, tr("Station removed by GUI")},
        {19, tr("Station added by Tarnel")},
        {29, tr("Station updated by Tarnel")},
        {39, tr("Station removed by Tarnel")},
    };
}

void ConfigurationStatus::commandSpocStatus(qint16 compression, const QByteArray &statusList)
{
    // A payload that cannot be unpacked gives an empty text: the old records go and nothing is
    // shown.
    const QString text = QString::fromLatin1(wire::unpackPayload(compression, statusList));
    m_records.clear();
    for (const QString &line : text.split(QLatin1Char(';'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        // This also drops the empty piece that a closing ";" leaves behind.
        if (fields.size() < fieldsOfARecord)
            continue;
        SpocStatus record;
        // A field that is no number becomes 0, which show() does not treat as a station.
        record.stationNumber = fields.at(StationNumber).toInt();
        record.code = fields.at(Code).toInt();
        record.text = fields.at(Text);
        record.detail = fields.at(Detail);
        // value() gives an empty status for a record of four fields, where at() would be out of
        // range.
        record.status = fields.value(statusField);
        m_records.append(record);
    }
    // Shown after the whole list is parsed, so m_records is complete when the sinks are called.
    for (const SpocStatus &record : qAsConst(m_records))
        show(record);
}

QString ConfigurationStatus::stationSuffix(int stationNumber) const
{
    if (stationNumber <= 0)
        return {};
    const QString name = m_store.knownStation(stationNumber).name();
    return name.isEmpty() ? QString() : tr("-> %1").arg(name);
}

// A result file is named after its time stamp, with the enrol result code after the first "_".
QString ConfigurationStatus::resultFileMessage(const SpocStatus &record, QString *code,
                                               QString *key) const
{
    const int underscore = record.text.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return {};
    *code = record.text.mid(underscore + 1);
    bool isNumber = false;
    // Going through a number drops leading zeros: "06" is looked up as "6", while "A" keeps its
    // own form.
    const int number = code->toInt(&isNumber);
    *key = isNumber ? QString::number(number) : *code;
    // An unknown code adds no text, so the message may be the station suffix alone, or empty.
    return m_enrolResultTexts.value(*key) + stationSuffix(record.stationNumber);
}

void ConfigurationStatus::addEvent(const QString &message)
{
    // Empty messages are dropped here, so show() can pass on its message without testing it.
    if (!message.isEmpty() && m_events)
        m_events(message);
}

void ConfigurationStatus::moveProgress(Progress move)
{
    if (m_progress)
        m_progress(move);
}

// Each record brings its own messages, each once, and only a record with a code of its own
// moves the progress display.
void ConfigurationStatus::show(const SpocStatus &record)
{
    // Fourteen digits at the start mark a result file, and this is tested before the station
    // number, which such a record may carry too.
    static const QRegularExpression resultFile(QStringLiteral(R"(\A\d{14})"));
    QString message;
    QString code;
    // Stays empty outside the result file branch, so ordinary station records cannot trigger
    // m_tagsEnrolled.
    QString resultKey;
    bool hasCode = false;
    if (resultFile.match(record.text).hasMatch()) {
        message = resultFileMessage(record, &code, &resultKey);
        // Without a "_" the code is empty and would convert to 0, which ends an action; this flag
        // prevents that.
        hasCode = record.text.contains(QLatin1Char('_'));
    } else if (record.stationNumber > 0) {
        const QString station = QString::number(record.stationNumber);
        // The latest record of a station wins: a later one with another status, even an empty one,
        // takes it off the failed list.
        m_stationStatus.insert(station, record.status);
        if (record.status == failedStatus)
            addEvent(tr("Station = %1 %2: %3").arg(station, record.status, tr("Timeout")) +
                     stationSuffix(record.stationNumber));
        // Code 0 only updates the status: no message of its own and no progress.
        if (record.code != 0) {
            hasCode = true;
            code = QString::number(record.code);
            message = record.text.isEmpty() ? m_spocCodeTexts.value(record.code)
                                            : tr("Station = %1 %2").arg(station, record.text);
            if (!message.isEmpty())
                message += stationSuffix(record.stationNumber);
            // A completing code such as 19 makes two moves, this step and then the finish below.
            moveProgress(Progress::Step);
        }
    } else {
        // Without a station the code field is no action code but the number of active stations, so
        // hasCode stays false.
        message = tr("Gui SPOC number active stations: ") + QString::number(record.code);
        m_openActionCount = record.code;
    }
    addEvent(message);
    // A code that is no number counts as 0: the action is over.
    if (hasCode && endsTheAction(code.toInt()))
        moveProgress(Progress::Finish);
    // What the program kept of the station's tags is older than what the server now holds.
    if (resultKey == tagsEnrolledResult && record.stationNumber > 0 && m_tagsEnrolled)
        m_tagsEnrolled(record.stationNumber);
}

QString ConfigurationStatus::stationStatus(int stationNumber) const
{
    return m_stationStatus.value(QString::number(stationNumber));
}

int ConfigurationStatus::failedConfigurationCount() const
{
    return int(std::count(m_stationStatus.cbegin(), m_stationStatus.cend(), failedStatus));
}

bool ConfigurationStatus::configurationActionsPending() const
{
    // Failed stations count as pending too: no open actions and one station with "ERR" still give
    // true.
    return m_openActionCount + failedConfigurationCount() > 0;
}

QStringList ConfigurationStatus::failedConfigurationStations() const
{
    QStringList stations;
    for (auto it = m_stationStatus.cbegin(); it != m_stationStatus.cend(); ++it) {
        if (it.value() == failedStatus)
            stations.append(it.key());
    }
    return stations;
}

QStringList ConfigurationStatus::templatesForProtocol(const QString &protocol) const
{
    if (protocol.isEmpty())
        return {};
    const QString key = protocol.toUpper();
    const QMap<QString, QStringList> &templates = m_store.templates();
    // A protocol without templates of its own gets the CSV ones, or an empty list when there are
    // none either.
    if (!templates.contains(key))
        return templates.value(csvTemplates);
    QStringList names = templates.value(key);
    // LUMA is offered its own templates first and the CSV ones after them.
    if (key == lumaProtocol)
        names += templates.value(csvTemplates);
    return names;
}

void ConfigurationStatus::clear()
{
    // With the statuses and the count both gone, configurationActionsPending() is false until a
    // new list arrives.
    m_records.clear();
    m_stationStatus.clear();
    m_openActionCount = 0;
}
