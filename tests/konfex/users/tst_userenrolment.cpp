// Copyright (c) Vistrel developers
// Enrolling the user table: what is listed, what goes out in which frames, what the records
// carry, and what a refusal leaves.
#include "usereditorbench.h"
#include "../tabletyping.h"

#include "users/userenrolment.h"
#include "users/usertablelayout.h"

#include "core/inifile.h"
#include "fieldinventory.h"
#include "shownlabels.h"
#include "testtext.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

using konfex::UserRecord;
using konfex::UserTableLayout;
using usertest::UserEditorBench;

namespace enroltest {

/// Runs the enrolment, answering its boxes in turn; the texts shown, each box's text followed by
/// its informative text when it has one.
QStringList enrol(UserEditorBench &bench, const QList<int> &answers)
{
    auto shown = std::make_shared<QStringList>();
    for (const int answer : answers) {
        bench.prompter.answerDialog([shown, answer](QDialog &dialog) {
            auto &box = static_cast<QMessageBox &>(dialog);
            shown->append(box.text());
            if (!box.informativeText().isEmpty())
                shown->append(box.informativeText());
            return answer;
        });
    }
    bench.editor->Doorvoeren();
    return *shown;
}

/// The enrolment frames after `from`: "172:<action>:<id>", "174:<id>" and "215".
QStringList sentFrames(const UserEditorBench &bench, int from)
{
    QStringList frames;
    const QList<fake::ReceivedRequest> &all = bench.server.requests();
    for (int i = from; i < all.size(); ++i) {
        wire::FrameReader reader = all.at(i).reader();
        reader.readInt16();
        if (all.at(i).number == 172) {
            const quint16 action = reader.readUInt16();
            UserRecord record;
            record.fromString(reader.readString());
            frames.append(s("172:%1:%2").arg(action).arg(record.id()));
        } else if (all.at(i).number == 174) {
            frames.append(s("174:%1").arg(reader.readUInt16()));
        } else {
            frames.append(QString::number(all.at(i).number));
        }
    }
    return frames;
}

/// The deciphered record of the first 172 frame after `from` for the user id.
UserRecord sentRecord(const UserEditorBench &bench, int from, int id)
{
    const QList<fake::ReceivedRequest> &all = bench.server.requests();
    for (int i = from; i < all.size(); ++i) {
        if (all.at(i).number != 172)
            continue;
        wire::FrameReader reader = all.at(i).reader();
        reader.readInt16();
        reader.readUInt16();
        UserRecord record;
        record.fromString(reader.readString());
        if (record.id() == id)
            return record;
    }
    return {};
}

const QString confirmText = s("The following changes will be enrolled.\nAre you sure?");

} // namespace enroltest

class tst_UserEnrolment : public QObject
{
    Q_OBJECT
private slots:
    void listsAndSendsTheDifferences_data();
    void listsAndSendsTheDifferences();
    void recordsTakeWhatTheTableLacksFromTheServer();
    void sendsOnlyWhatWasEdited();
    void listsTwentyLinesAndSendsAll();
    void refusedRowsStayMarkedForTheNextRun();
    void rowsWithAnErrorStayOverTheRebuild();
    void theInitialPasswordComesFromTheSettings();
    void refusesWhatCannotTravel_data();
    void refusesWhatCannotTravel();
    void everyColumnRefusesItsBadInputs();
    void anotherWindowsChangeIsNeitherLostNorOverwritten();
    void serverNamesShowAsPlainText();
    void unsentEditsStayOverASavedListAndEnrolAsMade();
    void theLinkGoingEndsTheWaitForTheEnrolment();
};

