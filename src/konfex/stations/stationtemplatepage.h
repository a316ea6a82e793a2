// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include <QWizardPage>

class QListWidget;
class StationGeneralPage;
class StationRecord;

/// The station wizard's template page: the templates of the chosen protocol, the generic
/// "CSV" ones where the protocol has none (and above the "LUMA" ones).
class StationTemplatePage : public QWizardPage, public StationWizardLists
{
    Q_OBJECT
public:
    /// `record` is null for a new station; `general` gives the chosen protocol.
    StationTemplatePage(const QStringList &groups, const QMap<QString, QStringList> *templates,
                        const StationGeneralPage *general, const StationRecord *record,
                        QWidget *parent = nullptr);

    void initializePage() override;
    /// The current template; empty when none is.
    QString chosenTemplate() const;

private:
    void selectRecordTemplate();

    const QMap<QString, QStringList> *m_templates = nullptr;
    const StationGeneralPage *m_general = nullptr;
    const StationRecord *m_record = nullptr;
    QListWidget *m_list = nullptr;
};
