// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QSet>
#include <QString>

#include <functional>

class QByteArray;
class QWidget;

/// The CSV export answer (233) of the trend windows. The server sends the file name back with
/// the data; the answer is written only to a file that this window asked for with its request
/// (232), never to another name an answer carries.
class TrendWindowCsv
{
    Q_DECLARE_TR_FUNCTIONS(TrendWindowCsv)
public:
    enum class Result { Written, Empty, Refused, WriteFailed, ServerError };
    /// The window's progress display (text, percent; -1 ends it).
    using Progress = std::function<void(const QString &text, int percent)>;

    explicit TrendWindowCsv(Progress progress);

    /// A request for the file was sent.
    void expect(const QString &fileName) { m_pending.insert(fileName); }
    bool isPending(const QString &fileName) const { return m_pending.contains(fileName); }

    /// Handles an answer: writes the text (unpacked when `compression` is not 0) to the file
    /// when it is pending, or shows the server's refusal in a box over `window`.
    Result answer(qint16 status, const QString &fileName, qint16 compression,
                  const QByteArray &data, QWidget *window);

    /// The progress text of the export.
    static QString progressText() { return tr("Requesting CSV export"); }

private:
    Progress m_progress;
    QSet<QString> m_pending;
};
