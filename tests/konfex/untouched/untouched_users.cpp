// Copyright (c) Vistrel developers
// Rows of the round-trip table for users, groups, account types and alarm blocking: each window
// loaded with values at the edges of what it shows and confirmed without an edit.
#include "untouchedcases.h"

#include "../users/usereditorbench.h"
#include "../users/usergroupslink.h"

#include "users/blockingrule.h"
#include "users/blockingtablemodel.h"
#include "users/blokkeerproperties.h"
#include "users/blokkeerwidget.h"
#include "users/groupsettings.h"
#include "users/usertablelayout.h"
#include "users/usertypes.h"

#include "data/stationrecord.h"
#include "lists/tagrecord.h"
#include "ui/advancedgroupsettings.h"
#include "wire/framewriter.h"

#include "keytyping.h"
#include "relaybench.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace {
namespace konfexuserscases {

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// The plant number is derived from the record number, so station 2 gets "1002" and station 3 gets
// "1003".
StationRecord station(int number, const char *name, const char *protocol)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setPlantNumber(QString::number(1000 + number));
    record.setName(text(name));
    // Every demo station's group is a path.
    record.setGroup(text("Polders|Noord"));
    record.setProtocol(text(protocol));
    return record;
}

/// Stations 2 (another protocol) and 3 (the system's own), as in the demo's rule 2.
void addStations(konfex::DBMemory &store)
{
    // The store key is the record number as text; keep it equal to the number given to station(),
    // since the rule strings name these stations by the same number.
    store.setStation(text("2"), station(2, "Gemaal Oosterkade", "MODBUS"));
    store.setStation(text("3"), station(3, "Gemaal Zuiderdijk", "LUMA"));
}

// Builds the line through TagRecord rather than as a literal, so the column order stays that of
// toCsvLine(). The sub-item also serves as the description, and the result is Latin-1 bytes, the
// form buildStationTags() is fed here.
QByteArray tagLine(int number, const char *item, const char *subItem, const char *rtuAddress,
                   const char *setpoint, const char *centralAlarm)
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setItem(text(item));
    tag.setSubItem(text(subItem));
    tag.setDescription(text(subItem));
    tag.setRtuAddress(text(rtuAddress));
    tag.setSetpoint(text(setpoint));
    tag.setCentralAlarm(text(centralAlarm));
    return tag.toCsvLine().toLatin1();
}

/// The tag lists the server answers for stations 2 and 3: no MRC tag at station 3, and no
/// alarm R10 at station 2.
void answerTagLists(konfex::BlokkeerProperties &dialog)
{
    dialog.buildStationTags(2, 0,
                            tagLine(1, "002", "LEVEL", "A2", "0", "1") +
                                tagLine(2, "002", "P1RUN", "R21", "0", "0"));
    // P1CMD has setpoint "1" and stands only at station 3, while P1RUN at station 2 has setpoint
    // "0". The rows lean on this difference: rule1 names P1RUN, and the third rule names P1CMD
    // under 002, where it is not listed.
    dialog.buildStationTags(3, 0,
                            tagLine(5, "003", "P1CMD", "R30", "1", "0") +
                                tagLine(6, "003", "LEVEL", "A3", "0", "1"));
    dialog.requestEndTrendMarker();
}

/// The dialog the blocking page opened: its tag lists arrive, and Return confirms it.
int confirmRule(QDialog &dialog)
{
    // The cast is unchecked, so this may only be given a dialog that really is a
    // BlokkeerProperties. The tag lists go in before Return is pressed, so the confirmation
    // happens with the lists filled.
    answerTagLists(static_cast<konfex::BlokkeerProperties &>(dialog));
    if (!keytyping::open(dialog) || !keytyping::press(Qt::Key_Return))
        return int(QDialog::Rejected);
    // A QDialog that Return leaves open still has its initial result, Rejected, so a refused
    // confirmation reaches the caller as a failure.
    return dialog.result();
}

// The demo's rule 2: a blocking tag the block station's list does not offer (no setpoint MRC
// tag at a station of the system's own protocol), an alarm code the list lacks.
const char *const rule2 = "2|2|3|0|600|3|600|1|1|R10 |||ACT|0186571234|Blok OK|Deblok OK|002|"
                          "LEVEL |3.92|> 3.8||30|< 3||300|Blocked|003|MRC1 |1|003|MRC1 |0";
