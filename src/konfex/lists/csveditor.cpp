// Copyright (c) Vistrel developers
#include "lists/csveditor.h"

#include "lists/dialogstyle.h"
#include "data/privileges.h"

#include "lists/listicons.h"

#include "ui_csveditor.h"

#include "lists/secretcelldelegate.h"
#include "lists/stationlistenrolment.h"
#include "lists/stationlistfile.h"
#include "lists/stationlisthost.h"
#include "lists/stationlistmodel.h"
#include "lists/tableclipboard.h"
#include "data/unsentedits.h"

#include "ui/listfileprompts.h"
#include "ui/qmymessagebox.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

// Outside any namespace: the resource's initialiser is declared where this runs.
static void initListResources()
{
    konfex::initListIcons();
}

namespace {

// Stations named one by one in the question about discarding edits; the rest are given as a count.
constexpr int unsentRowsNamed = 10;
// Rows measured when the columns are sized to their contents: about a screenful, as in the tag
// editor, rather than a thousand rows of 38 columns each time the table opens.
constexpr int listSizingRows = 40;
// Pixels beside a cell's text, its margins and grid line.
constexpr int cellPadding = 12;

QString programTitle()
{
    return CSVEditor::tr("Konfex");
}

QString listTitle()
{
    return CSVEditor::tr("Station List");
}

QString pendingText()
{
    return CSVEditor::tr("There are still configuration actions being processed");
}

} // namespace

CSVEditor::CSVEditor(std::unique_ptr<StationListHost> host, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CSVEditor>())
    , m_host(std::move(host))
    , m_model(new StationListModel(this))
{
    initListResources();
    m_ui->setupUi(this);
    // Closing destroys the editor and the edits in its model, so the question in closeEvent() is
    // the last chance to keep them.
    setAttribute(Qt::WA_DeleteOnClose);
    // The larger of the two limits. Reloading, clearing and parsing a file all use this one value,
    // so they agree on the table's size.
    m_maxRows = qMax(fewestRows, m_host->maxStation());
    QTableView *view = m_ui->tableWidget;
    view->setModel(m_model);
    view->setItemDelegate(new SecretCellDelegate(StationListModel::SecretRole, view));
    view->verticalHeader()->setDefaultSectionSize(konfex::dialogstyle::tableRowHeight);
    // Fixed heights spare the view from measuring each row's contents.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setResizeContentsPrecision(listSizingRows);
    m_clipboard = std::make_unique<konfex::TableClipboard>(
        view, konfex::TableClipboard::Options{programTitle()});
    // The mark follows the model's signal, so the slots that edit, send or reload need not update
    // it themselves.
    connect(m_model, &StationListModel::unsentEditsChanged, this,
            [this](bool unsent) { unsentedits::mark(this, unsent); });

    // Connected whatever the rights, since reloading only reads the host's list.
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &CSVEditor::resetTableView);
    // Read once for wiring the buttons, keys and menu. The slots that open, save, enrol or retry
    // ask mayChange() again when they run.
    const bool rights = mayChange();
    if (rights) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &CSVEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &CSVEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &CSVEditor::Doorvoeren);
        connect(m_ui->retrySPOCButton, &QPushButton::clicked, this, &CSVEditor::RetrySPOC);
    } else {
        // They stay disabled: updateButtons() enables the enrol and retry buttons only for a user
        // with rights.
        for (QPushButton *button :
             {m_ui->loadButton, m_ui->saveButton, m_ui->enrollButton, m_ui->retrySPOCButton})
            button->setEnabled(false);
    }
    resetTableView();

    if (rights) {
        // All four keys, copy included, are added only for a user who may change the list.
        konfex::addClipboardKeys(view, this, &CSVEditor::copy, &CSVEditor::cut, &CSVEditor::del,
                                 &CSVEditor::paste);
    }
    if (m_host->configurationActionsPending())
        m_ui->enrollButton->setEnabled(false);
    // Hidden until updateButtons(), called next, finds stations whose configuration failed.
    m_ui->retrySPOCButton->setVisible(false);
    updateButtons();

    m_contextMenu = new QMenu(this);
    if (rights) {
        m_contextMenu->addAction(tr("Force enroll"), this, &CSVEditor::enrollStations);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &CSVEditor::csvContextMenu);
    }
}

CSVEditor::~CSVEditor() = default;

QTableView *CSVEditor::table() const
{
    return m_ui->tableWidget;
}

bool CSVEditor::mayChange() const
{
    // Both conditions must hold: write level on the station list, and a user of kind zero. The
    // host is asked on each call, so a change in either counts from the next action.
    return m_host->hasPrivilege(konfex::privilege::stationList, konfex::privilege::levelWrite) &&
           m_host->userKindIsZero();
}

