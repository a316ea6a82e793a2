// Copyright (c) Vistrel developers
#include "svgtestsupport.h"

#include "pictures/svg/engine/svganimatetransform.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svggradientstyle.h"
#include "pictures/svg/engine/svgrect.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svguse.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace vsvg;

namespace {

using Document = std::unique_ptr<QSvgTinyDocument>;

Document read(const QByteArray &svg, const PictureResources &resources = {})
{
    // The raw pointer from load passes to the caller's Document. It is null when the picture could
    // not be read, so tests check it where that matters.
    return Document(QSvgTinyDocument::load(svg, resources));
}

QByteArray picture(const QByteArray &body)
{
    // A row or test writes only its own elements; the root and the xlink prefix for the href links
    // come from here.
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
           " width='100' height='100'>" +
           body + "</svg>";
}

QColor fillColor(const QSvgNode *node)
{
    // Without a fill property the colour is invalid and so equals none of the colours the tests
    // expect.
    const QSvgFillStyle *fill = node->styleSet().fill.get();
    return fill ? fill->qbrush().color() : QColor();
}

QStringList chunkTexts(const QSvgText *text)
{
    QStringList texts;
    // A null chunk marks a line break, so it must be checked before its text is asked for.
    for (const QSvgTspan *chunk : text->tspans())
        texts << (chunk ? chunk->text() : QStringLiteral("<break>"));
    return texts;
}

QGradientStops stopsOf(QSvgTinyDocument *document, const QString &id)
{
    // The cast is unchecked, so the id has to name a gradient. An unknown id is allowed and gives
    // no stops.
    auto *gradient = static_cast<QSvgGradientStyle *>(document->namedStyle(id));
    return gradient ? gradient->qgradient()->stops() : QGradientStops();
}

QByteArray nested(int depth)
{
    // As many groups are closed as were opened, so the XML is well formed and the nesting alone
    // can cause a warning.
    return QByteArray("<g>").repeated(depth) + "<rect id='deep' width='1' height='1'/>" +
           QByteArray("</g>").repeated(depth);
}

} // namespace

// The tests either go through read, which gives only the finished document, or use a handler
// directly when they also need ok, the error text, the animation length or a partial document.
class tst_SvgHandler : public QObject
{
    Q_OBJECT
private slots:
    void warnsAsItReads_data();
    void warnsAsItReads();
    void refusesARootThatIsNotSvg();
    void hangsElementsWhereThePictureMeansThem();
    void textTakesCharactersAndWhitespaceModes();
    void resolvesPaintLinksAtTheEnd();
    void gradientsTakeLinkedStopsAndNudgeOffsets();
    void animationsReadTheirTimes_data();
    void animationsReadTheirTimes();
    void sizesInPoints();
    void styleSheetsFollowTheirPrecedence();
    void styleSheetFromAnInstruction();
    void discardsAStructureNodeHungNowhere();
    void capsTheExpansionOfUses();
    void sharedReaderStopsAfterThePicture();
    void keepsAPartialDocumentOnAnXmlError();
    void refusesAnEntityBomb();
    void rectWithoutAreaHasSquareCorners();
    void survivesEveryCutOfAPicture();
};

