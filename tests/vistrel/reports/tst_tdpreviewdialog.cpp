// Copyright (c) Vistrel developers
#include "reports/tdpreviewdialog.h"
#include "scriptedprompter.h"
#include "tablesample.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

namespace {
/// Counts the page objects of a PDF file (not the page tree nodes, "/Type /Pages").
int pdfPageCount(const QString &fileName)
{
    // A file that cannot be opened gives -1, which no expected page count equals, so a missing
    // file fails the comparison.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Sized, because the file holds NUL bytes.
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    // The space is optional, so both "/Type /Page" and "/Type/Page" count. The lookahead rejects
    // "/Pages", which would otherwise add the tree nodes to the count.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    int pages = 0;
    for (auto match = pageObject.globalMatch(text); match.hasNext(); match.next())
        ++pages;
    return pages;
}

/// The page text ("Page: n / m") of the page the preview shows.
QString shownPageText(const TDPreviewDialog &preview)
{
    // Looked up by type alone, so this reads the first graphics view found in the dialog. An empty
    // string comes back when its scene has no page text.
    const QGraphicsScene *scene = preview.findChild<QGraphicsView *>()->scene();
    for (const QGraphicsItem *item : scene->items()) {
        const auto *text = qgraphicsitem_cast<const QGraphicsTextItem *>(item);
        if (text && text->toPlainText().startsWith(QLatin1String("Page: ")))
            return text->toPlainText();
    }
    return QString();
}

/// A table of `rows` rows with its view, a printer and a preview on them.
struct Preview
{
    // The dialog gets pointers to the view and the printer, so it is created last, when the view
    // already has its model and the first pagination can see the rows.
    explicit Preview(int rows)
        : model(tablesample::makeModel(rows))
    {
        view.setModel(model.get());
        dialog = std::make_unique<TDPreviewDialog>(&view, &printer);
    }
    // Null when no child has both this name and this type. The names are the object names in the
    // dialog's form, so renaming a widget there breaks the tests that ask for it.
    template<typename T>
    T *widget(const char *name) const
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }

    // The order of these members matters: they are destroyed from the bottom up, so the dialog
    // goes before the printer and view it points to, and the view before its model.
    std::unique_ptr<QStandardItemModel> model;
    QTableView view;
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<TDPreviewDialog> dialog;
};
} // namespace

// Drives the preview as a user would, by clicking and setting its widgets, and checks the result
// in the other widgets, the shown scene or the PDF written. A ScriptedPrompter stands in for the
// user at the dialogs. Its answer has to be given before the click, because the question comes up
// during the click, and afterwards it tells what was asked.
class tst_TDPreviewDialog : public QObject
{
    Q_OBJECT
private slots:
    void choosesPaperByCountry_data();
    void choosesPaperByCountry();
    void paginatesOnThePaperOfThePageSetup_data();
    void paginatesOnThePaperOfThePageSetup();
    void rejectedPageSetupKeepsThePages();
    void sliderLeadsThePageBoxButNotBack();
    void gridBoxAndGridModeAgree();
    void zoomScalesTheView();
    void exportsEveryPageToPdf_data();
    void exportsEveryPageToPdf();
    void exportTellsWhenTheFileCannotBeWritten();
    void printsCopiesOfTheChosenPages_data();
    void printsCopiesOfTheChosenPages();
    void rejectedPrintDialogPrintsNothing();

private:
    // Shared by all tests of the class and removed with it. Files stay there from one test to the
    // next, so each test needs file names of its own.
    QTemporaryDir m_dir;
};

