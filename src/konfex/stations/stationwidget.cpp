// Copyright (c) Vistrel developers
#include "stations/stationwidget.h"

#include "lists/dialogstyle.h"
#include "data/privileges.h"

#include "ui_stationwidget.h"

#include "stations/stationlinkdescription.h"
#include "stations/stationpropertytexts.h"

#include "core/fieldcheck.h"
#include "net/requestrelay.h"
#include "data/dbmemory.h"
#include "lists/tableclipboard.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace {

// The key column and one column for each sub-station field: field n stands in column n + 1, here
// and in columnHeaders.
constexpr int columnCount = 7;
constexpr int keyColumn = 0;
// Picture names with an extension may be longer by the extension itself.
constexpr int longestPictureName = 20;
constexpr int longestPictureFileName = 24;
// Stands between the sub-stations in the server's answer and in the save request. A typed station
// reference may not contain it.
const QChar rowSeparator = QLatin1Char(';');

// Only marked for translation here; tr() looks the texts up when the headings are set, as no
// translator is installed yet when constants are initialised.
const char *const columnHeaders[columnCount] = {
    QT_TRANSLATE_NOOP("StationWidget", "ID"),
    QT_TRANSLATE_NOOP("StationWidget", "SUBSTATION NAME"),
    QT_TRANSLATE_NOOP("StationWidget", "ADDRESS"),
    QT_TRANSLATE_NOOP("StationWidget", "LATITUDE"),
    QT_TRANSLATE_NOOP("StationWidget", "LONGITUDE"),
    QT_TRANSLATE_NOOP("StationWidget", "NAME SUB TOF"),
    QT_TRANSLATE_NOOP("StationWidget", "BAG ID"),
};

bool pictureNameFits(const QString &name)
{
    // Any point counts as the start of an extension: 24 characters pass with one, while 21 without
    // one are refused.
    const int longest =
        name.contains(QLatin1Char('.')) ? longestPictureFileName : longestPictureName;
    return name.size() <= longest;
}

/// The station number a reference text gives, cut to 16 bits; 0 when it is no number.
quint16 stationNumber(const QString &stationRef)
{
    // A number above 65535 wraps round: 70000 becomes 4464.
    return quint16(stationRef.toInt());
}

} // namespace

// Builds the window and asks the server for its contents; the answers arrive later in
// responseStationLink() and responseDgIni(). Registration comes first because the link request
// carries the receiver number. Without a relay the window only displays: nothing is requested and
// saving stays off.
StationWidget::StationWidget(konfex::RequestRelay *relay, konfex::DBMemory *dataStore,
                             const QString &stationRef, QWidget *parent)
    : QTabWidget(parent)
    , m_ui(std::make_unique<Ui::StationWidget>())
    , m_relay(relay)
    , m_dataStore(dataStore)
    , m_stationRef(stationRef)
{
    // Resources linked in from a static library must be initialised by hand, and before setupUi()
    // can use them.
    Q_INIT_RESOURCE(konfexstations);
    m_ui->setupUi(this);
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
    const bool mayWrite = maySave();
    if (m_relay)
        m_ui->enrollButton->setEnabled(mayWrite);
    // This is the class's own update(), which fetches the data again, not the repaint of QWidget.
    connect(m_ui->reloadButton, &QPushButton::clicked, this, &StationWidget::update);
    connect(m_ui->enrollButton, &QPushButton::clicked, this, &StationWidget::applyButton);
    // The main window's gradient style sheet paints the tabs black, under their black captions.
    setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: rgb(230, 230, 230); color: black; padding: 4px 14px; "
        "border: 1px solid rgb(180, 180, 180); }"
        "QTabBar::tab:selected { background: white; }"));
    // "All" lays out the headings and rows, so the grid stands before the first answer arrives.
    resetTableView(QStringLiteral("All"));
    setCurrentIndex(0);
    // Without the write right there is no clipboard and no tracking of edits. m_clipboard then
    // stays null, which the four clipboard slots test.
    if (m_relay && mayWrite) {
        setUpClipboard();
        connect(m_ui->tableWidget, &QTableWidget::cellChanged, this, &StationWidget::cellChanged);
    }
    if (m_relay) {
        // The link first: it went out before the DG ini request, which took a turn more.
        requestStationLink();
        m_relay->requestDgIni(m_stationRef);
    }
    refreshProperties();
    // These references are for display only; linkEdits() does not collect them.
    m_ui->lePumpedFromRefs->setEnabled(false);
    m_ui->pbSave->setEnabled(m_relay && mayWrite);
    if (m_relay && mayWrite)
        connect(m_ui->pbSave, &QPushButton::clicked, this, &StationWidget::saveStationLink);
}