void tst_SvgHandler::warnsAsItReads_data()
{
    QTest::addColumn<QByteArray>("body");
    // Lists the exact messages, repeats included, in the order they must come.
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("rect inside a circle")
        << QByteArray("<circle r='5'><rect width='5' height='5'/></circle>")
        << QStringList{QStringLiteral("Could not add child element to parent element because "
                                      "the types are incorrect.")};
    QTest::newRow("rect inside a text")
        << QByteArray("<text><rect width='5' height='5'/></text>")
        << QStringList{QStringLiteral("'text' or 'textArea' element contains invalid element "
                                      "type.")};
    // A stop directly in the picture is passed over in silence, whereas one inside a font, in the
    // next row, is reported.
    QTest::newRow("stop outside a gradient") << QByteArray("<stop offset='0'/>") << QStringList();
    QTest::newRow("stop inside a font") << QByteArray("<font id='f'><stop offset='0'/></font>")
                                        << QStringList{QStringLiteral("Problem parsing stop")};
    QTest::newRow("tbreak outside a text area")
        << QByteArray("<text><tbreak/></text>")
        << QStringList{QStringLiteral("Problem parsing tbreak")};
    QTest::newRow("animateTransform of an unknown type")
        << QByteArray("<rect><animateTransform type='spin' from='0' to='1'/></rect>")
        << QStringList{QStringLiteral("Problem parsing animateTransform")};
    QTest::newRow("animateTransform without values")
        << QByteArray("<rect><animateTransform type='rotate'/></rect>")
        << QStringList{QStringLiteral("Problem parsing animateTransform")};
    QTest::newRow("solidColor that is no colour")
        << QByteArray("<solidColor id='s' solid-color='nocolour'/>")
        << QStringList{QStringLiteral("Could not parse node: solidColor")};
    QTest::newRow("invalid xml:space")
        << QByteArray("<text xml:space='keep'>a</text>")
        << QStringList{QStringLiteral("\"keep\" is an invalid value for attribute xml:space. "
                                      "Valid values are \"preserve\" and \"default\".")};
    // A use needs its target earlier in the file. Paint links, by contrast, may point forward.
    QTest::newRow("use before its target")
        << QByteArray("<use xlink:href='#pump'/><rect id='pump' width='1' height='1'/>")
        << QStringList{QStringLiteral("link pump hasn't been detected!")};
    // While its group is still open the use cannot find it, so it gets the same message as an
    // unknown id. That keeps a group from containing itself.
    QTest::newRow("use of its own group")
        << QByteArray("<g id='loop'><use xlink:href='#loop'/></g>")
        << QStringList{QStringLiteral("link loop hasn't been detected!")};
    // The group, the bare rectangle and the circle report the missing link, three messages in all.
    // The last rectangle has a fill of its own and reports nothing.
    QTest::newRow("unresolved link, again for each descendant")
        << QByteArray("<g fill='url(#nothing)'><rect/><circle/><rect fill='red'/></g>")
        << QStringList{QStringLiteral("Could not resolve property : nothing"),
                       QStringLiteral("Could not resolve property : nothing"),
                       QStringLiteral("Could not resolve property : nothing")};
    // At least twenty elements lie beyond the limit, yet the warning comes once and not for each
    // of them.
    QTest::newRow("nested too deep")
        << nested(QSvgHandler::maximumDepth + 20)
        << QStringList{QStringLiteral("Elements nested deeper than 512 are skipped")};
}

void tst_SvgHandler::warnsAsItReads()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, warnings);
    // The log has to exist before the picture is read, since the warnings come during the read.
    svgtest::MessageLog log;
    const Document document = read(picture(body));
    QVERIFY(document);
    QStringList seen = log.messages();
    // Keeps only messages that the row expects, so the comparison shows their order and repeats.
    // In a row without warnings this drops everything, and only the size check at the end notices
    // a stray message.
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                              [&](const QString &m) { return !warnings.contains(m); }),
               seen.end());
    QCOMPARE(seen, warnings);
    // Nothing else was said, bar debug lines that the table does not list.
    QCOMPARE(log.messages().size(), warnings.size());
}

void tst_SvgHandler::refusesARootThatIsNotSvg()
{
    svgtest::MessageLog log;
    // A wrong root is refused without a warning: there is no document, ok is false and the log
    // stays empty. The svg inside the group does not rescue it.
    QSvgHandler handler(QByteArray("<g><svg/></g>"), PictureResources());
    QVERIFY(!handler.document());
    QVERIFY(!handler.ok());
    QVERIFY(log.messages().isEmpty());
    // Element names are case-sensitive, so Rect is an unknown element and leaves the root without
    // children.
    QVERIFY(
        !read("<svg width='10' height='10'><Rect width='5' height='5'/></svg>")->children().size());
}

