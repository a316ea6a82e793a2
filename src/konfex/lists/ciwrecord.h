// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <array>

// Every field of a CIW record, in the order of its CSV line: (getter, setter suffix).
#define KONFEX_CIW_RECORD_FIELDS(X)                                                            \
    X(recordNr, RecordNr) X(rtuRef, RtuRef) X(overflowNr, OverflowNr) X(community, Community)  \
    X(area, Area) X(measureLocation, MeasureLocation) X(rdX, RdX) X(rdY, RdY)                  \
    X(thresholdHeight, ThresholdHeight) X(thresholdWidth, ThresholdWidth)                      \
    X(coefficient, Coefficient) X(measureParameter, MeasureParameter)                          \
    X(equipmentNr, EquipmentNr)

/// One overflow measuring point of the server's CIW list, every field a text: the unit of the
/// CIW CSV line, of the list the server sends and of the one the CIW editor enrols. A value type.
class CiwRecord
{
public:
    enum class Field {
#define KONFEX_CIW_FIELD_ENUM(getter, suffix) suffix,
        KONFEX_CIW_RECORD_FIELDS(KONFEX_CIW_FIELD_ENUM)
#undef KONFEX_CIW_FIELD_ENUM
            FieldCount
    };
    static constexpr int fieldCount = int(Field::FieldCount);

#define KONFEX_CIW_FIELD_ACCESS(getter, suffix)                                                \
    const QString &getter() const { return m_fields[size_t(Field::suffix)]; }                  \
    void set##suffix(const QString &value) { m_fields[size_t(Field::suffix)] = value; }
    KONFEX_CIW_RECORD_FIELDS(KONFEX_CIW_FIELD_ACCESS)
#undef KONFEX_CIW_FIELD_ACCESS

    const QString &field(int index) const { return m_fields[size_t(index)]; }
    void setField(int index, const QString &value) { m_fields[size_t(index)] = value; }
    /// Sets a field as typed or loaded: a number without the blanks around it, as its check
    /// reads it and as it is sent.
    void setTypedField(int index, const QString &value);

    void clear();
    void assign(const CiwRecord &other) { *this = other; }
    /// Every field equal as exact, case-sensitive text.
    bool operator==(const CiwRecord &other) const { return m_fields == other.m_fields; }
    bool operator!=(const CiwRecord &other) const { return !(*this == other); }
    /// True when every field after the record number is empty.
    bool isEmptyRow() const;

    /// The CIW CSV line: the 13 fields joined by ",", a field holding "," or ";" in double
    /// quotes, ending in CR LF. The line has no escape, so a field holding a double quote is
    /// refused: the result is empty and errorMessage names the column.
    QString toCsvLine(QString *errorMessage = nullptr) const;
    /// Why a field that differs from `held` (every field when it is null) cannot be sent, naming
    /// the column; empty when all can. Coordinates, threshold sizes and the coefficient must read
    /// as numbers; no field may hold a line break or a character outside Latin-1.
    QString typedProblem(const CiwRecord *held) const;
    /// What each field may hold, in field order, named by its caption.
    static const QVector<fieldcheck::Rule> &rules();
    /// Fills the record from one CIW CSV line; a line of other than 13 fields leaves it as it was.
    /// True when the line had 13 fields.
    bool fromCsvLine(const QString &line);

    /// The caption of field index (the CSV header's texts, untranslated; "TRESHOLD" as spelled).
    static const char *caption(int index);
    /// The CIW list as the server sends it (Latin-1 lines separated by CR LF, or LF): records
    /// by record number; lines of 2 characters or fewer are skipped, a line that does not read
    /// and one whose record number is no number go under 0, negative numbers are dropped, a
    /// later line of one number replaces the earlier.
    static QMap<int, CiwRecord> readServerList(const QString &text);

private:
    std::array<QString, fieldCount> m_fields;
};
