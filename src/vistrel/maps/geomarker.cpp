// Copyright (c) Vistrel developers
#include "maps/geomarker.h"

#include "data/dbmemory.h"
#include "geomap/geomappixmapobject.h"
#include "maps/mapsresources.h"
#include "pictures/svg/engine/svgrenderer.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Default Icon: the station picture above a black strip of three lamps.
constexpr int defaultWidth = 36;
constexpr int defaultHeight = 60;
// The parts fit together: the square picture of 36 covers rows 12 to 47, the strip rows 48 to 59,
// and three lamps of 12 fill the width.
constexpr int defaultPictureTop = 12;
constexpr int lampTop = 48;
constexpr int lampSide = 12;

// Status Icon: a connection symbol behind a status ball, type labels over the top.
constexpr int statusSide = 36;
// Leaves an even border around the ball: 4 + 28 + 4 = 36.
constexpr int ballInset = 4;
constexpr int ballSide = 28;
// Larger than the 36-pixel picture and starting at row -2, so the symbol is cut off at the top,
// right and bottom.
constexpr int activeSymbolSide = 42;
constexpr int activeSymbolTop = -2;
constexpr int labelWidth = 28;
constexpr int labelHeight = 12;

// Connection states of COMSTAT: 1 to 3 connected (Default Icon), 2 to 98 a line in use, 99
// and above standing by.
constexpr int connectedLast = 3;
// Overlaps the connected range: 2 and 3 light the connection lamp of the Default Icon and count as
// a line in use in the other two styles.
constexpr int activeFirst = 2;
constexpr int activeLast = 98;
constexpr int passive = 99;

// The Balloon Icon: a map pin whose body shows the station state and whose dot the line
// state. The root has no size or view box, so the drawing's bounds (28 x 62.77) make the
// picture 28 x 63 pixels.
constexpr char balloonTemplate[] =
    R"(<svg><path style="fill:#000000;fill-opacity:.4" d="M8.948,58.288 C8.948,55.814 11.187,53.808 13.948,53.808 C16.709,53.808 18.948,55.814 18.948,58.288 C18.948,60.762 16.709,62.768 13.948,62.768 C11.187,62.768 8.948,60.762 8.948,58.288 Z"/>)"
    R"(<path style="fill:#666" d="M0,24.63 C0,11.027 6.268,0 14,0 C21.732,0 28,11.027 28,24.63 C28,37.989 18,48.042 14,59.06 C10,48.042 0,37.989 0,24.63 Z"/>)"
    R"(<path style="fill:#fff" d="M1,24.463 C1,11.825 6.82,1.58 14,1.58 C21.18,1.58 27,11.825 27,24.463 C27,36.874 17.714,46.214 14,56.45 C10.286,46.214 1,36.874 1,24.463 Z"/>)"
    R"(<path style="fill:%brush%;fill-opacity:%brushOpacity%" d="M2,24.436 C2,12.779 7.372,3.33 14,3.33 C20.628,3.33 26,12.779 26,24.436 C26,35.884 17.428,44.499 14,53.94 C10.572,44.499 2,35.884 2,24.436 Z"/>)"
    R"(<path style="fill:#ffffff;fill-opacity:0.7" d="M14,5.73 C19.6,5.73 24.33,10.2 24.33,16.2 C24.33,19.6 23.2,22.2 21.4,24.07 C22.3,21.2 22.4,18.2 21.6,15.6 C20.3,10.9 16.4,7.6 11.07,7.4 C12,6.3 12.9,5.73 14,5.73 Z"/>)"
    R"(<path style="fill:%comstatus%;fill-opacity:1" d="M9.291727,18.589913 A5,5 0 0 1 19.291727,18.589913 A5,5 0 0 1 9.291727,18.589913 Z"/></svg>)";

const QColor balloonRed(255, 0, 0);
const QColor balloonBlue(0, 0, 255);
const QColor balloonGreen(0, 255, 0);
const QColor balloonYellow(255, 255, 0);
const QColor balloonGrey(190, 190, 190);

