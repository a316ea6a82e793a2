// Copyright (c) Vistrel developers
#include "shell/externalcommand.h"

#include "recordinglauncher.h"
#include "scriptedprompter.h"

#include <QMessageBox>
#include <QTest>

using Outcome = ExternalCommand::Outcome;
// QTest keeps table values by meta-type, so addColumn and QFETCH need Outcome declared as one.
Q_DECLARE_METATYPE(ExternalCommand::Outcome)

namespace {
const QString viewer = QStringLiteral("/usr/bin/viewer");
}

class tst_ExternalCommand : public QObject
{
    Q_OBJECT
private slots:
    void opensWebAddressesAndRefusesTheRest_data();
    void opensWebAddressesAndRefusesTheRest();
    void startsAnAllowedProgramOnlyAfterTheOperatorAgrees_data();
    void startsAnAllowedProgramOnlyAfterTheOperatorAgrees();
    void reportsAProgramThatDoesNotStart();
};

void tst_ExternalCommand::opensWebAddressesAndRefusesTheRest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("opened");

    QTest::newRow("http") << QStringLiteral("http://example.org/page?a=1") << Outcome::Opened
                          << QStringLiteral("http://example.org/page?a=1");
    QTest::newRow("scheme in capitals")
        << QStringLiteral("HTTPS://Example.org/x") << Outcome::Opened
        << QStringLiteral("https://example.org/x");
    QTest::newRow("no host") << QStringLiteral("http://") << Outcome::Refused << QString();
    // A drive letter parses as a URL scheme, here "c", so having some scheme must not be enough to
    // get an address opened.
    QTest::newRow("local file") << QStringLiteral("C:/docs/a.pdf") << Outcome::Refused << QString();
    QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << Outcome::Refused
                                  << QString();
    QTest::newRow("program not allowed")
        << QStringLiteral("/usr/bin/other x") << Outcome::Refused << QString();
    // Without a shell the separator is part of the program's name, which is not allowed.
    QTest::newRow("shell separator")
        << QStringLiteral("/usr/bin/viewer; rm -rf ~") << Outcome::Refused << QString();
    QTest::newRow("blank") << QStringLiteral("   ") << Outcome::Refused << QString();
}

void tst_ExternalCommand::opensWebAddressesAndRefusesTheRest()
{
    QFETCH(QString, command);
    QFETCH(Outcome, outcome);
    QFETCH(QString, opened);
    RecordingLauncher launcher;
    ScriptedPrompter prompter;
    QString message;

    QCOMPARE(ExternalCommand({viewer}).run(command, nullptr, &message), outcome);

    // An empty opened column means that no address may reach the launcher; otherwise exactly one
    // must.
    QCOMPARE(launcher.openedUrls().size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(launcher.openedUrls().first(), QUrl(opened));
    // None of these rows may start a program or even ask the operator: web addresses open without
    // a question, and refusals come before one.
    QVERIFY(launcher.starts().isEmpty());
    QVERIFY(prompter.questions().isEmpty());
    // A message is expected for a refusal and none for an opened address.
    QCOMPARE(message.isEmpty(), outcome == Outcome::Opened);
}

void tst_ExternalCommand::startsAnAllowedProgramOnlyAfterTheOperatorAgrees_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("yes") << int(QMessageBox::Yes) << Outcome::Started;
    QTest::newRow("no") << int(QMessageBox::No) << Outcome::Declined;
    // 0 is neither Yes nor No and stands for a dialog closed without a choice; anything but Yes
    // has to count as declined.
    QTest::newRow("closed") << 0 << Outcome::Declined;
}

void tst_ExternalCommand::startsAnAllowedProgramOnlyAfterTheOperatorAgrees()
{
    QFETCH(int, answer);
    QFETCH(Outcome, outcome);
    RecordingLauncher launcher;
    ScriptedPrompter prompter;
    prompter.answerDialog(answer);
    QString message;

    // The quotes keep "my file.txt" together, so the command splits into the program and two
    // arguments, not three.
    QCOMPARE(ExternalCommand({viewer}).run(viewer + QStringLiteral(" \"my file.txt\" -x"), nullptr,
                                           &message),
             outcome);

    QCOMPARE(prompter.questions().size(), 1);
    // The question has to show the arguments too, so that the operator sees what would be run.
    QVERIFY(prompter.questions().first().text.contains(QLatin1String("my file.txt")));
    // Declining is the operator's own choice and leaves no error message, unlike a refusal.
    QVERIFY(message.isEmpty());
    // The remaining checks read the first recorded start, which exists only in the "yes" row.
    if (outcome != Outcome::Started) {
        QVERIFY(launcher.starts().isEmpty());
        return;
    }
    QCOMPARE(launcher.starts().size(), 1);
    QCOMPARE(launcher.starts().first().program, viewer);
    QCOMPARE(launcher.starts().first().arguments,
             (QStringList{QStringLiteral("my file.txt"), QStringLiteral("-x")}));
}

void tst_ExternalCommand::reportsAProgramThatDoesNotStart()
{
    RecordingLauncher launcher;
    // The program is allowed and the operator agrees, so the failing launcher is the one cause
    // left for Outcome::Failed.
    launcher.setSucceeds(false);
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    QString message;

    QCOMPARE(ExternalCommand({viewer}).run(viewer, nullptr, &message), Outcome::Failed);
    QVERIFY(message.contains(viewer));
}

QTEST_MAIN(tst_ExternalCommand)
#include "tst_externalcommand.moc"
