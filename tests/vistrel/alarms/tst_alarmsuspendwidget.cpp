// Copyright (c) Vistrel developers
#include "alarms/alarmsuspendwidget.h"

#include "accesslevels.h"
#include "alarmbench.h"
#include "alarmwindowtest.h"
#include "keytyping.h"
#include "alarms/alarmsuspend.h"
#include "alarms/alarmsuspendmodel.h"
#include "answerslots.h"
#include "core/clock.h"
#include "net/tcpclient.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "widgetfit.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;
using SuspendColumn = AlarmSuspendModel::Column;

namespace {

using accesslevel::write;
// Key in the rights map that makeWindow() passes to logOn(). By default it is paired with write;
// withoutTheRightNothingIsSent() pairs it with 1 to take the right away.
constexpr int suspension = 27;
/// Half past one on the night the clocks go forward at two (Europe/Amsterdam).
const QDateTime suspendNow(QDate(2026, 3, 29), QTime(1, 30));

} // namespace

// Drives the alarm suspend window against a bench that plays the server. A test opens the window
// with makeWindow(), answers its list request 245 through list(), operates the window or its
// dialog, and reads the resulting 247 requests back with sent(); answer 248 is delivered by hand
// where confirmations matter. makeWindow() has to come first, because list(), row() and the 248
// answers all work through m_window.
class tst_AlarmSuspendWidget : public QObject, AlarmWindowTest<AlarmSuspendWidget>
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so no
    // row inherits requests, log entries or a window from the one before.
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void asksOnceForTheList();
    void fillsFromTheList_data();
    void fillsFromTheList();
    void suspendsAndClearsAllInOneRequest_data();
    void suspendsAndClearsAllInOneRequest();
    void appliesConfirmationsPerAlarm();
    void findsAnAlarmByItsReferenceOnly();
    void dialogStepsAsksAndSends();
    void returnOnNextOrPrevStepsAndSavesNothing();
    void dialogSendsTheSpringForwardHour();
    void withoutTheRightNothingIsSent();
    void showsTheSuspensionTimesWhole();

private:
    AlarmSuspendWidget *makeWindow(int station, const QMap<int, int> &rights = {{suspension, write}});
    // Delivers text as the 246 answer to the open window.
    void list(const QByteArray &text);
    /// The texts of the requests 247 so far, unpacked.
    QStringList sent();
    // The display texts of one table row from left to right, followed by the station key. The row
    // number counts in the order the table shows, which differs from the list order after sorting.
    QStringList row(int row) const;

};

void tst_AlarmSuspendWidget::init()
{
    // The start time surfaces in the dialog: an alarm without an hour is offered "29-03-2026  -
    // 01", the hour of 01:30. 245 and 247 are the requests the tests read back.
    startBench(suspendNow, {245, 247});
    // Stations 12 and 7 are the known ones. Tests that need an unknown station use 99 or 55, whose
    // cells then show the bare key.
    m_bench->addStation(12, QStringLiteral("Noorderpolder"), 1, QStringLiteral("Polders|Noord"));
    m_bench->addStation(7, QStringLiteral("Havenweg"), 4, QStringLiteral("Riolering"));
    // A failure here makes Qt Test skip the test function, so no test runs without a link.
    QVERIFY(m_bench->connectLink());
}

void tst_AlarmSuspendWidget::cleanup()
{
    closeWindow();
}

AlarmSuspendWidget *tst_AlarmSuspendWidget::makeWindow(int station, const QMap<int, int> &rights)
{
    // Log on first, so that the rights are in place when the window is constructed.
    m_bench->logOn(rights);
    m_window = new AlarmSuspendWidget(m_bench->client, &m_bench->store, station, &m_bench->host);
    // Checks the model's consistency on each change it signals and reports a violation as a test
    // failure. The window is its parent, so the tester goes when the window does.
    new QAbstractItemModelTester(m_window->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, m_window);
    return m_window;
}