void tst_TDPreviewDialog::choosesPaperByCountry_data()
{
    QTest::addColumn<QLocale::Country>("country");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    // Letter is the choice for an unknown country, Canada, the United States and its outlying
    // islands. Mexico is listed to show that being in North America is not enough.
    QTest::newRow("unknown country") << QLocale::AnyCountry << QPageSize::Letter;
    QTest::newRow("Canada") << QLocale::Canada << QPageSize::Letter;
    QTest::newRow("United States") << QLocale::UnitedStates << QPageSize::Letter;
    QTest::newRow("US outlying islands")
        << QLocale::UnitedStatesMinorOutlyingIslands << QPageSize::Letter;
    QTest::newRow("Netherlands") << QLocale::Netherlands << QPageSize::A4;
    QTest::newRow("Mexico") << QLocale::Mexico << QPageSize::A4;
}

void tst_TDPreviewDialog::choosesPaperByCountry()
{
    QFETCH(QLocale::Country, country);
    QFETCH(QPageSize::PageSizeId, paper);
    QCOMPARE(TDPreviewDialog::defaultPaperSize(country), paper);
}

void tst_TDPreviewDialog::paginatesOnThePaperOfThePageSetup_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    // (sheet height - 200) / 13 - 3, truncated: A4 is 1169 by 827, Letter 1100 by 850.
    QTest::newRow("A4 portrait") << 150 << QPageSize::A4 << QPageLayout::Portrait << 71 << 3;
    // (827 - 200) / 13 - 3 = 45.2, so 45 rows a page, and 150 rows need 4 pages.
    QTest::newRow("A4 landscape") << 150 << QPageSize::A4 << QPageLayout::Landscape << 45 << 4;
    // (1100 - 200) / 13 - 3 = 66.2, so 66 rows a page. Two pages hold 132 of the 150 rows and a
    // third takes the rest.
    QTest::newRow("Letter portrait")
        << 150 << QPageSize::Letter << QPageLayout::Portrait << 66 << 3;
    QTest::newRow("no rows") << 0 << QPageSize::A4 << QPageLayout::Portrait << 71 << 1;
}

void tst_TDPreviewDialog::paginatesOnThePaperOfThePageSetup()
{
    QFETCH(int, rows);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(int, rowsPerPage);
    QFETCH(int, pages);
    Preview preview(rows);
    // Before any page setup the dialog has already put the printer on the paper of the system's
    // country. The expectation is computed, so the test holds in any locale.
    QCOMPARE(preview.printer.pageLayout().pageSize().id(),
             TDPreviewDialog::defaultPaperSize(QLocale::system().country()));
    // With full page set, the printer's origin is the corner of the paper and not of its printable
    // area, which matches a scene that covers the whole sheet.
    QVERIFY(preview.printer.fullPage());
    ScriptedPrompter prompter;
    prompter.answerDialog([&](QDialog &dialog) {
        // The cast relies on the dialog being a page setup dialog. The kind compared after the
        // click confirms it.
        QPrinter *printer = static_cast<QPageSetupDialog &>(dialog).printer();
        printer->setPageSize(QPageSize(paper));
        printer->setPageOrientation(orientation);
        return int(QDialog::Accepted);
    });

    preview.widget<QToolButton>("setupToolButton")->click();

    // value(0) gives an empty question when nothing was asked, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(prompter.questions().value(0).kind, QStringLiteral("QPageSetupDialog"));
    QCOMPARE(preview.dialog->rowsPerPage(), rowsPerPage);
    QCOMPARE(preview.dialog->pageCount(), pages);
    const auto *pageBox = preview.widget<QSpinBox>("pageSpinBox");
    // The page count is shown in several places, and each must follow the new paper: the limit and
    // suffix of the page box, the limit of the slider and the footer of the page itself.
    QCOMPARE(pageBox->maximum(), pages);
    QCOMPARE(pageBox->suffix(), QStringLiteral(" / %1").arg(pages));
    QCOMPARE(preview.widget<QSlider>("horizontalSlider")->maximum(), pages);
    QCOMPARE(shownPageText(*preview.dialog), QStringLiteral("Page: 1 / %1").arg(pages));
}

