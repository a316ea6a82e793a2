// Copyright (c) Vistrel developers
#include "lists/trendmetatags.h"

#include "lists/defaulttrendsettings.h"
#include "lists/listicons.h"
#include "lists/listseparators.h"
#include "lists/trendlistexchange.h"
#include "ui_trendmetatags.h"

#include "core/fieldcheck.h"
#include "net/requestrelay.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"

#include <QListWidgetItem>

namespace konfex {

TrendMetaTags::TrendMetaTags(RequestRelay *relay, QWidget *parent)
    : TrendListDialog(relay, parent)
    , m_ui(std::make_unique<Ui::TrendMetaTags>())
{
    initListIcons();
    // Creates the widgets that the lines below use, so it has to come before them.
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/trendsettings")));
    // "|" separates the names in the list text; a name containing it would come back as two.
    listseparators::refuse(m_ui->leMetaTag, QStringLiteral("|"), m_ui->lblError);
    connect(m_ui->pbApply, &QPushButton::clicked, this, &TrendMetaTags::applyButton);
    connect(m_ui->pbAdd, &QPushButton::clicked, this, &TrendMetaTags::addButton);
    connect(m_ui->pbRemove, &QPushButton::clicked, this, &TrendMetaTags::removeButton);
    connect(m_ui->pbChange, &QPushButton::clicked, this, &TrendMetaTags::changeButton);
    connect(m_ui->lwMetaTags, &QListWidget::currentItemChanged, this,
            &TrendMetaTags::currentItemChanged);
    // Also connects Cancel, which is why it is missing from the connections above.
    askForList(m_ui->pbApply, m_ui->pbCancel, &RequestRelay::requestTrendMetaTags);
    dialogkeys::setUp(this, m_ui->pbApply, m_ui->leMetaTag);
}

// Defined here, where the generated Ui class is complete and can be deleted.
TrendMetaTags::~TrendMetaTags() = default;

// The list widget is the only store of the names; its order is the order in which they are sent.
QStringList TrendMetaTags::metaTags() const
{
    QStringList names;
    for (int i = 0; i < m_ui->lwMetaTags->count(); ++i)
        names.append(m_ui->lwMetaTags->item(i)->text());
    return names;
}

void TrendMetaTags::appendItem(const QString &text)
{
    // Given the list widget as parent, the item is added at its end and belongs to it.
    new QListWidgetItem(QIcon(QStringLiteral(":/defaulttrendsettings")), text, m_ui->lwMetaTags);
}

// Exact case matters: typed names are put in upper case, while the server's are shown as they
// came, so "Flow" from the server and a typed "FLOW" are two names.
bool TrendMetaTags::contains(const QString &text) const
{
    return metaTags().contains(text, Qt::CaseSensitive);
}

void TrendMetaTags::tell(const QString &text)
{
    QMyMessageBox::critical(this, tr("Konfex"), text);
}

// True when the name may not be used, after the user has been told why; addButton and changeButton
// then stop without touching the list.
bool TrendMetaTags::refused(const QString &name)
{
    // A name picked from the list and left alone is the server's own.
    if (storedfield::untouched(m_ui->leMetaTag))
        return false;
    // The default trends carry the same names, by the same rule.
    const QString refusal = fieldcheck::check(DefaultTrendSettings::fieldRules().first(), name);
    if (refusal.isEmpty())
        return false;
    tell(refusal);
    return true;
}

// When the last item is removed there is no current one, and the field keeps its text.
void TrendMetaTags::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(previous)
    if (current) // whole, though typing holds the field to less
        storedfield::fill(m_ui->leMetaTag, current->text());
}

void TrendMetaTags::responseTrendMetaTags(qint16 iCompressie, QByteArray baData)
{
    QString text;
    // A successful read has already enabled Apply, so an empty list from the server can be filled
    // and saved too.
    if (!readList(iCompressie, baData, &text))
        return;
    // Splitting an empty text gives one empty name, which would show as an empty row.
    if (text.isEmpty())
        return;
    const QStringList names = text.split(QLatin1Char('|'));
    for (const QString &name : names)
        appendItem(name);
}

void TrendMetaTags::addButton()
{
    if (m_ui->leMetaTag->text().isEmpty()) {
        tell(tr("Enter a metatag to add"));
        return;
    }
    const QString name = m_ui->leMetaTag->text().trimmed().toUpper();
    if (refused(name))
        return;
    // A name already in the list is passed over without a message; changeButton does report it.
    if (!contains(name))
        appendItem(name);
}

void TrendMetaTags::changeButton()
{
    QListWidgetItem *current = m_ui->lwMetaTags->currentItem();
    if (!current) {
        tell(tr("Select a metatag to update"));
        return;
    }
    if (m_ui->leMetaTag->text().isEmpty()) {
        tell(tr("Metatag can't be empty"));
        return;
    }
    const QString name = m_ui->leMetaTag->text().trimmed().toUpper();
    if (refused(name))
        return;
    // The search includes the current item, so a name equal to its present text ends here as well.
    if (contains(name)) {
        tell(tr("Metatag already exists"));
        return;
    }
    // Changes only this dialog's list; the server learns of it on Apply.
    current->setText(name);
}

void TrendMetaTags::removeButton()
{
    QListWidgetItem *current = m_ui->lwMetaTags->currentItem();
    if (!current) {
        tell(tr("Select a metatag to remove"));
        return;
    }
    // Deleting an item takes it out of its list widget. The current item moves on, and
    // currentItemChanged fills the field with the new one.
    delete current;
}

void TrendMetaTags::applyButton()
{
    // Until the server's list has been read the button is disabled, and sending now would replace
    // that list with an incomplete one.
    if (!m_ui->pbApply->isEnabled())
        return;
    // A metatag typed and not yet added or changed would be gone once the list is sent, and
    // Return, which applies, comes easily after typing.
    const QString name = m_ui->leMetaTag->text().trimmed().toUpper();
    if (const QString untaken =
            dialogkeys::untakenName(m_ui->leMetaTag, name, contains(name), tr("Metatag"));
        !untaken.isEmpty()) {
        tell(untaken);
        return;
    }
    // With no items left the joined text is empty, which makes sendList ask this question first.
    // The dialog stays open; the outcome arrives in responseSaveTrendMetaTags.
    sendList(metaTags().join(QLatin1Char('|')), &RequestRelay::saveTrendMetaTags,
             tr("There will be no trend metatags available after this.\n Are you sure?"));
}

// Only shows the outcome: the names stay in the list, so after an error the user can apply again.
void TrendMetaTags::responseSaveTrendMetaTags(qint16 iStatus)
{
    trendlistexchange::showSaveStatus(this, iStatus);
}

} // namespace konfex
