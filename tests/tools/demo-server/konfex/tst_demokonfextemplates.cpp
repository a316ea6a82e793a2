// Copyright (c) Vistrel developers
// The demo server knows the templates its own stations name: enrolling them in the station list
// warns of no unknown template, and the XML configuration mode serves each one's file.
#include "konfexdemosession.h"

#include "demokonfex.h"
#include "demokonfexstations.h"
#include "demonetwork.h"

#include "data/stationrecord.h"
#include "demostationlists.h"

#include <algorithm>

// The first test enrols through the program's own dialog on a running demo server; the second
// needs no session and checks the demo's station lines directly against its template list and
// files.
class tst_DemoKonfexTemplates : public QObject
{
    Q_OBJECT
private slots:
    void enrollingTheDemoStationsWarnsOfNoTemplate();
    void everyTemplateItsStationsNameIsServed();
};

void tst_DemoKonfexTemplates::enrollingTheDemoStationsWarnsOfNoTemplate()
{
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    CSVEditor *editor = demostationlists::openRecordList(window);
    QVERIFY(editor);
    StationListModel *model = editor->model();
    // The loop below edits rows 0 to 3, so fewer rows must end the test here.
    QCOMPARE(model->rowCount() >= 4, true);

    // Every station renamed, so that the enrolment sends each with its own template.
    for (int row = 0; row < 4; ++row)
        model->setData(model->index(row, StationListModel::NameColumn),
                       model->cell(row, StationListModel::NameColumn) + QStringLiteral(" Oost"));
    ScriptedPrompter prompter;
    QString listing;
    // The answer runs while the dialog is open, the moment its text can be read; it keeps the
    // listing for the checks below and then agrees to the enrolment.
    prompter.answerDialog([&listing](QDialog &dialog) {
        listing = static_cast<QMessageBox &>(dialog).informativeText();
        return int(QMessageBox::Yes);
    });
    editor->Doorvoeren();
    QCOMPARE(prompter.questions().size(), 1);
    // The space after the number keeps station 1 from matching a line for station 10.
    for (int station = 1; station <= 4; ++station)
        QVERIFY2(listing.contains(QStringLiteral("Change: %1 ").arg(station)), qPrintable(listing));
    QVERIFY2(!listing.contains(QStringLiteral("Unknown template")), qPrintable(listing));
    // The row state changes only some time after the enrolment is sent, so this polls instead of
    // comparing once.
    QTRY_COMPARE(model->rowState(3), StationListModel::RowState::Stored);
}

void tst_DemoKonfexTemplates::everyTemplateItsStationsNameIsServed()
{
    DemoNetwork network;
    const DemoKonfexStations stations(network);
    const QString list = QString::fromLatin1(demokonfex::templateList());
    for (const int number : stations.numbers()) {
        StationRecord record;
        // The line is trimmed before it is parsed, so a line ending cannot end up in the last
        // field.
        QVERIFY(record.fromCsvLine(QString::fromLatin1(stations.line(number)).trimmed()));
        const QString name = record.templateName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(!demokonfex::templateFile(name).isEmpty(), qPrintable(name));
        // The list offers it under the station's protocol.
        const QStringList groups = list.split(QLatin1Char('|'));
        // A group is a protocol followed by its files, split at semicolons. Upper case and the cut
        // at the first dot make the match ignore case and extension: a group "comli;pomp.csv"
        // lists the template "Pomp.xml" for protocol COMLI. The protocol itself is compared as the
        // record gives it, so it must be in upper case.
        const bool listed = std::any_of(groups.cbegin(), groups.cend(), [&](const QString &group) {
            const QStringList files = group.toUpper().split(QLatin1Char(';'));
            const QString base = name.section(QLatin1Char('.'), 0, 0).toUpper();
            return files.value(0) == record.protocol() &&
                   std::any_of(files.cbegin() + 1, files.cend(), [&base](const QString &file) {
                       return file.section(QLatin1Char('.'), 0, 0) == base;
                   });
        });
        QVERIFY2(listed, qPrintable(record.protocol() + QStringLiteral("::") + name));
    }
    // An unknown name must give an empty file; otherwise the check for a served file in the loop
    // would prove nothing.
    QVERIFY(demokonfex::templateFile(QStringLiteral("ONBEKEND.CSV")).isEmpty());
}

QTEST_MAIN(tst_DemoKonfexTemplates)
#include "tst_demokonfextemplates.moc"
