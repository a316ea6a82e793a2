// Copyright (c) Vistrel developers
#pragma once
// Drives the real operator display from outside, as an operator would: starts the Vistrel
// executable and the demo server built beside the benchmark, finds windows and types and clicks
// with xdotool, and reads the resident memory of the process from /proc. Needs an X server.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

namespace displaydriver {

constexpr int patienceMs = 60000;
constexpr int focusMs = 500;

inline QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        tool.kill();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

/// The first visible window of process `pid` whose name matches `name` (a regular expression
/// of xdotool); empty while there is none.
inline QString visibleWindow(qint64 pid, const QString &name)
{
    // Without --all, xdotool takes a window that meets any one of the conditions: the main
    // window would pass for every dialog of the process.
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                    QStringLiteral("--name"), name})
        .section(QLatin1Char('\n'), 0, 0);
}

/// Resident set of process `pid` in megabytes (VmRSS), or -1 when it is gone.
inline double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

inline void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The display ends on a termination request, also while its log-on dialog is open.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

/// Waits until `server` has written `text` to its output (kept in `seen`); false on time-out.
inline bool waitForOutput(QProcess &server, QByteArray &seen, const QByteArray &text,
                          int waitMs = patienceMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(text) && timer.elapsed() < waitMs &&
           server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(100);
        seen += server.readAll();
    }
    return seen.contains(text);
}

/// Whether there is an X server to drive the display on; tells `out` how to get one when not.
inline bool hasXServer(QTextStream &out)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    out << "no X server: run under xvfb-run (scripts/bench does)\n";
    return false;
}

/// Starts the demo server on a free port; the port, or 0 when it did not start (its output is
/// then in `output`, and told to `out`).
inline quint16 startDemoServer(QProcess &server, QByteArray &output, QTextStream &out)
{
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStringLiteral(DEMO_SERVER_EXECUTABLE),
                 {QStringLiteral("--port"), QStringLiteral("0")});
    server.waitForStarted(patienceMs);
    if (!waitForOutput(server, output, "listening on")) {
        out << "the demo server did not start:\n" << output << "\n";
        return 0;
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"))
            .match(QString::fromLatin1(output));
    return quint16(port.captured(1).toUInt());
}

class Display
{
public:
    /// A display that connects to the server on `port` and offers `user` in its log-on dialog.
    Display(const QString &home, quint16 port, const QString &user = QStringLiteral("operator"))
        : m_home(home)
    {
        QFile ini(iniPath());
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(&ini) << "TCPIPAddress=127.0.0.1\nTCPIPPort=" << port
                              << "\n[Logon]\nRememberLastUser=true\nLastUser=" << user
                              << "\n[Map]\nMapType=offline\nStreetTiles=\n";
        }
    }
    ~Display() { stop(m_process); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    /// Starts the executable and waits for its log-on dialog; the seconds it took, or -1.
    double startToLogOnDialog()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_home);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        m_process.start(QStringLiteral(VISTREL_EXECUTABLE),
                        {QStringLiteral("-f:%1").arg(iniPath())});
        if (!m_process.waitForStarted(patienceMs)) {
            m_failure = QStringLiteral("it did not start: %1").arg(m_process.errorString());
            return -1;
        }
        while (timer.elapsed() < patienceMs && m_process.state() == QProcess::Running) {
            m_dialog = visibleWindow(m_process.processId(), QStringLiteral("^Login$"));
            if (!m_dialog.isEmpty())
                return double(timer.nsecsElapsed()) / 1e9;
            QThread::msleep(2);
        }
        m_failure = m_process.state() == QProcess::Running
                        ? QStringLiteral("none within %1 s").arg(patienceMs / 1000)
                    : m_process.exitStatus() == QProcess::CrashExit
                        ? QStringLiteral("the display crashed after %1 ms").arg(timer.elapsed())
                        : QStringLiteral("the display ended with exit code %1 after %2 ms")
                              .arg(m_process.exitCode())
                              .arg(timer.elapsed());
        return -1;
    }
    /// Why startToLogOnDialog() saw no dialog.
    QString failure() const { return m_failure; }

    /// Types `password` into the open log-on dialog (its focus is on the password), over
    /// whatever an earlier try left in it.
    void logOn(const QString &password = QStringLiteral("operator"))
    {
        // Under a bare X server no window manager hands out the focus: the dialog gets it from
        // a click on its title-less frame, then the keys go to it.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_dialog});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_dialog,
                 QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("click"),
                 QStringLiteral("1")});
        // Keys that come before the dialog has taken the focus from that click are dropped or go
        // to the name: the log-on is then refused.
        QThread::msleep(focusMs);
        // Typed as on a keyboard, not sent to the dialog's window: the Return closes the dialog,
        // and a release sent after it to the gone window never arrives, so that the display
        // would drop the next Return pressed anywhere.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), password});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

    /// Logs on with `password` and waits until `server` reports it in its output (`seen`).
    /// Keys typed at a dialog that has only just shown can be lost: while it still shows, the
    /// password is typed again.
    bool logOnTo(QProcess &server, QByteArray &seen, const QString &password)
    {
        constexpr int tries = 3;
        for (int i = 0; i < tries; ++i) {
            logOn(password);
            if (waitForOutput(server, seen, "log-on of", patienceMs / tries))
                return true;
            if (visibleWindow(pid(), QStringLiteral("^Login$")) != m_dialog)
                return false;
        }
        return false;
    }

    /// The names of the display's visible windows, one a line: what stood in the way when an
    /// expected window did not come.
    QString visibleWindowNames() const
    {
        QString names;
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid()),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &id : ids)
            names += QStringLiteral("  window \"%1\"\n")
                         .arg(xdotool({QStringLiteral("getwindowname"), id}));
        return names;
    }

    void stopProcess() { stop(m_process); }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QString iniPath() const { return QDir(m_home).filePath(QStringLiteral("vistrel-bench.ini")); }

    QString m_home;
    QProcess m_process;
    QString m_dialog;
    QString m_failure;
};

} // namespace displaydriver
