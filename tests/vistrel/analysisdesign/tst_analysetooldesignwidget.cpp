// Copyright (c) Vistrel developers
#include "analysis/analysetoolwidget.h"
#include "analysis/analysisfile.h"
#include "analysis/design/analysemapservices.h"
#include "analysis/design/analyseitem.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/analysetooldesignwidget.h"
#include "analysis/design/dummyview.h"
#include "answerslots.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver/fakeserver.h"
#include "geomap/geomaptextobject.h"
#include "maps/geoobject.h"
#include "geomap/geoserviceprovider.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "designtexts.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QGraphicsLineItem>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPen>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include "fieldinventory.h"

#include <QTest>
#include <cmath>
#include <QToolButton>
#include <QTreeWidget>

using fake::ReceivedRequest;
using wire::FrameWriter;

namespace {

// Lists the providers the test names and makes offline maps for them, recording what the
// designer asked for.
class MapServicesDouble : public AnalyseMapServices
{
public:
    // Returns the public list as it stands at the moment of the call, so a test can shorten it
    // while a designer is already running. providersShowUnderTheirDisplayNames takes "nokia" out
    // that way.
    QStringList availableServiceProviders() const override { return available; }
    // The name and parameters are noted but do not shape the result: whatever map is asked for,
    // the caller gets the "offline" provider with empty parameters. Tests therefore judge a
    // provider switch by what was asked for, not by the map that appears.
    GeoServiceProvider *create(const QString &name, const Parameters &parameters,
                               QObject *parent) override
    {
        created << name;
        // A later call overwrites this, so a test has to read it right after the switch it checks.
        // An empty map is a result too: it shows that a provider was asked for without parameters.
        lastParameters = parameters;
        return new GeoServiceProvider(QStringLiteral("offline"), {}, parent);
    }

    QStringList available{s("nokia"), s("openstreetmap"), s("wms"), s("wmsTiled"), s("custom")};
    QStringList created;
    Parameters lastParameters;
};

// A small station picture: a frame of 40 x 30 picture units and what it refers to.
QByteArray picture(const QByteArray &extraLines = {})
{
    // The extra lines follow the closing RECT tag, so file names passed in stand outside the
    // rectangle and leave the 40 x 30 frame alone. Tests of scaled sizes count on that frame: at
    // 150 percent it gives 60 x 45.
    return QByteArray("XL=0\r\nXR=40\r\nYL=0\r\nYR=30\r\n<RECT>\r\n   XL=0\r\n   XR=40\r\n"
                      "   YL=0\r\n   YR=30\r\n   KLEUR=40,60,90\r\n<\\RECT>\r\n")
           + extraLines;
}

} // namespace

// Drives a real designer against a fake server. A test fills the data store and settings, calls
// makeDesigner, pushes answer frames or calls the designer directly, and then reads the requests
// the server got, the scene or the saved text. Answers travel over a connection, so their effects
// are awaited with the QTRY macros, while direct calls such as receiveFile can mostly be checked
// at once.
class tst_AnalyseToolDesignWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of declaration. initTestCase runs once; init and
    // cleanup run around each test function and, where a function has a _data slot, around each of
    // its rows, so no row sees the window, server or designer of another.
    void initTestCase();
    void init();
    void cleanup();
    void offersEveryAnswerSlot();
    void asksForTheObjectNamesAtConstruction();
    void sortsObjectNamesIntoAnalysesAndPictures();
    void picturesWithPartsAreFetchedBeforeTheirTool();
    void aPictureSentAgainRenewsItsTool();
    void miniPicturesFollowTheScale_data();
    void miniPicturesFollowTheScale();
    void listsReferencedFiles_data();
    void listsReferencedFiles();
    void saveAsksBeforeOverwritingAndSendsTheText();
    void saveRefusesATextTheFileCannotHold();
    void savedAnalysesAreCachedOnlyWhenConfirmed_data();
    void savedAnalysesAreCachedOnlyWhenConfirmed();
    void loadTakesTheCacheOrAsksTheServer();
    void removeSendsTheCheckedFilesAndReportsEach();
    void colourMenusRecolourTheSelectedLine();
    void selectingATextLeavesItsFontUnchanged();
    void deleteRemovesTheSelectionWhileATextIsEdited();
    void stackingCountsOnlyCollidingStationObjects();
    void providersShowUnderTheirDisplayNames();
    void wmsParametersComeFromTheSettings();
    void userLayersAreCheckedToTheTop();
    void providerLinesNameTheMapChoice();
    void navigationKeepsToTheMap();
    void stationPositionsNeedBothCoordinates();
    void aResizedViewKeepsTheCentre();
    void objectPropertiesComeFromOneDialog();
    void aSavedAnalysisLoadsBackAsItWasPlaced();
    void anAnalysisSavedAgainWritesTheSameBytes();
    void aLoadedAnalysisNamesItsMap_data();
    void aLoadedAnalysisNamesItsMap();
    void aLoadedScaleStaysWithinWhatTheDesignerOffers();
    void aLoadedViewOpensAtItsOwnZoom_data();
    void aLoadedViewOpensAtItsOwnZoom();

private:
    AnalyseToolDesignWidget *makeDesigner();
    // Looks the number up on every call because a test may delete its designer and make a second
    // one. Answer frames carry it so that they reach the designer now in m_designer, which must
    // exist when this is called.
    qint16 reference() const { return m_window->client().lowestReference(m_designer); }
    // The level the window uses for payloads. A property that is unset or cannot be converted
    // gives 0, which the tests read as "sent uncompressed"; that is why they test the level before
    // calling qUncompress.
    qint16 compression() const { return m_window->property("Compressie").value<qint16>(); }
    // Returns once the frame is handed to the server, not when the designer has dealt with it.
    // Checks that follow need a QTRY macro or a call to sent.
    void push(const QByteArray &frame) { m_server->push({frame}); }
    // The sync comes first so that requests still under way are counted; without it a check for an
    // empty list could pass too early. The list holds what has come in since the server started,
    // so a test that saves twice compares sizes before and after.
    QList<ReceivedRequest> sent(quint16 number)
    {
        displaylinkbench::sync(&m_window->client(), *m_server);
        return m_server->requests(number);
    }
    // A file request holds two 16-bit numbers before the name. Both have to be read to move the
    // reader on to the string, though their values are not used here.
    QStringList requestedFiles()
    {
        QStringList names;
        for (const ReceivedRequest &request : sent(216)) {
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            reader.readInt16();
            names << reader.readString();
        }
        return names;
    }
    // Searches the whole widget tree below the designer and gives null when no child has both the
    // name and the type. Most callers use the result unchecked, so renaming a widget in the
    // designer crashes the test instead of failing a comparison.
    template<typename T>
    T *part(const char *name) const
    {
        return m_designer->findChild<T *>(QLatin1String(name));
    }
    void addPicture(const QString &name, const QByteArray &data);
    void addStation(int number, const QString &name, double latitude, double longitude);
    // QGraphicsScene lists its items from the top of the stack down, so prepending yields them
    // from the bottom up. That equals the order of adding as long as the items share one Z value.
    // The type tag is compared before the cast, which keeps the map and other kinds of item out of
    // the list.
    template<typename T>
    QList<T *> sceneItems() const
    {
        QList<T *> found;
        for (QGraphicsItem *item : m_designer->scene()->items()) {
            if (item->type() == T::Type)
                found.prepend(static_cast<T *>(item)); // in the order they were added
        }
        return found;
    }

    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MapServicesDouble> m_services;
    // A QPointer turns null when the designer is deleted. A test may thus delete it halfway, and
    // cleanup may delete it again or find that none was made.
    QPointer<AnalyseToolDesignWidget> m_designer;
};

void tst_AnalyseToolDesignWidget::initTestCase()
{
    // Sends QStandardPaths to separate test folders, so that files written there by the tests do
    // not mix with those of the user running them. It has to happen before the first window is
    // made.
    QStandardPaths::setTestModeEnabled(true);
}

