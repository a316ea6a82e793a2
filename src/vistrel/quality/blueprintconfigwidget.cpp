// Copyright (c) Vistrel developers
#include "quality/blueprintconfigwidget.h"

#include "core/clock.h"
#include "core/fieldcheck.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "quality/logging.h"
#include "quality/qualitytables.h"
#include "ui/celleditors.h"
#include "ui/fieldtable.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_blueprintconfigwidget.h"
#include "wire/compression.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>


namespace {

// Lists the rules of one station, or of all, in an editable table and sends the differences back
// to the server. A refresh blanks the cells and sends a request; the reply fills serverRules, and
// the table is rebuilt from it. The table is the working copy and serverRules the baseline, joined
// by the rule id stored in the description cell. Saving reads the rows back, compares them with
// the baseline and sends additions and changes apart from removals. Rows not yet known to the
// server carry negative ids, which is how saving recognises them.
constexpr quint16 requestRules = 426;
constexpr quint16 saveRules = 428;
constexpr qint16 rulesCompression = -1;
// Sent with the saved texts to tell the server what to do with them; new and changed rules share
// this code, removals go in a message of their own.
constexpr qint16 addOrChange = 2;
constexpr qint16 removal = 3;
constexpr int ruleRowHeight = 22;
// Limits the change and removal lines together; added rules are always listed and do not count.
constexpr int summaryLimit = 20;
constexpr int ruleValueDecimals = 3;
/// The longest span a rule counts over (days), as the properties dialog offers it.
constexpr int longestRuleDuration = 365;
// A registration text shorter than this is not taken as a date, and getRow uses the present time
// instead.
constexpr int shortestDate = 10;

} // namespace

// Fills the station list, selects the station of lokRef and asks for its rules. Editing by
// shortcut, double click or cell is connected only with the write right for lokRef; without it the
// table is for reading and the save button is disabled.
BluePrintConfigWidget::BluePrintConfigWidget(TcpClient *tcpClient, DBMemory *dbMemory, int lokRef,
                                             QWidget *owner)
    : QWidget(owner)
    , m_ui(std::make_unique<Ui::BluePrintConfigWidget>())
    , owner(owner)
    , m_registration(tcpClient, this)
    , dbMemory(dbMemory)
    , lokRef(lokRef)
{
    m_ui->setupUi(this);
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(ruleRowHeight);
    if (dbMemory) {
        const QMap<QString, StationEntry> stations = dbMemory->stationMap();
        for (const StationEntry &station : stations) {
            // An entry without a reference number gets no data, which makes currentStation return
            // 0 and the request go out without a station filter.
            if (station.referenceNumber() >= 1)
                m_ui->cbStation->addItem(qualitytables::stationText(station),
                                         station.numberValue());
            else
                m_ui->cbStation->addItem(station.name());
        }
        // Sorting must come before the lookup below, because findData returns a position in the
        // list and sorting afterwards would change what that position means.
        m_ui->cbStation->model()->sort(0, Qt::AscendingOrder);
    }
    // With lokRef below 1, or a station that is not in the list, the first entry is selected.
    const int preset = lokRef < 1 ? -1 : m_ui->cbStation->findData(lokRef);
    m_ui->cbStation->setCurrentIndex(preset >= 0 ? preset : 0);
    // Called before currentIndexChanged is connected, so selecting the preset station above does
    // not cause a second request.
    onRefresh();

    connect(m_ui->pbAdd, &QPushButton::clicked, this, &BluePrintConfigWidget::addNewClicked);
    connect(m_ui->pbRefresh, &QPushButton::clicked, this, &BluePrintConfigWidget::onRefresh);
    if (canWrite()) {
        connect(m_ui->pbSave, &QPushButton::clicked, this, &BluePrintConfigWidget::onSave);
    } else {
        m_ui->pbSave->setEnabled(false);
    }
    connect(m_ui->cbStation, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BluePrintConfigWidget::stationChanged);
    if (canWrite()) {
        const std::pair<QKeySequence::StandardKey, void (BluePrintConfigWidget::*)()> actions[] = {
            {QKeySequence::Copy, &BluePrintConfigWidget::copy},
            {QKeySequence::Cut, &BluePrintConfigWidget::cut},
            {QKeySequence::Delete, &BluePrintConfigWidget::del},
            {QKeySequence::Paste, &BluePrintConfigWidget::paste}};
        for (const auto &entry : actions) {
            auto *action = new QAction(this);
            action->setShortcuts(entry.first);
            // The shortcuts work only while the table or one of its children has the focus, so
            // copy and paste in other fields of the window are left alone.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(action, &QAction::triggered, this, entry.second);
            m_ui->tableWidget->addAction(action);
        }
        QTableWidget *table = m_ui->tableWidget;
        connect(table, &QTableWidget::itemDoubleClicked, this,
                &BluePrintConfigWidget::itemDoubleClicked);
        celleditors::leaveDoubleClickToWindow(table);
        connect(table, &QTableWidget::cellPressed, this, &BluePrintConfigWidget::cellPressed);
        connect(table, &QTableWidget::cellActivated, this, &BluePrintConfigWidget::cellActivated);
        connect(table, &QTableWidget::currentCellChanged, this,
                &BluePrintConfigWidget::currentCellChanged);
    }
    m_ui->tableWidget->setStyleSheet(qualitytables::tableStyle());
}

