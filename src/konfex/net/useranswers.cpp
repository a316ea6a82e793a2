// Copyright (c) Vistrel developers
// Answers of the user administration and the alarm-blocking rules. The payloads pass as they
// came: the windows decipher them.
#include "net/answergroups.h"

namespace konfex {

// Builds the table of answers for user administration and alarm blocking. Each entry ties a
// message number to the field types expected in the frame and to the slot that receives them,
// written as a signature. The slot is reached through that text at run time, so a misspelled name
// or type compiles without complaint.
QVector<AnswerHandler> userAnswers()
{
    using F = wire::FieldType;
    // Field types and signature must agree in order and kind: in 173, UInt16, String and Int16
    // pair with quint16, QString and qint16.
    return {
        queuedAnswer(165, {F::ByteArray}, "ResponseActionList(QByteArray)"),
        queuedAnswer(167, {F::ByteArray}, "ResponseGroupList(QByteArray)"),
        queuedAnswer(171, {F::ByteArray}, "ResponseAllUsers(QByteArray)"),
        queuedAnswer(173, {F::UInt16, F::String, F::Int16},
                     "ResponseUpdateUser(quint16,QString,qint16)"),
        queuedAnswer(175, {F::UInt16, F::Int16}, "ResponseRemoveUser(quint16,qint16)"),
        queuedAnswer(177, {F::String}, "ResponseOneUser(QString)"),
        queuedAnswer(179, {F::UInt16, F::String, F::Int16},
                     "ResponseUpdateGroup(quint16,QString,qint16)"),
        queuedAnswer(181, {F::String, F::Int16}, "ResponseRemoveGroup(QString,qint16)"),
        queuedAnswer(183, {F::String}, "ResponseOneGroup(QString)"),
        queuedAnswer(185, {F::String}, "ResponseUserAccountTypes(QString)"),
        queuedAnswer(187, {F::String}, "ResponseAllGroupTypes(QString)"),
        queuedAnswer(278, {F::String}, "responseAccountPrivileges(QString)"),
        queuedAnswer(280, {F::String}, "responseUpdateAccountType(QString)"),
        queuedAnswer(299, {F::Int16, F::ByteArray}, "responseBlokkeer(qint16,QByteArray)"),
        queuedAnswer(301, {F::Int16}, "responseSaveBlokkeer(qint16)"),
    };
}

} // namespace konfex
