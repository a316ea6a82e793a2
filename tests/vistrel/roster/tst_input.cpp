// Copyright (c) Vistrel developers
// The small forms of the roster windows as the user sees them: the alarm programming input and
// the duty group rename, whose labels and fields show their texts whole.
#include "roster/changedutygroup.h"
#include "roster/input.h"

#include "widgetfit.h"

#include <QLineEdit>
#include <QTest>

class tst_Input : public QObject
{
    Q_OBJECT
private slots:
    void inputShowsItsLabelsWhole();
    void renameShowsTheWholeName_data();
    void renameShowsTheWholeName();
};

void tst_Input::inputShowsItsLabelsWhole()
{
    ::Input input; // qualified: another test of the bundle names a type Input too
    input.setChoices(::Input::Condition,
                     {QStringLiteral("D-Alarmen (URG1) = URG1"),
                      QStringLiteral("A12 = A-Alarmen 12 / (Storing gemaal Noorderpolder)")},
                     QStringLiteral("D-Alarmen (URG1) = URG1"));
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    widgetfit::keepPicture(input, QStringLiteral("roster-input"));
    QCOMPARE(widgetfit::cutTexts(input), QStringList());
    QVERIFY(widgetfit::fitsWorkArea(input.size()));
}

void tst_Input::renameShowsTheWholeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << QStringLiteral("Pompen");
    QTest::newRow("longer than the field was")
        << QStringLiteral("Storingsdienst rioolgemalen Noorderpolder");
}

void tst_Input::renameShowsTheWholeName()
{
    QFETCH(QString, name);
    changedutygroup dialog;
    dialog.setName(name);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    widgetfit::keepPicture(dialog, QStringLiteral("roster-rename-%1").arg(name.size()));
    QCOMPARE(widgetfit::cutTexts(dialog), QStringList());
    QCOMPARE(dialog.name(), name);
}

QTEST_MAIN(tst_Input)
#include "tst_input.moc"
