// Copyright (c) Vistrel developers
// The trend table of the smart trend window: a row per curve of the chart, a station and one of
// its trends (or a fixed value) per row, and each choice or edit turned at once into calls on
// the chart.
#include "smarttrendwidget.h"
#include "ui_smarttrendwidget.h"

#include "data/dbmemory.h"
#include "smarttrend/smarttrendview.h"
#include "trend/colorstylesheet.h"
#include "trend/fixedvaluetrend.h"
#include "trend/stationtrendlists.h"
#include "trend/textnumber.h"
#include "trend/trendtablecells.h"
#include "trend/trend.h"
#include "trend/trendwindownames.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

using namespace trendtablecells;

namespace {
// Keeps the cells of a row, its two selectors and the chart's curve in step, row r standing for
// curve r + 1. A station choice prepares the row; a trend choice then looks up the station's list
// entry and adds or rebuilds the curve; cellChanged carries later edits to the chart. Loading a
// graph runs the other way, from the chart's curves into the rows. Where code writes a cell that
// cellChanged would answer with further changes, it blocks the table's signals first.
constexpr int axisSideLimit = SmartTrendWidget::maxTrends / 2;
} // namespace

QColor SmartTrendWidget::defaultColor(int row)
{
    return paletteColor(row);
}

void SmartTrendWidget::resizeHeader()
{
    fitHeader(m_ui->tableWidget->horizontalHeader());
}

// Trend numbers count from 1. A number outside the table, or a row without a trend selector, gives
// an empty text.
QString SmartTrendWidget::trendText(int iTrendNr) const
{
    if (iTrendNr < 1 || m_ui->tableWidget->rowCount() < iTrendNr)
        return {};
    const QComboBox *selector = trendSelector(iTrendNr - 1);
    return selector ? selector->currentText() : QString();
}

void SmartTrendWidget::setCheckItem(int row, int column, bool checked, bool withIcon)
{
    m_ui->tableWidget->setItem(row, column, checkItem(checked, withIcon));
}

// Fills the left side first. Were the limit 8, then 7 left axes would give left, 8 left and 3
// right would give right, and 8 on both sides would give neither, so the curve is added with no
// side ticked.
void SmartTrendWidget::chooseSides(bool &left, bool &right) const
{
    left = m_graph->leftAxisCount() < axisSideLimit;
    right = !left && m_graph->rightAxisCount() < axisSideLimit;
}

QComboBox *SmartTrendWidget::makeTrendSelector(const QString &stationKey, bool editable)
{
    return newTrendSelector(m_store, stationKey, editable);
}

void SmartTrendWidget::retireTrendSelector(int row)
{
    retireSelector(m_ui->tableWidget, row, TrendColumn, this);
}