QPixmap scaledPicture(const char *resource, int width)
{
    return QPixmap(QLatin1String(resource)).scaledToWidth(width, Qt::FastTransformation);
}

void drawPicture(QPainter &painter, const char *resource, const QRect &target)
{
    // Scaling to the target's width keeps the proportions; drawing into the rectangle then
    // stretches the picture if its height still differs.
    painter.drawPixmap(target, scaledPicture(resource, target.width()));
}

QPixmap transparentPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

/// A status value text as a whole number; a decimal text counts by its whole part.
int wholeValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value;
    // Reached by texts such as "2.7", which toInt refuses and which count as 2; a text that is no
    // number gives 0.
    const double number = text.toDouble(&ok);
    return ok ? tofObject::truncated(number) : 0;
}
} // namespace

geoMarker::geoMarker(DBMemory *dbMemory, QObject *owner)
    : geoObject(owner)
    , m_dbMemory(dbMemory)
{
    setMapKind(MarkerMapKind);
}

geoMarker::~geoMarker()
{
    // The marker owns its map object. Deleting null does nothing, so a marker that was never drawn
    // needs no check.
    delete m_mapObject;
}

// The new style shows at the next initialize or refresh. It also changes what statusTags returns,
// so tags fetched earlier may no longer match the style.
void geoMarker::setIconStyle(int style)
{
    if (style >= DefaultIcon && style <= BalloonIcon)
        m_iconStyle = style;
}

void geoMarker::setCentered(bool on)
{
    m_centered = on;
    auto *object = qobject_cast<GeoMapPixmapObject *>(m_mapObject);
    if (!object)
        return;
    object->setOffset(on ? centringOffset() : QPoint());
}

QStringList geoMarker::statusTags() const
{
    // Padded with zeros to three digits: station 7 gives "COM.007.STAT" and "007.P1RUN".
    const QString number = QStringLiteral("%1").arg(m_stationNumber, 3, 10, QLatin1Char('0'));
    const QString com = QLatin1String("COM.") + number;
    QStringList tags{com + QLatin1String(".STAT"), com + QLatin1String(".ALTVTOT")};
    // Same condition as in readStatus, which reads these two values only for the styles that draw
    // them. Keep both in step, or a marker shows a value whose changes do not reach it.
    if (m_iconStyle != DefaultIcon)
        tags << com + QLatin1String(".STCOM") << com + QLatin1String(".RM");
    tags << number + QLatin1String(".P1RUN") << number + QLatin1String(".P2RUN");
    return tags;
}

geoMarker::Status geoMarker::readStatus(const QString &stationKey) const
{
    Status status;
    if (!m_dbMemory)
        return status;
    const StationEntry &entry = m_dbMemory->station(stationKey);
    // The entry counts only if its number is not 0 and equals the key read as a decimal number:
    // "007" matches station 7. A key that is no number reads as 0 and so never matches; all values
    // then stay 0.
    if (entry.numberValue() == 0 || stationKey.toInt(nullptr, 10) != entry.numberValue())
        return status;
    // Only a valid value counts; a missing or invalid one stays 0.
    const auto value = [this, &entry](const char *field, bool *valid) {
        *valid = false;
        // Two lookups: the field's reference leads to a tag, and the tag to its value. An empty
        // tag skips the second, so valid stays false.
        const QString tag = m_dbMemory->tagForTagRef(entry.fieldTag(QLatin1String(field)));
        return tag.isEmpty() ? QString() : m_dbMemory->getTagValue(tag, valid);
    };
    const auto whole = [&value](const char *field) {
        bool valid = false;
        const QString text = value(field, &valid);
        return valid ? wholeValue(text) : 0;
    };
    status.comstat = whole("COMSTAT");
    status.altvtot = whole("ALTVTOT");
    if (m_iconStyle != DefaultIcon) {
        status.stcom = whole("STCOM");
        status.rm = whole("RM");
    }
    for (const char *pump : {"P1RUN", "P2RUN"}) {
        bool valid = false;
        const QString text = value(pump, &valid);
        // Compared as a decimal number, so "0.5" counts as running, where wholeValue would make it
        // 0.
        if (valid && text.toDouble() > 0)
            ++status.runningPumps;
    }
    return status;
}

