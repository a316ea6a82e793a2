// Copyright (c) Vistrel developers
// Turning the mouse wheel as an operator does: each notch is a wheel event that goes to the
// widget under the pointer, found by the window as a real mouse's event is, and delivered as
// the window system delivers it (a widget that takes the focus from the wheel takes it, the
// event passes up to the parents that do not take it). Windows under test install the
// application's wheel filter first, as each program's main does (WheelFilter::install).
#pragma once

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace wheelturning {

constexpr int notch = 120; // one notch of a mouse wheel, in eighths of a degree

/// Turns the wheel `notches` notches towards the user (down the page; negative: up) with the
/// pointer at the centre of `under`, which must be shown. False when the window has no widget
/// there.
inline bool turnDown(QWidget *under, int notches = 1)
{
    QWidget *window = under->window();
    const QPoint inWindow = under->mapTo(window, under->rect().center());
    for (int turned = 0; turned < qAbs(notches); ++turned) {
        // Found anew for each notch: the first may have scrolled another widget under it.
        QWidget *target = window->childAt(inWindow);
        if (!target)
            return false;
        const QPoint local = target->mapFrom(window, inWindow);
        const int delta = notches > 0 ? -notch : notch;
        QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(target, &wheel);
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace wheelturning
