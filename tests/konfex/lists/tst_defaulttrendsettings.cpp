// Copyright (c) Vistrel developers
#include "lists/defaulttrendsettings.h"
#include "lists/trend.h"

#include "keytyping.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trenddialoglink.h"

#include "wire/framewriter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using konfex::DefaultTrendSettings;

// Drives the default trends dialog through its widgets and checks what it shows, stores and sends.
// With a link, the fake server answers request 288 with records, the test waits until Apply is
// enabled, edits the form, clicks Apply and looks at request 290. Without one the dialog gets
// nullptr and the test calls its response methods itself. Records are divided by | and their
// fields by a semicolon. The form holds one trend at a time, and its contents reach that trend
// when another row is chosen or Apply is clicked, so a stored value is compared only after one of
// these.
class tst_DefaultTrendSettings : public QObject
{
    Q_OBJECT
private slots:
    void asksAtOpeningAndSavesOnlyAfterTheAnswer();
    void clearingEverythingAsksFirst();
    void takesTheServersTrendsByNumber();
    void keepsThePickedColourAsAValue();
    void refusesTheListSeparators();
    void refusesBoundsThatAreNoNumbers_data();
    void refusesBoundsThatAreNoNumbers();
    void boundsTravelWithoutTheirBlanks();
    void keepsTheServersLongerTextsWhole();
    void anUntouchedBoundKeepsItsBlanks();
    void anEditedTrendKeepsWhatTheFormDoesNotShow();
    void reportsTheSaveStatus_data();
    void reportsTheSaveStatus();
};

namespace {
template<typename T>
T *trendWidget(const DefaultTrendSettings &dialog, const char *name)
{
    // The name must match the widget's object name and T its class, since findChild() gives null
    // for anything else and the callers use the result at once.
    return dialog.findChild<T *>(QLatin1String(name));
}

/// Selects trend nr's item as a click would.
void selectTrend(DefaultTrendSettings &dialog, int nr)
{
    // Rows count from 0 and trends from 1, so trend 10 is row 9. Moving to another row also stores
    // the form into the trend being left; choosing the row that is already current changes
    // nothing.
    trendWidget<QListWidget>(dialog, "lwTrends")->setCurrentRow(nr - 1);
}

/// The server's answer 289 to every 288, with these records.
void answerDefaultTrends(TrendDialogLink &link, const QByteArray &records)
{
    // The records are captured by value because the handler runs later, when the request arrives
    // and this function has long returned. The two numbers must be read in this order, reference
    // before level, and both go back in the answer.
    link.server.respondTo(288, [records](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        const qint16 level = reader.readInt16();
        return QList<QByteArray>{
            wire::FrameWriter::frame(289, ref, level, fake::packed(records, level))};
    });
}
} // namespace

void tst_DefaultTrendSettings::asksAtOpeningAndSavesOnlyAfterTheAnswer()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    answerDefaultTrends(link, ";3;#102030;0;5;0;;0;LEVEL;1;0;2");
    DefaultTrendSettings dialog(link.at(6));
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    // This has to come before anything that runs the event loop: the answer can only arrive there,
    // and it is what enables the button.
    QVERIFY(!apply->isEnabled());
    QTRY_VERIFY(apply->isEnabled());
    QCOMPARE(link.server.requests(288).size(), 1);

    selectTrend(dialog, 2);
    trendWidget<QLineEdit>(dialog, "leMetaTag")->setText(s("FLOW"));
    // Leaving row 2 is what stores FLOW into trend 2. Trend 10 is still on the form when Apply is
    // clicked, so RAIN reaches the payload only if Apply stores the form as well.
    selectTrend(dialog, 10);
    trendWidget<QLineEdit>(dialog, "leMetaTag")->setText(s("RAIN"));
    trendWidget<QRadioButton>(dialog, "rbRight")->setChecked(true);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    // The server's records in its order, then the new ones in key order of the numbers as
    // text: 10 before 2.
    QCOMPARE(link.lastPayload(290),
             QByteArray(";3;#102030;0;5;0;;0;LEVEL;1;0;2|;10;#95730d;;;0;;0;RAIN;0;1;0|"
                        ";2;#00ff00;;;0;;0;FLOW;0;0;0"));
}

