// Copyright (c) Vistrel developers
// The trend table of the trend module window: a row per curve of the plot area, a station and
// one of its trends (or a fixed value) per row, and each choice or edit applied at once to the
// curve and its legend marker.
#include "trend/trendwidget.h"
#include "ui_trendwidget.h"

#include "data/dbmemory.h"
#include "trend/clickablelabel.h"
#include "trend/colorstylesheet.h"
#include "trend/fixedvaluetrend.h"
#include "trend/textnumber.h"
#include "trend/trend.h"
#include "trend/trendarea.h"
#include "trend/trendtablecells.h"
#include "trend/trendwindownames.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

using namespace trendtablecells;

namespace {
// Only curves that are not digital use these two; digital ones get their range from digitalLane.
constexpr unsigned autoScaleSteps = 7;
constexpr double autoScaleStep = 0.5;
const QLatin1String fixedValueStart("0.0");
// Serve both as cell texts and as the range given to addTrend, so that a new line and its row
// agree.
const QLatin1String fixedValueMin("0.0");
const QLatin1String fixedValueMax("100.0");

bool isFixedLine(const Trend &curve)
{
    // The condition for casting a Trend to FixedValueTrend; each such cast in the table code is
    // guarded by it.
    return curve.kind() == 1;
}
} // namespace

void TrendWidget::setCheckCell(int row, int column, bool checked, bool autoScaleIcon)
{
    // Stops the new item from passing for a click of the operator, which would lead into
    // cellChanged. The view still repaints, as the model's own signals are not blocked.
    const QSignalBlocker blocker(m_ui->tableWidget);
    m_ui->tableWidget->setItem(row, column, checkItem(checked, autoScaleIcon));
}

QString TrendWidget::stationText(const QString &stationKey) const
{
    // Uses the store without a check: callers make sure that it exists and knows the station.
    const StationEntry &station = m_store->station(stationKey);
    return TrendWindowNames::stationLabel(station.referenceNumber(), station.name());
}

void TrendWidget::chooseSides(bool &left, bool &right) const
{
    // The left axis fills first, then the right. With four curves on the left and two on the
    // right, the result is right; with four on both, neither side is set and the curve starts
    // without an axis.
    left = m_graph->leftAxisTrendCount() < maxTrendsPerAxis;
    right = !left && m_graph->rightAxisTrendCount() < maxTrendsPerAxis;
}

void TrendWidget::refreshPlot()
{
    m_graph->refreshPixmap();
}

// Choices in the selectors.

void TrendWidget::updateRowAfterStationSelection(int iRow)
{
    QComboBox *selector = stationSelector(iRow);
    // A row without a station selector has no choice to apply.
    if (!selector) {
        fitHeader(m_ui->tableWidget->horizontalHeader());
        return;
    }
    if (selector->currentIndex() < 0)
        return;
    const int nr = iRow + 1;
    const QString key = selector->currentData().toString();
    if (key == fixedValueData) {
        makeFixedValueRow(iRow);
        return;
    }
    placeTrendSelector(iRow, newTrendSelector(m_store, key, true));
    // The old curve belongs to the station chosen before, so it goes together with its marker. A
    // new one follows only when a trend is chosen.
    if (m_graph->trendByNr(nr))
        m_graph->removeTrend(nr);
    removeLegendMarker(nr);

    // The choice flows down through the following rows without a trend of their own.
    if (nr < maxTrends) {
        // The next row is left alone if it holds a fixed value or a chosen trend; index 0 is the
        // empty item and -1 a box without items. The index is passed on, not the station key, so
        // both selectors must list the stations in the same order.
        QComboBox *nextStation = stationSelector(iRow + 1);
        const QComboBox *nextTrend = trendSelector(iRow + 1);
        if (nextStation &&
            nextStation->currentText().compare(tr("[FIXED VALUE]"), Qt::CaseInsensitive) != 0 &&
            (!nextTrend || nextTrend->currentIndex() <= 0))
            nextStation->setCurrentIndex(selector->currentIndex());
    }
    setPlainCells(iRow, {UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, ColorColumn,
                         RulerColumn, LeftColumn, RightColumn, DigitalColumn, DescriptionColumn,
                         SpareColumn});
    fitHeader(m_ui->tableWidget->horizontalHeader());
}

