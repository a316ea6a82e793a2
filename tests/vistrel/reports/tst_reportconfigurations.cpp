// Copyright (c) Vistrel developers
#include "reports/autoreportsetting.h"
#include "reports/reporttemplatewidget.h"

#include "accesslevels.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "fieldwalk.h"
#include "reportbench.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "trend/savetrenddialog.h"
#include "wire/framereader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>

using wire::FrameWriter;

namespace {

// Drives the report window and the dialog for automatic reports against a bench that plays the
// server, and checks that a configuration comes back as it was written. init() sets up a clock
// fixed at 13 March 2024, a prompter with scripted answers and a connected bench; makeWindow()
// then logs on, opens the window and delivers the layouts. Tests feed in server answers with
// deliver() and read the window's requests with sent(). Answers carry the window's widget
// reference, so the window must exist before they are built.
const QString weekOfJanuary = s("20240101000000;20240107235959;");

// Compares the whole text and gives null when no entry has it, so callers must write a station as
// the list shows it, with its number in three digits: "003 Dorp", not "3 Dorp".
QListWidgetItem *configEntry(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class tst_ReportConfigurations : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesAndRestoresEachTab_data();
    void writesAndRestoresEachTab();
    void restoresThePeriodLength_data();
    void restoresThePeriodLength();
    void shortensATextWithoutSelection();
    void appliesTheLastAnswerBeforeTheLayouts();
    void savesASharedConfigurationOfAStation();
    void asksBeforeReplacingAKnownName();
    void reportsTheSaveAnswer_data();
    void reportsTheSaveAnswer();
    void asksForAConfigurationWithTheStationsRights();
    void asksForTheAutomaticEntryOfTheConfiguration();
    void editsAndSendsTheAutomaticEntry_data();
    void editsAndSendsTheAutomaticEntry();
    void refusesBadAutomaticEntryAnswers();
    void reportsTheAutomaticEntrySave_data();
    void reportsTheAutomaticEntrySave();
    void asksBeforeCancellingChanges();
    void automaticEntryRefusesWhatItCannotSave();

private:
    ReportTemplateWidget *makeWindow(int rights = accesslevel::read | accesslevel::write);
    bool deliver(const QList<QByteArray> &frames) { return m_bench->deliver(frames); }
    QList<fake::ReceivedRequest> sent(quint16 number);
    template<typename Widget>
    Widget *part(const char *name) const
    {
        return m_window->findChild<Widget *>(QLatin1String(name));
    }
    void selectTab(int tab);
    QByteArray configurationFrame(const QString &name, const QString &text);

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<reportbench::PrintingWebViewFactory> m_views;
    std::unique_ptr<AlarmBench> m_bench;
    // Goes null by itself when the window is destroyed, so cleanup() can delete it whether a test
    // opened a window, replaced it or never made one.
    QPointer<ReportTemplateWidget> m_window;
};

// Qt Test calls this before each test and also before each data row, so no row sees the requests,
// messages or stored names of another.
void tst_ReportConfigurations::init()
{
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 13), QTime(10, 0)));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_views = std::make_unique<reportbench::PrintingWebViewFactory>();
    m_bench = std::make_unique<AlarmBench>();
    reportbench::addStations(*m_bench);
    // The link must be up before makeWindow() logs on and delivers frames over it.
    QVERIFY(m_bench->connectLink());
}

// The window goes first because it was given the bench's client, store and host; the rest follows
// in the reverse of the order in init(). The clock is released last.
void tst_ReportConfigurations::cleanup()
{
    delete m_window;
    m_bench.reset();
    m_views.reset();
    m_prompter.reset();
    m_clock.reset();
}

// The catalogue is addressed to the window's reference, so it can only be delivered after the
// window is built. If it does not arrive there is only a warning, because QVERIFY returns without
// a value and cannot be used in a function that returns a pointer.
ReportTemplateWidget *tst_ReportConfigurations::makeWindow(int rights)
{
    m_bench->logOn({{4, rights}});
    m_bench->store.user().setName(s("operator1"));
    m_window = new ReportTemplateWidget(m_bench->client, &m_bench->store, &m_bench->host, 0, true);
    if (!reportbench::deliverCatalogue(*m_bench, m_window->widgetRef()))
        qWarning("the catalogue did not arrive");
    return m_window;
}

