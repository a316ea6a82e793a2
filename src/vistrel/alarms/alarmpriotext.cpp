// Copyright (c) Vistrel developers
#include "alarms/alarmpriotext.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Takes the ";" and "|" separated priority texts apart into structs and maps. readAnswer strips
// the header fields off the front with takeField and then splits what is left into alarms, while
// readStoredList has records alone and turns their levels into codes. Missing fields become empty
// strings through fieldAt, so a short record still gives an entry.
const QChar recordSeparator = QLatin1Char(';');
const QChar fieldSeparator = QLatin1Char('|');
constexpr int decimal = 10;

/// Takes the text before the first ";" off the front, only when that ";" is not the first
/// character (the server's header fields are never empty).
bool takeField(QString *rest, QString *field)
{
    const int end = rest->indexOf(recordSeparator);
    if (end < 1)
        return false;
    *field = rest->left(end);
    // The separator goes too, so the next call starts at the next field. When the call fails, both
    // strings keep their old contents.
    rest->remove(0, end + 1);
    return true;
}

QString fieldAt(const QStringList &fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

} // namespace

namespace alarmpriotext {

QMap<QString, QString> defaultNames()
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("AlarmPrioWidget", text);
    };
    // These keys are the full set of codes: applyNames renames entries but does not add any.
    return {{QStringLiteral("A"), tr("High urgency (A)")},
            {QStringLiteral("B"), tr("No urgency (B)")},
            {QStringLiteral("C"), tr("Lowest urgency (C)")},
            {QStringLiteral("D"), tr("Low urgency (D)")},
            {QStringLiteral("H"), tr("Alarm non active (H)")}};
}

void applyNames(const QString &text, QMap<QString, QString> *names)
{
    const QStringList records = text.split(recordSeparator, Qt::SkipEmptyParts);
    for (const QString &record : records) {
        // Splits at the first bar alone, so "B|Pump|late" names B "Pump|late".
        const int separator = record.indexOf(fieldSeparator);
        const QString code = separator < 0 ? record : record.left(separator);
        const QString name = separator < 0 ? record : record.mid(separator + 1);
        if (!code.isEmpty() && !name.isEmpty() && names->contains(code))
            names->insert(code, name);
    }
}

AlarmPrioAnswer readAnswer(const QString &text)
{
    AlarmPrioAnswer answer;
    QString rest = text;
    QString field;
    takeField(&rest, &field); // first header field, not used
    if (takeField(&rest, &field)) {
        answer.hasSendStatus = true;
        // Text that is no number gives status 0, with hasSendStatus still true.
        answer.sendStatus = field.toInt(nullptr, decimal);
    }
    takeField(&rest, &field); // third header field, not used
    QString follow = QStringLiteral("0");
    if (takeField(&rest, &field)) {
        follow = field;
    } else if (!rest.isEmpty()) {
        // The fourth field may end the text without a ";". In "0;1;0;1" the last "1" is taken
        // here, and rest is cleared so that it is not read as an alarm too.
        follow = rest;
        rest.clear();
    }
    answer.sendFollowsConnection = follow.toInt(nullptr, decimal) >= 1;
    if (rest.isEmpty())
        return answer;
    const QStringList records = rest.split(recordSeparator);
    for (const QString &record : records) {
        // A trailing ";" is no alarm: a row of nothing would go back to the server as "|B".
        if (record.isEmpty())
            continue;
        const QStringList fields = record.split(fieldSeparator);
        // Follows the member order of AlarmPoint; field 4 of the record is passed over.
        answer.points.append({fieldAt(fields, 0), fieldAt(fields, 1), fieldAt(fields, 2),
                              fieldAt(fields, 3), fieldAt(fields, 5), fieldAt(fields, 6),
                              fieldAt(fields, 7)});
    }
    return answer;
}

QVector<StoredPriority> readStoredList(const QString &text)
{
    QVector<StoredPriority> list;
    // Splitting an empty text would give one empty record, and so an entry with code H.
    if (text.isEmpty())
        return list;
    const QStringList records = text.split(recordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(fieldSeparator);
        list.append({fieldAt(fields, 0), fieldAt(fields, 1), codeOfLevel(fieldAt(fields, 2))});
    }
    return list;
}

QString codeOfLevel(const QString &level)
{
    static const char *const codes[] = {"D", "C", "B", "A"};
    constexpr int lowest = 1;
    constexpr int highest = 4;
    // The length test sends "04" or "12" to H. For "3" the index is 3 - 1 = 2, which is B.
    if (level.size() == 1 && level.at(0) >= QLatin1Char('0' + lowest) &&
        level.at(0) <= QLatin1Char('0' + highest))
        return QLatin1String(codes[level.at(0).unicode() - '0' - lowest]);
    return QStringLiteral("H");
}

} // namespace alarmpriotext
