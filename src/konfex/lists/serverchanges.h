// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// Another window changed a record while this editor's row of it holds unsent edits: the row
/// keeps the edits over the server's new values, and before anything is sent the administrator
/// sees his value beside the server's for every column in which they differ.
namespace serverchanges {

/// The typed cells laid over the server's `fresh` ones: a column still showing what the row
/// showed `before` (the server's older copy) takes the server's new value, an edited one stays.
/// With `same` (column, typed text, server's text), a typed column the server now holds in a
/// form of its own ("07:30" for "7:30") takes the server's text as well.
template<typename Cells, typename Same>
Cells merged(const Cells &typed, const Cells &before, const Cells &fresh, const Same &same)
{
    Cells cells = typed;
    for (int column = 0; column < cells.size() && column < fresh.size(); ++column) {
        if ((column < before.size() && cells.at(column) == before.at(column)) ||
            same(column, cells.at(column), fresh.at(column)))
            cells[column] = fresh.at(column);
    }
    return cells;
}

template<typename Cells>
Cells merged(const Cells &typed, const Cells &before, const Cells &fresh)
{
    return merged(typed, before, fresh, [](int, const auto &, const auto &) { return false; });
}

/// "<header>: yours "<yours>", the server's "<servers>"".
QString difference(const QString &header, const QString &yours, const QString &servers);

} // namespace serverchanges
