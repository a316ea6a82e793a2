// Copyright (c) Vistrel developers
#include "shell/lumaexportwebwidget.h"
#include "ui_lumaexportwebwidget.h"

#include "shell/displaysettings.h"

// Shows the export web application in a form with four view buttons. The constructor hands the
// view and the buttons to the base class, and pageAddress() supplies the configured address with
// the login added.
LumaExportWebWidget::LumaExportWebWidget(TcpClient *client, DBMemory *dataStore,
                                         const DisplaySettings *settings, QWidget *mainWindow,
                                         int iconSize)
    : WebPageWindow({"feltrix", {true, false}}, client, dataStore, settings, mainWindow, iconSize)
    , m_ui(std::make_unique<Ui::LumaExportWebWidget>())
{
    // Creates the layout and buttons used below, so it must come first.
    m_ui->setupUi(this);
    placeView(m_ui->horizontalLayout);
    const Buttons buttons{m_ui->refreshButton, m_ui->zoomResetButton, m_ui->zoomInButton,
                          m_ui->zoomOutButton};
    connectButtons(buttons);
    setSizedButtons({buttons.refresh, buttons.zoomReset, buttons.zoomIn, buttons.zoomOut});
}

LumaExportWebWidget::~LumaExportWebWidget() = default;

QUrl LumaExportWebWidget::pageAddress()
{
    const QUrl base = serviceAddress(settings()->lumaExportWebAddress);
    // Without a service address no login is added.
    if (base.isEmpty())
        return base;
    return withCredentials(base, loginQuery(false));
}
