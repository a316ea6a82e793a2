// Copyright (c) Vistrel developers
#include "pictures/tof/pictureobjectevaluator.h"

#include "data/dbmemory.h"
#include "picturetablefiles.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tof/toftext.h"
#include "storedoubles.h"
#include "testtext.h"

#include <QTest>

using tableFiles::colorRecord;
using tableFiles::dstRecord;
using tableFiles::stRecord;
using tableFiles::unchanged;

namespace {

// The colour the evaluator is expected to give an object whose value is missing. It is compared
// exactly, by isMarked and by the colour table rows.
const QColor unknownPurple(QStringLiteral("purple"));

// Both colours must be purple: a mark on the line or the fill alone does not count.
bool isMarked(const tofObject &object)
{
    return object.lineColor == unknownPurple && object.fillColor == unknownPurple;
}

} // namespace

// Each test fills a store of its own with tags written as "name=value", sets the fields of one
// object, evaluates it and looks at the fields that changed. A tag left out of the store plays the
// missing value.
class tst_PictureObjectEvaluator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void enableValue();
    void visibility_data();
    void visibility();
    void fillLevel_data();
    void fillLevel();
    void rotationAndStrokeFill();
    void movement_data();
    void movement();
    void colorTable_data();
    void colorTable();
    void stringTable_data();
    void stringTable();
    void valueText_data();
    void valueText();
    void tooltipAndNamedExpressions();
    void groupEvaluatesItsMembersAfterItselfDepthFirst();
};

void tst_PictureObjectEvaluator::initTestCase()
{
    // QtTest calls this slot before all others, so it is done before the table tests write files
    // to the store's cache.
    useTestCacheLocation();
}

void tst_PictureObjectEvaluator::enableValue()
{
    DBMemory store;
    holdTags(store, {s("A=7")});
    tofRectangle object;
    object.enableSource = s("@A>5");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    // "@A" stands for the tag's value, so the expression becomes 7>5, and its true result is kept
    // as the text "1".
    QCOMPARE(object.enableValue, s("1"));
    QVERIFY(!isMarked(object));
    // The store holds no B. The object was checked to be unmarked just before, so the purple can
    // only come from this second evaluation.
    object.enableSource = s("@B>5");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QVERIFY(isMarked(object));
    // A null object must simply be passed over; the test has nothing to check afterwards but that
    // it gets here.
    PictureObjectEvaluator::of(store).evaluateObject(nullptr);
}

void tst_PictureObjectEvaluator::visibility_data()
{
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("tag"); // "A=value", or nothing for a missing tag
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("marked");

    QTest::newRow("# shows any non-zero value") << s("#") << 0.0 << s("A=-3") << true << false;
    QTest::newRow("# hides the threshold") << s("#") << 0.0 << s("A=0") << false << false;
    QTest::newRow("> above") << s(">") << 5.0 << s("A=5.5") << true << false;
    QTest::newRow("> equal") << s(">") << 5.0 << s("A=5") << false << false;
    QTest::newRow("< below") << s("<") << 5.0 << s("A=4") << true << false;
    QTest::newRow("= equal") << s("=") << 2.0 << s("A=2") << true << false;
    // "open" is no number and counts as 0, which equals the threshold. It is a value all the same,
    // so the object is not marked.
    QTest::newRow("text reads as 0") << s("=") << 0.0 << s("A=open") << true << false;
    QTest::newRow("unknown operator hides") << s(" ") << 0.0 << s("A=1") << false << false;
    // Even if the missing value were read as 0, 0<0 would hide the object. That it shows therefore
    // comes from the missing value and not from the comparison.
    QTest::newRow("missing value shows, purple") << s("<") << 0.0 << QString() << true << true;
}

