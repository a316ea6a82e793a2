// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// Another window changed a record while this editor's row of it holds unsent edits: the row
/// keeps the edits over the server's new values, and before anything is sent the administrator
/// sees his value beside the server's for every column in which they differ.
namespace serverchanges {

/// The typed cells laid over the server's `fresh` ones: a column still showing what the row
/// showed `before` (the server's older copy) takes the server's new value, an edited one stays.
template<typename Cells>
Cells merged(const Cells &typed, const Cells &before, const Cells &fresh)
{
    Cells cells = typed;
    for (int column = 0; column < cells.size() && column < fresh.size(); ++column) {
        if (column < before.size() && cells.at(column) == before.at(column))
            cells[column] = fresh.at(column);
    }
    return cells;
}

/// "<header>: yours "<yours>", the server's "<servers>"".
QString difference(const QString &header, const QString &yours, const QString &servers);

} // namespace serverchanges
