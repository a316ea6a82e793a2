// Copyright (c) Vistrel developers
#include "pictures/tofview/tofparser.h"

#include "core/keyrules.h"
#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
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
#include "pictures/tofview/logging.h"
#include "pictures/tofview/tofview.h"

#include <QGraphicsScene>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
using Field = ObjectPropertyReader::Field;

using RuleTable = keyrules::Table<Field>;
constexpr auto rule = keyrules::at<Field>;
constexpr auto rule2 = keyrules::at2<Field>;
constexpr auto sized = keyrules::sized<Field>;
constexpr auto graphRule = keyrules::graphOnly<Field>;
constexpr auto always = keyrules::always<Field>;

// Files the key rules under a letter. Within a slot the general rule, such as one for
// Field::Ignore, stands behind the rules that test a second letter as well; keep that order when
// adding a rule.
RuleTable buildKeyTable()
{
    RuleTable table;
    auto at = [&table](char letter) -> std::vector<keyrules::Rule<Field>> & {
        // The letter becomes an index by subtraction, 'A' being slot 0 and 'C' slot 2, so it has
        // to be an upper-case letter.
        return table[size_t(letter - 'A')];
    };
    at('A') = {rule(2, 'I', Field::Alignment), rule(2, 'P', Field::Alfanumeric),
               rule(2, 'N', Field::Characters), rule(2, 'H', Field::BackgroundColor),
               rule(2, 'T', Field::Action)};
    at('B') = {rule(2, 'L', Field::Bold)};
    at('D') = {rule(1, 'E', Field::Decimals)};
    at('F') = {rule2(1, 'O', 4, 'S', Field::FontSize),
               rule2(1, 'O', 4, 'N', Field::FontName),
               rule(1, 'O', Field::Ignore),
               sized(3, 'L', 4, Field::FillStyle),
               rule2(3, 'L', 5, 'O', Field::FillSource),
               rule2(3, 'L', 5, 'I', Field::FillMin),
               rule2(3, 'L', 5, 'A', Field::FillMax),
               rule(3, 'L', Field::Ignore),
               rule(3, 'E', Field::FileName)};
    at('G') = {rule(3, 'D', Field::Gradient), graphRule(3, 'P', Field::ChartBackground)};
    at('H') = {graphRule(8, 'C', Field::GridColor), graphRule(1, 'U', Field::TickCounts)};
    at('I') = {always(Field::Italic)};
    at('K') = {rule(2, 'E', Field::LineColor), rule(2, 'I', Field::Enable)};
    at('L') = {rule(4, 'S', Field::LineStyle), rule(4, 'D', Field::LineWidth),
               graphRule(2, 'N', Field::TrendLine)};
    at('M') = {rule(1, 'E', Field::WindowMode), rule(1, 'O', Field::MoveSource)};
    at('N') = {always(Field::TagName)};
    at('O') = {rule(1, 'P', Field::ColorTable), rule(2, 'O', Field::OpenAction),
               rule(2, 'C', Field::CloseAction)};
    at('P') = {rule(5, 'O', Field::Points), graphRule(1, 'E', Field::Period)};
    at('S') = {rule(1, 'O', Field::ColorSource), rule(1, 'T', Field::StringTable),
               rule(1, 'C', Field::Scale)};
    at('T') = {rule(2, 'K', Field::Text), rule(2, 'X', Field::ValueText),
               rule(1, 'O', Field::Tooltip)};
    at('U') = {always(Field::Underlined)};
    at('V') = {rule2(1, 'U', 3, 'S', Field::FillPattern),
               rule2(1, 'U', 3, 'K', Field::FillColor),
               rule(1, 'U', Field::Ignore),
               sized(1, 'I', 7, Field::VisibleEnabled),
               rule2(1, 'I', 7, 'S', Field::VisibleSource),
               rule2(1, 'I', 7, 'W', Field::VisibleWhen),
               rule2(1, 'I', 7, 'V', Field::VisibleValue)};
    at('X') = {rule(1, 'L', Field::Xl), rule(1, 'R', Field::Xr), rule(1, 'E', Field::Xe),
               rule(1, 'F', Field::MoveFromX), rule(1, 'T', Field::MoveToX)};
    at('Y') = {rule(1, 'L', Field::Yl), rule(1, 'R', Field::Yr), rule(1, 'E', Field::Ye),
               rule(1, 'F', Field::MoveFromY), rule(1, 'T', Field::MoveToY)};
    return table;
}

