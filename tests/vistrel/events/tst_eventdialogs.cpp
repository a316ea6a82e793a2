// Copyright (c) Vistrel developers
// The event list's three dialogs, offscreen, their message boxes through the prompter.
#include "events/addsmarteventwidget.h"
#include "events/smarteventcategory.h"
#include "events/smarteventproperties.h"

#include "keytyping.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the event list's dialogs on their own, without main window or server, and checks what they
// show, refuse and return. A test finds child widgets by object name, fills them, clicks a button,
// then reads result(), the getters and the messages the scripted prompter recorded. The click runs
// the dialog's whole reaction before it returns, so an answer to a message box has to be queued
// before the click that raises it. init() makes a new prompter for each test and data row, so
// messages do not carry over.
template<typename Widget>
Widget *field(const QWidget *dialog, const char *name)
{
    // Name and type must both match, or findChild() gives null, which the callers use without a
    // check.
    return dialog->findChild<Widget *>(QLatin1String(name));
}

// Keeps index order and empty entries, so a comparison also pins the positions that
// setCurrentIndex() relies on.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// A fixed time in the past: a dialog that put the current time in its place would fail the
// comparison.
const QDateTime givenTime(QDate(2024, 3, 12), QTime(10, 15, 30));

std::unique_ptr<AddSmartEventWidget> addDialog(const QStringList &stations,
                                               const QString &type = QStringLiteral("Logbook"),
                                               const QStringList &categories = {})
{
    // Without a parent the dialog belongs to the returned pointer alone.
    return std::make_unique<AddSmartEventWidget>(
        nullptr, stations, givenTime, type, QStringLiteral("operator"), QStringLiteral("Vezuzav"),
        QStringLiteral("Logbook"), QStringLiteral("Logbook"), QString(), QString(), QString(),
        categories);
}

} // namespace

class tst_EventDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void propertiesShowTheEventAndRefuseOkWithoutTheRight();
    void propertiesRefuseACommentTheListCannotCarry();
    void addDialogReadsTheStationList();
    void addDialogChoosesTheTypeAndKeepsTheTime();
    void addDialogRefusesAnEmptyOrSplittingEventText();
    void addDialogKeepsACategoryThatStillExists();
    void addDialogRefusesAChosenCategoryTheRecordCannotCarry();
    void categoriesDialogEditsTheList_data();
    void categoriesDialogEditsTheList();
    void aLongCategoryPickedFromTheListStaysWhole();
    void categoryListTextForTheServer();
    void categoriesReturnAppliesAndNeverDropsATypedName();

private:
    std::unique_ptr<ScriptedPrompter> m_prompter;
};

void tst_EventDialogs::init()
{
    // No test hands the prompter to a dialog; it has to exist before the first message is raised.
    m_prompter = std::make_unique<ScriptedPrompter>();
}

void tst_EventDialogs::cleanup()
{
    m_prompter.reset();
}

