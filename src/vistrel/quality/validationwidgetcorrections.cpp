// Copyright (c) Vistrel developers
// The validation window's corrections: choosing, applying and enrolling them.
#include "quality/correctvaluewidget.h"
#include "quality/logging.h"
#include "quality/shortstampwriter.h"
#include "quality/validationsamplemodel.h"
#include "quality/validationwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/expressionengine.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_validationwidget.h"

#include <QItemSelectionModel>

#include <cmath>

namespace {

// Goes to the client with the corrections, which enRollClicked packs with qCompress at level -1,
// zlib's default.
constexpr qint16 correctionCompression = -1;
// The rows of settingsRules() that a Min or Max correction takes.
constexpr int minimumSetting = 1;
// Both positions count from 0 with the sample frequency first, so a new order in settingsRules()
// needs new numbers here.
constexpr int maximumSetting = 2;
// The formula sees the row's value as x: a number argument, never a text in the script.
const QString formulaPrologue = QStringLiteral("var x = @x;\n");

} // namespace

// Starts from the dialog's own rule for a typed value, so a limit is held to the same check as a
// manual correction; the field name is replaced so that a refusal names the settings field.
fieldcheck::Rule ValidationWidget::correctionLimitRule(const QString &field)
{
    fieldcheck::Rule rule = CorrectValueWidget::fieldRules().at(CorrectValueWidget::ValueField);
    rule.field = field;
    return rule;
}

// Cells selected in other columns are passed over, so the result can be empty; correctRows then
// returns without opening the dialog.
QList<int> ValidationWidget::selectedRows() const
{
    QList<int> rows;
    const QModelIndexList selected = m_ui->tableWidget->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index.column() == ValidationSampleModel::CorrectedColumn && !rows.contains(index.row()))
            rows << index.row();
    }
    return rows;
}

void ValidationWidget::clearSelection()
{
    m_ui->tableWidget->selectionModel()->clearSelection();
}

void ValidationWidget::showContextMenu(QPoint)
{
    correctRows(selectedRows());
}

// The double click replaces the selection, so a group selected earlier is not corrected along with
// this sample.
void ValidationWidget::itemDoubleClicked(const QModelIndex &index)
{
    // The row number is used on m_model, so an index of another model is turned away.
    if (!index.isValid() || index.model() != m_model ||
        index.column() != ValidationSampleModel::CorrectedColumn)
        return;
    QItemSelectionModel *selection = m_ui->tableWidget->selectionModel();
    selection->clearSelection();
    selection->select(index, QItemSelectionModel::Select);
    correctRows({index.row()});
}

