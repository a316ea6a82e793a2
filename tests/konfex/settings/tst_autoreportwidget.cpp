// Copyright (c) Vistrel developers
#include "settings/autoreportwidget.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"

#include "celltyping.h"
#include "scriptedprompter.h"
#include "settingslink.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using konfex::AutoReportWidget;

namespace autoreporttest {

// Entries as the server keeps them; the last two hold what the table cannot show (a flag of 2,
// a TYPE that is neither ALL nor USER) and keep it, the third is cut short and left out.
const QByteArray plainEntries = "ALL_L;001_Daily levels;ALL;rep;1;0;0;0;1;0;a@x.nl|"
                                "op1_7;004_Pumps;USER;rep\\op1;0;1;0;0;0;0;|"
                                "A_1;Availability;AUTO;rep;0;0;0;1;1;0;";
// The leading "|" ends the last plain entry, so this can be appended to plainEntries as it is. Two
// of its three entries load, which makes five rows in total.
const QByteArray oddEntries =
    "|short;entry|W_2;Weekly;ALL;rep;0;2;0;0;0;0;|T_3;Typeless;;rep;0;0;0;0;0;0;";

// Supplies a server, a store with two stations and the scripted replies for the report page. A 239
// request is answered by a 240 with the entries, and a 241 save by a 242 with a status. The
// handlers read the entries and saveStatus members when a request arrives, so a test sets them
// before building the page or before saving.
struct ReportFixture
{
    // The right is set after SettingsLink has already granted 3 for privilege 35, so the value
    // given here wins. With 1 the page shows the entries but refuses to save.
    explicit ReportFixture(int right = 3)
    {
        konfex::UserRecord &user = store.user();
        user.setUserLevel(2);
        user.setPrivilege(35, right);
        // The keys match the numbers in front of the titles: "001_Daily levels" belongs to station
        // 1 and "004_Pumps" to station 4.
        const QMap<int, QString> stations{{1, QStringLiteral("Gemaal Noorderpolder")},
                                          {4, QStringLiteral("Rioolgemaal Havenweg")}};
        for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
            StationRecord record;
            record.setRecordNumber(it.key());
            record.setName(*it);
            store.setStation(QString::number(it.key()), record);
        }
        link.server.respondTo(239, [this](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            const qint16 level = reader.readInt16();
            // The reply repeats the reference of the request and is packed at the level the
            // request asked for.
            return QList<QByteArray>{
                wire::FrameWriter::frame(240, ref, level, fake::packed(entries, level))};
        });
        link.server.respondTo(241, [this](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                wire::FrameWriter::frame(242, request.reader().readInt16(), saveStatus)};
        });
    }

    // The row must exist, as item() returns null for a cell that was not filled. Tests therefore
    // wait for the row count first.
    QString cell(AutoReportWidget &page, int row, int column) const
    {
        return page.findChild<QTableWidget *>()->item(row, column)->text();
    }
    // Flips the box instead of setting it, so the result depends on the loaded flag, and a second
    // call puts the first one back.
    void tick(AutoReportWidget &page, int row, int column) const
    {
        QTableWidgetItem *item = page.findChild<QTableWidget *>()->item(row, column);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    /// The payload of the last save, unpacked.
    QByteArray lastSave()
    {
        // Waits until everything sent so far has arrived, so a save made just before is included.
        // An empty result means that no save was sent.
        const QList<fake::ReceivedRequest> saves = link.requestsSoFar(241);
        if (saves.isEmpty())
            return {};
        wire::FrameReader reader = saves.last().reader();
        // The reference comes first in the frame and has to be read off to reach the level.
        reader.readInt16();
        const qint16 level = reader.readInt16();
        const QByteArray payload = reader.readByteArray();
        return level == 0 ? payload : qUncompress(payload);
    }

    // Must stay above store, which is a reference bound to a member of this object.
    SettingsLink link;
    // The same store that the relay checks for rights, so the page and the relay cannot disagree
    // about the user.
    konfex::DBMemory &store = link.store;
    QByteArray entries = plainEntries;
    qint16 saveStatus = 1;
};

} // namespace autoreporttest

