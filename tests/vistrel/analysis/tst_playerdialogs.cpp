// Copyright (c) Vistrel developers
// The period dialog with its analysis choice, the object properties and the alarm table.
#include "analysis/analysealarm.h"
#include "analysis/analyseobjectproperties.h"
#include "analysis/analyseperiode.h"
#include "calllog.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "wire/framereader.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>

// Drives the dialogs around the player without a user: widgets are looked up by object name and
// set or clicked, and the results are read through the dialogs' own getters. Most period dialog
// tests pass a null client and hand in the server's answer directly; one connects a TcpClient to a
// fake server to see the request itself. Messages that would block on a user are collected by a
// ScriptedPrompter, which is created before the dialog it listens for. The alarm table is checked
// through its model alone.
class tst_PlayerDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void asksForTheAnalysisNames();
    void groupsTheListedAnalyses();
    void splitsAnalysisNames_data();
    void splitsAnalysisNames();
    void refusesAPeriodThatEndsBeforeItStarts();
    void asksForAnAnalysisOnlyWhenItOffersTheChoice();
    void settingsButtonShowsTheSettings();
    void propertiesKeepScalesUpTo800();
    void alarmTableListsActiveAlarmsFirst();
};

void tst_PlayerDialogs::initTestCase()
{
    // Runs once before the tests and points QStandardPaths at test locations, so the user's own
    // settings and data folders are not used.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_PlayerDialogs::asksForTheAnalysisNames()
{
    CallLog log;
    fake::FakeServer server;
    server.listen();
    DBMemory store;
    MainWindowDouble shell(&log);
    auto *client = new TcpClient(&store, &shell);
    QVERIFY(displaylinkbench::connectLink(client, server));
    AnalysePeriode dialog(client, true, &shell);
    // The request travels over a connection, so the two sides must be brought level before the
    // server's list of requests is read.
    QVERIFY(displaylinkbench::sync(client, server));
    QCOMPARE(server.requests(264).size(), 1);
    wire::FrameReader reader = server.requests(264).first().reader();
    // The fields must be read in the order they were written, as each read moves the reader on:
    // first a number that is not zero, then 0, then -1.
    QVERIFY(reader.readInt16() != 0);
    QCOMPARE(reader.readInt16(), qint16(0));
    QCOMPARE(reader.readInt16(), qint16(-1));
    // Without the choice nothing is asked.
    AnalysePeriode period(client, false, &shell);
    QVERIFY(displaylinkbench::sync(client, server));
    // The count still includes the request of the first dialog, so 1 means that the second sent
    // none.
    QCOMPARE(server.requests(264).size(), 1);
}

void tst_PlayerDialogs::groupsTheListedAnalyses()
{
    AnalysePeriode dialog(nullptr, true);
    auto *groups = dialog.findChild<QComboBox *>(s("cbGroups"));
    auto *analyses = dialog.findChild<QComboBox *>(s("cbAnalyseObject"));
    dialog.responseAnalysisObjects(0, QByteArray());
    QCOMPARE(groups->count(), 0);
    // The names are joined by bars and packed with qCompress. The first argument is 1 although
    // four names follow, so the groups must come from the text itself.
    dialog.responseAnalysisObjects(
        1, qCompress(QByteArray("stored\\Pumps_North.ana|stored\\Overview.ana|"
                                "stored\\Pumps_South.ana|stored\\a{}b_c.ana")));
    QStringList groupNames;
    for (int i = 0; i < groups->count(); ++i)
        groupNames.append(groups->itemText(i));
    // The two Pumps files share one entry, and the file without an underscore goes under Main. The
    // bar inside a group name is sent as {} because a plain bar parts the names.
    QCOMPARE(groupNames, (QStringList{s("Main"), s("Pumps"), s("a|b")}));
    QCOMPARE(groups->currentIndex(), 0);
    // The first group is current and fills the analysis choice.
    QCOMPARE(analyses->itemText(0), s("Overview"));
    // Changing the group refills the analysis choice, so its first entry is now North.
    groups->setCurrentIndex(1);
    QCOMPARE(analyses->count(), 2);
    QCOMPARE(analyses->itemText(0), s("North"));
    // The choice shows the short name, but the dialog returns the stored file name with folder and
    // extension.
    QCOMPARE(dialog.selectedAnalysis(), s("stored\\Pumps_North.ana"));
    analyses->setCurrentIndex(1);
    QCOMPARE(dialog.selectedAnalysis(), s("stored\\Pumps_South.ana"));
}

// Folder and extension are dropped, then the name is cut at the first underscore: a_b_c.ana gives
// group a and name b_c. An underscore at the very start would leave an empty group, so _x stays
// whole and goes under Main. An empty text also yields Main, with an empty name.
void tst_PlayerDialogs::splitsAnalysisNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::newRow("group and name") << s("stored\\Pumps_North.ana") << s("Pumps") << s("North");
    QTest::newRow("no group") << s("stored\\Overview.ana") << s("Main") << s("Overview");
    QTest::newRow("first underscore") << s("a_b_c.ana") << s("a") << s("b_c");
    QTest::newRow("braces are bars") << s("stored\\N{}O_x.ana") << s("N|O") << s("x");
    QTest::newRow("leading underscore") << s("_x.ana") << s("Main") << s("_x");
    QTest::newRow("empty") << QString() << s("Main") << QString();
}

