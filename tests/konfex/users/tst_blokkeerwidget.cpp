// Copyright (c) Vistrel developers
#include "users/blockingtablemodel.h"
#include "users/blokkeerproperties.h"
#include "users/blokkeerwidget.h"

#include "data/dbmemory.h"
#include "data/stationrecord.h"
#include "data/unsentedits.h"
#include "wire/framereader.h"

#include "keytyping.h"
#include "relaybench.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "xmlstationstore.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QAbstractButton>
#include <QTest>

#include <memory>

using konfex::BlockingRule;
using konfex::BlockingTableModel;
using M = BlockingTableModel;

namespace blokkeertest {

/// The relay as the blocking page is handed it, with what reached the server; the user may
/// change the block settings.
class BlockingLink : public RelayBench
{
public:
    static constexpr quint16 rulesRequest = 298;
    static constexpr quint16 saveRequest = 300;

    BlockingLink()
    {
        grant(40, 3);
        connected = connect();
    }
    int asked() const { return requests(rulesRequest).size() - m_askedBefore; }
    void resetAsked() { m_askedBefore = requests(rulesRequest).size(); }
    /// The rule lists the server was asked to save since the last clearSent.
    QStringList sent() const
    {
        QStringList lists;
        for (const fake::ReceivedRequest &request : requests(saveRequest).mid(m_sentBefore)) {
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            reader.readInt16();
            lists << QString::fromLatin1(reader.readByteArray());
        }
        return lists;
    }
    void clearSent() { m_sentBefore = requests(saveRequest).size(); }

    bool connected = false;

private:
    int m_askedBefore = 0;
    int m_sentBefore = 0;
};

// Rule 5 blocks station 12 itself and carries auxiliary and server fields; rule 6 sets alarm A7
// at station 12 and blocks station 14; rule 8 has lost its station.
const char *const rule5 = "5|12|0|4|10|2|20|3|-1|BLOK|aux10|aux11|ACT|0612345678|A|B|P|Q|7.5|> 3|"
                          "aux20|60|< 1|aux23|30|busy|X|Y|1|X|Y|0";
const char *const rule6 = "6|12|14|0|0|0|0|0|0|A7 |||||||001|LEVEL ||> 2||30|< 1||60||001|P1RUN |1|"
                          "001|P1RUN |0";
const char *const rule8 = "8|0|0|0|0|0|0|0|0|BLOK|||||||||||||||||||||||";

StationRecord station(const char *plant, const char *name, const char *group)
{
    StationRecord record;
    record.setPlantNumber(s(plant));
    record.setName(s(name));
    record.setGroup(s(group));
    return record;
}

/// A page for a user with the given level on privilege 40, stations 12 and 14 known, and the
/// server's rules received.
struct Fixture
{
    /// In XML mode the store holds the four stations of xmlstationstore instead.
    explicit Fixture(int level = 3, const QString &rules = s(rule5) + s(";") + s(rule6),
                     bool xmlMode = false)
    {
        store.user().setUserLevel(1);
        store.user().setPrivilege(40, level);
        if (xmlMode) {
            xmlstationstore::fill(store);
        } else {
            store.setStation(s("12"), station("1012", "Gemaal Noord", "Noord"));
            store.setStation(s("14"), station("1014", "Gemaal Zuid", "Zuid"));
        }
        page = std::make_unique<konfex::BlokkeerWidget>(&main.relay, &store);
        main.settle();
        page->responseBlokkeer(0, rules.toLatin1());
    }
    M *model() const { return page->model(); }
    QString cell(int rule, int column) const
    {
        return model()->index(rule - 1, column).data().toString();
    }
    bool set(int rule, int column, const QString &text)
    {
        return model()->setData(model()->index(rule - 1, column), text);
    }
    QStringList save()
    {
        main.clearSent();
        page->applyButton();
        main.settle();
        return main.sent();
    }
    // Enrol with nothing to send sends nothing and says so, rather than doing nothing visibly.
    bool savesNothing()
    {
        const bool nothing = save().isEmpty() && !prompter.messages().isEmpty() &&
                             prompter.messages().constLast() == s("No changes to enroll !");
        prompter.clear();
        return nothing;
    }
    QTableView *table() const { return page->findChild<QTableView *>(); }

    ScriptedPrompter prompter;
    konfex::DBMemory store;
    BlockingLink main;
    std::unique_ptr<konfex::BlokkeerWidget> page;
};

/// Types the text key by key, as a user does, and ends it with Return; each key goes to
/// whichever widget has the focus then. False when none has.
bool typeKeys(const QString &text)
{
    for (const QChar character : text + QLatin1Char('\r')) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return false;
        if (character == QLatin1Char('\r'))
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClick(focused, character.toLatin1());
    }
    return true;
}

BlockingRule parsed(const char *text)
{
    BlockingRule rule;
    rule.fromString(s(text));
    return rule;
}

} // namespace blokkeertest

using namespace blokkeertest;

