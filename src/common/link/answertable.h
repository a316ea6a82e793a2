// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"

#include <QVector>

#include <initializer_list>

/// A catalogue of the answers a program understands, indexed by message number. Each program
/// builds its own once, from its rows.
class AnswerTable
{
public:
    /// A function that gives the rows of one family of windows.
    using Group = QVector<AnswerHandler> (*)();

    AnswerTable() = default;
    explicit AnswerTable(const QVector<AnswerHandler> &handlers);
    /// The rows of every group, in order; a later row replaces an earlier one of its number.
    static AnswerTable fromGroups(std::initializer_list<Group> groups);

    /// Adds or replaces the handler of its number.
    void add(const AnswerHandler &handler);
    /// Null for a number without a handler.
    const AnswerHandler *find(quint16 number) const;
    QVector<quint16> numbers() const;

private:
    QVector<AnswerHandler> m_handlers;
    QVector<int> m_index; // message number -> position in m_handlers, -1 when absent
};
