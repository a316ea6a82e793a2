// Copyright (c) Vistrel developers
#include "roster/dutygroupproperties.h"

#include "data/grouphierarchy.h"
#include "data/userrecord.h"
#include "roster/dutygrouprecord.h"
#include "roster/notifytimes.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_dutygroupproperties.h"

#include <QSet>

#include <iterator>

#include <limits>
#include <map>

namespace {

// Edits one duty group in a form: name, codes, colour, urgencies, regions and members in call
// order. The constructor loads the record into the widgets and keeps a snapshot of them; OK checks
// the input, and writeDutyGroup() compares the form with the snapshot, so that parts left alone
// keep the record's own values. Listed users move between the left list and the member table, and
// the row in the table becomes the place in the call order. Notify times go another way: they
// enter the record as soon as their own dialog is accepted.
constexpr int rowHeight = 20;
constexpr int newMemberInterval = 5;
constexpr int newMemberAttempts = 1;
constexpr int newMemberChannels = DutyGroupMember::Sms;
constexpr int deleteColumn = 1;
constexpr int rgbParts = 3;
constexpr int largestComponent = 255;
const QColor defaultColor(255, 0, 0);

// In the order of the check columns: the bit at index i belongs to column FirstChannelColumn + i,
// both when a row is made and when it is read back. A new channel needs its place here and in the
// headers alike.
constexpr int channelBits[] = {DutyGroupMember::Sms, DutyGroupMember::TravelText,
                               DutyGroupMember::Email, DutyGroupMember::WvkMobile,
                               DutyGroupMember::Voice};

// Only marked for translation here; setUpTables() translates them with tr() when a dialog is made.
// One text per member column, in column order.
constexpr const char *memberHeaders[] = {
    QT_TRANSLATE_NOOP("DutyGroupProperties", "User"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "Attempts"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "Interval"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "SMS"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "TravelText"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "Email"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "WVK Mobile"),
    QT_TRANSLATE_NOOP("DutyGroupProperties", "Voice"),
};

// Without the editable flag a click cannot open an editor in the code table, which does allow
// editing, and so only leads to the slot that removes the row.
QTableWidgetItem *deleteCell()
{
    auto *item = new QTableWidgetItem(QIcon(QStringLiteral(":/delete")), QString());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QTableWidgetItem *checkCell(bool checked)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

/// A colour from "red,green,blue"; red when the text has fewer than three parts.
QColor colorOfText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (text.isEmpty() || parts.size() < rgbParts)
        return defaultColor;
    const auto component = [&parts](int index) {
        // toInt() gives 0 for a part that is no number, and the bound keeps the others within 0 to
        // 255: "300, 12,x" becomes 255, 12, 0.
        return qBound(0, parts.at(index).trimmed().toInt(), largestComponent);
    };
    return QColor(component(0), component(1), component(2));
}

} // namespace

// A null group stands for a new one. The steps depend on each other: the tables need their columns
// before the record is loaded, and the snapshot is taken after loading, so that only later changes
// count as the user's.
DutyGroupProperties::DutyGroupProperties(DutyGroupRecord *group,
                                         const QMap<QString, DutyGroupRecord> &dutyGroups,
                                         const QMap<quint16, UserRecord> &users,
                                         const QMap<QString, QString> &priorityTexts,
                                         const GroupHierarchy &hierarchy, bool editable,
                                         QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DutyGroupProperties>())
    , m_group(group)
    , m_dutyGroups(dutyGroups)
    , m_users(users)
    , m_hierarchy(hierarchy)
    , m_editable(editable)
{
    Q_INIT_RESOURCE(roster);
    m_ui->setupUi(this);
    // The record has no bit for urgency H.
    m_ui->cbUrgH->hide();
    setUpTables();

    QCheckBox *const urgencyBoxes[] = {m_ui->cbUrgA, m_ui->cbUrgB, m_ui->cbUrgC, m_ui->cbUrgD};
    const char *const letters[] = {"A", "B", "C", "D"};
    for (int index = 0; index < int(std::size(letters)); ++index) {
        // A letter without a text keeps the caption the form gave its box.
        const QString text = priorityTexts.value(QLatin1String(letters[index]));
        if (!text.isEmpty())
            urgencyBoxes[index]->setText(text);
    }

    loadDutyGroup();
    // Taken from the widgets and not from the record, so both sides of the later comparison have
    // gone through the same display: an attempt count of 0 that is shown as 1 does not count as a
    // change.
    m_loaded = formState();
    // Read-only, the editing slots are not connected at all, so double clicks in the lists do
    // nothing either. Cancel and the notify times are connected below in both cases.
    if (m_editable)
        connectControls();
    else
        disableEditing();
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbNotifyTimes, &QPushButton::clicked, this,
            &DutyGroupProperties::notifyTimesClicked);
    // Notify times travel in the group's record; without one there is nothing to set.
    m_ui->pbNotifyTimes->setEnabled(m_group != nullptr);
    dialogkeys::setUp(this, m_ui->pbOk);
}

