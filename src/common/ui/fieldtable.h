// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

/// A window's typed fields as one table: each field's rule beside the widget that holds it, so
/// that every window of both programs checks what it sends or saves in the same way, before
/// anything leaves, and its test can walk the same table.
namespace fieldtable {

struct Field
{
    fieldcheck::Rule rule;
    QWidget *widget = nullptr;
    /// A plain text edit holds one item a line, each checked on its own; false where its whole
    /// text is one value, so that a line break in it is refused.
    bool itemPerLine = true;
};

/// Whether the user changed what a field's widget shows; a value the server sent is its own.
using EditedTest = std::function<bool(const Field &field)>;

/// The text a widget holds as it would travel: a line edit's text, a spin box's number without
/// prefix or suffix, an editable combo box's text or a fixed one's current item, a check box as
/// the rule's off or on choice, a date editor's moment in the rule's date form, a plain text
/// edit's whole text.
QString textOf(const QWidget *widget, const fieldcheck::Rule &rule);

/// The caption the window shows for a widget: its form row's label, the label left of it in a
/// grid or the label whose buddy it is, without "&" and a trailing ":"; the object name when it
/// has none.
QString captionOf(const QWidget *widget);

/// The text a widget sends: for a number or time field of the table without the blanks around
/// it (the check reads it so, and the other end need not), anything else as textOf gives it. A
/// widget without a row gives its text as it stands.
QString sentText(const QVector<Field> &fields, const QWidget *widget);

/// "<field>: <problem>" when the field's text cannot travel; empty when it can. A plain text
/// edit holds one item a line (unless the field says otherwise), and each line is checked on
/// its own; numbers are checked without the blanks around them, as they are read. A stored
/// value put in with `storedfield::fill` passes while it stands unchanged; edited, it is also
/// held to the length the field takes in typing.
QString refusal(const Field &field);

/// The refusal of the first field whose text cannot travel; empty when all can.
QString refusal(const QVector<Field> &fields);

/// One refusal per field whose text cannot travel. Hidden and disabled widgets take part too:
/// what they hold travels all the same. Only the widgets `edited` accepts are checked; without
/// it every one.
QStringList problems(const QVector<Field> &fields, const EditedTest &edited = {});

/// The problems, one a line; empty when every field can travel.
QString message(const QVector<Field> &fields, const EditedTest &edited = {});

/// The refusal of a text of several lines, one item a line, each line checked on its own.
QString lineRefusal(const fieldcheck::Rule &rule, const QString &text);

/// The lines of a record's validation, each led by its row ("Row 3: Error in NAME: ..."), so
/// that a refusal of several rows reads one problem a line.
QString rowProblems(const QString &row, const QString &errors);

/// The longest free text the display sends in a field (characters): what the server's text
/// columns hold.
constexpr int longestText = 255;
/// The widest measured value, limit or scale bound the display sends: beyond it a typing error
/// is likelier than a measurement, and the server's single precision would garble its digits.
constexpr double widestValue = 1e9;

} // namespace fieldtable
