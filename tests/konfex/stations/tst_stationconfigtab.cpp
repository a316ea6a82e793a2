// Copyright (c) Vistrel developers
// A station's configuration tabs: the tag editor, the five read-only tables, both variants.
#include "stations/stationconfigtab.h"
#include "stations/stationtagtablemodel.h"

#include "lists/tageditor.h"
#include "lists/tagtablemodel.h"
#include "data/unsentedits.h"
#include "records/configtag.h"
#include "records/telegram.h"

#include "testtext.h"
#include "textmodel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Builds stations, tags and telegrams in memory and checks the tab window made from them: its
// titles, its six tabs and the rows that each table picks out. One variant takes a station record
// with separate tag and telegram lists, the other a whole configuration that can be replaced
// later. Tab 0 is the editor; the five read-only tables follow, so a table's place in tableTabs()
// is one less than its tab index: telegrams, trends, alarms, reports, setpoints. The editor of the
// configuration variant comes from hooks shared by the whole class.
StationRecord configStation(const QString &scadaId, const QString &plantNumber,
                            const QString &name)
{
    StationRecord record;
    record.setRecordNumber(4);
    record.setScadaId(scadaId);
    record.setPlantNumber(plantNumber);
    record.setName(name);
    return record;
}

// Record number and item carry the same number, so the texts in column 1 tell which tags a table
// took. No role is set here: the tag enters no trend, alarm, report or setpoint table until a test
// fills the field for it.
TagRecord tabTag(int number)
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setRtuName(s("Put"));
    tag.setItem(QString::number(number));
    tag.setDescription(s("Tag %1").arg(number));
    return tag;
}

TagRecord telegramOf(const QString &start)
{
    TagRecord telegram;
    telegram.setTelegramStart(start);
    telegram.setTelegramLength(s("16"));
    telegram.setTelegramWhen(s("CYCLIC"));
    return telegram;
}

// Each tag gets a datadrum address and thereby counts as a trend, so the trend table must have
// exactly tagCount rows. A tagCount of 0 gives a configuration with its one telegram and no tags.
StationConfiguration configurationOf(int id, const QString &name, int tagCount)
{
    StationConfiguration configuration;
    configuration.setId(id);
    configuration.setScadaId(std::to_string(id));
    configuration.setName(name);
    for (int number = 1; number <= tagCount; ++number) {
        ConfigTag tag;
        tag.setRecordNr(number);
        tag.setItem(std::to_string(number));
        tag.setDatadrumAddress("D1");
        configuration.addTag(tag);
    }
    Telegram telegram;
    telegram.setNumber(1);
    telegram.setStart("0");
    configuration.addTelegram(telegram);
    return configuration;
}

} // namespace

class tst_StationConfigTab : public QObject
{
    Q_OBJECT
private slots:
    void namesTablesAfterTheStation_data();
    void namesTablesAfterTheStation();
    void showsEachTagInTheTablesOfItsRoles();
    void twoStationsOfOneNameKeepTheirOwnTables();
    void aNewConfigurationRefreshesEveryTab();
    void theConfigurationVariantTakesItsEditorFromTheHook();
};

void tst_StationConfigTab::namesTablesAfterTheStation_data()
{
    QTest::addColumn<QString>("scadaId");
    QTest::addColumn<QString>("plantNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trendTable");
    QTest::addColumn<QString>("editorTitle");

    // The SCADA id goes before the plant number and is padded to three digits: 7 gives 007.
    QTest::newRow("SCADA id") << s("7") << s("12") << s("Pump station")
                              << s("Trends 007Pump station") << s("Tag editor - Pump station");
    // The plant number steps in when the SCADA id is empty.
    QTest::newRow("plant number without SCADA id")
        << QString() << s("12") << s("Put") << s("Trends 012Put") << s("Tag editor - Put");
    // A SCADA id that is filled but not numeric gives 000; the plant number 12 is not used
    // instead.
    QTest::newRow("SCADA id that is no number") << s("abc") << s("12") << s("Put")
                                                << s("Trends 000Put") << s("Tag editor - Put");
    // Without a name the editor title also loses its dash.
    QTest::newRow("no name") << s("7") << QString() << QString() << s("Trends 007")
                             << s("Tag editor");
    // Three digits is the least width, not a limit, so 1234 is not cut.
    QTest::newRow("four digits") << s("1234") << QString() << s("X") << s("Trends 1234X")
                                 << s("Tag editor - X");
}