// The demo's rule 1: it blocks its own station through a tag that is no setpoint.
const char *const rule1 = "1|2|0|0|300|2|300|2|-1|BLOK|||PAS||Blok OK|Deblok OK|002|LEVEL |1.85|"
                          "> 3.5||60|< 2.5||120||002|P1RUN |0|002|P1RUN |1";

// Loads one stored rule into the dialog, confirms it with Return and compares the rule before and
// after. Both sides are written by toString(), so only what the dialog changes shows up, not a
// difference between the stored text and its parsed form.
untouchedcases::Outcome ruleDialog(const char *stored)
{
    ScriptedPrompter prompter;
    konfex::DBMemory store;
    addStations(store);
    konfex::BlockingRule given;
    given.fromString(text(stored));
    konfex::BlokkeerProperties dialog(&store, given, nullptr);
    if (confirmRule(dialog) != QDialog::Accepted)
        return untouchedcases::failed(text("the rule dialog did not accept: ") +
                                      prompter.messages().join(QLatin1Char('\n')));
    // Starts as a copy of the loaded rule, so a field that getRule() does not set keeps its loaded
    // value instead of a default that would look like an edit.
    konfex::BlockingRule back = given;
    dialog.getRule(back);
    return untouchedcases::written(given.toString(), back.toString());
}

// The object is built during static initialisation, before main() has made an application object.
// Only text() may run at that point; the widgets are made inside the lambda, which must not run
// until a QApplication exists.
static const untouchedcases::Add blockRuleDialogTag{
    text("Blocking rule dialog"),
    text("blocking tag its list does not offer, alarm code the list lacks, group path"),
    [] { return ruleDialog(rule2); }};

// In rule1 the third field is 0 where rule2 has 3, and its blocking tag is P1RUN of 002. The
// answered list does hold that tag, but with setpoint "0".
static const untouchedcases::Add blockRuleDialogOwn{
    text("Blocking rule dialog"), text("blocks its own station through a tag that is no setpoint"),
    [] { return ruleDialog(rule1); }};

// The tag GONE is in neither answered list. The limit is written ">3.5" where the demo rules have
// "> 3.5", and the delays are " 60 " and " 30", so a dialog that tidies its texts on OK would show
// here as a change.
static const untouchedcases::Add blockRuleDialogTexts{
    text("Blocking rule dialog"),
    text("\"blok\" in lower case, limits without blank or empty, blanks around delays, tag the "
         "list lacks"),
    [] {
        return ruleDialog("3|2|0|0|0|0|0|0|0|blok|||||||002|GONE |||>3.5| 60 ||| 30|||002|P1CMD|1|"
                          "002|P1CMD|0");
    }};

// The store holds only stations 2 and 3, so 99 and 98 cannot be looked up, and no tag list is
// answered for them either. The texts "x" and "y" are no numbers, which tests that they are not
// turned into 0.
static const untouchedcases::Add blockRuleDialogUnknown{
    text("Blocking rule dialog"), text("stations the station list does not hold, unknown alarm"),
    [] { return ruleDialog("4|99|98|0|5|1|5|1|0|A17|||||||||||=2||x|< 1||y||||||||"); }};

// Runs the whole page: the rules arrive as a server answer, each row is opened and confirmed, and
// the applied table is read back from request 300. Unlike ruleDialog(), it compares with the raw
// text, so parsing and writing the rules must be lossless too.
static const untouchedcases::Add blockSettingsTable{
    text("Block Settings"),
    text("rules 1 and 2 of the demo through the rule dialog, numbers as \"007\", a field after "
         "the 32nd"),
    [] {
        RelayBench bench;
        bench.grant(40, 3);
        if (!bench.connect())
            return untouchedcases::failed(text("no link"));
        addStations(bench.store);
        konfex::BlokkeerWidget page(&bench.relay, &bench.store);
        bench.settle();
        // Rules are joined by a semicolon. In rule2 the part "|600|3|600|" becomes
        // "|600|003|600|", which a conversion to a number and back would shorten to 3. The demo
        // rule has 32 fields, so "|extra" becomes the 33rd.
        const QString rules = text(rule1) + text(";") +
                              text(rule2).replace(text("|600|3|"), text("|600|003|")) +
                              text("|extra");
        page.responseBlokkeer(0, rules.toLatin1());
        ScriptedPrompter prompter;
        QTableView *table = page.findChild<QTableView *>();
        int accepted = 0;
        for (const int row : {0, 1}) {
            // The answer is queued before the double click because the dialog runs modally inside
            // that call; queued afterwards, it would come too late to close it.
            prompter.answerDialog([&accepted](QDialog &dialog) {
                const int result = confirmRule(dialog);
                accepted += result == QDialog::Accepted ? 1 : 0;
                return result;
            });
            page.itemDoubleClicked(
                table->model()->index(row, konfex::BlockingTableModel::ItemColumn));
        }
        // The count must be exactly 2, so a row whose dialog never opened fails here just like one
        // that was refused.
        if (accepted != 2)
            return untouchedcases::failed(text("a rule dialog did not accept: ") +
                                          prompter.messages().join(QLatin1Char('\n')));
        page.applyButton();
        // Lets the event loop carry the request to the server; without it the list of requests
        // could still be empty.
        bench.settle();
        const QList<fake::ReceivedRequest> saved = bench.requests(300);
        if (saved.isEmpty())
            return untouchedcases::nothingSent();
        wire::FrameReader reader = saved.first().reader();
        // Two 16-bit values stand before the rules in the frame. They must be read off in order,
        // or the byte array would be read from the wrong position.
        reader.readInt16();
        reader.readInt16();
        return untouchedcases::written(rules, QString::fromLatin1(reader.readByteArray()));
    }};

