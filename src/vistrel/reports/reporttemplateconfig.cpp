// Copyright (c) Vistrel developers
// Saving the template report window's selection under a name and restoring it.
#include "reports/reporttemplatewidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "reports/logging.h"
#include "trend/savetrenddialog.h"
#include "ui/qmymessagebox.h"
#include "ui_reporttemplatewidget.h"
#include "wire/compression.h"

#include <QStandardItemModel>

namespace {

// Turns the window's current selection into one line of text, stores it on the server under a
// scoped name, and rebuilds the selection from such a line. The line holds tab, layout, days,
// start and end, followed by one field for each selected station or item. configurationText writes
// this format and responseReportConfiguration with restoreTab reads it, so they must change
// together. Restoring sets the period first, then the tab, and ends with a report request. An
// answer that arrives before the templates are loaded is kept for later.
const QString configStampFormat = QStringLiteral("yyyyMMddhhmmss");
// Without an AM/PM marker Qt also writes hh as 00 to 23, so both formats give the same text.
const QString configStampFormat24 = QStringLiteral("yyyyMMddHHmmss");
constexpr QChar configSeparator = QLatin1Char(';');
constexpr QChar configScopeSeparator = QLatin1Char('_');
// Tab, layout, days, start and end; the selection begins at index 5.
constexpr int configCommonFields = 5;
constexpr int configStationDigits = 3;
constexpr int configRedundantError = -99;
// Each limit is the last number of days that still belongs to the shorter period: 5 is a day
// report, 6 to 27 a week, 28 to 364 a month, and 365 or more a year.
constexpr int configLastDayPeriod = 5;
constexpr int configLastWeekPeriod = 27;
constexpr int configLastMonthPeriod = 364;

/// The text after the first "_" (at position 1 or later); the whole name without one.
QString configDisplayName(const QString &name)
{
    const int separator = name.indexOf(configScopeSeparator);
    return separator >= 1 ? name.mid(separator + 1) : name;
}

/// The text before the first "|" (at position 1 or later); the whole field without one.
QString configBeforeBar(const QString &field)
{
    const int bar = field.indexOf(QLatin1Char('|'));
    return bar >= 1 ? field.left(bar) : field;
}

QString configWindowTitle()
{
    return ReportTemplateWidget::tr("Vistrel");
}

} // namespace

// Writes the tab number first and stops there when no layout or selection is chosen. A full text
// looks like "0;Week_L_NL;6;start;end;12|;15|". The short form has fewer than the five common
// fields, so the reader restores no selection from it.
QString ReportTemplateWidget::configurationText() const
{
    const auto tab = Tab(m_ui->tabWidget->currentIndex());
    QString text = QString::number(tab) + configSeparator;
    // Both arrays are indexed by the tab number. FreeSelection has no list because its choice is
    // in the m_selected table; the test below must look at that tab first, or it would use the
    // null entry.
    QListWidget *lists[] = {m_ui->lbMSFTStations, nullptr, m_ui->lbSSTStations,
                            m_ui->lbRegionStations};
    const QComboBox *combos[] = {m_ui->cbMSFTReportLayout, m_ui->cbMSMTReportLayout,
                                 m_ui->cbSSTReportLayout, m_ui->cbRegionReportLayout};
    const QComboBox *combo = combos[tab];
    if (combo->currentIndex() < 0)
        return text;
    if (tab == FreeSelection ? m_selected->rowCount() == 0
                             : combo->currentText().isEmpty() || lists[tab]->selectedItems().isEmpty())
        return text;

    QString layout = combo->currentData(Qt::UserRole).toString();
    // The region's name is stored behind the layout, because restoreTab finds the list row by that
    // text. The test above has made sure that a row is selected.
    if (tab == Region)
        layout += QLatin1Char('|') + m_ui->lbRegionStations->selectedItems().first()->text();
    const QDateTime start = m_ui->startDate->dateTime();
    const QDateTime end = m_ui->endDate->dateTime();
    // Counts changes of date and ignores the time, so a period within one day gives 0 and is
    // stored as 1.
    qint64 days = start.daysTo(end);
    if (days <= 0)
        days = 1;
    // The minus sign marks a free period; choosePeriod reads it back and restores the button from
    // it.
    if (m_ui->freeDateButton->isChecked())
        days = -days;
    text += layout + configSeparator + QString::number(days) + configSeparator +
            start.toString(configStampFormat) + configSeparator + end.toString(configStampFormat) +
            configSeparator;

    switch (tab) {
    case MultiStation: {
        const QStringList keys = selectedKeys(m_ui->lbMSFTStations);
        for (const QString &key : keys)
            text += key + QLatin1Char('|') + configSeparator;
        break;
    }
    case FreeSelection:
        // Here the part after the bar is filled, as in "12|F1"; the other tabs leave it empty.
        for (const auto &code : chosenItemCodes())
            text += code.first + QLatin1Char('|') + code.second + configSeparator;
        break;
    case Predefined:
        text += firstSelectedData(m_ui->lbSSTStations) + QLatin1Char('|') + configSeparator;
        break;
    case Region: {
        // A region's row holds its station numbers as one text: "3,5,9" becomes "3|;5|;9|".
        const QStringList numbers = firstSelectedData(m_ui->lbRegionStations).split(QLatin1Char(','));
        for (const QString &number : numbers)
            text += number + QLatin1Char('|') + configSeparator;
        break;
    }
    }
    // Fields end in ";" while written; the stored text has none after its last field.
    text.chop(1);
    return text;
}

