// Copyright (c) Vistrel developers
#include "lists/trendlistexchange.h"

#include "net/requestrelay.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QCoreApplication>

namespace konfex::trendlistexchange {

namespace {
QString trendBoxTitle()
{
    return QCoreApplication::translate("Konfex", "Konfex");
}
} // namespace

bool readList(QWidget *parent, qint16 compression, const QByteArray &payload, QString *text)
{
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(compression, payload, wire::defaultUncompressLimit, &unpacked);
    // Success is judged by the flag and not by the bytes, because an empty list is a valid answer.
    // On failure *text keeps what it held.
    if (!unpacked) {
        QMyMessageBox::critical(parent, trendBoxTitle(),
                                QCoreApplication::translate(
                                    "TrendListExchange",
                                    "The list from the server could not be unpacked."));
        return false;
    }
    *text = QString::fromLatin1(bytes);
    return true;
}

bool sendList(QWidget *parent, const QPointer<RequestRelay> &relay, qint16 widgetRef, QString text,
              SaveRequest request, const QString &clearQuestion)
{
    // An empty text would wipe the server's list, so it needs a Yes; any other answer leaves with
    // nothing sent. The text is taken by value because it is replaced below.
    if (text.isEmpty()) {
        if (QMyMessageBox::question(parent, trendBoxTitle(), clearQuestion) != QMessageBox::Yes)
            return false;
        text = QStringLiteral("ClearAll");
    }
    // Tested only now because the relay may be deleted while the question is open; the QPointer
    // then reads null and the result is false. Otherwise the result is that of the relay's own
    // request.
    return relay && (relay.data()->*request)(widgetRef, text);
}

void showSaveStatus(QWidget *parent, qint16 status)
{
    // The messages reach translate() through a variable, where Qt's lupdate cannot find them;
    // QT_TRANSLATE_NOOP at each use marks them for it, under the same context.
    const auto text = [](const char *message) {
        return QCoreApplication::translate("TrendListExchange", message);
    };
    constexpr qint16 fileError = -2;
    constexpr qint16 dataError = -1;
    // Statuses without a text of their own, such as 0 or -3, end in the general error.
    if (status >= 1)
        QMyMessageBox::information(parent, trendBoxTitle(),
                                   text(QT_TRANSLATE_NOOP("TrendListExchange",
                                                          "Settings saved successfully")));
    else if (status == fileError)
        QMyMessageBox::critical(parent, trendBoxTitle(),
                                text(QT_TRANSLATE_NOOP("TrendListExchange", "File error")));
    else if (status == dataError)
        QMyMessageBox::critical(parent, trendBoxTitle(),
                                text(QT_TRANSLATE_NOOP("TrendListExchange", "Data error")));
    else
        QMyMessageBox::critical(parent, trendBoxTitle(),
                                text(QT_TRANSLATE_NOOP("TrendListExchange",
                                                       "General error while saving settings")));
}

} // namespace konfex::trendlistexchange
