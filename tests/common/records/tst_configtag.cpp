// Copyright (c) Vistrel developers
#include "latin1text.h"
#include "records/configtag.h"

#include <QFile>
#include <QTest>

#include <functional>

using TagSetter = std::function<void(ConfigTag &, bool markChange)>;
// QTest keeps column values as variants, so the setter type must be known to the meta-type system
// before the _data functions use it as a column.
Q_DECLARE_METATYPE(TagSetter)

namespace {

// The data lines of the tag file: 61, 57 and 42 fields.
QStringList fixtureLines()
{
    QFile file(QStringLiteral(RECORDS_FIXTURES "/tags.csv"));
    // An unreadable fixture gives an empty list, which the line count check in
    // readsTheThreeLineLengths reports.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The fixture must keep its CRLF line ends. With bare line feeds the file would be a single
    // item, and removing the header would throw away everything.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeFirst(); // header
    // The text after the final line end is an empty item, and it would otherwise count as a data
    // line.
    lines.removeAll(QString());
    return lines;
}

// A tag whose every CSV field holds something, so that a column left unread shows.
ConfigTag filledTag()
{
    ConfigTag tag;
    tag.setRecordNr(99);
    // These four texts lie in the column groups that shorter lines do not reach. A "keep" that
    // survives a load shows that its group was left alone, and one that is gone shows that the
    // group was read.
    tag.setBorderMin("keep");
    tag.setWvkMax("keep");
    tag.setDataType2("keep");
    tag.setExtra2(QStringLiteral("keep"));
    return tag;
}

} // namespace

// The tests cover a tag from its setters through classification, CSV writing and reading, to
// comparison. Many rows carry a TagSetter, a small function that changes a tag, so one test body
// can serve many fields; its second argument says whether the change should be marked in the
// change mask. The CSV tests take real lines from the fixture and alter single columns by index,
// so they depend on the column order.
class tst_ConfigTag : public QObject
{
    Q_OBJECT
private slots:
    void newTagHasTheStartValues();
    void cutsTheLimitedTexts();
    void updateMasksAreSigned16Bit();
    void markingSettersRaiseOnlyTheirBit_data();
    void markingSettersRaiseOnlyTheirBit();
    void copyKeepsMasksAndEveryField();
    void classifiesByTheTagRules_data();
    void classifiesByTheTagRules();
    void csvLineColumns_data();
    void csvLineColumns();
    void readsTheThreeLineLengths();
    void refusesLines_data();
    void refusesLines();
    void readsRangesAndCutsTexts();
    void savedLineLoadsAgain();
    void csvWriterRefusesLineBreaks();
    void compareGoesByTheShownPrecision_data();
    void compareGoesByTheShownPrecision();
    void alarmSuspensionText_data();
    void alarmSuspensionText();
};

void tst_ConfigTag::newTagHasTheStartValues()
{
    const ConfigTag tag;
    // Both update masks start with all sixteen bits set, which reads as -1 in a signed type, while
    // the change mask starts with none.
    QCOMPARE(tag.updateMask1(), qint16(-1));
    QCOMPARE(tag.updateMask2(), qint16(-1));
    QCOMPARE(tag.recordNr(), 0);
    QCOMPARE(tag.changeMask(), quint16(0));
    QCOMPARE(tag.rtuMin(), 0.0);
    QCOMPARE(tag.decimals(), 0);
    QVERIFY(tag.item().empty());
    QVERIFY(tag.description().isEmpty());
    QVERIFY(tag.extra1().isEmpty());
    QVERIFY(!tag.isAlarmTag());
    QVERIFY(!tag.isSetpointTag());
}

void tst_ConfigTag::cutsTheLimitedTexts()
{
    ConfigTag tag;
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // 25 characters go in and the first 20 must remain. The next case has exactly 20 and must come
    // through whole, which puts the limit between 20 and 21.
    tag.setRawRtuValue(twenty + "UVWXY", false);
    QCOMPARE(tag.rawRtuValue(), twenty);
    tag.setHmiValue(twenty, false);
    QCOMPARE(tag.hmiValue(), twenty);
    tag.setHgrValue("1.5", false);
    QCOMPARE(tag.hgrValue(), std::string("1.5"));

    // The text is built from the class constant, so this check follows a change of the limit. The
    // ten digits added below must be cut off and the letters kept.
    const QString fifty = QString(ConfigTag::descriptionLength, QLatin1Char('d'));
    tag.setDescription(fifty + QStringLiteral("0123456789"));
    QCOMPARE(tag.description(), fifty);
    // Other texts take any length.
    const std::string long100(100, 'x');
    tag.setAlarmSuspendedUntil(long100, false);
    QCOMPARE(tag.alarmSuspendedUntil(), long100);
}