void tst_PlayerDialogs::splitsAnalysisNames()
{
    QFETCH(QString, file);
    QFETCH(QString, group);
    QFETCH(QString, name);
    QString splitGroup;
    QString splitName;
    AnalysePeriode::splitAnalysisName(file, splitGroup, splitName);
    QCOMPARE(splitGroup, group);
    QCOMPARE(splitName, name);
}

void tst_PlayerDialogs::refusesAPeriodThatEndsBeforeItStarts()
{
    ScriptedPrompter prompter;
    AnalysePeriode dialog(nullptr, false);
    const QDateTime start(QDate(2026, 12, 14), QTime(10, 0));
    // The end is 60 seconds before the start, 09:59 against 10:00.
    dialog.setPeriod(start, start.addSecs(-60));
    dialog.okButton();
    QCOMPARE(prompter.messages(), QStringList{s("Startdate should be lower then Enddate")});
    // A QDialog starts with the result Rejected, so this shows that the refused period did not
    // accept the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Equal moments are allowed; only an end before the start is refused. The message count of 1
    // below shows that no second warning came.
    dialog.setPeriod(start, start);
    dialog.okButton();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompter.messages().size(), 1);
    // It opens at this minute, seven days back.
    AnalysePeriode fresh(nullptr, false);
    QDateTime from;
    QDateTime to;
    fresh.period(from, to);
    QCOMPARE(to.time().second(), 0);
    // daysTo counts calendar dates and ignores the time of day.
    QCOMPARE(from.daysTo(to), 7);
}

void tst_PlayerDialogs::asksForAnAnalysisOnlyWhenItOffersTheChoice()
{
    ScriptedPrompter prompter;
    AnalysePeriode dialog(nullptr, true);
    dialog.show();
    dialog.okButton();
    // No analyses were listed, so there is no selection and the dialog asks for one. The period
    // test above accepts its dialog without this question because it was built without the choice.
    QCOMPARE(prompter.messages(), QStringList{s("Select an analysis")});
    QCOMPARE(prompter.questions().first().title, s("AnalysisTool"));
}

void tst_PlayerDialogs::settingsButtonShowsTheSettings()
{
    AnalysePeriode dialog(nullptr, false);
    // isVisible is true only if the parents are visible too, so without showing the dialog the box
    // would count as hidden even after the click.
    dialog.show();
    auto *box = dialog.findChild<QGroupBox *>(s("settingsBox"));
    QVERIFY(!box->isVisible());
    dialog.findChild<QPushButton *>(s("pbSettings"))->click();
    QVERIFY(box->isVisible());
    dialog.findChild<QPushButton *>(s("pbSettings"))->click();
    QVERIFY(!box->isVisible());
    // The defaults of step and interval are read without the settings having been changed.
    QCOMPARE(dialog.stepSize(), 5);
    QCOMPARE(dialog.interval(), 5);
}

