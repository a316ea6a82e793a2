// Copyright (c) Vistrel developers
#include "data/dbmemory.h"
#include "fieldwalk.h"
#include "keytyping.h"
#include "scriptedprompter.h"
#include "trend/colorstylesheet.h"
#include "trend/fixedvaluetrend.h"
#include "trend/gmtrendsettings.h"
#include "testtext.h"
#include "trendstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

namespace {

// Finds a widget of the dialog by object name and class; the right name with the wrong T finds
// nothing either. The assertion stops a debug build at the wrong name, before a null pointer is
// used further on.
template<typename T>
T *part(const QDialog &dialog, const QString &name)
{
    T *widget = dialog.findChild<T *>(name);
    Q_ASSERT_X(widget, "part", qPrintable(name));
    return widget;
}

// Spares the tests the conversion of plain literals. The explicit s(name) selects the QString
// overload, so this one does not call itself.
template<typename T>
T *part(const QDialog &dialog, const char *name)
{
    return part<T>(dialog, s(name));
}

// Keeps the order of the box, so a comparison with the result checks the sorting as well as the
// texts.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

using trendstation::addStation;

// Returns the first curve with this number, or null, which the tests read as "that page gave no
// curve". The vector keeps ownership, so the pointer is good only until the vector is reassigned
// or destroyed.
const Trend *byNumber(const std::vector<std::unique_ptr<Trend>> &curves, int number)
{
    for (const auto &curve : curves) {
        if (curve->nr == number)
            return curve.get();
    }
    return nullptr;
}

} // namespace

// Tests the trend settings dialog through its widgets: a test opens it on station 12, types or
// clicks in widgets found by object name, and reads the outcome from createTrends(). Curves are
// recognised by number: 1 to 8 are the trend pages, 9 and 10 are Helpline 1 and Helpline 2.
// Messages and colour questions end up in the scripted prompter instead of on the screen.
class tst_GMTrendSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formHasItsPagesAndDefaults();
    void listsTheStationsTrendsAndMetaTags();
    void showsTheCurrentCurves();
    void createsTheCurvesOfTheForm();
    void anUntouchedPageGivesBackItsCurveWhole();
    void helpLinesFollowATrendsRange();
    void metaTagValueComesFromTheBrackets();
    void colourComesFromThePrompter();
    void refusesASeparatorInADescription();
    void refusesNumbersThatWouldBeDrawnAsZero();
    void withoutStationOnlyFreeValuesGiveCurves();
    // Qt Test runs the function once for each row of the _data slot with the same name, with
    // init() and cleanup() around each row.
    void keepsTheNumberItsCheckRead_data();
    void keepsTheNumberItsCheckRead();
    void aNumberThatReadsTwoWaysIsRefusedByName();
    void daysStayWithinOneToThirtyOne_data();
    void daysStayWithinOneToThirtyOne();

private:
    std::unique_ptr<GMTrendSettings> openDialog(const QList<Trend *> &current = {});

    std::unique_ptr<DBMemory> m_store;
    // The dialog is not given this object, yet its messages and colour questions arrive here, so
    // init() creates it before a test opens a dialog.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    // Owns the curves whose raw pointers the tests hand to openDialog().
    std::vector<std::unique_ptr<Trend>> m_current;
};