class tst_BlokkeerWidget : public QObject
{
    Q_OBJECT
private slots:
    void opensWithOneHundredNumberedRows();
    void rightsDecideWhatThePageOffers();
    void showsEachRuleInItsColumns();
    void highlightsRulesAtWork_data();
    void highlightsRulesAtWork();
    void savesChangedRulesFromTheirStoredCopy();
    void aCellLeftWithoutTypingIsNoEdit();
    void typedPlantNumbersChooseTheStation();
    void holdsBackRulesWhoseStationIsNotKnownYet();
    void reportsTheSaveResult_data();
    void reportsTheSaveResult();
    void answersKeepUnsentEditsOnlyWhenAsked();
    void addsAndEditsRulesThroughTheDialog();
    void xmlModeShowsAndChoosesItsStations();
    void rtuIdsShowAndTypeAsTheStationListShowsThem_data();
    void rtuIdsShowAndTypeAsTheStationListShowsThem();
    void aRefusedCellKeepsWhatWasTyped_data();
    void aRefusedCellKeepsWhatWasTyped();
    void saysWhyNoRuleIsAdded();
    void pastesAroundTheServerColumns();
    void survivesClosingWhileTheDialogRuns();
    void aListWhileTheDialogRunsKeepsTheServersNewerValues();
    void theLinkGoingEndsTheWaitForTheSavesAnswers();
};

void tst_BlokkeerWidget::opensWithOneHundredNumberedRows()
{
    ScriptedPrompter prompter;
    konfex::DBMemory store;
    store.user().setUserLevel(1);
    store.user().setPrivilege(40, 3);
    BlockingLink main;
    konfex::BlokkeerWidget page(&main.relay, &store);
    QAbstractItemModelTester tester(page.model());
    QVERIFY(main.settle());
    QCOMPARE(main.asked(), 1);
    QCOMPARE(page.model()->rowCount(), 100);
    QCOMPARE(page.model()->columnCount(), 31);
    QCOMPARE(page.model()->headerData(M::BlokPasValueColumn, Qt::Horizontal).toString(),
             s("BLOK PAS VALUE"));
    QCOMPARE(page.model()->index(0, M::IdColumn).data().toString(), s("  1"));
    QCOMPARE(page.model()->index(99, M::IdColumn).data().toString(), s("100"));
    QCOMPARE(page.model()->flags(page.model()->index(0, M::IdColumn)), Qt::NoItemFlags);
    for (int column = 1; column < M::ColumnCount; ++column)
        QVERIFY(page.model()->index(41, column).data().toString().isEmpty());
    QVERIFY(page.model()->flags(page.model()->index(41, M::ActLimitColumn)) & Qt::ItemIsEditable);
    QVERIFY(!unsentedits::has(&page));
    // The work area calls the answers by name.
    for (const char *slot : {"responseBlokkeer(qint16,QByteArray)", "responseSaveBlokkeer(qint16)"})
        QVERIFY2(page.metaObject()->indexOfSlot(slot) >= 0, slot);
    // Sorted on the rule number, whose text is right-justified.
    auto *table = page.findChild<QTableView *>();
    QCOMPARE(table->model()->index(9, M::IdColumn).data().toString(), s(" 10"));
    // The buttons carry no text: without its icon a button is an empty square.
    for (const char *name : {"reloadButton", "enrollButton", "gearaddButton"}) {
        auto *button = page.findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(button && !button->icon().isNull(), name);
    }
}

