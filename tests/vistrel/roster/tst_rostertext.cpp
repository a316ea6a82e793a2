// Copyright (c) Vistrel developers
#include "roster/rostertext.h"

#include "testtext.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Builds slot, mode, the member places, extra and name, joined by bars. Places beyond the given
// members become empty fields, because value() returns an empty string past the end of the list;
// the record keeps its full length.
QString groupRecordOf(int slot, int mode, const QStringList &members, const QString &extra,
                      const QString &name)
{
    QStringList fields{QString::number(slot), QString::number(mode)};
    for (int place = 0; place < roster::memberPlaces; ++place)
        fields << members.value(place);
    fields << extra << name;
    return fields.join(QLatin1Char('|'));
}

// Takes count apart from data, so that a test can state a count that differs from the number of
// bytes that follow.
QByteArray monthRecord(const char *month, int slot, const QByteArray &data, int count)
{
    return rostertext::monthUpload(QString::fromLatin1(month), slot, count, data);
}

} // namespace

// Each test builds its own tables, hands them to a reader or writer and compares the result. Many
// tables are filled beforehand, to show which old values a reader keeps, overwrites or drops.
class tst_RosterText : public QObject
{
    Q_OBJECT

private slots:
    void readsGroupRecords();
    void skipsGroupRecordsWithoutASlot();
    void readsMembersWithTheirUsersColours();
    void readsAlarmCodesFieldByField();
    void readsAlarmProgramRowsInOrder();
    void readsMonthTextsByTheirStructure();
    void fallsBackToCountAndSplit();
    void readsUsersAndEntries();
    void readsDamagedAnswersWithinBounds();
    void writesGroupTexts();
    void writesMonthUploads();
    void writesAlarmCodeRecord();
    void writesAlarmProgram();
    void insertsAndDeletesProgramRows();
};

void tst_RosterText::readsGroupRecords()
{
    RosterTables tables;
    // Set beforehand to show that empty fields in the record for slot 4 leave these values alone.
    tables.dutyGroups[4].members[0] = 9;
    tables.dutyGroups[4].extra = 3;
    // Three records: a full one, one with empty members, extra and name, and a bare 12, which is a
    // slot number without any further fields and reads as a group without access.
    const QString text = groupRecordOf(7, 1, {s("12"), s("5")}, s("0"), s("Team B")) + s(";") +
                         groupRecordOf(4, 2, {}, QString(), QString()) + s(";12");
    rostertext::readDutyGroups(text, tables);

    const DutyGroupSlot &team = tables.dutyGroups.at(7);
    QCOMPARE(team.name, s("Team B"));
    // The code is 1000 plus the slot: 1007 for slot 7, and 1012 for slot 12 even without access.
    QCOMPARE(team.code, 1007);
    QCOMPARE(team.mode, 1);
    QCOMPARE(team.members[0], 12);
    QCOMPARE(team.members[1], 5);
    QCOMPARE(team.members[2], 0);
    // Empty member and extra fields keep what the slot held; an empty name is named.
    QCOMPARE(tables.dutyGroups.at(4).members[0], 9);
    QCOMPARE(tables.dutyGroups.at(4).extra, 3);
    QCOMPARE(tables.dutyGroups.at(4).name, s("No groupname"));
    QCOMPARE(tables.dutyGroups.at(12).name, s("No access"));
    QCOMPARE(tables.dutyGroups.at(12).code, 1012);
    QCOMPARE(tables.groupSlotByName.value(s("Team B")), qint16(7));
    QCOMPARE(tables.groupSlotByName.value(s("No access")), qint16(12));
}

void tst_RosterText::skipsGroupRecordsWithoutASlot()
{
    RosterTables tables;
    // Slots -3 and 100 lie outside the table. The record 5|1|2 has more than a bare slot but too
    // few fields, so slot 5 is left untouched rather than marked as without access.
    rostertext::readDutyGroups(groupRecordOf(-3, 1, {}, {}, s("Minus")) + s(";100;") +
                                   groupRecordOf(100, 1, {}, {}, s("Far")) + s(";5|1|2"),
                               tables);
    QVERIFY(!tables.groupSlotByName.contains(s("Minus")));
    QVERIFY(!tables.groupSlotByName.contains(s("Far")));
    QCOMPARE(tables.dutyGroups.at(5).code, 0);
    // The trailing empty record is the server's "No access" for slot 0.
    QCOMPARE(tables.dutyGroups.at(0).name, QString());
    // Splitting at the semicolon yields "1" and an empty record, and the empty one lands on slot
    // 0. The text before had no semicolon at its end, so slot 0 stayed unnamed until now.
    rostertext::readDutyGroups(s("1;"), tables);
    QCOMPARE(tables.dutyGroups.at(0).name, s("No access"));
}

