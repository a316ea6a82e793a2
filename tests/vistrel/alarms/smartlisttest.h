// Copyright (c) Vistrel developers
#pragma once
#include "alarmwindowtest.h"
#include "fakeserver.h"
#include "textmodel.h"
#include "net/tcpclient.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/// A list request as the server got it: the purpose, the compression level and the filter list.
struct SentListRequest
{
    qint16 function = -1;
    qint16 compression = -1;
    QStringList filter;
};

/// The text of a list answer: "start;total", then the records, each after a ";".
inline QByteArray listPage(int start, int total, const QList<QByteArray> &records)
{
    QByteArray text = QByteArray::number(start) + ';' + QByteArray::number(total);
    for (const QByteArray &record : records)
        text += ';' + record;
    return text;
}

/// What the tests of the two paged lists (the alarm list and the event list) share, with the
/// number of the list request and of its answer.
template <class Window, quint16 requestNumber, quint16 answerNumber>
class SmartListTest : public AlarmWindowTest<Window, WaitingPrompter>
{
    using Base = AlarmWindowTest<Window, WaitingPrompter>;

protected:
    static SentListRequest readListRequest(const fake::ReceivedRequest &request)
    {
        wire::FrameReader reader = request.reader();
        reader.readInt16(); // the widget reference
        SentListRequest read;
        read.function = reader.readInt16();
        read.compression = reader.readInt16();
        read.filter = reader.readStringList();
        return read;
    }

    void prepareFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_folder.isValid());
    }
    /// Shows the window maximized and active in the area, as the main window does.
    QMdiSubWindow *showActiveIn(QMdiArea &area)
    {
        QMdiSubWindow *frame = area.addSubWindow(m_window);
        area.show();
        frame->showMaximized();
        area.setActiveSubWindow(frame);
        return frame;
    }
    /// Watches the new window's model and waits for the window's own first request, sent once
    /// it has counted the lines that fit; later requests are the test's.
    Window *watch(Window *window)
    {
        m_window = window;
        new QAbstractItemModelTester(window->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, window);
        if (!QTest::qWaitFor([this] { return requestCount() > 0; }))
            qWarning("the list did not ask for its first page");
        return window;
    }
    /// Sends a list answer to the window and waits until it is applied.
    void answer(qint16 function, const QByteArray &text, qint16 compression = 0)
    {
        const qint16 reference = m_bench->client->lowestReference(m_window);
        const int before = m_bench->log.count(QStringLiteral("updateProgressBar:-1"));
        m_bench->server.broadcast({wire::FrameWriter::frame(answerNumber, reference, function,
                                                            compression,
                                                            fake::packed(text, compression))});
        QVERIFY(QTest::qWaitFor(
            [&] { return m_bench->log.count(QStringLiteral("updateProgressBar:-1")) > before; }));
        QCoreApplication::sendPostedEvents();
    }
    /// How many list requests the server got, after every request sent so far.
    int requestCount()
    {
        QCoreApplication::sendPostedEvents();
        m_bench->sync();
        return m_bench->requests(requestNumber).size();
    }
    /// The list requests the server got after the first `count`.
    QList<SentListRequest> requestsSince(int count)
    {
        requestCount();
        QList<SentListRequest> read;
        const QList<fake::ReceivedRequest> requests = m_bench->requests(requestNumber);
        for (int i = count; i < requests.size(); ++i)
            read.append(readListRequest(requests.at(i)));
        return read;
    }
    SentListRequest lastRequest()
    {
        const QList<SentListRequest> all = requestsSince(0);
        return all.isEmpty() ? SentListRequest() : all.last();
    }
    /// Takes the entry of a cell's context menu that the operator picks: "add", "exclude" or
    /// "remove" (the filter on that cell's value).
    void pickFilterEntry(const QString &entry)
    {
        if (entry == QLatin1String("add"))
            m_window->addToFilter();
        else if (entry == QLatin1String("exclude"))
            m_window->excludeFromFilter();
        else
            m_window->removeFromFilter();
    }
    /// Sets the lines per page as the operator types them.
    void setLines(int lines) { child<QSpinBox>(m_window, "spNrLines")->setValue(lines); }
    QStringList column(int column) const { return columnTexts(*m_window->model(), column); }

    using Base::m_bench;
    using Base::m_window;
    QTemporaryDir m_folder;
};
