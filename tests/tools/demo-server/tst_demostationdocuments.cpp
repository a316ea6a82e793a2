// Copyright (c) Vistrel developers
// The demo server's station documents in the operator display's station documents window: the
// station's information page, its document list and a document opened from it.
#include "demodisplaylogon.h"
#include "demostationtree.h"
#include "demostationdocuments.h"

#include "data/dbmemory.h"
#include "fakewebview.h"
#include "recordinglauncher.h"
#include "shell/lumadatawidget.h"
#include "testtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBox>

// Checks the station documents at two levels. The first test queries DemoStationDocuments
// directly, without a display, for pages, lists and generated PDFs. The second drives a logged-on
// display from opening the station portal to handing a PDF to the launcher, with fakes for the web
// view and launcher, so it has to wait for each answer before using it.
class tst_DemoStationDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void keepsAPageAndDocumentsPerStation();
    void theDocumentsWindowShowsAStationsDocuments();
};

void tst_DemoStationDocuments::keepsAPageAndDocumentsPerStation()
{
    const DemoNetwork network;
    const DemoStationDocuments documents(network);
    QCOMPARE(DemoStationDocuments::pageName(4), s("BG004.html"));
    QVERIFY(QString::fromUtf8(documents.page(4)).contains(s("Rioolgemaal Havenweg")));
    QVERIFY(documents.page(9).isEmpty());
    // Semicolons part the groups; within a group the title comes first, then pairs of document
    // name and key. Here "Tekeningen" holds one pair, whose key D002-3 is looked up below.
    QCOMPARE(documents.documentList(2),
             QByteArray("Handleidingen|Bedieningsvoorschrift|D002-1|Onderhoudsschema|D002-2;"
                        "Tekeningen|Situatietekening|D002-3"));
    QVERIFY(documents.documentList(9).isEmpty());

    const DemoStationDocuments::Document drawing = documents.document(s("D002-3"));
    QCOMPARE(drawing.fileName, s("OKD_Situatietekening.pdf"));
    QVERIFY(drawing.bytes.startsWith("%PDF-1.4\n"));
    QVERIFY(drawing.bytes.endsWith("%%EOF\n"));
    // The cross-reference table points at each object.
    const int table = drawing.bytes.indexOf("\nxref\n") + 1;
    // The 10 skips "startxref" and its newline, leaving the table's offset and the end marker. The
    // search for the table needs the newline before "xref", as "startxref" ends in the same
    // letters.
    QCOMPARE(drawing.bytes.mid(drawing.bytes.lastIndexOf("startxref\n") + 10).trimmed(),
             QByteArray("%%EOF").prepend(QByteArray::number(table) + "\n"));
    // Row 0 is "xref", row 1 the subsection header and row 2 the free entry for object 0, so rows
    // 3 to 7 belong to objects 1 to 5.
    const QList<QByteArray> rows = drawing.bytes.mid(table).split('\n').mid(3, 5);
    for (int object = 0; object < rows.size(); ++object) {
        // An entry begins with a ten-digit byte offset, zero-padded: "0000000009" reads as 9.
        const int offset = rows.at(object).left(10).toInt();
        QVERIFY2(drawing.bytes.mid(offset).startsWith(QByteArray::number(object + 1) + " 0 obj"),
                 rows.at(object).constData());
    }
    QVERIFY(drawing.bytes.contains("(Gemaal Oosterkade - Situatietekening) Tj"));
    QVERIFY(documents.document(s("D009-1")).fileName.isEmpty());
    // Station 2 is known but its list ends at D002-3, whereas the key before fails on the station
    // itself.
    QVERIFY(documents.document(s("D002-4")).bytes.isEmpty());
}

void tst_DemoStationDocuments::theDocumentsWindowShowsAStationsDocuments()
{
    // Declared before the display, so both fakes are destroyed after it.
    FakeWebViewFactory views;
    RecordingLauncher launcher;
    // The station documents window in place of the portal page.
    DemoDisplay demo;
    QVERIFY(demo.start(s("operator"), "MaintenanceTool=1\n"));
    MainWindow &window = *demo.window;
    window.dataStore().clearCache();
    QVERIFY(logOnWithStationTree(window));

    window.moduleOpener().openStationPortal(1);
    LumaDataWidget *documents = nullptr;
    // The inner parentheses mark the assignment as intended; the search is repeated until the
    // window exists.
    QTRY_VERIFY((documents = window.findChild<LumaDataWidget *>()));
    const auto *box = documents->findChild<QToolBox *>(s("m_Lumadata"));
    QTRY_COMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), s("Handleidingen"));
    QCOMPARE(box->itemText(1), s("Tekeningen"));

    // The information page arrives and is shown.
    QTRY_VERIFY(window.dataStore().hasFile(s("BG001.html")));
    QVERIFY(QString::fromUtf8(window.dataStore().file(s("BG001.html")))
                .contains(s("Gemaal Noorderpolder")));
    const auto *page = documents->findChild<FakeWebView *>();
    QVERIFY(page);
    QTRY_COMPARE(page->loads().size(), 1);
    QVERIFY(page->loads().first().toLocalFile().endsWith(s("BG001.html")));

    // A document button fetches the PDF and offers to open it.
    demo.prompter.answerDialog(int(QMessageBox::Yes));
    QPushButton *drawing = nullptr;
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == s("Situatietekening"))
            drawing = button;
    }
    QVERIFY(drawing);
    drawing->click();
    QTRY_COMPARE(launcher.openedUrls().size(), 1);
    const QString path = launcher.openedUrls().first().toLocalFile();
    // The NRD prefix ties the file to station 1; the same drawing of station 2 starts with OKD.
    QCOMPARE(QFileInfo(path).fileName(), s("NRD_Situatietekening.pdf"));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    // Closed before its folder is removed, since Windows refuses to delete an open file.
    pdf.close();
    QDir(QFileInfo(path).path()).removeRecursively();

    // `scripts/demo-screenshot --documents` keeps a picture of the window at this moment.
    QVERIFY(keepDemoScreenshot(window));
}

QTEST_MAIN(tst_DemoStationDocuments)
#include "tst_demostationdocuments.moc"