DutyGroupProperties::~DutyGroupProperties() = default;

void DutyGroupProperties::setUpTables()
{
    for (QTableWidget *table : {m_ui->twCodes, m_ui->twRegions}) {
        table->setColumnCount(2);
        table->setAlternatingRowColors(true);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    m_ui->twCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    // A region row stands for the number in its user data, so its text may not be edited. The code
    // table keeps its edit triggers, because there the text is the value.
    m_ui->twRegions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->twRegions->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->twRegions->setSelectionBehavior(QAbstractItemView::SelectItems);

    QTableWidget *members = m_ui->twSelectedUsers;
    // The columns have to exist before the labels are set, since Qt fills only the header columns
    // there are.
    members->setColumnCount(MemberColumnCount);
    QStringList headers;
    for (const char *header : memberHeaders)
        headers.append(tr(header));
    members->setHorizontalHeaderLabels(headers);
    members->setEditTriggers(QAbstractItemView::NoEditTriggers);
    members->setAlternatingRowColors(true);
    members->setSelectionMode(QAbstractItemView::SingleSelection);
    members->setSelectionBehavior(QAbstractItemView::SelectRows);
    members->verticalHeader()->hide();
    members->verticalHeader()->setDefaultSectionSize(rowHeight);
    sizeTable(members);
}

void DutyGroupProperties::connectControls()
{
    connect(m_ui->pbUp, &QPushButton::clicked, this, &DutyGroupProperties::upClicked);
    connect(m_ui->pbDown, &QPushButton::clicked, this, &DutyGroupProperties::downClicked);
    connect(m_ui->pbAddOne, &QPushButton::clicked, this, &DutyGroupProperties::addOneClicked);
    connect(m_ui->pbRemoveOne, &QPushButton::clicked, this, &DutyGroupProperties::removeOneClicked);
    connect(m_ui->pbAddAll, &QPushButton::clicked, this, &DutyGroupProperties::addAllClicked);
    connect(m_ui->pbRemoveAll, &QPushButton::clicked, this, &DutyGroupProperties::removeAllClicked);
    connect(m_ui->lwUsers, &QListWidget::itemDoubleClicked, this,
            &DutyGroupProperties::usersDoubleClicked);
    connect(m_ui->twSelectedUsers, &QTableWidget::itemDoubleClicked, this,
            &DutyGroupProperties::selectedUsersDoubleClicked);
    connect(m_ui->pbColor, &QPushButton::clicked, this, &DutyGroupProperties::colorClicked);
    connect(m_ui->pbAddCodes, &QPushButton::clicked, this, &DutyGroupProperties::addCodesClicked);
    connect(m_ui->pbAddRegion, &QPushButton::clicked, this, &DutyGroupProperties::addRegionClicked);
    connect(m_ui->twCodes, &QTableWidget::itemClicked, this, &DutyGroupProperties::codeItemClicked);
    connect(m_ui->twRegions, &QTableWidget::itemClicked, this,
            &DutyGroupProperties::regionItemClicked);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &DutyGroupProperties::acceptSettings);
}

void DutyGroupProperties::disableEditing()
{
    // The add buttons of codes and regions are disabled too: read-only they would do nothing.
    for (QPushButton *button :
         {m_ui->pbUp, m_ui->pbDown, m_ui->pbAddOne, m_ui->pbRemoveOne, m_ui->pbAddAll,
          m_ui->pbRemoveAll, m_ui->pbColor, m_ui->pbOk, m_ui->pbAddCodes, m_ui->pbAddRegion})
        button->setEnabled(false);
}

