// Copyright (c) Vistrel developers
// Picture files read into objects, compared as data: kinds, rectangles and fields, the
// scene's extent and background, and what the store holds afterwards.
#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgraph.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofparser.h"
#include "pictures/tofview/tofview.h"
#include "testtext.h"

#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
// The place in the table is the kind's number, so the order must follow the kinds of tofObject.
// Numbers 14 and 15 have no name and print as a question mark, as does a number outside the table.
const char *kindName(int kind)
{
    static const char *const names[] = {
        "HEADER", "LINE",  "RECT",  "CIRCLE", "ELLIPSE", "TEXT", "ROUNDRECT", "BUTTON", "EMF",
        "POLY",   "GROUP", "GRAPH", "METER",  "GAUGE",   "?",    "?",         "HTML",   "AMPERE"};
    return kind >= 0 && kind < int(std::size(names)) ? names[kind] : "?";
}

/// "KIND(xl,yl,xr,yr)", a group with its members in brackets.
QString described(const tofObject *object)
{
    // Whole numbers print without decimals, so a side of 10 reads 10 in the expected lists.
    QString text = QStringLiteral("%1(%2,%3,%4,%5)")
                       .arg(QLatin1String(kindName(object->kind)))
                       .arg(double(object->xl))
                       .arg(double(object->yl))
                       .arg(double(object->xr))
                       .arg(double(object->yr));
    // Members are described by the same function, so nested groups give nested brackets. A group
    // without members still shows an empty pair, which tells it from a plain object.
    if (const auto *group = dynamic_cast<const tofGroup *>(object)) {
        QStringList members;
        for (const tofObject *member : group->members)
            members.append(described(member));
        text += QLatin1Char('[') + members.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return text;
}

// A line end follows the last line too, so results of this function can be joined without running
// two lines together.
QByteArray lines(std::initializer_list<const char *> text)
{
    QByteArray bytes;
    for (const char *line : text)
        bytes += QByteArray(line) + '\n';
    return bytes;
}
} // namespace

class tst_TofParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsTheObjectTree_data();
    void buildsTheObjectTree();
    void headerGivesExtentAndBackground();
    void fileWithoutBlocksKeepsTheEmptyScene();
    void textEndsAtItsFirstNul();
    void readsTheKeyZoo();
    void readsNumbersAsQtConvertsThem_data();
    void readsNumbersAsQtConvertsThem();
    void trimsKeysAndValuesOfAnySpace();
    void keysOfOtherKindsAndLettersAreIgnored();
    void graphKeysActOnlyInGraphs();
    void roundRectHalvesItsCorners();
    void frameTableGivesAGradientAfterItsSource();
    void readsPointLists_data();
    void readsPointLists();
    void convertsEquals_data();
    void convertsEquals();
    void completesAndRegistersExpressions();
    void repeatedExpressionTakesItsReferencesEachTime();
    void readsPictureActions();
    void droppedObjectsLeaveNoRegistration();
    void dropsGroupsNestedTooDeep();
    void laterKeysWinAndListsGrow();

private:
    // Replaces nothing in the store or the tag list, so a second call in the same test would add
    // to what the first left there.
    QList<tofObject *> parsed(const QByteArray &text, int station = 7, bool registerTags = true);
    QStringList tree(const QByteArray &text);

    // The view is given a bare pointer to the store. Declared first, the store is also destroyed
    // last should the members go without cleanup.
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<TofView> m_view;
    // The parser adds to this list the tags it took references for, in the order of the file.
    QStringList m_tags;
};

