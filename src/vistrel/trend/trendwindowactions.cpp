// Copyright (c) Vistrel developers
#include "trend/trendwindowactions.h"

#include "core/filesave.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "trend/trendwindownames.h"
#include "trend/trendwindowslideshow.h"
#include "ui/fieldtable.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QApplication>
#include <QDateTime>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QTimer>

namespace {
// Of the negative save statuses, reportSaved() picks out this one alone; every other negative
// value is reported as a user error.
constexpr qint16 redundantServerError = -99;
constexpr double pageMarginMm = 4.239;
constexpr int titleTop = 8;
constexpr int titleBottom = 32;
constexpr int titlePoints = 14;
// On the 0 to 99 scale that QFont takes as an int, 75 equals QFont::Bold.
constexpr int boldWeight = 75;
// Goes down to whole seconds and carries no time zone: 5 March 2024, 14:07:09 becomes
// "20240305140709".
const QLatin1String exportStampFormat("yyyyMMddHHmmss");
const QLatin1String printFontFamily("MS Shell Dlg 2");
} // namespace

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initTrendResources()
{
    Q_INIT_RESOURCE(trend);
}

void TrendWindowActions::initResources()
{
    // A static local is initialised once, on the first call, so later calls cost nothing; the
    // comma expression only gives the void call a value to store.
    static const bool done = (initTrendResources(), true);
    Q_UNUSED(done)
}

// The caller keeps `state` between calls: hiding fills it and showing reads it back. While it is
// still empty, the pane opens at `firstShownSize`.
void TrendWindowActions::toggleSettingsPane(QSplitter *splitter, bool shown, QByteArray *state,
                                            int firstShownSize)
{
    // The state is saved before the sizes change, otherwise a later restore would bring back the
    // collapsed pane. The second pane's width then goes to the first: {700, 300} becomes {1000,
    // 0}.
    if (!shown) {
        *state = splitter->saveState();
        if (splitter->count() >= 2) {
            QList<int> sizes = splitter->sizes();
            sizes[0] += sizes[1];
            sizes[1] = 0;
            splitter->setSizes(sizes);
        }
        return;
    }
    if (!state->isEmpty()) {
        splitter->restoreState(*state);
    } else if (splitter->count() >= 2) {
        // The first pane's size is not reduced here; QSplitter scales the sizes to the room it
        // has, so `firstShownSize` is a relative weight rather than an exact width.
        QList<int> sizes = splitter->sizes();
        sizes[1] = firstShownSize;
        splitter->setSizes(sizes);
    }
}

void TrendWindowActions::forwardProgress(QObject *mainWindow, const QString &text, int percent)
{
    requestprogress::show(mainWindow, text, percent);
}

