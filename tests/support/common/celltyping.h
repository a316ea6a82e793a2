// Copyright (c) Vistrel developers
// Typing into a table cell as a user does: the view's own cell editor opens on the cell, takes
// the text and commits it with Return.
#pragma once

#include "fieldinventory.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace celltyping {

/// Types `text` into the cell through the view's cell editor (the view is shown first, as the
/// editor needs it); false when the cell opens no line editor or the text was not committed.
/// `shows` is what the cell then holds where the window keeps a typed text in the form it
/// travels in (a number without the blanks around it); null for `text` itself.
inline bool typeInto(QAbstractItemView &view, const QModelIndex &index, const QString &text,
                     const QString &shows = QString())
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
    const QString held = shows.isNull() ? text : shows;
    return QTest::qWaitFor([&] { return index.data(Qt::EditRole).toString() == held; });
}

/// Types every bad input of each column's rule into the cell of `row` of the columns that may
/// be typed in, sends after each (`send` returns the one message shown, or what went wrong) and
/// puts the cell back. Returns the first input that was not refused with a message starting
/// with `prefix` and the rule's field, described; empty when all were.
inline QString firstUnrefusedInput(QAbstractItemView &view, int row,
                                   const QVector<fieldcheck::Rule> &rules,
                                   const std::function<bool(int column)> &typable,
                                   const std::function<QString()> &send, const QString &prefix)
{
    for (int column = 0; column < rules.size(); ++column) {
        if (!typable(column))
            continue;
        const fieldcheck::Rule &rule = rules.at(column);
        const QModelIndex index = view.model()->index(row, column);
        const QVariant before = index.data(Qt::EditRole);
        for (const fieldinventory::Input &bad : fieldinventory::badInputs(rule)) {
            const QString what = rule.field + QStringLiteral(" (") + QLatin1String(bad.what) +
                                 QStringLiteral("): ");
            if (!typeInto(view, index, bad.text))
                return what + QStringLiteral("could not be typed");
            const QString message = send();
            if (!message.startsWith(prefix + rule.field + QStringLiteral(": ")))
                return what + message;
            if (index.data(Qt::EditRole).toString() != bad.text)
                return what + QStringLiteral("the typed text was not left to be mended");
            view.model()->setData(index, before, Qt::EditRole);
        }
    }
    return {};
}

} // namespace celltyping