// The order matters: the map services stand ready before a designer can ask for one, and the
// server listens before the window's client connects to it. When a check in here fails, Qt Test
// skips the test function and goes on to cleanup.
void tst_AnalyseToolDesignWidget::init()
{
    m_services = std::make_unique<MapServicesDouble>();
    AnalyseMapServices::install(m_services.get());
    m_server = std::make_unique<fake::FakeServer>();
    // These five requests get an empty list of answers, so the server stays silent and each test
    // pushes the answer it wants, when it wants it. This lets a test look at the state between
    // request and answer, such as a save that is not yet confirmed.
    m_server->respondTo(216, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_server->respondTo(266, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_server->respondTo(260, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_server->respondTo(268, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_server->respondTo(264, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    QVERIFY(m_server->listen());
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    QVERIFY(displaylinkbench::connectLink(&m_window->client(), *m_server));
    // The file cache would otherwise carry over from one test to the next. A file cached earlier
    // is not requested again, which would upset the tests that compare the requested names.
    m_window->dataStore().clearCache();
}

// Takes things down in the reverse order of their use. The designer holds pointers to the window's
// client and data store, so it goes before the window, and the window goes before the server it is
// connected to. The services are uninstalled before they are destroyed, because install was given
// a bare pointer.
void tst_AnalyseToolDesignWidget::cleanup()
{
    delete m_designer;
    m_window.reset();
    m_server.reset();
    AnalyseMapServices::install(nullptr);
    m_services.reset();
}

AnalyseToolDesignWidget *tst_AnalyseToolDesignWidget::makeDesigner()
{
    m_designer = new AnalyseToolDesignWidget(&m_window->client(), &m_window->dataStore(), nullptr,
                                             m_window.get());
    // Without a parent the designer becomes a window of its own, with the size set below. It also
    // means that no parent deletes it, so the test or cleanup has to.
    m_designer->setParent(nullptr);
    m_designer->resize(1000, 600);
    m_designer->show();
    return m_designer;
}

// Hands the picture over uncompressed (level 0) and waits until its tool is listed under the name
// up to the first dot: "A.TOF" becomes "A". If the wait fails, the macro leaves just this helper;
// the test is marked as failed but its next lines still run.
void tst_AnalyseToolDesignWidget::addPicture(const QString &name, const QByteArray &data)
{
    m_designer->receiveFile(name, 0, data);
    QTRY_VERIFY(m_designer->objectNames().values().contains(name.left(name.indexOf(QLatin1Char('.')))));
}

// The one number serves as store key, station number and reference number, so tests can use it for
// any of the three. Passing 0 for a coordinate makes a station whose place counts as unknown.
void tst_AnalyseToolDesignWidget::addStation(int number, const QString &name, double latitude,
                                             double longitude)
{
    StationEntry station;
    station.setNumber(QString::number(number));
    station.setName(name);
    station.setReferenceNumber(number);
    station.setCoordinates(latitude, longitude);
    m_window->dataStore().setStation(QString::number(number), station);
}

void tst_AnalyseToolDesignWidget::offersEveryAnswerSlot()
{
    // Works on the static meta object, so neither a designer nor an answer from the server is
    // needed. The numbers are those of the answers pushed elsewhere in these tests: a file, a save
    // result, the object names, the end marker and the removal result.
    QCOMPARE(missingAnswerSlots(AnalyseToolDesignWidget::staticMetaObject,
                                {217, 261, 265, 266, 269}),
             QStringList());
}

void tst_AnalyseToolDesignWidget::asksForTheObjectNamesAtConstruction()
{
    makeDesigner();
    const QList<ReceivedRequest> requests = sent(264);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().frame,
             FrameWriter::frame(264, reference(), qint16(1), compression()));
}

void tst_AnalyseToolDesignWidget::sortsObjectNamesIntoAnalysesAndPictures()
{
    m_window->dataStore().writeCachedFile(s("CACHED.TOF"), true, picture());
    makeDesigner();
    // Lets the request made at construction arrive before its answer is pushed, so the frames keep
    // the order of a real exchange.
    sent(264);
    // The entries cover the cases in one go: two analyses whose extension differs in case, a text
    // file and an empty entry that are both dropped, a picture to be fetched and a picture already
    // in the cache. The analyses keep their spelling and their order.
    const QByteArray names = "stored\\G_a.ana|STORED\\X.ANA|stored\\b.txt||GEMAAL.TOF|CACHED.TOF";
    push(FrameWriter::frame(265, reference(), qint16(0), names));
    QTRY_COMPARE(m_designer->analysisNames(), stringList({"stored\\G_a.ana", "STORED\\X.ANA"}));
    QCOMPARE(requestedFiles(), stringList({"GEMAAL.TOF"}));
    // The cached picture gets its tool without a request. Its id is 2 because button 1 is the Text
    // tool, so pictures are numbered from 2.
    QTRY_COMPARE(m_designer->objectNames(), (QMap<int, QString>{{2, s("CACHED")}}));
}

void tst_AnalyseToolDesignWidget::picturesWithPartsAreFetchedBeforeTheirTool()
{
    m_window->dataStore().writeCachedFile(s("HAVE.BMP"), true, "x");
    makeDesigner();
    // The picture names two parts. "have.bmp" is found in the cache as HAVE.BMP, so LOGO.BMP alone
    // is requested: the names are put in upper case before they are looked up.
    push(FrameWriter::frame(217, reference(), qint16(0), s("P.TOF"),
                            picture("   FILENAME=logo.bmp\r\n   X=have.bmp\r\n")));
    QTRY_COMPARE(requestedFiles(), stringList({"LOGO.BMP"}));
    // After asking for the parts the designer sends a marker with the picture's name. When the
    // server sends it back, the requests before it have been dealt with, and that is the signal to
    // build the tool.
    const QList<ReceivedRequest> markers = sent(266);
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers.first().frame, FrameWriter::frame(266, reference(), s("P.TOF")));
    QVERIFY(m_designer->objectNames().isEmpty());
    // LOGO.BMP itself is not delivered in this test. The returned marker alone makes the tool
    // appear, so a part that does not arrive does not hold the picture back.
    push(FrameWriter::frame(266, reference(), s("P.TOF")));
    QTRY_COMPARE(m_designer->objectNames(), (QMap<int, QString>{{2, s("P")}}));
    QVERIFY(m_designer->findChild<QButtonGroup *>()->button(2));
}

void tst_AnalyseToolDesignWidget::aPictureSentAgainRenewsItsTool()
{
    makeDesigner();
    addPicture(s("A.TOF"), picture());
    addPicture(s("B.TOF"), picture());
    // Ends the fetching of a picture that already has a tool. A keeps id 2 and no extra button
    // appears; objects in the scene refer to that id as their kind, so it should not move.
    m_designer->responseEndAnalysisMarker(s("A.TOF"));
    QCOMPARE(m_designer->objectNames(), (QMap<int, QString>{{2, s("A")}, {3, s("B")}}));
    QCOMPARE(m_designer->findChild<QButtonGroup *>()->buttons().size(), 3); // Text, A, B
}

void tst_AnalyseToolDesignWidget::miniPicturesFollowTheScale_data()
{
    // The scale is a percentage of the 40 x 30 frame made by picture(): 50 gives 40 * 50 / 100 =
    // 20 by 30 * 50 / 100 = 15.
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("half") << 50 << QSize(20, 15);
    QTest::newRow("natural") << 100 << QSize(40, 30);
    QTest::newRow("one and a half") << 150 << QSize(60, 45);
}

void tst_AnalyseToolDesignWidget::miniPicturesFollowTheScale()
{
    QFETCH(int, scale);
    QFETCH(QSize, size);
    makeDesigner();
    addPicture(s("MINI.TOF"), picture());
    QIcon icon;
    int width = 0;
    int height = 0;
    QVERIFY(m_designer->miniPictureIcon(s("MINI"), scale, icon, width, height));
    QCOMPARE(QSize(width, height), size);
    QVERIFY(!icon.isNull());
    // A name without a picture is reported by the return value, so callers have to check it before
    // they use the icon and the sizes.
    QVERIFY(!m_designer->miniPictureIcon(s("UNKNOWN"), scale, icon, width, height));
}

void tst_AnalyseToolDesignWidget::listsReferencedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("files");
    // Names come back in upper case, and a drawing with the extension WMF is listed as SVG, so
    // "abc.wmf" yields ABC.SVG.
    QTest::newRow("drawing as SVG") << QByteArray("FILENAME=abc.wmf") << stringList({"ABC.SVG"});
    // The extension counts at the end of the value, not somewhere within the line: ".st" in
    // "x.st=12" is followed by "=12", so nothing is listed, while "strings.st" in the next row is.
    QTest::newRow("ST after the start") << QByteArray("x.st=12") << QStringList();
    QTest::newRow("ST at the end") << QByteArray("tabel=strings.st") << stringList({"STRINGS.ST"});
    // The name is taken from behind the last equals sign. In "A.BMP=1" that leaves "1", which is
    // no file.
    QTest::newRow("marker before the last =") << QByteArray("A.BMP=1") << QStringList();
    QTest::newRow("once in any case")
        << QByteArray("F=pomp.dvt\r\nG=POMP.DVT\r\nH=x.html") << stringList({"POMP.DVT", "X.HTML"});
}

void tst_AnalyseToolDesignWidget::listsReferencedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, files);
    QCOMPARE(AnalyseToolDesignWidget::referencedFiles(text), files);
}

