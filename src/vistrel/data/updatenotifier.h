// Copyright (c) Vistrel developers
#pragma once
#include <QHash>

class QMetaObject;
class QObject;
class QRectF;
class QString;

/// Tells windows of changed tags through their `addToUpdateList` slots, always queued, so
/// that they repaint after the store has finished its answer. The slots are looked up once
/// per class; a class without the slot is logged once and then skipped.
class UpdateNotifier
{
public:
    /// `addToUpdateList(QRectF)`: the area of the owner to repaint.
    void repaint(QObject *owner, const QRectF &area);
    /// `addToUpdateList(QString,QString)`: the tag name and its new actual value text.
    void tagChanged(QObject *window, const QString &tag, const QString &value);

private:
    int slotIndex(QHash<const QMetaObject *, int> &cache, const QMetaObject *meta,
                  const char *signature);

    QHash<const QMetaObject *, int> m_repaintSlots;
    QHash<const QMetaObject *, int> m_tagSlots;
};
