// Copyright (c) Vistrel developers
#pragma once
#include <skarvel/skarvel.h>

#include <QMainWindow>
#include <QMap>

#include <memory>

class SampleReports;

/// The host window: it owns the station map, embeds the dashboard and answers its report
/// requests from the sample reports, queued, as a host with a server behind it would.
class HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);
    ~HostWindow() override;

    DashboardWidget *dashboard() const { return m_dashboard; }

public slots:
    /// The dashboard's request; the answer goes back through its `ResponseReportXML`.
    void RequestReportXML(const QString &request);

signals:
    /// The dashboard has taken an answer.
    void answerDelivered();

private:
    QMap<QString, Station> m_stations; // outlives the dashboard, which is a child
    std::unique_ptr<SampleReports> m_reports;
    DashboardWidget *m_dashboard = nullptr;
};
