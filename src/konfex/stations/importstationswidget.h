// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class ImportStationsWidget;
}

namespace konfex {

class DBMemory;
class RequestRelay;

/// The "Import several stations from backup" dialog: lists the station backup archives of a
/// folder, gives each a free station position that the administrator may change, uploads the
/// archives one at a time (each after the server's answer to the one before), and after the
/// end marker's answer sends the import list that names archive, position and parts.
class ImportStationsWidget : public QDialog
{
    Q_OBJECT
public:
    enum Column {
        RecordColumn,
        FileColumn,
        ConfigurationColumn,
        ActualDataColumn,
        HistoricalDataColumn,
        TemplateColumn,
        ColumnCount
    };

    /// relay may be null (nothing is uploaded); the uploads' answers come to the dialog, the
    /// import list's to the main window. The progress lines go out as `message`.
    ImportStationsWidget(const DBMemory *store, RequestRelay *relay, QWidget *parent = nullptr);
    ~ImportStationsWidget() override;

    /// The parts to import of a table row: 1, 2, 4 and 8 for the four check box columns.
    quint16 rowImportWhat(int row) const;
    /// The number of positions: 999, or the user's highest station number when higher.
    int positionCount() const { return m_positionCount; }
    /// The import list text the checks built; empty before Import or after a failed check.
    QString importList() const;

public slots:
    QString getImportPath() const;
    void requestEndTrendMarker();
    void ResponseSendBackupFile(QString fileName, qint16 iStatus);
    void Messagebox(QString text, int severity);

signals:
    /// A progress line for the main window's event list: severity 1 information, 3 error.
    void message(QString text, int severity);

private slots:
    void browse_clicked();
    void ok_clicked();
    void cancel_clicked();
    bool verify(QString &errors);
    void SendBackupFiles();

private:
    /// One archive that passed the checks: its file name and its entry of the import list.
    struct ImportEntry
    {
        QString fileName;
        QString entry;
    };

    void fillPositions();
    void listArchives(const QString &folder);
    bool isStation(int position) const;

    std::unique_ptr<Ui::ImportStationsWidget> m_ui;
    const DBMemory *m_store;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    int m_positionCount;
    QStringList m_uploads;
    QList<ImportEntry> m_entries;
    /// The archive whose answer 341 is awaited; empty when none is.
    QString m_awaitedUpload;
    bool m_awaitingEndMarker = false;
};

} // namespace konfex