// Turns the row into a fixed-value line at once, or, for a station, drops the old curve and offers
// that station's trends; the new curve then waits for updateRowAfterTrendSelection. A selector
// with nothing chosen changes nothing.
void SmartTrendWidget::updateRowAfterStationSelection(int iRow)
{
    QComboBox *selector = stationSelector(iRow);
    if (!selector) {
        resizeHeader();
        return;
    }
    if (selector->currentIndex() < 0)
        return;
    QTableWidget *table = m_ui->tableWidget;
    const int nr = iRow + 1;
    const QString data = selector->currentData().toString();

    if (data == fixedValueData) {
        bool left = false;
        bool right = false;
        bool keptSides = false;
        // A trend selector here means the row held a station's trend until now. Its axis sides are
        // read before removeTrend, since afterwards there is no curve to ask, and the new line
        // takes them over.
        if (trendSelector(iRow)) {
            retireTrendSelector(iRow);
            table->removeCellWidget(iRow, TrendColumn);
            keptSides = m_graph->trendAxisSides(nr, left, right);
            m_graph->removeTrend(nr);
        }
        table->setItem(iRow, TrendColumn, new QTableWidgetItem(QStringLiteral("0.0")));
        setPlainCells(iRow, {UnitColumn, ColorColumn, RulerColumn, DigitalColumn, SpareColumn});
        // No curve to inherit from: the row had no trend selector, or its trend was never chosen.
        if (!keptSides)
            chooseSides(left, right);
        {
            const QSignalBlocker blocker(table);
            setCheckItem(iRow, LeftColumn, left);
            setCheckItem(iRow, RightColumn, right);
        }
        table->setItem(iRow, DescriptionColumn, new QTableWidgetItem(QString()));
        // The starting range holds the starting value 0.0 a third of the way up: (0 - -1) / (2 -
        // -1).
        table->setItem(iRow, MinColumn, new QTableWidgetItem(QStringLiteral("-1.0")));
        table->setItem(iRow, MaxColumn, new QTableWidgetItem(QStringLiteral("2.0")));
        {
            const QSignalBlocker blocker(table);
            setCheckItem(iRow, AutoScaleColumn, true, true);
        }
        const QColor color = rowColor(iRow);
        m_graph->addTrend(0.0, nr, QStringLiteral("-1.0"), QStringLiteral("2.0"), color, true,
                         QString());
        // The chart's setters ignore a number that is not present, so the sides can only be set
        // once the curve is added.
        m_graph->setTrendAxisSides(nr, left, right);
        m_graph->updateTrend(nr);
        updateRulerValue(nr, 0);
        return;
    }

    auto *trends = makeTrendSelector(data, true);
    placeTrendSelector(iRow, trends);
    // The new selector replaces the old trend choice, so the curve and ruler value that belonged
    // to it go too.
    if (m_graph->hasTrend(nr))
        m_graph->removeTrend(nr);
    resetRulerValue(nr);

    // The choice flows down through the following empty rows.
    if (nr < maxTrends) {
        QComboBox *nextStation = stationSelector(iRow + 1);
        QComboBox *nextTrend = trendSelector(iRow + 1);
        if (nextStation && nextStation->currentData().toString() != fixedValueData &&
            (!nextTrend || nextTrend->currentIndex() <= 0))
            nextStation->setCurrentIndex(selector->currentIndex());
    }
    setPlainCells(iRow, {UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, ColorColumn,
                         RulerColumn, LeftColumn, RightColumn, DigitalColumn, DescriptionColumn,
                         SpareColumn});
    resizeHeader();
}

