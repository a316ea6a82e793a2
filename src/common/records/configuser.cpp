// Copyright (c) Vistrel developers
#include "records/configuser.h"

#include "crypto/cipherkeys.h"
#include "records/fieldjoiner.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

#include <tuple>

namespace {

// Converts a user record to and from one enciphered line of text. Writing joins the members in a
// fixed field order and enciphers the result; reading deciphers, splits at the separator and picks
// fields by position, so both directions depend on the same order and the same cipher role. Lists
// and pairs are nested inside single fields with separators of their own. Reading also accepts
// shorter texts and stops at the first group of trailing fields that is incomplete. Comparison
// goes through one tuple of references to the members.
constexpr char recordName[] = "user";
constexpr int coordinateDecimals = 3;
// Applies when the field is present but empty. A text that ends before the field leaves the member
// alone, and a written "0" is read back as 0.
constexpr int trendDaysWhenEmpty = 1;

const QString fieldSeparator = QStringLiteral(";");
const QChar itemSeparator = QLatin1Char('|');
const QChar autoLogOffSeparator = QLatin1Char(',');
// Used in both directions: an empty member is written as "0", and an empty field is read as "0",
// so after a successful read the member is not empty.
const std::string noStationInfoPositions = "0";

// Field numbers of the text, from 0.
enum Field {
    // The values are positions in the split text. toText does not use these names but adds its
    // fields in the same sequence, so a field inserted or moved here must be inserted or moved
    // there too.
    Reference,
    Name,
    Password,
    Id,
    UserLevel,
    TelephoneNumber,
    EmailAddress,
    Area,
    AutoLoadPicture,
    Skin,
    ZoomLevel,
    ShowTreeview,
    ShowAlarmBar,
    ShowStatusInfo,
    Latitude,
    Longitude,
    LowestStation,
    HighestStation,
    PagingType,
    PagingRetries,
    PagingInterval,
    AlarmCode,
    FirstName,
    LastName,
    AccountType,
    // Written empty and not read. The slot has to stay, or Privileges and everything after it
    // would shift by one position.
    StationNames,
    Privileges,
    NumberList,
    AutoLogOff,
    ShowMap,
    DocumentServiceUser,
    DocumentServicePassword,
    DutyRosterColor,
    // Another empty slot, kept so that WmsLayers stays at position 34.
    UnusedList,
    WmsLayers,
    FollowAccountType,
    RoleName,
    Language,
    ShowStationGraph,
    // Position 39, the last one covered by minimumFieldCount (40). Fields up to here are read
    // without a further size check; those below need one.
    StationInfoPositions,
    HiddenAlarmColumns,
    HiddenEventColumns,
    DefaultOpenAction,
    NextPersonName,
    NextPersonPhone,
    PagerNumber,
    GsmNumber,
    DefaultTrendDays
};

// The numbers 3 and 7 give "3|7". An empty vector gives an empty field, which fromText reads back
// as no numbers.
QString joined(const std::vector<int> &numbers)
{
    QStringList items;
    for (const int number : numbers)
        items.append(QString::number(number));
    return items.join(itemSeparator);
}

// Flattens the map to alternating ids and levels, in ascending id order because the map is sorted.
// {0: 1, 5: 3, 8: 1} gives "5|3|8|1": the entry for 0 is dropped here, as fromText would also drop
// it.
QString privilegeItems(const std::map<int, int> &privileges)
{
    QStringList items;
    for (const auto &[id, level] : privileges) {
        if (id > 0)
            items << QString::number(id) << QString::number(level);
    }
    return items.join(itemSeparator);
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString ConfigUser::toText(const ConfigUser &user, QString *errorMessage)
{
    records::FieldJoiner text(recordName, fieldSeparator);
    // The order of these calls is the field layout. Free texts go through add with a label, while
    // addUnchecked takes values built here from numbers, flags and their inner separators, or
    // empty slots, none of which can contain ";".
    text.add(user.m_reference, "reference")
        .add(user.m_name, "user name")
        .add(user.m_password, "password")
        .add(user.m_id)
        .add(user.m_userLevel)
        .add(user.m_telephoneNumber, "telephone number")
        .add(user.m_emailAddress, "e-mail address")
        .add(user.m_area)
        .add(user.m_autoLoadPicture, "start picture")
        .add(user.m_skin, "skin")
        .add(user.m_zoomLevel)
        .add(user.m_showTreeview)
        .add(user.m_showAlarmBar)
        .add(user.m_showStatusInfo)
        .addUnchecked(records::doubleToText(user.m_latitude, coordinateDecimals))
        .addUnchecked(records::doubleToText(user.m_longitude, coordinateDecimals))
        .add(user.m_lowestStation)
        .add(user.m_highestStation)
        .add(user.m_pagingType)
        .add(user.m_pagingRetries)
        .add(user.m_pagingInterval)
        .add(user.m_alarmCode, "alarm code")
        .add(user.m_firstName, "first name")
        .add(user.m_lastName, "last name")
        .add(user.m_accountType)
        .addUnchecked(QString())
        .addUnchecked(privilegeItems(user.m_privileges))
        .addUnchecked(joined(user.m_numberList))
        .addUnchecked(QString::number(user.m_autoLogOffMinutes) + autoLogOffSeparator +
                      flagText(user.m_autoLogOffAfterLastAction))
        .add(user.m_showMap)
        .add(user.m_documentServiceUser, "document service user")
        .add(user.m_documentServicePassword, "document service password")
        .add(user.m_dutyRosterColor, "duty roster colour")
        .addUnchecked(QString())
        .add(user.m_wmsLayers, "map layers")
        .addUnchecked(flagText(user.m_followAccountType))
        .add(user.m_roleName, "role")
        .add(user.m_language, "language")
        .addUnchecked(flagText(user.m_showStationGraph))
        .add(user.m_stationInfoPositions.empty() ? noStationInfoPositions
                                                 : user.m_stationInfoPositions,
             "station information positions")
        .add(user.m_hiddenAlarmColumns, "hidden alarm columns")
        .add(user.m_hiddenEventColumns, "hidden event columns")
        .add(user.m_defaultOpenAction)
        .add(user.m_nextPersonName, "next person's name")
        .add(user.m_nextPersonPhone, "next person's telephone number")
        .add(user.m_pagerNumber, "pager number")
        .add(user.m_gsmNumber, "mobile number")
        .add(user.m_defaultTrendDays);
    const QString plain = text.text(errorMessage);
    // A null text means the joiner refused a field. Returning before the cipher is used keeps a
    // refusal recognisable as an empty result.
    if (plain.isNull())
        return QString();
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    return cipher.encryptToString(plain);
}

int ConfigUser::fromText(ConfigUser &user, const QString &text)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    // Splitting always yields at least one element, even for an empty string, so a text that
    // deciphers to nothing fails the count below. The count has no upper limit: fields after the
    // last known one are ignored.
    const QStringList fields = cipher.decryptToString(text).split(fieldSeparator);
    // Must come before the first assignment, both to leave the user unchanged on failure and
    // because fields.at() requires a valid index.
    if (fields.size() < minimumFieldCount)
        return -1;

    const auto latin1 = [&fields](Field field) { return records::toLatin1(fields.at(field)); };
    // toInt gives 0 for an empty or non-numeric field, so such a field does not fail the read.
    const auto number = [&fields](Field field) { return fields.at(field).toInt(); };
    const auto flag = [&number](Field field) { return number(field) > 0; };

    user.m_reference = latin1(Reference);
    user.m_name = latin1(Name);
    user.m_password = latin1(Password);
    user.m_id = number(Id);
    user.m_userLevel = number(UserLevel);
    user.m_telephoneNumber = latin1(TelephoneNumber);
    user.m_emailAddress = latin1(EmailAddress);
    user.m_area = number(Area);
    user.m_autoLoadPicture = latin1(AutoLoadPicture);
    user.m_skin = latin1(Skin);
    user.m_zoomLevel = number(ZoomLevel);
    user.m_showTreeview = number(ShowTreeview);
    user.m_showAlarmBar = number(ShowAlarmBar);
    user.m_showStatusInfo = number(ShowStatusInfo);
    user.m_latitude = records::cDoubleValue(latin1(Latitude));
    user.m_longitude = records::cDoubleValue(latin1(Longitude));
    user.m_lowestStation = static_cast<quint16>(number(LowestStation));
    user.m_highestStation = static_cast<quint16>(number(HighestStation));
    user.m_pagingType = number(PagingType);
    user.m_pagingRetries = number(PagingRetries);
    user.m_pagingInterval = number(PagingInterval);
    user.m_alarmCode = latin1(AlarmCode);
    user.m_firstName = latin1(FirstName);
    user.m_lastName = latin1(LastName);
    user.m_accountType = static_cast<quint16>(number(AccountType));

    // Pairs of id and level; an id without a level is ignored.
    const QStringList privilegeItems = fields.at(Privileges).split(itemSeparator);
    // Testing at + 1 keeps the level inside the list. "5|3|8" sets 5 to 3 and stops before the
    // lone 8; an empty field splits into one empty item and the loop does not run.
    for (int at = 0; at + 1 < privilegeItems.size(); at += 2) {
        const int id = privilegeItems.at(at).toInt();
        // Replaces the level of an id the user already has; ids absent from the text keep theirs.
        if (id > 0)
            user.m_privileges[id] = privilegeItems.at(at + 1).toInt();
    }
    // Skipping empty parts matters for an empty field, which would otherwise add a single 0.
    // Reading into the same user twice appends the numbers twice.
    for (const QString &item : fields.at(NumberList).split(itemSeparator, Qt::SkipEmptyParts))
        user.m_numberList.push_back(item.toInt());

    const QString &autoLogOff = fields.at(AutoLogOff);
    const int comma = autoLogOff.indexOf(autoLogOffSeparator);
    // "15,1" has its comma at 2 and gives 15 minutes with the flag set. Without a comma, or with
    // nothing before it, the result is 0 minutes and the flag is false.
    user.m_autoLogOffMinutes = comma > 0 ? autoLogOff.left(comma).toInt() : 0;
    user.m_autoLogOffAfterLastAction = comma > 0 && autoLogOff.mid(comma + 1).toInt() > 0;

    user.m_showMap = number(ShowMap);
    user.m_documentServiceUser = latin1(DocumentServiceUser);
    user.m_documentServicePassword = latin1(DocumentServicePassword);
    user.m_dutyRosterColor = latin1(DutyRosterColor);
    user.m_wmsLayers = latin1(WmsLayers);
    user.m_followAccountType = flag(FollowAccountType);
    user.m_roleName = latin1(RoleName);
    user.m_language = latin1(Language);
    user.m_showStationGraph = flag(ShowStationGraph);
    const std::string positions = latin1(StationInfoPositions);
    user.m_stationInfoPositions = positions.empty() ? noStationInfoPositions : positions;

    // Later versions added fields at the end, a group at a time; reading ends at the first
    // group the text does not reach.
    const auto reaches = [&fields](Field lastField) { return fields.size() > lastField; };
    // Each check names the last field of its group, so a group is read whole or not at all. With
    // 41 fields the hidden alarm columns are present, but 41 > 41 fails and neither column list is
    // read; 42 fields pass.
    if (!reaches(HiddenEventColumns))
        return 1;
    user.m_hiddenAlarmColumns = latin1(HiddenAlarmColumns);
    user.m_hiddenEventColumns = latin1(HiddenEventColumns);
    if (!reaches(DefaultOpenAction))
        return 1;
    user.m_defaultOpenAction = number(DefaultOpenAction);
    if (!reaches(NextPersonPhone))
        return 1;
    user.m_nextPersonName = latin1(NextPersonName);
    user.m_nextPersonPhone = latin1(NextPersonPhone);
    if (!reaches(GsmNumber))
        return 1;
    user.m_pagerNumber = latin1(PagerNumber);
    user.m_gsmNumber = latin1(GsmNumber);
    if (!reaches(DefaultTrendDays))
        return 1;
    const QString &days = fields.at(DefaultTrendDays);
    user.m_defaultTrendDays = days.isEmpty() ? trendDaysWhenEmpty : days.toInt();
    return 1;
}

// The return type is deduced, so this definition has to stand before operator== in this file. The
// tuple refers to the members without copying them. A member left out of the list would be ignored
// by comparisons.
auto ConfigUser::fields() const
{
    return std::tie(
        m_reference, m_name, m_password, m_id, m_userLevel, m_telephoneNumber, m_emailAddress,
        m_area, m_autoLoadPicture, m_skin, m_zoomLevel, m_showTreeview, m_showAlarmBar,
        m_showStatusInfo, m_latitude, m_longitude, m_lowestStation, m_highestStation, m_pagingType,
        m_pagingRetries, m_pagingInterval, m_alarmCode, m_firstName, m_lastName, m_accountType,
        m_privileges, m_numberList, m_autoLogOffMinutes, m_autoLogOffAfterLastAction, m_showMap,
        m_documentServiceUser, m_documentServicePassword, m_dutyRosterColor, m_wmsLayers,
        m_followAccountType, m_roleName, m_language, m_showStationGraph, m_stationInfoPositions,
        m_hiddenAlarmColumns, m_hiddenEventColumns, m_defaultOpenAction, m_nextPersonName,
        m_nextPersonPhone, m_pagerNumber, m_gsmNumber, m_defaultTrendDays);
}

bool ConfigUser::operator==(const ConfigUser &other) const
{
    // Doubles are compared exactly, so a latitude of 52.12345 differs from the value read back
    // from its three-decimal text.
    return fields() == other.fields();
}
