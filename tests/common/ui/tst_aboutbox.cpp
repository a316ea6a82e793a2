// Copyright (c) Vistrel developers
#include "ui/aboutbox.h"
#include "scriptedprompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Looks a label up by its object name. A name that finds nothing gives text such as "<no label
// Version>", so a renamed label fails the comparison with its name in the message and no null
// pointer is followed.
QString labelText(const QDialog &box, const char *name)
{
    const auto *label = box.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}
} // namespace

// Fills the about box with build data and reads its labels back by object name. Two tests hold a
// box directly; the last goes through run(), where the scripted prompter answers in place of a
// user.
class tst_aboutBox : public QObject
{
    Q_OBJECT
private slots:
    void showsPlaceholdersUntilFilled();
    void showsTheBuild_data();
    void showsTheBuild();
    void runsFilledThroughThePrompterAndClosesOnOk();
};

void tst_aboutBox::showsPlaceholdersUntilFilled()
{
    const aboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    for (const char *name : {"Version", "Revision", "buildDate", "buildTime"})
        QCOMPARE(labelText(box, name), QStringLiteral("TextLabel"));
}

void tst_aboutBox::showsTheBuild_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shownDate");
    QTest::newRow("operator display") << "2065"
                                      << "20170228"
                                      << "10:55:33"
                                      << "28-02-2017";
    QTest::newRow("configuration program") << "684"
                                           << "20170228"
                                           << "10:44:25"
                                           << "28-02-2017";
    // There is no 30 February, so the text cannot become a date and is expected back unchanged.
    // The empty time has to stay empty too, not fall back to the placeholder.
    QTest::newRow("date that does not read") << "1"
                                             << "2017-02-30"
                                             << ""
                                             << "2017-02-30";
}

void tst_aboutBox::showsTheBuild()
{
    QFETCH(QString, revision);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, shownDate);
    aboutBox box;

    box.setBuild({QStringLiteral("Release 7.2.1"), revision, date, time});

    QCOMPARE(labelText(box, "Version"), QStringLiteral("Release 7.2.1"));
    QCOMPARE(labelText(box, "Revision"), revision);
    QCOMPARE(labelText(box, "buildDate"), shownDate);
    QCOMPARE(labelText(box, "buildTime"), time);
}

void tst_aboutBox::runsFilledThroughThePrompterAndClosesOnOk()
{
    ScriptedPrompter prompter;
    QString shownDate;
    // Neither Rejected (0) nor Accepted (1), so an answer that was never called cannot pass for a
    // closed dialog.
    int result = -1;
    // The answer is set before run() is called. It copies what it sees into locals because the
    // test has no other hold on the dialog run() opens.
    prompter.answerDialog([&](QDialog &dialog) {
        shownDate = labelText(dialog, "buildDate");
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        result = dialog.result();
        return result;
    });

    aboutBox::run({QStringLiteral("Release 7.2.1"), QStringLiteral("684"),
                   QStringLiteral("20170228"), QStringLiteral("10:44:25")});

    // value(0) gives an empty question when none was recorded, so the test fails here instead of
    // reading past the end.
    QCOMPARE(prompter.questions().value(0).kind, QStringLiteral("aboutBox"));
    QCOMPARE(shownDate, QStringLiteral("28-02-2017"));
    QCOMPARE(result, int(QDialog::Accepted));
}

QTEST_MAIN(tst_aboutBox)
#include "tst_aboutbox.moc"
