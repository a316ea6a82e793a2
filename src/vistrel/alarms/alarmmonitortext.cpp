// Copyright (c) Vistrel developers
#include "alarms/alarmmonitortext.h"

#include "core/wallclockstamp.h"
#include "trend/trend.h"
#include "trend/trendsample.h"

#include <QCoreApplication>
#include <QMap>

namespace alarmmonitortext {
namespace {

// Translates the texts of the alarm monitor into lines, report rows and curve samples, and builds
// the period and filter for a report. The functions keep nothing between calls. Within one call,
// reportRows and readLogCurve carry the stamp from record to record, because a later record may
// send only its changed end, so their records have to stay in order. shownStamp formats the stamps
// of both the log and the report.
constexpr int labelWidth = 5;
constexpr int stampLength = 14;
constexpr int logFields = 3;
constexpr int reportFields = 4;
constexpr int textValueLength = 10;
constexpr int daysBefore = 3;
constexpr int periodDaysBefore = 6;
constexpr int periodDaysAfter = 3;
constexpr int millisecondDigits = 3;
constexpr int longStamp = 17;

int numberOf(const QString &text)
{
    // Text that is no number gives 0, which programmingLines relies on for records without a
    // number.
    return text.toInt();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("AlarmMonitorWidget", text);
}

} // namespace

QVector<ProgrammingLine> programmingLines(const QString &text)
{
    QVector<ProgrammingLine> lines;
    // Splitting an empty text still gives one empty record, so the result then holds one line with
    // a dashed label.
    const QStringList records = text.split(QLatin1Char('|'));
    lines.reserve(records.size());
    for (const QString &record : records) {
        ProgrammingLine line;
        QString numberText;
        QString stateText;
        // The parts are optional from the front: "text", "number;text" or "number;state;text".
        // Only the first two semicolons separate; later ones stay in the text.
        const int first = record.indexOf(QLatin1Char(';'));
        if (first < 0) {
            line.text = record;
        } else {
            numberText = record.left(first);
            const int second = record.indexOf(QLatin1Char(';'), first + 1);
            if (second < 0) {
                line.text = record.mid(first + 1);
            } else {
                stateText = record.mid(first + 1, second - first - 1);
                line.text = record.mid(second + 1);
            }
        }
        const int number = numberOf(numberText);
        line.state = numberOf(stateText);
        // The number is right-aligned in five places: 12 becomes three spaces, "12" and three more
        // spaces. A missing number or 0 gets the dashes, and a negative one leaves the label
        // unset.
        if (number > 0)
            line.label = QStringLiteral("%1   ").arg(number, labelWidth);
        else if (number == 0)
            line.label = QStringLiteral("-----   ");
        lines.append(line);
    }
    return lines;
}

QVector<ProgrammingLine> logLines(const QString &text)
{
    QVector<ProgrammingLine> lines;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // This also drops the empty record behind a closing semicolon.
        if (fields.size() < logFields)
            continue;
        ProgrammingLine line;
        // A stamp that cannot be read leaves its place empty, but the line is still shown.
        line.text = shownStamp(fields.at(0)) + QLatin1String(" - ") + fields.at(1);
        line.state = numberOf(fields.at(2));
        lines.append(line);
    }
    return lines;
}

bool readStamp(const QString &stamp, QDate *date, QTime *time)
{
    // The stamp has to be complete, as in "20240305143000". With another length the outputs are
    // not touched; with the right length they are written even when the result is false, so use
    // them only after true.
    if (stamp.size() != stampLength)
        return false;
    *date = QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd"));
    *time = QTime::fromString(stamp.mid(8), QStringLiteral("HHmmss"));
    return date->isValid() && time->isValid();
}

QString shownStamp(const QString &stamp)
{
    QDate date;
    QTime time;
    // "20240305143000" is shown as "05-03-2024 14:30:00". The empty result marks an unreadable
    // stamp, and reportRows skips the record on it.
    if (!readStamp(stamp, &date, &time))
        return {};
    return date.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

QDateTime localMoment(const QDate &date, const QTime &time)
{
    return wallclock::localMoment(date, time);
}

QString actionText(const QString &code, const QString &description)
{
    if (code.isEmpty())
        return {};
    // The length is tested before the number, because a code of ten or more digits means a
    // destination here and not an action number.
    if (code.size() >= textValueLength)
        return tr("Sent to");
    bool isNumber = false;
    const int value = code.toInt(&isNumber);
    // A short code that is no number counts as dropped, just as 0 does, while an unknown number
    // gives no text.
    if (!isNumber)
        return tr("Dropped");
    switch (value) {
    case 0:
        return tr("Dropped");
    case 1:
        // Code 1 covers both cases; only the start of the description tells an acknowledgement
        // from an active alarm.
        return description.startsWith(QLatin1String("Bevestigd:")) ? tr("Acknowlegded")
                                                                   : tr("Active");
    case 2:
        return tr("Acknowlegded");
    default:
        return {};
    }
}

QVector<ReportRow> reportRows(const QString &text)
{
    QVector<ReportRow> rows;
    QString running;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        QStringList fields = record.split(QLatin1Char('|'));
        // Missing fields are filled with empty texts, so the fixed positions below can be read for
        // any record.
        while (fields.size() < reportFields)
            fields.append(QString());
        const QString &part = fields.at(0);
        if (part.size() <= stampLength) {
            // A short part carries only the trailing digits that changed since the last record.
            const int keep = stampLength - part.size();
            // After "20240305143000" the part "4512" keeps ten characters and gives
            // "20240305144512". If the first record is already short, spaces fill the front, and
            // the stamp is refused below until the missing digits arrive. An empty part repeats
            // the last stamp.
            running = running.left(keep).leftJustified(keep, QLatin1Char(' ')) + part;
        }
        const QString shown = shownStamp(running);
        if (shown.isEmpty())
            continue;
        rows.append({shown, actionText(fields.at(2), fields.at(1)), fields.at(1), fields.at(3)});
    }
    return rows;
}

