// Copyright (c) Vistrel developers
#include "records/useraccounttype.h"

#include <QTest>

using PrivilegeLevels = QMap<int, int>;

namespace {

// Builds a type without privileges; tests add those themselves.
UserAccountType accountType(int number, const QString &name, const QString &description)
{
    UserAccountType type;
    type.setNumber(number);
    type.setName(name);
    type.setDescription(description);
    return type;
}

} // namespace

// The text form under test is number|name|description, followed by one "id,level" item for each
// privilege. Reading and writing are checked apart and then against each other.
class tst_UserAccountType : public QObject
{
    Q_OBJECT
private slots:
    void readsAccountTypeText_data();
    void readsAccountTypeText();
    void readingReplacesThePrivileges();
    void refusesShortTextUntouched();
    void writesInPrivilegeOrder();
    void writesSeparatorsInTextsAsUnderscore();
    void compares();
};

void tst_UserAccountType::readsAccountTypeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<PrivilegeLevels>("privileges");

    // "5,x" keeps its id and gets level 0, because x is no number. ",2" has no id and "7" has no
    // level part, so both are dropped while the items around them are still read.
    QTest::newRow("malformed items skipped")
        << QStringLiteral("3|Operator|Daily work|1,1|2,3|5,x|,2|7") << 3
        << QStringLiteral("Operator") << QStringLiteral("Daily work")
        << PrivilegeLevels{{1, 1}, {2, 3}, {5, 0}};
    QTest::newRow("empty texts") << QStringLiteral("3||") << 3 << QString() << QString()
                                 << PrivilegeLevels{};
    // Privilege 1 occurs twice and ends at level 1, the later item. The trailing '|' adds nothing.
    QTest::newRow("later item wins")
        << QStringLiteral("5|Ops||1,3|1,1|") << 5 << QStringLiteral("Ops") << QString()
        << PrivilegeLevels{{1, 1}};
    // A number that cannot be read becomes 0 and does not make the reading fail.
    QTest::newRow("number not a number") << QStringLiteral("x|A|B") << 0 << QStringLiteral("A")
                                         << QStringLiteral("B") << PrivilegeLevels{};
}

void tst_UserAccountType::readsAccountTypeText()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(PrivilegeLevels, privileges);

    UserAccountType type;
    QCOMPARE(UserAccountType::fromText(type, text), 1);
    QCOMPARE(type.number(), number);
    QCOMPARE(type.name(), name);
    QCOMPARE(type.description(), description);
    QCOMPARE(type.privileges(), privileges);
}

// The second text lacks privilege 2, which therefore has to be gone: reading does not merge with
// what the type held before.
void tst_UserAccountType::readingReplacesThePrivileges()
{
    UserAccountType type;
    UserAccountType::fromText(type, QStringLiteral("4|Guest|g|2,1|7,2"));
    UserAccountType::fromText(type, QStringLiteral("4|Guest|g|7,1"));
    QCOMPARE(type.privileges(), (PrivilegeLevels{{7, 1}}));
}

// Text needs at least a number and a name. With fewer parts fromText returns 0 and leaves the type
// as it was, privileges included.
void tst_UserAccountType::refusesShortTextUntouched()
{
    UserAccountType type;
    UserAccountType::fromText(type, QStringLiteral("4|Guest|g|2,1"));
    const UserAccountType before = type;

    QCOMPARE(UserAccountType::fromText(type, QStringLiteral("3")), 0);
    QCOMPARE(UserAccountType::fromText(type, QString()), 0);
    QCOMPARE(type, before);

    // Without its trailing description a type is read all the same, and written as it came.
    QCOMPARE(UserAccountType::fromText(type, QStringLiteral("3|Operator")), 1);
    QCOMPARE(type.name(), QStringLiteral("Operator"));
    QCOMPARE(type.description(), QString());
    // Also shows that the earlier description "g" and privilege 2,1 are gone after the reading.
    QCOMPARE(UserAccountType::toText(type), QStringLiteral("3|Operator"));
}

// Privileges are set as 7, 2, 9 and written by ascending id. Level 0 is written too, so a
// privilege set to 0 differs from one never set. privilegesText() leaves out name and description.
void tst_UserAccountType::writesInPrivilegeOrder()
{
    UserAccountType type = accountType(4, QStringLiteral("Guest"), QStringLiteral("g"));
    QCOMPARE(UserAccountType::toText(type), QStringLiteral("4|Guest|g"));

    type.setPrivilege(7, 2);
    type.setPrivilege(2, 1);
    type.setPrivilege(9, 0);
    QCOMPARE(UserAccountType::toText(type), QStringLiteral("4|Guest|g|2,1|7,2|9,0"));
    QCOMPARE(UserAccountType::privilegesText(type), QStringLiteral("4|2,1|7,2|9,0"));

    UserAccountType read;
    UserAccountType::fromText(read, UserAccountType::toText(type));
    QCOMPARE(read, type);
}

// '|' and ';' within a name or description would read as separators, so both are written as '_'.
// This happens in the output alone: the type keeps its own text, but reading the output back gives
// the changed one.
void tst_UserAccountType::writesSeparatorsInTextsAsUnderscore()
{
    UserAccountType type = accountType(2, QStringLiteral("Day|night"), QStringLiteral("a;b|c"));
    type.setPrivilege(1, 3);

    QCOMPARE(UserAccountType::toText(type), QStringLiteral("2|Day_night|a_b_c|1,3"));
    QCOMPARE(type.name(), QStringLiteral("Day|night"));
}

// compare() tells equal (0) from different (-1) and gives no order: -1 comes back whichever way
// round the arguments are, so it cannot serve for sorting.
void tst_UserAccountType::compares()
{
    UserAccountType first;
    UserAccountType::fromText(first, QStringLiteral("3|Operator|Daily work|1,1|2,3"));
    UserAccountType second = first;
    QCOMPARE(UserAccountType::compare(first, second), 0);

    second.setPrivilege(2, 1);
    QCOMPARE(UserAccountType::compare(first, second), -1);

    second = first;
    // An extra privilege counts as a difference even at level 0.
    second.setPrivilege(8, 0);
    QCOMPARE(UserAccountType::compare(first, second), -1);
    QCOMPARE(UserAccountType::compare(second, first), -1);

    second = first;
    // Differs in the case of one letter alone, which is enough.
    second.setDescription(QStringLiteral("daily work"));
    QCOMPARE(UserAccountType::compare(first, second), -1);
}

QTEST_GUILESS_MAIN(tst_UserAccountType)
#include "tst_useraccounttype.moc"
