// Copyright (c) Vistrel developers
#pragma once
#include "shell/webpagewindow.h"

#include <memory>

namespace Ui {
class FeltrixWidget;
}

/// The report overview page of the digital-maintenance service for the logged-on user, or,
/// when the options name another maintenance tool, that tool's page as it stands. Links that
/// the page opens in a new window go to the desktop's browser.
class FeltrixWidget : public WebPageWindow
{
    Q_OBJECT
public:
    /// `settings`: the main window's settings, read at every refresh. The column keeps its
    /// icon size.
    FeltrixWidget(TcpClient *client, DBMemory *dataStore, const DisplaySettings *settings,
                  QWidget *mainWindow, int iconSize);
    ~FeltrixWidget() override;

protected:
    QUrl pageAddress() override;

private:
    std::unique_ptr<Ui::FeltrixWidget> m_ui;
};
