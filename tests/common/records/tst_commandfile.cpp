// Copyright (c) Vistrel developers
#include "records/commandfile.h"

#include "core/clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An unreadable file gives a null QString, which compares equal to an empty one. A test that only
// checks for absent text would therefore pass on a missing file, so pair such checks with one for
// text that must be there.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Each test function writes through records::writeCommandFile into a temporary folder of its own,
// then reads the folder and the file back from disk. The functions share nothing but the fixed
// clock, so they can run in any order or singly.
class tst_CommandFile : public QObject
{
    Q_OBJECT
private slots:
    void writesTheDocument();
    void leavesOutAnEmptyUserAndDevice();
    void replacesAnExistingFileAndLeavesNoOther();
    void refuses_data();
    void refuses();

private:
    // The clock is not passed to writeCommandFile, yet the date expected in the document is this
    // moment, so change both together. Month, hour, minute and second have one digit each, which
    // makes missing zero padding show: 3, 4, 5 must come out as 03:04:05.
    FixedClock m_clock{QDateTime(QDate(2024, 3, 31), QTime(3, 4, 5))};
};

void tst_CommandFile::writesTheDocument()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Device and command hold markup characters that must come out escaped, while the response is
    // ready-made XML that must go in unescaped, with its own indent and line end.
    QVERIFY(records::writeCommandFile(folder.path(), QStringLiteral("cmd.xml"), 42,
                                      QStringLiteral("pc<1>"), QStringLiteral("SETP~a&b|<c>"),
                                      QStringLiteral("      <result code=\"0\"/>\n")));
    // The whole text is compared, so indentation, element order and the final line end are part of
    // the format that this test pins down.
    QCOMPARE(fileText(QDir(folder.path()).filePath(QStringLiteral("cmd.xml"))),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                            "<command>\n"
                            "   <info>\n"
                            "      <date>2024-03-31T03:04:05</date>\n"
                            "      <userrefid>42</userrefid>\n"
                            "      <deviceid>pc&lt;1&gt;</deviceid>\n"
                            "      <command>SETP~a&amp;b|&lt;c&gt;</command>\n"
                            "   </info>\n"
                            "   <response>\n"
                            "      <result code=\"0\"/>\n"
                            "   </response>\n"
                            "</command>\n"));
}

void tst_CommandFile::leavesOutAnEmptyUserAndDevice()
{
    QTemporaryDir folder;
    // User 0 and a null device are the two values that mean "none"; their elements must vanish
    // altogether rather than appear empty.
    QVERIFY(records::writeCommandFile(folder.path(), QStringLiteral("cmd.xml"), 0, QString(),
                                      QStringLiteral("\u00e9"), QString()));
    const QString text = fileText(QDir(folder.path()).filePath(QStringLiteral("cmd.xml")));
    QVERIFY(!text.contains(QLatin1String("userrefid")));
    QVERIFY(!text.contains(QLatin1String("deviceid")));
    // This also proves that the file was read at all, since the two checks above would pass on a
    // null text. The accented letter shows that the file is written as UTF-8.
    QVERIFY(text.contains(QStringLiteral("<command>\u00e9</command>")));
}

void tst_CommandFile::replacesAnExistingFileAndLeavesNoOther()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("cmd.xml"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content has to be longer than the new document. If the writer overwrote in place
    // without truncating, a tail of dots would remain and the check on the ending would fail.
    old.write("older and longer than the new document will ever be ... ........................."
              "................................................................................"
              "................................................................................"
              "................................................................................"
              "................................................................................");
    // Closing flushes the old text to disk and releases the handle, so that the replacement below
    // meets a finished file that nobody holds open.
    old.close();
    QVERIFY(records::writeCommandFile(folder.path(), QStringLiteral("cmd.xml"), 1, QString(),
                                      QStringLiteral("x"), QString()));
    QVERIFY(fileText(path).startsWith(QLatin1String("<?xml")));
    QVERIFY(fileText(path).endsWith(QLatin1String("</command>\n")));
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would be
    // noticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("cmd.xml")));
}

// An empty folder cell stands for the existing folder "in", so those rows fail because of the name
// or the response alone.
void tst_CommandFile::refuses_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("response");
    QTest::newRow("empty name") << ""
                                << ""
                                << "";
    QTest::newRow("path in the name") << ""
                                      << "../cmd.xml"
                                      << "";
    QTest::newRow("backslash path in the name") << ""
                                                << "..\\cmd.xml"
                                                << "";
    QTest::newRow("dot dot") << ""
                             << ".."
                             << "";
    // The writer is expected to report a missing folder, not to create it.
    QTest::newRow("missing folder") << "missing"
                                    << "cmd.xml"
                                    << "";
    // The element is opened but not closed, so the response is not well formed.
    QTest::newRow("response not XML") << ""
                                      << "cmd.xml"
                                      << "<a>";
}

void tst_CommandFile::refuses()
{
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, response);
    QTemporaryDir parent;
    const QDir base(parent.path());
    QVERIFY(base.mkdir(QStringLiteral("in")));
    // The target lies one level below the temporary folder. A name such as "../cmd.xml" would then
    // land in the parent, where the test can still see it.
    const QString directory = base.filePath(folder.isEmpty() ? QStringLiteral("in") : folder);

    QString error;
    QVERIFY(!records::writeCommandFile(directory, fileName, 1, QString(), QStringLiteral("x"),
                                       response, &error));
    QVERIFY(!error.isEmpty());
    // A refusal must leave nothing behind. The parent catches a file that escaped upwards, and the
    // next check catches one in the target folder; directories are not listed, so "in" itself does
    // not count.
    QCOMPARE(base.entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(base.filePath(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

// The tests need no windows, so a core application is enough. The moc include below is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_CommandFile)
#include "tst_commandfile.moc"
