// Copyright (c) Vistrel developers
#include "web/enginewebview.h"

#include "web/enginedownload.h"
#include "web/enginerequestfilter.h"
#include "web/enginewebpage.h"
#include "web/logging.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

// Stacks two widgets, the engine's view and a notice label, and shows one of them at a time. load
// and setHtml bring the engine's view forward and record m_ownPage, which the request filter of a
// self-contained view reads. An abnormal end of the page process brings the notice forward until
// the next of these calls. Downloads start at the profile's signal, pass through takeDownload and
// leave as downloadStarted.
EngineWebView::EngineWebView(const Options &options, QWidget *parent)
    : WebView(options, parent)
    , m_profile(new QWebEngineProfile(this))
    , m_page(new EngineWebPage(m_profile, this))
    , m_view(new QWebEngineView(this))
    , m_notice(new QLabel(this))
{
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, options.javaScript);
    // Both options are needed: without popupsToBrowser createWindow would refuse the window
    // anyway.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows,
                           options.javaScript && options.popupsToBrowser);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    if (options.selfContained) {
        // The lambda reads m_ownPage each time it is called, so a later load needs no new filter.
        m_profile->setUrlRequestInterceptor(
            new EngineRequestFilter([this] { return m_ownPage; }, m_profile));
    }
    // Without this the view would make a page of its own on the default profile, outside the
    // settings and the filter above.
    m_view->setPage(m_page);

    m_notice->setObjectName(QStringLiteral("lblReason"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_layout = new QStackedLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_view);
    m_layout->addWidget(m_notice);

    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
    connect(m_view, &QWebEngineView::titleChanged, this, &WebView::titleChanged);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, &WebView::pdfPrinted);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &EngineWebView::takeDownload);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // A normal end of the process is no failure, so the stack stays as it is.
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                qCWarning(lcWeb) << "the page process ended with status" << status << "code"
                                 << exitCode;
                pageProcessEnded(status == QWebEnginePage::KilledTerminationStatus, exitCode);
            });
}

EngineWebView::~EngineWebView()
{
    // Pages must go before their profile, which is a child of this view as well.
    delete m_view;
    // The page is a child of this widget and not of m_view, so it outlives the line above. Left to
    // the base destructor, the children would go in the order they were made, the profile first.
    delete m_page;
}

void EngineWebView::load(const QUrl &url)
{
    // The engine starts a new page process for the next page.
    m_layout->setCurrentWidget(m_view);
    // Set before the load starts, because the filter may ask for it as soon as the page itself is
    // requested.
    m_ownPage = url;
    m_view->load(url);
}

void EngineWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    m_layout->setCurrentWidget(m_view);
    // The HTML arrives as a data: address; its base address is not fetched.
    m_ownPage = QUrl();
    // For an empty page address mayFetch accepts data: and qrc: requests only, so m_ownPage is
    // cleared before the content goes in.
    m_view->setHtml(html, baseUrl);
}

QString EngineWebView::notice() const
{
    // The label keeps its text after a new load, so the widget on top decides and not the text.
    return m_layout->currentWidget() == m_notice ? m_notice->text() : QString();
}

void EngineWebView::pageProcessEnded(bool killed, int exitCode)
{
    // A blank page would leave the operator guessing.
    const char *reason = killed ? QT_TR_NOOP("The page cannot be shown: the web engine's page "
                                             "process was stopped (exit code %1). Refresh to try "
                                             "again.")
                                : QT_TR_NOOP("The page cannot be shown: the web engine's page "
                                             "process ended abnormally (exit code %1). Refresh to "
                                             "try again.");
    // QT_TR_NOOP only marks the two texts for translation; the chosen one is looked up here, and
    // an exit code of 9 then takes the place of %1.
    m_notice->setText(tr(reason).arg(exitCode));
    m_layout->setCurrentWidget(m_notice);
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
    // A factor of 0.1 becomes 0.25 and one of 8 becomes 5.
    m_view->setZoomFactor(std::clamp(factor, minimumZoomFactor, maximumZoomFactor));
}

qreal EngineWebView::zoomFactor() const
{
    return m_view->zoomFactor();
}

void EngineWebView::print(QPrinter *printer, std::function<void(bool)> done)
{
    // The result comes after this call has returned, so the lambda keeps its own copy of done.
    // Calling an empty std::function would throw, hence the test.
    m_page->print(printer, [done](bool ok) {
        if (done)
            done(ok);
    });
}

void EngineWebView::printToPdf(const QString &filePath, const QPageLayout &layout)
{
    // The result arrives through pdfPrintingFinished, which the constructor passes on as
    // pdfPrinted.
    m_page->printToPdf(filePath, layout);
}

void EngineWebView::takeDownload(QWebEngineDownloadItem *item)
{
    // The signal covers the whole profile, which createWindow also hands to popup pages; only
    // downloads of this view's own page are taken.
    if (item->page() != m_page) {
        item->cancel();
        return;
    }
    // Made at the first download and kept for later ones; the folder and its files are removed
    // with the view.
    if (!m_downloadFolder)
        m_downloadFolder = std::make_unique<QTemporaryDir>();
    if (!m_downloadFolder->isValid()) {
        qCWarning(lcWeb) << "no folder for downloads:" << m_downloadFolder->errorString();
        item->cancel();
        return;
    }
    // The engine writes under a name of ours; the page's name is only reported.
    item->setDownloadDirectory(m_downloadFolder->path());
    // The counter gives the names 1, 2 and so on, so two downloads of one view never share a file,
    // even when the page names them alike.
    item->setDownloadFileName(QString::number(++m_downloadCount));
    auto *download = new EngineDownload(item, m_downloadLimit, this);
    // Folder and name can be set only before this call, and the engine drops a download that is
    // still not accepted when the signal's handlers return.
    item->accept();
    emit downloadStarted(download);
}
