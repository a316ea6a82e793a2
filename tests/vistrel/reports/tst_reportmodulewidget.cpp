// Copyright (c) Vistrel developers
#include "reports/reportmodulewidget.h"

#include "accesslevels.h"
#include "answerslots.h"
#include "core/clock.h"
#include "lists/modelcsvwriter.h"
#include "reportbench.h"
#include "reports/tdpreviewdialog.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "wire/framereader.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

using wire::FrameWriter;

namespace {

/// Four tags and 28 records of station 12's week, one label holding a comma and a quote.
QByteArray moduleWeek()
{
    // Fields are split by bars: first day, last day, the tag list as name and description pairs,
    // then one part per record with its label and four values. The comma and quotes in the first
    // label, and the comma in "Level, m", force quoting when the table is exported as CSV.
    QByteArray text = "20170227|20170305|NIV;Level, m;DEB;Flow;P1;Pump 1;P2;Pump 2";
    for (int record = 1; record <= 28; ++record)
        text += "|" + (record == 1 ? QByteArray("Mon, \"a\"") : "R" + QByteArray::number(record)) +
                ";1.5;20;3;4";
    return text;
}

} // namespace

// Drives a real widget against a bench that plays the server. makeWindow() builds the widget,
// sent() reads the requests it made and answer() plays a reply back; request 209 is answered by
// 210. Clicks go to child widgets looked up by object name, so renaming one in the widget makes
// part() return null here.
class tst_ReportModuleWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void offersTheAnswerSlot();
    void asksForTodaysWeekAtOnce();
    void asksAgainForEachPeriodAndLayout();
    void showsTheAnswerInTheChosenLayout();
    void refusesAReportTooLargeToLayOut_data();
    void refusesAReportTooLargeToLayOut();
    void exportsCsvThatReadsBack();
    void previewsTheTableOnPages();

private:
    void makeWindow();
    QList<fake::ReceivedRequest> sent(quint16 number);
    template<typename Widget>
    Widget *part(const char *name) const
    {
        return m_window->findChild<Widget *>(QLatin1String(name));
    }
    bool answer(qint16 type, const QByteArray &text, qint16 compression = 0);

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<AlarmBench> m_bench;
    // Turns null by itself if the window is destroyed elsewhere, so cleanup() cannot delete it
    // twice.
    QPointer<ReportModuleWidget> m_window;
};

void tst_ReportModuleWidget::init()
{
    // A Wednesday in ISO week 9, which runs from 27 February to 5 March 2017, the same days that
    // moduleWeek() covers.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2017, 3, 1), QTime(10, 0)));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_bench = std::make_unique<AlarmBench>();
    reportbench::addStations(*m_bench);
    m_bench->logOn({{4, accesslevel::read}});
    QVERIFY(m_bench->connectLink());
}

void tst_ReportModuleWidget::cleanup()
{
    // The window goes first because it was given the bench's client, store and host. Deleting a
    // null pointer is harmless, which covers a test that never called makeWindow().
    delete m_window;
    m_bench.reset();
    m_prompter.reset();
    m_clock.reset();
}

void tst_ReportModuleWidget::makeWindow()
{
    m_window = new ReportModuleWidget(m_bench->client, &m_bench->store, s("12"), &m_bench->host, 0);
}

QList<fake::ReceivedRequest> tst_ReportModuleWidget::sent(quint16 number)
{
    // Delivers events already posted, so that work the window deferred is done before the bench
    // syncs. The returned list keeps growing during a test; it is not emptied between calls.
    QCoreApplication::sendPostedEvents();
    m_bench->sync();
    return m_bench->requests(number);
}

bool tst_ReportModuleWidget::answer(qint16 type, const QByteArray &text, qint16 compression)
{
    // Needs a window, since the frame carries its reference. A non-zero compression flag also
    // packs the text with qCompress, so flag and payload cannot disagree.
    return m_bench->deliver({FrameWriter::frame(210, m_window->widgetRef(), compression,
                                                quint16(12), type,
                                                compression ? qCompress(text) : text)});
}