void tst_ConfigTag::updateMasksAreSigned16Bit()
{
    ConfigTag tag;
    tag.setUpdateMask1(qint16(0xffff));
    QCOMPARE(tag.updateMask1(), qint16(-1));
    // Widening to int shows the sign: an unsigned mask would give 65535 here, not -1.
    QCOMPARE(int(tag.updateMask1()), -1);
    tag.setUpdateMask2(qint16(0x8000));
    QCOMPARE(int(tag.updateMask2()), -32768);
}

void tst_ConfigTag::markingSettersRaiseOnlyTheirBit_data()
{
    // Each row pairs one marking setter with the single bit it may raise. A new marking setter
    // needs a row here to be covered.
    QTest::addColumn<TagSetter>("set");
    QTest::addColumn<int>("bit");
    QTest::newRow("raw value") << TagSetter([](ConfigTag &t, bool m) { t.setRawRtuValue("1", m); })
                               << int(ConfigTag::rawRtuValueChanged);
    QTest::newRow("hmi value") << TagSetter([](ConfigTag &t, bool m) { t.setHmiValue("1", m); })
                               << int(ConfigTag::hmiValueChanged);
    QTest::newRow("hgr value") << TagSetter([](ConfigTag &t, bool m) { t.setHgrValue("1", m); })
                               << int(ConfigTag::hgrValueChanged);
    QTest::newRow("acknowledged") << TagSetter([](ConfigTag &t, bool m) {
        t.setAlarmAcknowledged(1, m);
    }) << int(ConfigTag::alarmAcknowledgedChanged);
    QTest::newRow("suspended") << TagSetter([](ConfigTag &t, bool m) {
        t.setAlarmSuspendedUntil("20240101", m);
    }) << int(ConfigTag::alarmSuspendedUntilChanged);
    QTest::newRow("priority") << TagSetter([](ConfigTag &t, bool m) { t.setAlarmPriority("2", m); })
                              << int(ConfigTag::alarmPriorityChanged);
    QTest::newRow("setpoint value")
        << TagSetter([](ConfigTag &t, bool m) { t.setSetpointValue("4", m); })
        << int(ConfigTag::setpointValueChanged);
}

void tst_ConfigTag::markingSettersRaiseOnlyTheirBit()
{
    QFETCH(TagSetter, set);
    QFETCH(int, bit);
    ConfigTag tag;
    set(tag, false);
    // With marking off the value is stored but the mask must stay empty.
    QCOMPARE(tag.changeMask(), quint16(0));
    set(tag, true);
    // Comparing the whole mask, not just testing the bit, also catches a setter that raises a
    // neighbour's bit.
    QCOMPARE(int(tag.changeMask()), bit);
    // Bits already raised stay; the record never clears them.
    ConfigTag marked;
    // This starts with another bit already raised, then sets the value once with marking and once
    // without. Neither call may lower a bit. In the "hmi value" row both bits are the same, so the
    // expected mask is that one bit.
    marked.setHmiValue("7", true);
    set(marked, true);
    set(marked, false);
    QCOMPARE(int(marked.changeMask()), bit | ConfigTag::hmiValueChanged);
}

void tst_ConfigTag::copyKeepsMasksAndEveryField()
{
    ConfigTag tag;
    tag.setRecordNr(17);
    tag.setUpdateMask1(3);
    tag.setHmiValue("12.5", true);
    tag.setAlarmPriority("1", true);
    tag.setExtra2(QStringLiteral("help"));
    tag.setRtuMax(4095);

    const ConfigTag copy = tag;
    QCOMPARE(copy.changeMask(), tag.changeMask());
    QCOMPARE(copy.updateMask1(), qint16(3));
    // The second mask was not set on the source, so the copy must show the start value, not 0 and
    // not the first mask.
    QCOMPARE(copy.updateMask2(), qint16(-1));
    QVERIFY(copy == tag);

    ConfigTag assigned;
    assigned = tag;
    QVERIFY(assigned == tag);
    // A difference in one text field has to be enough to make two tags unequal.
    assigned.setUnit("m");
    QVERIFY(assigned != tag);
}

