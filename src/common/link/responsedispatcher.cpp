// Copyright (c) Vistrel developers
#include "link/responsedispatcher.h"

#include "link/answertable.h"
#include "link/deliveryqueue.h"
#include "link/logging.h"
#include "link/serverlink.h"
#include "wire/framereader.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPointer>

namespace {

// What one pass reads while answers wait for the event loop: beyond either limit, reading goes on
// after they have been delivered. The count keeps a burst of small answers from queueing tens of
// thousands, which would no longer sit in the processor's caches by the time they are delivered.
constexpr qint64 readAheadLimit = 1024 * 1024; // bytes
// Counts the frames read in one pass, with or without a handler. With 300 small answers at hand
// and calls waiting, a pass stops after 256 and leaves 44 for the next.
constexpr int readAheadAnswers = 256;

} // namespace

AnswerContext::AnswerContext(ResponseDispatcher &dispatcher, const AnswerHandler &handler,
                             wire::FrameReader &reader)
    : m_dispatcher(dispatcher)
    , m_handler(handler)
    , m_reader(reader)
{}

// Means something only for rows whose first field is the widget reference; without fields it gives
// 0.
qint16 AnswerContext::widgetRef() const
{
    return m_fields.isEmpty() ? qint16(0) : m_fields.at(0).value<qint16>();
}

QObject *AnswerContext::window() const
{
    return m_dispatcher.m_link->widget(widgetRef());
}

QObject *AnswerContext::mainWindow() const
{
    return m_dispatcher.m_link->parent();
}

QObject *AnswerContext::dataStore() const
{
    return m_dispatcher.m_link->dataStore();
}

ServerLink &AnswerContext::link() const
{
    return *m_dispatcher.m_link;
}

bool AnswerContext::deliver(QObject *receiver, const char *slot, Delivery delivery,
                            std::initializer_list<QVariant> arguments)
{
    return m_dispatcher.m_invoker.invoke(receiver, slot, delivery, arguments.begin(),
                                         int(arguments.size()));
}

bool AnswerContext::deliverArguments(QObject *receiver, const char *slot, Delivery delivery)
{
    return deliverArguments(receiver, slot, delivery, Fields::Kept);
}

// Calls the slot with the fields the row selects and returns false without a receiver or slot.
// Fields::Taken lets the invoker move the values out, so the caller must not read the fields
// afterwards; Fields::Kept leaves them for further deliveries.
bool AnswerContext::deliverArguments(QObject *receiver, const char *slot, Delivery delivery,
                                     Fields fields)
{
    if (!receiver || !slot)
        return false;
    SlotInvoker &invoker = m_dispatcher.m_invoker;
    if (m_handler.arguments.isEmpty()) {
        // Leaves out the widget reference for windows: a window row of three fields passes two
        // arguments, starting at field 1.
        const int first = m_handler.receiver == AnswerReceiver::Window ? 1 : 0;
        const int count = m_fields.size() - first;
        return fields == Fields::Taken
                   ? invoker.invokeTaking(receiver, slot, delivery, m_fields.data() + first, count)
                   : invoker.invoke(receiver, slot, delivery, m_fields.constData() + first, count);
    }
    // The selected fields are copied into a list of their own, so that list can be given away even
    // when the fields are to be kept. An index out of range yields an invalid QVariant.
    QVarLengthArray<QVariant, SlotInvoker::maxArguments> arguments;
    for (const int index : m_handler.arguments)
        arguments.append(m_fields.value(index));
    return invoker.invokeTaking(receiver, slot, delivery, arguments.data(), arguments.size());
}

bool AnswerContext::deliverAsRow(Delivery delivery)
{
    return deliverAsRow(delivery, Fields::Kept);
}

bool AnswerContext::deliverAsRow(Delivery delivery, Fields fields)
{
    QObject *receiver = nullptr;
    switch (m_handler.receiver) {
    case AnswerReceiver::Window:
        receiver = window();
        break;
    case AnswerReceiver::MainWindow:
        receiver = mainWindow();
        break;
    case AnswerReceiver::DataStore:
        receiver = dataStore();
        break;
    case AnswerReceiver::Nobody:
        return false;
    }
    return deliverArguments(receiver, m_handler.slot, delivery, fields);
}

// The work runs after this context, a local of run(), has gone, so it must hold copies of the
// fields it needs and no reference to the context.
void AnswerContext::post(QObject *receiver, std::function<void()> work)
{
    m_dispatcher.m_link->deliveryQueue()->post(receiver, std::move(work));
}

void AnswerContext::initProgress(const char *text, int percent)
{
    const QVariant arguments[] = {tr(text), percent};
    m_dispatcher.m_invoker.invoke(mainWindow(), initProgressSlot, Delivery::AtOnce, arguments, 2);
}

void AnswerContext::updateProgress(int percent)
{
    const QVariant arguments[] = {percent};
    m_dispatcher.m_invoker.invoke(mainWindow(), updateProgressSlot, Delivery::AtOnce, arguments, 1);
}

QString AnswerContext::tr(const char *text)
{
    return QCoreApplication::translate("TcpClient", text);
}

ResponseDispatcher::ResponseDispatcher(ServerLink *link)
    : m_link(link)
    , m_table(&link->answerTable())
    , m_invoker(link->deliveryQueue())
{}