void tst_SvgHandler::hangsElementsWhereThePictureMeansThem()
{
    const Document document = read(
        picture("<metadata><rdf:RDF><cc:Work><rect id='inside' width='5' height='5'/></cc:Work>"
                "</rdf:RDF></metadata>"
                "<g id='group'><tspan id='span'>lost</tspan></g>"
                "<svg id='inner' width='10' height='10'><rect id='innerRect'/></svg>"));
    // Children of unknown and ignored elements hang on the nearest node.
    QSvgNode *inside = document->namedNode(QStringLiteral("inside"));
    // QVERIFY leaves the test when it fails, so the pointer is not followed if the node was not
    // found.
    QVERIFY(inside);
    QCOMPARE(inside->parent(), document.get());
    // A tspan in a group is a graphics node like any other.
    auto *group = static_cast<QSvgStructureNode *>(document->namedNode(QStringLiteral("group")));
    // Only the tspan counts as a child; its characters make no node of their own in the group.
    QCOMPARE(group->children().size(), 1);
    QCOMPARE(group->children().first()->kind(), QSvgNode::Kind::Tspan);
    // A nested svg makes a second document node, which names its own children.
    QSvgNode *inner = document->namedNode(QStringLiteral("inner"));
    QCOMPARE(inner->kind(), QSvgNode::Kind::Document);
    // The inner id is asked of the inner document. The kind was compared just above, and a
    // mismatch would have ended the test before this cast.
    QVERIFY(static_cast<QSvgTinyDocument *>(inner)->namedNode(QStringLiteral("innerRect")));
}

void tst_SvgHandler::textTakesCharactersAndWhitespaceModes()
{
    const Document document = read(picture(
        "<text id='t'>Hello<desc> world</desc><tspan id='s'>!</tspan></text>"
        "<g xml:space='preserve'><g><text id='kept'>a</text></g>"
        "<g xml:space='default'><text id='collapsed'>b<tspan id='inner'>c</tspan></text></g>"
        "</g>"
        "<textArea id='area' width='50' height='50'>one<tbreak/>two</textArea>"));
    auto *text = static_cast<QSvgText *>(document->namedNode(QStringLiteral("t")));
    // The text of a desc inside a text joins the text's content.
    QCOMPARE(chunkTexts(text),
             (QStringList{QStringLiteral("Hello"), QStringLiteral(" world"), QStringLiteral("!")}));
    auto *kept = static_cast<QSvgText *>(document->namedNode(QStringLiteral("kept")));
    auto *collapsed = static_cast<QSvgText *>(document->namedNode(QStringLiteral("collapsed")));
    // The nearest xml:space going up decides. The group round this text says nothing, so preserve
    // comes from the one outside it.
    QCOMPARE(kept->whitespaceMode(), WhitespaceMode::Preserve);
    QCOMPARE(collapsed->whitespaceMode(), WhitespaceMode::Default);
    // The last chunk is the tspan holding c. It takes the mode its text has at that point, not the
    // preserve of the outermost group.
    QCOMPARE(collapsed->tspans().back()->whitespaceMode(), WhitespaceMode::Default);
    auto *area = static_cast<QSvgText *>(document->namedNode(QStringLiteral("area")));
    // Text areas share the text class, so the kind is what tells them apart.
    QCOMPARE(area->kind(), QSvgNode::Kind::TextArea);
    QCOMPARE(chunkTexts(area), (QStringList{QStringLiteral("one"), QStringLiteral("<break>"),
                                            QStringLiteral("two")}));
}

void tst_SvgHandler::resolvesPaintLinksAtTheEnd()
{
    const Document document = read(
        picture("<rect id='before' width='10' height='10' fill='url(#later)' stroke='url(#later)'/>"
                "<linearGradient id='later'><stop offset='0' stop-color='red'/></linearGradient>"
                "<rect id='after' width='10' height='10' fill='url(#later)'/>"));
    QSvgFillStyleProperty *later = document->namedStyle(QStringLiteral("later"));
    QVERIFY(later);
    // This rectangle was styled before the gradient existed, so its fill and stroke links had to
    // wait until the end of the read.
    const QSvgNode *before = document->namedNode(QStringLiteral("before"));
    // Pointers are compared on purpose: the fill, the stroke and the later rectangle all refer to
    // the one gradient in the document, not to copies of it.
    QCOMPARE(before->styleSet().fill->paintServer(), later);
    QCOMPARE(before->styleSet().stroke->paintServer(), later);
    QCOMPARE(document->namedNode(QStringLiteral("after"))->styleSet().fill->paintServer(), later);
}

