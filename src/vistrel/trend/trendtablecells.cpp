// Copyright (c) Vistrel developers
#include "trend/trendtablecells.h"

#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "trend/trendwindownames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <array>

namespace trendtablecells {
// Builds the cells and combo boxes of the trend tables and reads the "|"-separated entries a
// station offers. A station selector carries station keys as item data, a trend selector carries
// trend references; matchingEntry leads from such a reference back to the full entry, which
// entryFields splits and entryText turns into display text. The functions keep no state between
// calls. Items and selectors are returned without a parent, so the caller has to hand them to a
// table.
const QLatin1String fixedValueData("-1");

namespace {
constexpr int paletteSize = 16;
const QLatin1Char entrySeparator('|');
const QLatin1String autoScaleIconName(":/bewaren");

// Row 7 is grey, not white: a white curve would not show on the white plot.
const std::array<QColor, paletteSize> palette{{
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {255, 255, 0}, {0, 255, 255},
    {0, 0, 0}, {128, 128, 128}, {32, 64, 128}, {149, 115, 13}, {200, 180, 250}, {85, 255, 0},
    {175, 129, 78}, {255, 170, 255}, {235, 135, 14}, {85, 0, 0}}};
} // namespace

QColor paletteColor(int row)
{
    return row >= 0 && row < paletteSize ? palette.at(size_t(row)) : QColor(Qt::black);
}

QTableWidgetItem *plainItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    return item;
}

QTableWidgetItem *checkItem(bool checked, bool autoScaleIcon)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // The state is set for an unchecked cell too: an item without check state data is drawn
    // without a box.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    if (autoScaleIcon)
        item->setIcon(QIcon(autoScaleIconName));
    return item;
}

QStringList entryFields(const QString &entry)
{
    QStringList fields = entry.split(entrySeparator);
    // Padding lets callers use at(0) to at(6) without a size check: "T1|Level" gives seven fields,
    // the last five empty. Surplus fields stay.
    while (fields.size() < entryFieldCount)
        fields.append(QString());
    return fields;
}

bool entryHasValueField(const QString &entry)
{
    // Counts separators in the raw text, because entryFields pads and would hide a missing field.
    // Six separators make seven fields, so "T1|Level|m|0|10|2|" has a value field, an empty one.
    return entry.count(entrySeparator) >= entryFieldCount - 1;
}

QString entryText(const QString &entry)
{
    const QStringList fields = entryFields(entry);
    QString text = fields.at(1);
    if (entryHasValueField(entry))
        text += QLatin1Char('[') + fields.at(fixedValueField) + QLatin1Char(']');
    return text;
}

QString limitText(double value)
{
    return QString::asprintf("%.02f", value);
}

void fitHeader(QHeaderView *header)
{
    // Resizing to contents sets the widths at once; the final switch to Interactive keeps them and
    // lets the user drag the columns, which the first mode does not allow.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

QComboBox *newStationSelector(DBMemory *store, const QString &fixedValueText)
{
    auto *selector = new QComboBox;
    // Empty text sorts before all other text, so this item keeps index 0 after the sort. Code that
    // looks up a station can therefore treat index 0 like "not found".
    selector->addItem(QString());
    selector->addItem(fixedValueText, QString(fixedValueData));
    if (store) {
        for (const QString &key : store->stationKeys()) {
            const StationEntry &station = store->station(key);
            if (!station.name().isEmpty())
                selector->addItem(
                    TrendWindowNames::stationLabel(station.referenceNumber(), station.name()),
                    key);
        }
    }
    selector->setEditable(false);
    selector->model()->sort(0);
    return selector;
}

QComboBox *newTrendSelector(DBMemory *store, const QString &stationKey, bool editable)
{
    auto *selector = new QComboBox;
    // The box returned here has no items, so its current index is -1 and
    // updateRowAfterTrendSelection ignores it.
    if (!store || stationKey.isEmpty() || !store->hasStation(stationKey) ||
        store->station(stationKey).name().isEmpty())
        return selector;
    selector->addItem(QString(), QString());
    for (const QString &entry : store->station(stationKey).secondList())
        selector->addItem(entryText(entry), entryFields(entry).at(0));
    if (editable) {
        // Has to precede setCompleter, which works on the line edit that only an editable box has.
        selector->setEditable(true);
        auto *completer = new QCompleter(selector->model(), selector);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        selector->setCompleter(completer);
    }
    selector->model()->sort(0);
    return selector;
}

void fitSelector(QTableWidget *table, int column, QComboBox *selector)
{
    // Depends on the items, so the selector must be filled before it comes here. The column only
    // grows, since other rows may need its width.
    const int width = selector->sizeHint().width();
    if (table->columnWidth(column) < width)
        table->setColumnWidth(column, width);
    // The list would otherwise be as narrow as the cell and elide the longer names.
    QAbstractItemView *list = selector->view();
    const QStyle *style = list->style();
    const int listWidth = list->sizeHintForColumn(0) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                          style->pixelMetric(QStyle::PM_ScrollBarExtent);
    list->setMinimumWidth(listWidth);
}

int entryDecimals(DBMemory *store, int station, const QString &trendRef)
{
    constexpr int decimalsField = 5;
    const QString key = QString::number(station);
    if (!store || !store->hasStation(key))
        return 0;
    const StationEntry &entry = store->station(key);
    if (entry.name().isEmpty())
        return 0;
    for (const QString &item : entry.secondList()) {
        // The first match decides, even if it has no decimals field.
        if (!item.startsWith(trendRef))
            continue;
        const QStringList fields = item.split(QLatin1Char('|'));
        return fields.size() > decimalsField ? fields.at(decimalsField).toInt(nullptr, 10) : 0;
    }
    return 0;
}

QString matchingEntry(const QStringList &entries, const QString &trendRef)
{
    // An empty reference would search for a bare "|" and match nearly any entry. The empty item of
    // a trend selector has such a reference, and its "" result tells the caller to clear the row.
    if (trendRef.isEmpty())
        return QString();
    QString best;
    for (const QString &entry : entries) {
        if (entry.contains(trendRef + entrySeparator) && entry.size() > best.size())
            best = entry;
    }
    return best;
}

void retireSelector(QTableWidget *table, int row, int column, QObject *receiver)
{
    auto *old = qobject_cast<QComboBox *>(table->cellWidget(row, column));
    if (!old)
        return;
    // Cuts only the connections to the receiver; those inside the selector stay.
    QObject::disconnect(old, nullptr, receiver, nullptr);
    old->hidePopup();
    old->hide();
}

QString descriptionRefusal(const QString &text)
{
    // The configuration and export records have no escape for ";" and "|" and travel as Latin-1.
    return fieldcheck::check(
        fieldcheck::Rule::text(QCoreApplication::translate("TrendWindow", "Value description"), -1),
        text);
}
} // namespace trendtablecells
