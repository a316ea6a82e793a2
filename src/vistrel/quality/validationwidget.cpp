// Copyright (c) Vistrel developers
#include "quality/validationwidget.h"

#include "core/clock.h"
#include "core/fieldcheck.h"
#include "core/unsentedits.h"
#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "quality/logging.h"
#include "quality/qualitytables.h"
#include "ui/fieldtable.h"
#include "quality/validationsamplemodel.h"
#include "trend/stationtrendlists.h"
#include "ui/dialogkeys.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "ui_validationwidget.h"
#include "wire/compression.h"

#include <QCompleter>
#include <QPointer>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {

// Runs the validation window as a chain of requests and answers. The constructor asks for the
// trend list; its answer fills the station data and asks for the settings, whose answer fills the
// station box and enables the controls. Choosing a station lists its trends, choosing a trend
// fills the settings fields, and a refresh asks for samples, kept as a full and a violating set
// that the table switches between. `m_shownStation`, `m_shownObject` and `m_shownSettings` record
// what is on display, so that unsent input can be noticed and asked about before another choice
// replaces it.
constexpr qint16 validationCompression = -1;
constexpr int rowHeight = 22;
constexpr int periodDays = 7;
// A trend entry is one text split at "|", with the reference at 0, the name at 1, the unit at 2
// and the decimals at 5. Positions count from 0, so the longest accepted entry, six fields, is the
// one that reaches the decimals.
constexpr int fewestEntryFields = 2;
constexpr int mostEntryFields = 6;
// Must equal the number of fields `settingsFields` returns, as the filling loop indexes them up to
// this count.
constexpr int settingsFieldCount = 7;
constexpr int unitField = 2;
constexpr int decimalsField = 5;
constexpr int defaultDecimals = 3;
// Fourteen digits without separators; "hh" without an am/pm marker counts the hours from 0 to 23.
const QString requestStamp = QStringLiteral("yyyyMMddhhmmss");

// Makes a filled box searchable by typing. The box must be editable before it gets the completer,
// because a combo box without a line edit accepts none. The sort moves entries, so an index taken
// before this call may name another entry afterwards.
void makeSearchable(QComboBox *box)
{
    auto *completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setEditable(true);
    box->setCompleter(completer);
    box->model()->sort(0, Qt::AscendingOrder);
}

} // namespace

