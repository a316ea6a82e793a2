// Copyright (c) Vistrel developers
#pragma once
#include "web/webview.h"

class QLabel;

/// The view a window gets when the web engine cannot run in this process: it shows why, in
/// place of any page, so the window and the program go on without it.
class UnavailableWebView : public WebView
{
    Q_OBJECT
public:
    UnavailableWebView(const QString &reason, const Options &options, QWidget *parent = nullptr);

    QString reason() const;

private:
    QLabel *m_reason;
};