void tst_PictureObjectEvaluator::visibility()
{
    QFETCH(QString, comparison);
    QFETCH(double, threshold);
    QFETCH(QString, tag);
    QFETCH(bool, visible);
    QFETCH(bool, marked);

    DBMemory store;
    holdTags(store, tag.isEmpty() ? QStringList() : QStringList{tag});
    tofRectangle object;
    object.visibleEnabled = 1;
    object.visibleSource = s("@A");
    // The operator is a single character, so the column needs at least one; the row for an unknown
    // operator uses a space for that reason.
    object.visibleWhen = comparison.at(0).toLatin1();
    object.visibleValue = threshold;
    // The object starts in the opposite state, both in its own field and in the graphics item, so
    // a row passes only if the evaluation has really switched both.
    object.visibleState = !visible;
    object.setVisible(!visible);
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.visibleState, visible);
    QCOMPARE(object.isVisible(), visible);
    QCOMPARE(isMarked(object), marked);

    // The tag and the comparison are still the same and would switch the state back, so a state
    // that stays opposite shows that the source was not applied.
    object.visibleEnabled = 0; // switched off: left alone
    object.visibleState = !visible;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.visibleState, !visible);
}

void tst_PictureObjectEvaluator::fillLevel_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("marked");

    QTest::newRow("inside") << s("A=42") << 0.0 << 42.0 << false;
    QTest::newRow("above the maximum") << s("A=150") << 0.0 << 100.0 << false;
    QTest::newRow("below the minimum") << s("A=-5") << 50.0 << 10.0 << false;
    // The level already equals the value, so it is left at 150. The same value starting from level
    // 0 is limited to 100 two rows earlier.
    QTest::newRow("unchanged value keeps a level outside the range")
        << s("A=150") << 150.0 << 150.0 << false;
    // A missing value fills the object to its maximum, 100, instead of keeping the current 50 or
    // falling to the minimum.
    QTest::newRow("missing value: full, unknownPurple") << QString() << 50.0 << 100.0 << true;
    // Values written as more than plain whole numbers read as numbers all the same.
    QTest::newRow("leading zero") << s("A=042") << 0.0 << 42.0 << false;
    QTest::newRow("fraction") << s("A=42.5") << 0.0 << 42.5 << false;
    QTest::newRow("exponent") << s("A=4e1") << 0.0 << 40.0 << false;
    // The number has more digits than a double can hold exactly, but it is still read as a large
    // number and so limited to the maximum.
    QTest::newRow("digits beyond a double's") << s("A=12345678901234567") << 0.0 << 100.0 << false;
    // Text that is no number ends at the minimum, 10, and not at the current 50. Unlike a missing
    // value, it leaves no mark.
    QTest::newRow("not a number") << s("A=4x") << 50.0 << 10.0 << false;
}

void tst_PictureObjectEvaluator::fillLevel()
{
    QFETCH(QString, tag);
    QFETCH(double, current);
    QFETCH(double, level);
    QFETCH(bool, marked);

    DBMemory store;
    holdTags(store, tag.isEmpty() ? QStringList() : QStringList{tag});
    tofRectangle object;
    object.fillStyle = s("TB");
    object.fillSource = s("@A");
    // The rows' levels follow from this range of 10 to 100: -5 is raised to 10, and 150 is lowered
    // to 100.
    object.fillMinValue = 10;
    object.fillMaxValue = 100;
    object.fillLevel = current;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.fillLevel, level);
    QCOMPARE(isMarked(object), marked);
}

void tst_PictureObjectEvaluator::rotationAndStrokeFill()
{
    DBMemory store;
    holdTags(store, {s("A=7")});
    tofRectangle object;
    object.rotationSource = s("@A*10");
    object.strokeFillSource = s("@A/10");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.rotation, 70.0);
    // 7/10 passes through a float on its way, which gives about 0.69999999. A plain 0.7 here would
    // differ by more than QCOMPARE allows for doubles.
    QCOMPARE(object.strokeFill, double(0.7f));
    object.rotationSource = s("@B");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.rotation, 0.0); // "No data" reads as 0; no error handling here
    QVERIFY(!isMarked(object));
}

