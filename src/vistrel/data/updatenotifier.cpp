// Copyright (c) Vistrel developers
#include "data/updatenotifier.h"

#include "data/logging.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <new>

namespace {

const char repaintSignature[] = "addToUpdateList(QRectF)";
const char tagSignature[] = "addToUpdateList(QString,QString)";

/// One queued slot call. A push of a thousand changes posts a thousand of them; they come
/// from a free list of the thread, because with a large store the allocator's search of its
/// own free lists cost more per change than all the rest of the push.
class SlotCall : public QEvent
{
public:
    SlotCall(QObject *receiver, int index, const QRectF &area)
        : QEvent(type())
        , m_receiver(receiver)
        , m_index(index)
        , m_area(area)
    {
    }
    SlotCall(QObject *receiver, int index, const QString &tag, const QString &value)
        : QEvent(type())
        , m_receiver(receiver)
        , m_index(index)
        , m_tag(tag)
        , m_value(value)
        , m_tagCall(true)
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    void deliver()
    {
        QObject *receiver = m_receiver.data();
        if (!receiver)
            return;
        if (m_tagCall) {
            void *argv[] = {nullptr, &m_tag, &m_value};
            QMetaObject::metacall(receiver, QMetaObject::InvokeMetaMethod, m_index, argv);
        } else {
            void *argv[] = {nullptr, &m_area};
            QMetaObject::metacall(receiver, QMetaObject::InvokeMetaMethod, m_index, argv);
        }
    }

    static void *operator new(std::size_t size);
    static void operator delete(void *block, std::size_t size);

private:
    QPointer<QObject> m_receiver;
    int m_index;
    QRectF m_area;
    QString m_tag;
    QString m_value;
    bool m_tagCall = false;
};

// Plain data, so that nothing runs at thread exit: the blocks kept then go with the process
// (or stay reachable from the thread's storage).
struct FreeBlock
{
    FreeBlock *next;
};
thread_local FreeBlock *freeCalls = nullptr;
thread_local int freeCallCount = 0;
// About 1.5 MB at the most: a burst larger than this gives the rest back to the allocator.
constexpr int keptCalls = 16384;

void *SlotCall::operator new(std::size_t size)
{
    if (size == sizeof(SlotCall) && freeCalls) {
        FreeBlock *block = freeCalls;
        freeCalls = block->next;
        --freeCallCount;
        return block;
    }
    return ::operator new(std::max(size, sizeof(SlotCall)));
}

void SlotCall::operator delete(void *block, std::size_t size)
{
    if (!block)
        return;
    if (size != sizeof(SlotCall) || freeCallCount >= keptCalls) {
        ::operator delete(block);
        return;
    }
    auto *free = ::new (block) FreeBlock{freeCalls};
    freeCalls = free;
    ++freeCallCount;
}

class Courier : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != SlotCall::type())
            return QObject::event(event);
        static_cast<SlotCall *>(event)->deliver();
        return true;
    }
};

} // namespace

UpdateNotifier::UpdateNotifier()
    : m_courier(std::make_unique<Courier>())
{
}

// Calls still queued are dropped with the courier.
UpdateNotifier::~UpdateNotifier() = default;

void UpdateNotifier::repaint(QObject *owner, const QRectF &area)
{
    if (!owner)
        return;
    const int index = slotIndex(m_repaintSlots, owner->metaObject(), repaintSignature);
    if (index >= 0)
        QCoreApplication::postEvent(m_courier.get(), new SlotCall(owner, index, area));
}

void UpdateNotifier::tagChanged(QObject *window, const QString &tag, const QString &value)
{
    if (!window)
        return;
    const int index = slotIndex(m_tagSlots, window->metaObject(), tagSignature);
    if (index >= 0)
        QCoreApplication::postEvent(m_courier.get(), new SlotCall(window, index, tag, value));
}

int UpdateNotifier::slotIndex(QHash<const QMetaObject *, int> &cache, const QMetaObject *meta,
                              const char *signature)
{
    const auto it = cache.constFind(meta);
    if (it != cache.cend())
        return it.value();
    const int index = meta->indexOfMethod(signature);
    if (index < 0)
        qCWarning(lcData) << meta->className() << "has no slot" << signature;
    cache.insert(meta, index);
    return index;
}
