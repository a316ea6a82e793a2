// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <map>
#include <string>
#include <vector>

/// A user account in the shared records library, with 8-bit Latin-1 texts: name, password,
/// level, display preferences, privilege levels and automatic log-off. It travels as 48
/// ";"-separated fields, enciphered under the settings key as a whole; the field layout is the
/// server's and the same as the operator display's user record. The text has no escape, so no
/// text field may hold ";".
class ConfigUser
{
public:
    static constexpr int fieldCount = 48;
    static constexpr int minimumFieldCount = 40;

    /// The enciphered text form. The password is inside the cyphertext and nowhere in the clear.
    /// An empty text when a field holds ";", with the reason (never a value) in
    /// `errorMessage`.
    static QString toText(const ConfigUser &user, QString *errorMessage = nullptr);
    /// Deciphers `text` and reads it into `user`: 1 when read, -1, leaving the user as it was,
    /// when it does not decipher to at least 40 fields. Privileges and the number list are
    /// added to what the user holds; fields a shorter text does not reach keep their values.
    static int fromText(ConfigUser &user, const QString &text);

    const std::string &reference() const { return m_reference; }
    void setReference(const std::string &value) { m_reference = value; }
    const std::string &name() const { return m_name; }
    void setName(const std::string &value) { m_name = value; }
    const std::string &password() const { return m_password; }
    void setPassword(const std::string &value) { m_password = value; }
    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    int userLevel() const { return m_userLevel; }
    void setUserLevel(int value) { m_userLevel = value; }
    const std::string &telephoneNumber() const { return m_telephoneNumber; }
    void setTelephoneNumber(const std::string &value) { m_telephoneNumber = value; }
    const std::string &emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const std::string &value) { m_emailAddress = value; }
    int area() const { return m_area; }
    void setArea(int value) { m_area = value; }
    /// The picture opened after log-on.
    const std::string &autoLoadPicture() const { return m_autoLoadPicture; }
    void setAutoLoadPicture(const std::string &value) { m_autoLoadPicture = value; }
    const std::string &skin() const { return m_skin; }
    void setSkin(const std::string &value) { m_skin = value; }
    int zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(int value) { m_zoomLevel = value; }
    int showTreeview() const { return m_showTreeview; }
    void setShowTreeview(int value) { m_showTreeview = value; }
    int showAlarmBar() const { return m_showAlarmBar; }
    void setShowAlarmBar(int value) { m_showAlarmBar = value; }
    int showStatusInfo() const { return m_showStatusInfo; }
    void setShowStatusInfo(int value) { m_showStatusInfo = value; }
    /// Degrees; the text carries three decimals.
    double latitude() const { return m_latitude; }
    void setLatitude(double value) { m_latitude = value; }
    double longitude() const { return m_longitude; }
    void setLongitude(double value) { m_longitude = value; }
    /// The lowest and highest station number the user sees.
    void stationRange(quint16 &lowest, quint16 &highest) const
    {
        lowest = m_lowestStation;
        highest = m_highestStation;
    }
    void setStationRange(quint16 lowest, quint16 highest)
    {
        m_lowestStation = lowest;
        m_highestStation = highest;
    }
    int pagingType() const { return m_pagingType; }
    void setPagingType(int value) { m_pagingType = value; }
    int pagingRetries() const { return m_pagingRetries; }
    void setPagingRetries(int value) { m_pagingRetries = value; }
    int pagingInterval() const { return m_pagingInterval; }
    void setPagingInterval(int value) { m_pagingInterval = value; }
    const std::string &alarmCode() const { return m_alarmCode; }
    void setAlarmCode(const std::string &value) { m_alarmCode = value; }
    const std::string &firstName() const { return m_firstName; }
    void setFirstName(const std::string &value) { m_firstName = value; }
    const std::string &lastName() const { return m_lastName; }
    void setLastName(const std::string &value) { m_lastName = value; }
    quint16 accountType() const { return m_accountType; }
    void setAccountType(quint16 value) { m_accountType = value; }
    /// Privilege number -> level bits (1 read, 2 write); numbers of 0 and below are not written.
    const std::map<int, int> &privileges() const { return m_privileges; }
    void setPrivilege(int id, int level) { m_privileges[id] = level; }
    const std::vector<int> &numberList() const { return m_numberList; }
    void addNumber(int value) { m_numberList.push_back(value); }
    int autoLogOffMinutes() const { return m_autoLogOffMinutes; }
    void setAutoLogOffMinutes(int value) { m_autoLogOffMinutes = value; }
    /// Whether the log-off time counts from the user's last action.
    bool autoLogOffAfterLastAction() const { return m_autoLogOffAfterLastAction; }
    void setAutoLogOffAfterLastAction(bool value) { m_autoLogOffAfterLastAction = value; }
    int showMap() const { return m_showMap; }
    void setShowMap(int value) { m_showMap = value; }
    const std::string &documentServiceUser() const { return m_documentServiceUser; }
    void setDocumentServiceUser(const std::string &value) { m_documentServiceUser = value; }
    const std::string &documentServicePassword() const { return m_documentServicePassword; }
    void setDocumentServicePassword(const std::string &value) { m_documentServicePassword = value; }
    const std::string &dutyRosterColor() const { return m_dutyRosterColor; }
    void setDutyRosterColor(const std::string &value) { m_dutyRosterColor = value; }
    /// Layer names joined with "|".
    const std::string &wmsLayers() const { return m_wmsLayers; }
    void setWmsLayers(const std::string &value) { m_wmsLayers = value; }

    // Later fields, passed through as the server gives them.
    bool followAccountType() const { return m_followAccountType; }
    void setFollowAccountType(bool value) { m_followAccountType = value; }
    const std::string &roleName() const { return m_roleName; }
    void setRoleName(const std::string &value) { m_roleName = value; }
    const std::string &language() const { return m_language; }
    void setLanguage(const std::string &value) { m_language = value; }
    bool showStationGraph() const { return m_showStationGraph; }
    void setShowStationGraph(bool value) { m_showStationGraph = value; }
    /// "0" stands for none, in the text and here.
    const std::string &stationInfoPositions() const { return m_stationInfoPositions; }
    void setStationInfoPositions(const std::string &value) { m_stationInfoPositions = value; }
    const std::string &hiddenAlarmColumns() const { return m_hiddenAlarmColumns; }
    void setHiddenAlarmColumns(const std::string &value) { m_hiddenAlarmColumns = value; }
    const std::string &hiddenEventColumns() const { return m_hiddenEventColumns; }
    void setHiddenEventColumns(const std::string &value) { m_hiddenEventColumns = value; }
    int defaultOpenAction() const { return m_defaultOpenAction; }
    void setDefaultOpenAction(int value) { m_defaultOpenAction = value; }
    const std::string &nextPersonName() const { return m_nextPersonName; }
    void setNextPersonName(const std::string &value) { m_nextPersonName = value; }
    const std::string &nextPersonPhone() const { return m_nextPersonPhone; }
    void setNextPersonPhone(const std::string &value) { m_nextPersonPhone = value; }
    const std::string &pagerNumber() const { return m_pagerNumber; }
    void setPagerNumber(const std::string &value) { m_pagerNumber = value; }
    const std::string &gsmNumber() const { return m_gsmNumber; }
    void setGsmNumber(const std::string &value) { m_gsmNumber = value; }
    /// 1 when the text leaves it empty.
    int defaultTrendDays() const { return m_defaultTrendDays; }
    void setDefaultTrendDays(int value) { m_defaultTrendDays = value; }

    bool operator==(const ConfigUser &other) const;
    bool operator!=(const ConfigUser &other) const { return !(*this == other); }