void tst_TofParser::initTestCase()
{
    // Test mode turns the standard paths to separate test folders, so the user's own settings and
    // data are left alone.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs before each test and each data row. Reference counts and registrations are compared as
// exact numbers, so they have to start from a new store.
void tst_TofParser::init()
{
    m_store = std::make_unique<DBMemory>();
    m_view = std::make_unique<TofView>(nullptr, m_store.get(), nullptr);
    m_tags.clear();
}

void tst_TofParser::cleanup()
{
    // The view goes first because it was given a pointer to the store.
    m_view.reset();
    m_store.reset();
}

QList<tofObject *> tst_TofParser::parsed(const QByteArray &text, int station, bool registerTags)
{
    // The picture name is part of the results: local tags get it appended, so LOCAL.X becomes
    // LOCAL.X.PUMP.TOF#7.
    m_view->parseTof(text, s("PUMP.TOF#7"), station, &m_tags, registerTags);
    QList<tofObject *> objects;
    // Ascending order lists the lowest item first, which for these pictures is the order of the
    // file. The tests rely on it when they take objects by index.
    const auto items = m_view->pictureScene()->items(Qt::AscendingOrder);
    // An item that is no picture object gives a null entry instead of being skipped, so that it
    // shows up in the count and in the tree.
    for (QGraphicsItem *item : items)
        objects.append(dynamic_cast<tofObject *>(item));
    return objects;
}

QStringList tst_TofParser::tree(const QByteArray &text)
{
    QStringList described_;
    for (const tofObject *object : parsed(text))
        described_.append(object ? described(object) : s("not a picture object"));
    return described_;
}

void tst_TofParser::buildsTheObjectTree_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // What stands after the backslash in a closing line need not match the opening one, or be
    // there at all. A BITMAP block comes out as the same kind as an EMF block, hence the two EMF
    // entries.
    QTest::newRow("every kind, closed by any closing line")
        << lines({"<LINE>", "XL=1",      "<\\LINE>", "<RECT>",   "<\\X>", "<CIRCLE>",
                  "<\\>",   "<ELLIPSE>", "<\\E>",    "<TEXT>",   "<\\T>", "<ROUNDRECT>",
                  "<\\R>",  "<BUTTON>",  "<\\B>",    "<BITMAP>", "<\\B>", "<EMF>",
                  "<\\E>",  "<POLY>",    "<\\P>",    "<GRAPH>",  "<\\G>", "<GAUGE>",
                  "<\\G>",  "<METER>",   "<\\M>",    "<AMPERE>", "<\\A>", "<HTML>",
                  "<\\H>"})
        << QStringList{s("LINE(1,0,0,0)"),    s("RECT(0,0,0,0)"),   s("CIRCLE(0,0,0,0)"),
                       s("ELLIPSE(0,0,0,0)"), s("TEXT(0,0,0,0)"),   s("ROUNDRECT(0,0,0,0)"),
                       s("BUTTON(0,0,0,0)"),  s("EMF(0,0,0,0)"),    s("EMF(0,0,0,0)"),
                       s("POLY(0,0,0,0)"),    s("GRAPH(0,0,0,0)"),  s("GAUGE(0,0,0,0)"),
                       s("METER(0,0,0,0)"),   s("AMPERE(0,0,0,0)"), s("HTML(0,0,0,0)")};
    // Spaces before the marker and the x after it do no harm, and the carriage returns do not end
    // up in the values.
    QTest::newRow("markers anywhere in the line, CR LF")
        << QByteArray("  <LINE>x\r\n XL = 10 \r\n<\\LINE>\r\n") << QStringList{s("LINE(10,0,0,0)")};
    // The new opening line does not close the LINE but throws it away with its XL of 5, and the
    // RECT starts from its own defaults.
    QTest::newRow("an object superseded by the next opening line is dropped")
        << lines({"<LINE>", "XL=5", "<RECT>", "XL=6", "<\\RECT>"})
        << QStringList{s("RECT(6,0,0,0)")};
    QTest::newRow("an object never closed is dropped")
        << lines({"<RECT>", "XL=6", "<\\RECT>", "<LINE>", "XL=5"})
        << QStringList{s("RECT(6,0,0,0)")};
    // After a closing line there is no object to receive a key, so the 9 goes neither to the RECT
    // before it nor to the LINE after it.
    QTest::newRow("keys between blocks are ignored")
        << lines({"<RECT>", "<\\RECT>", "XL=9", "<LINE>", "<\\LINE>"})
        << QStringList{s("RECT(0,0,0,0)"), s("LINE(0,0,0,0)")};
    // The rectangle grows to take in the members: the left side moves from 50 to the member's 10,
    // and the right side keeps 60 because 20 lies inside it. The LINE was superseded by the RECT
    // and is no member.
    QTest::newRow("a group holds only what closed inside it")
        << lines({"<GROUP>", "XL=50", "XR=60", "<LINE>", "<RECT>", "XL=10", "XR=20", "<\\RECT>",
                  "<\\GROUP>"})
        << QStringList{s("GROUP(10,0,60,0)[RECT(10,0,20,0)]")};
    // The inner group takes XR 5 from its rectangle, and the outer one takes it from the inner
    // group in turn. The members stay in the order in which they closed.
    QTest::newRow("nested groups close inside out")
        << lines({"<GROUP>", "<GROUP>", "<RECT>", "XR=5", "<\\RECT>", "<\\GROUP>", "<LINE>",
                  "<\\LINE>", "<\\GROUP>"})
        << QStringList{s("GROUP(0,0,5,0)[GROUP(0,0,5,0)[RECT(0,0,5,0)] LINE(0,0,0,0)]")};
    QTest::newRow("a group's close without GROUP closes the object inside it")
        << lines({"<GROUP>", "<RECT>", "<\\RECT>", "<\\X>", "<\\GROUP>"})
        << QStringList{s("GROUP(0,0,0,0)[RECT(0,0,0,0)]")};
    // The group itself is kept, though it ends up empty.
    QTest::newRow("an object left open inside a group is dropped at its close")
        << lines({"<GROUP>", "<RECT>", "<\\GROUP>"}) << QStringList{s("GROUP(0,0,0,0)[]")};
    // With no group open, this line works like any other closing line.
    QTest::newRow("GROUP close at depth 0 closes the open object")
        << lines({"<RECT>", "XL=3", "<\\GROUP>"}) << QStringList{s("RECT(3,0,0,0)")};
    // The closed rectangle belongs to the group, so it disappears with it and does not move up to
    // the scene.
    QTest::newRow("a group never closed is not shown")
        << lines({"<GROUP>", "<RECT>", "<\\RECT>"}) << QStringList{};
}