using namespace autoreporttest;

// Tests the page that lists automatic reports and saves edits to them. The entries arrive as text,
// become table rows in reverse order and stay behind as the loaded entries against which edits are
// compared. Saving sends only rows that differ, after a Yes, and the loaded entries follow once
// the server reports success. With plainEntries, row 0 is A_1, row 1 is op1_7 and row 2 is ALL_L.
// Tests wait for the row count before touching a cell, because the reply comes through the event
// loop.
class tst_AutoReportWidget : public QObject
{
    Q_OBJECT
private slots:
    void showsTheEntriesNewestFirst();
    void savesTheChangedEntriesAfterYes();
    void savesNothingWithoutChangesOrAnswerYes();
    void takesOverTheRowsOnlyOnceSaved_data();
    void takesOverTheRowsOnlyOnceSaved();
    void refusesWithoutTheRightOrTheLink();
    void marksUnsentEditsForTheWorkArea();
    void refreshAsksBeforeDroppingUnsentEdits();
    void refusesEveryBadAddressTypedBeforeSending();
    void sendsTheServersOwnValuesAndGoodTypedOnes();
    void xmlModeNamesItsStations();
    void aChangedStationShowsByItsNameAsStoredNow();
};

// Reads the five usable entries, odd ones included, and follows each to its row. The relay packs
// at level 6 here, so the compressed path is used too.
void tst_AutoReportWidget::showsTheEntriesNewestFirst()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    fixture.entries += oddEntries;
    AutoReportWidget page(fixture.link.at(6), &fixture.store);
    auto *table = page.findChild<QTableWidget *>();
    // Five rows, not six: "short;entry" has too few fields to become one.
    QTRY_COMPARE(table->rowCount(), 5);
    wire::FrameReader asked = fixture.link.server.requests(239).first().reader();
    // Skips the reference; the next number is the level the page asked for.
    asked.readInt16();
    QCOMPARE(asked.readInt16(), qint16(6));
    // Rows stand in the reverse order of the text.
    const QList<QStringList> rows{{s("Automatic"), QString(), s("Typeless")},
                                  {s("All Users"), QString(), s("Weekly")},
                                  {s("Automatic"), QString(), s("Availability")},
                                  {s("User: op1"), s("Rioolgemaal Havenweg"), s("Pumps")},
                                  {s("All Users"), s("Gemaal Noorderpolder"), s("Daily levels")}};
    // The columns are the owner, the station and the title. "004_Pumps" splits into the name of
    // station 4 and "Pumps", while "Weekly" has no number and leaves the station empty. An empty
    // TYPE reads "Automatic", just as AUTO does.
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            QCOMPARE(fixture.cell(page, row, column), rows.at(row).at(column));
        // Without flags the owner cell can be neither selected nor edited.
        QCOMPARE(table->item(row, 0)->flags(), Qt::NoItemFlags);
    }
    QCOMPARE(table->item(1, AutoReportWidget::WeeklyColumn)->checkState(), Qt::Checked); // 2
    QCOMPARE(table->item(4, AutoReportWidget::DailyColumn)->checkState(), Qt::Checked);
    QCOMPARE(table->item(4, AutoReportWidget::PrinterColumn)->checkState(), Qt::Unchecked);
    QCOMPARE(fixture.cell(page, 4, AutoReportWidget::EmailColumn), s("a@x.nl"));
    // The loaded entries are kept by their first field, and the two odd ones are among them.
    QCOMPARE(page.loadedEntries().size(), 5);
}

