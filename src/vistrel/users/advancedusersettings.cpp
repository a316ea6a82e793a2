// Copyright (c) Vistrel developers
#include "users/advancedusersettings.h"
#include "ui_advancedusersettings.h"
#include "core/fieldcheck.h"

#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/childmessageboxes.h"
#include "ui/dialogkeys.h"
#include "ui/indicatorstyle.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "users/useradminparent.h"
#include "users/usersresources.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int privilegeRowHeight = 22;
constexpr int highestUsualStation = 999;
constexpr int positionCount = 4;
// fillPreferences asserts that its list of choices has this length, so a new choice needs this
// number raised too.
constexpr int positionChoiceCount = 6;

const QLatin1String englishCode("en");
const QLatin1Char listSeparator('|');

// The record's column codes in the order of the check boxes.
const int alarmColumnCodes[] = {2, 4, 6, 7};
// Entry i belongs to box i of eventColumnBoxes. The loops run over the boxes and index this array
// without a bounds check, so both must keep the same order and length.
const int eventColumnCodes[] = {1, 5, 6, 7, 8, 9};

// The positions are the codes compared with and written to the record: 0 for no paging up to 3 for
// Traveltext. Reordering the names would change what stored records mean.
enum PagingType { NoPaging, Semascript, Sms, Traveltext };
// These positions are stored codes as well, from 0 to 2. fillPreferences shows any other code as
// StatusPicture.
enum OpenAction { StatusPicture, Graph, Report };

// Gives six decimals, so 52.1 becomes "52.100000". typedCoordinate recognises an untouched
// coordinate by comparing with this same text, so the fields must be filled through this function.
QString decimal(double value)
{
    return QString::asprintf("%f", value);
}

/// The numbers listed in a "|"-separated text; parts that are no number are left out.
QList<int> listedNumbers(const QString &text)
{
    // A text such as "2| 6 |x" gives 2 and 6: spaces around a number are trimmed, and an empty
    // text gives an empty list.
    QList<int> numbers;
    const QStringList parts = text.split(listSeparator, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok)
            numbers.append(number);
    }
    return numbers;
}

} // namespace

// The order of steps matters: the form is filled first, then the shown state is recorded as the
// baseline for writeToUser. The maps are kept as pointers and some are read again after
// construction, so they must not be null and must outlive the dialog.
AdvancedUserSettings::AdvancedUserSettings(bool restricted, bool wmsShown, const UserRecord &user,
                                           const QMap<quint16, UserAccountType> *accountTypes,
                                           const QMap<quint16, PrivilegeDefinition> *actions,
                                           const QMap<quint16, GroupDefinition> *groups,
                                           const QMap<int, QString> *groupTypes, bool serverKind,
                                           QWidget *parent)
    : PrivilegeTableDialog(parent)
    , m_ui(std::make_unique<Ui::AdvancedUserSettings>())
    , m_userAccountType(user.accountType())
    , m_user(user)
    , m_restricted(restricted)
    , m_accountTypes(accountTypes)
    , m_actions(actions)
    , m_groups(groups)
    , m_groupTypes(groupTypes)
    , m_typeButtons(new QButtonGroup(this))
{
    initUsersResources();
    m_ui->setupUi(this);
    const QPixmap picture = QIcon(QStringLiteral(":/usersandgroups/user")).pixmap(48, 48);
    m_ui->laUserImage->setPixmap(picture);
    setWindowIcon(QIcon(QStringLiteral(":/usersandgroups/user")));

    // Transparent, as the form has them, with their circles drawn also while none is chosen.
    for (QRadioButton *paging : {m_ui->rbSMS, m_ui->rbSemascript, m_ui->rbTraveltext})
        paging->setStyleSheet(indicatorstyle::transparentButton());
    m_ui->wmsGroupBox->setVisible(wmsShown);
    m_ui->groupBox->hide();
    const QList<QWidget *> pagingFields{m_ui->gbNextPerson, m_ui->laPagingType, m_ui->pagingTypes,
                                        m_ui->rbSMS,        m_ui->rbSemascript, m_ui->rbTraveltext,
                                        m_ui->lblRetries,   m_ui->sbRetries,    m_ui->lblInterval,
                                        m_ui->sbInterval};
    const QList<QWidget *> numberFields{m_ui->lblGSMNumber, m_ui->leGSMNumber, m_ui->lblPagerNumber,
                                        m_ui->lePagerNumber};
    // One of the two sets is always hidden: the paging fields when serverKind is set, otherwise
    // the GSM and pager numbers. Hidden fields are still filled and recorded below, so they count
    // as unchanged when the record is written.
    for (QWidget *field : serverKind ? pagingFields : numberFields)
        field->hide();

    setPrivilegeTable(m_ui->twUserPrivileges, privilegeRowHeight);

    fillLanguages();
    fillFields();
    fillPrivileges(*m_actions, m_user.privileges());
    fillGroups();
    // A stored text that names no colour gives an invalid QColor. It is kept as it is, and only
    // paintColorButton substitutes black for the display.
    m_userColor = QColor(m_user.dutyRosterColor());
    paintColorButton();

    connect(m_ui->pbOk, &QPushButton::clicked, this, &AdvancedUserSettings::Ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &AdvancedUserSettings::Cancel_clicked);
    connect(m_ui->pbUseCurrentCoords, &QPushButton::clicked, this,
            &AdvancedUserSettings::useCurrentCoords_clicked);
    // In a restricted dialog the buttons that change groups, privileges and the roster colour are
    // left unconnected, besides the fields and tabs that restrict disables. OK, Cancel and the map
    // coordinates work in both cases.
    if (m_restricted)
        restrict();
    else
        connectChanges();

    fillPreferences();
    // What the form shows now is the record as given: only what differs from it is written.
    const QList<QWidget *> fields = findChildren<QWidget *>();
    // Labels, containers and plain push buttons give a null value and are left out. Since
    // changed() reports a field without an entry as changed, every input must have its first value
    // before this loop runs.
    for (const QWidget *field : fields) {
        const QVariant value = shownValue(field);
        if (!value.isNull())
            m_shown.insert(field, value);
    }
    // Privilege levels and group ticks are not covered by shownValue, so they get baselines of
    // their own. The group baseline goes by row number, which means the list must not be sorted or
    // refilled afterwards.
    m_shownLevels = privilegeLevels();
    for (int row = 0; row < m_ui->lwGroupList->count(); ++row)
        m_shownGroups.append(m_ui->lwGroupList->item(row)->checkState());
    // The name has served its purpose of ticking the right button in addGroupType. Emptied here,
    // it is set again by takeCheckedGroupType from the button that is checked at OK.
    m_groupTypeName.clear();
    m_ui->twUserPrivileges->resizeColumnsToContents();
    dialogkeys::setUp(this, m_ui->pbOk);
}

