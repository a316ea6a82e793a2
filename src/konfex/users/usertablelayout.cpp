// Copyright (c) Vistrel developers
#include "users/usertablelayout.h"

#include "core/fieldcheck.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace konfex {

namespace {

// The index is the column number, so the order must stay that of the Column enum. An extra text
// fails to compile, but a forgotten one only leaves a null pointer at the end. The macro merely
// marks the texts for translation; headerText translates them when asked.
const char *const fixedHeaderTexts[UserTableLayout::FixedColumnCount] = {
    "SORT COLUMN",
    QT_TRANSLATE_NOOP("UserEditor", "USER NAME"),
    QT_TRANSLATE_NOOP("UserEditor", "USER LEVEL"),
    QT_TRANSLATE_NOOP("UserEditor", "USER KIND"),
    QT_TRANSLATE_NOOP("UserEditor", "USER TYPE"),
    QT_TRANSLATE_NOOP("UserEditor", "FOLLOW USERTYPE SETTINGS"),
    QT_TRANSLATE_NOOP("UserEditor", "SHOW MAP"),
    QT_TRANSLATE_NOOP("UserEditor", "SHOW TREEVIEW"),
    QT_TRANSLATE_NOOP("UserEditor", "SHOW STATUSINFO"),
    QT_TRANSLATE_NOOP("UserEditor", "SHOW ALARMBAR"),
    QT_TRANSLATE_NOOP("UserEditor", "SHOW STATIONGRAPH"),
    QT_TRANSLATE_NOOP("UserEditor", "LATITUDE"),
    QT_TRANSLATE_NOOP("UserEditor", "LONGITUDE"),
    QT_TRANSLATE_NOOP("UserEditor", "ZOOMLEVEL"),
    QT_TRANSLATE_NOOP("UserEditor", "MIN STATIONRANGE"),
    QT_TRANSLATE_NOOP("UserEditor", "MAX STATIONRANGE"),
    QT_TRANSLATE_NOOP("UserEditor", "AUTOLOAD"),
    QT_TRANSLATE_NOOP("UserEditor", "USERSKIN"),
    QT_TRANSLATE_NOOP("UserEditor", "LANGUAGE"),
    QT_TRANSLATE_NOOP("UserEditor", "FIRSTNAME"),
    QT_TRANSLATE_NOOP("UserEditor", "LASTNAME"),
    QT_TRANSLATE_NOOP("UserEditor", "TELEPHONE NUMBER"),
    QT_TRANSLATE_NOOP("UserEditor", "EMAILADDRESS"),
    QT_TRANSLATE_NOOP("UserEditor", "PAGING TYPE"),
    QT_TRANSLATE_NOOP("UserEditor", "RETRIES"),
    QT_TRANSLATE_NOOP("UserEditor", "INTERVAL"),
    QT_TRANSLATE_NOOP("UserEditor", "ALARMCODE"),
    QT_TRANSLATE_NOOP("UserEditor", "LOGOFF TIMEOUT"),
    QT_TRANSLATE_NOOP("UserEditor", "LOGOFF INACTIVITY"),
    QT_TRANSLATE_NOOP("UserEditor", "ZRD USER"),
    QT_TRANSLATE_NOOP("UserEditor", "WMS LAYERS"),
    QT_TRANSLATE_NOOP("UserEditor", "DUTYROSTER COLOR"),
};

// Unchecked is the empty text, not "0", so an empty cell and an unchecked one are the same thing.
QString layoutCheck(bool on)
{
    return on ? UserTableLayout::checkedText() : QString();
}

// Only the exact checked text counts. "Yes" would read as unchecked here, so typed or loaded words
// must first go through checkCellOf.
bool layoutIsChecked(const QString &cell)
{
    return cell == UserTableLayout::checkedText();
}

// Numbers in cells are read as the table shows them: decimal, C locale; anything else is 0.
int layoutNumber(const QString &cell)
{
    // A text that does not fit an int also gives 0: " 12 " reads as 12, "12a" and "3000000000" as
    // 0.
    return cell.trimmed().toInt();
}

QString coordinateText(double value)
{
    // Zero stands for no coordinate and shows as empty. Six decimals are shown, so 52.1234567
    // becomes "52.123457", and reading that text back would alter the record.
    return value == 0.0 ? QString() : QString::asprintf("%f", value);
}

} // namespace

