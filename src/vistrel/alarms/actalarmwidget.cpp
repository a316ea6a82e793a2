// Copyright (c) Vistrel developers
#include "alarms/actalarmwidget.h"

#include "alarms/alarmresources.h"
#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "ui_actalarmwidget.h"
#include "wire/compression.h"

#include <QTimer>

namespace {
constexpr int activeRefreshMs = 10000;
constexpr int activeSentPercent = 25;
constexpr int activeReadPercent = 90;
constexpr int activeHidden = -1;
} // namespace

ActAlarmWidget::ActAlarmWidget(TcpClient *tcpClient, DBMemory *dataStore, int stationNumber,
                               QWidget *mainWindow)
    : QDialog(mainWindow)
    , m_ui(std::make_unique<Ui::ActAlarmWidget>())
    , m_dataStore(dataStore)
    , m_mainWindow(mainWindow)
    , m_station(stationNumber)
{
    initAlarmResources();
    m_ui->setupUi(this);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    m_compression = compressionsetting::of(m_mainWindow, m_compression);
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QDialog::accept);
    if (!m_registration.client())
        return;
    updateAlarmInfo();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ActAlarmWidget::updateAlarmInfo);
    m_timer->start(activeRefreshMs);
}

ActAlarmWidget::~ActAlarmWidget()
{
    // Deregistered before the timer stops, so that no answer reaches a dialog that is going.
    m_registration.reset();
    if (m_timer)
        m_timer->stop();
}

QListWidget *ActAlarmWidget::listWidget() const
{
    return m_ui->listWidget;
}

void ActAlarmWidget::progress(int percent)
{
    namedcall::invoke(m_mainWindow.data(), "updateProgressBar", Qt::AutoConnection,
                      Q_ARG(int, percent));
}

void ActAlarmWidget::updateAlarmInfo()
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    namedcall::invoke(m_mainWindow.data(), "initProgressBar", Qt::AutoConnection,
                      Q_ARG(QString, tr("Requesting Alarm status")), Q_ARG(int, activeSentPercent));
    const qint16 widgetRef = m_registration.widgetRef();
    const quint16 station = quint16(m_station);
    const qint16 level = m_compression;
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, station, level] {
            client->requestActAlarms(widgetRef, station, level);
            client->RequestEndTrendMarker(widgetRef);
        },
        Qt::QueuedConnection);
}

void ActAlarmWidget::responseActAlarms(qint16 iLokRef, qint16 iCompressie,
                                       const QByteArray &baLines)
{
    Q_UNUSED(iLokRef)
    progress(activeReadPercent);
    QListWidget *list = m_ui->listWidget;
    list->clear();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baLines));
    if (!text.isEmpty()) {
        const QIcon icon(QStringLiteral(":/statovz_storing"));
        // The last record of the answer stands on top.
        for (const QString &record : text.split(QLatin1Char(';')))
            list->insertItem(0, new QListWidgetItem(icon, record));
    }
    progress(activeHidden);
}

void ActAlarmWidget::requestEndTrendMarker()
{
    progress(activeHidden);
}