void TrendWidget::makeFixedValueRow(int row)
{
    QTableWidget *table = m_ui->tableWidget;
    const int nr = row + 1;
    bool left = false;
    bool right = false;
    // Cleared when the row already had a trend selector. Such a row takes over the sides of its
    // curve instead of looking for a free axis.
    bool fresh = true;
    if (trendSelector(row)) {
        retireSelector(table, row, TrendColumn, this);
        table->removeCellWidget(row, TrendColumn);
        // The sides have to be read before removeTrend takes the curve away.
        if (const Trend *curve = m_graph->trendByNr(nr)) {
            left = curve->showLeft;
            right = curve->showRight;
        }
        m_graph->removeTrend(nr);
        fresh = false;
        removeLegendMarker(nr);
    }
    // The value of a fixed line is typed in the trend column, where other rows have their
    // selector. The start text matches the 0.0 given to addTrend below.
    table->setItem(row, TrendColumn, new QTableWidgetItem(fixedValueStart));
    setPlainCells(row, {UnitColumn, ColorColumn, RulerColumn, DigitalColumn, SpareColumn});
    // Runs after any removal, so the axis counts no longer include a curve this row had.
    if (fresh)
        chooseSides(left, right);
    setCheckCell(row, LeftColumn, left);
    setCheckCell(row, RightColumn, right);
    table->setItem(row, DescriptionColumn, new QTableWidgetItem(QString()));
    table->setItem(row, MinColumn, new QTableWidgetItem(fixedValueMin));
    table->setItem(row, MaxColumn, new QTableWidgetItem(fixedValueMax));
    setCheckCell(row, AutoScaleColumn, true, true);
    const QColor color = rowColor(row);
    addLegendMarker(nr, tr("FIXED VALUE"), color);
    m_graph->addTrend(0.0, nr, fixedValueMin, fixedValueMax, color, true, QString());
    // Looked up by number again, because the sides and data points can only be set once the plot
    // area holds the line.
    if (Trend *line = m_graph->trendByNr(nr)) {
        line->showLeft = left;
        line->showRight = right;
        line->showDataPoints = m_ui->cbDatapoints->isChecked();
    }
    refreshPlot();
}

void TrendWidget::updateRowAfterTrendSelection(int iRow)
{
    const QComboBox *stations = stationSelector(iRow);
    const QComboBox *trends = trendSelector(iRow);
    // A negative index means that nothing is chosen, as in the empty box newTrendSelector returns
    // for an unnamed station.
    if (!m_store || !stations || !trends || stations->currentIndex() < 0 ||
        trends->currentIndex() < 0)
        return;
    const QString stationKey = stations->currentData().toString();
    if (stationKey == fixedValueData || !m_store->hasStation(stationKey) ||
        m_store->station(stationKey).name().isEmpty())
        return;
    const int nr = iRow + 1;
    // The selector holds only the reference, so the complete entry is fetched from the store
    // again.
    const QString entry = matchingEntry(m_store->station(stationKey).secondList(),
                                        trends->currentData().toString());
    // Reached through the empty item or a reference the station does not list: the row loses its
    // curve and marker and its cells go blank.
    if (entry.isEmpty()) {
        if (m_graph->trendByNr(nr)) {
            m_graph->removeTrend(nr);
            removeLegendMarker(nr);
        }
        setPlainCells(iRow, {UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, ColorColumn,
                             LeftColumn, RightColumn, DigitalColumn, DescriptionColumn,
                             SpareColumn});
        return;
    }
    applyEntry(iRow, stationKey, entry);
    refreshPlot();
}