void tst_EventDialogs::propertiesShowTheEventAndRefuseOkWithoutTheRight()
{
    // QLineEdit cuts text set by code to its maxLength as well, so these 120 characters stay whole
    // only if no limit of 100 is in force while they are shown.
    const QString longEvent(120, QLatin1Char('e'));
    for (const bool editable : {true, false}) {
        SmartEventProperties dialog(
            nullptr, editable, QStringLiteral("05-03-2024"), QStringLiteral("14:10:00"),
            QStringLiteral("Alarm"), QStringLiteral("operator"), QStringLiteral("Noorderpolder"),
            QStringLiteral("NIVEAU"), QStringLiteral("P1"), QStringLiteral("1.85"), longEvent,
            QStringLiteral("old"), QString());
        QCOMPARE(field<QLabel>(&dialog, "lbDate")->text(), QStringLiteral("05-03-2024"));
        QCOMPARE(field<QLabel>(&dialog, "lbSubitem")->text(), QStringLiteral("P1"));
        QCOMPARE(field<QLabel>(&dialog, "lbGroup")->text(), QString());
        // Whole, though the field takes 100 characters in typing.
        QCOMPARE(field<QLineEdit>(&dialog, "leEvent")->text(), longEvent);
        field<QPlainTextEdit>(&dialog, "teComment")->setPlainText(QStringLiteral("new"));
        QCOMPARE(field<QPushButton>(&dialog, "pbOk")->isEnabled(), editable);
        // click() does nothing on a disabled button, so without the right result() keeps its
        // initial 0, which equals QDialog::Rejected.
        field<QPushButton>(&dialog, "pbOk")->click();
        QCOMPARE(dialog.result(), editable ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The getter returns the edited text even when OK was refused, so a caller has to look at
        // result() before using it.
        QCOMPARE(dialog.getComment(), QStringLiteral("new"));
    }
}

/// The comment comes back in the event list's records, which end at ";" and split at "|"; what
/// they carry passes as typed, lines included.
void tst_EventDialogs::propertiesRefuseACommentTheListCannotCarry()
{
    SmartEventProperties dialog(
        nullptr, true, QStringLiteral("05-03-2024"), QStringLiteral("14:10:00"),
        QStringLiteral("Alarm"), QStringLiteral("operator"), QStringLiteral("Noorderpolder"),
        QStringLiteral("NIVEAU"), QStringLiteral("P1"), QStringLiteral("1.85"),
        QStringLiteral("Level high"), QStringLiteral("old"), QString());
    auto *comment = field<QPlainTextEdit>(&dialog, "teComment");
    for (const QString &refused :
         {QString::fromUtf8("Pomp 1 gereinigd; caf\xc3\xa9 daarna"), QStringLiteral("a|b")}) {
        comment->setPlainText(refused);
        field<QPushButton>(&dialog, "pbOk")->click();
        // 0 means the dialog was not finished: the same dialog takes the next text, and at last
        // the one that passes.
        QCOMPARE(dialog.result(), 0);
    }
    // One message for each refusal, in the order of the texts. The first text also holds an
    // accented letter, yet only the ";" is reported.
    QCOMPARE(m_prompter->messages(),
             (QStringList{QStringLiteral("Description / Comment: it may not hold \";\""),
                          QStringLiteral("Description / Comment: it may not hold \"|\"")}));
    // The line break is allowed here, while a category name with one is refused.
    const QString passes = QString::fromUtf8("Pomp 1 gereinigd, caf\xc3\xa9 (daarna)\nregel 2");
    comment->setPlainText(passes);
    field<QPushButton>(&dialog, "pbOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getComment(), passes);
}

void tst_EventDialogs::addDialogReadsTheStationList()
{
    // Each entry splits at its last "|": "Polders|Zuid|003 Zuid" gives the group "Polders|Zuid"
    // and the station "003 Zuid". An entry with nothing before its only bar, "|X", stays whole and
    // has no group; "Los|" and the empty entry have no station name and are left out.
    const auto dialog = addDialog({QStringLiteral("Vezuzav"), QStringLiteral("Polders|001 Noord"),
                                   QStringLiteral("Polders|Zuid|003 Zuid"), QStringLiteral("|X"),
                                   QStringLiteral("Los|"), QString(), QStringLiteral("004 Haven")});
    QComboBox *stations = field<QComboBox>(dialog.get(), "cbStation");
    // Seven entries went in and two were dropped, yet six are shown: the combo starts with one
    // "Vezuzav" that does not come from the list.
    QCOMPARE(comboTexts(stations),
             (QStringList{QStringLiteral("Vezuzav"), QStringLiteral("Vezuzav"),
                          QStringLiteral("001 Noord"), QStringLiteral("003 Zuid"),
                          QStringLiteral("|X"), QStringLiteral("004 Haven")}));
    QCOMPARE(dialog->getGroup(), QString());
    stations->setCurrentIndex(3);
    QCOMPARE(dialog->getGroup(), QStringLiteral("Polders|Zuid"));
    stations->setCurrentIndex(2);
    QCOMPARE(dialog->getGroup(), QStringLiteral("Polders"));
    // Moving from a station with a group to one without must empty the group, not keep "Polders".
    stations->setCurrentIndex(4);
    QCOMPARE(dialog->getGroup(), QString());
}

void tst_EventDialogs::addDialogChoosesTheTypeAndKeepsTheTime()
{
    // "System" is kept, while a type the dialog does not offer, such as "Other", falls back to
    // "Logbook".
    for (const QString &type : {QStringLiteral("System"), QStringLiteral("Other")}) {
        const auto dialog = addDialog({}, type);
        QCOMPARE(dialog->getType(),
                 type == QLatin1String("System") ? type : QStringLiteral("Logbook"));
        QCOMPARE(dialog->getDateTime(), givenTime);
        QCOMPARE(dialog->getItem(), QStringLiteral("Logbook"));
        QCOMPARE(dialog->getUser(), QStringLiteral("operator"));
        // Even without categories the combo holds one empty entry, which stands for no category;
        // real categories therefore start at index 1.
        QCOMPARE(comboTexts(field<QComboBox>(dialog.get(), "cbSubitem")), QStringList{QString()});
    }
}

void tst_EventDialogs::addDialogRefusesAnEmptyOrSplittingEventText()
{
    const auto dialog = addDialog({});
    QLineEdit *text = field<QLineEdit>(dialog.get(), "leEvent");
    // It went out as "?" for what Latin-1 lacks.
    for (const QString &refused : {QString(), QStringLiteral("a|b"),
                                   QString::fromUtf8("Gemaal \xc5\x81\xc3\xb3\x64\xc5\xba"),
                                   QString(300, QLatin1Char('x')), QStringLiteral("a;b")}) {
        text->setText(refused);
        // Queued anew in each round, since each refused text raises a box of its own.
        m_prompter->answerDialog(int(QMessageBox::Ok));
        field<QPushButton>(dialog.get(), "pbOk")->click();
        QCOMPARE(dialog->result(), 0);
        // The title is the same for all five refusals; the reason is in the message.
        QCOMPARE(m_prompter->questions().last().title, QStringLiteral("Enter an event text"));
    }
    // The messages follow the order of the refused texts: 0 is the empty one, 1 the "|", 2 the
    // character, 3 the 300 characters and 4 the ";".
    QCOMPARE(m_prompter->messages().first(), QStringLiteral("Event text should not be empty"));
    QVERIFY2(m_prompter->messages().at(2).startsWith(QStringLiteral("Event: the character")),
             qPrintable(m_prompter->messages().at(2)));
    QCOMPARE(m_prompter->messages().at(3), QStringLiteral("Event: it may hold at most 255 characters"));
    QCOMPARE(m_prompter->messages().at(1), QStringLiteral("Event: it may not hold \"|\""));
    QCOMPARE(m_prompter->messages().at(4), QStringLiteral("Event: it may not hold \";\""));
    // Blanks are not trimmed away before the check, so three spaces count as a text and are
    // accepted.
    text->setText(QStringLiteral("   "));
    field<QPushButton>(dialog.get(), "pbOk")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void tst_EventDialogs::addDialogKeepsACategoryThatStillExists()
{
    const auto dialog = addDialog({}, QStringLiteral("Logbook"),
                                  {QStringLiteral("Inspectie"), QStringLiteral("Storing")});
    QComboBox *categories = field<QComboBox>(dialog.get(), "cbSubitem");
    // Index 0 is the empty entry and 1 is "Inspectie", so this chooses "Storing".
    categories->setCurrentIndex(2);
    // "Storing" moves from index 2 to 1. The choice has to follow the name, since index 2 is now
    // "Nieuw".
    dialog->fillCategories({QStringLiteral("Storing"), QStringLiteral("Nieuw")});
    QCOMPARE(dialog->getCategory(), QStringLiteral("Storing"));
    dialog->fillCategories({QStringLiteral("Nieuw")});
    // When the chosen name is gone, the choice falls back to the empty entry, not to a neighbour
    // the user never picked.
    QCOMPARE(dialog->getCategory(), QString());
    QCOMPARE(comboTexts(categories), (QStringList{QString(), QStringLiteral("Nieuw")}));
}

/// A category goes out in the user event and comes back in the event list: one the record cannot
/// carry is refused by name, not altered on the way.
void tst_EventDialogs::addDialogRefusesAChosenCategoryTheRecordCannotCarry()
{
    // The combo takes names from its caller unchecked, so an unfit one can be chosen; the check
    // comes at OK.
    const auto dialog = addDialog({}, QStringLiteral("Logbook"),
                                  {QStringLiteral("Storing; nacht"), QStringLiteral("Inspectie")});
    // A valid event text leaves the category as the only reason to refuse.
    field<QLineEdit>(dialog.get(), "leEvent")->setText(QStringLiteral("Pomp 1"));
    field<QComboBox>(dialog.get(), "cbSubitem")->setCurrentIndex(1);
    field<QPushButton>(dialog.get(), "pbOk")->click();
    QCOMPARE(dialog->result(), 0);
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Categorie: it may not hold \";\"")});
    // Choosing a fit category in the same dialog is enough to get through; the refusal leaves
    // nothing behind.
    field<QComboBox>(dialog.get(), "cbSubitem")->setCurrentIndex(2);
    field<QPushButton>(dialog.get(), "pbOk")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void tst_EventDialogs::categoriesDialogEditsTheList_data()
{
    // The action chooses the button, and the ending "none" leaves the list without a current row.
    // An empty notice means that no message may appear at all.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QString>("notice");
    // Has to match the two names the test function builds its dialog from, since the rows that
    // change nothing expect this list back.
    const QStringList start{QStringLiteral("Inspectie"), QStringLiteral("Storing")};
    // The blanks around the name are trimmed, and the new name goes to the end of the list.
    QTest::newRow("add") << QStringLiteral("add") << QStringLiteral(" Onderhoud ")
                         << start + QStringList{QStringLiteral("Onderhoud")} << QString();
    // Names are compared without regard to case, so "STORING" is taken as present and adding it is
    // dropped without a message.
    QTest::newRow("add, same name in another case")
        << QStringLiteral("add") << QStringLiteral("STORING") << start << QString();
    QTest::newRow("add nothing") << QStringLiteral("add") << QString() << start
                                 << QStringLiteral("Enter a category to add");
    // The notice of the row above is for a field with nothing in it. Two blanks get past that
    // check, then trim to an empty name that is dropped in silence.
    QTest::newRow("add blanks: an empty name, never sent")
        << QStringLiteral("add") << QStringLiteral("  ") << start << QString();
    QTest::newRow("add a separator") << QStringLiteral("add") << QStringLiteral("a|b") << start
                                     << QStringLiteral("Category: it may not hold \"|\"");
    // A user event carries its category into the event list, whose records end at ";".
    QTest::newRow("add a record separator")
        << QStringLiteral("add") << QStringLiteral("a;b") << start
        << QStringLiteral("Category: it may not hold \";\"");
    // QLineEdit keeps a line break set by setText(), so the name reaches the check with it.
    QTest::newRow("add a line break") << QStringLiteral("add") << QStringLiteral("a\nb") << start
                                      << QStringLiteral("Category: it may not hold a line break");
    // The new name takes the place of the current entry, so the order of the others holds.
    QTest::newRow("change") << QStringLiteral("change") << QStringLiteral("Controle")
                            << QStringList{QStringLiteral("Controle"), QStringLiteral("Storing")}
                            << QString();
    // The current entry itself counts as a duplicate, so Change cannot alter only the case of a
    // name. Unlike Add, it says so.
    QTest::newRow("change to itself in another case")
        << QStringLiteral("change") << QStringLiteral("INSPECTIE") << start
        << QStringLiteral("Category already exists");
    QTest::newRow("change to nothing") << QStringLiteral("change") << QString() << start
                                       << QStringLiteral("Category can't be empty");
    // The typed name is a valid one, so the missing current entry is the only cause of the notice.
    QTest::newRow("change without a current entry")
        << QStringLiteral("change none") << QStringLiteral("x") << start
        << QStringLiteral("Select a category to update");
    // The field is emptied before the click: Remove goes by the current row, not by the typed
    // text.
    QTest::newRow("remove") << QStringLiteral("remove") << QString()
                            << QStringList{QStringLiteral("Storing")} << QString();
    QTest::newRow("remove without a current entry")
        << QStringLiteral("remove none") << QString() << start
        << QStringLiteral("Select a category to remove");
}

void tst_EventDialogs::categoriesDialogEditsTheList()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QStringList, result);
    QFETCH(QString, notice);
    SmartEventCategory dialog({QStringLiteral("Inspectie"), QStringLiteral("Storing")}, nullptr);
    QListWidget *list = field<QListWidget>(&dialog, "lwCategory");
    QLineEdit *name = field<QLineEdit>(&dialog, "leCategory");
    if (!action.endsWith(QLatin1String("none")))
        list->setCurrentRow(0);
    // Choosing a row copies its name into the field. The typed text therefore has to be set after
    // the row, or the choice would overwrite it.
    QCOMPARE(name->text(),
             action.endsWith(QLatin1String("none")) ? QString() : QStringLiteral("Inspectie"));
    name->setText(typed);
    // Queued for every row; where no notice is expected, nothing asks for it.
    m_prompter->answerDialog(int(QMessageBox::Ok));

    // Matched by prefix, so "change" and "change none" press the same button; what is neither add
    // nor change presses Remove.
    const char *button = action.startsWith(QLatin1String("add"))      ? "pbAdd"
                         : action.startsWith(QLatin1String("change")) ? "pbChange"
                                                                      : "pbRemove";
    field<QPushButton>(&dialog, button)->click();

    QCOMPARE(m_prompter->messages(), notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(dialog.getCategories(), result);
}

