// Copyright (c) Vistrel developers
#include "lists/tagrecord.h"

#include "records/configtag.h"
#include "records/telegram.h"

#include <QMap>
#include <QTest>

namespace {
/// A record with a number and a value in every column, so a shifted column shows.
TagRecord filledTag()
{
    // Field i gets the text v followed by i. The order of the fields is not that of the columns:
    // the subitem is field 2 but stands in column 3 of the line.
    TagRecord tag;
    for (int i = 0; i < TagRecord::fieldCount; ++i)
        tag.setField(TagRecord::Field(i), QStringLiteral("v%1").arg(i));
    // A line whose number is not positive clears the record on reading, so the round trip needs a
    // real number here.
    tag.setRecordNr(QStringLiteral("7"));
    tag.setAlarmFlag({});
    tag.setSetpointFlag({});
    tag.setSpare1({});
    tag.setSpare2({});
    // The telegram texts do not travel in a tag line. Left filled, they would make the record that
    // is read back differ from the one written.
    tag.setTelegramStart({});
    tag.setTelegramLength({});
    tag.setTelegramWhen({});
    return tag;
}

/// A tag line of the server: the record number, then the columns as given by number (1 to 59,
/// the others empty), and the closing 0.
QString serverLine(const QString &recordNumber, const QMap<int, QString> &columns)
{
    // Number and 59 columns make 60 parts, and the closing 0 is part 61. Values go in as they are,
    // so a value with a comma must bring its own quotes.
    QStringList parts{recordNumber};
    for (int column = 1; column < TagRecord::csvColumnCount; ++column)
        parts << columns.value(column);
    return parts.join(QLatin1Char(',')) + QStringLiteral(",0\r\n");
}

// Column i, counted from 0, holds p followed by i + 1: the subitem in column 3 reads p4 and the
// last column, 59, reads p60. There is no line end, as the reader expects none.
QString lineOfParts(int count, const QString &first = QStringLiteral("3"))
{
    QStringList parts{first};
    for (int i = 1; i < count; ++i)
        parts << QStringLiteral("p%1").arg(i + 1);
    return parts.join(QLatin1Char(','));
}
} // namespace

class tst_TagRecord : public QObject
{
    Q_OBJECT
private slots:
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void refusesWhatTheLineCannotCarry_data();
    void refusesWhatTheLineCannotCarry();
    void readsLinesByFieldCount_data();
    void readsLinesByFieldCount();
    void stripsQuotesOfShortParts();
    void flagsStayOutOfClearAssignAndCompare();
    void assignsFromConfigTagAndTelegram();
    void filtersByRole();
    void readsNumbersAsToIntDoes();
    void serverLinesComeBackUnchanged_data();
    void serverLinesComeBackUnchanged();
};

// The columns fall into three kinds: quoted ones that may hold separators, ranges whose decimal
// comma becomes a point, and plain ones written as they are.
void tst_TagRecord::writesAndReadsBack_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");
    // The comma inside the quotes must not split the name. Counted as a separator it would give 62
    // parts, and a line of that length is not read at all.
    QTest::newRow("name with comma quoted") << int(TagRecord::Field::RtuName)
                                             << "Gemaal, Noord" << "\"Gemaal, Noord\""
                                             << "Gemaal, Noord";
    QTest::newRow("description with semicolon quoted")
        << int(TagRecord::Field::Description) << "level;high" << "\"level;high\""
        << "level;high";
    // The only row whose text does not come back as it was stored: 1,5 is written and read as 1.5.
    QTest::newRow("decimal comma as point") << int(TagRecord::Field::HmiMin) << "1,5" << "1.5"
                                            << "1.5";
    QTest::newRow("plain column as stored") << int(TagRecord::Field::Item) << "LT01" << "LT01"
                                            << "LT01";
    QTest::newRow("second data type column") << int(TagRecord::Field::DataType2) << "REAL"
                                             << "REAL" << "REAL";
}

void tst_TagRecord::writesAndReadsBack()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(QString, readBack);
    TagRecord tag = filledTag();
    tag.setField(TagRecord::Field(field), value);
    QString error;
    // The error text is the sign of success or failure, so it is checked before the line is used.
    const QString line = tag.toCsvLine(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(line.endsWith(QLatin1String(",0\r\n")));
    // A value stands between two commas, except in the first column, which has none before it.
    QVERIFY(line.contains(QLatin1Char(',') + written + QLatin1Char(','))
            || line.startsWith(written + QLatin1Char(',')));

    TagRecord read;
    // The last two characters are the line end. What remains has 61 parts, with the closing 0 as
    // the last.
    read.fromCsvLine(line.chopped(2));
    QCOMPARE(read.field(TagRecord::Field(field)), readBack);
    // The whole record is compared, not just the one field, so a value that shifts its neighbours
    // fails too. The field is set to readBack because of the decimal comma.
    TagRecord expected = tag;
    expected.setField(TagRecord::Field(field), readBack);
    QVERIFY(read == expected);
}