void tst_BlokkeerWidget::rightsDecideWhatThePageOffers()
{
    Fixture reader(1);
    for (const char *name : {"enrollButton", "gearaddButton"})
        QVERIFY2(!reader.page->findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(reader.table()->actions().isEmpty());
    QVERIFY(
        !(reader.model()->flags(reader.model()->index(4, M::ActLimitColumn)) & Qt::ItemIsEditable));
    QVERIFY(!reader.set(5, M::ActLimitColumn, s("> 4")));
    // Reached by name without the right it refuses, and sends nothing.
    QVERIFY(reader.save().isEmpty());
    QCOMPARE(reader.prompter.messages(),
             QStringList{s("You have no right to change the block settings.")});
    reader.page->update();
    QVERIFY(reader.main.settle());
    QCOMPARE(reader.main.asked(), 2);

    Fixture writer(3);
    QCOMPARE(writer.table()->actions().size(), 4);
    QVERIFY(writer.page->findChild<QPushButton *>(s("enrollButton"))->isEnabled());
}

void tst_BlokkeerWidget::showsEachRuleInItsColumns()
{
    Fixture page(3, s(rule5) + s(";") + s(rule6) + s(";") + s(rule8) + s(";;garbage|1"));
    const QStringList row5 = {s("  5"),        s("1012"), s("Gemaal Noord"),
                              s("Noord"),      s(""),     s(""),
                              s(""),           s("BLOK"), s("ACT"),
                              s("0612345678"), s("A"),    s("B"),
                              s("P"),          s("Q"),    s("7.5"),
                              s("> 3"),        s("60"),   s("10"),
                              s("2"),          s("< 1"),  s("30"),
                              s("20"),         s("3"),    s("busy"),
                              s("-1"),         s("X"),    s("Y"),
                              s("1"),          s("X"),    s("Y"),
                              s("0")};
    for (int column = 0; column < M::ColumnCount; ++column)
        QCOMPARE(page.cell(5, column), row5.at(column));
    QCOMPARE(page.cell(6, M::BlockRtuIdColumn), s("1014"));
    QCOMPARE(page.cell(6, M::BlockGroupNameColumn), s("Zuid"));
    for (const int readOnly : {0, 2, 3, 5, 6, 8, 9, 14, 23, 24})
        QVERIFY2(!(page.model()->flags(page.model()->index(4, readOnly)) & Qt::ItemIsEditable),
                 qPrintable(QString::number(readOnly)));
    for (const int editable : {1, 4, 7, 10, 12, 15, 17, 22, 25, 30})
        QVERIFY2(page.model()->flags(page.model()->index(4, editable)) & Qt::ItemIsEditable,
                 qPrintable(QString::number(editable)));

    // A stored rule without station: "-" everywhere on its own colour, and nothing to edit.
    for (int column = 1; column < M::ColumnCount; ++column)
        QCOMPARE(page.cell(8, column), s("-"));
    QCOMPARE(page.model()->index(7, M::ItemColumn).data(Qt::BackgroundRole).value<QColor>(),
             QColor(233, 233, 255));
    QVERIFY(!page.set(8, M::ItemColumn, s("001")));
    // Unreadable parts are skipped; rule 8 is never sent.
    QCOMPARE(page.page->rules().keys(), (QList<int>{5, 6, 8}));
    QVERIFY(page.savesNothing());

    // An empty item does not hide the rule's conditions, so a save does not empty them.
    Fixture noItem(3, s("9|12|0|0|10|2|20|3|0|BLOK|||||A|B|||7|> 3||60|< 1||30||X|Y|1|X|Y|0"));
    QCOMPARE(noItem.cell(9, M::ActLimitColumn), s("> 3"));
    QCOMPARE(noItem.cell(9, M::PasRepeatsColumn), s("3"));
    QVERIFY(noItem.save().isEmpty());
    QVERIFY(!unsentedits::has(noItem.page.get()));
}

void tst_BlokkeerWidget::highlightsRulesAtWork_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("highlighted");
    const QString head = s("5|12|0|0|10|2|20|3|");
    QTest::newRow("no state") << head + s("-1|BLOK|||||A|B|P|Q||> 3||60|< 1||30||X|Y|1|X|Y|0")
                              << false;
    QTest::newRow("status with repeats left") << head + s("0|BLOK|||||A|B|P|Q||> 3||60|< 1||30|x|"
                                                          "X|Y|1|X|Y|0")
                                              << true;
    QTest::newRow("status, none left") << head + s("-1|BLOK|||||A|B|P|Q||> 3||60|< 1||30|x|"
                                                   "X|Y|1|X|Y|0")
                                       << false;
    QTest::newRow("active with the first aux text")
        << head + s("-1|BLOK|a||ACT||A|B|P|Q||> 3||60|< 1||30||X|Y|1|X|Y|0") << true;
    QTest::newRow("active with both aux texts")
        << head + s("-1|BLOK|a|b|ACT||A|B|P|Q||> 3||60|< 1||30||X|Y|1|X|Y|0") << false;
}

void tst_BlokkeerWidget::highlightsRulesAtWork()
{
    QFETCH(QString, rule);
    QFETCH(bool, highlighted);
    Fixture page(3, rule);
    for (const int column : {1, 15, 30}) {
        const QVariant background = page.model()->index(4, column).data(Qt::BackgroundRole);
        QCOMPARE(background.isValid(), highlighted);
        if (highlighted)
            QCOMPARE(background.value<QColor>(), QColor(233, 255, 233));
    }
}

void tst_BlokkeerWidget::savesChangedRulesFromTheirStoredCopy()
{
    Fixture page;
    QVERIFY(page.savesNothing());

    // Sorted on another column, each row still compares with its own rule.
    page.table()->sortByColumn(M::ActLimitColumn, Qt::DescendingOrder);
    QVERIFY(page.set(5, M::ActLimitColumn, s("  > 4 ")));
    QVERIFY(page.set(5, M::PasRepeatsColumn, s("seven")));
    QVERIFY(unsentedits::has(page.page.get()));
    // The auxiliary and server fields go back as they came.
    QCOMPARE(page.save(), QStringList{s("5|12|0|4|10|2|20|0|-1|BLOK|aux10|aux11|ACT|0612345678|"
                                        "A|B|P|Q|7.5|> 4|aux20|60|< 1|aux23|30|busy|X|Y|1|X|Y|0")});
    // A separator would break the text form, so the cell refuses it.
    QVERIFY(!page.set(6, M::ReturnActColumn, s("done|now")));
    QCOMPARE(page.cell(6, M::ReturnActColumn), QString());
}

