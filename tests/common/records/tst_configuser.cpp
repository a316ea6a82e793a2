// Copyright (c) Vistrel developers
#include "records/configuser.h"

#include "crypto/cipherkeys.h"

#include <QTest>

namespace {

// Uses the same cipher role that ConfigUser is expected to use, so a test can hand fromText a
// plain text of its own making.
QString enciphered(const QString &plain)
{
    return CipherKeys::cipher(CipherRole::Settings).encryptToString(plain);
}

// The reverse path: deciphers what toText wrote and splits it, so that single fields can be
// checked by index.
QStringList plainFields(const QString &text)
{
    return CipherKeys::cipher(CipherRole::Settings).decryptToString(text).split(QLatin1Char(';'));
}

// A plain text of `fieldCount` fields: user name "piet", privileges 3|2|7, log-off "15",
// field 40 empty and every later field "9" (field 48 empty).
QString plainText(int fieldCount)
{
    QStringList fields;
    // Field numbers count from 1 and list indexes from 0: field 41, the first to hold "9", is
    // index 40. The fixed assignments below reach index 28, so at least 29 fields are needed.
    for (int field = 1; field <= fieldCount; ++field)
        fields.append(field > 40 ? QStringLiteral("9") : QString());
    fields[1] = QStringLiteral("piet");
    fields[3] = QStringLiteral("12");
    // Privileges travel as id and level in turn. Here 3 has level 2, and 7 stands at the end
    // without a level.
    fields[26] = QStringLiteral("3|2|7");
    // The empty part between the bars must be skipped on reading, not taken as the number 0.
    fields[27] = QStringLiteral("4||5");
    fields[28] = QStringLiteral("15");
    if (fieldCount >= 48)
        fields[47] = QString();
    return fields.join(QLatin1Char(';'));
}

ConfigUser sampleUser()
{
    ConfigUser user;
    user.setReference("R1");
    user.setName("piet");
    user.setPassword("Geheim!23");
    user.setId(12);
    user.setUserLevel(3);
    user.setLatitude(52.123);
    user.setLongitude(-4.5);
    user.setStationRange(10, 65535);
    user.setAccountType(65535);
    // Privilege 7 is set before 3 on purpose: the written text must have them in order of id,
    // whatever the order of the calls.
    user.setPrivilege(7, 1);
    user.setPrivilege(3, 2);
    user.setPrivilege(0, 2); // never written
    user.addNumber(4);
    user.addNumber(5);
    user.setAutoLogOffMinutes(15);
    user.setAutoLogOffAfterLastAction(true);
    user.setDocumentServicePassword("zrd-secret");
    user.setWmsLayers("roads|water");
    user.setFollowAccountType(true);
    user.setRoleName("Operator");
    user.setStationInfoPositions("1|2|3|4");
    user.setHiddenEventColumns("1|5");
    user.setDefaultOpenAction(2);
    user.setGsmNumber("+31 6");
    user.setDefaultTrendDays(7);
    return user;
}

} // namespace

// Saved user texts are semicolon-separated fields enciphered as a whole. The tests look at them
// from both sides: toText output is deciphered to check the layout, and hand-made texts of chosen
// lengths are enciphered to check what fromText accepts. sampleUser gives a fresh, equal user at
// each call, so it also serves as the expected value after a load or a refusal.
class tst_ConfigUser : public QObject
{
    Q_OBJECT
private slots:
    void textIsEncipheredWithTheServersLayout();
    void savedTextLoadsAgain();
    void readsWhatTheTextReaches_data();
    void readsWhatTheTextReaches();
    void refusesShortAndForeignTexts_data();
    void refusesShortAndForeignTexts();
    void refusesASeparatorWithoutShowingTheValue();
};

void tst_ConfigUser::textIsEncipheredWithTheServersLayout()
{
    ConfigUser user = sampleUser();
    // More digits than the format keeps: three decimals are written, so this comes out as 52.123,
    // and -4.5 is padded to -4.500.
    user.setLatitude(52.1234567);
    const QString text = ConfigUser::toText(user);
    // The name and password must not be readable in the result, which would happen if the
    // enciphering were left out.
    QVERIFY(!text.contains(QLatin1String("Geheim")));
    QVERIFY(!text.contains(QLatin1String("piet")));

    const QStringList fields = plainFields(text);
    // The count is checked before the single fields, because the indexes below rely on the full
    // layout.
    QCOMPARE(fields.size(), ConfigUser::fieldCount);
    QCOMPARE(fields.at(2), QStringLiteral("Geheim!23"));
    QCOMPARE(fields.at(14), QStringLiteral("52.123"));
    QCOMPARE(fields.at(15), QStringLiteral("-4.500"));
    QCOMPARE(fields.at(16), QStringLiteral("10"));
    QCOMPARE(fields.at(24), QStringLiteral("65535"));
    QCOMPARE(fields.at(25), QString());
    // Pairs of id and level, lowest id first: 3 with level 2, then 7 with level 1. Privilege 0,
    // set in the sample, is missing.
    QCOMPARE(fields.at(26), QStringLiteral("3|2|7|1"));
    QCOMPARE(fields.at(27), QStringLiteral("4|5"));
    // One field carries two settings, the minutes and, after a comma, the flag for counting from
    // the last action.
    QCOMPARE(fields.at(28), QStringLiteral("15,1"));
    QCOMPARE(fields.at(33), QString());
    QCOMPARE(fields.at(34), QStringLiteral("roads|water"));
    QCOMPARE(fields.at(35), QStringLiteral("1"));
    QCOMPARE(fields.at(38), QStringLiteral("0"));
    QCOMPARE(fields.at(47), QStringLiteral("7"));

    // An empty station information text travels as "0".
    QCOMPARE(plainFields(ConfigUser::toText(ConfigUser())).at(39), QStringLiteral("0"));
}