void tst_ReportModuleWidget::offersTheAnswerSlot()
{
    QCOMPARE(missingAnswerSlots(ReportModuleWidget::staticMetaObject, {210}), QStringList());
    // indexOfSlot() matches the normalized signature and gives -1 when the slot is missing. The
    // metadata is enough here, so no window is made.
    QVERIFY(ReportModuleWidget::staticMetaObject.indexOfSlot("setIconSize(QSize)") >= 0);
}

void tst_ReportModuleWidget::asksForTodaysWeekAtOnce()
{
    makeWindow();
    // The request carries the clock's day, 1 March, and not the Monday of its week; type 1 is the
    // week report. value(0) yields a default entry when nothing was sent, so the comparison fails
    // instead of reading past the list.
    QCOMPARE(sent(209).value(0).frame, FrameWriter::frame(209, m_window->widgetRef(), qint16(-1),
                                                          quint16(12), qint16(1), s("20170301")));
    QVERIFY(part<QPushButton>("pbVertical")->isChecked());
}

void tst_ReportModuleWidget::asksAgainForEachPeriodAndLayout()
{
    makeWindow();
    QCOMPARE(sent(209).size(), 1);
    // Skips the widget reference, the -1 and the station to reach the report type, the fourth
    // field. last() needs a request to be there, which the size checks before the calls ensure.
    const auto lastType = [this] {
        const fake::ReceivedRequest request = sent(209).last();
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        reader.readInt16();
        reader.readUInt16();
        return reader.readInt16();
    };
    part<QPushButton>("pbJaarRapport")->click();
    QCOMPARE(sent(209).size(), 2);
    QCOMPARE(lastType(), qint16(3));
    QVERIFY(!part<QPushButton>("pbWeekRapport")->isChecked());
    // The checked period unchecks and asks nothing; then a date change asks for a day.
    part<QPushButton>("pbJaarRapport")->click();
    QCOMPARE(sent(209).size(), 2);
    part<QDateEdit>("deStart")->setDate(QDate(2017, 2, 1));
    QCOMPARE(sent(209).size(), 3);
    QCOMPARE(lastType(), qint16(0));
    part<QPushButton>("pbHorizontal")->click();
    QCOMPARE(sent(209).size(), 4);
    QVERIFY(!part<QPushButton>("pbVertical")->isChecked());
}

void tst_ReportModuleWidget::showsTheAnswerInTheChosenLayout()
{
    makeWindow();
    QVERIFY(answer(1, moduleWeek(), 1));
    QCOMPARE(part<QLabel>("lbLocatieNaam")->text(), s("012 - Noorderpolder"));
    QVERIFY(part<QLabel>("lbRapportPeriode")->text().startsWith(s("Weekreport: week 9 from ")));
    // The pointer is kept across both answers, so the widget has to refill this same model and not
    // replace it.
    QStandardItemModel *model = m_window->model();
    // Vertical layout puts up to five records in a block: 28 records make 6 blocks of a heading
    // and 4 tag rows, plus 5 empty rows between them, 35 in total.
    QCOMPARE(model->rowCount(), 35);
    QCOMPARE(model->columnCount(), 8);
    QCOMPARE(model->item(0, 2)->text(), s("Mon, \"a\""));

    part<QPushButton>("pbHorizontal")->click();
    QVERIFY(answer(1, moduleWeek()));
    QCOMPARE(model->columnCount(), 7);
    // Across, two heading rows come before the records, so the first label is in row 2; the fourth
    // tag, P2, is in column 4 after the label column.
    QCOMPARE(model->item(2, 0)->text(), s("Mon, \"a\""));
    QCOMPARE(model->item(0, 4)->text(), s("P2"));

    // An empty answer changes nothing.
    QVERIFY(answer(2, QByteArray()));
    QVERIFY(part<QLabel>("lbRapportPeriode")->text().startsWith(s("Weekreport")));
}

void tst_ReportModuleWidget::refusesAReportTooLargeToLayOut_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("tags down") << true;
    QTest::newRow("tags across") << false;
}

