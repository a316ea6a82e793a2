// Copyright (c) Vistrel developers
// The property lines of picture objects as both their readers take them: the same lines read
// as a TOF picture and as an analysis, where the two programs read them alike and where each
// keeps its own reading (keys, colours, point counts, expressions, the frame table).
#include "analysis/analysisreader.h"
#include "maps/geoobject.h"
#include "pictures/tof/tofobject.h"
#include "pictures/tofview/tofview.h"
#include "testtext.h"

#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {
/// One rectangle block holding the lines, as both file kinds write it.
QByteArray rectangleBlock(const QString &lines)
{
    // A row's lines are split by "\n", and each of these becomes "\r\n" here, so "XL=1\nXL=2"
    // reaches the readers as two separate property lines between the opening and closing marks.
    return "<RECT>\r\n" + lines.toLatin1().replace("\n", "\r\n") + "\r\n<\\RECT>\r\n";
}

// QColor::name() gives "#000000" for an invalid colour too, so without a word of its own a refused
// colour could not be told from black.
QString colourText(const QColor &colour)
{
    return colour.isValid() ? colour.name() : s("invalid");
}

/// The field of the object the table row looks at, as text.
QString fieldText(const tofObject &object, const QString &field)
{
    if (field == QLatin1String("lineColor"))
        return colourText(object.lineColor);
    if (field == QLatin1String("bold"))
        return QString::number(object.bold);
    if (field == QLatin1String("decimals"))
        return QString::number(object.decimals);
    // Both the stated count and the number of stored points are shown, because the readers can
    // differ in one and agree in the other: "-3:0" against "0:0".
    if (field == QLatin1String("points"))
        return QStringLiteral("%1:%2").arg(object.pointCount).arg(object.points.size());
    if (field == QLatin1String("visibleSource"))
        return object.visibleSource;
    if (field == QLatin1String("xl"))
        return QString::number(double(object.xl));
    if (field == QLatin1String("fillMax"))
        return QString::number(object.fillMaxValue);
    if (field == QLatin1String("gradient"))
        return QString::number(object.gradient);
    if (field == QLatin1String("text"))
        return object.text + QLatin1Char('|') + object.stringTable;
    // No row expects this text, so a mistyped field name fails its row.
    return s("unknown field");
}
} // namespace

class tst_ObjectPropertyReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsLinesAsEachProgramDoes_data();
    void readsLinesAsEachProgramDoes();
};

