// Copyright (c) Vistrel developers
#include "shell/lumadatawebwidget.h"
#include "ui_lumadatawebwidget.h"

#include "data/dbmemory.h"
#include "shell/displaysettings.h"

// Assembles the address of the contracts page whenever pageAddress() is called: the service base,
// the page name, then the login and an optional bag id. The constructor only sets up the form,
// places the view in it and keeps the station number and bag id for that later call. An empty base
// is returned at once.
LumaDataWebWidget::LumaDataWebWidget(TcpClient *client, DBMemory *dataStore,
                                     const DisplaySettings *settings, int stationRef,
                                     QWidget *mainWindow, int iconSize, const QString &bagId)
    : WebPageWindow({"lumadata", {true, true}, nullptr, nullptr, true}, client, dataStore, settings,
                    mainWindow, iconSize)
    , m_ui(std::make_unique<Ui::LumaDataWebWidget>())
    , m_stationRef(stationRef)
    , m_bagId(bagId)
{
    m_ui->setupUi(this);
    placeView(m_ui->horizontalLayout);
}

LumaDataWebWidget::~LumaDataWebWidget() = default;

QUrl LumaDataWebWidget::pageAddress()
{
    const QUrl base = serviceAddress(settings()->mtWebAddress);
    if (base.isEmpty())
        return base;
    const QUrl page = withPage(base, QStringLiteral("contracten.aspx"));
    // A non-zero tool setting gets the bare page, without login or bag id.
    if (settings()->maintenanceTool != 0)
        return page;

    QString bag;
    if (dataStore()) {
        if (m_stationRef > 0) {
            const StationEntry &station = dataStore()->station(QString::number(m_stationRef));
            // The label counts only when the entry found carries the number asked for.
            if (station.numberValue() == m_stationRef)
                bag = station.label();
        }
        if (!m_bagId.isEmpty())
            bag = m_bagId;
    }
    const QUrlQuery login = loginQuery(true);
    pageView()->setLoginQuery(login, base);
    QUrl address = withCredentials(page, login);
    if (!bag.isEmpty()) {
        QUrlQuery query(address);
        // Encoded first, so that a label such as "A&B" stays one value, "A%26B".
        query.addQueryItem(QStringLiteral("bag_id"),
                           QString::fromLatin1(QUrl::toPercentEncoding(bag)));
        address.setQuery(query);
    }
    return address;
}