UserTableLayout::UserTableLayout(QVector<Group> groups, QVector<Action> actions,
                                 QMap<quint16, UserAccountType> accountTypes)
    : m_groups(std::move(groups))
    , m_actions(std::move(actions))
    , m_accountTypes(std::move(accountTypes))
{
    // The group positions are made from m_groups, so this must come after the lists are in place.
    prepareTexts();
}

// Prepares what cellsOf needs for each row. The words are kept in the language in force at
// construction, while defaultText and choices translate at each call, so a layout has to be made
// anew after a change of language.
void UserTableLayout::prepareTexts()
{
    m_groupPositions.clear();
    // The key is stored as decimal text because the records list their groups as texts. If two
    // groups had the same key, the later position would replace the earlier.
    for (int i = 0; i < m_groups.size(); ++i)
        m_groupPositions.insert(QString::number(m_groups.at(i).key), i);
    // Two bits, read and write, give the four levels 0 to 3.
    for (int level = 0; level < 4; ++level)
        m_levelTexts[level] = levelText(level);
    m_pagingTexts = pagingTypeTexts();
}

// Decides how a cell is checked in rule. Fixed columns are told apart by number, the others by the
// range they lie in. The sort column and a number outside the table count as text.
UserTableLayout::Kind UserTableLayout::kind(int column) const
{
    switch (column) {
    case FollowColumn:
    case ShowMapColumn:
    case ShowTreeviewColumn:
    case ShowStatusInfoColumn:
    case ShowAlarmBarColumn:
    case ShowStationGraphColumn:
    case LogOffInactivityColumn:
        return Kind::Check;
    case TypeColumn:
    case PagingTypeColumn:
        return Kind::Choice;
    default:
        break;
    }
    if (isGroupColumn(column))
        return Kind::Check;
    if (isActionColumn(column))
        return Kind::Choice;
    return Kind::Text;
}

QString UserTableLayout::headerText(int column) const
{
    // The sort column's header is the one fixed text that is not translated.
    if (column == SortColumn)
        return QString::fromLatin1(fixedHeaderTexts[SortColumn]);
    if (column > SortColumn && column < FixedColumnCount)
        return tr(fixedHeaderTexts[column]);
    // The names of groups and actions are shown as given. With three groups, column 33 is the
    // group at position 1 and column 35 the action at position 0.
    if (isGroupColumn(column))
        return m_groups.at(column - firstGroupColumn()).name;
    if (isActionColumn(column))
        return m_actions.at(column - firstActionColumn()).name;
    return {};
}

