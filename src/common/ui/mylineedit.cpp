// Copyright (c) Vistrel developers
#include "ui/mylineedit.h"

#include "ui/mycompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace {
// Lets the line edit take a key first and then has the completer filter its words on the resulting
// text. The pop-up gets back the keys that choose or close, and a chosen word returns through
// insertCompletion, which reports its handle. The completer is held by a guarded pointer, so its
// deletion elsewhere simply leaves a plain line edit.
bool isShortcut(const QKeyEvent *event)
{
    return event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_E;
}

// Keys the visible pop-up handles itself.
bool belongsToPopup(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}
} // namespace

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{}

void MyLineEdit::setCompleter(MyCompleter *completer)
{
    // Without this the previous completer could still insert its words here, and setting the same
    // one twice would insert each choice twice.
    if (m_completer)
        m_completer->disconnect(this);
    m_completer = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this,
            &MyLineEdit::insertCompletion);
}

void MyLineEdit::addCompletion(const QString &word, quintptr handle)
{
    if (m_completer)
        m_completer->addWord(word, handle);
}

void MyLineEdit::clearAll()
{
    clear();
    if (m_completer)
        m_completer->clearWords();
}

void MyLineEdit::insertCompletion(const QString &word)
{
    setText(word);
    selectAll();
    if (!m_completer)
        return;
    // A word without an item has handle 0: its text is filled in, but no signal follows.
    if (const quintptr handle = m_completer->handle(word))
        emit activated(handle);
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_completer && m_completer->popup()->isVisible() && belongsToPopup(event->key())) {
        // The pop-up passes its keys here first; leaving this one unaccepted lets the completer
        // act on it.
        event->ignore();
        return;
    }
    const bool shortcut = isShortcut(event);
    if (!shortcut)
        QLineEdit::keyPressEvent(event);
    if (!m_completer)
        return;

    // Keypad digits are typing too: station numbers are often entered there.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Shift and Ctrl keep the list up to date, while Alt without either of them hides it.
    const bool typing = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!shortcut && !typing && modifiers != Qt::NoModifier) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->update(text());
    // Only after the update does row 0 belong to the new matches; preselecting it lets Return take
    // the first one.
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}
