// Copyright (c) Vistrel developers
#include "records/commandtexts.h"

#include "records/autoreportentry.h"

#include <QDateTime>
#include <QTest>

// Pins down the short texts that the records functions build and read: command texts joined with
// bars, qualified report names, shortened time stamps and the station number held in a reference.
// Most functions under test depend on their arguments alone, and their cases are independent. The
// time stamps are the exception: each call reads and updates a PreviousStamp, so their moments
// form one sequence whose order matters. Slots with a _data partner run once for each of its rows.
class tst_CommandTexts : public QObject
{
    Q_OBJECT
private slots:
    void commandTexts();
    void commandTextsRefuseTheSeparator();
    void reportEntryQualifiedName_data();
    void reportEntryQualifiedName();
    void deltaStamps();
    void stationNumberOfReference_data();
    void stationNumberOfReference();
};

void tst_CommandTexts::commandTexts()
{
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString c = QStringLiteral("c");
    QCOMPARE(records::sutCommandText(a, b, c), QStringLiteral("SUT~a|b|c"));
    // An empty third part of SUT disappears together with its bar, whereas SETP below keeps both
    // bars for empty parts, so the number of SETP parts stays fixed.
    QCOMPARE(records::sutCommandText(a, b, QString()), QStringLiteral("SUT~a|b"));
    QCOMPARE(records::setpCommandText(a, b, c), QStringLiteral("SETP~a|b|c"));
    QCOMPARE(records::setpCommandText(a, QString(), QString()), QStringLiteral("SETP~a||"));
}

void tst_CommandTexts::commandTextsRefuseTheSeparator()
{
    QString error;
    // Unchecked, "b|c" as the second part would give SUT~a|b|c, the same text as three separate
    // parts. The function answers with a null string instead and says which part was at fault.
    QVERIFY(records::sutCommandText(QStringLiteral("a"), QStringLiteral("b|c"), QString(), &error)
                .isNull());
    QVERIFY2(error.contains(QLatin1String("second part")), qPrintable(error));
    QVERIFY(records::setpCommandText(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("|"),
                                     &error)
                .isNull());
}

void tst_CommandTexts::reportEntryQualifiedName_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("firstChoice");
    QTest::addColumn<QString>("name");
    QTest::newRow("all") << "ALL"
                         << "jan"
                         << "day"
                         << "ALL_day_Flows";
    QTest::newRow("user") << "USER"
                          << "jan"
                          << "day"
                          << "jan_day_Flows";
    // Without a user name the type word itself takes the place of the name.
    QTest::newRow("user without a name") << "USER"
                                         << ""
                                         << "day"
                                         << "USER_day_Flows";
    // The type is matched with regard to case: "user" is not USER, so the name gets the AUTO
    // prefix and the user name is ignored.
    QTest::newRow("user in lower case") << "user"
                                        << "jan"
                                        << "day"
                                        << "AUTO_day_Flows";
    // An empty first choice makes the function fall back on the last argument, which the test
    // fixes at "week".
    QTest::newRow("second choice") << "ALL"
                                   << "jan"
                                   << ""
                                   << "ALL_week_Flows";
}

void tst_CommandTexts::reportEntryQualifiedName()
{
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, firstChoice);
    QFETCH(QString, name);
    AutoReportEntry entry;
    entry.setType(type.toStdString());
    entry.setName("Flows");
    QCOMPARE(QString::fromStdString(records::reportEntryQualifiedName(
                 entry, user.toStdString(), firstChoice.toStdString(), "week")),
             name);
}

void tst_CommandTexts::deltaStamps()
{
    const auto at = [](const char *text) {
        return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    };
    // The same object goes through all the calls below. Each stamp is shortened against the moment
    // before it, so adding or moving a moment changes the stamps that follow.
    records::PreviousStamp previous;
    QStringList stamps;
    // The largest unit that changed decides where a stamp starts. From 07:10:00 to 19:10:00 only
    // the hour differs, yet 191000 is written in full; from 6 May to 6 June the day is equal, but
    // the month change gives 0606191000. Going back from second 30 to 01 within one minute still
    // gives just 01.
    for (const char *moment : {"2013-05-06T07:08:09", "2013-05-06T07:08:30", "2013-05-06T07:08:01",
                               "2013-05-06T07:10:00", "2013-05-06T19:10:00", "2013-06-06T19:10:00",
                               "2013-06-07T00:00:00", "2014-01-01T00:00:00"})
        stamps.append(records::deltaStampText(at(moment), previous));
    const QStringList expected = QString::fromLatin1("20130506070809 30 01 1000 191000 0606191000 "
                                                     "07000000 20140101000000")
                                     .split(QLatin1Char(' '));
    QCOMPARE(stamps, expected);
    // After the last call the object holds the parts of the last moment, 2014-01-01T00:00:00,
    // ready for a next stamp.
    QCOMPARE(previous.minute, 0);
    QCOMPARE(previous.year, 2014);
}

void tst_CommandTexts::stationNumberOfReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("station");
    // The station is the reference divided by 10000 without the remainder: 30012 gives 3. A
    // quotient of 0, as for 9999, means that there is no station and gives -1.
    QTest::newRow("station 3") << "30012" << 3;
    QTest::newRow("below 10000") << "9999" << -1;
    QTest::newRow("10000") << "10000" << 1;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("negative") << "-5" << -1;
    QTest::newRow("empty") << "" << -1;
    // Text that is no number gives the same -1 as a number without a station, so a caller cannot
    // tell the two apart.
    QTest::newRow("letters") << "abc" << -1;
}

void tst_CommandTexts::stationNumberOfReference()
{
    QFETCH(QString, reference);
    QFETCH(int, station);
    QCOMPARE(records::stationNumberOfReference(reference.toStdString()), station);
}

QTEST_GUILESS_MAIN(tst_CommandTexts)
#include "tst_commandtexts.moc"
