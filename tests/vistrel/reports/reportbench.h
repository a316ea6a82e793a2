// Copyright (c) Vistrel developers
// What the report window tests share: the stations of their store, the catalogue answers and a
// web view that prints its HTML for real, so that exported PDF files can be read back.
#pragma once
#include "alarmbench.h"
#include "net/tcpclient.h"
#include "web/webviewfactory.h"
#include "wire/framewriter.h"

#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QTextDocument>

namespace reportbench {

/// Stations 3 and 12 in "Polders|Noord", 7 in no group.
inline void addStations(AlarmBench &bench)
{
    bench.addStation(3, QStringLiteral("Dorp"), 3, QStringLiteral("Polders|Noord"));
    bench.addStation(12, QStringLiteral("Noorderpolder"), 12, QStringLiteral("Polders|Noord"));
    bench.addStation(7, QStringLiteral("Zuid"), 7, QString());
}

inline const QByteArray &layoutList()
{
    static const QByteArray list = "Flow balance_L_nl|West_Levels_L_nl|Monthly_S_nl|Energy_T_nl";
    return list;
}

/// Station 12 has an item without a name, which no code can be found for.
inline const QByteArray &stationTemplates()
{
    static const QByteArray templates =
        "3|West|N1|Level|F1|Flow;12|West|A1|Inflow|A2|;7||N7|Level";
    return templates;
}

/// Delivers the layout list (150) and the station templates (199) to the window.
inline bool deliverCatalogue(AlarmBench &bench, qint16 reference)
{
    return bench.deliver({wire::FrameWriter::frame(150, reference, qint16(0), layoutList()),
                          wire::FrameWriter::frame(199, reference, qint16(0), stationTemplates())});
}

/// Prints its HTML through a text document, a page at a time, as an engine would.
class PrintingWebView : public WebView
{
public:
    using WebView::WebView;
    void setHtml(const QString &html, const QUrl &baseUrl) override
    {
        WebView::setHtml(html, baseUrl);
        m_html = html;
    }
    void print(QPrinter *printer, std::function<void(bool)> done) override
    {
        QPainter probe;
        const bool ok = probe.begin(printer);
        if (ok) {
            probe.end();
            QTextDocument document;
            document.setHtml(m_html);
            document.print(printer);
        }
        done(ok);
    }
    const QString &html() const { return m_html; }

private:
    QString m_html;
};

class PrintingWebViewFactory : public WebViewFactory
{
public:
    PrintingWebViewFactory() { install(this); }
    ~PrintingWebViewFactory() override { install(nullptr); }
    WebView *create(const WebView::Options &options, QWidget *parent) override
    {
        last = new PrintingWebView(options, parent);
        return last;
    }
    PrintingWebView *last = nullptr;
};

} // namespace reportbench
