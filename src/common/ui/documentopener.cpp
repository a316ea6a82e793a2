// Copyright (c) Vistrel developers
#include "ui/documentopener.h"

#include "ui/desktoplauncher.h"
#include "ui/qmymessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {
// Decides by suffix, then by a question to the user, whether a saved file is opened. offer() first
// calls isDocumentType(), which searches this list; a miss ends in a message, a hit leads to the
// question and on a Yes to the desktop. Entries must be lower case and without the dot to match.
const char *const documentSuffixes[] = {
    "pdf", "txt", "csv",  "rtf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "odt", "ods", "odp",
    "odg", "vsd", "vsdx", "png", "jpg", "jpeg", "gif", "bmp",  "tif", "tiff", "dwg", "dxf",
};
} // namespace

bool DocumentOpener::isDocumentType(const QString &path)
{
    // Only the part after the last dot counts: "Plan.PDF" gives "pdf" and matches, "plan.pdf.exe"
    // gives "exe" and does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return std::any_of(std::begin(documentSuffixes), std::end(documentSuffixes),
                       [&suffix](const char *known) { return suffix == QLatin1String(known); });
}

bool DocumentOpener::offer(QWidget *parent, const QString &title, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!isDocumentType(path)) {
        QMyMessageBox::information(
            parent, title,
            tr("The file was saved as %1.\nIt is not opened from here, because files of this "
               "type can hold programs or scripts.")
                .arg(shown));
        return false;
    }
    const auto answer =
        QMyMessageBox::question(parent, title, tr("Open %1?").arg(shown),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return false;
    return DesktopLauncher::instance().openUrl(QUrl::fromLocalFile(path));
}
