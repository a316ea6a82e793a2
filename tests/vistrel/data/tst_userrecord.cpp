// Copyright (c) Vistrel developers
#include "data/userrecord.h"

#include "crypto/cipherkeys.h"

#include <QTest>

#include <functional>

namespace {

// A stored user as the server keeps it: every field distinct from a fresh record's.
const QStringList storedFields = {
    QStringLiteral("U12"),                 // 0 reference
    QStringLiteral("jansen"),              // 1 name
    QStringLiteral("Geheim!1"),            // 2 password
    QStringLiteral("12"),                  // 3 id
    QStringLiteral("3"),                   // 4 user level
    QStringLiteral("+31 20-555 0101"),     // 5 telephone
    QStringLiteral("j.jansen@example.nl"), // 6 e-mail
    QStringLiteral("4"),                   // 7 area
    QStringLiteral("OVERZICHT.SVG"),       // 8 auto-load picture
    QStringLiteral("dark"),                // 9 skin
    QStringLiteral("11"),                  // 10 zoom level
    QStringLiteral("1"),                   // 11 show tree
    QStringLiteral("0"),                   // 12 show alarm bar
    QStringLiteral("1"),                   // 13 show status info
    QStringLiteral("52.370216"),           // 14 latitude
    QStringLiteral("-4.895168"),           // 15 longitude
    QStringLiteral("100"),                 // 16 min station
    QStringLiteral("250"),                 // 17 max station
    QStringLiteral("2"),                   // 18 paging type
    QStringLiteral("5"),                   // 19 paging retries
    QStringLiteral("15"),                  // 20 paging interval
    QStringLiteral("A17"),                 // 21 alarm code
    QStringLiteral("Jan"),                 // 22 first name
    QStringLiteral("Jansen"),              // 23 last name
    QStringLiteral("5"),                   // 24 account type
    QStringLiteral("Weekly|Daily"),        // 25 trend configurations
    QStringLiteral("1|3|21|1"),            // 26 privileges
    QStringLiteral("7|9"),                 // 27 group references
    QStringLiteral("30,1"),                // 28 auto log-off
    QStringLiteral("1"),                   // 29 show map
    QStringLiteral("zrd.jan"),             // 30 ZRD user
    QStringLiteral("Zrd#2"),               // 31 ZRD password
    QStringLiteral("#1a2b3c"),             // 32 duty roster colour
    QStringLiteral("Pumps north|Storm"),   // 33 report configurations
    QStringLiteral("roads|water"),         // 34 WMS layers
    QStringLiteral("1"),                   // 35 follow account type
    QStringLiteral("Operator"),            // 36 role name
    QStringLiteral("nl"),                  // 37 language
    QStringLiteral("1"),                   // 38 station graph
    QStringLiteral("1|2|0|5"),             // 39 station info positions
    QStringLiteral("4|7"),                 // 40 hidden alarm columns
    QStringLiteral("1|9"),                 // 41 hidden event columns
    QStringLiteral("2"),                   // 42 default open action
    QStringLiteral("Piet"),                // 43 next person name
    QStringLiteral("06-12345678"),         // 44 next person phone
    QStringLiteral("0612"),                // 45 pager number
    QStringLiteral("06-87654321"),         // 46 GSM number
    QStringLiteral("7"),                   // 47 default trend days
};

// Uses the Settings key, the one under which UserRecord reads and writes its text. A text under
// the Credentials key is refused, as refusesWhatDoesNotDecipher() checks.
QString encipher(const QString &plain)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    return cipher.encryptToString(plain);
}

// Turns the text from toString() back into plain fields, so that tests can compare those and not
// the cyphertext.
QString decipher(const QString &text)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    return cipher.decryptToString(text);
}

// Takes the leading fields only, which imitates a text that ends early. mid() stops at the end of
// the list, so a larger count gives all 48 fields.
QString storedText(int fieldCount = UserRecord::fieldCount)
{
    return encipher(storedFields.mid(0, fieldCount).join(QLatin1Char(';')));
}

// The field must lie between 0 and 47, because the list does not grow on assignment. A ";" in the
// value would shift every field behind it by one place.
QString withField(int field, const QString &value)
{
    QStringList fields = storedFields;
    fields[field] = value;
    return encipher(fields.join(QLatin1Char(';')));
}

