// Copyright (c) Vistrel developers
#include "reports/tdpreviewdialog.h"

#include "reports/logging.h"
#include "reports/printrun.h"
#include "ui/prompter.h"
#include "ui_tdpreviewdialog.h"

#include "core/filesave.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>

namespace {
// Shows a table as pages on the screen and sends the same pages to a printer or a PDF file. One
// page painter holds the cut into pages. Whenever the printer's paper may have changed, the pages
// are counted again, then the limits of the page box and slider are set, then a page is shown;
// that order matters, since each step reads the result of the one before. The page box holds the
// current page number, and the setters repaint from it. Both kinds of output set up the shared
// printer and then go through `renderPages`.
constexpr double unitsPerInch = 100;
constexpr double zoomStep = 1.5;
constexpr int outlineWidth = 2;
// How far around the sheet's top-left corner the view scrolls into sight when it opens.
constexpr int openingMargin = 50;
constexpr int openingCorner = 10;

// Gives the size in the painter's units: Letter's 8.5 by 11 inches become 850 by 1100.
QSizeF sheetSize(const QPrinter &printer)
{
    // The layout's own inches, not device pixels over the resolution, which may be 0.
    return printer.pageLayout().fullRect(QPageLayout::Inch).size() * unitsPerInch;
}
} // namespace

TDPreviewDialog::TDPreviewDialog(QTableView *view, QPrinter *printer, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TDPreviewDialog>())
    , m_printer(printer)
    , m_pages(view)
    , m_scene(new QGraphicsScene(this))
{
    Q_ASSERT(printer);
    // Release builds compile the assertion out, so a null printer is replaced here before anything
    // below uses it.
    if (!m_printer) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer = m_ownPrinter.get();
    }
    m_ui->setupUi(this);
    m_ui->graphicsView->setScene(m_scene);

    QSpinBox *pageBox = m_ui->pageSpinBox;
    // The slider drives the page box; the box does not move the slider.
    connect(m_ui->horizontalSlider, &QSlider::valueChanged, pageBox, &QSpinBox::setValue);
    connect(m_ui->prevToolButton, &QToolButton::clicked, pageBox, &QSpinBox::stepDown);
    connect(m_ui->nextToolButton, &QToolButton::clicked, pageBox, &QSpinBox::stepUp);
    connect(m_ui->pdfButton, &QPushButton::clicked, this, &TDPreviewDialog::exportToPDF);
    connect(m_ui->cancelPushButton, &QPushButton::clicked, this, &TDPreviewDialog::reject);
    connect(m_ui->printButton, &QPushButton::clicked, this, &TDPreviewDialog::print);

    // With the full page in use the printer adds no margins of its own; the painter's units
    // already include them, counted from the paper's corner.
    m_printer->setFullPage(true);
    m_printer->setPageSize(QPageSize(defaultPaperSize(QLocale::system().country())));
    calculatePages();
    updatePageCount();
    goToPage(1);
}

TDPreviewDialog::~TDPreviewDialog() = default;

