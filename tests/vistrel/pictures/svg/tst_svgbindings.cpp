// Copyright (c) Vistrel developers
// The bindings of a picture's elements: the records, the rewritten attributes, the files and
// tag lists and the picture's own root attributes, read from a fixture with every attribute.
#include "pictures/svg/svgbindings.h"

#include "pictures/tof/tofobject.h"
#include "testtext.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <functional>

namespace {
// Prepares a fixture picture with SvgBindings and checks what comes out of it: a record per bound
// element, the rewritten XML, and the lists of files, tag references and root actions. init()
// repeats the preparation before each test row, so the tests share the window, the bindings and
// the prepared bytes without depending on their order. Cases that need other input make their own
// SvgBindings with a small inline picture. Records are compared as text by field name, and
// attributes are looked up again in the prepared XML. The user id 17 returns in the expected
// "@U17.PREF".
constexpr int bindingUserId = 17;

QByteArray bindingsFixture()
{
    // The macro must expand to a string literal, since it is joined with the file name at compile
    // time. A file that does not open gives empty bytes, which init() reports as a failure.
    QFile file(QStringLiteral(SVG_PICTURE_FIXTURES "/bindings.svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString number(double value)
{
    // The default format has no trailing zeros, so 20.0 becomes "20" and 3.5 stays "3.5". Flags
    // passed in come out as "1" or "0".
    return QString::number(value);
}

/// A record field as text, by the field's name.
QString recordField(const tofObject &record, const QString &field)
{
    // Several related members are folded into one text so that a row can check them together, for
    // example "10..20" for a fill range. The map is built once and shared by all rows.
    static const QMap<QString, std::function<QString(const tofObject &)>> fields{
        {s("tagName"), [](const tofObject &r) { return r.tagName; }},
        {s("colorSource"), [](const tofObject &r) { return r.colorSource; }},
        {s("colorTable"), [](const tofObject &r) { return r.colorTable; }},
        {s("hasColorTable"), [](const tofObject &r) { return number(r.hasColorTable); }},
        {s("enableSource"), [](const tofObject &r) { return r.enableSource; }},
        {s("actions"), [](const tofObject &r) { return r.actions.join(QLatin1Char('|')); }},
        {s("owner"), [](const tofObject &r) { return number(!r.owner.isNull()); }},
        {s("fillSource"), [](const tofObject &r) { return r.fillSource; }},
        {s("fill range"),
         [](const tofObject &r) { return number(r.fillMinValue) + s("..") + number(r.fillMaxValue); }},
        {s("fillStyle"), [](const tofObject &r) { return r.fillStyle; }},
        {s("rotationSource"), [](const tofObject &r) { return r.rotationSource; }},
        {s("rotationCenter"),
         [](const tofObject &r) { return number(r.rotationCenterX) + s(",") + number(r.rotationCenterY); }},
        {s("strokeFillSource"), [](const tofObject &r) { return r.strokeFillSource; }},
        {s("moveSource"), [](const tofObject &r) { return r.moveSource; }},
        {s("move"),
         [](const tofObject &r) {
             return QStringLiteral("%1,%2>%3,%4")
                 .arg(r.moveFromX).arg(r.moveFromY).arg(r.moveToX).arg(r.moveToY);
         }},
        {s("stringSource"), [](const tofObject &r) { return r.stringSource; }},
        {s("valueType"),
         [](const tofObject &r) {
             return QStringLiteral("%1/%2/%3").arg(r.alfanumeric).arg(r.decimals).arg(r.characters);
         }},
        {s("stringTable"),
         [](const tofObject &r) { return r.stringTable + s(" ") + number(r.hasStringTable); }},
        {s("alignment"), [](const tofObject &r) { return number(r.alignment); }},
        {s("visible"),
         [](const tofObject &r) {
             // The comparison character is put in quotes so that a blank one can be seen: "0 @X '
             // ' 0".
             return QStringLiteral("%1 %2 '%3' %4")
                 .arg(r.visibleEnabled).arg(r.visibleSource).arg(QLatin1Char(r.visibleWhen))
                 .arg(r.visibleValue);
         }},
        {s("tooltipSource"), [](const tofObject &r) { return r.tooltipSource; }},
    };
    // An unknown name yields "unknown field", so a misspelt row fails its comparison with a
    // readable text.
    return fields.value(field, [](const tofObject &) { return s("unknown field"); })(record);
}

/// The element of that id in a prepared picture.
QDomElement elementById(const QDomElement &parent, const QString &id)
{
    // Searches depth first and returns the first match. The parent itself is not tested, so the
    // root cannot be found by its id; with no match the result is a null element that the caller
    // has to check.
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.attribute(s("id")) == id)
            return child;
        const QDomElement found = elementById(child, id);
        if (!found.isNull())
            return found;
    }
    return {};
}
} // namespace

// Holds the state that init() renews before each row: the bindings made for station 12 and the
// picture they wrote. The tests read both but do not change them.
class tst_SvgBindings : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void recordsCarryTheAttributes_data();
    void recordsCarryTheAttributes();
    void onlyBoundElementsWithAnIdGetARecord();
    void listsFilesAndReferences();
    void rewritesTheBoundAttributes_data();
    void rewritesTheBoundAttributes();
    void readsTheRootAttributes();
    void locationNeedsANumber_data();
    void locationNeedsANumber();
    void actionsTakeTheStationInThreeDigits_data();
    void actionsTakeTheStationInThreeDigits();
    void doublesSingleEqualSigns_data();
    void doublesSingleEqualSigns();
    void noXmlBindsNothing();
    void deepPicturesAreRefusedAndNoneIsIndented_data();
    void deepPicturesAreRefusedAndNoneIsIndented();

private:
    std::unique_ptr<SvgBindings> m_bindings;
    // A plain QObject is enough to stand for the window, since just its address is compared with
    // the owner of a record.
    QObject m_window;
    QByteArray m_prepared;
};

