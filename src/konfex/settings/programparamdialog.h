// Copyright (c) Vistrel developers
#pragma once
#include "settings/programparamlist.h"
#include "ui/fieldtable.h"

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QLabel;
class QTabWidget;

namespace konfex {

class ProgramParamContext;

/// The modal dialog that edits the parameter list of one server program on tabs; how the tabs
/// look depends on the program (COMMUNICATOR, ALARMHANDLER or PELGRIN, in any letter case),
/// which picks the strategy. It takes the list text and gives back the edited text.
class ProgramParamDialog : public QDialog
{
    Q_OBJECT
public:
    ProgramParamDialog(const QString &paramText, const QString &application,
                       QWidget *parent = nullptr);
    ~ProgramParamDialog() override;

    /// The list text with the edited values; the received list unchanged when no strategy
    /// matched the program.
    QString paramList();
    /// Whether the edited parameters differ from the received ones (order aside).
    bool hasChanges() const;
    /// Shows the values without letting them be edited or confirmed.
    void setReadOnly(bool readOnly);
    /// The strategy in use; null when the program matched none.
    ProgramParamContext *context() const { return m_context.get(); }
    /// Every line edit of the pages beside its rule, named by its row's label (the port line
    /// by the port it shows).
    QVector<fieldtable::Field> typedFields() const;

    /// Refuses typed values that cannot travel in the list, naming the field; keeps the dialog
    /// open with the edits in place.
    void accept() override;

private:
    ProgramParamMap editedParams() const;

    QTabWidget *m_tabArea = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QLabel *m_refusal = nullptr;
    ProgramParamMap m_entryMap;
    std::unique_ptr<ProgramParamList> m_listCodec;
    std::unique_ptr<ProgramParamContext> m_context;
};

} // namespace konfex
