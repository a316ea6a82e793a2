// Copyright (c) Vistrel developers
#include "users/groupsettings.h"

#include "scriptedprompter.h"
#include "shownlabels.h"
#include "testtext.h"
#include "usergroupslink.h"

#include "ui/advancedgroupsettings.h"
#include "net/requestrelay.h"
#include "ui/groupnamerule.h"
#include "wire/framewriter.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QPushButton>
#include <QRadioButton>

using KonfexGroupSettings = konfex::GroupSettings;
using usergroupstest::adminBytes;
using wire::FrameWriter;

// Tests the group settings dialog from both ends. Most tests open it through OpenGroups, where a
// scripted server answers real request frames, then click its buttons and compare the frames sent
// and the list shown. Others build it with a null relay and call its response slots directly, to
// check parsing and status handling alone. Dialogs and message boxes are answered by a
// ScriptedPrompter, whose answers are queued in the order they will be used, before the click. Qt
// Test runs the private slots as tests and takes the rows for a test from the slot with the same
// name plus _data.
class tst_KonfexGroups : public QObject
{
    Q_OBJECT
private slots:
    void offersTheSlotsCalledByName_data();
    void offersTheSlotsCalledByName();
    void readsTheGroupList_data();
    void readsTheGroupList();
    void sendsAdditionsChangesAndRemovals();
    void keepsMembersTheDialogDoesNotShow();
    void choosesTheGroupType_data();
    void choosesTheGroupType();
    void refusedChangesAreReportedAndTakenUpAgain();
    void typedNamesGoWithoutBlanksAndARefusalSaysWhy();
    void showsTheAnswersStatus_data();
    void showsTheAnswersStatus();
    void refusesSeparatorsInNames();
    void changesNothingWithoutTheRight();
    void aGroupNameShowsAsPlainText();
};

namespace konfexgroupstest {

// Each record is reference, name, type and then the member stations, with a bar after each field
// and a semicolon after the record. So group 12 is North, of type 1, with stations 3 and 7, and
// group 13 is South, of type 2, without members.
const QString groupList = s("12|North|1|3|7|;13|South|2|;");
const QString groupTypes = s("1|Polder;2|Sewerage");

// Finds the list by its object name, so the dialog's list must keep the name lwGroups for these
// tests to work.
QListWidget *groupItems(const KonfexGroupSettings &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("lwGroups"));
}

QStringList itemTexts(const KonfexGroupSettings &dialog)
{
    QStringList texts;
    for (int i = 0; i < groupItems(dialog)->count(); ++i)
        texts.append(groupItems(dialog)->item(i)->text());
    return texts;
}

// Makes the group current, which is what the properties and delete buttons act on. The name must
// match the item's whole text; with equal names the first item found is taken.
void selectGroup(const KonfexGroupSettings &dialog, const QString &name)
{
    const QList<QListWidgetItem *> found = groupItems(dialog)->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    groupItems(dialog)->setCurrentItem(found.first());
}

// The click is delivered synchronously: the handler, with the dialogs it opens, has run when this
// returns. What the server answers arrives later, through the event loop, so tests wait for that
// with QTRY_COMPARE.
void click(const KonfexGroupSettings &dialog, const char *button)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

/// A scripted group's properties: a new name (when not null) and a checked type (when not
/// empty), confirmed through its own OK; records what it showed.
struct ShownGroup
{
    // The group's stored name. It stays North even when the name field reopens with a refused
    // Noord.
    QString header;
    QString name;
    // Holds only stations the dialog has a box for; a member missing from the station map does not
    // appear here.
    QVector<int> checked;
};

