// Copyright (c) Vistrel developers
// Round-trip rows of the measured-data quality windows and the user administration.
#include "untouchedcases.h"

#include "alarmbench.h"
#include "core/clock.h"
#include "crypto/cipherkeys.h"
#include "crypto/simplecrypt.h"
#include "keytyping.h"
#include "quality/blueprintconfigwidget.h"
#include "quality/validationsamplemodel.h"
#include "quality/validationwidget.h"
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/grouprequests.h"
#include "ui/groupsettings.h"
#include "users/advancedusersettings.h"
#include "users/userroles.h"
#include "users/usersettings.h"
#include "users/usertypes.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {
namespace qualityuserscases {

using untouchedcases::Outcome;
using wire::FrameWriter;

// The three privilege numbers are keys of the map given to `logOn`, with `readAndWrite` as their
// value. The `quint16` numbers name messages: a row frames those ending in `Answer` as if the
// server had sent them, and looks for those ending in `Save` among the requests that came out.
constexpr int rulesPrivilege = 46;
constexpr int validationPrivilege = 45;
constexpr int usersPrivilege = 21;
constexpr int readAndWrite = 3;
constexpr quint16 rulesAnswer = 427;
constexpr quint16 rulesSave = 428;
constexpr quint16 trendListsAnswer = 324;
constexpr quint16 settingsAnswer = 362;
constexpr quint16 settingsSave = 367;
constexpr quint16 groupsAnswer = 414;
constexpr quint16 usersAnswer = 171;
constexpr quint16 accountTypesAnswer = 185;
constexpr quint16 accountTypeSave = 279;
// Goes into the field after the reference when the payload behind it is unpacked text. The samples
// frame further down carries -1 there, with a payload that went through `fake::packed`.
constexpr qint16 plain = 0;

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

/// One row's surroundings: a fixed clock, a prompter, and a linked store whose server answers
/// nothing by itself.
struct Bench
{
    // Each number listed gets a handler that returns no frames, so the request is still recorded
    // but its window waits until the row delivers an answer of its own. The handlers are
    // registered before the link is made, so no request can arrive ahead of them.
    explicit Bench(std::initializer_list<quint16> unanswered)
    {
        for (const quint16 number : unanswered)
            link.server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        // A failed connection does not stop construction. Rows test `linked` before they build a
        // window on the client.
        linked = link.connectLink();
    }

    // Members are built in this order and destroyed in reverse, so the clock and the prompter
    // exist before the link and outlast it. The fixed moment, 3 June 2024 at 09:15, keeps a row
    // from depending on the day it runs.
    FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 15))};
    ScriptedPrompter prompter;
    AlarmBench link;
    bool linked = false;
};

// This number ties frames to a window: rows write it in the first field of the answers they
// deliver, and compare it with the first field of requests to pick out those the window sent.
qint16 referenceOf(Bench &bench, QObject *window)
{
    return bench.link.client->lowestReference(window);
}

/// The texts of the requests of that number, after the reference and a number field: the rule
/// texts of 428, the deciphered type of 279.
QStringList sentTexts(Bench &bench, quint16 number)
{
    // The request list is read after the sync, so that a save set off by the click just before is
    // counted. With no request of that number the result is an empty list, which the callers
    // report as nothing sent.
    bench.link.sync();
    QStringList texts;
    for (const fake::ReceivedRequest &request : bench.link.requests(number)) {
        wire::FrameReader reader = request.reader();
        // Both fields are read only to move the reader on to the string. They must be taken in
        // wire order and at this width, or `readString` would start in the wrong place.
        reader.readInt16();
        reader.readInt16();
        const QString sent = reader.readString();
        // Only 279 is deciphered here; the text of any other number is taken as it stands. A
        // caller that needs another ciphered message must extend this condition.
        texts << (number == accountTypeSave
                      ? CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(sent)
                      : sent);
    }
    return texts;
}

// The rules table shows the value to three decimals and the stamp as a day, period 5 and
// operation 0 as "Day" and "<"; the second number has no column; the last rule has no stamp.
const QStringList edgeRules{text("3;12;three;src;m;1.2345;0;2.500;1;3;advice;20240101134500"),
                            text("5;12; five ;src;m;1.000;5;0.000;0;0;advice;")};

