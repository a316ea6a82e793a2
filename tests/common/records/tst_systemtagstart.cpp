// Copyright (c) Vistrel developers
#include "records/systemtagstart.h"

#include <QTest>

// Checks the start value that records::systemTagStartValue gives for a field name: "0" for the
// user level, menu and numbered area fields, and an empty text for the others tried.
class tst_SystemTagStart : public QObject
{
    Q_OBJECT
private slots:
    void rightsTagsStartAtZeroOthersEmpty_data();
    void rightsTagsStartAtZeroOthersEmpty();
};

void tst_SystemTagStart::rightsTagsStartAtZeroOthersEmpty_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::newRow("user level") << QStringLiteral("INLOGNIVO") << QStringLiteral("0");
    // Case does not matter for the match.
    QTest::newRow("menu, any case") << QStringLiteral("menuEdit") << QStringLiteral("0");
    QTest::newRow("numbered area") << QStringLiteral("GEBIEDNR12") << QStringLiteral("0");
    QTest::newRow("user name") << QStringLiteral("INLOGNAAM") << QString();
    // MENU counts at the start of the name, not further on.
    QTest::newRow("name only containing MENU") << QStringLiteral("XMENU") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_SystemTagStart::rightsTagsStartAtZeroOthersEmpty()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QCOMPARE(records::systemTagStartValue(field), start);
}

QTEST_GUILESS_MAIN(tst_SystemTagStart)
#include "tst_systemtagstart.moc"
