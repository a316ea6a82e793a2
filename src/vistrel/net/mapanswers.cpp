// Copyright (c) Vistrel developers
// Answers of the overview map, its layer panel and the data portal window.
#include "net/answergroups.h"

using wire::FieldType;

QVector<AnswerHandler> mapAnswers()
{
    using F = FieldType;
    return {
        windowAnswer(119, {F::Int16, F::ByteArray}, "processMapInfo(qint16,QByteArray)"),
        windowAnswer(154, {F::Int16, F::ByteArray}, "responseLumaDataInfo(qint16,QByteArray)"),
        windowAnswer(156, {F::String, F::Int16, F::ByteArray},
                     "responseLumaDataFile(QString,qint16,QByteArray)"),
        windowAnswer(358, {F::Int16, F::ByteArray}, "responseStationTypes(qint16,QByteArray)",
                     Delivery::Queued),
    };
}
