// Copyright (c) Vistrel developers
#include "ui/fieldtable.h"
#include "ui/storedfield.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

/// A stored value goes into a field whole, whatever the field's limits for typing, and the
/// field table checks it only once the user changed it.
class tst_StoredField : public QObject
{
    Q_OBJECT
private slots:
    void showsAStoredTextWhole_data();
    void showsAStoredTextWhole();
    void typingIsStillHeldToTheLimit();
    void anEditableBoxTakesALongEntryWhole();
    void theTableChecksOnlyWhatWasChanged_data();
    void theTableChecksOnlyWhatWasChanged();
};

void tst_StoredField::showsAStoredTextWhole_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maskKept");
    // In a Qt input mask, 9 asks for a digit and A for a letter, so this takes four digits and two
    // letters.
    const QString zipCode = QStringLiteral("9999AA");
    QTest::newRow("within the limit") << QString() << QStringLiteral("Gemaal") << true;
    // 25 characters against the limit of 20 that applies when there is no mask.
    QTest::newRow("beyond the limit")
        << QString() << QStringLiteral("Gemaal Kralingse Plaslaan") << true;
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("fits the mask") << zipCode << QStringLiteral("1234AB") << true;
    QTest::newRow("partly fits the mask") << zipCode << QStringLiteral("1234") << true;
    // "B" stands where the mask asks for a digit. The next row has a blank where a letter belongs.
    // Either way the mask must give way so that the text stays whole.
    QTest::newRow("outside the mask") << zipCode << QStringLiteral("B-1000") << false;
    QTest::newRow("blank inside") << zipCode << QStringLiteral("1234 AB") << false;
}

void tst_StoredField::showsAStoredTextWhole()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(bool, maskKept);
    QLineEdit edit;
    // Set before fill(), which meets the field as a dialog would have prepared it.
    edit.setMaxLength(mask.isEmpty() ? 20 : 6);
    edit.setInputMask(mask);
    storedfield::fill(&edit, stored);
    QCOMPARE(edit.text(), stored);
    // No mask is expected when there was none or when the stored text made it give way: "B-1000"
    // leaves it empty, "1234" keeps it.
    QCOMPARE(edit.inputMask().isEmpty(), mask.isEmpty() || !maskKept);
    QVERIFY(storedfield::untouched(&edit));
    // An empty string means no problem, even for the 25 characters, because the user has not
    // touched them.
    QCOMPARE(storedfield::lengthProblem(&edit), QString());
    // The next value that fits gets the mask back.
    storedfield::fill(&edit, mask.isEmpty() ? QStringLiteral("Oost") : QStringLiteral("5678CD"));
    QCOMPARE(edit.inputMask().isEmpty(), mask.isEmpty());
}

void tst_StoredField::typingIsStillHeldToTheLimit()
{
    QLineEdit edit;
    edit.setMaxLength(10);
    QCOMPARE(storedfield::typingLimit(&edit), -1); // not filled yet
    storedfield::fill(&edit, QStringLiteral("Hoofdgemaal Noord"));
    // The field now holds 17 characters, yet the limit for typing is still known to be 10.
    QCOMPARE(storedfield::typingLimit(&edit), 10);
    // One character less is a change by the user: 16 are left, and from now on the limit of 10
    // counts.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(!storedfield::untouched(&edit));
    QCOMPARE(storedfield::lengthProblem(&edit),
             QStringLiteral("it may hold at most 10 characters"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("Gemaal"));
    QCOMPARE(storedfield::lengthProblem(&edit), QString());
    // A shorter value refilled gives the limit back to typing.
    storedfield::fill(&edit, QStringLiteral("Oost"));
    QTest::keyClicks(&edit, QStringLiteral(" en West en Zuid"));
    // "Oost" takes 4 of the 10 places, so only the first 6 characters of the typed text fit.
    QCOMPARE(edit.text(), QStringLiteral("Oost en We"));
    // A field without a limit has none to hold to.
    QLineEdit free;
    // QLineEdit's own default maximum does not count as a limit, so -1 comes back here too.
    storedfield::fill(&free, QString(300, QLatin1Char('x')));
    QCOMPARE(storedfield::typingLimit(&free), -1);
}

void tst_StoredField::anEditableBoxTakesALongEntryWhole()
{
    const QString longPath = QStringLiteral("Polders|Noord|Krimpenerwaard|Oost");
    // The path is 33 characters against a limit of 30. It must show whole both as an entry of the
    // list, which is then selected, and as free text.
    for (const bool listed : {true, false}) {
        QComboBox box;
        box.setEditable(true);
        // A combo box has a line edit only once it is editable, so the order of these lines
        // matters.
        box.lineEdit()->setMaxLength(30);
        box.addItem(QStringLiteral("Stad"));
        if (listed)
            box.addItem(longPath);
        storedfield::fill(&box, longPath);
        QCOMPARE(box.currentText(), longPath);
        if (listed)
            QCOMPARE(box.currentIndex(), 1);
        QVERIFY(storedfield::untouched(&box));
        QCOMPARE(storedfield::typingLimit(&box), 30);
        // Even a text that is in the list counts as a change when it differs from the filled
        // value.
        box.setEditText(QStringLiteral("Stad"));
        QVERIFY(!storedfield::untouched(&box));
    }
}

void tst_StoredField::theTableChecksOnlyWhatWasChanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // null: left alone
    QTest::addColumn<QString>("refusal");
    // 22 characters; cut to 15 below, it is still over the field's 12 and now counts as changed.
    const QString longName = QStringLiteral("Hoofdgemaal Noord-Oost");
    QTest::newRow("stored, beyond the typed length, left alone")
        << longName << QString() << QString();
    QTest::newRow("stored with a character the rule refuses, left alone")
        << QStringLiteral("Gemaal;Oost") << QString() << QString();
    QTest::newRow("stored, shortened but still too long")
        << longName << longName.left(15)
        << QStringLiteral("Name: it may hold at most 12 characters");
    QTest::newRow("stored, changed within the length")
        << longName << QStringLiteral("Gemaal") << QString();
    // Within the length, so the refusal comes from the rule's characters. The same ";" passes
    // above, where the stored text was left alone.
    QTest::newRow("stored, changed to a refused character")
        << longName << QStringLiteral("Gemaal;") << QStringLiteral("Name: it may not hold \";\"");
    QTest::newRow("typed into an empty field")
        << QString() << QStringLiteral("Gemaal Oost") << QString();
}

void tst_StoredField::theTableChecksOnlyWhatWasChanged()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QLineEdit edit;
    edit.setMaxLength(12);
    // Has to come before the change: it sets the value that later counts as untouched.
    storedfield::fill(&edit, stored);
    // Null means that nothing is typed; an empty string would instead clear the field.
    if (!typed.isNull())
        edit.setText(typed);
    // The rule itself takes more than the field does in typing.
    const fieldtable::Field field{fieldcheck::Rule::text(QStringLiteral("Name"), 255), &edit};
    // An accepted field gives an empty refusal. The rule allows 255, so the 12 in the expected
    // message can only come from the field's own limit.
    QCOMPARE(fieldtable::refusal(field), refusal);
}

QTEST_MAIN(tst_StoredField)
#include "tst_storedfield.moc"
