// Copyright (c) Vistrel developers
#include "reporttable.h"

#include "core/xmlnesting.h"

#include <QDomDocument>
#include <QHash>
#include <QMap>

namespace {

const QString rowTag = QStringLiteral("row");
const QString countTag = QStringLiteral("al_count");

/// The first element of that name below `parent`, in document order; null when there is none.
QDomElement firstDescendant(const QDomElement &parent, const QString &name)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == name)
            return child;
        const QDomElement below = firstDescendant(child, name);
        if (!below.isNull())
            return below;
    }
    return {};
}

QString columnText(const QDomElement &row, const QString &name)
{
    return firstDescendant(row, name).text();
}

int countOf(const QDomElement &row, const QString &name)
{
    bool ok = false;
    const int count = columnText(row, name).toInt(&ok, 10);
    return ok ? count : 0;
}

/// The "row" elements of the document in document order.
QVector<QDomElement> rowsOf(const QDomDocument &document)
{
    QVector<QDomElement> rows;
    const QDomNodeList nodes = document.elementsByTagName(rowTag);
    rows.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        rows.append(nodes.item(i).toElement());
    return rows;
}

} // namespace

ReportTable ReportTable::read(const QString &xml, const Columns &columns)
{
    ReportTable table;
    QDomDocument document;
    if (!isReadableXml(xml) || !document.setContent(xml))
        return table;
    const QVector<QDomElement> rows = rowsOf(document);

    // First pass: the keys and the categories. Categories are told apart ignoring case, so the
    // first spelling of a group stands for all of them.
    QMap<QString, int> keyOrder;
    QHash<QString, int> foldedCategories;
    for (const QDomElement &row : rows) {
        if (!row.hasChildNodes())
            continue;
        const QString key = columnText(row, columns.key);
        const QString category = columnText(row, columns.category);
        if (!key.isEmpty())
            keyOrder.insert(key, 0);
        if (!category.isEmpty() && !foldedCategories.contains(category.toCaseFolded())) {
            foldedCategories.insert(category.toCaseFolded(), table.m_categories.size());
            table.m_categories.append(category);
        }
    }

    int keyIndex = 0;
    for (auto it = keyOrder.begin(); it != keyOrder.end(); ++it, ++keyIndex) {
        it.value() = keyIndex;
        table.m_keys.append(it.key());
    }
    table.m_values.fill(QVector<double>(table.m_categories.size(), 0.0), table.m_keys.size());
    const bool withReferences = !columns.reference.isEmpty();
    if (withReferences)
        table.m_references = QVector<QString>(table.m_keys.size()).toList();

    // Second pass: the counts. Here a category must match exactly, letters and case; a row in
    // another spelling of a known group changes nothing.
    QHash<QString, int> exactCategories;
    for (int i = 0; i < table.m_categories.size(); ++i)
        exactCategories.insert(table.m_categories.at(i), i);
    for (const QDomElement &row : rows) {
        const auto key = keyOrder.constFind(columnText(row, columns.key));
        if (key == keyOrder.constEnd())
            continue;
        if (withReferences)
            table.m_references[key.value()] = columnText(row, columns.reference);
        const auto category = exactCategories.constFind(columnText(row, columns.category));
        if (category == exactCategories.constEnd())
            continue;
        table.m_values[key.value()][category.value()] = countOf(row, countTag);
    }
    return table;
}
