// Copyright (c) Vistrel developers
#include "reports/reportcatalogue.h"
#include "testtext.h"

#include <QTest>

// Checks how template names from the server become layouts on the report tabs, and how the station
// templates are looked up. classifyTemplateName() takes a name apart, readLayoutList() sorts a "|"
// separated list of such names over the tabs, and layoutPrefix() gets the prefix back out of a
// layout's display text. These three are called without an object. readStationTemplates() instead
// fills a catalogue that keeps part of its contents from one answer to the next.
class tst_ReportCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void classifiesTemplateNames_data();
    void classifiesTemplateNames();
    void offersEachTemplateOnItsTabs();
    void readsTheLayoutPrefix_data();
    void readsTheLayoutPrefix();
    void readsStationTemplates();
};

void tst_ReportCatalogue::classifiesTemplateNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QStringList>("parts"); // prefix, title, kind, language, number

    const auto parts = [](const char *prefix, const char *title, const char *kind,
                          const char *language, const char *number) {
        return QStringList{s(prefix), s(title), s(kind), s(language), s(number)};
    };
    QTest::newRow("title kind language") << s("Flow balance_L_nl") << true
                                         << parts("", "Flow balance", "L", "nl", "");
    QTest::newRow("number title") << s("012_Pumps_L_en") << true << parts("", "Pumps", "L", "en", "012");
    // Three digits, as in 012 above, go into the number; a fourth digit makes them a prefix, which
    // later shows in the layout's text.
    QTest::newRow("four digits are a prefix")
        << s("1234_Pumps_L_en") << true << parts("1234", "Pumps", "L", "en", "");
    // The prefix may itself hold an underscore: the title is the part just before the kind.
    QTest::newRow("prefix with underscore")
        << s("West_area_Levels_L_nl") << true << parts("West_area", "Levels", "L", "nl", "");
    QTest::newRow("prefix without kind")
        << s("Area_Rain fall_de") << true << parts("Area", "Rain fall", "", "de", "");
    QTest::newRow("single station") << s("Monthly_S_nl") << true << parts("", "Monthly", "S", "nl", "");
    QTest::newRow("title and language") << s("Overview_nl") << true << parts("", "Overview", "", "nl", "");
    // readLayoutList() splits on "|", so a name with a bar can only be tested here.
    QTest::newRow("bar is a literal") << s("A|B_T_n|") << true << parts("", "A|B", "T", "n|", "");
    QTest::newRow("unknown kind") << s("Monthly_X_nl") << false << parts("", "", "", "", "");
    // The digits are not taken as a prefix instead; the whole name is refused.
    QTest::newRow("numbered free selection")
        << s("12_Flow_T_nl") << false << parts("", "", "", "", "");
    QTest::newRow("dot") << s("Rain.fall_nl") << false << parts("", "", "", "", "");
    QTest::newRow("empty") << QString() << false << parts("", "", "", "", "");
}

void tst_ReportCatalogue::classifiesTemplateNames()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QFETCH(QStringList, parts);
    // The outputs start as "x" so that a refused name must clear them: those rows expect five
    // empty strings.
    QString prefix = s("x"), title = s("x"), kind = s("x"), language = s("x"), number = s("x");
    QCOMPARE(ReportCatalogue::classifyTemplateName(name, prefix, title, kind, language, number),
             matches);
    QCOMPARE((QStringList{prefix, title, kind, language, number}), parts);
}