// Station 12 and the logon come first because the window receives the store and the station number
// when it is built. The result is null when the rules could not be delivered, so callers test it
// before use.
std::unique_ptr<BluePrintConfigWidget> rulesWindow(Bench &bench)
{
    bench.link.addStation(12, text("Noord"), 4, text("Polders"));
    bench.link.logOn({{rulesPrivilege, readAndWrite}});
    auto window = std::make_unique<BluePrintConfigWidget>(bench.link.client, &bench.link.store, 12,
                                                          &bench.link.host);
    // The rules travel as one Latin-1 text with `{}` between them: "3;12;three;…{}5;12; five ;…".
    // Semicolons separate the fields inside a rule.
    const QByteArray rules = edgeRules.join(text("{}")).toLatin1();
    if (!bench.link.deliver(
            {FrameWriter::frame(rulesAnswer, referenceOf(bench, window.get()), plain, rules)}))
        return nullptr;
    return window;
}

// Answers one question with Yes, clicks Save and sets the rules that went out against `edgeRules`.
// The answer is queued before the click because a message box would open, and wait, inside
// `click()`.
Outcome savedRules(Bench &bench, BluePrintConfigWidget &window)
{
    bench.prompter.answerDialog(QMessageBox::Yes);
    window.findChild<QPushButton *>(text("pbSave"))->click();
    const QStringList sent = sentTexts(bench, rulesSave);
    // Both sides are joined with nothing in between, so the texts match when the requests carry
    // the bare rules in the order of `edgeRules`. A rule left out, sent twice or moved shows up as
    // a difference.
    return sent.isEmpty()
               ? untouchedcases::nothingSent()
               : untouchedcases::written(edgeRules.join(QString()), sent.join(QString()));
}

// A namespace-scope object whose constructor runs during static initialisation, taking a title,
// the edge values covered and the function that does the work. `edgeRules` is defined above it in
// the same source and is therefore initialised first.
const untouchedcases::Add rulesTable{
    text("Expected-value rules table (Save)"),
    text("a value with four decimals, a second number without a column, a stamp at 13:45, no "
         "stamp, period and operation codes no entry stands for, duration 0, blanks around a "
         "description"),
    [] {
        // Request 426 and the save stay unanswered, so the rules in the table are the ones
        // `rulesWindow` delivers.
        Bench bench({426, rulesSave});
        auto window = bench.linked ? rulesWindow(bench) : nullptr;
        if (!window)
            return untouchedcases::failed(text("the rules did not load"));
        // Pick lists opened on the coded cells and left as they were.
        for (const int column :
             {BluePrintConfigWidget::PeriodColumn, BluePrintConfigWidget::OperationColumn}) {
            // The calls carry the arguments of the table's signals: first the cell pressed, then
            // the new current cell followed by the previous one. Row 1 is the second rule; moving
            // to cell 0, 0 leaves its pick list without a choice having been made.
            window->cellPressed(1, column);
            window->currentCellChanged(0, 0, 1, column);
        }
        return savedRules(bench, *window);
    }};

// Differs from the table row above in its path: every rule passes through the dialog's fields and
// back before Save, so a value that a dialog field rounds or trims would show here even if the
// table keeps it.
const untouchedcases::Add ruleDialog{
    text("Expected-value rule dialog (OK, then Save)"),
    text("the same rules, each opened by a double click and confirmed with OK"), [] {
        Bench bench({426, rulesSave});
        auto window = bench.linked ? rulesWindow(bench) : nullptr;
        // The window has to be shown and active before it is given mouse input, which the table
        // row does not need since it calls the window directly.
        if (!window || !keytyping::showActive(window.get()))
            return untouchedcases::failed(text("the rules did not load"));
        auto *table = window->findChild<QTableWidget *>(text("tableWidget"));
        for (int row = 0; row < table->rowCount(); ++row) {
            // One answer is queued per double click, ahead of it, because the dialog runs inside
            // that call. If the OK click does not close the dialog, `result()` is still 0, which
            // is `QDialog::Rejected`, and the rule counts as cancelled.
            bench.prompter.answerDialog([](QDialog &dialog) {
                dialog.findChild<QPushButton *>(text("okButton"))->click();
                return dialog.result();
            });
            keytyping::doubleClick(table, table->model()->index(row, 0));
        }
        return savedRules(bench, *window);
    }};

constexpr quint16 samplesAnswer = 364;
constexpr quint16 correctionsSave = 365;

