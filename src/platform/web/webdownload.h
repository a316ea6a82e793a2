// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

/// A document that a page hands out, taken in whole. It reports its progress, then either its
/// bytes or its failure, once, and deletes itself afterwards.
class WebDownload : public QObject
{
    Q_OBJECT
public:
    /// `suggestedFileName`: the name the page gives it, as it stands; it may hold anything.
    WebDownload(const QString &suggestedFileName, const QUrl &url, QObject *parent = nullptr);

    const QString &suggestedFileName() const { return m_suggestedFileName; }
    const QUrl &url() const { return m_url; }
    /// Stops taking the document in; `failed` follows.
    virtual void cancel();

signals:
    /// Bytes received so far and in all; `total` is 0 or less when not announced.
    void progress(qint64 received, qint64 total);
    void completed(const QByteArray &data);
    void failed(const QString &reason);

private:
    QString m_suggestedFileName;
    QUrl m_url;
};
