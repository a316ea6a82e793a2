// Copyright (c) Vistrel developers
#include "trend/gmtrendsettings.h"

#include "data/dbmemory.h"
#include "trend/colorstylesheet.h"
#include "trend/fixedvaluetrend.h"
#include "trend/textnumber.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/fieldtable.h"
#include "ui/qmymessagebox.h"
#include "ui_gmtrendsettings.h"

#include <QSignalBlocker>

namespace {

// Lets the user edit eight trends and two help lines of a graph and turns the pages back into
// curves. The constructor fills the choice lists, shows the given curves, stores each one's record
// in m_loaded and finally notes the state of every page as texts in m_shownStates. okClicked only
// checks the input and accepts; createTrends then compares each page with its noted state, returns
// untouched curves from their records and writes edits into the rest. Curve numbers tie it
// together: 1 to 8 are trend pages, 9 and 10 help lines.
constexpr int trendLines = 8;
constexpr int firstHelpLine = trendLines + 1;
constexpr int significantDigits = 6;
constexpr int valueDecimals = 2;
constexpr int descriptionField = 1;
constexpr int metaTagField = 6;
constexpr int fieldsOfATrend = 6; // more make a meta tag entry

// Trend 8 is grey: white would draw nothing on the white plot.
const QColor defaultColors[trendLines] = {
    QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255), QColor(255, 0, 255),
    QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 0, 0),   QColor(128, 128, 128)};

QString rangeText(float value)
{
    // Six digits can lose precision: 1234567 is shown as 1.23457e+06. createTrends therefore does
    // not read back a bound the user left alone.
    return QString::number(double(value), 'g', significantDigits);
}

QColor shownColor(const QColor &color)
{
    return color.isValid() ? color : QColor(Qt::black);
}

// The value of a meta tag item "description[value]": between the last "[" and the first "]"
// after it.
QString bracketedValue(const QString &text)
{
    const int open = text.lastIndexOf(QLatin1Char('['));
    // A "[" at the very start is refused too, since no description stands before it. In
    // "Pump[A][3.5]" the last bracket counts and gives "3.5".
    if (open <= 0)
        return QString();
    const int close = text.indexOf(QLatin1Char(']'), open + 1);
    // Covers both a missing "]", where close is -1, and an empty pair "[]".
    if (close <= open + 1)
        return QString();
    return text.mid(open + 1, close - open - 1);
}

// A scale bound or help-line value as typed: a decimal number, read in C's form or with a
// decimal comma, as operators type it in their own locale as often as in C's.
fieldcheck::Rule numberRule(const QString &field)
{
    constexpr double widest = fieldtable::widestValue;
    return fieldcheck::Rule::decimal(field, -widest, widest, false);
}

// What a typed number field keeps: the number its check read, so that "0,5" is 0.5 and never
// a 0 that nobody typed; an empty field is 0, as it always was.
float typedNumber(const QString &text)
{
    return float(fieldcheck::numberValue(numberRule(QString()), text).value_or(0.0));
}

bool holdsSeparator(const QString &text)
{
    return text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('|'));
}

} // namespace

