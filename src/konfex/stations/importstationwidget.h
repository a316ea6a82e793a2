// Copyright (c) Vistrel developers
#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class ImportStationWidget;
}

namespace konfex {

class DBMemory;

/// Whether the bytes begin as a zip archive with an entry does; a station backup is one. The
/// server takes whatever it is sent and reports any file as imported.
bool isBackupArchive(const QByteArray &bytes);

/// The "Import from backup" dialog: the administrator chooses a station backup archive, the
/// station position to import it into and the parts to import. It only collects and checks the
/// choice; the main window uploads the archive when the dialog is accepted.
class ImportStationWidget : public QDialog
{
    Q_OBJECT
public:
    /// The highest position the import request's 16-bit field carries.
    static constexpr int highestPosition = 32767;

    explicit ImportStationWidget(const DBMemory *store, QWidget *parent = nullptr);
    ~ImportStationWidget() override;

    /// The trimmed archive path and the chosen position; false when no position is current.
    bool selection(QString *fileName, int *position) const;
    /// The parts to import: 1 configuration and actual data, 2 actual data, 4 historical data,
    /// 8 template.
    quint16 importWhat() const;
    /// The number of positions offered: 999, or the user's highest station number when higher,
    /// never above highestPosition.
    static int positionCount(quint16 userMaxStation);

private slots:
    void browse_clicked();
    void ok_clicked();
    void cancel_clicked();
    void stationChanged(int index);

private:
    void fillPositions();
    int currentPosition() const;

    std::unique_ptr<Ui::ImportStationWidget> m_ui;
    const DBMemory *m_store;
};

} // namespace konfex