UserRecord storedRecord()
{
    UserRecord record;
    record.fromString(storedText());
    return record;
}

using Probe = std::function<QVariant(const UserRecord &)>;

// One member per group of fields that later versions added, with its field number.
const QVector<QPair<int, Probe>> &probes()
{
    // QVariant gives the getters' different types one form, so that a single loop can compare
    // them. Each field listed here differs between the stored and a fresh record, so a match tells
    // whether the field was read.
    static const QVector<QPair<int, Probe>> all = {
        {1, [](const UserRecord &r) { return QVariant(r.name()); }},
        {32, [](const UserRecord &r) { return QVariant(r.dutyRosterColor()); }},
        {33, [](const UserRecord &r) { return QVariant(r.reportConfigurations()); }},
        {34, [](const UserRecord &r) { return QVariant(r.wmsLayers()); }},
        {35, [](const UserRecord &r) { return QVariant(r.followAccountType()); }},
        {36, [](const UserRecord &r) { return QVariant(r.roleName()); }},
        {37, [](const UserRecord &r) { return QVariant(r.language()); }},
        {38, [](const UserRecord &r) { return QVariant(r.showStationGraph()); }},
        {39, [](const UserRecord &r) { return QVariant(r.stationInfoPositions()); }},
        {40, [](const UserRecord &r) { return QVariant(r.hiddenAlarmColumns()); }},
        {41, [](const UserRecord &r) { return QVariant(r.hiddenEventColumns()); }},
        {42, [](const UserRecord &r) { return QVariant(r.defaultOpenAction()); }},
        {43, [](const UserRecord &r) { return QVariant(r.nextPersonName()); }},
        {44, [](const UserRecord &r) { return QVariant(r.nextPersonPhone()); }},
        {45, [](const UserRecord &r) { return QVariant(r.pagerNumber()); }},
        {46, [](const UserRecord &r) { return QVariant(r.gsmNumber()); }},
        {47, [](const UserRecord &r) { return QVariant(r.defaultTrendDays()); }},
    };
    return all;
}

using Edit = std::function<void(UserRecord &, const QString &)>;

