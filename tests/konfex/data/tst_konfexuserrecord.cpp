// Copyright (c) Vistrel developers
#include "data/userrecord.h"

#include "crypto/cipherkeys.h"
#include "testtext.h"

#include <QTest>

using konfex::UserRecord;

namespace {

// Joins the fields with semicolons and enciphers the result under the Settings role, so a test can
// hand fromString() a text of its own making. Nothing is escaped: a field that itself holds a
// semicolon would count as two and shift all later ones.
QString enciphered(const QStringList &fields)
{
    return CipherKeys::cipher(CipherRole::Settings).encryptToString(fields.join(QLatin1Char(';')));
}

// The way back from enciphered(): deciphers what toString() wrote and cuts it at the semicolons.
// split() keeps empty parts by default, so entry i of the list is field i of the text even where
// fields are empty.
QStringList plainFields(const UserRecord &user)
{
    return CipherKeys::cipher(CipherRole::Settings)
        .decryptToString(user.toString())
        .split(QLatin1Char(';'));
}

/// A plain text of `count` fields, field i holding "i" (numbers where the record reads numbers
/// keep their meaning: id 3, level 4 ...).
QStringList numberedFields(int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields.append(QString::number(i));
    return fields;
}

// Fills just what a valid record needs. An empty record gets one error line each for name,
// password, reference and id, so with these four set a row of validates() sees only the message of
// the field it changes.
UserRecord validUser()
{
    UserRecord user;
    user.setReference(s("R1"));
    user.setName(s("piet"));
    user.setPassword(s("Geheim_12"));
    user.setId(12);
    return user;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is no
// test itself: it fills a table, and the test of the same name then runs once for each row. Each
// test builds its own records, so none relies on what an earlier one left behind.
class tst_KonfexUserRecord : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordReadsBackEqual();
    void textHoldsTheFieldsInTheServersOrder();
    void readsWhatTheTextReaches_data();
    void readsWhatTheTextReaches();
    void refusesShortAndForeignTexts();
    void writesBackEveryFieldTheServerSent();
    void autoLogOffField_data();
    void autoLogOffField();
    void privilegesArePairs();
    void privilegeCheck_data();
    void privilegeCheck();
    void validates_data();
    void validates();
    void emptyRecordCollectsItsFaultsInOrder();
    void passwordMustDifferFromTheName();
    void comparisonLeavesOutThreeFields();
    void clearGivesTheLoggedOffState();
    void listsSkipEmptyAndKnownItems();
};

void tst_KonfexUserRecord::freshRecordReadsBackEqual()
{
    UserRecord read;
    // toString() must write defaults that fromString() accepts, so an unfilled record has to
    // survive the trip too.
    QVERIFY(read.fromString(UserRecord().toString()));
    QVERIFY(read == UserRecord());
    // The comparison above says nothing about the duty roster colour, which operator== leaves out.
    // The other values are spelled out because two records sharing the same wrong default would
    // still be equal.
    QCOMPARE(read.dutyRosterColor(), s("#000000"));
    QCOMPARE(read.minStation(), quint16(1));
    QCOMPARE(read.maxStation(), quint16(999));
    QCOMPARE(read.carriedTextB(), s("0"));
}

void tst_KonfexUserRecord::textHoldsTheFieldsInTheServersOrder()
{
    UserRecord user = validUser();
    user.setLatitude(52.5);
    // Set with the higher id first, so that "3|1|21|3" below can only come from sorting and not
    // from the order of the calls.
    user.setPrivilege(21, 3);
    user.setPrivilege(3, 1);
    user.setAutoLogOffMinutes(15);
    user.setAutoLogOffAfterLastAction(true);
    user.setCarriedTextA(s("Beheerder"));
    user.setLanguage(s("nl"));
    // An empty text B is not written as an empty field: position 39 must hold "0".
    user.setCarriedTextB(QString());
    user.setCarriedNumber(-4);
    const QStringList fields = plainFields(user);
    QCOMPARE(fields.size(), UserRecord::fieldCount);
    // The last of these five is the user level, which validUser() does not set, hence the default
    // 0.
    QCOMPARE(fields.mid(0, 5), (QStringList{s("R1"), s("piet"), s("Geheim_12"), s("12"), s("0")}));
    QCOMPARE(fields.at(14), s("52.500000")); // C locale, six decimals, also under nl_NL
    QCOMPARE(fields.at(26), s("3|1|21|3"));  // ascending ids
    // Minutes, a comma, then 1 or 0 for the flag; both values share field 28.
    QCOMPARE(fields.at(28), s("15,1"));
    QCOMPARE(fields.at(36), s("Beheerder"));
    QCOMPARE(fields.at(37), s("nl"));
    QCOMPARE(fields.at(39), s("0"));
    QCOMPARE(fields.at(42), s("-4"));
}

void tst_KonfexUserRecord::readsWhatTheTextReaches_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("wmsLayers");
    QTest::addColumn<QString>("carriedTextC");
    QTest::addColumn<int>("carriedNumber");
    // The shortest text that is accepted. It ends at field 32, before each of the three columns
    // checked here, so all of them keep their old values.
    QTest::newRow("33 fields") << 33 << s("kept") << s("kept") << 7;
    QTest::newRow("35 fields") << 35 << s("34") << s("kept") << 7;
    // This text does reach field 40, yet carriedTextC stays as it was: it is taken over only from
    // 42 fields on.
    QTest::newRow("41 fields") << 41 << s("34") << s("kept") << 7;
    QTest::newRow("42 fields") << 42 << s("34") << s("40") << 7;
    QTest::newRow("43 fields") << 43 << s("34") << s("40") << 42;
}