void tst_UserEnrolment::listsAndSendsTheDifferences_data()
{
    QTest::addColumn<QStringList>("edits"); // "id|column|text"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sent");
    const int yes = QMessageBox::Yes;
    const QString counts = s("\n%1 to add, %2 to change, %3 to remove.");

    QTest::newRow("nothing changed") << QStringList() << QList<int>{QMessageBox::Ok}
                                     << QStringList{s("No changes to enroll !")} << QStringList();
    QTest::newRow("a new user") << QStringList{s("5|1|anna")} << QList<int>{yes}
                                << QStringList{enroltest::confirmText + counts.arg(1).arg(0).arg(0),
                                               s("Add: 5 anna\n")}
                                << QStringList{s("172:1:5"), s("215")};
    QTest::newRow("declined") << QStringList{s("5|1|anna")} << QList<int>{QMessageBox::No}
                              << QStringList{enroltest::confirmText + counts.arg(1).arg(0).arg(0),
                                             s("Add: 5 anna\n")}
                              << QStringList();
    QTest::newRow("only the duty roster colour")
        << QStringList{s("2|31|#ff0000")} << QList<int>{yes}
        << QStringList{enroltest::confirmText + counts.arg(0).arg(1).arg(0), s("Change: 2 piet\n")}
        << QStringList{s("172:2:2"), s("215")};
    QTest::newRow("an empty colour is black")
        << QStringList{s("2|31|")} << QList<int>{QMessageBox::Ok}
        << QStringList{s("No changes to enroll !")} << QStringList();
    // Rows in sorted order: admin, klaas, piet; klaas's row is the second.
    QTest::newRow("additions, changes, removals, end marker")
        << QStringList{s("7|1|"), s("2|19|Piet"), s("5|1|anna")} << QList<int>{yes, yes}
        << QStringList{enroltest::confirmText + counts.arg(1).arg(1).arg(1),
                       s("Remove: 2 \nChange: 2 piet\nAdd: 5 anna\n"),
                       s("1 user(s) will be removed from the server. Remove them too?\n"
                         "No enrolls the other changes only."),
                       s("klaas")}
        << QStringList{s("172:1:5"), s("172:2:2"), s("174:7"), s("215")};
    QTest::newRow("removal declined, the rest goes")
        << QStringList{s("7|1|"), s("2|19|Piet")} << QList<int>{yes, QMessageBox::No}
        << QStringList{enroltest::confirmText + counts.arg(0).arg(1).arg(1),
                       s("Remove: 2 \nChange: 2 piet\n"),
                       s("1 user(s) will be removed from the server. Remove them too?\n"
                         "No enrolls the other changes only."),
                       s("klaas")}
        << QStringList{s("172:2:2"), s("215")};
    QTest::newRow("duplicate names block")
        << QStringList{s("5|1|piet"), s("6|1|Piet"), s("2|19|Piet")} << QList<int>{QMessageBox::Ok}
        << QStringList{s("Duplicate(s) encountered.\nThese changes cannot be enrolled."),
                       s("Duplicate Name: piet\nChange: 2 piet\nAdd: 5 piet\nAdd: 6 Piet\n")}
        << QStringList();
    QTest::newRow("problems only")
        << QStringList{s("5|1|anna"), s("5|21|06!123")} << QList<int>{yes, QMessageBox::Ok}
        << QStringList{enroltest::confirmText + counts.arg(0).arg(0).arg(0),
                       s("Error in row: 6 anna Invalid character in Telephonenumber\n"),
                       s("No changes to enroll !")}
        << QStringList();
}

void tst_UserEnrolment::listsAndSendsTheDifferences()
{
    QFETCH(QStringList, edits);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    for (const QString &edit : edits) {
        const QStringList parts = edit.split(QLatin1Char('|'));
        bench.set(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2));
    }
    const int before = bench.server.requests().size();
    QCOMPARE(enroltest::enrol(bench, answers), shown);
    if (!sent.isEmpty())
        QVERIFY(bench.settle());
    QCoreApplication::processEvents();
    QCOMPARE(enroltest::sentFrames(bench, before), sent);
}

