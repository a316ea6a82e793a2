// Copyright (c) Vistrel developers
#pragma once
#include <QStandardItemModel>
#include <QString>

#include <memory>

/// A table of `rows` rows and three columns "A", "B", "C" whose cells read "r<row>c<column>".
namespace tablesample {

inline std::unique_ptr<QStandardItemModel> makeModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 3);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column)
            model->setItem(row, column,
                           new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
    }
    return model;
}

} // namespace tablesample
