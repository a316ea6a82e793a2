// Copyright (c) Vistrel developers
#include "shell/sockettexts.h"

#include <QCoreApplication>

namespace {
// Turns a socket error code into a translated sentence by searching a constant table that pairs
// codes with English source texts. The table holds the untranslated texts, and the translation is
// looked up at each call, so it follows the translators installed at that moment. Marking and
// lookup share the context "LogOnSession"; if one of them changes alone, the translations are no
// longer found and the English text appears.
struct SocketErrorText
{
    // The code is stored beside its text, so the order of the table does not have to follow the
    // numeric values of the enum.
    QAbstractSocket::SocketError error;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it as it is. The
// English text is also the lookup key: rewording an entry here detaches it from its existing
// translations until the translation files are updated.
const SocketErrorText socketErrorTexts[] = {
    {QAbstractSocket::UnknownSocketError,
     QT_TRANSLATE_NOOP("LogOnSession", "An unidentified error occurred.")},
    {QAbstractSocket::ConnectionRefusedError,
     QT_TRANSLATE_NOOP("LogOnSession", "The connection was refused by the peer (or timed out).")},
    {QAbstractSocket::RemoteHostClosedError,
     QT_TRANSLATE_NOOP("LogOnSession", "The remote host closed the connection.")},
    {QAbstractSocket::HostNotFoundError,
     QT_TRANSLATE_NOOP("LogOnSession", "The host address was not found.")},
    {QAbstractSocket::SocketAccessError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The socket operation failed because the application lacked the required "
                       "privileges.")},
    {QAbstractSocket::SocketResourceError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The local system ran out of resources (e.g., too many sockets).")},
    {QAbstractSocket::SocketTimeoutError,
     QT_TRANSLATE_NOOP("LogOnSession", "The socket operation timed out.")},
    {QAbstractSocket::DatagramTooLargeError,
     QT_TRANSLATE_NOOP(
         "LogOnSession",
         "The datagram was larger than the operating system's limit (which can be as low "
         "as 8192 bytes).")},
    {QAbstractSocket::NetworkError,
     QT_TRANSLATE_NOOP(
         "LogOnSession",
         "An error occurred with the network (e.g., the network cable was accidentally "
         "plugged out).")},
    {QAbstractSocket::AddressInUseError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The address specified is already in use and was set to be exclusive.")},
    {QAbstractSocket::SocketAddressNotAvailableError,
     QT_TRANSLATE_NOOP("LogOnSession", "The address specified does not belong to the host.")},
    {QAbstractSocket::UnsupportedSocketOperationError,
     QT_TRANSLATE_NOOP(
         "LogOnSession",
         "The requested socket operation is not supported by the local operating system "
         "(e.g., lack of IPv6 support).")},
    {QAbstractSocket::UnfinishedSocketOperationError,
     QT_TRANSLATE_NOOP("LogOnSession", "The last operation attempted has not finished yet.")},
    {QAbstractSocket::ProxyAuthenticationRequiredError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The socket is using a proxy, and the proxy requires authentication.")},
    {QAbstractSocket::SslHandshakeFailedError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The SSL/TLS handshake failed, so the connection was closed.")},
    {QAbstractSocket::ProxyConnectionRefusedError,
     QT_TRANSLATE_NOOP(
         "LogOnSession",
         "Could not contact the proxy server because the connection to that server was "
         "denied.")},
    {QAbstractSocket::ProxyConnectionClosedError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The connection to the proxy server was closed unexpectedly.")},
    {QAbstractSocket::ProxyConnectionTimeoutError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The connection to the proxy server timed out or the proxy server stopped "
                       "responding in the authentication phase.")},
    {QAbstractSocket::ProxyNotFoundError,
     QT_TRANSLATE_NOOP("LogOnSession", "The proxy address was not found.")},
    {QAbstractSocket::ProxyProtocolError,
     QT_TRANSLATE_NOOP("LogOnSession",
                       "The connection with the proxy server failed because the response from the "
                       "proxy server could not be understood.")},
};
} // namespace

QString socketErrorText(QAbstractSocket::SocketError error)
{
    // The first entry with the code wins, so a second entry for the same code would never be
    // reached.
    for (const SocketErrorText &entry : socketErrorTexts) {
        if (entry.error == error)
            return QCoreApplication::translate("LogOnSession", entry.text);
    }
    // Reached for codes the table does not list, such as QAbstractSocket::OperationError or
    // TemporaryError. A caller that shows the result has to be ready for an empty text.
    return {};
}
