// Copyright (c) Vistrel developers
#include "lists/formsnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace konfex {

// Reduces each input widget to a short text kept under the widget's address, and later compares
// that text with a freshly made one to detect a change.
void FormSnapshot::take(const QWidget &form)
{
    m_states.clear();
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        const QString now = state(widget);
        if (!now.isNull())
            m_states.insert(widget, now);
    }
}

void FormSnapshot::retake(const QWidget *widget)
{
    const QString now = state(widget);
    if (!now.isNull())
        m_states.insert(widget, now);
}

bool FormSnapshot::changed(const QWidget *widget) const
{
    const auto taken = m_states.constFind(widget);
    // The end test comes first because an end iterator must not be dereferenced.
    return taken == m_states.cend() || *taken != state(widget);
}

QString FormSnapshot::state(const QWidget *widget)
{
    // The prefix keeps an empty field's state non-null, so it is stored as "t" rather than
    // skipped.
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return QLatin1Char('t') + edit->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return QLatin1Char('t') + text->toPlainText();
    // The index counts, not the entry's text: the third entry gives "i2", no choice "i-1".
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return QStringLiteral("i%1").arg(box->currentIndex());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->isCheckable())
            return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Null means nothing to remember, as for a label or a plain push button.
    return {};
}

} // namespace konfex
