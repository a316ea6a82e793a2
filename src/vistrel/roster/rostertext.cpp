// Copyright (c) Vistrel developers
// The duty roster answers read into the window's tables, and the texts the window sends.
#include "roster/rostertext.h"

#include <algorithm>
#include <limits>

// Translates between the roster's delimited texts and the tables the caller passes in, and keeps
// no state of its own. The text readers split at ";" or "|", pass over what does not fit in shape
// or index, and store the rest. Month texts are raw bytes in which a separator can also be a duty,
// so their records are measured from the head first and split only as a fallback. The writers
// build records from the same tables, and two helpers shift alarm program rows without changing
// the table's length. Members should be read after the users, because their colours are looked up
// at that moment.
QVector<QStringList> emptyAlarmCodes()
{
    QStringList record;
    record.reserve(roster::alarmCodeFields);
    for (int field = 0; field < roster::alarmCodeFields; ++field)
        record.append(QString());
    return QVector<QStringList>(roster::alarmCodeCount, record);
}

namespace {

// Field 0 is the slot and field 1 the mode; members start at field 2 and have 24 places before the
// extra number at 26, and the name closes the record at 27. Reader and writer both rely on this
// layout.
constexpr int groupRecordFields = 28;
constexpr int memberFieldsFrom = 2;
constexpr int extraField = 26;
constexpr int groupNameField = 27;
constexpr int memberRecordFields = 3;
constexpr int programRecordFields = 5;
constexpr int textBase = 10;
constexpr int slotDigits = 2;
constexpr int countDigits = 4;
constexpr int lastAlarmCodeField = 34;
constexpr int monthDigits = 6;
const QChar rosterRecordSeparator = QLatin1Char(';');
const QChar rosterFieldSeparator = QLatin1Char('|');

int fieldNumber(const QString &text)
{
    return text.toInt(nullptr, textBase); // an unreadable number counts as 0
}

bool isAsciiDigit(char byte)
{
    // Bytes of 128 and above fall outside this range whether char is signed or not.
    return byte >= '0' && byte <= '9';
}

/// The older reading of one month-text record: split at "G" into exactly two parts; the key
/// is six bytes of the first and two of the second, the text what follows the second's second
/// "|". Only used where the record's structure does not fit.
void readSplitRecord(const QByteArray &record, QMap<QString, QByteArray> &monthTexts)
{
    // A data byte of 71 is a "G" too and gives a third part, so such a record is dropped here
    // rather than cut short.
    const QList<QByteArray> parts = record.split('G');
    if (parts.size() != 2)
        return;
    const QByteArray &tail = parts.at(1);
    const int first = tail.indexOf('|');
    const int second = first < 0 ? -1 : tail.indexOf('|', first + 1);
    if (second < 0)
        return;
    // "202402|DG05.txt|1392|..." splits into "202402|D" and "05.txt|1392|...", which gives the key
    // "20240205", the same form monthKey builds.
    const QString key = QString::fromLatin1(parts.at(0).left(monthDigits) + tail.left(slotDigits));
    monthTexts.insert(key, tail.mid(second + 1));
}

/// Where a record's data ends when it is `length` bytes long: at the end or at a ";".
bool endsAt(const QByteArray &payload, qint64 end)
{
    // The end is 64 bits wide so that a large count cannot overflow it, and the size is compared
    // first, so the cast to int and the byte access happen only inside the payload.
    return end <= payload.size() && (end == payload.size() || payload.at(int(end)) == ';');
}

/// Reads the structured head "yyyyMM|DGnn.txt|count|" at `pos`; false when it is not there.
bool readHead(const QByteArray &payload, int pos, QString *key, QDate *month, qint64 *count,
              int *dataStart)
{
    static const QByteArray fileTail = QByteArrayLiteral(".txt|");
    // In "202402|DG05.txt|1392|" the slot stands at 9, ".txt|" at 11, the count at 16 and the data
    // at 21, all counted from pos.
    constexpr int slotAt = monthDigits + 3; // after "yyyyMM|DG"
    constexpr int fileTailAt = slotAt + slotDigits;
    constexpr int countAt = fileTailAt + 5;
    // One count digit and its "|" must still fit, 18 bytes in all. This also covers the unchecked
    // head[] reads below.
    if (payload.size() - pos < countAt + 2)
        return false;
    const char *head = payload.constData() + pos;
    for (int i = 0; i < monthDigits; ++i) {
        if (!isAsciiDigit(head[i]))
            return false;
    }
    if (head[monthDigits] != '|' || head[monthDigits + 1] != 'D' || head[monthDigits + 2] != 'G' ||
        !isAsciiDigit(head[slotAt]) || !isAsciiDigit(head[slotAt + 1]) ||
        payload.mid(pos + fileTailAt, fileTail.size()) != fileTail)
        return false;
    int p = pos + countAt;
    qint64 value = 0;
    constexpr int maxCountDigits = 9;
    // Nine digits at most keep the value within an int. With a tenth digit the loop stops on that
    // digit instead of on "|", and the head is refused.
    while (p < payload.size() && isAsciiDigit(payload.at(p)) && p - pos - countAt < maxCountDigits) {
        value = value * textBase + (payload.at(p) - '0');
        ++p;
    }
    if (p == pos + countAt || p >= payload.size() || payload.at(p) != '|')
        return false;
    // The outputs are set only after every check has passed. The month can still be invalid, as
    // "202413" would be, so the caller has to test it.
    const QByteArray monthText = payload.mid(pos, monthDigits);
    *month = QDate::fromString(QString::fromLatin1(monthText), QStringLiteral("yyyyMM"));
    *key = QString::fromLatin1(monthText + payload.mid(pos + slotAt, slotDigits));
    *count = value;
    *dataStart = p + 1;
    return true;
}

} // namespace

