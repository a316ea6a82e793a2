// Copyright (c) Vistrel developers
#include "shell/webpagewindow.h"

#include "crypto/simplecrypt.h"
#include "data/dbmemory.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/logging.h"
#include "ui/documentfolder.h"
#include "ui/documentopener.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "web/webdownload.h"
#include "web/webviewfactory.h"

#include <QBoxLayout>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
constexpr int defaultButtonIconSize = 32;
constexpr int compactPreferredSide = 180;
constexpr int compactMinimumSide = 50;

// Percent-encoded, so that no character of the value can end or extend its item. Never null:
// a null value would lose its "=" and the service would read the item as absent.
QString encoded(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("")
                           : QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

WebPageWindow::WebPageWindow(const Setup &setup, TcpClient *client, DBMemory *dataStore,
                             const DisplaySettings *settings, QWidget *mainWindow, int iconSize)
    : QWidget(mainWindow)
    , m_registration(client, this)
    , m_dataStore(dataStore)
    , m_settings(settings)
    , m_mainWindow(mainWindow)
    , m_setup(setup)
    , m_pageView(WebViewFactory::instance().create(setup.view, this))
    , m_iconSize(iconSize)
{
    connect(m_pageView, &WebView::downloadStarted, this, &WebPageWindow::takeDownload);
    connect(m_pageView, &WebView::pdfPrinted, this, [this](const QString &filePath, bool ok) {
        if (!ok) {
            QMyMessageBox::warning(this, windowTitle(),
                                   tr("The PDF file %1 could not be written.")
                                       .arg(QDir::toNativeSeparators(filePath)));
        }
    });
}

WebPageWindow::~WebPageWindow() = default;

qint16 WebPageWindow::widgetRef() const
{
    return m_registration.client() ? m_registration.widgetRef() : qint16(0);
}

QString WebPageWindow::attachmentFolder() const
{
    return DocumentFolder::inCache(QLatin1String(m_setup.attachmentFolder)).path();
}

void WebPageWindow::placeView(QBoxLayout *layout)
{
    // The page takes the room; the button column keeps its own width.
    layout->insertWidget(0, m_pageView, 1);
    // The first load starts once the main window has placed the window in its sub-window.
    QMetaObject::invokeMethod(this, &WebPageWindow::doRefresh, Qt::QueuedConnection);
}

void WebPageWindow::doRefresh()
{
    if (!m_mainWindow || !m_settings)
        return;
    m_pageView->setLoginQuery({}, {});
    const QUrl address = pageAddress();
    if (address.isEmpty()) {
        const QString note = tr("No address is set for this page. Enter it in the options.");
        m_pageView->setHtml(QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped()));
        return;
    }
    qCDebug(lcShellWeb) << metaObject()->className() << "loads a page of host" << address.host();
    m_pageView->load(address);
}

QUrl WebPageWindow::serviceAddress(const QString &setting)
{
    const QString typed = setting.trimmed();
    return typed.isEmpty() ? QUrl() : QUrl::fromUserInput(typed);
}

QUrl WebPageWindow::withPage(const QUrl &base, const QString &page)
{
    QUrl address = base;
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path + page);
    return address;
}

QUrlQuery WebPageWindow::loginQuery(bool lumaData) const
{
    QString user;
    QString password;
    if (m_dataStore) {
        user = m_dataStore->user().zrdUser();
        password = m_dataStore->user().zrdPassword();
    }
    if (!password.isEmpty())
        password = SimpleCrypt().hashToHex(password);

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("username"), encoded(user));
    query.addQueryItem(QStringLiteral("password"), encoded(password));
    if (lumaData)
        query.addQueryItem(QStringLiteral("lumadata"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("source"),
                       lumaData ? QStringLiteral("WVKPPLMX") : QStringLiteral("WVKPP"));
    return query;
}

QUrl WebPageWindow::withCredentials(const QUrl &address, const QUrlQuery &items)
{
    if (address.scheme() != QLatin1String("https")) {
        qCWarning(lcShellWeb) << "no credentials for host" << address.host()
                              << "because it is not reached over https";
        return address;
    }
    QUrlQuery query(address);
    const auto added = items.queryItems(QUrl::FullyEncoded);
    for (const auto &item : added)
        query.addQueryItem(item.first, item.second);
    QUrl withQuery = address;
    withQuery.setQuery(query);
    return withQuery;
}

void WebPageWindow::zoomBy(qreal step)
{
    m_zoomFactor =
        std::clamp(m_zoomFactor + step, WebView::minimumZoomFactor, WebView::maximumZoomFactor);
    m_pageView->setZoomFactor(m_zoomFactor);
}