void tst_UserEnrolment::recordsTakeWhatTheTableLacksFromTheServer()
{
    UserEditorBench bench;
    usertest::ServerUsers data = usertest::smallNetwork();
    UserRecord &piet = data.users[1];
    piet.setZrdPassword(s("zrd-secret"));
    piet.setCarriedTextA(s("Operator on call"));
    piet.setCarriedTextB(s("B"));
    piet.setCarriedTextC(s("C"));
    piet.setCarriedTextD(s("D"));
    piet.setCarriedNumber(42);
    piet.addTrendConfigurations({s("pumps")});
    QVERIFY(bench.open(data));
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    bench.set(5, UserTableLayout::NameColumn, s("anna"));
    const int before = bench.server.requests().size();
    enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(bench.settle());

    const UserRecord changed = enroltest::sentRecord(bench, before, 2);
    QCOMPARE(changed.firstName(), s("Piet"));
    QCOMPARE(changed.password(), s("pw2"));
    QCOMPARE(changed.reference(), s("ref2"));
    QCOMPARE(changed.zrdPassword(), s("zrd-secret"));
    QCOMPARE(changed.carriedTextA(), s("Operator on call"));
    QCOMPARE(changed.carriedTextB(), s("B"));
    QCOMPARE(changed.carriedTextC(), s("C"));
    QCOMPARE(changed.carriedTextD(), s("D"));
    QCOMPARE(changed.carriedNumber(), 42);
    QCOMPARE(changed.trendConfigurations(), QStringList{s("pumps")});

    const UserRecord added = enroltest::sentRecord(bench, before, 5);
    QCOMPARE(added.name(), s("anna"));
    QCOMPARE(added.password(), s("Start-01"));
    QCOMPARE(added.reference(), s("anna5"));
    // The stored copy replaces the editor's, and the table shows it.
    QCOMPARE(bench.editor->store().users().value(5).name(), s("anna"));
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(!bench.model().hasEdits());
}

void tst_UserEnrolment::sendsOnlyWhatWasEdited()
{
    // Values the table cannot show as they are: an unknown account and paging type, a map
    // setting of 2, a privilege and a group the lists do not name, more decimals than a cell
    // shows, and the display's own fields.
    const auto odd = [](UserRecord user) {
        user.setAccountType(9);
        user.setPagingType(9);
        user.setShowMap(2);
        user.setPrivilege(99, 3);
        user.setPrivilege(1, 1);
        user.addGroups({s("10"), s("99")});
        user.setLatitude(52.123456);
        user.setPagerNumber(s("06-PAGER"));
        user.setDefaultTrendDays(7);
        return user;
    };
    UserEditorBench bench;
    usertest::ServerUsers data = usertest::smallNetwork();
    data.users[1] = odd(data.users[1]);
    data.users[2] = odd(data.users[2]);
    // An action and an account type without their trailing description.
    data.actions.append(s("9|Reports"));
    data.types.append(s("5|Guests"));
    data.users[2].setPrivilege(9, 1);
    QVERIFY(bench.open(data));
    const UserTableLayout &layout = bench.model().layout();
    int reports = -1;
    for (int i = 0; i < layout.actions().size(); ++i) {
        if (layout.actions().at(i).id == 9)
            reports = i;
    }
    QVERIFY(reports >= 0);
    QCOMPARE(layout.actions().at(reports).name, s("Reports"));
    QCOMPARE(layout.accountTypeName(5), s("Guests"));
    QCOMPARE(bench.cell(7, layout.firstActionColumn() + reports), s("R"));
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    int groupColumn = -1;
    for (int i = 0; i < bench.model().layout().groups().size(); ++i) {
        if (bench.model().layout().groups().at(i).key == 20)
            groupColumn = bench.model().layout().firstGroupColumn() + i;
    }
    QVERIFY(groupColumn >= 0);
    bench.set(2, groupColumn, true);
    const int before = bench.server.requests().size();
    QCOMPARE(enroltest::enrol(bench, {QMessageBox::Yes}).value(1), s("Change: 2 piet\n"));
    QVERIFY(bench.settle());
    // klaas, untouched, is not sent.
    QCOMPARE(enroltest::sentFrames(bench, before), (QStringList{s("172:2:2"), s("215")}));

    UserRecord expected = data.users[1];
    expected.setFirstName(s("Piet"));
    expected.addGroup(s("20"));
    const UserRecord changed = enroltest::sentRecord(bench, before, 2);
    QCOMPARE(changed.accountType(), quint16(9));
    QCOMPARE(changed.pagingType(), 9);
    QCOMPARE(changed.showMap(), 2);
    QCOMPARE(changed.privileges().value(99), 3);
    QCOMPARE(changed.groupList().join(QLatin1Char(',')), s("10,99,20"));
    QCOMPARE(changed.pagerNumber(), s("06-PAGER"));
    QVERIFY(changed == expected);
}