void ReportTemplateWidget::saveReport()
{
    // At most one save dialog exists at a time; deleting a null pointer does nothing.
    delete m_saveDialog;
    QString name = m_currentConfigurationName;
    // A selection without a name gets a suggestion made from its first station or region, such as
    // "12_Report" for station key 12.
    if (name.isEmpty()) {
        switch (m_ui->tabWidget->currentIndex()) {
        case MultiStation:
            name = firstSelectedData(m_ui->lbMSFTStations);
            break;
        case FreeSelection:
            if (const QStandardItem *cell = m_selected->item(0, 0))
                name = cell->data(Qt::UserRole).toString();
            break;
        case Predefined:
            name = firstSelectedData(m_ui->lbSSTStations);
            break;
        case Region: {
            const QList<QListWidgetItem *> selected = m_ui->lbRegionStations->selectedItems();
            if (!selected.isEmpty())
                name = selected.first()->text();
            break;
        }
        }
        name += configScopeSeparator + tr("Report");
    }
    m_saveDialog = new SaveTrendDialog(m_store, name, this);
    m_saveDialog->setWindowFlag(Qt::Window);
    m_saveDialog->setGraphModuleVisible(false);
    m_saveDialog->setWindowTitle(tr("Save Report"));
    connect(m_saveDialog, &QDialog::accepted, this, &ReportTemplateWidget::doSaveTrend);
    connect(m_saveDialog, &QDialog::rejected, this, &ReportTemplateWidget::doNOTSaveTrend);
    // The dialog does not block; saving continues in doSaveTrend when it is accepted.
    m_saveDialog->show();
}

// Builds the stored name from the dialog's choice, asks before replacing an existing
// configuration, and queues the packed selection. Station 12 with title "Week" becomes "012_Week",
// and "*012_Week" when it is for all users.
void ReportTemplateWidget::doSaveTrend()
{
    if (!m_saveDialog)
        return;
    const SaveTrendDialog::Choice choice = m_saveDialog->choice();
    // This slot runs inside the dialog's own accepted signal, so the dialog may only be deleted
    // once control is back in the event loop. The choice was copied before that.
    m_saveDialog->deleteLater();
    m_saveDialog = nullptr;

    QString scope;
    if (choice.underGroup)
        scope = choice.hasGroup ? choice.groupText : QString();
    else if (choice.hasStation)
        scope = QStringLiteral("%1").arg(choice.station, configStationDigits, 10, QLatin1Char('0'));
    const QString title = choice.name;
    // The scope stays empty when no group or station was chosen; nothing is saved then.
    if (title.isEmpty() || scope.isEmpty())
        return;
    // A bar must not get into the name through the scope, because requestAutoReportSettings cuts
    // the name at the first one.
    scope.replace(QLatin1Char('|'), QStringLiteral("{}"));
    QString name = scope + configScopeSeparator + title;
    if (choice.allUsers)
        name.prepend(QLatin1Char('*'));

    if (m_store && m_store->configurationExists(ConfigurationNames::Kind::Report, name)) {
        // The question runs an event loop in which this window can be destroyed, so the pointer is
        // tested before any member is used.
        QPointer<ReportTemplateWidget> window(this);
        const auto answer =
            QMyMessageBox::question(this, configWindowTitle(),
                                    tr("Are you sure you want to replace ") + title +
                                        QLatin1Char('?'));
        if (!window || answer != QMessageBox::Yes)
            return;
    }
    const QString text = configurationText();
    if (!text.isEmpty() && m_registration.client()) {
        // The server keeps 8-bit text; characters outside Latin-1 are stored as "?".
        const QByteArray packed = qCompress(text.toLatin1(), -1);
        queueRequest([name, packed](TcpClient *client, qint16 reference) {
            client->saveReportConfiguration(reference, name, -1, packed);
        });
    }
    // The window takes over the new name at once; the server's answer only leads to a message and
    // the recording of the name.
    m_currentConfigurationName = name;
    m_ui->lbReportName->setText(title);
}

