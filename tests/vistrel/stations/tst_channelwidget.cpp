// Copyright (c) Vistrel developers
#include "stations/channelwidget.h"

#include "../shell/workingfolder.h"
#include "answerslots.h"
#include "stations/channellistmodel.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "indicatorpixels.h"
#include "net/tcpclient.h"
#include "reports/tdpreviewdialog.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "mainwindowdouble.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"
#include "accesslevels.h"
#include "keytyping.h"
#include "testtext.h"

#include <QComboBox>
#include <QDialog>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using fake::ReceivedRequest;
using wire::FrameWriter;
using Column = ChannelListModel::Column;

namespace {
// Comes back as the first field of the setpoint frames compared further down; linkToServer() and
// logOn() must therefore give the user this same number.
constexpr int operatorId = 42;
using accesslevel::write;
// These two numbers also appear near the end of the logged setpoint calls: "...,5,12" for channel
// values and "...,13,12" for line commands, each followed by the station.
constexpr int channelRight = 5;
constexpr int connectionRight = 13;
const QString stationNumber = QStringLiteral("12");

/// Send state 0, held here, line connected; two stored lists; channels in two groups and one
/// without a group.
const QByteArray sampleList = "x;0;1;3;Weekly;Night;;"
                              "T1|Start level|1.5|2|m|0|5|Levels|Pump 1 starts here;"
                              "T2|Stop level|0.9|2|m|0|5|Levels|;"
                              "T3|Night start|1320|S||0|1440|Times|;"
                              "T4|Mode|5|I||0|4|Times|;"
                              "T5|Label|abcdef|C||0|3||";

/// The station's levels and a whole-number channel, as an operator meets them in the demo.
const QByteArray levelsList = "x;0;1;3;;"
                              "K1|Start level pump 1|1.50|2|m|0|3|Levels|;"
                              "K2|Start level pump 2|1.70|2|m|0|3|Levels|;"
                              "K3|Stop level|0.90|2|m|0|3|Levels|;"
                              "K4|Pulse count|16777217|M||0|99999999||";

/// The same channels as the station reports them later: only the stop level differs.
QByteArray update(const char *header, const char *stopLevel = "0.9")
{
    // The header must bring its own closing ";" because the first record follows straight on. The
    // result ends without one, so a caller can append a further record as ";T9|...".
    return QByteArray(header) + "T1|Start level|1.5|2|m|0|5|Levels|;T2|Stop level|" + stopLevel +
           "|2|m|0|5|Levels|;T3|Night start|1320|S||0|1440|Times|;T4|Mode|5|I||0|4|Times|;"
           "T5|Label|abcdef|C||0|3||";
}

/// The fields of a channel list request: reference, station, texts.
QString requestText(const ReceivedRequest &request)
{
    // The reader moves on with each read, so the fields must be taken in the order of the frame:
    // the reference, then the station, then the texts.
    wire::FrameReader reader = request.reader();
    QStringList fields{QString::number(reader.readInt16())};
    // Only the list request carries the station as text.
    fields << (request.number == 111 ? reader.readString() : QString::number(reader.readUInt16()));
    while (!reader.atEnd())
        fields << reader.readString();
    // A first list request for station 12 with reference 7 reads "7 12 *"; the tests compare
    // requests in this form.
    return fields.join(QLatin1Char(' '));
}
} // namespace

// Drives a real ChannelWidget between a fake server and a double of the main window. init() builds
// the surroundings, a test creates the widget with makeWidget() and hands it list answers by
// calling buildChannelList() directly; the server just records requests. Setpoints end up in m_log
// through the double, and dialogs get their answers from m_prompter, which must be set before the
// call that opens the dialog. flushRequests() must run before recorded requests are compared. The
// two tests of exact frames use a real MainWindow instead of the double.
class tst_ChannelWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheAnswerSlotsOfTheCatalogue();
    void sendChoicesShowTheirCircles();
    void firstAnswerBuildsGroupsChannelsAndStoredLists_data();
    void firstAnswerBuildsGroupsChannelsAndStoredLists();
    void withoutChannelsEveryAnswerBuildsAnew();
    void laterAnswersUpdateStationValuesAndMarkDifferences();
    void headerFieldsShowSendHolderAndLineState_data();
    void headerFieldsShowSendHolderAndLineState();
    void editedValuesAreFormattedAndComparedOnLeavingTheRow();
    void returnMovesTheEditorToTheNextChannel();
    void returnOnTheLastChannelFormatsAndComparesItsValue();
    void returnsReleaseAfterADialogMovesNothing();
    void typedKeysLandInTheValuesTheListMovesTo();
    void aTypedWholeNumberIsAChangeWhateverItsSize();
    void sendsChangedOrAllValuesThroughTheMainWindow();
    void refusesValuesOutsideTheirChannel();
    void typedValuesAreSentAsReadOrRefused_data();
    void typedValuesAreSentAsReadOrRefused();
    void sendsTheExactSetpointFrames();
    void valuesLeftInEditorsGoOutMarkedAndTheServersValuesFollow();
    void aValueLeftInItsEditorIsStored();
    void lineButtonsAndTickFollowTheLineState();
    void refreshesEveryTenTicksWhileNothingIsEdited();
    void closingTellsTheServerOnce_data();
    void closingTellsTheServerOnce();
    void closingWithValuesNotSentAsks_data();
    void closingWithValuesNotSentAsks();
    void storedListsFillColumnFour();
    void takesStoredValuesOver();
    void storesTheCentralValuesUnderAName();
    void asksForTheDefaultValues();
    void printsEveryChannelOnceUnderItsGroup();

private:
    ChannelWidget *makeWidget(bool withLink = true);
    // Sets the rights it is given and clears none, so rights from the call in init() stay when a
    // test logs on again.
    void logOn(const QMap<int, int> &privileges, int level = 2);
    /// Connects the program's main window to the fake server, which takes setpoints, with the
    /// operator holding the channel right.
    void linkToServer(MainWindow &window);
    // Looks the view up at each call, so it follows m_widget when a test builds a new one.
    QTreeView *tree() const { return m_widget->findChild<QTreeView *>(); }
    ChannelListModel &model() const { return m_widget->model(); }
    /// The row (column 0) of the channel or group of that name; invalid when none.
    QModelIndex row(const QString &name) const;
    // Any cell of the row may be passed, since the column is chosen through the sibling; an
    // invalid index gives an empty text.
    QString text(const QModelIndex &row, int column) const
    {
        return row.siblingAtColumn(column).data().toString();
    }
    QString toolTip(const QModelIndex &row, int column) const
    {
        return row.siblingAtColumn(column).data(Qt::ToolTipRole).toString();
    }
    /// The colour that marks a cell; invalid when it is not marked.
    QVariant background(const QModelIndex &row, int column) const
    {
        return row.siblingAtColumn(column).data(Qt::BackgroundRole);
    }
    /// The editor open on a channel's central value; null when none is.
    QLineEdit *editorOf(const QModelIndex &row) const
    {
        // A persistent editor is the cell's index widget. Without one the cast is given null and
        // gives null back, which the tests use to see that an editor has closed.
        return qobject_cast<QLineEdit *>(
            tree()->indexWidget(row.siblingAtColumn(Column::CentralColumn)));
    }
    /// Types a central value, as the editor would.
    void setCentral(const QModelIndex &row, const QString &value)
    {
        // Goes straight to the model, past the view and its editor. The text therefore stays as
        // typed until the row is left or the values are sent.
        model().setData(row.siblingAtColumn(Column::CentralColumn), value, Qt::EditRole);
    }
    template<typename T>
    T *child(const char *name) const
    {
        // The name must match the object name set in the widget exactly; the result is null when
        // there is no such child of that type.
        return m_widget->findChild<T *>(QLatin1String(name));
    }
    /// Each row: indent, then columns 0 to 4 joined by "|".
    QStringList rows() const;
    QStringList requests(quint16 number) const;
    /// Waits until every request queued so far has reached the server.
    void flushRequests();
    // Must be asked while the widget exists: a test that closes it builds the expected request
    // text beforehand.
    qint16 reference() const { return m_client->lowestReference(m_widget); }

    // The host double receives the address of this log in init(), so the log is cleared between
    // tests and not replaced.
    CallLog m_log;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<MainWindowDouble> m_host;
    std::unique_ptr<fake::FakeServer> m_server;
    // Not deleted by this class: init() hands the host to its constructor, and cleanup() drops the
    // host while the server and the store still exist.
    TcpClient *m_client = nullptr;
    // Turns null by itself when the widget is destroyed, which is what the closing tests wait for;
    // cleanup() can then delete it without checking first.
    QPointer<ChannelWidget> m_widget;
};