void tst_UserEnrolment::listsTwentyLinesAndSendsAll()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    for (int id = 10; id < 35; ++id)
        bench.set(id, UserTableLayout::NameColumn, s("user%1").arg(id));
    const int before = bench.server.requests().size();
    const QStringList shown = enroltest::enrol(bench, {QMessageBox::Yes});
    const QStringList lines = shown.value(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.last(), s("..."));
    QVERIFY(bench.settle());
    QCOMPARE(bench.server.requests().size() - before, 26);
}

void tst_UserEnrolment::refusedRowsStayMarkedForTheNextRun()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    bench.updateStatus.insert(2, 0);
    bench.removeStatus.insert(7, -1);
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    bench.set(7, UserTableLayout::NameColumn, QString());
    bench.set(5, UserTableLayout::NameColumn, s("anna"));
    enroltest::enrol(bench, {QMessageBox::Yes, QMessageBox::Yes});
    QVERIFY(bench.settle());
    QCOMPARE(bench.prompter.messages().mid(2),
             (QStringList{s("Error in changing user settings 0"), s("Error removing User -1")}));

    // The rebuild shows the server's state, except where the server refused the table's.
    QCOMPARE(bench.cell(5, UserTableLayout::NameColumn), s("anna"));
    QVERIFY(!bench.model().isEdited(bench.rowOf(5)));
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(bench.model().isRefused(bench.rowOf(2)));
    QCOMPARE(bench.cell(7, UserTableLayout::NameColumn), QString());
    QVERIFY(bench.model().isRefused(bench.rowOf(7)));
    QVERIFY(bench.editor->property("unsentEdits").toBool());

    // The next run offers them again.
    bench.updateStatus.clear();
    bench.removeStatus.clear();
    const int before = bench.server.requests().size();
    const QStringList shown = enroltest::enrol(bench, {QMessageBox::Yes, QMessageBox::Yes});
    QVERIFY(shown.value(1).contains(s("Change: 2 piet")));
    QVERIFY(bench.settle());
    QCOMPARE(enroltest::sentFrames(bench, before),
             (QStringList{s("172:2:2"), s("174:7"), s("215")}));
    QVERIFY(!bench.model().hasEdits());

    // A removal the editor does not know of is no success, whatever its status.
    bench.prompter.clear();
    bench.editor->ResponseRemoveUser(99, 1);
    QCOMPARE(bench.prompter.messages(), QStringList{s("Error removing User 1")});
}

void tst_UserEnrolment::rowsWithAnErrorStayOverTheRebuild()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    const int firstAction = bench.model().layout().firstActionColumn();
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    // Read and write, in the order the reader takes too.
    bench.set(2, firstAction, s("WR"));
    bench.set(7, 21, s("06!123"));
    const int before = bench.server.requests().size();
    const QStringList shown = enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(shown.value(1).contains(s("Error in row: ")));
    QVERIFY(!shown.value(1).contains(s("actionsection")));
    QVERIFY(bench.settle());
    QCOMPARE(enroltest::sentFrames(bench, before), (QStringList{s("172:2:2"), s("215")}));

    // The rebuild after the answers keeps the row that was not sent, to be mended.
    QCOMPARE(bench.cell(7, 21), s("06!123"));
    QVERIFY(bench.model().isRefused(bench.rowOf(7)));
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(!bench.model().isEdited(bench.rowOf(2)));
}

