// Copyright (c) Vistrel developers
#include "core/xmlnesting.h"

#include <QXmlStreamReader>

bool xmlNestsDeeperThan(const QByteArray &xml, int limit)
{
    QXmlStreamReader reader(xml);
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
