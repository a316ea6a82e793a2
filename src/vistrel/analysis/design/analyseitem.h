// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsPixmapItem>
#include <QIcon>
#include <QList>
#include <QPolygonF>

class Arrow;
class QMenu;

/// A station object of the analysis designer: a station's mini picture at a size, with the
/// station it stands for, its scale and the connector arrows attached to it.
class AnalyseItem : public QGraphicsPixmapItem
{
public:
    enum { Type = UserType + 15 };

    AnalyseItem(int kind, const QIcon &icon, int width, int height, const QString &pictureName,
                QMenu *contextMenu, QGraphicsItem *parent = nullptr);
    /// An object without picture.
    AnalyseItem(int kind, QMenu *contextMenu, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    int kind() const { return m_kind; }

    void setPicture(const QIcon &icon, int width, int height);
    /// The icon rendered at the object's width and height.
    QPixmap picture() const;
    QString pictureName() const { return m_pictureName; }
    QPolygonF outline() const { return m_outline; }

    void attachArrow(Arrow *arrow);
    void detachArrow(Arrow *arrow);
    /// Removes every attached arrow from the scene and deletes it.
    void deleteArrows();
    QList<Arrow *> arrows() const { return m_arrows; }

    // Written and read directly by the designer and the file code.
    int stationNumber = 0;
    int scale = 1; ///< percent

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void buildOutline();

    int m_kind = 0;
    QPolygonF m_outline;
    QMenu *m_contextMenu = nullptr; ///< not owned
    QList<Arrow *> m_arrows;        ///< owned by the scene
    QIcon m_icon;
    int m_width = 0;
    int m_height = 0;
    QString m_pictureName;
};