/// A category the server holds may be longer than the field takes in typing: picked from the
/// list it is shown whole, so that Change cannot rename it to its first characters; a typed
/// name of that length is refused.
void tst_EventDialogs::aLongCategoryPickedFromTheListStaysWhole()
{
    // 27 characters, where a typed name may have 20.
    const QString longName = QStringLiteral("Onderhoud gemalen en stuwen");
    SmartEventCategory dialog({longName, QStringLiteral("Storing")}, nullptr);
    field<QListWidget>(&dialog, "lwCategory")->setCurrentRow(0);
    QLineEdit *name = field<QLineEdit>(&dialog, "leCategory");
    QCOMPARE(name->text(), longName);
    m_prompter->answerDialog(int(QMessageBox::Ok));
    field<QPushButton>(&dialog, "pbChange")->click();
    QCOMPARE(dialog.getCategories(), (QStringList{longName, QStringLiteral("Storing")}));
    // The duplicate check comes before the length check: the untouched 27 characters are reported
    // as existing, not as too long.
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Category already exists")});

    m_prompter->clear();
    // 24 characters: no longer equal to the entry, so the duplicate check lets it by, and still
    // over 20, so the length check refuses it.
    name->setText(longName.left(24));
    m_prompter->answerDialog(int(QMessageBox::Ok));
    field<QPushButton>(&dialog, "pbChange")->click();
    QCOMPARE(dialog.getCategories(), (QStringList{longName, QStringLiteral("Storing")}));
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Category: it may hold at most 20 characters")});
}