// Runs the posted events and syncs the bench first, so that requests still under way are counted.
// The list grows over the whole test and is not emptied by reading it: a later call returns the
// earlier requests again, and an expected size counts from the start of the test.
QList<fake::ReceivedRequest> tst_ReportConfigurations::sent(quint16 number)
{
    QCoreApplication::sendPostedEvents();
    m_bench->sync();
    return m_bench->requests(number);
}

// The text travels as the qCompress() form of its Latin-1 bytes. Save request 223 carries it in
// the same form, as savesASharedConfigurationOfAStation() shows when it unpacks one.
QByteArray tst_ReportConfigurations::configurationFrame(const QString &name, const QString &text)
{
    return FrameWriter::frame(226, m_window->widgetRef(), name, qint16(-1), qCompress(text.toLatin1()));
}

/// Selects on the tab what the rows of the table below expect.
void tst_ReportConfigurations::selectTab(int tab)
{
    part<QTabWidget>("tabWidget")->setCurrentIndex(tab);
    switch (tab) {
    case ReportTemplateWidget::MultiStation:
        part<QComboBox>("cbMSFTReportLayout")->setCurrentIndex(1);
        configEntry(part<QListWidget>("lbMSFTStations"), s("012 Noorderpolder"))->setSelected(true);
        configEntry(part<QListWidget>("lbMSFTStations"), s("003 Dorp"))->setSelected(true);
        break;
    case ReportTemplateWidget::FreeSelection:
        // The station must be the current one before the button is clicked, as the button adds the
        // items of that station; for station 12 this gives the expected A1.
        part<QListWidget>("lbMSMTStations")
            ->setCurrentItem(configEntry(part<QListWidget>("lbMSMTStations"), s("012 Noorderpolder")));
        part<QPushButton>("addAllButton")->click();
        break;
    case ReportTemplateWidget::Predefined:
        part<QComboBox>("cbSSTReportLayout")->setCurrentIndex(1);
        configEntry(part<QListWidget>("lbSSTStations"), s("007 Zuid"))->setSelected(true);
        break;
    case ReportTemplateWidget::Region:
        part<QComboBox>("cbRegionReportLayout")->setCurrentIndex(1);
        // The rows of this list are regions, not stations. Selecting the first one brings in
        // stations 12 and 3, as the expected text shows.
        part<QListWidget>("lbRegionStations")->item(0)->setSelected(true);
        break;
    }
}

// The text holds the tab, the layout, the period length, the start, the end and the selection,
// separated by ";". The length is the last day minus the first, so 1 to 7 January gives 6. The
// request writes the same selection differently: "12|;3|" becomes "12,3" and "12|A1" becomes
// "12;A1".
void tst_ReportConfigurations::writesAndRestoresEachTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("request"); // after the period
    QTest::newRow("MultiStation") << int(ReportTemplateWidget::MultiStation)
                                  << s("0;Flow balance_L_nl;6;") + weekOfJanuary + s("12|;3|")
                                  << s("Flow balance_L_nl|12,3");
    QTest::newRow("Free Selection") << int(ReportTemplateWidget::FreeSelection)
                                    << s("1;Energy_T_nl;6;") + weekOfJanuary + s("12|A1")
                                    << s("Energy_T_nl|12;A1");
    QTest::newRow("Predefined") << int(ReportTemplateWidget::Predefined)
                                << s("2;Monthly_S_nl;6;") + weekOfJanuary + s("7|")
                                << s("Monthly_S_nl|7");
    // The two names that follow the layout in the text are left out of the request, which carries
    // only the stations.
    QTest::newRow("Region") << int(ReportTemplateWidget::Region)
                            << s("3;Flow balance_L_nl|Polders|Noord;6;") + weekOfJanuary + s("12|;3|")
                            << s("Flow balance_L_nl|12,3");
}