GMTrendSettings::GMTrendSettings(const DBMemory *store, int station, const QList<Trend *> &current,
                                 int days, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GMTrendSettings>())
    , m_station(station)
{
    // The widgets exist only from here on; the page tables below copy their pointers.
    m_ui->setupUi(this);
    m_ui->tabWidget->setCurrentIndex(0);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->okButton, &QPushButton::clicked, this, &GMTrendSettings::okClicked);

    // The place in the list is the trend number minus one, and showCurve, pageState and
    // createTrends all count on it. Within a row the widgets must follow the order of the members.
    m_trends = {
        {m_ui->cbTrend1, m_ui->cbDigital1, m_ui->pbColor1, m_ui->cbShowYAxis1, m_ui->leMin1,
         m_ui->leMax1},
        {m_ui->cbTrend2, m_ui->cbDigital2, m_ui->pbColor2, m_ui->cbShowYAxis2, m_ui->leMin2,
         m_ui->leMax2},
        {m_ui->cbTrend3, m_ui->cbDigital3, m_ui->pbColor3, m_ui->cbShowYAxis3, m_ui->leMin3,
         m_ui->leMax3},
        {m_ui->cbTrend4, m_ui->cbDigital4, m_ui->pbColor4, m_ui->cbShowYAxis4, m_ui->leMin4,
         m_ui->leMax4},
        {m_ui->cbTrend5, m_ui->cbDigital5, m_ui->pbColor5, m_ui->cbShowYAxis5, m_ui->leMin5,
         m_ui->leMax5},
        {m_ui->cbTrend6, m_ui->cbDigital6, m_ui->pbColor6, m_ui->cbShowYAxis6, m_ui->leMin6,
         m_ui->leMax6},
        {m_ui->cbTrend7, m_ui->cbDigital7, m_ui->pbColor7, m_ui->cbShowYAxis7, m_ui->leMin7,
         m_ui->leMax7},
        {m_ui->cbTrend8, m_ui->cbDigital8, m_ui->pbColor8, m_ui->cbShowYAxis8, m_ui->leMin8,
         m_ui->leMax8},
    };
    // Entry 0 is curve number 9 and entry 1 is number 10; the slots ending in H1 and H2 use the
    // same two places.
    m_helpLines = {
        {m_ui->tab_5, m_ui->rbFreeValueH1, m_ui->leValueH1, m_ui->leDescriptionH1,
         m_ui->rbMetaTagH1, m_ui->cbValueH1, m_ui->pbColorH1, m_ui->rbRangeH1, m_ui->leMinH1,
         m_ui->leMaxH1, m_ui->rbFollowLineH1, m_ui->cbFollowLineH1},
        {m_ui->tab_6, m_ui->rbFreeValueH2, m_ui->leValueH2, m_ui->leDescriptionH2,
         m_ui->rbMetaTagH2, m_ui->cbValueH2, m_ui->pbColorH2, m_ui->rbRangeH2, m_ui->leMinH2,
         m_ui->leMaxH2, m_ui->rbFollowLineH2, m_ui->cbFollowLineH2},
    };

    QList<QPushButton *> colorButtons;
    for (int i = 0; i < m_trends.size(); ++i) {
        // The button's style sheet is where a page keeps its colour: it is read back from there,
        // and pageState compares it as text.
        m_trends[i].color->setStyleSheet(colorStyleSheet(defaultColors[i]));
        colorButtons.append(m_trends[i].color);
    }
    for (const HelpLinePage &page : qAsConst(m_helpLines)) {
        page.color->setStyleSheet(colorStyleSheet(Qt::black));
        colorButtons.append(page.color);
    }
    for (QPushButton *button : qAsConst(colorButtons))
        connect(button, &QPushButton::clicked, this,
                [this, button] { doChangeTrendColor(button); });

    // Must run before the curves are shown, because they are looked up in these lists, and before
    // the page states are noted, because those contain list positions.
    fillLists(store, station);

    connect(m_ui->rbFreeValueH1, &QRadioButton::clicked, this, &GMTrendSettings::FV1Clicked);
    connect(m_ui->rbMetaTagH1, &QRadioButton::clicked, this, &GMTrendSettings::MT1Clicked);
    connect(m_ui->rbFreeValueH2, &QRadioButton::clicked, this, &GMTrendSettings::FV2Clicked);
    connect(m_ui->rbMetaTagH2, &QRadioButton::clicked, this, &GMTrendSettings::MT2Clicked);

    // setChecked does not emit clicked, so the slots do not run here and the matching fields are
    // enabled or disabled by direct calls.
    for (HelpLinePage &page : m_helpLines) {
        page.freeValue->setChecked(true);
        chooseFreeValue(page, true);
        page.range->setChecked(true);
        chooseRange(page, true);
        // The blank first item makes the list index equal to the trend number, with 0 for no
        // trend.
        page.followLines->addItem(QString());
        for (int number = 1; number <= trendLines; ++number)
            page.followLines->addItem(QString::number(number));
        page.followLines->setCurrentIndex(0);
    }
    for (const TrendPage &page : qAsConst(m_trends))
        page.showYAxis->setChecked(false);
    connect(m_ui->rbRangeH2, &QRadioButton::clicked, this, &GMTrendSettings::RangeSelectedH2);
    connect(m_ui->rbFollowLineH2, &QRadioButton::clicked, this,
            &GMTrendSettings::FollowLineSelectedH2);
    // Connected after the list is filled: adding the first item moves the index from -1 to 0,
    // which would already run the slot and clear the range texts.
    connect(m_ui->cbFollowLineH2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GMTrendSettings::FollowLineChangedH2);
    connect(m_ui->rbRangeH1, &QRadioButton::clicked, this, &GMTrendSettings::RangeSelectedH1);
    connect(m_ui->rbFollowLineH1, &QRadioButton::clicked, this,
            &GMTrendSettings::FollowLineSelectedH1);
    connect(m_ui->cbFollowLineH1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GMTrendSettings::FollowLineChangedH1);

    for (const Trend *curve : current) {
        if (!curve)
            continue;
        showCurve(*curve);
        // The record is kept even if the page could not show the curve. The description is stored
        // beside it because toConfigString of a fixed-value line drops one that holds a separator.
        // If two curves share a number, the later one replaces the earlier.
        if (curve->nr >= 1 && curve->nr < firstHelpLine + m_helpLines.size())
            m_loaded.insert(curve->nr,
                            {curve->kind() == 1, curve->toConfigString(), curve->description()});
    }
    m_ui->sbDays->setValue(days);
    // Taken once all curves are shown. A help line's state includes the range of the trend it
    // follows, and that trend may come later in the list; noting it earlier would make an
    // untouched page look edited.
    for (int number = 1; number < firstHelpLine + m_helpLines.size(); ++number)
        m_shownStates.append(pageState(number));
    // Return means Ok, not the first colour button.
    dialogkeys::setUp(this, m_ui->okButton);
}