// Brings a row's curve in line with the chosen entry in one of three ways. A row without a curve
// gets a new one, on the first axis with room. A fixed line that receives another fixed value is
// changed in place. In the remaining cases the curve is removed and created again under the same
// number, as a line or a data curve, and keeps its sides and digital setting. The caller has
// checked the store and the station and redraws afterwards.
void TrendWidget::applyEntry(int row, const QString &stationKey, const QString &entry)
{
    QTableWidget *table = m_ui->tableWidget;
    const int nr = row + 1;
    const QStringList fields = entryFields(entry);
    const QString description = entryText(entry);
    // Stricter than entryHasValueField: an entry with an empty seventh field is shown with "[]"
    // but plotted as a data curve.
    const bool hasValue = !fields.at(fixedValueField).isEmpty();
    const StationEntry &station = m_store->station(stationKey);

    table->setItem(row, UnitColumn, plainItem(fields.at(2)));
    table->setItem(row, MinColumn, new QTableWidgetItem(fields.at(3)));
    table->setItem(row, MaxColumn, new QTableWidgetItem(fields.at(4)));
    setCheckCell(row, AutoScaleColumn, true, true);
    const QColor color = rowColor(row);

    bool left = false;
    bool right = false;
    bool digital = false;
    Trend *curve = m_graph->trendByNr(nr);
    // Copied into locals because the curve may be removed further down, while its replacement has
    // to look the same.
    if (curve) {
        left = curve->showLeft;
        right = curve->showRight;
        digital = curve->digital;
    } else {
        chooseSides(left, right);
        setCheckCell(row, LeftColumn, left);
        setCheckCell(row, RightColumn, right);
        setCheckCell(row, DigitalColumn, false);
    }

    if (!curve) {
        if (hasValue) {
            addLegendMarker(nr, tr("FIXED VALUE"), color);
            addFixedLine(row, stationKey, fields, left, right, digital);
            updateLegendMarker(nr, station.name() + QLatin1Char('-') + description, color);
        } else {
            addLegendMarker(nr, stationText(stationKey) + QLatin1Char('-') + description, color);
            addDataCurve(row, stationKey, fields, description, left, right, digital);
        }
        return;
    }

    curve->setUnit(fields.at(2));
    curve->setDecimals(textToInt(fields.at(5)));
    curve->setTrendRef(fields.at(0));
    curve->setMinMax(textToFloat(fields.at(3)), textToFloat(fields.at(4)));
    curve->setColor(color);
    curve->setDescription(description);
    curve->clearSamples();
    // The only case in which the object survives: both old and new are fixed lines, so a new value
    // and station are enough.
    if (hasValue && isFixedLine(*curve)) {
        static_cast<FixedValueTrend *>(curve)->setValue(textToFloat(fields.at(fixedValueField)));
        curve->setLokRef(QString::number(station.numberValue()));
        updateLegendMarker(nr, station.name() + QLatin1Char('-') + description, color);
        return;
    }
    // Has to come before the new curve is added, since both use the same number.
    m_graph->removeTrend(nr);
    if (hasValue) {
        addFixedLine(row, stationKey, fields, left, right, digital);
        updateLegendMarker(nr, tr("FIXED VALUE"), color);
        return;
    }
    // A data trend chosen for a fixed-value line turns it into a data curve, as a fixed value
    // chosen for a data curve turns that into a line.
    updateLegendMarker(nr, stationText(stationKey) + QLatin1Char('-') + description, color);
    addDataCurve(row, stationKey, fields, description, left, right, digital);
}

