// Copyright (c) Vistrel developers
#include "settings/settingscontrols.h"

#include "net/requestrelay.h"
#include "ui/qmymessagebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace konfex {

// Noting a control again replaces its earlier state, so a second call after a reload makes the new
// values the ones isChanged compares with.
void SettingsControls::noteLoaded(const QList<QWidget *> &controls)
{
    for (const QWidget *control : controls)
        m_loaded.insert(control, shownState(control));
}

bool SettingsControls::isChanged(const QWidget *control) const
{
    // The lookup tells a control that was not noted from one noted as empty; a plain value() would
    // give an empty text for both and report the first as changed.
    const auto loaded = m_loaded.constFind(control);
    return loaded != m_loaded.constEnd() && *loaded != shownState(control);
}

QString SettingsControls::shownState(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    // Index and text are both kept: "2:COM1" differs from "3:COM1" when two entries read alike,
    // and a text typed into an editable box counts even if the index stays.
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return QString::number(box->currentIndex()) + QLatin1Char(':') + box->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Other kinds of widget have the same empty state at each call, so isChanged reports false for
    // them.
    return {};
}

// The search goes through all levels below root and takes in push buttons, so OK and Cancel must
// be in kept or they stop answering the mouse too.
void SettingsControls::makeReadOnly(QWidget *root, const QList<QWidget *> &kept)
{
    const QList<QLineEdit *> edits = root->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (!kept.contains(edit))
            edit->setReadOnly(true);
    }
    QList<QWidget *> choices;
    for (QComboBox *box : root->findChildren<QComboBox *>())
        choices.append(box);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        choices.append(button);
    for (QWidget *choice : qAsConst(choices)) {
        if (kept.contains(choice))
            continue;
        // Unlike setEnabled(false) this leaves the control's normal look, so the values stay easy
        // to read.
        choice->setAttribute(Qt::WA_TransparentForMouseEvents);
        choice->setFocusPolicy(Qt::NoFocus);
    }
}

// The message label must exist whenever there are changes, since both failure paths write to it;
// relay may be null and then counts as a closed connection.
void SettingsControls::sendOnOk(QDialog &dialog, QLabel *message, RequestRelay *relay,
                                qint16 widgetRef, const QString &changes,
                                const QString &application)
{
    if (changes.isEmpty()) {
        dialog.accept();
        return;
    }
    if (!relay || !relay->isConnected()) {
        message->setText(QCoreApplication::translate(
            "SettingsControls", "The connection to the server is closed: nothing was sent. "
                                "Your changes stay in the dialog."));
        message->show();
        return;
    }
    // The relay says why in the event list.
    if (!relay->updateProgramParamList(widgetRef, application, changes)) {
        message->setText(QCoreApplication::translate("SettingsControls",
                                                     "Nothing was sent: see the event list. "
                                                     "Your changes stay in the dialog."));
        message->show();
        return;
    }
    dialog.accept();
}

// Without changes the question is skipped by the short circuit; with them, an answer other than
// Yes leaves the dialog open.
void SettingsControls::cancelDroppingChanges(QDialog &dialog, bool hasChanges)
{
    if (!hasChanges || QMyMessageBox::question(
                           &dialog, QCoreApplication::translate("SettingsControls", "Konfex"),
                           QCoreApplication::translate("SettingsControls",
                                                       "Your changes will be lost.\nAre you sure?"),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::NoButton) == QMessageBox::Yes)
        dialog.reject();
}

} // namespace konfex
