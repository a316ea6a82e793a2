// Copyright (c) Vistrel developers
// Answers of the operator display's kind that the server may send this program too. No window
// of the configuration program takes them: they are read whole and reach no slot.
#include "link/answersteps.h"
#include "net/answergroups.h"

namespace konfex {

QVector<AnswerHandler> operatorDisplayAnswers()
{
    using F = wire::FieldType;
    return {
        queuedAnswer(108, {F::Int16, F::ByteArray}, "buildEventList(qint16,QByteArray)"),
        queuedAnswer(109, {F::Int16, F::ByteArray}, "buildAlarmList(qint16,QByteArray)"),
        queuedAnswer(110, {F::Int16, F::ByteArray}, "receiveTrendData(qint16,QByteArray)"),
        queuedAnswer(111, {F::Int16, F::ByteArray}, "buildChannelList(qint16,QByteArray)"),
        queuedAnswer(112, {F::Int16, F::StringList}, "buildStatusInfo(qint16,QStringList)"),
        queuedAnswer(114, {F::UInt16, F::String, F::Int16, F::ByteArray},
                     "loadStoredChannelList(quint16,QString,qint16,QByteArray)"),
        queuedAnswer(117, {F::UInt16, F::Int16, F::ByteArray},
                     "loadUserShape(quint16,qint16,QByteArray)"),
        // The station number after the reference is read and not passed on.
        customAnswer(withArguments(queuedAnswer(118, {F::UInt16, F::String, F::Int16, F::ByteArray},
                                                "saveReportFile(QString,qint16,QByteArray)"),
                                   {2, 3, 4}),
                     &answersteps::unlessEmpty<2>),
    };
}

} // namespace konfex
