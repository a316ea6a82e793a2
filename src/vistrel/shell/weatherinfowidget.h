// Copyright (c) Vistrel developers
#pragma once
#include "shell/webpagewindow.h"

#include <memory>

namespace Ui {
class WeatherInfoWidget;
}

/// The weather information page of the options, which the operator can print and export as
/// PDF. All six buttons of its column follow the icon size, the hidden zoom buttons included.
class WeatherInfoWidget : public WebPageWindow
{
    Q_OBJECT
public:
    WeatherInfoWidget(TcpClient *client, DBMemory *dataStore, const DisplaySettings *settings,
                      QWidget *mainWindow, int iconSize);
    ~WeatherInfoWidget() override;

protected:
    QUrl pageAddress() override;

private:
    std::unique_ptr<Ui::WeatherInfoWidget> m_ui;
};
