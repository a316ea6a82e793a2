// Copyright (c) Vistrel developers
#include "core/safefilename.h"

#include <QTest>

// Table-driven checks that safeBaseName keeps what follows the last separator of a name, with
// slash and backslash both counting as separators. QtTest runs the check once for each row of the
// matching _data method. Where nothing usable is left, or just one or two dots, the result is
// empty, so a caller has to handle an empty name.
class tst_SafeFileName : public QObject
{
    Q_OBJECT
private slots:
    void keepsOnlyTheBaseName_data();
    void keepsOnlyTheBaseName();
};

void tst_SafeFileName::keepsOnlyTheBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::newRow("plain") << QStringLiteral("gemaal.svg") << QStringLiteral("gemaal.svg");
    QTest::newRow("climbs out") << QStringLiteral("../../etc/passwd") << QStringLiteral("passwd");
    QTest::newRow("server folders")
        << QStringLiteral("stored\\docs\\a.pdf") << QStringLiteral("a.pdf");
    // The backslash comes last here, so cutting at the slash alone would leave b\c.txt.
    QTest::newRow("mixed separators") << QStringLiteral("a/b\\c.txt") << QStringLiteral("c.txt");
    QTest::newRow("absolute") << QStringLiteral("/tmp/x") << QStringLiteral("x");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("folder only") << QStringLiteral("docs/") << QString();
    QTest::newRow("dot") << QStringLiteral("a/.") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..") << QString();
}

void tst_SafeFileName::keepsOnlyTheBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    // A null and an empty QString compare equal, so the rows with an empty base accept either.
    QCOMPARE(safeBaseName(name), base);
}

QTEST_GUILESS_MAIN(tst_SafeFileName)
#include "tst_safefilename.moc"