// Queue this only where a properties dialog opens next, because the dialog is cast without a
// check. The answer runs after this function has returned, so the shown pointer must stay valid
// until then; null records nothing.
ScriptedPrompter::DialogAnswer confirmProperties(ShownGroup *shown, const QString &newName = {},
                                                 const QString &type = {})
{
    return [shown, newName, type](QDialog &dialog) {
        auto &properties = static_cast<AdvancedGroupSettings &>(dialog);
        // Recorded before any edit, so it tells what the dialog opened with and not what the
        // script typed.
        if (shown) {
            shown->header = properties.findChild<QLabel *>(QStringLiteral("laGroupName"))->text();
            shown->name = properties.groupName();
            shown->checked = properties.checkedStations();
        }
        // Tests for null rather than empty, so a script can also type an empty name.
        if (!newName.isNull())
            properties.findChild<QLineEdit *>(QStringLiteral("leGroupName"))->setText(newName);
        const QList<QRadioButton *> buttons = properties.findChildren<QRadioButton *>();
        for (QRadioButton *button : buttons) {
            if (!type.isEmpty() && button->text() == type)
                button->setChecked(true);
        }
        // Goes through the dialog's own OK button, so its own handling decides the outcome, and
        // result() passes that on.
        QTest::mouseClick(properties.findChild<QPushButton *>(QStringLiteral("pbOk")),
                          Qt::LeftButton);
        return properties.result();
    };
}

// Types a name for a new group and accepts without pressing a button. The optional pointer
// receives the text the field held before, which shows whether a retry starts from the refused
// name.
ScriptedPrompter::DialogAnswer nameNewGroup(const QString &name, QString *shown = nullptr)
{
    return [name, shown](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("leGroupName"));
        if (shown)
            *shown = edit->text();
        edit->setText(name);
        return int(QDialog::Accepted);
    };
}

/// A dialog at the scripted server that has its group list and types.
struct OpenGroups
{
    // The order matters: creating the dialog makes it ask for groups (166) and types (186), so the
    // logon, the scripted answers and the relay's link must be in place first. The answers repeat
    // the reference read from the request.
    explicit OpenGroups(const QMap<int, QString> &stationNames = {{3, s("Gemaal 3")},
                                                                  {7, s("Gemaal 7")}},
                        const QString &types = groupTypes)
        : stations(stationNames)
    {
        usergroupstest::logOnWithUserAdministration(store, 3);
        link.server.respondTo(166, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{
                FrameWriter::frame(167, request.reader().readInt16(), adminBytes(groupList))};
        });
        link.server.respondTo(186, [types](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{FrameWriter::frame(187, request.reader().readInt16(), types)};
        });
        relay.setLink(link.client.get(), {});
        dialog = std::make_unique<KonfexGroupSettings>(&relay, &stations);
    }
    bool ready() const
    {
        // Runs the event loop until both answers have been taken in, and returns false on timeout.
        // The count of 2 belongs to groupList, and a test that passes its own types must pass at
        // least one.
        return QTest::qWaitFor(
            [this] { return dialog->groups().size() == 2 && !dialog->groupTypes().isEmpty(); });
    }
    // Taken from the list request, so call it once ready() has succeeded. The dialog's later
    // requests carry the same reference.
    qint16 reference() const { return link.referenceOf(166); }
    /// Answers group updates with this status and the text sent, or the stored text.
    void answerUpdates(qint16 status, const QString &stored = {})
    {
        // A later call takes over from an earlier one, which lets a test go from accepting to
        // refusing.
        link.server.respondTo(178, [status, stored](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            // The fields are read in the order they were sent, and into variables first: C++ does
            // not fix the order in which function arguments are evaluated, so reading inside the
            // frame() call could mix them up.
            const qint16 ref = reader.readInt16();
            const quint16 action = reader.readUInt16();
            const QString sent = reader.readString();
            // Without a stored text the answer echoes the request, which suits changes. An
            // addition is sent without a reference, as in |West|0, so its test gives the stored
            // form, 15|West|0.
            return QList<QByteArray>{
                FrameWriter::frame(179, ref, action, stored.isEmpty() ? sent : stored, status)};
        });
    }

    // Members are destroyed in reverse order. The dialog comes last so that it goes first, while
    // the stations and the relay it points to, and the store behind the relay, still exist.
    usergroupstest::Link link;
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    QMap<int, QString> stations;
    std::unique_ptr<KonfexGroupSettings> dialog;
};

} // namespace konfexgroupstest

using namespace konfexgroupstest;

