// Copyright (c) Vistrel developers
#include "records/userrecorddata.h"

#include "crypto/cipherkeys.h"

#include <QTest>

namespace {

// Joins fields the way the plain text of a record does. Nothing is escaped, so a field that holds
// ';' would become two.
QString fields(const QStringList &list)
{
    return list.join(QLatin1Char(';'));
}

/// 48 fields, every one filled, each as the server may send it.
QStringList fullFields()
{
    return {QStringLiteral("piet12"),
            QStringLiteral("piet"),
            QStringLiteral("Geheim!23"),
            QStringLiteral("12"),
            QStringLiteral("3"),
            QStringLiteral("+31 20 123"),
            QStringLiteral("piet@polder.nl"),
            QStringLiteral("1"),
            QStringLiteral("start.tof"),
            QStringLiteral("dark"),
            QStringLiteral("9"),
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("52.123456"),
            QStringLiteral("-4.500000"),
            QStringLiteral("10"),
            QStringLiteral("999"),
            QStringLiteral("2"),
            QStringLiteral("3"),
            QStringLiteral("15"),
            QStringLiteral("A7"),
            QStringLiteral("Piet"),
            QStringLiteral("de Vries"),
            QStringLiteral("4"),
            QStringLiteral("Peil|Debiet"),
            QStringLiteral("3|2|7|1"),
            QStringLiteral("4|5"),
            QStringLiteral("15,1"),
            QStringLiteral("1"),
            QStringLiteral("zrd"),
            QStringLiteral("zrdpw"),
            QStringLiteral("#12ab34"),
            QStringLiteral("Dagrapport|Week"),
            QStringLiteral("roads|water"),
            QStringLiteral("1"),
            QStringLiteral("Operator"),
            QStringLiteral("nl"),
            QStringLiteral("1"),
            QStringLiteral("1|2|3|4"),
            QStringLiteral("2|3"),
            QStringLiteral("1|5"),
            QStringLiteral("2"),
            QStringLiteral("Klaas"),
            QStringLiteral("0612345678"),
            QStringLiteral("06-PAGER"),
            QStringLiteral("+31 6 999"),
            QStringLiteral("7")};
}

// Takes the list by value, so the caller's list stays unchanged and calls can be nested to alter
// several fields. The field must be an index within the list.
QStringList withField(QStringList list, int field, const QString &text)
{
    list[field] = text;
    return list;
}

} // namespace

// A record is read from ';'-separated text and has to give back the same text until a field is
// edited. The tests cover that round trip, edits, the enciphered form and texts with fewer fields.
class tst_UserRecordData : public QObject
{
    Q_OBJECT
private slots:
    void writesBackWhatTheServerSent_data();
    void writesBackWhatTheServerSent();
    void editedFieldsAreWrittenAnew();
    void travelsEncipheredAsAWhole();
    void shortTextsAreFilledUpToEveryField();
};

// Most rows hold a value that would come out differently if it were parsed and formatted again,
// such as "0012" becoming 12. They pin down that untouched fields are written as they were sent.
void tst_UserRecordData::writesBackWhatTheServerSent_data()
{
    using R = UserRecordData;
    QTest::addColumn<QString>("plain");
    const QStringList full = fullFields();
    QTest::newRow("every field filled") << fields(full);
    QTest::newRow("every field empty") << fields(QVector<QString>(R::fieldCount).toList());
    // Fields beyond the known ones have to survive, with the empty one between them.
    QTest::newRow("unknown trailing fields") << fields(full) + QStringLiteral(";x;;y");
    QTest::newRow("leading zeros") << fields(withField(full, R::Id, QStringLiteral("0012")));
    QTest::newRow("id not a number") << fields(withField(full, R::Id, QStringLiteral("abc")));
    // Ten decimals, where an edited coordinate is written with six; "4.5" in the next row is the
    // opposite case, with fewer.
    QTest::newRow("more decimals")
        << fields(withField(full, R::Latitude, QStringLiteral("52.1234567891")));
    QTest::newRow("short coordinate")
        << fields(withField(full, R::Longitude, QStringLiteral("4.5")));
    // 70000 does not fit in 16 bits, where it would turn into 70000 - 65536 = 4464. The account
    // type 65537 below would turn into 1.
    QTest::newRow("station above 65535")
        << fields(withField(full, R::MaxStation, QStringLiteral("70000")));
    QTest::newRow("account type above 65535")
        << fields(withField(full, R::AccountType, QStringLiteral("65537")));
    QTest::newRow("negative numbers")
        << fields(withField(full, R::PagingRetries, QStringLiteral("-3")));
    QTest::newRow("unknown paging type and map setting") << fields(withField(
        withField(full, R::PagingType, QStringLiteral("9")), R::ShowMap, QStringLiteral("2")));
    QTest::newRow("flag of 2") << fields(
        withField(full, R::FollowAccountType, QStringLiteral("2")));
    // "dag" also occurs within "Gemalen dag", so a search for the text instead of the whole item
    // would take it for a duplicate.
    QTest::newRow("report name inside an earlier one")
        << fields(withField(full, R::ReportConfigurations, QStringLiteral("Gemalen dag|dag")));
    // The list alternates id and level: 0 with 2, 3 with 1, and a 7 left over without a level.
    QTest::newRow("privileges with id 0 and an odd item")
        << fields(withField(full, R::Privileges, QStringLiteral("0|2|3|1|7")));
    // Both the empty item and the repeated 4 have to stay.
    QTest::newRow("list with empty items")
        << fields(withField(full, R::GroupReferences, QStringLiteral("4||5|4")));
    QTest::newRow("log-off without a comma")
        << fields(withField(full, R::AutoLogOff, QStringLiteral("15")));
    QTest::newRow("non-Latin-1 text")
        << fields(withField(full, R::NextPersonName, QStringLiteral("Zoë Đorđević ж")));
    QTest::newRow("long value") << fields(
        withField(full, R::HiddenEventColumns, QString(500, QLatin1Char('7'))));
    QTest::newRow("empty trend days") << fields(withField(full, R::DefaultTrendDays, QString()));
}