void tst_ConfigUser::savedTextLoadsAgain()
{
    ConfigUser loaded;
    // The sample's latitude and longitude have no more than three decimals, so they survive the
    // rounding and the users can be compared exactly.
    QCOMPARE(ConfigUser::fromText(loaded, ConfigUser::toText(sampleUser())), 1);
    QCOMPARE(loaded.privileges(), (std::map<int, int>{{3, 2}, {7, 1}}));
    quint16 lowest = 0;
    quint16 highest = 0;
    loaded.stationRange(lowest, highest);
    QCOMPARE(highest, quint16(65535));
    // Privilege 0 is never written; everything else comes back.
    loaded.setPrivilege(0, 2);
    QVERIFY(loaded == sampleUser());
}

void tst_ConfigUser::readsWhatTheTextReaches_data()
{
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<QString>("hiddenEventColumns");
    QTest::addColumn<int>("defaultOpenAction");
    QTest::addColumn<QString>("gsmNumber");
    QTest::addColumn<int>("defaultTrendDays");
    // Forty fields are the shortest text that loads. The marks "keep" and -1 stand for settings
    // that the text does not reach and the load must leave alone.
    QTest::newRow("40 fields") << 40 << "keep" << -1 << "keep" << -1;
    // Field 41 is present here but is still not taken over; the row with 44 fields is the first
    // where it is.
    QTest::newRow("41 fields") << 41 << "keep" << -1 << "keep" << -1;
    QTest::newRow("44 fields") << 44 << "9" << 9 << "keep" << -1;
    QTest::newRow("47 fields") << 47 << "9" << 9 << "9" << -1;
    // The text reaches the trend days but the field is empty, so the value becomes 1 rather than
    // staying at -1.
    QTest::newRow("48 fields, the last empty") << 48 << "9" << 9 << "9" << 1;
}

void tst_ConfigUser::readsWhatTheTextReaches()
{
    QFETCH(int, fieldCount);
    QFETCH(QString, hiddenEventColumns);
    QFETCH(int, defaultOpenAction);
    QFETCH(QString, gsmNumber);
    QFETCH(int, defaultTrendDays);

    ConfigUser user;
    // The user already has a privilege and a number before the load, which shows that loading adds
    // to both lists and does not clear them. Load into a new user to get just what the text holds.
    user.setPrivilege(1, 1);
    user.addNumber(8);
    user.setHiddenEventColumns("keep");
    user.setDefaultOpenAction(-1);
    user.setGsmNumber("keep");
    user.setDefaultTrendDays(-1);
    QCOMPARE(ConfigUser::fromText(user, enciphered(plainText(fieldCount))), 1);

    QCOMPARE(user.name(), std::string("piet"));
    QCOMPARE(user.id(), 12);
    // Privileges and numbers are added; the id without a level is ignored.
    QCOMPARE(user.privileges(), (std::map<int, int>{{1, 1}, {3, 2}}));
    QCOMPARE(user.numberList(), std::vector<int>({8, 4, 5}));
    // The log-off field is "15" without a comma and flag. Such a field is not taken in part: the
    // minutes come out as 0 and the flag as false.
    QCOMPARE(user.autoLogOffMinutes(), 0);
    QCOMPARE(user.autoLogOffAfterLastAction(), false);
    // Field 40 is empty in the text and is read as "0", the same value that the writer uses for an
    // empty text.
    QCOMPARE(user.stationInfoPositions(), std::string("0"));
    QCOMPARE(QString::fromStdString(user.hiddenEventColumns()), hiddenEventColumns);
    QCOMPARE(user.defaultOpenAction(), defaultOpenAction);
    QCOMPARE(QString::fromStdString(user.gsmNumber()), gsmNumber);
    QCOMPARE(user.defaultTrendDays(), defaultTrendDays);
}

void tst_ConfigUser::refusesShortAndForeignTexts_data()
{
    QTest::addColumn<QString>("text");
    // One field below the minimum, but properly enciphered, so the length is the reason for the
    // refusal.
    QTest::newRow("39 fields") << enciphered(plainText(39));
    // Long enough but not enciphered: the text must be refused, not read as it stands.
    QTest::newRow("plain text") << plainText(48);
    QTest::newRow("empty") << QString();
}

void tst_ConfigUser::refusesShortAndForeignTexts()
{
    QFETCH(QString, text);
    ConfigUser user = sampleUser();
    QCOMPARE(ConfigUser::fromText(user, text), -1);
    // A refused text must not change the user, so nothing may be stored before the text has been
    // accepted.
    QVERIFY(user == sampleUser());
}

void tst_ConfigUser::refusesASeparatorWithoutShowingTheValue()
{
    ConfigUser user = sampleUser();
    // A semicolon inside a value would split it in two and shift the fields after it, so the
    // writer refuses the whole user.
    user.setPassword("pass;word");
    QString error;
    QVERIFY(ConfigUser::toText(user, &error).isEmpty());
    QVERIFY2(error.contains(QLatin1String("password")), qPrintable(error));
    // The message may name the field but not quote the value, because error texts can end up on
    // screens and in logs.
    QVERIFY2(!error.contains(QLatin1String("pass;word")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_ConfigUser)
#include "tst_configuser.moc"