// Each kind of column has its own limits. A plain column takes neither separators nor quotes.
void tst_TagRecord::refusesWhatTheLineCannotCarry_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("column");
    QTest::newRow("comma in plain column") << int(TagRecord::Field::Item) << "a,b" << "ITEM";
    QTest::newRow("semicolon in plain column") << int(TagRecord::Field::AlarmCode) << "a;b"
                                               << "ALARMCODE";
    // Quoting covers the comma, but a quote inside the text would end the quoting early.
    QTest::newRow("quote in quoted column") << int(TagRecord::Field::Description)
                                            << "12\" pipe, west" << "DESCRIPTION";
    QTest::newRow("quote in plain column") << int(TagRecord::Field::SubItem) << "x\""
                                           << "SUBITEM";
    // In a range a comma becomes a point, but a semicolon has no such replacement.
    QTest::newRow("semicolon in range column") << int(TagRecord::Field::RtuMax) << "1;2"
                                               << "RTU MAX";
}

void tst_TagRecord::refusesWhatTheLineCannotCarry()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, column);
    TagRecord tag = filledTag();
    tag.setField(TagRecord::Field(field), value);
    QString error;
    // One bad value refuses the whole line, and the empty result must not be sent as a row. The
    // error names the column by its heading.
    QCOMPARE(tag.toCsvLine(&error), QString());
    QVERIFY2(error.contains(column), qPrintable(error));
}

// Lines of 56 to 61 parts are read, while shorter or longer ones leave the record as it was.
// Within that range the first part decides whether the record is filled or cleared.
void tst_TagRecord::readsLinesByFieldCount_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("recordNr");
    QTest::addColumn<QString>("subItem");
    QTest::addColumn<QString>("extra2");
    // The record starts filled: "7", "v2", "v61"; a cleared record loses its telegram texts too.
    QTest::newRow("55 parts: unchanged") << lineOfParts(55) << "7" << "v2" << "v61";
    QTest::newRow("62 parts: unchanged") << lineOfParts(62) << "7" << "v2" << "v61";
    // Columns beyond the end of a short line keep their old value: column 59 is missing here, so
    // v61 stays.
    QTest::newRow("56 parts: later columns kept") << lineOfParts(56) << "3" << "p4" << "v61";
    QTest::newRow("60 parts: all columns") << lineOfParts(60) << "3" << "p4" << "p60";
    QTest::newRow("61 parts: closing ignored") << lineOfParts(61) << "3" << "p4" << "p60";
    // The heading RECORDNR does not read as a number and counts as 0, so it clears the record just
    // as 0 and -4 do.
    QTest::newRow("header line clears") << lineOfParts(61, QStringLiteral("RECORDNR")) << ""
                                        << "" << "";
    QTest::newRow("zero clears") << lineOfParts(61, QStringLiteral("0")) << "" << "" << "";
    QTest::newRow("negative clears") << lineOfParts(61, QStringLiteral("-4")) << "" << "" << "";
}

void tst_TagRecord::readsLinesByFieldCount()
{
    QFETCH(QString, line);
    QFETCH(QString, recordNr);
    QFETCH(QString, subItem);
    QFETCH(QString, extra2);
    TagRecord tag = filledTag();
    // filledTag leaves this empty, so it is set here to tell a cleared record from one that was
    // read or left alone.
    tag.setTelegramWhen(QStringLiteral("on change"));
    tag.fromCsvLine(line);
    QCOMPARE(tag.recordNr(), recordNr);
    QCOMPARE(tag.subItem(), subItem);
    QCOMPARE(tag.extra2(), extra2);
    QCOMPARE(tag.telegramWhen(), recordNr.isEmpty() ? QString() : QStringLiteral("on change"));
}

void tst_TagRecord::stripsQuotesOfShortParts()
{
    // Splitting on plain commas works because none of these parts contains one. The pair of quotes
    // in column 1 is the shortest quoted text and must read as empty.
    QStringList parts = lineOfParts(61).split(QLatin1Char(','));
    parts[1] = QStringLiteral("\"\"");
    // Quotes are removed on reading from the subitem as well, although writing would never put
    // them around that column.
    parts[3] = QStringLiteral("\"x\"");
    TagRecord tag;
    tag.fromCsvLine(parts.join(QLatin1Char(',')));
    QCOMPARE(tag.rtuName(), QString());
    QCOMPARE(tag.subItem(), QStringLiteral("x"));
}

