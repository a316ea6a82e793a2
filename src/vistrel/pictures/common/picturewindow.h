// Copyright (c) Vistrel developers
#pragma once
#include "host/picturehandle.h"

#include <QPointer>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class DBMemory;
class GraphPanel;
class QBoxLayout;
class QDateTime;
class QKeyEvent;
class QTimer;
class StationGraph;
class StationToolbar;
class TcpClient;
class WidgetRegistration;
class tofObject;

/// What the TOF and SVG picture windows share: the picture's name and station ("PUMP.TOF#7"
/// is station 7), the requests of the picture, its parts and its tags, the station's ini file
/// and communication status records, the blink timer, the station tool bar beside the picture
/// and the station graph below it with the slots that drive it, printing, F5 for the station's
/// active alarms and leaving the tabs. The subclass fetches, shows and evaluates its kind of
/// picture.
class PictureWindow : public QWidget, public PictureHandle
{
    Q_OBJECT
    Q_INTERFACES(PictureHandle)
    /// The main window reads it when the picture's tab becomes active (gadgets follow it).
    Q_PROPERTY(int stationNumber READ stationNumber)
public:
    ~PictureWindow() override;

    /// The picture name as given, "#" and station included.
    QString pictureName() const override { return m_pictureName; }
    /// None unless the kind of picture shows sub-pictures inside itself.
    QStringList subPictures() const override { return {}; }
    bool hasSubPicture(const QString &) const override { return false; }
    void removeSubPicture(const QString &) override {}
    int stationNumber() const { return m_stationNumber; }
    /// The station tool bar of a station picture; null without one and before loading.
    StationToolbar *stationToolbar() const { return m_stationToolbar; }
    /// The station graph below the picture; null without one.
    GraphPanel *graphPanel() const { return m_graphPanel; }

    /// Opens the active alarms of a station (F5); the area that builds the window sets it, so
    /// that pictures need not know the alarm windows. Without one F5 opens nothing.
    using ActiveAlarmsOpener = std::function<void(int station)>;
    void setActiveAlarmsOpener(ActiveAlarmsOpener opener) { m_activeAlarms = std::move(opener); }

public slots:
    void setIconSize(QSize iconSize);
    /// Prints the picture, with its graph, on one landscape page.
    void print() override;
    void setStationGraphVisible(bool bYesNo);
    void toggleAutoRefresh(bool b);
    void LockPanY(bool b);
    void LockPanX(bool b);
    void responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus);
    // The graph reports these; the picture has nothing to do with them.
    void updateRulerValue(int, float);
    void updateRulerValues(int, const QString &, const QString &);
    void changeTrendMinMax(int, const QString &, const QString &, bool);
    void setNewDates(const QDateTime &, const QDateTime &);
    /// The blink tick of the shown picture.
    virtual void blinkObjects() = 0;

protected:
    /// Registers with the link. `owner` is the main window and the parent; link and store are
    /// not owned, and either may be null.
    PictureWindow(TcpClient *serverLink, DBMemory *dataStore, int stationNumber,
                  const QString &pictureName, QWidget *owner, int iconSize);

    void keyPressEvent(QKeyEvent *event) override;
    /// The shown picture, for printing; null before it is shown.
    virtual QWidget *pictureWidget() const = 0;

    /// "007": a station number in three digits, as station files and tags name it.
    static QString threeDigits(int number);
    /// The lines of a text file, with a carriage return before each line feed taken off.
    static QStringList textLines(const QByteArray &bytes);
    /// The picture file's name: the picture name before "#".
    QString pictureFileName() const;
    /// Takes the station after "#" in the picture name, when there is one.
    void readStationFromName();
    /// Asks the server for the picture, queued.
    void requestPicture();
    /// Asks the server for the part files of the picture `pictureFile` and then for the end
    /// marker under that name, queued; the marker tells that all parts are there.
    void requestPartFiles(const QStringList &files, const QString &pictureFile);
    /// Subscribes the picture's tags at the server, queued.
    void requestTagRefs(const QStringList &tags);
    /// Gives back tag subscriptions by their references, queued.
    void unsubscribeTagRefs(const QStringList &references);
    /// Starts the blink afresh: blinkObjects() every `intervalMs` milliseconds.
    void startBlinking(int intervalMs);
    void stopBlinking();
    /// Gives the station's system tags the values of its ini file ("DG007.INI"), when it is
    /// cached: every key, or with `onlyTags` only the tags it holds, which are taken from it.
    void applyStationIni(QStringList *onlyTags = nullptr);

    bool showsStationGraph() const;
    /// Replaces the station tool bar: a new one at the end of `row` for a station picture.
    void rebuildStationToolbar(QBoxLayout *row);
    void deleteStationToolbar();
    /// Puts the graph with its buttons at the end of `column`, below the picture.
    void addGraphPanel(StationGraph *graph, QBoxLayout *column);
    /// Takes the graph, its buttons and their row out of `column`.
    void removeGraphPanel(QBoxLayout *column);

    /// Creates, once, the records that follow the communication status of `station`: "STAT"
    /// when the station has a COMSTAT tag, then "HIST" and "AVB". Each record carries
    /// `recordStation`; the window holds them until deleteStatusRecords().
    void createStatusRecords(int station, int recordStation);
    /// The status record of `field` ("STAT", "HIST", "AVB"); null without one.
    tofObject *statusRecord(const char *field) const;
    /// Gives back the status tags' references, once each, and deletes the status records.
    void deleteStatusRecords();

    /// Takes the window out of its tab, as a window of its own under the picture's name.
    void leaveTab();

    /// Guarded: at the main window's end the store may go before a picture window parented there.
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_owner;
    QPointer<TcpClient> m_serverLink;
    std::unique_ptr<WidgetRegistration> m_registration;
    int m_stationNumber = -1;
    QString m_pictureName;
    int m_iconSize = 0;
    StationToolbar *m_stationToolbar = nullptr;
    GraphPanel *m_graphPanel = nullptr; ///< a child of the window

private:
    /// A record that follows a station's communication status tag ("COM.007.STAT"), evaluated
    /// with the picture; the window takes a reference on the tag when the store has it.
    tofObject *createStatusRecord(const QString &tag, int station);
    static QString statusTag(const char *field, int station);

    /// The status tags this window took a reference on, to give back once each.
    QStringList m_statusTags;
    /// The status records by field, in the order they were made.
    QVector<QPair<const char *, tofObject *>> m_statusRecords;
    QTimer *m_blinkTimer = nullptr;
    ActiveAlarmsOpener m_activeAlarms;
};
