// Copyright (c) Vistrel developers
// The station list CSV file: written from the store, read back for the server's update text.
#include "stations/stationcsvfile.h"

#include "data/dbmemory.h"

#include "testtext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes station records from an in-memory store to a CSV file, reads them back and compares
// bytes, lines, records and the command text made for the server. Writing takes a store and a
// path, while reading works with a null store and fills the lines and stations from the file
// alone. Each test starts with a fresh temporary folder and an empty store, so the order of the
// tests does not matter.
StationRecord csvStation(int number, const QString &name)
{
    StationRecord record;
    record.setRecordNumber(number);
    record.setName(name);
    record.setPlantNumber(QString::number(number * 100));
    record.setProtocol(s("LUMA"));
    record.setConnectionType(s("MODEM"));
    record.setTemplateName(s("GEMAAL.ATF"));
    record.setGroup(s("Polders|Noord"));
    return record;
}

// A file that does not open gives empty bytes, which the content checks of the callers then
// reject.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file took every byte; closing on return puts them on disk before the caller reads
// the file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_StationCsvFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void anEmptyStoreWritesTheHeaderAlone();
    void readsBackWhatItWrote();
    void readsLineEndsOfEitherKind_data();
    void readsLineEndsOfEitherKind();
    void reportsFilesItCannotReadOrWrite();
    void aFileWithPasswordsIsTheOwnersOnly();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // The one test object serves all tests, so stations put in here would stay for the next test
    // if init did not clear them.
    konfex::DBMemory m_store;
};

// Qt Test calls this before each test function and each data row. Assigning a new folder also
// deletes the previous one with its files.
void tst_StationCsvFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_store.clear();
}

void tst_StationCsvFile::anEmptyStoreWritesTheHeaderAlone()
{
    const QString path = m_folder->filePath(s("empty.csv"));
    StationCsvFile file(&m_store, path);
    QVERIFY(file.write());
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith("RECORDNR,RTUNAME, RTU ID, RTU CODE,PHONENUMBER,PLC TYPE,"
                             "CONNECTION TYPE,"));
    QVERIFY(bytes.endsWith("COMMUNICATION_ALARM,CLOSING_0\r\n"));
    QCOMPARE(bytes.count('\n'), 1);
    // 38 commas make 39 columns. A new column changes this count.
    QCOMPARE(bytes.count(','), 38);

    StationCsvFile reader(nullptr, path);
    QVERIFY(reader.read());
    QVERIFY(reader.lines().isEmpty());
    QVERIFY(reader.stations().isEmpty());
    QCOMPARE(reader.commandText(), QString());
}

void tst_StationCsvFile::readsBackWhatItWrote()
{
    // Stored in reverse on purpose: station 1 must still come first in the file.
    m_store.setStation(s("2"), csvStation(2, s("Gemaal Oosterkade")));
    m_store.setStation(s("1"), csvStation(1, s("Gemaal M\u00fchle, Noord")));
    const QString path = m_folder->filePath(s("stations.csv"));
    QVERIFY(StationCsvFile(&m_store, path).write());
    // The file is Latin-1, so the u with dots is the single byte fc, and the comma in the name
    // forces the quotes. The escape ends at the h because that is no hex digit; a letter from a to
    // f there would be taken into it.
    QVERIFY(fileBytes(path).contains("\"Gemaal M\xfchle, Noord\""));

    StationCsvFile file(nullptr, path);
    QVERIFY(file.read());
    QString first = csvStation(1, s("Gemaal M\u00fchle, Noord")).toCsvLine();
    QString second = csvStation(2, s("Gemaal Oosterkade")).toCsvLine();
    // toCsvLine ends with CR LF, while lines() holds the text without its line end.
    first.chop(2);
    second.chop(2);
    QCOMPARE(file.lines(), (QStringList{first, second}));
    // The command text has CR LF between lines but a bare CR after the last one.
    QCOMPARE(file.commandText(), first + s("\r\n") + second + s("\r"));
    QCOMPARE(file.stations().size(), 2);
    // The whole record must survive the trip, including the comma in the name and the bar in the
    // group.
    QCOMPARE(file.stations().first(), m_store.station(s("1")));
}

void tst_StationCsvFile::readsLineEndsOfEitherKind_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
}

void tst_StationCsvFile::readsLineEndsOfEitherKind()
{
    QFETCH(QByteArray, lineEnd);
    QString line = csvStation(3, s("Gemaal Zuid")).toCsvLine();
    line.chop(2);
    QString zero = line;
    // Swaps the first character for another number, which works because record number 3 has one
    // digit. With station 10 this would give 00 and not 0.
    zero.replace(0, 1, s("0"));
    QString negative = line;
    negative.replace(0, 1, s("-3"));
    // The header's own CR LF is cut off so that the whole file uses the line end under test. Of
    // the lines after it, the ones numbered 0 and -3 and the blank one must be skipped, leaving
    // station 3.
    const QByteArray bytes = StationCsvFile::header().toLatin1().chopped(2) + lineEnd +
                             zero.toLatin1() + lineEnd + lineEnd + negative.toLatin1() + lineEnd +
                             line.toLatin1() + lineEnd;
    const QString path = m_folder->filePath(s("lines.csv"));
    QVERIFY(writeBytes(path, bytes));
    StationCsvFile file(nullptr, path);
    QVERIFY(file.read());
    QCOMPARE(file.lines(), QStringList{line});
    // The command text ends in CR for both kinds of file, so the line end read does not pass
    // through.
    QCOMPARE(file.commandText(), line + s("\r"));
    QCOMPARE(file.stations().first().name(), s("Gemaal Zuid"));
}

void tst_StationCsvFile::reportsFilesItCannotReadOrWrite()
{
    m_store.setStation(s("1"), csvStation(1, s("A")));
    QString error;
    // The folder does not exist and writing does not create it; the error text must name the file.
    QVERIFY(!StationCsvFile(&m_store, m_folder->filePath(s("no/such/folder/x.csv"))).write(&error));
    QVERIFY(error.contains(s("x.csv")));
    error.clear();
    QVERIFY(!StationCsvFile(nullptr, m_folder->filePath(s("missing.csv"))).read(&error));
    QVERIFY(error.contains(s("missing.csv")));
    // The default object has no file: it writes and reads nothing.
    QVERIFY(!StationCsvFile().write());
    QVERIFY(!StationCsvFile().read());
}

void tst_StationCsvFile::aFileWithPasswordsIsTheOwnersOnly()
{
    const QString plain = m_folder->filePath(s("plain.csv"));
    m_store.setStation(s("1"), csvStation(1, s("A")));
    StationCsvFile withoutPasswords(&m_store, plain);
    QVERIFY(withoutPasswords.write());
    QVERIFY(!withoutPasswords.holdsPasswords());

    StationRecord record = csvStation(2, s("B"));
    record.setPassword(s("geheim"));
    m_store.setStation(s("2"), record);
    const QString secret = m_folder->filePath(s("secret.csv"));
    StationCsvFile withPasswords(&m_store, secret);
    QVERIFY(withPasswords.write());
    // One station with a password is enough: station 1 in the same store has none.
    QVERIFY(withPasswords.holdsPasswords());
    // The mask keeps the four group and other bits, and none of them may be set. The owner's own
    // bits are left out of the comparison.
    QCOMPARE(QFile::permissions(secret) &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

QTEST_MAIN(tst_StationCsvFile)
#include "tst_stationcsvfile.moc"
