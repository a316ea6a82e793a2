// Copyright (c) Vistrel developers
#pragma once
#include <QNetworkProxy>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

/// An overview map that records, in order, which of its slots the main window calls.
class RecordingMap : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
    int slider = 11;
    /// The application proxy's host when the provider last switched.
    QString proxyAtProviderSwitch;

    Q_INVOKABLE void setServerLink(QObject *link)
    {
        calls << (link ? QStringLiteral("setServerLink:link")
                       : QStringLiteral("setServerLink:null"));
    }
    Q_INVOKABLE void clearMap() { calls << QStringLiteral("clearMap"); }
    /// Kept apart from `calls`: the frame takes the map out of its tab at log-on as well.
    int releases = 0;
    Q_INVOKABLE void releaseMapMemory() { ++releases; }
    Q_INVOKABLE void setMapProvider(QString name)
    {
        calls << QStringLiteral("setMapProvider:") + name;
        proxyAtProviderSwitch = QNetworkProxy::applicationProxy().hostName();
    }
    Q_INVOKABLE int zoomSliderValue() const { return slider; }
    Q_INVOKABLE qreal zoomLevel() const { return 9; }
    Q_INVOKABLE bool currentMapCoords(qreal &latitude, qreal &longitude, int &zoom)
    {
        latitude = 52.5;
        longitude = 4.5;
        zoom = 12;
        return true;
    }

public slots:
    void enableNavigation(bool enable) { record("enableNavigation", {enable}); }
    void moveMapCoords(qreal latitude, qreal longitude, qreal zoom)
    {
        record("moveMapCoords", {latitude, longitude, zoom});
    }
    void buildStationLayer() { calls << QStringLiteral("buildStationLayer"); }
    void fitInViewport(qreal minlat, qreal minlon, qreal maxlat, qreal maxlon)
    {
        record("fitInViewport", {minlat, minlon, maxlat, maxlon});
    }
    void mapZoomLevelChanged(qreal level) { record("mapZoomLevelChanged", {level}); }
    void setStationIconStyle(int style) { record("setStationIconStyle", {style}); }
    void setDefaultMapCoords(qreal latitude, qreal longitude, qreal zoom)
    {
        record("setDefaultMapCoords", {latitude, longitude, zoom});
    }
    void pinPointStation(qint16 station) { record("pinPointStation", {station}); }

private:
    void record(const char *slot, const QVariantList &values)
    {
        QStringList texts;
        for (const QVariant &value : values)
            texts << value.toString();
        calls << QLatin1String(slot) + QLatin1Char(':') + texts.join(QLatin1Char(','));
    }
};
