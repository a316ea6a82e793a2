// Copyright (c) Vistrel developers
// The dashboard plug-in's host program: the dashboard on the demo network with sample alarms.
//   skarvel-host [--screenshot file.png]
#include "hostwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include <utility>

namespace {
// Time for the chart views to lay out the first answer and run its animation (one second)
// before the picture is taken.
constexpr int settleMs = 1500;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skarvel-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the dashboard plug-in on the demo network with sample alarms."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Saves a picture of the window after the first answer, then quits."),
        QStringLiteral("file.png"));
    parser.addOption(screenshot);
    parser.process(app);

    HostWindow window;
    window.show();
    bool pictureTaken = false;
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QObject::connect(&window, &HostWindow::answerDelivered, &window, [&, file] {
            if (std::exchange(pictureTaken, true))
                return;
            QTimer::singleShot(settleMs, &window, [&window, file] {
                const bool saved = window.grab().save(file, "PNG");
                QTextStream(saved ? stdout : stderr)
                    << (saved ? "skarvel-host: saved " : "skarvel-host: could not save ") << file
                    << '\n';
                QApplication::exit(saved ? 0 : 1);
            });
        });
    }
    return QApplication::exec();
}
