// Copyright (c) Vistrel developers
#include "roster/dutygroupproperties.h"

#include "data/grouphierarchy.h"
#include "data/userrecord.h"
#include "roster/dutygrouprecord.h"
#include "roster/notifytimes.h"

#include "formchildren.h"
#include "keytyping.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// Opens DutyGroupProperties on a group with awkward data and checks what it shows, which edits it
// takes or refuses, and what it writes back. Window holds the users, groups, texts and regions the
// dialog is opened with, and each test declares it before the dialog so that it outlives it. The
// tests reach the widgets by object name, act on them and read the outcome from the tables or from
// written(). Where the dialog asks something, a ScriptedPrompter is given the answer before the
// click that raises the question.
enum Column {
    UserColumn,
    AttemptsColumn,
    IntervalColumn,
    SmsColumn,
    TravelTextColumn,
    EmailColumn,
    WvkMobileColumn,
    VoiceColumn
};

// Makes a member of group 4, the group Window sets up. The defaults are those the dialog gives a
// newly added member: interval 5, one attempt, SMS. The interval comes before the attempts here,
// while memberRow() gives the attempts first: member(1, 10, 1, 7, 3, ...) is read back as {3, 7,
// ...}.
DutyGroupMember member(int entryId, int userId, int position, int interval = 5, int attempts = 1,
                       int channels = DutyGroupMember::Sms)
{
    DutyGroupMember member;
    member.entryId = entryId;
    member.userId = userId;
    member.groupId = 4;
    member.position = position;
    member.interval = interval;
    member.attempts = attempts;
    // Channels are bits combined with |, which gives an int, hence the cast to the field's
    // narrower type.
    member.channels = qint16(channels);
    return member;
}

/// What the roster window hands the dialog: users, duty groups, urgency names and regions.
struct Window
{
    Window()
    {
        const char *names[] = {"ahmed", "bakker", "claes", "dijk"};
        // Ids run from 10 for ahmed to 13 for dijk. The tests rely on this order, as the dialog
        // lists free users from the highest id down.
        for (int index = 0; index < 4; ++index) {
            UserRecord user;
            user.setId(10 + index);
            user.setName(QLatin1String(names[index]));
            users.insert(quint16(10 + index), user);
        }
        DutyGroupRecord north;
        north.id = 4;
        north.name = QStringLiteral("Noord");
        DutyGroupRecord south;
        south.id = 9;
        south.name = QStringLiteral("Zuid");
        // Keyed by the id as text. "Zuid" is there as the other group whose name must not be
        // taken.
        dutyGroups.insert(QStringLiteral("4"), north);
        dutyGroups.insert(QStringLiteral("9"), south);
        priorityTexts.insert(QStringLiteral("A"), QStringLiteral("High urgency (A)"));
        // B is given without a text of its own; loadsTheGroup() expects its box to read "B / 2".
        priorityTexts.insert(QStringLiteral("B"), QString());
        // Region 2 lies under region 1 and so shows as "Polders|Noord". There is no region 77
        // here, though the group below names one.
        hierarchy.load(QStringLiteral("1|Polders|1|0||||;2|Noord|1|1||||;3|Riolering|1|0||||"));

        group.id = 4;
        group.name = QStringLiteral("Noord");
        group.alarmCodes = {"A17", "p2"};
        group.colorText = QStringLiteral("0,128,255");
        group.urgencies = DutyGroupRecord::UrgencyA | DutyGroupRecord::UrgencyC;
        group.standBy = true;
        // Two regions that can be shown, 2 and 3, and two that cannot, 0 and 77, mixed so that a
        // write can be checked for what it keeps.
        group.regions = {2, 0, 77, 3};
        // Times are minutes since midnight: 480 is 8:00, and day 1 is Monday.
        group.notifyTimes.setStart(1, 480);
        // Positions as another client may have saved them: 1 twice, and a user we do not know.
        group.members.insert(
            1, member(1, 10, 1, 7, 3, DutyGroupMember::Email | DutyGroupMember::Voice));
        group.members.insert(2, member(2, 11, 0));
        group.members.insert(3, member(3, 12, 1));
        group.members.insert(4, member(4, 99, 2));
    }

    // A null record opens the dialog for a new group. The record is passed by pointer because
    // accepted notify times go straight into it, so it must live as long as the dialog.
    std::unique_ptr<DutyGroupProperties> open(DutyGroupRecord *record, bool editable = true)
    {
        return std::make_unique<DutyGroupProperties>(record, dutyGroups, users, priorityTexts,
                                                     hierarchy, editable);
    }