void tst_KonfexUserRecord::readsWhatTheTextReaches()
{
    QFETCH(int, count);
    QFETCH(QString, wmsLayers);
    QFETCH(QString, carriedTextC);
    QFETCH(int, carriedNumber);
    UserRecord user;
    // Values that no numbered field holds. A column the text did not reach shows "kept" or 7,
    // while one that was read shows its own position, such as "34".
    user.setWmsLayers(s("kept"));
    user.setCarriedTextC(s("kept"));
    user.setCarriedNumber(7);
    QVERIFY(user.fromString(enciphered(numberedFields(count))));
    // These four lie within the first 33 fields, so they must be read in each row, whatever the
    // length.
    QCOMPARE(user.id(), 3);
    QCOMPARE(user.userLevel(), 4);
    QCOMPARE(user.latitude(), 14.0);
    QCOMPARE(user.accountType(), quint16(24));
    QCOMPARE(user.wmsLayers(), wmsLayers);
    QCOMPARE(user.carriedTextC(), carriedTextC);
    QCOMPARE(user.carriedNumber(), carriedNumber);
}

void tst_KonfexUserRecord::writesBackEveryFieldTheServerSent()
{
    // The display's fields after the 43rd (next person, pager, GSM, trend days) and any later
    // ones survive a change made here.
    QStringList sent = numberedFields(UserRecord::fieldCount + 2);
    // Both special fields have the form that toString() is expected to write, with ascending
    // privilege ids and "minutes,flag", so the round trip can be compared as plain text.
    sent[UserRecord::Privileges] = s("3|1|21|3");
    sent[UserRecord::AutoLogOff] = s("15,1");
    sent[UserRecord::NextPersonName] = s("Klaas");
    sent[UserRecord::PagerNumber] = s("06-PAGER");
    sent[UserRecord::GsmNumber] = s("+31 6 999");
    // More than a quint16 can hold, the type in which maxStation() is compared elsewhere. The text
    // must come back as 70000 and not as a wrapped 4464 (70000 - 65536).
    sent[UserRecord::MaxStation] = s("70000");
    UserRecord user;
    QVERIFY(user.fromString(enciphered(sent)));
    // The unnamed fields hold their own position, so one that was dropped or moved shows up at
    // once.
    QCOMPARE(plainFields(user), sent);
    // Changing one field may not disturb the others: the expected text differs from the sent one
    // in the address alone, and 70000 has to survive this as well.
    user.setEmailAddress(s("piet@polder.nl"));
    QStringList expected = sent;
    expected[UserRecord::EmailAddress] = s("piet@polder.nl");
    QCOMPARE(plainFields(user), expected);
}

