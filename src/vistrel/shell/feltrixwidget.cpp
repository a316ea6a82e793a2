// Copyright (c) Vistrel developers
#include "shell/feltrixwidget.h"
#include "ui_feltrixwidget.h"

#include "shell/displaysettings.h"

// Fits the common web page window with this page's form, save texts and address. For maintenance
// tool 0 `pageAddress` gives the login to the page view and adds it to the report page's address;
// an empty address or another tool's goes back without a login.
FeltrixWidget::FeltrixWidget(TcpClient *client, DBMemory *dataStore,
                             const DisplaySettings *settings, QWidget *mainWindow, int iconSize)
    : WebPageWindow(
          {"feltrix", {true, true}, QT_TR_NOOP("Save ZRD"), QT_TR_NOOP("ZRD files (*.pdf)")},
          client, dataStore, settings, mainWindow, iconSize)
    , m_ui(std::make_unique<Ui::FeltrixWidget>())
{
    m_ui->setupUi(this);
    // Has to follow `setupUi`, which creates the layout and the buttons handed on here.
    placeView(m_ui->horizontalLayout);
    connectButtons({m_ui->refreshButton, m_ui->zoomResetButton, m_ui->zoomInButton,
                    m_ui->zoomOutButton, m_ui->exportButton, m_ui->printButton});
    m_ui->exportButton->hide();
    m_ui->printButton->hide();
}

FeltrixWidget::~FeltrixWidget() = default;

QUrl FeltrixWidget::pageAddress()
{
    const QUrl base = serviceAddress(settings()->mtWebAddress);
    if (base.isEmpty() || settings()->maintenanceTool != 0)
        return base;
    const QUrlQuery login = loginQuery(false);
    pageView()->setLoginQuery(login, base);
    return withCredentials(withPage(base, QStringLiteral("overzicht_rapporten.aspx")), login);
}
