// Copyright (c) Vistrel developers
// The template report window's tabs: station and item lists, the Free Selection table and the
// report parameters each tab sends.
#include "reports/reporttemplatewidget.h"

#include "data/dbmemory.h"
#include "ui_reporttemplatewidget.h"

#include <QSet>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Numbers are padded to at least this width so that the text sort of the lists follows the
// numbers: "007" comes before "012", while a plain "12" would come before "7". A longer number is
// not cut.
constexpr int selectionStationDigits = 3;
// Gives 14 digits without separators, for example 20240301000000 for midnight on 1 March 2024, so
// a stamp can never contain the | that divides the fields of a request.
const QString selectionStampFormat = QStringLiteral("yyyyMMddhhmmss");

QIcon stationIcon()
{
    return QIcon(QStringLiteral(":/ovzput"));
}

QIcon reportItemIcon()
{
    return QIcon(QStringLiteral(":/reportitem"));
}

} // namespace

// The label is both what the lists show and what they sort by: reference number 7 with the name
// North becomes "007 North". Requests do not use this number but the key kept in the entry.
// Without a store, or for a key the store does not have, the label is empty.
QString ReportTemplateWidget::stationLabel(const QString &key) const
{
    if (!m_store || !m_store->hasStation(key))
        return QString();
    const StationEntry &station = m_store->station(key);
    return QStringLiteral("%1 ").arg(station.referenceNumber(), selectionStationDigits, 10,
                                     QLatin1Char('0')) +
           station.name();
}

// Stricter than hasStation: the key must also read as the station's own number. The layout slots
// take keys from the catalogue's prefix map, which is filled apart from the store, so they check
// each key here before they list it. toInt gives 0 for text that is no number, so such a key
// passes only for a station numbered 0.
bool ReportTemplateWidget::knowsStation(const QString &key) const
{
    return m_store && m_store->hasStation(key) && m_store->station(key).numberValue() == key.toInt();
}

// Passing the list to the constructor appends the entry and makes the list its owner, so the
// returned pointer is good until the list is cleared. The key in the user role is what
// selectedKeys and firstSelectedData read later.
QListWidgetItem *ReportTemplateWidget::addStationEntry(QListWidget *list, const QString &key)
{
    auto *entry = new QListWidgetItem(stationIcon(), stationLabel(key), list);
    entry->setData(Qt::UserRole, key);
    return entry;
}

// Fills the lists that do not depend on a layout; those of the multi-station and Predefined tabs
// are filled by their layout slots. Nothing is cleared first: the constructor calls this once, on
// empty lists.
void ReportTemplateWidget::fillStationLists()
{
    if (!m_store)
        return;
    QMap<QString, QString> regions;
    const QStringList keys = m_store->stationKeys();
    for (const QString &key : keys) {
        const StationEntry &station = m_store->station(key);
        if (station.name().isEmpty())
            continue;
        addStationEntry(m_ui->lbMSMTStations, key);
        if (station.groups().isEmpty())
            continue;
        // The first station of a group creates an empty string here, and the reference lets later
        // numbers be added in place. Stations 3 and 7 of one group give "3,7".
        QString &members = regions[station.groups()];
        if (!members.isEmpty())
            members += QLatin1Char(',');
        members += QString::number(station.numberValue());
    }
    // A region entry carries its joined member numbers where a station entry carries a key, so
    // buildReportParameters can send either without taking it apart.
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        auto *entry = new QListWidgetItem(stationIcon(), it.key(), m_ui->lbRegionStations);
        entry->setData(Qt::UserRole, it.value());
    }
    m_ui->lbMSMTStations->sortItems();
    m_ui->lbRegionStations->sortItems();
}

void ReportTemplateWidget::msftReportLayoutSelected(int iIndex)
{
    const QString text = m_ui->cbMSFTReportLayout->itemText(iIndex);
    if (text.isEmpty() || !m_store)
        return;
    // The numbers must be read before clear() deletes the entries. Stations that the new layout
    // also offers are selected again: with 3 and 7 selected and a layout that offers 7 and 9, only
    // 7 stays selected.
    QSet<int> remembered;
    const QList<QListWidgetItem *> selected = m_ui->lbMSFTStations->selectedItems();
    for (const QListWidgetItem *entry : selected)
        remembered.insert(entry->data(Qt::UserRole).toInt());
    m_ui->lbMSFTStations->clear();
    const QString prefix = ReportCatalogue::layoutPrefix(text);
    QStringList keys;
    // A layout with a prefix offers the known stations whose template prefix equals it, whatever
    // the case of the letters. A layout without one offers every station that has a name.
    if (!prefix.isEmpty()) {
        const QMap<QString, QString> &prefixes = m_catalogue.templatePrefixes();
        for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
            if (it.value().compare(prefix, Qt::CaseInsensitive) == 0 && knowsStation(it.key()))
                keys.append(it.key());
        }
    } else {
        const QStringList all = m_store->stationKeys();
        for (const QString &key : all) {
            if (!m_store->station(key).name().isEmpty())
                keys.append(key);
        }
    }
    for (const QString &key : qAsConst(keys)) {
        QListWidgetItem *entry = addStationEntry(m_ui->lbMSFTStations, key);
        if (remembered.contains(key.toInt()))
            entry->setSelected(true);
    }
    m_ui->lbMSFTStations->sortItems();
}