void tst_ChannelWidget::initTestCase()
{
    // Sends the standard paths to test folders, so that a run does not touch the files and
    // settings of the person running it.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ChannelWidget::init()
{
    m_log.clear();
    // The clock and the prompter are not passed to the widget. They are made before everything
    // else and dropped last, so they last as long as the code that may use them.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_store = std::make_unique<DBMemory>();
    StationEntry entry;
    entry.setNumber(stationNumber);
    // The name returns in the title of the printed list.
    entry.setName(QStringLiteral("Gemaal West"));
    m_store->setStation(stationNumber, entry);
    m_host = std::make_unique<MainWindowDouble>(&m_log);
    m_server = std::make_unique<fake::FakeServer>();
    // The server must listen before its port is asked for below.
    QVERIFY(m_server->listen());
    // Gives these requests an answer without frames. The server records them and stays silent, so
    // that the tests alone decide when a list arrives.
    for (quint16 number : {111, 112, 114, 115, 238})
        m_server->respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    m_client = new TcpClient(m_store.get(), m_host.get());
    // The spy is set up before connecting, so the signal cannot come too early to be seen.
    QSignalSpy connected(m_client, &TcpClient::connectedToServer);
    m_client->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(connected.wait());
    logOn({{channelRight, write}, {connectionRight, write}});
}

void tst_ChannelWidget::cleanup()
{
    // The widget goes first: destroying it can still send a closing request, which needs the
    // client, the server and the store.
    delete m_widget;
    m_host.reset();
    m_server.reset();
    m_store.reset();
    m_prompter.reset();
    m_clock.reset();
}

void tst_ChannelWidget::logOn(const QMap<int, int> &privileges, int level)
{
    UserRecord &user = m_store->user();
    user.setId(operatorId);
    user.setUserLevel(level);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

void tst_ChannelWidget::linkToServer(MainWindow &window)
{
    // init() gives no answer rule for setpoint requests, because the double keeps setpoints from
    // reaching the server; the real window does send them.
    m_server->respondTo(107, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    window.client().connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
    // The client made in init() is the first connection, the window's own client the second.
    QTRY_COMPARE(m_server->connectionCount(), 2);
    // The main window has a data store of its own, so the user entered in m_store by init() does
    // not count for it.
    UserRecord &user = window.dataStore().user();
    user.setId(operatorId);
    user.setUserLevel(1);
    user.setPrivilege(channelRight, write);
}

ChannelWidget *tst_ChannelWidget::makeWidget(bool withLink)
{
    m_widget = new ChannelWidget(withLink ? m_client : nullptr, m_store.get(), stationNumber, 0,
                                 m_host.get());
    return m_widget;
}

QModelIndex tst_ChannelWidget::row(const QString &name) const
{
    // Searches groups and channels alike and stops at the first hit, so names used in a test list
    // should differ. The match is on the whole text, upper and lower case included.
    const QModelIndexList found = model().match(model().index(0, 0), Qt::DisplayRole, name, 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
    // Gives an invalid index when nothing was found, where taking the first element of an empty
    // list would fail.
    return found.value(0);
}

QStringList tst_ChannelWidget::rows() const
{
    QStringList lines;
    // A channel without a group stands at the top level and so gets no indent, like a group. With
    // the sample list, a channel line reads "  Start level|m|1.50|1.50|", its last cell being
    // empty.
    const auto add = [&](const QModelIndex &row, int indent) {
        QStringList cells;
        for (int column = 0; column <= Column::StoredColumn; ++column)
            cells << text(row, column);
        lines << QString(indent, QLatin1Char(' ')) + cells.join(QLatin1Char('|'));
    };
    for (int top = 0; top < model().rowCount(); ++top) {
        const QModelIndex group = model().index(top, 0);
        add(group, 0);
        // Goes one level down, which is as deep as a list gets: groups and their channels.
        for (int child = 0; child < model().rowCount(group); ++child)
            add(model().index(child, 0, group), 2);
    }
    return lines;
}

QStringList tst_ChannelWidget::requests(quint16 number) const
{
    QStringList texts;
    for (const ReceivedRequest &request : m_server->requests(number))
        texts << requestText(request);
    return texts;
}

void tst_ChannelWidget::flushRequests()
{
    // A status request serves as a marker. Requests travel in order over one connection, so once
    // the server has counted one more of these, those sent before have arrived too.
    const int before = m_server->requests(112).size();
    TcpClient *client = m_client;
    // Behind every request queued so far.
    QMetaObject::invokeMethod(
        client, [client] { client->RequestStatusInfo(0); }, Qt::QueuedConnection);
    QTRY_COMPARE(m_server->requests(112).size(), before + 1);
}

void tst_ChannelWidget::offersTheAnswerSlotsOfTheCatalogue()
{
    // Reads the slots from the class description, so no widget has to be made.
    QCOMPARE(missingAnswerSlots(ChannelWidget::staticMetaObject, {111, 114}), QStringList());
}

/// "Update changes" and "Update all" are transparent: the circle of the one not chosen is drawn.
void tst_ChannelWidget::sendChoicesShowTheirCircles()
{
    makeWidget();
    m_widget->window()->show();
    // What is checked are drawn pixels, so the window must really be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_widget->window()));
    auto *changes = m_widget->findChild<QRadioButton *>(QStringLiteral("rbUpdateChanges"));
    auto *all = m_widget->findChild<QRadioButton *>(QStringLiteral("rbUpdateAll"));
    // Choosing one button clears the other; the cleared one is then examined, and the same is done
    // the other way round.
    all->setChecked(true);
    QCOMPARE(indicatorpixels::undrawn({changes}), QString());
    changes->setChecked(true);
    QCOMPARE(indicatorpixels::undrawn({all}), QString());
}

void tst_ChannelWidget::firstAnswerBuildsGroupsChannelsAndStoredLists_data()
{
    // The same flag goes to the packing helper and to the widget: 0 for a plain list, -1 for a
    // packed one. Both must lead to the same rows.
    QTest::addColumn<int>("compression");
    QTest::newRow("plain") << 0;
    QTest::newRow("packed") << -1;
}

void tst_ChannelWidget::firstAnswerBuildsGroupsChannelsAndStoredLists()
{
    QFETCH(int, compression);
    makeWidget();
    flushRequests();
    // Creating the widget already sends one list request, marked "*"; the later requests carry "$"
    // instead.
    QCOMPARE(requests(111), QStringList{QStringLiteral("%1 12 *").arg(reference())});

    m_widget->buildChannelList(qint16(compression), fake::packed(sampleList, compression));

    // Both value columns start from the station's value, formatted by type: 1.5 with two decimals
    // is 1.50, 1320 minutes are 22 * 60 and so 22:00, 5 in four bits is 0101, and "abcdef" is cut
    // to three characters.
    QCOMPARE(rows(), (QStringList{
                         QStringLiteral("Levels||||"), QStringLiteral("  Start level|m|1.50|1.50|"),
                         QStringLiteral("  Stop level|m|0.90|0.90|"), QStringLiteral("Times||||"),
                         QStringLiteral("  Night start||22:00|22:00|"),
                         QStringLiteral("  Mode||0101|0101|"), QStringLiteral("Label||abc|abc|")}));
    // The remark of the record becomes the tool tip; where it is empty, as for the stop level, the
    // channel's name takes its place.
    QCOMPARE(toolTip(row(QStringLiteral("Start level")), 0), QStringLiteral("Pump 1 starts here"));
    QCOMPARE(toolTip(row(QStringLiteral("Stop level")), 0), QStringLiteral("Stop level"));
    QCOMPARE(toolTip(row(QStringLiteral("Stop level")), 3), QStringLiteral("0 - 5"));
    QCOMPARE(toolTip(row(QStringLiteral("Label")), 3), QStringLiteral("0 - 16"));
    auto *lists = child<QComboBox>("kanaalLijsten");
    // Two stored lists and the empty entry in front make three, so the first stored list is entry
    // 1.
    QCOMPARE(lists->count(), 3);
    QCOMPARE(lists->itemText(1), QStringLiteral("Weekly"));
    QVERIFY(lists->isEnabled());
    QVERIFY(!tree()->isColumnHidden(Column::StoredColumn));
    QCOMPARE(child<QLabel>("KanaalOPN")->text(), QStringLiteral("Channellist opened"));
    QCOMPARE(child<QLabel>("Verbinding")->text(), QStringLiteral("Connected"));
}

void tst_ChannelWidget::withoutChannelsEveryAnswerBuildsAnew()
{
    makeWidget();
    m_widget->buildChannelList(0, "x;0;2;0;Weekly");
    // As long as no channel has come, the next answer is treated as a first one again. Building
    // twice must not leave the names of the first round behind.
    m_widget->buildChannelList(0, "x;0;2;0;Weekly");

    // The stored lists are listed once however often the empty list comes.
    auto *lists = child<QComboBox>("kanaalLijsten");
    QCOMPARE(lists->count(), 2);
    QCOMPARE(child<QLabel>("KanaalOPN")->text(),
             QStringLiteral("Channellist opened by someone else"));

    // Without stored lists there is nothing to choose or compare, so the box is disabled and the
    // column hidden.
    m_widget->buildChannelList(0, "x;0;0;0;");
    QCOMPARE(lists->count(), 1);
    QVERIFY(!lists->isEnabled());
    QVERIFY(tree()->isColumnHidden(Column::StoredColumn));
}

void tst_ChannelWidget::laterAnswersUpdateStationValuesAndMarkDifferences()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    const QColor red(255, 0, 0);

    // Changes the stop level at the station from 0.9 to 1.1 and adds a channel that the first
    // answer did not have.
    m_widget->buildChannelList(0, update("x;0;1;3;", "1.1") + ";T9|New|1|2|||||");
    const QModelIndex stop = row(QStringLiteral("Stop level"));
    // A later answer changes the station column alone; the central value stays at 0.90 and both
    // the cell and its group turn red because of the difference.
    QCOMPARE(text(stop, 2), QStringLiteral("1.10"));
    QCOMPARE(text(stop, 3), QStringLiteral("0.90"));
    QCOMPARE(background(stop, 3).value<QColor>(), red);
    QCOMPARE(background(row(QStringLiteral("Levels")), 0).value<QColor>(), red);
    QVERIFY(!background(row(QStringLiteral("Times")), 0).isValid());
    // Rows come only with the first answer.
    QVERIFY(!row(QStringLiteral("New")).isValid());

    // The station returns to 0.9. The index taken above is still used, since later answers change
    // rows in place and do not rebuild them.
    m_widget->buildChannelList(0, update("x;0;1;3;"));
    QVERIFY(!background(stop, 3).isValid());
    QVERIFY(!background(row(QStringLiteral("Levels")), 0).isValid());
}

void tst_ChannelWidget::headerFieldsShowSendHolderAndLineState_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("line");
    const auto texts = [](std::initializer_list<const char *> items) {
        QStringList list;
        for (const char *item : items)
            list << QString::fromUtf8(item);
        return list;
    };
    // The header fields after the first are the send state, the holder and the line state. Send
    // state 1 shows the waiting label.
    QTest::newRow("pending") << texts({"x;1;1;1;"}) << texts({"KanaalTRI"}) << "Channellist opened"
                             << "Connected";
    // The label for "sent" needs the change from 1 to 0; a 0 alone does not show it, as the row
    // with an earlier error makes clear.
    QTest::newRow("sent") << texts({"x;1;1;1;", "x;0;1;1;"}) << texts({"lbKanaallijstVerzonden"})
                          << "Channellist opened"
                          << "Connected";
    // Below -1000 the error also names a channel: -1005 stands for channel number 5. The smaller
    // error -7 in the next row has no such text.
    QTest::newRow("error at a channel")
        << texts({"x;-1005;1;99;"}) << texts({"KanaalErr", "KanaalErrText"}) << "Channellist opened"
        << "Connected (passive)";
    QTest::newRow("error") << texts({"x;-7;1;0;"}) << texts({"KanaalErr"}) << "Channellist opened"
                           << "Disconnected";
    QTest::newRow("error cleared")
        << texts({"x;-7;1;0;", "x;0;1;2;"}) << QStringList() << "Channellist opened"
        << "Connected";
    // A holder that is not one of the numbers used in these rows is taken as a name and added to
    // the text.
    QTest::newRow("held by a name")
        << texts({"x;0;Piet;3;"}) << QStringList() << "Channellist opened by Piet"
        << "Connected";
    // Holder 0 means that nobody has the list open: the label is hidden, which the test reads as
    // an empty text.
    QTest::newRow("released") << texts({"x;0;1;3;", "x;0;0;3;"}) << QStringList() << ""
                              << "Connected";
    // The second field empty: no header field is taken and the state stays as it was.
    QTest::newRow("empty second field")
        << texts({"x;1;Piet;2;", "x;;0;0;"}) << texts({"KanaalTRI"}) << "Channellist opened by Piet"
        << "Connected";
}

void tst_ChannelWidget::headerFieldsShowSendHolderAndLineState()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, shown);
    QFETCH(QString, opened);
    QFETCH(QString, line);
    makeWidget();
    // The headers are handed over in order on one widget, since the labels depend on the state
    // that the earlier answer left.
    for (const QString &header : headers)
        m_widget->buildChannelList(0, update(header.toLatin1().constData()));

    QStringList visible;
    for (const char *name : {"KanaalTRI", "lbKanaallijstVerzonden", "KanaalErr", "KanaalErrText"}) {
        // The widget is not shown in this test, so isVisible() would be false for each label;
        // isHidden() tells whether the label itself was switched off. The names are listed in the
        // order the expected lists use.
        if (!child<QLabel>(name)->isHidden())
            visible << QLatin1String(name);
    }
    QCOMPARE(visible, shown);
    if (shown.contains(QStringLiteral("KanaalErrText")))
        QCOMPARE(child<QLabel>("KanaalErrText")->text(), QStringLiteral("Channelnumber: 5"));
    auto *holder = child<QLabel>("KanaalOPN");
    QCOMPARE(holder->isHidden() ? QString() : holder->text(), opened);
    QCOMPARE(child<QLabel>("Verbinding")->text(), line);
}

