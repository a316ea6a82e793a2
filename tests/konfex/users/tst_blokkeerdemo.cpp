// Copyright (c) Vistrel developers
// The alarm-blocking page and its rule dialog against the demo server.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "data/unsentedits.h"
#include "users/blockingtablemodel.h"
#include "users/blokkeerproperties.h"
#include "users/blokkeerwidget.h"

#include "scriptedprompter.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using M = konfex::BlockingTableModel;

class tst_BlokkeerDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEditsTheBlockingRules();
};

void tst_BlokkeerDemo::adminEditsTheBlockingRules()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    window.showBlockSettings();
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    konfex::BlokkeerWidget *page = nullptr;
    QTRY_VERIFY((page = qobject_cast<konfex::BlokkeerWidget *>(stack->currentWidget())));
    M *model = page->model();
    QTRY_COMPARE(model->index(0, M::RtuNameColumn).data().toString(),
                 QStringLiteral("Gemaal Noorderpolder"));
    QCOMPARE(model->index(1, M::BlockRtuNameColumn).data().toString(),
             QStringLiteral("Gemaal Zuiderdijk"));
    // Rule 2 is at work on the server.
    QCOMPARE(model->index(1, M::StatusColumn).data(Qt::BackgroundRole).value<QColor>(),
             QColor(233, 255, 233));

    if (!KonfexDemoSession::screenshotFile().isEmpty()) {
        window.resize(1280, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(KonfexDemoSession::screenshotFile()));
        return;
    }

    // The dialog shows station 2's tags once they came, and a changed delay is saved.
    ScriptedPrompter prompter;
    QStringList tags;
    prompter.answerDialog([&tags](QDialog &dialog) {
        auto *tag = dialog.findChild<QComboBox *>(QStringLiteral("cbTag"));
        if (!QTest::qWaitFor([tag] { return tag->count() > 1; }))
            return int(QDialog::Rejected);
        tags << tag->currentText();
        dialog.findChild<QLineEdit *>(QStringLiteral("leActDelay"))->setText(QStringLiteral("45"));
        return int(QDialog::Accepted);
    });
    auto *table = page->findChild<QTableView *>();
    page->itemDoubleClicked(table->model()->index(1, M::ItemColumn));
    QCOMPARE(tags, QStringList{QStringLiteral("002.LEVEL = Niveau kelder")});
    // Until saved, a log-off or the program's end asks before it drops the change.
    QCOMPARE(window.mainAreaHandler()->windowsWithUnsentEdits(),
             QStringList{QStringLiteral("Block Settings")});
    page->applyButton();
    QTRY_COMPARE(prompter.messages().value(0), QStringLiteral("Settings saved successfully"));
    // The saved rules come back from the server as they were sent.
    QTRY_VERIFY(!unsentedits::has(page));
    QCOMPARE(page->rules().value(2).actDelay, QStringLiteral("45"));
    QCOMPARE(page->rules().value(2).status, QStringLiteral("Blocked"));
    // A rule whose station is emptied is removed by the server.
    QVERIFY(model->setData(model->index(0, M::RtuIdColumn), QString()));
    prompter.clear();
    page->applyButton();
    QTRY_COMPARE(prompter.messages().value(0), QStringLiteral("Settings saved successfully"));
    QTRY_VERIFY(!unsentedits::has(page));
    QVERIFY(!page->rules().contains(1));
    QTRY_COMPARE(model->index(0, M::AlarmMrcColumn).data().toString(), QString());
    QCOMPARE(model->index(1, M::RtuNameColumn).data().toString(),
             QStringLiteral("Gemaal Oosterkade"));
    const auto *events = window.findChild<QTableWidget *>(QStringLiteral("eventTable"));
    QVERIFY(
        !events
             ->findItems(QStringLiteral("Block settings imported successfully"), Qt::MatchContains)
             .isEmpty());
}

QTEST_MAIN(tst_BlokkeerDemo)
#include "tst_blokkeerdemo.moc"
