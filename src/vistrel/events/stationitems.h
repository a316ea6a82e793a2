// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

class QComboBox;
class StationEntry;

/// The station choice of the older event windows: an empty item, then each station as its
/// reference number in three digits, a blank and its name, with the bare name under the user
/// role (by its name alone, without data, when it has no reference number), sorted by text.
namespace stationitems {

void fill(QComboBox *combo, const QMap<QString, StationEntry> &stations);
/// "007 Gemaal": the reference number in three digits, a blank and the name.
QString numbered(int referenceNumber, const QString &name);
/// The name after a leading number and blank ("007 Gemaal" -> "Gemaal"); other texts whole.
QString bareName(const QString &text);
/// Makes the item with exactly the text current, appending it (without data) when missing.
void chooseText(QComboBox *combo, const QString &text);

} // namespace stationitems