ValidationWidget::ValidationWidget(TcpClient *tcpClient, DBMemory *dbMemory, int station,
                                   QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ValidationWidget>())
    , owner(parent)
    , m_registration(tcpClient, this)
    , dbMemory(dbMemory)
    , presetStation(station)
    , m_model(new ValidationSampleModel(this))
{
    m_ui->setupUi(this);
    // A dialog by class, but it lives inside a sub-window of the work area, not on top of it.
    setWindowFlags(Qt::Widget);
    m_ui->pbRevalidate->hide();
    QTableView *table = m_ui->tableWidget;
    table->setModel(m_model);
    // Named by the main window when a lost connection closes the window with them.
    const auto markUnsent = [this] { unsentedits::mark(this, m_model->hasChanges()); };
    // A correction reports through `dataChanged`, a reload or clearing through `modelReset`, so
    // the mark is both set and taken back. Sorting needs no link, as it changes no correction.
    connect(m_model, &QAbstractItemModel::dataChanged, this, markUnsent);
    connect(m_model, &QAbstractItemModel::modelReset, this, markUnsent);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSortIndicatorShown(true);
    // Oldest first until the user sorts otherwise (the header's own default is descending).
    table->horizontalHeader()->setSortIndicator(ValidationSampleModel::StampColumn,
                                                Qt::AscendingOrder);

    connect(m_ui->cbStation, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ValidationWidget::stationSelectionChanged);
    connect(m_ui->cbObject, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ValidationWidget::objectSelectionChanged);
    connect(m_ui->pbUpdate, &QPushButton::clicked, this, &ValidationWidget::updateClicked);
    connect(m_ui->pbNext, &QPushButton::clicked, this, &ValidationWidget::nextClicked);
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &ValidationWidget::prevClicked);
    connect(m_ui->cbShowAllData, &QCheckBox::clicked, this, &ValidationWidget::showAllDataClicked);
    // Without the write privilege the sending buttons are neither connected here nor enabled
    // later.
    if (canWrite()) {
        connect(m_ui->pbRevalidate, &QPushButton::clicked, this,
                &ValidationWidget::revalidateClicked);
        connect(m_ui->pbEnroll, &QPushButton::clicked, this, &ValidationWidget::enRollClicked);
        connect(m_ui->pbEnrollValidationSettings, &QPushButton::clicked, this,
                &ValidationWidget::enrollValidationSettingsClicked);
    }
    // The settings text has no escape for its separators.
    auto *plainField =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;|]*")), this);
    // A "|" typed into one limit would split it in two and push each following setting one place
    // on.
    for (QLineEdit *field : settingsFields())
        field->setValidator(plainField);
    m_ui->cbShowAllData->setChecked(true);
    // Nothing can be chosen or sent until the settings have arrived; `ResponseValidation` then
    // enables the controls.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->cbShowAllData, m_ui->cbStation, m_ui->cbObject, m_ui->pbUpdate, m_ui->pbEnroll,
             m_ui->pbRevalidate, m_ui->pbNext, m_ui->pbPrev, m_ui->pbEnrollValidationSettings})
        control->setEnabled(false);

    // The period runs from midnight seven days back to the last second of today: on the 15th it
    // starts on the 8th at 00:00 and covers eight calendar days. The first refresh still asks the
    // server, because its trend differs from the empty `lastTrendRef`.
    const QDate today = Clock::instance().now().date();
    lastEnd = QDateTime(today, QTime(23, 59, 59));
    lastBegin = QDateTime(today.addDays(-periodDays), QTime(0, 0));
    m_ui->dtEnd->setDateTime(lastEnd);
    m_ui->dtStart->setDateTime(lastBegin);

    clearTableView();
    // Typing starts in the first limit, as in every dialog, wherever the focus chain begins.
    dialogkeys::setUp(this, nullptr, m_ui->leMin);
    connect(table, &QWidget::customContextMenuRequested, this, &ValidationWidget::showContextMenu);
    connect(table, &QAbstractItemView::doubleClicked, this, &ValidationWidget::itemDoubleClicked);

    // Starts the chain: the answer comes in at `responseTrendRefsAndInfo`. Without a client or
    // `dbMemory` the window stays empty and its controls disabled.
    TcpClient *client = m_registration.client();
    if (client && dbMemory)
        client->requestTrendRefsAndInfo(m_registration.widgetRef(), validationCompression,
                                        dbMemory->userId());
}

ValidationWidget::~ValidationWidget() = default;

void ValidationWidget::parseValidationData(qint16 iCompressie, const QByteArray &payload,
                                           validationanswer::Samples &allSamples,
                                           validationanswer::Samples &violationSamples)
{
    // Adds to both collections without emptying them, so a caller that wants only this answer
    // clears them first.
    validationanswer::read(iCompressie, payload, allSamples, &violationSamples);
}

bool ValidationWidget::canWrite() const
{
    return dbMemory && dbMemory->hasPrivilege(Privilege::Validation, Access::Write);
}

// The rules are matched to the fields by position: rule 0 checks field 0 of `settingsFields`, and
// so on. Changing the order or number in one place means changing it in the other.
QVector<fieldcheck::Rule> ValidationWidget::settingsRules()
{
    using fieldcheck::Rule;
    constexpr double widest = fieldtable::widestValue;
    constexpr int longest = qualitytables::longestSpan;
    // Empty fields pass: the server reads them as no limit.
    return {Rule::whole(tr("SampleFreq"), 0, longest, false),
            Rule::decimal(tr("Min"), -widest, widest, false),
            Rule::decimal(tr("Max"), -widest, widest, false),
            Rule::decimal(tr("Pos Delta"), -widest, widest, false),
            Rule::whole(tr("Pos Delta Time"), 0, longest, false),
            Rule::decimal(tr("Neg Delta"), -widest, widest, false),
            Rule::whole(tr("Neg Delta Time"), 0, longest, false)};
}

