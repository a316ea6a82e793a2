// Copyright (c) Vistrel developers
// Answers of the alarm priorities and the alarm suspension of a station.
#include "net/answergroups.h"

using wire::FieldType;

// Describes the answers on alarm priorities and suspension as rows for the window that asked.
// Every row names its delivery, so none depends on the default of windowAnswer.
QVector<AnswerHandler> alarmPriorityAnswers()
{
    using F = FieldType;
    constexpr Delivery atOnce = Delivery::AtOnce;
    constexpr Delivery queued = Delivery::Queued;
    // The types must follow the order of the slot's parameters. Row 246, for example, stores
    // Int16, Int16, Int16 and ByteArray: the first is the window reference, the other three match
    // the slot's qint16, qint16 and QByteArray.
    return {
        windowAnswer(195, {F::Int16, F::ByteArray}, "responseAlarmPriorities(qint16,QByteArray)",
                     atOnce),
        windowAnswer(197, {F::String}, "responseSendAlarmPriorities(QString)", opensDialog),
        windowAnswer(246, {F::Int16, F::Int16, F::ByteArray},
                     "responseAlarmSuspendList(qint16,qint16,QByteArray)", queued),
        windowAnswer(248, {F::Int16, F::ByteArray}, "responseSendAlarmSuspend(qint16,QByteArray)",
                     queued),
        windowAnswer(313, {F::Int16, F::ByteArray},
                     "responseAlarmPrioDescription(qint16,QByteArray)", queued),
        windowAnswer(334, {F::Int16, F::ByteArray}, "responseAlPrioBuList(qint16,QByteArray)",
                     queued),
        windowAnswer(336, {F::Int16, F::ByteArray}, "responseAlPrioList(qint16,QByteArray)",
                     queued),
    };
}
