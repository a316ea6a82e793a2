// Copyright (c) Vistrel developers
// The main window's small services: socket error texts, the connection display, requests
// forwarded under its own widget reference, the shared cache, the answers to its own requests
// (account privileges, alarm priority descriptions, its user record) and the names of saved
// trend and report configurations.
#include "shell/mainwindow.h"

#include "crypto/cipherkeys.h"
#include "shell/logging.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {
// Glue between the server client `m_client`, the store `m_dataStore` and the frame's docks.
// Requests for the frame itself leave under `m_widgetRef`; their answers arrive later in separate
// slots, which unpack the text and put the result in the store. Account privileges or alarm
// descriptions that arrive empty leave the store as it is. The widgets in the docks are reached by
// method name, after a check that the method exists. Configuration names carry their own routing:
// a "*" before the station part selects the shared list, anything else the user's own.
constexpr int connectionIconWidth = 24;
const QChar sharedMark = QLatin1Char('*');

/// The station part of a configuration name: the text before its first "_" when that is not
/// its first character; else empty.
QString stationPart(const QString &name)
{
    // "Depot_Flow" gives "Depot" and "*Depot_Flow" gives "*Depot", mark included. "_Flow" (index
    // 0) and "Flow" (index -1) both give an empty text.
    const int separator = name.indexOf(QLatin1Char('_'));
    return separator >= 1 ? name.left(separator) : QString();
}
// Action number of a change to the user's own record. saveUserWmsLayers sends it and
// ResponseUpdateUser recognises the answer by it, so both must use the same value.
constexpr int updateOwnRecord = 2;

// Pairs a socket error with its text in the source language. The text is translated only when the
// error occurs, so the language in use at that moment counts.
struct SocketErrorText
{
    QAbstractSocket::SocketError error;
    const char *text;
};

const SocketErrorText socketErrorTexts[] = {
    {QAbstractSocket::UnknownSocketError, QT_TR_NOOP("An unidentified error occurred.")},
    {QAbstractSocket::ConnectionRefusedError,
     QT_TR_NOOP("The connection was refused by the peer (or timed out).")},
    {QAbstractSocket::RemoteHostClosedError, QT_TR_NOOP("The remote host closed the connection.")},
    {QAbstractSocket::HostNotFoundError, QT_TR_NOOP("The host address was not found.")},
    {QAbstractSocket::SocketAccessError,
     QT_TR_NOOP("The socket operation failed because the application lacked the required "
                "privileges.")},
    {QAbstractSocket::SocketResourceError,
     QT_TR_NOOP("The local system ran out of resources (e.g., too many sockets).")},
    {QAbstractSocket::SocketTimeoutError, QT_TR_NOOP("The socket operation timed out.")},
    {QAbstractSocket::DatagramTooLargeError,
     QT_TR_NOOP("The datagram was larger than the operating system's limit (which can be as low "
                "as 8192 bytes).")},
    {QAbstractSocket::NetworkError,
     QT_TR_NOOP("An error occurred with the network (e.g., the network cable was accidentally "
                "plugged out).")},
    {QAbstractSocket::AddressInUseError,
     QT_TR_NOOP("The address specified is already in use and was set to be exclusive.")},
    {QAbstractSocket::SocketAddressNotAvailableError,
     QT_TR_NOOP("The address specified does not belong to the host.")},
    {QAbstractSocket::UnsupportedSocketOperationError,
     QT_TR_NOOP("The requested socket operation is not supported by the local operating system "
                "(e.g., lack of IPv6 support).")},
    {QAbstractSocket::UnfinishedSocketOperationError,
     QT_TR_NOOP("The last operation attempted has not finished yet.")},
    {QAbstractSocket::ProxyAuthenticationRequiredError,
     QT_TR_NOOP("The socket is using a proxy, and the proxy requires authentication.")},
    {QAbstractSocket::SslHandshakeFailedError,
     QT_TR_NOOP("The SSL/TLS handshake failed, so the connection was closed.")},
    {QAbstractSocket::ProxyConnectionRefusedError,
     QT_TR_NOOP("Could not contact the proxy server because the connection to that server was "
                "denied.")},
    {QAbstractSocket::ProxyConnectionClosedError,
     QT_TR_NOOP("The connection to the proxy server was closed unexpectedly.")},
    {QAbstractSocket::ProxyConnectionTimeoutError,
     QT_TR_NOOP("The connection to the proxy server timed out or the proxy server stopped "
                "responding in the authentication phase.")},
    {QAbstractSocket::ProxyNotFoundError, QT_TR_NOOP("The proxy address was not found.")},
    {QAbstractSocket::ProxyProtocolError,
     QT_TR_NOOP("The connection with the proxy server failed because the response from the "
                "proxy server could not be understood.")},
};
} // namespace