BluePrintConfigWidget::~BluePrintConfigWidget() = default;

// Asks for the right on the station the window was opened with, whatever is selected now;
// canWriteStation asks for the selected one.
bool BluePrintConfigWidget::canWrite() const
{
    return dbMemory &&
           dbMemory->hasStationPrivilege(Privilege::ExpectedValueRules, Access::Write, lokRef);
}

bool BluePrintConfigWidget::canWriteStation() const
{
    // With no single station selected the right for lokRef decides, since there is no other
    // station number to ask about.
    const int station = currentStation();
    return dbMemory && dbMemory->hasStationPrivilege(Privilege::ExpectedValueRules, Access::Write,
                                                     station > 0 ? station : lokRef);
}

// Returns 0 for "no single station": an entry without data, an empty list or a number that is not
// positive. Callers then leave out the filter and keep each rule's own station.
int BluePrintConfigWidget::currentStation() const
{
    bool number = false;
    const int station = m_ui->cbStation->currentData().toInt(&number);
    return number && station > 0 ? station : 0;
}

void BluePrintConfigWidget::initTableHeader()
{
    QTableWidget *table = m_ui->tableWidget;
    table->setColumnCount(ColumnCount);
    // The labels go by position, so their order has to follow the Column values that setRow uses
    // for the cells.
    table->setHorizontalHeaderLabels({tr("Description"), tr("Source"), tr("Value"), tr("Unit"),
                                      tr("Period"), tr("Operation"), tr("Duration"), tr("Advice"),
                                      tr("Registration date"), QString()});
    qualitytables::styleHeader(table->horizontalHeader());
}

// clearContents deletes the items but keeps the rows. Until a reply rebuilds the table, getRow
// finds no description item in these rows and returns false, so a save in between skips them.
void BluePrintConfigWidget::emptyCells()
{
    m_ui->tableWidget->clearContents();
    initTableHeader();
    qualitytables::sizeColumns(m_ui->tableWidget->horizontalHeader());
}

void BluePrintConfigWidget::clearTableView()
{
    emptyCells();
}

void BluePrintConfigWidget::onRefresh()
{
    // Blanks the cells before checking the client, so rules of the former station do not stay
    // visible under a new selection. Edits that were not saved are lost here.
    emptyCells();
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    QStringList filter;
    // For station 7 the filter is "StationRef|7"; without a station the list stays empty.
    if (currentStation() > 0)
        filter << QStringLiteral("StationRef|%1").arg(currentStation());
    client->requestQIntQIntQStringList(requestRules, m_registration.widgetRef(), rulesCompression,
                                       filter);
}

void BluePrintConfigWidget::stationChanged(int)
{
    // The index is not needed: onRefresh reads the selected station from the combo box itself.
    onRefresh();
}

void BluePrintConfigWidget::responseBluePrintConfig(qint16 iCompressie, QByteArray qbData)
{
    // The old baseline goes first, so an empty reply leaves no rule that a later save could be
    // compared with.
    serverRules.clear();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, qbData));
    if (text.isEmpty())
        return;
    // The rules are separated by "{}". A part for which fromText returns no positive result is
    // skipped, and of two rules with the same id the later one stays.
    for (const QString &part : text.split(QStringLiteral("{}"))) {
        BluePrintRule rule;
        if (BluePrintRule::fromText(rule, part) > 0)
            serverRules.insert(rule.id(), rule);
    }
    resetTableView();
}