void tst_PictureObjectEvaluator::movement_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");

    // The way is 10 across and -20 down: 0.55 of it is 5.5, which becomes the whole number 5, and
    // -11.
    QTest::newRow("part of the way") << s("A=0.55") << 0.55 << 5 << -11;
    // The position itself is limited to the range 0 to 1 and not only the distance, so 1.5 is kept
    // as 1 and the object stops at the end.
    QTest::newRow("beyond the end") << s("A=1.5") << 1.0 << 10 << -20;
    QTest::newRow("before the start") << s("A=-1") << 0.0 << 0 << 0;
}

void tst_PictureObjectEvaluator::movement()
{
    QFETCH(QString, tag);
    QFETCH(double, position);
    QFETCH(int, dx);
    QFETCH(int, dy);

    DBMemory store;
    holdTags(store, {tag});
    tofRectangle object;
    object.xr = 4; // centre (2, 3)
    object.yr = 6;
    object.moveSource = s("@A");
    object.moveFromX = 0;
    object.moveToX = 10;
    object.moveFromY = 30;
    object.moveToY = 10;
    // No row ends at 0.25, so a position that matches its row was set by the evaluation.
    object.movePosition = 0.25;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.movePosition, position);
    QCOMPARE(object.moveDx, dx);
    QCOMPARE(object.moveDy, dy);
    // The object's centre, not its corner, is put on the path: start plus distance, less half the
    // size. For 0.55 the centre comes to (5, 19) and the translation is (3, 16).
    QCOMPARE(object.transform(), QTransform::fromTranslate(dx - 2, 30 + dy - 3));

    // A missing value puts the object at the start, unknownPurple, and leaves it where it stands.
    object.moveSource = s("@B");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    // The position goes back to 0, yet the transform checked below is still that of the last known
    // value: the mark does not come with a jump to the start.
    QCOMPARE(object.movePosition, 0.0);
    QVERIFY(isMarked(object));
    QCOMPARE(object.transform(), QTransform::fromTranslate(dx - 2, 30 + dy - 3));
}

void tst_PictureObjectEvaluator::colorTable_data()
{
    QTest::addColumn<QByteArray>("table"); // empty: not in the cache
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QColor>("line");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("blinkColor");
    QTest::addColumn<bool>("blink");
    QTest::addColumn<QString>("colorValue"); // kept only when its number changes

    const QColor red(Qt::red);
    const QColor green(0, 128, 0);
    const QColor blue(Qt::blue);
    const QColor white(Qt::white);
    // As the rows show, a record holds the range of values it matches, then line, fill and blink
    // colours and a blink flag. The zero bytes at the end do not disturb the match for 0, which
    // still finds the white record.
    const QByteArray table = colorRecord(0, 0, {255, 255, 255}, {255, 255, 255}) +
                             colorRecord(1, 1, unchanged, {0, 128, 0}) +
                             colorRecord(2, 2, unchanged, unchanged, unchanged, 1) +
                             colorRecord(3, 3, {0, 0, 255}, {-1, 0, -1}, {0, 0, 255}, 0) +
                             colorRecord(4, 4, unchanged, unchanged, {0, 128, 0}, -1) +
                             QByteArray(20, '\0');

    // The object starts red with a blue blink colour and blinking.
    QTest::newRow("first record") << table << s("A=0") << white << white << blue << false
                                  << QString();
    // The line colour is marked unchanged and stays red. Blinking stops, although the record is
    // built without a flag of its own.
    QTest::newRow("only the fill colour set")
        << table << s("A=1") << red << green << blue << false << s("1");
    // Record 2 switches blinking on but names no blink colour. The object does not keep its blue
    // then, but gets black.
    QTest::newRow("blink flag takes the blink colour")
        << table << s("A=2") << red << red << QColor(Qt::black) << true << s("2");
    // One component of 0 is enough: {-1, 0, -1} sets a colour, with the negative parts taken as 0,
    // so the fill turns black.
    QTest::newRow("any component of 0 or more sets a colour")
        << table << s("A=3") << blue << QColor(0, 0, 0) << blue << false << s("3");
    // A flag below 0 switches blinking off just as 0 does, but the blink colour given beside it is
    // still taken over.
    QTest::newRow("negative blink flag")
        << table << s("A=4") << red << red << green << false << s("4");
    // Without a matching record the colours and the blinking stay as they were, while the new
    // value 9 is still remembered.
    QTest::newRow("no record matches") << table << s("A=9") << red << red << blue << true << s("9");
    // A colour table that cannot be found acts like one without a match and leaves no mark. A
    // missing string table does mark its object, as the rows of stringTable show.
    QTest::newRow("table not in the cache")
        << QByteArray() << s("A=1") << red << red << blue << true << s("1");
    // The blinking has stopped, as with the record for 0, so the table was applied first. The
    // purple then replaces the white which that record gives to line and fill.
    QTest::newRow("missing value: unknownPurple after the table")
        << table << QString() << unknownPurple << unknownPurple << blue << false << QString();
}

