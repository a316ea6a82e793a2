// Copyright (c) Vistrel developers
#pragma once
#include "alarmbench.h"
#include "core/clock.h"
#include "scriptedprompter.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QMap>

#include <initializer_list>
#include <memory>

/// The bench of the event list's and the logbook's tests: a fixed clock, a scripted prompter and
/// the alarm windows' bench with three stations, whose server takes the listed requests in
/// silence.
class ClientListBench
{
public:
    bool start(const QDateTime &now, std::initializer_list<quint16> silentRequests)
    {
        clock = std::make_unique<FixedClock>(now);
        prompter = std::make_unique<ScriptedPrompter>();
        bench = std::make_unique<AlarmBench>();
        bench->addStation(12, QStringLiteral("Noorderpolder"), 1, QString());
        bench->addStation(7, QStringLiteral("Pumping station"), 7, QString());
        bench->addStation(3, QStringLiteral("Los gemaal"), 0, QString());
        for (const quint16 number : silentRequests)
            bench->server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        return bench->connectLink();
    }

    /// Logs "operator" on with the rights and opens the window as the main window does, then
    /// shows it on its own, so that the table has the height of a page of rows when an answer
    /// arrives; its item and page models are checked while it lives.
    template<class Window>
    Window *open(const QMap<int, int> &rights, const QString &station)
    {
        bench->logOn(rights);
        bench->store.user().setName(QStringLiteral("operator"));
        auto *window = new Window(bench->client, &bench->store, station, &bench->host, 0);
        window->setParent(nullptr);
        window->resize(1000, 700);
        window->show();
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(window->model()),
                                          static_cast<QAbstractItemModel *>(window->pageModel())})
            new QAbstractItemModelTester(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest, window);
        return window;
    }

    /// The bench goes first, then the prompter and the clock.
    void stop()
    {
        bench.reset();
        prompter.reset();
        clock.reset();
    }

    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<AlarmBench> bench;
};