// Users and areas come first: loadMembers() takes its members out of the user list, and
// loadRegions() looks up its texts in the area box.
void DutyGroupProperties::loadDutyGroup()
{
    fillUsers();
    for (const auto &entry : m_hierarchy.groups()) {
        const QString path = entry.second.path();
        if (!path.isEmpty())
            m_ui->cbArea->addItem(path, entry.first);
    }
    if (!m_group) {
        showColor(defaultColor);
        return;
    }

    m_ui->leName->setText(m_group->name);
    for (const QByteArray &code : qAsConst(m_group->alarmCodes)) {
        if (!code.isEmpty())
            addTableRow(m_ui->twCodes, QString::fromLatin1(code), {});
    }
    sizeTable(m_ui->twCodes);
    showColor(colorOfText(m_group->colorText));
    loadMembers();
    m_ui->cbStandBy->setChecked(m_group->standBy);
    m_ui->cbUrgA->setChecked(m_group->urgencies & DutyGroupRecord::UrgencyA);
    m_ui->cbUrgB->setChecked(m_group->urgencies & DutyGroupRecord::UrgencyB);
    m_ui->cbUrgC->setChecked(m_group->urgencies & DutyGroupRecord::UrgencyC);
    m_ui->cbUrgD->setChecked(m_group->urgencies & DutyGroupRecord::UrgencyD);
    loadRegions();
}

// Each item carries the user's key, by which members are matched, since two users may have the
// same name. Inserting at row 0 puts a higher key above the lower ones: 1, 2, 3 go in to read 3,
// 2, 1.
void DutyGroupProperties::fillUsers()
{
    m_ui->lwUsers->clear();
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it) {
        auto *item = new QListWidgetItem(it.value().name());
        item->setData(Qt::UserRole, int(it.key()));
        m_ui->lwUsers->insertItem(0, item);
    }
}

void DutyGroupProperties::loadMembers()
{
    // A place per member in the saved order; a member whose place is taken already follows
    // after the places 0 to n - 1, so that every member is shown.
    std::map<int, const DutyGroupMember *> byPlace;
    // Three members at places 0, 0 and 1 show how it works: the first takes 0, the second finds it
    // taken and gets 3, the third takes 1. The table then shows the first, the third and the
    // second.
    int nextSparePlace = m_group->members.size();
    for (const DutyGroupMember &member : qAsConst(m_group->members)) {
        int place = member.position;
        if (byPlace.count(place) != 0) {
            while (byPlace.count(nextSparePlace) != 0)
                ++nextSparePlace;
            place = nextSparePlace;
        }
        byPlace[place] = &member;
    }
    for (const auto &entry : byPlace) {
        const DutyGroupMember &member = *entry.second;
        // Looks for the member's user in the left list, and what is found there moves to the
        // table. A member whose user is unknown gets no row; writeMembers() keeps it.
        for (int row = 0; row < m_ui->lwUsers->count(); ++row) {
            QListWidgetItem *item = m_ui->lwUsers->item(row);
            const QVariant user = item->data(Qt::UserRole);
            if (!user.isValid() || user.toInt() != member.userId)
                continue;
            addMemberRow(item->text(), member.userId, member.interval, member.attempts,
                         member.channels);
            // Deleting the item takes it out of the list, so the user is not offered again. The
            // rows below move up by this, which is why the search has to end here.
            delete item;
            break;
        }
    }
}

void DutyGroupProperties::loadRegions()
{
    for (const int region : qAsConst(m_group->regions)) {
        if (region <= 0)
            continue;
        // A region that the box does not offer gets no row, but writeDutyGroup() still keeps its
        // number.
        const int index = m_ui->cbArea->findData(region);
        if (index >= 0 && !m_ui->cbArea->itemText(index).isEmpty())
            addTableRow(m_ui->twRegions, m_ui->cbArea->itemText(index), region);
    }
    sizeTable(m_ui->twRegions);
}

