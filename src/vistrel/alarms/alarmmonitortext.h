// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class Trend;
class QDate;
class QTime;

/// The texts of the alarm monitor's answers and requests, without widgets: programming lines,
/// log lines, report rows, the report filter and period, and the log curves of trend answers.
namespace alarmmonitortext {

/// One alarm programming line of answer 237 (type 0).
struct ProgrammingLine
{
    QString label; ///< "   12   ", "-----   " or empty; kept as the row's user data
    QString text;
    int state = 0;
};

/// One row of the alarm report (answer 322).
struct ReportRow
{
    QString stamp; ///< "dd-MM-yyyy HH:mm:ss"
    QString action;
    QString description;
    QString comment;
};

/// The period of an alarm report and what is asked for.
struct ReportPeriod
{
    QDateTime begin;
    QDateTime end;
};

QVector<ProgrammingLine> programmingLines(const QString &text);
/// Log lines ("dd-MM-yyyy HH:mm:ss - text") with their state, in the order of the answer.
QVector<ProgrammingLine> logLines(const QString &text);
/// The rows of a report answer; the trailing empty row is not among them.
QVector<ReportRow> reportRows(const QString &text);
QString actionText(const QString &code, const QString &description);
/// "yyyyMMddHHmmss" as date and time of day, without local time: a stamp in the hour the spring
/// clock change skips is read as its digits say. False when the digits are no date and time.
bool readStamp(const QString &stamp, QDate *date, QTime *time);
/// The stamp as "dd-MM-yyyy HH:mm:ss"; empty when it does not read.
QString shownStamp(const QString &stamp);
/// A local moment for the date and time; in the skipped hour, the moment an hour later.
QDateTime localMoment(const QDate &date, const QTime &time);
/// The first period of the analysis mode around `moment` (invalid: three days before now).
ReportPeriod analysisPeriod(const QDateTime &moment, const QDateTime &now);
/// The filter list of request 321 for the key ("007.FLOW", "007.ITEM.SUB").
QStringList reportFilter(const QString &key, const QDateTime &begin, const QDateTime &end);
/// Reads the samples of a log curve (reference with ":") into the curve; texts of 10 or more
/// characters go to `logTexts` under their stamp instead.
void readLogCurve(const QString &samples, Trend &curve, QMap<QDateTime, QString> &logTexts);

} // namespace alarmmonitortext