void tst_UserEnrolment::theInitialPasswordComesFromTheSettings()
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(s("konfex.ini")));
    QCOMPARE(konfex::UserEnrolment::initialPassword(ini), s("6153"));
    ini.setValue(konfex::UserEnrolment::initialPasswordKey(), s("Typed-1"));
    QCOMPARE(konfex::UserEnrolment::initialPassword(ini), s("Typed-1"));
    ini.setValue(konfex::UserEnrolment::initialPasswordKey(),
                 CipherKeys::cipher(CipherRole::Settings).encryptToString(s("Ciphered-2")));
    QCOMPARE(konfex::UserEnrolment::initialPassword(ini), s("Ciphered-2"));
}

void tst_UserEnrolment::refusesWhatCannotTravel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("mended");
    QTest::newRow("separator in the name")
        << int(UserTableLayout::NameColumn) << s("pi|et") << s("USER NAME") << s("pieter");
    QTest::newRow("letters in the user level")
        << int(UserTableLayout::LevelColumn) << s("twee") << s("USER LEVEL") << s("2");
    QTest::newRow("letters in the user kind")
        << int(UserTableLayout::KindColumn) << s("1a") << s("USER KIND") << s("1");
    QTest::newRow("latitude that reads two ways")
        << int(UserTableLayout::LatitudeColumn) << s("52,500") << s("LATITUDE") << s("52.500000");
    QTest::newRow("longitude out of range")
        << int(UserTableLayout::LongitudeColumn) << s("190") << s("LONGITUDE") << s("6.100000");
    QTest::newRow("station above 65535") << int(UserTableLayout::MaxStationColumn) << s("70000")
                                         << s("MAX STATIONRANGE") << s("6000");
    QTest::newRow("letters in the retries")
        << int(UserTableLayout::RetriesColumn) << s("drie") << s("RETRIES") << s("3");
    QTest::newRow("negative log-off time")
        << int(UserTableLayout::LogOffTimeoutColumn) << s("-5") << s("LOGOFF TIMEOUT") << s("5");
    QTest::newRow("semicolon in the e-mail address")
        << int(UserTableLayout::EmailColumn) << s("p@polder.nl;k@polder.nl") << s("EMAILADDRESS")
        << s("p@polder.nl");
    QTest::newRow("outside Latin-1 in the last name")
        << int(UserTableLayout::LastNameColumn) << s("Jans\u0151n") << s("LASTNAME") << s("Jansen");
    QTest::newRow("level text the table reads as no right")
        << int(UserTableLayout::FixedColumnCount + 3) << s("rw") << s("Alarm list") << s("RW");
}

void tst_UserEnrolment::refusesWhatCannotTravel()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    QFETCH(QString, mended);
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    bench.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.editor.get()));
    QCOMPARE(bench.model().layout().headerText(column), named);
    const int row = bench.rowOf(2);
    if (bench.model().layout().kind(column) == UserTableLayout::Kind::Text)
        typeIntoCell(bench.editor->table(), row, column, typed);
    else
        bench.set(2, column, typed); // a choice cell takes other texts only from the clipboard
    QCOMPARE(bench.cell(2, column), typed);
    const int before = bench.server.requests().size();
    bench.editor->Doorvoeren();
    QCOMPARE(bench.prompter.messages().size(), 1);
    QVERIFY2(bench.prompter.messages().first().startsWith(
                 s("Nothing was enrolled. Row %1, %2: ").arg(row + 1).arg(named)),
             qPrintable(bench.prompter.messages().first()));
    QCoreApplication::processEvents();
    QCOMPARE(bench.server.requests().size(), before);
    QVERIFY(bench.model().isEdited(row));

    // Mended, the row goes with the mended value.
    if (bench.model().layout().kind(column) == UserTableLayout::Kind::Text)
        typeIntoCell(bench.editor->table(), row, column, mended);
    else
        bench.set(2, column, mended);
    QCOMPARE(enroltest::enrol(bench, {QMessageBox::Yes}).value(1),
             s("Change: 2 %1\n").arg(column == UserTableLayout::NameColumn ? mended : s("piet")));
    QVERIFY(bench.settle());
    QCOMPARE(enroltest::sentFrames(bench, before), (QStringList{s("172:2:2"), s("215")}));
    const UserRecord sent = enroltest::sentRecord(bench, before, 2);
    QCOMPARE(bench.model().layout().cellsOf(sent).at(column), mended);
}

