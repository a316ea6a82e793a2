// Copyright (c) Vistrel developers
#include "users/advancedusersettings.h"
#include "users/useraccountdialogs.h"

#include "fieldwalk.h"
#include "indicatorpixels.h"
#include "keytyping.h"
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "adminlists.h"
#include "usersbench.h"
#include "widgetfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The type takes part in the lookup: a widget with the right object name that is no T is not found
// and stops the assertion. Asking for a plain QWidget therefore works for any widget, which the
// tests use where only the enabled or hidden state matters. The dialog keeps ownership of what is
// returned.
template<typename T>
T *field(const QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

// Drives the settings dialog through its named child widgets and judges it by the record it writes
// back. A case builds a UserRecord, constructs the dialog on it with the shared lists, checks what
// the widgets show, changes some of them, and passes a copy of the record through written(). The
// recurring rule is that a field nobody touched goes back exactly as stored, even where the form
// shows it differently. Cases that press OK while messages may appear put a ScriptedPrompter in
// place before the dialog, so the texts can be read back.
class tst_AdvancedUserSettings : public QObject
{
    Q_OBJECT

private slots:
    void showsAndWritesTheDefaultRecord();
    void readsAndWritesPreferences_data();
    void readsAndWritesPreferences();
    void offersTheTranslationsOfTheWorkingFolder_data();
    void offersTheTranslationsOfTheWorkingFolder();
    void serverKindChoosesTheContactFields();
    void restrictedModeStillWritesBack();
    void refusesWhatTheRecordWouldRefuse();
    void refusesEveryTypedFieldNamingIt();
    void okKeepsWhatTheFormCouldNotShow();
    void privilegeTableAndFollowAccountType();
    void groupMembershipAndType_data();
    void groupMembershipAndType();
    void takesTheMapPositionFromItsParent();
    void fitsTheScreenWithEveryTab();
    void choicesShowTheirCirclesBeforeOneIsPicked_data();
    void choicesShowTheirCirclesBeforeOneIsPicked();

private:
    // Qt Test runs all slots on one object of this class, so these lists are built once and
    // shared. The dialogs receive their addresses, so the lists have to outlive each dialog, which
    // they do as a member.
    AdminLists m_lists;
};

// Starts from a record with nothing set, so the shown values are the form's own defaults. The
// first written() proves that showing a default does not store it; the second proves that a change
// to one field leaves its neighbours alone.
void tst_AdvancedUserSettings::showsAndWritesTheDefaultRecord()
{
    const UserRecord user;
    AdvancedUserSettings dialog(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    QCOMPARE(field<QComboBox>(dialog, "cbLanguage")->currentText(), s("English"));
    for (const char *box : {"cbPosition1", "cbPosition2", "cbPosition3", "cbPosition4"})
        QCOMPARE(field<QComboBox>(dialog, box)->currentText(), s("None"));
    // The record stores the columns that are hidden while a ticked box stands for a visible one,
    // so a record that hides nothing shows all ten boxes ticked.
    for (const char *box :
         {"cbAlarmGroup", "cbAlarmID", "cbAlarmPriority", "cbAlarmSentTo", "cbEventGroup",
          "cbEventItem", "cbEventSubItem", "cbEventValue", "cbEventUser", "cbEventComment"})
        QVERIFY2(field<QCheckBox>(dialog, box)->isChecked(), box);
    QVERIFY(field<QRadioButton>(dialog, "rbOpenStatusPicture")->isChecked());
    QCOMPARE(field<QSpinBox>(dialog, "sbDefaultTrendDays")->value(), 1);
    QVERIFY(field<QPushButton>(dialog, "pbDRUserColor")->styleSheet().contains(s("rgb(0,0,0)")));

    // Untouched, the record goes back as it came: no colour, the system's language, no
    // privilege entries.
    QCOMPARE(written(dialog, user), user);

    // Changed, each field takes the form's codes.
    field<QComboBox>(dialog, "cbPosition2")->setCurrentText(s("Station link"));
    // Unticking hides the column: the box's code, 2, has to turn up in the hidden alarm columns,
    // while the untouched event columns stay empty.
    field<QCheckBox>(dialog, "cbAlarmGroup")->setChecked(false);
    field<QRadioButton>(dialog, "rbOpenReport")->setChecked(true);
    const UserRecord back = written(dialog, user);
    // "Station link" has code 3 and "None" code 0. Once one box has changed, all four places are
    // written, so the second box alone turns an empty text into 0|3|0|0.
    QCOMPARE(back.stationInfoPositions(), s("0|3|0|0"));
    QCOMPARE(back.hiddenAlarmColumns(), s("2"));
    QCOMPARE(back.hiddenEventColumns(), QString());
    QCOMPARE(back.defaultOpenAction(), 2);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside QMap<int, int>.
    QCOMPARE(back.privileges(), (QMap<int, int>{}));
}

// Each row names a kind of preference, the text stored in the record, what the form must show for
// it, what is then entered and what must come back. The kind selects the setter, the widgets and
// the getter in the test body, so a new kind needs a branch there in both chains.
void tst_AdvancedUserSettings::readsAndWritesPreferences_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: left as shown
    QTest::addColumn<QString>("result");

    // Untouched, the places stay as stored, not filled up to four.
    QTest::newRow("positions") << s("positions") << s("3|0|1")
                               << s("Station link,None,Station photo,None") << QString()
                               << s("3|0|1");
    // Untouched, a text the boxes show otherwise stays as stored.
    QTest::newRow("unknown position numbers")
        << s("positions") << s("9|x|5") << s("None,Station communication,None,None") << QString()
        << s("9|x|5");
    // The stored text is not used for this kind; the record starts with nothing hidden, so all
    // four codes show as ticked. The typed text lists the boxes that stay ticked: keeping 4 and 7
    // hides the other two, giving 2|6.
    QTest::newRow("alarm columns")
        << s("alarms") << QString() << s("2,4,6,7") << s("4,7") << s("2|6");
    // The blanks around 9 are ignored when reading, so the comment box, code 9, is unticked and
    // the other five stay ticked. 42 belongs to no box. Untouched, the text returns with its
    // blanks and its 42.
    QTest::newRow("event column") << s("events") << s(" 9 |42") << s("1,5,6,7,8") << QString()
                                  << s(" 9 |42");
    // Layers are stored with a bar between them and shown one to a line. A semicolon or bar typed
    // within a line becomes an underscore, so a;b|c turns into the single layer a_b_c and the line
    // break becomes the only separator.
    QTest::newRow("wms layers") << s("wms") << s("x|y") << s("x\ny") << s("a;b|c\nd")
                                << s("a_b_c|d");
    // Hexadecimal AA, BB and CC are 170, 187 and 204, the form in which the button's style sheet
    // holds the colour. The capitals must survive, although the form never shows the text itself.
    QTest::newRow("colour case") << s("colour") << s("#AABBCC") << s("rgb(170,187,204)")
                                 << QString() << s("#AABBCC");
    QTest::newRow("highest station")
        << s("maxStation") << s("1200") << s("1200") << QString() << s("1200");
    // Shown as the box's lowest, kept as stored while nobody changes it.
    QTest::newRow("lowest station 0") << s("minStation") << s("0") << s("1") << QString() << s("0");
    // The field shows and returns capitals whichever case was stored or set: menu appears as MENU,
    // and gemaal comes back as GEMAAL.
    QTest::newRow("auto-load") << s("autoload") << s("menu") << s("MENU") << s("gemaal")
                               << s("GEMAAL");
    // Here the shown and typed columns hold object names of radio buttons: code 2 checks the
    // report button, and checking the graph button instead gives code 1.
    QTest::newRow("open action") << s("openAction") << s("2") << s("rbOpenReport")
                                 << s("rbOpenGraph") << s("1");
}

// Runs one row in three steps: the stored text goes into the record through the setter of its
// kind, the dialog is built on that record, and the branch for the kind compares the widgets,
// makes the change if the row has one and reads the result back as text.
void tst_AdvancedUserSettings::readsAndWritesPreferences()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    // Starting from a complete stored user means that only the preference under test differs from
    // row to row. The setters must run before the dialog is constructed, since it is given the
    // record there.
    UserRecord user = storedUser();
    if (kind == QLatin1String("positions"))
        user.setStationInfoPositions(stored);
    else if (kind == QLatin1String("events"))
        user.setHiddenEventColumns(stored);
    else if (kind == QLatin1String("wms"))
        user.setWmsLayers(stored);
    else if (kind == QLatin1String("colour"))
        user.setDutyRosterColor(stored);
    else if (kind == QLatin1String("maxStation"))
        user.setStationRange(1, quint16(stored.toInt()));
    else if (kind == QLatin1String("minStation"))
        user.setStationRange(quint16(stored.toInt()), 999);
    else if (kind == QLatin1String("autoload"))
        user.setAutoLoadPicture(stored);
    else if (kind == QLatin1String("openAction"))
        user.setDefaultOpenAction(stored.toInt());

    AdvancedUserSettings dialog(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    const QList<QCheckBox *> alarmBoxes{
        field<QCheckBox>(dialog, "cbAlarmGroup"), field<QCheckBox>(dialog, "cbAlarmID"),
        field<QCheckBox>(dialog, "cbAlarmPriority"), field<QCheckBox>(dialog, "cbAlarmSentTo")};
    const QList<QCheckBox *> eventBoxes{
        field<QCheckBox>(dialog, "cbEventGroup"),   field<QCheckBox>(dialog, "cbEventItem"),
        field<QCheckBox>(dialog, "cbEventSubItem"), field<QCheckBox>(dialog, "cbEventValue"),
        field<QCheckBox>(dialog, "cbEventUser"),    field<QCheckBox>(dialog, "cbEventComment")};
    // The codes run parallel to the box lists above: position i in one belongs to position i in
    // the other. Reordering one list without the other would attribute a tick to the wrong column.
    const QList<int> alarmCodes{2, 4, 6, 7};
    const QList<int> eventCodes{1, 5, 6, 7, 8, 9};
    // Turns the ticked boxes into their codes in list order, so the result can be compared with
    // the shown column as one text, such as 2,4,6,7.
    auto ticked = [](const QList<QCheckBox *> &boxes, const QList<int> &codes) {
        QStringList numbers;
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes.at(i)->isChecked())
                numbers.append(QString::number(codes.at(i)));
        }
        return numbers.join(QLatin1Char(','));
    };
    // Sets each box both ways: it is ticked if its code is in the typed list and unticked
    // otherwise. Splitting the list first compares whole codes rather than parts of the text.
    auto tick = [&typed](const QList<QCheckBox *> &boxes, const QList<int> &codes) {
        const QStringList keep = typed.split(QLatin1Char(','));
        for (int i = 0; i < boxes.size(); ++i)
            boxes.at(i)->setChecked(keep.contains(QString::number(codes.at(i))));
    };

    // Numbers are converted to text in their branches so that one comparison at the end serves all
    // kinds.
    QString back;
    if (kind == QLatin1String("positions")) {
        QStringList texts;
        for (const char *box : {"cbPosition1", "cbPosition2", "cbPosition3", "cbPosition4"})
            texts.append(field<QComboBox>(dialog, box)->currentText());
        QCOMPARE(texts.join(QLatin1Char(',')), shown);
        back = written(dialog, user).stationInfoPositions();
    } else if (kind == QLatin1String("alarms")) {
        QCOMPARE(ticked(alarmBoxes, alarmCodes), shown);
        tick(alarmBoxes, alarmCodes);
        back = written(dialog, user).hiddenAlarmColumns();
    } else if (kind == QLatin1String("events")) {
        QCOMPARE(ticked(eventBoxes, eventCodes), shown);
        back = written(dialog, user).hiddenEventColumns();
    } else if (kind == QLatin1String("wms")) {
        QCOMPARE(field<QPlainTextEdit>(dialog, "teWMSLayers")->toPlainText(), shown);
        // Layers, alarm columns, the auto-load name and the open action are changed in their
        // branches without looking whether the typed column is empty, so their rows have to supply
        // a value.
        field<QPlainTextEdit>(dialog, "teWMSLayers")->setPlainText(typed);
        back = written(dialog, user).wmsLayers();
    } else if (kind == QLatin1String("colour")) {
        QVERIFY(field<QPushButton>(dialog, "pbDRUserColor")->styleSheet().contains(shown));
        back = written(dialog, user).dutyRosterColor();
    } else if (kind == QLatin1String("maxStation")) {
        QCOMPARE(field<QSpinBox>(dialog, "sbMaxStationRange")->text(), shown);
        back = QString::number(written(dialog, user).maxStation());
    } else if (kind == QLatin1String("minStation")) {
        QCOMPARE(field<QSpinBox>(dialog, "sbMinStationRange")->text(), shown);
        back = QString::number(written(dialog, user).minStation());
    } else if (kind == QLatin1String("autoload")) {
        QCOMPARE(field<QLineEdit>(dialog, "leAutoLoad")->text(), shown);
        field<QLineEdit>(dialog, "leAutoLoad")->setText(typed);
        back = written(dialog, user).autoLoadPicture();
    } else if (kind == QLatin1String("openAction")) {
        QVERIFY(field<QRadioButton>(dialog, qPrintable(shown))->isChecked());
        field<QRadioButton>(dialog, qPrintable(typed))->setChecked(true);
        back = QString::number(written(dialog, user).defaultOpenAction());
    }
    QCOMPARE(back, result);
}