void tst_EventDialogs::categoryListTextForTheServer()
{
    // Emptied and applied: asked first, then "ClearAll".
    SmartEventCategory dialog({QStringLiteral("Inspectie")}, nullptr);
    field<QListWidget>(&dialog, "lwCategory")->setCurrentRow(0);
    field<QPushButton>(&dialog, "pbRemove")->click();
    m_prompter->answerDialog(int(QMessageBox::No));
    field<QPushButton>(&dialog, "pbApply")->click();
    // Answering No leaves the dialog open with its emptied list, so Apply can be pressed again.
    QCOMPARE(dialog.result(), 0);
    m_prompter->answerDialog(int(QMessageBox::Yes));
    field<QPushButton>(&dialog, "pbApply")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both questions come from the two Apply clicks; Remove took the entry out without asking.
    QCOMPARE(m_prompter->questions().size(), 2);
    // An emptied list is sent as the word "ClearAll", not as an empty text.
    QCOMPARE(AddSmartEventWidget::categoryListText(dialog.getCategories()),
             QStringLiteral("ClearAll"));
    // The names are joined by "|", which is why a name may not hold one: "a|b" would read as two
    // categories.
    QCOMPARE(AddSmartEventWidget::categoryListText({QStringLiteral("a"), QStringLiteral("b")}),
             QStringLiteral("a|b"));
}