void tst_ReportConfigurations::writesAndRestoresEachTab()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QString, request);
    makeWindow();
    part<QDateEdit>("startDate")->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    part<QDateEdit>("endDate")->setDateTime(QDateTime(QDate(2024, 1, 7), QTime(23, 59, 59)));
    selectTab(tab);
    QCOMPARE(m_window->configurationText(), text);

    // A new window restores the same selection, as a week up to today.
    delete m_window;
    makeWindow();
    QVERIFY(deliver({configurationFrame(s("*012_Levels"), text)}));
    QCOMPARE(part<QTabWidget>("tabWidget")->currentIndex(), tab);
    QVERIFY(part<QPushButton>("weekButton")->isChecked());
    // The January dates in the text are not used: the length of 6 is counted back from the clock's
    // today, 13 March, and gives 7 March.
    QCOMPARE(sent(200).value(0).frame,
             FrameWriter::frame(200, m_window->widgetRef(),
                                s("20240307000000|20240313235959|") + request));
    // The label drops the star and the station number, while the current name below keeps both
    // because saving needs them.
    QCOMPARE(part<QLabel>("lbReportName")->text(), s("Levels"));
    QCOMPARE(m_window->currentConfigurationName(), s("*012_Levels"));
    // The restored selection writes the same text again.
    part<QDateEdit>("startDate")->setDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // The dates have to be put back to January before the texts can be compared, since restoring
    // moved them to March.
    part<QDateEdit>("endDate")->setDateTime(QDateTime(QDate(2024, 1, 7), QTime(23, 59, 59)));
    if (tab == ReportTemplateWidget::Predefined) // the station list is rebuilt as it is chosen
        QVERIFY(configEntry(part<QListWidget>("lbSSTStations"), s("007 Zuid"))->isSelected());
    QCOMPARE(m_window->configurationText(), text);
}

// The end is today, 13 March, for a moving report and yesterday otherwise; the start lies the
// length in days before it. So 6 without moving runs from 12 back to 6 March. A length of 1 is the
// exception: it means a single day, with start and end on the same date.
void tst_ReportConfigurations::restoresThePeriodLength_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("one day") << s("1") << true << s("dayButton") << QDate(2024, 3, 13)
                             << QDate(2024, 3, 13);
    QTest::newRow("week up to yesterday")
        << s("6") << false << s("weekButton") << QDate(2024, 3, 6) << QDate(2024, 3, 12);
    // The minus sign marks a free period, and its size still counts the days: 13 March less 6 is 7
    // March. The dates are the same as for a moving week, but the date field stays open for
    // editing.
    QTest::newRow("free period") << s("-6") << true << s("freeDateButton") << QDate(2024, 3, 7)
                                 << QDate(2024, 3, 13);
    QTest::newRow("month") << s("30") << true << s("monthButton") << QDate(2024, 2, 12)
                           << QDate(2024, 3, 13);
    // The 365 days include 29 February 2024, so the start is 14 March 2023 and not the 13th.
    QTest::newRow("year") << s("365") << true << s("yearButton") << QDate(2023, 3, 14)
                          << QDate(2024, 3, 13);
}

void tst_ReportConfigurations::restoresThePeriodLength()
{
    QFETCH(QString, length);
    QFETCH(bool, moving);
    QFETCH(QString, button);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    makeWindow();
    m_window->setMovingReport(moving);
    // "x" and "y" stand where the dates belong, which shows that the period is restored from the
    // length alone.
    QVERIFY(deliver({configurationFrame(s("007_Week"), s("2;Monthly_S_nl;") + length + s(";x;y;7|"))}));
    QVERIFY(part<QPushButton>(button.toLatin1().constData())->isChecked());
    QCOMPARE(part<QDateEdit>("startDate")->dateTime(), QDateTime(start, QTime(0, 0)));
    QCOMPARE(part<QDateEdit>("endDate")->dateTime(), QDateTime(end, QTime(23, 59, 59)));
    QCOMPARE(part<QDateEdit>("startDate")->isEnabled(), button == s("freeDateButton"));
    // The blocked buttons asked for nothing beside the restored report.
    QCOMPARE(sent(200).size(), 1);
}

