// Copyright (c) Vistrel developers
#include "stations/stationlinewindow.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/stationline.h"
#include "host/displayhost.h"
#include "ui/qmymessagebox.h"

#include <QCloseEvent>
#include <QLabel>

namespace {
// Gives a station window its line handling: rights and line state are read from the store, and a
// call or release goes out as a setpoint through the main window. Two members carry state between
// calls: `m_sendStatus` remembers a pending send, and `m_connectedHere` decides whether closing
// asks about the line. The answer to that question goes to the derived window's closing request.
constexpr int decimal = 10;
}

StationLineWindow::StationLineWindow(TcpClient *tcpClient, DBMemory *dataStore,
                                     const QString &stationNumber, QWidget *mainWindow)
    : QWidget(mainWindow)
    , m_mainWindow(mainWindow)
    , m_dataStore(dataStore)
    , m_stationNumber(stationNumber)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
}

int StationLineWindow::station() const
{
    return m_stationNumber.toInt(nullptr, decimal);
}

bool StationLineWindow::mayWrite(int privilege) const
{
    return m_dataStore &&
           m_dataStore->hasStationPrivilege(privilege, int(Access::Write), station());
}

// Uses the store without testing it, so a caller must know that there is one; `releaseLine` makes
// sure through `mayUseLine`.
int StationLineWindow::lineState(const char *field) const
{
    return stationline::state(*m_dataStore, station(), field);
}

void StationLineWindow::warn(const QString &text)
{
    QMyMessageBox::warning(this, tr("Vistrel"), text);
}

int StationLineWindow::showLineStateText(QLabel *label) const
{
    const int state = lineState("STAT");
    label->setText(stationline::stateText(state));
    return state;
}

bool StationLineWindow::mayUseLine() const
{
    return m_dataStore && !m_stationNumber.isEmpty() &&
           mayWrite(int(Privilege::StationConnection));
}

void StationLineWindow::sendLineRequest(const QString &value)
{
    // The station's connection-request field: the server calls the station or releases it.
    if (DisplayHost *host = DisplayHost::of(m_mainWindow.data()))
        host->sendSetpoint(stationline::requestReference(station()), value, {}, {}, {},
                           int(Privilege::StationConnection), station());
}

void StationLineWindow::releaseLine()
{
    if (!mayUseLine())
        return;
    const int state = lineState("STAT");
    // Only the states 1 to `lastConnectedState` are a connected line; for others there is nothing
    // to release and no request is sent.
    if (state < 1 || state > stationline::lastConnectedState)
        return;
    sendLineRequest(QStringLiteral("0"));
    m_connectedHere = false;
}

// Compares the new status with the one before. The sequence 2, 1, 0 shows busy twice and then
// sent, and only the 0 returns true. A 0 without a pending send completes nothing and leaves
// `sent` as it was.
bool StationLineWindow::showSendStatus(QLabel *busy, QLabel *sent, QLabel *error,
                                       QLabel *errorText, int status, const QString &itemText,
                                       int lastError)
{
    bool completed = false;
    if (m_sendStatus > 0 && status == 0) {
        sent->show();
        completed = true;
        m_sendStatus = 0;
    } else {
        // An error is kept as 0: it ends the pending send, so a 0 that follows it does not count
        // as sent.
        m_sendStatus = qMax(status, 0);
    }
    busy->setVisible(m_sendStatus > 0);
    if (m_sendStatus > 0)
        sent->hide();
    if (status >= 0) {
        error->hide();
        errorText->hide();
        return completed;
    }
    // While `error` is showing, further errors keep the first text. With `lastError` -1, status -3
    // puts 2 behind `itemText`; status -1 names no item, so the text stays hidden.
    if (error->isHidden()) {
        errorText->setText(itemText + QString::number(lastError - status));
        errorText->setVisible(status < lastError);
        error->show();
    }
    sent->hide();
    return completed;
}

QString StationLineWindow::closingFlag(bool on)
{
    return QLatin1String(on ? "1;" : "0;");
}

void StationLineWindow::closeEvent(QCloseEvent *event)
{
    // The window can be deleted while the question is open; after that no member may be touched.
    const QPointer<StationLineWindow> alive(this);
    bool release = false;
    if (m_connectedHere) {
        release = QMyMessageBox::question(this, tr("Vistrel"),
                                          tr("Do you want to disconnect this connection ?")) ==
                  QMessageBox::Yes;
        if (!alive)
            return;
        m_connectedHere = release;
    }
    // Sent before the close is accepted, because `WA_DeleteOnClose` then has the window deleted.
    sendClosingRequest(release);
    event->accept();
}