QPixmap geoMarker::defaultIcon(const Status &status, bool found) const
{
    // For an unknown station readStatus leaves every value at 0, which already turns all three
    // lamps neutral.
    Q_UNUSED(found)
    QPixmap pixmap = transparentPixmap(defaultWidth, defaultHeight);
    QPainter painter(&pixmap);
    drawPicture(painter, ":/ovzput", QRect(0, defaultPictureTop, defaultWidth, defaultWidth));
    // Painted before the lamps, which would otherwise be covered by it.
    painter.fillRect(QRect(0, lampTop, defaultWidth, defaultHeight - lampTop), Qt::black);
    const char *neutral = ":/statovz_neutral";
    const bool connected = status.comstat >= 1 && status.comstat <= connectedLast;
    const char *lamps[] = {connected ? ":/statovz_verbinding" : neutral,
                           status.altvtot >= 1 ? ":/statovz_storing" : neutral,
                           status.runningPumps >= 1 ? ":/statovz_active" : neutral};
    int x = 0;
    for (const char *lamp : lamps) {
        drawPicture(painter, lamp, QRect(x, lampTop, lampSide, lampSide));
        x += lampSide;
    }
    return pixmap;
}

QPixmap geoMarker::statusIcon(const Status &status, bool found, const QString &labels) const
{
    QPixmap pixmap = transparentPixmap(statusSide, statusSide);
    QPainter painter(&pixmap);
    const QRect ball(ballInset, ballInset, ballSide, ballSide);
    if (!found) {
        drawPicture(painter, ":/statovz_neutral", ball);
    } else {
        const QRect whole(0, 0, statusSide, statusSide);
        // The first match wins, so a communication value of 1 hides the line state: STCOM 1 with
        // COMSTAT 50 draws only the error symbol. The ball is painted afterwards and lies over the
        // symbol.
        if (status.stcom >= 1)
            drawPicture(painter, ":/statovz_connectionerror", whole);
        else if (status.comstat >= activeFirst && status.comstat <= activeLast)
            drawPicture(painter, ":/statovz_activeconnection",
                        QRect(0, activeSymbolTop, activeSymbolSide, activeSymbolSide));
        else if (status.comstat == passive)
            drawPicture(painter, ":/statovz_passiveconnection", whole);

        // An alarm total of 2 or more does not count as a failure in this style.
        const char *picture = ":/statovz_neutral";
        // Order is rank: an alarm total of 1 comes first, then the RM value, then the pumps. Total
        // 0, RM 1 and two running pumps give the picture for RM 1, not the one for pumps.
        if (status.altvtot == 1)
            picture = status.rm >= 2 ? ":/statovz_storing_norlosending" : ":/statovz_storing";
        else if (status.rm >= 2)
            picture = ":/Statovz_norlosending";
        else if (status.rm == 1)
            picture = ":/statovz_norloactive";
        else if (status.rm <= 0 && status.runningPumps >= 1)
            picture = ":/statovz_verbinding";
        drawPicture(painter, picture, ball);
    }
    if (!labels.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, labelWidth, labelHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, labels);
    }
    return pixmap;
}

