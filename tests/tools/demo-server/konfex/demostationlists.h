// Copyright (c) Vistrel developers
#pragma once
#include "editors/configstationeditor.h"
#include "editors/progresswidget.h"
#include "editors/stationcolumns.h"
#include "lists/csveditor.h"
#include "lists/stationlistmodel.h"
#include "scriptedprompter.h"
#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

/// The station lists of the configuration program on the demo server, as the demo tests of this
/// folder open and enrol them: the record mode's table, and XML configuration mode's editor.
namespace demostationlists {

/// Opens "Station List" in the work area; the record mode's editor, null in XML mode.
inline CSVEditor *openRecordList(Konfex &window)
{
    window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return stack ? qobject_cast<CSVEditor *>(stack->currentWidget()) : nullptr;
}

/// The column of the record mode's table under that header; -1 when none.
inline int columnHeaded(const StationListModel &model, const QString &header)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == header)
            return column;
    }
    return -1;
}

/// Enrols the record mode's table with Yes to its question; true when the row is stored.
inline bool enrolRecordList(CSVEditor &editor, int row)
{
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    editor.Doorvoeren();
    return QTest::qWaitFor(
        [&] { return editor.model()->rowState(row) == StationListModel::RowState::Stored; });
}

/// In XML configuration mode, sets the station's city in the station list and enrols it (Yes,
/// then the progress to its end); true when the program holds the new city.
inline bool enrolXmlCity(Konfex &window, int station, const QString &city)
{
    window.mainAreaHandler()->mainScreenFactory(QStringLiteral("Station List"), 0, false);
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *editor =
        stack ? qobject_cast<konfex::ConfigStationEditor *>(stack->currentWidget()) : nullptr;
    if (!editor)
        return false;
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (editor->rowId(row) == station)
            table->item(row, konfex::StationColumns::City)->setText(city);
    }
    ScriptedPrompter prompter;
    prompter.answerDialog(QMessageBox::Yes);
    prompter.answerDialog([](QDialog &dialog) {
        auto &progress = static_cast<konfex::ProgressWidget &>(dialog);
        return int(QTest::qWaitFor([&] { return progress.isFinished(); }) ? QDialog::Accepted
                                                                          : QDialog::Rejected);
    });
    return QMetaObject::invokeMethod(editor, "Doorvoeren") && QTest::qWaitFor([&] {
               return window.dataStore().configStation(station).city() == city;
           });
}

} // namespace demostationlists
