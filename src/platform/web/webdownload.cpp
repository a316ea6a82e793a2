// Copyright (c) Vistrel developers
#include "web/webdownload.h"

// Ties the object's life to its closing signals: completed or failed, including the failure that
// cancel emits, schedules its deletion.
WebDownload::WebDownload(const QString &suggestedFileName, const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_suggestedFileName(suggestedFileName)
    , m_url(url)
{
    connect(this, &WebDownload::completed, this, &QObject::deleteLater);
    connect(this, &WebDownload::failed, this, &QObject::deleteLater);
}

void WebDownload::cancel()
{
    emit failed(tr("The download was cancelled."));
}