void tst_RosterText::readsMembersWithTheirUsersColours()
{
    RosterTables tables;
    // The colour of a member comes from the user named in its first field, so users have to be in
    // the tables before members are read.
    tables.rosterUsers.insert(3, RosterUser{3, s("jan"), s("#ff0000")});
    // Not in the text below, and gone afterwards: the list read replaces the earlier members.
    tables.rosterMembers.insert(200, RosterMember{s("old"), {}, 200});
    // Numbers 255 and -1 are out of range and 3|4 lacks a name, so these three are skipped; 254 is
    // still accepted. User 8 is unknown, which gives Piet black.
    rostertext::readMembers(s("3|1|Jan;8|2|Piet;3|255|Too high;3|-1|Negative;3|4;9|254|Last"),
                            tables);
    QCOMPARE(tables.rosterMembers.keys(), (QList<quint16>{1, 2, 254}));
    QCOMPARE(tables.rosterMembers.value(1).colour, s("#ff0000"));
    QCOMPARE(tables.rosterMembers.value(1).name, s("Jan"));
    QCOMPARE(tables.rosterMembers.value(2).colour, s("#000000"));
    QCOMPARE(tables.rosterMembers.value(254).number, 254);
}

void tst_RosterText::readsAlarmCodesFieldByField()
{
    QVector<QStringList> codes = emptyAlarmCodes();
    // Field 3 is empty in the record below, so this value has to survive the reading, while field
    // 4 is overwritten.
    codes[5][3] = s("07:00");
    QStringList fields(s("5|5|Pumps").split(QLatin1Char('|')));
    while (fields.size() < roster::alarmCodeFields)
        fields << QString();
    fields[4] = s("17:00");
    QStringList far = fields;
    far[0] = s("100");
    // 39 fields are one short of the 40 that alarmCodeText writes. The record is skipped whole, so
    // its name does not reach row 6.
    QStringList shorter = fields.mid(0, 39);
    shorter[0] = s("6");
    rostertext::readAlarmCodes(
        fields.join(QLatin1Char('|')) + s(";") + far.join(QLatin1Char('|')) + s(";") +
            shorter.join(QLatin1Char('|')),
        codes);
    QCOMPARE(codes.at(5).at(2), s("Pumps"));
    QCOMPARE(codes.at(5).at(3), s("07:00"));
    QCOMPARE(codes.at(5).at(4), s("17:00"));
    QCOMPARE(codes.at(6).at(2), QString());
    QCOMPARE(codes.size(), roster::alarmCodeCount);
}

void tst_RosterText::readsAlarmProgramRowsInOrder()
{
    QVector<AlarmProgramLine> program(roster::programRowCount);
    program[3].code = s("kept");
    // Rows are filled in the order of the accepted records, not by a number in them. "short|1" is
    // skipped without using up a row, so A5 lands in row 1; the sixth field of that record does no
    // harm.
    rostertext::readAlarmProgram(s("OK|1|URG1|1001|0;short|1;OK|101|A5|0|0|extra;NA|2|B2|0|0"),
                                 program);
    QCOMPARE(program.at(0).code, s("1"));
    QCOMPARE(program.at(1).condition, s("A5"));
    QCOMPARE(program.at(2).marker, s("NA"));
    QCOMPARE(program.at(3).code, s("kept"));

    QStringList many;
    // 200 records more than the table has rows. The first 1000 are stored, so row 999 holds code
    // 1000, and the table does not grow.
    for (int i = 0; i < 1200; ++i)
        many << s("OK|%1|URG1|0|0").arg(i + 1);
    rostertext::readAlarmProgram(many.join(QLatin1Char(';')), program);
    QCOMPARE(program.size(), roster::programRowCount);
    QCOMPARE(program.at(999).code, s("1000"));
}

void tst_RosterText::readsMonthTextsByTheirStructure()
{
    // Members 59 (";") and 71 ("G") on duty: a plain split at "G" would cut or drop the month.
    QByteArray july(31 * 48, char(0));
    july[0] = char(59);
    july[1] = char(71);
    july[47] = char(254);
    // 29 * 48 = 1392 bytes, though its record below states 1488. The length has to follow from the
    // month: trusting the count would ask for 96 bytes more than the data holds.
    QByteArray february(29 * 48, char(0));
    february[100] = char(71);
    QMap<QString, QByteArray> texts;
    // A key missing from the answer, to show that new months are merged into the map.
    texts.insert(s("20110799"), QByteArray("kept"));
    rostertext::readMonthTexts(monthRecord("201107", 3, july, 1488) + ';' +
                                   monthRecord("201202", 12, february, 1488) + ';',
                               texts);
    // The key is the month followed by the slot in two digits: 201107 and 3 give 20110703.
    QCOMPARE(texts.value(s("20110703")), july);
    QCOMPARE(texts.value(s("20120212")), february);
    QCOMPARE(texts.value(s("20110799")), QByteArray("kept"));
    QCOMPARE(texts.size(), 3);
}

