// Copyright (c) Vistrel developers
// The plot area's saved graphs: the configuration text written and read, and the graph settings
// of a station graph applied to the curves.
#include "trend/trendarea.h"

#include "data/dbmemory.h"
#include "net/widgetregistration.h"
#include "trend/fixedvaluetrend.h"
#include "trend/gmtrendsettings.h"
#include "trend/logging.h"
#include "trend/trendtablecells.h"
#include "trend/trend.h"
#include "trend/trendconfigtext.h"
#include "ui/prompter.h"

#include <QSet>

namespace {

// Turns the graph into one line of text for the server and back again. Loading runs from addFile,
// which sets title, flags and period, through addRecords to one add method for each kind of
// record; those build curves with addTrend and then fill in what it has no parameter for. The
// settings dialog takes another path: launchTrendSettings removes, changes or adds curves through
// applySetting and saves the result at once. Both paths end by renewing m_storedRecords and
// m_storedShown together, which saveTrends passes on when it writes the curves.
constexpr int lastCurveNumber = 8;
constexpr int listDescriptionField = 1;
constexpr int listUnitField = 2;
constexpr int listDecimalsField = 5;

// The header fields the plot area adds to the shared ones.
enum PlotHeaderField {
    // These positions must follow the order in which saveTrends appends its flags. The group
    // reference comes after EventsField, so a new field placed before it shifts the layout of
    // saved graphs.
    DataPointsField = trendconfigtext::TitleField + 1,
    ReducedValuesField,
    InvalidDataField,
    EventsField
};

QLatin1String flagText(bool on)
{
    // The separator belongs to the text, so the four flags on, off, off, on extend the header by
    // ";1;0;0;1".
    return on ? QLatin1String(";1") : QLatin1String(";0");
}

// The old layout has no axis fields.
void placeOnAxis(Trend &curve, trendconfigtext::AxisSlots &sides)
{
    // Flags are only set here, not cleared: with None the curve keeps the axes addTrend gave it.
    switch (sides.take()) {
    case trendconfigtext::AxisSlots::Side::Left:
        curve.showLeft = true;
        break;
    case trendconfigtext::AxisSlots::Side::Right:
        curve.showRight = true;
        break;
    case trendconfigtext::AxisSlots::Side::None:
        break;
    }
}

} // namespace

// The text is the header fields joined by ";", then one "|" and a record for each curve in list
// order. The period has six significant digits: 7.0 becomes "7" and 0.5 stays "0.5". A graph
// without curves still saves its header.
void TrendArea::saveTrends(const QString &fileName, double period, int iGroupRef)
{
    // The title editors write separators as "_"; a title set another way gets the same, so that
    // the header keeps its fields and the text its records.
    QString text =
        trendconfigtext::periodHeader(QString::number(period, 'g', 6), m_periodBegin, m_periodEnd) +
        QLatin1Char(';') + trendconfigtext::headerTitle(m_graphTitle);
    for (const bool flag : {m_showDataPoints, m_showReducedValues, m_showInvalidData, m_showEvents})
        text += flagText(flag);
    text += QLatin1Char(';') + QString::number(iGroupRef);
    for (const Trend *curve : qAsConst(m_trends)) {
        if (curve)
            text += QLatin1Char('|') +
                    trendconfigtext::savedRecord(*curve, m_storedRecords, m_storedShown);
    }
    sendConfiguration(fileName, text);
}

// A failed send is only logged; callers get no result and carry on.
void TrendArea::sendConfiguration(const QString &fileName, const QString &text)
{
    if (!trendconfigtext::send(m_registration->client(), widgetRef(), fileName, text))
        qCDebug(lcTrendArea) << "graph" << fileName << "not saved: no server link";
}

