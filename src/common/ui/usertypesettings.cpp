// Copyright (c) Vistrel developers
#include "ui/usertypesettings.h"
#include "ui_usertypesettings.h"

#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/checkcolumn.h"
#include "ui/childmessageboxes.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"

#include <QHeaderView>

namespace {

enum TypeColumn { PrivilegeColumn, ReadColumn, WriteColumn, TypeColumnCount };
constexpr int typeRowHeight = 22;
constexpr int readBit = 1;
constexpr int writeBit = 2;

QTableWidgetItem *checkItem(bool checked)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

UserTypeSettings::UserTypeSettings(const UserAccountType &type,
                                   const QMap<quint16, PrivilegeDefinition> &privileges,
                                   QWidget *parent, const QString &programName,
                                   const QString &iconPath)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::UserTypeSettings>())
    , m_number(type.number())
    , m_programName(programName)
{
    initUserDialogResources();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(iconPath));
    connect(m_ui->pbOk, &QPushButton::clicked, this, &UserTypeSettings::okClicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->pbSelectAllRW, &QPushButton::clicked, this,
            &UserTypeSettings::SelectAllRW_clicked);
    connect(m_ui->pbDeselectAllRW, &QPushButton::clicked, this,
            &UserTypeSettings::DeselectAllRW_clicked);
    connect(m_ui->pbToggleAllRead, &QPushButton::clicked, this,
            &UserTypeSettings::ToggleAllRead_clicked);
    connect(m_ui->pbToggleAllWrite, &QPushButton::clicked, this,
            &UserTypeSettings::ToggleAllWrite_clicked);

    m_ui->leName->setText(type.name());
    m_ui->teDescription->setPlainText(type.description());

    QTableWidget *table = m_ui->tableWidget;
    table->setColumnCount(TypeColumnCount + 1);
    table->setHorizontalHeaderLabels({tr("Privilege"), tr("Read"), tr("Write"), QString()});
    table->verticalHeader()->setDefaultSectionSize(typeRowHeight);
    const QIcon icon(QStringLiteral(":/usersandgroups/privilege"));
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(icon, it->name());
        name->setToolTip(it->description());
        name->setData(Qt::UserRole, int(it.key()));
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, PrivilegeColumn, name);
        const int level = type.privileges().value(it.key(), 0);
        table->setItem(row, ReadColumn, checkItem(level & readBit));
        table->setItem(row, WriteColumn, checkItem(level & writeBit));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
}

UserTypeSettings::~UserTypeSettings()
{
    closeChildMessageBoxes(this);
}

bool UserTypeSettings::accountType(UserAccountType &type) const
{
    type.setNumber(m_number);
    type.setName(m_ui->leName->text());
    QString description = m_ui->teDescription->toPlainText().left(maximumDescriptionLength);
    description.replace(QLatin1Char('|'), QLatin1Char('_'))
        .replace(QLatin1Char(';'), QLatin1Char('_'));
    type.setDescription(description);
    type.clearPrivileges();
    const QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, PrivilegeColumn);
        const QTableWidgetItem *read = table->item(row, ReadColumn);
        const QTableWidgetItem *write = table->item(row, WriteColumn);
        if (!name || !read || !write)
            continue;
        const int level = (read->checkState() == Qt::Checked ? readBit : 0) |
                          (write->checkState() == Qt::Checked ? writeBit : 0);
        type.setPrivilege(name->data(Qt::UserRole).toInt(), level);
    }
    return true;
}

void UserTypeSettings::okClicked()
{
    if (m_ui->leName->text().trimmed().isEmpty()) {
        QMyMessageBox::critical(this, m_programName, tr("Enter a name first"));
        return;
    }
    const int length = m_ui->teDescription->toPlainText().trimmed().size();
    if (length < 1 || length > maximumDescriptionLength) {
        QMyMessageBox::critical(this, m_programName,
                                tr("Enter a description (max. 220 characters)"));
        return;
    }
    accept();
}

void UserTypeSettings::DeselectAllRW_clicked()
{
    checkcolumn::set(m_ui->tableWidget, ReadColumn, Qt::Unchecked);
    checkcolumn::set(m_ui->tableWidget, WriteColumn, Qt::Unchecked);
}

void UserTypeSettings::SelectAllRW_clicked()
{
    checkcolumn::set(m_ui->tableWidget, ReadColumn, Qt::Checked);
    checkcolumn::set(m_ui->tableWidget, WriteColumn, Qt::Checked);
}

void UserTypeSettings::ToggleAllRead_clicked()
{
    checkcolumn::toggle(m_ui->tableWidget, ReadColumn);
}

void UserTypeSettings::ToggleAllWrite_clicked()
{
    checkcolumn::toggle(m_ui->tableWidget, WriteColumn);
}