void tst_DefaultTrendSettings::clearingEverythingAsksFirst()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    answerDefaultTrends(link, "");
    ScriptedPrompter prompter;
    DefaultTrendSettings dialog(link.at(0));
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    // An empty answer makes no item current.
    QVERIFY(!trendWidget<QListWidget>(dialog, "lwTrends")->currentItem());

    // Each answer is queued before its click, because the question is modal and the click does not
    // return until the box is closed.
    prompter.answerDialog(QMessageBox::No);
    QTest::mouseClick(apply, Qt::LeftButton);
    prompter.answerDialog(QMessageBox::Yes);
    QTest::mouseClick(apply, Qt::LeftButton);
    const QString question =
        s("There will be no default trends available after this.\n Are you sure?");
    QCOMPARE(prompter.messages(), (QStringList{question, question}));
    // Two clicks but one request: the No must send nothing. After the Yes the payload is the word
    // ClearAll, not an empty list.
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    QCOMPARE(link.lastPayload(290), QByteArray("ClearAll"));
}

void tst_DefaultTrendSettings::takesTheServersTrendsByNumber()
{
    // There is no client here, so nothing is requested and the answer is handed over by a direct
    // call below.
    DefaultTrendSettings dialog(nullptr);
    selectTrend(dialog, 5);
    // A record finds its trend by its second field, not by its place: the first one fills trend 3
    // and the third one trend 4. The 99 between them has no trend in the dialog and must not
    // disturb the others. Trend 4 comes without a colour.
    dialog.responseDefaultTrends(
        0, "ref;3;#0000ff;1;9;1;12;1;LEVEL;1;1;4|;99;#ffffff;;;0;;0;X;0;0;0|;4;;;;0;;0;;0;0;0");
    const konfex::Trend *three = dialog.trend(3);
    QCOMPARE(three->metaTag(), s("LEVEL"));
    QCOMPARE(three->decimals(), 4);
    QCOMPARE(three->trendRef(), s("ref"));
    QCOMPARE(three->lokRef(), s("12"));
    // Trend 5, current before the answer, kept what the server sent; the form shows trend 1.
    QCOMPARE(dialog.trend(5)->color(), QColor(255, 255, 0));
    QCOMPARE(trendWidget<QListWidget>(dialog, "lwTrends")->currentRow(), 0);

    selectTrend(dialog, 3);
    QVERIFY(trendWidget<QRadioButton>(dialog, "rbLeft")->isChecked());
    QVERIFY(trendWidget<QCheckBox>(dialog, "cbDigital")->isChecked());
    selectTrend(dialog, 4);
    // An unset colour shows black and is kept as black.
    QVERIFY(!dialog.shownColor().isValid());
    QVERIFY(trendWidget<QPushButton>(dialog, "pbColor")->styleSheet().contains(s("rgb(0,0,0)")));
    // Leaving trend 4 stores the form, which turns its unset colour into a real black.
    selectTrend(dialog, 1);
    // Both sides, shown as the left one, stay until the user picks a side.
    QVERIFY(dialog.trend(3)->showLeft && dialog.trend(3)->showRight);
    QCOMPARE(dialog.trend(4)->color(), QColor(Qt::black));
}

void tst_DefaultTrendSettings::keepsThePickedColourAsAValue()
{
    ScriptedPrompter prompter;
    DefaultTrendSettings dialog(nullptr);
    selectTrend(dialog, 2);
    prompter.answerColor(QColor(1, 2, 3));
    QTest::mouseClick(trendWidget<QPushButton>(dialog, "pbColor"), Qt::LeftButton);
    // A cancelled colour dialog yields an invalid QColor, which must not replace the 1, 2, 3
    // picked before.
    prompter.answerColor(QColor()); // the second dialog is cancelled
    QTest::mouseClick(trendWidget<QPushButton>(dialog, "pbColor"), Qt::LeftButton);
    // A style sheet of another form must not change what is stored.
    trendWidget<QPushButton>(dialog, "pbColor")->setStyleSheet(s("QPushButton { border: 1px }"));
    // The colour is stored on leaving the row, after the style sheet was replaced, so reading it
    // back from the button would fail here.
    selectTrend(dialog, 3);
    QCOMPARE(dialog.trend(2)->color(), QColor(1, 2, 3));
    QCOMPARE(dialog.trend(3)->color(), QColor(0, 0, 255));
}