// Sends the standard paths to Qt's test locations, so a run does not touch the user's own files.
void tst_GMTrendSettings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Builds everything anew before each test, because tests change these curves: one gives the flow
// another range and an automatic scale, for instance.
void tst_GMTrendSettings::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_store = std::make_unique<DBMemory>();
    addStation(*m_store);

    // The graph now shown: the flow on page 1, a curve of another station on page 2, a meta
    // tag entry on page 3, a typed help line that follows trend 1, and a meta tag help line.
    m_current.clear();
    auto flow = std::make_unique<Trend>(s("F12"), s("12"), 1, s("Flow"), 0.0F, 500.0F,
                                        QColor(0, 0, 255), false, true, QString());
    flow->showRight = true;
    m_current.push_back(std::move(flow));
    // Station 99 is not the station the dialog opens on, so page 2 cannot show this curve.
    m_current.push_back(std::make_unique<Trend>(s("X99"), s("99"), 2, s("Other"), 0.0F, 1.0F,
                                                QColor(Qt::red), false, false, QString()));
    m_current.push_back(std::make_unique<Trend>(s("ALARM"), s("12"), 3, QString(), 0.0F, 1.0F,
                                                QColor(Qt::red), false, false, QString()));
    // The line's own range of 0 to 1 differs on purpose from the 0 to 500 of trend 1 that it
    // follows, so a test can tell which of the two was used. The colour is invalid.
    auto limit = std::make_unique<FixedValueTrend>(1.5F, 9, 0.0F, 1.0F, QColor(), false, QString());
    limit->setDescription(s("Limit"));
    limit->followLine = 1;
    m_current.push_back(std::move(limit));
    // The references make this a meta tag line rather than a typed one: ALARM of station 12, with
    // the value 1.8 and a range of its own.
    auto alarm =
        std::make_unique<FixedValueTrend>(1.8F, 10, 0.5F, 2.25F, QColor(1, 2, 3), false, QString());
    alarm->setTrendRef(s("ALARM"));
    alarm->setLokRef(s("12"));
    m_current.push_back(std::move(alarm));
    // Number 11 lies past the last page, 10, so the dialog has no place for this curve and does
    // not give it back.
    m_current.push_back(std::make_unique<Trend>(s("L12"), s("12"), 11, QString(), 0.0F, 1.0F,
                                                QColor(Qt::red), false, false, QString()));
}

void tst_GMTrendSettings::cleanup()
{
    m_current.clear();
    m_store.reset();
    m_prompter.reset();
}

// Opens station 12 with 3 days; without an argument there are no current curves and the pages show
// their defaults.
std::unique_ptr<GMTrendSettings> tst_GMTrendSettings::openDialog(const QList<Trend *> &current)
{
    return std::make_unique<GMTrendSettings>(m_store.get(), 12, current, 3);
}

void tst_GMTrendSettings::formHasItsPagesAndDefaults()
{
    const auto dialog = openDialog();
    const auto *tabs = part<QTabWidget>(*dialog, "tabWidget");
    QStringList titles;
    // Object names do not follow the order on screen: Trend 5 is tab_10 and Trend 8 is tab_7.
    // Joining name and title pins down which page stands where.
    for (int i = 0; i < tabs->count(); ++i)
        titles.append(tabs->widget(i)->objectName() + QLatin1Char('=') + tabs->tabText(i));
    QCOMPARE(titles, (QStringList{s("tab=Trend 1"), s("tab_2=Trend 2"), s("tab_3=Trend 3"),
                                  s("tab_4=Trend 4"), s("tab_10=Trend 5"), s("tab_9=Trend 6"),
                                  s("tab_8=Trend 7"), s("tab_7=Trend 8"), s("tab_5=Helpline 1"),
                                  s("tab_6=Helpline 2")}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(dialog->windowTitle(), s("Trend settings"));

    // In page order: trend n has defaults[n - 1], so trend 3 starts blue.
    const QColor defaults[] = {QColor(255, 0, 0),   QColor(0, 255, 0),    QColor(0, 0, 255),
                               QColor(255, 0, 255), QColor(255, 255, 0),  QColor(0, 255, 255),
                               QColor(0, 0, 0),     QColor(128, 128, 128)};
    for (int n = 1; n <= 8; ++n) {
        const QString name = QStringLiteral("pbColor%1").arg(n);
        QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, name)->styleSheet()),
                 defaults[n - 1]);
        QVERIFY(!part<QCheckBox>(*dialog, QStringLiteral("cbShowYAxis%1").arg(n))->isChecked());
    }
    for (const char *helpLine : {"H1", "H2"}) {
        // The widgets of a help line share a base name and end in H1 or H2, so "leValue" becomes
        // "leValueH1".
        const auto name = [helpLine](const char *widget) { return s(widget) + s(helpLine); };
        QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, name("pbColor"))->styleSheet()),
                 QColor(Qt::black));
        QVERIFY(part<QRadioButton>(*dialog, name("rbFreeValue"))->isChecked());
        QVERIFY(part<QRadioButton>(*dialog, name("rbRange"))->isChecked());
        QVERIFY(part<QLineEdit>(*dialog, name("leValue"))->isEnabled());
        QVERIFY(!part<QComboBox>(*dialog, name("cbValue"))->isEnabled());
        const auto *follow = part<QComboBox>(*dialog, name("cbFollowLine"));
        QVERIFY(!follow->isEnabled());
        // The empty item comes first, so the index of an item equals the number of the trend it
        // follows, and 0 means none.
        QCOMPARE(itemTexts(follow), (QStringList{QString(), s("1"), s("2"), s("3"), s("4"), s("5"),
                                                 s("6"), s("7"), s("8")}));
    }
    QCOMPARE(dialog->numberOfDays(), 3);
}