void TrendWidget::addDataCurve(int row, const QString &stationKey, const QStringList &fields,
                               const QString &description, bool left, bool right, bool digital)
{
    const int nr = row + 1;
    const QString stationNumber = QString::number(m_store->station(stationKey).numberValue());
    m_graph->addTrend(fields.at(0), stationNumber, nr, description, fields.at(3),
                          fields.at(4), rowColor(row), true, false, QString());
    // addTrend is not given the sides, unit or decimals, so they are set on the curve it created.
    if (Trend *curve = m_graph->trendByNr(nr)) {
        curve->showLeft = left;
        curve->showRight = right;
        curve->digital = digital;
        curve->setUnit(fields.at(2));
        curve->setDecimals(textToInt(fields.at(5)));
        curve->showDataPoints = m_ui->cbDatapoints->isChecked();
    }
    updateProgressBar(tr("Receiving trenddata"), 0);
    // The request is queued and goes out from the event loop, after the caller has finished with
    // the row and the plot. The guarded pointer becomes null if the plot area is deleted before
    // then.
    QPointer<TrendArea> area = m_graph;
    QMetaObject::invokeMethod(
        m_graph,
        [area] {
            if (!area)
                return;
            area->resetRequestCounters();
            area->RequestEndTrendMarker();
        },
        Qt::QueuedConnection);
}

void TrendWidget::addFixedLine(int row, const QString &stationKey, const QStringList &fields,
                               bool left, bool right, bool digital)
{
    const int nr = row + 1;
    // This form of addTrend takes the value itself. Unlike addDataCurve, no trend data is
    // requested afterwards.
    m_graph->addTrend(qreal(textToFloat(fields.at(fixedValueField))), nr, fields.at(3),
                          fields.at(4), rowColor(row), true, QString());
    Trend *line = m_graph->trendByNr(nr);
    if (!line)
        return;
    line->showLeft = left;
    line->showRight = right;
    line->digital = digital;
    line->setUnit(fields.at(2));
    // With a reference and a station the line is no longer a bare fixed value: exportRecords and
    // setupTrendsFromTrendArea then treat it as a station's trend.
    line->setTrendRef(fields.at(0));
    line->setLokRef(QString::number(m_store->station(stationKey).numberValue()));
    line->setDecimals(textToInt(fields.at(5)));
    // entryText expects the raw entry, so the fields are joined again. The padding guarantees six
    // separators and with them the bracketed value: station "North" with "T1|Level|m|0|10|2|5"
    // gives "North-Level[5]".
    line->setDescription(m_store->station(stationKey).name() + QLatin1Char('-') +
                         entryText(fields.join(QLatin1Char('|'))));
    line->showDataPoints = m_ui->cbDatapoints->isChecked();
}

// Edits in the cells.

void TrendWidget::cellChanged(int iRow, int iCol)
{
    // Edits in a row without a curve have nothing to act on and are ignored. Rows count from 0,
    // curves from 1.
    Trend *curve = m_graph->trendByNr(iRow + 1);
    if (!curve || !m_ui->tableWidget->item(iRow, iCol))
        return;
    switch (iCol) {
    case TrendColumn:
        // Only a fixed-value line has a value to edit.
        if (!cellText(iRow, TrendColumn).isEmpty() && isFixedLine(*curve)) {
            auto *line = static_cast<FixedValueTrend *>(curve);
            if (refuseUnreadNumber(iRow, TrendColumn, double(line->value())))
                break;
            line->setValue(typedFloat(cellText(iRow, TrendColumn)));
            refreshPlot();
        }
        break;
    // Both limits share one path, since the curve takes its range as a pair.
    case MinColumn:
    case MaxColumn:
        cellRangeChanged(iRow, *curve);
        break;
    case AutoScaleColumn:
        cellAutoScaleChanged(iRow, *curve);
        break;
    case LeftColumn:
    case RightColumn:
        cellSideChanged(iRow, iCol, *curve);
        break;
    case DigitalColumn:
        cellDigitalChanged(iRow, *curve);
        break;
    case DescriptionColumn:
        cellDescriptionChanged(iRow, *curve);
        break;
    default:
        break;
    }
}

