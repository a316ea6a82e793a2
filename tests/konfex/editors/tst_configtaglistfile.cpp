// Copyright (c) Vistrel developers
// Tag list files: what is written, what is read back and where it lands in the editor.
#include "editors/taglistfile.h"
#include "configtagfixture.h"
#include "editorhostdouble.h"

#include "editors/configtageditor.h"
#include "editors/tagcolumns.h"
#include "scriptedprompter.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>

#include "testtext.h"

using konfex::ConfigTagEditor;
using konfex::TagColumns;
using konfex::TagListFile;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers see the
// difference in the counts and lines they compare afterwards.
QByteArray tagFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True means the file opened and the full content was accepted. The QFile closes when the function
// returns, which flushes it, so the editor can open the complete file straight afterwards. An
// existing file is truncated.
bool writeTagFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

/// A tag line as the record writes it, without its line end.
QByteArray tagLine(const ConfigTag &tag)
{
    QByteArray line = QByteArray::fromStdString(ConfigTag::toCsvLine(tag));
    // Takes off exactly one character, so this relies on the record ending its line with a single
    // '\n'. Callers add "\r\n" or "\n" themselves, which lets a test choose the line end.
    line.chop(1);
    return line;
}

/// Station 4 of the fixture, its tag 40002 holding a stored priority in words, which no one
/// could type, and a value the station document cannot carry.
StationConfiguration tagListOddities()
{
    StationConfiguration station = tagfixture::station();
    // The reference points into the local copy of the station, so both odd values are part of what
    // is returned. at() looks up an existing tag and adds none, so the fixture has to keep number
    // 40002.
    ConfigTag &flow = station.tags().at(40002);
    flow.setAlarmPriority("hoog", false);
    flow.setHgrValue("7", false);
    return station;
}

} // namespace

// The class holds no members: each test builds its own tags, editor and folder, so the tests do
// not depend on their order. Slots ending in _data supply the rows for the test of the same name.
// The earlier tests use TagListFile alone, the later ones drive it through ConfigTagEditor with
// scripted answers.
class tst_ConfigTagListFile : public QObject
{
    Q_OBJECT
private slots:
    void writesHeaderAndRecordLines();
    void recordNumbers_data();
    void recordNumbers();
    void readsWhatItWrites();
    void readsByHeaderName();
    void reportsLinesOfTheWrongLength();
    void oddLines_data();
    void oddLines();
    void editorSavesAndLoads();
    void editorSaveRefusals();
    void editorSavesWhatItWouldEnrol();
    void aListLoadedBackIsCheckedWhereItDiffers();
    void loadedLinesKeepTheirRows();
};

void tst_ConfigTagListFile::writesHeaderAndRecordLines()
{
    // The comma in the description is deliberate: the field has to come out quoted, or the line
    // would have one field more than its header.
    ConfigTag tag = tagfixture::tag(40001, "NIV", "1", s("Level, wet well"));
    tag.setDecimals(9);
    tag.setRtuMin(1.5);
    const QByteArray file = TagListFile::write({tag, tagfixture::tag(-3, "N", "1", s("new"))});
    const QList<QByteArray> lines = file.split('\n');
    QCOMPARE(lines.size(), 4); // three lines and the empty rest
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines.at(i).endsWith('\r'), lines.at(i).constData());
    QVERIFY(lines.at(0).startsWith("RECORDNR,RTUNAME,ITEM,SUBITEM,ALARMPRIORITY,"));
    QVERIFY(lines.at(0).endsWith(",EXTRA 1,EXTRA 2,CLOSING_0\r"));
    // 60 commas separate 61 columns. The same length returns in the reader's tests, where a line
    // of 40 or 70 fields is refused.
    QCOMPARE(lines.at(0).count(','), 60);
    // The station part is left off the record number: tag 40001 of station 4 goes out as 1.
    QVERIFY(lines.at(1).startsWith("1,\"Gemaal 4\",NIV,1,"));
    // Ranges are written with six decimals whatever the tag's own number of decimals is: with
    // decimals at 9, a minimum of 1.5 still becomes 1.500000, and the 9 follows as a plain number.
    QVERIFY(lines.at(1).contains(",\"Level, wet well\",,,1.500000,4095.000000,0.000000,"
                                 "10.000000,9,"));
    QVERIFY(lines.at(2).startsWith("-3,"));
}

