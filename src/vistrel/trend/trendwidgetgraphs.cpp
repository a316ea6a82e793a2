// Copyright (c) Vistrel developers
// The trend module window's saved graphs, the stations' trend lists it asks for, and its export.
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "trend/fixedvaluetrend.h"
#include "trend/savetrenddialog.h"
#include "trend/stationtrendlists.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trend/trendwindownames.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int csvRequestProgress = 10;
constexpr int csvSentProgress = 20;
constexpr qint16 redundantServerError = -99;
const QLatin1String exportStampFormat("yyyyMMddHHmmss");
} // namespace

// Saving.

void TrendWidget::save()
{
    // Modal: a graph that changed while the dialog stood open would be saved as it then is.
    SaveTrendDialog dialog(m_store, m_saveName, this);
    m_saveDialog = &dialog;
    if (Prompter::instance().exec(dialog) == QDialog::Accepted)
        doSaveTrend();
    else
        doNOTSaveTrend();
}

void TrendWidget::doNOTSaveTrend()
{
    m_saveDialog = nullptr;
}

void TrendWidget::doSaveTrend()
{
    if (!m_saveDialog)
        return;
    const SaveTrendDialog::Choice choice = m_saveDialog->choice();
    m_saveDialog = nullptr;
    QString prefix;
    int groupRef = 0;
    if (choice.underGroup) {
        if (choice.hasGroup) {
            prefix = choice.groupText;
            if (m_store) {
                const int id = m_store->findGroupByName(prefix.toLatin1()).id;
                groupRef = id > 0 ? id : 0;
            }
        }
    } else if (choice.hasStation && m_store) {
        prefix = TrendWindowNames::stationPrefix(choice.stationText, *m_store);
    }
    const QString name =
        TrendWindowNames::graphName(prefix, choice.name, choice.allUsers, choice.graphModule);
    if (name.isEmpty())
        return;
    if (!choice.graphModule && m_store &&
        m_store->configurationExists(ConfigurationNames::Kind::Trend, name)) {
        const auto answer = QMyMessageBox::question(
            this, tr("Vistrel"),
            tr("Are you sure you want to replace ") + choice.name + QLatin1Char('?'),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return;
    }
    QDateTime begin;
    QDateTime end;
    m_trendArea->getPeriod(begin, end);
    const qint64 days = qMax<qint64>(begin.daysTo(end), 1);
    m_trendArea->saveTrends(name, double(days), groupRef);
}

void TrendWidget::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    const QString shortName = TrendWindowNames::shortName(fileName);
    if (iStatus > 0) {
        m_saveName = fileName;
        if (QWidget *frame = parentWidget())
            frame->setWindowTitle(configurationTitle(fileName));
        if (namedcall::offers(m_mainWindow, "addTrendConfiguration(QString)"))
            namedcall::invoke(m_mainWindow, "addTrendConfiguration", Qt::DirectConnection,
                              Q_ARG(QString, fileName));
        else if (m_store)
            m_store->recordConfiguration(ConfigurationNames::Kind::Trend, fileName);
        QMyMessageBox::information(this, tr("Vistrel"), shortName + tr(" saved succesfully"));
        return;
    }
    QString text;
    if (iStatus == 0)
        text = tr("General error while saving ") + shortName;
    else if (iStatus == redundantServerError)
        text = tr("No connection with Redundant server while saving ") + shortName;
    else
        text = tr("User error while saving ") + shortName;
    QMyMessageBox::critical(this, tr("Vistrel"), text);
}

// Loading.

void TrendWidget::loadConfiguration(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    setWindowTitle(configurationTitle(m_graphName));
    m_graphName = fileName;
    m_saveName = fileName;
    resetRows();
    m_ui->pbTitle->setText(tr("Graph"));
    clearLegendMarkers();
    m_trendArea->clear();
    QPointer<TrendArea> area = m_trendArea;
    QMetaObject::invokeMethod(
        m_trendArea,
        [area, fileName] {
            if (area)
                area->requestTrendConfiguration(fileName);
        },
        Qt::QueuedConnection);
}

void TrendWidget::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    QPointer<TrendArea> area = m_trendArea;
    QMetaObject::invokeMethod(
        m_trendArea,
        [area, fileName, iCompressie, ba] {
            if (area)
                area->addFile(fileName, iCompressie, ba);
        },
        Qt::QueuedConnection);
}

void TrendWidget::getTrendRefsAndInfo()
{
    m_ui->tableWidget->setEnabled(false);
    TcpClient *link = m_registration->client();
    if (!link)
        return;
    const quint16 userId = m_store ? m_store->userId() : quint16(0);
    link->requestTrendRefsAndInfo(m_registration->widgetRef(), m_compression, userId);
}

