// Copyright (c) Vistrel developers
#include "settings/serverprogramsettings.h"

#include "settings/programparamlist.h"

#include "net/requestrelay.h"
#include "ui/dialogkeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace konfex {

// Carries a settings list from the server into a form and the changes back. A derived dialog
// builds its controls, calls setUpButtons() and askForLists(), passes the answer to readList(),
// fills the controls and then calls listShown(), which enables OK. From there on, gather() brings
// changed controls into the edited values, and changeText() compares these with the received ones.
// OK and Cancel both get their changes through pendingChanges().
ServerProgramSettings::ServerProgramSettings(RequestRelay *relay, bool mayWrite,
                                             const QString &application, QWidget *parent)
    : QDialog(parent)
    , m_relay(relay)
    , m_mayWrite(mayWrite)
    , m_application(application)
{
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
}

ServerProgramSettings::~ServerProgramSettings()
{
    // The guarded pointer is null if the relay was destroyed first, and then there is nothing to
    // unregister from.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

void ServerProgramSettings::setUpButtons(QPushButton *ok, QPushButton *cancel, QLabel *message,
                                         QWidget *pages, const QList<QWidget *> &kept)
{
    // Kept for listShown() and okClicked(), which run after the controls are built.
    m_ok = ok;
    m_message = message;
    if (m_mayWrite) {
        connect(ok, &QPushButton::clicked, this, &ServerProgramSettings::okClicked);
    } else {
        ok->hide();
        SettingsControls::makeReadOnly(pages, kept);
    }
    // OK sends what differs from the list, so it waits for the list.
    ok->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &ServerProgramSettings::cancelClicked);
    // The page list comes first; the fields are filled when the lists arrive.
    dialogkeys::setUpButtons(this, ok);
}

void ServerProgramSettings::askForLists(const QStringList &applications)
{
    if (!m_relay)
        return;
    // The relay queues each, so the answers find the dialog built.
    for (const QString &application : applications)
        m_relay->requestProgramParamList(m_widgetRef, application);
}

bool ServerProgramSettings::readList(qint16 compression, const QByteArray &payload)
{
    const QString text = ProgramParamList::fromPayload(compression, payload);
    // Only the first list is taken: a later answer would overwrite what the user has edited since.
    if (text.isEmpty() || m_listArrived)
        return false;
    ProgramParamList::readKeyed(text, receivedValues, physicalPorts, &m_receivedSections);
    // Both maps start equal, so changedText() gives nothing until gather() writes a different
    // value.
    editedValues = receivedValues;
    m_listArrived = true;
    return true;
}

void ServerProgramSettings::listShown(const QList<QWidget *> &controls)
{
    // The controls must already be filled: what they show now is what isChanged() later compares
    // with, so values filled in afterwards would count as the user's changes.
    m_controls.noteLoaded(controls);
    if (m_ok)
        m_ok->setEnabled(true);
}

QString ServerProgramSettings::typedProblem() const
{
    return fieldtable::message(m_typedFields, [this](const fieldtable::Field &field) {
        return m_controls.isChanged(field.widget);
    });
}

// The kind of rule depends on which lists an edit is in: `wholeNumbers` is tested first, so an
// edit that is also in `onlySemicolon` is still checked as a number. Edits found in neither get
// the text rule with both separators refused.
void ServerProgramSettings::addTypedLines(const QList<QLineEdit *> &edits,
                                          const QList<QLineEdit *> &wholeNumbers,
                                          const QList<QLineEdit *> &onlySemicolon)
{
    // Seconds, minutes, days and counts; the programs read them as 32-bit numbers.
    constexpr qint64 largestCount = 999999999;
    // Paths and texts of the programs' ini files.
    constexpr int longestText = 255;
    for (QLineEdit *edit : edits) {
        const QString caption = fieldtable::captionOf(edit);
        if (wholeNumbers.contains(edit))
            m_typedFields.append({fieldcheck::Rule::whole(caption, 0, largestCount), edit});
        else
            m_typedFields.append(
                {fieldcheck::Rule::text(caption, longestText, false,
                                        onlySemicolon.contains(edit) ? QStringLiteral(";")
                                                                     : fieldcheck::separators()),
                 edit});
    }
}

QString ServerProgramSettings::changeText() const
{
    // The received sections are needed to split keys whose section itself holds a dash.
    return ProgramParamList::changedText(editedValues, receivedValues, m_receivedSections);
}

QString ServerProgramSettings::pendingChanges()
{
    // Before the list arrives the controls show no loaded state to compare with, so nothing is
    // gathered and Cancel has no changes to ask about.
    if (!m_listArrived)
        return {};
    // Has to come first: changeText() reads the maps, not the controls.
    gather();
    return changeText();
}

void ServerProgramSettings::okClicked()
{
    // Tested again although OK is hidden or disabled in these cases, because the slot is public
    // and can be called without the button.
    if (!m_mayWrite || !m_listArrived)
        return;
    // Checked before pendingChanges() gathers, so a refused value does not reach the edited values
    // through OK.
    const QString problem = typedProblem();
    if (!problem.isEmpty()) {
        m_message->setText(tr("Nothing was sent.\n%1").arg(problem));
        m_message->show();
        return;
    }
    SettingsControls::sendOnOk(*this, m_message, m_relay, m_widgetRef, pendingChanges(),
                               m_application);
}

void ServerProgramSettings::cancelClicked()
{
    // Without the write right the && stops early: the form is not gathered and the dialog closes
    // as one without changes.
    SettingsControls::cancelDroppingChanges(*this, m_mayWrite && !pendingChanges().isEmpty());
}

} // namespace konfex
