// Copyright (c) Vistrel developers
#pragma once
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "trend/trend.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class AlarmMonitorWidget;
}
class DBMemory;
class QTimer;

/// The alarm monitor. Without an analysis key it lists the alarm programming lines the server
/// reports, with their state refreshed every 10 s, and the alarm log of a month; with a key
/// ("007.FLOW") it shows the alarm report of that station tag over a period.
class AlarmMonitorWidget : public QWidget
{
    Q_OBJECT
public:
    /// `analysisMoment` as "yyyyMMddHHmmss" or empty. `mainWindow` is the parent, receives the
    /// progress calls and lends its compression setting. Link and store are not owned; the link
    /// may be null.
    AlarmMonitorWidget(TcpClient *tcpClient, DBMemory *dataStore, int iconSize,
                       const QString &analysisKey, const QString &analysisMoment,
                       QWidget *mainWindow);
    ~AlarmMonitorWidget() override;

    /// The curves of the trend answers by reference; not drawn.
    const QMap<QString, Trend> &curves() const { return m_curves; }
    const QMap<QDateTime, QString> &logTexts() const { return m_logTexts; }
    QDateTime periodBegin() const { return m_periodBegin; }
    QDateTime periodEnd() const { return m_periodEnd; }

public slots:
    void setIconSize(const QSize &iconSize);
    void responseAlarmMonitor(qint16 iType, qint16 iCompressie, const QByteArray &baLines);
    void updateAlarmInfo();
    void refresh();
    void receiveSmartTrendData(qint16 iFunction, qint16 compression, const QByteArray &trenddata);
    void RequestEndTrendMarker();
    void requestEndTrendMarker();
    void resetRequestCounters();
    void updateTrend(const QString &trendRef);
    void setNewDates(const QDateTime &newBegin, const QDateTime &newEnd);
    void refreshAlarmAnalysis();
    void responseAlarmReport(qint16 iCompressie, const QByteArray &baDesc);

private:
    void requestMonitor(qint16 type, const QString &stamp);
    void fillProgramming(const QString &text);
    void fillLog(const QString &text);

    std::unique_ptr<Ui::AlarmMonitorWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    qint16 m_requestType = 0;
    qint16 m_compression = -1;
    int m_iconSize = 0;
    QTimer *m_timer = nullptr;
    QMap<int, int> m_rowStates;
    QDateTime m_periodBegin;
    QDateTime m_periodEnd;
    QMap<QString, Trend> m_curves;
    QMap<QDateTime, QString> m_logTexts;
    QString m_analysisKey;
    QDateTime m_analysisMoment;
};
