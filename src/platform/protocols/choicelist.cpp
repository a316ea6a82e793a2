// Copyright (c) Vistrel developers
#include "protocols/choicelist.h"

#include <QStringList>

namespace protocols {

// Splits the text into items and each item into code and text, keeping order and duplicates:
// "1|On;Off" gives 1/On and Off/Off.
QVector<Choice> parseChoices(const QString &value)
{
    QVector<Choice> choices;
    const QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const int bar = item.indexOf(QLatin1Char('|'));
        // "|5" has its bar at 0, so the whole item serves as both.
        Choice choice = bar > 0 ? Choice{item.left(bar), item.mid(bar + 1)} : Choice{item, item};
        if (!choice.text.isEmpty())
            choices.append(choice);
    }
    return choices;
}

} // namespace protocols
