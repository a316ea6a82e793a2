// Copyright (c) Vistrel developers
#include "shell/parser.h"

#include "shell/logging.h"
#include "shell/wmscapabilities.h"

#include "core/xmlnesting.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
/// A folder of its own: two disk caches in one folder evict each other's files.
constexpr char capabilitiesCacheFolder[] = "wmscapabilities";

/// The element's name without a namespace prefix (the document is read without namespaces).
QString localName(const QDomElement &element)
{
    const QString name = element.tagName();
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

/// The text of the first descendant element with the local name, in document order, blanks
/// simplified. The answer's depth is bounded before it is loaded.
QString firstText(const QDomElement &parent, const QString &name)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (localName(child) == name)
            return child.text().simplified();
        const QString inner = firstText(child, name);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

/// A server's text shown in the dialog: one line, of a length that fits it.
QString shortened(const QString &text)
{
    constexpr int longest = 300;
    return text.size() > longest ? text.left(longest) + QStringLiteral("...") : text;
}

/// Why a loaded answer holds no capabilities of WMS 1.1.1; empty when it does. `mapVersion` is
/// the version the map asks the server for.
QString unusableAnswer(const QDomDocument &document, const QString &mapVersion)
{
    if (!document.elementsByTagName(QStringLiteral("WMT_MS_Capabilities")).isEmpty())
        return {};
    const QDomElement root = document.documentElement();
    const QString name = localName(root);
    if (name == QLatin1String("WMS_Capabilities"))
        return parser::tr("The WMS server answered with the capabilities of WMS version %1. The "
                          "layer fetch asks for version 1.1.1, which this server does not "
                          "offer, so no layer names were read: type them into the list. The map "
                          "asks for its tiles in the version of the Version field (%2). The "
                          "layer list was kept.")
            .arg(shortened(root.attribute(QStringLiteral("version"))), shortened(mapVersion));
    if (name == QLatin1String("Capabilities"))
        return parser::tr("The server answered with the capabilities of a tiled map service "
                          "(WMTS), not of a WMS. The WMS Tiled page can show such a service "
                          "only when it serves its tiles by key-value GetTile requests in a "
                          "Web Mercator tile matrix set whose levels are named after the set, "
                          "a colon and the level (such as EPSG:900913:5); enter its layer, tile "
                          "matrix set and format there. The layer list was kept.");
    if (name == QLatin1String("ServiceExceptionReport") ||
        name == QLatin1String("ExceptionReport")) {
        QString reason = firstText(root, QStringLiteral("ServiceException"));
        if (reason.isEmpty())
            reason = firstText(root, QStringLiteral("ExceptionText"));
        return parser::tr("The WMS server refused the request: %1. The layer list was kept.")
            .arg(reason.isEmpty() ? parser::tr("no reason given") : shortened(reason));
    }
    return parser::tr("The WMS server's answer is no WMS 1.1.1 capabilities document (it begins "
                      "with \"%1\"). The layer list was kept.")
        .arg(shortened(root.tagName()));
}

/// Where an answer that is no XML holds a byte-order mark that makes it so (a second one, or
/// one after the start); -1 when the marks are not what refuses it.
int strayByteOrderMark(const QByteArray &body)
{
    static const QByteArray mark("\xef\xbb\xbf");
    const int stray = body.indexOf(mark, body.startsWith(mark) ? mark.size() : 0);
    if (stray < 0)
        return -1;
    QByteArray without = body;
    without.replace(mark, QByteArray());
    QDomDocument document;
    return document.setContent(without) ? stray : -1;
}
} // namespace

parser::parser(const QMap<QString, QVariant> &settings)
{
    m_cache = new QNetworkDiskCache(&m_manager);
    m_cache->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QLatin1String(capabilitiesCacheFolder)));
    m_manager.setCache(m_cache);
    connect(&m_manager, &QNetworkAccessManager::finished, this, &parser::handleNetworkData);

    // The map's own requests use the Version field; the fetch always asks for 1.1.1.
    m_mapVersion = settings.value(QStringLiteral("Version")).toString().trimmed();
    if (m_mapVersion.isEmpty())
        m_mapVersion = QStringLiteral("1.1.1");
    QUrl url(settings.value(QStringLiteral("Host")).toString());
    const QString path = settings.value(QStringLiteral("SLD")).toString();
    url.setPath(url.path() + QLatin1Char('/') + path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("service"), QStringLiteral("wms"));
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("1.1.1"));
    query.addQueryItem(QStringLiteral("request"), QStringLiteral("GetCapabilities"));
    url.setQuery(query);
    m_request.setUrl(url);
    m_request.setTransferTimeout(timeoutMs);
}

parser::~parser() = default;

void parser::fail(const QString &message)
{
    QMetaObject::invokeMethod(
        this, [this, message] { emit NetworkFailed(message); }, Qt::QueuedConnection);
}

QNetworkReply *parser::requestCapabilities()
{
    const QUrl url = m_request.url();
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail(tr("The WMS host must be an address beginning with http:// or https://."));
        return nullptr;
    }
    m_tooLarge = false;
    QNetworkReply *reply = m_manager.get(m_request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received) {
        if (received <= maximumAnswerBytes)
            return;
        m_tooLarge = true;
        reply->abort();
    });
    return reply;
}

void parser::handleNetworkData(QNetworkReply *reply)
{
    reply->deleteLater();
    const QByteArray body = reply->error() == QNetworkReply::NoError
                                ? reply->read(maximumAnswerBytes + 1)
                                : QByteArray();
    if (m_tooLarge || body.size() > maximumAnswerBytes) {
        fail(tr("The WMS server's answer is larger than %1 MiB.")
                 .arg(maximumAnswerBytes / (1024 * 1024)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The error text may repeat the address with its user information: code only.
        qCWarning(lcShell) << "capabilities request failed, error" << reply->error() << "status"
                           << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(reply->error() == QNetworkReply::OperationCanceledError
                 ? tr("The WMS server did not answer in time.")
                 : tr("The WMS server could not be reached or refused the request (%1).")
                       .arg(int(reply->error())));
        return;
    }
    QDomDocument document;
    // The readers recurse once per level: an answer nested deeper than any capabilities document
    // is refused rather than read.
    if (xmlNestsDeeperThan(body)) {
        fail(tr("The WMS server's answer is no capabilities document."));
        return;
    }
    if (!document.setContent(body)) {
        const int stray = strayByteOrderMark(body);
        fail(stray < 0 ? tr("The WMS server's answer is no capabilities document.")
                       : tr("The WMS server's answer is no readable XML: it holds a byte-order "
                            "mark (the bytes EF BB BF) at byte %1, where none may stand. The "
                            "layer list was kept.")
                             .arg(stray));
        return;
    }
    // An answer without layers to read must not replace the operator's list in silence.
    const QString unusable = unusableAnswer(document, m_mapVersion);
    if (!unusable.isEmpty()) {
        qCInfo(lcShell) << "capabilities answer not usable, root element"
                        << document.documentElement().tagName().left(64);
        fail(unusable);
        return;
    }
    m_document = document;
    m_ready = true;
    emit NetworkFinished();
}

bool parser::parseCapabilities()
{
    if (!m_ready)
        return false;
    auto result = std::make_unique<WmsCapabilities>();
    result->read(m_document.elementsByTagName(QStringLiteral("WMT_MS_Capabilities")).item(0));
    m_result = std::move(result);
    return true;
}
