// Copyright (c) Vistrel developers
// The mouse wheel over pick boxes and spin boxes: it changes a value only in the box the user
// picked, and otherwise scrolls the table or the form around the box.
#include "ui/wheelfilter.h"

#include "keytyping.h"
#include "testtext.h"
#include "wheelturning.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace wheelfiltertest {

constexpr int tableRows = 40;

/// A table of many rows with a pick box in the second row's first cell and a spin box beside
/// it, as cell widgets; shown and active, the focus in the table.
struct Table
{
    Table()
    {
        table.setRowCount(tableRows);
        table.setColumnCount(2);
        box->addItems({s("B"), s("C"), s("D")});
        table.setCellWidget(1, 0, box);
        table.setCellWidget(1, 1, spin);
        table.resize(300, 200);
    }
    QTableWidget table;
    QComboBox *box = new QComboBox;
    QSpinBox *spin = new QSpinBox;
};

/// A dialog's form: a name being typed, then a spin box, a pick box and a date edit, in a
/// scroll area or not.
struct Form
{
    explicit Form(bool scrolls)
    {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        spin->setRange(0, 100000);
        spin->setValue(9600);
        box->addItems({s("9600"), s("19200")});
        date->setDate(QDate(2026, 3, 29));
        form->addRow(s("Name"), name);
        form->addRow(s("Baud"), spin);
        form->addRow(s("Speed"), box);
        form->addRow(s("Date"), date);
        auto *layout = new QVBoxLayout(&window);
        if (!scrolls) {
            layout->addWidget(page);
            return;
        }
        page->setMinimumHeight(1000); // taller than the window: the page scrolls
        area = new QScrollArea;
        area->setWidget(page);
        area->setWidgetResizable(true);
        layout->addWidget(area);
        window.resize(300, 200);
    }
    QWidget window;
    QLineEdit *name = new QLineEdit;
    QSpinBox *spin = new QSpinBox;
    QComboBox *box = new QComboBox;
    QDateEdit *date = new QDateEdit;
    QScrollArea *area = nullptr;
};

} // namespace wheelfiltertest

class tst_WheelFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overABoxInATableTheWheelScrollsTheTable();
    void aFocusedBoxTakesTheWheel();
    void overABoxInAFormTheWheelChangesNothing_data();
    void overABoxInAFormTheWheelChangesNothing();
};

void tst_WheelFilter::initTestCase()
{
    // As each program's main does.
    WheelFilter::install();
    WheelFilter::install(); // a second call adds no second filter
}

void tst_WheelFilter::overABoxInATableTheWheelScrollsTheTable()
{
    wheelfiltertest::Table cells;
    QVERIFY(keytyping::showActive(&cells.table));
    cells.table.setFocus();
    QScrollBar *rows = cells.table.verticalScrollBar();
    QCOMPARE(rows->value(), 0);
    QVERIFY(wheelturning::turnDown(cells.box));
    QCOMPARE(cells.box->currentText(), s("B"));
    QVERIFY(!cells.box->hasFocus());
    QVERIFY(rows->value() > 0);
    rows->setValue(0);
    QVERIFY(wheelturning::turnDown(cells.spin));
    QCOMPARE(cells.spin->value(), 0);
    QVERIFY(rows->value() > 0);
}

void tst_WheelFilter::aFocusedBoxTakesTheWheel()
{
    wheelfiltertest::Table cells;
    QVERIFY(keytyping::showActive(&cells.table));
    cells.box->setFocus(Qt::MouseFocusReason);
    QVERIFY(wheelturning::turnDown(cells.box));
    QCOMPARE(cells.box->currentText(), s("C"));
    cells.spin->setValue(5);
    cells.spin->setFocus(Qt::MouseFocusReason);
    QVERIFY(wheelturning::turnDown(cells.spin));
    QCOMPARE(cells.spin->value(), 4);
    QCOMPARE(cells.table.verticalScrollBar()->value(), 0);
}

void tst_WheelFilter::overABoxInAFormTheWheelChangesNothing_data()
{
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a plain form") << false;
    QTest::newRow("a form in a scroll area") << true;
}

void tst_WheelFilter::overABoxInAFormTheWheelChangesNothing()
{
    QFETCH(bool, scrolls);
    wheelfiltertest::Form form(scrolls);
    QVERIFY(keytyping::showActive(&form.window));
    form.name->setFocus();
    for (QWidget *under : std::initializer_list<QWidget *>{form.spin, form.box, form.date}) {
        if (form.area)
            form.area->verticalScrollBar()->setValue(0);
        QVERIFY(wheelturning::turnDown(under));
        QVERIFY(!under->hasFocus());
        if (form.area)
            QVERIFY(form.area->verticalScrollBar()->value() > 0);
    }
    QCOMPARE(form.spin->value(), 9600);
    QCOMPARE(form.box->currentText(), s("9600"));
    QCOMPARE(form.date->date(), QDate(2026, 3, 29));
}

QTEST_MAIN(tst_WheelFilter)
#include "tst_wheelfilter.moc"
