// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QFont>
#include <QGraphicsScene>
#include <QIcon>

class AnalyseItem;
class AnalyseSceneHost;
class AnalyseTextItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QMenu;

/// The editing scene of the analysis designer: places station objects and texts, draws lines
/// and rectangles, connects station objects with arrows and moves line ends, by mode.
class AnalyseScene : public QGraphicsScene
{
    Q_OBJECT
public:
    enum Mode { PlaceObject, ConnectObjects, PlaceText, Pointer, DrawLine, MoveLineEnd,
                DrawRectangle };
    Q_ENUM(Mode)

    explicit AnalyseScene(QMenu *itemMenu, QObject *parent = nullptr);

    /// The window that answers the scene's questions while placing (not owned); without one
    /// objects are placed as they are.
    void setHost(AnalyseSceneHost *host) { m_host = host; }

    Mode mode() const { return m_mode; }
    QFont font() const { return m_textFont; }
    QColor textColor() const { return m_textColor; }
    QColor lineColor() const { return m_lineColor; }
    int lineWidth() const { return m_lineWidth; }

    void setItemType(int type) { m_itemType = type; }
    void setItemIcon(const QIcon &icon, const QSize &size);
    void setItemPictureName(const QString &name) { m_itemPictureName = name; }

    void changeLineColor(const QColor &color);
    void changeFillColor(const QColor &color);
    void changeLineWidth(int width);
    void changeTextColor(const QColor &color);
    void changeTextFont(const QFont &font);

    bool selectionHasType(int type) const;
    /// A text as the text tool makes one (editable, above the objects), with its content.
    AnalyseTextItem *addText(const QString &text, const QPointF &point, const QFont &font,
                             const QColor &colour);

public slots:
    void setMode(AnalyseScene::Mode mode) { m_mode = mode; }
    void editorLostFocus(AnalyseTextItem *item);

signals:
    void itemInserted(AnalyseItem *item);
    void textInserted(QGraphicsTextItem *item);
    void itemSelected(QGraphicsItem *item);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *mouseEvent) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *mouseEvent) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *mouseEvent) override;

private:
    QPen drawingPen() const;
    /// False when the operator refused the object, which is then gone.
    bool placeObject(const QPointF &point);
    void placeText(const QPointF &point);
    void grabLineEnd(const QPointF &point);
    void finishConnection();
    QGraphicsItem *firstSelected() const;

    AnalyseSceneHost *m_host = nullptr;
    QMenu *m_itemMenu = nullptr; ///< not owned
    Mode m_mode = Pointer;
    int m_itemType = 0;
    QIcon m_itemIcon;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    QString m_itemPictureName;
    QFont m_textFont;
    AnalyseTextItem *m_textItem = nullptr;
    QColor m_textColor = Qt::black;
    QColor m_lineColor = Qt::black;
    int m_lineWidth = 2;
    QGraphicsLineItem *m_connector = nullptr;
    QGraphicsLineItem *m_drawnLine = nullptr;
    QGraphicsRectItem *m_drawnRectangle = nullptr;
    QGraphicsLineItem *m_grabbedLine = nullptr;
    bool m_grabbedFirstEnd = true;
};