// These slots are looked up by name at run time, so renaming one or changing its parameters would
// still compile. The signatures are in Qt's normalized form, without const or references.
void tst_KonfexGroups::offersTheSlotsCalledByName_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("ResponseGroupList") << QByteArray("ResponseGroupList(QByteArray)");
    QTest::newRow("ResponseAllGroupTypes") << QByteArray("ResponseAllGroupTypes(QString)");
    QTest::newRow("ResponseUpdateGroup")
        << QByteArray("ResponseUpdateGroup(quint16,QString,qint16)");
    QTest::newRow("ResponseRemoveGroup") << QByteArray("ResponseRemoveGroup(QString,qint16)");
    QTest::newRow("AddGroup_clicked") << QByteArray("AddGroup_clicked()");
    QTest::newRow("PropertiesGroup_clicked") << QByteArray("PropertiesGroup_clicked()");
    QTest::newRow("DeleteGroup_clicked") << QByteArray("DeleteGroup_clicked()");
    QTest::newRow("Ok_clicked") << QByteArray("Ok_clicked()");
    QTest::newRow("Cancel_clicked") << QByteArray("Cancel_clicked()");
    QTest::newRow("groupUpdated") << QByteArray("groupUpdated(QString)");
    QTest::newRow("groupRemoved") << QByteArray("groupRemoved(QString)");
}

void tst_KonfexGroups::offersTheSlotsCalledByName()
{
    QFETCH(QByteArray, signature);
    // indexOfSlot gives -1 for an unknown signature.
    QVERIFY(KonfexGroupSettings::staticMetaObject.indexOfSlot(signature.constData()) >= 0);
}

void tst_KonfexGroups::readsTheGroupList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("groups"); // key: stored text form
    QTest::newRow("two groups") << groupList << QStringList{s("North"), s("South")}
                                << QStringList{s("12: 12|North|1|3|7"), s("13: 13|South|2")};
    // A record that breaks the "|" after its type keeps the type out of the members.
    QTest::newRow("type without its bar")
        << s("12|North|1") << QStringList{s("North")} << QStringList{s("12: 12|North|1")};
    // The last record needs no closing semicolon, and an empty name still gives a group and an
    // item.
    QTest::newRow("empty name") << s("12||1|3|") << QStringList{s("")}
                                << QStringList{s("12: 12||1|3")};
    // Guards against reading the reference as 16 bits, where 70000 would become 4464.
    QTest::newRow("reference above 16 bits")
        << s("70000|Far|1|4|") << QStringList{s("Far")} << QStringList{s("70000: 70000|Far|1|4")};
    // Skips three records: one with an empty reference, one whose reference abc is not a number,
    // and the empty one between the two semicolons. Reading goes on after them, so group 14 is
    // still found.
    QTest::newRow("records without a reference")
        << s("|x|1|;abc|y|1|;;14|Ok|0|") << QStringList{s("Ok")} << QStringList{s("14: 14|Ok|0")};
    QTest::newRow("not deciphered") << QString() << QStringList() << QStringList();
}

void tst_KonfexGroups::readsTheGroupList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QStringList, groups);
    const QMap<int, QString> stations;
    KonfexGroupSettings dialog(nullptr, &stations);
    // A null text stands for bytes that cannot be deciphered; the dialog must then stay empty.
    dialog.ResponseGroupList(text.isNull() ? QByteArray("garbage") : adminBytes(text));
    QCOMPARE(itemTexts(dialog), items);
    QStringList read;
    for (auto it = dialog.groups().cbegin(); it != dialog.groups().cend(); ++it)
        read.append(QString::number(it.key()) + s(": ") + it->toString());
    QCOMPARE(read, groups);
}