void BluePrintConfigWidget::resetTableView()
{
    QTableWidget *table = m_ui->tableWidget;
    table->clearContents();
    // Dropping all rows also removes those added locally with negative ids; afterwards the table
    // holds exactly the rules of serverRules.
    table->setRowCount(0);
    initTableHeader();
    table->setRowCount(serverRules.size());
    int row = 0;
    for (const BluePrintRule &rule : qAsConst(serverRules))
        setRow(row++, rule);
    qualitytables::sizeColumns(m_ui->tableWidget->horizontalHeader());
}

// Writes a rule into a row and replaces what was there. A row at or past the end makes the table
// grow, so the row count that findRow returns for an unknown id appends the rule.
void BluePrintConfigWidget::setRow(int row, const BluePrintRule &rule)
{
    QTableWidget *table = m_ui->tableWidget;
    if (row >= table->rowCount()) {
        table->setRowCount(row + 1);
        table->setRowHeight(row, ruleRowHeight);
    }
    // The table owns the item and deletes the one it replaces. The pointer is returned so that the
    // id and the codes can be attached to it.
    const auto cell = [table, row, &rule](Column column) {
        auto *item = new QTableWidgetItem(cellText(rule, column));
        table->setItem(row, column, item);
        return item;
    };
    // The id travels in the description cell. findRow, nextNewId, getRow and typedProblem read it
    // there, so an item put in this column without it loses the tie to the server's rule.
    cell(DescriptionColumn)->setData(Qt::UserRole, rule.id());
    cell(SourceColumn);
    cell(ValueColumn);
    cell(UnitColumn);
    // The text cannot tell every code apart, as any code other than week or month shows as "Day".
    // getRow therefore reads the number stored here, not the text.
    cell(PeriodColumn)->setData(Qt::UserRole, rule.period());
    cell(OperationColumn)->setData(Qt::UserRole, rule.operation());
    cell(DurationColumn);
    cell(AdviceColumn);
    cell(RegistrationColumn);
    cell(EmptyColumn);
}

// The one place that turns a field into cell text. keepServerFields and typedProblem detect edits
// by comparing a cell with this text, so a cell filled in another format would count as changed.
QString BluePrintConfigWidget::cellText(const BluePrintRule &rule, Column column)
{
    switch (column) {
    case DescriptionColumn:
        return qualitytables::latin1(rule.description());
    case SourceColumn:
        return qualitytables::latin1(rule.source());
    case ValueColumn:
        return QString::number(rule.value(), 'f', ruleValueDecimals);
    case UnitColumn:
        return qualitytables::latin1(rule.unit());
    case PeriodColumn:
        return rule.period() == BluePrintRule::PerWeek    ? tr("Week")
               : rule.period() == BluePrintRule::PerMonth ? tr("Month")
                                                          : tr("Day");
    case OperationColumn:
        return rule.operation() == BluePrintRule::atLeastOperation ? QStringLiteral(">=")
                                                                    : QStringLiteral("<");
    case DurationColumn:
        return QString::number(rule.duration());
    case AdviceColumn:
        return qualitytables::latin1(rule.advice());
    case RegistrationColumn:
        return rule.registrationDate().isValid()
                   ? rule.registrationDate().toString(qualitytables::shownDateFormat())
                   : QString();
    case EmptyColumn:
    case ColumnCount:
        break;
    }
    return {};
}

// The limits for typed cells, also used by the properties dialog. The map is sorted by column, so
// typedProblem reports the problem in the lowest column first. The empty column has no rule.
QMap<int, fieldcheck::Rule> BluePrintConfigWidget::columnRules()
{
    using fieldcheck::Rule;
    constexpr double widest = fieldtable::widestValue;
    constexpr int longest = fieldtable::longestText;
    Rule date = Rule::date(tr("Registration date"), qualitytables::shownDateFormat(), false);
    return {{DescriptionColumn, Rule::text(tr("Description"), longest)},
            {SourceColumn, Rule::text(tr("Source"), longest)},
            {ValueColumn, Rule::decimal(tr("Value"), -widest, widest, false)},
            {UnitColumn, Rule::text(tr("Unit"), longest)},
            {PeriodColumn, Rule::choice(tr("Period"), {tr("Day"), tr("Week"), tr("Month")})},
            {OperationColumn,
             Rule::choice(tr("Operation"), {QStringLiteral("<"), QStringLiteral(">=")})},
            {DurationColumn, Rule::whole(tr("Duration"), 1, longestRuleDuration, false)},
            {AdviceColumn, Rule::text(tr("Advice"), longest)},
            {RegistrationColumn, date}};
}

