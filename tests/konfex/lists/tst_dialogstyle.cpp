// Copyright (c) Vistrel developers
// The configuration program's style sheets: every list they reach can be read where the mouse
// is and where the selection is. Only colours are read, never the glyphs.
#include "lists/dialogstyle.h"

#include "itemtext.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class tst_DialogStyle : public QObject
{
    Q_OBJECT
private slots:
    void listsCanBeReadWhereTheMouseAndTheSelectionAre_data();
    void listsCanBeReadWhereTheMouseAndTheSelectionAre();
};

void tst_DialogStyle::listsCanBeReadWhereTheMouseAndTheSelectionAre_data()
{
    using namespace konfex::dialogstyle;
    QTest::addColumn<QString>("windowSheet");
    QTest::addColumn<QString>("dialogSheet");
    // The main window's sheet reaches every page and dialog below it; the dialogs and the
    // station wizard set their own over it, or alone when they have no parent.
    const QString mainWindow = gradient() + comboBoxes();
    QTest::newRow("main window") << mainWindow << QString();
    QTest::newRow("dialog on the palette") << mainWindow << palette();
    QTest::newRow("dialog on the palette alone") << QString() << palette();
    QTest::newRow("dialog with flat indicators") << mainWindow << flatIndicators();
    QTest::newRow("dialog with flat indicators alone") << QString() << flatIndicators();
    QTest::newRow("station wizard alone") << QString() << mainWindow;
}

void tst_DialogStyle::listsCanBeReadWhereTheMouseAndTheSelectionAre()
{
    QFETCH(QString, windowSheet);
    QFETCH(QString, dialogSheet);
    QWidget window;
    window.setStyleSheet(windowSheet);
    window.show();
    QDialog dialog(&window);
    dialog.setStyleSheet(dialogSheet);
    auto *layout = new QVBoxLayout(&dialog);
    const QStringList names{QString(), QStringLiteral("Gemaal Noord"),
                            QStringLiteral("Gemaal Zuid"), QStringLiteral("Stuw West")};
    auto *box = new QComboBox(&dialog);
    box->addItems(names);
    layout->addWidget(box);
    auto *list = new QListWidget(&dialog);
    list->addItems(names);
    layout->addWidget(list);
    auto *table = new QTableWidget(3, 2, &dialog);
    table->setItem(1, 0, new QTableWidgetItem(names.at(2)));
    layout->addWidget(table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QVERIFY(itemtext::isReadableUnderTheMouse(*box, 2));
    list->setFocus();
    list->setCurrentRow(2);
    QVERIFY(itemtext::isReadable(*list, list->model()->index(2, 0)));
    QVERIFY(itemtext::isReadable(*list, list->model()->index(1, 0)));
    table->setFocus();
    table->setCurrentCell(1, 0);
    QVERIFY(itemtext::isReadable(*table, table->model()->index(1, 0)));
}

QTEST_MAIN(tst_DialogStyle)
#include "tst_dialogstyle.moc"