void tst_ReportConfigurations::shortensATextWithoutSelection()
{
    makeWindow();
    part<QTabWidget>("tabWidget")->setCurrentIndex(ReportTemplateWidget::MultiStation);
    // Without a selection the text ends after the tab: neither layout nor period is written.
    QCOMPARE(m_window->configurationText(), s("0;"));
    part<QTabWidget>("tabWidget")->setCurrentIndex(ReportTemplateWidget::FreeSelection);
    QCOMPARE(m_window->configurationText(), s("1;"));

    // Loading it only names the window.
    QVERIFY(deliver({configurationFrame(s("Plain"), s("0;"))}));
    QCOMPARE(part<QLabel>("lbReportName")->text(), s("Plain"));
    QCOMPARE(m_window->currentConfigurationName(), s("Plain"));
    QVERIFY(sent(200).isEmpty());
    // A tab that does not exist sets the period only.
    QVERIFY(deliver({configurationFrame(s("007_Other"), s("9;x;1;a;b;7|"))}));
    // The name of the refused configuration is not taken over either, so a later save still starts
    // from Plain.
    QCOMPARE(m_window->currentConfigurationName(), s("Plain"));
    QVERIFY(part<QPushButton>("dayButton")->isChecked());
}

// Does not use makeWindow(), which would deliver the catalogue at once. Both answers arrive while
// there are no layouts to select; the window holds on to the last one and applies it when the
// catalogue comes. One report is then requested, for station 3, and none for station 7.
void tst_ReportConfigurations::appliesTheLastAnswerBeforeTheLayouts()
{
    m_bench->logOn({{4, accesslevel::write | accesslevel::read}});
    m_window = new ReportTemplateWidget(m_bench->client, &m_bench->store, &m_bench->host, 0, true);
    const qint16 reference = m_window->widgetRef();
    QVERIFY(deliver({configurationFrame(s("007_First"), s("2;Monthly_S_nl;6;a;b;7|")),
                     configurationFrame(s("003_Second"), s("2;Monthly_S_nl;1;a;b;3|"))}));
    // Nothing is applied yet, so the window must not carry a name that its selection does not
    // match.
    QVERIFY(m_window->currentConfigurationName().isEmpty());
    QVERIFY(reportbench::deliverCatalogue(*m_bench, reference));
    QCOMPARE(m_window->currentConfigurationName(), s("003_Second"));
    QVERIFY(configEntry(part<QListWidget>("lbSSTStations"), s("003 Dorp"))->isSelected());
    const QList<fake::ReceivedRequest> reports = sent(200);
    QCOMPARE(reports.size(), 1);
    // The second answer has length 1, hence one day, 13 March, from its first second to its last.
    QCOMPARE(reports.first().frame,
             FrameWriter::frame(200, reference, s("20240313000000|20240313235959|Monthly_S_nl|3")));
}

void tst_ReportConfigurations::savesASharedConfigurationOfAStation()
{
    makeWindow();
    selectTab(ReportTemplateWidget::Predefined);
    m_window->saveReport();
    SaveTrendDialog *dialog = m_window->saveDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(s("nameEdit"))->setText(s("Week"));
    dialog->findChild<QRadioButton *>(s("allUsers"))->click();
    dialog->findChild<QRadioButton *>(s("saveStation"))->click();
    auto *stations = dialog->findChild<QListWidget *>(s("stations"));
    for (int row = 0; row < stations->count(); ++row) {
        // The station is found by the number stored with the entry, so the test does not depend on
        // the order or the wording of the list.
        if (stations->item(row)->data(Qt::UserRole).toInt() == 7)
            stations->setCurrentRow(row);
    }
    dialog->accept();
    const fake::ReceivedRequest request = sent(223).value(0);
    wire::FrameReader reader = request.reader();
    QCOMPARE(reader.readInt16(), m_window->widgetRef());
    // Saving for all users gives the star, and saving under station 7 gives the number in three
    // digits.
    QCOMPARE(reader.readString(), s("*007_Week"));
    QCOMPARE(reader.readInt16(), qint16(-1));
    const QString text = QString::fromLatin1(qUncompress(reader.readByteArray()));
    // Only both ends are compared, because the period between them is not set by this test.
    QVERIFY2(text.startsWith(s("2;Monthly_S_nl;")) && text.endsWith(s(";7|")), qPrintable(text));
    QCOMPARE(m_window->currentConfigurationName(), s("*007_Week"));
    QCOMPARE(part<QLabel>("lbReportName")->text(), s("Week"));
    // The dialog disappears only once the event loop has run after accept(), so this waits for it
    // instead of checking once.
    QTRY_VERIFY(!m_window->saveDialog());

    // A rejected dialog goes away and saves nothing.
    m_window->saveReport();
    m_window->saveDialog()->reject();
    QTRY_VERIFY(!m_window->saveDialog());
    QCOMPARE(sent(223).size(), 1);
}

