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

namespace konfex {

namespace {
constexpr int blokPropTagBlankWidth = 14;
constexpr int blokPropBlockBlankWidth = 23;
// updateMrc finds the blocking lists' blank entries by these many leading blanks.
constexpr int blokPropBlockBlankPrefix = 7;
constexpr int blokPropDeblockBlankPrefix = 9;
constexpr int blokPropRuleCount = 100;
// A blocking entry this short after trimming is a blank one, whose value means nothing.
constexpr int blokPropShortestEntry = 2;

QString blokPropBlank(int width)
{
    return QString(width, QLatin1Char(' '));
}

bool blokPropIsBlok(const QString &alarmMrc)
{
    return alarmMrc.toUpper() == QLatin1String("BLOK");
}

bool blokPropIsLuma(const QString &protocol)
{
    return protocol.contains(QLatin1String("LUMA"));
}

bool blokPropIsMrc(const TagRecord &tag)
{
    return tag.rtuAddress().contains(QLatin1String("MRC"));
}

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
    const QString item = entry.section(QLatin1Char('.'), 0, 0);
    if (!entry.contains(QLatin1Char('.')))
        return {item, QString()};
    return {item, entry.section(QLatin1Char('.'), 1, 1).section(QLatin1Char('='), 0, 0)};
}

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

void blokPropSorted(QComboBox *list)
{
    list->model()->sort(0);
}

void blokPropFillStations(QComboBox *list, const QMap<int, KnownStation> &stations)
{
    list->addItem(QIcon(), QString());
    for (auto it = stations.cbegin(); it != stations.cend(); ++it)
        list->addItem(QIcon(), it->name(), it.key());
    blokPropSorted(list);
}

void blokPropFillOperators(QComboBox *list)
{
    for (const char *op : {"", ">", "=", "<"})
        list->addItem(QIcon(), QLatin1String(op));
}

void blokPropShowLimit(QComboBox *op, QLineEdit *value, const QString &limit)
{
    const int found = op->findText(limit.left(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        op->setCurrentIndex(found);
    value->setText(limit.mid(1).trimmed());
}

const QMap<int, KnownStation> &blokPropNoStations()
{
    static const QMap<int, KnownStation> none;
    return none;
}
} // namespace

BlokkeerProperties::BlokkeerProperties(const DBMemory *store, const BlockingRule &rule,
                                       RequestRelay *relay, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BlokkeerProperties>())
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
    setRule(rule);
    buildTypedFields();
    connect(m_ui->okButton, &QPushButton::clicked, this, &BlokkeerProperties::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &BlokkeerProperties::reject);
    // It opens on the location to choose, where the rule starts.
    dialogkeys::setUpButtons(this, m_ui->okButton);
    connect(m_ui->rbMrc, &QRadioButton::clicked, this, &BlokkeerProperties::updateLoc);
    connect(m_ui->rbAlarm, &QRadioButton::clicked, this, &BlokkeerProperties::updateMrc);
    connect(m_ui->cbLocation, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateLoc);
    connect(m_ui->cbLocationBlock, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateLocBlock);
    connect(m_ui->cbAlarm, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BlokkeerProperties::updateMrc);
}

BlokkeerProperties::~BlokkeerProperties()
{
    closeChildMessageBoxes(this);
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

void BlokkeerProperties::buildTypedFields()
{
    using fieldcheck::Rule;
    // Seconds, repeats and station numbers as the server keeps them; tag values as decimals.
    constexpr qint64 largestCount = 999999999;
    constexpr qint64 highestStation = 65535;
    constexpr double largestValue = 999999999;
    constexpr int longestText = 255;
    const QStringList operators{QString(), QStringLiteral(">"), QStringLiteral("="),
                                QStringLiteral("<")};
    const std::pair<QWidget *, Rule> rows[] = {
        {m_ui->leGroup, Rule::text(tr("Group"), longestText)},
        {m_ui->leRtu, Rule::text(tr("Rtu"), longestText)},
        {m_ui->leDbRef, Rule::whole(tr("DbRef"), 0, highestStation, false)},
        {m_ui->leGroupBlock, Rule::text(tr("Block group"), longestText)},
        {m_ui->leRtuBlock, Rule::text(tr("Block rtu"), longestText)},
        {m_ui->leDbRefBlock, Rule::whole(tr("Block DbRef"), 0, highestStation, false)},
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
        m_shown.insert(control, fieldtable::textOf(control, rule));
    }
}

const QMap<int, KnownStation> &BlokkeerProperties::stations() const
{
    return m_store ? m_store->knownStations() : blokPropNoStations();
}

bool BlokkeerProperties::askTags(int station)
{
    if (!m_relay || m_tagLists.contains(quint16(station)) || m_asked.contains(quint16(station)))
        return false;
    if (!m_relay->requestStationTagList(m_widgetRef, quint16(station)))
        return false;
    m_asked.insert(quint16(station));
    return true;
}

void BlokkeerProperties::askEndMarker()
{
    if (m_relay)
        m_relay->requestEndMarker(m_widgetRef);
}

int BlokkeerProperties::showStation(bool block)
{
    QComboBox *list = block ? m_ui->cbLocationBlock : m_ui->cbLocation;
    QLineEdit *dbRef = block ? m_ui->leDbRefBlock : m_ui->leDbRef;
    QLineEdit *rtu = block ? m_ui->leRtuBlock : m_ui->leRtu;
    QLineEdit *group = block ? m_ui->leGroupBlock : m_ui->leGroup;
    const int number = list->currentData().toInt();
    const auto found = stations().constFind(number);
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

void BlokkeerProperties::setRule(const BlockingRule &rule)
{
    const QMap<int, KnownStation> &map = stations();
    const bool blok = blokPropIsBlok(rule.alarmMrc);
    const KnownStation *location = map.contains(rule.rtuId) ? &*map.find(rule.rtuId) : nullptr;
    const KnownStation *blockLocation =
        map.contains(rule.blockRtuId) ? &*map.find(rule.blockRtuId) : nullptr;
    bool asked = location && askTags(rule.rtuId);
    asked = (blockLocation && askTags(rule.blockRtuId)) || asked;
    if (asked)
        askEndMarker();
    else
        requestEndTrendMarker();

    blokPropFillStations(m_ui->cbLocation, map);
    const int locationEntry = m_ui->cbLocation->findText(location ? location->name() : QString(),
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (locationEntry >= 0)
        m_ui->cbLocation->setCurrentIndex(locationEntry);
    showStation(false);
    blokPropFillStations(m_ui->cbLocationBlock, map);
    const int blockEntry =
        m_ui->cbLocationBlock->findText(blockLocation ? blockLocation->name() : QString(),
                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (blok)
        m_ui->cbLocationBlock->setCurrentIndex(0);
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

    const int locationNumber = location ? location->recordNumber() : 0;
    QString code = QStringLiteral("BLOK");
    if (!blok) {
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

    m_ui->cbAlarm->addItem(QIcon(), rule.alarmMrc);
    blokPropSelectStarting(m_ui->cbAlarm, rule.alarmMrc);
    const QString tag = rule.item + QLatin1Char('.') + rule.subitem;
    m_ui->cbTag->addItem(QIcon(), tag);
    blokPropSelectStarting(m_ui->cbTag, tag);

    // At a station of the system's own protocol the blocking goes through its MRC tag with the
    // values 1 and 0; the rule's tags stay in the lists until the station's list shows the tag.
    const bool mrcValues = (location && blokPropIsLuma(location->protocol()) && blok) ||
                           (blockLocation && blokPropIsLuma(blockLocation->protocol()) && !blok);
    m_ui->leBlock->setText(mrcValues ? QStringLiteral("1") : rule.blokActValue);
    m_ui->leDeblock->setText(mrcValues ? QStringLiteral("0") : rule.blokPasValue);
    const QString blockTag = rule.blokActItem + QLatin1Char('.') + rule.blokActSubitem;
    m_ui->cbBlockTag->addItem(QIcon(), blockTag);
    blokPropSorted(m_ui->cbBlockTag);
    blokPropSelectStarting(m_ui->cbBlockTag, blockTag);
    const QString deblockTag = rule.blokPasItem + QLatin1Char('.') + rule.blokPasSubitem;
    m_ui->cbDeblockTag->addItem(QIcon(), deblockTag);
    blokPropSorted(m_ui->cbDeblockTag);
    blokPropSelectStarting(m_ui->cbDeblockTag, deblockTag);
}

void BlokkeerProperties::applyButton() {}

void BlokkeerProperties::buildStationTags(quint16 iLokRef, qint16 iCompressie, QByteArray tagList)
{
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, tagList, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked)
        return;
    QList<TagRecord> tags;
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('0')))
            continue;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        TagRecord tag;
        tag.fromCsvLine(line);
        if (tag.recordNr().toInt() > 0)
            tags.append(tag);
    }
    m_tagLists.insert(iLokRef, tags);
}

void BlokkeerProperties::requestEndTrendMarker()
{
    QString blockText = m_ui->cbBlockTag->currentText();
    QString deblockText = m_ui->cbDeblockTag->currentText();
    const QMap<int, KnownStation> &map = stations();
    const bool blok = m_ui->rbMrc->isChecked();
    QString locationProtocol;
    QString blockProtocol;

    const quint16 locationNumber = quint16(m_ui->leDbRef->text().toInt());
    const auto locationTags = m_tagLists.constFind(locationNumber);
    if (locationTags != m_tagLists.constEnd()) {
        const QString tagText = m_ui->cbTag->currentText();
        QString alarmText = m_ui->cbAlarm->currentText();
        m_ui->cbTag->clear();
        m_ui->cbAlarm->clear();
        locationProtocol = map.value(locationNumber).protocol();
        if (blok) {
            m_ui->cbBlockTag->clear();
            m_ui->cbDeblockTag->clear();
            m_ui->cbBlockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            m_ui->cbDeblockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            alarmText = QStringLiteral("   ");
        }
        m_ui->cbTag->addItem(QIcon(), blokPropBlank(blokPropTagBlankWidth));
        m_ui->cbAlarm->addItem(QIcon(), blokPropBlank(blokPropTagBlankWidth));
        for (const TagRecord &tag : *locationTags) {
            if (tag.centralAlarm().toInt() > 0)
                m_ui->cbAlarm->addItem(QIcon(),
                                       tag.rtuAddress() + QLatin1String(" = ") + tag.description(),
                                       tag.recordNr());
            m_ui->cbTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
            if (blok && (!blokPropIsLuma(locationProtocol) || blokPropIsMrc(tag)) &&
                tag.setpoint().toInt() > 0) {
                m_ui->cbBlockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                m_ui->cbDeblockTag->addItem(QIcon(), blokPropTagLabel(tag), tag.recordNr());
                if (blokPropIsMrc(tag)) {
                    m_ui->leBlock->setText(QStringLiteral("1"));
                    m_ui->leDeblock->setText(QStringLiteral("0"));
                }
            }
        }
        for (int fixed = 1; fixed <= 4; ++fixed)
            m_ui->cbTag->addItem(QIcon(), QStringLiteral("TIO.TIO%1 = Tio 1").arg(fixed),
                                 QStringLiteral("T%1").arg(fixed));
        blokPropSorted(m_ui->cbAlarm);
        blokPropSelectStarting(m_ui->cbAlarm, alarmText);
        blokPropSelectStarting(m_ui->cbTag, tagText);
    }

    if (!blok) {
        const quint16 blockNumber = quint16(m_ui->leDbRefBlock->text().toInt());
        const auto blockTags = m_tagLists.constFind(blockNumber);
        if (blockTags != m_tagLists.constEnd()) {
            m_ui->leBlock->clear();
            m_ui->leDeblock->clear();
            m_ui->cbBlockTag->clear();
            m_ui->cbDeblockTag->clear();
            m_ui->cbBlockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            m_ui->cbDeblockTag->addItem(QIcon(), blokPropBlank(blokPropBlockBlankWidth));
            blockProtocol = map.value(blockNumber).protocol();
            for (const TagRecord &tag : *blockTags) {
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
        blockText = QStringLiteral("[MRC]");
        deblockText = QStringLiteral("[MRC]");
    }
    const auto restore = [](QComboBox *list, QLineEdit *value, const QString &text) {
        bool found = blokPropSelectStarting(list, text);
        found = blokPropSelectEnding(list, text) || found;
        if (found && text.trimmed().size() < blokPropShortestEntry)
            value->clear();
    };
    restore(m_ui->cbBlockTag, m_ui->leBlock, blockText);
    restore(m_ui->cbDeblockTag, m_ui->leDeblock, deblockText);
}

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
        m_ui->cbLocationBlock->setCurrentIndex(0);
        blokPropSelectStarting(m_ui->cbBlockTag, blokPropBlank(blokPropBlockBlankPrefix));
        blokPropSelectStarting(m_ui->cbDeblockTag, blokPropBlank(blokPropDeblockBlankPrefix));
    } else {
        m_ui->cbLocationBlock->setEnabled(true);
        m_ui->cbAlarm->setEnabled(true);
        act = QStringLiteral("SET ") + number + QLatin1Char(':') + code;
        pas = QStringLiteral("CLR ") + number + QLatin1Char(':') + code;
    }
    if (number.isEmpty()) {
        act.clear();
        pas.clear();
    }
    m_ui->leActCode->setText(act);
    m_ui->lePasCode->setText(pas);
}

void BlokkeerProperties::updateLoc()
{
    followStation(false);
}

void BlokkeerProperties::updateLocBlock()
{
    followStation(true);
}

void BlokkeerProperties::followStation(bool block)
{
    const int number = showStation(block);
    updateMrc();
    requestEndTrendMarker();
    if (askTags(number))
        askEndMarker();
    else
        requestEndTrendMarker();
}

bool BlokkeerProperties::getRule(BlockingRule &rule) const
{
    const auto sent = [this](const QWidget *control) {
        return fieldtable::sentText(m_typedFields, control);
    };
    rule.actLimit = m_ui->cbActOperator->currentText() + QLatin1Char(' ') + sent(m_ui->leActValue);
    rule.pasLimit = m_ui->cbPasOperator->currentText() + QLatin1Char(' ') + sent(m_ui->lePasValue);
    rule.actDelay = sent(m_ui->leActDelay);
    rule.pasDelay = sent(m_ui->lePasDelay);
    rule.actRepeatDelay = m_ui->leActRepDelay->text().toInt();
    rule.actRepeats = m_ui->leActRepeat->text().toInt();
    rule.pasRepeatDelay = m_ui->lePasRepDelay->text().toInt();
    rule.pasRepeats = m_ui->lePasRepeat->text().toInt();
    rule.returnAct = m_ui->leActReturnCode->text();
    rule.returnPas = m_ui->lePasReturnCode->text();
    const auto tag = blokPropParts(m_ui->cbTag->currentText());
    rule.item = tag.first;
    rule.subitem = tag.second;
    // The station references, which the rules table keeps for its rows.
    rule.rtuId = m_ui->leDbRef->text().toInt();
    rule.rtuName = m_ui->cbLocation->currentText();
    rule.blockRtuName = m_ui->cbLocationBlock->currentText();
    rule.groupName = m_ui->leGroup->text();
    rule.blockGroupName = m_ui->leGroupBlock->text();
    if (m_ui->rbMrc->isChecked()) {
        rule.alarmMrc = QStringLiteral("BLOK");
        rule.blockRtuId = 0;
    } else {
        rule.alarmMrc = m_ui->cbAlarm->currentText().section(QLatin1Char('='), 0, 0);
        rule.blockRtuId = m_ui->leDbRefBlock->text().toInt();
    }
    const auto block = blokPropParts(m_ui->cbBlockTag->currentText());
    rule.blokActItem = block.first;
    rule.blokActSubitem = block.second;
    rule.blokActValue = m_ui->leBlock->text();
    const auto deblock = blokPropParts(m_ui->cbDeblockTag->currentText());
    rule.blokPasItem = deblock.first;
    rule.blokPasSubitem = deblock.second;
    rule.blokPasValue = m_ui->leDeblock->text();
    return true;
}

void BlokkeerProperties::accept()
{
    // What the rule held when it was opened is the server's own; only edits are checked.
    const QString typed =
        fieldtable::message(m_typedFields, [this](const fieldtable::Field &field) {
            return fieldtable::textOf(field.widget, field.rule) != m_shown.value(field.widget);
        });
    if (!typed.isEmpty()) {
        QMyMessageBox::critical(this, tr("Blocking property"), typed);
        return;
    }
    BlockingRule rule;
    getRule(rule);
    // The rule's text form has no escape for its separators.
    if (rule.hasSeparator()) {
        QMyMessageBox::critical(this, tr("Blocking property"),
                                tr("The texts of a rule cannot hold \"|\" or \";\"."));
        return;
    }
    QDialog::accept();
}

} // namespace konfex
