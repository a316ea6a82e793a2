// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

/// A station as the data store holds it: numbers, name, position, picture and trend lists,
/// the tag name per station field, and what the station windows cache of it (address, photo,
/// map properties). Filled by the station tree after log-on; a plain value copied in and out
/// of the store's station map.
class StationEntry
{
public:
    /// The station number as decimal text; also the key of the store's station map.
    const QString &number() const { return m_number; }
    void setNumber(const QString &number) { m_number = number; }
    /// The number text as an integer; 0 when it is not a number.
    int numberValue() const { return m_number.toInt(); }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    /// Ids of the groups that hold the station, separated by "~!".
    const QString &groups() const { return m_groups; }
    void setGroups(const QString &groups) { m_groups = groups; }
    /// The building-registry id of the station's site.
    const QString &label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }

    /// The station's database id; orders the station keys.
    int referenceNumber() const { return m_referenceNumber; }
    void setReferenceNumber(int number) { m_referenceNumber = number; }
    /// The communication state value delivered with the station (the active connection).
    int thirdNumber() const { return m_thirdNumber; }
    void setThirdNumber(int number) { m_thirdNumber = number; }
    /// The initial alarm total (the station's ALTVTOT value).
    int fourthNumber() const { return m_fourthNumber; }
    void setFourthNumber(int number) { m_fourthNumber = number; }
    /// Above 0 when the station has a page in the station information portal.
    int fifthNumber() const { return m_fifthNumber; }
    void setFifthNumber(int number) { m_fifthNumber = number; }
    /// Above 0 when the station can be called up; 1 until the extra station information
    /// says otherwise.
    int extraInfoNumber() const { return m_extraInfoNumber; }
    void setExtraInfoNumber(int number) { m_extraInfoNumber = number; }

    /// Degrees; 0 means no position.
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    void setCoordinates(double latitude, double longitude)
    {
        m_latitude = latitude;
        m_longitude = longitude;
    }

    /// Pictures, each "file|caption"; the first is the station's main picture.
    const QStringList &firstList() const { return m_firstList; }
    int firstListCount() const { return m_firstList.size(); }
    void appendToFirstList(const QString &picture) { m_firstList.append(picture); }
    /// Trend entries, each a "|" text whose first field is the tag name.
    const QStringList &secondList() const { return m_secondList; }
    int secondListCount() const { return m_secondList.size(); }
    void appendToSecondList(const QString &trend) { m_secondList.append(trend); }
    void clearSecondList() { m_secondList.clear(); }
    const QStringList &thirdList() const { return m_thirdList; }
    /// Adds a non-empty text the list does not hold yet (case-sensitive).
    void addToThirdList(const QString &text);

    /// The tag name of a station field (ALTVTOT, COMSTAT, HIST ...); "" when it has none.
    QString fieldTag(const QString &field) const { return m_fieldTags.value(field); }
    void setFieldTag(const QString &field, const QString &tag) { m_fieldTags.insert(field, tag); }
    const QMap<QString, QString> &fieldTags() const { return m_fieldTags; }

    const QString &address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    const QString &city() const { return m_city; }
    void setCity(const QString &city) { m_city = city; }
    const QString &postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &postalCode) { m_postalCode = postalCode; }
    /// The bytes of an image file.
    QByteArray photo() const { return m_photo; }
    void setPhoto(const QByteArray &photo) { m_photo = photo; }

    /// The file of the station's picture on the map (upper case, with its extension); "" until
    /// the map's station layer sets it.
    const QString &mapPicture() const { return m_mapPicture; }
    void setMapPicture(const QString &fileName) { m_mapPicture = fileName; }

    /// Texts the map windows attach to the station under a key.
    QString property(const QString &key) const { return m_properties.value(key); }
    void setProperty(const QString &key, const QString &text) { m_properties.insert(key, text); }
    const QMap<QString, QString> &properties() const { return m_properties; }

private:
    QString m_number;
    QString m_name;
    QString m_groups;
    QString m_label;
    int m_referenceNumber = 0;
    int m_thirdNumber = 0;
    int m_fourthNumber = 0;
    int m_fifthNumber = 0;
    int m_extraInfoNumber = 1;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    QStringList m_firstList;
    QStringList m_secondList;
    QStringList m_thirdList;
    QMap<QString, QString> m_fieldTags;
    QString m_address;
    QString m_city;
    QString m_postalCode;
    QByteArray m_photo;
    QString m_mapPicture;
    QMap<QString, QString> m_properties;
};
