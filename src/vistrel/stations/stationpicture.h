// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// One entry of a station's picture list read as a picture to open. The list holds two forms:
/// "file|title" from the station records of the tree reply, and "title,path line#station" for
/// the pictures that the reply's path lines give a station.
struct StationPicture
{
    /// What `OpenPicture` takes: the picture name in upper case, "#" and the station number.
    /// Empty when the entry cannot be read.
    QString key;
    QString title;

    bool isValid() const { return !key.isEmpty(); }
    /// The form the tree stores for a picture that a path line gives a station.
    static QString pathEntry(const QString &title, const QString &line, int station);
    static StationPicture fromEntry(const QString &entry, int station);
};
