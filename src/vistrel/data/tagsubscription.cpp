// Copyright (c) Vistrel developers
#include "data/tagsubscription.h"

#include "data/dbmemory.h"
#include "data/logging.h"
#include "host/tagrequests.h"

#include <utility>

namespace {

// The client keeps these tags itself; the server never sent them.
bool isClientTag(const QString &name)
{
    return name.startsWith(QLatin1String("SYSTEM")) || name.startsWith(QLatin1String("LOCAL"));
}

/// Queued, after the event in hand, as the link's other requests; dropped when the link is gone
/// by then.
void sendToClient(QObject *client, void (TagRequests::*request)(const QStringList &),
                  const QStringList &list)
{
    // The cast gives null for a null client as well as for one that is no TagRequests.
    auto *requests = qobject_cast<TagRequests *>(client);
    if (!requests || list.isEmpty())
        return;
    // The list is captured by value, since the caller's may be gone when the call runs.
    QMetaObject::invokeMethod(
        client, [requests, request, list] { (requests->*request)(list); }, Qt::QueuedConnection);
}

} // namespace

TagSubscription::TagSubscription(DBMemory *store, QObject *client, const QString &context,
                                 OnRelease onRelease)
    : m_store(store)
    , m_client(client)
    , m_context(context)
    , m_onRelease(onRelease)
{}

TagSubscription::~TagSubscription()
{
    release();
}

void TagSubscription::subscribe(const QStringList &tags)
{
    if (!m_store)
        return;
    QStringList requested;
    for (const QString &tag : tags) {
        if (tag.isEmpty())
            continue;
        // A tag listed twice takes two references and two places in m_tags, so release gives back
        // as many as were taken.
        m_store->addTag(tag);
        m_tags.append(tag);
        requested.append(tag);
    }
    sendToClient(m_client, &TagRequests::RequestTagRefs, requested);
}

void TagSubscription::subscribeWindow(QObject *window, const QStringList &tags)
{
    if (m_store)
        m_store->registerWidgetTags(m_context, window, tags);
    subscribe(tags);
}

QMap<QString, QString> TagSubscription::release()
{
    QMap<QString, QString> values;
    // Emptied before any work, so a second release, such as the destructor's after an explicit
    // one, gives no reference back twice.
    const QStringList tags = std::exchange(m_tags, {});
    if (!m_store)
        return values;
    m_store->removeItemFromUpdateList(m_context);
    m_store->removeWidgetFromUpdateList(m_context);

    QStringList freed;
    for (QString tag : tags) {
        if (tag.startsWith(QLatin1Char('@')))
            tag.remove(0, 1);
        // Asked before the release, which may remove the tag. A tag no longer held adds nothing,
        // so its empty value cannot replace one read earlier.
        const bool known = m_store->hasTag(tag);
        QString tagRef;
        QString value;
        const bool last = m_store->releaseTagWithValue(tag, tagRef, value);
        if (known)
            values.insert(tag, value);
        // Two tags may share a reference, so freed takes each one once.
        if (last && !tagRef.isEmpty() && !isClientTag(tag) && !isClientTag(tagRef) &&
            !freed.contains(tagRef))
            freed.append(tagRef);
    }
    // With KeepSubscribed the references are still given back; only the message is left out.
    if (m_onRelease == OnRelease::Unsubscribe)
        sendToClient(m_client, &TagRequests::unsubcribeTagRefs, freed);
    return values;
}
