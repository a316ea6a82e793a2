// Copyright (c) Vistrel developers
#pragma once
#include <QTextBrowser>

/// A text browser for texts from the server: rich text is shown, but no link is followed and no
/// image or other resource is loaded, from the network or from local files.
class InertTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit InertTextBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};
