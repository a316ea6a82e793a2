// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QVector>

#include <memory>

namespace vsvg {

/// One `name: value` declaration of CSS.
struct CssDeclaration
{
    QString name;
    QString value;
};

/// The engine's one door to Qt's CSS tokenizer (a private Qt API): everything that touches it
/// lives in cssadapter.cpp. One adapter serves one picture read and is reused for every
/// element.
class CssAdapter
{
public:
    CssAdapter();
    CssAdapter(const CssAdapter &) = delete;
    CssAdapter &operator=(const CssAdapter &) = delete;
    ~CssAdapter();

    /// Splits the text of a `style` attribute into declarations, comments removed and escapes
    /// resolved. A declaration without ":" ends the split; those before it are kept.
    void splitDeclarations(const QString &style, QVector<CssDeclaration> *declarations);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vsvg
