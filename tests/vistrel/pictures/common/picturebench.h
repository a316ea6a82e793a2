// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "fakeserver.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class DBMemory;
class MainWindowDouble;
class QWidget;
class TcpClient;

/// What the picture windows' tests open pictures on, in the standard paths of tests: a main
/// window double, a store with an empty file cache and a link to a scripted server that answers
/// subscriptions (104) with the value 1.5 under the reference "R.<tag>" and takes releases (113) in
/// silence.
class PictureBench
{
public:
    PictureBench();
    ~PictureBench();

    /// Connects the link; false when it does not connect in time.
    bool start();
    /// Answers the file requests (103): a name ending in `pictureSuffix` (any case) with the
    /// picture, every other name with its part (by the name in upper case; empty when none),
    /// and the end marker (105).
    void answerFiles(const QString &pictureSuffix, const QByteArray &picture,
                     const QMap<QString, QByteArray> &parts);
    /// Waits until the server has every request sent so far.
    bool sync();
    /// Puts station 7 into the store under the name, with the reference number when it is above
    /// 0 and with its communication status tag ("COM.007.STAT") when asked.
    void addStation7(const QString &name, int referenceNumber, bool withStatusTag);
    /// Opens a picture window of the type as the main window does: on the link and the store,
    /// under widget reference -1, in a tab of `owner` (the host when null).
    template<typename Window>
    Window *open(const QString &picture, QWidget *owner = nullptr)
    {
        return new Window(client, store.get(), -1, picture, true, owner ? owner : hostWindow(), 0);
    }
    QWidget *hostWindow() const;

    CallLog log;
    std::unique_ptr<MainWindowDouble> host;
    std::unique_ptr<DBMemory> store;
    std::unique_ptr<fake::FakeServer> server;
    TcpClient *client = nullptr; ///< a child of the host
    /// Whether subscriptions are answered; off, the window shows the cached values alone.
    bool answerSubscriptions = true;
};

/// What a picture window's test keeps: a bench made anew for each test function.
class PictureBenchTest
{
protected:
    /// Makes and connects the bench and puts station 7 into its store (see addStation7); false
    /// when the link does not connect.
    bool startBench(const QString &stationName, int referenceNumber, bool withStatusTag)
    {
        m_bench = std::make_unique<PictureBench>();
        if (!m_bench->start())
            return false;
        m_bench->addStation7(stationName, referenceNumber, withStatusTag);
        return true;
    }

    std::unique_ptr<PictureBench> m_bench;
};

/// "103 NAME", "105", "104 a;b", "113 r" for each request of a picture's exchange.
QStringList pictureExchangeOf(const QList<fake::ReceivedRequest> &requests);
