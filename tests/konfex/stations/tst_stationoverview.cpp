// Copyright (c) Vistrel developers
#include "stations/stationoverview.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {
/// Records the open requests the overview sends to the main window.
class OverviewMainWindow : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void mainScreenFactory(QString stationRef, int infoType, bool toBeShown)
    {
        opened << QStringLiteral("%1 %2 %3").arg(stationRef).arg(infoType).arg(toBeShown);
    }
};

StationRecord overviewStation(int number, const char *name, const char *plant)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(QString::fromLatin1(name));
    record.setPlantNumber(QString::fromLatin1(plant));
    record.setProtocol(QStringLiteral("COMLI"));
    record.setGroup(QStringLiteral("Polders|Noord"));
    return record;
}
} // namespace

class tst_StationOverview : public QObject
{
    Q_OBJECT
private slots:
    void showsStationsInKeyOrder();
    void doubleClickOpensTheRowsStation();
};

void tst_StationOverview::showsStationsInKeyOrder()
{
    StationOverview empty({});
    QCOMPARE(empty.model()->rowCount(), 0);
    QCOMPARE(empty.model()->columnCount(), 5);

    const QMap<int, StationRecord> stations{{12, overviewStation(12, "Zuid", "120")},
                                            {3, overviewStation(3, "Noord", "30")}};
    StationOverview overview(stations);
    QAbstractItemModelTester tester(overview.model());
    QCOMPARE(overview.model()->rowCount(), 2);
    QCOMPARE(overview.model()->index(0, 0).data().toString(), QStringLiteral("Noord"));
    QCOMPARE(overview.model()->index(1, 2).data().toString(), QStringLiteral("120"));
    QCOMPARE(overview.model()->index(1, 3).data().toString(), QStringLiteral("Polders|Noord"));
    QCOMPARE(overview.model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Station number"));
    QCOMPARE(overview.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void tst_StationOverview::doubleClickOpensTheRowsStation()
{
    OverviewMainWindow mainWindow;
    StationOverview overview({{12, overviewStation(12, "Zuid", "120")}});
    QObject::connect(&overview, &StationOverview::stationChosen, &mainWindow,
                     &OverviewMainWindow::mainScreenFactory);
    overview.dubleClicked(QModelIndex());
    // Any cell of the row opens the station by its record number, not its plant number.
    overview.dubleClicked(overview.model()->index(0, 1));
    QTRY_COMPARE(mainWindow.opened, QStringList{QStringLiteral("12 6 1")});
}

QTEST_MAIN(tst_StationOverview)
#include "tst_stationoverview.moc"
