// Copyright (c) Vistrel developers
#include "lists/trendlistexchange.h"

#include "net/tcpclient.h"

#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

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

bool sendList(QWidget *parent, const QPointer<TcpClient> &link, qint16 widgetRef,
              qint16 compression, QString text, SaveRequest request,
              const QString &clearQuestion)
{
    if (text.isEmpty()) {
        if (QMyMessageBox::question(parent, trendBoxTitle(), clearQuestion) != QMessageBox::Yes)
            return false;
        text = QStringLiteral("ClearAll");
    }
    if (!link)
        return false;
    QMetaObject::invokeMethod(
        link,
        [link, widgetRef, compression, request, payload = packList(text, compression)] {
            if (link)
                (link.data()->*request)(widgetRef, compression, payload);
        },
        Qt::QueuedConnection);
    return true;
}

QByteArray packList(const QString &text, qint16 compression)
{
    constexpr int highestLevel = 9;
    const QByteArray bytes = text.toLatin1();
    return compression == 0 ? bytes : qCompress(bytes, qBound(-1, int(compression), highestLevel));
}

void showSaveStatus(QWidget *parent, qint16 status)
{
    const auto text = [](const char *message) {
        return QCoreApplication::translate("TrendListExchange", message);
    };
    constexpr qint16 fileError = -2;
    constexpr qint16 dataError = -1;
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

void refuseSeparators(QLineEdit *edit, const QString &separators, QLabel *why)
{
    const QString pattern = QStringLiteral("[^%1\\x{100}-\\x{ffff}]*")
                                .arg(QRegularExpression::escape(separators));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    QStringList shown;
    for (const QChar separator : separators)
        shown.append(QLatin1Char('"') + separator + QLatin1Char('"'));
    const QString message =
        QCoreApplication::translate("TrendListExchange",
                                    "%1 separate the server's lists and cannot be typed here, "
                                    "nor characters outside Latin-1.")
            .arg(shown.join(QLatin1String(" and ")));
    why->hide();
    QObject::connect(edit, &QLineEdit::inputRejected, why, [why, message] {
        why->setText(message);
        why->show();
    });
    QObject::connect(edit, &QLineEdit::textEdited, why, [why] {
        why->clear();
        why->hide();
    });
}

} // namespace konfex::trendlistexchange
