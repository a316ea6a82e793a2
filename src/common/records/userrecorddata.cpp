// Copyright (c) Vistrel developers
#include "records/userrecorddata.h"

#include "crypto/cipherkeys.h"
#include "records/usertextrules.h"

#include <functional>

namespace {

using Field = UserRecordData::Field;

// Reads a user record from one encrypted text of ";" separated fields and writes it back. Reading
// fills the members and also keeps the fields as sent; writing lays the members over those kept
// fields, so unchanged values and extra fields at the end return as they came. A field's place in
// the text is its Field value in both directions. The list methods keep empty names and exact
// repeats out of the trend, report and group lists.
static_assert(UserRecordData::DefaultTrendDays + 1 == UserRecordData::fieldCount,
              "one number per field");
// fromPlainText checks the size against this minimum once and then reads each field before
// ReportConfigurations without a further check.
static_assert(UserRecordData::ReportConfigurations == UserRecordData::minimumFieldCount,
              "older records end before");

const QChar fieldSeparator = QLatin1Char(';');
const QChar itemSeparator = QLatin1Char('|');
const QString noStationInfoPositions = QStringLiteral("0");
constexpr int doubleDecimals = 6; // as C's "%f"
constexpr int trendDaysWhenEmpty = 1;

QString flagText(bool flag)
{
    return QString::number(flag ? 1 : 0);
}

// Any positive number counts as set, so a sent "2" reads as true; empty or non-numeric text reads
// as false.
bool flagOf(const QString &text)
{
    return text.toInt() > 0;
}

/// The items of a list field: empty items and exact repeats left out.
QStringList itemsOf(const QString &text)
{
    QStringList items;
    for (const QString &item : text.split(itemSeparator)) {
        // The comparison is case-sensitive: "a||b|a|A" gives a, b and A, in the order of first
        // appearance.
        if (!item.isEmpty() && !items.contains(item))
            items.append(item);
    }
    return items;
}

// Starts from an empty map, so the result depends on the given text alone and can be compared with
// the member.
QMap<int, int> privilegesOf(const QString &text)
{
    QMap<int, int> privileges;
    usertext::readPrivileges(text, privileges);
    return privileges;
}

// Used both to read and to write the field. An empty sent text therefore equals the value "0" and
// stays empty.
QString stationInfoPositionsOf(const QString &text)
{
    return text.isEmpty() ? noStationInfoPositions : text;
}

// Only an empty text means 1 day; a sent "0" stays 0.
int trendDaysOf(const QString &text)
{
    return text.isEmpty() ? trendDaysWhenEmpty : text.toInt();
}

/// Builds the fields to write over the fields as sent: a field keeps its sent text while that
/// text reads as the member's value ("0012" for id 12, "70000" for the station number it gave),
/// so nothing the user did not change is rewritten.
class FieldWriter
{
public:
    explicit FieldWriter(const QStringList &sent)
        : m_sent(sent)
        , m_fields(sent)
    {
        // Fills a short or empty record up, so that any Field is a valid index in the methods
        // below. A longer record keeps its extra fields.
        while (m_fields.size() < UserRecordData::fieldCount)
            m_fields.append(QString());
    }

    void text(Field field, const QString &value) { m_fields[field] = value; }
    // T cannot be deduced from the lambdas passed for the std::function parameters, so the callers
    // name it.
    template<typename T>
    void value(Field field, const T &value, const std::function<T(const QString &)> &read,
               const std::function<QString(const T &)> &write)
    {
        // A field the sent text did not reach is always written, whatever its value.
        if (field < m_sent.size() && read(m_sent.at(field)) == value)
            return;
        m_fields[field] = write(value);
    }
    void number(Field field, int value)
    {
        // The parameter hides the method of the same name, hence "this->".
        this->value<int>(
            field, value, [](const QString &text) { return text.toInt(); },
            [](const int &number) { return QString::number(number); });
    }
    // Narrows the sent text just as fromPlainText does: "70000" becomes 70000 - 65536 = 4464,
    // equals the member and stays "70000".
    void shortNumber(Field field, quint16 value)
    {
        this->value<quint16>(
            field, value, [](const QString &text) { return quint16(text.toInt()); },
            [](const quint16 &number) { return QString::number(number); });
    }
    // A sent "52.1" is kept while the value is the same; a changed value is written with six
    // decimals, as "52.200000".
    void real(Field field, double value)
    {
        this->value<double>(
            field, value, [](const QString &text) { return text.toDouble(); },
            [](const double &number) { return QString::number(number, 'f', doubleDecimals); });
    }
    void flag(Field field, bool value) { this->value<bool>(field, value, flagOf, flagText); }
    // Compares the cleaned lists, so a sent "b|a|a" stays as it is while the member holds b, a. A
    // different order counts as a change.
    void list(Field field, const QStringList &items)
    {
        this->value<QStringList>(field, items, itemsOf,
                                 [](const QStringList &list) { return list.join(itemSeparator); });
    }
    QString joined() const { return m_fields.join(fieldSeparator); }

private:
    // A reference, so the caller's list must outlive the writer.
    const QStringList &m_sent;
    QStringList m_fields;
};

} // namespace