// The stations are configurations there; the record map is empty.
void tst_AutoReportWidget::xmlModeNamesItsStations()
{
    ReportFixture fixture;
    // The store has to be filled before the page is built, since the names are looked up as the
    // rows are made.
    xmlstationstore::fill(fixture.store);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    // Row 1 is the entry of station 4. The fixture's own record would have made it "Rioolgemaal
    // Havenweg", so this name proves that the configurations were used.
    QCOMPARE(fixture.cell(page, 1, AutoReportWidget::TreeColumn), s("Stuw West"));
    QCOMPARE(fixture.cell(page, 2, AutoReportWidget::TreeColumn), s("Gemaal Noord"));
}

// Saves twice: first with an address the page must refuse, then with a good one. The end result
// must be a single 241 request with only row op1_7 in it.
void tst_AutoReportWidget::savesTheChangedEntriesAfterYes()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    AutoReportWidget page(fixture.link.at(6), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    // Changes the first flag of op1_7 from 0 to 1, which is the first 1 in the payload expected
    // below.
    fixture.tick(page, 1, AutoReportWidget::DailyColumn);
    page.findChild<QTableWidget *>()
        ->item(1, AutoReportWidget::EmailColumn)
        ->setText(s("a@x.nl,b|c@x.nl"));
    ScriptedPrompter prompter;
    // The entries travel "|"-separated: an address holding one is refused, not altered.
    QTest::mouseClick(page.findChild<QPushButton *>(s("saveButton")), Qt::LeftButton);
    // Messages count rows from 1, so table row 1 is "Row 2". The refusal comes without a question,
    // and the edits stay unsent.
    QCOMPARE(prompter.messages(),
             QStringList{s("Nothing was sent.\nRow 2, EMAIL: it may not hold \"|\"")});
    QVERIFY(page.property("unsentEdits").toBool());
    // Addresses are typed with commas but travel with ";", the separator of the entry's own
    // fields, as the expected payload shows.
    page.findChild<QTableWidget *>()
        ->item(1, AutoReportWidget::EmailColumn)
        ->setText(s("a@x.nl,bc@x.nl"));
    // Drops the refusal from the record, so that the question becomes message 0 and the server's
    // result message 1.
    prompter.clear();
    prompter.answerDialog(QMessageBox::Yes);
    QTest::mouseClick(page.findChild<QPushButton *>(s("saveButton")), Qt::LeftButton);
    QCOMPARE(prompter.questions().first().text,
             s("The following changes will be saved.\nAre you sure?"));
    // Only the changed entry, with its path as received; the first save sent nothing.
    QCOMPARE(fixture.lastSave(),
             QByteArray("op1_7;004_Pumps;USER;rep\\op1;1;1;0;0;0;0;a@x.nl;bc@x.nl"));
    // The result appears only after the 242 reply has come in, hence the wait. value(1) gives an
    // empty string until then instead of failing on a short list.
    QTRY_COMPARE(prompter.messages().value(1), s("Settings saved successfully"));
    QCOMPARE(fixture.link.requestsSoFar(241).size(), 1);
    // The loaded entry has taken over the new flag, which is why the page no longer counts the row
    // as edited.
    QCOMPARE(page.loadedEntries().value(s("op1_7")).day, 1);
    QVERIFY(!page.property("unsentEdits").toBool());
}

// The page has a property that tells whether edits are unsent. It must follow the difference with
// the loaded entries and not the mere fact that a cell was touched.
void tst_AutoReportWidget::marksUnsentEditsForTheWorkArea()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    fixture.entries += oddEntries; // rows the record cannot read back as they came
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 5);
    // Loading a flag of 2 or an empty TYPE must not count as an edit, although the table cannot
    // show either of them exactly.
    QVERIFY(!page.property("unsentEdits").toBool());
    fixture.tick(page, 2, AutoReportWidget::DiskColumn);
    QVERIFY(page.property("unsentEdits").toBool());
    // The second flip brings the box back to its loaded state, so nothing is left to send.
    fixture.tick(page, 2, AutoReportWidget::DiskColumn);
    QVERIFY(!page.property("unsentEdits").toBool());
    // Row 0 is the entry without a TYPE; a real edit on such a row must be noticed as well.
    fixture.tick(page, 0, AutoReportWidget::YearlyColumn);
    QVERIFY(page.property("unsentEdits").toBool());
}

