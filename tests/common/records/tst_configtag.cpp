// Copyright (c) Vistrel developers
#include "records/configtag.h"

#include <QtTest>

#include <functional>

using TagSetter = std::function<void(ConfigTag &, bool markChange)>;
Q_DECLARE_METATYPE(TagSetter)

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
};

void tst_ConfigTag::newTagHasTheStartValues()
{
    const ConfigTag tag;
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
    tag.setRawRtuValue(twenty + "UVWXY", false);
    QCOMPARE(tag.rawRtuValue(), twenty);
    tag.setHmiValue(twenty, false);
    QCOMPARE(tag.hmiValue(), twenty);
    tag.setHgrValue("1.5", false);
    QCOMPARE(tag.hgrValue(), std::string("1.5"));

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
    QCOMPARE(int(tag.updateMask1()), -1);
    tag.setUpdateMask2(qint16(0x8000));
    QCOMPARE(int(tag.updateMask2()), -32768);
}

void tst_ConfigTag::markingSettersRaiseOnlyTheirBit_data()
{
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
    QCOMPARE(tag.changeMask(), quint16(0));
    set(tag, true);
    QCOMPARE(int(tag.changeMask()), bit);
    // Bits already raised stay; the record never clears them.
    ConfigTag marked;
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
    QCOMPARE(copy.updateMask2(), qint16(-1));
    QVERIFY(copy == tag);

    ConfigTag assigned;
    assigned = tag;
    QVERIFY(assigned == tag);
    assigned.setUnit("m");
    QVERIFY(assigned != tag);
}

void tst_ConfigTag::classifiesByTheTagRules_data()
{
    QTest::addColumn<TagSetter>("set");
    QTest::addColumn<QString>("kinds");
    const auto row = [](const char *name, TagSetter set, const char *kinds) {
        QTest::newRow(name) << set << QString::fromLatin1(kinds);
    };
    row(
        "plain", [](ConfigTag &, bool) {}, "");
    row(
        "local alarm 1", [](ConfigTag &t, bool) { t.setLocalAlarm("1"); }, "alarm");
    row(
        "central alarm after a blank", [](ConfigTag &t, bool) { t.setCentralAlarm(" 3x"); },
        "alarm");
    row(
        "alarm flags -1 and no number",
        [](ConfigTag &t, bool) {
            t.setCentralAlarm("-1");
            t.setLocalAlarm("abc");
        },
        "");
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

QTEST_GUILESS_MAIN(tst_ConfigTag)
#include "tst_configtag.moc"