void tst_ReportCatalogue::offersEachTemplateOnItsTabs()
{
    const auto texts = [](const QVector<ReportCatalogue::Layout> &layouts) {
        QStringList list;
        for (const ReportCatalogue::Layout &layout : layouts)
            list.append(layout.text);
        return list;
    };
    const ReportCatalogue::Layouts layouts = ReportCatalogue::readLayoutList(
        s("Flow balance_L_nl|West_area_Levels_L_nl||1234_Pumps_L_en|012_Pumps_L_en|Energy_T_nl|"
          "Monthly_S_nl|monthly_s_nl|Overview_nl|Area_Rain fall_de|Monthly_X_nl|12_Flow_T_nl|"
          "Rain.fall_nl"));
    // A prefix is shown in parentheses behind the title, while the number 012 is dropped. The
    // empty entry and the last three names of the list appear on no tab.
    QCOMPARE(texts(layouts.multiStation),
             QStringList({s("Flow balance"), s("Levels (West_area)"), s("Pumps (1234)"), s("Pumps")}));
    // A layout with a prefix is offered for several stations but not for a region, so Levels and
    // Pumps (1234) are absent.
    QCOMPARE(texts(layouts.region), QStringList({s("Flow balance"), s("Pumps")}));
    QCOMPARE(texts(layouts.freeSelection), QStringList{s("Energy")});
    // Names of kind S and names without a kind both come here. Monthly and monthly differ only in
    // case and are both kept.
    QCOMPARE(texts(layouts.predefined), QStringList({s("Monthly"), s("monthly"), s("Overview"),
                                                     s("Rain fall (Area)")}));
    // The file name keeps the full template name, since the text alone has lost the kind and the
    // language.
    QCOMPARE(layouts.multiStation.first().fileName, s("Flow balance_L_nl"));

    const ReportCatalogue::Layouts none = ReportCatalogue::readLayoutList(QString());
    QVERIFY(none.predefined.isEmpty() && none.multiStation.isEmpty() && none.region.isEmpty() &&
            none.freeSelection.isEmpty());
}

void tst_ReportCatalogue::readsTheLayoutPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("title") << s("Levels") << QString();
    QTest::newRow("with prefix") << s("Levels (West_area)") << s("West_area");
    QTest::newRow("last parenthesis") << s("A (b) (c)") << s("c");
    // A parenthesis at the very start leaves no title before it, so it does not open a prefix.
    QTest::newRow("opening first") << s("(x)") << QString();
    // The closing parenthesis is not required.
    QTest::newRow("unclosed") << s("Levels (West") << s("West");
}

void tst_ReportCatalogue::readsTheLayoutPrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QCOMPARE(ReportCatalogue::layoutPrefix(text), prefix);
}

void tst_ReportCatalogue::readsStationTemplates()
{
    ReportCatalogue catalogue;
    // Records end at ";" and hold a station, its prefix and then pairs of code and name. The empty
    // record between the two stations is skipped.
    catalogue.readStationTemplates(s("12|West|A1|Inflow|A2|;;3|Oost|B1|Level|B1|Level|B9"));
    QCOMPARE(catalogue.templatePrefix(s("12")), s("West"));
    QCOMPARE(catalogue.itemCode(s("12"), s("Inflow")), s("A1"));
    QCOMPARE(catalogue.itemName(s("12"), s("A1")), s("Inflow"));
    // A2 has an empty name: it still takes a place in the items, but the checks below find neither
    // a name for A2 nor a code for the empty name.
    QCOMPARE(catalogue.items(s("12")), QStringList({s("Inflow"), QString()}));
    QVERIFY(!catalogue.hasItemName(s("12"), s("A2")));
    QVERIFY(!catalogue.hasItemCode(s("12"), QString()));
    // A name listed twice is listed twice; a code without its name is ignored.
    QCOMPARE(catalogue.items(s("3")), QStringList({s("Level"), s("Level")}));

    // A later answer replaces the items and keeps the codes.
    catalogue.readStationTemplates(s("12|West|A1"));
    // Station 12 now has no pairs and station 3 is not in the answer at all, so both lists are
    // empty.
    QCOMPARE(catalogue.items(s("12")), QStringList());
    QCOMPARE(catalogue.items(s("3")), QStringList());
    QCOMPARE(catalogue.itemCode(s("12"), s("Inflow")), s("A1"));
}

QTEST_GUILESS_MAIN(tst_ReportCatalogue)
#include "tst_reportcatalogue.moc"
