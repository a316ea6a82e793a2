// Copyright (c) Vistrel developers
#include "pictures/svg/svgbindings.h"

#include "core/safefilename.h"
#include "core/xmlnesting.h"
#include "pictures/svg/logging.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofview.h"

#include <QDomDocument>
#include <QDomElement>

#include <memory>

namespace {
// Station numbers are padded with zeros to this width: 7 becomes "007".
constexpr int stationDigits = 3;
/// Written again as it came, without indentation: indenting grows with the square of the depth.
constexpr int noIndent = -1;
const QLatin1Char referenceMark('@');
const QLatin1Char actionSeparator(';');
const QLatin1String stationPlaceholder("XXX");
const QLatin1String locationAction("SETVAL @SYSTEM.LOKATIE");

// Decides where a reference ends: the first character outside this ASCII set closes the name, so
// operators, spaces and ";" need no special handling.
bool isTagNameCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
           u == '#' || u == '_' || u == '.';
}

/// "x,y" with the first "," at position 1 or later; false leaves the point alone.
bool readPoint(const QString &text, float &x, float &y)
{
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 1)
        return false;
    x = text.left(comma).toFloat();
    y = text.mid(comma + 1).toFloat();
    return true;
}

// Apart from true and false the number itself is the result; a missing attribute or other text
// gives 0.
int readValueType(const QString &text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    return text.toInt();
}

