// Copyright (c) Vistrel developers
#include "panelbench.h"

#include "net/tcpclient.h"
#include "wire/framereader.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

PanelBench::PanelBench()
    : client(new TcpClient(&store, &host))
{
    server.listen();
}

PanelBench::~PanelBench() = default;

bool PanelBench::connectLink()
{
    QSignalSpy connected(client, &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), server.port());
    return connected.wait();
}

bool PanelBench::sync()
{
    constexpr quint16 marker = 112;
    QCoreApplication::sendPostedEvents();
    const int before = server.requests(marker).size();
    server.respondTo(marker, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    client->RequestStatusInfo(0);
    return QTest::qWaitFor([&] { return server.requests(marker).size() > before; });
}

qint16 PanelBench::referenceOf(const fake::ReceivedRequest &request)
{
    return request.reader().readInt16();
}

void PanelBench::addStation(int number, const QString &name, int referenceNumber)
{
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(name);
    entry.setReferenceNumber(referenceNumber);
    store.setStation(QString::number(number), entry);
}

void PanelBench::logOn(const QMap<int, int> &privileges)
{
    UserRecord &user = store.user();
    user.setId(5);
    user.setUserLevel(2);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

QString iconName(const QIcon &icon, const QStringList &names)
{
    constexpr int side = 16;
    const QImage image = icon.pixmap(side, side).toImage();
    if (image.isNull())
        return QStringLiteral("none");
    for (const QString &name : names) {
        const QString resource = QLatin1String(":/") + name;
        // Windows show the vector icon itself or a pixmap of it scaled once to the row height.
        const QIcon drawn(resource);
        const QIcon scaled(QPixmap(resource).scaledToHeight(side, Qt::SmoothTransformation));
        if (drawn.pixmap(side, side).toImage() == image ||
            scaled.pixmap(side, side).toImage() == image)
            return name;
    }
    return QStringLiteral("other");
}
