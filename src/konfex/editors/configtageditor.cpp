// Copyright (c) Vistrel developers
#include "editors/configtageditor.h"

#include "data/privileges.h"

#include "ui_configtageditor.h"

#include "editors/configtagproperties.h"
#include "editors/editorhost.h"
#include "editors/editortablerows.h"
#include "editors/tagcolumns.h"
#include "editors/taglistfile.h"
#include "lists/serverchanges.h"
#include "net/requestrelay.h"
#include "records/configtag.h"
#include "records/latin1.h"
#include "records/stationxml.h"
#include "ui/celleditors.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QHash>
#include <QSet>

namespace konfex {

namespace {
const char updateStationAction[] = "UpdateStation";

QString tagEditorTitle()
{
    return ConfigTagEditor::tr("Tag Editor");
}

bool isBlankTag(const ConfigTag &tag)
{
    return tag.item().empty() && tag.subItem().empty();
}
} // namespace

ConfigTagEditor::ConfigTagEditor(const StationConfiguration &configuration, EditorHost *host,
                                 QWidget *parent)
    : ConfigTableEditor(host, tagEditorTitle(), parent)
    , m_ui(std::make_unique<Ui::ConfigTagEditor>())
    , m_station(configuration)
{
    m_ui->setupUi(this);
    useTable(m_ui->tableWidget);
    connect(m_ui->pbAddTag, &QPushButton::clicked, this, &ConfigTagEditor::addNewConfigTag);
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &ConfigTagEditor::reloadTable);

    const bool edit = mayEdit();
    if (edit) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &ConfigTagEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &ConfigTagEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &ConfigTagEditor::Doorvoeren);
    }
    for (QPushButton *button : {m_ui->loadButton, m_ui->saveButton, m_ui->enrollButton})
        button->setEnabled(edit);
    resetTableView();

    if (edit) {
        addClipboardKeys(m_ui->tableWidget);
        connect(m_ui->tableWidget, &QTableWidget::itemDoubleClicked, this,
                &ConfigTagEditor::itemDoubleClicked);
        celleditors::leaveDoubleClickToWindow(m_ui->tableWidget);
    }
    if (m_host && m_host->configurationActionsPending()) {
        m_ui->enrollButton->setEnabled(false);
        m_ui->tableWidget->setEnabled(false);
    }
    startWatching(TagColumns::rules());
}

ConfigTagEditor::~ConfigTagEditor() = default;

bool ConfigTagEditor::mayEdit() const
{
    return m_host && m_host->hasPrivilege(privilege::tags, privilege::levelWrite);
}

void ConfigTagEditor::markEdited()
{
    setUnsent(true);
}

void ConfigTagEditor::setUnsent(bool unsent)
{
    // The window holding the editor carries the mark for the work area (through the signal),
    // so the editor is not named a second time among the windows with unsent edits.
    if (m_unsent == unsent)
        return;
    m_unsent = unsent;
    emit unsentEditsChanged(unsent);
}

void ConfigTagEditor::setStationConfiguration(const StationConfiguration &configuration)
{
    if (m_heldReports.hold([this, configuration] { setStationConfiguration(configuration); }))
        return;
    // Rows the user changed since the server's last report, or since the enrolment the server
    // stored: stored tags as typed with the texts they were typed over, and rows of tags the
    // server did not hold, with their keys.
    const QTableWidget *table = m_ui->tableWidget;
    QHash<int, QPair<QStringList, QStringList>> edited;
    struct Added
    {
        QString key;
        QStringList cells;
        QStringList before;
    };
    QList<Added> added;
    if (m_unsent) {
        for (int row = 0; row < rowCount(); ++row) {
            const QStringList cells =
                editortablerows::cellTexts(*table, row, TagColumns::ColumnCount);
            const QStringList sent = m_sentRows.value(row);
            const int id = rowId(row);
            const auto stored = m_station.tags().find(id);
            if (id != 0 && stored != m_station.tags().end()) {
                const QStringList before =
                    sent.isEmpty() ? TagColumns::cells(stored->second) : sent;
                if (cells != before)
                    edited.insert(id, {cells, before});
                continue;
            }
            // A new row the server stored, untouched since, is the server's tag now.
            if (!sent.isEmpty() && cells == sent)
                continue;
            ConfigTag tag;
            if (readRow(row, tag) && !isBlankTag(tag))
                added.append({TagEnrolment::key(tag).toCaseFolded(), cells,
                              sent.isEmpty() ? typedOverNewTag(cells) : sent});
        }
    }
    m_station = configuration;
    const QMap<int, QString> earlier = m_serverChanges;
    m_serverChanges.clear();
    resetTableView();
    if (edited.isEmpty() && added.isEmpty())
        return;
    bool unsent = false;
    for (int row = 0; row < rowCount(); ++row) {
        const int id = rowId(row);
        const auto found = edited.constFind(id);
        if (found == edited.cend())
            continue;
        const bool kept = keepEdits(row, found->first, found->second);
        // A later report of other changes leaves the row as changed on both sides.
        if (kept && !m_serverChanges.contains(id) && earlier.contains(id))
            m_serverChanges.insert(id, earlier.value(id));
        unsent = kept || unsent;
    }
    // A new row whose ITEM.SUBITEM the server holds now goes onto that tag's row, its typing
    // kept over the server's values: the table never shows the key twice.
    const QHash<QString, int> heldKeys = storedTagsByKey();
    QTableWidget *rows = m_ui->tableWidget;
    for (const Added &row : qAsConst(added)) {
        if (const auto held = heldKeys.constFind(row.key);
            !row.key.isEmpty() && held != heldKeys.cend()) {
            const int target = editortablerows::rowWithId(*m_ui->tableWidget, *held);
            unsent = keepEdits(target, row.cells, row.before) || unsent;
            continue;
        }
        m_filling = true;
        const int at = rows->rowCount();
        rows->setRowCount(at + 1);
        rows->setRowHeight(at, rowHeight);
        for (int column = 0; column < row.cells.size(); ++column)
            rows->setItem(at, column, newCell(column, row.cells.at(column)));
        m_filling = false;
        unsent = true;
    }
    setUnsent(unsent);
}