// Reloading replaces the rows, so the page asks first when edits are unsent. Cancel must leave
// both the edit and the server alone; Discard asks for the entries again.
void tst_AutoReportWidget::refreshAsksBeforeDroppingUnsentEdits()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    fixture.tick(page, 0, AutoReportWidget::YearlyColumn);
    ScriptedPrompter prompter;
    auto *reload = page.findChild<QPushButton *>(QStringLiteral("reloadButton"));
    prompter.answerDialog(QMessageBox::Cancel);
    reload->click();
    QCOMPARE(prompter.questions().size(), 1);
    // Lets a request that was queued by mistake go out before the requests are counted.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.link.requestsSoFar(239).size(), 1); // only the opening's
    QVERIFY(page.property("unsentEdits").toBool());
    prompter.answerDialog(QMessageBox::Discard);
    reload->click();
    QTRY_COMPARE(fixture.link.requestsSoFar(239).size(), 2);
    // The mark disappears once the new entries have replaced the edited rows, which is later than
    // the request itself.
    QTRY_VERIFY(!page.property("unsentEdits").toBool());
}

// Calls the save slot without edits, then with two edited rows and a refusal. Neither case may
// send, and refusing must not make the page forget what was edited.
void tst_AutoReportWidget::savesNothingWithoutChangesOrAnswerYes()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    ScriptedPrompter prompter;
    page.Bewaren();
    // With nothing changed there is only this notice and no question to answer.
    QCOMPARE(prompter.messages(), QStringList{s("No changes to save !")});
    fixture.tick(page, 0, AutoReportWidget::YearlyColumn);
    fixture.tick(page, 2, AutoReportWidget::DiskColumn);
    // Cancel stands for closing the question without choosing; it must count as a No.
    for (const int answer : {int(QMessageBox::No), int(QMessageBox::Cancel)}) {
        prompter.answerDialog(answer);
        page.Bewaren();
    }
    QVERIFY(fixture.lastSave().isEmpty());
    // Not saved, so still changed: the question lists both rows again.
    prompter.clear();
    prompter.answerDialog(QMessageBox::No);
    page.Bewaren();
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().text,
             s("The following changes will be saved.\nAre you sure?"));
}

// The status is what the server puts in its 242 reply. Both 1 and 3 count as saved, while 0 and
// the two negative values each have their own error text and leave the loaded entries as they
// were.
void tst_AutoReportWidget::takesOverTheRowsOnlyOnceSaved_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << 1 << s("Settings saved successfully") << true;
    QTest::newRow("saved, above 1") << 3 << s("Settings saved successfully") << true;
    QTest::newRow("configuration file") << -2 << s("Error in configuration file") << false;
    QTest::newRow("data") << -3 << s("Data error") << false;
    QTest::newRow("general") << 0 << s("General error while saving settings") << false;
}

void tst_AutoReportWidget::takesOverTheRowsOnlyOnceSaved()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    // Read by the fixture when the save arrives, so it only has to be set before Bewaren() is
    // called.
    fixture.saveStatus = qint16(status);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    fixture.tick(page, 2, AutoReportWidget::PrinterColumn);
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    page.Bewaren();
    // Bewaren() has returned but the reply has not been handled yet, so the loaded entry must
    // still hold the old 0. Taking the row over at this point would lose the edit if the server
    // then reported an error.
    QCOMPARE(page.loadedEntries().value(s("ALL_L")).printer, 0); // not before the answer
    // Two messages: the question, then the result of the save.
    QTRY_COMPARE(prompter.messages().size(), 2);
    QCOMPARE(prompter.messages().last(), message);
    // After an error the loaded value stays 0 while the box is ticked, so the row still counts as
    // changed and can be saved again.
    QCOMPARE(page.loadedEntries().value(s("ALL_L")).printer, saved ? 1 : 0);
}