    QMap<quint16, UserRecord> users;
    QMap<QString, DutyGroupRecord> dutyGroups;
    QMap<QString, QString> priorityTexts;
    GroupHierarchy hierarchy;
    DutyGroupRecord group;
};

QTableWidget *members(const QDialog &dialog)
{
    return child<QTableWidget>(dialog, "twSelectedUsers");
}

// Needs an item in the given column of every row, since item() returns null for a cell that has
// none.
QStringList columnTexts(const QTableWidget *table, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column)->text());
    return texts;
}

QStringList listTexts(const QDialog &dialog)
{
    QStringList texts;
    const QListWidget *list = child<QListWidget>(dialog, "lwUsers");
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

/// The row's attempts, interval and the channel bits of its ticked cells.
QVector<int> memberRow(const QDialog &dialog, int row)
{
    const QTableWidget *table = members(dialog);
    int channels = 0;
    // Each column stands for one bit, counted from the SMS column: Email is two further, so it
    // gives 1 << 2 = 4, and Voice 1 << 4 = 16. This works only while the columns keep the order of
    // the channel bits.
    for (int column = SmsColumn; column <= VoiceColumn; ++column) {
        if (table->item(row, column)->checkState() == Qt::Checked)
            channels |= 1 << (column - SmsColumn);
    }
    return {table->item(row, AttemptsColumn)->text().toInt(),
            table->item(row, IntervalColumn)->text().toInt(), channels};
}

void selectMember(QDialog &dialog, int row)
{
    // The buttons that move and remove act on the table's current row, so this must come before a
    // click on them.
    members(dialog)->setCurrentCell(row, UserColumn);
}

DutyGroupRecord written(const DutyGroupProperties &dialog)
{
    // Starts from a blank record, so whatever the result holds beyond defaults was put there by
    // the dialog.
    DutyGroupRecord result;
    dialog.writeDutyGroup(result);
    return result;
}

} // namespace

class tst_DutyGroupProperties : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheGroup();
    void writesBackWhatItLoaded();
    void writesANewGroup();
    void movesMembers();
    void ordersMembers();
    void editsAttemptsAndIntervals();
    void editsCodesAndRegions();
    void checksTheName_data();
    void checksTheName();
    void setsColourAndNotifyTimes();
    void readOnlyCanOnlyBeCancelled();
    void returnNamesACodeNotYetAdded();
};

void tst_DutyGroupProperties::loadsTheGroup()
{
    Window window;
    const auto dialog = window.open(&window.group);
    QCOMPARE(child<QLineEdit>(*dialog, "leName")->text(), QStringLiteral("Noord"));
    QCOMPARE(columnTexts(child<QTableWidget>(*dialog, "twCodes")),
             (QStringList{QStringLiteral("A17"), QStringLiteral("p2")}));
    // The colour can be seen only in the button's style sheet, so its text is searched.
    QVERIFY(child<QPushButton>(*dialog, "pbColor")
                ->styleSheet()
                .contains(QLatin1String("rgb(0,128,255)")));
    QVERIFY(child<QCheckBox>(*dialog, "cbUrgA")->isChecked());
    QVERIFY(!child<QCheckBox>(*dialog, "cbUrgB")->isChecked());
    QVERIFY(child<QCheckBox>(*dialog, "cbUrgC")->isChecked());
    QVERIFY(!child<QCheckBox>(*dialog, "cbUrgD")->isChecked());
    // The dialog is not shown in this test, so isVisible() would be false for every box;
    // isVisibleTo() tells whether this one would appear along with the dialog.
    QVERIFY(!child<QCheckBox>(*dialog, "cbUrgH")->isVisibleTo(dialog.get()));
    QCOMPARE(child<QCheckBox>(*dialog, "cbUrgA")->text(), QStringLiteral("High urgency (A)"));
    QCOMPARE(child<QCheckBox>(*dialog, "cbUrgB")->text(), QStringLiteral("B / 2"));
    QVERIFY(child<QCheckBox>(*dialog, "cbStandBy")->isChecked());

    const QComboBox *areas = child<QComboBox>(*dialog, "cbArea");
    // One entry for each region of the hierarchy, with the full path as text and the id as data.
    QCOMPARE(areas->count(), 3);
    QCOMPARE(areas->itemText(1), QStringLiteral("Polders|Noord"));
    QCOMPARE(areas->itemData(1).toInt(), 2);
    // Region 77 is no longer in the hierarchy, 0 is no region.
    QCOMPARE(columnTexts(child<QTableWidget>(*dialog, "twRegions")),
             (QStringList{QStringLiteral("Polders|Noord"), QStringLiteral("Riolering")}));

    // Saved places 1, 0, 1 again and 2: the repeated one follows; an unknown user has no row.
    QCOMPARE(
        columnTexts(members(*dialog)),
        (QStringList{QStringLiteral("bakker"), QStringLiteral("ahmed"), QStringLiteral("claes")}));
    // Row 1 is ahmed: 3 attempts, interval 7.
    QCOMPARE(memberRow(*dialog, 1),
             (QVector<int>{3, 7, DutyGroupMember::Email | DutyGroupMember::Voice}));
    // Only users who are not members are offered, which leaves dijk.
    QCOMPARE(listTexts(*dialog), QStringList{QStringLiteral("dijk")});
    QCOMPARE(members(*dialog)->horizontalHeaderItem(WvkMobileColumn)->text(),
             QStringLiteral("WVK Mobile"));
    // The dialog's icons come with the roster area itself.
    QVERIFY(!dialog->windowIcon().pixmap(16, 16).isNull());
    // A pixmap is null when the icon's resource is missing, which would otherwise show only as an
    // empty button.
    for (const char *button : {"pbUp", "pbDown"})
        QVERIFY2(!child<QPushButton>(*dialog, button)->icon().pixmap(16, 16).isNull(), button);
}