// Order matters here: the show flags must be set before addRecords, which copies them into each
// curve. A text that cannot be read leaves title, flags, period and curves alone, though the
// counters and the progress bar have been reset by then.
void TrendArea::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    trendconfigtext::SplitConfig split;
    const bool read = trendconfigtext::read(iCompressie, ba, split);
    resetRequestCounters();
    m_owner.updateProgressBar(tr("Receiving trenddata"), 0);
    if (!read) {
        qCWarning(lcTrendArea) << "graph" << fileName << "holds no header and records;" << ba.size()
                               << "bytes ignored";
        return;
    }

    const QStringList &header = split.header;
    m_graphTitle = header.value(trendconfigtext::TitleField);
    m_showDataPoints = trendconfigtext::flag(header, DataPointsField);
    m_showReducedValues = trendconfigtext::flag(header, ReducedValuesField);
    // Outside validation mode both flags keep their present value, whatever the header holds.
    if (m_validationMode) {
        m_showInvalidData = trendconfigtext::flag(header, InvalidDataField);
        m_showEvents = trendconfigtext::flag(header, EventsField);
    }

    m_periodDays = trendconfigtext::days(header);
    // Both ends come from one clock reading, cut to the whole minute. At 14:37:52 with 7 days, the
    // period ends today at 14:37:00 and begins seven days earlier at 14:37:00.
    QDateTime end = now();
    end.setTime(QTime(end.time().hour(), end.time().minute()));
    QDateTime begin = end.addDays(-m_periodDays);
    // A station graph keeps the plain span of days. In other graphs the saved time of day replaces
    // that of the begin: with 06:00 the example runs from 06:00 seven days ago to 14:37 today.
    if (m_stationKey.isEmpty()) {
        // A begin time that does not read keeps the present time of day rather than leaving
        // the period without a valid begin.
        const QTime beginTime = trendconfigtext::beginTime(header);
        if (beginTime.isValid())
            begin.setTime(beginTime);
    }
    m_periodBegin = begin;
    m_periodEnd = end;
    updateViewport();
    setNewDates(begin, end);

    addRecords(split.records);

    // Called after the records are in, so the owner finds the curves already in place.
    if (m_stationKey.isEmpty())
        m_owner.setupTrendsFromTrendArea(fileName, m_periodBegin, m_periodEnd);
    // Not the slot requestEndTrendMarker, which handles the answer to a marker; the names differ
    // only in their first letter.
    RequestEndTrendMarker();
}

void TrendArea::addRecords(const QStringList &records)
{
    trendconfigtext::readRecords(
        records,
        [this](const QString &record, bool newer, trendconfigtext::AxisSlots &sides) {
            addCurveRecord(record, newer, sides);
        },
        [this](const QString &record, bool newer, trendconfigtext::AxisSlots &sides) {
            addFixedValueRecord(record, newer, sides);
        },
        lcTrendArea);
    // Taken once all records are applied, so it reflects units, decimals and axes set after
    // addTrend.
    m_storedShown = trendconfigtext::shownRecords(
        m_storedRecords, [this](int nr) { return static_cast<const Trend *>(trendByNr(nr)); });
}

// The record is parsed into a temporary curve, which only supplies values; the lasting one is made
// by addTrend and found again by number.
void TrendArea::addCurveRecord(const QString &record, bool newer, trendconfigtext::AxisSlots &sides)
{
    Trend read;
    read.fromConfigString(record);
    // Such a record adds no curve, stores nothing and takes no axis side.
    if (read.trendRef().isEmpty())
        return;
    int decimals = 0;
    QString unit;
    const QStringList listed = trendconfigtext::listedFields(
        m_dbMemory, read.lokRef(), read.trendRef(), trendconfigtext::Match::Last);
    // A list entry overrides the description in the record. It must have at least six fields, as
    // index 5 is read. Without an entry the record's description stays, decimals are 0 and the
    // unit is left alone.
    if (!listed.isEmpty()) {
        read.setDescription(listed.at(listDescriptionField));
        unit = listed.at(listUnitField);
        decimals = listed.at(listDecimalsField).toInt(nullptr, 10);
    }
    addTrend(read.trendRef(), read.lokRef(), read.nr, read.description(),
             trendconfigtext::rangeText(read.min, 'g', 6),
             trendconfigtext::rangeText(read.max, 'g', 6), read.color(), read.autoNominal,
             read.digital, read.metaTag());
    Trend *curve = trendByNr(read.nr);
    if (!curve)
        return;
    // Keyed by curve number, so a later record with the same number replaces the earlier one.
    m_storedRecords.insert(read.nr, record);
    curve->showDataPoints = m_showDataPoints;
    curve->showInvalidData = m_showInvalidData;
    curve->setDecimals(decimals);
    if (!unit.isEmpty())
        curve->setUnit(unit);
    // The newer layout states both axes itself; an older record is given a side by placeOnAxis.
    if (newer) {
        curve->showLeft = read.showLeft;
        curve->showRight = read.showRight;
        curve->followLine = read.followLine;
    } else {
        placeOnAxis(*curve, sides);
    }
}

