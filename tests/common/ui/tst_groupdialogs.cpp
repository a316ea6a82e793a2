// Copyright (c) Vistrel developers
#include "ui/addgroup.h"
#include "ui/advancedgroupsettings.h"
#include "ui/groupnamerule.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

// Gives the two group dialogs names, stations and types, runs their OK slot without showing them,
// and checks the result and the messages. The scripted prompter collects the messages, so nothing
// waits for a user. Both name tests share one set of rows; the properties test changes the
// expected message where its dialog differs.
class tst_GroupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void addGroupChecksTheName_data();
    void addGroupChecksTheName();
    void propertiesCheckTheName_data();
    void propertiesCheckTheName();
    void propertiesGiveStationsAndType();
};

void tst_GroupDialogs::addGroupChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("empty") << QString() << s("Enter a groupname");
    // A name goes without the blanks around it: blanks alone are no new name.
    QTest::newRow("blanks alone") << s("  ") << s("Enter a groupname");
    // The expected text is taken from the name rule itself, so the row survives a change of
    // wording and checks only that the dialog applies the rule.
    QTest::newRow("field separator")
        << s("North|South") << fieldcheck::check(groupnamerule::newGroupName(), s("North|South"));
    QTest::newRow("list separator")
        << s("North;South") << fieldcheck::check(groupnamerule::newGroupName(), s("North;South"));
}

void tst_GroupDialogs::addGroupChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    AddGroup dialog(nullptr);
    dialog.findChild<QLineEdit *>(s("leGroupName"))->setText(name);
    // The slot is called by its name as text. If it is renamed, this still compiles, but
    // invokeMethod() returns false and the test fails here.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "Ok_clicked"));
    // A dialog that was never finished also has result 0, the same as Rejected, so a refused name
    // that leaves the dialog open meets this.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The name comes back as typed, refused or not: two blanks stay two blanks.
    QCOMPARE(dialog.groupName(), name);
}

void tst_GroupDialogs::propertiesCheckTheName_data()
{
    addGroupChecksTheName_data();
}

// Turns the shared rows into what this dialog says: an empty name has a message of its own, two
// blanks are accepted, and a separator is checked by the properties rule.
void tst_GroupDialogs::propertiesCheckTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // A group's name of blanks, as the server may hold it, is kept when nobody changes it.
    if (message == s("Enter a groupname"))
        message = name.isEmpty() ? s("Enter a valid groupname first") : QString();
    else if (!message.isEmpty())
        message = fieldcheck::check(groupnamerule::propertiesName(), name);
    ScriptedPrompter prompter;
    AdvancedGroupSettings dialog(nullptr);
    dialog.findChild<QLineEdit *>(s("leGroupName"))->setText(name);
    QVERIFY(QMetaObject::invokeMethod(&dialog, "Ok_clicked"));
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_GroupDialogs::propertiesGiveStationsAndType()
{
    AdvancedGroupSettings dialog(nullptr);
    dialog.setGroupName(s("North"));
    dialog.addStation(s("Noord"), s("2"), false);
    dialog.addStation(s("Oost"), s("3"), true);
    dialog.addStation(s("Zuid"), s("12"), true);
    // Set before any type is added, and no later call names the chosen type, so the button for
    // "Polder" must become checked as it is added.
    dialog.setGroupTypeName(s("Polder"));
    dialog.addGroupType(s("City"), s("1"));
    dialog.addGroupType(s("Polder"), s("7"));
    // findChildren() gives the buttons in the order they were made, so 0 is City and 1 is Polder.
    const QList<QRadioButton *> types = dialog.findChildren<QRadioButton *>();
    QCOMPARE(types.size(), 2);
    QVERIFY(!types.at(0)->isChecked());
    QVERIFY(types.at(1)->isChecked());

    auto *stations = dialog.findChild<QListWidget *>(s("lwStationList"));
    // Stations 2, 3 and 12 start as off, on, on. Switching the first two gives on, off, on, and so
    // 2 and 12.
    stations->item(0)->setCheckState(Qt::Checked);
    stations->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(dialog.checkedStations(), (QVector<int>{2, 12}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "SelectAll_clicked"));
    QCOMPARE(dialog.checkedStations(), (QVector<int>{2, 3, 12}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "DeselectAll_clicked"));
    QVERIFY(dialog.checkedStations().isEmpty());

    // Checking City also unchecks Polder, and after OK the dialog must give City in place of the
    // name it was set up with.
    types.at(0)->setChecked(true);
    QVERIFY(QMetaObject::invokeMethod(&dialog, "Ok_clicked"));
    QCOMPARE(dialog.groupTypeName(), s("City"));
}

QTEST_MAIN(tst_GroupDialogs)
#include "tst_groupdialogs.moc"