// Rows vary the stored language code and the system locale. The selected column is what the box
// shows, which differs from the stored code when that is empty.
void tst_AdvancedUserSettings::offersTheTranslationsOfTheWorkingFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("added"); // an entry for a stored code the folder lacks
    QTest::newRow("system nl_NL") << QString() << s("nl_NL") << s("nl") << QString();
    // English is offered and selected although the folder holds no English translation file.
    QTest::newRow("system en_US") << QString() << s("en_US") << s("en") << QString();
    QTest::newRow("stored code") << s("de") << s("nl_NL") << s("de") << QString();
    // Kept: OK would otherwise make the user English without anyone choosing it.
    QTest::newRow("stored code without file") << s("fr") << s("nl_NL") << s("fr") << s("French=fr");
    // A code that names no language is offered with the code itself as its label.
    QTest::newRow("stored code of no language") << s("xq") << s("nl_NL") << s("xq") << s("xq=xq");
}

// Builds a working folder with files that should and should not count, constructs the dialog while
// that folder and the chosen locale are in force, and then compares the offered entries, the
// selected one and the written code.
void tst_AdvancedUserSettings::offersTheTranslationsOfTheWorkingFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, selected);
    QFETCH(QString, added);
    // Of the files created here only vistrel_nl.qm and vistrel_de.qm may give an entry. The others
    // have a suffix after the code, a code that is not accepted, or another prefix.
    QTemporaryDir folder;
    for (const char *name :
         {"vistrel_nl.qm", "vistrel_de.qm", "vistrel_nl_old.qm", "vistrel_xyz.qm", "other_fr.qm"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder.path()).mkdir(s("vistrel_it.qm"))); // a folder, no file
    const QString previous = QDir::currentPath();
    // The current folder and the default locale belong to the whole process. Both are set before
    // construction, when the dialog fills its language list, and changed back right after it. That
    // comes before the first comparison, because a failing one leaves the function at once and
    // would carry the settings into later tests.
    QDir::setCurrent(folder.path());
    QLocale::setDefault(QLocale(locale));
    UserRecord user = storedUser();
    user.setLanguage(stored);
    AdvancedUserSettings dialog(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    QLocale::setDefault(QLocale::c());
    QDir::setCurrent(previous);

    const QComboBox *languages = field<QComboBox>(dialog, "cbLanguage");
    QStringList offered;
    for (int i = 0; i < languages->count(); ++i)
        offered.append(languages->itemText(i) + QLatin1Char('=') +
                       languages->itemData(i).toString());
    QStringList expected{s("Dutch=nl"), s("English=en"), s("German=de")};
    if (!added.isEmpty())
        expected.append(added);
    // The box must list its entries in sorted order, an added one included: French=fr belongs
    // between English and German, while xq=xq comes last because small letters sort after
    // capitals.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(offered, expected);
    QCOMPARE(languages->currentData().toString(), selected);
    // An empty code is the system's language, whichever that is: it stays empty.
    QCOMPARE(written(dialog, user).language(), stored);
}

