// Copyright (c) Vistrel developers
#include "users/groupsettings.h"

#include "accesslevels.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "records/groupdefinition.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "usersbench.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Builds a group from its bar-separated text: "5|North|7|3|12" is reference 5, name North, type 7
// and the stations 3 and 12. The same form appears in the requests the tests expect.
GroupDefinition groupFromText(const char *text)
{
    GroupDefinition group;
    group.fromString(s(text));
    return group;
}

} // namespace

class tst_GroupSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addHandsTheNewGroupOn();
    void propertiesHandTheChangedGroupOn();
    void typeOfTheSameNameKeepsOrTakesTheLowerNumber_data();
    void typeOfTheSameNameKeepsOrTakesTheLowerNumber();
    void deleteAsksFirst();
    void listFollowsTheParent();
    void withoutWriteNothingIsHandedOn();

private:
    // Called by the tests themselves and not by init(), because the access of the user has to be
    // settled before the dialog is built.
    void open(bool write = true);
    QListWidget *list() const { return m_dialog->findChild<QListWidget *>(s("lwGroups")); }
    // Posted events are delivered first, so a request that travels through the event queue is in
    // the host's list before that list is read.
    QStringList handedOn()
    {
        QCoreApplication::sendPostedEvents();
        return m_host->calls;
    }

    DBMemory m_store;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<UserAdminHost> m_host;
    QMap<quint16, GroupDefinition> m_groups;
    // The map sorts by number, so row 0 of a list filled from it in order is station 2 and row 1
    // is station 3.
    QMap<int, QString> m_stations{{2, s("Noord")}, {3, s("Oost")}, {12, s("Zuid")}};
    // Types 7 and 9 share a name on purpose: a choice by name alone cannot tell them apart.
    QMap<int, QString> m_types{{1, s("City")}, {7, s("Polder")}, {9, s("Polder")}};
    GroupSettings *m_dialog = nullptr;
};

// Runs before each test function and each data row, so a group changed by one test is back for the
// next. Group 5 sorts first and is row 0 of the list, group 8 is row 1.
void tst_GroupSettings::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_host = std::make_unique<UserAdminHost>();
    m_groups = {{5, groupFromText("5|North|7|3|12")}, {8, groupFromText("8|South|1")}};
}

// The dialog was given the host's bare pointer, so it is deleted before the host. This also runs
// after a failed check, and the pointer is cleared so that a test that opens no dialog deletes
// nothing twice.
void tst_GroupSettings::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    m_host.reset();
    m_prompter.reset();
}

void tst_GroupSettings::open(bool write)
{
    // The store lives as long as the test object, so the user of the previous test is replaced
    // before logging on; access granted there must not carry over into a test without write
    // access.
    m_store.user() = UserRecord();
    displaylinkbench::logOn(
        m_store, {{21, write ? accesslevel::read | accesslevel::write : accesslevel::read}});
    m_dialog = new GroupSettings(&m_groups, &m_stations, &m_types, &m_store, m_host.get());
}

void tst_GroupSettings::addHandsTheNewGroupOn()
{
    open();
    QCOMPARE(list()->count(), 2);
    // The answer is queued before the slot is invoked: the invocation is a direct call, and the
    // dialog it opens has to find its answer waiting.
    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leGroupName"))->setText(s("Pumps"));
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "AddGroup_clicked"));
    // The reference is empty, as the new group has none yet, and the type is 0 because the answer
    // chose none.
    QCOMPARE(handedOn(), QStringList{s("RequestAddGroup:|Pumps|0")});
    QCOMPARE(list()->count(), 2); // until the server confirms
}

void tst_GroupSettings::propertiesHandTheChangedGroupOn()
{
    open();
    list()->setCurrentRow(0);
    m_prompter->answerDialog([](QDialog &dialog) {
        auto *stations = dialog.findChild<QListWidget *>(s("lwStationList"));
        // Group 5 starts with stations 3 and 12. Checking 2, unchecking 3 and leaving 12 alone
        // gives 2 and 12 in the request, so both a change and an untouched station are covered.
        stations->item(0)->setCheckState(Qt::Checked);   // 2
        stations->item(1)->setCheckState(Qt::Unchecked); // 3
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "PropertiesGroup_clicked"));
    QCOMPARE(handedOn(), QStringList{s("RequestUpdateGroup:5|North|7|2|12")});
}

