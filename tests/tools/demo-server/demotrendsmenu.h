// Copyright (c) Vistrel developers
#pragma once
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPair>
#include <QTableWidget>
#include <QTest>

/// Shows the display at 1280 x 800, opens the window of its Trends menu and waits until the
/// window's table may be used. Null when the window is no `TrendsWindow` titled "Trends" or its
/// table stays disabled.
template<typename TrendsWindow>
TrendsWindow *openTrendsFromMenu(MainWindow &window)
{
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    window.moduleOpener().openTrendModule();
    QMdiSubWindow *sub = window.mdiArea()->activeSubWindow();
    auto *trends = sub ? qobject_cast<TrendsWindow *>(sub->widget()) : nullptr;
    if (!trends || sub->windowTitle() != QLatin1String("Trends"))
        return nullptr;
    const auto *table = trends->template findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    if (!table || !QTest::qWaitFor([table] { return table->isEnabled(); }))
        return nullptr;
    return trends;
}

/// Chooses station 001 in a trend table's first row and its level and flow in the first two
/// rows; false when one of them is not offered.
inline bool chooseLevelAndFlow(QTableWidget &table)
{
    auto *stations = qobject_cast<QComboBox *>(table.cellWidget(0, 0));
    const int station = stations->findText(QStringLiteral("001 "), Qt::MatchStartsWith);
    if (station <= 0)
        return false;
    stations->setCurrentIndex(station);
    const QPair<int, QString> rows[] = {{0, QStringLiteral("Niveau")},
                                        {1, QStringLiteral("Debiet")}};
    for (const auto &row : rows) {
        auto *selector = qobject_cast<QComboBox *>(table.cellWidget(row.first, 1));
        const int quantity = selector->findText(row.second);
        if (quantity <= 0)
            return false;
        selector->setCurrentIndex(quantity);
    }
    return true;
}
