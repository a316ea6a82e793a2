// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace konfex {

/// A window's typed fields as one table: the control each field is typed or chosen in and the
/// rule its text must keep, so that every field of a window is checked the same way before
/// anything is sent or saved, and its test can walk the same table.
class TypedFields
{
public:
    struct Row
    {
        QWidget *control = nullptr;
        fieldcheck::Rule rule;
    };
    /// Whether the user changed what a control shows; a value the server sent is its own.
    using EditedTest = std::function<bool(const QWidget *control)>;

    void add(QWidget *control, const fieldcheck::Rule &rule);
    const QVector<Row> &rows() const { return m_rows; }
    int size() const { return m_rows.size(); }
    /// The row of a control, null when it has none.
    const fieldcheck::Rule *ruleOf(const QWidget *control) const;

    /// The text a line edit, combo box, spin box or plain text edit holds, as it would travel.
    static QString textOf(const QWidget *control);
    /// The caption the window shows for a control: its form row's label or the label whose
    /// buddy it is, without "&" and a trailing ":"; the object name when it has none.
    static QString captionOf(const QWidget *control);
    /// One message per field whose text cannot travel, naming the field. Hidden and disabled
    /// controls take part too: what they hold travels all the same. Only the controls
    /// `edited` accepts are checked; without it every one.
    QStringList problems(const EditedTest &edited = {}) const;
    /// The problems, one per line; empty when every field can travel.
    QString message(const EditedTest &edited = {}) const;

private:
    QVector<Row> m_rows;
};

/// The lines of a record's validation, each led by its row ("Row 3: Error in NAME: ..."), so
/// that a refusal of several rows reads one problem per line.
QString rowProblems(const QString &row, const QString &errors);

} // namespace konfex