private:
    auto fields() const;

    std::string m_reference;
    std::string m_name;
    std::string m_password;
    int m_id = 0;
    int m_userLevel = 0;
    std::string m_telephoneNumber;
    std::string m_emailAddress;
    int m_area = 0;
    std::string m_autoLoadPicture;
    std::string m_skin;
    int m_zoomLevel = 0;
    int m_showTreeview = 0;
    int m_showAlarmBar = 0;
    int m_showStatusInfo = 0;
    double m_latitude = 0;
    double m_longitude = 0;
    quint16 m_lowestStation = 0;
    quint16 m_highestStation = 0;
    int m_pagingType = 0;
    int m_pagingRetries = 0;
    int m_pagingInterval = 0;
    std::string m_alarmCode;
    std::string m_firstName;
    std::string m_lastName;
    quint16 m_accountType = 0;
    std::map<int, int> m_privileges;
    std::vector<int> m_numberList;
    int m_autoLogOffMinutes = 0;
    bool m_autoLogOffAfterLastAction = false;
    int m_showMap = 0;
    std::string m_documentServiceUser;
    std::string m_documentServicePassword;
    std::string m_dutyRosterColor;
    std::string m_wmsLayers;
    bool m_followAccountType = false;
    std::string m_roleName;
    std::string m_language;
    bool m_showStationGraph = false;
    std::string m_stationInfoPositions;
    std::string m_hiddenAlarmColumns;
    std::string m_hiddenEventColumns;
    int m_defaultOpenAction = 0;
    std::string m_nextPersonName;
    std::string m_nextPersonPhone;
    std::string m_pagerNumber;
    std::string m_gsmNumber;
    int m_defaultTrendDays = 0;
};
