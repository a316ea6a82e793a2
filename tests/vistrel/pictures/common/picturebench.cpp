// Copyright (c) Vistrel developers
#include "picturebench.h"

#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QStandardPaths>

using fake::ReceivedRequest;
using wire::FrameWriter;

// Builds the test fixture in two steps: the constructor makes the host, store and server
// unconnected, and start() joins them through a client link and scripts the replies to
// subscriptions and releases. File requests get their script separately, from answerFiles(). After
// a test has acted, sync() lets the server catch up, and pictureExchangeOf() turns the recorded
// requests into short texts to compare.
PictureBench::PictureBench()
{
    // Before the store: it finds its cache folder in the test's standard paths.
    QStandardPaths::setTestModeEnabled(true);
    host = std::make_unique<MainWindowDouble>(&log);
    store = std::make_unique<DBMemory>();
    server = std::make_unique<fake::FakeServer>();
    store->clearCache();
}

// Left to themselves the members would go in reverse order of declaration, the host last, and the
// client would outlive the store it points to.
PictureBench::~PictureBench()
{
    // The windows and the link go with the host, before the server and the store.
    host.reset();
    // The host owned the client and has deleted it, so the pointer is cleared, not deleted.
    client = nullptr;
    server.reset();
    store.reset();
}

QWidget *PictureBench::hostWindow() const
{
    return host.get();
}

bool PictureBench::start()
{
    if (!server->listen())
        return false;
    // The host is the parent, so the client is freed with it even when connecting fails below.
    client = new TcpClient(store.get(), host.get());
    if (!displaylinkbench::connectLink(client, *server))
        return false;
    server->respondTo(104, [this](const ReceivedRequest &request) {
        // The flag is read at each request, so a test can switch it after start().
        if (!answerSubscriptions)
            return QList<QByteArray>();
        QStringList answer;
        const QStringList tags = request.reader().readStringList();
        // Tag "A" becomes "A|R.A|1.5": name, reference, value.
        for (const QString &tag : tags)
            answer.append(tag + QStringLiteral("|R.") + tag + QStringLiteral("|1.5"));
        return QList<QByteArray>{FrameWriter::frame(104, answer)};
    });
    server->respondTo(113, [](const ReceivedRequest &) { return QList<QByteArray>(); });
    return true;
}

void PictureBench::answerFiles(const QString &pictureSuffix, const QByteArray &picture,
                               const QMap<QString, QByteArray> &parts)
{
    // The handler runs after this function has returned, so it captures copies of the arguments.
    server->respondTo(103, [pictureSuffix, picture, parts](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // Skipped, but it must be read to reach the name behind it.
        reader.readInt16();
        const QString name = reader.readString();
        // With suffix ".SVG", "pump.svg" gets the picture, while "logo.bmp" is looked up as
        // "LOGO.BMP"; keys of `parts` must therefore be in upper case.
        const QByteArray bytes = name.endsWith(pictureSuffix, Qt::CaseInsensitive)
                                     ? picture
                                     : parts.value(name.toUpper());
        return QList<QByteArray>{FrameWriter::frame(103, reference, qint16(0), name, bytes)};
    });
    server->respondTo(105, [](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(105, request.reader().readInt16())};
    });
}

void PictureBench::addStation7(const QString &name, int referenceNumber, bool withStatusTag)
{
    StationEntry station;
    station.setNumber(QStringLiteral("7"));
    if (referenceNumber > 0)
        station.setReferenceNumber(referenceNumber);
    station.setName(name);
    if (withStatusTag)
        station.setFieldTag(QStringLiteral("COMSTAT"), QStringLiteral("COM.007.STAT"));
    store->setStation(QStringLiteral("7"), station);
}

// Needs start() first: until then the client is null.
bool PictureBench::sync()
{
    return displaylinkbench::sync(client, *server);
}

QStringList pictureExchangeOf(const QList<ReceivedRequest> &requests)
{
    QStringList exchange;
    for (const ReceivedRequest &request : requests) {
        wire::FrameReader reader = request.reader();
        switch (request.number) {
        case 103:
            reader.readInt16();
            reader.readInt16();
            exchange.append(QStringLiteral("103 ") + reader.readString());
            break;
        case 105:
            exchange.append(QStringLiteral("105"));
            break;
        case 104:
        case 113:
            exchange.append(QString::number(request.number) + QLatin1Char(' ') +
                            reader.readStringList().join(QLatin1Char(';')));
            break;
        // Other request numbers are left out, so they do not disturb a comparison.
        default:
            break;
        }
    }
    return exchange;
}