void tst_AlarmSuspendWidget::list(const QByteArray &text)
{
    // The answer must carry the reference the client holds for this window. The 248 answers
    // further down are addressed in the same way.
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // The 6 in the frame has to match the level the text is packed with. The 12 is fixed, even for
    // windows opened for station 0: rows take their station from the text, which is why an alarm
    // listed before any station key stays blank. A failing QVERIFY leaves this helper but not the
    // calling test.
    QVERIFY(m_bench->deliver({FrameWriter::frame(246, reference, qint16(12), qint16(6),
                                                 fake::packed(text, 6))}));
}

QStringList tst_AlarmSuspendWidget::sent()
{
    // Sync before looking, otherwise a request still on its way would be missed and a test
    // expecting an empty list could pass wrongly.
    m_bench->sync();
    QStringList texts;
    for (const ReceivedRequest &request : m_bench->requests(247)) {
        wire::FrameReader reader = request.reader();
        // The reader moves on with each read, so this first field is read just to reach the user
        // behind it.
        reader.readInt16();
        // A wrong user adds an extra text instead of stopping, so the caller's comparison fails
        // and shows the reason.
        if (reader.readUInt16() != 5)
            texts.append(QStringLiteral("wrong user"));
        // The level stands before the payload and is needed to unpack it.
        const qint16 level = qint16(reader.readUInt16());
        texts.append(QString::fromLatin1(wire::unpackPayload(level, reader.readByteArray())));
    }
    return texts;
}

QStringList tst_AlarmSuspendWidget::row(int row) const
{
    const QAbstractItemModel *model = m_window->tableView()->model();
    QStringList cells;
    // Reads the model rather than the view, so the hidden reference column is included.
    for (int column = 0; column < SuspendColumn::ColumnCount; ++column)
        cells.append(model->index(row, column).data().toString());
    // The key behind the station name: "12" for Noorderpolder, empty for an alarm without a
    // station.
    cells.append(model->index(row, SuspendColumn::StationColumn).data(Qt::UserRole).toString());
    return cells;
}

void tst_AlarmSuspendWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // 246 brings the list and 248 the confirmations. The check needs just the meta object, so no
    // window is opened.
    QCOMPARE(missingAnswerSlots(AlarmSuspendWidget::staticMetaObject, {246, 248}), QStringList());
}

void tst_AlarmSuspendWidget::asksOnceForTheList()
{
    // Set before the window opens, because opening it sends the request and the level is the
    // request's last field.
    m_bench->host.compression = 6;
    makeWindow(12);
    QVERIFY(m_bench->sync());
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QCOMPARE(m_bench->requests(245).size(), 1);
    QCOMPARE(m_bench->requests(245).first().frame,
             FrameWriter::frame(245, reference, qint16(12), qint16(6)));
    // Comparing the whole log shows that opening the window reports progress once, at 25; the list
    // then ends it with -1.
    QCOMPARE(m_bench->log, QStringList{QStringLiteral("updateProgressBar:25")});
    list("12;101|Niveau hoog|");
    QCOMPARE(m_bench->log.last(), QStringLiteral("updateProgressBar:-1"));
    // Still one request: receiving the list must not trigger a new one.
    QCOMPARE(m_bench->requests(245).size(), 1);
}