void CSVEditor::writeRecordToRow(int row, const StationRecord &record)
{
    m_model->writeRecordToRow(row, record);
}

bool CSVEditor::rowToRecord(int row, StationRecord &record) const
{
    return m_model->rowToRecord(row, record);
}

// Reloading, opening a file and closing the editor must all pass this question before they drop
// edits. It returns true at once when there are none; otherwise only the Discard button gives
// true, so Cancel, the default, keeps the table.
bool CSVEditor::confirmDiscard(const QString &action)
{
    const QVector<int> rows = m_model->unsentRows();
    if (rows.isEmpty())
        return true;
    QStringList stations;
    // Rows count from 0 and stations from 1, hence the + 1. With 12 unsent rows the first ten are
    // named and " and 2 more" follows.
    for (int i = 0; i < rows.size() && i < unsentRowsNamed; ++i)
        stations.append(QString::number(rows.at(i) + 1));
    QString listing = tr("Stations: %1").arg(stations.join(QStringLiteral(", ")));
    if (rows.size() > unsentRowsNamed)
        listing += tr(" and %n more", nullptr, int(rows.size() - unsentRowsNamed));
    const QString text = tr("%n row(s) hold changes that are not enrolled. %1 discards them.",
                            nullptr, int(rows.size()))
                             .arg(action);
    return QMyMessageBox::withDetails(nullptr, QMessageBox::Question, listTitle(), text, listing,
                                      QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Cancel) == QMessageBox::Discard;
}