void tst_ChannelWidget::editedValuesAreFormattedAndComparedOnLeavingTheRow()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    const QModelIndex night = row(QStringLiteral("Night start"));
    const QModelIndex mode = row(QStringLiteral("Mode"));

    // Calls the slot that a double click reaches, with the cell of the central value.
    m_widget->treeItemDoubleClicked(night.siblingAtColumn(Column::CentralColumn));
    QVERIFY(tree()->isPersistentEditorOpen(night.siblingAtColumn(Column::CentralColumn)));
    setCentral(night, QStringLiteral("1:30"));
    // The row must be current before it can be left. Moving on to another row closes the editor,
    // formats the value and compares it.
    tree()->setCurrentIndex(night);
    tree()->setCurrentIndex(mode);
    QVERIFY(!tree()->isPersistentEditorOpen(night.siblingAtColumn(Column::CentralColumn)));
    // "1:30" becomes 01:30, which differs from the station's 22:00, so the cell and its group are
    // marked.
    QCOMPARE(text(night, 3), QStringLiteral("01:30"));
    QCOMPARE(background(night, 3).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(background(row(QStringLiteral("Times")), 0).value<QColor>(), QColor(255, 0, 0));

    // Typed back to the station's value, in another form: equal again.
    setCentral(night, QStringLiteral("1320"));
    tree()->setCurrentIndex(night);
    tree()->setCurrentIndex(mode);
    // 1320 minutes are the same time as the station's value, so both marks go away.
    QCOMPARE(text(night, 3), QStringLiteral("22:00"));
    QVERIFY(!background(night, 3).isValid());
    QVERIFY(!background(row(QStringLiteral("Times")), 0).isValid());

    // Only column 3 of a channel opens an editor.
    m_widget->treeItemDoubleClicked(mode.siblingAtColumn(Column::StationColumn));
    m_widget->treeItemDoubleClicked(
        row(QStringLiteral("Times")).siblingAtColumn(Column::CentralColumn));
    QVERIFY(!tree()->isPersistentEditorOpen(mode.siblingAtColumn(Column::StationColumn)));
    QVERIFY(!tree()->isPersistentEditorOpen(
        row(QStringLiteral("Times")).siblingAtColumn(Column::CentralColumn)));
}