// Built at the first call and then shared by all parsers.
const RuleTable &keyTable()
{
    static const RuleTable table = buildKeyTable();
    return table;
}

// Whether the line holds the Latin-1 text at the position: Qt's comparisons and searches cost
// more to set up than the short lines and names of a picture take to compare.
bool holdsTextAt(const QStringRef &line, int at, QLatin1String text)
{
    // Checked first because the loop below reads the characters without a bounds test of its own.
    if (at < 0 || at + text.size() > line.size())
        return false;
    const QChar *const characters = line.unicode() + at;
    for (int i = 0; i < text.size(); ++i) {
        if (characters[i] != QLatin1Char(text[i]))
            return false;
    }
    return true;
}

// Tries each position where the text still fits; a line shorter than the text gives false without
// a comparison.
bool holdsText(const QStringRef &line, QLatin1String text)
{
    for (int at = 0; at + text.size() <= line.size(); ++at) {
        if (holdsTextAt(line, at, text))
            return true;
    }
    return false;
}

// Ties a marker, brackets included, to the kind of object it opens. Several markers may share a
// kind, as <BITMAP> and <EMF> do.
struct BlockMarker
{
    QLatin1String text;
    int kind;
};
// Tested in this order; the first found wins.
const BlockMarker blockMarkers[] = {
    {QLatin1String("<LINE>"), tofObject::LineKind},
    {QLatin1String("<RECT>"), tofObject::RectangleKind},
    {QLatin1String("<CIRCLE>"), tofObject::CircleKind},
    {QLatin1String("<ELLIPSE>"), tofObject::EllipseKind},
    {QLatin1String("<TEXT>"), tofObject::TextKind},
    {QLatin1String("<ROUNDRECT>"), tofObject::RoundRectKind},
    {QLatin1String("<BUTTON>"), tofObject::ButtonKind},
    {QLatin1String("<BITMAP>"), tofObject::EmfWmfKind},
    {QLatin1String("<EMF>"), tofObject::EmfWmfKind},
    {QLatin1String("<POLY>"), tofObject::PolyKind},
    {QLatin1String("<GROUP>"), tofObject::GroupKind},
    {QLatin1String("<GRAPH>"), tofObject::GraphKind},
    {QLatin1String("<GAUGE>"), tofObject::GaugeKind},
    {QLatin1String("<METER>"), tofObject::MeterKind},
    {QLatin1String("<AMPERE>"), tofObject::AmpereKind},
    {QLatin1String("<HTML>"), tofObject::HtmlKind},
};

/// What a block line does: the object it opens, else whether it closes one.
struct BlockLineMeaning
{
    /// The first marker of the table that the line holds.
    const BlockMarker *marker = nullptr;
    /// The line holds a "<\".
    bool closes = false;
};