// Opens the dialog with a preset, checks what was typed and hands the rows to applyCorrection or
// applyFormula. Until the check has passed no row is touched, so a cancelled or refused dialog
// leaves the table as it was.
void ValidationWidget::correctRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    ValidationSampleModel::Correction preset;
    // The first row with a corrected value fills the dialog. If no row has one, the last row's
    // correction stays in preset, so its operation and comment are still offered.
    for (const int row : rows) {
        preset = m_model->correction(row);
        if (!preset.value.isEmpty())
            break;
    }
    int mode = CorrectValueWidget::Manual;
    QString value = preset.value;
    const QString &operation = preset.operation;
    // The operation words are compared in their translated form, the form in which the switch
    // below stores them; the two places must use the same tr() texts.
    if (operation.isEmpty() || operation == tr("Manual")) {
        mode = CorrectValueWidget::Manual;
    } else if (operation == tr("Max")) {
        mode = CorrectValueWidget::Max;
        value.clear();
    } else if (operation == tr("Min")) {
        mode = CorrectValueWidget::Min;
        value.clear();
    } else if (operation == tr("None")) {
        mode = CorrectValueWidget::None;
        value.clear();
    } else {
        // applyFormula stores the formula itself as the operation, so a text that is none of the
        // known words is put back in the dialog as a formula.
        mode = CorrectValueWidget::Formula;
        value = operation;
    }
    CorrectValueWidget dialog(value, mode, preset.comment, this,
                              dbMemory ? &dbMemory->expressionEngine() : nullptr);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    QString text;
    // From here mode and text hold the operator's choice, no longer the preset.
    dialog.choice(mode, text);
    const QString comment = dialog.comment();
    // The dialog's fields, and the limit a Min or Max correction takes from the settings
    // fields where it was typed and not sent; the server's own limit stands as it came.
    QVector<fieldtable::Field> typed = dialog.typedFields();
    const QVector<fieldcheck::Rule> limits = settingsRules();
    if (mode == CorrectValueWidget::Min)
        typed.append({correctionLimitRule(limits.at(minimumSetting).field), m_ui->leMin});
    else if (mode == CorrectValueWidget::Max)
        typed.append({correctionLimitRule(limits.at(maximumSetting).field), m_ui->leMax});
    if (const QString refusal = fieldtable::refusal(typed); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Correct value"), refusal);
        return;
    }
    // An empty minimum or maximum field counts as 0, so a Min correction with no minimum set
    // writes 0.
    const auto limit = [](const QString &typed) {
        return typed.isEmpty() ? QStringLiteral("0") : fieldcheck::decimalText(typed);
    };
    switch (mode) {
    case CorrectValueWidget::Min:
        applyCorrection(rows, limit(m_ui->leMin->text()), tr("Min"), comment);
        break;
    case CorrectValueWidget::Max:
        applyCorrection(rows, limit(m_ui->leMax->text()), tr("Max"), comment);
        break;
    case CorrectValueWidget::Manual:
        // A manual correction with no value is taken as None, which removes the corrected value.
        if (!text.isEmpty()) {
            applyCorrection(rows, text, tr("Manual"), comment);
            break;
        }
        applyCorrection(rows, QString(), tr("None"), comment);
        break;
    case CorrectValueWidget::Formula:
        applyFormula(rows, text, comment);
        break;
    default:
        applyCorrection(rows, QString(), tr("None"), comment);
        break;
    }
}

// Writes one value, operation and comment to the given rows of the model. Nothing goes to the
// server here: the rows set as changed wait for enRollClicked.
void ValidationWidget::applyCorrection(const QList<int> &rows, const QString &value,
                                       const QString &operation, const QString &comment)
{
    QString newValue = value.trimmed();
    // An empty value stays empty and is not formatted, since it stands for no correction.
    if (!newValue.isEmpty())
        newValue = ValidationSampleModel::formatValue(newValue, decimals);
    const bool none = operation == tr("None");
    for (const int row : rows) {
        const ValidationSampleModel::Correction sent = m_model->serverCorrection(row);
        // None with a comment keeps the value the row shows, so that the comment has a value to go
        // with: a row showing 4.2 gets 4.2, None and the comment. Without a comment the value is
        // emptied.
        const QString written = none && !comment.isEmpty() ? m_model->shownValue(row) : newValue;
        ValidationSampleModel::Correction correction{written, QString(), operation, comment};
        // Compared with what the server holds, not with the last edit: typing the server's value
        // and comment again clears the mark, and the row gets the server's user and operation
        // back.
        const bool changed = value != sent.value || comment != sent.comment;
        if (changed) {
            correction.user = dbMemory ? dbMemory->user().name() : QString();
        } else {
            correction.user = sent.user;
            correction.operation = sent.operation;
        }
        m_model->setCorrection(row, correction, changed);
    }
    clearSelection();
}

