// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The names of stored analyses: "stored\" + group path + "_" + name + ".ana", where the group
/// path's levels are separated by "|", written "{}" in the file name.
namespace analysisfilenames {

/// The file name a save under the group and name gets; the name is cut at its first ".".
QString compose(const QString &group, QString name);
/// The name as operators read it: no folder, no extension, "{}" shown as "|".
QString displayName(const QString &fileName);
/// The group ("Main" for none, "|" between levels) and the name of a file name.
void split(const QString &fileName, QString &group, QString &name);
/// True for a name on the server's list that is a stored analysis.
bool isStoredAnalysis(const QString &name);
/// The group of the names without a group part, translated.
QString mainGroup();

} // namespace analysisfilenames
