// Copyright (c) Vistrel developers
#include "pictureareabench.h"

#include "../../shell/workingfolder.h"
#include "accesslevels.h"
#include "data/dbmemory.h"
#include "data/userrecord.h"
#include "shell/modulefactory.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QDialog>
#include <QStandardPaths>
#include <QTest>

using fake::ReceivedRequest;
using wire::FrameWriter;

PictureAreaBench::PictureAreaBench() = default;

PictureAreaBench::~PictureAreaBench()
{
    stop();
}

// The window goes first because its client is connected to the server. Resetting an empty pointer
// does nothing, so this may run after a start() that failed halfway, and again from the
// destructor.
void PictureAreaBench::stop()
{
    window.reset();
    server.reset();
    prompter.reset();
    folder.reset();
}

// Call it after start(), which makes the window and empties the cache. The part from the # on is
// dropped and the rest put in capitals: "st12.svg#pump" is stored under "ST12.SVG".
void PictureAreaBench::cachePicture(const QString &name, const QByteArray &picture)
{
    const QString file = name.section(QLatin1Char('#'), 0, 0).toUpper();
    window->dataStore().writeCachedFile(file, true, picture);
}

bool PictureAreaBench::start(const std::function<void(MainWindow &)> &registerArea)
{
    // Set before the window exists, so that the standard paths it may ask for are Qt's test
    // locations, not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    folder = std::make_unique<WorkingFolder>();
    if (!folder->isEntered())
        return false;
    prompter = std::make_unique<ScriptedPrompter>();
    server = std::make_unique<fake::FakeServer>();
    if (!server->listen())
        return false;
    for (const quint16 number : {quint16(107), quint16(113)})
        server->respondTo(number, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    // Each tag gets a server reference, which setpoints carry.
    server->respondTo(104, [](const ReceivedRequest &request) {
        // A tag ST1.LEVEL is answered with "ST1.LEVEL|R.ST1.LEVEL|0".
        QStringList answer;
        const QStringList tags = request.reader().readStringList();
        for (const QString &tag : tags)
            answer.append(tag + QStringLiteral("|R.") + tag + QStringLiteral("|0"));
        return QList<QByteArray>{FrameWriter::frame(104, answer)};
    });
    window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                          MainWindow::LogOn::Later);
    registerArea(*window);
    window->dataStore().clearCache();
    window->client().connectToServer(QStringLiteral("127.0.0.1"), server->port());
    if (!QTest::qWaitFor([this] { return server->connectionCount() == 1; }))
        return false;
    StationEntry station;
    station.setNumber(QStringLiteral("7"));
    station.setName(QStringLiteral("Pompkelder"));
    window->dataStore().setStation(QStringLiteral("7"), station);
    UserRecord &user = window->dataStore().user();
    user.setId(userId);
    user.setName(QStringLiteral("operator"));
    user.setUserLevel(2);
    // The 7 matches the station set above.
    user.setPrivilege(7, accesslevel::write);
    return true;
}

QList<QList<int>> PictureAreaBench::activeAlarmsOnF5(QWidget *plain, QWidget *station)
{
    // Shared with the factory below, which stays registered after this method returns and must not
    // refer to a dead list.
    const auto asked = std::make_shared<QList<int>>();
    window->modules().add(StationDialog::ActiveAlarms, [asked](MainWindow &, int number) {
        asked->append(number);
        return std::make_unique<QDialog>();
    });
    QList<QList<int>> afterEach;
    for (QWidget *picture : {plain, station}) {
        QTest::keyClick(picture, Qt::Key_F5);
        // Copies the list as it stands after this key press, so the entries are cumulative: no
        // request from the first picture and station 7 from the second give {{}, {7}}.
        afterEach.append(*asked);
    }
    return afterEach;
}
