// Copyright (c) Vistrel developers
#include "stations/stationaddresspage.h"

#include "data/stationrecord.h"
#include "stations/stationphoto.h"
#include "ui/prompter.h"
#include "ui/storedfield.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shows a station's address lines and picture for editing in a wizard. Each line is registered as
// a wizard field, through which other pages and the wizard can read its text, while the picture
// travels as bytes in an array that the caller supplies. Entering the page fills everything from
// the record, if there is one, and choosing a file then replaces the picture and its name. The
// record is only read; the byte array is written through its pointer, so it must exist for as long
// as the page is used.
constexpr int zipCodeLength = 6;
constexpr int zipCodeWidth = 60;
constexpr int browseButtonWidth = 25;
} // namespace

StationAddressPage::StationAddressPage(const QStringList &groups, const StationRecord *record,
                                       QByteArray *photo, QWidget *parent)
    : QWizardPage(parent)
    , StationWizardLists(groups)
    , m_record(record)
    , m_photo(photo)
{
    setTitle(tr("Address"));
    auto *grid = new QGridLayout(this);
    m_overviewTof =
        addLine(grid, tr("Overview TOF"), "leOverviewTof", "station_wizard.overviewTof");
    m_bagId = addLine(grid, tr("Bag Object ID"), "leBagId", "station_wizard.bagId");
    m_street = addLine(grid, tr("Streetname"), "leStreet", "station_wizard.straatNaam");
    m_zipCode = addLine(grid, tr("Zipcode"), "leZipCode", "station_wizard.postcode");
    m_zipCode->setMaxLength(zipCodeLength);
    m_zipCode->setMaximumWidth(zipCodeWidth);
    // Asks for four digits and then two letters, as in "1234AB".
    m_zipCode->setInputMask(QStringLiteral("9999AA"));
    m_city = addLine(grid, tr("City"), "leCity", "station_wizard.plaats");
    m_latitude = addLine(grid, tr("Latitude"), "leLatitude", "station_wizard.latitude");
    m_longitude = addLine(grid, tr("Longitude"), "leLongitude", "station_wizard.longitude");
    m_photoName = addLine(grid, tr("Photo"), "lePhotoName", "station_wizard.fotoNaam");
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("pbLoadImage"));
    browse->setMaximumWidth(browseButtonWidth);
    // The last row is the photo line's at this point, so the button must be added straight after
    // that line to stand beside it.
    grid->addWidget(browse, grid->rowCount() - 1, 2);
    connect(browse, &QPushButton::clicked, this, &StationAddressPage::loadImage);

    const int lastRow = grid->rowCount();
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("lblPhoto"));
    // The fixed size keeps the layout still when the preview is empty or the picture is small.
    m_preview->setFixedSize(stationphoto::previewSide, stationphoto::previewSide);
    m_preview->setAlignment(Qt::AlignTop);
    grid->addWidget(m_preview, lastRow, 0);
    auto *hint = new QLabel(
        tr("Picture is used in overviews and should be max. 50x50 (preferable PNG)"), this);
    hint->setWordWrap(true);
    grid->addWidget(hint, lastRow, 1, 1, 2);
}

// Takes the next row of the grid, so the order of the calls is the order on the page. The field
// name must be unique within the wizard, because values are looked up by it.
QLineEdit *StationAddressPage::addLine(QGridLayout *grid, const QString &label,
                                       const char *objectName, const char *field)
{
    const int row = grid->rowCount();
    auto *line = new QLineEdit(this);
    line->setObjectName(QLatin1String(objectName));
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(line, row, 1);
    registerField(QLatin1String(field), line);
    return line;
}

// The wizard calls this when the page is reached with Next, so the record's values are then filled
// in again. Without a record the lines are left alone.
void StationAddressPage::initializePage()
{
    m_photoChosen = false;
    if (!m_record)
        return;
    m_overviewTof->setText(m_record->overviewTofName());
    m_bagId->setText(m_record->bagId());
    m_street->setText(m_record->street());
    m_city->setText(m_record->city());
    storedfield::fill(m_zipCode, m_record->zipCode()); // whole, also where the mask does not fit
    m_latitude->setText(m_record->latitude());
    m_longitude->setText(m_record->longitude());
    m_photoName->setText(m_record->photoName());
    const QImage image = stationphoto::decode(m_record->photo());
    m_preview->clear();
    // The caller's bytes are written only when the stored picture can be decoded. They are then
    // passed on exactly as stored, whereas loadImage encodes the chosen image anew.
    if (image.isNull())
        return;
    showPreview(image);
    *m_photo = m_record->photo();
}

void StationAddressPage::loadImage()
{
    const QString path = Prompter::instance().openFileName(
        this, tr("Open file"), QStringLiteral("/"), tr("Images (*.png *.bmp *.jpg)"));
    if (path.isEmpty())
        return;
    // The server knows the photo by its name alone.
    const int separator =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // For "C:/pics/a.png" the last separator is at 7 and the name starts at 8. Without a separator
    // both searches give -1, so the text is taken from 0, which is all of it.
    m_photoName->setText(path.mid(separator + 1));
    m_photoChosen = true;
    QFile file(path);
    QImage image;
    if (file.open(QIODevice::ReadOnly))
        image = stationphoto::decode(file);
    *m_photo = stationphoto::png(image);
    // showPreview does nothing with a null image, so without this the former picture would stay
    // visible after a file that can't be decoded.
    m_preview->clear();
    showPreview(image);
}

void StationAddressPage::showPreview(const QImage &image)
{
    if (!image.isNull())
        m_preview->setPixmap(stationphoto::preview(image));
}