// Reduces the choice to exactly one entry of the station's list, fills the cells from it, and then
// adds, updates or replaces the curve, depending on whether the entry carries a fixed value and on
// what the row shows now.
void SmartTrendWidget::updateRowAfterTrendSelection(int iRow)
{
    QComboBox *stations = stationSelector(iRow);
    QComboBox *trends = trendSelector(iRow);
    if (!m_store || !stations || !trends || stations->currentIndex() < 0 ||
        trends->currentIndex() < 0)
        return;
    const QString stationKey = stations->currentData().toString();
    if (stationKey == fixedValueData || !m_store->hasStation(stationKey))
        return;
    const StationEntry &station = m_store->station(stationKey);
    if (station.name().isEmpty())
        return;
    QTableWidget *table = m_ui->tableWidget;
    const int nr = iRow + 1;
    const QString trendRef = trends->currentData().toString();
    QStringList matches;
    if (!trendRef.isEmpty()) {
        for (const QString &item : station.secondList()) {
            // The separator belongs to the search: "T1|" does not match an entry beginning "T10|".
            if (item.contains(trendRef + QLatin1Char('|')))
                matches.append(item);
        }
    }
    // The selector's empty item has no reference and so no matches, which makes choosing it the
    // way to remove a row's curve.
    if (matches.size() != 1) {
        m_graph->removeTrend(nr);
        setPlainCells(iRow, {UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, ColorColumn,
                             LeftColumn, RightColumn, DigitalColumn, DescriptionColumn,
                             SpareColumn});
        resetRulerValue(nr);
        return;
    }
    // As used below, field 0 is the trend reference, 2 the unit, 3 and 4 the limits, 5 the
    // decimals and 6 the fixed value. at() needs the index to exist, so entryFields has to return
    // at least seven fields even for an entry without a value.
    const QStringList fields = entryFields(matches.first());
    const QString description = entryText(matches.first());
    const bool hasFixedValue =
        entryHasValueField(matches.first()) && !fields.at(fixedValueField).isEmpty();
    const QString stationNumber = QString::number(station.numberValue());

    table->setItem(iRow, UnitColumn, plainItem(fields.at(2)));
    table->setItem(iRow, MinColumn, new QTableWidgetItem(fields.at(3)));
    table->setItem(iRow, MaxColumn, new QTableWidgetItem(fields.at(4)));
    {
        const QSignalBlocker blocker(table);
        setCheckItem(iRow, AutoScaleColumn, true, true);
    }
    const QColor color = rowColor(iRow);
    if (Trend *curve = m_graph->trend(nr)) {
        // A curve lacking its reference, number or description is not worth updating; removing it
        // sends the row down the path for a new curve.
        if (curve->trendRef().isEmpty() || curve->nr < 1 || curve->description().isEmpty())
            m_graph->removeTrend(nr);
    }
    bool left = false;
    bool right = false;
    chooseSides(left, right);
    {
        const QSignalBlocker blocker(table);
        setCheckItem(iRow, LeftColumn, left);
        setCheckItem(iRow, RightColumn, right);
        setCheckItem(iRow, DigitalColumn, false);
    }
    const float min = textToFloat(fields.at(3));
    const float max = textToFloat(fields.at(4));
    const float fixedValue = textToFloat(fields.at(6));
    const int decimals = textToInt(fields.at(5));
    // Starts with removeTrend, which does nothing for an absent number, so it serves both a new
    // row and the replacement of an existing curve.
    auto addDataCurve = [&] {
        m_graph->removeTrend(nr);
        m_graph->addTrend(fields.at(0), stationNumber, nr, description, fields.at(3), fields.at(4),
                         color, true, false, QString());
        applyTrendTail(nr, left, right, fields);
    };
    // The line needs no samples, so unlike addDataCurve this queues no end marker. It does receive
    // the station number and trend reference, and these tell it apart from a plain fixed value
    // when a graph is loaded into the table.
    auto addFixedLine = [&] {
        m_graph->removeTrend(nr);
        m_graph->addTrend(qreal(fixedValue), nr, fields.at(3), fields.at(4), color, true,
                         QString());
        m_graph->setTrendLokRef(nr, stationNumber);
        m_graph->setFixedValue(nr, fixedValue, true);
        m_graph->setTrendAxisSides(nr, left, right);
        m_graph->setTrendDigital(nr, false);
        m_graph->setTrendUnit(nr, fields.at(2));
        m_graph->setTrendDecimals(nr, decimals);
        m_graph->setTrendRef(nr, fields.at(0));
        m_graph->setTrendDescription(nr, station.name() + QLatin1Char('-') + description);
        m_graph->updateTrend(nr);
    };

    // Looked up afresh, because the curve found above may have been removed since.
    Trend *curve = m_graph->trend(nr);
    if (!curve) {
        if (hasFixedValue)
            addFixedLine();
        else
            addDataCurve();
        return;
    }
    m_graph->setTrendColor(nr, color);
    m_graph->setTrendAxisSides(nr, left, right);
    m_graph->setTrendAutoScale(nr, true);
    m_graph->setTrendMinMax(nr, qreal(min), qreal(max));
    m_graph->setTrendDigital(nr, false);
    m_graph->setTrendRef(nr, fields.at(0));
    m_graph->setTrendDescription(nr, description);
    m_graph->setTrendDecimals(nr, decimals);
    // Read now, while the curve exists: both lambdas remove it from the chart that owns it, so the
    // pointer must not be used after either has run.
    const bool isFixedLine = curve->kind() == 1;
    if (!hasFixedValue) {
        // A fixed-value line chosen a data trend becomes a data curve, as a data curve chosen
        // a fixed value becomes a line.
        addDataCurve();
    } else if (isFixedLine) {
        m_graph->setTrendDescription(nr, station.name() + QLatin1Char('-') + description);
        m_graph->setTrendRef(nr, fields.at(0));
        m_graph->setTrendLokRef(nr, stationNumber);
        m_graph->setFixedValue(nr, fixedValue, true);
    } else {
        addFixedLine();
    }
}

// Completes a newly added data curve. The counter reset and the end marker are queued, so they run
// only after the current call has returned to the event loop. With the chart as context object, Qt
// drops the queued call if the chart is destroyed first.
void SmartTrendWidget::applyTrendTail(int nr, bool left, bool right, const QStringList &fields)
{
    m_graph->setTrendAxisSides(nr, left, right);
    m_graph->setTrendDigital(nr, false);
    m_graph->setTrendUnit(nr, fields.at(2));
    m_graph->setTrendDecimals(nr, textToInt(fields.at(5)));
    updateProgressBar(tr("Receiving trenddata"), 0);
    QPointer<SmartTrendView> view = m_graph;
    QMetaObject::invokeMethod(
        m_graph,
        [view] {
            view->resetRequestCounters();
            // Not the same slot as requestEndTrendMarker, which closes the batch; the two names
            // differ only in the first letter's case.
            view->RequestEndTrendMarker();
        },
        Qt::QueuedConnection);
}