/// The validation window on station 1, showing trend R1 with the settings text given.
std::unique_ptr<ValidationWidget> validationWindow(Bench &bench, const QByteArray &settings)
{
    // Covers the failed link here, so that callers need a single null check for the link, the
    // window and the delivery.
    if (!bench.linked)
        return nullptr;
    bench.link.addStation(1, text("Noord"), 7, text("Polders"));
    bench.link.logOn({{validationPrivilege, readAndWrite}});
    auto window = std::make_unique<ValidationWidget>(bench.link.client, &bench.link.store, 1,
                                                     &bench.link.host);
    const qint16 reference = referenceOf(bench, window.get());
    // Both frames carry the window's reference and go out in one delivery, the trend list ahead of
    // the settings. The settings text must begin with R1, the trend named in the list.
    if (!bench.link.deliver({FrameWriter::frame(trendListsAnswer, reference, plain,
                                                QByteArray("1;1;R1|Level|m|a|b|2;")),
                             FrameWriter::frame(settingsAnswer, reference, plain, settings)}))
        return nullptr;
    return window;
}

/// The compressed text of the first request of that number, after its leading fields.
QString compressedText(Bench &bench, quint16 number, int leadingFields)
{
    // Looks at the first request only; later ones of the same number are ignored. `qUncompress`
    // gives an empty array for data it cannot unpack, so a damaged payload and a request never
    // sent both reach the caller as an empty text.
    bench.link.sync();
    const QList<fake::ReceivedRequest> sent = bench.link.requests(number);
    if (sent.isEmpty())
        return {};
    wire::FrameReader reader = sent.first().reader();
    // The count must match the 16-bit fields ahead of the byte array: 3 for the settings save, 2
    // for the corrections save.
    for (int field = 0; field < leadingFields; ++field)
        reader.readInt16();
    return QString::fromLatin1(qUncompress(reader.readByteArray()));
}

const untouchedcases::Add validationSettings{
    text("Validation settings (Enroll)"),
    text("blanks around a value, an empty limit, more decimals than the unit's, a negative delta"),
    [] {
        Bench bench({323, 361, 363, correctionsSave, settingsSave});
        // Seven fields: 10 with blanks around it, 0.2055 with four decimals, 100, an empty one,
        // 60, the negative -5 and 60. The window is not edited, so the text going out is what its
        // inputs made of these.
        const QString values = text(" 10 |0.2055|100||60|-5|60");
        // The second field, `x`, is part of the text the server sends but not of the text expected
        // back, which is R1 followed directly by the seven values.
        const auto window = validationWindow(bench, "R1|x|" + values.toLatin1());
        if (!window)
            return untouchedcases::failed(text("the settings did not load"));
        window->findChild<QPushButton *>(text("pbEnrollValidationSettings"))->click();
        // Reference, user and compression before the settings.
        const QString sent = compressedText(bench, settingsSave, 3);
        return sent.isEmpty() ? untouchedcases::nothingSent()
                              : untouchedcases::written(text("R1|") + values, sent);
    }};

const untouchedcases::Add validationCorrections{
    text("Validation corrections (Enroll)"),
    text("samples corrected on the server, one by hand with a comment, one with a value but no "
         "operation"),
    [] {
        Bench bench({323, 361, 363, correctionsSave, settingsSave});
        // Plain settings here, with no empty or padded field, so that the samples are the only
        // unusual input of this row.
        const auto window = validationWindow(bench, "R1|x|10|0|100|5|60|5|60");
        // Semicolons separate a header and three samples. The first sample has no corrected value;
        // the second has 3.5 by piet with the operation Manual and the comment "checked"; the
        // third has 9 by kees with its operation field empty.
        const QByteArray samples = "R1|Level;20240311120000|1.5|0|0|0|0||||||;"
                                   "10|3|||||3.5|piet|20240311130000|Manual||checked;"
                                   "15|4.2|0|0|0|0|9|kees||||";
        constexpr int sampleCount = 3;
        // The order of the conditions matters: the window is tested before its reference is asked
        // for, and the rows are counted only after the delivery. A count other than three means
        // that a sample was lost or the header was taken for one.
        if (!window ||
            !bench.link.deliver({FrameWriter::frame(samplesAnswer, referenceOf(bench, window.get()),
                                                    qint16(-1), fake::packed(samples, -1))}) ||
            window->sampleModel()->rowCount() != sampleCount)
            return untouchedcases::failed(text("the samples did not load"));
        window->findChild<QPushButton *>(text("pbEnroll"))->click();
        // Reference and compression; after the header (station, trend, user, time), one part
        // per corrected sample.
        const QString sent = compressedText(bench, correctionsSave, 2);
        // `section` with start 1 drops everything up to the first semicolon, so "header;a;b"
        // becomes "a;b". The header holds a time and is not part of the comparison.
        return sent.isEmpty() ? untouchedcases::nothingSent()
                              : untouchedcases::written(QString(), sent.section(QLatin1Char(';'), 1));
    }};

