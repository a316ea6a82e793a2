// Copyright (c) Vistrel developers
#include "lists/trendmetatags.h"

#include "keytyping.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trenddialoglink.h"

#include "wire/framewriter.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using konfex::TrendMetaTags;

// Drives the metatag dialog through its widgets and compares the list it holds, the messages it
// shows and the payload it sends. Two tests use a link to a fake server: the answer to request 294
// is set up before the dialog is built, and what the dialog saves is read back from request 296.
// The others build the dialog without a link and hand it a list by calling responseTrendMetaTags()
// as the link would. Each "|" in a payload separates two names.
class tst_TrendMetaTags : public QObject
{
    Q_OBJECT
private slots:
    void asksAtOpeningAndSendsTheListBack();
    void editsTheList_data();
    void editsTheList();
    void refusesTheRecordSeparator();
    void aLongNamePickedFromTheListStaysWhole();
    void returnAppliesAndNeverDropsATypedName();
};

namespace {
// Searches the dialog's descendants for a child with both this type and this object name. It gives
// null when there is none, so the names used here have to match those set in the dialog.
template<typename T>
T *metaTagWidget(const TrendMetaTags &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

/// The server's answer 295 to every 294, with these names.
void answerMetaTags(TrendDialogLink &link, const QByteArray &names)
{
    // The names are captured by value because the handler runs later, when the caller's temporary
    // is gone.
    link.server.respondTo(294, [names](const fake::ReceivedRequest &request) {
        // The reads follow the order of the request's fields. Both values go back in the answer,
        // and the level also decides how the names are packed.
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        const qint16 level = reader.readInt16();
        return QList<QByteArray>{
            wire::FrameWriter::frame(295, ref, level, fake::packed(names, level))};
    });
}
} // namespace

void tst_TrendMetaTags::asksAtOpeningAndSendsTheListBack()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    // Set before the dialog exists, since the dialog sends its 294 on opening.
    answerMetaTags(link, "A||b");
    ScriptedPrompter prompter;
    TrendMetaTags dialog(link.at(-1));
    auto *apply = metaTagWidget<QPushButton>(dialog, "pbApply");
    // Apply stays off until the server's list is in, so that an empty, unloaded list cannot be
    // sent over the real one.
    QVERIFY(!apply->isEnabled());
    QTRY_VERIFY(apply->isEnabled());
    // Names from the server are taken as they are: the empty one in the middle keeps its place and
    // "b" stays lower-case.
    QCOMPARE(dialog.metaTags(), (QStringList{s("A"), s(""), s("b")}));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(link.server.requests(296).size(), 1);
    QCOMPARE(link.lastPayload(296), QByteArray("A||b"));

    // Emptied, the list goes as "ClearAll" once the user agrees.
    metaTagWidget<QListWidget>(dialog, "lwMetaTags")->clear();
    // The reply is queued before the click, because the question is asked and answered within the
    // click.
    prompter.answerDialog(QMessageBox::No);
    QTest::mouseClick(apply, Qt::LeftButton);
    prompter.answerDialog(QMessageBox::Yes);
    QTest::mouseClick(apply, Qt::LeftButton);
    // Two clicks but one new request: after No the count was still 1.
    QTRY_COMPARE(link.server.requests(296).size(), 2);
    QCOMPARE(link.lastPayload(296), QByteArray("ClearAll"));
}

void tst_TrendMetaTags::editsTheList_data()
{
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("message");
    // The list editsTheList() starts from; rows that expect it back are those where nothing may
    // change.
    const QStringList server{s("LEVEL"), s("flow")};
    QTest::newRow("add trims and upper-cases")
        << -1 << s(" rain ") << s("pbAdd") << QStringList{s("LEVEL"), s("flow"), s("RAIN")} << s("");
    QTest::newRow("add a name there") << -1 << s("level") << s("pbAdd") << server << s("");
    // "flow" becomes "FLOW", and names are compared with case, so it is not the "flow" already
    // there.
    QTest::newRow("add lower-case name as a second")
        << -1 << s("flow") << s("pbAdd") << QStringList{s("LEVEL"), s("flow"), s("FLOW")} << s("");
    QTest::newRow("add nothing") << -1 << s("") << s("pbAdd") << server
                                 << s("Enter a metatag to add");
    QTest::newRow("change renames") << 0 << s("rain") << s("pbChange")
                                    << QStringList{s("RAIN"), s("flow")} << s("");
    // The current row counts as a name in the list too, so a change that changes nothing is
    // refused.
    QTest::newRow("change to itself") << 0 << s("LEVEL") << s("pbChange") << server
                                      << s("Metatag already exists");
    QTest::newRow("change without current") << -1 << s("X") << s("pbChange") << server
                                            << s("Select a metatag to update");
    QTest::newRow("change to empty") << 1 << s("") << s("pbChange") << server
                                     << s("Metatag can't be empty");
    QTest::newRow("add a separator")
        << -1 << s("rain;fall") << s("pbAdd") << server << s("Meta tag: it may not hold \";\"");
    QTest::newRow("change to a line break") << 0 << s("rain\nfall") << s("pbChange") << server
                                            << s("Meta tag: it may not hold a line break");
    QTest::newRow("remove") << 0 << s("") << s("pbRemove") << QStringList{s("flow")} << s("");
    QTest::newRow("remove without current") << -1 << s("") << s("pbRemove") << server
                                            << s("Select a metatag to remove");
}

