// Copyright (c) Vistrel developers
#include "records/tagexpression.h"

#include <QTest>

using NameMap = QMap<QString, QString>;
// The alias is needed here: the macro takes one argument, and the comma in QMap<QString, QString>
// would split it in two.
Q_DECLARE_METATYPE(NameMap)

class tst_TagExpression : public QObject
{
    Q_OBJECT
private slots:
    void rewritesReferences_data();
    void rewritesReferences();
    void appendsToTheResult();
    void pairsToMapKeepsTheLastOfAName();
};

// A reference is '@' plus the name characters after it, and is replaced by a variable. New tags
// get var1, var2 and so on, and a repeated tag keeps its first variable. The names column is the
// map as it should stand after the call.
void tst_TagExpression::rewritesReferences_data()
{
    QTest::addColumn<NameMap>("known");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::addColumn<NameMap>("names");
    const auto map = [](std::initializer_list<std::pair<const char *, const char *>> pairs) {
        NameMap names;
        for (const auto &[tag, variable] : pairs)
            names.insert(QString::fromLatin1(tag), QString::fromLatin1(variable));
        return names;
    };

    QTest::newRow("same tag twice") << NameMap() << "@P1.LEVEL + @P1.LEVEL * 2"
                                    << "var1 + var1 * 2" << map({{"P1.LEVEL", "var1"}});
    QTest::newRow("two tags") << NameMap() << "@A > @B"
                              << "var1 > var2" << map({{"A", "var1"}, {"B", "var2"}});
    // A second '@' neither ends the reference nor enters the name, so "@A@B" is the one tag "AB".
    QTest::newRow("second @ keeps collecting") << NameMap() << "@A@B + 1"
                                               << "var1 + 1" << map({{"AB", "var1"}});
    QTest::newRow("@ before a blank names the empty tag") << NameMap() << "@ + 1"
                                                          << "var1 + 1" << map({{"", "var1"}});
    // Unlike '@' before a blank, this uses up no variable: the '@' just disappears.
    QTest::newRow("@ at the end names nothing") << NameMap() << "1 + @"
                                                << "1 + " << NameMap();
    QTest::newRow("no reference") << NameMap() << "1 + 2"
                                  << "1 + 2" << NameMap();
    QTest::newRow("name characters") << NameMap() << "@COM.001.#x_y:z>1"
                                     << "var1>1" << map({{"COM.001.#x_y:z", "var1"}});
    QTest::newRow("non-ASCII ends a reference")
        << NameMap() << QStringLiteral("@T\u00e9") << QStringLiteral("var1\u00e9")
        << map({{"T", "var1"}});
    // A already has a name, so B gets var1 and not var2.
    QTest::newRow("known name, counter not raised")
        << map({{"A", "level"}}) << "@A + @B"
        << "level + var1" << map({{"A", "level"}, {"B", "var1"}});
}

void tst_TagExpression::rewritesReferences()
{
    QFETCH(NameMap, known);
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QFETCH(NameMap, names);
    QString rewritten;
    // The map is both input and output. QFETCH made a local copy, so the call can add names
    // without touching the row's data.
    QCOMPARE(records::rewriteTagExpression(expression, rewritten, known), 1);
    QCOMPARE(rewritten, result);
    QCOMPARE(known, names);
}

// Text already in the result is kept, and the rewritten expression goes behind it.
void tst_TagExpression::appendsToTheResult()
{
    QString result = QStringLiteral("x = ");
    NameMap names;
    records::rewriteTagExpression(QStringLiteral("@A"), result, names);
    QCOMPARE(result, QStringLiteral("x = var1"));
}

// Pairs with an empty name, or one that starts with a NUL, are skipped. Entries already in the map
// survive, which leaves "a" and "old".
void tst_TagExpression::pairsToMapKeepsTheLastOfAName()
{
    std::map<std::string, records::TextPair> map{{"old", {"old", "1"}}};
    // The explicit length 2 matters: without it the string would end at the NUL and just repeat
    // the empty-name case.
    const std::vector<records::TextPair> pairs = {
        {"a", "1"}, {"", "skipped"}, {std::string("\0b", 2), "after a NUL"}, {"a", "2"}};
    QCOMPARE(records::pairsToMap(pairs, map), 1);
    QCOMPARE(map.size(), std::size_t(2));
    QCOMPARE(map.at("a"), records::TextPair("a", "2"));
    QCOMPARE(map.at("old").second, std::string("1"));
}

QTEST_GUILESS_MAIN(tst_TagExpression)
#include "tst_tagexpression.moc"
