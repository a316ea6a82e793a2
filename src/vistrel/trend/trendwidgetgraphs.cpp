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
#include "trend/trendwindowactions.h"
#include "trend/trendwindownames.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int csvRequestProgress = 10;
constexpr int csvSentProgress = 20;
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
    const TrendWindowActions::SaveTarget target =
        TrendWindowActions::saveTarget(choice, m_store, this);
    if (target.name.isEmpty())
        return;
    QDateTime begin;
    QDateTime end;
    m_trendArea->getPeriod(begin, end);
    const qint64 days = qMax<qint64>(begin.daysTo(end), 1);
    m_trendArea->saveTrends(target.name, double(days), target.groupRef);
}

void TrendWidget::responseSaveTrendConfiguration(const QString &fileName, qint16 iStatus)
{
    // The title and name change before the box, which stands until the user closes it.
    if (iStatus > 0) {
        m_saveName = fileName;
        if (QWidget *frame = parentWidget())
            frame->setWindowTitle(configurationTitle(fileName));
    }
    TrendWindowActions::reportSaved(fileName, iStatus, m_mainWindow, m_store, this);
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
    const QString fileName = TrendWindowActions::askExportFile(this);
    if (fileName.isEmpty())
        return;
    if (TrendWindowActions::isCsvFile(fileName)) {
        TcpClient *link = m_registration->client();
        if (!link)
            return;
        updateProgressBar(TrendWindowCsv::progressText(), csvRequestProgress);
        m_csv.expect(fileName);
        TrendWindowActions::requestCsv(link, m_registration->widgetRef(), fileName, m_compression,
                                       records, begin, end);
        updateProgressBar(TrendWindowCsv::progressText(), csvSentProgress);
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    QPainter painter;
    if (!TrendWindowActions::beginPdf(&printer, &painter, fileName, this))
        return;
    m_trendArea->printGraph(&painter);
    painter.end();
}

void TrendWidget::responseTrendCSV(qint16 iStatus, const QString &fileName, qint16 iCompressie,
                                   const QByteArray &baFile)
{
    m_csv.answer(iStatus, fileName, iCompressie, baFile, this);
}
