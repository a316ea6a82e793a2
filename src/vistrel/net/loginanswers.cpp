// Copyright (c) Vistrel developers
// The log-on answer: takes the user record into the data store and either continues the log-on
// or refuses it.
#include "link/responsedispatcher.h"
#include "net/answergroups.h"
#include "net/logging.h"
#include "net/logonuser.h"
#include "net/tcpclient.h"

using wire::FieldType;

namespace {

const char setUserSlot[] = "setUser()";
const char checkVersionSlot[] = "CheckVersionTag(QString)";
const char messageboxSlot[] = "Messagebox(QString,int)";

enum Field { Reference, UserRecordText, VersionTag, ExtraText };

// Answers of the display's catalogue are only ever read by the display's client.
TcpClient &clientOf(AnswerContext &context)
{
    return static_cast<TcpClient &>(context.link());
}

/// A record that does not parse, or a level whose low 8 bits are 0: nobody may stay logged on,
/// whichever window the answer names. The record and its system tags are emptied, the reason
/// is shown and the connection ends.
void refuse(AnswerContext &context)
{
    constexpr int critical = 3;
    TcpClient &client = clientOf(context);
    qCWarning(lcNetClient) << "log-on refused for reference" << context.widgetRef();
    if (LogOnUser *user = client.logOnUser())
        user->clear();
    context.deliver(context.dataStore(), setUserSlot, Delivery::AtOnce, {});
    context.updateProgress(progressHidden);
    QObject *window = context.window();
    context.deliver(window ? window : context.mainWindow(), messageboxSlot, opensDialog,
                    {AnswerContext::tr("Error logging on"), critical});
    client.disconnectFromServer();
}

void handleLogOn(AnswerContext &context)
{
    LogOnUser *user = clientOf(context).logOnUser();
    const bool read = user && user->read(context.field(UserRecordText).toString());
    // The level counts in its low 8 bits only: 256 is no level.
    if (!read || quint8(user->level()) == 0) {
        refuse(context);
        return;
    }
    context.deliver(context.dataStore(), setUserSlot, Delivery::AtOnce, {});
    QObject *window = context.window();
    if (!window)
        return;
    // Every user's version tag is read (it names the server kind); the window offers an update
    // only to users who may install one.
    const QString versionTag = context.field(VersionTag).toString();
    if (!versionTag.isEmpty()) {
        context.deliver(window, checkVersionSlot, Delivery::Queued, {versionTag});
        return;
    }
    clientOf(context).ProceedAfterUpdateCheck(window);
}

} // namespace

QVector<AnswerHandler> loginAnswers()
{
    using F = FieldType;
    constexpr int startedPercent = 25;
    constexpr int recordReadPercent = 30;
    AnswerHandler row =
        windowAnswer(101, {F::String, F::String, F::String}, checkVersionSlot, Delivery::Queued);
    row.progress = {{ProgressStep::At::BeforeRead, startedPercent,
                     QT_TRANSLATE_NOOP("TcpClient", "Logging on")},
                    {ProgressStep::At::AfterRead, recordReadPercent, nullptr}};
    // The log-on continues on the window through the client (ProceedAfterUpdateCheck), typed.
    row.otherSlots = {{AnswerReceiver::DataStore, setUserSlot},
                      {AnswerReceiver::Window, messageboxSlot},
                      {AnswerReceiver::MainWindow, messageboxSlot},
                      {AnswerReceiver::MainWindow, initProgressSlot}};
    return {customAnswer(row, &handleLogOn)};
}