QVector<QString> UserTableLayout::cellsFrom(const UserTableLayout &from,
                                            const QVector<QString> &cells,
                                            QVector<QString> base) const
{
    // A base of another size cannot be indexed by this layout's columns, so the row starts from
    // the defaults instead.
    if (base.size() != columnCount())
        base = emptyCells();
    // Cells that do not fit their own layout cannot be told apart by column, so none of them is
    // taken.
    if (cells.size() != from.columnCount())
        return base;
    for (int column = 0; column < FixedColumnCount; ++column)
        base[column] = cells.at(column);
    // A renamed type is still the row's choice.
    const quint16 type = from.accountTypeNumber(cells.at(TypeColumn));
    // The old name is turned into its number by the old layout and back into a name by this one:
    // if type 5 went from "Guard" to "Watch", the cell now says "Watch". An unknown or unlisted
    // type keeps the old text copied above.
    if (type != 0 && m_accountTypes.contains(type))
        base[TypeColumn] = accountTypeName(type);
    for (int i = 0; i < from.m_groups.size(); ++i) {
        // Positions may differ between the layouts, so the key decides: group 7 can be in column
        // 33 there and in column 32 here. A group that is gone here loses its cell.
        const int at = m_groupPositions.value(QString::number(from.m_groups.at(i).key), -1);
        if (at >= 0)
            base[firstGroupColumn() + at] = cells.at(from.firstGroupColumn() + i);
    }
    for (int i = 0; i < from.m_actions.size(); ++i) {
        const quint16 id = from.m_actions.at(i).id;
        // Actions are matched by id in the same way, so a renamed or moved action keeps its level.
        const auto found = std::find_if(m_actions.cbegin(), m_actions.cend(),
                                        [id](const Action &action) { return action.id == id; });
        if (found != m_actions.cend())
            base[firstActionColumn() + int(found - m_actions.cbegin())] =
                cells.at(from.firstActionColumn() + i);
    }
    return base;
}

// Order counts, because the lists are compared position by position: the same groups in another
// order do not show the same. Lists of different length are unequal, as std::equal is given both
// ends.
bool UserTableLayout::showsTheSame(const UserTableLayout &other) const
{
    const auto sameGroup = [](const Group &a, const Group &b) {
        return a.key == b.key && a.name == b.name;
    };
    const auto sameAction = [](const Action &a, const Action &b) {
        return a.id == b.id && a.name == b.name;
    };
    return std::equal(m_groups.cbegin(), m_groups.cend(), other.m_groups.cbegin(),
                      other.m_groups.cend(), sameGroup) &&
           std::equal(m_actions.cbegin(), m_actions.cend(), other.m_actions.cbegin(),
                      other.m_actions.cend(), sameAction) &&
           m_accountTypes == other.m_accountTypes;
}

QStringList UserTableLayout::headerTexts() const
{
    QStringList texts;
    texts.reserve(columnCount());
    // The sort key is left out, so the text at index 0 belongs to column 1, the user name.
    for (int column = NameColumn; column < columnCount(); ++column)
        texts.append(headerText(column));
    return texts;
}

QString UserTableLayout::defaultText(int column) const
{
    // The same word as accountTypeName gives for a missing type, so an emptied cell looks like
    // that of a user without a known type.
    if (column == TypeColumn)
        return tr("Unknown");
    if (column == PagingTypeColumn)
        return pagingTypeTexts().value(0);
    // A level cell falls back to "N", not to nothing. readCells skips an empty level, whereas "N"
    // takes the right away.
    if (isActionColumn(column))
        return levelText(0);
    return {};
}

QVector<QString> UserTableLayout::emptyCells() const
{
    QVector<QString> cells(columnCount());
    // The sort cell needs its own value, since defaultText has only an empty text for it, which
    // would sort first instead of last.
    cells[SortColumn] = emptySortKey();
    for (int column = NameColumn; column < cells.size(); ++column)
        cells[column] = defaultText(column);
    return cells;
}

// Upper case makes the order blind to case: "anna" and "Anna" both sort as "ANNA".
QString UserTableLayout::sortKeyOf(const QString &name)
{
    return name.isEmpty() ? emptySortKey() : name.toUpper();
}

