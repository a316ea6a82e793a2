// Copyright (c) Vistrel developers
#pragma once
#include <QDomDocument>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QVariant>

#include <memory>

class QNetworkDiskCache;
class QNetworkReply;
class WmsCapabilities;

/// Asks one WMS server for its capabilities (1.1.1 GetCapabilities) and reads the answer into a
/// capabilities model. One object serves one request; a failure (network or HTTP error, time-
/// out, an answer above `maximumAnswerBytes`, no XML, an answer that holds no WMS 1.1.1
/// capabilities, such as those of WMS 1.3.0 or WMTS or an exception report) is reported with a
/// text for the operator.
class parser : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maximumAnswerBytes = qint64(16) * 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    /// Reads "Host" (with its scheme) and "SLD" (the path), and "Version" (the version the map
    /// asks for, 1.1.1 when empty) for what a failure says; other keys are ignored.
    explicit parser(const QMap<QString, QVariant> &settings);
    ~parser() override;

    /// The address asked for; invalid when the host is.
    QUrl requestUrl() const { return m_request.url(); }
    /// Sends the request; null (and `NetworkFailed` queued) when the address is unusable.
    QNetworkReply *requestCapabilities();
    /// False until an answer has been loaded; else reads it into a new model.
    bool parseCapabilities();
    /// The model of the last `parseCapabilities`; owned by the parser.
    WmsCapabilities *capabilities() const { return m_result.get(); }

signals:
    void NetworkFinished();
    /// The fetch failed; `message` says why, for the operator.
    void NetworkFailed(const QString &message);

public slots:
    void handleNetworkData(QNetworkReply *reply);

private:
    void fail(const QString &message);

    QNetworkAccessManager m_manager;
    QNetworkDiskCache *m_cache = nullptr; ///< owned by the manager
    std::unique_ptr<WmsCapabilities> m_result;
    QNetworkRequest m_request;
    QDomDocument m_document;
    QString m_mapVersion;
    bool m_ready = false;
    bool m_tooLarge = false;
};
