// Copyright (c) Vistrel developers
#pragma once
#include "core/keyrules.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringRef>

#include <bitset>
#include <initializer_list>

class DBMemory;
class tofObject;

/// The property lines of picture objects, as TOF pictures and analyses write them: "KEY=value"
/// lines set a field of the current object, every other line is a block line that opens or
/// closes an object. Both readers share the line splitting, the field list and what most fields
/// do; each has its own key table, block markers, expression completion and the fields it reads
/// its own way (`apply`).
class ObjectPropertyReader
{
public:
    /// What a key line sets; a key table maps keys to these.
    enum class Field : unsigned char {
        Ignore,
        Alignment,
        Alfanumeric,
        Characters,
        BackgroundColor,
        Action,
        Bold,
        Decimals,
        FontSize,
        FontName,
        FillStyle,
        FillSource,
        FillMin,
        FillMax,
        FileName,
        CentreLatitude,
        CentreLongitude,
        FirstLatitude,
        FirstLongitude,
        SecondLatitude,
        SecondLongitude,
        Gradient,
        ChartBackground,
        GridColor,
        TickCounts,
        Italic,
        LineColor,
        Enable,
        LineStyle,
        LineWidth,
        TrendLine,
        WindowMode,
        MoveSource,
        TagName,
        ColorTable,
        OpenAction,
        CloseAction,
        Points,
        PointText,
        Period,
        ColorSource,
        StringTable,
        Scale,
        Text,
        ValueText,
        Tooltip,
        Underlined,
        FillPattern,
        FillColor,
        VisibleEnabled,
        VisibleSource,
        VisibleWhen,
        VisibleValue,
        Xl,
        Xr,
        Xe,
        MoveFromX,
        MoveToX,
        Yl,
        Yr,
        Ye,
        MoveFromY,
        MoveToY,
        FieldCount
    };
    using KeyTable = keyrules::Table<Field>;

    /// What a colour channel outside 0..255 gives.
    enum class ChannelRange { InvalidColour, Clamped };

    /// A point list's count is capped here, so that a wild count allocates nothing huge.
    static constexpr int maxPointCount = 65536;

    // The readings of values, the same for both: plain decimals are read directly, anything
    // else by Qt's conversion, which gives the same for the plain ones; what does not read is 0.
    static int intValue(const QStringRef &text);
    /// A number of the file, finite; 0 for a text that is no number.
    static double numberValue(const QStringRef &text);
    /// The same held within single precision, for the fields kept as floats.
    static float floatValue(const QStringRef &text);
    /// A coordinate in degrees: a number as `numberValue` reads it, but "nan", the form an
    /// unset coordinate is written in, stays no number, so that the coordinate comes back unset.
    static double coordinateValue(const QStringRef &text);
    /// `text` with white space taken off both ends.
    static QStringRef trimmedRef(const QStringRef &text);
    /// The file name with ".EMF" and ".WMF" (any case) made ".SVG".
    static QString metafileAsSvg(QString name);
    /// A tooltip from a picture is shown as the text it is, never as markup.
    static QString plainToolTip(const QString &text);

protected:
    /// `ownFields` go to `apply`, every other field to `applyShared`.
    ObjectPropertyReader(const KeyTable &keys, ChannelRange channels,
                         std::initializer_list<Field> ownFields);
    virtual ~ObjectPropertyReader();
    ObjectPropertyReader(const ObjectPropertyReader &) = delete;
    ObjectPropertyReader &operator=(const ObjectPropertyReader &) = delete;

    /// Reads the text line by line. Key lines without a current object are skipped, as are
    /// keys no rule knows, graph keys of other objects and empty values.
    void readLines(const QString &text);

    /// A line that is no key line: the key part of a line whose value is empty, or the line.
    virtual void blockLine(const QStringRef &line) = 0;
    /// An expression as the reader's program completes it, and the tags it names.
    struct Expression
    {
        QString text;
        QStringList tags;
    };
    /// The expression completed; the reader keeps it at least until its next expression, so
    /// that no list of tags is made for each key that names some.
    virtual const Expression &expression(const QStringRef &value) = 0;
    /// Lists the tags and, when asked, registers the current object for them.
    virtual void collect(const QStringList &tags, bool registerObject) = 0;
    /// Where expressions are evaluated; null: nothing is.
    virtual DBMemory *store() const = 0;
    /// One of the reader's own fields.
    virtual void apply(Field field, const QStringRef &value) = 0;

    /// What both programs do with the field; nothing for a field only one of them knows.
    void applyShared(Field field, const QStringRef &value);
    /// "r,g,b", opaque; a missing part is 0.
    QColor colourValue(const QStringRef &text) const;
    /// Sets the point list and its count; a count below 1 leaves the points as they are.
    void readPoints(const QStringRef &value);
    /// The evaluated tooltip set on the object; returns the completed expression.
    QString readTooltip(const QStringRef &value);
    /// One shared copy of each text a picture repeats (styles, fonts, table names, labels),
    /// valid while the text being read lives.
    const QString &interned(const QStringRef &text);

    /// The object key lines set; null when there is none (its lines are skipped).
    tofObject *m_object = nullptr;

private:
    void keyLine(const QStringRef &key, const QStringRef &value);

    const KeyTable &m_keys;
    ChannelRange m_channels;
    /// Most key lines set a shared field: those are applied without a virtual call.
    std::bitset<size_t(Field::FieldCount)> m_ownFields;
    QHash<QStringRef, QString> m_texts;
};