// Adds a row in the form that memberRowTexts() and writeMembers() read back: the user number in
// the name cell's user data, attempts and interval as text, and one check cell per channel. Each
// column has to get an item, since writeMembers() reads the cells after the name without testing
// for null.
void DutyGroupProperties::addMemberRow(const QString &name, int user, int interval, int attempts,
                                       int channels)
{
    QTableWidget *table = m_ui->twSelectedUsers;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *nameItem = new QTableWidgetItem(name);
    nameItem->setData(Qt::UserRole, user);
    table->setItem(row, UserColumn, nameItem);
    // Attempts below 1 are shown as 1, and below it a negative interval as 0. writeMembers() works
    // out the same texts to see whether a cell was changed, so the two places have to agree.
    table->setItem(row, AttemptsColumn,
                   new QTableWidgetItem(QString::number(attempts > 1 ? attempts : 1)));
    table->setItem(row, IntervalColumn,
                   new QTableWidgetItem(QString::number(interval > 0 ? interval : 0)));
    // Channels of 5, which is Sms (1) and Email (4), tick the first and the third box.
    for (int index = 0; index < int(std::size(channelBits)); ++index)
        table->setItem(row, FirstChannelColumn + index, checkCell(channels & channelBits[index]));
    sizeTable(table);
}

// Codes pass no data, because their text is all there is to keep; regions pass the number that
// regionNumbers() reads back.
void DutyGroupProperties::addTableRow(QTableWidget *table, const QString &text,
                                      const QVariant &data)
{
    const int row = table->rowCount();
    table->insertRow(row);
    auto *item = new QTableWidgetItem(text);
    if (data.isValid())
        item->setData(Qt::UserRole, data);
    table->setItem(row, 0, item);
    table->setItem(row, deleteColumn, deleteCell());
}

// The row is made before the item is deleted, since it takes name and user from it. A new member
// starts with one attempt, interval 5 and SMS alone.
void DutyGroupProperties::addOneClicked()
{
    QListWidgetItem *item = m_ui->lwUsers->currentItem();
    if (!item)
        return;
    addMemberRow(item->text(), item->data(Qt::UserRole).toInt(), newMemberInterval,
                 newMemberAttempts, newMemberChannels);
    delete item;
}

void DutyGroupProperties::usersDoubleClicked(QListWidgetItem *qwi)
{
    // addOneClicked() works on the current item, so the clicked one has to become current first.
    m_ui->lwUsers->setCurrentItem(qwi);
    addOneClicked();
}

void DutyGroupProperties::addAllClicked()
{
    QListWidget *list = m_ui->lwUsers;
    if (list->count() == 0)
        return;
    // The items stay in the list until the loop is done. Removing each one on the way would shift
    // the next into its row and skip it.
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        addMemberRow(item->text(), item->data(Qt::UserRole).toInt(), newMemberInterval,
                     newMemberAttempts, newMemberChannels);
    }
    list->clear();
}

// The name and user are copied before removeRow() deletes the cells. The attempts, interval and
// channels of the row are gone with it: a user who is added again starts with the values for new
// members.
void DutyGroupProperties::removeOneClicked()
{
    QTableWidget *table = m_ui->twSelectedUsers;
    const int row = table->currentRow();
    const QTableWidgetItem *nameItem = row >= 0 ? table->item(row, UserColumn) : nullptr;
    if (!nameItem)
        return;
    auto *item = new QListWidgetItem(nameItem->text());
    item->setData(Qt::UserRole, nameItem->data(Qt::UserRole));
    m_ui->lwUsers->addItem(item);
    table->removeRow(row);
}

// Fills the list from all users again instead of moving the rows back, so it also returns to the
// order it had at opening.
void DutyGroupProperties::removeAllClicked()
{
    m_ui->twSelectedUsers->setRowCount(0);
    fillUsers();
}

void DutyGroupProperties::upClicked()
{
    const int row = m_ui->twSelectedUsers->currentRow();
    // The top row cannot go higher, and without a current row the index is -1; both stop here.
    if (m_ui->twSelectedUsers->rowCount() < 2 || row < 1)
        return;
    swapMemberRows(row, row - 1);
}