// Reads a row back into a rule. It fails only for a row out of range or without a description
// item; an empty description still reads, because onSave takes it as a removal.
bool BluePrintConfigWidget::getRow(int row, BluePrintRule &rule) const
{
    const QTableWidget *table = m_ui->tableWidget;
    const QTableWidgetItem *description =
        row >= 0 && row < table->rowCount() ? table->item(row, DescriptionColumn) : nullptr;
    if (!description)
        return false;
    const QVariant id = description->data(Qt::UserRole);
    // Without a stored id the rule keeps the id it came with.
    if (id.isValid())
        rule.setId(id.toInt());
    // A selected station overrides the rule's own, so a row put in from elsewhere is saved for the
    // station on view.
    if (currentStation() > 0)
        rule.setStation(currentStation());
    const auto text = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    // Reads the number behind a period or operation cell and falls back when the item or its
    // number is missing.
    const auto code = [table, row](int column, int fallback) {
        const QTableWidgetItem *item = table->item(row, column);
        const QVariant data = item ? item->data(Qt::UserRole) : QVariant();
        return data.isValid() ? data.toInt() : fallback;
    };
    rule.setDescription(qualitytables::bytes(description->text()));
    rule.setSource(qualitytables::bytes(text(SourceColumn)));
    rule.setUnit(qualitytables::bytes(text(UnitColumn)));
    rule.setAdvice(qualitytables::bytes(text(AdviceColumn)));
    rule.setValue(fieldcheck::decimalValue(text(ValueColumn)).value_or(0.0));
    rule.setDuration(text(DurationColumn).toInt());
    rule.setPeriod(code(PeriodColumn, BluePrintRule::PerDay));
    rule.setOperation(code(OperationColumn, 1));
    const QString date = text(RegistrationColumn);
    const QDate day = QDate::fromString(date, qualitytables::shownDateFormat());
    // The cell shows a day, so the time becomes midnight. A text that is too short or does not
    // parse gives the present time, and the date set here is always valid.
    rule.setRegistrationDate(date.size() >= shortestDate && day.isValid()
                                 ? QDateTime(day, QTime(0, 0))
                                 : Clock::instance().now());
    // Must come after all fields are read, since it replaces the untouched ones. A server value of
    // 2.71828 is shown and read as 2.718; this puts 2.71828 back, so rounding alone does not look
    // like an edit in onSave.
    keepServerFields(row, rule);
    return true;
}

void BluePrintConfigWidget::keepServerFields(int row, BluePrintRule &rule) const
{
    const auto server = serverRules.constFind(rule.id());
    // Ids of 0 and below belong to rows the server has not numbered; they have nothing to restore.
    if (rule.id() <= 0 || server == serverRules.cend())
        return;
    // A rule the server holds goes back as it was given, but for the cells the user changed:
    // a cell shows its field rounded (the value to three decimals, the registration as a day,
    // a period or operation code of the server's own as its nearest text), and the second
    // value has no cell at all.
    const BluePrintRule &given = *server;
    const QTableWidget *table = m_ui->tableWidget;
    // Compares texts, with a missing item counting as empty text.
    const auto untouched = [table, row, &given](Column column) {
        const QTableWidgetItem *item = table->item(row, column);
        return (item ? item->text() : QString()) == cellText(given, column);
    };
    rule.setExtraValue(given.extraValue());
    // While all stations are shown the rule stays with its own station; otherwise getRow has
    // already set the selected one.
    if (currentStation() <= 0)
        rule.setStation(given.station());
    if (untouched(DescriptionColumn))
        rule.setDescription(given.description());
    if (untouched(SourceColumn))
        rule.setSource(given.source());
    if (untouched(ValueColumn))
        rule.setValue(given.value());
    if (untouched(UnitColumn))
        rule.setUnit(given.unit());
    if (untouched(PeriodColumn))
        rule.setPeriod(given.period());
    if (untouched(OperationColumn))
        rule.setOperation(given.operation());
    if (untouched(DurationColumn))
        rule.setDuration(given.duration());
    if (untouched(AdviceColumn))
        rule.setAdvice(given.advice());
    if (untouched(RegistrationColumn))
        rule.setRegistrationDate(given.registrationDate());
}

