// Copyright (c) Vistrel developers
#pragma once
#include <QHash>

#include <memory>

class QMetaObject;
class QObject;
class QRectF;
class QString;

/// Tells windows of changed tags through their `addToUpdateList` slots, always queued, so
/// that they repaint after the store has finished its answer. The slots are looked up once
/// per class; a class without the slot is logged once and then skipped.
///
/// The calls go out in the order they were asked for, each as an event of its own in the
/// thread's queue, and a call whose window is gone by then is dropped.
class UpdateNotifier
{
public:
    UpdateNotifier();
    ~UpdateNotifier();
    UpdateNotifier(const UpdateNotifier &) = delete;
    UpdateNotifier &operator=(const UpdateNotifier &) = delete;

    /// `addToUpdateList(QRectF)`: the area of the owner to repaint.
    void repaint(QObject *owner, const QRectF &area);
    /// `addToUpdateList(QString,QString)`: the tag name and its new actual value text.
    void tagChanged(QObject *window, const QString &tag, const QString &value);

private:
    int slotIndex(QHash<const QMetaObject *, int> &cache, const QMetaObject *meta,
                  const char *signature);

    QHash<const QMetaObject *, int> m_repaintSlots;
    QHash<const QMetaObject *, int> m_tagSlots;
    std::unique_ptr<QObject> m_courier; ///< receives the queued calls and delivers them
};