// Each "<" of the line is followed to its ">" and that name looked up, and a "<\" is noted on
// the way, so a line costs one pass instead of a search for every marker and for the close.
BlockLineMeaning meaningOf(const QStringRef &line)
{
    BlockLineMeaning meaning;
    const QChar *const characters = line.unicode();
    const int size = line.size();
    // After a "<" without a ">" no name is complete, but a "<\" still closes.
    bool namesEnded = false;
    // The scan moves on by one character even after a name was read, so a "<" inside an unfinished
    // name is still tried: "<A<LINE>" finds <LINE>.
    for (int at = 0; at < size; ++at) {
        if (characters[at] != QLatin1Char('<'))
            continue;
        // Every marker has a letter after its "<": a closing "<\" name is none of them.
        if (at + 1 < size && characters[at + 1] == QLatin1Char('\\')) {
            meaning.closes = true;
            continue;
        }
        if (namesEnded)
            continue;
        int end = at + 1;
        while (end < size && characters[end] != QLatin1Char('>'))
            ++end;
        if (end == size) {
            // If no ">" follows this "<", none follows a later one either. The flag spares those
            // searches, while the loop goes on looking for a closing "<\".
            namesEnded = true;
            continue;
        }
        // Both brackets are counted: "<LINE>" at 0 ends at 5 and has size 6, the size of its table
        // entry.
        const int nameSize = end - at + 1;
        for (const BlockMarker &marker : blockMarkers) {
            // Only an earlier table entry may replace the marker already found. Table order thus
            // beats the order in the line: "<TEXT><LINE>" opens a line.
            if (meaning.marker && &marker >= meaning.marker)
                break;
            if (nameSize == marker.text.size() && holdsTextAt(line, at, marker.text)) {
                meaning.marker = &marker;
                break;
            }
        }
    }
    return meaning;
}

// The new object belongs to the parser until closeObject gives it to a group or the scene; until
// then dropCurrent or the destructor has to delete it. A kind without a case gives null.
tofObject *newObject(int kind, TofView &view)
{
    switch (kind) {
    case tofObject::LineKind:
        return new tofLine(&view);
    case tofObject::RectangleKind:
        return new tofRectangle(&view);
    case tofObject::CircleKind:
        return new tofCircle(&view);
    case tofObject::EllipseKind:
        return new tofEllipse(&view);
    case tofObject::TextKind:
        return new tofText(&view);
    case tofObject::RoundRectKind:
        return new tofRoundRect(&view);
    case tofObject::ButtonKind:
        return new tofButton(&view);
    case tofObject::EmfWmfKind:
        return new tofEmfWmf(&view);
    case tofObject::PolyKind:
        return new tofPoly(&view);
    case tofObject::GroupKind:
        return new tofGroup(&view);
    case tofObject::GraphKind:
        return new tofGraph(view.serverLink(), view.dataStore(), &view, view.pictureWindow());
    case tofObject::GaugeKind:
        return new tofGauge(&view);
    case tofObject::MeterKind:
        return new tofMeter(&view);
    case tofObject::AmpereKind:
        return new tofAmpere(&view);
    case tofObject::HtmlKind:
        return new tofHtml(&view);
    default:
        return nullptr;
    }
}

} // namespace

// The fields in the braces are the ones apply handles itself, so a new case there needs its entry
// here. The station number is padded to three digits, 7 becoming "007". The evaluator stays null
// unless registration is wanted and the view has a data store, and collect relies on that.
TofParser::TofParser(TofView &view, int stationNumber, QStringList *tags, bool registerTags)
    : ObjectPropertyReader(keyTable(), ChannelRange::InvalidColour,
                           {Field::FileName, Field::ChartBackground, Field::GridColor,
                            Field::TickCounts, Field::TrendLine, Field::WindowMode,
                            Field::ColorTable, Field::OpenAction, Field::CloseAction, Field::Period,
                            Field::Tooltip})
    , m_view(view)
    , m_stationText(QStringLiteral("%1").arg(stationNumber, 3, 10, QLatin1Char('0')))
    , m_tags(tags)
    , m_evaluator(registerTags && view.dataStore() ? &PictureObjectEvaluator::of(*view.dataStore())
                                                   : nullptr)
{}

TofParser::~TofParser()
{
    // What the text left open is not shown; each open group owns what it holds already.
    dropCurrent();
    // A group joins its holder only when it closes, so none of the groups still open is a child of
    // another and each has to be deleted by itself.
    for (int depth = 1; depth <= std::min(m_depth, maxGroupDepth); ++depth)
        delete m_groups[size_t(depth)];
}

