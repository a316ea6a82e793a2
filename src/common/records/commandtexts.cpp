// Copyright (c) Vistrel developers
#include "records/commandtexts.h"

#include "records/autoreportentry.h"
#include "records/fieldjoiner.h"

#include <QDateTime>

namespace records {

namespace {

// Builds short command texts, report names and time stamps, and takes the station number out of a
// tag reference. The two command builders join their parts with "|" through FieldJoiner and add
// the prefix only afterwards. deltaStampText() alone carries state between calls, in the caller's
// PreviousStamp, so a series needs its own one and must pass its stamps in the order they are
// written.
constexpr char commandRecordName[] = "command";

} // namespace

QString sutCommandText(const QString &first, const QString &second, const QString &third,
                       QString *errorMessage)
{
    FieldJoiner parts(commandRecordName, QStringLiteral("|"));
    parts.add(first, "first part").add(second, "second part");
    if (!third.isEmpty())
        parts.add(third, "third part");
    const QString text = parts.text(errorMessage);
    // Putting the prefix before a null text would give a non-null "SUT~" and hide the failure, so
    // null is passed on as it is.
    return text.isNull() ? text : QStringLiteral("SUT~") + text;
}

QString setpCommandText(const QString &first, const QString &second, const QString &third,
                        QString *errorMessage)
{
    FieldJoiner parts(commandRecordName, QStringLiteral("|"));
    parts.add(first, "first part").add(second, "second part").add(third, "third part");
    const QString text = parts.text(errorMessage);
    return text.isNull() ? text : QStringLiteral("SETP~") + text;
}

std::string reportEntryQualifiedName(const AutoReportEntry &entry, const std::string &userName,
                                     const std::string &firstChoice,
                                     const std::string &secondChoice)
{
    std::string who = "AUTO";
    if (entry.type() == "ALL")
        who = "ALL";
    else if (entry.type() == "USER")
        who = userName.empty() ? std::string("USER") : userName;
    const std::string &what = firstChoice.empty() ? secondChoice : firstChoice;
    return who + '_' + what + '_' + entry.name();
}

QString deltaStampText(const QDateTime &moment, PreviousStamp &previous)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Each level keeps what it writes; the levels below it are written and kept as well.
    QString format;
    // The first difference, from year down to minute, decides the length: after 14:20:10, the
    // moment 14:25:07 of the same day gives "2507".
    if (date.year() != previous.year) {
        previous.year = date.year();
        format = QStringLiteral("yyyyMMddHHmmss");
    } else if (date.month() != previous.month) {
        format = QStringLiteral("MMddHHmmss");
    } else if (date.day() != previous.day) {
        format = QStringLiteral("ddHHmmss");
    } else if (time.hour() != previous.hour) {
        format = QStringLiteral("HHmmss");
    } else if (time.minute() != previous.minute) {
        format = QStringLiteral("mmss");
    } else {
        // Nothing is stored here, as all five kept values already equal those of this moment.
        return time.toString(QStringLiteral("ss"));
    }
    previous.month = date.month();
    previous.day = date.day();
    previous.hour = time.hour();
    previous.minute = time.minute();
    return moment.toString(format);
}

int stationNumberOfReference(const std::string &reference)
{
    // A text that is no number reads as 0 and so ends in the -1 below.
    const int value = QString::fromStdString(reference).toInt();
    if (value <= 0)
        return -1;
    // Whole division drops the tag's own number: 120034 gives station 12, while 9999 gives 0 and
    // therefore -1.
    const int station = value / records::referencesPerStation;
    return station >= 1 ? station : -1;
}

} // namespace records
