// Copyright (c) Vistrel developers
#pragma once
#include "roster/clickablecalendaritem.h"

#include <QDate>
#include <QFont>
#include <QLinearGradient>
#include <QPen>
#include <QPixmap>
#include <QVector>

class Appointment;
class DayContentItem;
class QuickCalendarView;

/// One day cell of a week row: background, label and, in the month form, the day's
/// appointments as thin bars in their group colours. Its hour grid is `contentItem`.
class DayItem : public ClickableCalendarItem
{
public:
    /// One appointment bar of the month form, placed by the layout pass.
    struct Line
    {
        Appointment *appointment = nullptr;
        int top = 0;
        QString text;
        int leftInset = 0;
        int rightInset = 0;
        int textIndent = 0;
        int textFlags = 0;
        bool startMark = false;
        bool continuesFromBefore = false;
    };

    DayItem(QuickCalendarView *view, const QDate &date, QGraphicsItem *parent = nullptr);
    ~DayItem() override;

    const QDate &date() const { return m_date; }
    bool isOutOfRange() const { return m_outOfRange; }
    void setOutOfRange(bool outOfRange) { m_outOfRange = outOfRange; }
    /// The day's hour grid; the week row moves it under its own grid container.
    DayContentItem *contentItem() const { return m_contentItem; }
    QuickCalendarView *view() const { return m_view; }
    /// The appointments that begin on the day, earliest start first (not owned).
    const QVector<Appointment *> &appointments() const { return m_appointments; }
    const QVector<Line> &lines() const { return m_lines; }
    const QString &label() const { return m_label; }
    const QFont &font() const { return m_font; }
    /// Whether the cell is too low for a bar and shows the down arrow beside its label.
    bool showsMoreIcon() const { return m_moreIcon; }
    void resetBars();

    void layoutChanged() override;
    void dataChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void clicked() override;

private:
    void layoutLines();
    Line lineFor(Appointment *appointment, int width) const;

    QuickCalendarView *m_view = nullptr;
    QDate m_date;
    bool m_outOfRange = false;
    // Owned: while the week row holds it, its parent is the row's grid container.
    DayContentItem *m_contentItem = nullptr;
    QLinearGradient m_gradient;
    QPen m_pen;
    QFont m_font;
    QString m_label;
    int m_labelFlags = Qt::AlignLeft;
    QVector<Appointment *> m_appointments;
    QVector<Line> m_lines;
    bool m_moreIcon = false;
};
