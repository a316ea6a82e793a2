// Copyright (c) Vistrel developers
#include "shell/lumadatawidget.h"
#include "ui_lumadatawidget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/logging.h"
#include "ui/documentfolder.h"
#include "ui/documentopener.h"
#include "ui/qmymessagebox.h"
#include "web/webviewfactory.h"
#include "wire/compression.h"

#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int preferredSide = 180;
constexpr int minimumSide = 50;
constexpr qint16 compressed = -1;
constexpr int pageNumberDigits = 3;

// Unpacked bytes of an answer; empty (and logged) when they do not unpack.
QByteArray unpacked(qint16 compression, const QByteArray &payload)
{
    bool ok = false;
    // Callers see only the returned bytes, so they cannot tell a failed unpacking from an empty
    // document; the log line is the sole difference.
    const QByteArray data =
        wire::unpackPayload(compression, payload, wire::defaultUncompressLimit, &ok);
    if (!ok)
        qCWarning(lcShellWeb) << "a station document of" << payload.size()
                              << "bytes did not unpack";
    return data;
}
} // namespace

// Puts the page view first in the form's layout, then starts up to two fetches. A page held by the
// data store is shown at once; otherwise its answer arrives in addFile(). The list answer arrives
// in responseLumaDataInfo(), which fills the tool box. Without a client a held page is still
// shown, but nothing is requested.
LumaDataWidget::LumaDataWidget(TcpClient *client, DBMemory *dataStore, int stationNumber,
                               QWidget *mainWindow, int iconSize)
    : QWidget(mainWindow)
    , m_ui(std::make_unique<Ui::LumaDataWidget>())
    , m_dataStore(dataStore)
    , m_stationNumber(stationNumber)
    , m_registration(client, this)
    , m_iconSize(iconSize)
    , m_pageView(WebViewFactory::instance().create(WebView::serverPage(), this))
{
    m_ui->setupUi(this);
    m_ui->horizontalLayout->insertWidget(0, m_pageView);
    // removeItem() takes the form's placeholder page out of the tool box without deleting it,
    // hence the separate delete.
    m_ui->m_Lumadata->removeItem(m_ui->m_Lumadata->indexOf(m_ui->page));
    delete m_ui->page;
    // Stays hidden until responseLumaDataInfo() has added the groups.
    m_ui->m_Lumadata->hide();
    if (m_stationNumber <= 0)
        return;

    const QString pageName = stationPageName(m_stationNumber);
    const bool pageHeld = m_dataStore && m_dataStore->hasFile(pageName);
    // The list is held nowhere, so it is asked for even when the page is at hand.
    if (pageHeld) {
        // A failed save needs no check here: it gives an empty path, which showPage() ignores.
        showPage(DocumentFolder::inCache(QLatin1String(folderName))
                     .save(pageName, m_dataStore->file(pageName), nullptr));
    }
    if (!client)
        return;
    // Set before the requests are queued, so that addFile() accepts the page answer. With a held
    // page it stays false and a page answer is dropped.
    m_pageAsked = !pageHeld;
    const qint16 reference = widgetRef();
    const quint16 station = quint16(m_stationNumber);
    // Runs later, in the client's thread. The lambda holds copies and the client pointer but not
    // this widget, so the window may close before it runs; if the client is destroyed first, Qt
    // discards the call.
    QMetaObject::invokeMethod(
        client,
        [=] {
            if (!pageHeld)
                client->requestStationInfo(reference, station);
            client->requestLumaDataInfo(reference, station, compressed);
        },
        Qt::QueuedConnection);
}

LumaDataWidget::~LumaDataWidget()
{
    // The next window for the station asks the server again.
    const QString pageName = stationPageName(m_stationNumber);
    // The store pointer is guarded and reads null if the store was destroyed before this window.
    if (m_dataStore && m_dataStore->hasFile(pageName))
        m_dataStore->removeFile(pageName);
}

QSize LumaDataWidget::sizeHint() const
{
    return {preferredSide, preferredSide};
}

QSize LumaDataWidget::minimumSizeHint() const
{
    return {minimumSide, minimumSide};
}

qint16 LumaDataWidget::widgetRef() const
{
    return m_registration.client() ? m_registration.widgetRef() : qint16(0);
}

QString LumaDataWidget::stationPageName(int stationNumber)
{
    // Pads to three digits without cutting longer numbers: 7 gives "BG007.html" and 1234 gives
    // "BG1234.html".
    return QStringLiteral("BG%1.html").arg(stationNumber, pageNumberDigits, 10, QLatin1Char('0'));
}

void LumaDataWidget::setIconSize(const QSize &iconSize)
{
    m_iconSize = std::max(0, iconSize.width());
}