StationWidget::~StationWidget()
{
    // Ends the registration made in the constructor. A receiver number of 0 means there was none.
    if (m_relay && m_widgetRef != 0)
        m_relay->unregisterReceiver(m_widgetRef);
}

void StationWidget::refreshProperties()
{
    if (!m_dataStore)
        return;
    // Every box of the view: one whose value the store no longer holds empties rather than
    // keeping a value the server dropped.
    const QHash<QString, QString> texts = stationpropertytexts::of(*m_dataStore, m_stationRef);
    // Boxes and texts meet by object name alone, so renaming a box in the form without its key in
    // stationpropertytexts leaves it blank.
    const QList<QLineEdit *> boxes = m_ui->Stationproperties->findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes)
        box->setText(texts.value(box->objectName()));
}

bool StationWidget::maySave() const
{
    // The right is asked for anew at each call, so the save slots do not rely on the state their
    // buttons were given earlier.
    return m_relay &&
           m_relay->hasPrivilege(konfex::privilege::stationList, konfex::privilege::levelWrite);
}

void StationWidget::setUpClipboard()
{
    konfex::TableClipboard::Options options;
    options.boxTitle = tr("Konfex");
    // The first column holds the DG keys, which are not sub-station data.
    options.skipFirstColumn = true;
    m_clipboard = std::make_unique<konfex::TableClipboard>(m_ui->tableWidget, options);
    konfex::addClipboardKeys(m_ui->tableWidget, this, &StationWidget::copy, &StationWidget::cut,
                             &StationWidget::del, &StationWidget::paste);
}

// ---- Sub-stations --------------------------------------------------------------------------

void StationWidget::copy()
{
    if (m_clipboard)
        m_clipboard->copy();
}

void StationWidget::paste()
{
    if (m_clipboard)
        m_clipboard->paste();
}

void StationWidget::cut()
{
    if (m_clipboard)
        m_clipboard->cut();
}

void StationWidget::del()
{
    if (m_clipboard)
        m_clipboard->del();
}

