// Copyright (c) Vistrel developers
#include "ui/groupsettings.h"

#include "fieldinventory.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include "ui/groupnamerule.h"
#include "ui/grouprequests.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Parses the text form of a group: number, name, type number, then the member stations.
// "5|North|7|3|12" is group 5 with type 7 and stations 3 and 12. Parsing is not checked here, so a
// malformed text would only show up in a later comparison.
GroupDefinition groupSettingsGroup(const char *text)
{
    GroupDefinition group;
    group.fromString(s(text));
    return group;
}

/// The typed fields of the group dialogs: the slot that opens the field's dialog, its rule, and
/// what goes out for the good value "x".
struct GroupNameField
{
    const char *name;
    const char *slot;
    fieldcheck::Rule rule;
    // The whole entry expected in RecordedGroupRequests::sent, prefix included.
    const char *goodSent;
};

// A new group goes out with an empty number and type 0. The second entry holds only for group 5,
// in row 0 after open(): its name changes, while type 7 and stations 3 and 12 must come back
// unchanged.
QVector<GroupNameField> groupNameFields()
{
    return {
        {"new group's name", "AddGroup_clicked", groupnamerule::newGroupName(), "add:|x|0"},
        {"properties' name", "PropertiesGroup_clicked", groupnamerule::propertiesName(),
         "change:5|x|7|3|12"},
    };
}

/// Records what the dialog hands to its program.
class RecordedGroupRequests : public GroupRequests
{
public:
    bool mayChangeGroups() const override { return write; }
    void addGroup(const GroupDefinition &group) override
    {
        // Recording the text form lets one comparison cover the number, name, type and members,
        // with their order.
        sent.append(s("add:") + group.toString());
    }
    void changeGroup(const GroupDefinition &group) override
    {
        sent.append(s("change:") + group.toString());
    }
    void removeGroup(const QString &groupRef) override { sent.append(s("remove:") + groupRef); }

    // Has to be withdrawn before open(), because the buttons are checked straight after opening.
    bool write = true;
    QStringList sent;
};

/// Answers the new group's dialog, or a group's properties, through its own OK with `name`;
/// then Cancel when OK did not close it. Records the dialog's messages at that moment.
ScriptedPrompter::DialogAnswer typeGroupName(const QString &name)
{
    // `name` is captured by value because the answer runs later, once the dialog is open.
    // findChild() gives null for an unknown object name, so both names must match the dialog's.
    // The result stays Rejected as long as OK has not accepted the dialog.
    return [name](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leGroupName"))->setText(name);
        QTest::mouseClick(dialog.findChild<QPushButton *>(s("pbOk")), Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace

// The tests open the dialog on two groups, queue answers for the dialogs it opens in turn, trigger
// a slot and compare what was sent. Sending a request does not change the list; that takes the
// storeGroup() and forgetGroup() calls which stand for the server's confirmation.
class tst_GroupSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void looksAsEachProgramDoes_data();
    void looksAsEachProgramDoes();
    void addSendsTheNewGroup();
    void propertiesSendTheChangedGroup();
    void typeOfTheSameNameKeepsOrTakesTheLowerNumber_data();
    void typeOfTheSameNameKeepsOrTakesTheLowerNumber();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void listFollowsWhatTheServerConfirmed();
    void withoutTheRightNothingIsSent();
    void typedNamesAreCheckedBeforeSending_data();
    void typedNamesAreCheckedBeforeSending();

private:
    void open(const GroupSettings::Look &look = {});
    QListWidget *list() const { return m_dialog->findChild<QListWidget *>(s("lwGroups")); }

    std::unique_ptr<ScriptedPrompter> m_prompter;
    RecordedGroupRequests m_requests;
    // The dialog gets the addresses of both maps, so they have to outlive it.
    QMap<int, QString> m_stations{{2, s("Noord")}, {3, s("Oost")}, {12, s("Zuid")}};
    // Types 7 and 9 share a name, so the name alone does not tell which number is meant.
    QMap<int, QString> m_types{{1, s("City")}, {7, s("Polder")}, {9, s("Polder")}};
    // Declared last, hence destroyed first, while the maps and requests it was given still exist.
    std::unique_ptr<GroupSettings> m_dialog;
};

// A new RecordedGroupRequests restores both the right to change and the empty list; otherwise
// entries of one test would count in the next.
void tst_GroupSettings::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_requests = RecordedGroupRequests();
}

// The dialog goes before the prompter, so it does not outlive what answers its questions.
void tst_GroupSettings::cleanup()
{
    m_dialog.reset();
    m_prompter.reset();
}

// Leaves North (5) in row 0 and South (8) in row 1, the rows the tests select by. Assigning
// m_dialog also destroys a dialog opened earlier.
void tst_GroupSettings::open(const GroupSettings::Look &look)
{
    m_dialog = std::make_unique<GroupSettings>(m_requests, &m_stations, &m_types, look, nullptr);
    m_dialog->appendGroups({groupSettingsGroup("5|North|7|3|12"), groupSettingsGroup("8|South|1")});
}

void tst_GroupSettings::looksAsEachProgramDoes_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("OK and Cancel") << false << QStringList{s("pbOk"), s("pbCancel")};
    QTest::newRow("Close") << true << QStringList{s("pbClose")};
}

