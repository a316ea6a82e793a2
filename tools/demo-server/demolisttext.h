// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

/// What the demo server's paged lists (alarms, events) share: the filter items of their
/// requests and the shortened stamps of their answers.
namespace demolisttext {

/// One item of a request's filter list: "key|value", a "!" before the key excludes.
struct FilterItem
{
    QString key;
    QString value;
    bool exclude = false;
};

QVector<FilterItem> filterItems(const QStringList &filter);
/// The value of the first item with the key; empty when there is none.
QString filterValue(const QVector<FilterItem> &items, const char *key);
/// The stamp as the server writes it after `previous`: only the parts from the first that
/// differs down to the seconds.
QString shortened(const QString &stamp, const QString &previous);

/// The page the paging items ask for, out of `total` matching lines.
struct PageSpan
{
    int start = 0;
    int end = 0; ///< one past the last line
};
PageSpan pageSpan(const QVector<FilterItem> &items, int total);

} // namespace demolisttext