void tst_ReportConfigurations::asksBeforeReplacingAKnownName()
{
    makeWindow();
    // The store's list of names decides whether the question is asked, so the name has to be
    // recorded before saving.
    m_bench->store.recordConfiguration(ConfigurationNames::Kind::Report, s("007_Week"));
    selectTab(ReportTemplateWidget::Predefined);
    m_window->setCurrentConfigurationName(s("007_Week"));
    m_window->saveReport();
    // The dialog takes the scope of the name once it runs.
    QCoreApplication::sendPostedEvents();
    // The answer must be ready before accept(), which asks the question while it runs. After No
    // the request must not go out.
    m_prompter->answerDialog(QMessageBox::No);
    m_window->saveDialog()->accept();
    QCOMPARE(m_prompter->messages(), QStringList{s("Are you sure you want to replace Week?")});
    QVERIFY(sent(223).isEmpty());
}

void tst_ReportConfigurations::reportsTheSaveAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("recorded");
    // This is the one row where the name is passed to the recorder; after a failed save it must
    // not become known.
    QTest::newRow("saved") << 3 << s("Week saved succesfully") << true;
    QTest::newRow("general") << 0 << s("General error while saving Week") << false;
    QTest::newRow("redundant") << -99 << s("No connection with Redundant server while saving Week")
                               << false;
    QTest::newRow("user") << -5 << s("User error while saving Week") << false;
}

void tst_ReportConfigurations::reportsTheSaveAnswer()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, recorded);
    makeWindow();
    QStringList names;
    m_window->setConfigurationRecorder([&names](const QString &name) { names << name; });
    QVERIFY(deliver({FrameWriter::frame(224, m_window->widgetRef(), s("*007_Week"), qint16(code))}));
    QTRY_COMPARE(m_prompter->messages(), QStringList{message});
    // The recorder gets the full name with star and number, while the message shows only Week.
    QCOMPARE(names, recorded ? QStringList{s("*007_Week")} : QStringList());
}

// The rights here are read only. Noord_Flow names no station by number, so the buttons stay as
// they are. *012_Flow belongs to station 12, whose rights then apply, and both export and save are
// switched off.
void tst_ReportConfigurations::asksForAConfigurationWithTheStationsRights()
{
    makeWindow(accesslevel::read);
    auto *exportButton = part<QPushButton>("exportButton");
    QVERIFY(exportButton->isEnabled());
    m_window->requestReportConfiguration(s("Noord_Flow"));
    QVERIFY(exportButton->isEnabled());
    m_window->requestReportConfiguration(s("*012_Flow"));
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(!part<QPushButton>("saveButton")->isEnabled());
    QCOMPARE(m_window->pendingReportName(), s("*012_Flow"));
    // Index 1, because the request for Noord_Flow was the first.
    QCOMPARE(sent(225).value(1).frame,
             FrameWriter::frame(225, m_window->widgetRef(), s("*012_Flow"), qint16(-1)));
}

void tst_ReportConfigurations::asksForTheAutomaticEntryOfTheConfiguration()
{
    makeWindow();
    part<QPushButton>("autoReportButton")->click();
    // Without a current name there is no entry to ask for, so a message takes the place of the
    // request.
    QCOMPARE(m_prompter->messages(), QStringList{s("Save the report first")});
    QVERIFY(sent(243).isEmpty());

    const qint16 reference = m_window->widgetRef();
    m_window->setCurrentConfigurationName(s("*012_Weekly overview"));
    part<QPushButton>("autoReportButton")->click();
    // This name has no star, so the request below is for the user, with the name in capitals,
    // instead of for ALL. The part from "|" on is cut off and appears neither in the request nor
    // in the current name.
    m_window->setCurrentConfigurationName(s("012_Weekly overview|Monthly_S_nl"));
    part<QPushButton>("autoReportButton")->click();
    const QList<fake::ReceivedRequest> requests = sent(243);
    QCOMPARE(requests.value(0).frame,
             FrameWriter::frame(243, reference, qint16(0), s("ALL"), s("ALL"), s("012_Weekly overview")));
    QCOMPARE(requests.value(1).frame, FrameWriter::frame(243, reference, qint16(0), s("OPERATOR1"),
                                                         s("USER"), s("012_Weekly overview")));
    QCOMPARE(m_window->currentConfigurationName(), s("012_Weekly overview"));
}

