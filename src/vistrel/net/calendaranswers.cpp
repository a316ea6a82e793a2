// Copyright (c) Vistrel developers
// Answers of the duty roster calendar, including the two the server sends unasked after a save.
#include "net/answergroups.h"

using wire::FieldType;

QVector<AnswerHandler> calendarAnswers()
{
    using F = FieldType;
    return {
        windowAnswer(382, {F::Int16, F::ByteArray}, "responseAlarmGroupList(qint16,QByteArray)"),
        windowAnswer(384, {F::Int16, F::ByteArray},
                     "responseAlarmAppointmentList(qint16,QByteArray)"),
        windowAnswer(386, {F::UInt16, F::Int16}, "responseAlarmAppointmentUpdate(quint16,qint16)",
                     opensDialog),
        windowAnswer(387, {F::Int16, F::Int16, F::ByteArray},
                     "commandAlarmAppointmentUpdate(qint16,qint16,QByteArray)"),
        windowAnswer(390, {F::UInt16, F::Int16}, "responseAlarmGroupUpdate(quint16,qint16)"),
        windowAnswer(391, {F::Int16, F::Int16, F::ByteArray},
                     "commandAlarmGroupUpdate(qint16,qint16,QByteArray)"),
    };
}