GMTrendSettings::~GMTrendSettings()
{
    closeChildMessageBoxes(this);
}

void GMTrendSettings::fillLists(const DBMemory *store, int station)
{
    // Without a store the lists stay empty, and curves are still kept through m_loaded.
    if (!store)
        return;
    const StationEntry entry =
        store->stations().value(DBMemory::stationKey(QString::number(station)));
    if (!entry.name().isEmpty()) {
        for (const TrendPage &page : qAsConst(m_trends)) {
            page.trend->setEditable(false);
            // The blank item lets the user clear a page: createTrends makes no curve for an empty
            // reference.
            page.trend->addItem(QString(), QString());
        }
        for (const QString &text : entry.secondList()) {
            const QStringList fields = text.split(QLatin1Char('|'));
            const QString reference = fields.value(0);
            const QString description = fields.value(descriptionField);
            // The number of fields decides where an entry goes: up to six make it a choice on
            // every trend page, seven or more a meta tag on the help-line pages. Seven is also the
            // least at which the value in field 6 exists.
            if (fields.size() <= fieldsOfATrend) {
                for (const TrendPage &page : qAsConst(m_trends))
                    page.trend->addItem(description, reference);
            } else {
                // The item text carries the value: "Level" and "3.5" become "Level[3.5]", and
                // helpLineCurve gets 3.5 back out of it. A change of this form must be made in
                // bracketedValue too.
                const QString shown =
                    description + QLatin1Char('[') + fields.value(metaTagField) + QLatin1Char(']');
                for (const HelpLinePage &page : qAsConst(m_helpLines))
                    page.values->addItem(shown, reference);
            }
        }
    }
    // Sorting keeps each list's current item.
    for (const TrendPage &page : qAsConst(m_trends))
        page.trend->model()->sort(0);
    for (const HelpLinePage &page : qAsConst(m_helpLines))
        page.values->model()->sort(0);
}

