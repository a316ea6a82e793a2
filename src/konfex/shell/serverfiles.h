// Copyright (c) Vistrel developers
#pragma once
#include "data/serverfilerequests.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DelayedCalls;
class QWidget;

namespace konfex {

/// The files the server hands over on the user's request (log files, files by name, station
/// exports, configuration backups), written into the output folder only against a pending
/// request, and the server's reports on backup imports and data dumps. Every outcome is an entry
/// of the event list.
class ServerFiles : public QObject
{
    Q_OBJECT
public:
    /// An entry of the event list: kind 1 information, 3 error.
    using MessageSink = std::function<void(const QString &text, int kind)>;

    /// window parents the question before a file is replaced.
    ServerFiles(QWidget *window, MessageSink messages, QObject *parent = nullptr);
    ~ServerFiles() override;

    /// The files the user asked for; only these are written when they come.
    ServerFileRequests &requests() { return m_requests; }
    QString outputFolder() const { return m_outputFolder; }
    void setOutputFolder(const QString &folder) { m_outputFolder = folder; }

    /// The export of fileName went out: its file is expected, and the user hears when the
    /// server has not answered within a minute.
    void awaitStationExport(const QString &fileName, DelayedCalls *calls);

    // The answers.
    void logFile(const QString &fileName, qint16 compression, const QByteArray &data);
    void databaseFile(qint16 compression, const QString &fileName, const QByteArray &data);
    void stationExport(const QString &fileName, const QByteArray &data);
    void configurationBackup(const QString &fileName, qint16 compression, const QByteArray &data,
                             qint16 status);
    void stationBackupImported(const QString &fileName, qint16 stationRef, qint16 status);
    void dataDump(qint16 status, const QString &relativeName);

private:
    /// The texts of one kind of named file.
    struct NamedFileTexts
    {
        QString noName;
        QString noData;
        QString received;
        QString cannotWrite;
    };
    void storeNamedFile(ServerFileRequests::Kind kind, const NamedFileTexts &texts,
                        const QString &fileName, qint16 compression, const QByteArray &data);
    bool wasAskedFor(ServerFileRequests::Kind kind, const QString &fileName);
    bool writeReceived(const QString &path, const QByteArray &bytes, QString *error);
    bool outputFolderExists() const;
    void message(const QString &text, int kind) const;

    QPointer<QWidget> m_window;
    MessageSink m_messages;
    ServerFileRequests m_requests;
    QString m_outputFolder;
    /// The file of the station export that waits for its answer; empty when none waits.
    QString m_awaitedExport;
    /// Counts the exports sent, so that the wait of an earlier one does not end a later one's.
    quint32 m_exportsSent = 0;
};

} // namespace konfex