void tst_BlokkeerWidget::aCellLeftWithoutTypingIsNoEdit()
{
    Fixture page;
    // Rule 6's alarm and item texts end in a blank on the server.
    for (const int column : {int(M::AlarmMrcColumn), int(M::SubitemColumn)})
        QVERIFY(page.set(6, column, page.cell(6, column)));
    QCOMPARE(page.cell(6, M::AlarmMrcColumn), s("A7 "));
    QVERIFY(!unsentedits::has(page.page.get()));
    QVERIFY(page.savesNothing());
    // Typed, the text goes without its blanks.
    QVERIFY(page.set(6, M::AlarmMrcColumn, s(" A8 ")));
    QCOMPARE(page.cell(6, M::AlarmMrcColumn), s("A8"));
}

void tst_BlokkeerWidget::typedPlantNumbersChooseTheStation()
{
    Fixture page;
    QVERIFY(!page.set(6, M::RtuIdColumn, s("999")));
    QCOMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Noord"));
    QVERIFY(page.set(6, M::RtuIdColumn, s("1014")));
    QCOMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Zuid"));
    QCOMPARE(page.cell(6, M::GroupNameColumn), s("Zuid"));
    QCOMPARE(page.save().value(0).section(QLatin1Char('|'), 0, 2), s("6|14|14"));

    // Two stations of one name: the row keeps the reference it was given, not the first name.
    page.store.setStation(s("3"), station("1003", "Gemaal Zuid", "Oost"));
    QVERIFY(page.save().value(0).startsWith(s("6|14|")));

    // Emptied, the station goes: sent once without it, and its stored copy is dropped.
    QVERIFY(page.set(5, M::RtuIdColumn, s("")));
    const QStringList sent = page.save();
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().startsWith(s("5|0|0|4|")));
    QVERIFY(!page.page->rules().contains(5));
    QVERIFY(page.save().value(0).startsWith(s("6|14|")));

    // A new rule in an empty row goes out once it has a station.
    QVERIFY(page.set(20, M::ItemColumn, s("001")));
    QVERIFY(page.save().join(s(";")).count(s("20|")) == 0);
    QVERIFY(page.set(20, M::RtuIdColumn, s("1012")));
    QVERIFY(page.save().value(0).contains(s(";20|12|0|0|0|0|0|0|0||||||||001|")));
}

void tst_BlokkeerWidget::holdsBackRulesWhoseStationIsNotKnownYet()
{
    // Station 14 is not in the map yet: rule 7's row shows no station but keeps its reference.
    ScriptedPrompter prompter;
    konfex::DBMemory loadingMap;
    loadingMap.user().setUserLevel(1);
    loadingMap.user().setPrivilege(40, 3);
    loadingMap.setStation(s("12"), station("1012", "Gemaal Noord", "Noord"));
    BlockingLink main;
    konfex::BlokkeerWidget loading(&main.relay, &loadingMap);
    loading.responseBlokkeer(
        0, (s(rule5) + s(";7|14|0|0|0|0|0|0|0|BLOK|||||||001|LEVEL ||> 2||30|< 1||60|||||||"))
               .toLatin1());
    M *model = loading.model();
    QCOMPARE(model->index(6, M::RtuNameColumn).data().toString(), QString());
    QVERIFY(model->index(6, M::RtuNameColumn).data(Qt::ToolTipRole).toString().contains(s("14")));
    QVERIFY(model->setData(model->index(6, M::ActDelayColumn), s("45")));
    QVERIFY(model->setData(model->index(4, M::ActDelayColumn), s("15")));
    main.clearSent();
    loading.applyButton();
    QVERIFY(main.settle());
    // Rule 5 goes; rule 7 waits, with a message, and stays stored and unsent.
    QCOMPARE(main.sent().size(), 1);
    QVERIFY(main.sent().first().startsWith(s("5|12|")));
    QVERIFY(!main.sent().first().contains(s(";7|")));
    QCOMPARE(prompter.messages(),
             QStringList{s("These rules were not saved:\nRule 7: its station is not in the "
                           "station list yet. Reload once the stations have arrived, or empty "
                           "its RTU ID to remove the rule.")});
    QVERIFY(loading.rules().contains(7));
    QVERIFY(unsentedits::has(&loading));

    // Emptied, the unknown station goes: the rule is sent without it, to be removed.
    konfex::BlokkeerWidget removing(&main.relay, &loadingMap);
    removing.responseBlokkeer(
        0, QByteArrayLiteral("7|14|0|0|0|0|0|0|0|BLOK|||||||001|LEVEL ||> 2||30|< 1||60|||||||"));
    QVERIFY(removing.model()->setData(removing.model()->index(6, M::RtuIdColumn), QString()));
    main.clearSent();
    removing.applyButton();
    QVERIFY(main.settle());
    QCOMPARE(main.sent().size(), 1);
    QVERIFY(main.sent().first().startsWith(s("7|0|0|")));

    // Once the map holds the station, the same row goes out with it.
    loadingMap.setStation(s("14"), station("1014", "Gemaal Zuid", "Zuid"));
    main.clearSent();
    loading.applyButton();
    QVERIFY(main.settle());
    QCOMPARE(main.sent().size(), 1);
    QVERIFY(main.sent().first().contains(s(";7|14|0|")));
}

