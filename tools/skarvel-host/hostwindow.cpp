// Copyright (c) Vistrel developers
#include "hostwindow.h"

#include "demostations.h"
#include "hostrequest.h"
#include "logging.h"
#include "samplereports.h"

#include <QPointer>

namespace {
// Shows the dashboard and answers its report requests: the text is parsed, SampleReports makes the
// answer, and the dashboard receives it from the event loop. A request that cannot be answered is
// only logged, and answerDelivered is not emitted for it.
constexpr int initialWidth = 1200;
constexpr int initialHeight = 760;
} // namespace

HostWindow::HostWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_stations(demoStations())
    , m_reports(std::make_unique<SampleReports>(m_stations))
{
    setWindowTitle(tr("Skarvel host: demo network"));
    resize(initialWidth, initialHeight);
    m_dashboard = new DashboardWidget(&m_stations, this);
    setCentralWidget(m_dashboard);
}

// Defined here because the header only declares SampleReports, and unique_ptr needs the full type
// to delete it.
HostWindow::~HostWindow() = default;

void HostWindow::RequestReportXML(const QString &request)
{
    HostRequest read;
    QString error;
    if (!HostRequest::parse(request, &read, &error)) {
        qCWarning(lcSkarvelHost) << "request not answered:" << error;
        return;
    }
    const QString answer = m_reports->answer(read);
    if (answer.isEmpty()) {
        qCWarning(lcSkarvelHost) << "request not answered: no such report method" << read.method;
        return;
    }
    qCDebug(lcSkarvelHost) << "answering" << read.method << "with" << answer.size() << "characters";
    // Becomes null if the dashboard is deleted before the queued call runs.
    QPointer<DashboardWidget> dashboard = m_dashboard;
    // Queuing lets RequestReportXML return before the dashboard gets its answer. With the window
    // as context, the call is dropped if the window goes first.
    QMetaObject::invokeMethod(
        this,
        [this, dashboard, answer] {
            if (!dashboard)
                return;
            dashboard->ResponseReportXML(answer);
            emit answerDelivered();
        },
        Qt::QueuedConnection);
}
