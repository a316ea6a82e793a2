// Copyright (c) Vistrel developers
// The demo server's log in both configuration modes: every request with what its answer read of
// it, and what an enrolment changed, with the user's values but never a password.
#include "konfexdemosession.h"

#include "demostationlists.h"
#include "logcapture.h"

class tst_DemoRequest : public QObject
{
    Q_OBJECT
private slots:
    void xmlModeLogsEveryRequestAndTheStationsChange();
    void recordModeLogsTheChangeButNoPassword();
};

void tst_DemoRequest::xmlModeLogsEveryRequestAndTheStationsChange()
{
    LogCapture log;
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations);
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    // The log-on is logged without its credentials; the station list with its fields.
    QCOMPARE(log.lines.filter(QStringLiteral("request 101 from client")).size(), 1);
    QVERIFY(log.lines.filter(QStringLiteral("request 101 from client"))
                .first()
                .contains(QStringLiteral(" characters, not logged>")));
    QVERIFY(!log.lines.filter(QStringLiteral("request 371 from client")).isEmpty());

    QVERIFY(demostationlists::enrolXmlCity(window, 2, QStringLiteral("Pekela")));

    const QStringList enrolments = log.lines.filter(QStringLiteral("request 373 from client"));
    QCOMPARE(enrolments.size(), 1);
    QVERIFY2(enrolments.first().contains(QStringLiteral(" bytes>")),
             qPrintable(enrolments.first()));
    const QStringList stored = log.lines.filter(QStringLiteral("station 2 stored: "));
    QCOMPARE(stored.size(), 1);
    QVERIFY2(stored.first().contains(QStringLiteral("CITY \"Oud-Beijerland\" -> \"Pekela\"")),
             qPrintable(stored.first()));
    // The station's tags went back as the server sent them: the log names no change of theirs.
    QVERIFY2(!stored.first().contains(QStringLiteral("tags:")), qPrintable(stored.first()));
}

void tst_DemoRequest::recordModeLogsTheChangeButNoPassword()
{
    LogCapture log;
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    CSVEditor *editor = demostationlists::openRecordList(window);
    QVERIFY(editor);
    StationListModel *model = editor->model();
    model->setData(model->index(1, StationListModel::NameColumn),
                   QStringLiteral("Gemaal Oosterkade-West"));
    model->setData(model->index(1, StationListModel::PasswordColumn), QStringLiteral("Kelder-77"));
    QVERIFY(demostationlists::enrolRecordList(*editor, 1));

    QCOMPARE(log.lines.filter(QStringLiteral("request 140 from client")).size(), 1);
    const QStringList stored = log.lines.filter(QStringLiteral("station 2 stored: "));
    QCOMPARE(stored.size(), 1);
    QVERIFY2(stored.first().contains(
                 QStringLiteral("RTUNAME \"Gemaal Oosterkade\" -> \"Gemaal Oosterkade-West\"")),
             qPrintable(stored.first()));
    QVERIFY2(stored.first().contains(QStringLiteral("PASSWORD changed")),
             qPrintable(stored.first()));
    QVERIFY(log.lines.filter(QStringLiteral("Kelder-77")).isEmpty());
}

QTEST_MAIN(tst_DemoRequest)
#include "tst_demorequest.moc"