void tst_AnalyseToolDesignWidget::saveAsksBeforeOverwritingAndSendsTheText()
{
    addStation(1, s("Noord"), 52.0, 5.0);
    // The station's group supplies the prefix of the file name, here "G_". Tests whose stations
    // have no group get "Main_" instead.
    m_window->dataStore().station(s("1")).setGroups(s("G"));
    makeDesigner();
    push(FrameWriter::frame(265, reference(), qint16(0), QByteArray("stored\\G_x.ana")));
    QTRY_COMPARE(m_designer->analysisNames().size(), 1);
    ScriptedPrompter prompter;
    // The lambda fills in the name while the dialog is open and returns the result the dialog
    // should close with. It is reused for the second attempt.
    auto fillIn = [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("X"));
        return int(QDialog::Accepted);
    };
    // Answers are queued before save() because the dialogs open inside that call, and they are
    // used in the order they were queued: first the name, then the question about overwriting. The
    // question comes although the listed file is "G_x" and the typed name "X", so case does not
    // tell the two apart.
    prompter.answerDialog(fillIn);
    prompter.answerDialog(QMessageBox::No);
    m_designer->save();
    QCOMPARE(prompter.messages(), QStringList{s("Do you want to overwrite this file?")});
    QVERIFY(sent(260).isEmpty());

    prompter.answerDialog(fillIn);
    prompter.answerDialog(QMessageBox::Yes);
    m_designer->save();
    const QList<ReceivedRequest> requests = sent(260);
    QCOMPARE(requests.size(), 1);
    // A save request holds the reference, the user id, the file name, the compression level and
    // the payload, in that order. The file goes out under the spelling just typed, G_X, and not
    // under that of the file it replaces.
    wire::FrameReader reader = requests.first().reader();
    QCOMPARE(reader.readInt16(), reference());
    QCOMPARE(reader.readUInt16(), m_window->dataStore().userId());
    QCOMPARE(reader.readString(), s("stored\\G_X.ana"));
    const qint16 level = reader.readInt16();
    QCOMPARE(level, compression());
    const QByteArray payload = reader.readByteArray();
    const QString text = QString::fromLatin1(level != 0 ? qUncompress(payload) : payload);
    QVERIFY2(text.startsWith(s("VERSIE=2\r\n   XL=0\r\n")), qPrintable(text));
    QVERIFY(text.contains(s("\r\n   TEKST=nokia,Street\r\n")));
    QVERIFY(text.endsWith(s("\r\n")));
}

void tst_AnalyseToolDesignWidget::saveRefusesATextTheFileCannotHold()
{
    addStation(1, s("Noord"), 52.0, 5.0);
    makeDesigner();
    // The text item starts empty and is reused for every bad input, so the message can come from
    // nothing but the text set in that round.
    auto *text = m_designer->scene()->addText(QString(), QPointF(10, 10), QFont(), Qt::black);
    ScriptedPrompter prompter;
    const fieldcheck::Rule rule = AnalyseToolDesignWidget::textRule();
    for (const fieldinventory::Input &input : fieldinventory::badInputs(rule)) {
        // Its lines are kept on one line with blanks, as before.
        if (input.text.contains(QLatin1Char('\n')))
            continue;
        text->setPlainText(input.text);
        // Drops the message of the previous round; without this the count below would be wrong
        // from the second input on.
        prompter.clear();
        m_designer->save();
        // One message and no name dialog: the text is checked before the user is asked for a file
        // name, so a refused save costs no typing and sends nothing.
        QCOMPARE(prompter.messages().size(), 1);
        QVERIFY2(prompter.messages().first().startsWith(s("The analysis was not saved. Text: ")),
                 qPrintable(prompter.messages().first()));
        QVERIFY(sent(260).isEmpty());
    }
    // A text of two lines within Latin-1 still goes.
    text->setPlainText(QString::fromUtf8("Gemaal Z\xc3\xbc" "d\nPomp 2"));
    prompter.clear();
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("X"));
        return int(QDialog::Accepted);
    });
    m_designer->save();
    const QList<ReceivedRequest> requests = sent(260);
    QCOMPARE(requests.size(), 1);
    wire::FrameReader reader = requests.first().reader();
    reader.readInt16();
    reader.readUInt16();
    reader.readString();
    const qint16 level = reader.readInt16();
    const QByteArray payload = reader.readByteArray();
    const QString saved = QString::fromLatin1(level != 0 ? qUncompress(payload) : payload);
    // The line break in the text has become a blank, since an entry of the file takes up one line.
    // The literal is split before the "d" because a hex escape takes in as many hex digits as
    // follow, and "d" is one.
    QVERIFY2(saved.contains(QString::fromUtf8("TEKST=Gemaal Z\xc3\xbc" "d Pomp 2\r\n")),
             qPrintable(saved));
}

void tst_AnalyseToolDesignWidget::savedAnalysesAreCachedOnlyWhenConfirmed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The message column stays empty for the stored case, as the test returns before it would be
    // compared. The other rows show how the status chooses the text: 0, -1 and -5 each have their
    // own.
    QTest::newRow("stored") << 1 << QString();
    QTest::newRow("general error") << 0 << s("General error while saving stored\\Main_Y.ana");
    QTest::newRow("user error") << -1 << s("User error while saving stored\\Main_Y.ana");
    QTest::newRow("file error") << -5 << s("File error while saving stored\\Main_Y.ana");
}

void tst_AnalyseToolDesignWidget::savedAnalysesAreCachedOnlyWhenConfirmed()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    makeDesigner();
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("Y"));
        return int(QDialog::Accepted);
    });
    m_designer->save();
    QCOMPARE(sent(260).size(), 1);
    const QString file = s("stored\\Main_Y.ana");
    // Sending the request is not enough to store the file locally. Were it cached here, a save
    // refused by the server would later load from the cache as if it existed.
    QVERIFY(!m_window->dataStore().isFileCached(file));
    push(FrameWriter::frame(261, reference(), file, qint16(status)));
    // Status 1 sets the current file, the cache and the list of analyses together. Any other
    // status in the data leaves all three as they were and shows the message.
    if (status == 1) {
        QTRY_COMPARE(m_designer->currentFileName(), file);
        QVERIFY(m_window->dataStore().isFileCached(file));
        QCOMPARE(m_designer->analysisNames(), QStringList{file});
        return;
    }
    QTRY_COMPARE(prompter.messages(), QStringList{message});
    QVERIFY(!m_window->dataStore().isFileCached(file));
    QVERIFY(m_designer->analysisNames().isEmpty());
    QVERIFY(m_designer->currentFileName().isEmpty());
}

