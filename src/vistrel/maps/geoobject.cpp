// Copyright (c) Vistrel developers
#include "maps/geoobject.h"

#include <QDataStream>

#include <cmath>

namespace {
// Six decimals of a degree of latitude are about 11 centimetres on the ground.
constexpr int coordinateDecimals = 6;
// Significant digits, not decimals: 1.25 is written as "1.25", 1234567 as "1.23457e+06".
constexpr int scaleDigits = 6;
} // namespace

geoObject::geoObject(QObject *owner)
    : tofObject(nullptr)
{
    this->owner = owner;
}

geoObject::~geoObject() = default;

void geoObject::initialize()
{
    // Forgets the object without deleting it; a subclass that owns its object frees it itself.
    m_mapObject = nullptr;
}

GeoMapObject *geoObject::mapObject()
{
    // Built on first use. If initialize leaves the pointer null, the next call tries again.
    if (!m_mapObject)
        initialize();
    return m_mapObject;
}

void geoObject::setMapObject(GeoMapObject *object)
{
    m_mapObject = object;
}

void geoObject::write(QDataStream &stream) const
{
    // Raw bytes without a length in front; characters outside Latin-1 are lost.
    const QByteArray bytes = toText().toLatin1();
    stream.writeRawData(bytes.constData(), bytes.size());
}

void geoObject::setScale(float scale)
{
    this->scale = scale;
}

QString geoObject::keyLine(const char *key, const QString &value)
{
    return QLatin1String("   ") + QLatin1String(key) + QLatin1Char('=') + value +
           QLatin1String("\r\n");
}

QString geoObject::coordinateText(double degrees)
{
    return QString::number(degrees, 'f', coordinateDecimals);
}

QString geoObject::scaleText(float scale)
{
    return QString::number(double(scale), 'g', scaleDigits);
}

QString geoObject::colorText(const QColor &color)
{
    // The alpha is not written: opaque and half-transparent red both give "255,0,0".
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString geoObject::blockLine(const char *name, bool closing)
{
    // The closing line has a backslash, as in "<\MARKER>", and both end in CR LF.
    return (closing ? QLatin1String("<\\") : QLatin1String("<")) + QLatin1String(name) +
           QLatin1String(">\r\n");
}

QString geoObject::toText() const
{
    // Rounded to whole numbers; a value that is no number is written as 0.
    const auto whole = [](float value) {
        // Rounding comes before the cut to a whole number: 2.7 gives 3, and -2.5 gives -3.
        return QString::number(truncated(std::round(double(value))));
    };
    QString block = keyLine("XL", whole(xl)) + keyLine("YL", whole(yl)) + keyLine("XR", whole(xr)) +
                    keyLine("YR", whole(yr)) +
                    keyLine("GEOXC", coordinateText(m_coordinate.latitude())) +
                    keyLine("GEOYC", coordinateText(m_coordinate.longitude())) +
                    keyLine("SCHAAL", scaleText(scale)) +
                    keyLine("TEKST", text);
    // Fixed lines: readers expect them, whatever the object's own colours.
    block += keyLine("ACHTERGROND", QStringLiteral("0,0,0")) +
             keyLine("VULKLEUR", QStringLiteral("192,192,192")) +
             keyLine("VULSTIJL", QStringLiteral("1")) + keyLine("LAYER", QStringLiteral("0"));
    // One line for each action, in list order; empty ones are skipped.
    for (const QString &action : actions) {
        if (!action.isEmpty())
            block += keyLine("ACTION", action);
    }
    return block;
}
