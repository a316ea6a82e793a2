// Copyright (c) Vistrel developers
#pragma once
#include "lists/formsnapshot.h"
#include "lists/tagrecord.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class TagEditor;
namespace Ui {
class TagProperties;
}

/// One tag of the tag editor's table as a form of seven tabs. Steps to the previous or next
/// row, starts a new tag or duplicates the one shown into the first free row; every row it
/// leaves is written back into the editor's table at once.
class TagProperties : public QDialog
{
    Q_OBJECT
public:
    /// row counts from 1; editor (the parent) holds the table.
    TagProperties(const TagRecord &tag, int row, int rowCount, TagEditor *editor);
    ~TagProperties() override;

    void loadTag(const TagRecord &tag);
    /// Writes the form into target: the fields the user changed, the others as the row held
    /// them (a priority or flag the form cannot show stays what it was); always true.
    bool storeTag(TagRecord &target);
    /// Why a typed field cannot be written, as "<field>: <problem>"; empty when all can.
    QString typedProblem() const;

public slots:
    void accept() override;
    int currentRow() const { return m_currentRow; }

private slots:
    void moveSelectionDown();
    void moveSelectionUp();
    void addNewTagItem();
    void duplicateTagItem();

private:
    /// True, after telling so, when a typed field cannot be written.
    bool refuseTyped();
    void commit();
    void showPosition();
    /// Loads the row (0-based) into the form; false when the editor cannot read it.
    bool moveTo(int row);

    std::unique_ptr<Ui::TagProperties> m_ui;
    QPointer<TagEditor> m_editor;
    TagRecord m_working;
    konfex::FormSnapshot m_shown;
    int m_currentRow;
    int m_rowCount;
};