void tst_ReportModuleWidget::refusesAReportTooLargeToLayOut()
{
    QFETCH(bool, vertical);
    // Under 20 KB, packed to far less: each block repeats the 2000 tags or the 5000 records,
    // a table of millions of rows.
    QByteArray text = "20170227|20170305|";
    // Gives "T;;T;;T;" and so on, tags with empty descriptions. Tags down would need 1000 blocks
    // of 2001 rows, about 2.0 million; tags across 334 blocks of 5002 rows, about 1.67 million.
    for (int tag = 0; tag < 2000; ++tag)
        text += tag ? ";T;" : "T;";
    for (int record = 0; record < 5000; ++record)
        text += "|R";
    makeWindow();
    if (!vertical)
        part<QPushButton>("pbHorizontal")->click();
    QVERIFY(answer(1, text, 1));

    QCOMPARE(m_window->model()->rowCount(), 0);
    const auto *period = part<QLabel>("lbRapportPeriode");
    QVERIFY2(period->text().contains(s("more than a table can show")), qPrintable(period->text()));
    // With QLabel's default format, text that looks like markup would be rendered as such.
    QCOMPARE(period->textFormat(), Qt::PlainText);

    // A year of a few dozen tags is laid out as before.
    QByteArray year = "20170101|20171231|";
    // 40 tags and 365 records make 73 blocks of 41 rows and 72 gaps, 3065 rows when tags run down.
    // The accepted answer also shows that a refusal does not stick: the title replaces the
    // message.
    for (int tag = 0; tag < 40; ++tag)
        year += tag ? ";T;Tag" : "T;Tag";
    for (int record = 0; record < 365; ++record)
        year += "|R;1";
    QVERIFY(answer(3, year, 1));
    QVERIFY(m_window->model()->rowCount() > 0);
    QVERIFY(part<QLabel>("lbRapportPeriode")->text().startsWith(s("Yearreport")));
}

void tst_ReportModuleWidget::exportsCsvThatReadsBack()
{
    QTemporaryDir folder;
    makeWindow();
    QVERIFY(answer(1, moduleWeek()));
    const QString path = folder.filePath(s("week.csv"));
    m_prompter->answerPath(path);
    part<QPushButton>("pbExport")->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = ModelCsvWriter::read(file.readAll());
    // The period title is written as a record of its own before the 35 table rows, so model row n
    // is found at record n + 1.
    QCOMPARE(records.size(), 1 + 35);
    QCOMPARE(records.at(0), QStringList{part<QLabel>("lbRapportPeriode")->text()});
    QCOMPARE(records.at(1).mid(0, 3), QStringList({s("Station"), s("Description"), s("Mon, \"a\"")}));
    QCOMPARE(records.at(2).mid(0, 3), QStringList({s("NIV"), s("Level, m"), s("1.5")}));
    // The row between two blocks is empty.
    QVERIFY(records.at(6).join(QString()).isEmpty());

    // The folder "none" does not exist, so the file cannot be opened. One message in total also
    // proves that the first export raised none.
    m_prompter->answerPath(folder.filePath(s("none/week.csv")));
    part<QPushButton>("pbExport")->click();
    QCOMPARE(m_prompter->messages().size(), 1);
}

void tst_ReportModuleWidget::previewsTheTableOnPages()
{
    makeWindow();
    QVERIFY(answer(1, moduleWeek()));
    int pages = 0;
    // The answer is set before the click because the dialog runs inside it. pages starts at 0, so
    // a preview that never opens fails the check; the dialog's class is confirmed afterwards by
    // its recorded kind.
    m_prompter->answerDialog([&pages](QDialog &dialog) {
        pages = static_cast<TDPreviewDialog &>(dialog).pageCount();
        return int(QDialog::Rejected);
    });
    part<QPushButton>("pbPrint")->click();
    QVERIFY(pages >= 1);
    QCOMPARE(m_prompter->questions().value(0).kind, s("TDPreviewDialog"));
}

QTEST_MAIN(tst_ReportModuleWidget)
#include "tst_reportmodulewidget.moc"