void GMTrendSettings::showCurve(const Trend &curve)
{
    if (curve.nr >= 1 && curve.nr <= trendLines) {
        const TrendPage &page = m_trends.at(curve.nr - 1);
        // The reference identifies the trend, not the shown description, which several entries may
        // share.
        const int index = page.trend->findData(curve.trendRef());
        if (index < 0)
            return; // not a trend of this station: the page keeps its defaults
        page.trend->setCurrentIndex(index);
        page.color->setStyleSheet(colorStyleSheet(shownColor(curve.color())));
        page.digital->setChecked(curve.digital);
        float min = 0.0F;
        float max = 0.0F;
        curve.getMinMax(min, max);
        page.min->setText(rangeText(min));
        page.max->setText(rangeText(max));
        page.showYAxis->setChecked(curve.showRight);
    } else if (curve.nr >= firstHelpLine && curve.nr < firstHelpLine + m_helpLines.size()) {
        showHelpLine(m_helpLines[curve.nr - firstHelpLine], curve);
    }
}

void GMTrendSettings::showHelpLine(HelpLinePage &page, const Trend &curve)
{
    // A curve of another class can also carry a help-line number; its value is then shown as 0.00.
    const auto *line = dynamic_cast<const FixedValueTrend *>(&curve);
    // The page shows two decimals, 12.3456 as 12.35. changedHelpLine keeps the full value as long
    // as the user leaves the value fields alone.
    page.value->setText(QString::number(double(line ? line->value() : 0.0F), 'f', valueDecimals));
    // The reference alone tells the two sorts apart: empty means a typed value, otherwise the line
    // belongs to a meta tag.
    if (curve.trendRef().isEmpty()) {
        page.freeValue->setChecked(true);
        chooseFreeValue(page, true);
        if (!curve.description().isEmpty())
            page.description->setText(curve.description());
    } else {
        page.metaTag->setChecked(true);
        chooseMetaTag(page, true);
        const int index = page.values->findData(curve.trendRef(), Qt::UserRole,
                                                Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A meta tag missing from the list leaves the current item in place. The curve is still
        // returned unchanged if the page is not edited.
        if (index >= 0)
            page.values->setCurrentIndex(index);
    }
    page.color->setStyleSheet(colorStyleSheet(shownColor(curve.color())));
    if (curve.followLine < 1) {
        page.range->setChecked(true);
        page.followLines->setCurrentIndex(0);
        float min = 0.0F;
        float max = 0.0F;
        curve.getMinMax(min, max);
        page.min->setText(rangeText(min));
        page.max->setText(rangeText(max));
        chooseRange(page, true);
    } else {
        page.followLine->setChecked(true);
        {
            // With its signal blocked the list does not start followLineChanged; the range texts
            // are fetched once, below.
            const QSignalBlocker blocker(page.followLines);
            page.followLines->setCurrentIndex(curve.followLine);
        }
        QString min;
        QString max;
        // These texts are a copy for display. pageState and helpLineCurve look at the followed
        // page again, so a later edit there still counts.
        trendMinMaxTexts(curve.followLine, min, max);
        page.min->setText(min);
        page.max->setText(max);
        chooseFollowLine(page, true);
    }
}

int GMTrendSettings::numberOfDays() const
{
    return m_ui->sbDays->value();
}

bool GMTrendSettings::trendMinMaxTexts(int index, QString &min, QString &max) const
{
    // Index 0, the blank item, and -1, no item, clear both texts rather than leave old ones
    // standing.
    if (index < 1 || index > m_trends.size()) {
        min.clear();
        max.clear();
        return false;
    }
    min = m_trends.at(index - 1).min->text();
    max = m_trends.at(index - 1).max->text();
    return true;
}

// What the user can change on a page, one text, to tell an untouched page from an edited one.
// A help line following a trend takes that page's range, so its state holds the range it takes.
QStringList GMTrendSettings::pageState(int number) const
{
    const auto on = [](bool checked) {
        return checked ? QStringLiteral("1") : QStringLiteral("0");
    };
    QStringList state;
    if (number >= 1 && number <= m_trends.size()) {
        const TrendPage &page = m_trends.at(number - 1);
        // The order is fixed: createTrends reads places 2 to 6 as digital, colour, Y axis, min and
        // max. Anything new belongs at the end or needs its enum changed as well.
        state << QString::number(page.trend->currentIndex()) << page.trend->currentText()
              << on(page.digital->isChecked()) << page.color->styleSheet()
              << on(page.showYAxis->isChecked()) << page.min->text() << page.max->text();
    } else if (number >= firstHelpLine && number < firstHelpLine + m_helpLines.size()) {
        const HelpLinePage &page = m_helpLines.at(number - firstHelpLine);
        QString min = page.min->text();
        QString max = page.max->text();
        if (page.followLine->isChecked() && page.followLines->currentIndex() > 0)
            trendMinMaxTexts(page.followLines->currentIndex(), min, max);
        // changedHelpLine names these places in its own enum. Everything from place 7 on, the
        // range button, counts there as part of the range, so another kind of field must not be
        // added behind it.
        state << on(page.freeValue->isChecked()) << page.value->text() << page.description->text()
              << on(page.metaTag->isChecked()) << QString::number(page.values->currentIndex())
              << page.values->currentText() << page.color->styleSheet()
              << on(page.range->isChecked()) << min << max << on(page.followLine->isChecked())
              << QString::number(page.followLines->currentIndex());
    }
    return state;
}

QList<bool> GMTrendSettings::changedFields(int number) const
{
    const QStringList now = pageState(number);
    // For a number without a noted state this is an empty list, and every field then counts as
    // changed.
    const QStringList shown = m_shownStates.value(number - 1);
    QList<bool> changed;
    for (int i = 0; i < now.size(); ++i)
        changed.append(i >= shown.size() || now.at(i) != shown.at(i));
    return changed;
}

bool GMTrendSettings::isEdited(int number) const
{
    // While no state is noted for the number, the page counts as edited, so its form is read and
    // not skipped.
    if (number < 1 || number > m_shownStates.size())
        return true;
    return pageState(number) != m_shownStates.at(number - 1);
}

std::unique_ptr<Trend> GMTrendSettings::loadedCurve(int number) const
{
    const auto found = m_loaded.constFind(number);
    if (found == m_loaded.cend())
        return nullptr;
    std::unique_ptr<Trend> curve;
    // The record layouts differ, so the class that wrote the record must also read it. Each call
    // builds a new curve that the caller owns and may alter; m_loaded stays as it was.
    if (found->fixedValue) {
        auto line = std::make_unique<FixedValueTrend>();
        line->fromFixedValueConfigString(found->record);
        curve = std::move(line);
    } else {
        curve = std::make_unique<Trend>();
        curve->fromConfigString(found->record);
    }
    // Puts back the description as it was given, also where the record had to leave it out.
    curve->setDescription(found->description);
    return curve;
}

// Trends come first and help lines after them, each in page order, and empty pages leave no gap
// entry. Nothing in the dialog changes, so it can be called again with the same result.
std::vector<std::unique_ptr<Trend>> GMTrendSettings::createTrends() const
{
    std::vector<std::unique_ptr<Trend>> curves;
    const QString station = QString::number(m_station);
    for (int i = 0; i < m_trends.size(); ++i) {
        // An untouched page gives back its curve whole: its range and automatic scale, and a
        // trend the station's list does not hold, which the page could not show.
        if (!isEdited(i + 1)) {
            if (auto kept = loadedCurve(i + 1))
                curves.push_back(std::move(kept));
            continue;
        }
        const TrendPage &page = m_trends.at(i);
        const QString reference = page.trend->currentData().toString();
        // An edited page with the blank item chosen drops its curve from the result.
        if (page.trend->currentIndex() < 0 || reference.isEmpty())
            continue;
        const float min = typedNumber(page.min->text());
        const float max = typedNumber(page.max->text());
        const QColor color = colorFromStyleSheet(page.color->styleSheet());
        auto curve = loadedCurve(i + 1);
        // Another trend on the page means a new curve; settings of the old one that the page does
        // not show are not carried over.
        if (curve && curve->kind() == 0 && curve->trendRef() == reference) {
            // The same trend: only what the user changed is written into its curve.
            enum { Digital = 2, Color, ShowYAxis, Min, Max };
            // The enum above gives the places of these fields in pageState's list; the two have to
            // change together.
            const QList<bool> changed = changedFields(i + 1);
            if (changed.at(Digital))
                curve->digital = page.digital->isChecked();
            if (changed.at(Color))
                curve->setColor(color);
            if (changed.at(ShowYAxis))
                curve->showRight = page.showYAxis->isChecked();
            // The bound that was not touched comes from the curve and not from its rounded text:
            // with a loaded max of 1234567, typing only a new min keeps 1234567 and not 1234570.
            if (changed.at(Min) || changed.at(Max)) {
                // A typed range is the scale the user wants: automatic scaling would ignore it.
                curve->setMinMax(changed.at(Min) ? min : curve->min,
                                 changed.at(Max) ? max : curve->max);
                curve->setAutoNominal(false);
            }
        } else {
            // A new curve starts without automatic scaling, so the range on the page is the one it
            // gets.
            curve = std::make_unique<Trend>(reference, station, i + 1, page.trend->currentText(),
                                            min, max, color, false, page.digital->isChecked(),
                                            QString());
            curve->showRight = page.showYAxis->isChecked();
        }
        curves.push_back(std::move(curve));
    }
    for (int i = 0; i < m_helpLines.size(); ++i) {
        if (!isEdited(firstHelpLine + i)) {
            // Unlike a trend page, an untouched page without a loaded curve goes on to the code
            // below; an empty free value then gives no line.
            if (auto kept = loadedCurve(firstHelpLine + i)) {
                curves.push_back(std::move(kept));
                continue;
            }
        }
        // A null result leaves the line out, which is also how emptying the value removes an
        // existing line.
        if (auto line = helpLineCurve(m_helpLines.at(i), firstHelpLine + i))
            curves.push_back(changedHelpLine(firstHelpLine + i, std::move(line)));
    }
    return curves;
}

// The line as the opener gave it, with only what the user changed taken from the form's `line`.
std::unique_ptr<Trend> GMTrendSettings::changedHelpLine(int number,
                                                        std::unique_ptr<Trend> line) const
{
    std::unique_ptr<Trend> kept = loadedCurve(number);
    // Merging needs a fixed-value line on both sides. This test is what makes the two static casts
    // below valid.
    if (!kept || kept->kind() != 1 || line->kind() != 1)
        return line;
    auto *merged = static_cast<FixedValueTrend *>(kept.get());
    const auto *typed = static_cast<const FixedValueTrend *>(line.get());
    enum { FreeValue, Value, Description, MetaTag, MetaTagIndex, MetaTagText, Color, Range };
    const QList<bool> changed = changedFields(number);
    // Value and meta tag are one choice: a change to any of these five fields replaces value and
    // reference together, so that a line cannot keep the value of one source with the reference of
    // another.
    const bool valueChanged = changed.at(FreeValue) || changed.at(Value) || changed.at(MetaTag) ||
                              changed.at(MetaTagIndex) || changed.at(MetaTagText);
    if (valueChanged) {
        merged->setValue(typed->value());
        // A typed value has an empty reference, so going from a meta tag to a free value also ends
        // the tie to the tag.
        merged->setTrendRef(typed->trendRef());
        if (!typed->lokRef().isEmpty())
            merged->setLokRef(typed->lokRef());
    }
    // A change of source takes the form's description as well, so the text of a typed value does
    // not stay on a meta tag line.
    if (valueChanged || changed.at(Description))
        merged->setDescription(typed->description());
    if (changed.at(Color))
        merged->setColor(typed->color());
    bool rangeChanged = false;
    for (int field = Range; field < changed.size(); ++field)
        rangeChanged = rangeChanged || changed.at(field);
    if (rangeChanged) {
        merged->setMinMax(typed->min, typed->max);
        merged->followLine = typed->followLine;
        merged->setAutoNominal(false);
    }
    return kept;
}

std::unique_ptr<Trend> GMTrendSettings::helpLineCurve(const HelpLinePage &page, int number) const
{
    QString min = page.min->text();
    QString max = page.max->text();
    const QColor color = colorFromStyleSheet(page.color->styleSheet());
    int follow = 0;
    if (page.followLine->isChecked()) {
        follow = page.followLines->currentIndex();
        // The followed page is read now, not the copy in the disabled fields, which may be older
        // than the last edit there.
        if (follow > 0)
            trendMinMaxTexts(follow, min, max);
    }
    float value = 0.0F;
    if (page.freeValue->isChecked()) {
        const QString valueText = page.value->text().trimmed();
        if (valueText.isEmpty())
            return nullptr;
        value = typedNumber(valueText);
    } else if (page.metaTag->isChecked()) {
        // No item chosen, or one without a reference, means there is no line to make.
        if (page.values->currentIndex() < 0 || page.values->currentData().toString().isEmpty())
            return nullptr;
        // The meta tag's value as the server wrote it.
        value = textToFloat(bracketedValue(page.values->currentText()));
    } else {
        return nullptr;
    }
    // Automatic scaling is off here; with it the constructor would call niceScale and replace the
    // typed range.
    auto line = std::make_unique<FixedValueTrend>(value, number, typedNumber(min), typedNumber(max),
                                                  color, false, QString());
    if (follow > 0)
        line->followLine = follow;
    if (page.freeValue->isChecked()) {
        if (!page.description->text().isEmpty())
            line->setDescription(page.description->text());
    } else {
        // This reference is what makes showHelpLine open the page as a meta tag the next time.
        line->setTrendRef(page.values->currentData().toString());
        line->setLokRef(QString::number(m_station));
    }
    return line;
}

QVector<fieldtable::Field> GMTrendSettings::typedFields() const
{
    using fieldcheck::Rule;
    const auto bound = numberRule;
    QVector<fieldtable::Field> fields;
    for (int i = 0; i < m_trends.size(); ++i) {
        const TrendPage &page = m_trends.at(i);
        // Checked for every page, also one without a chosen trend, because a help line may still
        // follow it and take its range.
        fields.append({bound(tr("Trend %1 Min").arg(i + 1)), page.min});
        fields.append({bound(tr("Trend %1 Max").arg(i + 1)), page.max});
    }
    for (int i = 0; i < m_helpLines.size(); ++i) {
        const HelpLinePage &page = m_helpLines.at(i);
        // The title is the tab's own text, so a message names the page as the user sees it.
        const QString title = m_ui->tabWidget->tabText(m_ui->tabWidget->indexOf(page.tab));
        if (page.freeValue->isChecked()) {
            fields.append({bound(tr("Value of %1").arg(title)), page.value});
            // Without a value the line is not drawn and its description not kept.
            if (!page.value->text().trimmed().isEmpty())
                fields.append(
                    {Rule::text(tr("Description of %1").arg(title), fieldtable::longestText),
                     page.description});
        }
        // A line that follows a trend is left out: its fields only repeat texts that were checked
        // on the trend page above.
        if (page.range->isChecked()) {
            fields.append({bound(tr("Min of %1").arg(title)), page.min});
            fields.append({bound(tr("Max of %1").arg(title)), page.max});
        }
    }
    return fields;
}

void GMTrendSettings::okClicked()
{
    // Saved graphs separate their records with ";" and "|", without an escape.
    for (const HelpLinePage &page : qAsConst(m_helpLines)) {
        // The description matters only for a free value that is filled in; in other cases it does
        // not reach a curve and must not hold up the dialog.
        if (page.freeValue->isChecked() && !page.value->text().trimmed().isEmpty() &&
            holdsSeparator(page.description->text())) {
            // Brings the page forward before the message, so that the field in question is
            // visible; the return keeps the dialog open.
            m_ui->tabWidget->setCurrentWidget(page.tab);
            const QString title = m_ui->tabWidget->tabText(m_ui->tabWidget->indexOf(page.tab));
            QMyMessageBox::critical(
                this, tr("Vistrel"),
                tr("The description of %1 may not contain \";\" or \"|\".").arg(title));
            return;
        }
    }
    // A number that does not read would be drawn, and saved, as 0.
    if (const QString refusal = fieldtable::refusal(typedFields()); !refusal.isEmpty()) {
        QMyMessageBox::critical(this, tr("Vistrel"), refusal);
        return;
    }
    accept();
}

void GMTrendSettings::doChangeTrendColor(QWidget *qw)
{
    if (!qw)
        return;
    const QColor chosen =
        Prompter::instance().color(colorFromStyleSheet(qw->styleSheet()), this, QString());
    // An invalid colour, as from a cancelled choice, leaves the button as it is.
    if (chosen.isValid())
        qw->setStyleSheet(colorStyleSheet(chosen));
}

void GMTrendSettings::chooseFreeValue(HelpLinePage &page, bool on)
{
    // Acts only for the button that was switched on; the opposite choice has its own method, which
    // sets the same fields the other way round. Disabled fields keep their text, so switching back
    // loses nothing.
    if (!on)
        return;
    page.value->setEnabled(true);
    page.description->setEnabled(true);
    page.values->setEnabled(false);
}

void GMTrendSettings::chooseMetaTag(HelpLinePage &page, bool on)
{
    if (!on)
        return;
    page.values->setEnabled(true);
    page.value->setEnabled(false);
    page.description->setEnabled(false);
}

void GMTrendSettings::chooseRange(HelpLinePage &page, bool on)
{
    if (!on)
        return;
    page.min->setEnabled(true);
    page.max->setEnabled(true);
    page.followLines->setEnabled(false);
}

void GMTrendSettings::chooseFollowLine(HelpLinePage &page, bool on)
{
    if (!on)
        return;
    // Only the enabled state changes here. The range texts follow when another trend is picked in
    // the list.
    page.followLines->setEnabled(true);
    page.min->setEnabled(false);
    page.max->setEnabled(false);
}

void GMTrendSettings::followLineChanged(HelpLinePage &page, int index)
{
    QString min;
    QString max;
    // Shows the followed trend's range in the disabled fields; picking the blank item empties
    // them, and an empty bound reads as 0.
    trendMinMaxTexts(index, min, max);
    page.min->setText(min);
    page.max->setText(max);
}

// This and the slots below only pick the page, 0 for H1 and 1 for H2, and pass the button state
// on. They run for clicks by the user, since setChecked in code does not emit clicked.
void GMTrendSettings::FV1Clicked(bool b)
{
    chooseFreeValue(m_helpLines[0], b);
}

void GMTrendSettings::MT1Clicked(bool b)
{
    chooseMetaTag(m_helpLines[0], b);
}

void GMTrendSettings::FV2Clicked(bool b)
{
    chooseFreeValue(m_helpLines[1], b);
}

void GMTrendSettings::MT2Clicked(bool b)
{
    chooseMetaTag(m_helpLines[1], b);
}

void GMTrendSettings::RangeSelectedH2(bool b)
{
    chooseRange(m_helpLines[1], b);
}

void GMTrendSettings::FollowLineSelectedH2(bool b)
{
    chooseFollowLine(m_helpLines[1], b);
}

// Runs for changes made in code as well as by the user, which is why showHelpLine blocks the
// list's signals while it sets the index.
void GMTrendSettings::FollowLineChangedH2(int index)
{
    followLineChanged(m_helpLines[1], index);
}

void GMTrendSettings::RangeSelectedH1(bool b)
{
    chooseRange(m_helpLines[0], b);
}

void GMTrendSettings::FollowLineSelectedH1(bool b)
{
    chooseFollowLine(m_helpLines[0], b);
}

void GMTrendSettings::FollowLineChangedH1(int iSel)
{
    followLineChanged(m_helpLines[0], iSel);
}
