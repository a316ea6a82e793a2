// Copyright (c) Vistrel developers
#include "lists/filterlist.h"

#include "lists/logging.h"

namespace {
// Builds the items in the order of the calls, each call returning the list itself so that calls
// can be chained. Values given to add are trimmed and checked for this separator, whereas append
// takes its items as they are.
const QChar separator = QLatin1Char('|');
} // namespace

FilterList &FilterList::add(const char *key, const QString &value, bool exclude)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return *this;
    if (trimmed.contains(separator)) {
        qCWarning(lcLists) << "filter" << key << "left out: its value holds the separator";
        return *this;
    }
    m_items.append((exclude ? QLatin1String("!") : QLatin1String()) + QLatin1String(key) +
                   separator + trimmed);
    return *this;
}

FilterList &FilterList::addPath(const char *key, const QString &path, bool exclude)
{
    // Works on a copy, since replace changes the string in place, and before add, which would
    // leave out a path still holding "|". Excluding "A|B" under key "K" gives "!K|A;B".
    QString value = path;
    return add(key, value.replace(separator, QLatin1Char(';')), exclude);
}

FilterList &FilterList::addPaging(int pageSize, int startLine, bool all)
{
    if (all || pageSize < 1) {
        m_items << QStringLiteral("PageSize|-1") << QStringLiteral("StartLine|0");
        return *this;
    }
    m_items << QStringLiteral("PageSize|%1").arg(pageSize)
            << QStringLiteral("StartLine|%1").arg(startLine);
    return *this;
}

FilterList &FilterList::addSort(const char *key, bool ascending)
{
    m_items << QLatin1String("SortBy|") + QLatin1String(key)
            << (ascending ? QStringLiteral("Sort|Ascending") : QStringLiteral("Sort|Descending"));
    return *this;
}

FilterList &FilterList::append(const QStringList &items)
{
    m_items.append(items);
    return *this;
}