void DutyGroupProperties::downClicked()
{
    QTableWidget *table = m_ui->twSelectedUsers;
    const int row = table->currentRow();
    if (table->rowCount() < 2 || row < 0 || row >= table->rowCount() - 1)
        return;
    swapMemberRows(row, row + 1);
}

// Both cells are taken out before either is put back, because setItem() deletes the item it
// replaces. Text, check state and user number travel with the items, so nothing has to be copied.
void DutyGroupProperties::swapMemberRows(int row, int otherRow)
{
    QTableWidget *table = m_ui->twSelectedUsers;
    for (int column = 0; column < MemberColumnCount; ++column) {
        QTableWidgetItem *item = table->takeItem(row, column);
        QTableWidgetItem *other = table->takeItem(otherRow, column);
        table->setItem(row, column, other);
        table->setItem(otherRow, column, item);
    }
    // The moved member stays current, so pressing the button again carries the same one further.
    table->setCurrentItem(table->item(otherRow, IntervalColumn));
}

// The column decides: the name takes the member out, attempts and interval ask for a number. In a
// channel column nothing is asked, confirmed stays false and the text is left alone.
void DutyGroupProperties::selectedUsersDoubleClicked(QTableWidgetItem *qwi)
{
    if (!qwi)
        return;
    QTableWidget *table = m_ui->twSelectedUsers;
    if (qwi->column() == UserColumn) {
        table->setCurrentItem(qwi);
        removeOneClicked();
        return;
    }
    int value = qwi->text().toInt();
    bool confirmed = false;
    if (qwi->column() == AttemptsColumn)
        confirmed =
            Prompter::instance().integer(this, tr("Enter number of attempts"), tr("Attempts"),
                                         &value, 1, std::numeric_limits<int>::max());
    else if (qwi->column() == IntervalColumn)
        confirmed = Prompter::instance().integer(this, tr("Enter interval"), tr("Interval"), &value,
                                                 0, std::numeric_limits<int>::max());
    if (confirmed)
        qwi->setText(QString::number(value));
}

QVector<fieldcheck::Rule> DutyGroupProperties::fieldRules()
{
    // The group record separates with "$", "#", "|" and ";" and has no escape.
    const QString separators = QStringLiteral("$#|;");
    constexpr int longest = fieldtable::longestText;
    // The order has to match NameField and CodeField, by which inputProblem() and codeProblem()
    // pick their rule.
    return {fieldcheck::Rule::text(tr("Name"), longest, true, separators),
            fieldcheck::Rule::text(tr("AlarmCode"), longest, false, separators)};
}

// Used both when a code is added and when the dialog is confirmed, so a code edited in the table
// meets the same rule as a typed one. An empty answer means no problem.
QString DutyGroupProperties::codeProblem(const QString &code)
{
    if (DutyGroupRecord::holdsSeparator(code))
        return tr("An alarm code cannot hold \"$\", \"#\", \"|\" or \";\".");
    return fieldcheck::check(fieldRules().at(CodeField), code);
}

