// Copyright (c) Vistrel developers
#include "stations/stationautocollectpage.h"

#include "data/stationrecord.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// Sets up four text edits as wizard fields and fills them from a station record. The constructor
// builds and registers them; initializePage() later copies the record's values in, or leaves them
// as built when there is no record.
constexpr int narrowCollectWidth = 150;
} // namespace

StationAutoCollectPage::StationAutoCollectPage(const StationRecord *record, QWidget *parent)
    : QWizardPage(parent)
    , m_record(record)
{
    setTitle(tr("Auto collect"));
    auto *form = new QFormLayout(this);
    // Registering the edit under its field name lets the rest of the wizard read the text without
    // knowing this page's members.
    const auto add = [this, form](const QString &label, const char *objectName,
                                  const char *field, bool narrow) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(objectName));
        if (narrow)
            line->setMaximumWidth(narrowCollectWidth);
        form->addRow(label, line);
        registerField(QLatin1String(field), line);
        return line;
    };
    m_connectionTime1 = add(tr("Connection time 1"), "leConnectionTime1",
                            "station_wizard.connectionTime1", false);
    // Preset for a new station. With a record, initializePage() overwrites it, even with an empty
    // text.
    m_connectionTime1->setText(QStringLiteral("01:00"));
    m_connectionTime2 = add(tr("Connection time 2"), "leConnectionTime2",
                            "station_wizard.connectionTime2", false);
    m_interval = add(tr("Interval"), "leInterval", "station_wizard.interval", true);
    m_offset = add(tr("Offset"), "leOffset", "station_wizard.offset", true);
}

void StationAutoCollectPage::initializePage()
{
    // A new station keeps the preset and whatever was typed.
    if (!m_record)
        return;
    m_connectionTime1->setText(m_record->connectionTime1());
    m_connectionTime2->setText(m_record->connectionTime2());
    m_interval->setText(m_record->interval());
    m_offset->setText(m_record->offset());
}