// Fixed so that a text under the wrong key fails the same way on every run.
quint8 fixedRandomByte()
{
    return 0x5a;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class tst_UserRecord : public QObject
{
    Q_OBJECT
private slots:
    // Set through a static function, the source holds for every SimpleCrypt, also for those used
    // by the _data functions, which run after this. cleanupTestCase() takes it out again.
    void initTestCase() { SimpleCrypt::setRandomByteSource(&fixedRandomByte); }
    void cleanupTestCase() { SimpleCrypt::setRandomByteSource(nullptr); }

    void freshRecordWritesDefaults();
    void readsEveryFieldFromItsPlace();
    void writesTheTextItReads();
    void roundTripsThroughTheCipher_data();
    void roundTripsThroughTheCipher();
    void readsOnlyTheFieldsTheTextReaches_data();
    void readsOnlyTheFieldsTheTextReaches();
    void refusesWhatDoesNotDecipher_data();
    void refusesWhatDoesNotDecipher();
    void readsAutoLogOff_data();
    void readsAutoLogOff();
    void mergesPrivilegePairs();
    void emptyLateFieldsTakeDefaults();

    void hasPrivilege_data();
    void hasPrivilege();

    void validateAcceptsAStoredUser();
    void validateReportsEveryMissingField();
    void validateRefusesSeparators_data();
    void validateRefusesSeparators();
    void validateLanguage_data();
    void validateLanguage();
    void passwordMustDifferFromName();

    void configurationLists();
    void clearKeepsWhatTheNextLogOnOverwrites();
};

void tst_UserRecord::freshRecordWritesDefaults()
{
    // Defaults that stand out are the station range 1 to 999 in fields 16 and 17, the colour in 32
    // and the single trend day in 47. Coordinates are written with six decimals even when they are
    // 0.
    const QString expected =
        QStringLiteral(";;;0;0;;;0;;;0;0;0;0;0.000000;0.000000;1;999;0;0;0;;;;0;;;;"
                       "0,0;0;;;#000000;;;0;;;0;0;;;0;;;;;1");
    const QString plain = decipher(UserRecord().toString());
    QCOMPARE(plain, expected);
    // Empty fields keep their separators, so splitting gives one part for each field. Fields are
    // known by position alone, and one left out would move all that follow.
    QCOMPARE(plain.split(QLatin1Char(';')).size(), UserRecord::fieldCount);
}

void tst_UserRecord::readsEveryFieldFromItsPlace()
{
    const UserRecord r = storedRecord();
    QCOMPARE(r.reference(), QStringLiteral("U12"));
    QCOMPARE(r.name(), QStringLiteral("jansen"));
    QCOMPARE(r.password(), QStringLiteral("Geheim!1"));
    QCOMPARE(r.id(), 12);
    QCOMPARE(r.userLevel(), 3);
    QCOMPARE(r.telephoneNumber(), QStringLiteral("+31 20-555 0101"));
    QCOMPARE(r.emailAddress(), QStringLiteral("j.jansen@example.nl"));
    QCOMPARE(r.area(), 4);
    QCOMPARE(r.autoLoadPicture(), QStringLiteral("OVERZICHT.SVG"));
    QCOMPARE(r.skin(), QStringLiteral("dark"));
    QCOMPARE(r.zoomLevel(), 11);
    QCOMPARE(r.showTreeview(), 1);
    QCOMPARE(r.showAlarmBar(), 0);
    QCOMPARE(r.showStatusInfo(), 1);
    // QCOMPARE allows doubles a small relative difference, so the value need not match to the last
    // bit.
    QCOMPARE(r.latitude(), 52.370216);
    QCOMPARE(r.longitude(), -4.895168);
    // The cast gives both sides the getter's type, as QCOMPARE wants two values of one type.
    QCOMPARE(r.minStation(), quint16(100));
    QCOMPARE(r.maxStation(), quint16(250));
    QCOMPARE(r.pagingType(), 2);
    QCOMPARE(r.pagingRetries(), 5);
    QCOMPARE(r.pagingInterval(), 15);
    QCOMPARE(r.alarmCode(), QStringLiteral("A17"));
    QCOMPARE(r.firstName(), QStringLiteral("Jan"));
    QCOMPARE(r.lastName(), QStringLiteral("Jansen"));
    QCOMPARE(r.accountType(), quint16(5));
    QCOMPARE(r.trendConfigurations(),
             QStringList({QStringLiteral("Weekly"), QStringLiteral("Daily")}));
    // The field 1|3|21|1 is a row of pairs, number then level: privilege 1 has level 3 and
    // privilege 21 has level 1.
    QCOMPARE(r.privileges(), (QMap<int, int>{{1, 3}, {21, 1}}));
    QCOMPARE(r.groupReferences(), QStringList({QStringLiteral("7"), QStringLiteral("9")}));
    // The field "30,1" splits at its comma into the minutes and a flag, checked on the next line.
    QCOMPARE(r.autoLogOffMinutes(), 30);
    QCOMPARE(r.autoLogOffAfterLastAction(), true);
    QCOMPARE(r.showMap(), 1);
    QCOMPARE(r.zrdUser(), QStringLiteral("zrd.jan"));
    QCOMPARE(r.zrdPassword(), QStringLiteral("Zrd#2"));
    QCOMPARE(r.dutyRosterColor(), QStringLiteral("#1a2b3c"));
    QCOMPARE(r.reportConfigurations(),
             QStringList({QStringLiteral("Pumps north"), QStringLiteral("Storm")}));
    // Handed out as one text with its "|" still in it, unlike the trend, report and group fields,
    // which are split into lists.
    QCOMPARE(r.wmsLayers(), QStringLiteral("roads|water"));
    QCOMPARE(r.followAccountType(), true);
    QCOMPARE(r.roleName(), QStringLiteral("Operator"));
    QCOMPARE(r.language(), QStringLiteral("nl"));
    QCOMPARE(r.showStationGraph(), true);
    QCOMPARE(r.stationInfoPositions(), QStringLiteral("1|2|0|5"));
    QCOMPARE(r.hiddenAlarmColumns(), QStringLiteral("4|7"));
    QCOMPARE(r.hiddenEventColumns(), QStringLiteral("1|9"));
    QCOMPARE(r.defaultOpenAction(), 2);
    QCOMPARE(r.nextPersonName(), QStringLiteral("Piet"));
    QCOMPARE(r.nextPersonPhone(), QStringLiteral("06-12345678"));
    QCOMPARE(r.pagerNumber(), QStringLiteral("0612"));
    QCOMPARE(r.gsmNumber(), QStringLiteral("06-87654321"));
    QCOMPARE(r.defaultTrendDays(), 7);
}

void tst_UserRecord::writesTheTextItReads()
{
    // Once deciphered, the text must come back character for character. That works because
    // storedFields uses the writer's own forms, such as six decimals for the coordinates.
    QCOMPARE(decipher(storedRecord().toString()), storedFields.join(QLatin1Char(';')));
}

void tst_UserRecord::roundTripsThroughTheCipher_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("fresh") << UserRecord().toString();
    QTest::newRow("stored") << storedText();

    UserRecord odd = storedRecord();
    // Both coordinates fit in six decimals, so writing them as text loses nothing.
    odd.setLatitude(-0.5);
    odd.setLongitude(179.999999);
    // 0 and 65535 are the ends of the quint16 range that the station limits and the account type
    // use.
    odd.setStationRange(0, 65535);
    odd.setAccountType(65535);
    // Letters outside ASCII have to survive both the cipher and the conversion to text.
    odd.setLastName(QStringLiteral("M\u00fcller-\u0160imek"));
    odd.setPrivilege(0, 3); // never written: privilege numbers start at 1
    odd.setStationInfoPositions(QString());
    QTest::newRow("edge values") << odd.toString();
}

