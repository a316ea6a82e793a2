// Copyright (c) Vistrel developers
#include "stations/statuswidget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofobject.h"
#include "ui/elidedlabel.h"
#include "stations/livestatusobjects.h"
#include "stations/panelsupport.h"
#include "stations/portstatus.h"
#include "ui_statuswidget.h"

#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>

namespace {
const char statusUpdateList[] = "StatusInfo";
constexpr int lampWidth = 16;
constexpr int valueLength = 30;
constexpr int columnPadding = 6; // pixels beside the widest text of a column
enum StatusColumn { PortColumn, DescriptionColumn, StationColumn, StateColumn };

bool isPortName(const QString &name)
{
    return name.startsWith(QLatin1Char('C'), Qt::CaseInsensitive);
}

/// "COM" and the port's number: the name without its leading "C".
QString portLabel(const QString &name)
{
    return QLatin1String("COM") + (isPortName(name) ? name.mid(1) : name);
}
} // namespace

StatusWidget::StatusWidget(TcpClient *tcpClient, DBMemory *dataStore, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::statusWidget>())
    , m_dataStore(dataStore)
    , m_ports(std::make_unique<LiveStatusObjects>(this, dataStore, QLatin1String(statusUpdateList)))
{
    panelsupport::initResources();
    m_ui->setupUi(this);
    setTcpClient(tcpClient);
    // Built before the log-on, the panel has a link that is not connected yet.
    if (tcpClient && tcpClient->isConnected())
        updateTarnelStatus(tr("Connected to Tarnel"), 1);
    else
        updateTarnelStatus(tr("Not connected to Tarnel"), 0);
}

StatusWidget::~StatusWidget()
{
    m_beingDestroyed = true;
    releasePorts();
}

StatusWidget *StatusWidget::createInDock(QDockWidget *dock, TcpClient *tcpClient,
                                         DBMemory *dataStore, QWidget *mainWindow)
{
    auto *panel = panelsupport::createInDock<StatusWidget>(dock, tcpClient, dataStore, mainWindow);
    // The docks were laid out around empty holders: this one keeps the height of its port
    // list, which grows with the ports, and the station tree above it takes the rest.
    if (auto *frame = qobject_cast<QMainWindow *>(mainWindow))
        frame->resizeDocks({dock}, {dock->minimumSizeHint().height()}, Qt::Vertical);
    return panel;
}

void StatusWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void StatusWidget::setTcpClient(TcpClient *tcpClient)
{
    m_registration.reset(tcpClient, this);
}

void StatusWidget::FetchAndAddStatusInfo()
{
    const qint16 reference = m_registration.widgetRef();
    panelsupport::request(m_registration.client(),
                          [reference](TcpClient &link) { link.RequestStatusInfo(reference); });
}

void StatusWidget::updateTarnelStatus(const QString &newStatusText, int iStatus)
{
    if (m_beingDestroyed)
        return;
    m_ui->leTarnelStatus->setText(newStatusText);
    const QString lamp =
        iStatus == 1 ? QStringLiteral(":/alarmgroen") : QStringLiteral(":/alarmrood");
    m_ui->tarnelStatusIcon->setPixmap(QIcon(lamp).pixmap(lampWidth, lampWidth));
}

void StatusWidget::keepColumnWidths(const QStringList &portLabels)
{
    // The texts change with every push; the columns must not move with them. Port, station
    // and state get room for their widest possible text, the description the rest.
    QGridLayout *grid = m_ui->gridLayout;
    const QFontMetrics metrics = fontMetrics();
    const auto widest = [&metrics](const QStringList &texts) {
        int width = 0;
        for (const QString &text : texts)
            width = qMax(width, metrics.horizontalAdvance(text));
        return width + columnPadding;
    };
    grid->setColumnMinimumWidth(PortColumn, widest(portLabels));
    grid->setColumnMinimumWidth(StationColumn, widest({QStringLiteral("000")}));
    grid->setColumnMinimumWidth(StateColumn, widest(PortStatus::stateTexts()));
    grid->setColumnStretch(DescriptionColumn, 1);
}

void StatusWidget::buildStatusInfo(qint16 iCompressie, const QStringList &statusInfo)
{
    Q_UNUSED(iCompressie) // the items arrive unpacked
    clearStatusInfo();
    QStringList portLabels;
    int gridRow = 1;
    for (const QString &item : statusInfo) {
        const int separator = item.indexOf(QLatin1Char('|'));
        const QString name = separator < 0 ? QString() : item.left(separator);
        if (name.isEmpty())
            continue;
        const QString value = item.mid(separator + 1);
        if (isPortName(name) && m_dataStore)
            addPortObject(name, value.section(QLatin1Char(';'), 2, 2));
        PortRow row{name, {}};
        for (int column = PortColumn; column <= StateColumn; ++column) {
            // Sized by the column, never by its text.
            auto *label = new ElidedLabel(this);
            row.labels[column] = label;
            m_ui->gridLayout->addWidget(label, gridRow, column);
        }
        row.labels[PortColumn]->setText(portLabel(name));
        portLabels.append(portLabel(name));
        setRow(row, value);
        m_rows.append(row);
        ++gridRow;
    }
    keepColumnWidths(portLabels);
}

void StatusWidget::addPortObject(const QString &port, const QString &state)
{
    m_dataStore->processSubscription(port, port, state);
    // Each port stands at a place of its own, by which its change notices find it again.
    m_ports->followValue(port, m_ports->size() + 1, port, LiveStatusObjects::Value::Text,
                         valueLength);
}

void StatusWidget::addToUpdateList(const QRectF &r)
{
    const QString port = m_ports->keyOf(r);
    if (const tofObject *object = m_ports->object(port))
        updateStatusInfo(port, object->valueText);
}

void StatusWidget::updateStatusInfo(const QString &tagRef, const QString &tagRaw)
{
    if (tagRef.isEmpty())
        return;
    const QString label = portLabel(tagRef);
    for (PortRow &row : m_rows) {
        if (row.labels[PortColumn]->text().compare(label, Qt::CaseInsensitive) == 0)
            setRow(row, tagRaw);
    }
}

void StatusWidget::setRow(PortRow &row, const QString &value)
{
    const PortStatus status(value);
    row.labels[DescriptionColumn]->setText(status.description());
    // The column may be too narrow for the whole text.
    row.labels[DescriptionColumn]->setToolTip(status.description());
    row.labels[StationColumn]->setText(status.stationText());
    row.labels[StateColumn]->setText(status.stateText());
}

void StatusWidget::clearStatusInfo()
{
    for (const PortRow &row : qAsConst(m_rows)) {
        for (QLabel *label : row.labels)
            delete label;
    }
    m_rows.clear();
    releasePorts();
}

void StatusWidget::releasePorts()
{
    // The server keeps sending the port tags: the panel asks for them again at log-on.
    m_ports->release();
}