void tst_TofParser::buildsTheObjectTree()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QCOMPARE(tree(text), expected);
}

void tst_TofParser::headerGivesExtentAndBackground()
{
    // Keys before the first block belong to the picture itself. The sides are positions, not
    // sizes: 900 less 100 gives a width of 800, and 650 less 50 a height of 600.
    parsed(lines(
        {"XL=100", "XR=900", "YL=50", "YR=650", "VULKLEUR=0,0,128", "ME=1", "<RECT>", "<\\RECT>"}));
    QCOMPARE(m_view->pictureScene()->sceneRect(), QRectF(100, 50, 800, 600));
    QCOMPARE(m_view->pictureRect(), QRect(100, 50, 800, 600));
    QCOMPARE(m_view->pictureScene()->backgroundBrush().color(), QColor(0, 0, 128));
    QCOMPARE(m_view->windowMode(), 1);
}

void tst_TofParser::fileWithoutBlocksKeepsTheEmptyScene()
{
    // The header values take effect once a block follows. Here none does, so the scene keeps its
    // 1280 by 1024 and the keys have no effect.
    parsed(lines({"XL=100", "XR=900"}));
    QCOMPARE(m_view->pictureScene()->sceneRect(), QRectF(0, 0, 1280, 1024));
    QCOMPARE(m_view->pictureScene()->backgroundBrush().style(), Qt::NoBrush);
    QVERIFY(m_view->pictureScene()->items().isEmpty());
}

void tst_TofParser::textEndsAtItsFirstNul()
{
    // As Qt reads a byte array into text: what follows a NUL is not part of the picture.
    QByteArray text = lines({"<RECT>", "XL=5", "<\\RECT>", "<CIRCLE>"});
    // The NUL is put in with prepend because a C string literal would end at it. It falls inside
    // the open CIRCLE, which therefore stays unclosed and is dropped.
    text += QByteArray("XL=9\n", 5).prepend('\0');
    // These lines would close the circle and add a text if reading went on past the NUL.
    text += lines({"<\\CIRCLE>", "<TEXT>", "<\\TEXT>"});
    QCOMPARE(tree(text), QStringList{s("RECT(5,0,0,0)")});
}

