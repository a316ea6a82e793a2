// Copyright (c) Vistrel developers
#include "data/updatenotifier.h"

#include "data/logging.h"

#include <QMetaObject>
#include <QObject>
#include <QRectF>
#include <QString>

namespace {

const char repaintSignature[] = "addToUpdateList(QRectF)";
const char tagSignature[] = "addToUpdateList(QString,QString)";

// Posts the call as a functor with the receiver as its context: the event loop runs it in
// posting order and drops it when the receiver is destroyed first. No argument type is looked
// up by name per call, which a queued invokeMethod would do.
template<typename... Arguments>
void post(QObject *receiver, int index, Arguments... arguments)
{
    QMetaObject::invokeMethod(
        receiver,
        [receiver, index, arguments...]() mutable {
            void *argv[] = {nullptr, static_cast<void *>(&arguments)...};
            QMetaObject::metacall(receiver, QMetaObject::InvokeMetaMethod, index, argv);
        },
        Qt::QueuedConnection);
}

} // namespace

void UpdateNotifier::repaint(QObject *owner, const QRectF &area)
{
    if (!owner)
        return;
    const int index = slotIndex(m_repaintSlots, owner->metaObject(), repaintSignature);
    if (index >= 0)
        post(owner, index, area);
}

void UpdateNotifier::tagChanged(QObject *window, const QString &tag, const QString &value)
{
    if (!window)
        return;
    const int index = slotIndex(m_tagSlots, window->metaObject(), tagSignature);
    if (index >= 0)
        post(window, index, tag, value);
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