// Builds a whole row in column order. Several values are simplified on the way, which is why
// readChangedCells exists to write back only what was edited.
QVector<QString> UserTableLayout::cellsOf(const UserRecord &record) const
{
    QVector<QString> cells(columnCount());
    cells[SortColumn] = sortKeyOf(record.name());
    // A user without a name shows the sort filler as the name too; readCells turns it back into an
    // empty name.
    cells[NameColumn] = record.name().isEmpty() ? emptySortKey() : record.name();
    cells[LevelColumn] = QString::number(record.userLevel());
    cells[KindColumn] = QString::number(record.area());
    cells[TypeColumn] = accountTypeName(record.accountType());
    cells[FollowColumn] = layoutCheck(record.followAccountType());
    // Any value from 1 up shows as checked, so 1 and 2 look alike in these four columns.
    cells[ShowMapColumn] = layoutCheck(record.showMap() >= 1);
    cells[ShowTreeviewColumn] = layoutCheck(record.showTreeview() >= 1);
    cells[ShowStatusInfoColumn] = layoutCheck(record.showStatusInfo() >= 1);
    cells[ShowAlarmBarColumn] = layoutCheck(record.showAlarmBar() >= 1);
    cells[ShowStationGraphColumn] = layoutCheck(record.showStationGraph());
    cells[LatitudeColumn] = coordinateText(record.latitude());
    cells[LongitudeColumn] = coordinateText(record.longitude());
    // A zoom level below 1 is shown as nothing, and nothing reads back as 0.
    cells[ZoomLevelColumn] =
        record.zoomLevel() < 1 ? QString() : QString::number(record.zoomLevel());
    cells[MinStationColumn] = QString::number(record.minStation());
    cells[MaxStationColumn] = QString::number(record.maxStation());
    cells[AutoLoadColumn] = record.autoLoadPicture();
    cells[SkinColumn] = record.skin();
    cells[LanguageColumn] = record.language();
    cells[FirstNameColumn] = record.firstName();
    cells[LastNameColumn] = record.lastName();
    cells[TelephoneColumn] = record.telephoneNumber();
    cells[EmailColumn] = record.emailAddress();
    // A paging type outside the listed ones shows as "None".
    cells[PagingTypeColumn] = m_pagingTexts.value(record.pagingType(), m_pagingTexts.value(0));
    cells[RetriesColumn] = QString::number(record.pagingRetries());
    cells[IntervalColumn] = QString::number(record.pagingInterval());
    cells[AlarmCodeColumn] = record.alarmCode();
    cells[LogOffTimeoutColumn] = QString::number(record.autoLogOffMinutes());
    cells[LogOffInactivityColumn] = layoutCheck(record.autoLogOffAfterLastAction());
    cells[ZrdUserColumn] = record.zrdUser();
    cells[WmsLayersColumn] = record.wmsLayers();
    cells[DutyRosterColorColumn] = record.dutyRosterColor();
    int column = firstGroupColumn();
    // A user is in few groups: look each of them up, instead of every group in the user's list.
    for (int i = 0; i < m_groups.size(); ++i)
        cells[column + i] = QString();
    // A membership in a group that this layout does not list has no cell and is passed over; it
    // stays in the record.
    for (const QString &member : record.groupList()) {
        const auto at = m_groupPositions.constFind(member);
        if (at != m_groupPositions.cend())
            cells[column + at.value()] = checkedText();
    }
    // Moves from the first group column to the first action column.
    column += m_groups.size();
    const QMap<int, int> &privileges = record.privileges();
    // The mask keeps the index within the four prepared texts: a stored 6 shows as level 2, "W". A
    // privilege the record lacks counts as 0, "N".
    for (const Action &action : m_actions)
        cells[column++] = m_levelTexts[privileges.value(action.id) & 3];
    return cells;
}

// Without a row to compare with, each cell counts as changed.
void UserTableLayout::readCells(const QVector<QString> &cells, UserRecord &record) const
{
    readCells(cells, nullptr, record);
}

void UserTableLayout::readChangedCells(const QVector<QString> &cells,
                                       const QVector<QString> &before, UserRecord &record) const
{
    // An earlier row that is too short cannot be compared column by column. All cells are read
    // instead, and then an unchecked group is not removed.
    if (before.size() < columnCount())
        return readCells(cells, record);
    readCells(cells, &before, record);
}