void TrendArea::addFixedValueRecord(const QString &record, bool newer,
                                    trendconfigtext::AxisSlots &sides)
{
    FixedValueTrend read;
    read.fromFixedValueConfigString(record);
    addTrend(qreal(read.value()), read.nr, trendconfigtext::rangeText(read.min, 'g', 6),
             trendconfigtext::rangeText(read.max, 'g', 6), read.color(), read.autoNominal,
             read.metaTag());
    Trend *line = trendByNr(read.nr);
    if (!line)
        return;
    m_storedRecords.insert(read.nr, record);
    line->showDataPoints = m_showDataPoints;
    line->showInvalidData = m_showInvalidData;
    // Only the newer layout passes its description on; an older line keeps the one addTrend gave
    // it.
    if (newer) {
        line->showLeft = read.showLeft;
        line->showRight = read.showRight;
        line->followLine = read.followLine;
        line->setDescription(read.description());
    } else {
        placeOnAxis(*line, sides);
    }
    // The addTrend overload for values takes no references, so they are set afterwards.
    line->setTrendRef(read.trendRef());
    line->setLokRef(read.lokRef());
}

// The graph settings of a station graph.

void TrendArea::launchTrendSettings(int iLokNr)
{
    // daysTo counts midnights, not spans of 24 hours: Monday 23:00 to Tuesday 01:00 gives 1, and a
    // period within one day gives 0. An empty or reversed period offers 1.
    const int days = m_periodBegin < m_periodEnd ? int(m_periodBegin.daysTo(m_periodEnd)) : 1;
    GMTrendSettings dialog(m_dbMemory, iLokNr, m_trends, days, this);
    // Cancelling leaves before any member has changed.
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    m_periodDays = dialog.numberOfDays();
    m_periodEnd = now();
    m_periodBegin = m_periodEnd.addDays(-m_periodDays);
    QString text =
        trendconfigtext::periodHeader(QString::number(m_periodDays), m_periodBegin, m_periodEnd);

    const std::vector<std::unique_ptr<Trend>> settings = dialog.createTrends();
    const QSet<int> kept = trendconfigtext::settingNumbers(settings);
    // Numbers are collected first because removeTrend changes the list being walked. It removes
    // every curve of a number, so each is noted once: curves 1, 2, 2, 5 with 1 and 5 kept give
    // just 2.
    QList<int> gone;
    for (const Trend *curve : qAsConst(m_trends)) {
        if (curve && !kept.contains(curve->nr) && !gone.contains(curve->nr))
            gone.append(curve->nr);
    }
    for (const int nr : qAsConst(gone))
        removeTrend(nr);

    // A curve whose page the user left untouched stays as it is, and so does its stored record:
    // the dialog cannot show all of it (automatic scale, decimals of the range, the colour as
    // written, a trend the station's list lacks).
    const QMap<int, QString> stored = m_storedRecords;
    // The first callback returns the record to keep for an untouched curve, or an empty string for
    // one that is new or edited. A curve without a stored record falls back on what it writes now.
    text += trendconfigtext::applySettings(
        settings, m_settingsRecords,
        [this, &dialog, &stored](const Trend &setting) {
            const Trend *curve = trendByNr(setting.nr);
            if (!curve || dialog.isEdited(setting.nr))
                return QString();
            return stored.value(setting.nr, curve->toConfigString());
        },
        [this](Trend &setting) { applySetting(setting); });
    m_storedRecords = m_settingsRecords;
    m_storedShown = trendconfigtext::shownRecords(
        m_storedRecords, [this](int nr) { return static_cast<const Trend *>(trendByNr(nr)); });
    // Comes after the settings, so that the new period also reaches added curves and those
    // applySetting emptied.
    setNewDates(m_periodBegin, m_periodEnd);

    // Saved under the name the graph was opened with, which is the name it is loaded by.
    const QString name = m_stationGraphName.isEmpty()
                             ? QStringLiteral("GRAPHMODULE %1").arg(iLokNr, 3, 10, QLatin1Char('0'))
                             : m_stationGraphName;
    sendConfiguration(name, text);
    refreshPixmap();
}

