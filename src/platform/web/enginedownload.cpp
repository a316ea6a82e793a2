// Copyright (c) Vistrel developers
#include "web/enginedownload.h"

#include "web/logging.h"

#include <QDir>
#include <QFile>
#include <QWebEngineDownloadItem>

// Follows an engine download to its end and turns the file it leaves into bytes. Progress is
// passed on and measured against the size limit; a cancel, whether for size or by request, only
// stops the item, and finish() then reports the outcome as either failed or completed. The item is
// held by a QPointer because it can be deleted elsewhere, so it is checked before use.
EngineDownload::EngineDownload(QWebEngineDownloadItem *item, qint64 maximumSize,
                               QObject *parent)
    : WebDownload(item->suggestedFileName(), item->url(), parent)
    , m_item(item)
    , m_maximumSize(maximumSize)
{
    connect(item, &QWebEngineDownloadItem::downloadProgress, this, &WebDownload::progress);
    // Stopped while it comes in: a document without an end would fill the disk first.
    connect(item, &QWebEngineDownloadItem::downloadProgress, this, [this](qint64 received) {
        if (received <= m_maximumSize || !m_item || m_item->isFinished())
            return;
        qCWarning(lcWeb) << "download stopped above" << m_maximumSize << "bytes";
        // Set before the cancel, because finish() chooses its text by this flag and would
        // otherwise report a plain cancellation.
        m_tooLarge = true;
        m_item->cancel();
    });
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
        // Whatever part of the document was already written is of no use and is not left in the
        // folder.
        QFile::remove(path);
        emit failed(m_tooLarge ? tooLargeText()
                    : m_item->state() == QWebEngineDownloadItem::DownloadCancelled
                        ? tr("The download was cancelled.")
                        : m_item->interruptReasonString());
        return;
    }
    QFile file(path);
    QByteArray data;
    QString problem;
    // The limit is applied again to the file itself, before its content is read into memory; a
    // document of exactly the maximum size still passes.
    if (file.size() > m_maximumSize)
        problem = tooLargeText();
    else if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else
        data = file.readAll();
    file.close();
    // Done on the failure path as well, and before either signal is sent, as the bytes are in
    // memory by now.
    file.remove();
    if (!problem.isEmpty()) {
        qCWarning(lcWeb) << "download not taken in:" << problem;
        emit failed(problem);
        return;
    }
    emit completed(data);
}

QString EngineDownload::tooLargeText() const
{
    constexpr qint64 kibibyte = 1024;
    // Whole KiB, rounded down: a limit of 268435456 bytes is shown as 262144.
    return tr("The document is larger than %1 KiB.").arg(m_maximumSize / kibibyte);
}
