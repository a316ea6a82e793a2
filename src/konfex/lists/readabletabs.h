// Copyright (c) Vistrel developers
#pragma once
#include <QTabBar>
#include <QTabWidget>

/// The main window's gradient style sheet reaches every widget below it and paints tab bars
/// black; tabs of the list editors get a plain style of their own, so their titles can be read.
/// The sheet goes on the tab bar alone: set on the tab widget, its rules, which only concern the
/// tabs, were also matched for every page and each cell of a station's tag tables.
inline void makeTabsReadable(QTabWidget *tabs)
{
    tabs->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background-color: rgb(228, 228, 228); color: black;"
        " border: 1px solid rgb(160, 160, 160); padding: 4px 10px; }"
        "QTabBar::tab:selected { background-color: white; border-bottom-color: white; }"));
}
