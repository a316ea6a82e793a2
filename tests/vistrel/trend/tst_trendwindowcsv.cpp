// Copyright (c) Vistrel developers
// The CSV export answer: written only to a file the window asked for, with QSaveFile; the
// server's refusals and a file that cannot be written shown in boxes.
#include "trend/trendwindowcsv.h"

#include "scriptedprompter.h"
#include "testtext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Feeds TrendWindowCsv::answer() made-up server answers and checks its result, the files on disk,
// the progress reports and the boxes. The tests first register a path with expect(), since
// answer() refuses to write a path that was not registered. The arguments of answer() are the
// status, the file name, the compression level, the data and a parent for boxes. Status 1 brings
// data to write; the other statuses tried end in ServerError. Where boxes matter, a
// ScriptedPrompter is created before the call and its record is read afterwards.
class tst_TrendWindowCsv : public QObject
{
    Q_OBJECT
private slots:
    void writesAnAskedFileUnpacked();
    void refusesAFileItDidNotAskFor();
    void serverStatusesShowTheirBoxes_data();
    void serverStatusesShowTheirBoxes();
    void aFileThatCannotBeWrittenSaysSo();
};

void tst_TrendWindowCsv::writesAnAskedFileUnpacked()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(s("levels.csv"));
    QStringList progress;
    TrendWindowCsv csv([&](const QString &text, int percent) {
        progress.append(text + QLatin1Char(':') + QString::number(percent));
    });
    csv.expect(path);
    QWidget window;
    const QByteArray text("\"Time\",\"001.NIVEAU\"\r\n2024-03-05 12:00:00,1.25\r\n");
    // Level 6 goes with bytes packed by qCompress(), so the file must hold the unpacked text; the
    // tests that pass plain bytes give level 0.
    QCOMPARE(csv.answer(1, path, 6, qCompress(text, 6), &window),
             TrendWindowCsv::Result::Written);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
    // Over expect() and answer() together the callback runs exactly twice: a text at 90, then an
    // empty text at -1.
    QCOMPARE(progress, (QStringList{s("Requesting CSV export:90"), s(":-1")}));
    // Each request is answered once.
    QVERIFY(!csv.isPending(path));
}

void tst_TrendWindowCsv::refusesAFileItDidNotAskFor()
{
    QTemporaryDir folder;
    const QString asked = QDir(folder.path()).filePath(s("asked.csv"));
    const QString other = QDir(folder.path()).filePath(s("other.csv"));
    ScriptedPrompter prompter;
    TrendWindowCsv csv([](const QString &, int) {});
    csv.expect(asked);
    // The other file lies in the same folder and the answer has status 1 with data, so the
    // unregistered name is the one reason to refuse it.
    QCOMPARE(csv.answer(1, other, 0, QByteArray("a,b\r\n"), nullptr),
             TrendWindowCsv::Result::Refused);
    QVERIFY(!QFile::exists(other));
    // A refused answer must not use up the open request, or the real answer for asked.csv would be
    // refused as well.
    QVERIFY(csv.isPending(asked));
    QVERIFY(prompter.questions().isEmpty());
}

void tst_TrendWindowCsv::serverStatusesShowTheirBoxes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << -1 << s("Export CSV: Period error");
    QTest::newRow("-2") << -2 << s("Export CSV: User error");
    QTest::newRow("-3") << -3 << s("Export CSV: Request error");
    QTest::newRow("-4") << -4 << s("Export CSV: Data error");
    // 0 and -7 have no text of their own and share the general one.
    QTest::newRow("0") << 0 << s("Export CSV: General error");
    QTest::newRow("-7") << -7 << s("Export CSV: General error");
}

void tst_TrendWindowCsv::serverStatusesShowTheirBoxes()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    ScriptedPrompter prompter;
    TrendWindowCsv csv([](const QString &, int) {});
    csv.expect(s("x.csv"));
    QCOMPARE(csv.answer(qint16(status), s("x.csv"), 0, QByteArray(), nullptr),
             TrendWindowCsv::Result::ServerError);
    QCOMPARE(prompter.messages(), QStringList{text});
    QCOMPARE(prompter.questions().first().title, s("x.csv"));
    // Without a file name the box falls back to a fixed title. The empty name was not registered
    // either, so a server error is shown even for a file nobody asked for.
    csv.answer(qint16(status), QString(), 0, QByteArray(), nullptr);
    QCOMPARE(prompter.questions().last().title, s("Export CSV"));
}

void tst_TrendWindowCsv::aFileThatCannotBeWrittenSaysSo()
{
    QTemporaryDir folder;
    // A folder where the file should be.
    const QString path = QDir(folder.path()).filePath(s("taken.csv"));
    QVERIFY(QDir().mkdir(path));
    ScriptedPrompter prompter;
    TrendWindowCsv csv([](const QString &, int) {});
    csv.expect(path);
    // The path is registered and the status is 1, so the failure can come only from writing the
    // file.
    QCOMPARE(csv.answer(1, path, 0, QByteArray("a\r\n"), nullptr),
             TrendWindowCsv::Result::WriteFailed);
    QCOMPARE(prompter.messages(), QStringList{s("Error in creating file")});
}

QTEST_MAIN(tst_TrendWindowCsv)
#include "tst_trendwindowcsv.moc"
