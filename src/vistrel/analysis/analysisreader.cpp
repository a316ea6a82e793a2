// Copyright (c) Vistrel developers
#include "analysis/analysisreader.h"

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
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"

#include <QStringList>

#include <algorithm>
#include <array>

AnalysisContents::AnalysisContents() = default;
AnalysisContents::~AnalysisContents() = default;
AnalysisContents::AnalysisContents(AnalysisContents &&) noexcept = default;
AnalysisContents &AnalysisContents::operator=(AnalysisContents &&) noexcept = default;

QString doubleEqualSigns(const QString &text)
{
    if (!text.contains(QLatin1Char('=')))
        return text;
    QString doubled = text;
    return doubled.replace(QLatin1Char('='), QLatin1String("=="));
}

namespace {

enum class AnalysisField : unsigned char {
    Ignore,
    Alignment,
    Alfanumeric,
    Characters,
    BackgroundColor,
    Action,
    Bold,
    Decimals,
    FontSize,
    FontName,
    FillStyle,
    FillSource,
    FillMin,
    FillMax,
    FileName,
    CentreLatitude,
    CentreLongitude,
    FirstLatitude,
    FirstLongitude,
    SecondLatitude,
    SecondLongitude,
    Gradient,
    Italic,
    LineColor,
    Enable,
    LineStyle,
    LineWidth,
    MoveSource,
    TagName,
    ColorTable,
    OpenAction,
    Points,
    PointText,
    ColorSource,
    StringTable,
    Scale,
    Text,
    ValueText,
    Tooltip,
    Underlined,
    FillPattern,
    FillColor,
    VisibleEnabled,
    VisibleSource,
    VisibleWhen,
    VisibleValue,
    Xl,
    Xr,
    Xe,
    MoveFromX,
    MoveToX,
    Yl,
    Yr,
    Ye,
    MoveFromY,
    MoveToY
};

using AnalysisKeyTable = keyrules::Table<AnalysisField>;
constexpr auto at1 = keyrules::at<AnalysisField>;
constexpr auto at2 = keyrules::at2<AnalysisField>;
constexpr auto lengthOf = keyrules::sized<AnalysisField>;
constexpr auto anyKey = keyrules::always<AnalysisField>;

AnalysisKeyTable buildAnalysisKeyTable()
{
    using F = AnalysisField;
    AnalysisKeyTable table;
    auto rules = [&table](char letter) -> std::vector<keyrules::Rule<AnalysisField>> & {
        return table[size_t(letter - 'A')];
    };
    rules('A') = {at1(2, 'I', F::Alignment), at1(2, 'P', F::Alfanumeric),
                  at1(2, 'N', F::Characters), at1(2, 'H', F::BackgroundColor),
                  at1(2, 'T', F::Action)};
    rules('B') = {anyKey(F::Bold)};
    rules('D') = {anyKey(F::Decimals)};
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

AnalysisField fieldOf(const QString &key)
{
    static const AnalysisKeyTable table = buildAnalysisKeyTable();
    const keyrules::Rule<AnalysisField> *rule = keyrules::find(table, QStringRef(&key));
    return rule ? rule->field : AnalysisField::Ignore;
}

enum class AnalysisShape { Rectangle, Circle, Tof, Text, Pixmap, Polygon, Polyline, Line };

struct AnalysisBlockTag
{
    QLatin1String tag;
    AnalysisShape shape;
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
    return nullptr;
}

int analysisInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double analysisReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

constexpr int channelMax = 255;

QColor analysisColour(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const auto channel = [&parts](int i) {
        return std::clamp(analysisInt(parts.value(i).trimmed()), 0, channelMax);
    };
    return QColor(channel(0), channel(1), channel(2));
}

QString metafileNameAsSvg(QString name)
{
    for (const QLatin1String extension : {QLatin1String(".EMF"), QLatin1String(".WMF")})
        name.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
    return name;
}

QString plainTooltipText(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

/// One reading: the current object and where the finished ones go.
class AnalysisTextReader
{
public:
    AnalysisTextReader(AnalysisContents &contents, const QString &analysisName, int station,
                       QStringList *tags, DBMemory *store, QObject *owner)
        : m_contents(contents)
        , m_name(analysisName)
        , m_stationText(QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0')))
        , m_tags(tags)
        , m_store(store)
        , m_owner(owner)
    {}

    void read(const QByteArray &bytes);

private:
    void tagLine(const QString &line);
    void apply(AnalysisField field, const QString &value);
    /// The expression resolved: "=" doubled, references expanded; its tags in `fresh`.
    QString resolve(const QString &value, QStringList &fresh) const;
    void collect(const QStringList &fresh, bool registerObject);
    void setFileName(const QString &value);
    void loadStationPicture(geoTof &station, const QString &file, int number);
    void readPoints(const QString &value);

    AnalysisContents &m_contents;
    QString m_name;
    QString m_stationText;
    QStringList *m_tags;
    DBMemory *m_store;
    QObject *m_owner;
    std::unique_ptr<geoObject> m_current;
    bool m_currentIsView = true;
    int m_sequence = 1;
};

void AnalysisTextReader::read(const QByteArray &bytes)
{
    m_current = std::make_unique<geoObject>(m_owner);
    m_current->kind = tofObject::HeaderKind;
    const QString text = QString::fromLatin1(bytes);
    for (const QStringRef &line : text.splitRef(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        const QStringRef value = equals >= 0 ? line.mid(equals + 1) : QStringRef();
        if (value.isEmpty()) {
            tagLine((equals >= 0 ? line.left(equals) : line).toString());
            continue;
        }
        const QString trimmedValue = value.trimmed().toString();
        if (trimmedValue.isEmpty() || !m_current)
            continue;
        apply(fieldOf(line.left(equals).trimmed().toString()), trimmedValue);
    }
    // A view block that no object block follows still names the map.
    if (m_current && m_currentIsView)
        m_contents.view = std::move(m_current);
    m_current.reset();
    if (!m_contents.view)
        m_contents.view = std::make_unique<geoObject>(m_owner);
}

void AnalysisTextReader::tagLine(const QString &line)
{
    for (const AnalysisBlockTag &block : analysisBlockTags) {
        if (!line.contains(block.tag))
            continue;
        if (m_current && m_currentIsView)
            m_contents.view = std::move(m_current);
        m_current.reset(newAnalysisObject(block.shape, m_store, m_owner));
        m_currentIsView = false;
        m_current->kind = block.kind;
        m_current->setSize(m_sequence++);
        return;
    }
    if (!line.contains(QLatin1String("<\\")) || !m_current)
        return;
    if (m_currentIsView) {
        m_contents.view = std::move(m_current);
        return;
    }
    geoObject *object = m_current.release();
    m_contents.objectsByNumber.insert(object->size(), object);
    m_contents.objects.emplace_back(object);
}

QString AnalysisTextReader::resolve(const QString &value, QStringList &fresh) const
{
    const QString doubled = doubleEqualSigns(value);
    if (!m_store)
        return doubled;
    return m_store->expandTagReferences(doubled, m_stationText, m_name, &fresh);
}

void AnalysisTextReader::collect(const QStringList &fresh, bool registerObject)
{
    if (m_tags)
        m_tags->append(fresh);
    if (registerObject && m_store && !fresh.isEmpty())
        PictureObjectEvaluator::of(*m_store).registerObjectTags(m_name, m_current.get(), fresh);
}

void AnalysisTextReader::readPoints(const QString &value)
{
    // A wild count must not allocate without bound.
    constexpr int maxPoints = 65536;
    geoObject &object = *m_current;
    object.fileName = value;
    const QStringList parts = value.split(QLatin1Char(','));
    const int count = std::clamp(analysisInt(parts.value(0).trimmed()), 0, maxPoints);
    object.pointCount = count;
    object.points = QVector<QPoint>(count);
    for (int i = 0; i < count; ++i) {
        object.points[i] = QPoint(analysisInt(parts.value(2 * i + 1).trimmed()),
                                  analysisInt(parts.value(2 * i + 2).trimmed()));
    }
}

void AnalysisTextReader::setFileName(const QString &value)
{
    geoObject &object = *m_current;
    QString file = metafileNameAsSvg(value);
    if (object.kind == tofObject::MapPictureKind) {
        auto &station = static_cast<geoTof &>(object);
        int number = 0;
        // The writer puts the number after the name, so the last "#" starts it: a block whose
        // second file name begins with "#" is written back as "#name.tof#number".
        const int hash = file.lastIndexOf(QLatin1Char('#'));
        if (hash > 0) {
            number = std::max(analysisInt(file.mid(hash + 1)), 0);
            if (number > 0)
                station.setPictureNumber(number);
            file = file.left(hash);
        }
        object.fileName = file;
        loadStationPicture(station, file, number);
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
    TofView view(nullptr, m_store, nullptr);
    QStringList pictureTags;
    view.parseTof(bytes, file, number, &pictureTags, false);
    if (m_tags)
        m_tags->append(pictureTags);
    tofGroup *group = view.groupItems(false);
    if (!group)
        return;
    group->owner = m_owner;
    if (!pictureTags.isEmpty())
        PictureObjectEvaluator::of(*m_store).registerObjectTags(m_name, &station, pictureTags);
    station.setPicture(group);
}

void AnalysisTextReader::apply(AnalysisField field, const QString &value)
{
    using F = AnalysisField;
    geoObject &object = *m_current;
    QStringList fresh;
    const auto intoExpression = [&](QString &target) {
        target = resolve(value, fresh);
        collect(fresh, true);
    };
    switch (field) {
    case F::Ignore:
        return;
    case F::Alignment:
        object.alignment = analysisInt(value);
        return;
    case F::Alfanumeric:
        object.alfanumeric = analysisInt(value);
        return;
    case F::Characters:
        object.characters = analysisInt(value);
        return;
    case F::BackgroundColor:
        object.backgroundColor = analysisColour(value);
        return;
    case F::Action:
        if (value == QLatin1String("SHOWALARMLIST")) {
            m_contents.showAlarmList = true;
            return;
        }
        object.actions.append(resolve(value, fresh));
        object.setAcceptHoverEvents(true);
        collect(fresh, true);
        return;
    case F::Bold:
        object.bold = analysisInt(value);
        return;
    case F::Decimals:
        object.decimals = analysisInt(value);
        return;
    case F::FontSize:
        object.fontSize = analysisInt(value);
        return;
    case F::FontName:
        object.fontName = value;
        return;
    case F::FillStyle:
        object.fillStyle = value;
        return;
    case F::FillSource:
        intoExpression(object.fillSource);
        return;
    case F::FillMin:
        object.fillMinValue = analysisReal(value);
        return;
    case F::FillMax:
        object.fillMaxValue = analysisReal(value);
        return;
    case F::FileName:
        setFileName(value);
        return;
    case F::CentreLatitude:
        object.setLatitude(analysisReal(value));
        return;
    case F::CentreLongitude:
        object.setLongitude(analysisReal(value));
        return;
    case F::FirstLatitude:
        object.setTopLeftLatitude(analysisReal(value));
        return;
    case F::FirstLongitude:
        object.setTopLeftLongitude(analysisReal(value));
        return;
    case F::SecondLatitude:
        object.setBottomRightLatitude(analysisReal(value));
        return;
    case F::SecondLongitude:
        object.setBottomRightLongitude(analysisReal(value));
        return;
    case F::Gradient:
        object.gradient = analysisInt(value);
        return;
    case F::Italic:
        object.italic = analysisInt(value);
        return;
    case F::LineColor:
        object.lineColor = analysisColour(value);
        return;
    case F::Enable:
        if (doubleEqualSigns(value) == QLatin1String("0"))
            return;
        intoExpression(object.enableSource);
        return;
    case F::LineStyle:
        object.lineStyle = analysisInt(value);
        return;
    case F::LineWidth:
        object.lineWidth = analysisInt(value);
        return;
    case F::MoveSource:
        intoExpression(object.moveSource);
        return;
    case F::TagName:
        object.setTagName(value);
        return;
    case F::ColorTable:
        object.colorTable = value.toUpper();
        object.hasColorTable = true;
        if (object.colorTable == QLatin1String("KADER.DVT") &&
            object.colorSource == QLatin1String("2"))
            object.gradient = 2;
        return;
    case F::OpenAction:
        object.actions.append(resolve(value, fresh));
        collect(fresh, false);
        return;
    case F::Points:
        readPoints(value);
        return;
    case F::PointText:
        object.fileName = value;
        object.pointCount = analysisInt(value.section(QLatin1Char(','), 0, 0).trimmed());
        return;
    case F::ColorSource:
        intoExpression(object.colorSource);
        return;
    case F::StringTable:
        object.stringTable = value.toUpper();
        object.hasStringTable = true;
        return;
    case F::Scale:
        object.scale = float(analysisReal(value));
        return;
    case F::Text:
        object.text = value;
        return;
    case F::ValueText: {
        const QString source = resolve(value, fresh);
        object.setAltTagName(source);
        collect(fresh, true);
        if (m_store) {
            bool error = false;
            object.setValueText(m_store->evaluateExpression(source, object.alfanumeric, &error));
        }
        return;
    }
    case F::Tooltip: {
        const QString source = resolve(value, fresh);
        collect(fresh, false);
        if (m_store) {
            bool error = false;
            object.setToolTip(plainTooltipText(m_store->evaluateExpression(source, 1, &error)));
        }
        return;
    }
    case F::Underlined:
        object.underlined = analysisInt(value);
        return;
    case F::FillPattern:
        object.fillPattern = analysisInt(value);
        return;
    case F::FillColor:
        object.fillColor = analysisColour(value);
        return;
    case F::VisibleEnabled:
        object.visibleEnabled = analysisInt(value);
        return;
    case F::VisibleSource:
        intoExpression(object.visibleSource);
        return;
    case F::VisibleWhen: {
        const bool known = value.size() == 1 && QStringLiteral("><=#").contains(value.at(0));
        object.visibleWhen = known ? char(value.at(0).unicode()) : ' ';
        return;
    }
    case F::VisibleValue:
        object.visibleValue = analysisReal(value);
        return;
    case F::Xl:
        object.xl = float(analysisReal(value));
        return;
    case F::Xr:
        object.xr = float(analysisReal(value));
        return;
    case F::Xe:
        object.xe = float(analysisReal(value));
        return;
    case F::MoveFromX:
        object.moveFromX = float(analysisReal(value));
        return;
    case F::MoveToX:
        object.moveToX = float(analysisReal(value));
        return;
    case F::Yl:
        object.yl = float(analysisReal(value));
        return;
    case F::Yr:
        object.yr = float(analysisReal(value));
        return;
    case F::Ye:
        object.ye = float(analysisReal(value));
        return;
    case F::MoveFromY:
        object.moveFromY = float(analysisReal(value));
        return;
    case F::MoveToY:
        object.moveToY = float(analysisReal(value));
        return;
    }
}

} // namespace

AnalysisContents readAnalysis(const QByteArray &bytes, const QString &analysisName,
                              int stationNumber, QStringList *tags, DBMemory *store,
                              QObject *owner)
{
    AnalysisContents contents;
    AnalysisTextReader(contents, analysisName, stationNumber, tags, store, owner).read(bytes);
    return contents;
}