void TrendWidget::cellRangeChanged(int row, Trend &curve)
{
    float shownMin = 0;
    float shownMax = 0;
    // The present limits go along with the check of the typed ones; if either text is refused, the
    // curve keeps its range.
    curve.getMinMax(shownMin, shownMax);
    if (refuseUnreadNumber(row, MinColumn, double(shownMin)) ||
        refuseUnreadNumber(row, MaxColumn, double(shownMax)))
        return;
    const QString min = cellText(row, MinColumn);
    const QString max = cellText(row, MaxColumn);
    // A range needs both ends, so nothing is applied while one cell is empty.
    if (min.isEmpty() || max.isEmpty())
        return;
    curve.setMinMax(typedFloat(min), typedFloat(max));
    // A typed range ends automatic scaling. The box is cleared with the table's signals blocked,
    // so cellAutoScaleChanged does not run for it.
    curve.setAutoNominal(false);
    setCheckCell(row, AutoScaleColumn, false, true);
    refreshPlot();
}

void TrendWidget::cellAutoScaleChanged(int row, Trend &curve)
{
    // Switching off only stops the automatic scaling; the range and its cells stay as they are.
    if (!isChecked(row, AutoScaleColumn)) {
        curve.setAutoNominal(false);
        return;
    }
    curve.setAutoNominal(true);
    float min = 0;
    float max = 0;
    // A digital curve gets a lane instead of a scale. With 8 lanes and a gap of 0.1, for example,
    // curve 3 gets -5.6 to 3.3 and curve 4 gets -4.5 to 4.4: the span is 8.9 for both, shifted by
    // 1.1 per number, which stacks the curves. For other curves autoScale hands back the present
    // range if the received minimum and maximum are equal.
    if (curve.digital)
        curve.digitalLane(min, max, maxTrends, trendFactor);
    else
        curve.autoScale(min, max, autoScaleSteps, autoScaleStep);
    {
        // Unblocked, the new limits would look typed, and cellRangeChanged would switch automatic
        // scaling off again.
        const QSignalBlocker blocker(m_ui->tableWidget);
        m_ui->tableWidget->setItem(row, MinColumn, new QTableWidgetItem(limitText(double(min))));
        m_ui->tableWidget->setItem(row, MaxColumn, new QTableWidgetItem(limitText(double(max))));
    }
    refreshPlot();
}

void TrendWidget::cellSideChanged(int row, int column, Trend &curve)
{
    const bool toLeft = column == LeftColumn;
    const int otherColumn = toLeft ? RightColumn : LeftColumn;
    // Clearing a side does not select the other one, so a curve may end up on neither axis.
    if (!isChecked(row, column)) {
        (toLeft ? curve.showLeft : curve.showRight) = false;
        refreshPlot();
        return;
    }
    const int onSide =
        toLeft ? m_graph->leftAxisTrendCount() : m_graph->rightAxisTrendCount();
    // A fifth curve is refused by clearing the box just ticked; the curve stays where it was.
    if (onSide >= maxTrendsPerAxis) {
        setCheckCell(row, column, false);
        return;
    }
    // A curve uses one side at most, so ticking one box clears the other.
    if (toLeft ? curve.showRight : curve.showLeft)
        setCheckCell(row, otherColumn, false);
    curve.showLeft = toLeft;
    curve.showRight = !toLeft;
    refreshPlot();
}

void TrendWidget::cellDigitalChanged(int row, Trend &curve)
{
    // Leaving digital mode restores neither the former range nor the axis side; both have to be
    // chosen again.
    if (!isChecked(row, DigitalColumn)) {
        curve.digital = false;
        refreshPlot();
        return;
    }
    curve.digital = true;
    // Only an automatic range is replaced by the lane; limits typed by the operator remain.
    if (curve.autoNominal) {
        float min = 0;
        float max = 0;
        curve.digitalLane(min, max, maxTrends, trendFactor);
        const QSignalBlocker blocker(m_ui->tableWidget);
        m_ui->tableWidget->setItem(row, MinColumn, new QTableWidgetItem(limitText(double(min))));
        m_ui->tableWidget->setItem(row, MaxColumn, new QTableWidgetItem(limitText(double(max))));
    }
    // A digital curve is drawn in its lane and belongs to neither axis, so both sides and their
    // boxes are cleared.
    curve.showLeft = false;
    curve.showRight = false;
    setCheckCell(row, LeftColumn, false);
    setCheckCell(row, RightColumn, false);
    refreshPlot();
}