QStringList ConfigTagEditor::typedOverNewTag(const QStringList &cells) const
{
    // What a new row shows before anything is typed into it counts as not typed, and so does
    // an empty cell: neither goes over the server's value.
    ConfigTag blank;
    blank.setRtuName(records::toLatin1(m_station.name()));
    const QStringList untouched = TagColumns::cells(blank);
    QStringList before = untouched;
    for (int column = 0; column < cells.size() && column < before.size(); ++column) {
        if (cells.at(column).isEmpty())
            before[column] = cells.at(column);
    }
    return before;
}

void ConfigTagEditor::sentWasStored()
{
    // Until the server's report comes, the rows as sent are the reference its merge compares
    // with: a value the server writes in a form of its own is then no edit of the user's.
    m_sentRows.clear();
    for (int row = 0; row < rowCount(); ++row)
        m_sentRows.append(
            editortablerows::cellTexts(*m_ui->tableWidget, row, TagColumns::ColumnCount));
    m_serverChanges.clear();
    setUnsent(false);
}

bool ConfigTagEditor::keepEdits(int row, const QStringList &typed, const QStringList &before)
{
    // Another window changed the station while this row held edits: they stay on top of the
    // server's new values, and where both changed a column the row says so.
    QTableWidget *table = m_ui->tableWidget;
    const QStringList fresh = editortablerows::cellTexts(*table, row, TagColumns::ColumnCount);
    const QStringList headers = TagColumns::translatedHeaders();
    QStringList both;
    bool kept = false;
    m_filling = true;
    for (int column = 0; column < TagColumns::ColumnCount; ++column) {
        const QString mine = typed.value(column);
        // A typed value the server now holds in its own form shows the server's text.
        if (mine == before.value(column) ||
            fieldcheck::sameValue(TagColumns::rules().at(column), mine, fresh.value(column)))
            continue;
        kept = true;
        if (QTableWidgetItem *cell = table->item(row, column))
            cell->setText(mine);
        if (fresh.value(column) != before.value(column))
            both << serverchanges::difference(headers.value(column), mine, fresh.value(column));
    }
    if (!both.isEmpty()) {
        const QString text = both.join(QLatin1String("; "));
        m_serverChanges.insert(rowId(row), text);
        markChangedOnBothSides(row, TagColumns::ColumnCount, text);
    }
    m_filling = false;
    return kept;
}

void ConfigTagEditor::setupColumns()
{
    editortablerows::setHeaders(*m_ui->tableWidget, TagColumns::translatedHeaders());
}

void ConfigTagEditor::fillRow(int row, const ConfigTag &tag)
{
    QTableWidget *table = m_ui->tableWidget;
    const bool wasFilling = m_filling;
    m_filling = true;
    if (row >= table->rowCount()) {
        table->setRowCount(row + 1);
        table->setRowHeight(row, rowHeight);
    }
    const QStringList cells = TagColumns::cells(tag);
    for (int column = 0; column < cells.size(); ++column) {
        QTableWidgetItem *cell = newCell(column, cells.at(column));
        if (column == TagColumns::RtuName)
            cell->setData(Qt::UserRole, tag.recordNr());
        table->setItem(row, column, cell);
    }
    m_filling = wasFilling;
}

