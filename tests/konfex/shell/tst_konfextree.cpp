// Copyright (c) Vistrel developers
// The configuration tree built from station list answers.
#include "shell/treeviewhandler.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"

#include <QTest>
#include <QTreeWidget>

namespace {

QString stationLine(int number, const QString &name, const QString &group)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setGroup(group);
    return record.toCsvLine();
}

/// The tree as indented captions, one line per item.
QStringList outline(const QTreeWidget &tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.append(QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0));
    }
    return lines;
}

} // namespace

class tst_KonfexTree : public QObject
{
    Q_OBJECT
private slots:
    void buildsGroupsAndStations_data();
    void buildsGroupsAndStations();
    void requeryReplacesTheStationItem();
    void readsCompressedLatin1Payloads();
    void clearTreeEmptiesEverything();
};

void tst_KonfexTree::buildsGroupsAndStations_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("tree");
    const QString c = QStringLiteral("Configuration");
    QTest::newRow("nested groups")
        << QStringList{stationLine(1, QStringLiteral("Noord"), QStringLiteral("Polders|Noord")),
                       stationLine(3, QStringLiteral("Zuid"), QStringLiteral("Polders|Zuid")),
                       stationLine(4, QStringLiteral("Haven"), QStringLiteral("Riolering"))}
        << QStringList{QStringLiteral("Polders"), QStringLiteral("  Noord"),
                       QStringLiteral("    001 Noord"), QStringLiteral("      ") + c,
                       QStringLiteral("  Zuid"), QStringLiteral("    003 Zuid"),
                       QStringLiteral("      ") + c, QStringLiteral("Riolering"),
                       QStringLiteral("  004 Haven"), QStringLiteral("    ") + c};
    QTest::newRow("doubled bars are one path")
        << QStringList{stationLine(1, QStringLiteral("A1"), QStringLiteral("A|B")),
                       stationLine(2, QStringLiteral("A2"), QStringLiteral("A||B"))}
        << QStringList{QStringLiteral("A"),        QStringLiteral("  B"),
                       QStringLiteral("    001 A1"), QStringLiteral("      ") + c,
                       QStringLiteral("    002 A2"), QStringLiteral("      ") + c};
    QTest::newRow("no group goes under Main, junk skipped")
        << QStringList{stationLine(7, QStringLiteral("Los"), QString()), QStringLiteral("x"),
                       stationLine(0, QStringLiteral("Zero"), QString())}
        << QStringList{QStringLiteral("Main"), QStringLiteral("  007 Los"),
                       QStringLiteral("    ") + c};
}

void tst_KonfexTree::buildsGroupsAndStations()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, tree);
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, lines.join(QString()).toLatin1());
    QCOMPARE(outline(widget), tree);
}

void tst_KonfexTree::requeryReplacesTheStationItem()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, stationLine(2, QStringLiteral("Oud"), QStringLiteral("G")).toLatin1());
    handler.ResponseStationList(0, 2, stationLine(2, QStringLiteral("Nieuw"), QStringLiteral("G")).toLatin1());
    QCOMPARE(outline(widget), (QStringList{QStringLiteral("G"), QStringLiteral("  002 Nieuw"),
                                           QStringLiteral("    Configuration")}));
    QCOMPARE(handler.stationItem(2)->text(0), QStringLiteral("002 Nieuw"));
}

void tst_KonfexTree::readsCompressedLatin1Payloads()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    const QString name = QStringLiteral("Gemaal M\u00fcller");
    handler.ResponseStationList(6, 0, qCompress(stationLine(5, name, QString()).toLatin1(), 6));
    QCOMPARE(handler.stationItem(5)->text(0), QStringLiteral("005 ") + name);
}

void tst_KonfexTree::clearTreeEmptiesEverything()
{
    konfex::DBMemory store;
    QTreeWidget widget;
    konfex::TreeViewHandler handler(&store, &widget, nullptr);
    handler.ResponseStationList(0, 0, stationLine(1, QStringLiteral("A"), QStringLiteral("G")).toLatin1());
    handler.clearTree();
    QCOMPARE(widget.topLevelItemCount(), 0);
    QVERIFY(!handler.groupItem(QStringLiteral("G")));
}

QTEST_MAIN(tst_KonfexTree)
#include "tst_konfextree.moc"