// The list is split at ";". An entry with bars is an alarm, reference|description|hour, and a bare
// number is the station of the alarms after it. The hour is year, month, day and hour run
// together: 2026040110 is shown as "01-04-2026 - 10". allChecked tells whether the group for
// suspending all should come up checked.
void tst_AlarmSuspendWidget::fillsFromTheList_data()
{
    using Rows = QList<QStringList>;
    QTest::addColumn<int>("station");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("allChecked");
    QTest::newRow("one station")
        << 12 << QByteArray("12;101|Niveau hoog|2026040110;102|Deur|")
        << Rows{strings({"01-04-2026 - 10", "Noorderpolder", "Niveau hoog", "101", "12"}),
                strings({"", "Noorderpolder", "Deur", "102", "12"})}
        << false;
    // Three stations in one list. 99 is unknown to the store, so its key stands in for the name,
    // and "301|Deur" lacks the last field, which reads as no suspension.
    QTest::newRow("all stations")
        << 0 << QByteArray("12;101|Niveau hoog|;7;201|Stroom|2026040110;99;301|Deur")
        << Rows{strings({"", "Noorderpolder", "Niveau hoog", "101", "12"}),
                strings({"01-04-2026 - 10", "Havenweg", "Stroom", "201", "7"}),
                strings({"", "99", "Deur", "301", "99"})}
        << false;
    // 101 comes before any station key, so both its name and its key stay empty.
    QTest::newRow("alarms before a station")
        << 12 << QByteArray("101|Niveau hoog|;12;102|Deur|")
        << Rows{strings({"", "", "Niveau hoog", "101", ""}),
                strings({"", "Noorderpolder", "Deur", "102", "12"})}
        << false;
    // "|Leeg|" has no reference and yields no row, so three alarm entries give two rows. The two
    // share the hour 2026040110, which checks the group.
    QTest::newRow("one common hour, an empty reference skipped")
        << 12 << QByteArray("12;101|Niveau hoog|2026040110;|Leeg|;102|Deur|2026040110")
        << Rows{strings({"01-04-2026 - 10", "Noorderpolder", "Niveau hoog", "101", "12"}),
                strings({"01-04-2026 - 10", "Noorderpolder", "Deur", "102", "12"})}
        << true;
    // Both alarms are suspended, but until 10 and 11. Without a common hour the group stays
    // unchecked.
    QTest::newRow("two hours") << 12 << QByteArray("12;101|A|2026040110;102|B|2026040111")
                               << Rows{strings({"01-04-2026 - 10", "Noorderpolder", "A", "101", "12"}),
                                       strings({"01-04-2026 - 11", "Noorderpolder", "B", "102", "12"})}
                               << false;
}

void tst_AlarmSuspendWidget::fillsFromTheList()
{
    QFETCH(int, station);
    QFETCH(QByteArray, text);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, allChecked);
    makeWindow(station);
    auto *group = child<QGroupBox>(m_window, "gbSuspendAll");
    // Suspending all is offered for a single station, not for the list of all stations (0).
    // isVisibleTo() gives the answer without the window being on screen.
    QCOMPARE(group->isVisibleTo(m_window), station > 0);
    list(text);
    QCOMPARE(m_window->model()->rowCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(row(i), rows.at(i));
    // Hidden from the user, yet still in the model, where row() has just read it.
    QVERIFY(m_window->tableView()->isColumnHidden(SuspendColumn::ReferenceColumn));
    QCOMPARE(group->isChecked(), allChecked);
    if (!allChecked)
        return;
    // With a common hour the controls start out showing that state: suspend ticked, clear unticked
    // with its Apply disabled, and the shared hour in the editor.
    QVERIFY(child<QCheckBox>(m_window, "cbSuspendAll")->isChecked());
    QVERIFY(!child<QCheckBox>(m_window, "cbClearAll")->isChecked());
    QVERIFY(!child<QPushButton>(m_window, "pbApplyClear")->isEnabled());
    QCOMPARE(child<QDateTimeEdit>(m_window, "dtSuspend")->text(),
             QStringLiteral("01-04-2026  -  10"));
}