// This one order serves for filling the fields, comparing them with what the server holds,
// checking them and sending them.
QList<QLineEdit *> ValidationWidget::settingsFields() const
{
    // In the order of the settings text.
    return {m_ui->leSampleFreq,   m_ui->leMin,      m_ui->leMax,         m_ui->lePosDelta,
            m_ui->lePosDeltaTime, m_ui->leNegDelta, m_ui->leNegDeltaTime};
}

void ValidationWidget::setBusy(bool settingsPending)
{
    // The answer to a settings change is filed under the trend selected, and with the texts
    // standing in the fields, when it arrives. That is why the boxes and fields take no input
    // while it is pending.
    const bool enabled = !settingsPending;
    m_ui->cbStation->setEnabled(enabled);
    m_ui->cbObject->setEnabled(enabled);
    for (QLineEdit *field : settingsFields())
        field->setEnabled(enabled);
    m_ui->pbEnrollValidationSettings->setEnabled(enabled);
}

// The item data is the whole trend entry, and its first field is the reference: "T12|Level|m"
// gives "T12". Empty when nothing is selected, which callers take as nothing to ask for.
QString ValidationWidget::currentTrendRef() const
{
    if (m_ui->cbObject->currentIndex() < 0)
        return QString();
    return m_ui->cbObject->currentData().toString().section(QLatin1Char('|'), 0, 0);
}

QString ValidationWidget::currentStationKey() const
{
    if (m_ui->cbStation->currentIndex() < 0)
        return QString();
    return m_ui->cbStation->currentData().toString();
}

void ValidationWidget::responseTrendRefsAndInfo(qint16 iCompressie, QByteArray baDesc)
{
    if (!dbMemory)
        return;
    QStringList references;
    // Stores the lists in `dbMemory` and collects the references, which the next request needs.
    // With no reference to ask about the chain ends here.
    stationtrendlists::read(iCompressie, baDesc, *dbMemory, &references);
    TcpClient *client = m_registration.client();
    if (references.isEmpty() || !client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    const QByteArray list = references.join(QLatin1Char('|')).toLatin1();
    // Queued, so the request goes out after this handler has returned, in the client's thread. The
    // lambda holds copies and never touches the window, and with the client as context the call is
    // dropped if the client is destroyed first.
    QMetaObject::invokeMethod(
        client, [client, widgetRef, list] { client->requestValidationParams(widgetRef, 0, list); },
        Qt::QueuedConnection);
}

void ValidationWidget::ResponseValidation(qint16 iCompressie, QByteArray qbaData)
{
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, qbaData));
    // The settings must be in before the first station is added below: the first entry of an empty
    // box becomes current at once, which runs the selection handlers down to the settings fields.
    params.clear();
    for (const QString &record : text.split(QLatin1Char(';'))) {
        // A record is the reference, one field that is not used, then the settings: "T12|7|60|0"
        // is kept as "60|0" under "T12". A record without a bar or with an empty reference is
        // skipped, and a later record of the same reference replaces an earlier one.
        const int bar = record.indexOf(QLatin1Char('|'));
        if (bar <= 0)
            continue;
        QString rest = record.mid(bar + 1);
        const int unused = rest.indexOf(QLatin1Char('|'));
        if (unused >= 0)
            rest = rest.mid(unused + 1);
        params.insert(record.left(bar), rest);
    }
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_ui->cbShowAllData, m_ui->cbStation, m_ui->cbObject,
                                          m_ui->pbUpdate, m_ui->pbNext, m_ui->pbPrev})
        control->setEnabled(true);
    if (canWrite()) {
        m_ui->pbEnroll->setEnabled(true);
        m_ui->pbRevalidate->setEnabled(true);
        m_ui->pbEnrollValidationSettings->setEnabled(true);
    }
    if (!dbMemory)
        return;
    // The station key goes along as item data, since the shown text is no key and the sort changes
    // the positions. Stations without a name are left out.
    for (const QString &key : dbMemory->stationKeys()) {
        const StationEntry &station = dbMemory->station(key);
        if (!station.name().isEmpty())
            m_ui->cbStation->addItem(qualitytables::stationText(station), key);
    }
    makeSearchable(m_ui->cbStation);
    // 0 stands for no preset. The search follows the sort, so the index found is the final one,
    // and setting it runs the selection handlers before the samples are requested.
    if (presetStation != 0) {
        const StationEntry &station = dbMemory->station(QString::number(presetStation));
        const int found =
            m_ui->cbStation->findText(qualitytables::stationText(station), Qt::MatchExactly);
        if (found >= 0)
            m_ui->cbStation->setCurrentIndex(found);
    }
    // The window shows the samples of what it opened on at once, not after a Refresh.
    updateClicked();
}