void DutyGroupProperties::addCodesClicked()
{
    const QString code = m_ui->leAlarmCode->text();
    if (const QString problem = codeProblem(code); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // An empty code, or one the table holds already, is passed over without a message. Case makes
    // no difference: b12 is not added beside B12.
    if (!code.isEmpty() && !holdsText(m_ui->twCodes, code))
        addTableRow(m_ui->twCodes, code, {});
    sizeTable(m_ui->twCodes);
}

void DutyGroupProperties::addRegionClicked()
{
    const int index = m_ui->cbArea->currentIndex();
    if (index < 0)
        return;
    const QVariant group = m_ui->cbArea->itemData(index);
    const QString text = m_ui->cbArea->itemText(index);
    if (!group.isValid() || text.isEmpty())
        return;
    // The shown path decides whether the region is there already; its number goes along as user
    // data.
    if (!holdsText(m_ui->twRegions, text))
        addTableRow(m_ui->twRegions, text, group);
    sizeTable(m_ui->twRegions);
}

void DutyGroupProperties::codeItemClicked(QTableWidgetItem *qwi)
{
    // Only the second column removes; a click on the code itself leaves the row. removeRow()
    // deletes the clicked item too, so qwi may not be used after it.
    if (qwi && qwi->column() == deleteColumn)
        m_ui->twCodes->removeRow(qwi->row());
}

void DutyGroupProperties::regionItemClicked(QTableWidgetItem *qwi)
{
    if (qwi && qwi->column() == deleteColumn)
        m_ui->twRegions->removeRow(qwi->row());
}

void DutyGroupProperties::colorClicked()
{
    const QColor color = Prompter::instance().color(m_color, this, QString());
    // An invalid colour is passed over and the present one stays.
    if (color.isValid())
        showColor(color);
}

// m_color is what gets saved and the button only shows it, so both are set in this one place.
void DutyGroupProperties::showColor(const QColor &color)
{
    m_color = color;
    m_ui->pbColor->setStyleSheet(QStringLiteral("* { background-color: rgb(%1,%2,%3) }")
                                     .arg(color.red())
                                     .arg(color.green())
                                     .arg(color.blue()));
}

void DutyGroupProperties::notifyTimesClicked()
{
    if (!m_group)
        return;
    // The dialog works on a copy, and the record changes only when it is accepted.
    // writeDutyGroup() then takes the new times along, as it starts from a copy of the record.
    NotifyTimesRecord times = m_group->notifyTimes;
    // Times that carry no group number yet get this group's before the dialog opens.
    if (times.groupId() <= 0)
        times.setGroupId(m_group->id);
    NotifyTimes dialog(times, m_editable, this);
    if (Prompter::instance().exec(dialog) == QDialog::Accepted)
        m_group->notifyTimes = dialog.notifyTimes();
}

void DutyGroupProperties::acceptSettings()
{
    // A code typed and not yet added with "+" would be gone with the dialog, and Return, which
    // confirms, comes easily after typing.
    const QString code = m_ui->leAlarmCode->text();
    if (const QString untaken =
            dialogkeys::untakenName(m_ui->leAlarmCode, code.trimmed(),
                                    holdsText(m_ui->twCodes, code), m_ui->label_2->text());
        !untaken.isEmpty()) {
        refuse(untaken);
        return;
    }
    // The dialog closes only when no problem is found; otherwise it stays open with the input as
    // it was.
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    accept();
}

// Returns the first problem it meets, or an empty text when the form can be accepted. The tests go
// from the name to the codes, so one message is shown at a time.
QString DutyGroupProperties::inputProblem() const
{
    const QString name = m_ui->leName->text().trimmed();
    if (name.isEmpty())
        return tr("Enter a name");
    for (const DutyGroupRecord &group : m_dutyGroups) {
        if (group.name != name)
            continue;
        // A group may keep its own name, which the equal id tells. A new group has no id to
        // compare, so for it each match is a refusal. The comparison minds case: "Night" and
        // "night" are two names.
        if (!m_group || m_group->id != group.id)
            return tr("Name should be unique");
        break;
    }
    // A name the server holds is its own; a typed one must fit the record.
    if (!m_group || m_ui->leName->text() != m_group->name) {
        if (const QString problem = fieldcheck::check(fieldRules().at(NameField),
                                                      m_ui->leName->text());
            !problem.isEmpty())
            return problem;
    }
    // Codes can also be changed in place in the table.
    for (int row = 0; row < m_ui->twCodes->rowCount(); ++row) {
        const QTableWidgetItem *item = m_ui->twCodes->item(row, 0);
        if (!item)
            continue;
        if (const QString problem = codeProblem(item->text()); !problem.isEmpty())
            return problem;
    }
    return {};
}

void DutyGroupProperties::refuse(const QString &message)
{
    QMyMessageBox::critical(this, tr("Vistrel"), message, QMessageBox::Ok, QMessageBox::NoButton);
}

// The values stand in the order of FormState's fields. The standby box is left out, because
// writeDutyGroup() writes it whether it changed or not.
DutyGroupProperties::FormState DutyGroupProperties::formState() const
{
    return {m_ui->leName->text(), codeTexts(),      m_color,
            urgencyBits(),        memberRowTexts(), regionNumbers()};
}

QStringList DutyGroupProperties::codeTexts() const
{
    QStringList codes;
    for (int row = 0; row < m_ui->twCodes->rowCount(); ++row) {
        const QTableWidgetItem *item = m_ui->twCodes->item(row, 0);
        // A code that was emptied in the table is left out here and so disappears from the group.
        if (item && !item->text().isEmpty())
            codes.append(item->text());
    }
    return codes;
}

// Holds the bits of the four boxes only; writeDutyGroup() adds the others from the record.
int DutyGroupProperties::urgencyBits() const
{
    int urgencies = 0;
    if (m_ui->cbUrgA->isChecked())
        urgencies |= DutyGroupRecord::UrgencyA;
    if (m_ui->cbUrgB->isChecked())
        urgencies |= DutyGroupRecord::UrgencyB;
    if (m_ui->cbUrgC->isChecked())
        urgencies |= DutyGroupRecord::UrgencyC;
    if (m_ui->cbUrgD->isChecked())
        urgencies |= DutyGroupRecord::UrgencyD;
    return urgencies;
}

// One text per row, made for comparing two states and not for reading back. A check counts as 2
// and an empty box as 0, so user 12 with one attempt, interval 5 and SMS alone gives
// 12|1|5|2|0|0|0|0. The order of the rows counts too, so moving a member is a change.
QStringList DutyGroupProperties::memberRowTexts() const
{
    QStringList rows;
    const QTableWidget *table = m_ui->twSelectedUsers;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < MemberColumnCount; ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            if (!item)
                cells << QString();
            else if (column == UserColumn)
                cells << item->data(Qt::UserRole).toString();
            else if (column >= FirstChannelColumn)
                cells << QString::number(int(item->checkState()));
            else
                cells << item->text();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QVector<int> DutyGroupProperties::regionNumbers() const
{
    QVector<int> regions;
    for (int row = 0; row < m_ui->twRegions->rowCount(); ++row) {
        // Column 0 has an item in each row, since addTableRow() sets it as it inserts the row.
        const QVariant region = m_ui->twRegions->item(row, 0)->data(Qt::UserRole);
        if (region.isValid())
            regions.append(region.toInt());
    }
    return regions;
}

void DutyGroupProperties::writeDutyGroup(DutyGroupRecord &result) const
{
    // What the user left as it opened is written back as the record held it.
    const FormState now = formState();
    if (m_group) {
        const int id = m_group->id;
        result = *m_group;
        result.id = id;
    } else {
        // -1 tells that the group has no number yet; writeMembers() gives the members of such a
        // group the same number.
        result.id = -1;
    }
    // A changed name is saved trimmed, the form in which inputProblem() compared it with the other
    // groups. An untouched one keeps even its spaces.
    if (!m_group || now.name != m_loaded.name)
        result.name = now.name.trimmed();
    if (!m_group || now.codes != m_loaded.codes) {
        result.alarmCodes.clear();
        for (const QString &code : now.codes)
            result.alarmCodes.append(code.toLatin1());
    }
    if (!m_group || now.color != m_loaded.color)
        result.colorText =
            QStringLiteral("%1,%2,%3").arg(m_color.red()).arg(m_color.green()).arg(m_color.blue());
    if (!m_group || now.urgencies != m_loaded.urgencies) {
        // Bits that have no box here stay as they were.
        constexpr int boxedBits = DutyGroupRecord::UrgencyA | DutyGroupRecord::UrgencyB |
                                  DutyGroupRecord::UrgencyC | DutyGroupRecord::UrgencyD;
        const int kept = m_group ? m_group->urgencies & ~boxedBits : 0;
        result.urgencies = qint16(kept | now.urgencies);
    }
    result.standBy = m_ui->cbStandBy->isChecked();
    if (!m_group || now.memberRows != m_loaded.memberRows)
        writeMembers(result);
    if (!m_group || now.regions != m_loaded.regions) {
        // Regions the hierarchy no longer shows cannot be removed here: they stay.
        QVector<int> regions = now.regions;
        if (m_group) {
            for (const int region : qAsConst(m_group->regions)) {
                // Numbers of 0 or less were not loaded either, and they drop out once the regions
                // change.
                if (region > 0 && m_ui->cbArea->findData(region) < 0 && !regions.contains(region))
                    regions.append(region);
            }
        }
        result.regions = regions;
    }
}

// Builds the member map anew: first the record's members that the form could not show, then one
// member per table row, with the row as its place in the call order.
void DutyGroupProperties::writeMembers(DutyGroupRecord &result) const
{
    // Members of users the list does not show cannot be moved or removed here: they stay as
    // they were. The others follow the table: new ones count down from -1 by row, passing over
    // the numbers that unsaved members of the record hold, so that no member replaces another.
    QSet<int> takenNumbers;
    QMap<int, DutyGroupMember> members;
    QSet<int> shownUsers;
    const QTableWidget *table = m_ui->twSelectedUsers;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem *nameItem = table->item(row, UserColumn))
            shownUsers.insert(nameItem->data(Qt::UserRole).toInt());
    }
    if (m_group) {
        for (const DutyGroupMember &member : qAsConst(m_group->members)) {
            takenNumbers.insert(member.entryId);
            // A user in the table or in the left list is one that could be moved here. If such a
            // user has no row in the table, the member was taken out of the group and is not
            // carried over.
            bool listed = shownUsers.contains(member.userId);
            for (int row = 0; !listed && row < m_ui->lwUsers->count(); ++row)
                listed = m_ui->lwUsers->item(row)->data(Qt::UserRole).toInt() == member.userId;
            if (!listed)
                members.insert(member.entryId, member);
        }
    }
    int counter = -1;
    for (int row = 0; row < table->rowCount(); ++row, --counter) {
        const QTableWidgetItem *nameItem = table->item(row, UserColumn);
        if (!nameItem)
            continue;
        DutyGroupMember member;
        member.userId = nameItem->data(Qt::UserRole).toInt();
        // If the record holds -1 and -2, the first row arrives at -3 and the next one starts from
        // -4. A known member also uses up a step, so the numbers of new members may have gaps.
        while (takenNumbers.contains(counter))
            --counter;
        member.entryId = counter;
        member.groupId = -1;
        const DutyGroupMember *known = nullptr;
        if (m_group) {
            member.groupId = m_group->id;
            for (const DutyGroupMember &candidate : qAsConst(m_group->members)) {
                if (candidate.userId == member.userId) {
                    known = &candidate;
                    break;
                }
            }
        }
        // The copy replaces the new number and the defaults, so a known member keeps its entryId,
        // groupId and spare value. It has to come before the position and the changed cells are
        // written, or it would undo them.
        if (known)
            member = *known;
        member.position = row;
        // A cell as it was loaded keeps the member's own value (an attempt count of 0, say).
        const QString attemptsText = table->item(row, AttemptsColumn)->text();
        const QString intervalText = table->item(row, IntervalColumn)->text();
        const int attempts = attemptsText.toInt();
        const int interval = intervalText.toInt();
        // A stored count of 0 is shown as "1": while the cell still says so, the 0 stays, and when
        // it says "3" the member gets 3.
        if (!known || attemptsText != QString::number(known->attempts > 1 ? known->attempts : 1))
            member.attempts = attempts > 0 ? attempts : 1;
        if (!known || intervalText != QString::number(known->interval > 0 ? known->interval : 0))
            member.interval = interval > 0 ? interval : 0;
        // Starts from the member's own channels, so bits without a column survive: with 0x21
        // stored and SMS unticked, 0x20 is left.
        int channels = known ? known->channels : 0;
        for (int index = 0; index < int(std::size(channelBits)); ++index) {
            if (table->item(row, FirstChannelColumn + index)->checkState() == Qt::Checked)
                channels |= channelBits[index];
            else
                channels &= ~channelBits[index];
        }
        member.channels = qint16(channels);
        if (!known)
            member.spare = 0;
        members.insert(member.entryId, member);
    }
    result.members = members;
}

// Run after rows were added or filled: column widths follow the contents, and new rows get the
// same fixed height as the others.
void DutyGroupProperties::sizeTable(QTableWidget *table)
{
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHeight(row, rowHeight);
    table->verticalHeader()->hide();
}

// Looks through all columns and ignores case. The delete cells have an empty text, so an empty
// search text matches as soon as there is a row; addCodesClicked() therefore tests for an empty
// code first.
bool DutyGroupProperties::holdsText(const QTableWidget *table, const QString &text)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            if (item && item->text().compare(text, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
