// Copyright (c) Vistrel developers
// The station graph panel below a picture: the graph it builds, its buttons, hiding and showing,
// and the answers to saving the graph.
#include "pictures/common/graphpanel.h"

#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "smarttrend/smarttrendview.h"
#include "pictures/common/graphmakers.h"
#include "smarttrend/stationgraphs.h"
#include "trend/trendareagraphs.h"
#include "testtext.h"
#include "trend/trendarea.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Clicks through a panel in a shown window and compares the graph's state, the icons and the
// layout with what is expected. Before each test function init() registers the graph makers and
// makes a fresh prompter, store and window; makePanel() then builds graph and panel in that
// window, and cleanup() takes the fixture down. The helpers read the buttons from the panel's
// column, so the tests rely on their order there: toggle, Y lock, X lock, refresh. The tests of
// saving need no panel: they call static functions and look at what the prompter recorded.
QList<QPushButton *> columnButtons(const GraphPanel &panel)
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < panel.buttonColumn()->count(); ++i) {
        // The stretch has no widget and is skipped, so positions here differ from those in the
        // layout: the Y lock button is 1 in this list but 2 in the column.
        if (auto *button = qobject_cast<QPushButton *>(panel.buttonColumn()->itemAt(i)->widget()))
            buttons.append(button);
    }
    return buttons;
}

// Counts the spacer items in the column; spacerItem() is null for an item that holds a button.
int stretchCount(const GraphPanel &panel)
{
    int count = 0;
    for (int i = 0; i < panel.buttonColumn()->count(); ++i)
        count += panel.buttonColumn()->itemAt(i)->spacerItem() ? 1 : 0;
    return count;
}

// QIcon has no comparison of its own, so icons are compared by their pixels, drawn at one common
// size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16).toImage();
}
} // namespace

class tst_GraphPanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buildsTheGraphOfItsKind();
    void makesNoGraphWithoutAMaker();
    void buttonsStartAsTheGraphDoes();
    void buttonsSwitchTheGraphAndTheirIcons();
    void hidingLeavesOnlyTheToggleButton();
    void savedNameDropsTheNumberPrefix_data();
    void savedNameDropsTheNumberPrefix();
    void failedSavesShowACriticalBox_data();
    void failedSavesShowACriticalBox();

private:
    // The caller owns the panel and must let it go before the window is replaced or cleaned up.
    std::unique_ptr<GraphPanel> makePanel(bool smartTrend);

    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<QWidget> m_window;
};

void tst_GraphPanel::init()
{
    // Registered anew for each test, because makesNoGraphWithoutAMaker() empties the makers, which
    // outlive the test object's members.
    registerTrendAreaGraphs();
    registerSmartTrendGraphs();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_store = std::make_unique<DBMemory>();
    m_window = std::make_unique<QWidget>();
}

void tst_GraphPanel::cleanup()
{
    // The window goes first: the graphs in it were made with a pointer to the store.
    m_window.reset();
    m_store.reset();
    m_prompter.reset();
}

// `smartTrend` picks the maker registered for that kind. The station goes in twice, as the text
// "007" and as the number 7.
std::unique_ptr<GraphPanel> tst_GraphPanel::makePanel(bool smartTrend)
{
    auto panel = std::make_unique<GraphPanel>(
        m_window.get(),
        graphmakers::makeStationGraph(m_window.get(), nullptr, m_store.get(), s("007"),
                                      smartTrend, 7));
    // A widget takes one layout, so a second panel in the same test needs a new window.
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addLayout(panel->row());
    // isVisible() is false for a child of a hidden window, so the visibility checks need the
    // window shown.
    m_window->show();
    return panel;
}

void tst_GraphPanel::makesNoGraphWithoutAMaker()
{
    // Before the trend windows register, pictures get no graph and no chart.
    graphmakers::registerStationGraph(false, {});
    // An empty function stands for no maker; asking for a graph must then give null instead of
    // calling it.
    graphmakers::registerStationGraph(true, {});
    graphmakers::registerPictureChart({});
    for (const bool smartTrend : {false, true})
        QVERIFY(!graphmakers::makeStationGraph(m_window.get(), nullptr, m_store.get(), s("007"),
                                               smartTrend, 7));
    QVERIFY(!graphmakers::makePictureChart(nullptr, m_store.get()));
}

void tst_GraphPanel::buildsTheGraphOfItsKind()
{
    auto plain = makePanel(false);
    auto *area = qobject_cast<TrendArea *>(plain->graph());
    // A failed QVERIFY leaves the test function, which keeps the lines below from using a null
    // area.
    QVERIFY(area);
    QCOMPARE(area->parentWidget(), m_window.get());
    QCOMPARE(area->stationNumber(), 7);
    QCOMPARE(plain->row()->indexOf(area), 0);
    // The panel goes before the window that holds its row and graph.
    plain.reset();
    m_window = std::make_unique<QWidget>();

    auto smart = makePanel(true);
    QVERIFY(qobject_cast<SmartTrendView *>(smart->graph()));
}

