// Copyright (c) Vistrel developers
#pragma once
#include "web/webdownload.h"
#include "web/webviewfactory.h"

#include <QList>
#include <QPointer>

/// A web view that shows nothing and records what it was asked: the addresses loaded, the
/// HTML set, printing and PDF export. Tests make it report a load or hand out a download.
class FakeWebView : public WebView
{
    Q_OBJECT
public:
    explicit FakeWebView(const Options &options, QWidget *parent = nullptr);

    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl = QUrl()) override;
    QString title() const override { return m_title; }
    void print(QPrinter *printer, std::function<void(bool)> done) override;
    void printToPdf(const QString &filePath, const QPageLayout &layout) override;

    const QList<QUrl> &loads() const { return m_loads; }
    const QString &html() const { return m_html; }
    int printCount() const { return m_printCount; }
    const QStringList &pdfFiles() const { return m_pdfFiles; }

    /// Ends the current load as the engine would.
    void finishLoad(bool ok, const QString &title = QString());
    /// A page hands out a document under that name; drive it with its signals.
    WebDownload *startDownload(const QString &suggestedFileName);

private:
    QList<QUrl> m_loads;
    QString m_html;
    QString m_title;
    int m_printCount = 0;
    QStringList m_pdfFiles;
};

/// Makes fake views and keeps track of them; installs itself while it lives.
class FakeWebViewFactory : public WebViewFactory
{
public:
    FakeWebViewFactory();
    ~FakeWebViewFactory() override;

    WebView *create(const WebView::Options &options, QWidget *parent) override;
    /// The last view made that still exists; null when none.
    FakeWebView *last() const;
    int createdCount() const { return m_views.size(); }

private:
    QList<QPointer<FakeWebView>> m_views;
};
