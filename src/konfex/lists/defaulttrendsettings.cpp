// Copyright (c) Vistrel developers
#include "lists/defaulttrendsettings.h"

#include "lists/dialogstyle.h"
#include "lists/listicons.h"
#include "lists/trend.h"
#include "lists/listseparators.h"
#include "lists/trendlistexchange.h"
#include "ui_defaulttrendsettings.h"

#include "core/fieldcheck.h"
#include "net/requestrelay.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"

#include <QListWidgetItem>

namespace konfex {

namespace {
// The sixteen trends' colours until the server says otherwise (red, green, blue).
constexpr int defaultTrendColors[DefaultTrendSettings::trendCount][3] = {
    {255, 0, 0},   {0, 255, 0},    {0, 0, 255},     {255, 0, 255},  {255, 255, 0},  {0, 255, 255},
    {0, 0, 0},     {255, 255, 255}, {32, 64, 128},   {149, 115, 13}, {200, 180, 250},
    {85, 255, 0},  {175, 129, 78},  {255, 170, 255}, {235, 135, 14}, {85, 0, 0}};

QString trendKey(int nr)
{
    return QString::number(nr);
}
} // namespace

DefaultTrendSettings::DefaultTrendSettings(RequestRelay *relay, QWidget *parent)
    : TrendListDialog(relay, parent)
    , m_ui(std::make_unique<Ui::DefaultTrendSettings>())
{
    initListIcons();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/trendsettings")));
    setStyleSheet(dialogstyle::flatIndicators());
    const QIcon icon(QStringLiteral(":/defaulttrendsettings"));
    for (int nr = 1; nr <= trendCount; ++nr) {
        auto *item = new QListWidgetItem(icon, tr("Trend ") + QString::number(nr), m_ui->lwTrends);
        item->setData(Qt::UserRole, nr);
        auto *trend = new Trend;
        trend->setNr(nr);
        const int *rgb = defaultTrendColors[nr - 1];
        trend->setColor(QColor(rgb[0], rgb[1], rgb[2]));
        m_trends.insert(trendKey(nr), trend);
    }
    for (QLineEdit *edit : {m_ui->leMetaTag, m_ui->leMinimum, m_ui->leMaximum})
        listseparators::refuse(edit, QStringLiteral(";|"), m_ui->lblError);
    showColor(QColor());
    connect(m_ui->pbColor, &QPushButton::clicked, this, &DefaultTrendSettings::colorButtonClicked);
    connect(m_ui->pbApply, &QPushButton::clicked, this, &DefaultTrendSettings::applyButton);
    connect(m_ui->lwTrends, &QListWidget::currentItemChanged, this,
            &DefaultTrendSettings::currentItemChanged);
    askForList(m_ui->pbApply, m_ui->pbCancel, &RequestRelay::requestDefaultTrends);
    // Return applies, not the colour button; the list of trends comes first.
    dialogkeys::setUp(this, m_ui->pbApply, m_ui->lwTrends);
}

DefaultTrendSettings::~DefaultTrendSettings()
{
    qDeleteAll(m_trends);
}

const Trend *DefaultTrendSettings::trend(int nr) const
{
    return m_trends.value(trendKey(nr));
}

void DefaultTrendSettings::storeForm(Trend &trend) const
{
    trend.setMetaTag(m_ui->leMetaTag->text());
    trend.digital = m_ui->cbDigital->isChecked();
    trend.setAutoNominal(m_ui->cbAutoNominal->isChecked());
    // Typed numbers are kept as their check reads them, without the blanks around them; a
    // stored bound nobody touched stays as the server holds it.
    trend.setMinMax(fieldcheck::keptText(fieldRules().at(MinimumRule), m_ui->leMinimum->text(),
                                         trend.minimum()),
                    fieldcheck::keptText(fieldRules().at(MaximumRule), m_ui->leMaximum->text(),
                                         trend.maximum()));
    // The box shows at most six decimals: more stored stay until the user picks a number.
    if (m_ui->spDecimals->value() != trend.decimals())
        trend.setDecimals(m_ui->spDecimals->value());
    // Both sides stored show as the left one; they stay so until the user picks a side.
    const bool shownLeft = trend.showLeft;
    const bool shownRight = !shownLeft && trend.showRight;
    if (m_ui->rbLeft->isChecked() != shownLeft || m_ui->rbRight->isChecked() != shownRight) {
        trend.showLeft = m_ui->rbLeft->isChecked();
        trend.showRight = !trend.showLeft && m_ui->rbRight->isChecked();
    }
    // The button shows black for an unset colour, and what it shows is what is kept.
    trend.setColor(m_shownColor.isValid() ? m_shownColor : QColor(Qt::black));
}

void DefaultTrendSettings::showColor(const QColor &color)
{
    m_shownColor = color;
    const QColor drawn = color.isValid() ? color : QColor(Qt::black);
    m_ui->pbColor->setStyleSheet(QStringLiteral("* { background-color: rgb(%1,%2,%3) }")
                                     .arg(drawn.red())
                                     .arg(drawn.green())
                                     .arg(drawn.blue()));
}

void DefaultTrendSettings::showTrend(const Trend *trend)
{
    // Whole, though typing holds the fields to less: storing the form back must not cut them.
    storedfield::fill(m_ui->leMetaTag, trend ? trend->metaTag() : QString());
    m_ui->cbDigital->setChecked(trend && trend->digital);
    m_ui->cbAutoNominal->setChecked(trend && trend->autoNominal());
    storedfield::fill(m_ui->leMinimum, trend ? trend->minimum() : QString());
    storedfield::fill(m_ui->leMaximum, trend ? trend->maximum() : QString());
    m_ui->spDecimals->setValue(trend ? trend->decimals() : 0);
    if (trend && trend->showLeft)
        m_ui->rbLeft->setChecked(true);
    else if (trend && trend->showRight)
        m_ui->rbRight->setChecked(true);
    else
        m_ui->rbNone->setChecked(true);
    showColor(trend ? trend->color() : QColor());
}

void DefaultTrendSettings::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (previous) {
        if (Trend *trend = m_trends.value(previous->data(Qt::UserRole).toString()))
            storeForm(*trend);
    }
    showTrend(current ? m_trends.value(current->data(Qt::UserRole).toString()) : nullptr);
}