/// The privileges the user administration lists.
QMap<quint16, PrivilegeDefinition> privilegeList()
{
    // The key is the number read from the text itself, giving entries 1, 5 and 21. A number listed
    // twice would replace the earlier entry.
    QMap<quint16, PrivilegeDefinition> actions;
    for (const char *definition : {"1|Alarms|a", "5|Trends|t", "21|Users|u"}) {
        PrivilegeDefinition action;
        PrivilegeDefinition::fromText(action, text(definition));
        actions.insert(quint16(action.number()), action);
    }
    return actions;
}

/// A user as the server holds him, with values the administration's dialogs show otherwise:
/// flags of 2, paging type 4, a picture in lower case, two station information places, unknown
/// column codes, open action 3, a group the lists lack, a colour in upper case, no language,
/// a privilege at a level of its own, blanks around a name.
UserRecord edgeUser()
{
    // Shared by the advanced settings row and the three rows that go through `userAdministration`,
    // so a change to one value alters both what they start from and what they compare with.
    UserRecord user;
    user.setReference(text("0007"));
    user.setName(text("piet"));
    user.setPassword(text("pw7"));
    user.setId(7);
    user.setUserLevel(2);
    user.setAccountType(2);
    user.setArea(42);
    user.setPagingType(4);
    user.setAutoLoadPicture(text("pomp.svg"));
    user.setStationInfoPositions(text("1|2"));
    user.setHiddenAlarmColumns(text("3|2|99"));
    user.setShowTreeview(2);
    user.setShowAlarmBar(2);
    user.setShowStatusInfo(2);
    user.setShowMap(2);
    user.setDefaultOpenAction(3);
    // Group 12 is in the lists these rows supply and 77 is not, so a dialog that rebuilds the
    // groups from its list alone would drop 77.
    user.addGroupReferences({text("12"), text("77")});
    user.setDutyRosterColor(text("#AABBCC"));
    // Privilege 1 is given level 7, while 5 and 21 from `privilegeList` are not set here. A dialog
    // that writes a level for every privilege it lists would add them to the record.
    user.setPrivilege(1, 7);
    user.setFirstName(text(" Piet "));
    return user;
}

const untouchedcases::Add advancedUserSettings{
    text("Advanced User Settings (OK)"),
    text("language empty (the system's), paging type 4, a picture in lower case, two station "
         "information places, unknown column codes, show flags 2, open action 3, a group the "
         "list lacks, \";\" in the map layers, a colour in upper case, privileges absent or at a "
         "level of their own"),
    [] {
        ScriptedPrompter prompter;
        UserRecord user = edgeUser();
        // The text form could not carry it; a record set up elsewhere might.
        user.setWmsLayers(text("a;b|c"));
        user.setHiddenEventColumns(text(" 9 |42"));
        // Left empty, so the user's account type 2 has no entry to be looked up in.
        QMap<quint16, UserAccountType> accountTypes;
        const QMap<quint16, PrivilegeDefinition> actions = privilegeList();
        GroupDefinition east;
        east.fromString(text("12|East|3|1"));
        const QMap<quint16, GroupDefinition> groups{{12, east}};
        const QMap<int, QString> groupTypes{{3, text("Polder")}};
        // The dialog receives the addresses of the local maps. They are declared before it and so
        // are destroyed after it; keep that order when adding another.
        AdvancedUserSettings dialog(false, true, user, &accountTypes, &actions, &groups,
                                    &groupTypes, false, nullptr);
        dialog.findChild<QPushButton *>(text("pbOk"))->click();
        // A refused OK leaves the result at `Rejected`. The row then reports the prompter's
        // messages, which tell why, instead of comparing a record the dialog never accepted.
        if (dialog.result() != QDialog::Accepted)
            return untouchedcases::failed(text("OK was refused: ") +
                                          prompter.messages().join(QLatin1Char('\n')));
        // What the user administration sends: its copy, written by the dialog.
        UserRecord sent = user;
        // Writes over a copy, so fields the dialog does not touch stay equal on both sides, and a
        // difference between the two plain texts comes from this call.
        dialog.writeToUser(sent);
        return untouchedcases::written(user.plainText(), sent.plainText());
    }};