QPixmap geoMarker::balloonIcon(const Status &status) const
{
    QColor body = balloonGrey;
    // Alarm outranks RM, and RM outranks the pumps. Unlike the Status Icon, a total of 2 or more
    // counts here: total 3 with RM 1 gives red.
    if (status.altvtot >= 1)
        body = balloonRed;
    else if (status.rm >= 1)
        body = balloonBlue;
    else if (status.runningPumps >= 1)
        body = balloonGreen;
    QColor dot = balloonGrey;
    // STCOM decides first; after that COMSTAT 50 gives green, 120 yellow, and 1 stays grey.
    if (status.stcom >= 1)
        dot = balloonRed;
    else if (status.comstat >= activeFirst && status.comstat <= activeLast)
        dot = balloonGreen;
    else if (status.comstat >= passive)
        dot = balloonYellow;

    QString text = QLatin1String(balloonTemplate);
    // QColor::name() gives "#rrggbb" without the alpha, hence the separate opacity field. The body
    // colours are opaque, so it becomes "1".
    text.replace(QLatin1String("%brushOpacity%"),
                 scaleText(float(body.alphaF())));
    text.replace(QLatin1String("%brush%"), body.name());
    text.replace(QLatin1String("%comstatus%"), dot.name());
    vsvg::QSvgRenderer renderer(text.toLatin1());
    const QSize size = renderer.defaultSize();
    // An empty size means there is nothing to render. The caller of statusPixmap then gets a
    // pointer that is not null but holds a null pixmap.
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

std::unique_ptr<QPixmap> geoMarker::statusPixmap(const QString &stationKey) const
{
    if (!m_dbMemory)
        return nullptr;
    // Comes first because the styles load their pictures by ":/" resource paths.
    mapsresources::init();
    const StationEntry &entry = m_dbMemory->station(stationKey);
    // The same test as in readStatus; if the two differed, a station could be drawn as found with
    // its values all 0.
    const bool found =
        entry.numberValue() != 0 && stationKey.toInt(nullptr, 10) == entry.numberValue();
    const Status status = readStatus(stationKey);
    switch (m_iconStyle) {
    case StatusIcon: {
        // Only this style writes text: the values of the station's properties, joined by blanks.
        const QStringList labels = entry.properties().values();
        return std::make_unique<QPixmap>(
            statusIcon(status, found, labels.join(QLatin1Char(' '))));
    }
    case BalloonIcon:
        return std::make_unique<QPixmap>(balloonIcon(status));
    default:
        return std::make_unique<QPixmap>(defaultIcon(status, found));
    }
}

QRectF geoMarker::boundingRect() const
{
    return QRectF(size(), size(), size(), size());
}

void geoMarker::initialize()
{
    // The key has no leading zeros: station 7 is looked up as "7", though its tags use "007".
    const std::unique_ptr<QPixmap> pixmap = statusPixmap(QString::number(m_stationNumber));
    if (!pixmap)
        return;
    // Half the size in whole pixels: the Default Icon, 36 x 60, gets (-18, -30), the balloon, 28 x
    // 63, gets (-14, -31). The balloon's middle, not its tip, is on the position.
    auto *object = new GeoMapPixmapObject(
        coordinate(), QPoint(-pixmap->width() / 2, -pixmap->height() / 2), *pixmap);
    if (!name().isEmpty())
        object->setObjectName(name());
    // The old object goes only once its successor exists; without a data store the early return
    // keeps it.
    delete m_mapObject;
    m_mapObject = object;
}

void geoMarker::refresh()
{
    auto *object = qobject_cast<GeoMapPixmapObject *>(m_mapObject);
    if (!object)
        return;
    // Only the picture changes; the offset stays as initialize or setCentered left it.
    if (const std::unique_ptr<QPixmap> pixmap = statusPixmap(QString::number(m_stationNumber)))
        object->setPixmap(*pixmap);
}

QString geoMarker::toText() const
{
    // Replaces the general block, so corners, text, colours and actions are not written for a
    // marker. GEOXC is the latitude.
    return blockLine("MARKER", false) +
           keyLine("GEOXC", coordinateText(coordinate().latitude())) +
           keyLine("GEOYC", coordinateText(coordinate().longitude())) +
           keyLine("LAYER", QString::number(blockLayer)) +
           keyLine("SCHAAL", scaleText(scale)) +
           blockLine("MARKER", true);
}
