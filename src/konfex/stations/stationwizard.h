// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationwizardlists.h"

#include "data/stationrecord.h"
#include "ui/fieldtable.h"

#include <QHash>
#include <QVariant>
#include <QWizard>

class QComboBox;
class StationAddressPage;
class StationGeneralPage;
class StationTemplatePage;

/// Adds a station or changes the settings of one, page by page, on a record the opener owns:
/// Finish writes the pages into the record and validates it; the opener sends it. For an
/// existing station only the fields the administrator changed are written, so that values the
/// wizard's lists lack, and pages he never opened, come back as they were.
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
    /// The fields the administrator types, each with the rule its text must keep.
    const QVector<fieldtable::Field> &typedFields() const { return m_typedFields; }

public slots:
    void accept() override;

protected:
    void initializePage(int id) override;
    /// Next stays on a page whose typed fields cannot be stored, and says why.
    bool validateCurrentPage() override;

private:
    /// For a new station every field; for an existing one those whose page was shown and whose
    /// value the administrator changed since.
    bool changed(const char *field) const;
    /// Writes a text field into the record through `setter` when it changed.
    void take(const char *field, void (StationRecord::*setter)(const QString &));
    QComboBox *box(const char *objectName) const;
    /// The chosen text of a choice box, for a row outside its list the station's own value.
    QString choiceText(const char *objectName) const;
    void writeGeneral();
    void writeConnection();
    void writeAddress();
    void writeTemplate();
    void buildTypedFields();
    /// Why the fields the administrator typed cannot be stored, one a line; with a page only
    /// those on it.
    QString typedProblems(const QWidget *page = nullptr) const;

    int m_recordNumber = 0;
    StationRecord *m_record = nullptr;
    /// The station as the wizard got it.
    StationRecord m_original;
    /// Field values as each page showed them, by field name.
    QHash<QString, QVariant> m_shown;
    QByteArray m_photo;
    const QMap<QString, QStringList> *m_templates = nullptr;
    bool m_editMode = false;
    StationGeneralPage *m_general = nullptr;
    StationTemplatePage *m_template = nullptr;
    StationAddressPage *m_address = nullptr;
    QVector<fieldtable::Field> m_typedFields;
    /// The wizard field of each typed control.
    QHash<const QWidget *, QString> m_fieldOf;
};