void tst_ObjectPropertyReader::initTestCase()
{
    // Qt's standard paths lead to separate test folders from here on, so that reading a picture
    // does not touch the user's own files there.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ObjectPropertyReader::readsLinesAsEachProgramDoes_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("inPicture");
    QTest::addColumn<QString>("inAnalysis");

    // Read alike.
    QTest::newRow("colour") << s("KLEUR= 10, 20 ,30") << s("lineColor") << s("#0a141e")
                            << s("#0a141e");
    // A colour with too few numbers is still taken: the missing third channel counts as 0, so
    // 255,1 becomes #ff0100.
    QTest::newRow("short colour") << s("KLEUR=255,1") << s("lineColor") << s("#ff0100")
                                  << s("#ff0100");
    QTest::newRow("plain number") << s("XL=12.5") << s("xl") << s("12.5") << s("12.5");
    QTest::newRow("exponent") << s("FILLMAX=2.5e2") << s("fillMax") << s("250") << s("250");
    // A comma is no decimal point, and the value does not fall back to the digits before it: "1,5"
    // gives 0, not 1.
    QTest::newRow("not a number") << s("XL=1,5") << s("xl") << s("0") << s("0");
    QTest::newRow("full keys") << s("BOLD=1") << s("bold") << s("1") << s("1");
    // Two points are announced but only three numbers follow. Both readers still store two points,
    // although the second has no second coordinate.
    QTest::newRow("point list") << s("PUNTCO=2, 1,2,3") << s("points") << s("2:2") << s("2:2");
    QTest::newRow("texts") << s("TEKST= Pomp 1 \nSTRINGTABLE=aan.dvt") << s("text")
                           << s("Pomp 1|AAN.DVT") << s("Pomp 1|AAN.DVT");
    // Only the first "=" parts the key from its value. The one left in "A=1" is a comparison and
    // is stored as "==".
    QTest::newRow("comparison") << s("VISIBLES=A=1") << s("visibleSource") << s("A==1")
                                << s("A==1");
    QTest::newRow("later key wins") << s("XL=1\nXL=2") << s("xl") << s("2") << s("2");
    // Lines are searched eight characters a step: stops before, on and after a step's end.
    QTest::newRow("key past a step") << s("            VISIBLES=Gemaal.Niveau.Hoog=1")
                                     << s("visibleSource") << s("Gemaal.Niveau.Hoog==1")
                                     << s("Gemaal.Niveau.Hoog==1");
    // "XL=12.5" has seven characters and the "\r" is the eighth, so the line's end falls right on
    // the edge of a step.
    QTest::newRow("line end on a step") << s("XL=12.5\nXL=7") << s("xl") << s("7") << s("7");

    // Each its own.
    QTest::newRow("channel out of range")
        << s("KLEUR=300,20,-5") << s("lineColor") << s("invalid") << s("#ff1400");
    QTest::newRow("any B key") << s("BX=1") << s("bold") << s("0") << s("1");
    QTest::newRow("any D key") << s("DX=2") << s("decimals") << s("0") << s("2");
    QTest::newRow("negative point count")
        << s("PUNTCO=-3,1,2") << s("points") << s("-3:0") << s("0:0");
    // The later count replaces the first in both. The picture keeps the point 5,6 it has already
    // stored, while the analysis drops it.
    QTest::newRow("count 0 after a list")
        << s("PUNTCO=1,5,6\nPUNTCO=0") << s("points") << s("0:1") << s("0:0");
    // The analysis doubles the "=" even after "<", where the picture leaves the two-character
    // operator as it was written.
    QTest::newRow("comparison kept or doubled")
        << s("VISIBLES=A<=1") << s("visibleSource") << s("A<=1") << s("A<==1");
    QTest::newRow("frame table, numeric source")
        << s("SOURCE=02\nOPMAAKTABEL=kader.dvt") << s("gradient") << s("2") << s("0");
    // The picture comes to gradient 2 in both frame table rows; the analysis does so only here,
    // with "2" and the table's name in capitals.
    QTest::newRow("frame table, plain source")
        << s("SOURCE=2\nOPMAAKTABEL=KADER.DVT") << s("gradient") << s("2") << s("2");
}

// The same bytes go through both readers, and one field of the resulting object is compared as
// text with each program's column.
void tst_ObjectPropertyReader::readsLinesAsEachProgramDoes()
{
    QFETCH(QString, lines);
    QFETCH(QString, field);
    QFETCH(QString, inPicture);
    QFETCH(QString, inAnalysis);
    const QByteArray block = rectangleBlock(lines);

    TofView view(nullptr, nullptr, nullptr);
    view.parseTof(block, s("ZOO.TOF"), 1, nullptr, false);
    const QList<QGraphicsItem *> items = view.pictureScene()->items();
    // The single block must give exactly one item. The check also guards first() below, since a
    // failed QCOMPARE leaves the test at once.
    QCOMPARE(items.size(), 1);
    const auto *picture = dynamic_cast<const tofObject *>(items.first());
    QVERIFY(picture);
    QCOMPARE(fieldText(*picture, field), inPicture);

    const AnalysisContents contents =
        readAnalysis(block, s("zoo.ana"), 1, nullptr, nullptr, nullptr);
    // The cast gives both sides the same type, which QCOMPARE asks for. As above, the check comes
    // before the only object is used.
    QCOMPARE(int(contents.objects.size()), 1);
    QCOMPARE(fieldText(*contents.objects.front(), field), inAnalysis);
}

QTEST_MAIN(tst_ObjectPropertyReader)
#include "tst_objectpropertyreader.moc"