void tst_DutyGroupProperties::writesBackWhatItLoaded()
{
    Window window;
    const auto dialog = window.open(&window.group);
    // Unchanged, the record goes back as it came: the member of a user the list does not hold,
    // the region no longer in the hierarchy and the places as saved stay.
    QCOMPARE(written(*dialog), window.group);

    // Reordered, the members take the places of the table; the hidden member stays.
    selectMember(*dialog, 1);
    click(*dialog, "pbUp");
    const DutyGroupRecord result = written(*dialog);
    QCOMPARE(result.members.keys(), (QList<int>{1, 2, 3, 4}));
    // Once the order changes, the visible members are numbered afresh from 0: ahmed 0, bakker 1,
    // claes 2. The hidden member is not renumbered and keeps its saved place 2, the same as claes.
    QCOMPARE(result.members.value(1).position, 0);
    QCOMPARE(result.members.value(2).position, 1);
    QCOMPARE(result.members.value(3).position, 2);
    QCOMPARE(result.members.value(4), window.group.members.value(4));
    QCOMPARE(result.members.value(1).attempts, 3);
    QCOMPARE(result.members.value(1).interval, 7);
    QCOMPARE(result.members.value(1).channels,
             qint16(DutyGroupMember::Email | DutyGroupMember::Voice));

    // Saved and opened again, the members keep that order.
    Window again;
    // Replaced before open(), because the dialog fills its table from the record it is given.
    again.group = result;
    const auto reopened = again.open(&again.group);
    QCOMPARE(columnTexts(members(*reopened)), columnTexts(members(*dialog)));
}