namespace rostertext {

// The result has to match the keys readMonthTexts stores, or a month that was read would not be
// found again: February 2024 and slot 5 give "20240205".
QString monthKey(const QDate &month, int slot)
{
    return month.toString(QStringLiteral("yyyyMM")) +
           QStringLiteral("%1").arg(slot, slotDigits, textBase, QLatin1Char('0'));
}

int monthSlots(const QDate &month)
{
    // A February of 29 days has 29 × 48 = 1392 slots. An invalid date has no days and gives 0.
    return month.daysInMonth() * roster::slotsPerDay;
}

// Updates the slots in place: a slot the answer does not mention keeps its content.
void readDutyGroups(const QString &text, RosterTables &tables)
{
    const QStringList records = text.split(rosterRecordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(rosterFieldSeparator);
        // split gives at least one part even for an empty record, so field 0 exists.
        const int slot = fieldNumber(fields.at(0));
        if (slot < 0 || slot > roster::lastGroupSlot)
            continue; // no such slot: a negative one would write before the table
        DutyGroupSlot &group = tables.dutyGroups[slot];
        if (fields.size() == groupRecordFields) {
            group.mode = fieldNumber(fields.at(1));
            for (int place = 0; place < roster::memberPlaces; ++place) {
                const QString &member = fields.at(memberFieldsFrom + place);
                // An empty field means "unchanged", not "nobody": the place keeps the member it
                // held.
                if (!member.isEmpty())
                    group.members[size_t(place)] = fieldNumber(member);
            }
            if (!fields.at(extraField).isEmpty())
                group.extra = fieldNumber(fields.at(extraField));
            const QString &name = fields.at(groupNameField);
            group.name = name.isEmpty() ? QStringLiteral("No groupname") : name;
        } else if (fields.size() == 1) {
            // Only the name changes here; mode, members and extra stay as they were.
            group.name = QStringLiteral("No access");
        } else {
            continue;
        }
        // allGroupsText takes a code above 0 as the sign of a filled slot. Both accepted kinds of
        // record reach this line.
        group.code = slot + roster::groupCodeBase;
        tables.groupSlotByName.insert(group.name, qint16(slot));
    }
}

void readMembers(const QString &text, RosterTables &tables)
{
    // Unlike the duty groups, the members are replaced as a whole, so an empty answer leaves the
    // table empty.
    tables.rosterMembers.clear();
    const QStringList records = text.split(rosterRecordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(rosterFieldSeparator);
        if (fields.size() < memberRecordFields)
            continue;
        const int member = fieldNumber(fields.at(1));
        if (member < 0 || member >= roster::memberLimit)
            continue;
        const int userId = fieldNumber(fields.at(0));
        // The colour is copied into the member now. Users read later do not recolour it until the
        // members are read again.
        const auto user = tables.rosterUsers.constFind(quint16(userId));
        const bool known = userId >= 0 && user != tables.rosterUsers.cend();
        tables.rosterMembers.insert(
            quint16(member), RosterMember{fields.at(2),
                                          known ? user->colour : QStringLiteral("#000000"), member});
    }
}

void readAlarmCodes(const QString &text, QVector<QStringList> &alarmCodes)
{
    const QStringList records = text.split(rosterRecordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(rosterFieldSeparator);
        if (fields.size() != roster::alarmCodeFields)
            continue;
        const int code = fieldNumber(fields.at(0));
        if (code < 0 || code >= alarmCodes.size())
            continue;
        QStringList &stored = alarmCodes[code];
        // The caller's row may be shorter than a full record, so it is filled up before the loop
        // below writes by index.
        while (stored.size() < roster::alarmCodeFields)
            stored.append(QString());
        for (int field = 0; field < roster::alarmCodeFields; ++field) {
            if (!fields.at(field).isEmpty())
                stored[field] = fields.at(field);
        }
    }
}

void readAlarmProgram(const QString &text, QVector<AlarmProgramLine> &program)
{
    int row = 0;
    const QStringList records = text.split(rosterRecordSeparator);
    for (const QString &record : records) {
        if (row >= program.size())
            break;
        const QStringList f = record.split(rosterFieldSeparator);
        if (f.size() < programRecordFields)
            continue;
        // The row moves on only for an accepted record, so a short one leaves no gap. Rows after
        // the last accepted record keep their content.
        program[row++] = AlarmProgramLine{f.at(0), f.at(1), f.at(2), f.at(3), f.at(4)};
    }
}

void readMonthTexts(const QByteArray &payload, QMap<QString, QByteArray> &monthTexts)
{
    int pos = 0;
    while (pos < payload.size()) {
        QString key;
        QDate month;
        qint64 count = 0;
        int dataStart = 0;
        if (readHead(payload, pos, &key, &month, &count, &dataStart)) {
            // An invalid month gets -1 rather than the 0 monthSlots would give, since 0 could pass
            // as a real length. Only the count can then measure the record.
            const qint64 monthLength = month.isValid() ? monthSlots(month) : -1;
            qint64 length = -1;
            // The calendar length is tried before the stated count, and either is believed only if
            // the payload ends there or has a ";" at that place. A ";" among the duties therefore
            // does not end the record early.
            if (monthLength >= 0 && endsAt(payload, dataStart + monthLength))
                length = monthLength;
            else if (endsAt(payload, dataStart + count))
                length = count;
            if (length >= 0) {
                monthTexts.insert(key, payload.mid(dataStart, int(length)));
                // Steps over the ";" as well. After the last record pos lies one past the size,
                // which ends the loop.
                pos = int(dataStart + length) + 1;
                continue;
            }
        }
        // Reached when the head is absent or neither length fits: the record is then taken to end
        // at the next ";".
        int end = payload.indexOf(';', pos);
        if (end < 0)
            end = payload.size();
        readSplitRecord(payload.mid(pos, end - pos), monthTexts);
        pos = end + 1;
    }
}

void readUsers(const QString &text, QMap<quint16, RosterUser> &users)
{
    const QStringList records = text.split(rosterRecordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(rosterFieldSeparator);
        if (fields.size() < memberRecordFields)
            continue;
        bool ok = false;
        // fieldNumber is not used here, because an unreadable id would become user 0; with the ok
        // flag the record is skipped instead. Ids above 65535 do not fit the key.
        const int id = fields.at(0).toInt(&ok, textBase);
        if (!ok || id < 0 || id > std::numeric_limits<quint16>::max())
            continue;
        RosterUser user;
        user.id = id;
        user.name = fields.at(1);
        // An empty colour leaves the default that RosterUser starts with.
        if (!fields.at(2).isEmpty())
            user.colour = fields.at(2);
        users.insert(quint16(id), user);
    }
}

void readDutyRosterEntries(const QString &text, QMap<QString, DutyRosterEntry> &entries)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(rosterFieldSeparator);
    for (const QString &part : parts) {
        DutyRosterEntry entry;
        // Entries are added to those already present, and a repeated number replaces the earlier
        // entry. The keys are text, so the map orders "10" before "2".
        if (entry.fromString(part) && entry.number() > 0)
            entries.insert(QString::number(entry.number()), entry);
    }
}

