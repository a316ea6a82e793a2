// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// The filter list of a paged list request: items of a key and a value joined by "|", a "!"
/// before the key to exclude what matches. The items have no escape, so no value may hold "|":
/// a group path, shown with "|", goes out with ";", and any other value that holds one is
/// left out (the list's fields refuse the character, so only a program fault sends one).
class FilterList
{
public:
    /// The trimmed value under the key; nothing for an empty value.
    FilterList &add(const char *key, const QString &value, bool exclude = false);
    /// The same for a group path, its "|" sent as ";".
    FilterList &addPath(const char *key, const QString &path, bool exclude = false);
    /// One page ("PageSize|" and "StartLine|"); everything when `all` or without a page size.
    FilterList &addPaging(int pageSize, int startLine, bool all);
    /// "SortBy|" with the column key, then "Sort|Ascending" or "Sort|Descending".
    FilterList &addSort(const char *key, bool ascending);
    FilterList &append(const QStringList &items);

    const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
};