// The new generation tells a readFrames() that is still running further up the stack that its
// frame belongs to the old connection.
void ResponseDispatcher::reset()
{
    m_cutter.reset();
    ++m_generation;
}

void ResponseDispatcher::readFrames(QIODevice *device)
{
    // Window slots may run nested event loops; the outer run picks up whatever arrives.
    if (m_running || !device)
        return;
    // A slot called below may delete the link. Once this reads null, the pass returns without
    // touching a member, not even m_running.
    const QPointer<ServerLink> alive(m_link);
    const quint64 generation = m_generation;
    qint64 readAhead = 0;
    int answersRead = 0;
    m_running = true;
    for (;;) {
        const wire::FrameCutter::Result result = m_cutter.next(device);
        // Without a valid length the start of the next frame cannot be found, so the connection is
        // given up. m_running is cleared first, and nothing here is used after the call.
        if (result == wire::FrameCutter::Result::BadLength) {
            m_running = false;
            m_link->dropConnection();
            return;
        }
        if (result != wire::FrameCutter::Result::Frame)
            break;

        const qint64 length = m_cutter.length();
        wire::FrameReader reader = m_cutter.body(device);
        handleFrame(reader, length, alive);
        if (!alive)
            return;
        if (generation != m_generation)
            break; // a new connection began inside a handler; its frames come on its own device
        // Comes after the generation check, since a cutter that was reset must not be told of the
        // old frame. Skipping the rest passes over unknown answers and unread fields, so that the
        // next frame starts at its length field.
        reader.skipRest();
        m_cutter.frameDone();
        readAhead += wire::lengthFieldSize + length;
        ++answersRead;
        // The limits end the pass only while calls are waiting. With an empty queue reading goes
        // on and the counts keep growing, so past a limit the first answer that leaves a call
        // waiting ends the pass.
        if ((readAhead >= readAheadLimit || answersRead >= readAheadAnswers) &&
            !m_link->deliveryQueue()->isEmpty()) {
            resumeAfterDelivery(device);
            break;
        }
    }
    m_running = false;
}

void ResponseDispatcher::resumeAfterDelivery(QIODevice *device)
{
    const QPointer<QIODevice> source(device);
    ServerLink *link = m_link;
    // The device says nothing more about bytes it already holds: reading on is a call of its own,
    // in line behind the answers.
    link->deliveryQueue()->post(link, [link, source] {
        if (source)
            link->readAnswers(source);
    });
}

void ResponseDispatcher::handleFrame(wire::FrameReader &reader, qint64 length,
                                     const QPointer<ServerLink> &alive)
{
    const quint16 number = reader.readUInt16();
    const AnswerHandler *handler = m_table->find(number);
    // Nothing more is read here; readFrames() skips the body.
    if (!handler) {
        qCDebug(lcLinkDispatch) << "skipping answer without handler, number" << number << "length"
                                << length;
        return;
    }
    run(*handler, reader, alive);
    if (reader.remaining() > 0)
        qCDebug(lcLinkDispatch) << "answer" << number << "left" << reader.remaining()
                                << "bytes unread";
}

// Takes one answer through its stages: progress, reading the fields, progress, custom step or
// routing, progress. Slots may run at each stage that calls out, so the link is checked after it
// before anything else is used. The handler is a reference into the table, which must not change
// meanwhile.
void ResponseDispatcher::run(const AnswerHandler &handler, wire::FrameReader &reader,
                             const QPointer<ServerLink> &alive)
{
    progress(handler, ProgressStep::At::BeforeRead);
    if (!alive)
        return;

    AnswerContext context(*this, handler, reader);
    for (const wire::FieldType type : handler.fields) {
        // Counts the fields that had bytes left, while every declared field gets an entry, so the
        // row's indexes stay valid for a short frame. If the frame ends after two of three fields,
        // m_present is 2 and m_fields holds three values.
        if (!reader.atEnd())
            ++context.m_present;
        context.m_fields.append(reader.read(type));
    }
    // Only a warning: the answer is still delivered with the values that were read.
    if (reader.isDamaged())
        qCWarning(lcLinkDispatch) << "answer" << handler.number << "holds a damaged field";

    progress(handler, ProgressStep::At::AfterRead);
    if (!alive)
        return;
    // A custom step may look at the fields again after delivering, so its deliverAsRow() keeps
    // them. Plain routing is their last use, so they are handed over.
    if (handler.custom)
        handler.custom(context);
    else
        context.deliverAsRow(handler.delivery, AnswerContext::Fields::Taken);
    if (!alive)
        return;
    // For a queued answer this runs once the call is in the queue, before the receiving slot
    // itself.
    progress(handler, ProgressStep::At::AfterDelivery);
}

// Makes the calls of one stage in the row's order. They run at once even when the answer is
// queued, and without a main window there are none.
void ResponseDispatcher::showProgress(const AnswerHandler &handler, ProgressStep::At at)
{
    QObject *mainWindow = m_link->parent();
    if (!mainWindow)
        return;
    for (const ProgressStep &step : handler.progress) {
        if (step.at != at)
            continue;
        if (step.text) {
            const QVariant arguments[] = {AnswerContext::tr(step.text), step.percent};
            m_invoker.invoke(mainWindow, initProgressSlot, Delivery::AtOnce, arguments, 2);
        } else {
            const QVariant arguments[] = {step.percent};
            m_invoker.invoke(mainWindow, updateProgressSlot, Delivery::AtOnce, arguments, 1);
        }
    }
}