void tst_StationConfigTab::namesTablesAfterTheStation()
{
    QFETCH(QString, scadaId);
    QFETCH(QString, plantNumber);
    QFETCH(QString, name);
    QFETCH(QString, trendTable);
    QFETCH(QString, editorTitle);
    QWidget workArea;
    // The work area is declared first, so it is destroyed after the tabs that were given a pointer
    // to it.
    StationConfigTab tabs(configStation(scadaId, plantNumber, name), {}, {}, nullptr, &workArea);
    QCOMPARE(tabs.tabWidget()->count(), 6);
    QCOMPARE(tabs.tabWidget()->tabText(0), editorTitle);
    auto *editor = qobject_cast<TagEditor *>(tabs.tabWidget()->widget(0));
    QVERIFY(editor);
    // An edit in the tag editor keeps the window open through a fetch.
    QVERIFY(!unsentedits::has(&tabs));
    // The station was given no tags, yet an edit in row 0 must already count as unsent.
    editor->model()->setData(editor->model()->index(0, 13), s("typed"));
    QVERIFY(unsentedits::has(&tabs));
    QCOMPARE(tabs.windowTitle(), editorTitle);
    QCOMPARE(tabs.tableTabs().at(1)->table()->objectName(), trendTable);
    QCOMPARE(tabs.tabWidget()->tabText(5), s("Setpoints"));
    // An empty telegram list: an empty table with its three headers.
    const QAbstractItemModel *telegrams = tabs.tableTabs().first()->table()->model();
    QCOMPARE(telegrams->rowCount(), 0);
    QCOMPARE(telegrams->columnCount(), 3);
}

