// Copyright (c) Vistrel developers
#include "demolisttext.h"

namespace demolisttext {

namespace {
// The cuts in shortened count back from this length; a stamp of another length goes out whole.
constexpr int stampLength = 14;
} // namespace

QVector<FilterItem> filterItems(const QStringList &filter)
{
    QVector<FilterItem> items;
    for (const QString &text : filter) {
        // Only the first bar splits, so a value may hold more: "!Type|a|b" gives the key Type, the
        // value a|b and exclude set.
        const int bar = text.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        FilterItem item;
        item.exclude = text.startsWith(QLatin1Char('!'));
        item.key = text.mid(item.exclude ? 1 : 0, bar - (item.exclude ? 1 : 0));
        item.value = text.mid(bar + 1);
        items.append(item);
    }
    return items;
}

QString filterValue(const QVector<FilterItem> &items, const char *key)
{
    for (const FilterItem &item : items) {
        if (item.key == QLatin1String(key))
            return item.value;
    }
    return {};
}

QString shortened(const QString &stamp, const QString &previous)
{
    if (previous.size() != stampLength || stamp.size() != stampLength)
        return stamp;
    int same = 0;
    while (same < stampLength && stamp.at(same) == previous.at(same))
        ++same;
    // Cuts fall between two-digit parts, so a part goes whole even when one digit differs:
    // 20240101120000 after 20240101115959 shares 9 digits and gives 120000. Equal stamps still
    // give the last two digits.
    for (const int kept : {2, 4, 6, 8, 10}) {
        if (stampLength - kept <= same)
            return stamp.right(kept);
    }
    return stamp;
}

PageSpan pageSpan(const QVector<FilterItem> &items, int total)
{
    bool sized = false;
    const int pageSize = filterValue(items, "PageSize").toInt(&sized);
    if (!sized || pageSize < 1)
        return {0, total};
    int start = filterValue(items, "StartLine").toInt();
    // A start past the end falls back to the last page: 25 lines, size 10 and start 30 give 20 to
    // 25.
    if (start >= total)
        start = total > 0 ? (total - 1) / pageSize * pageSize : 0;
    start = qMax(0, start);
    return {start, qMin(total, start + pageSize)};
}

} // namespace demolisttext