void tst_GMTrendSettings::listsTheStationsTrendsAndMetaTags()
{
    const auto dialog = openDialog();
    const auto *trends = part<QComboBox>(*dialog, "cbTrend5");
    // The store holds Level, Flow and Pump 1 in that order; the box sorts them by name behind an
    // empty item. The three entries with a seventh field are left out, as they are meta tags.
    QCOMPARE(itemTexts(trends), (QStringList{QString(), s("Flow"), s("Level"), s("Pump 1")}));
    // The item data carries the trend's reference, which is what a curve stores; the text is only
    // the name.
    QCOMPARE(trends->itemData(2).toString(), s("L12"));
    QCOMPARE(trends->currentIndex(), 0);
    QVERIFY(!trends->isEditable());
    const auto *metaTags = part<QComboBox>(*dialog, "cbValueH2");
    // The brackets hold the seventh field exactly as stored, so 1.80 keeps its zero. The entry
    // HIGH has no name and shows its brackets alone, which sort behind the letters.
    QCOMPARE(itemTexts(metaTags),
             (QStringList{s("Alarm level[1.80]"), s("Another meta[0.5]"), s("[2.5]")}));
    QCOMPARE(metaTags->currentText(), s("Alarm level[1.80]")); // the first one added
}

void tst_GMTrendSettings::showsTheCurrentCurves()
{
    QList<Trend *> current;
    for (const auto &curve : m_current)
        current.append(curve.get());
    // The list may contain null entries; the dialog has to skip them and still show the curves
    // behind.
    current.insert(1, nullptr);
    const auto dialog = openDialog(current);

    QCOMPARE(part<QComboBox>(*dialog, "cbTrend1")->currentText(), s("Flow"));
    QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, "pbColor1")->styleSheet()),
             QColor(0, 0, 255));
    QVERIFY(part<QCheckBox>(*dialog, "cbDigital1")->isChecked());
    QCOMPARE(part<QLineEdit>(*dialog, "leMax1")->text(), s("500"));
    QVERIFY(part<QCheckBox>(*dialog, "cbShowYAxis1")->isChecked());
    // Not trends of this station: those pages keep their defaults.
    QCOMPARE(part<QComboBox>(*dialog, "cbTrend2")->currentIndex(), 0);
    QCOMPARE(part<QComboBox>(*dialog, "cbTrend3")->currentIndex(), 0);
    // Blue is the default of page 3; the red of the ALARM curve would show here if the page had
    // taken it over.
    QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, "pbColor3")->styleSheet()),
             QColor(0, 0, 255));

    // Helpline 1: typed, following trend 1; its invalid colour shows black.
    QVERIFY(part<QRadioButton>(*dialog, "rbFreeValueH1")->isChecked());
    // A help line's value shows two decimals, while the bounds below appear without padding, as 0
    // and 500.
    QCOMPARE(part<QLineEdit>(*dialog, "leValueH1")->text(), s("1.50"));
    QCOMPARE(part<QLineEdit>(*dialog, "leDescriptionH1")->text(), s("Limit"));
    QVERIFY(part<QRadioButton>(*dialog, "rbFollowLineH1")->isChecked());
    QCOMPARE(part<QComboBox>(*dialog, "cbFollowLineH1")->currentIndex(), 1);
    // These bounds come from trend 1, which the line follows, not from the line's own 0 to 1. They
    // are disabled because only the followed page may change them.
    QCOMPARE(part<QLineEdit>(*dialog, "leMinH1")->text(), s("0"));
    QCOMPARE(part<QLineEdit>(*dialog, "leMaxH1")->text(), s("500"));
    QVERIFY(!part<QLineEdit>(*dialog, "leMinH1")->isEnabled());
    QVERIFY(part<QComboBox>(*dialog, "cbFollowLineH1")->isEnabled());
    QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, "pbColorH1")->styleSheet()),
             QColor(Qt::black));

    // Helpline 2: a meta tag with a range of its own.
    QVERIFY(part<QRadioButton>(*dialog, "rbMetaTagH2")->isChecked());
    // Typed value and meta tag exclude each other: the radio button enables the one field and
    // disables the other.
    QVERIFY(part<QComboBox>(*dialog, "cbValueH2")->isEnabled());
    QVERIFY(!part<QLineEdit>(*dialog, "leValueH2")->isEnabled());
    QCOMPARE(part<QComboBox>(*dialog, "cbValueH2")->currentText(), s("Alarm level[1.80]"));
    QVERIFY(part<QRadioButton>(*dialog, "rbRangeH2")->isChecked());
    QCOMPARE(part<QLineEdit>(*dialog, "leMinH2")->text(), s("0.5"));
    QCOMPARE(part<QLineEdit>(*dialog, "leMaxH2")->text(), s("2.25"));
    QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, "pbColorH2")->styleSheet()),
             QColor(1, 2, 3));
}