void tst_DutyGroupProperties::writesANewGroup()
{
    Window window;
    const auto dialog = window.open(nullptr);
    QVERIFY(child<QPushButton>(*dialog, "pbColor")
                ->styleSheet()
                .contains(QLatin1String("rgb(255,0,0)")));
    // Notify times are edited directly in the group's record, and a new group has none yet.
    QVERIFY(!child<QPushButton>(*dialog, "pbNotifyTimes")->isEnabled());
    // All four users are free, listed from id 13 down to 10.
    QCOMPARE(listTexts(*dialog), (QStringList{QStringLiteral("dijk"), QStringLiteral("claes"),
                                              QStringLiteral("bakker"), QStringLiteral("ahmed")}));
    // The blanks around the name must be gone in the written record.
    child<QLineEdit>(*dialog, "leName")->setText(QStringLiteral(" Oost "));
    click(*dialog, "pbAddAll");
    QVERIFY(listTexts(*dialog).isEmpty());

    DutyGroupRecord result;
    // Set before the write to show that the dialog leaves the notify times of the target alone
    // when it was opened without a record.
    result.notifyTimes.setEnd(2, 900);
    dialog->writeDutyGroup(result);
    QCOMPARE(result.id, -1);
    QCOMPARE(result.name, QStringLiteral("Oost"));
    QCOMPARE(result.colorText, QStringLiteral("255,0,0"));
    QCOMPARE(result.notifyTimes.end(2), 900);
    // New members get entry ids counting down from -1, which cannot clash with the positive ids of
    // saved ones. The map sorts by key, so -4, the last one added, comes first.
    QCOMPARE(result.members.keys(), (QList<int>{-4, -3, -2, -1}));
    const DutyGroupMember first = result.members.value(-1);
    // -1 is dijk, id 13, the top of the list, so "add all" keeps the list's order and gives him
    // place 0.
    QCOMPARE(first.userId, 13);
    // The group has no id yet, so its members carry the same -1 as the group.
    QCOMPARE(first.groupId, -1);
    QCOMPARE(first.position, 0);
    QCOMPARE(first.attempts, 1);
    QCOMPARE(first.interval, 5);
    QCOMPARE(first.channels, qint16(DutyGroupMember::Sms));
    QCOMPARE(result.members.value(-4).position, 3);
}

void tst_DutyGroupProperties::movesMembers()
{
    Window window;
    const auto dialog = window.open(&window.group);
    QListWidget *list = child<QListWidget>(*dialog, "lwUsers");

    list->setCurrentRow(0);
    // The added user goes to the end of the table and gets the default attempts, interval and
    // channel.
    click(*dialog, "pbAddOne");
    QCOMPARE(columnTexts(members(*dialog)).constLast(), QStringLiteral("dijk"));
    QCOMPARE(memberRow(*dialog, 3), (QVector<int>{1, 5, DutyGroupMember::Sms}));
    QVERIFY(listTexts(*dialog).isEmpty());
    // The list is empty by now, so nothing is added and nobody appears twice.
    click(*dialog, "pbAddAll");
    QCOMPARE(members(*dialog)->rowCount(), 4);

    // A member removed and added again comes back with the defaults.
    selectMember(*dialog, 1);
    click(*dialog, "pbRemoveOne");
    QCOMPARE(listTexts(*dialog), QStringList{QStringLiteral("ahmed")});
    // Emitting the signal runs the dialog's handler directly, so no window or mouse position is
    // needed.
    emit list->itemDoubleClicked(list->item(0));
    QCOMPARE(memberRow(*dialog, 3), (QVector<int>{1, 5, DutyGroupMember::Sms}));

    // Double-clicking a name removes the member; "all back" restores every user in order.
    emit members(*dialog)->itemDoubleClicked(members(*dialog)->item(0, UserColumn));
    QCOMPARE(listTexts(*dialog), QStringList{QStringLiteral("bakker")});
    click(*dialog, "pbRemoveAll");
    QCOMPARE(members(*dialog)->rowCount(), 0);
    QCOMPARE(listTexts(*dialog), (QStringList{QStringLiteral("dijk"), QStringLiteral("claes"),
                                              QStringLiteral("bakker"), QStringLiteral("ahmed")}));
}

void tst_DutyGroupProperties::ordersMembers()
{
    Window window;
    const auto dialog = window.open(&window.group);
    const QStringList loaded = columnTexts(members(*dialog));
    // The first row cannot go up nor the last one down; both clicks must leave the order as it
    // was.
    selectMember(*dialog, 0);
    click(*dialog, "pbUp");
    selectMember(*dialog, 2);
    click(*dialog, "pbDown");
    QCOMPARE(columnTexts(members(*dialog)), loaded);

    selectMember(*dialog, 1);
    click(*dialog, "pbUp");
    QCOMPARE(
        columnTexts(members(*dialog)),
        (QStringList{QStringLiteral("ahmed"), QStringLiteral("bakker"), QStringLiteral("claes")}));
    QCOMPARE(memberRow(*dialog, 0),
             (QVector<int>{3, 7, DutyGroupMember::Email | DutyGroupMember::Voice}));
    // The current cell follows the moved member but goes to the interval column, although the user
    // column was selected.
    QCOMPARE(members(*dialog)->currentRow(), 0);
    QCOMPARE(members(*dialog)->currentColumn(), int(IntervalColumn));
    // Two clicks without selecting again: ahmed goes from row 0 to 1 to 2 only because the current
    // row moves with him.
    click(*dialog, "pbDown");
    click(*dialog, "pbDown");
    QCOMPARE(columnTexts(members(*dialog)).constLast(), QStringLiteral("ahmed"));
    QCOMPARE(written(*dialog).members.value(1).position, 2);
}