void tst_SvgBindings::init()
{
    m_bindings = std::make_unique<SvgBindings>(&m_window, 12, s("P.SVG#12"), bindingUserId);
    const QByteArray fixture = bindingsFixture();
    // Checked before preparing, so a missing fixture file is told apart from a picture that
    // prepare() turned down.
    QVERIFY(!fixture.isEmpty());
    m_prepared = m_bindings->prepare(fixture);
    QVERIFY(!m_prepared.isEmpty());
}

void tst_SvgBindings::recordsCarryTheAttributes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // Names each row after the id and the field, so a failure says which value of which element is
    // wrong.
    const auto row = [](const char *id, const char *field, const char *expected) {
        QTest::addRow("%s %s", id, field) << s(id) << s(field) << s(expected);
    };
    row("basin", "tagName", "basin");
    row("basin", "colorSource", "@012.NIVEAU");
    row("basin", "colorTable", "basin.dvt");
    row("basin", "hasColorTable", "1");
    row("basin", "fillSource", "@012.NIVEAU");
    row("basin", "fill range", "10..20");
    row("basin", "fillStyle", "TB");
    row("basin", "enableSource", "");
    // A record has an owner when clicks must reach the window: basin expects none, while lamp,
    // which has actions, expects one.
    row("basin", "owner", "0");
    row("state", "colorSource", "");
    row("state", "hasColorTable", "0");
    row("state", "stringSource", "@012.P1");
    // The 1 after the name is hasStringTable, so the row checks both the table's file and the flag
    // that it is set.
    row("state", "stringTable", "PUMP.ST 1");
    row("state", "alignment", "2");
    row("lamp", "colorSource", "@012.ALARM==1");
    row("lamp", "enableSource", "@U17.PREF");
    // The record holds the actions as separate entries, joined here with "|". The station replaces
    // XXX in the file name too, unlike in the picture, where the text stays STATXXX.
    row("lamp", "actions", "SETVAL @012.SP 2|OPEN STAT012.svg");
    row("lamp", "owner", "1");
    row("lamp", "visible", "1 @local.Mode.P.SVG#12 '#' 0.5");
    row("lamp", "tooltipSource", "Level @012.NIVEAU m");
    row("impeller", "rotationSource", "@012.DEBIET*3");
    row("impeller", "rotationCenter", "5,6");
    // The equal sign of != is doubled like a single one, while the >= in the next row but one
    // stays as it is. doublesSingleEqualSigns covers these cases one by one.
    row("impeller", "strokeFillSource", "@A!==2");
    row("impeller", "moveSource", "@A>=2");
    row("impeller", "move", "1,2>3.5,4");
    row("code", "stringSource", "@SYSTEM.012.DGCODE");
    row("code", "valueType", "1/2/8");
    row("code", "alignment", "1");
    // The odd rows pin the neutral values: a centre and a move of zeros, an empty fill style and a
    // visibility that is off although it has a source.
    row("odd", "rotationCenter", "0,0");
    row("odd", "move", "0,0>0,0");
    row("odd", "fillStyle", "");
    row("odd", "visible", "0 @X ' ' 0");
    row("odd", "valueType", "7/0/0");
}

void tst_SvgBindings::recordsCarryTheAttributes()
{
    QFETCH(QString, id);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // value() gives a null pointer for an id without a record, so the check below has to come
    // before the record is used.
    const tofObject *record = m_bindings->records().value(id);
    QVERIFY(record);
    QCOMPARE(recordField(*record, field), expected);
}