// Searches the table from the top and keeps the first match. A code that is not in the table is
// logged, and `m_lastConnectionError` keeps its earlier text.
void MainWindow::connectionError(QAbstractSocket::SocketError errorcode)
{
    qCDebug(lcShell) << "connection error" << errorcode;
    for (const SocketErrorText &entry : socketErrorTexts) {
        if (entry.error == errorcode) {
            m_lastConnectionError = tr(entry.text);
            return;
        }
    }
}

void MainWindow::UpdateStatusBar(bool connected)
{
    QObject *statusPanel = dock(Dock::StatusInfo)->widget();
    // indexOfMethod wants the normalized signature, without spaces or const references. The check
    // keeps invokeMethod from failing with a run-time warning when the dock holds a widget without
    // this method.
    const bool showsState = statusPanel && statusPanel->metaObject()->indexOfMethod(
                                               "updateTarnelStatus(QString,int)") >= 0;
    // Without a connection label neither branch runs: icon and status panel stay as they are and
    // only the repaint is left.
    if (m_connectionLabel && connected) {
        m_connectionLabel->setPixmap(
            QPixmap(QStringLiteral(":/connection"))
                .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
        QString server = tr("Connected to Tarnel");
        // The alternate server goes before redundancy: with both set, the alternate address is
        // shown. With neither, the general text without an address stays.
        if (m_useAlternateServer)
            server = tr("Connected to ") + m_settings.alternateTcpipAddress;
        else if (m_settings.useRedundancy)
            server = tr("Connected to ") + m_settings.tcpipAddress;
        if (showsState)
            QMetaObject::invokeMethod(statusPanel, "updateTarnelStatus", Q_ARG(QString, server),
                                      Q_ARG(int, 1));
    } else if (m_connectionLabel) {
        m_connectionLabel->setPixmap(
            QPixmap(QStringLiteral(":/disconnected"))
                .scaledToWidth(connectionIconWidth, Qt::FastTransformation));
        // Only the loss of the connection touches this icon; the connected branch leaves it alone.
        action(Action::LogInOut)->setIcon(QIcon(QStringLiteral(":/inloggen")));
        if (showsState)
            QMetaObject::invokeMethod(statusPanel, "updateTarnelStatus",
                                      Q_ARG(QString, tr("Not connected to Tarnel")), Q_ARG(int, 0));
    }
    // repaint() draws at once, while update() would wait for the event loop.
    statusBar()->repaint();
}

void MainWindow::RequestAlarmPrioDescription()
{
    // A direct call, unlike the queued requests below. The answer brings its own compression code,
    // by which responseAlarmPrioDescription unpacks it.
    m_client.RequestAlarmPrioDescription(m_widgetRef, compressionLevel());
}

void MainWindow::RequestReportXML(const QString &reportParameters)
{
    // Queued, so the call returns before the request is made, and the arguments are copied into
    // the event. Method name and argument types are matched as text at run time: a renamed slot or
    // a changed parameter type still compiles, but the request is then not made.
    QMetaObject::invokeMethod(&m_client, "RequestReportXML", Qt::QueuedConnection,
                              Q_ARG(qint16, m_widgetRef), Q_ARG(QString, reportParameters));
}

void MainWindow::commandResetConnection(quint16 userref, qint16 stationref)
{
    // Passes on the caller's user and station references; `m_widgetRef` plays no part here.
    QMetaObject::invokeMethod(&m_client, "commandResetConnection", Qt::QueuedConnection,
                              Q_ARG(quint16, userref), Q_ARG(qint16, stationref));
}

void MainWindow::clearCache()
{
    // A single instance clears without a question. With more, only an explicit Yes goes on; No is
    // the default button, so a stray Enter keeps the cache.
    if (DBMemory::instanceCount() > 1) {
        const auto answer = QMyMessageBox::question(
            this, tr("Vistrel"),
            tr("More active instances of Vistrel detected!\n\nIf you continue this will lead to "
               "unexpected results in those instances.\nAre you sure you want to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    m_dataStore.clearCache();
}

// Decrypts the text and reads records split by ";" with fields split by "|". "3|5,2|7,1;4|5,1"
// gives type 3 privilege 5 at level 2 and privilege 7 at level 1, and type 4 privilege 5 at level
// 1.
void MainWindow::responseAccountPrivileges(const QString &privileges)
{
    if (privileges.isEmpty())
        return;
    const QString text =
        CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(privileges);
    QMap<int, UserAccountType> types;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        const int number = fields.first().toInt();
        // Starts from what an earlier record with the same number gave, so that several records
        // for one type add up. value() returns a copy, hence the insert after the loop.
        UserAccountType type = types.value(number);
        type.setNumber(number);
        // Every field with a "," after its first character is a privilege and its level; the
        // first field is the type's number, but a pair there counts as well.
        for (const QString &field : fields) {
            const int comma = field.indexOf(QLatin1Char(','));
            if (comma > 0)
                type.setPrivilege(field.left(comma).toInt(), field.mid(comma + 1).toInt());
        }
        types.insert(number, type);
    }
    // Handed over in one call after the last record, so the store never sees a half-read set.
    m_dataStore.setAccountTypes(types);
}

void MainWindow::responseAlarmPrioDescription(qint16 iCompressie, const QByteArray &baDesc)
{
    // The payload is read as Latin-1, one byte for each character.
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baDesc));
    if (text.isEmpty())
        return;
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        if (record.isEmpty())
            continue;
        // Only the first "|" splits: "H|High|Urgent" gives code "H" with "High|Urgent". A record
        // without a bar, such as "Low", serves as both code and description.
        const int bar = record.indexOf(QLatin1Char('|'));
        const QString code = bar < 0 ? record : record.left(bar);
        const QString description = bar < 0 ? record : record.mid(bar + 1);
        // A record with an empty half, such as "H|" or "|High", is passed over and the earlier
        // description stays.
        if (!code.isEmpty() && !description.isEmpty())
            m_dataStore.setAlarmPrioDescription(code, description);
    }
}

