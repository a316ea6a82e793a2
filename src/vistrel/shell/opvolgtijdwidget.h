// Copyright (c) Vistrel developers
#pragma once
#include "shell/webpagewindow.h"

#include <memory>

namespace Ui {
class OpvolgTijdWidget;
}

/// The follow-up time report page of the digital-maintenance service for the logged-on user
/// (without credentials when the options name another maintenance tool).
class OpvolgTijdWidget : public WebPageWindow
{
    Q_OBJECT
public:
    OpvolgTijdWidget(TcpClient *client, DBMemory *dataStore, const DisplaySettings *settings,
                     QWidget *mainWindow, int iconSize);
    ~OpvolgTijdWidget() override;

protected:
    QUrl pageAddress() override;

private:
    std::unique_ptr<Ui::OpvolgTijdWidget> m_ui;
};
