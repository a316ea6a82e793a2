// Copyright (c) Vistrel developers
#include "link/answertable.h"

#include <algorithm>

// Keeps the rows in a dense list and finds them through a second list indexed by message number,
// so a lookup needs no search. Both ways of filling the table at once go through add(), which
// keeps one row per number. The pointer that find() gives points into the row list, so it must not
// be used after a later add().
AnswerTable::AnswerTable(const QVector<AnswerHandler> &handlers)
{
    for (const AnswerHandler &handler : handlers)
        add(handler);
}

AnswerTable AnswerTable::fromGroups(std::initializer_list<Group> groups)
{
    AnswerTable table;
    for (const Group group : groups) {
        for (const AnswerHandler &handler : group())
            table.add(handler);
    }
    return table;
}

void AnswerTable::add(const AnswerHandler &handler)
{
    if (handler.number >= m_index.size()) {
        const int known = m_index.size();
        m_index.resize(handler.number + 1);
        // resize() fills the new places with 0, which would be a valid position. Number 5 in an
        // empty table makes places 0 to 5, all -1, and then place 5 gets position 0.
        std::fill(m_index.begin() + known, m_index.end(), -1);
    }
    int &slot = m_index[handler.number];
    if (slot >= 0) {
        m_handlers[slot] = handler;
        return;
    }
    slot = m_handlers.size();
    m_handlers.append(handler);
}

const AnswerHandler *AnswerTable::find(quint16 number) const
{
    if (number >= m_index.size())
        return nullptr;
    const int position = m_index.at(number);
    return position < 0 ? nullptr : &m_handlers.at(position);
}

QVector<quint16> AnswerTable::numbers() const
{
    QVector<quint16> result;
    for (const AnswerHandler &handler : m_handlers)
        result.append(handler.number);
    std::sort(result.begin(), result.end());
    return result;
}
