// Copyright (c) Vistrel developers
#pragma once
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <functional>

class QPageLayout;
class QPrinter;
class WebDownload;

/// A view of web pages as the program's windows use it: load an address or HTML, zoom, print,
/// export as PDF, and take in documents that a page hands out. Windows make views through
/// `WebViewFactory`; the program installs the web engine's views, tests a fake. This base
/// class shows nothing: it is what a window gets when no engine is installed.
///
/// A page that asks for a new window never gets one inside the program: with
/// `Options::popupsToBrowser` its address goes to the desktop's browser when it is an http or
/// https address, otherwise nowhere.
/// Plug-ins and the access of local pages to other local files or to remote addresses are
/// always off, and certificate errors always stop a load.
class WebView : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        /// Scripts run in the page; leave off for pages that only show content.
        bool javaScript = false;
        /// Addresses that the page opens in a new window go to the desktop's browser.
        bool popupsToBrowser = false;
        /// For pages of the server (reports, station pages, news): the view fetches nothing
        /// but the page itself, `data:` addresses and the program's own resources, so that a
        /// page can reach no other host and read no other file.
        bool selfContained = false;
    };

    /// The options of a view that shows a page of the server (a report, a station page, the
    /// news): self-contained, without scripts.
    static Options serverPage()
    {
        Options options;
        options.selfContained = true;
        return options;
    }

    /// The zoom factors an engine can show.
    static constexpr qreal minimumZoomFactor = 0.25;
    static constexpr qreal maximumZoomFactor = 5.0;

    explicit WebView(const Options &options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }

    virtual void load(const QUrl &url);
    /// Shows `html`; relative addresses in it resolve against `baseUrl`.
    virtual void setHtml(const QString &html, const QUrl &baseUrl = QUrl());
    virtual QUrl url() const;
    virtual QString title() const;
    /// Factors outside the engine's range are brought inside it.
    virtual void setZoomFactor(qreal factor);
    virtual qreal zoomFactor() const;
    /// Prints the page and calls `done` once with the result; the printer must live until
    /// then. This base prints nothing.
    virtual void print(QPrinter *printer, std::function<void(bool)> done);
    /// Writes the page as a PDF file; `pdfPrinted` tells the result.
    virtual void printToPdf(const QString &filePath, const QPageLayout &layout);

    /// A service's log-in query: a popup address on the host of `service`, reached over https
    /// like the service itself, goes to the browser with these items before its own query.
    /// Any other popup address goes unchanged, so the credentials reach no other host.
    void setLoginQuery(const QUrlQuery &query, const QUrl &service);
    /// The address that the browser receives for a popup asking for `target`. It never holds
    /// a password (the service's password digest would stay in the browser's history).
    QUrl browserAddress(const QUrl &target) const;
    /// Hands a popup's address to the desktop's browser (with `popupsToBrowser` only, and
    /// only http and https: the desktop would open file:, smb: or ssh: addresses as well).
    void openPopupInBrowser(const QUrl &target);
    /// Whether a self-contained view showing `page` may fetch `request`.
    static bool mayFetch(const QUrl &request, const QUrl &page);

signals:
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    /// A page hands out a document. The download belongs to the view and deletes itself once
    /// it has completed or failed.
    void downloadStarted(WebDownload *download);
    void certificateRejected(const QUrl &url, const QString &description);
    void pdfPrinted(const QString &filePath, bool ok);

private:
    Options m_options;
    QUrl m_url;
    qreal m_zoomFactor = 1.0;
    QUrlQuery m_loginQuery;
    QUrl m_loginService;
};
