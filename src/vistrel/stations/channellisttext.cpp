// Copyright (c) Vistrel developers
#include "stations/channellisttext.h"

namespace {
// The order is the position of a field in a record and the index the constructor reads it by, so
// moving a name here shifts the data.
enum ChannelField { TagRef, Name, Value, Type, Unit, Minimum, Maximum, Group, Description };

QString bound(const QString &text)
{
    return text.startsWith(QLatin1Char('\'')) ? QStringLiteral("16") : text;
}
} // namespace

ChannelListText::ChannelListText(const QString &text)
{
    const QChar recordSeparator = QLatin1Char(';');
    int start = 0;
    for (QString &field : m_header) {
        const int end = text.indexOf(recordSeparator, start);
        // Catches a missing separator (-1) as well as an empty field: in "7;;A|B" the header takes
        // "7", then end equals start and the loop stops.
        if (end <= start)
            break;
        field = text.mid(start, end - start);
        start = end + 1;
    }
    const QVector<QStringRef> parts = text.midRef(start).split(recordSeparator);
    for (const QStringRef &part : parts) {
        const QVector<QStringRef> fields = part.split(QLatin1Char('|'));
        if (fields.size() == 1) {
            if (!part.isEmpty())
                m_storedLists.append(part.toString());
            continue;
        }
        // value() gives an empty text past the end, so a short record leaves its last fields
        // empty.
        const auto field = [&fields](ChannelField which) { return fields.value(which).toString(); };
        m_records.append({field(TagRef), field(Name), field(Value), field(Type), field(Unit),
                          bound(field(Minimum)), bound(field(Maximum)), field(Group),
                          field(Description)});
    }
}