void tst_RosterText::fallsBackToCountAndSplit()
{
    QMap<QString, QByteArray> texts;
    // A short month text ends where its count says; a record without the head is split.
    rostertext::readMonthTexts(monthRecord("201103", 1, QByteArray("\x01\x02\x03", 3), 3) +
                                   ";201104|DG02.txt|x|\x05\x06;garbage",
                               texts);
    QCOMPARE(texts.value(s("20110301")), QByteArray("\x01\x02\x03", 3));
    QCOMPARE(texts.value(s("20110402")), QByteArray("\x05\x06", 2));
    QCOMPARE(texts.size(), 2);
}

void tst_RosterText::readsUsersAndEntries()
{
    QMap<quint16, RosterUser> users;
    // Not in the text and still present afterwards: unlike members, users are merged into what is
    // there.
    users.insert(9, RosterUser{9, s("stays"), s("#010101")});
    // "4|piet|" has three fields, the last one empty, and gets black. "5|two" has only two and is
    // skipped, as is the id x, which is no number.
    rostertext::readUsers(s("3|jan|#00ff00;4|piet|;x|bad|#fff;5|two"), users);
    QCOMPARE(users.keys(), (QList<quint16>{3, 4, 9}));
    QCOMPARE(users.value(3).colour, s("#00ff00"));
    QCOMPARE(users.value(4).colour, s("#000000"));

    QMap<QString, DutyRosterEntry> entries;
    // Here the separators swap roles: semicolons part the fields and bars part the records. An id
    // of 0 and the short record 1;2 are both refused.
    QStringList fields{s("7")};
    for (int i = 0; i < 20; ++i)
        fields << QString::number(i);
    QStringList zero = fields;
    zero[0] = s("0");
    rostertext::readDutyRosterEntries(
        fields.join(QLatin1Char(';')) + s("|") + zero.join(QLatin1Char(';')) + s("|1;2"), entries);
    QCOMPARE(entries.keys(), QStringList{s("7")});
}

void tst_RosterText::readsDamagedAnswersWithinBounds()
{
    // Pieces of real records cut and glued at random: every reader stays within its tables.
    const QByteArray pieces = monthRecord("201102", 7, QByteArray(1392, char(200)), 1392) +
                              ";99|1|2||;-5|x;255|254|a;201113|DG99.txt|99999999999|G;|||;";
    // The fixed seed makes every run cut the same pieces, so a failure can be repeated.
    QRandomGenerator random(42);
    for (int round = 0; round < 500; ++round) {
        QByteArray payload;
        // The upper bound is exclusive: one to seven parts, each of at most 1499 bytes, and
        // shorter where the source ends.
        const int parts = random.bounded(1, 8);
        for (int part = 0; part < parts; ++part) {
            const int from = random.bounded(pieces.size());
            payload += pieces.mid(from, random.bounded(1, 1500));
        }
        RosterTables tables;
        // Latin-1 maps every byte to one character, so no byte is lost or merged. Only the month
        // reader takes the raw bytes.
        const QString text = QString::fromLatin1(payload);
        rostertext::readDutyGroups(text, tables);
        rostertext::readMembers(text, tables);
        rostertext::readAlarmCodes(text, tables.alarmCodes);
        rostertext::readAlarmProgram(text, tables.alarmProgram);
        rostertext::readMonthTexts(payload, tables.monthTexts);
        rostertext::readUsers(text, tables.rosterUsers);
        rostertext::readDutyRosterEntries(text, tables.dutyRosterEntries);
        QCOMPARE(tables.dutyGroups.size(), roster::groupSlotCount);
        QCOMPARE(tables.alarmCodes.size(), roster::alarmCodeCount);
        QCOMPARE(tables.alarmProgram.size(), roster::programRowCount);
        for (const quint16 member : tables.rosterMembers.keys())
            QVERIFY(member < roster::memberLimit);
    }
}

void tst_RosterText::writesGroupTexts()
{
    QVector<DutyGroupSlot> groups(roster::groupSlotCount);
    groups[7].code = 1007;
    groups[7].mode = 1;
    groups[7].members[0] = 12;
    groups[7].members[1] = 5;
    // A negative member is written as 0, so it counts among the 22 zeros of the expected record
    // below.
    groups[7].members[2] = -4;
    groups[7].name = s("Team B");
    groups[8].code = 1008;
    const QString all = rostertext::allGroupsText(groups);
    const QString seven = s("7|1|12|5|") + s("0|").repeated(22) + s("0|Team B");
    // Group 1 has no code, so just its number and empty fields are written. The text begins at
    // slot 1; slot 0 is not sent.
    QVERIFY(all.startsWith(s("1|||||||||||||||||||||||||||;2|")));
    QVERIFY(all.contains(s(";") + seven + s(";")));
    // An empty name still ends the record: 28 fields.
    QVERIFY(all.contains(s(";8|0|") + s("0|").repeated(24) + s("0|;")));
    // Slots 1 to 99 each end with a semicolon, the last one too, and 28 fields need 27 bars.
    QCOMPARE(all.count(QLatin1Char(';')), 99);
    QCOMPARE(all.count(QLatin1Char('|')), 99 * 27);

    QCOMPARE(rostertext::groupText(groups, 7, true), seven);
    // With false the same slot is written as an empty record, although the group still has its
    // code, members and name.
    QCOMPARE(rostertext::groupText(groups, 7, false), s("7|||||||||||||||||||||||||||"));
}

