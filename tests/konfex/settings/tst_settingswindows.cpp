// Copyright (c) Vistrel developers
// The main window's side of the server programs' settings: the Pelgrin list's round through
// the program parameter dialog and the dialogs behind the INI configurator menu, at the
// server's end of the wire.
#include "shell/konfex.h"
#include "../konfexworkbench.h"

#include "data/userrecord.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"
#include "settings/alarmhandlersettings.h"
#include "settings/autoreportwidget.h"
#include "settings/communicatorsettings.h"
#include "settings/programparamdialog.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "fakeserver.h"
#include "konfexevents.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace settingswindowstest {

// Runs a real main window against a fake server, with a scripted prompter answering its dialogs. A
// test logs on with a chosen right, queues its answers and only then calls a request slot, because
// a dialog runs as soon as its turn comes and needs its answer ready. For the Pelgrin list the
// server receives request 190, answers with 191, and an accepted edit comes back as update 192,
// whose fields are then read. Other tests check which dialogs a right opens and which slots the
// windows offer.
constexpr int readRight = 1;
// Two bits: 1 for seeing the settings and 2 for changing them, so 3 holds both.
constexpr int writeRight = 3;

QString windowUser(int iniRight)
{
    QMap<int, int> privileges;
    // A right of 0 leaves the entry out altogether, so this user has no privilege 37 rather than
    // one with the value 0.
    if (iniRight)
        privileges.insert(37, iniRight);
    return KonfexWorkBench::administrator(1, privileges);
}

} // namespace settingswindowstest

using namespace settingswindowstest;

// QObject has to be the first base for moc. The bench, the server and the log-on come from
// KonfexBenchTest.
class tst_SettingsWindows : public QObject, KonfexBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sendsTheEditedPelgrinListAtTheAnswersLevel_data();
    void sendsTheEditedPelgrinListAtTheAnswersLevel();
    void keepsThePelgrinEditsWhileTheLinkIsClosed();
    void sendsNothingWithoutChangeListOrRight_data();
    void sendsNothingWithoutChangeListOrRight();
    void opensTheSettingsDialogsByRight_data();
    void opensTheSettingsDialogsByRight();
    void windowsOfferTheSlotsCalledByName_data();
    void windowsOfferTheSlotsCalledByName();

private:
    bool logOn(Konfex &window, int iniRight);
    /// Asks for the Pelgrin list, which the server answers with the payload at the level;
    /// returns the 192 updates the server received once the round is over.
    QList<fake::ReceivedRequest> pelgrinRound(Konfex &window, const QByteArray &list, int level);
};

// Qt Test calls this before each data row too, so no row sees the requests of another.
void tst_SettingsWindows::init()
{
    startBench();
    // The answers' level counts, not this one.
    QVERIFY(m_bench->writeIni({{s("Compressie"), 9}}));
}

void tst_SettingsWindows::cleanup()
{
    endBench();
}

bool tst_SettingsWindows::logOn(Konfex &window, int iniRight)
{
    return logOnAs(window, windowUser(iniRight));
}

