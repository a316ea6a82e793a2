// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>

/// The windows that wait for answers, by widget reference. References run from 1 to 32767 (0 is
/// never handed out: answers use it for "no window") and come from a generator of the registry's
/// own, so that registering never touches the program's global one. The pointers are guarded: a
/// window destroyed without deregistering is never handed back, and its reference is free again.
class WidgetRegistry
{
public:
    /// The highest reference the wire's signed 16 bits can carry.
    static constexpr qint16 highestReference = 32767;

    /// References run from 1 to `highest`.
    explicit WidgetRegistry(qint16 highest = highestReference);

    /// A reference that no live window holds; -1 when all are taken.
    qint16 add(QObject *widget);
    /// A reference that is not registered changes nothing.
    void remove(qint16 widgetRef) { m_widgets.remove(widgetRef); }
    void clear() { m_widgets.clear(); }

    /// The window registered under the reference; null when none, or when it was destroyed.
    QObject *find(qint16 widgetRef) const
    {
        // Looked up in place: a copy of the guard would cost two atomic operations per answer.
        const auto found = m_widgets.constFind(widgetRef);
        return found == m_widgets.cend() ? nullptr : found->data();
    }
    /// True while the reference is registered, even if its window has been destroyed since.
    bool contains(qint16 widgetRef) const { return m_widgets.contains(widgetRef); }
    int size() const { return m_widgets.size(); }
    /// The lowest reference under which the window is registered; 0 when it is not.
    qint16 lowestReference(const QObject *widget) const;

private:
    void forgetDestroyed();

    QHash<qint16, QPointer<QObject>> m_widgets;
    QRandomGenerator m_random;
    qint16 m_highest;
};
