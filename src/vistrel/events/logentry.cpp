// Copyright (c) Vistrel developers
#include "events/logentry.h"

#include "core/unsentedits.h"
#include "data/dbmemory.h"
#include "events/eventresources.h"
#include "events/stationitems.h"
#include "ui/dialogkeys.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_logentry.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QTextDocument>

LogEntry::LogEntry(QWidget *parent, DBMemory *memory, bool editable, const QString &date,
                   const QString &time, const QString &category, const QString &station,
                   const QString &user, const QString &note, QStringList *categories)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::LogEntry>())
    , m_categories(categories)
{
    initEventResources();
    m_ui->setupUi(this);
    m_ui->lbDate->setText(date);
    m_ui->lbTime->setText(time);
    m_ui->lbUser->setText(user);

    QComboBox *combo = m_ui->cbCategory;
    combo->addItem(QString());
    if (m_categories)
        combo->addItems(*m_categories);
    // An entry's category that the list no longer holds is offered too, so that an entry
    // accepted unchanged keeps it.
    if (!category.isEmpty() && combo->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(category);
    combo->model()->sort(0);
    combo->setCurrentIndex(
        qMax(0, combo->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive)));

    fillStations(memory, station);

    m_ui->teNote->setPlainText(note);
    if (!note.isEmpty()) {
        m_ui->teNote->setFocus();
        m_ui->teNote->moveCursor(QTextCursor::End);
    } else {
        m_ui->cbCategory->setFocus();
    }
    if (editable) {
        connect(m_ui->okButton, &QPushButton::clicked, this, &LogEntry::Ok_clicked);
        // Named by the main window when a lost connection closes the entry with its typing.
        const auto typed = [this] { unsentedits::mark(this, true); };
        connect(m_ui->teNote->document(), &QTextDocument::contentsChanged, this, typed);
        connect(combo, &QComboBox::currentTextChanged, this, typed);
        connect(m_ui->cbStation, &QComboBox::currentTextChanged, this, typed);
    } else {
        m_ui->okButton->setEnabled(false);
    }
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &LogEntry::Cancel_clicked);
    // The note opens with the cursor after its text, to be added to, not typed over.
    dialogkeys::setUpButtons(this, m_ui->okButton);
}

LogEntry::~LogEntry() = default;

void LogEntry::fillStations(DBMemory *memory, const QString &station)
{
    QComboBox *combo = m_ui->cbStation;
    if (!memory)
        return;
    stationitems::fill(combo, memory->stations());
    if (station.isEmpty())
        return;
    // By the bare name the numbered items carry, else by the shown text; a station the store
    // does not know is offered as it is, so that it is not lost.
    int item = combo->findData(station, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0)
        item = combo->findText(station, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0) {
        combo->addItem(station);
        combo->model()->sort(0);
        item = combo->findText(station, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    combo->setCurrentIndex(item);
}

QVector<fieldtable::Field> LogEntry::typedFields() const
{
    using fieldcheck::Rule;
    constexpr int longest = fieldtable::longestText;
    // The note holds lines, each checked on its own; the logbook answer ends its records at ";"
    // and splits its fields at "|", and travels as Latin-1.
    return {{Rule::text(tr("Note"), longest), m_ui->teNote},
            {Rule::text(tr("Category"), longest), m_ui->cbCategory}};
}

QString LogEntry::note() const
{
    return m_ui->teNote->toPlainText();
}

void LogEntry::refuse(const QString &text)
{
    QMyMessageBox::critical(this, tr("Add Log"), text);
}

void LogEntry::Ok_clicked()
{
    const QPointer<LogEntry> alive(this);
    if (m_ui->cbStation->currentText().isEmpty() && m_ui->cbCategory->currentText().isEmpty()) {
        refuse(tr("Select a category and/or station"));
        return;
    }
    if (note().isEmpty()) {
        refuse(tr("Enter a logmessage"));
        return;
    }
    // The logbook answer has no escape: a separator would split the entry for every reader.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    if (alive)
        accept();
}

void LogEntry::Cancel_clicked()
{
    reject();
}

QString LogEntry::entryText()
{
    const QString shown = m_ui->lbDate->text() + QLatin1Char(' ') + m_ui->lbTime->text();
    // Read as its digits say, also in the hour the spring clock change skips.
    const QDate date = QDate::fromString(m_ui->lbDate->text(), QStringLiteral("dd-MM-yyyy"));
    const QTime clock = QTime::fromString(m_ui->lbTime->text(), QStringLiteral("HH:mm:ss"));
    QString stamp = shown;
    if (date.isValid() && clock.isValid())
        stamp = date.toString(QStringLiteral("yyyyMMdd")) + clock.toString(QStringLiteral("HHmmss"));

    const QString category = m_ui->cbCategory->currentText();
    if (m_categories && !m_categories->contains(category))
        m_categories->append(category);

    QString station = m_ui->cbStation->currentText();
    const int blank = station.indexOf(QLatin1Char(' '));
    bool numbered = false;
    constexpr int decimal = 10;
    if (blank > 0 && station.left(blank).toInt(&numbered, decimal) > 0 && numbered)
        station = station.mid(blank + 1);

    return QStringList{stamp, m_ui->lbUser->text(), category, station, note()}.join(
        QLatin1Char('|'));
}
