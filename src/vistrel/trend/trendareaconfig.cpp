// Copyright (c) Vistrel developers
// The plot area's saved graphs: the configuration text written and read, and the graph settings
// of a station graph applied to the curves.
#include "trend/trendarea.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "trend/fixedvaluetrend.h"
#include "trend/gmtrendsettings.h"
#include "trend/logging.h"
#include "trend/trendtablecells.h"
#include "trend/trend.h"
#include "ui/prompter.h"
#include "wire/compression.h"

#include <QSet>

namespace {

constexpr qint16 configCompression = -1;
constexpr int axisSlots = 4; // curves per value axis in the old record layout
constexpr int lastCurveNumber = 8;
constexpr int listDescriptionField = 1;
constexpr int listUnitField = 2;
constexpr int listDecimalsField = 5;
const QString timeOfDay = QStringLiteral("hhmmss");

// Header fields of a configuration text, counted from 0.
enum HeaderField {
    DaysField,
    BeginField,
    EndField,
    TitleField,
    DataPointsField,
    ReducedValuesField,
    InvalidDataField,
    EventsField
};

QLatin1String flagText(bool on)
{
    return on ? QLatin1String(";1") : QLatin1String(";0");
}

bool headerFlag(const QStringList &header, HeaderField field)
{
    return header.value(field).toInt(nullptr, 10) > 0;
}

QString rangeText(float value, char format, int precision)
{
    return QString::number(double(value), format, precision);
}

} // namespace

void TrendArea::saveTrends(const QString &fileName, double period, int iGroupRef)
{
    // The title editors write these as "_"; a title set another way gets the same, so that the
    // header keeps its fields and the text its records.
    QString title = m_graphTitle;
    title.replace(QLatin1Char(';'), QLatin1Char('_')).replace(QLatin1Char('|'), QLatin1Char('_'));
    QString text = QString::number(period, 'g', 6) + QLatin1Char(';') +
                   m_periodBegin.toString(timeOfDay) + QLatin1Char(';') +
                   m_periodEnd.toString(timeOfDay) + QLatin1Char(';') + title;
    for (const bool flag : {m_showDataPoints, m_showReducedValues, m_showInvalidData, m_showEvents})
        text += flagText(flag);
    text += QLatin1Char(';') + QString::number(iGroupRef);
    for (const Trend *curve : qAsConst(m_trends)) {
        if (curve)
            text += QLatin1Char('|') + curve->toConfigString();
    }
    sendConfiguration(fileName, text);
}

void TrendArea::sendConfiguration(const QString &fileName, const QString &text)
{
    TcpClient *client = m_registration->client();
    if (!client) {
        qCDebug(lcTrendArea) << "graph" << fileName << "not saved: no server link";
        return;
    }
    const QByteArray packed = qCompress(text.toLatin1(), -1);
    const qint16 reference = widgetRef();
    QMetaObject::invokeMethod(
        client,
        [client, reference, fileName, packed] {
            client->saveTrendConfiguration(reference, fileName, configCompression, packed);
        },
        Qt::QueuedConnection);
}

void TrendArea::addFile(const QString &fileName, qint16 iCompressie, const QByteArray &ba)
{
    bool unpacked = true;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(iCompressie, ba, wire::defaultUncompressLimit, &unpacked));
    resetRequestCounters();
    m_owner.updateProgressBar(tr("Receiving trenddata"), 0);
    const int bar = text.indexOf(QLatin1Char('|'));
    if (!unpacked || bar <= 0) {
        qCWarning(lcTrendArea) << "graph" << fileName << "holds no header and records;" << ba.size()
                               << "bytes ignored";
        return;
    }

    const QStringList header = text.left(bar).split(QLatin1Char(';'));
    m_graphTitle = header.value(TitleField);
    m_showDataPoints = headerFlag(header, DataPointsField);
    m_showReducedValues = headerFlag(header, ReducedValuesField);
    if (m_validationMode) {
        m_showInvalidData = headerFlag(header, InvalidDataField);
        m_showEvents = headerFlag(header, EventsField);
    }

    bool whole = false;
    m_periodDays = header.value(DaysField).toInt(&whole, 10);
    if (!whole || m_periodDays < 1)
        m_periodDays = 1;
    QDateTime end = now();
    end.setTime(QTime(end.time().hour(), end.time().minute()));
    QDateTime begin = end.addDays(-m_periodDays);
    if (m_stationKey.isEmpty()) {
        // A begin time that does not read keeps the present time of day rather than leaving
        // the period without a valid begin.
        const QTime beginTime = QTime::fromString(header.value(BeginField), timeOfDay);
        if (beginTime.isValid())
            begin.setTime(beginTime);
    }
    m_periodBegin = begin;
    m_periodEnd = end;
    updateViewport();
    setNewDates(begin, end);

    addRecords(text.mid(bar + 1).split(QLatin1Char('|')));

    if (m_stationKey.isEmpty())
        m_owner.setupTrendsFromTrendArea(fileName, m_periodBegin, m_periodEnd);
    RequestEndTrendMarker();
}

