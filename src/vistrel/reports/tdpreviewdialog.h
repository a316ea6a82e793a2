// Copyright (c) Vistrel developers
#pragma once
#include "reports/tablepagepainter.h"

#include <QDialog>
#include <QLocale>
#include <QPageSize>

#include <memory>

namespace Ui {
class TDPreviewDialog;
}
class QGraphicsScene;
class QPrinter;
class QTableView;

/// The print preview of the display's tables: shows a table view's rows cut into pages of the
/// printer's paper, with zoom, page navigation, grid modes and page setup, and prints them or
/// writes them to PDF with the same page painter. Run it through Prompter::instance().exec().
/// The view (with its model) and the printer are not owned and must outlive the dialog.
class TDPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    using Grids = TablePagePainter::Grids;

    /// Puts the printer in full-page mode on the locale's default paper and paginates.
    TDPreviewDialog(QTableView *view, QPrinter *printer, QWidget *parent = nullptr);
    ~TDPreviewDialog() override;

    /// Letter in North America and where the country is unknown, A4 elsewhere.
    static QPageSize::PageSizeId defaultPaperSize(QLocale::Country country);

    void setTitle(const QString &title);
    void setShowColumnHeaders(bool show);
    void setGridMode(Grids mode);
    Grids gridMode() const { return m_pages.gridMode(); }
    int pageCount() const { return m_pages.pageCount(); }
    int rowsPerPage() const { return m_pages.rowsPerPage(); }

    /// Shows the first page and runs the dialog modally.
    int exec() override;
    /// Asks for a file name (starting in directory) and writes every page to it as PDF.
    /// False when the user cancels or the file cannot be written (the user is told).
    bool writePDF(const QString &directory);

public slots:
    void print();
    void exportToPDF();

private slots:
    // Reached through the form's connections by name.
    void on_setupToolButton_clicked();
    void on_zoomInToolButton_clicked();
    void on_zoomOutToolButton_clicked();
    void on_pageSpinBox_valueChanged(int value);
    void on_gridBox_currentIndexChanged(int index);

private:
    void calculatePages();
    void updatePageCount();
    /// Sets the page box without its signal and shows the page.
    void goToPage(int page);
    /// Paints the page into the preview with the sheet's outline.
    void showPage(int page);
    /// Prints the pages in this order on the printer as it is set up; tells the user on failure.
    bool renderPages(const QVector<int> &pages, const QString &failureTitle,
                     const QString &failureText);

    std::unique_ptr<Ui::TDPreviewDialog> m_ui;
    QPrinter *m_printer;
    std::unique_ptr<QPrinter> m_ownPrinter; ///< only when the caller passed none
    TablePagePainter m_pages;
    QGraphicsScene *m_scene;
};
