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
    /// The largest document taken in by default (bytes).
    static constexpr qint64 defaultMaximumSize = qint64(256) * 1024 * 1024;

    /// A document growing beyond `maximumSize` bytes is stopped while it comes in.
    EngineDownload(QWebEngineDownloadItem *item, qint64 maximumSize, QObject *parent);
    ~EngineDownload() override;

    void cancel() override;

private:
    void finish();
    QString tooLargeText() const;

    QPointer<QWebEngineDownloadItem> m_item;
    qint64 m_maximumSize;
    bool m_tooLarge = false;
};
