// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"
#include "ui/fieldtable.h"

#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class CorrectValueWidget;
}
class ExpressionEngine;

/// Asks how the chosen samples of the validation window are corrected: to a typed value, the
/// minimum, the maximum, not at all, or by a formula in x (the measured value); with a comment.
/// It computes nothing: it checks that a typed value is a number and a formula compiles.
class CorrectValueWidget : public QDialog
{
    Q_OBJECT
public:
    enum CorrectionMode { None = 0, Min = 1, Max = 2, Manual = 3, Formula = 4 };
    /// The rows of fieldRules().
    enum TypedField { ValueField, FormulaField, CommentField };

    /// `value` is the typed value, or the formula for mode 4. The formula's syntax is checked
    /// in `engine`, or in an engine of the dialog's own without one.
    CorrectValueWidget(const QString &value, int mode, const QString &comment,
                       QWidget *parent = nullptr, ExpressionEngine *engine = nullptr);
    ~CorrectValueWidget() override;

    /// The chosen mode and its text: the typed value in the C locale for Manual, the formula
    /// for Formula, else empty.
    void choice(int &mode, QString &text) const;
    QString comment() const;

    /// The typed fields: the value (a decimal, with a point or a comma), the formula and the
    /// comment. Only the value or the formula is checked, whichever the choice uses.
    static QVector<fieldcheck::Rule> fieldRules();
    /// The fields the current choice sends, each beside its rule: the value (Manual) or the
    /// formula, and the comment.
    QVector<fieldtable::Field> typedFields() const;
    /// A typed number as the value's check reads it: in C's form or with a decimal comma
    /// ("12,5" is 12.5, "1,500" is 1.5); false for no number.
    static bool readNumber(const QString &text, double *value);

public slots:
    void valueClicked();
    void formulaClicked();
    void minClicked(bool b);
    void maxClicked(bool b);
    void manualClicked(bool b);
    void noneClicked(bool b);
    void applyClicked();

private:
    ExpressionEngine &engine();

    std::unique_ptr<Ui::CorrectValueWidget> m_ui;
    ExpressionEngine *m_engine = nullptr;
    std::unique_ptr<ExpressionEngine> m_ownEngine;
};
