// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QWidget>

class QTableWidget;

namespace konfex {

/// The event panel below the main window: one row per message of the program (log-on results,
/// server answers, failures) with its date, time and kind icon, newest first. One instance per
/// program, bound to the main window's event table; the instance is never shown itself.
class Event : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Info = 0, Warning = 1, Error = 2 };
    /// The most rows the panel holds; the oldest go first. The server can send messages without
    /// end.
    static constexpr int maximumEntries = 1000;

    /// The instance, made on the first call with these arguments; later calls return it and
    /// ignore theirs until it is deleted (the main window deletes it at its end).
    static Event *instance(QTableWidget *table, QWidget *parent = nullptr);
    ~Event() override;

    /// Adds a row at the place of its time stamp: newest first, of equal stamps the older
    /// above. A kind outside 0-2 shows an unknown-kind icon.
    void addEntry(int kind, const QString &message);
    void addInfo(const QString &message) { addEntry(Info, message); }
    void addWarning(const QString &message) { addEntry(Warning, message); }
    void addError(const QString &message) { addEntry(Error, message); }

protected:
    void changeEvent(QEvent *event) override;

private:
    Event(QTableWidget *table, QWidget *parent);
    void setupTable();
    /// Removes the oldest row: the first one added of the earliest stamp.
    void dropOldest();
    void retranslateHeaders();

    QPointer<QTableWidget> m_table;
};

} // namespace konfex