void tst_TofParser::readsTheKeyZoo()
{
    // One object takes the whole list: a TEXT stores fill, file name, movement and visibility keys
    // as well, whether or not its kind has a use for them.
    const QList<tofObject *> objects = parsed(lines({"<TEXT>",
                                                     "ALIGN=2",
                                                     "APPEARANCE=1",
                                                     "AANTAL=12",
                                                     "ACHTERGROND=1,2,3",
                                                     "BOLD=1",
                                                     "DECIMALS=2",
                                                     "FONTSIZE=14",
                                                     "FONTNAME=DejaVu Sans",
                                                     "FILL=TB",
                                                     "FILLSOURCE=@A.B",
                                                     "FILLMIN=1.5",
                                                     "FILLMAX=9.5",
                                                     "FILENAME=pump.emf",
                                                     "GRAD=3",
                                                     "ITALIC=1",
                                                     "KLEUR=10,20,30",
                                                     "LIJNSTIJL=3",
                                                     "LIJNDIKTE=4",
                                                     "NAAM=Tag 1",
                                                     "STRINGTABEL=t.dst",
                                                     "SCHAAL=1.5",
                                                     "TEKST=Hello = world",
                                                     "UNDERLINED=1",
                                                     "VULSTIJL=5",
                                                     "VULKLEUR=300,0,0",
                                                     "VISIBLE=1",
                                                     "VISIBLES=@A.C",
                                                     "VISIBLEW=#",
                                                     "VISIBLEV=2.5",
                                                     "XL=10.9",
                                                     "XR=20.2",
                                                     "XE=4",
                                                     "XF=1",
                                                     "XT=2",
                                                     "YL=1",
                                                     "YR=2",
                                                     "YE=6",
                                                     "YF=3",
                                                     "YT=4",
                                                     "MOVE=@A.D",
                                                     "SOURCE=@A.E",
                                                     "TOOLTIP=<b>@A.F</b>",
                                                     "KLIK=@A.G=1",
                                                     "<\\TEXT>"}));
    QCOMPARE(objects.size(), 1);
    const tofObject &o = *objects.first();
    QCOMPARE(o.alignment, 2);
    QCOMPARE(o.alfanumeric, 1);
    QCOMPARE(o.characters, 12);
    QCOMPARE(o.backgroundColor, QColor(1, 2, 3));
    QCOMPARE(o.bold, 1);
    QCOMPARE(o.decimals, 2);
    QCOMPARE(o.fontSize, 14);
    QCOMPARE(o.fontName, s("DejaVu Sans"));
    QCOMPARE(o.fillStyle, s("TB"));
    QCOMPARE(o.fillSource, s("@A.B"));
    QCOMPARE(o.fillMinValue, 1.5);
    QCOMPARE(o.fillMaxValue, 9.5);
    // The ending is replaced and the rest of the name keeps its case.
    QCOMPARE(o.fileName, s("pump.SVG"));
    QCOMPARE(o.gradient, 3);
    QCOMPARE(o.italic, 1);
    QCOMPARE(o.lineColor, QColor(10, 20, 30));
    QCOMPARE(o.lineStyle, 3);
    QCOMPARE(o.lineWidth, 4);
    QCOMPARE(o.tagName, s("Tag 1"));
    // The table name, by contrast, is put in capitals as a whole, and giving one sets the flag
    // checked next.
    QCOMPARE(o.stringTable, s("T.DST"));
    QVERIFY(o.hasStringTable);
    QCOMPARE(o.scale, 1.5f);
    // The line is split at its first equals sign, so a later one belongs to the value.
    QCOMPARE(o.text, s("Hello = world"));
    QCOMPARE(o.underlined, 1);
    QCOMPARE(o.fillPattern, 5);
    // One component above 255 makes the whole colour invalid; it is not cut down to 255.
    QVERIFY(!o.fillColor.isValid());
    QCOMPARE(o.visibleEnabled, 1);
    QCOMPARE(o.visibleSource, s("@A.C"));
    QCOMPARE(o.visibleWhen, '#');
    QCOMPARE(o.visibleValue, 2.5);
    // The parser keeps the fraction. Cutting to whole pixels is left to the painting.
    QCOMPARE(o.xl, 10.9f);
    QCOMPARE(o.xr, 20.2f);
    QCOMPARE(o.xe, 4.0f);
    QCOMPARE(o.ye, 6.0f);
    // The keys ending in F give the start of the movement and those ending in T its end, so XF 1
    // with YF 3 is the point (1, 3).
    QCOMPARE(QPointF(o.moveFromX, o.moveFromY), QPointF(1, 3));
    QCOMPARE(QPointF(o.moveToX, o.moveToY), QPointF(2, 4));
    QCOMPARE(o.moveSource, s("@A.D"));
    QCOMPARE(o.colorSource, s("@A.E"));
    QCOMPARE(o.tooltipSource, s("<b>@A.F</b>"));
    QVERIFY2(o.toolTip().contains(s("&lt;b&gt;")), qPrintable(o.toolTip())); // shown as text
    // The value goes through the same change as other expressions: its single equals sign is
    // doubled to make a comparison.
    QCOMPARE(o.enableSource, s("@A.G==1"));
}