// The email is the last field and takes everything that remains, so "ops;duty" is one field and
// the rows really have 11 and 14. The longer form has three numbers behind the printer flag.
// Unticking the printer clears them too: 1;5;6;7 goes back as 0;0;0;0.
void tst_ReportConfigurations::editsAndSendsTheAutomaticEntry_data()
{
    QTest::addColumn<bool>("dllServer");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sent"); // after unticking the printer
    QTest::newRow("eleven fields") << false << s("K;012_Flow;ALL;;1;0;0;0;0;1;ops;duty")
                                   << s("K;012_Flow;ALL;;1;0;0;0;0;0;ops;duty");
    QTest::newRow("fourteen fields") << true << s("K;012_Flow;ALL;;1;0;0;0;0;1;5;6;7;ops;duty")
                                     << s("K;012_Flow;ALL;;1;0;0;0;0;0;0;0;0;ops;duty");
}

void tst_ReportConfigurations::editsAndSendsTheAutomaticEntry()
{
    QFETCH(bool, dllServer);
    QFETCH(QString, entry);
    // This local hides the method of the same name, which is why the calls below are written with
    // this->.
    QFETCH(QString, sent);
    makeWindow();
    m_bench->store.setTarnelDllServer(dllServer);
    const qint16 reference = m_window->widgetRef();
    QString label;
    bool day = false, printer = false;
    QString email;
    // The function runs while the dialog is open and copies what it shows, because the dialog may
    // be gone by the time the test can compare.
    m_prompter->answerDialog([&](QDialog &dialog) {
        label = dialog.findChild<QLabel *>(s("lbReportName"))->text();
        day = dialog.findChild<QCheckBox *>(s("cbDay"))->isChecked();
        printer = dialog.findChild<QCheckBox *>(s("cbPrinter"))->isChecked();
        email = dialog.findChild<QLineEdit *>(s("leEmail"))->text();
        return int(QDialog::Accepted);
    });
    QVERIFY(deliver({FrameWriter::frame(244, reference, s("x"), qint16(0), entry.toLatin1())}));
    // Waits until the function above has run, so the checks of day and printer must stay behind
    // it. ALL is shown as All Users, and 012 is replaced by the name of its station.
    QTRY_COMPARE(label, s("All Users - [Noorderpolder] - Flow"));
    QVERIFY(day && printer);
    QCOMPARE(email, s("ops;duty"));
    // Accepting an entry that was not edited sends nothing.
    QVERIFY(this->sent(241).isEmpty()); // unchanged

    m_prompter->answerDialog([](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(s("cbPrinter"))->setChecked(false);
        return int(QDialog::Accepted);
    });
    // The same answer is delivered again to open a second dialog with the printer still ticked.
    QVERIFY(deliver({FrameWriter::frame(244, reference, s("x"), qint16(0), entry.toLatin1())}));
    QTRY_COMPARE(this->sent(241).size(), 1);
    QCOMPARE(this->sent(241).first().frame,
             FrameWriter::frame(241, reference, qint16(0), sent.toLatin1()));
}

