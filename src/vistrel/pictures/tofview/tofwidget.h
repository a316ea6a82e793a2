// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class DBMemory;
class GraphPanel;
class StationToolbar;
class QDateTime;
class QHBoxLayout;
class QKeyEvent;
class QTimer;
class QVBoxLayout;
class TcpClient;
class TofView;
class WidgetRegistration;
class tofObject;

/// The window of one TOF picture ("PUMP.TOF", or "PUMP.TOF#7" for station 7): it fetches the
/// picture and the files it names into the store's file cache, builds the view when all are
/// there, gives the picture's tags their first values and subscribes the rest, follows the
/// station's communication status (icon and connection state), blinks the picture, and at the
/// end releases exactly the tags it took, keeping their last values in the cache.
class tofWidget : public QWidget
{
    Q_OBJECT
    /// The main window reads it when the picture's tab becomes active (gadgets follow it).
    Q_PROPERTY(int stationNumber READ stationNumber)
public:
    /// Blink period of the picture (milliseconds).
    static constexpr int blinkIntervalMs = 500;
    /// The layout settles once this long after loading (milliseconds).
    static constexpr int settleDelayMs = 1500;

    tofWidget(TcpClient *tcpClient, DBMemory *dataStore, int stationNumber,
              const QString &pictureName, bool useSmartTrend, QWidget *mainWindow, int iconSize,
              TofView *hostView = nullptr);
    ~tofWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The picture name as given, "#" and station included.
    Q_INVOKABLE QString pictureName() const { return m_pictureName; }
    int stationNumber() const { return m_stationNumber; }
    QWidget *mainWindow() const { return m_mainWindow; }
    TofView *view() const { return m_view; }
    /// The resource name of the connection icon shown on the tab; empty before any.
    QString connectionIcon() const { return m_connectionIcon; }
    /// Names of embedded sub-pictures; no caller embeds any, so the list stays empty.
    Q_INVOKABLE QStringList subPictures() const { return m_subPictureNames; }
    void removeSubPicture(const QString &name);
    bool forgetSubPicture(const QString &name);

    /// The part files a picture names, in order of first appearance: tables, images and
    /// pages on the key lines that name files (metafiles asked as SVG), and the station's
    /// ini file ("DG007.INI") when a line reads its system tags and the station is above 0.
    static QStringList partFileList(const QByteArray &picture, int stationNumber);

    /// Opens the active alarms of a station (F5); the area that builds the window sets it, so
    /// that pictures need not know the alarm windows. Without one F5 opens nothing.
    using ActiveAlarmsOpener = std::function<void(int station)>;
    void setActiveAlarmsOpener(ActiveAlarmsOpener opener) { m_activeAlarms = std::move(opener); }
    /// The station tool bar of a station picture; null in the plain layout and before loading.
    StationToolbar *stationToolbar() const { return m_stationToolbar; }
    /// The station graph below the picture; null without one.
    GraphPanel *graphPanel() const { return m_graphPanel; }
    /// The text after "GRAPHMODULE " of the station graph: empty for none.
    QString graphName() const;

public slots:
    void setIconSize(QSize iconSize);
    /// Prints the picture, with its graph, on one landscape page.
    void print();
    void closeMe();
    void receiveFile(const QString &fileName, const QByteArray &Qb);
    void loadPicture3();
    void blinkObjects();
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    void LockPanY(bool b);
    void LockPanX(bool b);
    void toggleAutoRefresh(bool b);
    void updateProgressBar(const QString &text, int percent);
    // The graph reports these; the picture has nothing to do with them.
    void changeTrendMinMax(int, const QString &, const QString &, bool);
    void updateRulerValue(int, float);
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void setStationGraphVisible(bool bYesNo);
    void myUpdate();
    void addToUpdateList(QRectF r);
    void updateRulerValues(int iTrendNr, const QString &qsValue1, const QString &qsValue2);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// The picture file's name: the picture name before "#".
    QString fileName() const;
    void createStationStatusObjects(int station);
    tofObject *createStatusObject(const QString &tag, float x, float y, int station);
    int statusValue() const;
    void updateConnectionIcon();
    void applyStationIni(QStringList &tags);
    void becomeSeparateWindow();
    /// The station tool bar (station layout) and the graph panel of a fresh load.
    void buildStationParts();
    bool showsStationGraph() const;
    void releasePictureTags();
    void releaseStatusTags();

    /// Guarded: at the main window's end the store may go before a picture window parented there.
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_mainWindow;
    int m_stationNumber = -1;
    TofView *m_view = nullptr;
    QString m_pictureName;
    QPointer<TcpClient> m_tcpClient;
    std::unique_ptr<WidgetRegistration> m_registration;
    int m_iconSize = 0;
    tofObject *m_statusObject = nullptr;
    tofObject *m_historyObject = nullptr;
    tofObject *m_availabilityObject = nullptr;
    /// The status tags this window took a reference on, to give back once each.
    QStringList m_statusTags;
    QTimer *m_blinkTimer = nullptr;
    TofView *m_hostView = nullptr;
    QHBoxLayout *m_pictureRow = nullptr;
    QVBoxLayout *m_columns = nullptr;
    QStringList m_subPictureNames;
    bool m_useSmartTrend = false;
    /// Every tag reference the parse took, one entry per reference.
    QStringList m_acquiredTags;
    QString m_connectionIcon;
    StationToolbar *m_stationToolbar = nullptr;
    GraphPanel *m_graphPanel = nullptr; ///< a child of the window
    ActiveAlarmsOpener m_activeAlarms;
};