// One request holds all alarms, joined by ";". An entry is reference|hour, with the hour left
// empty to clear. With the server kind set, the station follows as a third field, so clearing 101
// gives "101||12". Alarm 100 has no station and keeps two fields in either case.
void tst_AlarmSuspendWidget::suspendsAndClearsAllInOneRequest_data()
{
    QTest::addColumn<bool>("serverKind");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("suspend") << false << false << int(QMessageBox::Yes)
                             << strings({"100|2026040110;101|2026040110;102|2026040110"});
    QTest::newRow("suspend, server kind")
        << true << false << int(QMessageBox::Yes)
        << strings({"100|2026040110;101|2026040110|12;102|2026040110|12"});
    QTest::newRow("clear") << false << true << int(QMessageBox::Yes)
                           << strings({"100|;101|;102|"});
    QTest::newRow("clear, server kind") << true << true << int(QMessageBox::Yes)
                                        << strings({"100|;101||12;102||12"});
    QTest::newRow("suspend, No") << false << false << int(QMessageBox::No) << QStringList();
    QTest::newRow("clear, No") << true << true << int(QMessageBox::No) << QStringList();
}

void tst_AlarmSuspendWidget::suspendsAndClearsAllInOneRequest()
{
    QFETCH(bool, serverKind);
    QFETCH(bool, clear);
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    m_bench->store.setTarnelDllServer(serverKind);
    m_bench->host.compression = 6;
    makeWindow(12);
    // Nothing listed: nothing to send.
    m_prompter->answerDialog(int(QMessageBox::Yes));
    // A Yes is already waiting, so the empty result cannot come from a declined question.
    m_window->applyClearClicked();
    QCOMPARE(sent(), QStringList());

    // Covers an alarm without a station, one without an hour, and one suspended until 11 that
    // suspending all must move to 10. The hours differ, so the group starts unchecked.
    list("100|Zonder station|;12;101|Niveau hoog|;102|Deur|2026040111");
    QVERIFY(!child<QGroupBox>(m_window, "gbSuspendAll")->isChecked());
    // An unchecked group box disables its children, and click() does nothing on a disabled box, so
    // the group is checked first.
    child<QGroupBox>(m_window, "gbSuspendAll")->setChecked(true);
    auto *suspendAll = child<QCheckBox>(m_window, "cbSuspendAll");
    if (clear)
        child<QCheckBox>(m_window, "cbClearAll")->click();
    else
        suspendAll->click();
    // The two boxes act as a pair, each Apply enabled with its own box.
    QCOMPARE(suspendAll->isChecked(), !clear);
    QCOMPARE(child<QPushButton>(m_window, "pbApplySuspend")->isEnabled(), !clear);
    QCOMPARE(child<QPushButton>(m_window, "pbApplyClear")->isEnabled(), clear);
    // The minutes are dropped: 10:45 is sent as 2026040110. When clearing, the editor's time does
    // not reach the request.
    child<QDateTimeEdit>(m_window, "dtSuspend")
        ->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(10, 45), Qt::UTC));
    // Queued before the click, because the question opens while the click is still being handled.
    m_prompter->answerDialog(answer);
    child<QPushButton>(m_window, clear ? "pbApplyClear" : "pbApplySuspend")->click();
    QCOMPARE(m_prompter->messages().last(),
             clear ? QStringLiteral("Are you sure you want to clear the suspend for all alarms?")
                   : QStringLiteral("Are you sure you want to suspend all alarms?"));
    QCOMPARE(sent(), expected);
    // Progress starts when something is sent; the rows answered with No have no such entry to look
    // for.
    if (!expected.isEmpty())
        QCOMPARE(m_bench->log.last(), QStringLiteral("initProgressBar:Sending Alarm Suspend,0"));
}