ReportPeriod analysisPeriod(const QDateTime &moment, const QDateTime &now)
{
    // Without a valid moment the period is laid around three days ago, so that its end, three days
    // later, is now.
    const QDateTime around = moment.isValid() ? moment : now.addDays(-daysBefore);
    ReportPeriod period;
    // For 10 June 15:00 the period starts on 4 June at midnight and ends on 13 June at 15:00,
    // unless today ends earlier.
    period.begin = QDateTime(around.date().addDays(-periodDaysBefore), QTime(0, 0));
    period.end = around.addDays(periodDaysAfter);
    // The last millisecond of today is the latest end, so the period does not run into days still
    // to come.
    const QDateTime endOfToday(now.date(), QTime(23, 59, 59, 999));
    if (endOfToday < period.end)
        period.end = endOfToday;
    return period;
}

QStringList reportFilter(const QString &key, const QDateTime &begin, const QDateTime &end)
{
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    QStringList filter{QLatin1String("BeginDate|") + begin.toString(format),
                       QLatin1String("EndDate|") + end.toString(format)};
    QString station;
    QString metaTag;
    QString item;
    QString subItem;
    const int dot = key.indexOf(QLatin1Char('.'));
    // "12.AB" gives station 12 and meta tag AB; "12.3.4" gives station 12, item 3 and subitem 4.
    // Further dots stay in the subitem. A key without a dot, or starting with one, filters on the
    // dates only.
    if (dot > 0) {
        station = key.left(dot);
        const QString rest = key.mid(dot + 1);
        const int restDot = rest.indexOf(QLatin1Char('.'));
        if (restDot > 0) {
            item = rest.left(restDot);
            subItem = rest.mid(restDot + 1);
        } else {
            metaTag = rest;
        }
    }
    const std::pair<const char *, QString> items[] = {
        {"LokRef|", station}, {"MetaTag|", metaTag}, {"Item|", item}, {"SubItem|", subItem}};
    for (const auto &[name, value] : items) {
        // Parts the key does not name are left out instead of being sent as empty conditions.
        if (!value.isEmpty())
            filter.append(QLatin1String(name) + value);
    }
    return filter;
}

void readLogCurve(const QString &samples, Trend &curve, QMap<QDateTime, QString> &logTexts)
{
    // Each part of the stamp keeps its value until a shorter stamp of a later sample sets it.
    int parts[7] = {0, 0, 0, 0, 0, 0, 0}; // year, month, day, hour, minute, second, millisecond
    const QStringList list = samples.split(QLatin1Char(';'));
    for (const QString &sample : list) {
        const QStringList fields = sample.split(QLatin1Char('|'));
        if (fields.size() < 2)
            continue;
        const QString &stamp = fields.at(0);
        const int length = stamp.size();
        // The parts a stamp of each length carries, counted from the end of "yyyyMMddHHmmss".
        int first = -1;
        // The length tells where the stamp starts: "4512" has four digits and sets minute 45 and
        // second 12, and the larger parts keep their values. A stamp of another length changes
        // none of these parts, and the sample takes the last moment.
        switch (length) {
        case 2: first = 5; break;
        case 4: first = 4; break;
        case 6: first = 3; break;
        case 8: first = 2; break;
        case 10: first = 1; break;
        case stampLength:
        case longStamp: first = 0; break;
        default: break;
        }
        if (first >= 0) {
            int position = 0;
            for (int part = first; part <= 5; ++part) {
                // Only the year has four digits; `position` moves along so that a long stamp's
                // milliseconds follow directly behind the seconds.
                const int digits = part == 0 ? 4 : 2;
                parts[part] = stamp.mid(position, digits).toInt();
                position += digits;
            }
            if (length == longStamp)
                parts[6] = stamp.mid(position, millisecondDigits).toInt();
        }
        // A third field takes precedence over milliseconds in the stamp itself.
        if (fields.size() > 2)
            parts[6] = fields.at(2).toInt();
        // Milliseconds are not carried over: a sample that sends none gets 0, whatever the sample
        // before it had.
        const bool withMs = length == longStamp || fields.size() > 2;
        const QDate date(parts[0], parts[1], parts[2]);
        const QTime time(parts[3], parts[4], parts[5], withMs ? parts[6] : 0);
        // Until a full stamp has set year, month and day they are 0, which is no date, so such
        // samples are skipped. The parts they did set still count for later samples.
        if (!date.isValid() || !time.isValid())
            continue;
        const QDateTime moment = localMoment(date, time);
        const QString &value = fields.at(1);
        // A value of ten or more characters is a text and stays out of the curve, its range and
        // its first and last stamps. A second text at the same moment replaces the first.
        if (value.size() >= textValueLength) {
            logTexts.insert(moment, value);
            continue;
        }
        // A shorter value that is no number is stored as 0.
        const float number = value.toFloat();
        curve.extendReceivedRange(number);
        TrendSample stored;
        stored.stamp = moment;
        stored.timeText = moment.toString(QStringLiteral("HHmmss"));
        stored.value = number;
        curve.samplesByDay.insertFront(stored);
        // The samples may arrive in any order, so first and last are found by comparison. At equal
        // moments the sample stored first stays the last one.
        if (!curve.lastStamp.isValid() || moment > curve.lastStamp) {
            curve.lastSample = stored;
            curve.lastStamp = moment;
        }
        if (!curve.firstStamp.isValid() || moment < curve.firstStamp)
            curve.firstStamp = moment;
    }
}

} // namespace alarmmonitortext
