// Copyright (c) Vistrel developers
#include "konfexrecorder.h"

// Writes each slot call as one line in a log that several recorders can share, told apart by name.
KonfexRecorder::KonfexRecorder(CallLog *log, const QString &name, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_name(name)
{}

void KonfexRecorder::record(const char *slot, std::initializer_list<QVariant> arguments)
{
    QStringList texts;
    for (const QVariant &argument : arguments) {
        // Converted byte by byte, because QVariant's own conversion reads UTF-8 and would alter
        // bytes above 127.
        if (argument.userType() == QMetaType::QByteArray)
            texts.append(QString::fromLatin1(argument.toByteArray()));
        else if (argument.userType() == QMetaType::QStringList)
            texts.append(argument.toStringList().join(QLatin1Char('+')));
        else
            texts.append(argument.toString());
    }
    m_log->append(
        QStringLiteral("%1:%2(%3)").arg(m_name, QLatin1String(slot), texts.join(QLatin1Char(','))));
}