void tst_AnalyseToolDesignWidget::loadTakesTheCacheOrAsksTheServer()
{
    makeDesigner();
    push(FrameWriter::frame(265, reference(), qint16(0), QByteArray("stored\\G_a.ana")));
    QTRY_COMPARE(m_designer->analysisNames().size(), 1);
    ScriptedPrompter prompter;
    // The dialog is accepted without a choice, so load takes the entry shown by default, which is
    // the one analysis pushed above. Only its name is known here, not its text, so the designer
    // asks the server for it, with the name spelled as listed.
    prompter.answerDialog(QDialog::Accepted);
    m_designer->load();
    QCOMPARE(requestedFiles(), stringList({"stored\\G_a.ana"}));
}

void tst_AnalyseToolDesignWidget::removeSendsTheCheckedFilesAndReportsEach()
{
    makeDesigner();
    // A bar separates the entries of this list, so a bar within a name travels as "{}". The
    // message at the end shows the name with the bar back in place, as A|B_x.
    push(FrameWriter::frame(265, reference(), qint16(0),
                            QByteArray("stored\\A{}B_x.ana|stored\\y.ana|stored\\z.ana")));
    QTRY_COMPARE(m_designer->analysisNames().size(), 3);
    // Put in the cache so that the last check can see a successful removal clear it there too.
    m_window->dataStore().writeCachedFile(s("stored\\A{}B_x.ana"), true, "VERSIE=2");
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>();
        // The dialog lists the names without folder and extension, so the third file appears as
        // "z". It stays unchecked and must be missing from the request.
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text() != QLatin1String("z"))
                list->item(row)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    });
    m_designer->deleteFile();
    const QList<ReceivedRequest> requests = sent(268);
    QCOMPARE(requests.size(), 1);
    wire::FrameReader reader = requests.first().reader();
    reader.readInt16();
    reader.readUInt16();
    const qint16 level = reader.readInt16();
    const QByteArray payload = reader.readByteArray();
    QCOMPARE(level != 0 ? qUncompress(payload) : payload,
             QByteArray("stored\\A{}B_x.ana|stored\\y.ana"));
    // Each entry is a file and a status: 1 is removed, -1 not found, -99 cannot be removed and 0 a
    // general error. "bad" has no status and is passed over. Entries are reported even if they
    // were not asked for, as with z and q.
    push(FrameWriter::frame(269, reference(), qint16(0),
                            QByteArray("stored\\A{}B_x.ana;1|stored\\y.ana;-1|stored\\z.ana;-99"
                                       "|bad|stored\\q.ana;0")));
    QTRY_COMPARE(prompter.messages(),
                 stringList({"File not found: stored\\y.ana", "File can't be removed: stored\\z.ana",
                           "General error removing: stored\\q.ana",
                           "Successfully removed the following file(s): \nA|B_x"}));
    // Status 1 alone takes a file off the list. "y" stays although the server did not find it.
    QCOMPARE(m_designer->analysisNames(), stringList({"stored\\y.ana", "stored\\z.ana"}));
    QVERIFY(!m_window->dataStore().isFileCached(s("stored\\A{}B_x.ana")));
}

void tst_AnalyseToolDesignWidget::colourMenusRecolourTheSelectedLine()
{
    makeDesigner();
    AnalyseScene *scene = m_designer->scene();
    auto *line = new QGraphicsLineItem(QLineF(10, 10, 100, 10));
    // An item without this flag ignores setSelected, and the colour buttons work on the selection.
    line->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(line);
    line->setSelected(true);
    auto *button = part<QToolButton>("lineColorToolButton");
    button->click();
    QCOMPARE(line->pen().color(), QColor(Qt::black)); // no colour chosen yet
    QAction *red = nullptr;
    for (QAction *action : button->menu()->actions()) {
        if (action->text() == QLatin1String("red"))
            red = action;
    }
    QVERIFY(red);
    QCOMPARE(button->menu()->actions().size(), 9);
    // The menu marks darkgray as its default, yet the click above left the line black: the button
    // applies a colour after one has been picked from the menu, not before.
    QCOMPARE(button->menu()->defaultAction()->text(), s("darkgray"));
    red->trigger();
    QCOMPARE(line->pen().color(), QColor(Qt::red));
    // The icon carries the chosen colour as a bar near its lower edge. The pixel in the middle of
    // the width at height 70 of 80 lies within it.
    const QImage bar = button->icon().pixmap(50, 80).toImage();
    QCOMPARE(bar.pixelColor(25, 70), QColor(Qt::red));
    // Makes the line differ from the button's colour, so the next click has to recolour it for the
    // check to pass. It shows that the button remembers red.
    line->setPen(QPen(Qt::blue));
    button->click();
    QCOMPARE(line->pen().color(), QColor(Qt::red));
}

void tst_AnalyseToolDesignWidget::selectingATextLeavesItsFontUnchanged()
{
    makeDesigner();
    auto *fonts = part<QFontComboBox>("fontCombo");
    m_designer->findChild<QButtonGroup *>()->button(1)->click(); // the Text tool
    // With the Text tool active, a click in the view creates the text item. The event goes to the
    // viewport, since that is the widget which receives mouse input in a graphics view.
    QTest::mouseClick(m_designer->mapView()->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
    AnalyseTextItem *text = nullptr;
    for (QGraphicsItem *item : m_designer->scene()->items()) {
        if (item->type() == AnalyseTextItem::Type)
            text = static_cast<AnalyseTextItem *>(item);
    }
    QVERIFY(text);
    text->setPlainText(s("Gemaal"));
    QVERIFY(fonts->findText(s("Liberation Serif")) >= 0); // installed with the build tools
    QFont font(s("Liberation Serif"), 15);
    font.setItalic(true);
    text->setFont(font);
    // The new text may still be selected from its creation. Clearing first makes sure that the
    // selection really changes and the font controls are filled from the item.
    m_designer->scene()->clearSelection();
    text->setSelected(true);
    // Filling the controls must not write back to the text. If the family, size or style boxes
    // sent their changes on while being set, one by one, the text would end up with a mix of old
    // and new values.
    QCOMPARE(text->font(), font);
    QCOMPARE(part<QFontComboBox>("fontCombo")->currentFont().family(), font.family());
    QCOMPARE(part<QComboBox>("fontSizeCombo")->currentText(), s("15"));
    QVERIFY(part<QAbstractButton>("italicButton")->isChecked());
    QVERIFY(!part<QAbstractButton>("boldButton")->isChecked());
    // A click by the user does change the text, but just the property clicked: the weight becomes
    // bold and the size stays 15.
    part<QAbstractButton>("boldButton")->click();
    QCOMPARE(text->font().weight(), int(QFont::Bold));
    QCOMPARE(text->font().pointSize(), 15);
}

void tst_AnalyseToolDesignWidget::deleteRemovesTheSelectionWhileATextIsEdited()
{
    makeDesigner();
    // Keyboard focus can be given reliably only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_designer));
    AnalyseScene *scene = m_designer->scene();
    auto *text = new AnalyseTextItem();
    text->setPlainText(s("abc"));
    text->setTextInteractionFlags(Qt::TextEditorInteraction);
    scene->addItem(text);
    auto *line = new QGraphicsLineItem(QLineF(10, 10, 100, 10));
    line->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(line);
    line->setSelected(true);
    m_designer->mapView()->setFocus();
    // Gives the text the focus within the scene while the line is the selected item. The key must
    // then go to the selection: the line disappears and "abc" loses no character.
    scene->setFocusItem(text);
    QTest::keyClick(m_designer->mapView(), Qt::Key_Delete);
    QVERIFY(!scene->items().contains(line));
    QCOMPARE(text->toPlainText(), s("abc"));
}

void tst_AnalyseToolDesignWidget::stackingCountsOnlyCollidingStationObjects()
{
    makeDesigner();
    AnalyseScene *scene = m_designer->scene();
    QPixmap pixmap(50, 50);
    auto *subject = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("A"), nullptr);
    auto *other = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("B"), nullptr);
    auto *far = new AnalyseItem(2, QIcon(pixmap), 50, 50, s("C"), nullptr);
    for (AnalyseItem *item : {subject, other, far})
        scene->addItem(item);
    // Overlaps the subject, which lies at 0,0 and is 50 wide and high. The third item, at 300,300,
    // touches neither, so its Z value of 9 must have no influence.
    other->setPos(20, 20);
    other->setZValue(0.5);
    far->setPos(300, 300);
    far->setZValue(9);
    subject->setSelected(true);
    m_designer->bringToFront();
    // The highest colliding item lies at 0.5, and one step of 0.1 above it gives 0.6. With the
    // third item counted it would have been 9.1.
    QCOMPARE(subject->zValue(), 0.6);
    m_designer->sendToBack();
    QCOMPARE(subject->zValue(), 0.0); // nothing colliding lies at or below 0
    // Now a colliding item does lie below 0, so the subject goes one step under it: -0.2 - 0.1 =
    // -0.3.
    other->setZValue(-0.2);
    m_designer->sendToBack();
    QCOMPARE(subject->zValue(), -0.3);
    // Moved clear of the subject. With nothing left to collide with, bringing to front returns the
    // subject to 0 instead of leaving it at -0.3.
    other->setPos(200, 200);
    m_designer->bringToFront();
    QCOMPARE(subject->zValue(), 0.0);
}