void tst_SvgHandler::gradientsTakeLinkedStopsAndNudgeOffsets()
{
    // The step by which a stop moves away from another at the same offset.
    constexpr double epsilon = 1.1920929e-7;
    const Document document = read(picture(
        "<linearGradient id='base'>"
        "<stop offset='50%' stop-color='red'/><stop offset='0.5' stop-color='blue'/>"
        "</linearGradient>"
        "<linearGradient id='copy' xlink:href='#base' gradientTransform='scale(2)'/>"
        "<linearGradient id='forward' xlink:href='#later'/>"
        "<linearGradient id='later'><stop offset='0.25' stop-color='green'/></linearGradient>"
        "<linearGradient id='overflow'>"
        "<stop offset='0.3' stop-color='red'/><stop offset='2' stop-color='blue'/>"
        "<stop offset='1' stop-color='lime'/></linearGradient>"
        "<linearGradient id='current' color='#00ff00'><stop offset='0' "
        "stop-color='currentColor'/></linearGradient>"));

    const QGradientStops base = stopsOf(document.get(), QStringLiteral("base"));
    QCOMPARE(base.size(), 2);
    // Both stops say one half, once as 50% and once as 0.5. The second moves up by epsilon, so the
    // two colours stay separate and in order.
    QCOMPARE(base[0].first, 0.5);
    QCOMPARE(base[1].first, 0.5 + epsilon);
    // The copy has no stops of its own and takes those of the base gradient, which stands above it
    // and is complete by then.
    QCOMPARE(stopsOf(document.get(), QStringLiteral("copy")), base);

    // A link to a gradient further down is followed when the gradient is first drawn.
    auto *forward =
        static_cast<QSvgGradientStyle *>(document->namedStyle(QStringLiteral("forward")));
    // The target was still unknown, so the link is kept as written, hash included.
    QCOMPARE(forward->stopLink(), QStringLiteral("#later"));
    QSvgDrawStates states;
    // Asking for the brush is what makes the gradient follow its link; no painter is needed for
    // that.
    forward->brush(nullptr, states);
    QCOMPARE(forward->qgradient()->stops(), stopsOf(document.get(), QStringLiteral("later")));

    // An offset above 1 lies at 1; the stop before it moves just below 1, and a later stop
    // goes a step past the last.
    const QGradientStops overflow = stopsOf(document.get(), QStringLiteral("overflow"));
    QCOMPARE(overflow.size(), 3);
    // The offsets 0.3, 2 and 1 end as 0.3, 1 - epsilon and 1, so they still rise and none lies
    // above 1.
    QCOMPARE(overflow[0].first, 0.3);
    QCOMPARE(overflow[1].first, 1 - epsilon);
    QCOMPARE(overflow[1].second, QColor(Qt::blue));
    QCOMPARE(overflow[2].first, 1.0);
    // Lime in SVG is (0, 255, 0), which Qt calls green.
    QCOMPARE(overflow[2].second, QColor(Qt::green));

    // The stop's currentColor comes from the color attribute on the gradient round it.
    QCOMPARE(stopsOf(document.get(), QStringLiteral("current")).first().second, QColor(Qt::green));
}