// The steps build on each other: West is added, North becomes Noord, then South is removed, and
// each expected list contains the results so far.
void tst_KonfexGroups::sendsAdditionsChangesAndRemovals()
{
    OpenGroups open;
    QVERIFY(open.ready());
    QCOMPARE(itemTexts(*open.dialog), (QStringList{s("North"), s("South")}));
    const qint16 ref = open.reference();
    // Comparing whole lists also proves that each request was sent exactly once.
    QCOMPARE(open.link.frames(166), QList<QByteArray>{FrameWriter::frame(166, ref)});
    QCOMPARE(open.link.frames(186), QList<QByteArray>{FrameWriter::frame(186, ref)});
    ScriptedPrompter prompter;

    // Adding shows the group only when the server answers, with the server's reference.
    open.answerUpdates(1, s("15|West|0"));
    prompter.answerDialog(nameNewGroup(s("West")));
    click(*open.dialog, "pbAddGroup");
    QTRY_COMPARE(itemTexts(*open.dialog), (QStringList{s("North"), s("South"), s("West")}));
    QCOMPARE(open.link.frames(178),
             QList<QByteArray>{FrameWriter::frame(178, ref, quint16(1), s("|West|0"))});
    // The item carries the reference as text beside its name; the server chose 15, since the
    // request had none.
    QCOMPARE(groupItems(*open.dialog)->item(2)->data(Qt::UserRole).toString(), s("15"));

    // Confirming the properties unchanged still sends them; the answer renames in place.
    open.answerUpdates(1, s("12|Noord|1|3|7"));
    selectGroup(*open.dialog, s("North"));
    prompter.answerDialog(confirmProperties(nullptr));
    click(*open.dialog, "pbPropertiesGroup");
    QTRY_COMPARE(itemTexts(*open.dialog), (QStringList{s("Noord"), s("South"), s("West")}));
    // The request still says North, as nothing was edited. Noord came only from the answer, so the
    // list shows what the server stored and not what was sent.
    QCOMPARE(open.link.frames(178).last(),
             FrameWriter::frame(178, ref, quint16(2), s("12|North|1|3|7")));

    // No and Cancel send nothing; Yes removes when the server confirms.
    open.link.server.respondTo(180, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 answerRef = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(181, answerRef, reader.readString(), qint16(1))};
    });
    selectGroup(*open.dialog, s("South"));
    prompter.answerDialog(QMessageBox::No);
    click(*open.dialog, "pbDeleteGroup");
    prompter.answerDialog(QMessageBox::Cancel);
    click(*open.dialog, "pbDeleteGroup");
    // Drops the messages of the No and Cancel rounds, so that the comparison below sees only those
    // of the Yes round.
    prompter.clear();
    prompter.answerDialog(QMessageBox::Yes);
    click(*open.dialog, "pbDeleteGroup");
    QTRY_COMPARE(itemTexts(*open.dialog), (QStringList{s("Noord"), s("West")}));
    QCOMPARE(open.link.frames(180), QList<QByteArray>{FrameWriter::frame(180, ref, s("13"))});
    QCOMPARE(prompter.messages(), (QStringList{s("You are about to delete group South"),
                                               s("Group successfully removed")}));
    QVERIFY(!open.dialog->groups().contains(13));
}

void tst_KonfexGroups::keepsMembersTheDialogDoesNotShow()
{
    // Station 7 is not in the map: it is not shown, and stays a member.
    OpenGroups open({{3, s("Gemaal 3")}, {5, s("Gemaal 5")}});
    QVERIFY(open.ready());
    open.answerUpdates(1);
    ScriptedPrompter prompter;
    ShownGroup shown;
    selectGroup(*open.dialog, s("North"));
    prompter.answerDialog(confirmProperties(&shown));
    click(*open.dialog, "pbPropertiesGroup");
    QTRY_COMPARE(open.link.frames(178).size(), 1);
    // Station 5 is offered but not a member, so it is unchecked; station 7 has no box at all, yet
    // the frame below still has it.
    QCOMPARE(shown.checked, QVector<int>{3});
    QCOMPARE(open.link.frames(178).first(),
             FrameWriter::frame(178, open.reference(), quint16(2), s("12|North|1|3|7")));
    QTRY_COMPARE(open.dialog->groups().value(12).stations(), (QVector<int>{3, 7}));
}

