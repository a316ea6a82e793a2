// Copyright (c) Vistrel developers
#include "panelbench.h"

#include "displaylinkbench.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"

PanelBench::PanelBench()
    : client(new TcpClient(&store, &host))
{
    server.listen();
}

PanelBench::~PanelBench() = default;

bool PanelBench::connectLink()
{
    return displaylinkbench::connectLink(client, server);
}

bool PanelBench::sync()
{
    return displaylinkbench::sync(client, server);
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
    displaylinkbench::logOn(store, privileges);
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
