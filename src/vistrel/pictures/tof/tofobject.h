// Copyright (c) Vistrel developers
#pragma once
#include "data/tagtarget.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsItem>
#include <QMap>
#include <QPoint>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVarLengthArray>
#include <QVector>

#include <initializer_list>

class QGraphicsSceneMouseEvent;
class QPen;
class tofGroup;
class tofObject;

/// Told when a picture object it follows is destroyed. Picture objects are no QObjects, so
/// whoever keeps pointers to them (the picture evaluator) follows them this way.
class PictureObjectWatcher
{
public:
    virtual void pictureObjectDestroyed(tofObject *object) = 0;

protected:
    ~PictureObjectWatcher() = default;
};

/// The record behind every picture object: each shape, text, button, image, dial, graph and
/// group of a picture, the binding record of a live SVG element and the base of the map's
/// picture objects. Geometry is in picture coordinates with the item at position (0, 0).
/// The fields keep the names the picture files, the parser and the data store use for them;
/// the fields marked "evaluated" are written by the `PictureObjectEvaluator` from live tag values.
class tofObject : public QGraphicsItem, public TagTarget
{
public:
    /// Kind codes (`kind`); each kind with a class of its own has its own header.
    enum Kind {
        HeaderKind = 0,
        LineKind = 1,
        RectangleKind = 2,
        CircleKind = 3,
        EllipseKind = 4,
        TextKind = 5,
        RoundRectKind = 6,
        ButtonKind = 7,
        EmfWmfKind = 8,
        PolyKind = 9,
        GroupKind = 10,
        GraphKind = 11,
        MeterKind = 12,
        GaugeKind = 13,
        MapPictureKind = 15,
        HtmlKind = 16,
        AmpereKind = 17
    };

    /// The owner is the view or window the object belongs to; click actions reach it as its
    /// `PictureObjectOwner`, repaint requests through the store's update notifier. Not owned;
    /// may be null.
    explicit tofObject(QObject *owner = nullptr);
    ~tofObject() override;
    tofObject(const tofObject &) = delete;
    tofObject &operator=(const tofObject &) = delete;

    /// The object rectangle (xl, yl)-(xr, yr); a right edge left of the left one gives a
    /// negative width, as the file has it.
    QRectF boundingRect() const override;
    /// Draws nothing: every kind draws itself.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setTagName(const QString &name) { tagName = name; }
    /// The value text expression, usually "@" and a tag name.
    void setAltTagName(const QString &expression) { stringSource = expression; }

    /// Formats an evaluated text into `valueText`: unchanged (`alfanumeric` 1 without
    /// decimals), as hours:minutes:seconds cut to `characters` (`alfanumeric` 2) or as a number
    /// with `decimals` decimals. A string-table object, or one without room for characters,
    /// keeps its text.
    void setValueText(const QString &text);
    /// A value the object needs is missing: its line and fill colours, static and from the
    /// table, turn purple until they are set again.
    void setUnknownColors();
    /// The colours to paint with now: a group with a colour table decides for its members;
    /// with a colour table, the table's colours (both the blink colour in the on phase of a
    /// blink); without one, the static colours.
    void currentColors(QColor &line, QColor &fill) const;
    /// The Qt styles of the `lineStyle` and `fillPattern` codes.
    void penAndBrushStyle(Qt::PenStyle &pen, Qt::BrushStyle &brush) const;
    /// The `gradient` kind's brush over the rectangle (x1, y1)-(x2, y2), from the colour
    /// darkened to half its brightness to the colour.
    QBrush gradientBrush(const QColor &color, float x1, float y1, float x2, float y2) const;
    /// The object drawn on a transparent pixmap from the picture origin to its lower-right
    /// corner, scaled to fit width x height (pixels) keeping its aspect ratio. Null for an
    /// empty object or size.
    QPixmap toPixmap(int width, int height);
    /// Copies every common field from `other` except the font family and what only SVG
    /// bindings use (rotation, movement source, stroke fill); points are copied deeply.
    tofObject &copyCommonFields(const tofObject &other);
    /// A new object of the same kind and content, owned by the caller; null for a kind
    /// without a class of its own.
    tofObject *clone() const;
    /// Waits `milliseconds` while the event loop runs on (timers, input, repaints).
    static void delayWithEvents(int milliseconds);
    /// Truncates toward zero into the int range; not a number gives 0. Geometry comes from
    /// picture files and may hold anything.
    static int truncated(double value);