// A cell that still shows what `before` showed leaves its field as the record has it: the
// table cannot show every value (an unknown account type, a map setting of 2, more decimals),
// and reading its text back would change what nobody touched.
void UserTableLayout::readCells(const QVector<QString> &cells, const QVector<QString> *before,
                                UserRecord &record) const
{
    // A row with too few cells leaves the record wholly untouched, never half read.
    if (cells.size() < columnCount())
        return;
    // The single test that all the readers below go through. The earlier row may be indexed freely
    // because readChangedCells has checked its size.
    const auto changed = [&cells, before](int column) {
        return !before || cells.at(column) != before->at(column);
    };
    // The three helpers differ only in how a cell is turned into a value. The setter runs at once
    // and only for a changed cell, so capturing locals by reference is fine.
    const auto number = [&](int column, const std::function<void(int)> &set) {
        if (changed(column))
            set(layoutNumber(cells.at(column)));
    };
    const auto check = [&](int column, const std::function<void(bool)> &set) {
        if (changed(column))
            set(layoutIsChecked(cells.at(column)));
    };
    const auto text = [&](int column, const std::function<void(const QString &)> &set) {
        if (changed(column))
            set(cells.at(column));
    };
    text(NameColumn, [&record](const QString &name) {
        record.setName(name == emptySortKey() ? QString() : name);
    });
    number(LevelColumn, [&record](int level) { record.setUserLevel(level); });
    number(KindColumn, [&record](int area) { record.setArea(area); });
    // A name that no account type has is stored as type 0.
    text(TypeColumn, [&](const QString &type) { record.setAccountType(accountTypeNumber(type)); });
    check(FollowColumn, [&record](bool on) { record.setFollowAccountType(on); });
    // A check cell can bring back only 0 or 1, so a stored 2 survives only as long as the cell is
    // not changed.
    check(ShowMapColumn, [&record](bool on) { record.setShowMap(on ? 1 : 0); });
    check(ShowTreeviewColumn, [&record](bool on) { record.setShowTreeview(on ? 1 : 0); });
    check(ShowStatusInfoColumn, [&record](bool on) { record.setShowStatusInfo(on ? 1 : 0); });
    check(ShowAlarmBarColumn, [&record](bool on) { record.setShowAlarmBar(on ? 1 : 0); });
    check(ShowStationGraphColumn, [&record](bool on) { record.setShowStationGraph(on); });
    // A text that gives no decimal value is stored as 0.
    text(LatitudeColumn, [&record](const QString &value) {
        record.setLatitude(fieldcheck::decimalValue(value).value_or(0.0));
    });
    text(LongitudeColumn, [&record](const QString &value) {
        record.setLongitude(fieldcheck::decimalValue(value).value_or(0.0));
    });
    number(ZoomLevelColumn, [&record](int level) { record.setZoomLevel(level); });
    // Lowest and highest share one setter, so each passes the other's present value along. When
    // both cells changed, the second call already finds the new lowest. The cast keeps 16 bits,
    // making 4464 of 70000, which is why rule ends these columns at 65535.
    number(MinStationColumn,
           [&record](int lowest) { record.setStationRange(quint16(lowest), record.maxStation()); });
    number(MaxStationColumn, [&record](int highest) {
        record.setStationRange(record.minStation(), quint16(highest));
    });
    text(AutoLoadColumn, [&record](const QString &value) { record.setAutoLoadPicture(value); });
    text(SkinColumn, [&record](const QString &value) { record.setSkin(value); });
    text(LanguageColumn, [&record](const QString &value) { record.setLanguage(value); });
    text(FirstNameColumn, [&record](const QString &value) { record.setFirstName(value); });
    text(LastNameColumn, [&record](const QString &value) { record.setLastName(value); });
    text(TelephoneColumn, [&record](const QString &value) { record.setTelephoneNumber(value); });
    text(EmailColumn, [&record](const QString &value) { record.setEmailAddress(value); });
    text(PagingTypeColumn,
         [&record](const QString &value) { record.setPagingType(pagingTypeNumber(value)); });
    number(RetriesColumn, [&record](int retries) { record.setPagingRetries(retries); });
    number(IntervalColumn, [&record](int interval) { record.setPagingInterval(interval); });
    text(AlarmCodeColumn, [&record](const QString &value) { record.setAlarmCode(value); });
    number(LogOffTimeoutColumn, [&record](int minutes) { record.setAutoLogOffMinutes(minutes); });
    check(LogOffInactivityColumn, [&record](bool on) { record.setAutoLogOffAfterLastAction(on); });
    text(ZrdUserColumn, [&record](const QString &value) { record.setZrdUser(value); });
    text(WmsLayersColumn, [&record](const QString &value) { record.setWmsLayers(value); });
    text(DutyRosterColorColumn,
         [&record](const QString &value) { record.setDutyRosterColor(value); });
    int column = firstGroupColumn();
    // The cells are read in the order in which cellsOf placed them, and the counter ends on the
    // first action column.
    for (const Group &group : m_groups) {
        const QString key = QString::number(group.key);
        check(column++, [&record, &key, before](bool on) {
            // An unchecked cell removes the group only when there is an earlier row, for then the
            // change shows that it was checked before. In a full read it may merely mean that the
            // row says nothing about the group.
            if (on)
                record.addGroup(key);
            else if (before)
                record.removeGroup(key);
        });
    }
    for (const Action &action : m_actions) {
        const QString &level = cells.at(column);
        // An empty level says nothing and leaves the privilege alone, while "N" sets it to 0.
        if (!level.isEmpty() && changed(column))
            record.setPrivilege(action.id, levelOf(level));
        // The column moves on for a skipped cell as well, or the following levels would go to the
        // wrong actions.
        ++column;
    }
}