QList<fake::ReceivedRequest> tst_SettingsWindows::pelgrinRound(Konfex &window,
                                                               const QByteArray &list, int level)
{
    // The answer repeats the request's reference and program name, but takes its level from the
    // test; the second number is read only to reach the name behind it. List and level are
    // captured by value because the server keeps the handler after this method returns.
    m_server->respondTo(190, [list, level](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        reader.readInt16();
        return QList<QByteArray>{wire::FrameWriter::frame(
            191, ref, qint16(level), fake::packed(list, level), reader.readString())};
    });
    window.requestPelgrinParam();
    // A timeout returns one blank request instead of an empty list; otherwise a test that expects
    // no update would pass although the round never ended.
    if (!QTest::qWaitFor([this] { return !m_server->requests(190).isEmpty(); }))
        return {fake::ReceivedRequest()};
    // The dialog runs inside the answer's slot; a request queued behind it marks its end.
    constexpr quint16 sentinel = 1;
    // Two queued steps: the first waits for the window's turn, the second for the client's, so the
    // marker goes out behind calls already queued to the client.
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            konfex::TcpClient *client = window.requestRelay().link();
            QMetaObject::invokeMethod(
                client, [client] { client->request3QInts(sentinel, 0, 0, 0, 0); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // One connection keeps its order, so once the marker is in, an update sent before it is in as
    // well, and an empty result really means that none was sent.
    if (!QTest::qWaitFor([this] { return !m_server->requests(sentinel).isEmpty(); }))
        return {fake::ReceivedRequest()};
    return m_server->requests(192);
}

void tst_SettingsWindows::sendsTheEditedPelgrinListAtTheAnswersLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("plain") << 0;
    QTest::newRow("packed at 5") << 5;
}

void tst_SettingsWindows::sendsTheEditedPelgrinListAtTheAnswersLevel()
{
    QFETCH(int, level);
    Konfex window;
    QVERIFY(logOn(window, writeRight));
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        auto *params = qobject_cast<konfex::ProgramParamDialog *>(&dialog);
        // Any other dialog is rejected, so nothing is sent and the count below fails.
        if (!params)
            return int(QDialog::Rejected);
        params->findChild<QLineEdit *>(s("MAIL-HOST"))->setText(s("mail.example"));
        return int(QDialog::Accepted);
    });
    const QList<fake::ReceivedRequest> sent =
        pelgrinRound(window, "MAIL|HOST|smtp|FROM|me;DATA|DAYS|30", level);
    QCOMPARE(sent.size(), 1);
    wire::FrameReader reader = sent.first().reader();
    QCOMPARE(reader.readInt16(), m_mainRef);
    QCOMPARE(reader.readInt16(), qint16(level));
    const QByteArray payload = reader.readByteArray();
    // The whole list goes back, not just the edited host, and its sections are sorted: DATA comes
    // first although MAIL was received first.
    QCOMPARE(level == 0 ? payload : qUncompress(payload),
             QByteArray("DATA|DAYS|30;MAIL|HOST|mail.example|FROM|me"));
    QCOMPARE(reader.readString(), s("PELGRIN"));
    QVERIFY(konfexEventTexts(window).contains(s("PELGRIN settings sent.")));
}

void tst_SettingsWindows::keepsThePelgrinEditsWhileTheLinkIsClosed()
{
    Konfex window;
    QVERIFY(logOn(window, writeRight));
    m_server->respondTo(190, [](const fake::ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 ref = reader.readInt16();
        return QList<QByteArray>{wire::FrameWriter::frame(
            191, ref, qint16(0), QByteArray("MAIL|HOST|smtp"), s("PELGRIN"))};
    });
    ScriptedPrompter prompter;
    QStringList shownHosts;
    // The three answers are used in order: the first dialog edits the host and closes the link
    // before it is accepted, the message box reports the closed link, and the dialog then opens
    // again. Seeing "other" there instead of "smtp" proves that the edit was kept; rejecting it
    // ends the round.
    prompter.answerDialog([&](QDialog &dialog) {
        auto *host = dialog.findChild<QLineEdit *>(s("MAIL-HOST"));
        shownHosts.append(host->text());
        host->setText(s("other"));
        window.requestRelay().link()->closeConnection();
        return int(QDialog::Accepted);
    });
    prompter.answerDialog(QMessageBox::Ok);
    prompter.answerDialog([&](QDialog &dialog) {
        shownHosts.append(dialog.findChild<QLineEdit *>(s("MAIL-HOST"))->text());
        return int(QDialog::Rejected);
    });
    window.requestPelgrinParam();
    QTRY_COMPARE(shownHosts, (QStringList{s("smtp"), s("other")}));
    QVERIFY(prompter.messages().value(0).startsWith(s("The connection to the server is closed")));
    QVERIFY(m_server->requests(192).isEmpty());
}

void tst_SettingsWindows::sendsNothingWithoutChangeListOrRight_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("event");
    QTest::newRow("no change") << writeRight << QByteArray("MAIL|HOST|smtp") << false
                               << s("PELGRIN settings unchanged: nothing sent.");
    // An empty list must not open the dialog at all: the script would find no MAIL-HOST field to
    // read. The edit flag therefore has no effect in this row.
    QTest::newRow("no list") << writeRight << QByteArray() << true
                             << s("No settings of PELGRIN arrived from the server.");
    QTest::newRow("read right only") << readRight << QByteArray("MAIL|HOST|smtp") << true
                                     << s("PELGRIN settings not sent: you have no right to "
                                          "change them.");
}