void tst_TofParser::readsNumbersAsQtConvertsThem_data()
{
    // The table holds just the texts. What they should give is worked out in the test by Qt
    // itself, so a row can be added without an expected value.
    QTest::addColumn<QString>("number");
    // Plain decimals take a short way; everything else must come out as Qt reads it.
    for (const char *number : {"12", "-3.25", "007.5", "0.1", "2.675", "-0", "123456789012345",
                               "1234567890123456", "0.000000000000001", "99999999999", "1.", ".5",
                               "+4", "1e2", "1 5", "abc", "4x", "1.2.3", "-"})
        QTest::newRow(number) << QString::fromLatin1(number);
    // Fifteen digits around a point, sixteen, and more than 64 bits hold.
    for (const char *number : {"12345678901234.5", "12345678901234.56", "-98765432109876543210"})
        QTest::newRow(number) << QString::fromLatin1(number);
}

void tst_TofParser::readsNumbersAsQtConvertsThem()
{
    QFETCH(QString, number);
    const QByteArray text = number.toLatin1();
    // The same text goes through three readers: a whole number, a real number, and the first and
    // last components of a colour.
    const QList<tofObject *> objects = parsed("<TEXT>\nFONTSIZE=" + text + "\nFILLMAX=" + text +
                                              "\nKLEUR=" + text + ",1," + text + "\n<\\TEXT>\n");
    QCOMPARE(objects.size(), 1);
    bool ok = false;
    const int integer = number.toInt(&ok, 10);
    // A text that is no whole number counts as 0, also when it is a valid real one: 1e2 gives font
    // size 0 but a fill maximum of 100. The same holds for 99999999999, which is too large for an
    // int.
    const int expectedInteger = ok ? integer : 0;
    const double real = number.toDouble(&ok);
    QCOMPARE(objects.first()->fontSize, expectedInteger);
    QCOMPARE(objects.first()->fillMaxValue, ok ? real : 0.0);
    // Minus zero and zero compare as equal, so the sign is checked apart; the row -0 would
    // otherwise pass with its sign lost.
    QCOMPARE(std::signbit(objects.first()->fillMaxValue), ok && std::signbit(real));
    // A component that cannot be read counts as 0 and leaves the colour valid: abc gives the
    // colour (0, 1, 0).
    const bool inRange = expectedInteger >= 0 && expectedInteger <= 255;
    QCOMPARE(objects.first()->lineColor,
             inRange ? QColor(expectedInteger, 1, expectedInteger) : QColor());
}

void tst_TofParser::trimsKeysAndValuesOfAnySpace()
{
    // Tabs, no-break spaces (UTF-8) and CR around keys and values.
    const QList<tofObject *> objects = parsed("<TEXT>\r\n\t FONTSIZE\xC2\xA0=\xC2\xA0 14\t\r\n"
                                              "\xC2\xA0TEKST=\tStart pomp\x0B\r\n<\\TEXT>\r\n");
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first()->fontSize, 14);
    // The vertical tab at the end is trimmed as well, while the space between the two words stays.
    QCOMPARE(objects.first()->text, s("Start pomp"));
}

void tst_TofParser::keysOfOtherKindsAndLettersAreIgnored()
{
    // Keys are matched with their case and in full: xl is not XL, and neither VISIBL nor VISIBLEX
    // passes for VISIBLE. HUNITS is a key for graphs and does nothing in a rectangle.
    const QList<tofObject *> objects =
        parsed(lines({"<RECT>", "xl=10", "ZOOM=2", "LAYER=3", "VISIBLEX=1", "VISIBL=1", "KLIK=0",
                      "FONT=3", "HUNITS=2,3", "<\\RECT>"}));
    const tofObject &o = *objects.first();
    QCOMPARE(o.xl, 0.0f);
    QCOMPARE(o.visibleEnabled, 0);
    // A space is the value of this field when no condition was read.
    QCOMPARE(o.visibleWhen, ' ');
    QVERIFY(o.enableSource.isEmpty()); // an enable value of 0 is no expression
    QCOMPARE(o.fontSize, 0);
}

