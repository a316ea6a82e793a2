// Copyright (c) Vistrel developers
#include "reports/autoreportsetting.h"

#include "data/dbmemory.h"
#include "ui/dialogkeys.h"
#include "ui/plaintextlabels.h"
#include "ui/qmymessagebox.h"
#include "ui_autoreportsetting.h"

#include <algorithm>

namespace {

/// Splits "scope_title" at its first "_" (at position 1 or later).
void splitScope(const QString &name, QString *scope, QString *title)
{
    // "12_Daily_Flow" gives scope "12" and title "Daily_Flow". A name without "_", or with it in
    // front as in "_Flow", is all title, and the scope is left as the caller had it.
    const int separator = name.indexOf(QLatin1Char('_'));
    if (separator >= 1) {
        *scope = name.left(separator);
        *title = name.mid(separator + 1);
    } else {
        *title = name;
    }
}

} // namespace

// Builds the heading from the entry's type, name and key, then fills the form. The entry is kept
// whole in m_initial, from which entry() starts and against which cancelClicked() looks for edits.
AutoReportSetting::AutoReportSetting(const AutoReportRecord &entry, const DBMemory *store,
                                     QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AutoReportSetting>())
    , m_store(store)
    , m_initial(entry)
{
    // The widgets exist from here on; the lines below reach them through m_ui.
    m_ui->setupUi(this);
    // Names, periods and answers of the server are shown as the texts they are.
    showLabelsAsPlainText(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &AutoReportSetting::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &AutoReportSetting::cancelClicked);
    dialogkeys::setUp(this, m_ui->okButton);

    QString audience;
    QString scope;
    QString title;
    if (entry.type.startsWith(QLatin1String("ALL"))) {
        audience = tr("All Users");
        splitScope(entry.name, &scope, &title);
    } else if (entry.type.startsWith(QLatin1String("USER"))) {
        audience = tr("User: ");
        // The user's name is the part of the key before its first "_"; a key without one leaves
        // the heading at "User: ".
        const int separator = entry.key.indexOf(QLatin1Char('_'));
        if (separator >= 1)
            audience += entry.key.left(separator);
        splitScope(entry.name, &scope, &title);
    } else {
        audience = tr("Automatic");
        title = entry.name;
    }
    // A scope made of digits may be a station number. The test for empty is needed because all_of
    // is true for an empty text.
    const bool digits = !scope.isEmpty() && std::all_of(scope.cbegin(), scope.cend(),
                                                        [](QChar c) { return c.isDigit(); });
    if (digits && m_store) {
        // Going through a number drops leading zeros, so "007" looks up station "7". An unknown
        // station or one without a name leaves the scope as written.
        const QString key = QString::number(scope.toInt());
        if (m_store->hasStation(key)) {
            const QString name = m_store->stations().value(key).name();
            if (!name.isEmpty())
                scope = name;
        }
    }
    // Gives, for example, "All Users - [12] - Daily", or "Automatic - Daily" without a scope. The
    // texts go to arg() in one call, so a "%1" inside a name is not replaced in turn.
    m_ui->lbReportName->setText(scope.isEmpty()
                                    ? QStringLiteral("%1 - %2").arg(audience, title)
                                    : QStringLiteral("%1 - [%2] - %3").arg(audience, scope, title));
    // Any number above 0 shows as checked; entry() keeps the exact number.
    m_ui->cbDay->setChecked(entry.day > 0);
    m_ui->cbWeek->setChecked(entry.week > 0);
    m_ui->cbMonth->setChecked(entry.month > 0);
    m_ui->cbYear->setChecked(entry.year > 0);
    m_ui->cbPrinter->setChecked(entry.printer > 0);
    m_ui->cbDisk->setChecked(entry.disk > 0);
    m_ui->leEmail->setText(entry.email);
}

AutoReportSetting::~AutoReportSetting() = default;

AutoReportRecord AutoReportSetting::entry() const
{
    // Starting from the stored entry carries over the parts the form does not edit.
    AutoReportRecord record = m_initial;
    // A flag the server holds as another number than 1 ("2") stays while its box is as shown.
    const auto flag = [](const QCheckBox *box, int stored) {
        // Stored 2 and still checked gives 2, unchecked gives 0; stored 0 and checked gives 1. An
        // untouched form therefore returns the flags it was given.
        return box->isChecked() == (stored > 0) ? stored : int(box->isChecked());
    };
    record.day = flag(m_ui->cbDay, m_initial.day);
    record.week = flag(m_ui->cbWeek, m_initial.week);
    record.month = flag(m_ui->cbMonth, m_initial.month);
    record.year = flag(m_ui->cbYear, m_initial.year);
    record.printer = flag(m_ui->cbPrinter, m_initial.printer);
    record.disk = flag(m_ui->cbDisk, m_initial.disk);
    record.email = m_ui->leEmail->text();
    return record;
}

QVector<fieldtable::Field> AutoReportSetting::typedFields() const
{
    // Addresses are listed with ";", which the entry carries; "|" separates its fields.
    const QString fieldSeparator = QStringLiteral("|");
    return {{fieldcheck::Rule::text(tr("Email"), fieldtable::longestText, false, fieldSeparator),
             m_ui->leEmail}};
}

// OK ends here, and the dialog closes only through QDialog::accept() once the fields pass; the
// caller then reads entry().
void AutoReportSetting::accept()
{
    // Refused after the dialog had closed, the edit would be gone.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, windowTitle(), refusal);
        return;
    }
    QDialog::accept();
}

void AutoReportSetting::cancelClicked()
{
    // Compares values, not clicks: a box checked and unchecked again counts as no change, and the
    // dialog closes without asking.
    if (entry() != m_initial) {
        const auto answer = QMyMessageBox::question(
            this, tr("Vistrel"), tr("Your changes will not be saved.\nAre you sure?"));
        if (answer != QMessageBox::Yes)
            return;
    }
    reject();
}
