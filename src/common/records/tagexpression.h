// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace records {

/// Appends `expression` to `result` with every tag reference ("@" and a name of letters, digits,
/// "#", "_", "." and ":") replaced by a variable name: the one `names` holds for that tag, or a
/// new "var1", "var2" ... that is added to `names`. The caller binds the variables to the tags'
/// values. An "@" directly after a reference keeps collecting one name ("@A@B" is tag AB).
/// Returns 1.
int rewriteTagExpression(const QString &expression, QString &result, QMap<QString, QString> &names);

using TextPair = std::pair<std::string, std::string>;

/// Stores each pair in `map` under its first text, a later pair replacing an earlier one; pairs
/// with an empty first text are skipped. Returns 1.
int pairsToMap(const std::vector<TextPair> &pairs, std::map<std::string, TextPair> &map);

} // namespace records
