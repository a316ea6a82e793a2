// Copyright (c) Vistrel developers
#include "analysis/analysisreader.h"

#include "analysis/analysisfile.h"

#include "core/keyrules.h"
#include "data/dbmemory.h"
#include "maps/geocircle.h"
#include "maps/geoline.h"
#include "maps/geopixmap.h"
#include "maps/geopolygon.h"
#include "maps/geopolyline.h"
#include "maps/georectangle.h"
#include "maps/geotext.h"
#include "maps/geotof.h"
#include "maps/numberedpicture.h"
#include "pictures/tof/objectpropertyreader.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"

#include <QStringList>

#include <algorithm>
#include <array>

// Reads the text of an analysis into map objects, a view object and an alarm-list switch. The base
// reader splits the text and matches keys against a table built here; AnalysisTextReader reacts to
// its block lines and field values. One object at a time is open: an opening tag creates it, the
// values that follow fill it, and a closing line hands it to the contents. The store, when there
// is one, expands tag references, registers objects for their tags and supplies cached pictures.
AnalysisContents::AnalysisContents() = default;
// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete geoObject, which the header only declares.
AnalysisContents::~AnalysisContents() = default;
AnalysisContents::AnalysisContents(AnalysisContents &&) noexcept = default;
AnalysisContents &AnalysisContents::operator=(AnalysisContents &&) noexcept = default;

QGeoCoordinate viewCentre(const geoObject &view)
{
    // Set part by part: a stored value out of range stays as it is, as the player kept it.
    const QGeoCoordinate file = view.coordinate();
    // The two-argument constructor of QGeoCoordinate sets neither part when one is out of range.
    // With latitude 52.5 and an unset longitude the centre becomes 52.5, 0.
    QGeoCoordinate centre;
    centre.setLatitude(qIsNaN(file.latitude()) ? 0.0 : file.latitude());
    centre.setLongitude(qIsNaN(file.longitude()) ? 0.0 : file.longitude());
    return centre;
}

// Must run once per text, as each pass doubles the signs again. expression() calls it before the
// store expands the references, so signs that the expansion brings in are not doubled.
QString doubleEqualSigns(const QString &text)
{
    if (!text.contains(QLatin1Char('=')))
        return text;
    QString doubled = text;
    return doubled.replace(QLatin1Char('='), QLatin1String("=="));
}