void LumaDataWidget::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    if (!parent())
        return;
    // A file answer is written only as the page this window asked for, never under a name of
    // the server's choosing.
    const QString pageName = stationPageName(m_stationNumber);
    if (!m_pageAsked ||
        DocumentFolder::safeFileName(fileName).compare(pageName, Qt::CaseInsensitive) != 0) {
        qCWarning(lcShellWeb) << "a file of" << ba.size()
                              << "bytes that the station window did not ask for: dropped";
        return;
    }
    const QByteArray data = unpacked(iCompressie, ba);
    // Returning before the flag is cleared keeps the window waiting, so a later answer with usable
    // data is still accepted.
    if (data.isEmpty())
        return;
    // From here the request counts as answered, even if saving fails; a second copy of the page is
    // dropped.
    m_pageAsked = false;
    QString problem;
    const QString path =
        DocumentFolder::inCache(QLatin1String(folderName)).save(pageName, data, &problem);
    if (path.isEmpty()) {
        qCWarning(lcShellWeb) << "station page not saved:" << problem;
        return;
    }
    // Reached only after a successful save. Another window for the station finds the page here
    // until one of them closes and removes it.
    if (m_dataStore)
        m_dataStore->addFile(pageName, data);
    showPage(path);
}

void LumaDataWidget::responseLumaDataInfo(qint16 iCompressie, const QByteArray &qbLumaDataInfo)
{
    const QString list = QString::fromLatin1(unpacked(iCompressie, qbLumaDataInfo));
    const QStringList records = list.split(QLatin1Char(';'));
    for (const QString &record : records)
        addDocumentPage(record);
    m_ui->m_Lumadata->show();
}

// Turns one record into one tool box page. "Plans|Map|12|Route|15" gives the group "Plans" with
// the buttons "Map" and "Route", which ask for the ids 12 and 15.
void LumaDataWidget::addDocumentPage(const QString &record)
{
    const int groupEnd = record.indexOf(QLatin1Char('|'));
    const bool named = groupEnd > 0;
    const QString group = named ? record.left(groupEnd) : tr("Algemeen");
    const QStringList fields = (named ? record.mid(groupEnd + 1) : record).split(QLatin1Char('|'));

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Caption and id pairs; a caption without an id at the end makes no button.
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        const QString caption = fields.at(i);
        const QString id = fields.at(i + 1);
        // The loop still steps by two, so skipping a blank caption leaves the later pairs aligned.
        if (caption.isEmpty())
            continue;
        auto *button = new QPushButton(QIcon(QStringLiteral(":/pdf_document")), caption, page);
        // The id is captured by value because the local ends with this pass of the loop.
        connect(button, &QPushButton::clicked, this, [this, id] { LumadataDocClicked(id); });
        layout->addWidget(button);
    }
    layout->addStretch();
    m_ui->m_Lumadata->addItem(page, QIcon(QStringLiteral(":/groep")), group);
}

void LumaDataWidget::LumadataDocClicked(const QString &text)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    // Counted before the request is queued, so that responseLumaDataFile() finds it open when the
    // answer comes.
    ++m_documentsAsked;
    const qint16 reference = widgetRef();
    QMetaObject::invokeMethod(
        client, [=] { client->requestLumaDataFile(reference, text, compressed); },
        Qt::QueuedConnection);
}

void LumaDataWidget::responseLumaDataFile(const QString &fileName, qint16 iCompressie,
                                          const QByteArray &qbLumaDataFile)
{
    if (m_documentsAsked <= 0) {
        qCWarning(lcShellWeb) << "a station document of" << qbLumaDataFile.size()
                              << "bytes that was not asked for: dropped";
        return;
    }
    // Taken off before unpacking, so a bad answer uses up its request too. After two clicks a
    // first answer that fails lowers the count from 2 to 1, and the second is still accepted.
    --m_documentsAsked;
    const QByteArray data = unpacked(iCompressie, qbLumaDataFile);
    const DocumentFolder folder = DocumentFolder::inCache(QLatin1String(folderName));
    QString problem;
    // Empty data skips the save and leaves the problem text empty, so the operator gets no warning
    // box for it.
    if (!data.isEmpty() && folder.save(fileName, data, &problem).isEmpty())
        qCWarning(lcShellWeb) << "station document not saved:" << problem;
    // A document written by an earlier answer is offered all the same. The questions wait
    // until the answer has been handled, so that the link goes on reading meanwhile.
    const QString path = folder.filePath(fileName);
    const bool available = !path.isEmpty() && QFile::exists(path);
    // With this widget as context, the queued call is discarded if the window is deleted first.
    // Path, problem and availability travel as copies, since the locals are gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, path, problem, available] {
            if (!problem.isEmpty()) {
                QMyMessageBox::warning(this, windowTitle(),
                                       tr("The document could not be saved.\n%1").arg(problem));
            }
            if (available)
                DocumentOpener::offer(this, windowTitle(), path);
        },
        Qt::QueuedConnection);
}

void LumaDataWidget::showPage(const QString &path)
{
    // Also stops the empty path of a failed save, so the view keeps what it shows.
    if (!path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return;
    m_pageView->show();
    m_pageView->load(QUrl::fromLocalFile(path));
}
