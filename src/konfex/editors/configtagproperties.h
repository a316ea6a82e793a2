// Copyright (c) Vistrel developers
#pragma once
#include "lists/formsnapshot.h"
#include "records/configtag.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class ConfigTagProperties;
}

namespace konfex {
class ConfigTagEditor;

/// Edits one tag configuration of the tag editor in seven tabs. It steps through the editor's
/// rows, makes new tags and copies, and writes every tag it leaves back into the editor's table;
/// it never talks to the server. Fields the form does not show pass through unchanged.
class ConfigTagProperties : public QDialog
{
    Q_OBJECT
public:
    /// position and count are 1-based, for the "x / y" label; editor (also the parent) may be
    /// null.
    ConfigTagProperties(const ConfigTag &tag, int position, int count, ConfigTagEditor *editor);
    ~ConfigTagProperties() override;

    /// Shows a copy of the tag.
    void setConfigTag(const ConfigTag &tag);
    /// The shown tag with the values the user changed in the form; the fields left alone keep
    /// the tag's own values, also where the form cannot show them exactly. True.
    bool getConfigTag(ConfigTag &out) const;
    /// Why a typed field cannot be sent, as "<field>: <problem>"; empty when all can.
    QString typedProblem() const;
    QString positionText() const;

public slots:
    void accept() override;
    void moveSelectionDown();
    void moveSelectionUp();
    void addNewConfigTag();
    void duplicateConfigTag();

private:
    /// True, after telling so, when a typed field cannot be sent.
    bool refuseTyped();
    /// Fields the station document cannot carry are shown disabled, saying why.
    void showOnlyWhatIsNotCarried();
    void moveSelection(int step);
    void setPosition(int position);

    std::unique_ptr<Ui::ConfigTagProperties> m_ui;
    QPointer<ConfigTagEditor> m_editor;
    int m_position;
    int m_count;
    ConfigTag m_tag;
    FormSnapshot m_shown;
};

} // namespace konfex
