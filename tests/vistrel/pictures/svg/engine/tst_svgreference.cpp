// Copyright (c) Vistrel developers
// Our engine against QtSvg: the fixture pictures drawn by both must look alike.
#include "svgtestsupport.h"

#include "pictures/svg/engine/svgrenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>
#include <QTest>

namespace {

// A pixel differs when one of its channels differs by more than this.
constexpr int channelTolerance = 32;
// Share of differing pixels a fixture may have; text glyph edges may fall differently.
constexpr double shapeShare = 0.005;
constexpr double textShare = 0.02;

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(SVG_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double differingShare(const QImage &ours, const QImage &reference)
{
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            if (qAbs(qRed(a[x]) - qRed(b[x])) > channelTolerance ||
                qAbs(qGreen(a[x]) - qGreen(b[x])) > channelTolerance ||
                qAbs(qBlue(a[x]) - qBlue(b[x])) > channelTolerance ||
                qAbs(qAlpha(a[x]) - qAlpha(b[x])) > channelTolerance)
                ++differing;
        }
    }
    return double(differing) / (double(ours.width()) * ours.height());
}

} // namespace

class tst_SvgReference : public QObject
{
    Q_OBJECT
private slots:
    void drawsAsQtSvgDoes_data();
    void drawsAsQtSvgDoes();
    void textRunWithALineFeedDrawsNothing();
    void nestedPictureDrawsInPlace();
};

void tst_SvgReference::drawsAsQtSvgDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // empty: the picture's own size
    QTest::addColumn<double>("allowed");
    const QList<std::pair<const char *, double>> fixtures = {
        {"shapes.svg", shapeShare},     {"arcs.svg", shapeShare},
        {"transforms.svg", shapeShare}, {"gradients.svg", shapeShare},
        {"strokes.svg", shapeShare},    {"usedefs.svg", shapeShare},
        {"viewbox-px.svg", shapeShare}, {"viewbox-pt.svg", shapeShare},
        {"aspect.svg", shapeShare},     {"text.svg", textShare},
    };
    for (const auto &entry : fixtures) {
        const QString name = QString::fromLatin1(entry.first);
        QTest::newRow(qPrintable(name + QStringLiteral(" own size")))
            << name << QSize() << entry.second;
        QTest::newRow(qPrintable(name + QStringLiteral(" 347x211")))
            << name << QSize(347, 211) << entry.second;
    }
}

void tst_SvgReference::drawsAsQtSvgDoes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, allowed);
    const QByteArray bytes = fixture(name);
    QVERIFY(!bytes.isEmpty());
    ::QSvgRenderer reference(bytes);
    vsvg::QSvgRenderer ours(bytes);
    QVERIFY(reference.isValid());
    QVERIFY(ours.isValid());
    QCOMPARE(ours.defaultSize(), reference.defaultSize());
    if (size.isEmpty())
        size = reference.defaultSize();

    const QImage expected = svgtest::renderPicture(reference, size);
    const QImage actual = svgtest::renderPicture(ours, size);
    const double share = differingShare(actual, expected);
    if (share > allowed || qEnvironmentVariableIsSet("SVG_REFERENCE_IMAGES")) {
        const QString base = QDir::temp().filePath(QFileInfo(name).baseName() + QLatin1Char('-') +
                                                   QString::number(size.width()));
        actual.save(base + QStringLiteral("-ours.png"));
        expected.save(base + QStringLiteral("-qtsvg.png"));
        qInfo("%s: %.2f %% of the pixels differ; images in %s-*.png", qPrintable(name), share * 100,
              qPrintable(base));
    }
    QVERIFY2(share <= allowed,
             qPrintable(QString::number(share * 100, 'f', 2) + QStringLiteral(" % differ")));
}

// Our text drawing drops a run of character data that holds a line feed, where QtSvg draws it
// as a space; the rest of the picture draws alike.
void tst_SvgReference::textRunWithALineFeedDrawsNothing()
{
    const QByteArray bytes = fixture(QStringLiteral("text-linefeed.svg"));
    ::QSvgRenderer reference(bytes);
    vsvg::QSvgRenderer ours(bytes);
    const QSize size = reference.defaultSize();
    const QImage expected = svgtest::renderPicture(reference, size);
    const QImage actual = svgtest::renderPicture(ours, size);
    const int middle = size.height() / 2;
    const QRect upper(0, 0, size.width(), middle);
    QVERIFY(differingShare(actual.copy(upper), expected.copy(upper)) <= textShare);
    QImage blank(size.width(), size.height() - middle, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    const QRect lower(0, middle, size.width(), size.height() - middle);
    QVERIFY(differingShare(expected.copy(lower), blank) > textShare);
    QCOMPARE(actual.copy(lower), blank);
}

// QtSvg stretches a nested `svg` over the whole device and drops the paint it inherits; ours
// draws it where it stands, in the paint of its parents.
void tst_SvgReference::nestedPictureDrawsInPlace()
{
    const QByteArray bytes = fixture(QStringLiteral("nested.svg"));
    vsvg::QSvgRenderer ours(bytes);
    const QImage image = svgtest::renderPicture(ours, ours.defaultSize());
    // The inner square, its circle in the group's fill, and the background beside them.
    QVERIFY(svgtest::near(image, 22, 22, QColor(0xcc, 0x44, 0x22)));
    QVERIFY(svgtest::near(image, 40, 40, QColor(0x22, 0x66, 0x22)));
    QVERIFY(svgtest::near(image, 100, 80, QColor(0xee, 0xf4, 0xff)));
    QVERIFY(svgtest::near(image, 165, 115, QColor(0x33, 0x44, 0xaa)));
}

QTEST_MAIN(tst_SvgReference)
#include "tst_svgreference.moc"
