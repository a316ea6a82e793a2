// Copyright (c) Vistrel developers
#pragma once
#include <skarvel/skarvel.h>

#include <QMap>
#include <QStringList>
#include <QWidget>

/// A host window for the dashboard that records the request texts it receives and answers
/// nothing; the test answers through the dashboard's slot.
class RecordingHost : public QWidget
{
    Q_OBJECT
public:
    /// The requests that have reached the host, after every request still queued has been
    /// delivered; the record is emptied.
    QStringList takeRequests();

public slots:
    void RequestReportXML(const QString &request);

private:
    QStringList m_requests;
};

/// The demo network's four stations: 1 and 2 in "Polders|Noord", 3 in "Polders|Zuid", 4 in
/// "Riolering", each with its number as reference number.
QMap<QString, Station> demoNetwork();

/// A station record with the four fields the dashboard reads.
Station makeStation(const QString &number, int reference, const QString &name,
                    const QString &groups);
