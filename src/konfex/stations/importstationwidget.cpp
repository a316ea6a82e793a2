// Copyright (c) Vistrel developers
#include "stations/importstationwidget.h"

#include "ui_importstationwidget.h"

#include "data/dbmemory.h"
#include "lists/dialogstyle.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QDir>

namespace konfex {

namespace {
// Lets the user choose one archive, a target position and the parts to take, and checks that
// choice. The position list is filled once, on construction; after that each change of position
// sets which parts are ticked or locked, and the import button accepts the dialog only when path,
// position and parts pass. The caller then reads the result from the live widgets, so it must do
// so before the dialog is destroyed. The position count and the archive test also serve the dialog
// that imports several stations.
constexpr int leastPositionCount = 999;
constexpr int positionDigits = 3;

// Separate bits, so that parts can be combined. The import of several stations derives the same
// values from its column order, so the two must change together.
enum ImportPart : quint16 {
    ConfigurationPart = 1,
    ActualDataPart = 2,
    HistoricalDataPart = 4,
    TemplatePart = 8,
};

QString positionLabel(int position)
{
    return QStringLiteral("%1").arg(position, positionDigits, 10, QLatin1Char('0'));
}

// Text that is not a number gives 0, and leading zeros disappear: " 0012" becomes 12.
int wholeNumber(const QString &text)
{
    return text.trimmed().toInt();
}
} // namespace

// Compares the first four bytes only. Empty or shorter input gives false, and so does a zip
// archive without entries, which begins with another signature; damage further on is not noticed.
bool isBackupArchive(const QByteArray &bytes)
{
    // The signature of a zip archive's first local entry.
    static const QByteArray entrySignature("PK\x03\x04", 4);
    return bytes.startsWith(entrySignature);
}

ImportStationWidget::ImportStationWidget(const DBMemory *store, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ImportStationWidget>())
    , m_store(store)
{
    m_ui->setupUi(this);
    // A thousand positions: a scrolling list of twenty rather than one as tall as the screen.
    setStyleSheet(dialogstyle::flatIndicators() +
                  QStringLiteral(" QComboBox { combobox-popup: 0; }"));
    // Filled before the combo's signal is connected, so adding the items does not run
    // stationChanged.
    fillPositions();
    m_ui->leImport->setEnabled(false);
    // The user can never change this box; stationChanged alone ticks and clears it, according to
    // the position.
    m_ui->cbConfiguration->setEnabled(false);
    for (QCheckBox *box :
         {m_ui->cbConfiguration, m_ui->cbActualData, m_ui->cbHistoricalData, m_ui->cbTemplate})
        box->setChecked(true);
    connect(m_ui->pbBrowse, &QPushButton::clicked, this, &ImportStationWidget::browse_clicked);
    connect(m_ui->pbImport, &QPushButton::clicked, this, &ImportStationWidget::ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &ImportStationWidget::cancel_clicked);
    connect(m_ui->cbImportInto, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ImportStationWidget::stationChanged);
    dialogkeys::setUp(this, m_ui->pbImport);
}

ImportStationWidget::~ImportStationWidget() = default;

int ImportStationWidget::positionCount(quint16 userMaxStation)
{
    // The lower bound is applied first, then the upper: 0 gives 999, 1500 stays 1500 and 40000
    // becomes 32767.
    return qMin(qMax(leastPositionCount, int(userMaxStation)), highestPosition);
}

void ImportStationWidget::fillPositions()
{
    QComboBox *combo = m_ui->cbImportInto;
    combo->clear();
    const int count = positionCount(m_store ? m_store->user().maxStation() : 0);
    QVector<QPair<QString, int>> entries;
    entries.reserve(count + 1);
    // The blank entry carries position 0, which ok_clicked refuses, so a position has to be chosen
    // deliberately.
    entries.append({QString(), 0});
    for (int position = 1; position <= count; ++position) {
        if (m_store && m_store->knowsStation(position)) {
            const KnownStation record = m_store->knownStation(position);
            entries.append({QStringLiteral("[%1] - %2 %3")
                                .arg(positionLabel(position))
                                .arg(wholeNumber(record.shownNumber()))
                                .arg(record.name()),
                            position});
        } else {
            entries.append(
                {QStringLiteral("[%1] - ").arg(positionLabel(position)) + tr("Empty"), position});
        }
    }
    // Sorted as texts, as the combo sorts: four-digit positions fall among the three-digit ones.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         // Character order puts "[1000]" before "[100]", because "0" sorts before
                         // "]". The index in the combo therefore says nothing about the position,
                         // which is why each item carries its own as data.
                         return a.first < b.first;
                     });
    for (const auto &entry : qAsConst(entries))
        combo->addItem(entry.first, entry.second);
    // The empty text sorts before all others, so index 0 is the blank entry.
    combo->setCurrentIndex(0);
}

