// Copyright (c) Vistrel developers
#pragma once
#include "configtagfixture.h"
#include "editorhostdouble.h"
#include "data/dbmemory.h"
#include "editors/configstationeditor.h"
#include "editors/configtageditor.h"
#include "records/stationconfiguration.h"
#include "scriptedprompter.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <utility>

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

/// A station as the store holds it.
inline StationConfiguration storedStation(int id, const QString &name)
{
    StationConfiguration station;
    station.setId(id);
    station.setName(name);
    station.setScadaId(std::to_string(id));
    station.setProtocol("MODBUS");
    station.setStationId("12");
    station.setStationParam("NODENUMBER", "5");
    return station;
}

/// An editor over a store of stations 7, 3 and 5 (added in that order).
struct StationEditorBench : EditorBench<konfex::ConfigStationEditor>
{
    StationEditorBench()
    {
        for (int id : {7, 3, 5})
            store.setConfigStation(id, storedStation(id, QStringLiteral("Gemaal %1").arg(id)));
        take(new konfex::ConfigStationEditor(&host, &store));
        table->setSortingEnabled(false);
    }
    ~StationEditorBench() { delete std::exchange(editor, nullptr); } // before the store goes

    konfex::DBMemory store;
};

/// A tag editor over station 4 of the fixture.
struct TagEditorBench : EditorBench<konfex::ConfigTagEditor>
{
    explicit TagEditorBench(bool mayWrite = true)
    {
        host.mayWrite = mayWrite;
        take(new konfex::ConfigTagEditor(tagfixture::station(), &host));
    }
};