void tst_BlokkeerWidget::reportsTheSaveResult_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("saved") << 1 << s("Settings saved successfully");
    QTest::newRow("file") << -2 << s("File error");
    QTest::newRow("data") << -1 << s("Data error");
    QTest::newRow("other") << -3 << s("General error while saving settings");
}

void tst_BlokkeerWidget::reportsTheSaveResult()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    Fixture page;
    QVERIFY(page.set(5, M::ActLimitColumn, s("> 4")));
    QCOMPARE(page.save().size(), 1);
    page.main.settle();
    page.main.resetAsked();
    page.prompter.clear();
    page.page->responseSaveBlokkeer(qint16(status));
    QCoreApplication::processEvents();
    QCOMPARE(page.prompter.messages(), QStringList{text});
    QCOMPARE(page.prompter.questions().first().title, s("Konfex"));
    // A confirmed save fetches the rules again, and the list just saved replaces the rows
    // without a question.
    QVERIFY(page.main.settle());
    QCOMPARE(page.main.asked(), status >= 1 ? 1 : 0);
    if (status < 1)
        return;
    page.prompter.clear();
    BlockingRule saved = parsed(rule5);
    saved.actLimit = s("> 4");
    page.page->responseBlokkeer(0, saved.toString().toLatin1());
    QVERIFY(page.prompter.messages().isEmpty());
    QVERIFY(!unsentedits::has(page.page.get()));

    // What was typed after the save went out is no part of it: the list asks before it goes.
    QVERIFY(page.set(5, M::ActLimitColumn, s("> 5")));
    QCOMPARE(page.save().size(), 1);
    QVERIFY(page.set(6, M::ItemColumn, s("002")));
    page.page->responseSaveBlokkeer(1);
    QVERIFY(unsentedits::has(page.page.get()));
    page.prompter.clear();
    page.prompter.answerDialog(QMessageBox::No);
    saved.actLimit = s("> 5");
    page.page->responseBlokkeer(0, saved.toString().toLatin1() + ';' + rule6);
    QCOMPARE(page.prompter.questions().size(), 1);
    QCOMPARE(page.cell(6, M::ItemColumn), s("002"));
    // Only the rule typed since stays to be sent.
    QCOMPARE(page.save(), QStringList{page.page->model()->rule(5).toString()});
}

void tst_BlokkeerWidget::answersKeepUnsentEditsOnlyWhenAsked()
{
    Fixture page;
    QVERIFY(page.set(6, M::ItemColumn, s("002")));
    QVERIFY(unsentedits::has(page.page.get()));
    page.prompter.answerDialog(QMessageBox::No);
    page.page->responseBlokkeer(0, QByteArray(rule5));
    QCOMPARE(page.prompter.messages().size(), 1);
    QCOMPARE(page.cell(6, M::ItemColumn), s("002"));
    page.prompter.answerDialog(QMessageBox::Yes);
    page.page->responseBlokkeer(-1, qCompress(QByteArray(rule6)));
    QCOMPARE(page.cell(6, M::ItemColumn), s("001"));
    QVERIFY(!unsentedits::has(page.page.get()));
    // A payload that does not unpack changes nothing.
    QVERIFY(page.set(6, M::ItemColumn, s("003")));
    page.page->responseBlokkeer(6, QByteArray("not compressed"));
    QCOMPARE(page.cell(6, M::ItemColumn), s("003"));
    QTRY_COMPARE(page.main.events,
                 QStringList{s("3|The blocking rules from the server could not be unpacked; the "
                               "table was not changed.")});
}

void tst_BlokkeerWidget::addsAndEditsRulesThroughTheDialog()
{
    Fixture page(3, s(rule5) + s(";") + s(rule8));
    QStringList shownNumbers;
    // Add: the first row without a rule or station is rule 1; the dialog chooses station 14.
    page.prompter.answerDialog([&shownNumbers](QDialog &dialog) {
        shownNumbers << dialog.findChild<QLabel *>(s("lbXOfY"))->text();
        auto *location = dialog.findChild<QComboBox *>(s("cbLocation"));
        location->setCurrentIndex(location->findText(s("Gemaal Zuid")));
        return int(QDialog::Accepted);
    });
    page.page->GearAddClicked();
    QCOMPARE(shownNumbers, QStringList{s("1 / 100")});
    QCOMPARE(page.cell(1, M::RtuIdColumn), s("1014"));
    QCOMPARE(page.cell(1, M::RtuNameColumn), s("Gemaal Zuid"));
    QVERIFY(page.save().value(0).startsWith(s("1|14|0|0|0|0|0|0|0||")));

    // Edit: a rule without station is handed over as stored; cancelled, the row stays.
    page.prompter.answerDialog([&shownNumbers](QDialog &dialog) {
        BlockingRule back = parsed(rule8);
        static_cast<konfex::BlokkeerProperties &>(dialog).getRule(back);
        shownNumbers << back.alarmMrc;
        return int(QDialog::Rejected);
    });
    page.page->itemDoubleClicked(page.table()->model()->index(7, M::ItemColumn));
    QCOMPARE(shownNumbers.last(), s("BLOK"));
    QCOMPARE(page.cell(8, M::ItemColumn), s("-"));

    // Accepted, the edited rule keeps its auxiliary fields and the row its station.
    page.prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leActDelay"))->setText(s("90"));
        return int(QDialog::Accepted);
    });
    page.page->itemDoubleClicked(page.table()->model()->index(4, M::ItemColumn));
    const QString sent = page.save().value(0);
    QVERIFY2(sent.contains(s("5|12|0|4|10|2|20|3|-1|BLOK|aux10|aux11|ACT|0612345678|A|B|P|Q|7.5|"
                             "> 3|aux20|90|< 1|aux23|30|busy|")),
             qPrintable(sent));
}

