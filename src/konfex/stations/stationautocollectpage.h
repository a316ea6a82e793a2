// Copyright (c) Vistrel developers
#pragma once
#include <QWizardPage>

class QLineEdit;
class StationRecord;

/// The station wizard's automatic collection page: two connection times, interval and offset.
class StationAutoCollectPage : public QWizardPage
{
    Q_OBJECT
public:
    /// `record` is null for a new station.
    explicit StationAutoCollectPage(const StationRecord *record, QWidget *parent = nullptr);

    void initializePage() override;

private:
    const StationRecord *m_record = nullptr;
    QLineEdit *m_connectionTime1 = nullptr;
    QLineEdit *m_connectionTime2 = nullptr;
    QLineEdit *m_interval = nullptr;
    QLineEdit *m_offset = nullptr;
};
