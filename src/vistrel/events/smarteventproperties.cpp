// Copyright (c) Vistrel developers
#include "events/smarteventproperties.h"

#include "events/eventfields.h"
#include "events/eventresources.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "ui_smarteventproperties.h"

// Fills a form with one event's fields and leaves its comment to be edited. The caller runs the
// dialog and, once it is accepted, asks commentChanged whether there is something to send and
// getComment for the text. Accepting goes through acceptComment, which is connected only when
// editing is allowed, so a comment that breaks its rule keeps the dialog open.
SmartEventProperties::SmartEventProperties(QWidget *parent, bool editable, const QString &date,
                                           const QString &time, const QString &type,
                                           const QString &user, const QString &station,
                                           const QString &item, const QString &subitem,
                                           const QString &value, const QString &event,
                                           const QString &comment, const QString &group)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SmartEventProperties>())
{
    initEventResources();
    m_ui->setupUi(this);
    m_ui->lbDate->setText(date);
    m_ui->lbTime->setText(time);
    m_ui->lbItem->setText(item);
    m_ui->lbSubitem->setText(subitem);
    m_ui->lbUser->setText(user);
    m_ui->lbStation->setText(station);
    m_ui->lbValue->setText(value);
    m_ui->lbType->setText(type);
    m_ui->lbGroup->setText(group);
    storedfield::fill(m_ui->leEvent, event); // whole, however long the server's text
    m_ui->teComment->setPlainText(comment);
    // Read back from the editor instead of copied from the argument, because the editor may change
    // line ends: "a\r\nb" reads back as "a\nb", and a comparison with the argument would report a
    // change nobody made.
    m_openedComment = m_ui->teComment->toPlainText();
    m_ui->teComment->setFocus();
    m_ui->teComment->moveCursor(QTextCursor::End);
    if (editable)
        connect(m_ui->pbOk, &QPushButton::clicked, this, &SmartEventProperties::acceptComment);
    else
        m_ui->pbOk->setEnabled(false);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The comment opens with the cursor after its text, to be added to, not typed over.
    dialogkeys::setUpButtons(this, m_ui->pbOk);
}

SmartEventProperties::~SmartEventProperties() = default;

void SmartEventProperties::acceptComment()
{
    // The comment comes back in the event list, whose records end at ";" and split at "|".
    const QString problem =
        fieldtable::refusal(fieldtable::Field{eventfields::comment(), m_ui->teComment});
    if (problem.isEmpty()) {
        accept();
        return;
    }
    // Focus moves before the box opens, so that the user is back in the comment once it closes,
    // with the typing still there.
    m_ui->teComment->setFocus();
    QMyMessageBox::critical(this, windowTitle(), problem);
}

bool SmartEventProperties::commentChanged() const
{
    return m_ui->teComment->toPlainText() != m_openedComment;
}

QString SmartEventProperties::getComment() const
{
    return m_ui->teComment->toPlainText();
}

void SmartEventProperties::removeGroupRow()
{
    // QFormLayout::removeRow deletes the row's widgets too, so lbGroup must not be used after this
    // and the method can run only once.
    m_ui->rightForm->removeRow(m_ui->lbGroup);
}
