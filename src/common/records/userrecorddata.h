// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <tuple>

/// The server's user record as both programs read and write it: its 48 ";"-separated fields,
/// enciphered as a whole under the settings key. The server stores that text, so every field it
/// sent is written back as it came, unknown trailing fields included, unless the program set
/// the member to another value than the sent text reads as. The text has no escape: each
/// program's record validates its fields before it sends one.
class UserRecordData
{
public:
    /// The fields of the text form; a reader needs at least `minimumFieldCount` of them.
    static constexpr int fieldCount = 48;
    static constexpr int minimumFieldCount = 33;

    /// Field numbers of the text form.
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

    /// Enciphered text form (Base64).
    QString toString() const;
    /// Fills the record from an enciphered text form. Lists and privileges are merged into
    /// what the record holds, so a caller that wants exactly the server's record reads into a
    /// fresh or cleared one. A text that does not decipher or has fewer than
    /// `minimumFieldCount` fields leaves the record unchanged and returns false; fields after
    /// the last one the text holds keep their values.
    bool fromString(const QString &text);
    /// The plain text form, ";"-separated.
    QString plainText() const;
    /// Reads a plain text form, as `fromString` does.
    bool fromPlainText(const QString &plain);

    /// Resets the record at log-off; first and last name, alarm code, paging settings and role
    /// stay, since the next log-on answer overwrites them.
    void clear();

    void setPrivilege(int id, int level) { m_privileges.insert(id, level); }
    void removePrivilege(int id) { m_privileges.remove(id); }
    const QMap<int, int> &privileges() const { return m_privileges; }

    const QStringList &trendConfigurations() const { return m_trendConfigurations; }
    /// Skipped when empty or already there (case counts).
    void addTrendConfiguration(const QString &name);
    void addTrendConfigurations(const QStringList &names);
    void removeTrendConfiguration(const QString &name);
    bool hasTrendConfiguration(const QString &name) const;
    void clearTrendConfigurations() { m_trendConfigurations.clear(); }

    const QStringList &reportConfigurations() const { return m_reportConfigurations; }
    /// Skipped when an entry already contains the name, ignoring case.
    void addReportConfiguration(const QString &name);
    void addReportConfigurations(const QStringList &names);
    void removeReportConfiguration(const QString &name);
    void clearReportConfigurations() { m_reportConfigurations.clear(); }

    /// References of the user groups, as decimal texts.
    const QStringList &groupReferences() const { return m_groupReferences; }
    /// Each is skipped when empty or already there (case counts).
    void addGroupReferences(const QStringList &references);
    void removeGroupReference(const QString &reference) { m_groupReferences.removeAll(reference); }
    void clearGroupReferences() { m_groupReferences.clear(); }
    bool hasGroupReference(const QString &reference) const;