// The type is the third field of the text sent. In 12|North|3|3|7 the first 3 is the type and the
// second is station 3.
void tst_KonfexGroups::choosesTheGroupType_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("sent");
    QTest::newRow("type kept") << s("1|Polder;2|Sewerage") << s("") << s("12|North|1|3|7");
    QTest::newRow("type chosen") << s("1|Polder;2|Sewerage") << s("Sewerage")
                                 << s("12|North|2|3|7");
    // Type 1 is not among the types offered. With no button chosen, the group keeps it instead of
    // falling to another type.
    QTest::newRow("unknown type stays") << s("2|Sewerage;3|Rain") << s("") << s("12|North|1|3|7");
    // Types 3 and 4 are both called Rain; choosing that name sends 3.
    QTest::newRow("same name, lowest number")
        << s("2|Sewerage;3|Rain;4|Rain") << s("Rain") << s("12|North|3|3|7");
}

void tst_KonfexGroups::choosesTheGroupType()
{
    QFETCH(QString, types);
    QFETCH(QString, checked);
    QFETCH(QString, sent);
    OpenGroups open({{3, s("Gemaal 3")}, {7, s("Gemaal 7")}}, types);
    QVERIFY(open.ready());
    open.answerUpdates(1);
    ScriptedPrompter prompter;
    selectGroup(*open.dialog, s("North"));
    prompter.answerDialog(confirmProperties(nullptr, QString(), checked));
    click(*open.dialog, "pbPropertiesGroup");
    QTRY_COMPARE(open.link.frames(178).size(), 1);
    wire::FrameReader reader = open.link.server.requests(178).first().reader();
    // Skips the reference and the action, to leave the group's text next.
    reader.readInt16();
    reader.readUInt16();
    QCOMPARE(reader.readString(), sent);
}

void tst_KonfexGroups::refusedChangesAreReportedAndTakenUpAgain()
{
    OpenGroups open;
    QVERIFY(open.ready());
    open.answerUpdates(-3);
    ScriptedPrompter prompter;

    // A refused change reopens its properties with the values given, on request.
    selectGroup(*open.dialog, s("North"));
    // Four answers are used in turn: the first edit, Yes to try again, the reopened properties,
    // and No. The server refuses both times, so the last No is what ends the round.
    prompter.answerDialog(confirmProperties(nullptr, s("Noord"), s("Sewerage")));
    prompter.answerDialog(QMessageBox::Yes);
    ShownGroup shown;
    prompter.answerDialog(confirmProperties(&shown, QString(), QString()));
    prompter.answerDialog(QMessageBox::No);
    click(*open.dialog, "pbPropertiesGroup");
    QTRY_COMPARE(open.link.frames(178).size(), 2);
    QTRY_COMPARE(prompter.messages().size(), 2);
    QVERIFY(prompter.messages().first().startsWith(s("Error in changing group settings -3")));
    QCOMPARE(prompter.questions().at(1).title, s("Changing Group Settings"));
    QCOMPARE(shown.header, s("North"));
    QCOMPARE(shown.name, s("Noord"));
    QCOMPARE(shown.checked, (QVector<int>{3, 7}));
    // The second script changed nothing, so Noord and type 2 can only come from the values kept
    // from the refused attempt.
    QCOMPARE(open.link.frames(178).last(),
             FrameWriter::frame(178, open.reference(), quint16(2), s("12|Noord|2|3|7")));
    QCOMPARE(itemTexts(*open.dialog), (QStringList{s("North"), s("South")}));

    // A refused addition asks for the name again, starting from the one given.
    prompter.clear();
    prompter.answerDialog(nameNewGroup(s("West")));
    prompter.answerDialog(QMessageBox::Yes);
    QString shownName;
    prompter.answerDialog(nameNewGroup(s("Westerkwartier"), &shownName));
    prompter.answerDialog(QMessageBox::No);
    click(*open.dialog, "pbAddGroup");
    // The server's count runs on: two changes from above and two additions.
    QTRY_COMPARE(open.link.frames(178).size(), 4);
    QTRY_COMPARE(prompter.messages().size(), 2);
    QVERIFY(prompter.messages().first().startsWith(s("Error in adding group -3")));
    QCOMPARE(shownName, s("West"));
    QCOMPARE(open.link.frames(178).last(),
             FrameWriter::frame(178, open.reference(), quint16(1), s("|Westerkwartier|0")));
}