void tst_GroupSettings::looksAsEachProgramDoes()
{
    QFETCH(bool, closeButton);
    QFETCH(QStringList, buttons);
    GroupSettings::Look look;
    look.closeButton = closeButton;
    open(look);
    // Names are collected in the order of the loop, so `buttons` must list them in that order too.
    QStringList present;
    for (const char *name : {"pbOk", "pbCancel", "pbClose"}) {
        if (m_dialog->findChild<QPushButton *>(QLatin1String(name)))
            present.append(QLatin1String(name));
    }
    QCOMPARE(present, buttons);
    m_dialog->show();
    // Presses OK in one data row and Close in the other; both must end the dialog as Accepted.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(buttons.first()), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->windowTitle(), s("Group Settings"));
}

void tst_GroupSettings::addSendsTheNewGroup()
{
    open();
    // Queued before the click, because the new dialog needs its answer while the click is still
    // being handled.
    m_prompter->answerDialog(typeGroupName(s("Pumps")));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(s("pbAddGroup")), Qt::LeftButton);
    QCOMPARE(m_requests.sent, QStringList{s("add:|Pumps|0")});
    QCOMPARE(list()->count(), 2); // until the server confirms
}

void tst_GroupSettings::propertiesSendTheChangedGroup()
{
    // Station 40 is a member the station map does not hold: not shown, so kept.
    m_dialog.reset();
    open();
    m_dialog->appendGroups({groupSettingsGroup("6|West|1|40|2")});
    list()->setCurrentRow(0);
    m_prompter->answerDialog([](QDialog &dialog) {
        auto *stations = dialog.findChild<QListWidget *>(s("lwStationList"));
        // Items follow the station numbers: 2, 3, 12. North starts with 3 and 12, so checking 2
        // and unchecking 3 gives "2|12".
        stations->item(0)->setCheckState(Qt::Checked);   // 2
        stations->item(1)->setCheckState(Qt::Unchecked); // 3
        return int(QDialog::Accepted);
    });
    // invokeMethod() returns false when there is no slot of that name, so a renamed slot fails at
    // this line.
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "PropertiesGroup_clicked"));
    list()->setCurrentRow(2);
    m_prompter->answerDialog(int(QDialog::Accepted));
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "PropertiesGroup_clicked"));
    // Untouched, the members keep their order.
    QCOMPARE(m_requests.sent, (QStringList{s("change:5|North|7|2|12"), s("change:6|West|1|40|2")}));
}

void tst_GroupSettings::typeOfTheSameNameKeepsOrTakesTheLowerNumber_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("typeButton");
    QTest::addColumn<QString>("sent");
    // Types: City 1, Polder 7, Polder 9.
    QTest::newRow("own type's name kept") << 0 << 2 << s("change:5|North|7|3|12");
    // Button 2 is type 9, yet 7 goes out: South has City, thus no Polder number of its own, and
    // takes the lower of 7 and 9. North, in the row before, already has 7 and stays on it.
    QTest::newRow("new name takes the lower") << 1 << 2 << s("change:8|South|7");
}

void tst_GroupSettings::typeOfTheSameNameKeepsOrTakesTheLowerNumber()
{
    QFETCH(int, row);
    QFETCH(int, typeButton);
    QFETCH(QString, sent);
    open();
    list()->setCurrentRow(row);
    m_prompter->answerDialog([typeButton](QDialog &dialog) {
        dialog.findChildren<QRadioButton *>().at(typeButton)->setChecked(true);
        QMetaObject::invokeMethod(&dialog, "Ok_clicked");
        return dialog.result();
    });
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "PropertiesGroup_clicked"));
    QCOMPARE(m_requests.sent, QStringList{sent});
}

void tst_GroupSettings::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("question in the title")
        << false << s("You are about to delete group ") << s("Are you sure ?");
    QTest::newRow("group named in the text")
        << true << QString() << s("You are about to delete group South");
}

void tst_GroupSettings::deleteAsksFirst()
{
    QFETCH(bool, named);
    QFETCH(QString, title);
    QFETCH(QString, text);
    GroupSettings::Look look;
    look.namedConfirmation = named;
    open(look);
    // No row is selected yet, so the slot must ask for a selection.
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "DeleteGroup_clicked"));
    QCOMPARE(m_prompter->messages(), QStringList{s("Select a group first")});
    m_prompter->clear();
    list()->setCurrentRow(1);
    // The loop below uses one answer per call, in this order. Cancel and No must send nothing,
    // which leaves exactly one "remove:8", from Yes.
    m_prompter->answerDialog(int(QMessageBox::Cancel));
    m_prompter->answerDialog(int(QMessageBox::No));
    m_prompter->answerDialog(int(QMessageBox::Yes));
    for (int i = 0; i < 3; ++i)
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), "DeleteGroup_clicked"));
    QCOMPARE(m_requests.sent, QStringList{s("remove:8")});
    QCOMPARE(m_prompter->questions().last().title, title);
    QCOMPARE(m_prompter->messages().last(), text);
    QCOMPARE(list()->count(), 2);
}