void DefaultTrendSettings::responseDefaultTrends(qint16 iCompressie, QByteArray baData)
{
    QString text;
    if (!readList(iCompressie, baData, &text))
        return;
    if (text.isEmpty())
        return;
    m_receivedRecords = text.split(QLatin1Char('|'));
    for (const QString &part : qAsConst(m_receivedRecords)) {
        Trend received;
        received.fromString(part);
        Trend *trend = received.nr() > 0 ? m_trends.value(trendKey(received.nr())) : nullptr;
        if (!trend)
            continue;
        // Whole, the trend and station references included: the dialog shows neither, and a
        // save must not write them back empty.
        *trend = received;
        m_received.insert(trend->nr(), {trend->metaTag(), trend->minimum(), trend->maximum()});
    }
    if (m_ui->lwTrends->count() == 0)
        return;
    QListWidgetItem *first = m_ui->lwTrends->item(0);
    currentItemChanged(first, nullptr);
    // Showing the first trend must not store the form into the item that was current.
    const QSignalBlocker blocker(m_ui->lwTrends);
    m_ui->lwTrends->setCurrentItem(first);
}

QString DefaultTrendSettings::saveText() const
{
    const QChar fieldSeparator = QLatin1Char(';');
    // The record of a number that the answer held last: an earlier one it overrode, and one
    // whose number is no trend of the dialog's, go back as they came.
    QMap<int, int> lastRecord;
    for (int index = 0; index < m_receivedRecords.size(); ++index) {
        Trend received;
        received.fromString(m_receivedRecords.at(index));
        if (m_trends.contains(trendKey(received.nr())))
            lastRecord.insert(received.nr(), index);
    }
    QStringList records;
    for (int index = 0; index < m_receivedRecords.size(); ++index) {
        const QString &record = m_receivedRecords.at(index);
        Trend received;
        received.fromString(record);
        const Trend *trend = m_trends.value(trendKey(received.nr()));
        if (!trend || lastRecord.value(received.nr()) != index ||
            trend->toString() == received.toString()) {
            records.append(record);
            continue;
        }
        if (trend->metaTag().isEmpty())
            continue;
        // Fields after the twelfth are the server's; they stay with the record.
        QStringList fields = record.split(fieldSeparator).mid(Trend::fieldCount);
        fields.prepend(trend->toString());
        records.append(fields.join(fieldSeparator));
    }
    for (const Trend *trend : m_trends) {
        if (!lastRecord.contains(trend->nr()) && !trend->metaTag().isEmpty())
            records.append(trend->toString());
    }
    return records.join(QLatin1Char('|'));
}