// Two separate refusals, each with a fixture of its own: first a user with right 1, then a user
// with full rights whose link is closed.
void tst_AutoReportWidget::refusesWithoutTheRightOrTheLink()
{
    {
        ReportFixture fixture(1);
        QVERIFY(fixture.link.client);
        AutoReportWidget page(fixture.link.at(0), &fixture.store);
        QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
        QVERIFY(!page.findChild<QPushButton *>(s("saveButton"))->isEnabled());
        // Makes a change from code, so that the refusal below is due to the right and not to a
        // lack of changes.
        fixture.tick(page, 0, AutoReportWidget::DailyColumn);
        ScriptedPrompter prompter;
        // Calls the slot by name, which the disabled button cannot stop; the page has to check the
        // right itself.
        page.Bewaren();
        QCOMPARE(prompter.messages(),
                 QStringList{s("You have no right to change the automatic reports.")});
        QVERIFY(fixture.lastSave().isEmpty());
    }
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    QTRY_COMPARE(page.findChild<QTableWidget *>()->rowCount(), 3);
    fixture.tick(page, 0, AutoReportWidget::DailyColumn);
    fixture.link.client->closeConnection();
    // Waits until the client reports the closed link, so that the save really meets it.
    QTRY_VERIFY(!fixture.link.client->isConnected());
    ScriptedPrompter prompter;
    page.Bewaren();
    // Only the start of the message is compared, and value(0) gives an empty string if there is no
    // message at all.
    QVERIFY(prompter.messages().value(0).startsWith(s("The connection to the server is closed")));
    QCOMPARE(page.rowEntry(0).day, 1); // the edit stays
}

// Types bad input into the address column of row 1 and demands that each piece is refused with a
// message naming the row and column. The rules come from the page itself, so one that is added
// there is tested here too.
void tst_AutoReportWidget::refusesEveryBadAddressTypedBeforeSending()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    auto *table = page.findChild<QTableWidget *>();
    QTRY_COMPARE(table->rowCount(), 3);
    const QVector<fieldcheck::Rule> &rules = AutoReportWidget::columnRules();
    // The rules are looked up by column number, so there must be exactly one for each column.
    QCOMPARE(rules.size(), int(AutoReportWidget::ColumnCount));
    // Each field is named as its column is headed.
    for (int column = AutoReportWidget::DailyColumn; column < rules.size(); ++column)
        QCOMPARE(rules.at(column).field, table->horizontalHeaderItem(column)->text());
    ScriptedPrompter prompter;
    // Gives back the first input that was not refused, or an empty text when all were. The lambda
    // clears the earlier messages before each save, so a refusal cannot be credited to the wrong
    // input.
    const QString unrefused = celltyping::firstUnrefusedInput(
        *table, 1, rules, [](int column) { return column == AutoReportWidget::EmailColumn; },
        [&] {
            prompter.clear();
            page.Bewaren();
            return prompter.messages().join(s(" | "));
        },
        s("Nothing was sent.\nRow 2, "));
    QVERIFY2(unrefused.isEmpty(), qPrintable(unrefused));
    QVERIFY(fixture.lastSave().isEmpty());
    QCOMPARE(prompter.messages().size(), 1); // refused before the question
    // The address in another row is untouched by the typing in row 1.
    QCOMPARE(fixture.cell(page, 2, AutoReportWidget::EmailColumn), s("a@x.nl"));
}

