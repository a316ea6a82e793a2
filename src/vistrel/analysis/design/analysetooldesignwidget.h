// Copyright (c) Vistrel developers
#pragma once
#include "analysis/design/analysescenehost.h"
#include "core/fieldcheck.h"
#include "maps/maphome.h"
#include "net/tcpclient.h" // complete for the registration's client()
#include "net/widgetregistration.h"

#include <QByteArray>
#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

#include <memory>

namespace Ui { class AnalyseToolDesign; }
class AnalyseItem;
class AnalyseScene;
class DBMemory;
class dummyView;
class geoObject;
class geoTof;
class GeoMappingManager;
class GeoServiceProvider;
class MainWindow;
class QAction;
class QButtonGroup;
class QGeoCoordinate;
class QGraphicsItem;
class QGraphicsTextItem;
class QMenu;
class QPushButton;
class QResizeEvent;
class QSlider;
class QTableWidgetItem;
class QRMapWidget;
class TcpClient;

/// The analysis designer: station pictures, texts, lines and arrows placed over a map, saved
/// as analyses on the server, loaded and removed again.
class AnalyseToolDesignWidget : public QWidget, public AnalyseSceneHost
{
    Q_OBJECT
public:
    AnalyseToolDesignWidget(TcpClient *tcpClient, DBMemory *dataStore, QObject *unused,
                            MainWindow *parent);
    ~AnalyseToolDesignWidget() override;

    // AnalyseSceneHost
    QStringList stationEntries() const override { return m_stationList; }
    int stationNumber(const QString &stationText) const override;
    bool miniPictureIcon(const QString &name, int scale, QIcon &icon, int &width,
                         int &height) override;
    bool runObjectProperties(ObjectProperties &properties) override;

    /// The files a station picture refers to, upper-cased, each once.
    static QStringList referencedFiles(const QByteArray &picture);
    static QIcon colorSwatchIcon(const QColor &color);
    static QIcon colorButtonIcon(const QString &file, const QColor &color);
    /// The rule each line of a placed text meets before the analysis is saved.
    static fieldcheck::Rule textRule();

    /// The map view hands its resizes over here, so the map keeps its centre and scale.
    void viewResized(QResizeEvent *event);
    void setMapProvider(const QString &name);

    AnalyseScene *scene() const { return m_scene; }
    dummyView *mapView() const { return m_view; }
    QRMapWidget *map() const { return m_map; }
    QString providerName() const { return m_providerName; }
    QMap<QString, QString> providerDisplayNames() const { return m_providerNames; }
    QString currentFileName() const { return m_currentFileName; }
    QStringList analysisNames() const { return m_analysisNames; }
    /// Picture name of each object button id.
    QMap<int, QString> objectNames() const { return m_objectNames; }
    /// The map choice as an analysis stores it.
    QString providerLine() const;

public slots:
    void pointerButtonClicked(bool);
    void linePointerButtonClicked(bool);
    void drawLineButtonClicked(bool b);
    void drawRectangleButtonClicked(bool);
    void setIconSize(QSize iconSize);
    void advancedClicked(bool b);
    void lineColorChanged();
    void lineButtonTriggered();
    void fillColorChanged();
    void fillButtonTriggered();
    void textColorChanged();
    void textButtonTriggered();
    void handleFontChange();
    void currentFontChanged(QFont);
    void fontSizeChanged(QString);

    void resetMapView();
    void sliderValueChanged(int zoomLevel);
    void mapZoomLevelChanged(qreal zoomLevel);
    void showNavigation(bool bShow);
    void enableNavigation(bool b);
    void providerChanged(int iNewType);
    void mapTypeChanged(int iNewType);
    void wmstLayerChanged(int iNew);
    void applyWMSLayers();
    void wmsLayerItemChanged(QTableWidgetItem *item);
    bool getStationPosition(int iLokRef, QPointF &qpf) override;

    void save();
    void load();
    void deleteFile();
    void buttonGroupClicked(int id);
    void selectStation();
    void deleteItem();
    void bringToFront();
    void sendToBack();
    void responseAnalysisObjects(qint16 iCompressie, QByteArray baNames);
    void receiveFile(QString fileName, qint16 iCompressie, QByteArray ba);
    void responseEndAnalysisMarker(QString fileName);
    void responseSaveAnalyse(QString fileName, qint16 iStatus);
    void responseRemoveAnalysis(qint16 iCompressie, QByteArray baNames);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void itemInserted(AnalyseItem *item);
    void textInserted(QGraphicsTextItem *item);
    void itemSelected(QGraphicsItem *item);

private:
    using ColourChoice = void (AnalyseToolDesignWidget::*)(QAction *);