void tst_ChannelWidget::returnMovesTheEditorToTheNextChannel()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    // Just the group "Levels" is opened, so the channel after the stop level lies in a closed
    // group that the move has to open.
    tree()->collapseAll();
    tree()->expand(row(QStringLiteral("Levels")));
    const QModelIndex stop = row(QStringLiteral("Stop level"));
    // The current row must be set as well: Return moves on from the current row, and opening an
    // editor through the slot is not relied on to set it.
    tree()->setCurrentIndex(stop.siblingAtColumn(Column::CentralColumn));
    m_widget->treeItemDoubleClicked(stop.siblingAtColumn(Column::CentralColumn));

    // Over the collapsed group "Times" into its first channel.
    QTest::keyClick(m_widget, Qt::Key_Return);
    const QModelIndex night = row(QStringLiteral("Night start"));
    QCOMPARE(tree()->currentIndex().siblingAtColumn(0), night);
    // The group is opened by the move; otherwise the new editor would sit in a row that cannot be
    // seen.
    QVERIFY(tree()->isExpanded(row(QStringLiteral("Times"))));
    QVERIFY(!tree()->isPersistentEditorOpen(stop.siblingAtColumn(Column::CentralColumn)));
    QVERIFY(tree()->isPersistentEditorOpen(night.siblingAtColumn(Column::CentralColumn)));

    // The last channel: the editor closes and no other opens.
    const QModelIndex label = row(QStringLiteral("Label"));
    tree()->setCurrentIndex(label.siblingAtColumn(Column::CentralColumn));
    m_widget->treeItemDoubleClicked(label.siblingAtColumn(Column::CentralColumn));
    QTest::keyClick(m_widget, Qt::Key_Return);
    QCOMPARE(tree()->currentIndex().siblingAtColumn(0), label);
    QVERIFY(!tree()->isPersistentEditorOpen(label.siblingAtColumn(Column::CentralColumn)));
}

/// The last channel has no row to move to: Return there still takes, formats and compares what
/// was typed, as it does in every other row.
void tst_ChannelWidget::returnOnTheLastChannelFormatsAndComparesItsValue()
{
    makeWidget();
    // The list ends with K3, so Return has no next row and formatting cannot come from leaving the
    // row.
    m_widget->buildChannelList(0, "x;0;1;3;;K1|Start level|1.50|2|m|0|5|Levels|;"
                                  "K3|Stop level|0.90|2|m|0|5|Levels|");
    tree()->expandAll();
    // Real keystrokes go to the widget with the focus, so the window has to be active first.
    QVERIFY(keytyping::showActive(m_widget));
    const QModelIndex stop = model().findChannel(QStringLiteral("K3"));
    keytyping::doubleClick(tree(), stop.siblingAtColumn(Column::CentralColumn));
    QVERIFY(keytyping::type(QStringLiteral("3.1")));
    QVERIFY(keytyping::press(Qt::Key_Return));

    // Waits, because the value may be taken over and formatted after the keystroke itself has been
    // handled.
    QTRY_COMPARE(text(stop, Column::CentralColumn), QStringLiteral("3.10"));
    QCOMPARE(background(stop, Column::CentralColumn).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(background(row(QStringLiteral("Levels")), 0).value<QColor>(), QColor(255, 0, 0));
}

/// A dialog over the list closes on Return's press; the release then reaches the list, which
/// did not see the press: it stays where it was and opens no editor.
void tst_ChannelWidget::returnsReleaseAfterADialogMovesNothing()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    tree()->expandAll();
    const QModelIndex start = row(QStringLiteral("Start level"));
    tree()->setCurrentIndex(start.siblingAtColumn(Column::CentralColumn));
    QVERIFY(keytyping::showActive(m_widget));
    tree()->setFocus();
    QDialog dialog(m_widget);
    auto *field = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(0, field->height());
    // The default button answers Return even while the focus is in the field, and it does so on
    // the press.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QVERIFY(keytyping::showActive(field));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    // Press and release are sent apart: the press closes the dialog, so the release below goes to
    // whatever has the focus then.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QVERIFY(keytyping::showActive(m_widget));
    // The list sees a release without the press before it. Acting on the release alone would move
    // the operator one row further without being asked.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(tree()->currentIndex().siblingAtColumn(0), start);
    const QModelIndex stop = row(QStringLiteral("Stop level"));
    QVERIFY(!tree()->isPersistentEditorOpen(stop.siblingAtColumn(Column::CentralColumn)));
    // Return typed in the list itself still moves on.
    QVERIFY(keytyping::press(Qt::Key_Return));
    QCOMPARE(tree()->currentIndex().siblingAtColumn(0), stop);
}

void tst_ChannelWidget::typedKeysLandInTheValuesTheListMovesTo()
{
    // The folder is entered before the main window is made, so that the window already starts
    // there.
    WorkingFolder folder;
    QVERIFY(folder.isEntered());
    MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
    linkToServer(window);
    // A failed check inside the helper leaves the helper alone, so the test has to look for the
    // failure itself and stop.
    if (QTest::currentTestFailed())
        return;
    // Declared after the window, so it is destroyed before the window and the client and store it
    // uses.
    const std::unique_ptr<ChannelWidget> widget(
        new ChannelWidget(&window.client(), &window.dataStore(), stationNumber, 0, &window));
    // Its own window, so that it takes the keyboard without the main window's frame.
    widget->setWindowFlag(Qt::Window);
    // The unique_ptr owns the widget; deleting itself on closing would destroy it twice.
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->buildChannelList(0, levelsList);
    auto *view = widget->findChild<QTreeView *>();
    view->expandAll();
    QVERIFY(keytyping::showActive(widget.get()));
    // Looks the cell up by the channel's tag at each use, so no index is kept across the list
    // answer that arrives in the middle of the typing.
    const auto central = [&widget](const char *tag) {
        return widget->model()
            .findChannel(QLatin1String(tag))
            .siblingAtColumn(Column::CentralColumn);
    };

    // What is typed replaces the old 1.70; Return then takes it over and opens the editor of K3.
    keytyping::doubleClick(view, central("K2"));
    QVERIFY(keytyping::type(QStringLiteral("2.5")));
    QVERIFY(keytyping::press(Qt::Key_Return));
    // The editor moved to the stop level; typed at once, the first key is not lost.
    QVERIFY(view->isPersistentEditorOpen(central("K3")));
    QVERIFY(keytyping::type(QStringLiteral("1.")));
    // A list answer asked for before comes during the typing and marks the row: the typing
    // stays.
    widget->buildChannelList(0, QByteArray(levelsList).replace("0.90", "0.95"));
    QVERIFY(keytyping::type(QStringLiteral("2")));
    auto *stopEditor = qobject_cast<QLineEdit *>(view->indexWidget(central("K3")));
    QVERIFY(stopEditor);
    // "1." was typed before the answer and "2" after it. The text 1.2 shows that the answer
    // neither emptied nor replaced the editor.
    QCOMPARE(stopEditor->text(), QStringLiteral("1.2"));
    QCOMPARE(central("K2").data().toString(), QStringLiteral("2.50"));

    // The stop level is still in its open editor at this moment; sending has to take it from there
    // first.
    QTest::mouseClick(widget->findChild<QPushButton *>(QStringLiteral("sendButton")),
                      Qt::LeftButton);

    QCOMPARE(central("K3").data().toString(), QStringLiteral("1.20"));
    QTRY_COMPARE(m_server->requests(107).size(), 1);
    // Two of the four channels were changed, and these two alone are in the frame, in list order
    // and with the decimals of their type.
    QCOMPARE(m_server->requests(107).first().frame,
             FrameWriter::frame(107, quint16(operatorId),
                                QStringList{QStringLiteral("K2|2.50"), QStringLiteral("K3|1.20")}));
}