void TrendWidget::cellDescriptionChanged(int row, Trend &curve)
{
    const QString text = cellText(row, DescriptionColumn);
    if (const QString refusal = descriptionRefusal(text); !refusal.isEmpty()) {
        // The description goes into the configuration and export records, which have no
        // escape for their separators.
        {
            // Puts the curve's description back without another cellChanged. The block ends before
            // the message box opens, so the table is not mute while the message is shown.
            const QSignalBlocker blocker(m_ui->tableWidget);
            m_ui->tableWidget->item(row, DescriptionColumn)->setText(curve.description());
        }
        QMyMessageBox::warning(this, tr("Vistrel"), refusal);
        return;
    }
    curve.setDescription(text);
    updateLegendMarker(row + 1, text.isEmpty() ? tr("FIXED VALUE") : text, curve.color());
}

// Loading a graph: the rows go back to empty, then follow the plot area's curves.

void TrendWidget::resetRows()
{
    clearRows({TrendColumn, UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, ColorColumn,
               RulerColumn, LeftColumn, RightColumn, DigitalColumn, DescriptionColumn,
               SpareColumn});
}

void TrendWidget::setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                           const QDateTime &end)
{
    clearLegendMarkers();
    const std::pair<QCheckBox *, bool> switches[] = {
        {m_ui->cbReduced, m_graph->getShowReducedValues()},
        {m_ui->cbDatapoints, m_graph->getShowDataPoints()},
        {m_ui->cbShowInvalidData, m_graph->getShowInvalidData()},
        {m_ui->cbShowEvents, m_graph->getShowEvents()}};
    for (const auto &item : switches) {
        // The boxes follow the plot area here; without the block each change would be sent back to
        // it as a new choice.
        const QSignalBlocker blocker(item.first);
        item.first->setChecked(item.second);
    }
    showLoadedGraph(fileName, start, end);

    for (Trend *curve : m_graph->trends()) {
        // Numbers outside 1 to maxTrends have no row in the table.
        if (!curve || curve->nr < 1 || curve->nr > maxTrends)
            continue;
        const int row = curve->nr - 1;
        if (curve->lokRef().isEmpty() && curve->trendRef().isEmpty())
            setUpFixedValueRow(row, *curve);
        else
            setUpStationRow(row, *curve);
    }
    // Comes last, because the widths follow from the cells just filled.
    fitHeader(m_ui->tableWidget->horizontalHeader());
}

void TrendWidget::setUpFixedValueRow(int row, Trend &curve)
{
    QTableWidget *table = m_ui->tableWidget;
    QComboBox *stations = stationSelector(row);
    const int index =
        stations ? stations->findText(tr("[FIXED VALUE]"), Qt::MatchFixedString) : -1;
    // Index 0 is the empty item and -1 means not found; either way the row stays as it is.
    if (index <= 0)
        return;
    {
        // Unblocked, this would count as the operator's choice, and makeFixedValueRow would
        // replace the loaded line by a new one at 0.0.
        const QSignalBlocker selectorBlocker(stations);
        stations->setCurrentIndex(index);
    }
    const float value =
        isFixedLine(curve) ? static_cast<const FixedValueTrend &>(curve).value() : 0.0F;
    table->setItem(row, TrendColumn, new QTableWidgetItem(QString::asprintf("%f", double(value))));
    setPlainCells(row, {UnitColumn, ColorColumn, RulerColumn, DigitalColumn, SpareColumn});
    float min = 0;
    float max = 0;
    curve.getMinMax(min, max);
    {
        // The cells repeat what the curve already holds. Taken as edits, the limits would switch
        // its automatic scaling off.
        const QSignalBlocker blocker(table);
        table->setItem(row, MinColumn, new QTableWidgetItem(limitText(double(min))));
        table->setItem(row, MaxColumn, new QTableWidgetItem(limitText(double(max))));
        table->setItem(row, AutoScaleColumn, checkItem(curve.autoNominal, true));
        table->setItem(row, LeftColumn, checkItem(curve.showLeft));
        table->setItem(row, RightColumn, checkItem(curve.showRight));
        table->setItem(row, DescriptionColumn, new QTableWidgetItem(curve.description()));
    }
    setRowColor(row, curve.color());
    addLegendMarker(curve.nr,
                    curve.description().isEmpty() ? tr("FIXED VALUE") : curve.description(),
                    curve.color());
}

