// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class ConfigTag;

namespace konfex {

/// The 59 columns of the tag configuration editor: which field of a tag configuration each
/// shows, and how a tag becomes cell texts and cell texts become a tag again. Texts are
/// translated in the editor's context.
class TagColumns
{
    Q_DECLARE_TR_FUNCTIONS(ConfigTagEditor)
public:
    enum Column {
        RtuName, Description, Item, SubItem, RtuAddress, RawRtuValue, HmiValue, Unit, RtuMin,
        RtuMax, HmiMin, HmiMax, Decimals, HgrValue, AlarmPriority, AlarmPolarity, LocalAlarm,
        CentralAlarm, AlarmPrintRtuA, AlarmPrintRtuB, AlarmPrintRtuC, RtuLabel, Setpoint,
        DatadrumAddress, HoursDaySegment, ReportDaySegment, DayReport, WeekReport, MonthReport,
        YearReport, SumDivide, ReportNr, AlarmCode, VisibleInReport, LocalEvent, CentralEvent,
        TgW5, TgW6, TgW7, ReferenceAddress, BorderMin, BorderMax, FluctMax, RefRtu, RefItem,
        RefSubItem, RefFluct, AlarmType, DataType, DecisionHkv, Digital0, Digital1, WvkAddress,
        WvkMin, WvkMax, DataType2, DataDescription, Extra1, Extra2, ColumnCount
    };

    /// The untranslated header of a column (two columns share "DATA TYPE").
    static QString header(int column);
    static QStringList translatedHeaders();

    /// One text per column: numbers in fixed notation with the tag's DECIMALS digits, or in full
    /// where those digits would round them. CENTRAL ALARM shows the document's one alarm flag
    /// ("1" or "0"), whichever field set it.
    static QStringList cells(const ConfigTag &tag);
    /// Whether the station document carries the column's field; the others are shown only,
    /// since the server never gets them.
    static bool isCarried(int column);
    /// The tool tip of a field shown only because the document cannot carry it.
    static QString notCarriedReason();
    /// Reads the cells (missing ones count as empty) into the tag; fields without a column, and
    /// with `carriedOnly` (a tag the server holds) those of columns the document does not
    /// carry, keep their values. Numbers that do not read as numbers become 0. A typed number is
    /// read without the blanks around it; a cell that still holds the text of `held` (the row's
    /// cells as the server's tag filled them) is read as it stands, so that a stored value
    /// nobody touched comes back unchanged.
    static void read(const QStringList &cells, ConfigTag &tag, bool carriedOnly = false,
                     const QStringList &held = {});
    /// A range value as a cell shows it: with the DECIMALS digits, or in full where those
    /// would round it.
    static QString rangeText(double value, int decimals);
    /// A range cell's value; 0 when its text is no number.
    static double rangeValue(const QString &text);
    /// Sets the document's one alarm flag: on keeps the tag's alarm kind (or makes it an alarm),
    /// off clears every field that would set it again.
    static void setAlarm(bool on, ConfigTag &tag);
    /// What each column may hold, in column order, named by its translated header: the editor
    /// and the properties dialog check every typed text by it before anything is sent.
    static const QVector<fieldcheck::Rule> &rules();
};

} // namespace konfex