    /// The enable value is above 0 while the object is visible: it reacts to the mouse.
    bool isClickable() const;
    /// The translation that puts the centre of the object rectangle on the current point of
    /// its move path.
    QTransform moveTransform() const;

    /// A press on the object (`event` null: an SVG element bound to the object was clicked).
    /// A clickable object flashes and queues its actions; a group without enable source
    /// passes the press to its members, which react inside their own rectangles.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    /// Turns each action text into a request to the owner (its `PictureObjectOwner`):
    /// setpoints, values to ask, pictures to close, open or replace, menu commands (EXECUTE
    /// among them, so that the main window's rules for programs and addresses apply). Queued
    /// unless `direct`.
    void executePictureActions(const QStringList &actionList, bool direct);

    /// The object rectangle truncated toward zero: left, top, width and height.
    QRect integerRect() const;
    /// The part of the integer rectangle the level fills: from the side `fillStyle` names
    /// ("TB", "LR", "RL", else from the bottom), the whole rectangle when the range is empty.
    QRect levelFillRect() const;
    /// The pen of the line colour and style, at least 1 pixel wide, and the plain brush of
    /// the fill colour and pattern, as every shape paints with them now.
    void paintTools(QPen &pen, QBrush &brush) const;
    /// The text a text or button paints now: the fixed text without a value expression, the
    /// second text in the blink phase, else the value text.
    QString shownText() const;

    /// Runs once when the object's block is complete.
    virtual void initialize();
    /// Flips the blink phase while the colour table asks for blinking; true when it flipped.
    virtual bool toggleBlink();
    /// The state of the server connection, which the value text shows.
    virtual void setActiveConnection(qint16 state);
    /// Returns the evaluated state to where a fresh picture starts: visible, a full level
    /// and the static colours as table colours (the background as blink colour).
    virtual void resetDynamicState();
    /// Multiplies the rectangle and the move path and offsets by the factor.
    virtual void scaleBy(float factor);
    /// Map picture objects re-evaluate the station picture they show; the evaluator calls
    /// this instead of evaluating such an object when a subscription answer changes its tag.
    virtual void refresh();

    /// The watcher is told when the object is destroyed; adding one twice keeps one.
    void addWatcher(PictureObjectWatcher *watcher);
    void removeWatcher(PictureObjectWatcher *watcher);

    // What the evaluator reads of the object at every change of one of its tags, kept
    // together at the start: with many objects a change then fetches a few cache lines of
    // the object, not all of them. Each field's topic is named with it.
    QPointer<QObject> owner; ///< guarded: a window may go before its objects
    int kind = HeaderKind;
    // Geometry, in picture coordinates.
    float xl = 0;
    float xr = 0;
    float yl = 0;
    float yr = 0;
    int visibleEnabled = 0;      ///< visibility condition
    bool hasColorTable = false;  ///< colour table
    bool hasStringTable = false; ///< string table
    /// Off where the owner evaluates and writes its objects at a tick of its own (SVG
    /// pictures): a change then only marks the object due, so that many changes of its tags
    /// between two ticks cost one evaluation, and nobody is asked to repaint it.
    bool repaintOnChange = true;
    bool evaluationDue = false;
    QString enableSource;
    QString visibleSource;    ///< visibility condition
    QString fillStyle;        ///< level fill
    QString fillSource;       ///< level fill
    QString colorSource;      ///< colour table
    QString stringSource;     ///< value text
    QString tooltipSource;    ///< tooltip
    QString rotationSource;   ///< rotation
    QString moveSource;       ///< movement
    QString strokeFillSource; ///< stroke
    QMap<QString, QString> attributeSources;