QPageSize::PageSizeId TDPreviewDialog::defaultPaperSize(QLocale::Country country)
{
    // Countries not listed fall through to A4, so a country that uses Letter needs a case here.
    switch (country) {
    case QLocale::AnyCountry:
    case QLocale::Canada:
    case QLocale::UnitedStates:
    case QLocale::UnitedStatesMinorOutlyingIslands:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

void TDPreviewDialog::setTitle(const QString &title)
{
    m_pages.setTitle(title);
    showPage(m_ui->pageSpinBox->value());
}

void TDPreviewDialog::setShowColumnHeaders(bool show)
{
    m_pages.setShowColumnHeaders(show);
    showPage(m_ui->pageSpinBox->value());
}

void TDPreviewDialog::setGridMode(Grids mode)
{
    // Without the blocker the box's signal would run `on_gridBox_currentIndexChanged` and paint
    // the page a second time.
    const QSignalBlocker blocker(m_ui->gridBox);
    // The enum value serves as the box's index, so the entries must stand in the order of `Grids`;
    // `AlternateColor`, for example, is index 2.
    m_ui->gridBox->setCurrentIndex(static_cast<int>(mode));
    m_pages.setGridMode(mode);
    showPage(m_ui->pageSpinBox->value());
}

int TDPreviewDialog::exec()
{
    updatePageCount();
    goToPage(1);
    m_ui->graphicsView->ensureVisible(QRectF(0, 0, openingCorner, openingCorner), openingMargin,
                                      openingMargin);
    return QDialog::exec();
}

// Ignores any page range set on the printer: a PDF gets page 1 to the last, in order.
bool TDPreviewDialog::writePDF(const QString &directory)
{
    QString fileName = Prompter::instance().saveFileName(this, QStringLiteral("Export PDF"),
                                                         directory, QStringLiteral("*.pdf"));
    if (fileName.isEmpty())
        return false;
    // "report" becomes "report.pdf", while a name with another suffix, such as "report.txt", is
    // kept.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");

    // The printer would write through a link to wherever it points.
    if (const QString refusal = filesave::linkRefusal(fileName); !refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Export PDF"), refusal,
                        QMessageBox::Ok, this);
        // Plain text keeps Qt from reading characters of the message as markup.
        box.setTextFormat(Qt::PlainText);
        Prompter::instance().exec(box);
        return false;
    }
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(fileName);
    QVector<int> pages;
    for (int page = 1; page <= pageCount(); ++page)
        pages.append(page);
    return renderPages(
        pages, QStringLiteral("Export PDF"),
        tr("The file %1 could not be written.").arg(QDir::toNativeSeparators(fileName)));
}

void TDPreviewDialog::print()
{
    m_printer->setFromTo(1, pageCount());
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    // Clears the file name that an earlier PDF export may have left on the same printer.
    m_printer->setOutputFileName(QString());

    QPrintDialog dialog(m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Document"));
    dialog.setMinMax(1, pageCount());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;

    // The print dialog may have changed the paper.
    calculatePages();
    // If the new paper gives fewer pages, the lower maximum pulls the box's value down with it, so
    // the page shown next exists.
    updatePageCount();
    showPage(m_ui->pageSpinBox->value());
    // Taken after the recount, so that the run is worked out against the pages of the chosen
    // paper.
    const QVector<int> pages = PrintRun::fromPrinter(*m_printer, pageCount()).sequence();
    if (pages.isEmpty())
        return;
    renderPages(pages, QStringLiteral("Print Document"), tr("The document could not be printed."));
}

// The result can be dropped, since `writePDF` has already told the user of a failure.
void TDPreviewDialog::exportToPDF()
{
    writePDF(QString());
}

void TDPreviewDialog::on_setupToolButton_clicked()
{
    QPageSetupDialog dialog(m_printer, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    calculatePages();
    updatePageCount();
    goToPage(1);
}

void TDPreviewDialog::on_zoomInToolButton_clicked()
{
    m_ui->graphicsView->scale(zoomStep, zoomStep);
}

void TDPreviewDialog::on_zoomOutToolButton_clicked()
{
    // The inverse of the zoom-in factor, so one step in and one step out end at the same scale.
    m_ui->graphicsView->scale(1 / zoomStep, 1 / zoomStep);
}

void TDPreviewDialog::on_pageSpinBox_valueChanged(int value)
{
    showPage(value);
}

// An index outside the enum, such as -1 for no selection, leaves the mode unchanged and just
// repaints.
void TDPreviewDialog::on_gridBox_currentIndexChanged(int index)
{
    if (index >= static_cast<int>(Grids::NoGrid) &&
        index <= static_cast<int>(Grids::AlternateWithGrid))
        m_pages.setGridMode(static_cast<Grids>(index));
    showPage(m_ui->pageSpinBox->value());
}

void TDPreviewDialog::calculatePages()
{
    m_pages.paginate(sheetSize(*m_printer));
}

void TDPreviewDialog::updatePageCount()
{
    m_ui->pageSpinBox->setSuffix(QStringLiteral(" / ") + QString::number(pageCount()));
    m_ui->pageSpinBox->setMaximum(pageCount());
    m_ui->horizontalSlider->setMaximum(pageCount());
}

// The page is shown explicitly because the box would send no signal if its value did not change.
// The value is read back because the box limits it to its range.
void TDPreviewDialog::goToPage(int page)
{
    const QSignalBlocker blocker(m_ui->pageSpinBox);
    m_ui->pageSpinBox->setValue(page);
    showPage(m_ui->pageSpinBox->value());
}

void TDPreviewDialog::showPage(int page)
{
    // Painting clears the scene, so the outline has to be added after it each time.
    m_pages.paint(*m_scene, page);
    // The sheet's edge, shown in the preview only.
    m_scene->addRect(m_pages.sheetRect(), QPen(Qt::black, outlineWidth));
}

bool TDPreviewDialog::renderPages(const QVector<int> &pages, const QString &failureTitle,
                                  const QString &failureText)
{
    QPainter painter;
    bool written = painter.begin(m_printer);
    if (written) {
        // A scene of its own, so that the preview keeps the page it shows.
        QGraphicsScene scene;
        for (int i = 0; i < pages.size(); ++i) {
            const QPrinter::PrinterState state = m_printer->printerState();
            if (state == QPrinter::Aborted || state == QPrinter::Error)
                break;
            // `begin` has already started the first sheet; a new page before it would print a
            // blank one.
            if (i > 0)
                m_printer->newPage();
            m_pages.paint(scene, pages.at(i));
            // The empty target stands for the whole page of the device, onto which the sheet is
            // scaled.
            scene.render(&painter, QRectF(), m_pages.sheetRect(), Qt::KeepAspectRatio);
        }
        // An aborted run ends the loop above, but of the printer states just `Error` counts as a
        // failure here.
        written = painter.end() && m_printer->printerState() != QPrinter::Error;
    }
    if (written)
        return true;
    qCWarning(lcReportsPrint) << "rendering" << pages.size() << "pages failed, printer state"
                              << m_printer->printerState();
    QMessageBox box(QMessageBox::Critical, failureTitle, failureText, QMessageBox::Ok, this);
    Prompter::instance().exec(box);
    return false;
}
