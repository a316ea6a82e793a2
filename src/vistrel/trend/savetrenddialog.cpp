// Copyright (c) Vistrel developers
#include "trend/savetrenddialog.h"

#include "data/dbmemory.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_savetrenddialog.h"

#include <QButtonGroup>
#include <QRegularExpression>
#include <QSet>

namespace {

// Asks under which name, for whom and in which scope, a station or a group, a graph is to be
// saved. The constructor fills the lists and takes an earlier name apart to preset the form; the
// click slots then keep the radio buttons, lists and name field consistent. bewarenTrend() accepts
// the dialog only after its checks, and the caller reads the result through choice(). The dialog
// itself stores nothing.
constexpr int stationDigits = 3;

// Letters, digits, "-", "_" and white space. "|" stays out: it separates the names in the user's
// list of saved graphs.
const QRegularExpression &validName()
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z0-9\\-_\\s])+$"));
    return pattern;
}

QString stationItemText(const StationEntry &station)
{
    // Station 7 becomes "007 " and its name. The zeros make the text sort by number up to 999, and
    // the constructor finds a station again by this exact text, so both uses must share this
    // function.
    return QStringLiteral("%1 ").arg(station.referenceNumber(), stationDigits, 10,
                                     QLatin1Char('0')) +
           station.name();
}

// True for digits 0 to 9 only. Empty text passes as well, so a name that starts with "_" is taken
// as one of a station.
bool isDecimalNumber(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

SaveTrendDialog::SaveTrendDialog(const DBMemory *store, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SaveTrend>())
{
    m_ui->setupUi(this);
    // Radio buttons of one parent exclude each other, but Qt counts those of child widgets too:
    // the scope choices would then be held checked by an ownership choice in the group box.
    auto *owners = new QButtonGroup(this);
    for (QRadioButton *button : {m_ui->allUsers, m_ui->onlyMe, m_ui->graphModule})
        owners->addButton(button);
    auto *scopes = new QButtonGroup(this);
    scopes->addButton(m_ui->saveStation);
    scopes->addButton(m_ui->saveGroup);
    connect(m_ui->saveStation, &QRadioButton::clicked, this, &SaveTrendDialog::saveStationClicked);
    connect(m_ui->saveGroup, &QRadioButton::clicked, this, &SaveTrendDialog::saveGroupClicked);
    connect(m_ui->allUsers, &QRadioButton::clicked, this, &SaveTrendDialog::allUsersClicked);
    connect(m_ui->onlyMe, &QRadioButton::clicked, this, &SaveTrendDialog::onlyMeClicked);
    connect(m_ui->graphModule, &QRadioButton::clicked, this, &SaveTrendDialog::graphModuleClicked);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &SaveTrendDialog::bewarenTrend);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    dialogkeys::setUp(this, m_ui->saveButton, m_ui->nameEdit);
    // Must come before the name is taken apart, which reads the current station and searches both
    // lists.
    fillLists(store);

    QString field = QStringLiteral("Trend");
    QString stationText;
    QString groupText;
    if (!name.isEmpty()) {
        QString rest = name;
        // Cuts the name at its first "|", unless that is the very first character.
        const int bar = rest.indexOf(QLatin1Char('|'));
        if (bar >= 1)
            rest.truncate(bar);
        // A leading "*" marks a graph for all users. "*12_Flow" selects all users, station 012 and
        // the name "Flow".
        if (rest.startsWith(QLatin1Char('*'))) {
            rest.remove(0, 1);
            allUsersClicked();
        } else {
            onlyMeClicked();
        }
        const int underscore = rest.indexOf(QLatin1Char('_'));
        // A name without "_" carries no scope and belongs to the graph module, which is named
        // after the station: "CFG12" for station 12, or a general text while no station is
        // current.
        if (underscore < 0) {
            graphModuleClicked();
            const QListWidgetItem *current = m_ui->stations->currentItem();
            field = current ? QStringLiteral("CFG") +
                                  QString::number(current->data(Qt::UserRole).toInt())
                            : tr("GRAPHMODULE");
        } else {
            const QString prefix = rest.left(underscore);
            // Only the first "_" separates: "12_a_b" keeps "a_b" as the name.
            field = rest.mid(underscore + 1);
            if (isDecimalNumber(prefix)) {
                const QString key = DBMemory::stationKey(QString::number(prefix.toInt()));
                // The text is never empty, as it has at least the padded number, so the station
                // scope is applied below even when no list entry matches.
                stationText =
                    stationItemText(store ? store->stations().value(key) : StationEntry());
            } else {
                // "{}" stands for a "|" in the group's name, since a real one would have been cut
                // off above: "a{}b" looks for the group "a|b".
                groupText = QString(prefix).replace(QStringLiteral("{}"), QStringLiteral("|"));
            }
        }
    }
    m_ui->nameEdit->setText(field.isEmpty() ? tr("trend") : field);

    // The scope is applied once the dialog runs, after the caller has set it up.
    if (!groupText.isEmpty()) {
        const auto found = m_ui->groups->findItems(groupText, Qt::MatchExactly);
        if (!found.isEmpty())
            m_ui->groups->setCurrentItem(found.first());
        // Queued with the dialog as context, so Qt drops the call if the dialog is destroyed
        // first. It also overrides the group scope that the owner choice above falls back to.
        QMetaObject::invokeMethod(
            this, [this] { saveGroupClicked(); }, Qt::QueuedConnection);
    } else if (!stationText.isEmpty()) {
        const auto found = m_ui->stations->findItems(stationText, Qt::MatchExactly);
        if (!found.isEmpty())
            m_ui->stations->setCurrentItem(found.first());
        QMetaObject::invokeMethod(
            this, [this] { saveStationClicked(); }, Qt::QueuedConnection);
    }
}

