// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPair>

#include <functional>

class DoubleRangeSlider;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QTimeEdit;

/// The period controls both trend windows share: the period buttons, the begin and end date
/// and time edits, and the range slider over at most a year of the data stored on the server,
/// whose positions are whole days from the start month in `rangeStart`. It only chooses and
/// shows the period; the plot (chart or plot area) is reached through the hooks.
class TrendWindowPeriod : public QObject
{
    Q_OBJECT
public:
    enum class Button { Day, Week, Month, Year };

    struct Controls
    {
        QDateTimeEdit *beginDate = nullptr;
        QTimeEdit *beginTime = nullptr;
        QDateTimeEdit *endDate = nullptr;
        QTimeEdit *endTime = nullptr;
        QDateEdit *rangeStart = nullptr;
        QLabel *rangeEnd = nullptr;
        DoubleRangeSlider *slider = nullptr;
    };

    /// The plot's current period; false when there is no plot.
    using PlotPeriod = std::function<bool(QDateTime &begin, QDateTime &end)>;
    /// Sends a period to the plot (queued by the window).
    using ShowInPlot = std::function<void(const QDateTime &begin, const QDateTime &end)>;

    TrendWindowPeriod(const Controls &controls, PlotPeriod plotPeriod, ShowInPlot showInPlot,
                      QObject *parent = nullptr);

    /// Whether a new begin date also moves the slider's lower value, as the end date moves the
    /// upper one.
    void setBeginDateMovesSlider(bool moves) { m_beginDateMovesSlider = moves; }

    /// The period a button chooses at `now`: with `moving` the calendar day, week, month or
    /// year; without it the period back from now.
    static QPair<QDateTime, QDateTime> buttonPeriod(Button button, bool moving,
                                                     const QDateTime &now);
    /// The first month of the slider for a stored range: a year before the range's end, from
    /// the first of that month, but not before the range's begin.
    static QDate sliderStart(const QDateTime &rangeBegin, const QDateTime &rangeEnd);

    QDateTime rangeBegin() const { return m_rangeBegin; }
    QDateTime rangeEnd() const { return m_rangeEnd; }
    QDateTime editedBegin() const;
    QDateTime editedEnd() const;

    // What the windows' slots of the same names do.
    void setNewDates(const QDateTime &begin, const QDateTime &end);
    void valuesChanged(double lower, double upper);
    void sliderReleased();
    void setTrendRange(const QDateTime &startDate, const QDateTime &endDate);
    void startRangeChanged(QDate start);
    void beginDateChanged(const QDateTime &date);
    void endDateChanged(const QDateTime &date);
    void beginTimeChanged(const QTime &time);
    void endTimeChanged(const QTime &time);

private:
    void resetRangeToCurrentMonth();
    void setEditedDates(const QDateTime &begin, const QDateTime &end);
    QDate startDate() const;

    Controls m_controls;
    PlotPeriod m_plotPeriod;
    ShowInPlot m_showInPlot;
    QDateTime m_rangeBegin;
    QDateTime m_rangeEnd;
    bool m_beginDateMovesSlider = false;
};