// Confirmations are reference|hour|result. A result of 1 applies the hour to the alarm, and an
// empty hour lifts the suspension.
void tst_AlarmSuspendWidget::appliesConfirmationsPerAlarm()
{
    makeWindow(12);
    list("12;101|Niveau hoog|;102|Deur|;103|Stroom|2026040110");
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // 101 moves to hour 12 and 103 loses its hour. 999 is not in the list and "104|x" has too few
    // fields; neither leaves a trace. The four results -1, 0, -7 and -2 for 102 give one line
    // each, gathered in a single message.
    const QByteArray confirmations =
        "101|2026040112|1;102||-1;103||1;999|2026040112|1;104|x;102||0;102||-7;102||-2";
    // No 247 was sent before this: the window matches confirmations to the listed alarms by their
    // reference.
    QVERIFY(m_bench->deliver({FrameWriter::frame(248, reference, qint16(0), confirmations)}));
    QCOMPARE(row(0).first(), QStringLiteral("01-04-2026 - 12"));
    QCOMPARE(row(1).first(), QString());
    QCOMPARE(row(2).first(), QString());
    // Retries while events are processed, since the message may appear after deliver() has
    // returned.
    QTRY_COMPARE(m_prompter->messages(),
                 QStringList{QStringLiteral("Error sending alarm suspend\n\n"
                                            "Database error:  Noorderpolder Deur\n"
                                            "Alarm reference error:  Noorderpolder Deur\n"
                                            "Unknow error:  Noorderpolder Deur\n"
                                            "Message error:  Noorderpolder Deur\n")});
    QCOMPARE(m_bench->log.last(), QStringLiteral("updateProgressBar:-1"));
}

void tst_AlarmSuspendWidget::findsAnAlarmByItsReferenceOnly()
{
    // Station 55 is unknown to the store, so its cells show the bare key "55", which is also
    // the reference of an alarm of station 7.
    makeWindow(0);
    // 55 occurs twice: first as the station of alarm 501, then as an alarm of station 7.
    list("55;501|Deur|;7;55|Stroom|");
    m_window->tableView()->sortByColumn(SuspendColumn::DescriptionColumn, Qt::AscendingOrder);
    const qint16 reference = m_bench->client->lowestReference(m_window);
    // A search through the displayed cells would meet "55" in the station column of alarm 501 and
    // put the hour there.
    QVERIFY(m_bench->deliver({FrameWriter::frame(248, reference, qint16(0),
                                                 QByteArray("55|2026040112|1"))}));
    const AlarmSuspendModel *model = m_window->model();
    QCOMPARE(model->alarm(model->rowOf(QStringLiteral("55"))).hour, QStringLiteral("2026040112"));
    QCOMPARE(model->alarm(model->rowOf(QStringLiteral("501"))).hour, QString());
    // The table shows the sorted order: Deur first, then Stroom with its hour.
    QCOMPARE(row(1).first(), QStringLiteral("01-04-2026 - 12"));
}

