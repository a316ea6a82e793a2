// Copyright (c) Vistrel developers
#include "users/blokkeerwidget.h"

#include "lists/dialogstyle.h"
#include "data/privileges.h"

#include "users/blockingtablemodel.h"
#include "users/blokkeerproperties.h"
#include "users/usericons.h"
#include "ui_blokkeerwidget.h"

#include "net/requestrelay.h"
#include "data/dbmemory.h"
#include "lists/tableclipboard.h"
#include "data/unsentedits.h"
#include "ui/celleditors.h"
#include "ui/childmessageboxes.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <utility>

namespace konfex {

namespace {

QString blokkeerBoxTitle()
{
    return BlokkeerWidget::tr("Konfex");
}
} // namespace

BlokkeerWidget::BlokkeerWidget(RequestRelay *relay, const DBMemory *store, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BlokkeerWidget>())
    , m_relay(relay)
    , m_store(store)
    , m_model(new BlockingTableModel(store, this))
    , m_sorted(new QSortFilterProxyModel(this))
{
    initUserIcons();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/trendsettings")));
    m_ui->reloadButton->setIcon(QIcon(QStringLiteral(":/verversen")));
    m_ui->enrollButton->setIcon(QIcon(QStringLiteral(":/doorvoeren")));
    m_ui->gearaddButton->setIcon(QIcon(QStringLiteral(":/blokkeeradd")));
    m_model->setWritable(mayWrite());
    // Rows move only when asked: a cell edit in the sorted column must not carry its row away.
    m_sorted->setDynamicSortFilter(false);
    m_sorted->setSourceModel(m_model);
    m_ui->tableWidget->setModel(m_sorted);
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(dialogstyle::tableRowHeight);
    // The ID column numbers the rows; a second count beside it would only mislead once sorted.
    m_ui->tableWidget->verticalHeader()->hide();
    // A double-click opens the rule dialog; typing edits a cell.
    m_ui->tableWidget->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed);
    m_clipboard = std::make_unique<TableClipboard>(
        m_ui->tableWidget,
        TableClipboard::Options{tr("Konfex"), TableClipboard::RefusalBox::Program, true});
    connect(m_model, &QAbstractItemModel::dataChanged, this, &BlokkeerWidget::updateUnsentMark);
    connect(m_model, &QAbstractItemModel::modelReset, this, &BlokkeerWidget::updateUnsentMark);
    // Shown once the cell editor has closed: a box from inside its commit would reopen it.
    // Then the cell opens again on what was typed, to be mended or typed over.
    connect(
        m_model, &BlockingTableModel::refused, this,
        [this](const QString &message, int row, int column, const QString &typed) {
            const QPointer<BlokkeerWidget> alive(this);
            QMyMessageBox::information(this, blokkeerBoxTitle(), message);
            if (alive)
                editAgain(row, column, typed);
        },
        Qt::QueuedConnection);
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &BlokkeerWidget::update);
    connect(m_ui->gearaddButton, &QPushButton::clicked, this, &BlokkeerWidget::GearAddClicked);
    connect(m_ui->enrollButton, &QPushButton::clicked, this, &BlokkeerWidget::applyButton);
    m_ui->gearaddButton->setEnabled(mayWrite());
    m_ui->enrollButton->setEnabled(mayWrite());
    resetTableView(QStringLiteral("All"));
    if (mayWrite()) {
        addClipboardKeys(m_ui->tableWidget, this, &BlokkeerWidget::copy, &BlokkeerWidget::cut,
                         &BlokkeerWidget::del, &BlokkeerWidget::paste);
        connect(m_ui->tableWidget, &QAbstractItemView::doubleClicked, this,
                &BlokkeerWidget::itemDoubleClicked);
    }
    if (m_relay)
        connect(m_relay, &RequestRelay::linkLost, this, &BlokkeerWidget::forgetSentRules);
    update();
}

BlokkeerWidget::~BlokkeerWidget()
{
    // A rule dialog or a question still open returns to code that checks this page is alive.
    closeChildDialogs(this);
}

bool BlokkeerWidget::mayWrite() const
{
    return m_store && m_store->hasPrivilege(privilege::blockSettings, privilege::levelWrite);
}

void BlokkeerWidget::editAgain(int row, int column, const QString &typed)
{
    QTableView *view = m_ui->tableWidget;
    const QModelIndex cell = m_sorted->mapFromSource(m_model->index(row, column));
    if (!cell.isValid())
        return;
    view->setCurrentIndex(cell);
    if (!celleditors::edit(view, cell))
        return;
    if (auto *edit =
            qobject_cast<QLineEdit *>(celleditors::typingWidget(view->indexWidget(cell)))) {
        edit->setText(typed);
        edit->selectAll();
    }
}

