// Copyright (c) Vistrel developers
#include "reports/reportmodulewidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "lists/modelcsvwriter.h"
#include "reports/logging.h"
#include "reports/reportresources.h"
#include "reports/standardreport.h"
#include "reports/tdpreviewdialog.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_reportmodulewidget.h"
#include "wire/compression.h"
#include "ui/plaintextlabels.h"
#include "core/filesave.h"

#include <QDir>
#include <QPrinter>
#include <QStandardItemModel>

namespace {

// Shows one station's standard report and keeps it in step with the chosen period, date and
// layout. A change of any of these queues doRefresh, which reads the form and sends a request
// through the registered link. The answer arrives in responseStandardReport, which fills the
// shared item model and the two labels. Printing and CSV export then work from those labels and
// the table, so they give what is shown and ask the server for nothing.
constexpr int moduleDefaultIconSize = 32;
constexpr int moduleStationDigits = 3;

} // namespace

ReportModuleWidget::ReportModuleWidget(TcpClient *client, DBMemory *store, const QString &station,
                                       QWidget *parent, int iconSize)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ReportModuleWidget>())
    , m_store(store)
    , m_station(station)
    , m_model(new QStandardItemModel(this))
{
    // Comes before setupUi, so that the icons are registered by the time the form is built.
    initReportResources();
    m_ui->setupUi(this);
    // Names, periods and answers of the server are shown as the texts they are.
    showLabelsAsPlainText(this);
    m_ui->twData->setModel(m_model);
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    if (!client)
        return;
    m_registration.reset(client, this);
    // The date, layout and period are preset before the signals are connected; otherwise each of
    // them would send its own request. The single invokeRefresh at the end asks for the first
    // report.
    m_ui->deStart->setDate(Clock::instance().now().date());
    m_ui->pbVertical->setChecked(true);
    m_ui->pbWeekRapport->setChecked(true);
    connect(m_ui->pbMaandRapport, &QPushButton::toggled, this, &ReportModuleWidget::toggleMaandButton);
    connect(m_ui->pbWeekRapport, &QPushButton::toggled, this, &ReportModuleWidget::toggleWeekButton);
    connect(m_ui->pbJaarRapport, &QPushButton::toggled, this, &ReportModuleWidget::toggleJaarButton);
    connect(m_ui->pbDagRapport, &QPushButton::toggled, this, &ReportModuleWidget::toggleDagButton);
    connect(m_ui->pbVertical, &QPushButton::toggled, this, &ReportModuleWidget::toggleVerticalButton);
    connect(m_ui->pbHorizontal, &QPushButton::toggled, this,
            &ReportModuleWidget::toggleHorizontalButton);
    connect(m_ui->pbPrint, &QPushButton::clicked, this, &ReportModuleWidget::print);
    connect(m_ui->pbExport, &QPushButton::clicked, this, &ReportModuleWidget::exportReport);
    connect(m_ui->deStart, &QDateEdit::dateChanged, this, &ReportModuleWidget::doRefresh);
    invokeRefresh();
}

ReportModuleWidget::~ReportModuleWidget() = default;

QTableView *ReportModuleWidget::tableView() const
{
    return m_ui->twData;
}

void ReportModuleWidget::setIconSize(const QSize &iconSize)
{
    const QSize size =
        iconSize.width() > 0 ? iconSize : QSize(moduleDefaultIconSize, moduleDefaultIconSize);
    for (QPushButton *button : {m_ui->pbDagRapport, m_ui->pbWeekRapport, m_ui->pbMaandRapport,
                                m_ui->pbJaarRapport, m_ui->pbPrint, m_ui->pbExport})
        button->setIconSize(size);
}

// Queued, so doRefresh runs after the current handler has finished and reads the buttons in their
// final state. Calls are not merged: each one leads to a request of its own.
void ReportModuleWidget::invokeRefresh()
{
    QMetaObject::invokeMethod(this, &ReportModuleWidget::doRefresh, Qt::QueuedConnection);
}

void ReportModuleWidget::doRefresh()
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    // Day also stands for the case in which no period button is checked.
    qint16 type = StandardReport::Day;
    if (m_ui->pbWeekRapport->isChecked())
        type = StandardReport::Week;
    else if (m_ui->pbMaandRapport->isChecked())
        type = StandardReport::Month;
    else if (m_ui->pbJaarRapport->isChecked())
        type = StandardReport::Year;
    const qint16 reference = widgetRef();
    // A station text that is not a number is sent as 0.
    const quint16 station = quint16(m_station.toUInt());
    const QString date = m_ui->deStart->date().toString(QStringLiteral("yyyyMMdd"));
    // The form is read above, in the window's own thread, and only copies travel with the call,
    // which runs in the thread of the client. As the client is the context object, Qt drops the
    // call if the client is destroyed first.
    QMetaObject::invokeMethod(
        client,
        [client, reference, station, type, date] {
            client->RequestStdReport(reference, station, type, date);
        },
        Qt::QueuedConnection);
}

