// Copyright (c) Vistrel developers
#pragma once
#include "host/overviewmaphandle.h"

#include <QNetworkProxy>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

/// An overview map that records, in order, what the main window asks of it as its handle.
class RecordingMap : public QWidget, public OverviewMapHandle
{
    Q_OBJECT
    Q_INTERFACES(OverviewMapHandle)
public:
    // One entry per recorded call, the name first and then a colon and the values; calls without
    // arguments leave the bare name. The getters and currentMapCoords() leave no entry.
    QStringList calls;
    int slider = 11;
    /// The application proxy's host when the provider last switched.
    QString proxyAtProviderSwitch;
    /// Kept apart from `calls`: the frame takes the map out of its tab at log-on as well.
    int releases = 0;

    void setServerLink(QObject *link) override
    {
        // Notes just whether a link was given, since an address would differ from run to run.
        calls << (link ? QStringLiteral("setServerLink:link")
                       : QStringLiteral("setServerLink:null"));
    }
    void clearMap() override { calls << QStringLiteral("clearMap"); }
    void releaseMapMemory() override { ++releases; }
    void setMapProvider(const QString &name) override
    {
        calls << QStringLiteral("setMapProvider:") + name;
        // Taken at the moment of the switch, so a test can tell whether the application proxy was
        // already in place when the provider changed.
        proxyAtProviderSwitch = QNetworkProxy::applicationProxy().hostName();
    }
    int zoomSliderValue() const override { return slider; }
    // The zoom answers differ on purpose of comparison: 9 here, 11 from the slider and 12 from
    // currentMapCoords(), so a figure in a test shows which one was used.
    qreal zoomLevel() const override { return 9; }
    // Reports success with a fixed position, so the caller always has coordinates to work with.
    bool currentMapCoords(qreal &latitude, qreal &longitude, int &zoom) override
    {
        latitude = 52.5;
        longitude = 4.5;
        zoom = 12;
        return true;
    }
    void enableNavigation(bool enable) override { record("enableNavigation", {enable}); }
    void moveMapCoords(qreal latitude, qreal longitude, qreal zoom) override
    {
        record("moveMapCoords", {latitude, longitude, zoom});
    }
    void buildStationLayer() override { calls << QStringLiteral("buildStationLayer"); }
    void fitInViewport(qreal minlat, qreal minlon, qreal maxlat, qreal maxlon) override
    {
        record("fitInViewport", {minlat, minlon, maxlat, maxlon});
    }
    void mapZoomLevelChanged(qreal level) override { record("mapZoomLevelChanged", {level}); }
    void setStationIconStyle(int style) override { record("setStationIconStyle", {style}); }
    void setDefaultMapCoords(qreal latitude, qreal longitude, qreal zoom) override
    {
        record("setDefaultMapCoords", {latitude, longitude, zoom});
    }
    void pinPointStation(qint16 station) override { record("pinPointStation", {station}); }

private:
    // Joins the values with commas as QVariant prints them: a move to 52.5, 4.5 at zoom 12 becomes
    // "moveMapCoords:52.5,4.5,12", and a bool becomes "true" or "false". Expected texts in tests
    // must follow that form.
    void record(const char *call, const QVariantList &values)
    {
        QStringList texts;
        for (const QVariant &value : values)
            texts << value.toString();
        calls << QLatin1String(call) + QLatin1Char(':') + texts.join(QLatin1Char(','));
    }
};