void tst_UserRecord::roundTripsThroughTheCipher()
{
    QFETCH(QString, text);

    UserRecord first;
    QVERIFY(first.fromString(text));
    UserRecord second;
    QVERIFY(second.fromString(first.toString()));
    // Compares two records that were both read from text, not the one first set up, because
    // reading changes some values: an empty station info text becomes "0", for example. After one
    // pass the result must stay the same.
    QCOMPARE(second, first);
    QVERIFY(!first.privileges().contains(0));
}

void tst_UserRecord::readsOnlyTheFieldsTheTextReaches_data()
{
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<int>("lastFieldRead");

    // A lastFieldRead of -1 means that the text is refused as a whole. 33 fields, numbers 0 to 32,
    // are the least that is accepted.
    QTest::newRow("32: refused") << 32 << -1;
    QTest::newRow("33") << 33 << 32;
    QTest::newRow("34") << 34 << 33;
    // Some fields are read as a pair or not at all. 41 fields end at number 40, whose partner 41
    // is absent, so reading stops at 39.
    QTest::newRow("41: fields 40 and 41 need 42") << 41 << 39;
    QTest::newRow("42") << 42 << 41;
    QTest::newRow("44: fields 43 and 44 need 45") << 44 << 42;
    QTest::newRow("46: fields 45 and 46 need 47") << 46 << 44;
    QTest::newRow("48") << 48 << 47;
    // Fields beyond the known ones are ignored and do not make the text fail.
    QTest::newRow("more than 48") << 50 << 47;
}

void tst_UserRecord::readsOnlyTheFieldsTheTextReaches()
{
    QFETCH(int, fieldCount);
    QFETCH(int, lastFieldRead);

    QStringList fields = storedFields;
    // The two extra fields bring the list to 50, the largest count asked for.
    fields << QStringLiteral("later") << QStringLiteral("fields");
    const QString text = encipher(fields.mid(0, fieldCount).join(QLatin1Char(';')));

    const UserRecord fresh;
    const UserRecord stored = storedRecord();
    UserRecord record;
    QCOMPARE(record.fromString(text), lastFieldRead >= 0);
    // A refused text must leave the record just as it was constructed.
    if (lastFieldRead < 0)
        QCOMPARE(record, fresh);

    for (const auto &probe : probes()) {
        // With 41 fields and 39 as the last one read, probes up to 39 must match the stored record
        // and those from 40 on a fresh one. This catches a field read too early as well as one
        // missed.
        const UserRecord &expected = probe.first <= lastFieldRead ? stored : fresh;
        // QVERIFY2 lets the failure message name the field, which the loop would otherwise hide.
        QVERIFY2(probe.second(record) == probe.second(expected),
                 qPrintable(QStringLiteral("field %1").arg(probe.first)));
    }
}