// Sorts a text into yes, no or no answer. " ja " gives yes, an empty text gives no, and "maybe"
// returns false without touching the caller's flag.
bool UserTableLayout::readCheckAnswer(const QString &text, bool *checked)
{
    // A file follows the language of the program that wrote it; the programs run in English
    // or in Dutch, and either reads the other's files.
    const QString answer = text.trimmed();
    const auto isOneOf = [&answer](std::initializer_list<QString> words) {
        return std::any_of(words.begin(), words.end(), [&answer](const QString &word) {
            return answer.compare(word, Qt::CaseInsensitive) == 0;
        });
    };
    bool yes = false;
    // The translated word is tried along with the fixed English and Dutch ones, so a file reads
    // the same whatever language is now in use.
    if (isOneOf({tr("Yes"), QStringLiteral("Yes"), QStringLiteral("Ja")}))
        yes = true;
    else if (!answer.isEmpty() && !isOneOf({tr("No"), QStringLiteral("No"), QStringLiteral("Nee")}))
        return false;
    if (checked)
        *checked = yes;
    return true;
}

// "Ja" becomes "1" and "nee" becomes empty. "1" is not among the answers but comes back as it is,
// so a cell that is already checked stays checked.
QString UserTableLayout::checkCellOf(const QString &text)
{
    bool checked = false;
    if (!readCheckAnswer(text, &checked))
        return text;
    return checked ? checkedText() : QString();
}