void tst_AnalyseToolDesignWidget::providersShowUnderTheirDisplayNames()
{
    makeDesigner();
    // A provider without a display name of its own is shown under its plain name, as "custom" is.
    // The combo box holds the display names, while providerName returns the plain one.
    QCOMPARE(m_designer->providerDisplayNames(),
             (QMap<QString, QString>{{s("custom"), s("custom")},
                                     {s("nokia"), s("Ovi Map")},
                                     {s("openstreetmap"), s("Open Street Map")},
                                     {s("wms"), s("WMS Map")},
                                     {s("wmsTiled"), s("WMS Tiled Map")}}));
    QCOMPARE(m_designer->providerName(), s("nokia"));
    auto *providers = part<QComboBox>("cbProvider");
    providers->setCurrentText(s("Open Street Map"));
    QCOMPARE(m_designer->providerName(), s("openstreetmap"));
    QVERIFY(m_designer->map());
    // The fallback does not look at the list: an unknown name leads to "nokia" even when that is
    // no longer on offer, so the designer is not left without a provider.
    m_services->available.removeAll(s("nokia"));
    m_designer->setMapProvider(s("unknown"));
    QCOMPARE(m_designer->providerName(), s("nokia"));
}

void tst_AnalyseToolDesignWidget::wmsParametersComeFromTheSettings()
{
    DisplaySettings &settings = m_window->settings();
    // A bar separates layers and an ampersand joins the parts of one layer. The empty entry
    // between the two bars is dropped, so this makes two layers: "a&b" and "c".
    settings.wmsLayers = s("a&b||c");
    settings.wmsDefaultLayer = s("x&y");
    settings.wmsHost = s("http://wms.example");
    settings.wmstLayers = s("t1&t2|t3");
    makeDesigner();
    m_designer->setMapProvider(s("wms"));
    AnalyseMapServices::Parameters parameters = m_services->lastParameters;
    // The default layer comes first, the ampersands turn into commas, and the bars stay as
    // separators.
    QCOMPARE(parameters.value(s("Layers")).toString(), s("x,y|a,b|c"));
    QCOMPARE(parameters.value(s("Host")).toString(), s("http://wms.example"));
    QCOMPARE(parameters.value(s("SRS")).toString(), s("EPSG:4326"));
    QVERIFY(!parameters.contains(s("TileMatrixSet")));
    auto *table = part<QTableWidget>("twWMSLayers");
    // The default layer gets no row, as it is not up for choice. The user data holds the layer's
    // position in the settings, counted without the empty entry, so "c" has 1.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->data(Qt::UserRole).toInt(), 1);
    m_designer->setMapProvider(s("wmsTiled"));
    parameters = m_services->lastParameters;
    QCOMPARE(parameters.value(s("Layers")).toString(), s("t1,t2|t3"));
    QCOMPARE(parameters.value(s("TileMatrixSet")).toString(), s("EPSG:900913"));
    m_designer->setMapProvider(s("openstreetmap"));
    QVERIFY(m_services->lastParameters.isEmpty());
}

void tst_AnalyseToolDesignWidget::userLayersAreCheckedToTheTop()
{
    m_window->settings().wmsLayers = s("A|B|C");
    // The user must be logged on before his own layers are set, and both must be done before the
    // designer is made, which fills the table from them.
    displaylinkbench::logOn(m_window->dataStore(), {});
    m_window->dataStore().user().setWmsLayers(s("B|A"));
    makeDesigner();
    auto *table = part<QTableWidget>("twWMSLayers");
    // Reads the table anew on each call and marks the checked rows with a star, so that order and
    // check state can be compared together.
    const auto rows = [table] {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 0)->text()
                         + (table->item(row, 0)->checkState() == Qt::Checked ? s("*") : QString());
        return texts;
    };
    // The user's layers come first, checked and in his order, so B stands above A. The remaining
    // layer follows unchecked.
    QCOMPARE(rows(), stringList({"B*", "A*", "C"}));
    // A row that loses its check moves below the checked ones, and one that gains it joins them at
    // their end: C, taken from the last row, lands behind A and not above it. Row numbers
    // therefore shift after each change and have to be worked out again.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(rows(), stringList({"A*", "B", "C"}));
    table->item(2, 0)->setCheckState(Qt::Checked);
    QCOMPARE(rows(), stringList({"A*", "C*", "B"}));
}

void tst_AnalyseToolDesignWidget::providerLinesNameTheMapChoice()
{
    m_window->settings().wmsLayers = s("a|b,c|d");
    m_window->settings().wmstLayers = s("T1|T2");
    makeDesigner();
    auto *providers = part<QComboBox>("cbProvider");
    part<QComboBox>("cbMapType")->setCurrentIndex(2);
    QCOMPARE(m_designer->providerLine(), s("nokia,Terrain"));
    // Set on the map directly, past the combo box, to a type that has no word of its own in the
    // line. It is written as Street.
    m_designer->map()->setMapType(GeoMap::HybridMap);
    QCOMPARE(m_designer->providerLine(), s("nokia,Street"));
    providers->setCurrentText(s("WMS Map"));
    QCOMPARE(m_designer->providerLine(), s("wms"));
    auto *table = part<QTableWidget>("twWMSLayers");
    // The rows are "a", "b,c" and "d". Checking the first two gives "a&b&c": the comma within a
    // layer becomes an ampersand as well. With nothing checked the line was just "wms".
    table->item(0, 0)->setCheckState(Qt::Checked);
    table->item(1, 0)->setCheckState(Qt::Checked);
    QCOMPARE(m_designer->providerLine(), s("wms,a&b&c"));
    providers->setCurrentText(s("WMS Tiled Map"));
    part<QComboBox>("cbWMSTLayers")->setCurrentIndex(1);
    QCOMPARE(m_designer->providerLine(), s("wmsTiled,T2"));
    // The hybrid type set earlier does not carry over to another provider; its map has type 1, the
    // number that goes with Street.
    QCOMPARE(int(m_designer->map()->mapType()), 1);
    providers->setCurrentText(s("custom"));
    QCOMPARE(m_designer->providerLine(), s("custom"));
}

