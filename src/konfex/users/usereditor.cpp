// Copyright (c) Vistrel developers
#include "users/usereditor.h"

#include "data/messagekind.h"
#include "lists/dialogstyle.h"
#include "ui_usereditor.h"
#include "users/useradminright.h"
#include "users/userchoicedelegate.h"
#include "users/userenrolment.h"
#include "users/usericons.h"
#include "users/userlistfile.h"
#include "users/usertablelayout.h"
#include "users/usertablemodel.h"

#include "data/dbmemory.h"
#include "lists/tableclipboard.h"
#include "net/requestrelay.h"
#include "data/unsentedits.h"

#include "ui/celleditors.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/listfileprompts.h"
#include "ui/qmymessagebox.h"
#include "core/filesave.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>

#include <utility>

namespace konfex {

namespace {
// Rows measured for the column widths: the users sort first, the rest hold the same texts.
constexpr int measuredRows = 60;
// Pixels beside a cell's or a header's text: margins, grid line, a choice box's arrow.
constexpr int cellPadding = 14;
constexpr int headerPadding = 16;
constexpr int checkColumnWidth = 40;
constexpr quint16 addUserAction = 1;
constexpr quint16 changeUserAction = 2;
constexpr qint16 removedStatus = 1;

QString editorTitle()
{
    return UserEditor::tr("User Editor");
}

QString csvFilter()
{
    return UserEditor::tr("Text Files (*.csv)");
}

/// A box with an optional listing below its text; the listing holds the server's names.
QMessageBox::StandardButton askWithListing(QWidget *parent, const QString &text,
                                           const QString &listing,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    return QMyMessageBox::withDetails(parent, QMessageBox::NoIcon, editorTitle(), text, listing,
                                      buttons, defaultButton);
}
} // namespace

UserEditor::UserEditor(RequestRelay *relay, const DBMemory *dataStore, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::UserEditor>())
    , m_relay(relay)
    , m_dataStore(dataStore)
    , m_model(new UserTableModel(this))
    , m_initialPassword(UserEnrolment::builtInInitialPassword())
{
    initUserIcons();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_relay) {
        m_widgetRef = m_relay->registerReceiver(this);
        connect(m_relay, &RequestRelay::linkLost, this, &UserEditor::forgetSent);
    }

    QTableView *view = m_ui->tableWidget;
    // The main window's gradient would fill the check boxes and the cell editors too; they get
    // their own look.
    view->setStyleSheet(QStringLiteral(
        "QTableView::indicator { width: 14px; height: 14px; }"
        "QTableView::indicator:unchecked { image: url(:/usereditor/checkoff); }"
        "QTableView::indicator:checked { image: url(:/usereditor/checkon); }"
        "QTableView QComboBox, QTableView QLineEdit { background-color: white; color: black;"
        " border: 1px solid #5b8fc7; padding: 0px 3px; }"
        "QComboBox QAbstractItemView { background-color: white; color: black;"
        " selection-background-color: #308cc6; selection-color: white; }"));
    view->setModel(m_model);
    view->setItemDelegate(new UserChoiceDelegate(m_model, view));
    view->verticalHeader()->setDefaultSectionSize(dialogstyle::tableRowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_model, &QAbstractItemModel::modelReset, view,
            [view] { view->setColumnHidden(UserTableLayout::SortColumn, true); });
    connect(m_model, &UserTableModel::editsChanged, this,
            [this](bool edited) { unsentedits::mark(this, edited); });
    m_clipboard = std::make_unique<TableClipboard>(
        view, TableClipboard::Options{tr("Konfex"), TableClipboard::RefusalBox::Program, true});