void tst_KonfexGroups::typedNamesGoWithoutBlanksAndARefusalSaysWhy()
{
    OpenGroups open;
    QVERIFY(open.ready());
    ScriptedPrompter prompter;
    open.answerUpdates(1, s("15|Oost|0"));
    prompter.answerDialog(nameNewGroup(s(" Oost ")));
    click(*open.dialog, "pbAddGroup");
    QTRY_COMPARE(itemTexts(*open.dialog), (QStringList{s("North"), s("South"), s("Oost")}));
    QCOMPARE(open.link.frames(178).last(),
             FrameWriter::frame(178, open.reference(), quint16(1), s("|Oost|0")));

    // The server refuses a name it holds: the box says so, beside the server's code.
    open.answerUpdates(-2);
    // The name goes out as oost, trimmed but with its case kept. The message names the group as
    // listed, Oost, so the dialog matches names without regard to case.
    prompter.answerDialog(nameNewGroup(s("oost ")));
    prompter.answerDialog(QMessageBox::No);
    click(*open.dialog, "pbAddGroup");
    QTRY_COMPARE(prompter.messages().size(), 1);
    QCOMPARE(open.link.frames(178).last(),
             FrameWriter::frame(178, open.reference(), quint16(1), s("|oost|0")));
    QCOMPARE(prompter.messages().first(),
             s("Error in adding group -2\nA group named \"Oost\" already exists.\n\n"
               "Do you want to add the group again with the name you gave?"));

    // Renamed as typed, without blanks.
    prompter.clear();
    open.answerUpdates(1);
    selectGroup(*open.dialog, s("North"));
    prompter.answerDialog(confirmProperties(nullptr, s(" Noord ")));
    click(*open.dialog, "pbPropertiesGroup");
    // Frames from the additions are already there, so last() has a value while this waits for the
    // rename to arrive.
    QTRY_COMPARE(open.link.frames(178).last(),
                 FrameWriter::frame(178, open.reference(), quint16(2), s("12|Noord|1|3|7")));
}

// Status 1 means done, while 0 counts as a refusal just like the negative codes. Removing a group
// that is not listed shows no message, but still announces the change.
void tst_KonfexGroups::showsTheAnswersStatus_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("items");
    // Whether the other windows hear that the groups changed on the server.
    QTest::addColumn<bool>("saved");
    const QStringList listed{s("North"), s("South")};
    QTest::newRow("change refused")
        << s("change") << -3 << s("Error in changing group settings -3") << listed << false;
    QTest::newRow("addition refused")
        << s("add") << 0 << s("Error in adding group 0") << listed << false;
    QTest::newRow("removal refused")
        << s("remove") << -2 << s("Error removing Group -2") << listed << false;
    QTest::newRow("removal of a group without item")
        << s("remove unknown") << 1 << s("") << listed << true;
    QTest::newRow("stored group appended")
        << s("add") << 1 << s("") << QStringList{s("North"), s("South"), s("West")} << true;
}

void tst_KonfexGroups::showsTheAnswersStatus()
{
    QFETCH(QString, answer);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QStringList, items);
    QFETCH(bool, saved);
    const QMap<int, QString> stations;
    KonfexGroupSettings dialog(nullptr, &stations);
    dialog.ResponseGroupList(adminBytes(groupList));
    ScriptedPrompter prompter;
    QSignalSpy told(&dialog, &KonfexGroupSettings::groupsSaved);
    // The dialog has no request of its own pending here, so a refusal shows the bare error without
    // an offer to try again. The row "remove unknown" takes the last branch, with reference 99.
    if (answer == QLatin1String("change"))
        dialog.ResponseUpdateGroup(2, s("12|Noord|1"), qint16(status));
    else if (answer == QLatin1String("add"))
        dialog.ResponseUpdateGroup(1, s("15|West|0"), qint16(status));
    else if (answer == QLatin1String("remove"))
        dialog.ResponseRemoveGroup(s("12"), qint16(status));
    else
        dialog.ResponseRemoveGroup(s("99"), qint16(status));
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(itemTexts(dialog), items);
    QCOMPARE(told.count(), saved ? 1 : 0);
}