void tst_UserRecord::refusesWhatDoesNotDecipher_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("not cyphertext") << QStringLiteral("jansen;Geheim!1;12");
    // All fields are present and well formed here, so the refusal has to come from the key and not
    // from the number of fields.
    QTest::newRow("other key") << CipherKeys::cipher(CipherRole::Credentials)
                                      .encryptToString(storedFields.join(QLatin1Char(';')));
}

void tst_UserRecord::refusesWhatDoesNotDecipher()
{
    QFETCH(QString, text);

    // Starts from a filled record, so that both a partial read and a clearing before the failure
    // would show up.
    UserRecord record = storedRecord();
    const UserRecord before = record;
    QVERIFY(!record.fromString(text));
    QCOMPARE(record, before);
}

void tst_UserRecord::readsAutoLogOff_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("afterLastAction");

    // Both parts are needed: without a comma the 15 is not taken as minutes, and the result is 0
    // and false. A comma with nothing in front gives the same.
    QTest::newRow("no comma") << QStringLiteral("15") << 0 << false;
    QTest::newRow("comma first") << QStringLiteral(",1") << 0 << false;
    QTest::newRow("flag 0") << QStringLiteral("15,0") << 15 << false;
    // The flag is read as a number and any value other than 0 counts as set, hence 2 is true. Text
    // that is no number gives false but leaves the minutes at 15.
    QTest::newRow("flag 2") << QStringLiteral("15,2") << 15 << true;
    QTest::newRow("flag not a number") << QStringLiteral("15,x") << 15 << false;
}

void tst_UserRecord::readsAutoLogOff()
{
    QFETCH(QString, field);
    QFETCH(int, minutes);
    QFETCH(bool, afterLastAction);

    // The stored record begins with 30 minutes and the flag set, so a row expecting 0 and false
    // shows that the field was reset, not merely skipped.
    UserRecord record = storedRecord();
    QVERIFY(record.fromString(withField(28, field)));
    QCOMPARE(record.autoLogOffMinutes(), minutes);
    QCOMPARE(record.autoLogOffAfterLastAction(), afterLastAction);
}

void tst_UserRecord::mergesPrivilegePairs()
{
    UserRecord record;
    record.setPrivilege(4, 1);
    record.setPrivilege(8, 1);
    // Read in pairs: 8|3 raises privilege 8 from 1 to 3, 0|2 is dropped because numbers start at
    // 1, 21|1 is added, and the last 5 has no level and is dropped. Privilege 4 is not in the text
    // and stays, so privileges are merged, not replaced. A reused record has to be cleared first
    // if only the text's privileges are to count.
    QVERIFY(record.fromString(withField(26, QStringLiteral("8|3|0|2|21|1|5"))));
    QCOMPARE(record.privileges(), (QMap<int, int>{{4, 1}, {8, 3}, {21, 1}}));
}

void tst_UserRecord::emptyLateFieldsTakeDefaults()
{
    QStringList fields = storedFields;
    fields[39].clear();
    fields[42].clear();
    fields[47].clear();
    // The stored record holds 1|2|0|5, 2 and 7 in the three emptied fields, so the defaults below
    // prove that an empty field overwrites what was there.
    UserRecord record = storedRecord();
    QVERIFY(record.fromString(encipher(fields.join(QLatin1Char(';')))));
    QCOMPARE(record.stationInfoPositions(), QStringLiteral("0"));
    QCOMPARE(record.defaultOpenAction(), 0);
    QCOMPARE(record.defaultTrendDays(), 1);
}