void tst_ConfigTag::classifiesByTheTagRules_data()
{
    QTest::addColumn<TagSetter>("set");
    QTest::addColumn<QString>("kinds");
    // The helper fixes the type of the setter column: a bare lambda has a type of its own and must
    // become a TagSetter before it is streamed into the row.
    const auto row = [](const char *name, TagSetter set, const char *kinds) {
        QTest::newRow(name) << set << QString::fromLatin1(kinds);
    };
    row(
        "plain", [](ConfigTag &, bool) {}, "");
    row(
        "local alarm 1", [](ConfigTag &t, bool) { t.setLocalAlarm("1"); }, "alarm");
    // Flags are read as a leading number: the blank is skipped and reading stops at the letter, so
    // " 3x" counts as 3 and makes an alarm.
    row(
        "central alarm after a blank", [](ConfigTag &t, bool) { t.setCentralAlarm(" 3x"); },
        "alarm");
    // Only a number above 0 makes an alarm: -1 is too low, and "abc" gives no number.
    row(
        "alarm flags -1 and no number",
        [](ConfigTag &t, bool) {
            t.setCentralAlarm("-1");
            t.setLocalAlarm("abc");
        },
        "");
    // The kind decides on its own here, even though the flag says 0.
    row(
        "alarm kind with flags 0",
        [](ConfigTag &t, bool) {
            t.setAlarmKind("alarm");
            t.setCentralAlarm("0");
        },
        "alarm");
    row(
        "setpoint 0", [](ConfigTag &t, bool) { t.setSetpoint("0"); }, "");
    row(
        "setpoint blank 2", [](ConfigTag &t, bool) { t.setSetpoint(" 2"); }, "setpoint");
    row(
        "setpoint +2", [](ConfigTag &t, bool) { t.setSetpoint("+2"); }, "setpoint");
    row(
        "setpoint kind", [](ConfigTag &t, bool) { t.setSetpointKind("setpoint"); }, "setpoint");
    // A report position of "0" does count, unlike a setpoint of "0" above.
    row(
        "report position 0", [](ConfigTag &t, bool) { t.setReportNr("0"); }, "report");
    row(
        "trend address", [](ConfigTag &t, bool) { t.setDatadrumAddress("T1"); }, "trend");
}

void tst_ConfigTag::classifiesByTheTagRules()
{
    QFETCH(TagSetter, set);
    QFETCH(QString, kinds);
    ConfigTag tag;
    set(tag, false);
    // The kinds are collected in a fixed order: alarm, setpoint, report, trend. A row that expects
    // several must list them in this order with single blanks.
    QStringList found;
    if (tag.isAlarmTag())
        found.append(QStringLiteral("alarm"));
    if (tag.isSetpointTag())
        found.append(QStringLiteral("setpoint"));
    if (tag.isInReport())
        found.append(QStringLiteral("report"));
    if (tag.hasTrend())
        found.append(QStringLiteral("trend"));
    QCOMPARE(found.join(QLatin1Char(' ')), kinds);
}

void tst_ConfigTag::csvLineColumns_data()
{
    QTest::addColumn<int>("recordNr");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("recordNrField");
    QTest::addColumn<QString>("rangeFields");
    // The record number is written without its station part: 30012 leaves 12 after division by
    // 10000. The ranges are written with the tag's two decimals.
    QTest::newRow("station number dropped") << 30012 << 2 << "12"
                                            << "1.00,4095.50,-0.25,2.00";
    // 30000 would leave 0, which the reader refuses as a record number, so the full number is
    // written. With no decimals 4095.5 rounds to 4096, and -0.25 becomes -0 with its sign kept.
    QTest::newRow("own number 0 kept whole") << 30000 << 0 << "30000"
                                             << "1,4096,-0,2";
    QTest::newRow("zero") << 0 << 6 << "0"
                          << "1.000000,4095.500000,-0.250000,2.000000";
    // The ranges stop at six decimals even when the tag asks for eight, and a negative record
    // number is written as it is.
    QTest::newRow("negative, 8 decimals") << -1 << 8 << "-1"
                                          << "1.000000,4095.500000,-0.250000,2.000000";
    // A negative number of decimals is treated as 0 when the ranges are formatted.
    QTest::newRow("negative decimals") << 5 << -1 << "5"
                                       << "1,4096,-0,2";
}