void tst_KonfexGroups::refusesSeparatorsInNames()
{
    OpenGroups open;
    QVERIFY(open.ready());
    ScriptedPrompter prompter;
    prompter.answerDialog(nameNewGroup(s("A|B")));
    click(*open.dialog, "pbAddGroup");
    selectGroup(*open.dialog, s("North"));
    // Returns Accepted without pressing the dialog's OK button, so the name has to be refused
    // after the properties dialog has closed.
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("leGroupName"))->setText(s("N;orth"));
        return int(QDialog::Accepted);
    });
    click(*open.dialog, "pbPropertiesGroup");
    QCOMPARE(prompter.messages(),
             (QStringList{fieldcheck::check(groupnamerule::newGroupName(), s("A|B")),
                          fieldcheck::check(groupnamerule::propertiesName(), s("N;orth"))}));
    // A sentinel request shows that nothing went before it.
    open.link.client->RequestEndTrendMarker(1);
    // Waiting for 215 gives the check below its meaning: tested at once, an empty list could just
    // mean that no request had arrived yet.
    QTRY_COMPARE(open.link.server.requests(215).size(), 1);
    QVERIFY(open.link.server.requests(178).isEmpty());
}

void tst_KonfexGroups::changesNothingWithoutTheRight()
{
    OpenGroups open;
    open.store.user().setPrivilege(21, 1);
    // A second dialog is needed, since the one in OpenGroups was created before the privilege
    // changed.
    KonfexGroupSettings dialog(&open.relay, &open.stations);
    dialog.ResponseGroupList(adminBytes(groupList));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("pbAddGroup"))->isEnabled());
    ScriptedPrompter prompter;
    // With a group selected, the refusals must come from the missing right and not from a missing
    // selection.
    groupItems(dialog)->setCurrentRow(0);
    // Calls the slots by name because a disabled button would not pass on a click; each slot has
    // to check the right itself.
    for (const char *slot : {"AddGroup_clicked", "PropertiesGroup_clicked", "DeleteGroup_clicked"})
        QVERIFY(QMetaObject::invokeMethod(&dialog, slot));
    const QString refusal = s("You have no right to change the user groups.");
    QCOMPARE(prompter.messages(), (QStringList{refusal, refusal, refusal}));
    open.link.client->RequestEndTrendMarker(1);
    QTRY_COMPARE(open.link.server.requests(215).size(), 1);
    QVERIFY(open.link.server.requests(178).isEmpty());
    QVERIFY(open.link.server.requests(180).isEmpty());
}

void tst_KonfexGroups::aGroupNameShowsAsPlainText()
{
    using namespace konfexgroupstest;
    // A name as the server could hand it: shown as rich text, it would load a local file.
    const QString markup = s("<img src=/etc/passwd><b>x</b>");
    OpenGroups open;
    QVERIFY(open.ready());
    // Replaces the server's list, and so has to come after ready(), or the server's answer could
    // overwrite it. The markup contains neither separator and is therefore read as one name.
    open.dialog->ResponseGroupList(adminBytes(s("12|%1|1|3|;13|South|2|;").arg(markup)));
    selectGroup(*open.dialog, markup);
    ScriptedPrompter prompter;
    QList<ShownLabel> labels;
    prompter.answerDialog(keepShownLabels(&labels, QMessageBox::No));
    click(*open.dialog, "pbDeleteGroup");
    QCOMPARE(labels.value(0).first, s("You are about to delete group ") + markup);
    // With Qt's default, AutoText, a label would recognize the tags and render them; PlainText
    // shows them as characters.
    QCOMPARE(labels.value(0).second, Qt::PlainText);
    QCOMPARE(labels.value(1).first, s("Are you sure ?"));
    QVERIFY(open.link.frames(180).isEmpty());
}

// Supplies main() with the application object that widgets need before they can be created.
QTEST_MAIN(tst_KonfexGroups)
#include "tst_konfexgroups.moc"