void tst_KonfexUserRecord::refusesShortAndForeignTexts()
{
    UserRecord user = validUser();
    // One field less than the shortest text that readsWhatTheTextReaches() accepts.
    QVERIFY(!user.fromString(enciphered(numberedFields(32))));
    QVERIFY(!user.fromString(s("not enciphered")));
    QVERIFY(!user.fromString(QString()));
    // All three refusals ran on the same record, so a refused text must not have left part of its
    // fields behind. The three fields that operator== skips are not covered by this.
    QVERIFY(user == validUser());
}

void tst_KonfexUserRecord::autoLogOffField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("afterLastAction");
    QTest::newRow("15,1") << s("15,1") << 15 << true;
    QTest::newRow("15,0") << s("15,0") << 15 << false;
    // Without a comma nothing of the field is used, not even the 15.
    QTest::newRow("no comma") << s("15") << 0 << false;
    // Without minutes before the comma the flag is dropped too, although it reads 1.
    QTest::newRow("comma first") << s(",1") << 0 << false;
}

void tst_KonfexUserRecord::autoLogOffField()
{
    QFETCH(QString, field);
    QFETCH(int, minutes);
    QFETCH(bool, afterLastAction);
    QStringList fields = numberedFields(UserRecord::fieldCount);
    fields[28] = field;
    UserRecord user;
    // A fresh record could show 0 without anything being read. Starting from 99 proves that
    // fromString() itself resets the minutes when the field is malformed.
    user.setAutoLogOffMinutes(99);
    QVERIFY(user.fromString(enciphered(fields)));
    QCOMPARE(user.autoLogOffMinutes(), minutes);
    QCOMPARE(user.autoLogOffAfterLastAction(), afterLastAction);
}

void tst_KonfexUserRecord::privilegesArePairs()
{
    QStringList fields = numberedFields(UserRecord::fieldCount);
    // Read in pairs of id and value: 5 gets 3, the pair with id 0 is dropped, and the trailing 7
    // has no value and is dropped as well.
    fields[26] = s("5|3|0|2|7");
    UserRecord user;
    QVERIFY(user.fromString(enciphered(fields)));
    QCOMPARE(user.privileges(), (QMap<int, int>{{5, 3}}));
}

void tst_KonfexUserRecord::privilegeCheck_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("granted");
    QTest::newRow("absent, mask 0") << -1 << 0 << true;
    QTest::newRow("absent, read") << -1 << 1 << false;
    QTest::newRow("0, mask 0") << 0 << 0 << true;
    // Mask 0 does not match just anything: a stored 1 fails, though a plain (stored & mask) ==
    // mask would grant it. Only an absent or zero privilege passes mask 0 in these rows.
    QTest::newRow("1, mask 0") << 1 << 0 << false;
    QTest::newRow("3, both") << 3 << 3 << true;
    QTest::newRow("2, read") << 2 << 1 << false;
    QTest::newRow("2, write") << 2 << 2 << true;
}

void tst_KonfexUserRecord::privilegeCheck()
{
    QFETCH(int, stored);
    QFETCH(int, mask);
    QFETCH(bool, granted);
    UserRecord user;
    // -1 in the table means that the privilege is never set, which keeps a missing entry apart
    // from a stored 0.
    if (stored >= 0)
        user.setPrivilege(21, stored);
    QCOMPARE(user.hasPrivilege(21, mask), granted);
}

