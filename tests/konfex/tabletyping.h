// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

/// Types into a cell of the table as the administrator does: the cell's editor, then Enter.
inline void typeIntoCell(QTableView *view, int row, int column, const QString &text)
{
    // The editor of an earlier cell goes first, so that the one found is this cell's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QModelIndex index = view->model()->index(row, column);
    view->setCurrentIndex(index);
    view->edit(index);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    editor->insert(text);
    // Enter commits through a queued call; the editor closes once it has.
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!open || !open->isVisible());
}
