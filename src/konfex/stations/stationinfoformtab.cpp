// Copyright (c) Vistrel developers
#include "stations/stationinfoformtab.h"

#include "data/knownstation.h"
#include "data/labelconstants.h"
#include "stations/stationphoto.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {
using RecordText = std::function<QString(const StationRecord &)>;

/// The plant number as the station lists and the station window show it ("1/1").
QString infoRtuId(const StationRecord &record)
{
    return konfex::KnownStation(record).rtuId();
}

// One line of a tab. The label is a reference and not a copy, so it must name a string that lives
// as long as the static table.
struct InfoRow
{
    const QString &label;
    // Takes a getter of StationRecord or a free function such as infoRtuId, so a value that needs
    // formatting fits the same table.
    RecordText value;
};

// The title is only marked for translation here; buildTabs translates it when the tab is added, so
// the table itself does not depend on the language.
struct InfoTab
{
    const char *title;
    std::vector<InfoRow> rows;
};

// The single table behind both buildTabs and setStation, so a row added here is built and updated
// alike. Labels must be unique across all tabs, because they also serve as the object names by
// which setStation finds the boxes. The tab that stands last receives the photo.
const std::vector<InfoTab> &infoTabs()
{
    using namespace konfexlabels;
    static const std::vector<InfoTab> tabs = {
        {QT_TRANSLATE_NOOP("StationInfoFormTab", "General"),
         {{fieldName, &StationRecord::name},
          {fieldPlantNumber, infoRtuId},
          {fieldScadaId, &StationRecord::scadaId},
          {fieldGroup, &StationRecord::group},
          {fieldAlarmCode, &StationRecord::alarmCode}}},
        {QT_TRANSLATE_NOOP("StationInfoFormTab", "Connection"),
         {{fieldProtocol, &StationRecord::protocol},
          {fieldPhoneNumber, &StationRecord::phoneNumber},
          {fieldCommunicationType, &StationRecord::connectionType},
          {fieldDatabits, &StationRecord::databits},
          {fieldParity, &StationRecord::parity},
          {fieldStopbits, &StationRecord::stopbits},
          {fieldMaxBaudrate, &StationRecord::baudrate},
          {fieldMaxConnectionTime, &StationRecord::maxConnectionTime},
          {fieldInitialisation, &StationRecord::initString}}},
        {QT_TRANSLATE_NOOP("StationInfoFormTab", "Auto collect"),
         {{fieldConnectionTime1, &StationRecord::connectionTime1},
          {fieldConnectionTime2, &StationRecord::connectionTime2},
          {fieldInterval, &StationRecord::interval},
          {fieldOffset, &StationRecord::offset}}},
        {QT_TRANSLATE_NOOP("StationInfoFormTab", "Address"),
         {{fieldBagObjectId, &StationRecord::bagId},
          {fieldAddress, &StationRecord::street},
          {fieldPostalcode, &StationRecord::zipCode},
          {fieldCity, &StationRecord::city},
          {fieldLatitude, &StationRecord::latitude},
          {fieldLongitude, &StationRecord::longitude},
          {fieldOverviewTof, &StationRecord::overviewTofName}}},
    };
    return tabs;
}

} // namespace

// The copied record supplies the values for the first build only; setStation writes later values
// straight into the boxes and leaves m_record as it was.
StationInfoFormTab::StationInfoFormTab(const StationRecord &record, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_tabs(new QTabWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // The main window's gradient background leaves tabs black; they get plain ones.
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background-color: rgb(225, 225, 225); padding: 4px 12px; }"
        "QTabBar::tab:selected { background-color: rgb(255, 255, 255); }"));
    buildTabs();
}

StationInfoFormTab::~StationInfoFormTab() = default;

// Runs once, from the constructor. The pages are made without a parent, and addTab hands them to
// the tab widget, which then owns them.
void StationInfoFormTab::buildTabs()
{
    for (const InfoTab &tab : infoTabs()) {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        for (const InfoRow &row : tab.rows) {
            auto *field = new QLineEdit(row.value(m_record), page);
            // setStation looks the box up under this name.
            field->setObjectName(row.label);
            field->setEnabled(false);
            form->addRow(row.label, field);
        }
        // Comparing addresses works because infoTabs returns the same static table on each call.
        if (&tab == &infoTabs().back()) {
            m_photo = new QLabel(page);
            // The preview has this width but keeps the image's proportions. A photo of 100 × 200
            // becomes 50 × 100, and with the alignment to the top its upper half is what shows.
            m_photo->setFixedSize(stationphoto::previewSide, stationphoto::previewSide);
            m_photo->setAlignment(Qt::AlignTop);
            // Always named, so that a photo that arrives later is shown too.
            m_photo->setObjectName(konfexlabels::fieldPhoto);
            showPhoto(m_record.photo());
            form->addRow(konfexlabels::fieldPhoto, m_photo);
        }
        m_tabs->addTab(page, tr(tab.title));
    }
}

// Bytes that give no image end in a null pixmap, and the label is then left alone: blank after the
// first build, the earlier photo after setStation. The label must exist before this is called.
void StationInfoFormTab::showPhoto(const QByteArray &bytes)
{
    const QPixmap photo = stationphoto::preview(stationphoto::decode(bytes));
    if (!photo.isNull())
        m_photo->setPixmap(photo);
}

// Searches below the tab widget, so boxes on tabs that are not in front are updated too.
void StationInfoFormTab::setStation(const StationRecord &record)
{
    for (const InfoTab &tab : infoTabs()) {
        for (const InfoRow &row : tab.rows) {
            if (auto *field = m_tabs->findChild<QLineEdit *>(row.label))
                field->setText(row.value(record));
        }
    }
    showPhoto(record.photo());
}
