// Copyright (c) Vistrel developers
#pragma once
#include <QGeoCoordinate>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class DBMemory;
class QByteArray;
class QObject;
class QStringList;
class geoObject;

/// What an analysis file holds once read: its objects in file order (closed blocks only), the
/// same objects by their sequence number, the view block and the alarm-list switch.
struct AnalysisContents
{
    AnalysisContents();
    ~AnalysisContents();
    AnalysisContents(AnalysisContents &&) noexcept;
    AnalysisContents &operator=(AnalysisContents &&) noexcept;

    std::vector<std::unique_ptr<geoObject>> objects;
    QMap<int, geoObject *> objectsByNumber; ///< not owning
    /// The plain object of the view block (kind 0): centre, zoom as scale, provider line as
    /// text. Always set, empty for a text without one.
    std::unique_ptr<geoObject> view;
    bool showAlarmList = false;
};

/// Reads an analysis file into map objects. Keys are recognised by their first letter and by
/// letters at fixed positions (a table), so abbreviated keys read alike. Expressions have every
/// "=" doubled, their tag references expanded by the store for station `stationNumber` and the
/// analysis name, and the object registered with the store for their tags; station objects get
/// their picture, and picture objects their image, from the store's file cache.
/// Nothing is rejected: unknown keys and lines are skipped, an unclosed block is dropped.
/// Without a store nothing is resolved, registered or loaded.
AnalysisContents readAnalysis(const QByteArray &bytes, const QString &analysisName,
                              int stationNumber, QStringList *tags, DBMemory *store,
                              QObject *owner);

/// The centre of a view block as the player and the designer open it: a latitude or longitude
/// the file leaves unset ("nan") is 0, as it read before unset coordinates came back unset.
QGeoCoordinate viewCentre(const geoObject &view);

/// Every "=" written twice: "a=1" becomes "a==1", "a==1" becomes "a====1".
QString doubleEqualSigns(const QString &text);
