// Copyright (c) Vistrel developers
#include "users/blokkeerproperties.h"

#include "ui_blokkeerproperties.h"

#include "data/dbmemory.h"
#include "lists/dialogstyle.h"
#include "net/requestrelay.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

#include <QIcon>

#include <functional>

namespace konfex {

namespace {
// The tag and alarm lists get a blank entry of 14 blanks and the two blocking lists one of 23.
// Lookups for a blank entry use a shorter run of blanks as prefix, so these widths must not drop
// below the prefix widths.
constexpr int blokPropTagBlankWidth = 14;
constexpr int blokPropBlockBlankWidth = 23;
// updateMrc finds the blocking lists' blank entries by these many leading blanks.
constexpr int blokPropBlockBlankPrefix = 7;
// Used for the deblocking list alone. Nine blanks are a start of the 23-blank entry just as the
// seven are, so both prefixes land on it.
constexpr int blokPropDeblockBlankPrefix = 9;
// Shown behind the slash in the title label: rule 5 reads "5 / 100".
constexpr int blokPropRuleCount = 100;
// A blocking entry this short after trimming is a blank one, whose value means nothing.
constexpr int blokPropShortestEntry = 2;

// Entries built with this have blanks but no dot, so blokPropParts returns the blanks as the item
// with no subitem, and blokPropSameTag never takes them for a tag.
QString blokPropBlank(int width)
{
    return QString(width, QLatin1Char(' '));
}

// Case is ignored but blanks are not: "blok" counts, " BLOK" does not. The answer decides between
// the two kinds of rule: one that blocks at its own location, and one that names an alarm code and
// a separate block station.
bool blokPropIsBlok(const QString &alarmMrc)
{
    return alarmMrc.toUpper() == QLatin1String("BLOK");
}

// The match is case-sensitive and may sit anywhere in the protocol name. For such a station the
// blocking lists offer MRC tags only.
bool blokPropIsLuma(const QString &protocol)
{
    return protocol.contains(QLatin1String("LUMA"));
}

// Looks at the address, not at the item or description, so a description that mentions MRC does
// not make a tag one.
bool blokPropIsMrc(const TagRecord &tag)
{
    return tag.rtuAddress().contains(QLatin1String("MRC"));
}

// The form of this label is relied on elsewhere: blokPropParts cuts it at "." and "=", and
// requestEndTrendMarker finds MRC entries by their ending "[MRC]". Item "DO", subitem "1" and
// description "Pump" give "DO.1 = Pump", or "DO.1 = Pump [MRC]" for an MRC tag.
QString blokPropTagLabel(const TagRecord &tag)
{
    QString label =
        tag.item() + QLatin1Char('.') + tag.subItem() + QLatin1String(" = ") + tag.description();
    if (blokPropIsMrc(tag))
        label += QLatin1String(" [MRC]");
    return label;
}

/// The item and subitem of an entry "ITEM.SUB = description", untrimmed as the server keeps
/// them ("SUB " with the blank before the "=").
QPair<QString, QString> blokPropParts(const QString &entry)
{
    // Without a dot the whole text is the item.
    const QString item = entry.section(QLatin1Char('.'), 0, 0);
    if (!entry.contains(QLatin1Char('.')))
        return {item, QString()};
    // Splitting at the dot first also cuts dots in the description: "DI.3 = Door nr. 2" gives "3 =
    // Door nr", and the cut at "=" leaves "3 ".
    return {item, entry.section(QLatin1Char('.'), 1, 1).section(QLatin1Char('='), 0, 0)};
}

// Chooses the first entry that begins with the text, ignoring case, and leaves the choice alone
// when there is none. A start is a loose match: "DI.1" also fits "DI.10 = Pump". Once the
// constructor has connected the signals, a new choice in the alarm or station lists runs their
// slots.
bool blokPropSelectStarting(QComboBox *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Counterpart of blokPropSelectStarting for the "[MRC]" mark, which stands at the end of a label.
bool blokPropSelectEnding(QComboBox *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).endsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Sorts the entries together with their data. Blank entries come before those that start with a
// letter or digit, which keeps the empty choice at the top.
void blokPropSorted(QComboBox *list)
{
    list->model()->sort(0);
}

// Each entry carries the station's reference as data, and the rest of the dialog reads the
// reference from there. The first entry has neither text nor data, so its currentData().toInt() is
// 0, meaning no station; after sorting it is still at index 0, which setRule and updateMrc select
// by number.
void blokPropFillStations(QComboBox *list, const QMap<int, KnownStation> &stations)
{
    list->addItem(QIcon(), QString());
    for (auto it = stations.cbegin(); it != stations.cend(); ++it)
        list->addItem(QIcon(), it->name(), it.key());
    blokPropSorted(list);
}

// The same four operators are listed in buildTypedFields for the check, so a change here has to be
// made there too.
void blokPropFillOperators(QComboBox *list)
{
    for (const char *op : {"", ">", "=", "<"})
        list->addItem(QIcon(), QLatin1String(op));
}

// Splits a stored limit into its operator and value: "> 5" selects ">" and shows "5". An empty
// limit finds the empty operator and shows an empty value. The first character is cut from the
// value whether or not it is a known operator, which is one reason getRule returns the stored text
// as long as neither control was changed.
void blokPropShowLimit(QComboBox *op, QLineEdit *value, const QString &limit)
{
    const int found = op->findText(limit.left(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        op->setCurrentIndex(found);
    value->setText(limit.mid(1).trimmed());
}

// stations() returns a reference, so without a store it needs an empty map that outlives the call.
const QMap<int, KnownStation> &blokPropNoStations()
{
    static const QMap<int, KnownStation> none;
    return none;
}

// Marks the entry that stands for the rule's own value: chosen, it gives the stored value back.
constexpr int blokPropStoredRole = Qt::UserRole + 1;

// False for a list without a current entry, and for an entry without the mark, since a missing
// value converts to false.
bool blokPropShowsStored(const QComboBox *list)
{
    return list->currentIndex() >= 0 &&
           list->itemData(list->currentIndex(), blokPropStoredRole).toBool();
}

/// Adds the rule's own value as the list's entry for it when no entry matches it, and chooses
/// it; `matches` tells an entry that stands for the same value.
void blokPropChooseStored(QComboBox *list, const QString &text,
                          const std::function<bool(const QString &)> &matches)
{
    // The first matching entry wins and keeps its own label, so a stored tag that the station does
    // list is shown with its description. Without a match the bare stored text is appended.
    int at = -1;
    for (int i = 0; i < list->count() && at < 0; ++i) {
        if (matches(list->itemText(i)))
            at = i;
    }
    if (at < 0) {
        list->addItem(QIcon(), text);
        at = list->count() - 1;
    }
    // The mark has to be set anew after each refill, because clearing a list drops the data of its
    // entries too.
    list->setItemData(at, true, blokPropStoredRole);
    list->setCurrentIndex(at);
}

/// Whether an entry "ITEM.SUB = description" names the tag item.subitem (blanks aside).
std::function<bool(const QString &)> blokPropSameTag(const QString &item, const QString &subitem)
{
    // The lambda holds trimmed copies of both names, so it does not depend on the caller's
    // strings. Trimming lets a stored subitem "3 " match the entry "DI.3 = Door"; unlike
    // blokPropSelectStarting, it does not take "DI.30" for "DI.3", and case counts.
    return [item = item.trimmed(), subitem = subitem.trimmed()](const QString &entry) {
        if (!entry.contains(QLatin1Char('.')))
            return false;
        const auto parts = blokPropParts(entry);
        return parts.first.trimmed() == item && parts.second.trimmed() == subitem;
    };
}

QString blokPropTagText(const QString &item, const QString &subitem)
{
    // A rule without a tag gives ".", not an empty text. That is why blokPropHasTag is asked
    // separately and why requestEndTrendMarker treats a text of one character as blank.
    return item + QLatin1Char('.') + subitem;
}

bool blokPropHasTag(const QString &item, const QString &subitem)
{
    // One part that is not blank is enough to count as a tag.
    return !(item + subitem).trimmed().isEmpty();
}

/// A station the station map does not hold (yet): the list offers it, so that the rule keeps it.
void blokPropOfferUnknown(QComboBox *list, int station)
{
    // The reference goes in as the entry's data, so getRule reads it back just as it does for a
    // known station.
    list->addItem(QIcon(),
                  BlokkeerProperties::tr("Station %1 (not in the station list)").arg(station),
                  station);
    list->setCurrentIndex(list->count() - 1);
}
} // namespace

// The order matters: the relay reference is needed by the requests setRule makes, buildTypedFields
// records the values setRule has shown, and the signals are connected last so that filling the
// form does not run the slots.
BlokkeerProperties::BlokkeerProperties(const DBMemory *store, const BlockingRule &rule,
                                       RequestRelay *relay, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BlokkeerProperties>())
    , m_loaded(rule)
    , m_store(store)
    , m_relay(relay)
{
    m_ui->setupUi(this);
    // The main window's gradient background, inherited by every child, paints combo boxes
    // black; the dialog draws with the palette instead.
    setStyleSheet(dialogstyle::palette() +
                  QStringLiteral(" QLineEdit:disabled { background-color: palette(window); }"));
    if (m_relay)
        m_widgetRef = m_relay->registerReceiver(this);
    m_ui->lbXOfY->setText(QString::number(rule.id) + QStringLiteral(" / ") +
                          QString::number(blokPropRuleCount));
    // Must come before buildTypedFields; otherwise the recorded start values would be those of an
    // unfilled form and untouched fields would count as edited.
    setRule(rule);
    buildTypedFields();
    connect(m_ui->okButton, &QPushButton::clicked, this, &BlokkeerProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &BlokkeerProperties::reject);
    // It opens on the location to choose, where the rule starts.
    dialogkeys::setUpButtons(this, m_ui->okButton);
    // Choosing blocking at the own location refills the blocking lists from that location's tags,
    // hence the full station update and not just updateMrc.
    connect(m_ui->rbMrc, &QRadioButton::clicked, this, &BlokkeerProperties::updateLoc);
    connect(m_ui->rbAlarm, &QRadioButton::clicked, this, &BlokkeerProperties::updateMrc);
    connect(m_ui->cbLocation, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateLoc);
    // updateMrc resets this list itself, so the slot also runs without the user touching the list.
    connect(m_ui->cbLocationBlock, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateLocBlock);
    connect(m_ui->cbAlarm, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateMrc);
}

BlokkeerProperties::~BlokkeerProperties()
{
    closeChildMessageBoxes(this);
    // Gives back the reference taken in the constructor.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

// Pairs each checked control with its rule and notes the text it shows now. changed() compares
// against that text later, so this has to run once the form is filled and before the user can edit
// it.
void BlokkeerProperties::buildTypedFields()
{
    using fieldcheck::Rule;
    // Seconds, repeats and station numbers as the server keeps them; tag values as decimals.
    constexpr qint64 largestCount = 999999999;
    // Limits for the active and de-active values, applied to both signs: from -999999999 to
    // 999999999.
    constexpr double largestValue = 999999999;
    constexpr int longestText = 255;
    // Has to hold the entries of blokPropFillOperators, the empty one included, since a limit may
    // have no operator.
    const QStringList operators{QString(), QStringLiteral(">"), QStringLiteral("="),
                                QStringLiteral("<")};
    // The station fields (group, RTU, DbRef) and the command texts are the dialog's own: it
    // fills them from the station map and nobody types in them, and a group is a path that
    // holds "|". They are not checked.
    const std::pair<QWidget *, Rule> rows[] = {
        {m_ui->leBlock, Rule::text(tr("Blocking value"), longestText)},
        {m_ui->leDeblock, Rule::text(tr("Deblocking value"), longestText)},
        {m_ui->cbActOperator, Rule::choice(tr("Active operator"), operators)},
        {m_ui->leActValue, Rule::decimal(tr("Active value"), -largestValue, largestValue, false)},
        {m_ui->leActDelay, Rule::whole(tr("Active during (sec.)"), 0, largestCount, false)},
        {m_ui->leActRepeat, Rule::whole(tr("Active repeats"), 0, largestCount, false)},
        {m_ui->leActRepDelay,
         Rule::whole(tr("Active repeat delay (sec.)"), 0, largestCount, false)},
        {m_ui->cbPasOperator, Rule::choice(tr("De-active operator"), operators)},
        {m_ui->lePasValue,
         Rule::decimal(tr("De-active value"), -largestValue, largestValue, false)},
        {m_ui->lePasDelay, Rule::whole(tr("De-active during (sec.)"), 0, largestCount, false)},
        {m_ui->lePasRepeat, Rule::whole(tr("De-active repeats"), 0, largestCount, false)},
        {m_ui->lePasRepDelay,
         Rule::whole(tr("De-active repeat delay (sec.)"), 0, largestCount, false)},
        {m_ui->leActReturnCode, Rule::text(tr("Return message after block"), longestText)},
        {m_ui->lePasReturnCode, Rule::text(tr("Return message after deblock"), longestText)},
    };
    for (const auto &[control, rule] : rows) {
        m_typedFields.append({rule, control});
        // The text is read through the same function and rule that changed() uses, so an untouched
        // field compares equal.
        m_shown.insert(control, fieldtable::textOf(control, rule));
    }
}

// The reference is to the store's own map, or to a shared empty one without a store. Callers may
// look up and iterate without a null check.
const QMap<int, KnownStation> &BlokkeerProperties::stations() const
{
    return m_store ? m_store->knownStations() : blokPropNoStations();
}

// Returns true only when a new request went out, which tells the caller to send the end marker; on
// false the caller refills the lists directly. A station whose list is held or was already asked
// for is not asked again.
bool BlokkeerProperties::askTags(int station)
{
    if (!m_relay || m_tagLists.contains(quint16(station)) || m_asked.contains(quint16(station)))
        return false;
    if (!m_relay->requestStationTagList(m_widgetRef, quint16(station)))
        return false;
    // Noted only after the relay took the request, so a refused one can be tried again at the next
    // call.
    m_asked.insert(quint16(station));
    return true;
}

// Goes out after the tag list requests, so that one marker closes the one or two requests made
// together.
void BlokkeerProperties::askEndMarker()
{
    if (m_relay)
        m_relay->requestEndMarker(m_widgetRef);
}

// Copies the chosen station's reference, RTU ID and group into the read-out fields of the location
// or the block location. updateMrc and requestEndTrendMarker read the reference from those fields,
// so this runs before them after a change of station.
int BlokkeerProperties::showStation(bool block)
{
    QComboBox *list = block ? m_ui->cbLocationBlock : m_ui->cbLocation;
    QLineEdit *dbRef = block ? m_ui->leDbRefBlock : m_ui->leDbRef;
    QLineEdit *rtu = block ? m_ui->leRtuBlock : m_ui->leRtu;
    QLineEdit *group = block ? m_ui->leGroupBlock : m_ui->leGroup;
    // 0 for the empty entry, which has no data.
    const int number = list->currentData().toInt();
    const auto found = stations().constFind(number);
    // A station the map lacks empties the fields, though its number is still returned so that its
    // tags can be asked for.
    if (found == stations().constEnd()) {
        dbRef->clear();
        rtu->clear();
        group->clear();
    } else {
        dbRef->setText(QString::number(number));
        rtu->setText(found->rtuId());
        group->setText(found->group());
    }
    return number;
}

// Fills the form from a rule: requests first, then stations, limits and counts, command texts, and
// last the tags and blocking values. The tags go in as provisional entries, because the stations'
// own lists may still be on their way; requestEndTrendMarker later replaces them.
void BlokkeerProperties::setRule(const BlockingRule &rule)
{
    const QMap<int, KnownStation> &map = stations();
    const bool blok = blokPropIsBlok(rule.alarmMrc);
    // Points into the store's map, so it is used within this call and not kept.
    const KnownStation *location = map.contains(rule.rtuId) ? &*map.find(rule.rtuId) : nullptr;
    const KnownStation *blockLocation =
        map.contains(rule.blockRtuId) ? &*map.find(rule.blockRtuId) : nullptr;
    bool asked = location && askTags(rule.rtuId);
    // The call stands left of the "||" on purpose: with asked in front, a request for the location
    // would skip the one for the block station.
    asked = (blockLocation && askTags(rule.blockRtuId)) || asked;
    // Nothing to wait for, so the lists are filled from what is held. During construction no tag
    // list is held yet, and this gives the blocking lists a blank entry at most.
    if (asked)
        askEndMarker();
    else
        requestEndTrendMarker();

    blokPropFillStations(m_ui->cbLocation, map);
    const int locationEntry = m_ui->cbLocation->findText(location ? location->name() : QString(),
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A rule that refers to station 12, which the map lacks, gets the entry "Station 12 (not in
    // the station list)". Reference 0 means no station and takes the empty entry instead.
    if (!location && rule.rtuId != 0)
        blokPropOfferUnknown(m_ui->cbLocation, rule.rtuId);
    else if (locationEntry >= 0)
        m_ui->cbLocation->setCurrentIndex(locationEntry);
    // Called by hand, as the list's signal is not connected yet during construction.
    showStation(false);
    blokPropFillStations(m_ui->cbLocationBlock, map);
    const int blockEntry =
        m_ui->cbLocationBlock->findText(blockLocation ? blockLocation->name() : QString(),
                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A BLOK rule blocks at its own location, so the block location shows the empty entry at index
    // 0.
    if (blok)
        m_ui->cbLocationBlock->setCurrentIndex(0);
    else if (!blockLocation && rule.blockRtuId != 0)
        blokPropOfferUnknown(m_ui->cbLocationBlock, rule.blockRtuId);
    else if (blockEntry >= 0)
        m_ui->cbLocationBlock->setCurrentIndex(blockEntry);
    showStation(true);

    blokPropFillOperators(m_ui->cbActOperator);
    blokPropFillOperators(m_ui->cbPasOperator);
    blokPropShowLimit(m_ui->cbActOperator, m_ui->leActValue, rule.actLimit);
    blokPropShowLimit(m_ui->cbPasOperator, m_ui->lePasValue, rule.pasLimit);
    m_ui->leActDelay->setText(rule.actDelay);
    m_ui->leActRepDelay->setText(QString::number(rule.actRepeatDelay));
    m_ui->leActRepeat->setText(QString::number(rule.actRepeats));
    m_ui->lePasDelay->setText(rule.pasDelay);
    m_ui->lePasRepDelay->setText(QString::number(rule.pasRepeatDelay));
    m_ui->lePasRepeat->setText(QString::number(rule.pasRepeats));

    // 0 when the station is unknown, which leaves both command texts empty below.
    const int locationNumber = location ? location->recordNumber() : 0;
    QString code = QStringLiteral("BLOK");
    if (!blok) {
        // One leading "A" is dropped: with record number 5, "A17" gives "SET 5:17" and "CLR 5:17",
        // while a BLOK rule gives "SET 5:BLOK".
        code = rule.alarmMrc.startsWith(QLatin1Char('A')) ? rule.alarmMrc.mid(1) : rule.alarmMrc;
    }
    m_ui->rbMrc->setChecked(blok);
    m_ui->rbAlarm->setChecked(!blok);
    const QString number = QString::number(locationNumber);
    m_ui->leActCode->setText(locationNumber == 0
                                 ? QString()
                                 : QStringLiteral("SET ") + number + QLatin1Char(':') + code);
    m_ui->lePasCode->setText(locationNumber == 0
                                 ? QString()
                                 : QStringLiteral("CLR ") + number + QLatin1Char(':') + code);
    m_ui->leActReturnCode->setText(rule.returnAct);
    m_ui->lePasReturnCode->setText(rule.returnPas);

    // The rule's own entries stand for what it holds until the user picks another: a stored
    // value the station's list does not offer (a tag that is no setpoint, an alarm code the
    // list lacks) stays as it is.
    const auto preliminary = [](QComboBox *list, const QString &text, bool stored) {
        // Adds the rule's text in any case but marks it as stored only when the rule really has
        // such a value; an unmarked "." must not be kept as if it were a tag.
        list->addItem(QIcon(), text);
        if (stored)
            list->setItemData(list->count() - 1, true, blokPropStoredRole);
    };
    // "BLOK" is not marked as a stored alarm code: it is the kind of the rule, not a choice in the
    // alarm list.
    preliminary(m_ui->cbAlarm, rule.alarmMrc, !blok && !rule.alarmMrc.trimmed().isEmpty());
    blokPropSelectStarting(m_ui->cbAlarm, rule.alarmMrc);
    const QString tag = blokPropTagText(rule.item, rule.subitem);
    preliminary(m_ui->cbTag, tag, blokPropHasTag(rule.item, rule.subitem));
    blokPropSelectStarting(m_ui->cbTag, tag);

    // At a station of the system's own protocol the blocking goes through its MRC tag with the
    // values 1 and 0, for a rule that has no blocking tag of its own yet; a stored tag keeps
    // its stored value.
    const bool mrcValues = (location && blokPropIsLuma(location->protocol()) && blok) ||
                           (blockLocation && blokPropIsLuma(blockLocation->protocol()) && !blok);
    // Asked for each of the two tags apart, so a rule with only a blocking tag keeps that tag's
    // value and still gets the preset "0" for deblocking.
    const bool blockStored = blokPropHasTag(rule.blokActItem, rule.blokActSubitem);
    const bool deblockStored = blokPropHasTag(rule.blokPasItem, rule.blokPasSubitem);
    m_ui->leBlock->setText(mrcValues && !blockStored ? QStringLiteral("1") : rule.blokActValue);
    m_ui->leDeblock->setText(mrcValues && !deblockStored ? QStringLiteral("0") : rule.blokPasValue);
    const QString blockTag = blokPropTagText(rule.blokActItem, rule.blokActSubitem);
    preliminary(m_ui->cbBlockTag, blockTag, blockStored);
    // Sorted before the choice is made, so the rule's entry is looked up in the final order.
    blokPropSorted(m_ui->cbBlockTag);
    blokPropSelectStarting(m_ui->cbBlockTag, blockTag);
    const QString deblockTag = blokPropTagText(rule.blokPasItem, rule.blokPasSubitem);
    preliminary(m_ui->cbDeblockTag, deblockTag, deblockStored);
    blokPropSorted(m_ui->cbDeblockTag);
    blokPropSelectStarting(m_ui->cbDeblockTag, deblockTag);
}

// Also true for an offered unknown station, whose entry carries the rule's reference, and for the
// empty entry when the rule has no station.
bool BlokkeerProperties::showsStoredLocation() const
{
    return m_ui->cbLocation->currentData().toInt() == m_loaded.rtuId;
}

// Tells whether the blocking lists still belong to the station the loaded rule blocks at. Stored
// tags and values may be kept only then, as the same tag name at another station is another tag.
bool BlokkeerProperties::showsStoredBlockStation() const
{
    const bool blok = blokPropIsBlok(m_loaded.alarmMrc);
    // Switching between the two kinds of rule moves the blocking to another list, so a stored tag
    // no longer applies.
    if (m_ui->rbMrc->isChecked() != blok)
        return false;
    // For a BLOK rule the location itself is where the blocking takes place.
    return blok ? showsStoredLocation()
                : m_ui->cbLocationBlock->currentData().toInt() == m_loaded.blockRtuId;
}

// Puts the rule's own entries back after a refill, for each list that showed its stored entry
// beforehand and whose station is still the rule's. An entry the user had replaced is not in
// stored and stays replaced.
void BlokkeerProperties::keepStoredEntries(const QVector<bool> &stored, const QString &blockValue,
                                           const QString &deblockValue)
{
    // The order has to match the vector requestEndTrendMarker builds, since these names are used
    // as its indexes.
    enum { Tag, Alarm, Block, Deblock };
    const BlockingRule &rule = m_loaded;
    if (stored.at(Tag) && showsStoredLocation())
        blokPropChooseStored(m_ui->cbTag, blokPropTagText(rule.item, rule.subitem),
                             blokPropSameTag(rule.item, rule.subitem));
    // With blocking at the own location the alarm list is disabled and shows its blank entry, so
    // no code is put back.
    if (stored.at(Alarm) && showsStoredLocation() && !m_ui->rbMrc->isChecked()) {
        const QString code = rule.alarmMrc.trimmed();
        blokPropChooseStored(m_ui->cbAlarm, rule.alarmMrc, [code](const QString &entry) {
            // Only the part before "=" counts: the entry "A17 = Low level" matches the stored code
            // "A17".
            return entry.section(QLatin1Char('='), 0, 0).trimmed() == code;
        });
    }
    if (!showsStoredBlockStation())
        return;
    if (stored.at(Block)) {
        blokPropChooseStored(m_ui->cbBlockTag,
                             blokPropTagText(rule.blokActItem, rule.blokActSubitem),
                             blokPropSameTag(rule.blokActItem, rule.blokActSubitem));
        // The refill may have emptied this field or preset it to "1" for an MRC tag; the text from
        // before the refill belongs to the kept tag.
        m_ui->leBlock->setText(blockValue);
    }
    if (stored.at(Deblock)) {
        blokPropChooseStored(m_ui->cbDeblockTag,
                             blokPropTagText(rule.blokPasItem, rule.blokPasSubitem),
                             blokPropSameTag(rule.blokPasItem, rule.blokPasSubitem));
        m_ui->leDeblock->setText(deblockValue);
    }
}

void BlokkeerProperties::applyButton() {}

// Unpacks a station's tag list and keeps its records under the station's reference. The form is
// not touched here: requestEndTrendMarker moves the records into the lists.
void BlokkeerProperties::buildStationTags(quint16 iLokRef, qint16 iCompressie, QByteArray tagList)
{
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, tagList, wire::defaultUncompressLimit, &unpacked);
    // A payload that cannot be unpacked is dropped, and a list held earlier for the station stays.
    if (!unpacked)
        return;
    QList<TagRecord> tags;
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Lines that start with ";" or "0" are no tag records for this dialog.
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('0')))
            continue;
        // Splitting at the line feed leaves the carriage return of a CR LF line end, which would
        // otherwise stick to the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        TagRecord tag;
        tag.fromCsvLine(line);
        // toInt() gives 0 for a text that is no number, so lines without a positive record number
        // fall out here.
        if (tag.recordNr().toInt() > 0)
            tags.append(tag);
    }
    // Replaces a list held earlier for the same station.
    m_tagLists.insert(iLokRef, tags);
}

// Refills the tag, alarm and blocking lists from the tag lists held, then restores the choices. A
// list whose station has no tags held keeps its entries. The steps are: note the choices, refill,
// choose the same texts again, and at the end put the rule's stored entries back.
void BlokkeerProperties::requestEndTrendMarker()
{
    // Read before anything is cleared: clearing drops the marks and texts, and a change in the
    // alarm list also runs updateMrc, which can move the blocking lists to their blank entry.
    const QVector<bool> stored{blokPropShowsStored(m_ui->cbTag), blokPropShowsStored(m_ui->cbAlarm),
                               blokPropShowsStored(m_ui->cbBlockTag),
                               blokPropShowsStored(m_ui->cbDeblockTag)};
    const QString blockValue = m_ui->leBlock->text();
    const QString deblockValue = m_ui->leDeblock->text();
    QString blockText = m_ui->cbBlockTag->currentText();
    QString deblockText = m_ui->cbDeblockTag->currentText();
    const QMap<int, KnownStation> &map = stations();
    const bool blok = m_ui->rbMrc->isChecked();
    QString locationProtocol;
    QString blockProtocol;

    // Empty for an unknown station, which makes this 0.
    const quint16 locationNumber = quint16(m_ui->leDbRef->text().toInt());
    const auto locationTags = m_tagLists.constFind(locationNumber);
    if (locationTags != m_tagLists.constEnd()) {
        const QString tagText = m_ui->cbTag->currentText();
        QString alarmText = m_ui->cbAlarm->currentText();
        m_ui->cbTag->clear();
        m_ui->cbAlarm->clear();
        locationProtocol = map.value(locationNumber).protocol();
        // The location is also the block station here, so its tags fill the blocking lists too.
        if (blok) {
            m_ui->cbBlockTag->clear();
            m_ui->cbDeblockTag->clear();
            m_ui->cbBlockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            m_ui->cbDeblockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            // Three blanks are a start of the 14-blank entry, so the alarm list goes to its blank
            // entry whatever was chosen before.
            alarmText = QStringLiteral("   ");
        }
        // The first entry added to an emptied list becomes the current one, so the blank stays
        // chosen when the earlier text is not found.
        m_ui->cbTag->addItem(QIcon(), blokPropBlank(blokPropTagBlankWidth));
        m_ui->cbAlarm->addItem(QIcon(), blokPropBlank(blokPropTagBlankWidth));
        for (const TagRecord &tag : *locationTags) {
            // Only tags with a positive central alarm value can be chosen as alarm code, whereas
            // the tag list below takes each record.
            if (tag.centralAlarm().toInt() > 0)
                m_ui->cbAlarm->addItem(QIcon(),
                                       tag.rtuAddress() + QLatin1String(" = ") + tag.description(),
                                       tag.recordNr());
            m_ui->cbTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
            // A blocking tag must be a setpoint, and at a LUMA station also an MRC tag.
            if (blok && (!blokPropIsLuma(locationProtocol) || blokPropIsMrc(tag)) &&
                tag.setpoint().toInt() > 0) {
                m_ui->cbBlockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                m_ui->cbDeblockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                if (blokPropIsMrc(tag)) {
                    // Presets for blocking through an MRC tag; keepStoredEntries puts the rule's
                    // own values back afterwards where its stored tags still apply.
                    m_ui->leBlock->setText(QStringLiteral("1"));
                    m_ui->leDeblock->setText(QStringLiteral("0"));
                }
            }
        }
        // These four are offered in addition to the station's own records, and in the tag list
        // alone.
        for (int fixed = 1; fixed <= 4; ++fixed)
            m_ui->cbTag->addItem(QIcon(), QStringLiteral("TIO.TIO%1 = Tio 1").arg(fixed),
                                 QStringLiteral("T%1").arg(fixed));
        // The tag list is left in the order of the station's records; only the alarm list is
        // sorted.
        blokPropSorted(m_ui->cbAlarm);
        blokPropSelectStarting(m_ui->cbAlarm, alarmText);
        blokPropSelectStarting(m_ui->cbTag, tagText);
    }

    if (!blok) {
        // The block station has its own tag list, looked up by the reference showStation wrote.
        const quint16 blockNumber = quint16(m_ui->leDbRefBlock->text().toInt());
        const auto blockTags = m_tagLists.constFind(blockNumber);
        if (blockTags != m_tagLists.constEnd()) {
            // The old values belong to the old choice; they come back through an MRC preset or
            // through keepStoredEntries.
            m_ui->leBlock->clear();
            m_ui->leDeblock->clear();
            m_ui->cbBlockTag->clear();
            m_ui->cbDeblockTag->clear();
            m_ui->cbBlockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            m_ui->cbDeblockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            blockProtocol = map.value(blockNumber).protocol();
            for (const TagRecord &tag : *blockTags) {
                // The same test as for the own location, turned round: what is no setpoint, or no
                // MRC tag at a LUMA station, is skipped.
                if ((blokPropIsLuma(blockProtocol) && !blokPropIsMrc(tag)) ||
                    tag.setpoint().toInt() <= 0)
                    continue;
                m_ui->cbBlockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                m_ui->cbDeblockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                if (blokPropIsMrc(tag)) {
                    m_ui->leBlock->setText(QStringLiteral("1"));
                    m_ui->leDeblock->setText(QStringLiteral("0"));
                }
            }
        } else if (m_ui->cbBlockTag->count() == 0) {
            // Until the block station's list arrives the lists keep what they show.
            m_ui->cbBlockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            m_ui->cbDeblockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
        }
    }

    if ((blokPropIsLuma(locationProtocol) && blok) || (blokPropIsLuma(blockProtocol) && !blok)) {
        // At a LUMA station the earlier choice gives way to the MRC tag, found by the end of its
        // label. The protocol is known here only if the station's list was refilled above.
        blockText = QStringLiteral("[MRC]");
        deblockText = QStringLiteral("[MRC]");
    }
    const auto restore = [](QComboBox *list, QLineEdit *value, const QString &text) {
        // Both searches run, and a match at the end overrides one at the start.
        bool found = blokPropSelectStarting(list, text);
        found = blokPropSelectEnding(list, text) || found;
        // A blank entry trims to nothing and "." to one character, both under 2, so the value is
        // emptied; "[MRC]" has five and keeps its preset.
        if (found && text.trimmed().size() < blokPropShortestEntry)
            value->clear();
    };
    restore(m_ui->cbBlockTag, m_ui->leBlock, blockText);
    restore(m_ui->cbDeblockTag, m_ui->leDeblock, deblockText);
    // Comes last, since both the refill and the restoring above change the choices and values it
    // has to put back. It also matches a stored tag by its full name, where the search above goes
    // by the start alone.
    keepStoredEntries(stored, blockValue, deblockValue);
}

// Rebuilds the two command texts and switches the controls that depend on the kind of rule. With
// reference 12 and the entry "A17 = Low level" it gives "SET 12:A17" and "CLR 12:A17"; with
// blocking at the own location it gives "SET 12:BLOK" and "CLR 12:BLOK".
void BlokkeerProperties::updateMrc()
{
    const QString code = m_ui->cbAlarm->currentText().section(QLatin1Char('='), 0, 0).trimmed();
    const QString number = m_ui->leDbRef->text();
    QString act;
    QString pas;
    if (m_ui->rbMrc->isChecked()) {
        act = QStringLiteral("SET ") + number + QStringLiteral(":BLOK");
        pas = QStringLiteral("CLR ") + number + QStringLiteral(":BLOK");
        m_ui->cbLocationBlock->setEnabled(false);
        m_ui->cbAlarm->setEnabled(false);
        // When this changes the index, updateLocBlock runs and calls updateMrc again from within.
        // That second call finds index 0 already set, no signal follows, and the nesting ends.
        m_ui->cbLocationBlock->setCurrentIndex(0);
        // The rule's own blocking tags at its own station stay until the user picks others.
        const bool keep = showsStoredBlockStation();
        // Goes to the blank entry unless the rule's stored tag is shown at its own station.
        if (!keep || !blokPropShowsStored(m_ui->cbBlockTag))
            blokPropSelectStarting(m_ui->cbBlockTag, blokPropBlank(blokPropBlockBlankPrefix));
        if (!keep || !blokPropShowsStored(m_ui->cbDeblockTag))
            blokPropSelectStarting(m_ui->cbDeblockTag, blokPropBlank(blokPropDeblockBlankPrefix));
    } else {
        m_ui->cbLocationBlock->setEnabled(true);
        m_ui->cbAlarm->setEnabled(true);
        act = QStringLiteral("SET ") + number + QLatin1Char(':') + code;
        pas = QStringLiteral("CLR ") + number + QLatin1Char(':') + code;
    }
    // Without a known station there is no number to address, so both texts are emptied rather than
    // shown as "SET :BLOK".
    if (number.isEmpty()) {
        act.clear();
        pas.clear();
    }
    m_ui->leActCode->setText(act);
    m_ui->lePasCode->setText(pas);
}

// Serves the location list and also the click on the button for blocking at the own location.
void BlokkeerProperties::updateLoc()
{
    followStation(false);
}

void BlokkeerProperties::updateLocBlock()
{
    followStation(true);
}

// Common path after a change of either station. showStation goes first because the next two calls
// read the reference field it fills.
void BlokkeerProperties::followStation(bool block)
{
    const int number = showStation(block);
    updateMrc();
    // Uses a tag list that is already held at once, before any request.
    requestEndTrendMarker();
    if (askTags(number))
        askEndMarker();
    else
        requestEndTrendMarker();
}

// Reads the form into the caller's rule. Fields without a control here, such as the id, are left
// as the caller passed them, and the result is always true.
bool BlokkeerProperties::getRule(BlockingRule &rule) const
{
    // A field the user did not change goes back as the rule held it: the form shows some
    // values otherwise (an empty limit, blanks around a number, a tag its list lacks).
    const BlockingRule &loaded = m_loaded;
    const auto sent = [this](const QWidget *control) {
        // The text as the field's rule sends it, which may differ from what is shown.
        return fieldtable::sentText(m_typedFields, control);
    };
    const auto text = [&](const QLineEdit *edit, const QString &stored) {
        return changed(edit) ? sent(edit) : stored;
    };
    const auto number = [&](const QLineEdit *edit, int stored) {
        // The conversion comes after the check, so an untouched number keeps its stored value
        // without passing through text.
        return changed(edit) ? sent(edit).toInt() : stored;
    };
    const auto limit = [&](const QComboBox *op, const QLineEdit *value, const QString &stored) {
        // Changing either part rewrites both, joined by one blank: ">" and "5" give "> 5", the
        // form blokPropShowLimit splits again.
        return changed(op) || changed(value) ? op->currentText() + QLatin1Char(' ') + sent(value)
                                             : stored;
    };
    rule.actLimit = limit(m_ui->cbActOperator, m_ui->leActValue, loaded.actLimit);
    rule.pasLimit = limit(m_ui->cbPasOperator, m_ui->lePasValue, loaded.pasLimit);
    rule.actDelay = text(m_ui->leActDelay, loaded.actDelay);
    rule.pasDelay = text(m_ui->lePasDelay, loaded.pasDelay);
    rule.actRepeatDelay = number(m_ui->leActRepDelay, loaded.actRepeatDelay);
    rule.actRepeats = number(m_ui->leActRepeat, loaded.actRepeats);
    rule.pasRepeatDelay = number(m_ui->lePasRepDelay, loaded.pasRepeatDelay);
    rule.pasRepeats = number(m_ui->lePasRepeat, loaded.pasRepeats);
    rule.returnAct = text(m_ui->leActReturnCode, loaded.returnAct);
    rule.returnPas = text(m_ui->lePasReturnCode, loaded.returnPas);
    // A marked entry is trusted only together with the rule's own station; at another location the
    // shown text is split instead.
    const bool ownLocation = showsStoredLocation();
    if (ownLocation && blokPropShowsStored(m_ui->cbTag)) {
        rule.item = loaded.item;
        rule.subitem = loaded.subitem;
    } else {
        // The parts stay untrimmed: "DI.3 = Door" gives "DI" and "3 ", the form the server keeps.
        const auto tag = blokPropParts(m_ui->cbTag->currentText());
        rule.item = tag.first;
        rule.subitem = tag.second;
    }
    // The station references, which the rules table keeps for its rows; a station the map
    // does not hold keeps its reference.
    rule.rtuId = m_ui->cbLocation->currentData().toInt();
    rule.rtuName = m_ui->cbLocation->currentText();
    rule.blockRtuName = m_ui->cbLocationBlock->currentText();
    rule.groupName = m_ui->leGroup->text();
    rule.blockGroupName = m_ui->leGroupBlock->text();
    const bool loadedBlok = blokPropIsBlok(loaded.alarmMrc);
    if (m_ui->rbMrc->isChecked()) {
        // A rule that was BLOK already keeps its own spelling, such as "blok", and its block
        // reference; one switched to BLOK gets the plain word and reference 0.
        rule.alarmMrc = loadedBlok ? loaded.alarmMrc : QStringLiteral("BLOK");
        rule.blockRtuId = loadedBlok ? loaded.blockRtuId : 0;
    } else {
        // The stored code is returned as it was. Any other choice gives the text before "=",
        // including the blank in front of it.
        rule.alarmMrc = !loadedBlok && ownLocation && blokPropShowsStored(m_ui->cbAlarm)
                            ? loaded.alarmMrc
                            : m_ui->cbAlarm->currentText().section(QLatin1Char('='), 0, 0);
        rule.blockRtuId = m_ui->cbLocationBlock->currentData().toInt();
    }
    const bool ownBlockStation = showsStoredBlockStation();
    if (ownBlockStation && blokPropShowsStored(m_ui->cbBlockTag)) {
        rule.blokActItem = loaded.blokActItem;
        rule.blokActSubitem = loaded.blokActSubitem;
    } else {
        const auto block = blokPropParts(m_ui->cbBlockTag->currentText());
        rule.blokActItem = block.first;
        rule.blokActSubitem = block.second;
    }
    // Taken as shown, without asking changed(): the dialog itself sets this field when a tag list
    // arrives, and keepStoredEntries has already put back a stored value that still applies.
    rule.blokActValue = m_ui->leBlock->text();
    if (ownBlockStation && blokPropShowsStored(m_ui->cbDeblockTag)) {
        rule.blokPasItem = loaded.blokPasItem;
        rule.blokPasSubitem = loaded.blokPasSubitem;
    } else {
        const auto deblock = blokPropParts(m_ui->cbDeblockTag->currentText());
        rule.blokPasItem = deblock.first;
        rule.blokPasSubitem = deblock.second;
    }
    rule.blokPasValue = m_ui->leDeblock->text();
    return true;
}

// Compares with the text noted when the dialog opened, so a field edited and then set back counts
// as unchanged.
bool BlokkeerProperties::changed(const QWidget *control) const
{
    for (const fieldtable::Field &field : m_typedFields) {
        if (field.widget == control)
            return fieldtable::textOf(control, field.rule) != m_shown.value(control);
    }
    // A control outside the table has no noted text to compare with and counts as changed, so its
    // shown text is used.
    return true;
}

// Closes the dialog only when the edited fields pass their checks and the rule can be written as
// text. After a message the dialog stays open with the input as typed.
void BlokkeerProperties::accept()
{
    // What the rule held when it was opened is the server's own; only edits are checked.
    const QString typed = fieldtable::message(
        m_typedFields, [this](const fieldtable::Field &field) { return changed(field.widget); });
    if (!typed.isEmpty()) {
        QMyMessageBox::critical(this, tr("Blocking property"), typed);
        return;
    }
    BlockingRule rule;
    // This copy serves the separator check below and is not kept; the values stay in the controls,
    // where getRule reads them.
    getRule(rule);
    // The rule's text form has no escape for its separators.
    if (rule.hasSeparator()) {
        QMyMessageBox::critical(this, tr("Blocking property"),
                                tr("The texts of a rule cannot hold \"|\" or \";\"."));
        return;
    }
    // The base class closes the dialog with the accepted result.
    QDialog::accept();
}

} // namespace konfex
