// Copyright (c) Vistrel developers
#include "answerrecorder.h"

#include <QDateTime>

namespace {

QString shown(const QVariant &value)
{
    // QVariant's own toString would give an empty text for a list of several entries and an ISO
    // form for a date-time, so these types get forms of their own.
    switch (value.userType()) {
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char('+'));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                : QStringLiteral("invalid");
    }
    default:
        return value.toString();
    }
}

} // namespace

AnswerRecorder::AnswerRecorder(CallLog *log, QObject *parent)
    : AnswerRecorder(log, QString(), parent)
{}

AnswerRecorder::AnswerRecorder(CallLog *log, const QString &name, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_name(name)
{}

void AnswerRecorder::record(const char *slot, std::initializer_list<QVariant> arguments)
{
    QStringList texts;
    for (const QVariant &argument : arguments)
        texts.append(shown(argument));
    // Both places are filled in one pass, so a payload that holds "%1" is recorded as it is.
    const QString call =
        QStringLiteral("%1(%2)").arg(QLatin1String(slot), texts.join(QLatin1Char(',')));
    // With the name "tree", fillStationAddress(5, "ab") becomes "tree:fillStationAddress(5,ab)".
    m_log->append(m_name.isEmpty() ? call : m_name + QLatin1Char(':') + call);
}
