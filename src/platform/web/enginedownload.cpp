// Copyright (c) Vistrel developers
#include "web/enginedownload.h"

#include "web/logging.h"

#include <QDir>
#include <QFile>
#include <QWebEngineDownloadItem>

EngineDownload::EngineDownload(QWebEngineDownloadItem *item, QObject *parent)
    : WebDownload(item->suggestedFileName(), item->url(), parent)
    , m_item(item)
{
    connect(item, &QWebEngineDownloadItem::downloadProgress, this, &WebDownload::progress);
    connect(item, &QWebEngineDownloadItem::finished, this, &EngineDownload::finish);
}

EngineDownload::~EngineDownload()
{
    if (m_item && !m_item->isFinished())
        m_item->cancel();
}

void EngineDownload::cancel()
{
    if (m_item && !m_item->isFinished())
        m_item->cancel();
}

void EngineDownload::finish()
{
    if (!m_item)
        return;
    const QString path = QDir(m_item->downloadDirectory()).filePath(m_item->downloadFileName());
    if (m_item->state() != QWebEngineDownloadItem::DownloadCompleted) {
        QFile::remove(path);
        emit failed(m_item->state() == QWebEngineDownloadItem::DownloadCancelled
                        ? tr("The download was cancelled.")
                        : m_item->interruptReasonString());
        return;
    }
    QFile file(path);
    QByteArray data;
    QString problem;
    if (file.size() > maximumSize)
        problem = tr("The document is larger than %1 MiB.").arg(maximumSize / (1024 * 1024));
    else if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else
        data = file.readAll();
    file.close();
    file.remove();
    if (!problem.isEmpty()) {
        qCWarning(lcWeb) << "download not taken in:" << problem;
        emit failed(problem);
        return;
    }
    emit completed(data);
}
