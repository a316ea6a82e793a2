// Copyright (c) Vistrel developers
#include "ui/advancedgroupsettings.h"
#include "ui_advancedgroupsettings.h"

#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/groupnamerule.h"
#include "ui/indicatorstyle.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"

#include <QRadioButton>

namespace {
// Edits a station group: its name, its stations as a checkable list, and its type as radio
// buttons. The caller fills the dialog through setGroupName, addStation and addGroupType, then
// reads the name and the ticked stations back from the widgets. OK checks the name first and only
// then stores the chosen type's name, so a refused name or Cancel leaves the stored type as it
// was.
const char *const groupTypeStyle =
    "background-color: rgba(255, 255, 255, 0);\ncolor: rgb(0, 0, 0);";
} // namespace

AdvancedGroupSettings::AdvancedGroupSettings(QWidget *parent, const QString &iconPath)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AdvancedGroupSettings>())
{
    initUserDialogResources();
    m_ui->setupUi(this);
    // The group type buttons are transparent, which takes their indicators with them.
    setStyleSheet(indicatorstyle::flat());
    setWindowIcon(QIcon(iconPath));
    connect(m_ui->pbOk, &QPushButton::clicked, this, &AdvancedGroupSettings::Ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AdvancedGroupSettings::Cancel_clicked);
    connect(m_ui->pbSelectAll, &QPushButton::clicked, this,
            &AdvancedGroupSettings::SelectAll_clicked);
    connect(m_ui->pbDeselectAll, &QPushButton::clicked, this,
            &AdvancedGroupSettings::DeselectAll_clicked);
    // It opens on the station list, whose rows are ticked with Space.
    dialogkeys::setUp(this, m_ui->pbOk, m_ui->lwStationList);
}

AdvancedGroupSettings::~AdvancedGroupSettings()
{
    closeChildMessageBoxes(this);
}

void AdvancedGroupSettings::setGroupName(const QString &name)
{
    // The label keeps showing the name given here while the user edits the field; groupName reads
    // only the field.
    m_ui->laGroupName->setText(name);
    m_ui->leGroupName->setText(name);
}

QString AdvancedGroupSettings::groupName() const
{
    return m_ui->leGroupName->text();
}

void AdvancedGroupSettings::addStation(const QString &name, const QString &numberText, bool checked)
{
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/usersandgroups/station")), name,
                                     m_ui->lwStationList);
    // The number travels with the row as text, and checkedStations turns it back into an int; text
    // that is not a number would come out as 0.
    item->setData(Qt::UserRole, numberText);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void AdvancedGroupSettings::addGroupType(const QString &name, const QString &numberText)
{
    Q_UNUSED(numberText)
    auto *button = new QRadioButton(name, m_ui->tabAdvanced);
    button->setStyleSheet(QLatin1String(groupTypeStyle));
    // The stored type name must be in place before the buttons are added, since it is compared
    // only here. An empty one checks no button.
    button->setChecked(!m_groupTypeName.isEmpty() && m_groupTypeName == name);
    QVBoxLayout *layout = m_ui->typeLayout;
    // Inserts before the layout's last item, which so stays at the end: with three items the
    // button goes to index 2. An empty layout takes it at index 0.
    layout->insertWidget(layout->count() > 0 ? layout->count() - 1 : 0, button);
}

QVector<int> AdvancedGroupSettings::checkedStations() const
{
    QVector<int> stations;
    for (int row = 0; row < m_ui->lwStationList->count(); ++row) {
        const QListWidgetItem *item = m_ui->lwStationList->item(row);
        if (item->checkState() == Qt::Checked)
            stations.append(item->data(Qt::UserRole).toString().toInt());
    }
    return stations;
}

void AdvancedGroupSettings::Ok_clicked()
{
    const QString name = m_ui->leGroupName->text();
    if (name.isEmpty()) {
        QMyMessageBox::critical(this, tr("Group properties"), tr("Enter a valid groupname first"));
        return;
    }
    const QString refusal = fieldcheck::check(groupnamerule::propertiesName(), name);
    if (!refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Group properties"), refusal);
        return;
    }
    // The search covers the whole dialog, and the first checked button supplies the type by its
    // text. With none checked, the stored name stays.
    const QList<QRadioButton *> buttons = findChildren<QRadioButton *>();
    for (const QRadioButton *button : buttons) {
        if (button->isChecked()) {
            m_groupTypeName = button->text();
            break;
        }
    }
    accept();
}

void AdvancedGroupSettings::Cancel_clicked()
{
    reject();
}

void AdvancedGroupSettings::SelectAll_clicked()
{
    checkAll(Qt::Checked);
}

void AdvancedGroupSettings::DeselectAll_clicked()
{
    checkAll(Qt::Unchecked);
}

void AdvancedGroupSettings::checkAll(Qt::CheckState state)
{
    for (int row = 0; row < m_ui->lwStationList->count(); ++row)
        m_ui->lwStationList->item(row)->setCheckState(state);
}
