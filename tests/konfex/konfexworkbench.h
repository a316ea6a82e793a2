// Copyright (c) Vistrel developers
#pragma once
#include "shell/konfex.h"

#include "core/inifile.h"
#include "data/userrecord.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include "fakeserver.h"

#include <QDir>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

/// Where a test of the configuration program's main window runs: a temporary folder made the
/// current one (the program reads konfex.ini there) and a fake server listening. The previous
/// current folder comes back when the bench goes.
struct KonfexWorkBench
{
    KonfexWorkBench()
    {
        QDir::setCurrent(folder.path());
        listening = server.listen();
    }
    ~KonfexWorkBench() { QDir::setCurrent(previousFolder); }
    KonfexWorkBench(const KonfexWorkBench &) = delete;
    KonfexWorkBench &operator=(const KonfexWorkBench &) = delete;

    /// Writes konfex.ini into the current folder, pointing at the server, with `more` keys.
    bool writeIni(const QList<QPair<QString, QVariant>> &more = {}) const
    {
        IniFile ini(QStringLiteral("konfex.ini"));
        ini.setValue(QStringLiteral("TCPIPPort"), server.port());
        ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
        for (const auto &key : more)
            ini.setValue(key.first, key.second);
        return ini.save();
    }

    /// The user record of an administrator (level 2, account type 1) with the privileges
    /// (id -> level), as answer 101 carries it.
    static QString administrator(quint16 id, const QMap<int, int> &privileges)
    {
        konfex::UserRecord user;
        user.setName(QStringLiteral("admin"));
        user.setId(id);
        user.setUserLevel(2);
        user.setAccountType(1);
        for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
            user.setPrivilege(it.key(), it.value());
        return user.toString();
    }

    /// Scripts the server's answer to the log-on request: 101 with the user record.
    void expectLogOn(const QString &userRecord)
    {
        server.expect(101, [userRecord](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(
                101, request.reader().readInt16(), userRecord,
                QStringLiteral("Release 7.2.1"), QString())};
        });
    }

    /// Logs the window on as the administrator; the server answers from its script.
    static void logInAsAdministrator(Konfex &window)
    {
        window.setLoginRunner([](Konfex &, QString *name, QString *password) {
            *name = QStringLiteral("admin");
            *password = QStringLiteral("admin");
            return true;
        });
        window.logInLogOut();
    }

    /// The whole log-on with the user record: answer 101, then the main area (132) and the
    /// tree (124) asked for; false unless the server had all of it and the window holds a level.
    bool logOn(Konfex &window, const QString &userRecord)
    {
        expectLogOn(userRecord);
        server.expect(132).expect(124);
        logInAsAdministrator(window);
        return QTest::qWaitFor([this] { return server.isScriptDone(); }) &&
               window.dataStore().userLevel() > 0;
    }

    /// The window reference that the first request of the number carried.
    qint16 referenceOf(quint16 number) const
    {
        return server.requests(number).first().reader().readInt16();
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir folder;
    fake::FakeServer server;
    bool listening = false;
};

/// What a test class of the main window's parts keeps: a fresh bench for each test function, its
/// server, and the reference of the main window's requests once logged on.
class KonfexBenchTest
{
protected:
    /// Called from init(): a new bench with its server listening.
    void startBench()
    {
        m_bench = std::make_unique<KonfexWorkBench>();
        QVERIFY(m_bench->listening);
        m_server = &m_bench->server;
    }
    /// Called from cleanup().
    void endBench()
    {
        m_server = nullptr;
        m_bench.reset();
    }
    /// Logs the window on with the user record and notes the main window's reference.
    bool logOnAs(Konfex &window, const QString &userRecord)
    {
        if (!m_bench->logOn(window, userRecord))
            return false;
        m_mainRef = m_bench->referenceOf(101);
        return true;
    }

    std::unique_ptr<KonfexWorkBench> m_bench;
    fake::FakeServer *m_server = nullptr;
    qint16 m_mainRef = 0;
};
