// Copyright (c) Vistrel developers
#pragma once
#include "web/webdownload.h"

#include <QPointer>

class QWebEngineDownloadItem;

/// A document that the engine writes into the view's private download folder; once complete
/// it is read back, handed on as bytes and removed from that folder.
class EngineDownload : public WebDownload
{
    Q_OBJECT
public:
    /// The largest document taken in (bytes).
    static constexpr qint64 maximumSize = qint64(256) * 1024 * 1024;

    EngineDownload(QWebEngineDownloadItem *item, QObject *parent);
    ~EngineDownload() override;

    void cancel() override;

private:
    void finish();

    QPointer<QWebEngineDownloadItem> m_item;
};