/// The table of the user table's fields, one rule per column: each bad input of a column's rule,
/// typed into the cell (or set as a paste or a loaded file sets it), is refused at enrolment
/// with a message naming the column, and nothing is sent. Group memberships included: a pasted
/// text that is no answer used to uncheck the group without a word.
void tst_UserEnrolment::everyColumnRefusesItsBadInputs()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    bench.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.editor.get()));
    const UserTableLayout &layout = bench.model().layout();
    QCOMPARE(layout.columnCount() - 1, 39); // every column but the hidden sort key
    const int row = bench.rowOf(2);
    // A member of every group, so that a membership dropped without a word shows.
    for (int column = layout.firstGroupColumn(); column < layout.firstActionColumn(); ++column)
        bench.set(2, column, true);
    int walked = 0;
    for (int column = UserTableLayout::NameColumn; column < layout.columnCount(); ++column) {
        const fieldcheck::Rule rule = layout.rule(column);
        QCOMPARE(rule.field, layout.headerText(column));
        const QVariant held = bench.model().index(row, column).data(Qt::EditRole);
        const QString heldCell = bench.cell(2, column);
        for (const fieldinventory::Input &input : fieldinventory::badInputs(rule)) {
            const bool typed = layout.kind(column) == UserTableLayout::Kind::Text &&
                               !input.text.contains(QLatin1Char('\n'));
            if (typed)
                typeIntoCell(bench.editor->table(), row, column, input.text);
            else
                bench.set(2, column, input.text);
            const QString what = layout.headerText(column) + QLatin1String(" / ") +
                                 QLatin1String(input.what) + QLatin1String(": ");
            // The table itself keeps some out: an emptied choice takes its default. Anything
            // else the cell holds instead of the input was changed without a word.
            const QString cell = bench.cell(2, column);
            if (cell != input.text) {
                QVERIFY2(cell == heldCell ||
                             (input.text.isEmpty() && cell == layout.defaultText(column)),
                         qPrintable(what + s("the cell became \"%1\"").arg(cell)));
                bench.set(2, column, held);
                continue;
            }
            const int before = bench.server.requests().size();
            bench.prompter.clear();
            bench.editor->Doorvoeren();
            QVERIFY2(bench.prompter.messages().size() == 1, qPrintable(what + s("no refusal")));
            QVERIFY2(bench.prompter.messages().first().startsWith(
                         s("Nothing was enrolled. Row %1, %2: ").arg(row + 1).arg(rule.field)),
                     qPrintable(what + bench.prompter.messages().first()));
            QCoreApplication::processEvents();
            QCOMPARE(bench.server.requests().size(), before);
            ++walked;
        }
        bench.set(2, column, held);
        QVERIFY2(bench.model().typedProblem(row).isEmpty(), qPrintable(layout.headerText(column)));
    }
    QVERIFY(walked > 100);
    // A good value in every column goes out.
    for (int column = UserTableLayout::NameColumn; column < layout.columnCount(); ++column)
        bench.set(2, column, fieldinventory::goodInput(layout.rule(column)));
    // The record itself knows the language codes.
    bench.set(2, UserTableLayout::LanguageColumn, s("nl"));
    QCOMPARE(bench.model().typedProblem(row), QString());
    const int before = bench.server.requests().size();
    const QStringList shown = enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(bench.settle());
    QVERIFY2(enroltest::sentFrames(bench, before).contains(s("172:2:2")),
             qPrintable(shown.join(QLatin1Char('|'))));
    const UserRecord sent = enroltest::sentRecord(bench, before, 2);
    QCOMPARE(sent.name(), s("x"));
    QVERIFY(sent.groupList().contains(s("10")));
}