void tst_DutyGroupProperties::editsAttemptsAndIntervals()
{
    ScriptedPrompter prompter;
    Window window;
    const auto dialog = window.open(&window.group);
    QTableWidget *table = members(*dialog);
    // Each answer serves one question, in order; once none is left, a question counts as
    // cancelled.
    prompter.answerInteger(4);
    emit table->itemDoubleClicked(table->item(1, AttemptsColumn));
    QCOMPARE(memberRow(*dialog, 1).at(0), 4);
    // The question's bounds keep attempts at 1 or more and intervals at 0 or more.
    prompter.answerInteger(-3);
    emit table->itemDoubleClicked(table->item(1, AttemptsColumn));
    prompter.answerInteger(-2);
    emit table->itemDoubleClicked(table->item(1, IntervalColumn));
    emit table->itemDoubleClicked(table->item(1, IntervalColumn)); // cancelled
    emit table->itemDoubleClicked(table->item(1, SmsColumn));
    // Two questions for attempts and two for intervals. The double-click on the SMS cell asks
    // nothing.
    QCOMPARE(prompter.questions().size(), 4);
    QCOMPARE(prompter.questions().at(0).title, QStringLiteral("Enter number of attempts"));
    QCOMPARE(prompter.questions().at(0).text, QStringLiteral("Attempts"));
    QCOMPARE(prompter.questions().at(2).title, QStringLiteral("Enter interval"));
    // -3 was raised to 1 attempt and -2 to interval 0, and the cancelled question left the
    // interval at 0.
    QCOMPARE(memberRow(*dialog, 1).mid(0, 2), (QVector<int>{1, 0}));
}

void tst_DutyGroupProperties::editsCodesAndRegions()
{
    ScriptedPrompter prompter;
    Window window;
    const auto dialog = window.open(&window.group);
    QTableWidget *codes = child<QTableWidget>(*dialog, "twCodes");
    QLineEdit *code = child<QLineEdit>(*dialog, "leAlarmCode");

    // "a17" is in the list already as "A17", since case does not count for codes, and an empty
    // field adds nothing. Only "B9" makes a new row.
    for (const char *text : {"a17", "", "B9"}) {
        code->setText(QLatin1String(text));
        click(*dialog, "pbAddCodes");
    }
    QCOMPARE(columnTexts(codes),
             (QStringList{QStringLiteral("A17"), QStringLiteral("p2"), QStringLiteral("B9")}));
    // Adding leaves the text in the field, which returnNamesACodeNotYetAdded() also depends on.
    QCOMPARE(code->text(), QStringLiteral("B9"));
    // A single forbidden character is enough to refuse the code; the message lists all four.
    code->setText(QStringLiteral("K#1"));
    click(*dialog, "pbAddCodes");
    QCOMPARE(codes->rowCount(), 3);
    QCOMPARE(prompter.messages(), QStringList{QStringLiteral(
                                      "An alarm code cannot hold \"$\", \"#\", \"|\" or \";\".")});
    // A click on the code itself removes nothing; only one in the second column takes the row out.
    emit codes->itemClicked(codes->item(0, 0));
    emit codes->itemClicked(codes->item(0, 1));
    QCOMPARE(columnTexts(codes), (QStringList{QStringLiteral("p2"), QStringLiteral("B9")}));

    QTableWidget *regions = child<QTableWidget>(*dialog, "twRegions");
    QComboBox *areas = child<QComboBox>(*dialog, "cbArea");
    // A region already in the table is not added twice.
    areas->setCurrentIndex(2); // Riolering, listed already
    click(*dialog, "pbAddRegion");
    areas->setCurrentIndex(0);
    click(*dialog, "pbAddRegion");
    QCOMPARE(columnTexts(regions),
             (QStringList{QStringLiteral("Polders|Noord"), QStringLiteral("Riolering"),
                          QStringLiteral("Polders")}));
    // The second column removes the row here too: row 1 is Riolering, region 3.
    emit regions->itemClicked(regions->item(1, 1));
    // Region 77, which the hierarchy no longer shows, cannot be removed here: it stays.
    QCOMPARE(written(*dialog).regions, (QVector<int>{2, 1, 77}));
}