void tst_KonfexUserRecord::validates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("errors");
    const QString none;
    QTest::newRow("colour") << s("color") << s("#00FF00") << none;
    QTest::newRow("semicolon in the colour")
        << s("color") << s("#00;F00") << s("Invalid character in dutyRosterColor\n");
    QTest::newRow("printable characters in a name")
        << s("firstName") << s("Jan-Piet (sr.) #2 <x> [y] ^_?") << none;
    QTest::newRow("semicolon in a first name")
        << s("firstName") << s("a;b") << s("Invalid character in firstname\n");
    QTest::newRow("plus in a phone number") << s("phone") << s("+31 20 1234") << none;
    // The letter is a u with diaeresis. It lies within Latin-1 and is refused all the same.
    QTest::newRow("letters beyond ASCII")
        << s("lastName") << QStringLiteral("M\u00fcller") << s("Invalid character in lastname\n");
    QTest::newRow("layers") << s("layers") << s("a|b.c") << none;
    QTest::newRow("semicolon in layers")
        << s("layers") << s("a;b") << s("Invalid character in wmslayers\n");
    QTest::newRow("address") << s("email") << s("p.j@x-y.nl") << none;
    QTest::newRow("blank in an address")
        << s("email") << s("p j@x.nl") << s("Invalid character in emailaddress\n");
    QTest::newRow("password signs") << s("password") << s("a!$%*^.") << none;
    QTest::newRow("semicolon in a password")
        << s("password") << s("a;b") << s("Invalid character in User password\n");
    QTest::newRow("semicolon in the name")
        << s("name") << s("a;b") << s("Invalid character in username\n");
    // Some messages give the position in the text instead of a name: 21 for the alarm code and 36
    // for carried text A, the position where textHoldsTheFieldsInTheServersOrder() finds it.
    QTest::newRow("semicolon in the alarm code")
        << s("alarmCode") << s("a;b") << s("Invalid character in field 21\n");
    QTest::newRow("semicolon in the authorisation text")
        << s("carriedA") << s("a;b") << s("Invalid character in field 36\n");
    QTest::newRow("bar in a group")
        << s("group") << s("4|5") << s("Invalid character in group reference\n");
    QTest::newRow("bar in a trend configuration")
        << s("trend") << s("a|b") << s("Invalid character in trend configuration name\n");
    QTest::newRow("known language") << s("language") << s("nl") << none;
    // Two letters are not enough: the language must also be a known one.
    QTest::newRow("unknown language")
        << s("language") << s("xx") << s("Invalid preferred language\n");
    QTest::newRow("three letters")
        << s("language") << s("nld") << s("Invalid preferred language\n");
    QTest::newRow("one letter") << s("language") << s("n") << s("Invalid preferred language\n");
}

void tst_KonfexUserRecord::validates()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, errors);
    UserRecord user = validUser();
    // The field names are keys of the table above. A new key needs a branch here, or its value is
    // never set and the record simply stays valid.
    if (field == QLatin1String("color"))
        user.setDutyRosterColor(value);
    else if (field == QLatin1String("firstName"))
        user.setFirstName(value);
    else if (field == QLatin1String("lastName"))
        user.setLastName(value);
    else if (field == QLatin1String("phone"))
        user.setTelephoneNumber(value);
    else if (field == QLatin1String("layers"))
        user.setWmsLayers(value);
    else if (field == QLatin1String("email"))
        user.setEmailAddress(value);
    else if (field == QLatin1String("password"))
        user.setPassword(value);
    else if (field == QLatin1String("name"))
        user.setName(value);
    else if (field == QLatin1String("alarmCode"))
        user.setAlarmCode(value);
    else if (field == QLatin1String("carriedA"))
        user.setCarriedTextA(value);
    else if (field == QLatin1String("group"))
        user.addGroup(value);
    else if (field == QLatin1String("trend"))
        user.addTrendConfigurations({value});
    else if (field == QLatin1String("language"))
        user.setLanguage(value);
    QString found;
    // The result and the text must agree: true goes with no message. A null and an empty QString
    // compare as equal, so the rows with "none" match an untouched text.
    QCOMPARE(user.validate(found), errors.isEmpty());
    QCOMPARE(found, errors);
}

