// Copyright (c) Vistrel developers
#pragma once
#include "data/serverfilerequests.h"
#include "ui/fieldtable.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class LogFileWidget;
}

namespace konfex {

class DBMemory;
class RequestRelay;

/// What the "Logfiles" dialog takes from the main window; the defaults stand for no main window.
struct LogFileHost
{
    /// The output folder the main window writes received files into.
    QString outputDir;
    /// Makes a folder the main window's output folder; empty without a main window.
    std::function<void(const QString &)> setOutputDir;
    /// Notes a file asked of the server, so that the main window takes its answer.
    std::function<void(ServerFileRequests::Kind, const QString &)> expectFile;
};

/// The modal "Logfiles" dialog: asks the server for a day's log file, a file by name, a
/// configuration backup or a data dump, switches the server's TCP logging, and chooses the
/// output folder. It only sends requests, through the relay under the main window's widget
/// reference, so the answers reach the main window, which writes the files and reports in its
/// event list.
class LogFileWidget : public QDialog
{
    Q_OBJECT
public:
    /// relay may be null (nothing is sent); store gives the rights.
    LogFileWidget(RequestRelay *relay, const DBMemory *store, LogFileHost host,
                  QWidget *parent = nullptr);
    ~LogFileWidget() override;

    /// The data dump's parameter list for the file name, by the check boxes.
    QStringList dataDumpParameters(const QString &fileName) const;
    /// The fields that are typed and travel, each with the rule its text must keep.
    const QVector<fieldtable::Field> &typedFields() const { return m_typedFields; }

private slots:
    void requestLogFile();
    void changeOutputDir();
    void tcpLogToFile();
    void tcpDisableLogging();
    void requestDatabaseFile();
    void requestBackup();
    void requestDataDump();

private:
    /// The rights are checked again at each request: the slots are reachable by name.
    bool mayFetch() const;
    bool mayChangeLogging() const;
    void expectFile(ServerFileRequests::Kind kind, const QString &name);
    /// Shows why the field cannot be sent ("Nothing was sent." and the problem); false, with
    /// the message cleared, when it can.
    bool refuseTyped(const QWidget *field);

    std::unique_ptr<Ui::LogFileWidget> m_ui;
    QPointer<RequestRelay> m_relay;
    const DBMemory *m_store;
    LogFileHost m_host;
    QVector<fieldtable::Field> m_typedFields;
};

} // namespace konfex
