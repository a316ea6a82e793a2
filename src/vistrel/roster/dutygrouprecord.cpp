// Copyright (c) Vistrel developers
#include "roster/dutygrouprecord.h"

#include "records/fieldjoiner.h"

#include <QStringList>

namespace {

// Reaches as far as NameField (index 3), so a first section of at least four fields yields number,
// codes, colour and name.
constexpr int minimumGroupFields = 4;
constexpr int groupFields = 7;
constexpr char recordName[] = QT_TRANSLATE_NOOP("records", "duty group");

const QChar sectionSeparator = QLatin1Char('$');
const QChar listSeparator = QLatin1Char('#');
const QChar fieldSeparator = QLatin1Char('|');
// toText never writes this one; it is replaced or refused like the others because it would split
// the list that group texts travel in.
const QChar groupSeparator = QLatin1Char(';');

// Where the fields of the group section stand.
enum GroupField {
    // The order is the text format itself: toText builds its list in this order and fromText reads
    // by these indexes, so change both together.
    GroupNumberField,
    AlarmCodesField,
    ColorField,
    NameField,
    RegionsField,
    UrgenciesField,
    StandByField
};

// Swaps one character for one, so "A|B#1" becomes "A_B_1". fromText cannot undo this, and "A|B"
// and "A#B" end up alike.
QString sanitisedName(QString name)
{
    const QChar underscore = QLatin1Char('_');
    for (const QChar separator : {fieldSeparator, groupSeparator, sectionSeparator, listSeparator})
        name.replace(separator, underscore);
    return name;
}

/// The first separator a text holds, or a null QChar.
QChar heldSeparator(const QString &text)
{
    // Searches by kind, not by position: "a;b$c" answers "$".
    for (const QChar separator :
         {sectionSeparator, listSeparator, fieldSeparator, groupSeparator}) {
        if (text.contains(separator))
            return separator;
    }
    return {};
}

// True means the text holds a separator and toText must give up; `errorMessage` may be null, and
// is left untouched when the text passes.
bool refuse(const QString &text, const char *fieldName, QString *errorMessage)
{
    const QChar separator = heldSeparator(text);
    if (separator.isNull())
        return false;
    if (errorMessage)
        *errorMessage = records::refusalMessage(recordName, fieldName,
                                                QLatin1Char('"') + separator + QLatin1Char('"'));
    return true;
}

// fromText picks these fields out by index 0 to 7, so their order must not change.
QString memberText(const DutyGroupMember &member)
{
    const QVector<int> fields = {member.entryId,  member.userId,   member.groupId,
                                 member.spare,    member.position, member.interval,
                                 member.attempts, member.channels};
    QStringList texts;
    for (const int field : fields)
        texts.append(QString::number(field));
    return texts.join(fieldSeparator);
}

} // namespace

bool DutyGroupRecord::holdsSeparator(const QString &text)
{
    return !heldSeparator(text).isNull();
}

QString DutyGroupRecord::toText(QString *errorMessage) const
{
    QStringList codes;
    for (const QByteArray &code : alarmCodes) {
        // fromText skips empty list items, so an empty code could not be read back anyway.
        if (code.isEmpty())
            continue;
        const QString codeText = QString::fromLatin1(code);
        if (refuse(codeText, QT_TRANSLATE_NOOP("records", "alarm code"), errorMessage))
            return {};
        codes.append(codeText);
    }
    if (refuse(colorText, QT_TRANSLATE_NOOP("records", "colour"), errorMessage))
        return {};

    QStringList regionTexts;
    for (const int region : regions) {
        if (region > 0)
            regionTexts.append(QString::number(region));
    }
    const QStringList group = {
        QString::number(id),
        codes.join(listSeparator),
        colorText,
        sanitisedName(name),
        regionTexts.join(listSeparator),
        QString::number(urgencies),
        standBy ? QStringLiteral("1") : QStringLiteral("0"),
    };

    QStringList times;
    // Starts at 1 because fromText stores the first item at index 1; index 0 is not written.
    for (int index = 1; index < NotifyTimesRecord::fieldCount; ++index)
        times.append(QString::number(notifyTimes.value(index)));

    // The times section stands second even without members, since fromText takes members from the
    // third section on. Its leading "#" yields only an empty list item, which the reader drops.
    QStringList sections = {group.join(fieldSeparator), listSeparator + times.join(fieldSeparator)};
    // Runs in ascending key order but writes each member's own `entryId`, which becomes the key on
    // reading.
    for (const DutyGroupMember &member : members)
        sections.append(memberText(member));
    return sections.join(sectionSeparator);
}