// An existing curve is changed in place and keeps its samples while its reference stays the same;
// an unknown number gets a new curve. Values are copied out of the setting, which dies with the
// list in launchTrendSettings.
void TrendArea::applySetting(Trend &setting)
{
    float min = 0.0F;
    float max = 0.0F;
    setting.getMinMax(min, max);
    // The dialog switches the automatic scale off where the user typed a range or chose a curve;
    // elsewhere it stays as stored.
    const bool autoScale = setting.autoNominal;
    // Kind 1 marks a fixed-value line, and the cast is valid only after that check.
    auto *const givenLine =
        setting.kind() == 1 ? static_cast<FixedValueTrend *>(&setting) : nullptr;
    Trend *curve = trendByNr(setting.nr);

    if (curve) {
        curve->setAutoNominal(autoScale);
        curve->setMinMax(min, max);
        curve->setColor(setting.color());
        curve->digital = setting.digital;
        curve->setLokRef(setting.lokRef());
        curve->showRight = setting.showRight;
        // Number 9 takes its description from the dialog each time; number 8 does so only when its
        // reference changes.
        if (setting.nr > lastCurveNumber) {
            // Only a fixed-value line has a value; a curve under a help line's number keeps
            // being a curve.
            if (givenLine && curve->kind() == 1)
                static_cast<FixedValueTrend *>(curve)->setValue(givenLine->value());
            curve->followLine = setting.followLine;
            curve->setDescription(setting.description());
        }
        // The samples belong to the old reference and must go before the new one is set, or they
        // would be drawn under the wrong name.
        if (setting.trendRef() != curve->trendRef()) {
            curve->clearSamples();
            curve->setTrendRef(setting.trendRef());
            curve->setDescription(setting.description());
            curve->setDecimals(
                decimalsFor(setting.lokRef().toInt(nullptr, 10), setting.trendRef()));
        }
        return;
    }

    if (givenLine) {
        addTrend(qreal(givenLine->value()), setting.nr, trendconfigtext::rangeText(min, 'f', 2),
                 trendconfigtext::rangeText(max, 'f', 2), setting.color(), autoScale,
                 setting.metaTag());
        Trend *line = trendByNr(setting.nr);
        if (!line)
            return;
        line->showRight = setting.showRight;
        line->setLokRef(setting.lokRef());
        line->setTrendRef(setting.trendRef());
        line->setDescription(setting.description());
        line->followLine = setting.followLine;
        line->setAutoNominal(autoScale);
        return;
    }
    addTrend(setting.trendRef(), setting.lokRef(), setting.nr, setting.description(),
             trendconfigtext::rangeText(min, 'f', 2), trendconfigtext::rangeText(max, 'f', 2),
             setting.color(), autoScale, setting.digital, setting.metaTag());
    Trend *added = trendByNr(setting.nr);
    if (!added)
        return;
    added->showRight = setting.showRight;
    added->setAutoNominal(autoScale);
    // addTrend takes no decimals, so they are looked up here; a station text that is not a number
    // looks up station 0.
    added->setDecimals(decimalsFor(setting.lokRef().toInt(nullptr, 10), setting.trendRef()));
}

// Serves applySetting; loading reads the decimals from the list entry in addCurveRecord instead.
int TrendArea::decimalsFor(int station, const QString &trendRef) const
{
    return trendtablecells::entryDecimals(m_dbMemory, station, trendRef);
}
