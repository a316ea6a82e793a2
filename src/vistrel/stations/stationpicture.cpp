// Copyright (c) Vistrel developers
#include "stations/stationpicture.h"

#include <QRegularExpression>

namespace {
// Turns entries of a station's picture list into a title and the key that opens the picture. The
// path form is tried first, then the form with a bar; an entry that fits neither keeps an empty
// key.
QString pictureKey(const QString &name, int station)
{
    return name.toUpper() + QLatin1Char('#') + QString::number(station);
}
} // namespace

QString StationPicture::pathEntry(const QString &title, const QString &line, int station)
{
    return title + QLatin1Char(',') + line + QLatin1Char('#') + QString::number(station);
}

StationPicture StationPicture::fromEntry(const QString &entry, int station)
{
    static const QRegularExpression pathForm(QStringLiteral("\\A([^,|]*),(.+)#\\d+\\z"));
    StationPicture picture;
    const QRegularExpressionMatch path = pathForm.match(entry);
    if (path.hasMatch()) {
        picture.title = path.captured(1);
        picture.key = pictureKey(path.captured(2), station);
        return picture;
    }
    const int bar = entry.indexOf(QLatin1Char('|'));
    // A bar at position 0 leaves no file name to build a key from.
    if (bar <= 0)
        return picture;
    picture.title = entry.mid(bar + 1);
    picture.key = pictureKey(entry.left(bar), station);
    return picture;
}
