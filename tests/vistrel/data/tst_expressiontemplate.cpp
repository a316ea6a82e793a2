// Copyright (c) Vistrel developers
#include "data/expressiontemplate.h"
#include "testtext.h"

#include <QTest>

// Checks how ExpressionTemplate cuts an expression at its @ references, puts values in their place
// and tells whether each reference stands in code or in quoted text. References, values and
// contexts share one index, the order of appearance. Declaring the metatype lets a QVector of
// contexts be a table column.
Q_DECLARE_METATYPE(ExpressionTemplate::Context)

class tst_ExpressionTemplate : public QObject
{
    Q_OBJECT
private slots:
    void splitsAtReferences_data();
    void splitsAtReferences();
    void tellsWhereEachReferenceStands_data();
    void tellsWhereEachReferenceStands();
};

void tst_ExpressionTemplate::splitsAtReferences_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("substituted"); // reference i replaced by "v<i>"

    QTest::newRow("comparison") << s("@A>5") << QStringList{s("A")} << s("v0>5");
    // The signs #, _, . and : belong to a name, while * ends it.
    QTest::newRow("name characters")
        << s("@#B_1.X:y*@C") << QStringList{s("#B_1.X:y"), s("C")} << s("v0*v1");
    QTest::newRow("a further @ is dropped") << s("@A@B+1") << QStringList{s("AB")} << s("v0+1");
    // The @ still counts as a reference, with an empty name, and takes a value. A null QString
    // equals an empty one, so either form passes.
    QTest::newRow("$ ends a name") << s("@$X") << QStringList{QString()} << s("v0$X");
    QTest::newRow("reference at the end") << s("1+@A") << QStringList{s("A")} << s("1+v0");
    QTest::newRow("lone @ at the end") << s("x@") << QStringList{QString()} << s("xv0");
    QTest::newRow("no reference") << s("2*3") << QStringList{} << s("2*3");
}

void tst_ExpressionTemplate::splitsAtReferences()
{
    QFETCH(QString, expression);
    QFETCH(QStringList, references);
    QFETCH(QString, substituted);

    const ExpressionTemplate split(expression);
    QCOMPARE(split.references(), references);
    QStringList values;
    for (int i = 0; i < references.size(); ++i)
        values.append(QStringLiteral("v%1").arg(i));
    QCOMPARE(split.substitute(values), substituted);
}

void tst_ExpressionTemplate::tellsWhereEachReferenceStands_data()
{
    using Context = ExpressionTemplate::Context;
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVector<Context>>("contexts");

    QTest::newRow("code") << s("@A+@B") << QVector<Context>{Context::Code, Context::Code};
    QTest::newRow("double and single quotes")
        << s("\"@A\"=='@B'") << QVector<Context>{Context::Text, Context::Text};
    QTest::newRow("escaped quote stays inside")
        << s("\"a\\\"@A\"+@B") << QVector<Context>{Context::Text, Context::Code};
    // The apostrophe in it's opens no text, and the line break ends the comment, so '@B' is quoted
    // again.
    QTest::newRow("quote in a line comment")
        << s("@A // it's\n'@B'") << QVector<Context>{Context::Code, Context::Text};
    QTest::newRow("quote in a block comment")
        << s("/*'*/@A/*/'*/") << QVector<Context>{Context::Code};
}

void tst_ExpressionTemplate::tellsWhereEachReferenceStands()
{
    QFETCH(QString, expression);
    QFETCH(QVector<ExpressionTemplate::Context>, contexts);

    const ExpressionTemplate split(expression);
    // QCOMPARE leaves the function on failure, so context(i) is not asked for an index that has no
    // reference.
    QCOMPARE(split.references().size(), contexts.size());
    for (int i = 0; i < contexts.size(); ++i)
        QCOMPARE(split.context(i), contexts.at(i));
}

QTEST_GUILESS_MAIN(tst_ExpressionTemplate)
#include "tst_expressiontemplate.moc"