void tst_ConfigTagListFile::recordNumbers_data()
{
    // A positive number is written as its remainder after division by 10000, so 40017 gives 17.
    // For 40000 that remainder is 0, which is what a tag without a number writes, so the number
    // goes out whole. Negative temporary numbers keep their sign.
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("first");
    QTest::newRow("station part") << 40017 << QByteArray("17,");
    QTest::newRow("multiple of 10000") << 40000 << QByteArray("40000,");
    QTest::newRow("temporary") << -3 << QByteArray("-3,");
    QTest::newRow("none") << 0 << QByteArray("0,");
}

void tst_ConfigTagListFile::recordNumbers()
{
    QFETCH(int, id);
    QFETCH(QByteArray, first);
    const QByteArray file = TagListFile::write({tagfixture::tag(id, "A", "1", s("a"))});
    // Skips the header by starting after the first line end. The expected text includes the comma,
    // so 17 cannot pass for the start of a longer number.
    QVERIFY(file.mid(file.indexOf('\n') + 1).startsWith(first));
}

void tst_ConfigTagListFile::readsWhatItWrites()
{
    ConfigTag tag = tagfixture::tag(40002, "DEB", "1", s("Flow \"in\", out"));
    tag.setExtra1(s("één, twee"));
    tag.setExtra2(QString(70, QLatin1Char('e'))); // no longer cut to 50
    // With no RTU name of its own in the file, the line must take the name handed to read(), here
    // "Gemaal 9".
    tag.setRtuName("");
    QByteArray file = TagListFile::write({tag});
    const TagListFile::Contents crlf = TagListFile::read(file, s("Gemaal 9"));
    // The same bytes with bare '\n' line ends must read the same, so both results go through one
    // set of checks.
    file.replace("\r\n", "\n");
    const TagListFile::Contents lf = TagListFile::read(file, s("Gemaal 9"));
    for (const TagListFile::Contents &contents : {crlf, lf}) {
        QVERIFY(contents.errorLines.isEmpty());
        QCOMPARE(contents.lines.size(), size_t(1));
        const TagListFile::Line &line = contents.lines.front();
        QCOMPARE(line.lineNumber, 2);
        QCOMPARE(line.recordNr, 2);
        QCOMPARE(line.tag.description(), tag.description());
        QCOMPARE(line.tag.extra1(), tag.extra1());
        QCOMPARE(line.tag.extra2(), tag.extra2());
        QCOMPARE(line.tag.rtuName(), std::string("Gemaal 9"));
        QCOMPARE(line.tag.hmiMax(), 10.0);
        // The number from the file is kept beside the tag, not in it: line.recordNr is 2 while the
        // tag's own number stays 0. Placing the line is left to whoever loads it.
        QCOMPARE(line.tag.recordNr(), 0);
    }
}

void tst_ConfigTagListFile::readsByHeaderName()
{
    // A spreadsheet moved UNIT to the front; the older header names the editor's columns while
    // its lines are in the record's order.
    const ConfigTag tag = tagfixture::tag(3, "P1", "RUN", s("Pump"));
    ConfigTag withUnit = tag;
    withUnit.setUnit("kW");
    // trimmed() takes the line end off the last name. Without it the "\r\n" would end up inside
    // the header once the columns are joined again.
    QStringList header =
        QString::fromLatin1(TagListFile::header()).trimmed().split(QLatin1Char(','));
    // A plain split is enough here because no field of this tag has a comma inside its quotes;
    // "Pump" was chosen without one.
    QStringList fields = QString::fromLatin1(tagLine(withUnit)).split(QLatin1Char(','));
    const int unit = header.indexOf(s("UNIT"));
    // Header and fields make the same move, so each name still stands above its value. Index 1
    // leaves RECORDNR in first place, and the record number 3 is checked below.
    header.move(unit, 1);
    fields.move(unit, 1);
    const QByteArray moved =
        (header.join(QLatin1Char(',')) + s("\r\n") + fields.join(QLatin1Char(',')) + s("\r\n"))
            .toLatin1();
    const TagListFile::Contents contents = TagListFile::read(moved, QString());
    QCOMPARE(contents.lines.size(), size_t(1));
    QCOMPARE(contents.lines.front().tag.unit(), std::string("kW"));
    QCOMPARE(contents.lines.front().tag.item(), std::string("P1"));
    QCOMPARE(contents.lines.front().recordNr, 3);

    QStringList columns = TagColumns::translatedHeaders();
    columns << s("CLOSING_0");
    const QByteArray older =
        columns.join(QLatin1Char(',')).toLatin1() + "\r\n" + tagLine(withUnit) + "\n";
    // The names are in the editor's order and the values in the record's, so the fields have to be
    // taken by position here. Matching them by name would put other values in UNIT and SUBITEM.
    const TagListFile::Contents old = TagListFile::read(older, QString());
    QVERIFY(old.errorLines.isEmpty());
    QCOMPARE(old.lines.front().tag.unit(), std::string("kW"));
    QCOMPARE(old.lines.front().tag.subItem(), std::string("RUN"));

    // A header in another language is still no record.
    const QByteArray translated = "NAAM,OMSCHRIJVING,PUNT\r\n" + tagLine(withUnit) + "\r\n";
    const TagListFile::Contents dutch = TagListFile::read(translated, QString());
    QVERIFY(dutch.errorLines.isEmpty());
    QCOMPARE(dutch.lines.size(), size_t(1));
}