// Computes a new value per row from the value it shows. A row whose formula fails is skipped and
// counted, while the others are still corrected.
void ValidationWidget::applyFormula(const QList<int> &rows, const QString &formula,
                                    const QString &comment)
{
    if (formula.isEmpty() || !dbMemory)
        return;
    ExpressionEngine &engine = dbMemory->expressionEngine();
    // Prepared once, as the script is the same for the rows; what differs is the argument for x.
    const auto prepared = engine.prepare(formulaPrologue + formula);
    int refused = 0;
    for (const int row : rows) {
        const QString shown = m_model->shownValue(row);
        const float x = shown.toFloat();
        // Nine significant digits are enough to tell any two floats apart, so x arrives as the
        // float that was read. A shown text that is no number reads as 0.
        const ExpressionEngine::Result result =
            engine.run(*prepared, {QString::number(double(x), 'g', 9)});
        bool number = false;
        const double value = result.text.toDouble(&number);
        // The result must be a finite number: a text, an infinity or a NaN, as from 0/0, leaves
        // the row alone.
        if (result.status != ExpressionEngine::Status::Done || !number || !std::isfinite(value)) {
            ++refused;
            continue;
        }
        const ValidationSampleModel::Correction sent = m_model->serverCorrection(row);
        ValidationSampleModel::Correction correction{
            ValidationSampleModel::formatValue(QString::number(value, 'g', 17), decimals),
            QString(), formula, comment};
        const bool changed = shown != sent.value;
        if (changed) {
            correction.user = dbMemory->user().name();
        } else {
            correction.user = sent.user;
            correction.operation = sent.operation;
        }
        m_model->setCorrection(row, correction, changed);
    }
    clearSelection();
    // Reported after the loop, so the operator gets one message with the count rather than one for
    // each row.
    if (refused > 0) {
        qCDebug(lcQualityValidation) << "formula gave no number for" << refused << "rows";
        QMyMessageBox::warning(
            this, tr("Correct value"),
            tr("The formula gives no number for %n sample(s); they were left unchanged.", "",
               refused));
    }
}

// Sends the changed rows as one text: a head of station, object, user id and current time, parted
// by "|", then for each row ";" with stamp, value, operation and, if there is one, the comment.
// The rows stay marked here; responseUpdateCorrectionData handles the answer.
void ValidationWidget::enRollClicked()
{
    TcpClient *client = m_registration.client();
    if (!dbMemory)
        return;
    const QString stationKey = currentStationKey();
    const QString trendRef = currentTrendRef();
    // Without a station and an object the head could not say what the corrections belong to.
    if (stationKey.isEmpty() || trendRef.isEmpty())
        return;
    QByteArray payload =
        QStringLiteral("%1|%2|%3|%4")
            .arg(stationKey, trendRef, QString::number(dbMemory->userId()),
                 Clock::instance().now().toString(QStringLiteral("yyyyMMddHHmmss")))
            .toLatin1();
    ShortStampWriter stamps;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->isChanged(row))
            continue;
        const ValidationSampleModel::Correction correction = m_model->correction(row);
        // A comment without a value goes out with the value shown. With both empty the value part
        // stays empty, as in "stamp||None".
        const QString value = correction.value.isEmpty() && !correction.comment.isEmpty()
                                  ? m_model->shownValue(row)
                                  : correction.value;
        const QDateTime stamp = m_model->stamp(row);
        // A row without a valid time cannot be named in the payload and is left out.
        if (!stamp.isValid())
            continue;
        const QString operation =
            correction.operation.isEmpty() ? tr("Manual") : correction.operation;
        payload += ';' + stamps.write(stamp) + '|' + value.toLatin1() + '|' + operation.toLatin1();
        if (!correction.comment.isEmpty())
            payload += '|' + correction.comment.toLatin1();
    }
    if (client)
        client->requestUpdateCorrectionData(m_registration.widgetRef(), correctionCompression,
                                            qCompress(payload, -1));
}

void ValidationWidget::responseUpdateCorrectionData(QString statusText, qint16 iStatus)
{
    // A negative status is a refusal: the table keeps its corrections, so they can be sent again.
    // Zero and above count as done.
    if (iStatus < 0) {
        showStatus(tr("Corrections"), statusText, iStatus);
        return;
    }
    // The corrections went out: the samples come back with them, nothing to ask.
    lastTrendRef.clear();
    requestSamples();
}