// Passes an edited cell on to the chart and adjusts the cells that depend on it: typed limits
// switch autoscale off, autoscale and digital exclude each other, and ticking one axis side
// unticks the other.
void SmartTrendWidget::cellChanged(int iRow, int iCol)
{
    QTableWidget *table = m_ui->tableWidget;
    const int nr = iRow + 1;
    bool left = false;
    bool right = false;
    switch (iCol) {
    case TrendColumn:
        if (cellText(iRow, TrendColumn).isEmpty())
            break;
        // The cast gives null for an absent curve or a data curve, and the number check then does
        // not apply. For a line, the check receives the value it has now.
        if (const auto *line = dynamic_cast<const FixedValueTrend *>(m_graph->trend(nr));
            line && refuseUnreadNumber(iRow, TrendColumn, double(line->value())))
            break;
        m_graph->setFixedValue(nr, typedFloat(cellText(iRow, TrendColumn)), true);
        break;
    case MinColumn:
    case MaxColumn: {
        // The chart takes its limits as a pair, so both cells are read whichever one was edited.
        // With min 0, typing 50 as max sets the range 0 to 50 and unticks autoscale. While either
        // cell is empty, nothing is set.
        double shownMin = 0;
        double shownMax = 0;
        m_graph->trendMinMax(nr, shownMin, shownMax);
        if (refuseUnreadNumber(iRow, MinColumn, shownMin) ||
            refuseUnreadNumber(iRow, MaxColumn, shownMax))
            break;
        if (cellText(iRow, MinColumn).isEmpty() || cellText(iRow, MaxColumn).isEmpty())
            break;
        m_graph->setTrendAutoScale(nr, false);
        m_graph->setTrendMinMax(nr, qreal(typedFloat(cellText(iRow, MinColumn))),
                                qreal(typedFloat(cellText(iRow, MaxColumn))));
        {
            const QSignalBlocker blocker(table);
            setCheckItem(iRow, AutoScaleColumn, false, true);
        }
        break;
    }
    case AutoScaleColumn:
        // Unticking only stops the scaling; the limit cells keep their numbers.
        if (!isChecked(iRow, AutoScaleColumn)) {
            m_graph->setTrendAutoScale(nr, false);
            break;
        }
        {
            m_graph->setTrendAutoScale(nr, true);
            double min = 0;
            double max = 1;
            // Read after autoscale is switched on, so the cells show the range the chart holds
            // from then on.
            m_graph->trendMinMax(nr, min, max);
            m_graph->setTrendDigital(nr, false);
            const QSignalBlocker blocker(table);
            table->setItem(iRow, MinColumn, new QTableWidgetItem(limitText(min)));
            table->setItem(iRow, MaxColumn, new QTableWidgetItem(limitText(max)));
            setCheckItem(iRow, DigitalColumn, false);
        }
        break;
    case LeftColumn:
        // Without a curve there are no sides to change.
        if (!m_graph->trendAxisSides(nr, left, right))
            break;
        if (isChecked(iRow, LeftColumn)) {
            if (right) {
                const QSignalBlocker blocker(table);
                setCheckItem(iRow, RightColumn, false);
            }
            m_graph->setTrendAxisSides(nr, true, false);
        } else {
            // The right side stays as it was, so a curve can end up with neither side ticked.
            m_graph->setTrendAxisSides(nr, false, right);
        }
        break;
    case RightColumn:
        if (!m_graph->trendAxisSides(nr, left, right))
            break;
        // Mirrors the left column: ticking moves the axis to the right, unticking leaves the left
        // side as it was.
        if (isChecked(iRow, RightColumn)) {
            if (left) {
                const QSignalBlocker blocker(table);
                setCheckItem(iRow, LeftColumn, false);
            }
            m_graph->setTrendAxisSides(nr, false, true);
        } else {
            m_graph->setTrendAxisSides(nr, left, false);
        }
        break;
    case DigitalColumn:
        if (!isChecked(iRow, DigitalColumn)) {
            m_graph->setTrendDigital(nr, false);
            m_graph->viewport()->update();
            break;
        }
        {
            m_graph->setTrendDigital(nr, true);
            // The lane is a fixed range, which autoscale would replace, so it goes off before the
            // limits are set.
            m_graph->setTrendAutoScale(nr, false);
            // These limits stand when the row has no curve.
            float min = 0;
            float max = 1;
            if (Trend *curve = m_graph->trend(nr)) {
                // digitalLane is not told the row, so the curve's own number is set before it is
                // asked for its lane.
                curve->setNr(nr);
                curve->digitalLane(min, max, maxTrends, trendFactor);
            }
            m_graph->setTrendMinMax(nr, qreal(min), qreal(max));
            const QSignalBlocker blocker(table);
            table->setItem(iRow, MinColumn, new QTableWidgetItem(limitText(double(min))));
            table->setItem(iRow, MaxColumn, new QTableWidgetItem(limitText(double(max))));
            setCheckItem(iRow, AutoScaleColumn, false, true);
            m_graph->viewport()->update();
        }
        break;
    case DescriptionColumn:
        cellDescriptionChanged(iRow);
        break;
    default:
        break;
    }
}