namespace {

QString emptyGroupRecord(int slot)
{
    // The slot followed by 27 separators makes 28 fields, all but the first empty.
    return QString::number(slot) + QString(groupRecordFields - 1, rosterFieldSeparator);
}

QString groupRecord(const DutyGroupSlot &group, int slot)
{
    QString text = QString::number(slot) + rosterFieldSeparator + QString::number(group.mode) +
                   rosterFieldSeparator;
    // Negative numbers go out as 0. Each place is written, so the fields after the members keep
    // their positions.
    for (const int member : group.members)
        text += QString::number(std::max(member, 0)) + rosterFieldSeparator;
    // The name field is written also when empty: the reader drops records of 27 fields.
    text += QString::number(std::max(group.extra, 0)) + rosterFieldSeparator + group.name;
    return text;
}

} // namespace

QString allGroupsText(const QVector<DutyGroupSlot> &groups)
{
    QString text;
    for (int slot = roster::firstGroupSlot; slot <= roster::lastGroupSlot && slot < groups.size();
         ++slot) {
        const DutyGroupSlot &group = groups.at(slot);
        text += (group.code > 0 ? groupRecord(group, slot) : emptyGroupRecord(slot)) +
                rosterRecordSeparator;
    }
    return text;
}

QString groupText(const QVector<DutyGroupSlot> &groups, int slot, bool keep)
{
    // The range test comes before the table access, so a slot outside the table also gives an
    // empty record bearing its number.
    if (!keep || slot < 0 || slot >= groups.size())
        return emptyGroupRecord(slot);
    return groupRecord(groups.at(slot), slot);
}

