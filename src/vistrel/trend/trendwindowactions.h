// Copyright (c) Vistrel developers
#pragma once
#include "trend/savetrenddialog.h"

#include <QCoreApplication>
#include <QString>

class DBMemory;
class QByteArray;
class QDateTime;
class QFont;
class QObject;
class QPainter;
class QPrinter;
class QSize;
class QSplitter;
class QWidget;
class QTimer;
class TcpClient;
class TrendWindowSlideShow;

/// What both trend windows do alike around their plot: the settings pane, icon sizes, progress
/// on the main window, the save flow and its answer, the export request and the printed page.
/// Each window keeps its slots (their names are fixed) and calls these.
class TrendWindowActions
{
    Q_DECLARE_TR_FUNCTIONS(TrendWindowActions)
public:
    /// Makes the windows' icons available (the library is linked statically); call before a
    /// form is set up. More calls do nothing.
    static void initResources();

    /// Hides the splitter's second pane, keeping the sizes in `state`, or shows it as it was
    /// (`firstShownSize` pixels the first time).
    static void toggleSettingsPane(QSplitter *splitter, bool shown, QByteArray *state,
                                   int firstShownSize);
    /// Shows `text` and `percent` in the main window's progress bar; a negative percent ends it.
    static void forwardProgress(QObject *mainWindow, const QString &text, int percent);

    /// Where the save dialog's choice is stored on the server.
    struct SaveTarget
    {
        QString name;     ///< empty: nothing to save (no name, or the user kept the old graph)
        int groupRef = 0; ///< the station group's id for a graph saved under a group
    };
    /// The configuration name for the dialog's choice, after asking before a graph of that name
    /// is replaced.
    static SaveTarget saveTarget(const SaveTrendDialog::Choice &choice, DBMemory *store,
                                 QWidget *window);
    /// The server's answer to a save: on success the name is recorded with the main window (or
    /// the store without one) and the user is told; otherwise the reason is shown. True on
    /// success.
    static bool reportSaved(const QString &fileName, qint16 status, QObject *mainWindow,
                            DBMemory *store, QWidget *window);

    /// Asks for the graph's title; false when cancelled or when the title cannot go into the
    /// configuration header (";", "|", a character outside Latin-1), which a box names.
    static bool askTitle(QString *title);
    /// Asks for the slide show's interval, with its timer (when there is one) paused meanwhile;
    /// true when the user set one.
    static bool askSlideInterval(QWidget *window, TrendWindowSlideShow *show, QTimer *timer);

    /// The export file the user chooses (CSV or PDF); empty when cancelled.
    static QString askExportFile(QWidget *window);
    static bool isCsvFile(const QString &fileName);
    /// Sends the CSV request for `list` over the period, followed by the end marker.
    static void requestCsv(TcpClient *link, qint16 reference, const QString &fileName,
                           qint16 compression, const QString &list, const QDateTime &begin,
                           const QDateTime &end);
    /// Opens an A4 landscape PDF at `fileName` on `painter`; a box tells the user when the file
    /// cannot be written.
    static bool beginPdf(QPrinter *printer, QPainter *painter, const QString &fileName,
                         QWidget *window);
    /// Prepares the print preview's printer: landscape with the windows' margins.
    static void preparePrinter(QPrinter *printer);
    /// The print font, or the application's family where that font is not installed.
    static QFont printFont(int points, int weight);
    /// The graph's title centred over the top of the page; nothing for an empty title.
    static void printTitle(QPainter *painter, const QString &title, int width);
};
