// Copyright (c) Vistrel developers
#include "stations/stationtemplatepage.h"

#include "data/stationrecord.h"
#include "stations/stationgeneralpage.h"

#include <QListWidget>
#include <QVBoxLayout>

// Offers the templates that fit the protocol chosen on the general page and selects the one to
// start from. Entering the page with Next rebuilds the list, so a protocol changed after going
// back is followed. The record's own template is then selected or, for a new station, the first
// row. The templates, the general page and the record are borrowed and must outlive the page.
StationTemplatePage::StationTemplatePage(const QStringList &groups,
                                         const QMap<QString, QStringList> *templates,
                                         const StationGeneralPage *general,
                                         const StationRecord *record, QWidget *parent)
    : QWizardPage(parent)
    , StationWizardLists(groups)
    , m_templates(templates)
    , m_general(general)
    , m_record(record)
    , m_list(new QListWidget(this))
{
    setTitle(tr("Template"));
    m_list->setObjectName(QStringLiteral("lwTemplate"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // The wizard field holds the row number; the template's name comes from chosenTemplate().
    registerField(QStringLiteral("station_wizard.template"), m_list, "currentRow",
                  SIGNAL(currentRowChanged(int)));
}

void StationTemplatePage::initializePage()
{
    m_list->clear();
    const QString code = protocols().value(m_general->protocolKey()).code;
    if (!code.isEmpty() && m_templates) {
        const QString generic = QStringLiteral("CSV");
        // A protocol without an entry of its own falls back to the "CSV" list.
        QStringList names = m_templates->value(m_templates->contains(code) ? code : generic);
        // The generic templates stand above the LumaCom ones, once: without LumaCom ones the
        // list held each generic template twice.
        if (code == QLatin1String("LUMA") && m_templates->contains(code))
            names = m_templates->value(generic) + names;
        names.removeDuplicates();
        m_list->insertItems(0, names);
    }
    if (m_record)
        selectRecordTemplate();
    else
        m_list->setCurrentRow(0);
}

void StationTemplatePage::selectRecordTemplate()
{
    QString name = m_record->templateName();
    // The name is cut to what lies between the first backslash and the first point after it:
    // "LUMA\pump.csv" becomes "pump". A backslash or point in first place does not count, so the
    // name never becomes empty through the cut.
    const int backslash = name.indexOf(QLatin1Char('\\'));
    if (backslash >= 1)
        name = name.mid(backslash + 1);
    const int point = name.indexOf(QLatin1Char('.'));
    if (point >= 1)
        name.truncate(point);
    // MatchFixedString compares the whole text without regard to case.
    const QList<QListWidgetItem *> found = m_list->findItems(name, Qt::MatchFixedString);
    // A template missing from the list is added, so that the record keeps it instead of silently
    // getting another. The list owns the new item.
    QListWidgetItem *item = found.isEmpty() ? new QListWidgetItem(name, m_list) : found.first();
    m_list->setCurrentItem(item);
}

QString StationTemplatePage::chosenTemplate() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text() : QString();
}
