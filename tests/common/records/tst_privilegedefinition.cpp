// Copyright (c) Vistrel developers
#include "records/privilegedefinition.h"

#include <QTest>

// Checks reading and writing of a definition made of a number, a name and a description, separated
// by bars. Each table row reads a text into a record that already holds values and then writes the
// record out. A refused text is thus seen to change nothing, since the old values come back.
class tst_PrivilegeDefinition : public QObject
{
    Q_OBJECT
private slots:
    void readsDefinitionText_data();
    void readsDefinitionText();
    void writerRefusesTheSeparator();
};

void tst_PrivilegeDefinition::readsDefinitionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("written");

    // This is the text of the values preset in readsDefinitionText(), so a refused row expects it
    // back.
    const QString untouched = QStringLiteral("3|Old|old");
    QTest::newRow("read") << QStringLiteral("21|Users|Manage users") << 1
                          << QStringLiteral("21|Users|Manage users");
    QTest::newRow("further pieces ignored")
        << QStringLiteral("7|Start|Starts|x") << 1 << QStringLiteral("7|Start|Starts");
    // Three pieces are present, yet an empty number piece is refused rather than read as 0.
    QTest::newRow("empty number piece") << QStringLiteral("|Start|Starts") << 0 << untouched;
    QTest::newRow("too short") << QStringLiteral("7|Start") << 0 << untouched;
}

void tst_PrivilegeDefinition::readsDefinitionText()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, written);

    PrivilegeDefinition definition;
    definition.setNumber(3);
    definition.setName(QStringLiteral("Old"));
    definition.setDescription(QStringLiteral("old"));
    QCOMPARE(PrivilegeDefinition::fromText(definition, text), result);
    QCOMPARE(PrivilegeDefinition::toText(definition), written);
}

void tst_PrivilegeDefinition::writerRefusesTheSeparator()
{
    PrivilegeDefinition definition;
    definition.setNumber(7);
    // The bar would split the description in two. The unset name is no obstacle, as the error
    // names the description.
    definition.setDescription(QStringLiteral("Start|stop"));
    QString error;
    // Refusal is a null QString, which a caller can tell from a text that is merely empty.
    QVERIFY(PrivilegeDefinition::toText(definition, &error).isNull());
    QVERIFY2(error.contains(QLatin1String("description")), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_PrivilegeDefinition)
#include "tst_privilegedefinition.moc"
