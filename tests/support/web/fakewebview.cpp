// Copyright (c) Vistrel developers
#include "fakewebview.h"

FakeWebView::FakeWebView(const Options &options, QWidget *parent)
    : WebView(options, parent)
{}

void FakeWebView::load(const QUrl &url)
{
    WebView::load(url);
    m_loads.append(url);
}

void FakeWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    WebView::setHtml(html, baseUrl);
    m_html = html;
}

// Nothing reaches the printer: the call is counted and `done`, if given, hears success before this
// returns.
void FakeWebView::print(QPrinter *, std::function<void(bool)> done)
{
    ++m_printCount;
    if (done)
        done(true);
}

// Success is signalled at once though no file is written, so a listener must be connected before
// the call.
void FakeWebView::printToPdf(const QString &filePath, const QPageLayout &)
{
    m_pdfFiles.append(filePath);
    emit pdfPrinted(filePath, true);
}

void FakeWebView::finishLoad(bool ok, const QString &title)
{
    // The title goes first, so a slot on loadFinished already reads the new one. Leaving `title`
    // out after a titled load clears it and signals that change too.
    if (m_title != title) {
        m_title = title;
        emit titleChanged(title);
    }
    emit loadFinished(ok);
}

WebDownload *FakeWebView::startDownload(const QString &suggestedFileName)
{
    auto *download = new WebDownload(suggestedFileName, url(), this);
    emit downloadStarted(download);
    return download;
}

FakeWebViewFactory::FakeWebViewFactory()
{
    install(this);
}

FakeWebViewFactory::~FakeWebViewFactory()
{
    // Uninstalls only itself: a factory installed later stays in place.
    if (&instance() == this)
        install(nullptr);
}

WebView *FakeWebViewFactory::create(const WebView::Options &options, QWidget *parent)
{
    auto *view = new FakeWebView(options, parent);
    m_views.append(view);
    return view;
}

FakeWebView *FakeWebViewFactory::last() const
{
    // Deleted views leave null pointers in the list. With three made and the third deleted, this
    // returns the second, while createdCount() still says 3.
    for (auto it = m_views.crbegin(); it != m_views.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}