void tst_AnalyseToolDesignWidget::navigationKeepsToTheMap()
{
    makeDesigner();
    QRMapWidget *map = m_designer->map();
    auto *slider = m_designer->findChild<QSlider *>();
    QVERIFY(map && slider);
    slider->setValue(3);
    // The map takes whole zoom levels here: 7.5 is rounded to 8, and the slider follows. The
    // slider was put at 3 first so that reaching 8 is a real change.
    map->setZoomLevel(7.5);
    QCOMPARE(slider->value(), 8);
    QCOMPARE(map->zoomLevel(), 8.0);
    // At either end of the range the plus and minus buttons leave the zoom where it is instead of
    // running past the limit.
    map->setZoomLevel(map->maximumZoomLevel());
    part<QPushButton>("nav_plus")->click();
    QCOMPARE(map->zoomLevel(), map->maximumZoomLevel());
    map->setZoomLevel(map->minimumZoomLevel());
    part<QPushButton>("nav_min")->click();
    QCOMPARE(map->zoomLevel(), map->minimumZoomLevel());
    map->setZoomLevel(10);
    m_designer->resetMapView();
    QCOMPARE(map->zoomLevel(), 8.0);
    QVERIFY(qAbs(map->center().latitude() - 51.774346) < 1e-4);
}

void tst_AnalyseToolDesignWidget::stationPositionsNeedBothCoordinates()
{
    // A latitude of 0 counts as not filled in, so this station has no position although its
    // longitude is given. Number 7, asked for below, is no station at all, and both cases return
    // false.
    addStation(1, s("Noord"), 0.0, 5.0);
    addStation(2, s("Zuid"), 51.78, 4.63);
    makeDesigner();
    QPointF point;
    QVERIFY(!m_designer->getStationPosition(1, point));
    QVERIFY(!m_designer->getStationPosition(7, point));
    QVERIFY(m_designer->getStationPosition(2, point));
    QCOMPARE(point, m_designer->map()->coordinateToScreenPosition(QGeoCoordinate(51.78, 4.63)));
    // The entries pair the number, padded to three digits, with the name. stationNumber turns such
    // an entry back into the number, which is how the choice in a station list is read.
    QCOMPARE(m_designer->stationEntries(), stringList({"001 Noord", "002 Zuid"}));
    QCOMPARE(m_designer->stationNumber(s("002 Zuid")), 2);
}

void tst_AnalyseToolDesignWidget::aResizedViewKeepsTheCentre()
{
    makeDesigner();
    QRMapWidget *map = m_designer->map();
    map->setCenter(QGeoCoordinate(52.1, 5.2));
    map->setZoomLevel(9);
    m_designer->resize(700, 500);
    // The map takes its new size when the resize event is handled, so this has to be waited for
    // before the centre means anything.
    QTRY_COMPARE(map->size(), QSizeF(m_designer->mapView()->size()));
    QVERIFY(qAbs(map->center().latitude() - 52.1) < 1e-6);
    QVERIFY(qAbs(map->center().longitude() - 5.2) < 1e-6);
    QCOMPARE(map->zoomLevel(), 9.0);
}

void tst_AnalyseToolDesignWidget::objectPropertiesComeFromOneDialog()
{
    addStation(1, s("Noord"), 52.0, 5.0);
    addStation(2, s("Zuid"), 51.78, 4.63);
    makeDesigner();
    addPicture(s("MINI.TOF"), picture());
    ScriptedPrompter prompter;
    QString shownStation;
    int shownScale = 0;
    // Makes an answer for the properties dialog. The outer captures are by reference, so the
    // values shown come back to the test; station and scale are copied into the returned function,
    // because that runs after choose has ended.
    const auto choose = [&shownStation, &shownScale](const QString &station, int scale) {
        return [&shownStation, &shownScale, station, scale](QDialog &dialog) {
            auto *stations = dialog.findChild<QComboBox *>(s("cbStationNames"));
            auto *scales = dialog.findChild<QSpinBox *>(s("sbScale"));
            // Read before the new values are set, otherwise the test would see its own input
            // instead of what the dialog opened with.
            shownStation = stations->currentText();
            shownScale = scales->value();
            stations->setCurrentText(station);
            scales->setValue(scale);
            return int(QDialog::Accepted);
        };
    };
    QWidget *viewport = m_designer->mapView()->viewport();
    QAbstractButton *tool = m_designer->findChild<QButtonGroup *>()->button(2);

    prompter.answerDialog(choose(s("002 Zuid"), 150));
    tool->click();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(sceneItems<AnalyseItem>().size(), 1);
    AnalyseItem *object = sceneItems<AnalyseItem>().first();
    QCOMPARE(object->stationNumber, 2);
    QCOMPARE(object->scale, 150);
    // The picture is drawn anew for the chosen scale: 40 x 30 at 150 percent gives 60 x 45. Below,
    // the change to 50 gives 20 x 15.
    QCOMPARE(object->pixmap().size(), QSize(60, 45));

    // Properties shows the object's station and scale, and takes the new ones.
    prompter.answerDialog(choose(s("001 Noord"), 50));
    object->setSelected(true);
    m_designer->selectStation();
    QCOMPARE(shownStation, s("002 Zuid"));
    QCOMPARE(shownScale, 150);
    QCOMPARE(object->stationNumber, 1);
    QCOMPARE(object->scale, 50);
    QCOMPARE(object->pixmap().size(), QSize(20, 15));

    prompter.answerDialog(QDialog::Rejected);
    m_designer->selectStation();
    QCOMPARE(object->stationNumber, 1);
    // A dialog turned down while placing leaves no object behind, so the scene still holds the
    // single one from before.
    prompter.answerDialog(QDialog::Rejected);
    tool->click();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(500, 300));
    QCOMPARE(sceneItems<AnalyseItem>().size(), 1);
}

