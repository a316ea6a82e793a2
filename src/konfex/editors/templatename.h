// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// How the station editors match a station's TEMPLATE with the server's template names: the
/// list offers names without their extension ("GEMAAL"), while a station may store the file's
/// name ("GEMAAL.CSV", "gemaal.csv"); case and extension do not tell templates apart.
namespace templatename {

/// The name without its extension: cut before the last "." unless that dot comes first.
QString stem(const QString &name);
/// Whether the list entry `entry` is the template the station's `stored` name selects.
bool selects(const QString &stored, const QString &entry);
/// Whether two stored names select the same template.
bool same(const QString &first, const QString &second);

} // namespace templatename
