// Copyright (c) Vistrel developers
#include "data/tagstore.h"
#include "testtext.h"

#include <QTest>

// Checks the tag table: how symbolic names resolve to references, how references and names are
// linked, and how an entry's value texts are written. Resolving a name can add an entry to the
// store, so the tests compare the store's size as well as the returned text. The value tests
// compare buffer addresses before and after a write: an unchanged address shows that the text was
// written in place, while a QString copied earlier must keep its old text.
class tst_TagStore : public QObject
{
    Q_OBJECT
private slots:
    void resolvesSymbolicNames_data();
    void resolvesSymbolicNames();
    void createsClientTagsOnTheWay();
    void namesOfAReferenceLoseOneNameAtATime();
    void dropReferenceNeverGoesBelowZero();
    void writtenValuesLeaveCopiesAlone();
    void valuesGivenRoomAreWrittenInPlace();
    void storedEntriesKeepTheirValueTexts();
};

void tst_TagStore::resolvesSymbolicNames_data()
{
    QTest::addColumn<QStringList>("held"); // entries "name" or "name=reference"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resolved");

    // The reference is L, the station number and four digits for the field: 12 and 0022 give
    // L120022. The prefix is accepted in lower case as well.
    QTest::newRow("station field known by the server")
        << QStringList{s("L120022")} << s("com.12.hist") << s("L120022");
    QTest::newRow("unknown field adds nothing to the number")
        << QStringList{s("L120000")} << s("COM.12.FOO") << s("L120000");
    // A reference kept with the full name is returned, with no number built from station and
    // field.
    QTest::newRow("station field through its own reference")
        << QStringList{s("COM.12.AVB=R7")} << s("COM.12.AVB") << s("R7");
    QTest::newRow("version field") << QStringList{s("L30091")} << s("VER.3.VERSION") << s("L30091");
    // Nothing is held for this name, so it comes back unchanged, lower case included.
    QTest::newRow("product field unknown") << QStringList{} << s("ver.3.prod") << s("ver.3.prod");
    QTest::newRow("access") << QStringList{} << s("ACCESS.X") << s("ACCESS.X");
    QTest::newRow("local") << QStringList{} << s("local.X.P1") << s("local.X.P1");
    // USER becomes U with the user id, 3 in the test below. A name without a further field still
    // ends in a dot.
    QTest::newRow("user") << QStringList{} << s("USER.A") << s("U3.A.");
    QTest::newRow("user with field") << QStringList{} << s("user.ALARM.X") << s("U3.ALARM.X");
    QTest::newRow("sys") << QStringList{} << s("SYS.X") << s("SYS.X");
    // The leading mark is set aside for the lookup and put in front of the reference found, so #X
    // with X=R5 gives #R5.
    QTest::newRow("history of a held tag") << QStringList{s("X=R5")} << s("#X") << s("#R5");
    QTest::newRow("text of a held tag") << QStringList{s("X=R5")} << s("$X") << s("$R5");
    QTest::newRow("held tag") << QStringList{s("X=R5")} << s("X") << s("R5");
    QTest::newRow("history of an unknown tag") << QStringList{} << s("#Y") << s("#Y");
}

void tst_TagStore::resolvesSymbolicNames()
{
    QFETCH(QStringList, held);
    QFETCH(QString, name);
    QFETCH(QString, resolved);

    TagStore store;
    for (const QString &entry : held) {
        TagEntry tag;
        // For an entry without "=", section() gives an empty second part, so the tag is stored
        // with an empty reference.
        tag.setTagRef(entry.section(QLatin1Char('='), 1));
        store.insert(entry.section(QLatin1Char('='), 0, 0), tag);
    }
    constexpr int userId = 3;
    QCOMPARE(store.resolveTagName(name, userId), resolved);
    // None of these names may add an entry while it is resolved.
    QCOMPARE(store.size(), held.size());
}