void TofParser::parse(const QByteArray &data)
{
    // QString::fromUtf8(QByteArray) ends the text at its first NUL, found byte by byte; memchr
    // finds the same end many times faster.
    const void *const nul = std::memchr(data.constData(), 0, size_t(data.size()));
    const int byteCount =
        nul ? int(static_cast<const char *>(nul) - data.constData()) : data.size();
    const QString text = QString::fromUtf8(data.constData(), byteCount);
    // Properties that come before the first block are read into this temporary object, which
    // openObject passes to the view when that block starts.
    m_header = std::make_unique<tofObject>();
    m_object = m_header.get();
    readLines(text);
    // Needs the counts in m_completed, so it runs before the map is cleared.
    takeLaterReferences();
    // The keys of the map refer to m_completedTexts, so the map is emptied before the string.
    m_completed.clear();
    m_completedTexts.clear();
}

void TofParser::blockLine(const QStringRef &line)
{
    const BlockLineMeaning meaning = meaningOf(line);
    // A marker wins over a close: a line that holds both opens an object.
    if (meaning.marker) {
        openObject(meaning.marker->kind);
        return;
    }
    // The word GROUP anywhere in the line makes it a group's close.
    if (meaning.closes)
        closeObject(holdsText(line, QLatin1String("GROUP")));
}

void TofParser::openObject(int kind)
{
    // The first block ends the header. Once it is handed over both pointers are null and would
    // compare equal, so the last test keeps this from running again.
    if (m_depth < 1 && m_object == m_header.get() && m_header) {
        m_view.applyPictureHeader(m_header.get());
        m_header.reset();
        m_object = nullptr;
    }
    // An object still open when the next one starts is discarded. An open group survives this, as
    // it stays in m_groups.
    dropCurrent();
    // Inside a group that is nested too deep nothing is created. Further group openings are merely
    // counted, so that their closes can be matched and reading resumes after the right one.
    if (m_overflowDepth > 0 || (kind == tofObject::GroupKind && m_depth >= maxGroupDepth)) {
        if (kind == tofObject::GroupKind) {
            if (m_overflowDepth == 0)
                qCWarning(lcTofParse) << "groups nested deeper than" << maxGroupDepth << "in"
                                      << m_view.pictureName() << "are dropped";
            ++m_overflowDepth;
        }
        return;
    }
    m_object = newObject(kind, m_view);
    if (!m_object)
        return;
    m_object->kind = kind;
    // The depth is raised first, so the outermost group sits in slot 1 and slot 0 is not used. The
    // cast holds because newObject makes a tofGroup for this kind.
    if (kind == tofObject::GroupKind)
        m_groups[size_t(++m_depth)] = static_cast<tofGroup *>(m_object);
}

// Finishes the current object, or the innermost open group, and hands it to its holder. For a line
// inside one group, the line's close adds it to the group and the group's close then adds the
// group to the scene.
void TofParser::closeObject(bool groupClose)
{
    // This close belongs to a dropped group, so it only lowers the count; the groups really open
    // are not touched.
    if (groupClose && m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_overflowDepth > 0)
        return;
    if (groupClose && m_depth >= 1 && m_groups[size_t(m_depth)]) {
        tofGroup *group = m_groups[size_t(m_depth)];
        // A member left unclosed is discarded before the group itself becomes the current object.
        if (m_object != group)
            dropCurrent();
        m_object = group;
        m_groups[size_t(m_depth)] = nullptr;
        // The group leaves the stack before the holder is looked up below; otherwise it would be
        // added to itself.
        --m_depth;
    }
    if (!m_object || m_object == m_header.get())
        return;
    // A close without GROUP cannot end a group, even when no member is open at that moment.
    if (!groupClose && isOpenGroup(m_object))
        return;
    // With the depth back at 0 the object goes straight into the scene.
    tofGroup *holder = m_depth >= 1 ? m_groups[size_t(m_depth)] : nullptr;
    if (holder)
        holder->addChild(m_object);
    else
        m_view.pictureScene()->addItem(m_object);
    // Runs after the object has joined its group or the scene.
    m_object->initialize();
    m_object->setAcceptHoverEvents(true);
    // The group or the scene has the object now; forgetting it here keeps dropCurrent from
    // deleting it.
    m_object = nullptr;
}