void tst_UserRecord::hasPrivilege_data()
{
    QTest::addColumn<int>("stored"); // -1: absent
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("result");

    // Mask 0 asks for no right at all; other masks for every one of their bits.
    const bool expected[5][4] = {
        // mask 0, 1, 2, 3
        {true, false, false, false}, // absent
        {true, false, false, false}, // level 0
        {false, true, false, false}, // level 1
        {false, false, true, false}, // level 2
        {false, true, true, true},   // level 3
    };
    // The table has a row for the absent privilege in front, so stored + 1 is the row: -1 reads
    // row 0 and level 3 reads row 4.
    for (int stored = -1; stored <= 3; ++stored) {
        for (int mask = 0; mask <= 3; ++mask) {
            const QString name = stored < 0
                                     ? QStringLiteral("absent, mask %1").arg(mask)
                                     : QStringLiteral("level %1, mask %2").arg(stored).arg(mask);
            QTest::newRow(qPrintable(name)) << stored << mask << expected[stored + 1][mask];
        }
    }
}

void tst_UserRecord::hasPrivilege()
{
    QFETCH(int, stored);
    QFETCH(int, mask);
    QFETCH(bool, result);

    constexpr int privilege = 21;
    UserRecord record;
    // The neighbouring privilege has full rights, so a lookup that took the wrong number would
    // answer true where false is expected.
    record.setPrivilege(privilege + 1, 3);
    // For -1 nothing is set at all, so that a missing privilege is tested and not one stored with
    // an odd level.
    if (stored >= 0)
        record.setPrivilege(privilege, stored);
    // A mask other than 0 needs all of its bits: level 2 against mask 3 fails because bit 1 is not
    // there. Mask 0 is true only for level 0 or no entry, so level 1 against mask 0 is false.
    QCOMPARE(record.hasPrivilege(privilege, mask), result);
}

void tst_UserRecord::validateAcceptsAStoredUser()
{
    QString errors;
    QVERIFY(storedRecord().validate(errors));
    QCOMPARE(errors, QString());
}

void tst_UserRecord::validateReportsEveryMissingField()
{
    // Messages are added behind what the text already holds, so a caller can gather them from
    // several checks. The result lists all four faults, as checking does not stop at the first.
    QString errors = QStringLiteral("earlier\n");
    QVERIFY(!UserRecord().validate(errors));
    QCOMPARE(errors, QStringLiteral("earlier\nError in username\nError in password\n"
                                    "Error in user reference\nInvalid id\n"));
}

void tst_UserRecord::validateRefusesSeparators_data()
{
    // An Edit can be a column because Q_DECLARE_METATYPE above makes the type known to QVariant.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    const auto row = [](const char *field, Edit edit, const QString &value, const char *message) {
        QTest::newRow(field) << edit << value << QString::fromLatin1(message);
    };
    // The ";" divides the fields of the stored text, so a value containing one would push each
    // later field a place further when read back.
    const QString text = QStringLiteral("a;b");
    // A pointer to a setter fits Edit because std::function calls it on its first argument, the
    // record.
    row("name", &UserRecord::setName, text, "Invalid character in username\n");
    row("password", &UserRecord::setPassword, text, "Invalid character in User password\n");
    row("reference", &UserRecord::setReference, text, "Invalid character in User reference\n");
    row("telephone", &UserRecord::setTelephoneNumber, text,
        "Invalid character in Telephonenumber\n");
    row("e-mail", &UserRecord::setEmailAddress, text, "Invalid character in emailaddress\n");
    row("auto-load picture", &UserRecord::setAutoLoadPicture, text,
        "Invalid character in autoload\n");
    row("skin", &UserRecord::setSkin, text, "Invalid character in userSkin\n");
    row("first name", &UserRecord::setFirstName, text, "Invalid character in firstname\n");
    row("last name", &UserRecord::setLastName, text, "Invalid character in lastname\n");
    row("pager", &UserRecord::setPagerNumber, text, "Invalid character in Pagernumber\n");
    row("GSM", &UserRecord::setGsmNumber, text, "Invalid character in GSMnumber\n");
    row("next person", &UserRecord::setNextPersonName, text,
        "Invalid character in next person name\n");
    row("next phone", &UserRecord::setNextPersonPhone, text,
        "Invalid character in next person phonenumber\n");
    // Messages are compared whole, so the space in front of the line end counts.
    row("ZRD user", &UserRecord::setZrdUser, text, "Invalid character in ZRD user \n");
    row("ZRD password", &UserRecord::setZrdPassword, text, "Invalid character in ZRD password\n");
    row("duty roster colour", &UserRecord::setDutyRosterColor, QStringLiteral("#00;000"),
        "Invalid character in dutyRosterColor\n");
    // A "|" is allowed in the layers, since the stored user's roads|water passes validation. Only
    // the ";" makes this value fail.
    row("WMS layers", &UserRecord::setWmsLayers, QStringLiteral("roads|a;b"),
        "Invalid character in wmslayers\n");
    // A separator here is reported as an invalid language, not as an invalid character.
    row("language", &UserRecord::setLanguage, QStringLiteral("n;"), "Invalid preferred language\n");
    row("station info positions", &UserRecord::setStationInfoPositions, QStringLiteral("1|2;3"),
        "Invalid character in station info positions\n");
    row("hidden alarm columns", &UserRecord::setHiddenAlarmColumns, QStringLiteral("4;7"),
        "Invalid character in hidden alarm columns\n");
    row("hidden event columns", &UserRecord::setHiddenEventColumns, QStringLiteral("1;9"),
        "Invalid character in hidden event columns\n");
    row("trend configuration ;", &UserRecord::addTrendConfiguration, text,
        "Invalid character in trend configuration name\n");
    // Configuration names are joined with "|" inside their field, so a name containing one would
    // be read back as two. Report configurations and group references follow the same rule.
    row("trend configuration |", &UserRecord::addTrendConfiguration, QStringLiteral("a|b"),
        "Invalid character in trend configuration name\n");
    row("report configuration", &UserRecord::addReportConfiguration, QStringLiteral("x|y"),
        "Invalid character in report configuration name\n");
    // addGroupReferences() takes a list, so it cannot be passed as a setter directly; the lambda
    // wraps the one value in a list.
    const Edit addGroup = [](UserRecord &r, const QString &v) { r.addGroupReferences({v}); };
    row("group reference ;", addGroup, QStringLiteral("7;8"),
        "Invalid character in group reference\n");
    row("group reference |", addGroup, QStringLiteral("7|8"),
        "Invalid character in group reference\n");
}

