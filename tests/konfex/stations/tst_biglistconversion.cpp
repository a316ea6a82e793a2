// Copyright (c) Vistrel developers
// The big-list conversion: an HTML page of stations into a station list CSV file.
#include "stations/biglistconversion.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Feeds small hand-built HTML pages to the big-list conversion and compares the CSV text, the
// output path, the messages and the files on disk. The helpers assemble a page from headings and
// table rows; the data slots vary a good page and give the CSV lines expected after the fixed
// header. The last two tests run the whole dialog flow in a temporary folder, where the scripted
// prompter must hold its answers before the conversion starts.
const QByteArray bigListHeaderLine =
    "RECORDNR,RTUNAME,RTU ID,WVK ID,PHONENUMBER,PLC TYPE,CONNECTION TYPE,BAUDRATE,DATABITS,"
    "STOPBITS,PARITY,HISTDATACOLLECT TIME 1,HISTDATACOLLECT TIME 2,HISTDATACOLLECT TIME 3,"
    "INTERVAL,OFFSET,MAX CONNECTION TIME,RTU CODE,IPADDRESS,USERNAME,PASSWORD,TEMPLATE,GROUP,"
    "REGION,LATITUDE,LONGITUDE,INITSTRING,CLOSING_0\r\n";

/// One station of a page: the heading, the rows given, the end of the table.
QString bigListStation(const QString &heading, const QStringList &rows)
{
    QString page = s("<h3>") + heading + s("</h3>\n<TABLE>\n");
    for (const QString &row : rows)
        page += row + s("\n");
    return page + s("</TABLE>\n");
}

// Both texts go in with one arg call, so a percent sign in a label or value is not taken for a
// place marker. The row stays on one line because the conversion does not recognise a row broken
// over two.
QString bigListRow(const char *label, const char *value)
{
    return s("<tr><td>%1</td><td>%2</td></tr>").arg(s(label), s(value));
}

// The order matters: the tests below change rows by position, 0 for Adres, 1 for Template, 2 for
// Max. baudrate and 3 for Rayon. Moving a row would make them alter the wrong field.
QStringList exampleRows()
{
    return {bigListRow("Adres", "  T0123456789  "), bigListRow("Template", "TPL\\pump_.tpl"),
            bigListRow("Max. baudrate", "1200 bps"), bigListRow("Rayon", "West"),
            bigListRow("Groep", "Pumps")};
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// it is named after.
class tst_BigListConversion : public QObject
{
    Q_OBJECT
private slots:
    void convertsStations_data();
    void convertsStations();
    void namesTheOutputBesideThePage_data();
    void namesTheOutputBesideThePage();
    void writesTheFileAndAsksBeforeReplacing();
    void refusesAPageWithoutStations();
};

void tst_BigListConversion::convertsStations_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("lines");
    // The heading splits at its first blank into id and name, and the id fills both id columns
    // with its zeros kept. The phone number loses its blanks and the leading T, 1200 bps gives
    // 1200, and TPL\pump_.tpl gives pump_NL.atf. The runs of commas are empty columns, which bring
    // the line to the 28 fields of the header.
    const QString example = s("1,Pump North,0012,0012,0123456789,LUMA,MODEM,1200,8,1,N,,,,,,10,,,"
                              ",,pump_NL.atf,Pumps,West,,,,0\r\n");
    QTest::newRow("the example") << bigListStation(s("0012 Pump North"), exampleRows()) << example;
    QStringList noBaudrate = exampleRows();
    // A missing baud rate does not drop the station: the line falls back to 9600.
    noBaudrate.removeAt(2);
    QTest::newRow("no baud rate")
        << bigListStation(s("0012 Pump North"), noBaudrate)
        << s("1,Pump North,0012,0012,0123456789,LUMA,MODEM,9600,8,1,N,,,,,,10,,,,,pump_NL.atf,"
             "Pumps,West,,,,0\r\n");
    QStringList capitals = exampleRows();
    capitals[0] = bigListRow("ADRES", "555");
    QTest::newRow("label in capitals")
        << bigListStation(s("7 A"), capitals)
        << s("1,A,7,7,555,LUMA,MODEM,1200,8,1,N,,,,,,10,,,,,pump_NL.atf,Pumps,West,,,,0\r\n");
    // Blanks around a value are trimmed, but a blank before a label is not. Adres is then not
    // found and the station is dropped, so the empty text here means that the header stands alone.
    QStringList blankLabel = exampleRows();
    blankLabel[0] = bigListRow(" Adres", "555");
    QTest::newRow("label with a blank before it")
        << bigListStation(s("7 A"), blankLabel) << QString();
    QStringList twoBackslashes = exampleRows();
    twoBackslashes[1] = bigListRow("Template", "A\\B\\name.tpl");
    QTest::newRow("two backslashes")
        << bigListStation(s("7 A"), twoBackslashes)
        << s("1,A,7,7,0123456789,LUMA,MODEM,1200,8,1,N,,,,,,10,,,,,B\\name.atf,Pumps,West,,,,0"
             "\r\n");
    QStringList split = exampleRows();
    split[0] = s("<tr><td>Adres</td>\n<td>555</td></tr>");
    QTest::newRow("a row over two lines") << bigListStation(s("7 A"), split) << QString();
    // A station counts once its table is closed; a page cut off halfway does not yield a partial
    // line.
    QTest::newRow("no end of table")
        << bigListStation(s("7 A"), exampleRows()).remove(s("</TABLE>")) << QString();
    QTest::newRow("a heading without a number")
        << bigListStation(s("Name"), exampleRows()) << QString();
    // The name is all that follows the id, so it may hold a comma itself. Quoting keeps the later
    // columns in place.
    QStringList commas = exampleRows();
    commas[3] = bigListRow("Rayon", "West, Noord");
    QTest::newRow("commas quoted")
        << bigListStation(s("7 A, B"), commas)
        << s("1,\"A, B\",7,7,0123456789,LUMA,MODEM,1200,8,1,N,,,,,,10,,,,,pump_NL.atf,Pumps,"
             "\"West, Noord\",,,,0\r\n");
    // The middle station is dropped because its heading has no number. The record number counts
    // the stations written, not the headings, so 3 C becomes record 2.
    QTest::newRow("numbered without gaps")
        << bigListStation(s("1 A"), exampleRows()) + bigListStation(s("Nameless"), exampleRows()) +
               bigListStation(s("3 C"), exampleRows())
        << s("1,A,1,1,0123456789,LUMA,MODEM,1200,8,1,N,,,,,,10,,,,,pump_NL.atf,Pumps,West,,,,0\r\n"
             "2,C,3,3,0123456789,LUMA,MODEM,1200,8,1,N,,,,,,10,,,,,pump_NL.atf,Pumps,West,,,,"
             "0\r\n");
}

