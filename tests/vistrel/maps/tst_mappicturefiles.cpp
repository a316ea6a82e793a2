// Copyright (c) Vistrel developers
#include "maps/mappicturefiles.h"

#include "testtext.h"

#include <QTest>

/// The file names of the map's pictures: the pictures of the map information and the files a
/// picture refers to.
class tst_MapPictureFiles : public QObject
{
    Q_OBJECT
private slots:
    void picturesGetTheirExtension_data();
    void picturesGetTheirExtension();
    void findsTheFilesAPictureRefersTo_data();
    void findsTheFilesAPictureRefersTo();
};

// A field without an extension gets .TOF, and one that has an extension keeps it. Upper case
// applies to the field, while the added extension is in capitals either way: grp stays small but
// becomes grp.TOF.
void tst_MapPictureFiles::picturesGetTheirExtension_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("file");
    QTest::newRow("station picture") << s("p") << true << s("P.TOF");
    QTest::newRow("station picture with extension") << s("p.tof") << true << s("P.TOF");
    QTest::newRow("other extension") << s("plan.svg") << true << s("PLAN.SVG");
    QTest::newRow("group picture keeps its case") << s("grp") << false << s("grp.TOF");
}

void tst_MapPictureFiles::picturesGetTheirExtension()
{
    QFETCH(QString, field);
    QFETCH(bool, upperCase);
    QFETCH(QString, file);
    QCOMPARE(mappicturefiles::pictureFile(field, upperCase), file);
}

// Each row is a piece of picture text with the files expected from it, in capitals and in the
// order of their first appearance.
void tst_MapPictureFiles::findsTheFilesAPictureRefersTo_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QStringList>("files");
    // The picture number after # is cut off and the wmf extension is replaced by SVG, giving
    // ABC.SVG.
    QTest::newRow("drawing asked for as SVG, cut at #")
        << QByteArray("   FILENAME=abc.wmf#2\r\n") << QStringList{s("ABC.SVG")};
    QTest::newRow("an indented action opening a picture names no file")
        << QByteArray("   ACTION=OPEN other.TOF\r\n") << QStringList();
    // The key matters for .tof names: sub.tof on a Naam line is skipped, while the same name on a
    // FILENAME line further down counts as a file.
    QTest::newRow("a picture name on a Naam line names no file")
        << QByteArray("   Naam=sub.tof\r\n") << QStringList();
    // Without an = there is no key to strip, so the name starts at the beginning of the line.
    QTest::newRow("a bare name is the whole line") << QByteArray("x.BMP\r\n")
                                                   << QStringList{s("X.BMP")};
    QTest::newRow("an = after the name gives nothing")
        << QByteArray("   TEXT=a.dvt b=c\r\n") << QStringList();
    // The name contains both .dvt and .bmp. It is kept up to .bmp; a cut after .dvt would give
    // KLEUR.DVT.
    QTest::newRow("the first extension of the list decides")
        << QByteArray("   OPMAAKTABEL=kleur.dvt.bmp\r\n") << QStringList{s("KLEUR.DVT.BMP")};
    // Names are compared regardless of case, so pomp.DVT and POMP.dvt give one entry. The emf
    // drawing becomes SVG, as wmf does.
    QTest::newRow("each name once, in any case")
        << QByteArray("   OPMAAKTABEL=pomp.DVT\r\n   OPMAAKTABEL=POMP.dvt\r\n"
                      "   STRINGTABEL=status.dst\r\n   FILENAME=plan.emf\r\n")
        << QStringList{s("POMP.DVT"), s("STATUS.DST"), s("PLAN.SVG")};
    // Lines ending in a bare line feed are split like those with a carriage return, and keys such
    // as A and B do not stop a name from being found.
    QTest::newRow("lines with bare line feeds") << QByteArray("A=one.txt\nB=two.html\n")
                                                << QStringList{s("ONE.TXT"), s("TWO.HTML")};
    QTest::newRow("a picture of its own is a file") << QByteArray("   FILENAME=sub.tof\r\n")
                                                    << QStringList{s("SUB.TOF")};
    QTest::newRow("no file") << QByteArray("XL=0\r\nXR=10\r\n") << QStringList();
}

void tst_MapPictureFiles::findsTheFilesAPictureRefersTo()
{
    QFETCH(QByteArray, picture);
    QFETCH(QStringList, files);
    QCOMPARE(mappicturefiles::referencedFiles(picture), files);
}

// These functions work on text and bytes alone, so an application object without a GUI will do. A
// test added here that uses a pixmap or a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_MapPictureFiles)
#include "tst_mappicturefiles.moc"
