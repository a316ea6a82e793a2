// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include <QWizardPage>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class StationRecord;

/// The station wizard's first page: protocol, name, numbers, the protocol's optional rows
/// (type, password, node number, IEC104 T3), group and alarm code.
class StationGeneralPage : public QWizardPage, public StationWizardLists
{
    Q_OBJECT
public:
    /// `record` is null for a new station; `number` fills the three number boxes.
    StationGeneralPage(const QStringList &groups, int number, const StationRecord *record,
                       QWidget *parent = nullptr);

    void initializePage() override;
    /// The key of the chosen protocol; empty when none is chosen.
    QString protocolKey() const;

private slots:
    void protocolChanged(int row);

private:
    struct OptionalRow
    {
        QLabel *label = nullptr;
        QWidget *input = nullptr;
    };
    QLineEdit *addLine(const QString &label, const char *objectName, const QString &field,
                       bool narrow);
    OptionalRow addOptionalRow(const QString &label, QWidget *input);
    void showRecord();

    const StationRecord *m_record = nullptr;
    QComboBox *m_protocol = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_alarmCode = nullptr;
    QLineEdit *m_plantNumber = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_scadaId = nullptr;
    QLineEdit *m_rtuCode = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_nodeNumber = nullptr;
    QLineEdit *m_iec104T3 = nullptr;
    OptionalRow m_typeRow;
    OptionalRow m_passwordRow;
    OptionalRow m_nodeNumberRow;
    OptionalRow m_iec104T3Row;
    QFormLayout *m_form = nullptr;
};
