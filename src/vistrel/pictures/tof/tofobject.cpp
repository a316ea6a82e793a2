// Copyright (c) Vistrel developers
#include "pictures/tof/tofobject.h"

#include "core/saturated.h"
#include "pictures/tof/tofampere.h"
#include "pictures/tof/tofbutton.h"
#include "pictures/tof/tofcircle.h"
#include "pictures/tof/tofellipse.h"
#include "pictures/tof/tofemfwmf.h"
#include "pictures/tof/tofgauge.h"
#include "pictures/tof/tofgraph.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofhtml.h"
#include "pictures/tof/tofline.h"
#include "pictures/tof/tofmeter.h"
#include "pictures/tof/tofpoly.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tof/tofroundrect.h"
#include "pictures/tof/toftext.h"

#include <QEventLoop>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Holds what picture objects of different kinds share: copying, value formatting, the choice of
// colours and brushes, pixmaps, hover effects and notices of destruction. Live results are stored
// in the object's fields and read back when it paints: setValueText fills the value text, and
// currentColors picks from the table colours that setUnknownColors and resetDynamicState also
// write. Cloning chooses the class by the kind code, then leaves the fields to copyCommonFields or
// to the class's own copyFrom. A kind that keeps settings among its actions takes them out with
// takeSettings.
constexpr int secondsPerHour = 3600;
constexpr int secondsPerMinute = 60;
constexpr int timeFieldWidth = 2;
// Digits beyond a double's precision only add zeros; a wild setting must not build a huge text.
constexpr int maxDecimals = 17;
// QColor::darker takes a percentage: 200 halves the brightness.
constexpr int darkerFactor = 200;
// The pens of the line style codes 2 to 5; every other code draws solid.
constexpr int firstDashedStyle = 2;
constexpr Qt::PenStyle dashedPens[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
// The brushes of the fill pattern codes 0 to 7; every other code fills solid.
constexpr Qt::BrushStyle patternBrushes[] = {
    Qt::NoBrush,          Qt::SolidPattern, Qt::BDiagPattern, Qt::CrossPattern,
    Qt::DiagCrossPattern, Qt::FDiagPattern, Qt::HorPattern,   Qt::VerPattern};
constexpr qreal hoverZoom = 1.1;
// The largest side of the pixmap an object is drawn on before it is scaled to the size asked.
constexpr int maxPixmapSide = 8192;

QPointF centreOf(const tofObject &object)
{
    return QPointF(object.xl + (object.xr - object.xl) * 0.5,
                   object.yl + (object.yr - object.yl) * 0.5);
}

// Whole seconds as hours, minutes and seconds: "3725" is 1 hour with 125 left, so "01:02:05". Text
// that is no number gives "00:00:00", and hours above 99 simply take more digits.
QString durationText(const QString &text)
{
    constexpr double maxSeconds = 9e15; // within qint64, far beyond any duration shown
    const double value = text.toDouble();
    // Converting a double outside the integer's range is undefined, so the value is clamped first.
    // Clamping lets not a number through, hence the separate test.
    const qint64 seconds =
        std::isfinite(value) ? qint64(std::clamp(value, -maxSeconds, maxSeconds)) : 0;
    const qint64 rest = seconds % secondsPerHour;
    const QChar zero = QLatin1Char('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / secondsPerHour, timeFieldWidth, 10, zero)
        .arg(rest / secondsPerMinute, timeFieldWidth, 10, zero)
        .arg(rest % secondsPerMinute, timeFieldWidth, 10, zero);
}

// A kind without data of its own is filled by the common fields alone.
template<class Kind>
tofObject *commonCopy(const tofObject &source)
{
    // The owner pointer is guarded, so it is null here when the window has already gone; the copy
    // then has no owner either.
    auto *copy = new Kind(source.owner.data());
    copy->copyCommonFields(source);
    return copy;
}

// A kind with data of its own copies it too; an object whose kind code names a class it is
// not an instance of gets the common fields.
template<class Kind>
tofObject *fullCopy(const tofObject &source)
{
    auto *copy = new Kind(source.owner.data());
    if (const auto *same = dynamic_cast<const Kind *>(&source))
        copy->copyFrom(*same);
    else
        copy->copyCommonFields(source);
    return copy;
}

} // namespace

tofObject::tofObject(QObject *owner)
    : owner(owner)
{}

tofObject::~tofObject()
{
    // A watcher may stop watching while it is told; work on a copy.
    const QVarLengthArray<PictureObjectWatcher *, 1> watchers = m_watchers;
    // Emptied before the calls, so a removeWatcher from inside one finds nothing left to remove.
    // The derived parts of the object are already destroyed by now, so a watcher may use the
    // pointer to identify the object but not as its former kind.
    m_watchers.clear();
    for (PictureObjectWatcher *watcher : watchers)
        watcher->pictureObjectDestroyed(this);
}

QRectF tofObject::boundingRect() const
{
    return QRectF(xl, yl, xr - xl, yr - yl);
}

void tofObject::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

QVariant tofObject::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged)
        return QVariant();
    // The scene is read back as a QObject pointer would be: handed on as one, it is copied and
    // freed without the type look-ups, under a lock, that its own pointer type costs.
    if (change == ItemSceneChange) {
        // The scene hands its own pointer type: read in place, it needs neither that type's
        // flags, looked up under a lock, nor a cast.
        QObject *const scene = value.userType() == qMetaTypeId<QGraphicsScene *>()
                                   ? *static_cast<QGraphicsScene *const *>(value.constData())
                                   : value.value<QGraphicsScene *>();
        return QVariant::fromValue(scene);
    }
    return QGraphicsItem::itemChange(change, value);
}