SaveTrendDialog::~SaveTrendDialog()
{
    closeChildMessageBoxes(this);
}

// Lists each station, and each group name once. Without a store both lists stay empty, and saving
// for the graph module is then refused for want of a station.
void SaveTrendDialog::fillLists(const DBMemory *store)
{
    if (!store)
        return;
    QSet<QString> groups;
    for (const StationEntry &station : store->stations()) {
        // Creating the item with the list as its parent adds it, and the list owns it.
        auto *item = new QListWidgetItem(stationItemText(station), m_ui->stations);
        // choice() and the "CFG" name read the number from here, so the padded text never has to
        // be parsed.
        item->setData(Qt::UserRole, station.numberValue());
        const QString &group = station.groups();
        if (!group.isEmpty() && !groups.contains(group)) {
            groups.insert(group);
            m_ui->groups->addItem(group);
        }
    }
    m_ui->stations->sortItems();
    m_ui->groups->sortItems();
}

// Takes a snapshot of the form. A station and a group can both be reported, because a disabled
// list keeps its current item; underStation and underGroup tell which one applies.
SaveTrendDialog::Choice SaveTrendDialog::choice() const
{
    Choice choice;
    choice.name = m_ui->nameEdit->text();
    choice.allUsers = m_ui->allUsers->isChecked();
    choice.onlyMe = m_ui->onlyMe->isChecked();
    choice.graphModule = m_ui->graphModule->isChecked();
    choice.underStation = m_ui->saveStation->isChecked();
    choice.underGroup = m_ui->saveGroup->isChecked();
    if (const QListWidgetItem *station = m_ui->stations->currentItem()) {
        choice.hasStation = true;
        choice.stationText = station->text();
        choice.station = station->data(Qt::UserRole).toInt();
    }
    if (const QListWidgetItem *group = m_ui->groups->currentItem()) {
        choice.hasGroup = true;
        choice.groupText = group->text();
    }
    return choice;
}

void SaveTrendDialog::setGraphModuleVisible(bool visible)
{
    m_ui->graphModule->setVisible(visible);
}

void SaveTrendDialog::applyStationScope()
{
    m_ui->saveStation->setChecked(true);
    m_ui->stations->setEnabled(true);
    m_ui->groups->setEnabled(false);
    // Enabled again here because graphModuleClicked() locks the field.
    m_ui->nameEdit->setEnabled(true);
}

void SaveTrendDialog::applyGroupScope()
{
    m_ui->saveGroup->setChecked(true);
    m_ui->groups->setEnabled(true);
    m_ui->stations->setEnabled(false);
    m_ui->nameEdit->setEnabled(true);
}

void SaveTrendDialog::saveStationClicked()
{
    applyStationScope();
}

void SaveTrendDialog::saveGroupClicked()
{
    applyGroupScope();
}

void SaveTrendDialog::allUsersClicked()
{
    chooseOwner(m_ui->allUsers);
}

void SaveTrendDialog::onlyMeClicked()
{
    chooseOwner(m_ui->onlyMe);
}

// Shared by the two owners that leave the scope open, and also called by the constructor, so it
// checks the button itself. setChecked() does not emit clicked(), so the slots do not call each
// other.
void SaveTrendDialog::chooseOwner(QRadioButton *owner)
{
    owner->setChecked(true);
    // Undoes the lock that graphModuleClicked() puts on the scope.
    m_ui->saveStation->setEnabled(true);
    m_ui->saveGroup->setEnabled(true);
    // Without a scope chosen yet, the group scope.
    if (m_ui->saveStation->isChecked())
        applyStationScope();
    else
        applyGroupScope();
}

void SaveTrendDialog::graphModuleClicked()
{
    m_ui->graphModule->setChecked(true);
    // Has to run before the name field is disabled, since it enables that field. The station list
    // stays usable, as the name is built from the station chosen there.
    applyStationScope();
    m_ui->saveStation->setEnabled(false);
    m_ui->saveGroup->setEnabled(false);
    m_ui->nameEdit->setEnabled(false);
}

// Checks run from the station to the name's characters to the general rule, and the first failure
// shows its reason and returns with the dialog still open.
void SaveTrendDialog::bewarenTrend()
{
    if (m_ui->graphModule->isChecked()) {
        const QListWidgetItem *station = m_ui->stations->currentItem();
        if (!station) {
            refuse(tr("Select a station first"));
            return;
        }
        // Built again at saving, because the user may have picked another station since the field
        // was filled.
        m_ui->nameEdit->setText(QStringLiteral("CFG") +
                                QString::number(station->data(Qt::UserRole).toInt()));
    }
    // Trimmed first, so a name of blanks alone counts as empty, although the pattern allows white
    // space.
    const QString name = m_ui->nameEdit->text().trimmed();
    if (name.isEmpty()) {
        refuse(tr("Enter a name first"));
        return;
    }
    if (!validName().match(name).hasMatch()) {
        refuse(tr("Invalid character(s) used in name"));
        return;
    }
    // The pattern lets line breaks and any length through.
    if (const QString problem = fieldcheck::check(nameRule(), name); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    accept();
}

fieldcheck::Rule SaveTrendDialog::nameRule()
{
    constexpr int longestName = 100;
    return fieldcheck::Rule::text(tr("Name"), longestName, true);
}

// Only shows the reason; the caller must return afterwards, or it would go on to accept().
void SaveTrendDialog::refuse(const QString &reason)
{
    QMyMessageBox::critical(this, tr("Vistrel"), reason);
}