template<typename Work>
void BlokkeerWidget::unsorted(Work work)
{
    work();
    const QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    m_sorted->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void BlokkeerWidget::copy()
{
    m_clipboard->copy();
}

void BlokkeerWidget::paste()
{
    unsorted([this] { m_clipboard->paste(); });
}

void BlokkeerWidget::cut()
{
    unsorted([this] { m_clipboard->cut(); });
}

void BlokkeerWidget::del()
{
    unsorted([this] { m_clipboard->del(); });
}

void BlokkeerWidget::update()
{
    if (!m_store ||
        (!m_store->hasPrivilege(privilege::blockSettings, privilege::levelRead) && !mayWrite()))
        return;
    if (m_relay)
        m_relay->requestBlocking();
}

void BlokkeerWidget::resetTableView(QString type)
{
    const bool all = type.contains(QLatin1String("All"));
    m_model->reset(tableRows, m_rules);
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    header->setStretchLastSection(false);
    m_ui->tableWidget->resizeColumnsToContents();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    if (mayWrite())
        m_ui->enrollButton->setEnabled(true);
    if (all)
        m_ui->tableWidget->sortByColumn(BlockingTableModel::IdColumn, Qt::AscendingOrder);
    else
        m_sorted->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void BlokkeerWidget::responseBlokkeer(qint16 iCompressie, QByteArray baData)
{
    const bool ownSave = std::exchange(m_takeNextList, false);
    const QMap<int, BlockingRule> saved = std::exchange(m_savedRules, {});
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, baData, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked) {
        constexpr int errorEntry = 3;
        if (m_relay)
            m_relay->report(tr("The blocking rules from the server could not be unpacked; the "
                               "table was not changed."),
                            errorEntry);
        return;
    }
    if (bytes.isEmpty())
        return;
    // Rules changed and not saved stay unless the user lets them go; after the page's own save
    // the rules it sent count as saved, what was typed over since does not.
    QMap<int, BlockingRule> stored = m_rules;
    if (ownSave) {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            stored.insert(it.key(), it.value());
    }
    if (differsFrom(stored)) {
        const QPointer<BlokkeerWidget> alive(this);
        const int answer = QMyMessageBox::question(
            this, blokkeerBoxTitle(),
            tr("The server sent its blocking rules. Discard your changes that are not saved yet "
               "and show the server's rules?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (!alive)
            return;
        if (answer != QMessageBox::Yes) {
            // What the server confirmed is no edit of the user's, whatever he keeps.
            m_rules = stored;
            updateUnsentMark();
            return;
        }
    }
    const QStringList parts = QString::fromLatin1(bytes).split(QLatin1Char(';'));
    for (const QString &part : parts) {
        BlockingRule rule;
        if (rule.fromString(part))
            m_rules.insert(rule.id, rule);
    }
    resetTableView(QStringLiteral("Update"));
}

bool BlokkeerWidget::wouldSend(int row, BlockingRule *rule,
                               const QMap<int, BlockingRule> &stored) const
{
    if (m_model->isWithoutStation(row))
        return false;
    *rule = m_model->rule(row);
    const auto held = stored.constFind(rule->id);
    if (held == stored.constEnd())
        return rule->rtuId > 0;
    return !rule->sameEditableFields(*held);
}

bool BlokkeerWidget::differsFrom(const QMap<int, BlockingRule> &stored) const
{
    BlockingRule rule;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (wouldSend(row, &rule, stored))
            return true;
    }
    return false;
}

bool BlokkeerWidget::hasUnsentEdits() const
{
    return differsFrom(m_rules);
}

void BlokkeerWidget::updateUnsentMark()
{
    unsentedits::mark(this, hasUnsentEdits());
}

void BlokkeerWidget::forgetSentRules()
{
    m_sentRules.clear();
    if (std::exchange(m_takeNextList, false)) {
        for (auto it = m_savedRules.cbegin(); it != m_savedRules.cend(); ++it)
            m_rules.insert(it.key(), it.value());
    }
    m_savedRules.clear();
    updateUnsentMark();
}

void BlokkeerWidget::applyButton()
{
    if (!mayWrite()) {
        QMyMessageBox::critical(this, blokkeerBoxTitle(),
                                tr("You have no right to change the block settings."));
        return;
    }
    QString saveText;
    QStringList heldBack;
    QList<int> removed;
    QMap<int, BlockingRule> sent;
    for (int shownRow = 0; shownRow < m_sorted->rowCount(); ++shownRow) {
        const int row = m_sorted->mapToSource(m_sorted->index(shownRow, 0)).row();
        BlockingRule rule;
        if (!wouldSend(row, &rule, m_rules))
            continue;
        // A station the map does not hold yet would go out as "no station" or a wrong one.
        const bool blocksOther = rule.alarmMrc.toUpper() != QLatin1String("BLOK");
        if ((rule.rtuId > 0 && !m_model->knowsStation(rule.rtuId)) ||
            (blocksOther && rule.blockRtuId > 0 && !m_model->knowsStation(rule.blockRtuId))) {
            heldBack.append(tr("Rule %1: its station is not in the station list yet. Reload "
                               "once the stations have arrived, or empty its RTU ID to remove "
                               "the rule.")
                                .arg(rule.id));
            continue;
        }
        if (rule.hasSeparator()) {
            heldBack.append(tr("Rule %1: a text holds \"|\" or \";\".").arg(rule.id));
            continue;
        }
        if (!saveText.isEmpty())
            saveText += QLatin1Char(';');
        saveText += rule.toString();
        if (rule.rtuId < 1)
            removed.append(rule.id);
        else
            sent.insert(rule.id, rule);
    }
    if (!saveText.isEmpty() && m_relay && m_relay->saveBlocking(saveText)) {
        // A rule sent without station is the server's to remove; it is not sent twice. A save
        // that did not go out leaves every rule as it was, to be sent again.
        for (const int id : qAsConst(removed))
            m_rules.remove(id);
        m_sentRules = sent;
        updateUnsentMark();
    }
    if (!heldBack.isEmpty())
        QMyMessageBox::information(
            this, blokkeerBoxTitle(),
            tr("These rules were not saved:\n%1").arg(heldBack.join(QLatin1Char('\n'))));
    else if (saveText.isEmpty())
        // Enrol pressed with nothing changed must not look like a button that did not work.
        QMyMessageBox::information(this, blokkeerBoxTitle(), tr("No changes to enroll !"));
}

void BlokkeerWidget::responseSaveBlokkeer(qint16 iStatus)
{
    constexpr qint16 fileError = -2;
    constexpr qint16 dataError = -1;
    const QMap<int, BlockingRule> sent = std::exchange(m_sentRules, {});
    if (iStatus >= 1) {
        // The list asked for now holds the saved rules and becomes the copy the next save
        // compares with; it replaces the rows without a question unless they were typed over
        // since the save went out.
        m_takeNextList = true;
        m_savedRules = sent;
        update();
        QMyMessageBox::information(this, blokkeerBoxTitle(), tr("Settings saved successfully"));
        return;
    }
    const QString text = iStatus == fileError   ? tr("File error")
                         : iStatus == dataError ? tr("Data error")
                                                : tr("General error while saving settings");
    QMyMessageBox::critical(this, blokkeerBoxTitle(), text);
}

bool BlokkeerWidget::editRule(BlockingRule &rule, int row)
{
    const BlockingRule shown = rule;
    BlokkeerProperties dialog(m_store, rule, m_relay, this);
    const QPointer<BlokkeerWidget> alive(this);
    const int result = Prompter::instance().exec(dialog);
    // The work area may have closed the page while the dialog ran.
    if (!alive || result != QDialog::Accepted || !dialog.getRule(rule))
        return false;
    // The server's rules may have come while the dialog ran: only the fields it changed go over
    // the row as it is now, never the values it opened with over newer ones.
    const QStringList before = shown.toString().split(QLatin1Char('|'));
    const QStringList after = rule.toString().split(QLatin1Char('|'));
    QStringList now = m_model->rule(row).toString().split(QLatin1Char('|'));
    for (int field = 0; field < after.size() && field < now.size(); ++field) {
        if (after.at(field) != before.value(field))
            now[field] = after.at(field);
    }
    return rule.fromString(now.join(QLatin1Char('|')));
}

void BlokkeerWidget::GearAddClicked()
{
    if (!mayWrite())
        return;
    for (int shownRow = 0; shownRow < m_sorted->rowCount(); ++shownRow) {
        const int row = m_sorted->mapToSource(m_sorted->index(shownRow, 0)).row();
        const BlockingRule shown = m_model->rule(row);
        if (m_model->isWithoutStation(row) || shown.rtuId != 0)
            continue;
        BlockingRule rule;
        rule.id = shown.id;
        if (!editRule(rule, row))
            return;
        // A rule without station is never sent: keeping it would look added and vanish.
        if (rule.rtuId < 1) {
            QMyMessageBox::information(
                this, blokkeerBoxTitle(),
                tr("Rule %1 was not added: it has no station. Choose the station the rule "
                   "watches.")
                    .arg(rule.id));
            return;
        }
        unsorted([&] { m_model->setRule(row, rule); });
        return;
    }
    QMyMessageBox::information(this, blokkeerBoxTitle(),
                               tr("No rule can be added: all %1 rules are in use. Empty the RTU "
                                  "ID of a rule that is no longer needed to make room.")
                                   .arg(m_model->rowCount()));
}

void BlokkeerWidget::itemDoubleClicked(const QModelIndex &index)
{
    if (!mayWrite())
        return;
    const QModelIndex current = index.isValid() ? index : m_ui->tableWidget->currentIndex();
    if (!current.isValid())
        return;
    const int row = m_sorted->mapToSource(current).row();
    BlockingRule rule = m_model->rule(row);
    if (rule.id < 1)
        return;
    if (editRule(rule, row))
        unsorted([&] { m_model->setRule(row, rule); });
}

} // namespace konfex
