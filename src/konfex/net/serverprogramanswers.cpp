// Copyright (c) Vistrel developers
// Answers of the server programs' settings and of the files, backups and dumps the server hands
// over.
#include "net/answergroups.h"

namespace konfex {

// Builds, afresh on each call, the table that pairs the number of an answer with the field types
// it carries on the wire and the signature of the slot that takes them. The signatures are plain
// text, so the compiler does not notice when a slot is renamed or its parameters change; the text
// here has to follow by hand.
QVector<AnswerHandler> serverProgramAnswers()
{
    using F = wire::FieldType;
    // Field types and slot parameters must agree in type and order, as in 191, where Int16,
    // ByteArray, String meet qint16, QByteArray, QString. Only 341 differs: its positions count
    // from 1, so {2, 1} passes the second field, the QString, first and the qint16 after it.
    return {
        queuedAnswer(191, {F::Int16, F::ByteArray, F::String},
                     "responseProgramParamList(qint16,QByteArray,QString)"),
        queuedAnswer(221, {F::String, F::Int16, F::ByteArray},
                     "responseLogFile(QString,qint16,QByteArray)"),
        queuedAnswer(229, {F::String, F::Int16}, "responseSaveCiwInfo(QString,qint16)"),
        queuedAnswer(240, {F::Int16, F::ByteArray},
                     "responseAutoReportSettings(qint16,QByteArray)"),
        queuedAnswer(242, {F::Int16}, "responseSaveAutoReportSettings(qint16)"),
        queuedAnswer(257, {F::Int16, F::ByteArray}, "responseCIWInfo(qint16,QByteArray)"),
        queuedAnswer(271, {F::Int16, F::String, F::ByteArray},
                     "responseDatabaseFile(qint16,QString,QByteArray)"),
        queuedAnswer(289, {F::Int16, F::ByteArray}, "responseDefaultTrends(qint16,QByteArray)"),
        queuedAnswer(291, {F::Int16}, "responseSaveDefaultTrends(qint16)"),
        queuedAnswer(295, {F::Int16, F::ByteArray}, "responseTrendMetaTags(qint16,QByteArray)"),
        queuedAnswer(297, {F::Int16}, "responseSaveTrendMetaTags(qint16)"),
        queuedAnswer(307, {F::String, F::ByteArray},
                     "ResponseExportStationToXML(QString,QByteArray)"),
        queuedAnswer(309, {F::String, F::Int16, F::ByteArray, F::Int16},
                     "ResponseConfigurationBackup(QString,qint16,QByteArray,qint16)"),
        queuedAnswer(311, {F::String, F::Int16, F::Int16},
                     "ResponseImportStationBackup(QString,qint16,qint16)"),
        queuedAnswer(339, {F::Int16, F::String}, "responseDataDump(qint16,QString)"),
        // The status comes first on the wire, second in the slot.
        withArguments(
            queuedAnswer(341, {F::Int16, F::String}, "ResponseSendBackupFile(QString,qint16)"),
            {2, 1}),
    };
}

} // namespace konfex