AdvancedUserSettings::~AdvancedUserSettings()
{
    closeChildMessageBoxes(this);
}

QStringList AdvancedUserSettings::languageFiles()
{
    // Only "vistrel_", two letters and ".qm": anything else in the folder names no language.
    static const QRegularExpression translationFile(QStringLiteral("^vistrel_[A-Za-z]{2}\\.qm$"));
    // This is the current working directory of the process, so the languages found depend on where
    // the program runs.
    const QDir folder(QStringLiteral("./"));
    QStringList paths;
    // The wildcard is only a first sieve: it lets both vistrel_nl.qm and vistrel_nl_old.qm
    // through, and the expression then drops the second.
    const QStringList names =
        folder.entryList({QStringLiteral("vistrel_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (translationFile.match(name).hasMatch())
            paths.append(folder.filePath(name));
    }
    return paths;
}

// Returns the display name and hands the two-letter code back through `code`. For
// "./vistrel_nl.qm" the underscore is at 7, so the two characters from 8 give "nl" and the name is
// "Dutch". It relies on the name pattern that languageFiles enforces.
QString AdvancedUserSettings::languageName(const QString &path, QString &code)
{
    const QString name = QFileInfo(path).fileName();
    code = name.mid(name.indexOf(QLatin1Char('_')) + 1, 2).toLower();
    return QLocale::languageToString(QLocale(code).language());
}

void AdvancedUserSettings::fillLanguages()
{
    QString wanted = m_user.language();
    if (wanted.isEmpty()) {
        const QString locale = QLocale().name();
        wanted = locale.mid(locale.indexOf(QLatin1Char('_')) + 1, 2);
    }
    QComboBox *box = m_ui->cbLanguage;
    box->addItem(tr("English"), QString(englishCode));
    const QStringList files = languageFiles();
    for (const QString &path : files) {
        QString code;
        const QString name = languageName(path, code);
        box->addItem(name, code);
    }
    // A language the user holds though this folder lacks its translation (set elsewhere, or
    // for another workstation) is offered too, so that OK does not change it to English.
    const QString stored = m_user.language();
    if (!stored.isEmpty() && languageIndex(stored) < 0) {
        const QLocale::Language language = QLocale(stored).language();
        // Qt resolves a code it does not know to the C locale, which has no useful name, so the
        // stored code itself becomes the caption.
        box->addItem(language == QLocale::C ? stored : QLocale::languageToString(language), stored);
    }
    // Sorting moves the entries, so the index to select is looked up only afterwards. The code
    // stays with its caption as item data.
    box->model()->sort(0);
    int index = languageIndex(wanted);
    // English was added unconditionally above, so this second search finds an entry.
    if (index < 0)
        index = languageIndex(englishCode);
    box->setCurrentIndex(qMax(index, 0));
}

// Returns the first entry with this code, or -1 if there is none. Case is ignored, so a stored
// "NL" finds the entry "nl" and does not cause a second one to be added.
int AdvancedUserSettings::languageIndex(const QString &code) const
{
    for (int i = 0; i < m_ui->cbLanguage->count(); ++i) {
        if (m_ui->cbLanguage->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void AdvancedUserSettings::fillFields()
{
    const UserRecord &user = m_user;
    // Stored texts are shown whole and checked only once the operator changes them.
    m_ui->laUsername->setText(user.name());
    storedfield::fill(m_ui->leFirstName, user.firstName());
    storedfield::fill(m_ui->leLastName, user.lastName());
    storedfield::fill(m_ui->lePhoneNumber, user.telephoneNumber());
    storedfield::fill(m_ui->leEmailAddress, user.emailAddress());
    storedfield::fill(m_ui->lePagerNumber, user.pagerNumber());
    storedfield::fill(m_ui->leGSMNumber, user.gsmNumber());
    m_ui->rbSemascript->setChecked(user.pagingType() == Semascript);
    m_ui->rbSMS->setChecked(user.pagingType() == Sms);
    m_ui->rbTraveltext->setChecked(user.pagingType() == Traveltext);
    m_ui->sbRetries->setValue(user.pagingRetries());
    m_ui->sbInterval->setValue(user.pagingInterval());
    storedfield::fill(m_ui->leNextName, user.nextPersonName());
    storedfield::fill(m_ui->leNextNumber, user.nextPersonPhone());
    storedfield::fill(m_ui->leLongitude, decimal(user.longitude()));
    storedfield::fill(m_ui->leLatitude, decimal(user.latitude()));
    m_ui->sbZoomLevel->setValue(user.zoomLevel());
    storedfield::fill(m_ui->leAutoLoad, user.autoLoadPicture().toUpper());
    storedfield::fill(m_ui->leSkin, user.skin());
    m_ui->sbMinStationRange->setValue(user.minStation());
    // A spin box cuts a value down to its maximum, so the maximum is raised before the value is
    // set. A record with 2500 gets a maximum of 2500, while one with 800 leaves the form's own
    // limit in place.
    if (user.maxStation() > highestUsualStation)
        m_ui->sbMaxStationRange->setMaximum(user.maxStation());
    m_ui->sbMaxStationRange->setValue(user.maxStation());
    m_ui->cbMap->setChecked(user.showMap() != 0);
    m_ui->cbTreeView->setChecked(user.showTreeview() != 0);
    m_ui->cbAlarmBalk->setChecked(user.showAlarmBar() != 0);
    m_ui->cbStatusInfo->setChecked(user.showStatusInfo() != 0);
    m_ui->chShowStationGraph->setChecked(user.showStationGraph());
    m_ui->sbMaxInactiveInterval->setValue(user.autoLogOffMinutes());
    m_ui->cbInactivity->setChecked(user.autoLogOffAfterLastAction());
    storedfield::fill(m_ui->leFeltrixUser, user.zrdUser());
    storedfield::fill(m_ui->leFeltrixPassword, user.zrdPassword());
    m_ui->sbUserLevel->setValue(user.userLevel());
    // Each layer gets a line of its own: "roads|rivers" is shown as two lines. wmsLayersText turns
    // the lines back into the stored form.
    m_ui->teWMSLayers->setPlainText(
        QString(user.wmsLayers()).replace(listSeparator, QLatin1Char('\n')));
    m_ui->cbFollowAccountType->setChecked(user.followAccountType());
}

void AdvancedUserSettings::fillGroups()
{
    for (const GroupDefinition &group : *m_groups)
        addGroup(group.name(), group.reference(), m_user.hasGroupReference(group.reference()));
    // This must be set before the loop, because addGroupType ticks the button whose caption equals
    // it.
    m_groupTypeName = groupTypeNameOf(m_user.area());
    for (const QString &name : *m_groupTypes)
        addGroupType(name);
}

// Passing the list widget to the item's constructor appends the row and gives the list ownership
// of it. The reference is stored with the row because the record holds references, while the name
// is only the caption.
void AdvancedUserSettings::addGroup(const QString &name, const QString &reference, bool checked)
{
    auto *row = new QListWidgetItem(QIcon(QStringLiteral(":/usersandgroups/group")), name,
                                    m_ui->lwGroupList);
    row->setData(Qt::UserRole, reference);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void AdvancedUserSettings::addGroupType(const QString &name)
{
    auto *button = new QRadioButton(name, m_ui->groupTypes);
    button->setStyleSheet(indicatorstyle::transparentButton());
    // A button group is exclusive by default, so choosing one type clears the one chosen before.
    m_typeButtons->addButton(button);
    // The name is empty when the user's area is not in the map. The first test keeps that case
    // from ticking a type whose caption is empty.
    button->setChecked(!m_groupTypeName.isEmpty() && m_groupTypeName == name);
    QVBoxLayout *layout = m_ui->typeLayout;
    // Each button goes in before the layout's last item, which therefore stays at the end, and the
    // types keep the order of the map. With three items present the index is 2; an empty layout
    // gives 0 instead of -1.
    layout->insertWidget(qMax(layout->count() - 1, 0), button);
}

QStringList AdvancedUserSettings::checkedGroups() const
{
    QStringList references;
    for (int row = 0; row < m_ui->lwGroupList->count(); ++row) {
        const QListWidgetItem *item = m_ui->lwGroupList->item(row);
        if (item->checkState() == Qt::Checked)
            references.append(item->data(Qt::UserRole).toString());
    }
    return references;
}

// An area the map lacks gives an empty name, which addGroupType treats as no type to tick.
QString AdvancedUserSettings::groupTypeNameOf(int number) const
{
    return m_groupTypes->value(number);
}

void AdvancedUserSettings::restrict()
{
    const QList<QWidget *> fixed{m_ui->rbSMS,
                                 m_ui->rbSemascript,
                                 m_ui->rbTraveltext,
                                 m_ui->sbRetries,
                                 m_ui->sbInterval,
                                 m_ui->sbMinStationRange,
                                 m_ui->sbMaxStationRange,
                                 m_ui->sbMaxInactiveInterval,
                                 m_ui->cbInactivity,
                                 m_ui->sbUserLevel};
    // The fields are disabled but keep their values, and since the operator cannot alter them,
    // writeToUser leaves those parts of the record alone.
    for (QWidget *field : fixed)
        field->setEnabled(false);
    // The tab is found through its page widget, so the tabs can be rearranged in the form without
    // a change here.
    for (QWidget *tab : {m_ui->UserPrivileges, m_ui->GroupMembership, m_ui->DutyRosterMembership})
        m_ui->tabWidget->setTabEnabled(m_ui->tabWidget->indexOf(tab), false);
}

void AdvancedUserSettings::connectChanges()
{
    using D = AdvancedUserSettings;
    connect(m_ui->pbDRUserColor, &QPushButton::clicked, this, &D::DutyRosterColor_clicked);
    connect(m_ui->pbSelectAll, &QPushButton::clicked, this, &D::SelectAll_clicked);
    connect(m_ui->pbDeselectAll, &QPushButton::clicked, this, &D::DeselectAll_clicked);
    connectColumnButtons(m_ui->pbSelectAllRW, m_ui->pbDeselectAllRW, m_ui->pbToggleAllRead,
                         m_ui->pbToggleAllWrite);
    // The signal clicked comes from the operator's click and not from setChecked, so ticking this
    // box from code does not replace the privilege levels with those of the account type.
    connect(m_ui->cbFollowAccountType, &QCheckBox::clicked, this, &D::FollowAccountType_clicked);
}

void AdvancedUserSettings::fillPreferences()
{
    const QStringList choices{tr("None"),         tr("Station photo"), tr("Station position"),
                              tr("Station link"), tr("Active duty"),   tr("Station communication")};
    Q_ASSERT(choices.size() == positionChoiceCount);
    const QList<int> stored = listedNumbers(m_user.stationInfoPositions());
    const QList<QComboBox *> boxes{m_ui->cbPosition1, m_ui->cbPosition2, m_ui->cbPosition3,
                                   m_ui->cbPosition4};
    for (int place = 0; place < positionCount; ++place) {
        QComboBox *box = boxes.at(place);
        for (int choice = 0; choice < choices.size(); ++choice)
            box->addItem(choices.at(choice), choice);
        // The captions are translated and sorted, so a row number says nothing about the choice.
        // The choice number is item data, and lookups and writing go by that.
        box->model()->sort(0);
        int index = box->findText(tr("None"));
        // With "2|0|9" stored, the first box shows "Station position" and the second "None". The
        // third stays at "None" because no entry has the number 9, and the fourth because the list
        // has ended.
        if (place < stored.size() && box->findData(stored.at(place)) >= 0)
            index = box->findData(stored.at(place));
        box->setCurrentIndex(qMax(index, 0));
    }

    const QList<int> hiddenAlarms = listedNumbers(m_user.hiddenAlarmColumns());
    const QList<QCheckBox *> alarmBoxes = alarmColumnBoxes();
    // The record lists hidden columns while a ticked box means a visible one, hence the negation.
    // A stored "4|7" clears the second and fourth boxes, as those codes stand at these places in
    // alarmColumnCodes.
    for (int i = 0; i < alarmBoxes.size(); ++i)
        alarmBoxes.at(i)->setChecked(!hiddenAlarms.contains(alarmColumnCodes[i]));
    const QList<int> hiddenEvents = listedNumbers(m_user.hiddenEventColumns());
    const QList<QCheckBox *> eventBoxes = eventColumnBoxes();
    for (int i = 0; i < eventBoxes.size(); ++i)
        eventBoxes.at(i)->setChecked(!hiddenEvents.contains(eventColumnCodes[i]));

    m_ui->rbOpenGraph->setChecked(m_user.defaultOpenAction() == Graph);
    m_ui->rbOpenReport->setChecked(m_user.defaultOpenAction() == Report);
    // Any code other than Graph or Report ends up here, so one of the three buttons is always
    // chosen. An unusual stored code is still kept until the operator picks another button.
    m_ui->rbOpenStatusPicture->setChecked(m_user.defaultOpenAction() != Graph &&
                                          m_user.defaultOpenAction() != Report);
    // A stored 0 is shown as 1, but the baseline is taken from the shown value, so writeToUser
    // keeps the 0 until the number is changed.
    m_ui->sbDefaultTrendDays->setValue(qMax(m_user.defaultTrendDays(), 1));
}

// The order must match alarmColumnCodes entry by entry, since a box is tied to its code only by
// its place in the list.
QList<QCheckBox *> AdvancedUserSettings::alarmColumnBoxes() const
{
    return {m_ui->cbAlarmGroup, m_ui->cbAlarmID, m_ui->cbAlarmPriority, m_ui->cbAlarmSentTo};
}

QList<QCheckBox *> AdvancedUserSettings::eventColumnBoxes() const
{
    return {m_ui->cbEventGroup, m_ui->cbEventItem, m_ui->cbEventSubItem,
            m_ui->cbEventValue, m_ui->cbEventUser, m_ui->cbEventComment};
}

QString AdvancedUserSettings::wmsLayersText() const
{
    QString text = m_ui->teWMSLayers->toPlainText();
    // Separators inside names are replaced before the line breaks become separators; the other way
    // round, the new separators would be lost as well. The lines "roads;a" and "rivers|b" give
    // "roads_a|rivers_b".
    text.replace(QLatin1Char(';'), QLatin1Char('_')).replace(listSeparator, QLatin1Char('_'));
    return text.replace(QLatin1Char('\n'), listSeparator);
}

void AdvancedUserSettings::takeCheckedGroupType()
{
    // The paging and open-action buttons are radio buttons too; their captions are no type.
    const QStringList otherCaptions{tr("SMS"),        tr("Semascript"),
                                    tr("Traveltext"), tr("Status picture"),
                                    tr("Graph"),      tr("Report")};
    // The search covers the whole dialog, which is why the captions above have to be excluded. If
    // no type is checked, m_groupTypeName keeps its value, which is empty after the constructor.
    const QList<QRadioButton *> buttons = findChildren<QRadioButton *>();
    for (const QRadioButton *button : buttons) {
        if (button->isChecked() && !otherCaptions.contains(button->text()))
            m_groupTypeName = button->text();
    }
}

// Tries the changes out on a scratch record and closes the dialog only if both checks pass.
// Otherwise the reason is shown and the dialog stays open with everything typed. Nothing is
// written to m_user here.
void AdvancedUserSettings::Ok_clicked()
{
    // This has to come before writeToUser, which takes the chosen type from m_groupTypeName.
    takeCheckedGroupType();
    // Only what the operator changed is checked: the record's own values are the server's.
    UserRecord check;
    // The form has no inputs for these four values, so fillers stand in for them; otherwise a
    // refusal could concern something the operator cannot correct here.
    check.setId(1);
    check.setReference(QStringLiteral("Notempty"));
    check.setPassword(QStringLiteral("Notempty"));
    check.setName(QStringLiteral("Notempty"));
    writeToUser(check);
    QString errors;
    // The record's own character checks first, then what each field's kind and range allow.
    if (check.validate(errors)) {
        // This second check runs only when the first passes, so a single message never mixes the
        // two. A refusal falls through to the same message box.
        errors = fieldtable::refusal(typedFields());
        if (errors.isEmpty()) {
            accept();
            return;
        }
    }
    QMyMessageBox::critical(this, tr("User settings"), tr("Error in user settings\n") + errors);
}

QVector<fieldtable::Field> AdvancedUserSettings::typedFields() const
{
    using fieldcheck::Rule;
    constexpr int longest = fieldtable::longestText;
    constexpr double highestLatitude = 90;
    constexpr double highestLongitude = 180;
    const auto text = [](const QString &field) { return Rule::text(field, longest); };
    const auto spin = [](const QString &field, const QSpinBox *box) {
        // The limits come from the widget itself, so a maximum raised in fillFields for a high
        // station number is accepted here too.
        return Rule::whole(field, box->minimum(), box->maximum());
    };
    // The layers are joined with "|"; a separator inside a name becomes "_".
    const QString anyCharacter;
    const Ui::AdvancedUserSettings &ui = *m_ui;
    return {{text(tr("First name")), ui.leFirstName},
            {text(tr("Last name")), ui.leLastName},
            {text(tr("GSM Number")), ui.leGSMNumber},
            {text(tr("Pager number")), ui.lePagerNumber},
            {text(tr("Phone number")), ui.lePhoneNumber},
            {text(tr("Email address")), ui.leEmailAddress},
            {spin(tr("Retries"), ui.sbRetries), ui.sbRetries},
            {spin(tr("Interval"), ui.sbInterval), ui.sbInterval},
            {text(tr("Next Person Name")), ui.leNextName},
            {text(tr("Next Person Phone number")), ui.leNextNumber},
            {Rule::decimal(tr("Latitude"), -highestLatitude, highestLatitude), ui.leLatitude},
            {Rule::decimal(tr("Longitude"), -highestLongitude, highestLongitude),
             ui.leLongitude},
            {spin(tr("ZoomLevel"), ui.sbZoomLevel), ui.sbZoomLevel},
            {text(tr("AutoLoad")), ui.leAutoLoad},
            {text(tr("Skin")), ui.leSkin},
            {spin(tr("MinStationRange"), ui.sbMinStationRange), ui.sbMinStationRange},
            {spin(tr("MaxStationRange"), ui.sbMaxStationRange), ui.sbMaxStationRange},
            {spin(tr("Max. Inactive interval"), ui.sbMaxInactiveInterval),
             ui.sbMaxInactiveInterval},
            {spin(tr("User level"), ui.sbUserLevel), ui.sbUserLevel},
            {text(tr("ZRD user")), ui.leFeltrixUser},
            {text(tr("ZRD password")), ui.leFeltrixPassword},
            {Rule::text(tr("WMS Layers"), longest, false, anyCharacter), ui.teWMSLayers},
            {spin(tr("Number of days"), ui.sbDefaultTrendDays), ui.sbDefaultTrendDays}};
}

// Reduces a field to one comparable value. The constructor records it and changed() compares with
// it later, so a new kind of input needs a branch here; without one it has no baseline and always
// counts as changed.
QVariant AdvancedUserSettings::shownValue(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(field))
        return text->toPlainText();
    if (const auto *spin = qobject_cast<const QSpinBox *>(field))
        return spin->value();
    // The row number is enough for comparing because the entries are sorted before the baseline is
    // taken and stay in place afterwards.
    if (const auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentIndex();
    if (const auto *button = qobject_cast<const QAbstractButton *>(field);
        button && button->isCheckable())
        return button->isChecked();
    return {};
}

// Compares with the state recorded at the end of the constructor, so a value that was altered and
// then put back counts as unchanged.
bool AdvancedUserSettings::changed(const QWidget *field) const
{
    const auto shown = m_shown.constFind(field);
    return shown == m_shown.cend() || shownValue(field) != *shown;
}

bool AdvancedUserSettings::anyChanged(std::initializer_list<const QWidget *> fields) const
{
    return std::any_of(fields.begin(), fields.end(),
                       [this](const QWidget *field) { return changed(field); });
}

// A spin box forces a number into its own range, so reading an untouched box could alter the
// record. If 120 is stored and the box stops at 99, it shows 99, but the original 120 is returned
// until the operator changes it.
int AdvancedUserSettings::typedValue(const QSpinBox *box, int original) const
{
    return changed(box) ? box->value() : original;
}

double AdvancedUserSettings::typedCoordinate(const QString &text, double original) const
{
    // The field shows six decimals, so 52.12345678 appears as "52.123457". While that text stands,
    // the full original is returned and no digits are lost. A text that cannot be read as a number
    // gives 0.0.
    return text == decimal(original) ? original : fieldcheck::decimalValue(text).value_or(0.0);
}

QString AdvancedUserSettings::hiddenColumns(const QString &stored, const QList<QCheckBox *> &boxes,
                                            const int *codes) const
{
    // With no box touched the stored text is returned exactly as it was, including spacing and
    // order.
    if (std::none_of(boxes.cbegin(), boxes.cend(),
                     [this](const QCheckBox *box) { return changed(box); }))
        return stored;
    // With "2|6" stored, ticking the box of code 2 and clearing that of code 4 gives "6|4". Codes
    // that belong to no box, or to an untouched one, stay in the list.
    QStringList listed = stored.split(listSeparator, Qt::SkipEmptyParts);
    for (int i = 0; i < boxes.size(); ++i) {
        if (!changed(boxes.at(i)))
            continue;
        const QString code = QString::number(codes[i]);
        // The code is removed in either case, so clearing a box whose code is already listed does
        // not add it twice.
        listed.erase(
            std::remove_if(listed.begin(), listed.end(),
                           [&code](const QString &part) { return part.trimmed() == code; }),
            listed.end());
        if (!boxes.at(i)->isChecked())
            listed.append(code);
    }
    return listed.join(listSeparator);
}

// Transfers the operator's changes to the record passed in, which may be another one than m_user:
// Ok_clicked passes a scratch record. Each part is compared with what the form first showed, so
// untouched parts keep the values that record already has. The result is always true.
bool AdvancedUserSettings::writeToUser(UserRecord &user)
{
    const Ui::AdvancedUserSettings &ui = *m_ui;
    const QString currentTypeName = groupTypeNameOf(user.area());
    using Setter = void (UserRecordData::*)(const QString &);
    const std::pair<const QLineEdit *, Setter> texts[] = {
        {ui.leFirstName, &UserRecordData::setFirstName},
        {ui.leLastName, &UserRecordData::setLastName},
        {ui.lePhoneNumber, &UserRecordData::setTelephoneNumber},
        {ui.leEmailAddress, &UserRecordData::setEmailAddress},
        {ui.lePagerNumber, &UserRecordData::setPagerNumber},
        {ui.leGSMNumber, &UserRecordData::setGsmNumber},
        {ui.leSkin, &UserRecordData::setSkin},
        {ui.leFeltrixUser, &UserRecordData::setZrdUser},
        {ui.leFeltrixPassword, &UserRecordData::setZrdPassword},
        {ui.leNextName, &UserRecordData::setNextPersonName},
        {ui.leNextNumber, &UserRecordData::setNextPersonPhone}};
    // Each row pairs a field with the setter for it, so a further plain text field needs only a
    // new row in the table.
    for (const auto &[edit, setter] : texts) {
        if (changed(edit))
            (user.*setter)(edit->text());
    }
    // Shown upper-cased; stored so only when typed.
    if (changed(ui.leAutoLoad))
        user.setAutoLoadPicture(ui.leAutoLoad->text().toUpper());
    // A code no button stands for stays until a button is picked.
    if (anyChanged({ui.rbSemascript, ui.rbSMS, ui.rbTraveltext}))
        user.setPagingType(ui.rbSemascript->isChecked()   ? Semascript
                           : ui.rbSMS->isChecked()        ? Sms
                           : ui.rbTraveltext->isChecked() ? Traveltext
                                                          : NoPaging);
    user.setPagingRetries(typedValue(ui.sbRetries, user.pagingRetries()));
    user.setPagingInterval(typedValue(ui.sbInterval, user.pagingInterval()));
    // Coordinates are compared as text with the value in the given record, not through changed(),
    // so that the unrounded number survives.
    user.setLongitude(typedCoordinate(ui.leLongitude->text(), user.longitude()));
    user.setLatitude(typedCoordinate(ui.leLatitude->text(), user.latitude()));
    user.setZoomLevel(typedValue(ui.sbZoomLevel, user.zoomLevel()));
    user.setStationRange(quint16(typedValue(ui.sbMinStationRange, user.minStation())),
                         quint16(typedValue(ui.sbMaxStationRange, user.maxStation())));
    // A flag the server keeps as another number than 0 or 1 stays while its box is untouched.
    const std::pair<const QCheckBox *, void (UserRecordData::*)(int)> flags[] = {
        {ui.cbTreeView, &UserRecordData::setShowTreeview},
        {ui.cbAlarmBalk, &UserRecordData::setShowAlarmBar},
        {ui.cbStatusInfo, &UserRecordData::setShowStatusInfo},
        {ui.cbMap, &UserRecordData::setShowMap}};
    for (const auto &[box, setter] : flags) {
        if (changed(box))
            (user.*setter)(box->isChecked() ? 1 : 0);
    }
    if (changed(ui.chShowStationGraph))
        user.setShowStationGraph(ui.chShowStationGraph->isChecked());
    user.setAutoLogOffMinutes(typedValue(ui.sbMaxInactiveInterval, user.autoLogOffMinutes()));
    if (changed(ui.cbInactivity))
        user.setAutoLogOffAfterLastAction(ui.cbInactivity->isChecked());
    user.setUserLevel(typedValue(ui.sbUserLevel, user.userLevel()));
    if (changed(ui.teWMSLayers))
        user.setWmsLayers(wmsLayersText());

    if (changed(ui.cbFollowAccountType))
        user.setFollowAccountType(ui.cbFollowAccountType->isChecked());
    // A privilege the record lacks, or holds at a level of its own, stays while its row is
    // untouched.
    const QMap<int, int> levels = privilegeLevels();
    // Only levels that differ from the baseline are written. A key the baseline lacks is compared
    // with 0, the default that QMap::value returns for an int.
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        if (it.value() != m_shownLevels.value(it.key()))
            user.setPrivilege(it.key(), it.value());
    }
    // References of groups the list lacks stay.
    for (int row = 0; row < ui.lwGroupList->count() && row < m_shownGroups.size(); ++row) {
        const QListWidgetItem *item = ui.lwGroupList->item(row);
        if (item->checkState() == m_shownGroups.at(row))
            continue;
        const QString reference = item->data(Qt::UserRole).toString();
        if (item->checkState() == Qt::Checked)
            user.addGroupReferences({reference});
        else
            user.removeGroupReference(reference);
    }
    if (currentTypeName != m_groupTypeName) {
        // The button supplies only a caption, so the number is found by searching the names. The
        // map is walked in ascending order, so the lowest number wins if two types share a name.
        // If nothing matches, the area stays as it is.
        for (auto it = m_groupTypes->cbegin(); it != m_groupTypes->cend(); ++it) {
            if (it.value() == m_groupTypeName) {
                user.setArea(it.key());
                break;
            }
        }
    }

    // A colour picked differs from the one shown; the stored text keeps its own case.
    if (m_userColor != QColor(m_user.dutyRosterColor()))
        user.setDutyRosterColor(m_userColor.name());
    // An empty language is the system's: it stays so until one is picked.
    if (changed(ui.cbLanguage) && ui.cbLanguage->currentIndex() >= 0)
        user.setLanguage(ui.cbLanguage->currentData().toString());

    // The four places are stored as one text, so a change in any of them writes all four anew.
    const QList<QComboBox *> places{ui.cbPosition1, ui.cbPosition2, ui.cbPosition3, ui.cbPosition4};
    if (std::any_of(places.cbegin(), places.cend(),
                    [this](const QComboBox *box) { return changed(box); })) {
        QStringList positions;
        bool allNone = true;
        for (const QComboBox *box : places) {
            // A box with nothing selected counts as choice 0, which is "None".
            const int choice = box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
            allNone = allNone && choice == 0;
            positions.append(QString::number(choice));
        }
        // Four times "None" is shortened to a single "0"; otherwise all places are listed, for
        // example "2|0|0|5". Reading the short form back gives "None" in every box, as missing
        // places default to it.
        user.setStationInfoPositions(allNone ? QStringLiteral("0") : positions.join(listSeparator));
    }
    // The record's own text goes in and comes back unchanged if no box was touched, so the setter
    // can be called without a condition.
    user.setHiddenAlarmColumns(
        hiddenColumns(user.hiddenAlarmColumns(), alarmColumnBoxes(), alarmColumnCodes));
    user.setHiddenEventColumns(
        hiddenColumns(user.hiddenEventColumns(), eventColumnBoxes(), eventColumnCodes));

    if (anyChanged({ui.rbOpenGraph, ui.rbOpenReport, ui.rbOpenStatusPicture}))
        user.setDefaultOpenAction(ui.rbOpenGraph->isChecked()    ? Graph
                                  : ui.rbOpenReport->isChecked() ? Report
                                                                 : StatusPicture);
    user.setDefaultTrendDays(typedValue(ui.sbDefaultTrendDays, user.defaultTrendDays()));
    return true;
}

void AdvancedUserSettings::Cancel_clicked()
{
    reject();
}

void AdvancedUserSettings::SelectAll_clicked()
{
    // Only the ticks change here. The record follows in writeToUser, which adds the references of
    // those rows whose tick differs from the baseline.
    for (int row = 0; row < m_ui->lwGroupList->count(); ++row)
        m_ui->lwGroupList->item(row)->setCheckState(Qt::Checked);
}

void AdvancedUserSettings::DeselectAll_clicked()
{
    for (int row = 0; row < m_ui->lwGroupList->count(); ++row)
        m_ui->lwGroupList->item(row)->setCheckState(Qt::Unchecked);
}

void AdvancedUserSettings::DutyRosterColor_clicked()
{
    const QColor chosen = Prompter::instance().color(m_userColor, this, tr("Color in DutyRoster"));
    // An invalid colour means that nothing was chosen, so the former colour and the button stay as
    // they are.
    if (!chosen.isValid())
        return;
    m_userColor = chosen;
    paintColorButton();
}

void AdvancedUserSettings::paintColorButton()
{
    const QColor shown = m_userColor.isValid() ? m_userColor : QColor(Qt::black);
    m_ui->pbDRUserColor->setStyleSheet(QStringLiteral("* { background-color: rgb(%1,%2,%3) }")
                                           .arg(shown.red())
                                           .arg(shown.green())
                                           .arg(shown.blue()));
}

void AdvancedUserSettings::FollowAccountType_clicked(bool b)
{
    // Clearing the box leaves the levels in the table as they are; only ticking it loads those of
    // the account type.
    if (!b)
        return;
    const auto type = m_accountTypes->constFind(quint16(m_userAccountType));
    // An account type missing from the map leaves the table untouched. When it is found, the
    // loaded levels reach the record only through the comparison with m_shownLevels in
    // writeToUser.
    if (type == m_accountTypes->cend())
        return;
    showPrivilegeLevels(type->privileges());
}

void AdvancedUserSettings::useCurrentCoords_clicked()
{
    double latitude = 0.0;
    double longitude = 0.0;
    int zoomLevel = 0;
    // The parent is the user administration dialog, which asks the main window's map.
    auto *administration = qobject_cast<UserAdminParent *>(parent());
    // Without such a parent, or when it reports no coordinates, the fields keep what they show.
    if (!administration || !administration->currentMapCoords(&latitude, &longitude, &zoomLevel))
        return;
    // The values go through the same fields as typed ones, so they pass the range checks at OK and
    // are written only then. The text carries six decimals, and the spin box limits the zoom level
    // to its own range.
    m_ui->leLongitude->setText(decimal(longitude));
    m_ui->leLatitude->setText(decimal(latitude));
    m_ui->sbZoomLevel->setValue(zoomLevel);
}