void tst_ConfigTagListFile::reportsLinesOfTheWrongLength()
{
    const QByteArray good = tagLine(tagfixture::tag(1, "A", "1", s("a")));
    const QByteArray forty = QByteArray(39, ',').prepend("5");
    const QByteArray seventy = QByteArray(69, ',').prepend("6");
    const QByteArray content = good + "\r\n" + good + "\r\n" + forty + "\r\n;comment,x\r\n" +
                               "\r\n0,0\r\n" + seventy + "\r\nx\r\n" + "abc" +
                               good.mid(good.indexOf(',')) + "\r\n";
    const TagListFile::Contents contents = TagListFile::read(content, QString());
    QCOMPARE(contents.errorLines, (QList<int>{3, 7, 9}));
    QCOMPARE(contents.lines.size(), size_t(2));
}

void tst_ConfigTagListFile::oddLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lines");  // read
    QTest::addColumn<int>("errors"); // refused
    const QByteArray good = tagLine(tagfixture::tag(7, "A", "1", s("a")));
    QTest::newRow("unbalanced quote")
        << good + "\n" + QByteArray("1,\"x" + QByteArray(60, ',')) << 1 << 1;
    QTest::newRow("only commas") << QByteArray(60, ',') << 0 << 0; // a first line: the header
    // A number followed by 60 commas has all 61 fields, so it counts as a record although the rest
    // is empty.
    QTest::newRow("empty fields after a record")
        << good + "\n" + QByteArray("2") + QByteArray(60, ',') << 2 << 0;
    // The byte is built with a count because a string literal would stop at it. The second good
    // line lies behind it and is not read, nor is it reported.
    QTest::newRow("nul ends the text") << good + "\n" + QByteArray(1, '\0') + good << 1 << 0;
    // header() already ends its line, so the record can follow directly. The header now has two
    // names more than the record has fields, and the record is still accepted.
    QTest::newRow("header longer than its lines")
        << TagListFile::header().replace("CLOSING_0", "CLOSING_0,EXTRA,MORE") + good << 1 << 0;
    QTest::newRow("long field") << QByteArray(good).replace(",\"a\",",
                                                            ",\"" + QByteArray(5000, 'x') + "\",")
                                << 1 << 0;
}

void tst_ConfigTagListFile::oddLines()
{
    QFETCH(QByteArray, content);
    QFETCH(int, lines);
    QFETCH(int, errors);
    const TagListFile::Contents contents = TagListFile::read(content, s("S"));
    QCOMPARE(int(contents.lines.size()), lines);
    QCOMPARE(contents.errorLines.size(), errors);
}

