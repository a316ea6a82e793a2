// Copyright (c) Vistrel developers
// Answers of the user administration. The payloads pass as they came: the windows decipher them.
#include "net/answergroups.h"

using wire::FieldType;

QVector<AnswerHandler> userAnswers()
{
    using F = FieldType;
    constexpr Delivery queued = Delivery::Queued;
    return {
        windowAnswer(165, {F::ByteArray}, "ResponseActionList(QByteArray)"),
        // 167 answers the old group request with group definitions, 414 the new one with group
        // records; the receiving window knows which it asked for.
        windowAnswer(167, {F::ByteArray}, "ResponseGroupList(QByteArray)"),
        windowAnswer(169, {F::ByteArray}, "ResponseAllStations(QByteArray)"),
        windowAnswer(171, {F::ByteArray}, "ResponseAllUsers(QByteArray)"),
        windowAnswer(173, {F::UInt16, F::String, F::Int16},
                     "ResponseUpdateUser(quint16,QString,qint16)", opensDialog),
        windowAnswer(175, {F::UInt16, F::Int16}, "ResponseRemoveUser(quint16,qint16)", opensDialog),
        windowAnswer(177, {F::String}, "ResponseOneUser(QString)"),
        windowAnswer(181, {F::String, F::Int16}, "ResponseRemoveGroup(QString,qint16)",
                     opensDialog),
        windowAnswer(183, {F::String}, "ResponseOneGroup(QString)"),
        windowAnswer(185, {F::String}, "ResponseUserAccountTypes(QString)"),
        windowAnswer(187, {F::String}, "ResponseAllGroupTypes(QString)"),
        windowAnswer(278, {F::String}, "responseAccountPrivileges(QString)", queued),
        windowAnswer(280, {F::String}, "responseUpdateAccountType(QString)", queued),
        windowAnswer(414, {F::ByteArray}, "ResponseGroupList(QByteArray)"),
        windowAnswer(418, {F::UInt16, F::String, F::Int16},
                     "ResponseUpdateGroup(quint16,QString,qint16)", opensDialog),
    };
}