QByteArray monthUpload(const QString &month, int slot, int count, const QByteArray &data)
{
    // Padding only widens: a count of 96 becomes "0096", while one of five digits would stay
    // whole. February 2024 in slot 5 starts "202402|DG05.txt|1392|".
    const QString head = month + QStringLiteral("|DG") +
                         QStringLiteral("%1").arg(slot, slotDigits, textBase, QLatin1Char('0')) +
                         QStringLiteral(".txt|") +
                         QStringLiteral("%1").arg(count, countDigits, textBase, QLatin1Char('0')) +
                         rosterFieldSeparator;
    // The data is joined as bytes, without passing through QString, so zero bytes and member
    // numbers above 127 arrive unchanged.
    return head.toLatin1() + data;
}

QString alarmCodeText(int code, const QStringList &fields)
{
    QString text = QString::number(code) + rosterFieldSeparator + QString::number(code) + rosterFieldSeparator;
    // value() gives an empty text past the end of a short list. With the code written twice this
    // makes 35 fields, each followed by "|"; the four closing bars bring it to 39 separators and
    // so 40 fields.
    for (int field = 2; field <= lastAlarmCodeField; ++field)
        text += fields.value(field) + rosterFieldSeparator;
    return text + QStringLiteral("||||");
}

QString alarmProgramText(const QVector<AlarmProgramLine> &program)
{
    QString text;
    // Only a size hint for reserve: 1000 rows ask for 16000 characters, and longer rows still make
    // the text grow.
    constexpr int typicalRecord = 16;
    text.reserve(program.size() * typicalRecord);
    for (const AlarmProgramLine &line : program) {
        if (line.code.isEmpty()) {
            text += QStringLiteral("; | | | ");
            continue;
        }
        if (!text.isEmpty())
            text += rosterRecordSeparator;
        text += line.code + rosterFieldSeparator + line.condition + rosterFieldSeparator + line.trueAction +
                rosterFieldSeparator + line.falseAction;
    }
    return text;
}

void insertProgramRow(QVector<AlarmProgramLine> &program, int row)
{
    if (row < 0 || row >= program.size())
        return;
    // Runs from the bottom up so that each row is read before it is overwritten; from the top
    // down, the content of `row` would spread to all rows below it.
    for (int i = program.size() - 1; i > row; --i)
        program[i] = program.at(i - 1);
    program[row] = AlarmProgramLine{QStringLiteral("OK"), {}, {}, {}, {}};
}

void deleteProgramRow(QVector<AlarmProgramLine> &program, int row)
{
    if (row < 0 || row >= program.size())
        return;
    // Runs from the top down for the same reason. Deleting row 0 of A, B, C leaves B, C, C.
    for (int i = row; i + 1 < program.size(); ++i)
        program[i] = program.at(i + 1);
}

} // namespace rostertext
