// Copyright (c) Vistrel developers
// The log-on answer: takes the user record into the data store and continues the log-on on the
// window that asked, or refuses it.
#include "data/dbmemory.h"
#include "data/messagekind.h"
#include "link/responsedispatcher.h"
#include "net/answergroups.h"
#include "net/logging.h"

namespace konfex {

namespace {

const char setUserSlot[] = "setUser()";
const char checkVersionSlot[] = "CheckVersionTag(QString)";
const char preferencesSlot[] = "setUserPreferences()";
const char openTreeSlot[] = "OpenTreeview()";
const char disconnectSlot[] = "disConnecttcpip()";

enum Field { Reference, UserText, VersionTag, ExtraText };

/// A record that does not read, or a level whose low 8 bits are 0, logs nobody on: the store's
/// record and its system tags are emptied, and the window that logged on (else the main
/// window) ends the connection and says why.
void refuse(AnswerContext &context, DBMemory *store)
{
    qCWarning(lcKonfexLink) << "log-on refused for reference" << context.widgetRef();
    if (store) {
        context.post(store, [store] { store->user().clear(); });
        context.deliver(store, setUserSlot, Delivery::Queued, {});
    }
    QObject *window = context.window();
    QObject *receiver = window ? window : context.mainWindow();
    context.deliver(receiver, disconnectSlot, Delivery::Queued, {});
    context.deliver(receiver, messageboxSlot, Delivery::Queued,
                    {QStringLiteral("User name or password is not correct"), messagekind::error});
}

void handleLogOn(AnswerContext &context)
{
    DBMemory *store = qobject_cast<DBMemory *>(context.dataStore());
    // Read into a fresh record: the store then holds exactly the server's record.
    UserRecord record;
    const bool read = store && record.fromString(context.field(UserText).toString());
    // The level counts in its low 8 bits only: 256 is no level.
    if (!read || quint8(record.userLevel()) == 0) {
        refuse(context, store);
        return;
    }
    // Queued like every answer, so that answers read before this one still see the old user.
    context.post(store, [store, record] { store->user() = record; });
    context.deliver(store, setUserSlot, Delivery::Queued, {});
    QObject *window = context.window();
    if (!window)
        return;
    const QString versionTag = context.field(VersionTag).toString();
    if (!versionTag.isEmpty())
        context.deliver(window, checkVersionSlot, Delivery::Queued, {versionTag});
    context.deliver(window, preferencesSlot, Delivery::Queued, {});
    context.deliver(window, openTreeSlot, Delivery::Queued, {});
}

} // namespace

QVector<AnswerHandler> logOnAnswers()
{
    using F = wire::FieldType;
    // The last text is read and not used.
    AnswerHandler row = queuedAnswer(101, {F::String, F::String, F::String}, checkVersionSlot);
    row.otherSlots = {
        {AnswerReceiver::DataStore, setUserSlot},    {AnswerReceiver::Window, preferencesSlot},
        {AnswerReceiver::Window, openTreeSlot},      {AnswerReceiver::Window, disconnectSlot},
        {AnswerReceiver::Window, messageboxSlot},    {AnswerReceiver::MainWindow, disconnectSlot},
        {AnswerReceiver::MainWindow, messageboxSlot}};
    return {customAnswer(row, &handleLogOn)};
}

} // namespace konfex