QTableWidgetItem *ConfigTagEditor::newCell(int column, const QString &text) const
{
    QTableWidgetItem *cell = ConfigTableEditor::newCell(column, text);
    if (!TagColumns::isCarried(column)) {
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setToolTip(TagColumns::notCarriedReason());
    }
    return cell;
}

bool ConfigTagEditor::readRow(int row, ConfigTag &tag) const
{
    const QTableWidget *table = m_ui->tableWidget;
    if (row < 0 || row >= table->rowCount() || !table->item(row, 0))
        return false;
    tag.setRecordNr(rowId(row));
    // A tag the server holds keeps what the document cannot carry: its cells are shown only.
    // Its cells nobody touched read back as the server filled them.
    const auto stored = m_station.tags().find(rowId(row));
    const bool held = stored != m_station.tags().end();
    TagColumns::read(editortablerows::cellTexts(*table, row, TagColumns::ColumnCount), tag, held,
                     held ? TagColumns::cells(stored->second) : QStringList());
    return true;
}

bool ConfigTagEditor::findTagRow(const ConfigTag &tag, int &row) const
{
    row = editortablerows::rowWithId(*m_ui->tableWidget, tag.recordNr());
    return true;
}

bool ConfigTagEditor::nextTemporaryTagId(int &id, int fromRow) const
{
    id = editortablerows::temporaryId(*m_ui->tableWidget, fromRow);
    return true;
}

bool ConfigTagEditor::upsertTag(const ConfigTag &tag)
{
    int row = 0;
    findTagRow(tag, row);
    fillRow(row, tag);
    selectRow(row);
    setUnsent(true);
    return true;
}

