// Copyright (c) Vistrel developers
#include "settings/autoreportwidget.h"

#include "data/privileges.h"

#include "lists/dialogstyle.h"
#include "ui_autoreportwidget.h"

#include "data/dbmemory.h"
#include "core/fieldcheck.h"
#include "net/requestrelay.h"
#include "data/unsentedits.h"
#include "ui/listfileprompts.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace konfex {

namespace {
// The table is filled from one packed text of entries and read back row by row when something must
// be compared or saved. Each row keeps the raw name, tree part and key as hidden item data,
// because the visible cells show split or translated forms of them. Two maps by key hold the
// reference: m_loadedEntries the entries from the server, m_shownEntries the rows as they read
// right after loading. Bewaren collects the rows that differ, checks them, asks the user and sends
// them, keeping them in m_sentEntries. The server's status then moves these into both maps or
// drops them.
constexpr int reportEntryRole = Qt::UserRole;
const QChar reportEntrySeparator(QLatin1Char('|'));

QString reportTitle()
{
    return AutoReportWidget::tr("Konfex");
}

/// The tree part and report name of a NAME "part_name"; the whole NAME without a "_" after
/// its first character.
QPair<QString, QString> reportNameParts(const QString &name)
{
    // Only the first "_" splits: "12_Week_total" gives "12" and "Week_total", while "_total" stays
    // whole because its "_" is at 0.
    const int at = name.indexOf(QLatin1Char('_'));
    if (at > 0)
        return {name.left(at), name.mid(at + 1)};
    return {QString(), name};
}

/// Whether a tree part names a station by its number.
bool reportNamesStation(const QString &treePart)
{
    // One to three digits count, so "7" and "007" both name station 7, while "1234" is shown as
    // plain text.
    static const QRegularExpression stationNumber(QStringLiteral("^[0-9]{1,3}$"));
    return stationNumber.match(treePart).hasMatch();
}

QTableWidgetItem *reportCheckItem(int flag)
{
    auto *item = new QTableWidgetItem;
    // Without the editable flag the user can toggle the box but not type a text beside it. The
    // caller passes the item to setItem, and the table then owns it.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(flag >= 1 ? Qt::Checked : Qt::Unchecked);
    return item;
}
} // namespace

AutoReportWidget::AutoReportWidget(RequestRelay *relay, const DBMemory *store, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AutoReportWidget>())
    , m_relay(relay)
    , m_store(store)
{
    // Before the form is built, so that no field is polished with the inherited gradient.
    setStyleSheet(dialogstyle::palette());
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/automaticreportsettings")));
    m_ui->reloadButton->setIcon(QIcon(QStringLiteral(":/verversen")));
    m_ui->saveButton->setIcon(QIcon(QStringLiteral(":/bewaren")));
    // The reference must be known before requestSettings at the end, which sends it along with the
    // request.
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &AutoReportWidget::resetTableView);
    connect(m_ui->tableWidget, &QTableWidget::itemChanged, this, &AutoReportWidget::updateUnsent);
    if (mayWrite())
        connect(m_ui->saveButton, &QPushButton::clicked, this, &AutoReportWidget::Bewaren);
    else
        m_ui->saveButton->setEnabled(false);
    // The table has no rows until the answer arrives in responseAutoReportSettings.
    requestSettings();
}