    // Construction steps.
    void buildObjectsPage();
    void connectTools();
    void buildNavigationPanel();
    void setUpMap();
    void buildStationList();
    QMenu *buildColorMenu(ColourChoice chosen, const QColor &defaultColor);
    /// A button of the navigation cross that steps the map (when there is one).
    QPushButton *navigationButton(const char *icon, const std::function<void(QRMapWidget &)> &step);

    void chooseLineColor(QAction *action);
    void chooseFillColor(QAction *action);
    void chooseTextColor(QAction *action);
    void checkOnlyTool(QPushButton *tool);
    void restack(bool toFront);
    void addObjectButton(int id, const QString &pictureName, const QIcon &icon);

    // Map set-up.
    QMap<QString, QVariant> wmsParameters(const QString &layers) const;
    QMap<QString, QVariant> wmstParameters() const;
    QString wmsLayersValue() const;
    QStringList checkedWmsLayers() const;
    void fillMapChoices();
    void showBackgroundControls(const QString &provider);
    QString providerKey(const QString &text) const;
    /// The name when the registry offers it, else the default provider.
    QString knownProvider(const QString &name) const;
    /// A new map on a new service provider, below every item; the old map and provider go.
    void replaceMap(const QString &provider, const QMap<QString, QVariant> &parameters,
                    const QGeoCoordinate &centre, qreal zoom);
    /// Takes a file's provider line over: the provider, its layers and map type in the
    /// controls, and a new map on it at the centre and zoom level.
    void applyProvider(const QString &line, const QGeoCoordinate &centre, qreal zoom);

    // Server side.
    void requestFile(const QString &name);
    /// Replaces the scene and the map with the analysis's objects on the analysis's map.
    void loadAnalysis(const QString &fileName, const QByteArray &data);
    QPointF scenePosition(const QGeoCoordinate &coordinate) const;
    void placeLoadedText(const geoObject &object);
    void placeLoadedLine(const geoObject &object);
    void placeLoadedStation(const geoTof &object);
    QByteArray packed(const QByteArray &data) const;
    /// A request with a packed payload: the link, the window's reference, the user, the level
    /// and the payload.
    using PayloadRequest = std::function<void(TcpClient &link, qint16 ref, quint16 userId,
                                              qint16 level, const QByteArray &payload)>;
    /// Packs the data at the window's level and queues the request on the link; nothing without
    /// a link or when packing fails.
    void sendPayload(const QByteArray &data, const PayloadRequest &request);
    /// The analysis of the scene over the map, as the writer lays it out.
    QByteArray analysisText() const;
    /// "<field>: <problem>" for the first placed text the file cannot hold; empty when none.
    QString textRefusal() const;
    QString stationEntryText(int stationNumber) const;

    std::unique_ptr<Ui::AnalyseToolDesign> m_ui;
    QPointer<MainWindow> m_shell;
    WidgetRegistration m_registration;
    DBMemory *m_dataStore = nullptr;
    qint16 m_compression = -1;

    QString m_currentFileName;
    QStringList m_analysisNames;
    QMap<QString, QByteArray> m_pendingSaves; ///< texts sent, cached once confirmed
    QMap<int, QString> m_objectNames;
    QMap<int, QSize> m_objectSizes;
    QMap<QString, int> m_objectIds;
    QMap<int, QIcon> m_objectIcons;
    QMap<QString, int> m_stationNumbers;
    QStringList m_stationList;
    QButtonGroup *m_buttonGroup = nullptr;
    QMenu *m_itemMenu = nullptr;
    AnalyseScene *m_scene = nullptr;
    QAction *m_lineColorAction = nullptr;
    QAction *m_fillColorAction = nullptr;
    QAction *m_textColorAction = nullptr;

    QString m_providerName;
    QMap<QString, QString> m_providerNames;
    GeoServiceProvider *m_serviceProvider = nullptr; ///< child; goes with its map
    GeoMappingManager *m_mappingManager = nullptr;
    QRMapWidget *m_map = nullptr;
    dummyView *m_view = nullptr;
    double m_defaultLatitude = maphome::latitude;
    double m_defaultLongitude = maphome::longitude;
    double m_defaultZoomLevel = maphome::zoomLevel;
    QSlider *m_zoomSlider = nullptr;
    QList<QWidget *> m_navigationWidgets;
};
