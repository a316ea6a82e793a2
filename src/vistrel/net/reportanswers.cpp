// Copyright (c) Vistrel developers
// Answers of the report windows.
#include "link/answersteps.h"
#include "net/answergroups.h"

using wire::FieldType;

// Describes the report answers as data: each row ties a message number to the fields in its frame
// and the window slot that receives them. The field list must follow the order in the frame, and
// the slot's parameter types must follow the fields that are passed on.
QVector<AnswerHandler> reportAnswers()
{
    using F = FieldType;
    // Field 0 is the widget reference, so the listed types count from 1. In 118 field 1 is the
    // quint16, and {2, 3, 4} picks the QString, qint16 and QByteArray, matching the three slot
    // parameters. Removing F::UInt16 as unused would shift every later field.
    return {
        // The station number after the reference is read and not passed on.
        customAnswer(withArguments(windowAnswer(118, {F::UInt16, F::String, F::Int16, F::ByteArray},
                                                "saveReportFile(QString,qint16,QByteArray)"),
                                   {2, 3, 4}),
                     &answersteps::unlessEmpty<2>),
        windowAnswer(150, {F::Int16, F::ByteArray},
                     "responseStationReportTypeList(qint16,QByteArray)"),
        windowAnswer(199, {F::Int16, F::ByteArray}, "responseStationTemplates(qint16,QByteArray)"),
        windowAnswer(201, {F::String, F::Int16, F::ByteArray},
                     "responseReport(QString,qint16,QByteArray)"),
        windowAnswer(202, {F::Int16, F::String}, "commandReportError(qint16,QString)"),
        windowAnswer(210, {F::Int16, F::UInt16, F::Int16, F::ByteArray},
                     "responseStandardReport(qint16,quint16,qint16,QByteArray)"),
        windowAnswer(224, {F::String, F::Int16}, "responseSaveReportConfiguration(QString,qint16)",
                     opensDialog),
        windowAnswer(226, {F::String, F::Int16, F::ByteArray},
                     "responseReportConfiguration(QString,qint16,QByteArray)"),
        windowAnswer(231, {F::String, F::Int16, F::ByteArray},
                     "responseReportCSV(QString,qint16,QByteArray)"),
        windowAnswer(242, {F::Int16}, "responseSaveAutoReportSettings(qint16)", Delivery::Queued),
        windowAnswer(244, {F::String, F::Int16, F::ByteArray},
                     "responseAutoReportEntry(QString,qint16,QByteArray)", opensDialog),
    };
}