fieldcheck::Rule UserTableLayout::rule(int column) const
{
    using fieldcheck::Rule;
    // The limits are held in 64 bits so that the ends of the int range can be given as they are.
    constexpr qint64 lowestInt = std::numeric_limits<int>::min();
    constexpr qint64 highestInt = std::numeric_limits<int>::max();
    constexpr qint64 highestStation = std::numeric_limits<quint16>::max();
    constexpr double highestLatitude = 90;
    constexpr double highestLongitude = 180;
    // What the server's text columns hold.
    constexpr int longestText = 255;
    // The header text names the field in the rule, so a message uses the same words as the table.
    const QString field = headerText(column);
    switch (column) {
    // Level and kind may be negative; the other whole numbers start at 0.
    case LevelColumn:
    case KindColumn:
        return Rule::whole(field, lowestInt, highestInt, false);
    case ZoomLevelColumn:
    case RetriesColumn:
    case IntervalColumn:
    case LogOffTimeoutColumn:
        return Rule::whole(field, 0, highestInt, false);
    case MinStationColumn:
    case MaxStationColumn:
        return Rule::whole(field, 0, highestStation, false);
    // Latitude runs from -90 to 90 and longitude from -180 to 180, so the two cannot share a rule.
    case LatitudeColumn:
        return Rule::decimal(field, -highestLatitude, highestLatitude, false);
    case LongitudeColumn:
        return Rule::decimal(field, -highestLongitude, highestLongitude, false);
    case WmsLayersColumn:
        // The layers are joined with "|".
        return Rule::text(field, longestText, false, QStringLiteral(";"));
    default:
        break;
    }
    // Columns without a rule of their own get one by kind, which also covers the group and action
    // columns, whose numbers are known only at run time.
    switch (kind(column)) {
    case Kind::Check: {
        // Emptied, a check cell is unchecked.
        Rule answer = Rule::flag(field, tr("No"), tr("Yes"));
        answer.required = false;
        return answer;
    }
    case Kind::Choice: {
        // A name the lists lack would go as type 0; a level text not among them as no right.
        QStringList texts;
        // The texts come from choices, so the rule accepts the same words as the cell offers.
        for (const auto &choice : choices(column))
            texts.append(choice.first);
        return Rule::choice(field, texts);
    }
    case Kind::Text:
        break;
    }
    return Rule::text(field, longestText);
}

QString UserTableLayout::typedProblem(int column, const QString &text) const
{
    // The sort key is derived from the name and not typed, so there is nothing to check in it, nor
    // in a column past the last.
    if (column == SortColumn || column >= columnCount())
        return {};
    // The rule chooses the check, but a cell may hold forms that the plain rule does not know,
    // such as "1" for checked or "WR" for a level. Those are let through first, and fieldcheck
    // words the problem for the rest.
    const fieldcheck::Rule typed = rule(column);
    switch (typed.kind) {
    case fieldcheck::Kind::Whole:
    case fieldcheck::Kind::Decimal:
        // Read as the table reads numbers: without the blanks around them.
        return fieldcheck::problem(typed, text.trimmed());
    // The stored "1" has to be tested separately, since readCheckAnswer does not take it for an
    // answer.
    case fieldcheck::Kind::Flag:
        // The cell holds the answer read, or the text the reader took for no answer.
        if (text == checkedText() || readCheckAnswer(text))
            return {};
        return fieldcheck::problem(typed, text);
    case fieldcheck::Kind::Choice:
        // A level passes as its reader takes it ("WR" is "RW"); the type and paging names are
        // looked up in any case.
        if (isActionColumn(column))
            return readsAsLevel(text) ? QString() : fieldcheck::problem(typed, text);
        for (const QString &choice : typed.choices) {
            if (choice.compare(text, Qt::CaseInsensitive) == 0)
                return {};
        }
        return fieldcheck::problem(typed, text);
    default:
        break;
    }
    // The filler of a row without a name is not a typed name; readCells stores it as empty.
    if (column == NameColumn && text == emptySortKey())
        return {};
    return fieldcheck::problem(typed, text);
}

// Each entry pairs a text with the number the record stores. A column that is no choice gives an
// empty list.
QVector<QPair<QString, int>> UserTableLayout::choices(int column) const
{
    QVector<QPair<QString, int>> entries;
    if (column == TypeColumn) {
        // Type 0 is not taken from the list of types but is put in by hand, so that "Unknown" can
        // be chosen.
        entries.append({tr("Unknown"), 0});
        for (auto it = m_accountTypes.cbegin(); it != m_accountTypes.cend(); ++it)
            entries.append({it.value().name(), int(it.key())});
    } else if (column == PagingTypeColumn || isActionColumn(column)) {
        const QMap<int, QString> texts =
            column == PagingTypeColumn ? pagingTypeTexts() : levelTexts();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            entries.append({it.value(), it.key()});
    }
    // Sorting by text mixes the numbers: the English levels come as N, R, RW, W with the values 0,
    // 1, 3, 2. The sort is stable, so account types with the same name stay in ascending number.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return a.first < b.first;
                     });
    return entries;
}

