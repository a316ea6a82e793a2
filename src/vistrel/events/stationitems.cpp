// Copyright (c) Vistrel developers
#include "events/stationitems.h"

#include "data/stationentry.h"

#include <QComboBox>

namespace stationitems {

namespace {
// Turns stations into combo box texts and back: numbered puts the padded reference number in front
// of a name, and bareName takes it off again.
constexpr int referenceDigits = 3;
constexpr int decimalDigits = 10;
} // namespace

QString numbered(int referenceNumber, const QString &name)
{
    return QStringLiteral("%1 ").arg(referenceNumber, referenceDigits, decimalDigits,
                                     QLatin1Char('0')) +
           name;
}

void fill(QComboBox *combo, const QMap<QString, StationEntry> &stations)
{
    combo->clear();
    combo->addItem(QString());
    for (const StationEntry &entry : stations) {
        // Only numbered entries carry the bare name as item data; the others show it as their
        // text.
        if (entry.referenceNumber() > 0)
            combo->addItem(numbered(entry.referenceNumber(), entry.name()), entry.name());
        else
            combo->addItem(entry.name());
    }
    combo->setCurrentIndex(0);
    // Zero padding makes the text order follow the numbers: "007" comes before "012". The empty
    // entry sorts to the top.
    combo->model()->sort(0);
}

QString bareName(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    bool isNumber = false;
    if (blank > 0)
        text.left(blank).toInt(&isNumber, decimalDigits);
    return isNumber ? text.mid(blank + 1) : text;
}

void chooseText(QComboBox *combo, const QString &text)
{
    int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown text is added at the end, so the choice always succeeds.
    if (item < 0) {
        combo->addItem(text);
        item = combo->count() - 1;
    }
    combo->setCurrentIndex(item);
}

} // namespace stationitems
