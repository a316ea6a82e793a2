// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class LogEntry;
}
class DBMemory;

/// Writes or shows one logbook entry: date, time and user as given, a category (one of the
/// window's list or a new one typed), a station and the note. The window reads the entry text
/// after an accepted run and sends it. Without the right to edit, Ok stays disabled.
class LogEntry : public QDialog
{
    Q_OBJECT
public:
    /// `categories` is the window's list: a new category the user typed is added to it.
    LogEntry(QWidget *parent, DBMemory *memory, bool editable, const QString &date,
             const QString &time, const QString &category, const QString &station,
             const QString &user, const QString &note, QStringList *categories);
    ~LogEntry() override;

    /// stamp|user|category|station|note; adds the category to the window's list when new.
    QString entryText();
    QString note() const;
    /// The typed fields OK checks, each with its rule: the note, a line at a time, and the
    /// category.
    QVector<fieldtable::Field> typedFields() const;

private slots:
    void Ok_clicked();
    void Cancel_clicked();

private:
    void fillStations(DBMemory *memory, const QString &station);
    void refuse(const QString &text);

    std::unique_ptr<Ui::LogEntry> m_ui;
    QStringList *m_categories;
};