const untouchedcases::Add userTypeSettings{
    text("User types (Properties, User Type Settings OK)"),
    text("blanks around the name, privileges absent or at a level of their own"), [] {
        Bench bench({});
        if (!bench.linked)
            return untouchedcases::failed(text("no link"));
        bench.link.logOn({{usersPrivilege, readAndWrite}});
        // The name has blanks around it, and privilege 1 stands at level 7; 5 and 21 are listed by
        // `privilegeList` but absent here.
        const QString given = text("4| Field |Field work|1,7");
        QMap<quint16, UserAccountType> accountTypes;
        UserAccountType type;
        UserAccountType::fromText(type, given);
        // The key is written by hand and must equal the number at the start of `given`.
        accountTypes.insert(4, type);
        const QMap<quint16, PrivilegeDefinition> actions = privilegeList();
        const auto window = std::make_unique<UserTypes>(nullptr, bench.link.client,
                                                        &bench.link.store, &accountTypes, &actions);
        // The type given is the only entry, so row 0 selects it. The selection has to be made
        // before Properties is clicked, as that button works on the selected type.
        window->findChild<QListWidget *>(text("listWidget"))->setCurrentRow(0);
        bench.prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QPushButton *>(text("pbOk"))->click();
            return dialog.result();
        });
        window->findChild<QPushButton *>(text("pbProperties"))->click();
        const QStringList sent = sentTexts(bench, accountTypeSave);
        // Several saves would be joined by line breaks, so a second, unexpected one makes the text
        // differ from `given` rather than going unnoticed.
        return sent.isEmpty() ? untouchedcases::nothingSent()
                              : untouchedcases::written(given, sent.join(QLatin1Char('\n')));
    }};

const untouchedcases::Add userRoles{
    text("User roles (Apply, Close)"),
    text("a group nobody holds a role in, a user without a role, a parent loop"), [] {
        Bench bench({413, 170, 184});
        if (!bench.linked)
            return untouchedcases::failed(text("no link"));
        bench.link.logOn({{usersPrivilege, readAndWrite}});
        const auto window =
            std::make_unique<UserRoles>(bench.link.client, &bench.link.store, nullptr);
        const qint16 reference = referenceOf(bench, window.get());
        // The groups and account types are enciphered with the user administration's cipher, but
        // the users with the settings cipher. Each payload must keep its own, or the window cannot
        // read it.
        SimpleCrypt admin = CipherKeys::cipher(CipherRole::UserAdministration);
        // User 10 holds account type 4 in group 1, and user 13 appears in no group. Groups 6 and 7
        // have no users, and each names the other as its parent, so following parents upwards from
        // either one never reaches a top.
        if (!bench.link.deliver(
                {FrameWriter::frame(groupsAnswer, reference,
                                    admin.encryptToBytes(text("1|Polders|1|0|1|10:4||;"
                                                              "6|LoopA|1|7||||;7|LoopB|1|6||||"))),
                 FrameWriter::frame(usersAnswer, reference,
                                    CipherKeys::cipher(CipherRole::Settings)
                                        .encryptToBytes(text("10|admin;13|guest"))),
                 FrameWriter::frame(accountTypesAnswer, reference,
                                    admin.encryptToString(text("4|Administrator|All|21,3;")))}))
            return untouchedcases::failed(text("the roles did not load"));
        // Lists the numbers of the requests whose first field is this window's reference, leaving
        // out traffic such as the logon. The server keeps its whole history, so a later call
        // returns the earlier numbers again, followed by any new ones.
        const auto windowRequests = [&bench, reference] {
            bench.link.sync();
            QStringList numbers;
            for (const fake::ReceivedRequest &request : bench.link.server.requests()) {
                if (request.reader().readInt16() == reference)
                    numbers << QString::number(request.number);
            }
            return numbers;
        };
        // The baseline must be taken before the clicks. Equal lists afterwards mean that neither
        // Apply nor Close sent anything; otherwise the outcome shows both lists, and the extra
        // numbers tell which requests were made.
        const QStringList loading = windowRequests();
        window->findChild<QPushButton *>(text("pbApply"))->click();
        window->findChild<QPushButton *>(text("pbClose"))->click();
        const QStringList after = windowRequests();
        return after == loading ? untouchedcases::nothingSent()
                                : untouchedcases::written(loading.join(QLatin1Char(',')),
                                                          after.join(QLatin1Char(',')));
    }};

