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
/// The calls go out in the order they were asked for, and a call whose window is gone by then
/// is dropped. The calls asked for while a `Gathering` lives travel together in one posted
/// event: a push of a thousand changes then costs the event loop one wake-up, not a thousand.
class UpdateNotifier
{
public:
    /// Holds back the calls asked for while it lives; when the outermost one ends, they are
    /// posted as one event. Gatherings nest.
    class Gathering
    {
    public:
        explicit Gathering(UpdateNotifier &notifier);
        ~Gathering();
        Gathering(const Gathering &) = delete;
        Gathering &operator=(const Gathering &) = delete;

    private:
        UpdateNotifier &m_notifier;
    };

    UpdateNotifier();
    ~UpdateNotifier();
    UpdateNotifier(const UpdateNotifier &) = delete;
    UpdateNotifier &operator=(const UpdateNotifier &) = delete;

    /// `addToUpdateList(QRectF)`: the area of the owner to repaint.
    void repaint(QObject *owner, const QRectF &area);
    /// `addToUpdateList(QString,QString)`: the tag name and its new actual value text.
    void tagChanged(QObject *window, const QString &tag, const QString &value);

private:
    class Courier;

    int slotIndex(QHash<const QMetaObject *, int> &cache, const QMetaObject *meta,
                  const char *signature);
    /// Posts the calls asked for since the last post, unless a gathering holds them.
    void sendUnlessGathering();

    QHash<const QMetaObject *, int> m_repaintSlots;
    QHash<const QMetaObject *, int> m_tagSlots;
    int m_gatherings = 0;
    std::unique_ptr<Courier> m_courier; ///< keeps the calls and delivers them
};