void tst_TofParser::graphKeysActOnlyInGraphs()
{
    // The LINE key inside a block is an entry of the graph, unlike the marker with its angle
    // bracket, which opens an object. The shared key LIJNSTIJL still works in a graph.
    const QList<tofObject *> objects = parsed(lines(
        {"<GRAPH>", "LINE=A,1", "LINE=B,2", "HUNITS=4,5", "HGRIDLINC=1,2,3", "GBKP=9,8,7",
         "PERIOD=3600", "LIJNSTIJL=2", "<\\GRAPH>", "<RECT>", "LINE=X", "PERIOD=5", "<\\RECT>"}));
    QCOMPARE(objects.size(), 2);
    const auto *graph = dynamic_cast<const tofGraph *>(objects.at(0));
    QVERIFY(graph);
    // Repeated LINE keys add to the list in file order and keep their text as written.
    QCOMPARE(graph->lineEntries, (QStringList{s("A,1"), s("B,2")}));
    // HUNITS carries both counts, the horizontal axis first.
    QCOMPARE(graph->xTickCount, 4);
    QCOMPARE(graph->yTickCount, 5);
    QCOMPARE(graph->gridColor, QColor(1, 2, 3));
    QCOMPARE(graph->chartBackgroundColor, QColor(9, 8, 7));
    QCOMPARE(graph->period, 3600.0);
    QCOMPARE(graph->lineStyle, 2);
    // LINE=X in the rectangle neither changes its kind nor starts another object.
    QCOMPARE(objects.at(1)->kind, int(tofObject::RectangleKind));
}

void tst_TofParser::roundRectHalvesItsCorners()
{
    // In a ROUNDRECT an XE of 20 is stored as 10, but the negative YE is left at -4. A RECT keeps
    // its 20, so the halving depends on the kind.
    const QList<tofObject *> objects =
        parsed(lines({"<ROUNDRECT>", "XE=20", "YE=-4", "<\\R>", "<RECT>", "XE=20", "<\\R>"}));
    QCOMPARE(objects.at(0)->xe, 10.0f);
    QCOMPARE(objects.at(0)->ye, -4.0f);
    QCOMPARE(objects.at(1)->xe, 20.0f);
}

void tst_TofParser::frameTableGivesAGradientAfterItsSource()
{
    // The keys act in the order they are read. The table takes the gradient from the source
    // already there, so the first rectangle gets 2 and the second, whose source comes later, keeps
    // 0.
    const QList<tofObject *> objects =
        parsed(lines({"<RECT>", "SOURCE=2", "OPMAAKTABEL=kader.dvt", "<\\R>", "<RECT>",
                      "OPMAAKTABEL=KADER.DVT", "SOURCE=2", "<\\R>"}));
    QCOMPARE(objects.at(0)->colorTable, s("KADER.DVT"));
    QVERIFY(objects.at(0)->hasColorTable);
    QCOMPARE(objects.at(0)->gradient, 2);
    QCOMPARE(objects.at(1)->gradient, 0);
}

void tst_TofParser::readsPointLists_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<QPoint>>("points");
    // The first number is the count, and the pairs of x and y follow it.
    QTest::newRow("triangle") << QByteArray("3,10,10,50,10,30,40") << 3
                              << QVector<QPoint>{{10, 10}, {50, 10}, {30, 40}};
    // The count decides the length of the list, not the numbers present: the second point has none
    // and becomes (0, 0).
    QTest::newRow("missing numbers are 0")
        << QByteArray("2,10,20") << 2 << QVector<QPoint>{{10, 20}, {0, 0}};
    QTest::newRow("no count keeps no points") << QByteArray("0,1,2") << 0 << QVector<QPoint>{};
    // The cap keeps a count from a faulty file from claiming memory for two thousand million
    // points. The row lists just the first point, as the test compares the start of the list.
    QTest::newRow("a huge count is capped")
        << QByteArray("2000000000,1,2") << TofParser::maxPointCount << QVector<QPoint>{{1, 2}};
}

void tst_TofParser::readsPointLists()
{
    QFETCH(QByteArray, value);
    QFETCH(int, count);
    QFETCH(QVector<QPoint>, points);
    const QList<tofObject *> objects = parsed("<POLY>\nPOLYCOORD=" + value + "\n<\\POLY>\n");
    const tofObject &o = *objects.first();
    QCOMPARE(o.pointCount, count);
    QCOMPARE(o.points.size(), count);
    // The size has been compared in full above; here the points named in the row are compared with
    // the same number at the start of the list.
    QCOMPARE(o.points.mid(0, points.size()), points);
    // The text of the value is also kept unchanged in the file name field.
    QCOMPARE(o.fileName, QString::fromLatin1(value));
}