void tst_SvgBindings::onlyBoundElementsWithAnIdGetARecord()
{
    // The ids are expected in alphabetical order. Elements such as plain, pic and inline exist in
    // the picture but have no record.
    QCOMPARE(m_bindings->records().keys(),
             (QStringList{s("basin"), s("code"), s("impeller"), s("lamp"), s("odd"), s("state")}));
    // A clicked record reaches the window with its actions.
    QCOMPARE(m_bindings->records().value(s("lamp"))->owner.data(), &m_window);
}

void tst_SvgBindings::listsFilesAndReferences()
{
    // The order is part of the check. The data: image of the element inline is not listed, since
    // it has no file to load, and DG012.INI carries the station in three digits.
    QCOMPARE(m_bindings->files(),
             (QStringList{s("basin.dvt"), s("PUMP.ST"), s("DG012.INI"), s("pump.png")}));
    // Each entry is the element id followed by its tags, without the @ and without operators or
    // numbers. A tag used twice in one element is listed once: basin uses 012.NIVEAU for colour
    // and fill. Another element lists it again, as lamp does.
    QCOMPARE(m_bindings->references(),
             (QStringList{s("basin|012.NIVEAU"), s("state|012.P1"),
                          s("lamp|012.ALARM|U17.PREF|012.SP|local.Mode.P.SVG#12|012.NIVEAU"),
                          s("impeller|012.DEBIET|A"), s("code|SYSTEM.012.DGCODE"), s("odd|X")}));
}

void tst_SvgBindings::rewritesTheBoundAttributes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *id, const char *attribute, const char *expected) {
        QTest::addRow("%s %s", id, attribute) << s(id) << s(attribute) << s(expected);
    };
    row("lamp", "colorsource", "@012.ALARM==1");
    row("lamp", "enablesource", "@U17.PREF");
    // In the picture "XXX" stays outside tag references; the record takes the station.
    row("lamp", "actions", "SETVAL @012.SP 2;OPEN STATXXX.svg");
    row("lamp", "visiblesource", "@local.Mode.P.SVG#12");
    row("impeller", "strokefillsource", "@A!==2");
    row("plain", "tooltipsource", "@XXX.PLAIN"); // not bound: left as it was
    // A picture file is pointed at the cache under its own name, while an embedded data: image
    // keeps its address untouched.
    row("pic", "xlink:href", "cache:pump.png");
    row("inline", "xlink:href", "data:image/png;base64,AAAA");
}

void tst_SvgBindings::rewritesTheBoundAttributes()
{
    QFETCH(QString, id);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    QDomDocument document;
    // Namespace processing is off, so "xlink:href" stays one plain attribute name that attribute()
    // can look up.
    QVERIFY(document.setContent(m_prepared, false));
    const QDomElement element = elementById(document.documentElement(), id);
    QVERIFY(!element.isNull());
    QCOMPARE(element.attribute(attribute), expected);
}

void tst_SvgBindings::readsTheRootAttributes()
{
    // The location number is taken from the SETVAL @SYSTEM.LOKATIE action in this list, so both
    // are checked together.
    QCOMPARE(m_bindings->openActions(),
             (QStringList{s("SETVAL @SYSTEM.LOKATIE 12"), s("OPEN STAT12.svg")}));
    QCOMPARE(m_bindings->locationNumber(), 12);
    QCOMPARE(m_bindings->closeActions(), QStringList{s("SETVAL @LOCAL.Mode.P.SVG#12==1")});
    QCOMPARE(m_bindings->detachMode(), 1);
    QDomDocument document;
    QVERIFY(document.setContent(m_prepared, false));
    // The closing actions are rewritten in the picture as well, so the XML and closeActions() must
    // agree.
    QCOMPARE(document.documentElement().attribute(s("onclose")), s("SETVAL @LOCAL.Mode.P.SVG#12==1"));
}

void tst_SvgBindings::locationNeedsANumber_data()
{
    QTest::addColumn<QString>("onopen");
    QTest::addColumn<int>("location");
    // Without a number the location is 0. Blanks around the number do not matter, and the action
    // need not come first in the list.
    QTest::newRow("no number") << s("SETVAL @SYSTEM.LOKATIE") << 0;
    QTest::newRow("blanks around") << s("OPEN A.svg;SETVAL @SYSTEM.LOKATIE  7 ") << 7;
    // The first SETVAL of the location decides, even when its value is no number: x gives 0 and
    // the later 3 is not tried.
    QTest::newRow("first one counts") << s("SETVAL @SYSTEM.LOKATIE x;SETVAL @SYSTEM.LOKATIE 3") << 0;
}

