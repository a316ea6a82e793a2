// Copyright (c) Vistrel developers
#include "shell/opvolgtijdwidget.h"
#include "ui_opvolgtijdwidget.h"

#include "shell/displaysettings.h"

// Shows a report page in a web window: the constructor puts the view into the form's layout, and
// pageAddress builds the address from the current settings.
OpvolgTijdWidget::OpvolgTijdWidget(TcpClient *client, DBMemory *dataStore,
                                   const DisplaySettings *settings, QWidget *mainWindow,
                                   int iconSize)
    : WebPageWindow({"opvolgtijd", {true, false}, nullptr, nullptr, true}, client, dataStore,
                    settings, mainWindow, iconSize)
    , m_ui(std::make_unique<Ui::OpvolgTijdWidget>())
{
    // Must precede placeView: setupUi creates the layout passed there.
    m_ui->setupUi(this);
    placeView(m_ui->horizontalLayout);
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it.
OpvolgTijdWidget::~OpvolgTijdWidget() = default;

QUrl OpvolgTijdWidget::pageAddress()
{
    const QUrl base = serviceAddress(settings()->mtWebAddress);
    // Without a base address, neither page name nor login is added.
    if (base.isEmpty())
        return base;
    const QUrl page = withPage(base, QStringLiteral("rapport_opvolgtijd.aspx"));
    // Only 0 goes on to the login query; 1, say, returns the plain page.
    if (settings()->maintenanceTool != 0)
        return page;
    return withCredentials(page, loginQuery(true));
}