void tst_ChannelWidget::aTypedWholeNumberIsAChangeWhateverItsSize()
{
    makeWidget();
    m_widget->buildChannelList(0, levelsList);
    QVERIFY(keytyping::showActive(m_widget));
    const QModelIndex count = model().findChannel(QStringLiteral("K4"));
    QCOMPARE(text(count, Column::CentralColumn), QStringLiteral("16777217"));

    keytyping::doubleClick(tree(), count.siblingAtColumn(Column::CentralColumn));
    // One less than the station's 16777217. In single precision both are 2^24, so a comparison
    // made that way would find nothing to send.
    QVERIFY(keytyping::type(QStringLiteral("16777216")));
    m_widget->sendSetpoints(true);

    // An empty list of messages rules out the one that says there are no changes.
    QCOMPARE(m_prompter->messages(), QStringList());
    // The log line holds the entries as tag|value, followed by the right and the station number.
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("sendSetpoint:K4|16777216,5,12")});
    QCOMPARE(background(count, Column::CentralColumn).value<QColor>(), QColor(255, 0, 0));
}

void tst_ChannelWidget::sendsChangedOrAllValuesThroughTheMainWindow()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);

    m_widget->sendSetpoints(true);
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("No changes to send")});

    const QModelIndex night = row(QStringLiteral("Night start"));
    setCentral(night, QStringLiteral("1:30"));
    // This row is not the current one when the values are sent; its change has to be found by
    // comparing and not by looking at the current row.
    setCentral(row(QStringLiteral("Mode")), QStringLiteral("0111"));
    tree()->setCurrentIndex(night);
    m_prompter->clear();
    m_widget->sendSetpoints(true);
    // The values go out in the server's form: 1:30 as 90 minutes and the pattern 0111 as 7. The
    // call reaches the host later, through the event loop, so the test waits for it.
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("sendSetpoint:T3|90;T4|7,5,12")});
    // The sent values are offered for storing at once.
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->questions().first().title, QStringLiteral("Save setpoints"));

    // The log is emptied so that the next comparison sees the second sending alone.
    m_log.clear();
    child<QRadioButton>("rbUpdateAll")->setChecked(true);
    m_widget->sendSetpoints(true);
    // The values nobody changed go as the station gave them, not as shown (cut, rounded).
    QTRY_COMPARE(
        m_log, QStringList{QStringLiteral("sendSetpoint:T1|1.5;T2|0.9;T3|90;T4|7;T5|abcdef,5,12")});
}

void tst_ChannelWidget::refusesValuesOutsideTheirChannel()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    child<QRadioButton>("rbUpdateAll")->setChecked(true);

    // The first value lies just above the maximum of 5; the second holds the "|" that separates
    // tag and value.
    for (const char *value : {"5.01", "a|b"}) {
        m_prompter->clear();
        setCentral(row(QStringLiteral("Start level")), QLatin1String(value));
        m_widget->sendSetpoints(true);
        QCOMPARE(m_prompter->messages().size(), 1);
        // The message has to name the channel, because all channels are checked and the operator
        // must know which one to correct.
        QVERIFY2(m_prompter->messages().first().contains(QStringLiteral("Start level")),
                 qPrintable(m_prompter->messages().first()));
    }
    QCoreApplication::processEvents(); // delivers a queued setpoint list, were there one
    QCOMPARE(m_log, QStringList());
}

void tst_ChannelWidget::typedValuesAreSentAsReadOrRefused_data()
{
    // A row with an empty "sent" column expects a refusal and gives part of its message; the
    // others expect the entry exactly as it leaves.
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");   // empty: refused
    QTest::addColumn<QString>("reason"); // of the refusal

    const QString number = QStringLiteral("is not a number");
    const QString flow = QStringLiteral("Flow");
    const QString none;
    // Typed decimals read as in every field, whatever the locale (the test runs in a comma
    // locale too).
    QTest::newRow("reads two ways")
        << flow << "1,500" << none << QStringLiteral("reads two ways, as 1.500 or as 1500");
    // In a typed value a comma may be the decimal sign. "1,5" has one reading, whereas "1,500"
    // above could also be a thousands group and is therefore refused.
    QTest::newRow("decimal comma") << flow << "1,5"
                                   << "T1|1.50" << none;
    // Mixing a point and a comma is not read as a grouped number, whatever it looks like.
    QTest::newRow("decimal comma and a point") << flow << "1.000,5" << none << number;
    QTest::newRow("above the channel")
        << flow << "1e30" << none << QStringLiteral("1e30 is outside 0 to 5000");
    QTest::newRow("decimal point") << flow << "1.5"
                                   << "T1|1.50" << none;
    // An exponent is read but not passed on: the entry holds the number written out with the
    // decimals of the type.
    QTest::newRow("exponent") << flow << "1e3"
                              << "T1|1000.00" << none;
    QTest::newRow("blanks around") << flow << " 7 "
                                   << "T1|7.00" << none;
    QTest::newRow("empty") << flow << "" << none << QStringLiteral("a value is needed");
    QTest::newRow("letters") << flow << "abc" << none << number;
    // Extra decimals are rounded to those of the channel without a message: 3.14159 leaves as
    // 3.14.
    QTest::newRow("more decimals than the channel") << flow << "3.14159"
                                                    << "T1|3.14" << none;
    QTest::newRow("text that fits") << "Code"
                                    << "abcd"
                                    << "T2|abcd" << none;
    // For text the maximum of 4 is a length, and the message says so instead of naming a range.
    QTest::newRow("text too long")
        << "Code"
        << "abcde" << none << QStringLiteral("it may hold at most 4 characters");
    // The setpoint list has no escape and travels as Latin-1.
    QTest::newRow("text with a separator")
        << "Code"
        << "a;b" << none << QStringLiteral("it may not hold \";\"");
    QTest::newRow("text with a bar")
        << "Code"
        << "a|b" << none << QStringLiteral("it may not hold \"|\"");
    QTest::newRow("text outside Latin-1")
        << "Code" << QString::fromUtf8("\xc5\x81\xc3\xb3\x64\xc5\xba") << none
        << QStringLiteral("only Latin-1 characters can");
    QTest::newRow("text with a line break")
        << "Code"
        << "a\nb" << none << QStringLiteral("line break");
}

void tst_ChannelWidget::typedValuesAreSentAsReadOrRefused()
{
    QFETCH(QString, channel);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, reason);
    makeWidget();
    // One number and one text channel. None of the typed values equals the values 10 and ab given
    // here, so each counts as a change and is examined.
    m_widget->buildChannelList(0, "x;0;1;3;;T1|Flow|10|2|m3/h|0|5000||;T2|Code|ab|C||0|4||");
    const QModelIndex edited = row(channel);
    setCentral(edited, typed);
    // Set after typing and not moved again, so the text is still as typed when sending begins.
    tree()->setCurrentIndex(edited);

    m_widget->sendSetpoints(true);

    if (sent.isEmpty()) {
        QCOMPARE(m_prompter->messages().size(), 1);
        const QString message = m_prompter->messages().first();
        QVERIFY2(message.contains(channel) && message.contains(reason), qPrintable(message));
        // A refused value stays in the cell unformatted, so that the operator can correct it.
        QCOMPARE(text(edited, Column::CentralColumn), typed);
        QCoreApplication::processEvents(); // delivers a queued setpoint list, were there one
        QCOMPARE(m_log, QStringList());
    } else {
        // The host double adds the channel right 5 and the station 12 to the entry; the column
        // holds the entry alone.
        QTRY_COMPARE(m_log, QStringList{QStringLiteral("sendSetpoint:%1,5,12").arg(sent)});
    }
}

