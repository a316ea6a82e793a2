// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class DBMemory;
class QComboBox;
class QHeaderView;
class QObject;
class QTableWidget;
class QTableWidgetItem;

/// The cells and selectors the trend tables of both trend windows share: a row per curve, a
/// station selector and a trend selector per row, plain and check cells, and the station trend
/// entries ("ref|description|unit|min|max|decimals[|fixed value]") the selectors list.
namespace trendtablecells {
constexpr int rowHeight = 22; ///< pixels
constexpr int entryFieldCount = 7;
constexpr int fixedValueField = 6;
/// The item data of the "[FIXED VALUE]" entry of a station selector.
extern const QLatin1String fixedValueData;

/// The initial colour of a row; black beyond the palette of 16.
QColor paletteColor(int row);
/// A cell without item flags: not enabled, not selectable, not editable.
QTableWidgetItem *plainItem(const QString &text = QString());
/// A check cell without text, checkable and enabled only; `autoScaleIcon` for the AutoScale
/// column.
QTableWidgetItem *checkItem(bool checked, bool autoScaleIcon = false);
/// The fields of a station trend entry, missing ones empty.
QStringList entryFields(const QString &entry);
/// Whether the entry carries the seventh field (a fixed value, possibly empty).
bool entryHasValueField(const QString &entry);
/// A trend selector's text for an entry: the description, with "[value]" for a fixed value.
QString entryText(const QString &entry);
/// A range limit as the tables show it: two decimals.
QString limitText(double value);
/// Fits each column to its contents once and leaves the widths to the operator.
void fitHeader(QHeaderView *header);
/// A station selector: the empty item, `fixedValueText` and every named station of the store
/// as "007 Name" with its key as data, sorted by text.
QComboBox *newStationSelector(DBMemory *store, const QString &fixedValueText);
/// A trend selector for the station under `stationKey`: the empty item and the station's
/// entries with their trend references as data, sorted by text; with `editable` it completes
/// typed text in any case. Empty for a station the store does not name.
QComboBox *newTrendSelector(DBMemory *store, const QString &stationKey, bool editable);
/// The decimals of the first entry of station `station`'s list that starts with `trendRef`; 0
/// when the store does not name the station or the entry has no decimals field.
int entryDecimals(DBMemory *store, int station, const QString &trendRef);
/// The station's entries whose text holds "<trendRef>|"; of several, the longest (the first of
/// equal length); "" when none does.
QString matchingEntry(const QStringList &entries, const QString &trendRef);
/// Takes the selector in a cell out of service before the table replaces or removes it: the
/// table deletes it only later, and until then it must neither show a popup nor call
/// `receiver` for a row that another selector now serves.
void retireSelector(QTableWidget *table, int row, int column, QObject *receiver);
/// Makes room for a selector placed in `column`: the column grows to the selector's width, and
/// its popup list to its longest entry, so that neither cuts a trend's name short.
void fitSelector(QTableWidget *table, int column, QComboBox *selector);
/// Why a typed value description cannot go into the configuration and export records (a
/// separator of theirs, a line break, a character outside Latin-1), naming the column; empty
/// when it can.
QString descriptionRefusal(const QString &text);
} // namespace trendtablecells