    connect(m_ui->reloadButton, &QPushButton::clicked, this, &UserEditor::reload);
    if (mayWrite()) {
        connect(m_ui->loadButton, &QPushButton::clicked, this, &UserEditor::Openen);
        connect(m_ui->saveButton, &QPushButton::clicked, this, &UserEditor::Bewaren);
        connect(m_ui->enrollButton, &QPushButton::clicked, this, &UserEditor::Doorvoeren);
        connect(view, &QAbstractItemView::pressed, this, &UserEditor::cellPressed);
        addClipboardKeys(view, this, &UserEditor::copy, &UserEditor::cut, &UserEditor::del,
                         &UserEditor::paste);
    } else {
        for (QPushButton *button : {m_ui->loadButton, m_ui->saveButton, m_ui->enrollButton})
            button->setEnabled(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_model->setReadOnly(true);
    }
    connect(view->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &UserEditor::toggleSortCol);
    // Nothing to enrol until the server's users are in the table.
    m_opening = m_relay && m_relay->isConnected();
    resetTableView();

    request([](RequestRelay &relay, qint16 ref) { relay.requestGroupList(ref); });
    request([](RequestRelay &relay, qint16 ref) { relay.requestActionList(ref); });
    request([](RequestRelay &relay, qint16 ref) { relay.requestUserAccountTypes(ref); });
    request([](RequestRelay &relay, qint16 ref) { relay.requestAllUsers(ref); });
    request([](RequestRelay &relay, qint16 ref) { relay.requestAccountPrivileges(ref); });
}

UserEditor::~UserEditor()
{
    closeChildMessageBoxes(this);
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

template<typename Call>
void UserEditor::request(Call call)
{
    // The relay sends after the event in hand.
    if (m_relay)
        call(*m_relay, m_widgetRef);
}

QTableView *UserEditor::table() const
{
    return m_ui->tableWidget;
}

bool UserEditor::mayWrite() const
{
    return useradminright::granted(m_dataStore);
}

bool UserEditor::checkMayWrite()
{
    if (mayWrite())
        return true;
    QMyMessageBox::critical(this, editorTitle(), tr("You have no right to change users."));
    return false;
}

void UserEditor::updateEnrollButton()
{
    m_ui->enrollButton->setEnabled(mayWrite() && !awaitsServer());
}

void UserEditor::forgetSent()
{
    m_sent.clear();
    m_enrolling = false;
    m_refreshing = 0;
    updateEnrollButton();
}

bool UserEditor::confirmDiscard(const QString &action)
{
    if (!m_model->hasEdits())
        return true;
    int rows = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows += m_model->isEdited(row) ? 1 : 0;
    const QString text =
        tr("%n row(s) hold changes that are not enrolled. %1 discards them.", nullptr, rows)
            .arg(action);
    return askWithListing(this, text, QString(), QMessageBox::Discard | QMessageBox::Cancel,
                          QMessageBox::Cancel) == QMessageBox::Discard;
}

void UserEditor::closeEvent(QCloseEvent *event)
{
    if (!confirmDiscard(tr("Closing the user editor"))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void UserEditor::reload()
{
    if (confirmDiscard(tr("Reloading")))
        buildUserOverview();
}

void UserEditor::commitOpenEditor()
{
    celleditors::commitOpen(m_ui->tableWidget);
}

void UserEditor::resizeColumns()
{
    // Measured from the texts with the font metrics alone: the view's own measuring lays out
    // every cell of every column, which costs more than building the table.
    QTableView *view = m_ui->tableWidget;
    QHeaderView *header = view->horizontalHeader();
    const QFontMetrics cellMetrics(view->font());
    // The current column's header is drawn in bold: measure all of them so.
    QFont headerFont = header->font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    const UserTableLayout &layout = m_model->layout();
    const int rows = qMin(m_model->rowCount(), measuredRows);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = headerMetrics.horizontalAdvance(layout.headerText(column)) + headerPadding;
        if (layout.kind(column) == UserTableLayout::Kind::Check) {
            width = qMax(width, checkColumnWidth);
        } else {
            for (int row = 0; row < rows; ++row)
                width = qMax(width, cellMetrics.horizontalAdvance(m_model->cell(row, column)) +
                                        cellPadding);
        }
        header->resizeSection(column, width);
    }
    header->setStretchLastSection(true);
}

void UserEditor::resetTableView()
{
    m_model->reset(m_data.layout(), m_tableRows);
    resizeColumns();
    updateEnrollButton();
}

void UserEditor::buildUserOverview()
{
    m_model->build(m_data.layout(), m_data.users(), m_tableRows,
                   m_sortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // What the server refused stays as the administrator left it, for the next enrolment, in
    // the columns of its groups and actions should the lists have changed since it was sent.
    const UserTableLayout &layout = m_model->layout();
    for (auto it = m_refused.cbegin(); it != m_refused.cend(); ++it) {
        const int row = m_model->rowOfId(it.key());
        if (row < 0)
            continue;
        m_model->setRowCells(
            row, layout.cellsFrom(m_sentLayout, it.value().cells, m_model->rowCells(row)),
            it.value().locked);
        m_model->markRefused(it.key());
    }
    m_refused.clear();
    const bool opened = std::exchange(m_opening, false);
    resizeColumns();
    updateEnrollButton();
    if (opened)
        askAgain();
}

void UserEditor::fillUserRow(const UserRecord &record)
{
    m_model->fillUser(record);
}

bool UserEditor::readUserRow(int row, UserRecord &record)
{
    if (m_ui->tableWidget->currentIndex().row() == row)
        commitOpenEditor();
    // A server user's row changes only what was edited in it.
    const auto server = m_data.users().constFind(quint16(m_model->idOfRow(row)));
    if (m_model->idOfRow(row) > 0 && server != m_data.users().cend())
        return m_model->readRowOver(row, server.value(), record);
    return m_model->readRow(row, record);
}

void UserEditor::sortUsers(int column)
{
    if (column != UserTableLayout::SortColumn)
        return;
    m_model->sortByName(m_sortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void UserEditor::userAdminListSaved(UserAdminList list)
{
    if (list == UserAdminList::Groups)
        m_askGroups = true;
    else
        m_askAccountTypes = true;
    // Asked while the opening's answers still come, the new ones could not be told from them:
    // the opening's end asks.
    if (!m_opening)
        askAgain();
}

void UserEditor::askAgain()
{
    const bool groups = std::exchange(m_askGroups, false);
    const bool accountTypes = std::exchange(m_askAccountTypes, false);
    if (!m_relay || (!groups && !accountTypes))
        return;
    if (groups)
        m_relay->requestGroupList(m_widgetRef);
    if (accountTypes) {
        m_relay->requestUserAccountTypes(m_widgetRef);
        m_relay->requestAccountPrivileges(m_widgetRef);
    }
    if (!m_relay->requestEndMarker(m_widgetRef))
        return;
    ++m_refreshing;
    updateEnrollButton();
}

UserAdminStore::Merge UserEditor::listMerge() const
{
    // No opening answer is due while lists are asked for again.
    return m_refreshing > 0 ? UserAdminStore::Merge::Replace : UserAdminStore::Merge::Add;
}

void UserEditor::takeAskedLists()
{
    updateEnrollButton();
    if (m_model->layout().showsTheSame(m_data.layout()))
        return;
    // A cell being typed in is an edit too: the rebuild would drop it with its editor.
    commitOpenEditor();
    if (!m_model->hasEdits()) {
        QMetaObject::invokeMethod(this, &UserEditor::buildUserOverview, Qt::QueuedConnection);
        return;
    }
    // The edits were made on these columns and choices; rebuilt, they would be lost or land
    // elsewhere. The next rebuild takes the new lists.
    emit message(tr("The groups or account types changed on the server. The user editor shows "
                    "them at its next reload or enrolment; its changes that are not enrolled "
                    "stay until then."),
                 messagekind::information);
}

void UserEditor::toggleSortCol(int iCol)
{
    if (iCol != UserTableLayout::NameColumn)
        return;
    commitOpenEditor();
    m_sortOrder = 1 - m_sortOrder;
    sortUsers(UserTableLayout::SortColumn);
}

void UserEditor::responseSaveUserInfo(QString, qint16)
{
    updateEnrollButton();
}

void UserEditor::cellPressed(const QModelIndex &index)
{
    // A choice cell opens its list at the first press, as a spreadsheet's drop-down does.
    if (m_model->layout().kind(index.column()) == UserTableLayout::Kind::Choice &&
        (m_model->flags(index) & Qt::ItemIsEditable))
        celleditors::edit(m_ui->tableWidget, index);
}

void UserEditor::copy()
{
    m_clipboard->copy();
}

void UserEditor::cut()
{
    if (!checkMayWrite())
        return;
    m_clipboard->cut();
}

void UserEditor::del()
{
    if (!checkMayWrite())
        return;
    m_clipboard->del();
}

void UserEditor::paste()
{
    if (!checkMayWrite())
        return;
    commitOpenEditor();
    m_clipboard->paste();
}

void UserEditor::applyUserAccountSettings(int iRow, QString userAccount, bool bFollowUserAccount)
{
    m_model->applyAccountType(iRow, userAccount, bFollowUserAccount);
}

// Files.

void UserEditor::Bewaren()
{
    if (!checkMayWrite())
        return;
    commitOpenEditor();
    // A check cell holding no answer would be written as unchecked.
    if (refusesTyped(tr("Nothing was saved. Row %1, %2"), true))
        return;
    QString fileName =
        Prompter::instance().saveFileName(this, tr("Save file"), QStringLiteral("/"), csvFilter());
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        fileName += QLatin1String(".csv");
    const QVector<QStringList> lines = UserListFile::tableLines(*m_model);
    if (lines.size() < 2) {
        QMyMessageBox::critical(this, editorTitle(), tr("Nothing to export"));
        return;
    }
    QString problem;
    if (!filesave::write(fileName, UserListFile::encode(lines), filesave::Access::Shared,
                         &problem)) {
        QMyMessageBox::critical(this, editorTitle(),
                                tr("Could not save file: ") + fileName + QLatin1Char('\n') +
                                    problem);
        return;
    }
    QMyMessageBox::information(this, editorTitle(), tr("File saved: ") + fileName);
}

void UserEditor::Openen()
{
    if (!checkMayWrite() || !confirmDiscard(tr("Loading a file")))
        return;
    // A file that is missing or unreadable leaves the table as it was.
    const std::optional<QByteArray> bytes = listfileprompts::askAndRead(this, editorTitle());
    if (!bytes)
        return;
    commitOpenEditor();
    // The file is read into the columns of the lists the server holds now.
    if (!m_model->layout().showsTheSame(m_data.layout()))
        m_model->reset(m_data.layout(), m_tableRows);
    const UserListFile::LoadResult result =
        UserListFile::load(*m_model, UserListFile::decode(*bytes), m_tableRows, m_data.users());
    // Lines that say what the server holds are no edits.
    for (auto it = m_data.users().cbegin(); it != m_data.users().cend(); ++it) {
        const int row = m_model->rowOfId(it.key());
        UserRecord record;
        if (m_model->isEdited(row) && m_model->readRowOver(row, it.value(), record) &&
            UserEnrolment::isUnchanged(record, it.value()))
            m_model->markClean(row);
    }
    for (const QString &name : result.newUsers)
        emit message(tr("Password reset for user: ") + name, messagekind::information);
    sortUsers(UserTableLayout::SortColumn);
    listfileprompts::reportErrorLines(this, editorTitle(), result.errorLines);
    resizeColumns();
}

// Enrolment.

bool UserEditor::refusesTyped(const QString &message, bool toFile)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString problem = m_model->typedProblem(row, toFile);
        if (!problem.isEmpty()) {
            QMyMessageBox::critical(this, editorTitle(), message.arg(row + 1).arg(problem));
            return true;
        }
    }
    return false;
}

void UserEditor::Doorvoeren()
{
    if (!checkMayWrite() || awaitsServer())
        return;
    commitOpenEditor();
    // A value that cannot travel would reach the server as 0 or split the record: nothing goes
    // until it is mended.
    if (refusesTyped(tr("Nothing was enrolled. Row %1, %2")))
        return;
    UserEnrolment enrolment(m_data.users(), m_initialPassword);
    const UserTableLayout &layout = m_model->layout();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        UserRecord record;
        const bool read = readUserRow(row, record);
        QStringList actionTexts;
        for (int column = layout.firstActionColumn(); column < layout.columnCount(); ++column)
            actionTexts.append(m_model->cell(row, column));
        enrolment.addRow(row + 1, read, record, actionTexts);
    }
    enrolment.finish();

    const QMessageBox::StandardButtons ok = QMessageBox::Ok;
    if (enrolment.hasDuplicates()) {
        askWithListing(this, tr("Duplicate(s) encountered.\nThese changes cannot be enrolled."),
                       enrolment.summary(), ok, QMessageBox::Ok);
        return;
    }
    if (enrolment.summary().isEmpty()) {
        askWithListing(this, tr("No changes to enroll !"), QString(), ok, QMessageBox::Ok);
        return;
    }
    // Both sides changed a user: the administrator sees his values beside the server's newer
    // ones before they go over them.
    QString listing;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString both = m_model->serverDifferences(row);
        if (!both.isEmpty())
            listing += tr("Changed on the server since your edit: %1 %2: %3\n")
                           .arg(m_model->idOfRow(row))
                           .arg(m_model->cell(row, UserTableLayout::NameColumn), both);
    }
    const QString question = tr("The following changes will be enrolled.\nAre you sure?") +
                             QLatin1Char('\n') + enrolment.countsText();
    if (askWithListing(this, question, listing + enrolment.summary(),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                       QMessageBox::No) != QMessageBox::Yes)
        return;
    bool withRemovals = true;
    if (!enrolment.removals().isEmpty()) {
        // A partial file offers every user it leaves out for removal: that must be meant.
        const int count = enrolment.removals().size();
        const QMessageBox::StandardButton answer = askWithListing(
            this,
            tr("%n user(s) will be removed from the server. Remove them too?\n"
               "No enrolls the other changes only.",
               nullptr, count),
            enrolment.removedNames().join(QLatin1String(", ")),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        withRemovals = answer == QMessageBox::Yes;
    }
    if (enrolment.additions().isEmpty() && enrolment.changes().isEmpty() &&
        (enrolment.removals().isEmpty() || !withRemovals)) {
        askWithListing(this, tr("No changes to enroll !"), QString(), ok, QMessageBox::Ok);
        return;
    }
    if (!m_relay || !m_relay->isConnected()) {
        QMyMessageBox::critical(this, editorTitle(), tr("There is no connection to the server."));
        return;
    }
    m_sentLayout = m_model->layout();
    const auto remember = [this](const UserRecord &record, bool added = false) {
        const int row = m_model->rowOfId(record.id());
        SentRow sent;
        sent.added = added;
        sent.name = record.name();
        for (int column = 0; column < m_model->columnCount(); ++column)
            sent.cells.append(m_model->cell(row, column));
        sent.locked = m_model->isLocked(row);
        m_sent.insert(quint16(record.id()), sent);
    };
    // A row refused for an error is not sent; the rebuild when the server has answered keeps
    // it as the administrator left it, to be mended and enrolled again.
    for (const int position : enrolment.refusedRows()) {
        const int row = position - 1;
        const int id = m_model->idOfRow(row);
        if (id <= 0)
            continue;
        SentRow kept;
        for (int column = 0; column < m_model->columnCount(); ++column)
            kept.cells.append(m_model->cell(row, column));
        kept.locked = m_model->isLocked(row);
        m_refused.insert(quint16(id), kept);
    }
    for (const UserRecord &record : enrolment.additions()) {
        remember(record, true);
        const QString text = record.toString();
        request([text](RequestRelay &relay, qint16 ref) {
            relay.updateUser(ref, addUserAction, text);
        });
    }
    for (const UserRecord &record : enrolment.changes()) {
        remember(record);
        const QString text = record.toString();
        request([text](RequestRelay &relay, qint16 ref) {
            relay.updateUser(ref, changeUserAction, text);
        });
    }
    if (withRemovals) {
        for (const UserRecord &record : enrolment.removals()) {
            remember(record);
            const quint16 id = quint16(record.id());
            request([id](RequestRelay &relay, qint16 ref) { relay.removeUser(ref, id); });
        }
    }
    m_enrolling = true;
    updateEnrollButton();
    request([](RequestRelay &relay, qint16 ref) { relay.requestEndMarker(ref); });
}

void UserEditor::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    UserRecord record;
    record.fromString(user);
    const quint16 id = quint16(record.id());
    if (iStatus > 0 && record.id() != 0) {
        if (iAction != addUserAction && iAction != changeUserAction)
            return;
        const bool ours = m_sent.contains(id);
        confirmSent(iAction, record);
        m_data.storeUser(record);
        if (iAction != changeUserAction)
            return;
        // Another window's change never wipes this row's unsent edits: they stay over it.
        if (ours)
            fillUserRow(record);
        else
            m_model->mergeServerUser(record);
        return;
    }
    // Answers to other windows' requests reach every editor; only its own refusals concern it.
    if (!m_enrolling)
        return;
    if (iAction == changeUserAction)
        QMyMessageBox::critical(this, tr("Changing User Settings"),
                                tr("Error in changing user settings ") + QString::number(iStatus));
    else
        QMyMessageBox::critical(this, tr("Adding User"),
                                tr("Error in adding user ") + QString::number(iStatus));
}

void UserEditor::confirmSent(quint16 action, const UserRecord &stored)
{
    const quint16 id = quint16(stored.id());
    const auto same = m_sent.find(id);
    if (same != m_sent.end() && (action != addUserAction || same->added)) {
        m_sent.erase(same);
        return;
    }
    if (action != addUserAction)
        return;
    for (auto it = m_sent.begin(); it != m_sent.end(); ++it) {
        if (it->added && it->name == stored.name()) {
            m_sent.erase(it);
            return;
        }
    }
}

void UserEditor::ResponseRemoveUser(quint16 userId, qint16 iStatus)
{
    if (iStatus == removedStatus && m_data.users().contains(userId)) {
        m_data.removeUser(userId);
        m_sent.remove(userId);
        QMyMessageBox::information(this, tr("Deleting User"), tr("User successfully removed"));
        return;
    }
    QMyMessageBox::critical(this, tr("Deleting User"),
                            tr("Error removing User ") + QString::number(iStatus));
}

// Opening answers.

void UserEditor::requestEndTrendMarker()
{
    // No enrolment starts while lists are asked for again, so an enrolment's marker comes
    // before theirs.
    if (m_enrolling) {
        // Whatever the server has not confirmed by now was refused: keep it for the next run.
        for (auto it = m_sent.cbegin(); it != m_sent.cend(); ++it)
            m_refused.insert(it.key(), it.value());
        m_sent.clear();
        m_enrolling = false;
    } else if (m_refreshing > 0) {
        if (--m_refreshing == 0)
            takeAskedLists();
        return;
    }
    QMetaObject::invokeMethod(this, &UserEditor::buildUserOverview, Qt::QueuedConnection);
}

void UserEditor::ResponseGroupList(QByteArray grouplist)
{
    m_data.readGroupList(grouplist, listMerge());
}

void UserEditor::ResponseActionList(QByteArray actionList)
{
    m_data.readActionList(actionList);
}

void UserEditor::ResponseUserAccountTypes(QString accountTypes)
{
    m_data.readAccountTypes(accountTypes, listMerge());
}

void UserEditor::responseAccountPrivileges(QString privileges)
{
    m_data.readAccountPrivileges(privileges, listMerge());
}

void UserEditor::ResponseAllUsers(QByteArray userList)
{
    for (const quint16 id : m_data.readUserList(userList))
        request([id](RequestRelay &relay, qint16 ref) { relay.requestOneUser(ref, id); });
    request([](RequestRelay &relay, qint16 ref) { relay.requestEndMarker(ref); });
}

void UserEditor::ResponseOneUser(QString user)
{
    m_data.readOneUser(user);
}

} // namespace konfex