void tofObject::setValueText(const QString &text)
{
    // This test comes before the string table and character count tests, so plain text is stored
    // even for an object that has a table or no room for characters.
    if (alfanumeric == 1 && decimals == 0) {
        valueText = text;
        return;
    }
    if (hasStringTable || characters <= 0)
        return;
    // Only durations are cut to the character count: with 5 characters "01:02:05" becomes "01:02".
    // Numbers keep their full length.
    if (alfanumeric == 2) {
        valueText = durationText(text).left(characters);
        return;
    }
    // A picture's value texts mostly repeat the one before (every "0" of a fresh picture):
    // the text made last is shared instead of made again.
    struct Formatted
    {
        QString text;
        int decimals = -1;
        QString result;
    };
    // One memory per thread, so no lock is needed. Its first decimals value of -1 lies outside the
    // clamped range 0 to 17, which makes the first call format its text.
    static thread_local Formatted last;
    const int shownDecimals = std::clamp(decimals, 0, maxDecimals);
    if (shownDecimals != last.decimals || text != last.text) {
        // With 2 decimals "7.5" becomes "7.50"; text that is no number reads as 0 and becomes
        // "0.00".
        last.result = QString::number(text.toDouble(), 'f', shownDecimals);
        last.text = text;
        last.decimals = shownDecimals;
    }
    valueText = last.result;
}

// The static colours are overwritten, not set aside, so a later resetDynamicState copies purple
// into the table colours unless the caller has set them again. The blink colour stays as it was.
void tofObject::setUnknownColors()
{
    const QColor unknown(QStringLiteral("purple"));
    tableLineColor = unknown;
    tableFillColor = unknown;
    lineColor = unknown;
    fillColor = unknown;
}

void tofObject::currentColors(QColor &line, QColor &fill) const
{
    const tofObject *decider = this;
    // Only the direct parent is asked, not a group further out, and it decides as soon as it names
    // a table file.
    if (parentGroup && !parentGroup->colorTable.isEmpty())
        decider = parentGroup;
    // When the deciding group has no table in force, the member's own static colours are used, not
    // the group's.
    if (!decider->hasColorTable) {
        line = lineColor;
        fill = fillColor;
    } else if (decider->blink && decider->blinkPhase) {
        line = decider->tableBlinkColor;
        fill = decider->tableBlinkColor;
    } else {
        line = decider->tableLineColor;
        fill = decider->tableFillColor;
    }
}