// Text that came from the server goes back as it came, even where a user could not have typed it,
// while typed text has to pass the rule. Both kinds go out in one save here.
void tst_AutoReportWidget::sendsTheServersOwnValuesAndGoodTypedOnes()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    // An address list the server keeps with a line break, which nobody typed here.
    fixture.entries = "A_1;Availability;AUTO;rep;0;0;0;1;1;0;a@x.nl\nb@x.nl|"
                      "ALL_L;001_Daily levels;ALL;rep;1;0;0;0;1;0;a@x.nl";
    AutoReportWidget page(fixture.link.at(0), &fixture.store);
    auto *table = page.findChild<QTableWidget *>();
    QTRY_COMPARE(table->rowCount(), 2);
    // Row 1 is A_1. Ticking a flag makes the row changed, so its address list with the line break
    // has to travel along.
    fixture.tick(page, 1, AutoReportWidget::DailyColumn);
    const fieldcheck::Rule &email =
        AutoReportWidget::columnRules().at(AutoReportWidget::EmailColumn);
    const QString good = fieldinventory::goodInput(email) + s("@x.nl,c@x.nl");
    QVERIFY(celltyping::typeInto(*table, table->model()->index(0, AutoReportWidget::EmailColumn),
                                 good));
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    page.Bewaren();
    QCOMPARE(prompter.questions().size(), 1);
    // Changed rows go out from the top of the table down, so ALL_L comes first although it was
    // received last. The typed comma has become ";", and the line break in the other list is still
    // there.
    QCOMPARE(fixture.lastSave(),
             QByteArray("ALL_L;001_Daily levels;ALL;rep;1;0;0;0;1;0;x@x.nl;c@x.nl|"
                        "A_1;Availability;AUTO;rep;1;0;0;1;1;0;a@x.nl\nb@x.nl"));
}

// Station names can change while the page is open. stationChanged() renews the name in the rows of
// that one station and must leave edits in those rows alone.
void tst_AutoReportWidget::aChangedStationShowsByItsNameAsStoredNow()
{
    ReportFixture fixture;
    QVERIFY(fixture.link.client);
    fixture.entries = "ALL_L;001_Daily levels;ALL;rep;1;0;0;0;1;0;a@x.nl|"
                      "op1_7;004_Pumps;USER;rep\\op1;0;1;0;0;0;0;|"
                      "B_2;009_Flows;ALL;rep;0;0;0;0;0;0;";
    AutoReportWidget page(fixture.link.at(6), &fixture.store);
    auto *table = page.findChild<QTableWidget *>();
    QTRY_COMPARE(table->rowCount(), 3);
    // Station 9 is not in the store yet, so its number from "009_Flows" is shown in place of a
    // name.
    QCOMPARE(fixture.cell(page, 0, AutoReportWidget::TreeColumn), s("009"));
    // Row 2 is ALL_L, whose daily flag came in as 1, so this unticks it.
    fixture.tick(page, 2, AutoReportWidget::DailyColumn);
    QVERIFY(page.hasUnsentEdits());

    // The server renamed station 1 and 4 and added 9; only the stations named are looked up.
    for (const auto &[number, name] :
         {std::pair(1, "Gemaal Noord"), std::pair(4, "Havenweg"), std::pair(9, "Meetpunt Zuid")}) {
        StationRecord record;
        record.setRecordNumber(number);
        record.setName(s(name));
        // Storing a record does not touch the table by itself; that takes the calls below.
        fixture.store.setStation(QString::number(number), record);
    }
    page.stationChanged(s("1"));
    page.stationChanged(s("9"));
    QCOMPARE(fixture.cell(page, 2, AutoReportWidget::TreeColumn), s("Gemaal Noord"));
    // Station 4 has a new name in the store, but the page was not told, so the old one stays. This
    // shows that a call renews only the station it names.
    QCOMPARE(fixture.cell(page, 1, AutoReportWidget::TreeColumn), s("Rioolgemaal Havenweg"));
    QCOMPARE(fixture.cell(page, 0, AutoReportWidget::TreeColumn), s("Meetpunt Zuid"));
    // What was ticked stays ticked and unsent.
    QCOMPARE(table->item(2, AutoReportWidget::DailyColumn)->checkState(), Qt::Unchecked);
    // Renewing the name in this row has neither reset the box nor taken the change for sent.
    QVERIFY(page.hasUnsentEdits());
}

// The page is a widget, so the test needs the QApplication that QTEST_MAIN creates.
QTEST_MAIN(tst_AutoReportWidget)
#include "tst_autoreportwidget.moc"