// The stations are configurations there; the record map is empty.
void tst_BlokkeerWidget::xmlModeShowsAndChoosesItsStations()
{
    // Rule 6 sets an alarm at station 1 and blocks station 2.
    Fixture page(3,
                 s("6|1|2|0|0|0|0|0|0|A7 |||||||001|LEVEL ||> 2||30|< 1||60||001|P1RUN |1|"
                   "001|P1RUN |0"),
                 true);
    const QStringList stationCells = {s("101"), s("Gemaal Noord"), s("Polders|Noord"),
                                      s("102"), s("Gemaal Zuid"),  s("Polders|Zuid")};
    for (int column = M::RtuIdColumn; column <= M::BlockGroupNameColumn; ++column)
        QCOMPARE(page.cell(6, column), stationCells.at(column - M::RtuIdColumn));
    QVERIFY(page.savesNothing());
    // A text no station has as its plant number changes nothing, and says so.
    QVERIFY(!page.set(6, M::RtuIdColumn, s("1/1")));
    QTRY_COMPARE(page.prompter.messages(),
                 QStringList{s("RTU ID: no station has the RTU ID or plant number \"1/1\"")});
    QCOMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Noord"));
    QVERIFY(page.set(6, M::RtuIdColumn, s("104")));
    QCOMPARE(page.cell(6, M::RtuNameColumn), s("Stuw West"));
    QCOMPARE(page.save().value(0).section(QLatin1Char('|'), 0, 2), s("6|4|2"));

    // The rule dialog offers the four stations and shows the chosen one's numbers and group.
    QStringList offered;
    QStringList shown;
    page.prompter.answerDialog([&offered, &shown](QDialog &dialog) {
        auto *location = dialog.findChild<QComboBox *>(s("cbLocation"));
        for (int index = 0; index < location->count(); ++index)
            offered << location->itemText(index);
        location->setCurrentIndex(location->findText(s("Rioolgemaal Oost")));
        for (const char *name : {"leDbRef", "leRtu", "leGroup"})
            shown << dialog.findChild<QLineEdit *>(s(name))->text();
        return int(QDialog::Accepted);
    });
    page.page->GearAddClicked();
    QCOMPARE(offered, (QStringList{QString(), s("Gemaal Noord"), s("Gemaal Zuid"),
                                   s("Rioolgemaal Oost"), s("Stuw West")}));
    QCOMPARE(shown, (QStringList{s("3"), s("103"), s("Riool")}));
    QCOMPARE(page.cell(1, M::RtuNameColumn), s("Rioolgemaal Oost"));
    QVERIFY(page.save().value(0).startsWith(s("1|3|0|")));
}

void tst_BlokkeerWidget::rtuIdsShowAndTypeAsTheStationListShowsThem_data()
{
    QTest::addColumn<bool>("xmlMode");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("plant");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("record mode, node number")
        << false << s("MODBUS") << s("1") << 0 << 1 << QString() << s("1/1");
    QTest::newRow("XML mode, node number")
        << true << s("MODBUS") << s("1") << 0 << 1 << QString() << s("1/1");
    QTest::newRow("record mode, type")
        << false << s("SMCOMLI") << s("4") << 7 << 0 << QString() << s("4/7");
    QTest::newRow("XML mode, address and password") << true << s("TBOX_IP") << s("10.1.2.3") << 0
                                                    << 0 << s("geheim") << s("[10.1.2.3]/********");
    QTest::newRow("plant number alone")
        << false << s("LUMA") << s("3") << 0 << 0 << QString() << s("3");
}