void TrendArea::addRecords(const QStringList &records)
{
    int left = 0;
    int right = 0;
    for (const QString &record : records) {
        const auto separators = unsigned(record.count(QLatin1Char(';')));
        bool newer = false;
        if (isTrendRecord(separators, newer))
            addCurveRecord(record, newer, left, right);
        else if (isFixedValueTrendRecord(separators, newer))
            addFixedValueRecord(record, newer, left, right);
        else
            qCDebug(lcTrendArea) << "graph record of" << separators << "fields skipped";
    }
}

namespace {

// The old layout has no axis fields: the first four curves take the left axis, the next four
// the right one.
void placeOnAxis(Trend &curve, int &left, int &right)
{
    if (left < axisSlots) {
        curve.showLeft = true;
        ++left;
    } else if (right < axisSlots) {
        curve.showRight = true;
        ++right;
    }
}

} // namespace

void TrendArea::addCurveRecord(const QString &record, bool newer, int &left, int &right)
{
    Trend read;
    read.fromConfigString(record);
    if (read.trendRef().isEmpty())
        return;
    int decimals = 0;
    QString unit;
    if (m_dbMemory && m_dbMemory->hasStation(read.lokRef())) {
        const QString prefix = read.trendRef() + QLatin1Char('|');
        for (const QString &entry : m_dbMemory->station(read.lokRef()).secondList()) {
            const QStringList fields = entry.split(QLatin1Char('|'));
            if (!entry.startsWith(prefix) || fields.size() <= listDecimalsField)
                continue;
            read.setDescription(fields.at(listDescriptionField));
            unit = fields.at(listUnitField);
            decimals = fields.at(listDecimalsField).toInt(nullptr, 10);
        }
    }
    addTrend(read.trendRef(), read.lokRef(), read.nr, read.description(),
             rangeText(read.min, 'g', 6), rangeText(read.max, 'g', 6), read.color(),
             read.autoNominal, read.digital, read.metaTag());
    Trend *curve = trendByNr(read.nr);
    if (!curve)
        return;
    curve->showDataPoints = m_showDataPoints;
    curve->showInvalidData = m_showInvalidData;
    curve->setDecimals(decimals);
    if (!unit.isEmpty())
        curve->setUnit(unit);
    if (newer) {
        curve->showLeft = read.showLeft;
        curve->showRight = read.showRight;
        curve->followLine = read.followLine;
    } else {
        placeOnAxis(*curve, left, right);
    }
}

void TrendArea::addFixedValueRecord(const QString &record, bool newer, int &left, int &right)
{
    FixedValueTrend read;
    read.fromFixedValueConfigString(record);
    addTrend(qreal(read.value()), read.nr, rangeText(read.min, 'g', 6), rangeText(read.max, 'g', 6),
             read.color(), read.autoNominal, read.metaTag());
    Trend *line = trendByNr(read.nr);
    if (!line)
        return;
    line->showDataPoints = m_showDataPoints;
    line->showInvalidData = m_showInvalidData;
    if (newer) {
        line->showLeft = read.showLeft;
        line->showRight = read.showRight;
        line->followLine = read.followLine;
        line->setDescription(read.description());
    } else {
        placeOnAxis(*line, left, right);
    }
    line->setTrendRef(read.trendRef());
    line->setLokRef(read.lokRef());
}