/// The user administration's side of the group dialogs: it records the changes asked.
class RecordedGroupRequests : public GroupRequests
{
public:
    // Grants the right to change groups, so the dialog is not held back from passing on its
    // changes.
    bool mayChangeGroups() const override { return true; }
    void addGroup(const GroupDefinition &group) override { sent << group.toString(); }
    void changeGroup(const GroupDefinition &group) override { sent << group.toString(); }
    void removeGroup(const QString &groupRef) override { sent << groupRef; }

    // Additions and changes both leave the full group text, removals just the reference, in the
    // order they were asked for. An entry does not tell an addition from a change.
    QStringList sent;
};

const untouchedcases::Add groupProperties{
    text("Groups (Manage Groups, Properties OK)"),
    text("blanks around the name, a group type the list lacks, members out of order, a member "
         "the station list lacks"),
    [] {
        ScriptedPrompter prompter;
        RecordedGroupRequests requests;
        // Stations 1 and 3 are known, while the group's members are 3, 1 and 99: out of order, and
        // with one the map lacks. Its type 9 is likewise missing from the group types, which hold
        // 1 and 2.
        const QMap<int, QString> stations{{1, text("Noord")}, {3, text("Zuid")}};
        const QMap<int, QString> groupTypes{{1, text("Polder")}, {2, text("Riool")}};
        const QString given = text("12| East |9|3|1|99");
        GroupDefinition group;
        group.fromString(given);
        GroupSettings dialog(requests, &stations, &groupTypes, GroupSettings::Look(), nullptr);
        dialog.appendGroups({group});
        dialog.findChild<QListWidget *>(text("lwGroups"))->setCurrentRow(0);
        prompter.answerDialog([](QDialog &properties) {
            properties.findChild<QPushButton *>(text("pbOk"))->click();
            return properties.result();
        });
        // The slot is called by its name as a string, which the compiler does not check. After a
        // rename the call would fail at run time, nothing would be recorded and the row would
        // report nothing sent. The dialog's answer is queued first because the properties open
        // within this call.
        QMetaObject::invokeMethod(&dialog, "PropertiesGroup_clicked");
        return requests.sent.isEmpty()
                   ? untouchedcases::nothingSent()
                   : untouchedcases::written(given, requests.sent.join(QLatin1Char('\n')));
    }};

constexpr quint16 userSave = 172;