void tst_TagStore::createsClientTagsOnTheWay()
{
    TagStore store;
    // A name that nothing is held for resolves to itself and leaves an entry behind, which has the
    // name as its own reference.
    QCOMPARE(store.resolveTagName(s("com.12.hist"), 0), s("com.12.hist"));
    TagEntry entry = store.entry(s("com.12.hist"));
    QCOMPARE(entry.firstNamePart(), s("COM"));
    QCOMPARE(entry.secondNamePart(), s("com.12.hist"));
    QCOMPARE(entry.tagRef(), s("com.12.hist"));
    QCOMPARE(entry.actualValue(), QString());
    // The entry knows its reference, but the way back from reference to name is not registered.
    // For SYSTEM.INLOGNIVO below it is, so tagForTagRef() finds that name.
    QVERIFY(!store.hasTagRef(s("com.12.hist")));

    QCOMPARE(store.resolveTagName(s("SYSTEM.INLOGNIVO"), 0), s("SYSTEM.INLOGNIVO"));
    entry = store.entry(s("SYSTEM.INLOGNIVO"));
    QCOMPARE(entry.actualValue(), s("0"));
    QCOMPARE(entry.rawValue(), s("0"));
    QCOMPARE(store.tagForTagRef(s("SYSTEM.INLOGNIVO")), s("SYSTEM.INLOGNIVO"));
    QCOMPARE(store.resolveTagName(s("SYSTEM.TIJD"), 0), s("SYSTEM.TIJD"));
    QCOMPARE(store.entry(s("SYSTEM.TIJD")).historyValue(), QString());

    // The result depends on what is held: the first call creates SYSTEM.A, with B as its second
    // part, and returns that shorter name. Once SYSTEM.A is held, the same call returns the full
    // name and adds nothing, which leaves four entries.
    QCOMPARE(store.resolveTagName(s("SYSTEM.A.B"), 0), s("SYSTEM.A"));
    QCOMPARE(store.entry(s("SYSTEM.A")).secondNamePart(), s("B"));
    QCOMPARE(store.resolveTagName(s("SYSTEM.A.B"), 0), s("SYSTEM.A.B"));
    QCOMPARE(store.size(), 4);
}

void tst_TagStore::namesOfAReferenceLoseOneNameAtATime()
{
    TagStore store;
    // A reference's names are one text split at "|", in which a name may repeat. Removing A takes
    // out the first one only, so A|B|A becomes B|A.
    store.setNamesOfRef(s("R"), s("A|B|A"));
    QCOMPARE(store.tagForTagRef(s("R")), s("A"));
    store.removeTagRefName(s("A"), s("R"));
    QCOMPARE(store.namesOfRef(s("R")), s("B|A"));
    // C is not among the names, so this changes nothing. The reference itself goes when its last
    // name does.
    store.removeTagRefName(s("C"), s("R"));
    store.removeTagRefName(s("B"), s("R"));
    store.removeTagRefName(s("A"), s("R"));
    QVERIFY(!store.hasTagRef(s("R")));
    QCOMPARE(store.tagForTagRef(s("R")), QString());
    QCOMPARE(store.tagForTagRef(QString()), QString());
}

void tst_TagStore::dropReferenceNeverGoesBelowZero()
{
    TagEntry entry;
    entry.addReference();
    QCOMPARE(entry.dropReference(), 0);
    QCOMPARE(entry.dropReference(), 0);
    QCOMPARE(entry.refCount(), 0);
}

void tst_TagStore::valuesGivenRoomAreWrittenInPlace()
{
    const auto values = [](const TagEntry &entry) {
        return QStringList{entry.actualValue(), entry.rawValue(), entry.historyValue()};
    };
    TagEntry entry;
    entry.setValues(s("1.5"), s("15"), QString());
    const TagEntry copy = entry;
    entry.makeRoomForValues();
    QCOMPARE(values(entry), (QStringList{s("1.5"), s("15"), QString()}));

    // Taken after makeRoomForValues(), because making room may move the texts. From here on a
    // write that fits must leave all three addresses as they are.
    const QChar *places[] = {entry.actualValue().constData(), entry.rawValue().constData(),
                             entry.historyValue().constData()};
    entry.writeValues(u"-1234.567", u"123456789012345", u"Storing");
    QCOMPARE(values(entry), (QStringList{s("-1234.567"), s("123456789012345"), s("Storing")}));
    QCOMPARE(entry.actualValue().constData(), places[0]);
    QCOMPARE(entry.rawValue().constData(), places[1]);
    QCOMPARE(entry.historyValue().constData(), places[2]);
    QCOMPARE(values(copy), (QStringList{s("1.5"), s("15"), QString()}));
}

