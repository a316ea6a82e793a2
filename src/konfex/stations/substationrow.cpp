// Copyright (c) Vistrel developers
#include "stations/substationrow.h"

#include <QStringList>

namespace {
constexpr int shortestRow = 5;
}

SubStationRow SubStationRow::fromText(const QString &text)
{
    SubStationRow row;
    const QStringList fields = text.split(QLatin1Char('|'));
    // The server writes whole rows; four fields or fewer are no row. A fifth-field row lacks only
    // its object id, which then counts as empty.
    if (fields.size() < shortestRow)
        return row;
    for (int field = 0; field < FieldCount && field < fields.size(); ++field)
        row.setText(field, fields.at(field));
    row.m_further = fields.mid(FieldCount);
    return row;
}

QString SubStationRow::toText() const
{
    QStringList texts;
    for (const QString &text : m_texts)
        texts.append(text);
    texts += m_further;
    return texts.join(QLatin1Char('|'));
}