void tst_GMTrendSettings::createsTheCurvesOfTheForm()
{
    QList<Trend *> current;
    for (const auto &curve : m_current)
        current.append(curve.get());
    const auto dialog = openDialog(current);
    // A new trend on page 2, and page 4 left empty.
    auto *level = part<QComboBox>(*dialog, "cbTrend2");
    // Selected by text, because the index depends on the sorting of the box.
    level->setCurrentIndex(level->findText(s("Level")));
    part<QLineEdit>(*dialog, "leMin2")->setText(s("-1.5"));
    part<QLineEdit>(*dialog, "leMax2")->setText(s("abc"));

    // The spy counts how often the dialog was really accepted; a refused Ok leaves the count at 0.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    // A bound that does not read was drawn and saved as 0 without a word.
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(accepted.count(), 0);
    // The first 13 characters name page and field; the rest of the message is left open here.
    QCOMPARE(m_prompter->messages().value(0).left(13), s("Trend 2 Max: "));
    part<QLineEdit>(*dialog, "leMax2")->clear();
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(accepted.count(), 1);
    const auto curves = dialog->createTrends();
    // Numbers 1, 2, 3, 9 and 10: page 4 has no trend selected and number 11 has no page.
    QCOMPARE(int(curves.size()), 5);

    const Trend *flow = byNumber(curves, 1);
    QVERIFY(flow);
    QCOMPARE(flow->kind(), 0);
    QCOMPARE(flow->trendRef(), s("F12"));
    QCOMPARE(flow->lokRef(), s("12"));
    QCOMPARE(flow->description(), s("Flow"));
    QCOMPARE(flow->max, 500.0F);
    QCOMPARE(flow->color(), QColor(0, 0, 255));
    QVERIFY(flow->digital);
    QVERIFY(flow->showRight);
    QVERIFY(!flow->autoNominal);
    QVERIFY(flow->metaTag().isEmpty());

    const Trend *second = byNumber(curves, 2);
    QVERIFY(second);
    QCOMPARE(second->trendRef(), s("L12"));
    QCOMPARE(second->min, -1.5F);
    // The maximum was emptied after the refusal, and an empty bound counts as 0. Nothing demands
    // that it lies above the minimum.
    QCOMPARE(second->max, 0.0F);
    QCOMPARE(second->color(), QColor(0, 255, 0));
    // Page 3 could not show its curve (a meta tag entry) and was left alone: the curve stays.
    QCOMPARE(byNumber(curves, 3)->trendRef(), s("ALARM"));
    QVERIFY(!byNumber(curves, 4));

    // The cast gives null both for a missing curve and for one that is not a fixed value, so the
    // check below covers the two cases.
    const auto *limit = dynamic_cast<const FixedValueTrend *>(byNumber(curves, 9));
    QVERIFY(limit);
    QCOMPARE(limit->value(), 1.5F);
    QCOMPARE(limit->followLine, 1);
    // Left untouched, the line keeps its record; the followed page's range counts once that page
    // or the line is changed.
    QCOMPARE(limit->max, 1.0F);
    QCOMPARE(limit->description(), s("Limit"));
    QVERIFY(limit->trendRef().isEmpty());
    // The line was built with an invalid colour and comes back with valid black, the colour its
    // button shows.
    QCOMPARE(limit->color(), QColor(Qt::black));

    const auto *alarm = dynamic_cast<const FixedValueTrend *>(byNumber(curves, 10));
    QVERIFY(alarm);
    QCOMPARE(alarm->value(), 1.8F);
    QCOMPARE(alarm->trendRef(), s("ALARM"));
    QCOMPARE(alarm->lokRef(), s("12"));
    QCOMPARE(alarm->min, 0.5F);
    QCOMPARE(alarm->followLine, 0);
    QVERIFY(alarm->description().isEmpty());
}

