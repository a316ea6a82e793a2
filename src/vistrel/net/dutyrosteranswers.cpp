// Copyright (c) Vistrel developers
// Answers of the duty roster window and its alarm routing.
#include "net/answergroups.h"

using wire::FieldType;

// Describes the duty roster answers as rows for the window that asked. The save results of 163,
// 189 and 204 are marked as opening a dialog, while that of 285 is queued.
QVector<AnswerHandler> dutyRosterAnswers()
{
    using F = FieldType;
    // Six payload types in a row, appended to the three leading fields of 127. With the window
    // reference that makes ten stored fields, of which the slot takes the last nine.
    const QVector<FieldType> sixTables(6, F::ByteArray);
    return {
        windowAnswer(127, QVector<FieldType>{F::String, F::String, F::Int16} + sixTables,
                     "LeesDatabases(QString,QString,qint16,QByteArray,QByteArray,QByteArray,"
                     "QByteArray,QByteArray,QByteArray)"),
        windowAnswer(163, {F::Int16}, "responseSaveDutyRoster(qint16)", opensDialog),
        windowAnswer(189, {F::Int16}, "responseSaveAlrmCode(qint16)", opensDialog),
        windowAnswer(204, {F::Int16}, "responseSaveDGTXT(qint16)", opensDialog),
        windowAnswer(206, {F::Int16, F::ByteArray}, "responseDutyRoster(qint16,QByteArray)"),
        windowAnswer(214, {F::Int16, F::ByteArray}, "responseDutyRosterUsers(qint16,QByteArray)"),
        windowAnswer(285, {F::Int16}, "responseSaveAlarmProg(qint16)", Delivery::Queued),
        windowAnswer(344, {F::Int16, F::ByteArray},
                     "responseDutyRosterUsersCond(qint16,QByteArray)"),
    };
}
