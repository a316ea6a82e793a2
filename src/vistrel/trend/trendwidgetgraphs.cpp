// Copyright (c) Vistrel developers
// The trend module window's export: the curve records of a CSV file, or the plot area as a PDF.
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "data/dbmemory.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trend/trendwindownames.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>

// Export.

QString TrendWidget::exportRecords() const
{
    QStringList records;
    for (const Trend *curve : m_graph->trends()) {
        if (!curve)
            continue;
        // Both references empty means a fixed value without a station; setupTrendsFromTrendArea
        // uses the same test. With two decimals such a record reads "Fixed Value|12.50".
        if (curve->lokRef().isEmpty() && curve->trendRef().isEmpty()) {
            const QString label =
                curve->description().isEmpty() ? tr("Fixed Value") : curve->description();
            const float value =
                curve->kind() == 1 ? static_cast<const FixedValueTrend *>(curve)->value() : 0.0F;
            records.append(label + QLatin1Char('|') +
                           QString::number(double(value), 'f', curve->decimals()));
            continue;
        }
        // An unknown station becomes an empty entry, whose empty name leads to the bare reference
        // at the end of the loop unless the curve has a description.
        const StationEntry station =
            m_store && m_store->hasStation(curve->lokRef()) ? m_store->station(curve->lokRef())
                                                            : StationEntry();
        const QString label =
            TrendWindowNames::stationLabel(station.referenceNumber(), station.name());
        // The unit and reference follow the label wherever the curve has a station.
        const QString tail =
            QLatin1Char('|') + curve->unit() + QLatin1Char('|') + curve->trendRef();
        // The leading "&" sets records with the curve's own description apart, as in "&007 North -
        // Level|m|T1".
        if (!curve->description().isEmpty()) {
            records.append(QLatin1Char('&') + label + QLatin1String(" - ") +
                           curve->description() + tail);
            continue;
        }
        // Row and curve number differ by one, and a number below 1 has no row. The selector's text
        // stands in for the missing description.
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
    const QDateTime begin = m_graph->beginTime();
    const QDateTime end = m_graph->endTime();
    // Checked before the records are built, so an invalid period ends in a message and exports
    // nothing.
    if (!begin.isValid() || !end.isValid()) {
        QMyMessageBox::critical(this, tr("Export trend"), tr("Invalid period"));
        return;
    }
    exportGraph(exportRecords(), begin, end, m_compression);
}

void TrendWidget::paintExportPage(QPainter &painter, const QPrinter &)
{
    m_graph->printGraph(&painter);
}
