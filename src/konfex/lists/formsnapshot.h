// Copyright (c) Vistrel developers
#pragma once
#include <QHash>
#include <QString>

class QWidget;

namespace konfex {

/// The state of a form's input widgets as they were filled (texts, check marks, chosen
/// entries), so that a dialog's OK writes back only the fields the user changed: a field the
/// form cannot show exactly (a priority of 8, a flag of 2) keeps its value when left alone.
class FormSnapshot
{
public:
    /// Remembers every line edit, text edit, check box, radio button and combo box below form.
    void take(const QWidget &form);
    /// Remembers the widget's state anew: what the program put there since (a field filled
    /// again for another choice) is not the user's change.
    void retake(const QWidget *widget);
    /// Whether the widget's state differs from the one taken; true for a widget not taken.
    bool changed(const QWidget *widget) const;

private:
    static QString state(const QWidget *widget);

    QHash<const QWidget *, QString> m_states;
};

} // namespace konfex