const QVector<fieldcheck::Rule> &DefaultTrendSettings::fieldRules()
{
    static const QVector<fieldcheck::Rule> rules = [] {
        // The trend windows scale with these; wider than any measured value.
        constexpr double widest = 1e12;
        // As long as the forms let it be typed.
        constexpr int longestMetaTag = 20;
        return QVector<fieldcheck::Rule>{
            fieldcheck::Rule::text(tr("Meta tag"), longestMetaTag),
            fieldcheck::Rule::decimal(tr("Minimum"), -widest, widest, false),
            fieldcheck::Rule::decimal(tr("Maximum"), -widest, widest, false)};
    }();
    return rules;
}

QString DefaultTrendSettings::typedProblem() const
{
    QStringList problems;
    const QLineEdit *const edits[] = {m_ui->leMetaTag, m_ui->leMinimum, m_ui->leMaximum};
    for (const Trend *trend : m_trends) {
        if (trend->metaTag().isEmpty())
            continue;
        const QString texts[] = {trend->metaTag(), trend->minimum(), trend->maximum()};
        const QStringList received = m_received.value(trend->nr());
        for (int field = 0; field < fieldRules().size(); ++field) {
            // What the server sent is its own: only what was changed is checked.
            if (field < received.size() && texts[field] == received.at(field))
                continue;
            const fieldcheck::Rule &rule = fieldRules().at(field);
            QString problem = fieldcheck::problem(rule, texts[field]);
            const int typed = storedfield::typingLimit(edits[field]);
            if (problem.isEmpty() && typed >= 0 && texts[field].size() > typed)
                problem = fieldcheck::textProblem(texts[field], QString(), typed);
            if (!problem.isEmpty())
                problems.append(fieldcheck::refusal(
                    tr("Trend %1, %2").arg(trend->nr()).arg(rule.field), problem));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

void DefaultTrendSettings::applyButton()
{
    if (!m_ui->pbApply->isEnabled())
        return;
    if (QListWidgetItem *current = m_ui->lwTrends->currentItem())
        currentItemChanged(current, current);
    const QString problem = typedProblem();
    if (!problem.isEmpty()) {
        m_ui->lblError->setText(tr("Nothing was saved.\n%1").arg(problem));
        m_ui->lblError->show();
        return;
    }
    sendList(saveText(), &RequestRelay::saveDefaultTrends,
             tr("There will be no default trends available after this.\n Are you sure?"));
}

void DefaultTrendSettings::responseSaveDefaultTrends(qint16 iStatus)
{
    trendlistexchange::showSaveStatus(this, iStatus);
}

void DefaultTrendSettings::colorButtonClicked()
{
    QColor start(Qt::red);
    if (QListWidgetItem *current = m_ui->lwTrends->currentItem()) {
        const Trend *trend = m_trends.value(current->data(Qt::UserRole).toString());
        if (trend && trend->color().isValid())
            start = trend->color();
    }
    const QColor picked = Prompter::instance().color(start, this, tr("Color"));
    if (picked.isValid())
        showColor(picked);
}

} // namespace konfex