// Uses the same cipher role as fromString, which is needed for the text to be read back.
QString UserRecordData::toString() const
{
    return CipherKeys::cipher(CipherRole::Settings).encryptToString(plainText());
}

// Gives false when the decrypted text is empty or has too few fields; the members are then
// unchanged.
bool UserRecordData::fromString(const QString &text)
{
    return fromPlainText(CipherKeys::cipher(CipherRole::Settings).decryptToString(text));
}

QString UserRecordData::plainText() const
{
    // The sent fields are not updated by writing, so each call compares with the record last read.
    FieldWriter w(m_sentFields);
    w.text(Reference, m_reference);
    w.text(Name, m_name);
    w.text(Password, m_password);
    w.number(Id, m_id);
    w.number(UserLevel, m_userLevel);
    w.text(TelephoneNumber, m_telephoneNumber);
    w.text(EmailAddress, m_emailAddress);
    w.number(Area, m_area);
    w.text(AutoLoadPicture, m_autoLoadPicture);
    w.text(Skin, m_skin);
    w.number(ZoomLevel, m_zoomLevel);
    w.number(ShowTreeview, m_showTreeview);
    w.number(ShowAlarmBar, m_showAlarmBar);
    w.number(ShowStatusInfo, m_showStatusInfo);
    w.real(Latitude, m_latitude);
    w.real(Longitude, m_longitude);
    w.shortNumber(MinStation, m_minStation);
    w.shortNumber(MaxStation, m_maxStation);
    w.number(PagingType, m_pagingType);
    w.number(PagingRetries, m_pagingRetries);
    w.number(PagingInterval, m_pagingInterval);
    w.text(AlarmCode, m_alarmCode);
    w.text(FirstName, m_firstName);
    w.text(LastName, m_lastName);
    w.shortNumber(AccountType, m_accountType);
    w.list(TrendConfigurations, m_trendConfigurations);
    // Compared as maps, so the order of the privileges plays no part in whether the sent text is
    // kept.
    w.value<QMap<int, int>>(Privileges, m_privileges, privilegesOf, usertext::privilegesText);
    w.list(GroupReferences, m_groupReferences);
    // Two members share this field. They are compared as a pair, and a change in either rewrites
    // the whole field.
    w.value<std::pair<int, bool>>(
        AutoLogOff, {m_autoLogOffMinutes, m_autoLogOffAfterLastAction},
        [](const QString &text) {
            // Starts as 0 and false.
            std::pair<int, bool> read;
            usertext::readAutoLogOff(text, read.first, read.second);
            return read;
        },
        [](const std::pair<int, bool> &value) {
            return usertext::autoLogOffText(value.first, value.second);
        });
    w.number(ShowMap, m_showMap);
    w.text(ZrdUser, m_zrdUser);
    w.text(ZrdPassword, m_zrdPassword);
    w.text(DutyRosterColor, m_dutyRosterColor);
    w.list(ReportConfigurations, m_reportConfigurations);
    w.text(WmsLayers, m_wmsLayers);
    w.flag(FollowAccountType, m_followAccountType);
    w.text(RoleName, m_roleName);
    w.text(Language, m_language);
    w.flag(ShowStationGraph, m_showStationGraph);
    w.value<QString>(StationInfoPositions, m_stationInfoPositions, stationInfoPositionsOf,
                     stationInfoPositionsOf);
    w.text(HiddenAlarmColumns, m_hiddenAlarmColumns);
    w.text(HiddenEventColumns, m_hiddenEventColumns);
    w.number(DefaultOpenAction, m_defaultOpenAction);
    w.text(NextPersonName, m_nextPersonName);
    w.text(NextPersonPhone, m_nextPersonPhone);
    w.text(PagerNumber, m_pagerNumber);
    w.text(GsmNumber, m_gsmNumber);
    w.value<int>(DefaultTrendDays, m_defaultTrendDays, trendDaysOf,
                 [](const int &days) { return QString::number(days); });
    return w.joined();
}

