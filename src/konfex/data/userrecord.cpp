// Copyright (c) Vistrel developers
#include "data/userrecord.h"

#include "crypto/cipherkeys.h"
#include "records/usertextrules.h"

#include <tuple>

namespace konfex {

namespace {

// Field numbers of the text form.
enum Field {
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
    MinStation,
    MaxStation,
    PagingType,
    PagingRetries,
    PagingInterval,
    AlarmCode,
    FirstName,
    LastName,
    AccountType,
    TrendConfigurations,
    Privileges,
    GroupList,
    AutoLogOff,
    ShowMap,
    ZrdUser,
    ZrdPassword,
    DutyRosterColor,
    ReportConfigurations,
    WmsLayers,
    FollowAccountType,
    CarriedTextA,
    Language,
    ShowStationGraph,
    CarriedTextB,
    CarriedTextC,
    CarriedTextD,
    CarriedNumber,
};
static_assert(CarriedNumber + 1 == UserRecord::fieldCount, "one number per field");
static_assert(ReportConfigurations == UserRecord::minimumFieldCount, "older texts end before");

const QChar fieldSeparator = QLatin1Char(';');
const QChar itemSeparator = QLatin1Char('|');
const QString emptyCarriedTextB = QStringLiteral("0");
constexpr int doubleDecimals = 6; // as C's "%f"

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString UserRecord::toString() const
{
    return CipherKeys::cipher(CipherRole::Settings).encryptToString(plainText());
}

QString UserRecord::plainText() const
{
    QStringList fields;
    fields.reserve(fieldCount);
    fields << m_reference << m_name << m_password << QString::number(m_id)
           << QString::number(m_userLevel) << m_telephoneNumber << m_emailAddress
           << QString::number(m_area) << m_autoLoadPicture << m_skin << QString::number(m_zoomLevel)
           << QString::number(m_showTreeview) << QString::number(m_showAlarmBar)
           << QString::number(m_showStatusInfo) << QString::number(m_latitude, 'f', doubleDecimals)
           << QString::number(m_longitude, 'f', doubleDecimals) << QString::number(m_minStation)
           << QString::number(m_maxStation) << QString::number(m_pagingType)
           << QString::number(m_pagingRetries) << QString::number(m_pagingInterval) << m_alarmCode
           << m_firstName << m_lastName << QString::number(m_accountType)
           << m_trendConfigurations.join(itemSeparator) << usertext::privilegesText(m_privileges)
           << m_groupList.join(itemSeparator)
           << usertext::autoLogOffText(m_autoLogOffMinutes, m_autoLogOffAfterLastAction)
           << QString::number(m_showMap) << m_zrdUser << m_zrdPassword << m_dutyRosterColor
           << m_reportConfigurations.join(itemSeparator) << m_wmsLayers
           << flagText(m_followAccountType) << m_carriedTextA << m_language
           << flagText(m_showStationGraph)
           << (m_carriedTextB.isEmpty() ? emptyCarriedTextB : m_carriedTextB) << m_carriedTextC
           << m_carriedTextD << QString::number(m_carriedNumber);
    Q_ASSERT(fields.size() == fieldCount);
    return fields.join(fieldSeparator);
}

bool UserRecord::fromString(const QString &text)
{
    const QString plain = CipherKeys::cipher(CipherRole::Settings).decryptToString(text);
    const QStringList fields = plain.split(fieldSeparator);
    if (plain.isEmpty() || fields.size() < minimumFieldCount)
        return false;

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
    m_minStation = quint16(fields.at(MinStation).toInt());
    m_maxStation = quint16(fields.at(MaxStation).toInt());
    m_pagingType = fields.at(PagingType).toInt();
    m_pagingRetries = fields.at(PagingRetries).toInt();
    m_pagingInterval = fields.at(PagingInterval).toInt();
    m_alarmCode = fields.at(AlarmCode);
    m_firstName = fields.at(FirstName);
    m_lastName = fields.at(LastName);
    m_accountType = quint16(fields.at(AccountType).toInt());
    addTrendConfigurations(fields.at(TrendConfigurations).split(itemSeparator));
    usertext::readPrivileges(fields.at(Privileges), m_privileges);
    addGroups(fields.at(GroupList).split(itemSeparator));
    usertext::readAutoLogOff(fields.at(AutoLogOff), m_autoLogOffMinutes,
                             m_autoLogOffAfterLastAction);
    m_showMap = fields.at(ShowMap).toInt();
    m_zrdUser = fields.at(ZrdUser);
    m_zrdPassword = fields.at(ZrdPassword);
    m_dutyRosterColor = fields.at(DutyRosterColor);
    readLaterFields(fields);
    return true;
}

// Later versions added fields at the end; each is read only when the text reaches it (the two
// texts of fields 40 and 41 only together), the others keep their values.
void UserRecord::readLaterFields(const QStringList &fields)
{
    const auto reaches = [&fields](Field field) { return fields.size() > field; };
    if (reaches(ReportConfigurations))
        addReportConfigurations(fields.at(ReportConfigurations).split(itemSeparator));
    if (reaches(WmsLayers))
        m_wmsLayers = fields.at(WmsLayers);
    if (reaches(FollowAccountType))
        m_followAccountType = fields.at(FollowAccountType).toInt() > 0;
    if (reaches(CarriedTextA))
        m_carriedTextA = fields.at(CarriedTextA);
    if (reaches(Language))
        m_language = fields.at(Language);
    if (reaches(ShowStationGraph))
        m_showStationGraph = fields.at(ShowStationGraph).toInt() > 0;
    if (reaches(CarriedTextB)) {
        const QString &text = fields.at(CarriedTextB);
        m_carriedTextB = text.isEmpty() ? emptyCarriedTextB : text;
    }
    if (reaches(CarriedTextD)) {
        m_carriedTextC = fields.at(CarriedTextC);
        m_carriedTextD = fields.at(CarriedTextD);
    }
    if (reaches(CarriedNumber))
        m_carriedNumber = fields.at(CarriedNumber).toInt();
}

void UserRecord::clear()
{
    // Paging settings, first and last name, alarm code and the authorisation text stay: the next
    // log-on answer overwrites them.
    UserRecord blank;
    blank.m_pagingType = m_pagingType;
    blank.m_pagingRetries = m_pagingRetries;
    blank.m_pagingInterval = m_pagingInterval;
    blank.m_firstName = m_firstName;
    blank.m_lastName = m_lastName;
    blank.m_alarmCode = m_alarmCode;
    blank.m_carriedTextA = m_carriedTextA;
    blank.m_minStation = 0;
    blank.m_maxStation = 0;
    blank.m_showTreeview = 1;
    blank.m_showStatusInfo = 1;
    blank.m_showAlarmBar = 1;
    *this = blank;
}

bool UserRecord::validate(QString &errors) const
{
    const int lengthBefore = errors.size();
    const auto check = [&errors](bool valid, const QString &message) {
        if (!valid)
            errors += message;
    };
    check(!m_name.isEmpty(), tr("Error in username\n"));
    check(!m_password.isEmpty(), tr("Error in password\n"));
    check(!m_reference.isEmpty(), tr("Error in user reference\n"));
    check(m_id >= 1, tr("Invalid id\n"));
    check(usertext::hasCommonCharacters(m_dutyRosterColor),
          tr("Invalid character in dutyRosterColor\n"));
    check(usertext::hasLayerCharacters(m_wmsLayers), tr("Invalid character in wmslayers\n"));
    check(usertext::hasCommonCharacters(m_zrdUser), tr("Invalid character in ZRD user \n"));
    check(usertext::hasCommonCharacters(m_telephoneNumber),
          tr("Invalid character in Telephonenumber\n"));
    check(usertext::hasCommonCharacters(m_skin), tr("Invalid character in userSkin\n"));
    check(usertext::hasCommonCharacters(m_autoLoadPicture), tr("Invalid character in autoload\n"));
    check(usertext::hasCommonCharacters(m_lastName), tr("Invalid character in lastname\n"));
    check(usertext::hasCommonCharacters(m_firstName), tr("Invalid character in firstname\n"));
    check(usertext::hasEmailCharacters(m_emailAddress), tr("Invalid character in emailaddress\n"));
    check(usertext::hasPasswordCharacters(m_zrdPassword),
          tr("Invalid character in ZRD password\n"));
    check(usertext::hasPasswordCharacters(m_password), tr("Invalid character in User password\n"));
    check(usertext::hasCommonCharacters(m_reference), tr("Invalid character in User reference\n"));
    check(m_language.isEmpty() || usertext::isKnownLanguage(m_language),
          tr("Invalid preferred language\n"));
    validateSeparators(errors);
    return errors.size() == lengthBefore;
}

// The fields that no pattern covers must not hold a separator of the text form either.
void UserRecord::validateSeparators(QString &errors) const
{
    const std::pair<const QString *, int> texts[] = {
        {&m_name, Name},
        {&m_alarmCode, AlarmCode},
        {&m_carriedTextA, CarriedTextA},
        {&m_carriedTextB, CarriedTextB},
        {&m_carriedTextC, CarriedTextC},
        {&m_carriedTextD, CarriedTextD},
    };
    for (const auto &[text, field] : texts) {
        if (text->contains(fieldSeparator))
            errors += field == Name ? tr("Invalid character in username\n")
                                    : tr("Invalid character in field %1\n").arg(field);
    }
    if (usertext::holdsSeparator(m_trendConfigurations))
        errors += tr("Invalid character in trend configuration name\n");
    if (usertext::holdsSeparator(m_reportConfigurations))
        errors += tr("Invalid character in report configuration name\n");
    if (usertext::holdsSeparator(m_groupList))
        errors += tr("Invalid character in group reference\n");
}

bool UserRecord::checkPasswordDiffersFromName(QString &errors) const
{
    if (m_name.isEmpty() || m_password.isEmpty() ||
        m_name.compare(m_password, Qt::CaseInsensitive) != 0)
        return true;
    errors += tr("Password should not be equal to username\n");
    return false;
}

bool UserRecord::operator==(const UserRecord &other) const
{
    const auto tied = [](const UserRecord &r) {
        return std::tie(
            r.m_reference, r.m_name, r.m_password, r.m_id, r.m_userLevel, r.m_accountType, r.m_area,
            r.m_autoLoadPicture, r.m_skin, r.m_showMap, r.m_zoomLevel, r.m_showTreeview,
            r.m_showStatusInfo, r.m_showAlarmBar, r.m_latitude, r.m_longitude, r.m_minStation,
            r.m_maxStation, r.m_telephoneNumber, r.m_emailAddress, r.m_pagingType,
            r.m_pagingRetries, r.m_pagingInterval, r.m_firstName, r.m_lastName, r.m_alarmCode,
            r.m_autoLogOffMinutes, r.m_autoLogOffAfterLastAction, r.m_zrdUser, r.m_wmsLayers,
            r.m_followAccountType, r.m_groupList, r.m_trendConfigurations, r.m_reportConfigurations,
            r.m_privileges, r.m_language, r.m_showStationGraph, r.m_carriedTextB, r.m_carriedTextC,
            r.m_carriedTextD, r.m_carriedNumber);
    };
    return tied(*this) == tied(other);
}

bool UserRecord::hasPrivilege(int id, int mask) const
{
    const auto found = m_privileges.constFind(id);
    if (found == m_privileges.cend())
        return mask == 0;
    if (mask == 0)
        return found.value() == 0;
    return (found.value() & mask) == mask;
}

void UserRecord::addGroup(const QString &group)
{
    if (!group.isEmpty() && !m_groupList.contains(group))
        m_groupList.append(group);
}

void UserRecord::addGroups(const QStringList &groups)
{
    for (const QString &group : groups)
        addGroup(group);
}

void UserRecord::addTrendConfigurations(const QStringList &names)
{
    for (const QString &name : names) {
        if (!name.isEmpty() && !m_trendConfigurations.contains(name))
            m_trendConfigurations.append(name);
    }
}

void UserRecord::addReportConfiguration(const QString &name)
{
    if (name.isEmpty())
        return;
    for (const QString &entry : qAsConst(m_reportConfigurations)) {
        if (entry.contains(name, Qt::CaseInsensitive))
            return;
    }
    m_reportConfigurations.append(name);
}

void UserRecord::addReportConfigurations(const QStringList &names)
{
    for (const QString &name : names)
        addReportConfiguration(name);
}

} // namespace konfex
