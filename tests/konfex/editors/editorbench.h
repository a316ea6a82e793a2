// Copyright (c) Vistrel developers
#pragma once
#include "editorhostdouble.h"
#include "scriptedprompter.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

/// What the editor tests share: a host double, a scripted prompter and the editor the test
/// makes (the bench deletes it), with its table at hand.
template<typename Editor>
struct EditorBench
{
    EditorBench() = default;
    EditorBench(const EditorBench &) = delete;
    EditorBench &operator=(const EditorBench &) = delete;
    ~EditorBench() { delete editor; }

    void take(Editor *made)
    {
        editor = made;
        table = editor->template findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    }
    void call(const char *slot) { QVERIFY(QMetaObject::invokeMethod(editor, slot)); }
    QPushButton *button(const char *name) const
    {
        return editor->template findChild<QPushButton *>(QLatin1String(name));
    }

    EditorHostDouble host;
    ScriptedPrompter prompter;
    Editor *editor = nullptr;
    QTableWidget *table = nullptr;
};
