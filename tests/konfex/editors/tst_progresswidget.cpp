// Copyright (c) Vistrel developers
// The enrolment progress dialog: steps from the todo list, status icons, messages, the end.
#include "editors/progresswidget.h"

#include "core/clock.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "testtext.h"

using konfex::ProgressWidget;

namespace {

QStringList stepTexts(ProgressWidget &dialog)
{
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *cell = table->item(row, 0);
        texts << (cell ? cell->text() : QStringLiteral("-"));
    }
    return texts;
}

/// The status a step shows: its icon must be there, and the value it stands for.
QString statusOf(ProgressWidget &dialog, int step)
{
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const QTableWidgetItem *cell = table->item(step - 1, 1);
    if (!cell || cell->icon().isNull())
        return QStringLiteral("no icon");
    switch (cell->data(Qt::UserRole).toInt()) {
    case 1: return QStringLiteral("ok");
    case 2: return QStringLiteral("error");
    }
    return QStringLiteral("todo");
}

bool okEnabled(ProgressWidget &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->isEnabled();
}

QStringList messages(ProgressWidget &dialog)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

class tst_ProgressWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with the function of the same name plus "_data" and runs the test once
    // per row added there, so the two must be renamed together.
    void todoListNumbersItsSteps_data();
    void todoListNumbersItsSteps();
    void statusListSetsIcons();
    void finalStatus_data();
    void finalStatus();
    void anEndWithAFailedStepIsNoSuccess();
    void withoutLinkItOffersOkOnceItStopsWaiting();
    void offersTheAnswerSlots();
};

void tst_ProgressWidget::todoListNumbersItsSteps_data()
{
    QTest::addColumn<QStringList>("todo");
    QTest::addColumn<QStringList>("steps");
    // The expected row 2 stays empty, as no item is numbered 2, and row 3 shows "Finish": the
    // plain third item ends up in the row that "3|Create stations" had named.
    QTest::newRow("numbered and plain")
        << QStringList{s("1|Delete stations"), s("3|Create stations"), s("Finish")}
        << QStringList{s("Delete stations"), s("-"), s("Finish")};
    QTest::newRow("empty item takes no number") << QStringList{s("A"), s("B"), s(""), s("C")}
                                                << QStringList{s("A"), s("B"), s("C")};
    QTest::newRow("bar first is plain") << QStringList{s("|x")} << QStringList{s("|x")};
    // Unlike an empty item, the dropped one uses up its place: "B" is expected in row 2, with
    // nothing in row 1.
    QTest::newRow("number below 1 is dropped") << QStringList{s("0|zero"), s("B")}
                                               << QStringList{s("-"), s("B")};
}

void tst_ProgressWidget::todoListNumbersItsSteps()
{
    QFETCH(QStringList, todo);
    QFETCH(QStringList, steps);
    ProgressWidget dialog(nullptr);
    // Four steps are more than the data rows expect (three at most), so a row left over from this
    // first list would show up in the comparison.
    dialog.ResponseTodoList(0, {QStringLiteral("Old"), QStringLiteral("Older"),
                                QStringLiteral("Oldest"), QStringLiteral("Four")});
    dialog.ResponseTodoList(0, todo); // a second list replaces the first
    QCOMPARE(stepTexts(dialog), steps);
}

void tst_ProgressWidget::statusListSetsIcons()
{
    ProgressWidget dialog(nullptr);
    dialog.ResponseTodoList(0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QCOMPARE(statusOf(dialog, 1), QStringLiteral("todo"));
    // The 0 goes with uncompressed bytes. Steps 1 and 2 get their status, "3|0" stays to do, and
    // the last two entries must change nothing: there is no step 9, and "2" has no status part.
    dialog.StatusUpdateStationXML(3, QString(), 0, "1|1;2|2;3|0;9|1;2");
    QCOMPARE(statusOf(dialog, 1), QStringLiteral("ok"));
    QCOMPARE(statusOf(dialog, 2), QStringLiteral("error"));
    QCOMPARE(statusOf(dialog, 3), QStringLiteral("todo"));
    dialog.StatusUpdateStationXML(3, QString(), 6, qCompress(QByteArray("3|1"), 6));
    QCOMPARE(statusOf(dialog, 3), QStringLiteral("ok"));
    QCOMPARE(stepTexts(dialog).size(), 3);
}

void tst_ProgressWidget::finalStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("allFailed");
    QTest::newRow("end") << 0 << true << false;
    QTest::newRow("step report") << 5 << false << false;
    QTest::newRow("refusal") << -2 << false << false;
    // A failure enables OK like a good end does, but it also marks the steps as failed, although
    // the update carries no step statuses.
    QTest::newRow("failure") << -9999 << true << true;
}

void tst_ProgressWidget::finalStatus()
{
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(bool, allFailed);
    ProgressWidget dialog(nullptr);
    dialog.ResponseTodoList(0, {QStringLiteral("A"), QStringLiteral("B")});
    QVERIFY(!okEnabled(dialog));
    dialog.StatusUpdateStationXML(qint16(status), QStringLiteral("Done"), 0, {});
    QCOMPARE(okEnabled(dialog), ok);
    QCOMPARE(messages(dialog), QStringList{QStringLiteral("Done")});
    QCOMPARE(statusOf(dialog, 2), allFailed ? QStringLiteral("error") : QStringLiteral("todo"));
    QCOMPARE(dialog.succeeded(), status == 0);
}

void tst_ProgressWidget::anEndWithAFailedStepIsNoSuccess()
{
    ProgressWidget dialog(nullptr);
    dialog.ResponseTodoList(0, {QStringLiteral("A"), QStringLiteral("B")});
    // The end status is 0, yet step 2 reports an error. OK must be enabled, while succeeded()
    // stays false and a second message follows "Done".
    dialog.StatusUpdateStationXML(0, QStringLiteral("Done"), 0, "1|1;2|2");
    QVERIFY(okEnabled(dialog));
    QVERIFY(!dialog.succeeded());
    QCOMPARE(messages(dialog).size(), 2);
    QVERIFY(messages(dialog).last().contains(QLatin1String("not everything was stored")));
}

void tst_ProgressWidget::withoutLinkItOffersOkOnceItStopsWaiting()
{
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    ProgressWidget dialog(nullptr);
    // The clock is never moved on, so OK can only come from the missing link and not from time
    // running out.
    dialog.checkLink();
    QVERIFY(okEnabled(dialog)); // no link: nothing can come
    QCOMPARE(messages(dialog).size(), 1);
}

void tst_ProgressWidget::offersTheAnswerSlots()
{
    // Slots are looked up by their normalised signature, without spaces, const or references, and
    // indexOfSlot gives -1 for an unknown one. A changed parameter type therefore fails here.
    const QMetaObject &meta = ProgressWidget::staticMetaObject;
    QVERIFY(meta.indexOfSlot("ResponseTodoList(qint16,QStringList)") >= 0);
    QVERIFY(meta.indexOfSlot("StatusUpdateStationXML(qint16,QString,qint16,QByteArray)") >= 0);
}

QTEST_MAIN(tst_ProgressWidget)
#include "tst_progresswidget.moc"
