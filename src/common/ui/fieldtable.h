// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>
#include <QVector>

class QWidget;

/// A window's typed fields as one table: each field's rule beside the widget that holds it, so
/// that every window checks what it sends or saves in the same way, before anything leaves.
namespace fieldtable {

struct Field
{
    fieldcheck::Rule rule;
    QWidget *widget = nullptr;
};

/// The text a widget holds as it would travel: a line edit's text, a spin box's number without
/// prefix or suffix, an editable combo box's text or a fixed one's current item, a check box as
/// the rule's off or on choice, a date editor's moment in the rule's date form, a plain text
/// edit's whole text.
QString textOf(const QWidget *widget, const fieldcheck::Rule &rule);

/// "<field>: <problem>" for the first field whose text cannot travel; empty when all can. A
/// plain text edit holds one item a line, and each line is checked on its own; numbers are
/// checked without the blanks around them, as they are read.
QString refusal(const QVector<Field> &fields);

/// The same for one field.
QString refusal(const Field &field);

/// The refusal of a text of several lines, one item a line, each line checked on its own.
QString lineRefusal(const fieldcheck::Rule &rule, const QString &text);

/// The longest free text the display sends in a field (characters): what the server's text
/// columns hold.
constexpr int longestText = 255;
/// The widest measured value, limit or scale bound the display sends: beyond it a typing error
/// is likelier than a measurement, and the server's single precision would garble its digits.
constexpr double widestValue = 1e9;

} // namespace fieldtable
