// Copyright (c) Vistrel developers
#pragma once
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class ActAlarmWidget;
}
class DBMemory;
class QListWidget;
class QTimer;

/// The active alarms of one station as the server reports them, one line per alarm, asked for
/// at once and every 10 s while the dialog exists. The picture windows run it on F5.
class ActAlarmWidget : public QDialog
{
    Q_OBJECT
public:
    /// `mainWindow` is the parent, receives the progress calls and lends its compression
    /// setting. Link and store are not owned; the link may be null.
    ActAlarmWidget(TcpClient *tcpClient, DBMemory *dataStore, int stationNumber,
                   QWidget *mainWindow);
    ~ActAlarmWidget() override;

    QListWidget *listWidget() const;

public slots:
    void responseActAlarms(qint16 iLokRef, qint16 iCompressie, const QByteArray &baLines);
    void updateAlarmInfo();
    void requestEndTrendMarker();

private:

    std::unique_ptr<Ui::ActAlarmWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_mainWindow;
    QTimer *m_timer = nullptr;
    WidgetRegistration m_registration;
    qint16 m_compression = 0;
    int m_station = 0;
};
