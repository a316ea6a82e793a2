// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include <QWizardPage>

class QComboBox;
class QFormLayout;
class QLineEdit;
class StationRecord;

/// The station wizard's connection page: phone number, transport, serial settings, the
/// longest connection time and the communication warning and alarm.
class StationConnectionPage : public QWizardPage, public StationWizardLists
{
    Q_OBJECT
public:
    /// `record` is null for a new station.
    StationConnectionPage(const QStringList &groups, const StationRecord *record,
                          QWidget *parent = nullptr);

    void initializePage() override;

private:
    QLineEdit *addLine(const QString &label, const char *objectName, const QString &field,
                       bool narrow);
    QComboBox *addChoice(const QString &label, const char *objectName, const QString &field);

    const StationRecord *m_record = nullptr;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_phoneNumber = nullptr;
    QComboBox *m_communicationType = nullptr;
    QComboBox *m_databits = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_stopbits = nullptr;
    QComboBox *m_baudrate = nullptr;
    QLineEdit *m_connectionTime = nullptr;
    QLineEdit *m_initString = nullptr;
    QLineEdit *m_xmlExport = nullptr;
    QLineEdit *m_communicationWarning = nullptr;
    QLineEdit *m_communicationAlarm = nullptr;
};