void tst_UserEnrolment::anotherWindowsChangeIsNeitherLostNorOverwritten()
{
    UserEditorBench bench;
    usertest::ServerUsers data = usertest::smallNetwork();
    data.users[2].setEmailAddress(s("klaas@polder.nl"));
    QVERIFY(bench.open(data));
    bench.set(7, UserTableLayout::FirstNameColumn, s("Klaas"));
    bench.set(7, UserTableLayout::EmailColumn, s("k.jansen@polder.nl"));
    // Another window changes klaas's e-mail address and level; the server reports the change to
    // every editor.
    UserRecord newer = data.users.at(2);
    newer.setEmailAddress(s("kj@waterschap.nl"));
    newer.setUserLevel(5);
    bench.editor->ResponseUpdateUser(2, newer.toString(), 1);
    const int row = bench.rowOf(7);
    QCOMPARE(bench.cell(7, UserTableLayout::FirstNameColumn), s("Klaas"));
    QCOMPARE(bench.cell(7, UserTableLayout::EmailColumn), s("k.jansen@polder.nl"));
    QCOMPARE(bench.cell(7, UserTableLayout::LevelColumn), s("5"));
    QVERIFY(bench.model().isEdited(row));
    QVERIFY(bench.model().isChangedOnServer(row));

    // Both values are shown before anything goes; No sends nothing.
    const int before = bench.server.requests().size();
    const QStringList shown = enroltest::enrol(bench, {QMessageBox::No});
    QVERIFY2(shown.value(1).startsWith(
                 s("Changed on the server since your edit: 7 klaas: FIRSTNAME: yours \"Klaas\", "
                   "the server's \"\"; EMAILADDRESS: yours \"k.jansen@polder.nl\", the server's "
                   "\"kj@waterschap.nl\"\n")),
             qPrintable(shown.value(1)));
    QVERIFY(shown.value(1).endsWith(s("Change: 7 klaas\n")));
    QCoreApplication::processEvents();
    QCOMPARE(bench.server.requests().size(), before);

    // Yes sends his edits over the newest copy: the other window's level stays.
    enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(bench.settle());
    UserRecord expected = newer;
    expected.setFirstName(s("Klaas"));
    expected.setEmailAddress(s("k.jansen@polder.nl"));
    const UserRecord sent = enroltest::sentRecord(bench, before, 7);
    QCOMPARE(sent.userLevel(), 5);
    QVERIFY(sent == expected);

    // An edit that another window's change makes equal is no edit any more.
    bench.set(1, UserTableLayout::LastNameColumn, s("Beheer"));
    UserRecord admin = data.users.at(0);
    admin.setLastName(s("Beheer"));
    bench.editor->ResponseUpdateUser(2, admin.toString(), 1);
    QVERIFY(!bench.model().isEdited(bench.rowOf(1)));
    // So is one the server's copy holds in a form of its own, which the row then shows.
    bench.set(1, UserTableLayout::ZoomLevelColumn, s("012"));
    admin.setZoomLevel(12);
    bench.editor->ResponseUpdateUser(2, admin.toString(), 1);
    QVERIFY(!bench.model().isEdited(bench.rowOf(1)));
    QCOMPARE(bench.cell(1, UserTableLayout::ZoomLevelColumn), s("12"));
}

void tst_UserEnrolment::serverNamesShowAsPlainText()
{
    // A name as the server could hand it: shown as rich text, it would load a local file.
    const QString markup = s("<img src=\"/etc/passwd\"><a href=\"smb://host/x\">klaas</a>");
    usertest::ServerUsers users = usertest::smallNetwork();
    users.users.last().setName(markup);
    UserEditorBench bench;
    QVERIFY(bench.open(users));
    bench.set(7, 1, QString());
    QList<ShownLabel> labels;
    for (const int answer : {QMessageBox::Yes, QMessageBox::Cancel}) {
        bench.prompter.answerDialog(keepShownLabels(&labels, answer));
    }
    const int before = bench.server.requests().size();
    bench.editor->Doorvoeren();

    QCOMPARE(formatsShowing(labels, markup), QList<Qt::TextFormat>{Qt::PlainText});
    QCoreApplication::processEvents();
    QCOMPARE(bench.server.requests().size(), before);
}

