// Copyright (c) Vistrel developers
#include "demoroster.h"

namespace {

// Builds a duty roster in memory, turns it into the text records the display reads and takes saved
// records back. The constructor fills the groups, two months, the alarm codes and the program;
// tables() joins them with ';' between records and '|' between fields. The save methods check the
// field count or the fixed layout before they take a record, so a later tables() shows the saved
// state. Month data is raw bytes, which the built months fill with a member number or 0.
constexpr int halfHoursPerDay = 48;
// Slot, mode, 24 member places, a "0" and the name make 2 + 24 + 2 = 28, the count saveGroups()
// insists on.
constexpr int groupFields = 28;
constexpr int codeFields = 40;
constexpr int memberPlaces = 24;
constexpr int slotDigits = 2;
constexpr int monthDigits = 6;

/// Roster people besides the demo accounts: id (also the member number), name, colour.
struct RosterPerson
{
    int id;
    const char *name;
    const char *colour;
};
const RosterPerson rosterPeople[] = {
    {1, "admin", "#7f7f7f"},           {2, "operator", "#a0522d"},
    {11, "Anna de Vries", "#e6194b"},  {12, "Bram Jansen", "#3cb44b"},
    {13, "Carla Bakker", "#4363d8"},   {14, "Dirk Visser", "#f58231"},
    {15, "Eva Smit", "#911eb4"},       {16, "Frank Meijer", "#46a0a0"},
};

QString groupRecord(int slot, int mode, const QList<int> &members, const QString &name)
{
    QStringList fields{QString::number(slot), QString::number(mode)};
    // Unused places are written as 0, so the name stays in the last field whatever the number of
    // members.
    for (int place = 0; place < memberPlaces; ++place)
        fields << QString::number(place < members.size() ? members.at(place) : 0);
    fields << QStringLiteral("0") << name;
    return fields.join(QLatin1Char('|'));
}

QString codeRecord(int code, const QString &name, bool weekendOffice, int year)
{
    QStringList fields{QString::number(code), QString::number(code), name};
    for (int day = 1; day <= 7; ++day) {
        const bool office = day <= 5 || weekendOffice;
        fields << (office ? QStringLiteral("08:00") : QStringLiteral("00:00"))
               << (office ? QStringLiteral("16:30") : QStringLiteral("00:00"));
    }
    fields << QStringLiteral("07:00") << QStringLiteral("17:00"); // working week
    fields << QString::number(year) + QStringLiteral("0701")
           << QString::number(year) + QStringLiteral("0831"); // the period: summer
    const QStringList holidays = {QStringLiteral("0101"), QStringLiteral("0427"),
                                  QStringLiteral("0505"), QStringLiteral("1225"),
                                  QStringLiteral("1226")};
    for (int i = 0; i < 10; ++i)
        fields << (i < holidays.size() ? QString::number(year) + holidays.at(i) : QString());
    fields << QStringLiteral("07:30") << QStringLiteral("22:00");
    fields << QStringLiteral("0") << QStringLiteral("0");
    // By now 35 fields are filled (3 + 14 + 2 + 2 + 10 + 2 + 2); five empty ones bring the record
    // to the 40 that saveAlarmCode() accepts.
    while (fields.size() < codeFields)
        fields << QString();
    return fields.join(QLatin1Char('|'));
}

} // namespace