// The texts exactly as typed, unlike `sentSettings`: compared with `m_shownSettings`, they tell
// whether the operator changed anything.
QStringList ValidationWidget::settingsTexts() const
{
    QStringList texts;
    for (const QLineEdit *field : settingsFields())
        texts << field->text();
    return texts;
}

// A field that still reads as the server's text is passed on unchanged, even with spaces around
// it; another one is trimmed, so a typed " 6 " becomes "6". Where the server holds nothing, the
// comparison is with an empty text.
QStringList ValidationWidget::sentSettings() const
{
    const QStringList held = params.value(currentTrendRef()).split(QLatin1Char('|'));
    QStringList texts;
    const QList<QLineEdit *> edits = settingsFields();
    for (int index = 0; index < edits.size(); ++index) {
        const QString text = edits.at(index)->text();
        texts << (text == held.value(index) ? text : text.trimmed());
    }
    return texts;
}

// True means the caller may go on, either because there was nothing to lose or because the
// operator agreed. The table is then already empty.
bool ValidationWidget::dropsUnsentCorrections()
{
    if (!m_model->hasChanges())
        return true;
    // The message box runs its own event loop, in which the window can be destroyed; after it no
    // member may be touched before this is checked.
    const QPointer<ValidationWidget> alive(this);
    const bool drop = QMyMessageBox::question(
                          this, windowTitle(),
                          tr("The samples hold corrections that were not sent. Reloading "
                             "drops them.\nReload anyway?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    if (!alive || !drop)
        return false;
    // Gone now, so that the steps that follow do not ask again.
    clearTableView();
    return true;
}

// True means the operator keeps what was typed: the caller must stop, and the box is put back to
// `shown`. An invalid `shown` means nothing was on display yet, so there is nothing to ask.
bool ValidationWidget::keepsUnsentEdits(QComboBox *box, const QVariant &shown)
{
    if (!shown.isValid())
        return false;
    const QPointer<ValidationWidget> alive(this);
    bool keep = false;
    if (settingsTexts() != m_shownSettings) {
        keep = QMyMessageBox::question(this, windowTitle(),
                                       tr("The validation settings were changed and not sent. "
                                          "Discard the changes?"),
                                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes;
    }
    if (!alive)
        return false;
    // The corrections are asked about only when the settings did not already decide to stay;
    // otherwise the operator would agree to drop corrections that are kept anyway.
    if (!keep && !dropsUnsentCorrections())
        keep = true;
    if (!alive || !keep)
        return false;
    // Once the box has finished its own change: within it, it would write over the return.
    // The lists are sorted after they are filled: the entry is found by its data.
    QMetaObject::invokeMethod(
        this,
        [box, shown] {
            // With signals on, going back would run the selection handler again and repeat the
            // question. `shown` is a copy in here, as the member it refers to may change before
            // the call runs.
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(box->findData(shown));
        },
        Qt::QueuedConnection);
    return true;
}

void ValidationWidget::stationSelectionChanged(int iIndex)
{
    Q_UNUSED(iIndex)
    if (m_ui->cbStation->currentIndex() < 0)
        return;
    // The settings and corrections typed for the object shown are not dropped without asking.
    if (keepsUnsentEdits(m_ui->cbStation, m_shownStation))
        return;
    m_shownStation = m_ui->cbStation->currentData();
    // Forgotten before the box is refilled: the first trend added becomes current and runs
    // `objectSelectionChanged`, which would otherwise ask about the object of the station just
    // left.
    m_shownObject.clear();
    m_ui->cbObject->clear();
    const QString key = currentStationKey();
    if (key.toInt() > 0 && dbMemory && !dbMemory->station(key).name().isEmpty()) {
        const QStringList trends = dbMemory->station(key).secondList();
        for (const QString &entry : trends) {
            const QStringList fields = entry.split(QLatin1Char('|'));
            // "T12|Level|m" is listed as "Level (m)" and "T12|Level" as "Level"; an entry of fewer
            // than two or more than six fields is passed over.
            if (fields.size() < fewestEntryFields || fields.size() > mostEntryFields)
                continue;
            QString text = fields.at(1);
            if (fields.size() > fewestEntryFields && !fields.at(unitField).isEmpty())
                text += QStringLiteral(" (%1)").arg(fields.at(unitField));
            m_ui->cbObject->addItem(text, entry);
        }
        if (!trends.isEmpty())
            makeSearchable(m_ui->cbObject);
    }
    clearTableView();
}

void ValidationWidget::objectSelectionChanged(int iIndex)
{
    Q_UNUSED(iIndex)
    if (m_ui->cbObject->currentIndex() < 0)
        return;
    if (keepsUnsentEdits(m_ui->cbObject, m_shownObject))
        return;
    m_shownObject = m_ui->cbObject->currentData();
    for (QLineEdit *field : settingsFields())
        field->clear();
    const QStringList fields = m_ui->cbObject->currentData().toString().split(QLatin1Char('|'));
    if (!fields.at(0).isEmpty()) {
        QString unit;
        // An entry of fewer than six fields gets three decimals and blank unit labels. A full one
        // brings its own, and decimals that are no number read as 0, which shows whole numbers.
        if (fields.size() <= decimalsField) {
            decimals = defaultDecimals;
        } else {
            decimals = fields.at(decimalsField).toInt();
            unit = fields.at(unitField);
        }
        for (QLabel *label :
             {m_ui->lbMinUnit, m_ui->lbMaxUnit, m_ui->lbPosDeltaUnit, m_ui->lbNegDeltaUnit})
            label->setText(unit);
        // A trend without kept settings leaves the fields empty, as cleared above.
        const auto kept = params.constFind(fields.at(0));
        if (kept != params.cend()) {
            const QStringList values = kept.value().split(QLatin1Char('|'));
            const QList<QLineEdit *> edits = settingsFields();
            // The server's own: a correction takes them unchecked while they stand.
            if (values.size() >= settingsFieldCount) {
                for (int i = 0; i < settingsFieldCount; ++i)
                    storedfield::fill(edits.at(i), values.at(i));
            }
        }
    }
    // The window opens with the focus in the first settings field, which this fills once the
    // server's settings are in: what is typed there replaces the value instead of following it.
    for (QLineEdit *field : settingsFields()) {
        if (field->hasFocus())
            dialogkeys::selectText(field);
    }
    // Taken after the filling, so that a later difference can only come from what was entered
    // since.
    m_shownSettings = settingsTexts();
    clearTableView();
}

void ValidationWidget::updateClicked()
{
    // The answer refills the table: corrections not yet sent would be gone without a word.
    if (!dropsUnsentCorrections())
        return;
    requestSamples();
}

void ValidationWidget::requestSamples()
{
    const QString trendRef = currentTrendRef();
    const QDateTime begin = m_ui->dtStart->dateTime();
    const QDateTime end = m_ui->dtEnd->dateTime();
    // An unchanged period and trend need no request: the last answer is still held and is shown
    // again. A change of any of the three asks the server, and the table is filled when
    // `receiveValidationData` runs.
    const bool due = begin != lastBegin || end != lastEnd || trendRef != lastTrendRef;
    lastBegin = begin;
    lastEnd = end;
    lastTrendRef = trendRef;
    if (!due) {
        showSamples(m_ui->cbShowAllData->isChecked() ? allSamples : violationSamples);
        return;
    }
    TcpClient *client = m_registration.client();
    if (trendRef.isEmpty() || !client)
        return;
    // Each parameter is a name and its value joined by "|"; begin and end are taken from the
    // period fields at the moment of the request.
    const QStringList parameters{QStringLiteral("AddValid|1"),
                                 QStringLiteral("TrendRef|") + trendRef,
                                 QStringLiteral("TrendNr|") + trendRef,
                                 QStringLiteral("BeginDate|") + begin.toString(requestStamp),
                                 QStringLiteral("EndDate|") + end.toString(requestStamp)};
    const qint16 widgetRef = m_registration.widgetRef();
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, parameters] {
            client->RequestValidationData(widgetRef, validationCompression, parameters);
        },
        Qt::QueuedConnection);
}

void ValidationWidget::enrollValidationSettingsClicked()
{
    TcpClient *client = m_registration.client();
    if (!client || !dbMemory)
        return;
    const QString trendRef = currentTrendRef();
    if (trendRef.isEmpty())
        return;
    // The reference goes first and the settings follow in field order.
    QStringList fields{trendRef};
    const QVector<fieldcheck::Rule> rules = settingsRules();
    const QStringList held = params.value(trendRef).split(QLatin1Char('|'));
    const QStringList texts = sentSettings();
    for (int index = 0; index < texts.size(); ++index) {
        const QString &text = texts.at(index);
        // What the server holds is its own: only what the operator changed is checked.
        const QString refusal =
            text == held.value(index) ? QString() : fieldcheck::check(rules.at(index), text);
        // The first refused field ends the whole attempt. This happens before `setBusy`, so the
        // controls stay usable and the fields keep what was typed.
        if (!refusal.isEmpty()) {
            QMyMessageBox::critical(this, windowTitle(), tr("Nothing was sent. %1").arg(refusal));
            return;
        }
        fields << (text == held.value(index) ? text : fieldcheck::sentText(rules.at(index), text));
    }
    // Lifted again in `responseUpdateValidationConfig`, whether the server accepts or refuses.
    setBusy(true);
    const QByteArray text = fields.join(QLatin1Char('|')).toLatin1();
    client->requestUpdateValidationConfig(m_registration.widgetRef(), dbMemory->userId(),
                                          validationCompression, qCompress(text, -1));
}

void ValidationWidget::responseUpdateValidationConfig(QString statusText, qint16 iStatus)
{
    if (canWrite())
        setBusy(false);
    // After a refusal `m_shownSettings` stays as it was, so the typed settings still count as
    // unsent and choosing another trend asks about them.
    if (iStatus < 0) {
        showStatus(tr("Validation settings"), statusText, iStatus);
        return;
    }
    const QString trendRef = currentTrendRef();
    if (trendRef.isEmpty())
        return;
    // Kept in the form `objectSelectionChanged` reads, so that returning to this trend shows the
    // new settings without asking the server again.
    params.insert(trendRef, sentSettings().join(QLatin1Char('|')));
    m_shownSettings = settingsTexts();
    // The server flags the samples by the limits it holds: the next Refresh asks again.
    lastTrendRef.clear();
}

void ValidationWidget::showStatus(const QString &title, const QString &statusText, qint16 status)
{
    // The answer arrives inside the link's dispatch: the box waits until that has returned.
    const QString text = tr("The server refused the change (%1): %2").arg(status).arg(statusText);
    // Title and text are copied into the call, and with the window as context it is dropped if the
    // window is gone by then.
    QMetaObject::invokeMethod(
        this, [this, title, text] { QMyMessageBox::critical(this, title, text); },
        Qt::QueuedConnection);
}

void ValidationWidget::receiveValidationData(qint16 iCompressie, QByteArray trendData)
{
    // The reader adds to the collections, so the previous answer has to go first. The model is not
    // hurt by this: it holds its own share of the samples its rows point into until `showSamples`
    // replaces them.
    allSamples.clear();
    violationSamples.clear();
    parseValidationData(iCompressie, trendData, allSamples, violationSamples);
    showSamples(m_ui->cbShowAllData->isChecked() ? allSamples : violationSamples);
}

void ValidationWidget::showSamples(const validationanswer::Samples &samples)
{
    // Set before the samples, so that the new rows are formatted with the decimals of their trend
    // from the start. Replacing the samples also drops the corrections held in the model.
    m_model->setDecimals(decimals);
    m_model->setSamples(samples);
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    // Loading puts the rows back into stamp order, so the order chosen in the header is applied
    // again. A section outside the columns, such as -1 for none, leaves the stamp order.
    if (header->sortIndicatorSection() >= 0 &&
        header->sortIndicatorSection() < ValidationSampleModel::ColumnCount)
        m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    qualitytables::sizeColumns(header);
}

void ValidationWidget::clearTableView()
{
    // Empties the table only: the last answer stays in `allSamples` and `violationSamples`, from
    // where a refresh with unchanged period and trend shows it again.
    m_model->clear();
    qualitytables::sizeColumns(m_ui->tableWidget->horizontalHeader());
}

void ValidationWidget::revalidateClicked() {}

void ValidationWidget::showAllDataClicked(bool b)
{
    // The click has already switched the box, so keeping the corrections means setting it back to
    // the opposite of `b`.
    if (!dropsUnsentCorrections()) {
        const QSignalBlocker blocker(m_ui->cbShowAllData);
        m_ui->cbShowAllData->setChecked(!b);
        return;
    }
    showSamples(m_ui->cbShowAllData->isChecked() ? allSamples : violationSamples);
}

void ValidationWidget::nextClicked()
{
    // Asked before anything moves; once agreed the table is empty, and the handlers and the
    // refresh below find no corrections to ask about.
    if (!dropsUnsentCorrections())
        return;
    QComboBox *objects = m_ui->cbObject;
    QComboBox *stations = m_ui->cbStation;
    // At the last trend the station moves on instead: with three trends and index 2, 2 + 1 is not
    // below 3. Filling the trend box for the new station selects a trend by itself. At the end of
    // both lists nothing moves and the refresh runs for the same trend.
    if (objects->currentIndex() + 1 < objects->count())
        objects->setCurrentIndex(objects->currentIndex() + 1);
    else if (stations->currentIndex() + 1 < stations->count())
        stations->setCurrentIndex(stations->currentIndex() + 1);
    updateClicked();
}

void ValidationWidget::prevClicked()
{
    if (!dropsUnsentCorrections())
        return;
    QComboBox *objects = m_ui->cbObject;
    QComboBox *stations = m_ui->cbStation;
    if (objects->currentIndex() > 0) {
        objects->setCurrentIndex(objects->currentIndex() - 1);
    } else if (stations->currentIndex() > 0) {
        // With the signal blocked, `stationSelectionChanged` runs just once, by the direct call.
        // It has to finish first, since it refills the trend box whose last entry is then chosen,
        // so that going back enters a station from its end.
        const QSignalBlocker blocker(stations);
        stations->setCurrentIndex(stations->currentIndex() - 1);
        stationSelectionChanged(stations->currentIndex());
        if (objects->count() > 0)
            objects->setCurrentIndex(objects->count() - 1);
    }
    updateClicked();
}

void ValidationWidget::requestEndTrendMarker() {}