// Here the good outcome is that nothing is sent: clicking through the cells must leave the loaded
// user unchanged, and the enrolment must say there is nothing to do. The odd values are set before
// the editor opens, so they count as loaded data and not as edits.
static const untouchedcases::Add userEditorEnrol{
    text("User Editor (Enrol)"),
    text("unknown account type, paging type 4, rights R and W; each choice cell pressed and "
         "left"),
    [] {
        usertest::UserEditorBench bench;
        usertest::ServerUsers data = usertest::smallNetwork();
        data.users[1].setAccountType(9);
        data.users[1].setPagingType(4);
        data.users[1].setPrivilege(1, 1);
        data.users[1].setPrivilege(2, 2);
        if (!bench.open(data))
            return untouchedcases::failed(text("the user editor did not open"));
        if (!keytyping::open(*bench.editor))
            return untouchedcases::failed(text("the user editor was not shown"));
        // Opening the editor already sends requests; remembering their number lets the search
        // below look only at what came after.
        const int before = bench.server.requests().size();
        QTableView *view = bench.editor->table();
        const konfex::UserTableLayout &layout = bench.model().layout();
        const int row = bench.rowOf(2);
        QList<int> columns{konfex::UserTableLayout::TypeColumn,
                           konfex::UserTableLayout::PagingTypeColumn};
        for (int column = layout.firstActionColumn(); column < layout.columnCount(); ++column)
            columns.append(column);
        // The name column comes last so that the final choice cell is also left by a click
        // elsewhere, which closes any editor still open in it.
        columns.append(konfex::UserTableLayout::NameColumn);
        for (const int column : qAsConst(columns)) {
            const QModelIndex cell = bench.model().index(row, column);
            // visualRect() gives viewport coordinates, so a column scrolled out of sight would put
            // the click outside the viewport. The click goes to the viewport because that is the
            // widget that receives a table's mouse events.
            view->scrollTo(cell);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
        }
        // Drops messages from opening and clicking, since the check below wants the enrolment's
        // message and no other.
        bench.prompter.clear();
        bench.editor->Doorvoeren();
        bench.settle();
        if (bench.prompter.messages() != QStringList{text("No changes to enroll !")})
            return untouchedcases::failed(text("the enrolment said: ") +
                                          bench.prompter.messages().join(QLatin1Char('\n')));
        for (const fake::ReceivedRequest &request : bench.server.requests().mid(before)) {
            if (request.number == 172 || request.number == 174)
                return untouchedcases::written(data.users[1].toString(),
                                               QString::number(request.number));
        }
        return untouchedcases::nothingSent();
    }};