// Example: "7|A1#A2|255,0,0|Night|3#5|12|1" gives id 7, two codes, regions 3 and 5, urgencies 12
// (A and B, 8 + 4) and stand-by on. Numbers that cannot be parsed become 0, and short time or
// member sections are skipped without changing the answer 1.
int DutyGroupRecord::fromText(const QString &text)
{
    if (text.isEmpty())
        return -1;
    const QStringList sections = text.split(sectionSeparator);
    const QStringList fields = sections.constFirst().split(fieldSeparator);
    if (fields.size() < minimumGroupFields)
        return -1;

    id = fields.at(GroupNumberField).toInt();
    colorText = fields.at(ColorField);
    name = fields.at(NameField);
    const QStringList codes = fields.at(AlarmCodesField).split(listSeparator, Qt::SkipEmptyParts);
    for (const QString &code : codes)
        alarmCodes.append(code.toLatin1());
    // With four to six fields, regions, urgencies and stand-by all keep their defaults, even if a
    // regions field is present.
    if (fields.size() >= groupFields) {
        urgencies = qint16(fields.at(UrgenciesField).toInt());
        standBy = fields.at(StandByField).toInt() > 0;
        // An empty field splits into one empty text, which converts to 0 and is dropped by the
        // check below.
        const QStringList regionTexts = fields.at(RegionsField).split(listSeparator);
        for (const QString &regionText : regionTexts) {
            const int region = regionText.toInt();
            if (region > 0)
                regions.append(region);
        }
    }

    // A text of one section reads its notify times from that section again, as the server's
    // own reader does; such an item never has the 14 fields.
    const QString timesSection = sections.value(1, text);
    const QStringList timeItems = timesSection.split(listSeparator, Qt::SkipEmptyParts);
    for (const QString &item : timeItems) {
        const QStringList times = item.split(fieldSeparator);
        if (times.size() < NotifyTimesRecord::timeCount)
            continue;
        // Starting afresh for each complete item lets the last one win; the group number is set
        // after the reset, which would otherwise discard it.
        notifyTimes = NotifyTimesRecord();
        notifyTimes.setGroupId(id);
        for (int index = 0; index < NotifyTimesRecord::timeCount; ++index)
            notifyTimes.setValue(index + 1, times.at(index).toInt());
    }

    for (int index = 2; index < sections.size(); ++index) {
        const QStringList memberFields = sections.at(index).split(fieldSeparator);
        if (memberFields.size() < DutyGroupMember::fieldCount)
            continue;
        DutyGroupMember member;
        member.entryId = memberFields.at(0).toInt();
        member.userId = memberFields.at(1).toInt();
        member.groupId = memberFields.at(2).toInt();
        member.spare = memberFields.at(3).toInt();
        member.position = memberFields.at(4).toInt();
        member.interval = memberFields.at(5).toInt();
        member.attempts = memberFields.at(6).toInt();
        member.channels = qint16(memberFields.at(7).toInt());
        // A repeated entry number replaces the earlier member.
        members.insert(member.entryId, member);
    }
    return 1;
}

// Order counts for regions and alarm codes: 3, 5 differs from 5, 3. A record reread from its own
// text can differ from the source, for instance when its name held a separator.
bool DutyGroupRecord::operator==(const DutyGroupRecord &other) const
{
    return id == other.id && standBy == other.standBy && urgencies == other.urgencies &&
           name == other.name && colorText == other.colorText && members == other.members &&
           notifyTimes == other.notifyTimes && regions == other.regions &&
           alarmCodes == other.alarmCodes;
}