void tst_GroupSettings::typeOfTheSameNameKeepsOrTakesTheLowerNumber_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("typeButton");
    QTest::addColumn<QString>("sent");
    // Types: City 1, Polder 7, Polder 9.
    QTest::newRow("own type's name kept") << 0 << 2 << s("RequestUpdateGroup:5|North|7|3|12");
    QTest::newRow("new name takes the lower") << 1 << 2 << s("RequestUpdateGroup:8|South|7");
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
        // Goes through the dialog's own OK slot and returns the result it set, so the chosen
        // button is read as it would be after a click.
        QMetaObject::invokeMethod(&dialog, "Ok_clicked");
        return dialog.result();
    });
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "PropertiesGroup_clicked"));
    QCOMPARE(handedOn(), QStringList{sent});
}

void tst_GroupSettings::deleteAsksFirst()
{
    // Three attempts in a row: with no group selected there is a message and no request, with
    // Cancel there is no request, and with Yes the request for group 8 goes out.
    open();
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "DeleteGroup_clicked"));
    QCOMPARE(m_prompter->messages(), QStringList{s("Select a group first")});
    list()->setCurrentRow(1);
    // Answers are used in the order they were queued, so Cancel meets the first question and Yes
    // the second.
    m_prompter->answerDialog(int(QMessageBox::Cancel));
    m_prompter->answerDialog(int(QMessageBox::Yes));
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "DeleteGroup_clicked"));
    QVERIFY(handedOn().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "DeleteGroup_clicked"));
    QCOMPARE(handedOn(), QStringList{s("RequestRemoveGroup:8")});
    QCOMPARE(m_prompter->questions().last().title, s("You are about to delete group "));
    // The row stays after the request; it leaves the list on groupRemoved, as the next test shows.
    QCOMPARE(list()->count(), 2);
}

void tst_GroupSettings::listFollowsTheParent()
{
    open();
    // The dialog shares this map by pointer and the signal carries just the reference, so the map
    // is changed before the signal is sent. Group 5 is renamed in its row, 11 gets a new row, and
    // 99 adds none: 2 rows become 3.
    m_groups.insert(5, groupFromText("5|Noordelijk|7"));
    m_groups.insert(11, groupFromText("11|East|1"));
    emit m_host->groupUpdated(s("5"));
    emit m_host->groupUpdated(s("11"));
    emit m_host->groupUpdated(s("99")); // not in the map
    QCOMPARE(list()->count(), 3);
    QCOMPARE(list()->item(0)->text(), s("Noordelijk"));
    QCOMPARE(list()->item(2)->text(), s("East"));

    // Group 8 leaves the list, 3 rows becoming 2. Reference 42 has no row, and the single message
    // shows that nothing is reported for it.
    emit m_host->groupRemoved(s("8"));
    emit m_host->groupRemoved(s("42"));
    QCOMPARE(list()->count(), 2);
    QCOMPARE(m_prompter->messages(), QStringList{s("Group successfully removed")});
}

void tst_GroupSettings::withoutWriteNothingIsHandedOn()
{
    open(false);
    QVERIFY(!m_dialog->findChild<QPushButton *>(s("pbAddGroup"))->isEnabled());
    list()->setCurrentRow(0);
    // One accepting answer per slot waits in case a dialog does open: a slot that went ahead would
    // then leave a question or a request behind, and the checks below would fail.
    for (int i = 0; i < 3; ++i)
        m_prompter->answerDialog(int(QDialog::Accepted));
    // The slots are invoked by name, past the buttons, so the refusal is tested in the slots as
    // well as in the disabled button.
    for (const char *slot : {"AddGroup_clicked", "PropertiesGroup_clicked", "DeleteGroup_clicked"})
        QVERIFY(QMetaObject::invokeMethod(m_dialog, slot));
    QVERIFY(handedOn().isEmpty());
    QVERIFY(m_prompter->questions().isEmpty());
}

QTEST_MAIN(tst_GroupSettings)
#include "tst_groupsettings.moc"