// The dialog runs inside itemDoubleClicked(), so the handler that operates it is queued first. It
// just collects states in seen; they are compared once the dialog has closed.
void tst_AlarmSuspendWidget::dialogStepsAsksAndSends()
{
    makeWindow(12);
    // Three starting states: no suspension, one until the hour the clocks skip, and an hour of
    // seven digits instead of ten.
    list("12;101|Niveau hoog|;102|Deur|2026032902;103|Stroom|2026040");
    QStringList seen;
    // Builds station/alarm/tick/editor state/time, so one string shows whether the editor follows
    // the box.
    const auto state = [&](QDialog &dialog) {
        return child<QLabel>(&dialog, "lbStationName")->text() + QLatin1Char('/') +
               child<QLineEdit>(&dialog, "leAlarmName")->text() + QLatin1Char('/') +
               QLatin1String(child<QCheckBox>(&dialog, "cbSuspend")->isChecked() ? "on" : "off") +
               QLatin1Char('/') +
               QLatin1String(child<QDateTimeEdit>(&dialog, "dateTimeEdit")->isEnabled() ? "enabled"
                                                                                        : "disabled") +
               QLatin1Char('/') + child<QDateTimeEdit>(&dialog, "dateTimeEdit")->text();
    };
    m_prompter->answerDialog([&](QDialog &dialog) {
        seen.append(state(dialog));
        auto *suspend = child<QCheckBox>(&dialog, "cbSuspend");
        auto *next = child<QPushButton>(&dialog, "nextButton");
        auto *prev = child<QPushButton>(&dialog, "prevButton");
        suspend->click(); // checked: the editor follows
        seen.append(state(dialog));
        suspend->click(); // unchanged again: stepping asks nothing
        prev->click();    // first row: stays
        next->click();
        seen.append(state(dialog));
        suspend->click(); // lift the suspension of 102, then step: asked, Yes sends
        // Answers the question that stepping raises while the dialog itself is still open.
        m_prompter->answerDialog(int(QMessageBox::Yes));
        next->click();
        // The unreadable hour still counts as a suspension, so the box is on, while the editor
        // keeps the time shown for 102.
        seen.append(state(dialog)); // 103: an hour too short to read
        suspend->click();
        m_prompter->answerDialog(int(QMessageBox::No));
        next->click(); // last row, the change dropped: stays on 103
        seen.append(state(dialog));
        // Cancel asks nothing more: the messages compared below are the two from stepping.
        child<QPushButton>(&dialog, "cancelButton")->click();
        return int(QDialog::Rejected);
    });
    const QModelIndex first = m_window->tableView()->model()->index(0, 1);
    m_window->itemDoubleClicked(first);

    QCOMPARE(seen,
             (strings({"Noorderpolder/Niveau hoog/off/disabled/29-03-2026  -  01",
                          "Noorderpolder/Niveau hoog/on/enabled/29-03-2026  -  01",
                          "Noorderpolder/Deur/on/enabled/29-03-2026  -  02",
                          "Noorderpolder/Stroom/on/enabled/29-03-2026  -  02",
                          "Noorderpolder/Stroom/off/disabled/29-03-2026  -  02"})));
    QCOMPARE(m_prompter->messages(), (strings({"Do you want to save your changes?",
                                                  "Do you want to save your changes?"})));
    // Just the change answered with Yes is sent, with an empty hour to lift the suspension.
    QCOMPARE(sent(), strings({"102|"}));
    // The selection in the table has followed the dialog from the first row to 103, the third.
    QCOMPARE(m_window->tableView()->selectionModel()->selectedRows().first().row(), 2);
}

// Return pressed on a focused step button must act as that button and not as the dialog's OK.
void tst_AlarmSuspendWidget::returnOnNextOrPrevStepsAndSavesNothing()
{
    makeWindow(12);
    list("12;101|Niveau hoog|;102|Deur|2026032902;103|Stroom|2026040");
    QStringList seen;
    m_prompter->answerDialog([&](QDialog &dialog) {
        auto *name = child<QLineEdit>(&dialog, "leAlarmName");
        // QVERIFY returns without a value, which a handler returning int cannot do, so each check
        // sits in a small lambda of its own. A failure is recorded and the handler carries on.
        [&] { QVERIFY(keytyping::open(dialog)); }();
        // From Niveau hoog this goes to Deur, on to Stroom and back to Deur.
        for (const char *button : {"nextButton", "nextButton", "prevButton"}) {
            [&] { QVERIFY(keytyping::tabTo(QLatin1String(button))); }();
            [&] { QVERIFY(keytyping::press(Qt::Key_Return)); }();
            seen.append(name->text());
        }
        // Had Return closed the dialog, its own result is passed on; otherwise the dialog is
        // rejected here.
        return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    });
    m_window->itemDoubleClicked(m_window->tableView()->model()->index(0, 1));
    QCOMPARE(seen, strings({"Deur", "Stroom", "Deur"}));
    QCOMPARE(sent(), QStringList());
}