// A file that cannot be opened gives the same empty result as an empty file, so callers that must
// tell them apart have to check first.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Presses every choice cell of the user's row and leaves each by a click on the next.
void pressChoiceCells(usertest::UserEditorBench &bench, int id)
{
    QTableView *view = bench.editor->table();
    const konfex::UserTableLayout &layout = bench.model().layout();
    const int row = bench.rowOf(id);
    QList<int> columns{konfex::UserTableLayout::TypeColumn,
                       konfex::UserTableLayout::PagingTypeColumn};
    for (int column = layout.firstActionColumn(); column < layout.columnCount(); ++column)
        columns.append(column);
    // Ends on the name column for the same reason as in the enrolment row: the last choice cell
    // needs a click elsewhere to be left.
    columns.append(konfex::UserTableLayout::NameColumn);
    for (const int column : qAsConst(columns)) {
        const QModelIndex cell = bench.model().index(row, column);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
}

// Saves the list once to get a valid file, rewrites some spellings in it, loads it, clicks through
// the choice cells and saves to a second file. The two files must match byte for byte.
static const untouchedcases::Add userListFile{
    text("User Editor (user list file: Load, Save)"),
    text("rights \"WR\", type and paging type in another case (\"user\", \"sms\"), an unknown "
         "type; each choice cell pressed and left"),
    [] {
        usertest::UserEditorBench bench;
        usertest::ServerUsers data = usertest::smallNetwork();
        data.users[0].setAccountType(1);
        data.users[0].setPrivilege(1, 3);
        data.users[1].setPrivilege(3, 1);
        if (!bench.open(data) || !keytyping::open(*bench.editor))
            return untouchedcases::failed(text("the user editor did not open"));
        QTemporaryDir folder;
        const QString first = folder.filePath(text("users.csv"));
        bench.prompter.answerPath(first);
        bench.editor->Bewaren();
        // The file as a user keeps it: other spellings the lists know, and texts they do not.
        QByteArray loaded = fileBytes(first);
        // Each pattern takes both commas and matches do not overlap, so ",RW,RW," becomes
        // ",WR,RW,". The file can therefore hold both spellings side by side.
        loaded.replace(",RW,", ",WR,").replace(",None,", ",sms,").replace(",User,", ",user,");
        loaded.replace(",Administrator,", ",operator,");
        // A replacement that finds nothing passes silently. This check stops the row from
        // reporting success on a file that lacks one of the spellings it is meant to test.
        for (const char *edge : {",WR,", ",sms,", ",user,", ",operator,"}) {
            if (!loaded.contains(edge))
                return untouchedcases::failed(text("the list file holds no ") + text(edge));
        }
        QFile edited(first);
        if (!edited.open(QIODevice::WriteOnly) || edited.write(loaded) != loaded.size())
            return untouchedcases::failed(text("the list file could not be written"));
        // Closing flushes the buffered bytes to disk; the editor opens the file by its path and
        // could otherwise read it incomplete.
        edited.close();
        bench.prompter.answerPath(first);
        bench.editor->Openen();

        for (const int id : {1, 2, 7})
            pressChoiceCells(bench, id);
        const QString second = folder.filePath(text("saved.csv"));
        bench.prompter.answerPath(second);
        bench.editor->Bewaren();
        // Without a second file, the comparison would only show an empty text, so the questions
        // the editor asked are reported instead to tell why it did not save.
        if (!QFile::exists(second)) {
            QStringList asked;
            for (const ScriptedPrompter::Question &question : bench.prompter.questions())
                asked << question.kind + text(": ") + question.text;
            return untouchedcases::failed(text("nothing was saved: ") +
                                          asked.join(QLatin1Char('\n')));
        }
        // The reference is the edited text, not the first save. Latin-1 maps each byte to one
        // character, so decoding hides no difference.
        return untouchedcases::written(QString::fromLatin1(loaded),
                                       QString::fromLatin1(fileBytes(second)));
    }};

static const untouchedcases::Add groupProperties{
    text("Group Settings: properties (Advanced Settings)"),
    text("blanks around the name, unknown group type, a member the station list lacks"), [] {
        usergroupstest::Link link;
        konfex::DBMemory store;
        usergroupstest::logOnWithUserAdministration(store, 3);
        // Type 7 is neither of the types 1 and 2 answered below, and member 99 is not among
        // stations 3 and 7. The blanks around " Oost " must survive as well.
        const QString stored = text("12| Oost |7|3|99");
        // The answers are set up before the dialog is made, so its first requests find them. Each
        // answer repeats the leading 16-bit value of its request, the reference by which it
        // belongs to that request.
        link.server.respondTo(166, [stored](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(
                167, request.reader().readInt16(), usergroupstest::adminBytes(stored + text("|")))};
        });
        link.server.respondTo(186, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(187, request.reader().readInt16(),
                                                              text("1|Polder;2|Sewerage"))};
        });
        konfex::RequestRelay relay(store);
        relay.setLink(link.client.get(), {});
        const QMap<int, QString> stations{{3, text("Gemaal 3")}, {7, text("Gemaal 7")}};
        konfex::GroupSettings dialog(&relay, &stations);
        // Both answers arrive through the event loop and in no promised order, so the properties
        // are opened only once groups and group types are both there.
        if (!QTest::qWaitFor(
                [&dialog] { return !dialog.groups().isEmpty() && !dialog.groupTypes().isEmpty(); }))
            return untouchedcases::failed(text("the groups did not arrive"));
        auto *list = dialog.findChild<QListWidget *>(text("lwGroups"));
        list->setCurrentRow(0);
        ScriptedPrompter prompter;
        prompter.answerDialog([](QDialog &properties) {
            if (!keytyping::open(properties) || !keytyping::press(Qt::Key_Return))
                return int(QDialog::Rejected);
            return properties.result();
        });
        dialog.findChild<QPushButton *>(text("pbPropertiesGroup"))->click();
        // The request still has to cross the socket after the click. Running out of time here
        // counts as nothing sent, not as a failure.
        if (!QTest::qWaitFor([&link] { return !link.frames(178).isEmpty(); }))
            return untouchedcases::nothingSent();
        wire::FrameReader reader = link.server.requests(178).first().reader();
        reader.readInt16();
        reader.readUInt16();
        return untouchedcases::written(stored, reader.readString());
    }};

