// Copyright (c) Vistrel developers
#include "data/userrecord.h"
#include "data/privileges.h"

#include "crypto/cipherkeys.h"
#include "records/usertextrules.h"

#include <QObject>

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
    GroupReferences,
    AutoLogOff,
    ShowMap,
    ZrdUser,
    ZrdPassword,
    DutyRosterColor,
    ReportConfigurations,
    WmsLayers,
    FollowAccountType,
    RoleName,
    Language,
    ShowStationGraph,
    StationInfoPositions,
    HiddenAlarmColumns,
    HiddenEventColumns,
    DefaultOpenAction,
    NextPersonName,
    NextPersonPhone,
    PagerNumber,
    GsmNumber,
    DefaultTrendDays,
};
static_assert(DefaultTrendDays + 1 == UserRecord::fieldCount, "one number per field");
static_assert(ReportConfigurations == UserRecord::minimumFieldCount, "older records end before");

const QChar fieldSeparator = QLatin1Char(';');
const QChar itemSeparator = QLatin1Char('|');
const QString noStationInfoPositions = QStringLiteral("0");
constexpr int doubleDecimals = 6; // as C's "%f"
constexpr int trendDaysWhenEmpty = 1;

QString flagText(bool flag)
{
    return QString::number(flag ? 1 : 0);
}

QString numberText(double value)
{
    return QString::number(value, 'f', doubleDecimals);
}

using usertext::holdsSeparator; // the lists' form

bool holdsSeparator(const QString &text)
{
    return text.contains(fieldSeparator);
}

} // namespace

QString UserRecord::toString() const
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    return cipher.encryptToString(plainText());
}

QString UserRecord::plainText() const
{
    QStringList fields;
    fields.reserve(fieldCount);
    fields << m_reference << m_name << m_password << QString::number(m_id)
           << QString::number(m_userLevel) << m_telephoneNumber << m_emailAddress
           << QString::number(m_area) << m_autoLoadPicture << m_skin << QString::number(m_zoomLevel)
           << QString::number(m_showTreeview) << QString::number(m_showAlarmBar)
           << QString::number(m_showStatusInfo) << numberText(m_latitude) << numberText(m_longitude)
           << QString::number(m_minStation) << QString::number(m_maxStation)
           << QString::number(m_pagingType) << QString::number(m_pagingRetries)
           << QString::number(m_pagingInterval) << m_alarmCode << m_firstName << m_lastName
           << QString::number(m_accountType) << m_trendConfigurations.join(itemSeparator)
           << usertext::privilegesText(m_privileges) << m_groupReferences.join(itemSeparator)
           << usertext::autoLogOffText(m_autoLogOffMinutes, m_autoLogOffAfterLastAction)
           << QString::number(m_showMap) << m_zrdUser << m_zrdPassword << m_dutyRosterColor
           << m_reportConfigurations.join(itemSeparator) << m_wmsLayers
           << flagText(m_followAccountType) << m_roleName << m_language
           << flagText(m_showStationGraph)
           << (m_stationInfoPositions.isEmpty() ? noStationInfoPositions : m_stationInfoPositions)
           << m_hiddenAlarmColumns << m_hiddenEventColumns << QString::number(m_defaultOpenAction)
           << m_nextPersonName << m_nextPersonPhone << m_pagerNumber << m_gsmNumber
           << QString::number(m_defaultTrendDays);
    Q_ASSERT(fields.size() == fieldCount);
    return fields.join(fieldSeparator);
}

bool UserRecord::fromString(const QString &text)
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    const QString plain = cipher.decryptToString(text);
    if (plain.isEmpty())
        return false;
    const QStringList fields = plain.split(fieldSeparator);
    if (fields.size() < minimumFieldCount)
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
    m_minStation = static_cast<quint16>(fields.at(MinStation).toInt());
    m_maxStation = static_cast<quint16>(fields.at(MaxStation).toInt());
    m_pagingType = fields.at(PagingType).toInt();
    m_pagingRetries = fields.at(PagingRetries).toInt();
    m_pagingInterval = fields.at(PagingInterval).toInt();
    m_alarmCode = fields.at(AlarmCode);
    m_firstName = fields.at(FirstName);
    m_lastName = fields.at(LastName);
    m_accountType = static_cast<quint16>(fields.at(AccountType).toInt());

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
void UserRecord::readOptionalFields(const QStringList &fields)
{
    const auto reaches = [&fields](Field lastField) { return fields.size() > lastField; };

    if (!reaches(ReportConfigurations))
        return;
    addReportConfigurations(fields.at(ReportConfigurations).split(itemSeparator));
    if (!reaches(WmsLayers))
        return;
    m_wmsLayers = fields.at(WmsLayers);
    if (!reaches(FollowAccountType))
        return;
    m_followAccountType = fields.at(FollowAccountType).toInt() > 0;
    if (!reaches(RoleName))
        return;
    m_roleName = fields.at(RoleName);
    if (!reaches(Language))
        return;
    m_language = fields.at(Language);
    if (!reaches(ShowStationGraph))
        return;
    m_showStationGraph = fields.at(ShowStationGraph).toInt() > 0;
    if (!reaches(StationInfoPositions))
        return;
    const QString &positions = fields.at(StationInfoPositions);
    m_stationInfoPositions = positions.isEmpty() ? noStationInfoPositions : positions;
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
    if (!reaches(GsmNumber))
        return;
    m_pagerNumber = fields.at(PagerNumber);
    m_gsmNumber = fields.at(GsmNumber);
    if (!reaches(DefaultTrendDays))
        return;
    const QString &days = fields.at(DefaultTrendDays);
    m_defaultTrendDays = days.isEmpty() ? trendDaysWhenEmpty : days.toInt();
}