void tst_GMTrendSettings::anUntouchedPageGivesBackItsCurveWhole()
{
    m_current.at(0)->setAutoNominal(true);
    // The four decimals would reveal a maximum that was rounded on its way through the page's
    // text.
    m_current.at(0)->setMinMax(0.0F, 1234.5678F);
    m_current.at(0)->showLeft = true;
    QList<Trend *> current;
    QStringList given;
    for (const auto &curve : m_current) {
        current.append(curve.get());
        // Only numbers up to 10 have a page, so the curve numbered 11 is not expected back.
        if (curve->nr <= 10)
            given.append(curve->toConfigString());
    }
    const auto dialog = openDialog(current);
    QStringList returned;
    for (const auto &curve : dialog->createTrends())
        returned.append(curve->toConfigString());
    // Compares whole records and their order: the untouched dialog returns its curves by ascending
    // page number.
    QCOMPARE(returned, given);
    for (int number = 1; number <= 10; ++number)
        QVERIFY2(!dialog->isEdited(number), qPrintable(QString::number(number)));

    // Only what the user changed is written into the curve: a flag leaves the range, its
    // automatic scale and the left axis as they were.
    part<QCheckBox>(*dialog, "cbDigital1")->click();
    auto flagged = dialog->createTrends();
    QVERIFY(!byNumber(flagged, 1)->digital);
    QVERIFY(byNumber(flagged, 1)->autoNominal);
    QCOMPARE(byNumber(flagged, 1)->max, 1234.5678F);
    QVERIFY(byNumber(flagged, 1)->showLeft);

    // A changed range is an edit of its page and of the help line that follows it, only; a typed
    // range switches the automatic scale off.
    part<QLineEdit>(*dialog, "leMax1")->setText(s("600"));
    QVERIFY(dialog->isEdited(1));
    // Helpline 1 follows trend 1, so the new maximum changes its range too: from its own 1 to 600.
    // Helpline 2 has a range of its own and stays unedited.
    QVERIFY(dialog->isEdited(9));
    QVERIFY(!dialog->isEdited(10));
    const auto curves = dialog->createTrends();
    QCOMPARE(byNumber(curves, 1)->max, 600.0F);
    QVERIFY(!byNumber(curves, 1)->autoNominal);
    QVERIFY(byNumber(curves, 1)->showLeft);
    QCOMPARE(byNumber(curves, 9)->max, 600.0F);
    QCOMPARE(byNumber(curves, 9)->description(), s("Limit"));
}