void tst_KonfexUserRecord::emptyRecordCollectsItsFaultsInOrder()
{
    QString errors;
    QVERIFY(!UserRecord().validate(errors));
    // Compared as one text, so a message that is missing, added or moved fails the test. Each
    // message ends its own line.
    QCOMPARE(errors, s("Error in username\nError in password\nError in user reference\n"
                       "Invalid id\n"));
}

void tst_KonfexUserRecord::passwordMustDifferFromTheName()
{
    UserRecord user = validUser();
    QString errors;
    QVERIFY(user.checkPasswordDiffersFromName(errors));
    // "PIET" against "piet": the check ignores case. The same errors text served the passing call
    // before, so finding a single message below also shows that the passing call added nothing.
    user.setPassword(s("PIET"));
    QVERIFY(!user.checkPasswordDiffersFromName(errors));
    QCOMPARE(errors, s("Password should not be equal to username\n"));
}

void tst_KonfexUserRecord::comparisonLeavesOutThreeFields()
{
    UserRecord other = validUser();
    other.setDutyRosterColor(s("#FF0000"));
    other.setZrdPassword(s("x"));
    other.setCarriedTextA(s("y"));
    QVERIFY(other == validUser());
    // Text D does count, so the exception made for text A does not extend to all carried texts.
    other.setCarriedTextD(s("z"));
    QVERIFY(other != validUser());
}

void tst_KonfexUserRecord::clearGivesTheLoggedOffState()
{
    UserRecord user = validUser();
    user.setUserLevel(3);
    user.setFirstName(s("Piet"));
    user.setPagingType(2);
    user.setCarriedTextA(s("Beheer"));
    user.setPrivilege(21, 3);
    user.addGroup(s("4"));
    user.setCarriedTextB(s("x"));
    user.clear();
    QCOMPARE(user.userLevel(), 0);
    QVERIFY(user.name().isEmpty());
    QVERIFY(user.password().isEmpty());
    QVERIFY(user.privileges().isEmpty());
    QVERIFY(user.groupList().isEmpty());
    // Logged off is not the same as a fresh record: maxStation goes to 0 here, while a new
    // UserRecord starts at 999. Replacing clear() with an assignment of UserRecord() would also
    // lose the values checked at the end.
    QCOMPARE(user.showTreeview(), 1);
    QCOMPARE(user.showAlarmBar(), 1);
    QCOMPARE(user.maxStation(), quint16(0));
    QCOMPARE(user.carriedTextB(), s("0"));
    // Kept until the next log-on answer overwrites them.
    QCOMPARE(user.firstName(), s("Piet"));
    QCOMPARE(user.pagingType(), 2);
    QCOMPARE(user.carriedTextA(), s("Beheer"));
}

void tst_KonfexUserRecord::listsSkipEmptyAndKnownItems()
{
    UserRecord user;
    // The empty item and the second "4" are skipped, and the rest keep their order.
    user.addGroups({s("4"), QString(), s("4"), s("5")});
    QCOMPARE(user.groupList(), (QStringList{s("4"), s("5")}));
    QVERIFY(user.hasGroup(s("5")));
    // "day" is dropped although no entry equals it: "Day report" contains it once case is ignored.
    user.addReportConfigurations({s("Day report"), s("day"), s("Week")});
    QCOMPARE(user.reportConfigurations(), (QStringList{s("Day report"), s("Week")}));
    // Trend names are compared exactly, unlike the reports: "a" stays beside "A", and only the
    // second "A" goes.
    user.addTrendConfigurations({s("A"), s("a"), s("A")});
    QCOMPARE(user.trendConfigurations(), (QStringList{s("A"), s("a")}));
}

// Runs with a QCoreApplication, so no display is needed. The include below it is required because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_KonfexUserRecord)
#include "tst_konfexuserrecord.moc"