void tst_BlokkeerWidget::rtuIdsShowAndTypeAsTheStationListShowsThem()
{
    QFETCH(bool, xmlMode);
    QFETCH(QString, protocol);
    QFETCH(QString, plant);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    // Station 12 as the test row has it; station 14 the other one to choose.
    Fixture page(3, s(rule6), xmlMode);
    if (xmlMode) {
        // Alone in the store, so that no other station carries the names.
        for (const xmlstationstore::Station &other : xmlstationstore::stations)
            page.store.eraseConfigStation(other.id);
        StationConfiguration watched;
        watched.setId(12);
        watched.setName(s("Gemaal Noord"));
        watched.setStationId(plant.toStdString());
        watched.setProtocol(protocol.toStdString());
        if (type > 0)
            watched.setStationParam("TYPE", std::to_string(type));
        if (node > 0)
            watched.setStationParam("NODENUMBER", std::to_string(node));
        if (!password.isEmpty())
            watched.setStationParam("PASSWORD", password.toStdString());
        page.store.setConfigStation(12, watched);
        StationConfiguration other;
        other.setId(14);
        other.setName(s("Gemaal Zuid"));
        other.setStationId("1014");
        page.store.setConfigStation(14, other);
    } else {
        StationRecord watched = station(plant.toLatin1().constData(), "Gemaal Noord", "Noord");
        watched.setProtocol(protocol);
        watched.setType(type);
        watched.setNodeNumber(node);
        watched.setStationPassword(password);
        page.store.setStation(s("12"), watched);
    }
    page.model()->stationsChanged();
    QCOMPARE(page.cell(6, M::RtuIdColumn), shown);

    // The rule dialog's Rtu field shows it the same way.
    QString inDialog;
    page.prompter.answerDialog([&inDialog](QDialog &dialog) {
        inDialog = dialog.findChild<QLineEdit *>(s("leRtu"))->text();
        return int(QDialog::Rejected);
    });
    page.page->itemDoubleClicked(page.table()->model()->index(5, M::ItemColumn));
    QCOMPARE(inDialog, shown);

    // Typed as it is shown, or as the bare plant number, it chooses the station.
    QTableView *table = page.table();
    page.page->show();
    page.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.page.get()));
    const auto typeRtuId = [&](const QString &text) {
        table->setCurrentIndex(table->model()->index(5, M::RtuIdColumn));
        table->setFocus();
        QVERIFY(typeKeys(text));
    };
    typeRtuId(s("1014"));
    QTRY_COMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Zuid"));
    typeRtuId(shown);
    QTRY_COMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Noord"));
    QCOMPARE(page.cell(6, M::RtuIdColumn), shown);
    typeRtuId(s("1014"));
    QTRY_COMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Zuid"));
    typeRtuId(plant);
    QTRY_COMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Noord"));
    QVERIFY(page.prompter.messages().isEmpty());
    QVERIFY(page.savesNothing());

    // A suffix no station has is refused by name, and the row keeps its station.
    typeRtuId(plant + s("/9"));
    QTRY_COMPARE(
        page.prompter.messages(),
        QStringList{s("RTU ID: no station has the RTU ID or plant number \"%1/9\"").arg(plant)});
    QCOMPARE(page.cell(6, M::RtuNameColumn), s("Gemaal Noord"));
}

void tst_BlokkeerWidget::aRefusedCellKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("xmlMode");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("shown");
    QTest::newRow("XML mode, RTU ID no station has")
        << true << int(M::RtuIdColumn) << s("9999")
        << s("RTU ID: no station has the RTU ID or plant number \"9999\"") << s("102")
        << s("Gemaal Zuid");
    QTest::newRow("record mode, block RTU ID no station has")
        << false << int(M::BlockRtuIdColumn) << s("77")
        << s("BLOCK RTU ID: no station has the RTU ID or plant number \"77\"") << s("1012")
        << s("Gemaal Noord");
    QTest::newRow("a separator in a text")
        << false << int(M::ReturnActColumn) << s("a;b") << s("RETURN ACT: it may not hold \";\"")
        << s("a b") << s("a b");
}

void tst_BlokkeerWidget::aRefusedCellKeepsWhatWasTyped()
{
    QFETCH(bool, xmlMode);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, mended);
    QFETCH(QString, shown);
    Fixture page(3, s(rule6), xmlMode);
    QTableView *table = page.table();
    QVERIFY(keytyping::open(*page.page));
    table->setCurrentIndex(table->model()->index(5, column));
    table->setFocus();
    // Tab leaves the cell for the next column, as a user moves on.
    QVERIFY(keytyping::type(typed + s("\t")));
    QTRY_COMPARE(page.prompter.messages(), QStringList{refusal});
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QCOMPARE(edit->text(), typed);
    QCOMPARE(edit->selectedText(), typed);
    QCOMPARE(table->currentIndex(), table->model()->index(5, column));
    // Typed over, the mended text is taken.
    QVERIFY(keytyping::type(mended));
    QVERIFY(keytyping::press(Qt::Key_Return));
    const int shownColumn = column == M::ReturnActColumn ? column : column + 1;
    QTRY_COMPARE(page.cell(6, shownColumn), shown);
}