void tst_GMTrendSettings::helpLinesFollowATrendsRange()
{
    const auto dialog = openDialog();
    part<QLineEdit>(*dialog, "leMin3")->setText(s("10"));
    part<QLineEdit>(*dialog, "leMax3")->setText(s("20"));
    // The blanks around the number are allowed: the value still reads, as the line gives a curve
    // below.
    part<QLineEdit>(*dialog, "leValueH2")->setText(s(" 15 "));
    part<QRadioButton>(*dialog, "rbFollowLineH2")->click();
    QVERIFY(part<QComboBox>(*dialog, "cbFollowLineH2")->isEnabled());
    QVERIFY(!part<QLineEdit>(*dialog, "leMaxH2")->isEnabled());
    // Index 3 is trend 3, as the empty item holds index 0.
    part<QComboBox>(*dialog, "cbFollowLineH2")->setCurrentIndex(3);
    QCOMPARE(part<QLineEdit>(*dialog, "leMinH2")->text(), s("10"));
    // The followed page's texts count as they stand at Ok, though page 3 gives no curve.
    part<QLineEdit>(*dialog, "leMax3")->setText(s("30"));
    auto curves = dialog->createTrends();
    // Only Helpline 2, number 10, gives a curve. Page 3 lends it its range without giving one
    // itself, since no trend is selected there.
    QCOMPARE(int(curves.size()), 1);
    QCOMPARE(curves.front()->nr, 10);
    QCOMPARE(curves.front()->min, 10.0F);
    QCOMPARE(curves.front()->max, 30.0F);
    QCOMPARE(curves.front()->followLine, 3);

    // Back on the empty item the edits are emptied, and no follow line is stored.
    part<QComboBox>(*dialog, "cbFollowLineH2")->setCurrentIndex(0);
    QVERIFY(part<QLineEdit>(*dialog, "leMaxH2")->text().isEmpty());
    curves = dialog->createTrends();
    QCOMPARE(curves.front()->followLine, 0);
    // The emptied bounds count as 0; the 30 of the trend followed before must not linger.
    QCOMPARE(curves.front()->max, 0.0F);

    part<QRadioButton>(*dialog, "rbRangeH2")->click();
    QVERIFY(part<QLineEdit>(*dialog, "leMaxH2")->isEnabled());
    QVERIFY(!part<QComboBox>(*dialog, "cbFollowLineH2")->isEnabled());
}

void tst_GMTrendSettings::metaTagValueComesFromTheBrackets()
{
    const auto dialog = openDialog();
    part<QRadioButton>(*dialog, "rbMetaTagH1")->click();
    // A meta tag line takes no typed description, so the field is closed as soon as the meta tag
    // is chosen.
    QVERIFY(!part<QLineEdit>(*dialog, "leDescriptionH1")->isEnabled());
    auto *values = part<QComboBox>(*dialog, "cbValueH1");
    values->setCurrentIndex(values->findText(s("[2.5]")));
    auto curves = dialog->createTrends();
    QCOMPARE(int(curves.size()), 1);
    // The entry without a name opens with its bracket, and for such a text the value is expected
    // to be 0. The reference still names the entry, HIGH.
    QCOMPARE(static_cast<FixedValueTrend *>(curves.front().get())->value(), 0.0F);
    QCOMPARE(curves.front()->trendRef(), s("HIGH"));

    values->setCurrentIndex(values->findText(s("Another meta[0.5]")));
    curves = dialog->createTrends();
    // With a name in front, the number between the brackets is the value: "Another meta[0.5]"
    // gives 0.5.
    QCOMPARE(static_cast<FixedValueTrend *>(curves.front().get())->value(), 0.5F);

    part<QRadioButton>(*dialog, "rbFreeValueH1")->click();
    QVERIFY(dialog->createTrends().empty()); // no value typed
}

