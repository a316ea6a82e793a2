// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QString>

/// The nesting the XML readers take: documents are read and written again by code that
/// recurses once per level (QDom among it), so a document nested deeper is refused before it
/// is parsed. Far deeper than any honest document.
constexpr int deepestXmlNesting = 256;

/// Whether the XML nests elements deeper than `limit` levels. Stops at the first element too
/// deep, or at the first error (a document that is not well formed is left to its parser).
bool xmlNestsDeeperThan(const QByteArray &xml, int limit = deepestXmlNesting);
/// Whether the XML text is well formed and nests elements no deeper than `limit` levels.
bool isReadableXml(const QString &xml, int limit = deepestXmlNesting);
