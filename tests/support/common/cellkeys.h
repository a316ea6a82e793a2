// Copyright (c) Vistrel developers
// Using a window's cells at the keyboard and the mouse as an operator does: every key goes to
// the widget that has the keyboard focus at that moment, read anew for each key, so that a key
// the window loses to the focus is seen lost; a double click comes after the press and release
// a real one begins with.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace cellkeys {

/// Clicks `key` on the widget that has the focus; false when none has.
inline bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    QTest::keyClick(focused, key, modifiers);
    return true;
}

/// Types `text` one key at a time, each to the widget that has the focus at that moment;
/// false when none has.
inline bool type(const QString &text)
{
    for (const QChar character : text) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return false;
        QTest::keyClick(focused, character.toLatin1());
    }
    return true;
}

/// Double-clicks the centre of the cell on the view's viewport: press, release, the double
/// click, release.
inline void doubleClick(QAbstractItemView *view, const QModelIndex &cell)
{
    const QPoint centre = view->visualRect(cell).center();
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

/// Shows the window that holds `widget` and waits until it is active, so that the keyboard
/// focus can be given and read; false when it never becomes active.
inline bool showActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    // Another window of the test (a main window) may hold the activation.
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) && QApplication::activeWindow() == window;
}

} // namespace cellkeys