void tst_PictureObjectEvaluator::colorTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, tag);
    QFETCH(QColor, line);
    QFETCH(QColor, fill);
    QFETCH(QColor, blinkColor);
    QFETCH(bool, blink);
    QFETCH(QString, colorValue);

    DBMemory store;
    holdTags(store, tag.isEmpty() ? QStringList() : QStringList{tag});
    // The first ten characters differ from row to row, so each row has a file name of its own, and
    // the row without a table cannot find one left by another.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).left(10) + s(".DVT");
    if (!table.isEmpty())
        QVERIFY(store.writeCachedFile(name, true, table));
    tofRectangle object;
    object.hasColorTable = true;
    // The file is written under a name with small letters and looked up in capitals, so the rows
    // also need the cache to find it whatever the case.
    object.colorTable = name.toUpper();
    object.colorSource = s("@A");
    // These starting colours and the blinking are what the rows call unchanged: red for line and
    // fill, blue for blinking.
    object.tableLineColor = Qt::red;
    object.tableFillColor = Qt::red;
    object.tableBlinkColor = Qt::blue;
    object.blink = true;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.tableLineColor, line);
    QCOMPARE(object.tableFillColor, fill);
    QCOMPARE(object.tableBlinkColor, blinkColor);
    QCOMPARE(object.blink, blink);
    QCOMPARE(object.colorValue, colorValue);
}

void tst_PictureObjectEvaluator::stringTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("table"); // empty: not in the cache
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("alfanumeric");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<bool>("hasSecondText");
    QTest::addColumn<bool>("marked");

    // The spaces around the texts are there on purpose: the two kinds of table treat them
    // differently, and the rows below check both.
    const QByteArray dst = dstRecord(0, 0, " Uit ") + dstRecord(1, 1, "Aan");
    const QByteArray st = stRecord(0, 0, " Rust ", "   ") + stRecord(1, 1, " Storing ", " ALARM ");
    QTest::newRow("dst text as it stands")
        << s("A.DST") << dst << s("A=0") << 0 << s(" Uit ") << s("old") << true << false;
    QTest::newRow("st texts trimmed")
        << s("B.st") << st << s("A=1") << 0 << s("Storing") << s("ALARM") << true << false;
    // The second text holds only spaces. Once trimmed it is empty, and the flag is cleared with
    // it, so the object no longer has a second text.
    QTest::newRow("blank second text clears the flag")
        << s("C.ST") << st << s("A=0") << 0 << s("Rust") << QString() << false << false;
    // Neither text nor flag is touched when no record holds the value, and this does not count as
    // an error.
    QTest::newRow("no record matches")
        << s("D.DST") << dst << s("A=5") << 0 << s("old") << s("old") << true << false;
    // The content is a good dst table, so it is the ending of the name alone that keeps it from
    // being read.
    QTest::newRow("other ending is not read")
        << s("E.TXT") << dst << s("A=0") << 0 << s("old") << s("old") << true << false;
    QTest::newRow("missing table shows Error as text")
        << s("F.DST") << QByteArray() << s("A=0") << 1 << s("Error") << s("old") << true << true;
    // The object is marked as in the row before, but with alfanumeric 0 the word "Error" is not
    // written and the old text stays.
    QTest::newRow("missing table keeps a number's text")
        << s("G.DST") << QByteArray() << s("A=0") << 0 << s("old") << s("old") << true << true;
    // The table is there this time and the tag is not; the outcome is the same as for a missing
    // table with alfanumeric 1.
    QTest::newRow("missing value")
        << s("H.DST") << dst << QString() << 1 << s("Error") << s("old") << true << true;
}