int readAlignment(const QString &text)
{
    if (text.compare(QLatin1String("Center"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("Right"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

bool isNone(const QString &text)
{
    return text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}
} // namespace

SvgBindings::SvgBindings(QObject *actionTarget, int stationNumber, const QString &pictureName,
                         int userId)
    : m_actionTarget(actionTarget)
    , m_stationNumber(stationNumber)
    , m_pictureName(pictureName)
    , m_userId(userId)
{}

// The records belong to m_records. m_recordsById holds the same pointers, so deleting through it
// as well would free them twice.
SvgBindings::~SvgBindings()
{
    qDeleteAll(m_records);
}

QString SvgBindings::doubleEqualSigns(const QString &expression)
{
    // The TOF pictures' rule: a single "=" is a comparison, "<=", ">=" and "==" stay, so that a
    // picture's "<=" still compares instead of failing as "<==".
    return TofView::convertEquals(expression);
}

// Copies the expression to out and completes each name after an "@". With station 7, user 4 and
// picture P1, "@XXX.ON" becomes "@007.ON", "@USER.A" becomes "@U4.A" and "@LOCAL.A" becomes
// "@LOCAL.A.P1". The list returned holds each name once, ignoring case. out is cleared before the
// expression is read, so the two must not be the same string.
QStringList SvgBindings::collectTagReferences(const QString &expression, QString &out) const
{
    const QString stationText =
        m_stationNumber > 0
            ? QStringLiteral("%1").arg(m_stationNumber, stationDigits, 10, QLatin1Char('0'))
            : QString();
    QStringList tags;
    out.clear();
    out.reserve(expression.size());
    const int size = expression.size();
    int i = 0;
    while (i < size) {
        const QChar c = expression.at(i++);
        out += c;
        if (c != referenceMark)
            continue;
        const int start = i;
        while (i < size && isTagNameCharacter(expression.at(i)))
            ++i;
        QString name = expression.mid(start, i - start);
        const int user = name.indexOf(QLatin1String("USER"), 0, Qt::CaseInsensitive);
        if (user >= 0)
            name.replace(user, 4, QLatin1Char('U') + QString::number(m_userId));
        if (name.startsWith(QLatin1String("LOCAL."), Qt::CaseInsensitive))
            name += QLatin1Char('.') + m_pictureName;
        // Looked for after the picture name was added, so a placeholder in that name can be filled
        // too. Without a positive station number it stays. Text outside references is not touched
        // here; the callers fill it for their action lists.
        const int placeholder = name.indexOf(stationPlaceholder, 0, Qt::CaseInsensitive);
        if (placeholder >= 0 && !stationText.isEmpty())
            name.replace(placeholder, stationPlaceholder.size(), stationText);
        out += name;
        if (!tags.contains(name, Qt::CaseInsensitive))
            tags.append(name);
    }
    return tags;
}

// Rewrites the references of a picture and collects records, files and actions on the way. An
// empty result means the picture was refused or could not be read. The root is read for its own
// attributes only; binding starts with its children.
QByteArray SvgBindings::prepare(const QByteArray &picture)
{
    // The document is read, walked and written again by code that recurses once per level.
    if (xmlNestsDeeperThan(picture)) {
        qCWarning(lcSvgWindow, "picture refused: elements nested deeper than %d",
                  deepestXmlNesting);
        return {};
    }
    QDomDocument document;
    // Namespace processing is off, so an attribute keeps its prefix in its name.
    // rewriteImageReference looks for "xlink:href" in that form.
    if (!document.setContent(picture, false))
        return {};
    QDomElement root = document.documentElement();
    if (root.isNull())
        return {};
    readRootAttributes(root);
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        bindElement(child);
    return document.toByteArray(noIndent);
}

// Completes the references of one root attribute and returns its actions. The attribute is written
// back before the remaining placeholders are filled, so those change only in the returned list.
// The split keeps empty parts: "A;B;" gives three entries, the last one empty.
QStringList SvgBindings::rootActions(QDomElement &root, const char *attribute)
{
    const QString name = QLatin1String(attribute);
    QString out;
    collectTagReferences(doubleEqualSigns(root.attribute(name)), out);
    if (root.hasAttribute(name))
        root.setAttribute(name, out);
    if (out.isEmpty())
        return {};
    out.replace(stationPlaceholder, QString::number(m_stationNumber));
    return out.split(actionSeparator);
}

void SvgBindings::readRootAttributes(QDomElement &root)
{
    m_openActions = rootActions(root, "onopen");
    for (const QString &action : qAsConst(m_openActions)) {
        // The first matching action decides: "SETVAL @SYSTEM.LOKATIE 12" sets the location to 12.
        // Without a match m_locationNumber keeps its value.
        if (!action.startsWith(locationAction))
            continue;
        if (action.size() > locationAction.size() - 1)
            m_locationNumber = action.mid(locationAction.size()).trimmed().toInt();
        break;
    }
    m_closeActions = rootActions(root, "onclose");
    m_detachMode = root.attribute(QStringLiteral("menubar")).toInt();
}

// Returns the completed expression and also stores it in the element, so the written picture and
// the record agree. Names are added to tags without a check against earlier attributes;
// bindElement removes the repeats. A missing or empty attribute is not created.
QString SvgBindings::rewritten(QDomElement &element, const QString &attribute,
                               QStringList &tags) const
{
    const QString value = element.attribute(attribute);
    if (value.isEmpty())
        return {};
    QString out;
    tags += collectTagReferences(doubleEqualSigns(value), out);
    element.setAttribute(attribute, out);
    return out;
}

// Fills one record from an element. Expressions go through rewritten, which changes the element
// and collects tags; plain values go through text and leave it alone. Table files named on the way
// are added to m_files.
void SvgBindings::bindAttributes(QDomElement &element, tofObject &record, QStringList &tags)
{
    const auto text = [&element](const char *attribute) {
        return element.attribute(QLatin1String(attribute));
    };
    const auto expression = [&](const char *attribute) {
        return rewritten(element, QLatin1String(attribute), tags);
    };

    record.colorSource = expression("colorsource");
    record.colorTable = text("colortable");
    record.hasColorTable = !record.colorTable.isEmpty();
    if (record.hasColorTable)
        m_files.append(record.colorTable);
    record.enableSource = expression("enablesource");
    const QString actions = expression("actions");
    if (!actions.isEmpty()) {
        // Works on a copy, so placeholders outside references are filled for the record while the
        // element keeps them.
        QString forRecord = actions;
        forRecord.replace(stationPlaceholder, QStringLiteral("%1").arg(m_stationNumber, stationDigits,
                                                                      10, QLatin1Char('0')));
        record.actions += forRecord.split(actionSeparator);
    }
    if (!record.actions.isEmpty()) {
        record.owner = m_actionTarget;
        // An element with actions but no enable expression gets the constant 1. This goes only
        // into the record; the attribute is not written.
        if (record.enableSource.isEmpty())
            record.enableSource = QStringLiteral("1");
    }
    record.fillSource = expression("fillsource");
    record.fillMinValue = text("fillminvalue").toDouble();
    record.fillMaxValue = text("fillmaxvalue").toDouble();
    const QString fillStyle = text("fillstyle");
    record.fillStyle = isNone(fillStyle) ? QString() : fillStyle;
    record.rotationSource = expression("rotationsource");
    const QStringList centre = text("rotationcenter").split(QLatin1Char(','));
    // A missing attribute splits into one empty part, so the centre keeps its defaults unless
    // exactly two parts are given.
    if (centre.size() == 2) {
        record.rotationCenterX = centre.at(0).toDouble();
        record.rotationCenterY = centre.at(1).toDouble();
    }
    record.strokeFillSource = expression("strokefillsource");
    record.moveSource = expression("movesource");
    readPoint(text("movefrom"), record.moveFromX, record.moveFromY);
    readPoint(text("moveto"), record.moveToX, record.moveToY);

    // Taken before the expression call below rewrites the attribute, so the test sees the text as
    // the picture has it. For station 7 a match adds DG007.INI, once however many elements refer
    // to it.
    const QString stringSource = text("stringsource");
    if (m_stationNumber > 0 && stringSource.contains(QLatin1String(".DG"), Qt::CaseInsensitive) &&
        stringSource.contains(QLatin1String("@SYSTEM."))) {
        const QString ini = QStringLiteral("DG%1.INI")
                                .arg(m_stationNumber, stationDigits, 10, QLatin1Char('0'));
        if (!m_files.contains(ini, Qt::CaseInsensitive))
            m_files.append(ini);
    }
    record.stringSource = expression("stringsource");
    record.alfanumeric = readValueType(text("alfanumeric"));
    record.decimals = text("decimals").toInt();
    record.characters = text("characters").toInt();
    record.stringTable = text("stringtable");
    record.hasStringTable = !record.stringTable.isEmpty();
    if (record.hasStringTable)
        m_files.append(record.stringTable);
    record.alignment = readAlignment(text("alignment"));
    record.visibleSource = expression("visiblesource");
    // A source switches the visibility test on by default. The condition has the last word: "None"
    // switches it off, any other text switches it on even without a source, and a missing one
    // leaves this choice standing.
    record.visibleEnabled = record.visibleSource.isEmpty() ? 0 : 1;
    record.visibleValue = text("visiblevalue").toDouble();
    const QString visibleWhen = text("visiblewhen");
    if (isNone(visibleWhen)) {
        record.visibleEnabled = 0;
        record.visibleWhen = ' ';
    } else if (!visibleWhen.isEmpty()) {
        record.visibleEnabled = 1;
        // Beyond Latin-1 the null character, which holds for no comparison.
        record.visibleWhen = visibleWhen.at(0).toLatin1();
    }
    record.tooltipSource = expression("tooltipsource");
}

// The name goes into m_files and, with the "cache:" prefix, into the element, so each rewritten
// image has its file in the list.
void SvgBindings::rewriteImageReference(QDomElement &element)
{
    const QString attribute = QStringLiteral("xlink:href");
    const QString reference = element.attribute(attribute);
    if (reference.startsWith(QLatin1String("data")))
        return; // inline image data stays as it is
    // Only a plain name of the file cache: a picture never reaches a path of its own choice.
    const QString name = safeBaseName(reference);
    if (name.isEmpty())
        return;
    m_files.append(name);
    element.setAttribute(attribute, QLatin1String("cache:") + name);
}

void SvgBindings::bindElement(QDomElement &element)
{
    if (element.isNull())
        return;
    // The presence of this attribute, even empty, marks an element as bound; its other binding
    // attributes are not read without it.
    if (element.hasAttribute(QStringLiteral("colorsource"))) {
        qCDebug(lcSvgWindow) << "   " << element.tagName();
        auto record = std::make_unique<tofObject>();
        QStringList tags;
        bindAttributes(element, *record, tags);
        const QString id = element.attribute(QStringLiteral("id"));
        tags.removeDuplicates();
        // One line for each element with tags, the id first: "pump1|007.ON|007.OFF".
        if (!tags.isEmpty() && !id.isEmpty())
            m_references.append(id + QLatin1Char('|') + tags.join(QLatin1Char('|')));
        // An element without an id could reach no node: it gets no record.
        if (!id.isEmpty()) {
            record->setTagName(id);
            // When an id occurs twice the later element wins. The old record is deleted here, and
            // both containers must get the new pointer straight after, since they still hold the
            // old one. release comes last because it empties the unique_ptr that get reads.
            delete m_records.value(id);
            m_recordsById.insert(id, record.get());
            m_records.insert(id, record.release());
        }
    }
    if (element.tagName() == QLatin1String("image"))
        rewriteImageReference(element);
    // Children are visited whether or not their parent is bound. The recursion goes as deep as the
    // elements nest, which prepare has limited beforehand.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        bindElement(child);
}