// Returns the first refusal among the row's cells, or an empty text when the row may be saved.
QString BluePrintConfigWidget::typedProblem(int row) const
{
    const QTableWidget *table = m_ui->tableWidget;
    const auto text = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    // A row without a description removes its rule: its fields do not travel.
    if (text(DescriptionColumn).trimmed().isEmpty())
        return {};
    const QTableWidgetItem *description = table->item(row, DescriptionColumn);
    const QVariant id = description ? description->data(Qt::UserRole) : QVariant();
    // A row without an id, or with one the server did not send, gets the end iterator, and then
    // every column with a rule is checked.
    const auto server = id.isValid() ? serverRules.constFind(id.toInt()) : serverRules.cend();
    const QMap<int, fieldcheck::Rule> rules = columnRules();
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        const auto column = Column(it.key());
        const QString typed = text(column);
        // What the server holds is its own: only what the operator changed is checked.
        if (server != serverRules.cend() && typed == cellText(*server, column))
            continue;
        // Numbers are checked without surrounding blanks, so " 5 " passes as "5"; other fields are
        // checked exactly as typed.
        const bool number =
            it->kind == fieldcheck::Kind::Whole || it->kind == fieldcheck::Kind::Decimal;
        // Source and advice may span lines; each line is checked as a field of its own.
        const bool lines = column == SourceColumn || column == AdviceColumn;
        const QString refusal = lines    ? fieldtable::lineRefusal(*it, typed)
                                : number ? fieldcheck::check(*it, typed.trimmed())
                                         : fieldcheck::check(*it, typed);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

// Returns the row count when no row has the id, which setRow takes as "append". Callers that need
// an existing row must check for that value.
int BluePrintConfigWidget::findRow(int id) const
{
    const QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, DescriptionColumn);
        // The test for a stored id matters because missing data reads as 0 and would match a
        // search for id 0.
        if (item && item->data(Qt::UserRole).isValid() && item->data(Qt::UserRole).toInt() == id)
            return row;
    }
    return table->rowCount();
}

int BluePrintConfigWidget::nextNewId() const
{
    // Starting at 0 makes the result negative whatever the table holds: ids 12, 40, -1 and -2 give
    // -3, and an empty table gives -1. onSave relies on this, as it skips unknown rows whose id is
    // not negative.
    int smallest = 0;
    const QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, DescriptionColumn);
        if (item)
            smallest = qMin(smallest, item->data(Qt::UserRole).toInt());
    }
    return smallest - 1;
}

// Replaces the row with the rule's id or appends a new one, then selects it.
void BluePrintConfigWidget::putRule(const BluePrintRule &rule)
{
    const int row = findRow(rule.id());
    setRow(row, rule);
    selectRow(row);
}

void BluePrintConfigWidget::selectRow(int row)
{
    celleditors::selectRow(m_ui->tableWidget, row);
}

