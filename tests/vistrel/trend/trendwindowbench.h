// Copyright (c) Vistrel developers
#pragma once
#include "accesslevels.h"
#include "calllog.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"
#include "scriptedprompter.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

/// The main window as the trend windows see it: a saved configuration is recorded in the store,
/// as the main window records it.
class TrendMainWindowDouble : public MainWindowDouble
{
public:
    TrendMainWindowDouble(CallLog *log, DBMemory &store)
        : MainWindowDouble(log)
        , m_store(store)
    {}

    void addTrendConfiguration(const QString &name) override
    {
        MainWindowDouble::addTrendConfiguration(name);
        m_store.recordConfiguration(ConfigurationNames::Kind::Trend, name);
    }

private:
    DBMemory &m_store;
};

/// A trend window on a link to a scripted server that answers the trend lists (`trendLists`)
/// and end markers, at 31-03-2024 14:30 (a Sunday); stations 7 ("North", group G1), 12 ("Gemaal
/// Noord", G2) and 13 ("Gemaal Zuid", North|East), with the trend write right.
template <class Window>
class TrendWindowBench
{
public:
    static QDateTime now() { return {QDate(2024, 3, 31), QTime(14, 30)}; }

    explicit TrendWindowBench(const QByteArray &lists)
        : client(new TcpClient(&store, &mainWindow))
        , trendLists(lists)
    {
        server.listen();
        mainWindow.setCompression(0);
        server.respondTo(323, [this](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(
                324, request.reader().readInt16(), qint16(0), trendLists)};
        });
        server.respondTo(215, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(215, request.reader().readInt16())};
        });
        for (const quint16 number : {quint16(138), quint16(142), quint16(144), quint16(292)})
            server.respondTo(number,
                             [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        addStation("7", 7, "North", "G1");
        addStation("12", 12, "Gemaal Noord", "G2");
        addStation("13", 13, "Gemaal Zuid", "North|East");
        displaylinkbench::logOn(store, {{3, accesslevel::read | accesslevel::write}});
    }
    void addStation(const char *key, int reference, const char *name, const char *group)
    {
        StationEntry station;
        station.setNumber(s(key));
        station.setReferenceNumber(reference);
        station.setName(s(name));
        station.setGroups(s(group));
        store.setStation(s(key), station);
    }
    std::unique_ptr<Window> open(const QString &name, bool moving = true)
    {
        auto window = std::make_unique<Window>(client, &store, name, moving, &mainWindow);
        window->resize(900, 700);
        return window;
    }
    /// A new graph whose table is open after the trend lists arrived.
    std::unique_ptr<Window> openReady()
    {
        if (!connectLink())
            return nullptr;
        auto window = open(QString());
        QTableWidget *table = window->template findChild<QTableWidget *>(s("tableWidget"));
        if (!sync() || !QTest::qWaitFor([table] { return table->isEnabled(); }))
            return nullptr;
        return window;
    }
    /// The trend list requests (323) a window sent, not those of its graph.
    int listRequests(qint16 widgetRef) const
    {
        int count = 0;
        for (const fake::ReceivedRequest &request : server.requests(323))
            count += request.reader().readInt16() == widgetRef ? 1 : 0;
        return count;
    }
    bool connectLink() { return displaylinkbench::connectLink(client, server); }
    bool sync() { return displaylinkbench::sync(client, server); }
    /// The names of the saved graphs sent (142) or asked for (144).
    QStringList names(quint16 number) const
    {
        QStringList list;
        for (const fake::ReceivedRequest &request : server.requests(number)) {
            wire::FrameReader reader = request.reader();
            reader.readInt16();
            list.append(reader.readString());
        }
        return list;
    }

    FixedClock clock{now()};
    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    TrendMainWindowDouble mainWindow{&log, store};
    TcpClient *client; ///< owned by the main window double
    ScriptedPrompter prompter;
    QByteArray trendLists;
};

// The trend table and the save dialog of either window.
namespace trendwindowtest {
inline QTableWidget *trendTable(const QWidget &window)
{
    return window.findChild<QTableWidget *>(s("tableWidget"));
}

inline QComboBox *selectorAt(const QWidget &window, int row, int column)
{
    return qobject_cast<QComboBox *>(trendTable(window)->cellWidget(row, column));
}

inline QString cellAt(const QWidget &window, int row, int column)
{
    const QTableWidgetItem *item = trendTable(window)->item(row, column);
    return item ? item->text() : QString();
}

inline bool checkedAt(const QWidget &window, int row, int column)
{
    const QTableWidgetItem *item = trendTable(window)->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

/// Fills the save dialog: a station or group item, for all users or only the operator.
inline ScriptedPrompter::DialogAnswer saveAs(const QString &typed, const QString &item, bool group,
                                             bool allUsers, bool graphModule = false)
{
    return [=](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(s("nameEdit"))->setText(typed);
        dialog.findChild<QRadioButton *>(s(allUsers ? "allUsers" : "onlyMe"))->setChecked(true);
        dialog.findChild<QRadioButton *>(s(group ? "saveGroup" : "saveStation"))->setChecked(true);
        dialog.findChild<QRadioButton *>(s("graphModule"))->setChecked(graphModule);
        auto *list = dialog.findChild<QListWidget *>(s(group ? "groups" : "stations"));
        list->setCurrentItem(list->findItems(item, Qt::MatchExactly).value(0));
        return int(QDialog::Accepted);
    };
}
/// Has the window export its curves to `chosen` as CSV: the one request (232) it sends, when it
/// names the window, the purpose 0 and the file, standing at its curve records; none else.
template <class Bench, class Window>
std::optional<wire::FrameReader> exportCsv(Bench &bench, Window &window, const QString &chosen)
{
    bench.prompter.answerPath(chosen);
    window.exportTrend();
    if (!bench.sync() || bench.server.requests(232).size() != 1)
        return std::nullopt;
    wire::FrameReader reader = bench.server.requests(232).first().reader();
    if (reader.readInt16() != window.widgetRef() || reader.readInt16() != 0 ||
        reader.readString() != chosen)
        return std::nullopt;
    return reader;
}
/// Answers an export to `other` and one to `chosen` (233): whether the window wrote the chosen
/// file, with the answer's text, and nothing else.
template <class Bench, class Window>
bool writesOnlyTheChosenFile(Bench &bench, Window &window, const QString &chosen,
                             const QString &other)
{
    bench.server.broadcast({wire::FrameWriter::frame(233, window.widgetRef(), qint16(1), other,
                                                     qint16(0), QByteArray("x\r\n")),
                            wire::FrameWriter::frame(233, window.widgetRef(), qint16(1), chosen,
                                                     qint16(0), QByteArray("a,b\r\n"))});
    if (!QTest::qWaitFor([&] { return QFile::exists(chosen); }))
        return false;
    QFile file(chosen);
    return file.open(QIODevice::ReadOnly) && file.readAll() == "a,b\r\n" && !QFile::exists(other);
}
} // namespace trendwindowtest