void tst_SvgBindings::locationNeedsANumber()
{
    QFETCH(QString, onopen);
    QFETCH(int, location);
    // Neither a window nor a user is needed for the root attributes, so null and 0 are passed.
    SvgBindings bindings(nullptr, 5, s("Q.SVG#5"), 0);
    const QString picture = s("<svg onopen=\"%1\"/>").arg(onopen);
    QVERIFY(!bindings.prepare(picture.toUtf8()).isEmpty());
    QCOMPARE(bindings.locationNumber(), location);
}

void tst_SvgBindings::actionsTakeTheStationInThreeDigits_data()
{
    QTest::addColumn<int>("station");
    QTest::addColumn<QString>("action");
    QTest::newRow("12") << 12 << s("OPEN STAT012.svg");
    QTest::newRow("0") << 0 << s("OPEN STAT000.svg");
    // The width of three includes the sign, so -1 becomes -01 and not -001.
    QTest::newRow("-1") << -1 << s("OPEN STAT-01.svg");
}

void tst_SvgBindings::actionsTakeTheStationInThreeDigits()
{
    QFETCH(int, station);
    QFETCH(QString, action);
    SvgBindings bindings(nullptr, station, s("Q.SVG"), 0);
    // The empty colorsource does not keep the rect from getting a record, and its actions are read
    // as usual.
    bindings.prepare("<svg><rect id=\"r\" colorsource=\"\" actions=\"OPEN STATXXX.svg\"/></svg>");
    QVERIFY(bindings.records().value(s("r")));
    QCOMPARE(bindings.records().value(s("r"))->actions, QStringList{action});
    // The rect has actions but no enablesource; the record then holds the constant "1", so the
    // actions are enabled without a tag.
    QCOMPARE(bindings.records().value(s("r"))->enableSource, s("1"));
}

void tst_SvgBindings::doublesSingleEqualSigns_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // A lone = becomes ==, while an existing ==, >= and <= are left alone. A = at the very end has
    // no following character to look at and is doubled too.
    QTest::newRow("single") << s("@LEVEL=5") << s("@LEVEL==5");
    QTest::newRow("double") << s("@A==@B") << s("@A==@B");
    QTest::newRow("not equal") << s("@A!=2") << s("@A!==2");
    QTest::newRow("at least") << s("@A>=2") << s("@A>=2");
    QTest::newRow("at most") << s("@A<=2") << s("@A<=2");
    QTest::newRow("at the end") << s("@A=") << s("@A==");
}

void tst_SvgBindings::doublesSingleEqualSigns()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(SvgBindings::doubleEqualSigns(expression), expected);
}

void tst_SvgBindings::noXmlBindsNothing()
{
    SvgBindings bindings(nullptr, 1, s("X.SVG"), 0);
    // Text that is cut off is no well-formed XML. An empty result is the sign of failure, and no
    // half-read records or files may remain.
    QVERIFY(bindings.prepare("<svg><rect colorsource=").isEmpty());
    QVERIFY(bindings.records().isEmpty());
    QVERIFY(bindings.files().isEmpty());
}

void tst_SvgBindings::deepPicturesAreRefusedAndNoneIsIndented_data()
{
    QTest::addColumn<int>("depth"); // groups between the svg element and a text
    QTest::addColumn<bool>("prepared");
    QTest::newRow("200 levels") << 200 << true;
    // The svg element and the text each add a level to the groups: 254 + 2 = 256 is the deepest
    // picture accepted, and 255 + 2 = 257 is refused.
    QTest::newRow("256 levels") << 254 << true;
    QTest::newRow("257 levels") << 255 << false;
    QTest::newRow("5,000 levels") << 5000 << false;
    QTest::newRow("20,000 levels") << 20000 << false;
}

void tst_SvgBindings::deepPicturesAreRefusedAndNoneIsIndented()
{
    QFETCH(int, depth);
    QFETCH(bool, prepared);
    // At 200 groups the picture is about 1,460 bytes. Indenting by one blank per level would add
    // some 40,000, far beyond the limit of twice the size checked below.
    const QByteArray picture = "<svg xmlns='http://www.w3.org/2000/svg'>" +
                               QByteArray("<g>").repeated(depth) + "<text>a b</text>" +
                               QByteArray("</g>").repeated(depth) + "</svg>";
    SvgBindings bindings(nullptr, 1, s("X.SVG"), 0);
    const QByteArray result = bindings.prepare(picture);
    QCOMPARE(!result.isEmpty(), prepared);
    if (!prepared)
        return;
    // Written again as it came: no indentation that grows with the depth.
    QVERIFY2(result.size() < 2 * picture.size(), qPrintable(QString::number(result.size())));
    // Blanks or line breaks put between the innermost tags would break this match, and inside a
    // text element they could change what is drawn.
    QVERIFY(result.contains("<g><g><text>a b</text></g></g>"));
}

// Reading XML and filling records needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(tst_SvgBindings)
#include "tst_svgbindings.moc"
