// Copyright (c) Vistrel developers
// Answers that feed the data store or serve the main window rather than one module window.
#include "link/responsedispatcher.h"
#include "net/answergroups.h"

#include <QStringList>

using wire::FieldType;

namespace {

const char openNewsFlashSlot[] = "OpenNewsFlash(QString,qint16,QByteArray)";

// A tag list that did not arrive at all changes nothing; an empty one is still delivered.
void deliverTagListWhenPresent(AnswerContext &context)
{
    if (context.presentCount() == 0)
        return;
    context.deliver(context.dataStore(), context.handler().slot, Delivery::AtOnce,
                    {context.field(0)});
}

void showConfigurationChange(AnswerContext &context)
{
    constexpr int critical = 3;
    const QString text =
        AnswerContext::tr("Changed configuration for %1. Vezuzav needs to be restarted to "
                          "reflect the changes. Statuschanges for %1 will no longer be presented.")
            .arg(context.field(0).toString());
    // The row is queued so that tag pushes keep flowing while the operator reads the box.
    context.deliver(context.mainWindow(), context.handler().slot, context.handler().delivery,
                    {text, critical});
}

// Reference 0 is the server's own news flash for the main window; any other reference is the
// news-flash dialog that asked. Both open a dialog, so both are queued.
void deliverNewsFlash(AnswerContext &context)
{
    if (context.widgetRef() == 0) {
        context.deliverArguments(context.mainWindow(), openNewsFlashSlot, Delivery::Queued);
        return;
    }
    context.deliverAsRow(Delivery::Queued);
}

AnswerHandler newsFlashAnswer()
{
    using F = FieldType;
    AnswerHandler row =
        windowAnswer(360, {F::String, F::Int16, F::ByteArray},
                     "ResponseNewsFlash(QString,qint16,QByteArray)", Delivery::Queued);
    row.arguments = {1, 2, 3}; // also for the main window, which has no reference to skip
    row.otherSlots = {{AnswerReceiver::MainWindow, openNewsFlashSlot}};
    return customAnswer(row, &deliverNewsFlash);
}

} // namespace

QVector<AnswerHandler> dataStoreAnswers()
{
    using F = FieldType;
    return {
        customAnswer(dataStoreAnswer(104, {F::StringList}, "processSubscription(QStringList)"),
                     &deliverTagListWhenPresent),
        customAnswer(dataStoreAnswer(106, {F::StringList}, "updateTags(QStringList)"),
                     &deliverTagListWhenPresent),
        droppedAnswer(107, {F::StringList}),
        customAnswer(
            mainWindowAnswer(116, {F::String}, "Messagebox(QString,int)", Delivery::Queued),
            &showConfigurationChange),
        dataStoreAnswer(259, {F::String}, "setMissingValue(QString)"),
        windowAnswer(271, {F::Int16, F::String, F::ByteArray},
                     "responseDatabaseFile(qint16,QString,QByteArray)", Delivery::Queued),
        windowAnswer(303, {F::Int16, F::ByteArray}, "ResponseReportXML(qint16,QByteArray)"),
        newsFlashAnswer(),
    };
}