// The graph settings of a station graph.

void TrendArea::launchTrendSettings(int iLokNr)
{
    const int days = m_periodBegin < m_periodEnd ? int(m_periodBegin.daysTo(m_periodEnd)) : 1;
    GMTrendSettings dialog(m_dbMemory, iLokNr, m_trends, days, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    m_periodDays = dialog.numberOfDays();
    m_periodEnd = now();
    m_periodBegin = m_periodEnd.addDays(-m_periodDays);
    QString text = QString::number(m_periodDays) + QLatin1Char(';') +
                   m_periodBegin.toString(timeOfDay) + QLatin1Char(';') +
                   m_periodEnd.toString(timeOfDay);

    const std::vector<std::unique_ptr<Trend>> settings = dialog.createTrends();
    QSet<int> kept;
    for (const auto &setting : settings) {
        if (setting)
            kept.insert(setting->nr);
    }
    QList<int> gone;
    for (const Trend *curve : qAsConst(m_trends)) {
        if (curve && !kept.contains(curve->nr) && !gone.contains(curve->nr))
            gone.append(curve->nr);
    }
    for (const int nr : qAsConst(gone))
        removeTrend(nr);

    m_settingsRecords.clear();
    for (const auto &setting : settings) {
        if (!setting)
            continue;
        applySetting(*setting);
        const QString record = setting->toConfigString();
        text += QLatin1Char('|') + record;
        m_settingsRecords.insert(setting->nr, record);
    }
    setNewDates(m_periodBegin, m_periodEnd);

    // Saved under the name the graph was opened with, which is the name it is loaded by.
    const QString name = m_stationGraphName.isEmpty()
                             ? QStringLiteral("GRAPHMODULE %1").arg(iLokNr, 3, 10, QLatin1Char('0'))
                             : m_stationGraphName;
    sendConfiguration(name, text);
    refreshPixmap();
}

void TrendArea::applySetting(Trend &setting)
{
    float min = 0.0F;
    float max = 0.0F;
    setting.getMinMax(min, max);
    setting.setAutoNominal(false);
    auto *const givenLine =
        setting.kind() == 1 ? static_cast<FixedValueTrend *>(&setting) : nullptr;
    Trend *curve = trendByNr(setting.nr);

    if (curve) {
        curve->setAutoNominal(false);
        curve->setMinMax(min, max);
        curve->setColor(setting.color());
        curve->digital = setting.digital;
        curve->setLokRef(setting.lokRef());
        curve->showRight = setting.showRight;
        if (setting.nr > lastCurveNumber) {
            // Only a fixed-value line has a value; a curve under a help line's number keeps
            // being a curve.
            if (givenLine && curve->kind() == 1)
                static_cast<FixedValueTrend *>(curve)->setValue(givenLine->value());
            curve->followLine = setting.followLine;
            curve->setDescription(setting.description());
        }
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
        addTrend(qreal(givenLine->value()), setting.nr, rangeText(min, 'f', 2),
                 rangeText(max, 'f', 2), setting.color(), false, setting.metaTag());
        Trend *line = trendByNr(setting.nr);
        if (!line)
            return;
        line->showRight = setting.showRight;
        line->setLokRef(setting.lokRef());
        line->setTrendRef(setting.trendRef());
        line->setDescription(setting.description());
        line->followLine = setting.followLine;
        line->setAutoNominal(false);
        return;
    }
    addTrend(setting.trendRef(), setting.lokRef(), setting.nr, setting.description(),
             rangeText(min, 'f', 2), rangeText(max, 'f', 2), setting.color(), false,
             setting.digital, setting.metaTag());
    Trend *added = trendByNr(setting.nr);
    if (!added)
        return;
    added->showRight = setting.showRight;
    added->setAutoNominal(false);
    added->setDecimals(decimalsFor(setting.lokRef().toInt(nullptr, 10), setting.trendRef()));
}

int TrendArea::decimalsFor(int station, const QString &trendRef) const
{
    return trendtablecells::entryDecimals(m_dbMemory, station, trendRef);
}