// Builds the dialog for both kinds on the same record, which holds a phone number and a paging
// type. Each kind hides the field for one of the two, and the hidden value must still come back
// unchanged.
void tst_AdvancedUserSettings::serverKindChoosesTheContactFields()
{
    UserRecord user = storedUser();
    user.setGsmNumber(s("0612345678"));
    user.setPagingType(2);
    for (const bool serverKind : {true, false}) {
        AdvancedUserSettings dialog(false, false, user, &m_lists.accountTypes, &m_lists.actions,
                                    &m_lists.groups, &m_lists.groupTypes, serverKind, nullptr);
        // The dialog is never shown, so isVisible() would be false for both kinds; isHidden()
        // tells which widgets were hidden on their own account.
        QCOMPARE(field<QLineEdit>(dialog, "leGSMNumber")->isHidden(), !serverKind);
        QCOMPARE(field<QSpinBox>(dialog, "sbRetries")->isHidden(), serverKind);
        QCOMPARE(field<QRadioButton>(dialog, "rbSMS")->isHidden(), serverKind);
        // The map layers are hidden for both kinds here, because the second constructor argument
        // is false in this test.
        QVERIFY(field<QWidget>(dialog, "wmsGroupBox")->isHidden());
        const UserRecord back = written(dialog, user);
        QCOMPARE(back.gsmNumber(), s("0612345678"));
        QCOMPARE(back.pagingType(), 2);
    }
}

