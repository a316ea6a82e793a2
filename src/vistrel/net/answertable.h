// Copyright (c) Vistrel developers
#pragma once
#include "net/answerhandler.h"

#include <QVector>

/// The catalogue of answers the operator display understands, indexed by message number.
class AnswerTable
{
public:
    /// The catalogue of the operator display, built once.
    static const AnswerTable &standard();

    AnswerTable() = default;
    explicit AnswerTable(const QVector<AnswerHandler> &handlers);

    /// Adds or replaces the handler of its number.
    void add(const AnswerHandler &handler);
    /// Null for a number without a handler.
    const AnswerHandler *find(quint16 number) const;
    QVector<quint16> numbers() const;

private:
    QVector<AnswerHandler> m_handlers;
    QVector<int> m_index; // message number -> position in m_handlers, -1 when absent
};