void tst_SvgHandler::animationsReadTheirTimes_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Both prefixes leave the tag open; a row adds the times and closes it.
    const QByteArray transform =
        "<animateTransform attributeName='transform' type='rotate' from='0' to='90' ";
    const QByteArray color = "<animateColor attributeName='fill' from='red' to='blue' ";
    // The end is begin plus duration in milliseconds: 1000 + 2000 = 3000.
    QTest::newRow("transform, seconds") << transform + "begin='1s' dur='2s'/>" << 1000 << 3000;
    // A duration without a unit uses the factor of the begin before it. After 500ms a bare 2 means
    // 2 ms, so the end is 502.
    QTest::newRow("transform, ms keeps its factor")
        << transform + "begin='500ms' dur='2'/>" << 500 << 502;
    QTest::newRow("colour, seconds") << color + "begin='1s' dur='2s'/>" << 1000 << 3000;
    QTest::newRow("colour, ms keeps its factor") << color + "begin='500ms' dur='2'/>" << 500 << 502;
    // Without a begin the animation starts at 0, and 1.5 s gives an end of 1500.
    QTest::newRow("no begin") << transform + "dur='1.5s'/>" << 0 << 1500;
}

void tst_SvgHandler::animationsReadTheirTimes()
{
    QFETCH(QByteArray, element);
    QFETCH(int, start);
    QFETCH(int, end);
    // The handler is used directly because the duration is asked of it, not of the document.
    QSvgHandler handler(picture("<rect width='5' height='5'>" + element + "</rect>"),
                        PictureResources());
    // The test takes over the document that the handler made and has to delete it.
    const Document document(handler.document());
    QVERIFY(handler.ok());
    QVERIFY(document->isAnimated());
    // The reported length runs from time 0 to the end of the animation, so it includes the begin
    // and is more than dur alone.
    QCOMPARE(handler.animationDuration(), end);
    const QSvgNode *rect = document->children().first();
    // Colour animations are not in this list, so for those rows only the duration is checked.
    if (!rect->styleSet().animateTransforms.empty()) {
        const QSvgAnimateTransform &animation = *rect->styleSet().animateTransforms.front();
        // Both ends belong to the active span: from 1000 to 3000 the animation is off at 999, on
        // at 1000 and 3000, and off at 3001.
        QCOMPARE(animation.isActive(start - 1), false);
        QCOMPARE(animation.isActive(start), true);
        QCOMPARE(animation.isActive(end), true);
        QCOMPARE(animation.isActive(end + 1), false);
    }
}

void tst_SvgHandler::sizesInPoints()
{
    const Document document =
        read("<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='50pt'/>");
    QCOMPARE(document->size(), QSize(100, 50));
    // The size keeps the number in points, while the view box made from it is converted at 1.25:
    // 100 becomes 125 and 50 becomes 62.5.
    QCOMPARE(document->viewBox(), QRectF(0, 0, 125, 62.5));
    const Document millimetres =
        read("<svg xmlns='http://www.w3.org/2000/svg' width='10mm' height='20' "
             "viewBox='0,0 \n 5\t5'/>");
    // 10 * 3.543307 is 35.43, and the fraction is cut off, leaving 35.
    QCOMPARE(millimetres->width(), int(10 * 3.543307));
    // Commas, spaces, a newline and a tab all separate the four numbers, and a view box that is
    // given is not scaled by the units.
    QCOMPARE(millimetres->viewBox(), QRectF(0, 0, 5, 5));
}

