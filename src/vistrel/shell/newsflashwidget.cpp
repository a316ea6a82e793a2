// Copyright (c) Vistrel developers
#include "shell/newsflashwidget.h"
#include "ui_newsflashwidget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/logging.h"
#include "ui/documentfolder.h"
#include "web/webviewfactory.h"
#include "wire/compression.h"

// Fetches or accepts a news flash page, saves it in the cache folder and displays the saved copy.
// The first constructor delegates with an empty name and empty data, so nothing is displayed yet,
// and then asks the client for a page. Both the answer and a pushed page go through
// ResponseNewsFlash(), which unpacks, saves and then loads in that order and stops at the first
// step that fails.
NewsFlashWidget::NewsFlashWidget(TcpClient *client, DBMemory *dataStore, QWidget *parent)
    : NewsFlashWidget(client, dataStore, QString(), 0, QByteArray(), parent)
{
    m_pageView->setHtml(tr("Waiting").toHtmlEscaped());
    if (client) {
        const qint16 reference = widgetRef();
        // Queued, so the request runs from the event loop of the client's thread and not inside
        // this constructor.
        QMetaObject::invokeMethod(
            client, [client, reference] { client->RequestNewsFlash(reference); },
            Qt::QueuedConnection);
    }
}

NewsFlashWidget::NewsFlashWidget(TcpClient *client, DBMemory *dataStore, const QString &fileName,
                                 qint16 iCompressie, const QByteArray &data, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::NewsFlashWidget>())
    , m_registration(client, this)
    , m_dataStore(dataStore)
    , m_pageView(WebViewFactory::instance().create(WebView::serverPage(), this))
{
    m_ui->setupUi(this);
    // The page fills the dialog above the row of its button.
    m_ui->verticalLayout->insertWidget(0, m_pageView, 1);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    if (!fileName.isEmpty() || !data.isEmpty())
        ResponseNewsFlash(fileName, iCompressie, data);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares it.
NewsFlashWidget::~NewsFlashWidget() = default;

qint16 NewsFlashWidget::widgetRef() const
{
    return m_registration.client() ? m_registration.widgetRef() : qint16(0);
}

void NewsFlashWidget::ResponseNewsFlash(const QString &fileName, qint16 iCompressie,
                                        const QByteArray &qbaData)
{
    // Set before unpacking, so fileName() names the last answer even when its data is refused
    // below.
    m_fileName = fileName;
    bool ok = false;
    const QByteArray data =
        wire::unpackPayload(iCompressie, qbaData, wire::defaultUncompressLimit, &ok);
    if (!ok || data.isEmpty()) {
        qCWarning(lcShellWeb) << "news flash of" << qbaData.size() << "bytes not shown";
        return;
    }
    QString problem;
    const QString path =
        DocumentFolder::inCache(QLatin1String(folderName)).save(fileName, data, &problem);
    if (path.isEmpty()) {
        qCWarning(lcShellWeb) << "news flash not saved:" << problem;
        return;
    }
    if (m_dataStore)
        m_dataStore->addFile(DocumentFolder::safeFileName(fileName), data);
    // Other file types are saved, but the view keeps what it showed.
    if (path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
        m_pageView->show();
        m_pageView->load(QUrl::fromLocalFile(path));
    }
}
