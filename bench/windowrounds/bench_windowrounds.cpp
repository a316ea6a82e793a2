// Copyright (c) Vistrel developers
// The operator display measured from outside while an operator opens and closes its windows:
// the demo administrator logs on to the demo server, opens eleven windows (a station picture,
// alarm list, event list, reports, trends, duty roster, communication analysis, both monitors,
// validation and analysis design) from the tree, the tool bar and the menus, and closes them
// all with Window > Close All; ten rounds. The resident memory of the process is read after the
// log-on, with the windows open and after closing them. Closed windows should give their memory
// back, and further rounds should not grow it. Needs an X server (scripts/bench runs it under
// xvfb-run at 1280x800) and xdotool, which clicks and types as a mouse and keyboard would.
#include "displaydriver.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using namespace displaydriver;

constexpr int rounds = 10;
// What stays after the first round by design: the pixmap cache of icons and pictures (Qt's
// default limit is 10 MB), glyph caches, and the code of the windows paged in once. Everything
// a window holds for its data goes with it.
constexpr double allowedAfterClosingMegabytes = 10.0;
// The rounds from the second on repeat the same work, so their memory after closing should stand
// still but for allocator noise; half a megabyte a round is some 45 kB kept by each window.
constexpr double allowedGrowthPerRoundMegabytes = 0.5;
// The log-on sets the station tree, the alarm list and the map going; their answers are in by
// then. The same time lets the closed windows' deferred deletions run before the reading.
constexpr int settleMs = 3000;
// Each window asks the demo server for its data when it opens; its answer is in well before.
constexpr int windowSettleMs = 1000;
constexpr int pollMs = 100;
constexpr int keyPauseMs = 300;

/// The main window at 1280x800, maximized: where an operator clicks.
struct Spot
{
    int x;
    int y;
};
// The first station of the tree's first group: Polders, Noord, 001 Gemaal Noorderpolder.
constexpr Spot firstGroup{68, 138};
constexpr Spot firstSubGroup{84, 157};
constexpr Spot firstStation{150, 176};
// Main tool bar, from the left: log in/out, alarm list, event list, reports, trends.
constexpr Spot alarmListButton{61, 42};
constexpr Spot eventListButton{95, 42};
constexpr Spot reportsButton{136, 42};
constexpr Spot trendsButton{170, 42};
// An empty part of the station tree, where the pointer raises no tool tip.
constexpr Spot restingPlace{130, 450};

/// Width and height of X window `id`; empty when it is gone.
QSize windowSize(const QString &id)
{
    const QString shape =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(shape);
    const QRegularExpressionMatch height =
        QRegularExpression(QStringLiteral("HEIGHT=(\\d+)")).match(shape);
    if (!width.hasMatch() || !height.hasMatch())
        return QSize();
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

/// The visible windows of process `pid` that bear the program's name: its main window, and
/// its menus and tool tips, which take the name over.
QStringList programWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                    QStringLiteral("^Vistrel$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// The main window: the largest of the program's windows (it fills the screen).
QString mainWindowOf(qint64 pid)
{
    QString largest;
    int largestArea = 0;
    for (const QString &id : programWindows(pid)) {
        const QSize size = windowSize(id);
        if (size.width() * size.height() > largestArea) {
            largestArea = size.width() * size.height();
            largest = id;
        }
    }
    return largest;
}

class Operator
{
public:
    Operator(qint64 pid, QString mainWindow)
        : m_pid(pid)
        , m_window(std::move(mainWindow))
    {}

    void click(Spot at, int times = 1) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
                 QString::number(at.x), QString::number(at.y), QStringLiteral("click"),
                 QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")});
        rest();
    }

    /// Keys as typed on the keyboard, after the main window has the focus; `keys` may open a
    /// menu (alt+t) and choose from it, each key a separate press.
    void keys(std::initializer_list<const char *> presses) const
    {
        focus();
        for (const char *key : presses) {
            xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
            QThread::msleep(keyPauseMs);
        }
    }

    /// Expands a tree item without toggling it back when it is open already.
    void expand(Spot item) const
    {
        click(item);
        keys({"plus"});
    }

    /// The height in pixels of the Window menu, which lists every open window beneath its
    /// fixed entries; -1 when it did not open. It is closed again before this returns.
    int windowMenuHeight() const
    {
        focus();
        xdotool({QStringLiteral("key"), QStringLiteral("alt+w")});
        int height = -1;
        QElapsedTimer timer;
        timer.start();
        while (height < 0 && timer.elapsed() < patienceMs / 6) {
            QThread::msleep(pollMs);
            height = popupHeight();
        }
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        // The menu is gone from the screen before the next look at it.
        while (popupHeight() >= 0 && timer.elapsed() < patienceMs / 6)
            QThread::msleep(pollMs);
        return height;
    }

    /// Waits until the Window menu's height satisfies `done`; the height, or -1 on time-out.
    template<typename Done>
    int waitForWindowMenu(Done done) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < patienceMs / 2) {
            const int height = windowMenuHeight();
            if (height > 0 && done(height))
                return height;
            QThread::msleep(pollMs);
        }
        return -1;
    }

    /// A window of the display other than the main window and its menus, such as a dialog
    /// that waits for an answer; empty when there is none.
    QString strayWindowName() const
    {
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(m_pid),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            const QString name = xdotool({QStringLiteral("getwindowname"), id});
            if (id != m_window && name != QLatin1String("Vistrel"))
                return name;
        }
        return QString();
    }

