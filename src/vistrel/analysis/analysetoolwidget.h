// Copyright (c) Vistrel developers
#pragma once
#include "analysis/analysiscursor.h"
#include "analysis/analysishistory.h"
#include "host/analysisplayerhandle.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class AnalyseToolWidget;
}
class AnalyseAlarm;
class DBMemory;
struct DisplaySettings;
class OviMapWidget;
class QTimer;
class TcpClient;
class TofView;
class geoObject;

/// The analysis player: replays an analysis (a map with station mini pictures, texts and lines,
/// or a TOF picture) over a period. It fetches the analysis and its pictures, then the history
/// of every tag and the alarm events of its stations at once, and moves a current time over the
/// period (play, steps, slider), putting the value each tag had then into a data store of its
/// own, which the pictures are bound to. Times are minutes from the begin.
class AnalyseToolWidget : public QWidget, public AnalysisPlayerHandle
{
    Q_OBJECT
    Q_INTERFACES(AnalysisPlayerHandle)
public:
    /// `tcpClient` may be null (nothing is requested); `unused` is what the shell passes
    /// between interval and parent.
    AnalyseToolWidget(QObject *tcpClient, const QString &analyseName, const QDateTime &begin,
                      const QDateTime &end, int step, int interval, int unused = 0,
                      QWidget *parent = nullptr);
    ~AnalyseToolWidget() override;

    /// The file the player replays.
    void setAnalyseName(const QString &name) { m_analyseName = name; }
    QString analyseName() const { return m_analyseName; }
    /// Takes the view block of an analysis: picture rectangle, centre, zoom and provider.
    void applyViewBlock(const geoObject &view);
    static QString doubleEqualSigns(const QString &text);
    void viewCentre(double &latitude, double &longitude) const;
    /// Rounds begin and end to the step (minutes, 1 to 1440, else 5) and starts at the begin.
    void setupTimes(int step);
    /// Play ticks before each step, 1 to 60, else 5.
    void setInterval(int interval);
    void computeAlarmStates(const QDateTime &time);
    /// Reads an analysis file into the player's objects, once per player.
    void readObjects(const QByteArray &bytes, const QString &fileName, int stationNumber,
                     QStringList *tags);
    static QStringList referencedFiles(const QByteArray &data);
    static bool isValidCoordinate(double latitude, double longitude);