void tst_PictureObjectEvaluator::stringTable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, table);
    QFETCH(QString, tag);
    QFETCH(int, alfanumeric);
    QFETCH(QString, valueText);
    QFETCH(QString, secondText);
    QFETCH(bool, hasSecondText);
    QFETCH(bool, marked);

    DBMemory store;
    holdTags(store, tag.isEmpty() ? QStringList() : QStringList{tag});
    if (!table.isEmpty())
        QVERIFY(store.writeCachedFile(name, true, table));
    tofText object;
    object.hasStringTable = true;
    object.stringTable = name.toUpper();
    object.stringSource = s("@A");
    object.alfanumeric = alfanumeric;
    object.characters = 8;
    // "old" stands in both texts beforehand, so a row can tell a text that was left alone from one
    // that was emptied or replaced.
    object.valueText = s("old");
    object.secondText = s("old");
    object.hasSecondText = true;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.valueText, valueText);
    QCOMPARE(object.secondText, secondText);
    QCOMPARE(object.hasSecondText, hasSecondText);
    QCOMPARE(isMarked(object), marked);
}

void tst_PictureObjectEvaluator::valueText_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("alfanumeric");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<bool>("marked");

    QTest::newRow("values substituted, not run")
        << s("@A*2 kW") << 1 << 0 << s("1.5*2 kW") << false;
    // With alfanumeric 0 the expression is worked out, 1.5*2 = 3, and written with two decimals.
    // With 1, as in the row above, the value is only put into the text.
    QTest::newRow("number with decimals") << s("@A*2") << 0 << 2 << s("3.00") << false;
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. Each part is written with two
    // digits.
    QTest::newRow("seconds as a time") << s("@B") << 2 << 0 << s("01:02:05") << false;
    QTest::newRow("missing value as text") << s("@C") << 1 << 0 << s("Error") << true;
    // A number field shows 0 with its own decimals instead of "Error", so the mark is the only
    // sign that the value is missing.
    QTest::newRow("missing value as number") << s("@C") << 0 << 1 << s("0.0") << true;
}

void tst_PictureObjectEvaluator::valueText()
{
    QFETCH(QString, expression);
    QFETCH(int, alfanumeric);
    QFETCH(int, decimals);
    QFETCH(QString, valueText);
    QFETCH(bool, marked);

    DBMemory store;
    holdTags(store, {s("A=1.5"), s("B=3725")});
    tofText object;
    // No string table is set in this test, so the text comes straight from the expression, in the
    // form that alfanumeric chooses.
    object.stringSource = expression;
    object.alfanumeric = alfanumeric;
    object.decimals = decimals;
    object.characters = 8;
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.valueText, valueText);
    QCOMPARE(isMarked(object), marked);
}

