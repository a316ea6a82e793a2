// Copyright (c) Vistrel developers
// The dashboard's station tree: how the host's stations land in their groups, and how check
// states spread through the tree into the stations of the requests.
#include "recordinghost.h"

#include <skarvel/skarvel.h>

#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

/// Stations written as "key;number;reference;name;groups".
QMap<QString, Station> stationsOf(const QStringList &lines)
{
    // The key is a field of its own, so that a test can store a station under another key than its
    // number. The map sorts by key, so the order of the lines does not decide the order in which
    // stations are met.
    QMap<QString, Station> stations;
    for (const QString &line : lines) {
        // Empty parts are kept, so "1;1;1;A;" has its fifth field, an empty group. A line with
        // fewer than four semicolons would be read past its end.
        const QStringList fields = line.split(QLatin1Char(';'));
        stations.insert(fields.at(0), makeStation(fields.at(1), fields.at(2).toInt(), fields.at(3),
                                                  fields.at(4)));
    }
    return stations;
}

// Writes an item before its children, two spaces further in per level. The user data tells apart
// items with equal texts: a group carries its path, a station its number.
void outline(QTreeWidgetItem *item, int depth, QStringList &lines)
{
    lines.append(QStringLiteral("%1%2 [%3]")
                     .arg(QString(depth * 2, QLatin1Char(' ')), item->text(0),
                          item->data(0, Qt::UserRole).toString()));
    for (int i = 0; i < item->childCount(); ++i)
        outline(item->child(i), depth + 1, lines);
}

/// The tree as indented lines "text [user data]".
QStringList outline(QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        outline(tree->topLevelItem(i), 0, lines);
    return lines;
}

QStringList lines(const char *text)
{
    // Empty lines are dropped, so an expected tree can't contain one.
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_DashboardTree : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { m_host.reset(); }
    void placesStationsInTheirGroups_data();
    void placesStationsInTheirGroups();
    void everyItemStartsChecked();
    void uncheckingStationsMakesTheirGroupsPartialThenUnchecked();
    void checkingAGroupChecksEverythingBelowIt();
    void uncheckingTopGroupsLeavesNoStationToAskFor();

private:
    void openDemoNetwork();
    // The text must occur exactly once in the tree, at whatever level; the demo network's texts
    // do.
    QTreeWidgetItem *item(const QString &text) const;
    void setChecked(const QString &text, Qt::CheckState state) const
    {
        item(text)->setCheckState(0, state); // as the user's click does
    }
    /// The stations item of the request that Refresh sends.
    QString requestedStations();

    QMap<QString, Station> m_stations;
    std::unique_ptr<RecordingHost> m_host;
    DashboardWidget *m_dashboard = nullptr;
    QTreeWidget *m_tree = nullptr;
};