// Runs on the combo's signal and also directly from restorePendingSelection. An empty text returns
// before the list is cleared, which covers the blank entry as well as index -1, sent when the
// combo is emptied.
void ReportTemplateWidget::sstReportLayoutSelected(int iIndex)
{
    QComboBox *combo = m_ui->cbSSTReportLayout;
    const QString text = combo->itemText(iIndex);
    if (text.isEmpty() || !m_store)
        return;
    QListWidget *list = m_ui->lbSSTStations;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // 0 means that nothing was selected, which is why the test further down asks for a number
    // above 0. It is read before clear() deletes the entry.
    const int remembered = selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
    list->clear();
    const QString prefix = ReportCatalogue::layoutPrefix(text);
    const QString fileName = combo->itemData(iIndex, Qt::UserRole).toString();

    QString templatePrefix, title, kind, language, number;
    // The layout counts for every known station when its label has no prefix and its file name
    // splits into a title and a language, without a number and with a kind that is absent or
    // begins with S. The order of the tests matters: classifyTemplateName fills the strings that
    // the tests after it read.
    const bool forEveryStation =
        prefix.isEmpty() && !fileName.isEmpty() &&
        ReportCatalogue::classifyTemplateName(fileName, templatePrefix, title, kind, language,
                                              number) &&
        !title.isEmpty() && (kind.isEmpty() || kind.startsWith(QLatin1Char('S'), Qt::CaseInsensitive)) &&
        !language.isEmpty() && number.isEmpty();
    if (forEveryStation) {
        const QStringList keys = m_store->stationKeys();
        for (const QString &key : keys) {
            if (!knowsStation(key))
                continue;
            QListWidgetItem *entry = addStationEntry(list, key);
            const int station = key.toInt();
            // While a pending station waits, the earlier selection is not looked at. The value
            // goes back to -1 once its entry is found, so it is applied once; if the list lacks
            // that station it stays pending for the next layout.
            if (m_pendingPredefinedStation >= 0) {
                if (m_pendingPredefinedStation == station) {
                    entry->setSelected(true);
                    list->scrollToItem(entry);
                    m_pendingPredefinedStation = -1;
                }
            } else if (remembered > 0 && remembered == station) {
                entry->setSelected(true);
            }
        }
        list->sortItems();
        return;
    }
    const QMap<QString, QString> &prefixes = m_catalogue.templatePrefixes();
    // The map leads from station key to prefix, so several stations can share one prefix and each
    // of them gets an entry.
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        if (it.value().compare(prefix, Qt::CaseInsensitive) != 0 || !knowsStation(it.key()))
            continue;
        QListWidgetItem *entry = addStationEntry(list, it.key());
        if (m_pendingPredefinedStation >= 0 && it.key().toInt() == m_pendingPredefinedStation) {
            entry->setSelected(true);
            m_pendingPredefinedStation = -1;
        }
    }
    list->sortItems();
}

void ReportTemplateWidget::msmtReportLayoutSelected(int)
{
    // The Free Selection items come from the chosen station, not from the layout.
}

// Offers the items of the current station that are not in the table yet. The remove slots call it
// as well, so that items taken out of the table appear here again.
void ReportTemplateWidget::MSMTStationSelected()
{
    const QListWidgetItem *current = m_ui->lbMSMTStations->currentItem();
    if (!current)
        return;
    m_ui->lbMSMTTags->clear();
    const QString key = current->data(Qt::UserRole).toString();
    const QStringList names = m_catalogue.items(key);
    for (const QString &name : names) {
        bool chosen = false;
        for (int row = 0; row < m_selected->rowCount() && !chosen; ++row) {
            const QStandardItem *cell = m_selected->item(row, 0);
            // Name and key must both match, because two stations can have an item of the same
            // name: Flow of station 3 in the table must not hide Flow of station 7.
            chosen = cell && cell->text() == name && cell->data(Qt::UserRole).toString() == key;
        }
        if (chosen)
            continue;
        auto *entry = new QListWidgetItem(reportItemIcon(), name, m_ui->lbMSMTTags);
        entry->setData(Qt::UserRole, key);
    }
}

