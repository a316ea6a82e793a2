// Copyright (c) Vistrel developers
// The start of the display against a scripted server: what it asks, and in which order.
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/stationsarea.h"
#include "stations/statuswidget.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

// Runs a real MainWindow with the station panels registered. One test logs on to a local fake
// server and inspects the recorded requests; the other needs no server and measures the docks once
// they are visible.
class tst_DisplayStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void asksNothingBeforeTheLogOnAndTheTreeOnceAfterIt_data();
    void asksNothingBeforeTheLogOnAndTheTreeOnceAfterIt();
    void theStationTreeTakesTheHeightThePortsLeave();
};

namespace {

// The record the fake server returns at log-on. Its id, 7, is the value the later tree request has
// to carry, and its name and password match what the scripted dialog types in.
QString userRecord()
{
    UserRecord user;
    user.setId(7);
    user.setName(QStringLiteral("jansen"));
    user.setPassword(QStringLiteral("geheim"));
    user.setUserLevel(1);
    user.setShowTreeview(1);
    return user.toString();
}

} // namespace

void tst_DisplayStart::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DisplayStart::asksNothingBeforeTheLogOnAndTheTreeOnceAfterIt_data()
{
    // Both orders must lead to exactly one tree request: registering early may not send one too
    // soon, and registering late may not lose it or send it twice.
    QTest::addColumn<bool>("panelsFirst");
    QTest::newRow("the area registered before the log-on, as the program does") << true;
    QTest::newRow("the area registered while the log-on is under way") << false;
}

void tst_DisplayStart::asksNothingBeforeTheLogOnAndTheTreeOnceAfterIt()
{
    QFETCH(bool, panelsFirst);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    fake::FakeServer server;
    // The server has to listen before the ini file is written, because the file takes its port
    // from server.port().
    QVERIFY(server.listen());
    const QString record = userRecord();
    server.respondTo(101, [record](const ReceivedRequest &request) {
        // The first Int16 of the request is put back into the reply frame, followed by the user
        // record.
        return QList<QByteArray>{FrameWriter::frame(101, request.reader().readInt16(), record,
                                                    QStringLiteral("Release 7.2.1||"), QString())};
    });
    const QString ini = folder.filePath(QStringLiteral("vistrel.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(server.port()) + '\n');
    // Closing flushes the text to disk before the window is given the path.
    file.close();
    ScriptedPrompter prompter;
    // The answer is set up before startLogOn(), so it is ready when the log-on dialog asks for a
    // name and password.
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Naam"))->setText(QStringLiteral("jansen"));
        dialog.findChild<QLineEdit *>(QStringLiteral("Wachtwoord"))
            ->setText(QStringLiteral("geheim"));
        return int(QDialog::Accepted);
    });

    // LogOn::Later leaves the log-on to startLogOn(), which makes room to register the area before
    // it.
    MainWindow window({QStringLiteral("Vistrel"), QStringLiteral("-f:") + ini},
                      MainWindow::LogOn::Later);
    if (panelsFirst)
        registerStationsArea(window);
    window.startLogOn();
    if (!panelsFirst)
        registerStationsArea(window);

    // The log-on is through once the missing value is asked; a request of its own then shows
    // that everything asked before it has arrived.
    QTRY_COMPARE(server.requests(258).size(), 1);
    QTRY_COMPARE(server.requests(430).size(), 1);
    // Sent last, this request acts as a marker: once it has arrived, a second 314 sent earlier
    // would already be in the list and fail the count below.
    window.client().requestNoParams(1, 0);
    QTRY_COMPARE(server.requests(1).size(), 1);

    QCOMPARE(server.requests().first().number, quint16(101));
    const QList<ReceivedRequest> trees = server.requests(314);
    QCOMPARE(trees.size(), 1);
    wire::FrameReader tree = trees.first().reader();
    // Steps over the leading Int16, the same field the log-on reply echoes, so that the next read
    // lands on the user id.
    tree.readInt16();
    QCOMPARE(tree.readUInt16(), quint16(7)); // the user's id, not 0 of nobody
}

void tst_DisplayStart::theStationTreeTakesTheHeightThePortsLeave()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Only the path is made here; no ini file is written and no log-on is started, as the layout
    // is tested without a server.
    const QString ini = folder.filePath(QStringLiteral("vistrel.ini"));
    MainWindow window({QStringLiteral("Vistrel"), QStringLiteral("-f:") + ini},
                      MainWindow::LogOn::Later);
    registerStationsArea(window);
    // A fixed size keeps the height comparison from depending on a default window size.
    window.setGeometry(0, 0, 1280, 800);
    QDockWidget *treeDock = window.dock(MainWindow::Dock::Treeview);
    QDockWidget *statusDock = window.dock(MainWindow::Dock::StatusInfo);
    auto *ports = statusDock->findChild<StatusWidget *>();
    QVERIFY(ports);
    ports->buildStatusInfo(
        0, {QStringLiteral("C1|1;4;3;0;x;Modem"), QStringLiteral("C2|1;1;3;0;x;Net")});
    // Heights mean little until both docks are visible; the processEvents() call after this
    // handles layout events still waiting.
    QTRY_VERIFY(treeDock->isVisible() && statusDock->isVisible());
    QCoreApplication::processEvents();

    // The tree must be strictly more than twice as high: 500 against 240 passes, 480 against 240
    // does not.
    QVERIFY2(
        treeDock->height() > 2 * statusDock->height(),
        qPrintable(
            QStringLiteral("tree %1, ports %2").arg(treeDock->height()).arg(statusDock->height())));
    // The port rows follow the connection line, with no gap between them.
    const auto *line = ports->findChild<QWidget *>(QStringLiteral("leTarnelStatus"));
    const QList<QLabel *> labels = ports->findChildren<QLabel *>();
    // Starts at the panel's full height, so the first matching label lowers it; with no row labels
    // it stays there and the gap counts as large.
    int firstRowTop = ports->height();
    for (const QLabel *label : labels) {
        // The status icon is also a QLabel and is left out, or its top could be mistaken for that
        // of the first port row.
        if (label->objectName() != QLatin1String("tarnelStatusIcon"))
            firstRowTop = qMin(firstRowTop, label->geometry().top());
    }
    QVERIFY2(firstRowTop - line->geometry().bottom() < 3 * line->height(),
             qPrintable(QStringLiteral("line ends at %1, first row at %2")
                            .arg(line->geometry().bottom())
                            .arg(firstRowTop)));
}

QTEST_MAIN(tst_DisplayStart)
#include "tst_displaystart.moc"