void tst_TDPreviewDialog::rejectedPageSetupKeepsThePages()
{
    Preview preview(150);
    // Read from the dialog and not written as a number, because the paper at the start depends on
    // the system locale: 71 rows for A4, 66 for Letter.
    const int rowsPerPage = preview.dialog->rowsPerPage();
    ScriptedPrompter prompter;
    prompter.answerDialog([](QDialog &dialog) {
        // The printer is changed although the dialog is then rejected. If the preview paginated
        // anyway, landscape would leave fewer rows a page and the comparison below would fail.
        static_cast<QPageSetupDialog &>(dialog).printer()->setPageOrientation(
            QPageLayout::Landscape);
        return int(QDialog::Rejected);
    });

    preview.widget<QToolButton>("setupToolButton")->click();

    QCOMPARE(preview.dialog->rowsPerPage(), rowsPerPage);
}

void tst_TDPreviewDialog::sliderLeadsThePageBoxButNotBack()
{
    Preview preview(150);
    // 150 rows make 3 pages on A4 as well as on Letter, so the page numbers below do not depend on
    // the locale.
    QCOMPARE(preview.dialog->pageCount(), 3);
    auto *slider = preview.widget<QSlider>("horizontalSlider");
    auto *pageBox = preview.widget<QSpinBox>("pageSpinBox");

    slider->setValue(3);
    QCOMPARE(pageBox->value(), 3);
    QCOMPARE(shownPageText(*preview.dialog), QStringLiteral("Page: 3 / 3"));

    // From here on the page is changed by the buttons and the page box. The page shown follows
    // each step, 2, 1 and then 2 again, but the slider stays at 3, where it was last put.
    preview.widget<QToolButton>("prevToolButton")->click();
    QCOMPARE(shownPageText(*preview.dialog), QStringLiteral("Page: 2 / 3"));
    pageBox->setValue(1);
    QCOMPARE(shownPageText(*preview.dialog), QStringLiteral("Page: 1 / 3"));
    preview.widget<QToolButton>("nextToolButton")->click();
    QCOMPARE(pageBox->value(), 2);
    QCOMPARE(slider->value(), 3);
}

void tst_TDPreviewDialog::gridBoxAndGridModeAgree()
{
    Preview preview(5);
    auto *gridBox = preview.widget<QComboBox>("gridBox");

    // The box index and the mode must agree in both directions: index 3 is AlternateWithGrid, and
    // setting NormalGrid moves the box to index 1. Reordering the box entries would break this.
    gridBox->setCurrentIndex(3);
    QCOMPARE(preview.dialog->gridMode(), TDPreviewDialog::Grids::AlternateWithGrid);

    preview.dialog->setGridMode(TDPreviewDialog::Grids::NormalGrid);
    QCOMPARE(gridBox->currentIndex(), 1);
    QCOMPARE(preview.dialog->gridMode(), TDPreviewDialog::Grids::NormalGrid);
}

void tst_TDPreviewDialog::zoomScalesTheView()
{
    Preview preview(5);
    const auto *view = preview.widget<QGraphicsView>("graphicsView");

    preview.widget<QToolButton>("zoomInToolButton")->click();
    preview.widget<QToolButton>("zoomInToolButton")->click();
    // Each step in multiplies the scale by 1.5, so two steps give 2.25, and a step out divides by
    // 1.5 again. One check reads the horizontal and the other the vertical factor, as both must
    // change alike.
    QCOMPARE(view->transform().m11(), 2.25);
    preview.widget<QToolButton>("zoomOutToolButton")->click();
    QCOMPARE(view->transform().m22(), 1.5);
}

void tst_TDPreviewDialog::exportsEveryPageToPdf_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("pages");
    // Only a name without any suffix is completed: "table" becomes "table.pdf", while "table.out"
    // below is kept as typed.
    QTest::newRow("no suffix gets one") << 150 << "table"
                                        << "table.pdf" << 3;
    QTest::newRow("another suffix stays") << 150 << "table.out"
                                          << "table.out" << 3;
    QTest::newRow("no rows, one page") << 0 << "empty.pdf"
                                       << "empty.pdf" << 1;
}