void TrendWidget::responseTrendRefsAndInfo(qint16 iCompressie, const QByteArray &baDesc)
{
    // Any answer opens the table again, an empty one too: else it would stay shut for good.
    m_ui->tableWidget->setEnabled(true);
    if (!m_store)
        return;
    stationtrendlists::read(iCompressie, baDesc, *m_store);
    if (m_graphName.isEmpty())
        return;
    // The graph loads after the lists, so that its rows find their trends.
    toggleSettingsButton(false);
    QPointer<TrendArea> area = m_trendArea;
    const QString name = m_graphName;
    QMetaObject::invokeMethod(
        m_trendArea,
        [area, name] {
            if (area)
                area->requestTrendConfiguration(name);
        },
        Qt::QueuedConnection);
}

// Export.

QString TrendWidget::exportRecords() const
{
    QStringList records;
    for (const Trend *curve : m_trendArea->trends()) {
        if (!curve)
            continue;
        if (curve->lokRef().isEmpty() && curve->trendRef().isEmpty()) {
            const QString label =
                curve->description().isEmpty() ? tr("Fixed Value") : curve->description();
            const float value =
                curve->kind() == 1 ? static_cast<const FixedValueTrend *>(curve)->value() : 0.0F;
            records.append(label + QLatin1Char('|') +
                           QString::number(double(value), 'f', curve->decimals()));
            continue;
        }
        const StationEntry station =
            m_store && m_store->hasStation(curve->lokRef()) ? m_store->station(curve->lokRef())
                                                            : StationEntry();
        const QString label =
            TrendWindowNames::stationLabel(station.referenceNumber(), station.name());
        // The unit and reference follow the label wherever the curve has a station.
        const QString tail =
            QLatin1Char('|') + curve->unit() + QLatin1Char('|') + curve->trendRef();
        if (!curve->description().isEmpty()) {
            records.append(QLatin1Char('&') + label + QLatin1String(" - ") +
                           curve->description() + tail);
            continue;
        }
        const QComboBox *selector = curve->nr >= 1 ? trendSelector(curve->nr - 1) : nullptr;
        if (!station.name().isEmpty() && selector)
            records.append(label + QLatin1String(" - ") + selector->currentText() + tail);
        else
            records.append(curve->trendRef());
    }
    return records.join(QLatin1Char(';'));
}

void TrendWidget::exportTrend()
{
    const QDateTime begin = m_trendArea->beginTime();
    const QDateTime end = m_trendArea->endTime();
    if (!begin.isValid() || !end.isValid()) {
        QMyMessageBox::critical(this, tr("Export trend"), tr("Invalid period"));
        return;
    }
    const QString records = exportRecords();
    if (records.isEmpty()) {
        QMyMessageBox::critical(this, tr("Export trend"), tr("No trends to export"));
        return;
    }
    const QString fileName = Prompter::instance().saveFileName(
        this, tr("Export to CSV"), QStringLiteral("."),
        tr("CSV files (*.csv)") + QLatin1String(";;") + tr("PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (fileName.endsWith(QLatin1String("csv"), Qt::CaseInsensitive)) {
        TcpClient *link = m_registration->client();
        if (!link)
            return;
        updateProgressBar(TrendWindowCsv::progressText(), csvRequestProgress);
        QByteArray payload = records.toLatin1();
        if (m_compression != 0)
            payload = qCompress(payload, m_compression);
        const qint16 reference = m_registration->widgetRef();
        const qint16 compression = m_compression;
        m_csv.expect(fileName);
        QMetaObject::invokeMethod(
            link,
            [link, reference, fileName, compression, payload, begin, end] {
                link->requestTrendCSV(reference, fileName, compression, payload,
                                      begin.toString(exportStampFormat),
                                      end.toString(exportStampFormat));
                link->RequestEndTrendMarker(reference);
            },
            Qt::QueuedConnection);
        updateProgressBar(TrendWindowCsv::progressText(), csvSentProgress);
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(fileName);
    QPainter painter;
    if (!painter.begin(&printer)) {
        QMyMessageBox::critical(this, tr("Export trend"),
                                tr("The file %1 cannot be written.").arg(fileName));
        return;
    }
    m_trendArea->printGraph(&painter);
    painter.end();
}

void TrendWidget::responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                                   const QByteArray &baFile)
{
    m_csv.answer(iStatus, fileName, iCompressie, baFile, this);
}
