// Copyright (c) Vistrel developers
// Answers of the communication status of all outstations and of the monitoring service.
#include "net/answergroups.h"

#include <QtGlobal>

using wire::FieldType;

namespace {

// The window opened the display with a text of its own when it asked, and closes it when it
// has filled its table; the dispatcher only moves the bar on.
QVector<ProgressStep> communicationProgress()
{
    constexpr int beforeRead = 35;
    constexpr int afterRead = 50;
    return {
        {ProgressStep::At::BeforeRead, beforeRead, nullptr},
        {ProgressStep::At::AfterRead, afterRead, nullptr},
    };
}

} // namespace

QVector<AnswerHandler> communicationAnswers()
{
    using F = FieldType;
    return {
        withProgress(windowAnswer(158, {F::Int16, F::ByteArray},
                                  "responseCommunicationStatus(qint16,QByteArray)"),
                     communicationProgress()),
        withProgress(windowAnswer(235, {F::Int16, F::Int16, F::ByteArray},
                                  "responseNorloMonitor(qint16,qint16,QByteArray)"),
                     openEndedProgress(QT_TRANSLATE_NOOP("TcpClient", "Receiving Norlo status"))),
    };
}