void tst_BlokkeerWidget::saysWhyNoRuleIsAdded()
{
    // A rule accepted without a station would only look added.
    Fixture page;
    page.prompter.answerDialog(QDialog::Accepted);
    page.page->GearAddClicked();
    QCOMPARE(page.prompter.messages(),
             QStringList{s("Rule 1 was not added: it has no station. Choose the station the rule "
                           "watches.")});
    QCOMPARE(page.cell(1, M::RtuIdColumn), QString());
    QVERIFY(page.savesNothing());

    QStringList all;
    for (int id = 1; id <= 100; ++id)
        all << s("%1|12|0|0|0|0|0|0|0|BLOK|||||||||||||||||||||||").arg(id);
    Fixture full(3, all.join(QLatin1Char(';')));
    full.page->GearAddClicked();
    QCOMPARE(full.prompter.messages(),
             QStringList{s("No rule can be added: all 100 rules are in use. Empty the RTU ID of a "
                           "rule that is no longer needed to make room.")});
}

void tst_BlokkeerWidget::pastesAroundTheServerColumns()
{
    Fixture page;
    QTableView *table = page.table();
    const QAbstractItemModel *shown = table->model();
    // Rows 30 and 31, columns 7 to 9: the server's columns 8 and 9 take nothing.
    table->selectionModel()->select(QItemSelection(shown->index(29, 7), shown->index(30, 9)),
                                    QItemSelectionModel::Select);
    QApplication::clipboard()->setText(s("A1\tx\ty\nA2\tx\ty"));
    page.page->paste();
    QCOMPARE(page.cell(30, M::AlarmMrcColumn), s("A1"));
    QCOMPARE(page.cell(31, M::AlarmMrcColumn), s("A2"));
    QCOMPARE(page.cell(30, M::ActPasColumn), QString());
    QCOMPARE(page.cell(31, M::PhoneNumberColumn), QString());

    // A selection of another shape refuses with the size message.
    table->selectionModel()->select(QItemSelection(shown->index(40, 7), shown->index(42, 9)),
                                    QItemSelectionModel::Select);
    table->selectionModel()->clearSelection();
    table->selectionModel()->select(QItemSelection(shown->index(40, 7), shown->index(42, 9)),
                                    QItemSelectionModel::Select);
    page.page->paste();
    QCOMPARE(page.prompter.messages().last(),
             s("The information cannot be pasted because the copy and paste areas aren't the "
               "same size."));
    QCOMPARE(page.cell(41, M::AlarmMrcColumn), QString());

    page.page->del();
    table->selectionModel()->clearSelection();
    table->selectionModel()->select(shown->index(29, 7), QItemSelectionModel::Select);
    page.page->cut();
    QCOMPARE(QApplication::clipboard()->text(), s("A1"));
    QCOMPARE(page.cell(30, M::AlarmMrcColumn), QString());
}

void tst_BlokkeerWidget::survivesClosingWhileTheDialogRuns()
{
    Fixture page;
    page.prompter.answerDialog([&page](QDialog &) {
        page.page.reset();
        return int(QDialog::Accepted);
    });
    page.page->GearAddClicked();
    QVERIFY(!page.page);
}

void tst_BlokkeerWidget::aListWhileTheDialogRunsKeepsTheServersNewerValues()
{
    Fixture page;
    // While the dialog edits rule 6, the server's rules come: another window set its alarm.
    QString newer = s(rule6);
    newer.replace(s("|A7 |"), s("|A8 |"));
    page.prompter.answerDialog([&](QDialog &dialog) {
        page.page->responseBlokkeer(0, (s(rule5) + s(";") + newer).toLatin1());
        dialog.findChild<QLineEdit *>(s("leActDelay"))->setText(s("90"));
        return int(QDialog::Accepted);
    });
    page.page->itemDoubleClicked(page.table()->model()->index(5, M::ItemColumn));
    const QString sent = page.save().value(0);
    QVERIFY2(sent.startsWith(s("6|12|14|0|0|0|0|0|0|A8 |")) && sent.contains(s("|> 2||90|< 1|")),
             qPrintable(sent));
}

void tst_BlokkeerWidget::theLinkGoingEndsTheWaitForTheSavesAnswers()
{
    // The server confirmed the save, and the link went before the list it asks for came: the
    // rules saved are the server's, no unsent edits.
    Fixture page;
    QVERIFY(page.set(5, M::ActDelayColumn, s("90")));
    QCOMPARE(page.save().size(), 1);
    page.page->responseSaveBlokkeer(1);
    QVERIFY(page.main.dropLink());
    QVERIFY(!unsentedits::has(page.page.get()));
    QCOMPARE(page.page->rules().value(5).actDelay, s("90"));

    // Without a connection a save sends nothing and keeps every rule as it was, also one whose
    // station was emptied to remove it.
    QVERIFY(page.set(6, M::RtuIdColumn, s("")));
    page.page->applyButton();
    QVERIFY(page.main.events.contains(
        s("3|Nothing was sent: the connection to the server has ended.")));
    QVERIFY(page.page->rules().contains(6));
    QVERIFY(unsentedits::has(page.page.get()));
}

QTEST_MAIN(tst_BlokkeerWidget)
#include "tst_blokkeerwidget.moc"
