// Copyright (c) Vistrel developers
#include "ui/usertypesettings.h"

#include "privilegesamples.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using privilegesamples::accountType;

// Tests the dialog that edits a user type: its name, its description and a level for each
// privilege. An account type written as text goes into the dialog, the tests press its buttons or
// fill its fields, and the result is read back through accountType(). The three privileges defined
// here, 1, 5 and 21, become table rows 0 to 2. A level is made of two bits, 1 for the first check
// box column and 2 for the second, so 3 means both.
QMap<quint16, PrivilegeDefinition> typePrivileges()
{
    return privilegesamples::definitions(
        {"1|Alarms|See alarms", "5|Trends|See trends", "21|Users|Users"});
}

} // namespace

class tst_UserTypeSettings : public QObject
{
    Q_OBJECT

private slots:
    void showsTheLevelsOfEveryListedPrivilege();
    void checksNameAndDescription_data();
    void checksNameAndDescription();
    void storesTheDescriptionCutAndWithoutSeparators();
    void tableButtons();
};

void tst_UserTypeSettings::showsTheLevelsOfEveryListedPrivilege()
{
    // Privilege 9 is not listed by the server: it has no row and is not read back.
    UserTypeSettings dialog(accountType("4|Operator|Night|1,1|21,3|9,3"), typePrivileges(), nullptr,
                            s("Konfex"), s(":/usersettings"));
    const auto *table = dialog.findChild<QTableWidget *>(s("tableWidget"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->item(0, 0)->text(), s("Alarms"));
    QCOMPARE(table->item(0, 0)->toolTip(), s("See alarms"));
    // Enabled only: the name can be neither selected nor edited.
    QCOMPARE(table->item(0, 0)->flags(), Qt::ItemIsEnabled);
    // Privilege 1 has level 1, so only the first box is checked; privilege 21 in row 2 has level
    // 3.
    QCOMPARE(table->item(0, 1)->checkState(), Qt::Checked);
    QCOMPARE(table->item(0, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(table->item(2, 2)->checkState(), Qt::Checked);

    UserAccountType read;
    QVERIFY(dialog.accountType(read));
    // Privilege 5 is listed but was not in the text, so it comes back with level 0; 9 is gone.
    QCOMPARE(UserAccountType::toText(read), s("4|Operator|Night|1,1|5,0|21,3"));
}

void tst_UserTypeSettings::checksNameAndDescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message"); // empty: accepted

    // The longest description that is accepted, counted after trimming.
    const QString limit(220, QLatin1Char('d'));
    QTest::newRow("blank name") << s("   ") << s("ok") << s("Enter a name first");
    QTest::newRow("blank description")
        << s("Ops") << s("  \n ") << s("Enter a description (max. 220 characters)");
    QTest::newRow("220 characters") << s("Ops") << limit << QString();
    // 223 characters as typed; without the outer blanks 221 remain, one too many.
    QTest::newRow("221 characters after trimming")
        << s("Ops") << (s(" ") + limit + s("e ")) << s("Enter a description (max. 220 characters)");
    // 7 + 215 + 8 makes 230 as typed, but only 215 count.
    QTest::newRow("230 with 15 outer blanks")
        << s("Ops")
        << (QString(7, QLatin1Char(' ')) + QString(215, QLatin1Char('x')) +
            QString(8, QLatin1Char(' ')))
        << QString();
}

void tst_UserTypeSettings::checksNameAndDescription()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, message);
    // Must exist before okClicked runs, since the dialog's messages are read from it.
    ScriptedPrompter prompter;
    UserTypeSettings dialog(UserAccountType(), typePrivileges(), nullptr);
    dialog.findChild<QLineEdit *>(s("leName"))->setText(name);
    dialog.findChild<QPlainTextEdit *>(s("teDescription"))->setPlainText(description);
    // Called by name, which the compiler does not check: invokeMethod returns false when no such
    // slot exists, hence the QVERIFY.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "okClicked"));
    // A dialog that never closed also has the result Rejected, so a refused entry leaves this
    // value as it was.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(prompter.questions().first().title, s("Vistrel"));
}

void tst_UserTypeSettings::storesTheDescriptionCutAndWithoutSeparators()
{
    UserTypeSettings dialog(UserAccountType(), {}, nullptr);
    // 15 blanks, 4 characters and 211 times "c" make 230, ten over the limit.
    const QString description =
        QString(15, QLatin1Char(' ')) + s("a|b;") + QString(211, QLatin1Char('c'));
    QCOMPARE(description.size(), 230);
    dialog.findChild<QLineEdit *>(s("leName"))->setText(s(" Ops "));
    dialog.findChild<QPlainTextEdit *>(s("teDescription"))->setPlainText(description);
    UserAccountType read;
    dialog.accountType(read);
    QCOMPARE(read.name(), s(" Ops ")); // as typed
    QCOMPARE(read.description().size(), 220);
    // Reading back does not trim: the 15 blanks stay and the cut takes ten characters off the end,
    // 15 + 4 + 201 = 220. Both separators become underscores.
    QCOMPARE(read.description(),
             QString(15, QLatin1Char(' ')) + s("a_b_") + QString(201, QLatin1Char('c')));
}

void tst_UserTypeSettings::tableButtons()
{
    UserTypeSettings dialog(accountType("4|Operator|Night|1,1|5,2"), typePrivileges(), nullptr);
    // Reads the levels from the dialog anew each time, so each comparison sees the table as it is
    // then.
    auto levels = [&dialog] {
        UserAccountType read;
        dialog.accountType(read);
        return read.privileges();
    };
    QVERIFY(QMetaObject::invokeMethod(&dialog, "ToggleAllRead_clicked"));
    // Each row is flipped by itself, not set to one common value: from 1, 2 and 0 the read bit
    // gives 0, 3 and 1. A second press restores the start.
    QCOMPARE(levels(), (QMap<int, int>{{1, 0}, {5, 3}, {21, 1}}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "ToggleAllRead_clicked"));
    QCOMPARE(levels(), (QMap<int, int>{{1, 1}, {5, 2}, {21, 0}}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "ToggleAllWrite_clicked"));
    // Flipping the write bit turns 1, 2 and 0 into 3, 0 and 2.
    QCOMPARE(levels(), (QMap<int, int>{{1, 3}, {5, 0}, {21, 2}}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "SelectAllRW_clicked"));
    // Unlike the toggles, the last two buttons set every row to the same level, whatever it was.
    QCOMPARE(levels(), (QMap<int, int>{{1, 3}, {5, 3}, {21, 3}}));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "DeselectAllRW_clicked"));
    QCOMPARE(levels(), (QMap<int, int>{{1, 0}, {5, 0}, {21, 0}}));
}

QTEST_MAIN(tst_UserTypeSettings)
#include "tst_usertypesettings.moc"