// The first cell holds the item name and, unseen, the station key; chosenItemCodes needs both to
// look up the code. The flags leave out editing, since a changed name would no longer be found.
// The model owns the cells once the row is appended.
void ReportTemplateWidget::appendSelectedRow(const QString &name, const QString &key,
                                             const QString &label)
{
    auto *itemCell = new QStandardItem(reportItemIcon(), name);
    itemCell->setData(key, Qt::UserRole);
    auto *stationCell = new QStandardItem(label);
    for (QStandardItem *cell : {itemCell, stationCell})
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_selected->appendRow({itemCell, stationCell});
}

void ReportTemplateWidget::MSMTAddOne()
{
    const QListWidgetItem *station = m_ui->lbMSMTStations->currentItem();
    const QList<QListWidgetItem *> chosen = m_ui->lbMSMTTags->selectedItems();
    if (!station || chosen.isEmpty())
        return;
    // Deleting an entry also takes it out of the widget, but the loop runs over its own list of
    // pointers and is not disturbed. Text and key have to be read before the delete.
    for (QListWidgetItem *entry : chosen) {
        appendSelectedRow(entry->text(), entry->data(Qt::UserRole).toString(), station->text());
        delete entry;
    }
}

void ReportTemplateWidget::MSMTAddAll()
{
    const QListWidgetItem *station = m_ui->lbMSMTStations->currentItem();
    if (!station)
        return;
    for (int i = 0; i < m_ui->lbMSMTTags->count(); ++i) {
        const QListWidgetItem *entry = m_ui->lbMSMTTags->item(i);
        appendSelectedRow(entry->text(), entry->data(Qt::UserRole).toString(), station->text());
    }
    m_ui->lbMSMTTags->clear();
}

// Rows go from the highest down because each removal moves the later rows up: with rows 1 and 3
// chosen, removing 1 first would put the other at 2.
void ReportTemplateWidget::MSMTRemoveOne()
{
    QList<int> rows = takeSelectedRows();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : qAsConst(rows))
        m_selected->removeRow(row);
    MSMTStationSelected();
}

void ReportTemplateWidget::MSMTRemoveAll()
{
    m_selected->removeRows(0, m_selected->rowCount());
    MSMTStationSelected();
}