void tst_GraphPanel::buttonsStartAsTheGraphDoes()
{
    auto panel = makePanel(false);
    const QList<QPushButton *> buttons = columnButtons(*panel);
    // Guards the at() calls below against a missing button.
    QCOMPARE(buttons.size(), 4);
    QCOMPARE(buttons.at(0), panel->toggleButton());
    const QStringList tips{s("Show / Hide graph"), s("Lock graph movement in Y direction"),
                           s("Lock graph movement in X direction"), s("Auto refresh")};
    // The lists run in parallel with the buttons. Button 2, the X lock, starts unchecked and so
    // shows ":/xunlocked"; for the last button, checked means that refreshing runs.
    const QList<bool> checked{true, true, false, true};
    const QStringList icons{s(":/nav_down"), s(":/ylocked"), s(":/xunlocked"), s(":/play")};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->toolTip(), tips.at(i));
        QVERIFY(buttons.at(i)->isCheckable());
        QCOMPARE(buttons.at(i)->isChecked(), checked.at(i));
        QVERIFY(buttons.at(i)->text().isEmpty());
        QCOMPARE(iconImage(buttons.at(i)->icon()), iconImage(QIcon(icons.at(i))));
    }
    // The stretch follows the toggle button; the graph starts locked in Y.
    QVERIFY(panel->buttonColumn()->itemAt(1)->spacerItem());
    // The cast holds because makePanel(false) gives a TrendArea, which buildsTheGraphOfItsKind()
    // checks.
    QVERIFY(static_cast<TrendArea *>(panel->graph())->lockPanY());
}

void tst_GraphPanel::buttonsSwitchTheGraphAndTheirIcons()
{
    auto panel = makePanel(false);
    auto *area = static_cast<TrendArea *>(panel->graph());
    const QList<QPushButton *> buttons = columnButtons(*panel);
    // The clicks toggle from the starting states checked in buttonsStartAsTheGraphDoes(): Y goes
    // from on to off, X from off to on, refresh from on to off.
    buttons.at(1)->click(); // Y unlocked
    buttons.at(2)->click(); // X locked
    buttons.at(3)->click(); // refresh paused
    QVERIFY(!area->lockPanY());
    QVERIFY(area->lockPanX());
    QVERIFY(!area->autoRefresh());
    QCOMPARE(iconImage(buttons.at(1)->icon()), iconImage(QIcon(s(":/yunlocked"))));
    QCOMPARE(iconImage(buttons.at(2)->icon()), iconImage(QIcon(s(":/xlocked"))));
    QCOMPARE(iconImage(buttons.at(3)->icon()), iconImage(QIcon(s(":/pause"))));
}

void tst_GraphPanel::hidingLeavesOnlyTheToggleButton()
{
    auto panel = makePanel(true);
    const QList<QPushButton *> buttons = columnButtons(*panel);
    panel->toggleButton()->click();
    QVERIFY(!panel->graph()->isVisible());
    QVERIFY(panel->toggleButton()->isVisible());
    // Starts at 1 because button 0 is the toggle, which must stay to bring the graph back.
    for (int i = 1; i < buttons.size(); ++i)
        QVERIFY(!buttons.at(i)->isVisible());
    // The stretch has to leave the layout, not just lose its size.
    QCOMPARE(stretchCount(*panel), 0);
    QCOMPARE(iconImage(panel->toggleButton()->icon()), iconImage(QIcon(s(":/nav_up"))));

    panel->setGraphVisible(true);
    panel->setGraphVisible(true); // twice: still one stretch
    QVERIFY(panel->graph()->isVisible());
    for (QPushButton *button : buttons)
        QVERIFY(button->isVisible());
    QCOMPARE(stretchCount(*panel), 1);
    // It must come back between the toggle and the other buttons, not at the end of the column.
    QVERIFY(panel->buttonColumn()->itemAt(1)->spacerItem());
    QCOMPARE(iconImage(panel->toggleButton()->icon()), iconImage(QIcon(s(":/nav_down"))));
}

// The name is cut after the first underscore if something stands before it. In "3_Pumps_Noord"
// that underscore is at 1, leaving "Pumps_Noord"; in "_Pumps" it is at 0, so the name stays whole.
void tst_GraphPanel::savedNameDropsTheNumberPrefix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number prefix") << s("3_Pumps") << s("Pumps");
    QTest::newRow("underscore first") << s("_Pumps") << s("_Pumps");
    QTest::newRow("no underscore") << s("Pumps") << s("Pumps");
    QTest::newRow("second underscore kept") << s("3_Pumps_Noord") << s("Pumps_Noord");
}

void tst_GraphPanel::savedNameDropsTheNumberPrefix()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    QCOMPARE(GraphPanel::savedName(fileName), shown);
    // A success shows a tool tip, never a box.
    GraphPanel::showSaveAnswer(m_window.get(), fileName, 1);
    // The prompter would have recorded a box as a question.
    QVERIFY(m_prompter->questions().isEmpty());
}

void tst_GraphPanel::failedSavesShowACriticalBox_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // Status 0 counts as a failure too, with a text of its own. Both texts name "Pumps", though
    // the file is "3_Pumps": the prefix is dropped here as well.
    QTest::newRow("general error") << 0 << s("General error while saving Pumps");
    QTest::newRow("user error") << -3 << s("User error while saving Pumps");
}

void tst_GraphPanel::failedSavesShowACriticalBox()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    GraphPanel::showSaveAnswer(m_window.get(), s("3_Pumps"), qint16(status));
    // Comparing the whole list also proves that exactly one box appeared, so first() below has an
    // entry to read.
    QCOMPARE(m_prompter->messages(), QStringList{text});
    QCOMPARE(m_prompter->questions().first().title, s("Vistrel"));
}

// Supplies main() with the application object, which must exist before init() makes a widget.
QTEST_MAIN(tst_GraphPanel)
#include "tst_graphpanel.moc"