void tst_ChannelWidget::sendsTheExactSetpointFrames()
{
    WorkingFolder folder;
    QVERIFY(folder.isEntered());
    // A real main window takes the place of the double here, so the test covers the way from the
    // widget to the bytes at the server.
    MainWindow window({QStringLiteral("Vistrel")}, MainWindow::LogOn::Later);
    linkToServer(window);
    if (QTest::currentTestFailed())
        return;
    auto *widget =
        new ChannelWidget(&window.client(), &window.dataStore(), stationNumber, 0, &window);
    widget->buildChannelList(0, sampleList);
    const QModelIndex night = widget->model().findChannel(QStringLiteral("T3"));
    widget->model().setData(night.siblingAtColumn(Column::CentralColumn), QStringLiteral("1:30"),
                            Qt::EditRole);

    widget->sendSetpoints(true);

    QTRY_COMPARE(m_server->requests(107).size(), 1);
    // Compares the complete frame: the request number, the user as a 16-bit number and one text
    // per changed channel.
    QCOMPARE(m_server->requests(107).first().frame,
             FrameWriter::frame(107, quint16(operatorId), QStringList{QStringLiteral("T3|90")}));
    // Deleted by hand before the window, its client and its store go out of scope.
    delete widget;
}

void tst_ChannelWidget::valuesLeftInEditorsGoOutMarkedAndTheServersValuesFollow()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    tree()->expandAll();
    const QModelIndex start = row(QStringLiteral("Start level"));
    const QModelIndex stop = row(QStringLiteral("Stop level"));
    tree()->setCurrentIndex(start.siblingAtColumn(Column::CentralColumn));
    m_widget->treeItemDoubleClicked(start.siblingAtColumn(Column::CentralColumn));
    QVERIFY(editorOf(start));
    // Setting the text commits nothing; the model still holds the old value until the editor is
    // read.
    editorOf(start)->setText(QStringLiteral("1.55"));
    // Typed at speed: the release of Return comes before the editor's own queued commit.
    QTest::keyClick(editorOf(start), Qt::Key_Return);
    QCOMPARE(tree()->currentIndex().siblingAtColumn(0), stop);
    QVERIFY(editorOf(stop));
    // The second value stays in its editor on purpose: no key and no change of row hands it over
    // before sending.
    editorOf(stop)->setText(QStringLiteral("0.85"));

    m_widget->sendSetpoints(true);

    // Both values are sent, one committed by Return and one read from the open editor.
    QTRY_COMPARE(m_log, QStringList{QStringLiteral("sendSetpoint:T1|1.55;T2|0.85,5,12")});
    QVERIFY(!editorOf(stop));
    const QColor red(255, 0, 0);
    // Sending does not touch the station column, so both rows stay marked until the station
    // reports the new values.
    for (const QModelIndex &sent : {start, stop})
        QCOMPARE(background(sent, Column::CentralColumn).value<QColor>(), red);
    // The list is asked for at once, and the server's values replace the old ones.
    flushRequests();
    // The first request came from creating the widget and is skipped; the second is the one that
    // sending makes by itself.
    QCOMPARE(requests(111).mid(1), QStringList{QStringLiteral("%1 12 $").arg(reference())});
    // Brings just the two changed channels and send state 1. The station column now equals the
    // central one, the marks go, and the waiting label appears.
    m_widget->buildChannelList(0, "x;1;1;3;T1|Start level|1.55|2|m|0|5|Levels|;"
                                  "T2|Stop level|0.85|2|m|0|5|Levels|");
    QCOMPARE(rows().mid(0, 3), (QStringList{QStringLiteral("Levels||||"),
                                            QStringLiteral("  Start level|m|1.55|1.55|"),
                                            QStringLiteral("  Stop level|m|0.85|0.85|")}));
    for (const QModelIndex &sent : {start, stop})
        QVERIFY(!background(sent, Column::CentralColumn).isValid());
    QVERIFY(!background(row(QStringLiteral("Levels")), 0).isValid());
    QVERIFY(!child<QLabel>("KanaalTRI")->isHidden());
    // No editor holds the list back any longer: it keeps being asked for.
    for (int tick = 0; tick < 10; ++tick)
        m_widget->updateStatusInfo();
    flushRequests();
    // One request from creating the widget, one after sending and one from the tenth tick. An
    // editor left open would have held back the last.
    QCOMPARE(requests(111).size(), 3);
}

void tst_ChannelWidget::aValueLeftInItsEditorIsStored()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    const QModelIndex night = row(QStringLiteral("Night start"));
    tree()->setCurrentIndex(night.siblingAtColumn(Column::CentralColumn));
    m_widget->treeItemDoubleClicked(night.siblingAtColumn(Column::CentralColumn));
    editorOf(night)->setText(QStringLiteral("1:30"));

    // The name is given in advance, since the question is asked and answered within the next call.
    m_prompter->answerText(QStringLiteral("Evening"));
    m_widget->opslaanSetpoints(true);
    flushRequests();

    // All channels are stored, changed or not, in the server's form: T3 as 90 minutes and T5
    // uncut.
    QCOMPARE(
        requests(115),
        QStringList{
            QStringLiteral("%1 12 Evening T1|1.5;T2|0.9;T3|90;T4|5;T5|abcdef").arg(reference())});
    QCOMPARE(text(night, Column::CentralColumn), QStringLiteral("01:30"));
    // Storing a list does not send it, so the value still differs from the station's 22:00 and
    // keeps its mark.
    QCOMPARE(background(night, Column::CentralColumn).value<QColor>(), QColor(255, 0, 0));
}

void tst_ChannelWidget::lineButtonsAndTickFollowTheLineState()
{
    makeWidget();
    // Puts a line state and a line request into the store as if the server had reported them. The
    // widget reads them at its next status update, which is therefore called at once.
    const auto setLine = [this](const char *state, const char *request) {
        m_store->processSubscription(QStringLiteral("COM.012.STAT"), QStringLiteral("L120015"),
                                     QLatin1String(state));
        m_store->processSubscription(QStringLiteral("COM.012.AVB"), QStringLiteral("L120012"),
                                     QLatin1String(request));
        m_widget->updateStatusInfo();
    };
    auto *connect = child<QPushButton>("belKnop");
    auto *disconnect = child<QPushButton>("verbreekKnop");
    auto *send = child<QPushButton>("sendButton");

    setLine("0", "0");
    QCOMPARE(child<QLabel>("Verbinding")->text(), QStringLiteral("Disconnected"));
    QVERIFY(connect->isEnabled());
    QVERIFY(!disconnect->isEnabled());
    // Without a line nothing can be sent, so the send button follows the line state as well.
    QVERIFY(!send->isEnabled());
    // There is no line to break, so this call leaves no entry in the log; the connect call after
    // it does.
    m_widget->VerbreekKnop(true);
    m_widget->BelKnop(true);

    setLine("2", "1");
    QCOMPARE(child<QLabel>("Verbinding")->text(), QStringLiteral("Updating"));
    QVERIFY(!connect->isEnabled());
    QVERIFY(disconnect->isEnabled());
    QVERIFY(send->isEnabled());
    // With a line already up it is the other way round: connecting does nothing and disconnecting
    // writes a 0.
    m_widget->BelKnop(true);
    m_widget->VerbreekKnop(true);

    setLine("99", "0");
    QCOMPARE(child<QLabel>("Verbinding")->text(), QStringLiteral("Connected (passive)"));
    QVERIFY(!disconnect->isEnabled());
    // A passive connection cannot be broken from here, but connecting is still accepted.
    m_widget->BelKnop(true);

    // Five calls leave three entries: connect at state 0, disconnect at state 2, connect at state
    // 99. Each carries the connection right 13 and not the channel right.
    QCOMPARE(m_log, (QStringList{QStringLiteral("sendSetpoint:L120012,1,,,,13,12"),
                                 QStringLiteral("sendSetpoint:L120012,0,,,,13,12"),
                                 QStringLiteral("sendSetpoint:L120012,1,,,,13,12")}));
}