// Makes the four period buttons exclusive. Unchecking the others emits toggled(false), which comes
// back here and ends at the first test, so one change of period queues one refresh.
void ReportModuleWidget::choosePeriod(bool checked, QPushButton *chosen)
{
    if (!checked)
        return;
    for (QPushButton *button : {m_ui->pbDagRapport, m_ui->pbWeekRapport, m_ui->pbMaandRapport,
                                m_ui->pbJaarRapport}) {
        if (button != chosen)
            button->setChecked(false);
    }
    invokeRefresh();
}

void ReportModuleWidget::toggleMaandButton(bool checked)
{
    choosePeriod(checked, m_ui->pbMaandRapport);
}

void ReportModuleWidget::toggleWeekButton(bool b)
{
    choosePeriod(b, m_ui->pbWeekRapport);
}

void ReportModuleWidget::toggleJaarButton(bool b)
{
    choosePeriod(b, m_ui->pbJaarRapport);
}

void ReportModuleWidget::toggleDagButton(bool b)
{
    choosePeriod(b, m_ui->pbDagRapport);
}

// The layout is not part of the request; the report is fetched again and takes the new layout when
// its answer is shown.
void ReportModuleWidget::toggleVerticalButton(bool checked)
{
    if (!checked)
        return;
    m_ui->pbHorizontal->setChecked(false);
    invokeRefresh();
}

void ReportModuleWidget::toggleHorizontalButton(bool checked)
{
    if (!checked)
        return;
    m_ui->pbVertical->setChecked(false);
    invokeRefresh();
}

// Unpacks the answer, names the station, and lets StandardReport parse the text and fill the
// model. An empty answer leaves the previous table and labels as they are.
void ReportModuleWidget::responseStandardReport(qint16 iCompressie, quint16 iLokRef,
                                                qint16 iReportType, const QByteArray &baReport)
{
    if (!m_store)
        return;
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baReport));
    if (text.isEmpty())
        return;
    // Read when the answer arrives, so a layout changed since the request already counts.
    const bool vertical = m_ui->pbVertical->isChecked();
    const QString key = QString::number(iLokRef);
    if (m_store->hasStation(key)) {
        const StationEntry &station = m_store->station(key);
        // Station 7 named "North" shows as "007 - North". The name is inserted last, so a "%1"
        // inside it is not taken for a placeholder.
        m_ui->lbLocatieNaam->setText(QStringLiteral("%1 - %2")
                                         .arg(station.referenceNumber(), moduleStationDigits, 10,
                                              QLatin1Char('0'))
                                         .arg(station.name()));
    }
    const StandardReport report = StandardReport::read(text);
    m_ui->lbRapportPeriode->setText(report.periodTitle(iReportType));
    QString refusal;
    if (!report.fill(*m_model,
                     vertical ? StandardReport::Layout::Vertical
                              : StandardReport::Layout::Horizontal,
                     &refusal)) {
        qCWarning(lcReports) << "standard report of" << report.tagCount() << "tags and"
                             << report.recordCount() << "records refused";
        // Replaces the period title set above, so the refusal also becomes the first line of a CSV
        // export.
        m_ui->lbRapportPeriode->setText(refusal);
    }
    m_ui->twData->resizeColumnsToContents();
}

void ReportModuleWidget::print()
{
    // The preview holds a pointer to the printer; declared after it, it is destroyed first.
    QPrinter printer(QPrinter::HighResolution);
    TDPreviewDialog preview(m_ui->twData, &printer, this);
    preview.setShowColumnHeaders(false);
    preview.setTitle(m_ui->lbLocatieNaam->text());
    Prompter::instance().exec(preview);
}

// The period title is a record of its own, followed by one record for each model row in the order
// of the current layout.
QByteArray ReportModuleWidget::csvText() const
{
    QByteArray text = ModelCsvWriter::record({m_ui->lbRapportPeriode->text()});
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (const QStandardItem *cell = m_model->item(row, column))
                cells.append(cell->text());
        }
        text += ModelCsvWriter::record(cells);
    }
    return text;
}

void ReportModuleWidget::exportReport()
{
    const QString fileName = Prompter::instance().saveFileName(
        this, tr("Export Report"), QStringLiteral("."), tr("CSV files (*.csv)"));
    if (fileName.isEmpty())
        return;
    // Built after the file dialog has closed, so an answer that came in while it was open is
    // included.
    const QByteArray text = csvText();
    QString problem;
    if (filesave::write(fileName, text, filesave::Access::Shared, &problem))
        return;
    QMyMessageBox::critical(this, tr("Export Report"),
                            tr("The report could not be written. %1").arg(problem));
}