// An accepted text goes straight to the chart. A refused one is replaced in the cell by the
// curve's present description, or by nothing when there is no curve.
void SmartTrendWidget::cellDescriptionChanged(int row)
{
    const int nr = row + 1;
    const QString text = cellText(row, DescriptionColumn);
    const QString refusal = descriptionRefusal(text);
    if (refusal.isEmpty()) {
        m_graph->setTrendDescription(nr, text);
        return;
    }
    // The description goes into the configuration record and the export list, which have no
    // escape for their separators.
    const Trend *curve = m_graph->trend(nr);
    {
        // Keeps the restored text from coming back as another edit. The block ends before the
        // message opens, so the table's signals work again while it shows.
        const QSignalBlocker blocker(m_ui->tableWidget);
        if (QTableWidgetItem *item = m_ui->tableWidget->item(row, DescriptionColumn))
            item->setText(curve ? curve->description() : QString());
    }
    QMyMessageBox::warning(this, tr("Vistrel"), refusal);
}

// Writes two decimals followed by a space: 3.14159 becomes "3.14 ". A row without a ruler item is
// passed over, and the signals are blocked because this is a reading, not an edit.
void SmartTrendWidget::updateRulerValue(int iTrendNr, float fValue)
{
    const QSignalBlocker blocker(m_ui->tableWidget);
    if (QTableWidgetItem *item = m_ui->tableWidget->item(iTrendNr - 1, RulerColumn))
        item->setText(QStringLiteral("%1 %2").arg(QString::number(double(fValue), 'f', 2),
                                                  QString()));
}

void SmartTrendWidget::resetRulerValue(int iTrendNr)
{
    const QSignalBlocker blocker(m_ui->tableWidget);
    if (QTableWidgetItem *item = m_ui->tableWidget->item(iTrendNr - 1, RulerColumn))
        item->setText(QString());
}

void SmartTrendWidget::resetRows()
{
    // ColorColumn is left out of this list, although the clearing after a station choice includes
    // it.
    clearRows({TrendColumn, UnitColumn, MinColumn, MaxColumn, AutoScaleColumn, RulerColumn,
               LeftColumn, RightColumn, DigitalColumn, DescriptionColumn, SpareColumn});
}