void WebPageWindow::zoomIn()
{
    zoomBy(zoomStep);
}

void WebPageWindow::zoomOut()
{
    zoomBy(-zoomStep);
}

void WebPageWindow::zoomReset()
{
    m_zoomFactor = 1.0;
    m_pageView->setZoomFactor(m_zoomFactor);
}

void WebPageWindow::print()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(printer.get(), this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    printer->setFullPage(false);
    // The engine lays the page out for the paper itself, so the zoom stays as it is.
    m_pageView->print(printer.get(), [printer](bool ok) {
        if (!ok)
            qCWarning(lcShellWeb) << "the page was not printed";
    });
}

void WebPageWindow::exportReport()
{
    if (!m_setup.exportCaption || !m_setup.exportFilter)
        return;
    const char *context = metaObject()->className();
    const QString fileName = Prompter::instance().saveFileName(
        this, QCoreApplication::translate(context, m_setup.exportCaption), QStringLiteral("."),
        QCoreApplication::translate(context, m_setup.exportFilter));
    if (fileName.isEmpty())
        return;
    m_pageView->printToPdf(
        fileName, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

void WebPageWindow::connectButtons(const Buttons &buttons)
{
    const std::pair<QPushButton *, void (WebPageWindow::*)()> connections[] = {
        {buttons.refresh, &WebPageWindow::doRefresh},
        {buttons.zoomReset, &WebPageWindow::zoomReset},
        {buttons.zoomIn, &WebPageWindow::zoomIn},
        {buttons.zoomOut, &WebPageWindow::zoomOut},
        {buttons.exportPdf, &WebPageWindow::exportReport},
        {buttons.print, &WebPageWindow::print},
    };
    for (const auto &connection : connections) {
        if (connection.first)
            connect(connection.first, &QPushButton::clicked, this, connection.second);
    }
}

void WebPageWindow::setSizedButtons(const QList<QPushButton *> &buttons)
{
    m_sizedButtons = buttons;
    if (m_iconSize > 0)
        setIconSize(QSize(m_iconSize, m_iconSize));
}

void WebPageWindow::setIconSize(const QSize &size)
{
    m_iconSize = std::max(0, size.width());
    const QSize iconSize =
        size.width() <= 0 ? QSize(defaultButtonIconSize, defaultButtonIconSize) : size;
    for (QPushButton *button : qAsConst(m_sizedButtons))
        button->setIconSize(iconSize);
}

QSize WebPageWindow::sizeHint() const
{
    return m_setup.compact ? QSize(compactPreferredSide, compactPreferredSide)
                           : QWidget::sizeHint();
}

QSize WebPageWindow::minimumSizeHint() const
{
    return m_setup.compact ? QSize(compactMinimumSide, compactMinimumSide)
                           : QWidget::minimumSizeHint();
}

void WebPageWindow::takeDownload(WebDownload *download)
{
    const QString name = DocumentFolder::safeFileName(download->suggestedFileName());
    if (name.isEmpty()) {
        qCWarning(lcShellWeb) << "a document without a usable file name was refused";
        download->cancel();
        return;
    }
    m_progress.restart();
    showProgress(0);
    connect(download, &WebDownload::progress, this, [this](qint64 received, qint64 total) {
        const int percent = m_progress.report(received, total);
        if (percent != DownloadProgress::unchanged)
            showProgress(percent);
    });
    connect(download, &WebDownload::completed, this, [this, name](const QByteArray &data) {
        m_progress.restart();
        showProgress(DownloadProgress::hidden);
        saveDocument(name, data);
    });
    connect(download, &WebDownload::failed, this, [this](const QString &reason) {
        m_progress.restart();
        showProgress(DownloadProgress::hidden);
        qCWarning(lcShellWeb) << "a document did not arrive:" << reason;
    });
}

void WebPageWindow::showProgress(int percent)
{
    if (!m_mainWindow)
        return;
    if (percent == DownloadProgress::hidden) {
        requestprogress::update(m_mainWindow, percent);
        return;
    }
    requestprogress::start(m_mainWindow, tr("Receiving document"), percent);
}

void WebPageWindow::saveDocument(const QString &name, const QByteArray &data)
{
    if (data.isEmpty())
        return;
    QString problem;
    const QString path =
        DocumentFolder::inCache(QLatin1String(m_setup.attachmentFolder)).save(name, data, &problem);
    if (path.isEmpty()) {
        QMyMessageBox::warning(this, windowTitle(),
                               tr("The document could not be saved.\n%1").arg(problem));
        return;
    }
    DocumentOpener::offer(this, windowTitle(), path);
}
