// Copyright (c) Vistrel developers
// What the SVG and the TOF picture windows do alike, over both kinds: the printed page and its
// title, and the station's status tags taken while the picture is open and given back after.
#include "data/dbmemory.h"
#include "mainwindowdouble.h"
#include "picturebench.h"
#include "pictures/svg/svgwidget.h"
#include "pictures/tofview/tofwidget.h"
#include "printtopdf.h"
#include "scriptedprompter.h"
#include "testtext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray svgPicture = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"300\"><rect width=\"100\" height=\"50\"/></svg>";
const QByteArray tofPicture =
    "XL=0\r\nXR=400\r\nYL=0\r\nYR=300\r\n"
    "<RECT>\r\n   XL=10\r\n   XR=50\r\n   YL=10\r\n   YR=50\r\n<\\RECT>\r\n";

/// The text as a PDF writes a title: UTF-16 after a byte order mark.
QByteArray pdfText(const QString &text)
{
    QByteArray bytes("\xfe\xff");
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xff);
    return bytes;
}

} // namespace

class tst_PictureWindow : public QObject, PictureBenchTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void printsOnePageUnderTheTitle_data();
    void printsOnePageUnderTheTitle();
    void takesAndGivesBackTheStatusTag_data();
    void takesAndGivesBackTheStatusTag();

private:
    void addKinds();
    /// Opens the picture of the kind and waits until it is shown; null when it is not.
    PictureWindow *openShown(bool svg, const QString &name);
};

void tst_PictureWindow::init()
{
    QVERIFY(startBench(s("Oosterkade"), 107, true));
}

void tst_PictureWindow::cleanup()
{
    m_bench.reset();
}

void tst_PictureWindow::addKinds()
{
    QTest::addColumn<bool>("svg");
    QTest::addColumn<QString>("suffix");
}

PictureWindow *tst_PictureWindow::openShown(bool svg, const QString &name)
{
    m_bench->answerFiles(svg ? s(".SVG") : s(".TOF"), svg ? svgPicture : tofPicture, {});
    if (svg) {
        auto *window = m_bench->open<SvgWidget>(name);
        return QTest::qWaitFor([window] { return window->isPictureShown(); }) ? window : nullptr;
    }
    auto *window = m_bench->open<tofWidget>(name);
    return QTest::qWaitFor([window] { return window->view() != nullptr; }) ? window : nullptr;
}

void tst_PictureWindow::printsOnePageUnderTheTitle_data()
{
    addKinds();
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("title");
    // A station picture is titled by the station's reference number and name, another by its
    // name (one kind suffices for that: a page of an SVG picture takes long to print).
    QTest::newRow("SVG, station") << true << s(".SVG") << s("#7") << s("107 Oosterkade");
    QTest::newRow("TOF, station") << false << s(".TOF") << s("#7") << s("107 Oosterkade");
    QTest::newRow("TOF, plain") << false << s(".TOF") << QString() << s("PLAIN.TOF");
}

void tst_PictureWindow::printsOnePageUnderTheTitle()
{
    QFETCH(bool, svg);
    QFETCH(QString, suffix);
    QFETCH(QString, station);
    QFETCH(QString, title);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(s("picture.pdf"));
    ScriptedPrompter prompter;
    answerPrintToPdf(prompter, pdf);
    const QString name = (station.isEmpty() ? s("PLAIN") : s("PUMP")) + suffix + station;
    QPointer<PictureWindow> window = openShown(svg, name);
    QVERIFY(window);
    window->print();
    QCOMPARE(prompter.questions().size(), 1);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("/Type /Page\n"), 1);
    QVERIFY(bytes.contains(pdfText(title)));
    delete window;
}

void tst_PictureWindow::takesAndGivesBackTheStatusTag_data()
{
    addKinds();
    QTest::newRow("SVG") << true << s(".SVG");
    QTest::newRow("TOF") << false << s(".TOF");
}

void tst_PictureWindow::takesAndGivesBackTheStatusTag()
{
    QFETCH(bool, svg);
    QFETCH(QString, suffix);
    DBMemory &store = *m_bench->store;
    store.addTag(s("COM.007.STAT"));
    const int before = store.tagEntry(s("COM.007.STAT")).refCount();
    QPointer<PictureWindow> window = openShown(svg, s("PUMP") + suffix + s("#7"));
    QVERIFY(window);
    QCOMPARE(window->stationNumber(), 7);
    QVERIFY(store.tagEntry(s("COM.007.STAT")).refCount() > before);
    delete window;
    // Every reference the window took is given back; the tag's own stays.
    QCOMPARE(store.tagEntry(s("COM.007.STAT")).refCount(), before);
}

QTEST_MAIN(tst_PictureWindow)
#include "tst_picturewindow.moc"
