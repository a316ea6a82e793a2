// Copyright (c) Vistrel developers
#include "ui/mycompleter.h"
#include "ui/mylineedit.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

namespace {
// Cut to 32 bits it would become 0x12345678, so a handle passed through an int would fail the
// comparison.
constexpr quintptr northHandle = 0x7f00'1234'5678; // wider than an int, as item addresses are

// Reads the completer's filtered model, not its full word list, so the result is what the pop-up
// offers at this moment, in row order.
QStringList offered(const MyCompleter &completer)
{
    QStringList words;
    const QAbstractItemModel *model = completer.completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        words << model->index(row, 0).data().toString();
    return words;
}
} // namespace

// Types into a real MyLineEdit with a MyCompleter attached and checks the offered words, the
// pop-up and the reported handles. init() gives every test the same two words, one with a handle
// and one without.
class tst_MyLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offersWordsContainingTheText_data();
    void offersWordsContainingTheText();
    void choosingAWordSelectsItAndReportsItsHandle_data();
    void choosingAWordSelectsItAndReportsItsHandle();
    void shortcutShowsEveryWordWithoutTyping();
    void otherModifiersHideThePopup();
    void clearAllForgetsTheWords();

private:
    std::unique_ptr<MyLineEdit> m_edit;
    std::unique_ptr<MyCompleter> m_completer;
};

void tst_MyLineEdit::init()
{
    m_edit = std::make_unique<MyLineEdit>();
    m_completer = std::make_unique<MyCompleter>();
    // The completer is attached before the words are added through the edit.
    m_edit->setCompleter(m_completer.get());
    m_edit->addCompletion(QStringLiteral("North 001"), northHandle);
    m_edit->addCompletion(QStringLiteral("South 002"), 0);
    m_edit->show();
    // The tests check whether the pop-up is visible, so the edit's window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_edit.get()));
}

void tst_MyLineEdit::cleanup()
{
    // The edit goes first, while the completer it was given still exists.
    m_edit.reset();
    m_completer.reset();
}

void tst_MyLineEdit::offersWordsContainingTheText_data()
{
    QTest::addColumn<Qt::CaseSensitivity>("sensitivity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    // "ORT" is found inside "North" only when case is ignored; "00" is in both 001 and 002.
    QTest::newRow("inside a word, case ignored")
        << Qt::CaseInsensitive << "ORT" << QStringList{QStringLiteral("North 001")};
    QTest::newRow("inside a word, case kept") << Qt::CaseSensitive << "ORT" << QStringList();
    QTest::newRow("in both, list order")
        << Qt::CaseInsensitive << "00"
        << QStringList{QStringLiteral("North 001"), QStringLiteral("South 002")};
}

void tst_MyLineEdit::offersWordsContainingTheText()
{
    QFETCH(Qt::CaseSensitivity, sensitivity);
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    // Set before typing, so the filter already uses it at the first key.
    m_completer->setCaseSensitivity(sensitivity);

    // Sends one key at a time, so the filter runs on growing text; lastFilter() must end on the
    // whole of it.
    QTest::keyClicks(m_edit.get(), typed);

    QCOMPARE(offered(*m_completer), words);
    QCOMPARE(m_completer->lastFilter(), typed);
}

void tst_MyLineEdit::choosingAWordSelectsItAndReportsItsHandle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<quintptr>>("handles");
    // "nor" and "sou" each match a single word, so the first row of the pop-up is the expected
    // one.
    QTest::newRow("with a handle") << "nor"
                                   << "North 001" << QList<quintptr>{northHandle};
    QTest::newRow("handle 0 reports nothing") << "sou"
                                              << "South 002" << QList<quintptr>();
}

void tst_MyLineEdit::choosingAWordSelectsItAndReportsItsHandle()
{
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QFETCH(QList<quintptr>, handles);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // A list rather than a flag, so a handle reported twice would fail as well.
    QList<quintptr> reported;
    connect(m_edit.get(), &MyLineEdit::activated, this,
            [&reported](quintptr handle) { reported << handle; });
    QTest::keyClicks(m_edit.get(), typed);
    QAbstractItemView *popup = m_completer->popup();
    QVERIFY(popup->isVisible());

    // Return belongs to the visible pop-up, which picks its current (first) row.
    QTest::keyClick(m_edit.get(), Qt::Key_Return);
    QCOMPARE(m_edit->text(), typed);
    QTest::keyClick(popup, Qt::Key_Return);

    QCOMPARE(m_edit->text(), word);
    // The whole word is selected, so the next key typed replaces it.
    QCOMPARE(m_edit->selectedText(), word);
    QCOMPARE(reported, handles);
}

void tst_MyLineEdit::shortcutShowsEveryWordWithoutTyping()
{
    // Ctrl+E must leave the text empty and offer both words, with no filter applied.
    QTest::keyClick(m_edit.get(), Qt::Key_E, Qt::ControlModifier);

    QVERIFY(m_edit->text().isEmpty());
    QVERIFY(m_completer->popup()->isVisible());
    QCOMPARE(offered(*m_completer).size(), 2);
}

void tst_MyLineEdit::otherModifiersHideThePopup()
{
    QTest::keyClicks(m_edit.get(), QStringLiteral("0"));
    QVERIFY(m_completer->popup()->isVisible());
    // Digits from the numeric keypad carry this modifier and must count as plain typing. The text
    // becomes "01", which still matches "North 001", so the pop-up stays.
    QTest::keyClick(m_edit.get(), Qt::Key_1, Qt::KeypadModifier);
    QVERIFY(m_completer->popup()->isVisible());

    QTest::keyClick(m_edit.get(), Qt::Key_X, Qt::AltModifier);

    QVERIFY(!m_completer->popup()->isVisible());
}

void tst_MyLineEdit::clearAllForgetsTheWords()
{
    QTest::keyClicks(m_edit.get(), QStringLiteral("n"));

    m_edit->clearAll();
    // The shortcut would offer all words there are, so an empty result shows the list itself is
    // gone and not merely filtered.
    QTest::keyClick(m_edit.get(), Qt::Key_E, Qt::ControlModifier);

    QVERIFY(m_edit->text().isEmpty());
    QVERIFY(offered(*m_completer).isEmpty());
}

QTEST_MAIN(tst_MyLineEdit)
#include "tst_mylineedit.moc"
