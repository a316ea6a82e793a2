// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>

class QByteArray;
class QDateTime;

/// The texts the analysis player sends and the files a picture or analysis refers to.
namespace analysisrequests {

/// The history request (218): "begin;end;tag;tag..." with "yyyyMMddhhmmss" stamps, Latin-1.
QByteArray historyRequest(const QDateTime &begin, const QDateTime &end, const QStringList &tags);
/// The alarm request (325): "BeginDate|stamp", "EndDate|stamp", then "LokRef|n" per station.
QStringList alarmRequest(const QDateTime &begin, const QDateTime &end, const QStringList &stations);
/// The files a picture or analysis text names (tables, images, pictures), upper case, once
/// each: metafiles are asked for as SVG, a TOF name loses its "#" suffix, and a line naming a
/// tag ("Naam=") is no picture reference.
QStringList referencedFiles(const QByteArray &text);

} // namespace analysisrequests