void tst_DutyGroupProperties::checksTheName_data()
{
    QTest::addColumn<bool>("existing"); // group 4 "Noord", or a new one
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");    // changed in place in the table
    QTest::addColumn<QString>("message"); // empty: accepted

    const QString unique = QStringLiteral("Name should be unique");
    // Accepted because the group's own entry does not count as a clash; the blanks are cut off
    // before names are compared.
    QTest::newRow("own name with blanks around it") << true << "  Noord  "
                                                    << "A17" << QString();
    QTest::newRow("another group's name") << true << "Zuid"
                                          << "A17" << unique;
    // Names are compared with their case, unlike alarm codes, so "zuid" may stand beside "Zuid".
    QTest::newRow("another group's name in other case") << true << "zuid"
                                                        << "A17" << QString();
    QTest::newRow("blanks only") << true << "   "
                                 << "A17"
                                 << "Enter a name";
    // Group 4 exists with this name, and a new group has no entry of its own that could be
    // skipped.
    QTest::newRow("new group named like one") << false << "Noord"
                                              << "A17" << unique;
    QTest::newRow("new group, other case") << false << "NOORD"
                                           << "A17" << QString();
    QTest::newRow("a code changed to hold a separator")
        << true << "Noord"
        << "A;17"
        << "An alarm code cannot hold \"$\", \"#\", \"|\" or \";\".";
    // The group record has no escape and carries Latin-1: nothing is replaced unasked.
    QTest::newRow("a name with a separator") << true << "No$rd"
                                             << "A17"
                                             << "Name: it may not hold \"$\"";
    QTest::newRow("a name outside Latin-1")
        << false << QString::fromUtf8("\xc5\x81\xc3\xb3\x64\xc5\xba") << "A17"
        << QString::fromUtf8("Name: the character \"\xc5\x81\" cannot be sent (only Latin-1 "
                             "characters can)");
    QTest::newRow("a code of 300 characters")
        << true << "Noord" << QString(300, QLatin1Char('7'))
        << "AlarmCode: it may hold at most 255 characters";
}