/// Return applies the list, and a name typed but not yet added is not dropped with it: the
/// dialog says so and stays open, the field ready to be typed over.
void tst_EventDialogs::categoriesReturnAppliesAndNeverDropsATypedName()
{
    SmartEventCategory dialog({QStringLiteral("Inspectie")}, nullptr);
    QVERIFY(keytyping::open(dialog));
    QCOMPARE(keytyping::focusedName(), QStringLiteral("leCategory"));
    QVERIFY(keytyping::type(QStringLiteral("Meting\t "))); // Tab to Add, Space presses it
    // Back from Add to the name field, for a second name that is typed but not added.
    QVERIFY(keytyping::press(Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(keytyping::type(QStringLiteral("Peiling")));
    m_prompter->answerDialog(int(QMessageBox::Ok));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(m_prompter->messages(),
             QStringList{QStringLiteral("Category: \"Peiling\" is not in the list yet: press Add "
                                        "or Change to take it, or clear the field")});
    QVERIFY(dialog.isVisible());
    // "Meting" was taken by Add; "Peiling" is still only in the field, and the refused Return
    // neither added nor lost it.
    QCOMPARE(dialog.getCategories(),
             (QStringList{QStringLiteral("Inspectie"), QStringLiteral("Meting")}));
    QCOMPARE(keytyping::focusedName(), QStringLiteral("leCategory"));

    m_prompter->clear();
    // Typing replaces the old text, because the refusal left it ready to be typed over; appended,
    // the name would have become "PeilingPeiling".
    QVERIFY(keytyping::type(QStringLiteral("Peiling\t ")));
    QVERIFY(keytyping::tabTo(QStringLiteral("leCategory"), true)); // from the field: Apply
    QVERIFY(keytyping::press(Qt::Key_Return));
    // With "Peiling" in the list, Return has nothing left to warn about and applies at once. No
    // question comes either, as the list is not empty.
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getCategories(),
             (QStringList{QStringLiteral("Inspectie"), QStringLiteral("Meting"),
                          QStringLiteral("Peiling")}));
}

QTEST_MAIN(tst_EventDialogs)
#include "tst_eventdialogs.moc"
