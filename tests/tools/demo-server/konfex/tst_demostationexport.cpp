// Copyright (c) Vistrel developers
// The demo server's station export in the configuration program: "Export to XML" on a station of
// the tree writes the archive the server makes into the output folder.
#include "konfexdemosession.h"
#include "konfexevents.h"

#include "core/clock.h"
#include "scriptedprompter.h"
#include "demostationlists.h"
#include "shell/konfex.h"
#include "shell/treeviewhandler.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>

#include <quazip.h>
#include <quazipfile.h>

class tst_DemoStationExport : public QObject
{
    Q_OBJECT
private slots:
    void theTreeExportsAStationArchive();
    void theExportWritesTheStationAsEdited_data();
    void theExportWritesTheStationAsEdited();

private:
    /// Exports the configuration of the station into `out`, through the tree in record mode
    /// (XML configuration mode's tree has no such command: there the program's export call);
    /// its XML, empty when none came.
    static QByteArray exportedConfiguration(Konfex &window, int station, const QDir &out);
    /// The archive's entries by name; empty when it does not read.
    static QMap<QString, QByteArray> entries(const QString &path);
};

QMap<QString, QByteArray> tst_DemoStationExport::entries(const QString &path)
{
    QMap<QString, QByteArray> found;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return found;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (file.open(QIODevice::ReadOnly))
            found.insert(zip.getCurrentFileName(), file.readAll());
    }
    return found;
}

void tst_DemoStationExport::theTreeExportsAStationArchive()
{
    // Late in the evening, so that a day of history reaches back into the day before.
    FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(23, 30)));
    KonfexDemoSession session;
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
    const QDir out(QDir::current().filePath(QStringLiteral("out")));
    window.setTempDir(out.path());
    konfex::TreeViewHandler &tree = *window.treeViewHandler();
    QVERIFY(tree.prepareContextMenu(tree.stationItem(1)));
    ScriptedPrompter prompter;

    // The actual values alone.
    prompter.answerText(QStringLiteral("Export actual data"));
    tree.exportStationAction()->trigger();
    QTRY_COMPARE(out.entryList(QDir::Files).size(), 1);
    const QString path = out.filePath(out.entryList(QDir::Files).first());
    QVERIFY(path.endsWith(QLatin1String("Gemaal Noorderpolder.ZIP")));
    QTRY_COMPARE(konfexEventTexts(window).filter(QStringLiteral("XML File received: ")).size(), 1);
    QMap<QString, QByteArray> archive = entries(path);
    QCOMPARE(archive.keys(), QStringList{QStringLiteral("001_actueel.csv")});
    const QByteArray level = "001.NIVEAU;" + session.server.network()
                                                 .value(QStringLiteral("001.NIVEAU"))
                                                 .toLatin1() + "\r\n";
    QVERIFY(archive.first().contains(level));

    // Everything: the configuration, a day of history and the actual values.
    QVERIFY(QFile::remove(path));
    prompter.answerText(QStringLiteral("Export all"));
    tree.exportStationAction()->trigger();
    QTRY_VERIFY(QFile::exists(path));
    QTRY_COMPARE(entries(path).size(), 3);
    archive = entries(path);
    QCOMPARE(archive.keys(), (QStringList{QStringLiteral("001_actueel.csv"),
                                          QStringLiteral("001_configuratie.xml"),
                                          QStringLiteral("001_historie.csv")}));
    QVERIFY(archive.value(QStringLiteral("001_configuratie.xml")).contains("Gemaal Noorderpolder"));
    // 24 hours of level and flow under a header line.
    QCOMPARE(archive.value(QStringLiteral("001_historie.csv")).count("\r\n"), 1 + 2 * 24);
}

QByteArray tst_DemoStationExport::exportedConfiguration(Konfex &window, int station,
                                                        const QDir &out)
{
    window.setTempDir(out.path());
    konfex::TreeViewHandler &tree = *window.treeViewHandler();
    ScriptedPrompter prompter;
    if (window.dataStore().xmlMode()) {
        constexpr qint16 configurationPart = 1;
        window.exportStationToXML(qint16(station), QStringLiteral("%1_export.ZIP").arg(station),
                                  configurationPart);
    } else {
        if (!tree.prepareContextMenu(tree.stationItem(station)))
            return {};
        prompter.answerText(QStringLiteral("Export configuration"));
        tree.exportStationAction()->trigger();
    }
    if (!QTest::qWaitFor([&out] { return out.entryList(QDir::Files).size() == 1; }))
        return {};
    const QString path = out.filePath(out.entryList(QDir::Files).first());
    QMap<QString, QByteArray> archive;
    if (!QTest::qWaitFor([&] {
            archive = entries(path);
            return !archive.isEmpty();
        }))
        return {};
    return archive.value(
        QStringLiteral("%1_configuratie.xml").arg(station, 3, 10, QLatin1Char('0')));
}

void tst_DemoStationExport::theExportWritesTheStationAsEdited_data()
{
    QTest::addColumn<bool>("xmlMode");
    QTest::newRow("record mode") << false;
    QTest::newRow("XML configuration mode") << true;
}

void tst_DemoStationExport::theExportWritesTheStationAsEdited()
{
    QFETCH(bool, xmlMode);
    KonfexDemoSession session(xmlMode ? KonfexDemoSession::ServerKind::XmlConfigurations
                                      : KonfexDemoSession::ServerKind::Plain);
    QVERIFY(session.logOn());
    Konfex &window = *session.window;
    QVERIFY(QDir().mkpath(QStringLiteral("before")));
    QVERIFY(QDir().mkpath(QStringLiteral("after")));

    // As the demo holds station 1 in either mode: its own protocol, telephone and town, and
    // its tags.
    const QByteArray before =
        exportedConfiguration(window, 1, QDir(QDir::current().filePath(QStringLiteral("before"))));
    for (const char *held : {"Gemaal Noorderpolder", "COMLI", "0186571234", "Piershil", "LEVEL"})
        QVERIFY2(before.contains(held), held);

    // The town changed in the station list of the mode, and enrolled.
    if (xmlMode) {
        QVERIFY(demostationlists::enrolXmlCity(window, 1, QStringLiteral("Pekela")));
    } else {
        CSVEditor *editor = demostationlists::openRecordList(window);
        QVERIFY(editor);
        const int city = demostationlists::columnHeaded(*editor->model(), QStringLiteral("CITY"));
        QVERIFY(city >= 0);
        editor->model()->setData(editor->model()->index(0, city), QStringLiteral("Pekela"));
        QVERIFY(demostationlists::enrolRecordList(*editor, 0));
    }
    const QByteArray after =
        exportedConfiguration(window, 1, QDir(QDir::current().filePath(QStringLiteral("after"))));
    QVERIFY(after.contains("Pekela"));
    QVERIFY(!after.contains("Piershil"));
    for (const char *held : {"Gemaal Noorderpolder", "COMLI", "0186571234", "LEVEL"})
        QVERIFY2(after.contains(held), held);
}

QTEST_MAIN(tst_DemoStationExport)
#include "tst_demostationexport.moc"