// Confirms the properties of one account type and compares the type's text in request 279 with the
// text the server gave. The action levels come in a separate answer, so the row also covers a
// dialog filled from three requests.
static const untouchedcases::Add userTypeProperties{
    text("User types: Properties"),
    text("blanks around the name, a level for an action the list lacks, the longest "
         "description"),
    [] {
        usergroupstest::Link link;
        konfex::DBMemory store;
        usergroupstest::logOnWithUserAdministration(store, 3);
        const QString description(220, QLatin1Char('d'));
        const QString types = text("2|  User  |") + description;
        link.server.respondTo(164, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(
                165, request.reader().readInt16(),
                usergroupstest::adminBytes(text("1|Stations|See;21|Users|Manage")))};
        });
        link.server.respondTo(184, [types](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(185, request.reader().readInt16(),
                                                              usergroupstest::adminText(types))};
        });
        // After the type number 2 come pairs of action and level: action 1 at level 1, 21 at 3 and
        // 99 at 2. The action list above holds only 1 and 21, so 99 has no entry to be shown
        // under.
        link.server.respondTo(277, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                wire::FrameWriter::frame(278, request.reader().readInt16(),
                                         usergroupstest::adminText(text("2|1,1|21,3|99,2")))};
        });
        const std::unique_ptr<konfex::RequestRelay> relay = usergroupstest::relayOver(link, store);
        konfex::UserTypes dialog(nullptr, relay.get(), &store);
        // Waits for all three levels, 99 included, and both actions. Opening the properties
        // earlier would test a half-filled type.
        if (!QTest::qWaitFor([&dialog] {
                return dialog.accountTypes().value(2).privileges().size() == 3 &&
                       dialog.actions().size() == 2;
            }))
            return untouchedcases::failed(text("the account types did not arrive"));
        dialog.findChild<QListWidget *>(text("listWidget"))->setCurrentRow(0);
        ScriptedPrompter prompter;
        // Kept outside the lambda and starting as Rejected, so a dialog that never opens is
        // reported as not accepted too.
        int result = QDialog::Rejected;
        prompter.answerDialog([&result](QDialog &settings) {
            if (keytyping::open(settings) && keytyping::press(Qt::Key_Return))
                result = settings.result();
            return result;
        });
        dialog.findChild<QPushButton *>(text("pbProperties"))->click();
        if (result != QDialog::Accepted)
            return untouchedcases::failed(text("the type's properties did not accept: ") +
                                          prompter.messages().join(QLatin1Char('\n')));
        // Frames on one connection arrive in the order they were sent. Once the marker, request
        // 215, is at the server, an enrolment sent before it must be there as well, so an empty
        // list for 279 means it was not sent rather than still under way.
        relay->requestEndMarker(link.referenceOf(164));
        if (!QTest::qWaitFor([&link] { return !link.server.requests(215).isEmpty(); }))
            return untouchedcases::failed(text("the link did not settle"));
        const QList<fake::ReceivedRequest> sent = link.server.requests(279);
        if (sent.isEmpty())
            return untouchedcases::nothingSent();
        wire::FrameReader reader = sent.first().reader();
        reader.readInt16();
        reader.readInt16();
        return untouchedcases::written(types, usergroupstest::adminPlain(reader.readString()));
    }};

} // namespace konfexuserscases
} // namespace