void UserRecord::clear()
{
    // First and last name, alarm code, paging settings and role stay: the next log-on answer
    // overwrites them.
    const UserRecord blank;
    const QString firstName = m_firstName;
    const QString lastName = m_lastName;
    const QString alarmCode = m_alarmCode;
    const int pagingType = m_pagingType;
    const int pagingRetries = m_pagingRetries;
    const int pagingInterval = m_pagingInterval;
    const QString roleName = m_roleName;

    *this = blank;
    m_firstName = firstName;
    m_lastName = lastName;
    m_alarmCode = alarmCode;
    m_pagingType = pagingType;
    m_pagingRetries = pagingRetries;
    m_pagingInterval = pagingInterval;
    m_roleName = roleName;
    m_minStation = 0;
    m_maxStation = 0;
    m_showTreeview = 1;
    m_showAlarmBar = 1;
    m_showStatusInfo = 1;
}

bool UserRecord::validate(QString &errors) const
{
    const int lengthBefore = errors.size();
    const auto check = [&errors](bool valid, const char *message) {
        if (!valid)
            errors += QObject::tr(message);
    };

    check(!m_name.isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in username\n"));
    check(!m_password.isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in password\n"));
    check(!m_reference.isEmpty(), QT_TRANSLATE_NOOP("QObject", "Error in user reference\n"));
    check(m_id >= 1, QT_TRANSLATE_NOOP("QObject", "Invalid id\n"));
    check(usertext::hasCommonCharacters(m_dutyRosterColor),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in dutyRosterColor\n"));
    check(usertext::hasLayerCharacters(m_wmsLayers),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in wmslayers\n"));
    check(usertext::hasCommonCharacters(m_zrdUser),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in ZRD user \n"));
    check(usertext::hasCommonCharacters(m_telephoneNumber),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in Telephonenumber\n"));
    check(usertext::hasCommonCharacters(m_pagerNumber),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in Pagernumber\n"));
    check(usertext::hasCommonCharacters(m_gsmNumber),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in GSMnumber\n"));
    check(usertext::hasCommonCharacters(m_skin),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in userSkin\n"));
    check(usertext::hasCommonCharacters(m_autoLoadPicture),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in autoload\n"));
    check(usertext::hasCommonCharacters(m_lastName),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in lastname\n"));
    check(usertext::hasCommonCharacters(m_firstName),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in firstname\n"));
    check(usertext::hasEmailCharacters(m_emailAddress),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in emailaddress\n"));
    check(usertext::hasPasswordCharacters(m_zrdPassword),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in ZRD password\n"));
    check(usertext::hasPasswordCharacters(m_password),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in User password\n"));
    check(usertext::hasCommonCharacters(m_reference),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in User reference\n"));
    check(m_language.isEmpty() || usertext::isKnownLanguage(m_language),
          QT_TRANSLATE_NOOP("QObject", "Invalid preferred language\n"));
    check(usertext::hasCommonCharacters(m_nextPersonName),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in next person name\n"));
    check(usertext::hasCommonCharacters(m_nextPersonPhone),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in next person phonenumber\n"));

    // The fields no pattern covers must not hold a separator of the text form either.
    check(!holdsSeparator(m_name), QT_TRANSLATE_NOOP("QObject", "Invalid character in username\n"));
    check(!holdsSeparator(m_stationInfoPositions),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in station info positions\n"));
    check(!holdsSeparator(m_hiddenAlarmColumns),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in hidden alarm columns\n"));
    check(!holdsSeparator(m_hiddenEventColumns),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in hidden event columns\n"));
    check(!holdsSeparator(m_trendConfigurations),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in trend configuration name\n"));
    check(!holdsSeparator(m_reportConfigurations),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in report configuration name\n"));
    check(!holdsSeparator(m_groupReferences),
          QT_TRANSLATE_NOOP("QObject", "Invalid character in group reference\n"));

    return errors.size() == lengthBefore;
}

bool UserRecord::operator==(const UserRecord &other) const
{
    return tied() == other.tied();
}

bool UserRecord::checkPasswordDiffersFromName(QString &errors) const
{
    if (m_name.isEmpty() || m_password.isEmpty() ||
        m_name.compare(m_password, Qt::CaseInsensitive) != 0)
        return true;
    errors += QObject::tr("Password should not be equal to username\n");
    return false;
}

bool UserRecord::hasPrivilege(int id, int mask) const
{
    return privilegeGranted(m_privileges, id, mask);
}

void UserRecord::addTrendConfiguration(const QString &name)
{
    if (!name.isEmpty() && !m_trendConfigurations.contains(name))
        m_trendConfigurations.append(name);
}

void UserRecord::addTrendConfigurations(const QStringList &names)
{
    for (const QString &name : names)
        addTrendConfiguration(name);
}

void UserRecord::removeTrendConfiguration(const QString &name)
{
    m_trendConfigurations.removeOne(name);
}

bool UserRecord::hasTrendConfiguration(const QString &name) const
{
    return m_trendConfigurations.contains(name, Qt::CaseInsensitive);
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

void UserRecord::removeReportConfiguration(const QString &name)
{
    m_reportConfigurations.removeOne(name);
}

void UserRecord::addGroupReferences(const QStringList &references)
{
    for (const QString &reference : references) {
        if (!reference.isEmpty() && !m_groupReferences.contains(reference))
            m_groupReferences.append(reference);
    }
}

bool UserRecord::hasGroupReference(const QString &reference) const
{
    return m_groupReferences.contains(reference);
}