    // Identity and ownership.
    QString tagName;
    tofGroup *parentGroup = nullptr; ///< the group holding the object; not owned
    QStringList actions;
    QString enableValue; ///< evaluated
    float scale = 1.0f;

    // Static appearance.
    /// The light grey (192, 192, 192) that dials and HTML blocks fill with by default.
    static inline const QColor defaultGrey{192, 192, 192};
    QColor lineColor = s_black;
    QColor fillColor = s_black;
    QColor backgroundColor = s_black;
    int gradient = 0;

    // Colour table: value ranges to colours.
    QString colorValue;               ///< evaluated
    QColor tableLineColor = s_black;  ///< evaluated
    QColor tableBlinkColor = s_black; ///< evaluated
    QColor tableFillColor = s_black;  ///< evaluated
    QString stringTable; ///< file name, upper case
    QString colorTable;  ///< file name, upper case
    bool blink = false;  ///< evaluated
    bool blinkPhase = false;
    bool hasSecondText = false; ///< evaluated
    QString secondText;         ///< evaluated

    // Styles, text and files.
    int fillPattern = 0;
    int lineStyle = 0;
    int lineWidth = 1;
    float xe = 0;
    float ye = 0;
    QString text;
    QString fileName;
    QVector<QPoint> points;
    int pointCount = 0;

    // Visibility condition.
    char visibleWhen = ' '; ///< '>', '<', '=' or '#'; a space never holds
    QString visibleResult; ///< evaluated
    double visibleValue = 0;
    bool visibleState = true; ///< evaluated

    // Level fill.
    double fillLevel = 0; ///< evaluated
    double fillMinValue = 0;
    double fillMaxValue = 0;

    // Value text and font.
    int alfanumeric = 0;
    int characters = 0;
    int decimals = 0;
    QString fontName;
    int fontSize = 0;
    int bold = 0;
    int italic = 0;
    int underlined = 0;
    int alignment = 0;
    int connectionState = 3;
    QString valueText; ///< evaluated

    // Rotation, attributes, movement and stroke.
    double rotationCenterX = 0;
    double rotationCenterY = 0;
    double rotation = 0;                    ///< evaluated
    QMap<QString, QString> attributeValues; ///< evaluated
    double movePosition = 0; ///< evaluated, 0 to 1
    float moveFromX = 0;
    float moveToX = 0;
    float moveFromY = 0;
    float moveToY = 0;
    int moveDx = 0; ///< evaluated
    int moveDy = 0; ///< evaluated
    double strokeFill = -1.0; ///< evaluated

protected:
    /// Takes the "KEY==value" entries whose text starts with one of `keys` (tried in order,
    /// case-sensitive) out of `actions` and returns their values by key; other entries stay
    /// actions. Dials read their settings this way when their block closes.
    QMap<QString, QString> takeSettings(std::initializer_list<const char *> keys);
    /// Sets the pen and fills `brush` (may be null) for a visible object; false for an
    /// invisible one, which draws nothing.
    bool beginPaint(QPainter *painter, QBrush *brush) const;
    /// The blink of texts: on while the table blinks or a second text alternates.
    bool toggleTextBlink();
    /// Draws the ellipse inscribed in the integer rectangle (circles and ellipses alike).
    void paintInscribedEllipse(QPainter *painter) const;
    /// Draws a rectangle, or a rounded one with the corner radii `xe` and `ye`, with its level
    /// fill when it has one.
    void paintRectangular(QPainter *painter, bool rounded) const;

    /// A clickable, unscaled object that does not move grows by a tenth about its centre.
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    /// A visible object returns to its size and, when it moves, to its place on the path.
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    /// The value passed through, as QGraphicsItem does, except after a move to another scene,
    /// whose answer Qt ignores, and before one, whose scene goes back as a QObject pointer:
    /// copying the scene's own pointer type in a variant costs type look-ups on every object
    /// a picture adds or removes.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    /// Copied into the colours of every new object: cheaper than building black six times.
    static inline const QColor s_black{Qt::black};

    /// Mostly the evaluator alone: kept in place, no allocation per object.
    QVarLengthArray<PictureObjectWatcher *, 1> m_watchers;
};
