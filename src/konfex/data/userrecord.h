// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

namespace konfex {

/// A user account as the configuration program keeps it: the logged-on administrator in the
/// data store, and the users of the user administration. Between client and server it travels
/// only as its text form, 43 ";"-separated fields enciphered as a whole under the settings key;
/// the server stores that text, so its layout is kept field for field. The text has no escape:
/// `validate` keeps ";" out of every text field and "|" out of every list item before a record
/// is sent.
class UserRecord
{
    Q_DECLARE_TR_FUNCTIONS(UserRecord)
public:
    static constexpr int fieldCount = 43;
    /// A text of fewer fields is no user record.
    static constexpr int minimumFieldCount = 33;

    /// Enciphered text form (Base64).
    QString toString() const;
    /// Fills the record from an enciphered text form. Lists and privileges are added to what
    /// the record holds, so a caller that wants exactly the server's record reads into a fresh
    /// one. A text that does not decipher to at least `minimumFieldCount` fields leaves the
    /// record unchanged and returns false; fields after the last one the text holds keep their
    /// values.
    bool fromString(const QString &text);

    /// The logged-off state.
    void clear();

    /// Appends one line per problem to `errors` and returns true when there was none.
    bool validate(QString &errors) const;
    /// False, with a message, when name and password are equal ignoring case.
    bool checkPasswordDiffersFromName(QString &errors) const;

    /// Compares everything but the authorisation text, the ZRD password and the duty roster
    /// colour.
    bool operator==(const UserRecord &other) const;
    bool operator!=(const UserRecord &other) const { return !(*this == other); }

    /// Mask 0 asks whether the user has no right on the privilege (absent or level 0); any other
    /// mask whether the level holds every bit of it (1 read, 2 write).
    bool hasPrivilege(int id, int mask) const;
    void setPrivilege(int id, int level) { m_privileges.insert(id, level); }
    const QMap<int, int> &privileges() const { return m_privileges; }

    /// References of the user groups, as decimal texts.
    const QStringList &groupList() const { return m_groupList; }
    /// Skipped when empty or already there (case counts).
    void addGroup(const QString &group);
    void addGroups(const QStringList &groups);
    bool hasGroup(const QString &group) const { return m_groupList.contains(group); }
    const QStringList &trendConfigurations() const { return m_trendConfigurations; }
    /// Each item is skipped when empty or already there (case counts).
    void addTrendConfigurations(const QStringList &names);
    const QStringList &reportConfigurations() const { return m_reportConfigurations; }
    /// Skipped when empty or when an entry already contains it, ignoring case.
    void addReportConfiguration(const QString &name);
    void addReportConfigurations(const QStringList &names);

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
    /// 1 Administrator, 2 User, 3 Mechanic, above 3 a type of the site's own.
    quint16 accountType() const { return m_accountType; }
    void setAccountType(quint16 type) { m_accountType = type; }
    /// 0 or less: the user sees every user group, else only those of `groupList`.
    int area() const { return m_area; }
    void setArea(int area) { m_area = area; }
    bool hasNoArea() const { return m_area <= 0; }
    const QString &autoLoadPicture() const { return m_autoLoadPicture; }
    void setAutoLoadPicture(const QString &picture) { m_autoLoadPicture = picture; }
    const QString &skin() const { return m_skin; }
    void setSkin(const QString &skin) { m_skin = skin; }
    int showMap() const { return m_showMap; }
    void setShowMap(int show) { m_showMap = show; }
    int zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(int level) { m_zoomLevel = level; }
    int showTreeview() const { return m_showTreeview; }
    void setShowTreeview(int show) { m_showTreeview = show; }
    int showStatusInfo() const { return m_showStatusInfo; }
    void setShowStatusInfo(int show) { m_showStatusInfo = show; }
    int showAlarmBar() const { return m_showAlarmBar; }
    void setShowAlarmBar(int show) { m_showAlarmBar = show; }
    /// Degrees; 0 means no start position.
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    quint16 minStation() const { return m_minStation; }
    quint16 maxStation() const { return m_maxStation; }
    void setStationRange(quint16 lowest, quint16 highest)
    {
        m_minStation = lowest;
        m_maxStation = highest;
    }
    const QString &telephoneNumber() const { return m_telephoneNumber; }
    void setTelephoneNumber(const QString &number) { m_telephoneNumber = number; }
    const QString &emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString &address) { m_emailAddress = address; }
    int pagingType() const { return m_pagingType; }
    void setPagingType(int type) { m_pagingType = type; }
    int pagingRetries() const { return m_pagingRetries; }
    void setPagingRetries(int retries) { m_pagingRetries = retries; }
    int pagingInterval() const { return m_pagingInterval; }
    void setPagingInterval(int interval) { m_pagingInterval = interval; }
    const QString &firstName() const { return m_firstName; }
    void setFirstName(const QString &name) { m_firstName = name; }
    const QString &lastName() const { return m_lastName; }
    void setLastName(const QString &name) { m_lastName = name; }
    const QString &alarmCode() const { return m_alarmCode; }
    void setAlarmCode(const QString &code) { m_alarmCode = code; }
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
    const QString &wmsLayers() const { return m_wmsLayers; }
    void setWmsLayers(const QString &layers) { m_wmsLayers = layers; }
    /// Empty or a two-letter language code.
    const QString &language() const { return m_language; }
    void setLanguage(const QString &language) { m_language = language; }
    bool followAccountType() const { return m_followAccountType; }
    void setFollowAccountType(bool follow) { m_followAccountType = follow; }
    bool showStationGraph() const { return m_showStationGraph; }
    void setShowStationGraph(bool show) { m_showStationGraph = show; }

    // Carried from the server and back unchanged.
    /// The authorisation text: when not empty, the log-on shows it in place of the account
    /// type's name.
    const QString &carriedTextA() const { return m_carriedTextA; }
    void setCarriedTextA(const QString &text) { m_carriedTextA = text; }
    /// "0" stands for empty, in the text.
    const QString &carriedTextB() const { return m_carriedTextB; }
    void setCarriedTextB(const QString &text) { m_carriedTextB = text; }
    const QString &carriedTextC() const { return m_carriedTextC; }
    void setCarriedTextC(const QString &text) { m_carriedTextC = text; }
    const QString &carriedTextD() const { return m_carriedTextD; }
    void setCarriedTextD(const QString &text) { m_carriedTextD = text; }
    int carriedNumber() const { return m_carriedNumber; }
    void setCarriedNumber(int number) { m_carriedNumber = number; }

private:
    QString plainText() const;
    void readLaterFields(const QStringList &fields);
    void validateSeparators(QString &errors) const;

    QStringList m_trendConfigurations;
    QStringList m_reportConfigurations;
    QMap<int, int> m_privileges;
    QStringList m_groupList;
    quint16 m_accountType = 0;
    QString m_carriedTextA;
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
    int m_autoLogOffMinutes = 0;
    bool m_autoLogOffAfterLastAction = false;
    QString m_zrdUser;
    QString m_zrdPassword;
    QString m_dutyRosterColor = QStringLiteral("#000000");
    QString m_wmsLayers;
    QString m_language;
    bool m_followAccountType = false;
    bool m_showStationGraph = false;
    QString m_carriedTextB = QStringLiteral("0");
    QString m_carriedTextC;
    QString m_carriedTextD;
    int m_carriedNumber = 0;
};

} // namespace konfex
