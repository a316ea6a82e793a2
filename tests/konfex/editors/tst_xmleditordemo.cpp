// Copyright (c) Vistrel developers
// The station list of XML configuration mode against the demo server: a changed station is
// enrolled and comes back through the server's report.
#include "konfexdemosession.h"

#include "shell/mainareahandler.h"
#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "keytyping.h"
#include "records/stationxml.h"
#include "scriptedprompter.h"
#include "wire/compression.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace xmleditordemo {

konfex::ConfigStationEditor *openStationList(Konfex &window)
{
    window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
}

/// Answers the first dialog of an enrolment: Yes to a question, or the progress dialog closed
/// at its end. The request has gone out either way.
int answerEnrolment(QDialog &dialog)
{
    if (qobject_cast<QMessageBox *>(&dialog))
        return QMessageBox::Yes;
    auto *progress = qobject_cast<konfex::ProgressWidget *>(&dialog);
    return progress && QTest::qWaitFor([&] { return progress->isFinished(); })
               ? int(QDialog::Accepted)
               : int(QDialog::Rejected);
}

/// The actions and the stations of an enrolment request as the server reads them.
std::pair<QStringList, std::vector<StationConfiguration>> enrolled(const DemoServer &server,
                                                                   int index)
{
    auto reader = server.requests(373).at(index).reader();
    reader.readInt16();
    const QStringList actions = reader.readStringList();
    const qint16 compression = reader.readInt16();
    std::vector<StationConfiguration> stations;
    records::stationsFromXml(
        stations, QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray())));
    return {actions, stations};
}

QString xmlOf(const StationConfiguration &station)
{
    return records::stationsToXml({{station.id(), station}}, true);
}

} // namespace xmleditordemo

class tst_XmlEditorDemo : public QObject
{
    Q_OBJECT
private slots:
    void adminEnrolsAStationInXmlMode();
    void anUntouchedOkKeepsTheStationsTemplateAndTags();
};

void tst_XmlEditorDemo::adminEnrolsAStationInXmlMode()
{
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations, 6);
    QVERIFY(session.logOn());
    {
        ScriptedPrompter prompter;
        Konfex &window = *session.window;
        QVERIFY(window.dataStore().xmlMode());
        window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
        auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *editor = qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget());
        QVERIFY(editor);
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 4);

        table->item(1, konfex::StationColumns::City)->setText(QStringLiteral("Pekela"));
        prompter.answerDialog(QMessageBox::Yes);
        bool succeeded = false;
        prompter.answerDialog([&](QDialog &dialog) {
            auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
            succeeded = QTest::qWaitFor([&] { return progress.isFinished(); }) &&
                        progress.succeeded();
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
        QTRY_VERIFY(succeeded);
        const int station = editor->rowId(1);
        QTRY_COMPARE(window.dataStore().configStation(station).city(), QStringLiteral("Pekela"));
        QCOMPARE(table->item(1, konfex::StationColumns::City)->text(), QStringLiteral("Pekela"));

        // scripts/konfex-screenshot runs this under Xvfb and names the file to save.
        const QString screenshot = KonfexDemoSession::screenshotFile();
        if (!screenshot.isEmpty()) {
            window.resize(1200, 750);
            window.show();
            table->setCurrentCell(1, konfex::StationColumns::City);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.grab().save(screenshot));
        }
    }
}

/// Station 1 stores its template as "GEMAAL.CSV", an empty INITSTRING and no NODENUMBER, where
/// the dialog shows the list's GEMAAL and the catalogue's defaults "ATZ" and "1"; it has four
/// tags of its own. An untouched OK changes nothing, and a name typed changes the name only.
void tst_XmlEditorDemo::anUntouchedOkKeepsTheStationsTemplateAndTags()
{
    using namespace xmleditordemo;
    KonfexDemoSession session(KonfexDemoSession::ServerKind::XmlConfigurations, 6);
    QVERIFY(session.logOn());
    ScriptedPrompter prompter;
    Konfex &window = *session.window;
    konfex::ConfigStationEditor *editor = openStationList(window);
    QVERIFY(editor);
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    int row = 0;
    while (editor->rowId(row) != 1)
        ++row;
    const StationConfiguration loaded = window.dataStore().configStation(1);
    QCOMPARE(loaded.templateName(), std::string("GEMAAL.CSV"));
    QCOMPARE(loaded.stationParams().count("NODENUMBER"), std::size_t(0));
    QCOMPARE(loaded.stationParams().at("INITSTRING"), std::string());
    QCOMPARE(loaded.tags().size(), std::size_t(4));
    // The serial options under the keys the catalogue and the dialog use.
    QCOMPARE(table->item(row, konfex::StationColumns::BaudRate)->text(), QStringLiteral("19200"));

    const auto openStation = [&] {
        table->itemDoubleClicked(table->item(row, konfex::StationColumns::RtuName));
    };
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog.result();
    });
    openStation();
    prompter.answerDialog(answerEnrolment);
    QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
    QTRY_COMPARE(session.server.requests(373).size(), 1);
    QCOMPARE(enrolled(session.server, 0).first, QStringList()); // nothing to change
    QTRY_VERIFY(editor->findChild<QPushButton *>(QStringLiteral("enrollButton"))->isEnabled());

    // A name typed: the station goes as it was loaded, with that name and its own tags.
    prompter.answerDialog([](QDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("leName"));
        if (!keytyping::open(dialog))
            return 0;
        name->setFocus();
        name->end(false);
        if (!keytyping::type(QStringLiteral(" 2")) || !keytyping::press(Qt::Key_Return))
            return 0;
        return dialog.result();
    });
    openStation();
    prompter.answerDialog(answerEnrolment);
    QVERIFY(QMetaObject::invokeMethod(editor, "Doorvoeren"));
    QTRY_COMPARE(session.server.requests(373).size(), 2);
    const auto [actions, stations] = enrolled(session.server, 1);
    QCOMPARE(actions, QStringList{QStringLiteral("UpdateStation")});
    QCOMPARE(stations.size(), std::size_t(1));
    StationConfiguration renamed = loaded;
    renamed.setName(loaded.name() + QStringLiteral(" 2"));
    // A copy's config stamp says when it was read, and the clock runs on between the readings.
    const auto readAs = [](StationConfiguration station, const StationConfiguration &read) {
        station.setConfigStamp(read.configStamp());
        return xmlOf(station);
    };
    QCOMPARE(xmlOf(stations.front()), readAs(renamed, stations.front()));
    QTRY_COMPARE(window.dataStore().configStation(1).name(), renamed.name());
    const StationConfiguration stored = window.dataStore().configStation(1);
    QCOMPARE(xmlOf(stored), readAs(renamed, stored));
}

QTEST_MAIN(tst_XmlEditorDemo)
#include "tst_xmleditordemo.moc"