bool TofParser::isOpenGroup(const tofObject *object) const
{
    // Only the innermost group is compared, as that is the one a member or a close line can refer
    // to.
    return object && m_depth >= 1 && m_groups[size_t(m_depth)] == object;
}

void TofParser::dropCurrent()
{
    // An open group is still held by m_groups and ends through closeObject or the destructor, so
    // it is left alone here.
    if (!m_object || isOpenGroup(m_object))
        return;
    // The header belongs to its unique_ptr and has to be released through it; a plain delete would
    // free it twice.
    if (m_object == m_header.get())
        m_header.reset();
    else
        delete m_object;
    m_object = nullptr;
}

void TofParser::takeLaterReferences()
{
    DBMemory *store = m_view.dataStore();
    if (!store)
        return;
    for (CompletedExpression &completed : m_completed) {
        // An expression used once took its references when it was completed.
        if (completed.laterUses == 0)
            continue;
        for (const QString &name : qAsConst(completed.taken))
            store->addTag(name, completed.laterUses);
        // Set back so that the same uses are not added a second time.
        completed.laterUses = 0;
    }
}

DBMemory *TofParser::store() const
{
    return m_view.dataStore();
}

const ObjectPropertyReader::Expression &TofParser::expression(const QStringRef &text)
{
    DBMemory *store = m_view.dataStore();
    // Without a store there are no references to complete, and just the equals signs are
    // converted. The result sits in one shared member that the next call overwrites, so the caller
    // has to be done with it by then.
    if (!store) {
        m_converted.text = TofView::convertEquals(text.toString());
        return m_converted;
    }
    // A picture repeats its expressions (one tag in colour, text and visibility, objects
    // copied): each distinct text is completed once, and shared by the objects that hold it.
    // The first use takes its references at once (an entry made now is what an evaluation
    // during the reading finds); the later uses' references are taken together at the end.
    auto completed = m_completed.find(text);
    if (completed == m_completed.end()) {
        CompletedExpression completion;
        completion.text =
            store->completeTagReferences(TofView::convertEquals(text.toString()), m_stationText,
                                         m_view.pictureName(), completion.taken, completion.tags);
        // The key must outlive the caller's line, so the text is copied to the end of
        // m_completedTexts. A QStringRef holds the string, a position and a length rather than an
        // address, so earlier keys stay valid when the string grows.
        const int at = m_completedTexts.size();
        m_completedTexts.append(text);
        completed = m_completed.insert(QStringRef(&m_completedTexts, at, text.size()), completion);
        for (const QString &name : qAsConst(completed->taken))
            store->addTag(name);
    } else if (!completed->taken.isEmpty()) {
        // A text used four times takes one reference per name at its first use and counts 3 here
        // for takeLaterReferences.
        ++completed->laterUses;
    }
    // Entries stay in place until the reading ends.
    return *completed;
}

// Adds the tags to the caller's list, if there is one. Registration ties them to the current
// m_object, and happens only on request, with an evaluator and at least one tag.
void TofParser::collect(const QStringList &tags, bool registerObject)
{
    if (m_tags)
        m_tags->append(tags);
    if (registerObject && m_evaluator && !tags.isEmpty())
        m_evaluator->registerObjectTags(m_view.pictureName(), m_object, tags);
}

