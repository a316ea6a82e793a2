// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QVector>

#include <memory>

namespace vsvg {

class QSvgNode;

/// One `name: value` declaration of CSS.
struct CssDeclaration
{
    QString name;
    QString value;
};

/// The engine's one door to Qt's CSS tokenizer and rule matcher (a private Qt API): everything
/// that touches them lives in cssadapter.cpp. One adapter serves one picture read: it splits
/// `style` attributes and holds the picture's style sheets with the selector that matches their
/// rules against the nodes (`QSvgStyleSelector`).
class CssAdapter
{
public:
    /// Which matching declarations become attributes.
    enum class Values { All, SingleOnly };

    CssAdapter();
    CssAdapter(const CssAdapter &) = delete;
    CssAdapter &operator=(const CssAdapter &) = delete;
    ~CssAdapter();

    /// Splits the text of a `style` attribute into declarations, comments removed and escapes
    /// resolved. A declaration without ":" ends the split; those before it are kept.
    void splitDeclarations(const QString &style, QVector<CssDeclaration> *declarations);

    /// Parses one style sheet and adds it after those read before; rules the parser cannot
    /// read are dropped.
    void appendStyleSheet(const QString &css);
    bool hasStyleSheets() const;
    /// The declarations of the rules that match `node`, in cascade order, as attribute names
    /// and value texts. `SingleOnly` keeps the declarations with exactly one value.
    void matchingDeclarations(QSvgNode *node, Values values, QVector<CssDeclaration> *declarations);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vsvg