void tofObject::penAndBrushStyle(Qt::PenStyle &pen, Qt::BrushStyle &brush) const
{
    // Codes come from outside, so the range is checked before the table is indexed: code 2 reads
    // entry 0, the dashes, and code 5 the last entry.
    const bool dashed =
        lineStyle >= firstDashedStyle && lineStyle < firstDashedStyle + int(std::size(dashedPens));
    pen = dashed ? dashedPens[lineStyle - firstDashedStyle] : Qt::SolidLine;
    const bool patterned = fillPattern >= 0 && fillPattern < int(std::size(patternBrushes));
    brush = patterned ? patternBrushes[fillPattern] : Qt::SolidPattern;
}

// The dark colour sits at the start of the axis and the plain colour at its end, so each case
// chooses which side is dark by the point it puts first. Unlisted codes, 8 among them, run from
// top to bottom.
QBrush tofObject::gradientBrush(const QColor &color, float x1, float y1, float x2, float y2) const
{
    const qreal middle = x1 + (x2 - x1) * 0.5;
    const qreal beyond = (y2 - y1) * 0.5; // diagonals end half a height outside the rectangle
    QLinearGradient shade;
    switch (gradient) {
    case 2:
        shade = QLinearGradient(middle, y2, middle, y1);
        break;
    case 3:
        // For a rectangle (0, 0)-(200, 100) the axis runs from (0, 150) to (200, -50), so the
        // lower left corner is already an eighth of the way to the plain colour.
        shade = QLinearGradient(x1, y2 + beyond, x2, y1 - beyond);
        break;
    case 4:
        shade = QLinearGradient(x2, y2 + beyond, x1, y1 - beyond);
        break;
    case 6:
        shade = QLinearGradient(x1, y1, x2, y2);
        break;
    case 7:
        shade = QLinearGradient(x2, y2, x1, y1);
        break;
    default:
        shade = QLinearGradient(middle, y1, middle, y2);
        break;
    }
    shade.setSpread(QGradient::PadSpread);
    const QColor dark = color.darker(darkerFactor);
    shade.setColorAt(0, dark);
    if (gradient == 8) { // a cylinder: light in the middle
        shade.setColorAt(0.5, color);
        shade.setColorAt(1, dark);
    } else {
        shade.setColorAt(1, color);
    }
    return QBrush(shade);
}

QPixmap tofObject::toPixmap(int width, int height)
{
    const int objectWidth = truncated(xr - xl);
    const int objectHeight = truncated(yr - yl);
    if (objectWidth <= 0 || objectHeight <= 0 || width <= 0 || height <= 0)
        return {};
    // A picture larger than any icon is drawn at a lower resolution, not on a giant pixmap.
    const qreal reduction =
        std::min(1.0, qreal(maxPixmapSide) / std::max(objectWidth, objectHeight));
    QPixmap pixmap(std::max(1, truncated(objectWidth * reduction)),
                   std::max(1, truncated(objectHeight * reduction)));
    if (pixmap.isNull())
        return {};
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must finish with the pixmap before the
        // pixmap is scaled.
        QPainter painter(&pixmap);
        painter.scale(reduction, reduction);
        // Option and widget are null here, so a kind's paint must not rely on either.
        paint(&painter, nullptr, nullptr);
    }
    // The result can be smaller than asked: a 200 x 100 object fitted into 32 x 32 comes out as 32
    // x 16.
    return pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// A field added to the base class has to be added here too, or clones lose it. Watchers are not
