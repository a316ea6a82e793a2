// Copyright (c) Vistrel developers
#include "trendwindowcsv.h"

#include "logging.h"
#include "net/requestprogress.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"
#include "core/filesave.h"

#include <QToolTip>
#include <QWidget>

namespace {
// Checks a CSV export answer step by step and ends with one Result. A server error is shown at
// once; otherwise the name must be pending, the data must unpack to some text, and the text must
// reach the disk. Names become pending through expect() and are used up here, so a name is good
// for one write until it is expected again.
constexpr qint16 periodError = -1;
constexpr qint16 userError = -2;
constexpr qint16 requestError = -3;
constexpr qint16 dataError = -4;
} // namespace

TrendWindowCsv::TrendWindowCsv(Progress progress)
    : m_progress(std::move(progress))
{}

TrendWindowCsv::Result TrendWindowCsv::answer(qint16 status, const QString &fileName,
                                              qint16 compression, const QByteArray &data,
                                              QWidget *window)
{
    const QString title = fileName.isEmpty() ? tr("Export CSV") : fileName;
    // Any status below 1 is a failure; 0 and unlisted negative codes get the general error. This
    // comes before the pending test, so an error is shown even for a name that was not expected.
    if (status < 1) {
        m_pending.remove(fileName);
        QString text;
        switch (status) {
        case periodError: text = tr("Export CSV: Period error"); break;
        case userError: text = tr("Export CSV: User error"); break;
        case requestError: text = tr("Export CSV: Request error"); break;
        case dataError: text = tr("Export CSV: Data error"); break;
        default: text = tr("Export CSV: General error"); break;
        }
        QMyMessageBox::critical(window, title, text);
        return Result::ServerError;
    }
    if (!m_pending.contains(fileName)) {
        qCWarning(lcTrend) << "CSV answer for a file this window did not ask for refused:"
                           << fileName;
        return Result::Refused;
    }
    bool unpacked = true;
    const QByteArray text = wire::unpackPayload(compression, data, wire::defaultUncompressLimit,
                                                &unpacked);
    m_progress(progressText(), requestprogress::answered);
    if (!unpacked || text.isEmpty()) {
        m_progress(QString(), requestprogress::done);
        return Result::Empty;
    }
    // Taken out before the write, so a failed write also needs a new request. The Empty return
    // above leaves the name pending, and a later answer for it is still accepted.
    m_pending.remove(fileName);
    QString problem;
    if (!filesave::write(fileName, text, filesave::Access::Shared, &problem)) {
        qCWarning(lcTrend) << "CSV export not written:" << problem;
        m_progress(QString(), requestprogress::done);
        QMyMessageBox::information(window, title, tr("Error in creating file"));
        return Result::WriteFailed;
    }
    m_progress(QString(), requestprogress::done);
    if (window)
        QToolTip::showText(window->geometry().center(), tr("Data exported"));
    return Result::Written;
}