void tst_TrendMetaTags::editsTheList()
{
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, list);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    TrendMetaTags dialog(nullptr);
    dialog.responseTrendMetaTags(0, "LEVEL|flow");
    auto *names = metaTagWidget<QListWidget>(dialog, "lwMetaTags");
    // The row is set before the text: picking a row puts its name in the field and would overwrite
    // what the test typed.
    names->setCurrentRow(current);
    metaTagWidget<QLineEdit>(dialog, "leMetaTag")->setText(typed);
    QTest::mouseClick(metaTagWidget<QPushButton>(dialog, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(dialog.metaTags(), list);
    // An empty message column stands for no message at all, not for one message without text.
    QCOMPARE(prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_TrendMetaTags::refusesTheRecordSeparator()
{
    TrendMetaTags dialog(nullptr);
    auto *edit = metaTagWidget<QLineEdit>(dialog, "leMetaTag");
    // Sent as key presses, since the field filters what is typed. "|" is dropped at once, while
    // ";" gets in and is refused only by Add or Change.
    QTest::keyClicks(edit, s("a|b;"));
    QCOMPARE(edit->text(), s("ab;"));
    // The refused key comes last, so the label is read right after a refusal.
    QTest::keyClick(edit, '|');
    QVERIFY(!metaTagWidget<QLabel>(dialog, "lblError")->text().isEmpty());
}

/// A name the server holds may be longer than the field takes in typing: picked from the list
/// it is shown whole, so that Change cannot rename it to its first characters.
void tst_TrendMetaTags::aLongNamePickedFromTheListStaysWhole()
{
    ScriptedPrompter prompter;
    TrendMetaTags dialog(nullptr);
    // 26 characters, against the 20 a new name may have.
    const QString longName = s("NIVEAU_KELDER_POMPPUT_OOST");
    dialog.responseTrendMetaTags(0, longName.toLatin1() + "|flow");
    metaTagWidget<QListWidget>(dialog, "lwMetaTags")->setCurrentRow(0);
    auto *edit = metaTagWidget<QLineEdit>(dialog, "leMetaTag");
    QCOMPARE(edit->text(), longName);
    // Both buttons see a name already in the list: Change reports it and Add says nothing, which
    // leaves one message for two clicks.
    for (const char *button : {"pbChange", "pbAdd"})
        QTest::mouseClick(metaTagWidget<QPushButton>(dialog, button), Qt::LeftButton);
    QCOMPARE(dialog.metaTags(), (QStringList{longName, s("flow")}));
    QCOMPARE(prompter.messages(), QStringList{s("Metatag already exists")});

    prompter.clear();
    // 24 characters: no longer the server's name and still above 20, so the length limit now
    // applies.
    edit->setText(longName.left(24));
    QTest::mouseClick(metaTagWidget<QPushButton>(dialog, "pbChange"), Qt::LeftButton);
    QCOMPARE(dialog.metaTags(), (QStringList{longName, s("flow")}));
    QCOMPARE(prompter.messages(), QStringList{s("Meta tag: it may hold at most 20 characters")});
}

/// Return applies the list, and a metatag typed but not yet added is not dropped with it.
void tst_TrendMetaTags::returnAppliesAndNeverDropsATypedName()
{
    TrendDialogLink link;
    QVERIFY(link.client);
    answerMetaTags(link, "LEVEL");
    ScriptedPrompter prompter;
    TrendMetaTags dialog(link.at(0));
    QTRY_VERIFY(metaTagWidget<QPushButton>(dialog, "pbApply")->isEnabled());
    QVERIFY(keytyping::open(dialog));
    // The field has the focus on opening, so the typing below needs no click first.
    QCOMPARE(keytyping::focusedName(), s("leMetaTag"));
    QVERIFY(keytyping::type(s("flow")));
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(prompter.messages(),
             QStringList{s("Metatag: \"FLOW\" is not in the list yet: press Add or Change to "
                           "take it, or clear the field")});
    // The warning stopped Return from sending anything.
    QCOMPARE(link.server.requests(296).size(), 0);
    QCOMPARE(keytyping::focusedName(), s("leMetaTag"));

    prompter.clear();
    QVERIFY(keytyping::type(s("flow\t "))); // Tab to Add, Space presses it
    QVERIFY(keytyping::tabTo(s("leMetaTag"), true)); // back to the field: Return applies
    QVERIFY(keytyping::press(Qt::Key_Return));
    QTRY_COMPARE(link.server.requests(296).size(), 1);
    // FLOW is in the list by now, so Return has nothing to warn about.
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(link.lastPayload(296), QByteArray("LEVEL|FLOW"));
}

// The dialog is a widget and needs the full application object that this macro makes.
QTEST_MAIN(tst_TrendMetaTags)
#include "tst_trendmetatags.moc"
