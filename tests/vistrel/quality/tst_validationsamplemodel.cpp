// Copyright (c) Vistrel developers
#include "quality/validationsamplemodel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QTest>

namespace {

// The corrected value "9" and the user "piet" are filled in even when the operation is empty. The
// tests need this to see that the model hides both for a row without an operation.
ValidationSample modelSample(int second, const char *value, const char *maxFlag,
                             const char *operation = "")
{
    ValidationSample sample;
    sample.stamp = QDateTime(QDate(2024, 5, 1), QTime(8, 0, second));
    sample.measuredValue = QString::fromLatin1(value);
    sample.maxFlag = QString::fromLatin1(maxFlag);
    sample.operation = QString::fromLatin1(operation);
    sample.correctedValue = QStringLiteral("9");
    sample.correctedBy = QStringLiteral("piet");
    return sample;
}

} // namespace

// The tests read the model as a view would, through indexes and roles, and cover number
// formatting, sorting, the marks of changed rows and the model's independence from the samples it
// was given.
class tst_ValidationSampleModel : public QObject
{
    Q_OBJECT
private slots:
    void formatsValues_data();
    void formatsValues();
    void keepsRowsWholeWhenSorted();
    void tellsChangedRows();
    void keepsItsRowsWhenTheCallerChangesItsSamples();
};

void tst_ValidationSampleModel::formatsValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << QStringLiteral("1.23456") << 2 << QStringLiteral("1.23");
    QTest::newRow("no decimals rounds") << QStringLiteral("12.7") << 0 << QStringLiteral("13");
    // Text that is no number is shown as zero with the decimals asked for, while a negative number
    // of decimals, in the row below, passes the text on untouched, comma included.
    QTest::newRow("no number") << QStringLiteral("abc") << 2 << QStringLiteral("0.00");
    QTest::newRow("as sent") << QStringLiteral("1,5") << -1 << QStringLiteral("1,5");
}

void tst_ValidationSampleModel::formatsValues()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(ValidationSampleModel::formatValue(value, decimals), shown);
}

void tst_ValidationSampleModel::keepsRowsWholeWhenSorted()
{
    ValidationSampleModel model;
    // The tester watches the model from here on and reports broken model signals or indexes as
    // test failures, so it has to exist before the rows are set and sorted.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    validationanswer::Samples samples;
    for (const ValidationSample &sample :
         {modelSample(1, "3", "0"), modelSample(2, "1", "1", "Manual"), modelSample(3, "2", "")})
        samples.insert(sample.stamp, sample);
    model.setDecimals(1);
    model.setSamples(samples);
    // Taken before the sort, on the sample of second 2. A persistent index must follow its sample;
    // that one has the lowest value, 1, so it should end in row 0.
    QPersistentModelIndex flagged = model.index(1, ValidationSampleModel::MaxColumn);
    model.sort(ValidationSampleModel::ValueColumn, Qt::AscendingOrder);
    QCOMPARE(model.index(0, ValidationSampleModel::ValueColumn).data().toString(),
             QStringLiteral("1.0"));
    QCOMPARE(model.index(0, ValidationSampleModel::MaxColumn).data().toString(),
             QStringLiteral("Yes"));
    QCOMPARE(model.index(0, ValidationSampleModel::UserColumn).data().toString(),
             QStringLiteral("piet"));
    // After sorting by value, row 1 is the sample with value 2. It has no operation, so a dash is
    // shown although the sample holds "piet".
    QCOMPARE(model.index(1, ValidationSampleModel::UserColumn).data().toString(),
             QStringLiteral("-"));
    QCOMPARE(flagged.row(), 0);
    model.sort(ValidationSampleModel::StampColumn, Qt::DescendingOrder);
    QCOMPARE(model.stamp(0).time(), QTime(8, 0, 3));
    // Selecting is possible in the corrected column and not in the stamp column, so a selection
    // points at values that can be corrected.
    QCOMPARE(model.flags(model.index(0, ValidationSampleModel::CorrectedColumn)),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable));
}

void tst_ValidationSampleModel::tellsChangedRows()
{
    ValidationSampleModel model;
    validationanswer::Samples samples;
    const ValidationSample sample = modelSample(1, "3", "0", "Manual");
    samples.insert(sample.stamp, sample);
    model.setSamples(samples);
    // A correction that came with the samples is no change, even with the operation "Manual"; a
    // row becomes changed through setCorrection().
    QVERIFY(!model.isChanged(0));
    QCOMPARE(model.index(0, ValidationSampleModel::CorrectedColumn).data(Qt::UserRole).toString(),
             QStringLiteral("9"));
    // The value stays "9", the same as before. The row must count as changed all the same, so the
    // mark cannot rest on comparing values.
    model.setCorrection(0,
                        {QStringLiteral("9"), QStringLiteral("jan"), QStringLiteral("Min"),
                         QStringLiteral("checked")},
                        true);
    QVERIFY(model.isChanged(0));
    QCOMPARE(model.index(0, ValidationSampleModel::UserColumn)
                 .data(Qt::BackgroundRole)
                 .value<QBrush>()
                 .color(),
             QColor(0, 133, 173));
}

void tst_ValidationSampleModel::keepsItsRowsWhenTheCallerChangesItsSamples()
{
    ValidationSampleModel model;
    model.setDecimals(1);
    validationanswer::Samples samples;
    for (const ValidationSample &sample : {modelSample(1, "3", "0"), modelSample(2, "1", "1")})
        samples.insert(sample.stamp, sample);
    model.setSamples(samples);
    // Row 1 is the sample with value 1. Its correction has to survive both the clearing of the
    // caller's samples and the sort below.
    model.setCorrection(1, {QStringLiteral("4"), QString(), QStringLiteral("Min"), QString()},
                        true);
    // The window reads the next answer into the same collections while the table still shows
    // the last one.
    samples.clear();
    const ValidationSample later = modelSample(5, "7", "0");
    samples.insert(later.stamp, later);
    // In descending order 3 comes before 1, so the corrected sample stays in row 1. The later
    // sample with value 7 would be in row 0 if the model read the caller's collection.
    model.sort(ValidationSampleModel::ValueColumn, Qt::DescendingOrder);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.shownValue(0), QStringLiteral("3.0"));
    QCOMPARE(model.index(1, ValidationSampleModel::MaxColumn).data().toString(),
             QStringLiteral("Yes"));
    QCOMPARE(model.correction(1).value, QStringLiteral("4"));
    QVERIFY(model.isChanged(1));
    QVERIFY(!model.isChanged(0));
    // The user of an uncorrected row is a dash here too, not the "piet" stored in the sample.
    QCOMPARE(model.correction(0).user, QStringLiteral("-"));
}

QTEST_MAIN(tst_ValidationSampleModel)
#include "tst_validationsamplemodel.moc"
