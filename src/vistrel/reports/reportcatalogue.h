// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// The report templates the server offers and the report items of each station, read from
/// answers 150 and 199; the template window shows them in its layout combos and lists.
class ReportCatalogue
{
public:
    /// One entry of a layout combo: the text shown and the template's file name.
    struct Layout
    {
        QString text;
        QString fileName;
    };
    /// The templates per tab, in the order of the answer.
    struct Layouts
    {
        QVector<Layout> predefined;
        QVector<Layout> multiStation;
        QVector<Layout> region;
        QVector<Layout> freeSelection;
    };

    /// Splits a template file name (without extension) into its parts by the first of six
    /// name patterns that matches the whole name; false when none does (all outputs empty).
    static bool classifyTemplateName(const QString &name, QString &prefix, QString &title,
                                     QString &kind, QString &language, QString &number);
    /// The prefix of a layout text "title (prefix)"; empty for a title alone.
    static QString layoutPrefix(const QString &layoutText);
    /// The templates of a "|"-separated list of file names; names that classify as nothing are
    /// left out.
    static Layouts readLayoutList(const QString &text);

    /// Reads ";"-separated station records "key|prefix|code|name|code|name...". The items of
    /// each station are replaced; prefixes, codes and names are added or overwritten.
    void readStationTemplates(const QString &text);

    QString templatePrefix(const QString &stationKey) const
    {
        return m_prefixes.value(stationKey);
    }
    const QMap<QString, QString> &templatePrefixes() const { return m_prefixes; }
    /// The report item names of the station in record order (empty names and repeats kept).
    QStringList items(const QString &stationKey) const { return m_items.value(stationKey); }
    /// The item code of key + "_" + name; empty when unknown.
    QString itemCode(const QString &stationKey, const QString &name) const;
    bool hasItemCode(const QString &stationKey, const QString &name) const;
    /// The item name of key + "_" + code; null when unknown.
    QString itemName(const QString &stationKey, const QString &code) const;
    bool hasItemName(const QString &stationKey, const QString &code) const;

private:
    QMap<QString, QString> m_prefixes;
    QMap<QString, QStringList> m_items;
    QMap<QString, QString> m_itemCodes;
    QMap<QString, QString> m_itemNames;
};
