// Copyright (c) Vistrel developers
#pragma once
#include "host/alarmbarhandle.h"
#include "host/linkedpanel.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class AlarmBalkWidget;
}
class DBMemory;
class StationEntry;
class tofObject;

/// The alarm bar of the main window: the latest alarm (time, station, text and priority, with
/// its state's icon) and the counts of active, dropped and active acknowledged alarms. The
/// server gives it a ready summary (369/370), asked again every 20 seconds; until a first
/// answer comes it follows one summary tag per station ("AA" and the station number). A left
/// click opens the alarm list.
class AlarmBalkWidget : public QWidget, public LinkedPanel, public AlarmBarHandle
{
    Q_OBJECT
    Q_INTERFACES(LinkedPanel AlarmBarHandle)
public:
    /// How often the server-fed bar asks again (milliseconds).
    static constexpr int refreshIntervalMs = 20000;
    /// How often the tag-fed bar looks whether its subscriptions are answered (milliseconds),
    /// and how often at most before it draws what it has.
    static constexpr int subscriptionCheckMs = 500;
    static constexpr int subscriptionChecks = 20;
    /// The update list of the store under which the bar's tag objects are registered.
    static constexpr char updateListName[] = "AlarmBalk";

    struct Counts
    {
        int active = 0;
        int dropped = 0;
        int acknowledged = 0; ///< active and acknowledged
    };

    /// `parent` is the main window: it receives `OpenAlarmList`. Link and store are not owned;
    /// either may be null. The icon size is not used.
    AlarmBalkWidget(TcpClient *tcpClient, DBMemory *memory, int iconSize, QWidget *parent);
    ~AlarmBalkWidget() override;

    /// The icon with the text to its right, 3 pixels apart, on a transparent pixmap.
    static QPixmap iconWithCount(const QPixmap &icon, const QString &text);
    /// The summary tag of a station: "AA" and its number in decimal.
    static QString summaryTag(const StationEntry &station);

    bool isServerFed() const { return m_serverFed; }
    const QTimer &refreshTimer() const { return m_refresh; }
    const QTimer &subscriptionTimer() const { return m_subscriptionCheck; }
    /// The counts the badges show now.
    Counts counts() const { return m_counts; }
    /// The state whose icon the bar shows: 1 to 3, 0 for none.
    int shownState() const { return m_shownState; }
    QString text() const;
    int tagObjectCount() const { return m_tagObjects.size(); }

public slots:
    void setTcpClient(TcpClient *tcpClient) override;
    void buildAlarmBalk() override;
    void setIconSize(const QSize &iconSize);
    void Clear() override;
    void addToUpdateList(const QRectF &r);
    void updateAlarmBalk();
    void checkTagSubscriptions();
    void responseAlarmBar(qint16 iCompressie, const QByteArray &alarmBar);
    void updateAlarmBar();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// Shows the state's icon and the line; a state outside 1 to 3 shows no icon.
    void showAlarm(int state, const QString &line);
    void showCounts(const Counts &counts);
    /// Gives back the tags of the tag objects and deletes them.
    void releaseTagObjects();
    /// Takes one tag object off the store and deletes it.
    void releaseTagObject(tofObject *object);
    QString priorityText(const QString &code) const;

    std::unique_ptr<Ui::AlarmBalkWidget> m_ui;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    QPointer<DBMemory> m_memory;
    QMap<QString, tofObject *> m_tagObjects; ///< station key -> its tag object, owned
    bool m_serverFed = false;
    QTimer m_refresh;
    QTimer m_subscriptionCheck;
    int m_checksLeft = 0;
    /// Store notices of one turn of the event loop redraw the bar once.
    QTimer m_redraw;
    Counts m_counts;
    int m_shownState = 0;
};
