// Copyright (c) Vistrel developers
#include "maps/legendwidget.h"

#include "data/dbmemory.h"
#include "maps/customlegendwidget.h"
#include "maps/standardlegendwidget.h"
#include "net/tcpclient.h"
#include "wire/compression.h"

#include <QVBoxLayout>

namespace {
/// The server packs the legend at its default level.
constexpr qint16 serverDefaultPacking = -1;

// Swaps a panel between the standard and the custom legend according to what the server sends.
// requestLegend queues a file request that carries the reference obtained at registration; the
// answer comes in through responseDatabaseFile, where the unpacked data decides which legend is
// shown. The link sits in a QPointer, so it is cast again at each use and a link that is gone
// counts as none.
std::unique_ptr<ILegendWidget> makeLegend(bool custom, QWidget *parent)
{
    if (custom)
        return std::make_unique<CustomLegendWidget>(parent);
    return std::make_unique<StandardLegendWidget>(parent);
}
} // namespace

LegendWidget::LegendWidget(QWidget *parent, QObject *serverLink, DBMemory *dataStore)
    : QWidget(parent)
    , legend(makeLegend(false, parent))
    , parentWidget(parent)
    , layout(new QVBoxLayout(this))
    , dataStore(dataStore)
{
    layout->addWidget(legend->widget());
    setServerLink(serverLink);
}

LegendWidget::~LegendWidget()
{
    if (auto *client = qobject_cast<TcpClient *>(serverLink.data()))
        client->unregisterWidget(widgetRef);
}

void LegendWidget::setServerLink(QObject *newLink)
{
    // widgetRef belongs to the old link, so it is given back there before serverLink is
    // overwritten.
    if (auto *client = qobject_cast<TcpClient *>(serverLink.data()))
        client->unregisterWidget(widgetRef);
    serverLink = newLink;
    widgetRef = 0;
    if (auto *client = qobject_cast<TcpClient *>(newLink))
        widgetRef = client->registerWidget(this);
}

void LegendWidget::requestLegend()
{
    auto *client = qobject_cast<TcpClient *>(serverLink.data());
    // The request names the user; without the store there is nobody to name.
    if (!client || !dataStore)
        return;
    // Copied into locals because the lambda runs later, from the client's event loop, and must not
    // read this widget then.
    const qint16 reference = widgetRef;
    const quint16 user = dataStore->userId();
    QMetaObject::invokeMethod(
        client,
        [=] {
            client->requestDatabaseFile(reference, user, serverDefaultPacking,
                                        QLatin1String(legendFile));
        },
        Qt::QueuedConnection);
}

void LegendWidget::responseDatabaseFile(qint16 iCompressie, const QString &fileName,
                                        const QByteArray &ba)
{
    Q_UNUSED(fileName)
    const QByteArray data = wire::unpackPayload(iCompressie, ba);
    // Empty data brings the standard legend back. A second picture in a row keeps the custom
    // legend and only replaces its image.
    const bool wantCustom = !data.isEmpty();
    if (wantCustom != customShown) {
        // The old widget leaves the layout while legend still owns its object; the assignment
        // below destroys that object.
        layout->removeWidget(legend->widget());
        customShown = wantCustom;
        legend = makeLegend(wantCustom, parentWidget);
        layout->addWidget(legend->widget());
    }
    legend->setLegendImage(data);
}