void CSVEditor::resetTableView()
{
    if (!confirmDiscard(tr("Reload")))
        return;
    m_model->reset(m_maxRows, m_host->stations());
    m_ui->tableWidget->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

// Asks nothing about unsent edits, so a caller must have done so first, as Openen() does.
void CSVEditor::clearTableView()
{
    m_model->clear(m_maxRows, m_host->stations());
    m_ui->tableWidget->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

void CSVEditor::copy()
{
    m_clipboard->copy();
}

void CSVEditor::paste()
{
    m_clipboard->paste();
}

void CSVEditor::cut()
{
    m_clipboard->cut();
}

void CSVEditor::del()
{
    m_clipboard->del();
}

void CSVEditor::Openen()
{
    // The question about edits comes before the file dialog, so a refusal ends the action without
    // a file being chosen.
    if (!mayChange() || !confirmDiscard(tr("Opening a file")))
        return;
    const std::optional<QByteArray> bytes = listfileprompts::askAndRead(this, listTitle());
    if (!bytes)
        return;
    // Cleared only once the bytes are in hand: a cancelled choice or a failed read leaves the
    // table as it was.
    clearTableView();
    // Latin-1 maps each byte to one character, so decoding cannot fail; what does not read as a
    // row is left to parse(), which also gets the row limit.
    const StationListFile::Content content =
        StationListFile::parse(QString::fromLatin1(*bytes), m_maxRows);
    for (auto it = content.rows.cbegin(); it != content.rows.cend(); ++it)
        m_model->setRowCells(it.key(), it.value());
    // Told last, after the rows that were read are in the table: a bad line does not undo the
    // load.
    listfileprompts::reportErrorLines(this, listTitle(), content.errorLines);
}

void CSVEditor::Bewaren()
{
    if (!mayChange())
        return;
    // What the enrolment would refuse is not written either: a character Latin-1 lacks would
    // reach the file as "?". Checked before the file is chosen, so told before the choice.
    if (const QString refused = StationListEnrolment::refusals(*m_model, m_host->stations());
        !refused.isEmpty()) {
        QMyMessageBox::withDetails(nullptr, QMessageBox::Critical, listTitle(),
                                   tr("Error(s) encountered.\nNothing was saved."), refused,
                                   QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (m_model->rowCount() == 0) {
        QMyMessageBox::critical(this, listTitle(), tr("Nothing to export"));
        return;
    }
    const QString fileName = listfileprompts::askSaveName(this);
    if (fileName.isEmpty())
        return;
    // Worked out once, so the flag given to write() and the warning shown afterwards rest on the
    // same answer.
    const bool secret = StationListFile::holdsPasswords(*m_model);
    QString error;
    if (!StationListFile::write(fileName, StationListFile::compose(*m_model), secret, &error)) {
        QMyMessageBox::critical(this, listTitle(), error);
        return;
    }
    QString saved = tr("File saved: ") + fileName;
    if (secret)
        saved += tr("\nThe file holds station passwords in clear text; only you may read it.");
    QMyMessageBox::information(this, listTitle(), saved);
}

// Returns true when the caller must stop, having already told the user why; callers add no message
// of their own.
bool CSVEditor::refuseWhilePending()
{
    if (!m_host->configurationActionsPending())
        return false;
    QMyMessageBox::critical(nullptr, programTitle(), pendingText());
    return true;
}

void CSVEditor::Doorvoeren()
{
    if (!mayChange() || refuseWhilePending())
        return;
    // Compares the table with the host's stations. The templates are fetched through the callback
    // by protocol, so the comparison needs no access to the host itself.
    const StationListEnrolment::Changes changes = StationListEnrolment::changes(
        *m_model, m_host->stations(),
        [this](const QString &protocol) { return m_host->templatesForProtocol(protocol); });
    // The exits from here to the confirmation run in a fixed order: duplicates, then errors, then
    // nothing to enrol. Each returns before anything is sent or marked, so the table keeps its
    // edits.
    if (changes.duplicates) {
        QMyMessageBox::withDetails(
            nullptr, QMessageBox::NoIcon, QString(),
            tr("Duplicate(s) encountered.\nThese changes cannot be enrolled."), changes.listing,
            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // A row that cannot be sent would leave the others half enrolled: all wait until it is mended.
    if (changes.errors) {
        QMyMessageBox::withDetails(nullptr, QMessageBox::Critical, programTitle(),
                                   tr("Error(s) encountered.\nThese changes cannot be enrolled."),
                                   changes.listing, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!changes.hasLines) {
        QMyMessageBox::withDetails(nullptr, QMessageBox::Critical, programTitle(),
                                   tr("No changes to enroll !"), changes.listing, QMessageBox::Ok,
                                   QMessageBox::NoButton);
        return;
    }
    const auto answer = QMyMessageBox::withDetails(
        nullptr, QMessageBox::NoIcon, QString(),
        tr("The following changes will be enrolled.\nAre you sure?"), changes.listing,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    // No, Cancel and a closed box all count as a refusal.
    if (answer != QMessageBox::Yes)
        return;
    // The listing can have lines while the command is empty; there is then nothing to send, and
    // the rows must not be marked as sent.
    if (changes.command.isEmpty()) {
        QMyMessageBox::warning(nullptr, programTitle(), tr("No SPOC actions started"));
        return;
    }
    if (!m_host->updateStations(changes.command)) {
        QMyMessageBox::critical(this, programTitle(),
                                tr("The changes could not be sent: there is no connection to "
                                   "the server. They stay in the table."));
        return;
    }
    // Must come after updateStations() has succeeded: marking rows earlier would treat edits as
    // sent although the connection was missing.
    m_model->markSent(changes.rows);
    // Disabled at once so that a second click cannot send the same changes again; updateButtons()
    // enables it when no configuration actions are pending.
    m_ui->enrollButton->setEnabled(false);
}

// Enrols the selected stations although their rows hold no changes. It hands the host station
// references rather than the table's contents, which is why it works only when the table and the
// host's list agree.
void CSVEditor::enrollStations()
{
    if (!mayChange() || refuseWhilePending())
        return;
    QVector<StationListEnrolment::Range> ranges;
    // A selection may consist of several separate rectangles; each is passed on as plain top,
    // left, bottom and right numbers.
    const QItemSelection selection = m_ui->tableWidget->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection)
        ranges.append({range.top(), range.left(), range.bottom(), range.right()});
    const StationListEnrolment::Enforcement enforced =
        StationListEnrolment::enforcement(*m_model, m_host->stations(), ranges);
    // Edits would not travel with the references, so the user is sent to the regular enrolment
    // instead of having them silently left out.
    if (enforced.changed) {
        QMyMessageBox::critical(nullptr, programTitle(),
                                tr("Changes detected, use regular enroll function first"));
        return;
    }
    // Nothing in the selection to enforce: ends without a message.
    if (enforced.references.isEmpty())
        return;
    const auto answer = QMyMessageBox::withDetails(
        nullptr, QMessageBox::NoIcon, QString(),
        tr("The following actions will be enforced.\nAre you sure?"), enforced.listing,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        m_host->enrollStations(enforced.references, true);
}

void CSVEditor::RetrySPOC()
{
    if (!mayChange())
        return;
    // Read afresh at the click, because the button may still show a state from before the failures
    // were resolved.
    const QStringList failed = m_host->failedConfigurationStations();
    if (failed.isEmpty()) {
        QMyMessageBox::withDetails(nullptr, QMessageBox::NoIcon, programTitle(),
                                   tr("No configuration errors (anymore)"), QString(),
                                   QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Built from the failed references and the host's stations only; the table is not consulted,
    // so unsent edits neither block a retry nor go with it.
    const StationListEnrolment::Enforcement retried =
        StationListEnrolment::retry(failed, m_host->stations());
    const QString text =
        tr("Configuration action will be retried for the following station(s): \n") +
        retried.listing + tr("\n\nAre you sure you want to do this ?");
    const auto answer = QMyMessageBox::withDetails(
        nullptr, QMessageBox::NoIcon, programTitle(), text, QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    // Passes false where the forced enrolment in enrollStations() passes true; the two must not be
    // swapped.
    if (answer == QMessageBox::Yes)
        m_host->enrollStations(retried.references, false);
}

// The buttons are worked out again because Doorvoeren() disabled the enrol button after sending.
// It comes back only if the host reports no pending actions and the user has rights.
void CSVEditor::forgetSent()
{
    m_model->forgetSent();
    updateButtons();
}

// Brings the enrol and retry buttons in line with the host's present state. It does not watch the
// host, so it has to be called again after that state changes.
void CSVEditor::updateButtons()
{
    const bool rights = mayChange();
    QPushButton *enroll = m_ui->enrollButton;
    // Pending actions win over rights: while they last, the enrol button is off for everyone.
    if (m_host->configurationActionsPending()) {
        if (enroll->isEnabled())
            enroll->setEnabled(false);
    } else if (!enroll->isEnabled() && rights) {
        enroll->setEnabled(true);
    }
    QPushButton *retry = m_ui->retrySPOCButton;
    // No failed stations means nothing to retry, so the button is both hidden and disabled.
    if (m_host->failedConfigurationStations().isEmpty()) {
        retry->setVisible(false);
        retry->setEnabled(false);
        return;
    }
    retry->setVisible(true);
    // A user without rights still sees that stations failed, but the button stays disabled.
    if (!retry->isEnabled() && rights)
        retry->setEnabled(true);
}

void CSVEditor::csvContextMenu(QPoint pos)
{
    const QItemSelection selection = m_ui->tableWidget->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    const QItemSelectionRange &first = selection.first();
    // Both edges are tested, so the range must lie wholly in the name column: one that also covers
    // a neighbouring column gets no menu.
    if (first.left() != StationListModel::NameColumn ||
        first.right() != StationListModel::NameColumn)
        return;
    if (m_contextMenu->actions().isEmpty())
        return;
    // A table view reports the position relative to its viewport, not to the whole widget with its
    // headers; mapping from the view itself would shift the menu.
    m_contextMenu->popup(m_ui->tableWidget->viewport()->mapToGlobal(pos));
}

// The common path of refreshStationRow() and clearStationRow(): it touches one row, so edits
// elsewhere in the table survive a change on the server.
void CSVEditor::stationRowChanged(const QString &stationRef, bool removed)
{
    // toInt() gives 0 for text that is no number, which the range test then refuses along with
    // stations beyond the table.
    const int number = stationRef.toInt();
    if (number < 1 || number > m_model->rowCount())
        return;
    // Kept in a local variable because refreshRow() is given a pointer into this map, which must
    // live until that call returns.
    const QMap<int, StationRecord> stations = m_host->stations();
    const auto stored = stations.constFind(number);
    // A changed station that the host does not hold is ignored. A removed one needs no record, so
    // its absence is no obstacle.
    if (!removed && stored == stations.cend())
        return;
    // A null record stands for a removed station. Station 5 is row 4, hence the - 1.
    m_model->refreshRow(number - 1, removed ? nullptr : &*stored);
    // A renamed station would otherwise show cut to the width of the old names.
    QTableView *view = m_ui->tableWidget;
    // No wider than a long name is shown: the view elides the rest.
    const int nameWidth = view->fontMetrics().horizontalAdvance(
                              m_model->cell(number - 1, StationListModel::NameColumn)
                                  .left(StationListModel::shownTextLength)) +
                          cellPadding;
    // The column only grows: a name 150 pixels wide needs 162 with the padding, and a column
    // already that wide keeps its width.
    if (nameWidth > view->columnWidth(StationListModel::NameColumn))
        view->setColumnWidth(StationListModel::NameColumn, nameWidth);
}

void CSVEditor::refreshStationRow(QString stationRef)
{
    stationRowChanged(stationRef, false);
}

void CSVEditor::clearStationRow(QString stationRef)
{
    stationRowChanged(stationRef, true);
}

void CSVEditor::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open and, as closing would delete it, the edits alive.
    if (!confirmDiscard(tr("Closing the station list"))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