private:
    void focus() const
    {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window});
    }

    void rest() const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
                 QString::number(restingPlace.x), QString::number(restingPlace.y)});
    }

    /// The height of the display's open pop-up menu, -1 when none is open. A menu is a window
    /// of its own, narrower than the main window.
    int popupHeight() const
    {
        int tallest = -1;
        for (const QString &id : programWindows(m_pid)) {
            const QSize size = windowSize(id);
            if (id != m_window && size.isValid() && size.width() < m_screenWidth)
                tallest = qMax(tallest, size.height());
        }
        return tallest;
    }

    qint64 m_pid;
    QString m_window;
    int m_screenWidth = windowSize(m_window).width();
};

struct Opening
{
    const char *window;
    void (*open)(const Operator &);
};

// In the order of the Window menu: each adds one entry to it.
const Opening openings[] = {
    {"station picture",
     [](const Operator &op) {
         op.expand(firstGroup);
         op.expand(firstSubGroup);
         op.click(firstStation, 2);
     }},
    {"alarm list", [](const Operator &op) { op.click(alarmListButton); }},
    {"event list", [](const Operator &op) { op.click(eventListButton); }},
    {"reports", [](const Operator &op) { op.click(reportsButton); }},
    {"trends", [](const Operator &op) { op.click(trendsButton); }},
    {"duty roster",
     [](const Operator &op) {
         op.keys({"alt+e", "d"});
     }},
    {"communication analysis",
     [](const Operator &op) {
         op.keys({"alt+t", "c"});
     }},
    {"Norlo monitor",
     [](const Operator &op) {
         op.keys({"alt+t", "n"});
     }},
    // "a" goes round the Tools menu's entries with that mnemonic, from the analysis tool (the
    // active entry once the menu opens) to the alarm monitor, then to analysis design.
    {"alarm monitor",
     [](const Operator &op) {
         op.keys({"alt+t", "a", "Return"});
     }},
    {"validation",
     [](const Operator &op) {
         op.keys({"alt+t", "v"});
     }},
    {"analysis design",
     [](const Operator &op) {
         op.keys({"alt+t", "a", "a", "Return"});
     }},
};

QString megabytes(double value)
{
    return QString::number(value, 'f', 1);
}

