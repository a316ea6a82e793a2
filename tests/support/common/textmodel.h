// Copyright (c) Vistrel developers
// Tables of texts in and out of item models, for tests that compare rows as the user reads them.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>

/// The texts of one column, from the top row down.
inline QStringList columnTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

/// Appends a row of text items for each list of texts.
inline void appendTextRows(QStandardItemModel &model, const QList<QStringList> &rows)
{
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : row)
            items.append(new QStandardItem(text));
        model.appendRow(items);
    }
}
