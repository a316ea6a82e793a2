// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

/// The rules of the user records' text form that both programs' records share: the characters
/// each kind of field may hold, the privilege and automatic log-off fields, and the separators
/// that no field may hold (the text has no escape).
namespace usertext {

/// Letters, digits, white space and the printable characters "#" to "_" without ";", the
/// record's own separator: names, numbers, pictures, colours.
bool hasCommonCharacters(const QString &text);
/// Layer names joined with "|".
bool hasLayerCharacters(const QString &text);
bool hasEmailCharacters(const QString &text);
bool hasPasswordCharacters(const QString &text);
/// A two-letter code of a language Qt can name.
bool isKnownLanguage(const QString &code);
/// True when an item holds ";" or "|".
bool holdsSeparator(const QStringList &items);

/// "id|level|id|level...", ascending ids, ids of 0 and below left out.
QString privilegesText(const QMap<int, int> &privileges);
/// Adds the pairs of the text; ids of 0 and below and a last id without a level are dropped.
void readPrivileges(const QString &text, QMap<int, int> &privileges);

/// "minutes,1" or "minutes,0".
QString autoLogOffText(int minutes, bool afterLastAction);
/// 0 and false unless a comma stands after the minutes.
void readAutoLogOff(const QString &text, int &minutes, bool &afterLastAction);

} // namespace usertext