namespace {

using Field = ObjectPropertyReader::Field;
constexpr auto at1 = keyrules::at<Field>;
constexpr auto at2 = keyrules::at2<Field>;
constexpr auto lengthOf = keyrules::sized<Field>;
constexpr auto anyKey = keyrules::always<Field>;

ObjectPropertyReader::KeyTable buildAnalysisKeyTable()
{
    using F = Field;
    ObjectPropertyReader::KeyTable table;
    // The reference return matters: with a copy, the rules assigned below would be lost. The
    // letter serves as the index, so it must be a capital from 'A' to 'Z'.
    auto rules = [&table](char letter) -> std::vector<keyrules::Rule<Field>> & {
        return table[size_t(letter - 'A')];
    };
    rules('A') = {at1(2, 'I', F::Alignment), at1(2, 'P', F::Alfanumeric),
                  at1(2, 'N', F::Characters), at1(2, 'H', F::BackgroundColor),
                  at1(2, 'T', F::Action)};
    rules('B') = {anyKey(F::Bold)};
    rules('D') = {anyKey(F::Decimals)};
    // Order counts within a list: a rule with two letters stands before the one-letter rule that
    // covers the same keys, and F::Ignore comes after the narrower ones. The other way round the
    // wide rule would take their keys.
    rules('F') = {at2(1, 'O', 4, 'S', F::FontSize), at2(1, 'O', 4, 'N', F::FontName),
                  at1(1, 'O', F::Ignore),          lengthOf(3, 'L', 4, F::FillStyle),
                  at2(3, 'L', 5, 'O', F::FillSource), at2(3, 'L', 5, 'I', F::FillMin),
                  at2(3, 'L', 5, 'A', F::FillMax), at1(3, 'L', F::Ignore),
                  at1(3, 'E', F::FileName)};
    rules('G') = {at1(3, 'X', F::CentreLatitude),     at1(3, 'Y', F::CentreLongitude),
                  at2(3, 'T', 4, 'X', F::FirstLatitude), at2(3, 'T', 4, 'Y', F::FirstLongitude),
                  at2(3, 'B', 4, 'X', F::SecondLatitude),
                  at2(3, 'B', 4, 'Y', F::SecondLongitude), anyKey(F::Gradient)};
    rules('I') = {anyKey(F::Italic)};
    rules('K') = {at1(2, 'E', F::LineColor), at1(2, 'I', F::Enable)};
    rules('L') = {at1(4, 'S', F::LineStyle), at1(4, 'D', F::LineWidth)};
    rules('M') = {at1(1, 'O', F::MoveSource)};
    rules('N') = {anyKey(F::TagName)};
    rules('O') = {at1(1, 'P', F::ColorTable), at1(1, 'N', F::OpenAction)};
    rules('P') = {at1(5, 'O', F::Points), at1(5, 'E', F::PointText)};
    rules('S') = {at1(1, 'O', F::ColorSource), at1(1, 'T', F::StringTable),
                  at1(1, 'C', F::Scale)};
    rules('T') = {at1(2, 'K', F::Text), at1(2, 'X', F::ValueText), at1(1, 'O', F::Tooltip)};
    rules('U') = {anyKey(F::Underlined)};
    rules('V') = {at2(1, 'U', 3, 'S', F::FillPattern), at2(1, 'U', 3, 'K', F::FillColor),
                  at1(1, 'U', F::Ignore),              lengthOf(1, 'I', 7, F::VisibleEnabled),
                  at2(1, 'I', 7, 'S', F::VisibleSource), at2(1, 'I', 7, 'W', F::VisibleWhen),
                  at2(1, 'I', 7, 'V', F::VisibleValue)};
    rules('X') = {at1(1, 'L', F::Xl), at1(1, 'R', F::Xr), at1(1, 'E', F::Xe),
                  at1(1, 'F', F::MoveFromX), at1(1, 'T', F::MoveToX)};
    rules('Y') = {at1(1, 'L', F::Yl), at1(1, 'R', F::Yr), at1(1, 'E', F::Ye),
                  at1(1, 'F', F::MoveFromY), at1(1, 'T', F::MoveToY)};
    return table;
}

const ObjectPropertyReader::KeyTable &analysisKeyTable()
{
    static const ObjectPropertyReader::KeyTable table = buildAnalysisKeyTable();
    return table;
}

/// A station picture's scale as the file gives it, held to what the designer offers; none, or
/// one of 0 or below, is the natural size, as the player has always drawn it.
float stationScale(float percent)
{
    // Written as a negation so that NaN lands here too; a test for percent <= 0 would let it
    // through to clamp.
    if (!(percent > 0))
        return float(analysisfile::fullScalePercent);
    return std::clamp(percent, float(analysisfile::lowestScalePercent),
                      float(analysisfile::highestScalePercent));
}

enum class AnalysisShape { Rectangle, Circle, Tof, Text, Pixmap, Polygon, Polyline, Line };

struct AnalysisBlockTag
{
    // The brackets are part of the search: without the closing one, "<POLY" would also be found in
    // "<POLYLINE>".
    QLatin1String tag;
    AnalysisShape shape;
    // setFileName casts by this number, so MapPictureKind must stay paired with the Tof shape and
    // EmfWmfKind with Pixmap.
    int kind;
};
constexpr int polylineKind = 14;
// Searched in this order; the first found counts.
const AnalysisBlockTag analysisBlockTags[] = {
    {QLatin1String("<RECT>"), AnalysisShape::Rectangle, tofObject::RectangleKind},
    {QLatin1String("<CIRCLE>"), AnalysisShape::Circle, tofObject::CircleKind},
    {QLatin1String("<MINITOF>"), AnalysisShape::Tof, tofObject::MapPictureKind},
    {QLatin1String("<GEOTEXT>"), AnalysisShape::Text, tofObject::TextKind},
    {QLatin1String("<BITMAP>"), AnalysisShape::Pixmap, tofObject::EmfWmfKind},
    {QLatin1String("<EMF>"), AnalysisShape::Pixmap, tofObject::EmfWmfKind},
    {QLatin1String("<POLY>"), AnalysisShape::Polygon, tofObject::PolyKind},
    {QLatin1String("<POLYLINE>"), AnalysisShape::Polyline, polylineKind},
    {QLatin1String("<GEOPOLYLINE>"), AnalysisShape::Polyline, polylineKind},
    {QLatin1String("<GEOLINE>"), AnalysisShape::Line, tofObject::LineKind},
};

geoObject *newAnalysisObject(AnalysisShape shape, DBMemory *store, QObject *owner)
{
    switch (shape) {
    case AnalysisShape::Rectangle:
        return new geoRectangle(owner);
    case AnalysisShape::Circle:
        return new geoCircle(owner);
    case AnalysisShape::Tof:
        return new geoTof(store, owner);
    case AnalysisShape::Text:
        return new geoText(owner);
    case AnalysisShape::Pixmap:
        return new geoPixmap(owner);
    case AnalysisShape::Polygon:
        return new geoPolygon(owner);
    case AnalysisShape::Polyline:
        return new geoPolyline(owner);
    case AnalysisShape::Line:
        return new geoLine(owner);
    }
    // takeBlockLine uses the result at once, so a new shape needs a case of its own above.
    return nullptr;
}

/// One reading: the current object and where the finished ones go.
class AnalysisTextReader : private ObjectPropertyReader
{
public:
    // The list handed to the base names the same fields that have a case of their own in apply(),
    // so the two have to change together.
    AnalysisTextReader(AnalysisContents &contents, const QString &analysisName, int station,
                       QStringList *tags, DBMemory *store, QObject *owner)
        : ObjectPropertyReader(analysisKeyTable(), ChannelRange::Clamped,
                               {Field::Action, Field::FileName, Field::CentreLatitude,
                                Field::CentreLongitude, Field::FirstLatitude, Field::FirstLongitude,
                                Field::SecondLatitude, Field::SecondLongitude, Field::ColorTable,
                                Field::OpenAction, Field::Points, Field::PointText, Field::Scale})
        , m_contents(contents)
        , m_name(analysisName)
        , m_stationText(QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0')))
        , m_tags(tags)
        , m_store(store)
        , m_owner(owner)
    {}

    void read(const QByteArray &bytes);

private:
    void blockLine(const QStringRef &line) override;
    /// Opens, hands over or closes the current object as the line says.
    void takeBlockLine(const QStringRef &line);
    /// The expression resolved: "=" doubled, references expanded.
    const Expression &expression(const QStringRef &value) override;
    void collect(const QStringList &tags, bool registerObject) override;
    DBMemory *store() const override { return m_store; }
    void apply(Field field, const QStringRef &value) override;
    void setFileName(const QString &value);
    void loadStationPicture(geoTof &station, const QString &file, int number);

    AnalysisContents &m_contents;
    QString m_name;
    // The station number filled up to three digits, 7 as "007".
    QString m_stationText;
    QStringList *m_tags;
    DBMemory *m_store;
    QObject *m_owner;
    // The block being read, owned here until it closes; null between a closing line and the next
    // opening one.
    std::unique_ptr<geoObject> m_current;
    /// The expression resolved last.
    Expression m_expression;
    // True until the first object block opens and never set again, so only what stands before that
    // block can become the view.
    bool m_currentIsView = true;
    // Counted up when a block opens, not when it closes, so a dropped block leaves a gap: with the
    // second of three unclosed, the numbers are 1 and 3.
    int m_sequence = 1;
};

void AnalysisTextReader::read(const QByteArray &bytes)
{
    // The view object exists before the first line is read, so properties ahead of any block tag
    // have an object to go to.
    m_current = std::make_unique<geoObject>(m_owner);
    m_current->kind = tofObject::HeaderKind;
    m_object = m_current.get();
    readLines(QString::fromLatin1(bytes));
    m_object = nullptr;
    // A view block that no object block follows still names the map.
    if (m_current && m_currentIsView)
        m_contents.view = std::move(m_current);
    m_current.reset();
    if (!m_contents.view)
        m_contents.view = std::make_unique<geoObject>(m_owner);
}

void AnalysisTextReader::blockLine(const QStringRef &line)
{
    takeBlockLine(line);
    // takeBlockLine may have moved away or deleted the object, so the base class's pointer is set
    // anew after each block line, to null when no block is open.
    m_object = m_current.get();
}

void AnalysisTextReader::takeBlockLine(const QStringRef &line)
{
    for (const AnalysisBlockTag &block : analysisBlockTags) {
        if (!line.contains(block.tag))
            continue;
        // An object tag also ends a view that had no closing line. If the view was closed before,
        // m_current is null and the view already stored stays.
        if (m_current && m_currentIsView)
            m_contents.view = std::move(m_current);
        m_current.reset(newAnalysisObject(block.shape, m_store, m_owner));
        m_currentIsView = false;
        m_current->kind = block.kind;
        m_current->setSize(m_sequence++);
        return;
    }
    // Only the marker is looked for, not the name after it, so any closing line ends the current
    // block. With no block open it does nothing.
    if (!line.contains(QLatin1String("<\\")) || !m_current)
        return;
    if (m_currentIsView) {
        m_contents.view = std::move(m_current);
        return;
    }
    // The vector takes the ownership and the map keeps the bare pointer. Moving the contents
    // leaves the object at its address, so the map's pointers stay good.
    geoObject *object = m_current.release();
    m_contents.objectsByNumber.insert(object->size(), object);
    m_contents.objects.emplace_back(object);
}

// The result is a member that the next call overwrites, so a caller has to finish with it first.
const ObjectPropertyReader::Expression &AnalysisTextReader::expression(const QStringRef &value)
{
    // Without a store nothing fills this list, and the tags of the expression before would remain.
    m_expression.tags.clear();
    const QString doubled = doubleEqualSigns(value.toString());
    m_expression.text =
        m_store ? m_store->expandTagReferences(doubled, m_stationText, m_name, &m_expression.tags)
                : doubled;
    return m_expression;
}

// The caller's list gets the tags whether or not the object is registered, repeats included.
// Registering needs registerObject, a store and at least one tag.
void AnalysisTextReader::collect(const QStringList &tags, bool registerObject)
{
    if (m_tags)
        m_tags->append(tags);
    if (registerObject && m_store && !tags.isEmpty())
        PictureObjectEvaluator::of(*m_store).registerObjectTags(m_name, m_current.get(), tags);
}

void AnalysisTextReader::setFileName(const QString &value)
{
    geoObject &object = *m_current;
    QString file = metafileAsSvg(value);
    if (object.kind == tofObject::MapPictureKind) {
        auto &station = static_cast<geoTof &>(object);
        const numberedpicture::NameAndNumber parts = numberedpicture::split(file);
        if (parts.number > 0)
            station.setPictureNumber(parts.number);
        // Name and number are set before loading, so a station keeps them even when its picture
        // cannot be read from the cache.
        object.fileName = parts.file;
        loadStationPicture(station, parts.file, parts.number);
        return;
    }
    object.fileName = file;
    if (object.kind != tofObject::EmfWmfKind || !m_store)
        return;
    QByteArray bytes;
    if (m_store->readCachedFile(file.toUpper(), true, bytes))
        static_cast<geoPixmap &>(object).setImageData(bytes);
}

void AnalysisTextReader::loadStationPicture(geoTof &station, const QString &file, int number)
{
    QByteArray bytes;
    if (!m_store || !m_store->readCachedFile(file.toUpper(), true, bytes) || bytes.isEmpty())
        return;
    // The view only parses here and ends with this call, while the group it builds goes on to the
    // station.
    TofView view(nullptr, m_store, nullptr);
    QStringList pictureTags;
    view.parseTof(bytes, file, number, &pictureTags, false);
    if (m_tags)
        m_tags->append(pictureTags);
    tofGroup *group = view.groupItems(false);
    if (!group)
        return;
    group->owner = m_owner;
    // What is registered for the picture's tags is the station itself, under the name of the
    // analysis and not that of the picture.
    if (!pictureTags.isEmpty())
        PictureObjectEvaluator::of(*m_store).registerObjectTags(m_name, &station, pictureTags);
    station.setPicture(group);
}

// Needs an open block, as m_current is used unchecked.
void AnalysisTextReader::apply(Field field, const QStringRef &value)
{
    geoObject &object = *m_current;
    switch (field) {
    case Field::Action:
        // This one action sets a switch for the whole analysis and leaves the object untouched.
        // The text must match exactly, capitals included.
        if (value == QLatin1String("SHOWALARMLIST")) {
            m_contents.showAlarmList = true;
            return;
        }
        applyShared(field, value);
        return;
    case Field::FileName:
        setFileName(value.toString());
        return;
    case Field::CentreLatitude:
        object.setLatitude(coordinateValue(value));
        return;
    case Field::CentreLongitude:
        object.setLongitude(coordinateValue(value));
        return;
    case Field::FirstLatitude:
        object.setTopLeftLatitude(coordinateValue(value));
        return;
    case Field::FirstLongitude:
        object.setTopLeftLongitude(coordinateValue(value));
        return;
    case Field::SecondLatitude:
        object.setBottomRightLatitude(coordinateValue(value));
        return;
    case Field::SecondLongitude:
        object.setBottomRightLongitude(coordinateValue(value));
        return;
    case Field::ColorTable:
        object.colorTable = value.toString().toUpper();
        object.hasColorTable = true;
        // Tested while the table is read, so the colour source counts only if its line came
        // earlier. The name is in capitals by now, so "kader.dvt" matches too.
        if (object.colorTable == QLatin1String("KADER.DVT") &&
            object.colorSource == QLatin1String("2"))
            object.gradient = 2;
        return;
    case Field::OpenAction: {
        const Expression &completed = expression(value);
        object.actions.append(completed.text);
        // With false the tags are reported to the caller, but the object is not registered for
        // them.
        collect(completed.tags, false);
        return;
    }
    case Field::Points:
        // A count below 1 gives no points, whatever the object held.
        readPoints(value);
        if (object.pointCount < 1) {
            object.pointCount = 0;
            object.points.clear();
        }
        return;
    case Field::PointText:
        object.fileName = value.toString();
        // The count is the number before the first comma: "4,a,b" gives 4. Without a comma indexOf
        // gives -1, and left(-1) returns the whole value.
        object.pointCount = intValue(trimmedRef(value.left(value.indexOf(QLatin1Char(',')))));
        return;
    case Field::Scale:
        // The shared code has to store the scale first; only then can it be held to the range for
        // station pictures. Other kinds keep it as read.
        applyShared(field, value);
        if (object.kind == tofObject::MapPictureKind)
            object.scale = stationScale(object.scale);
        return;
    default:
        applyShared(field, value);
        return;
    }
}

} // namespace

AnalysisContents readAnalysis(const QByteArray &bytes, const QString &analysisName,
                              int stationNumber, QStringList *tags, DBMemory *store,
                              QObject *owner)
{
    AnalysisContents contents;
    // The reader lives only for this statement and fills the contents by reference. The caller's
    // tag list is added to, not emptied first.
    AnalysisTextReader(contents, analysisName, stationNumber, tags, store, owner).read(bytes);
    return contents;
}