// Loads the graph first and then describes each curve in its row. A curve is skipped when its
// number has no row, the row has no station selector, or its station is not in the store or the
// selector; the chart still keeps it.
void SmartTrendWidget::setupTrendsFromTrendArea(const QString &fileName, const QDateTime &start,
                                                const QDateTime &end)
{
    showLoadedGraph(fileName, start, end);

    QTableWidget *table = m_ui->tableWidget;
    for (int nr = 1; nr <= maxTrends; ++nr) {
        Trend *curve = m_graph->trend(nr);
        if (!curve || curve->nr < 1 || curve->nr > maxTrends)
            continue;
        const int row = curve->nr - 1;
        QComboBox *stations = stationSelector(row);
        if (!stations)
            continue;
        double min = 0;
        double max = 0;
        m_graph->trendMinMax(nr, min, max);
        bool left = false;
        bool right = false;
        m_graph->trendAxisSides(nr, left, right);

        // Neither reference set marks a plain fixed value; a line made from a station's entry
        // carries both and takes the path below. The unchecked cast further down rests on this
        // rule.
        if (curve->lokRef().isEmpty() && curve->trendRef().isEmpty()) {
            const int index = stations->findText(tr("[FIXED VALUE]"), Qt::MatchExactly);
            // findText gives -1 when the text is missing, and the first item is not accepted
            // either.
            if (index <= 0)
                continue;
            {
                // An announced change would look like the user's choice, and
                // updateRowAfterStationSelection answers that by putting a default line in place
                // of the loaded one.
                const QSignalBlocker selectorBlocker(stations);
                stations->setCurrentIndex(index);
            }
            const auto *line = static_cast<const FixedValueTrend *>(curve);
            table->setItem(row, TrendColumn,
                           new QTableWidgetItem(QString::asprintf("%f", double(line->value()))));
            setPlainCells(row,
                          {UnitColumn, ColorColumn, RulerColumn, DigitalColumn, SpareColumn});
            const QSignalBlocker blocker(table);
            table->setItem(row, MinColumn, new QTableWidgetItem(limitText(min)));
            table->setItem(row, MaxColumn, new QTableWidgetItem(limitText(max)));
            setCheckItem(row, AutoScaleColumn, curve->autoNominal, true);
            setCheckItem(row, LeftColumn, left);
            setCheckItem(row, RightColumn, right);
            table->setItem(row, DescriptionColumn, new QTableWidgetItem(curve->description()));
            setRowColor(row, curve->color());
            continue;
        }

        // The round trip through a number normalises the key: "0012" becomes "12", and a text that
        // is no number becomes "0".
        const QString key = QString::number(curve->lokRef().toInt());
        if (!m_store || !m_store->hasStation(key))
            continue;
        const StationEntry &station = m_store->station(key);
        // The selector is searched for the whole label, so this must be built exactly as its items
        // are.
        const QString label =
            TrendWindowNames::stationLabel(station.referenceNumber(), station.name());
        const int index = stations->findText(label, Qt::MatchExactly);
        if (index <= 0)
            continue;
        {
            const QSignalBlocker selectorBlocker(stations);
            stations->setCurrentIndex(index);
        }
        QComboBox *trends = makeTrendSelector(key, false);
        QString chosenText;
        QStringList chosen;
        for (const QString &item : station.secondList()) {
            const QStringList fields = entryFields(item);
            // Compares the whole reference and takes the first hit, where a choice in the table
            // searches by text and insists on a single match.
            if (fields.at(0) != curve->trendRef())
                continue;
            chosen = fields;
            chosenText = entryText(item);
            m_graph->setTrendUnit(nr, fields.at(2));
            m_graph->setTrendDecimals(nr, textToInt(fields.at(5)));
            if (entryHasValueField(item))
                m_graph->setFixedValue(nr, textToFloat(fields.at(6)), false);
            break;
        }
        if (!chosenText.isEmpty()) {
            // The trend is selected silently and before the selector enters the table, so
            // updateRowAfterTrendSelection does not rebuild the loaded curve.
            const QSignalBlocker trendBlocker(trends);
            trends->setCurrentIndex(trends->findText(chosenText, Qt::MatchExactly));
        }
        placeTrendSelector(row, trends);
        const QSignalBlocker blocker(table);
        const bool autoScale = curve->autoNominal;
        // An autoscaled curve shows the limits from the station's list, others the range in the
        // chart. With 0 and 100 in the list and a chart range of 12 to 80, the cells read 0 and
        // 100 with autoscale on, 12 and 80 with it off. A trend missing from the list also shows
        // the chart's range.
        const QString minText = autoScale && !chosen.isEmpty() ? chosen.at(3) : limitText(min);
        const QString maxText = autoScale && !chosen.isEmpty() ? chosen.at(4) : limitText(max);
        const QString unit = chosen.isEmpty() ? curve->unit() : chosen.at(2);
        table->setItem(row, UnitColumn, plainItem(unit));
        table->setItem(row, RulerColumn, plainItem(unit));
        table->setItem(row, MinColumn, new QTableWidgetItem(minText));
        table->setItem(row, MaxColumn, new QTableWidgetItem(maxText));
        setCheckItem(row, AutoScaleColumn, autoScale, true);
        setCheckItem(row, LeftColumn, left);
        setCheckItem(row, RightColumn, right);
        setCheckItem(row, DigitalColumn, curve->digital);
        setRowColor(row, curve->color());
        setPlainCells(row, {DescriptionColumn, SpareColumn});
    }
    resizeHeader();
}