void tst_GMTrendSettings::colourComesFromThePrompter()
{
    const auto dialog = openDialog();
    auto *trend = part<QComboBox>(*dialog, "cbTrend1");
    trend->setCurrentIndex(trend->findText(s("Level")));
    // The answer has to be ready before the click, because the button asks for the colour at once.
    m_prompter->answerColor(QColor(10, 20, 30));
    part<QPushButton>(*dialog, "pbColor1")->click();
    m_prompter->answerColor(QColor()); // cancelled
    part<QPushButton>(*dialog, "pbColorH1")->click();
    QCOMPARE(m_prompter->questions().size(), 2);
    QCOMPARE(m_prompter->questions().first().kind, s("color"));
    // A cancelled choice comes back as an invalid colour and must leave the button as it was, here
    // the default black.
    QCOMPARE(colorFromStyleSheet(part<QPushButton>(*dialog, "pbColorH1")->styleSheet()),
             QColor(Qt::black));
    const auto curves = dialog->createTrends();
    // The first curve is trend 1; neither help line has a value, so they add none.
    QCOMPARE(curves.front()->color(), QColor(10, 20, 30));
}

void tst_GMTrendSettings::refusesASeparatorInADescription()
{
    const auto dialog = openDialog();
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    // The value makes Helpline 2 count; without it the description would not be checked at all.
    part<QLineEdit>(*dialog, "leValueH2")->setText(s("2"));
    part<QLineEdit>(*dialog, "leDescriptionH2")->setText(s("low;high"));
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(m_prompter->messages(),
             QStringList{s("The description of Helpline 2 may not contain \";\" or \"|\".")});
    // The refusal also brings the page at fault to the front: tab_6 is Helpline 2, although the
    // dialog opened on Trend 1.
    QCOMPARE(part<QTabWidget>(*dialog, "tabWidget")->currentWidget()->objectName(), s("tab_6"));

    // Without a value the description is not used, so it is no reason to refuse.
    part<QLineEdit>(*dialog, "leValueH2")->clear();
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(accepted.count(), 1);
}

void tst_GMTrendSettings::refusesNumbersThatWouldBeDrawnAsZero()
{
    const auto dialog = openDialog();
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    // With a value typed, the fields of Helpline 2 are in use and so belong to those that are
    // checked.
    part<QLineEdit>(*dialog, "leValueH2")->setText(s("2"));
    const QVector<fieldtable::Field> fields = dialog->typedFields();
    // Eight trends' bounds, and what each help line uses of its value, description and bounds.
    QVERIFY(fields.size() > 16);
    int walked = 0;
    const QString fault = fieldwalk::walk(
        fields,
        [&] {
            // Emptied before each click, so the first message read afterwards belongs to this
            // attempt and not to an earlier one.
            m_prompter->clear();
            part<QPushButton>(*dialog, "okButton")->click();
        },
        [&] { return m_prompter->messages().value(0); }, [&] { return accepted.isEmpty(); },
        &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Guards against a walk that reports no fault merely because it visited no field.
    QVERIFY(walked > 0);
    // A decimal comma with one digit behind it has a single reading, -2.5, and is accepted even
    // though the empty minimum counts as 0.
    part<QLineEdit>(*dialog, "leMax1")->setText(s("-2,5"));
    m_prompter->clear();
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(m_prompter->messages(), QStringList());
    // The spy has counted since the dialog opened, so exactly 1 also proves that no attempt during
    // the walk was accepted.
    QCOMPARE(accepted.count(), 1);
}

/// Typed over the bounds the dialog shows, with a decimal comma as operators type it, and
/// confirmed with Return: the curve keeps 0.5 and 2.5, and no colour dialog opens.
void tst_GMTrendSettings::keepsTheNumberItsCheckRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("kept");
    QTest::newRow("decimal point") << s("0.5") << 0.5F;
    QTest::newRow("decimal comma") << s("0,5") << 0.5F;
    // Four digits after the comma cannot be a group of thousands, so only 1.5 is left; with three
    // digits, as in "1,000", both readings would stand.
    QTest::newRow("comma, four decimals") << s("1,5000") << 1.5F;
    QTest::newRow("blanks around") << s(" -2.25 ") << -2.25F;
    QTest::newRow("exponent") << s("1e3") << 1000.0F;
    QTest::newRow("empty, as ever") << QString() << 0.0F;
}