void tst_TDPreviewDialog::exportsEveryPageToPdf()
{
    QFETCH(int, rows);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(int, pages);
    Preview preview(rows);
    ScriptedPrompter prompter;
    prompter.answerPath(m_dir.filePath(answer));

    preview.widget<QPushButton>("pdfButton")->click();

    QCOMPARE(prompter.questions().value(0).title, QStringLiteral("Export PDF"));
    QCOMPARE(pdfPageCount(m_dir.filePath(written)), pages);
    // The preview keeps showing its page.
    QCOMPARE(shownPageText(*preview.dialog), QStringLiteral("Page: 1 / %1").arg(pages));
}

void tst_TDPreviewDialog::exportTellsWhenTheFileCannotBeWritten()
{
    Preview preview(5);
    ScriptedPrompter prompter;
    // An empty path is the answer of a user who cancels the file dialog.
    prompter.answerPath(QString());
    QVERIFY(!preview.dialog->writePDF(m_dir.path()));
    QCOMPARE(prompter.questions().size(), 1); // cancelled: nothing more is said

    // The directory "missing" is never created, so the file cannot be opened for writing.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/table.pdf"));
    prompter.answerPath(unwritable);
    QVERIFY(!preview.dialog->writePDF(m_dir.path()));
    // The questions add up over both calls: the cancelled path, the second path and the message
    // box about the failure.
    QCOMPARE(prompter.questions().size(), 3);
    QCOMPARE(prompter.questions().at(2).kind, QStringLiteral("QMessageBox"));
    // The message shows the path with the separators of the platform, so the expected path is
    // converted before the search.
    QVERIFY(prompter.messages().value(0).contains(QDir::toNativeSeparators(unwritable)));
}

void tst_TDPreviewDialog::printsCopiesOfTheChosenPages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("sheets");
    // From 0 to 0 is how QPrinter says that no range is set, so all 3 pages are printed.
    QTest::newRow("all pages once") << 0 << 0 << 1 << 3;
    // Pages 2 and 3, twice each, make 4 sheets. The copies must be written out as pages, since the
    // file is what gets counted.
    QTest::newRow("two copies of pages 2 to 3") << 2 << 3 << 2 << 4;
}

void tst_TDPreviewDialog::printsCopiesOfTheChosenPages()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(int, sheets);
    Preview preview(150);
    ScriptedPrompter prompter;
    // The number of sheets differs between the data rows, so each row writes a file of its own and
    // cannot count the pages of the other.
    const QString fileName = m_dir.filePath(QStringLiteral("printed-%1.pdf").arg(sheets));
    prompter.answerDialog([&](QDialog &dialog) {
        // As the user choosing print to file, a range and copies.
        QPrinter *printer = static_cast<QPrintDialog &>(dialog).printer();
        // The ".pdf" suffix makes QPrinter write a PDF file and not go to a real printer.
        printer->setOutputFileName(fileName);
        printer->setFromTo(from, to);
        printer->setCopyCount(copies);
        return int(QDialog::Accepted);
    });

    preview.widget<QPushButton>("printButton")->click();

    QCOMPARE(prompter.questions().value(0).title, QStringLiteral("Print Document"));
    QCOMPARE(pdfPageCount(fileName), sheets);
    QVERIFY(prompter.messages().isEmpty());
}

void tst_TDPreviewDialog::rejectedPrintDialogPrintsNothing()
{
    Preview preview(150);
    // The printer already has a file to write to before the dialog comes up. If print() went on
    // after the rejection, this file would appear.
    preview.printer.setOutputFileName(m_dir.filePath(QStringLiteral("earlier.pdf")));
    ScriptedPrompter prompter;
    prompter.answerDialog(QDialog::Rejected);

    preview.dialog->print();

    QCOMPARE(prompter.questions().size(), 1);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("earlier.pdf"))));
}

QTEST_MAIN(tst_TDPreviewDialog)
#include "tst_tdpreviewdialog.moc"