AutoReportWidget::~AutoReportWidget()
{
    // m_relay is a QPointer and turns null when the relay is destroyed first; then there is
    // nothing left to unregister from.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

bool AutoReportWidget::mayWrite() const
{
    // Without a store the right cannot be checked, and the page stays read-only.
    return m_store && m_store->hasPrivilege(privilege::autoReport, privilege::levelWrite);
}

void AutoReportWidget::requestSettings()
{
    if (m_relay)
        m_relay->requestAutoReportSettings(m_widgetRef);
}

void AutoReportWidget::resetTableView()
{
    // The server's answer rebuilds every row: edits not saved yet go only when the user says so.
    if (listfileprompts::mayDiscard(this, reportTitle(), tr("Refresh"), hasUnsentEdits()))
        requestSettings();
}

void AutoReportWidget::responseAutoReportSettings(qint16 iCompressie, QByteArray baLines)
{
    const QString text = QString::fromLatin1(
        wire::unpackPayload(iCompressie, baLines, wire::defaultUncompressLimit));
    // An empty text leaves the rows and the reference maps as they were.
    if (text.isEmpty())
        return;
    const QMap<int, QString> names = stationNames();
    QTableWidget *table = m_ui->tableWidget;
    table->clearContents();
    // Removing from the last row upwards keeps the remaining row numbers valid.
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
    // The columns are set up with the first answer only, so the header exists once there is
    // something to show. The labels must follow the order of Column.
    if (table->columnCount() == 0) {
        table->setColumnCount(ColumnCount);
        table->setHorizontalHeaderLabels({tr("REPORT TYPE"), tr("TREEVIEW"), tr("REPORT NAME"),
                                          tr("DAILY"), tr("WEEKLY"), tr("MONTHLY"), tr("YEARLY"),
                                          tr("PRINTER"), tr("DISK"), tr("EMAIL")});
    }
    const QStringList entries = text.split(reportEntrySeparator);
    for (const QString &entryText : entries) {
        AutoReportRecord entry;
        entry.fromText(entryText);
        // An entry without a name gets no row and is not remembered.
        if (entry.name.isEmpty())
            continue;
        addRow(entry, names);
        // An entry without a key is still shown, but Bewaren passes over its row because there is
        // nothing to match it with.
        if (!entry.key.isEmpty())
            m_loadedEntries.insert(entry.key, entry);
    }
    // Read back through rowEntry only after all rows and m_loadedEntries are in place, because
    // rowEntry starts from the loaded entry. Comparing later readings with these avoids taking a
    // difference in form for an edit.
    m_shownEntries.clear();
    for (int row = 0; row < table->rowCount(); ++row) {
        const AutoReportRecord shown = rowEntry(row);
        if (!shown.key.isEmpty())
            m_shownEntries.insert(shown.key, shown);
    }
    // Works out the mark again, now against the new reference rows.
    updateUnsent();
    QHeaderView *header = table->horizontalHeader();
    // Fits the columns to their contents once; the interactive mode set below then lets the user
    // drag them.
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

void AutoReportWidget::addRow(const AutoReportRecord &entry, const QMap<int, QString> &stationNames)
{
    QString owner;
    // The default for automatic reports: no tree part, and the whole name in the name column.
    QPair<QString, QString> parts{QString(), entry.name};
    if (entry.type.startsWith(QLatin1String("ALL"))) {
        owner = tr("All Users");
        parts = reportNameParts(entry.name);
    } else if (entry.type.startsWith(QLatin1String("USER"))) {
        // The user is the part of the key before the first "_": "op1_12" shows "User: op1".
        // Without such a part the name stays empty.
        const int at = entry.key.indexOf(QLatin1Char('_'));
        owner = tr("User: ") + (at > 0 ? entry.key.left(at) : QString());
        parts = reportNameParts(entry.name);
    } else {
        owner = tr("Automatic");
    }
    QTableWidget *table = m_ui->tableWidget;
    // Each entry goes in at the top, so the entries A, B, C of one answer appear as C, B, A. The
    // cells below are therefore always set in row 0.
    table->insertRow(0);
    auto *typeItem = new QTableWidgetItem(owner);
    typeItem->setFlags(Qt::NoItemFlags);
    // The unsplit name, which rowEntry reads back from this cell; the visible name column may hold
    // only its second part.
    typeItem->setData(reportEntryRole, entry.name);
    table->setItem(0, TypeColumn, typeItem);
    auto *treeItem = new QTableWidgetItem(treeText(parts.first, stationNames));
    treeItem->setFlags(Qt::NoItemFlags);
    // The tree part as the server sent it: a station's new name can replace the shown one.
    treeItem->setData(reportEntryRole, parts.first);
    table->setItem(0, TreeColumn, treeItem);
    auto *nameItem = new QTableWidgetItem(parts.second);
    nameItem->setFlags(Qt::NoItemFlags);
    // The key links the row to the reference maps. Without it the row could not be compared or
    // saved.
    nameItem->setData(reportEntryRole, entry.key);
    table->setItem(0, NameColumn, nameItem);
    table->setItem(0, DailyColumn, reportCheckItem(entry.day));
    table->setItem(0, WeeklyColumn, reportCheckItem(entry.week));
    table->setItem(0, MonthlyColumn, reportCheckItem(entry.month));
    table->setItem(0, YearlyColumn, reportCheckItem(entry.year));
    table->setItem(0, PrinterColumn, reportCheckItem(entry.printer));
    table->setItem(0, DiskColumn, reportCheckItem(entry.disk));
    auto *emailItem = new QTableWidgetItem(entry.email);
    // The addresses are the only text in the row that the user can edit.
    emailItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    table->setItem(0, EmailColumn, emailItem);
}

QMap<int, QString> AutoReportWidget::stationNames() const
{
    // Without a store the map stays empty, and station numbers are shown as they are.
    QMap<int, QString> names;
    if (m_store) {
        const QMap<int, KnownStation> &stations = m_store->knownStations();
        for (auto it = stations.cbegin(); it != stations.cend(); ++it)
            names.insert(it.key(), it->name());
    }
    return names;
}

QString AutoReportWidget::treeText(const QString &treePart, const QMap<int, QString> &stationNames)
{
    if (!reportNamesStation(treePart))
        return treePart;
    // An unknown station keeps its number as sent. "012" is looked up as 12, and shows "012" again
    // when 12 is not in the map.
    return stationNames.value(treePart.toInt(), treePart);
}

void AutoReportWidget::stationChanged(const QString &stationRef)
{
    bool isNumber = false;
    const int number = stationRef.toInt(&isNumber);
    // A reference that is not a number matches no row.
    if (!isNumber)
        return;
    const QMap<int, QString> names = stationNames();
    QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *item = table->item(row, TreeColumn);
        if (!item)
            continue;
        // The stored part is compared, not the cell text, which may already be a name. Both sides
        // are numbers here, so "007" matches station 7. The new cell text does not make the row
        // count as edited, as rowEntry does not read it.
        const QString treePart = item->data(reportEntryRole).toString();
        if (reportNamesStation(treePart) && treePart.toInt() == number)
            item->setText(treeText(treePart, names));
    }
}

bool AutoReportWidget::hasUnsentEdits() const
{
    for (int row = 0; row < m_ui->tableWidget->rowCount(); ++row) {
        const AutoReportRecord entry = rowEntry(row);
        // A row without a reference entry, such as one without a key, does not count as edited.
        const auto shown = m_shownEntries.constFind(entry.key);
        if (shown != m_shownEntries.cend() && !(*shown == entry))
            return true;
    }
    return false;
}

void AutoReportWidget::updateUnsent()
{
    // Runs after each item change as well, so undoing an edit by hand clears the mark again.
    unsentedits::mark(this, hasUnsentEdits());
}

AutoReportRecord AutoReportWidget::rowEntry(int row) const
{
    const QTableWidget *table = m_ui->tableWidget;
    const auto item = [table, row](int column) { return table->item(row, column); };
    const auto checked = [&item](int column) {
        return item(column) && item(column)->checkState() == Qt::Checked ? 1 : 0;
    };
    // A row that lacks one of these items gives an empty record. Its empty key has no place in the
    // reference maps, so callers pass over it.
    if (!item(TypeColumn) || !item(NameColumn))
        return AutoReportRecord();
    // The entry as the server holds it, with what the row changed: a type, a flag above 1 or
    // an address list nobody touched stays as it came.
    const QString key = item(NameColumn)->data(reportEntryRole).toString();
    const auto loaded = m_loadedEntries.constFind(key);
    AutoReportRecord entry = loaded != m_loadedEntries.cend() ? *loaded : AutoReportRecord();
    entry.key = key;
    entry.name = item(TypeColumn)->data(reportEntryRole).toString();
    // Without a loaded entry the type has to come from the owner text, compared with the same
    // translations addRow used.
    if (loaded == m_loadedEntries.cend()) {
        const QString owner = item(TypeColumn)->text();
        entry.type = owner == tr("All Users")         ? QStringLiteral("ALL")
                     : owner.startsWith(tr("User: ")) ? QStringLiteral("USER")
                                                      : QStringLiteral("AUTO");
    }
    // Writes only when ticked or unticked differs from the loaded value. A loaded 2 with a ticked
    // box stays 2, unticking gives 0, and ticking again gives 2 once more, because each call
    // starts from the loaded entry.
    const auto flag = [&checked](int column, int &value) {
        if (checked(column) != (value > 0 ? 1 : 0))
            value = checked(column);
    };
    flag(DailyColumn, entry.day);
    flag(WeeklyColumn, entry.week);
    flag(MonthlyColumn, entry.month);
    flag(YearlyColumn, entry.year);
    flag(PrinterColumn, entry.printer);
    flag(DiskColumn, entry.disk);
    // The entries travel "|"-separated, the addresses ";"-separated; a "|" is refused on save.
    const QString email = item(EmailColumn) ? item(EmailColumn)->text() : QString();
    // An edited "one,two" becomes "one;two", while an untouched text keeps its commas.
    if (email != entry.email)
        entry.email = QString(email).replace(QLatin1Char(','), QLatin1Char(';'));
    return entry;
}

void AutoReportWidget::Bewaren()
{
    // The button is disabled without the right; a call by name must not get past it either.
    if (!mayWrite()) {
        QMyMessageBox::critical(this, reportTitle(),
                                tr("You have no right to change the automatic reports."));
        return;
    }
    QStringList texts;
    QString changes;
    QStringList problems;
    QMap<QString, AutoReportRecord> changed;
    for (int row = 0; row < m_ui->tableWidget->rowCount(); ++row) {
        AutoReportRecord entry = rowEntry(row);
        // Only rows with an entry from the server can be saved, since the comparison needs one.
        const auto loaded = m_loadedEntries.constFind(entry.key);
        if (entry.key.isEmpty() || loaded == m_loadedEntries.constEnd())
            continue;
        // The table does not show the path, so it is taken from the loaded entry before comparing
        // and cannot make a row count as changed.
        entry.path = loaded->path;
        if (entry == *loaded)
            continue;
        // Problems are gathered over all changed rows first, so that one message names them all.
        problems += typedProblems(row, entry);
        texts.append(entry.toText());
        changes += tr("Change row: ") + QString::number(row + 1) + QLatin1Char(' ') +
                   m_ui->tableWidget->item(row, NameColumn)->text() + QLatin1Char('\n');
        changed.insert(entry.key, entry);
    }
    // One refused field holds back the whole save, including the rows that are in order.
    if (!problems.isEmpty()) {
        QMyMessageBox::critical(this, reportTitle(),
                                tr("Nothing was sent.\n%1").arg(problems.join(QLatin1Char('\n'))));
        return;
    }
    // Each changed row adds a line to this text, so an empty one means that no row differs.
    if (changes.isEmpty()) {
        QMyMessageBox::critical(this, reportTitle(), tr("No changes to save !"));
        return;
    }
    if (!m_relay || !m_relay->isConnected()) {
        QMyMessageBox::critical(this, reportTitle(),
                                tr("The connection to the server is closed: nothing was saved. "
                                   "Your changes stay in the table."));
        return;
    }
    const auto answer = QMyMessageBox::withDetails(
        reportTitle(), tr("The following changes will be saved.\nAre you sure?"), changes,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    // No and Cancel both end here, with nothing sent and the edits still in the table.
    if (answer != QMessageBox::Yes)
        return;
    // A refusal (the right, a character) is told in the event list; the rows stay unsent.
    if (m_relay->saveAutoReportSettings(m_widgetRef, texts.join(reportEntrySeparator)))
        m_sentEntries = changed;
}

const QVector<fieldcheck::Rule> &AutoReportWidget::columnRules()
{
    static const QVector<fieldcheck::Rule> rules = [] {
        // The addresses are kept with the entry on the server, as the texts of its settings.
        constexpr int longestAddresses = 255;
        // Sized by ColumnCount so that a Column value is the index. Columns not filled below keep
        // a default rule.
        QVector<fieldcheck::Rule> table(ColumnCount);
        // QT_TR_NOOP only marks the headers for translation; tr in the loop looks them up.
        const std::pair<int, const char *> flags[] = {
            {DailyColumn, QT_TR_NOOP("DAILY")},     {WeeklyColumn, QT_TR_NOOP("WEEKLY")},
            {MonthlyColumn, QT_TR_NOOP("MONTHLY")}, {YearlyColumn, QT_TR_NOOP("YEARLY")},
            {PrinterColumn, QT_TR_NOOP("PRINTER")}, {DiskColumn, QT_TR_NOOP("DISK")}};
        for (const auto &[column, header] : flags)
            table[column] = fieldcheck::Rule::flag(tr(header));
        // The entries travel "|"-separated; the addresses are ";"-separated within their field.
        table[EmailColumn] =
            fieldcheck::Rule::text(tr("EMAIL"), longestAddresses, false, QStringLiteral("|"));
        return table;
    }();
    return rules;
}

QStringList AutoReportWidget::typedProblems(int row, const AutoReportRecord &entry) const
{
    // The row as it read after loading or the last confirmed save. A value equal to it is skipped
    // below, even when it would break the rule.
    const AutoReportRecord shown = m_shownEntries.value(entry.key);
    const auto flag = [](int value) { return QString::number(value); };
    // Flags are turned into text so that one loop can compare and check them together with the
    // addresses. A day flag changed from 2 to 0 is compared as "0" with "2" and then checked as
    // "0".
    const std::pair<int, std::pair<QString, QString>> fields[] = {
        {DailyColumn, {flag(entry.day), flag(shown.day)}},
        {WeeklyColumn, {flag(entry.week), flag(shown.week)}},
        {MonthlyColumn, {flag(entry.month), flag(shown.month)}},
        {YearlyColumn, {flag(entry.year), flag(shown.year)}},
        {PrinterColumn, {flag(entry.printer), flag(shown.printer)}},
        {DiskColumn, {flag(entry.disk), flag(shown.disk)}},
        {EmailColumn, {entry.email, shown.email}}};
    QStringList problems;
    for (const auto &[column, texts] : fields) {
        if (texts.first == texts.second)
            continue;
        const fieldcheck::Rule &rule = columnRules().at(column);
        const QString problem = fieldcheck::problem(rule, texts.first);
        if (!problem.isEmpty())
            problems.append(
                fieldcheck::refusal(tr("Row %1, %2").arg(row + 1).arg(rule.field), problem));
    }
    return problems;
}

void AutoReportWidget::responseSaveAutoReportSettings(qint16 iStatus)
{
    constexpr qint16 configurationError = -2;
    constexpr qint16 dataError = -3;
    // A status of 1 or more confirms the save; 0 and negative values are failures.
    if (iStatus >= 1) {
        // The confirmed rows become the new reference in both maps. The entries as sent are used,
        // not the table's present state, so an edit made while waiting still counts as unsent.
        for (auto it = m_sentEntries.cbegin(); it != m_sentEntries.cend(); ++it) {
            m_loadedEntries.insert(it.key(), *it);
            m_shownEntries.insert(it.key(), *it);
        }
        m_sentEntries.clear();
        updateUnsent();
        QMyMessageBox::information(this, reportTitle(), tr("Settings saved successfully"));
        return;
    }
    // The reference maps are left alone, so the rows still differ from them and can be saved
    // again.
    m_sentEntries.clear();
    // Two statuses have a text of their own; others, such as 0 or -1, get the general one.
    const QString text = iStatus == configurationError ? tr("Error in configuration file")
                         : iStatus == dataError        ? tr("Data error")
                                                       : tr("General error while saving settings");
    QMyMessageBox::critical(this, reportTitle(), text);
}

} // namespace konfex
