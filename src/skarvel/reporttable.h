// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

/// The rows of one report answer arranged for a bar chart: one bar set per distinct key, in
/// ascending code-unit order of the keys, and the categories in the order they first appear
/// (letter case ignored). A later row for the same key and category replaces the earlier value.
class ReportTable
{
public:
    /// Which element of a row holds the key and which the category; the count is "al_count".
    struct Columns
    {
        Columns(const QString &key, const QString &category, const QString &reference = {})
            : key(key)
            , category(category)
            , reference(reference)
        {}
        QString key;
        QString category;
        QString reference; ///< kept per key when not empty (the last row's text wins)
    };

    /// Reads the "row" elements of the XML wherever they stand; XML that does not parse, or
    /// nests more than 256 elements deep, has no rows. A missing element reads as an empty
    /// text, a count that is no integer as 0.
    static ReportTable read(const QString &xml, const Columns &columns);

    const QStringList &keys() const { return m_keys; }
    const QStringList &categories() const { return m_categories; }
    /// One value per category for the key at `keyIndex`.
    const QVector<double> &values(int keyIndex) const { return m_values.at(keyIndex); }
    /// The reference of the key at `keyIndex`; empty when none was asked for.
    QString reference(int keyIndex) const { return m_references.value(keyIndex); }

private:
    QStringList m_keys;
    QStringList m_categories;
    QVector<QVector<double>> m_values;
    QStringList m_references;
};