// The recorder gets the full stored name, while messages show only the part after the scope:
// "*012_Week" appears as "Week". The recorder is optional and runs only on success, which is any
// code from 1 up.
void ReportTemplateWidget::responseSaveReportConfiguration(const QString &fileName,
                                                           qint16 iReturnCode)
{
    const QString shown = configDisplayName(fileName);
    if (iReturnCode >= 1) {
        if (m_recordConfiguration)
            m_recordConfiguration(fileName);
        QMyMessageBox::information(this, configWindowTitle(), shown + tr(" saved succesfully"));
    } else if (iReturnCode == 0) {
        QMyMessageBox::critical(this, configWindowTitle(),
                                tr("General error while saving ") + shown);
    } else if (iReturnCode == configRedundantError) {
        QMyMessageBox::critical(this, configWindowTitle(),
                                tr("No connection with Redundant server while saving ") + shown);
    } else {
        QMyMessageBox::critical(this, configWindowTitle(), tr("User error while saving ") + shown);
    }
}

// Queues the request and sets the save, export and automatic report buttons by the user's write
// privilege for the station in the name. "*012_Week" leads to station 12. A scope that is not a
// number, such as a group, leaves the buttons as they were, and without a store they are disabled.
void ReportTemplateWidget::requestReportConfiguration(const QString &templateName)
{
    m_pendingReportName = templateName;
    queueRequest([templateName](TcpClient *client, qint16 reference) {
        client->requestReportConfiguration(reference, templateName, -1);
    });
    const int separator = templateName.indexOf(configScopeSeparator);
    if (separator < 1)
        return;
    QString scope = templateName.left(separator);
    if (scope.startsWith(QLatin1Char('*')))
        scope.remove(0, 1);
    const bool digits = std::all_of(scope.cbegin(), scope.cend(),
                                    [](QChar c) { return c.isDigit(); });
    if (!digits)
        return;
    const bool writer = m_store && m_store->hasStationPrivilege(Privilege::Reports, Access::Write,
                                                                scope.toInt());
    for (QPushButton *button : {m_ui->saveButton, m_ui->exportButton, m_ui->autoReportButton})
        button->setEnabled(writer);
}

// Rebuilds a period from its stored number of days, counted back from today or yesterday, so a
// saved report moves along with the calendar. With 7 the week button is chosen and the start lies
// 7 days before the end; with -10 the free button is chosen and the start lies 10 days before it.
void ReportTemplateWidget::choosePeriod(int days)
{
    QPushButton *button = m_ui->dayButton;
    if (days < 0) {
        button = m_ui->freeDateButton;
        days = -days;
    } else if (days == 1) {
        // A one-day report starts and ends on the same date, from 00:00:00 to 23:59:59.
        days = 0;
    } else if (days > configLastMonthPeriod) {
        button = m_ui->yearButton;
    } else if (days > configLastWeekPeriod) {
        button = m_ui->monthButton;
    } else if (days > configLastDayPeriod) {
        button = m_ui->weekButton;
    }
    QDate endDay = Clock::instance().now().date();
    // Without the moving report setting the period ends with yesterday, the last complete day.
    if (!m_movingReport)
        endDay = endDay.addDays(-1);
    const QDateTime end(endDay, QTime(23, 59, 59));
    const QDateTime start(endDay.addDays(-days), QTime(0, 0, 0));
    setPeriodDates(start, end);
    m_pendingStart = start.toString(configStampFormat24);
    m_pendingEnd = end.toString(configStampFormat24);
    const QList<QPushButton *> periodButtons = {m_ui->freeDateButton, m_ui->dayButton,
                                                m_ui->weekButton, m_ui->monthButton,
                                                m_ui->yearButton};
    // Blocked so that checking the button does not run the handlers connected to it; the dates set
    // above stay as they are.
    for (QPushButton *periodButton : periodButtons)
        periodButton->blockSignals(true);
    button->setChecked(true);
    m_ui->startDate->setEnabled(button == m_ui->freeDateButton);
    for (QPushButton *periodButton : periodButtons)
        periodButton->blockSignals(false);
}