void tst_DashboardTree::placesStationsInTheirGroups_data()
{
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<QStringList>("tree");

    // A group that lies above another has a path ending in the separator, the deepest one has not.
    // "Groep 2" and "Groep 2|" are therefore two items, although both read "Groep 2".
    QTest::newRow("a path and a longer path beginning with it")
        << lines("1;1;1;A;Groep 2\n2;2;2;B;Groep 2|Zubgroep 2")
        << lines("Groep 2 [Groep 2]\n  001 A [1]\nGroep 2 [Groep 2|]\n"
                 "  Zubgroep 2 [Groep 2|Zubgroep 2]\n    002 B [2]");
    QTest::newRow("paths differing in their deepest level share the levels above")
        << lines("1;1;1;A;P|Noord\n2;2;2;B;P|Zuid")
        << lines("P [P|]\n  Noord [P|Noord]\n    001 A [1]\n  Zuid [P|Zuid]\n    002 B [2]");
    // In group Y the station with key 4 comes before the one with key 1, because "001 X" sorts
    // before "002 Y". The reference number is padded to three digits.
    QTest::newRow("groups sorted at every level, stations by their texts")
        << lines("1;1;2;Y;Z|Y\n2;2;1;B;Z|B\n3;3;3;C;A\n4;4;1;X;Z|Y")
        << lines("A [A]\n  003 C [3]\nZ [Z|]\n  B [Z|B]\n    001 B [2]\n  Y [Z|Y]\n"
                 "    001 X [4]\n    002 Y [1]");
    QTest::newRow("stations outside any group hang under Main")
        << lines("1;1;1;A;\n2;2;2;B;Noord")
        << lines("Main [Main]\n  001 A [1]\nNoord [Noord]\n  002 B [2]");
    QTest::newRow("Main is removed when no station needs it")
        << lines("1;1;1;A;Noord") << lines("Noord [Noord]\n  001 A [1]");
    QTest::newRow("a group named Main takes the stations outside any group")
        << lines("1;1;1;A;Main\n2;2;2;B;") << lines("Main [Main]\n  001 A [1]\n  002 B [2]");
    // Equal means the same text in the same group. The user data shows that key 2, met last, is
    // the one that stays.
    QTest::newRow("two equal stations give one item, the later one")
        << lines("1;1;5;X;G\n2;2;5;X;G") << lines("G [G]\n  005 X [2]");
    QTest::newRow("a station without a name is not shown and adds no group")
        << lines("1;1;1;;Hidden\n2;2;2;B;Noord") << lines("Noord [Noord]\n  002 B [2]");
    // The levels A and B still appear, but the station is missing below them.
    QTest::newRow("a path with an empty level is not shown")
        << lines("1;1;1;A;A||B") << lines("A [A|]\n  B [A|B]");
    // The group G is made but stays empty. The station shows up under Main with reference 000, no
    // name and number 0, the values of an empty record.
    QTest::newRow("a station kept under another key than its number is not found")
        << lines("007;7;7;A;G")
        << QStringList{QStringLiteral("G [G]"), QStringLiteral("Main [Main]"),
                       QStringLiteral("  000  [0]")};
}

void tst_DashboardTree::placesStationsInTheirGroups()
{
    QFETCH(QStringList, stations);
    QFETCH(QStringList, tree);
    QMap<QString, Station> map = stationsOf(stations);
    RecordingHost host;
    // Declared after the map and the host, so it is destroyed before both.
    DashboardWidget dashboard(&map, &host);
    auto *widget = dashboard.findChild<QTreeWidget *>(QStringLiteral("treeStations"));
    QCOMPARE(outline(widget), tree);
    // The tree keeps copies: the host may change its map afterwards.
    map.clear();
    QCOMPARE(outline(widget), tree);
}

void tst_DashboardTree::openDemoNetwork()
{
    m_stations = demoNetwork();
    m_host = std::make_unique<RecordingHost>();
    m_dashboard = new DashboardWidget(&m_stations, m_host.get());
    m_tree = m_dashboard->findChild<QTreeWidget *>(QStringLiteral("treeStations"));
    // Drops what was sent while the dashboard was being made; requestedStations expects a single
    // request.
    m_host->takeRequests();
}

QTreeWidgetItem *tst_DashboardTree::item(const QString &text) const
{
    const QList<QTreeWidgetItem *> found =
        m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    Q_ASSERT(found.size() == 1);
    return found.first();
}

QString tst_DashboardTree::requestedStations()
{
    m_dashboard->findChild<QAbstractButton *>(QStringLiteral("butRefresh"))->click();
    const QStringList requests = m_host->takeRequests();
    // Gives the number of requests as text, such as "2 requests", so that a failing comparison
    // shows what went wrong.
    if (requests.size() != 1)
        return QStringLiteral("%1 requests").arg(requests.size());
    for (const QString &item : requests.first().split(QLatin1Char('|'))) {
        // "start_" also begins with "st" but not with "st_", so the period is not mistaken for the
        // stations. From "st_1,2,3,4" the first three characters are cut, leaving "1,2,3,4".
        if (item.startsWith(QLatin1String("st_")))
            return item.mid(3);
    }
    return {};
}

