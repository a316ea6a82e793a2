// Copyright (c) Vistrel developers
// Typing at the keyboard as an operator does: every key goes to the widget that has the focus
// when it is pressed, read anew for each key, so that a key lost to the focus (a dialog that
// opens on a list, an editor that is open but not focused) is lost in the test too. Between two
// keys the event loop runs, as it does between an operator's keys: what a key set off in a
// queued call has happened before the next one.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace keytyping {

/// Shows the window and waits until it is the active window, so that keys reach it.
inline bool open(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

/// Presses `key` on the widget that has the focus now; false when none has.
inline bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    QTest::keyClick(focused, key, modifiers);
    QCoreApplication::processEvents();
    return true;
}

/// Types the characters of `text` one key at a time, each to the widget that has the focus
/// when it is typed ("\t" presses Tab, as an operator moves on to the next field); false when
/// the focus was lost on the way.
inline bool type(const QString &text)
{
    for (const QChar character : text) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return false;
        if (character == QLatin1Char('\t'))
            QTest::keyClick(focused, Qt::Key_Tab);
        else
            QTest::keyClick(focused, character.toLatin1());
        QCoreApplication::processEvents();
    }
    return true;
}

/// Opens the window, types `keys` wherever it opens with the focus and presses Return: an
/// operator filling in a dialog and confirming it.
inline bool typeAndReturn(QWidget &window, const QString &keys)
{
    return open(window) && type(keys) && press(Qt::Key_Return);
}

/// The object name of the widget that has the focus, or of its owner when that is the edit
/// inside a spin box or combo box; empty when none has.
inline QString focusedName()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return {};
    if (focused->objectName().startsWith(QLatin1String("qt_")) && focused->parentWidget())
        return focused->parentWidget()->objectName();
    return focused->objectName();
}

/// Moves the focus with Tab (or Shift+Tab, `backwards`), one key at a time to the widget that
/// has the focus, until the widget named `name` has it: an operator tabbing to a button.
/// False when it never gets there.
inline bool tabTo(const QString &name, bool backwards = false)
{
    constexpr int mostTabs = 40;
    for (int tab = 0; tab < mostTabs && focusedName() != name; ++tab) {
        if (!press(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                   backwards ? Qt::ShiftModifier : Qt::NoModifier))
            return false;
    }
    return focusedName() == name;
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

/// Double-clicks the centre of the cell on the view's viewport: press, release, the double
/// click, release, as a real double click comes.
inline void doubleClick(QAbstractItemView *view, const QModelIndex &cell)
{
    const QPoint centre = view->visualRect(cell).center();
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace keytyping
