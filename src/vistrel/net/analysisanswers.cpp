// Copyright (c) Vistrel developers
// Answers of the analysis designer, its period dialog and the analysis player.
#include "net/answergroups.h"

using wire::FieldType;

// Describes the analysis answers as rows for the window that asked, without custom steps or
// progress. The two data rows, 110 and 219, take the default delivery, while the others are
// queued.
QVector<AnswerHandler> analysisAnswers()
{
    using F = FieldType;
    constexpr Delivery queued = Delivery::Queued;
    // Field order differs between rows: 261 has its text before the number, and its slot signature
    // has to keep that same order.
    return {
        windowAnswer(110, {F::Int16, F::ByteArray}, "receiveTrendData(qint16,QByteArray)"),
        windowAnswer(219, {F::Int16, F::ByteArray}, "receiveMetaTagData(qint16,QByteArray)"),
        windowAnswer(261, {F::String, F::Int16}, "responseSaveAnalyse(QString,qint16)", queued),
        windowAnswer(265, {F::Int16, F::ByteArray}, "responseAnalysisObjects(qint16,QByteArray)",
                     queued),
        windowAnswer(266, {F::String}, "responseEndAnalysisMarker(QString)", queued),
        windowAnswer(269, {F::Int16, F::ByteArray}, "responseRemoveAnalysis(qint16,QByteArray)",
                     queued),
        windowAnswer(326, {F::Int16, F::ByteArray}, "responseAnalyseAlarms(qint16,QByteArray)",
                     queued),
    };
}