    const QString &reference() const { return m_reference; }
    void setReference(const QString &reference) { m_reference = reference; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    /// Valid ids are 1 or more.
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    /// 0 or less: no rights; nobody is logged on.
    int userLevel() const { return m_userLevel; }
    void setUserLevel(int level) { m_userLevel = level; }
    const QString &telephoneNumber() const { return m_telephoneNumber; }
    void setTelephoneNumber(const QString &number) { m_telephoneNumber = number; }
    const QString &emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString &address) { m_emailAddress = address; }
    /// 0 or less: the user sees every user group, else only those of the group list.
    int area() const { return m_area; }
    void setArea(int area) { m_area = area; }
    const QString &autoLoadPicture() const { return m_autoLoadPicture; }
    void setAutoLoadPicture(const QString &picture) { m_autoLoadPicture = picture; }
    const QString &skin() const { return m_skin; }
    void setSkin(const QString &skin) { m_skin = skin; }
    int zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(int level) { m_zoomLevel = level; }
    int showTreeview() const { return m_showTreeview; }
    void setShowTreeview(int show) { m_showTreeview = show; }
    int showAlarmBar() const { return m_showAlarmBar; }
    void setShowAlarmBar(int show) { m_showAlarmBar = show; }
    int showStatusInfo() const { return m_showStatusInfo; }
    void setShowStatusInfo(int show) { m_showStatusInfo = show; }
    int showMap() const { return m_showMap; }
    void setShowMap(int show) { m_showMap = show; }
    /// Degrees; 0 means no start position.
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    /// The lowest and highest station number the user sees.
    quint16 minStation() const { return m_minStation; }
    quint16 maxStation() const { return m_maxStation; }
    void setStationRange(quint16 min, quint16 max)
    {
        m_minStation = min;
        m_maxStation = max;
    }
    int pagingType() const { return m_pagingType; }
    void setPagingType(int type) { m_pagingType = type; }
    int pagingRetries() const { return m_pagingRetries; }
    void setPagingRetries(int retries) { m_pagingRetries = retries; }
    /// Minutes.
    int pagingInterval() const { return m_pagingInterval; }
    void setPagingInterval(int minutes) { m_pagingInterval = minutes; }
    const QString &firstName() const { return m_firstName; }
    void setFirstName(const QString &name) { m_firstName = name; }
    const QString &lastName() const { return m_lastName; }
    void setLastName(const QString &name) { m_lastName = name; }
    const QString &alarmCode() const { return m_alarmCode; }
    void setAlarmCode(const QString &code) { m_alarmCode = code; }
    /// 1 Administrator, 2 User, 3 Mechanic, above 3 a type of the site's own.
    quint16 accountType() const { return m_accountType; }
    void setAccountType(quint16 type) { m_accountType = type; }
    /// Minutes; 0 means never.
    int autoLogOffMinutes() const { return m_autoLogOffMinutes; }
    void setAutoLogOffMinutes(int minutes) { m_autoLogOffMinutes = minutes; }
    /// The log-off time counts from the user's last key or mouse action.
    bool autoLogOffAfterLastAction() const { return m_autoLogOffAfterLastAction; }
    void setAutoLogOffAfterLastAction(bool after) { m_autoLogOffAfterLastAction = after; }
    const QString &zrdUser() const { return m_zrdUser; }
    void setZrdUser(const QString &user) { m_zrdUser = user; }
    const QString &zrdPassword() const { return m_zrdPassword; }
    void setZrdPassword(const QString &password) { m_zrdPassword = password; }
    /// "#" and six hexadecimal digits.
    const QString &dutyRosterColor() const { return m_dutyRosterColor; }
    void setDutyRosterColor(const QString &color) { m_dutyRosterColor = color; }
    /// Layer names joined with "|".
    const QString &wmsLayers() const { return m_wmsLayers; }
    void setWmsLayers(const QString &layers) { m_wmsLayers = layers; }
    bool followAccountType() const { return m_followAccountType; }
    void setFollowAccountType(bool follow) { m_followAccountType = follow; }
    /// The authorisation text: when not empty, the log-on shows it in place of the account
    /// type's name.
    const QString &roleName() const { return m_roleName; }
    void setRoleName(const QString &name) { m_roleName = name; }
    /// Empty or a two-letter language code.
    const QString &language() const { return m_language; }
    void setLanguage(const QString &language) { m_language = language; }
    bool showStationGraph() const { return m_showStationGraph; }
    void setShowStationGraph(bool show) { m_showStationGraph = show; }
    /// p1 to p4 joined with "|", or "0" when all are 0.
    const QString &stationInfoPositions() const { return m_stationInfoPositions; }
    void setStationInfoPositions(const QString &positions) { m_stationInfoPositions = positions; }
    const QString &hiddenAlarmColumns() const { return m_hiddenAlarmColumns; }
    void setHiddenAlarmColumns(const QString &columns) { m_hiddenAlarmColumns = columns; }
    const QString &hiddenEventColumns() const { return m_hiddenEventColumns; }
    void setHiddenEventColumns(const QString &columns) { m_hiddenEventColumns = columns; }
    /// 0 status picture, 1 graph, 2 report.
    int defaultOpenAction() const { return m_defaultOpenAction; }
    void setDefaultOpenAction(int action) { m_defaultOpenAction = action; }
    const QString &nextPersonName() const { return m_nextPersonName; }
    void setNextPersonName(const QString &name) { m_nextPersonName = name; }
    const QString &nextPersonPhone() const { return m_nextPersonPhone; }
    void setNextPersonPhone(const QString &phone) { m_nextPersonPhone = phone; }
    const QString &pagerNumber() const { return m_pagerNumber; }
    void setPagerNumber(const QString &number) { m_pagerNumber = number; }
    const QString &gsmNumber() const { return m_gsmNumber; }
    void setGsmNumber(const QString &number) { m_gsmNumber = number; }
    /// 1 when the text leaves it empty.
    int defaultTrendDays() const { return m_defaultTrendDays; }
    void setDefaultTrendDays(int days) { m_defaultTrendDays = days; }

protected:
    /// Every member, for the programs' comparisons; the text as sent does not count.
    auto tied() const
    {
        return std::tie(
            m_trendConfigurations, m_reportConfigurations, m_privileges, m_groupReferences,
            m_accountType, m_roleName, m_reference, m_name, m_password, m_id, m_userLevel, m_area,
            m_autoLoadPicture, m_skin, m_showMap, m_zoomLevel, m_showTreeview, m_showStatusInfo,
            m_showAlarmBar, m_latitude, m_longitude, m_minStation, m_maxStation, m_telephoneNumber,
            m_emailAddress, m_pagingType, m_pagingRetries, m_pagingInterval, m_firstName,
            m_lastName, m_alarmCode, m_pagerNumber, m_gsmNumber, m_autoLogOffMinutes,
            m_autoLogOffAfterLastAction, m_zrdUser, m_zrdPassword, m_dutyRosterColor, m_wmsLayers,
            m_language, m_followAccountType, m_showStationGraph, m_stationInfoPositions,
            m_hiddenAlarmColumns, m_hiddenEventColumns, m_defaultOpenAction, m_nextPersonName,
            m_nextPersonPhone, m_defaultTrendDays);
    }

private:
    void readOptionalFields(const QStringList &fields);

