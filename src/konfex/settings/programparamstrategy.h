// Copyright (c) Vistrel developers
#pragma once
#include "settings/programparamlist.h"

#include <QPointer>
#include <QTabWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace konfex {

/// How the program parameter dialog shows the list of one program: the strategy builds the
/// widget above the dialog's buttons, keeps the received parameters beside a working copy that
/// its pages change, and offers the field operations its pages share. The strategy itself is
/// never shown.
class ProgramParamStrategy : public QTabWidget
{
public:
    explicit ProgramParamStrategy(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~ProgramParamStrategy() override;

    /// The widget the dialog shows above its buttons (the dialog's layout takes it over), or
    /// null for none.
    virtual QWidget *createTabWidget() = 0;

    /// A copy of the working parameters.
    ProgramParamMap params() const { return m_working; }
    const ProgramParamMap &receivedParams() const { return m_received; }
    /// Replaces the working parameters of a section with the list, added in list order (so
    /// they come out in its reverse).
    void setSectionParams(const QString &section, const QList<ProgramParam> &params);
    /// Where refusals of typed separators are shown (not owned; may be null).
    void setRefusalLabel(QLabel *label) { m_refusalLabel = label; }

    // Field operations of the pages; lookups find the first widget of that object name below
    // the search root.
    QLineEdit *makeLineEdit(const QString &text, const QString &objectName, QWidget *parent,
                            bool enabled);
    QComboBox *makeComboBox(const QStringList &items, const QString &objectName, QWidget *parent,
                            bool enabled);
    void setSearchRoot(QWidget *widget) { m_searchRoot = widget; }
    QWidget *searchRoot() const { return m_searchRoot; }
    /// Empty when there is no such combo box.
    QString comboText(const QString &objectName) const;
    /// Null when there is no such line edit.
    QString lineEditText(const QString &objectName) const;
    /// Sets the text without an edit signal; nothing when there is no such line edit.
    void setLineEditText(const QString &objectName, const QString &text);
    /// Makes the item equal to the text current (none when no item is equal).
    void selectComboText(const QString &objectName, const QString &text);
    /// The generic page: one row per parameter, labelled with its key name, whose line edit is
    /// named after the parameter's key.
    void buildForm(const QList<ProgramParam> &params, QWidget *page);

protected:
    /// The first field of that type and object name below the search root; null for none.
    template<typename Field>
    Field *fieldNamed(const QString &objectName) const
    {
        return m_searchRoot ? m_searchRoot->findChild<Field *>(objectName) : nullptr;
    }

    ProgramParamMap m_received;
    ProgramParamMap m_working;

private:
    QPointer<QWidget> m_searchRoot;
    QPointer<QLabel> m_refusalLabel;
};

} // namespace konfex