// Works in two passes: first every row is read, checked and turned into text, then the user
// confirms and the texts are sent. One refused row ends the save before anything goes out, so a
// save is not sent in part because of a bad row.
void BluePrintConfigWidget::onSave()
{
    // The right may differ per station: the one saved counts, not only the window's first.
    if (!canWriteStation()) {
        QMyMessageBox::critical(this, tr("Vistrel"),
                                tr("You may not change the blueprints of this station."));
        return;
    }
    // A choice or a value still open in its cell is saved with the rest.
    takeTypedCells();
    QString summary;
    std::string changes;
    std::string removals;
    int counted = 0;
    QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        BluePrintRule rule;
        if (!getRow(row, rule))
            continue;
        // A value or duration that does not read would go as 0, or count as no change at all.
        if (const QString problem = typedProblem(row); !problem.isEmpty()) {
            QMyMessageBox::critical(this, tr("Vistrel"),
                                    tr("Row %1 cannot be saved: %2").arg(row + 1).arg(problem));
            return;
        }
        // The baseline decides the kind of change: an equal rule is skipped, a known one is
        // changed or removed, and an unknown one is added only if its id is negative.
        const auto server = serverRules.constFind(rule.id());
        const bool known = server != serverRules.cend();
        if (known && BluePrintRule::compare(server.value(), rule) == 0)
            continue;
        if (!known && rule.id() >= 0)
            continue;
        // The texts follow each other without a separator: each ends in its 14-digit stamp.
        if (!rule.registrationDate().isValid())
            rule.setRegistrationDate(Clock::instance().now());
        QString refusal;
        const std::string text = BluePrintRule::toText(rule, &refusal);
        // An empty text means the rule could not be written, and refusal says why. Appending it
        // would silently leave the rule out of the save.
        if (text.empty()) {
            QMyMessageBox::critical(this, tr("Vistrel"),
                                    tr("Row %1 cannot be saved: %2").arg(row + 1).arg(refusal));
            return;
        }
        const QString description = qualitytables::latin1(rule.description());
        if (!known) {
            // Shows the temporary negative id, as the server has not numbered the rule yet.
            summary += tr("Add: ") + QStringLiteral("%1 -> %2\n").arg(rule.id()).arg(description);
            changes += text;
        } else if (rule.id() > 0 && !description.isEmpty()) {
            // Only the listing is cut: with 25 changes the first 20 get a line, "..." follows, and
            // all 25 are sent.
            if (counted < summaryLimit)
                summary +=
                    tr("Change: ") + QStringLiteral("%1 -> %2\n").arg(rule.id()).arg(description);
            ++counted;
            changes += text;
        } else {
            // Reached when a known rule's description was emptied. The description is gone, so the
            // summary names the row instead, counted from 1.
            if (counted < summaryLimit)
                summary += tr("Remove: ") + QStringLiteral("%1\n").arg(row + 1);
            ++counted;
            removals += text;
        }
    }
    if (counted >= summaryLimit)
        summary += QStringLiteral("...\n");
    // An empty summary means nothing was collected, since each addition and at least the first
    // change or removal adds a line.
    if (summary.isEmpty()) {
        QMyMessageBox::critical(this, tr("Vistrel"), tr("No changes to enroll !"));
        return;
    }
    // The summary holds the rules' descriptions, as the server or the clipboard gave them.
    if (QMyMessageBox::withDetails(nullptr, QMessageBox::Question, tr("Vistrel"),
                                   tr("The following changes will be enrolled.\nAre you sure?"),
                                   summary, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::No) != QMessageBox::Yes)
        return;
    TcpClient *client = m_registration.client();
    const qint16 widgetRef = m_registration.widgetRef();
    // At most two messages go out, additions and changes before removals, and an empty one is left
    // out.
    for (const auto &payload :
         {std::make_pair(addOrChange, changes), std::make_pair(removal, removals)}) {
        if (payload.second.empty())
            continue;
        // Stays disabled until responseSaveBluePrintConfig, so the same changes are not sent twice
        // while the answer is pending.
        m_ui->pbSave->setEnabled(false);
        if (!client)
            continue;
        const QString text = qualitytables::latin1(payload.second);
        const qint16 what = payload.first;
        // Queued so that the call runs in the client's own thread. The lambda holds copies and not
        // the widget, so it still works if this window closes first.
        QMetaObject::invokeMethod(
            client,
            [client, widgetRef, what, text] {
                client->sendQIntQString(saveRules, widgetRef, what, text);
            },
            Qt::QueuedConnection);
    }
}

void BluePrintConfigWidget::responseSaveBluePrintConfig(qint16 iStatus)
{
    // Uses the same test as the constructor, so a window opened for reading does not get its save
    // button enabled here.
    if (canWrite())
        m_ui->pbSave->setEnabled(true);
    if (iStatus > 0) {
        // Fetches the rules again, so the server's list becomes the new baseline and replaces the
        // rows with temporary ids. After a refusal the table is left as it is and the edits can be
        // saved again.
        onRefresh();
        return;
    }
    qCWarning(lcQualityBluePrint) << "saving rules refused with status" << iStatus;
    QMyMessageBox::critical(this, tr("Vistrel"), tr("Error saving changes!"));
}
