// Copyright (c) Vistrel developers
// Answers that hand files to the picture windows, the map and the analysis windows.
#include "link/responsedispatcher.h"
#include "net/answergroups.h"
#include "net/logging.h"
#include "wire/compression.h"

using wire::FieldType;

namespace {

// Picture files are unpacked here, not by the windows, and their names upper-cased; a file
// without a name or without contents is of no use to any window.
void deliverPictureFile(AnswerContext &context)
{
    const QString name = context.field(2).toString();
    const QByteArray packed = context.field(3).toByteArray();
    if (name.isEmpty() || packed.isEmpty())
        return;
    QObject *window = context.window();
    if (!window)
        return;
    const qint16 compression = context.field(1).value<qint16>();
    const QByteArray contents = wire::unpackPayload(compression, packed);
    if (contents.isEmpty()) {
        qCWarning(lcNetDispatch) << "file answer" << context.handler().number << "of"
                                 << packed.size() << "bytes at level" << compression
                                 << "did not unpack";
        return;
    }
    context.deliver(window, context.handler().slot, context.handler().delivery,
                    {name.toUpper(), contents});
}

} // namespace

QVector<AnswerHandler> fileAnswers()
{
    using F = FieldType;
    return {
        customAnswer(windowAnswer(103, {F::Int16, F::String, F::ByteArray},
                                  "receiveFile(QString,QByteArray)"),
                     &deliverPictureFile),
        windowAnswer(105, {}, "loadPicture3()"),
        // No window of the display declares this slot: the answer is read and reaches nobody.
        windowAnswer(117, {F::UInt16, F::Int16, F::ByteArray},
                     "loadUserShape(quint16,qint16,QByteArray)"),
        // Analysis files pass as they came: the analysis windows unpack them themselves.
        withArguments(windowAnswer(217, {F::Int16, F::String, F::ByteArray},
                                   "receiveFile(QString,qint16,QByteArray)"),
                      {2, 1, 3}),
    };
}
