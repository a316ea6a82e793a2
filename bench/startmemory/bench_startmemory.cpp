// Copyright (c) Vistrel developers
// The operator display measured from outside, as an operator starts it: the time from starting
// the Vistrel executable to its log-on dialog on the screen (median of five starts), and the
// resident memory of the process once the demo user has logged on to the demo server (no web
// windows open). Needs an X server (scripts/bench runs it under xvfb-run) and xdotool, which
// finds the dialog and types the password as a keyboard would.
#include "displaydriver.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

using namespace displaydriver;

constexpr int starts = 5;
constexpr double allowedStartSeconds = 0.3;
constexpr double allowedLoggedOnMegabytes = 100.0;
constexpr int settleMs = 3000;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!hasXServer(out))
        return 2;
    QTemporaryDir home;

    // The log-on dialog asks nothing of the server: the start is timed without one.
    std::vector<double> seconds;
    for (int i = 0; i < starts; ++i) {
        Display display(home.path(), 1);
        const double shown = display.startToLogOnDialog();
        if (shown < 0) {
            out << "start " << i + 1 << ": the log-on dialog did not show: " << display.failure()
                << "\n";
            return 1;
        }
        seconds.push_back(shown);
        out << "start " << i + 1 << ": log-on dialog after " << QString::number(shown, 'f', 3)
            << " s\n";
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    out << "start to log-on dialog, median of " << starts << ": " << QString::number(median, 'f', 3)
        << " s\n";
    out.flush();
    int exitCode = verdict(QStringLiteral("start to log-on dialog, median of five"), median,
                           "<=", allowedStartSeconds, "s", 3);

    QProcess server;
    QByteArray serverOutput;
    const quint16 port = startDemoServer(server, serverOutput, out);
    if (port == 0)
        return 1;
    Display display(home.path(), port);
    const bool shown = display.startToLogOnDialog() >= 0;
    double dialogMegabytes = shown ? residentMegabytes(display.pid()) : -1;
    if (!shown || !display.logOnTo(server, serverOutput, QStringLiteral("operator"))) {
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