// The two flags are state beside the tag's own data. Only the copy constructor carries them over,
// while assign, clear and the comparison leave them out.
void tst_TagRecord::flagsStayOutOfClearAssignAndCompare()
{
    TagRecord flagged = filledTag();
    flagged.setAlarmFlag(QStringLiteral("alarm"));
    flagged.setSetpointFlag(QStringLiteral("setpoint"));
    QVERIFY(flagged == filledTag());

    const TagRecord copy(flagged);
    QCOMPARE(copy.alarmFlag(), QStringLiteral("alarm"));
    TagRecord assigned;
    // The target started without a flag and still has none, though the description did come
    // across.
    assigned.assign(flagged);
    QCOMPARE(assigned.alarmFlag(), QString());
    QCOMPARE(assigned.description(), flagged.description());

    // Clearing empties the data but keeps the flag. The inequality below therefore comes from the
    // data alone.
    flagged.clear();
    QCOMPARE(flagged.recordNr(), QString());
    QCOMPARE(flagged.setpointFlag(), QStringLiteral("setpoint"));
    QVERIFY(flagged != filledTag());
}

void tst_TagRecord::assignsFromConfigTagAndTelegram()
{
    ConfigTag config;
    config.setRecordNr(12);
    config.setRtuName("Gemaal");
    config.setDescription(QStringLiteral("Niveau kelder"));
    config.setRtuMin(12.346);
    config.setHmiMax(100);
    config.setDecimals(2);
    // The alarm kind alone makes isAlarm true later on, as no central alarm number is set here.
    config.setAlarmKind("alarm");
    config.setExtra2(QStringLiteral("ë"));
    TagRecord tag;
    // A ConfigTag has no telegram texts to give, so this one must survive the assignment.
    tag.setTelegramStart(QStringLiteral("kept"));
    tag.assignFromConfigTag(config);
    QCOMPARE(tag.recordNr(), QStringLiteral("12"));
    QCOMPARE(tag.rtuName(), QStringLiteral("Gemaal"));
    QCOMPARE(tag.rtuMin(), QStringLiteral("12.35"));
    QCOMPARE(tag.hmiMax(), QStringLiteral("100.00"));
    QCOMPARE(tag.decimals(), QStringLiteral("2"));
    QCOMPARE(tag.extra2(), QStringLiteral("ë"));
    QCOMPARE(tag.telegramStart(), QStringLiteral("kept"));
    QVERIFY(tag.isAlarm());
    config.setDecimals(0);
    // The same record is assigned again, so the earlier 12.35 has to be replaced.
    tag.assignFromConfigTag(config);
    QCOMPARE(tag.rtuMin(), QStringLiteral("12"));

    Telegram telegram;
    telegram.setNumber(4);
    telegram.setStart("10");
    telegram.setLength("8");
    telegram.setWhen("hourly");
    TagRecord row;
    // The telegram's number takes the place of the record number. The three texts are then
    // compared joined: 10, 8 and hourly give 108hourly.
    row.assignTelegram(telegram);
    QCOMPARE(row.recordNr(), QStringLiteral("4"));
    QCOMPARE(row.telegramStart() + row.telegramLength() + row.telegramWhen(),
             QStringLiteral("108hourly"));
}

void tst_TagRecord::filtersByRole()
{
    TagRecord tag;
    QVERIFY(!tag.isAlarm() && !tag.isReport() && !tag.isSetpoint() && !tag.hasDatadrumAddress());
    tag.setCentralAlarm(QStringLiteral("1"));
    tag.setReportNr(QStringLiteral("3"));
    // A text that is no number counts as 0, so the tag is not a setpoint until the flag below says
    // so. A number above 0 or the flag is enough on its own.
    tag.setSetpoint(QStringLiteral("x"));
    tag.setDatadrumAddress(QStringLiteral("D1"));
    QVERIFY(tag.isAlarm() && tag.isReport() && !tag.isSetpoint() && tag.hasDatadrumAddress());
    tag.setSetpointFlag(QStringLiteral("setpoint"));
    QVERIFY(tag.isSetpoint());
}