// Moves the selected rows one place, with step 1 for down and -1 for up. takeSelectedRows has
// already cleared the selection, so every path that is to keep it must select the rows again.
void ReportTemplateWidget::moveSelection(int step)
{
    QItemSelectionModel *selection = m_ui->twMSMTSelected->selectionModel();
    QList<int> rows = takeSelectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    const int edge = step > 0 ? m_selected->rowCount() - 1 : 0;
    // A block that touches the edge stays where it is and loses its selection.
    if (rows.contains(edge))
        return;
    // Moving down has to start with the lowest row of the block. For rows 1 and 2, row 2 goes to 3
    // and then row 1 to 2; starting with row 1 would push the other to its place and then move the
    // first one twice.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int row : qAsConst(rows)) {
        // takeRow hands the cells over without deleting them, and insertRow makes the model their
        // owner again, so the hidden station key moves along.
        const QList<QStandardItem *> cells = m_selected->takeRow(row);
        m_selected->insertRow(row + step, cells);
    }
    // Selecting the rows at their new places lets the next click move the same block further.
    for (const int row : qAsConst(rows))
        selection->select(m_selected->index(row + step, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ReportTemplateWidget::moveSelectionUp()
{
    moveSelection(-1);
}

void ReportTemplateWidget::moveSelectionDown()
{
    moveSelection(1);
}

// The tab is the index into the array, so the order here must follow the Tab values, which are
// also the page numbers of the tab widget. The blank entry has no data and gives an empty name.
QString ReportTemplateWidget::layoutFileName(Tab tab) const
{
    const QComboBox *combos[] = {m_ui->cbMSFTReportLayout, m_ui->cbMSMTReportLayout,
                                 m_ui->cbSSTReportLayout, m_ui->cbRegionReportLayout};
    return combos[tab]->currentData(Qt::UserRole).toString();
}

QString ReportTemplateWidget::layoutText(Tab tab) const
{
    const QComboBox *combos[] = {m_ui->cbMSFTReportLayout, m_ui->cbMSMTReportLayout,
                                 m_ui->cbSSTReportLayout, m_ui->cbRegionReportLayout};
    return combos[tab]->currentIndex() < 0 ? QString() : combos[tab]->currentText();
}

QStringList ReportTemplateWidget::selectedKeys(const QListWidget *list) const
{
    QStringList keys;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    for (const QListWidgetItem *entry : selected)
        keys.append(entry->data(Qt::UserRole).toString());
    return keys;
}

// Gives pairs of station key and item code in the order of the rows, which becomes their order in
// the request. Rows for which the catalogue has no code add no pair.
QVector<QPair<QString, QString>> ReportTemplateWidget::chosenItemCodes() const
{
    QVector<QPair<QString, QString>> codes;
    for (int row = 0; row < m_selected->rowCount(); ++row) {
        const QStandardItem *cell = m_selected->item(row, 0);
        if (!cell)
            continue;
        const QString key = cell->data(Qt::UserRole).toString();
        if (m_catalogue.hasItemCode(key, cell->text()))
            codes.append({key, m_catalogue.itemCode(key, cell->text())});
    }
    return codes;
}

// Reads the row numbers and clears the selection. Their order is not fixed, so the callers sort
// them before they remove or move rows.
QList<int> ReportTemplateWidget::takeSelectedRows()
{
    QItemSelectionModel *selection = m_ui->twMSMTSelected->selectionModel();
    QList<int> rows;
    const QModelIndexList selectedRows = selection->selectedRows();
    for (const QModelIndex &index : selectedRows)
        rows.append(index.row());
    selection->clearSelection();
    return rows;
}

QString ReportTemplateWidget::firstSelectedData(const QListWidget *list) const
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

// Appends start, end, layout file and selection, divided by |, for example
// 20240301000000|20240331235959|name|3,7 for two stations. Free Selection adds one |key;code field
// for each pair instead. On false the caller's string is unchanged, as the text is built apart and
// appended last.
bool ReportTemplateWidget::buildReportParameters(QString &parameters) const
{
    const auto tab = Tab(m_ui->tabWidget->currentIndex());
    if (!m_store || layoutText(tab).isEmpty())
        return false;
    QString text = m_ui->startDate->dateTime().toString(selectionStampFormat) + QLatin1Char('|') +
                   m_ui->endDate->dateTime().toString(selectionStampFormat) + QLatin1Char('|') +
                   layoutFileName(tab);
    switch (tab) {
    case MultiStation: {
        const QStringList keys = selectedKeys(m_ui->lbMSFTStations);
        if (keys.isEmpty())
            return false;
        text += QLatin1Char('|') + keys.join(QLatin1Char(','));
        break;
    }
    case FreeSelection:
        if (m_selected->rowCount() == 0)
            return false;
        for (const auto &code : chosenItemCodes())
            text += QLatin1Char('|') + code.first + QLatin1Char(';') + code.second;
        break;
    case Predefined:
    case Region: {
        const QListWidget *list = tab == Predefined ? m_ui->lbSSTStations : m_ui->lbRegionStations;
        if (list->selectedItems().isEmpty())
            return false;
        text += QLatin1Char('|') + firstSelectedData(list);
        break;
    }
    default:
        return false;
    }
    parameters += text;
    return true;
}

// Asks for a report by name without reading the form. The four values are kept so that
// responseReport can bring the form in line with the report once it arrives.
void ReportTemplateWidget::loadReport(const QString &startDate, const QString &endDate,
                                      const QString &lokRef, const QString &templateName)
{
    commandReportError(0, tr("Requesting report for ") + templateName);
    sendReportRequest(startDate + QLatin1Char('|') + endDate + QLatin1Char('|') + templateName +
                      QLatin1Char('|') + lokRef);
    m_pendingReportName = templateName;
    m_pendingStation = lokRef;
    m_pendingStart = startDate;
    m_pendingEnd = endDate;
}

void ReportTemplateWidget::setStationText(const QString &station)
{
    m_pendingStation = station;
}

// restorePendingSelection uses these stamps only when they have at least 14 characters and form a
// valid time.
void ReportTemplateWidget::setPeriod(const QString &start, const QString &end)
{
    m_pendingStart = start;
    m_pendingEnd = end;
}

void ReportTemplateWidget::setConfigurationName(const QString &name)
{
    m_currentConfigurationName = name;
}