void ConfigTagEditor::sizeColumns()
{
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

void ConfigTagEditor::resetTableView()
{
    QTableWidget *table = m_ui->tableWidget;
    m_filling = true;
    table->clearContents();
    table->setRowCount(0);
    setupColumns();
    table->setRowCount(int(m_station.tags().size()));
    int row = 0;
    for (const auto &entry : m_station.tags()) {
        table->setRowHeight(row, rowHeight);
        fillRow(row++, entry.second);
    }
    m_filling = false;
    sizeColumns();
    m_sentRows.clear();
    setUnsent(false);
}

void ConfigTagEditor::clearTableView()
{
    QTableWidget *table = m_ui->tableWidget;
    // The rows of a file are no rows an enrolment sent.
    m_sentRows.clear();
    m_filling = true;
    table->clearContents();
    table->setRowCount(0);
    setupColumns();
    table->setRowCount(blankRowCount);
    for (int row = 0; row < blankRowCount; ++row) {
        table->setRowHeight(row, rowHeight);
        table->setItem(row, 0, newCell(0, QStringLiteral("0")));
        for (int column = 1; column < TagColumns::ColumnCount; ++column)
            table->setItem(row, column, newCell(column));
    }
    m_filling = false;
    sizeColumns();
}

void ConfigTagEditor::keyPressEvent(QKeyEvent *event)
{
    const QTableWidget *table = m_ui->tableWidget;
    if (event->key() == Qt::Key_Down && table->currentItem() &&
        table->currentRow() == table->rowCount() - 1)
        appendBlankRow(m_station.name());
}

void ConfigTagEditor::addNewConfigTag()
{
    ConfigTag tag;
    int id = -1;
    nextTemporaryTagId(id, 0);
    tag.setRecordNr(id);
    tag.setRtuName(records::toLatin1(m_station.name()));
    const HeldReports::Wait wait(m_heldReports);
    ConfigTagProperties dialog(tag, rowCount() + 1, rowCount() + 1, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // The result is filed under the tag the dialog shows at OK, which stepping may have changed.
    if (dialog.getConfigTag(tag))
        upsertTag(tag);
}

bool ConfigTagEditor::tagOfRow(int row, ConfigTag &tag)
{
    QTableWidgetItem *first = m_ui->tableWidget->item(row, 0);
    if (row < 0 || row >= rowCount() || !first)
        return false;
    if (!first->data(Qt::UserRole).isValid()) {
        ConfigTag read;
        readRow(row, read);
        int id = 0;
        const QString key = TagEnrolment::key(read).toCaseFolded();
        for (const auto &[storedId, stored] : m_station.tags()) {
            if (key.isEmpty() || TagEnrolment::key(stored).toCaseFolded() != key)
                continue;
            int carrier = 0;
            findTagRow(stored, carrier);
            if (carrier == rowCount())
                id = storedId;
            break;
        }
        if (id == 0)
            nextTemporaryTagId(id, 0);
        const bool wasFilling = m_filling;
        m_filling = true;
        first->setData(Qt::UserRole, id);
        m_filling = wasFilling;
    }
    tag = ConfigTag();
    if (const auto stored = m_station.tags().find(rowId(row)); stored != m_station.tags().end())
        tag = stored->second;
    return readRow(row, tag);
}

void ConfigTagEditor::itemDoubleClicked(QTableWidgetItem *qwi)
{
    if (!qwi || qwi->tableWidget() != m_ui->tableWidget)
        return;
    const int row = qwi->row();
    // Read onto the stored tag, so that what the form does not show survives the dialog.
    ConfigTag tag;
    if (!tagOfRow(row, tag))
        return;
    selectRow(row);
    // Until OK is written into the table, the server's reports wait: merged after it, they keep
    // what the dialog changed and bring the server's newer values into the rest of the row.
    const HeldReports::Wait wait(m_heldReports);
    ConfigTagProperties dialog(tag, row + 1, rowCount(), this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    if (dialog.getConfigTag(tag))
        upsertTag(tag);
}

void ConfigTagEditor::Openen()
{
    const std::optional<QByteArray> bytes = readListFile(tagEditorTitle());
    if (!bytes)
        return;
    const TagListFile::Contents contents = TagListFile::read(*bytes, m_station.name());

    // A line goes to the row of its record number; lines without a free row of their own (a
    // new tag's negative number, two stations' tags sharing a number, numbers beyond the table)
    // take the first free rows, so that no line of the file is lost.
    QSet<int> filled;
    std::vector<const TagListFile::Line *> homeless;
    const auto place = [this, &filled](int row, const ConfigTag &tag) {
        fillRow(row, tag);
        // Loaded rows carry no ids: the enrolment finds their tags by ITEM.SUBITEM.
        m_ui->tableWidget->item(row, 0)->setData(Qt::UserRole, QVariant());
        filled.insert(row);
    };
    for (const TagListFile::Line &line : contents.lines) {
        const int row = line.recordNr - 1;
        if (line.recordNr >= 1 && row < rowCount() && !filled.contains(row))
            place(row, line.tag);
        else
            homeless.push_back(&line);
    }
    int freeRow = 0;
    for (const TagListFile::Line *line : homeless) {
        while (filled.contains(freeRow))
            ++freeRow;
        place(freeRow, line->tag);
    }
    if (!contents.lines.empty())
        setUnsent(true);
    reportErrorLines(tagEditorTitle(), contents.errorLines);
    sizeColumns();
}

void ConfigTagEditor::Bewaren()
{
    // Checked before the file is chosen: what cannot be written is told before the choice.
    if (refuseTypedForFile(tagEditorTitle()))
        return;
    // The rows as the enrolment reads them: onto their stored tags, so that what the table
    // only shows is written as the server holds it, and without the blank rows of a loaded file.
    std::vector<ConfigTag> tags;
    for (const TagEnrolment::Row &row : enrolmentRows()) {
        if (row.readable)
            tags.push_back(row.tag);
    }
    if (tags.empty()) {
        QMyMessageBox::critical(this, tagEditorTitle(), tr("Nothing to export"));
        return;
    }
    const QString fileName = askSaveFileName();
    if (fileName.isEmpty())
        return;
    QString error;
    const QByteArray content = TagListFile::write(tags, &error);
    writeListFile(tagEditorTitle(), fileName, content, filesave::Access::Shared, error);
}

QString ConfigTagEditor::typedProblem() const
{
    // Only what was typed: the texts of a tag the server holds are its own, also in a row
    // loaded from a file, which finds its tag by its key.
    const QHash<QString, int> byKey = storedTagsByKey();
    return typedProblem(TagColumns::rules(), [this, &byKey](int row) {
        int id = rowId(row);
        if (ConfigTag read; id == 0 && readRow(row, read))
            id = byKey.value(TagEnrolment::key(read).toCaseFolded());
        const auto tag = m_station.tags().find(id);
        return id != 0 && tag != m_station.tags().end() ? TagColumns::cells(tag->second)
                                                        : QStringList();
    });
}

QHash<QString, int> ConfigTagEditor::storedTagsByKey() const
{
    QHash<QString, int> byKey;
    for (const auto &[id, tag] : m_station.tags()) {
        const QString key = TagEnrolment::key(tag);
        if (!key.isEmpty())
            byKey.insert(key.toCaseFolded(), id);
    }
    return byKey;
}

void ConfigTagEditor::reloadTable()
{
    if (mayDropEdits(tr("Refresh")))
        resetTableView();
}

std::vector<TagEnrolment::Row> ConfigTagEditor::enrolmentRows() const
{
    // For rows that lost their id (loaded or pasted).
    const QHash<QString, int> storedByKey = storedTagsByKey();
    int nextId = -1;
    nextTemporaryTagId(nextId, 0);
    std::vector<TagEnrolment::Row> rows;
    for (int row = 0; row < rowCount(); ++row) {
        TagEnrolment::Row read;
        read.number = row + 1;
        if (const auto stored = m_station.tags().find(rowId(row));
            rowId(row) != 0 && stored != m_station.tags().end())
            read.tag = stored->second;
        read.readable = readRow(row, read.tag);
        if (read.readable && read.tag.recordNr() == 0) {
            if (isBlankTag(read.tag))
                continue;
            const auto match = storedByKey.constFind(TagEnrolment::key(read.tag).toCaseFolded());
            if (match != storedByKey.constEnd()) {
                read.tag = m_station.tags().at(*match);
                readRow(row, read.tag);
                read.tag.setRecordNr(*match);
            } else {
                read.tag.setRecordNr(nextId--);
            }
        }
        rows.push_back(std::move(read));
    }
    return rows;
}

void ConfigTagEditor::Doorvoeren()
{
    if (!m_host || refuseWhileActionsPending() || refuseTypedForEnrolment(tr("Konfex")) ||
        refuseWithoutConnection())
        return;
    setWidgetsEnabled(false);
    const TagEnrolment::Plan plan = TagEnrolment::plan(enrolmentRows(), m_station, m_protocol);
    if (plan.duplicates) {
        QMyMessageBox::withDetails(
            tr("Konfex"), tr("Duplicate(s) encountered.\nThese changes cannot be enrolled."),
            plan.report, QMessageBox::Ok);
        setWidgetsEnabled(true);
        return;
    }
    // Both sides changed a tag: the administrator sees his values beside the server's newer
    // ones before they go over them.
    QString report;
    for (auto it = m_serverChanges.cbegin(); it != m_serverChanges.cend(); ++it)
        report +=
            tr("Changed on the server since your edit: tag %1: %2\n").arg(it.key()).arg(it.value());
    report += plan.report;
    if (!plan.report.isEmpty() &&
        QMyMessageBox::withDetails(tr("Konfex"),
                                   tr("The following changes will be enrolled.\nAre you sure?"),
                                   report, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::No) != QMessageBox::Yes) {
        setWidgetsEnabled(true);
        return;
    }
    if (plan.changes.empty()) {
        QMyMessageBox::withDetails(tr("Konfex"), tr("No changes to enroll !"), QString(),
                                   QMessageBox::Ok, QMessageBox::Ok);
        setWidgetsEnabled(true);
        return;
    }
    // The copy stays the server's until its report (379) brings the enrolled state: a refused
    // enrolment then leaves the rows and their differences as they were.
    const StationConfiguration sent = TagEnrolment::stationToSend(m_station, plan, m_protocol);
    if (refuseUnfitText(tr("Konfex"), records::nonLatin1Field({{sent.id(), sent}}, true))) {
        setWidgetsEnabled(true);
        return;
    }
    sendConfigurationActions(&RequestRelay::enrollTagConfiguration,
                             {QString::fromLatin1(updateStationAction)},
                             TagEnrolment::document(sent));
    setWidgetsEnabled(true);
}

void ConfigTagEditor::setWidgetsEnabled(bool enabled)
{
    m_ui->tableWidget->setEnabled(enabled);
    m_ui->reloadButton->setEnabled(enabled);
    m_ui->pbAddTag->setEnabled(enabled);
    const bool edit = enabled && mayEdit();
    m_ui->enrollButton->setEnabled(edit && !(m_host && m_host->configurationActionsPending()));
    m_ui->loadButton->setEnabled(edit);
    m_ui->saveButton->setEnabled(edit);
}

void ConfigTagEditor::updateButtons()
{
    if (!m_host || !m_ui->reloadButton->isEnabled())
        return; // no main window, or an enrolment holds the widgets
    if (m_host->configurationActionsPending()) {
        if (m_ui->enrollButton->isEnabled())
            m_ui->enrollButton->setEnabled(false);
        return;
    }
    if (!m_ui->enrollButton->isEnabled() && mayEdit())
        m_ui->enrollButton->setEnabled(true);
    if (!m_ui->tableWidget->isEnabled())
        m_ui->tableWidget->setEnabled(true);
}

} // namespace konfex