void tst_RosterText::writesMonthUploads()
{
    const QByteArray data(1392, char(4));
    // The count is written as given, not measured: 1488 stands before 1392 bytes.
    const QByteArray upload = rostertext::monthUpload(s("201202"), 3, 1488, data);
    QCOMPARE(upload, QByteArray("201202|DG03.txt|1488|") + data);
    // The count is padded to four digits, and a record without data still ends with its bar.
    QCOMPARE(rostertext::monthUpload(s("201107"), 12, 0, {}), QByteArray("201107|DG12.txt|0000|"));
    QCOMPARE(rostertext::monthKey(QDate(2011, 7, 31), 3), s("20110703"));
    QCOMPARE(rostertext::monthSlots(QDate(2012, 2, 1)), 1392);
}

void tst_RosterText::writesAlarmCodeRecord()
{
    QStringList fields = emptyAlarmCodes().at(0);
    // Fields 0 and 1 both go out as the number passed in, 5, so whatever stands in field 1 is
    // ignored.
    fields[1] = s("stale");
    fields[2] = s("Pumps");
    // Field 36 goes out empty. After the 1 of field 34 come five bars, for the empty fields 35 to
    // 39.
    fields[34] = s("1");
    fields[36] = s("never sent");
    const QString text = rostertext::alarmCodeText(5, fields);
    QVERIFY(text.startsWith(s("5|5|Pumps|")));
    QVERIFY(text.endsWith(s("|1|||||")));
    QCOMPARE(text.count(QLatin1Char('|')), 39);
}

void tst_RosterText::writesAlarmProgram()
{
    QVector<AlarmProgramLine> program(roster::programRowCount);
    // An empty row is written with its semicolon in front, even in row 0, so 1000 empty rows give
    // 1000 semicolons.
    QCOMPARE(rostertext::alarmProgramText(program), s("; | | | ").repeated(1000));
    program[0] = {s("OK"), s("101"), s("A5"), s("1003"), s("0")};
    program[2] = {s("NA"), s("5"), s("URG1"), s("0"), s("101")};
    const QString text = rostertext::alarmProgramText(program);
    // The marker is not sent; a filled row consists of its other four values. A filled row 0 gets
    // no semicolon in front, which leaves 999 in the whole text.
    QVERIFY(text.startsWith(s("101|A5|1003|0; | | | ;5|URG1|0|101; | | | ")));
    QCOMPARE(text.count(QLatin1Char(';')), 999);
}

void tst_RosterText::insertsAndDeletesProgramRows()
{
    QVector<AlarmProgramLine> program(roster::programRowCount);
    for (int row = 0; row < program.size(); ++row)
        program[row].code = QString::number(row);
    // Rows from 1 on move down one place and the old last row drops out: row 999 now holds 998.
    // The new row has only the marker OK.
    rostertext::insertProgramRow(program, 1);
    QCOMPARE(program.at(1), (AlarmProgramLine{s("OK"), {}, {}, {}, {}}));
    QCOMPARE(program.at(2).code, s("1"));
    QCOMPARE(program.at(999).code, s("998"));
    // At the last row there is nothing left to move, so the new row simply takes its place.
    rostertext::insertProgramRow(program, 999);
    QCOMPARE(program.at(999).marker, s("OK"));
    QCOMPARE(program.at(999).code, QString());

    // Rows move up one place, so the OK rows from 1 and 999 arrive at 0 and 998. Row 999 is not
    // cleared and appears twice.
    rostertext::deleteProgramRow(program, 0);
    QCOMPARE(program.at(0).marker, s("OK"));
    QCOMPARE(program.at(998).marker, s("OK"));
    QCOMPARE(program.at(999).marker, s("OK")); // kept until the caller empties it
    // Row numbers just outside the table, on either side, must not change its size.
    rostertext::deleteProgramRow(program, -1);
    rostertext::insertProgramRow(program, 1000);
    QCOMPARE(program.size(), roster::programRowCount);
}

QTEST_GUILESS_MAIN(tst_RosterText)
#include "tst_rostertext.moc"