void tst_ConfigTag::csvLineColumns()
{
    QFETCH(int, recordNr);
    QFETCH(int, decimals);
    QFETCH(QString, recordNrField);
    QFETCH(QString, rangeFields);

    ConfigTag tag;
    tag.setRecordNr(recordNr);
    tag.setDecimals(decimals);
    tag.setRtuMin(1);
    tag.setRtuMax(4095.5);
    tag.setHmiMin(-0.25);
    tag.setHmiMax(2);
    const QString line = q(ConfigTag::toCsvLine(tag));
    QVERIFY(line.endsWith(QLatin1String(",0\n")));
    // Splitting at each comma is only right because no text of this tag contains one; a quoted
    // comma would shift the indexes below.
    const QStringList fields = line.chopped(1).split(QLatin1Char(','));
    // The line has one field more than the column count: the closing 0 that was checked above.
    QCOMPARE(fields.size(), ConfigTag::csvColumnCount + 1);
    QCOMPARE(fields.at(0), recordNrField);
    // Columns 16 to 19 hold the RTU minimum and maximum, then the HMI minimum and maximum.
    QCOMPARE(fields.mid(16, 4).join(QLatin1Char(',')), rangeFields);
    // The decimals column shows the number as set, 8 or -1 for instance, although the ranges were
    // formatted with the limited one.
    QCOMPARE(fields.at(20), QString::number(decimals));
    QCOMPARE(fields.at(1), QStringLiteral("\"\"")); // RTUNAME is always quoted
}

void tst_ConfigTag::readsTheThreeLineLengths()
{
    const QStringList lines = fixtureLines();
    QCOMPARE(lines.size(), 3);

    ConfigTag full = filledTag();
    QCOMPARE(ConfigTag::fromCsvLine(full, lines.at(0)), 1);
    QCOMPARE(full.recordNr(), 12);
    QCOMPARE(full.rtuName(), std::string("GM-PUMP-07"));
    // The comma belongs to the quoted text and must not start a new column; otherwise the fields
    // after it would be read one place too far.
    QCOMPARE(full.description(), QStringLiteral("Level wet well, sump"));
    QCOMPARE(full.hmiMin(), -0.5);
    QCOMPARE(full.decimals(), 2);
    QCOMPARE(full.referenceAddress(), std::string("REF1"));
    QCOMPARE(full.borderMin(), std::string("0.1"));
    QCOMPARE(full.wvkMax(), std::string("100"));
    QCOMPARE(full.dataType2(), std::string("UINT16"));
    QCOMPARE(full.extra1(), QStringLiteral("extra, one"));
    QCOMPARE(full.extra2(), QStringLiteral("help \"text\""));

    ConfigTag medium = filledTag();
    QCOMPARE(ConfigTag::fromCsvLine(medium, lines.at(1)), 1);
    QCOMPARE(medium.wvkMax(), std::string("100"));
    // The middle length reaches the border columns but not the last group, so these two fields
    // keep what the tag held before.
    QCOMPARE(medium.dataType2(), std::string("keep"));
    QCOMPARE(medium.extra2(), QStringLiteral("keep"));

    ConfigTag shortTag = filledTag();
    QCOMPARE(ConfigTag::fromCsvLine(shortTag, lines.at(2)), 1);
    QCOMPARE(shortTag.recordNr(), 7);
    QCOMPARE(shortTag.subItem(), std::string("PUMP1"));
    QCOMPARE(shortTag.rtuMax(), 16.0); // "'" stands for the default
    // The shortest line ends before the border columns, so both marks survive although the load
    // succeeded.
    QCOMPARE(shortTag.borderMin(), std::string("keep"));
    QCOMPARE(shortTag.wvkMax(), std::string("keep"));

    // 59 fields reach the border columns but not the last group.
    QStringList fields = lines.at(0).split(QLatin1Char(','));
    ConfigTag cut = filledTag();
    const QString line59 =
        QStringList(fields.mid(0, 58) + QStringList(QStringLiteral("0"))).join(QLatin1Char(','));
    QCOMPARE(ConfigTag::fromCsvLine(cut, line59), 1);
    QCOMPARE(cut.wvkMax(), std::string("100"));
    QCOMPARE(cut.dataType2(), std::string("keep"));
}