void tst_UserRecord::validateRefusesSeparators()
{
    QFETCH(Edit, edit);
    QFETCH(QString, value);
    QFETCH(QString, message);

    // The stored record is valid, so the edit brings in a single fault and the errors must equal
    // that one message.
    UserRecord record = storedRecord();
    edit(record, value);
    QString errors;
    QVERIFY(!record.validate(errors));
    QCOMPARE(errors, message);
}

void tst_UserRecord::validateLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("valid");

    // A language is optional: an empty one passes.
    QTest::newRow("none") << QString() << true;
    QTest::newRow("nl") << QStringLiteral("nl") << true;
    QTest::newRow("en") << QStringLiteral("en") << true;
    // Just two letters are accepted, so a full locale name fails although its first part is valid.
    // "zz" below has the right length but names no language.
    QTest::newRow("five letters") << QStringLiteral("nl_NL") << false;
    QTest::newRow("one letter") << QStringLiteral("n") << false;
    QTest::newRow("no language") << QStringLiteral("zz") << false;
}

void tst_UserRecord::validateLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, valid);

    UserRecord record = storedRecord();
    record.setLanguage(language);
    QString errors;
    QCOMPARE(record.validate(errors), valid);
    QCOMPARE(errors, valid ? QString() : QStringLiteral("Invalid preferred language\n"));
}

void tst_UserRecord::passwordMustDifferFromName()
{
    UserRecord record;
    record.setName(QStringLiteral("Admin"));
    // The comparison ignores case, so "ADMIN" counts as equal to "Admin".
    record.setPassword(QStringLiteral("ADMIN"));
    QString errors;
    QVERIFY(!record.checkPasswordDiffersFromName(errors));
    QCOMPARE(errors, QStringLiteral("Password should not be equal to username\n"));

    // Emptied here so that the last check can show that neither of the two passing calls added a
    // message.
    errors.clear();
    record.setPassword(QStringLiteral("Admin1"));
    QVERIFY(record.checkPasswordDiffersFromName(errors));
    // Two empty texts are equal, yet they pass here. A missing name or password is reported by
    // validate(), with messages of its own.
    record.setPassword(QString());
    record.setName(QString());
    QVERIFY(record.checkPasswordDiffersFromName(errors));
    QCOMPARE(errors, QString());
}

