// Copyright (c) Vistrel developers
#pragma once
#include "core/inifile.h"
#include "fakeserver.h"

#include <QDir>
#include <QPair>
#include <QTemporaryDir>
#include <QVariant>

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

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir folder;
    fake::FakeServer server;
    bool listening = false;
};
