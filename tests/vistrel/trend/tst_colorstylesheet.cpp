// Copyright (c) Vistrel developers
#include "trend/colorstylesheet.h"

#include <QTest>

// Checks that a colour survives the trip through a button's style sheet text. One test writes a
// colour and reads it back; the other feeds a reader row after row of well-formed and broken
// texts, where an invalid QColor() means that no colour was found.
class tst_ColorStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void writesTheButtonStyleSheet();
    void readsTheColourBack_data();
    void readsTheColourBack();
};

void tst_ColorStyleSheet::writesTheButtonStyleSheet()
{
    QCOMPARE(colorStyleSheet(QColor(12, 0, 255)),
             QStringLiteral("* { background-color: rgb(12,0,255) }"));
    QCOMPARE(colorFromStyleSheet(colorStyleSheet(QColor(128, 128, 128))), QColor(128, 128, 128));
}

void tst_ColorStyleSheet::readsTheColourBack_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QColor>("color");
    QTest::newRow("written") << QStringLiteral("* { background-color: rgb(1,2,3) }")
                             << QColor(1, 2, 3);
    QTest::newRow("blanks and a fourth part")
        << QStringLiteral("x: rgb( 10 , 20 ,30, 40)") << QColor(10, 20, 30);
    // The reader is expected to find no colour when the text itself opens with rgb.
    QTest::newRow("rgb at the start") << QStringLiteral("rgb(1,2,3)") << QColor();
    QTest::newRow("no closing bracket") << QStringLiteral("* { rgb(1,2,3 }") << QColor();
    QTest::newRow("empty brackets") << QStringLiteral("* rgb()") << QColor();
    QTest::newRow("two parts") << QStringLiteral("* rgb(1,2)") << QColor();
    QTest::newRow("out of range") << QStringLiteral("* rgb(1,256,3)") << QColor();
    // Parts that are no numbers count as 0, so this gives valid black, which QCOMPARE tells apart
    // from the invalid QColor().
    QTest::newRow("not numbers") << QStringLiteral("* rgb(a,b,c)") << QColor(0, 0, 0);
    QTest::newRow("empty") << QString() << QColor();
}

void tst_ColorStyleSheet::readsTheColourBack()
{
    QFETCH(QString, styleSheet);
    QFETCH(QColor, color);
    QCOMPARE(colorFromStyleSheet(styleSheet), color);
}

QTEST_GUILESS_MAIN(tst_ColorStyleSheet)
#include "tst_colorstylesheet.moc"
