// Copyright (c) Vistrel developers
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVector>

class QAbstractItemModel;
class QGraphicsScene;
class QPointF;
class QTableView;

/// Cuts a table view's rows into pages of a sheet and paints one page at a time as items of a
/// graphics scene, for the print preview, printing and PDF export alike. Scene units are
/// hundredths of an inch; a view column of n pixels takes n + 4 units of paper. The view and its
/// model must outlive the painter.
class TablePagePainter
{
    Q_GADGET
public:
    enum class Grids { NoGrid, NormalGrid, AlternateColor, AlternateWithGrid };
    Q_ENUM(Grids)

    /// Reads the view's model, column widths (in the view's logical order) and font once.
    explicit TablePagePainter(const QTableView *view);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    bool showColumnHeaders() const { return m_showColumnHeaders; }
    void setShowColumnHeaders(bool show) { m_showColumnHeaders = show; }
    Grids gridMode() const { return m_gridMode; }
    void setGridMode(Grids mode) { m_gridMode = mode; }

    /// Fits the model's rows onto a sheet of this size (hundredths of an inch). At least one row
    /// goes on a page however small the sheet, and an empty table still has one page.
    void paginate(const QSizeF &sheetSize);
    QRectF sheetRect() const { return m_sheet; }
    double rowHeight() const { return m_rowHeight; }
    int rowsPerPage() const { return m_rowsPerPage; }
    int pageCount() const { return m_pageCount; }

    /// Replaces the scene's items with page `page` (1-based) and sets its rectangle to the sheet.
    void paint(QGraphicsScene &scene, int page) const;

private:
    QVector<int> logicalColumnsInVisualOrder() const;
    QString cellText(int row, int column) const;
    void paintColumnHeaders(QGraphicsScene &scene, const QVector<int> &columns) const;
    void paintRows(QGraphicsScene &scene, const QVector<int> &columns, int page) const;
    void paintHeaderBand(QGraphicsScene &scene) const;
    void paintFooterBand(QGraphicsScene &scene, int page) const;
    static void addText(QGraphicsScene &scene, const QString &text, const QFont &font,
                        const QPointF &topLeft);

    const QTableView *m_view;
    const QAbstractItemModel *m_model;
    QVector<double> m_columnWidths;
    QFont m_titleFont;
    QFont m_headerFont;
    QFont m_bodyFont;
    QFontMetrics m_titleMetrics;
    QFontMetrics m_headerMetrics;
    QFontMetrics m_bodyMetrics;
    QString m_dateTimeText;
    QString m_pageLabel;
    QString m_title = QStringLiteral("Document");
    bool m_showColumnHeaders = true;
    Grids m_gridMode = Grids::NoGrid;
    QRectF m_sheet;
    double m_rowHeight = 0;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
};