/// Least-squares slope of `values` against their index.
double slope(const std::vector<double> &values)
{
    const double n = double(values.size());
    double sumX = 0;
    double sumY = 0;
    double sumXY = 0;
    double sumXX = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sumX += double(i);
        sumY += values[i];
        sumXY += double(i) * values[i];
        sumXX += double(i) * double(i);
    }
    return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!hasXServer(out))
        return 2;
    QTemporaryDir home;
    QProcess server;
    QByteArray serverOutput;
    const quint16 port = startDemoServer(server, serverOutput, out);
    if (port == 0)
        return 1;
    // The administrator holds the rights of every window of the round.
    Display display(home.path(), port, QStringLiteral("admin"));
    if (display.startToLogOnDialog() < 0 ||
        !display.logOnTo(server, serverOutput, QStringLiteral("admin"))) {
        out << "the demo administrator did not log on\n"
            << (display.running() ? display.visibleWindowNames() : QString()) << serverOutput
            << "\n";
        stop(server);
        return 1;
    }
    QString mainWindow;
    QElapsedTimer waited;
    waited.start();
    while (mainWindow.isEmpty() && waited.elapsed() < patienceMs) {
        mainWindow = mainWindowOf(display.pid());
        QThread::msleep(pollMs);
    }
    QThread::msleep(settleMs);
    const double loggedOn = residentMegabytes(display.pid());
    out << "resident memory after the log-on: " << megabytes(loggedOn) << " MB\n";
    out.flush();

    const Operator op(display.pid(), mainWindow);
    // The overview map is the one window open after the log-on.
    int height = op.windowMenuHeight();
    if (mainWindow.isEmpty() || height < 0) {
        out << "the main window or its Window menu did not show\n";
        stop(server);
        return 1;
    }
    const int loggedOnHeight = height;
    int entryHeight = 0;
    int emptyHeight = -1;
    std::vector<double> afterClosing;
    for (int round = 1; round <= rounds; ++round) {
        for (const Opening &opening : openings) {
            const int before = height;
            opening.open(op);
            height = op.waitForWindowMenu([before](int now) { return now > before; });
            // Each action opens one window, not two, and no dialog stands in its way. The first
            // window after Close All also brings back the separator above the list.
            const bool exact = entryHeight > 0 && before != emptyHeight;
            const bool one = height > before && (!exact || height - before == entryHeight);
            const QString stray = op.strayWindowName();
            if (!one || !stray.isEmpty() || !display.running()) {
                out << "round " << round << ": the " << opening.window << " did not open"
                    << (stray.isEmpty() ? QString()
                                        : QStringLiteral(" (\"%1\" is open)").arg(stray))
                    << "\n";
                stop(server);
                return 1;
            }
            if (before != emptyHeight)
                entryHeight = height - before;
            QThread::msleep(windowSettleMs);
        }
        QThread::msleep(settleMs);
        const double opened = residentMegabytes(display.pid());

        op.keys({"alt+w", "a"});
        // Closed, the list is empty: shorter than with the overview map alone after the log-on,
        // and the same as after the first round.
        height = op.waitForWindowMenu([loggedOnHeight, emptyHeight](int now) {
            return now < loggedOnHeight && (emptyHeight < 0 || now == emptyHeight);
        });
        if (height < 0) {
            out << "round " << round << ": Close All left windows open\n";
            stop(server);
            return 1;
        }
        emptyHeight = height;
        QThread::msleep(settleMs);
        const double closed = residentMegabytes(display.pid());
        afterClosing.push_back(closed);
        out << "round " << round << ": " << megabytes(opened) << " MB with the "
            << std::size(openings) << " windows open, " << megabytes(closed)
            << " MB after Close All\n";
        out.flush();
    }

    const double kept = afterClosing.back() - loggedOn;
    const double growth = slope(std::vector<double>(afterClosing.begin() + 1, afterClosing.end()));
    out << "after Close All in round " << rounds << ": " << megabytes(kept)
        << " MB more than after the log-on; growth over rounds 2.." << rounds << ": "
        << QString::number(growth, 'f', 2) << " MB a round\n";
    out.flush();
    int exitCode = verdict(QStringLiteral("resident memory kept after ten rounds, over the log-on"),
                           kept, "<=", allowedAfterClosingMegabytes, "MB", 1);
    exitCode |= verdict(QStringLiteral("resident memory growth a round, rounds 2 to 10"), growth,
                        "<=", allowedGrowthPerRoundMegabytes, "MB", 2);
    display.stopProcess();
    stop(server);
    return exitCode;
}