void tst_AnalyseToolDesignWidget::aSavedAnalysisLoadsBackAsItWasPlaced()
{
    m_window->settings().wmsLayers = s("a|b|c");
    addStation(1, s("Noord"), 52.0, 5.0);
    addStation(2, s("Zuid"), 51.78, 4.63);
    makeDesigner();
    addPicture(s("PUMP.TOF"), picture());
    part<QComboBox>("cbProvider")->setCurrentText(s("WMS Map"));
    auto *layers = part<QTableWidget>("twWMSLayers");
    // Each check reorders the rows: after c is checked the order is c, a, b, so row 1 is now a.
    // The line then names the layers in table order, c before a.
    layers->item(2, 0)->setCheckState(Qt::Checked); // c moves to the top
    layers->item(1, 0)->setCheckState(Qt::Checked); // then a
    QCOMPARE(m_designer->providerLine(), s("wms,c&a"));
    QRMapWidget *map = m_designer->map();
    map->setCenter(QGeoCoordinate(52.05, 5.1));
    map->setZoomLevel(9);
    part<QAbstractButton>("pbShowAlarms")->setChecked(true);

    AnalyseScene *scene = m_designer->scene();
    const QPixmap pixmap(40, 30);
    auto *first = new AnalyseItem(2, QIcon(pixmap), 40, 30, s("PUMP"), nullptr);
    first->stationNumber = 1;
    first->scale = 100;
    first->setPos(100, 120);
    auto *second = new AnalyseItem(2, QIcon(pixmap), 60, 45, s("PUMP"), nullptr);
    second->stationNumber = 2;
    second->scale = 150;
    second->setPos(400, 300);
    for (AnalyseItem *item : {first, second})
        scene->addItem(item);
    QFont font(s("DejaVu Sans"), 12);
    font.setBold(true);
    scene->addText(s("Noord"), QPointF(250, 80), font, QColor(200, 0, 0));
    auto *line = new QGraphicsLineItem(QLineF(30, 40, 300, 200));
    line->setPen(QPen(QBrush(Qt::blue), 3, Qt::DashLine));
    scene->addItem(line);
    // The line itself still runs from 30,40 to 300,200. Its place in the scene is that plus 10,5,
    // so 40,45 to 310,205, and those are the ends the file must hold.
    line->setPos(10, 5); // moved after drawing

    // The text sent is the writer's, items from the top of the stack down.
    const auto coordinateOf = [map](const QPointF &point) {
        return map->screenPositionToCoordinate(map->mapFromScene(point));
    };
    // The expected file is built with the writer the program itself uses, from places computed
    // here with the map. The station placed second comes before the first one, and a change in the
    // order of writing breaks the byte comparison below.
    analysisfile::Writer writer({map->center(), 9.0f, s("wms,c&a"), true});
    const QGeoCoordinate textPlace = coordinateOf({250, 80});
    writer.addText({textPlace, QColor(200, 0, 0), font, s("Noord")});
    writer.addLine(
        {coordinateOf({40, 45}), coordinateOf({310, 205}), QColor(Qt::blue), int(Qt::DashLine), 3});
    writer.addStation({coordinateOf({400, 300}), s("PUMP"), 2, 150});
    writer.addStation({coordinateOf({100, 120}), s("PUMP"), 1, 100});
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("Tour"));
        return int(QDialog::Accepted);
    });
    m_designer->save();
    const QList<ReceivedRequest> requests = sent(260);
    QCOMPARE(requests.size(), 1);
    wire::FrameReader reader = requests.first().reader();
    reader.readInt16();
    reader.readUInt16();
    const QString file = reader.readString();
    QCOMPARE(file, s("stored\\Main_Tour.ana"));
    const qint16 level = reader.readInt16();
    QCOMPARE(level, compression());
    const QByteArray payload = reader.readByteArray();
    QCOMPARE(level != 0 ? qUncompress(payload) : payload, writer.bytes());
    // Compressing the expected text at the same level gives the same bytes, so this also shows
    // that the level in the request is the one used for the payload.
    if (level != 0)
        QCOMPARE(payload, qCompress(writer.bytes(), level));

    // A new designer reads the payload as the server sends it back.
    delete m_designer;
    makeDesigner();
    // The picture must be known again before the analysis arrives. Without its tool an object
    // would load with kind 0 and a default symbol.
    addPicture(s("PUMP.TOF"), picture());
    push(FrameWriter::frame(217, reference(), level, file, payload));
    QTRY_COMPARE(m_designer->currentFileName(), file);
    QCOMPARE(m_designer->providerName(), s("wms"));
    QCOMPARE(part<QComboBox>("cbProvider")->currentText(), s("WMS Map"));
    QCOMPARE(m_services->lastParameters.value(s("Layers")).toString(), s("c,a"));
    layers = part<QTableWidget>("twWMSLayers");
    QCOMPARE(layers->item(0, 0)->text(), s("c"));
    QCOMPARE(layers->item(1, 0)->text(), s("a"));
    QCOMPARE(layers->item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(layers->item(2, 0)->checkState(), Qt::Unchecked);
    QVERIFY(part<QAbstractButton>("pbShowAlarms")->isChecked());
    map = m_designer->map();
    QVERIFY(map);
    QCOMPARE(map->zoomLevel(), 9.0);
    // The map has to lie under the objects, which are placed at 0 and up, or it would cover them.
    QVERIFY(map->zValue() < 0);
    // The places went from scene points to coordinates in a text and back, so a difference of up
    // to one scene unit is accepted.
    const auto near = [](const QPointF &a, const QPointF &b) {
        return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
    };
    const QList<AnalyseItem *> objects = sceneItems<AnalyseItem>();
    QCOMPARE(objects.size(), 2);
    for (AnalyseItem *object : objects) {
        const bool scaled = object->stationNumber == 2;
        QVERIFY(near(object->pos(), scaled ? QPointF(400, 300) : QPointF(100, 120)));
        QCOMPARE(object->scale, scaled ? 150 : 100);
        QCOMPARE(object->pictureName(), s("PUMP"));
        QCOMPARE(object->kind(), 2);
        QCOMPARE(object->pixmap().size(), scaled ? QSize(60, 45) : QSize(40, 30));
    }
    const QList<AnalyseTextItem *> texts = sceneItems<AnalyseTextItem>();
    QCOMPARE(texts.size(), 1);
    QVERIFY(near(texts.first()->pos(), QPointF(250, 80)));
    QCOMPARE(texts.first()->toPlainText(), s("Noord"));
    QCOMPARE(texts.first()->font().family(), s("DejaVu Sans"));
    QCOMPARE(texts.first()->font().pointSize(), 12);
    QVERIFY(texts.first()->font().bold());
    QCOMPARE(texts.first()->defaultTextColor(), QColor(200, 0, 0));
    const QList<QGraphicsLineItem *> lines = sceneItems<QGraphicsLineItem>();
    QCOMPARE(lines.size(), 1);
    // Compares the ends as they lie in the scene. The loaded line may divide its place differently
    // between its own points and its position.
    const QLineF shown(lines.first()->mapToScene(lines.first()->line().p1()),
                       lines.first()->mapToScene(lines.first()->line().p2()));
    QVERIFY(near(shown.p1(), QPointF(40, 45)));
    QVERIFY(near(shown.p2(), QPointF(310, 205)));
    QCOMPARE(lines.first()->pen().style(), Qt::DashLine);
    QCOMPARE(lines.first()->pen().width(), 3);
    QCOMPARE(lines.first()->pen().color(), QColor(Qt::blue));

    // The player plays the same file.
    AnalyseToolWidget player(nullptr, file, QDateTime(), QDateTime(), 5, 5);
    player.receiveFile(file, level, payload);
    QTRY_VERIFY(player.mapWidget());
    QCOMPARE(player.objects().size(), size_t(4));
    const auto *label = dynamic_cast<GeoMapTextObject *>(player.objects().at(0)->mapObject());
    QVERIFY(label);
    QCOMPARE(label->text(), s("Noord"));
    QVERIFY(label->coordinate().distanceTo(textPlace) < 1); // metres
    QCOMPARE(player.mapProvider(), s("wms"));
    QCOMPARE(player.mapProviderParameters(), s("c&a"));
    QVERIFY(player.alarmsOn());
}

/// Saved, opened and saved again, an analysis is the same file: a station placed off the map
/// (its place unset, written "nan") stays unset, and the objects keep their order.
void tst_AnalyseToolDesignWidget::anAnalysisSavedAgainWritesTheSameBytes()
{
    makeDesigner();
    addPicture(s("PUMP.TOF"), picture());
    QRMapWidget *map = m_designer->map();
    map->setCenter(QGeoCoordinate(52, 5));
    map->setZoomLevel(9);
    const QPixmap pixmap(40, 30);
    // So far away that the map has no coordinate for it. The object stands between two normal
    // ones, so a file that dropped or moved it would show in the order.
    const QPointF offTheMap(-1e7, -1e7);
    const QPointF places[] = {{100, 120}, offTheMap, {400, 300}};
    for (int station = 1; station <= int(std::size(places)); ++station) {
        auto *object = new AnalyseItem(2, QIcon(pixmap), 40, 30, s("PUMP"), nullptr);
        object->stationNumber = station;
        object->scale = 100;
        object->setPos(places[station - 1]);
        m_designer->scene()->addItem(object);
    }
    m_designer->scene()->addText(s("Noord"), QPointF(250, 80), QFont(s("DejaVu Sans"), 12),
                                 Qt::black);
    const auto saved = [this] {
        ScriptedPrompter prompter;
        prompter.answerDialog([](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(s("leAnalysis"))->setText(s("Tour"));
            return int(QDialog::Accepted);
        });
        // The server keeps its requests while the designer is replaced, so the second call finds
        // the first save still in the list and counts from there.
        const int before = sent(260).size();
        m_designer->save();
        const QList<ReceivedRequest> requests = sent(260);
        // QCOMPARE returns without a value when it fails, which a lambda returning a byte array
        // does not allow. The inner lambda returns nothing, so the macro can be used there.
        [&] { QCOMPARE(requests.size(), before + 1); }();
        wire::FrameReader reader = requests.last().reader();
        reader.readInt16();
        reader.readUInt16();
        reader.readString();
        const qint16 level = reader.readInt16();
        const QByteArray payload = reader.readByteArray();
        return level != 0 ? qUncompress(payload) : payload;
    };
    const QByteArray first = saved();
    QVERIFY2(first.contains("   GEOXC=nan\r\n   GEOYC=nan\r\n"), first.constData());

    delete m_designer;
    makeDesigner();
    addPicture(s("PUMP.TOF"), picture());
    // Level 0, because saved() has already uncompressed the text. The call is direct and the
    // result is checked without waiting.
    m_designer->receiveFile(s("stored\\Main_Tour.ana"), 0, first);
    QCOMPARE(m_designer->currentFileName(), s("stored\\Main_Tour.ana"));
    QCOMPARE(saved(), first);
}