void tst_BigListConversion::convertsStations()
{
    QFETCH(QString, page);
    QFETCH(QString, lines);
    QCOMPARE(biglistconversion::convert(page), QString::fromLatin1(bigListHeaderLine) + lines);
}

void tst_BigListConversion::namesTheOutputBesideThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("output");
    QTest::newRow("extension") << s("/data/list.htm") << s("/data/list.csv");
    // The part after the last dot is replaced; earlier dots belong to the name.
    QTest::newRow("two dots") << s("/data/big.list.htm") << s("/data/big.list.csv");
    QTest::newRow("none") << s("list") << s("list.csv");
    // A dot at the very start opens the name and not an extension, so .csv is appended.
    QTest::newRow("leading dot") << s(".htm") << s(".htm.csv");
}

void tst_BigListConversion::namesTheOutputBesideThePage()
{
    QFETCH(QString, page);
    QFETCH(QString, output);
    QCOMPARE(biglistconversion::outputPath(page), output);
}

void tst_BigListConversion::writesTheFileAndAsksBeforeReplacing()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(s("wvk.htm"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file closes at the end of this block, which puts the page on disk before the
        // conversion reads it.
        file.write(bigListStation(s("0012 Pump North"), exampleRows()).toLatin1());
    }
    const QString output = folder.filePath(s("wvk.csv"));
    ScriptedPrompter prompter;
    prompter.answerPath(page);
    prompter.answerDialog(QMessageBox::Ok);
    biglistconversion::run(nullptr);
    QVERIFY(QFile::exists(output));
    // The list holds the stations' passwords: no one else may read it.
    QCOMPARE(QFile::permissions(output) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    QCOMPARE(prompter.questions().first().title, s("Selecteer WVK Biglist"));
    QVERIFY(prompter.messages().last().contains(s("1 station")));

    // An existing output file stays when the user says No.
    {
        // Opening with WriteOnly empties the earlier output, so any later overwrite would show as
        // a change of this marker text.
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Without this the messages of the first run would still be in the list compared below.
    prompter.clear();
    prompter.answerPath(page);
    prompter.answerDialog(QMessageBox::No);
    biglistconversion::run(nullptr);
    QCOMPARE(prompter.messages(),
             QStringList{s("Outputfile already exists. Do you want to replace it?")});
    QFile kept(output);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));

    // A page that does not open is reported.
    prompter.clear();
    prompter.answerPath(folder.filePath(s("missing.htm")));
    prompter.answerDialog(QMessageBox::Ok);
    biglistconversion::run(nullptr);
    // The run ends at the failed open, so this is the sole message.
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.messages().first().contains(s("missing.htm")));
}

void tst_BigListConversion::refusesAPageWithoutStations()
{
    // Any other file, or a big list whose stations all lack a field, gives no station list.
    QTemporaryDir folder;
    const QString page = folder.filePath(s("notes.htm"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h3>Minutes</h3><TABLE><tr><td>Adres</td><td>x</td></tr>"
                   "</TABLE></body></html>\n");
    }
    const QString output = folder.filePath(s("notes.csv"));
    {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ScriptedPrompter prompter;
    prompter.answerPath(page);
    // Yes would permit a replacement if the question came up. The single message and the kept
    // contents below show that the search for stations comes before that question.
    prompter.answerDialog(QMessageBox::Yes);
    biglistconversion::run(nullptr);
    QCOMPARE(prompter.messages(),
             QStringList{s("No stations found in %1: it is no WVK big list, or none of its "
                           "stations is complete. Nothing was written.")
                             .arg(QDir::toNativeSeparators(page))});
    QFile kept(output);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

// The moc file is included after this because the class with Q_OBJECT is declared in a .cpp file
// and not in a header.
QTEST_MAIN(tst_BigListConversion)
#include "tst_biglistconversion.moc"