void MainWindow::ResponseUpdateUser(quint16 iAction, const QString &user, qint16 iStatus)
{
    UserRecord updated;
    updated.fromString(user);
    // Success takes both a positive status and a record with an id; a status of 0 or an id of 0
    // counts as a failure.
    if (iStatus > 0 && updated.id() != 0) {
        // The id is compared as well, so that the record of another user never replaces the one in
        // the store. user() gives a reference, so the assignment changes the store itself.
        if (iAction == updateOwnRecord && updated.id() == m_dataStore.user().id())
            m_dataStore.user() = updated;
        return;
    }
    // Failures of other actions pass without a message here.
    if (iAction != updateOwnRecord)
        return;
    QMyMessageBox::critical(this, tr("Changing User Settings"),
                            tr("Error in changing user settings ") + QString::number(iStatus));
}

void MainWindow::saveUserWmsLayers(const QString &layers)
{
    // A reference, so the store holds the new layers at once, before the server has answered.
    UserRecord &user = m_dataStore.user();
    user.setWmsLayers(layers);
    // The whole record goes out, not just the layers. toString() runs now, so later changes to the
    // record do not alter the queued request.
    QMetaObject::invokeMethod(&m_client, "RequestUpdateUser", Qt::QueuedConnection,
                              Q_ARG(qint16, m_widgetRef), Q_ARG(quint16, updateOwnRecord),
                              Q_ARG(QString, user.toString()));
}

bool MainWindow::isNumeric(const QString &text)
{
    // An empty text counts as numeric, as all_of is true for an empty range. Signs and separators
    // do not pass: "12" is numeric, "-1" and "1.5" are not. isDigit also takes decimal digits of
    // other scripts.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

bool MainWindow::trendConfigurationExists(const QString &name) const
{
    // The mark counts only with a station part: "*Depot_Flow" is sought among the shared names,
    // "Depot_Flow" and "*Flow" among the user's. The lookup gets the full name, mark included.
    return stationPart(name).startsWith(sharedMark) ? m_dataStore.hasTrendConfiguration(name)
                                                    : m_dataStore.userHasTrendConfiguration(name);
}

bool MainWindow::reportConfigurationExists(const QString &name) const
{
    return stationPart(name).startsWith(sharedMark) ? m_dataStore.hasReportConfiguration(name)
                                                    : m_dataStore.userHasReportConfiguration(name);
}

void MainWindow::addTrendConfiguration(const QString &name)
{
    recordConfiguration(name, &DBMemory::addTrendConfiguration,
                        &DBMemory::addUserTrendConfiguration);
}

void MainWindow::addReportConfiguration(const QString &name)
{
    recordConfiguration(name, &DBMemory::addReportConfiguration,
                        &DBMemory::addUserReportConfiguration);
}

// Shared road of the trend and report slots, which pass the two store methods as member pointers:
// `shared` for marked names, `own` for the rest.
void MainWindow::recordConfiguration(const QString &name, AddName shared, AddName own)
{
    QString station = stationPart(name);
    // The tree is asked for the bare station, so "*Depot_Flow" and "Depot_Flow" both refresh
    // "Depot".
    if (station.startsWith(sharedMark))
        station.remove(0, 1);
    // A name without a station is not recorded: "Flow" has none, and "*_Flow" has none left once
    // the mark is gone. The store gets the name with its mark.
    if (!station.isEmpty())
        (m_dataStore.*(name.startsWith(sharedMark) ? shared : own))(name);
    // An open details pane of the station shows the new name.
    QWidget *tree = dock(Dock::Treeview)->widget();
    if (tree && tree->metaObject()->indexOfMethod("updateDetailsIfSelected(QString)") >= 0)
        QMetaObject::invokeMethod(tree, "updateDetailsIfSelected", Q_ARG(QString, station));
}

void MainWindow::updateTofWidgets() {}

void MainWindow::OpenCalendar() {}

void MainWindow::OpenSmartCalendar() {}
