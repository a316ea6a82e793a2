// Copyright (c) Vistrel developers
#include "alarms/actalarmwidget.h"

#include "alarms/alarmresources.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "ui_actalarmwidget.h"
#include "net/requestprogress.h"
#include "wire/compression.h"

#include <QTimer>

namespace {
// Lists the active alarms of one station in a dialog and keeps the list fresh by asking the server
// again on a timer. Each updateAlarmInfo sends the alarm request and an end marker through the
// registration; responseActAlarms refills the list, and requestEndTrendMarker reports the progress
// as done. Without a link no request is sent and no timer is created.
constexpr int activeRefreshMs = 10000;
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
    // Without a link the timer stays null, which the destructor checks for.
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

void ActAlarmWidget::updateAlarmInfo()
{
    if (!m_registration.client())
        return;
    requestprogress::start(m_mainWindow.data(), tr("Requesting Alarm status"));
    const quint16 station = quint16(m_station);
    const qint16 level = m_compression;
    // The values are captured as copies, so the request does not depend on the dialog's members.
    // The marker goes out after the alarm request, with the same widget reference.
    m_registration.request([station, level](TcpClient &client, qint16 widgetRef) {
        client.requestActAlarms(widgetRef, station, level);
        client.RequestEndTrendMarker(widgetRef);
    });
}

void ActAlarmWidget::responseActAlarms(qint16 iLokRef, qint16 iCompressie,
                                       const QByteArray &baLines)
{
    Q_UNUSED(iLokRef)
    requestprogress::update(m_mainWindow, requestprogress::answered);
    QListWidget *list = m_ui->listWidget;
    // Cleared before the payload is looked at, so an empty answer leaves an empty list.
    list->clear();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baLines));
    if (!text.isEmpty()) {
        const QIcon icon(QStringLiteral(":/statovz_storing"));
        // The last record of the answer stands on top.
        for (const QString &record : text.split(QLatin1Char(';')))
            list->insertItem(0, new QListWidgetItem(icon, record));
    }
    requestprogress::update(m_mainWindow, requestprogress::done);
}

// Reports done on its own, whether or not an alarm answer came before it.
void ActAlarmWidget::requestEndTrendMarker()
{
    requestprogress::update(m_mainWindow, requestprogress::done);
}
