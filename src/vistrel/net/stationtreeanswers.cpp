// Copyright (c) Vistrel developers
// Answers of the station tree and the communication status panel.
#include "net/answergroups.h"

#include <QtGlobal>

using wire::FieldType;

namespace {

// The tree answers move the bar once per field; the whole frame is there before the handler
// runs, so the values are fixed steps, not a measure of bytes.
QVector<ProgressStep> treeProgress()
{
    using At = ProgressStep::At;
    constexpr int started = 50;
    constexpr int referenceRead = 60;
    constexpr int levelRead = 70;
    constexpr int treeRead = 90;
    return {
        {At::BeforeRead, started, QT_TRANSLATE_NOOP("TcpClient", "Receiving stationinformation")},
        {At::AfterRead, referenceRead, nullptr},
        {At::AfterRead, levelRead, nullptr},
        {At::AfterRead, treeRead, nullptr},
        {At::AfterDelivery, progressHidden, nullptr},
    };
}

} // namespace

QVector<AnswerHandler> stationTreeAnswers()
{
    using F = FieldType;
    return {
        withProgress(
            windowAnswer(102, {F::Int16, F::ByteArray}, "buildTreeView(qint16,QByteArray)"),
            treeProgress()),
        windowAnswer(112, {F::Int16, F::StringList}, "buildStatusInfo(qint16,QStringList)"),
        withProgress(
            windowAnswer(315, {F::Int16, F::ByteArray}, "buildSmartTreeView(qint16,QByteArray)"),
            treeProgress()),
        windowAnswer(431, {F::Int16, F::ByteArray}, "responseExtraStationInfo(qint16,QByteArray)"),
    };
}