// The texts lie around the edges of a short cut: nine digits, the largest int and one above it,
// eleven digits that still mean 12, signs, blanks and a digit outside ASCII.
void tst_TagRecord::readsNumbersAsToIntDoes()
{
    // Plain digits take a short cut; everything else must still read as QString::toInt().
    const QStringList texts{QString(),
                            QStringLiteral("0"),
                            QStringLiteral("7"),
                            QStringLiteral("0005"),
                            QStringLiteral("999999999"),
                            QStringLiteral("2147483647"),
                            QStringLiteral("2147483648"),
                            QStringLiteral("00000000012"),
                            QStringLiteral("-3"),
                            QStringLiteral("+4"),
                            QStringLiteral(" 12"),
                            QStringLiteral("12 "),
                            QStringLiteral("1X"),
                            QStringLiteral("1.5"),
                            QString(QChar(0x0663))};
    for (const QString &text : texts) {
        TagRecord tag;
        tag.setRecordNr(text);
        tag.setReportNr(text);
        tag.setCentralAlarm(text);
        tag.setSetpoint(text);
        // The expected value comes from toInt itself, so this also holds for text that is no
        // number or does not fit an int, where toInt gives 0.
        QCOMPARE(tag.recordNumber(), text.toInt());
        // The three roles go through the same reading of numbers. No flag is set, so the number
        // alone decides.
        QCOMPARE(tag.isReport(), text.toInt() > 0);
        QCOMPARE(tag.isAlarm(), text.toInt() > 0);
        QCOMPARE(tag.isSetpoint(), text.toInt() > 0);
    }
}

// Lines are kept as text throughout, so nothing may be rounded, padded, shortened or replaced
// because its value is unknown.
void tst_TagRecord::serverLinesComeBackUnchanged_data()
{
    QTest::addColumn<QString>("line");
    QMap<int, QString> every;
    // Column c holds three times c, 15 in column 5 for example, so a column read or written in the
    // wrong place changes the line.
    for (int column = 1; column < TagRecord::csvColumnCount; ++column)
        every.insert(column, QStringLiteral("%1").arg(column * 3));
    // This column is written with quotes, so the line has to bring them to come back the same. Its
    // comma also tests the splitting.
    every[1] = QStringLiteral("\"Gemaal, Noord\"");
    every[13] = QStringLiteral("Peil boezem");
    every[24] = QStringLiteral("m NAP");
    QTest::newRow("every field filled") << serverLine(QStringLiteral("40001"), every);
    // Empty columns must keep their commas, or the line would lose parts.
    QTest::newRow("empty fields") << serverLine(QStringLiteral("12"), {});
    QTest::newRow("unknown codes")
        << serverLine(QStringLiteral("3"), {{4, QStringLiteral("9")},
                                            {31, QStringLiteral("1X")},
                                            {33, QStringLiteral("ZZ-UNKNOWN")},
                                            {48, QStringLiteral("?")},
                                            {49, QStringLiteral("BCD32")}});
    QTest::newRow("long values")
        << serverLine(QStringLiteral("4"), {{13, QString(300, QLatin1Char('d'))},
                                            {58, QString(500, QLatin1Char('e'))},
                                            {59, QString(1000, QLatin1Char('f'))}});
    // Leading zeros would vanish if a value went through a number on the way: 0005 would come back
    // as 5.
    QTest::newRow("leading zeros")
        << serverLine(QStringLiteral("0005"), {{2, QStringLiteral("007")},
                                               {3, QStringLiteral("01")},
                                               {14, QStringLiteral("0040")},
                                               {20, QStringLiteral("02")}});
    // For the same reason -12.500 must keep its zeros and 1e6 its notation. Points are used since
    // a decimal comma would be rewritten.
    QTest::newRow("decimals and negative numbers")
        << serverLine(QStringLiteral("6"), {{16, QStringLiteral("-12.500")},
                                            {17, QStringLiteral("1234567.125")},
                                            {18, QStringLiteral("-0.0001")},
                                            {19, QStringLiteral("1e6")},
                                            {21, QStringLiteral("-3")},
                                            {54, QStringLiteral("-1.5")}});
    QTest::newRow("text outside Latin-1")
        << serverLine(QStringLiteral("7"), {{1, QStringLiteral("Gemaal \u0141\u00f3d\u017a")},
                                            {13, QStringLiteral("Niveau \u2265 NAP")},
                                            {24, QStringLiteral("m\u00b3/h")}});
}

void tst_TagRecord::serverLinesComeBackUnchanged()
{
    QFETCH(QString, line);
    TagRecord tag;
    // The reader gets the line without its line end and ignores the closing 0. The writer adds
    // both again, so the comparison is with the full line.
    tag.fromCsvLine(line.chopped(2));
    QString error;
    QCOMPARE(tag.toCsvLine(&error), line);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Records are plain text data, so no graphical application is needed.
QTEST_GUILESS_MAIN(tst_TagRecord)
#include "tst_tagrecord.moc"