void tst_ReportConfigurations::refusesBadAutomaticEntryAnswers()
{
    makeWindow();
    const qint16 reference = m_window->widgetRef();
    QVERIFY(deliver({FrameWriter::frame(244, reference, s("x"), qint16(0), QByteArray())}));
    QTRY_COMPARE(m_prompter->messages(), QStringList{s("Error in fetching automatic report settings")});

    // Too few fields for the server's 14-field form: no dialog.
    m_prompter->clear();
    m_bench->store.setTarnelDllServer(true);
    QVERIFY(deliver({FrameWriter::frame(244, reference, s("x"), qint16(0),
                                        QByteArray("K;N;ALL;;1;0;0;0;0;1;ops"))}));
    // There is no result to wait for when nothing should happen, so the posted events are run once
    // to give a dialog its chance to appear. The entry has 11 fields, enough for the short form
    // but not for the 14 expected here.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_prompter->questions().isEmpty());

    // Too few for the 11-field form: an empty entry, shown as an automatic one.
    m_bench->store.setTarnelDllServer(false);
    QString label;
    m_prompter->answerDialog([&label](QDialog &dialog) {
        label = dialog.findChild<QLabel *>(s("lbReportName"))->text();
        return int(QDialog::Rejected);
    });
    QVERIFY(deliver({FrameWriter::frame(244, reference, s("x"), qint16(0), QByteArray("K;N"))}));
    QTRY_COMPARE(label, s("Automatic - "));
    QVERIFY(sent(241).isEmpty());
}

void tst_ReportConfigurations::reportsTheAutomaticEntrySave_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << 1 << s("Settings saved successfully");
    QTest::newRow("file") << -2 << s("Error in configuration file");
    QTest::newRow("data") << -3 << s("Data error");
    QTest::newRow("general") << -1 << s("General error while saving settings");
}

// Unlike the answer to a saved configuration, this frame carries no name, so the messages do not
// mention one.
void tst_ReportConfigurations::reportsTheAutomaticEntrySave()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    makeWindow();
    QVERIFY(deliver({FrameWriter::frame(242, m_window->widgetRef(), qint16(status))}));
    QTRY_COMPARE(m_prompter->messages(), QStringList{message});
}

void tst_ReportConfigurations::asksBeforeCancellingChanges()
{
    AutoReportRecord record;
    record.type = s("USER");
    record.key = s("OPS_1");
    record.name = s("Noord_Flow");
    record.day = 2;
    AutoReportSetting dialog(record, &m_bench->store, nullptr);
    // The key loses its part from the underscore on, so OPS_1 is shown as OPS. Noord is no station
    // number and appears as it stands.
    QCOMPARE(dialog.findChild<QLabel *>(s("lbReportName"))->text(), s("User: OPS - [Noord] - Flow"));
    // A day value of 2 stays while its box is as shown: no change until one is made.
    QCOMPARE(dialog.entry().day, 2);
    QVERIFY(dialog.entry() == record);
    dialog.findChild<QCheckBox *>(s("cbWeek"))->setChecked(true);
    QVERIFY(dialog.entry() != record);
    // Opened with show(), which returns at once; exec() would hold the test here, before it could
    // click the button.
    dialog.show();
    // Each answer is queued before its click, since the question is asked during the click. No
    // leaves the dialog open with its changes, Yes closes it as rejected.
    m_prompter->answerDialog(QMessageBox::No);
    dialog.findChild<QPushButton *>(s("cancelButton"))->click();
    QVERIFY(dialog.isVisible());
    m_prompter->answerDialog(QMessageBox::Yes);
    dialog.findChild<QPushButton *>(s("cancelButton"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_ReportConfigurations::automaticEntryRefusesWhatItCannotSave()
{
    AutoReportRecord record;
    record.type = s("ALL");
    record.name = s("Noord_Flow");
    record.email = s("ops;duty");
    AutoReportSetting dialog(record, &m_bench->store, nullptr);
    int walked = 0;
    // The first function presses OK on an emptied message list, the second gives the message that
    // caused, and the third tells whether the dialog held: result() stays Rejected until a dialog
    // is accepted.
    const QString fault = fieldwalk::walk(
        dialog.typedFields(),
        [&] {
            m_prompter->clear();
            dialog.findChild<QPushButton *>(s("okButton"))->click();
        },
        [&] { return m_prompter->messages().value(0); },
        [&] { return dialog.result() == QDialog::Rejected; }, &walked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Without this a dialog that lists no typed fields would pass, as there would be nothing to
    // find fault with.
    QVERIFY(walked > 0);
    // The list of addresses keeps its ";".
    m_prompter->clear();
    dialog.findChild<QPushButton *>(s("okButton"))->click();
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.entry().email, s("ops;duty"));
}

// These tests open real widgets and so need a QApplication, which QTEST_GUILESS_MAIN does not
// create.
QTEST_MAIN(tst_ReportConfigurations)
#include "tst_reportconfigurations.moc"