void tst_PlayerDialogs::propertiesKeepScalesUpTo800()
{
    AnalyseObjectProperties properties(nullptr, {s("001 Noord"), s("002 Zuid")}, s("002 Zuid"),
                                       300, true);
    QCOMPARE(properties.scale(), 300);
    QCOMPARE(properties.stationName(), s("002 Zuid"));
    // Own coordinates start unchecked, even when the last constructor argument is true.
    QVERIFY(!properties.ownCoordinates());
    QCOMPARE(properties.findChild<QSlider *>(s("horizontalSlider"))->value(), 300);
    // The spin box drives the slider. Both clamp to their range, so a maximum below 800 on either
    // would make the next check fail.
    properties.findChild<QSpinBox *>(s("sbScale"))->setValue(800);
    QCOMPARE(properties.findChild<QSlider *>(s("horizontalSlider"))->value(), 800);
    properties.findChild<QPushButton *>(s("pbReset"))->click();
    QCOMPARE(properties.scale(), 100);
    // A station name that is not in the list falls back to the first entry; with an empty list the
    // name is empty.
    AnalyseObjectProperties unknown(nullptr, {s("001 Noord")}, s("nope"), 100, false);
    QCOMPARE(unknown.stationName(), s("001 Noord"));
    AnalyseObjectProperties empty(nullptr, {}, QString(), 100, false);
    QCOMPARE(empty.stationName(), QString());
}

void tst_PlayerDialogs::alarmTableListsActiveAlarmsFirst()
{
    AnalyseAlarm alarms;
    alarms.updateAlarms(s("14-12-2026 10:00:00"), {});
    QCOMPARE(alarms.model()->rowCount(), 0);
    QCOMPARE(alarms.model()->columnCount(), 4);
    // Each value holds the state word, stamp, station and text. Words 3, 2 and 1 are listed, while
    // 6 and the value with too few fields are left out. The rows run by word from high to low, and
    // within word 3 the newer Flow of 09:50 comes before High of 09:00. Pump is the newest of all
    // but has word 1, so it is last.
    alarms.updateAlarms(s("14-12-2026 11:00:00"),
                        {{s("a"), s("2|20261214100000|Noord|Low")},
                         {s("b"), s("3|20261214090000|Zuid|High")},
                         {s("c"), s("1|20261214105000|Oost|Pump")},
                         {s("d"), s("6|20261214105500|West|Gone")},
                         {s("e"), s("3|20261214095000|Zuid|Flow")},
                         {s("f"), s("short")}});
    QStringList order;
    for (int row = 0; row < alarms.model()->rowCount(); ++row)
        order.append(alarms.model()->item(row, 2)->text());
    QCOMPARE(order, (QStringList{s("Flow"), s("High"), s("Low"), s("Pump")}));
    // The tag is not shown as text; the first cell carries it under UserRole, which ties a row
    // back to its alarm.
    QCOMPARE(alarms.model()->item(0, 0)->data(Qt::UserRole).toString(), s("e"));
    // The fourth column holds a text with a digit put before the 14-digit stamp, here 0 for word
    // 1.
    QCOMPARE(alarms.model()->item(3, 3)->text(), s("020261214105000"));

    // A stamp of the hour that the spring change skips keeps its time.
    alarms.updateAlarms(s("29-03-2026 03:00:00"), {{s("g"), s("1|20260329023000|Noord|Level")}});
    // In a time zone that jumps from 02:00 to 03:00 that night, a local date-time cannot hold
    // 02:30 and would come out at another hour. The value in the cell must therefore keep the
    // digits of the stamp.
    const QDateTime shown = alarms.model()->item(0, 0)->data(Qt::DisplayRole).toDateTime();
    QCOMPARE(shown.toString(s("yyyy-MM-dd HH:mm:ss")), s("2026-03-29 02:30:00"));
}

// QTEST_MAIN supplies the application object that widgets need before the first dialog is built.
QTEST_MAIN(tst_PlayerDialogs)
#include "tst_playerdialogs.moc"