DemoRoster::DemoRoster(const QDate &today)
{
    m_groups.insert(1, groupRecord(1, 1, {11, 12, 13, 14}, QStringLiteral("Storingsdienst")));
    m_groups.insert(2, groupRecord(2, 2, {15, 16}, QStringLiteral("Gemalen Noord")));
    m_groups.insert(3, groupRecord(3, 0, {2}, QStringLiteral("Kantoor")));
    const QDate first(today.year(), today.month(), 1);
    addMonth(first);
    // addMonths() carries over the year, so in December this adds January of the next one.
    addMonth(first.addMonths(1));

    const QStringList names = {
        QStringLiteral("Hoog niveau"),    QStringLiteral("Laag niveau"),
        QStringLiteral("Pompstoring"),    QStringLiteral("Stroomuitval"),
        QStringLiteral("Inbraak"),        QStringLiteral("Communicatie"),
        QStringLiteral("Overstort"),      QStringLiteral("Temperatuur"),
        QStringLiteral("Brand"),          QStringLiteral("Onderhoud")};
    // Codes count from 1, the list from 0; code 9 alone gets office hours at the weekend too.
    for (int code = 1; code <= names.size(); ++code)
        m_codes.insert(code, codeRecord(code, names.at(code - 1), code == 9, today.year()));

    m_program = QStringList{
        QStringLiteral("OK|1|URG4|1001|101"), QStringLiteral("OK|2|URG3|1001|0"),
        QStringLiteral("OK|3|B3|1003|1001"),  QStringLiteral("OK|4|C4|1002|1001"),
        QStringLiteral("NA|9|URG4|1001|0"),   QStringLiteral("OK|5|URG2|0|1003"),
        QStringLiteral("OK|101|A1|1002|102"), QStringLiteral("OK|102|E1|1003|0"),
        QStringLiteral("OK|7|D7|1002|0"),     QStringLiteral("OK|10|URG1|0|0")};
}

void DemoRoster::addMonth(const QDate &month)
{
    // By person: one of four members a week, outside office hours on weekdays.
    QByteArray byPerson(month.daysInMonth() * halfHoursPerDay, char(0));
    // By group: the day shift of alternate weeks.
    QByteArray byGroup(byPerson.size(), char(0));
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const QDate date(month.year(), month.month(), day);
        const int week = date.weekNumber();
        // Week 10 gives 11 + 10 % 4 = 13; the possible results, 11 to 14, are the members of group
        // 1.
        const char member = char(11 + week % 4);
        const bool weekday = date.dayOfWeek() <= 5;
        for (int half = 0; half < halfHoursPerDay; ++half) {
            // Half hour 16 starts at 08:00 and 34 at 17:00, the first one outside office hours
            // again.
            const bool office = weekday && half >= 16 && half < 34;
            // Day 2 at 01:30 is (2 - 1) * 48 + 3 = 51.
            const int index = (day - 1) * halfHoursPerDay + half;
            if (!office)
                byPerson[index] = member;
            // From 07:00 up to 19:00, weekends included; the other half hours stay 0.
            if (half >= 14 && half < 38)
                byGroup[index] = char(week % 2 == 0 ? 15 : 16);
        }
    }
    // saveMonthText() builds the same kind of key, so a saved month replaces the built one:
    // 20240501 is May 2024 by person.
    const QString key = month.toString(QStringLiteral("yyyyMM"));
    m_months.insert(key + QStringLiteral("01"), byPerson);
    m_months.insert(key + QStringLiteral("02"), byGroup);
}

QByteArray DemoRoster::users() const
{
    QStringList records;
    for (const RosterPerson &person : rosterPeople)
        records << QStringLiteral("%1|%2|%3").arg(person.id).arg(QLatin1String(person.name),
                                                             QLatin1String(person.colour));
    return records.join(QLatin1Char(';')).toLatin1();
}