void tst_TofParser::convertsEquals_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("converted");
    // A lone equals sign would be no comparison, so it is doubled; the rows below show where a
    // sign has to stay as it is.
    QTest::newRow("single") << s("a=b") << s("a==b");
    QTest::newRow("double stays") << s("a==b") << s("a==b");
    // The equals sign belongs to the operator before it; doubling it would give a>==b.
    QTest::newRow("greater or equal") << s("a>=b") << s("a>=b");
    QTest::newRow("less or equal") << s("a<=b") << s("a<=b");
    // Each lone sign in the text is doubled, not just the first.
    QTest::newRow("several") << s("@X.Y=1 && @Z=2") << s("@X.Y==1 && @Z==2");
    QTest::newRow("none") << s("@A+1") << s("@A+1");
}

void tst_TofParser::convertsEquals()
{
    QFETCH(QString, expression);
    QFETCH(QString, converted);
    QCOMPARE(TofView::convertEquals(expression), converted);
}

void tst_TofParser::completesAndRegistersExpressions()
{
    // Station 12 replaces XXX in a tag as three digits, so @XXX.P1 becomes @012.P1. The LOCAL tag
    // gets the picture's name instead, and the SYSTEM tag stays as it is.
    const QList<tofObject *> objects =
        parsed(lines({"<RECT>", "SOURCE=@XXX.P1=2", "FILLSOURCE=@LOCAL.X+@SYSTEM.DATUM", "<\\R>",
                      "<TEXT>", "TOOLTIP=@XXX.NIVEAU", "<\\T>"}),
               12);
    QCOMPARE(objects.at(0)->colorSource, s("@012.P1==2"));
    QCOMPARE(objects.at(0)->fillSource, s("@LOCAL.X.PUMP.TOF#7+@SYSTEM.DATUM"));
    // The list holds completed names without the at sign, in the order of the file; an expression
    // with two tags adds both.
    QCOMPARE(m_tags, (QStringList{s("012.P1"), s("LOCAL.X.PUMP.TOF#7"), s("SYSTEM.DATUM"),
                                  s("012.NIVEAU")}));
    // The lookup goes by the completed name, so the object has to be registered after XXX was
    // replaced.
    QCOMPARE(PictureObjectEvaluator::of(*m_store).objectsForTag(s("012.P1")),
             QVector<tofObject *>{objects.at(0)});
    // A tooltip takes its tags but follows no changes.
    QVERIFY(PictureObjectEvaluator::of(*m_store).objectsForTag(s("012.NIVEAU")).isEmpty());
}

void tst_TofParser::repeatedExpressionTakesItsReferencesEachTime()
{
    // The login name at the end of a text takes a reference but is not listed.
    const QList<tofObject *> objects =
        parsed(lines({"<RECT>", "SOURCE=@XXX.P1", "VISIBLES=@SYSTEM.INLOGNAAM", "<\\R>", "<RECT>",
                      "SOURCE=@XXX.P1", "VISIBLES=@SYSTEM.INLOGNAAM", "<\\R>"}),
               12);
    QCOMPARE(objects.size(), 2);
    // The second object needs the completed expression too, also if the parser does not work it
    // out again for a text it has met before.
    QCOMPARE(objects.at(1)->colorSource, s("@012.P1"));
    // The tag is listed twice because two references were taken; a list without duplicates would
    // give back one too few.
    QCOMPARE(m_tags, (QStringList{s("012.P1"), s("012.P1")}));
    // This count has to agree with the number of entries in the list above.
    QCOMPARE(m_store->tagEntry(s("012.P1")).refCount(), 2);
    QCOMPARE(m_store->tagEntry(s("SYSTEM.INLOGNAAM")).refCount(), 2);
    // Both objects are registered, so a change of the tag reaches the second one as well.
    QCOMPARE(PictureObjectEvaluator::of(*m_store).objectsForTag(s("012.P1")).size(), 2);
}

