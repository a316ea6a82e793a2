// Copyright (c) Vistrel developers
// The texts of the configuration program's event panel, for the tests that check what the main
// window reported there. Tests link konfex_shell to use it.
#pragma once
#include "shell/konfex.h"

#include <QStringList>
#include <QTableWidget>

/// The entries' texts, newest first as the panel shows them.
inline QStringList konfexEventTexts(const Konfex &window)
{
    constexpr int textColumn = 2;
    QStringList texts;
    const auto *table = window.findChild<QTableWidget *>(QStringLiteral("eventTable"));
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, textColumn)->text());
    return texts;
}
