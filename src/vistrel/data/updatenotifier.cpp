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

#include <utility>
#include <vector>

namespace {

const char repaintSignature[] = "addToUpdateList(QRectF)";
const char tagSignature[] = "addToUpdateList(QString,QString)";
// About 1.3 MB of calls kept for the next push; a larger burst gives its room back.
constexpr std::size_t keptCalls = 16384;

/// Asks the courier to deliver every call numbered below `end`.
class Delivery : public QEvent
{
public:
    explicit Delivery(quint64 end)
        : QEvent(type())
        , m_end(end)
    {
    }
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    quint64 end() const { return m_end; }

private:
    quint64 m_end;
};

} // namespace

/// Keeps the calls in the order asked for, numbered, and delivers them when a `Delivery`
/// comes. A delivery takes the oldest calls first, whichever delivery asked for them: a slot
/// that runs the event loop lets a later delivery in, which first finishes the earlier one's
/// calls, so that no call overtakes another and none waits for the slot to return.
class UpdateNotifier::Courier : public QObject
{
public:
    void add(QObject *receiver, int index, const QRectF &area)
    {
        m_calls.push_back({receiver, index, area, QString(), QString(), false});
    }
    void add(QObject *receiver, int index, const QString &tag, const QString &value)
    {
        m_calls.push_back({receiver, index, QRectF(), tag, value, true});
    }

    /// Posts one delivery for the calls not posted yet.
    void post()
    {
        const quint64 end = m_base + m_calls.size();
        if (end == m_posted)
            return;
        m_posted = end;
        QCoreApplication::postEvent(this, new Delivery(end));
    }

    bool event(QEvent *event) override
    {
        if (event->type() != Delivery::type())
            return QObject::event(event);
        deliverBefore(static_cast<Delivery *>(event)->end());
        return true;
    }

private:
    struct Call
    {
        QPointer<QObject> receiver;
        int index = -1;
        QRectF area;
        QString tag;
        QString value;
        bool tagCall = false;

        void deliver()
        {
            QObject *target = receiver.data();
            if (!target)
                return;
            if (tagCall) {
                void *argv[] = {nullptr, &tag, &value};
                QMetaObject::metacall(target, QMetaObject::InvokeMetaMethod, index, argv);
            } else {
                void *argv[] = {nullptr, &area};
                QMetaObject::metacall(target, QMetaObject::InvokeMetaMethod, index, argv);
            }
        }
    };

    void deliverBefore(quint64 end)
    {
        // Each call leaves the list before it runs: the slot may add calls or deliver others.
        while (m_base + m_next < end) {
            Call call = std::move(m_calls[m_next++]);
            if (m_next == m_calls.size())
                restart();
            call.deliver();
        }
    }

    /// Everything is taken: the list starts again at its beginning.
    void restart()
    {
        m_base += m_calls.size();
        m_next = 0;
        if (m_calls.capacity() > keptCalls)
            std::vector<Call>().swap(m_calls);
        else
            m_calls.clear();
    }

    std::vector<Call> m_calls; ///< from m_next on, the calls not delivered yet
    std::size_t m_next = 0;
    quint64 m_base = 0;   ///< the number of the call at the front of m_calls
    quint64 m_posted = 0; ///< the calls numbered below it have a delivery on its way
};

UpdateNotifier::Gathering::Gathering(UpdateNotifier &notifier)
    : m_notifier(notifier)
{
    ++m_notifier.m_gatherings;
}

UpdateNotifier::Gathering::~Gathering()
{
    if (--m_notifier.m_gatherings == 0)
        m_notifier.m_courier->post();
}

UpdateNotifier::UpdateNotifier()
    : m_courier(std::make_unique<Courier>())
{
}

// Calls still queued are dropped with the courier, and its deliveries with it.
UpdateNotifier::~UpdateNotifier() = default;

void UpdateNotifier::repaint(QObject *owner, const QRectF &area)
{
    if (!owner)
        return;
    const int index = slotIndex(m_repaintSlots, owner->metaObject(), repaintSignature);
    if (index < 0)
        return;
    m_courier->add(owner, index, area);
    sendUnlessGathering();
}

void UpdateNotifier::tagChanged(QObject *window, const QString &tag, const QString &value)
{
    if (!window)
        return;
    const int index = slotIndex(m_tagSlots, window->metaObject(), tagSignature);
    if (index < 0)
        return;
    m_courier->add(window, index, tag, value);
    sendUnlessGathering();
}

void UpdateNotifier::sendUnlessGathering()
{
    if (m_gatherings == 0)
        m_courier->post();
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