// copied: whoever follows the source does not follow the copy.
tofObject &tofObject::copyCommonFields(const tofObject &other)
{
    tagName = other.tagName;
    owner = other.owner;
    // The copy names the same group as the source, but nothing here enters it among the group's
    // members.
    parentGroup = other.parentGroup;
    actions = other.actions;
    enableSource = other.enableSource;
    enableValue = other.enableValue;
    // Overwrites the kind that the copy's constructor set.
    kind = other.kind;

    xl = other.xl;
    xr = other.xr;
    yl = other.yl;
    yr = other.yr;
    scale = other.scale;

    lineColor = other.lineColor;
    fillColor = other.fillColor;
    backgroundColor = other.backgroundColor;
    gradient = other.gradient;

    colorSource = other.colorSource;
    colorValue = other.colorValue;
    tableLineColor = other.tableLineColor;
    tableBlinkColor = other.tableBlinkColor;
    tableFillColor = other.tableFillColor;
    hasColorTable = other.hasColorTable;
    hasStringTable = other.hasStringTable;
    stringTable = other.stringTable;
    colorTable = other.colorTable;
    blink = other.blink;
    blinkPhase = other.blinkPhase;
    hasSecondText = other.hasSecondText;
    secondText = other.secondText;

    tooltipSource = other.tooltipSource;
    fillPattern = other.fillPattern;
    lineStyle = other.lineStyle;
    lineWidth = other.lineWidth;
    xe = other.xe;
    ye = other.ye;
    text = other.text;
    fileName = other.fileName;
    // With no points of its own the source leaves the copy's points as they were.
    if (other.pointCount > 0)
        points = other.points.mid(0, other.pointCount);
    // Copied even when it is 0, so that points left over in the copy are not counted.
    pointCount = other.pointCount;

    visibleEnabled = other.visibleEnabled;
    visibleWhen = other.visibleWhen;
    visibleSource = other.visibleSource;
    visibleResult = other.visibleResult;
    visibleValue = other.visibleValue;
    visibleState = other.visibleState;

    fillStyle = other.fillStyle;
    fillSource = other.fillSource;
    fillLevel = other.fillLevel;
    fillMinValue = other.fillMinValue;
    fillMaxValue = other.fillMaxValue;

    alfanumeric = other.alfanumeric;
    characters = other.characters;
    decimals = other.decimals;
    fontSize = other.fontSize;
    bold = other.bold;
    italic = other.italic;
    underlined = other.underlined;
    alignment = other.alignment;
    connectionState = other.connectionState;
    stringSource = other.stringSource;
    valueText = other.valueText;

    attributeSources = other.attributeSources;
    attributeValues = other.attributeValues;
    movePosition = other.movePosition;
    moveFromX = other.moveFromX;
    moveToX = other.moveToX;
    moveFromY = other.moveFromY;
    moveToY = other.moveToY;
    moveDx = other.moveDx;
    moveDy = other.moveDy;
    return *this;
}

tofObject *tofObject::clone() const
{
    // Kinds listed with commonCopy get the common fields alone. A class that gains fields of its
    // own needs a copyFrom and has to move to fullCopy, otherwise its clones silently lose them.
    switch (kind) {
    case LineKind:
        return commonCopy<tofLine>(*this);
    case RectangleKind:
        return commonCopy<tofRectangle>(*this);
    case CircleKind:
        return commonCopy<tofCircle>(*this);
    case EllipseKind:
        return commonCopy<tofEllipse>(*this);
    case TextKind:
        return commonCopy<tofText>(*this);
    case RoundRectKind:
        return commonCopy<tofRoundRect>(*this);
    case ButtonKind:
        return fullCopy<tofButton>(*this);
    case EmfWmfKind:
        return fullCopy<tofEmfWmf>(*this);
    case PolyKind:
        return commonCopy<tofPoly>(*this);
    case GroupKind:
        return fullCopy<tofGroup>(*this);
    case GraphKind:
        return fullCopy<tofGraph>(*this);
    case MeterKind:
        return fullCopy<tofMeter>(*this);
    case GaugeKind:
        return fullCopy<tofGauge>(*this);
    case HtmlKind:
        return fullCopy<tofHtml>(*this);
    case AmpereKind:
        return fullCopy<tofAmpere>(*this);
    // Header and map picture kinds end here, as does an unknown code, so callers must be ready for
    // null.
    default:
        return nullptr;
    }
}

void tofObject::delayWithEvents(int milliseconds)
{
    // A nested loop that sleeps until the timer, instead of spinning on processEvents.
    QEventLoop loop;
    // The loop is also the timer's context, so a shot still pending when the loop is destroyed is
    // dropped. Negative delays count as 0.
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    // Other handlers run during this wait and may change or delete objects, so a caller should
    // recheck what it holds afterwards.
    loop.exec();
}

int tofObject::truncated(double value)
{
    return saturatedInt(value);
}

bool tofObject::isClickable() const
{
    // The enable value must read as a whole number: empty text or "1.5" gives 0, and the object is
    // not clickable.
    return !enableSource.isEmpty() && enableValue.toInt(nullptr, 10) > 0 && visibleState;
}

