// Copyright (c) Vistrel developers
#include "lists/modelcsvwriter.h"

#include "textmodel.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

// Both tests use the table below: one compares the text with what read() makes of it, the other
// compares the text with the bytes in a file.
class tst_ModelCsvWriter : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatItWrites();
    void writesTheFileWholeOrNamesItInTheError();
};

namespace {
// The rows hold what strains the quoting: a comma, quotes, a line break, a NUL byte, an empty cell
// and a lone quote. The middle column is "x" in each row and is asked for by neither test, so it
// would show up if it were written.
std::unique_ptr<QStandardItemModel> table()
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Hidden"), QStringLiteral("Note, long")});
    // The explicit length of 8 for the NUL row is needed, as the text would otherwise end at
    // "nul".
    const QList<QStringList> rows = {
        {QStringLiteral("plain"), QStringLiteral("x"), QStringLiteral("one")},
        {QStringLiteral("a, b"), QStringLiteral("x"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("x"), QString::fromLatin1("Gem\xe4l")},
        // A server text may hold a NUL byte; the records after it must survive.
        {QString::fromLatin1("nul\0here", 8), QStringLiteral("x"), QStringLiteral("after")},
        {QString(), QStringLiteral("x"), QStringLiteral("\"")},
    };
    appendTextRows(*model, rows);
    return model;
}
} // namespace

void tst_ModelCsvWriter::readsBackWhatItWrites()
{
    const auto model = table();
    // The list both picks the columns and orders them: column 2 comes first, then column 0, and
    // column 1 is left out.
    ModelCsvWriter writer(*model, {2, 0});
    // The number is the model's column, not the place in the output: column 0 is written second.
    // The function changes the cells only; the heading stays "Name".
    writer.setCellText(0,
                       [](const QModelIndex &index) { return index.data().toString().toUpper(); });

    const QByteArray text = writer.text();

    // Only the heading with a comma gets quotes; plain texts are written bare, and records end in
    // CR LF.
    QVERIFY(text.startsWith("\"Note, long\",Name\r\none,PLAIN\r\n"));
    QVERIFY(text.endsWith("\r\n"));
    QVERIFY(text.contains("Gem\xe4l")); // Latin-1, one byte
    // The headings come back as the first record, and the line break inside a quoted cell does not
    // split its record.
    const QList<QStringList> expected = {
        {QStringLiteral("Note, long"), QStringLiteral("Name")},
        {QStringLiteral("one"), QStringLiteral("PLAIN")},
        {QStringLiteral("say \"hi\""), QStringLiteral("A, B")},
        {QString::fromLatin1("Gem\xe4l"), QStringLiteral("TWO\r\nLINES")},
        {QStringLiteral("after"), QString::fromLatin1("NUL\0HERE", 8)},
        {QStringLiteral("\""), QString()},
    };
    QCOMPARE(ModelCsvWriter::read(text), expected);
}

void tst_ModelCsvWriter::writesTheFileWholeOrNamesItInTheError()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto model = table();
    const ModelCsvWriter writer(*model, {0, 2});
    const QString path = folder.filePath(QStringLiteral("alarms.csv"));

    QString error;
    QVERIFY(writer.write(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so this compares raw bytes, CR LF included.
    QCOMPARE(file.readAll(), writer.text());

    // The parent folders do not exist, so the write has to fail; it must not create them.
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/alarms.csv"));
    QVERIFY(!writer.write(missing, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(missing)), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_ModelCsvWriter)
#include "tst_modelcsvwriter.moc"
