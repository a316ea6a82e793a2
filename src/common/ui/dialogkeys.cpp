// Copyright (c) Vistrel developers
#include "ui/dialogkeys.h"

#include "core/fieldcheck.h"
#include "ui/celleditors.h"
#include "ui/storedfield.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace dialogkeys {

namespace {

const QLatin1String keysName("dialogkeys");

void applyButtons(QDialog *dialog, QPushButton *returnButton)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->window() != dialog)
            continue; // a dialog of its own inside this one keeps its keys
        // An auto-default button takes Return while it has the focus, as the desktop has it.
        // Without a return button none is: the dialog would make the first of them its
        // default when it opens, and Return from a field would press it.
        button->setAutoDefault(returnButton != nullptr);
        if (button != returnButton)
            button->setDefault(false);
    }
    if (!returnButton)
        return;
    // Turned off and on again, so that the dialog also takes it as its main default: a button
    // the form made the default would otherwise get Return back when the focus leaves a button.
    returnButton->setDefault(false);
    returnButton->setDefault(true);
}

bool isReturn(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

/// Keeps a dialog's keys as `setUp` made them each time it is shown.
class KeySetUp : public QObject
{
public:
    enum class Focus { Field, Kept };

    KeySetUp(QDialog *dialog, QPushButton *returnButton, QWidget *firstField, Focus focus)
        : QObject(dialog)
        , m_watched(dialog)
        , m_window(dialog)
        , m_dialog(dialog)
        , m_returnButton(returnButton)
        , m_firstField(firstField)
        , m_focus(focus)
    {
        setObjectName(keysName);
        dialog->installEventFilter(this);
        applyButtons(dialog, returnButton);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The dialog's own show handling runs after this and picks a default of its own when
        // there is none; its children, button boxes among them, are shown by now.
        if (watched != m_watched)
            return false;
        if (event->type() == QEvent::Show)
            applyShown();
        else if (!m_returnButton && isReturn(event))
            return pressFocusedButton();
        return false;
    }

private:
    /// Return that reached the dialog of a dialog without a return button: the button that has
    /// the focus takes it (its auto-default is off, so it passed it on); from elsewhere it
    /// presses nothing.
    bool pressFocusedButton()
    {
        auto *button = qobject_cast<QPushButton *>(m_window->focusWidget());
        if (button && button->window() == m_window && button->isEnabled())
            button->click();
        return true;
    }

    void applyShown()
    {
        applyButtons(m_dialog, m_returnButton);
        if (m_focus == Focus::Kept)
            return;
        QWidget *field = m_firstField ? m_firstField.data() : firstTypingField(m_dialog);
        if (field && field->isEnabled() && field->isVisible())
            focusField(field);
    }

    // Plain pointers: this filter is the dialog's child and dies with it, and it still sees the
    // events of the dialog's destruction, when the object is no longer a QDialog to cast to.
    QObject *const m_watched;
    QWidget *const m_window;
    QDialog *const m_dialog;
    QPointer<QPushButton> m_returnButton;
    QPointer<QWidget> m_firstField;
    Focus m_focus;
};

/// Return in one field presses that field's own button; the key goes no further.
class FieldButton : public QObject
{
public:
    FieldButton(QLineEdit *field, QPushButton *button) : QObject(field), m_button(button)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!isReturn(event) || !m_button)
            return false;
        if (m_button->isEnabled())
            m_button->click();
        return true;
    }

private:
    QPointer<QPushButton> m_button;
};

void install(QDialog *dialog, QPushButton *returnButton, QWidget *firstField, KeySetUp::Focus focus)
{
    if (!dialog)
        return;
    // A second set-up replaces the first.
    const QList<QObject *> earlier =
        dialog->findChildren<QObject *>(keysName, Qt::FindDirectChildrenOnly);
    for (QObject *old : earlier)
        delete old;
    new KeySetUp(dialog, returnButton, firstField, focus);
}

bool takesTyping(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->isEditable();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

} // namespace

void setUp(QDialog *dialog, QPushButton *returnButton, QWidget *firstField)
{
    install(dialog, returnButton, firstField, KeySetUp::Focus::Field);
}

void setUpButtons(QDialog *dialog, QPushButton *returnButton)
{
    install(dialog, returnButton, nullptr, KeySetUp::Focus::Kept);
}

void fieldButton(QLineEdit *field, QPushButton *button)
{
    if (field && button)
        new FieldButton(field, button);
}

QWidget *firstTypingField(QWidget *container)
{
    if (!container)
        return nullptr;
    for (QWidget *widget = container->nextInFocusChain(); widget && widget != container;
         widget = widget->nextInFocusChain()) {
        if (!container->isAncestorOf(widget))
            continue;
        // The edit inside a spin box or an editable combo box stands for its owner.
        QWidget *field = widget;
        if (QWidget *owner = widget->parentWidget();
            owner && (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner)))
            field = owner;
        // Visible as the window will show it: a wizard asks before it is on the screen.
        if (field->isVisibleTo(container->window()) && field->isEnabled() &&
            (field->focusPolicy() & Qt::TabFocus) && takesTyping(field))
            return field;
    }
    return nullptr;
}

void selectText(QWidget *field)
{
    // A cell editor may be a frame whose focus proxy takes the keys.
    if (field && !takesTyping(field) && field->focusProxy())
        field = celleditors::typingWidget(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit())
        box->lineEdit()->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->selectAll();
}

void focusField(QWidget *field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    selectText(field);
}

QString untakenName(QLineEdit *field, const QString &name, bool listed, const QString &caption)
{
    if (!field || name.isEmpty() || listed || storedfield::untouched(field))
        return {};
    focusField(field);
    return fieldcheck::refusal(
        caption, QCoreApplication::translate("DialogKeys", "\"%1\" is not in the list yet: press "
                                                           "Add or Change to take it, or clear "
                                                           "the field")
                     .arg(name));
}

} // namespace dialogkeys