QTransform tofObject::moveTransform() const
{
    const QPointF centre = centreOf(*this);
    // A rectangle (10, 10)-(30, 20) has its centre at (20, 15). With a path start of (100, 50) and
    // offsets of 5 and 0 it moves by (85, 35).
    return QTransform::fromTranslate(qreal(moveFromX) + moveDx - centre.x(),
                                     qreal(moveFromY) + moveDy - centre.y());
}

void tofObject::initialize() {}

QMap<QString, QString> tofObject::takeSettings(std::initializer_list<const char *> keys)
{
    static const QLatin1String marker("==");
    QMap<QString, QString> settings;
    QStringList remaining;
    for (const QString &entry : qAsConst(actions)) {
        const int at = entry.indexOf(marker);
        // The end pointer stands for "not a setting". It also covers an entry without the marker
        // or with nothing before it.
        const char *const *key = keys.end();
        if (at >= 1)
            key = std::find_if(keys.begin(), keys.end(), [&entry](const char *candidate) {
                // Only the beginning is compared, so where one key begins another, the longer one
                // must be listed first.
                return entry.startsWith(QLatin1String(candidate));
            });
        if (key == keys.end()) {
            remaining.append(entry);
            continue;
        }
        // The value is all that follows the first marker: "TEXT==a==b" gives "a==b". When a key
        // comes twice, the later entry wins.
        settings.insert(QLatin1String(*key), entry.mid(at + marker.size()));
    }
    // Assigned after the loop, because the loop still reads the old list.
    actions = remaining;
    return settings;
}

bool tofObject::toggleBlink()
{
    if (!blink)
        return false;
    // The phase is not cleared when blinking stops, which is why currentColors tests the blink
    // flag together with it.
    blinkPhase = !blinkPhase;
    return true;
}

void tofObject::setActiveConnection(qint16 state)
{
    connectionState = state;
}

// Each part is reset only when the object uses it. The blink flag, the blink phase and the value
// text are left alone.
void tofObject::resetDynamicState()
{
    if (visibleEnabled > 0)
        visibleState = true;
    if (!fillStyle.isEmpty())
        fillLevel = fillMaxValue;
    if (hasColorTable) {
        tableLineColor = lineColor;
        tableBlinkColor = backgroundColor;
        tableFillColor = fillColor;
    }
}

// Points, corner radii, font size and line width are not scaled here.
void tofObject::scaleBy(float factor)
{
    for (float *coordinate : {&xl, &xr, &yl, &yr, &moveFromX, &moveToX, &moveFromY, &moveToY})
        *coordinate *= factor;
    // The offsets are integers and lose their fraction at each call: 5 scaled by 1.5 gives 7, so
    // repeated scaling drifts.
    moveDx = truncated(factor * float(moveDx));
    moveDy = truncated(factor * float(moveDy));
}

void tofObject::refresh() {}

void tofObject::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    // The qualified call is needed because the object's own scale field hides the item's method.
    // Moving objects are left out since the new transform would replace the one that places them
    // on their path.
    if (!isClickable() || QGraphicsItem::scale() != 1.0 || !moveSource.isEmpty())
        return;
    const QPointF centre = centreOf(*this);
    QTransform grown;
    // The steps apply to a point in reverse order: centre to the origin, grow, then back. With the
    // centre at x = 50, a point at 60 lands on 61.
    grown.translate(centre.x(), centre.y());
    grown.scale(hoverZoom, hoverZoom);
    grown.translate(-centre.x(), -centre.y());
    setTransform(grown);
}

void tofObject::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    if (!visibleState)
        return;
    setScale(1.0);
    // A moving object gets its path translation back, since a plain reset would drop it at its
    // drawn position.
    if (moveSource.isEmpty())
        resetTransform();
    else
        setTransform(moveTransform());
}

void tofObject::addWatcher(PictureObjectWatcher *watcher)
{
    // Null is refused here because the destructor calls each watcher without a test.
    if (watcher && !m_watchers.contains(watcher))
        m_watchers.append(watcher);
}

void tofObject::removeWatcher(PictureObjectWatcher *watcher)
{
    const int at = m_watchers.indexOf(watcher);
    // A watcher that was never added, or is already gone, is ignored.
    if (at >= 0)
        m_watchers.remove(at);
}