void tst_UserEnrolment::unsentEditsStayOverASavedListAndEnrolAsMade()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    const UserTableLayout made = bench.model().layout();
    const int zuid = made.firstGroupColumn() + 2;
    const int row = bench.rowOf(2);
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    bench.set(2, zuid, true);
    bench.set(2, made.columnCount() - 1, s("R"));
    QSignalSpy told(bench.editor.get(), &konfex::UserEditor::message);

    // Noord goes on the server: Zuid would stand one column further left.
    bench.served().groups = QStringList{s("10|Polders|1|1|2"), s("30|Zuid|2|3")};
    const int asked = bench.server.requests().size();
    bench.editor->userAdminListSaved(konfex::UserAdminList::Groups);
    QVERIFY(bench.settle());
    QCOMPARE(bench.numbers(asked), (QList<quint16>{166, 215}));
    // The table stays as the edits were made on it, and the event list says so.
    QCOMPARE(bench.model().columnCount(), made.columnCount());
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(bench.model().isChecked(row, zuid));
    QVERIFY(bench.model().isEdited(row));
    QCOMPARE(told.count(), 1);

    // The enrolment reads the rows on the columns they were edited in. The server refuses
    // piet; the table rebuilt on the new groups keeps his row, Zuid in its new column.
    bench.updateStatus.insert(2, 0);
    const int before = bench.server.requests().size();
    enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(bench.settle());
    const UserRecord sent = enroltest::sentRecord(bench, before, 2);
    QCOMPARE(sent.firstName(), s("Piet"));
    QCOMPARE(sent.groupList(), QStringList{s("30")});
    QCOMPARE(sent.privileges().value(21), 1);
    const UserTableLayout &now = bench.model().layout();
    QCOMPARE(now.columnCount(), made.columnCount() - 1);
    const int newRow = bench.rowOf(2);
    QVERIFY(bench.model().isRefused(newRow));
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(bench.model().isChecked(newRow, now.firstGroupColumn() + 1));
    QVERIFY(!bench.model().isChecked(newRow, now.firstGroupColumn()));
    QCOMPARE(bench.cell(2, now.columnCount() - 1), s("R"));
    QCOMPARE(bench.cell(2, now.firstActionColumn()), s("N"));
}

void tst_UserEnrolment::theLinkGoingEndsTheWaitForTheEnrolment()
{
    UserEditorBench bench;
    QVERIFY(bench.open(usertest::smallNetwork()));
    // The server takes the enrolment and the connection ends before any answer.
    for (const quint16 number : {quint16(172), quint16(215)})
        bench.server.respondTo(number,
                               [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    bench.set(2, UserTableLayout::FirstNameColumn, s("Piet"));
    enroltest::enrol(bench, {QMessageBox::Yes});
    QVERIFY(bench.editor->awaitsServer());
    auto *enroll = bench.editor->findChild<QPushButton *>(s("enrollButton"));
    QVERIFY(!enroll->isEnabled());
    QSignalSpy lost(&bench.relay, &konfex::RequestRelay::linkLost);
    bench.server.close();
    QVERIFY(lost.wait());
    // No answer will come: the editor waits no longer, and what was sent stays to be sent.
    QVERIFY(!bench.editor->awaitsServer());
    QVERIFY(enroll->isEnabled());
    QCOMPARE(bench.cell(2, UserTableLayout::FirstNameColumn), s("Piet"));
    QVERIFY(bench.model().isEdited(bench.rowOf(2)));
    QVERIFY(bench.editor->property("unsentEdits").toBool());
}

QTEST_MAIN(tst_UserEnrolment)
#include "tst_userenrolment.moc"