/// What passed the check is what the curve gets, for the trend bounds and both help-line
/// fields alike.
void tst_GMTrendSettings::keepsTheNumberItsCheckRead()
{
    QFETCH(QString, typed);
    QFETCH(float, kept);
    const auto dialog = openDialog({m_current.front().get()});
    for (const char *name : {"leMin1", "leValueH1", "leMinH1"})
        part<QLineEdit>(*dialog, name)->setText(typed);
    part<QLineEdit>(*dialog, "leValueH1")->setText(typed.isEmpty() ? s("0") : typed);
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const auto curves = dialog->createTrends();
    // Both start at 1, which no row expects, so a call that wrote nothing would fail the
    // comparison.
    float min = 1;
    float max = 1;
    byNumber(curves, 1)->getMinMax(min, max);
    QCOMPARE(min, kept);
    const auto *line = dynamic_cast<const FixedValueTrend *>(byNumber(curves, 9));
    QVERIFY(line);
    QCOMPARE(line->value(), typed.isEmpty() ? 0.0F : kept);
    line->getMinMax(min, max);
    QCOMPARE(min, kept);
}

/// "1,000" is one with a decimal comma or a thousand with a group separator: refused, as the
/// trend tables refuse it, naming both readings.
void tst_GMTrendSettings::aNumberThatReadsTwoWaysIsRefusedByName()
{
    const auto dialog = openDialog({m_current.front().get()});
    // Exactly three digits follow the comma, which is what makes both readings possible.
    part<QLineEdit>(*dialog, "leMax1")->setText(s("1,000"));
    part<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(m_prompter->messages(),
             QStringList{s("Trend 1 Max: \"1,000\" reads two ways, as 1.000 or as 1000: type the "
                           "decimal sign as \".\"")});
    // The dialog is never shown in this test, so the result decides: it must not have become
    // Accepted.
    QVERIFY(dialog->isVisible() || dialog->result() != QDialog::Accepted);
}

void tst_GMTrendSettings::withoutStationOnlyFreeValuesGiveCurves()
{
    // Without a store there is nothing to list, and the box lacks even its empty item.
    GMTrendSettings noStore(nullptr, 12, {}, 1);
    QCOMPARE(part<QComboBox>(noStore, "cbTrend1")->count(), 0);
    part<QLineEdit>(noStore, "leValueH1")->setText(s("4.25"));
    // The meta tag choice has no entries to pick from, so Helpline 2 gives no curve and only the
    // typed 4.25 of Helpline 1 remains.
    part<QRadioButton>(noStore, "rbMetaTagH2")->click();
    const auto curves = noStore.createTrends();
    QCOMPARE(int(curves.size()), 1);
    QCOMPARE(curves.front()->nr, 9);

    // A station number the store does not know leaves the lists as empty as having no store.
    GMTrendSettings unknown(m_store.get(), 77, {}, 1);
    QCOMPARE(part<QComboBox>(unknown, "cbTrend1")->count(), 0);
    QCOMPARE(part<QComboBox>(unknown, "cbValueH1")->count(), 0);
}

void tst_GMTrendSettings::daysStayWithinOneToThirtyOne_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shown");
    // Values outside the range move to the nearest end: 45 becomes 31 and 0 becomes 1.
    QTest::newRow("too many") << 45 << 31;
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("a week") << 7 << 7;
}

void tst_GMTrendSettings::daysStayWithinOneToThirtyOne()
{
    QFETCH(int, given);
    QFETCH(int, shown);
    const GMTrendSettings dialog(m_store.get(), 12, {}, given);
    QCOMPARE(part<QSpinBox>(dialog, "sbDays")->value(), shown);
    // The getter must agree with the spin box, so the caller receives the limited number and not
    // the one it passed in.
    QCOMPARE(dialog.numberOfDays(), shown);
}

// The dialog consists of widgets, which need the QApplication that this macro creates.
QTEST_MAIN(tst_GMTrendSettings)
#include "tst_gmtrendsettings.moc"