void tst_DutyGroupProperties::checksTheName()
{
    QFETCH(bool, existing);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    Window window;
    // A group that is not in the window's map. It needs one alarm code, because the test rewrites
    // the cell in row 0 of the code table.
    DutyGroupRecord fresh;
    fresh.alarmCodes = {"A17"};
    const auto dialog = window.open(existing ? &window.group : &fresh);
    child<QLineEdit>(*dialog, "leName")->setText(name);
    // Changes the cell directly, past the check made when a code is added, so OK has to check the
    // table's codes again.
    child<QTableWidget>(*dialog, "twCodes")->item(0, 0)->setText(code);
    click(*dialog, "pbOk");
    if (message.isEmpty()) {
        QVERIFY(prompter.messages().isEmpty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(prompter.messages(), QStringList{message});
    QCOMPARE(prompter.questions().constFirst().title, QStringLiteral("Vistrel"));
    // Rejected is also the result of a dialog not yet finished, so this shows that OK did not
    // accept it.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void tst_DutyGroupProperties::setsColourAndNotifyTimes()
{
    ScriptedPrompter prompter;
    Window window;
    // Cleared first, so that Monday's start is the only time set.
    window.group.notifyTimes = NotifyTimesRecord();
    window.group.notifyTimes.setStart(1, 480);
    const auto dialog = window.open(&window.group);

    // One answer for two clicks, so the second question is cancelled.
    prompter.answerColor(QColor(1, 2, 3));
    click(*dialog, "pbColor");
    click(*dialog, "pbColor"); // cancelled: the colour stays
    QCOMPARE(written(*dialog).colorText, QStringLiteral("1,2,3"));

    int shownGroup = 0;
    // The function runs while the notify times dialog is open, and its return value becomes that
    // dialog's result. The cast to a reference throws if any other dialog was opened.
    prompter.answerDialog([&shownGroup](QDialog &opened) {
        auto &times = dynamic_cast<NotifyTimes &>(opened);
        shownGroup = times.notifyTimes().groupId();
        child<QTimeEdit>(times, "teMonStart")->setTime(QTime(7, 0));
        return int(QDialog::Accepted);
    });
    click(*dialog, "pbNotifyTimes");
    QCOMPARE(shownGroup, 4);
    // 7:00 is 7 * 60 = 420. It is in the caller's record at once, before OK is pressed in the
    // group's dialog.
    QCOMPARE(window.group.notifyTimes.start(1), 420);
    prompter.answerDialog([](QDialog &opened) {
        child<QTimeEdit>(opened, "teMonStart")->setTime(QTime(9, 0));
        return int(QDialog::Rejected);
    });
    click(*dialog, "pbNotifyTimes");
    // 9:00 would be 540; rejecting the dialog must discard it.
    QCOMPARE(window.group.notifyTimes.start(1), 420);
    QCOMPARE(written(*dialog).notifyTimes.start(1), 420);
}

void tst_DutyGroupProperties::readOnlyCanOnlyBeCancelled()
{
    ScriptedPrompter prompter;
    Window window;
    const auto dialog = window.open(&window.group, false);
    for (const char *name : {"pbUp", "pbDown", "pbAddOne", "pbRemoveOne", "pbAddAll", "pbRemoveAll",
                             "pbColor", "pbOk", "pbAddCodes", "pbAddRegion"})
        QVERIFY2(!child<QPushButton>(*dialog, name)->isEnabled(), name);
    // Disabled buttons do not stop a double-click on a name or a click in the code table, so the
    // handlers behind them must refuse as well.
    emit members(*dialog)->itemDoubleClicked(members(*dialog)->item(0, UserColumn));
    emit child<QTableWidget>(*dialog, "twCodes")
        ->itemClicked(child<QTableWidget>(*dialog, "twCodes")->item(0, 1));
    // Still three members and two codes: neither signal removed a row.
    QCOMPARE(members(*dialog)->rowCount(), 3);
    QCOMPARE(child<QTableWidget>(*dialog, "twCodes")->rowCount(), 2);

    // Starts as true, so the check below also fails if the dialog never opens and the function
    // never runs.
    bool notifyOkEnabled = true;
    prompter.answerDialog([&notifyOkEnabled](QDialog &opened) {
        notifyOkEnabled = child<QPushButton>(opened, "pbOk")->isEnabled();
        return int(QDialog::Rejected);
    });
    // This button stays usable on a read-only group, so the times can be looked at, but that
    // dialog's OK is disabled in turn.
    click(*dialog, "pbNotifyTimes");
    QVERIFY(!notifyOkEnabled);
    click(*dialog, "pbCancel");
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

/// A code typed and not added with "+", then Return: the dialog says so and stays open with the
/// code selected, instead of sending the group without it.
void tst_DutyGroupProperties::returnNamesACodeNotYetAdded()
{
    ScriptedPrompter prompter;
    Window window;
    const auto dialog = window.open(&window.group);
    // Key presses go to the widget with the focus, so the dialog has to be on screen first.
    QVERIFY(keytyping::open(*dialog));
    auto *code = child<QLineEdit>(*dialog, "leAlarmCode");
    QTest::mouseClick(code, Qt::LeftButton);
    QVERIFY(keytyping::type(QStringLiteral("P7")));
    // Return in the code field does not add the code; it presses OK, which is where the pending
    // text is noticed.
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(prompter.messages(),
             QStringList{QStringLiteral("AlarmCode: \"P7\" is not in the list yet: press Add or "
                                        "Change to take it, or clear the field")});
    QVERIFY(dialog->isVisible());
    // Focus and selection lead straight back to the code, so typing again would replace it.
    QCOMPARE(keytyping::focusedName(), QStringLiteral("leAlarmCode"));
    QCOMPARE(code->selectedText(), QStringLiteral("P7"));

    // Added, or a code listed already in another case, it goes.
    click(*dialog, "pbAddCodes");
    // Left in the field on purpose: it matches "A17" without regard to case, so it does not count
    // as pending.
    code->setText(QStringLiteral("a17"));
    // Puts the focus back into the field after the click on the add button, so that Return is
    // pressed there.
    QTest::mouseClick(code, Qt::LeftButton);
    QVERIFY(keytyping::press(Qt::Key_Return));
    // Still the one message from before, so the second Return raised none.
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // "P7" is at the end, and the "a17" left in the field added no second entry.
    QCOMPARE(written(*dialog).alarmCodes, (QList<QByteArray>{"A17", "p2", "P7"}));
}

QTEST_MAIN(tst_DutyGroupProperties)
#include "tst_dutygroupproperties.moc"