/// The user administration on a server that lists user 7 as `edgeUser`: the button is
/// clicked with him shown, and its dialog confirmed with OK unedited. What went out for him.
Outcome userAdministration(const char *button)
{
    Bench bench({});
    if (!bench.linked)
        return untouchedcases::failed(text("no link"));
    fake::FakeServer &server = bench.link.server;
    // Registers an answer built when the request arrives: the reference is read from the request's
    // first field and handed to `frame`, which puts it into the answer. The inner lambda copies
    // `frame`, since the parameter is gone by the time a request comes in.
    const auto answer = [&server](quint16 number, std::function<QByteArray(qint16)> frame) {
        server.respondTo(number, [frame](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{frame(request.reader().readInt16())};
        });
    };
    SimpleCrypt admin = CipherKeys::cipher(CipherRole::UserAdministration);
    SimpleCrypt settings = CipherKeys::cipher(CipherRole::Settings);
    const QByteArray actions = admin.encryptToBytes(text("1|Alarms|a;21|Users|u"));
    answer(164, [actions](qint16 ref) { return FrameWriter::frame(165, ref, actions); });
    const QByteArray groups = admin.encryptToBytes(text("12|East|3|1"));
    answer(166, [groups](qint16 ref) { return FrameWriter::frame(167, ref, groups); });
    const QByteArray stations = admin.encryptToBytes(text("1|Noord"));
    answer(168, [stations](qint16 ref) { return FrameWriter::frame(169, ref, stations); });
    // The group types go out as plain text, unlike the other lists, which are enciphered with one
    // of the two ciphers above.
    answer(186, [](qint16 ref) { return FrameWriter::frame(187, ref, text("3|Polder")); });
    const QByteArray users = settings.encryptToBytes(text("5|me;7|piet"));
    answer(170, [users](qint16 ref) { return FrameWriter::frame(171, ref, users); });
    const QString levels = admin.encryptToString(text("2|1,1"));
    answer(277, [levels](qint16 ref) { return FrameWriter::frame(278, ref, levels); });
    const QString types = admin.encryptToString(text("2|User|Operators;4|Administrator|All"));
    answer(184, [types](qint16 ref) { return FrameWriter::frame(185, ref, types); });
    // The record is passed through its plain text once before being served, so anything that form
    // cannot hold is already gone from both sides and is not blamed on the window.
    const QString stored = edgeUser().plainText();
    UserRecord given;
    given.fromPlainText(stored);
    const QString record = given.toString();
    answer(176, [record](qint16 ref) { return FrameWriter::frame(177, ref, record); });

    bench.link.logOn({{usersPrivilege, readAndWrite}});
    // The logged-on user is filled in before the window is built. His name matches entry 5 of the
    // user list, and his account type 4 is Administrator in the types served above.
    UserRecord &own = bench.link.store.user();
    own.setName(text("me"));
    own.setPassword(text("secret12"));
    own.setAccountType(4);
    const auto window =
        std::make_unique<UserSettings>(nullptr, bench.link.client, &bench.link.store);
    auto *list = window->findChild<QListWidget *>(text("lwUsers"));
    // The window loads by exchanging requests with the server, so the row must run the event loop
    // until both users are listed. The wait gives up after its time limit and the row fails.
    if (!QTest::qWaitFor([list] { return list->count() == 2; }))
        return untouchedcases::failed(text("the users did not load"));
    // Row 1 is piet, the second user served. His record is fetched separately, and the advanced
    // button becoming enabled is taken as the sign that it arrived, also by the rows that click
    // another button.
    list->setCurrentRow(1);
    auto *advanced = window->findChild<QPushButton *>(text("pbAdvancedSettings"));
    if (!QTest::qWaitFor([advanced] { return advanced->isEnabled(); }))
        return untouchedcases::failed(text("the user did not load"));
    // The dialogs behind the three buttons do not share one name for their OK button, so both
    // names are tried. A dialog with neither is left with its result at `Rejected`.
    bench.prompter.answerDialog([](QDialog &dialog) {
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        for (QPushButton *ok : buttons) {
            if (ok->objectName() == QLatin1String("pbOk") ||
                ok->objectName() == QLatin1String("okButton"))
                ok->click();
        }
        return dialog.result();
    });
    window->findChild<QPushButton *>(text(button))->click();
    bench.link.sync();
    const qint16 reference = referenceOf(bench, window.get());
    for (const fake::ReceivedRequest &request : bench.link.requests(userSave)) {
        wire::FrameReader reader = request.reader();
        // Saves carrying another reference are skipped. The first one from this window decides the
        // outcome, and later ones are not looked at.
        if (reader.readInt16() != reference)
            continue;
        // Skips the field between the reference and the record; without this read the string would
        // be taken from the wrong position.
        reader.readUInt16();
        UserRecord sent;
        sent.fromString(reader.readString());
        // The sent record is parsed and written out again as plain text, because `stored` is in
        // that form while the message carries the form of `toString`.
        return untouchedcases::written(stored, sent.plainText());
    }
    return untouchedcases::nothingSent();
}

const untouchedcases::Add userAdvanced{
    text("Users: Advanced Settings (OK), as the administration sends it"),
    text("the user record as the server sends it, with flags of 2, codes no choice stands for, a "
         "group the list lacks, a colour in upper case, no language, blanks around a name"),
    [] { return userAdministration("pbAdvancedSettings"); }};

// The name dialog is confirmed with the name it opened with. A difference in the record therefore
// comes from its way through the window and the dialog, not from an edit.
const untouchedcases::Add userName{text("Users: Change user name (OK)"), text("the same record"),
                                   [] { return userAdministration("pbChangeUsername"); }};

const untouchedcases::Add userAccountType{text("Users: Change account type (OK)"),
                                          text("the same record"),
                                          [] { return userAdministration("pbChangeAccountType"); }};

} // namespace qualityuserscases
} // namespace
