// Copyright (c) Vistrel developers
// Typing into a table cell as a user does: the view's own cell editor opens on the cell, takes
// the text and commits it with Return.
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace celltyping {

/// Types `text` into the cell through the view's cell editor (the view is shown first, as the
/// editor needs it); false when the cell opens no line editor or the text was not committed.
inline bool typeInto(QAbstractItemView &view, const QModelIndex &index, const QString &text)
{
    if (!view.isVisible()) {
        view.window()->show();
        if (!QTest::qWaitForWindowExposed(view.window()))
            return false;
    }
    // The editor of the cell typed before is gone for good, so that it is not found again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.setCurrentIndex(index);
    view.edit(index);
    QPointer<QLineEdit> editor = view.viewport()->findChild<QLineEdit *>();
    if (!editor)
        return false;
    editor->selectAll();
    editor->insert(text);
    // Return commits through a queued call.
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return index.data(Qt::EditRole).toString() == text; });
}

} // namespace celltyping