// Gives -1 when nothing is current and 0 for the blank entry; callers that need a real position
// must test for more than 0.
int ImportStationWidget::currentPosition() const
{
    const int index = m_ui->cbImportInto->currentIndex();
    return index < 0 ? -1 : m_ui->cbImportInto->itemData(index).toInt();
}

bool ImportStationWidget::selection(QString *fileName, int *position) const
{
    *fileName = m_ui->leImport->text().trimmed();
    // The path has been written by now, so on false the file name is set and the position
    // untouched. The blank entry counts as current and gives true with position 0.
    if (m_ui->cbImportInto->currentIndex() < 0)
        return false;
    *position = currentPosition();
    return true;
}

// A disabled box counts by its tick like the others, so the locked ones are included. With
// everything ticked a free position gives 15; an occupied one, without configuration, gives at
// most 14.
quint16 ImportStationWidget::importWhat() const
{
    quint16 parts = 0;
    if (m_ui->cbConfiguration->isChecked())
        parts |= ConfigurationPart;
    if (m_ui->cbActualData->isChecked())
        parts |= ActualDataPart;
    if (m_ui->cbHistoricalData->isChecked())
        parts |= HistoricalDataPart;
    if (m_ui->cbTemplate->isChecked())
        parts |= TemplatePart;
    return parts;
}

void ImportStationWidget::stationChanged(int index)
{
    // No current item and the blank entry both become 0 and are treated below as a free position.
    const int position = index < 0 ? 0 : m_ui->cbImportInto->itemData(index).toInt();
    if (position > 0 && m_store && m_store->knowsStation(position)) {
        // An occupied position keeps its configuration.
        m_ui->cbActualData->setEnabled(true);
        // Only the configuration is cleared. The ticks for actual data, historical data and
        // template stay as they were.
        m_ui->cbConfiguration->setChecked(false);
        return;
    }
    // A free position always takes the configuration with its actual data.
    m_ui->cbConfiguration->setChecked(true);
    m_ui->cbActualData->setChecked(true);
    m_ui->cbActualData->setEnabled(false);
}

void ImportStationWidget::browse_clicked()
{
    const QString shown = m_ui->leImport->text().trimmed();
    const QString start = shown.isEmpty() ? QString() : QDir::current().relativeFilePath(shown);
    const QString chosen = Prompter::instance().openFileName(this, tr("Backupfile to import"),
                                                             start, QStringLiteral("*.zip"));
    // A cancelled choice keeps the path chosen before.
    if (!chosen.isEmpty())
        m_ui->leImport->setText(chosen);
}

void ImportStationWidget::ok_clicked()
{
    const QString title = tr("Konfex");
    if (m_ui->leImport->text().trimmed().isEmpty()) {
        QMyMessageBox::critical(this, title, tr("Empty filename"), QMessageBox::Ok);
        return;
    }
    const int position = currentPosition();
    if (position <= 0) {
        QMyMessageBox::critical(this, title, tr("Select a position to import this backup into"),
                                QMessageBox::Ok);
        return;
    }
    // stationChanged locks two parts on for a free position, so it is an occupied one that can end
    // up with no box ticked.
    if (importWhat() == 0) {
        QMyMessageBox::critical(this, title, tr("Nothing to import"), QMessageBox::Ok);
        return;
    }
    // The store is asked again instead of relying on the list, which was built when the dialog was
    // made. No is the default button, so overwriting takes a deliberate Yes.
    if (m_store && m_store->knowsStation(position)) {
        const QString text = tr("Configuration and/or data for %1 will be overwritten.\n"
                                "Are you sure you want to do this?")
                                 .arg(m_store->knownStation(position).name());
        if (QMyMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    accept();
}

void ImportStationWidget::cancel_clicked()
{
    reject();
}

} // namespace konfex