// The loop does not stop at a match, and the map runs in ascending order, so the last match is the
// highest number: with types 3 and 8 both called "Guard", the answer is 8.
quint16 UserTableLayout::accountTypeNumber(const QString &name) const
{
    quint16 number = 0;
    for (auto it = m_accountTypes.cbegin(); it != m_accountTypes.cend(); ++it) {
        if (it.value().name().compare(name, Qt::CaseInsensitive) == 0)
            number = it.key();
    }
    return number;
}

QString UserTableLayout::accountTypeName(quint16 number) const
{
    const auto it = m_accountTypes.constFind(number);
    return it == m_accountTypes.cend() ? tr("Unknown") : it.value().name();
}

// Types that share a name are merged, not chosen between. If type 3 gives privilege 10 level 1 and
// type 8 gives it level 3, the result is 3, and a privilege that only type 3 has is kept.
QMap<int, int> UserTableLayout::accountTypeLevels(const QString &name) const
{
    QMap<int, int> levels;
    for (const UserAccountType &type : m_accountTypes) {
        if (type.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (auto it = type.privileges().cbegin(); it != type.privileges().cend(); ++it)
            levels.insert(it.key(), it.value());
    }
    return levels;
}

QMap<int, QString> UserTableLayout::pagingTypeTexts()
{
    // The numbers are the values stored in the record and must stay as they are; only the words
    // may change with the language.
    return {{0, tr("None")}, {1, tr("Sema")}, {2, tr("SMS")}, {3, tr("Travel")}};
}

// These are the texts a level cell offers, while levelText makes the text it shows. The
// translation of "RW" must therefore be that of "R" followed by that of "W", or a cell would show
// a text missing from its own list.
QMap<int, QString> UserTableLayout::levelTexts()
{
    return {{0, tr("N")}, {1, tr("R")}, {2, tr("W")}, {3, tr("RW")}};
}

// Only the two lowest bits are looked at: 3 gives "RW", and 4 gives "N".
QString UserTableLayout::levelText(int level)
{
    QString text;
    if (level & 1)
        text += tr("R");
    if (level & 2)
        text += tr("W");
    return text.isEmpty() ? tr("N") : text;
}

bool UserTableLayout::readsAsLevel(const QString &text)
{
    if (text.isEmpty() || text == tr("N"))
        return true;
    // Only the letters of the rights, each in the case the table writes it: "rw" would be
    // read as no right at all.
    QString rest = text;
    // All occurrences are removed, so order and repetition do not matter: "WR" and "RRW" leave
    // nothing and pass, "RX" leaves "X" and fails.
    rest.remove(tr("R"));
    rest.remove(tr("W"));
    return rest.isEmpty();
}

// Looks only for the letters and ignores the rest, so "RX" would read as 1; readsAsLevel is there
// to refuse such a text first. The translated words for "R" and "W" must not occur in the one for
// "N", or no right would read as a right.
int UserTableLayout::levelOf(const QString &text)
{
    int level = 0;
    if (text.contains(tr("R")))
        level |= 1;
    if (text.contains(tr("W")))
        level |= 2;
    return level;
}

// "sms" gives 2. A text that matches nothing gives 0, the same number as "None", so the caller
// cannot tell the two apart.
int UserTableLayout::pagingTypeNumber(const QString &text)
{
    int number = 0;
    const QMap<int, QString> texts = pagingTypeTexts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.value().compare(text, Qt::CaseInsensitive) == 0)
            number = it.key();
    }
    return number;
}

} // namespace konfex