void StationWidget::update()
{
    // Without a relay there is nobody to ask, so the unsent edits need no question either.
    if (!m_relay)
        return;
    // The answer refills the table: edits not yet sent would be gone without a word.
    if (hasUnsavedRows() &&
        QMyMessageBox::question(this, tr("Konfex"),
                                tr("The sub-stations hold changes that were not sent. Reloading "
                                   "drops them.\nReload anyway?"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
        return;
    // The window's own reference, not the "Station ref" box: the work area routes the answer
    // by the reference it carries, and the box may name another station or none.
    requestStationLink();
    m_relay->requestDgIni(m_stationRef);
}

void StationWidget::cellChanged(int row, int column)
{
    Q_UNUSED(row)
    m_ui->tableWidget->resizeColumnToContents(column);
    // The whole table is compared again, so typing the old text back clears the mark.
    markUnsentEdits();
}

void StationWidget::resetTableView(QString type)
{
    QTableWidget *table = m_ui->tableWidget;
    // setItem() emits cellChanged. Without the blocker each filled cell would run the edit check
    // on a table that is only half filled.
    const QSignalBlocker blocker(table);
    // "All" starts from an empty grid; other types keep the grid and replace the cells of known
    // rows.
    if (type.contains(QLatin1String("All"))) {
        table->clear();
        table->setColumnCount(columnCount);
        QStringList headers;
        for (const char *header : columnHeaders)
            headers.append(tr(header));
        table->setHorizontalHeaderLabels(headers);
        table->setRowCount(rowCount);
    }
    // Sorting must stay off: table row r stands for DG r + 1 here, in readRow() and in
    // applyButton(), and a sorted table would assign texts to the wrong sub-station.
    table->setSortingEnabled(false);
    for (int row = 0; row < rowCount; ++row) {
        table->setRowHeight(row, konfex::dialogstyle::tableRowHeight);
        // m_rows counts from 1, so row 0 shows entry 1 as "DG1". A row without an entry keeps its
        // cells.
        const auto entry = m_rows.constFind(row + 1);
        if (entry == m_rows.constEnd())
            continue;
        auto *key = new QTableWidgetItem(QStringLiteral("DG%1").arg(row + 1));
        // Without flags the key can be neither edited nor selected.
        key->setFlags(Qt::NoItemFlags);
        table->setItem(row, keyColumn, key);
        for (int field = 0; field < SubStationRow::FieldCount; ++field)
            table->setItem(row, field + 1, new QTableWidgetItem(entry->text(field)));
    }
    for (int column = 0; column < columnCount; ++column)
        table->resizeColumnToContents(column);
    QHeaderView *header = table->horizontalHeader();
    // The first mode fits the columns to their contents; switching to Interactive afterwards lets
    // the user drag them.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    if (maySave())
        m_ui->enrollButton->setEnabled(true);
    table->setSortingEnabled(false);
}

void StationWidget::responseDgIni(qint16 iCompressie, QByteArray iniData)
{
    bool unpacked = true;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(iCompressie, iniData, wire::defaultUncompressLimit, &unpacked));
    // An answer that cannot be unpacked, or is empty, leaves the table and the stored rows as they
    // were.
    if (!unpacked || text.isEmpty())
        return;
    const QStringList pieces = text.split(rowSeparator);
    // The position in the answer is the key. In "a;;c" the third piece belongs to DG3, and the
    // empty second piece still makes an entry for DG2.
    for (int index = 0; index < pieces.size(); ++index)
        m_rows[index + 1].assignTexts(SubStationRow::fromText(pieces.at(index)));
    // The cells are rewritten from m_rows, so the unsent mark has to be worked out again
    // afterwards.
    resetTableView(QStringLiteral("Update"));
    markUnsentEdits();
}

// Starts from the stored row and takes over only cells that differ. A stored " Pump " left alone
// keeps its blanks, while a typed " Pump 2 " becomes "Pump 2". A row the server never sent starts
// from a default row.
SubStationRow StationWidget::readRow(int row) const
{
    SubStationRow texts = m_rows.value(row + 1);
    for (int field = 0; field < SubStationRow::FieldCount; ++field) {
        const QTableWidgetItem *item = m_ui->tableWidget->item(row, field + 1);
        const QString cell = item ? item->text() : QString();
        // A stored text nobody changed is the server's own, blanks and all.
        if (cell != texts.text(field))
            texts.setText(field, cell.trimmed());
    }
    return texts;
}

// Compares the way applyButton() does, so the mark and the question before a reload agree with
// what would be sent.
bool StationWidget::hasUnsavedRows() const
{
    for (int row = 0; row < rowCount; ++row) {
        if (readRow(row) != m_rows.value(row + 1))
            return true;
    }
    return false;
}

void StationWidget::markUnsentEdits()
{
    // The work area's unsent-edits mark (shell/unsentedits.h): it keeps the window open for a
    // fetch and asks before a log-off drops the edits.
    setProperty("unsentEdits", hasUnsavedRows());
}

// Sends all changed rows in one request or none of them. One refused row holds back the others,
// and the table keeps what was typed.
void StationWidget::applyButton()
{
    if (!maySave())
        return;
    QStringList entries;
    QStringList problems;
    QMap<int, SubStationRow> changed;
    for (int row = 0; row < rowCount; ++row) {
        const SubStationRow texts = readRow(row);
        const int key = row + 1;
        const QString picture = texts.text(SubStationRow::PictureName);
        // This test comes before the comparison with the stored row, so it covers unchanged rows
        // too, and the first name that is too long ends the save.
        if (!pictureNameFits(picture)) {
            const int longest =
                picture.contains(QLatin1Char('.')) ? longestPictureFileName : longestPictureName;
            QMyMessageBox::critical(
                this, tr("Error"),
                tr("Picture name is too long. Items not saved\n%1")
                    .arg(fieldcheck::refusal(
                        QStringLiteral("DG%1 %2").arg(key).arg(
                            subStationRules().at(SubStationRow::PictureName).field),
                        tr("it may hold at most %1 characters").arg(longest))),
                QMessageBox::Ok);
            return;
        }
        // A row the server has not sent yet is a new sub-station: what is typed in it is sent,
        // not dropped without a word.
        const SubStationRow stored = m_rows.value(key);
        if (texts == stored)
            continue;
        // Problems are gathered over all rows, so the user sees them together instead of one per
        // attempt.
        problems += typedProblems(key, texts, stored);
        // An entry is the key, a bar and the row's texts. With DG1 and DG3 changed the request
        // reads "1|...;3|...", which is why each entry needs its key.
        entries.append(QString::number(key) + QLatin1Char('|') + texts.toText());
        changed.insert(key, texts);
    }
    if (!problems.isEmpty()) {
        QMyMessageBox::critical(this, tr("Error"),
                                tr("Items not saved.\n%1").arg(problems.join(QLatin1Char('\n'))),
                                QMessageBox::Ok);
        return;
    }
    if (entries.isEmpty() || !m_relay)
        return;
    // The answer brings only a status, so the sent rows are kept for responseSaveDgIni(). They are
    // set before the request goes out, and edits typed later are not among them.
    m_sentRows = changed;
    m_relay->saveDgIni(entries.join(rowSeparator), m_stationRef);
}

// The rules are built once, on first use, with the headings in the language set at that time.
const QVector<fieldcheck::Rule> &StationWidget::subStationRules()
{
    static const QVector<fieldcheck::Rule> rules = [] {
        constexpr int longestText = 255;
        constexpr double highestLatitude = 90;
        constexpr double highestLongitude = 180;
        const auto header = [](int field) { return tr(columnHeaders[field + 1]); };
        QVector<fieldcheck::Rule> table(SubStationRow::FieldCount);
        // Every field starts with the general text rule; the lines below then tighten or replace
        // it for three of them.
        for (int field = 0; field < SubStationRow::FieldCount; ++field)
            table[field] = fieldcheck::Rule::text(header(field), longestText);
        // This is the longer of the two limits. The shorter one, for names without a point, is
        // kept by pictureNameFits() in applyButton().
        table[SubStationRow::PictureName].longest = longestPictureFileName;
        for (const auto &[field, highest] :
             {std::pair(int(SubStationRow::Latitude), highestLatitude),
              std::pair(int(SubStationRow::Longitude), highestLongitude)}) {
            // Latitude must lie within -90 to 90 and longitude within -180 to 180; this rule
            // replaces the text rule completely.
            table[field] = fieldcheck::Rule::decimal(header(field), -highest, highest, false);
        }
        return table;
    }();
    return rules;
}

QStringList StationWidget::typedProblems(int key, const SubStationRow &texts,
                                         const SubStationRow &stored) const
{
    QStringList problems;
    // Only what was typed: a value the server sent is its own.
    for (int field = 0; field < SubStationRow::FieldCount; ++field) {
        const QString &text = texts.text(field);
        if (text == stored.text(field))
            continue;
        const fieldcheck::Rule &rule = subStationRules().at(field);
        const QString problem = fieldcheck::problem(rule, text);
        // The message names the cell by key and heading, such as "DG3 LATITUDE", so it can be
        // found in the table.
        if (!problem.isEmpty())
            problems.append(
                fieldcheck::refusal(QStringLiteral("DG%1 %2").arg(key).arg(rule.field), problem));
    }
    return problems;
}

void StationWidget::responseSaveDgIni(qint16 iStatus)
{
    // After a failed save m_rows stays unchanged, so the rows still count as unsent and the next
    // apply sends them again.
    if (iStatus >= 1) {
        // The server now holds what was sent; the next apply sends only newer edits.
        for (auto it = m_sentRows.cbegin(); it != m_sentRows.cend(); ++it)
            m_rows[it.key()].assignTexts(it.value());
        markUnsentEdits();
    }
    // Dropped after a failure too, so that a later answer cannot confirm rows that were not
    // stored.
    m_sentRows.clear();
    showStatus(iStatus, tr("Settings saved successfully"), {-2});
}

// A status of 1 or more is success and -1 a data error; the caller lists the codes that mean a
// file error. Thus -3 is a file error for the station link but a general error for the
// sub-stations, as is 0 for both.
void StationWidget::showStatus(qint16 status, const QString &success,
                               std::initializer_list<qint16> fileErrors)
{
    if (status >= 1) {
        QMyMessageBox::information(this, tr("Konfex"), success, QMessageBox::Ok);
        return;
    }
    QString text = tr("General error while saving settings");
    if (status == -1)
        text = tr("Data error");
    else if (std::find(fileErrors.begin(), fileErrors.end(), status) != fileErrors.end())
        text = tr("File error");
    QMyMessageBox::critical(this, tr("Konfex"), text, QMessageBox::Ok);
}

// ---- Station links -------------------------------------------------------------------------

void StationWidget::requestStationLink()
{
    // The receiver number goes with the request beside the station number, in the same way as when
    // the link is saved.
    if (m_relay)
        m_relay->requestStationLink(m_widgetRef, stationNumber(m_stationRef));
}

void StationWidget::clearLinkBoxes()
{
    for (QLineEdit *box :
         {m_ui->lePumpedFromRefs, m_ui->lePumpedFrom, m_ui->lePumpsToRefs, m_ui->lePumpsToText})
        box->clear();
}

void StationWidget::responseStationLink(qint16 iCompressie, QByteArray baDesc)
{
    // Emptied before anything can fail: with the boxes cleared too, both sides agree and
    // linkEdits() finds no edits after a bad answer.
    m_link = StationLinkDescription();
    if (baDesc.isEmpty() || !m_dataStore) {
        clearLinkBoxes();
        return;
    }
    bool unpacked = true;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(iCompressie, baDesc, wire::defaultUncompressLimit, &unpacked));
    if (!unpacked || text.isEmpty()) {
        clearLinkBoxes();
        return;
    }
    m_link = StationLinkDescription::read(text);
    // A list without a free text empties its box: a text the server no longer holds would
    // otherwise go back with the next save.
    m_ui->lePumpedFromRefs->setText(m_link.pumpedFrom().references);
    m_ui->lePumpedFrom->setText(m_link.pumpedFrom().freeText.value_or(QString()));
    m_ui->lePumpsToRefs->setText(m_link.pumpsTo().references);
    m_ui->lePumpsToText->setText(m_link.pumpsTo().freeText.value_or(QString()));
}

// Finds what the user changed since the last answer by comparing the boxes with m_link. The
// fallback to an empty text must match the one in responseStationLink(), or an untouched box would
// count as edited.
StationLinkDescription::Edits StationWidget::linkEdits() const
{
    const auto edited = [](const QLineEdit *box, const QString &shown) {
        // No value means untouched, while a box the user emptied gives a value that is empty. With
        // "5,7" shown, typing "5,7,9" gives "5,7,9".
        return box->text() == shown ? std::nullopt : std::optional<QString>(box->text());
    };
    StationLinkDescription::Edits edits;
    edits.pumpsToReferences = edited(m_ui->lePumpsToRefs, m_link.pumpsTo().references);
    edits.pumpsToText = edited(m_ui->lePumpsToText, m_link.pumpsTo().freeText.value_or(QString()));
    edits.pumpedFromText =
        edited(m_ui->lePumpedFrom, m_link.pumpedFrom().freeText.value_or(QString()));
    return edits;
}

QStringList StationWidget::linkProblems(const StationLinkDescription::Edits &edits) const
{
    QStringList problems;
    // Separators, line breaks and characters outside Latin-1 would split or garble the
    // description, which has no escape.
    const std::pair<const std::optional<QString> *, QString> texts[] = {
        {&edits.pumpsToText, tr("Pumps to, free text")},
        {&edits.pumpedFromText, tr("Pumped From, free text")}};
    for (const auto &[typed, field] : texts) {
        // A text nobody edited is not tested, so one that came from the server does not block the
        // save.
        if (!*typed)
            continue;
        const QString problem = fieldcheck::textProblem(typed->value().trimmed());
        if (!problem.isEmpty())
            problems.append(fieldcheck::refusal(field, problem));
    }
    return problems;
}

// The tests run before anything is sent or remembered: references first, then the free texts, and
// last the finished description. Each failure shows its own message and leaves the boxes as typed.
void StationWidget::saveStationLink()
{
    if (!m_relay || !maySave())
        return;
    const StationLinkDescription::Edits edits = linkEdits();
    // Untouched references become an empty text here and pass. The bar and the semicolon are
    // refused because they separate parts of the texts exchanged with the server.
    const QString references = edits.pumpsToReferences.value_or(QString());
    if (references.contains(QLatin1Char('|')) || references.contains(rowSeparator)) {
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("Station references are numbers separated by commas."),
                                QMessageBox::Ok);
        return;
    }
    const QStringList problems = linkProblems(edits);
    if (!problems.isEmpty()) {
        QMyMessageBox::critical(
            this, tr("Konfex"),
            tr("Station link not saved.\n%1").arg(problems.join(QLatin1Char('\n'))),
            QMessageBox::Ok);
        return;
    }
    // Only the edits are handed over, on top of the description last read into m_link.
    const QString description = m_link.written(m_stationRef, edits);
    // The whole description is tested, not just the edits. Latin-1 ends at 255, so "é" (233)
    // passes and "€" (8364) is refused.
    const bool representable = std::all_of(description.cbegin(), description.cend(), [](QChar c) {
        return c.unicode() <= std::numeric_limits<quint8>::max();
    });
    if (!representable) {
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("The station link holds characters the server cannot store."),
                                QMessageBox::Ok);
        return;
    }
    // Kept because the answer returns only a status, not the text that was stored.
    m_sentLink = description;
    m_relay->saveStationLink(m_widgetRef, stationNumber(m_stationRef), description);
}

void StationWidget::responseSaveStationLink(quint16 iLokRef, qint16 iStatus)
{
    Q_UNUSED(iLokRef)
    // The server now holds what was sent: the next save starts from it.
    if (iStatus >= 1 && !m_sentLink.isNull())
        m_link = StationLinkDescription::read(m_sentLink);
    // clear() makes the string null again, which is how the test above knows that no save is
    // waiting for its answer. After a failure m_link stays the old one, so the edits are found
    // again at the next save.
    m_sentLink.clear();
    showStatus(iStatus, tr("Station link settings saved successfully"), {-2, -3});
}