// A semicolon or a bar inside a text would split the record in the wrong place: a meta tag 1;2
// would push every later field one along.
void tst_DefaultTrendSettings::refusesTheListSeparators()
{
    DefaultTrendSettings dialog(nullptr);
    dialog.show();
    selectTrend(dialog, 1);
    for (const char *name : {"leMetaTag", "leMinimum", "leMaximum"}) {
        auto *edit = trendWidget<QLineEdit>(dialog, name);
        QTest::keyClicks(edit, s("1;2|3"));
        QCOMPARE(edit->text(), s("123"));
        // The refusal says why until the next accepted key.
        QTest::keyClick(edit, ';');
        // The 3 that ended the typed text was accepted and cleared the earlier message, hence the
        // extra refused key before this check.
        QVERIFY(!trendWidget<QLabel>(dialog, "lblError")->text().isEmpty());
    }
}

void tst_DefaultTrendSettings::refusesBoundsThatAreNoNumbers_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("letters in the minimum")
        << QByteArray("leMinimum") << s("10x") << s("Trend 2, Minimum");
    QTest::newRow("a word for the maximum")
        << QByteArray("leMaximum") << s("veel") << s("Trend 2, Maximum");
    // This one does parse as a number; it is refused for its size alone.
    QTest::newRow("out of range") << QByteArray("leMaximum") << s("1e30") << s("Trend 2, Maximum");
}

void tst_DefaultTrendSettings::refusesBoundsThatAreNoNumbers()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    TrendDialogLink link;
    QVERIFY(link.client);
    answerDefaultTrends(link, ";3;#102030;0;5;0;;0;LEVEL;1;0;2");
    DefaultTrendSettings dialog(link.at(0));
    // The label can only count as visible, as checked below, when the dialog around it is shown.
    dialog.show();
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    selectTrend(dialog, 2);
    QTest::keyClicks(trendWidget<QLineEdit>(dialog, "leMetaTag"), s("FLOW"));
    auto *edit = trendWidget<QLineEdit>(dialog, field.constData());
    QTest::keyClicks(edit, typed);
    QTest::mouseClick(apply, Qt::LeftButton);
    auto *why = trendWidget<QLabel>(dialog, "lblError");
    // Only the start is compared, up to the colon after the trend and field; the reason that
    // follows is free to change, and the whole text is printed on failure.
    QVERIFY2(why->text().startsWith(s("Nothing was saved.\n%1: ").arg(named)),
             qPrintable(why->text()));
    QVERIFY(why->isVisible());
    // Mended, the list goes: the save the server receives is the first one.
    edit->clear();
    QTest::keyClicks(edit, s("12.5"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(290).size(), 1);
}

void tst_DefaultTrendSettings::boundsTravelWithoutTheirBlanks()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    answerDefaultTrends(link, ";3;#102030;0;5;0;;0;LEVEL;1;0;2");
    DefaultTrendSettings dialog(link.at(0));
    dialog.show();
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    selectTrend(dialog, 2);
    QTest::keyClicks(trendWidget<QLineEdit>(dialog, "leMetaTag"), s("FLOW"));
    QTest::keyClicks(trendWidget<QLineEdit>(dialog, "leMinimum"), s(" 2.5"));
    QTest::keyClicks(trendWidget<QLineEdit>(dialog, "leMaximum"), s("10 "));
    QTest::mouseClick(apply, Qt::LeftButton);
    // An empty label shows that the blanks were not taken for a wrong number.
    QCOMPARE(trendWidget<QLabel>(dialog, "lblError")->text(), QString());
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    // The row was never changed after typing, so the trimmed bounds were stored by Apply.
    QCOMPARE(dialog.trend(2)->minimum(), s("2.5"));
    QCOMPARE(dialog.trend(2)->maximum(), s("10"));
}