void tst_AlarmSuspendWidget::dialogSendsTheSpringForwardHour()
{
    makeWindow(12);
    list("12;101|Niveau hoog|;102|Deur|2026032902");
    // OK without a change sends nothing; the hour the clocks skip is shown as it came.
    m_prompter->answerDialog([](QDialog &dialog) {
        child<QPushButton>(&dialog, "okButton")->click();
        return dialog.result();
    });
    // Opens the second row, the alarm that already has the skipped hour.
    m_window->itemDoubleClicked(m_window->tableView()->model()->index(1, 0));
    QCOMPARE(sent(), QStringList());
    QCOMPARE(row(1).first(), QStringLiteral("29-03-2026 - 02"));

    m_prompter->answerDialog([](QDialog &dialog) {
        child<QCheckBox>(&dialog, "cbSuspend")->click();
        // Two o'clock does not exist in local time that night. In UTC it does, so the hour reaches
        // the request as 02 instead of being moved.
        child<QDateTimeEdit>(&dialog, "dateTimeEdit")
            ->setDateTime(QDateTime(QDate(2026, 3, 29), QTime(2, 0), Qt::UTC));
        child<QPushButton>(&dialog, "okButton")->click();
        return dialog.result();
    });
    m_window->itemDoubleClicked(m_window->tableView()->model()->index(0, 2));
    // sent() returns the requests of the whole test, so this also confirms that the first OK sent
    // nothing.
    QCOMPARE(sent(), strings({"101|2026032902"}));
    const qint16 reference = m_bench->client->lowestReference(m_window);
    QVERIFY(m_bench->deliver({FrameWriter::frame(248, reference, qint16(0),
                                                 QByteArray("101|2026032902|1"))}));
    // The confirmed hour must come back as 02 too, not shifted to 01 or 03.
    QCOMPARE(row(0).first(), QStringLiteral("29-03-2026 - 02"));
}

void tst_AlarmSuspendWidget::withoutTheRightNothingIsSent()
{
    // Both alarms have the same hour, so there is something to clear and an empty result is down
    // to the right alone.
    makeWindow(12, {{suspension, 1}});
    list("12;101|Niveau hoog|2026040110;102|Deur|2026040110");
    QVERIFY(!child<QGroupBox>(m_window, "gbSuspendAll")->isEnabled());
    // A real double click on the first row, aimed at the centre of its cell because the viewport
    // takes the mouse events.
    QTest::mouseDClick(m_window->tableView()->viewport(), Qt::LeftButton, {},
                       m_window->tableView()->visualRect(m_window->tableView()->model()->index(0, 2))
                           .center());
    m_prompter->answerDialog(int(QMessageBox::Yes));
    // Called directly, past the disabled group: even after a Yes the right must stop the request.
    // The next call does the same for a single alarm.
    m_window->applyClearClicked();
    m_window->sendAlarmSuspend(QStringLiteral("101"), QString(), QStringLiteral("12"));
    QCOMPARE(sent(), QStringList());
    QCOMPARE(m_prompter->questions().size(), 1); // the question of the slot called here only
}

void tst_AlarmSuspendWidget::showsTheSuspensionTimesWhole()
{
    makeWindow(12);
    list("12;101|Niveau hoog|2026032902");
    // The window as the work area shows it: inside the main window.
    m_bench->host.resize(widgetfit::workArea);
    m_bench->host.show();
    m_window->show();
    // Texts are measured against their laid out size, so wait until the window is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&m_bench->host));
    widgetfit::keepPicture(*m_window, QStringLiteral("suspension-list"));
    QCOMPARE(widgetfit::cutTexts(*m_window), QStringList());

    // Stays in place if the handler never runs, and then fails the last comparison instead of
    // letting it pass on an empty list.
    QStringList cutInDialog{QStringLiteral("not shown")};
    m_prompter->answerDialog([&](QDialog &dialog) {
        // The dialog has to be shown and its events handled before its widgets have their final
        // sizes.
        dialog.show();
        QCoreApplication::processEvents();
        widgetfit::keepPicture(dialog, QStringLiteral("suspension-dialog"));
        cutInDialog = widgetfit::cutTexts(dialog);
        return int(QDialog::Rejected);
    });
    m_window->itemDoubleClicked(m_window->tableView()->model()->index(0, 1));
    QCOMPARE(cutInDialog, QStringList());
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file, not in a header.
QTEST_MAIN(tst_AlarmSuspendWidget)
#include "tst_alarmsuspendwidget.moc"