void tst_SettingsWindows::sendsNothingWithoutChangeListOrRight()
{
    QFETCH(int, right);
    QFETCH(QByteArray, list);
    QFETCH(bool, edit);
    QFETCH(QString, event);
    Konfex window;
    QVERIFY(logOn(window, right));
    ScriptedPrompter prompter;
    bool readOnly = false;
    prompter.answerDialog([&](QDialog &dialog) {
        auto *host = dialog.findChild<QLineEdit *>(s("MAIL-HOST"));
        readOnly = host->isReadOnly();
        // setText also works on a read-only field, so with the read right alone a changed list
        // does reach the window, which must hold it back itself.
        if (edit)
            host->setText(s("other"));
        return int(QDialog::Accepted);
    });
    QCOMPARE(pelgrinRound(window, list, 0).size(), 0);
    QVERIFY2(konfexEventTexts(window).contains(event),
             qPrintable(konfexEventTexts(window).join(QLatin1Char('\n'))));
    QCOMPARE(readOnly, right == readRight);
}

void tst_SettingsWindows::opensTheSettingsDialogsByRight_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("okShown");
    QTest::newRow("write") << writeRight << true << true;
    // The bit for changing is enough to open the dialogs, even without the one for seeing.
    QTest::newRow("write bit alone") << 2 << true << true;
    QTest::newRow("read") << readRight << true << false;
    QTest::newRow("none") << 0 << false << false;
}

void tst_SettingsWindows::opensTheSettingsDialogsByRight()
{
    QFETCH(int, right);
    QFETCH(bool, opened);
    QFETCH(bool, okShown);
    Konfex window;
    QVERIFY(logOn(window, right));
    ScriptedPrompter prompter;
    QStringList shown;
    bool okVisible = false;
    const auto note = [&](QDialog &dialog) {
        shown.append(QString::fromLatin1(dialog.metaObject()->className()));
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            // The dialogs name their OK button differently, so both names are accepted. isHidden
            // tells whether the button itself was hidden, whatever the state of the dialog around
            // it.
            if (button->objectName() == QLatin1String("pbOk") ||
                button->objectName() == QLatin1String("okButton"))
                okVisible = !button->isHidden();
        }
        return int(QDialog::Rejected);
    };
    prompter.answerDialog(note);
    window.requestCommunicatorParam();
    // Checked without waiting: the request returns only after its dialog or refusal has been
    // answered.
    QCOMPARE(okVisible, okShown);
    prompter.answerDialog(note);
    window.requestAlarmHandlerParam();
    QCOMPARE(okVisible, okShown);
    if (opened) {
        QCOMPARE(shown, (QStringList{s("konfex::CommunicatorSettings"),
                                     s("konfex::AlarmHandlerSettings")}));
    } else {
        QCOMPARE(prompter.messages(),
                 (QStringList{s("You have no right to see the server programs' settings."),
                              s("You have no right to see the server programs' settings.")}));
    }
}

void tst_SettingsWindows::windowsOfferTheSlotsCalledByName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("slot");
    // Written in Qt's normalized form, without spaces, const or references, because indexOfSlot
    // compares the signature as text.
    const QByteArray listAnswer("responseProgramParamList(qint16,QByteArray,QString)");
    QTest::newRow("main window") << s("Konfex") << listAnswer;
    QTest::newRow("communicator") << s("CommunicatorSettings") << listAnswer;
    QTest::newRow("alarm handler") << s("AlarmHandlerSettings") << listAnswer;
    QTest::newRow("automatic reports")
        << s("AutoReportWidget") << QByteArray("responseAutoReportSettings(qint16,QByteArray)");
    QTest::newRow("automatic report save")
        << s("AutoReportWidget") << QByteArray("responseSaveAutoReportSettings(qint16)");
}

// A slot called by name is looked up at run time, so renaming it or changing its arguments would
// still compile; this test catches that. The static meta objects suffice, so no window is built.
void tst_SettingsWindows::windowsOfferTheSlotsCalledByName()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, slot);
    const QMap<QString, const QMetaObject *> windows{
        {s("Konfex"), &Konfex::staticMetaObject},
        {s("CommunicatorSettings"), &konfex::CommunicatorSettings::staticMetaObject},
        {s("AlarmHandlerSettings"), &konfex::AlarmHandlerSettings::staticMetaObject},
        {s("AutoReportWidget"), &konfex::AutoReportWidget::staticMetaObject}};
    // A row's window name must be a key of the map above, since value() gives null for any other
    // name.
    QVERIFY2(windows.value(window)->indexOfSlot(slot.constData()) >= 0, slot.constData());
}

QTEST_MAIN(tst_SettingsWindows)
#include "tst_settingswindows.moc"
