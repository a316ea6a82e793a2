// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

/// The file names the station layer of a map reads from the server: the map pictures of the
/// map information and the files a TOF picture refers to.
namespace mappicturefiles {

/// A picture field of the map information as a file name: ".TOF" added when it has no ".",
/// upper-cased when `upperCase` (the stations' pictures; data-group pictures keep their case).
QString pictureFile(const QString &field, bool upperCase);

/// The files a TOF picture's text refers to, upper-cased, each once, in order of appearance:
/// on each line the first of the extensions .DVT, .DST, .DS, .BMP, .WMF, .EMF, .TXT, .HTML,
/// .SVG, .TOF decides; the name is what follows the line's last "=" (the whole line without
/// one) when that "=" stands before the extension, cut at a "#". Drawings (.WMF, .EMF) are
/// asked for as .SVG; a TOF name on a line that names a picture to open ("Naam=", "ACTION=")
/// is no file of this picture.
QStringList referencedFiles(const QByteArray &picture);

} // namespace mappicturefiles