/// A meta tag or bound the server holds may be longer than the fields take in typing: shown
/// whole, left alone and sent back as it came; a changed one is held to the typed length.
void tst_DefaultTrendSettings::keepsTheServersLongerTextsWhole()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    // The meta tag has 21 characters, one more than may be typed.
    const QByteArray stored(";3;#102030;-1234.56789;98765.43210;0;;0;NIVEAU_KELDER_POMPPUT;1;0;2");
    answerDefaultTrends(link, stored);
    DefaultTrendSettings dialog(link.at(0));
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    selectTrend(dialog, 3);
    auto *metaTag = trendWidget<QLineEdit>(dialog, "leMetaTag");
    QCOMPARE(metaTag->text(), s("NIVEAU_KELDER_POMPPUT"));
    QCOMPARE(trendWidget<QLineEdit>(dialog, "leMinimum")->text(), s("-1234.56789"));
    QCOMPARE(trendWidget<QLineEdit>(dialog, "leMaximum")->text(), s("98765.43210"));
    selectTrend(dialog, 1); // the form is stored back into trend 3
    // Storing the untouched form must not count as an edit, or the 21 characters would be reported
    // here and block the save.
    QCOMPARE(dialog.typedProblem(), QString());
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    QCOMPARE(link.lastPayload(290), stored);

    // Changed, the same length is refused, naming the trend and the field.
    selectTrend(dialog, 3);
    // Still 21 characters with only the last letter different, so it is the change and not the
    // length alone that brings the limit into force.
    metaTag->setText(s("NIVEAU_KELDER_POMPPUX"));
    selectTrend(dialog, 1);
    QCOMPARE(dialog.typedProblem(), s("Trend 3, Meta tag: it may hold at most 20 characters"));
}

void tst_DefaultTrendSettings::anUntouchedBoundKeepsItsBlanks()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    // The minimum has a blank in front and the maximum one behind. Typed bounds lose such blanks,
    // but these were not typed and must return byte for byte.
    const QByteArray stored(";3;#102030; 5;10 ;0;;0;LEVEL;1;0;2");
    answerDefaultTrends(link, stored);
    DefaultTrendSettings dialog(link.at(0));
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    selectTrend(dialog, 3);
    selectTrend(dialog, 1); // the form is stored back into trend 3
    QCOMPARE(dialog.trend(3)->minimum(), s(" 5"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    QCOMPARE(link.lastPayload(290), stored);
}

/// The form shows neither reference, at most six decimals and one side; a record whose metatag
/// alone was changed keeps them, its further fields and its place, and so do the records of
/// numbers the dialog has no trend for.
void tst_DefaultTrendSettings::anEditedTrendKeepsWhatTheFormDoesNotShow()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    // In the second record T7 and 12 are the references, 1;1 sets both sides, 9 is more decimals
    // than the form shows, and x is a thirteenth field. Only LEVEL may differ in what is sent
    // back.
    answerDefaultTrends(link, ";99;#ffffff;;;0;;0;X;0;0;0|T7;3;#102030;0;5;0;12;0;LEVEL;1;1;9;x");
    DefaultTrendSettings dialog(link.at(0));
    auto *apply = trendWidget<QPushButton>(dialog, "pbApply");
    QTRY_VERIFY(apply->isEnabled());
    selectTrend(dialog, 3);
    trendWidget<QLineEdit>(dialog, "leMetaTag")->setText(s("NIVEAU"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(290).size(), 1);
    QCOMPARE(link.lastPayload(290),
             QByteArray(";99;#ffffff;;;0;;0;X;0;0;0|T7;3;#102030;0;5;0;12;0;NIVEAU;1;1;9;x"));
}

void tst_DefaultTrendSettings::reportsTheSaveStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("saved") << 3 << s("information") << s("Settings saved successfully");
    QTest::newRow("file") << -2 << s("critical") << s("File error");
    QTest::newRow("data") << -1 << s("critical") << s("Data error");
    // Zero is not a success: it gets the general error.
    QTest::newRow("zero") << 0 << s("critical") << s("General error while saving settings");
}

void tst_DefaultTrendSettings::reportsTheSaveStatus()
{
    QFETCH(int, status);
    QFETCH(QString, box);
    QFETCH(QString, text);
    ScriptedPrompter prompter;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon is read while the box is open, since the box belongs to the dialog code and is
    // closed once the response method returns. If no box appears, the icon stays NoIcon and the
    // comparison below fails.
    prompter.answerDialog([&icon](QDialog &dialog) {
        icon = static_cast<QMessageBox &>(dialog).icon();
        return int(QMessageBox::Ok);
    });
    DefaultTrendSettings dialog(nullptr);
    dialog.responseSaveDefaultTrends(qint16(status));
    QCOMPARE(prompter.messages(), QStringList{text});
    QCOMPARE(icon, box == s("information") ? QMessageBox::Information : QMessageBox::Critical);
}

// The widgets need a QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_DefaultTrendSettings)
#include "tst_defaulttrendsettings.moc"