bool UserRecordData::fromPlainText(const QString &plain)
{
    if (plain.isEmpty())
        return false;
    const QStringList fields = plain.split(fieldSeparator);
    // Both refusals come before the first assignment, so a refused text leaves the record as it
    // was.
    if (fields.size() < minimumFieldCount)
        return false;

    // Kept whole, with any fields past the known ones, for plainText to write over.
    m_sentFields = fields;
    m_reference = fields.at(Reference);
    m_name = fields.at(Name);
    m_password = fields.at(Password);
    m_id = fields.at(Id).toInt();
    m_userLevel = fields.at(UserLevel).toInt();
    m_telephoneNumber = fields.at(TelephoneNumber);
    m_emailAddress = fields.at(EmailAddress);
    m_area = fields.at(Area).toInt();
    m_autoLoadPicture = fields.at(AutoLoadPicture);
    m_skin = fields.at(Skin);
    m_zoomLevel = fields.at(ZoomLevel).toInt();
    m_showTreeview = fields.at(ShowTreeview).toInt();
    m_showAlarmBar = fields.at(ShowAlarmBar).toInt();
    m_showStatusInfo = fields.at(ShowStatusInfo).toInt();
    m_latitude = fields.at(Latitude).toDouble();
    m_longitude = fields.at(Longitude).toDouble();
    // Keeps the low 16 bits: "70000" gives 4464 and "-1" gives 65535.
    m_minStation = quint16(fields.at(MinStation).toInt());
    m_maxStation = quint16(fields.at(MaxStation).toInt());
    m_pagingType = fields.at(PagingType).toInt();
    m_pagingRetries = fields.at(PagingRetries).toInt();
    m_pagingInterval = fields.at(PagingInterval).toInt();
    m_alarmCode = fields.at(AlarmCode);
    m_firstName = fields.at(FirstName);
    m_lastName = fields.at(LastName);
    m_accountType = quint16(fields.at(AccountType).toInt());
    // The names join those already in the list, whereas the plain members above are replaced.
    addTrendConfigurations(fields.at(TrendConfigurations).split(itemSeparator));
    usertext::readPrivileges(fields.at(Privileges), m_privileges);
    addGroupReferences(fields.at(GroupReferences).split(itemSeparator));
    usertext::readAutoLogOff(fields.at(AutoLogOff), m_autoLogOffMinutes,
                             m_autoLogOffAfterLastAction);
    m_showMap = fields.at(ShowMap).toInt();
    m_zrdUser = fields.at(ZrdUser);
    m_zrdPassword = fields.at(ZrdPassword);
    m_dutyRosterColor = fields.at(DutyRosterColor);
    readOptionalFields(fields);
    return true;
}