void tst_SvgHandler::styleSheetsFollowTheirPrecedence()
{
    const Document document =
        read(picture("<style type='text/css'><![CDATA["
                     "rect.alarm { fill: red } #pump1 { visibility: hidden; fill: blue } "
                     "TSPAN { fill: #ff00ff } textarea { fill: #00ffff } "
                     ".dash { stroke-dasharray: 5, 3 } .font { font-family: DejaVu Sans } "
                     "stop { stop-color: red } #s1 { stop-color: lime } ]]></style>"
                     "<style>rect { fill: yellow }</style>"
                     "<style type='text/x-other'>text { fill: red }</style>"
                     "<rect id='alarm' class='alarm' width='5' height='5'/>"
                     "<rect id='own' class='alarm' fill='green' width='5' height='5'/>"
                     "<rect id='pump1' width='5' height='5'/>"
                     "<rect id='plain' width='5' height='5'/>"
                     "<text id='withSpan'><tspan>x</tspan></text>"
                     "<textArea id='area'>y</textArea>"
                     "<line id='dashed' class='dash font' x2='5'/>"
                     "<linearGradient id='g'><stop id='s1' offset='0' stop-color='black'/>"
                     "<stop id='s2' offset='1' stop-color='black'/></linearGradient>"));
    const auto node = [&](const char *id) { return document->namedNode(QString::fromLatin1(id)); };
    // The rule for rect comes in the later sheet, but a class outranks an element name, so red
    // beats yellow.
    QCOMPARE(fillColor(node("alarm")), QColor(Qt::red));
    // The element's own attribute beats the sheet's class rule. For gradient stops, checked
    // further down, it is the other way round.
    QCOMPARE(fillColor(node("own")), QColor(QStringLiteral("green")));
    // The element's own visibility step sets visibility whatever the sheet says.
    QVERIFY(node("pump1")->isVisible());
    // An id outranks the element name, so this one is not yellow either.
    QCOMPARE(fillColor(node("pump1")), QColor(Qt::blue));
    // A style element without a type holds CSS; one of another type is no style sheet.
    QCOMPARE(fillColor(node("plain")), QColor(Qt::yellow));
    // The only rule for text stands in the sheet of another type, so a fill here would mean that
    // the sheet was read as CSS.
    QVERIFY(!node("withSpan")->styleSet().fill);
    const auto *span = static_cast<QSvgText *>(node("withSpan"))->tspans().front();
    // TSPAN in the sheet matches the tspan element, and textarea matches textArea below: selectors
    // ignore case, although element names in the picture do not.
    QCOMPARE(fillColor(span), QColor(Qt::magenta));
    QCOMPARE(fillColor(node("area")), QColor(Qt::cyan));
    QSvgStrokeStyle *stroke = node("dashed")->styleSet().stroke.get();
    // The class attribute holds two names, and the rules of both apply: dash gives the stroke,
    // font gives the family.
    QVERIFY(stroke && stroke->isDashArraySet());
    QCOMPARE(stroke->qpen().dashPattern(), (QVector<qreal>{5, 3}));
    QCOMPARE(node("dashed")->styleSet().font->qfont().family(), QStringLiteral("DejaVu Sans"));
    // Stops are reached by id or class, not by their name; the sheet beats their attributes.
    const QGradientStops stops = stopsOf(document.get(), QStringLiteral("g"));
    QCOMPARE(stops[0].second, QColor(Qt::green));
    // A match by element name would have made this stop red.
    QCOMPARE(stops[1].second, QColor(Qt::black));
}

void tst_SvgHandler::styleSheetFromAnInstruction()
{
    const QByteArray body = "<rect id='r' class='alarm' width='5' height='5'/>";
    PictureResources resources;
    QStringList asked;
    // Records each name asked for, so the test can tell both what was requested and that nothing
    // else was.
    resources.setImageSource([&](const QString &name) {
        asked << name;
        return name == QLatin1String("pumps.css") ? QByteArray(".alarm { fill: red }")
                                                  : QByteArray();
    });
    const Document cached =
        read("<?xml-stylesheet type=\"TEXT/CSS\" href=\"cache:../pumps.css\"?>" + picture(body),
             resources);
    // The type is compared without regard to case, and a cache: link goes to the image source with
    // its leading ../ removed.
    QCOMPARE(asked, QStringList{QStringLiteral("pumps.css")});
    QCOMPARE(fillColor(cached->namedNode(QStringLiteral("r"))), QColor(Qt::red));

    // Created after the first read, so it holds only what the refused sheet causes.
    svgtest::MessageLog log;
    const QString outside = QStringLiteral(SVG_FIXTURES "/outside/secret.css");
    // The file has to be there; otherwise the missing fill below would only show that nothing was
    // found.
    QVERIFY(QFile::exists(outside));
    const Document refused = read("<?xml-stylesheet type=\"text/css\" href=\"" + outside.toUtf8() +
                                      "\"?>" + picture(body),
                                  resources);
    QVERIFY(!refused->namedNode(QStringLiteral("r"))->styleSet().fill);
    QCOMPARE(log.messages(),
             QStringList{QStringLiteral("couldn't read style sheet from ") + outside});
    const Document other = read(
        "<?xml-stylesheet type=\"text/xsl\" href=\"cache:x.css\"?>" + picture(body), resources);
    // A sheet that is not CSS is not even asked for. The count is still 1 from the first picture,
    // so the path outside did not reach the image source either.
    QCOMPARE(asked.size(), 1);
}

