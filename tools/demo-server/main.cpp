// Copyright (c) Vistrel developers
// The demo server: a stand-in for the server on this machine, for trying the operator display.
#include "demoserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Reads the command line, sets up the demo server and runs it until the event loop ends. The
// server kind and the configuration rights are set before listen(), so they are in place when the
// first client connects. A bad port or server kind ends the program with 2, a failure to listen
// with 1.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a small sample water network to the operator display on "
                       "127.0.0.1. The demo users are listed in the README."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("Port to listen on (default %1).").arg(DemoServer::defaultPort),
        QStringLiteral("port"), QString::number(DemoServer::defaultPort));
    parser.addOption(portOption);
    const QCommandLineOption dllOption(
        QStringLiteral("dll"),
        QStringLiteral("Log on as the server kind with the expected-value rules and the duty "
                       "roster calendar."));
    parser.addOption(dllOption);
    const QCommandLineOption kindOption(
        QStringLiteral("server-kind"),
        QStringLiteral("The server kind to log on as: \"tarneldll\" is --dll (the configuration "
                       "program then works in XML configuration mode)."),
        QStringLiteral("kind"));
    parser.addOption(kindOption);
    const QCommandLineOption konfexOption(
        QStringLiteral("konfex"),
        QStringLiteral("Give log-ons the configuration program's rights (see the README)."));
    parser.addOption(konfexOption);
    // Handles --help and unknown options by itself and ends the program there, so the code below
    // only sees a command line that parsed.
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // "abc" and "-1" clear `ok`. The upper limit protects the cast to quint16 below, which would
    // turn 65536 into 0.
    if (!ok || port > 65535) {
        err << "demo-server: not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    DemoServer server;
    const QString kind = parser.value(kindOption).toLower();
    // The comparison ignores case because the value was lowered first. An empty kind means the
    // option was not given and is no error.
    if (!kind.isEmpty() && kind != QLatin1String("tarneldll")) {
        err << "demo-server: unknown server kind: " << parser.value(kindOption) << Qt::endl;
        return 2;
    }
    // The check above let only one kind through, so a kind that is not empty means the same as
    // --dll.
    server.setDllKind(parser.isSet(dllOption) || !kind.isEmpty());
    server.setConfigurationProgram(parser.isSet(konfexOption));
    if (!server.listen(quint16(port))) {
        err << "demo-server: cannot listen on 127.0.0.1:" << port
            << " (is another server using it?)" << Qt::endl;
        return 1;
    }
    // Qt::endl also flushes, so a program reading this output sees the line before the event loop
    // starts.
    out << "demo-server: listening on 127.0.0.1:" << server.port() << Qt::endl;
    return QCoreApplication::exec();
}
