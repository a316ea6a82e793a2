// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QVector>

namespace protocols {

/// One choice of an option value: the code a record stores and the text shown for it.
struct Choice
{
    QString code;
    QString text;
};

/// Reads a choice list: items separated by ";", empty ones skipped; "code|text" when the first
/// "|" is not the item's first character, else the item is both code and text. Items whose text
/// would be empty ("5|") are skipped.
QVector<Choice> parseChoices(const QString &value);

} // namespace protocols