QList<QByteArray> DemoRoster::tables() const
{
    QStringList groups = m_groups.values();
    QStringList members;
    for (const RosterPerson &person : rosterPeople)
        members << QStringLiteral("%1|%1|%2").arg(person.id).arg(QLatin1String(person.name));
    QByteArray months;
    for (auto month = m_months.cbegin(); month != m_months.cend(); ++month) {
        if (!months.isEmpty())
            months += ';';
        const QString key = month.key();
        // Key 20240501 becomes "202405|DG01.txt|1488|" for 31 days of 48 half hours. The size
        // stands ahead of the data because a raw byte may happen to equal a separator.
        months += (key.left(monthDigits) + QStringLiteral("|DG") + key.mid(monthDigits) +
                   QStringLiteral(".txt|") + QString::number(month.value().size()) +
                   QLatin1Char('|'))
                      .toLatin1() +
                  month.value();
    }
    return {groups.join(QLatin1Char(';')).toLatin1(), members.join(QLatin1Char(';')).toLatin1(),
            months, QByteArray(), m_program.join(QLatin1Char(';')).toLatin1(),
            QStringList(m_codes.values()).join(QLatin1Char(';')).toLatin1()};
}

QByteArray DemoRoster::entries() const
{
    QStringList entries;
    for (int number = 1; number <= 2; ++number) {
        // A number, 15 texts and 24 member places make 40 fields. Here ';' parts the fields and
        // '|' the entries, the reverse of tables().
        QStringList fields{QString::number(number)};
        for (int text = 0; text < 15; ++text)
            fields << QStringLiteral("entry %1 text %2").arg(number).arg(text);
        for (int slot = 0; slot < memberPlaces; ++slot)
            fields << QString::number(slot % 3);
        entries << fields.join(QLatin1Char(';'));
    }
    return entries.join(QLatin1Char('|')).toLatin1();
}

void DemoRoster::saveGroups(const QString &text)
{
    for (const QString &record : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QLatin1Char('|'));
        bool ok = false;
        const int slot = fields.value(0).toInt(&ok);
        // A record that does not read is skipped by itself; the others in the text are still
        // saved.
        if (!ok || slot < 0 || fields.size() != groupFields)
            continue;
        // An empty mode or an empty name is what marks a slot as free.
        if (fields.at(1).isEmpty() || fields.last().isEmpty())
            m_groups.remove(slot);
        else
            m_groups.insert(slot, record);
    }
}

bool DemoRoster::saveMonthText(const QByteArray &upload)
{
    // "yyyyMM|DGnn.txt|count|" then the data
    const int countEnd = upload.indexOf('|', monthDigits + 12);
    if (upload.size() < monthDigits + 12 || upload.mid(monthDigits, 3) != "|DG" || countEnd < 0)
        return false;
    // "202405|DG02.txt|..." gives 20240502; the slot digits are those at index 9 and 10.
    const QString key = QString::fromLatin1(upload.left(monthDigits) +
                                            upload.mid(monthDigits + 3, slotDigits));
    m_months.insert(key, upload.mid(countEnd + 1));
    return true;
}

bool DemoRoster::saveAlarmCode(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'));
    bool ok = false;
    const int code = fields.value(0).toInt(&ok);
    if (!ok || fields.size() != codeFields || code < 0 || code > 99)
        return false;
    m_codes.insert(code, text);
    return true;
}

void DemoRoster::saveProgram(const QString &text)
{
    QStringList hidden;
    // The display sends its rows without a marker, so the hidden codes are taken from the old
    // program before it is replaced.
    for (const QString &row : qAsConst(m_program)) {
        if (row.startsWith(QLatin1String("NA|")))
            hidden << row.section(QLatin1Char('|'), 1, 1);
    }
    QStringList program;
    for (const QString &record : text.split(QLatin1Char(';'))) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // An empty text splits into one empty field and is dropped here, which leaves an empty
        // program.
        if (fields.size() != 4)
            continue;
        const QString code = fields.at(0).trimmed();
        const QString marker = hidden.contains(code) ? QStringLiteral("NA") : QStringLiteral("OK");
        // With code 9 hidden, "9|URG4|1001|0" is stored as "NA|9|URG4|1001|0". A record with a
        // blank code becomes a row of five empty fields, so the rows behind it keep their places.
        program << (code.isEmpty() ? QStringLiteral("||||") : marker + QLatin1Char('|') + record);
    }
    m_program = program;
}
