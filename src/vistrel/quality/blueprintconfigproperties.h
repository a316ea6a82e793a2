// Copyright (c) Vistrel developers
#pragma once
#include "records/blueprintrule.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class BluePrintConfigProperties;
}
class BluePrintConfigWidget;

/// Edits one expected-value rule of the rule editor in a form. Stepping to the previous or
/// next row, New... and Duplicate... write the rule being edited into the editor's table at
/// once; OK leaves the final write to the editor.
class BluePrintConfigProperties : public QDialog
{
    Q_OBJECT
public:
    BluePrintConfigProperties(const BluePrintRule &rule, int rowCount,
                              BluePrintConfigWidget *editor);
    ~BluePrintConfigProperties() override;

    void setRule(const BluePrintRule &rule);
    /// Writes the controls into the rule (its station and second value stay): a field still
    /// as it was shown keeps the value of the rule set; always true.
    bool getRule(BluePrintRule &rule) const;
    /// "<field>: <problem>" for the first field that cannot travel, by the editor's column
    /// rules; empty when all can.
    QString typedProblem() const;

    void accept() override;

public slots:
    void moveSelectionUp();
    void moveSelectionDown();
    void addNewConfig();
    void duplicateConfig();
    void previewClicked(bool checked);
    void adviceChanged();

private:
    void step(int direction);
    /// False, after saying why, while a field cannot travel: nothing is written into the table.
    bool typedOk();

    std::unique_ptr<Ui::BluePrintConfigProperties> m_ui;
    QPointer<BluePrintConfigWidget> editor;
    int rowCount = 0;
    /// The form's reading of a rule: what the fields show, as getRule once wrote it whole.
    void readForm(BluePrintRule &rule) const;

    BluePrintRule current;
    /// What the form read when `current` was set: a field that still reads so is untouched.
    BluePrintRule m_shown;
};
