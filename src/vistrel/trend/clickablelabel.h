// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QLabel>
#include <QString>

/// The legend marker of one curve in the trend module window: a 7 × 7 square in the curve's
/// colour (hollow while the curve is hidden) and its text, followed by the ruler values while
/// the ruler is on. A press toggles the curve.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    ClickableLabel(const QString &text, const QString &rulerText, const QColor &color,
                   QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    QString markerText() const { return m_text; }
    QColor color() const { return m_color; }
    QString rulerText() const { return m_rulerText; }
    bool showsRulerText() const { return m_showRulerText; }
    int trendNr() const { return m_trendNr; }
    void setTrendNr(int nr) { m_trendNr = nr; }

    void setTextAndColor(const QString &text, const QColor &color);
    void setColor(const QColor &color);
    void setShowRulerText(bool show);
    /// The ruler text "[1:value1 2:value2]".
    void setRulerValues(const QString &value1, const QString &value2);
    /// The marker as drawn: square, text and (while shown) the ruler text.
    QPixmap renderPixmap() const;

signals:
    void clicked(bool active);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void redraw();

    bool m_active = true;
    QString m_text;
    QColor m_color;
    QString m_rulerText;
    int m_trendNr = 0;
    bool m_showRulerText = false;
};
