// Copyright (c) Vistrel developers
#include "core/xmlnesting.h"

#include <QXmlStreamReader>

namespace {

/// Reads on until an element nests deeper than `limit` (true) or the document ends or breaks.
bool readsDeeperThan(QXmlStreamReader &reader, int limit)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limit)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool xmlNestsDeeperThan(const QByteArray &xml, int limit)
{
    QXmlStreamReader reader(xml);
    return readsDeeperThan(reader, limit);
}

bool isReadableXml(const QString &xml, int limit)
{
    QXmlStreamReader reader(xml);
    return !readsDeeperThan(reader, limit) && !reader.hasError();
}
