// Copyright (c) Vistrel developers
#include "link/deliveryqueue.h"

#include "link/slotinvoker.h"

#include <QCoreApplication>

#include <array>

void DeliveryQueue::call(QObject *receiver, int methodIndex, const QVariant *arguments, int count)
{
    Q_ASSERT(count <= SlotInvoker::maxArguments);
    Entry entry;
    entry.receiver = receiver;
    entry.methodIndex = methodIndex;
    if (count > 0)
        entry.arguments.append(arguments, count);
    m_entries.push_back(std::move(entry));
    schedule();
}

void DeliveryQueue::post(QObject *receiver, std::function<void()> work)
{
    Entry entry;
    entry.receiver = receiver;
    entry.work = std::move(work);
    m_entries.push_back(std::move(entry));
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
    while (!m_entries.empty()) {
        const Entry entry = std::move(m_entries.front());
        m_entries.pop_front();
        if (!entry.receiver)
            continue;
        if (entry.work) {
            entry.work();
            continue;
        }
        std::array<void *, SlotInvoker::maxArguments + 1> argv{};
        for (int i = 0; i < entry.arguments.size(); ++i)
            argv[std::size_t(i) + 1] = const_cast<void *>(entry.arguments.at(i).constData());
        QMetaObject::metacall(entry.receiver, QMetaObject::InvokeMetaMethod, entry.methodIndex,
                              argv.data());
    }
}
