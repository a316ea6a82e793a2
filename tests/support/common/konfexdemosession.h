// Copyright (c) Vistrel developers
#pragma once
#include "shell/konfex.h"
#include "shell/treeviewhandler.h"

#include "core/inifile.h"

#include "demoserver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

/// The configuration program logged on as the demo administrator to a demo server, in a
/// temporary working folder that it leaves again. Tests that link konfex_shell and demo_server
/// use it.
class KonfexDemoSession
{
public:
    /// A server in XML configuration mode answers with station configurations.
    enum class ServerKind { Plain, XmlConfigurations };

    explicit KonfexDemoSession(ServerKind kind = ServerKind::Plain,
                               std::optional<int> compression = std::nullopt)
        : m_previous(QDir::currentPath())
        , m_compression(compression)
    {
        QDir::setCurrent(m_folder.path());
        server.setConfigurationProgram(true);
        server.setDllKind(kind == ServerKind::XmlConfigurations);
    }
    ~KonfexDemoSession()
    {
        window.reset();
        QDir::setCurrent(m_previous);
    }

    /// Starts the server and logs on; false when either fails.
    bool logOn()
    {
        if (!server.listen(0))
            return false;
        IniFile ini(QStringLiteral("konfex.ini"));
        ini.setValue(QStringLiteral("TCPIPPort"), server.port());
        ini.setValue(QStringLiteral("TCPIPAddress"), QStringLiteral("127.0.0.1"));
        if (m_compression)
            ini.setValue(QStringLiteral("Compressie"), *m_compression);
        if (!ini.save())
            return false;
        window = std::make_unique<Konfex>();
        window->setLoginRunner([](Konfex &, QString *name, QString *password) {
            *name = QStringLiteral("admin");
            *password = QStringLiteral("admin");
            return true;
        });
        window->logInLogOut();
        return QTest::qWaitFor([this] { return window->treeViewHandler()->stationItem(4); });
    }

    /// Under scripts/konfex-screenshot: the file to save, else empty.
    static QString screenshotFile() { return qEnvironmentVariable("KONFEX_SCREENSHOT"); }

    DemoServer server;
    std::unique_ptr<Konfex> window;

private:
    QTemporaryDir m_folder;
    QString m_previous;
    std::optional<int> m_compression;
};