// Later versions added fields at the end; each is read only when the text reaches the last
// field of its group, and reading ends at the first group the text does not reach.
void UserRecordData::readOptionalFields(const QStringList &fields)
{
    // A field exists when the size is greater than its index: index 5 needs at least 6 fields.
    const auto reaches = [&fields](Field lastField) { return fields.size() > lastField; };

    // Each early return leaves the members of all later groups at the values they had.
    if (!reaches(ReportConfigurations))
        return;
    // Every name the server lists is kept, also one that an earlier name contains.
    for (const QString &name : itemsOf(fields.at(ReportConfigurations))) {
        // addReportConfiguration would not do here: after "Day total" it would drop "Day".
        if (!m_reportConfigurations.contains(name))
            m_reportConfigurations.append(name);
    }
    if (!reaches(WmsLayers))
        return;
    m_wmsLayers = fields.at(WmsLayers);
    if (!reaches(FollowAccountType))
        return;
    m_followAccountType = flagOf(fields.at(FollowAccountType));
    if (!reaches(RoleName))
        return;
    m_roleName = fields.at(RoleName);
    if (!reaches(Language))
        return;
    m_language = fields.at(Language);
    if (!reaches(ShowStationGraph))
        return;
    m_showStationGraph = flagOf(fields.at(ShowStationGraph));
    if (!reaches(StationInfoPositions))
        return;
    m_stationInfoPositions = stationInfoPositionsOf(fields.at(StationInfoPositions));
    // Both column fields must be present; a text that ends between them changes neither member.
    if (!reaches(HiddenEventColumns))
        return;
    m_hiddenAlarmColumns = fields.at(HiddenAlarmColumns);
    m_hiddenEventColumns = fields.at(HiddenEventColumns);
    if (!reaches(DefaultOpenAction))
        return;
    m_defaultOpenAction = fields.at(DefaultOpenAction).toInt();
    if (!reaches(NextPersonPhone))
        return;
    m_nextPersonName = fields.at(NextPersonName);
    m_nextPersonPhone = fields.at(NextPersonPhone);
    // The pager and GSM numbers are likewise read together or not at all.
    if (!reaches(GsmNumber))
        return;
    m_pagerNumber = fields.at(PagerNumber);
    m_gsmNumber = fields.at(GsmNumber);
    if (!reaches(DefaultTrendDays))
        return;
    m_defaultTrendDays = trendDaysOf(fields.at(DefaultTrendDays));
}

void UserRecordData::clear()
{
    // What is not copied or set below returns to its starting value, the sent fields included, so
    // the next plainText does not build on the old record's text.
    UserRecordData blank;
    blank.m_firstName = m_firstName;
    blank.m_lastName = m_lastName;
    blank.m_alarmCode = m_alarmCode;
    blank.m_pagingType = m_pagingType;
    blank.m_pagingRetries = m_pagingRetries;
    blank.m_pagingInterval = m_pagingInterval;
    blank.m_roleName = m_roleName;
    blank.m_minStation = 0;
    blank.m_maxStation = 0;
    blank.m_showTreeview = 1;
    blank.m_showAlarmBar = 1;
    blank.m_showStatusInfo = 1;
    *this = blank;
}

// The check for repeats is case-sensitive, so "Pump" and "pump" can both be in the list.
void UserRecordData::addTrendConfiguration(const QString &name)
{
    if (!name.isEmpty() && !m_trendConfigurations.contains(name))
        m_trendConfigurations.append(name);
}

void UserRecordData::addTrendConfigurations(const QStringList &names)
{
    for (const QString &name : names)
        addTrendConfiguration(name);
}

void UserRecordData::removeTrendConfiguration(const QString &name)
{
    // Removing one entry is enough, since adding lets no exact repeat in.
    m_trendConfigurations.removeOne(name);
}

// Ignores case, unlike adding and removing: with "Pump" in the list, "pump" is found here but is
// not removed under that spelling.
bool UserRecordData::hasTrendConfiguration(const QString &name) const
{
    return m_trendConfigurations.contains(name, Qt::CaseInsensitive);
}

void UserRecordData::addReportConfiguration(const QString &name)
{
    if (name.isEmpty())
        return;
    // qAsConst keeps the loop from detaching, and so copying, a shared list.
    for (const QString &entry : qAsConst(m_reportConfigurations)) {
        // Looks for the name inside each entry. With "Day total" in the list, "day" is not added;
        // in the order "Day", "Day total" both are kept.
        if (entry.contains(name, Qt::CaseInsensitive))
            return;
    }
    m_reportConfigurations.append(name);
}

void UserRecordData::addReportConfigurations(const QStringList &names)
{
    // Names are added one at a time, so an earlier name in the same call can keep a later one out.
    for (const QString &name : names)
        addReportConfiguration(name);
}

// Needs the whole name in the same case, so "day" does not remove "Day total".
void UserRecordData::removeReportConfiguration(const QString &name)
{
    m_reportConfigurations.removeOne(name);
}

void UserRecordData::addGroupReferences(const QStringList &references)
{
    for (const QString &reference : references) {
        // Splitting an empty field gives one empty text, which must not become a reference.
        if (!reference.isEmpty() && !m_groupReferences.contains(reference))
            m_groupReferences.append(reference);
    }
}

// Exact and case-sensitive, unlike hasTrendConfiguration.
bool UserRecordData::hasGroupReference(const QString &reference) const
{
    return m_groupReferences.contains(reference);
}