void tst_ChannelWidget::refreshesEveryTenTicksWhileNothingIsEdited()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    for (int tick = 0; tick < 9; ++tick)
        m_widget->updateStatusInfo();
    flushRequests();
    // Nine ticks are one short of a refresh, so the request from creating the widget is still the
    // sole one.
    QCOMPARE(requests(111).size(), 1);

    m_widget->updateStatusInfo();
    flushRequests();
    QCOMPARE(requests(111).last(), QStringLiteral("%1 12 $").arg(reference()));

    // An open editor stops the refreshing, so that no answer comes in the middle of typing.
    m_widget->treeItemDoubleClicked(
        row(QStringLiteral("Mode")).siblingAtColumn(Column::CentralColumn));
    // Twenty ticks would be two refreshes; the count stays at 2 while the editor is open.
    for (int tick = 0; tick < 20; ++tick)
        m_widget->updateStatusInfo();
    flushRequests();
    QCOMPARE(requests(111).size(), 2);
}

void tst_ChannelWidget::closingTellsTheServerOnce_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("connectHere");
    QTest::addColumn<int>("answer");
    // The second number of the option tells whether the line is to be broken: 1 breaks it, 0 keeps
    // it.
    QTest::addColumn<QString>("option");
    QTest::newRow("closed") << true << false << 0 << "1;0;";
    QTest::newRow("connected here, disconnect") << true << true << int(QMessageBox::Yes) << "1;1;";
    QTest::newRow("connected here, keep") << true << true << int(QMessageBox::No) << "1;0;";
    // Nobody can be asked while the widget is being destroyed, so a line that was connected here
    // is broken.
    QTest::newRow("destroyed without closing") << false << true << 0 << "1;1;";
}

void tst_ChannelWidget::closingTellsTheServerOnce()
{
    QFETCH(bool, close);
    QFETCH(bool, connectHere);
    QFETCH(int, answer);
    QFETCH(QString, option);
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    if (connectHere)
        m_widget->BelKnop(true);
    // Built before the widget goes, since its reference can no longer be asked for afterwards.
    const QString closing = QStringLiteral("%1 12 ").arg(reference()) + option;

    m_prompter->answerDialog(answer);
    if (close)
        m_widget->close();
    else
        delete m_widget;
    // Closing deletes the widget through the event loop, so the test waits for the pointer to turn
    // null.
    QTRY_VERIFY(!m_widget);
    flushRequests();

    // Closing and the destruction that follows could both report; the list must hold exactly one
    // closing request.
    QCOMPARE(requests(111).mid(1), QStringList{closing});
    // A question comes just when the widget is closed and the line was connected from here.
    QCOMPARE(m_prompter->messages().size(), close && connectHere ? 1 : 0);
}

void tst_ChannelWidget::closingWithValuesNotSentAsks_data()
{
    QTest::addColumn<QString>("how"); // how the value was left
    QTest::addColumn<int>("answer");  // to the question, if one comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("typed, kept") << s("typed") << int(QMessageBox::No) << true << false;
    QTest::newRow("typed, dropped") << s("typed") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("still in its editor, kept")
        << s("editor") << int(QMessageBox::No) << true << false;
    QTest::newRow("taken over, kept") << s("taken over") << int(QMessageBox::No) << true << false;
    // The answer 0 is a filler: no question is expected, since 1.5 equals what the station has.
    QTest::newRow("typed back to the station's") << s("typed back") << 0 << false << true;
    // After sending, the station column still holds the old value and the row is still marked, yet
    // closing does not ask. What counts is whether the value went out, not the mark.
    QTest::newRow("sent") << s("sent") << 0 << false << true;
}

/// Values typed and not sent are not dropped without a word: closing asks, as the validation
/// window does before it reloads.
void tst_ChannelWidget::closingWithValuesNotSentAsks()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    tree()->expandAll();
    const QModelIndex start = row(QStringLiteral("Start level"));
    // The value is brought in by keyboard, from a stored list or through the model, because
    // closing has to notice each of these ways.
    if (how == s("editor")) {
        QVERIFY(keytyping::showActive(m_widget));
        keytyping::doubleClick(tree(), start.siblingAtColumn(Column::CentralColumn));
        QVERIFY(keytyping::type(QStringLiteral("2")));
    } else if (how == s("taken over")) {
        model().setStoredValues(QStringLiteral("T1|2.5"));
        model().takeOver(start);
    } else {
        setCentral(start, how == s("typed back") ? QStringLiteral("1.5") : QStringLiteral("2"));
    }
    if (how == s("sent")) {
        m_widget->sendSetpoints(true);
        // The values reach the host through the event loop; closing before that would test another
        // situation.
        QTRY_COMPARE(m_log.size(), 1);
    }
    // Sending asks about storing, so the record is emptied to count the question from closing
    // alone.
    m_prompter->clear();

    m_prompter->answerDialog(answer);
    m_widget->close();

    QCOMPARE(m_prompter->messages().size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(m_prompter->messages().first().contains(s("not sent")),
                 qPrintable(m_prompter->messages().first()));
    // When the operator keeps the values, the widget must stay and must not have told the server
    // that it closes.
    if (!closes) {
        // Gives queued work a chance to run, so that the widget is not found alive merely because
        // its deletion was still waiting.
        QCoreApplication::processEvents();
        QVERIFY(m_widget);
        flushRequests();
        QCOMPARE(requests(111).size(), 1); // the first request only: no closing request
        return;
    }
    QTRY_VERIFY(!m_widget);
}