void tst_GroupSettings::listFollowsWhatTheServerConfirmed()
{
    open();
    // Number 5 is known, so row 0 changes in place; 11 is new and is appended as row 2.
    m_dialog->storeGroup(groupSettingsGroup("5|Noordelijk|7"));
    m_dialog->storeGroup(groupSettingsGroup("11|East|1"));
    QCOMPARE(list()->count(), 3);
    QCOMPARE(list()->item(0)->text(), s("Noordelijk"));
    QCOMPARE(list()->item(2)->text(), s("East"));
    QCOMPARE(list()->item(2)->data(Qt::UserRole).toString(), s("11"));

    m_dialog->forgetGroup(s("8"));
    // There is no group 42: no row goes and no second message appears.
    m_dialog->forgetGroup(s("42"));
    QCOMPARE(list()->count(), 2);
    QCOMPARE(m_prompter->messages(), QStringList{s("Group successfully removed")});
    QCOMPARE(m_dialog->groups().keys(), (QList<int>{5, 11}));
}

void tst_GroupSettings::withoutTheRightNothingIsSent()
{
    m_requests.write = false;
    open();
    for (const char *name : {"pbAddGroup", "pbPropertiesGroup", "pbDeleteGroup"})
        QVERIFY(!m_dialog->findChild<QPushButton *>(QLatin1String(name))->isEnabled());
    list()->setCurrentRow(0);
    // Accepting answers are ready, so a dialog that opened without the right would go through and
    // show up in `sent`.
    for (int i = 0; i < 3; ++i)
        m_prompter->answerDialog(int(QDialog::Accepted));
    // Called directly because a disabled button takes no clicks; the slots must refuse on their
    // own, once per call.
    for (const char *slot : {"AddGroup_clicked", "PropertiesGroup_clicked", "DeleteGroup_clicked"})
        QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), slot));
    QVERIFY(m_requests.sent.isEmpty());
    const QString refusal = s("You have no right to change the user groups.");
    QCOMPARE(m_prompter->messages(), (QStringList{refusal, refusal, refusal}));
}

void tst_GroupSettings::typedNamesAreCheckedBeforeSending_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed"); // null: the field's good input
    const QVector<GroupNameField> fields = groupNameFields();
    for (int field = 0; field < fields.size(); ++field) {
        int row = 0;
        // The counter keeps row names apart when two inputs share a description. Null marks the
        // good row, so a bad input with null text is passed as an empty one.
        for (const fieldinventory::Input &input : fieldinventory::badInputs(fields[field].rule))
            QTest::addRow("%s, %d %s", fields[field].name, ++row, input.what)
                << field << (input.text.isNull() ? s("") : input.text);
        QTest::addRow("%s, good", fields[field].name) << field << QString();
    }
}

void tst_GroupSettings::typedNamesAreCheckedBeforeSending()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    const GroupNameField shown = groupNameFields().at(field);
    const bool good = typed.isNull();
    if (good)
        typed = fieldinventory::goodInput(shown.rule);
    open();
    list()->setCurrentRow(0);
    // Neither Accepted (1) nor Rejected (0), so a dialog that never opened fails the check in both
    // branches.
    int result = -1;
    // `result` can be captured by reference because the answer runs within the invokeMethod() call
    // below.
    m_prompter->answerDialog([typed, &result](QDialog &dialog) {
        result = typeGroupName(typed)(dialog);
        return result;
    });
    QVERIFY(QMetaObject::invokeMethod(m_dialog.get(), shown.slot));
    if (good) {
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(m_requests.sent, QStringList{s(shown.goodSent)});
        return;
    }
    // Refused by the field's own OK, naming the field; the dialog stays open.
    QCOMPARE(result, int(QDialog::Rejected));
    // value(0) gives an empty string when there was no message, which then fails the check below
    // instead of reading past the list.
    const QString refusal = m_prompter->messages().value(0);
    QVERIFY2(refusal.startsWith(shown.rule.field + s(": ")) ||
                 refusal == s("Enter a groupname") || refusal == s("Enter a valid groupname first"),
             qPrintable(refusal));
    QVERIFY(m_requests.sent.isEmpty());
    // The refused text must not have reached the dialog's own copy of group 5 either.
    QCOMPARE(m_dialog->groups().value(5).toString(), s("5|North|7|3|12"));
    QCOMPARE(list()->item(0)->text(), s("North"));
}

QTEST_MAIN(tst_GroupSettings)
#include "tst_groupsettings.moc"