void tst_SvgHandler::discardsAStructureNodeHungNowhere()
{
    svgtest::MessageLog log;
    const Document document = read(
        picture("<rect id='host' width='5' height='5'><g id='lost'><circle id='c' r='1'/>"
                "<linearGradient id='kept'><stop offset='0' stop-color='red'/></linearGradient>"
                "</g></rect>"
                "<use xlink:href='#c'/><rect id='user' fill='url(#kept)'/>"));
    // The two children are the rectangles host and user. The use found no target and was left out.
    QCOMPARE(document->children().size(), 2);
    // The names inside the lost group went with it, so the later use cannot reach a node that is
    // no longer in the tree.
    QVERIFY(!document->namedNode(QStringLiteral("c")));
    QVERIFY(!document->namedNode(QStringLiteral("lost")));
    QVERIFY(log.messages().contains(QStringLiteral("link c hasn't been detected!")));
    // Paint servers are shared, so one named inside the lost subtree stays usable.
    QVERIFY(document->namedNode(QStringLiteral("user"))->styleSet().fill->paintServer());
}

void tst_SvgHandler::capsTheExpansionOfUses()
{
    // Each group uses the one before ten times: ten times the nodes at each level.
    QByteArray body =
        "<defs><g id='g0'>" + QByteArray("<rect width='1' height='1'/>").repeated(10) + "</g>";
    // Group gN stands for 10 to the power N + 1 rectangles: 10 in g0, 1000 in g2, 10000 in g3. Ten
    // uses of g3 would take g4 to 100000, which is why the refusal names g3.
    for (int level = 1; level <= 5; ++level) {
        body += "<g id='g" + QByteArray::number(level) + "'>" +
                ("<use xlink:href='#g" + QByteArray::number(level - 1) + "'/>").repeated(10) +
                "</g>";
    }
    body += "</defs>";
    svgtest::MessageLog log;
    const Document document = read(picture(body));
    // The test leaves open how many uses are refused and asks only that the limit takes effect.
    QVERIFY(log.count(QStringLiteral(
                "use of g3 refused: the uses would draw more than 100000 elements")) > 0);
    // Every use that stayed has its link.
    const auto *g2 = static_cast<QSvgStructureNode *>(document->namedNode(QStringLiteral("g2")));
    // g2 lies well below the limit, so all ten of its uses must still be there.
    QCOMPARE(g2->children().size(), 10);
}

void tst_SvgHandler::sharedReaderStopsAfterThePicture()
{
    QXmlStreamReader reader(QByteArray("<svg id='outer'><svg id='inner'/><rect/></svg>"));
    // The reader belongs to the test, which goes on reading from it once the handler is done.
    QSvgHandler handler(&reader, PictureResources());
    const Document document(handler.document());
    QVERIFY(handler.ok());
    // The first end tag named svg (the inner one) ends the read.
    QCOMPARE(document->children().size(), 1);
    // The reader stands right behind the inner end tag, so the next token is the start of the
    // rectangle.
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.name(), QLatin1String("rect"));
}

void tst_SvgHandler::keepsAPartialDocumentOnAnXmlError()
{
    // The input ends with the group and the root still open, which the XML reader reports as an
    // error.
    QSvgHandler handler(QByteArray("<svg><rect id='r' width='1' height='1'/><g>"),
                        PictureResources());
    const Document document(handler.document());
    QVERIFY(!handler.ok());
    // After an error the handler still gives out what it had read, and the caller must check ok to
    // tell it from a whole picture.
    QVERIFY(document);
    QVERIFY(document->namedNode(QStringLiteral("r")));
    QVERIFY(!handler.errorString().isEmpty());
    // Loading through the document is stricter: after an XML error it returns null and not the
    // part already read.
    QVERIFY(!QSvgTinyDocument::load(QByteArray("<svg><rect>"), PictureResources()));
}

