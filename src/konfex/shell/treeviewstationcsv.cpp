// Copyright (c) Vistrel developers
// The configuration tree's station list CSV files: the stored stations written to a file, and
// a file's stations sent to the server as one update.
#include "shell/treeviewhandler.h"

#include "data/messagekind.h"
#include "stations/stationcsvfile.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QDir>

namespace konfex {

namespace {
// Exports the tree's stored stations to a CSV file and imports such a file as one server update.
// Both directions ask for a path, let StationCsvFile do the file work and show its error text in a
// message box. An empty path, as after a cancelled dialog, ends either one silently. What follows
// a successful read or write reaches the host through toHost.
const QString csvSuffix = QStringLiteral(".csv");
} // namespace

void TreeViewHandler::exportCSVStation()
{
    QString fileName = Prompter::instance().saveFileName(
        m_tree, tr("Save file"), QStringLiteral("/"), tr("Text Files (*.csv)"));
    if (fileName.isEmpty())
        return;
    // A typed "list" becomes "list.csv", while "LIST.CSV" stays as it is because the comparison
    // ignores case.
    if (!fileName.endsWith(csvSuffix, Qt::CaseInsensitive))
        fileName += csvSuffix;
    StationCsvFile file(m_dataStore, fileName);
    QString error;
    if (!file.write(&error)) {
        QMyMessageBox::critical(m_tree, tr("Konfex"), error, QMessageBox::Ok);
        return;
    }
    if (file.holdsPasswords()) {
        const QString text = tr("The station list %1 holds the stations' passwords; only you "
                                "can read it.")
                                 .arg(QDir::toNativeSeparators(fileName));
        toHost([text](TreeViewHost &host) { host.message(text, messagekind::warning); });
    }
}

void TreeViewHandler::importCSVStation()
{
    const QString fileName = Prompter::instance().openFileName(
        m_tree, tr("Open file"), QStringLiteral("/"), tr("Text Files (*.csv)"));
    if (fileName.isEmpty())
        return;
    // No data store is passed here: the stations read leave only as command text for the host, and
    // this method does not touch m_dataStore.
    StationCsvFile file(nullptr, fileName);
    QString error;
    if (!file.read(&error)) {
        QMyMessageBox::critical(m_tree, tr("Konfex"), error, QMessageBox::Ok);
        return;
    }
    const QString stations = file.commandText();
    toHost([stations](TreeViewHost &host) { host.commandUpdateStation(stations); });
}

} // namespace konfex
