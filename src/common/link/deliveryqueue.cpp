// Copyright (c) Vistrel developers
#include "link/deliveryqueue.h"

#include "link/slotinvoker.h"

#include <QCoreApplication>

#include <array>
#include <utility>

int DeliveryQueue::guardOf(QObject *receiver)
{
    // A destroyed receiver's guard reads null, so a new object at its address gets its own.
    if (m_guards.empty() || m_guards.back().data() != receiver)
        m_guards.emplace_back(receiver);
    return int(m_guards.size()) - 1;
}

DeliveryQueue::Entry &DeliveryQueue::append(QObject *receiver)
{
    if (m_blocks.empty() || m_tail == blockSize) {
        m_blocks.push_back(m_spare ? std::move(m_spare) : std::make_unique<Block>());
        m_tail = 0;
    }
    // Entries are taken by moving them out, which leaves them empty for use again.
    Entry &entry = m_blocks.back()->entries[m_tail++];
    ++m_count;
    entry.guard = guardOf(receiver);
    return entry;
}

template<typename Variant>
void DeliveryQueue::enqueue(QObject *receiver, int methodIndex, Variant *arguments, int count)
{
    Q_ASSERT(count <= SlotInvoker::maxArguments);
    Entry &entry = append(receiver);
    entry.methodIndex = methodIndex;
    entry.count = count;
    for (int i = 0; i < count; ++i) {
        if (i < Entry::inlineArguments) {
            entry.arguments[i] = std::move(arguments[i]);
        } else {
            if (!entry.extra)
                entry.extra = std::make_unique<Extra>();
            entry.extra->arguments.push_back(std::move(arguments[i]));
        }
    }
    schedule();
}

void DeliveryQueue::call(QObject *receiver, int methodIndex, const QVariant *arguments, int count)
{
    enqueue(receiver, methodIndex, arguments, count);
}

void DeliveryQueue::take(QObject *receiver, int methodIndex, QVariant *arguments, int count)
{
    enqueue(receiver, methodIndex, arguments, count);
}

void DeliveryQueue::post(QObject *receiver, std::function<void()> work)
{
    Entry &entry = append(receiver);
    entry.methodIndex = -1;
    entry.count = 0;
    entry.extra = std::make_unique<Extra>();
    entry.extra->work = std::move(work);
    schedule();
}

void DeliveryQueue::schedule()
{
    if (m_scheduled)
        return;
    QCoreApplication *application = QCoreApplication::instance();
    Q_ASSERT(application);
    if (!application)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        application, [queue = shared_from_this()] { queue->run(); }, Qt::QueuedConnection);
}

void DeliveryQueue::run()
{
    // Calls added from here on need an event of their own if a nested loop is to see them.
    m_scheduled = false;
    while (m_count > 0) {
        // Taken out before the call: the call may add entries, and a nested loop take others.
        const Entry entry = std::move(m_blocks.front()->entries[m_head++]);
        --m_count;
        QObject *receiver = m_guards[std::size_t(entry.guard)].data();
        if (m_count == 0) {
            // Nothing waits any more: the one block is used again from its start, and no
            // entry refers to a guard.
            m_head = 0;
            m_tail = 0;
            m_guards.clear();
        } else if (m_head == blockSize) {
            m_spare = std::move(m_blocks.front());
            m_blocks.pop_front();
            m_head = 0;
        }
        if (!receiver)
            continue;
        if (entry.extra && entry.extra->work) {
            entry.extra->work();
            continue;
        }
        std::array<void *, SlotInvoker::maxArguments + 1> argv{};
        for (int i = 0; i < entry.count; ++i)
            argv[std::size_t(i) + 1] = const_cast<void *>(entry.argument(i).constData());
        QMetaObject::metacall(receiver, QMetaObject::InvokeMetaMethod, entry.methodIndex,
                              argv.data());
    }
}
