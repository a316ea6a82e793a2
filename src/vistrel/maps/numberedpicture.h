// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// The file name value of a station object in map and analysis files: the picture file with its
/// extension and, when the object carries a station number, "#" and that number
/// ("Gemaal.tof#12"). A picture name may hold "#" itself ("a#b.tof#0" is the file "a#b.tof").
namespace numberedpicture {

struct NameAndNumber
{
    QString file;
    int number = 0; ///< 0 when the value names none; never negative
};

/// Splits a value where the writer joined it: at the last "#" after its first character,
/// unless what follows holds a "." (then the "#" belongs to the file name, whose extension
/// always follows it).
NameAndNumber split(const QString &value);
/// The value for a file and a number: "#number" only when the number is above 0, since a
/// name with "#" in it still splits where it was joined.
QString joined(const QString &file, int number);

} // namespace numberedpicture
