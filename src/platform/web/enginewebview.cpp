// Copyright (c) Vistrel developers
#include "web/enginewebview.h"

#include "web/enginedownload.h"
#include "web/enginewebpage.h"
#include "web/logging.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

EngineWebView::EngineWebView(const Options &options, QWidget *parent)
    : WebView(options, parent)
    , m_profile(new QWebEngineProfile(this))
    , m_page(new EngineWebPage(m_profile, this))
    , m_view(new QWebEngineView(this))
{
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, options.javaScript);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows,
                           options.javaScript && options.popupsToBrowser);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    m_view->setPage(m_page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
    connect(m_view, &QWebEngineView::titleChanged, this, &WebView::titleChanged);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, &WebView::pdfPrinted);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &EngineWebView::takeDownload);
}

EngineWebView::~EngineWebView()
{
    // Pages must go before their profile, which is a child of this view as well.
    delete m_view;
    delete m_page;
}

void EngineWebView::load(const QUrl &url)
{
    m_view->load(url);
}

void EngineWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    m_view->setHtml(html, baseUrl);
}

QUrl EngineWebView::url() const
{
    return m_view->url();
}

QString EngineWebView::title() const
{
    return m_view->title();
}

void EngineWebView::setZoomFactor(qreal factor)
{
    m_view->setZoomFactor(std::clamp(factor, minimumZoomFactor, maximumZoomFactor));
}

qreal EngineWebView::zoomFactor() const
{
    return m_view->zoomFactor();
}

void EngineWebView::print(QPrinter *printer, std::function<void(bool)> done)
{
    m_page->print(printer, [done](bool ok) {
        if (done)
            done(ok);
    });
}

void EngineWebView::printToPdf(const QString &filePath, const QPageLayout &layout)
{
    m_page->printToPdf(filePath, layout);
}

void EngineWebView::takeDownload(QWebEngineDownloadItem *item)
{
    if (item->page() != m_page) {
        item->cancel();
        return;
    }
    if (!m_downloadFolder)
        m_downloadFolder = std::make_unique<QTemporaryDir>();
    if (!m_downloadFolder->isValid()) {
        qCWarning(lcWeb) << "no folder for downloads:" << m_downloadFolder->errorString();
        item->cancel();
        return;
    }
    // The engine writes under a name of ours; the page's name is only reported.
    item->setDownloadDirectory(m_downloadFolder->path());
    item->setDownloadFileName(QString::number(++m_downloadCount));
    auto *download = new EngineDownload(item, this);
    item->accept();
    emit downloadStarted(download);
}