void tst_StationConfigTab::showsEachTagInTheTablesOfItsRoles()
{
    QList<TagRecord> tags;
    for (int number = 1; number <= 8; ++number)
        tags << tabTag(number);
    tags[0].setDatadrumAddress(s("0"));      // a trend: the test is on emptiness
    tags[1].setLocalAlarm(s("1"));           // an alarm ...
    tags[1].setAlarmPriority(s("8"));
    tags[1].setDatadrumAddress(s("D2"));     // ... that is also a trend
    // A central alarm, a local alarm and the alarm flag each suffice for the alarm table, as tags
    // 2 to 4 show.
    tags[2].setCentralAlarm(s("2"));
    tags[2].setAlarmPriority(s("08"));       // no flag
    tags[3].setAlarmFlag(s("alarm"));
    tags[3].setAlarmPriority(s(" 8"));
    tags[4].setReportNr(s("3"));
    // A report number must be a usable number: 3 puts tag 5 in the report table, while -1 here and
    // x on tag 8 do not.
    tags[5].setReportNr(s("-1"));
    tags[6].setSetpoint(s("1"));
    tags[7].setSetpointFlag(s("setpoint"));
    tags[7].setReportNr(s("x"));
    QWidget workArea;
    StationConfigTab tabs(configStation(s("7"), {}, s("Put")), tags,
                          {telegramOf(s("0")), telegramOf(s("16"))}, nullptr, &workArea);
    const QList<StationBaseConfigTab *> tables = tabs.tableTabs();
    QCOMPARE(tables.size(), 5);
    // The expected column counts, in the order of the tables.
    const int columns[] = {3, 11, 15, 14, 15};
    for (int i = 0; i < 5; ++i) {
        // The tester examines the model as soon as it is constructed and reports a broken model
        // rule as a test failure.
        QAbstractItemModelTester tester(tables.at(i)->table()->model());
        QCOMPARE(tables.at(i)->table()->model()->columnCount(), columns[i]);
    }
    QCOMPARE(columnTexts(*tables.at(0)->tableModel(), 0), (QStringList{s("0"), s("16")}));
    QCOMPARE(columnTexts(*tables.at(1)->tableModel(), 1), (QStringList{s("1"), s("2")}));
    const StationTagTableModel *alarms = tables.at(2)->tableModel();
    QCOMPARE(columnTexts(*alarms, 1), (QStringList{s("2"), s("3"), s("4")}));
    // Column 8 is the priority flag. It is 1 for the exact text 8 alone: 08 and 8 with a blank
    // before it both give 0, so the text is not read as a number.
    QCOMPARE(columnTexts(*alarms, 8), (QStringList{s("1"), s("0"), s("0")}));
    QCOMPARE(alarms->headerData(13, Qt::Horizontal).toString(), s("Record#"));
    // The alarm table has a fifteenth column whose header is empty.
    QCOMPARE(alarms->headerData(14, Qt::Horizontal).toString(), QString());
    QCOMPARE(columnTexts(*tables.at(3)->tableModel(), 1), QStringList{s("5")});
    QCOMPARE(columnTexts(*tables.at(4)->tableModel(), 1), (QStringList{s("7"), s("8")}));
    QCOMPARE(alarms->index(0, 0).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
}

// Both windows have the same SCADA id and name, so their tables share object names. The row counts
// 1 and 2 show that the contents are not looked up by that name.
void tst_StationConfigTab::twoStationsOfOneNameKeepTheirOwnTables()
{
    QWidget workArea;
    StationConfigTab first(configStation(s("7"), {}, s("Put")), {tabTag(1)},
                           {telegramOf(s("0"))}, nullptr, &workArea);
    StationConfigTab second(configStation(s("7"), {}, s("Put")), {tabTag(1), tabTag(2)},
                            {telegramOf(s("0")), telegramOf(s("8"))}, nullptr, &workArea);
    QCOMPARE(first.tableTabs().first()->tableModel()->rowCount(), 1);
    QCOMPARE(second.tableTabs().first()->tableModel()->rowCount(), 2);
    QVERIFY(first.tableTabs().first()->table()->window() == first.window());
    // The table is a direct child of its own tab, not of the other window or the work area.
    QCOMPARE(first.tableTabs().first()->table()->parentWidget(), first.tableTabs().first());
}

void tst_StationConfigTab::aNewConfigurationRefreshesEveryTab()
{
    QWidget workArea;
    StationConfigTab tabs(configurationOf(3, s("Put"), 2), nullptr, &workArea);
    QCOMPARE(tabs.tableTabs().at(1)->tableModel()->rowCount(), 2);
    tabs.setCurrentTab(2);
    // There are six tabs, so index 9 is out of range; the call is ignored and tab 2 stays current.
    tabs.setCurrentTab(9);
    QCOMPARE(tabs.currentTab(), 2);
    // A renamed station: the tables follow under their new names.
    tabs.setStationConfiguration(configurationOf(3, s("Gemaal"), 5));
    QCOMPARE(tabs.tableTabs().at(1)->tableModel()->rowCount(), 5);
    // The new object name is built from the new configuration, with id 3 padded to 003.
    QCOMPARE(tabs.tableTabs().at(1)->table()->objectName(), s("Trends 003Gemaal"));
    QCOMPARE(tabs.tableTabs().at(0)->tableModel()->index(0, 0).data().toString(), s("0"));
    // The configuration sets no alarm fields, yet the alarm tab returns all five tags: tagList is
    // the station's whole list, not the rows shown.
    QCOMPARE(tabs.tableTabs().at(2)->tagList().size(), 5);
}

void tst_StationConfigTab::theConfigurationVariantTakesItsEditorFromTheHook()
{
    QWidget workArea;
    {
        // With no hooks set, a label takes the place of the editor, under the same tab title. This
        // has to come before the hooks are installed.
        StationConfigTab tabs(configurationOf(3, s("Put"), 1), nullptr, &workArea);
        QVERIFY(qobject_cast<QLabel *>(tabs.tabWidget()->widget(0)));
        QCOMPARE(tabs.tabWidget()->tabText(0), s("Tag editor - Put"));
    }
    QStringList updates;
    // The hooks belong to the class, not to one window, so they apply to the windows built after
    // this call. The first makes the editor, the second is told of a new configuration.
    StationConfigTab::setConfigTagEditorHooks(
        {[](const StationConfiguration &configuration, QObject *, QWidget *parent) {
             auto *editor = new QWidget(parent);
             // The object name records the configuration the editor was made for, which lets the
             // update hook show that it received this same widget.
             editor->setObjectName(configuration.name());
             return editor;
         },
         [&updates](QWidget *editor, const StationConfiguration &configuration) {
             updates << editor->objectName() + s(" -> ") + configuration.name();
         }});
    StationConfigTab tabs(configurationOf(3, s("Put"), 1), nullptr, &workArea);
    QCOMPARE(tabs.tabWidget()->widget(0)->objectName(), s("Put"));
    tabs.setStationConfiguration(configurationOf(3, s("Gemaal"), 1));
    // One entry means that building the window did not call the update hook. The old name on the
    // left shows that the editor was kept and not made anew.
    QCOMPARE(updates, QStringList{s("Put -> Gemaal")});
    // The update hook holds a reference to the local list, so the hooks are cleared before that
    // list goes out of scope.
    StationConfigTab::setConfigTagEditorHooks({});
}

QTEST_MAIN(tst_StationConfigTab)
#include "tst_stationconfigtab.moc"
