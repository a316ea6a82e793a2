// Copyright (c) Vistrel developers
#include "ui/usertypesettings.h"
#include "ui_usertypesettings.h"

#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui/userdialogresources.h"

#include <QHeaderView>

namespace {
// Lets the user edit one user account type: its name, its description and a level for each
// privilege. The constructor copies the given type into the widgets and keeps only its number
// aside, so the original is not touched. Pressing OK validates the name and description and closes
// the dialog only when both pass. The widgets then still hold the input, from which accountType
// composes the result.
constexpr int typeRowHeight = 22;
} // namespace

UserTypeSettings::UserTypeSettings(const UserAccountType &type,
                                   const QMap<quint16, PrivilegeDefinition> &privileges,
                                   QWidget *parent, const QString &programName,
                                   const QString &iconPath)
    : PrivilegeTableDialog(parent)
    , m_ui(std::make_unique<Ui::UserTypeSettings>())
    , m_number(type.number())
    , m_programName(programName)
{
    // Registered before setupUi and before the window icon is loaded, as either may refer to these
    // resources.
    initUserDialogResources();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(iconPath));
    connect(m_ui->pbOk, &QPushButton::clicked, this, &UserTypeSettings::okClicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    setPrivilegeTable(m_ui->tableWidget, typeRowHeight);
    connectColumnButtons(m_ui->pbSelectAllRW, m_ui->pbDeselectAllRW, m_ui->pbToggleAllRead,
                         m_ui->pbToggleAllWrite);

    m_ui->leName->setText(type.name());
    m_ui->teDescription->setPlainText(type.description());
    fillPrivileges(privileges, type.privileges());
    m_ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dialogkeys::setUp(this, m_ui->pbOk);
}

UserTypeSettings::~UserTypeSettings()
{
    closeChildMessageBoxes(this);
}

bool UserTypeSettings::accountType(UserAccountType &type) const
{
    // The number cannot be edited here, so the one kept by the constructor is written back.
    type.setNumber(m_number);
    type.setName(m_ui->leName->text());
    // Cut before the replacements, which swap one character for one and so cannot make it longer
    // again. For instance, "a|b;c" becomes "a_b_c".
    QString description = m_ui->teDescription->toPlainText().left(maximumDescriptionLength);
    description.replace(QLatin1Char('|'), QLatin1Char('_'))
        .replace(QLatin1Char(';'), QLatin1Char('_'));
    type.setDescription(description);
    // Cleared first, so that privileges the passed object already had do not survive beside those
    // of the table.
    type.clearPrivileges();
    const QMap<int, int> levels = privilegeLevels();
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        type.setPrivilege(it.key(), it.value());
    return true;
}

void UserTypeSettings::okClicked()
{
    if (m_ui->leName->text().trimmed().isEmpty()) {
        QMyMessageBox::critical(this, m_programName, tr("Enter a name first"));
        return;
    }
    // Measured without surrounding white space, so a description of blanks alone counts as empty.
    const int length = m_ui->teDescription->toPlainText().trimmed().size();
    if (length < 1 || length > maximumDescriptionLength) {
        QMyMessageBox::critical(this, m_programName,
                                tr("Enter a description (max. 220 characters)"));
        return;
    }
    accept();
}
