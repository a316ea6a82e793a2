// Copyright (c) Vistrel developers
#pragma once
#include "records/autoreportrecord.h"
#include "ui/fieldtable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AutoReportSetting;
}
class DBMemory;

/// Edits when the server makes a saved report by itself and where the report goes: the day
/// to year flags, printer, disk and e-mail of one automatic report entry.
class AutoReportSetting : public QDialog
{
    Q_OBJECT
public:
    /// The store (may be null) names a station scope of the entry's configuration.
    AutoReportSetting(const AutoReportRecord &entry, const DBMemory *store, QWidget *parent);
    ~AutoReportSetting() override;

    /// The entry given at construction with the flags (1 or 0) and e-mail of the form.
    AutoReportRecord entry() const;
    /// The typed field OK checks, with its rule: the mail address.
    QVector<fieldtable::Field> typedFields() const;

    /// Stays open, saying why, while the mail address cannot be saved.
    void accept() override;

private slots:
    void cancelClicked();

private:
    std::unique_ptr<Ui::AutoReportSetting> m_ui;
    const DBMemory *m_store;
    AutoReportRecord m_initial;
};
