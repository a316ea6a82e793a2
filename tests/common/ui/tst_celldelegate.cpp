// Copyright (c) Vistrel developers
// The cell delegate and the editor steps of the windows: a cell a refresh rewrites while it is
// typed in, and editors the window opens or moves to by itself.
#include "ui/celldelegate.h"
#include "ui/celleditors.h"

#include "keytyping.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {
/// Two rows of two cells in a table view with the cell delegate, shown and active.
struct Table
{
    Table()
    {
        model.setItem(0, 0, new QStandardItem(QStringLiteral("1.00")));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("Noord")));
        model.setItem(1, 0, new QStandardItem(QStringLiteral("2.00")));
        model.setItem(1, 1, new QStandardItem(QStringLiteral("Zuid")));
        view.setModel(&model);
        celleditors::keepTypedText(&view);
    }
    QLineEdit *editor(int row, int column) const
    {
        return qobject_cast<QLineEdit *>(view.indexWidget(model.index(row, column)));
    }
    /// What a refresh writes into a cell.
    void rewrite(int row, int column, const QString &text)
    {
        model.setData(model.index(row, column), text);
    }

    QStandardItemModel model;
    QTableView view;
};
} // namespace

class tst_CellDelegate : public QObject
{
    Q_OBJECT
private slots:
    void aRewriteLeavesWhatIsTypedAndUpdatesWhatIsNot();
    void anEditorTypedBackToWhatItWasLoadedWithWritesNothing();
    void aChangeOfColourLeavesAnOpenEditorAlone();
    void windowOpenedEditorsTakeTheKeys();
    void aSelectedRowTakesTheCurrentCell();
};

void tst_CellDelegate::aRewriteLeavesWhatIsTypedAndUpdatesWhatIsNot()
{
    Table table;
    QVERIFY(keytyping::showActive(&table.view));
    table.view.setCurrentIndex(table.model.index(0, 0));
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(table.editor(0, 0));

    // Nothing typed yet: the editor follows, its text ready to be typed over.
    table.rewrite(0, 0, QStringLiteral("1.50"));
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("1.50"));
    QCOMPARE(table.editor(0, 0)->selectedText(), QStringLiteral("1.50"));
    QVERIFY(keytyping::type(QStringLiteral("0.")));
    table.rewrite(0, 0, QStringLiteral("1.00"));
    QVERIFY(keytyping::type(QStringLiteral("5")));
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("0.5"));

    QVERIFY(keytyping::press(Qt::Key_Return));
    QTRY_COMPARE(table.model.index(0, 0).data().toString(), QStringLiteral("0.5"));
    // Escape keeps the refresh's text: nothing typed was taken.
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(QStringLiteral("9")));
    table.rewrite(0, 0, QStringLiteral("0.75"));
    QVERIFY(keytyping::press(Qt::Key_Escape));
    QCOMPARE(table.model.index(0, 0).data().toString(), QStringLiteral("0.75"));
}

void tst_CellDelegate::anEditorTypedBackToWhatItWasLoadedWithWritesNothing()
{
    Table table;
    table.rewrite(0, 0, QStringLiteral("3"));
    QVERIFY(keytyping::showActive(&table.view));
    table.view.setCurrentIndex(table.model.index(0, 0));
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::type(QStringLiteral("35")));
    table.rewrite(0, 0, QStringLiteral("7")); // the server's value, while "35" is typed
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("35"));
    QVERIFY(keytyping::press(Qt::Key_Backspace));
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("3"));
    QSignalSpy written(&table.model, &QStandardItemModel::itemChanged);
    QVERIFY(keytyping::press(Qt::Key_Tab)); // leaves the cell
    QTRY_VERIFY(!table.editor(0, 0));
    QCOMPARE(table.model.index(0, 0).data().toString(), QStringLiteral("7"));
    QCOMPARE(written.count(), 0);
}

void tst_CellDelegate::aChangeOfColourLeavesAnOpenEditorAlone()
{
    Table table;
    table.rewrite(0, 0, QStringLiteral("5"));
    QVERIFY(keytyping::showActive(&table.view));
    const QModelIndex cell = table.model.index(0, 0);
    table.view.setCurrentIndex(cell);
    QVERIFY(keytyping::press(Qt::Key_F2));
    QVERIFY(keytyping::press(Qt::Key_End)); // the cursor after "5", to add to it
    table.model.setData(cell, QColor(Qt::red), Qt::BackgroundRole); // a mark: sent, or changed
    QCOMPARE(table.editor(0, 0)->selectedText(), QString());
    QVERIFY(keytyping::type(QStringLiteral("0")));
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("50"));
    // Typed or not, an open editor follows a new value of its own cell only.
    QVERIFY(keytyping::press(Qt::Key_Backspace));
    table.rewrite(0, 0, QStringLiteral("6"));
    QCOMPARE(table.editor(0, 0)->text(), QStringLiteral("6"));
}

void tst_CellDelegate::windowOpenedEditorsTakeTheKeys()
{
    Table table;
    QVERIFY(keytyping::showActive(&table.view));
    const QModelIndex name = table.model.index(0, 1);
    table.view.setCurrentIndex(name);
    celleditors::openPersistent(&table.view, name);
    QCOMPARE(QApplication::focusWidget(), table.editor(0, 1));
    QVERIFY(keytyping::type(QStringLiteral("West")));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QTRY_COMPARE(name.data().toString(), QStringLiteral("West"));
    QVERIFY(table.view.isPersistentEditorOpen(name));
    // Committed, the editor holds no typing of its own: it follows its cell again.
    table.rewrite(0, 1, QStringLiteral("Oost"));
    QCOMPARE(table.editor(0, 1)->text(), QStringLiteral("Oost"));

    // A cell widget, as a pick list is, takes them too.
    auto *box = new QComboBox;
    box->addItems({QStringLiteral("Noord"), QStringLiteral("Zuid")});
    const QModelIndex pick = table.model.index(1, 1);
    table.view.setIndexWidget(pick, box);
    QVERIFY(celleditors::focusEditor(&table.view, pick));
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!celleditors::focusEditor(&table.view, table.model.index(1, 0)));
}

void tst_CellDelegate::aSelectedRowTakesTheCurrentCell()
{
    Table table;
    table.view.setCurrentIndex(table.model.index(0, 1));
    celleditors::selectRow(&table.view, 1);
    QCOMPARE(table.view.currentIndex(), table.model.index(1, 1));
    QCOMPARE(table.view.selectionModel()->selectedIndexes().size(), 2);
    QVERIFY(table.view.selectionModel()->isRowSelected(1, {}));
    celleditors::selectRow(&table.view, 5);
    QVERIFY(table.view.selectionModel()->selectedIndexes().isEmpty());
}

QTEST_MAIN(tst_CellDelegate)
#include "tst_celldelegate.moc"
