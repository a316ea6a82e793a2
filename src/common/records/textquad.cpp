// Copyright (c) Vistrel developers
#include "records/textquad.h"

#include "records/fieldjoiner.h"

// Joins a number and four texts with the separator that each public form passes on. Both forms
// share one field order and differ only in which character a text may not hold: "a|b" can be
// written with ";" but not with "|".
QString TextQuad::toText(const TextQuad &quad, QString *errorMessage)
{
    return joined(quad, QStringLiteral(";"), errorMessage);
}

QString TextQuad::toBarText(const TextQuad &quad, QString *errorMessage)
{
    return joined(quad, QStringLiteral("|"), errorMessage);
}

QString TextQuad::joined(const TextQuad &quad, const QString &separator, QString *errorMessage)
{
    records::FieldJoiner text("text quad", separator);
    text.add(quad.m_number)
        .add(quad.m_text1, "first text")
        .add(quad.m_text2, "second text")
        .add(quad.m_text3, "third text")
        .add(quad.m_text4, "fourth text");
    return text.text(errorMessage);
}
