// Copyright (c) Vistrel developers
#include "trend/colorstylesheet.h"

#include <QStringList>

namespace {
// Stores a colour as style sheet text and reads it back from there. Alpha is not written, so a
// translucent colour returns opaque.
constexpr int components = 3;
constexpr int largestComponent = 255;
} // namespace

QString colorStyleSheet(const QColor &color)
{
    return QStringLiteral("* { background-color: rgb(%1,%2,%3) }")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}

QColor colorFromStyleSheet(const QString &styleSheet)
{
    const QString opening = QStringLiteral("rgb(");
    const int start = styleSheet.indexOf(opening);
    // Text must precede "rgb(", as the selector does in the sheets written above.
    if (start <= 0)
        return {};
    const QString rest = styleSheet.mid(start + opening.size());
    const int end = rest.indexOf(QLatin1Char(')'));
    if (end <= 0)
        return {};
    const QStringList parts = rest.left(end).split(QLatin1Char(','));
    if (parts.size() < components)
        return {};
    int rgb[components] = {};
    for (int i = 0; i < components; ++i) {
        // Trimming accepts "rgb(12, 0, 255)" as well.
        rgb[i] = parts.at(i).trimmed().toInt(nullptr, 10);
        // One component out of range, such as 256, rejects the whole colour instead of being
        // clamped.
        if (rgb[i] < 0 || rgb[i] > largestComponent)
            return {};
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}