// Looks the template up by file name, which is the item's data, not its shown text. An unknown
// name leaves the combo as it was, and restoreTab still puts that name in its request.
bool ReportTemplateWidget::chooseLayout(Tab tab, const QString &fileName)
{
    QComboBox *combos[] = {m_ui->cbMSFTReportLayout, m_ui->cbMSMTReportLayout,
                           m_ui->cbSSTReportLayout, m_ui->cbRegionReportLayout};
    const int index = combos[tab]->findData(fileName, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    combos[tab]->setCurrentIndex(index);
    return true;
}

// Shows the stored selection on its tab and returns the parameters of the report request, or an
// empty text if the selection names no station. For the fields "12|" and "15|" on the
// multi-station tab the result is "start|end|layout|12,15".
QString ReportTemplateWidget::restoreTab(int tab, const QString &layout,
                                         const QStringList &selection, const QString &start,
                                         const QString &end)
{
    m_ui->tabWidget->setCurrentIndex(tab);
    const QString head = start + QLatin1Char('|') + end + QLatin1Char('|');
    switch (tab) {
    case MultiStation: {
        chooseLayout(MultiStation, layout);
        m_ui->lbMSFTStations->clearSelection();
        QStringList keys;
        for (const QString &field : selection) {
            const QString key = configBeforeBar(field);
            if (key.isEmpty())
                continue;
            // Added before the store is asked, so a station unknown here is still requested; it
            // just cannot be selected in the list.
            keys.append(key);
            if (!m_store || !m_store->hasStation(key))
                continue;
            const QList<QListWidgetItem *> found =
                m_ui->lbMSFTStations->findItems(stationLabel(key), Qt::MatchExactly);
            for (QListWidgetItem *entry : found) {
                entry->setSelected(true);
                m_ui->lbMSFTStations->scrollToItem(entry);
            }
        }
        return keys.isEmpty() ? QString()
                              : head + layout + QLatin1Char('|') + keys.join(QLatin1Char(','));
    }
    case FreeSelection: {
        m_ui->lbMSMTStations->clearSelection();
        m_ui->lbMSMTTags->clear();
        // The old rows go first, because the loop below only appends.
        m_selected->removeRows(0, m_selected->rowCount());
        chooseLayout(FreeSelection, layout);
        QString parameters = head + layout;
        QString label;
        for (const QString &field : selection) {
            const int bar = field.indexOf(QLatin1Char('|'));
            const QString key = bar >= 1 ? field.left(bar) : field;
            const QString code = bar >= 1 ? field.mid(bar + 1) : QString();
            // An item missing from the catalogue gets no row in the table but stays in the
            // request, which reads "start|end|layout|12;F1|12;F2".
            if (!key.isEmpty() && !code.isEmpty() && m_catalogue.hasItemName(key, code)) {
                const bool known = m_store && m_store->hasStation(key);
                appendSelectedRow(m_catalogue.itemName(key, code), key,
                                  known ? stationLabel(key) : QString());
                // The first known station of the selection becomes the current one in the station
                // list.
                if (known && label.isEmpty())
                    label = stationLabel(key);
            }
            parameters += QLatin1Char('|') + key + QLatin1Char(';') + code;
        }
        if (!label.isEmpty()) {
            const QList<QListWidgetItem *> found =
                m_ui->lbMSMTStations->findItems(label, Qt::MatchExactly);
            if (!found.isEmpty()) {
                m_ui->lbMSMTStations->setCurrentItem(found.first());
                m_ui->lbMSMTStations->scrollToItem(found.first());
            }
        }
        return parameters;
    }
    case Predefined: {
        if (selection.isEmpty())
            return QString();
        const QString station = configBeforeBar(selection.first());
        if (station.isEmpty())
            return QString();
        // This tab selects no list row itself; it leaves the station number in this member.
        m_pendingPredefinedStation = station.toInt();
        chooseLayout(Predefined, layout);
        return head + layout + QLatin1Char('|') + station;
    }
    case Region: {
        if (selection.isEmpty())
            return QString();
        // The layout field has two parts here: "Week_L_NL|North" gives the template file and the
        // region's row.
        const int bar = layout.indexOf(QLatin1Char('|'));
        const QString fileName = bar >= 1 ? layout.left(bar) : layout;
        const QString region = bar >= 1 ? layout.mid(bar + 1) : QString();
        chooseLayout(Region, fileName);
        m_ui->lbRegionStations->clearSelection();
        const QList<QListWidgetItem *> found =
            m_ui->lbRegionStations->findItems(region, Qt::MatchExactly);
        if (!found.isEmpty()) {
            found.first()->setSelected(true);
            m_ui->lbRegionStations->scrollToItem(found.first());
        }
        // The numbers come from the stored fields, not from the region's row, so the request
        // covers the stations saved at the time even if the region has changed or is gone.
        QStringList numbers;
        for (const QString &field : selection) {
            const QString number = configBeforeBar(field);
            if (!number.isEmpty())
                numbers.append(number);
        }
        return numbers.isEmpty()
                   ? QString()
                   : head + fileName + QLatin1Char('|') + numbers.join(QLatin1Char(','));
    }
    }
    return QString();
}

// Restores a stored configuration: it unpacks the text, sets the period, restores the tab, and
// then requests the report or queues loadReport when there are no parameters. The name is shown
// even if the text has too few fields to restore anything.
void ReportTemplateWidget::responseReportConfiguration(const QString &fileName,
                                                       qint16 iCompressie,
                                                       const QByteArray &baConfig)
{
    if (!m_templatesLoaded) {
        // Applied once the layouts are there; a later answer replaces this one.
        m_deferredConfigurationName = fileName;
        m_deferredConfigurationCompression = iCompressie;
        // The answer's bytes may live in the frame being read: keep a copy of their own.
        m_deferredConfigurationData = QByteArray(baConfig.constData(), baConfig.size());
        return;
    }
    // Emptied so that a deferred answer is not applied twice. The arguments are references, so a
    // caller that passes these members must pass copies, or they are emptied before they are read.
    m_deferredConfigurationName.clear();
    m_deferredConfigurationCompression = -1;
    m_deferredConfigurationData.clear();

    const QString text = readPayload(iCompressie, baConfig);
    if (text.isEmpty())
        return;
    const QStringList fields = text.split(configSeparator);
    if (fields.size() >= configCommonFields) {
        const int tab = fields.at(0).toInt();
        const QString layout = fields.at(1);
        // Must come before restoreTab, because the start and end of the request are read from the
        // date fields it sets. The stored start and end are not used.
        choosePeriod(fields.at(2).toInt());
        // toInt reads an empty field as 0, which is a tab number, so an empty field needs its own
        // test.
        if (tab < MultiStation || tab > Region || fields.at(0).isEmpty())
            return;
        const QString start = m_ui->startDate->dateTime().toString(configStampFormat);
        const QString end = m_ui->endDate->dateTime().toString(configStampFormat);
        const QString parameters =
            restoreTab(tab, layout, fields.mid(configCommonFields), start, end);
        if (!parameters.isEmpty()) {
            commandReportError(0, tr("Requesting report ...."));
            sendReportRequest(parameters);
        } else {
            const QString layoutName = configBeforeBar(layout);
            // Copied now, so later changes to the pending members do not affect the queued call.
            // With this window as context, Qt drops the call if the window is destroyed first.
            const QString pendingStart = m_pendingStart;
            const QString pendingEnd = m_pendingEnd;
            const QString pendingStation = m_pendingStation;
            QMetaObject::invokeMethod(
                this,
                [this, pendingStart, pendingEnd, pendingStation, layoutName] {
                    loadReport(pendingStart, pendingEnd, pendingStation, layoutName);
                },
                Qt::QueuedConnection);
        }
    }
    m_currentConfigurationName = fileName;
    m_ui->lbReportName->setText(configDisplayName(fileName));
}

// Null once doSaveTrend has taken over the choice.
SaveTrendDialog *ReportTemplateWidget::saveDialog() const
{
    return m_saveDialog;
}