// Stores an action the picture runs on opening or closing, and reads the location out of an
// opening setpoint on @SYSTEM.LOKATIE.
void TofParser::pictureAction(const QStringRef &value, bool open)
{
    const Expression &completed = expression(value);
    QString action = completed.text;
    // The placeholder takes the number without its padding: station "007" gives "7".
    if (action.contains(QLatin1String("XXX")))
        action.replace(QLatin1String("XXX"), QString::number(m_stationText.toInt()));
    // These tags belong to the picture as a whole, so no object is registered for them.
    collect(completed.tags, false);
    if (!open) {
        m_view.m_closeActions.append(action);
        return;
    }
    m_view.m_openActions.append(action);
    if (!action.contains(QLatin1String("SETVAL"), Qt::CaseInsensitive) ||
        !action.contains(QLatin1String("@SYSTEM.LOKATIE")))
        return;
    const QStringList words = action.split(QLatin1Char(' '));
    // The search above also lets SETVAL_NOEVENT through; here the first word has to be SETVAL
    // itself. "SETVAL @SYSTEM.LOKATIE 12" stores the text "12" and the number 12, and a third word
    // that is not a number stores 0.
    if (words.size() > 2 &&
        words.at(0).compare(QLatin1String("SETVAL"), Qt::CaseInsensitive) == 0 &&
        words.at(1).compare(QLatin1String("@SYSTEM.LOKATIE"), Qt::CaseInsensitive) == 0) {
        m_view.m_locationText = words.at(2);
        m_view.m_locationNumber = words.at(2).toInt();
    }
}

// Takes the picture from the store's file cache under its upper-case name. If there is no store,
// the file is not cached or reading fails, the image gets no data here.
void TofParser::loadImage(tofEmfWmf &image)
{
    DBMemory *store = m_view.dataStore();
    QByteArray bytes;
    const QString file = image.fileName.toUpper();
    if (store && store->isFileCached(file) && store->readCachedFile(file, true, bytes))
        image.setData(bytes);
}

void TofParser::apply(Field field, const QStringRef &value)
{
    // There has to be a current object: the header or the one opened last.
    tofObject &object = *m_object;
    switch (field) {
    case Field::FileName:
        object.fileName = metafileAsSvg(value.toString());
        // openObject has set kind before any property is read, so the test tells whether the cast
        // holds.
        if (object.kind == tofObject::EmfWmfKind)
            loadImage(static_cast<tofEmfWmf &>(object));
        return;
    case Field::ChartBackground:
        // The casts to tofGraph rest on the key table, where these fields are entered through
        // graphRule. Entered through a plain rule, they could reach an object of another class.
        static_cast<tofGraph &>(object).chartBackgroundColor = colourValue(value);
        return;
    case Field::GridColor:
        static_cast<tofGraph &>(object).gridColor = colourValue(value);
        return;
    case Field::TickCounts: {
        const int comma = value.indexOf(QLatin1Char(','));
        // "5,10" sets 5 and 10. Without a comma, or with nothing before it, both counts keep their
        // values.
        if (comma < 1)
            return;
        auto &graph = static_cast<tofGraph &>(object);
        graph.xTickCount = intValue(value.left(comma));
        graph.yTickCount = intValue(value.mid(comma + 1));
        return;
    }
    case Field::TrendLine:
        static_cast<tofGraph &>(object).addLineEntry(value.toString());
        return;
    case Field::WindowMode:
        // Goes to the view, whichever object is current.
        m_view.m_windowMode = intValue(value);
        return;
    case Field::ColorTable: {
        object.colorTable = interned(value).toUpper();
        if (object.colorTable.isEmpty())
            return;
        object.hasColorTable = true;
        bool isNumber = false;
        // Looks at the colorSource read so far, so this gradient is set only when the source comes
        // before the table in the text.
        if (object.colorTable == QLatin1String("KADER.DVT") &&
            object.colorSource.toInt(&isNumber, 10) == 2 && isNumber)
            object.gradient = 2;
        return;
    }
    case Field::OpenAction:
    case Field::CloseAction:
        pictureAction(value, field == Field::OpenAction);
        return;
    case Field::Period:
        static_cast<tofGraph &>(object).period = numberValue(value);
        return;
    case Field::Tooltip:
        object.tooltipSource = readTooltip(value);
        return;
    default:
        applyShared(field, value);
        return;
    }
}