    // What the player shows, for the designer and for tests.
    int position() const { return m_cursor.position(); }
    int range() const { return m_cursor.range(); }
    int stepSize() const { return m_cursor.step(); }
    int interval() const { return m_interval; }
    int tickCounter() const { return m_tickCounter; }
    QDateTime begin() const { return m_cursor.begin(); }
    QDateTime end() const { return m_cursor.end(); }
    QDateTime currentTime() const { return m_cursor.current(); }
    bool alarmsOn() const { return m_alarmsOn; }
    bool autoFocus() const { return m_autoFocus; }
    int outstandingEndMarkers() const { return m_outstandingEndMarkers; }
    QString mapProvider() const { return m_mapProvider; }
    QString mapProviderParameters() const { return m_mapProviderParameters; }
    int mapType() const { return m_mapType; }
    float zoom() const { return m_zoom; }
    QStringList stationReferences() const { return m_stationReferences; }
    const std::vector<std::unique_ptr<geoObject>> &objects() const { return m_objects; }
    const QMap<int, geoObject *> &objectsByNumber() const { return m_objectsByNumber; }
    const AnalysisHistory &history() const { return m_history; }
    const QMap<QString, QString> &alarmStates() const { return m_history.alarmStates(); }
    DBMemory *dataStore() const { return m_dataStore.get(); }
    /// The shell's live store, which names the stations of the alarm list; may be null.
    void setLiveStore(const DBMemory *store) { m_liveStore = store; }
    /// The shell's WMS settings for WMS analyses; may be null.
    void setDisplaySettings(const DisplaySettings *settings) { m_displaySettings = settings; }
    OviMapWidget *mapWidget() const;
    TofView *tofView() const;
    AnalyseAlarm *alarmDialog() const;

public slots:
    void setIconSize(QSize iconSize);
    void playButton(bool b);
    void stepForwardButton();
    void stepBackButton();
    void fastForwardButton();
    void fastBackButton();
    void updateScene();
    void valueChanged(int iNewValue);
    void receiveFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba) override;
    void loadPicture3();
    void receiveSmartTrendData(qint16 iFunction, qint16 iCompressie, QByteArray trendData);
    void receiveTrendData(qint16 compression, QByteArray trenddata);
    void requestEndTrendMarker();
    void receiveMetaTagData(qint16 compression, QByteArray tagdata);
    void addToUpdateList(QRectF r);
    void settings(bool b);
    void configuration(bool);
    void responseAnalyseAlarms(qint16 iCompressie, QByteArray baDesc);
    void zoomLevelChanged(qreal zl);
    void blinkObjects();
    void toggleAlarms(bool b);
    void AutoFocusMap();
    /// The shell's names for `setAnalyseName` and the auto-focus flag.
    void setFileName(const QString &fileName) override { setAnalyseName(fileName); }
    void setAutoFocus(bool on) override { m_autoFocus = on; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /// The parent the player was made with, which shows progress by slot name and holds the
    /// compression setting. Not the current parent: the work area puts the player into a
    /// sub-window of its own, which offers neither.
    QWidget *shell() const { return m_shell; }
    qint16 compression() const;
    /// Takes the period and the step (minutes, 1 to 1440, else 5) and starts at its begin.
    void setPeriod(const QDateTime &begin, const QDateTime &end, int step);
    void stopPlay();
    /// Moves by `steps` steps (negative: back), clamped to the period.
    void moveBy(int steps);
    void showPosition();
    /// Gives each tag the value valid at the current time, then the alarm states.
    void applyCurrentTime();
    void showAlarmStates();
    void requestPeriodHistory(const QStringList &tags);
    void buildTofPicture(const QByteArray &bytes, QStringList &tags);
    void buildMap(const QByteArray &bytes, QStringList &tags);
    void setUpMap();
    void placeObjects();
    /// Takes the objects off the map and deletes the map, then the objects.
    void deleteMapAndObjects();
    void makeAlarmDialog();
    void restartBlinkTimer();
    void reportProgress();

    std::unique_ptr<Ui::AnalyseToolWidget> m_ui;
    /// The picture rectangle of the view block.
    QRectF m_viewRect;
    float m_zoom = 0;
    double m_centreLatitude = 0;
    double m_centreLongitude = 0;
    bool m_autoFocus = false;
    QPointer<QWidget> m_shell;
    QPointer<TcpClient> m_client;
    qint16 m_widgetRef = 0;
    std::unique_ptr<DBMemory> m_dataStore;
    QString m_analyseName;
    bool m_alarmsOn = false;
    AnalysisCursor m_cursor;
    int m_interval = 5;
    int m_tickCounter = 0;
    QDateTime m_previousTime;
    QTimer *m_playTimer = nullptr;
    int m_expectedAnswers = 0;
    int m_receivedAnswers = 0;
    QPointer<TofView> m_tofView;
    AnalysisHistory m_history;
    int m_mapType = 1;
    QPointer<OviMapWidget> m_mapWidget;
    std::vector<std::unique_ptr<geoObject>> m_objects;
    QMap<int, geoObject *> m_objectsByNumber;
    QStringList m_stationReferences;
    int m_outstandingEndMarkers = 0;
    QString m_mapProvider;
    QString m_mapProviderParameters;
    QTimer *m_blinkTimer = nullptr;
    /// Guarded: the main window closes its dialogs before its sub-windows.
    QPointer<AnalyseAlarm> m_alarmDialog;
    QRect m_alarmGeometry;
    bool m_alarmGeometrySaved = false;
    const DBMemory *m_liveStore = nullptr;
    const DisplaySettings *m_displaySettings = nullptr;
};