void tst_ChannelWidget::storedListsFillColumnFour()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    auto *lists = child<QComboBox>("kanaalLijsten");

    // Choosing an entry asks the server for that list by name; the values arrive in a separate
    // answer.
    lists->setCurrentIndex(1);
    flushRequests();
    QCOMPARE(requests(114), QStringList{QStringLiteral("%1 12 Weekly").arg(reference())});

    // The tag T9 is not in this list and "junk" has no value; both are passed over without
    // disturbing the others.
    m_widget->loadStoredChannelList(12, QStringLiteral("Weekly"), -1,
                                    fake::packed("T1|2;T3|90;T4|10;T9|1;junk", -1));
    QCOMPARE(model().headerData(Column::StoredColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Weekly"));
    // Stored values are formatted by the type of their channel: 2 becomes 2.00, 90 becomes 01:30
    // and the digits "10" become 0010. Channels that the stored list lacks stay empty.
    QCOMPARE(
        rows(),
        (QStringList{QStringLiteral("Levels||||"), QStringLiteral("  Start level|m|1.50|1.50|2.00"),
                     QStringLiteral("  Stop level|m|0.90|0.90|"), QStringLiteral("Times||||"),
                     QStringLiteral("  Night start||22:00|22:00|01:30"),
                     QStringLiteral("  Mode||0101|0101|0010"), QStringLiteral("Label||abc|abc|")}));

    // Another station's list is not this one's.
    m_widget->loadStoredChannelList(13, QStringLiteral("Other"), 0, "T1|4");
    QCOMPARE(text(row(QStringLiteral("Start level")), 4), QStringLiteral("2.00"));

    // An answer without data puts "-" in the channel cells in place of the earlier list, while the
    // group rows stay empty.
    m_widget->loadStoredChannelList(12, QStringLiteral("Night"), 0, "no DATA");
    QCOMPARE(text(row(QStringLiteral("Start level")), 4), QStringLiteral("-"));
    QCOMPARE(text(row(QStringLiteral("Times")), 4), QString());

    // The empty entry clears the column and its header.
    lists->setCurrentIndex(0);
    QCOMPARE(text(row(QStringLiteral("Start level")), 4), QString());
    QCOMPARE(model().headerData(Column::StoredColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QString());
}

void tst_ChannelWidget::takesStoredValuesOver()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    // Before a list is shown there is nothing to take over.
    m_widget->mousePressItemInTree(
        row(QStringLiteral("Mode")).siblingAtColumn(Column::StoredColumn));
    // No menu may exist yet, which also makes sure that the one found below belongs to the second
    // press.
    QVERIFY(!m_widget->findChild<QMenu *>());

    m_widget->loadStoredChannelList(12, QStringLiteral("Weekly"), 0, "T1|2;T4|5");
    m_widget->mousePressItemInTree(
        row(QStringLiteral("Start level")).siblingAtColumn(Column::StoredColumn));
    auto *menu = m_widget->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 3);
    // The first action takes over the single row that was pressed; the stop level below keeps its
    // value.
    menu->actions().at(0)->trigger();
    QCOMPARE(text(row(QStringLiteral("Start level")), 3), QStringLiteral("2.00"));
    QCOMPARE(background(row(QStringLiteral("Start level")), 3).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(text(row(QStringLiteral("Stop level")), 3), QStringLiteral("0.90"));
    menu->close();
    // The closed menu is removed through the event loop; the wait checks that menus do not pile up
    // in the widget.
    QTRY_VERIFY(!m_widget->findChild<QMenu *>());

    // Takes the whole stored list over at once, including the rows for which it has no value.
    m_widget->overnemenGeladenLijst();
    // A row the list lacks takes over the empty value; an equal one stays plain.
    QCOMPARE(text(row(QStringLiteral("Stop level")), 3), QString());
    QCOMPARE(background(row(QStringLiteral("Stop level")), 3).value<QColor>(), QColor(255, 0, 0));
    // The stored 5 equals the station's value, so taking it over makes no difference to mark.
    QVERIFY(!background(row(QStringLiteral("Mode")), 3).isValid());
    flushRequests();
    // Taking over a whole list also asks for the station's values anew.
    QCOMPARE(requests(111).last(), QStringLiteral("%1 12 $").arg(reference()));
}

void tst_ChannelWidget::storesTheCentralValuesUnderAName()
{
    makeWidget();
    m_widget->buildChannelList(0, sampleList);
    // 30:00 is 1800 minutes and is stored as 1440, the end of the day, just as it would be sent.
    setCentral(row(QStringLiteral("Night start")), QStringLiteral("30:00"));
    const QString text = QStringLiteral("T1|1.5;T2|0.9;T3|1440;T4|5;T5|abcdef");

    // No answer was set, which counts as cancelling the question for the name.
    m_widget->opslaanSetpoints(true);
    QCOMPARE(m_prompter->questions().first().text, QStringLiteral("Filename"));
    // Cancelled: nothing stored.

    m_prompter->answerText(QStringLiteral("weekly"));
    // "weekly" differs from the existing "Weekly" by case, so it is stored without asking.
    m_widget->opslaanSetpoints(true);
    m_prompter->answerText(QStringLiteral("Weekly"));
    m_prompter->answerDialog(QMessageBox::Yes);
    // This name exists exactly, so the replacement has to be confirmed first; the answer is set
    // together with the name.
    m_widget->opslaanSetpoints(true);
    m_prompter->answerText(QStringLiteral("Bad;name"));
    // A ";" would split the name when the lists are read, so it is refused before anything is
    // sent.
    m_widget->opslaanSetpoints(true);
    m_prompter->answerText(QStringLiteral("Zomer \u0141"));
    m_widget->opslaanSetpoints(true);
    flushRequests();

    const QString prefix = QStringLiteral("%1 12 ").arg(reference());
    // Of the five attempts two reach the server; the cancelled one and the two refused names leave
    // no request.
    QCOMPARE(requests(115), (QStringList{prefix + QStringLiteral("weekly ") + text,
                                         prefix + QStringLiteral("Weekly ") + text}));
    // One question about replacing and two refusals. The successful first storing and the
    // cancelled one leave no message.
    QCOMPARE(
        m_prompter->messages(),
        (QStringList{QStringLiteral("File already exists. Do you want to replace it?"),
                     QStringLiteral("Filename: it may not hold \";\"\nThe list was not stored."),
                     QStringLiteral("Filename: the character \"\u0141\" cannot be sent (only "
                                    "Latin-1 characters can)\nThe list was not stored.")}));
    // A name that differs only in case is a new entry.
    auto *lists = child<QComboBox>("kanaalLijsten");
    // The empty entry, Weekly, Night and the new weekly make four; replacing Weekly added none.
    QCOMPARE(lists->count(), 4);
    QCOMPARE(lists->itemText(3), QStringLiteral("weekly"));
}

void tst_ChannelWidget::asksForTheDefaultValues()
{
    // Logs on with a higher level before the widget is made, so that the widget finds it from the
    // start.
    logOn({{channelRight, write}}, 9);
    makeWidget();
    // The header names no stored lists, so the stored column starts hidden and its later
    // appearance comes from the request for default values.
    m_widget->buildChannelList(0, "x;0;1;3;T1|Start level|1.5|2|m|0|5|Levels|");
    QVERIFY(tree()->isColumnHidden(Column::StoredColumn));
    QVERIFY(!child<QPushButton>("pbDefaultChannels")->isHidden());

    // The first request is declined and must not reach the server; the comparison below finds just
    // the second one.
    m_prompter->answerDialog(QMessageBox::No);
    m_widget->requestDefaultChannels();
    m_prompter->answerDialog(QMessageBox::Yes);
    m_widget->requestDefaultChannels();
    flushRequests();

    QCOMPARE(requests(238), QStringList{QStringLiteral("%1 12 Default values").arg(reference())});
    // The default values will arrive in the stored column, so it is shown although there are no
    // stored lists.
    QVERIFY(!tree()->isColumnHidden(Column::StoredColumn));
}

void tst_ChannelWidget::printsEveryChannelOnceUnderItsGroup()
{
    makeWidget();
    // Large enough to need several pages: 3 * 51 rows for the groups with their channels and 2
    // empty rows between them make 155.
    constexpr int groups = 3;
    constexpr int perGroup = 50;
    QStringList records{QStringLiteral("x;0;1;3;Weekly")};
    for (int group = 1; group <= groups; ++group) {
        for (int channel = 1; channel <= perGroup; ++channel)
            records << QStringLiteral("T%1_%2|Channel %1.%2|%2|0|m|0|100|Group %1|")
                           .arg(group)
                           .arg(channel);
    }
    // The names and the header are plain ASCII, so turning the text into Latin-1 loses nothing.
    m_widget->buildChannelList(0, records.join(QLatin1Char(';')).toLatin1());
    tree()->expandAll();
    // Groups, their channels and an empty row between two groups.
    constexpr int printedRows = groups * (perGroup + 1) + groups - 1;

    int pages = 0;
    int rowsPerPage = 0;
    QStringList texts;
    // The function runs in place of the operator while the preview is open. What the checks need
    // is copied out, since the dialog may be gone once print() returns.
    m_prompter->answerDialog([&](QDialog &dialog) {
        // Relies on the preview being the one dialog that print() opens; another dialog here would
        // make the cast wrong.
        auto &preview = static_cast<TDPreviewDialog &>(dialog);
        pages = preview.pageCount();
        rowsPerPage = preview.rowsPerPage();
        // The printed texts are read from the items of the preview's scene; lines and other shapes
        // are skipped by the cast.
        for (const QGraphicsItem *item : preview.findChild<QGraphicsView *>()->scene()->items()) {
            if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
                texts << text->toPlainText();
        }
        return 0;
    });
    m_widget->print();

    // Must come before the next line, which divides by this number.
    QVERIFY(rowsPerPage > 0);
    // Rounds up to whole pages: with 50 rows per page, 155 rows give (155 + 49) / 50 = 4.
    QCOMPARE(pages, (printedRows + rowsPerPage - 1) / rowsPerPage);
    // With a single page the test would say nothing about breaking the list over pages.
    QVERIFY(pages > 1);
    QVERIFY(texts.contains(QStringLiteral("Channellist - Gemaal West")));
    QVERIFY(texts.contains(QStringLiteral("Group 1")));
    QVERIFY(texts.contains(QStringLiteral("Channel 1.1")));
    // Counts whole texts, so "Channel 1.10" is not taken for "Channel 1.1". A second hit would
    // mean that a row was printed twice.
    QCOMPARE(texts.count(QStringLiteral("Channel 1.1")), 1);
}

// Widgets need a full application object, unlike the value tests that run without a GUI.
QTEST_MAIN(tst_ChannelWidget)
#include "tst_channelwidget.moc"
