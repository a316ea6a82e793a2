// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include <QWizard>

class StationAddressPage;
class StationGeneralPage;
class StationRecord;
class StationTemplatePage;

/// Adds a station or changes the settings of one, page by page, on a record the opener owns:
/// Finish writes the pages into the record and validates it; the opener sends it.
class StationWizard : public QWizard, public StationWizardLists
{
    Q_OBJECT
public:
    enum PageId { GeneralPage, TemplatePage, ConnectionPage, AutoCollectPage, AddressPage };

    /// Edits `record` when its record number is above 0, else builds a new station numbered
    /// `number` (the default of its plant number, SCADA id and plant code). `templates` maps a
    /// protocol code to its template names; `groups` are the stations' group paths.
    StationWizard(const QMap<QString, QStringList> *templates, StationRecord *record,
                  const QStringList &groups, int number, QWidget *parent = nullptr);
    ~StationWizard() override;

    bool isEditMode() const { return m_editMode; }
    /// The photo as PNG bytes.
    const QByteArray &photo() const { return m_photo; }

public slots:
    void accept() override;

private:
    void writeGeneral();
    void writeConnection();
    void writeAddress();
    void writeTemplate();

    int m_recordNumber = 0;
    StationRecord *m_record = nullptr;
    QByteArray m_photo;
    const QMap<QString, QStringList> *m_templates = nullptr;
    bool m_editMode = false;
    StationGeneralPage *m_general = nullptr;
    StationTemplatePage *m_template = nullptr;
};
