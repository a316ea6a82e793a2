// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <utility>
#include <vector>

/// Readers of the records' 8-bit list texts: pieces between separator characters, a time of day
/// and "key=value;" lists. The writer of the last is mapToKeyValueText() in recordtext.h.
namespace records {

/// The non-empty pieces of `text` between any of the characters in `separators`.
std::vector<std::string> splitText(const std::string &text, const std::string &separators);
/// Splits a record text at `separator`, keeping empty fields, into `fields`: 1 with at least
/// `fieldCount` fields, 0 with fewer, -1 for an empty text (the results of the record readers).
int splitRecordText(const QString &text, const QString &separator, int fieldCount,
                    QStringList &fields);
/// "hh:mm" as minutes after midnight; 0 with fewer than two pieces. No range check.
int timeTextToMinutes(const std::string &text);
/// The "key=value" pieces of a ";" text in text order, repeats kept; pieces without "=" skipped.
std::vector<std::pair<std::string, std::string>> parseKeyValueList(const std::string &text);
/// As parseKeyValueList(), one value per key: a later piece wins.
std::map<std::string, std::string> parseKeyValueMap(const std::string &text);

} // namespace records