void tst_SvgHandler::refusesAnEntityBomb()
{
    // Ten levels of ten references each: 10^10 copies of the word, were they all expanded.
    QByteArray doctype = "<!DOCTYPE svg [<!ENTITY e0 'laugh'>";
    // Each entity repeats the one before ten times, so the text stays short while its expansion
    // grows tenfold per level.
    for (int level = 1; level <= 10; ++level) {
        doctype += "<!ENTITY e" + QByteArray::number(level) + " '" +
                   ("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    }
    doctype += "]>";
    QSvgHandler handler(doctype + picture("<text id='t'>&e10;</text>"), PictureResources());
    // Holds whatever the handler had built when it stopped, if anything, so that it is deleted.
    const Document document(handler.document());
    QVERIFY(!handler.ok());
    QVERIFY(handler.errorString().contains(QLatin1String("expansion limit")));
}

void tst_SvgHandler::rectWithoutAreaHasSquareCorners()
{
    const Document document = read(picture("<rect id='flat' width='0' height='10' rx='5'/>"
                                           "<rect id='round' width='100' height='50' rx='80'/>"));
    const auto *flat = static_cast<QSvgRect *>(document->namedNode(QStringLiteral("flat")));
    // The radii are kept as percentages of half the side, and a side of 0 leaves nothing to divide
    // by. Both radii are then 0, the one over the height too.
    QCOMPARE(flat->rx(), 0);
    QCOMPARE(flat->ry(), 0);
    const auto *round = static_cast<QSvgRect *>(document->namedNode(QStringLiteral("round")));
    QCOMPARE(round->rx(), 100);
    // The radius 80 is first cut to half the width, 50, which is 100 per cent. The missing ry
    // takes over that 50, and half the height is 25, so it comes to 200.
    QCOMPARE(round->ry(), 200);
}

// The picture mixes a style sheet, links, a use, text, a path and an animation, so the cuts fall
// inside many kinds of element and attribute.
void tst_SvgHandler::survivesEveryCutOfAPicture()
{
    // A picture cut anywhere, as a broken download would leave it, reads and draws whatever
    // came before the cut.
    const QByteArray whole = picture(
        "<style type='text/css'>.a { fill: red } #b { stroke: blue }</style>"
        "<defs><linearGradient id='g' xlink:href='#h'><stop offset='0.2' stop-color='red'/>"
        "</linearGradient><g id='sym'><rect class='a' width='5' height='5' rx='2'/></g></defs>"
        "<g id='b' transform='rotate(10)' xml:space='preserve'><use xlink:href='#sym' x='3'/>"
        "<text x='1' y='9' font-size='8'>A<tspan fill='url(#g)'>B</tspan></text>"
        "<path d='M0 0 A 5 5 0 0 1 10 10 z'/><animateTransform type='scale' from='1' to='2' "
        "dur='1s'/></g><solidColor id='h' solid-color='lime'/>");
    // One image serves all the cuts. Its pixels are not compared; the drawing only has to finish.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Runs from 0 to the full size inclusive, so the empty input and the uncut picture are tried
    // as well.
    for (int cut = 0; cut <= whole.size(); ++cut) {
        // Loading through the document would give null for a broken picture and leave nothing to
        // draw, so the handler is used directly.
        QSvgHandler handler(whole.left(cut), PictureResources());
        const Document document(handler.document());
        // There is no document until the start tag of the root has been read in full.
        if (!document)
            continue;
        // The painter ends with each turn of the loop, before the next one starts on the same
        // image, as a paint device takes only one active painter.
        QPainter painter(&image);
        document->draw(&painter);
    }
    // The uncut picture must load without an error; a mistake in it would otherwise stop each
    // longer cut at the same place unnoticed.
    QVERIFY(read(whole));
}

// The moc output has to follow the class, since the class is declared in this .cpp file and not in
// a header.
QTEST_MAIN(tst_SvgHandler)
#include "tst_svghandler.moc"
