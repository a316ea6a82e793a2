// Copyright (c) Vistrel developers
// The operator display measured from outside, as an operator starts it: the time from starting
// the Vistrel executable to its log-on dialog on the screen (median of five starts), and the
// resident memory of the process once the demo user has logged on to the demo server (no web
// windows open). Needs an X server (scripts/bench runs it under xvfb-run) and xdotool, which
// finds the dialog and types the password as a keyboard would.
#include "verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

constexpr int starts = 5;
constexpr double allowedStartSeconds = 0.3;
constexpr double allowedLoggedOnMegabytes = 100.0;
constexpr int patienceMs = 60000;
constexpr int settleMs = 3000;

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        tool.kill();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

/// The window of the log-on dialog of process `pid`, once it is mapped; empty before.
QString logOnDialog(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                    QStringLiteral("^Login$")})
        .section(QLatin1Char('\n'), 0, 0);
}

/// Resident set of process `pid` in megabytes (VmRSS), or -1 when it is gone.
double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

void stop(QProcess &process)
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

class Display
{
public:
    Display(const QString &home, quint16 port) : m_home(home)
    {
        QFile ini(iniPath());
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(&ini) << "TCPIPAddress=127.0.0.1\nTCPIPPort=" << port
                              << "\n[Logon]\nRememberLastUser=true\nLastUser=operator\n"
                                 "[Map]\nMapType=offline\nStreetTiles=\n";
        }
    }
    ~Display() { stop(m_process); }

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
        if (!m_process.waitForStarted(patienceMs))
            return -1;
        while (timer.elapsed() < patienceMs && m_process.state() == QProcess::Running) {
            m_dialog = logOnDialog(m_process.processId());
            if (!m_dialog.isEmpty())
                return double(timer.nsecsElapsed()) / 1e9;
            QThread::msleep(2);
        }
        return -1;
    }

    /// Types the demo user's password into the open dialog (its focus is on the password).
    void logOn()
    {
        // Under a bare X server no window manager hands out the focus: the dialog gets it from
        // a click on its title-less frame, then the keys go to it.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_dialog});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_dialog,
                 QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("click"),
                 QStringLiteral("1")});
        xdotool({QStringLiteral("type"), QStringLiteral("--window"), m_dialog,
                 QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("operator")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), m_dialog,
                 QStringLiteral("Return")});
    }

    void stopProcess() { stop(m_process); }
    qint64 pid() const { return m_process.processId(); }

private:
    QString iniPath() const { return QDir(m_home).filePath(QStringLiteral("vistrel-bench.ini")); }

    QString m_home;
    QProcess m_process;
    QString m_dialog;
};

/// Waits until `server` has written `text` to its output (kept in `seen`); false on time-out.
bool waitForOutput(QProcess &server, QByteArray &seen, const QByteArray &text)
{
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(text) && timer.elapsed() < patienceMs &&
           server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(100);
        seen += server.readAll();
    }
    return seen.contains(text);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        out << "no X server: run under xvfb-run (scripts/bench does)\n";
        return 2;
    }
    QTemporaryDir home;

    // The log-on dialog asks nothing of the server: the start is timed without one.
    std::vector<double> seconds;
    for (int i = 0; i < starts; ++i) {
        Display display(home.path(), 1);
        const double shown = display.startToLogOnDialog();
        if (shown < 0) {
            out << "start " << i + 1 << ": the log-on dialog did not show\n";
            return 1;
        }
        seconds.push_back(shown);
        out << "start " << i + 1 << ": log-on dialog after " << QString::number(shown, 'f', 3)
            << " s\n";
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    out << "start to log-on dialog, median of " << starts << ": "
        << QString::number(median, 'f', 3) << " s\n";
    out.flush();
    int exitCode = verdict(QStringLiteral("start to log-on dialog, median of five"), median,
                           "<=", allowedStartSeconds, "s", 3);

    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStringLiteral(DEMO_SERVER_EXECUTABLE),
                 {QStringLiteral("--port"), QStringLiteral("0")});
    server.waitForStarted(patienceMs);
    QByteArray serverOutput;
    if (!waitForOutput(server, serverOutput, "listening on")) {
        out << "the demo server did not start:\n" << serverOutput << "\n";
        return 1;
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"))
            .match(QString::fromLatin1(serverOutput));
    Display display(home.path(), quint16(port.captured(1).toUInt()));
    const bool shown = display.startToLogOnDialog() >= 0;
    double dialogMegabytes = shown ? residentMegabytes(display.pid()) : -1;
    if (shown)
        display.logOn();
    if (!shown || !waitForOutput(server, serverOutput, "log-on of")) {
        out << "the demo user did not log on\n" << serverOutput << "\n";
        stop(server);
        return 1;
    }
    // What the log-on sets going (station tree, alarm list, pictures) has its answers by then.
    QThread::msleep(settleMs);
    const double loggedOn = residentMegabytes(display.pid());
    out << "resident memory: " << QString::number(dialogMegabytes, 'f', 1)
        << " MB at the log-on dialog, " << QString::number(loggedOn, 'f', 1)
        << " MB logged on to the demo\n";
    out.flush();
    exitCode |= verdict(QStringLiteral("resident memory after the log-on to the demo"), loggedOn,
                        "<=", allowedLoggedOnMegabytes, "MB", 1);
    display.stopProcess();
    stop(server);
    return loggedOn > 0 ? exitCode : 1;
}