// An empty name in the result means there is nothing to save, either because no name could be
// built or because the user declined to replace a graph. Test the name and not `groupRef`, which
// may already be set by then.
TrendWindowActions::SaveTarget TrendWindowActions::saveTarget(const SaveTrendDialog::Choice &choice,
                                                              DBMemory *store,
                                                              QWidget *window)
{
    SaveTarget target;
    QString prefix;
    // The group choice wins over the station. Under a group with none chosen, the prefix stays
    // empty and the station is ignored.
    if (choice.underGroup) {
        if (choice.hasGroup) {
            prefix = choice.groupText;
            if (store) {
                // An id of zero or below counts as not found and is stored as 0.
                const int id = store->findGroupByName(prefix.toLatin1()).id;
                target.groupRef = id > 0 ? id : 0;
            }
        }
    } else if (choice.hasStation && store) {
        prefix = TrendWindowNames::stationPrefix(choice.stationText, *store);
    }
    const QString name =
        TrendWindowNames::graphName(prefix, choice.name, choice.allUsers, choice.graphModule);
    if (name.isEmpty())
        return target;
    // A graph module's own graph is replaced without asking, and without a store no existing name
    // can be looked up. The question shows the name as chosen, while the lookup uses the full name
    // with its prefix.
    if (!choice.graphModule && store &&
        store->configurationExists(ConfigurationNames::Kind::Trend, name)) {
        const auto answer = QMyMessageBox::question(
            window, tr("Vistrel"), tr("Are you sure you want to replace ") + choice.name + QLatin1Char('?'),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return target;
    }
    target.name = name;
    return target;
}

// A status above 0 is success, 0 a general error and a negative one a specific error. The return
// value tells only whether the save succeeded; the user has been informed either way.
bool TrendWindowActions::reportSaved(const QString &fileName, qint16 status, QObject *mainWindow,
                                     DBMemory *store, QWidget *window)
{
    const QString shortName = TrendWindowNames::shortName(fileName);
    if (status > 0) {
        // The new name is recorded through one route only: the display host if there is one,
        // otherwise directly in the store.
        if (DisplayHost *host = DisplayHost::of(mainWindow))
            host->addTrendConfiguration(fileName);
        else if (store)
            store->recordConfiguration(ConfigurationNames::Kind::Trend, fileName);
        QMyMessageBox::information(window, tr("Vistrel"), shortName + tr(" saved succesfully"));
        return true;
    }
    QString text;
    if (status == 0)
        text = tr("General error while saving ") + shortName;
    else if (status == redundantServerError)
        text = tr("No connection with Redundant server while saving ") + shortName;
    else
        text = tr("User error while saving ") + shortName;
    QMyMessageBox::critical(window, tr("Vistrel"), text);
    return false;
}

bool TrendWindowActions::askTitle(QString *title)
{
    // Editing happens on a copy, so `*title` keeps its old text when the user cancels or the check
    // refuses the input.
    QString typed = *title;
    if (!Prompter::instance().text(nullptr, tr("Enter a new title"), tr("Graph title"), &typed))
        return false;
    // The title goes into the configuration header, whose fields and records ";" and "|"
    // separate: refused by name rather than changed behind the user's back.
    const QString refusal = fieldcheck::check(fieldcheck::Rule::text(tr("Graph title"), -1), typed);
    if (!refusal.isEmpty()) {
        QMyMessageBox::warning(nullptr, tr("Enter a new title"), refusal);
        return false;
    }
    *title = typed;
    return true;
}

bool TrendWindowActions::askSlideInterval(QWidget *window, TrendWindowSlideShow *show,
                                          QTimer *timer)
{
    // The slide show pauses while the prompt is open, so the graph does not change behind it, and
    // resumes afterwards only if it was running, even on cancel.
    const bool running = timer && timer->isActive();
    if (timer)
        timer->stop();
    int seconds = show->seconds();
    const bool chosen = Prompter::instance().integer(
        window, tr("Settings"), tr("Interval (seconds)"), &seconds,
        TrendWindowSlideShow::shortestSeconds, TrendWindowSlideShow::longestSeconds);
    // Only the slide show object gets the new value; the timer's interval is not set here. The
    // return value tells the caller whether a new interval was chosen.
    if (chosen)
        show->setSeconds(seconds);
    if (running)
        timer->start();
    return chosen;
}

QString TrendWindowActions::askExportFile(QWidget *window)
{
    return Prompter::instance().saveFileName(window, tr("Export to CSV"), QStringLiteral("."),
                                             tr("CSV files (*.csv)") + QLatin1String(";;") +
                                                 tr("PDF files (*.pdf)"));
}

bool TrendWindowActions::isCsvFile(const QString &fileName)
{
    // Case is ignored, so "TREND.CSV" counts as CSV too.
    return fileName.endsWith(QLatin1String("csv"), Qt::CaseInsensitive);
}

void TrendWindowActions::requestCsv(TcpClient *link, qint16 reference, const QString &fileName,
                                    qint16 compression, const QString &list,
                                    const QDateTime &begin, const QDateTime &end)
{
    QByteArray refs = list.toLatin1();
    // Level 0 sends the list as plain bytes. The level travels with the request, so the receiver
    // can tell which form it gets.
    if (compression != 0)
        refs = qCompress(refs, compression);
    const QString from = begin.toString(exportStampFormat);
    const QString to = end.toString(exportStampFormat);
    // The call runs later from the event loop of the link's thread, so everything is captured by
    // value. Keeping both requests in one lambda ensures that the end marker follows its CSV
    // request.
    QMetaObject::invokeMethod(
        link,
        [link, reference, fileName, compression, refs, from, to] {
            link->requestTrendCSV(reference, fileName, compression, refs, from, to);
            link->RequestEndTrendMarker(reference);
        },
        Qt::QueuedConnection);
}

// On true the painter is active on the printer and the caller has to end it; on false the user has
// already been told why.
bool TrendWindowActions::beginPdf(QPrinter *printer, QPainter *painter, const QString &fileName,
                                  QWidget *window)
{
    // The printer would write through a link to wherever it points.
    if (const QString refusal = filesave::linkRefusal(fileName); !refusal.isEmpty()) {
        QMyMessageBox::critical(window, tr("Export trend"), refusal);
        return false;
    }
    // Page and file settings come before begin(), which opens the output with them.
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setOutputFileName(fileName);
    if (painter->begin(printer))
        return true;
    QMyMessageBox::critical(window, tr("Export trend"),
                            tr("The file %1 cannot be written.").arg(fileName));
    return false;
}

void TrendWindowActions::preparePrinter(QPrinter *printer)
{
    printer->setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                            QPageLayout::Millimeter);
    printer->setPageOrientation(QPageLayout::Landscape);
}

QFont TrendWindowActions::printFont(int points, int weight)
{
    // Falls back to the application's font family where the preferred one is not installed.
    QFont font(QFontDatabase().families().contains(printFontFamily)
                   ? QString(printFontFamily)
                   : QApplication::font().family());
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setWeight(weight);
    font.setPointSize(points);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void TrendWindowActions::printTitle(QPainter *painter, const QString &title, int width)
{
    if (title.isEmpty())
        return;
    painter->setFont(printFont(titlePoints, boldWeight));
    painter->setPen(Qt::black);
    // QRect built from two points includes both corners, hence `width - 1`: a width of 800 spans x
    // 0 to 799, and the band from 8 to 32 is 25 high. The painter keeps the font and pen set here.
    painter->drawText(QRect(QPoint(0, titleTop), QPoint(width - 1, titleBottom)), Qt::AlignCenter,
                      title);
}
