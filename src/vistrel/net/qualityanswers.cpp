// Copyright (c) Vistrel developers
// Answers of the validation of measured data and of the expected-value rules.
#include "link/answersteps.h"
#include "net/answergroups.h"

using wire::FieldType;

// Builds one row per answer number: the field types to read after the widget reference, the window
// slot that takes them and, where given, how that slot is called. Field types and slot parameters
// must agree in order, so F::Int16, F::ByteArray pairs with (qint16,QByteArray).
QVector<AnswerHandler> qualityAnswers()
{
    using F = FieldType;
    // Row 364 runs its own handler, so it also lists the main window's progress slot beside its
    // window slot.
    return {
        windowAnswer(362, {F::Int16, F::ByteArray}, "ResponseValidation(qint16,QByteArray)",
                     Delivery::Queued),
        alsoCalls(customAnswer(windowAnswer(364, {F::Int16, F::ByteArray},
                                            "receiveValidationData(qint16,QByteArray)"),
                               &answersteps::deliverOrCloseProgress),
                  {{AnswerReceiver::MainWindow, updateProgressSlot}}),
        windowAnswer(366, {F::String, F::Int16}, "responseUpdateCorrectionData(QString,qint16)"),
        windowAnswer(368, {F::String, F::Int16}, "responseUpdateValidationConfig(QString,qint16)"),
        windowAnswer(425, {F::Int16, F::ByteArray}, "responseBluePrint(qint16,QByteArray)"),
        windowAnswer(427, {F::Int16, F::ByteArray}, "responseBluePrintConfig(qint16,QByteArray)"),
        windowAnswer(429, {F::Int16}, "responseSaveBluePrintConfig(qint16)", opensDialog),
    };
}