void tst_ConfigTagListFile::editorSavesAndLoads()
{
    QTemporaryDir folder;
    // The host is declared before the editor that keeps working with its address, so it is
    // destroyed after it. The other editor tests keep this order too.
    EditorHostDouble host;
    ScriptedPrompter prompter;
    ConfigTagEditor editor(tagfixture::station(), &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    table->item(0, TagColumns::Description)->setText(s("Level, \"wet\" well"));
    const QString name = folder.filePath(QStringLiteral("tags"));
    // The answer must be scripted before the slot runs. invokeMethod finds the slot by name and,
    // within one thread, calls it directly, so the file and the message exist as soon as it
    // returns.
    prompter.answerPath(name);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    QCOMPARE(prompter.messages().last(), s("File saved: ") + name + s(".csv"));
    const QByteArray saved = tagFileBytes(name + s(".csv"));
    // One header and three tags make four lines, and equal counts show that no line ends in a bare
    // '\n'.
    QCOMPARE(saved.count('\n'), 4);
    QCOMPARE(saved.count("\r\n"), 4);

    prompter.answerDialog(QMessageBox::Discard); // the typed description was not enrolled
    prompter.answerPath(name + s(".csv"));
    QVERIFY(QMetaObject::invokeMethod(&editor, "Openen"));
    QCOMPARE(table->rowCount(), ConfigTagEditor::blankRowCount);
    QCOMPARE(table->item(0, TagColumns::Description)->text(), s("Level, \"wet\" well"));
    QCOMPARE(table->item(2, TagColumns::Item)->text(), s("P1"));
    // Row 3 is the first one after the three loaded tags; it shows what an empty row has for an
    // RTU name.
    QCOMPARE(table->item(3, TagColumns::RtuName)->text(), s("0"));
    // Loaded rows carry no stored id in their first cell. That enrolmentRows() still gives 40001
    // for the first of them below shows the stored tag is found again by other means.
    QVERIFY(!table->item(0, 0)->data(Qt::UserRole).isValid());
    QCOMPARE(prompter.messages().size(), 2); // the question before it, no error message
    // The loaded rows are the stored tags again: only the edited description is a change.
    const std::vector<konfex::TagEnrolment::Row> rows = editor.enrolmentRows();
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].tag.recordNr(), 40001);

    // The suffix is recognised in capitals as well: "tags" was completed to "tags.csv", but
    // "TAGS.CSV" is used as it stands.
    const QString upper = folder.filePath(QStringLiteral("TAGS.CSV"));
    prompter.answerPath(upper);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    QCOMPARE(prompter.messages().last(), s("File saved: ") + upper);
}

void tst_ConfigTagListFile::editorSaveRefusals()
{
    QTemporaryDir folder;
    EditorHostDouble host;
    ScriptedPrompter prompter;
    StationConfiguration empty;
    ConfigTagEditor editor(empty, &host);
    const QString name = folder.filePath(QStringLiteral("none.csv"));
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    QCOMPARE(prompter.messages().last(), s("Nothing to export"));
    QVERIFY(!QFile::exists(name));

    // This second editor shares the host and the prompter, so the messages add up: one from the
    // empty station, one from the refusal below. Cancelling must leave the count at 2.
    ConfigTagEditor tags(tagfixture::station(), &host);
    tags.findChild<QTableWidget *>(QStringLiteral("tableWidget"))
        ->item(0, TagColumns::Unit)
        ->setText(s("two\nlines"));
    // Refused before a file is asked for: no answer is scripted for one.
    QVERIFY(QMetaObject::invokeMethod(&tags, "Bewaren"));
    // Messages count rows from 1, so table row 0 is named as row 1, together with the column's
    // header.
    QVERIFY(prompter.messages().last().startsWith(s("Nothing was saved. Row 1, UNIT: ")));
    QVERIFY(!QFile::exists(name));

    tags.findChild<QTableWidget *>(QStringLiteral("tableWidget"))
        ->item(0, TagColumns::Unit)
        ->setText(s("m"));
    prompter.answerPath(QString()); // cancelled
    QVERIFY(QMetaObject::invokeMethod(&tags, "Bewaren"));
    QCOMPARE(prompter.messages().size(), 2);
}