void tst_PictureObjectEvaluator::tooltipAndNamedExpressions()
{
    DBMemory store;
    holdTags(store, {s("A=7")});
    tofRectangle object;
    object.tooltipSource = s("Level @A m");
    // Only the first entry has both a name and an expression. The other two lack one of them and
    // must leave no entry in attributeValues, not even an empty one.
    object.attributeSources = {
        {s("fill"), s("@A>5 ? 'red' : 'blue'")}, {s("stroke"), QString()}, {QString(), s("1")}};
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.toolTip(), s("<p style=\"white-space:pre\">Level 7 m</p>"));
    QCOMPARE(object.attributeValues, (QMap<QString, QString>{{s("fill"), s("red")}}));
    QVERIFY(!isMarked(object));

    // In a tooltip a missing value appears as "No data" within the rest of the text, and the
    // object is marked as well.
    object.tooltipSource = s("Level @B m");
    PictureObjectEvaluator::of(store).evaluateObject(&object);
    QCOMPARE(object.toolTip(), s("<p style=\"white-space:pre\">Level No data m</p>"));
    QVERIFY(isMarked(object));

    // A text value that looks like markup stays text at every refresh.
    holdTags(store, {s("T=<b>High</b>")});
    object.tooltipSource = s("@T");
    // The second round must give the same text as the first. If the finished tooltip were escaped
    // again, "&lt;" would turn into "&amp;lt;".
    for (int refresh = 0; refresh < 2; ++refresh) {
        PictureObjectEvaluator::of(store).evaluateObject(&object);
        QCOMPARE(object.toolTip(), s("<p style=\"white-space:pre\">&lt;b&gt;High&lt;/b&gt;</p>"));
    }
}

namespace {

/// Notes its name when its evaluation shows it: it starts hidden by itself, so a group shown
/// before its members does not show them too.
template<typename Shape>
class Recording : public Shape
{
public:
    // The list is not owned and must outlive the shape. The test declares it before its shapes, so
    // it is destroyed after them.
    Recording(const char *name, QStringList *order)
        : m_name(QLatin1String(name))
        , m_order(order)
    {
        this->visibleEnabled = 1;
        // A constant source that equals the threshold makes the comparison true without any tag,
        // so every evaluation wants the shape visible.
        this->visibleSource = QStringLiteral("1");
        this->visibleWhen = '=';
        this->visibleValue = 1;
        // The evaluator's own state and the graphics item must both start hidden. Were the item
        // visible already, showing it would change nothing and no name would be noted.
        this->visibleState = false;
        this->setVisible(false);
    }

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        // Qt reports this change before it takes effect and passes the new state as the value.
        // Asking for true leaves out the hiding done in the constructor.
        if (change == QGraphicsItem::ItemVisibleChange && value.toBool())
            m_order->append(m_name);
        // The returned value decides what Qt applies, so the shape's own handling must still have
        // the last word.
        return Shape::itemChange(change, value);
    }

private:
    QString m_name;
    QStringList *m_order;
};

} // namespace

// The tree is o with the members i and 2, and i with the member 1. Each shape notes its name when
// it is shown, so the list gives the order of evaluation.
void tst_PictureObjectEvaluator::groupEvaluatesItsMembersAfterItselfDepthFirst()
{
    DBMemory store;
    QStringList order;
    Recording<tofGroup> outer("o", &order);
    auto *inner = new Recording<tofGroup>("i", &order);
    inner->addChild(new Recording<tofRectangle>("1", &order));
    outer.addChild(inner);
    outer.addChild(new Recording<tofRectangle>("2", &order));
    PictureObjectEvaluator::of(store).evaluateObject(&outer);
    // The order tells the possible walks apart: level by level would give o, i, 2, 1, and members
    // before their group would give 1, i, 2, o.
    QCOMPARE(order, (QStringList{s("o"), s("i"), s("1"), s("2")}));
}

QTEST_MAIN(tst_PictureObjectEvaluator)
#include "tst_pictureobjectevaluator.moc"
