// Copyright (c) Vistrel developers
#include "stations/stationoverview.h"
#include "stations/stationsarea.h"

#include "data/dbmemory.h"
#include "workarea/workareawindows.h"
#include "xmlstationstore.h"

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
    // Takes the arguments of the overview's signal, so it can be connected straight to it, and
    // keeps them as one text per call. The flag prints as 0 or 1: reference 12, type 6 and true
    // become "12 6 1".
    void mainScreenFactory(QString stationRef, int infoType, bool toBeShown)
    {
        opened << QStringLiteral("%1 %2 %3").arg(stationRef).arg(infoType).arg(toBeShown);
    }
};

// Protocol and group are the same for each record, so tests tell rows apart by number, name and
// plant number. The node number is left unset, and the plant number then shows without a suffix.
StationRecord overviewRecord(int number, const char *name, const char *plant)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(QString::fromLatin1(name));
    record.setPlantNumber(QString::fromLatin1(plant));
    record.setProtocol(QStringLiteral("COMLI"));
    record.setGroup(QStringLiteral("Polders|Noord"));
    return record;
}

konfex::KnownStation overviewStation(int number, const char *name, const char *plant)
{
    return konfex::KnownStation(overviewRecord(number, name, plant));
}

/// Keeps the creators an area registers.
class OverviewWorkArea : public konfex::WorkAreaWindows
{
public:
    void setCreator(const QByteArray &className, konfex::WorkAreaWindowCreator creator) override
    {
        creators.insert(className, std::move(creator));
    }
    void setWizardRunner(konfex::WizardRunner) override {}
    QMap<QByteArray, konfex::WorkAreaWindowCreator> creators;
};

// Reads column 0 from top to bottom, so a comparison checks the order of the rows as well as their
// names.
QStringList overviewNames(const StationOverview &overview)
{
    QStringList names;
    for (int row = 0; row < overview.model()->rowCount(); ++row)
        names << overview.model()->index(row, 0).data().toString();
    return names;
}
} // namespace

class tst_StationOverview : public QObject
{
    Q_OBJECT
private slots:
    void showsStationsInKeyOrder();
    void doubleClickOpensTheRowsStation();
    void showsTheStationsOfEitherMode();
};

void tst_StationOverview::showsStationsInKeyOrder()
{
    // An empty map still gives the five columns; just the rows are missing.
    StationOverview empty({});
    QCOMPARE(empty.model()->rowCount(), 0);
    QCOMPARE(empty.model()->columnCount(), 5);

    // Listed as 12 before 3, but the map sorts by key, so Noord has to take row 0 and Zuid row 1.
    const QMap<int, konfex::KnownStation> stations{{12, overviewStation(12, "Zuid", "120")},
                                                   {3, overviewStation(3, "Noord", "30")}};
    StationOverview overview(stations);
    // The tester probes the model for inconsistent indexes and counts on its own, besides the
    // comparisons below.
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
    // An invalid index must open nothing; the exact list compared below would show an extra entry.
    overview.dubleClicked(QModelIndex());
    // Any cell of the row opens the station by its record number, not its plant number.
    overview.dubleClicked(overview.model()->index(0, 1));
    // Record number 12 is sent, not plant number 120. The comparison runs the event loop until it
    // holds, so a request that arrives late counts too.
    QTRY_COMPARE(mainWindow.opened, QStringList{QStringLiteral("12 6 1")});
}

// The work area builds and refreshes the overview from the store, whichever map its mode fills.
void tst_StationOverview::showsTheStationsOfEitherMode()
{
    OverviewWorkArea area;
    konfex::registerStationsArea(area);
    // A name that was not registered gives a default creator, which the next line catches before
    // it is called.
    const konfex::WorkAreaWindowCreator creator = area.creators.value("StationOverview");
    QVERIFY(creator.create && creator.update);
    konfex::DBMemory store;
    // The station number as the station list and the station window show it, node number too.
    StationRecord noord = overviewRecord(3, "Noord", "30");
    noord.setNodeNumber(1);
    store.setStation(QStringLiteral("3"), noord);
    konfex::WorkAreaWindowSource from;
    from.dataStore = &store;
    std::unique_ptr<QWidget> records(creator.create(from));
    auto *recordOverview = qobject_cast<StationOverview *>(records.get());
    QCOMPARE(overviewNames(*recordOverview), QStringList{QStringLiteral("Noord")});
    QCOMPARE(recordOverview->model()->index(0, 2).data().toString(), QStringLiteral("30/1"));

    xmlstationstore::fill(store);
    // The configuration is a copy: the store sees the new parameter once it is set back under the
    // same number.
    StationConfiguration zuid = store.configStation(2);
    zuid.setStationParam("NODENUMBER", "4");
    store.setConfigStation(2, zuid);
    // The same source object now leads to four configured stations, and the record Noord is no
    // longer listed.
    std::unique_ptr<QWidget> window(creator.create(from));
    auto *overview = qobject_cast<StationOverview *>(window.get());
    QCOMPARE(overviewNames(*overview),
             (QStringList{QStringLiteral("Gemaal Noord"), QStringLiteral("Gemaal Zuid"),
                          QStringLiteral("Rioolgemaal Oost"), QStringLiteral("Stuw West")}));
    const QStringList row2{overview->model()->index(1, 1).data().toString(),
                           overview->model()->index(1, 2).data().toString(),
                           overview->model()->index(1, 3).data().toString()};
    // Plant number 102 and node 4 join to "102/4", as 30 and 1 did for the record above.
    QCOMPARE(row2, (QStringList{QStringLiteral("LUMA"), QStringLiteral("102/4"),
                                QStringLiteral("Polders|Zuid")}));
    store.eraseConfigStation(1);
    // The erased station leaves through an update of the existing widget: four rows become three
    // and Gemaal Zuid moves up to row 0.
    creator.update(window.get(), from);
    QCOMPARE(overview->model()->rowCount(), 3);
    QCOMPARE(overview->model()->index(0, 0).data().toString(), QStringLiteral("Gemaal Zuid"));
}

QTEST_MAIN(tst_StationOverview)
#include "tst_stationoverview.moc"