void tst_ConfigTagListFile::editorSavesWhatItWouldEnrol()
{
    QTemporaryDir folder;
    EditorHostDouble host;
    ScriptedPrompter prompter;
    ConfigTagEditor editor(tagListOddities(), &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // The first and last letters do not exist in Latin-1, while the second does. The text is
    // refused as a whole and not saved with substitutes.
    table->item(0, TagColumns::Description)->setText(s("\u0141\u00f3d\u017a"));
    const QString name = folder.filePath(QStringLiteral("tags.csv"));
    // Refused before a file is asked for: no answer is scripted for one.
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    QVERIFY2(prompter.messages().last().startsWith(s("Nothing was saved. Row 1, DESCRIPTION: ")),
             qPrintable(prompter.messages().last()));
    QVERIFY(!QFile::exists(name));

    // Mended, the rows go out as the enrolment reads them: the stored texts nobody typed, and
    // what the table only shows, stay as the server holds them.
    table->item(0, TagColumns::Description)->setText(s("Lodz"));
    prompter.answerPath(name);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    QCOMPARE(prompter.messages().last(), s("File saved: ") + name);
    // Reading the file back with TagListFile checks the stored values without depending on how the
    // line is laid out.
    const TagListFile::Contents saved = TagListFile::read(tagFileBytes(name), QString());
    QCOMPARE(saved.lines.size(), size_t(3));
    QCOMPARE(saved.lines[0].tag.description(), s("Lodz"));
    QCOMPARE(saved.lines[1].recordNr, 2);
    QCOMPARE(saved.lines[1].tag.alarmPriority(), std::string("hoog"));
    QCOMPARE(saved.lines[1].tag.hgrValue(), std::string("7"));
}

void tst_ConfigTagListFile::aListLoadedBackIsCheckedWhereItDiffers()
{
    QTemporaryDir folder;
    EditorHostDouble host;
    ScriptedPrompter prompter;
    ConfigTagEditor editor(tagListOddities(), &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const QString name = folder.filePath(QStringLiteral("tags.csv"));
    prompter.answerPath(name);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Bewaren"));
    // No dialog answer is scripted: nothing was edited, so loading must not ask whether changes
    // may be dropped.
    prompter.answerPath(name);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Openen"));
    QVERIFY(!table->item(1, 0)->data(Qt::UserRole).isValid());
    // Clearing first makes the messages those of this attempt alone. A failing QVERIFY inside the
    // lambda leaves the lambda and not the test, so the checks after each call still run.
    const auto enrol = [&] {
        prompter.clear();
        QVERIFY(QMetaObject::invokeMethod(&editor, "Doorvoeren"));
    };
    // The loaded rows are the stored tags: the priority in words is the server's own.
    enrol();
    // Rows are checked before the connection is looked at, so getting as far as this message means
    // that every row passed, "hoog" included.
    QCOMPARE(prompter.messages(),
             QStringList{s("There is no connection to the server; nothing was enrolled.")});

    table->item(1, TagColumns::Description)->setText(s("\u0141\u00f3d\u017a"));
    enrol();
    QVERIFY2(
        prompter.messages().first().startsWith(s("Nothing was enrolled. Row 2, DESCRIPTION: ")),
        qPrintable(prompter.messages().first()));
    // A text that can be stored again, so the next refusal can come from nothing but the changed
    // key.
    table->item(1, TagColumns::Description)->setText(s("Flow"));

    // Under a key no stored tag has, the row is a new tag, and every cell of it is checked.
    table->item(1, TagColumns::Item)->setText(s("DEB2"));
    enrol();
    QVERIFY2(
        prompter.messages().first().startsWith(s("Nothing was enrolled. Row 2, ALARMPRIORITY: ")),
        qPrintable(prompter.messages().first()));
}

void tst_ConfigTagListFile::loadedLinesKeepTheirRows()
{
    QTemporaryDir folder;
    EditorHostDouble host;
    ScriptedPrompter prompter;
    ConfigTagEditor editor(tagfixture::station(), &host);
    auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const QString name = folder.filePath(QStringLiteral("load.csv"));
    QVERIFY(writeTagFile(
        name, TagListFile::header() + tagLine(tagfixture::tag(2, "B", "1", s("two"))) + "\r\n" +
                  tagLine(tagfixture::tag(-3, "N", "1", s("new"))) + "\r\n" +
                  tagLine(tagfixture::tag(12, "C", "1", s("twelve, again"))) + "\r\n" +
                  tagLine(tagfixture::tag(20002, "D", "1", s("two of station 2"))) + "\r\n" +
                  tagLine(tagfixture::tag(5000, "E", "1", s("beyond the table"))) + "\r\n" +
                  "1,2,3\r\n"));
    prompter.answerPath(name);
    QVERIFY(QMetaObject::invokeMethod(&editor, "Openen"));
    QCOMPARE(prompter.messages(), QStringList{s("Error reading file. Errors encountered on: 7")});
    // A record number n belongs in table row n - 1: number 2 goes to row 1 and number 12 to row
    // 11, although another line stands between them in the file.
    const auto item = [table](int row) { return table->item(row, TagColumns::Item)->text(); };
    QCOMPARE(item(1), s("B"));
    QCOMPARE(item(11), s("C"));
    // Lines without a row of their own take the first free rows, in file order.
    QCOMPARE(item(0), s("N"));
    QCOMPARE(item(2), s("D"));
    QCOMPARE(item(3), s("E"));
    QCOMPARE(table->item(1, TagColumns::Description)->text(), s("two"));

    // A file that is not there leaves the loaded rows as they are.
    prompter.answerDialog(QMessageBox::Discard);
    prompter.answerPath(folder.filePath(QStringLiteral("missing.csv")));
    QVERIFY(QMetaObject::invokeMethod(&editor, "Openen"));
    QVERIFY(prompter.messages().last().startsWith(s("File does not exist: ")));
    QCOMPARE(table->rowCount(), ConfigTagEditor::blankRowCount);
    QCOMPARE(table->item(1, TagColumns::Item)->text(), s("B"));
}

// The editor is a widget, so the generated main has to create an application object first. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ConfigTagListFile)
#include "tst_configtaglistfile.moc"