void tst_ConfigTag::refusesLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    const QString start = QStringLiteral("5,\"RTU\",P1,LEVEL");
    // Builds a line with the wanted number of fields by adding empty ones, so that the count is
    // the only thing wrong with it. A null second argument keeps record number 5.
    const auto padded = [&start](int fieldCount, const QString &first = QString()) {
        QStringList fields = start.split(QLatin1Char(','));
        if (!first.isNull())
            fields[0] = first;
        while (fields.size() < fieldCount)
            fields.append(QString());
        return fields.join(QLatin1Char(','));
    };
    // One field fewer than the shortest fixture line, and in the next row one more than the
    // longest. Both give 0, while 64 fields give -1, so callers can meet two different refusals.
    QTest::newRow("41 fields") << padded(41) << 0;
    QTest::newRow("62 fields") << padded(62) << 0;
    QTest::newRow("64 fields") << padded(64) << -1;
    // The length is acceptable in these two rows, so it is the record number that makes the reader
    // refuse.
    QTest::newRow("record number 0") << padded(42, QStringLiteral("0")) << 0;
    QTest::newRow("record number abc") << padded(42, QStringLiteral("abc")) << 0;
}

void tst_ConfigTag::refusesLines()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    ConfigTag tag = filledTag();
    const ConfigTag before = tag;
    QCOMPARE(ConfigTag::fromCsvLine(tag, line), result);
    // A refused line must leave the tag exactly as it was, so the reader may not store fields
    // before it has accepted the line.
    QVERIFY(tag == before);
}

void tst_ConfigTag::readsRangesAndCutsTexts()
{
    // The shortest fixture line is the base; columns are replaced by index before it is joined
    // again.
    QStringList fields = fixtureLines().at(2).split(QLatin1Char(','));
    fields[13] = QString(60, QLatin1Char('d'));
    // The number is read as far as it goes, so 1.5abc gives 1.5. The empty column 17 gives 0, and
    // the blank before -2e1 is skipped, giving -20.
    fields[16] = QStringLiteral("1.5abc");
    fields[17] = QString();
    fields[18] = QStringLiteral(" -2e1");
    fields[22] = QString(25, QLatin1Char('7'));
    ConfigTag tag;
    QCOMPARE(ConfigTag::fromCsvLine(tag, fields.join(QLatin1Char(','))), 1);
    QCOMPARE(tag.description(), QString(ConfigTag::descriptionLength, QLatin1Char('d')));
    // 25 sevens go in, and what is left must have exactly the permitted length: the limits of the
    // setters hold for loaded lines as well.
    QCOMPARE(tag.hmiValue(), std::string(ConfigTag::valueLength, '7'));
    QCOMPARE(tag.rtuMin(), 1.5);
    QCOMPARE(tag.rtuMax(), 0.0);
    QCOMPARE(tag.hmiMin(), -20.0);
    QCOMPARE(tag.hmiMax(), 16.0);
}

void tst_ConfigTag::savedLineLoadsAgain()
{
    ConfigTag tag;
    QCOMPARE(ConfigTag::fromCsvLine(tag, fixtureLines().at(0)), 1);
    // A comma and a quotation mark inside the texts force the writer to quote and escape, and the
    // reader to undo both.
    tag.setItem("P,1");
    tag.setUnit("m\"");
    // Commas inside quotes count for nothing, however many the texts hold.
    tag.setDescription(QStringLiteral("\"Quoted\", with, many, commas, and \u00e9"));
    // The tag loaded above has two decimals, so the line holds 1234.57 and the loaded number
    // really differs from this one.
    tag.setRtuMin(1234.567);

    const std::string line = ConfigTag::toCsvLine(tag);
    ConfigTag loaded;
    // The writer ends the line with a line feed that the reader is not given, hence the chopped
    // last character.
    QCOMPARE(ConfigTag::fromCsvLine(loaded, q(line).chopped(1)), 1);
    // This is 0 because compare works at the precision shown: both numbers read 1234.57.
    QCOMPARE(ConfigTag::compare(loaded, tag), 0);
    QCOMPARE(loaded.item(), std::string("P,1"));
    QCOMPARE(loaded.unit(), std::string("m\""));
    QCOMPARE(loaded.description(), tag.description());
    // Writing the loaded tag gives the same bytes, so the rounding happens once and repeated
    // saving does not change the line further.
    QCOMPARE(ConfigTag::toCsvLine(loaded), line);
}

void tst_ConfigTag::csvWriterRefusesLineBreaks()
{
    ConfigTag tag;
    tag.setRecordNr(3);
    tag.setDescription(QStringLiteral("two\nlines"));
    QString error;
    // One record is one line, so a line break in a text is refused. The result is empty and the
    // error names the column at fault.
    QVERIFY(ConfigTag::toCsvLine(tag, &error).empty());
    QVERIFY2(error.contains(QLatin1String("DESCRIPTION")), qPrintable(error));
}