    /// The fields as the server last sent them, every one, for what the members cannot show.
    QStringList m_sentFields;

    QStringList m_trendConfigurations;
    QStringList m_reportConfigurations;
    QMap<int, int> m_privileges;
    QStringList m_groupReferences;
    quint16 m_accountType = 0;
    QString m_roleName;
    QString m_reference;
    QString m_name;
    QString m_password;
    int m_id = 0;
    int m_userLevel = 0;
    int m_area = 0;
    QString m_autoLoadPicture;
    QString m_skin;
    int m_showMap = 0;
    int m_zoomLevel = 0;
    int m_showTreeview = 0;
    int m_showStatusInfo = 0;
    int m_showAlarmBar = 0;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    quint16 m_minStation = 1;
    quint16 m_maxStation = 999;
    QString m_telephoneNumber;
    QString m_emailAddress;
    int m_pagingType = 0;
    int m_pagingRetries = 0;
    int m_pagingInterval = 0;
    QString m_firstName;
    QString m_lastName;
    QString m_alarmCode;
    QString m_pagerNumber;
    QString m_gsmNumber;
    int m_autoLogOffMinutes = 0;
    bool m_autoLogOffAfterLastAction = false;
    QString m_zrdUser;
    QString m_zrdPassword;
    QString m_dutyRosterColor = QStringLiteral("#000000");
    QString m_wmsLayers;
    QString m_language;
    bool m_followAccountType = false;
    bool m_showStationGraph = false;
    QString m_stationInfoPositions = QStringLiteral("0");
    QString m_hiddenAlarmColumns;
    QString m_hiddenEventColumns;
    int m_defaultOpenAction = 0;
    QString m_nextPersonName;
    QString m_nextPersonPhone;
    int m_defaultTrendDays = 1;
};
