// Copyright (c) Vistrel developers
#pragma once
#include "web/enginedownload.h"
#include "web/webview.h"

#include <memory>

class EngineWebPage;
class QLabel;
class QStackedLayout;
class QTemporaryDir;
class QWebEngineDownloadItem;
class QWebEngineProfile;
class QWebEngineView;

/// The web view of the program, on Qt WebEngine. Each view has a private profile that keeps
/// nothing on disk, so cookies and caches of one service window reach no other window.
class EngineWebView : public WebView
{
    Q_OBJECT
public:
    explicit EngineWebView(const Options &options, QWidget *parent = nullptr);
    ~EngineWebView() override;

    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl = QUrl()) override;
    QUrl url() const override;
    QString title() const override;
    void setZoomFactor(qreal factor) override;
    qreal zoomFactor() const override;
    void print(QPrinter *printer, std::function<void(bool)> done) override;
    void printToPdf(const QString &filePath, const QPageLayout &layout) override;
    /// Why no page shows, when the page process ended; empty while the page shows.
    QString notice() const;
    /// The largest document a page may hand out (bytes); larger ones fail while they come in.
    void setDownloadLimit(qint64 bytes) { m_downloadLimit = bytes; }

private:
    void takeDownload(QWebEngineDownloadItem *item);
    /// `killed`: stopped from outside rather than ended by a fault of its own.
    void pageProcessEnded(bool killed, int exitCode);

    QWebEngineProfile *m_profile;
    EngineWebPage *m_page;
    QWebEngineView *m_view;
    QLabel *m_notice;
    QStackedLayout *m_layout = nullptr;
    std::unique_ptr<QTemporaryDir> m_downloadFolder;
    int m_downloadCount = 0;
    /// The page a self-contained view shows: the one address it may fetch besides data:.
    QUrl m_ownPage;
    qint64 m_downloadLimit = EngineDownload::defaultMaximumSize;
};