void tst_ConfigTag::compareGoesByTheShownPrecision_data()
{
    QTest::addColumn<TagSetter>("change");
    QTest::addColumn<int>("result");
    const auto row = [](const char *name, TagSetter change, int result) {
        QTest::newRow(name) << change << result;
    };
    row(
        "nothing", [](ConfigTag &, bool) {}, 0);
    // At two decimals both 1.000 and 1.004 show as 1.00, so the tags count as equal.
    row(
        "below 2 decimals", [](ConfigTag &t, bool) { t.setRtuMin(1.004); }, 0);
    // With three decimals the edited value shows as 1.004. The changed number of decimals is
    // itself a difference too, as the next row proves.
    row(
        "at 3 decimals",
        [](ConfigTag &t, bool) {
            t.setRtuMin(1.004);
            t.setDecimals(3);
        },
        -1);
    row(
        "decimals", [](ConfigTag &t, bool) { t.setDecimals(1); }, -1);
    row(
        "extra 2", [](ConfigTag &t, bool) { t.setExtra2(QStringLiteral("x")); }, -1);
    row(
        "item case", [](ConfigTag &t, bool) { t.setItem("p1"); }, -1);
    // User, setpoint value and acknowledgement belong to the running state and not to the
    // configuration, so compare must pass over them.
    row(
        "run-time state",
        [](ConfigTag &t, bool m) {
            t.setAlarmUser("jan");
            t.setSetpointValue("4", m);
            t.setAlarmAcknowledged(1, m);
        },
        0);
}

void tst_ConfigTag::compareGoesByTheShownPrecision()
{
    QFETCH(TagSetter, change);
    QFETCH(int, result);
    ConfigTag stored;
    stored.setRecordNr(4);
    stored.setItem("P1");
    stored.setDecimals(2);
    stored.setRtuMin(1.0);
    ConfigTag edited = stored;
    change(edited, true);
    QCOMPARE(ConfigTag::compare(stored, edited), result);
    // Both directions give the same result: -1 means "different", not "smaller". The function can
    // therefore not serve as a sort order.
    QCOMPARE(ConfigTag::compare(edited, stored), result);
}

void tst_ConfigTag::alarmSuspensionText_data()
{
    QTest::addColumn<QString>("until");
    QTest::addColumn<QString>("text");
    const QString start = QStringLiteral("30012|Level high");
    QTest::newRow("not suspended") << QString() << start;
    QTest::newRow("hour form") << "2013050607" << start + QStringLiteral("|2013050607");
    // Minutes and seconds are dropped, not rounded: 07:30:00 becomes hour 07. The accepted forms
    // all end up in the same ten digits.
    QTest::newRow("seconds form") << "20130506073000" << start + QStringLiteral("|2013050607");
    QTest::newRow("iso form") << "2013-05-06 07:30:00" << start + QStringLiteral("|2013050607");
    // In time zones that go from 02:00 to 03:00 on this night, 02:30 does not exist. The hour must
    // still come out as 02, so it may not be shifted by a conversion through local time.
    QTest::newRow("iso form in the spring gap")
        << "2024-03-31 02:30:00" << start + QStringLiteral("|2024033102");
    // Twelve digits match none of the accepted forms. The text is then built without a time, as
    // for a tag that is not suspended, and the same goes for month 13 below.
    QTest::newRow("12 digits") << "201305060730" << start;
    QTest::newRow("month 13") << "2013130607" << start;
}

void tst_ConfigTag::alarmSuspensionText()
{
    QFETCH(QString, until);
    QFETCH(QString, text);
    ConfigTag tag;
    tag.setRecordNr(30012);
    tag.setDescription(QStringLiteral("Level high"));
    tag.setAlarmSuspendedUntil(until.toStdString(), false);
    QCOMPARE(ConfigTag::alarmSuspensionText(tag), text);

    // The bar separates the parts of the text, so a description that holds one is refused with a
    // null string and an error. This runs for each row, and so also when there is no suspension.
    tag.setDescription(QStringLiteral("Level|high"));
    QString error;
    QVERIFY(ConfigTag::alarmSuspensionText(tag, &error).isNull());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ConfigTag)
#include "tst_configtag.moc"