void tst_DashboardTree::everyItemStartsChecked()
{
    openDemoNetwork();
    QCOMPARE(outline(m_tree),
             lines("Polders [Polders|]\n  Noord [Polders|Noord]\n    001 Gemaal Noorderpolder [1]\n"
                   "    002 Gemaal Oosterkade [2]\n  Zuid [Polders|Zuid]\n"
                   "    003 Gemaal Zuiderdijk [3]\nRiolering [Riolering]\n"
                   "  004 Rioolgemaal Havenweg [4]"));
    QCOMPARE(requestedStations(), QStringLiteral("1,2,3,4"));
}

void tst_DashboardTree::uncheckingStationsMakesTheirGroupsPartialThenUnchecked()
{
    openDemoNetwork();
    // One of Noord's two stations goes, which makes Noord partial, and Polders above it too. Zuid
    // and Riolering lie on other branches and keep their state.
    setChecked(QStringLiteral("001 Gemaal Noorderpolder"), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Noord"))->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(item(QStringLiteral("Polders"))->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(item(QStringLiteral("Zuid"))->checkState(0), Qt::Checked);
    QCOMPARE(item(QStringLiteral("Riolering"))->checkState(0), Qt::Checked);
    QCOMPARE(requestedStations(), QStringLiteral("2,3,4"));

    setChecked(QStringLiteral("002 Gemaal Oosterkade"), Qt::Unchecked);
    // With both stations gone Noord is unchecked, while Polders stays partial because of Zuid.
    QCOMPARE(item(QStringLiteral("Noord"))->checkState(0), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Polders"))->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(requestedStations(), QStringLiteral("3,4"));

    // Station 3 is the only one in Zuid, so this click empties Zuid and with it the last part of
    // Polders.
    setChecked(QStringLiteral("003 Gemaal Zuiderdijk"), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Zuid"))->checkState(0), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Polders"))->checkState(0), Qt::Unchecked);
    QCOMPARE(requestedStations(), QStringLiteral("4"));
}

void tst_DashboardTree::checkingAGroupChecksEverythingBelowIt()
{
    openDemoNetwork();
    setChecked(QStringLiteral("001 Gemaal Noorderpolder"), Qt::Unchecked);
    setChecked(QStringLiteral("003 Gemaal Zuiderdijk"), Qt::Unchecked);
    // Polders is partial at this point, with one station unchecked in each of its groups. Checking
    // it has to reach both, two levels down.
    setChecked(QStringLiteral("Polders"), Qt::Checked);
    for (const char *text : {"Polders", "Noord", "Zuid", "001 Gemaal Noorderpolder",
                             "002 Gemaal Oosterkade", "003 Gemaal Zuiderdijk"})
        QCOMPARE(item(QLatin1String(text))->checkState(0), Qt::Checked);
    QCOMPARE(requestedStations(), QStringLiteral("1,2,3,4"));

    // Goes both ways from the middle of the tree: down to stations 1 and 2, and up to Polders,
    // which turns partial because Zuid is still checked.
    setChecked(QStringLiteral("Noord"), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("001 Gemaal Noorderpolder"))->checkState(0), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("002 Gemaal Oosterkade"))->checkState(0), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Polders"))->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(requestedStations(), QStringLiteral("3,4"));
}

void tst_DashboardTree::uncheckingTopGroupsLeavesNoStationToAskFor()
{
    openDemoNetwork();
    setChecked(QStringLiteral("Polders"), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("Zuid"))->checkState(0), Qt::Unchecked);
    // Stations 1 to 3 went with Polders, so station 4 of Riolering is left.
    QCOMPARE(requestedStations(), QStringLiteral("4"));
    setChecked(QStringLiteral("Riolering"), Qt::Unchecked);
    QCOMPARE(item(QStringLiteral("004 Rioolgemaal Havenweg"))->checkState(0), Qt::Unchecked);
    QCOMPARE(requestedStations(), QString()); // no station item at all
}

QTEST_MAIN(tst_DashboardTree)
#include "tst_dashboardtree.moc"