// The first constructor argument switches the restricted mode on. Fields and tabs are locked, but
// the first name can still be changed and OK still accepts, and the locked values must come back
// as stored rather than as blanks or defaults.
void tst_AdvancedUserSettings::restrictedModeStillWritesBack()
{
    UserRecord user = storedUser();
    user.setUserLevel(3);
    user.setAutoLogOffMinutes(5);
    user.addGroupReferences({s("8")});
    ScriptedPrompter prompter;
    AdvancedUserSettings dialog(true, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    for (const char *name :
         {"sbUserLevel", "sbMaxInactiveInterval", "sbMinStationRange", "sbRetries"})
        QVERIFY(!field<QWidget>(dialog, name)->isEnabled());
    const auto *tabs = field<QTabWidget>(dialog, "tabWidget");
    QVERIFY(!tabs->isTabEnabled(1) && !tabs->isTabEnabled(3) && !tabs->isTabEnabled(4));
    QVERIFY(tabs->isTabEnabled(2));
    // If this button worked, actions 5 and 21 would gain level 3; the privileges compared at the
    // end still hold action 1 alone.
    field<QPushButton>(dialog, "pbSelectAllRW")->click(); // not connected
    field<QPushButton>(dialog, "pbDRUserColor")->click();
    QVERIFY(prompter.questions().isEmpty());
    field<QLineEdit>(dialog, "leFirstName")->setText(s("Jan"));
    field<QPushButton>(dialog, "pbOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const UserRecord back = written(dialog, user);
    QCOMPARE(back.firstName(), s("Jan"));
    QCOMPARE(back.userLevel(), 3);
    QCOMPARE(back.autoLogOffMinutes(), 5);
    QCOMPARE(back.area(), 8);
    QCOMPARE(back.groupReferences(), QStringList{s("8")});
    QCOMPARE(back.privileges(), (QMap<int, int>{{1, 3}}));
}

// A semicolon in the next person's name must stop OK with a single message, and the typed text
// must stay in the field for correction.
void tst_AdvancedUserSettings::refusesWhatTheRecordWouldRefuse()
{
    ScriptedPrompter prompter;
    AdvancedUserSettings dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    field<QLineEdit>(dialog, "leNextName")->setText(s("Piet;Klaas"));
    field<QPushButton>(dialog, "pbOk")->click();
    // A QDialog's result is Rejected from the start, so this line alone does not show a refusal;
    // the message recorded by the prompter does.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter.questions().size(), 1);
    QCOMPARE(prompter.questions().first().title, s("User settings"));
    QVERIFY(prompter.messages().first().startsWith(s("Error in user settings\n")));
    QVERIFY(prompter.messages().first().contains(s("Invalid character in next person name\n")));
    QCOMPARE(field<QLineEdit>(dialog, "leNextName")->text(), s("Piet;Klaas"));
}

// Hands the dialog's own table of typed fields to the field walker, with three callbacks: press
// OK, fetch the message, and tell whether the dialog was refused. After that, valid entries have
// to pass in the same dialog.
void tst_AdvancedUserSettings::refusesEveryTypedFieldNamingIt()
{
    ScriptedPrompter prompter;
    AdvancedUserSettings dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    const QVector<fieldtable::Field> fields = dialog.typedFields();
    // Pins the size of the table, so a typed field that is added or dropped has to be accounted
    // for here.
    QCOMPARE(fields.size(), 23);
    int walked = 0;
    const QString fault = fieldwalk::walk(
        fields,
        [&] {
            // Clearing before each press makes the first message belong to this press; value(0)
            // gives an empty text when there was none, where first() would fail on an empty list.
            prompter.clear();
            field<QPushButton>(dialog, "pbOk")->click();
        },
        [&] { return prompter.messages().value(0); },
        [&] { return dialog.result() == QDialog::Rejected; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // A walk that tried no field would find no fault either, so the count has to be checked as
    // well.
    QVERIFY(walked > 0);
    // A coordinate that is no number went as 0 before; a good one of each kind still goes.
    field<QLineEdit>(dialog, "leLatitude")->setText(s("-33.75"));
    field<QLineEdit>(dialog, "leFirstName")->setText(s("Jan"));
    prompter.clear();
    field<QPushButton>(dialog, "pbOk")->click();
    QCOMPARE(prompter.messages(), QStringList());
    // Acceptance here also shows that the walk left no unacceptable text behind in any field, as
    // the same dialog is used.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const UserRecord back = written(dialog, storedUser());
    QCOMPARE(back.latitude(), -33.75);
    QCOMPARE(back.firstName(), s("Jan"));
}

// Loads values the form can only show altered or would not accept if typed, and presses OK without
// touching anything. Checks on OK and writing back must both look at what changed, not at what the
// widgets hold.
void tst_AdvancedUserSettings::okKeepsWhatTheFormCouldNotShow()
{
    // Beyond the boxes' ranges and the six decimals the form shows.
    UserRecord user = storedUser();
    // With six decimals this shows as 52.123457; reading the field back would replace the stored
    // value with the rounded one.
    user.setLatitude(52.123456789);
    user.setLongitude(4.987654321);
    // A spin box clamps a value to its range, so for this and the next three fields reading the
    // box would store its limit instead of the stored number.
    user.setZoomLevel(99);
    user.setUserLevel(5000);
    user.setAutoLogOffMinutes(-3);
    user.setDefaultTrendDays(0);
    // Stored values OK would refuse if typed: a name longer than one may type, a language
    // code of no language.
    const QString longName(fieldtable::longestText + 1, QLatin1Char('x'));
    user.setFirstName(longName);
    user.setLanguage(s("xq"));
    ScriptedPrompter prompter;
    AdvancedUserSettings dialog(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    field<QPushButton>(dialog, "pbOk")->click();
    QCOMPARE(prompter.messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(written(dialog, user).firstName(), longName);
    const UserRecord back = written(dialog, user);
    QCOMPARE(back.latitude(), 52.123456789);
    QCOMPARE(back.longitude(), 4.987654321);
    QCOMPARE(back.zoomLevel(), 99);
    QCOMPARE(back.userLevel(), 5000);
    QCOMPARE(back.autoLogOffMinutes(), -3);
    QCOMPARE(back.defaultTrendDays(), 0);
    // What the operator changes is written.
    field<QSpinBox>(dialog, "sbZoomLevel")->setValue(3);
    field<QLineEdit>(dialog, "leLatitude")->setText(s("51.5"));
    const UserRecord changed = written(dialog, user);
    QCOMPARE(changed.zoomLevel(), 3);
    QCOMPARE(changed.latitude(), 51.5);
}

// Follows the table through its buttons. A level is two bits, 1 for reading and 2 for writing, so
// 3 is both. The dialog starts with action 1 at level 3 and actions 5 and 21 at 0, and each step
// works on the rows the previous step left.
void tst_AdvancedUserSettings::privilegeTableAndFollowAccountType()
{
    AdvancedUserSettings dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    // Writes into a fresh stored user on each call, so a result reflects only the current rows and
    // not what an earlier call wrote.
    auto levels = [&dialog] { return written(dialog, storedUser()).privileges(); };
    // A row left at the level it showed writes nothing: an absent privilege stays absent.
    QCOMPARE(levels(), (QMap<int, int>{{1, 3}}));
    // The toggle flips the read bit row by row instead of setting all rows alike: 3 becomes 2, and
    // 0 becomes 1.
    field<QPushButton>(dialog, "pbToggleAllRead")->click();
    QCOMPARE(levels(), (QMap<int, int>{{1, 2}, {5, 1}, {21, 1}}));
    // The second read toggle restores 3, 0, 0. Flipping the write bit from there gives 1, 2, 2.
    field<QPushButton>(dialog, "pbToggleAllRead")->click();
    field<QPushButton>(dialog, "pbToggleAllWrite")->click();
    QCOMPARE(levels(), (QMap<int, int>{{1, 1}, {5, 2}, {21, 2}}));
    field<QPushButton>(dialog, "pbSelectAllRW")->click();
    QCOMPARE(levels(), (QMap<int, int>{{1, 3}, {5, 3}, {21, 3}}));

    // Account type 4 holds privilege 5 at level 2 only.
    field<QCheckBox>(dialog, "cbFollowAccountType")->click();
    QCOMPARE(levels(), (QMap<int, int>{{1, 0}, {5, 2}}));
    // Action 5 drops to 0, the level it showed at the start, and disappears from the result, while
    // action 1 remains as an explicit 0.
    field<QPushButton>(dialog, "pbDeselectAllRW")->click();
    field<QCheckBox>(dialog, "cbFollowAccountType")->click(); // unticking changes no row
    QCOMPARE(levels(), (QMap<int, int>{{1, 0}}));
    QVERIFY(!written(dialog, storedUser()).followAccountType());
}

// The buttons stand in the order of the type numbers, so index 0 is Ops 3, index 1 is Ops 6 and
// index 2 is Other 8. As two types share a name, the rows fix which number a chosen name stands
// for.
void tst_AdvancedUserSettings::groupMembershipAndType_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("checkType"); // the radio button's index, or empty
    QTest::addColumn<int>("storedArea");
    // Types: Ops 3, Ops 6, Other 8.
    QTest::newRow("own type stays") << 8 << QString() << 8;
    QTest::newRow("another type") << 8 << s("1") << 3; // the lower of the two "Ops"
    // Checking the Ops button of type 3 must not move a user of type 6, since the name stays the
    // same.
    QTest::newRow("current type already has the name") << 6 << s("0") << 6;
    QTest::newRow("area names no type") << 42 << QString() << 42;
    QTest::newRow("area names no type, one chosen") << 42 << s("2") << 8;
}

// Covers the two halves of the group page in one dialog: the type chosen by radio button and the
// membership chosen in the list. Both are written after an accepted OK.
void tst_AdvancedUserSettings::groupMembershipAndType()
{
    QFETCH(int, area);
    QFETCH(QString, checkType);
    QFETCH(int, storedArea);
    UserRecord user = storedUser();
    user.setArea(area);
    user.addGroupReferences({s("8"), s("77")});
    AdvancedUserSettings dialog(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    QWidget *types = field<QWidget>(dialog, "groupTypes");
    const QList<QRadioButton *> buttons = types->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 3);
    const auto *groups = field<QListWidget>(dialog, "lwGroupList");
    // The list follows the map's ascending keys: item 0 is group 5, which the user is not in, and
    // item 1 is group 8, which the user is in.
    QCOMPARE(groups->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(groups->item(1)->checkState(), Qt::Checked);
    if (!checkType.isEmpty())
        buttons.at(checkType.toInt())->setChecked(true);
    // Ticks group 5 as well. Its reference has to be added behind the existing ones, leaving 8 and
    // 77 in their order.
    field<QPushButton>(dialog, "pbSelectAll")->click();
    field<QPushButton>(dialog, "pbOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const UserRecord back = written(dialog, user);
    QCOMPARE(back.area(), storedArea);
    // Reference 77 names no group the list shows: it stays.
    QCOMPARE(back.groupReferences(), (QStringList{s("8"), s("77"), s("5")}));
}

void tst_AdvancedUserSettings::takesTheMapPositionFromItsParent()
{
    // The host must be declared before the dialog. Locals are destroyed in reverse order, so the
    // dialog goes first; a parent that went first would delete a child living on the stack.
    UserAdminHost host;
    AdvancedUserSettings dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, &host);
    field<QPushButton>(dialog, "pbUseCurrentCoords")->click();
    // Coordinates appear with six decimals even when fewer are needed, so 52.5 reads 52.500000 and
    // still parses back to exactly 52.5.
    QCOMPARE(field<QLineEdit>(dialog, "leLatitude")->text(), s("52.500000"));
    QCOMPARE(field<QLineEdit>(dialog, "leLongitude")->text(), s("4.250000"));
    QCOMPARE(field<QSpinBox>(dialog, "sbZoomLevel")->value(), 17);
    const UserRecord back = written(dialog, storedUser());
    QCOMPARE(back.latitude(), 52.5);
    QCOMPARE(back.zoomLevel(), 17);
}

// Needs a window that is really shown, because layouts and text widths are only settled then. Each
// tab is checked for cut-off texts, and the dialog as a whole for its size.
void tst_AdvancedUserSettings::fitsTheScreenWithEveryTab()
{
    AdvancedUserSettings dialog(false, true, storedUser(), &m_lists.accountTypes, &m_lists.actions,
                                &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = field<QTabWidget>(dialog, "tabWidget");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Lets the page that has just become current be laid out and painted before its picture is
        // taken and its texts are measured.
        QCoreApplication::processEvents();
        widgetfit::keepPicture(dialog, QStringLiteral("advancedusersettings-%1").arg(tab));
        QCOMPARE(widgetfit::cutTexts(dialog), QStringList());
    }
    // OK and Cancel stay on the screen.
    QVERIFY2(widgetfit::fitsWorkArea(dialog.size()),
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
    // The minimum counts too: a window cannot be made smaller than its layout's minimum, so a
    // larger one could not be fitted by resizing.
    QVERIFY(widgetfit::fitsWorkArea(dialog.minimumSizeHint()));
}

// The counts follow from the fixtures: three paging buttons with none checked, three group types
// of which the user's own is checked, and two account types added in the test with neither
// checked.
void tst_AdvancedUserSettings::choicesShowTheirCirclesBeforeOneIsPicked_data()
{
    QTest::addColumn<QString>("choices");
    QTest::addColumn<int>("count"); // how many stand unchecked
    QTest::newRow("paging types, none picked") << s("paging") << 3;
    QTest::newRow("group types, besides the picked one") << s("group types") << 2;
    QTest::newRow("account types, none picked") << s("account types") << 2;
}

// Collects the unchecked radio buttons of one group in an opened window and asks whether any of
// them lacks a drawn indicator. Only the window the row needs is opened.
void tst_AdvancedUserSettings::choicesShowTheirCirclesBeforeOneIsPicked()
{
    QFETCH(QString, choices);
    QFETCH(int, count);
    const UserRecord user = storedUser(); // no paging type; group type "Other"
    AdvancedUserSettings settings(false, true, user, &m_lists.accountTypes, &m_lists.actions,
                                  &m_lists.groups, &m_lists.groupTypes, false, nullptr);
    ChangeUserAccountType accountType;
    accountType.addAccountType(1, s("Administrator"), s("Everything"));
    accountType.addAccountType(2, s("User"), s("Daily work"));
    accountType.laUsername->setText(s("jan"));
    QList<QAbstractButton *> unchecked;
    if (choices == QLatin1String("account types")) {
        QVERIFY(keytyping::open(accountType));
        for (QRadioButton *button : accountType.findChildren<QRadioButton *>())
            unchecked << button;
    } else if (choices == QLatin1String("paging")) {
        QVERIFY(keytyping::open(settings));
        for (const char *paging : {"rbSMS", "rbSemascript", "rbTraveltext"})
            unchecked << field<QRadioButton>(settings, paging);
    } else {
        QVERIFY(keytyping::open(settings));
        // Widgets on a tab that is not current are not on the screen, so the group page has to
        // come to the front before its buttons can be examined.
        field<QTabWidget>(settings, "tabWidget")
            ->setCurrentWidget(field<QWidget>(settings, "GroupMembership"));
        for (QRadioButton *type :
             field<QWidget>(settings, "groupTypes")->findChildren<QRadioButton *>()) {
            if (!type->isChecked())
                unchecked << type;
        }
    }
    // Checked before the pixels, because an empty or short list would let the drawing check pass
    // without having looked at the buttons.
    QCOMPARE(unchecked.size(), count);
    QCOMPARE(indicatorpixels::undrawn(unchecked), QString());
}

// Supplies main() with a QApplication, which widgets require. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_AdvancedUserSettings)
#include "tst_advancedusersettings.moc"