void tst_UserRecord::configurationLists()
{
    UserRecord record;
    record.addReportConfiguration(QStringLiteral("Pumps north"));
    // With "Pumps north" present the shorter "pumps" is not added, while the longer "Pumps north
    // 2" is. The empty name is skipped, so two of the four calls add something.
    record.addReportConfiguration(QStringLiteral("pumps"));
    record.addReportConfiguration(QStringLiteral("Pumps north 2"));
    record.addReportConfiguration(QString());
    QCOMPARE(record.reportConfigurations(),
             QStringList({QStringLiteral("Pumps north"), QStringLiteral("Pumps north 2")}));
    // Removing needs the exact case, so this call leaves both names in place.
    record.removeReportConfiguration(QStringLiteral("pumps north"));
    QCOMPARE(record.reportConfigurations().size(), 2);

    // For trends, names that differ in case are different entries: "Day" and "day" both stay,
    // while the repeated "Day" and the empty name are skipped.
    record.addTrendConfigurations(
        {QStringLiteral("Day"), QStringLiteral("day"), QStringLiteral("Day"), QString()});
    QCOMPARE(record.trendConfigurations(),
             QStringList({QStringLiteral("Day"), QStringLiteral("day")}));
    // Looking a name up ignores case, but removing it does not: "DAY" is found here, and the next
    // call takes out "day" alone.
    QVERIFY(record.hasTrendConfiguration(QStringLiteral("DAY")));
    record.removeTrendConfiguration(QStringLiteral("day"));
    QCOMPARE(record.trendConfigurations(), QStringList{QStringLiteral("Day")});

    record.addGroupReferences({QStringLiteral("7"), QString(), QStringLiteral("7")});
    QCOMPARE(record.groupReferences(), QStringList{QStringLiteral("7")});
    QVERIFY(record.hasGroupReference(QStringLiteral("7")));
    // References are compared as text, so "07" is not 7.
    QVERIFY(!record.hasGroupReference(QStringLiteral("07")));
}

void tst_UserRecord::clearKeepsWhatTheNextLogOnOverwrites()
{
    UserRecord record = storedRecord();
    // A cleared record is not the same as a fresh one. The station range becomes 0 to 0 instead of
    // 1 to 999, and the tree, alarm bar and status info are set to 1, where a fresh record has 0.
    record.clear();

    QCOMPARE(record.name(), QString());
    QCOMPARE(record.password(), QString());
    QCOMPARE(record.zrdPassword(), QString());
    QCOMPARE(record.id(), 0);
    QCOMPARE(record.userLevel(), 0);
    QCOMPARE(record.minStation(), quint16(0));
    QCOMPARE(record.maxStation(), quint16(0));
    QCOMPARE(record.showTreeview(), 1);
    QCOMPARE(record.showAlarmBar(), 1);
    QCOMPARE(record.showStatusInfo(), 1);
    // Not every text becomes empty: the colour and the station info positions return to the values
    // a fresh record writes, as does the number of trend days.
    QCOMPARE(record.dutyRosterColor(), QStringLiteral("#000000"));
    QCOMPARE(record.stationInfoPositions(), QStringLiteral("0"));
    QCOMPARE(record.defaultTrendDays(), 1);
    QVERIFY(record.privileges().isEmpty());
    QVERIFY(record.trendConfigurations().isEmpty());
    QVERIFY(record.groupReferences().isEmpty());
    QVERIFY(!record.followAccountType());

    // From here on the previous user's values are still there. Whoever reuses a cleared record
    // must not take these fields for blank before they are written again.
    QCOMPARE(record.firstName(), QStringLiteral("Jan"));
    QCOMPARE(record.lastName(), QStringLiteral("Jansen"));
    QCOMPARE(record.alarmCode(), QStringLiteral("A17"));
    QCOMPARE(record.pagingType(), 2);
    QCOMPARE(record.pagingRetries(), 5);
    QCOMPARE(record.pagingInterval(), 15);
    QCOMPARE(record.roleName(), QStringLiteral("Operator"));
}

QTEST_GUILESS_MAIN(tst_UserRecord)
#include "tst_userrecord.moc"
