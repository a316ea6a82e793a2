// Copyright (c) Vistrel developers
#include "settings/programparamlist.h"

#include "testtext.h"

#include <QTest>

using konfex::ProgramParam;
using konfex::ProgramParamList;
using konfex::ProgramParamMap;

// Checks the text in which a program's parameters travel: records parted by semicolons, each a
// section name followed by names and values in turn, parted by bars. parse reads such a text into
// a map and toText writes it back; readKeyed and changedText carry edits keyed by section and
// name, and toPayload and fromPayload the bytes on the wire. A list object adds each parse to what
// it holds, so a text that must stand alone is read into a fresh one.
class tst_ProgramParamList : public QObject
{
    Q_OBJECT
private slots:
    void rewritesAList_data();
    void rewritesAList();
    void changesGoBackIntoTheirSections_data();
    void changesGoBackIntoTheirSections();
    void keepsEveryParameterOfAKey();
    void readsAndWritesThePayload_data();
    void readsAndWritesThePayload();
    void comparesParametersWhateverTheirOrder();
};

void tst_ProgramParamList::rewritesAList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("count");
    QTest::newRow("pairs in their order") << s("S|a|1|b|2|c|3") << s("S|a|1|b|2|c|3") << 3;
    QTest::newRow("sections sorted") << s("T|x|1;S|y|2") << s("S|y|2;T|x|1") << 2;
    QTest::newRow("a section's records united") << s("S|a|1;S|b|2") << s("S|a|1|b|2") << 2;
    // A name at the end of a record still counts as a parameter, with an empty value; the closing
    // bar is that value's place.
    QTest::newRow("key name without value") << s("S|a") << s("S|a|") << 1;
    QTest::newRow("empty key name kept") << s("S||v") << s("S||v") << 1;
    QTest::newRow("sections without pairs") << s("A;B;") << QString() << 0;
    QTest::newRow("upper case sorts first")
        << s("poort|x|1;POORT|y|2") << s("POORT|y|2;poort|x|1") << 2;
    // The record keeps its empty section field: without it "a" would read back as a section.
    QTest::newRow("empty section first") << s("|a|1") << s("|a|1") << 1;
    QTest::newRow("empty section among others") << s("B|b|2;|a|1") << s("|a|1;B|b|2") << 2;
    QTest::newRow("nothing") << QString() << QString() << 0;
}

void tst_ProgramParamList::rewritesAList()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(int, count);
    ProgramParamList list;
    const ProgramParamMap map = list.parse(text);
    QCOMPARE(map.size(), count);
    QCOMPARE(ProgramParamList::toText(map), written);
    // What is written reads back as the same parameters, and is written the same again.
    ProgramParamList again;
    // Read into a list of its own: parse adds to the map held, so reading into the first list
    // again would double the parameters.
    const ProgramParamMap reread = again.parse(written);
    QVERIFY(ProgramParamList::sameParams(reread, map));
    QCOMPARE(ProgramParamList::toText(reread), written);
}

void tst_ProgramParamList::changesGoBackIntoTheirSections_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed");
    // A key joins section and name with a dash, so POORT-A-COM1 can be split in two places, and
    // both POORT and POORT-A are sections here. The change must land in POORT-A, while the
    // unchanged BAUD and X stay out of the text.
    QTest::newRow("section holding a dash")
        << s("POORT-A|COM1|1|BAUD|9600;POORT|X|0") << s("POORT-A-COM1") << s("POORT-A|COM1|2");
    QTest::newRow("name holding a dash")
        << s("POORT|COM-1|1") << s("POORT-COM-1") << s("POORT|COM-1|2");
    // No received section fits T-b, so the part before the dash becomes the section.
    QTest::newRow("new key of no section") << s("S|a|1") << s("T-b") << s("T|b|2");
}

void tst_ProgramParamList::changesGoBackIntoTheirSections()
{
    QFETCH(QString, received);
    QFETCH(QString, key);
    QFETCH(QString, changed);
    QMap<QString, QString> values;
    QMap<QString, QString> physical;
    QStringList sections;
    ProgramParamList::readKeyed(received, values, physical, &sections);
    QMap<QString, QString> shown = values;
    shown.insert(key, s("2"));
    QCOMPARE(ProgramParamList::changedText(shown, values, sections), changed);
    QCOMPARE(ProgramParamList::changedText(values, values, sections), QString());
}

void tst_ProgramParamList::keepsEveryParameterOfAKey()
{
    ProgramParamList list;
    list.parse(s("S|a|1|a|2"));
    const ProgramParamMap map = list.parse(s("T|b|3"));
    QCOMPARE(map.size(), 3); // parse adds to the map held
    // The map is keyed by the section alone, so this returns both parameters of S; key() adds the
    // name to give S-a.
    const QList<ProgramParam> section = map.values(s("S"));
    QCOMPARE(section.size(), 2);
    QCOMPARE(section.at(0).key(), s("S-a"));
    QCOMPARE(section.at(0).value, s("2")); // newest first
    QCOMPARE(section.at(1).value, s("1"));
}

void tst_ProgramParamList::readsAndWritesThePayload_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("plain") << 0;
    QTest::newRow("packed") << 6;
}

void tst_ProgramParamList::readsAndWritesThePayload()
{
    QFETCH(int, level);
    const QString text = s("S|na\u00efef|caf\u00e9");
    const QByteArray payload = ProgramParamList::toPayload(text, qint16(level));
    // Each accented letter is one byte, as in Latin-1. The literal is cut after \xef because a hex
    // escape takes all the hex digits that follow and would swallow the letters "ef".
    QCOMPARE(level == 0 ? payload : qUncompress(payload), QByteArray("S|na\xef"
                                                                     "ef|caf\xe9"));
    QCOMPARE(ProgramParamList::fromPayload(qint16(level), payload), text);
    // The text ends at a zero byte; a payload that does not unpack is empty.
    QCOMPARE(ProgramParamList::fromPayload(0, QByteArray("S|a|1\0junk", 10)), s("S|a|1"));
    QCOMPARE(ProgramParamList::fromPayload(6, QByteArray("not packed")), QString());
}

void tst_ProgramParamList::comparesParametersWhateverTheirOrder()
{
    ProgramParamList first;
    ProgramParamList second;
    ProgramParamList third;
    QVERIFY(
        ProgramParamList::sameParams(first.parse(s("S|a|1|b|2")), second.parse(s("S|b|2;S|a|1"))));
    QVERIFY(!ProgramParamList::sameParams(first.params(), third.parse(s("S|a|1|b|3"))));
    // Only the two separators make a field unfit, since they would split it on the next parse;
    // angle brackets pass.
    QVERIFY(ProgramParamList::isPlainField(s("AT<sep>Z")));
    QVERIFY(!ProgramParamList::isPlainField(s("a;b")));
    QVERIFY(!ProgramParamList::isPlainField(s("a|b")));
}

QTEST_GUILESS_MAIN(tst_ProgramParamList)
#include "tst_programparamlist.moc"