void tst_TagStore::writtenValuesLeaveCopiesAlone()
{
    const auto values = [](const TagEntry &entry) {
        return QStringList{entry.actualValue(), entry.rawValue(), entry.historyValue()};
    };
    TagEntry entry;
    entry.writeValues(u"12.5", u"125", u"history");
    const TagEntry copy = entry;
    const QString held = entry.actualValue();
    // The copy and the held text share buffers with the entry, so this write has to go to new
    // ones, or both would change with it.
    entry.writeValues(u"7", u"70", u"h");
    QCOMPARE(values(copy), (QStringList{s("12.5"), s("125"), s("history")}));
    QCOMPARE(held, s("12.5"));
    QCOMPARE(values(entry), (QStringList{s("7"), s("70"), s("h")}));

    // Now held by nobody else: written in place, shorter and longer than before.
    entry.writeValues(u"", u"123456789", u"hi");
    QCOMPARE(values(entry), (QStringList{QString(), s("123456789"), s("hi")}));
    // An empty text and a null one stay apart: u"" gives empty but not null, a null view gives
    // null. QCOMPARE takes the two as equal, hence the separate checks.
    QVERIFY(!entry.actualValue().isNull());
    entry.writeValues(QStringView(), u"r", u"x");
    QVERIFY(entry.actualValue().isNull());

    // Texts taken from the entry's own values are read before any is written.
    entry.writeValues(u"a1", u"r", u"x");
    // Both views point into the entry's own buffers. If "zz" were written over "a1" first, the raw
    // value would become "zz" too.
    entry.writeValues(u"zz", QStringView(entry.actualValue()), QStringView(entry.rawValue()));
    QCOMPARE(values(entry), (QStringList{s("zz"), s("a1"), s("r")}));
}

void tst_TagStore::storedEntriesKeepTheirValueTexts()
{
    const auto values = [](const TagEntry *entry) {
        return QStringList{entry->actualValue(), entry->rawValue(), entry->historyValue()};
    };
    TagStore store;
    store.addTag(s("X"));
    // This pointer is used after each insert() below, so inserting under a held name must update
    // the entry where it stands.
    const TagEntry *stored = store.find(s("X"));
    const QChar *places[] = {stored->actualValue().constData(), stored->rawValue().constData(),
                             stored->historyValue().constData()};

    // Taken out, changed and put back, as a subscription answer does: written in place.
    TagEntry changed = store.entry(s("X"));
    changed.setActualValue(s("12.5"));
    changed.setTagRef(s("L7"));
    store.insert(s("X"), changed);
    QCOMPARE(store.find(s("X")), stored);
    // The "0" texts come from addTag(); only the actual value was changed before the entry was put
    // back.
    QCOMPARE(values(stored), (QStringList{s("12.5"), s("0"), s("0")}));
    QCOMPARE(stored->tagRef(), s("L7"));
    QCOMPARE(stored->refCount(), 1);
    QCOMPARE(stored->actualValue().constData(), places[0]);
    QCOMPARE(stored->rawValue().constData(), places[1]);
    QCOMPARE(stored->historyValue().constData(), places[2]);

    // A text somebody else holds is replaced, not written over.
    const QString held = stored->actualValue();
    changed.setValues(s("7"), s("70"), QString());
    store.insert(s("X"), changed);
    QCOMPARE(held, s("12.5"));
    QCOMPARE(values(stored), (QStringList{s("7"), s("70"), QString()}));
    QVERIFY(stored->historyValue().isNull());

    // A text that had no buffer takes the new one with the room it was given, so that the
    // next push writes in place as well.
    changed = store.entry(s("X"));
    changed.makeRoomForValues();
    store.insert(s("X"), changed);
    QVERIFY(!stored->historyValue().isNull());
    QVERIFY(stored->historyValue().capacity() >= 15);
}

QTEST_GUILESS_MAIN(tst_TagStore)
#include "tst_tagstore.moc"
