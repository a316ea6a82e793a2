// Copyright (c) Vistrel developers
// The plug-in as a shared object: what it exports, and the configuration panel built alone.
#include <skarvel/skarvel.h>

#include <QAbstractButton>
#include <QLibrary>
#include <QListWidget>
#include <QTest>

class tst_SkarvelLibrary : public QObject
{
    Q_OBJECT
private slots:
    void exportsTheClassesOfItsPublicHeaderOnly_data();
    void exportsTheClassesOfItsPublicHeaderOnly();
    void configurationPanelIsAFormOfEmptyLists();
    void stationIsAPlainValue();
};

// The mangled names hold the class, the function and the parameter types, each name with its
// length in front, as in "15DashboardWidget". Renaming a class or changing a parameter changes the
// symbol, and the row here has to follow.
void tst_SkarvelLibrary::exportsTheClassesOfItsPublicHeaderOnly_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("exported");
    // Names as GCC mangles them.
    QTest::newRow("dashboard constructor")
        << "_ZN15DashboardWidgetC1EP4QMapI7QString7StationEP7QWidget" << true;
    QTest::newRow("dashboard answer slot")
        << "_ZN15DashboardWidget17ResponseReportXMLERK7QString" << true;
    // The whole class is exported, so its private functions are visible as well.
    QTest::newRow("dashboard private function")
        << "_ZN15DashboardWidget14setPeriodCheckENS_6PeriodE" << true;
    QTest::newRow("dashboard meta-object") << "_ZN15DashboardWidget16staticMetaObjectE" << true;
    QTest::newRow("dashboard virtual table") << "_ZTV15DashboardWidget" << true;
    QTest::newRow("panel constructor") << "_ZN22DashboardConfigurationC1EP7QWidget" << true;
    QTest::newRow("panel meta-object") << "_ZN22DashboardConfiguration16staticMetaObjectE" << true;
    QTest::newRow("station accessor") << "_ZNK7Station11numberValueEv" << true;
    QTest::newRow("request text stays inside") << "_ZNK17LumaReportRequest8toStringEv" << false;
    QTest::newRow("report reading stays inside")
        << "_ZN11ReportTable4readERK7QStringRKNS_7ColumnsE" << false;
    QTest::newRow("linked-in helpers stay inside")
        << "_ZN9namedcall11warnMissingEPK7QObjectPKc" << false;
}

void tst_SkarvelLibrary::exportsTheClassesOfItsPublicHeaderOnly()
{
    QFETCH(QString, symbol);
    QFETCH(bool, exported);
    QLibrary library(QStringLiteral(SKARVEL_LIBRARY_FILE));
    // Loading has to succeed before the lookup. resolve() also gives null for a library that did
    // not load, and the rows expecting false would then pass for the wrong reason.
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    QCOMPARE(library.resolve(symbol.toLatin1().constData()) != nullptr, exported);
}

void tst_SkarvelLibrary::configurationPanelIsAFormOfEmptyLists()
{
    QWidget parent;
    // The same checks run on a panel that stands alone and on one inside a parent, as the
    // constructor takes either.
    for (DashboardConfiguration *panel :
         {new DashboardConfiguration, new DashboardConfiguration(&parent)}) {
        QCOMPARE(panel->windowTitle(), QStringLiteral("DashboardConfiguration"));
        const QList<QListWidget *> lists = panel->findChildren<QListWidget *>();
        // The counts of lists and buttons describe the form as it stands and must change along
        // with it.
        QCOMPARE(lists.size(), 4);
        const QList<QAbstractButton *> buttons = panel->findChildren<QAbstractButton *>();
        QCOMPARE(buttons.size(), 7);
        for (QAbstractButton *button : buttons) {
            QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
            button->click(); // connected to nothing yet
        }
        // Checked after the clicks, so this also shows that no button put anything into a list.
        for (QListWidget *list : lists)
            QCOMPARE(list->count(), 0);
        // The panel with a parent is deleted by it at the end of the function; the other has no
        // owner and is deleted here.
        if (!panel->parent())
            delete panel;
    }
}

void tst_SkarvelLibrary::stationIsAPlainValue()
{
    Station station;
    QCOMPARE(station.numberValue(), 0);
    QCOMPARE(station.referenceNumber(), 0);
    QVERIFY(station.name().isEmpty() && station.groups().isEmpty() && station.number().isEmpty());
    station.setNumber(QStringLiteral("12"));
    station.setName(QStringLiteral("Gemaal Zuiderdijk"));
    station.setGroups(QStringLiteral("Polders|Zuid"));
    station.setReferenceNumber(3);
    // Copied before the number changes, so the checks below show that the copy keeps 12 and shares
    // nothing with the original.
    const Station copy = station;
    // The text has to be a number as a whole: "x12" gives 0, not 12.
    station.setNumber(QStringLiteral("x12"));
    QCOMPARE(copy.numberValue(), 12);
    QCOMPARE(station.numberValue(), 0); // not a number
    QCOMPARE(copy.name(), QStringLiteral("Gemaal Zuiderdijk"));
    QCOMPARE(copy.groups(), QStringLiteral("Polders|Zuid"));
    QCOMPARE(copy.referenceNumber(), 3);
}

// The panel is made of widgets, so a full QApplication is needed here too.
QTEST_MAIN(tst_SkarvelLibrary)
#include "tst_skarvellibrary.moc"
