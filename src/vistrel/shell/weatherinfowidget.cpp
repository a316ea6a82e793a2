// Copyright (c) Vistrel developers
#include "shell/weatherinfowidget.h"
#include "ui_weatherinfowidget.h"

#include "shell/displaysettings.h"

WeatherInfoWidget::WeatherInfoWidget(TcpClient *client, DBMemory *dataStore,
                                     const DisplaySettings *settings, QWidget *mainWindow,
                                     int iconSize)
    : WebPageWindow({"feltrix",
                     {true, false},
                     QT_TR_NOOP("Save Weatherinfo"),
                     QT_TR_NOOP("Weather files (*.pdf)")},
                    client, dataStore, settings, mainWindow, iconSize)
    , m_ui(std::make_unique<Ui::WeatherInfoWidget>())
{
    m_ui->setupUi(this);
    placeView(m_ui->horizontalLayout);
    const Buttons buttons{m_ui->refreshButton, m_ui->zoomResetButton, m_ui->zoomInButton,
                          m_ui->zoomOutButton, m_ui->exportButton,    m_ui->printButton};
    connectButtons(buttons);
    setSizedButtons({buttons.refresh, buttons.zoomReset, buttons.zoomIn, buttons.zoomOut,
                     buttons.exportPdf, buttons.print});
    m_ui->zoomResetButton->hide();
    m_ui->zoomInButton->hide();
    m_ui->zoomOutButton->hide();
}

WeatherInfoWidget::~WeatherInfoWidget() = default;

QUrl WeatherInfoWidget::pageAddress()
{
    return serviceAddress(settings()->weatherInfoWebAddress);
}