void tst_UserRecordData::writesBackWhatTheServerSent()
{
    QFETCH(QString, plain);
    UserRecordData record;
    QVERIFY(record.fromPlainText(plain));
    QCOMPARE(record.plainText(), plain);
    // A copy has to carry the sent text along, not just the parsed values.
    UserRecordData copy = record;
    QCOMPARE(copy.plainText(), plain);
}

// Changes five fields of a record and expects new text in those alone. The untouched report names
// stay as sent.
void tst_UserRecordData::editedFieldsAreWrittenAnew()
{
    using R = UserRecordData;
    QStringList sent = fullFields();
    // These two are edited below, so their unusual forms have to give way: "0012" becomes "13" and
    // "70000" becomes "2000".
    sent[R::Id] = QStringLiteral("0012");
    sent[R::MaxStation] = QStringLiteral("70000");
    sent[R::ReportConfigurations] = QStringLiteral("Gemalen dag|dag");
    UserRecordData record;
    QVERIFY(record.fromPlainText(fields(sent)));
    QCOMPARE(record.id(), 12);
    QCOMPARE(record.reportConfigurations(),
             QStringList({QStringLiteral("Gemalen dag"), QStringLiteral("dag")}));
    QCOMPARE(record.pagerNumber(), QStringLiteral("06-PAGER"));
    QCOMPARE(record.defaultTrendDays(), 7);

    record.setId(13);
    // Sets both ends of the range at once. The minimum is passed back unchanged, and its field
    // keeps the text that was sent.
    record.setStationRange(record.minStation(), 2000);
    record.setLatitude(51.5);
    // A privilege not yet in the list goes to its end, as the pair 9|2 behind 3|2|7|1.
    record.setPrivilege(9, 2);
    record.setEmailAddress(QStringLiteral("p@q.nl"));
    QStringList expected = sent;
    expected[R::Id] = QStringLiteral("13");
    expected[R::MaxStation] = QStringLiteral("2000");
    expected[R::Latitude] = QStringLiteral("51.500000");
    expected[R::Privileges] = QStringLiteral("3|2|7|1|9|2");
    expected[R::EmailAddress] = QStringLiteral("p@q.nl");
    QCOMPARE(record.plainText(), fields(expected));
}

// toString() enciphers the joined text in one piece. Deciphering it with the Settings cipher
// therefore gives all fields at once, separators included.
void tst_UserRecordData::travelsEncipheredAsAWhole()
{
    UserRecordData record;
    QVERIFY(record.fromPlainText(fields(fullFields())));
    const QString text = record.toString();
    QVERIFY(!text.contains(QLatin1String("Geheim")));
    QCOMPARE(CipherKeys::cipher(CipherRole::Settings).decryptToString(text), fields(fullFields()));
    UserRecordData read;
    QVERIFY(read.fromString(text));
    QCOMPARE(read.plainText(), fields(fullFields()));
    // Text that was not enciphered is refused with false, and so is plain text one field short of
    // the minimum.
    QVERIFY(!read.fromString(QStringLiteral("not enciphered")));
    QVERIFY(
        !read.fromPlainText(fields(fullFields().mid(0, UserRecordData::minimumFieldCount - 1))));
}

void tst_UserRecordData::shortTextsAreFilledUpToEveryField()
{
    // An older server's text: what it holds comes back, the later fields take their defaults.
    const QStringList older = fullFields().mid(0, UserRecordData::minimumFieldCount);
    UserRecordData record;
    QVERIFY(record.fromPlainText(fields(older)));
    const QStringList written = record.plainText().split(QLatin1Char(';'));
    QCOMPARE(written.size(), UserRecordData::fieldCount);
    // The filling up must not alter the fields that were sent.
    QCOMPARE(written.mid(0, older.size()), older);
    // The defaults are not simply empty: this field starts at 0 and the trend days at 1. An empty
    // trend days field that was sent does stay empty, as the round trip rows show.
    QCOMPARE(written.at(UserRecordData::StationInfoPositions), QStringLiteral("0"));
    QCOMPARE(written.at(UserRecordData::DefaultTrendDays), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(tst_UserRecordData)
#include "tst_userrecorddata.moc"