void tst_TofParser::readsPictureActions()
{
    // ONOPEN and OOOPEN both add to the open actions, in file order. In plain text XXX becomes 12,
    // as in DG12, but in a tag reference it becomes 012.
    const QList<tofObject *> objects = parsed(
        lines({"ONOPEN=OPEN DGXXX", "OOOPEN=SETVAL @SYSTEM.LOKATIE 12", "ONCLOSE=CLOSE XXX.TOF",
               "<BUTTON>", "ACTION=SETVAL @XXX.P1 1", "ACTION=OPEN B.TOF", "<\\B>"}),
        12);
    QCOMPARE(m_view->openActions(), (QStringList{s("OPEN DG12"), s("SETVAL @SYSTEM.LOKATIE 12")}));
    QCOMPARE(m_view->closeActions(), QStringList{s("CLOSE 12.TOF")});
    QCOMPARE(m_view->locationText(), s("12"));
    QCOMPARE(m_view->locationNumber(), 12);
    // Actions are kept as text with their tags completed; the second one has nothing to replace
    // and stays as written.
    QCOMPARE(objects.first()->actions, (QStringList{s("SETVAL @012.P1 1"), s("OPEN B.TOF")}));
    // The actions make the button respond to the mouse, here seen from its hover events.
    QVERIFY(objects.first()->acceptHoverEvents());
}

void tst_TofParser::droppedObjectsLeaveNoRegistration()
{
    // Five sources meet five ends: the header's, a LINE superseded by the next block, a RECT
    // properly closed, a RECT left open in its group, and a GROUP never closed.
    parsed(lines({"SOURCE=@H.1", "<LINE>", "SOURCE=@L.1", "<RECT>", "SOURCE=@R.1", "<\\R>",
                  "<GROUP>", "<RECT>", "SOURCE=@G.1", "<\\GROUP>", "<GROUP>", "SOURCE=@O.1"}));
    // Every reference taken goes to the list, so that the window gives each back.
    QCOMPARE(m_tags, (QStringList{s("H.1"), s("L.1"), s("R.1"), s("G.1"), s("O.1")}));
    // A registration left behind would still lead to an object that is not in the picture, so a
    // dropped object has to take its own away. The tag name is the failure message, as the loop
    // line alone would not tell which one failed.
    for (const char *dropped : {"H.1", "L.1", "G.1", "O.1"})
        QVERIFY2(PictureObjectEvaluator::of(*m_store).objectsForTag(s(dropped)).isEmpty(), dropped);
    QCOMPARE(PictureObjectEvaluator::of(*m_store).objectsForTag(s("R.1")).size(), 1);
}

void tst_TofParser::dropsGroupsNestedTooDeep()
{
    QByteArray text;
    // Five levels more than allowed, so that the parser has to leave out several and not just the
    // last.
    const int depth = TofParser::maxGroupDepth + 5;
    for (int i = 0; i < depth; ++i)
        text += "<GROUP>\n";
    text += "<RECT>\nXR=1\n<\\RECT>\n";
    // As many closing lines as opening ones. The parser has to count the levels it drops too;
    // otherwise their closing lines would end groups that are kept.
    for (int i = 0; i < depth; ++i)
        text += "<\\GROUP>\n";
    text += "<LINE>\n<\\LINE>\n";
    // The warning is expected here, and Qt Test fails the test if it does not come. It has to be
    // announced before the parsing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("nested deeper")));
    const QList<tofObject *> objects = parsed(text);
    QCOMPARE(objects.size(), 2);
    int levels = 0;
    // Follows the first member down. For an empty group, value(0) gives null, the cast of null is
    // null as well, and the loop ends without a separate check.
    for (const tofObject *o = objects.first(); auto *group = dynamic_cast<const tofGroup *>(o);
         o = group->members.value(0))
        ++levels;
    QCOMPARE(levels, TofParser::maxGroupDepth);
    // The line after the groups stands at the top level, which shows that the depth is back at 0.
    QCOMPARE(objects.at(1)->kind, int(tofObject::LineKind));
}

void tst_TofParser::laterKeysWinAndListsGrow()
{
    // The second point list replaces the first instead of adding to it, while the two actions are
    // both kept. The value > of VISIBLEW must not be taken for part of a marker.
    const QList<tofObject *> objects =
        parsed(lines({"<POLY>", "XL=1", "XL=2", "POLYCOORD=1,5,5", "POLYCOORD=2,1,1,2,2",
                      "ACTION=A", "ACTION=B", "VISIBLE=1", "VISIBLEW=>", "<\\POLY>"}));
    const tofObject &o = *objects.first();
    QCOMPARE(o.xl, 2.0f);
    QCOMPARE(o.points, (QVector<QPoint>{{1, 1}, {2, 2}}));
    QCOMPARE(o.actions, (QStringList{s("A"), s("B")}));
    QCOMPARE(o.visibleWhen, '>');
}

// The picture objects and their scene need an application object, which this macro sets up before
// it runs the tests.
QTEST_MAIN(tst_TofParser)
#include "tst_tofparser.moc"