void TrendWidget::setUpStationRow(int row, Trend &curve)
{
    QTableWidget *table = m_ui->tableWidget;
    QComboBox *stations = stationSelector(row);
    // Brings the reference into the form of the store's keys: "007" becomes "7", and text that is
    // no number becomes "0".
    const QString key = QString::number(curve.lokRef().toInt());
    if (!stations || !m_store || !m_store->hasStation(key))
        return;
    const QString label = stationText(key);
    const int index = stations->findText(label, Qt::MatchFixedString);
    if (index <= 0)
        return;
    {
        // Unblocked, the selection would run updateRowAfterStationSelection, which removes the
        // very curve being shown.
        const QSignalBlocker selectorBlocker(stations);
        stations->setCurrentIndex(index);
    }
    QComboBox *trends = newTrendSelector(m_store, key, false);
    QString chosenText;
    QStringList chosen;
    for (const QString &entry : m_store->station(key).secondList()) {
        const QStringList fields = entryFields(entry);
        // Needs the exact reference, and the first entry that has it supplies the unit, decimals
        // and texts. Without a match these texts stay empty and the curve is left unchanged.
        if (fields.at(0) != curve.trendRef())
            continue;
        chosen = fields;
        chosenText = entryText(entry);
        curve.setUnit(fields.at(2));
        curve.setDecimals(textToInt(fields.at(5)));
        // A value field only counts for a line; an ordinary curve keeps plotting its data.
        if (entryHasValueField(entry) && isFixedLine(curve))
            static_cast<FixedValueTrend &>(curve).setValue(textToFloat(fields.at(fixedValueField)));
        break;
    }
    placeTrendSelector(row, trends);
    if (!chosenText.isEmpty()) {
        // Unblocked, the selection would reach applyEntry, which replaces the loaded curve or
        // clears its samples.
        const QSignalBlocker trendBlocker(trends);
        trends->setCurrentIndex(trends->findText(chosenText, Qt::MatchFixedString));
    }
    // value() gives an empty text when no entry matched, where at() would need a check first.
    QString minText = chosen.value(3);
    QString maxText = chosen.value(4);
    // With automatic scaling the cells show the entry's nominal limits; a fixed range shows the
    // curve's own, with two decimals.
    if (!curve.autoNominal) {
        float min = 0;
        float max = 0;
        curve.getMinMax(min, max);
        minText = limitText(double(min));
        maxText = limitText(double(max));
    }
    {
        const QSignalBlocker blocker(table);
        table->setItem(row, UnitColumn, plainItem(chosen.value(2)));
        table->setItem(row, RulerColumn, plainItem());
        table->setItem(row, MinColumn, new QTableWidgetItem(minText));
        table->setItem(row, MaxColumn, new QTableWidgetItem(maxText));
        table->setItem(row, AutoScaleColumn, checkItem(curve.autoNominal, true));
        table->setItem(row, LeftColumn, checkItem(curve.showLeft));
        table->setItem(row, RightColumn, checkItem(curve.showRight));
        table->setItem(row, DigitalColumn, checkItem(curve.digital));
        setPlainCells(row, {DescriptionColumn, SpareColumn});
    }
    setRowColor(row, curve.color());
    addLegendMarker(curve.nr, label + QLatin1Char('-') + chosenText, curve.color());
}
