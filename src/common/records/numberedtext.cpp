// Copyright (c) Vistrel developers
#include "records/numberedtext.h"

#include "records/fieldjoiner.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

const QString separator = QStringLiteral("|");
enum Field { Number, Text, FieldCount };

} // namespace

std::string NumberedText::toText(const NumberedText &record, QString *errorMessage)
{
    records::FieldJoiner text("numbered text", separator);
    text.add(record.m_number).add(record.m_text, "text");
    return text.latin1(errorMessage);
}

int NumberedText::fromText(NumberedText &record, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const QStringList fields = text.split(separator);
    if (fields.size() < FieldCount)
        return 0;
    record.m_number = fields.at(Number).toInt();
    record.m_text = records::toLatin1(fields.at(Text));
    return 1;
}