void tst_AnalyseToolDesignWidget::aLoadedAnalysisNamesItsMap_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("mapType");
    QTest::addColumn<QString>("control"); // the background control on show
    QTest::newRow("terrain") << s("nokia,Terrain") << s("nokia") << 4 << s("cbMapType");
    // The layer is found whatever its case: the settings hold "T2".
    QTest::newRow("tiled layer") << s("wmsTiled,t2") << s("wmsTiled") << 1 << s("cbWMSTLayers");
    QTest::newRow("other provider") << s("custom") << s("custom") << 1 << QString();
    // A provider this display lacks leaves the default one, so the window keeps a map.
    QTest::newRow("unknown provider") << s("gone") << s("nokia") << 1 << s("cbMapType");
}

void tst_AnalyseToolDesignWidget::aLoadedAnalysisNamesItsMap()
{
    QFETCH(QString, line);
    QFETCH(QString, provider);
    QFETCH(int, mapType);
    QFETCH(QString, control);
    // Set before the designer is made, so that the tiled layer named in the file is among those it
    // offers.
    m_window->settings().wmstLayers = s("T1|T2");
    makeDesigner();
    const QString text = s("VERSIE=2\r\n   GEOXC=52\r\n   GEOYC=5\r\n   SCHAAL=10.7\r\n   TEKST=") +
                         line +
                         s("\r\n<MINITOF>\r\n   GEOXC=52\r\n   GEOYC=5\r\n"
                           "   FILENAME=nothere.tof#3\r\n   SCHAAL=100\r\n<\\MINITOF>\r\n");
    m_designer->receiveFile(s("stored\\x.ana"), 0, text.toLatin1());
    QCOMPARE(m_designer->currentFileName(), s("stored\\x.ana"));
    QCOMPARE(m_designer->providerName(), provider);
    QCOMPARE(part<QComboBox>("cbProvider")->currentText(),
             m_designer->providerDisplayNames().value(provider));
    QRMapWidget *map = m_designer->map();
    QVERIFY(map);
    QCOMPARE(int(map->mapType()), mapType);
    // The file says 10.7 and the view opens at 10: the fraction is cut off when loading, where a
    // zoom set on the map itself is rounded.
    QCOMPARE(map->zoomLevel(), 10.0);
    // Checks that the expected background control is shown and the other ones are hidden; an empty
    // name expects all four hidden. isHidden tells whether a control was hidden itself, whatever
    // the state of its parents.
    for (const char *name : {"cbMapType", "cbWMSTLayers", "twWMSLayers", "pbWMSApply"})
        QCOMPARE(!part<QWidget>(name)->isHidden(), control == QLatin1String(name));
    // A picture without a tool stands as the map symbol at the default size.
    const QList<AnalyseItem *> objects = sceneItems<AnalyseItem>();
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first()->pictureName(), s("nothere"));
    QCOMPARE(objects.first()->kind(), 0);
    // The part behind the # in "nothere.tof#3" is the station number, and the name before it loses
    // its extension.
    QCOMPARE(objects.first()->stationNumber, 3);
    QCOMPARE(objects.first()->pixmap().size(), QSize(50, 50));
    const QPointF centre = map->mapToScene(map->coordinateToScreenPosition({52, 5}));
    QVERIFY(QLineF(objects.first()->pos(), centre).length() < 1);
}

/// A station object's scale beyond any number the designer takes, as a file may hold it, is
/// read as the largest the designer offers; one that is no number, as the natural size.
void tst_AnalyseToolDesignWidget::aLoadedScaleStaysWithinWhatTheDesignerOffers()
{
    makeDesigner();
    // Makes a number of 4 + 75 + 1 = 80 digits, far beyond what an int can hold. It also serves as
    // the zoom of the whole view, which must still come out finite.
    const QString huge = s("7522") + QString(75, QLatin1Char('0')) + s("2");
    QCOMPARE(huge.size(), 80);
    QString text = s("VERSIE=2\r\n   GEOXC=52\r\n   GEOYC=5\r\n   SCHAAL=") + huge +
                   s("\r\n   TEKST=nokia,Street\r\n");
    const QStringList scales{huge, s("-") + huge, s("nan"), s("inf"), s("250"), s("0.5")};
    for (const QString &scale : scales)
        text += s("<MINITOF>\r\n   GEOXC=52\r\n   GEOYC=5\r\n   FILENAME=nothere.tof#3\r\n"
                  "   SCHAAL=%1\r\n<\\MINITOF>\r\n")
                    .arg(scale);
    m_designer->receiveFile(s("stored\\x.ana"), 0, text.toLatin1());
    QVERIFY(m_designer->map());
    QVERIFY(std::isfinite(m_designer->map()->zoomLevel()));
    QList<int> read;
    for (const AnalyseItem *object : sceneItems<AnalyseItem>())
        read.prepend(object->scale); // placed from the file's last object on
    // Traced in order: the huge number is held at 800; its negative, nan and inf become the
    // natural 100; 250 is kept; 0.5 is raised to 1.
    QCOMPARE(read, (QList<int>{800, 100, 100, 100, 250, 1}));
}

void tst_AnalyseToolDesignWidget::aLoadedViewOpensAtItsOwnZoom_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QGeoCoordinate>("centre");
    QTest::newRow("centre set") << s("52") << s("5") << QGeoCoordinate(52, 5);
    // An unset centre, as a map without a centre writes it, is 0 as the player takes it.
    QTest::newRow("centre unset") << s("nan") << s("nan") << QGeoCoordinate(0, 0);
    // Latitude and longitude are judged separately: the unset one becomes 0 and the other keeps
    // its value.
    QTest::newRow("latitude unset") << s("nan") << s("5") << QGeoCoordinate(0, 5);
    QTest::newRow("longitude unset") << s("52") << s("nan") << QGeoCoordinate(52, 0);
}

/// The map of a loaded analysis takes the file's zoom, whether or not its centre is set.
void tst_AnalyseToolDesignWidget::aLoadedViewOpensAtItsOwnZoom()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QGeoCoordinate, centre);
    makeDesigner();
    const QString text = s("VERSIE=2\r\n   GEOXC=%1\r\n   GEOYC=%2\r\n   SCHAAL=13.6\r\n"
                           "   TEKST=nokia,Street\r\n")
                             .arg(latitude, longitude);
    m_designer->receiveFile(s("stored\\x.ana"), 0, text.toLatin1());
    QRMapWidget *map = m_designer->map();
    QVERIFY(map);
    // 13.6 in the file opens at 13, in the rows without a centre as well, so the zoom does not
    // depend on the centre being valid.
    QCOMPARE(map->zoomLevel(), 13.0);
    // distanceTo measures in metres, so the centre may differ by less than one metre. On failure
    // the actual centre is printed in degrees.
    QVERIFY2(map->center().distanceTo(centre) < 1,
             qPrintable(map->center().toString(QGeoCoordinate::Degrees)));
}

// Supplies main with the application object that widgets need. The moc file included after it
// holds the meta object code for the class, which is declared in this source and not in a header.
QTEST_MAIN(tst_AnalyseToolDesignWidget)
#include "tst_analysetooldesignwidget.moc"
